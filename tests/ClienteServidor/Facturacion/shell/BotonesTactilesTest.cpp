// The touch buttons and the van-sale panel of the main window on a company: what each button
// opens (or the registry's message while its form is absent), the till opening's Caja row, the
// counter-sale entry with its families check, work-ticket cleanup and retry loop, the ticket
// closing's key, and the van-sale route. Pictures of the window with the buttons and with the
// panel are left in the captures folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <deque>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/AperturaCaja.h"
#include "ClienteServidor/Facturacion/shell/BotonesTactiles.h"
#include "ClienteServidor/Facturacion/shell/EntradaMostrador.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

// The touch message box: answers as the test says (6 Yes, 7 No) and keeps the question.
class MensajeTactilPrueba : public QDialog {
    Q_OBJECT
public:
    explicit MensajeTactilPrueba(QWidget* padre) : QDialog(padre) {}
    Q_INVOKABLE void PreguntaSiNo(const QString& texto) {
        Preguntas << texto;
        setResult(Respuesta);
    }
    static inline QStringList Preguntas;
    static inline int Respuesta = 6;
};

// The end-of-ticket window on its keypad page: the amount "typed" goes where the caller reads it.
class FinTicketsPrueba : public QDialog {
    Q_OBJECT
public:
    explicit FinTicketsPrueba(QWidget* padre) : QDialog(padre) {}
    Q_INVOKABLE void ModoNumerico() { DMFactu().ImporteTecleado = Importe; }
    static inline double Importe = 0;
};

// The counter-sale window: its configuration check answers as the test says, round by round.
class MostradorPrueba : public QDialog {
    Q_OBJECT
public:
    explicit MostradorPrueba(QWidget* padre) : QDialog(padre) { ++Creados; }
    Q_INVOKABLE bool CompruebaConfiguracion() {
        if (Configurado.empty()) return true;
        const bool c = Configurado.front();
        Configurado.pop_front();
        return c;
    }
    static inline int Creados = 0;
    static inline std::deque<bool> Configurado;
};

namespace {

QString NoDisponible(const char* clase) { return RegistroFormularios::TextoNoDisponible(QLatin1String(clase)); }

class EmpresaBotonesTactiles : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        EntornoUI::reinicia();
        EntornoUI::preparaAplicacion();
        ConModulosEmpresa::SetUp();
        TAp().PerfilUsuario = "Administrador";
        TAp().CajaUsuario = 3;
        MensajeTactilPrueba::Preguntas.clear();
        MensajeTactilPrueba::Respuesta = 6;
        FinTicketsPrueba::Importe = 0;
        MostradorPrueba::Creados = 0;
        MostradorPrueba::Configurado.clear();
        ventana = std::make_unique<THMENUFACTURACION>();
        ventana->Despacho().MuestraModal = [this](QWidget* w) {
            modales << w->metaObject()->className();
            if (resultados.empty()) return 1;
            const int r = resultados.front();
            resultados.pop_front();
            return r;
        };
    }
    void TearDown() override {
        ventana.reset();
        ConModulosEmpresa::TearDown();
        EntornoUI::reinicia();
    }

    // The texts of the boxes shown since the last call.
    QStringList Mensajes() {
        QStringList t = mensajes->textos();
        mensajes->limpia();
        return t;
    }
    int FilasCaja() { return int(empresa.numero("select count(*) from Caja")); }
    void Articulo(const QString& codigo, const QString& familia) {
        empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Familia) values ('%1', '%2')")
                            .arg(codigo, familia));
    }

    std::unique_ptr<THMENUFACTURACION> ventana;
    std::deque<int> resultados;  // the modal results, in turn (1 when none is left)
    QStringList modales;
};

TEST_F(EmpresaBotonesTactiles, InicioCajaGrabaLaFilaDeAyerYLaReescribe) {
    RegistroFormularios::Temporal mensaje("THMENSAJETACTIL", [](QWidget* p) { return new MensajeTactilPrueba(p); });
    RegistroFormularios::Temporal fin("THFINTICKETS", [](QWidget* p) { return new FinTicketsPrueba(p); });

    FinTicketsPrueba::Importe = 150.25;
    ventana->SBInicioCaja->click();
    ASSERT_EQ(MensajeTactilPrueba::Preguntas, QStringList{"Esta Ud. Seguro de Aplicar Inicio de Caja del Día 05/03/26"});
    EXPECT_EQ(modales, QStringList{"FinTicketsPrueba"});
    ASSERT_EQ(FilasCaja(), 1) << Mensajes().join('|').toStdString();
    // Yesterday's row of this till in warehouse 1.
    EXPECT_EQ(empresa.texto("select extract(day from Fecha) || '/' || extract(month from Fecha) || '/' || "
                            "extract(year from Fecha) from Caja"),
              "4/3/2026");
    EXPECT_EQ(empresa.numero("select Almacen from Caja"), 1);
    EXPECT_EQ(empresa.numero("select NumeroCaja from Caja"), 3);
    EXPECT_DOUBLE_EQ(empresa.numero("select DiaSiguiente from Caja"), 150.25);
    EXPECT_EQ(empresa.numero("select count(*) from Caja where Ventas is null and UnEuro is null"), 1);
    const double primario = empresa.numero("select Primario from Caja");
    EXPECT_GT(primario, 0);

    // Again the same day, from the menu item: the same row takes the new amount.
    FinTicketsPrueba::Importe = 80;
    ASSERT_TRUE(ventana->Despacho().Ejecuta("MMenuFacturacion", "MInicioCaja"));
    EXPECT_EQ(FilasCaja(), 1);
    EXPECT_DOUBLE_EQ(empresa.numero("select DiaSiguiente from Caja"), 80);
    EXPECT_EQ(empresa.numero("select Primario from Caja"), primario);

    // Another till gets a row of its own.
    TAp().CajaUsuario = 4;
    ventana->SBInicioCaja->click();
    EXPECT_EQ(FilasCaja(), 2);
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(EmpresaBotonesTactiles, InicioCajaSinSiOSinOkNoTocaCaja) {
    RegistroFormularios::Temporal fin("THFINTICKETS", [](QWidget* p) { return new FinTicketsPrueba(p); });
    FinTicketsPrueba::Importe = 99;
    {
        // No touch box yet: the registry says so and nothing else happens.
        ventana->SBInicioCaja->click();
        EXPECT_EQ(Mensajes(), QStringList{NoDisponible("THMENSAJETACTIL")});
        EXPECT_TRUE(modales.isEmpty());
    }
    RegistroFormularios::Temporal mensaje("THMENSAJETACTIL", [](QWidget* p) { return new MensajeTactilPrueba(p); });
    MensajeTactilPrueba::Respuesta = 7;  // No
    ventana->SBInicioCaja->click();
    EXPECT_TRUE(modales.isEmpty());

    MensajeTactilPrueba::Respuesta = 6;
    for (int cierre : {0, 2}) {  // the keypad closed other than with OK
        resultados = {cierre};
        ventana->SBInicioCaja->click();
    }
    EXPECT_EQ(FilasCaja(), 0);
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(EmpresaBotonesTactiles, VentasConMenosDeDosFamiliasAbreArticulos) {
    RegistroFormularios::Temporal mostrador("THMOSTRADOR", [](QWidget* p) { return new MostradorPrueba(p); });
    OpVentas().PantallaTactilCV = "Si";
    Articulo("A1", "F1");
    Articulo("A2", "F1");
    Articulo("A3", "Z");
    Articulo("A4", "");
    Articulo("A5", " z ");
    EXPECT_EQ(EntradaMostrador::CuentaFamilias(DMFactu()), 1);
    empresa.ejecuta("insert into Tickets (Primario, Documento) values (1, 0)");

    ventana->SBTerminal->click();
    EXPECT_EQ(DMFactu().TipoConsulta, 2);
    // Named by what the user reads, the articles' hub.
    EXPECT_EQ(Mensajes(), QStringList{NoDisponible("Mantenimiento Ficheros")});
    EXPECT_EQ(MostradorPrueba::Creados, 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 1);  // left as it was
}

TEST_F(EmpresaBotonesTactiles, VentasBorraLosTicketsSinDocumentoYAbreElMostrador) {
    RegistroFormularios::Temporal mostrador("THMOSTRADOR", [](QWidget* p) { return new MostradorPrueba(p); });
    OpVentas().PantallaTactilCV = "Si";
    Articulo("A1", "F1");
    Articulo("A2", "F2");
    empresa.ejecuta("insert into Tickets (Primario, Documento) values (1, 0)");
    empresa.ejecuta("insert into Tickets (Primario, Documento) values (2, null)");
    empresa.ejecuta("insert into Tickets (Primario, Documento) values (3, 7)");

    ventana->SBTerminal->click();
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), 1);
    EXPECT_EQ(empresa.numero("select Documento from Tickets"), 7);
    EXPECT_EQ(MostradorPrueba::Creados, 1);
    EXPECT_EQ(modales, QStringList{"MostradorPrueba"});
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(EmpresaBotonesTactiles, BucleDelMostradorSeReconstruyeSoloConReintento) {
    RegistroFormularios::Temporal mostrador("THMOSTRADOR", [](QWidget* p) { return new MostradorPrueba(p); });
    struct Caso {
        std::deque<int> resultados;
        std::deque<bool> configurado;
        int creados, mostrados;
    };
    const Caso casos[] = {
        {{1}, {}, 1, 1},                   // closed: one round
        {{4, 4, 2}, {}, 3, 3},             // two retries, then closed
        {{4, 4}, {true, false}, 2, 1},     // the check refuses after a retry
        {{}, {false}, 1, 0},               // refused at once: never shown
    };
    for (const Caso& c : casos) {
        resultados = c.resultados;
        MostradorPrueba::Configurado = c.configurado;
        MostradorPrueba::Creados = 0;
        modales.clear();
        QPointer<QWidget> visto;
        ventana->Despacho().MuestraModal = [&](QWidget* w) {
            visto = ventana->Despacho().Instancia("THMOSTRADOR");
            EXPECT_EQ(visto.data(), w);  // the items that refuse during a counter sale see it
            modales << w->metaObject()->className();
            const int r = resultados.empty() ? 1 : resultados.front();
            if (!resultados.empty()) resultados.pop_front();
            return r;
        };
        EXPECT_EQ(ventana->Botones().Mostrador().Bucle(), c.mostrados);
        EXPECT_EQ(MostradorPrueba::Creados, c.creados);
        EXPECT_EQ(modales.size(), c.mostrados);
        EXPECT_EQ(ventana->Despacho().Instancia("THMOSTRADOR"), nullptr);  // freed after each round
        EXPECT_TRUE(visto.isNull());
    }
}

TEST_F(EmpresaBotonesTactiles, ParqueInfantilAbreLosTicketsDeChicos) {
    OpVentas().ParqueInfantilCV = "Si";
    OpVentas().PantallaTactilCV = "Si";
    ventana->SBTerminal->click();
    EXPECT_EQ(Mensajes(), QStringList{NoDisponible("THTICKETSCHICOS")});
}

TEST_F(EmpresaBotonesTactiles, CadaBotonAbreSuFormulario) {
    struct Caso {
        const char* perfil;
        QPushButton* THMENUFACTURACION::*boton;
        QStringList mensajes;
    };
    const Caso casos[] = {
        {"Administrador", &THMENUFACTURACION::SBFacturas, {NoDisponible("THLISTADOFACTURASTPV")}},
        {"Administrador", &THMENUFACTURACION::SBSolapas, {NoDisponible("THSOLAPAS")}},
        {"Administrador", &THMENUFACTURACION::SBArticulos, {NoDisponible("Mantenimiento Ficheros")}},
        {"Fichaje", &THMENUFACTURACION::SBArticulos, {NoDisponible("THPEDIDOSVENTAS")}},
        {"Administrador", &THMENUFACTURACION::SBConfeccionMenus, {NoDisponible("THCONFECCIONMENUS")}},
        {"Administrador", &THMENUFACTURACION::SBFacturacion, {NoDisponible("THFACTURARALBARANESVENTAS")}},
        {"Nadie", &THMENUFACTURACION::SBFacturacion, {"Usuario No Autorizado ..."}},
        {"Administrador", &THMENUFACTURACION::SBCierreDia, {NoDisponible("THCIERREDIARIOVENTAS")}},
        {"Fichaje", &THMENUFACTURACION::SBCierreDia, {NoDisponible("THFICHARPRODUCCION")}},
        {"Administrador", &THMENUFACTURACION::BAArticulos, {NoDisponible("Mantenimiento Ficheros")}},
        {"Administrador", &THMENUFACTURACION::BAClientes, {NoDisponible("THCONSULTAS")}},
        {"Nadie", &THMENUFACTURACION::BAClientes, {"Usuario No Autorizado ..."}},
        {"Administrador", &THMENUFACTURACION::BAVentas, {NoDisponible("THAUTOVENTA")}},
        {"Administrador", &THMENUFACTURACION::BRutas, {NoDisponible("THAUTOVENTA")}},
    };
    for (const Caso& c : casos) {
        TAp().PerfilUsuario = c.perfil;
        (ventana.get()->*c.boton)->click();
        EXPECT_EQ(Mensajes(), c.mensajes) << (ventana.get()->*c.boton)->objectName().toStdString() << " " << c.perfil;
    }

    // While a sales document window is open, invoicing only says so.
    TAp().PerfilUsuario = "Administrador";
    QWidget ventas;
    ventana->Despacho().RegistraInstancia("THALBARANESFACTURAS", &ventas);
    ventana->SBFacturacion->click();
    EXPECT_EQ(Mensajes(), QStringList{"Cierre Ventana Ventas ..."});

    // The exit buttons ask the close confirmation.
    ventana->show();
    for (QPushButton* salida : {ventana->SBSalida, ventana->BSalirAutoVenta}) {
        mensajes->respuestas = {core::Respuesta::No};
        salida->click();
        EXPECT_EQ(Mensajes(), QStringList{"Esta Ud. Seguro de Salir de la Aplicación ..."});
        EXPECT_TRUE(ventana->isVisible());
    }

    int suspensiones = 0;
    ventana->Botones().Suspende = [&suspensiones] { return ++suspensiones > 0; };
    ventana->IBBoton1->click();
    EXPECT_EQ(suspensiones, 1);
}

TEST_F(EmpresaBotonesTactiles, ConfeccionMenusDePeluqueria) {
    TAp().Peluqueria = "Si";
    ventana->SBConfeccionMenus->click();
    EXPECT_EQ(Mensajes(), QStringList{NoDisponible("THCONSULTAS")});
    // Refused: the warning, then the menu composition as on any station.
    TAp().PerfilUsuario = "Nadie";
    ventana->SBConfeccionMenus->click();
    EXPECT_EQ(Mensajes(), (QStringList{"Usuario No Autorizado ...", NoDisponible("THCONFECCIONMENUS")}));
}

TEST_F(EmpresaBotonesTactiles, CierreDiaPideLaClaveConfigurada) {
    // Kept hashed: a key set in one case is taken in any case.
    OpVentas().ClaveTotalTicketCV = CifraClaveTicket("TOTAL");
    std::optional<QString> tecleada;
    int pedidas = 0;
    ventana->Botones().PideClaveAcceso = [&] {
        ++pedidas;
        return tecleada;
    };
    struct Caso {
        std::optional<QString> clave;
        bool abre;
    };
    const Caso casos[] = {{std::nullopt, false}, {"Otra", false}, {"TOTAL", true}, {"total", true}};
    for (const Caso& c : casos) {
        tecleada = c.clave;
        ventana->SBCierreDia->click();
        EXPECT_EQ(Mensajes(), c.abre ? QStringList{NoDisponible("THCIERREDIARIOVENTAS")} : QStringList{})
            << c.clave.value_or("(cancelada)").toStdString();
    }
    EXPECT_EQ(pedidas, 4);

    // Kept the earlier way ("Total": "#", salt 00..0B, SHA-256 over the key as typed): it still
    // opens as typed, and a right entry puts today's hash in its place, in the parameters and in
    // memory, which takes the key in any case from then on.
    const QString antigua = "#AAECAwQFBgcICQoLJb9wWtSbsbbUcLWyRfgeOejs9dnTQXhy0pIpK4wl0qo";
    empresa.ejecuta("delete from Configuracion where Upper( CodigoItem ) = 'CLAVETOTALTICKETCV'");
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', "
                    "'CLAVETOTALTICKETCV', '" + antigua + "')");
    OpVentas().ClaveTotalTicketCV = antigua;
    const auto guardada = [&] {
        fb::TransactionGuard t(DMFactu().DataFactu);
        fb::Statement q(&DMFactu().DataFactu, &t.transaction());
        q.setSql("select ValorItem from Configuracion where CodigoItem = 'CLAVETOTALTICKETCV'");
        q.execQuery();
        return q.field(0).asString();
    };
    for (const Caso& c : {Caso{"Tota", false}, Caso{"Total", true}, Caso{"total", true}, Caso{"Otra", false}}) {
        tecleada = c.clave;
        ventana->SBCierreDia->click();
        EXPECT_EQ(Mensajes(), c.abre ? QStringList{NoDisponible("THCIERREDIARIOVENTAS")} : QStringList{})
            << c.clave->toStdString();
        const bool sustituida = c.clave != "Tota";
        EXPECT_EQ(guardada().startsWith("$argon2id$"), sustituida) << c.clave->toStdString();
        EXPECT_EQ(OpVentas().ClaveTotalTicketCV, sustituida ? guardada() : antigua);
    }
    EXPECT_EQ(pedidas, 8);

    // No key set: straight to the closing.
    OpVentas().ClaveTotalTicketCV.clear();
    ventana->SBCierreDia->click();
    EXPECT_EQ(pedidas, 8);
    EXPECT_EQ(Mensajes(), QStringList{NoDisponible("THCIERREDIARIOVENTAS")});
}

TEST_F(EmpresaBotonesTactiles, AutoVentaMuestraLaRutaYCapturas) {
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'RUTASVENTA', 'R7')");
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('PEPE', 'RUTASVENTA', 'R9')");
    EXPECT_EQ(BotonesTactiles::LeeRutaVenta(DMFactu()), "R7");

    ventana->resize(1024, 700);
    ventana->show();
    OpVentas().PantallaTactilCV = "Si";
    ventana->FormClick();
    EXPECT_TRUE(ventana->SBInicioCaja->isVisible());
    EXPECT_FALSE(pruebas::Captura(*ventana, "VentanaPrincipalBotonesTactiles").isEmpty());

    OpVentas().PantallaTactilCV = "No";
    ventana->FormDeactivate();
    ventana->MuestraAutoVenta(true);
    ventana->SWAutoVenta->setChecked(true);
    EXPECT_EQ(ventana->AutoVentaActiva, "Si");
    EXPECT_TRUE(ventana->PAutoVenta->isVisible());
    EXPECT_EQ(ventana->BRutas->text(), "Ruta R7");
    EXPECT_FALSE(pruebas::Captura(*ventana, "VentanaPrincipalAutoVenta").isEmpty());

    // A change of route through the van-sale window recaptions the button.
    empresa.ejecuta("update Configuracion set ValorItem = 'R8' where Usuario = 'SYSDBA' and CodigoItem = 'RUTASVENTA'");
    ventana->BRutas->click();
    EXPECT_EQ(ventana->BRutas->text(), "Ruta R8");
    EXPECT_EQ(Mensajes(), QStringList{NoDisponible("THAUTOVENTA")});

    ventana->SWAutoVenta->setChecked(false);
    EXPECT_EQ(ventana->AutoVentaActiva, "No");
    EXPECT_FALSE(ventana->PAutoVenta->isVisible());
    EXPECT_TRUE(Mensajes().isEmpty());
}

}  // namespace

#include "BotonesTactilesTest.moc"
