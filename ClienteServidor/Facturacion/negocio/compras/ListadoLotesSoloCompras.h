// The purchases-only lot listing "CONTROL LOTES SOLO COMPRAS": the purchase lines of a range of
// suppliers, articles, lots and dates, entered documents by their invoice date and delivery notes
// without entry by their delivery-note date. The supplier range is the header's supplier code.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;

namespace ListadoLotesSoloCompras {

struct Rangos {
    qint32 ProveedorD = 0, ProveedorH = 0;
    QString ArticuloD, ArticuloH;
    QString LoteD, LoteH;
    QDate FechaD, FechaH;
};

extern const QString kTitulo;  // "CONTROL LOTES SOLO COMPRAS"
extern const QString kAviso;   // the reminder shown before the listing

SentenciaSQL Sentencia(const Rangos& r);

// Prints after EligeSalida has set the output (false: cancelled, nothing printed). The
// conditions are the field texts as typed. A failed read throws.
void Lista(const Rangos& r, const QStringList& CondicionesA, const QStringList& CondicionesB,
           const std::function<bool(IBQReportGet&)>& EligeSalida);

}  // namespace ListadoLotesSoloCompras
