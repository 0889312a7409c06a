// The loaders of the sales and purchase document options.
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

namespace {

using Interruptor = std::pair<const char*, TextoLimitado<2>*>;
// Pairs a variable's own name, as text, with its address: SI(TicketCV) gives {"TicketCV",
// &TicketCV}. The configuration item read is therefore exactly the variable's name, and renaming a
// variable changes the item it loads. The two tables below are read entry by entry in array order.
#define SI(v) Interruptor{#v, &v}

// Sales switches in load order: header items, then line items.
const Interruptor kInterruptoresVentas[] = {
        SI(TicketCV), SI(FormaPagoCV), SI(RepresentanteCV), SI(ColaboradorCV),
        SI(CentroCosteCV), SI(ReferenciaClienteCV), SI(ReferenciaClientePeriodicaCV),
        SI(ZonaVentaCV), SI(DivisaCV), SI(DiscoCV), SI(AzulejoCV), SI(AridosCV), SI(CambioCV),
        SI(AgenciaTTeCV), SI(DescuentoGeneralCV), SI(ProntoPagoCV), SI(RetencionCV),
        SI(TantoRetencionCV), SI(SuPedidoCV), SI(PantallaTactilCV), SI(PantallaVehiculoCV),
        SI(MesasTactilCV), SI(NoVerTicketsCV), SI(EstudiosCV), SI(PortesCV), SI(ACuentaCV),
        SI(VehiculoCV), SI(BarcoCV), SI(ListaCierraCV), SI(ObservacionesCV),
        SI(VencimientosPedidosCV), SI(FacturaRecibosCV), SI(ObjetivosCV), SI(MensajeriaCV),
        SI(ReservaCV), SI(ProformaCV), SI(PresupuestoCV), SI(ReparacionCV), SI(MontadoresCV),
        SI(ParqueInfantilCV), SI(FechasCaducidadCV), SI(AutoVentaCV), SI(CajaCV),
        SI(PeriodicosB), SI(NavieraCV), SI(TeleVentaTPV), SI(Fideliza), SI(FechaLV),
        SI(AlbaranLV), SI(TextosLV), SI(TarifaLV), SI(DescuentoArticuloLV),
        SI(DescuentoClienteLV), SI(CantidadLV), SI(UnidadesALV), SI(UnidadesBLV),
        SI(UnidadesCLV), SI(UnidadesDLV), SI(UnidadesELV), SI(UnidadesFLV), SI(UnidadesGLV),
        SI(UnidadesHLV), SI(TallasLV), SI(TonosLV), SI(BarrasLV), SI(ReferenciaLV),
        SI(NombreArticuloLV), SI(DescuentoCascadaLV), SI(VariosALV), SI(VariosBLV), SI(CajasLV),
        SI(PesoLV), SI(ParadaLV), SI(GarantiaLV), SI(NumeroSerieLV), SI(VerTotalesLV),
        SI(VehiculoLV), SI(BolsaFotosLV), SI(MetrosCuadradosLV), SI(PiezasLV), SI(UbicacionLV),
        SI(PaletsLV), SI(ContenedorLV), SI(PrecioConIvaLV), SI(CostesLV), SI(IvaIncluidoLV),
        SI(NoPermiteNegativosLV), SI(FormulaLV), SI(AvisaBajoMinimosLV), SI(TarifaFamiliaLV),
        SI(CanonLV), SI(MultiCodigosLV), SI(ProveedorLV), SI(TantoIvaLV),
        SI(PrecioReferenciaLV), SI(PrecioPiezaLV), SI(ReferenciaCliLV), SI(TipoMaterialLV),
        SI(BuscaCodigosLV), SI(LotesLV), SI(CajonesLV), SI(OtroEnvaseLV), SI(OperarioLV),
        SI(ObservacionesLV)};

// Purchase switches in load order.
const Interruptor kInterruptoresCompras[] = {
        SI(AlbaranCC), SI(SuAlbaranCC), SI(SuFacturaCC), SI(EntradaCC), SI(CentroCosteCC),
        SI(PortesCC), SI(DescuentoGeneralCC), SI(ProntoPagoCC), SI(ACuentaCC), SI(RetencionCC),
        SI(TantoRetencionCC), SI(TantoRetencionAlquilerCC), SI(FormaPagoCC), SI(AgenciaTTeCC),
        SI(RepresentanteCC), SI(AzulejoCC), SI(ListaCierraCC), SI(DivisaCC), SI(GastoCC),
        SI(MatriculaCC), SI(OrdenCompraCC), SI(AtencionDeCC), SI(PedidoVentasCC),
        SI(PlazoEntregaCC), SI(GestorCompraCC), SI(TipoPorteCC), SI(TipoCompraCC),
        SI(RecogidaCC), SI(OperarioCC), SI(TextosLC), SI(CantidadLC), SI(UnidadesALC),
        SI(UnidadesBLC), SI(UnidadesCLC), SI(TonosCalibresLC), SI(TallasColoresLC),
        SI(BarrasLC), SI(NombreArticuloLC), SI(ReferenciaLC), SI(CajasLC), SI(PesoLC),
        SI(ParadaLC), SI(NumeroSerieLC), SI(VariosALC), SI(VariosBLC), SI(DescuentoLinealLC),
        SI(DescuentoCascadaLC), SI(MetrosCuadradosLC), SI(PiezasLC), SI(UbicacionLC),
        SI(PaletsLC), SI(CostesLC), SI(EnlaceContableLC), SI(PrecioVentaLC),
        SI(FechasCaducidadLC), SI(MultiCodigosLC), SI(FinLineasLC), SI(PrecioUCLC), SI(GastoLC),
        SI(ReferenciaClienteLC), SI(FactorLC), SI(CapacidadLC), SI(LoteLC), SI(PartidaLC),
        SI(FechaCaducidadLC), SI(NumeroEtiquetasLC)};

#undef SI

// What the variable of a ticket override key keeps: the stored hash, or the hash of a key stored
// in clear by an older parameters form (cut to the key's 20 characters first); empty stays empty.
QString ClaveTicketDe(const QString& guardada) {
    if (guardada.isEmpty()) return QString();
    // A key already in stored form is returned unchanged, so loading twice gives the same value; a
    // clear key of 25 characters is hashed from its first 20.
    return EsClaveTicketCifrada(guardada) ? guardada : CifraClaveTicket(guardada.left(20));
}

}  // namespace

// The same reader serves every later call, so the Usuario one loader sets stays on it for the next
// read.
TIBAplicacion& TDMFactu::LectorOpciones() {
    if (!Aplicacion) Aplicacion = std::make_unique<TIBAplicacion>(FConfiguracion);
    return *Aplicacion;
}

// Leaves CodigoItem on the shared reader set to the last item read.
QString TDMFactu::LeeOpcion(const QString& item) {
    TIBAplicacion& lector = LectorOpciones();
    lector.CodigoItem = item;
    return lector.LeeValor();
}

// Uses the same naming as SI: OPCION(NumeroSalasCV) reads the item "NumeroSalasCV" and hands its
// text to GuardaOpcion together with the variable NumeroSalasCV.
#define OPCION(v) GuardaOpcion(v, LeeOpcion(QStringLiteral(#v)))

void TDMFactu::CargaOpcionesVentas() {
    TIBAplicacion& lector = LectorOpciones();
    // An open configuration dataset is put on its first row before the reads; the purchase loader
    // does not do this.
    if (FConfiguracion.active()) FConfiguracion.first();
    // Every item of this loader is read for the user sysdba, both the switches and the single
    // options below.
    lector.Usuario = QStringLiteral("sysdba");
    // Each switch goes through GuardaOpcion into the variable its entry points to, in
    // kInterruptoresVentas order.
    for (const auto& [item, variable] : kInterruptoresVentas) GuardaOpcion(*variable, LeeOpcion(QLatin1String(item)));

    OPCION(NumeroSalasCV);
    OPCION(NumeroMesasCV);
    OPCION(FamiliaPrensaCV);
    OPCION(CtaTpvCV);
    OPCION(SerieTPVFraCV);
    OPCION(SerieTPVCV);
    OPCION(SerieAsientoCV);
    OPCION(DepartamentoCV);
    OPCION(SerieAlbaranGranelCV);
    OPCION(SerieAlbaranEnsacadoCV);
    OPCION(FormatoFacturaGranelCV);
    OPCION(FormatoFacturaEnsacadoCV);
    OPCION(FormatoAlbaranGranelCV);
    OPCION(FormatoAlbaranEnsacadoCV);
    OPCION(FormatoAlbaranGranelContadoCV);
    OPCION(FormatoAlbaranEnsacadoContadoCV);
    OPCION(CodigoReferenciaPlantaCV);
    OPCION(CodigoVehiculoPlantaCV);
    OPCION(ArticuloPortesCV);
    OPCION(FamiliaCostesCV);
    OPCION(FamiliaGranelCV);
    OPCION(FamiliaEnsacadoCV);
    // The two ticket keys skip GuardaOpcion: a key an older form stored in clear is held hashed,
    // and an absent item leaves the key empty.
    ClaveBorraTicketCV = ClaveTicketDe(LeeOpcion(QStringLiteral("ClaveBorraTicketCV")));
    ClaveTotalTicketCV = ClaveTicketDe(LeeOpcion(QStringLiteral("ClaveTotalTicketCV")));
    OPCION(OperarioCV);
    OPCION(EnvioSMSCV);

    OPCION(OperacionCantidadLV);
    OPCION(OperacionUnidadesALV);
    OPCION(OperacionUnidadesBLV);
    OPCION(OperacionUnidadesCLV);
    OPCION(AcumularLV);
    OPCION(AnchoTextosLV);
    OPCION(AnchoTextosPLV);
    OPCION(ArticuloAbonoLV);
    OPCION(ArticuloACuentaLV);
    OPCION(ArticuloCertificacionLV);
    OPCION(ArticuloDescuentoLV);
    OPCION(ArticuloEpigrafeLV);
    // The purchase lines follow the sales item: there is no purchase item of its own.
    CanonLC = CanonLV.texto();
}

void TDMFactu::CargaOpcionesCompras() {
    TIBAplicacion& lector = LectorOpciones();
    lector.Usuario = QStringLiteral("sysdba");
    // Reads the purchase switches in kInterruptoresCompras order, the same way the sales loader
    // reads its own.
    for (const auto& [item, variable] : kInterruptoresCompras) GuardaOpcion(*variable, LeeOpcion(QLatin1String(item)));

    OPCION(ProveedoresVariosCC);
    OPCION(SerieAsientoCC);
    OPCION(SeriePedidoAutomatico);
    OPCION(SerieTraspaseAutomatico);
    OPCION(SerieRepuestosCC);
    OPCION(DepartamentoCC);
    OPCION(AgruparPagagresCC);
    OPCION(ObservacionesCC);
    OPCION(OperacionCantidadLC);
    OPCION(OperacionUnidadesALC);
    OPCION(OperacionUnidadesBLC);
    OPCION(OperacionUnidadesCLC);
    OPCION(ColorLC);
    // An article code of its own: "CostesLC" is the on/off switch of cost lines, and its "Si" or
    // "No" would end up as the article of the lines the purchase screens add.
    OPCION(ArticuloCostesLC);
    OPCION(RetencionCunicultorLC);
    // Copies the sales value as it stands at this moment: if this runs before CargaOpcionesVentas,
    // it takes whatever BuscaCodigosLV held then.
    BuscaCodigosLC = BuscaCodigosLV.texto();
}

#undef OPCION
