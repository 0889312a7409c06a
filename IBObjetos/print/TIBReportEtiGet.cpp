#include "IBObjetos/print/TIBReportEtiGet.h"

void TGetCampoEtiqueta::SetTipoPicture(TTipoPicture picture) {
    tipoPicture_ = picture;
    if (picture >= tpEuros && picture <= tpDecimal4) Justificado = tjDerecha;
}
