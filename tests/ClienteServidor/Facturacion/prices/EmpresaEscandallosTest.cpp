// Bills of materials on a copy of the template company: the four views and their columns, the
// component and production-line checks of the grid, the save of a new line and of a middle
// insertion, the copy of another product chosen in the bill search (all or nothing, the form's own
// product kept), the copy and paste of lines through the copied lines (a "|" inside a value), the
// drill-down of a top-level product, the openers' hand-over, the listing and the pictures.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasEscandallos.h"
#include "ClienteServidor/Facturacion/prices/THBUSCARESCANDALLOS.h"
#include "ClienteServidor/Facturacion/prices/THESCANDALLOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace {

using Estado = fb::DataSetState;

// Customers 5 and 6 with production formats F1 and F2. Products MESA (lines 1 to 5: a material,
// an operation, an article without production kind, a sales item in Spanish and one in English)
// and SILLA (lines 10 and 11), both of customer 5 in format F1; the top-level product CONJUNTO
// (lines 20 SILLA and 21 MADERA); products that the bill search never lists; production line 3.
class EmpresaEscandallos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        for (int c : {5, 6})
            empresa.ejecuta(QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                                           "values ('43%1', %2, 'CLI', 'CLIENTE %2')")
                                .arg(c, 7, 10, QLatin1Char('0'))
                                .arg(c));
        pruebas::InsertaFila(empresa.db(), "FormatosPro",
                             {{"CodigoFormato", "F1"}, {"Cliente", 5}, {"Denominacion", "FORMATO GRANDE"}});
        pruebas::InsertaFila(empresa.db(), "FormatosPro",
                             {{"CodigoFormato", "F2"}, {"Cliente", 6}, {"Denominacion", "FORMATO OTRO"}});
        Producto("MESA", "MESA COMEDOR", "Si", 5, "F1");
        Producto("SILLA", "SILLA COCINA", "Si", 5, "F1");
        Producto("CONJUNTO", "CONJUNTO SALON", "Pn", 5, "F1");
        Producto("OTROFMT", "MESA AJENA", "Si", 5, "F2");
        Producto("SINCLI", "MESA SIN CLIENTE", "Si", 0, "F1");
        Producto("OBSOLETA", "MESA VIEJA", "Si", 5, "F1", "Si");
        Producto("VACIO", "PRODUCTO VACIO", "Si", 5, "F1");
        Articulo("MADERA", "TABLERO ROBLE", "No", "MAT", "MADERA");
        Articulo("CORTE", "CORTE CNC", "No", "OPE", "");
        Articulo("TORNILLO", "TORNILLO 4MM", "No", "", "FERRETERIA");
        Articulo("FOLLETO", "FOLLETO MONTAJE", "No", "VEN", "");
        Articulo("BARNIZ", "BARNIZ MATE", "Ki", "MAT", "ACABADO");
        Articulo("SINNOMBRE", "", "No", "MAT", "");
        Linea(1, "MESA", "MADERA", "TABLERO ROBLE", "4", "", 0);
        Linea(2, "MESA", "CORTE", "CORTE CNC", "1", "", 0);
        Linea(3, "MESA", "TORNILLO", "TORNILLO 4MM", "16", "", 0);
        Linea(4, "MESA", "FOLLETO", "FOLLETO MONTAJE", "1", "", 0);
        Linea(5, "MESA", "FOLLETO", "ASSEMBLY LEAFLET", "1", "", 1);
        Linea(10, "SILLA", "MADERA", "TABLERO ROBLE", "2", "PATAS|ASIENTO", 0);
        Linea(11, "SILLA", "TORNILLO", "TORNILLO 4MM", "8", "", 0);
        Linea(20, "CONJUNTO", "SILLA", "SILLA COCINA", "4", "", 0);
        Linea(21, "CONJUNTO", "MADERA", "TABLERO ROBLE", "1", "", 0);
        empresa.ejecuta("set generator GeEscandallos to 100");
        pruebas::InsertaFila(empresa.db(), "LineasPro", {{"CodigoLinea", 3}, {"Denominacion", "LINEA MONTAJE"}});
        OpcionesModulos& o = OpModulos();
        o.TipoArticuloMaterialFA = QStringLiteral("MAT");
        o.TipoArticuloOperacionFA = QStringLiteral("OPE");
        o.TipoArticuloVentasFA = QStringLiteral("VEN");
        o.MoldesCeramicosPR = QStringLiteral("Si");
        DMFactu().TipoEscandallo = 0;
        TAp().PortapapelesFilas.clear();
    }
    void TearDown() override {
        formulario.reset();
        TAp().PortapapelesFilas.clear();
        ConModulosEmpresa::TearDown();
    }

    void Producto(const char* codigo, const char* nombre, const char* clase, int cliente, const char* formato,
                  const char* obsoleto = "No") {
        pruebas::Columnas c{{"CodigoArticulos", codigo}, {"Denominacion", nombre}, {"Producto", clase},
                            {"FormatoPro", formato}, {"Visible", "Si"}, {"Obsoleto", obsoleto}};
        if (cliente != 0) c.insert("Cliente", cliente);
        pruebas::InsertaFila(empresa.db(), "Articulos", c);
    }
    void Articulo(const char* codigo, const char* nombre, const char* clase, const char* tipoPro, const char* tipo) {
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo},
                              {"Denominacion", nombre},
                              {"Producto", clase},
                              {"TipoPro", tipoPro},
                              {"Tipo", tipo}});
    }
    void Linea(int clave, const char* producto, const char* articulo, const char* nombre, const char* unidades,
               const char* observaciones, int idioma) {
        pruebas::Columnas c{{"Primario", clave},     {"Producto", producto}, {"Articulo", articulo},
                            {"Denominacion", nombre}, {"Unidades", unidades}, {"Visible", "Si"},
                            {"Facturable", "No"},    {"Observaciones", observaciones}, {"MaquinaPro", 7},
                            {"Maquina", "Si"}};
        if (idioma != 0) c.insert("Idioma", idioma);
        pruebas::InsertaFila(empresa.db(), "Escandallos", c);
    }

    TIBDataGet& Lineas() { return DMFactu().FEscandallos; }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }
    QStringList Cargados() {
        QStringList l;
        for (Lineas().first(); !Lineas().eof(); Lineas().next())
            l << Lineas().fieldByName("Primario").asString() + "/" + Lineas().fieldByName("Articulo").asString();
        return l;
    }

    // The window as the masters hub opens it: the product handed over, then the first activation.
    THESCANDALLOS& Abre(const QString& producto, const QString& nombre = QString()) {
        formulario.reset();
        formulario = std::make_unique<THESCANDALLOS>();
        formulario->setProperty("ProductoEscandallo", producto);
        formulario->EProducto->setText(nombre);
        formulario->BuscaGeneral = [this](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
            busquedas << p.TipoBusqueda;
            if (eleccion.isEmpty()) return std::nullopt;
            ResultadoBusqueda r;
            if (p.TipoBusqueda == 74)
                r.EnteroBusqueda = eleccion.toInt();
            else
                r.CodigoBusqueda = eleccion;
            return r;
        };
        formulario->FormActivate();
        return *formulario;
    }
    // A new line typed in the grid with that component.
    bool NuevaLinea(THESCANDALLOS& f, const QString& articulo) {
        f.BEscandallos->InsertaLinea();
        EXPECT_EQ(Lineas().state(), Estado::Insert);
        return pruebas::TecleaColumna(*f.BEscandallos, Lineas(), "Articulo", articulo);
    }

    std::unique_ptr<THESCANDALLOS> formulario;
    QList<int> busquedas;
    QString eleccion;
};

// Each case switches the same open window with EligeVista and then checks three things: the view
// kept in the shared module, the lines it loads as "key/article", and which grid columns are shown
// or hidden.
TEST_F(EmpresaEscandallos, VistasConSusLineasYColumnasYCapturas) {
    struct Caso {
        const char* nombre;
        int idioma;
        quint8 vista;
        QStringList lineas;
        QStringList visibles, ocultas;
    };
    const Caso casos[] = {
        {"0 todas",
         0,
         0,
         {"1/MADERA", "2/CORTE", "3/TORNILLO", "4/FOLLETO", "5/FOLLETO"},
         {"FACTURABLE", "UNIDADES"},
         {"LINEA", "MAQUINAPRO", "TIPO", "MEDIDAS", "OBSERVACIONES"}},
        {"1 materiales",
         0,
         1,
         {"1/MADERA", "3/TORNILLO"},
         {"TIPO", "MEDIDAS", "OBSERVACIONES", "FACTURABLE"},
         {"LINEA", "MAQUINAPRO"}},
        {"2 operaciones", 0, 2, {"2/CORTE"}, {"LINEA", "FACTURABLE"}, {"MAQUINAPRO", "TIPO", "MEDIDAS", "OBSERVACIONES"}},
        {"3 ventas", 0, 3, {"4/FOLLETO"}, {"FACTURABLE"}, {"MAQUINAPRO", "LINEA", "TIPO", "MEDIDAS", "OBSERVACIONES"}},
        {"3 ventas ingles", 1, 3, {"5/FOLLETO"}, {"FACTURABLE"}, {"LINEA", "TIPO"}},
        {"3 ventas frances", 2, 3, {}, {"FACTURABLE"}, {"LINEA", "TIPO"}},
    };
    THESCANDALLOS& f = Abre("MESA", "MESA COMEDOR");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f.EligeVista(c.idioma, c.vista, QString("vista ") + c.nombre);
        EXPECT_EQ(DMFactu().TipoEscandallo, c.vista);
        EXPECT_EQ(Cargados(), c.lineas);
        for (const QString& col : c.visibles) EXPECT_TRUE(f.BEscandallos->EsColumnaVisible(col)) << col.toStdString();
        for (const QString& col : c.ocultas) EXPECT_FALSE(f.BEscandallos->EsColumnaVisible(col)) << col.toStdString();
        // Only the language-0 cases are captured, so each of the four views gets exactly one
        // picture, named after its view number.
        if (c.idioma == 0) {
            f.show();
            Lineas().first();
            pruebas::Captura(f, QString("THESCANDALLOS-vista%1").arg(c.vista));
            f.hide();
        }
    }
    // The menu's captions, and the view still in force at the next opening.
    f.MOperaciones->trigger();
    EXPECT_EQ(f.windowTitle(), "Mantenimientos Escandallos OPERACIONES");
    THESCANDALLOS& otra = Abre("MESA");
    EXPECT_EQ(DMFactu().TipoEscandallo, 2);
    EXPECT_EQ(Cargados(), QStringList{"2/CORTE"});
    EXPECT_TRUE(otra.BEscandallos->EsColumnaVisible("LINEA"));
    // A product without lines shows an empty grid.
    Abre("VACIO");
    EXPECT_EQ(Lineas().recordCount(), 0);
}

// Checks the component column on a new line, either typed in or chosen in the search. The expected
// row shows which fields the check fills and which it leaves empty when it refuses.
TEST_F(EmpresaEscandallos, ReglasDelComponente) {
    struct Caso {
        const char* producto;
        quint8 vista;
        QString tecleado, eleccion;
        bool valido;
        QString fila;  // Articulo|Denominacion|Tipo|Unidades|Visible|Facturable after the check
    };
    const Caso casos[] = {
        {"MESA", 0, "MADERA", "", true, "MADERA|TABLERO ROBLE|MADERA|1|Si|No"},
        {"MESA", 3, "BARNIZ", "", true, "BARNIZ|BARNIZ MATE|ACABADO|0|Si|Si"},
        {"MESA", 0, "SILLA", "", false, "SILLA||||Si|No"},     // a product is no component of a product
        {"MESA", 0, "CONJUNTO", "", false, "CONJUNTO||||Si|No"},
        {"CONJUNTO", 0, "SILLA", "", true, "SILLA|SILLA COCINA||1|Si|Si"},  // but of a top-level one
        {"CONJUNTO", 0, "CONJUNTO", "", false, "CONJUNTO||||Si|No"},
        {"MESA", 0, "SINNOMBRE", "", false, "SINNOMBRE||||Si|No"},
        {"MESA", 0, "NOEXISTE", "", false, "NOEXISTE||||Si|No"},
        {"MESA", 1, "", "TORNILLO", true, "TORNILLO|TORNILLO 4MM|FERRETERIA|1|Si|No"},  // the search fills it
        {"MESA", 1, "", "SILLA", false, "||||Si|No"},
        {"MESA", 1, "", "", false, "||||Si|No"},  // a cancelled search refuses silently
    };
    const QString aviso = "Articulo no Encontrado o no se Corresponde con un Material ...";
    // Every case opens a fresh window with the view already set. This matters for BARNIZ, which is
    // accepted in the sales view with no units and Facturable "Si".
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.producto) + " " + c.tecleado.toStdString() + c.eleccion.toStdString());
        DMFactu().TipoEscandallo = c.vista;
        THESCANDALLOS& f = Abre(c.producto);
        eleccion = c.eleccion;
        busquedas.clear();
        mensajes->limpia();
        EXPECT_EQ(NuevaLinea(f, c.tecleado), c.valido);
        QStringList fila;
        for (const char* campo : {"Articulo", "Denominacion", "Tipo", "Unidades", "Visible", "Facturable"})
            fila << Lineas().fieldByName(campo).asString().trimmed();
        EXPECT_EQ(fila.join('|'), c.fila);
        // A refusal is announced only when something was typed or chosen. A search that returned
        // nothing refuses without any message.
        const bool avisado = !c.valido && !(c.tecleado.isEmpty() && c.eleccion.isEmpty());
        EXPECT_EQ(mensajes->textos(), avisado ? QStringList{aviso} : QStringList{});
        // An empty typed value opens the search of kind 2 once. A typed value never opens a
        // search.
        EXPECT_EQ(busquedas, c.tecleado.isEmpty() ? QList<int>{2} : QList<int>{});
        // Cancelling drops the inserted line, so the next Abre starts from a dataset that is no
        // longer in insert state.
        f.BEscandallos->CancelaEdicion();
    }
}

TEST_F(EmpresaEscandallos, CambiarElComponenteDeUnaLineaExistente) {
    THESCANDALLOS& f = Abre("MESA");
    ASSERT_TRUE(Lineas().locate("Primario", fb::Value(3)));
    // Typed: checked, the line keeps its description, units and flags.
    f.BEscandallos->EditaLinea();
    EXPECT_TRUE(pruebas::TecleaColumna(*f.BEscandallos, Lineas(), "Articulo", "MADERA"));
    EXPECT_EQ(Lineas().fieldByName("Denominacion").asString(), "TORNILLO 4MM");
    EXPECT_EQ(Lineas().fieldByName("Unidades").asFloat(), 16);
    // Chosen in the search: the line takes the article's.
    eleccion = "BARNIZ";
    // Typing an empty value goes through the stubbed search, which answers BARNIZ. The line then
    // takes that article's description, Facturable "Si" and one unit.
    EXPECT_TRUE(pruebas::TecleaColumna(*f.BEscandallos, Lineas(), "Articulo", ""));
    EXPECT_EQ(Lineas().fieldByName("Articulo").asString(), "BARNIZ");
    EXPECT_EQ(Lineas().fieldByName("Denominacion").asString(), "BARNIZ MATE");
    EXPECT_EQ(Lineas().fieldByName("Facturable").asString(), "Si");
    EXPECT_EQ(Lineas().fieldByName("Unidades").asFloat(), 1);
}

TEST_F(EmpresaEscandallos, LineaDeProduccion) {
    struct Caso {
        QString tecleado, eleccion;
        bool valido;
        QString linea, denominacion;
        QStringList avisos;
    };
    const Caso casos[] = {
        {"3", "", true, "3", "CORTE CNC", {}},
        {"9", "", false, "9", "CORTE CNC", {"Linea No Encontrada ..."}},
        {"0", "3", true, "3", "LINEA MONTAJE", {}},  // the search gives the line and its name
        {"0", "", false, "0", "CORTE CNC", {}},
    };
    DMFactu().TipoEscandallo = 2;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString() + "/" + c.eleccion.toStdString());
        THESCANDALLOS& f = Abre("MESA");
        ASSERT_EQ(Cargados(), QStringList{"2/CORTE"});
        f.BEscandallos->EditaLinea();
        eleccion = c.eleccion;
        busquedas.clear();
        mensajes->limpia();
        EXPECT_EQ(pruebas::TecleaColumna(*f.BEscandallos, Lineas(), "Linea", c.tecleado), c.valido);
        EXPECT_EQ(Lineas().fieldByName("Linea").asString(), c.linea);
        EXPECT_EQ(Lineas().fieldByName("Denominacion").asString(), c.denominacion);
        EXPECT_EQ(mensajes->textos(), c.avisos);
        EXPECT_EQ(busquedas, c.tecleado == "0" ? QList<int>{74} : QList<int>{});
        f.BEscandallos->CancelaEdicion();
    }
}

// The generator was set to 100, so the first saved line gets key 101 and the English one gets 102.
TEST_F(EmpresaEscandallos, GrabarLineasNuevasDelProductoYSuIdioma) {
    THESCANDALLOS& f = Abre("MESA");
    ASSERT_TRUE(NuevaLinea(f, "MADERA"));
    f.BEscandallos->GrabaRegistro();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // The next line opens by itself.
    EXPECT_EQ(Lineas().state(), Estado::Insert);
    f.BEscandallos->CancelaEdicion();
    // An English sales line gets language 1 and no units.
    f.EligeVista(1, 3, "ingles");
    f.BEscandallos->InsertaLinea();
    ASSERT_TRUE(pruebas::TecleaColumna(*f.BEscandallos, Lineas(), "Articulo", "FOLLETO"));
    f.BEscandallos->GrabaRegistro();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // The plain line is stored with one unit and a null language. The English sales line is stored
    // with zero units and language 1.
    EXPECT_EQ(Textos("select Primario, Producto, Articulo, Denominacion, Unidades, Visible, Facturable, "
                     "Idioma, ManoObra from Escandallos where Primario > 100 order by Primario"),
              (pruebas::FilasTexto{"101|MESA|MADERA|TABLERO ROBLE|1|Si|No|null|null",
                                   "102|MESA|FOLLETO|FOLLETO MONTAJE|0|Si|No|1|null"}));
    f.BEscandallos->CancelaEdicion();
    EXPECT_EQ(Cargados(), (QStringList{"5/FOLLETO", "102/FOLLETO"}));
}

TEST_F(EmpresaEscandallos, InsertarEnMedio) {
    THESCANDALLOS& f = Abre("MESA");
    ASSERT_TRUE(Lineas().locate("Primario", fb::Value(2)));
    f.InsertaIntermedia();
    ASSERT_EQ(Lineas().state(), Estado::Insert);
    EXPECT_EQ(Lineas().fieldByName("Visible").asString(), "Si");
    ASSERT_TRUE(pruebas::TecleaColumna(*f.BEscandallos, Lineas(), "Articulo", "BARNIZ"));
    f.BEscandallos->GrabaRegistro();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // The new line takes the freed key; the following ones move one place on.
    EXPECT_EQ(Textos("select Primario, Articulo, Denominacion from Escandallos where Producto = 'MESA' "
                     "order by Primario"),
              (pruebas::FilasTexto{"1|MADERA|TABLERO ROBLE", "2|BARNIZ|BARNIZ MATE", "3|CORTE|CORTE CNC",
                                   "4|TORNILLO|TORNILLO 4MM", "5|FOLLETO|FOLLETO MONTAJE",
                                   "101|FOLLETO|ASSEMBLY LEAFLET"}));
    // After the save the grid is in browse state again, with the cursor on the inserted line at
    // key 2.
    EXPECT_EQ(Lineas().state(), Estado::Browse);
    EXPECT_EQ(Lineas().fieldByName("Primario").asInteger(), 2);
}

// The copy replaces the form's whole bill search with a lambda. Each call to
// SBBuscarEscandalloClick runs that lambda and copies the lines of whatever product it leaves in
// the module.
TEST_F(EmpresaEscandallos, CopiaDelProductoElegidoEnLaBusqueda) {
    THESCANDALLOS& f = Abre("MESA");
    // The real search: the words find the chair, "Traer Escandallo" chooses it.
    QStringList vistas;
    // This lambda drives the real search window. It types SILLA, runs the search, shows the lines
    // and records their articles, then accepts through FBProcesarClick, and reports whether the
    // dialog ended as Accepted.
    f.BuscaEscandallo = [&] {
        THBUSCARESCANDALLOS b(&f);
        b.EProducto->setText("SILLA");
        b.BuscaProductos();
        b.MuestraEscandallo();
        for (b.XEscandallos.first(); !b.XEscandallos.eof(); b.XEscandallos.next())
            vistas << b.XEscandallos.fieldByName("Articulo").asString();
        b.FBProcesarClick();
        return b.result() == QDialog::Accepted;
    };
    f.SBBuscarEscandalloClick();
    EXPECT_EQ(vistas, (QStringList{"MADERA", "TORNILLO"}));
    EXPECT_EQ(mensajes->textos(), QStringList{"2 Lineas de Escandallo Importadas Satisfactoriamente .."});
    EXPECT_EQ(DMFactu().ProductoEscandallo, "MESA");
    // The copies are added to MESA under keys 101 and 102. The "|" inside the observations
    // survives the copy, and MaquinaPro 7 is carried over while Maquina comes out null.
    EXPECT_EQ(Textos("select Primario, Producto, Articulo, Unidades, Observaciones, MaquinaPro, Maquina "
                     "from Escandallos where Primario > 100 order by Primario"),
              (pruebas::FilasTexto{"101|MESA|MADERA|2|PATAS|ASIENTO|7|null", "102|MESA|TORNILLO|8||7|null"}));
    // The first five rows are MESA's own lines, so only the appended copies are compared.
    EXPECT_EQ(Cargados().mid(5), (QStringList{"101/MADERA", "102/TORNILLO"}));

    // A product without lines copies none; a cancelled search nothing, and keeps the product.
    mensajes->limpia();
    // This stub sets the chosen product itself, as the search would. VACIO has no lines, so the
    // copy reports zero.
    f.BuscaEscandallo = [] {
        DMFactu().ProductoEscandallo = QStringLiteral("VACIO");
        return true;
    };
    f.SBBuscarEscandalloClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"0 Lineas de Escandallo Importadas Satisfactoriamente .."});
    mensajes->limpia();
    f.BuscaEscandallo = [] { return false; };
    f.SBBuscarEscandalloClick();
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_EQ(DMFactu().ProductoEscandallo, "MESA");

    // A failure half-way copies nothing, is told, and the form stays on its product.
    empresa.ejecuta("create exception EPruebaCopia 'copia rota'");
    empresa.ejecuta(
        "create trigger TPruebaCopia for Escandallos before insert as "
        "begin if (new.Articulo = 'TORNILLO') then exception EPruebaCopia; end");
    f.BuscaEscandallo = [] {
        DMFactu().ProductoEscandallo = QStringLiteral("SILLA");
        return true;
    };
    f.SBBuscarEscandalloClick();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
    EXPECT_EQ(DMFactu().ProductoEscandallo, "MESA");
    EXPECT_EQ(Textos("select count(*) from Escandallos where Producto = 'MESA'"), pruebas::FilasTexto{"7"});
}

// Each case builds its own search window, runs the search on the words typed, and compares the
// product codes found, sorted because their order is not checked.
TEST_F(EmpresaEscandallos, BusquedaDeProductos) {
    struct Caso {
        const char* texto;
        QStringList productos;
    };
    // None of the cases lists OTROFMT, SINCLI or OBSOLETA. With two words every word must match:
    // "SILLA GRANDE" finds SILLA by its code and name and "GRANDE" by the F1 format name, while
    // "MESA COCINA" matches nothing. "CLIENTE 5" matches the customer's name.
    const Caso casos[] = {
        {"", {"MESA", "SILLA", "VACIO"}},  // products of kind "Si" only
        {"MESA", {"MESA"}},
        {"SILLA GRANDE", {"SILLA"}},  // each word in any column: the name, the format's name
        {"MESA COCINA", {}},
        {"CLIENTE 5", {"MESA", "SILLA", "VACIO"}},
        {"GRANDE", {"MESA", "SILLA", "VACIO"}},
    };
    // The product is preset so the test can show that closing with Escape leaves it unchanged.
    DMFactu().ProductoEscandallo = QStringLiteral("MESA");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        THBUSCARESCANDALLOS b;
        b.EProducto->setText(c.texto);
        b.BuscaProductos();
        QStringList encontrados;
        for (b.XProductos.first(); !b.XProductos.eof(); b.XProductos.next())
            encontrados << b.XProductos.fieldByName("CodigoArticulos").asString();
        encontrados.sort();
        EXPECT_EQ(encontrados, c.productos);
        // Escape and "&Cerrar" leave the product alone.
        b.FormKeyDown(Qt::Key_Escape);
        EXPECT_EQ(b.result(), QDialog::Rejected);
        EXPECT_EQ(DMFactu().ProductoEscandallo, "MESA");
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    // A shown window with SILLA searched is captured twice: first the product list, then with its
    // lines shown.
    THBUSCARESCANDALLOS b;
    b.show();
    b.EProducto->setText("SILLA");
    b.BuscaProductos();
    pruebas::Captura(b, "THBUSCARESCANDALLOS");
    b.MuestraEscandallo();
    pruebas::Captura(b, "THBUSCARESCANDALLOS-lineas");
}

// The lines are copied from SILLA by their bookmarks into the application-wide PortapapelesFilas.
// They are then pasted into CONJUNTO, which is a different product shown in a fresh window.
TEST_F(EmpresaEscandallos, CopiarYPegarLineasConBarraEnLosValores) {
    THESCANDALLOS& origen = Abre("SILLA");
    ASSERT_EQ(Lineas().recordCount(), 2);
    Lineas().first();
    // Copia takes grid bookmarks, so both rows are visited to collect theirs before the copy.
    const int primera = Lineas().bookmark();
    Lineas().next();
    const int segunda = Lineas().bookmark();
    origen.Reglas().Copia({primera, segunda});
    ASSERT_EQ(TAp().PortapapelesFilas.size(), 2);
    // Ctrl+V after the grid's confirmation pastes into the shown product, under new keys.
    THESCANDALLOS& destino = Abre("CONJUNTO");
    // Ctrl+V goes through the grid's confirmation, whose question is the only message recorded.
    // The paste itself then goes ahead.
    destino.BEscandallos->ConfirmaYEjecutaBuffer(Qt::Key_V);
    EXPECT_EQ(mensajes->textos(),
              QStringList{"Seguro de querer Pegar las Lineas alojadas en el Portapapeles ...     "});
    // The pasted lines get new keys 101 and 102 and belong to CONJUNTO. Unlike the search copy,
    // Maquina comes out "Si", and the empty observations are stored as null.
    EXPECT_EQ(Textos("select Primario, Producto, Articulo, Unidades, Observaciones, MaquinaPro, Maquina "
                     "from Escandallos where Primario > 100 order by Primario"),
              (pruebas::FilasTexto{"101|CONJUNTO|MADERA|2|PATAS|ASIENTO|7|Si", "102|CONJUNTO|TORNILLO|8|null|7|Si"}));
    EXPECT_EQ(Lineas().fieldByName("Primario").asInteger(), 102);
    // A failure half-way pastes none.
    empresa.ejecuta("create exception EPruebaPegar 'pegado roto'");
    empresa.ejecuta(
        "create trigger TPruebaPegar for Escandallos before insert as "
        "begin if (new.Articulo = 'TORNILLO') then exception EPruebaPegar; end");
    mensajes->limpia();
    // With the trigger in place, Pega returns -1. CONJUNTO keeps its count of 4: the 2 fixture
    // lines plus the 2 pasted before.
    EXPECT_EQ(destino.Reglas().Pega("CONJUNTO"), -1);
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(Textos("select count(*) from Escandallos where Producto = 'CONJUNTO'"), pruebas::FilasTexto{"4"});
}

// ProductoNivel is true only for CONJUNTO, whose kind is "Pn", and the drill-down button is shown
// only then.
TEST_F(EmpresaEscandallos, BajarAlEscandalloDeUnComponente) {
    // Only a top-level product offers the drill-down.
    THESCANDALLOS& mesa = Abre("MESA");
    EXPECT_FALSE(mesa.ProductoNivel());
    EXPECT_TRUE(mesa.SBEscandallos->isHidden());

    THESCANDALLOS& f = Abre("CONJUNTO", "CONJUNTO SALON");
    EXPECT_TRUE(f.ProductoNivel());
    EXPECT_FALSE(f.SBEscandallos->isHidden());
    // Setting the view to 1 and activating again reloads the grid on materials. Both lines of
    // CONJUNTO appear there, including SILLA, which is itself a product.
    DMFactu().TipoEscandallo = 1;
    f.FormActivate();
    ASSERT_EQ(Cargados(), (QStringList{"20/SILLA", "21/MADERA"}));
    ASSERT_TRUE(Lineas().locate("Primario", fb::Value(20)));
    QString producto, nombre;
    QStringList lineas;
    // MuestraAnidado replaces the display of the nested window. This lambda activates it, records
    // the product, name and lines it loaded, then switches the view inside it.
    f.MuestraAnidado = [&](THESCANDALLOS& anidado) {
        anidado.FormActivate();
        producto = DMFactu().ProductoEscandallo;
        nombre = anidado.EProducto->text();
        lineas = Cargados();
        // The view chosen inside does not outlive the nested window.
        anidado.EligeVista(0, 2, "dentro");
    };
    f.SBEscandallosClick();
    EXPECT_EQ(producto, "SILLA");
    EXPECT_EQ(nombre, "SILLA COCINA");
    EXPECT_EQ(lineas, (QStringList{"10/MADERA", "11/TORNILLO"}));
    EXPECT_EQ(DMFactu().ProductoEscandallo, "CONJUNTO");
    EXPECT_EQ(DMFactu().TipoEscandallo, 1);
    EXPECT_EQ(Lineas().fieldByName("Primario").asInteger(), 20);
    EXPECT_EQ(Lineas().recordCount(), 2);
}

// Shows how the masters hub opens the window: the product goes in as a dialog property and is read
// back from the same property once the dialog finishes.
TEST_F(EmpresaEscandallos, LoQueDejanLosQueLaAbren) {
    // The masters hub: the product as a property, read back when the form finishes.
    RegistraTHESCANDALLOS();
    QString leido;
    const int r = RegistroFormularios::instancia().EjecutaModal("THESCANDALLOS", nullptr, [&](QDialog& d) {
        d.setProperty("ProductoEscandallo", QStringLiteral("SILLA"));
        QObject::connect(&d, &QDialog::finished, &d, [&d, &leido] { leido = d.property("ProductoEscandallo").toString(); });
        // The queued call runs only once the modal loop has started. By then activation has loaded
        // SILLA's two lines, and rejecting ends the loop.
        QMetaObject::invokeMethod(
            &d,
            [&d] {
                EXPECT_EQ(DMFactu().FEscandallos.recordCount(), 2);
                d.reject();
            },
            Qt::QueuedConnection);
    });
    EXPECT_GE(r, 0);
    EXPECT_EQ(leido, "SILLA");

    // The generic search after creating a product: the new article on the materials view, once.
    TDMFactu& m = DMFactu();
    m.EscandalloBusqueda = 1;
    m.CompuestoBusqueda = QStringLiteral("MESA");
    m.TipoEscandallo = 3;
    formulario = std::make_unique<THESCANDALLOS>();
    formulario->FormActivate();
    EXPECT_EQ(m.ProductoEscandallo, "MESA");
    EXPECT_EQ(m.TipoEscandallo, 1);
    EXPECT_EQ(m.EscandalloBusqueda, 0);
    EXPECT_EQ(Cargados(), (QStringList{"1/MADERA", "3/TORNILLO"}));
}

// Prints one listing per product into a temporary folder: MESA with its lines and VACIO without
// any.
TEST_F(EmpresaEscandallos, Listado) {
    QTemporaryDir dir;
    for (const char* producto : {"MESA", "VACIO"}) {
        SCOPED_TRACE(producto);
        THESCANDALLOS& f = Abre(producto, QString(producto) + " NOMBRE");
        const QString pdf = dir.filePath(QString(producto) + ".pdf");
        // EligeSalida sends the report to a PDF file in the temporary folder and does not launch
        // it.
        f.EligeSalida = [&pdf](IBQReportGet& l) {
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = pdf;
            l.Pdf().AutoLaunch = false;
            return true;
        };
        Lineas().last();
        f.NEscandallosAlImprimir();
        ASSERT_TRUE(QFile::exists(pdf));
        // The file must exist in every case, but its text is checked only where pdftotext is
        // available.
        if (!pruebas::Hay("pdftotext")) continue;
        const QString texto = pruebas::PdfATexto(pdf);
        EXPECT_TRUE(texto.contains("LISTADO ESCANDALLOS, KITS, PAQUETES")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString("Producto: ") + producto + " NOMBRE")) << texto.toStdString();
        EXPECT_EQ(texto.contains("TABLERO ROBLE"), QString(producto) == "MESA") << texto.toStdString();
        EXPECT_EQ(texto.contains("ASSEMBLY LEAFLET"), QString(producto) == "MESA") << texto.toStdString();
    }
}

}  // namespace
