// The close guard of a window holding typing, driven with Escape and the close button: each answer
// to the question (stay, drop, save, a refused save), nothing asked without typing, a form's own
// pendiente; the sign a numeric field gives for a key it refuses; the icon of a success notice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/AyudasVisuales.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/MensajesPantalla.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/VigilanteSalida.h"

namespace {

// A dialog with a field and a box; its save stores the field's text unless told to refuse.
struct Ficha {
    QDialog dialogo;
    QLineEdit* campo;
    QCheckBox* marca;
    VigilanteSalida* vigilante;
    core::RegistroMensajes* mensajes;
    QString grabado;
    int grabaciones = 0;
    bool rehusa = false;

    Ficha() {
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        auto* capa = new QVBoxLayout(&dialogo);
        campo = new QLineEdit(QStringLiteral("Inicial"), &dialogo);
        marca = new QCheckBox(&dialogo);
        capa->addWidget(campo);
        capa->addWidget(marca);
        vigilante = new VigilanteSalida(&dialogo, [this] {
            ++grabaciones;
            if (rehusa) return false;
            grabado = campo->text();
            dialogo.accept();
            return true;
        });
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
        campo->setFocus();
    }
    ~Ficha() { core::ServicioMensajes::instala(nullptr); }
    void escape() { QTest::keyClick(campo, Qt::Key_Escape); }
};

}  // namespace

TEST(VigilanteSalida, EscapeYCierrePreguntanConCadaRespuesta) {
    struct Caso {
        const char* nombre;
        bool cierre;  // the close button instead of Escape
        core::Respuesta respuesta;
        bool rehusa;
        bool abierta;
        int resultado;
        const char* grabado;
    };
    const Caso casos[] = {
        {"quedarse", false, core::Respuesta::Cancel, false, true, QDialog::Rejected, ""},
        {"descartar", false, core::Respuesta::No, false, false, QDialog::Rejected, ""},
        {"grabar", false, core::Respuesta::Si, false, false, QDialog::Accepted, "Tecleado"},
        {"grabado rehusado", false, core::Respuesta::Si, true, true, QDialog::Rejected, ""},
        {"cierre: quedarse", true, core::Respuesta::Cancel, false, true, QDialog::Rejected, ""},
        {"cierre: descartar", true, core::Respuesta::No, false, false, QDialog::Rejected, ""},
        {"cierre: grabar", true, core::Respuesta::Si, false, false, QDialog::Accepted, "Tecleado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ficha f;
        f.rehusa = c.rehusa;
        f.campo->selectAll();
        QTest::keyClicks(f.campo, "Tecleado");
        f.mensajes->respuestas = {c.respuesta};
        if (c.cierre)
            f.dialogo.close();
        else
            f.escape();
        ASSERT_EQ(f.mensajes->textos(), QStringList{core::TextoPreguntaSalida()});
        EXPECT_EQ(f.dialogo.isVisible(), c.abierta);
        EXPECT_EQ(f.dialogo.result(), c.resultado);
        EXPECT_EQ(f.grabado, QString::fromLatin1(c.grabado));
        // What was typed is still there when the window stays.
        if (c.abierta) {
            EXPECT_EQ(f.campo->text(), "Tecleado");
        }
    }
}

TEST(VigilanteSalida, SinTecleoNoPreguntaYLoDeshechoTampoco) {
    Ficha f;
    f.escape();
    EXPECT_FALSE(f.dialogo.isVisible());
    EXPECT_TRUE(f.mensajes->textos().isEmpty());

    // A box ticked and unticked again, a text typed back to what it was: nothing to lose.
    Ficha g;
    g.marca->click();
    g.marca->click();
    g.campo->selectAll();
    QTest::keyClicks(g.campo, "Inicial");
    EXPECT_FALSE(g.vigilante->Pendiente());
    g.marca->click();
    EXPECT_TRUE(g.vigilante->Pendiente());
    // A save of the form's own makes the window's state the saved one.
    g.mensajes->respuestas = {core::Respuesta::Si};
    EXPECT_TRUE(g.vigilante->PuedeSalir());
    EXPECT_EQ(g.grabaciones, 1);
    EXPECT_FALSE(g.vigilante->Pendiente());
}

TEST(VigilanteSalida, ElPendienteDeLaFormaManda) {
    auto registro = std::make_unique<core::RegistroMensajes>();
    core::RegistroMensajes* mensajes = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    QDialog d;
    bool pendiente = false;
    auto* v = new VigilanteSalida(&d, [] { return false; }, [&] { return pendiente; });
    auto* campo = new QLineEdit(&d);
    d.show();
    QTest::keyClicks(campo, "nada que grabar");
    EXPECT_FALSE(v->Pendiente());
    EXPECT_TRUE(v->Cambiado());
    pendiente = true;
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(mensajes->textos().size(), 1);
    core::ServicioMensajes::instala(nullptr);
}

// Letters typed into an amount, a quantity or a whole number: refused, with the hint under the
// field; the figures and the separator go in without one.
TEST(VigilanteSalida, LetrasEnUnImporteDanSenal) {
    EntornoUI::reinicia();
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    struct Caso {
        TTipoPicture picture;
        const char* teclas;
        const char* texto;
        bool pista;
    };
    const Caso casos[] = {
        {tpEuros, "12a", "12", true},
        {tpDecimal2, "x", "", true},
        {tpEntero, "3,", "3", true},  // no separator in a whole number: the comma is no figure
        {tpEuros, "7,5", "7,5", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        auto* campo = new TIBEditGet(&ventana, c.picture);
        capa->addWidget(campo);
        ventana.show();
        campo->setFocus();
        QTest::keyClicks(campo, QString::fromLatin1(c.teclas));
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.texto));
        const auto pistas = campo->findChildren<VentanaPista*>();
        ASSERT_EQ(pistas.size(), c.pista ? 1 : 0);
        if (c.pista) {
            EXPECT_EQ(pistas.front()->texto(), AyudasVisuales::TextoSoloCifras());
            EXPECT_TRUE(pistas.front()->isVisible());
        }
    }
    EntornoUI::reinicia();
}

// The system's success notices come as warnings: on screen they carry the information icon; a
// real warning keeps its own.
TEST(MensajesPantalla, LosAvisosDeExitoLlevanElIconoDeInformacion) {
    const struct {
        const char* texto;
        bool exito;
    } casos[] = {
        {"Operación Ocurrida Satisfactoriamente ...", true},
        {"Anticipo Contabilizado Correctamente ...", true},
        {"Empresa Cambiada con Exito, EMPRESA", true},
        {" Generados SATISFACTORIAMENTE", true},
        {"Fecha Incorrecta ...", false},
        {"Formato Fecha no Correcto ...,", false},
        {"Usuario No Autorizado ...", false},
    };
    MensajesPantalla pantalla;
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(MensajesPantalla::EsTextoExito(texto), c.exito);
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                icono = caja->icon();
                caja->accept();
            }
        });
        pantalla.muestra(core::TipoMensaje::Aviso, texto, core::Botones::Ok, QStringLiteral("Aviso"));
        EXPECT_EQ(icono, c.exito ? QMessageBox::Information : QMessageBox::Warning);
    }
}
