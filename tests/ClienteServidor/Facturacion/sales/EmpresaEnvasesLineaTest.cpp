// The trade columns of a sales line on a copy of the template company: the automatic lot from the
// oldest lot with stock, the lot window, boxes into units and the tariff by pieces, the packing
// factors, colours and tones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/ReglasEnvasesLinea.h"
#include "ClienteServidor/Facturacion/sales/THLOTESFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using ventas::ReglasEnvasesLinea;
using ventas::TArticuloLinea;
using ventas::TLineaVentas;

const QString kRepita = "REPITA LINEA hasta completar Nº DE LOTE ...";

class EmpresaEnvasesLinea : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, UnidadesCaja, Puntos2, Puntos5 )"
                        " values( 'AZ', 'Azulejo', 12, 40, 40 )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'SC', 'Sin cajas' )");
        // Lot A, received first, is sold out; lot B has 30 left.
        empresa.ejecuta("insert into CabCompras( Documento, Periodo, Albaran, FechaAlb ) values( 1, '2026', 'A00001', '2026-02-01' )");
        empresa.ejecuta("insert into CabCompras( Documento, Periodo, Albaran, FechaAlb ) values( 2, '2026', 'A00002', '2026-03-01' )");
        empresa.ejecuta("insert into LinCompras( Primario, Documento, Periodo, Articulo, Lote, TotalUnidades )"
                        " values( 1, 1, '2026', 'AZ', 'A', 10 )");
        empresa.ejecuta("insert into LinCompras( Primario, Documento, Periodo, Articulo, Lote, TotalUnidades )"
                        " values( 2, 2, '2026', 'AZ', 'B', 30 )");
        empresa.ejecuta("insert into CabVentas( Documento, Periodo ) values( 1, '2026' )");
        empresa.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, Lote, FechaLote, Unidades,"
                        " TotalUnidades ) values( 1, 1, '2026', 'AZ', 'A', '2026-02-01', 10, 10 )");
        empresa.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 1, 'RO', 'Rojo', 'COL' )");
        empresa.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 2, 'AM', 'Amarillo', 'COL' )");
        empresa.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 3, 'F1', '20x20', 'FOR' )");
    }
    ReglasEnvasesLinea Reglas() { return ReglasEnvasesLinea(modulos->DMFactu(), modulos->OpVentas()); }
    static TLineaVentas Linea(const char* articulo, double unidades) {
        TLineaVentas l;
        l.Articulo = articulo;
        l.Unidades = unidades;
        return l;
    }
};

TEST_F(EmpresaEnvasesLinea, ElLoteAutomaticoEsElMasAntiguoConExistencias) {
    const struct {
        const char* articulo;
        double unidades;
        const char* lote;
        const char* fecha;
        double quedan;
        bool aviso;
    } casos[] = {
        {"AZ", 50, "B", "01/03/26", 30, true},   // B has fewer: the line is cut, the rest on another line
        {"AZ", 20, "B", "01/03/26", 20, false},  // A, dated first, has nothing left
        {"AZ", 30, "B", "01/03/26", 30, false},  // exactly what is left
        {"SC", 5, "", "", 5, false},             // no lot with stock: the line stays
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + " " + std::to_string(c.unidades));
        mensajes->limpia();
        TLineaVentas l = Linea(c.articulo, c.unidades);
        EXPECT_TRUE(Reglas().AsignaLoteAutomatico(l).Valido);
        EXPECT_EQ(l.Lote, c.lote);
        EXPECT_EQ(l.FechaLote, c.fecha);
        EXPECT_EQ(l.Unidades, c.quedan);
        EXPECT_EQ(mensajes->textos().contains(kRepita), c.aviso);
    }
}

TEST_F(EmpresaEnvasesLinea, LaVentanaDeLotesDaLoteYFechaOVacioAlSalir) {
    // The window lists B only; Enter takes it, Escape leaves the line without lot.
    for (const int tecla : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(tecla);
        QTimer::singleShot(0, [tecla] {
            auto* v = qobject_cast<THLOTESFACTURACION*>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->BLotes()->rowCount(), 1);
            QTest::keyClick(v->BLotes(), static_cast<Qt::Key>(tecla));
        });
        TLineaVentas l = Linea("AZ", 5);
        l.Lote = "X";
        Reglas().EligeLote(l, nullptr);
        EXPECT_EQ(l.Lote, tecla == Qt::Key_Return ? "B" : "");
        if (tecla == Qt::Key_Return) {
            EXPECT_EQ(l.FechaLote, "01/03/26");
        }
    }
}

TEST_F(EmpresaEnvasesLinea, LasCajasDanUnidadesYLasPiezasLaTarifa) {
    const struct {
        const char* articulo;
        const char* azulejo;
        double cajas, piezas;
        double unidades;
        const char* tarifa;
    } casos[] = {
        {"AZ", "No", 3, 0, 36, "1"},   // 3 boxes of 12
        {"AZ", "Si", 3, 0, 7, "1"},    // tile trade: units stay
        {"AZ", "No", 3, 40, 36, "5"},  // Puntos2 and Puntos5 both 40: the later wins
        {"AZ", "No", 3, 41, 36, "1"},  // no tariff with those pieces
        {"AZ", "No", 0, 40, 7, "1"},   // no boxes: nothing
        {"SC", "No", 3, 0, 7, "1"},    // no units per box
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + " " + c.azulejo + " " + std::to_string(c.piezas));
        modulos->OpVentas().AzulejoCV = c.azulejo;
        TLineaVentas l = Linea(c.articulo, 7);
        l.Tarifa = "1";
        l.Cajas = c.cajas;
        l.Piezas = c.piezas;
        Reglas().ValidaCajas(l);
        EXPECT_EQ(l.Unidades, c.unidades);
        EXPECT_EQ(l.Tarifa, c.tarifa);
    }
}

TEST(ReglasEnvasesLinea, FactorDeEmbalaje) {
    TArticuloLinea a;
    a.NombreUnidades = "M2";
    a.MetrosCaja = 1.44;
    a.CajasPalet = 40;
    const struct {
        const char* factor;
        double unidades;
        const char* queda;
    } casos[] = {{"Palets", 115.2, "M2"}, {"Cajas", 2.88, "M2"}, {"Unid.", 2, "Unid."}, {"Kgs.", 2, "Kgs."}};
    for (const auto& c : casos) {
        TLineaVentas l;
        l.Unidades = 2;
        l.Factor = c.factor;
        ReglasEnvasesLinea::AplicaFactorEmbalaje(l, a);
        EXPECT_DOUBLE_EQ(l.Unidades, c.unidades) << c.factor;
        EXPECT_EQ(l.Factor, c.queda) << c.factor;
    }
}

TEST_F(EmpresaEnvasesLinea, ColoresDeVColorYTonosDeLaLista) {
    TLineaVentas l = Linea("AZ", 1);
    l.Color = "RO";
    EXPECT_TRUE(Reglas().ValidaColor(l, nullptr).Valido);
    EXPECT_EQ(QString(modulos->DMFactu().ColorBusqueda), "RO");
    l.Color = "F1";  // a format, not a colour
    const auto mal = Reglas().ValidaColor(l, nullptr);
    EXPECT_FALSE(mal.Valido);
    EXPECT_EQ(mal.Aviso, "Color NO CORRECTO ...");

    // An empty colour opens the colour search; leaving it refuses the empty colour.
    modulos->DMFactu().ColorBusqueda = QString("AM");
    int tipo = -1;
    QTimer::singleShot(0, [&tipo] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* b = qobject_cast<THBUSCARGENERAL*>(w)) tipo = b->Peticion.TipoBusqueda;
        if (w) QTest::keyClick(w, Qt::Key_Escape);
    });
    l.Color.clear();
    EXPECT_FALSE(Reglas().ValidaColor(l, nullptr).Valido);
    EXPECT_EQ(tipo, 34);
    EXPECT_EQ(l.Color, "");

    const QStringList colores = Reglas().CargaColoresTono();
    EXPECT_EQ(colores.size(), 2);
    EXPECT_TRUE(colores.contains("Rojo"));
    EXPECT_TRUE(ReglasEnvasesLinea::ValidaTono("", colores).Valido);
    EXPECT_TRUE(ReglasEnvasesLinea::ValidaTono("Amarillo", colores).Valido);
    const auto tono = ReglasEnvasesLinea::ValidaTono("Verde", colores);
    EXPECT_FALSE(tono.Valido);
    EXPECT_EQ(tono.Aviso, "Color NO VALIDO");
}

TEST_F(EmpresaEnvasesLinea, ControlDeCajasSoloConProveedorMenosUno) {
    TLineaVentas l = Linea("AZ", 1);
    l.Lote = "B";
    Reglas().ControlCajasProveedor(l, 7, nullptr);
    EXPECT_TRUE(mensajes->textos().isEmpty());
    // The miscellaneous window is not built yet: the registry says so and the line stays.
    Reglas().ControlCajasProveedor(l, -1, nullptr);
    EXPECT_EQ(mensajes->textos().size(), 1);
    EXPECT_EQ(l.Lote, "B");
    EXPECT_EQ(l.Proveedor, 0);
}

}  // namespace
