// The layout text of the search grids and how a layout arranges a grid: what the header shows is
// what is written, what is read arranges only the grid's own columns, and anything that is not a
// layout of ours leaves the grid as designed.
#include <gtest/gtest.h>
#include <QHeaderView>

#include "ClienteServidor/Facturacion/busqueda/ParrillasBusqueda.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// "Campo/Titulo/Ancho/Visible" of each column in the grid's order.
QStringList Estado(const TIBGridGet& g) {
    QStringList r;
    for (const auto& c : g.Columns)
        r << QStringLiteral("%1/%2/%3/%4")
                 .arg(c->FieldName, c->Title.Caption)
                 .arg(c->Width())
                 .arg(c->Visible() ? 1 : 0);
    return r;
}

class ParrillasTest : public ::testing::Test {
protected:
    void SetUp() override {
        rejilla.Columns.Add(QStringLiteral("Factura"), QStringLiteral("Factura"), 50);
        rejilla.Columns.Add(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 60);
        rejilla.Columns.Add(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), 200);
        rejilla.Columns.Add(QStringLiteral("Importe"), QStringLiteral("Total"), 70);
        rejilla.Columns.Add(QStringLiteral("Importe"), QStringLiteral("Base"), 70);
    }
    TIBGridGet rejilla;
};

TEST_F(ParrillasTest, ElTextoSeLeeIgualConLetrasYSeparadoresDentro) {
    const std::vector<ColumnaParrilla> columnas = {{"Denominacion", "Denominación", 210, true},
                                                   {"Matricula", "Matrícula\tañadida", 0, false},
                                                   {"", "Sin campo", 33, true}};
    const QByteArray texto = parrillas::Texto(columnas);
    EXPECT_TRUE(texto.startsWith("PARRILLA 1\n"));
    EXPECT_TRUE(texto.contains("Denominación"));  // UTF-8, not Latin-1
    const auto leidas = parrillas::Lee(texto);
    ASSERT_TRUE(leidas);
    std::vector<ColumnaParrilla> esperadas = columnas;
    esperadas[1].Titulo = QStringLiteral("Matrícula añadida");  // a tab cannot split the line
    EXPECT_EQ(*leidas, esperadas);
    // Written on another system: CR LF line ends read the same.
    QByteArray crlf = texto;
    crlf.replace("\n", "\r\n");
    ASSERT_TRUE(parrillas::Lee(crlf));
    EXPECT_EQ(*parrillas::Lee(crlf), esperadas);
}

TEST_F(ParrillasTest, LoQueNoEsUnAjusteNuestroNoSeLee) {
    const struct {
        const char* caso;
        QByteArray texto;
    } casos[] = {
        {"vacío", QByteArray()},
        {"solo la cabecera", "PARRILLA 1\n"},
        {"otra versión", "PARRILLA 2\nFactura\tFactura\t50\t1\n"},
        {"volcado binario", QByteArray("TPF0\x0eTDBGridColumns\x00\x01\x02", 21)},
        {"faltan campos", "PARRILLA 1\nFactura\tFactura\t50\n"},
        {"sobran campos", "PARRILLA 1\nFactura\tFactura\t50\t1\tx\n"},
        {"ancho no numérico", "PARRILLA 1\nFactura\tFactura\tancho\t1\n"},
        {"ancho negativo", "PARRILLA 1\nFactura\tFactura\t-5\t1\n"},
        {"ancho desmedido", "PARRILLA 1\nFactura\tFactura\t99999\t1\n"},
        {"visible no es 0 ni 1", "PARRILLA 1\nFactura\tFactura\t50\tSi\n"},
        {"línea en blanco", "PARRILLA 1\nFactura\tFactura\t50\t1\n\nFecha\tFecha\t60\t1\n"},
        {"UTF-8 roto", "PARRILLA 1\nFactura\tFact\xff\xfe\t50\t1\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_FALSE(parrillas::Lee(c.texto));
    }
}

TEST_F(ParrillasTest, UnAjusteOrdenaDimensionaYOcultaSoloLasColumnasDeLaRejilla) {
    const std::vector<ColumnaParrilla> ajuste = {
        {"denominacion", "Denominación", 300, true},  // fields match without regard to case
        {"Importe", "Base", 90, true},                // the second Importe column, by its title
        {"Retirada", "Ya no existe", 80, true},       // skipped
        {"Factura", "Factura", 0, false},             // 0: the width stays the grid's
    };
    ASSERT_TRUE(parrillas::Aplica(rejilla, ajuste));
    EXPECT_EQ(Estado(rejilla), (QStringList{"Denominacion/Denominación/300/1", "Importe/Base/90/1",
                                            "Factura/Factura/50/0", "Fecha/Fecha/60/1", "Importe/Total/70/1"}));
    EXPECT_TRUE(rejilla.isColumnHidden(2));
    EXPECT_EQ(rejilla.columnWidth(0), 300);
}

TEST_F(ParrillasTest, UnAjusteQueNoNombraNingunaColumnaDejaLaRejillaComoEstaba) {
    const QStringList antes = Estado(rejilla);
    EXPECT_FALSE(parrillas::Aplica(rejilla, {{"Otro", "Otro", 40, true}, {"", "Factura", 40, true}}));
    EXPECT_EQ(Estado(rejilla), antes);
}

TEST_F(ParrillasTest, LaRejillaSeLeeComoLaMuestraLaCabeceraYSeRehaceIgual) {
    rejilla.Columns[4]->SetVisible(false);
    // The user drags "Denominación" to the front and widens "Fecha".
    QHeaderView* cabecera = rejilla.horizontalHeader();
    cabecera->setSectionsMovable(true);
    cabecera->moveSection(cabecera->visualIndex(2), 0);
    cabecera->resizeSection(1, 95);
    const std::vector<ColumnaParrilla> leidas = parrillas::DeRejilla(rejilla);
    ASSERT_EQ(leidas.size(), 5u);
    EXPECT_EQ(leidas[0], (ColumnaParrilla{"Denominacion", "Denominación", 200, true}));
    EXPECT_EQ(leidas[2], (ColumnaParrilla{"Fecha", "Fecha", 95, true}));
    EXPECT_EQ(leidas[4], (ColumnaParrilla{"Importe", "Base", 70, false}));

    // Another grid of the same design, arranged from the text, shows the same.
    TIBGridGet otra;
    for (const auto& c :
         {std::pair{"Factura", "Factura"}, std::pair{"Fecha", "Fecha"}, std::pair{"Denominacion", "Denominación"},
          std::pair{"Importe", "Total"}, std::pair{"Importe", "Base"}})
        otra.Columns.Add(QString::fromUtf8(c.first), QString::fromUtf8(c.second), 64);
    const auto texto = parrillas::Lee(parrillas::Texto(leidas));
    ASSERT_TRUE(texto);
    ASSERT_TRUE(parrillas::Aplica(otra, *texto));
    EXPECT_EQ(parrillas::DeRejilla(otra), leidas);
}

TEST_F(ParrillasTest, SoloLasTresRejillasDeLaBusquedaTienenClave) {
    EXPECT_EQ(parrillas::Clave("BCabVentas"), "BUSCARCABVENTAS");
    EXPECT_EQ(parrillas::Clave("BPedidosVentas"), "BUSCARPEDIDOSVENTAS");
    EXPECT_EQ(parrillas::Clave("BArticulosPrecios"), "BUSCARARTICULOSPRECIOS");
    EXPECT_TRUE(parrillas::Clave("BClientes").isEmpty());
}

}  // namespace
