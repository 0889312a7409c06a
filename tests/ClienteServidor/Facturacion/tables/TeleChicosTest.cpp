// The card record form from the tables hub: no OK before a saved card, a refused save keeping
// what was typed, a taken code moved on, the last card's data brought in, the picture stored
// under the card's code.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"
#include "ClienteServidor/Facturacion/tables/FichasVecinas.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture that opens the tables hub on kind 71 and swaps its dialog runner. Instead of showing a
// modal form, the hub hands the THCHICOS form to the test's alAbrir callback and returns the
// form's result, so a test drives the form in place while Inserta is still running.
class EmpresaTeleChicos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
        TAp().PerfilUsuario = "Administrador";
        RegistraFichasVecinas();
        // Each test starts with no cards, so the codes and counts it checks depend only on the
        // rows it inserts.
        empresa.ejecuta("delete from Chicos");
        hub = std::make_unique<THTABLAS>();
        hub->EjecutaDialogo = [this](QDialog& d) {
            auto* f = qobject_cast<THCHICOS*>(&d);
            // A dialog that is not a THCHICOS, or one opened while no callback is set, counts as
            // rejected and is never driven.
            if (!f || !alAbrir) return int(QDialog::Rejected);
            alAbrir(*f);
            return f->result();
        };
        hub->MuestraTipo(71);
        // The hub and the search module are set to the same kind; after a save, the stored code is
        // read back from DMFactu().EnteroBusqueda.
        DMFactu().TipoConsulta = 71;
    }
    void TearDown() override {
        hub.reset();
        // The hub goes first, then the pending deferred deletes are flushed, so objects scheduled
        // with deleteLater are gone before the company copy is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConModulosEmpresa::TearDown();
    }

    std::unique_ptr<THTABLAS> hub;
    // Set by each test before it triggers the hub; runs inside the dialog call while the form is
    // open.
    std::function<void(THCHICOS&)> alAbrir;
};

TEST_F(EmpresaTeleChicos, SoloAceptaTrasGrabarYGuardaLoTecleado) {
    empresa.ejecuta(
        "insert into Chicos( CodigoChico, Nombre, Direccion, Colegio, NombreMama, Observaciones4, "
        "Tarjeta ) values( 5, 'ANA', 'C/ Sol 1', 'San Luis', 'Eva', 'Alergia', 'A-5' )");
    empresa.ejecuta(
        "insert into Chicos( CodigoChico, Nombre, Direccion, Colegio, NombreMama, Observaciones4, "
        "Tarjeta ) values( 6, 'LUIS', 'C/ Luna 2', 'San Pedro', 'Rosa', 'Ninguna', 'L-6' )");
    // The database refuses a name, as a failing save would.
    empresa.ejecuta("alter table Chicos add constraint CkChicosPrueba check ( Nombre <> 'FALLA' )");
    // The picture file is written inside the company copy's folder, and EligeImagen returns this
    // path instead of asking the user.
    const QString foto = QDir(empresa.carpeta().ruta()).filePath("foto.png");
    QImage imagen(8, 8, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(foto));

    int resultado = -1;
    QStringList vistos;
    alAbrir = [&](THCHICOS& f) {
        TIBDataGet& d = f.Conjunto();
        f.EligeImagen = [&](QWidget*) { return foto; };
        f.SBTraerUltimosClick();  // from card 6: not its name
        // The data brought in comes from the highest-coded card, 6, with its name and card number
        // left blank.
        EXPECT_EQ(d.fieldByName("Direccion").asString().trimmed(), "C/ Luna 2");
        EXPECT_EQ(d.fieldByName("Observaciones4").asString().trimmed(), "Ninguna");
        EXPECT_TRUE(d.fieldByName("Nombre").asString().trimmed().isEmpty());
        EXPECT_TRUE(d.fieldByName("Tarjeta").asString().trimmed().isEmpty());
        // Takes the picture returned by EligeImagen; after the hub returns, it is found stored
        // under the final code, 7.
        f.BUltimaFotoClick();
        // No name, then a name the database refuses: the card stays open on what was typed.
        mensajes->limpia();
        // The first save has no name and gives "Nombre InCorrecto ...", which is expected as the
        // first message seen.
        f.Grabar();
        d.fieldByName("Nombre").setString("FALLA");
        // Code 5 is taken, and so is 6, so a successful save moves this card on to 7.
        d.fieldByName("CodigoChico").setString("5");
        d.fieldByName("Colegio").setString("Otro");
        // The check constraint added above refuses "FALLA", so this second save fails in the
        // database rather than in the form's own checks.
        f.Grabar();
        vistos = mensajes->textos();
        EXPECT_FALSE(f.Guardada());
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_EQ(d.state(), fb::DataSetState::Insert);
        EXPECT_EQ(d.fieldByName("Nombre").asString().trimmed(), "FALLA");
        EXPECT_EQ(d.fieldByName("Colegio").asString().trimmed(), "Otro");
        pruebas::Captura(f, "THCHICOS-alta");
        d.fieldByName("Nombre").setString("MARIA");
        f.Grabar();
        EXPECT_TRUE(f.Guardada());
        resultado = f.result();
    };
    // Inserta opens the form through EjecutaDialogo, so everything in alAbrir has run by the time
    // this returns.
    hub->Comandos().Inserta();
    // At least two messages are expected: the missing name, then the database refusal.
    ASSERT_GE(vistos.size(), 2);
    EXPECT_EQ(vistos.first(), "Nombre InCorrecto ...");
    EXPECT_EQ(resultado, QDialog::Accepted);
    // Code 5 taken, and 6: stored as 7, with what was typed and brought in.
    EXPECT_EQ(empresa.texto("select Nombre || '|' || Colegio || '|' || Direccion || '|' || NombreMama from Chicos"
                            " where CodigoChico = 7"),
              "MARIA|Otro|C/ Luna 2|Rosa");
    // The picture row is keyed by the kind 'Chicos' and a description equal to the card's code.
    EXPECT_EQ(empresa.numero("select count(*) from Graficos where TipoGrafico = 'Chicos' and Descripcion = '7'"), 1);
    EXPECT_EQ(DMFactu().EnteroBusqueda, 7);
}

}  // namespace
