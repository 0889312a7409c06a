// The order line grid on a copy of the template company, driven through a TIBGridGet on the shared
// lines dataset as the screen has it: a line typed by bar code, priced and posted with its key, a
// post the database refuses (the typed line kept, nothing written), the reserved key of a middle
// insertion, the Space key under the button's check, the incremental article search, the
// production line and machine, the editor readied on entering a column, the lines of a new repair
// order, and the commands over every line undone whole when one line fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosMinima.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace {

// Reloading the lines means closing and reopening the shared dataset, so it rereads the database.
class PantallaLineasPedido : public pruebas::PantallaPedidosMinima {
public:
    void RefrescaLineas() override {
        TIBDataGet& l = DMPedidos().FLinPedidosVentas;
        l.close();
        l.open();
    }
};

// Fixture with one customer on tariff 2, one article with a bar code, and order 9001 at exchange
// rate 1.25. The grid and the line handler are wired the way the screen wires them.
class EmpresaLineasPedidosPantalla : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago, Tarifa )"
                        " values( '430000077', 77, 'Cliente Setenta', 1, '2' )");
        // Tariff 2 is 12, the price expected once the customer's tariff is taken. 1.44 square
        // metres per box gives the boxes for 10 units.
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Barras1, Iva, NombreUnidades,"
                        " MetrosCaja, PiezasCaja, Tarifa1, Tarifa2, Producto ) values( 'AZ01', 'Azulejo blanco',"
                        " '8412345000017', '21', 'Mts.', 1.44, 25, 11, 12, 'No' )");
        empresa.ejecuta("insert into CabPedidosVentas( Documento, Pedido, Codigo, Cliente, Denominacion, Almacen,"
                        " FechaPedido, Cambio ) values( 9001, 'A00001', 77, '430000077', 'Cliente Setenta', 1,"
                        " '2026-03-15', 1.25 )");

        // The data source binds the grid to the shared lines dataset of DMPedidos.
        fuente = std::make_unique<FuenteDatos>();
        fuente->setDataSet(&Lin());
        grid = std::make_unique<TIBGridGet>();
        grid->resize(900, 300);
        grid->SetDataSource(fuente.get());
        for (const char* c : {"Epigrafe", "Partida", "Articulo", "Denominacion", "Unidades", "Factor", "Tarifa", "Precio",
                              "Descuento", "Cajas", "Importe", "Pedidas", "Servidas", "Visible", "PrecioDivisa",
                              "Texto", "LineaProduccion", "MaquinaProduccion"})
            grid->Columns.Add(QString::fromLatin1(c));
        // The Factor editor's list, whose spelling wins over the one stored in the field.
        grid->Columns[grid->IndiceColumna("Factor")]->PickList =
            QStringList{"Mts.", "Pzs.", "Unid.", "Kgs.", "ML.", "Cajas", "Palets"};
        // Lines are appended at the end, edited in fast mode, and never inserted by the grid on
        // its own.
        grid->TipoInsercion = tiAppend;
        grid->TipoEdicion = teRapida;
        grid->InsertaAutomatic = false;
        pantalla.BLinPedidosVentas = grid.get();
        pantalla.SLinPedidosVentas = fuente.get();
        pantalla.Estado.UltimaTarifa = 2;
        // The handler reads the grid and source through pantalla, so they are set on the screen
        // before it is built and connected.
        lineas = std::make_unique<LineasPedidosPantalla>(pantalla);
        lineas->Conecta();
        // By default every search comes back cancelled; a test replaces this when it needs a
        // choice.
        lineas->AbreBusqueda = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
        // With 21 in the second slot, the saved line is expected to carry TipoIva "2" for AZ01.
        ventas::TTiposIva tipos;
        tipos.Iva[0] = 10;
        tipos.Iva[1] = 21;
        tipos.Iva[2] = 4;
        lineas->Precios().PonTipos(tipos);
        AbreDocumento();
    }

    // Released in reverse order of use: the handler first, then the grid, then its data source,
    // all before the company copy goes.
    void TearDown() override {
        lineas.reset();
        grid.reset();
        fuente.reset();
        ConModulosEmpresa::TearDown();
    }

    TIBDataGet& Cab() { return DMPedidos().FCabPedidosVentas; }
    TIBDataGet& Lin() { return DMPedidos().FLinPedidosVentas; }

    // Lines are closed before their master and opened after it, bound to the header through
    // :Documento and ordered by Primario.
    void AbreDocumento() {
        if (Lin().active()) Lin().close();
        if (Cab().active()) Cab().close();
        Cab().selectSql = QStringList{"Select * From CabPedidosVentas where Documento = 9001"};
        Cab().open();
        Lin().selectSql = QStringList{"Select * From LinPedidosVentas where Documento = :Documento order by Primario"};
        Lin().setMaster(&Cab());
        Lin().open();
        grid->Loaded();
    }

    // Writes a line with Precio and Importe set to the given amount, PrecioDivisa 10 and one unit.
    void Linea(int primario, const char* articulo, double importe, const char* visible = "Si") {
        empresa.ejecuta(QString("insert into LinPedidosVentas( Primario, Documento, Articulo, Denominacion, Unidades,"
                                " Precio, PrecioDivisa, Importe, Visible ) values( %1, 9001, '%2', 'Linea %1', 1, %3,"
                                " 10, %3, '%4' )")
                            .arg(primario)
                            .arg(QLatin1String(articulo))
                            .arg(importe)
                            .arg(QLatin1String(visible)));
    }

    // Leaves the column with the text typed: the grid's own check and then the handler's.
    bool Teclea(const char* columna, const QString& texto) {
        return pruebas::TecleaColumna(*grid, Lin(), columna, texto);
    }

    QString Texto(const QString& sql) { return empresa.texto(sql); }
    double Numero(const QString& sql) { return empresa.numero(sql); }

    // A test-only rule of the company copy that refuses the chosen writes of the lines. It stays
    // (the connection keeps the statements it compiled with it): a test puts the data right instead.
    void RechazaEscrituras(const char* cuando, const char* condicion) {
        // The exception and trigger names are fixed, so a test calls this at most once.
        empresa.ejecuta("create exception ExPruebaLineas 'Linea rechazada por la prueba'");
        empresa.ejecuta(QString("create trigger TrPruebaLineas for LinPedidosVentas before %1 as begin"
                                " if (%2) then exception ExPruebaLineas; end")
                            .arg(QLatin1String(cuando), QLatin1String(condicion)));
    }

    PantallaLineasPedido pantalla;
    std::unique_ptr<FuenteDatos> fuente;
    std::unique_ptr<TIBGridGet> grid;
    std::unique_ptr<LineasPedidosPantalla> lineas;
};

TEST_F(EmpresaLineasPedidosPantalla, LineaPorCodigoDeBarrasSePreciaYSeGrabaConSuClave) {
    // InsertaLinea must leave the dataset in insert state before anything is typed.
    grid->InsertaLinea();
    ASSERT_EQ(Lin().state(), fb::DataSetState::Insert);
    // The bar code resolves to AZ01 and the line takes the customer's tariff "2".
    ASSERT_TRUE(Teclea("Articulo", "8412345000017"));
    EXPECT_EQ(Lin().fieldByName("Articulo").asString().trimmed(), "AZ01");
    EXPECT_EQ(Lin().fieldByName("Tarifa").asString().trimmed(), "2");
    ASSERT_TRUE(Teclea("Tarifa", "2"));
    EXPECT_DOUBLE_EQ(Lin().fieldByName("Precio").asFloat(), 12);
    ASSERT_TRUE(Teclea("Unidades", "10"));
    ASSERT_TRUE(Teclea("Factor", "Mts."));
    // 10 metres / 1.44 per box = 6.944…, expected rounded to 6.94.
    EXPECT_DOUBLE_EQ(Lin().fieldByName("Cajas").asFloat(), 6.94);
    // A code no article has is refused in the grid when its creation is declined.
    mensajes->respuestas = {core::Respuesta::Cancel};
    // The message is answered with Cancel, so the grid keeps the column refused.
    EXPECT_FALSE(Teclea("Articulo", "NOEXISTE"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe, Desea Ud. darlo de Alta ..."});
    mensajes->limpia();
    ASSERT_TRUE(Teclea("Articulo", "AZ01"));
    pruebas::Captura(*grid, "LineasPedidosPantalla");
    // Posting assigns the key; the checks then read the row back from the database.
    grid->GrabaRegistro();

    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    const QString donde = "from LinPedidosVentas where Documento = 9001";
    EXPECT_EQ(Numero("select count(*) " + donde), 1);
    EXPECT_GT(Numero("select Primario " + donde), 0);
    EXPECT_EQ(Texto("select Articulo " + donde), "AZ01");
    EXPECT_EQ(Texto("select Visible " + donde), "Si");
    EXPECT_EQ(Texto("select TipoIva " + donde), "2");
    // 10 units × 12 = 120, and Pedidas equals the units typed.
    EXPECT_DOUBLE_EQ(Numero("select Importe " + donde), 120);
    EXPECT_DOUBLE_EQ(Numero("select Pedidas " + donde), 10);
}

// A tile firm: the empty article opens the search by parts, and a typed code of no article is
// created on the tile form (a stand-in: the form lives with the prices) and taken by the line.
TEST_F(EmpresaLineasPedidosPantalla, AzulejosBuscanPorPartesYSeDanDeAlta) {
    // With AzulejoCV "Si" an empty article opens the search form, and an unknown code opens the
    // tile form.
    modulos->OpVentas().AzulejoCV = QStringLiteral("Si");
    // The form closes itself as soon as its event loop runs, leaving AZ01 as the code found.
    RegistroFormularios::Temporal busqueda("THBUSCARCOMPUESTO", [](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        QTimer::singleShot(0, d, [d] {
            DMFactu().CodigoBusqueda = QStringLiteral("AZ01");
            d->done(1);
        });
        return d;
    });
    QString visto;
    // On opening, the form records the code already on the article and whether its code field can
    // be edited. It then names the article, saves it, and hands its code back.
    RegistroFormularios::Temporal azulejo("THAZULEJO", [&visto](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        auto* codigo = new QLineEdit(d);
        codigo->setObjectName(QStringLiteral("ECodigo"));
        QTimer::singleShot(0, d, [&visto, d, codigo] {
            TIBDataGet& art = DMFactu().FArticulos;
            visto = art.fieldByName(QStringLiteral("CodigoArticulos")).asString().trimmed() +
                    (codigo->isEnabled() ? " libre" : " fijo");
            art.fieldByName(QStringLiteral("Denominacion")).setString(QStringLiteral("Azulejo nuevo"));
            DMFactu().CodigoBusqueda = art.fieldByName(QStringLiteral("CodigoArticulos")).asString().trimmed();
            art.Graba();
            d->accept();
        });
        return d;
    });

    grid->InsertaLinea();
    ASSERT_EQ(Lin().state(), fb::DataSetState::Insert);
    // Typing nothing opens the search, whose result becomes the line's article.
    ASSERT_TRUE(Teclea("Articulo", ""));
    EXPECT_EQ(Lin().fieldByName("Articulo").asString().trimmed(), "AZ01");

    ASSERT_TRUE(Teclea("Articulo", "AZNUEVO")) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe, Desea Ud. darlo de Alta ..."});
    // The typed code reaches the form already filled in, with its field disabled.
    EXPECT_EQ(visto, "AZNUEVO fijo");
    EXPECT_EQ(Lin().fieldByName("Articulo").asString().trimmed(), "AZNUEVO");
    EXPECT_EQ(Lin().fieldByName("Denominacion").asString().trimmed(), "Azulejo nuevo");
}

TEST_F(EmpresaLineasPedidosPantalla, GrabadoRechazadoConservaLaLineaYNoEscribeNada) {
    // Refuses only the insert of a line with three units.
    RechazaEscrituras("insert", "new.Unidades = 3");
    grid->InsertaLinea();
    ASSERT_TRUE(Teclea("Articulo", "AZ01"));
    ASSERT_TRUE(Teclea("Unidades", "3"));
    grid->GrabaRegistro();

    // The refusal is shown, no row is written, and the line stays in insert state with what was
    // typed.
    EXPECT_FALSE(mensajes->textos().isEmpty());
    EXPECT_EQ(Numero("select count(*) from LinPedidosVentas where Documento = 9001"), 0);
    ASSERT_EQ(Lin().state(), fb::DataSetState::Insert);
    EXPECT_EQ(Lin().fieldByName("Articulo").asString().trimmed(), "AZ01");
    EXPECT_DOUBLE_EQ(Lin().fieldByName("Unidades").asFloat(), 3);

    // Put right, the same typed line goes in.
    mensajes->limpia();
    // The same pending line, corrected to four units, is posted without retyping the article.
    ASSERT_TRUE(Teclea("Unidades", "4"));
    grid->GrabaRegistro();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(Numero("select count(*) from LinPedidosVentas where Documento = 9001 and Articulo = 'AZ01'"), 1);
    EXPECT_EQ(Lin().state(), fb::DataSetState::Browse);
}

TEST_F(EmpresaLineasPedidosPantalla, LineaIntermediaGuardaLaClaveReservadaYQuedaEnElla) {
    // Lines at 100 and 300 leave room for a line in between.
    Linea(100, "AZ01", 0);
    Linea(300, "AZ01", 0);
    AbreDocumento();
    grid->InsertaLinea();
    ASSERT_TRUE(Teclea("Articulo", "AZ01"));
    // The reserved key is expected to be used as the new line's Primario, and the dataset stays on
    // that line afterwards.
    grid->OrdenLiberado = 200;
    grid->GrabaRegistro();
    EXPECT_EQ(Numero("select count(*) from LinPedidosVentas where Primario = 200"), 1);
    EXPECT_DOUBLE_EQ(Lin().fieldByName("Primario").asFloat(), 200);
}

TEST_F(EmpresaLineasPedidosPantalla, EspacioConLaMismaComprobacionQueElBoton) {
    Linea(1, "AZ01", 5);
    Linea(2, "AZ01", 0);
    Linea(3, "AZ01", 5, "No");
    AbreDocumento();
    // Shown and focused so the key click reaches the grid.
    grid->show();
    grid->setFocus();
    auto visible = [this](int p) { return Texto(QString("select Visible from LinPedidosVentas where Primario = %1").arg(p)); };

    // A line with an amount is never hidden, by key or by button.
    ASSERT_TRUE(Lin().locate("PRIMARIO", fb::Value(1.0)));
    QTest::keyClick(grid.get(), Qt::Key_Space);
    EXPECT_EQ(mensajes->textos(), QStringList{"Imposible hacer INVISIBLE una linea CON IMPORTE ..."});
    EXPECT_EQ(visible(1), "Si");

    // Without an amount it asks first; Cancel leaves it.
    mensajes->limpia();
    ASSERT_TRUE(Lin().locate("PRIMARIO", fb::Value(2.0)));
    mensajes->respuestas = {core::Respuesta::Cancel};
    QTest::keyClick(grid.get(), Qt::Key_Space);
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de hacer INVISIBLE la Linea ..."});
    EXPECT_EQ(visible(2), "Si");
    mensajes->respuestas = {core::Respuesta::Ok};
    QTest::keyClick(grid.get(), Qt::Key_Space);
    EXPECT_EQ(visible(2), "No");

    // An invisible line with an amount can be shown again.
    mensajes->limpia();
    ASSERT_TRUE(Lin().locate("PRIMARIO", fb::Value(3.0)));
    mensajes->respuestas = {core::Respuesta::Ok};
    // The button goes through the same checks as the key.
    lineas->SVisibleClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de hacer VISIBLE la Linea ..."});
    EXPECT_EQ(visible(3), "Si");

    // Not while a line is edited.
    mensajes->limpia();
    // Any line in edit blocks the toggle; cancel leaves the dataset browsing for the next test.
    Lin().edit();
    lineas->SVisibleClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"No Disponible Editando Registro ..."});
    Lin().cancel();
}

TEST_F(EmpresaLineasPedidosPantalla, BusquedaIncrementalDeCodigos) {
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( '120', 'Ciento veinte' )");
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( '125', 'Ciento veinticinco' )");
    // The option that completes article codes as digits are typed into the Articulo column.
    modulos->OpVentas().BuscaCodigosLV = "Si";
    grid->show();
    grid->setFocus();
    grid->InsertaLinea();
    grid->SetSelectedIndex(grid->IndiceColumna("Articulo"));
    QChar uno('1');
    // The digit is consumed and the line jumps to 120, the lower of the two codes starting with 1.
    lineas->BLinPedidosVentasKeyPress(uno);
    EXPECT_TRUE(uno.isNull());
    EXPECT_EQ(Lin().fieldByName("Articulo").asString().trimmed(), "120");
    auto* editor = qobject_cast<QLineEdit*>(grid->EditorCelda());
    ASSERT_NE(editor, nullptr);
    {
        // With the cursor after the first digit, typing 2 keeps 120 and selects the completed
        // part, "0".
        editor->setCursorPosition(1);
        QChar dos('2');
        lineas->BLinPedidosVentasKeyPress(dos);
        EXPECT_EQ(editor->text(), "120");
        EXPECT_EQ(editor->selectedText(), "0");
        editor->setCursorPosition(2);
        QChar cinco('5');
        // 125 completes a different article, and its name is carried in too.
        lineas->BLinPedidosVentasKeyPress(cinco);
        EXPECT_EQ(Lin().fieldByName("Articulo").asString().trimmed(), "125");
        EXPECT_EQ(Lin().fieldByName("Denominacion").asString().trimmed(), "Ciento veinticinco");
    }
    // A letter, or the option off, types as usual.
    QChar letra('A');
    // A letter is left untouched so the grid types it as usual.
    lineas->BLinPedidosVentasKeyPress(letra);
    EXPECT_EQ(letra, QChar('A'));
    modulos->OpVentas().BuscaCodigosLV = "No";
    QChar otro('1');
    lineas->BLinPedidosVentasKeyPress(otro);
    EXPECT_EQ(otro, QChar('1'));
}

TEST_F(EmpresaLineasPedidosPantalla, LineaYMaquinaDeProduccionSoloDeSusTablas) {
    empresa.ejecuta("insert into LineasPro( CodigoLinea, Denominacion ) values( 3, 'Esmaltado' )");
    empresa.ejecuta("insert into MaquinasPro( CodigoMaquina, Denominacion, LineaPro ) values( 5, 'Horno', 3 )");
    int busquedas = 0;
    int elegido = 0;  // 0: the search is cancelled
    int tipoBuscado = 0;
    // Counts the searches opened and records the type asked for. The result is elegido, unless it
    // is 0, which cancels.
    lineas->AbreBusqueda = [&](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
        ++busquedas;
        tipoBuscado = p.TipoBusqueda;
        if (elegido == 0) return std::nullopt;
        ResultadoBusqueda r;
        r.EnteroBusqueda = elegido;
        return r;
    };
    struct Caso {
        const char* columna;
        int tecleado, tipoProducto, elegido;
        bool valido;
        int queda, tipoBusqueda;
        const char* aviso;
    };
    // Each case gives: column, typed value, product type, search result, whether the check passes,
    // value left, search type expected (0 for none), and the warning.
    const Caso casos[] = {
        {"LineaProduccion", 3, 1, 0, true, 3, 0, nullptr},
        {"LineaProduccion", 4, 1, 0, false, 4, 0, "Linea No Encontrada ..."},
        {"MaquinaProduccion", 5, 1, 0, true, 5, 0, nullptr},
        {"MaquinaProduccion", 3, 1, 0, false, 3, 0, "Maquina No Encontrada ..."},
        // 0 on a product line stays; elsewhere the search chooses, and a cancelled search refuses.
        {"LineaProduccion", 0, 2, 0, true, 0, 0, nullptr},
        {"LineaProduccion", 0, 1, 3, true, 3, 74, nullptr},
        {"MaquinaProduccion", 0, 1, 0, false, 0, 75, nullptr},
        {"MaquinaProduccion", 0, 1, 9, false, 0, 75, "Maquina No Encontrada ..."},
    };
    // One inserted line is reused; each case overwrites its column.
    grid->InsertaLinea();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " " + std::to_string(c.tecleado));
        mensajes->limpia();
        busquedas = 0;
        tipoBuscado = 0;
        elegido = c.elegido;
        pantalla.Estado.TipoProductoLinea = c.tipoProducto;
        grid->SetSelectedIndex(grid->IndiceColumna(c.columna));
        // The value is put straight into the field; ValidaCampo then runs the column's check, with
        // Valid reset first.
        Lin().fieldByName(c.columna).setInteger(c.tecleado);
        grid->Valid = true;
        EXPECT_EQ(grid->ValidaCampo(), c.valido);
        EXPECT_EQ(Lin().fieldByName(c.columna).asInteger(), c.queda);
        EXPECT_EQ(busquedas, c.tipoBusqueda ? 1 : 0);
        EXPECT_EQ(tipoBuscado, c.tipoBusqueda);
        EXPECT_EQ(mensajes->textos(), c.aviso ? QStringList{c.aviso} : QStringList{});
    }
}

TEST_F(EmpresaLineasPedidosPantalla, EditorAlEntrarEnTextoYFactor) {
    // With Denominaciones "Si", entering the Texto column appends to the article's name.
    TAp().Denominaciones = "Si";
    grid->show();
    grid->setFocus();
    grid->InsertaLinea();
    ASSERT_TRUE(Teclea("Articulo", "AZ01"));
    ASSERT_EQ(Lin().fieldByName("Texto").asString().trimmed(), "Azulejo blanco");
    // Selects the column and calls the handler with the column name in upper case.
    auto Coge = [this](const char* columna) {
        grid->SetSelectedIndex(grid->IndiceColumna(columna));
        lineas->BLinPedidosVentasAlCogerColumna(QString::fromLatin1(columna).toUpper());
    };
    // What is typed goes after the article's name.
    Coge("Texto");
    auto* editor = qobject_cast<QLineEdit*>(grid->EditorCelda());
    ASSERT_NE(editor, nullptr);
    // A trailing space is added and the cursor left at the end, with nothing selected.
    EXPECT_EQ(editor->text(), "Azulejo blanco ");
    EXPECT_EQ(editor->cursorPosition(), editor->text().size());
    EXPECT_FALSE(editor->hasSelectedText());
    pruebas::Captura(*grid, "LineasPedidosTextoAlEntrar");

    // The factor as the list spells it.
    Lin().fieldByName("Factor").setString("pzs.");
    Coge("Factor");
    EXPECT_EQ(editor->text(), "Pzs.");
    EXPECT_EQ(editor->selectedText(), "Pzs.");

    // Without the option the text is left to be typed over.
    TAp().Denominaciones = "No";
    Coge("Texto");
    EXPECT_EQ(editor->text(), "Azulejo blanco");
    EXPECT_EQ(editor->selectedText(), "Azulejo blanco");
}

TEST_F(EmpresaLineasPedidosPantalla, OrdenDeReparacionConLosArticulosDeFicharYSusComponentes) {
    // F1 and F2 are of family Fichar; C1 and C2 are components.
    for (const char* a : {"('F1', 'Fichaje uno', 'Fichar')", "('F2', 'Fichaje dos', 'Fichar')",
                          "('C1', 'Componente uno', 'Otra')", "('C2', 'Componente dos', 'Otra')"})
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Familia ) values %1").arg(a));
    // The components are inserted out of key order; the loaded lines follow Primario, so C1 comes
    // before C2.
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades )"
                    " values( 2, 'F1', 'C2', 'Componente dos', 3 )");
    empresa.ejecuta("insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades )"
                    " values( 1, 'F1', 'C1', 'Componente uno', 2 )");
    // Each line rendered as article:units:visible, in Primario order.
    const QString lista = "select list(trim(Articulo) || ':' || cast(Unidades as integer) || ':' || Visible, ' ')"
                               " from (select Articulo, Unidades, Visible from LinPedidosVentas"
                               " where Documento = 9001 order by Primario)";

    // One line the database refuses: none of them is kept.
    RechazaEscrituras("insert", "new.Unidades = 3");
    // The refused C2 line undoes the whole load: one message, no rows, and an empty dataset.
    lineas->CargaLineasReparacion();
    EXPECT_EQ(mensajes->textos(), QStringList{"Error Grabando Lineas Pedido ..."});
    EXPECT_EQ(Numero("select count(*) from LinPedidosVentas where Documento = 9001"), 0);
    EXPECT_TRUE(Lin().isEmpty());

    empresa.ejecuta("update Escandallos set Unidades = 4 where Primario = 2");
    mensajes->limpia();
    lineas->CargaLineasReparacion();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    // Each Fichar article comes with 0 units, followed by its components. F2 has none.
    EXPECT_EQ(Texto(lista), "F1:0:Si C1:2:Si C2:4:Si F2:0:Si");
    EXPECT_EQ(Numero("select count(distinct Primario) from LinPedidosVentas where Documento = 9001"), 4);
    EXPECT_EQ(Lin().recordCount(), 4);
}

TEST_F(EmpresaLineasPedidosPantalla, RecalculosDeTodasLasLineasSeDeshacenEnteros) {
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'BLOQ', 'Bloqueado' )");
    Linea(1, "AZ01", 5);
    Linea(2, "BLOQ", 7);
    AbreDocumento();
    // Only updates of the BLOQ line are refused.
    RechazaEscrituras("update", "new.Articulo = 'BLOQ'");
    lineas->RecalculaPreciosDivisa();
    EXPECT_EQ(mensajes->textos(), QStringList{"Error Grabando Lineas Pedido ..."});
    EXPECT_DOUBLE_EQ(Numero("select Precio from LinPedidosVentas where Primario = 1"), 5);
    EXPECT_DOUBLE_EQ(Lin().fieldByName("Precio").asFloat(), Numero("select Precio from LinPedidosVentas where Primario = "
                                                                   + Lin().fieldByName("Primario").asString()));

    empresa.ejecuta("update LinPedidosVentas set Articulo = 'AZ01' where Primario = 2");
    // Reopened so the dataset sees the corrected article.
    AbreDocumento();
    mensajes->limpia();
    lineas->RecalculaPreciosDivisa();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    // Currency price 10 at 1.25: the same conversion as the column's.
    EXPECT_DOUBLE_EQ(Numero("select Precio from LinPedidosVentas where Primario = 1"), 8);
    EXPECT_DOUBLE_EQ(Numero("select Precio from LinPedidosVentas where Primario = 2"), 8);
}

}  // namespace
