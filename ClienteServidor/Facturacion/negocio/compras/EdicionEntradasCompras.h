// Whether a purchase document of the goods-receipt screen may be changed or deleted: the state it
// is in (closed accounting, posted, paid on its payables, closed) and the user's right
// "ModificaComprasCerrada" decide whether the change goes on, is refused, asks first, or needs the
// entry reopened. The rules take plain values; Estado reads what they need.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/compras/ReglasCompras.h"

class ModulosDatos;

namespace EdicionEntradasCompras {

using ReglasCompras::AccionEdicion;
using ReglasCompras::TEstadoDocumentoCompras;

// What to do, and how a refusal is shown: a warning box, or an error box.
struct TGuarda {
    AccionEdicion Accion = AccionEdicion::Permite;
    QString Mensaje;
    bool Aviso = false;
};

// The document's state with the payments of its entry; nothing when the header is not there. A
// failed read throws.
std::optional<TEstadoDocumentoCompras> Estado(double Documento, const QString& Entrada, const QDate& FechaFra);

// Whether the logged user has the right "ModificaComprasCerrada".
bool DerechoModificarCerrada(ModulosDatos& m);

// Before the header, or the document as a whole (recalculations, adjustments), is changed.
TGuarda Cabecera(const TEstadoDocumentoCompras& e, bool ModificaCerrada);
// Before a line is saved: an existing one (its stored ContraPartida) or a new one. Lines of
// accounts 410 and 465 belong to the measurements screen only.
TGuarda Linea(const TEstadoDocumentoCompras& e, bool ModificaCerrada, bool Insertando, bool Mediciones,
              const QString& ContraPartida);
// Before the document or a line of it is deleted.
TGuarda Borrado(const TEstadoDocumentoCompras& e, bool ModificaCerrada);

}  // namespace EdicionEntradasCompras
