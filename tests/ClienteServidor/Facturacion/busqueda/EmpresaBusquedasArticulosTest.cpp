// The article searches on a company copy: every branch of the articles, prices, sales-extract and
// sizes tables runs on the server (and pages as it reads in one go); what each field lists from
// seeded articles, with the kind restrictions, the textile cut and the words rule; the injection
// corpus through every field; and, in the window, choosing an article, the prices tab of kind 26
// with its warehouse detail following the current article, the customer's sales extract, the
// bar-code assignment and the moulds table (on a stand-in moulds database).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/DetallePrecios.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedasContabilidadPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/CorpusInyeccion.h"

namespace {

using pruebas::Construye;
using pruebas::Entrada;
using pruebas::Lee;
using pruebas::LeePaginando;

const QString kArticulos = QStringLiteral("XArticulos");
const QString kPrecios = QStringLiteral("XArticulosPrecios");

// The index of each name here is the position passed with it, as in Entrada(posicion,
// kCamposPrecios[posicion], ...). Denominación Compleja is therefore 4 among the articles and 5
// among the prices.
const QStringList kCamposArticulos{QStringLiteral("Denominación"),         QStringLiteral("Código"),
                                   QStringLiteral("Referencia"),           QStringLiteral("Barras"),
                                   QStringLiteral("Denominación Compleja"), QStringLiteral("Cualquiera con Proveedor"),
                                   QStringLiteral("Familia")};
const QStringList kCamposPrecios{QStringLiteral("Denominación"), QStringLiteral("Código"),
                                 QStringLiteral("Cualquiera con Stock"), QStringLiteral("Referencia"),
                                 QStringLiteral("Barras"), QStringLiteral("Denominación Compleja")};

// Articles of every kind of product and family, one hidden, one textile code of 6 + 2 + 2, with
// their stock of the working year, warehouse rows and a customer's sales line.
void Siembra(const std::function<void(const QString&)>& ejecuta) {
    // A005 is the only hidden row and shows up in no expected list. A001 and A002 carry supplier 7
    // in different supplier columns, and A001 alone has the alternative codes B1OLD and B2OLD.
    const char* articulos[] = {
        // Codigo, Denominacion, Familia, Barras, Barras1, Barras2, Referencia, Producto, Proveedor1, Proveedor2, Visible
        "'A001', 'MESA ROJA GRANDE', 'MUEBLES', '8400000000017', 'B1OLD', 'B2OLD', 'REF-MESA', 'Si', 7, 0, 'Si'",
        "'A002', 'MESA AZUL', 'GRANEL', '8400000000024', null, null, 'REF-MESB', 'Pn', 0, 7, 'Si'",
        "'A003', 'SILLA ROJA', 'ENSACADO', null, null, null, 'REF-SILLA', 'Pa', 0, 0, 'Si'",
        "'A004', 'SACO CEMENTO', 'COSTES', null, null, null, 'REF-SACO', 'Ep', 0, 0, 'Si'",
        "'A005', 'OCULTO ROJO', 'MUEBLES', null, null, null, 'REF-OCULTO', 'Si', 7, 0, 'No'",
        "'A006', 'PIEZA O''BRIEN', 'MUEBLES', null, null, null, 'REF-PIEZA', 'Si', 0, 0, 'Si'",
        "'TEX001XLRJ', 'CAMISA ROJA', 'TEXTIL', null, null, null, 'REF-TEX', 'Si', 0, 0, 'Si'",
    };
    const QString periodo = TAp().Periodo;
    // Each row gets the same tail: not obsolete, rate 1 of 100, discount 10 and VAT 21. These give
    // the net 90 and final 108,9 checked in the prices test.
    for (const char* a : articulos)
        ejecuta(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Familia, Barras, Barras1, Barras2, "
                               "Referencia, Producto, Proveedor1, Proveedor2, Visible, Obsoleto, Tarifa1, Dto1, Iva) "
                               "values (%1, 'No', 100, 10, 21)")
                    .arg(QString::fromUtf8(a)));
    // Warehouse 1 goes in with update or insert, so the seed works whether or not the copy already
    // has that row. Warehouse 2 is a plain insert.
    for (const char* f : {"update or insert into Almacenes (CodigoAlmacenes, Denominacion) values (1, 'CENTRAL') "
                          "matching (CodigoAlmacenes)",
                          "insert into Almacenes (CodigoAlmacenes, Denominacion) values (2, 'NORTE')"})
        ejecuta(QString::fromUtf8(f));
    // A001 holds 4 in warehouse 1 and 1 in warehouse 2 (the insert starts a row at zero).
    for (const char* m : {"1, 4", "2, 1"}) {
        // Each pair "1, 4" splits into the warehouse and its current units. The insert runs first
        // and the update then sets Actuales on the row it made.
        const QStringList p = QString::fromLatin1(m).split(QStringLiteral(", "));
        ejecuta(QStringLiteral("insert into MultiAlmacen (Articulo, Almacen, Periodo) values ('A001', %1, '%2')").arg(p[0], periodo));
        ejecuta(QStringLiteral("update MultiAlmacen set Actuales = %1 where Articulo = 'A001' and Almacen = %2 and Periodo = '%3'")
                    .arg(p[1], p[0], periodo));
    }
    // The stock of the year from its initial units; A002 has none.
    int stock = 0;
    for (const char* a : articulos) {
        // The code is the text between the first two quotes of the row, e.g. A001 from "'A001',
        // 'MESA ROJA GRANDE', ...".
        const QString codigo = QString::fromUtf8(a).section(QLatin1Char('\''), 1, 1);
        // The counter follows the row order, so A003 gets 3, A004 4, A005 5, A006 6 and TEX001XLRJ
        // 7. A001 is forced to 10 and A002 to 0, which keeps A002 out of the with-stock lists.
        ++stock;
        ejecuta(QStringLiteral("update or insert into Stocks (CodigoStocks, Periodo, UnidadesI) values ('%1', '%2', %3) "
                               "matching (CodigoStocks, Periodo)")
                    .arg(codigo, periodo)
                    .arg(codigo == QLatin1String("A002") ? 0 : codigo == QLatin1String("A001") ? 10 : stock));
    }
    // Customer 1's invoiced note has one line of A001: 2 units at price 90 with discount 10. The
    // sales extract in the window returns exactly these values.
    ejecuta(QStringLiteral("insert into CabVentas (Documento, Periodo, Albaran, Factura, Codigo, Denominacion) "
                           "values (1, '%1', '000001', '000001', 1, 'CLIENTE UNO')")
                .arg(periodo));
    ejecuta(QStringLiteral("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, TotalUnidades, "
                           "Tarifa, Precio, Descuento) values (1, 1, '%1', 'A001', 'MESA ROJA GRANDE', 2, 1, 90, 10)")
                .arg(periodo));
}

// The code, size and colour lengths are 6 + 2 + 2, so only a 10-character code is cut. TEX001XLRJ
// becomes TEX001, while a 9-character code stays as typed.
void Textil(bool si) {
    OpModulos().TextilTX = si ? QStringLiteral("Si") : QStringLiteral("No");
    OpModulos().CodigoTX = QStringLiteral("6");
    OpModulos().TallaTX = QStringLiteral("2");
    OpModulos().ColorTX = QStringLiteral("2");
}

class EmpresaBusquedasArticulosTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        Siembra([this](const QString& sql) { empresa.ejecuta(sql); });
        // These family names let the kind restrictions find the seeded articles. With empty text,
        // 57 lists the GRANEL article, 58 the ENSACADO one and 59 the COSTES one.
        OpVentas().FamiliaGranelCV = QStringLiteral("GRANEL");
        OpVentas().FamiliaEnsacadoCV = QStringLiteral("ENSACADO");
        OpVentas().FamiliaCostesCV = QStringLiteral("COSTES");
    }
    void TearDown() override {
        // The request is a single static object shared by every entry. Tests set CodigoBusqueda or
        // ProveedorBusqueda on it, so it is put back to its default before the next test.
        pruebas::PeticionConsulta() = PeticionBusqueda();
        ConModulosEmpresa::TearDown();
    }

    QStringList Codigos(const QString& conjunto, const EntradaConsulta& e) {
        // Reads the code column of every row in one go, in the statement's own order. The expected
        // lists therefore also check the ordering.
        return Lee(empresa.db(), Construye(conjunto, e), QStringLiteral("CodigoArticulos"));
    }
};

TEST_F(EmpresaBusquedasArticulosTest, CadaRamaCorreEnElServidorYPaginaIgual) {
    Textil(true);
    // Every kind is tried with every article field. Each statement must be non-empty, and reading
    // it two key values per page must give the same codes in the same order as reading it whole.
    for (quint8 tipo : {2, 29, 57, 58, 59, 64, 65, 89})
        for (const QString& campo : kCamposArticulos) {
            SCOPED_TRACE(campo.toStdString() + " tipo " + std::to_string(tipo));
            const SentenciaSQL s = Construye(kArticulos, Entrada(0, campo, QStringLiteral("A"), tipo));
            ASSERT_FALSE(s.Lineas.isEmpty());
            const QStringList todo = Lee(empresa.db(), s, QStringLiteral("CodigoArticulos"));
            EXPECT_EQ(LeePaginando(empresa.db(), s, QStringLiteral("CodigoArticulos")), todo);
        }
    // Each price position is tried with no text and with MESA, in both the starting and containing
    // modes, under the same paged-equals-whole check.
    for (int posicion = 0; posicion < kCamposPrecios.size(); ++posicion)
        for (bool conteniendo : {false, true})
            for (const QString& texto : {QString(), QStringLiteral("MESA")}) {
                SCOPED_TRACE(std::to_string(posicion) + " " + texto.toStdString());
                EntradaConsulta e = Entrada(posicion, kCamposPrecios[posicion], texto);
                e.Conteniendo = conteniendo;
                const SentenciaSQL s = Construye(kPrecios, e);
                const QStringList todo = Lee(empresa.db(), s, QStringLiteral("CodigoArticulos"));
                EXPECT_EQ(LeePaginando(empresa.db(), s, QStringLiteral("CodigoArticulos")), todo);
            }
    // Statements of their own: the sales of an article, the stock procedures by warehouse count.
    pruebas::PeticionConsulta().CodigoBusqueda = QStringLiteral("A001");
    EXPECT_EQ(Lee(empresa.db(), Construye(QStringLiteral("XExtractoVentas"), Entrada(-1, {}, {})), QStringLiteral("Articulo")),
              QStringList{QStringLiteral("A001")});
    // With no warehouses the statement calls the Simple procedure; with two it calls the Multi
    // one. Both must run on the server without error.
    for (quint16 almacenes : {0, 2}) {
        TAp().NumeroAlmacenes = almacenes;
        const SentenciaSQL s = Construye(QStringLiteral("XTallasColores"), Entrada(0, QStringLiteral("Código"), QStringLiteral("TEX001XLRJ")));
        ASSERT_FALSE(s.Lineas.isEmpty());
        EXPECT_TRUE(s.Lineas[0].contains(almacenes ? QLatin1String("Multi") : QLatin1String("Simple")));
        EXPECT_NO_THROW(Lee(empresa.db(), s, {}));
    }
    Textil(false);
    // With the textile option off, the sizes table builds no lines at all.
    EXPECT_TRUE(Construye(QStringLiteral("XTallasColores"), Entrada(0, QStringLiteral("Código"), QStringLiteral("X"))).Lineas.isEmpty());
}

TEST_F(EmpresaBusquedasArticulosTest, LoQueListaCadaCampoYCadaTipo) {
    // Supplier 7 is read only by the Cualquiera con Proveedor branch. It lists A002 and A001 even
    // under kind 57, which alone would give just A002.
    pruebas::PeticionConsulta().ProveedorBusqueda = 7;
    const struct {
        const char* campo;
        quint8 tipo;
        const char* texto;
        QStringList codigos;
    } casos[] = {
        // By name (code and bar codes too); the hidden article never shows.
        {"Denominación", 2, "ROJ", {"TEX001XLRJ", "A001", "A003"}},
        {"Denominación", 2, "8400000000024", {"A002"}},
        {"Denominación", 29, "MESA", {"A002", "A001"}},
        {"Denominación", 57, "", {"A002"}},
        {"Denominación", 58, "", {"A003"}},
        {"Denominación", 59, "", {"A004"}},
        {"Denominación", 64, "", {"A002", "A003"}},
        {"Denominación", 65, "", {"A004"}},
        {"Código", 2, "A004", {"A004", "A006", "TEX001XLRJ"}},
        {"Referencia", 2, "REF-SI", {"A003", "TEX001XLRJ"}},
        {"Barras", 2, "B1OLD", {"A001"}},
        {"Denominación Compleja", 2, "ROJA  MESA", {"A001"}},
        {"Denominación Compleja", 65, "ROJA", {}},
        {"Cualquiera con Proveedor", 57, "MESA", {"A002", "A001"}},  // no kind condition here
        {"Familia", 2, "GRANEL", {"A002"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.tipo) + " " + c.texto);
        EXPECT_EQ(Codigos(kArticulos, Entrada(0, QString::fromUtf8(c.campo), QString::fromUtf8(c.texto), c.tipo)), c.codigos);
    }
    // A name longer than a code: the name is matched whole, code and bar codes by their first 20.
    const SentenciaSQL largo = Construye(kArticulos, Entrada(0, QStringLiteral("Denominación"), QString(25, QLatin1Char('Z'))));
    // 25 letters cannot be a code: the name parameter keeps all 25, while the code parameter is
    // cut to its first 20.
    EXPECT_EQ(largo.ValorParametro(QStringLiteral("InDenominacion")).asString().size(), 25);
    EXPECT_EQ(largo.ValorParametro(QStringLiteral("InArticulo")).asString().size(), 20);
}

TEST_F(EmpresaBusquedasArticulosTest, PreciosPorPosicionYElPrecioFinal) {
    // Conteniendo stands for the box having been left once. False searches names from the text
    // onwards; true searches names containing it.
    auto precios = [this](int posicion, const QString& s, bool conteniendo = false) {
        EntradaConsulta e = Entrada(posicion, kCamposPrecios[posicion], s);
        e.Conteniendo = conteniendo;
        return Codigos(kPrecios, e);
    };
    EXPECT_EQ(precios(0, QStringLiteral("MESA")), (QStringList{"A002", "A001"}));
    EXPECT_EQ(precios(1, QStringLiteral("REF-S")), (QStringList{"A003", "A004"}));
    // With stock: after the name until the box was left once, containing it afterwards; no text
    // starts from the caller's article. A002 has none.
    EXPECT_EQ(precios(2, QStringLiteral("PIEZA")), (QStringList{"A006", "A004", "A003"}));
    EXPECT_EQ(precios(2, QStringLiteral("ROJA"), true), (QStringList{"TEX001XLRJ", "A001", "A003"}));
    pruebas::PeticionConsulta().CodigoBusqueda = QStringLiteral("A004");
    // With no text, the article code set just above on the request is where the list is taken
    // from. The hidden A005 again stays out.
    EXPECT_EQ(precios(2, QString()), (QStringList{"TEX001XLRJ", "A006", "A004"}));
    EXPECT_EQ(precios(3, QStringLiteral("REF-MESA")), QStringList{"A001"});
    EXPECT_EQ(precios(4, QStringLiteral("B2OLD")), QStringList{"A001"});
    EXPECT_EQ(precios(5, QStringLiteral("MESA ROJA")), QStringList{"A001"});

    // Rate 1 of 100 less 10 %: net 90, with 21 % VAT 108,90.
    const SentenciaSQL s = Construye(kPrecios, Entrada(3, QStringLiteral("Referencia"), QStringLiteral("REF-MESA")));
    // Rate 1 of 100 less 10 % is 90. With 21 % VAT it is 90 × 1.21 = 108.9, which the server
    // returns as "108,9" with a decimal comma.
    EXPECT_EQ(Lee(empresa.db(), s, QStringLiteral("Neto1")), QStringList{"90"});
    EXPECT_EQ(Lee(empresa.db(), s, QStringLiteral("Final1")), QStringList{"108,9"});
    EXPECT_EQ(Lee(empresa.db(), s, QStringLiteral("Alias")), QStringList{"B2OLD"});
}

TEST_F(EmpresaBusquedasArticulosTest, CorteTextilYPalabras) {
    // A full textile code searches for its model; any other length, or no textile option, as typed.
    const struct {
        bool textil;
        const char* texto;
        const char* buscado;
    } cortes[] = {{true, "TEX001XLRJ", "TEX001"}, {true, "TEX001XLR", "TEX001XLR"}, {false, "TEX001XLRJ", "TEX001XLRJ"}};
    for (const auto& c : cortes) {
        Textil(c.textil);
        // Position 1 is the code branch. The bound P1 shows the text after the textile cut for
        // each of the three cases.
        const SentenciaSQL s = Construye(kArticulos, Entrada(1, QStringLiteral("Código"), QString::fromUtf8(c.texto)));
        EXPECT_EQ(s.ValorParametro(QStringLiteral("P1")).asString(), QString::fromUtf8(c.buscado)) << c.texto;
    }
    // Two blanks make three words, the middle one empty (it matches every name).
    for (const QString& conjunto : {kArticulos, kPrecios}) {
        // Both tables split the same text the same way: MESA, an empty word, ROJA. Each word gets
        // its own containing line, bound as InPalabra1 to InPalabra3.
        const SentenciaSQL s = Construye(conjunto, Entrada(5, QStringLiteral("Denominación Compleja"), QStringLiteral("MESA  ROJA")));
        EXPECT_EQ(s.Lineas.filter(QStringLiteral("Denominacion collate ES_ES_CI_AI containing :InPalabra")).size(), 3);
        EXPECT_EQ(s.ValorParametro(QStringLiteral("InPalabra2")).asString(), QString());
        EXPECT_EQ(s.ValorParametro(QStringLiteral("InPalabra3")).asString(), QStringLiteral("ROJA"));
    }
}

// Names are searched as people type them: without their accents and in any case, and a letter of
// its own (ñ) stays itself.
TEST_F(EmpresaBusquedasArticulosTest, NombresSinAcentosNiMayusculas) {
    // Each row supplies code and name; the rest is fixed: family VARIOS, product and visible Si,
    // not obsolete, rate 1, no discount, VAT 21.
    for (const char* a : {"'L01', 'TORNILLO LÓPEZ'", "'L02', 'López arandela'", "'L03', 'LOPEZ CLAVO'",
                          "'L04', 'LÁPIZ'", "'L05', 'PEÑA'", "'L06', 'PENA'", "'L07', 'CAFÉ MOLIDO'"})
        empresa.ejecuta(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Familia, Producto, "
                                       "Visible, Obsoleto, Tarifa1, Dto1, Iva) values (%1, 'VARIOS', 'Si', 'Si', "
                                       "'No', 1, 0, 21)")
                            .arg(QString::fromUtf8(a)));
    // One unit of initial stock each, so the prices table, which lists only articles with stock,
    // can find every name too.
    for (const char* codigo : {"L01", "L02", "L03", "L04", "L05", "L06", "L07"})
        empresa.ejecuta(QStringLiteral("update or insert into Stocks (CodigoStocks, Periodo, UnidadesI) values "
                                       "('%1', '%2', 1) matching (CodigoStocks, Periodo)")
                            .arg(QString::fromLatin1(codigo), TAp().Periodo));
    struct Caso {
        const char* texto;
        QStringList codigos;
    };
    const QStringList lopez{QStringLiteral("L01"), QStringLiteral("L02"), QStringLiteral("L03")};
    // Accent and case vanish on both sides, so lopez, LÓPEZ and Lopez find the same three. ñ still
    // differs from n, so peña finds PEÑA only and pena finds PENA only.
    for (const Caso& c : {
             Caso{"lopez", lopez},
             Caso{"LÓPEZ", lopez},
             Caso{"Lopez", lopez},
             Caso{"lópez clavo", {QStringLiteral("L03")}},
             Caso{"lapiz", {QStringLiteral("L04")}},
             Caso{"peña", {QStringLiteral("L05")}},
             Caso{"pena", {QStringLiteral("L06")}},
             Caso{"cafe", {QStringLiteral("L07")}},
             Caso{"lopes", {}},
         }) {
        const QString texto = QString::fromUtf8(c.texto);
        for (const QString& conjunto : {kArticulos, kPrecios})
            for (const QString& campo : {QStringLiteral("Denominación"), QStringLiteral("Denominación Compleja")}) {
                SCOPED_TRACE(conjunto.toStdString() + " " + campo.toStdString() + " [" + c.texto + "]");
                // The position is taken from the field's index in that table's list, because
                // Denominación Compleja sits at a different index in each.
                const int posicion =
                    static_cast<int>((conjunto == kArticulos ? kCamposArticulos : kCamposPrecios).indexOf(campo));
                QStringList codigos = Codigos(conjunto, Entrada(posicion, campo, texto));
                // Only which articles match is under test here, not their order, so both sides are
                // compared sorted.
                codigos.sort();
                EXPECT_EQ(codigos, c.codigos);
            }
    }
}

TEST_F(EmpresaBusquedasArticulosTest, CorpusDeInyeccionEnCadaCampo) {
    Textil(true);
    // With the textile option on and two warehouses, the sizes table builds the Multi statement,
    // so the corpus reaches a statement that actually runs.
    TAp().NumeroAlmacenes = 2;
    auto prueba = [this](const QString& conjunto, const EntradaConsulta& e) {
        // Only the first 20 characters go into the trace, which keeps the 300-letter text readable
        // in the report.
        SCOPED_TRACE(conjunto.toStdString() + " " + e.Campo.toStdString() + " [" + e.T.left(20).toStdString() + "]");
        SentenciaSQL s;
        try {
            s = Construye(conjunto, e);
        } catch (const ErrorBusqueda&) {
            // A text the builder rejects counts as handled. Anything it accepts must then stay out
            // of the lines and must run.
            return;  // the search's own message
        }
        EXPECT_TRUE(pruebas::SinTextoTecleado(s, e.T));
        try {
            Lee(empresa.db(), s, {});
        } catch (const fb::Error& x) {
            // A server error is recorded as a failure of this case, and the loop goes on with the
            // next text and field.
            ADD_FAILURE() << x.message().toStdString();
        }
    };
    for (const QString& texto : pruebas::CorpusInyeccion()) {
        // Every article field is tried with kind 2; every price position is tried in both modes,
        // as the window could send them.
        for (const QString& campo : kCamposArticulos) prueba(kArticulos, Entrada(0, campo, texto, 2));
        for (int p = 0; p < kCamposPrecios.size(); ++p)
            for (bool conteniendo : {false, true}) {
                EntradaConsulta e = Entrada(p, kCamposPrecios[p], texto);
                e.Conteniendo = conteniendo;
                prueba(kPrecios, e);
            }
        prueba(QStringLiteral("XTallasColores"), Entrada(0, QStringLiteral("Código"), texto));
    }
    // The seeded apostrophe is found as a literal.
    EXPECT_EQ(Codigos(kArticulos, Entrada(0, QStringLiteral("Denominación"), QStringLiteral("O'BRIEN"))), QStringList{"A006"});
}

// ---- in the window

class EmpresaBusquedasArticulosVentanaTest : public pruebas::ConBusqueda {
protected:
    void SetUp() override {
        ConBusqueda::SetUp();
        // The seed runs through the window fixture's own connection, so the window sees these
        // rows.
        Siembra([this](const QString& sql) { Ejecuta(sql); });
    }
    TIBDataGet& Precios() { return Ventana().Conjunto(kPrecios); }

    // The field chosen, the text typed key by key into the emptied box and confirmed with Enter,
    // as the user does: the box keeps what was typed when the focus moves on.
    void Teclea(const QString& campo, const QString& texto) {
        // The field is chosen in the combo and its exit handler is run by hand. Focus then moves
        // to the box, and the pending events are handled before the text is cleared and typed.
        THBUSCARGENERAL& v = Ventana();
        v.CBuscar->setFocus(Qt::TabFocusReason);
        v.SeleccionaCampo(campo);
        v.CBuscarExit();
        v.EBuscar->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        v.EBuscar->selectAll();
        QTest::keyClick(v.EBuscar, Qt::Key_Delete);
        QTest::keyClicks(v.EBuscar, texto);
        Pulsa(Qt::Key_Return, Qt::NoModifier, v.EBuscar);
    }
};

TEST_F(EmpresaBusquedasArticulosVentanaTest, ArticulosPorNombreYCodigoDevuelvenElElegido) {
    THBUSCARGENERAL& f = Abre(2);
    EXPECT_EQ(f.PestanaActual(), QStringLiteral("TabArticulos"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Buscar Articulos"));
    Teclea(QStringLiteral("Denominación"), QStringLiteral("ROJ"));
    // The grid shows the same order as the builder's statement: name order, with the hidden
    // article left out.
    EXPECT_EQ(Columna(QStringLiteral("CodigoArticulos")), (QStringList{"TEX001XLRJ", "A001", "A003"}));
    // Cancelling returns 2, the value the nothing-found check below expects from Enter.
    EXPECT_EQ(Cancela(), 2);

    Abre(2);
    // MESA R puts MESA ROJA GRANDE first. Choosing row 0 leaves its code and family in the data
    // module for the caller.
    Teclea(QStringLiteral("Denominación"), QStringLiteral("MESA R"));
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), QStringLiteral("A001"));
    EXPECT_EQ(QString(DMFactu().FamiliaBusqueda), QStringLiteral("MUEBLES"));

    Abre(2);
    Teclea(QStringLiteral("Código"), QStringLiteral("A003"));
    ASSERT_FALSE(Columna(QStringLiteral("CodigoArticulos")).isEmpty());
    EXPECT_EQ(Columna(QStringLiteral("CodigoArticulos")).first(), QStringLiteral("A003"));
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), QStringLiteral("A003"));
    EXPECT_EQ(QString(DMFactu().FamiliaBusqueda), QStringLiteral("ENSACADO"));

    // Nothing found: Enter carries no article and is a cancel; the last choice stays.
    Abre(2);
    Teclea(QStringLiteral("Barras"), QStringLiteral("NO-EXISTE"));
    EXPECT_TRUE(Columna(QStringLiteral("CodigoArticulos")).isEmpty());
    // No row means Enter returns the cancel value, and the code chosen before stays in the data
    // module.
    EXPECT_EQ(Elige(0), 2);
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), QStringLiteral("A003"));
}

TEST_F(EmpresaBusquedasArticulosVentanaTest, UnCodigoTextilCompletoDejaSuModeloEnLaCaja) {
    Textil(true);
    THBUSCARGENERAL& f = Abre(2);
    Teclea(QStringLiteral("Código"), QStringLiteral("TEX001XLRJ"));
    // The box is rewritten to the model cut of 6 characters, and the full code is still the first
    // row found.
    EXPECT_EQ(f.EBuscar->text(), QStringLiteral("TEX001"));
    ASSERT_FALSE(Columna(QStringLiteral("CodigoArticulos")).isEmpty());
    EXPECT_EQ(Columna(QStringLiteral("CodigoArticulos")).first(), QStringLiteral("TEX001XLRJ"));
}

TEST_F(EmpresaBusquedasArticulosVentanaTest, ExtractoDeVentasDelClienteDevuelvePrecioYDescuento) {
    // Customer 1 is the customer of the seeded sales line. Choosing it returns the article
    // together with that line's price 90 and discount 10.
    DMFactu().ClienteBusqueda = 1;
    THBUSCARGENERAL& f = Abre(2);
    Teclea(QStringLiteral("Extracto Ventas"), QStringLiteral("MESA"));
    EXPECT_EQ(f.PestanaActual(), QStringLiteral("TExtractoVentas"));
    EXPECT_FALSE(f.Conjunto(kArticulos).active());  // the articles list stays empty
    EXPECT_EQ(Columna(QStringLiteral("Articulo")), QStringList{"A001"});
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), QStringLiteral("A001"));
    EXPECT_DOUBLE_EQ(DMFactu().PrecioBusqueda, 90);
    EXPECT_DOUBLE_EQ(DMFactu().DescuentoBusqueda, 10);
}

TEST_F(EmpresaBusquedasArticulosVentanaTest, PreciosDeTipo26ConElStockDeCadaAlmacenDelArticuloActual) {
    TAp().NumeroAlmacenes = 2;
    // The user's warehouse is 2, so the detail shows A001's 1 unit there as "1,00". For A002,
    // which has no warehouse rows, it stays empty.
    TAp().AlmacenUsuario = QStringLiteral("2");
    DMFactu().CodigoBusqueda = QStringLiteral("A001");
    THBUSCARGENERAL& f = Abre(26);
    EXPECT_EQ(f.PestanaActual(), QStringLiteral("TArticulosPrecios"));
    // The box starts with the code already in the data module.
    EXPECT_EQ(f.EBuscar->text(), QStringLiteral("A001"));
    DetallePrecios* d = DetallePrecios::De(f);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->EParticular->isVisibleTo(&f));

    // By name: A002 (no warehouse rows) first, then A001; the warehouse rows and the user's own
    // stock follow the current article.
    Teclea(QStringLiteral("Denominación"), QStringLiteral("MESA"));
    TIBDataGet& almacenes = f.Conjunto(QStringLiteral("XMultiAlmacen"));
    ASSERT_TRUE(Precios().active());
    ASSERT_EQ(Precios().fieldByName(QStringLiteral("CodigoArticulos")).asString(), QStringLiteral("A002"));
    ASSERT_TRUE(almacenes.active());
    EXPECT_TRUE(almacenes.isEmpty());
    EXPECT_TRUE(d->EParticular->text().isEmpty());

    // Moving to the next row reloads the warehouse rows for A001: 4 in warehouse 1 and 1 in
    // warehouse 2, as seeded.
    Precios().next();
    ASSERT_EQ(Precios().fieldByName(QStringLiteral("CodigoArticulos")).asString(), QStringLiteral("A001"));
    QStringList actuales;
    for (almacenes.first(); !almacenes.eof(); almacenes.next())
        actuales << almacenes.fieldByName(QStringLiteral("Almacen")).asString() + QLatin1Char(':') +
                        almacenes.fieldByName(QStringLiteral("Actuales")).asString();
    EXPECT_EQ(actuales, (QStringList{"1:4", "2:1"}));
    EXPECT_EQ(d->EParticular->text().trimmed(), QStringLiteral("1,00"));

    Teclea(QStringLiteral("Código"), QStringLiteral("A001"));
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), QStringLiteral("A001"));
}

TEST_F(EmpresaBusquedasArticulosVentanaTest, ElCodigoDeBarrasBuscadoSeAsignaAlArticuloActual) {
    DMFactu().CodigoBusqueda = QStringLiteral("A001");
    THBUSCARGENERAL& f = Abre(26);
    DetallePrecios* d = DetallePrecios::De(f);
    ASSERT_NE(d, nullptr);
    // A code no article has lists nothing, but it is kept on the result and offered on the assign
    // button.
    Teclea(QStringLiteral("Barras"), QStringLiteral("NUEVO123"));
    EXPECT_TRUE(Columna(QStringLiteral("CodigoArticulos")).isEmpty());
    EXPECT_EQ(QString(f.Resultado.BarrasBusqueda), QStringLiteral("NUEVO123"));
    EXPECT_TRUE(d->BAsignaBarras->text().endsWith(QStringLiteral("NUEVO123")));

    Teclea(QStringLiteral("Código"), QStringLiteral("A001"));
    ASSERT_EQ(Precios().fieldByName(QStringLiteral("CodigoArticulos")).asString(), QStringLiteral("A001"));
    // Assigning to A001 moves its main and first alternative codes down one place; the old second
    // alternative B2OLD is no longer in the three columns. The window then searches Barras with
    // the new code.
    d->BAsignaBarras->click();
    // Found again by its new code; the old main and first alternative codes moved down.
    EXPECT_EQ(f.TextoCampo(), QStringLiteral("Barras"));
    EXPECT_EQ(Columna(QStringLiteral("CodigoArticulos")), QStringList{"A001"});
    EXPECT_EQ(Lee(empresa.db(),
                  SentenciaSQL{{QStringLiteral("select Barras || '|' || Barras1 || '|' || Barras2 from Articulos "
                                               "where CodigoArticulos = 'A001'")},
                               {}},
                  {}),
              QStringList{"NUEVO123|8400000000017|B1OLD"});
}

TEST_F(EmpresaBusquedasArticulosVentanaTest, TallasYColoresYTablaDeMoldes) {
    // Sizes and colours: no query at the preparation; the procedure on leaving the box.
    Textil(true);
    // Kind 60 opens the sizes tab. Its table stays closed until the box is left.
    THBUSCARGENERAL& f = Abre(60);
    EXPECT_EQ(f.PestanaActual(), QStringLiteral("TabTallasColores"));
    EXPECT_FALSE(f.Conjunto(QStringLiteral("XTallasColores")).active());
    Teclea(QStringLiteral("Código"), QStringLiteral("TEX001XLRJ"));
    EXPECT_EQ(f.EBuscar->text(), QStringLiteral("TEX001"));
    EXPECT_TRUE(f.Conjunto(QStringLiteral("XTallasColores")).active());
    // The sizes list returns 0 even with rows shown.
    EXPECT_EQ(Elige(0), 0);  // the sizes list returns no choice

    // Moulds: without the moulds database the tab prepares and nothing is built.
    Cancela();
    THBUSCARGENERAL& m = Abre(88);
    EXPECT_EQ(m.PestanaActual(), QStringLiteral("TabCodigosMoldes"));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Buscar Tabla Codigos"));
    // Without the moulds database the builder returns no lines, so the tab opens but nothing would
    // run.
    EXPECT_TRUE(Construye(QStringLiteral("XCodigosMoldes"), Entrada(0, QStringLiteral("Tabla de Códigos"), QStringLiteral("X"))).Lineas.isEmpty());
    Cancela();

    // A stand-in moulds database (the company copy with a table of codes): words in any of the
    // twenty columns, "and" at the start lists every mould, CD by its own column.
    Ejecuta(QStringLiteral("create table Codigos (Primario integer, CODIGO varchar(20), ID_CLIENTE integer, CLIENTE varchar(40), "
                           "DESCRIPCION varchar(60), PRENSA varchar(20), TIPO_MOLDE varchar(20), CODIGO_MOLDE varchar(20), "
                           "CODIGO_MARCO varchar(20), SALIDAS varchar(20), FORMATO_CLIENTE varchar(20), TIERRA varchar(20), "
                           "CONTRACCION varchar(20), EXPANSION varchar(20), SIST_HIDRAULICO varchar(20), LAMINAGOMACHAPA varchar(20), "
                           "PLANO varchar(20), DIMENSIONES varchar(20), ESPESOR varchar(20), PED_MATERIAL varchar(20), "
                           "MODELO varchar(20), DUREZA varchar(20), CD varchar(20))"));
    Ejecuta(QStringLiteral("insert into Codigos (Primario, CODIGO, CLIENTE, DESCRIPCION, PLANO, CD) values (1, 'M-1', 'ALFA', 'MOLDE GRANDE', 'P9', 'CD1')"));
    Ejecuta(QStringLiteral("insert into Codigos (Primario, CODIGO, CLIENTE, DESCRIPCION, PLANO, CD) values (2, 'M-2', 'BETA', 'MOLDE O''BRIEN', 'P8', 'CD2')"));
    // The moulds attachment is pointed at the company copy with the invoicing connection's
    // parameters. It is connected only after the Codigos table exists, so the search can find it.
    fb::Attachment& moldes = DMProdu().DataCodigo;
    moldes.setDatabaseName(empresa.ruta());
    moldes.setParams(DMFactu().DataFactu.params());
    moldes.connect();
    const auto codigos = [this](const QString& campo, const QString& t) {
        return Lee(empresa.db(), Construye(QStringLiteral("XCodigosMoldes"), Entrada(0, campo, t)), QStringLiteral("Codigo"));
    };
    // MOLDE matches the description and P9 the plan of the first row only, so both words must hold
    // in the same row.
    EXPECT_EQ(codigos(QStringLiteral("Tabla de Códigos"), QStringLiteral("MOLDE P9")), QStringList{"M-1"});
    EXPECT_EQ(codigos(QStringLiteral("Tabla de Códigos"), QStringLiteral("ANDalucia")).size(), 2);
    EXPECT_EQ(codigos(QStringLiteral("CD"), QStringLiteral("CD2")), QStringList{"M-2"});
    for (const QString& texto : pruebas::CorpusInyeccion())
        for (const QString& campo : {QStringLiteral("Tabla de Códigos"), QStringLiteral("CD")}) {
            const SentenciaSQL s = Construye(QStringLiteral("XCodigosMoldes"), Entrada(0, campo, texto));
            EXPECT_TRUE(pruebas::SinTextoTecleado(s, texto)) << texto.toStdString();
            EXPECT_NO_THROW(Lee(empresa.db(), s, {})) << texto.toStdString();
        }
    // Disconnected at the end so the moulds attachment does not stay open on the copy after this
    // test.
    moldes.disconnect();
}

// A picture of the prices tab with its detail, to be looked at: only when DALMURO_CAPTURAS names
// the folder the PNG goes to.
TEST_F(EmpresaBusquedasArticulosVentanaTest, CapturaDePreciosConSuDetalle) {
    // The test is skipped unless the capture variable names a folder; the folder is created if
    // missing.
    const QString carpeta = qEnvironmentVariable("DALMURO_CAPTURAS");
    if (carpeta.isEmpty()) GTEST_SKIP() << "DALMURO_CAPTURAS no indica carpeta";
    QDir().mkpath(carpeta);
    TAp().NumeroAlmacenes = 2;
    DMFactu().CodigoBusqueda = QStringLiteral("A001");
    THBUSCARGENERAL& f = Abre(26);
    Teclea(QStringLiteral("Denominación"), QStringLiteral("MESA"));
    // The second row is A001, so the detail shows warehouse rows in the picture.
    Precios().next();
    // A fixed size keeps the pictures the same size on every run.
    f.resize(1000, 560);
    for (const QString& pagina : {QStringLiteral("TMasArticulosPrecios"), QStringLiteral("TMasAlmacenes")}) {
        DetallePrecios::De(f)->setCurrentWidget(f.findChild<QWidget*>(pagina));
        // Several rounds of events let the page switch lay out and paint before the window is
        // grabbed.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QString fichero = QDir(carpeta).filePath(QStringLiteral("busqueda-precios-") + pagina + QStringLiteral(".png"));
        EXPECT_TRUE(f.grab().save(fichero)) << fichero.toStdString();
    }
    Cancela();
}

}  // namespace
