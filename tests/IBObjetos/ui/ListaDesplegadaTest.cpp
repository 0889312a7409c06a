// Escape while a combo's list is dropped down closes the list only: the dialog, which Escape
// would otherwise close through its exit button or by itself, stays open.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBDBSubeComboGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Escape as the keyboard delivers it: to the open list when there is one, else to the control.
void PulsaEscape(QWidget* control) {
    QWidget* destino = QApplication::activePopupWidget();
    if (destino && destino->focusWidget()) destino = destino->focusWidget();
    QTest::keyClick(destino ? destino : control, Qt::Key_Escape);
}

}  // namespace

TEST(ListaDesplegada, EscapeCierraSoloLaLista) {
    struct Caso {
        const char* nombre;
        std::function<QComboBox*(QDialog*)> crea;
    };
    const Caso casos[] = {
        {"TIBXComboGet", [](QDialog* d) { return new TIBXComboGet(d); }},
        {"TCombo2011", [](QDialog* d) { return new TCombo2011(d); }},
        {"TIBDBComboGet", [](QDialog* d) { return new TIBDBComboGet(d); }},
        {"TIBDBSubeComboGet", [](QDialog* d) { return new TIBDBSubeComboGet(d); }},
        {"TIBComboBox", [](QDialog* d) { return new TIBComboBox(d); }},
    };
    for (const bool conBotonSalir : {true, false}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (conBotonSalir ? " con Salir" : " sin Salir"));
            EntornoUI::reinicia();
            QDialog dialogo;
            auto* capa = new QVBoxLayout(&dialogo);
            QComboBox* combo = c.crea(&dialogo);
            combo->addItems({"Uno", "Dos", "Tres"});
            capa->addWidget(combo);
            if (conBotonSalir) {
                auto* salir = new TIBBoton(&dialogo);
                salir->PonATipoBoton(tbSalir);
                capa->addWidget(salir);
            }
            dialogo.show();
            QApplication::setActiveWindow(&dialogo);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
            combo->setFocus();
            combo->showPopup();
            ASSERT_TRUE(combo->view()->isVisible());

            PulsaEscape(combo);
            QApplication::processEvents();
            EXPECT_FALSE(combo->view()->isVisible());
            EXPECT_TRUE(dialogo.isVisible());
            EXPECT_EQ(dialogo.result(), 0);

            // With the list closed, Escape is the exit button's again (the offscreen platform
            // leaves the activation to the test).
            if (conBotonSalir) {
                QApplication::setActiveWindow(&dialogo);
                PulsaEscape(combo);
                QApplication::processEvents();
                EXPECT_FALSE(dialogo.isVisible());
            }
        }
    }
}
