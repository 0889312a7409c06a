// The wildcard-article lines view on a company copy: which lines it lists, the document of the
// current line, the cost written alone, the cost picked from the article's purchases (a cancelled
// pick keeps it; only on the cost column), and Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/sales/LineasComodin.h"
#include "ClienteServidor/Facturacion/sales/THVERLINEASARTICULOCOMODIN.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaLineasComodin : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        OpVentas().ArticuloACuentaLV = QStringLiteral("ANT");
        for (const char* a : {"$", "AZ01", "ANT"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion ) values( '%1', 'Articulo %1' )")
                                .arg(QLatin1String(a)));
        // Header 1 is invoiced in March of the current period. Header 2 is a delivery note whose
        // Factura and FechaFra are null. Header 3 belongs to period 2025. Header 4 is invoiced in
        // May. Every header is for customer 7.
        Cabecera(1, TAp().Periodo, "A00001", "F00001", "2026-03-10");
        Cabecera(2, TAp().Periodo, "A00002", "", "");
        Cabecera(3, "2025", "A00003", "F00003", "2025-03-10");
        Cabecera(4, TAp().Periodo, "A00004", "F00004", "2026-05-10");
        Linea(11, 1, "$", "Portes", 2, "7");
        Linea(12, 1, "AZ01", "Azulejo $ oferta", 1, "1");
        Linea(13, 1, "ANT", "Anticipo $", 1, "1");      // the advance article: never
        Linea(14, 1, "$", "Sin unidades", 0, "0");       // no units: never
        Linea(15, 1, "$", "Unidades nulas", 0, "null");  // null units: never
        Linea(16, 1, "AZ01", "Azulejo", 3, "3");         // no "$": never
        Linea(17, 2, "$", "Sin factura", 1, "1");
        Linea(18, 3, "$", "Otro periodo", 1, "1");       // another period: never
        Linea(19, 4, "$", "Mayo", 1, "1");
        // The purchases of AZ01: 10 for 3 units, and one without units.
        empresa.ejecuta("insert into CabCompras( Documento, Periodo, Albaran, FechaAlb, Entrada, Codigo, Denominacion )"
                        " values( 1, '2026', 'C00001', '2026-02-01', 'E00001', 5, 'Proveedor Cinco' )");
        empresa.ejecuta("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, TotalUnidades, Importe )"
                        " values( 1, 1, '2026', 'AZ01', 'Azulejo', 3, 10 )");
        // This purchase line has zero units, so ComprasArticulo leaves it out; the test expects a
        // single purchase.
        empresa.ejecuta("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, TotalUnidades, Importe )"
                        " values( 2, 1, '2026', 'AZ01', 'Azulejo', 0, 10 )");
    }
    void TearDown() override {
        // forma_ is a QPointer. If the window has already been destroyed, for example after an
        // Escape close, it reads null here and the delete does nothing.
        delete forma_.data();
        ConModulosEmpresa::TearDown();
    }

    void Cabecera(int doc, const QString& periodo, const char* albaran, const char* factura, const char* fecha) {
        // An empty C string becomes SQL null and anything else is quoted. For example, Cabecera(2,
        // …, "A00002", "", "") writes Albaran 'A00002' and null Factura and FechaFra.
        const auto valor = [](const char* t) { return *t ? QString("'%1'").arg(QLatin1String(t)) : QString("null"); };
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Factura, FechaFra, Codigo, Denominacion )"
                                " values( %1, '%2', %3, %4, %5, 7, 'Cliente Siete' )")
                            .arg(doc)
                            .arg(periodo, valor(albaran), valor(factura), valor(fecha)));
    }
    void Linea(int primario, int doc, const char* articulo, const char* denominacion, double unidades, const char* total) {
        // The args fill %1…%7 in order, with the article and description together taking %3 and
        // %4. TotalUnidades is passed as raw SQL text so "null" can be written. Precio is always
        // 10, Importe is units × 10, and the starting cost UltimaCompra is 1.5. Example: Linea(11,
        // 1, "$", "Portes", 2, "7") writes Unidades 2, TotalUnidades 7 and Importe 20.
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Unidades,"
                                " TotalUnidades, Precio, Importe, UltimaCompra ) values( %1, %2, '2026', '%3', '%4', %5,"
                                " %6, 10, %7, 1.5 )")
                            .arg(primario)
                            .arg(doc)
                            .arg(QLatin1String(articulo), QString::fromUtf8(denominacion))
                            .arg(unidades)
                            .arg(QLatin1String(total))
                            .arg(unidades * 10));
    }

    THVERLINEASARTICULOCOMODIN& Abre(const QString& desde = {}, const QString& hasta = {}) {
        // Any earlier window is dropped first, so each call loads a fresh view with only these
        // dates. Dates are dd/MM/yyyy text, and an empty string means no bound.
        delete forma_.data();
        forma_ = new THVERLINEASARTICULOCOMODIN(nullptr);
        forma_->FechaD = desde;
        forma_->FechaH = hasta;
        forma_->CargaLineasComodin();
        return *forma_;
    }
    static QStringList Listadas(THVERLINEASARTICULOCOMODIN& v) {
        QStringList r;
        TIBDataGet& d = v.XLinVentas;
        // An inactive dataset, as after an unreadable date, gives an empty list rather than an
        // error.
        if (!d.active()) return r;
        for (d.first(); !d.eof(); d.next()) r << d.fieldByName("Primario").asString();
        // Sorting makes the comparison independent of the order the view's query returns.
        r.sort();
        return r;
    }
    // Goes to the line and its cost column.
    static void VaALinea(THVERLINEASARTICULOCOMODIN& v, int primario, const char* columna = "UltimaCompra") {
        // ASSERT_TRUE in a void helper returns only from this helper. The calling test continues,
        // but the failure is recorded.
        ASSERT_TRUE(v.XLinVentas.locate("Primario", fb::Value(qint64(primario))));
        v.BLinVentas->SetSelectedIndex(v.BLinVentas->IndiceColumna(QLatin1String(columna)));
    }
    double Coste(int primario) {
        // Reads the stored value from the database, not the dataset, so only what was actually
        // written counts.
        return empresa.numero(QString("select UltimaCompra from LinVentas where Primario = %1").arg(primario));
    }

    QPointer<THVERLINEASARTICULOCOMODIN> forma_;
};

TEST_F(EmpresaLineasComodin, ListaLasLineasConDolarDelPeriodo) {
    const struct {
        const char* desde;
        const char* hasta;
        QStringList lineas;
    } casos[] = {
        {"", "", {"11", "12", "17", "19"}},
        {"01/03/2026", "", {"11", "12", "17", "19"}},  // one date alone filters nothing
        {"", "31/03/2026", {"11", "12", "17", "19"}},
        {"01/03/2026", "31/03/2026", {"11", "12"}},   // by invoice date: no invoice, no line
        {"01/04/2026", "31/05/2026", {"19"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " - " + c.hasta);
        EXPECT_EQ(Listadas(Abre(c.desde, c.hasta)), c.lineas);
    }
    // None of the five loads may raise a message.
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaLineasComodin, UnaFechaIlegibleSeDiceYNoListaNada) {
    // 31/02/2026 is not a real date. The view reports exactly one error and loads no lines.
    THVERLINEASARTICULOCOMODIN& v = Abre("31/02/2026", "31/03/2026");
    EXPECT_TRUE(Listadas(v).isEmpty());
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
}

TEST_F(EmpresaLineasComodin, LaCabeceraEsLaDeLaLineaActual) {
    THVERLINEASARTICULOCOMODIN& v = Abre();
    VaALinea(v, 17);
    ASSERT_TRUE(v.XCabVentas.active());
    EXPECT_EQ(v.XCabVentas.fieldByName("Albaran").asString().trimmed(), "A00002");
    VaALinea(v, 19);
    EXPECT_EQ(v.XCabVentas.fieldByName("Albaran").asString().trimmed(), "A00004");
    EXPECT_EQ(v.XCabVentas.fieldByName("Factura").asString().trimmed(), "F00004");
}

TEST_F(EmpresaLineasComodin, SoloSeEscribeElCoste) {
    THVERLINEASARTICULOCOMODIN& v = Abre();
    VaALinea(v, 11);
    v.XLinVentas.edit();
    v.XLinVentas.fieldByName("UltimaCompra").setFloat(4.25);
    v.XLinVentas.fieldByName("Precio").setFloat(999);  // shown read-only; never written
    v.XLinVentas.Graba();
    EXPECT_DOUBLE_EQ(Coste(11), 4.25);
    EXPECT_DOUBLE_EQ(empresa.numero("select Precio from LinVentas where Primario = 11"), 10);
    EXPECT_DOUBLE_EQ(Coste(12), 1.5);
}

TEST_F(EmpresaLineasComodin, ElCosteDeLasCompras) {
    // The pick list offers the cost per unit to 2 decimals; lines without units are left out.
    const std::vector<ventas::comodin::CompraArticulo> compras =
        ventas::comodin::ComprasArticulo(empresa.db(), QStringLiteral("AZ01"));
    ASSERT_EQ(compras.size(), 1u);
    EXPECT_EQ(compras[0].Albaran, "C00001");
    EXPECT_EQ(compras[0].Entrada, "E00001");
    const TBuscar b = ventas::comodin::BusquedaCompras(compras);
    EXPECT_EQ(b.Titulo, "BUSCAR COMPRAS");
    ASSERT_EQ(b.Cadenas.size(), 1);
    // Each pick-list entry is a '|'-separated string whose first section is the price. Either
    // decimal separator is accepted because the formatting follows the locale.
    const QString precio = b.Cadenas[0].section('|', 0, 0);
    EXPECT_TRUE(precio == "3,33" || precio == "3.33") << precio.toStdString();

    THVERLINEASARTICULOCOMODIN& v = Abre();
    int pedidas = 0;
    bool elige = true;
    QString ofrecido;
    // This replaces the pick dialog. It counts the requests, records the first price offered and,
    // when elige is true, returns that price as the choice.
    v.EligeCompra = [&](TBuscar& b) {
        ++pedidas;
        ofrecido = b.Cadenas.value(0).section('|', 0, 0);
        if (elige) b.Resultado = ofrecido;
        return elige;
    };
    // Ctrl+B on the price does nothing.
    VaALinea(v, 12, "Precio");
    // The cursor is on the Precio column, so the search must not ask for a purchase at all.
    v.ABuscarExecute();
    EXPECT_EQ(pedidas, 0);
    // On the cost: the chosen price is stored.
    VaALinea(v, 12);
    v.ABuscarExecute();
    EXPECT_EQ(pedidas, 1);
    EXPECT_EQ(ofrecido, precio);
    // The offered "3.33" or "3,33" is stored as 3.33 in the database.
    EXPECT_DOUBLE_EQ(Coste(12), 3.33);
    // A cancelled pick keeps the cost.
    elige = false;
    VaALinea(v, 11);
    // The pick is refused. The cost stays 1.5 both in the database and in the dataset's current
    // row.
    v.ABuscarExecute();
    EXPECT_EQ(pedidas, 2);
    EXPECT_DOUBLE_EQ(Coste(11), 1.5);
    EXPECT_DOUBLE_EQ(v.XLinVentas.fieldByName("UltimaCompra").asFloat(), 1.5);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaLineasComodin, EscapeSoloCierraSinTeclear) {
    THVERLINEASARTICULOCOMODIN& v = Abre();
    v.show();
    QApplication::setActiveWindow(&v);
    QApplication::processEvents();
    VaALinea(v, 11);
    v.BLinVentas->setFocus();
    pruebas::Captura(v, "THVERLINEASARTICULOCOMODIN");
    // Typing a cost and Escape: the typing is undone, the window stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "8");
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_FALSE(forma_.isNull());
    EXPECT_TRUE(v.isVisible());
    EXPECT_DOUBLE_EQ(Coste(11), 1.5);
    // Escape in browse closes.
    ASSERT_EQ(v.XLinVentas.state(), fb::DataSetState::Browse);
    QTest::keyClick(v.BLinVentas, Qt::Key_Escape);
    QApplication::processEvents();
    // Closing may hide the window or destroy it, so either result passes.
    EXPECT_TRUE(forma_.isNull() || !forma_->isVisible());
}

// A cost typed into the cell and Enter: stored alone, the grid back in browse, and Escape then
// closes without writing the old cost back.
TEST_F(EmpresaLineasComodin, IntroGrabaElCosteTecleado) {
    THVERLINEASARTICULOCOMODIN& v = Abre();
    v.show();
    QApplication::setActiveWindow(&v);
    QApplication::processEvents();
    VaALinea(v, 11);
    v.BLinVentas->setFocus();
    // The second Return posts the typed 8 as UltimaCompra alone; Precio stays 10. The later Escape
    // must close the window without writing 1.5 back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "8");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(Coste(11), 8);
    EXPECT_DOUBLE_EQ(empresa.numero("select Precio from LinVentas where Primario = 11"), 10);
    ASSERT_FALSE(forma_.isNull());
    EXPECT_EQ(v.XLinVentas.state(), fb::DataSetState::Browse);
    QTest::keyClick(v.BLinVentas, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(forma_.isNull() || !forma_->isVisible());
    EXPECT_DOUBLE_EQ(Coste(11), 8);
}

TEST_F(EmpresaLineasComodin, EstaEnElRegistroDeFormularios) {
    // The window's class is registered first, so that the registry can build it by its class name.
    RegistraTHVERLINEASARTICULOCOMODIN();
    QWidget* w = RegistroFormularios::instancia().Crea("THVERLINEASARTICULOCOMODIN");
    ASSERT_NE(qobject_cast<THVERLINEASARTICULOCOMODIN*>(w), nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Ver Lineas Articulos Comodín"));
    delete w;
}

}  // namespace
