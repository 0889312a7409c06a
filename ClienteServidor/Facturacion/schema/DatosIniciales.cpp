/*
 * Loads the starting data of a company database from two sources: fixed tables of basic ledger
 * accounts and concepts, matched against the company's "Configuracion" items, and text files in
 * the data folder, parsed line by line. The two tables hold pointers to members, so reading the
 * codes, creating the accounts and creating the concepts all walk one list of item names. Every
 * loader opens a TransactionGuard, prepares its parameterised statements once, rebinds them for
 * each row and commits only as its last step, so a throw leaves its work uncommitted.
 * ImportaPlan2008 takes Masa and Gasto from the masters that CargaMaestroCuentas stores, and then
 * writes their Nuevo column. ItemsEmpresa runs a transaction of its own, so CreaAlmacenBasico
 * reads it before opening its guard.
 */
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"

#include <QFile>
#include <QHash>
#include <QTextStream>
#include <vector>

#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ParametrosIniciales.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace esquema {

namespace {

// The data file, opened for reading; a failure is tried again as often as asked.
void AbreFichero(QFile& fichero, const QString& nombre, int intentos) {
    // The name is appended to a folder that always ends in "/", so "MaestroCuentas" needs no
    // separator of its own.
    fichero.setFileName(CarpetaDatosIniciales() + nombre);
    // Each attempt retries the same open; the first success returns at once. With zero attempts
    // the file is never opened and the error below is always thrown.
    for (int i = 0; i < intentos; ++i)
        if (fichero.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    // The message carries the error text of the last failed attempt.
    throw fb::Error(QStringLiteral("No se puede abrir el fichero de datos iniciales %1: %2")
                        .arg(fichero.fileName(), fichero.errorString()));
}

// An error of one line, with the file and line named.
fb::Error ErrorLinea(const QString& fichero, int linea, const QString& texto) {
    return fb::Error(QStringLiteral("Fichero %1, línea %2: %3").arg(fichero).arg(linea).arg(texto));
}

// Keeps the database's SQL code and GDS codes, so callers can still tell the failure apart after
// the file and line are prepended.
fb::Error ErrorLinea(const QString& fichero, int linea, const fb::Error& e) {
    return fb::Error(QStringLiteral("Fichero %1, línea %2: %3").arg(fichero).arg(linea).arg(e.message()), e.sqlCode(),
                     e.gdsCodes());
}

// Two-digit, zero-padded column names: 7 gives "C07" and 12 gives "C12", matching C01 to C30 of
// CuentasAnuales.
QString Columna(int n) { return QStringLiteral("C%1").arg(n, 2, 10, QLatin1Char('0')); }

// One basic ledger account: the Configuracion item it is read from, the CuentasBasicas member
// holding its code, the account name, and the Masa or Gasto value it is created with.
struct CuentaBasica {
    // Matched upper-cased against the keys of ItemsEmpresa, so its case does not matter.
    const char* item;
    // Pointer to member, so LeeCuentasBasicas writes and CreaCuentasBasicas reads the same field
    // through one entry.
    QString CuentasBasicas::*codigo;
    const char* denominacion;
    bool gasto;  // the value goes into Gasto; otherwise into Masa
    // Stored in the column chosen by gasto: "E", "R" or "D" as Masa, "1" or "2" as Gasto.
    const char* valor;
};

// A function-local static, built on first use. Its order is the order in which CreaCuentasBasicas
// inserts, and the order in which LeeCuentasBasicas fills the fields before the singular
// overrides.
const std::vector<CuentaBasica>& TablaCuentasBasicas() {
    static const std::vector<CuentaBasica> tabla{
        {"Repercutido", &CuentasBasicas::Repercutido, "IVA REPERCUTIDO", false, "E"},
        {"Soportado", &CuentasBasicas::Soportado, "IVA SOPORTADO", false, "R"},
        {"Recargo", &CuentasBasicas::Recargo, "RECARGO EQUIVALENCIA", false, "E"},
        {"SoportadoIntra", &CuentasBasicas::SoportadoIntra, "IVA SOPORTADO INTRACOMUNITARIO", false, "R"},
        {"RepercutidoIntra", &CuentasBasicas::RepercutidoIntra, "IVA REPERCUTIDO INTRACOMUNITARIO", false, "E"},
        {"SoportadoImportaciones", &CuentasBasicas::SoportadoImportaciones, "IVA SOPORTADO IMPORTACION", false, "R"},
        {"SoportadoInversiones", &CuentasBasicas::SoportadoInversiones, "IVA SOPORTADO INVERSION", false, "R"},
        {"SoportadoIntracomunitarioInversiones", &CuentasBasicas::SoportadoIntracomunitarioInversiones,
         "IVA SOPORTADO INTRACOMUNITARIO INVERSION", false, "R"},
        {"SoportadoImportacionInversiones", &CuentasBasicas::SoportadoImportacionInversiones,
         "IVA SOPORTADO IMPORTACION INVERSION", false, "R"},
        {"ComprasDefecto", &CuentasBasicas::ComprasDefecto, "COMPRAS", true, "2"},
        {"VentasDefecto", &CuentasBasicas::VentasDefecto, "VENTAS", true, "1"},
        {"Caja", &CuentasBasicas::Caja, "CAJA", false, "D"},
        {"VentasExtranjero", &CuentasBasicas::VentasExtranjero, "VENTAS EXTRANJERO", true, "1"},
        {"ProntoPagoVentas", &CuentasBasicas::ProntoPagoVentas, "DESCUENTO PRONTO PAGO VENTAS", true, "1"},
        {"DevolucionVentas", &CuentasBasicas::DevolucionVentas, "DEVOLUCION VENTAS", true, "1"},
        {"ProntoPagoCompras", &CuentasBasicas::ProntoPagoCompras, "DESCUENTO PRONTO PAGO COMPRAS", true, "2"},
        {"DevolucionCompras", &CuentasBasicas::DevolucionCompras, "DEVOLUCION COMPRAS", true, "2"},
        {"PortesCompras", &CuentasBasicas::PortesCompras, "PORTES COMPRAS", true, "2"},
        {"PortesVentas", &CuentasBasicas::PortesVentas, "PORTES VENTAS", true, "1"},
        {"CtaRetencionProfesionales", &CuentasBasicas::CtaRetencionProfesionales, "RETENCION PROFESIONALES", false,
         "E"},
        {"CtaRetencionAgricultura", &CuentasBasicas::CtaRetencionAgricultura, "RETENCION AGRICULTURA", false, "E"},
    };
    return tabla;
}

// One accounting concept: its Configuracion item, the ConceptosBasicos member holding its code,
// and the name it is created with.
struct ConceptoBasico {
    const char* item;
    int ConceptosBasicos::*codigo;
    const char* denominacion;
};

// Order matters in CreaConceptosBasicos: when two items share a code, the earlier entry's name is
// the one stored.
const std::vector<ConceptoBasico>& TablaConceptosBasicos() {
    static const std::vector<ConceptoBasico> tabla{
        {"FacturaEmitida", &ConceptosBasicos::FacturaEmitida, "Nuestra Factura"},
        {"AbonoEmitido", &ConceptosBasicos::AbonoEmitido, "Nuestro Abono"},
        {"FacturaRecibida", &ConceptosBasicos::FacturaRecibida, "Su Factura"},
        {"AbonoRecibido", &ConceptosBasicos::AbonoRecibido, "Su Abono"},
        {"Cobros", &ConceptosBasicos::Cobros, "Cobro Factura"},
        {"Pagos", &ConceptosBasicos::Pagos, "Pago Factura"},
        {"ConceptoApertura", &ConceptosBasicos::ConceptoApertura, "Apertura"},
        {"ConceptoCierre", &ConceptosBasicos::ConceptoCierre, "Cierre"},
    };
    return tabla;
}

// The company-wide items of "Configuracion", by upper-cased name.
QHash<QString, QString> ItemsEmpresa(fb::Attachment& db) {
    // A transaction of its own, committed before returning, so callers must not hold an open guard
    // expecting to share it.
    fb::Transaction tr(&db);
    fb::Statement s(&db, &tr);
    // Only the rows of user "SYSDBA" are read, which hold the company-wide values rather than a
    // person's.
    s.setSql("select CodigoItem, ValorItem from Configuracion\n where Usuario = :Usuario");
    s.param("Usuario").setString("SYSDBA");
    QHash<QString, QString> items;
    // Keys are trimmed and upper-cased and values kept as stored; two rows whose names differ only
    // in case or spaces share one key, and the later row read replaces the earlier.
    for (s.execQuery(); !s.eof(); s.next())
        items.insert(s.field(0).asString().trimmed().toUpper(), s.field(1).asString());
    s.close();
    tr.commit();
    return items;
}

// Runs a single-value query such as a Count and returns its first field; no row at all gives 0.
qint64 Cuenta(fb::Statement& s) {
    s.execQuery();
    const qint64 n = s.eof() ? 0 : s.field(0).asInt64();
    s.close();
    return n;
}

// True when the query returns at least one row; the statement is closed either way, so it can be
// rebound and run again.
bool Existe(fb::Statement& s) {
    s.execQuery();
    const bool hay = !s.eof();
    s.close();
    return hay;
}

}  // namespace

QString CarpetaDatosIniciales() {
    const QString entorno = qEnvironmentVariable("DALMURO_DATOS_INICIALES");
    // A trailing "/" is added when missing, so "datos" becomes "datos/"; an empty variable counts
    // as unset.
    if (!entorno.isEmpty()) return entorno.endsWith('/') ? entorno : entorno + '/';
    return core::Carpetas::programa() + QStringLiteral("datos/");
}

CuentasBasicas LeeCuentasBasicas(fb::Attachment& db) {
    // One read of Configuracion serves all items, whose keys are already upper-cased.
    const QHash<QString, QString> items = ItemsEmpresa(db);
    CuentasBasicas c;
    // The company parameters hold these as short texts of up to 9 characters.
    for (const CuentaBasica& b : TablaCuentasBasicas())
        c.*b.codigo = items.value(QString::fromLatin1(b.item).toUpper()).left(9);
    // The configuration form keeps the two investment accounts without the plural.
    const auto singular = [&items](const char* item, QString& codigo) {
        // Same lookup and cut as the loop above.
        const QString v = items.value(QString::fromLatin1(item).toUpper()).left(9);
        // Only a non-blank singular value replaces the code read from the plural item; otherwise
        // the plural value stays.
        if (!v.trimmed().isEmpty()) codigo = v;
    };
    singular("SoportadoIntracomunitarioInversion", c.SoportadoIntracomunitarioInversiones);
    singular("SoportadoImportacionInversion", c.SoportadoImportacionInversiones);
    return c;
}

// Reads the items the same way as LeeCuentasBasicas, but each value is turned into an integer
// code.
ConceptosBasicos LeeConceptosBasicos(fb::Attachment& db) {
    const QHash<QString, QString> items = ItemsEmpresa(db);
    ConceptosBasicos c;
    for (const ConceptoBasico& b : TablaConceptosBasicos())
        c.*b.codigo = FuncionesTexto::TextoToEntero(items.value(QString::fromLatin1(b.item).toUpper()));
    return c;
}

void CargaMaestroCuentas(fb::Attachment& db) {
    const QString nombre = QStringLiteral("MaestroCuentas");
    QFile fichero;
    // Two attempts at opening, against one for CuentasAnuales.
    AbreFichero(fichero, nombre, 2);
    QTextStream entrada(&fichero);

    fb::TransactionGuard carga(db);  // a load that fails half-way leaves nothing
    fb::Statement ins(&db, &carga.transaction());
    ins.setSql(QStringList{"Insert Into MaestroCuentas( CodigoMaestro, Denominacion, Masa, Gasto )",
                           "Values( :CodigoMaestro, :Denominacion, :Masa, :Gasto )"});
    // Counts from 1 and is only used to name the line in error messages.
    int linea = 0;
    while (!entrada.atEnd()) {
        const QString texto = entrada.readLine();
        ++linea;
        // An empty line is the end of the masters.
        if (texto.isEmpty()) break;
        // Exactly four fields, in the order code, name, Masa, Gasto; any other count stops the
        // whole load with the line named.
        const QStringList campos = FuncionesTexto::SeparaCadena(texto, '|');
        if (campos.size() != 4)
            throw ErrorLinea(nombre, linea, QStringLiteral("se esperaban 4 campos y hay %1").arg(campos.size()));
        ins.param("CodigoMaestro").setString(campos[0]);
        ins.param("Denominacion").setString(campos[1]);
        ins.param("Masa").setString(campos[2]);
        ins.param("Gasto").setString(campos[3]);
        try {
            ins.execQuery();
        } catch (const fb::Error& e) {
            // Wraps a database failure, such as a duplicate code, with the file and line; the
            // guard's transaction is left uncommitted.
            throw ErrorLinea(nombre, linea, e);
        }
    }
    carga.commit();
}

void ImportaCuentasAnuales(fb::Attachment& db) {
    FuncionesTexto::MensajeAviso(QStringLiteral("Importando Cuentas Anuales ...."));
    const QString nombre = QStringLiteral("CuentasAnuales");
    QFile fichero;
    // A single attempt at opening: a missing file throws before the delete below runs.
    AbreFichero(fichero, nombre, 1);
    QTextStream entrada(&fichero);

    // The old layout goes in the same transaction as the new one arrives: a bad file keeps it.
    fb::TransactionGuard carga(db);
    fb::Statement borra(&db, &carga.transaction());
    borra.setSql("delete from cuentasanuales");
    // Runs inside the load's transaction, so the old rows stay in the table until the commit at
    // the end.
    borra.execQuery();

    // Thirty-six columns: six header columns, then C01 to C30, with parameters of the same names
    // so that the two lists always line up.
    QStringList columnas{"Primario", "Tipo", "ActivoPasivo", "SubTotal", "Denominacion", "Epigrafe"};
    for (int c = 1; c <= 30; ++c) columnas << Columna(c);
    QStringList parametros;
    for (const QString& c : columnas) parametros << ':' + c;
    fb::Statement ins(&db, &carga.transaction());
    ins.setSql(QStringList{"Insert Into CuentasAnuales( " + columnas.join(", ") + " )",
                           "Values( " + parametros.join(", ") + " )"});

    // Field, column and width of the text fields, in file order.
    static const struct {
        const char* columna;
        int ancho;
    } cabecera[] = {{"Tipo", 4}, {"ActivoPasivo", 2}, {"SubTotal", 10}, {"Denominacion", 100}, {"Epigrafe", 10}};
    // Numbered by the loader, not by the file: the first stored line gets 10 and the fourth gets
    // 40, leaving gaps of nine.
    int primario = 0;
    int linea = 0;
    while (!entrada.atEnd()) {
        const QString texto = entrada.readLine();
        ++linea;
        const QStringList campos = FuncionesTexto::SeparaCadena(texto, '|');
        // More than 35 fields are accepted and the extra ones ignored; fewer stop the load.
        if (campos.size() < 35)
            throw ErrorLinea(nombre, linea, QStringLiteral("se esperaban 35 campos y hay %1").arg(campos.size()));
        primario += 10;
        ins.param("Primario").setInteger(primario);
        // Fields 0 to 4 fill Tipo to Epigrafe, each cut to its width, so a 120-character name
        // keeps 100.
        for (int i = 0; i < 5; ++i) ins.param(cabecera[i].columna).setString(campos[i].left(cabecera[i].ancho));
        // Fields 5 to 34 fill C01 to C30: c = 1 reads field 5 and c = 30 reads field 34, each kept
        // to 5 characters.
        for (int c = 1; c <= 30; ++c) ins.param(Columna(c)).setString(campos[4 + c].left(5));
        try {
            ins.execQuery();
        } catch (const fb::Error& e) {
            throw ErrorLinea(nombre, linea, e);
        }
    }
    carga.commit();
}

void ImportaPlan2008(fb::Attachment& db) {
    // Both files first: a missing one loads nothing.
    QFile plan;
    // Two attempts per file, as for the masters.
    AbreFichero(plan, QStringLiteral("NuevoPlan"), 2);
    QFile correspondencia;
    AbreFichero(correspondencia, QStringLiteral("NuevoPlanCorrespondencia"), 2);

    fb::TransactionGuard carga(db);
    fb::Statement ins(&db, &carga.transaction());
    ins.setSql(QStringList{"Insert Into NuevoPlan( Codigo, Denominacion, Masa, Gasto, Pyme )",
                           "Values( :Codigo, :Denominacion, :Masa, :Gasto, :Pyme )"});
    // Ordered, so that a group of two characters or fewer finds itself first and takes nothing.
    fb::Statement maestro(&db, &carga.transaction());
    // "starting with" matches by prefix, so code "6000" finds masters such as "6000" and "60001";
    // only the first row in code order is used.
    maestro.setSql(QStringList{"select CodigoMaestro, Masa, Gasto from MaestroCuentas",
                               "where CodigoMaestro starting with :InCodigoNuevoPlan", "order by CodigoMaestro"});

    QTextStream entrada(&plan);
    while (!entrada.atEnd()) {
        const QString texto = entrada.readLine();
        if (texto.isEmpty()) continue;
        const QStringList campos = FuncionesTexto::SeparaCadena(texto, ';');
        // The code as read; it is also what the warning and the message box show when the line
        // fails.
        QString campo1 = campos[0];
        try {
            QString pyme = QStringLiteral("Si");
            // A leading "." marks the account as not in the small-firm chart: ".6000" gives code
            // "6000" with Pyme "No", keeping at most the next 150 characters.
            if (campo1.startsWith('.')) {
                campo1 = campo1.mid(1, 150);
                pyme = QStringLiteral("No");
            }
            // Thrown inside the try, so a line without a name is reported and skipped like a
            // database failure rather than ending the import.
            if (campos.size() < 2) throw fb::Error(QStringLiteral("Falta la denominación"));
            ins.param("Codigo").setString(campo1.left(5));
            ins.param("Denominacion").setString(campos[1].toUpper().left(100));
            ins.param("Pyme").setString(pyme);
            // Masa and Gasto are reset to null for every line, so values bound for an earlier line
            // never carry over.
            ins.param("Masa").setNull();
            ins.param("Gasto").setNull();
            // The master is looked up by the first four characters of the code, trimmed.
            maestro.param("InCodigoNuevoPlan").setString(campo1.left(4).trimmed());
            maestro.execQuery();
            // A master of one or two characters carries no Masa or Gasto, so the account keeps
            // nulls; an empty Masa or Gasto also leaves its column null.
            if (!maestro.eof() && maestro.field(0).asString().size() > 2) {
                const QString masa = maestro.field(1).asString();
                const QString gasto = maestro.field(2).asString();
                if (!masa.isEmpty()) ins.param("Masa").setString(masa);
                if (!gasto.isEmpty()) ins.param("Gasto").setString(gasto);
            }
            // Closed before the insert, so the next line can run the query again.
            maestro.close();
            ins.execQuery();
        } catch (const fb::Error& e) {
            // The line is left out and named on screen; the log keeps why.
            qCWarning(lcEsquema) << "Cuenta del plan 2008 sin importar:" << campo1 << e.message();
            // The lookup may have failed while still open, so it is closed here as well before the
            // next line reuses it.
            maestro.close();
            core::mensaje(core::TipoMensaje::Informacion, campo1);
        }
    }

    // Writes to the masters inside the same transaction, so it sees those loaded earlier in the
    // run and the accounts inserted above.
    fb::Statement actualiza(&db, &carga.transaction());
    actualiza.setSql(
        QStringList{"update MaestroCuentas", "   set Nuevo = :InNuevo", " where CodigoMaestro = :InViejo"});
    QTextStream entrada2(&correspondencia);
    while (!entrada2.atEnd()) {
        const QString texto = entrada2.readLine();
        if (texto.isEmpty()) continue;
        const QStringList campos = FuncionesTexto::SeparaCadena(texto, ';');
        try {
            // A line without a new code is reported and skipped.
            if (campos.size() < 2) throw fb::Error(QStringLiteral("Falta el código nuevo"));
            // Old codes are masters of four characters: 430 is the master 4300; 43 stays 43.
            QString viejo = campos[0].trimmed();
            // Three or more characters become a four-character master: "430" gives "4300", "43000"
            // gives "4300"; "43" is left as it is.
            if (viejo.size() >= 3) viejo = (campos[0].left(4).trimmed() + QStringLiteral("000")).left(4);
            actualiza.param("InViejo").setString(viejo);
            actualiza.param("InNuevo").setString(campos[1]);
            // A code that matches no master changes no row and is not reported.
            actualiza.execQuery();
        } catch (const fb::Error& e) {
            // As the accounts above: the line is left out and named on screen; the log keeps why.
            qCWarning(lcEsquema) << "Correspondencia del plan 2008 sin importar:" << campos.value(0) << e.message();
            // The message box shows the new code; value() gives an empty string when the field is
            // missing.
            core::mensaje(core::TipoMensaje::Informacion, campos.value(1));
        }
    }
    carga.commit();
}

// Runs for every table entry, but only creates what is missing, so calling it again on the same
// database adds nothing.
void CreaCuentasBasicas(fb::Attachment& db, const CuentasBasicas& cuentas) {
    fb::TransactionGuard carga(db);
    fb::Statement busca(&db, &carga.transaction());
    busca.setSql(QStringList{"select CodigoCuentas from Cuentas", " where CodigoCuentas = :CodigoCuentas"});
    fb::Statement conMasa(&db, &carga.transaction());
    conMasa.setSql(QStringList{"Insert Into Cuentas( CodigoCuentas, Denominacion, Masa )",
                               "             Values( :CodigoCuentas, :Denominacion, :Masa )"});
    fb::Statement conGasto(&db, &carga.transaction());
    conGasto.setSql(QStringList{"Insert Into Cuentas( CodigoCuentas, Denominacion, Gasto )",
                                "             Values( :CodigoCuentas, :Denominacion, :Gasto )"});
    // Once the account triggers are compiled, inserting the account already gives it its totals
    // row without a period; a second one would only repeat it.
    fb::Statement buscaTotales(&db, &carga.transaction());
    buscaTotales.setSql(QStringList{"select CodigoTotCuentas from TotCuentas",
                                    " where CodigoTotCuentas = :CodigoTotCuentas", "   and Periodo is null"});
    fb::Statement totales(&db, &carga.transaction());
    totales.setSql(
        QStringList{"Insert Into TotCuentas( CodigoTotCuentas )", "             Values( :CodigoTotCuentas )"});

    // Entries are visited in table order; two entries with the same code create one account, with
    // the first entry's name, because the check below sees rows inserted earlier in the
    // transaction.
    for (const CuentaBasica& b : TablaCuentasBasicas()) {
        const QString codigo = cuentas.*b.codigo;
        // A blank code, such as an investment account with no item, is skipped.
        if (codigo.trimmed().isEmpty()) continue;
        busca.param("CodigoCuentas").setString(codigo);
        // An existing account is left untouched, and its totals row is not checked.
        if (Existe(busca)) continue;
        // Gasto entries go through the insert that sets Gasto, the others through the one that
        // sets Masa; for example "600000001" gets Gasto "2" and "570000001" gets Masa "D".
        fb::Statement& ins = b.gasto ? conGasto : conMasa;
        ins.param("CodigoCuentas").setString(codigo);
        ins.param("Denominacion").setString(QString::fromLatin1(b.denominacion));
        ins.param(b.gasto ? "Gasto" : "Masa").setString(QString::fromLatin1(b.valor));
        ins.execQuery();
        buscaTotales.param("CodigoTotCuentas").setString(codigo);
        // A totals row with a null Periodo may already exist after the insert; only when none does
        // is one added.
        if (Existe(buscaTotales)) continue;
        totales.param("CodigoTotCuentas").setString(codigo);
        totales.execQuery();
    }
    carga.commit();
}

// Unlike the accounts, the concepts are created all-or-nothing: a table with even one row gets
// none of them.
void CreaConceptosBasicos(fb::Attachment& db, const ConceptosBasicos& conceptos) {
    fb::TransactionGuard carga(db);
    fb::Statement cuenta(&db, &carga.transaction());
    cuenta.setSql("select Count( CodigoConceptos ) from Conceptos");
    // A table with any concept is never completed.
    if (Cuenta(cuenta) >= 1) return;

    fb::Statement busca(&db, &carga.transaction());
    busca.setSql(QStringList{"select CodigoConceptos from Conceptos", " where CodigoConceptos = :CodigoConceptos"});
    fb::Statement ins(&db, &carga.transaction());
    ins.setSql(QStringList{"Insert Into Conceptos( CodigoConceptos, Denominacion )",
                           "             Values( :CodigoConceptos, :Denominacion )"});
    // Each code is inserted with the name from the table; code 0, from a missing item, is inserted
    // like any other.
    for (const ConceptoBasico& b : TablaConceptosBasicos()) {
        const int codigo = conceptos.*b.codigo;
        busca.param("CodigoConceptos").setInteger(codigo);
        // Two items with one code give one concept, with the first name.
        if (Existe(busca)) continue;
        ins.param("CodigoConceptos").setInteger(codigo);
        ins.param("Denominacion").setString(QString::fromLatin1(b.denominacion));
        ins.execQuery();
    }
    carga.commit();
}

// Creates only the first payment method, and only when the table is empty; a second call finds the
// row and returns.
void CreaFormaPagoBasica(fb::Attachment& db) {
    fb::TransactionGuard carga(db);
    fb::Statement cuenta(&db, &carga.transaction());
    cuenta.setSql("select Count( CodigoFormasPago ) from FormasPago");
    if (Cuenta(cuenta) > 0) return;

    fb::Statement ins(&db, &carga.transaction());
    ins.setSql(
        QStringList{"Insert Into FormasPago( CodigoFormasPago, Denominacion, Dia01, Tanto01, ListaRecibo, MedioPago, "
                    "RecibeDocumento )",
                    "             Values( :CodigoFormasPago, :Denominacion, :Dia01, :Tanto01, :ListaRecibo, "
                    ":MedioPago, :RecibeDocumento )"});
    // Code 1, with the first day column at 0 and its share at 100; the other day and share columns
    // are not set.
    ins.param("CodigoFormasPago").setInteger(1);
    ins.param("Denominacion").setString(QStringLiteral("Contado"));
    ins.param("Dia01").setInteger(0);
    ins.param("Tanto01").setDouble(100.0);
    ins.param("ListaRecibo").setString(QStringLiteral("No"));
    ins.param("MedioPago").setString(QStringLiteral("Efectivo"));
    ins.param("RecibeDocumento").setString(QStringLiteral("No"));
    ins.execQuery();
    carga.commit();
}

void CreaAlmacenBasico(fb::Attachment& db) {
    // Read before the load's transaction: ItemsEmpresa runs its own.
    const QHash<QString, QString> items = ItemsEmpresa(db);
    fb::TransactionGuard carga(db);
    fb::Statement cuenta(&db, &carga.transaction());
    cuenta.setSql("select Count( CodigoAlmacenes ) from Almacenes");
    // Any existing warehouse leaves the table as it is, even when none has code 1.
    if (Cuenta(cuenta) > 0) return;

    // With several warehouses the counter reads its series and account from the user's warehouse
    // row: warehouse 1 starts with the company's, so that switching to several changes nothing.
    fb::Statement ins(&db, &carga.transaction());
    ins.setSql(QStringList{
        "Insert Into Almacenes( CodigoAlmacenes, Denominacion, SerieTicketTPV, SerieFacturaTPV, CuentaTPV )",
        "             Values( 1, :Denominacion, :SerieTicketTPV, :SerieFacturaTPV, :CuentaTPV )"});
    ins.param("Denominacion").setString(QStringLiteral("Almacen 1"));
    // Series are trimmed and cut to one character, the account to 9; a missing item stores an
    // empty string.
    ins.param("SerieTicketTPV").setString(items.value(QStringLiteral("SERIETPVCV")).trimmed().left(1));
    ins.param("SerieFacturaTPV").setString(items.value(QStringLiteral("SERIETPVFRACV")).trimmed().left(1));
    ins.param("CuentaTPV").setString(items.value(QStringLiteral("CTATPVCV")).trimmed().left(9));
    ins.execQuery();
    carga.commit();
}

bool ApartaCuentaContado(fb::Attachment& db) {
    // The old starting value; the function only acts on a company that still holds it.
    const QString antigua = QStringLiteral("430000001");
    QString nueva;
    // Takes the value of item "CtaTPVCV" from the default parameter lot; if the item appears more
    // than once, the last one wins.
    for (const auto& [item, valor] : PrimerLoteParametros())
        if (QLatin1String(item) == QLatin1String("CtaTPVCV")) nueva = QString::fromLatin1(valor);
    // Nothing to move when the defaults carry no such item or still use the old account.
    if (nueva.isEmpty() || nueva == antigua) return false;

    fb::TransactionGuard ajuste(db);
    fb::Transaction& tr = ajuste.transaction();
    fb::Statement usos(&db, &tr);
    usos.setSql(QStringList{"select 1 from rdb$database",
                            " where exists( select 1 from Cuentas where CodigoCuentas = :Cuenta )",
                            "    or exists( select 1 from CabVentas where Cliente = :Cuenta )",
                            "    or exists( select 1 from CabPedidosVentas where Cliente = :Cuenta )"});
    // One parameter name used three times, so a single binding covers all three checks.
    usos.param("Cuenta").setString(antigua);
    // Any use of the account leaves the item as it is; the return skips the commit, so nothing is
    // written.
    if (Existe(usos)) return false;

    fb::Statement mueve(&db, &tr);
    // Item and user are compared upper-cased, and only a value still equal to the old account once
    // trimmed is replaced, so a value the company has changed is kept.
    mueve.setSql(QStringList{"update Configuracion set ValorItem = :Nueva",
                             " where upper( Usuario ) = 'SYSDBA' and upper( CodigoItem ) = 'CTATPVCV'",
                             "   and trim( ValorItem ) = :Antigua"});
    mueve.param("Nueva").setString(nueva);
    mueve.param("Antigua").setString(antigua);
    mueve.execQuery();
    // Read before the commit; zero rows, when the item is missing or holds another account,
    // answers false.
    const bool movida = mueve.rowsAffected() > 0;
    ajuste.commit();
    return movida;
}

void FechaCobroRemesas(fb::Attachment& db) {
    fb::TransactionGuard ajuste(db);
    fb::Statement s(&db, &ajuste.transaction());
    // Only rows with a null FechaCP change, so running it again on the same data updates nothing
    // further.
    s.setSql(QStringList{"update Tesoreria", "set FechaCP = FechaRemesa", "where z(Cobro) <> 0",
                         "  and z( NumeroRemesa ) <> 0", "  and FechaCP is null"});
    s.execQuery();
    s.close();
    ajuste.commit();
}

// Does nothing when any user exists, whatever password is given.
void CreaUsuarioAdministrador(fb::Attachment& db, const QString& palabraPaso) {
    fb::TransactionGuard carga(db);
    fb::Statement cuenta(&db, &carga.transaction());
    cuenta.setSql("select Count( CodigoUsuarios ) from Usuarios");
    // The count comes before the password check, so an empty password only fails when a user has
    // to be created.
    if (Cuenta(cuenta) > 0) return;
    if (palabraPaso.isEmpty())
        throw fb::Error(QStringLiteral("Falta la palabra de paso inicial (Usuarios/PalabraPasoInicial)"));

    fb::Statement ins(&db, &carga.transaction());
    // The profile too: the rights check gives a user without one almost nothing, and the first
    // user is the one who must set up the others. Warehouse 1, which is the one a user without
    // any works in: without it every start would remind the first user to assign one.
    ins.setSql(QStringList{"insert into usuarios( CodigoUsuarios, Denominacion, PalabraPaso, Nivel, Almacen )",
                           "            values( 1, :Denominacion, :PalabraPaso, :Nivel, '1' )"});
    ins.param("Denominacion").setString(QStringLiteral("Administrador"));
    // Only the result of CifraPalabraPaso is stored, never the password as given.
    ins.param("PalabraPaso").setString(CifraPalabraPaso(palabraPaso));
    ins.param("Nivel").setString(QStringLiteral("Administrador"));
    ins.execQuery();
    carga.commit();
}

}  // namespace esquema
