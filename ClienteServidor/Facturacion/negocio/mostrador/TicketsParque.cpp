/*
 * Handles park tickets, each kept as one CabVentas header with a single LinVentas line. The
 * ticket's own fields live in general columns of the header: Pulsera in Terapeutica, Entrada in
 * Contenedor, Salida in Precinto, and Entrega, Retira and the two DNI fields in Obs1 to Obs4.
 * GrabaNuevo numbers the ticket and inserts the header and line in one write. GrabaCambio rewrites
 * both on an existing ticket, and Recoge changes only the exit. Lee and Lista read the same
 * columns back, and Busca searches a list that is already loaded.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketsParque.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace TicketsParque {

namespace {

using filas::Numero;
using filas::Texto;

// This is the only mapping from ticket fields to header columns, so Lee and Lista must change with
// it; both read the same columns back.
DocumentosVentas::TDatosParque DatosParque(const TTicketParque& t) {
    DocumentosVentas::TDatosParque d;
    d.Chico = t.Chico;
    d.Terapeutica = t.Pulsera;
    d.Contenedor = t.Entrada;
    d.Precinto = t.Salida;
    d.Obs1 = t.Entrega;
    d.Obs2 = t.Retira;
    d.Obs3 = t.DNIEntrega;
    d.Obs4 = t.DNIRetira;
    return d;
}

// The line's amounts: one unit at the price with VAT, net at the rate of class 2.
LineasFactu::TLineaImportes Importes(const TPuestoParque& p, double Precio) {
    const LineasFactu::TAjustesLinea a = LineasFactu::AjustesLineaVentas();
    LineasFactu::TLineaImportes l;
    l.Unidades = 1;
    l.Iva = p.Iva2;
    l.PrecioIvaIncluido = Precio;
    // The net price is the VAT-inclusive price divided by one plus the class-2 rate, rounded to
    // the sales price decimals. ImportesLineaVentas then derives the line's other amounts from it.
    l.Precio = FuncionesTexto::Redondea(Precio / ((100 + p.Iva2) / 100), a.DecimalesPrecio);
    LineasFactu::ImportesLineaVentas(l, a);
    return l;
}

DocumentosVentas::TLineaParque LineaParque(const TPuestoParque& p, const TTicketParque& t) {
    const LineasFactu::TLineaImportes l = Importes(p, t.Precio);
    DocumentosVentas::TLineaParque r;
    r.Denominacion = t.Concepto;
    r.Precio = l.Precio;
    // The price with VAT is kept as entered, not rebuilt from the rounded net price, so Lee reads
    // back the same price that was typed.
    r.PrecioIvaIncluido = t.Precio;
    r.Iva = p.Iva2;
    r.Importe = l.Importe;
    r.CuotaIva = l.CuotaIva;
    r.Total = l.Total;
    r.PrecioConIva = l.PrecioConIva;
    r.TotalIvaIncluido = l.TotalIvaIncluido;
    return r;
}

}  // namespace

// The parts are not zero-padded, so 9:05 gives "9:5".
QString Hora(const QTime& t) { return QString::number(t.hour()) + QLatin1Char(':') + QString::number(t.minute()); }

std::optional<TConceptoParque> Concepto(fb::Attachment& db, const QString& Articulo) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select Tarifa1, Denominacion from articulos"),
                         QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
    // The article code is trimmed. An unknown article gives nullopt, and a found one gives its
    // name and Tarifa1 as the price.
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
    // Concepto and the price come from the header's first line by Primario; GrabaNuevo writes only
    // one line per ticket.
    s.setSql(QStringList{QStringLiteral("select CV.*, ( select first 1 Denominacion from LinVentas L"),
                         QStringLiteral("   where L.Documento = CV.Documento order by L.Primario ) as Concepto,"),
                         QStringLiteral("  ( select first 1 PrecioIvaIncluido from LinVentas L"),
                         QStringLiteral("   where L.Documento = CV.Documento order by L.Primario ) as PrecioParque"),
                         QStringLiteral(" from CabVentas CV"), QStringLiteral(" where Ticket = :InTicket"),
                         QStringLiteral("   and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InTicket")).setString(Ticket.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    // No header with that ticket in the period gives nullopt.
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
        // A missing till account throws inside the write, before any number or key is taken, so
        // nothing is inserted.
        if (cuenta.eof()) throw fb::Error(QStringLiteral("Cuenta %1 No Existe ...").arg(p.CtaTpv.trimmed()));
        const qint32 codigo = qint32(Numero(cuenta, "Codigo"));
        const QString denominacion = Texto(cuenta, "Denominacion");
        const qint32 forma = qint32(Numero(cuenta, "FormaPago"));
        cuenta.close();

        // The new number is the one after the last ticket of series kSerie in CabVentas for the
        // period, read and taken with TomaNumero in the same transaction as the inserts.
        const NumeracionSeries::ColumnaNumerada col =
            NumeracionSeries::DeCabVentas(p.Periodo, NumeracionSeries::Ticket);
        numero = NumeracionSeries::TomaNumero(db, tr, col,
                                              FuncionesTexto::SiguienteDocumento(
                                                  NumeracionSeries::Ultimo(db, tr, col, QLatin1String(kSerie))));
        // Both the header key and the line key are taken through claves::Nueva in this
        // transaction.
        const double documento = claves::Nueva(tr, QStringLiteral("PRNUEVACABECECERAVENTAS"));
        const DocumentosVentas::TDatosParque d = DatosParque(t);
        InsercionVentas(tr, InsercionVentas::Tabla::Cabeceras)
            .Inserta({{QStringLiteral("Documento"), fb::Value(documento)},
                      {QStringLiteral("Ticket"), fb::Value(numero)},
                      {QStringLiteral("FechaDocumento"), fb::Value(p.Fecha.toString(QStringLiteral("ddMM")))},
                      {QStringLiteral("Cliente"), fb::Value(p.CtaTpv.trimmed())},
                      {QStringLiteral("Codigo"), fb::Value(codigo)},
                      {QStringLiteral("Denominacion"), fb::Value(denominacion)},
                      {QStringLiteral("FormaPago"), fb::Value(forma)},
                      {QStringLiteral("FechaTic"), fb::Value(p.Fecha.startOfDay())},
                      {QStringLiteral("Periodo"), fb::Value(p.Periodo)},
                      {QStringLiteral("Chico"), fb::Value(d.Chico)},
                      {QStringLiteral("Terapeutica"), fb::Value(d.Terapeutica)},
                      {QStringLiteral("Contenedor"), fb::Value(d.Contenedor)},
                      {QStringLiteral("Precinto"), fb::Value(d.Precinto)},
                      {QStringLiteral("Obs1"), fb::Value(d.Obs1)},
                      {QStringLiteral("Obs2"), fb::Value(d.Obs2)},
                      {QStringLiteral("Obs3"), fb::Value(d.Obs3)},
                      {QStringLiteral("Obs4"), fb::Value(d.Obs4)}});

        // The line refers to the header by the documento key taken above, so the header must be
        // inserted first.
        const double primario = claves::Nueva(tr, QStringLiteral("PRNUEVALINEAVENTAS"));
        const DocumentosVentas::TLineaParque l = LineaParque(p, t);
        InsercionVentas(tr, InsercionVentas::Tabla::Lineas)
            .Inserta({{QStringLiteral("Primario"), fb::Value(primario)},
                      {QStringLiteral("Documento"), fb::Value(documento)},
                      {QStringLiteral("Articulo"), fb::Value(p.Articulo.trimmed())},
                      {QStringLiteral("Denominacion"), fb::Value(l.Denominacion)},
                      {QStringLiteral("Unidades"), fb::Value(1)},
                      {QStringLiteral("TotalUnidades"), fb::Value(1)},
                      {QStringLiteral("Precio"), fb::Value(l.Precio)},
                      {QStringLiteral("PrecioIvaIncluido"), fb::Value(l.PrecioIvaIncluido)},
                      {QStringLiteral("TipoIva"), fb::Value(QStringLiteral("2"))},
                      {QStringLiteral("Iva"), fb::Value(l.Iva)},
                      {QStringLiteral("Periodo"), fb::Value(p.Periodo)},
                      {QStringLiteral("Importe"), fb::Value(l.Importe)},
                      {QStringLiteral("CuotaIva"), fb::Value(l.CuotaIva)},
                      {QStringLiteral("Total"), fb::Value(l.Total)},
                      {QStringLiteral("PrecioConIva"), fb::Value(l.PrecioConIva)},
                      {QStringLiteral("TotalIvaIncluido"), fb::Value(l.TotalIvaIncluido)}});
    });
    // Logged only after runWrite returns, so only a written ticket is logged.
    qCInfo(lcNegocio, "Ticket de parque %s", qUtf8Printable(numero));
    return numero;
}

void GrabaCambio(fb::Attachment& db, const TPuestoParque& p, const TTicketParque& t) {
    fb::runWrite(db, [&](fb::Transaction& tr) {
        // PonDatosParque returns the number of headers it changed; zero throws before the line is
        // touched, so an unknown ticket changes nothing.
        if (DocumentosVentas::PonDatosParque(tr, t.Ticket.trimmed(), p.Periodo, DatosParque(t)) == 0)
            throw fb::Error(QStringLiteral("Ticket %1 No Existe ...").arg(t.Ticket.trimmed()));
        // The line's amounts are recomputed from the ticket's price, so a changed price rewrites
        // the line's amounts as well.
        DocumentosVentas::PonLineaParque(tr, t.Ticket.trimmed(), p.Periodo, LineaParque(p, t));
    });
}

std::vector<TFilaParque> Lista(fb::Attachment& db, const QDate& Fecha) {
    std::vector<TFilaParque> r;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{
        QStringLiteral("select CV.Ticket,"), QStringLiteral("       CV.FechaTic,"), QStringLiteral("       CV.Chico,"),
        QStringLiteral("       Ch.Nombre,"), QStringLiteral("       CV.Contenedor as Entrada,"),
        QStringLiteral("       CV.Precinto as Salida,"), QStringLiteral("       CV.Terapeutica as Pulsera"),
        QStringLiteral("  from CabVentas CV, Chicos Ch"), QStringLiteral(" where CV.Chico = Ch.CodigoChico"),
        QStringLiteral("   and CV.FechaTic = :InFechaTic")});
    // Matches only tickets whose FechaTic equals midnight of Fecha, as GrabaNuevo writes it; the
    // join drops tickets whose Chico has no row in Chicos.
    s.param(QStringLiteral("InFechaTic")).setDateTime(Fecha.startOfDay());
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back(TFilaParque{Texto(s, "Ticket"), qint32(Numero(s, "Chico")), Texto(s, "Nombre"), Texto(s, "Entrada"),
                                Texto(s, "Salida"), Texto(s, "Pulsera")});
    s.close();
    return r;
}

void Recoge(fb::Attachment& db, const QString& Ticket, const QString& Periodo, const QString& Salida) {
    fb::runWrite(db, [&](fb::Transaction& tr) {
        // Only the exit column is written; the header's other fields and the line stay as they
        // are.
        DocumentosVentas::PonSalidaParque(tr, Ticket.trimmed(), Periodo, Salida);
    });
}

int Busca(const std::vector<TFilaParque>& Filas, int Columna, const QString& Texto) {
    QString buscado = Texto;
    // For the ticket column, the text becomes its first character followed by its first five
    // characters left-padded with '0' to five. For example, "A12" gives "A" + "00A12" = "A00A12".
    if (Columna == 0 && !Texto.isEmpty()) buscado = Texto.left(1) + Texto.left(5).rightJustified(5, QLatin1Char('0'));
    for (int i = 0; i < int(Filas.size()); ++i) {
        const TFilaParque& f = Filas[size_t(i)];
        // Column 1 searches Pulsera and any other column searches Nombre. The match is a
        // case-sensitive prefix, and the first matching index is returned, or -1 when none
        // matches; empty text matches the first row.
        const QString& v = Columna == 0 ? f.Ticket : Columna == 1 ? f.Pulsera : f.Nombre;
        if (v.startsWith(buscado, Qt::CaseSensitive)) return i;
    }
    return -1;
}

}  // namespace TicketsParque
