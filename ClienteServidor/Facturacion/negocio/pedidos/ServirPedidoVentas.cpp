/*
 * Turns a sales order into a delivery note. The order header and its lines (all of them, or only
 * those one user selected) are read inside one write transaction. A new note is then numbered and
 * inserted, or an existing note of the period is joined, and each served line is copied with its
 * recomputed amounts, its bill of materials and, with ceramic moulds, its billable production.
 * Afterwards the order is rewritten to what is left: a partial run shrinks the pending units by
 * those served, a complete run moves the units to Pedidas and empties the line, and the header is
 * marked once nothing remains. Conditions that stop the run are collected in Rechazo before any
 * write, and the cash-sale buyer is read before the transaction and copied onto a new note at the
 * end.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirPedidoVentas.h"

#include <QDate>
#include <map>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ConversionesPedido.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using filas::Columnas;
using filas::Consulta;
using filas::Fila;

// Wrapper so every option flag of the modules in this file is read as yes or no through the same
// FuncionesTexto test.
bool EsSi(const QString& v) { return FuncionesTexto::EsSi(v); }

}  // namespace

// The company's five VAT rates in order; position i in this array stands for VAT type i+1 in
// TipoIvaDeIva.
std::array<double, 5> ServirPedidoVentas::IvasEmpresa(const TRegistroAp& Ap) {
    return {Ap.Iva1, Ap.Iva2, Ap.Iva3, Ap.Iva4, Ap.Iva5};
}

// Keeps Actual unless Iva equals one of the company rates. Every rate is checked, so when two
// rates are equal the later position wins, and a zero Iva always yields "0", even when a company
// rate is also zero. Example with rates {21, 10, 4, 0, 5}: Iva 10 gives "2"; Iva 0 first matches
// position 4 and then becomes "0"; Iva 7 returns Actual unchanged.
QString ServirPedidoVentas::TipoIvaDeIva(double Iva, const QString& Actual, const std::array<double, 5>& IvasEmpresa) {
    QString tipo = Actual;
    for (size_t i = 0; i < IvasEmpresa.size(); ++i)
        if (Iva == IvasEmpresa[i]) tipo = QString::number(i + 1);
    if (Iva == 0) tipo = QStringLiteral("0");
    return tipo;
}

// Accepts a date typed as ddmm, with or without slashes, and returns the four digits. It returns
// empty when the length, the digits or the calendar date fail. The year comes from Periodo, so
// "29/02" passes only in a leap year, and a Periodo that is not a number gives year 0, which QDate
// rejects. Example: "05/03" with Periodo 2024 gives "0503"; "5/3" gives empty because only two
// digits remain.
QString ServirPedidoVentas::DiaMesAlbaran(const QString& Fecha, const QString& Periodo) {
    QString dm = Fecha.trimmed();
    dm.remove(QLatin1Char('/'));
    if (dm.size() != 4) return {};
    bool okd = false, okm = false;
    const int d = dm.left(2).toInt(&okd), m = dm.mid(2, 2).toInt(&okm);
    if (!okd || !okm || !QDate(Periodo.toInt(), m, d).isValid()) return {};
    return dm;
}

// The attachment is not used. The next number of series Serie in Periodo is taken through the
// caller's transaction t, the same one that then writes the note.
QString ServirPedidoVentas::NuevoNumeroAlbaran(fb::Attachment&, fb::Transaction& t, const QString& Serie,
                                               const QString& Periodo) {
    return DocumentosVentas::Actual().TomaSiguiente(t, NumeracionSeries::Albaran, Serie, Periodo);
}

// Proposed serve type: "Parcial" whenever some units are set and they differ from the order's,
// including more than ordered. Example: 4 or 12 of 10 give Parcial; 0 or exactly 10 of 10 give
// Completo.
QString ServirPedidoVentas::TipoInicial(double Servidas, double Unidades) {
    return Servidas != 0 && Servidas != Unidades ? QStringLiteral("Parcial") : QStringLiteral("Completo");
}

// Reads RecEquivalencia, Colaborador and both discounts of account Cuenta within t. An unknown
// account returns a default-built TCondicionesCuenta. The two text columns go through
// TextoToEntero before they are stored as integers.
TCondicionesCuenta ServirPedidoVentas::CondicionesCuenta(fb::Transaction& t, const QString& Cuenta) {
    TCondicionesCuenta c;
    const std::vector<Fila> f =
        Consulta(t,
                 {QStringLiteral("select RecEquivalencia, DtoComercial, DtoProntoPago, Colaborador  from Cuentas"),
                  QStringLiteral("where CodigoCuentas = :InCuenta")},
                 {{QStringLiteral("InCuenta"), fb::Value(Cuenta)}});
    if (f.empty()) return c;
    c.RecEquivalencia = FuncionesTexto::TextoToEntero(f[0].T("RecEquivalencia"));
    c.Colaborador = FuncionesTexto::TextoToEntero(f[0].T("Colaborador"));
    c.DtoComercial = f[0].N("DtoComercial");
    c.DtoProntoPago = f[0].N("DtoProntoPago");
    return c;
}

// Same read for callers without a transaction: the guard on db opens one only for this query.
TCondicionesCuenta ServirPedidoVentas::CondicionesCuenta(fb::Attachment& db, const QString& Cuenta) {
    fb::TransactionGuard lectura(db);
    return CondicionesCuenta(lectura.transaction(), Cuenta);
}

// Serves order Documento as one delivery note and returns the note's number and whether it was
// created here. A Usuario above zero limits the run to the lines that user marked. A refused
// condition throws negocio::Rechazo, a failed cash read throws negocio::FalloRun, and database
// errors are logged and rethrown.
TResultadoServir ServirPedidoVentas::GeneraAlbaranVenta(double Documento, const TCondicionesServir& Cond,
                                                        qint32 Usuario) {
    TResultadoServir r;
    TDMFactu& f = m_.DMFactu();
    const QString Periodo = m_.Ap().Periodo;
    const std::array<double, 5> Ivas = IvasEmpresa(m_.Ap());
    // After trimming, Tipo must be exactly one of the three names, case included; anything else is
    // refused before the database is touched.
    const QString Tipo = Cond.Tipo.trimmed();
    const bool Parcial = Tipo == QLatin1String("Parcial");
    const bool NoServir = Tipo == QLatin1String("No Servir");
    const bool Completo = Tipo == QLatin1String("Completo");
    if (!Parcial && !NoServir && !Completo)
        throw negocio::Rechazo(QStringLiteral("Revise Condiciones de Validación ..."));
    const QString AlbaranFijo = Cond.AlbaranFijo.trimmed();
    // Without a fixed note the date is required. From here on, an empty AlbaranFijo implies a
    // valid four-digit FechaDM, which the new header relies on for its date and month.
    const QString FechaDM = DiaMesAlbaran(Cond.FechaAlbaran, Periodo);
    if (AlbaranFijo.isEmpty() && FechaDM.isEmpty())
        throw negocio::Rechazo(QStringLiteral("Revise Condiciones de Validación ..."));
    // Only the first character of the series is used, and a blank series becomes "0".
    const QString Serie = Cond.Serie.trimmed().isEmpty() ? QStringLiteral("0") : Cond.Serie.trimmed().left(1);
    const bool Moldes = EsSi(m_.OpModulos().MoldesCeramicosPR);
    const bool Montaje = EsSi(m_.OpModulos().MontajePR);
    const QString TipoArticuloVentas = m_.OpModulos().TipoArticuloVentasFA;
    const OpcionesVentas& ov = m_.OpVentas();

    const TDMFactu::TAjustesLinea Ajustes = conversiones::AjustesVentas();

    // The buyer of a cash sale goes to the new note; read before the write, on its own.
    TDMProcesos::TDatosContado Contado;
    Contado.Documento = Documento;
    Contado.Tipo = QStringLiteral("P");
    try {
        m_.DMProcesos().LeeContado(Contado);
    } catch (const fb::Error& e) {
        // A note without its cash buyer would lose the name: nothing is served.
        qCWarning(lcNegocio, "Datos de contado del pedido sin leer: %s", qUtf8Printable(e.message()));
        throw negocio::FalloRun(e.message());
    }

    fb::Attachment& db = f.DataFactu;
    QString Rechazo;  // a condition that stops the run before anything is written
    DocumentosVentas ventas = DocumentosVentas::Actual();
    // Runs inside the single write transaction opened by EnUnaEscritura. It first resets the
    // result so r describes only this run. Every early return with Rechazo set comes before any
    // insert or update.
    auto Trabajo = [&](fb::Transaction& t) {
        r.Albaran.clear();
        r.Nuevo = false;
        const std::vector<Fila> cabs =
            Consulta(t, {QStringLiteral("select * from CabPedidosVentas where Documento = :InDocumento")},
                     {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
        if (cabs.empty()) {
            Rechazo = QStringLiteral("Pedido No Existe ...");
            return;
        }
        const Fila& cp = cabs.front();
        QStringList selLineas{QStringLiteral("select * from LinPedidosVentas where Documento = :InDocumento")};
        std::vector<std::pair<QString, fb::Value>> parLineas{{QStringLiteral("InDocumento"), fb::Value(Documento)}};
        // Only the lines whose Seleccion holds this user's number are served; zero or less serves
        // every line of the order. In both cases lines come in Primario order.
        if (Usuario > 0) {
            selLineas << QStringLiteral("  and Seleccion = :InSeleccion");
            parLineas.emplace_back(QStringLiteral("InSeleccion"), fb::Value(qint64(Usuario)));
        }
        selLineas << QStringLiteral("order by Primario");
        const std::vector<Fila> lineas = Consulta(t, selLineas, parLineas);

        const std::vector<Fila> idioma =
            Consulta(t, {QStringLiteral("select Idioma from VClientes where Codigo = :InCodigo")},
                     {{QStringLiteral("InCodigo"), cp.V("Codigo")}});
        // The customer's language picks the bill-of-materials texts below; a customer missing from
        // VClientes falls back to language 0.
        const qint64 Idioma = idioma.empty() ? 0 : qint64(idioma[0].N("Idioma"));

        // The note the lines join.
        double Nota = 0;
        // A fixed note must exist in this period and belong to the same customer Codigo as the
        // order. The served lines are added to it, and its header is not rewritten.
        if (!AlbaranFijo.isEmpty()) {
            const std::vector<Fila> fija =
                Consulta(t,
                         {QStringLiteral("select Documento, Codigo from CabVentas"),
                          QStringLiteral("where Albaran = :InAlbaran and Periodo = :InPeriodo")},
                         {{QStringLiteral("InAlbaran"), fb::Value(AlbaranFijo)},
                          {QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
            if (fija.empty()) {
                Rechazo = QStringLiteral("Albarán Fijo No Existe ...");
                return;
            }
            if (fija[0].N("Codigo") != cp.N("Codigo")) {
                Rechazo = QStringLiteral("Albarán Fijo de Otro Cliente ...");
                return;
            }
            Nota = fija[0].N("Documento");
            r.Albaran = AlbaranFijo;
        } else {
            // A new note takes the next series number and a header key inside this transaction.
            // Its discount conditions come from the account in the order's Cliente.
            r.Albaran = NuevoNumeroAlbaran(db, t, Serie, Periodo);
            r.Nuevo = true;
            Nota = ventas.NuevaClaveCabecera(t);
            const TCondicionesCuenta cc = CondicionesCuenta(t, cp.T("Cliente"));
            // FechaDocumento keeps the ddmm text and Mes its last two digits, the month. With
            // "0503" and Periodo 2024, FechaAlb is 5 March 2024 and Mes is "03". SuPedido takes
            // the order's Matricula instead of its SuPedido when the VehiculoCV option is on.
            Columnas c{{QStringLiteral("Documento"), fb::Value(Nota)},
                       {QStringLiteral("Albaran"), fb::Value(r.Albaran)},
                       {QStringLiteral("Cliente"), cp.V("Cliente")},
                       {QStringLiteral("Codigo"), cp.V("Codigo")},
                       {QStringLiteral("FechaDocumento"), fb::Value(FechaDM)},
                       {QStringLiteral("FechaAlb"),
                        fb::Value(QDate(Periodo.toInt(), FechaDM.mid(2, 2).toInt(), FechaDM.left(2).toInt()))},
                       {QStringLiteral("SuPedido"), EsSi(ov.VehiculoCV) ? cp.V("Matricula") : cp.V("SuPedido")},
                       {QStringLiteral("Mes"), fb::Value(FechaDM.right(2))},
                       {QStringLiteral("RecEquivalencia"), fb::Value(qint64(cc.RecEquivalencia))},
                       {QStringLiteral("TantoGeneral"), fb::Value(cc.DtoComercial)},
                       {QStringLiteral("PesoNeto"), cp.V("SumaPeso")},
                       {QStringLiteral("Seguro"), cp.V("ImporteSeguro")},
                       {QStringLiteral("CondicionVenta"), cp.V("CondicionesVenta")},
                       {QStringLiteral("CondicionEntrega"), cp.V("CondicionesEntrega")},
                       {QStringLiteral("Periodo"), fb::Value(Periodo)}};
            // Header columns copied from the order unchanged, under the same name on the note.
            for (const char* mismo : {"Pedido",
                                      "Denominacion",
                                      "TantoProntoPago",
                                      "Almacen",
                                      "Vehiculo",
                                      "Divisa",
                                      "Cambio",
                                      "PesoBruto",
                                      "ImporteEmbalaje",
                                      "ImporteFlete",
                                      "ImporteInspeccion",
                                      "EmbalajeDivisa",
                                      "FleteDivisa",
                                      "SeguroDivisa",
                                      "InspeccionDivisa",
                                      "Dimensiones",
                                      "EmpresaTte",
                                      "FormaEnvio",
                                      "PuertoSalida",
                                      "PuertoDestino",
                                      "SumaBultos",
                                      "ReferenciaCliente",
                                      "Matricula",
                                      "ZonaVenta",
                                      "Obs1",
                                      "Obs2",
                                      "Obs3",
                                      "Obs4"})
                c.emplace_back(QString::fromLatin1(mismo), cp.V(mismo));
            conversiones::ColumnasCondiciones(c, Cond, EsSi(ov.FormaPagoCV), EsSi(ov.RepresentanteCV),
                                              EsSi(ov.CentroCosteCV), EsSi(ov.AgenciaTTeCV));
            ventas.InsertaCabecera(t, std::move(c));
        }

        // The served lines.
        for (const Fila& l : lineas) {
            const QString ArticuloPedido = l.T("Articulo");
            const bool Texto = ArticuloPedido.contains(QLatin1Char('$'));
            // A partial run skips lines with nothing to serve. Lines with no order, reservation or
            // proforma units are skipped unless they are text lines ("$" in the article). With
            // ceramic moulds, non-billable lines and text lines are left out.
            if (Parcial && l.N("Servidas") == 0) continue;
            if (l.N("UnidadesProforma") == 0 && l.N("UnidadesReserva") == 0 && l.N("Unidades") == 0 && !Texto) continue;
            if (Moldes && (l.T("Facturable") == QLatin1String("No") || Texto)) continue;

            // The article put on the note is Partida when set, else the order's article, else
            // Producto.
            QString Servido = l.T("Partida");
            if (Servido.isEmpty()) Servido = ArticuloPedido;
            if (Servido.isEmpty()) Servido = l.T("Producto");

            // Units on the note: a partial run uses Servidas. A complete run uses all the order
            // units, falling back to reservation units and then proforma units when the line has
            // none. "No Servir" keeps the order units but carries no price.
            double Unidades = l.N("Unidades");
            if (Parcial)
                Unidades = l.N("Servidas");
            else if (Completo && Unidades == 0)
                Unidades = l.N("UnidadesReserva") != 0 ? l.N("UnidadesReserva") : l.N("UnidadesProforma");

            TDMFactu::TMedidasLinea m;
            m.Factor = l.T("Factor");
            // In a partial run only the measure named by the factor follows the served quantity,
            // and MedidasLinea derives the others from the article's measures. Otherwise the
            // order's measures are copied as they are.
            if (Parcial) {
                if (m.Factor == QLatin1String("Mts.")) m.MetrosCuadrados = l.N("Servidas");
                if (m.Factor == QLatin1String("Pzs.")) m.Piezas = l.N("Servidas");
                TDMFactu::MedidasLinea(m, f.MedidasArticulo(Servido));
            } else {
                m.Piezas = l.N("Piezas");
                m.MetrosCuadrados = l.N("MetrosCuadrados");
                m.Cajas = l.N("Cajas");
                m.Palets = l.N("Palets");
                m.Peso = l.N("Peso");
            }

            TDMFactu::TLineaImportes a;
            a.Unidades = Unidades;
            a.Cantidades[0] = l.N("Cantidad");
            a.Cantidades[1] = l.N("UnidadesA");
            a.Cantidades[2] = l.N("UnidadesB");
            a.Cantidades[3] = l.N("UnidadesC");
            a.Piezas = m.Piezas;
            a.PrecioPieza = l.N("PrecioPieza");
            // "No Servir" zeroes price and discount, so the line goes on the note with its units
            // but without them.
            a.Precio = NoServir ? 0 : l.N("Precio");
            a.Descuento = NoServir ? 0 : l.N("Descuento");
            for (int i = 0; i < 5; ++i) a.DtoCascada[i] = l.N(QStringLiteral("DtoCascada%1").arg(i + 1));
            a.PrecioDivisa = l.N("PrecioDivisa");
            a.Iva = l.N("Iva");
            TDMFactu::ImportesLineaVentas(a, Ajustes);

            // ImportePresupuesto keeps the order line's amount, and LineaPedido holds its key
            // Primario, which ties the note line back to the order line. Ubicacion goes into
            // NumeroSerie cut to 25 characters.
            Columnas c{{QStringLiteral("Documento"), fb::Value(Nota)},
                       {QStringLiteral("Articulo"), fb::Value(Servido)},
                       {QStringLiteral("Comision"), fb::Value(l.N("Comision"))},
                       {QStringLiteral("Unidades"), fb::Value(Unidades)},
                       {QStringLiteral("MetrosCuadrados"), fb::Value(m.MetrosCuadrados)},
                       {QStringLiteral("Piezas"), fb::Value(m.Piezas)},
                       {QStringLiteral("Cajas"), fb::Value(m.Cajas)},
                       {QStringLiteral("Palets"), fb::Value(m.Palets)},
                       {QStringLiteral("Peso"), fb::Value(m.Peso)},
                       {QStringLiteral("Precio"), fb::Value(a.Precio)},
                       {QStringLiteral("Descuento"), fb::Value(a.Descuento)},
                       {QStringLiteral("ImportePresupuesto"), l.V("Importe")},
                       {QStringLiteral("Periodo"), fb::Value(Periodo)},
                       {QStringLiteral("LineaPedido"), l.V("Primario")},
                       {QStringLiteral("NumeroSerie"), fb::Value(l.T("Ubicacion").left(25))},
                       {QStringLiteral("UltimaCompra"), l.V("PrecioCompra")}};
            conversiones::ColumnasImportesAlbaran(c, a);
            for (const char* mismo :
                 {"Denominacion", "Texto",       "Tono",        "Calibre",     "Factor",      "TipoIva",
                  "Iva",          "Cantidad",    "UnidadesA",   "UnidadesB",   "UnidadesC",   "UnidadesD",
                  "UnidadesE",    "UnidadesF",   "UnidadesG",   "UnidadesH",   "Tarifa",      "VariosA",
                  "VariosB",      "DtoCascada1", "DtoCascada2", "DtoCascada3", "DtoCascada4", "DtoCascada5",
                  "Visible",      "PrecioPieza", "PrecioDivisa"})
                c.emplace_back(QString::fromLatin1(mismo), l.V(mismo));
            ventas.InsertaLinea(t, std::move(c));

            // The served article's bill of materials, in the customer's language.
            const std::vector<Fila> escandallo =
                Consulta(t,
                         {QStringLiteral("select ES.Articulo, ES.Denominacion from Escandallos Es, Articulos Ar"),
                          QStringLiteral("where Es.Producto = :InCodigoProducto"),
                          QStringLiteral("  and Ar.CodigoArticulos = ES.Articulo"),
                          QStringLiteral("  and z(Es.Idioma) = :InIdioma"),
                          QStringLiteral("  and Ar.TipoPro = :InTipoPro"), QStringLiteral("order by ES.Articulo")},
                         {{QStringLiteral("InCodigoProducto"), fb::Value(Servido)},
                          {QStringLiteral("InIdioma"), fb::Value(Idioma)},
                          {QStringLiteral("InTipoPro"), fb::Value(TipoArticuloVentas)}});
            // Each component of the served article becomes a note line that carries only its
            // article and name. Only components with article type TipoArticuloVentas and the
            // customer's language are listed.
            for (const Fila& e : escandallo)
                ventas.InsertaLinea(t, {{QStringLiteral("Documento"), fb::Value(Nota)},
                                        {QStringLiteral("Articulo"), e.V("Articulo")},
                                        {QStringLiteral("Denominacion"), e.V("Denominacion")}});

            // Only with ceramic moulds: the billable production of this article for the order
            // becomes "$" lines priced from the customer's tariff.
            if (!Moldes) continue;
            const std::vector<Fila> produccion = Consulta(
                t,
                {QStringLiteral("select Pr.Denominacion, Pr.InUnidades, Ar.Iva, Ar.Tarifa1, Ar.Tarifa2, Ar.Tarifa3, "
                                "VC.Tarifa"),
                 QStringLiteral("  from Produccion Pr, Articulos Ar, CabPedidosVentas CV, VClientes VC"),
                 QStringLiteral(" where Pr.PedidoOrigen = :InPedidoOrigen"),
                 QStringLiteral("   and CV.Pedido = Pr.PedidoOrigen"), QStringLiteral("   and CV.Codigo = VC.Codigo"),
                 QStringLiteral("   and Pr.Material = Ar.CodigoArticulos"),
                 QStringLiteral("   and Pr.Facturable = :InFacturable"),
                 QStringLiteral("   and Pr.Producto = :InProducto"), QStringLiteral(" order by Pr.Primario")},
                {{QStringLiteral("InPedidoOrigen"), cp.V("Pedido")},
                 {QStringLiteral("InFacturable"), fb::Value(QStringLiteral("Si"))},
                 {QStringLiteral("InProducto"), fb::Value(Servido)}});
            for (const Fila& p : produccion) {
                TDMFactu::TLineaImportes pa;
                pa.Unidades = p.N("InUnidades");
                // Customer tariff 0 or 1 takes Tarifa1; 2 and 3 take their own column.
                const int tarifa = FuncionesTexto::TextoToEntero(p.T("Tarifa"));
                if (tarifa == 0 || tarifa == 1)
                    pa.Precio = p.N("Tarifa1");
                else if (tarifa == 2)
                    pa.Precio = p.N("Tarifa2");
                else if (tarifa == 3)
                    pa.Precio = p.N("Tarifa3");
                pa.Iva = p.N("Iva");
                TDMFactu::ImportesLineaVentas(pa, Ajustes);
                // TipoIva comes from the rate with an empty default, so a rate that is neither
                // zero nor one of the company's five leaves the type empty.
                ventas.InsertaLinea(t, {{QStringLiteral("Documento"), fb::Value(Nota)},
                                        {QStringLiteral("Articulo"), fb::Value(QStringLiteral("$"))},
                                        {QStringLiteral("Denominacion"), p.V("Denominacion")},
                                        {QStringLiteral("Unidades"), fb::Value(pa.Unidades)},
                                        {QStringLiteral("Precio"), fb::Value(pa.Precio)},
                                        {QStringLiteral("Iva"), fb::Value(pa.Iva)},
                                        {QStringLiteral("TipoIva"), fb::Value(TipoIvaDeIva(pa.Iva, QString(), Ivas))},
                                        {QStringLiteral("Periodo"), fb::Value(Periodo)},
                                        {QStringLiteral("TotalUnidades"), fb::Value(pa.TotalUnidades)},
                                        {QStringLiteral("Importe"), fb::Value(pa.Importe)},
                                        {QStringLiteral("CuotaIva"), fb::Value(pa.CuotaIva)},
                                        {QStringLiteral("Total"), fb::Value(pa.Total)},
                                        {QStringLiteral("PrecioConIva"), fb::Value(pa.PrecioConIva)},
                                        {QStringLiteral("TotalIvaIncluido"), fb::Value(pa.TotalIvaIncluido)}});
            }
        }

        // What the order keeps of what was served.
        const bool ConNumero = !cp.T("Pedido").isEmpty() || !cp.T("Reserva").isEmpty();
        // The order is rewritten only when it was really served and carries an order or
        // reservation number. Every line read is rewritten, including those skipped on the note.
        if (!NoServir && ConNumero) {
            const TDMPedidos::TCabeceraPedido docs = conversiones::DocumentosPedido(cp);
            for (const Fila& l : lineas) {
                TDMPedidos::TLineaPedido p = conversiones::LineaPedido(l);
                Columnas c;
                // Partial: the line keeps what is left and Servidas returns to zero. Example:
                // Unidades 10 and Servidas 4 give Unidades 6; with factor "Pzs." Piezas becomes 6,
                // and MedidasLinea recomputes the rest. A line with Servidas 0 keeps its 10.
                if (Parcial) {
                    p.Unidades = l.N("Unidades") - l.N("Servidas");
                    TDMFactu::TMedidasLinea m;
                    m.Factor = l.T("Factor");
                    m.Piezas = l.N("Piezas");
                    m.MetrosCuadrados = l.N("MetrosCuadrados");
                    m.Cajas = l.N("Cajas");
                    m.Palets = l.N("Palets");
                    m.Peso = l.N("Peso");
                    if (m.Factor == QLatin1String("Pzs.")) m.Piezas = p.Unidades;
                    if (m.Factor == QLatin1String("Mts.")) m.MetrosCuadrados = p.Unidades;
                    TDMFactu::MedidasLinea(m, f.MedidasArticulo(l.T("Articulo")));
                    p.Piezas = m.Piezas;
                    c = {{QStringLiteral("Unidades"), fb::Value(p.Unidades)},
                         {QStringLiteral("Servidas"), fb::Value(0.0)},
                         {QStringLiteral("Piezas"), fb::Value(m.Piezas)},
                         {QStringLiteral("MetrosCuadrados"), fb::Value(m.MetrosCuadrados)},
                         {QStringLiteral("Cajas"), fb::Value(m.Cajas)},
                         {QStringLiteral("Palets"), fb::Value(m.Palets)},
                         {QStringLiteral("Peso"), fb::Value(m.Peso)}};
                } else {
                    // Complete: Pedidas records what was ordered, and all units and measures go to
                    // zero. Pedidas takes Unidades when non-zero, else UnidadesReserva when
                    // non-zero, else its current value. Example: Unidades 0 and UnidadesReserva 3
                    // give Pedidas 3.
                    double Pedidas = l.N("Pedidas");
                    if (l.N("UnidadesReserva") != 0) Pedidas = l.N("UnidadesReserva");
                    if (l.N("Unidades") != 0) Pedidas = l.N("Unidades");
                    p.Unidades = 0;
                    p.UnidadesReserva = p.UnidadesProforma = p.UnidadesPresupuesto = p.TotalUnidades = 0;
                    c = {{QStringLiteral("Pedidas"), fb::Value(Pedidas)}};
                    for (const char* cero :
                         {"Unidades", "Servidas", "MetrosCuadrados", "Piezas", "Cajas", "Palets", "Peso"})
                        c.emplace_back(QString::fromLatin1(cero), fb::Value(0.0));
                }
                conversiones::GuardaLineaPedido(t, l, p, docs, Ajustes, std::move(c));

                // In a complete run with assembly, each line with assembled units opens a
                // production order. Its ExOrden follows the highest order starting with "0", or
                // "000000" when there is none yet.
                if (Completo && Montaje && l.N("UnidadesMontadas") != 0) {
                    const std::vector<Fila> ex =
                        Consulta(t,
                                 {QStringLiteral("select Max( ExOrden ) as Ultimo From Produccion"),
                                  QStringLiteral("where ExOrden starting with :InSerie")},
                                 {{QStringLiteral("InSerie"), fb::Value(QStringLiteral("0"))}});
                    QString u = ex.empty() ? QString() : ex[0].T("Ultimo");
                    if (u.isEmpty()) u = QStringLiteral("000000");
                    QString hoy = QString(m_.Ap().FechaTrabajo);
                    hoy.remove(QLatin1Char('/'));
                    // FechaTrabajo is read as ddmmyy in the 2000s. Example: "15/03/24" becomes 15
                    // March 2024, and FechaDocumento becomes "1503". A date that does not parse
                    // goes in as null.
                    const QDate fecha(2000 + hoy.mid(4, 2).toInt(), hoy.mid(2, 2).toInt(), hoy.left(2).toInt());
                    fb::Statement s(&db, &t);
                    s.setSql(QStringList{
                        QStringLiteral("insert into Produccion( Primario, Articulo, ReferenciaCliente, PedidoOrigen,"),
                        QStringLiteral("  Denominacion, ExUnidades, Operario, FechaDocumento, FechaPro, ExOrden )"),
                        QStringLiteral("values( Gen_Id( GeProduccion, 1 ), :InArticulo, :InReferenciaCliente, "
                                       ":InPedidoOrigen,"),
                        QStringLiteral("  :InDenominacion, :InExUnidades, :InOperario, :InFechaDocumento, :InFechaPro, "
                                       ":InExOrden )")});
                    s.param(QStringLiteral("InArticulo")).setString(l.T("Articulo"));
                    s.param(QStringLiteral("InReferenciaCliente")).setInteger(qint64(cp.N("ReferenciaCliente")));
                    s.param(QStringLiteral("InPedidoOrigen")).setString(Cond.Pedido);
                    s.param(QStringLiteral("InDenominacion")).setString(cp.T("Denominacion").left(20));
                    s.param(QStringLiteral("InExUnidades")).setDouble(l.N("UnidadesMontadas"));
                    s.param(QStringLiteral("InOperario")).setInteger(1);
                    s.param(QStringLiteral("InFechaDocumento")).setString(hoy.left(4));
                    if (fecha.isValid())
                        s.param(QStringLiteral("InFechaPro")).setValue(fb::Value(fecha));
                    else
                        s.param(QStringLiteral("InFechaPro")).setNull();
                    s.param(QStringLiteral("InExOrden")).setString(FuncionesTexto::SiguienteDocumento(u));
                    s.execQuery();
                }
            }
            // Pending once nothing is left to serve.
            bool Pendiente = Completo;
            // A partial run marks the header only when the order's lines add up to zero units
            // left. That sum is taken after the rewrite above, in the same transaction. A complete
            // run always marks it.
            if (Parcial) {
                const std::vector<Fila> suma =
                    Consulta(t,
                             {// A reservation keeps its units in UnidadesReserva, never in TotalUnidades: both count,
                              // or a reservation served in part would be marked finished with units left.
                              QStringLiteral(
                                  "select sum( abs( z( TotalUnidades ) ) + abs( z( UnidadesReserva ) ) ) as Unidades"
                                  " from LinPedidosVentas"),
                              QStringLiteral("where Documento = :InDocumento")},
                             {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
                // No row back also counts as nothing left.
                Pendiente = suma.empty() || suma[0].N("Unidades") == 0;
            }
            // The update marks every header with the same order number, or with the same
            // reservation number when the order has none.
            if (Pendiente) {
                const bool PorPedido = !cp.T("Pedido").isEmpty();
                fb::Statement s(&db, &t);
                s.setSql(QStringList{QStringLiteral("update CabPedidosVentas set Pendiente = 1"),
                                     PorPedido ? QStringLiteral("where Pedido = :InNumero")
                                               : QStringLiteral("where Reserva = :InNumero")});
                s.param(QStringLiteral("InNumero")).setValue(PorPedido ? cp.V("Pedido") : cp.V("Reserva"));
                s.execQuery();
            }
        }

        // Only a note created by this run gets the cash buyer, copied from the order's data with
        // the note's key. A fixed note keeps what it had.
        if (r.Nuevo && !Contado.Denominacion.isEmpty()) {
            TDMProcesos::TDatosContado n = Contado;
            n.Documento = Nota;
            n.Tipo = QStringLiteral("N");
            fb::Statement s(&db, &t);
            TDMProcesos::EscribeContado(s, n);
        }

        // A ceramic-mould order cancels the order it came from.
        if (!cp.T("PedidoPro").isEmpty()) {
            const std::vector<Fila> origen =
                Consulta(t, {QStringLiteral("select Documento from CabPedidosVentas where Pedido = :InPedidoPro")},
                         {{QStringLiteral("InPedidoPro"), cp.V("PedidoPro")}});
            // Every order whose Pedido equals PedidoPro has all of its line units set to zero.
            for (const Fila& o : origen) {
                fb::Statement s(&db, &t);
                s.setSql(QStringLiteral("update LinPedidosVentas set Unidades = 0 where Documento = :InDocumento"));
                s.param(QStringLiteral("InDocumento")).setValue(o.V("Documento"));
                s.execQuery();
            }
        }

        // After a selection run, every selection mark on this order is cleared, not only this
        // user's.
        if (Usuario > 0) {
            fb::Statement s(&db, &t);
            s.setSql(QStringList{QStringLiteral("update LinPedidosVentas set Seleccion = 0"),
                                 QStringLiteral("where Documento = :InDocumento and Z(Seleccion) <> 0")});
            s.param(QStringLiteral("InDocumento")).setDouble(Documento);
            s.execQuery();
        }
    };

    // The order number is printed without decimals in the log, and the same error is rethrown
    // unchanged.
    try {
        conversiones::EnUnaEscritura(db, Trabajo, Rechazo);
    } catch (const fb::Error& e) {
        // Only to name the order in the log; the failure goes on to the command's runner.
        qCWarning(lcNegocio, "Pedido %s sin servir: %s", qUtf8Printable(QString::number(Documento, 'f', 0)),
                  qUtf8Printable(e.message()));
        throw;
    }
    // r holds the note number and Nuevo as the last run of Trabajo left them.
    return r;
}
