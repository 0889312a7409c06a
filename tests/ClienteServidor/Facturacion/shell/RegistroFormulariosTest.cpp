// The form registry: an absent form is told to the user and gives nothing; a registered one is
// made with its parent, run modally after the caller prepared it and destroyed afterwards; a
// registration for a scope gives the earlier factory back; a form that takes the screens' context
// is made with the current data-module set's.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

class RegistroFormulariosTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = std::make_unique<core::RegistroMensajes>();
        mensajes = r.get();
        core::ServicioMensajes::instala(std::move(r));
    }
    void TearDown() override { core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>()); }

    RegistroFormularios& registro = RegistroFormularios::instancia();
    core::RegistroMensajes* mensajes = nullptr;
};

TEST_F(RegistroFormulariosTest, UnFormularioAusenteSeDiceYNoSeFinge) {
    ASSERT_FALSE(registro.Existe(QStringLiteral("THNOEXISTE")));
    QWidget padre;
    EXPECT_EQ(registro.Crea(QStringLiteral("THNOEXISTE"), &padre), nullptr);
    EXPECT_TRUE(padre.children().isEmpty());
    bool preparado = false;
    EXPECT_EQ(registro.EjecutaModal(QStringLiteral("THNOEXISTE"), &padre, [&](QDialog&) { preparado = true; }), -1);
    EXPECT_FALSE(preparado);
    const QString texto = QStringLiteral("Formulario THNOEXISTE no Disponible en esta Versión ...");
    EXPECT_EQ(mensajes->textos(), QStringList({texto, texto}));
    EXPECT_FALSE(registro.Disponible(QStringLiteral("thnoexiste")));
    EXPECT_EQ(mensajes->mensajes.size(), 3u);
}

TEST_F(RegistroFormulariosTest, ElRegistradoSeHaceConSuPadreYSeQuita) {
    QWidget padre;
    {
        RegistroFormularios::Temporal t(QStringLiteral("THPRUEBA"), [](QWidget* p) { return new QWidget(p); });
        EXPECT_TRUE(registro.Existe(QStringLiteral("thprueba")));  // names without regard to case
        EXPECT_TRUE(registro.Clases().contains(QStringLiteral("THPRUEBA")));
        QWidget* w = registro.Crea(QStringLiteral("ThPrueba"), &padre);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), &padre);
    }
    EXPECT_FALSE(registro.Existe(QStringLiteral("THPRUEBA")));
    EXPECT_TRUE(mensajes->mensajes.empty());

    // A scope's registration gives the earlier factory back; Quita removes it for good.
    registro.Registra(QStringLiteral("THPRUEBA"), [](QWidget* p) { return new QDialog(p); });
    {
        RegistroFormularios::Temporal t(QStringLiteral("THPRUEBA"), [](QWidget* p) { return new QLineEdit(p); });
        std::unique_ptr<QWidget> w(registro.Crea(QStringLiteral("THPRUEBA")));
        EXPECT_NE(qobject_cast<QLineEdit*>(w.get()), nullptr);
    }
    std::unique_ptr<QWidget> w(registro.Crea(QStringLiteral("THPRUEBA")));
    EXPECT_NE(qobject_cast<QDialog*>(w.get()), nullptr);
    registro.Quita(QStringLiteral("THPRUEBA"));
    EXPECT_FALSE(registro.Existe(QStringLiteral("THPRUEBA")));
}

TEST_F(RegistroFormulariosTest, ElModalSePreparaCorreYSeDestruye) {
    QPointer<QDialog> hecho;
    RegistroFormularios::Temporal t(QStringLiteral("THMODAL"), [&](QWidget* p) {
        auto* d = new QDialog(p);
        auto* e = new QLineEdit(d);
        e->setObjectName(QStringLiteral("ECodigo"));
        // The form saves on its own once shown: its result is the one returned.
        QTimer::singleShot(0, d, [d] { d->done(d->findChild<QLineEdit*>(QStringLiteral("ECodigo"))->text().toInt()); });
        hecho = d;
        return d;
    });
    QWidget padre;
    QString titulo;
    const int r = registro.EjecutaModal(QStringLiteral("THMODAL"), &padre, [&](QDialog& d) {
        EXPECT_EQ(d.parentWidget(), &padre);
        d.setWindowTitle(QStringLiteral("Altas"));
        d.findChild<QLineEdit*>(QStringLiteral("ECodigo"))->setText(QStringLiteral("7"));
        titulo = d.windowTitle();
    });
    EXPECT_EQ(r, 7);
    EXPECT_EQ(titulo, QStringLiteral("Altas"));
    EXPECT_TRUE(hecho.isNull());  // destroyed with the call

    // A form that is not a dialog cannot run modally: the message, and it goes.
    QPointer<QWidget> suelto;
    RegistroFormularios::Temporal s(QStringLiteral("THSUELTO"), [&](QWidget* p) { return suelto = new QWidget(p); });
    EXPECT_EQ(registro.EjecutaModal(QStringLiteral("THSUELTO"), &padre), -1);
    EXPECT_TRUE(suelto.isNull());
    EXPECT_EQ(mensajes->textos(),
              QStringList({QStringLiteral("Formulario THSUELTO no Disponible en esta Versión ...")}));
}

class FormaConContexto : public QWidget {
public:
    FormaConContexto(const ContextoPantalla& c, QWidget* padre) : QWidget(padre), contexto(c) {}
    ContextoPantalla contexto;
};

TEST_F(RegistroFormulariosTest, LaFormaQueTomaElContextoLoRecibeDelJuegoActual) {
    registro.RegistraForma<FormaConContexto>(QStringLiteral("THCONCONTEXTO"));
    registro.RegistraForma<QLineEdit>(QStringLiteral("THSINCONTEXTO"));
    QWidget padre;

    // Without a data-module set there is no context to give: nothing is made, and the user is told.
    ASSERT_EQ(ModulosDatos::instancia(), nullptr);
    EXPECT_EQ(registro.Crea(QStringLiteral("THCONCONTEXTO"), &padre), nullptr);
    EXPECT_EQ(mensajes->mensajes.size(), 1u);

    pruebas::CarpetaPrueba carpeta;
    {
        ModulosDatos modulos;
        auto* f = dynamic_cast<FormaConContexto*>(registro.Crea(QStringLiteral("THCONCONTEXTO"), &padre));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->parentWidget(), &padre);
        // The parts are those of the set's own modules, not copies.
        EXPECT_EQ(&f->contexto.Factu(), &modulos.DMFactu());
        EXPECT_EQ(&f->contexto.Numeracion(), static_cast<NumeracionFactu*>(&modulos.DMFactu()));
        EXPECT_EQ(&f->contexto.Lineas(), static_cast<LineasFactu*>(&modulos.DMFactu()));
        EXPECT_EQ(&f->contexto.Conexion().DataFactu, &modulos.DMFactu().DataFactu);
        EXPECT_EQ(&f->contexto.Procesos(), &modulos.DMProcesos());
        EXPECT_EQ(&f->contexto.Ap(), &modulos.Ap());
        // A form that does not take it is made with its parent alone.
        QWidget* sin = registro.Crea(QStringLiteral("THSINCONTEXTO"), &padre);
        EXPECT_NE(qobject_cast<QLineEdit*>(sin), nullptr);
        delete f;
        delete sin;
    }
    registro.Quita(QStringLiteral("THCONCONTEXTO"));
    registro.Quita(QStringLiteral("THSINCONTEXTO"));
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
}

}  // namespace
