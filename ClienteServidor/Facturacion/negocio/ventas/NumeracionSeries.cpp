/*
 * Each number is registered in NumerosCuentas inside a savepoint of the caller's transaction, with
 * the header table checked before and after. TomaNumero steps forward with SiguienteDocumento
 * until one number registers. DeDocumento maps each Documento to its fixed table, column and
 * class, dropping the period for documents numbered over all periods. Ultimo, Existe,
 * CodigoCabecera and HuecoAlbaranes each open a read-only transaction of their own through Lectura
 * and commit it after reading.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace NumeracionSeries {

namespace {

// The savepoint each registration opens, then either releases or rolls back to.
const QString kPunto = QStringLiteral("NumeroCabVentas");

// Runs a statement without parameters; used for the savepoint commands.
void Ejecuta(fb::Attachment& db, fb::Transaction& tr, const QString& sql) {
    fb::Statement s(&db, &tr);
    s.setSql(sql);
    s.execQuery();
}

}  // namespace

bool PorPeriodo(Documento d) {
    switch (d) {
        case Documento::AlbaranVentas:
        case Documento::FacturaVentas:
        case Documento::TicketVentas:
        case Documento::AlbaranCompras:
        case Documento::EntradaCompras:
        case Documento::Traspase:
        case Documento::Regulacion: return true;
        default: return false;
    }
}

// The Columna values Albaran, Factura and Ticket index the first three Documento values in the
// same order.
ColumnaNumerada DeCabVentas(const QString& Periodo, Columna c) {
    static const Documento kDocumentos[] = {Documento::AlbaranVentas, Documento::FacturaVentas,
                                            Documento::TicketVentas};
    return DeDocumento(kDocumentos[c], Periodo);
}

ColumnaNumerada DeDocumento(Documento d, const QString& Periodo) {
    struct Fija {
        const char* Tabla;
        const char* Columna;
        const char* Clase;
    };
    // In the order of Documento; the table and column names reach the statements from here only,
    // never from what was typed. The classes of the order columns are those the order screens and
    // runs register under.
    static const Fija kDocumentos[] = {
        {"CabVentas", "Albaran", "VA"},         {"CabVentas", "Factura", "VF"},
        {"CabVentas", "Ticket", "VT"},          {"CabVentas", "Oferta", "VO"},
        {"CabCompras", "Albaran", "CA"},        {"CabCompras", "Entrada", "CE"},
        {"CabPedidosVentas", "Pedido", "PE"},   {"CabPedidosVentas", "Presupuesto", "PS"},
        {"CabPedidosVentas", "Modelo", "MO"},   {"CabPedidosVentas", "Orden", "OR"},
        {"CabPedidosVentas", "Proforma", "PF"}, {"CabPedidosVentas", "Reserva", "RE"},
        {"CabPedidosCompras", "Pedido", "PC"},  {"CabPedidosCompras", "Presupuesto", "CP"},
        {"CabOrdenPro", "Orden", "OP"},         {"Traspases", "Traspase", "TR"},
        {"RegulaStocks", "Documento", "RS"},    {"Informacion", "Orden", "IN"},
    };
    // The table is indexed by the enum's underlying value, so kDocumentos must list its rows in
    // the exact declaration order of Documento.
    const Fija& f = kDocumentos[static_cast<int>(d)];
    // For documents numbered over all periods the period is left empty, which drops the period
    // filter and the year part of the registered number.
    return {QString::fromLatin1(f.Tabla), QString::fromLatin1(f.Columna), QString::fromLatin1(f.Clase),
            PorPeriodo(d) ? Periodo : QString()};
}

namespace {

fb::TransactionGuard Lectura(fb::Attachment& db) { return fb::TransactionGuard(db, negocio::kSoloLectura); }

// The counter is the five characters after the series letter: "A00123" gives 123. With a period,
// the last four characters of the period are put in front. A period ending in "1234" gives 1234 *
// 100000 + 123 = 123400123. Even with 9999 and 99999 the result stays within qint32.
qint32 Registro(const ColumnaNumerada& c, const QString& Numero) {
    const qint32 contador = FuncionesTexto::TextoToEntero(Numero.mid(1, 5));
    if (c.Periodo.isEmpty()) return contador;
    return FuncionesTexto::TextoToEntero(c.Periodo.right(4)) * 100000 + contador;
}

// The read of the column's table: `Seleccion` of the rows (of the period, when given) where the
// column meets `Condicion` on the parameter :InValor, executed on s.
void Consulta(fb::Statement& s, const ColumnaNumerada& c, const QString& Seleccion, const QString& Condicion,
              const QString& Valor) {
    // Seleccion, table and column are spliced in as text; only Valor and Periodo go in as
    // parameters.
    QStringList sql{QStringLiteral("Select ") + Seleccion + QStringLiteral(" From ") + c.Tabla,
                    QStringLiteral("Where ") + c.Columna + Condicion};
    if (!c.Periodo.isEmpty()) sql << QStringLiteral("  and Periodo = :InPeriodo");
    s.setSql(sql);
    s.param(QStringLiteral("InValor")).setString(Valor);
    if (!c.Periodo.isEmpty()) s.param(QStringLiteral("InPeriodo")).setString(c.Periodo);
    s.execQuery();
}

bool EnTabla(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Numero) {
    fb::Statement s(&db, &tr);
    Consulta(s, c, c.Columna, QStringLiteral(" = :InValor"), Numero);
    const bool hay = !s.eof();
    s.close();
    return hay;
}

// A constraint violation means another transaction already committed this class and number. A
// write conflict means another transaction is writing the same row right now. Both make the number
// unavailable.
bool Ocupado(const fb::Error& e) {
    return e.isConstraintViolation() || fb::classifyWriteFailure(e) == fb::WriteFailure::Conflict;
}

// Registers the number unless a row has it or another workstation is registering it. The second
// look closes the gap in which another save committed the same number after the first.
bool Registra(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Numero) {
    // A number already stored in the header table is refused before anything is written.
    if (EnTabla(db, tr, c, Numero)) return false;
    // The savepoint confines a failure to this registration, so tr stays usable for the next
    // number.
    Ejecuta(db, tr, QStringLiteral("savepoint ") + kPunto);
    try {
        fb::Statement s(&db, &tr);
        s.setSql(QStringList{QStringLiteral("update or insert into NumerosCuentas( Clase, Numero )"),
                             QStringLiteral("  values( :InClase, :InNumero ) matching( Clase, Numero )")});
        // The class is the column's class followed by the series letter, for example "VF" and
        // "A00123" give "VFA".
        s.param(QStringLiteral("InClase")).setString(c.Clase + Numero.left(1));
        s.param(QStringLiteral("InNumero")).setInteger(Registro(c, Numero));
        s.execQuery();
    } catch (const fb::Error& e) {
        // Any other database error is rethrown, leaving the savepoint open in tr.
        if (!Ocupado(e)) throw;
        qCInfo(lcNegocio, "%s %s tomado por otro puesto", qUtf8Printable(c.Columna), qUtf8Printable(Numero));
        // Undoes the failed write so tr can go on with the next number.
        Ejecuta(db, tr, QStringLiteral("rollback to savepoint ") + kPunto);
        return false;
    }
    // The second look catches a header that another save committed with this number after the
    // first look.
    if (EnTabla(db, tr, c, Numero)) {
        Ejecuta(db, tr, QStringLiteral("rollback to savepoint ") + kPunto);
        return false;
    }
    Ejecuta(db, tr, QStringLiteral("release savepoint ") + kPunto);
    return true;
}

}  // namespace

QString TomaNumero(fb::Attachment& db, fb::Transaction& tr, const QString& Periodo, Columna c, const QString& Numero) {
    return TomaNumero(db, tr, DeCabVentas(Periodo, c), Numero);
}

QString TomaNumero(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Numero) {
    QString n = Numero;
    while (!Registra(db, tr, c, n)) n = FuncionesTexto::SiguienteDocumento(n);
    return n;
}

bool RegistraNumero(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Numero) {
    return Registra(db, tr, c, Numero);
}

QString Ultimo(fb::Attachment& db, fb::Transaction& tr, const ColumnaNumerada& c, const QString& Serie) {
    fb::Statement s(&db, &tr);
    Consulta(s, c, QStringLiteral("Max( ") + c.Columna + QStringLiteral(" )"),
             QStringLiteral(" starting with :InValor"), Serie);
    // No row or an empty maximum falls back to the series followed by "00000".
    const QString maximo = s.eof() ? QString() : filas::Texto(s, 0);
    s.close();
    // The result is cut to LongitudCorta characters.
    return (maximo.isEmpty() ? Serie + QStringLiteral("00000") : maximo).left(FuncionesTexto::LongitudCorta);
}

QString Ultimo(fb::Attachment& db, const ColumnaNumerada& c, const QString& Serie) {
    fb::TransactionGuard lectura = Lectura(db);
    const QString u = Ultimo(db, lectura.transaction(), c, Serie);
    lectura.commit();
    return u;
}

QString Propuesta(fb::Attachment& db, const ColumnaNumerada& c, const QString& Serie) {
    // Nothing is registered, so another workstation may take the proposed number first.
    return FuncionesTexto::SiguienteDocumento(Ultimo(db, c, Serie));
}

bool Existe(fb::Attachment& db, const ColumnaNumerada& c, const QString& Numero) {
    fb::TransactionGuard lectura = Lectura(db);
    const bool hay = EnTabla(db, lectura.transaction(), c, Numero);
    lectura.commit();
    return hay;
}

qint32 CodigoCabecera(fb::Attachment& db, const ColumnaNumerada& c, const QString& Numero) {
    fb::TransactionGuard lectura = Lectura(db);
    fb::Statement s(&db, &lectura.transaction());
    Consulta(s, c, QStringLiteral("Codigo"), QStringLiteral(" = :InValor"), Numero);
    // Codigo is read as text and converted to an integer; it is 0 when no header has the number.
    const qint32 codigo = s.eof() ? 0 : FuncionesTexto::TextoToEntero(s.field(0).asString());
    s.close();
    lectura.commit();
    return codigo;
}

QString HuecoAlbaranes(fb::Attachment& db, const QString& Periodo, const QString& Serie) {
    fb::TransactionGuard lectura = Lectura(db);
    fb::Statement s(&db, &lectura.transaction());
    s.setSql(QStringLiteral("Execute procedure PrBuscaHuecoVentas( :InSerie, :InPeriodo )"));
    s.param(QStringLiteral("InSerie")).setString(Serie);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    // The procedure's first output is trimmed; it is empty when no row comes back.
    const QString hueco = s.eof() ? QString() : s.field(0).asString().trimmed();
    s.close();
    lectura.commit();
    return hueco.left(FuncionesTexto::LongitudCorta);
}

std::function<QString(const QString&)> Proponedor(fb::Attachment& db, const ColumnaNumerada& c) {
    // db is captured by reference, so the Attachment must outlive the returned function; c is held
    // by value.
    return [&db, c](const QString& Serie) { return Propuesta(db, c, Serie); };
}

}  // namespace NumeracionSeries
