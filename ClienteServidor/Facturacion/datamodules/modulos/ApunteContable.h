// One journal line as the programs post it: the posting routines fill one of these and hand it to
// the insert, which takes each column from the field of the same name.
#pragma once

#include <QtGlobal>

#include "IBObjetos/core/TIBAplicacion.h"  // TextoLimitado

struct TApunteContable {
    TextoLimitado<6> Asiento;       // entry number
    TextoLimitado<9> Codigo;        // account
    TextoLimitado<4> Fecha;         // day and month, two digits each
    TextoLimitado<9> Documento;
    qint32 Concepto = 0;
    TextoLimitado<8> Factura;
    double Debe = 0;
    double Haber = 0;
    qint32 CodigoIva = 0;
    qint32 Coste = 0;               // cost centre
    TextoLimitado<50> Observaciones;
    TextoLimitado<9> ContraPartida;
    double TantoIva = 0;
    qint32 Departamento = 0;
    qint32 Definitivo = 0;
    TextoLimitado<10> FechaAsiento;  // "dd/mm/yyyy" (or "dd/mm/yy")
    qint32 SubCoste = 0;
    double BaseImponible = 0;
    double Recargo = 0;
    TextoLimitado<50> Denominacion;
    qint32 Punteado = 0;
    qint32 Revisado = 0;
    TextoLimitado<16> FraProveedor;
    TextoLimitado<4> Periodo;
};
