// The loaders of the trade-module options: laboratory, textile and production.
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"  // GuardaOpcion
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"

// Fills the laboratory, textile and production fields of the current OpcionesModulos record from
// the configuration items whose codes are the field names themselves. OPCION turns the field name
// into the item code with the preprocessor's stringizing, reads it with LeeOpcion and hands the
// field and the read text to GuardaOpcion, so renaming a field changes which item it reads. Each
// of the three loaders sets the option reader's user to SYSDBA before reading, then writes only
// its own fields of the record OpModulos() returns, so they can run in any order.
#define OPCION(v) GuardaOpcion(op.v, LeeOpcion(QStringLiteral(#v)))

void OpcionesFactu::CargaParametrosProtesis() {
    // Set before any OPCION read, as in the other two loaders, so each loader also works when
    // called on its own.
    LectorOpciones().Usuario = QStringLiteral("SYSDBA");
    OpcionesModulos& op = OpModulos();
    OPCION(ServidorPR);
    OPCION(RaizClientesPR);
    OPCION(CadenciaClientesPR);
    OPCION(RaizAlmacenPR);
    OPCION(CadenciaAlmacenPR);
    OPCION(CopiasOrdenPR);
    OPCION(CopiasAlbaranPR);
    OPCION(CopiasDeclaracionPR);
    OPCION(CopiasFacturaPR);
    OPCION(UnidadCopiaPR);
    OPCION(DeclaracionPR);
    OPCION(ValoracionDocumentoPR);
    OPCION(ImprimirLiquidacionPR);
    OPCION(OperarioPR);
    OPCION(TrabajoParcialPR);
    OPCION(DescuentoTramoPR);
    OPCION(TipoFacturacionPR);
    OPCION(FormatoOrdenPr);
    OPCION(FormatoAlbaranPPr);
    OPCION(FormatoAlbaranDPr);
    OPCION(FormatoFacturaPr);
    OPCION(FormatoPresupuestoPr);
    OPCION(RellenaHuecosPr);
    OPCION(SerieOrdenPr);
    OPCION(SerieAlbaranPr);
    OPCION(SerieFacturaPr);
    OPCION(OrdenBusquedaPr);
    OPCION(ConservaPacientesPr);
}

void OpcionesFactu::CargaParametrosTextil() {
    LectorOpciones().Usuario = QStringLiteral("SYSDBA");
    OpcionesModulos& op = OpModulos();
    OPCION(TextilTX);
    OPCION(CodigoTallasColoresTX);
    OPCION(CodigoTX);
    OPCION(TallaTX);
    OPCION(ColorTX);
    OPCION(ValesTX);
    OPCION(DescuentoTarjetaClienteTX);
    OPCION(SaldoInicialCajaTX);
    OPCION(DescuentoPromocionTX);
}

void OpcionesFactu::CargaParametrosFabricacion() {
    LectorOpciones().Usuario = QStringLiteral("SYSDBA");
    OpcionesModulos& op = OpModulos();
    OPCION(EscandalloVentasFa);
    OPCION(EscandalloPedidosVentasFa);
    OPCION(EscandalloComprasFa);
    OPCION(EscandalloPedidosComprasFa);
    OPCION(PedidoClienteFA);
    OPCION(CodigoClienteFA);
    OPCION(MaterialReferenciaFA);
    OPCION(ProductoReferenciaFA);
    OPCION(CosteFA);
    OPCION(ManoObraFA);
    OPCION(SerieFicharFA);
    OPCION(MaterialLineaFA);
    OPCION(ProductoLineaFA);
    OPCION(ProductoFincaFA);
    OPCION(OrdenPermanenteFA);
    OPCION(EsqueletoFA);
    // These three items carry the PR suffix but are loaded here, with the production options, and
    // not by CargaParametrosProtesis.
    OPCION(ProduccionPR);
    OPCION(MoldesCeramicosPR);
    OPCION(MontajePR);
    OPCION(TipoArticuloOperacionFA);
    OPCION(TipoArticuloMaterialFA);
    OPCION(TipoArticuloVentasFA);
    OPCION(GeneraParteAutomaticoFA);
    OPCION(ArticuloPreparacionFA);
    OPCION(HoraIniFA);
    OPCION(MinutoIniFA);
    OPCION(HoraFinFA);
    OPCION(MinutoFinFA);
    OPCION(ServiciosFA);
    OPCION(SeriePedidoProduccionFA);
    OPCION(OrdenPorFamiliaFA);
    OPCION(PistolaScanerFA);
}

#undef OPCION
