// The document printer's items: a numeric picture right-justifies the item, other pictures leave
// the justification as it was; a collection's items stay where they were while it grows.
#include <gtest/gtest.h>

#include "IBObjetos/print/TIBReportDocGet.h"

namespace {

// Only tpEuros, tpEntero, tpDecimal and tpDecimal4 switch to tjDerecha. tpDecimal5, tpSinPicture,
// tpFecha8, tpEurosTalones and tpSerie keep the justification set before.
TEST(TIBReportDocGetTest, LaPictureNumericaJustificaALaDerecha) {
    struct Caso {
        TTipoPicture picture;
        TTipoJustificado justificado;
    };
    const Caso casos[] = {
        {tpEuros, tjDerecha},          {tpEntero, tjDerecha},     {tpDecimal, tjDerecha},
        {tpDecimal4, tjDerecha},       {tpDecimal5, tjCentro},    {tpSinPicture, tjCentro},
        {tpFecha8, tjCentro},          {tpEurosTalones, tjCentro}, {tpSerie, tjCentro},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.picture));
        TGetCampoLinea campo;
        // Starting from tjCentro, a kept justification can be told apart from a newly set right
        // one.
        campo.Justificado = tjCentro;
        campo.SetTipoPicture(c.picture);
        EXPECT_EQ(campo.TipoPicture(), c.picture);
        EXPECT_EQ(campo.Justificado, c.justificado);
    }
}

// The reference returned by Add stays valid after 50 more additions. After Clear, Items(0) throws
// std::out_of_range instead of returning a stale item.
TEST(TIBReportDocGetTest, LasColeccionesGuardanSusElementos) {
    TIBReportDocGet r;
    TGetCampoCabecera& primero = r.GetCamposCabecera.Add();
    primero.Nombre = "Uno";
    for (int i = 0; i < 50; ++i) r.GetCamposCabecera.Add();
    EXPECT_EQ(&r.GetCamposCabecera[0], &primero);  // references survive later additions
    EXPECT_EQ(r.GetCamposCabecera.Count(), 51);
    r.GetCamposCabecera.Clear();
    EXPECT_EQ(r.GetCamposCabecera.Count(), 0);
    EXPECT_THROW(r.GetCamposCabecera.Items(0), std::out_of_range);
}

}  // namespace

namespace {

TEST(TIBReportDocGetTest, ValoresDeUnComponenteNuevoYGeometria) {
    TIBReportDocGet r;
    EXPECT_EQ(r.LineasPagina, 64);
    EXPECT_EQ(r.ColumnasPagina, 88);
    EXPECT_EQ(r.Lineas1Cuerpo, 15);
    EXPECT_EQ(r.LineasUCuerpo, 39);
    EXPECT_EQ(r.Copias, 1);
    EXPECT_EQ(r.TipoSalida, tsImpresora);
    EXPECT_EQ(r.TipoImpresora, tiWindows);
    EXPECT_TRUE(r.ImpresionWindows);
    // With the defaults (64 rows, 88 columns), geometry gives 9 units per column and 18 per row.
    // LineasUPie takes LineasPagina, 64, and LineaActual starts at 1.
    r.CalculaGeometria();
    EXPECT_EQ(r.AnchoCaracter, 9);
    EXPECT_EQ(r.AltoLinea, 18);
    EXPECT_EQ(r.LineasUPie, 64);
    EXPECT_EQ(r.LineaActual, 1);

    // No rows leave the row height as it was; A4 keeps 88 columns; halves round to even.
    r.LineasPagina = 0;
    r.ColumnasPagina = 40;
    r.AltoLinea = 7;
    r.CalculaGeometria();
    EXPECT_EQ(r.AltoLinea, 7);
    EXPECT_EQ(r.ColumnasPagina, 88);
    r.PapelImpresora = pi12Pulgadas;
    r.ColumnasPagina = 2;
    // 5 pixels over 2 columns gives 2.5, which becomes 2.
    r.AnchoPaginaPixels = 5;  // 2.5 per column
    r.CalculaGeometria();
    EXPECT_EQ(r.AnchoCaracter, 2);
    r.TipoSalida = tsTicketeraWindows;
    r.LineasPagina = 64;
    r.CalculaGeometria();
    // Ticket output with 64 rows gives 36 units per row, twice the 18 of the default case.
    EXPECT_EQ(r.AltoLinea, 36);
}

TEST(TIBReportDocGetTest, ElementoNuevoYCopiaDeColecciones) {
    TGetCampoCabecera nuevo;
    EXPECT_EQ(nuevo.Fuente.Name, "Courier New");
    EXPECT_EQ(nuevo.Fuente.Size, 9);
    EXPECT_EQ(nuevo.Coordenadas.PintaCuadro, tcNinguno);
    EXPECT_EQ(nuevo.Coordenadas.Lapiz, 0);
    EXPECT_FALSE(nuevo.PintaEtiqueta);

    TGetCamposCabecera origen;
    for (const char* n : {"Nombre", "Nif", "Total"}) {
        TGetCampoCabecera& c = origen.Add();
        c.Nombre = n;
        c.Ancho = 30;
        c.Fuente.Name = "Arial";
        c.Coordenadas.Derecha = 200;
    }
    TIBReportDocGet r;
    r.GetCamposCabecera = origen;  // item by item, by name only
    ASSERT_EQ(r.GetCamposCabecera.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.GetCamposCabecera[i].Nombre, origen[i].Nombre);
        // Ancho, Fuente and Coordenadas are not copied, so each copy keeps a new item's defaults:
        // width 0, "Courier New" and Derecha 0.
        EXPECT_EQ(r.GetCamposCabecera[i].Ancho, 0);
        EXPECT_EQ(r.GetCamposCabecera[i].Fuente.Name, "Courier New");
        EXPECT_EQ(r.GetCamposCabecera[i].Coordenadas.Derecha, 0);
    }
}

TEST(TIBReportDocGetTest, CamposDeLineaPorNombre) {
    TIBReportDocGet r;
    r.GetCamposLinea.Add().Nombre = "Articulo";
    r.GetCamposLinea.Add().Nombre = "Importe";
    r.GetCamposLinea.Add().Nombre = "IMPORTE";
    // The lookup ignores case and returns the first match, so "importe" finds index 1, not 2.
    EXPECT_EQ(r.IndiceCampoLinea("importe"), 1);
    EXPECT_EQ(r.IndiceCampoLinea("Nada"), -1);
    // Bold is set on every item whose name matches without regard to case, here indexes 1 and 2.
    r.PonNegritaCampo("Importe");
    EXPECT_TRUE(r.GetCamposLinea[1].Fuente.Style.testFlag(efNegrita));
    EXPECT_TRUE(r.GetCamposLinea[2].Fuente.Style.testFlag(efNegrita));
    EXPECT_FALSE(r.GetCamposLinea[0].Fuente.Style.testFlag(efNegrita));
    r.QuitaNegritaCampo("IMPORTE");
    EXPECT_FALSE(r.GetCamposLinea[2].Fuente.Style.testFlag(efNegrita));
}

TEST(TIBReportDocGetTest, LaCadenaMatricialColocaLasPiezasSinContarCodigos) {
    TImprimeCadena c;
    c.Anade(0, "", "\x12\x12", "ABCDE");
    c.Anade(10, "\x1b" "E", "\x1b" "F", "X|Y");  // a bar in the text stays in the text
    // Codes take no columns. "ABCDE" ends at column 5, so 5 blanks bring the second piece to
    // column 10, even with "\x12\x12" written in between.
    EXPECT_EQ(c.Compone(), QString("ABCDE\x12\x12     \x1b" "EX|Y\x1b" "F"));
    // A piece whose column lies inside placed text follows it at once.
    c.Anade(3, "", "", "Z");
    // Column 3 is already taken by "ABCDE", so "Z" goes right after the last closing code.
    EXPECT_TRUE(c.Compone().endsWith("\x1b" "FZ"));
    c.Limpia();
    EXPECT_EQ(c.Compone(), "");
}

}  // namespace
