// Uninvoiced delivery notes and tickets moved to the neighbouring period, and delivery notes
// renumbered, without the form. Each acts only on the rows carrying the acting user's mark and
// runs in one transaction: a failure, or a refusal, leaves every row as it was.
#pragma once

#include <QString>
#include <QtGlobal>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
}

struct TRenumeracion {
    QString Primero;  // the first number, series and five digits; empty when refused
    QString Error;    // why the answer cannot be used
};

class ReubicacionAlbaranes {
public:
    static const QString kPeriodoIncorrecto;
    static const QString kPrimerAlbaranIncorrecto;
    // The refusals of renumbering that name a number.
    static QString AlbaranExistente(const QString& Albaran);
    static QString SerieAgotada(const QString& Serie);

    // The period's uninvoiced delivery notes and tickets, by number.
    static SentenciaSQL SentenciaSinFacturar(const QString& Periodo);
    // The neighbouring periods of any year; empty when the period is not a year.
    static QString PeriodoAnterior(const QString& Periodo);
    static QString PeriodoSiguiente(const QString& Periodo);

    // Moves the user's marked rows of the list to Destino, with their lines when MoverStock, so
    // that the line trigger carries their quantities into the target period's counters. Destino
    // must be a neighbouring period: else the refusal is returned and nothing moves; empty when
    // done. An fb::Error leaves everything as it was.
    static QString MueveAlbaranes(fb::Attachment& db, const QString& Periodo, const QString& Destino, bool MoverStock,
                                  qint32 Usuario, int* Movidos = nullptr);

    // The answer to "Primer Albarán": the series and up to five digits ("A12" gives "A00012").
    static TRenumeracion PrimerNumero(const QString& Respuesta);
    // Gives the user's marked rows of the list consecutive numbers from Primero in list order and
    // clears the user's marks of the period. Refuses, changing nothing, numbers past 99999 and
    // numbers another note of the period holds; the refusal is returned, empty when done.
    static QString Renumera(fb::Attachment& db, const QString& Periodo, const QString& Primero, qint32 Usuario,
                            int* Renumerados = nullptr);
};
