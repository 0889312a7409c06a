// A read that fails while a code is typed, on the screens as users drive them: the customer of a
// sales header and of an order header, the article of a sales line and of an order line. The read
// is made to fail in the access layer (the test fault point); the screen shows the failure once,
// keeps what was typed, writes nothing and never offers to create what exists. The same code typed
// again once the database answers is taken, and a code that really is absent is offered for
// creation: the offer is kept for that case alone.
#include <gtest/gtest.h>

#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/CabeceraPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/CodigosLineaPedidos.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosMinima.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasMinima.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace {

// Selects which of the four setups Monta builds for a case.
enum class Pantalla { CabeceraVentas, CabeceraPedidos, LineaVentas, LineaPedidos };

// One screen's grid on its shared dataset with a new row being typed, and the offers to create
// a code that it made.
class Montaje {
public:
    // Deleted through the base pointer that Monta returns, so the derived destructor's cleanup
    // runs.
    virtual ~Montaje() = default;
    // The shared data-module dataset each subclass drives. Prepara is called from the subclass
    // constructor body, where this call already reaches the subclass.
    virtual TIBDataGet& Datos() = 0;
    TIBGridGet& Rejilla() { return grid; }
    // Counts the offers to create a missing code, raised by each setup's declining handler.
    // Subclass members bind a reference to it, which works because the base is built before them.
    int ofertas = 0;

protected:
    // Hooks the grid to the dataset through fuente, adds the columns to be typed and sets the
    // insertion kind: headers pass tiInsert and lines pass tiAppend.
    void Prepara(TIBDataGet& datos, std::initializer_list<const char*> columnas, TTipoInsercion insercion) {
        fuente.setDataSet(&datos);
        grid.SetDataSource(&fuente);
        for (const char* c : columnas) grid.Columns.Add(QString::fromLatin1(c));
        grid.TipoInsercion = insercion;
        grid.TipoEdicion = teRapida;
    }
    // Cancels a row still being inserted or edited, so the pending row is discarded rather than
    // posted, then closes. The row counts in the test rely on nothing being written.
    static void Cierra(TIBDataGet& d) {
        if (d.state() != fb::DataSetState::Browse && d.state() != fb::DataSetState::Inactive) d.cancel();
        d.close();
    }

    FuenteDatos fuente;
    TIBGridGet grid;
};

// A sales screen whose prompts to create a customer or an article count the offer and decline it,
// so no row is ever created.
class PantallaVentasAltas : public pruebas::PantallaVentasMinima {
public:
    explicit PantallaVentasAltas(int& ofertas) : ofertas_(ofertas) {}
    bool AltaClienteInexistente() override {
        ++ofertas_;
        return false;
    }
    bool AltaArticuloInexistente(QString&) override {
        ++ofertas_;
        return false;
    }

private:
    int& ofertas_;
};

class CabeceraVentas : public Montaje {
public:
    // The search callback returns no result, so a typed code is never resolved through a search.
    // The grid opens on the sales headers and starts a new row.
    CabeceraVentas() {
        Prepara(Datos(), {"Albaran", "Factura", "Ticket", "Codigo", "Denominacion"}, tiInsert);
        pantalla.BCabVentas = &grid;
        cabecera = std::make_unique<CabeceraVentasPantalla>(pantalla);
        cabecera->Conecta();
        cabecera->AbreBusqueda = [](const PeticionBusqueda&, const QString&) -> std::optional<ResultadoBusqueda> {
            return std::nullopt;
        };
        Datos().selectSql = QStringList{"Select * From CabVentas order by Documento"};
        Datos().open();
        grid.Loaded();
        grid.InsertaLinea();
    }
    // The screen object is released first; then the pending row is cancelled and the dataset
    // closed.
    ~CabeceraVentas() override {
        cabecera.reset();
        Cierra(Datos());
    }
    TIBDataGet& Datos() override { return DMFactu().FCabVentas; }

private:
    PantallaVentasAltas pantalla{ofertas};
    std::unique_ptr<CabeceraVentasPantalla> cabecera;
};

class CabeceraPedidos : public Montaje {
public:
    // Same shape as the sales header, except that the create-customer callback counts and declines
    // instead of a screen override.
    CabeceraPedidos() {
        Prepara(Datos(), {"Pedido", "Presupuesto", "Codigo", "Denominacion", "FormaPago"}, tiInsert);
        pantalla.BCabPedidosVentas = &grid;
        cabecera = std::make_unique<CabeceraPedidosPantalla>(pantalla);
        cabecera->Conecta();
        cabecera->AbreBusqueda = [](const PeticionBusqueda&, const QString&) -> std::optional<ResultadoBusqueda> {
            return std::nullopt;
        };
        // Only reached once the user has accepted "Cliente No Existe ...".
        cabecera->AbreAltaCliente = [this](qint32) {
            ++ofertas;
            return false;
        };
        Datos().selectSql = QStringList{"Select * From CabPedidosVentas order by Documento"};
        Datos().open();
        grid.Loaded();
        grid.InsertaLinea();
    }
    ~CabeceraPedidos() override {
        cabecera.reset();
        Cierra(Datos());
    }
    TIBDataGet& Datos() override { return DMPedidos().FCabPedidosVentas; }

private:
    pruebas::PantallaPedidosMinima pantalla;
    std::unique_ptr<CabeceraPedidosPantalla> cabecera;
};

class LineaVentas : public Montaje {
public:
    // The lines are a detail of header 5001 from SetUp, bound through :Documento. Customer 77, the
    // one SetUp inserts, is set as the screen's customer.
    LineaVentas() {
        Prepara(Datos(), {"Articulo", "Denominacion", "Unidades", "Precio"}, tiAppend);
        pantalla.BLinVentas = &grid;
        cabecera = std::make_unique<CabeceraVentasPantalla>(pantalla);
        // The line screen is built on a header screen, which is created before it and released
        // after it.
        lineas = std::make_unique<LineasVentasPantalla>(pantalla, *cabecera);
        lineas->Conecta();
        lineas->AbreBusqueda = [](const PeticionBusqueda&) -> std::optional<ResultadoBusqueda> { return std::nullopt; };
        TIBDataGet& cab = DMFactu().FCabVentas;
        cab.selectSql = QStringList{"Select * From CabVentas where Documento = 5001"};
        cab.open();
        Datos().selectSql = QStringList{"Select * From LinVentas where Documento = :Documento order by Primario"};
        Datos().setMaster(&cab);
        Datos().open();
        pantalla.Estado.Cliente.Codigo = 77;
        grid.Loaded();
        grid.InsertaLinea();
    }
    // Tears down in reverse order: the screens, the pending line, the master link, then the header
    // dataset.
    ~LineaVentas() override {
        lineas.reset();
        cabecera.reset();
        Cierra(Datos());
        Datos().setMaster(nullptr);
        DMFactu().FCabVentas.close();
    }
    TIBDataGet& Datos() override { return DMFactu().FLinVentas; }

private:
    PantallaVentasAltas pantalla{ofertas};
    std::unique_ptr<CabeceraVentasPantalla> cabecera;
    std::unique_ptr<LineasVentasPantalla> lineas;
};

class LineaPedidos : public Montaje {
public:
    // Order lines on header 9001. Here the create-article offer is counted through
    // Codigos().AbreAltaArticulo, and the screen also receives the data source.
    LineaPedidos() {
        Prepara(Datos(), {"Articulo", "Denominacion", "Unidades"}, tiAppend);
        pantalla.BLinPedidosVentas = &grid;
        pantalla.SLinPedidosVentas = &fuente;
        lineas = std::make_unique<LineasPedidosPantalla>(pantalla);
        lineas->Conecta();
        lineas->AbreBusqueda = [](const PeticionBusqueda&) -> std::optional<ResultadoBusqueda> { return std::nullopt; };
        lineas->Codigos().AbreAltaArticulo = [this](QString&) {
            ++ofertas;
            return false;
        };
        TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
        cab.selectSql = QStringList{"Select * From CabPedidosVentas where Documento = 9001"};
        cab.open();
        Datos().selectSql =
            QStringList{"Select * From LinPedidosVentas where Documento = :Documento order by Primario"};
        Datos().setMaster(&cab);
        Datos().open();
        grid.Loaded();
        grid.InsertaLinea();
    }
    ~LineaPedidos() override {
        lineas.reset();
        Cierra(Datos());
        Datos().setMaster(nullptr);
        DMPedidos().FCabPedidosVentas.close();
    }
    TIBDataGet& Datos() override { return DMPedidos().FLinPedidosVentas; }

private:
    pruebas::PantallaPedidosMinima pantalla;
    std::unique_ptr<LineasPedidosPantalla> lineas;
};

// Builds a new setup for a case. The switch returns for every enumerator; the final nullptr is
// reached only by a value outside the enumeration.
std::unique_ptr<Montaje> Monta(Pantalla p) {
    switch (p) {
        case Pantalla::CabeceraVentas: return std::make_unique<CabeceraVentas>();
        case Pantalla::CabeceraPedidos: return std::make_unique<CabeceraPedidos>();
        case Pantalla::LineaVentas: return std::make_unique<LineaVentas>();
        case Pantalla::LineaPedidos: return std::make_unique<LineaPedidos>();
    }
    return nullptr;
}

class EmpresaFallosLectura : public pruebas::ConModulosEmpresa {
protected:
    // Inserts the rows that the existing codes resolve to: customer 77 with its account, article
    // AZ01, sales header 5001 and order header 9001. Codes 79 and NOHAY are left absent.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago, PermitirAlbaran )"
            " values( '430000077', 77, 'Cliente Setenta', 1, 'Si' )");
        empresa.ejecuta(
            "insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa1, Producto )"
            " values( 'AZ01', 'Azulejo blanco', '21', 11, 'No' )");
        empresa.ejecuta(
            "insert into CabVentas( Documento, Periodo, Albaran, Codigo, Cliente, FechaFra )"
            " values( 5001, '" +
            TAp().Periodo + "', 'A00001', 77, '430000077', '2026-02-10' )");
        empresa.ejecuta(
            "insert into CabPedidosVentas( Documento, Pedido, Codigo, Cliente, Denominacion, Almacen,"
            " FechaPedido, Cambio ) values( 9001, 'A00001', 77, '430000077', 'Cliente Setenta', 1,"
            " '2026-03-15', 1 )");
    }
    void TearDown() override {
        // Disarms again, so a fault left armed by an early exit from the test body cannot reach
        // the next test.
        fb::FallosPrueba::desarma();
        ConModulosEmpresa::TearDown();
    }

    // The rows of every table a typed code could make something of.
    QString Filas() {
        QStringList n;
        // Counts the rows of the six tables into one string, which is compared whole before and
        // after each case.
        for (const char* t : {"CabVentas", "LinVentas", "CabPedidosVentas", "LinPedidosVentas", "Cuentas", "Articulos"})
            n << QString::number(empresa.numero(QString("select count(*) from %1").arg(QLatin1String(t))));
        return n.join(' ');
    }
};

TEST_F(EmpresaFallosLectura, UnaLecturaQueFallaAlTeclearUnCodigoSeMuestraYNoOfreceCrearloNiGraba) {
    struct Caso {
        Pantalla pantalla;
        const char* columna;
        const char* tecleado;
        const char* falla;  // the piece of SQL whose read fails; null: nothing fails
    };
    // Each failing read is paired with the same screen typing an absent code. The order-line
    // screen is made to fail twice, at two separate reads.
    const Caso casos[] = {
        {Pantalla::CabeceraVentas, "Codigo", "77", "From VClientes C"},
        {Pantalla::CabeceraVentas, "Codigo", "79", nullptr},  // really absent
        {Pantalla::CabeceraPedidos, "Codigo", "77", "From VClientes"},
        {Pantalla::CabeceraPedidos, "Codigo", "79", nullptr},
        {Pantalla::LineaVentas, "Articulo", "AZ01", "From Articulos AR"},
        {Pantalla::LineaVentas, "Articulo", "NOHAY", nullptr},
        {Pantalla::LineaPedidos, "Articulo", "AZ01", "Select CodigoArticulos from Articulos"},  // the code resolved
        {Pantalla::LineaPedidos, "Articulo", "AZ01", "From Articulos AR"},                      // the article read
        {Pantalla::LineaPedidos, "Articulo", "NOHAY", nullptr},
    };
    // Row counts taken before any case; every case must leave them unchanged.
    const QString antes = Filas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(static_cast<int>(c.pantalla)).arg(c.tecleado, c.falla).toStdString());
        // A fresh setup for each case, so the offer count and the pending row start clean.
        std::unique_ptr<Montaje> m = Monta(c.pantalla);
        // The checks below assume a row still being typed, which InsertaLinea left.
        ASSERT_NE(m->Datos().state(), fb::DataSetState::Browse);
        mensajes->limpia();
        // The fault fires on reads whose SQL contains this text; the cases with no failure leave
        // it unarmed.
        if (c.falla) fb::FallosPrueba::arma(QString::fromLatin1(c.falla));
        const bool tomado = pruebas::TecleaColumna(m->Rejilla(), m->Datos(), c.columna, c.tecleado);
        // Read before disarming: the count of reads that hit the fault.
        const int fallos = fb::FallosPrueba::disparados();
        fb::FallosPrueba::desarma();

        // Neither path takes the code. A failed read leaves nothing to take, and the offer for an
        // absent code is declined by the setup.
        EXPECT_FALSE(tomado);
        QStringList errores, altas;
        for (const core::RegistroMensajes::Mensaje& x : mensajes->mensajes) {
            if (x.tipo == core::TipoMensaje::Error) errores << x.texto;
            // Texts containing "No Existe" are the creation prompts, whatever their message type.
            if (x.texto.contains(QLatin1String("No Existe"))) altas << x.texto;
        }
        if (c.falla) {
            EXPECT_GT(fallos, 0) << "the read went through the fault point";
            const QString queda = m->Datos().fieldByName(QString::fromLatin1(c.columna)).asString().trimmed();
            // A code column holds a number: "77" may come back as "000077".
            const bool numero = QLatin1String(c.columna) == QLatin1String("Codigo");
            EXPECT_TRUE(numero ? queda.toInt() == QString::fromLatin1(c.tecleado).toInt()
                               : queda == QLatin1String(c.tecleado))
                << "what was typed stays: " << queda.toStdString();
            // Exactly one error: the failure is reported once, and it is the injected one.
            ASSERT_EQ(errores.size(), 1) << mensajes->textos().join(" | ").toStdString();
            EXPECT_TRUE(errores.front().contains(QLatin1String("fallo de prueba"))) << errores.front().toStdString();
            // No offer and no prompt, so a failed read is never treated as an absent code.
            EXPECT_EQ(m->ofertas, 0);
            EXPECT_TRUE(altas.isEmpty()) << altas.join(" | ").toStdString();
            // Once the database answers, the same code is the existing one.
            mensajes->limpia();
            // Typed again with the fault disarmed, the existing code is taken on the same pending
            // row.
            EXPECT_TRUE(pruebas::TecleaColumna(m->Rejilla(), m->Datos(), c.columna, c.tecleado))
                << mensajes->textos().join(" | ").toStdString();
        } else {
            EXPECT_TRUE(errores.isEmpty()) << errores.join(" | ").toStdString();
            // An absent code with a working database shows no error and offers creation exactly
            // once.
            EXPECT_EQ(m->ofertas, 1) << "a code that is absent is offered for creation";
        }
        // Destroying the setup cancels the pending row before the rows are counted.
        m.reset();
        EXPECT_EQ(Filas(), antes) << "nothing written";
    }
}

}  // namespace
