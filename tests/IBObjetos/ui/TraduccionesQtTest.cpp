/*
 * Checks that preparing the application installs Qt's Spanish translation, so Qt's own texts such
 * as "&Undo" come out in Spanish. Loading it again succeeds and still leaves a single translator
 * on the application. A window shown afterwards takes the utility component's simulated click.
 * When the folder lacks "qtbase_es.qm", the load fails, one "dalmuro.ui" warning naming the file
 * is logged, and the texts stay English. Each test removes the translators before and after so
 * that the order of tests does not matter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>

#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/ui/EntornoUI.h"

namespace {

QStringList& avisosUi() {
    // A plain-function message handler cannot capture, so the warnings go to this static list.
    static QStringList avisos;
    return avisos;
}

void guardaAviso(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    // Only warnings of the "dalmuro.ui" category are kept; other output is dropped.
    if (tipo == QtWarningMsg && QByteArray(contexto.category) == "dalmuro.ui") avisosUi() << texto;
}

// Leaves the application without the Spanish texts, as the other tests expect it.
void quitaTraducciones() {
    // The translators are the application's direct children; each is removed from the application
    // before being deleted.
    for (auto* t : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    FuncionesFicheros::instalaInterfaz(nullptr);
}

QString deshacer() { return QCoreApplication::translate("QLineEdit", "&Undo"); }

}  // namespace

// At start the standard menus and dialogs get Qt's Spanish texts, and the simulated keys and
// clicks of the utility component reach the widgets.
TEST(TraduccionesQt, AlPrepararLaAplicacionLosTextosDeQtSalenEnEspanol) {
    quitaTraducciones();
    ASSERT_EQ(deshacer(), "&Undo");
    EntornoUI::preparaAplicacion();
    EXPECT_EQ(deshacer(), "&Deshacer");
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), "Seleccionar todo");
    // A second load succeeds without adding a second translator.
    EXPECT_TRUE(EntornoUI::cargaTraduccionesQt());
    EXPECT_EQ(qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    QWidget ventana;
    ventana.setGeometry(40, 40, 100, 60);
    ventana.show();
    const QPoint centro = ventana.geometry().center();
    EXPECT_EQ(FuncionesFicheros::RatonClick(centro.x(), centro.y()), 2);
    // Lets the simulated click be delivered before the translators are removed.
    QApplication::processEvents();
    quitaTraducciones();
}

TEST(TraduccionesQt, SinElFicheroSeAvisaEnElRegistroYSigueEnIngles) {
    quitaTraducciones();
    QTemporaryDir vacia;
    avisosUi().clear();
    // The handler is in place only around the failing load and is then restored, so later output
    // is not captured.
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    EXPECT_FALSE(EntornoUI::cargaTraduccionesQt(vacia.path()));
    qInstallMessageHandler(anterior);
    EXPECT_EQ(deshacer(), "&Undo");
    ASSERT_EQ(avisosUi().size(), 1);
    EXPECT_TRUE(avisosUi().front().contains("qtbase_es.qm")) << avisosUi().front().toStdString();
}
