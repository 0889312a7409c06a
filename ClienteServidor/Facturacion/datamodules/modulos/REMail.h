// The two records the processes module's small writers take: one outgoing mail, as the mail
// screens and the picture composer fill it, and one master-record change to pass on to the other
// warehouses.
#pragma once

#include <QString>
#include <QtGlobal>

#include "IBObjetos/core/TIBAplicacion.h"  // TextoLimitado

struct TREMail {
    qint64 Primario = 0;  // the mail's key when it is rewritten
    TextoLimitado<1> Naturaleza;
    TextoLimitado<50> Nemotecnico;
    TextoLimitado<10> FechaCreacion;  // date texts; empty stores no date
    TextoLimitado<10> FechaEnvio;
    TextoLimitado<50> Origen;  // sender address
    TextoLimitado<50> Destino;  // recipient address
    TextoLimitado<50> Copia;  // copy address
    TextoLimitado<100> Asunto;
    QString Texto;  // file that holds the body; empty for a mail without body
    QString RutaAdjunto;  // full path of a generated attachment
    TextoLimitado<100> NombreAdjunto;  // its file name
    QString Otro;
    qint32 Vigencia = 0;
};

struct TSincroniza {
    qint32 Origen = 0;  // warehouse numbers
    qint32 Destino = 0;
    TextoLimitado<255> Operacion;  // "I" insert, "E" edit
    TextoLimitado<255> Tabla;
    TextoLimitado<255> Codigo;
};
