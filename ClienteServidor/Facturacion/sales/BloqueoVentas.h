// The posted and collected lock of a sales document: whether a command may change it from the
// sales screen, and the message that says why not.
#pragma once

#include <QDate>
#include <QString>

class QWidget;
namespace fb {
class DataSet;
}

namespace ventas {

// Why a document may not be changed; Libre when it may.
enum class BloqueoVentas { Libre, PeriodoCerrado, Contabilizada, Cobrada, Cerrada };

}  // namespace ventas

// What the lock looks at: the period's closed accounting ("CIERRE" + period), the totals row's
// flags, the invoice's collected bills and the user's right "ModificaVentasCerrada".
struct TEstadoBloqueo {
    QString PeriodoCerrado;
    QString Contabilizada;
    QString DocumentoCerrado;
    bool ConCobros = false;
    bool DerechoCerrada = false;
};

namespace ventas {

// True when the issued bills of the invoice have something collected. The date is the text
// "dd/mm/yy" of the header's FechaFra; a failed read counts as collected.
bool TieneCobros(const QString& Factura, const QString& FechaFra);
bool TieneCobros(const QString& Factura, const QDate& FechaFra);

// Whether the logged user has the right "ModificaVentasCerrada".
bool DerechoModificarCerrada();

// The lock's inputs of the current header of Cabecera with its totals row Totales, the period's
// closed item being the screen's own.
TEstadoBloqueo EstadoBloqueo(const fb::DataSet& Cabecera, const fb::DataSet& Totales, const QString& PeriodoCerrado);
// The same for the header `Documento`, all read from the database.
TEstadoBloqueo EstadoBloqueo(double Documento);

// The lock of the header `Documento` for the logged user: the period's closed accounting, its
// totals row's posted and closed flags, its invoice's collected bills and the user's right.
BloqueoVentas BloqueoDocumento(double Documento);

// Shows the lock's message and answers true when a command must not change the document.
bool DocumentoBloqueado(double Documento, QWidget* padre);

}  // namespace ventas
