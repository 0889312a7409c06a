// The purchase documents service's own rows: a header or line as the named columns it writes, read
// back from a row, and the reads every save makes first (the document's marks, the closed
// accounting). Inside the service's files only.
#pragma once

#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"

namespace fb {
class Transaction;
}
namespace filas {
class Fila;
}

namespace filascompras {

// The header's columns; Nueva adds its key and numbers (an update changes them apart).
filas::Columnas ColumnasCabecera(const TCabeceraCompras& c, bool Nueva);
filas::Columnas ColumnasLinea(const TLineaCompras& l);
TCabeceraCompras LeeCabecera(const filas::Fila& f);
TLineaCompras LeeLinea(const filas::Fila& f);

// What decides whether a document may change.
struct TEstadoCompras {
    QString Periodo, Contabilizada, DocumentoCerrado;
    bool ContabilidadCerrada = false;  // of the document's period
};
// Nothing when the header is not there. One read: a line typed pays for no more.
std::optional<TEstadoCompras> Estado(fb::Transaction& t, double Documento);
// The company item "CIERRE" + period of user SYSDBA is "Si".
bool Cerrada(fb::Transaction& t, const QString& Periodo);

}  // namespace filascompras
