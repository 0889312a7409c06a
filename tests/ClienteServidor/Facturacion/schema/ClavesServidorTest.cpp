// Key procedures, the message and listing events and the mail trigger, on a copy of the company
// template, through plain SQL as the stations run it.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "IBObjetos/db/Events.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

// Runs one statement in a transaction of its own, committed or rolled back; gives its first row.
std::vector<fb::Value> Ejecuta(fb::Attachment& db, const QString& sql, bool confirma = true) {
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setParamCheck(false);
    s.setSql(sql);
    s.execQuery();
    std::vector<fb::Value> fila;
    if (!s.eof()) fila = s.row();
    s.close();
    if (confirma) t.commit();
    else t.rollback();
    return fila;
}

double Numero(fb::Attachment& db, const QString& sql) { return Ejecuta(db, sql).at(0).asDouble(); }

// A second station on the same database file.
struct Puesto {
    fb::Attachment db;
    explicit Puesto(const QString& ruta) {
        db.setDatabaseName(ruta);
        pruebas::credencialesPrueba(db);
        db.connect();
    }
};

// What a listener hears; espera() runs the event loop until the condition holds, bounded.
class Avisos : public QObject {
public:
    explicit Avisos(fb::EventListener& l) {
        connect(&l, &fb::EventListener::posted, this, [this](const QString& n, int c) {
            veces[n] += c;
            if (bucle_) bucle_->quit();
        });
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
    std::map<QString, int> veces;

private:
    QEventLoop* bucle_ = nullptr;
};

}  // namespace

TEST(EmpresaClaves, CadaProcedimientoDaElSiguienteValorDeSuPropioGenerador) {
    const struct {
        const char* procedimiento;
        const char* generador;
    } claves[] = {
        {"PrNuevoGraficos", "GeGraficos"},
        {"PrNuevoAgenda", "GeAgenda"},
        {"PrNuevoMensaje", "GeMensaje"},
        {"PrNuevoCorreo", "GeCorreo"},
        {"PrNuevoAutonomos", "GeAutonomos"},
        {"PrNuevoUbicaciones", "GeUbicaciones"},
        {"PrNuevoReferenciasClientes", "GeReferenciasClientes"},
        {"PrNuevoTarifasFamilia", "GeTarifasFamilia"},
        {"PrNuevoKilosMensajeria", "GeKilosMensajeria"},
        {"PrNuevoPreciosMensajeria", "GePreciosMensajeria"},
        {"PrNuevoPreciosEspeciales", "GePreciosEspeciales"},
        {"PrNuevoPeriodicos", "GePeriodicos"},
        {"PrNuevoTraspases", "GeTraspases"},
        {"PrNuevoRegulaStocks", "GeRegulaStocks"},
        {"PrNuevoDisenosDocumentos", "GeDisenosDocumentos"},
        {"PrNuevaCabPedidosVentas", "GeCabPedidosVentas"},
        {"PrNuevaLinPedidosVentas", "GeLinPedidosVentas"},
        {"PrNuevaCabPedidosCompras", "GeCabPedidosCompras"},
        {"PrNuevaLinPedidosCompras", "GeLinPedidosCompras"},
        {"PrNuevoVehiculo", "GeVehiculo"},
    };
    pruebas::EmpresaPrueba e;
    // Every generator at a value of its own, so a procedure on the wrong generator shows.
    int base = 0;
    for (const auto& c : claves) e.ejecuta(QString("set generator %1 to %2").arg(c.generador).arg(base += 1000));
    base = 0;
    for (const auto& c : claves) {
        SCOPED_TRACE(c.procedimiento);
        base += 1000;
        const QString llamada = QString("execute procedure ") + c.procedimiento;
        EXPECT_EQ(Numero(e.db(), llamada), base + 1);
        EXPECT_EQ(Numero(e.db(), llamada), base + 2);
        EXPECT_EQ(Numero(e.db(), QString("select gen_id( %1, 0 ) from rdb$database").arg(c.generador)), base + 2);
    }
}

TEST(EmpresaClaves, UnaClaveDeUnaTransaccionDeshechaNoSeVuelveADar) {
    pruebas::EmpresaPrueba e;
    Puesto otro(e.ruta());
    const double primera = Ejecuta(e.db(), "execute procedure PrNuevoTraspases", false).at(0).asDouble();
    EXPECT_EQ(Numero(otro.db, "execute procedure PrNuevoTraspases"), primera + 1);
    EXPECT_EQ(Numero(e.db(), "execute procedure PrNuevoTraspases"), primera + 2);
}

TEST(EmpresaMensajes, PrMensajeAvisaAlConfirmarSinEscribirYPrListadoAvisaDeListado) {
    pruebas::EmpresaPrueba e;
    fb::EventListener oyente(&e.db());
    oyente.setEvents({"Mensaje", "Listado"});
    oyente.registerEvents();
    Avisos avisos(oyente);

    // The sending station writes the message and signals it; a rolled-back one wakes nobody.
    Puesto emisor(e.ruta());
    const auto envia = [&](bool confirma) {
        fb::Transaction t(&emisor.db);
        fb::Statement clave(&emisor.db, &t);
        clave.setSql("execute procedure PrNuevoMensaje");
        clave.execQuery();
        fb::Statement inserta(&emisor.db, &t);
        inserta.setSql("insert into Mensajes( Primario, Origen, Destino, Emitido ) values( :Primario, 1, 2, 'now' )");
        inserta.param("Primario").setDouble(clave.field(0).asDouble());
        inserta.execQuery();
        fb::Statement avisa(&emisor.db, &t);
        avisa.setSql("execute procedure prMensaje");
        avisa.execQuery();
        if (confirma) t.commit();
        else t.rollback();
    };
    envia(false);
    envia(true);
    Ejecuta(emisor.db, "execute procedure prListado");

    ASSERT_TRUE(avisos.espera([&] { return avisos.veces["Mensaje"] >= 1 && avisos.veces["Listado"] >= 1; }));
    EXPECT_EQ(avisos.veces["Mensaje"], 1);
    EXPECT_EQ(avisos.veces["Listado"], 1);
    // prMensaje itself writes nothing: the one message is the committed one.
    EXPECT_EQ(Numero(e.db(), "select count(*) from Mensajes"), 1);
}

TEST(EmpresaCorreo, BorrarUnCorreoSeLlevaSoloSusAdjuntos) {
    pruebas::EmpresaPrueba e;
    for (int correo : {7, 8, 9}) e.ejecuta(QString("insert into Correo( Primario, Asunto ) values( %1, 'Asunto' )").arg(correo));
    const struct {
        int primario;
        const char* tipo;
        const char* descripcion;
    } graficos[] = {
        {1, "Correos", "7"},          // attachments of mail 7
        {2, "Correos", "7"},
        {3, "Correos", "8"},          // of another mail
        {4, "Articulos", "7"},        // another kind with the same description
        {5, "Articulos", "Fachada"},  // free text of another kind
        {6, "Correos", "Sin correo"}, // a description that is no key at all
    };
    for (const auto& g : graficos)
        e.ejecuta(QString("insert into Graficos( Primario, TipoGrafico, Descripcion ) values( %1, '%2', '%3' )")
                      .arg(g.primario)
                      .arg(g.tipo, g.descripcion));
    const auto quedan = [&] {
        fb::Transaction t(&e.db());
        fb::Statement s(&e.db(), &t);
        s.setSql("select Primario from Graficos order by Primario");
        QList<int> r;
        for (s.execQuery(); !s.eof(); s.next()) r << int(s.field(0).asInt64());
        return r;
    };

    e.ejecuta("delete from Correo where Primario = 9");  // no attachment: nothing else goes
    EXPECT_EQ(quedan(), (QList<int>{1, 2, 3, 4, 5, 6}));
    e.ejecuta("delete from Correo where Primario = 7");
    EXPECT_EQ(quedan(), (QList<int>{3, 4, 5, 6}));
    EXPECT_EQ(Numero(e.db(), "select count(*) from Correo"), 1);
}
