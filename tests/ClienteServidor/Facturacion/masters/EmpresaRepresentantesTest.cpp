// The agents card on a copy of the template company: the number of a new agent (also when another
// workstation holds the next one), the checks of the save, a change, the copy of agent 1's
// special prices (all or nothing), the special-price rows and their article, the photograph, the
// keys, the card through the form registry as the generic search opens it, and its pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasRepresentantes.h"
#include "ClienteServidor/Facturacion/masters/THREPRESENTANTES.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/SalidaCodigoPrueba.h"

namespace {

using Estado = fb::DataSetState;

// Agents 1, 3, 4 and 7 (7 with its address), two articles in use and two that cannot be sold, and
// the card as its callers open it: a new agent appended, or the agent re-read and put into edit.
class EmpresaRepresentantes : public pruebas::ConModulosEmpresa {
protected:
    // Agents 1, 3, 4 and 7 leave 2, 5 and 6 free and make 8 the next after the highest. The
    // numbering tests count on exactly these gaps.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from Representantes");
        empresa.ejecuta("delete from PreciosEspeciales");
        for (const auto& [n, nombre] :
             std::vector<std::pair<int, QString>>{{1, "TARIFA GENERAL"}, {3, "TRES"}, {4, "CUATRO"}, {7, "SIETE"}})
            pruebas::InsertaFila(empresa.db(), "Representantes",
                                 {{"CodigoRepresentantes", n}, {"Denominacion", nombre}, {"Visible", "Si"}});
        // Agent 7 gets an address, so the change test can show that fields it does not touch keep
        // their values.
        empresa.ejecuta(
            "update Representantes set Direccion = 'MAYOR 7', Poblacion = 'ELCHE' "
            "where CodigoRepresentantes = 7");
        // CLAVO and TORNILLO can be sold. VIEJO is obsolete and OCULTO is hidden, and for both the
        // rules' Articulo gives no name.
        Articulo("CLAVO", "CLAVO ACERO", "Si", "No");
        Articulo("TORNILLO", "TORNILLO 8MM", "Si", "No");
        Articulo("VIEJO", "ARTICULO OBSOLETO", "Si", "Si");
        Articulo("OCULTO", "ARTICULO OCULTO", "No", "No");
    }
    void TearDown() override {
        // The card is destroyed before the base TearDown runs.
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }

    void Articulo(const char* codigo, const char* nombre, const char* visible, const char* obsoleto) {
        pruebas::InsertaFila(
            empresa.db(), "Articulos",
            {{"CodigoArticulos", codigo}, {"Denominacion", nombre}, {"Visible", visible}, {"Obsoleto", obsoleto}});
    }
    // Each row is inserted with the given key in CodigoPrecio, and units fixed at 1 and 2, so
    // copies can be compared column by column.
    void PrecioAgente(int clave, int agente, const char* articulo, const QString& precio, const QString& dto) {
        pruebas::InsertaFila(empresa.db(), "PreciosEspeciales",
                             {{"CodigoPrecio", clave},
                              {"Representante", agente},
                              {"Articulo", articulo},
                              {"Precio", precio},
                              {"Descuento", dto},
                              {"UnidadesA", "1"},
                              {"UnidadesB", "2"}});
    }

    TIBDataGet& Agentes() { return DMTablas().FRepresentantes; }
    TIBDataGet& Precios() { return DMTablas().FPreciosEspeciales; }

    // Opened as a new agent: any previous card goes first, the list opens empty and a row is
    // appended. The number is then enabled and FormActivate is called directly, because the card
    // is not shown.
    THREPRESENTANTES& Alta() {
        formulario.reset();
        Agentes().close();
        Agentes().selectSql = QStringList{"Select * From Representantes", "where CodigoRepresentantes is null"};
        Agentes().Abre();
        Agentes().Anade();
        formulario = std::make_unique<THREPRESENTANTES>();
        formulario->ECodigo->setEnabled(true);
        formulario->FormActivate();
        return *formulario;
    }
    // Opened for a change: the agent is re-read by number and put into edit. The number field is
    // left as the card sets it, which the tests expect disabled.
    THREPRESENTANTES& Cambio(int agente) {
        formulario.reset();
        Agentes().close();
        Agentes().selectSql =
            QStringList{"Select * From Representantes", "Where CodigoRepresentantes = " + QString::number(agente)};
        Agentes().Abre();
        EXPECT_FALSE(Agentes().isEmpty());
        Agentes().Modifica();
        formulario = std::make_unique<THREPRESENTANTES>();
        formulario->FormActivate();
        return *formulario;
    }
    // Focus and key tests need the card shown and active; this waits until the window is.
    void Muestra(THREPRESENTANTES& f) {
        f.show();
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }

    void Pon(const char* campo, const QString& valor) { Agentes().fieldByName(campo).setString(valor); }
    // Returns the first column of the first row trimmed, or "sin filas" when the query returns
    // nothing.
    QString Uno(const QString& sql) {
        const auto filas = pruebas::Filas(empresa.db(), sql);
        return filas.empty() ? QString("sin filas") : filas.front().front().asString().trimmed();
    }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }

    // A picture file as the dialog would choose it.
    QString Imagen(const char* nombre, Qt::GlobalColor color) {
        QImage i(40, 50, QImage::Format_RGB32);
        i.fill(color);
        const QString ruta = QDir(empresa.carpeta().ruta()).filePath(nombre);
        EXPECT_TRUE(i.save(ruta, "JPG"));
        return ruta;
    }

    // Alta and Cambio replace this card, so only one card exists at a time.
    std::unique_ptr<THREPRESENTANTES> formulario;
};

TEST_F(EmpresaRepresentantes, ElNumeroDeUnAltaAlSalirDelCampo) {
    // "0" and an empty number both propose 8, one past 7. Agent 3 exists, so its number stays and
    // the message appears. 25 is free and is taken as typed.
    pruebas::CompruebaSalidasFicha(
        *mensajes, Agentes(), "CodigoRepresentantes",
        {
            {"0", true, "8", {}},
            {"", true, "8", {}},
            {"3", false, "3", {"Representante ya Existe ..."}},
            {"25", true, "25", {}},
        },
        [this] { Alta(); }, [this] { return formulario->Reglas().SalidaCodigo(); });
    // An agent being changed keeps its number, whatever the field holds.
    THREPRESENTANTES& f = Cambio(7);
    // The number cannot be edited during a change, and leaving it keeps 7.
    EXPECT_FALSE(f.ECodigo->isEnabled());
    EXPECT_TRUE(f.Reglas().SalidaCodigo());
    EXPECT_EQ(Agentes().fieldByName("CodigoRepresentantes").asInteger(), 7);
}

TEST_F(EmpresaRepresentantes, UnAltaSeGuardaConElPrimerNumeroLibreDesdeElTecleado) {
    DMFactu().RepresentanteActual = 3;
    THREPRESENTANTES& f = Alta();
    // The process menu of a new agent has no special prices.
    EXPECT_EQ(f.MCRepresentantes->Items, (QStringList{"Identificador", "Fin", "Genera Tarifa"}));
    Pon("CodigoRepresentantes", "3");
    Pon("Denominacion", "NUEVO AGENTE");
    Pon("Direccion", "PLAZA 1");
    Pon("Telefono", "966000000");
    Pon("Visible", "Si");
    // Typed 3 is taken and so is 4, so the save takes the first free number from the typed one
    // upward: 5.
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Textos("select CodigoRepresentantes, Denominacion, Direccion, Telefono, Visible from Representantes "
                     "where Denominacion = 'NUEVO AGENTE'"),
              pruebas::FilasTexto{"5|NUEVO AGENTE|PLAZA 1|966000000|Si"});
    EXPECT_EQ(DMFactu().EnteroBusqueda, 5);
    EXPECT_EQ(f.Reglas().Guardado(), 5);

    // Closed: the list from the counter-sale agent on, its boundary remembered, the saved agent
    // current for whoever opened the card.
    EXPECT_EQ(Agentes().state(), Estado::Browse);
    // After the save the list is reopened on this statement, with its lower bound at "1", and the
    // saved agent is current.
    EXPECT_EQ(Agentes().selectSql.join(' ').toStdString(),
              "Select * From Representantes where Denominacion is not null and CodigoRepresentantes >= :InTopePrimero "
              "Order By CodigoRepresentantes");
    EXPECT_EQ(Agentes().TopePrimero.toStdString(), "1");
    EXPECT_EQ(Agentes().fieldByName("CodigoRepresentantes").asInteger(), 5);
}

TEST_F(EmpresaRepresentantes, OtroPuestoConElNumeroSinConfirmarLlevaAlSiguiente) {
    // Another workstation has typed agent 5 and not committed yet: the save cannot see it, loses
    // the key and moves on.
    fb::Transaction otro(&empresa.db());
    // This transaction is left open until after the save, so agent 5 is held but not yet committed
    // when the card saves.
    otro.start();
    fb::Statement s(&empresa.db(), &otro);
    s.setSql("insert into Representantes (CodigoRepresentantes, Denominacion) values (5, 'DEL OTRO PUESTO')");
    s.execQuery();

    THREPRESENTANTES& f = Alta();
    Pon("CodigoRepresentantes", "3");
    Pon("Denominacion", "ESTE PUESTO");
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // From typed 3, agents 3 and 4 exist and 5 is held, so the save goes on to 6.
    EXPECT_EQ(DMFactu().EnteroBusqueda, 6);
    otro.commit();
    EXPECT_EQ(Textos("select CodigoRepresentantes, Denominacion from Representantes "
                     "where CodigoRepresentantes in (5, 6) order by 1"),
              (pruebas::FilasTexto{"5|DEL OTRO PUESTO", "6|ESTE PUESTO"}));
}

TEST_F(EmpresaRepresentantes, LasComprobacionesDelGrabadoDejanLaFichaComoEstaba) {
    struct Caso {
        const char* numero;
        const char* nombre;
        const char* mensaje;
        const char* foco;
    };
    const Caso casos[] = {
        {"9", "", "Nombre Representante InCorrecto ...", "EDenominacion"},
        {"9", "   ", "Nombre Representante InCorrecto ...", "EDenominacion"},
        {"", "SIN NUMERO", "Código Representante InCorrecto ...", "ECodigo"},
    };
    // Each case moves to the end page first, so the test can show the card returns to the general
    // page and puts focus on the faulty field.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        THREPRESENTANTES& f = Alta();
        Muestra(f);
        f.AFin->trigger();
        Pon("CodigoRepresentantes", c.numero);
        Pon("Denominacion", c.nombre);
        Pon("Poblacion", "ALICANTE");
        mensajes->limpia();
        f.BOkClick();
        // One error only, and nothing stored: the count stays at the four agents from SetUp.
        EXPECT_EQ(mensajes->textos(), QStringList{c.mensaje});
        EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(Agentes().state(), Estado::Insert);
        EXPECT_EQ(Agentes().fieldByName("Poblacion").asString(), "ALICANTE");
        EXPECT_EQ(f.PRepresentantes->currentWidget(), f.TGeneral);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.foco);
        EXPECT_EQ(Uno("select count(*) from Representantes"), "4");
    }
}

TEST_F(EmpresaRepresentantes, UnCambioReescribeElRepresentante) {
    THREPRESENTANTES& f = Cambio(7);
    // A change shows four menu items, one more than a new agent.
    EXPECT_EQ(f.MCRepresentantes->Items.size(), 4);
    Pon("Denominacion", "SIETE BIS");
    Pon("Movil", "600111222");
    f.BOkClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Direccion and Poblacion were not typed and keep their values, and the count of 4 shows the
    // change added no agent.
    EXPECT_EQ(Textos("select Denominacion, Direccion, Poblacion, Movil from Representantes "
                     "where CodigoRepresentantes = 7"),
              pruebas::FilasTexto{"SIETE BIS|MAYOR 7|ELCHE|600111222"});
    EXPECT_EQ(Uno("select count(*) from Representantes"), "4");
    EXPECT_EQ(DMFactu().EnteroBusqueda, 7);

    // An agent another workstation deleted meanwhile is said so, and not written again.
    THREPRESENTANTES& g = Cambio(4);
    // The row is deleted after the card was opened. Saving must report it and not insert it again.
    empresa.ejecuta("delete from Representantes where CodigoRepresentantes = 4");
    Pon("Denominacion", "CUATRO BIS");
    mensajes->limpia();
    g.BOkClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Representante No Existe ..."});
    EXPECT_NE(g.result(), QDialog::Accepted);
    EXPECT_EQ(Uno("select count(*) from Representantes where CodigoRepresentantes = 4"), "0");
}

// Agent 1 has three rows and agent 3 has one. Copying to 7 adds three rows under new keys: 4 + 3 =
// 7 distinct keys. A second copy adds three more, giving 6 rows for agent 7 and 10 keys.
TEST_F(EmpresaRepresentantes, GeneraTarifaCopiaLosPreciosDelUnoConClavesNuevas) {
    PrecioAgente(90001, 1, "CLAVO", "1.25", "5");
    PrecioAgente(90002, 1, "TORNILLO", "0.5", "0");
    PrecioAgente(90003, 1, "TORNILLO", "0.45", "10");
    PrecioAgente(90004, 3, "CLAVO", "9", "0");  // another agent's: not copied
    const QString copia =
        "select Articulo, Precio, Descuento, UnidadesA, UnidadesB from PreciosEspeciales "
        "where Representante = %1 order by Articulo, Precio";

    THREPRESENTANTES& f = Cambio(7);
    // The answer to the confirmation question is Ok.
    mensajes->respuestas = {core::Respuesta::Ok};
    f.GeneraTarifaClick();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].texto, "Esta Ud. Seguro de Generar Tarifa para Código 7");
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Confirmacion);
    // The copy is compared with the original column by column, through TextosConPunto on both
    // sides.
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(), copia.arg(7)), pruebas::TextosConPunto(empresa.db(), copia.arg(1)));
    EXPECT_EQ(Uno("select count(distinct CodigoPrecio) from PreciosEspeciales"), "7");
    // The agent's prices are on show.
    EXPECT_EQ(f.PRepresentantes->currentWidget(), f.TPreciosEspeciales);
    EXPECT_EQ(Precios().recordCount(), 3);

    // Again: the rows double.
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok};
    f.GeneraTarifaClick();
    EXPECT_EQ(Uno("select count(*) from PreciosEspeciales where Representante = 7"), "6");
    EXPECT_EQ(Uno("select count(distinct CodigoPrecio) from PreciosEspeciales"), "10");
}

TEST_F(EmpresaRepresentantes, GeneraTarifaSeNiegaOSeCancelaSinCopiarNada) {
    PrecioAgente(90001, 1, "CLAVO", "1.25", "5");
    struct Caso {
        const char* que;
        std::function<THREPRESENTANTES&()> abre;
        std::vector<core::Respuesta> respuestas;
        QStringList mensajes;
    };
    // Agent 1 itself and a new agent are refused even with a number typed, and a cancelled
    // confirmation copies nothing. In every case only agent 1's single row remains.
    const Caso casos[] = {
        {"agente uno", [&]() -> THREPRESENTANTES& { return Cambio(1); }, {}, {"Opción NO DISPONIBLE ..."}},
        {"agente nuevo",
         [&]() -> THREPRESENTANTES& {
             THREPRESENTANTES& f = Alta();
             Pon("CodigoRepresentantes", "9");
             return f;
         },
         {},
         {"Opción NO DISPONIBLE ..."}},
        {"no confirmado",
         [&]() -> THREPRESENTANTES& { return Cambio(7); },
         {core::Respuesta::Cancel},
         {"Esta Ud. Seguro de Generar Tarifa para Código 7"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        THREPRESENTANTES& f = c.abre();
        mensajes->limpia();
        mensajes->respuestas = c.respuestas;
        EXPECT_NE(f.Reglas().GeneraTarifa(), ReglasRepresentantes::ResultadoTarifa::Generada);
        EXPECT_EQ(mensajes->textos(), c.mensajes);
        EXPECT_EQ(Uno("select count(*) from PreciosEspeciales"), "1");
    }
    // The special prices of a new agent are refused too.
    Alta();
    mensajes->limpia();
    // A new agent cannot open special prices either, and the card stays on the general page.
    formulario->PreciosEspecialesClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Opción NO DISPONIBLE ..."});
    EXPECT_EQ(formulario->PRepresentantes->currentWidget(), formulario->TGeneral);
}

TEST_F(EmpresaRepresentantes, UnaCopiaQueFallaAMitadNoDejaNingunPrecio) {
    PrecioAgente(90001, 1, "CLAVO", "1.25", "5");
    PrecioAgente(90002, 1, "TORNILLO", "0.5", "0");
    // The server refuses the second row of the copy.
    DMFactu().DataFactu.disconnect();
    empresa.ejecuta("create exception NoCopia 'Copia rechazada'");
    empresa.ejecuta(
        "create trigger NoCopiaTornillo for PreciosEspeciales before insert as begin "
        "if (new.Representante = 7 and new.Articulo = 'TORNILLO') then exception NoCopia; end");
    Conecta();
    THREPRESENTANTES& f = Cambio(7);
    mensajes->respuestas = {core::Respuesta::Ok};
    // Two messages are expected: the confirmation first, then the error. No row at all for agent 7
    // shows the rows copied before the refusal were undone too.
    EXPECT_EQ(f.Reglas().GeneraTarifa(), ReglasRepresentantes::ResultadoTarifa::Fallo);
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_EQ(mensajes->mensajes[1].tipo, core::TipoMensaje::Error);
    EXPECT_EQ(Uno("select count(*) from PreciosEspeciales where Representante = 7"), "0");
}

TEST_F(EmpresaRepresentantes, LosArticulosDeLosPrecios) {
    THREPRESENTANTES& f = Cambio(7);
    const std::vector<std::pair<QString, std::optional<QString>>> casos = {
        {"CLAVO", "CLAVO ACERO"}, {"VIEJO", std::nullopt}, {"OCULTO", std::nullopt},
        {"NADA", std::nullopt},   {"", std::nullopt},
    };
    // Only an article that exists, is visible and is not obsolete gives its name; an empty code
    // gives none.
    for (const auto& [codigo, nombre] : casos) EXPECT_EQ(f.Reglas().Articulo(codigo), nombre) << codigo.toStdString();

    const TBuscar b = THREPRESENTANTES::BusquedaArticulos(DMFactu());
    EXPECT_EQ(b.Titulo, "BUSCAR ARTICULOS");
    EXPECT_EQ(b.CamposBusqueda, "Cualquiera");
    EXPECT_EQ(b.AnchosColumnas, "80, 400");
    // The search statement built with the text "CLA" takes two parameters.
    EXPECT_EQ(ParametrosBusqueda(b.Select1, "CLA").size(), 2u);
}

TEST_F(EmpresaRepresentantes, UnPrecioSeTecleaEnLaRejillaYSuArticuloDebeExistir) {
    THREPRESENTANTES& f = Cambio(7);
    Muestra(f);
    f.PreciosEspecialesClick();
    EXPECT_EQ(f.PRepresentantes->currentWidget(), f.TPreciosEspeciales);
    EXPECT_EQ(QApplication::focusWidget(), f.BPreciosEspeciales);
    const auto teclea = [&](const QString& texto) {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };

    // An empty article: the quick search gives it and its name is shown; the row goes in as this
    // agent's under a new key.
    QStringList buscados;
    // The search dialog is replaced by this hook, which records each title and answers TORNILLO.
    f.BuscaArticulo = [&](TBuscar& b) {
        buscados << b.Titulo;
        return QString("TORNILLO");
    };
    QTest::keyClick(f.BPreciosEspeciales, Qt::Key_Insert);
    ASSERT_EQ(Precios().state(), Estado::Insert);
    // Return on the empty article column opens the search. The name is then shown and the column
    // moves to 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(buscados, QStringList{"BUSCAR ARTICULOS"});
    EXPECT_EQ(f.EDenominacionEspeciales->text(), "TORNILLO 8MM");
    EXPECT_EQ(f.BPreciosEspeciales->SelectedIndex(), 1);
    // Four values go to UnidadesA, UnidadesB, Precio and Descuento in that order. "0,75" is typed
    // with a comma and stored as 0.75. After the last value the row is posted.
    teclea("2");
    teclea("3");
    teclea("0,75");
    teclea("12");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Precios().state(), Estado::Browse);
    const auto filas = pruebas::Filas(empresa.db(),
                                      "select Representante, Articulo, UnidadesA, UnidadesB, Precio, "
                                      "Descuento, CodigoPrecio from PreciosEspeciales");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0].asInteger(), 7);
    EXPECT_EQ(filas[0][1].asString().trimmed(), "TORNILLO");
    EXPECT_DOUBLE_EQ(filas[0][2].asDouble(), 2);
    EXPECT_DOUBLE_EQ(filas[0][3].asDouble(), 3);
    EXPECT_DOUBLE_EQ(filas[0][4].asDouble(), 0.75);
    EXPECT_DOUBLE_EQ(filas[0][5].asDouble(), 12);
    // The row gets a new key of its own, above zero.
    EXPECT_GT(filas[0][6].asInteger(), 0);
    EXPECT_FALSE(pruebas::Captura(f, "RepresentantesPrecios").isEmpty());

    // An article that does not exist: told, and the row stays on its article, unposted.
    QTest::keyClick(f.BPreciosEspeciales, Qt::Key_Insert);
    // An unknown article keeps the row on column 0 unposted, so the table still holds just one
    // row.
    teclea("NOEXISTE");
    EXPECT_EQ(mensajes->textos(), QStringList{"Error en Articulo ..."});
    EXPECT_EQ(f.BPreciosEspeciales->SelectedIndex(), 0);
    EXPECT_EQ(Precios().state(), Estado::Insert);
    EXPECT_EQ(Uno("select count(*) from PreciosEspeciales"), "1");

    // Escape cancels the row being typed, then goes back to the general page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(Precios().state(), Estado::Browse);
    EXPECT_EQ(f.PRepresentantes->currentWidget(), f.TPreciosEspeciales);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(f.PRepresentantes->currentWidget(), f.TGeneral);
    EXPECT_TRUE(f.isVisible());

    // A row whose article column was skipped is not posted either.
    f.PreciosEspecialesClick();
    QTest::keyClick(f.BPreciosEspeciales, Qt::Key_Insert);
    // Jumping to column 3 skips the article entry, but posting still checks the article.
    f.BPreciosEspeciales->SetSelectedIndex(3);
    mensajes->limpia();
    f.BPreciosEspeciales->GrabaRegistro();
    EXPECT_TRUE(mensajes->textos().contains("Error en Articulo ..."));
    EXPECT_EQ(Precios().state(), Estado::Insert);
    EXPECT_EQ(Uno("select count(*) from PreciosEspeciales"), "1");
}

TEST_F(EmpresaRepresentantes, LaFotografiaSeGuardaYSeBorra) {
    const QString fotos = "select count(*) from Graficos where TipoGrafico = 'FotoRepres' and Descripcion = '%1'";
    THREPRESENTANTES& f = Cambio(7);
    EXPECT_TRUE(f.IFotoRepresentante->pixmap().isNull());
    QString elegida = Imagen("roja.jpg", Qt::red);
    int veces = 0;
    // The file dialog is replaced by this hook. An empty path stands for a cancelled dialog.
    f.EligeFoto = [&](QWidget*) {
        ++veces;
        return elegida;
    };
    f.IFotoRepresentanteDblClick();
    // The photograph is stored in Graficos as FotoRepres, with the agent number in Descripcion.
    EXPECT_EQ(Uno(fotos.arg(7)), "1");
    EXPECT_FALSE(f.IFotoRepresentante->pixmap().isNull());
    // A cancelled dialog leaves the stored photograph alone.
    elegida.clear();
    f.IFotoRepresentanteDblClick();
    // The hook ran twice, but the cancelled second choice left the stored photograph in place.
    EXPECT_EQ(veces, 2);
    EXPECT_EQ(Uno(fotos.arg(7)), "1");
    EXPECT_FALSE(f.IFotoRepresentante->pixmap().isNull());

    // The card opened again shows it.
    Cambio(7);
    EXPECT_FALSE(formulario->IFotoRepresentante->pixmap().isNull());
    // Deleting clears both the picture on the card and its row.
    formulario->BSuprimeFoto->click();
    EXPECT_TRUE(formulario->IFotoRepresentante->pixmap().isNull());
    EXPECT_EQ(Uno(fotos.arg(7)), "0");

    // A new agent's photograph waits for its number.
    THREPRESENTANTES& g = Alta();
    g.EligeFoto = [&](QWidget*) { return Imagen("azul.jpg", Qt::blue); };
    g.IFotoRepresentanteDblClick();
    EXPECT_FALSE(g.IFotoRepresentante->pixmap().isNull());
    // A new agent has no number yet, so nothing is stored until the save. The save then takes 5,
    // from typed 3 as before, and the picture goes under 5.
    EXPECT_EQ(Uno("select count(*) from Graficos where TipoGrafico = 'FotoRepres'"), "0");
    Pon("CodigoRepresentantes", "3");
    Pon("Denominacion", "CON FOTO");
    g.BOkClick();
    EXPECT_EQ(Uno(fotos.arg(5)), "1");
}

TEST_F(EmpresaRepresentantes, LasTeclasYElMenuDeProcesos) {
    THREPRESENTANTES& f = Alta();
    Muestra(f);
    // The page tabs are hidden; pages change through keys and the menu.
    EXPECT_FALSE(f.PRepresentantes->tabBar()->isVisible());
    EXPECT_EQ(f.PRepresentantes->currentWidget(), f.TGeneral);
    f.ECodigo->setFocus();
    // Enter on the empty number proposes the next one.
    QTest::keyClick(f.ECodigo, Qt::Key_Return);
    // Enter on the empty number proposes 8, one past 7, and moves on to the name.
    EXPECT_EQ(f.ECodigo->text(), "8");
    EXPECT_EQ(QApplication::focusWidget(), f.EDenominacion);
    QTest::keyClicks(f.EDenominacion, "TECLADO");

    f.MCRepresentantes->EjecutaAccion("Identificador");
    EXPECT_EQ(QApplication::focusWidget(), f.EDireccion);
    QTest::keyClick(f.EDireccion, Qt::Key_End);
    EXPECT_EQ(f.PRepresentantes->currentWidget(), f.TFin);
    EXPECT_EQ(QApplication::focusWidget(), f.BOk);
    // The save button fills its page.
    EXPECT_EQ(f.BOk->geometry(), QRect(20, 18, f.TFin->width() - 40, f.TFin->height() - 36));
    f.AIdentificador->trigger();
    // From the identifier, the page-down button leads back to the end page.
    f.BAvPag->click();
    EXPECT_EQ(f.PRepresentantes->currentWidget(), f.TFin);
    // Space on the save button saves and closes the card, storing the agent as 8.
    QTest::keyClick(f.BOk, Qt::Key_Space);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Uno("select Denominacion from Representantes where CodigoRepresentantes = 8"), "TECLADO");

    // Escape on a new agent drops it and closes.
    THREPRESENTANTES& g = Alta();
    Muestra(g);
    g.EDenominacion->setFocus();
    QTest::keyClicks(g.EDenominacion, "NO SE GUARDA");
    // The answer No to the question Escape asks drops the new agent, so the count stays at 5: the
    // four from SetUp plus the one just saved.
    mensajes->respuestas = {core::Respuesta::No};
    QTest::keyClick(g.EDenominacion, Qt::Key_Escape);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.result(), QDialog::Rejected);
    EXPECT_EQ(Agentes().state(), Estado::Browse);
    EXPECT_EQ(Uno("select count(*) from Representantes"), "5");
}

TEST_F(EmpresaRepresentantes, LaBusquedaGeneralLeeElAgenteGuardado) {
    // The card is registered by name, then opened through the registry and a setup callback, as
    // the generic search does it.
    RegistraTHREPRESENTANTES();
    Agentes().close();
    Agentes().selectSql = QStringList{"Select * From Representantes", "where CodigoRepresentantes is null"};
    Agentes().Abre();
    // As the generic search does it: the row appended, the number enabled, the form run.
    const int r = RegistroFormularios::instancia().EjecutaModal("THREPRESENTANTES", nullptr, [&](QDialog& d) {
        d.setWindowTitle(DMFactu().MontaTitulo("Altas Representantes"));
        Agentes().Anade();
        d.findChild<QWidget*>("ECodigo")->setEnabled(true);
        // EjecutaModal does not return until the dialog closes, so the typing and the save are
        // deferred with a zero timer to run inside its loop.
        QTimer::singleShot(0, &d, [&d, this] {
            Pon("CodigoRepresentantes", "0");
            Pon("Denominacion", "DESDE LA BUSQUEDA");
            static_cast<THREPRESENTANTES&>(d).BOkClick();
        });
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    ASSERT_TRUE(Agentes().active());
    // Number "0" proposes 8, and the list is left on the saved agent.
    EXPECT_EQ(Agentes().fieldByName("CodigoRepresentantes").asInteger(), 8);
    EXPECT_EQ(Agentes().fieldByName("Denominacion").asString(), "DESDE LA BUSQUEDA");
    // The registration is removed so later tests do not find this card.
    RegistroFormularios::instancia().Quita("THREPRESENTANTES");
}

// The pictures a person looks at: an agent with its photograph, and the save page.
TEST_F(EmpresaRepresentantes, Captura) {
    // The photograph is stored before the card opens, so the card shows it from the start.
    ASSERT_TRUE(DMProcesos().GrabaGrafico("FotoRepres", "7", true, Imagen("verde.jpg", Qt::darkGreen)));
    THREPRESENTANTES& f = Cambio(7);
    Muestra(f);
    f.EDenominacion->setFocus();
    // Each capture must produce a file for the named view.
    EXPECT_FALSE(pruebas::Captura(f, "Representantes").isEmpty());
    f.AFin->trigger();
    EXPECT_FALSE(pruebas::Captura(f, "RepresentantesFin").isEmpty());
}

}  // namespace
