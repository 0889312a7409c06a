// The trade columns of a sales line: its lot (chosen in the lot window or taken from the oldest lot
// with stock), boxes into units and the tariff chosen by pieces, the packing factors, colours and
// tones, and the supplier box control. Plain values in and out; a database error is thrown
// (fb::Error) for the grid's validation to report.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"

class QWidget;
class TDMFactu;
struct OpcionesVentas;

namespace ventas {

// What a check answers: Valido false refuses the column, with Aviso for the warning box (empty:
// none, or already shown).
struct TComprobacionLinea {
    bool Valido = true;
    QString Aviso;
};

class ReglasEnvasesLinea {
public:
    ReglasEnvasesLinea(TDMFactu& factu, const OpcionesVentas& opciones);

    // The lot window for a new line without lot: OK gives Lote and FechaLote (the window's
    // TextoResultado and TextoResultado2), anything else an empty lot (the line goes on without one).
    void EligeLote(TLineaVentas& l, QWidget* padre);
    // The oldest lot with stock; fewer units left than the line's cuts the line to them and
    // warns "REPITA LINEA hasta completar Nº DE LOTE ..." (shown here; the line stays valid).
    TComprobacionLinea AsignaLoteAutomatico(TLineaVentas& l);
    // Boxes into units by the article's units per box; the tariff whose pieces match.
    void ValidaCajas(TLineaVentas& l);
    // "Cajas" and "Palets": units by the packing of the article last read.
    static void AplicaFactorEmbalaje(TLineaVentas& l, const TArticuloLinea& a);
    // A colour code (empty: the colour search) that must exist in VColor.
    TComprobacionLinea ValidaColor(TLineaVentas& l, QWidget* padre);
    // The colours of VColor for the tone column's pick list; a tone must be one of them.
    QStringList CargaColoresTono();
    static TComprobacionLinea ValidaTono(const QString& Tono, const QStringList& colores);
    // Supplier -1: the supplier box control of the line's article; its choice into the line (the
    // supplier from ProveedorBusqueda, batch and consignment from TextoResultado and TextoResultado2).
    void ControlCajasProveedor(TLineaVentas& l, qint32 proveedor, QWidget* padre);

private:
    TDMFactu& factu_;
    const OpcionesVentas& op_;
};

}  // namespace ventas
