/*
 * Builds the state the schema routines share: the connection, a script component bound to it, the
 * server folder and period strings, and one dataset per catalogue table, reachable in declaration
 * order or by name. The script component's error handlers record the failing statement in
 * UltimoFalloScript and stop the text. The constructor declares every dataset, then builds the
 * application object on the Configuracion dataset, so that table must be in the catalogue. A
 * process-wide observer, when set, receives statements before they run.
 */
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"

#include <QDir>
#include <QRegularExpression>

#include "ClienteServidor/Facturacion/catalogo/Catalogo.h"
#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace esquema {

// what() carries only "paso: mensaje"; the statement is kept apart, and texto adds it.
FalloEsquema::FalloEsquema(const QString& p, const QString& s, const QString& m)
    : std::runtime_error((p + QStringLiteral(": ") + m).toStdString()), paso(p), sentencia(s), mensaje(m) {}

QString FalloEsquema::texto() const {
    QString t = paso + QStringLiteral(": ") + mensaje;
    if (!sentencia.isEmpty()) t += QStringLiteral("\n\n") + sentencia;
    return t;
}

// Function-local static: one observer for the whole process, empty until a caller assigns it.
Observador& ObservadorSentencias() {
    static Observador o;
    return o;
}

// Does nothing while no observer is set.
void Observa(const QString& sentencia) {
    if (ObservadorSentencias()) ObservadorSentencias()(sentencia);
}

ContextoEsquema::ContextoEsquema() {
    ScriptFactu.setDatabase(&DataFactu);
    // Both handlers alike: show the statement, not the server's message, and give up the text.
    ScriptFactu.onParseError = [this](const QString& s, const fb::Error& e) { return FalloSentencia(s, e); };
    ScriptFactu.onExecuteError = [this](const QString& s, const fb::Error& e) { return FalloSentencia(s, e); };
    ScriptFactu.onStatement = [](const QString& s) { Observa(s); };

    QString datos = core::Carpetas::datos();
    // A trailing slash is dropped, but a lone "/" is kept so the root folder stays a folder.
    if (datos.endsWith('/') && datos.size() > 1) datos.chop(1);
    ServidorInterBase = datos;
    // The "0" only matters for a single-digit year: 7 gives "07", while a four-digit year keeps
    // its last two digits.
    AnoCorto = (QStringLiteral("0") + QString::number(core::Reloj::hoy().year())).right(2);
    IniEstacion = core::Carpetas::compartidos() + QStringLiteral("Dalmuro.Ini");

    // Each dataset is owned by tablas_. orden_ keeps the catalogue order and porNombre_ maps the
    // upper-case name; a repeated name would map to the last dataset.
    for (const catalogo::DeclaracionTabla* d : catalogo::Todas()) {
        auto t = std::make_unique<TIBDataGet>(&DataFactu);
        catalogo::Declara(*t, *d);
        t->Loaded();
        t->selectSql = QStringList{QStringLiteral("Select * From ") + t->NombreTabla};
        orden_.push_back(t.get());
        porNombre_[t->NombreTabla.toUpper()] = t.get();
        tablas_.push_back(std::move(t));
    }
    // Tabla throws when the catalogue has no Configuracion, and then the constructor throws too.
    TIBDataGet& configuracion = FConfiguracion();
    TIBAplicacion::DeclaraConfiguracion(configuracion);
    aplicacion_ = std::make_unique<TIBAplicacion>(configuracion);
}

ContextoEsquema::~ContextoEsquema() {
    // The datasets go before the connection they are attached to.
    aplicacion_.reset();
    for (auto& t : tablas_) {
        try {
            // Each close is tried on its own, so one failure does not keep the rest open.
            t->close();
        } catch (const std::exception& e) {
            // Going away anyway: the connection closes what the dataset could not.
            qCWarning(lcEsquema) << "No se pudo cerrar la tabla" << t->NombreTabla << ":" << e.what();
        }
    }
    tablas_.clear();
}

// Shows the statement itself as the message and records it with the server's message for callers
// that check UltimoFalloScript. It then asks the component to stop the whole text.
fb::Script::Action ContextoEsquema::FalloSentencia(const QString& sentencia, const fb::Error& error) {
    core::mensaje(core::TipoMensaje::Informacion, sentencia);
    UltimoFalloScript.hay = true;
    UltimoFalloScript.sentencia = sentencia;
    UltimoFalloScript.mensaje = error.message();
    return fb::Script::Action::Stop;
}

TIBDataGet& ContextoEsquema::Tabla(const QString& nombre) {
    // Keys are stored upper-case, so any spelling of the name finds its dataset.
    const auto it = porNombre_.find(nombre.toUpper());
    if (it == porNombre_.end()) throw fb::Error(QStringLiteral("Tabla no declarada: ") + nombre);
    return *it->second;
}

QString ContextoEsquema::NombreCompleto(const QString& fichero) const {
    // With no folder, the file name goes as it is.
    if (ServidorInterBase.isEmpty()) return fichero;
    if (ServidorInterBase.endsWith('/') || ServidorInterBase.endsWith('\\')) return ServidorInterBase + fichero;
    // A Windows server folder ("host:C:\Datos") keeps its own separator.
    const QString ruta = fb::DatabaseLocation::parse(ServidorInterBase).path;
    // A backslash is used only when the path has backslashes and no slash. For example,
    // "/srv/datos" gives "/srv/datos/empresa.fdb".
    const QChar separador = ruta.contains('\\') && !ruta.contains('/') ? QChar('\\') : QChar('/');
    return ServidorInterBase + separador + fichero;
}

void ContextoEsquema::AsignaBaseDatos() {
    // Closed before rebinding, so no dataset stays open on the old connection; Loaded runs again
    // for the new one.
    for (TIBDataGet* t : orden_) {
        t->close();
        t->setDatabase(&DataFactu);
        t->Loaded();
    }
}

void ContextoEsquema::CargaParametrosEmpresa() {
    Cuentas = LeeCuentasBasicas(DataFactu);
    Conceptos = LeeConceptosBasicos(DataFactu);
}

bool MnemonicoValido(const QString& mnemonico) {
    // "Empresa1" passes; "Emp-1", "Emp 1" and an empty text fail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]+$"));
    return re.match(mnemonico).hasMatch();
}

bool FicheroValido(const QString& fichero) {
    // "emp_1.fdb" and "emp-1" pass. "a.b.fdb", "../emp" and "C:emp" fail, so no folder can be
    // given.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]+(\\.[A-Za-z0-9]+)?$"));
    return re.match(fichero).hasMatch();
}

}  // namespace esquema
