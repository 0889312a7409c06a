// The trade-module options (dental laboratory, textile shop, production): one field per company
// item of "Configuracion", named after the item, filled by TDMFactu::CargaParametrosProtesis,
// CargaParametrosTextil and CargaParametrosFabricacion. Same conventions as the document options:
// texts keep what their width holds, a switch is on exactly when it is "Si", and the integers are
// 16-bit (a larger stored number keeps its low 16 bits). One record per data-module set.
#pragma once

#include <QtGlobal>

#include "IBObjetos/core/TIBAplicacion.h"  // TextoLimitado

struct OpcionesModulos {
    // Laboratory.
    TextoLimitado<255> ServidorPR;
    qint16 RaizClientesPR = 0, CadenciaClientesPR = 0;
    qint16 RaizAlmacenPR = 0, CadenciaAlmacenPR = 0;
    qint16 CopiasOrdenPR = 0, CopiasAlbaranPR = 0, CopiasDeclaracionPR = 0, CopiasFacturaPR = 0;
    TextoLimitado<255> UnidadCopiaPR;
    TextoLimitado<255> DeclaracionPR;          // "Albarán + Declaración", "Factura + Declaración", "Declaración"
    TextoLimitado<255> ValoracionDocumentoPR;  // "Materiales", "Productos"
    TextoLimitado<255> ImprimirLiquidacionPR, OperarioPR, TrabajoParcialPR, DescuentoTramoPR;  // "Si" / "No"
    TextoLimitado<255> TipoFacturacionPR;                                          // "Clínica", "Paciente", "Doctor"
    qint16 FormatoOrdenPr = 0, FormatoAlbaranPPr = 0;                              // 1 to 29
    qint16 FormatoAlbaranDPr = 0, FormatoFacturaPr = 0, FormatoPresupuestoPr = 0;  // 1 to 9
    TextoLimitado<255> RellenaHuecosPr;                                            // "No", "Si"
    TextoLimitado<1> SerieOrdenPr, SerieAlbaranPr, SerieFacturaPr;
    TextoLimitado<255> OrdenBusquedaPr;      // "Por Albarán", "Por Paciente", "Por Factura", "Por Orden"
    TextoLimitado<255> ConservaPacientesPr;  // "No", "Si"

    // Textile.
    TextoLimitado<255> TextilTX, CodigoTallasColoresTX;  // "Si" / "No"
    TextoLimitado<255> CodigoTX, TallaTX, ColorTX;       // numbers of digits, 1 to 9
    TextoLimitado<2> ValesTX;
    double DescuentoTarjetaClienteTX = 0, SaldoInicialCajaTX = 0, DescuentoPromocionTX = 0;

    // Production.
    TextoLimitado<2> EscandalloVentasFa, EscandalloPedidosVentasFa, EscandalloComprasFa, EscandalloPedidosComprasFa;
    TextoLimitado<2> PedidoClienteFA, CodigoClienteFA, MaterialReferenciaFA, ProductoReferenciaFA, CosteFA;
    TextoLimitado<20> ManoObraFA;  // article code
    TextoLimitado<1> SerieFicharFA;
    TextoLimitado<2> MaterialLineaFA, ProductoLineaFA, ProductoFincaFA;
    TextoLimitado<6> OrdenPermanenteFA;  // production order number
    TextoLimitado<20> EsqueletoFA;       // article code
    TextoLimitado<2> ProduccionPR, MoldesCeramicosPR, MontajePR;
    TextoLimitado<20> TipoArticuloOperacionFA, TipoArticuloMaterialFA, TipoArticuloVentasFA;
    TextoLimitado<2> GeneraParteAutomaticoFA;
    TextoLimitado<20> ArticuloPreparacionFA;  // article code
    qint16 HoraIniFA = 0, MinutoIniFA = 0, HoraFinFA = 0, MinutoFinFA = 0;
    TextoLimitado<2> ServiciosFA;
    TextoLimitado<1> SeriePedidoProduccionFA;
    TextoLimitado<2> OrdenPorFamiliaFA, PistolaScanerFA;
};

// The record of the current data-module set; throws std::logic_error while there is none.
OpcionesModulos& OpModulos();
