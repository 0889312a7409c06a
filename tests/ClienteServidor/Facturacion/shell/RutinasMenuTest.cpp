// The menu routines: the VAT semester, the working date, the ticket template, the version and the
// launchers, the ship statistics; and the main window registering a routine for every routine item.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/RutinasMenu.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// TramoSiguiente maps 0 to 1, 1 to 2 and 2 to 1, as the four checks trace.
TEST(RutinasMenuReglas, SemestreYFechaDeTrabajo) {
    // A period without halves takes the first; twice returns to the start.
    EXPECT_EQ(RutinasMenu::TramoSiguiente(0), 1);
    EXPECT_EQ(RutinasMenu::TramoSiguiente(1), 2);
    EXPECT_EQ(RutinasMenu::TramoSiguiente(RutinasMenu::TramoSiguiente(1)), 1);
    EXPECT_EQ(RutinasMenu::TramoSiguiente(RutinasMenu::TramoSiguiente(2)), 2);

    struct Caso {
        const char *diaMes, *periodo, *fecha, *sinBarras;
    };
    // Day and month come from diaMes as DDMM, and the year from the period's last two digits: 3103
    // with 2012 gives 31/03/12, and SinBarras then drops the slashes to give 310312.
    const Caso casos[] = {{"3103", "2012", "31/03/12", "310312"},
                          {"0101", "2026", "01/01/26", "010126"},
                          {"2512", "9999", "25/12/99", "251299"}};
    for (const Caso& c : casos) {
        const QString fecha = RutinasMenu::FechaTrabajoElegida(c.diaMes, c.periodo);
        EXPECT_EQ(fecha, c.fecha) << c.diaMes;
        EXPECT_EQ(RutinasMenu::SinBarras(fecha), c.sinBarras) << c.diaMes;
    }
}

// The window as the routines see it: the captions it was given.
class VentanaRutinas : public VentanaSesion {
public:
    bool HayVentanasAbiertas() const override { return false; }
    // A null parent, so any dialog the routines create has no owner window in these tests.
    QWidget* Padre() override { return nullptr; }
    // The only hook that records anything; the others do nothing, and ReArranca always reports
    // success.
    void PonTitulo(const QString& Titulo) override { titulos << Titulo; }
    void MuestraItem(const QString&, bool) override {}
    void HabilitaAlmacenes(bool) override {}
    void RecargaFondo() override {}
    bool ReArranca() override { return true; }
    QStringList titulos;
};

class RutinasMenuSinEmpresa : public ::testing::Test {
protected:
    void SetUp() override {
        EntornoUI::reinicia();
        auto registro = std::make_unique<core::RegistroMensajes>();
        // The raw pointer stays usable after ownership moves into ServicioMensajes, for as long as
        // this recorder remains installed.
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        modulos = std::make_unique<ModulosDatos>();
        TAp().PerfilUsuario = "Administrador";
        TAp().Periodo = "2026";
        despacho = std::make_unique<DespachoMenu>(DMFactu(), nullptr);
        // RutinasMenu is given DMFactu, the dispatcher, the window and fechaSinBarras, all of
        // which must outlive it; TearDown therefore destroys it first.
        rutinas = std::make_unique<RutinasMenu>(DMFactu(), *despacho, ventana, fechaSinBarras);
    }
    void TearDown() override {
        // Reverse of construction order: the routines go before the dispatcher and the modules
        // they were given.
        rutinas.reset();
        despacho.reset();
        modulos.reset();
        EntornoUI::reinicia();
    }

    pruebas::CarpetaPrueba carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
    std::unique_ptr<DespachoMenu> despacho;
    VentanaRutinas ventana;
    // A sentinel value, so a test can see whether a routine wrote the slash-free date or left it
    // alone.
    QString fechaSinBarras = "999999";
    std::unique_ptr<RutinasMenu> rutinas;
};

TEST_F(RutinasMenuSinEmpresa, SemestreConfirmadoCambiaLaMitadYElTitulo) {
    TAp().TramoPeriodo = 0;
    // One queued answer per confirmation: the first call is refused, and the next three are
    // accepted.
    mensajes->respuestas = {core::Respuesta::No, core::Respuesta::Si, core::Respuesta::Si, core::Respuesta::Si};
    rutinas->CambioSemestre();
    EXPECT_EQ(TAp().TramoPeriodo, 0);
    EXPECT_TRUE(ventana.titulos.isEmpty());
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].texto, "Esta Ud. Seguro de Cambiar de SEMESTRE ...");
    EXPECT_EQ(mensajes->mensajes[0].botones, core::Botones::SiNo);

    // Each accepted change steps the half (0 to 1, 1 to 2, 2 to 1) and sets a new caption, which
    // makes three captions.
    rutinas->CambioSemestre();
    EXPECT_EQ(TAp().TramoPeriodo, 1);
    rutinas->CambioSemestre();
    EXPECT_EQ(TAp().TramoPeriodo, 2);
    rutinas->CambioSemestre();
    EXPECT_EQ(TAp().TramoPeriodo, 1);
    ASSERT_EQ(ventana.titulos.size(), 3);
    EXPECT_EQ(ventana.titulos.back(), DMFactu().MontaTitulo("Menu General"));
    EXPECT_TRUE(ventana.titulos.back().startsWith("Menu General  "));
}

TEST_F(RutinasMenuSinEmpresa, SemestreQueNoPuedeAplicarLosTiposNoCambia) {
    // 2012's second half writes the new rates: without a database that fails, and the half stays.
    TAp().Periodo = "2012";
    TAp().TramoPeriodo = 1;
    // The failure comes out of CambioSemestre as an exception, not as a message.
    EXPECT_ANY_THROW(rutinas->CambioSemestre());
    EXPECT_EQ(TAp().TramoPeriodo, 1);
    EXPECT_TRUE(ventana.titulos.isEmpty());
}

TEST_F(RutinasMenuSinEmpresa, FechaParaListados) {
    struct Caso {
        const char* nombre;
        const char* perfil;
        const char* periodo;
        QDate elegida;  // invalid: the picker is cancelled
        const char* fechaTrabajo;
        const char* mensaje;  // empty: none
        int pickers;
    };
    // Fichaje is refused before any picker is shown. Choosing 29 February with period 2023 shows
    // the picker but keeps the old date and raises a message.
    const Caso casos[] = {
        // The year is the period's, whatever year the calendar showed.
        {"elegida", "Administrador", "2012", QDate(2024, 3, 31), "31/03/12", "", 1},
        {"cancelada", "Administrador", "2012", QDate(), "15/01/12", "", 1},
        {"rechazada", "Fichaje", "2012", QDate(2012, 3, 31), "15/01/12", "Usuario No Autorizado ...", 0},
        // 29 February of a leap year does not exist in 2023.
        {"bisiesto", "Administrador", "2023", QDate(2024, 2, 29), "15/01/12", "Fecha Incorrecta ...", 1},
    };
    int pickers = 0;
    QDate mostrada;
    QDate elegir;
    // The temporary registration replaces THBUSCARFECHA for this test's scope and counts each
    // picker created.
    RegistroFormularios::Temporal picker("THBUSCARFECHA", [&](QWidget* padre) -> QWidget* {
        ++pickers;
        return new THBUSCARFECHA(padre);
    });
    // Stands in for running the dialog: it records the date the picker opened on, rejects when no
    // date is to be chosen, and otherwise selects the date and accepts.
    despacho->MuestraModal = [&](QWidget* w) {
        auto* p = qobject_cast<THBUSCARFECHA*>(w);
        if (!p) return int(QDialog::Rejected);
        mostrada = p->Calendario->selectedDate();
        if (!elegir.isValid()) return int(QDialog::Rejected);
        p->Calendario->setSelectedDate(elegir);
        p->Acepta();
        return p->result();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mensajes->limpia();
        ventana.titulos.clear();
        pickers = 0;
        mostrada = QDate();
        // Restores the sentinel each round, so a refused case can show it was left alone.
        fechaSinBarras = "999999";
        TAp().PerfilUsuario = c.perfil;
        TAp().Periodo = c.periodo;
        // The same working date before each case, so mostrada and the unchanged-date results
        // compare against 15/01/12.
        TAp().FechaTrabajo = QStringLiteral("15/01/12");
        elegir = c.elegida;

        rutinas->FechaListados();

        EXPECT_EQ(pickers, c.pickers);
        EXPECT_EQ(TAp().FechaTrabajo.texto(), c.fechaTrabajo);
        // Whenever a picker was shown, fechaSinBarras is rewritten from the final working date
        // even if unchanged. For example, a cancel leaves 15/01/12, which gives 150112.
        if (c.pickers) {
            EXPECT_EQ(mostrada, QDate(2012, 1, 15));
            EXPECT_EQ(fechaSinBarras, RutinasMenu::SinBarras(c.fechaTrabajo));
        } else {
            EXPECT_EQ(fechaSinBarras, "999999");
        }
        EXPECT_EQ(mensajes->textos(), QString(c.mensaje).isEmpty() ? QStringList() : QStringList{c.mensaje});
        // The caption is rebuilt in every case, with the date now in force.
        ASSERT_EQ(ventana.titulos.size(), 1);
        // Uses "Menu General " with a trailing space, while CambioSemestre builds its caption from
        // "Menu General" without one.
        EXPECT_EQ(ventana.titulos[0], DMFactu().MontaTitulo("Menu General "));
    }
}

TEST_F(RutinasMenuSinEmpresa, DisenoTicketDejaLaPlantillaComoEsta) {
    const QString fichero = RutinasMenu::FicheroTicket();
    // The template path lies under the shared folder and ends in Zip5/Ticket.fr3.
    EXPECT_TRUE(fichero.startsWith(TIBFunciones::MisCompartidos()));
    EXPECT_TRUE(fichero.endsWith("Zip5/Ticket.fr3"));

    // No template: the message alone, and nothing is made.
    rutinas->DisenoTicket();
    EXPECT_EQ(mensajes->textos(), QStringList{"Diseño de Ticket no Disponible en esta Versión ..."});
    // Neither the template nor its folder is created when it is missing.
    EXPECT_FALSE(QFileInfo::exists(fichero));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(fichero).path()));

    // A template of the report tool: named in the message, byte for byte as it was.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fichero).path()));
    // The explicit size makes the array hold bytes past the embedded zero, so any text-based
    // rewrite of the file would change the comparison below.
    const QByteArray plantilla("<?xml version=\"1.0\"?>\r\n<TfrxReport Version=\"4\">\x00\xff\xfe</TfrxReport>", 60);
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(plantilla);
    }
    // Taken before the call, so the check below also catches a rewrite that leaves the same bytes.
    const QDateTime antes = QFileInfo(fichero).lastModified();
    mensajes->limpia();
    rutinas->DisenoTicket();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    // With a template present, the message adds a blank line and the path in native separators.
    EXPECT_EQ(mensajes->mensajes[0].texto,
              "Diseño de Ticket no Disponible en esta Versión ...\n\n" + QDir::toNativeSeparators(fichero));
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), plantilla);
    EXPECT_EQ(QFileInfo(fichero).lastModified(), antes);
}

TEST_F(RutinasMenuSinEmpresa, VersionEnTresLineas) {
    TAp().VersionPrograma = QStringLiteral("Versión 26.01");
    // Only the connection's database name is set; the second line of the message repeats it
    // exactly.
    DMFactu().DataFactu.setDatabaseName(core::Carpetas::datos() + "EMPRESA26.FDB");
    rutinas->Version();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Informacion);
    const QStringList lineas = mensajes->mensajes[0].texto.split('\n');
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[0], "Versión 26.01");
    EXPECT_EQ(lineas[1], core::Carpetas::datos() + "EMPRESA26.FDB");
    // The program folder is shown with native separators, while the data path above is compared as
    // given.
    EXPECT_EQ(lineas[2], QDir::toNativeSeparators(core::Carpetas::programa()));
}

// A stand-in of the tabular sales listing with the controls the ship statistics set.
class ListadoTabular : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int TipoDocumento MEMBER TipoDocumento)
public:
    // Ten range edits, three combos holding five placeholder items at index 2, and a labelled
    // CRatio. The test can then see whether the routine refills the lists, resets the indexes and
    // relabels the ratio.
    explicit ListadoTabular(QWidget* padre) : QDialog(padre) {
        auto* capa = new QVBoxLayout(this);
        for (const char* n : {"EReservaD", "EReservaH", "EPedidoD", "EPedidoH", "EAlbaranD", "EAlbaranH", "ETicketD",
                              "ETicketH", "EFacturaD", "EFacturaH"}) {
            auto* e = new TIBEditGet(this);
            e->setObjectName(n);
            capa->addWidget(e);
        }
        for (const char* n : {"COrden", "CEstado", "CColaboradores"}) {
            auto* c = new QComboBox(this);
            c->setObjectName(n);
            c->addItems({"x", "y", "z", "w", "v"});
            c->setCurrentIndex(2);
            capa->addWidget(c);
        }
        CRatio = new TCombo2011(this);
        CRatio->setObjectName("CRatio");
        CRatio->Etiqueta = "Ratio";
        capa->addWidget(CRatio);
        CRatio->CreaEtiqueta();
    }
    // Starts at -1 so the test sees the routine set it; the Q_PROPERTY above also makes the field
    // writable by name through setProperty.
    int TipoDocumento = -1;
    TCombo2011* CRatio;
};

TEST_F(RutinasMenuSinEmpresa, EstadisticasBuquesSinListadoLoDiceSinLeerNada) {
    // Without a database the headers cannot be read: the message comes first.
    rutinas->EstadisticasBuques();
    // No listing is registered here, so the message is the form-not-available text for
    // TLTABULARESVENTAS.
    EXPECT_EQ(mensajes->textos(), QStringList{RegistroFormularios::TextoNoDisponible("TLTABULARESVENTAS")});
}

class EmpresaRutinasMenu : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The UI environment is reset before the company fixture starts and again after it ends.
        EntornoUI::reinicia();
        pruebas::ConModulosEmpresa::SetUp();
        TAp().PerfilUsuario = "Administrador";
        despacho = std::make_unique<DespachoMenu>(DMFactu(), nullptr);
        rutinas = std::make_unique<RutinasMenu>(DMFactu(), *despacho, ventana, fechaSinBarras);
    }
    void TearDown() override {
        // The routines and dispatcher refer to DMFactu, so they go before the base TearDown
        // releases the company modules.
        rutinas.reset();
        despacho.reset();
        pruebas::ConModulosEmpresa::TearDown();
        EntornoUI::reinicia();
    }
    std::unique_ptr<DespachoMenu> despacho;
    VentanaRutinas ventana;
    QString fechaSinBarras;
    std::unique_ptr<RutinasMenu> rutinas;
};

TEST_F(EmpresaRutinasMenu, EstadisticasBuquesConLasMatriculasDeLasVentas) {
    // Two sales share a plate, and one has a blank plate and one a null plate.
    const char* filas[][2] = {
        {"1", "'7788-BCD'"}, {"2", "'1234-ABC'"}, {"3", "'7788-BCD'"}, {"4", "'   '"}, {"5", "null"}};
    for (const auto& f : filas)
        empresa.ejecuta(
            QStringLiteral("insert into CabVentas( Documento, Periodo, Matricula ) values( %1, '2026', %2 )")
                .arg(QLatin1String(f[0]), QLatin1String(f[1])));
    // Distinct plates in ascending order, with blank and null dropped; 7788-BCD appears once
    // though it was inserted twice.
    EXPECT_EQ(rutinas->MatriculasVentas(), (QStringList{"1234-ABC", "7788-BCD"}));

    QPointer<ListadoTabular> visto;
    QStringList ratios, ordenes, estados, colaboradores;
    QList<int> indices;
    RegistroFormularios::Temporal listado("TLTABULARESVENTAS",
                                          [](QWidget* padre) -> QWidget* { return new ListadoTabular(padre); });
    // Runs when the routine shows the listing: it reads every list and checks the controls, then
    // returns 0 without running the dialog.
    despacho->MuestraModal = [&](QWidget* w) {
        visto = qobject_cast<ListadoTabular*>(w);
        if (!visto) return 0;
        // Copies a combo's items into l and returns its current index; the calls below append the
        // four indexes in order.
        const auto lista = [w](const char* n, QStringList& l) {
            auto* c = w->findChild<QComboBox*>(n);
            for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
            return c->currentIndex();
        };
        indices << lista("COrden", ordenes) << lista("CEstado", estados) << lista("CRatio", ratios)
                << lista("CColaboradores", colaboradores);
        EXPECT_EQ(visto->TipoDocumento, 0);
        QLabel* etiqueta = visto->CRatio->LabelEtiqueta();
        EXPECT_EQ(etiqueta ? etiqueta->text() : QString(), "Buques");
        // Every range except the invoice range is disabled, because the statistics work from
        // invoices.
        for (const char* n :
             {"EReservaD", "EReservaH", "EPedidoD", "EPedidoH", "EAlbaranD", "EAlbaranH", "ETicketD", "ETicketH"})
            EXPECT_FALSE(w->findChild<QWidget*>(n)->isEnabled()) << n;
        EXPECT_TRUE(w->findChild<QWidget*>("EFacturaD")->isEnabled());
        return 0;
    };
    rutinas->EstadisticasBuques();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(ordenes, (QStringList{"Factura", "Fecha", "Codigo", "Buques"}));
    EXPECT_EQ(estados, (QStringList{"Todas", "Pendientes Contabilizar", "Contabilizadas"}));
    EXPECT_EQ(ratios, (QStringList{"Todos", "1234-ABC", "7788-BCD"}));
    EXPECT_EQ(colaboradores, QStringList{"Todos"});
    // All four combos were reset from the placeholder index 2 to the first item.
    EXPECT_EQ(indices, (QList<int>{0, 0, 0, 0}));
    // The modal listing goes when the item ends.
    EXPECT_TRUE(visto.isNull());
}

// ---- The main window.

class VentanaRutinasMenu : public ::testing::Test {
protected:
    void SetUp() override {
        EntornoUI::reinicia();
        EntornoUI::preparaAplicacion();
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        modulos = std::make_unique<ModulosDatos>();
        TAp().PerfilUsuario = "Administrador";
        // The window is created after the modules and profile exist, and TearDown destroys it
        // before the modules.
        ventana = std::make_unique<THMENUFACTURACION>();
    }
    void TearDown() override {
        ventana.reset();
        modulos.reset();
        EntornoUI::reinicia();
    }
    pruebas::CarpetaPrueba carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
    std::unique_ptr<THMENUFACTURACION> ventana;
};

TEST_F(VentanaRutinasMenu, CadaRutinaDeLosMenusTieneQuienLaHaga) {
    QStringList sinRutina;
    // Each routine name that no dispatcher entry serves is collected, so a failure lists them all
    // at once.
    for (const QString& h : ManejadoresRutina())
        if (!ventana->Despacho().TieneRutina(h)) sinRutina << h;
    EXPECT_TRUE(sinRutina.isEmpty()) << sinRutina.join(", ").toStdString();
}

TEST_F(VentanaRutinasMenu, LanzadoresDicenQueNoHayYSiguen) {
    struct Caso {
        const char *menu, *item, *texto;
    };
    // The same launcher appears in both menus under different item names. Each case checks that
    // the item is found and gives exactly one message.
    const Caso casos[] = {
        {"MMenuFacturacion", "AyudaenLinea1", "Ayuda en Linea no Disponible en esta Versión ..."},
        {"MMenuKestrima", "AudaenLinea1", "Ayuda en Linea no Disponible en esta Versión ..."},
        {"MMenuFacturacion", "AsistenciaRemotaporIP1", "Asistencia Remota no Disponible en esta Versión ..."},
        {"MMenuKestrima", "AsistenciaRemota2", "Asistencia Remota no Disponible en esta Versión ..."},
        {"MMenuFacturacion", "ActualizaporInternet1", "Actualización por Internet no Disponible en esta Versión ..."},
        {"MMenuKestrima", "ActualizacinporInternet1", "Actualización por Internet no Disponible en esta Versión ..."},
        {"MMenuFacturacion", "MDisenoTicket", "Diseño de Ticket no Disponible en esta Versión ..."},
    };
    for (const Caso& c : casos) {
        mensajes->limpia();
        ASSERT_TRUE(ventana->Despacho().Ejecuta(c.menu, c.item)) << c.item;
        EXPECT_EQ(mensajes->textos(), QStringList{c.texto}) << c.item;
    }
    // Nothing asked the program to end.
    EXPECT_FALSE(QCoreApplication::closingDown());
    // The launchers leave the application's end flag unset as well.
    EXPECT_EQ(DMFactu().FinAplicacion, false);
}

TEST_F(VentanaRutinasMenu, FechaDeListadosRefrescaLaFechaDeLaVentana) {
    TAp().Periodo = "2012";
    TAp().FechaTrabajo = QStringLiteral("15/01/12");
    RegistroFormularios::Temporal picker("THBUSCARFECHA",
                                         [](QWidget* padre) -> QWidget* { return new THBUSCARFECHA(padre); });
    // No null check: the date picker is the only modal this item is expected to show.
    ventana->Despacho().MuestraModal = [](QWidget* w) {
        auto* p = qobject_cast<THBUSCARFECHA*>(w);
        p->Calendario->setSelectedDate(QDate(2026, 3, 31));
        p->Acepta();
        return p->result();
    };
    ASSERT_TRUE(ventana->Despacho().Ejecuta("MMenuKestrima", "FechaparaListados2"));
    // 31 March is kept but the year follows period 2012, and the window's own slash-free date
    // shows 310312.
    EXPECT_EQ(TAp().FechaTrabajo.texto(), "31/03/12");
    EXPECT_EQ(ventana->FechaSinBarras, "310312");
    EXPECT_EQ(ventana->windowTitle(), DMFactu().MontaTitulo("Menu General "));
}

TEST_F(VentanaRutinasMenu, AtajoDeDemostracionSegunLaBase) {
    const auto activa = [this](const char* base) {
        // Writes the system ini with the data folder as server and the given database name, then
        // marks a first activation so FormActivate runs its first-time work again.
        QSettings ini(TDMFactu::FicheroIniSistema(), fb::IniFile::format());
        ini.setValue("System/ServidorInterBase", core::Carpetas::datos());
        ini.setValue("System/BaseDatos", base);
        ini.sync();
        ventana->PrimeraActivacion = 1;
        ventana->FormActivate();
    };
    TAp().EdicionCompleta = 1;
    // On the demonstration database the test item is hidden and the product item is shown; on
    // KESTRIMA.FDB it is the other way round.
    activa("DEMOKESTRIMA.FDB");
    EXPECT_FALSE(ventana->Accion("MMenuKestrima", "MAPrueba")->isVisible());
    EXPECT_TRUE(ventana->Accion("MMenuKestrima", "MAKestrima")->isVisible());
    activa("KESTRIMA.FDB");
    EXPECT_TRUE(ventana->Accion("MMenuKestrima", "MAPrueba")->isVisible());
    EXPECT_FALSE(ventana->Accion("MMenuKestrima", "MAKestrima")->isVisible());
}

}  // namespace

#include "RutinasMenuTest.moc"
