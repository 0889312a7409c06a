// Pictures of the search window on three kinds (customers, articles, sales documents) over a few
// seeded rows, and the customers found by a name typed without its accent, to be looked at: run
// only when DALMURO_CAPTURAS names the folder the PNG files go to (for example under xvfb-run with
// QT_QPA_PLATFORM=xcb); otherwise skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedasDocumentosPrueba.h"

namespace {

// Fixture whose Captura closes each window it photographs, so every Abre and Busca pair in the
// test must end in a Captura before the next Abre.
class EmpresaVentanaCapturasTest : public pruebas::ConBusqueda {
protected:
    void Captura(const QString& carpeta, const QString& nombre) {
        THBUSCARGENERAL& v = Ventana();
        v.resize(1000, 520);
        // Several passes of the event loop let the resize, the layout and the painting settle
        // before grab(), so the picture shows the grid filled in.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QString fichero = QDir(carpeta).filePath(QStringLiteral("busqueda-") + nombre + QStringLiteral(".png"));
        // A failed save fails the test and names the file path, but the window is still cancelled
        // on the next line.
        EXPECT_TRUE(v.grab().save(fichero)) << fichero.toStdString();
        // Closing here ends the window's modal state so the next kind opens in a fresh window.
        Cancela();
    }
};

}  // namespace

TEST_F(EmpresaVentanaCapturasTest, TresTipos) {
    const QString carpeta = qEnvironmentVariable("DALMURO_CAPTURAS");
    if (carpeta.isEmpty()) GTEST_SKIP() << "DALMURO_CAPTURAS no indica carpeta";
    // mkpath also creates missing parent folders, and it does nothing if the folder already
    // exists.
    QDir().mkpath(carpeta);
    TAp().EdicionCompleta = 0;  // the standard edition's columns

    const char* clientes[] = {"Peña Ñúñez, Antonio", "Comercial Sur S.L.", "Hermanos García Ibáñez",
                              "Distribuciones Levante", "Muñoz y Asociados"};
    int i = 0;
    for (const char* c : clientes) {
        ++i;
        // With i = 1 this inserts account 430008001, Codigo 801, address Calle Mayor 801,
        // telephone 965123451 and NIF B12345671; the name fills both Denominacion and
        // NombreComercial.
        Ejecuta(QStringLiteral("insert into Cuentas (CodigoCuentas, Denominacion, NombreComercial, Codigo, Telefono, "
                               "Direccion, Nif, Visible, PlanGeneral) values ('43000%1', '%2', '%2', %3, '96512345%4', "
                               "'Calle Mayor %3', 'B1234567%4', 'Si', 'N')")
                    .arg(8000 + i)
                    .arg(QString::fromUtf8(c))
                    .arg(800 + i)
                    .arg(i));
    }
    const char* articulos[] = {"Tornillo hexagonal M8", "Arandela plana 8 mm", "Tuerca autoblocante M8",
                               "Llave fija 13 mm", "Cinta métrica 5 m"};
    i = 0;
    for (const char* a : articulos) {
        ++i;
        // With i = 2 this inserts article ART002 with barcode 84123456002 and Tarifa1 2.5.
        Ejecuta(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Familia, Barras, Visible, Obsoleto, "
                               "Tarifa1, Dto1, Iva) values ('ART%1', '%2', 'FERR', '84123456%1', 'Si', 'No', %3, 0, 21)")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(QString::fromUtf8(a))
                    .arg(i * 1.25));
        // Update or insert, matched on article and period, keeps a single stock row per article
        // for the current period, with 10 units per step of i.
        Ejecuta(QStringLiteral("update or insert into Stocks (CodigoStocks, Periodo, UnidadesI) values ('ART%1', '%2', %3) "
                               "matching (CodigoStocks, Periodo)")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(TAp().Periodo)
                    .arg(i * 10));
    }
    pruebas::SiembraDocumentos(empresa);

    Abre(0);
    // An empty search text lists every seeded row of the kind.
    Busca(QStringLiteral("Denominación"), QString());
    Captura(carpeta, QStringLiteral("clientes"));
    Abre(0);
    Busca(QStringLiteral("Denominación"), QStringLiteral("garcia"));  // typed without its accent
    Captura(carpeta, QStringLiteral("clientes-garcia"));
    Abre(2);
    Busca(QStringLiteral("Denominación"), QString());
    Captura(carpeta, QStringLiteral("articulos"));
    Abre(5);
    Busca(QStringLiteral("Denominación"), QString());
    Captura(carpeta, QStringLiteral("documentos-ventas"));
}
