// The trade-module options (dental laboratory, textile shop, production): one variable per company
// item of "Configuracion", named after the item, filled by TDMFactu::CargaParametrosProtesis,
// CargaParametrosTextil and CargaParametrosFabricacion. Same conventions as the document options:
// texts keep what their width holds, a switch is on exactly when it is "Si", and the integers are
// 16-bit (a larger stored number keeps its low 16 bits).
#pragma once

#include <QtGlobal>

#include "IBObjetos/core/TIBAplicacion.h"  // TextoLimitado

// Laboratory.
inline TextoLimitado<255> ServidorPR;
inline qint16 RaizClientesPR = 0, CadenciaClientesPR = 0;
inline qint16 RaizAlmacenPR = 0, CadenciaAlmacenPR = 0;
inline qint16 CopiasOrdenPR = 0, CopiasAlbaranPR = 0, CopiasDeclaracionPR = 0, CopiasFacturaPR = 0;
inline TextoLimitado<255> UnidadCopiaPR;
inline TextoLimitado<255> DeclaracionPR;          // "Albarán + Declaración", "Factura + Declaración", "Declaración"
inline TextoLimitado<255> ValoracionDocumentoPR;  // "Materiales", "Productos"
inline TextoLimitado<255> ImprimirLiquidacionPR, OperarioPR, TrabajoParcialPR, DescuentoTramoPR;  // "Si" / "No"
inline TextoLimitado<255> TipoFacturacionPR;  // "Clínica", "Paciente", "Doctor"
inline qint16 FormatoOrdenPr = 0, FormatoAlbaranPPr = 0;  // 1 to 29
inline qint16 FormatoAlbaranDPr = 0, FormatoFacturaPr = 0, FormatoPresupuestoPr = 0;  // 1 to 9
inline TextoLimitado<255> RellenaHuecosPr;  // "No", "Si"
inline TextoLimitado<1> SerieOrdenPr, SerieAlbaranPr, SerieFacturaPr;
inline TextoLimitado<255> OrdenBusquedaPr;  // "Por Albarán", "Por Paciente", "Por Factura", "Por Orden"
inline TextoLimitado<255> ConservaPacientesPr;  // "No", "Si"

// Textile.
inline TextoLimitado<255> TextilTX, CodigoTallasColoresTX;  // "Si" / "No"
inline TextoLimitado<255> CodigoTX, TallaTX, ColorTX;       // numbers of digits, 1 to 9
inline TextoLimitado<2> ValesTX;
inline double DescuentoTarjetaClienteTX = 0, SaldoInicialCajaTX = 0, DescuentoPromocionTX = 0;

// Production.
inline TextoLimitado<2> EscandalloVentasFa, EscandalloPedidosVentasFa, EscandalloComprasFa,
    EscandalloPedidosComprasFa;
inline TextoLimitado<2> PedidoClienteFA, CodigoClienteFA, MaterialReferenciaFA, ProductoReferenciaFA, CosteFA;
inline TextoLimitado<20> ManoObraFA;  // article code
inline TextoLimitado<1> SerieFicharFA;
inline TextoLimitado<2> MaterialLineaFA, ProductoLineaFA, ProductoFincaFA;
inline TextoLimitado<6> OrdenPermanenteFA;  // production order number
inline TextoLimitado<20> EsqueletoFA;       // article code
inline TextoLimitado<2> ProduccionPR, MoldesCeramicosPR, MontajePR;
inline TextoLimitado<20> TipoArticuloOperacionFA, TipoArticuloMaterialFA, TipoArticuloVentasFA;
inline TextoLimitado<2> GeneraParteAutomaticoFA;
inline TextoLimitado<20> ArticuloPreparacionFA;  // article code
inline qint16 HoraIniFA = 0, MinutoIniFA = 0, HoraFinFA = 0, MinutoFinFA = 0;
inline TextoLimitado<2> ServiciosFA;
inline TextoLimitado<1> SeriePedidoProduccionFA;
inline TextoLimitado<2> OrdenPorFamiliaFA, PistolaScanerFA;
