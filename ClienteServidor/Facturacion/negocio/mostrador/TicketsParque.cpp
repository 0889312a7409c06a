#include "ClienteServidor/Facturacion/negocio/mostrador/TicketsParque.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/CamposSentencia.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace TicketsParque {

namespace {

using campos::Numero;
using campos::Texto;

double Clave(fb::Transaction& tr, const char* procedimiento) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringLiteral("execute procedure ") + QLatin1String(procedimiento));
    s.execQuery();
    return s.field(QStringLiteral("COD")).asDouble();
}

void PonDatosParque(fb::Statement& s, const TTicketParque& t) {
    s.param(QStringLiteral("InChico")).setInteger(t.Chico);
    s.param(QStringLiteral("InTerapeutica")).setString(t.Pulsera);
    s.param(QStringLiteral("InContenedor")).setString(t.Entrada);
    s.param(QStringLiteral("InPrecinto")).setString(t.Salida);
    s.param(QStringLiteral("InObs1")).setString(t.Entrega);
    s.param(QStringLiteral("InObs2")).setString(t.Retira);
    s.param(QStringLiteral("InObs3")).setString(t.DNIEntrega);
    s.param(QStringLiteral("InObs4")).setString(t.DNIRetira);
}

// The line's amounts: one unit at the price with VAT, net at the rate of class 2.
LineasFactu::TLineaImportes Importes(const TPuestoParque& p, double Precio) {
    const LineasFactu::TAjustesLinea a = LineasFactu::AjustesLineaVentas();
    LineasFactu::TLineaImportes l;
    l.Unidades = 1;
    l.Iva = p.Iva2;
    l.PrecioIvaIncluido = Precio;
    l.Precio = FuncionesTexto::Redondea(Precio / ((100 + p.Iva2) / 100), a.DecimalesPrecio);
    LineasFactu::ImportesLineaVentas(l, a);
    return l;
}

void PonLinea(fb::Statement& s, const TPuestoParque& p, const TTicketParque& t) {
    const LineasFactu::TLineaImportes l = Importes(p, t.Precio);
    s.param(QStringLiteral("InDenominacion")).setString(t.Concepto);
    s.param(QStringLiteral("InPrecio")).setDouble(l.Precio);
    s.param(QStringLiteral("InPrecioIvaIncluido")).setDouble(t.Precio);
    s.param(QStringLiteral("InIva")).setDouble(p.Iva2);
    s.param(QStringLiteral("InPeriodo")).setString(p.Periodo);
    s.param(QStringLiteral("InImporte")).setDouble(l.Importe);
    s.param(QStringLiteral("InCuotaIva")).setDouble(l.CuotaIva);
    s.param(QStringLiteral("InTotal")).setDouble(l.Total);
    s.param(QStringLiteral("InPrecioConIva")).setDouble(l.PrecioConIva);
    s.param(QStringLiteral("InTotalIvaIncluido")).setDouble(l.TotalIvaIncluido);
}

const QStringList kCamposLinea{QStringLiteral("Denominacion = :InDenominacion, Unidades = 1, TotalUnidades = 1,"),
                               QStringLiteral("Precio = :InPrecio, PrecioIvaIncluido = :InPrecioIvaIncluido,"),
                               QStringLiteral("TipoIva = '2', Iva = :InIva, Periodo = :InPeriodo,"),
                               QStringLiteral("Importe = :InImporte, CuotaIva = :InCuotaIva, Total = :InTotal,"),
                               QStringLiteral("PrecioConIva = :InPrecioConIva, TotalIvaIncluido = :InTotalIvaIncluido")};

}  // namespace

QString Hora(const QTime& t) { return QString::number(t.hour()) + QLatin1Char(':') + QString::number(t.minute()); }

std::optional<TConceptoParque> Concepto(fb::Attachment& db, const QString& Articulo) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select Tarifa1, Denominacion from articulos"),
                         QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
    s.param(QStringLiteral("InCodigoArticulos")).setString(Articulo.trimmed());
    s.execQuery();
    std::optional<TConceptoParque> r;
    if (!s.eof()) r = TConceptoParque{Texto(s, "Denominacion"), Numero(s, "Tarifa1")};
    s.close();
    return r;
}

std::optional<TTicketParque> Lee(fb::Attachment& db, const QString& Ticket, const QString& Periodo) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select CV.*, ( select first 1 Denominacion from LinVentas L"),
                         QStringLiteral("   where L.Documento = CV.Documento order by L.Primario ) as Concepto,"),
                         QStringLiteral("  ( select first 1 PrecioIvaIncluido from LinVentas L"),
                         QStringLiteral("   where L.Documento = CV.Documento order by L.Primario ) as PrecioParque"),
                         QStringLiteral(" from CabVentas CV"), QStringLiteral(" where Ticket = :InTicket"),
                         QStringLiteral("   and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InTicket")).setString(Ticket.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    if (s.eof()) return std::nullopt;
    TTicketParque t;
    t.Ticket = Texto(s, "Ticket");
    t.Chico = qint32(Numero(s, "Chico"));
    t.Pulsera = Texto(s, "Terapeutica");
    t.Entrada = Texto(s, "Contenedor");
    t.Salida = Texto(s, "Precinto");
    t.Entrega = Texto(s, "Obs1");
    t.Retira = Texto(s, "Obs2");
    t.DNIEntrega = Texto(s, "Obs3");
    t.DNIRetira = Texto(s, "Obs4");
    t.Concepto = Texto(s, "Concepto");
    t.Precio = Numero(s, "PrecioParque");
    s.close();
    return t;
}

QString GrabaNuevo(fb::Attachment& db, const TPuestoParque& p, const TTicketParque& t) {
    QString numero;
    fb::runWrite(db, [&](fb::Transaction& tr) {
        fb::Statement cuenta(&db, &tr);
        cuenta.setSql(QStringList{QStringLiteral("select Codigo, Denominacion, FormaPago from Cuentas"),
                                  QStringLiteral("where CodigoCuentas = :InCodigoCuentas")});
        cuenta.param(QStringLiteral("InCodigoCuentas")).setString(p.CtaTpv.trimmed());
        cuenta.execQuery();
        if (cuenta.eof()) throw fb::Error(QStringLiteral("Cuenta %1 No Existe ...").arg(p.CtaTpv.trimmed()));
        const qint32 codigo = qint32(Numero(cuenta, "Codigo"));
        const QString denominacion = Texto(cuenta, "Denominacion");
        const qint32 forma = qint32(Numero(cuenta, "FormaPago"));
        cuenta.close();

        const NumeracionSeries::ColumnaNumerada col = NumeracionSeries::DeCabVentas(p.Periodo, NumeracionSeries::Ticket);
        numero = NumeracionSeries::TomaNumero(
            db, tr, col,
            FuncionesTexto::SiguienteDocumento(NumeracionSeries::Ultimo(db, tr, col, QLatin1String(kSerie))));
        const double documento = Clave(tr, "PRNUEVACABECECERAVENTAS");
        fb::Statement s(&db, &tr);
        s.setSql(QStringList{
            QStringLiteral("insert into CabVentas( Documento, Ticket, FechaDocumento, Cliente, Codigo, Denominacion,"),
            QStringLiteral("  FormaPago, FechaTic, Chico, Periodo, Terapeutica, Contenedor, Precinto,"),
            QStringLiteral("  Obs1, Obs2, Obs3, Obs4 )"),
            QStringLiteral("values( :InDocumento, :InTicket, :InFechaDocumento, :InCliente, :InCodigo, :InDenominacion,"),
            QStringLiteral("  :InFormaPago, :InFechaTic, :InChico, :InPeriodo, :InTerapeutica, :InContenedor,"),
            QStringLiteral("  :InPrecinto, :InObs1, :InObs2, :InObs3, :InObs4 )")});
        s.param(QStringLiteral("InDocumento")).setDouble(documento);
        s.param(QStringLiteral("InTicket")).setString(numero);
        s.param(QStringLiteral("InFechaDocumento")).setString(p.Fecha.toString(QStringLiteral("ddMM")));
        s.param(QStringLiteral("InCliente")).setString(p.CtaTpv.trimmed());
        s.param(QStringLiteral("InCodigo")).setInteger(codigo);
        s.param(QStringLiteral("InDenominacion")).setString(denominacion);
        s.param(QStringLiteral("InFormaPago")).setInteger(forma);
        s.param(QStringLiteral("InFechaTic")).setDateTime(p.Fecha.startOfDay());
        s.param(QStringLiteral("InPeriodo")).setString(p.Periodo);
        PonDatosParque(s, t);
        s.execQuery();

        fb::Statement l(&db, &tr);
        l.setSql(QStringList{
            QStringLiteral("insert into LinVentas( Primario, Documento, Articulo, Denominacion, Unidades, TotalUnidades,"),
            QStringLiteral("  Precio, PrecioIvaIncluido, TipoIva, Iva, Periodo, Importe, CuotaIva, Total,"),
            QStringLiteral("  PrecioConIva, TotalIvaIncluido )"),
            QStringLiteral("values( :InPrimario, :InDocumento, :InArticulo, :InDenominacion, 1, 1,"),
            QStringLiteral("  :InPrecio, :InPrecioIvaIncluido, '2', :InIva, :InPeriodo, :InImporte, :InCuotaIva,"),
            QStringLiteral("  :InTotal, :InPrecioConIva, :InTotalIvaIncluido )")});
        l.param(QStringLiteral("InPrimario")).setDouble(Clave(tr, "PRNUEVALINEAVENTAS"));
        l.param(QStringLiteral("InDocumento")).setDouble(documento);
        l.param(QStringLiteral("InArticulo")).setString(p.Articulo.trimmed());
        PonLinea(l, p, t);
        l.execQuery();
    });
    qCInfo(lcNegocio, "Ticket de parque %s", qUtf8Printable(numero));
    return numero;
}

void GrabaCambio(fb::Attachment& db, const TPuestoParque& p, const TTicketParque& t) {
    fb::runWrite(db, [&](fb::Transaction& tr) {
        fb::Statement s(&db, &tr);
        s.setSql(QStringList{
            QStringLiteral("update CabVentas set Chico = :InChico, Terapeutica = :InTerapeutica,"),
            QStringLiteral("  Contenedor = :InContenedor, Precinto = :InPrecinto, Obs1 = :InObs1, Obs2 = :InObs2,"),
            QStringLiteral("  Obs3 = :InObs3, Obs4 = :InObs4"), QStringLiteral(" where Ticket = :InTicket"),
            QStringLiteral("   and Periodo = :InPeriodo")});
        PonDatosParque(s, t);
        s.param(QStringLiteral("InTicket")).setString(t.Ticket.trimmed());
        s.param(QStringLiteral("InPeriodo")).setString(p.Periodo);
        s.execQuery();
        if (s.rowsAffected() == 0) throw fb::Error(QStringLiteral("Ticket %1 No Existe ...").arg(t.Ticket.trimmed()));
        fb::Statement l(&db, &tr);
        QStringList sql{QStringLiteral("update LinVentas set")};
        sql << kCamposLinea;
        sql << QStringLiteral(" where Primario = ( select first 1 L.Primario from LinVentas L, CabVentas CV")
            << QStringLiteral("   where L.Documento = CV.Documento and CV.Ticket = :InTicket")
            << QStringLiteral("     and CV.Periodo = :InPeriodo2 order by L.Primario )");
        l.setSql(sql);
        PonLinea(l, p, t);
        l.param(QStringLiteral("InTicket")).setString(t.Ticket.trimmed());
        l.param(QStringLiteral("InPeriodo2")).setString(p.Periodo);
        l.execQuery();
    });
}

std::vector<TFilaParque> Lista(fb::Attachment& db, const QDate& Fecha) {
    std::vector<TFilaParque> r;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select CV.Ticket,"), QStringLiteral("       CV.FechaTic,"),
                         QStringLiteral("       CV.Chico,"), QStringLiteral("       Ch.Nombre,"),
                         QStringLiteral("       CV.Contenedor as Entrada,"), QStringLiteral("       CV.Precinto as Salida,"),
                         QStringLiteral("       CV.Terapeutica as Pulsera"), QStringLiteral("  from CabVentas CV, Chicos Ch"),
                         QStringLiteral(" where CV.Chico = Ch.CodigoChico"), QStringLiteral("   and CV.FechaTic = :InFechaTic")});
    s.param(QStringLiteral("InFechaTic")).setDateTime(Fecha.startOfDay());
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back(TFilaParque{Texto(s, "Ticket"), qint32(Numero(s, "Chico")), Texto(s, "Nombre"),
                                Texto(s, "Entrada"), Texto(s, "Salida"), Texto(s, "Pulsera")});
    s.close();
    return r;
}

void Recoge(fb::Attachment& db, const QString& Ticket, const QString& Periodo, const QString& Salida) {
    fb::runWrite(db, [&](fb::Transaction& tr) {
        fb::Statement s(&db, &tr);
        s.setSql(QStringList{QStringLiteral("update CabVentas"), QStringLiteral("   set Precinto = :InPrecinto"),
                             QStringLiteral(" where Ticket = :InTicket"), QStringLiteral("   and Periodo = :InPeriodo")});
        s.param(QStringLiteral("InPrecinto")).setString(Salida);
        s.param(QStringLiteral("InTicket")).setString(Ticket.trimmed());
        s.param(QStringLiteral("InPeriodo")).setString(Periodo);
        s.execQuery();
    });
}

int Busca(const std::vector<TFilaParque>& Filas, int Columna, const QString& Texto) {
    QString buscado = Texto;
    if (Columna == 0 && !Texto.isEmpty())
        buscado = Texto.left(1) + Texto.left(5).rightJustified(5, QLatin1Char('0'));
    for (int i = 0; i < int(Filas.size()); ++i) {
        const TFilaParque& f = Filas[size_t(i)];
        const QString& v = Columna == 0 ? f.Ticket : Columna == 1 ? f.Pulsera : f.Nombre;
        if (v.startsWith(buscado, Qt::CaseSensitive)) return i;
    }
    return -1;
}

}  // namespace TicketsParque
