// The document queries of the search on a company copy: every branch runs on the server (both
// editions, every kind of the models), finds the seeded documents it should, pages as it reads in
// one go where it pages, and writes the class of document the search was made by; letters where
// the supplier's number goes get the search's own message; and no typed text ever reaches a
// statement's text.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedasContabilidadPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedasDocumentosPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/CorpusInyeccion.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::Construye;
using pruebas::Entrada;

constexpr quint8 kSinCambio = 99;  // a class no builder writes

class EmpresaBusquedasDocumentosTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;  // the standard edition unless a test says otherwise
        pruebas::SiembraDocumentos(empresa);
    }

    // The values of a column over the rows found; paged as the window pages when it can.
    QStringList Lee(const QString& conjunto, const EntradaConsulta& e, const QString& campo) {
        const SentenciaSQL s = Construye(conjunto, e);
        const QStringList todas = pruebas::Lee(empresa.db(), s, campo);
        if (pruebas::ConsultaDe(conjunto).Paginada && s.Lineas.last().startsWith("Order By", Qt::CaseInsensitive)) {
            EXPECT_EQ(pruebas::LeePaginando(empresa.db(), s, campo), todas) << s.Lineas.join('\n').toStdString();
        }
        return todas;
    }
};

struct Caso {
    const char* conjunto;
    int posicion;  // the field's place in its list (the builders that test it)
    const char* campo;
    const char* t;
    quint8 tipo;
    const char* columna;
    QStringList esperado;
    quint8 clase;
};

TEST_F(EmpresaBusquedasDocumentosTest, CadaRamaEncuentraSusDocumentosYDiceLaClase) {
    const Caso casos[] = {
        // Sales documents, standard edition.
        {"XCabVentas", 0, "Factura", "", 5, "Documento", {"2", "3"}, 0},
        {"XCabVentas", 0, "Factura", "000006", 5, "Documento", {"3"}, 0},
        {"XCabVentas", 1, "Albarán", "", 5, "Documento", {"1", "2"}, 1},
        {"XCabVentas", 2, "Ticket", "", 5, "Documento", {"3", "5"}, 2},
        {"XCabVentas", 0, "Pedido", "", 5, "Documento", {"2"}, 10},
        {"XCabVentas", 3, "Código", "7", 5, "Documento", {"1", "2"}, 13},
        {"XCabVentas", 3, "Código", "siete", 5, "Documento", {}, 13},
        {"XCabVentas", 4, "Denominación", "Ñúñ", 5, "Documento", {"1"}, 13},
        {"XCabVentas", 0, "Matrícula", "BARCO", 5, "Documento", {"1"}, 0},
        {"XCabVentas", 0, "Barco", "AZUL", 5, "Documento", {"1"}, 1},
        {"XCabVentas", 0, "Orden Reparación", "0001", 5, "Documento", {"2"}, 0},
        {"XCabVentas", 0, "Número Serie", "SN-", 5, "Documento", {"4", "1"}, 0},  // every year
        // Purchase documents.
        {"XCabCompras", 0, "Entrada", "", 14, "Documento", {"1", "2"}, 9},  // TrimM of no entry is ''
        {"XCabCompras", 0, "Entrada", "000001", 14, "Documento", {"1"}, 9},
        {"XCabCompras", 4, "Su Factura", "F-7", 14, "Documento", {"1"}, 9},
        {"XCabCompras", 1, "Albarán", "000004", 14, "Documento", {"2"}, 8},
        {"XCabCompras", 2, "Código", "12", 14, "Documento", {"1"}, kSinCambio},
        {"XCabCompras", 3, "Denominación", "dos", 14, "Documento", {"2"}, 17},
        // Sales orders: no period, each number in its own column.
        {"XPedidosVentas", 0, "Pedido", "", 27, "Pedido", {"000001"}, 10},
        {"XPedidosVentas", 1, "Presupuesto", "000003", 61, "Presupuesto", {"000003"}, 15},
        {"XPedidosVentas", 3, "Proforma", "", 69, "Proforma", {"000005"}, 19},
        {"XPedidosVentas", 2, "Reserva", "", 70, "Reserva", {"000004"}, 18},
        {"XPedidosVentas", 5, "Orden Reparación", "", 68, "Orden", {"000010"}, 20},
        {"XPedidosVentas", 6, "Pedido Producción", "", 27, "PedidoPro", {"000006"}, 20},
        {"XPedidosVentas", 4, "Denominación", "dos", 27, "Presupuesto", {"000003"}, kSinCambio},
        {"XPedidosVentas", 7, "Matrícula", "1234", 27, "Pedido", {"000001"}, kSinCambio},
        // Purchase orders: an empty number lists the orders without one too.
        {"XPedidosCompras", 0, "Pedido", "", 28, "Denominacion", {"Sin numero", "Con numero"}, 11},
        {"XPedidosCompras", 0, "Pedido", "000001", 28, "Denominacion", {"Con numero"}, 11},
        {"XPedidosCompras", 1, "Denominación", "numero", 28, "Denominacion", {"Sin numero", "Con numero"}, 11},
        {"XPedidosCompras", 2, "Presupuesto", "", 28, "Denominacion", {"Sin numero", "Con numero"}, 21},
        // Models by their number (63, 72) and models of orders (79).
        {"XModelos", 0, "Modelo", "", 63, "Modelo", {"000001", "000002"}, 16},
        {"XModelos", 1, "Descripción Modelo", "AZUL", 63, "Modelo", {"000001"}, 16},
        {"XModelos", 0, "Cualquiera", "rojo", 72, "Modelo", {"000002"}, 16},
        {"XModelos", 0, "Cualquiera", "rojo P2", 72, "Modelo", {"000002"}, 16},
        {"XModelos", 0, "Cualquiera", "rojo P1", 72, "Modelo", {}, 16},
        {"XModelos", 0, "Cualquiera", "8", 72, "Modelo", {"000002"}, 16},  // the customer's code
        {"XModelos", 4, "Formato", "uno", 72, "Modelo", {"000001"}, 16},   // on the customer's name
        {"XModelos", 0, "Cualquiera", "", 79, "Pedido", {"000001"}, 10},
        {"XModelos", 0, "Cualquiera", "000001", 79, "Pedido", {"000001"}, 10},
        {"XModelos", 2, "Denominación Cliente", "", 79, "Pedido", {"000001"}, 10},
        {"XModelos", 3, "Formato", "", 79, "Pedido", {"000001"}, 16},
        {"XModelos", 4, "Plano", "", 79, "Pedido", {"000001"}, 16},
        // Transfers and regularisations by position; the sales of a reference.
        {"XTraspases", 0, "Traspase", "", 24, "Traspase", {"000001"}, kSinCambio},
        {"XTraspases", 1, "Articulo", "norte", 24, "Traspase", {"000001"}, kSinCambio},
        {"XRegulaStocks", 0, "Documento", "000002", 25, "Documento", {"000002"}, kSinCambio},
        {"XRegulaStocks", 1, "Articulo", "", 25, "Documento", {}, kSinCambio},  // no article: null
        {"XCabVentasReferencias", 0, "Denominación", "norte", 81, "Referencia", {"Obra Norte"}, kSinCambio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 '%3' kind %4")
                         .arg(c.conjunto, QString::fromUtf8(c.campo), QString::fromUtf8(c.t))
                         .arg(c.tipo)
                         .toStdString());
        pruebas::ResultadoConsulta().ClaseDocumentoBusqueda = kSinCambio;
        const EntradaConsulta e = Entrada(c.posicion, QString::fromUtf8(c.campo), QString::fromUtf8(c.t), c.tipo);
        // Rows that tie on the order columns come in any order.
        QStringList leidas, esperadas = c.esperado;
        EXPECT_NO_THROW(leidas = Lee(c.conjunto, e, c.columna));
        leidas.sort();
        esperadas.sort();
        EXPECT_EQ(leidas, esperadas);
        EXPECT_EQ(pruebas::ResultadoConsulta().ClaseDocumentoBusqueda, c.clase);
    }
}

TEST_F(EmpresaBusquedasDocumentosTest, SinTicketsDejaFueraLasVentasDeMostrador) {
    OpVentas().NoVerTicketsCV = QStringLiteral("Si");
    EXPECT_EQ(Lee("XCabVentas", Entrada(0, "Factura", "", 5), "Documento"), QStringList{"2"});
    EXPECT_EQ(Lee("XCabVentas", Entrada(0, "Denominación", "o", 5), "Documento"), QStringList{"2"});
    // A search by ticket still lists them.
    EXPECT_EQ(Lee("XCabVentas", Entrada(0, "Ticket", "", 5), "Documento"), (QStringList{"3", "5"}));
}

TEST_F(EmpresaBusquedasDocumentosTest, EnElLaboratorioLaOrdenLaClinicaYElPacienteDeCadaTrabajo) {
    TAp().EdicionCompleta = 1;
    // The name column reads the patient's name: none is on file, so it is empty.
    EXPECT_EQ(Lee("XCabVentas", Entrada(0, "Albarán", "", 5), "Denominacion"), (QStringList{"", ""}));
    EXPECT_EQ(Lee("XCabVentas", Entrada(0, "Orden", "", 5), "Ticket"), (QStringList{"000050", "000070"}));
    EXPECT_EQ(pruebas::ResultadoConsulta().ClaseDocumentoBusqueda, 3);
    EXPECT_EQ(Lee("XCabVentas", Entrada(0, "Clínica", "CL1", 5), "Documento"), QStringList{"5"});
    EXPECT_EQ(pruebas::ResultadoConsulta().ClaseDocumentoBusqueda, 5);
    EXPECT_TRUE(Lee("XCabVentas", Entrada(0, "Paciente", "x", 5), "Documento").isEmpty());
    for (const char* campo :
         {"Factura", "Pedido", "Denominación", "Matrícula", "Barco", "Orden Reparación", "Número Serie"})
        EXPECT_NO_THROW(Lee("XCabVentas", Entrada(0, QString::fromUtf8(campo), "", 5), "Documento")) << campo;
    // The doctor is offered but has no query: the list stays empty.
    EXPECT_TRUE(Construye("XCabVentas", Entrada(0, "Doctor", "x", 5)).Lineas.isEmpty());
}

TEST_F(EmpresaBusquedasDocumentosTest, ElProveedorPorCodigoEsUnNumero) {
    pruebas::ResultadoConsulta().ClaseDocumentoBusqueda = kSinCambio;
    for (const char* t : {"12a", "doce", "1 2", "12' or '1'='1"})
        EXPECT_THROW(Construye("XCabCompras", Entrada(2, "Código", t, 14)), ErrorBusqueda) << t;
    EXPECT_EQ(pruebas::ResultadoConsulta().ClaseDocumentoBusqueda, kSinCambio);
    EXPECT_TRUE(Lee("XCabCompras", Entrada(2, "Código", "", 14), "Documento").isEmpty());
}

TEST_F(EmpresaBusquedasDocumentosTest, NingunTextoTecleadoEntraEnLaSentencia) {
    struct Campos {
        const char* conjunto;
        quint8 tipo;
        QStringList campos;
        bool porPosicion;
    };
    const Campos todos[] = {
        {"XCabVentas",
         5,
         {"Factura", "Albarán", "Ticket", "Código", "Denominación", "Barco", "Matrícula", "Orden Reparación", "Pedido",
          "Número Serie"},
         false},
        {"XCabCompras", 14, {"Entrada", "Albarán", "Código", "Denominación", "Su Factura"}, true},
        {"XPedidosVentas",
         27,
         {"Pedido", "Presupuesto", "Reserva", "Proforma", "Denominación", "Orden Reparación", "Pedido Producción",
          "Matrícula"},
         false},
        {"XPedidosCompras", 28, {"Pedido", "Denominación", "Presupuesto"}, false},
        {"XModelos",
         72,
         {"Cualquiera", "Modelo", "Descripción Modelo", "Denominación Cliente", "Formato", "Plano"},
         false},
        {"XModelos", 79, {"Cualquiera", "Descripción Modelo", "Denominación Cliente", "Formato", "Plano"}, false},
        {"XTraspases", 24, {"Traspase", "Articulo"}, true},
        {"XRegulaStocks", 25, {"Documento", "Articulo"}, true},
        {"XCabVentasReferencias", 81, {"Denominación"}, true},
    };
    for (const int edicion : {0, 1}) {
        TAp().EdicionCompleta = static_cast<quint8>(edicion);
        for (const Campos& c : todos)
            for (int i = 0; i < c.campos.size(); ++i)
                for (const QString& t : pruebas::CorpusInyeccion()) {
                    SCOPED_TRACE(QString("%1 %2 [%3]").arg(c.conjunto, c.campos[i], t).toStdString());
                    SentenciaSQL s;
                    try {
                        s = Construye(c.conjunto, Entrada(c.porPosicion ? i : 0, c.campos[i], t, c.tipo));
                    } catch (const ErrorBusqueda&) {
                        continue;  // the search's own message, never the server's
                    }
                    EXPECT_TRUE(pruebas::SinTextoTecleado(s, t)) << s.Lineas.join('\n').toStdString();
                    if (!s.Lineas.isEmpty()) {
                        EXPECT_NO_THROW(pruebas::Lee(empresa.db(), s, QString()));
                    }
                }
    }
    // A quote and a dash in a name are found as they are.
    empresa.ejecuta("update CabVentas set Denominacion = 'O''Brien -- 1; x' where Documento = 1");
    TAp().EdicionCompleta = 0;
    EXPECT_EQ(Lee("XCabVentas", Entrada(0, "Denominación", "O'Brien -- 1;", 5), "Documento"), QStringList{"1"});
}

}  // namespace
