// The state of a sales document as the screen shows and guards it: the ticks of the state combo,
// the delete rule and the line-edit lock, worked out from plain values so that tests need no
// window.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace fb {
class DataSet;
}

// The box a lock is told in.
struct TAvisoBloqueo {
    core::TipoMensaje Tipo = core::TipoMensaje::Aviso;
    QString Texto;  // empty: nothing to tell
};

class EstadoDocumentoVentas {
public:
    // The value list beside them: entry 0 empty (no box), then "Si" or "No" from the totals row
    // (ListadaFactura, DocumentoCerrado, Contabilizada, Cobrada, CobradoAlbaran); all "No" without
    // a row.
    static QStringList Valores(const fb::DataSet& TotVentas);

    // Whether the lines of the document may be changed: the period closed, then posted or
    // collected (never from this screen), then closed for a user without the right.
    static ventas::BloqueoVentas BloqueoEdicion(const TEstadoBloqueo& e);
    // The box of a lock for that user; empty text for Libre.
    static TAvisoBloqueo Aviso(ventas::BloqueoVentas b, bool DerechoCerrada);
    // The delete rule's warning: posted or collected refuse; a closed document may go, as its
    // permission always allows. Empty: the delete may go ahead.
    static QString AvisoBorrado(const TEstadoBloqueo& e);
};
