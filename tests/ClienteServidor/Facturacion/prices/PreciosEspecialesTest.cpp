// The special-prices window on a copy of the template company: the list of the window's customer
// (articles that exist, a reference filter, the aggregates families and order), the article and
// reference checks of the grid, the save of a row under the window's customer, the copy from
// another customer (cancelled search, refused confirmation, all or nothing), the listing and its
// picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasPreciosEspeciales.h"
#include "ClienteServidor/Facturacion/prices/THPRECIOSESPECIALES.h"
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

// Customers 5 and 6; articles CLAVO, TORNILLO (family ENS) and GRAVA (family GRA); reference 12
// "OBRA NORTE" of customer 5; customer 5 with prices of CLAVO (ref 0), GRAVA (ref 12), TORNILLO
// (ref 12) and of an article that no longer exists.
class EmpresaPreciosEspeciales : public pruebas::ConModulosEmpresa {
protected:
    // Prices and references are emptied first, so the only rows are those this SetUp writes and
    // keys 1 to 4 cannot clash.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from PreciosEspeciales");
        empresa.ejecuta("delete from ReferenciasClientes");
        // Each customer gets an account whose code is "43" followed by the customer number padded
        // to seven digits, e.g. customer 5 -> 430000005, and whose Codigo is the customer number
        // itself.
        for (int c : {5, 6})
            empresa.ejecuta(QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                                           "values ('43%1', %2, 'CLI', 'CLIENTE %2')")
                                .arg(c, 7, 10, QLatin1Char('0'))
                                .arg(c));
        Articulo("CLAVO", "CLAVO ACERO", "ENS");
        Articulo("TORNILLO", "TORNILLO 8MM", "ENS");
        Articulo("GRAVA", "GRAVA 20/40", "GRA");
        pruebas::InsertaFila(empresa.db(), "ReferenciasClientes",
                             {{"CodigoReferenciasClientes", 12},
                              {"Cliente", 5},
                              {"Denominacion", "OBRA NORTE"},
                              {"Trayecto", "RUTA SUR"}});
        // Price and discount go in as text; the fourth row points at BORRADO, an article never
        // inserted, which the window's list must drop.
        Precio(1, 5, "CLAVO", 0, "1.5", "10");
        Precio(2, 5, "GRAVA", 12, "20", "0");
        Precio(3, 5, "TORNILLO", 12, "0.25", "5");
        Precio(4, 5, "BORRADO", 0, "9", "0");
        // With the generator at 100, rows the window saves or copies get keys above 100, which is
        // what the tests select with CodigoPrecio > 100.
        empresa.ejecuta("set generator GePreciosEspeciales to 100");
        // What the data module last held is another customer: the window must not use it.
        DMFactu().ClienteActual = 6;
    }
    // Destroys the window before the base class's TearDown, the reverse of the order SetUp and
    // Abre built things.
    void TearDown() override {
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }

    void Articulo(const char* codigo, const char* nombre, const char* familia) {
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo}, {"Denominacion", nombre}, {"Familia", familia}});
    }
    void Precio(int clave, int cliente, const char* articulo, int referencia, const char* precio, const char* dto) {
        pruebas::InsertaFila(empresa.db(), "PreciosEspeciales",
                             {{"CodigoPrecio", clave},
                              {"Cliente", cliente},
                              {"Articulo", articulo},
                              {"Referencia", referencia},
                              {"Precio", precio},
                              {"Descuento", dto}});
    }

    // The special-prices dataset of DMTablas is the one the window lists and edits, so reading it
    // shows what the window shows.
    TIBDataGet& Precios() { return DMTablas().FPreciosEspeciales; }

    // The window as the masters hub opens it: the customer handed over before creation.
    THPRECIOSESPECIALES& Abre(int cliente, int referencia = 0) {
        // The previous window is destroyed before the customer changes, so only one window at a
        // time works on the shared dataset.
        formulario.reset();
        // The customer is set before the window is built, because the window takes it at creation;
        // ClienteActual (6) must play no part.
        DMFactu().ClientePreciosEspeciales = cliente;
        formulario = std::make_unique<THPRECIOSESPECIALES>();
        formulario->ReferenciaFiltro = referencia;
        // The search hook records each search type asked for and answers with eleccion, or with no
        // result when eleccion is empty, as a cancelled search does.
        formulario->BuscaGeneral = [this](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
            busquedas << p.TipoBusqueda;
            if (eleccion.isEmpty()) return std::nullopt;
            ResultadoBusqueda r;
            r.CodigoBusqueda = eleccion;
            return r;
        };
        // Activation loads the list, so tests that change Granel or OrdenReferencia afterwards
        // must activate again.
        formulario->FormActivate();
        return *formulario;
    }
    // Lists the dataset as "article/reference" from first to last row, e.g. "GRAVA/12"; article
    // codes are trimmed.
    QStringList Listados() {
        QStringList l;
        TIBDataGet& p = Precios();
        for (p.first(); !p.eof(); p.next())
            l << p.fieldByName("Articulo").asString().trimmed() + "/" + p.fieldByName("Referencia").asString();
        return l;
    }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }

    std::unique_ptr<THPRECIOSESPECIALES> formulario;
    // Search types the window asked for, in order.
    QList<int> busquedas;
    // Code the next search returns; empty means the search is cancelled.
    QString eleccion;
};

TEST_F(EmpresaPreciosEspeciales, ListaDelClienteConArticulosExistentesYFiltros) {
    struct Caso {
        const char* nombre;
        int referencia;
        bool aridos;
        int granel, orden;
        QStringList filas;
    };
    // Customer 5's CLAVO has reference 0, GRAVA and TORNILLO reference 12; with aggregates on,
    // Granel 1 keeps the bulk family GRA and Granel 0 the bagged family ENS, ordered by reference.
    const Caso casos[] = {
        {"todas, sin el articulo borrado", 0, false, 0, 0, {"CLAVO/0", "GRAVA/12", "TORNILLO/12"}},
        {"solo la referencia 12", 12, false, 0, 0, {"GRAVA/12", "TORNILLO/12"}},
        {"aridos a granel", 0, true, 1, 1, {"GRAVA/12"}},
        {"aridos ensacados por referencia", 0, true, 0, 1, {"CLAVO/0", "TORNILLO/12"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The sales options are shared, so each pass sets them again and the test puts AridosCV
        // back to "No" at its end.
        OpVentas().AridosCV = QString::fromLatin1(c.aridos ? "Si" : "No");
        OpVentas().FamiliaGranelCV = QStringLiteral("GRA");
        OpVentas().FamiliaEnsacadoCV = QStringLiteral("ENS");
        THPRECIOSESPECIALES& f = Abre(5, c.referencia);
        f.Granel = c.granel;
        f.OrdenReferencia = c.orden;
        // Granel and OrdenReferencia are set after Abre, so the window is activated again to
        // rebuild the list with them.
        f.FormActivate();
        EXPECT_EQ(Listados(), c.filas);
    }
    OpVentas().AridosCV = QStringLiteral("No");
    // A customer without prices lists nothing.
    Abre(6);
    EXPECT_TRUE(Listados().isEmpty());
}

// A new row takes the window's reference filter 12 and the window's customer 5, not the data
// module's 6.
TEST_F(EmpresaPreciosEspeciales, NuevaFilaDelClienteDeLaVentanaConSuReferencia) {
    THPRECIOSESPECIALES& f = Abre(5, 12);
    f.NPreciosEspecialesAlInsertar();
    ASSERT_EQ(Precios().state(), Estado::Insert);
    EXPECT_EQ(Precios().fieldByName("Referencia").asInteger(), 12);
    // An article that does not exist is refused and nothing is written.
    Precios().fieldByName("Articulo").setString("NOEXISTE");
    Precios().fieldByName("Precio").setString("3");
    // Graba refuses the unknown article and the row stays in insert state with what was typed.
    EXPECT_FALSE(f.Reglas().Graba(f.Cliente()));
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe ..."});
    EXPECT_EQ(Precios().state(), Estado::Insert);
    mensajes->limpia();
    Precios().fieldByName("Articulo").setString("CLAVO");
    // CLAVO exists, so the same row is written: customer 5, reference 12, price 3.
    EXPECT_TRUE(f.Reglas().Graba(f.Cliente()));
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Textos("select Cliente, Articulo, Referencia, Precio from PreciosEspeciales where CodigoPrecio > 100"),
              pruebas::FilasTexto{"5|CLAVO|12|3"});
    // Editing keeps the key and the customer.
    Precios().Modifica();
    Precios().fieldByName("Precio").setString("4");
    // Graba on an edited row keeps the stored customer: 77 is passed and 5 remains.
    EXPECT_TRUE(f.Reglas().Graba(77));
    EXPECT_EQ(Textos("select Cliente, Precio from PreciosEspeciales where CodigoPrecio > 100"),
              pruebas::FilasTexto{"5|4"});
}

// Typing into a grid column checks the value: an existing code is kept and its description shown,
// an unknown one is refused with a message, and an empty article code opens a search.
TEST_F(EmpresaPreciosEspeciales, ComprobacionDeArticuloYReferenciaEnLaRejilla) {
    struct Caso {
        const char* columna;
        QString tecleado, eleccion;
        bool valido;
        QString queda, nombre;
    };
    // Reference 0 is accepted with no description; reference 99 is refused with the same message
    // as an unknown article.
    const Caso casos[] = {
        {"Articulo", "TORNILLO", "", true, "TORNILLO", "TORNILLO 8MM"},
        {"Articulo", "NOEXISTE", "", false, "NOEXISTE", ""},
        {"Articulo", "", "GRAVA", true, "GRAVA", "GRAVA 20/40"},  // the search fills an empty code
        {"Articulo", "", "", false, "", ""},                      // and cancelled refuses it
        {"Referencia", "12", "", true, "12", "OBRA NORTE"},
        {"Referencia", "99", "", false, "99", ""},
        {"Referencia", "0", "", true, "0", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.tecleado.toStdString());
        // A fresh window and a new row for each case, so nothing typed in one case reaches the
        // next.
        THPRECIOSESPECIALES& f = Abre(5);
        f.NPreciosEspecialesAlInsertar();
        eleccion = c.eleccion;
        busquedas.clear();
        mensajes->limpia();
        // TecleaColumna returns whether the column accepted the text.
        EXPECT_EQ(pruebas::TecleaColumna(*f.BPreciosEspeciales, Precios(), c.columna, c.tecleado), c.valido);
        EXPECT_EQ(Precios().fieldByName(c.columna).asString(), c.queda);
        EXPECT_EQ(QString(c.columna) == "Articulo" ? f.EArticulo->text() : f.EReferencia->text(), c.nombre);
        EXPECT_EQ(mensajes->textos(), c.valido ? QStringList{} : QStringList{"Articulo No Existe ..."});
        // Only an empty article code starts a search, of type 2; typed codes and references never
        // search.
        EXPECT_EQ(busquedas, (QString(c.columna) == "Articulo" && c.tecleado.isEmpty()) ? QList<int>{2} : QList<int>{});
    }
}

TEST_F(EmpresaPreciosEspeciales, CopiaDeOtroCliente) {
    // Customer 6's rows: the discount 3 and the seven decimals of TORNILLO's price show what the
    // copy carries over.
    Precio(10, 6, "CLAVO", 0, "7", "3");
    Precio(11, 6, "TORNILLO", 0, "0.1234567", "3");
    // Lists customer 5's rows in key order, so copied rows, keyed above 100, come last.
    const auto filas = [this] {
        return Textos(
            "select Articulo, Precio, Descuento from PreciosEspeciales where Cliente = 5 order by CodigoPrecio");
    };
    const pruebas::FilasTexto antes = filas();
    THPRECIOSESPECIALES& f = Abre(5);

    // A cancelled search stops at once: nothing asked, nothing copied.
    f.BuscaCliente = [] { return std::optional<qint32>(); };
    // MCopiarExecute asks for the source customer first; with none it stops before any question or
    // message.
    f.MCopiarExecute();
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_EQ(filas(), antes);

    // Confirmation refused.
    f.BuscaCliente = [] { return std::optional<qint32>(6); };
    // The scripted reply refuses the confirmation: its question is the only message and no row is
    // copied.
    mensajes->respuestas = {core::Respuesta::Cancel};
    f.MCopiarExecute();
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Importar Tárifa ..."});
    EXPECT_EQ(filas(), antes);

    // A failure half-way copies nothing.
    empresa.ejecuta("create exception EPruebaPrecios 'precio roto'");
    empresa.ejecuta(
        "create trigger TPruebaPrecios for PreciosEspeciales before insert as "
        "begin if (new.Articulo = 'TORNILLO' and new.Cliente = 5) then exception EPruebaPrecios; end");
    mensajes->limpia();
    // Copia from 6 into 5 directly, without search or question; the trigger refuses the TORNILLO
    // insert, and no row from this copy remains.
    EXPECT_EQ(f.Reglas().Copia(6, 5), ReglasPreciosEspeciales::ResultadoCopia::Fallo);
    EXPECT_EQ(filas(), antes);
    // Two messages come out of the failed copy, the last one an error.
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_EQ(mensajes->mensajes.back().tipo, core::TipoMensaje::Error);
    empresa.ejecuta("drop trigger TPruebaPrecios");

    // Copied: article and full price only, added to what the customer had; the list shows them.
    mensajes->limpia();
    // The menu entry now runs to the end: the question, then the success notice.
    f.MCopiarExecute();
    EXPECT_EQ(mensajes->textos(),
              (QStringList{"Esta Ud. Seguro de Importar Tárifa ...", "Operación Efectuada Satisfactoriamente ..."}));
    // The two copies are added beside customer 5's own rows, which all stay.
    EXPECT_EQ(filas().size(), antes.size() + 2);
    // Discounts are not copied: both new rows have a null Descuento although customer 6's had 3.
    EXPECT_EQ(Textos("select Articulo, Descuento from PreciosEspeciales where Cliente = 5 and CodigoPrecio > 100 "
                     "order by CodigoPrecio"),
              (pruebas::FilasTexto{"CLAVO|null", "TORNILLO|null"}));
    // Read as a double to show no rounding: all seven decimals of 0.1234567 arrive.
    EXPECT_EQ(pruebas::Filas(empresa.db(),
                             "select Precio from PreciosEspeciales where Cliente = 5 and "
                             "Articulo = 'TORNILLO' and CodigoPrecio > 100")
                  .front()
                  .front()
                  .asDouble(),
              0.1234567);
    // Three old prices with existing articles plus the two copies; BORRADO's row stays out of the
    // list.
    EXPECT_EQ(Listados().size(), 5);
}

TEST_F(EmpresaPreciosEspeciales, ListadoEnPdfYCaptura) {
    THPRECIOSESPECIALES& f = Abre(5);
    // The customer name is put into the window's field by hand, and the listing prints it after
    // "Cliente: ".
    f.ECliente->setText("CLIENTE 5");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("precios.pdf");
    // The output hook sends the listing to a PDF in the temporary directory and keeps it from
    // being opened.
    f.EligeSalida = [&pdf](IBQReportGet& l) {
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = pdf;
        l.Pdf().AutoLaunch = false;
        return true;
    };
    f.NPreciosEspecialesAlImprimir();
    // The text checks run only where pdftotext is installed.
    if (pruebas::Hay("pdftotext")) {
        const QString texto = pruebas::PdfATexto(pdf);
        EXPECT_TRUE(texto.contains("LISTADO PRECIOS ESPECIALES")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Cliente: CLIENTE 5")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("TORNILLO")) << texto.toStdString();
        // The price of the article that no longer exists is not printed either.
        EXPECT_FALSE(texto.contains("BORRADO")) << texto.toStdString();
    }
    f.show();
    f.FormActivate();
    Precios().first();
    // The data-change handler is called by hand on the first row before the picture is taken.
    f.SPreciosEspecialesDataChange();
    pruebas::Captura(f, "THPRECIOSESPECIALES");
}

TEST_F(EmpresaPreciosEspeciales, RegistradoYAbiertoPorElNombre) {
    RegistraFormasPrecios();
    // The registry builds the window from its class name alone.
    QWidget* w = RegistroFormularios::instancia().Crea("THPRECIOSESPECIALES");
    ASSERT_NE(w, nullptr);
    // The test owns the widget from here on.
    std::unique_ptr<QWidget> f(w);
    // Every opener can hand its own customer and reference over as properties.
    ASSERT_TRUE(w->setProperty("Cliente", 5));
    // Both writes must succeed, so both names are properties of the window.
    ASSERT_TRUE(w->setProperty("ModoAridosGranel", 1));
    auto* p = qobject_cast<THPRECIOSESPECIALES*>(w);
    ASSERT_NE(p, nullptr);
    // The properties land in Cliente() and Granel.
    EXPECT_EQ(p->Cliente(), 5);
    EXPECT_EQ(p->Granel, 1);
}

}  // namespace
