// Pending purchase delivery notes moved to the neighbouring period, header and lines, without the
// form: the list, the per-user marks and the move. A move runs in one transaction and refuses,
// moving nothing, a note whose number the target period already has.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
}

class ReubicacionCompras {
public:
    // The period's pending delivery notes, by number.
    static SentenciaSQL SentenciaSinFacturar(const QString& Periodo);
    // Flips each note's mark: any mark goes, an unmarked note takes the user's code. Throws fb::Error.
    static void CambiaMarcas(fb::Attachment& db, const std::vector<double>& Documentos, qint32 Usuario);
    // Moves the user's marked pending notes of Periodo to Destino, a neighbouring period, and clears
    // their marks; the refusal is returned (nothing moved), empty when done. Throws fb::Error.
    static QString MueveAlbaranes(fb::Attachment& db, const QString& Periodo, const QString& Destino,
                                  qint32 Usuario, int* Movidos = nullptr);
};
