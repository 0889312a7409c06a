// The touch message box: each page's buttons give their answers, nothing else ends it, a long text
// stays inside the fixed window, and the helpers open it through the registry.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/pos/FinTicketsPrueba.h"

namespace {

// Presses the named button of the box once it is up.
void Pulsa(THMENSAJETACTIL& m, const char* Boton) {
    QTimer::singleShot(0, &m, [&m, Boton] {
        // Escape and closing the window are no answer.
        QTest::keyClick(&m, Qt::Key_Escape);
        m.close();
        m.findChild<QPushButton*>(Boton)->click();
    });
}

TEST(MensajeTactil, CadaBotonDaSuRespuesta) {
    struct Caso {
        void (THMENSAJETACTIL::*pregunta)(const QString&);
        const char* boton;
        int respuesta;
    };
    const Caso casos[] = {
        {&THMENSAJETACTIL::PreguntaSiNo, "BSi", 6},      {&THMENSAJETACTIL::PreguntaSiNo, "BNo", 7},
        {&THMENSAJETACTIL::Aviso, "BOk", 6},             {&THMENSAJETACTIL::PreguntaImpresion, "BImprimir", 1},
        {&THMENSAJETACTIL::PreguntaImpresion, "BPantalla", 8}, {&THMENSAJETACTIL::PreguntaImpresion, "BSalida", 2},
    };
    for (const Caso& c : casos) {
        THMENSAJETACTIL m;
        Pulsa(m, c.boton);
        (m.*c.pregunta)("¿Cobrar la mesa 4?");
        EXPECT_EQ(m.result(), c.respuesta) << c.boton;
        auto* memo = m.PMensajeTactil->currentWidget()->findChild<QPlainTextEdit*>();
        EXPECT_EQ(memo->toPlainText(), "¿Cobrar la mesa 4?");
    }
}

TEST(MensajeTactil, UnTextoLargoNoAgrandaLaVentana) {
    THMENSAJETACTIL m;
    const QString largo = QString("Obligatorio Pagar Documento COMPLETO ... ").repeated(12);
    Pulsa(m, "BOk");
    m.Aviso(largo);
    EXPECT_EQ(m.size(), QSize(450, 289));
    EXPECT_EQ(m.LMemoOk->toPlainText(), largo);
    EXPECT_EQ(m.LMemoOk->blockCount(), 1);
    EXPECT_FALSE(m.windowFlags() & Qt::WindowCloseButtonHint);
    // A second question shows only its own text.
    Pulsa(m, "BOk");
    m.Aviso("Otra");
    EXPECT_EQ(m.LMemoOk->toPlainText(), "Otra");
}

TEST(MensajeTactil, LosAtajosAbrenLaCajaRegistrada) {
    auto registro = std::make_unique<core::RegistroMensajes>();
    core::RegistroMensajes* mensajes = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    {
        RegistroFormularios::Temporal caja("THMENSAJETACTIL",
                                           [](QWidget* p) { return new pruebas::MensajeTactilRespondido(p); });
        pruebas::MensajeTactilRespondido::textos.clear();
        EXPECT_EQ(THMENSAJETACTIL::Pregunta(nullptr, "¿Seguro?"), THMENSAJETACTIL::kSi);
        EXPECT_EQ(THMENSAJETACTIL::Avisa(nullptr, "Hecho"), THMENSAJETACTIL::kOk);
        EXPECT_EQ(THMENSAJETACTIL::PideImpresion(nullptr, "¿Dónde?"), THMENSAJETACTIL::kImprimir);
        EXPECT_EQ(pruebas::MensajeTactilRespondido::textos, (QStringList{"¿Seguro?", "Hecho", "¿Dónde?"}));
    }
    // Without the box the registry says so and there is no answer.
    RegistroFormularios::instancia().Quita("THMENSAJETACTIL");
    EXPECT_EQ(THMENSAJETACTIL::Avisa(nullptr, "Hecho"), -1);
    EXPECT_EQ(mensajes->textos(), QStringList{RegistroFormularios::TextoNoDisponible("THMENSAJETACTIL")});
    core::ServicioMensajes::instala(nullptr);
}

}  // namespace
