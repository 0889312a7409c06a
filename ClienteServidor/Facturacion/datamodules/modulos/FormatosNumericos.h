// What the company's display masks decide beyond the formats themselves: the decimals of the
// sales line amount and the pictures of the line-entry fields. Set when the company parameters
// load; the line amounts and the line screens read them.
#pragma once

#include <QString>
#include <QtGlobal>

#include "IBObjetos/core/TipoPicture.h"

inline qint32 DecimalImporteLV = 0;  // 2 once loaded when the company gives none
inline TTipoPicture TipoPictureUnidadesLV = tpSinPicture;
inline TTipoPicture TipoPicturePrecioLV = tpSinPicture;
inline TTipoPicture TipoPictureUnidadesLC = tpSinPicture;

// The picture of a mask by the digits after its point: 0 to 6 give tpDecimal to tpDecimal6 (a
// mask without a point has none); a mask with more gives Anterior back.
TTipoPicture PictureDeMascara(const QString& Mascara, TTipoPicture Anterior);
