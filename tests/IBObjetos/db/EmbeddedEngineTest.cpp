// Two processes on one embedded database: this test program run again as the two of them.
#include "IBObjetos/db/EmbeddedEngine.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <iostream>
#include <string>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"

using namespace fb;

namespace {

// Only as a child of the test below: opens the database (shared when told), writes its row, says
// "abierta" and holds the attachment until its input ends.
TEST(MotorEmbebidoHijo, AbreEscribeYEspera) {
    // The whole test program also runs this test, so without the variable set by Arranca it skips
    // instead of opening anything.
    const QString base = qEnvironmentVariable("PRUEBA_MOTOR_BASE");
    if (base.isEmpty()) GTEST_SKIP() << "sólo como proceso hijo";
    const QString carpeta = qEnvironmentVariable("PRUEBA_MOTOR_CARPETA");
    // Sharing is asked for only when the parent passed a folder; with none the child opens the
    // database unshared.
    if (!carpeta.isEmpty()) {
        ASSERT_TRUE(EmbeddedEngine::share(carpeta));
    }
    Attachment db;
    db.setDatabaseName(base);
    pruebas::credencialesPrueba(db);
    try {
        db.connect();
    } catch (const Error& e) {
        // The open problem is printed as its enum's integer value, which is the text the parent
        // matches; returning here still lets the child exit with code 0.
        std::printf("problema %d\n", static_cast<int>(e.openProblem()));
        std::fflush(stdout);
        return;
    }
    {
        // The committed row with this process's id lets the parent count, afterwards, how many
        // children really opened the database.
        Transaction t(&db);
        Statement s(&db, &t);
        s.setSql("insert into Procesos (Pid) values (:Pid)");
        s.param("Pid").setInteger(QCoreApplication::applicationPid());
        s.execQuery();
        t.commit();
    }
    // Printed only after the commit, so a parent that sees it knows the row is stored and the
    // attachment is still held.
    std::printf("abierta\n");
    std::fflush(stdout);
    std::string linea;
    // Blocks until the parent closes the write channel, keeping the database in use while the
    // second child tries to open it.
    std::getline(std::cin, linea);
    db.disconnect();
}

struct Hijo {
    QProcess p;
    QByteArray salida;
    bool espera(const QByteArray& texto) {
        // The loop stops once the text is seen, the child has ended, or 30 seconds pass with no
        // output; the read after it collects output left by a child that has already exited.
        while (!salida.contains(texto) && p.state() != QProcess::NotRunning && p.waitForReadyRead(30000))
            salida += p.readAll();
        salida += p.readAll();
        return salida.contains(texto);
    }
};

void Arranca(Hijo& h, const QString& base, const QString& carpeta) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("PRUEBA_MOTOR_BASE", base);
    if (!carpeta.isEmpty()) entorno.insert("PRUEBA_MOTOR_CARPETA", carpeta);
    h.p.setProcessEnvironment(entorno);
    h.p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=MotorEmbebidoHijo.AbreEscribeYEspera"});
    ASSERT_TRUE(h.p.waitForStarted());
}

TEST(MotorEmbebido, CompartidoDosProcesosAbrenLaMismaBaseYSinCompartirElSegundoOyeQueEstaEnUso) {
    for (const bool compartido : {true, false}) {
        SCOPED_TRACE(compartido ? "compartido" : "sin compartir");
        pruebas::BaseDatosPrueba base;
        base.ejecuta("create table Procesos (Pid integer)");
        base.db().disconnect();
        const QString carpeta = compartido ? base.carpeta().fichero("motor") : QString();
        Hijo primero, segundo;
        Arranca(primero, base.ruta(), carpeta);
        // The second child starts only after the first reports it is open.
        ASSERT_TRUE(primero.espera("abierta\n")) << primero.salida.toStdString();
        Arranca(segundo, base.ruta(), carpeta);
        if (compartido) {
            EXPECT_TRUE(segundo.espera("abierta\n")) << segundo.salida.toStdString();
        } else {
            const QByteArray enUso = "problema " + QByteArray::number(int(Error::OpenProblem::InUse)) + "\n";
            EXPECT_TRUE(segundo.espera(enUso)) << segundo.salida.toStdString();
        }
        for (Hijo* h : {&primero, &segundo}) {
            h->p.closeWriteChannel();
            EXPECT_TRUE(h->p.waitForFinished(30000));
            EXPECT_EQ(h->p.exitCode(), 0) << h->salida.toStdString();
        }
        base.db().connect();
        // Shared, both children wrote a row, giving "2"; unshared, only the first did, giving "1".
        EXPECT_EQ(base.primerValor("select count(*) from Procesos"), compartido ? "2" : "1");
    }
}

}  // namespace
