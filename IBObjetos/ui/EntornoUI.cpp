/*
 * Holds the one EntornoUI in a function-local static. reinicia replaces its contents with
 * defaults, keeping every reference already taken valid. cargaTraduccionesQt installs Qt's Spanish
 * catalogue once and marks it as a named child of the application. AnioTrabajo falls back to the
 * clock's year.
 */
#include "IBObjetos/ui/EntornoUI.h"

#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/ui/InyeccionEventos.h"
#include "IBObjetos/ui/RegistroUi.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {
EntornoUI& unico() {
    static EntornoUI e;
    return e;
}
}  // namespace

EntornoUI& EntornoUI::instancia() { return unico(); }

// Assigning a fresh object clears every hook and field while the static keeps its address.
void EntornoUI::reinicia() { unico() = EntornoUI(); }

bool EntornoUI::cargaTraduccionesQt(const QString& carpeta) {
    const QString catalogo = QStringLiteral("qtbase_es");
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    // Kept as a child of the application, under the catalogue's name, so a second call finds it.
    if (app->findChild<QTranslator*>(catalogo, Qt::FindDirectChildrenOnly)) return true;
    const QString donde =
        carpeta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : carpeta;
    auto traductor = std::make_unique<QTranslator>();
    // On failure the unique_ptr deletes the translator.
    if (!traductor->load(catalogo, donde) || !QCoreApplication::installTranslator(traductor.get())) {
        qCWarning(lcUi, "No se pueden cargar los textos de Qt en español (%s.qm en %s): menús y "
                        "diálogos estándar en inglés",
                  qUtf8Printable(catalogo), qUtf8Printable(donde));
        return false;
    }
    traductor->setObjectName(catalogo);
    // The application now owns it, under the name that the check above looks for.
    traductor.release()->setParent(app);
    return true;
}

void EntornoUI::preparaAplicacion() {
    cargaTraduccionesQt();
    InyeccionEventos::instala();
}

QString EntornoUI::AnioTrabajo() const {
    // For example, " 2025 " gives "2025", while "25" or an empty Periodo gives the clock's year.
    if (Periodo.trimmed().size() == 4) return Periodo.trimmed();
    return QString::number(core::Reloj::hoy().year());
}
