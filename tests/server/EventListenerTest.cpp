// Database events through the server: posted by PSQL on one connection, heard on others.
#include "IBObjetos/db/Events.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/server/ServidorPrueba.h"

using namespace fb;

namespace {

// Collects what a listener emits; espera() runs the event loop until a condition holds, for at
// most a bounded time (the notice travels from the server on a thread of Firebird's).
class Avisos : public QObject {
public:
    explicit Avisos(EventListener& l) {
        connect(&l, &EventListener::posted, this, [this](const QString& n, int c) {
            recibidos.emplace_back(n, c);
            if (bucle_) bucle_->quit();
        });
        connect(&l, &EventListener::cancelled, this, [this] {
            ++cancelaciones;
            if (bucle_) bucle_->quit();
        });
    }
    int total(const QString& nombre) const {
        int n = 0;
        for (const auto& [e, c] : recibidos)
            if (e == nombre) n += c;
        return n;
    }
    bool espera(const std::function<bool()>& hecho, int ms = 15000) {
        const QDeadlineTimer fin(ms);
        while (!hecho()) {
            if (fin.hasExpired()) return false;
            QEventLoop bucle;
            QTimer::singleShot(fin.remainingTime(), &bucle, &QEventLoop::quit);
            bucle_ = &bucle;
            bucle.exec();
            bucle_ = nullptr;
        }
        return true;
    }

    std::vector<std::pair<QString, int>> recibidos;
    int cancelaciones = 0;

private:
    QEventLoop* bucle_ = nullptr;
};

class Eventos : public pruebas::ConServidor {
protected:
    // Runs a statement in its own transaction on the given connection; commits or rolls back.
    static void enTransaccion(Attachment& db, const QString& sql, bool confirma = true) {
        Transaction t(&db);
        Statement s(&db, &t);
        s.setParamCheck(false);
        s.setSql(sql);
        s.execQuery();
        if (confirma) t.commit();
        else t.rollback();
    }
    static void avisa(Attachment& db, const QString& evento, bool confirma = true) {
        enTransaccion(db, "execute block as begin post_event '" + evento + "'; end", confirma);
    }
};

}  // namespace

TEST_F(Eventos, llegaAOtrasConexionesAlConfirmarSoloLoRegistrado) {
    Attachment a, b;
    conecta(a);
    conecta(b);
    EventListener oyenteA(&a), oyenteB(&b);
    oyenteA.setEvents({"Mensaje", "Listado"});
    oyenteB.setEvents({"Mensaje"});
    oyenteA.registerEvents();
    oyenteB.registerEvents();
    EXPECT_TRUE(oyenteA.registered());
    Avisos avisosA(oyenteA), avisosB(oyenteB);

    // A rolled-back post is never delivered; an unregistered name neither.
    avisa(db(), "Mensaje", false);
    avisa(db(), "Otro");
    avisa(db(), "Listado");
    ASSERT_TRUE(avisosA.espera([&] { return !avisosA.recibidos.empty(); }));
    EXPECT_EQ(avisosA.recibidos.front(), std::make_pair(QString("Listado"), 1));

    avisa(db(), "Mensaje");
    ASSERT_TRUE(avisosA.espera([&] { return avisosA.total("Mensaje") >= 1; }));
    ASSERT_TRUE(avisosB.espera([&] { return avisosB.total("Mensaje") >= 1; }));
    EXPECT_EQ(avisosA.total("Mensaje"), 1);
    EXPECT_EQ(avisosA.total("Listado"), 1);
    EXPECT_EQ(avisosB.total("Mensaje"), 1);
    EXPECT_EQ(avisosB.total("Listado"), 0);
    for (const auto& r : avisosA.recibidos) EXPECT_NE(r.first, "Otro");
}

TEST_F(Eventos, sigueEscuchandoYCuentaLosAvisosDeUnProcedimiento) {
    ejecuta("create procedure prMensaje as begin post_event 'Mensaje'; end");
    Attachment a;
    conecta(a);
    EventListener oyente(&a);
    oyente.setEvents({"Mensaje"});
    oyente.registerEvents();
    Avisos avisos(oyente);

    // Posts made before the listener hears the first one still count: the counts are the
    // server's, not the number of notices.
    for (int i = 0; i < 3; ++i) enTransaccion(db(), "execute procedure prMensaje");
    ASSERT_TRUE(avisos.espera([&] { return avisos.total("Mensaje") >= 3; }));
    // And it goes on listening after each notice.
    enTransaccion(db(), "execute procedure prMensaje");
    ASSERT_TRUE(avisos.espera([&] { return avisos.total("Mensaje") >= 4; }));
    EXPECT_EQ(avisos.total("Mensaje"), 4);
    for (const auto& r : avisos.recibidos) EXPECT_GT(r.second, 0);
    EXPECT_EQ(avisos.cancelaciones, 0);
    EXPECT_TRUE(oyente.registered());
}

TEST_F(Eventos, dejaDeAvisarAlQuitarseYSePuedeVolverARegistrar) {
    Attachment a;
    conecta(a);
    EventListener quitado(&a), testigo(&a);
    quitado.setEvents({"Mensaje"});
    testigo.setEvents({"Mensaje"});
    quitado.registerEvents();
    testigo.registerEvents();
    Avisos avisosQuitado(quitado), avisosTestigo(testigo);

    quitado.unregisterEvents();
    EXPECT_FALSE(quitado.registered());
    avisa(db(), "Mensaje");
    ASSERT_TRUE(avisosTestigo.espera([&] { return avisosTestigo.total("Mensaje") == 1; }));

    // Registered again: it hears the next post, and only that one.
    quitado.registerEvents();
    avisa(db(), "Mensaje");
    ASSERT_TRUE(avisosQuitado.espera([&] { return avisosQuitado.total("Mensaje") >= 1; }));
    ASSERT_TRUE(avisosTestigo.espera([&] { return avisosTestigo.total("Mensaje") == 2; }));
    EXPECT_EQ(avisosQuitado.total("Mensaje"), 1);
}

TEST_F(Eventos, destruirODesconectarConAvisosEnCaminoNoRompeNada) {
    Attachment a;
    conecta(a);
    {
        // Destroyed while a notice may be on its way from the server.
        auto oyente = std::make_unique<EventListener>(&a);
        oyente->setEvents({"Mensaje"});
        oyente->registerEvents();
        avisa(db(), "Mensaje");
        oyente.reset();
    }
    // The attachment goes on working and a new listener hears the next post.
    EventListener oyente(&a);
    oyente.setEvents({"Mensaje"});
    oyente.registerEvents();
    Avisos avisos(oyente);
    avisa(db(), "Mensaje");
    ASSERT_TRUE(avisos.espera([&] { return avisos.total("Mensaje") == 1; }));

    // The attachment closes under a registered listener: it is no longer registered, posts made
    // meanwhile reach nobody, and it registers again once reconnected.
    a.disconnect();
    EXPECT_FALSE(oyente.registered());
    avisa(db(), "Mensaje");
    a.connect();
    oyente.registerEvents();
    avisa(db(), "Mensaje");
    ASSERT_TRUE(avisos.espera([&] { return avisos.total("Mensaje") == 2; }));
    EXPECT_EQ(avisos.total("Mensaje"), 2);
}

TEST_F(Eventos, registrarSinConexionONombresValidosFalla) {
    EventListener sinBase;
    sinBase.setEvents({"Mensaje"});
    EXPECT_THROW(sinBase.registerEvents(), Error);

    Attachment a;
    a.setDatabaseName(nombre());
    EventListener desconectado(&a);
    desconectado.setEvents({"Mensaje"});
    EXPECT_THROW(desconectado.registerEvents(), Error);

    conecta(a);
    EventListener oyente(&a);
    EXPECT_THROW(oyente.registerEvents(), Error);  // no names
    for (const QString& malo : {QString(""), QString(256, 'x')}) {
        oyente.setEvents({"Mensaje", malo});
        EXPECT_THROW(oyente.registerEvents(), Error) << malo.size();
        EXPECT_FALSE(oyente.registered());
    }
    oyente.setEvents({QString(255, 'x')});
    EXPECT_NO_THROW(oyente.registerEvents());
}
