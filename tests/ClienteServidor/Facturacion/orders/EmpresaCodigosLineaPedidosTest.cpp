// The code columns of an order line on a copy of the template company, on a grid of the shared
// lines dataset: the article (loaded, refused, searched, created with the root completed), the
// heading line that needs no article, the budget item created under its own code, the product and
// heading warnings, and the supplier that must be a supplier.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/CodigosLineaPedidos.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosMinima.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace {

class EmpresaCodigosLineaPedidos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000077', 77, 'Cliente' )");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '400000005', 5, 'Proveedor' )");
        for (const char* a : {"('AZ01', 'Azulejo blanco', 'No')", "('PA01', 'Partida de obra', 'Pa')",
                              "('PR01', 'Producto', 'Si')", "('EP01', 'Epigrafe', 'Ep')"})
            empresa.ejecuta(
                QString("insert into Articulos( CodigoArticulos, Denominacion, Producto ) values %1").arg(a));
        empresa.ejecuta(
            "insert into CabPedidosVentas( Documento, Pedido, Codigo, Cliente, Denominacion, Almacen,"
            " FechaPedido, Cambio ) values( 9001, 'A00001', 77, '430000077', 'Cliente', 1,"
            " '2026-03-15', 1 )");
        fuente = std::make_unique<FuenteDatos>();
        fuente->setDataSet(&Lin());
        grid = std::make_unique<TIBGridGet>();
        grid->SetDataSource(fuente.get());
        for (const char* c : {"Epigrafe", "Partida", "Producto", "Articulo", "Denominacion", "Proveedor", "Unidades"})
            grid->Columns.Add(QString::fromLatin1(c));
        grid->TipoInsercion = tiAppend;
        grid->TipoEdicion = teRapida;
        pantalla.BLinPedidosVentas = grid.get();
        pantalla.SLinPedidosVentas = fuente.get();
        lineas = std::make_unique<LineasPedidosPantalla>(pantalla);
        lineas->Conecta();
        // The generic search: records its kind and answers as the test says.
        lineas->AbreBusqueda = [this](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
            tiposBuscados << p.TipoBusqueda;
            if (eleccion.isEmpty()) return std::nullopt;
            ResultadoBusqueda r;
            r.CodigoBusqueda = eleccion;
            r.ProveedorBusqueda = eleccion.toInt();
            return r;
        };
        Cab().selectSql = QStringList{"Select * From CabPedidosVentas where Documento = 9001"};
        Cab().open();
        Lin().selectSql = QStringList{"Select * From LinPedidosVentas where Documento = :Documento order by Primario"};
        Lin().setMaster(&Cab());
        Lin().open();
        grid->Loaded();
        grid->InsertaLinea();
        ASSERT_EQ(Lin().state(), fb::DataSetState::Insert);
    }

    void TearDown() override {
        lineas.reset();
        grid.reset();
        fuente.reset();
        ConModulosEmpresa::TearDown();
    }

    TIBDataGet& Cab() { return DMPedidos().FCabPedidosVentas; }
    TIBDataGet& Lin() { return DMPedidos().FLinPedidosVentas; }
    QString Campo(const char* c) { return Lin().fieldByName(QString::fromLatin1(c)).asString().trimmed(); }
    bool Teclea(const char* columna, const QString& texto) {
        grid->MensajeValidacion.clear();
        return pruebas::TecleaColumna(*grid, Lin(), columna, texto);
    }

    // The article card: answers OK after saving the code it was given with that name, and keeps
    // what it saw of its code field.
    std::unique_ptr<RegistroFormularios::Temporal> FichaArticulo(QString& visto) {
        return std::make_unique<RegistroFormularios::Temporal>("THARTICULOS", [&visto](QWidget* padre) -> QWidget* {
            auto* d = new QDialog(padre);
            auto* codigo = new QLineEdit(d);
            codigo->setObjectName(QStringLiteral("ECodigo"));
            QTimer::singleShot(0, d, [&visto, d, codigo] {
                TIBDataGet& art = DMFactu().FArticulos;
                visto = art.fieldByName(QStringLiteral("CodigoArticulos")).asString().trimmed() +
                        (codigo->isEnabled() ? " libre" : " fijo");
                art.fieldByName(QStringLiteral("Denominacion")).setString(QStringLiteral("Nuevo"));
                DMFactu().CodigoBusqueda = art.fieldByName(QStringLiteral("CodigoArticulos")).asString().trimmed();
                art.Graba();
                d->accept();
            });
            return d;
        });
    }

    pruebas::PantallaPedidosMinima pantalla;
    std::unique_ptr<FuenteDatos> fuente;
    std::unique_ptr<TIBGridGet> grid;
    std::unique_ptr<LineasPedidosPantalla> lineas;
    QList<int> tiposBuscados;
    QString eleccion;
};

// Each code column with a known code, an unknown one, and what it shows.
TEST_F(EmpresaCodigosLineaPedidos, TablaDeCodigosDeLaLinea) {
    const struct {
        const char* columna;
        const char* tecleado;
        bool acepta;
        const char* aviso;
        const char* denominacion;  // what the line's name became ("" unchecked)
    } casos[] = {
        {"Articulo", "AZ01", true, "", "Azulejo blanco"},
        {"Partida", "PA01", true, "", "Partida de obra"},
        {"Producto", "PR01", true, "", "Producto"},
        {"Producto", "NOPR", false, "Producto No Existe ...", ""},
        {"Epigrafe", "EP01", true, "", "Epigrafe"},
        {"Epigrafe", "NOEP", false, "Epigrafe No Existe ...", ""},
        {"Proveedor", "5", true, "", ""},
        // A customer's code is no supplier's.
        {"Proveedor", "77", false, "Proveedor No Valido ...", ""},
        {"Proveedor", "999", false, "Proveedor No Valido ...", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.tecleado);
        mensajes->limpia();
        EXPECT_EQ(Teclea(c.columna, QString::fromLatin1(c.tecleado)), c.acepta);
        EXPECT_EQ(grid->MensajeValidacion, QString::fromUtf8(c.aviso));
        if (*c.denominacion) {
            EXPECT_EQ(Campo("Denominacion"), QString::fromUtf8(c.denominacion));
        }
        EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    }
    EXPECT_EQ(Campo("Partida"), "PA01");
    EXPECT_TRUE(tiposBuscados.isEmpty());
}

TEST_F(EmpresaCodigosLineaPedidos, ArticuloDesconocidoSeRechazaOSeDaDeAlta) {
    QString visto;
    auto ficha = FichaArticulo(visto);
    // Declined: refused, the card never opens.
    mensajes->respuestas = {core::Respuesta::Cancel};
    EXPECT_FALSE(Teclea("Articulo", "NUEVO1"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe, Desea Ud. darlo de Alta ..."});
    EXPECT_TRUE(visto.isEmpty());
    EXPECT_EQ(empresa.numero("select count(*) from Articulos where CodigoArticulos = 'NUEVO1'"), 0);

    // Accepted: the card gets the code, fixed, and the line takes the new article.
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok};
    EXPECT_TRUE(Teclea("Articulo", "NUEVO1"));
    EXPECT_EQ(visto, "NUEVO1 fijo");
    EXPECT_EQ(Campo("Articulo"), "NUEVO1");
    EXPECT_EQ(Campo("Denominacion"), "Nuevo");
}

// With a root length of 3 a three-character code is completed to the next under that root; a
// longer code is offered as typed.
TEST_F(EmpresaCodigosLineaPedidos, AltaConRaizCompletaElCodigo) {
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'ABC0005', 'Raiz' )");
    TAp().RaizArticulo = 3;
    TAp().CadenciaArticulo = 4;
    QString visto;
    auto ficha = FichaArticulo(visto);
    mensajes->respuestas = {core::Respuesta::Ok, core::Respuesta::Ok};
    EXPECT_TRUE(Teclea("Articulo", "ABC"));
    EXPECT_EQ(visto, "ABC0006 fijo");
    EXPECT_EQ(Campo("Articulo"), "ABC0006");
    EXPECT_TRUE(Teclea("Articulo", "ABCD"));
    EXPECT_EQ(visto, "ABCD fijo");
    EXPECT_EQ(Campo("Articulo"), "ABCD");
    TAp().RaizArticulo = 0;
    TAp().CadenciaArticulo = 0;
}

// A budget item of no article is created under its own code, not the line's article.
TEST_F(EmpresaCodigosLineaPedidos, PartidaNuevaConSuPropioCodigo) {
    ASSERT_TRUE(Teclea("Articulo", "AZ01"));
    QString visto;
    auto ficha = FichaArticulo(visto);
    mensajes->respuestas = {core::Respuesta::Ok};
    EXPECT_TRUE(Teclea("Partida", "PANUEVA"));
    EXPECT_EQ(visto, "PANUEVA fijo");
    EXPECT_EQ(Campo("Partida"), "PANUEVA");
    EXPECT_EQ(Campo("Articulo"), "AZ01");
}

TEST_F(EmpresaCodigosLineaPedidos, ArticuloVacioBuscaSalvoEnLineasDeEpigrafe) {
    // Nothing chosen: refused.
    EXPECT_FALSE(Teclea("Articulo", ""));
    EXPECT_EQ(tiposBuscados, QList<int>{2});
    // Chosen: loaded.
    eleccion = QStringLiteral("AZ01");
    EXPECT_TRUE(Teclea("Articulo", ""));
    EXPECT_EQ(Campo("Articulo"), "AZ01");
    EXPECT_EQ(Campo("Denominacion"), "Azulejo blanco");

    // A heading line goes without article and without search.
    grid->CancelaEdicion();
    grid->InsertaLinea();
    tiposBuscados.clear();
    Lin().fieldByName("Epigrafe").setString("EP01");
    EXPECT_TRUE(Teclea("Articulo", ""));
    EXPECT_TRUE(tiposBuscados.isEmpty());
    EXPECT_TRUE(Campo("Articulo").isEmpty());
}

TEST_F(EmpresaCodigosLineaPedidos, ProveedorCeroAbreLaBusquedaDeProveedores) {
    eleccion = QStringLiteral("5");
    EXPECT_TRUE(Teclea("Proveedor", "0"));
    EXPECT_EQ(tiposBuscados, QList<int>{3});
    EXPECT_EQ(Lin().fieldByName("Proveedor").asInteger(), 5);
    // Cancelled, the empty supplier is refused.
    eleccion.clear();
    EXPECT_FALSE(Teclea("Proveedor", "0"));
    EXPECT_EQ(grid->MensajeValidacion, "Proveedor No Valido ...");
    // Nothing typed: no check.
    tiposBuscados.clear();
    EXPECT_TRUE(lineas->Codigos().Valida("PROVEEDOR", QString()));
    EXPECT_TRUE(tiposBuscados.isEmpty());
}

}  // namespace
