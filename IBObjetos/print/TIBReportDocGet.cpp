#include "IBObjetos/print/TIBReportDocGet.h"

void TGetCampo::SetTipoPicture(TTipoPicture picture) {
    tipoPicture_ = picture;
    if (picture >= tpEuros && picture <= tpDecimal4) Justificado = tjDerecha;
}
