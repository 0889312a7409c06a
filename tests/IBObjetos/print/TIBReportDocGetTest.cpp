// The document printer's items: a numeric picture right-justifies the item, other pictures leave
// the justification as it was; a collection's items stay where they were while it grows.
#include <gtest/gtest.h>

#include "IBObjetos/print/TIBReportDocGet.h"

namespace {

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
        campo.Justificado = tjCentro;
        campo.SetTipoPicture(c.picture);
        EXPECT_EQ(campo.TipoPicture(), c.picture);
        EXPECT_EQ(campo.Justificado, c.justificado);
    }
}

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
