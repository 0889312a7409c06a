// Picture of a declared field: how input fields, grids and listings show and print its value.
// One byte, stored by number in forms and by name in document designs.
#pragma once

#include <QtGlobal>

enum TTipoPicture : quint8 {
    tpSinPicture = 0,
    tpSerie = 1,
    tpCtaDetalle = 2,
    tpCtaMayor = 3,
    tpCliPro = 4,
    tpFecha4 = 5,
    tpFecha6 = 6,
    tpFecha8 = 7,
    tpEuros = 8,
    tpEntero = 9,
    tpDecimal = 10,
    tpDecimal1 = 11,
    tpDecimal2 = 12,
    tpDecimal3 = 13,
    tpDecimal4 = 14,
    tpDecimal5 = 15,
    tpDecimal6 = 16,
    tpSiempreUnico = 17,
    tpAutoIncremental = 18,
    tpLogico = 19,
    tpMemo = 20,
    tpTimeStamp = 21,
    tpSmallInt = 22,
    tpDate = 23,
    tpNumerico = 24,
    tpCliProInt = 25,
    tpBlob = 26,
    tpBarra = 27,
    tpEurosTalones = 28,
};
