// What a form asks of the generic search and what the search hands back. The form fills a
// request, the search returns the chosen row as a result (nothing on a cancel), so that no search
// sees what an earlier one chose. A text of N characters keeps its first N, as the columns do.
#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

#include "IBObjetos/core/TIBAplicacion.h"  // TextoLimitado

struct PeticionBusqueda {
    quint8 TipoBusqueda = 0;
    qint32 FiltroClienteBusqueda = 0;          // restricts the customer references; 0: all
    TextoLimitado<20> FiltroArticuloBusqueda;  // restricts the alternative codes; empty: all
    TextoLimitado<10> ClinicaTrabajo;          // the doctors of the job's clinic; empty: all
    // Where the search starts: the text in the box, or the number the caller is on, which picks
    // the search field; the article, customer or supplier of the history and price kinds.
    TextoLimitado<20> CodigoBusqueda;
    TextoLimitado<9> CuentaBusqueda;
    qint32 ClienteBusqueda = 0, ProveedorBusqueda = 0;
    quint8 ClaseDocumentoBusqueda = 0;
    TextoLimitado<6> FacturaBusqueda, EntradaBusqueda, AlbaranBusqueda, PedidoBusqueda, ModeloBusqueda,
        PresupuestoBusqueda;
    TextoLimitado<255> BarrasBusqueda;
};

struct ResultadoBusqueda {
    TextoLimitado<20> CodigoBusqueda;
    TextoLimitado<9> CuentaBusqueda;
    TextoLimitado<255> CodigoCuentasBusqueda;
    TextoLimitado<20> FamiliaBusqueda, ReferenciaBusqueda, DescripcionBusqueda;
    TextoLimitado<30> UbicacionBusqueda;
    qint32 EnteroBusqueda = 0;
    // The kind of number the document was found by (0 invoice, 1 delivery note, 2 ticket, ...).
    quint8 ClaseDocumentoBusqueda = 0;
    TextoLimitado<6> FacturaBusqueda, EntradaBusqueda, AlbaranBusqueda, OrdenBusqueda, PedidoBusqueda,
        ModeloBusqueda, OrdenReparacionBusqueda, ProformaBusqueda, ReservaBusqueda, OrdenProduccionBusqueda,
        PresupuestoBusqueda, PedidoComprasBusqueda, PresupuestoComprasBusqueda, TraspaseBusqueda, RegulacionBusqueda,
        TicketBusqueda, SalidaBusqueda;
    TextoLimitado<30> FraProveedorBusqueda;
    TextoLimitado<4> FechaBusqueda;
    qint32 ClienteBusqueda = 0, ProveedorBusqueda = 0, GraficoBusqueda = 0;
    TextoLimitado<255> FormatoBusqueda, ColorBusqueda, CalidadBusqueda, BarrasBusqueda, DenominacionBusqueda,
        MatriculaBusqueda;
    double PrecioBusqueda = 0, DescuentoBusqueda = 0, ImporteBusqueda = 0, DocumentoBusqueda = 0;
    // Of the accounting kinds.
    TextoLimitado<6> AsientoBusqueda;
    qint32 ConceptoBusqueda = 0, GastoBusqueda = 0;
    TextoLimitado<255> ObservacionesBusqueda;
    // Of the treasury kinds.
    double PrimarioBusqueda = 0;
    TextoLimitado<255> FechaEmisionBusqueda, FechaCABusqueda, FechaValorBusqueda;
    TextoLimitado<9> TesoreriaBusqueda;
    // Of the laboratory kinds.
    TextoLimitado<10> PacienteBusqueda, ClinicaBusqueda, DoctorBusqueda, MaterialBusqueda, ProductoBusqueda;
    TextoLimitado<50> NombrePacienteBusqueda, NombreClinicaBusqueda, NombreDoctorBusqueda, NombreMaterialBusqueda,
        NombreProductoBusqueda;
    qint32 OperarioBusqueda = 0;
    // Of the production kinds.
    TextoLimitado<20> MoldeBusqueda;
};

// A form's way into the search, which tests replace: the chosen row, nothing on a cancel.
using BuscadorGeneral = std::function<std::optional<ResultadoBusqueda>(const PeticionBusqueda&)>;

// A search of that kind alone through the hook; nothing when there is none or the user cancelled.
inline std::optional<ResultadoBusqueda> BuscaTipo(const BuscadorGeneral& buscador, quint8 tipo) {
    if (!buscador) return std::nullopt;
    PeticionBusqueda p;
    p.TipoBusqueda = tipo;
    return buscador(p);
}
