// Closing a master card, however it goes (Escape, the window's close, a close while hidden, its
// destruction by the opener): the row not saved is dropped, and what the card's dataset held
// uncommitted is rolled back, so that no later commit of that transaction writes it. What the user
// typed on the card is never dropped without the question: save, discard or stay.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/THCLIENTES.h"
#include "ClienteServidor/Facturacion/masters/THPROVEEDORES.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/MensajesPantalla.h"
#include "IBObjetos/ui/TIBGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

enum class Salida { Escape, Cierre, CierreOculta, Destruccion };

class EmpresaCierreFichas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Peluqueria = QStringLiteral("No");
        TAp().Cunicultor = QStringLiteral("No");
        Cuenta(905, "430000905", "CLIENTE CINCO");
        Cuenta(906, "400000906", "PROVEEDOR SEIS");
        Cuenta(907, "430000907", "OTRO CLIENTE");
    }

    void Cuenta(int numero, const char* cuenta, const char* nombre) {
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"Codigo", numero},
                              {"CodigoCuentas", cuenta},
                              {"Denominacion", nombre},
                              {"Visible", "Si"},
                              {"Obsoleto", "No"}});
    }
    TIBDataGet& Cuentas() { return DMFactu().FCuentas; }

    // The list on the account, its row in edit, as the hub leaves it for the card.
    void EnEdicion(const char* cuenta) {
        // Closing the dataset first lets the new selectSql and its parameter take effect when Abre
        // runs. The ASSERT below returns only from this helper, so a missing account makes the
        // rest of the test run on an empty list.
        TIBDataGet& c = Cuentas();
        c.close();
        c.selectSql = QStringList{"select * from Cuentas", "where CodigoCuentas = :InCuenta"};
        c.param("InCuenta").setString(cuenta);
        c.Abre();
        ASSERT_FALSE(c.isEmpty());
        // Modifica puts the single row into edit, which is the state every card here expects to
        // find when it is created.
        c.Modifica();
    }
    // A write left in the dataset's transaction, as a command that failed half-way leaves it.
    void EscrituraSinConfirmar() {
        // The write goes through the dataset's own transaction, so it is part of what closing the
        // card has to roll back. The transaction is started only when it is not already running.
        fb::Transaction& t = *Cuentas().transaction();
        if (!t.active()) t.start();
        fb::Statement q(t.database(), &t);
        // Row 907 is not the one any card edits, so its Obs1 shows only whether the pending
        // transaction was undone. It does not show anything about the card's row.
        q.setSql("update Cuentas set Obs1 = 'SIN CONFIRMAR' where Codigo = 907");
        q.execQuery();
        // The statement is closed without a commit, which leaves the update pending in the
        // transaction.
        q.close();
    }
    // Shows the card and waits until it is the active window, so that key clicks reach its
    // widgets. The ASSERT returns only from Muestra.
    static void Muestra(QDialog& f) {
        f.show();
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // Closes the card the given way; `campo` is the field the user types in.
    static void Cierra(std::unique_ptr<QDialog>& f, QWidget* campo, Salida s) {
        // Escape and Cierre show the card first. CierreOculta calls close on a card that was never
        // shown. Destruccion deletes the card through the unique_ptr, which leaves f null.
        switch (s) {
            case Salida::Escape:
                // Escape needs the card visible and the field focused for the key to get there.
                // The expectation then checks that the key alone hid the card.
                Muestra(*f);
                campo->setFocus();
                QTest::keyClick(campo, Qt::Key_Escape);
                EXPECT_FALSE(f->isVisible());
                break;
            case Salida::Cierre:
                Muestra(*f);
                f->close();
                break;
            case Salida::CierreOculta: f->close(); break;
            case Salida::Destruccion: f.reset(); break;
        }
    }
    // Uno returns the text of the query's result through empresa.texto.
    std::string Uno(const QString& sql) { return empresa.texto(sql).toStdString(); }
};

// Runs every card with every exit, 2 × 4 = 8 rounds. Each round starts from the row in edit, a
// change in it and a pending write in the same transaction.
TEST_F(EmpresaCierreFichas, LoTecleadoSeDescartaYLoPendienteSeDeshace) {
    struct Ficha {
        const char* nombre;
        const char* cuenta;
        int numero;
        // crea builds the card and hands back, through the reference, the name field where a user
        // would type.
        std::function<std::unique_ptr<QDialog>(TIBGet*&)> crea;
    };
    const Ficha fichas[] = {
        {"clientes", "430000905", 905,
         [](TIBGet*& campo) {
             auto f = std::make_unique<THCLIENTES>();
             campo = f->EDenominacion;
             // Both card types come back as unique_ptr<QDialog>, so one Cierra serves them both.
             return std::unique_ptr<QDialog>(std::move(f));
         }},
        {"proveedores", "400000906", 906,
         [](TIBGet*& campo) {
             auto f = std::make_unique<THPROVEEDORES>();
             campo = f->EDenominacion;
             return std::unique_ptr<QDialog>(std::move(f));
         }},
    };
    const struct {
        const char* nombre;
        Salida salida;
    } salidas[] = {{"Escape", Salida::Escape},
                   {"cierre de la ventana", Salida::Cierre},
                   {"cierre oculta", Salida::CierreOculta},
                   {"destruida por quien la abrió", Salida::Destruccion}};

    for (const Ficha& ficha : fichas) {
        for (const auto& s : salidas) {
            SCOPED_TRACE(std::string(ficha.nombre) + ", " + s.nombre);
            // The stored name before the edit is the value that must still be there after the card
            // closes.
            const std::string antes =
                Uno(QString("select Denominacion from Cuentas where Codigo = %1").arg(ficha.numero));
            EnEdicion(ficha.cuenta);
            TIBGet* campo = nullptr;
            std::unique_ptr<QDialog> f = ficha.crea(campo);
            // The change is written into the dataset field directly, not typed on the card. The
            // expectations below require it to be dropped without any question.
            Cuentas().fieldByName("Denominacion").setString("TECLEADO SIN GRABAR");
            EscrituraSinConfirmar();
            // Messages are cleared here so that only those raised by the close are counted.
            mensajes->limpia();

            Cierra(f, campo, s.salida);

            // Whatever the exit, the dataset must have left edit.
            EXPECT_EQ(Cuentas().state(), fb::DataSetState::Browse);
            // Whatever commits that transaction later finds nothing of the card's in it.
            if (fb::Transaction* t = Cuentas().transaction(); t && t->active()) t->commit();
            EXPECT_EQ(Uno(QString("select Denominacion from Cuentas where Codigo = %1").arg(ficha.numero)), antes);
            EXPECT_EQ(Uno("select coalesce( Obs1, '' ) from Cuentas where Codigo = 907"), "");
            EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
            // f is already null after Destruccion, and reset on a null pointer does nothing.
            f.reset();
        }
    }
}

// Crosses eight closing cases with the two cards. Each case sets up the typing and the recorder's
// answer to the save question, then closes and checks the result.
TEST_F(EmpresaCierreFichas, LoTecleadoPreguntaGrabarDescartarOSeguir) {
    using R = core::Respuesta;
    // Nada types nothing. Nombre empties the field and types a name. Vacio only empties it.
    enum class Tecleo { Nada, Nombre, Vacio };
    const struct {
        const char* caso;
        Salida salida;
        Tecleo tecleo;
        R respuesta;
        // pregunta means the save question must appear. abierta means the card must still be
        // visible afterwards. grabada means the typed name must be stored and the result must be
        // Accepted.
        bool pregunta, abierta, grabada;
    } casos[] = {
        {"Escape sin teclear", Salida::Escape, Tecleo::Nada, R::Si, false, false, false},
        {"cierre sin teclear", Salida::Cierre, Tecleo::Nada, R::Si, false, false, false},
        {"Escape con tecleo, Cancelar", Salida::Escape, Tecleo::Nombre, R::Cancel, true, true, false},
        {"Escape con tecleo, No", Salida::Escape, Tecleo::Nombre, R::No, true, false, false},
        {"Escape con tecleo, Si", Salida::Escape, Tecleo::Nombre, R::Si, true, false, true},
        {"cierre con tecleo, Cancelar", Salida::Cierre, Tecleo::Nombre, R::Cancel, true, true, false},
        {"cierre con tecleo, Si", Salida::Cierre, Tecleo::Nombre, R::Si, true, false, true},
        // The card's own save refuses an empty name: it says so and the card stays as typed.
        {"Escape con el nombre borrado, Si", Salida::Escape, Tecleo::Vacio, R::Si, true, true, false},
    };
    const struct {
        const char* nombre;
        const char* cuenta;
        int numero;
        std::function<std::unique_ptr<QDialog>(TIBGet*&)> crea;
    } fichas[] = {
        {"clientes", "430000905", 905,
         [](TIBGet*& campo) {
             auto f = std::make_unique<THCLIENTES>();
             campo = f->EDenominacion;
             return std::unique_ptr<QDialog>(std::move(f));
         }},
        {"proveedores", "400000906", 906,
         [](TIBGet*& campo) {
             auto f = std::make_unique<THPROVEEDORES>();
             campo = f->EDenominacion;
             return std::unique_ptr<QDialog>(std::move(f));
         }},
    };
    for (const auto& ficha : fichas) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(ficha.nombre) + ", " + c.caso);
            const QString nombre = QString("select Denominacion from Cuentas where Codigo = %1").arg(ficha.numero);
            const std::string antes = Uno(nombre);
            EnEdicion(ficha.cuenta);
            TIBGet* campo = nullptr;
            std::unique_ptr<QDialog> f = ficha.crea(campo);
            Muestra(*f);
            campo->setFocus();
            // Pending events are processed so the focus has settled before any key is sent.
            QApplication::processEvents();
            if (c.tecleo != Tecleo::Nada) {
                // Select all followed by Backspace empties the field, whatever name it showed.
                campo->selectAll();
                QTest::keyClick(campo, Qt::Key_Backspace);
                if (c.tecleo == Tecleo::Nombre) QTest::keyClicks(campo, "NOMBRE TECLEADO");
            }
            // The field's text is kept so the test can check that a card which stays open still
            // shows it.
            const QString tecleado = campo->text();
            mensajes->limpia();
            // The recorder answers the first question with this value.
            mensajes->respuestas = {c.respuesta};

            // Escape goes to the focused name field. Cierre calls close on the shown card.
            if (c.salida == Salida::Escape)
                QTest::keyClick(campo, Qt::Key_Escape);
            else
                f->close();

            if (c.pregunta) {
                ASSERT_FALSE(mensajes->mensajes.empty());
                // The question has to be the save question, with the three buttons that map to
                // save, discard and stay.
                EXPECT_EQ(mensajes->mensajes[0].texto, "Desea Ud. Grabar las Modificaciones Realizadas ...");
                EXPECT_EQ(mensajes->mensajes[0].botones, core::Botones::SiNoCancel);
            } else {
                EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
            }
            EXPECT_EQ(f->isVisible(), c.abierta);
            if (c.abierta) {
                // Stays as typed, with the row still in edit.
                EXPECT_EQ(campo->text(), tecleado);
                EXPECT_EQ(Cuentas().state(), fb::DataSetState::Edit);
                // A card that stayed open is closed once more, answering No, so the common checks
                // after this branch see it closed.
                mensajes->respuestas = {R::No};
                f->close();
                EXPECT_FALSE(f->isVisible());
            } else {
                // A closed card reports Accepted only when its save ran.
                EXPECT_EQ(f->result(), c.grabada ? QDialog::Accepted : QDialog::Rejected);
            }
            EXPECT_EQ(Cuentas().state(), fb::DataSetState::Browse);
            if (fb::Transaction* t = Cuentas().transaction(); t && t->active()) t->commit();
            // After the commit, the stored name is the typed one only in the saved cases.
            // Otherwise it is the one from before.
            EXPECT_EQ(Uno(nombre), c.grabada ? "NOMBRE TECLEADO" : antes);
            // The saved name is put back so that the next case of the same card starts from the
            // same stored name.
            if (c.grabada)
                empresa.ejecuta(QString("update Cuentas set Denominacion = '%1' where Codigo = %2")
                                    .arg(QString::fromStdString(antes))
                                    .arg(ficha.numero));
            f.reset();
        }
    }
}

// The question as the user meets it: the system's box over the card, its Cancelar (Escape)
// keeping the card open with what was typed.
TEST_F(EmpresaCierreFichas, LaPreguntaEnPantalla) {
    // The on-screen message service replaces the recorder, so the real QMessageBox opens.
    core::ServicioMensajes::instala(std::make_unique<MensajesPantalla>());
    EnEdicion("430000905");
    THCLIENTES f;
    Muestra(f);
    f.EDenominacion->setFocus();
    f.EDenominacion->selectAll();
    QTest::keyClicks(f.EDenominacion, "NOMBRE TECLEADO");
    QString vista;
    // Escape on the field opens a modal box whose loop blocks keyClick. This single-shot timer
    // fires inside that loop 200 ms later, reads the box and presses its Escape.
    QTimer reloj;
    reloj.setSingleShot(true);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If no modal box is active yet, the handler returns without doing anything.
        if (!caja) return;
        vista = caja->text();
        // Offscreen the box is a window of its own: painted over the card's picture.
        QPixmap foto = f.grab();
        {
            QPainter p(&foto);
            const QPixmap c = caja->grab();
            // The box picture is centred on the card picture: (card width − box width) / 2 across,
            // and the same down.
            p.drawPixmap((foto.width() - c.width()) / 2, (foto.height() - c.height()) / 2, c);
        }
        QDir().mkpath(pruebas::CarpetaCapturas());
        foto.save(QDir(pruebas::CarpetaCapturas()).filePath("FichaClientePreguntaSalir.png"));
        // Escape on the box is its Cancelar, which must keep the card open with the typing.
        QTest::keyClick(caja, Qt::Key_Escape);
    });
    reloj.start(200);
    QTest::keyClick(f.EDenominacion, Qt::Key_Escape);
    EXPECT_EQ(vista, "Desea Ud. Grabar las Modificaciones Realizadas ...");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.EDenominacion->text(), "NOMBRE TECLEADO");
    // A recorder is put back and mensajes points at it, so the last close is answered No without a
    // box. The raw pointer stays valid while the service holds the recorder.
    auto registro = std::make_unique<core::RegistroMensajes>();
    mensajes = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    mensajes->respuestas = {core::Respuesta::No};
    f.close();
    EXPECT_FALSE(f.isVisible());
    // Answering No discarded the typing, so account 905 keeps the name inserted in SetUp.
    EXPECT_EQ(Uno("select Denominacion from Cuentas where Codigo = 905"), "CLIENTE CINCO");
}

}  // namespace
