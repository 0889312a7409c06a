// The search asked with a request on a company copy: the chosen row comes back as a value,
// nothing on a cancel, and one search never sees what an earlier one chose (the shared fields
// kept their last value) nor writes the data module's fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <optional>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"

namespace {

class EmpresaResultadoBusqueda : public pruebas::ConBusqueda {
protected:
    void SetUp() override {
        ConBusqueda::SetUp();
        if (!CatalogoBusqueda::Instancia().Pestana(QStringLiteral("TClientes")))
            GTEST_SKIP() << "sin la pestaña de clientes";
        for (int i = 1; i <= 3; ++i)
            Ejecuta(
                QStringLiteral("insert into Cuentas (CodigoCuentas, Denominacion, NombreComercial, Codigo, Visible, "
                               "PlanGeneral) values ('43%1', 'Cliente Valor %2', 'Comercial %2', %3, 'Si', 'N')")
                    .arg(8000000 + i)
                    .arg(i)
                    .arg(80000 + i));
    }

    // Busca on the request; once its window is up, responde acts on it as the user would. Whatever
    // it did, a window still open is left with Escape, so that the modal loop always ends.
    std::optional<ResultadoBusqueda> BuscaYResponde(const PeticionBusqueda& peticion,
                                                    std::function<void(THBUSCARGENERAL&)> responde) {
        auto* vigia = new QTimer;
        int esperas = 0;
        QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, &esperas, responde] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* v = qobject_cast<THBUSCARGENERAL*>(w);
                if (!v || !v->isVisible()) continue;
                if (!v->isActiveWindow() && ++esperas < 20) return;
                vigia->stop();
                if (!v->isActiveWindow()) v->FormActivate();  // a platform that does not activate windows
                QPointer<THBUSCARGENERAL> abierta = v;
                responde(*v);
                if (abierta && abierta->isVisible()) QTest::keyClick(abierta, Qt::Key_Escape);
                return;
            }
        });
        vigia->start(5);
        auto r = THBUSCARGENERAL::Busca(peticion);
        delete vigia;
        return r;
    }

    // The customers named "Cliente Valor" listed, and Enter on that row.
    static void EligeCliente(THBUSCARGENERAL& v, int fila) {
        v.SeleccionaCampo(QStringLiteral("Denominación"));
        v.CBuscarExit();
        v.EBuscar->setText(QStringLiteral("Cliente Valor"));
        v.EBuscarExit();
        TIBDataGet& d = v.Conjunto(QStringLiteral("XClientes"));
        ASSERT_TRUE(d.active());
        d.first();
        d.moveBy(fila);
        v.DevuelveRejilla(QStringLiteral("BClientes"));
    }
};

}  // namespace

TEST_F(EmpresaResultadoBusqueda, LaFilaElegidaComoValorYNadaAlCancelar) {
    TDMFactu& dm = DMFactu();
    dm.ClienteBusqueda = 7;
    dm.CuentaBusqueda = QStringLiteral("430000007");

    PeticionBusqueda clientes;  // kind 0
    auto r = BuscaYResponde(clientes, [](THBUSCARGENERAL& v) { EligeCliente(v, 1); });
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->ClienteBusqueda, 80002);
    EXPECT_EQ(QString(r->CuentaBusqueda), "438000002");

    // Escape, and a close by any other way than a choice, give nothing.
    EXPECT_FALSE(BuscaYResponde(clientes, [](THBUSCARGENERAL& v) { QTest::keyClick(&v, Qt::Key_Escape); }));
    EXPECT_FALSE(BuscaYResponde(clientes, [](THBUSCARGENERAL& v) { v.close(); }));

    // The data module's fields are the older forms' own: the search writes none of them.
    EXPECT_EQ(dm.ClienteBusqueda, 7);
    EXPECT_EQ(QString(dm.CuentaBusqueda), "430000007");
}

TEST_F(EmpresaResultadoBusqueda, DosBusquedasSeguidasNoSeMezclan) {
    PeticionBusqueda clientes;
    auto primera = BuscaYResponde(clientes, [](THBUSCARGENERAL& v) { EligeCliente(v, 0); });
    ASSERT_TRUE(primera.has_value());
    EXPECT_EQ(primera->ClienteBusqueda, 80001);

    // The next window starts from its own request alone, and a cancel there gives nothing back,
    // not the customer chosen before.
    std::optional<ResultadoBusqueda> alAbrir;
    PeticionBusqueda vista;
    auto segunda = BuscaYResponde(clientes, [&](THBUSCARGENERAL& v) {
        alAbrir = v.Resultado;
        vista = v.Peticion;
    });
    EXPECT_FALSE(segunda.has_value());
    ASSERT_TRUE(alAbrir.has_value());
    EXPECT_EQ(alAbrir->ClienteBusqueda, 0);
    EXPECT_TRUE(QString(alAbrir->CuentaBusqueda).isEmpty());
    EXPECT_EQ(vista.ClienteBusqueda, 0);

    // A second choice is its own row.
    auto tercera = BuscaYResponde(clientes, [](THBUSCARGENERAL& v) { EligeCliente(v, 2); });
    ASSERT_TRUE(tercera.has_value());
    EXPECT_EQ(tercera->ClienteBusqueda, 80003);
    EXPECT_EQ(primera->ClienteBusqueda, 80001);
}
