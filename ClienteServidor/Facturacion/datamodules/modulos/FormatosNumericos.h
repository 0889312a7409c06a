// What the company's display masks decide beyond the formats themselves: the decimals of the
// sales line amount and the pictures of the line-entry fields. Set when the company parameters
// load; the line amounts and the line screens read them. One record per data-module set.
#pragma once

#include <QString>
#include <QtGlobal>

#include "IBObjetos/core/TipoPicture.h"

struct FormatosNumericos {
    qint32 DecimalImporteLV = 0;  // 2 once loaded when the company gives none
    TTipoPicture TipoPictureUnidadesLV = tpSinPicture;
    TTipoPicture TipoPicturePrecioLV = tpSinPicture;
    TTipoPicture TipoPictureUnidadesLC = tpSinPicture;
};

// The record of the current data-module set; throws std::logic_error while there is none.
FormatosNumericos& Formatos();

// The picture of a mask by the digits after its point: 0 to 6 give tpDecimal to tpDecimal6 (a
// mask without a point has none); a mask with more gives Anterior back.
TTipoPicture PictureDeMascara(const QString& Mascara, TTipoPicture Anterior);
