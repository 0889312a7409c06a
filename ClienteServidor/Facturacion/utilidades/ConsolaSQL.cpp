/*
 * The SQL console's session. Ejecuta opens a guard on the console's own transaction the first
 * time, and every later statement joins that same uncommitted work. The work ends when Graba
 * commits it or Cancela rolls it back; both finish in Termina, which closes the dataset and drops
 * the guard. A database error in Ejecuta also ends the session, so the next statement starts a
 * fresh transaction. The static helpers keep the typed statement in the temporary folder, build
 * its clipboard text and read a file back into lines.
 */
#include "ClienteServidor/Facturacion/utilidades/ConsolaSQL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

// The transaction is constructed before the dataset that takes its address, which follows the
// member order in the header.
ConsolaSQL::ConsolaSQL(fb::Attachment& Db) : TrHiperModificaciom(&Db), FHiperModificador(&Db, &TrHiperModificaciom) {
    FHiperModificador.setObjectName(QStringLiteral("FHiperModificador"));
    FHiperModificador.NombreTabla = QStringLiteral("HiperModificador");
    FHiperModificador.SoloLectura = false;
}

ConsolaSQL::~ConsolaSQL() { Termina(); }

void ConsolaSQL::Termina() {
    FHiperModificador.close();
    trabajo_.reset();  // rolls back what was not committed
}

bool ConsolaSQL::TransaccionActiva() const { return TrHiperModificaciom.active(); }

bool ConsolaSQL::Ejecuta(const QStringList& Lineas) {
    // Closed before its text changes, so the previous statement's rows do not stay open under the
    // new one.
    FHiperModificador.close();
    FHiperModificador.selectSql = Lineas;
    try {
        // A new guard is made only when there is none or its transaction is no longer active.
        // Otherwise successive statements pile up in one uncommitted transaction.
        if (!trabajo_ || !TrHiperModificaciom.active())
            trabajo_ = std::make_unique<fb::TransactionGuard>(TrHiperModificaciom);
        // This statement is only used to ask the statement's type; opening the dataset is what
        // runs it.
        fb::Statement prueba(FHiperModificador.database(), &TrHiperModificaciom);
        prueba.setSql(Lineas);
        const fb::StatementType tipo = prueba.type();
        if (tipo == fb::StatementType::Select || tipo == fb::StatementType::SelectForUpdate) {
            FHiperModificador.CargaCampos();
        } else {
            // Opening runs a statement that is no select: once is enough, or an update would
            // apply twice.
            FHiperModificador.IBCamposGet.Clear();
        }
        FHiperModificador.open();
        return true;
    } catch (const fb::Error& e) {
        qCInfo(lcUtilidades, "Hiper Modificador: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), &FHiperModificador, nullptr);
        // The error's lookups may have used the dataset: the grid is left empty.
        FHiperModificador.close();
        FHiperModificador.IBCamposGet.Clear();
        Termina();
        return false;
    }
}

bool ConsolaSQL::Graba() {
    // With no active transaction there is nothing to commit, and the caller gets false.
    if (!TrHiperModificaciom.active()) return false;
    try {
        trabajo_->commit();
    } catch (const fb::Error& e) {
        qCWarning(lcUtilidades, "Hiper Modificador: no se pudo grabar: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), &FHiperModificador, nullptr);
        FHiperModificador.close();
    }
    // The session ends even after a failed commit, and the guard then goes uncommitted. True only
    // means a transaction was open, not that the commit worked.
    Termina();
    return true;
}

bool ConsolaSQL::Cancela() {
    if (!TrHiperModificaciom.active()) return false;
    // The dataset closes before the rollback, so it holds nothing of the transaction being undone.
    FHiperModificador.close();
    try {
        trabajo_->rollback();
    } catch (const fb::Error& e) {
        // The guard drops the transaction when it goes: nothing of it can be committed later.
        qCWarning(lcUtilidades, "Hiper Modificador: no se pudo deshacer: %s", qUtf8Printable(e.message()));
    }
    Termina();
    return true;
}

// Plain concatenation: whatever separator goes between the folder and the name must come from the
// folder string.
QString ConsolaSQL::FicheroTemporal() { return TIBFunciones::TemporalDalmuro() + QStringLiteral("Temporal.SQL"); }

// The file the datasets write when one fails to open (TIBDataGet::Abre).
QString ConsolaSQL::FicheroUltimoError() { return core::Carpetas::temporal() + QStringLiteral("DalmuroError.Err"); }

bool ConsolaSQL::GuardaTemporal(const QStringList& Lineas) {
    const QString fichero = FicheroTemporal();
    // The folder is created when missing. QSaveFile replaces Temporal.SQL only on commit, so a
    // failed write leaves the previous file intact.
    QDir().mkpath(QFileInfo(fichero).absolutePath());
    QSaveFile f(fichero);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&f);
        for (const QString& l : Lineas) out << l << '\n';
        out.flush();
        if (f.commit()) return true;
    }
    qCWarning(lcUtilidades, "Hiper Modificador: no se pudo guardar %s: %s", qUtf8Printable(fichero),
              qUtf8Printable(f.errorString()));
    return false;
}

QString ConsolaSQL::TextoPortapapeles(const QStringList& Lineas) {
    QString t;
    // The line ends are Windows ones, including after the last line: the lines "a" and "b" give
    // "a\r\nb\r\n".
    for (const QString& l : Lineas) t += l + QStringLiteral("\r\n");
    return t;
}

bool ConsolaSQL::LeeFichero(const QString& Fichero, QStringList& Lineas) {
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcUtilidades, "Hiper Modificador: no se pudo abrir %s: %s", qUtf8Printable(Fichero),
                  qUtf8Printable(f.errorString()));
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("No se puede abrir ") + Fichero);
        return false;
    }
    QTextStream in(&f);
    // Cleared only once the file is open, so a failure leaves the caller's lines as they were.
    Lineas.clear();
    while (!in.atEnd()) Lineas << in.readLine();
    return true;
}
