// The loaders of the sales and purchase document options.
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ParametrosFactu.h"

namespace {

// The item is the field's own name.
template <class Registro>
using Interruptor = std::pair<const char*, TextoLimitado<2> Registro::*>;
// Stringizing gives the item read and the field written one shared name, so a switch cannot be
// loaded from another item. The member pointer only fits TextoLimitado<2> fields.
#define SI(v) Interruptor<OpcionesVentas>{#v, &OpcionesVentas::v}
// The same pairing for the purchase record.
#define SC(v) Interruptor<OpcionesCompras>{#v, &OpcionesCompras::v}

// Sales switches in load order: header items, then line items.
const Interruptor<OpcionesVentas> kInterruptoresVentas[] = {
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
const Interruptor<OpcionesCompras> kInterruptoresCompras[] = {
        SC(AlbaranCC), SC(SuAlbaranCC), SC(SuFacturaCC), SC(EntradaCC), SC(CentroCosteCC),
        SC(PortesCC), SC(DescuentoGeneralCC), SC(ProntoPagoCC), SC(ACuentaCC), SC(RetencionCC),
        SC(TantoRetencionCC), SC(TantoRetencionAlquilerCC), SC(FormaPagoCC), SC(AgenciaTTeCC),
        SC(RepresentanteCC), SC(AzulejoCC), SC(ListaCierraCC), SC(DivisaCC), SC(GastoCC),
        SC(MatriculaCC), SC(OrdenCompraCC), SC(AtencionDeCC), SC(PedidoVentasCC),
        SC(PlazoEntregaCC), SC(GestorCompraCC), SC(TipoPorteCC), SC(TipoCompraCC),
        SC(RecogidaCC), SC(OperarioCC), SC(TextosLC), SC(CantidadLC), SC(UnidadesALC),
        SC(UnidadesBLC), SC(UnidadesCLC), SC(TonosCalibresLC), SC(TallasColoresLC),
        SC(BarrasLC), SC(NombreArticuloLC), SC(ReferenciaLC), SC(CajasLC), SC(PesoLC),
        SC(ParadaLC), SC(NumeroSerieLC), SC(VariosALC), SC(VariosBLC), SC(DescuentoLinealLC),
        SC(DescuentoCascadaLC), SC(MetrosCuadradosLC), SC(PiezasLC), SC(UbicacionLC),
        SC(PaletsLC), SC(CostesLC), SC(EnlaceContableLC), SC(PrecioVentaLC),
        SC(FechasCaducidadLC), SC(MultiCodigosLC), SC(FinLineasLC), SC(PrecioUCLC), SC(GastoLC),
        SC(ReferenciaClienteLC), SC(FactorLC), SC(CapacidadLC), SC(LoteLC), SC(PartidaLC),
        SC(FechaCaducidadLC), SC(NumeroEtiquetasLC)};

#undef SC
#undef SI

// What the field of a ticket override key keeps: the stored hash, or the hash of a key stored
// in clear by an older parameters form (cut to the key's 20 characters first); empty stays empty.
QString ClaveTicketDe(const QString& guardada) {
    // An empty value means no key is set; it stays empty, and ClaveTicketCorrecta then rejects any
    // typed key.
    if (guardada.isEmpty()) return QString();
    // A value in either hashed form is kept. Anything else is taken as a clear key, cut to 20
    // characters and hashed upper-cased, so a stored "abc" is kept as the hash of "ABC".
    return EsClaveTicketCifrada(guardada) ? guardada : CifraClaveTicket(guardada.left(20));
}

}  // namespace

// Both references are held, not copied, so the parameters and the dataset set must outlive this
// loader.
OpcionesFactu::OpcionesFactu(ParametrosFactu& Parametros, ConjuntosFactu& Conjuntos)
    : parametros_(Parametros), conjuntos_(Conjuntos) {}

TIBAplicacion& OpcionesFactu::LectorOpciones() { return parametros_.LectorParametros(); }

// The item is set on the shared reader before LeeValor, so each call replaces the item of the one
// before. The user must already be set by the caller.
QString OpcionesFactu::LeeOpcion(const QString& item) {
    TIBAplicacion& lector = LectorOpciones();
    lector.CodigoItem = item;
    return lector.LeeValor();
}

// Stringizes the field name as the item and stores it through the GuardaOpcion overload for the
// field's type.
#define OPCION(v) GuardaOpcion(op.v, LeeOpcion(QStringLiteral(#v)))

// Order matters: the configuration dataset goes to its first row if open, the reader's user is set
// to "sysdba", and only then are items read.
void OpcionesFactu::CargaOpcionesVentas() {
    TIBAplicacion& lector = LectorOpciones();
    if (conjuntos_.FConfiguracion.active()) conjuntos_.FConfiguracion.first();
    lector.Usuario = QStringLiteral("sysdba");
    OpcionesVentas& op = OpVentas();
    // Each table entry is read by its field name into its two-character field. A stored "Sin"
    // becomes "Si" and counts as on.
    for (const auto& [item, campo] : kInterruptoresVentas) GuardaOpcion(op.*campo, LeeOpcion(QLatin1String(item)));
    // The configuration form sets the expiry dates as a line switch; a header item, where a company
    // has one, still wins.
    if (op.FechasCaducidadCV.texto().trimmed().isEmpty())
        GuardaOpcion(op.FechasCaducidadCV, LeeOpcion(QStringLiteral("FechasCaducidadLV")));

    // The remaining items are read one by one because their types differ. Integers go through the
    // numeric overload, and texts keep what their width holds, so CtaTpvCV keeps 9 characters.
    OPCION(NumeroSalasCV);
    OPCION(NumeroMesasCV);
    OPCION(FamiliaPrensaCV);
    OPCION(CtaTpvCV);
    OPCION(SerieTPVFraCV);
    OPCION(SerieTPVCV);
    OPCION(SerieAsientoCV);
    // DepartamentoCV is an integer, so an empty or invalid item gives 0.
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
    // The two ticket keys skip GuardaOpcion and go through ClaveTicketDe, so a key stored in clear
    // is hashed as it loads.
    op.ClaveBorraTicketCV = ClaveTicketDe(LeeOpcion(QStringLiteral("ClaveBorraTicketCV")));
    op.ClaveTotalTicketCV = ClaveTicketDe(LeeOpcion(QStringLiteral("ClaveTotalTicketCV")));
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
    OpCompras().CanonLC = op.CanonLV.texto();
}

// Unlike the sales loader, it does not move the configuration dataset to its first row. It sets
// the same "sysdba" user before reading.
void OpcionesFactu::CargaOpcionesCompras() {
    TIBAplicacion& lector = LectorOpciones();
    lector.Usuario = QStringLiteral("sysdba");
    OpcionesCompras& op = OpCompras();
    // The purchase switches load through the same name-and-member table loop.
    for (const auto& [item, campo] : kInterruptoresCompras) GuardaOpcion(op.*campo, LeeOpcion(QLatin1String(item)));

    OPCION(ProveedoresVariosCC);
    OPCION(SerieAsientoCC);
    OPCION(SeriePedidoAutomatico);
    OPCION(SerieTraspaseAutomatico);
    OPCION(SerieRepuestosCC);
    // DepartamentoCC, like its sales twin, becomes 0 when empty or invalid.
    OPCION(DepartamentoCC);
    OPCION(AgruparPagaresCC);
    OPCION(ObservacionesCC);
    OPCION(OperacionCantidadLC);
    OPCION(OperacionUnidadesALC);
    OPCION(OperacionUnidadesBLC);
    OPCION(OperacionUnidadesCLC);
    OPCION(ColorLC);
    // An article code of its own: "CostesLC" is the on/off switch of cost lines, and its "Si" or
    // "No" would end up as the article of the lines the purchase screens add.
    // The configuration form keeps it as "ArticuloGastosLC".
    GuardaOpcion(op.ArticuloCostesLC, LeeOpcion(QStringLiteral("ArticuloGastosLC")));
    // Goes through the real-number overload.
    OPCION(RetencionCunicultorLC);
    // Copies the sales record as it stands. If the sales loader has not run for this set,
    // BuscaCodigosLC gets that record's default.
    op.BuscaCodigosLC = OpVentas().BuscaCodigosLV.texto();
}

#undef OPCION
