// The sales and purchase document options: one field per company item of "Configuracion", named
// after the item, filled by TDMFactu::CargaOpcionesVentas and CargaOpcionesCompras so that screens
// and routines test a field instead of reading the table. A switch is on exactly when its text is
// "Si" (case-sensitive); a longer stored value keeps only what the field holds. The data-module set
// owns one record of each (ModulosDatos), so every new set starts from these defaults.
#pragma once

#include <QString>
#include <QtGlobal>

#include "IBObjetos/core/TIBAplicacion.h"  // TextoLimitado

struct OpcionesVentas {
    // Sales header switches.
    TextoLimitado<2> TicketCV, FormaPagoCV, RepresentanteCV, ColaboradorCV, CentroCosteCV, ReferenciaClienteCV,
        ReferenciaClientePeriodicaCV, ZonaVentaCV, DivisaCV, DiscoCV, AzulejoCV, AridosCV, CambioCV, AgenciaTTeCV,
        DescuentoGeneralCV, ProntoPagoCV, RetencionCV, TantoRetencionCV, SuPedidoCV, PantallaTactilCV,
        PantallaVehiculoCV, MesasTactilCV, NoVerTicketsCV, EstudiosCV, PortesCV, ACuentaCV, VehiculoCV, BarcoCV,
        ListaCierraCV, ObservacionesCV, VencimientosPedidosCV, FacturaRecibosCV, ObjetivosCV, MensajeriaCV, ReservaCV,
        ProformaCV, PresupuestoCV, ReparacionCV, MontadoresCV, ParqueInfantilCV, FechasCaducidadCV, AutoVentaCV, CajaCV,
        PeriodicosB, NavieraCV, TeleVentaTPV, Fideliza;

    // Sales line switches.
    TextoLimitado<2> FechaLV, AlbaranLV, TextosLV, TarifaLV, DescuentoArticuloLV, DescuentoClienteLV, CantidadLV,
        UnidadesALV, UnidadesBLV, UnidadesCLV, UnidadesDLV, UnidadesELV, UnidadesFLV, UnidadesGLV, UnidadesHLV,
        TallasLV, TonosLV, BarrasLV, ReferenciaLV, NombreArticuloLV, DescuentoCascadaLV, VariosALV, VariosBLV, CajasLV,
        PesoLV, ParadaLV, GarantiaLV, NumeroSerieLV, VerTotalesLV, VehiculoLV, BolsaFotosLV, MetrosCuadradosLV,
        PiezasLV, UbicacionLV, PaletsLV, ContenedorLV, PrecioConIvaLV, CostesLV, IvaIncluidoLV, NoPermiteNegativosLV,
        FormulaLV, AvisaBajoMinimosLV, TarifaFamiliaLV, CanonLV, MultiCodigosLV, ProveedorLV, TantoIvaLV,
        PrecioReferenciaLV, PrecioPiezaLV, ReferenciaCliLV, TipoMaterialLV, BuscaCodigosLV, LotesLV, CajonesLV,
        OtroEnvaseLV, OperarioLV, ObservacionesLV;

    // Sales headers: counter sales, bulk and bagged deliveries.
    TextoLimitado<2> NumeroSalasCV, NumeroMesasCV;
    TextoLimitado<9> CtaTpvCV;  // customer account of counter sales
    TextoLimitado<1> SerieTPVFraCV, SerieTPVCV, SerieAsientoCV;
    qint32 DepartamentoCV = 0;
    TextoLimitado<1> SerieAlbaranGranelCV, SerieAlbaranEnsacadoCV;
    // Format digits 1 to 9.
    TextoLimitado<1> FormatoFacturaGranelCV, FormatoFacturaEnsacadoCV, FormatoAlbaranGranelCV, FormatoAlbaranEnsacadoCV,
        FormatoAlbaranGranelContadoCV, FormatoAlbaranEnsacadoContadoCV;
    TextoLimitado<255> FamiliaPrensaCV, CodigoReferenciaPlantaCV, CodigoVehiculoPlantaCV, ArticuloPortesCV,
        FamiliaCostesCV, FamiliaGranelCV, FamiliaEnsacadoCV;
    TextoLimitado<255> OperarioCV, EnvioSMSCV;  // "Si" / "No"
    // The ticket override keys hold a salted hash of the key, never the key itself, and stay empty
    // when no key is set: compare a typed key with ClaveTicketCorrecta.
    QString ClaveBorraTicketCV, ClaveTotalTicketCV;

    // Sales lines.
    TextoLimitado<1> OperacionCantidadLV, OperacionUnidadesALV, OperacionUnidadesBLV,
        OperacionUnidadesCLV;  // an operator: "*" multiplies
    TextoLimitado<30> AcumularLV;
    qint32 AnchoTextosLV = 0, AnchoTextosPLV = 0;
    TextoLimitado<20> ArticuloAbonoLV, ArticuloACuentaLV, ArticuloCertificacionLV, ArticuloDescuentoLV,
        ArticuloEpigrafeLV;
};

struct OpcionesCompras {
    // Purchase header switches.
    TextoLimitado<2> AlbaranCC, SuAlbaranCC, SuFacturaCC, EntradaCC, CentroCosteCC, PortesCC, DescuentoGeneralCC,
        ProntoPagoCC, ACuentaCC, RetencionCC, TantoRetencionCC, TantoRetencionAlquilerCC, FormaPagoCC, AgenciaTTeCC,
        RepresentanteCC, AzulejoCC, ListaCierraCC, DivisaCC, GastoCC, MatriculaCC, OrdenCompraCC, AtencionDeCC,
        PedidoVentasCC, PlazoEntregaCC, GestorCompraCC, TipoPorteCC, TipoCompraCC, RecogidaCC, OperarioCC;

    // Purchase line switches.
    TextoLimitado<2> TextosLC, CantidadLC, UnidadesALC, UnidadesBLC, UnidadesCLC, TonosCalibresLC, TallasColoresLC,
        BarrasLC, NombreArticuloLC, ReferenciaLC, CajasLC, PesoLC, ParadaLC, NumeroSerieLC, VariosALC, VariosBLC,
        DescuentoLinealLC, DescuentoCascadaLC, MetrosCuadradosLC, PiezasLC, UbicacionLC, PaletsLC, CostesLC,
        EnlaceContableLC, PrecioVentaLC, FechasCaducidadLC, MultiCodigosLC, FinLineasLC, PrecioUCLC, GastoLC,
        ReferenciaClienteLC, FactorLC, CapacidadLC, LoteLC, PartidaLC, FechaCaducidadLC, NumeroEtiquetasLC;
    // The sales switch "CanonLV" loaded again for purchases; no item of its own.
    TextoLimitado<2> CanonLC;
    // A copy of BuscaCodigosLV made by the purchase loader; no item of its own.
    TextoLimitado<2> BuscaCodigosLC;

    // Purchase headers.
    TextoLimitado<9> ProveedoresVariosCC;  // account code
    TextoLimitado<1> SerieAsientoCC, SeriePedidoAutomatico, SerieTraspaseAutomatico, SerieRepuestosCC;
    qint32 DepartamentoCC = 0;
    TextoLimitado<1> AgruparPagaresCC, ObservacionesCC;

    // Purchase lines.
    TextoLimitado<1> OperacionCantidadLC, OperacionUnidadesALC, OperacionUnidadesBLC, OperacionUnidadesCLC;
    TextoLimitado<20> ColorLC;
    // The article code the purchase screens give to cost lines, item "ArticuloGastosLC".
    TextoLimitado<20> ArticuloCostesLC;
    double RetencionCunicultorLC = 0;
};

// The records of the current data-module set; each throws std::logic_error while there is none.
OpcionesVentas& OpVentas();
OpcionesCompras& OpCompras();

// Stores a value read from "Configuracion" into an option field: a text keeps what its width
// holds; numbers go through the system's conversions (an empty or invalid text gives 0).
template <qsizetype N>
void GuardaOpcion(TextoLimitado<N>& variable, const QString& valor) {
    variable = valor;
}
void GuardaOpcion(qint32& variable, const QString& valor);
void GuardaOpcion(qint16& variable, const QString& valor);  // keeps the low 16 bits
void GuardaOpcion(double& variable, const QString& valor);

// The stored form of a ticket override key (also the recalculation key): the Argon2id string of
// the key upper-cased, as the keys compare without regard to case. A value already hashed (this
// form or the earlier "#" one) is kept as it is.
QString CifraClaveTicket(const QString& clave);
bool EsClaveTicketCifrada(const QString& guardada);
// Whether the typed key is the one whose hash is kept, in either form. No key set (empty hash)
// accepts nothing: the caller decides what an unset key means.
bool ClaveTicketCorrecta(const QString& tecleada, const QString& cifrada);
