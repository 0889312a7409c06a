// Failures injected in the access layer (the test fault point) where a document is numbered or
// written. A read that fails while a series is typed on the sales or the order header is shown once
// and never restarts the series; a write refused half-way through a whole document save, an order
// served into a delivery note or an invoicing run of delivery notes reaches the caller as the
// system's message and leaves documents, lines and totals as they were. Each is run again once the
// database answers, so that the case is known to write when nothing fails.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirPedidoVentas.h"
#include "ClienteServidor/Facturacion/orders/CabeceraPedidosPantalla.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosMinima.h"
#include "tests/ClienteServidor/Facturacion/orders/ServirPedidoPrueba.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasMinima.h"
#include "tests/support/RejillaPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"

namespace {

// A header grid of one screen on its shared dataset, with a new header being typed.
class Cabecera {
public:
    virtual ~Cabecera() = default;
    virtual TIBDataGet& Datos() = 0;
    virtual const char* Columna() const = 0;
    TIBGridGet& Rejilla() { return grid; }

protected:
    // The grid on the dataset, before the screen's part wires its handlers to it.
    void Prepara(TIBDataGet& datos, std::initializer_list<const char*> columnas) {
        fuente.setDataSet(&datos);
        grid.SetDataSource(&fuente);
        for (const char* c : columnas) grid.Columns.Add(QString::fromLatin1(c));
        grid.TipoInsercion = tiInsert;
        grid.TipoEdicion = teRapida;
    }
    // Then the headers read and a new one opened by the grid.
    void Abre(TIBDataGet& datos, const char* select) {
        datos.selectSql = QStringList{QString::fromLatin1(select)};
        datos.open();
        grid.Loaded();
        grid.InsertaLinea();
    }
    static void Cierra(TIBDataGet& d) {
        if (d.state() != fb::DataSetState::Browse && d.state() != fb::DataSetState::Inactive) d.cancel();
        d.close();
    }

    FuenteDatos fuente;
    TIBGridGet grid;
};

class CabeceraVentas : public Cabecera {
public:
    CabeceraVentas() {
        Prepara(Datos(), {"Albaran", "Factura", "Codigo"});
        pantalla.BCabVentas = &grid;
        cabecera = std::make_unique<CabeceraVentasPantalla>(pantalla);
        cabecera->Conecta();
        cabecera->AbreBusqueda = [](const PeticionBusqueda&, const QString&) -> std::optional<ResultadoBusqueda> {
            return std::nullopt;
        };
        Abre(Datos(), "Select * From CabVentas order by Documento");
    }
    ~CabeceraVentas() override {
        cabecera.reset();
        Cierra(Datos());
    }
    TIBDataGet& Datos() override { return DMFactu().FCabVentas; }
    const char* Columna() const override { return "Albaran"; }

private:
    pruebas::PantallaVentasMinima pantalla;
    std::unique_ptr<CabeceraVentasPantalla> cabecera;
};

class CabeceraPedidos : public Cabecera {
public:
    CabeceraPedidos() {
        Prepara(Datos(), {"Pedido", "Presupuesto", "Codigo"});
        pantalla.BCabPedidosVentas = &grid;
        cabecera = std::make_unique<CabeceraPedidosPantalla>(pantalla);
        cabecera->Conecta();
        cabecera->AbreBusqueda = [](const PeticionBusqueda&, const QString&) -> std::optional<ResultadoBusqueda> {
            return std::nullopt;
        };
        Abre(Datos(), "Select * From CabPedidosVentas order by Documento");
    }
    ~CabeceraPedidos() override {
        cabecera.reset();
        Cierra(Datos());
    }
    TIBDataGet& Datos() override { return DMPedidos().FCabPedidosVentas; }
    const char* Columna() const override { return "Pedido"; }

private:
    pruebas::PantallaPedidosMinima pantalla;
    std::unique_ptr<CabeceraPedidosPantalla> cabecera;
};

class EmpresaFallosEscritura : public pruebas::ConPedidoServir {
protected:
    void SetUp() override {
        ConPedidoServir::SetUp();
        const QString p = TAp().Periodo;
        TRegistroAp& ap = TAp();
        ap.IPC = 0;
        ap.NumeroAlmacenes = 0;
        ap.TramoPeriodo = 0;
        OpVentas().RetencionCV = QString("No");
        // Two delivery notes of the customer, one invoice each, and the series' highest notes.
        empresa.ejecuta(
            "update Cuentas set JuntaAlbaranes = 'No', JuntaReferencias = 'Si', PermitirAlbaran = 'Si',"
            " TipoFacturacion = '0' where Codigo = 1");
        for (int i = 1; i <= 2; ++i)
            empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, FechaAlb, Codigo, Cliente,"
                                    " FormaPago, Denominacion, Almacen ) values( %1, '%2', 'N0000%3', '%2-03-0%3', 1,"
                                    " '430000001', 1, 'Distribuciones Norte SL', 1 )")
                                .arg(700000 + i)
                                .arg(p)
                                .arg(i));
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Codigo, Cliente ) values( 800001,"
                                " '%1', 'A00007', 2, '430000002' )")
                            .arg(p));
    }
    void TearDown() override {
        fb::FallosPrueba::desarma();
        ConPedidoServir::TearDown();
    }

    // Documents, lines and totals of both families, as one text to compare before and after.
    QString Estado() {
        QStringList n;
        for (const char* sql :
             {"select count(*) from CabVentas", "select count(*) from LinVentas", "select count(*) from TotVentas",
              "select coalesce( cast( sum( Importes ) * 100 as integer ), 0 ) from TotVentas",
              "select count(*) from CabPedidosVentas", "select count(*) from LinPedidosVentas",
              "select list( coalesce( Albaran, '-' ) || ':' || coalesce( Factura, '-' ), ' ' ) from CabVentas",
              "select list( cast( Servidas as integer ), ' ' ) from LinPedidosVentas",
              "select coalesce( cast( sum( Importe ) * 100 as integer ), 0 ) from LinPedidosVentas"})
            n << Texto(QString::fromLatin1(sql));
        return n.join(QLatin1Char('|'));
    }

    // Texts of the boxes that would offer to create a code, an article or a customer.
    QStringList Ofertas() const {
        QStringList o;
        for (const core::RegistroMensajes::Mensaje& m : mensajes->mensajes)
            if (m.texto.contains(QLatin1String("No Existe"), Qt::CaseInsensitive) ||
                m.texto.contains(QLatin1String("Dar de ALTA")))
                o << m.texto;
        return o;
    }
};

TEST_F(EmpresaFallosEscritura, SerieTecleadaConLecturaFallidaSeMuestraYNoSeReinicia) {
    const struct {
        const char* caso;
        std::function<std::unique_ptr<Cabecera>()> monta;
        const char* falla;      // the series' highest-number read
        const char* siguiente;  // what the series alone takes once the database answers
    } casos[] = {
        {"albarán", [] { return std::make_unique<CabeceraVentas>(); }, "select Max( Albaran ) from CabVentas",
         "A00008"},
        {"pedido", [] { return std::make_unique<CabeceraPedidos>(); }, "select Max( Pedido ) from CabPedidosVentas",
         "A00002"},
    };
    const QString antes = Estado();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::unique_ptr<Cabecera> m = c.monta();
        ASSERT_EQ(m->Datos().state(), fb::DataSetState::Insert);
        mensajes->limpia();
        fb::FallosPrueba::arma(QString::fromLatin1(c.falla));
        EXPECT_FALSE(pruebas::TecleaColumna(m->Rejilla(), m->Datos(), m->Columna(), "A"));
        EXPECT_GT(fb::FallosPrueba::disparados(), 0) << "the read went through the fault point";
        fb::FallosPrueba::desarma();
        const QString queda = m->Datos().fieldByName(QString::fromLatin1(m->Columna())).asString().trimmed();
        // The series as typed (the column pads it with zeros), never a number proposed from it.
        EXPECT_TRUE(queda.startsWith(QLatin1Char('A')) && queda.mid(1).toInt() == 0)
            << "no number proposed for a series whose last number was not read: " << queda.toStdString();
        ASSERT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join(" | ").toStdString();
        EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
        EXPECT_TRUE(mensajes->textos().front().contains(QLatin1String("fallo de prueba")));
        EXPECT_EQ(Estado(), antes);

        mensajes->limpia();
        EXPECT_TRUE(pruebas::TecleaColumna(m->Rejilla(), m->Datos(), m->Columna(), "A"))
            << mensajes->textos().join(" | ").toStdString();
        EXPECT_EQ(m->Datos().fieldByName(QString::fromLatin1(m->Columna())).asString().trimmed(), c.siguiente);
        m.reset();
        EXPECT_EQ(Estado(), antes) << "a proposal writes nothing";
    }
}

TEST_F(EmpresaFallosEscritura, EscrituraRechazadaAMitadSeMuestraYNoDejaNada) {
    // A lost connection is looked up and tried once more, at once.
    fb::WritePolicy politica;
    politica.maxAttempts = 2;
    politica.pause = [](std::chrono::milliseconds) {};
    // Each case returns the text its caller shows; empty when it was done.
    const struct {
        const char* caso;
        const char* falla;  // the writes refused from the second on
        std::function<QString()> corre;
    } casos[] = {
        {"documento de ventas entero", "into LinVentas",
         [this, &politica] {
             TDocumentoVentas d;
             d.Periodo = TAp().Periodo;
             d.Codigo = 2;
             d.Albaran = "B00001";
             d.FechaAlb = QDate(2026, 3, 5);
             d.Lineas = {{"AZ01", "Uno", "1", 21, 2, 10, 0}, {"TUBO", "Dos", "1", 21, 1, 3, 0}};
             try {
                 DocumentosVentas(*modulos).GrabaDocumento(d, politica);
             } catch (const fb::Error& e) {
                 return e.message();
             }
             return QString();
         }},
        {"pedido entero", "into LinPedidosVentas",
         [this] {
             PedidosVentas::TPedido p;
             p.Cabecera = {{"Pedido", fb::Value(QStringLiteral("C"))},
                           {"Codigo", fb::Value(qint64(2))},
                           {"Denominacion", fb::Value(QStringLiteral("Reformas Ribera SL"))}};
             p.Lineas = {{{"Articulo", fb::Value(QStringLiteral("AZ01"))}, {"Unidades", fb::Value(2.0)}},
                         {{"Articulo", fb::Value(QStringLiteral("TUBO"))}, {"Unidades", fb::Value(1.0)}}};
             try {
                 PedidosVentas(*modulos).Graba(p);
             } catch (const fb::Error& e) {
                 return e.message();
             }
             return QString();
         }},
        {"pedido servido en albarán", "into LinVentas",
         [] {
             TCondicionesServir c;
             c.Serie = "A";
             c.Tipo = "Completo";
             c.FechaAlbaran = "15/03";
             const pruebas::TFalloRun r =
                 pruebas::Falla([&] { ServirPedidoVentas::DelPrograma().GeneraAlbaranVenta(kPedido, c); });
             return r.Fallo ? r.Mensaje : QString();
         }},
        {"facturación de albaranes", "set Factura = :InFactura",
         [] {
             TFiltroFacturacion f;
             f.AlbaranD = "N00001";
             f.AlbaranH = "N00002";
             f.Serie = "F";
             f.FechaFactura = "15/03";
             const pruebas::TFalloRun r = pruebas::Falla([&] { FacturacionAlbaranes::ProcesaFacturacion(f); });
             return r.Fallo ? r.Mensaje + QLatin1Char('\n') + r.Motivo : QString();
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString antes = Estado();
        mensajes->limpia();
        // The first write of the kind goes through: the failure comes half-way.
        fb::FallosPrueba::arma(QString::fromLatin1(c.falla), -1, 1);
        const QString fallo = c.corre();
        EXPECT_GT(fb::FallosPrueba::disparados(), 0) << "the write went through the fault point";
        fb::FallosPrueba::desarma();
        EXPECT_FALSE(fallo.trimmed().isEmpty()) << "the failure reaches the caller to be shown";
        EXPECT_EQ(Estado(), antes) << "nothing written";
        EXPECT_TRUE(Ofertas().isEmpty()) << Ofertas().join(" | ").toStdString();

        const QString bien = c.corre();
        EXPECT_TRUE(bien.isEmpty()) << bien.toStdString();
        EXPECT_NE(Estado(), antes) << "once the database answers, the same work is written";
    }
}

}  // namespace
