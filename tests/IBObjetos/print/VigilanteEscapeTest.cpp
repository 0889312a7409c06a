// The keyboard watch of a print run: it holds back the keys and clicks meant for the forms and
// remembers Esc, while a message box the run shows (a PDF viewer that is missing, a failed
// printer) closes with its own button and with Enter, as any box does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/ui/MensajesPantalla.h"
#include "tests/support/CapturasPrueba.h"

namespace {

// The system's box on screen, as the program shows it during a run, closed by `cierra` once it
// is up. Whether it closed, and what it answered.
struct Cierre {
    bool cerrada = false;
    core::Respuesta respuesta = core::Respuesta::Cancel;
};

Cierre MuestraYCierra(const std::function<void(QMessageBox&)>& cierra, const QString& captura = QString()) {
    Cierre c;
    bool intentado = false;
    // Looked for once the box's own loop runs; a box left open is closed by a later timer, so
    // that a failing test never hangs.
    QTimer::singleShot(50, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        if (!captura.isEmpty()) pruebas::Captura(*caja, captura);
        intentado = true;
        cierra(*caja);
    });
    QTimer::singleShot(2000, [&] {
        if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) caja->done(-1);
    });
    MensajesPantalla pantalla;
    c.respuesta = pantalla.muestra(core::TipoMensaje::Error, QStringLiteral("No se puede abrir Fichero_PDF.pdf"),
                                   core::Botones::Ok, QString());
    c.cerrada = intentado && c.respuesta == core::Respuesta::Ok;
    return c;
}

TEST(VigilanteEscape, UnaCajaDelTrabajoSeCierraConAceptarYConIntro) {
    QWidget formulario;
    auto* campo = new QLineEdit(&formulario);
    formulario.show();
    QApplication::setActiveWindow(&formulario);
    campo->setFocus();

    VigilanteEscape vigilante;
    // The form behind the run gets nothing typed.
    QTest::keyClicks(campo, QStringLiteral("abc"));
    EXPECT_TRUE(campo->text().isEmpty());

    const struct {
        const char* nombre;
        std::function<void(QMessageBox&)> cierra;
    } casos[] = {
        {"botón Aceptar",
         [](QMessageBox& caja) {
             QAbstractButton* aceptar = caja.button(QMessageBox::Ok);
             ASSERT_NE(aceptar, nullptr);
             EXPECT_EQ(aceptar->text(), "&Aceptar");
             QTest::mouseClick(aceptar, Qt::LeftButton);
         }},
        {"Intro", [](QMessageBox& caja) { QTest::keyClick(&caja, Qt::Key_Return); }},
        {"Intro del teclado numérico", [](QMessageBox& caja) { QTest::keyClick(&caja, Qt::Key_Enter); }},
    };
    bool primera = true;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Cierre r = MuestraYCierra(c.cierra, primera ? QStringLiteral("CajaDuranteImpresion") : QString());
        primera = false;
        EXPECT_TRUE(r.cerrada);
    }
    // Still watching once the box is gone: Esc is taken for the run.
    QTest::keyClick(campo, Qt::Key_Escape);
    EntornoImp().EscapePulsado = nullptr;
    EXPECT_TRUE(vigilante.Pulsado());
}

}  // namespace
