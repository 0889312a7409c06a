// The runner of user commands: a failure of the database or of anything else is shown once, in the
// failure's words or the caller's, and logged under the caller's category with the command's name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLoggingCategory>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

// The category named "dalmuro.pruebacomando" is passed as the runner's first argument, so every
// expected log line starts with this name. That shows the runner logs under the caller's category
// rather than one of its own.
Q_LOGGING_CATEGORY(lcPruebaComando, "dalmuro.pruebacomando")

namespace {

// Function-local static list shared by the message handler and the tests. `qInstallMessageHandler`
// takes a plain function pointer that cannot capture, so the handler needs a global place to
// write. It is cleared in SetUp and again before each case.
QStringList& Registro() {
    static QStringList r;
    return r;
}

// Keeps only warning-level messages and stores each as "category | text". Debug, info and critical
// output is dropped, so the expected lists describe warnings alone.
void Guarda(QtMsgType tipo, const QMessageLogContext& c, const QString& texto) {
    if (tipo == QtWarningMsg) Registro() << QString::fromUtf8(c.category) + QStringLiteral(" | ") + texto;
}

class ComandoUsuario : public ::testing::Test {
protected:
    // Installs a fresh RegistroMensajes as the message service and keeps a raw pointer to it for
    // the assertions. The log is cleared before the capturing handler goes in. The handler it
    // replaces is saved so TearDown can put it back.
    void SetUp() override {
        auto r = std::make_unique<core::RegistroMensajes>();
        mensajes = r.get();
        core::ServicioMensajes::instala(std::move(r));
        Registro().clear();
        anterior = qInstallMessageHandler(Guarda);
    }
    // Undoes SetUp in reverse: the saved handler comes back first, then a new registry replaces
    // whatever service the test left installed. The third test swaps in its own service, which is
    // why the service is reinstalled here.
    void TearDown() override {
        qInstallMessageHandler(anterior);
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
    }
    core::RegistroMensajes* mensajes = nullptr;
    QtMessageHandler anterior = nullptr;
};

TEST_F(ComandoUsuario, CadaFalloSeMuestraUnaVezYSeRegistra) {
    // One row of the table. `hecho` is the expected return value, `aviso` is passed unchanged as
    // the runner's fourth argument, and `caja`/`linea` are the single box and single log line
    // expected.
    struct Caso {
        const char* que;
        std::function<void()> orden;
        shell::AvisoComando aviso;
        bool hecho;
        QString caja;   // empty: no box
        QString linea;  // empty: nothing logged
    };
    const Caso casos[] = {
        {"bien", [] {}, {}, true, {}, {}},
        {"base de datos",
         [] { throw fb::Error(QStringLiteral("lock conflict on no wait transaction"), -901); },
         {},
         false,
         QStringLiteral("lock conflict on no wait transaction"),
         QStringLiteral("dalmuro.pruebacomando | Grabar: lock conflict on no wait transaction")},
        {"otro fallo",
         [] { throw std::runtime_error("Artículo No Existe"); },
         {},
         false,
         QStringLiteral("Artículo No Existe"),
         QStringLiteral("dalmuro.pruebacomando | Grabar: Artículo No Existe")},
        // The caller's text in the box; the log keeps the failure's own.
        {"texto propio",
         [] { throw fb::Error(QStringLiteral("deadlock")); },
         {QStringLiteral("Error en Tabla ...")},
         false,
         QStringLiteral("Error en Tabla ..."),
         QStringLiteral("dalmuro.pruebacomando | Grabar: deadlock")},
        {"texto y fallo",
         [] { throw std::runtime_error("sin papel"); },
         {QStringLiteral("Error en el Cierre de Compras ...\n"), true},
         false,
         QStringLiteral("Error en el Cierre de Compras ...\nsin papel"),
         QStringLiteral("dalmuro.pruebacomando | Grabar: sin papel")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Both the boxes and the log are reset per case, so each case is checked only against its
        // own output.
        mensajes->limpia();
        Registro().clear();
        // The command name "Grabar" appears between the category and the failure text in every
        // expected line. For example, the "texto propio" case expects "dalmuro.pruebacomando |
        // Grabar: deadlock".
        EXPECT_EQ(shell::EjecutaComando(lcPruebaComando, "Grabar", c.orden, c.aviso), c.hecho);
        // Comparing against a list of at most one element proves the failure is shown exactly
        // once. A second box would make the list longer and fail the check.
        EXPECT_EQ(mensajes->textos(), c.caja.isEmpty() ? QStringList() : QStringList{c.caja});
        if (!c.caja.isEmpty()) {
            // The box must be an error box, not a warning or information box.
            EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
        }
        EXPECT_EQ(Registro(), c.linea.isEmpty() ? QStringList() : QStringList{c.linea});
    }
}

// Uses the overload with no AvisoComando, where the command is a callable returning bool and the
// runner passes its answer through.
TEST_F(ComandoUsuario, ElComandoQueResponde) {
    // A command that answers itself: its answer when it ran, false when it failed.
    EXPECT_TRUE(shell::EjecutaComando(lcPruebaComando, "Sí", [] { return true; }));
    EXPECT_FALSE(shell::EjecutaComando(lcPruebaComando, "No", [] { return false; }));
    // The explicit `-> bool` makes this throwing lambda a bool-returning command like the two
    // above. Without it, the lambda's return type would be deduced as void.
    EXPECT_FALSE(shell::EjecutaComando(lcPruebaComando, "Falla", []() -> bool { throw std::runtime_error("x"); }));
    // Only the throwing command produced a box. The plain `false` answer from "No" shows nothing,
    // so the list holds just "x".
    EXPECT_TRUE(mensajes->textos() == QStringList{QStringLiteral("x")});
}

TEST_F(ComandoUsuario, LaEsperaAcabaAntesDeLaCaja) {
    // The hourglass of a command is gone whichever way it ends, before its failure is shown.
    bool esperaEnCaja = true;
    struct Mira : core::ServicioMensajes {
        bool* visto;
        explicit Mira(bool* v) : visto(v) {}
        core::Respuesta muestra(core::TipoMensaje, const QString&, core::Botones, const QString&) override {
            *visto = QApplication::overrideCursor() != nullptr;
            return core::Respuesta::Ok;
        }
    };
    // Replaces the registry installed by SetUp, so `mensajes` receives nothing in this test.
    // TearDown installs a registry again.
    core::ServicioMensajes::instala(std::make_unique<Mira>(&esperaEnCaja));
    bool esperaDentro = false;
    shell::AvisoComando espera;
    // Espera asks the runner to show an override cursor while the command runs.
    espera.Espera = true;
    EXPECT_FALSE(shell::EjecutaComando(
        lcPruebaComando, "Regula",
        [&] {
            // Records from inside the command that the cursor is active while it runs.
            esperaDentro = QApplication::overrideCursor() != nullptr;
            throw std::runtime_error("fallo");
        },
        espera));
    EXPECT_TRUE(esperaDentro);
    // False here means the cursor had already been removed when the failure box was shown.
    EXPECT_FALSE(esperaEnCaja);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The successful path must restore the cursor too, checked again below.
    EXPECT_TRUE(shell::EjecutaComando(
        lcPruebaComando, "Regula", [] {}, espera));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
