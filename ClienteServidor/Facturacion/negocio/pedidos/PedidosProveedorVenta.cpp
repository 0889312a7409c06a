/*
 * Builds purchase orders from a sales order, one per supplier: the supplier a line names or, for a
 * line without one, its article's first supplier. Genera checks the conditions first, then inside
 * one write reads the sales header, lists the suppliers and, for each one with lines, inserts a
 * numbered CabPedidosCompras header and one LinPedidosCompras row per sales line. It also moves
 * each sales line's APedir into PedidasProveedor. Every helper works in the caller's transaction,
 * so numbers, keys and rows are taken together. The numbers of the orders made are returned.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosProveedorVenta.h"

#include <QDate>
#include <algorithm>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ConversionesPedido.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

using filas::Columnas;
using filas::Inserta;

const QString kErrorGenerando = QStringLiteral("Error Generando Pedido Compras");
const QString kRevise = QStringLiteral("Revise Condiciones de Validación ...");

bool EsSi(const QString& v) { return FuncionesTexto::EsSi(v); }

// Digits only: what the date pictures leave once their separators are gone.
QString Digitos(const QString& Fecha) {
    // Only '/' is removed, so a picture with any other separator keeps it and fails the size
    // checks below. Example: "12/03" becomes "1203".
    QString d = Fecha;
    d.remove(QLatin1Char('/'));
    return d.trimmed();
}

// Reads a ddMM picture and takes the year from the period. With period "2024", "25/12" gives 25
// Dec 2024. A wrong digit count, or a day or month out of range, gives an invalid date.
QDate FechaDiaMes(const QString& Fecha, const QString& Periodo) {
    const QString d = Digitos(Fecha);
    if (d.size() != 4) return {};
    return QDate(Periodo.toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

// Reads ddMMyy with the year taken as 2000 + yy. Example: "05/03/25" gives 5 Mar 2025.
QDate FechaCompleta(const QString& Fecha) {
    const QString d = Digitos(Fecha);
    if (d.size() != 6) return {};
    return QDate(2000 + d.mid(4, 2).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

// The columns of a sales line the purchase line copies, with what the article adds.
struct LineaVenta {
    // Kept as the raw value so the sales line can be updated by its own key afterwards.
    fb::Value Primario;
    double Unidades = 0, APedir = 0, Iva = 0;
    QString TipoIva;
    double PrecioCoste = 0, DtoCoste = 0, IvaArticulo = 0;
    // Column name and value pairs inserted into the purchase line as they stand, name first.
    std::vector<std::pair<QString, fb::Value>> Copias;
};

// Sales-line columns copied unchanged by name. Each must be in the select's result and in
// LinPedidosCompras.
const char* const kCopiasLinea[] = {"Articulo",       "Texto",           "Tono",      "Calibre",
                                    "Factor",         "Cantidad",        "UnidadesA", "UnidadesB",
                                    "UnidadesC",      "UnidadesD",       "UnidadesE", "UnidadesF",
                                    "UnidadesG",      "UnidadesH",       "Cajas",     "Peso",
                                    "Palets",         "MetrosCuadrados", "VariosA",   "VariosB",
                                    "RefMultiCodigo", "DenMultiCodigo",  "Producto",  "Visible"};

// Selects the lines whose own supplier is the given one, plus the lines without one whose
// article's Proveedor1 is. The inner join to Articulos leaves out lines whose article is not
// there. Parcial keeps only lines with something still to order (APedir); otherwise it keeps lines
// with units.
std::vector<LineaVenta> LineasProveedor(fb::Transaction& t, double Documento, qint32 Proveedor, bool Parcial) {
    fb::Statement s(t.database(), &t);
    s.setSql(
        QStringList{QStringLiteral("select LPV.*, AR.PrecioCoste as ArPrecioCoste, AR.DtoCoste as ArDtoCoste,"),
                    QStringLiteral("       AR.Iva as ArIva"),
                    QStringLiteral("  from LinPedidosVentas LPV, Articulos AR"),
                    QStringLiteral(" where LPV.Documento = :InDocumento"),
                    QStringLiteral("   and AR.CodigoArticulos = LPV.Articulo"),
                    QStringLiteral("   and ( Z(LPV.Proveedor) = :InProveedor"),
                    QStringLiteral("         or ( Z(LPV.Proveedor) = 0 and AR.Proveedor1 = :InProveedor ) )"),
                    Parcial ? QStringLiteral("   and LPV.APedir <> 0") : QStringLiteral("   and LPV.Unidades <> 0"),
                    QStringLiteral(" order by LPV.Primario")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.param(QStringLiteral("InProveedor")).setInteger(Proveedor);
    std::vector<LineaVenta> lineas;
    for (s.execQuery(); !s.eof(); s.next()) {
        LineaVenta l;
        l.Primario = s.field(QStringLiteral("Primario"));
        l.Unidades = s.field(QStringLiteral("Unidades")).asDouble();
        l.APedir = s.field(QStringLiteral("APedir")).asDouble();
        l.Iva = s.field(QStringLiteral("Iva")).asDouble();
        l.TipoIva = s.field(QStringLiteral("TipoIva")).asString().trimmed();
        l.PrecioCoste = s.field(QStringLiteral("ArPrecioCoste")).asDouble();
        l.DtoCoste = s.field(QStringLiteral("ArDtoCoste")).asDouble();
        // The article's VAT is stored as text and turned into a number here.
        l.IvaArticulo = FuncionesTexto::TextoToReal(s.field(QStringLiteral("ArIva")).asString().trimmed());
        // The purchase line's name is shorter than the sales line's.
        l.Copias.emplace_back(QStringLiteral("Denominacion"),
                              fb::Value(s.field(QStringLiteral("Denominacion")).asString().left(40)));
        // Denominacion is added first, already cut to 40, and is not in the copied list.
        for (const char* c : kCopiasLinea) l.Copias.emplace_back(QString::fromLatin1(c), s.field(QLatin1String(c)));
        lineas.push_back(std::move(l));
    }
    s.close();
    return lineas;
}

}  // namespace

// Example: 0 already ordered gives "Completo"; any other amount, even a negative one, gives
// "Parcial".
QString PedidosProveedorVenta::UnidadesIniciales(double PedidasProveedor) {
    return PedidasProveedor != 0 ? QStringLiteral("Parcial") : QStringLiteral("Completo");
}

// Returns an empty string when the conditions pass, else the message to show. The delivery date
// may be blank, but when given it must be a valid ddMMyy date.
QString PedidosProveedorVenta::Valida(const TCondicionesPedidoProveedor& c, const QString& Periodo) {
    if (c.Serie.trimmed().isEmpty()) return QStringLiteral("Error en Serie PEDIDO ...");
    if (!FechaDiaMes(c.FechaPedido, Periodo).isValid()) return kRevise;
    if (!Digitos(c.FechaEntrega).isEmpty() && !FechaCompleta(c.FechaEntrega).isValid()) return kRevise;
    return {};
}

// Sets TipoIva to the 1-based position of the company rate equal to the article's rate. With {21,
// 10, 4, 0, 0} and 10 it is "2". When several rates match, the last wins: 0 gives "5". With no
// match, TipoIva is left as it came. Iva is always set to the article's rate.
void PedidosProveedorVenta::IvaArticulo(double IvaArticulo, double& Iva, QString& TipoIva,
                                        const std::array<double, 5>& IvasEmpresa) {
    for (size_t i = 0; i < IvasEmpresa.size(); ++i)
        if (IvaArticulo == IvasEmpresa[i]) TipoIva = QString::number(i + 1);
    Iva = IvaArticulo;
}

// Returns supplier codes in ascending order. It joins the suppliers named on lines with the first
// supplier of the articles of lines without one; the latter counts only when it is in
// VProveedores. The find keeps each code once.
std::vector<qint32> PedidosProveedorVenta::Proveedores(fb::Transaction& t, double Documento) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("select Proveedor from LinPedidosVentas LPV"),
                         QStringLiteral("where LPV.Documento = :InDocumento"),
                         QStringLiteral("  and Z(Proveedor) <> 0"), QStringLiteral("group by Proveedor"),
                         QStringLiteral("union"), QStringLiteral("select Proveedor1 as Proveedor"),
                         QStringLiteral("  from Articulos AR, LinPedidosVentas LPV, VProveedores VP"),
                         QStringLiteral(" where LPV.Documento = :InDocumento"),
                         QStringLiteral("   and LPV.Articulo = AR.CodigoArticulos"),
                         QStringLiteral("   and VP.Codigo = Proveedor1"), QStringLiteral("   and Z(LPV.Proveedor) = 0"),
                         QStringLiteral(" group by Proveedor1"), QStringLiteral(" order by 1")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    std::vector<qint32> codigos;
    for (s.execQuery(); !s.eof(); s.next()) {
        const qint32 c = s.field(0).asInteger();
        if (std::find(codigos.begin(), codigos.end(), c) == codigos.end()) codigos.push_back(c);
    }
    s.close();
    return codigos;
}

QString PedidosProveedorVenta::NuevoNumeroPedido(fb::Transaction& t, const QString& Serie) {
    fb::Attachment& db = *t.database();
    const NumeracionSeries::ColumnaNumerada c =
        NumeracionSeries::DeDocumento(NumeracionSeries::Documento::PedidoCompras, QString());
    const QString ultimo = NumeracionSeries::Ultimo(db, t, c, Serie);
    // The next number after the last one in the series is handed to TomaNumero in the same
    // transaction. A rolled-back write therefore leaves the series as it was.
    return NumeracionSeries::TomaNumero(db, t, c, FuncionesTexto::SiguienteDocumento(ultimo));
}

// A code not found in VProveedores gives the default-valued data, which the header then carries
// blank.
TDatosProveedor PedidosProveedorVenta::CargaDatosProveedor(fb::Transaction& t, qint32 Codigo) {
    TDatosProveedor d;
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("select Codigo, CodigoCuentas,"),
                         QStringLiteral("       Denominacion, Representante,"),
                         QStringLiteral("       DtoComercial, DtoProntoPago,"),
                         QStringLiteral("       FormaPago, AgenciaTTe, ZonaVenta from VProveedores"),
                         QStringLiteral("where Codigo = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.execQuery();
    if (!s.eof()) {
        const auto texto = [&s](const char* c) { return s.field(QLatin1String(c)).asString().trimmed(); };
        d.CodigoCuentas = texto("CodigoCuentas");
        d.Denominacion = texto("Denominacion");
        // These codes come as text and are turned into integers.
        d.FormaPago = FuncionesTexto::TextoToEntero(texto("FormaPago"));
        d.Representante = FuncionesTexto::TextoToEntero(texto("Representante"));
        d.AgenciaTTe = FuncionesTexto::TextoToEntero(texto("AgenciaTTe"));
        d.ZonaVenta = FuncionesTexto::TextoToEntero(texto("ZonaVenta"));
        d.DtoComercial = s.field(QStringLiteral("DtoComercial")).asDouble();
        d.DtoProntoPago = s.field(QStringLiteral("DtoProntoPago")).asDouble();
    }
    s.close();
    return d;
}

TResultadoPedidosProveedor PedidosProveedorVenta::Genera(double Documento, const TCondicionesPedidoProveedor& Cond) {
    TResultadoPedidosProveedor r;
    const QString Periodo = m_.Ap().Periodo;
    const TRegistroAp& ap = m_.Ap();
    // The company's five VAT rates, in order, for matching an article's rate.
    const std::array<double, 5> Ivas{ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    // Invalid conditions are rejected before anything is read or written.
    if (const QString rechazo = Valida(Cond, Periodo); !rechazo.isEmpty()) throw negocio::Rechazo(rechazo);
    // Only the first character of the series is used.
    const QString Serie = Cond.Serie.trimmed().left(1);
    const QDate FechaPedido = FechaDiaMes(Cond.FechaPedido, Periodo);
    // The delivery date is stored twice: as its digits and as a date, which is null when blank.
    const QString FechaEntrega = Digitos(Cond.FechaEntrega);
    const QDate FechaEntregaPedido = FechaCompleta(Cond.FechaEntrega);
    const OpcionesCompras& oc = m_.OpCompras();
    const bool DescuentoLineal = EsSi(oc.DescuentoLinealLC);
    const bool DescuentoCascada = EsSi(oc.DescuentoCascadaLC);
    const TDMFactu::TAjustesLinea Ajustes = TDMFactu::AjustesLineaCompras();
    TDMPedidos& dp = m_.DMPedidos();

    QString Rechazo;
    // Runs inside the write. It clears what an earlier run left in the result and in Rechazo, and
    // sets Rechazo rather than throwing when the sales order is missing.
    auto Trabajo = [&](fb::Transaction& t) {
        r.Pedidos.clear();
        Rechazo.clear();
        fb::Statement cab(t.database(), &t);
        cab.setSql(QStringList{QStringLiteral("select Pedido, SuPedido, Denominacion, Almacen, Portes, Representante"),
                               QStringLiteral("  from CabPedidosVentas where Documento = :InDocumento")});
        cab.param(QStringLiteral("InDocumento")).setDouble(Documento);
        cab.execQuery();
        if (cab.eof()) {
            Rechazo = QStringLiteral("Pedido No Existe ...");
            return;
        }
        const fb::Value PedidoVentas = cab.field(QStringLiteral("Pedido"));
        const fb::Value PedidoOrigen = cab.field(QStringLiteral("SuPedido"));
        // The customer's name is cut to 30 for ClienteOrigen.
        const QString Cliente = cab.field(QStringLiteral("Denominacion")).asString().left(30);
        const fb::Value Almacen = cab.field(QStringLiteral("Almacen"));
        const fb::Value Portes = cab.field(QStringLiteral("Portes"));
        const qint32 Representante =
            FuncionesTexto::TextoToEntero(cab.field(QStringLiteral("Representante")).asString());
        cab.close();

        // A supplier with no selected lines, such as one whose lines all have APedir 0 in a
        // partial run, gets no order, key or number.
        for (const qint32 Proveedor : Proveedores(t, Documento)) {
            const TDatosProveedor dpv = CargaDatosProveedor(t, Proveedor);
            const std::vector<LineaVenta> lineas = LineasProveedor(t, Documento, Proveedor, Cond.Parcial);
            if (lineas.empty()) continue;

            const double Clave = claves::Nueva(t, dp.SPNuevaCabPedidosCompras);
            const QString Numero = NuevoNumeroPedido(t, Serie);
            r.Pedidos << Numero;
            // Fecha holds the order date as ddMM text, beside FechaPedido as a date.
            Columnas c{{QStringLiteral("Documento"), fb::Value(Clave)},
                       {QStringLiteral("Pedido"), fb::Value(Numero)},
                       {QStringLiteral("Codigo"), fb::Value(qint64(Proveedor))},
                       {QStringLiteral("Proveedor"), fb::Value(dpv.CodigoCuentas)},
                       {QStringLiteral("Denominacion"), fb::Value(dpv.Denominacion.left(40))},
                       {QStringLiteral("Fecha"), fb::Value(FechaPedido.toString(QStringLiteral("ddMM")))},
                       {QStringLiteral("FechaEntrega"), fb::Value(FechaEntrega)},
                       {QStringLiteral("FechaPedido"), fb::Value(FechaPedido)},
                       {QStringLiteral("FechaEntregaPedido"),
                        FechaEntregaPedido.isValid() ? fb::Value(FechaEntregaPedido) : fb::Value()},
                       {QStringLiteral("AtencionDe"), fb::Value(Cond.Atencion.trimmed().left(30))},
                       {QStringLiteral("TantoGeneral"), fb::Value(dpv.DtoComercial)},
                       {QStringLiteral("TantoProntoPago"), fb::Value(dpv.DtoProntoPago)},
                       {QStringLiteral("Almacen"), Almacen},
                       {QStringLiteral("ClienteOrigen"), fb::Value(Cliente)},
                       {QStringLiteral("PedidoVentas"), PedidoVentas},
                       {QStringLiteral("PedidoOrigen"), PedidoOrigen},
                       {QStringLiteral("Portes"), Portes},
                       {QStringLiteral("Representante"), fb::Value(qint64(Representante))}};
            // Payment method and agency are set only when the purchase options ask for them;
            // otherwise the insert leaves those columns out.
            if (EsSi(oc.FormaPagoCC)) c.emplace_back(QStringLiteral("FormaPago"), fb::Value(qint64(dpv.FormaPago)));
            if (EsSi(oc.AgenciaTTeCC)) c.emplace_back(QStringLiteral("AgenciaTTe"), fb::Value(qint64(dpv.AgenciaTTe)));
            Inserta(t, QStringLiteral("CabPedidosCompras"), c);

            for (const LineaVenta& l : lineas) {
                TDMPedidos::TLineaPedido a;
                a.Unidades = Cond.Parcial ? l.APedir : l.Unidades;
                a.Precio = l.PrecioCoste;
                // The article's cost discount goes to the linear discount if that option is on,
                // else to the first cascade step, else nowhere.
                if (DescuentoLineal)
                    a.Descuento = l.DtoCoste;
                else if (DescuentoCascada)
                    a.DtoCascada[0] = l.DtoCoste;
                a.Iva = l.Iva;
                QString TipoIva = l.TipoIva;
                // A line with VAT 0 takes the article's rate through IvaArticulo; any other line
                // keeps its own rate and type.
                if (l.Iva == 0) IvaArticulo(l.IvaArticulo, a.Iva, TipoIva, Ivas);
                Columnas lc = l.Copias;
                // Cantidad and UnidadesA to UnidadesC feed the four quantities the amount
                // calculation reads; the other copied columns are not looked at.
                for (const auto& [nombre, valor] : lc) {
                    if (nombre == QLatin1String("Cantidad"))
                        a.Cantidades[0] = valor.asDouble();
                    else if (nombre == QLatin1String("UnidadesA"))
                        a.Cantidades[1] = valor.asDouble();
                    else if (nombre == QLatin1String("UnidadesB"))
                        a.Cantidades[2] = valor.asDouble();
                    else if (nombre == QLatin1String("UnidadesC"))
                        a.Cantidades[3] = valor.asDouble();
                }
                // Works out from a the units total, amount, VAT and total stored below, and
                // whether a price with VAT is stored.
                TDMPedidos::ImportesLineaPedidoCompras(a, false, Ajustes);
                // These columns are added after the copies, none of which shares their names.
                lc.emplace_back(QStringLiteral("Primario"), fb::Value(claves::Nueva(t, dp.SPNuevaLinPedidosCompras)));
                lc.emplace_back(QStringLiteral("Documento"), fb::Value(Clave));
                lc.emplace_back(QStringLiteral("Unidades"), fb::Value(a.Unidades));
                lc.emplace_back(QStringLiteral("Pedidas"), fb::Value(a.Unidades));
                // An empty VAT type is stored as null.
                lc.emplace_back(QStringLiteral("TipoIva"), TipoIva.isEmpty() ? fb::Value() : fb::Value(TipoIva));
                lc.emplace_back(QStringLiteral("Iva"), fb::Value(a.Iva));
                lc.emplace_back(QStringLiteral("Precio"), fb::Value(a.Precio));
                lc.emplace_back(QStringLiteral("Descuento"), fb::Value(a.Descuento));
                lc.emplace_back(QStringLiteral("DtoCascada1"), fb::Value(a.DtoCascada[0]));
                lc.emplace_back(QStringLiteral("TotalUnidades"), fb::Value(a.TotalUnidades));
                lc.emplace_back(QStringLiteral("Importe"), fb::Value(a.Importe));
                lc.emplace_back(QStringLiteral("CuotaIva"), fb::Value(a.CuotaIva));
                lc.emplace_back(QStringLiteral("Total"), fb::Value(a.Total));
                if (a.ConPrecioConIva) lc.emplace_back(QStringLiteral("PrecioConIva"), fb::Value(a.PrecioConIva));
                Inserta(t, QStringLiteral("LinPedidosCompras"), lc);

                // What was still to order is now ordered.
                fb::Statement u(t.database(), &t);
                u.setSql(QStringList{QStringLiteral("update LinPedidosVentas"), QStringLiteral("   set APedir = 0,"),
                                     QStringLiteral("       PedidasProveedor = Z(PedidasProveedor) + :InUnidades"),
                                     QStringLiteral("where Primario = :InPrimario")});
                // In either mode, what moves into PedidasProveedor is the line's pending APedir.
                u.param(QStringLiteral("InUnidades")).setDouble(l.APedir);
                u.param(QStringLiteral("InPrimario")).setValue(l.Primario);
                u.execQuery();
            }
        }
    };

    try {
        // Runs Trabajo in a write on DataFactu, handing it Rechazo and the general error message.
        conversiones::EnUnaEscritura(m_.DMFactu().DataFactu, Trabajo, Rechazo, kErrorGenerando);
    } catch (const negocio::FalloRun& e) {
        // A used-up series says so itself; the database's reason behind the general message is logged.
        if (!e.Motivo().isEmpty())
            qCWarning(lcNegocio, "Pedidos de compra del pedido %s sin generar: %s",
                      qUtf8Printable(QString::number(Documento, 'f', 0)), qUtf8Printable(e.Motivo()));
        throw;
    }
    // The result holds the numbers of the orders made, in supplier-code order.
    return r;
}
