// The listing of a supplier's articles to order on a company copy: which articles it lists, the
// stock rebuilt before it is printed, and the sales of the order's month, the month before (back
// into the previous period for a January order), the period and the period before, read from the
// printed text file.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListaPedirCompras.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaListaPedirCompras : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        anterior = FuncionesFechas::AnoAnterior(periodo);
        Articulo("AZ01", 7, "Si", "No");
        Articulo("AZ02", 7, "No", "No");    // hidden
        Articulo("AZ03", 7, "Si", "Si");    // obsolete
        Articulo("AZ04", 8, "Si", "No");    // another supplier first
        Articulo("AZ05", 7, "Si", "No");    // no sales at all
        // A stale stock: the opening 50 less what was sold in the period once rebuilt.
        empresa.ejecuta("update Stocks set UnidadesI = 50, UnidadesA = 999, PrecioUltimaN = 2.5 where CodigoStocks = "
                        "'AZ01' and Periodo = '" + periodo + "'");
        Venta(1, periodo, "01-10", "AZ01", 3);
        Venta(2, periodo, "02-10", "AZ01", 4);
        Venta(3, anterior, "12-10", "AZ01", 5);
        Venta(4, anterior, "11-10", "AZ01", 6);
        Venta(5, periodo, "01-20", "AZ04", 100);  // not listed: its sales never show
    }

    void Articulo(const char* codigo, int proveedor, const char* visible, const char* obsoleto) {
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock, Proveedor1, "
                                "Visible, Obsoleto ) values( '%1', 'Articulo %1', '%2', 'Si', %3, '%4', '%5' )")
                            .arg(QLatin1String(codigo), periodo)
                            .arg(proveedor)
                            .arg(QLatin1String(visible), QLatin1String(obsoleto)));
    }
    // One sales delivery note of one line; the database takes its month from the date.
    void Venta(int documento, const QString& per, const char* mesDia, const char* articulo, double unidades) {
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Codigo, FechaAlb ) values( %1, "
                                "'%2', 'B0000%1', 1, '%2-%3' )")
                            .arg(documento)
                            .arg(per, QLatin1String(mesDia)));
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Unidades, "
                                "TotalUnidades ) values( %1, %1, '%2', '%3', %4, %4 )")
                            .arg(documento)
                            .arg(per, QLatin1String(articulo))
                            .arg(unidades));
    }

    // The listing of supplier 7 for an order dated Fecha, printed as a text file.
    QString Imprime(const QString& fecha) {
        IBQReportGet l;
        ListaPedirCompras::Prepara(l, empresa.db(), {7, "Ceramicas Siete", fecha, periodo}, "Empresa de Prueba");
        l.TipoImpresora = tiMatricial;
        l.TipoSalidaImpresora = tsFichero;
        l.NombreFichero = carpeta.filePath("lista.txt");
        l.Imprime();
        QFile f(l.NombreFichero);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << l.NombreFichero.toStdString();
        return QString::fromLatin1(f.readAll());
    }
    // The printed line of an article, its blanks collapsed.
    static QString Fila(const QString& texto, const QString& articulo) {
        for (const QString& l : texto.split(QRegularExpression("[\r\n]+")))
            if (l.trimmed().startsWith(articulo + ' ')) return l.simplified();
        return QString();
    }

    QString periodo, anterior;
    QTemporaryDir carpeta;
};

TEST_F(EmpresaListaPedirCompras, ArticulosDelProveedorConStockRehechoYVentas) {
    const QString texto = Imprime("1501");  // a January order
    // Stock 50 - 7 sold in the period; price; month 3; December before 5; period 7; period before 11.
    EXPECT_EQ(Fila(texto, "AZ01"), "AZ01 Articulo AZ01 43,0 2,5 3,0 5,0 7,0 11,0") << texto.toStdString();
    // No sales: empty cells, not zeros.
    EXPECT_EQ(Fila(texto, "AZ05"), "AZ05 Articulo AZ05") << texto.toStdString();
    for (const char* fuera : {"AZ02", "AZ03", "AZ04"}) EXPECT_EQ(Fila(texto, fuera), "") << fuera;
    EXPECT_TRUE(texto.contains("ARTICULOS A PEDIR PROVEEDOR"));
    EXPECT_TRUE(texto.contains("ENERO " + periodo)) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Ceramicas Siete"));
    EXPECT_EQ(empresa.texto("select cast( UnidadesA as integer ) from Stocks where CodigoStocks = 'AZ01' and Periodo = '" +
                            periodo + "'"),
              "43");

    // February: the month before is January of the same period.
    EXPECT_EQ(Fila(Imprime("0302"), "AZ01"), "AZ01 Articulo AZ01 43,0 2,5 4,0 3,0 7,0 11,0");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
}

TEST(ListaPedirCompras, ColumnasDeVentasYTextoDelMes) {
    using ListaPedirCompras::TVentasColumna;
    struct Caso {
        const char* titulo;
        int mes;
        std::optional<TVentasColumna> esperada;
    };
    const Caso casos[] = {
        {"Vtas.M", 3, TVentasColumna{3, "2013"}},     {"Vtas.M-1", 3, TVentasColumna{2, "2013"}},
        {"Vtas.M-1", 1, TVentasColumna{12, "2012"}},  {"Vtas.P", 3, TVentasColumna{0, "2013"}},
        {"Vtas.P-1", 3, TVentasColumna{0, "2012"}},   {"Vtas.M", 0, std::nullopt},
        {"Vtas.M-1", 0, std::nullopt},                {"Vtas.P", 0, TVentasColumna{0, "2013"}},
        {"Stock", 3, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.titulo) + " " + std::to_string(c.mes));
        EXPECT_EQ(ListaPedirCompras::ColumnaVentas(c.titulo, c.mes, "2013"), c.esperada);
    }
    EXPECT_EQ(ListaPedirCompras::TextoMes("1503", "2013"), "MARZO 2013");
    EXPECT_EQ(ListaPedirCompras::TextoMes("0112", "2013"), "DICIEMBRE 2013");
    for (const char* mal : {"", "15", "1513", "15xx"}) {
        EXPECT_EQ(ListaPedirCompras::Mes(mal), 0) << mal;
        EXPECT_EQ(ListaPedirCompras::TextoMes(mal, "2013"), "") << mal;
    }
}

}  // namespace
