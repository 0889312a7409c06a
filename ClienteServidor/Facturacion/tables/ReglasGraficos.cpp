/*
 * Drives the stored-document card over the Graficos data set. CargaFichero puts a file's bytes
 * into the row being edited. Graba checks the row and posts it inside a transaction; if that
 * fails, it reopens the row with what was typed. Reposiciona reopens the list starting from a
 * given key. ModoGraficos chooses the TipoGrafico letter, and guardado_ holds the key of the last
 * row saved.
 */
#include "ClienteServidor/Facturacion/tables/ReglasGraficos.h"

#include <QFile>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Both insert and edit count as editing; any other state blocks loading and saving.
bool EnEdicion(const TIBDataGet& d) {
    return d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit;
}

void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

// A missing field reads as empty instead of throwing, so the checks in Graba treat it as not
// filled.
QString Texto(const TIBDataGet& d, const char* campo) {
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}

}  // namespace

ReglasGraficos::ReglasGraficos(TDMProcesos& procesos, TIBDataGet& graficos)
    : procesos_(procesos), graficos_(graficos) {}

// Modes 0, 1 and 2 give the TipoGrafico letters W, X and Q; any other mode gives an empty letter.
QString ReglasGraficos::Letra(quint8 modo) {
    switch (modo) {
        case 0: return QStringLiteral("W");
        case 1: return QStringLiteral("X");
        case 2: return QStringLiteral("Q");
        default: return QString();
    }
}

// The file pattern for each mode: mode 2 and any unknown mode share "*.*".
QString ReglasGraficos::Extension(quint8 modo) {
    switch (modo) {
        case 0: return QStringLiteral("*.Doc");
        case 1: return QStringLiteral("*.Xls");
        default: return QStringLiteral("*.*");
    }
}

bool ReglasGraficos::CargaFichero(const QString& ruta) {
    // A row that is not in insert or edit cannot take the bytes, so the call logs the problem and
    // stops.
    if (!EnEdicion(graficos_)) {
        qCWarning(lcTablas, "Fichero %s sin cargar: no hay documento en edición", qUtf8Printable(ruta));
        return false;
    }
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        qCWarning(lcTablas, "Fichero %s sin cargar: %s", qUtf8Printable(ruta), qUtf8Printable(fichero.errorString()));
        return false;
    }
    const QByteArray contenido = fichero.readAll();
    try {
        graficos_.fieldByName(QStringLiteral("Grafico")).setBytes(contenido);
    } catch (const fb::Error& e) {
        // Loading is the user's command: the row keeps its contents and the user is told.
        qCWarning(lcTablas) << "Fichero" << ruta << "sin cargar:" << e.message();
        core::mensaje(core::TipoMensaje::Error, e.message());
        return false;
    }
    return true;
}

ReglasGraficos::Resultado ReglasGraficos::Graba() {
    TIBDataGet& g = graficos_;
    if (!EnEdicion(g)) {
        qCWarning(lcTablas, "Grabar documento sin fila en edición");
        return Resultado::Fallo;
    }
    // What the focused field holds goes into the row first.
    emit g.updatingRecord();
    if (Texto(g, "Descripcion").isEmpty()) {
        Error(QStringLiteral("Descripción InCorrecta ..."));
        return Resultado::FaltaDescripcion;
    }
    if (Texto(g, "ClaseA").isEmpty()) {
        Error(QStringLiteral("Carpeta InCorrecta ..."));
        return Resultado::FaltaCarpeta;
    }
    // The state is read before the post, because the post ends insert mode.
    const bool alta = g.state() == fb::DataSetState::Insert;

    // The typed row, to put back should the post be refused.
    std::vector<std::pair<QString, fb::Value>> valores;
    // Only fields of kind Data are kept, by name, for restoring later.
    for (int i = 0; i < g.fieldCount(); ++i) {
        const fb::Field& f = g.field(i);
        if (f.kind() == fb::FieldKind::Data) valores.emplace_back(f.name(), f.value());
    }

    double primario = 0;
    QString fallo;
    try {
        if (alta) {
            // A new row takes its key from the procedure's COD output, before the transaction is
            // opened.
            procesos_.Ejecuta(procesos_.SPNuevoGraficos);
            primario = procesos_.SPNuevoGraficos.Salida(QStringLiteral("COD")).asDouble();
        } else {
            primario = g.fieldByName(QStringLiteral("Primario")).asFloat();
        }
        fb::Transaction* tr = g.transaction();
        // A missing transaction is raised as fb::Error, so the catch below reports it like any
        // other failure.
        if (!tr) throw fb::Error(QStringLiteral("Documentos sin transacción"));
        fb::TransactionGuard guard(*tr);
        // Only a new row is given the key; an edited row keeps its own.
        if (alta) g.fieldByName(QStringLiteral("Primario")).setFloat(primario);
        g.fieldByName(QStringLiteral("Usuario")).setInteger(TAp().CodigoUsuario);
        g.fieldByName(QStringLiteral("Fecha")).setString(TAp().FechaTrabajo);
        g.fieldByName(QStringLiteral("TipoGrafico")).setString(Letra(ModoGraficos));
        // The post and the commit both run under the guard, so if either throws, the commit is
        // skipped.
        g.post();
        guard.commit();
    } catch (const std::exception& e) {
        // Told by the save's caller, once; the transaction wrote nothing.
        qCWarning(lcTablas) << "Grabando el documento" << primario << ":" << e.what();
        fallo = core::TextoExcepcion(e);
    }
    if (fallo.isEmpty()) {
        guardado_ = primario;
        return Resultado::Grabado;
    }

    Error(fallo);
    // The card stays open on what was typed, in a fresh transaction.
    try {
        // Any transaction still active is rolled back before closing, so the reopen starts with a
        // fresh one.
        if (g.transaction() && g.transaction()->active()) fb::rollbackQuietly(*g.transaction());
        g.close();
        SentenciaSQL s;
        s << QStringLiteral("Select * From Graficos") << QStringLiteral("where Primario = :InPrimario");
        // For a new row the key is null and matches no row, so the set opens empty and append
        // starts a blank row.
        s.Parametro(QStringLiteral("InPrimario"), alta ? fb::Value() : fb::Value(primario));
        AsignaSentencia(g, s);
        g.open();
        // An edited row that has vanished in the meantime also gets a fresh appended row.
        if (alta || g.isEmpty())
            g.append();
        else
            g.edit();
        // For a new row, Primario is not put back, because the key from the procedure was never
        // saved. Field names are compared without regard to case.
        for (const auto& [nombre, valor] : valores)
            if (nombre.compare(QLatin1String("Primario"), Qt::CaseInsensitive) != 0 || !alta)
                g.fieldByName(nombre).setValue(valor);
    } catch (const std::exception& e) {
        // The save's failure has been told; this only loses the typing, which the log says.
        qCWarning(lcTablas) << "Recuperando el documento tecleado:" << e.what();
    }
    return Resultado::Fallo;
}

void ReglasGraficos::Reposiciona(double primario, const std::function<void()>& prepara) {
    TIBDataGet& g = graficos_;
    try {
        // Closes the list, ends its transaction and starts a fresh one.
        g.NuevaSelect();
        SentenciaSQL s;
        s << QStringLiteral("Select * ") << QStringLiteral("  from Graficos")
          << QStringLiteral("where TipoGrafico = :InTipoGrafico")
          << QStringLiteral("/*starter at*/ and Primario >= :InPrimario")
          << QStringLiteral("Order By ClaseA, ClaseB, Primario");
        s.Parametro(QStringLiteral("InTipoGrafico"), fb::Value(Letra(ModoGraficos)));
        s.Parametro(QStringLiteral("InPrimario"), fb::Value(primario));
        AsignaSentencia(g, s);
        // When prepara is given, it runs in place of open, so the set is opened here only when no
        // prepara is supplied.
        if (prepara) {
            prepara();
        } else {
            g.open();
        }
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcTablas) << "Lista de documentos sin reabrir:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}
