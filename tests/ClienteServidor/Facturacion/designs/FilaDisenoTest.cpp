// Design rows: the names stored for object kinds and page parts, and the canvas <-> row coordinates.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/schema/FilaDiseno.h"

namespace {

// A4: 1169 / 50 lines and 827 / 90 columns, truncated.
constexpr int kAnchoA4 = 9;
constexpr int kAltoA4 = 23;

}  // namespace

// Each object kind must map to its stored name and back; any name outside the table, the empty one
// included, reads as toCampo.
TEST(FilaDiseno, NombresDeObjetosYPartes) {
    const struct {
        TTipoObjeto tipo;
        const char* nombre;
    } objetos[] = {{toCampo, "Campo Tabla"},
                   {toTexto, "Texto"},
                   {toGrafico, "Grafico"},
                   {toCuadro, "Cuadro"},
                   {toGraficoSoloPantalla, "GraficoSoloPantalla"}};
    for (const auto& c : objetos) {
        EXPECT_EQ(NombresDiseno::ObjetoToNombre(c.tipo), QLatin1String(c.nombre));
        EXPECT_EQ(NombresDiseno::NombreToObjeto(QLatin1String(c.nombre)), c.tipo) << c.nombre;
    }
    EXPECT_EQ(NombresDiseno::NombreToObjeto(QStringLiteral("Desconocido")), toCampo);
    EXPECT_EQ(NombresDiseno::NombreToObjeto(QString()), toCampo);

    const struct {
        const char* nombre;
        TTipoParte parte;
    } partes[] = {{"Cabeceras", tpCabecera}, {"Lineas", tpLinea}, {"Pie", tpPie},
                  // texts the designer never writes read back as the header
                  {"Cabecera", tpCabecera}, {"", tpCabecera}, {"lineas", tpCabecera}};
    // Part names match exactly and case-sensitively. Only the plural "Cabeceras", "Lineas" and
    // "Pie" are recognised; anything else, lowercase "lineas" included, lands on tpCabecera.
    for (const auto& c : partes)
        EXPECT_EQ(NombresDiseno::NombreToParte(QLatin1String(c.nombre)), c.parte) << c.nombre;
    // Writing uses the same three names, so each part written and read back comes out as itself by
    // exact match, not by the header fallback.
    EXPECT_EQ(NombresDiseno::ParteToNombre(tpCabecera), QLatin1String("Cabeceras"));
    EXPECT_EQ(NombresDiseno::ParteToNombre(tpLinea), QLatin1String("Lineas"));
    EXPECT_EQ(NombresDiseno::ParteToNombre(tpPie), QLatin1String("Pie"));

    EXPECT_TRUE(NombresDiseno::EsEtiqueta(QStringLiteral("EtiArticulo")));
    EXPECT_TRUE(NombresDiseno::EsEtiqueta(QStringLiteral("EtiCliente")));
    EXPECT_FALSE(NombresDiseno::EsEtiqueta(QStringLiteral("Factura")));
}

// A "Configuracion" row holding a paper object is an item and a "Cuadro" row is a box, never both.
// MismoContenido skips the key Primario but compares CambiaIva and Formato.
TEST(FilaDiseno, ClasesDeFilaYMismoContenido) {
    FilaDiseno item;
    item.Parte = QStringLiteral("Configuracion");
    item.Objeto = QStringLiteral("PapelImpresora");
    EXPECT_TRUE(item.EsItem());
    EXPECT_FALSE(item.EsCuadro());

    FilaDiseno cuadro;
    cuadro.Parte = QStringLiteral("Pie");
    cuadro.Objeto = QStringLiteral("Cuadro");
    EXPECT_TRUE(cuadro.EsCuadro());
    EXPECT_FALSE(cuadro.EsItem());

    FilaDiseno otra = cuadro;
    otra.Primario = 99;  // the key does not count
    EXPECT_TRUE(cuadro.MismoContenido(otra));
    otra.CambiaIva = QStringLiteral("S");  // the last column does
    EXPECT_FALSE(cuadro.MismoContenido(otra));
    otra = cuadro;
    otra.Formato = 2;
    EXPECT_FALSE(cuadro.MismoContenido(otra));
}

TEST(FilaDiseno, CampoEnLaPrimeraCeldaDeA4) {
    const QRect r = GeometriaDiseno::RectObjeto(1, 1, 10, kAnchoA4, kAltoA4);
    EXPECT_EQ(r, QRect(20, 20, 90, 16));

    FilaDiseno fila;
    GeometriaDiseno::PonBordes(fila, r);
    // Reading the canvas rectangle back gives the same line, column and width, so the cell
    // survives a round trip.
    EXPECT_EQ(GeometriaDiseno::LineaEn(r.y(), kAltoA4), 1);
    EXPECT_EQ(GeometriaDiseno::ColumnaEn(r.x(), kAnchoA4), 1);
    EXPECT_EQ(GeometriaDiseno::AnchoEn(r.width(), kAnchoA4), 10);
    EXPECT_EQ(fila.Izquierda, 19);
    EXPECT_EQ(fila.Arriba, 0);
    EXPECT_EQ(fila.Derecha, 109);
    EXPECT_EQ(fila.Abajo, 16);
}

// PonBordes and RectCuadro undo each other both ways: canvas rectangle to stored row and back, and
// stored row to canvas rectangle and back.
TEST(FilaDiseno, CuadroEnLaEsquinaDeLaPaginaIdaYVuelta) {
    const QRect canvas(20, 20, 300, 120);
    FilaDiseno fila;
    GeometriaDiseno::PonBordes(fila, canvas);
    EXPECT_EQ(fila.Arriba, 0);
    EXPECT_EQ(fila.Izquierda, 19);
    EXPECT_EQ(fila.Derecha - fila.Izquierda, 300);
    EXPECT_EQ(fila.Abajo - fila.Arriba, 120);
    EXPECT_EQ(GeometriaDiseno::RectCuadro(fila), canvas);

    // and from a stored row back to the same row
    FilaDiseno guardada;
    guardada.Arriba = 437;
    guardada.Izquierda = 55;
    guardada.Abajo = 500;
    guardada.Derecha = 800;
    FilaDiseno otra;
    GeometriaDiseno::PonBordes(otra, GeometriaDiseno::RectCuadro(guardada));
    EXPECT_EQ(otra.Arriba, 437);
    EXPECT_EQ(otra.Izquierda, 55);
    EXPECT_EQ(otra.Abajo, 500);
    EXPECT_EQ(otra.Derecha, 800);
}

TEST(FilaDiseno, CeldaDeUnPuntoYAnchoRedondeadoAlPar) {
    // cell: truncated, from 1
    const struct {
        int punto, celda;
    } lineas[] = {{20, 1}, {42, 1}, {43, 2}, {66, 3}, {70, 3}, {19, 1}};
    for (const auto& c : lineas)
        EXPECT_EQ(GeometriaDiseno::LineaEn(c.punto, kAltoA4), c.celda) << c.punto;
    EXPECT_EQ(GeometriaDiseno::ColumnaEn(28, kAnchoA4), 1);
    EXPECT_EQ(GeometriaDiseno::ColumnaEn(29, kAnchoA4), 2);

    // width: nearest whole number of columns, halves to even
    const struct {
        int ancho, anchoColumna, columnas;
    } anchos[] = {{150, 9, 17}, {4, 9, 0}, {5, 9, 1}, {15, 10, 2}, {25, 10, 2}, {35, 10, 4},
                  {5, 10, 0},   {24, 10, 2}, {26, 10, 3}, {0, 9, 0}};
    // Worked widths: 150 / 9 ≈ 16.7 gives 17; 15 / 10 and 25 / 10 both give 2; 35 / 10 gives 4; 5
    // / 10 gives 0.
    for (const auto& c : anchos)
        EXPECT_EQ(GeometriaDiseno::AnchoEn(c.ancho, c.anchoColumna), c.columnas) << c.ancho << "/" << c.anchoColumna;
}

// Snapping (120, 70), 150 wide, on A4 gives column (120 − 20) / 9 + 1 = 12, line (70 − 20) / 23 +
// 1 = 3 and width 150 / 9 → 17. The snapped rectangle starts at 20 + 11 × 9 = 119 and 20 + 2 × 23
// = 66, and is 17 × 9 = 153 wide.
TEST(FilaDiseno, AjusteALaCuadricula) {
    // a field placed at grid point (100, 50) on A4 lands at canvas (120, 70)
    const auto a = GeometriaDiseno::AjustaRect(QRect(120, 70, 150, 16), kAnchoA4, kAltoA4);
    EXPECT_EQ(a.Rect, QRect(119, 66, 153, 16));
    EXPECT_EQ(a.Columna, 12);
    EXPECT_EQ(a.Fila, 3);
    EXPECT_EQ(a.Anchura, 17);

    // a snapped object is stable, and its cell reads back to the same rectangle
    const auto b = GeometriaDiseno::AjustaRect(a.Rect, kAnchoA4, kAltoA4);
    EXPECT_EQ(b.Rect, a.Rect);
    EXPECT_EQ(GeometriaDiseno::RectObjeto(b.Fila, b.Columna, b.Anchura, kAnchoA4, kAltoA4), QRect(119, 66, 153, 16));
}
