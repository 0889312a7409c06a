/*
 * Builds the treasury listings on an IBQReportGet. A menu caption picks the listing kind and its
 * title. Prepara then sets the query, which is the caller's list, a meeting's bills, or the list
 * wrapped with account contact columns. It next declares the printed columns for that kind: plain
 * field columns, computed columns that look values up for the current row through cached queries,
 * columns to hide, and a field to subtotal on. The computed columns and the subtotal are callbacks
 * that the report runs per row after Prepara returns, so they capture the report pointer and
 * shared caches rather than values. NuevaReunion and SaldoHasta are separate database steps: the
 * first groups the 'HP' bills under a new number, the second sums a balance up to a date.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/ListadosTesoreria.h"

#include <QDateTime>
#include <functional>
#include <map>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ConsultaListadoTesoreria.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ListadosTesoreria {

namespace {

using L = ListadoTesoreria;

// A menu entry: the caption shown, the listing it opens and the title printed on it.
struct Item {
    const char* caption;
    L listado;
    const char* titulo;
};

// Two captions open Generico. Both lookups scan this table in order and stop at the first match,
// so Titulo of Generico is the title of the first entry.
const Item kItems[] = {
    {"Tesoreria", L::Generico, "LISTADO GENERICO"},
    {"Buscar Importe", L::Generico, "LISTADO GENERICO"},
    {"Cobros Pendientes", L::CobrosPendientes, "LISTADO COBROS PENDIENTES"},
    {"Pagos Pendientes", L::PagosPendientes, "LISTADO PAGOS PENDIENTES"},
    {"TalonesPagarés Pendientes Recibir", L::RecibirDocumento, "LISTADO COBROS PENDIENTES RECIBIR DOCUMENTO"},
    {"Pendiente Negociar", L::Negociar, "LISTADO COBROS PENDIENTES NEGOCIAR"},
    {"Riesgo Bancario", L::RiesgoBancario, "LISTADO RIESGO BANCARIO"},
    {"Riesgo Clientes", L::RiesgoClientes, "LISTADO RIESGO CLIENTES"},
    {"Listar Reunión", L::Reunion, "PAGARES RECLAMADOS"},
    {"Pagos Saldo", L::PagosSaldo, "LISTADO PAGOS"},
    {"Pagaré Adelantado", L::PagareAdelantado, "PAGARES ADELANTADOS"},
    {"Especial Cobros", L::EspecialCobros, "LISTADO COBROS ESPECIAL"},
};

// One value read by a bound key, each key read once per listing.
class Consulta {
public:
    Consulta(fb::Attachment& db, QStringList sql) : db_(db), sql_(std::move(sql)) {}
    // Keyed by the value's text, so two values with equal text share one read. On a miss it runs
    // the query in a transaction of its own and caches the first column, trimmed, or an empty
    // string when no row comes back, so a missing code is not queried again.
    QString Valor(const fb::Value& clave) {
        const QString k = clave.asString();
        if (const auto it = hechos_.find(k); it != hechos_.end()) return it->second;
        QString r;
        fb::TransactionGuard g(db_);
        fb::Statement s(&db_, &g.transaction());
        s.setSql(sql_);
        s.param(QStringLiteral("InCodigo")).setValue(clave);
        s.execQuery();
        if (!s.eof()) r = s.field(0).asString().trimmed();
        s.close();
        hechos_[k] = r;
        return r;
    }

private:
    fb::Attachment& db_;
    QStringList sql_;
    std::map<QString, QString> hechos_;
};

// The named field of the report's current row, or null when the report has no query or no such
// field.
const fb::Field* Campo(const IBQReportGet& l, const char* nombre) {
    return l.Consulta ? l.Consulta->findField(QLatin1String(nombre)) : nullptr;
}

QString Texto(const IBQReportGet& l, const char* nombre) {
    const fb::Field* f = Campo(l, nombre);
    return f ? f->asString().trimmed() : QString();
}

// The key a subtotal breaks on, by the filter's order.
const char* ClaveOrden(qint32 orden, bool conAgentes) {
    // Examples: order 1 breaks on Vencimiento, while 6 and 7 break on Representante only with
    // agents. Order 4, like any order not listed, gives no subtotal.
    switch (orden) {
        case 1: return "Vencimiento";
        case 2: return "CodigoCuenta";
        case 3: return "Tesoreria";
        case 5: return conAgentes ? "ReferenciaCliente" : nullptr;
        case 6:
        case 7: return conAgentes ? "Representante" : nullptr;
        default: return nullptr;
    }
}

// A printed column looked up by another column of the row: by its value when it has one, or by its
// trimmed text when that is not empty; nothing otherwise.
std::function<QString()> PorValor(const IBQReportGet* q, std::shared_ptr<Consulta> c, const char* campo) {
    // The lambda reads the report's row when it is printed, not when it is built, and shares the
    // cache. A null or absent field prints empty without running a query.
    return [q, c = std::move(c), campo] {
        const fb::Field* f = Campo(*q, campo);
        return f && !f->isNull() ? c->Valor(f->value()) : QString();
    };
}

// Uses the field's trimmed text as the key, so blank text prints empty without running a query.
std::function<QString()> PorTexto(const IBQReportGet* q, std::shared_ptr<Consulta> c, const char* campo) {
    return [q, c = std::move(c), campo] {
        const QString t = Texto(*q, campo);
        return t.isEmpty() ? QString() : c->Valor(fb::Value(t));
    };
}

using ConsultaListadoTesoreria::Columna;

// The column declared last. Calculada depends on Columna having just appended its column at the
// end.
TGetCampoReport& Ultima(IBQReportGet& l) { return l.GetCamposReport.Items(l.GetCamposReport.Count() - 1); }

// A column bound to no field, whose printed text AlPintar replaces with whatever valor returns for
// the current row.
void Calculada(IBQReportGet& l, const char* campo, const char* titulo, int ancho, bool unaVez,
               std::function<QString()> valor) {
    Columna(l, campo, titulo, tpSinPicture, ancho, false, unaVez);
    Ultima(l).AlPintar = [valor = std::move(valor)](QObject*, const QString&, QString& v) { v = valor(); };
}

}  // namespace

// Exact, case-sensitive match against the captions. A caption not in the table gives nullopt.
std::optional<ListadoTesoreria> DeMenu(const QString& Caption) {
    for (const Item& i : kItems)
        if (Caption == QString::fromUtf8(i.caption)) return i.listado;
    return std::nullopt;
}

// A listing kind that is not in the table gets an empty title.
QString Titulo(ListadoTesoreria Listado) {
    for (const Item& i : kItems)
        if (i.listado == Listado) return QString::fromUtf8(i.titulo);
    return QString();
}

// Grupo is compared as text, the same way NuevaReunion writes the number.
SentenciaSQL Reunion(qint32 Numero) {
    SentenciaSQL s;
    s << QStringLiteral("select * from Tesoreria") << QStringLiteral("where Grupo = :InGrupo")
      << QStringLiteral("order By Vencimiento");
    s.Parametro(QStringLiteral("InGrupo"), fb::Value(QString::number(Numero)));
    return s;
}

SentenciaSQL PagaresAdelantados(const QString& Observaciones) {
    SentenciaSQL s;
    // The trimmed argument is compared with the stored text after TrimM, so padding on either side
    // does not stop a match.
    s << QStringLiteral("select * from Tesoreria") << QStringLiteral("where TrimM( Observaciones ) = :InObservaciones")
      << QStringLiteral("order By Vencimiento");
    s.Parametro(QStringLiteral("InObservaciones"), fb::Value(Observaciones.trimmed()));
    return s;
}

SentenciaSQL Especial(const SentenciaSQL& Lista) {
    // The join in a derived table: the list's conditions name their columns without a table.
    SentenciaSQL s;
    s << QStringLiteral("Select * from ( select T.*, CU.Telefono, CU.Obs1, CU.NombreComercial, CU.Contacto, CU.Movil")
      << QStringLiteral("                  from Tesoreria T, Cuentas CU")
      << QStringLiteral("                 where T.CodigoCuenta = CU.CodigoCuentas ) T");
    const QStringList& l = Lista.Lineas;
    int donde = -1;
    // Example: lines select * from Tesoreria, where Cobro > 0, and Impagado = 'Si', order by
    // Vencimiento give donde 1 and orden 3. The select and from lines are dropped, and the rest
    // follows the derived table. The last line is always taken as the order, whatever it holds.
    for (int i = 0; i < l.size() && donde < 0; ++i)
        if (l[i].trimmed().startsWith(QLatin1String("where"), Qt::CaseInsensitive)) donde = i;
    const int orden = int(l.size()) - 1;
    // Without a where line, or when the where is the last line, there is nothing to copy before
    // the order, so the list is refused.
    if (donde < 0 || orden <= donde) throw std::invalid_argument("la lista no tiene condiciones ni orden");
    for (int i = donde; i < orden; ++i) s << l[i];
    s << l[orden];
    s.Parametros = Lista.Parametros;
    return s;
}

// Takes the next GeReunion number and moves every bill grouped 'HP' into it, committing both steps
// together. The generator number is used up even when no bill is grouped 'HP'.
qint32 NuevaReunion(fb::Attachment& Db) {
    fb::TransactionGuard g(Db);
    fb::Statement s(&Db, &g.transaction());
    s.setSql(QStringLiteral("select gen_id( GeReunion, 1 ) from rdb$database"));
    s.execQuery();
    const qint32 numero = qint32(s.field(0).asInt64());
    s.close();
    s.setSql(QStringList{QStringLiteral("update Tesoreria"), QStringLiteral("   set Grupo = :InReunion"),
                         QStringLiteral("   where Grupo = 'HP'")});
    s.param(QStringLiteral("InReunion")).setValue(fb::Value(QString::number(numero)));
    s.execQuery();
    s.close();
    g.commit();
    return numero;
}

// Saldo must end where more conditions can follow with and, since two lines are appended after it.
// The first column of its first row is the balance, or 0 when no row comes back. Each call opens
// its own transaction and nothing is cached, so the PagosSaldo column runs one query per printed
// row.
double SaldoHasta(fb::Attachment& Db, const SentenciaSQL& Saldo, const QDate& Vencimiento) {
    SentenciaSQL s = Saldo;
    s << QStringLiteral("   and Vencimiento <= :InVencimientoSaldo") << QStringLiteral("   and  z(Pagado) = 0 ");
    // Uses the end of the day so that bills due at any time on that day count. Example: 31/03
    // becomes 31/03 23:59:59.
    s.Parametro(QStringLiteral("InVencimientoSaldo"), fb::Value(QDateTime(Vencimiento, QTime(23, 59, 59))));
    fb::TransactionGuard g(Db);
    fb::Statement st(&Db, &g.transaction());
    AsignaSentencia(st, s);
    st.execQuery();
    const double r = st.eof() ? 0 : st.field(0).asDouble();
    st.close();
    return r;
}

void Prepara(IBQReportGet& l, fb::Attachment& Db, ListadoTesoreria Tipo, const TDatosListadoTesoreria& d) {
    SentenciaSQL s = d.Lista;
    // A meeting listing ignores the caller's list, and the special listing wraps it. Every other
    // kind uses d.Lista as given.
    if (Tipo == L::Reunion) s = Reunion(d.NumeroReunion);
    if (Tipo == L::EspecialCobros) s = Especial(d.Lista);
    ConsultaListadoTesoreria::Prepara(l, Db, s);
    l.TituloListado = Titulo(Tipo);
    l.Empresa = d.Empresa;
    l.Periodo = d.Periodo;
    l.TamanoLetra = 7;
    l.OrientacionPapel = Tipo == L::EspecialCobros ? opLandScape : opPortrait;
    l.SaltoPaginaTotales = false;
    // Header conditions start empty. They are set again only for PagosSaldo, for Reunion and,
    // during printing, for an agent subtotal.
    l.CondicionesA.clear();

    // The four caches are shared by the callbacks and live as long as the callbacks do, so each
    // code is read at most once per listing.
    auto referencias =
        std::make_shared<Consulta>(Db, QStringList{QStringLiteral("select Denominacion from ReferenciasClientes"),
                                                   QStringLiteral("where CodigoReferenciasClientes = :InCodigo"),
                                                   QStringLiteral("  and TrimM( Denominacion ) <> ''")});
    auto cuentas = std::make_shared<Consulta>(Db, QStringList{QStringLiteral("select Denominacion from Cuentas"),
                                                              QStringLiteral(" where CodigoCuentas = :InCodigo")});
    auto telefonos = std::make_shared<Consulta>(Db, QStringList{QStringLiteral("select Telefono from Cuentas"),
                                                                QStringLiteral(" where CodigoCuentas = :InCodigo")});
    auto telefonosClientes =
        std::make_shared<Consulta>(Db, QStringList{QStringLiteral("select Telefono from VClientes"),
                                                   QStringLiteral(" where Codigo = :InCodigo")});
    IBQReportGet* q = &l;
    const auto nombreTesoreria = PorTexto(q, cuentas, "Tesoreria");

    const char* clave = nullptr;
    // True for exactly the kinds of the first case below. Payment listings pass false instead, so
    // orders 5 to 7 give them no subtotal.
    const bool conAgentes =
        Tipo == L::Generico || Tipo == L::CobrosPendientes || Tipo == L::PagareAdelantado || Tipo == L::Reunion;
    switch (Tipo) {
        case L::Generico:
        case L::Reunion:
        case L::CobrosPendientes:
        case L::PagareAdelantado: {
            const bool cobros = Tipo == L::CobrosPendientes || Tipo == L::PagareAdelantado;
            // The names given to OcultaColumna below are these titles, not field names (Mediopago,
            // N.Rec., Im), so changing a title here means changing it there as well.
            Columna(l, "ReferenciaCliente", "Ref.Cli.", tpEntero, 6, false, true);
            Calculada(l, "", "Nombre", 15, true, PorValor(q, referencias, "ReferenciaCliente"));
            Columna(l, "Factura", "Factura", tpSinPicture, 6);
            Columna(l, "FechaFra", "Fecha", tpDate, 8);
            Columna(l, "Tercero", "Cod.", tpEntero, 5);
            Columna(l, "CodigoCuenta", "Código", tpSinPicture, 9);
            Columna(l, "Denominacion", "Denominación", tpSinPicture, cobros ? 20 : 25);
            Columna(l, "Vencimiento", "Vtos.", tpDate, cobros ? 8 : 10);
            Columna(l, "Cobro", "Cobro", tpEuros, 12, true);
            if (!cobros) Columna(l, "Pago", "Pago", tpEuros, 10, true);
            Columna(l, "MedioPago", "Mediopago", tpSinPicture, 10);
            if (!cobros) Columna(l, "NumeroRecibo", "N.Rec.", tpEntero, 6);
            Columna(l, "RecibidoDocumento", "R.Doc.", tpSinPicture, 6);
            if (cobros) {
                // In collection listings, the column titled Tesoreria shows the customer's phone
                // from VClientes, so hiding Tesoreria hides that phone.
                Calculada(l, "", "Tesoreria", 9, false, PorValor(q, telefonosClientes, "Tercero"));
                Columna(l, "Impagado", "Im", tpSinPicture, 3);
                Columna(l, "Observaciones", "Observaciones", tpSinPicture, 20);
            } else {
                Columna(l, "Tesoreria", "Tesoreria", tpSinPicture, 9);
            }
            // Observaciones is hidden when AnchoPantalla is below 1024.
            if (cobros && d.AnchoPantalla < 1024) l.OcultaColumna(QStringLiteral("Observaciones"));
            if (Tipo == L::PagareAdelantado) {
                for (const char* t : {"N.Rec.", "R.Doc.", "Tesoreria", "Im", "Ref.Cli.", "Nombre"})
                    l.OcultaColumna(QString::fromUtf8(t));
            } else if (d.OrdenListado == 5 || d.OrdenListado == 7) {
                for (const char* t : {"Mediopago", "N.Rec.", "R.Doc.", "Tesoreria", "Im"})
                    l.OcultaColumna(QString::fromUtf8(t));
            } else {
                l.OcultaColumna(QStringLiteral("Ref.Cli."));
                l.OcultaColumna(QStringLiteral("Nombre"));
            }
            clave = ClaveOrden(d.OrdenListado, conAgentes);
            // Order 7 puts a page break at each subtotal.
            if (d.OrdenListado == 7) l.SaltoPaginaTotales = true;
            break;
        }
        case L::PagosPendientes:
        case L::PagosSaldo:
            Columna(l, d.FacturaProveedor ? "SuFactura" : "Factura", "Factura", tpSinPicture, 6);
            Columna(l, "FechaFra", "Fecha Fra.", tpDate, 8);
            Columna(l, "Tercero", "Cod.", tpEntero, 5);
            Columna(l, "CodigoCuenta", "Código", tpSinPicture, 9);
            Columna(l, "Denominacion", "Denominación", tpSinPicture, 20);
            Columna(l, "Vencimiento", "Vtos.", tpDate, 10);
            Columna(l, "Pago", "Pago", tpEuros, 12, true);
            Columna(l, "MedioPago", "Medio Pago", tpSinPicture, 10);
            Columna(l, "RecibidoDocumento", "Recibidodocumento", tpSinPicture, 6);
            Columna(l, "NumeroRecibo", "N", tpEntero, 1);
            Columna(l, "Tesoreria", "Tesoreria", tpSinPicture, 9);
            Columna(l, "Observaciones", "Observ.", tpSinPicture, 10);
            if (Tipo == L::PagosSaldo) {
                // The copy of d.Saldo and the attachment pointer are captured because the callback
                // runs for each row after Prepara returns, using that row's due date.
                const SentenciaSQL saldo = d.Saldo;
                fb::Attachment* db = &Db;
                Calculada(l, "", "Saldo", 10, true, [q, saldo, db] {
                    const fb::Field* f = Campo(*q, "Vencimiento");
                    if (!f || f->isNull()) return QString();
                    return q->FormateaNumero(SaldoHasta(*db, saldo, f->asDateTime().date()), tpEuros, 10, false);
                });
                // The bank balance goes in the header, formatted wider than the column.
                l.CondicionesA = {QStringLiteral("Saldo Bancario: "),
                                  q->FormateaNumero(d.SaldoBanco, tpEuros, 14, false)};
            }
            clave = ClaveOrden(d.OrdenListado, false);
            break;
        case L::RecibirDocumento:
        case L::Negociar:
            Columna(l, "Factura", "Factura", tpSinPicture, 6);
            Columna(l, "FechaFra", "Fecha Fra.", tpDate, 10);
            Columna(l, "CodigoCuenta", "Código", tpSinPicture, 9);
            Columna(l, "Denominacion", "Denominación", tpSinPicture, 30);
            Columna(l, "Vencimiento", "Vtos.", tpDate, 10);
            Columna(l, "Cobro", "Cobro", tpEuros, 12, true);
            Columna(l, "MedioPago", "Medio Pago", tpSinPicture, 10);
            Columna(l, "RecibidoDocumento", "Recibidodocumento", tpSinPicture, 6);
            Columna(l, "NumeroRecibo", "N.Rec.", tpEntero, 6);
            Calculada(l, "", "Teléfono", 11, false, PorTexto(q, telefonos, "CodigoCuenta"));
            clave = "Vencimiento";
            break;
        case L::RiesgoBancario:
            Columna(l, "Tesoreria", "Tesoreria", tpSinPicture, 9, false, true);
            // The bank code is printed once per group, followed by the bank's name looked up in
            // Cuentas by that code.
            Calculada(l, "", "Tesoreria", 20, true, nombreTesoreria);
            Columna(l, "Factura", "Factura", tpSinPicture, 6);
            Columna(l, "FechaFra", "Fecha Fra.", tpDate, 8);
            Columna(l, "CodigoCuenta", "Código", tpSinPicture, 9);
            Columna(l, "Denominacion", "Denominación", tpSinPicture, 30);
            Columna(l, "Vencimiento", "Vtos.", tpDate, 8);
            Columna(l, "Cobro", "Cobro", tpEuros, 12, true);
            clave = "Tesoreria";
            break;
        case L::RiesgoClientes:
            Columna(l, "CodigoCuenta", "Código", tpSinPicture, 9, false, true);
            Columna(l, "Denominacion", "Denominación", tpSinPicture, 30, false, true);
            Columna(l, "Tesoreria", "Tesoreria", tpSinPicture, 9);
            Calculada(l, "", "Tesoreria", 20, false, nombreTesoreria);
            Columna(l, "Factura", "Factura", tpSinPicture, 6);
            Columna(l, "FechaFra", "Fecha Fra.", tpDate, 8);
            Columna(l, "Vencimiento", "Vtos.", tpDate, 8);
            Columna(l, "Cobro", "Cobro", tpEuros, 12, true);
            clave = "CodigoCuenta";
            break;
        // Contacto and Telefono come from Cuentas through the derived table built by Especial. No
        // subtotal key is set, so the listing has no subtotal.
        case L::EspecialCobros:
            Columna(l, "CodigoCuenta", "Cod.", tpSinPicture, 9);
            Columna(l, "Denominacion", "Denominacion", tpSinPicture, 30);
            Columna(l, "Factura", "Fra.", tpSinPicture, 6);
            Columna(l, "Vencimiento", "Vto.", tpDate, 8);
            Columna(l, "Cobro", "Cobro", tpEuros, 10, true);
            Columna(l, "MedioPago", "Medio Pago", tpSinPicture, 12);
            Columna(l, "EmitidoRecibido", "Em", tpSinPicture, 2);
            Columna(l, "Impagado", "Im", tpSinPicture, 2);
            Columna(l, "Observaciones", "Observaciones", tpSinPicture, 40);
            Columna(l, "Contacto", "Contacto", tpSinPicture, 20);
            Columna(l, "Telefono", "Telefono", tpSinPicture, 10);
            break;
    }
    if (Tipo == L::Reunion) l.CondicionesA = {QStringLiteral("Reunión Numero: "), QString::number(d.NumeroReunion)};

    // Any kind or order without a key clears a subtotal callback left on the report by an earlier
    // listing.
    if (!clave) {
        l.SubTotal = nullptr;
        return;
    }
    const QString campo = QLatin1String(clave);
    const bool agentes = campo == QLatin1String("Representante");
    // Runs per row and sets ValorSubTotal to the trimmed text of the break field, or empty when
    // the field is absent. For agents, a change against AnteriorSubTotal sets the header to the
    // agent's name and code.
    l.SubTotal = [campo, agentes](QObject* o) {
        auto* r = static_cast<IBQReportGet*>(o);
        const fb::Field* f = r->Consulta ? r->Consulta->findField(campo) : nullptr;
        r->ValorSubTotal = f ? f->asString().trimmed() : QString();
        // Each agent's bills under the agent's name and code.
        if (agentes && r->ValorSubTotal != r->AnteriorSubTotal) {
            QString nombre;
            // The agent's code is the integer value of the field, or 0 when the field is absent.
            DMFactu().SacaDenominacionRepresentante(f ? f->asInteger() : 0, nombre);
            r->CondicionesA = {nombre.trimmed(), r->ValorSubTotal};
        }
    };
    // The subtotal line is labelled with AnteriorSubTotal rather than with the current row's
    // value.
    l.SubTotalTexto = [](QObject* o, QString& t) { t = static_cast<IBQReportGet*>(o)->AnteriorSubTotal; };
}

}  // namespace ListadosTesoreria
