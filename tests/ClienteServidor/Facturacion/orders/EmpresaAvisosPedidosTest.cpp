// An open order screen after the sales runs: the repair order's extra page shows the invoice the
// run gave its delivery note, or took from it, without a refresh by hand; on another page nothing
// is read, and a header being typed keeps what was typed.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DeshacerFacturacion.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "PantallaPedidosPrueba.h"

namespace {

class EmpresaAvisosPedidos : public pruebas::ConPantallaPedidos {
protected:
    EmpresaAvisosPedidos() { CrearAlEmpezar = false; }

    QString Factura() {
        auto* e = f().findChild<QLineEdit*>(QStringLiteral("EFactura"));
        return e ? e->text() : QStringLiteral("<sin campo>");
    }
    QString FacturaEnBase() {
        return empresa.texto("select trim(coalesce(Factura, '')) from CabVentas where Documento = 3001");
    }
};

TEST_F(EmpresaAvisosPedidos, LosProcesosDeVentasSeVenEnLaOrdenAbierta) {
    OpVentas().ReparacionCV = QStringLiteral("Si");
    InsertaCliente(7, QStringLiteral("Siete"));
    empresa.ejecuta(
        "update Cuentas set JuntaAlbaranes = 'No', JuntaReferencias = 'Si', PermitirAlbaran = 'Si', "
        "TipoFacturacion = '0' where Codigo = 7");
    InsertaCabecera(1, {{"Orden", QStringLiteral("R00001")}}, 7);
    // The repair order's delivery note, not invoiced yet.
    empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, FechaAlb, Codigo, Cliente, FormaPago, "
                            "Denominacion, Almacen, Pedido) "
                            "values (3001, '%1', 'A00001', '%1-03-01', 7, '430000007', 1, 'Siete', 1, 'R00001')")
                        .arg(TAp().Periodo));
    CreaFormulario(TTipoPedido::OrdenReparacion);
    ASSERT_EQ(DMPedidos().FCabPedidosVentas.fieldByName("Orden").asString().trimmed(), "R00001");
    f().ExtrasCabecerasExecute();
    ASSERT_EQ(f().PLineas->currentWidget(), f().TExtra);
    ASSERT_EQ(Factura(), "");

    TFiltroFacturacion filtro;
    filtro.Serie = "F";
    filtro.FechaFactura = "15/03";
    const auto factura = [&] { ASSERT_NO_THROW(FacturacionAlbaranes::ProcesaFacturacion(filtro)); };
    const auto deshace = [&] {
        DeshacerFacturacion::CambiaMarcas(DMFactu().DataFactu, {3001}, 1);
        DeshacerFacturacion::DeshacerFacturas(DMFactu().DataFactu, TAp().Periodo, 1);
    };
    enum class Ve { LoDeLaBase, LoDeAntes };
    const struct {
        const char* caso;
        bool paginaExtra;  // the page on screen during the run
        bool tecleando;    // a header field typed and not saved
        std::function<void()> proceso;
        Ve ve;
    } casos[] = {
        {"facturar con la página extra", true, false, factura, Ve::LoDeLaBase},
        {"deshacer con la página extra", true, false, deshace, Ve::LoDeLaBase},
        {"facturar con las líneas", false, false, factura, Ve::LoDeAntes},
        {"deshacer tecleando la cabecera", true, true, deshace, Ve::LoDeAntes},
    };
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.paginaExtra) {
            f().ExtrasCabecerasExecute();
        } else {
            f().PLineas->setCurrentWidget(f().TLineas);
        }
        if (c.tecleando) {
            cab.edit();
            cab.fieldByName("Denominacion").setString("Tecleado");
        }
        const QString antes = Factura();
        const QString enBaseAntes = FacturaEnBase();
        c.proceso();
        ASSERT_NE(FacturaEnBase(), enBaseAntes) << "el proceso no cambió la nota";
        EXPECT_EQ(Factura(), c.ve == Ve::LoDeLaBase ? FacturaEnBase() : antes);
        if (c.tecleando) {
            EXPECT_EQ(cab.state(), fb::DataSetState::Edit);
            EXPECT_EQ(cab.fieldByName("Denominacion").asString().trimmed(), "Tecleado");
            cab.cancel();
        }
    }
    // What the lines page did not read shows when the page is opened.
    f().ExtrasCabecerasExecute();
    EXPECT_EQ(Factura(), FacturaEnBase());
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

}  // namespace
