// The dataset's life, opening, filtering, statement texts and record operations.
#include "IBObjetos/core/TIBDataGet.h"

#include <QFile>
#include <QTextStream>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The error file of a failed open; the SQL console reads the same file.
void EscribeFicheroError(const QStringList& lineas) {
    QFile f(core::Carpetas::temporal() + QStringLiteral("DalmuroError.Err"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qCWarning(lcCore, "No se pudo escribir %s: %s", qUtf8Printable(f.fileName()), qUtf8Printable(f.errorString()));
        return;
    }
    QTextStream out(&f);
    for (const QString& l : lineas) out << l << '\n';
}

}  // namespace

TIBDataGet::TIBDataGet(fb::Attachment* db, fb::Transaction* tr, QObject* parent) : fb::DataSet(db, tr, parent) {
    // Connected first, so the columns have their formats before any control reads them.
    connect(this, &fb::DataSet::stateChanged, this, [this] {
        if (state() == fb::DataSetState::Browse) FormatosColumnas();
    });
}

TIBDataGet::~TIBDataGet() {
    try {
        close();
        IBQueryInterno.close();
    } catch (const std::exception& e) {
        // Nothing else to do while being destroyed.
        qCWarning(lcCore, "Error al cerrar %s: %s", qUtf8Printable(NombreTabla), e.what());
    }
    if (!refreshSql.isEmpty()) refreshSql.clear();
    // The base class outlives our own transaction: let it forget it first.
    if (transaction() == &TRPropia) setTransaction(nullptr);
}

void TIBDataGet::Loaded() {
    fb::Attachment* db = database();
    for (fb::Transaction* t : {&TRSQLInterno, &TRSQLInterno2, &TRQueryInterno, &TRPropia}) t->setDatabase(db);
    IBSQLInterno.setDatabase(db);
    IBSQLInterno.setTransaction(&TRSQLInterno);
    IBSQLInterno2.setDatabase(db);
    IBSQLInterno2.setTransaction(&TRSQLInterno2);
    IBQueryInterno.setDatabase(db);
    IBQueryInterno.setTransaction(&TRQueryInterno);
    TopePrimero = QStringLiteral("z");
}

// ---- Opening and filtering ----

void TIBDataGet::Abre() {
    try {
        open();
        FormatosColumnas();  // also when the controls are disabled and no signal went out
    } catch (const fb::Error&) {
        // The component's own report: the user is told which table failed and the statement is
        // written to the error file; the form stays, on a closed dataset its caller can check.
        try {
            close();
        } catch (const std::exception& e) {
            // The open's error is the one the user is told.
            qCWarning(lcCore, "Error al cerrar %s tras no poder abrirla: %s", qUtf8Printable(NombreTabla), e.what());
        }
        EscribeFicheroError(selectSql);
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Generando Error en ") + NombreTabla);
    }
}

void TIBDataGet::AbreFiltrado() {
    if (selectSql.isEmpty()) return;
    try {
        if (!Filtro.isEmpty()) AplicaFiltro(QStringLiteral("Self"));
        Abre();
        LanzaAlMover();
    } catch (const std::exception& e) {
        // Opening with the filter is a best effort: the form shows what it can.
        qCWarning(lcCore, "No se pudo abrir %s con el filtro \"%s\": %s", qUtf8Printable(NombreTabla),
                  qUtf8Printable(Filtro), e.what());
    }
}

void TIBDataGet::AplicaFiltro(const QString& destino) {
    const QString d = destino.trimmed().toUpper();
    const bool enTopes = d == QLatin1String("Q");
    if (!enTopes && d != QLatin1String("SELF")) return;
    QStringList lineas = enTopes ? IBSQLTopes.lines() : selectSql;
    int donde = -1;
    for (int i = 0; i < lineas.size(); ++i)
        if (lineas[i].toUpper().contains(QLatin1String("WHERE"))) donde = i;
    // A WHERE on the first line is the select's own one-line statement: the filter goes after it.
    if (donde <= 0)
        lineas << QStringLiteral("Where ") + Filtro;
    else
        lineas[donde] += QStringLiteral(" and ") + Filtro;
    if (enTopes)
        IBSQLTopes.setSql(lineas);
    else
        selectSql = lineas;
}

void TIBDataGet::SelectTabla() { selectSql = QStringList{QStringLiteral("Select * from ") + NombreTabla}; }

void TIBDataGet::MontaInsert() {
    QStringList nombres, parametros;
    for (const auto& c : IBCamposGet) {
        if (c->CampoKind != fb::FieldKind::Data) continue;
        nombres << c->NombreCampo;
        parametros << QLatin1Char(':') + c->NombreCampo;
    }
    insertSql = QStringList{QStringLiteral("Insert into ") + NombreTabla + QStringLiteral("( ") + nombres.join(',') +
                                QStringLiteral(" )"),
                            QStringLiteral("Values( ") + parametros.join(',') + QStringLiteral(" )")};
}

void TIBDataGet::MontaUpdate() {
    QStringList asignaciones;
    for (const auto& c : IBCamposGet)
        if (c->CampoKind == fb::FieldKind::Data)
            asignaciones << c->NombreCampo + QStringLiteral(" = :") + c->NombreCampo;
    modifySql = QStringList{QStringLiteral("Update ") + NombreTabla, QStringLiteral("Set ") + asignaciones.join(',')};
}

// ---- Record operations ----

void TIBDataGet::LanzaAlMover() {
    if (AlMover) AlMover(this);
}

void TIBDataGet::Nuevo() {
    insert();
    LanzaAlMover();
}

void TIBDataGet::Modifica() {
    edit();
    LanzaAlMover();
}

void TIBDataGet::Anade() {
    append();
    LanzaAlMover();
}

void TIBDataGet::AnadeAlFinal() {
    if (!master()) Ultimo();
    append();
    LanzaAlMover();
}

void TIBDataGet::Cancela() {
    const fb::DataSetState s = state();
    if (s == fb::DataSetState::Browse) return;
    if (s == fb::DataSetState::Edit || s == fb::DataSetState::Insert) cancel();
    LanzaAlMover();
}

// A save that cannot be committed is rolled back and thrown to the caller, whose command tells the
// user once; nothing below it shows a box.
void TIBDataGet::Graba() {
    const fb::DataSetState estado = state();
    if (estado == fb::DataSetState::Edit || estado == fb::DataSetState::Insert) post();
    fb::Transaction* tr = transaction();
    if (!tr || !tr->active()) return;
    try {
        switch (TipoTransaccion) {
            case ttCommit: tr->commit(); break;
            case ttCommitRetaining: tr->commitRetaining(); break;
            case ttNone:
                // An insert stays pending so that its caller can add the lines in the same work.
                if (estado == fb::DataSetState::Edit) tr->commitRetaining();
                break;
        }
    } catch (const fb::Error& e) {
        // Nothing of the save is kept; the caller's command tells the user, once.
        qCWarning(lcCore, "No se pudo confirmar la grabación en %s: %s", qUtf8Printable(NombreTabla),
                  qUtf8Printable(e.message()));
        Deshace();
        throw;
    }
}

void TIBDataGet::TerminaTransaccion(TTipoTransaccion tipo, bool retenido) {
    fb::Transaction* tr = transaction();
    if (!tr || !tr->active()) return;
    if (retenido || tipo == ttCommitRetaining)
        tr->commitRetaining();
    else if (tipo == ttCommit)
        tr->commit();
}

void TIBDataGet::Borra() {
    if (deleteSql.join(QString()).trimmed().isEmpty()) return;
    try {
        remove();
        TerminaTransaccion(TipoTransaccion, false);
    } catch (const fb::Error& e) {
        qCWarning(lcCore, "No se pudo borrar en %s: %s", qUtf8Printable(NombreTabla), qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Imposible Borrar Registro ..."));
    }
    LanzaAlMover();
}

void TIBDataGet::BorraRetenido() {
    if (deleteSql.join(QString()).trimmed().isEmpty()) return;
    try {
        remove();
        TerminaTransaccion(TipoTransaccion, true);
    } catch (const fb::Error& e) {
        qCWarning(lcCore, "No se pudo borrar en %s: %s", qUtf8Printable(NombreTabla), qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Imposible Borrar Registro ..."));
    }
    LanzaAlMover();
}

void TIBDataGet::Deshace() {
    fb::Transaction* tr = transaction();
    if (!tr) return;
    if (TipoTransaccion == ttCommit)
        fb::rollbackQuietly(*tr);
    else if (TipoTransaccion == ttCommitRetaining)
        fb::rollbackRetainingQuietly(*tr);
}
