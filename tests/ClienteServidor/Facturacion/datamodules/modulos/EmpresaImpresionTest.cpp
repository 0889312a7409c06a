// Print queries of sales and purchase documents on a company database: the column aliases the
// stored designs print by, every query accepted by the server with its callers' completions, and
// the rows they give for small documents.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ConsultasPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Every switch the print queries read, as the parameters form stores them, in the current set.
std::vector<TextoLimitado<2>*> OpcionesDocumentos() {
    // OpVentas() and OpCompras() hand back references, so assigning through the pointers below
    // changes the very objects the builders read later.
    OpcionesVentas& v = OpVentas();
    OpcionesCompras& c = OpCompras();
    // PonOpciones sets exactly these switches and no others; a switch left out of this list keeps
    // whatever value it had between tests.
    return {
        // sales headers
        &v.FormaPagoCV, &v.RepresentanteCV, &v.ColaboradorCV, &v.CentroCosteCV, &v.ReferenciaClienteCV, &v.VehiculoCV,
        &v.ZonaVentaCV, &v.DivisaCV, &v.CambioCV, &v.AgenciaTTeCV, &v.DescuentoGeneralCV, &v.ProntoPagoCV,
        &v.AzulejoCV, &v.AridosCV, &v.MontadoresCV, &v.ParqueInfantilCV, &v.PantallaTactilCV, &v.MesasTactilCV,
        &v.MensajeriaCV, &v.NavieraCV, &v.TeleVentaTPV, &v.CajaCV,
        // sales lines
        &v.AlbaranLV, &v.FechaLV, &v.TarifaLV, &v.DescuentoClienteLV, &v.DescuentoArticuloLV, &v.CantidadLV,
        &v.UnidadesALV, &v.UnidadesBLV, &v.UnidadesCLV, &v.UnidadesDLV, &v.UnidadesELV, &v.UnidadesFLV,
        &v.UnidadesGLV, &v.UnidadesHLV, &v.TallasLV, &v.TonosLV, &v.BarrasLV, &v.VariosALV, &v.VariosBLV, &v.CajasLV,
        &v.PesoLV, &v.GarantiaLV, &v.NumeroSerieLV, &v.MetrosCuadradosLV, &v.PiezasLV, &v.PaletsLV,
        &v.DescuentoCascadaLV, &v.ContenedorLV, &v.ProveedorLV, &v.PrecioPiezaLV, &v.LotesLV, &v.CajonesLV,
        &v.ReferenciaCliLV, &v.TipoMaterialLV, &v.CanonLV,
        // purchase headers and lines
        &c.FormaPagoCC, &c.RepresentanteCC, &c.CentroCosteCC, &c.AgenciaTTeCC, &c.GastoCC, &c.DescuentoGeneralCC,
        &c.ProntoPagoCC, &c.CantidadLC, &c.UnidadesALC, &c.UnidadesBLC, &c.UnidadesCLC, &c.PesoLC, &c.CajasLC,
        &c.MetrosCuadradosLC, &c.PiezasLC, &c.PaletsLC, &c.TonosCalibresLC, &c.TallasColoresLC, &c.CostesLC,
        &c.DescuentoLinealLC, &c.VariosALC, &c.VariosBLC, &c.NumeroSerieLC, &c.BarrasLC, &c.ReferenciaLC,
        &c.ReferenciaClienteLC,
    };
}
// The module switches are a wider text type than the document switches, so they come back in a
// list of their own type; PonOpciones walks both lists.
std::vector<TextoLimitado<255>*> OpcionesDeModulos() {
    OpcionesModulos& m = OpModulos();
    return {&m.TrabajoParcialPR, &m.DescuentoTramoPR, &m.TextilTX};
}

using Ventas = TDMFactu::CabeceraVentas;
using Compras = TDMFactu::CabeceraCompras;

// simplified() trims the ends and collapses every run of blanks and line breaks into one blank,
// and toUpper() matches the upper-cased names Alias returns. So "  factura \n albaran " becomes
// "FACTURA ALBARAN", and the literal fragments may start or end with blanks without doubling the
// separator.
QString Normaliza(const char* nombres) { return QString(nombres).simplified().toUpper(); }
// The same text as std::string, the type Alias returns, so EXPECT_EQ can compare the two directly.
std::string Lista(const char* nombres) { return Normaliza(nombres).toStdString(); }

// ---- The aliases of the Part's lists, in order, as the server names the columns.

// Sales header, every switch off, one warehouse, no laboratory, invoice kind.
const char* const kCabeceraVentasApertura0 = "FACTURA PINTAFACTURA ALBARAN PEDIDO TICKET PINTATICKET";
// In the plain list the ticket pair TICKET PINTATICKET and FECHATIC sit where the complete list
// has ORDEN and FECHAORD.
const char* const kCabeceraVentasFechas =
    "PERIODO FECHASISTEMA FIRMA FECHAFRA OTRAFRA FECHAALB TIPOFACTURA FECHATIC HORATIC";
// The document block is shared by both sales header lists; the complete list writes it inline,
// right after NOMBREMESA.
const char* const kCabeceraVentasDocumento =
    "CODIGO NUMEROPAGINA CLIENTE DENOMINACION SUPEDIDO CONDICIONVENTA FORMAENVIO CONDICIONENTREGA PUERTOSALIDA "
    "PUERTODESTINO EMPRESATTE DIMENSIONES SUMABULTOS PESOBRUTOCABECERA PESONETOCABECERA CUBICAJE MERCANCIA COMENSALES";
// The customer block is reused verbatim by the plain and the complete header lists, so a change
// here changes both expectations at once.
const char* const kCabeceraVentasCliente =
    "DOCUMENTO AMPLIACIONNOMBRE DIRECCION DIRECCIONB AMPLIACIONDIR NUMERO POBLACION POSTAL POBLACIONPOSTAL "
    "PROVINCIA PAIS NIF TELEFONO FAX MOVIL NOMBRECOMERCIAL DENOMINACIONENVIO DIRECCIONENVIO POBLACIONENVIO "
    "OTROENVIO PAISENVIO AMPLIACIONENVIO NOMBREBANCO DIRECCIONBANCO POBLACIONBANCO CUENTABANCO ENTIDADBANCO "
    "SUCURSALBANCO DIGITOCONTROLBANCO CODIGOIBAN OBS1 OBS2 OBS3 OBS4 DTOCOMERCIAL DTOPRONTOPAGO TIPONIF IDIOMA "
    "TIPOIVA EMAIL COPIASFACTURAS FORMATOFACTURA COLORCLINICA OBS1DOCUMENTO OBS2DOCUMENTO OBS3DOCUMENTO "
    "OBS4DOCUMENTO IMPORTE0 IMPORTE1 IMPORTE2 IMPORTE3 IMPORTE4 IMPORTE5 IMPORTES";
// The totals block is also shared by both lists, and SUMAUNIDADES closes it in each.
const char* const kCabeceraVentasTotales =
    "BASE0 BASE1 BASE2 BASE3 BASE4 BASE5 IVA1 IVA2 IVA3 IVA4 IVA5 RE1 RE2 RE3 RE4 RE5 BASES IVAS RECS TOTALES "
    "TOTALIVAINCLUIDO LIQUIDO IMPORTEDIVISA TOTALDIVISA TANTOIVA1 TANTOIVA2 TANTOIVA3 TANTOIVA4 TANTOIVA5 "
    "TANTORE1 TANTORE2 TANTORE3 TANTORE4 TANTORE5 SUMAUNIDADES";
// The closing block ends the plain list, but in the complete list the laboratory block (DESGLOSADA
// through IMPLANTE) follows it. DIMENSIONES and EMPRESATTE appear here a second time, as in the
// document block, and those repeats are part of the expected order.
const char* const kCabeceraVentasCierre =
    "PORTES ACUENTA SUMATOTALESPARCIALES RETENCION TANTORETENCIONCAB ENTREGA DEVUELTA COBRADO FECHACOBRO "
    "LISTADAFACTURA LISTADOALBARAN LISTADORECIBOS LISTADOTICKET CONTABILIZADA DOCUMENTOCERRADO COBRADA "
    "COBRADOALBARAN PARADA MARCADOCEE COPIA CONTENEDOR PRECINTO IMPORTEEMBALAJE IMPORTEFLETE IMPORTESEGURO "
    "IMPORTEINSPECCION DIMENSIONES EMPRESATTE FORMATOFACTURACAB";

// Fragments joined with single blanks, in the server's column order. FASE SUBCOSTE sits between
// the document and customer blocks, and the sum columns plus PARTIDAESTADISTICA sit between totals
// and closing. The adjacent literals "...SUMATOTALD " "PARTIDAESTADISTICA " join at compile time.
QString CabeceraVentasSinOpciones() {
    return Normaliza(kCabeceraVentasApertura0) + ' ' + Normaliza(kCabeceraVentasFechas) + ' ' +
           Normaliza(kCabeceraVentasDocumento) + " FASE SUBCOSTE " + Normaliza(kCabeceraVentasCliente) + ' ' +
           Normaliza(kCabeceraVentasTotales) + " SUMACAJONES SUMAPIEZAS SUMATOTALA SUMATOTALB SUMATOTALC SUMATOTALD "
           "PARTIDAESTADISTICA " + Normaliza(kCabeceraVentasCierre);
}

// Every switch on, two warehouses, laboratory edition, invoice kind.
QString CabeceraVentasCompleta() {
    // The complete list opens with ORDEN and FECHAORD instead of the ticket pair. Next come the
    // laboratory, payment, agent, warehouse, cost centre, reference, zone, currency, carrier,
    // vehicle and telesales blocks, all before the shared customer block. Names such as
    // PUERTOSALIDA, NOMBRECHICO, CHICO and SUMAKILOS appear twice, and each occurrence is a
    // separate column that must stay in place.
    return Normaliza(
        "FACTURA PINTAFACTURA ALBARAN PEDIDO ORDEN "
        "PERIODO FECHASISTEMA FIRMA FECHAFRA OTRAFRA FECHAALB TIPOFACTURA FECHAORD HORATIC "
        "NOMBREMESA "
        "CODIGO NUMEROPAGINA CLIENTE DENOMINACION SUPEDIDO CONDICIONVENTA FORMAENVIO CONDICIONENTREGA PUERTOSALIDA "
        "PUERTODESTINO EMPRESATTE DIMENSIONES SUMABULTOS PESOBRUTOCABECERA PESONETOCABECERA CUBICAJE MERCANCIA "
        "COMENSALES "
        "CLINICA DOCTOR PACIENTE DECLARACION PUERTOSALIDA PUERTODESTINO NIFPACIENTE "
        "FASE "
        "FORMAPAGO NOMBREFORMAPAGO MEDIOPAGO CODIGOSWIFT TESORERIA PREVISION IMPORTE1 VENCIMIENTO1 IMPORTE2 "
        "VENCIMIENTO2 IMPORTE3 VENCIMIENTO3 IMPORTE4 VENCIMIENTO4 FPTEXTO1 FPTEXTO2 FPTEXTO3 FPTEXTO4 FPTEXTO5 "
        "FPTEXTO6 FPTEXTO7 FPTEXTO8 "
        "REPRESENTANTE NOMBREREPRESENTANTE COLABORADOR "
        "ALMACEN NOMBREALMACEN DIRECCIONALMACEN POBLACIONPOSTALALMACEN TELEFONOALMACEN "
        "CENTROCOSTE NOMBRECENTROCOSTE SUBCOSTE "
        "REFERENCIACLIENTE TANTORETENCION NOMBREREFERENCIACLIENTE UBICACION1 UBICACION2 UBICACION3 UBICACION4 "
        "TOTALCERTIFICACION TOTALCERTIFICACIONACTUAL TOTALCERTIFICACIONANTERIOR OBS1REFERENCIA OBS2REFERENCIA "
        "CUENTABANCOREF ENTIDADBANCOREF SUCURSALBANCOREF DIGITOCONTROLREF NOMBREREFERENCIACLIENTE ANTICIPO1 "
        "ANTICIPO2 ANTICIPO3 ANTICIPO4 ANTICIPO5 ANTICIPO6 ANTICIPO7 ANTICIPO8 ANTICIPO9 "
        "CLIENTETICKET ZONAVENTA NOMBREZONAVENTA "
        "DIVISA NOMBREDIVISA ABREVIACION EMBALAJEDIVISA FLETEDIVISA SEGURODIVISA INSPECCIONDIVISA CAMBIO "
        "AGENCIATTE NOMBREAGENCIATTE TELEFONOAGENCIATTE MONTADORES CHICO NOMBRECHICO "
        "VEHICULO MATRICULA CONDUCTOR REMOLQUE TIPOVEHICULO NOMBREVEHICULO NOMBRECLIENTE TARAALBARAN "
        "PESONETOALBARAN PESOBRUTOALBARAN BUQUE PULSERA NOMBRECHICO "
        "CHICO NOMBRETELEVENTA TELEFONOTELEVENTA DIRECCIONTELEVENTA POSTALTELEVENTA POBLACIONTELEVENTA CAJACOBRO ") + ' ' +
        Normaliza(kCabeceraVentasCliente) + ' ' +
        Normaliza(" DTOGENERAL0 DTOGENERAL1 DTOGENERAL2 DTOGENERAL3 DTOGENERAL4 DTOGENERAL5 DTOSGENERAL TANTOGENERAL "
                  "DTOPRONTOPAGO0 DTOPRONTOPAGO1 DTOPRONTOPAGO2 DTOPRONTOPAGO3 DTOPRONTOPAGO4 DTOPRONTOPAGO5 "
                  "DTOSPRONTOPAGO SUMADESCUENTOSLINEAS ") + ' ' +
        Normaliza(kCabeceraVentasTotales) + ' ' +
        Normaliza(
            " SUMACANTIDAD SUMAUNIDADESA SUMAUNIDADESB SUMAUNIDADESC SUMAUNIDADESD SUMAUNIDADESE SUMAUNIDADESF "
            "SUMAUNIDADESG SUMAUNIDADESH SUMAPESO PESOBRUTO SUMACAJONES SUMACAJAS SUMAMETROSCUADRADOS SUMAPALETS "
            "SUMAKILOS SUMAML SUMAPIEZAS SUMATOTALA SUMATOTALB SUMATOTALC SUMATOTALD PARTIDAESTADISTICA "
            "SUMAPUENTE SUMACANON SUMAKILOS SUMAOTROSNACIONAL SUMADIRECCION SUMAPUERTO SUMAESPERA SUMAKILOMETROS "
            "SUMAEXCESOS SUMAFURGONETA SUMAOTROSLOCAL DESCUENTOPARACABECERA MESA "
            "SHIPPER CONSIGNEE NIFSHIPPER NOMBRESHIPPER DIRECCIONSHIPPER POSTALSHIPPER POBLACIONSHIPPER "
            "PROVINCIASHIPPER PAISSHIPPER NOMBRECONSIGNEE NIFCONSIGNEE DIRECCIONCONSIGNEE POSTALCONSIGNEE "
            "POBLACIONCONSIGNEE PROVINCIACONSIGNEE PAISCONSIGNEE ") + ' ' +
        Normaliza(kCabeceraVentasCierre) + ' ' +
        Normaliza(
            " DESGLOSADA TIPOFACTURA FECHAA FECHAB FECHAC HORA RESPONSABLE NOMBREEMPRESA DIRECCIONEMPRESA "
            "POBLACIONEMPRESA LICENCIAEMPRESA NIFEMPRESA NOMBRECLINICA DIRECCIONCLINICA POBLACIONCLINICA NIFCLINICA "
            "NOMBREDOCTOR COLEGIADO NIFDOCTOR DIRECCIONDOCTOR POBLACIONDOCTOR NOMBREPACIENTE DIRECCIONPACIENTE "
            "POBLACIONPACIENTE NIFPACIENTE MUESTRARIO COLORBASE METAL INCIDENCIA1 INCIDENCIA2 INCIDENCIA3 "
            "INCIDENCIA4 ESQUELETICOSUPERIOR ESQUELETICOINFERIOR COMPLETASUPERIOR COMPLETAINFERIOR "
            "PARCIALSUPERIOR PARCIALINFERIOR METALPORCELANA METALRESINA CORONAMETALICA REBASADOSUPERIOR "
            "REBASADOINFERIOR COMPOSTURASUPERIOR COMPOSTURAINFERIOR ANCLAJES PROVISIONALRESINA CORONAJACKET "
            "CORONARICHMOND ORTODONCIA CUADRANTE1 CUADRANTE2 CUADRANTE3 CUADRANTE4 IMPLANTE");
}

// The plain sales lines lack FECHALINEAL and ALBARANLINEA, which is why the position test skips
// those two orders while the switches are off.
const char* const kLineasVentasSinOpciones =
    "CABECERADOCUMENTO FACTURA ALBARANCABECERA FECHAALBARANCABECERA ALBARANCABECERA1 FECHAALBARANCABECERA1 "
    "ALBARANCABECERA2 FECHAALBARANCABECERA2 CONTENEDOR PRECINTO MATRICULACABECERA SUPEDIDOCABECERA SUREFERENCIA "
    "PEDIDOCABECERA TICKETCABECERA TIPOFACTURA IDIOMA PRIMARIO LINEADOCUMENTO ARTICULO PRODUCTO DENOMINACION "
    "AMPLIACION TIPOARTICULO BARRAS NOMBREUNIDADES MODELO REFERENCIAPROVEEDOR AMPLIACION FAMILIA ESTADISTICA "
    "TEXTOS UNIDADES FACTOR VEHICULO TOTALUNIDADES BOLSAFOTOS PRECIO PRECIOCONIVA PRECIOIVAINCLUIDO "
    "TOTALIVAINCLUIDO PRECIODISIVA IMPORTEDIVISA IMPORTE IMPORTE1 IMPORTE2 IVA CUOTAIVA TOTAL ULTIMACOMPRA "
    "IMPORTEPRESUPUESTO TONO";

// Complete sales lines, with every switch and the laboratory edition on. Names like CONTENEDOR,
// PIEZAS, KILOS, OTROS and LOTE repeat, each as its own column in order.
const char* const kLineasVentasCompletas =
    "CABECERADOCUMENTO FECHALINEAL ALBARANLINEA FACTURA ALBARANCABECERA FECHAALBARANCABECERA ALBARANCABECERA1 "
    "FECHAALBARANCABECERA1 ALBARANCABECERA2 FECHAALBARANCABECERA2 CONTENEDOR PRECINTO MATRICULACABECERA "
    "SUPEDIDOCABECERA SUREFERENCIA PEDIDOCABECERA TICKETCABECERA REFERENCIACABECERA TIPOFACTURA IDIOMA PRIMARIO "
    "LINEADOCUMENTO ARTICULO PRODUCTO DENOMINACION DENOMINACIONSIN DENOMINACIONCANON AMPLIACION TIPOARTICULO "
    "BARRAS NOMBREUNIDADES MODELO REFERENCIAPROVEEDOR AMPLIACION FAMILIA ESTADISTICA TONO CALIBRE COLORARTICULO "
    "FORMATOARTICULO CALIDADARTICULO TALLA COLOR TEXTOS UNIDADES FACTOR VEHICULO DTOCASCADA1 DTOCASCADA2 "
    "DTOCASCADA3 DTOCASCADA4 DTOCASCADA5 CANTIDAD UNIDADESA UNIDADESB UNIDADESC UNIDADESD UNIDADESE UNIDADESF "
    "UNIDADESG UNIDADESH TOTALUNIDADES PUENTE CANON KILOS OTROS DIRECCION PUERTO ESPERA KILOMETROS EXCESOS "
    "FURGONETA OTROS DESTINO TARIFA BOLSAFOTOS PRECIO PRECIOCONIVA PRECIOIVAINCLUIDO TOTALIVAINCLUIDO "
    "PRECIODISIVA IMPORTEDIVISA DESCUENTO VARIOSA VARIOSB CAJAS PESO METROSCUADRADOS PIEZAS PALETS CAJONES "
    "CONTENEDOR PRECINTO METROS PIEZAS UNID KILOS ML OTROS LOTE REGISTRO IMPORTE IMPORTE1 IMPORTE2 IVA CUOTAIVA "
    "TOTAL ULTIMACOMPRA IMPORTEPRESUPUESTO TONO GARANTIA NUMEROSERIE BARRAS REFERENCIA TIPOMATERIAL PRECIOPIEZA "
    "PRECIOPORTE PRECIOYPORTE PRODUCTO LOTE DESCUENTO NOMBREPRODUCTO NOMBREPACIENTE NOMBREPACIENTELINEAS "
    "NOMBREDOCTORLINEAS CANON REFERENCIACLIENTE TIPOVEHICULO PROVEEDOR NOMBREPROVEEDOR";

// The sales totals list is checked only once, with the switches off.
const char* const kTotalesVentas =
    "DOCUMENTOCERRADO LISTADAFACTURA TOTAL LIQUIDO LIQUIDOIVAINCLUIDO FORMAPAGO FECHAFRA CODIGO ALMACEN "
    "SUMATOTALESPARCIALES TOTALIVAINCLUIDO ACUENTA CONTABILIZADA MEDIOPAGO PERIODO";

// This opening block starts both purchase header lists. The complete list puts its optional block
// right after it, while the plain list goes straight on to the amounts.
const char* const kCabeceraComprasPrincipio =
    "ENTRADA ALBARAN NUESTROPEDIDO PERIODO FECHASISTEMA NUMEROPAGINA SUFACTURA SUALBARAN SUFECHA CODIGO PROVEEDOR "
    "DENOMINACION DIRECCION DIRECCIONB NUMERO POBLACION POSTAL POBLACIONPOSTAL PROVINCIA NIF TIPONIF "
    "NOMBRECOMERCIAL FECHAFRA FECHAALB";
// The VAT block is shared by both purchase header lists.
const char* const kCabeceraComprasIvas =
    "BASE0 BASE1 BASE2 BASE3 BASE4 BASE5 IVA1 IVA2 IVA3 IVA4 IVA5 RE1 RE2 RE3 RE4 RE5 BASES IVAS RECS TOTALES "
    "SUMAUNIDADES";
// The closing block is last in both purchase header lists.
const char* const kCabeceraComprasFin =
    "SUMATOTALA SUMATOTALB SUMATOTALC PORTES ACUENTA LIQUIDO RETENCION TANTORETENCION RETENCIONAGRICULTURA "
    "RETENCIONCUNICULTOR RETENCIONALQUILER LISTADAFACTURA LISTADOALBARAN LISTADORECIBOS CONTABILIZADA "
    "DOCUMENTOCERRADO COBRADA AJUSTE TANTOIVA1 TANTOIVA2 TANTOIVA3 TANTOIVA4 TANTOIVA5 TANTORE1 TANTORE2 "
    "TANTORE3 TANTORE4 TANTORE5 PARADA EXPORTACION";
// The per-class amounts follow the opening block in the plain list. In the complete list they
// follow the optional block and come before the discounts.
const char* const kImportesCompras = "DOCUMENTO IMPORTE0 IMPORTE1 IMPORTE2 IMPORTE3 IMPORTE4 IMPORTE5 IMPORTES";

// Plain purchase header: opening, amounts, VAT and closing, each normalized and joined with one
// blank.
QString CabeceraComprasSinOpciones() {
    return Normaliza(kCabeceraComprasPrincipio) + ' ' + Normaliza(kImportesCompras) + ' ' +
           Normaliza(kCabeceraComprasIvas) + ' ' + Normaliza(kCabeceraComprasFin);
}

// Normaliza drops the leading and trailing blanks inside the inline fragments, so joining with ' '
// yields single separators.
QString CabeceraComprasCompleta() {
    return Normaliza(kCabeceraComprasPrincipio) + ' ' +
           Normaliza(" FORMAPAGO NOMBREFORMAPAGO IMPORTE1 VENCIMIENTO1 IMPORTE2 VENCIMIENTO2 IMPORTE3 VENCIMIENTO3 "
                     "IMPORTE4 VENCIMIENTO4 REPRESENTANTE NOMBREREPRESENTANTE ALMACEN NOMBREALMACEN CENTROCOSTE "
                     "NOMBRECENTROCOSTE SUBCOSTE AGENCIATTE NOMBREAGENCIATTE TELEFONOAGENCIATTE GASTO "
                     "OBSCUNICULTOR PESOBRUTO JAULAS CONEJOS TARA PESONETO PESOMEDIO PESONETO1 PESOCANAL "
                     "RENDIMIENTO CANALES PESOMEDIOCANAL CONEJOCUNICULTOR CONEJOMATADERO PESOTOTAL2 "
                     "KILOSCUNICULTOR KILOSMATADERO KILOS1VENTA CANAL1VENTA PNGCJA PNCCJA ABONO PESONETO2 "
                     "DECOMISO ") + ' ' +
           Normaliza(kImportesCompras) + ' ' +
           Normaliza(" DTOGENERAL0 DTOGENERAL1 DTOGENERAL2 DTOGENERAL3 DTOGENERAL4 DTOGENERAL5 DTOSGENERAL "
                     "DTOPRONTOPAGO0 DTOPRONTOPAGO1 DTOPRONTOPAGO2 DTOPRONTOPAGO3 DTOPRONTOPAGO4 DTOPRONTOPAGO5 "
                     "DTOSPRONTOPAGO ") + ' ' +
           Normaliza(kCabeceraComprasIvas) + ' ' +
           Normaliza(" SUMACANTIDAD SUMAUNIDADESA SUMAUNIDADESB SUMAUNIDADESC SUMAPESO SUMACAJAS "
                     "SUMAMETROSCUADRADOS SUMAPIEZAS SUMAPALETS ") + ' ' +
           Normaliza(kCabeceraComprasFin);
}

// Plain purchase lines, compared after Lista upper-cases them and collapses the blanks.
const char* const kLineasComprasSinOpciones =
    "CABECERADOCUMENTO ENTRADA ALBARANCABECERA FECHAALBARANCABECERA LINEADOCUMENTO ARTICULO DENOMINACION FAMILIA "
    "TIPOARTICULO TEXTOS UNIDADES TOTALUNIDADES PRECIO IMPORTE IVA CUOTAIVA TOTAL ULTIMACOMPRA PRECIODISIVA "
    "IMPORTEDIVISA";
// Complete purchase lines; NUMEROSERIE, BARRAS and REFERENCIA close the list.
const char* const kLineasComprasCompletas =
    "CABECERADOCUMENTO ENTRADA ALBARANCABECERA FECHAALBARANCABECERA LINEADOCUMENTO ARTICULO DENOMINACION FAMILIA "
    "TIPOARTICULO OBSARTICULO TONO CALIBRE TALLA COLOR TEXTOS CENTROCOSTE UNIDADES CANTIDAD UNIDADESA UNIDADESB "
    "UNIDADESC TOTALUNIDADES PRECIO DESCUENTO VARIOSA VARIOSB CAJAS PESO METROSCUADRADOS PALETS IMPORTE IVA "
    "CUOTAIVA TOTAL ULTIMACOMPRA PRECIODISIVA IMPORTEDIVISA NUMEROSERIE BARRAS REFERENCIA";
// The purchase totals are checked only with the switches off.
const char* const kTotalesCompras =
    "DOCUMENTOCERRADO LISTADAFACTURA TOTAL LIQUIDO SUFECHA SUFACTURA FORMAPAGO FECHAFRA CODIGO ALMACEN "
    "SUMATOTALESPARCIALES AJUSTE ACUENTA";

class EmpresaImpresionTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base set-up runs first, so the settings below are written over what it set and not
        // the other way round.
        ConModulosEmpresa::SetUp();
        // The program always runs as the laboratory edition; the plain lists need it off.
        TAp().EdicionCompleta = 0;
        // The plain "SinOpciones" lists assume every listed switch is "No"; this call gives that
        // starting point.
        PonOpciones(QStringLiteral("No"));
    }

    static void PonOpciones(const QString& valor) {
        for (TextoLimitado<2>* o : OpcionesDocumentos()) *o = valor;
        for (TextoLimitado<255>* o : OpcionesDeModulos()) *o = valor;
        TAp().Cunicultor = valor;
    }
    // Everything on: every switch, several warehouses, the laboratory edition and the two items.
    void TodoActivo() {
        PonOpciones(QStringLiteral("Si"));
        // These settings change together, and the complete lists are checked only against this
        // whole combination, not one setting at a time.
        TAp().NumeroAlmacenes = 2;
        TAp().EdicionCompleta = 1;
        // RegistroLV and SubCosteCC are company configuration items, not members of the option
        // objects, so they are set through PonItem and the Configuracion table.
        PonItem("RegistroLV", "Si");
        PonItem("SubCosteCC", "Si");
    }
    // A company item as the parameters form stores it; the next read sees it.
    void PonItem(const QString& item, const QString& valor) {
        // Deleting first means the insert leaves exactly one row for the item. The match is on the
        // upper-cased code, so "SubCosteCC" and "SUBCOSTECC" are the same item.
        empresa.ejecuta("delete from Configuracion where Upper( CodigoItem ) = '" + item.toUpper() + "'");
        // The value is written between quotes in the statement text, so it must contain no quote
        // of its own.
        empresa.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', '" +
                        item.toUpper() + "', '" + valor + "' )");
        // The cache is emptied after the row is written, so the next builder reads the value just
        // stored rather than one held from before.
        DMFactu().VaciaCacheConfiguracion();
    }

    // The column names of the statement as the server gives them, upper-cased, in order; the
    // statement is prepared, so the server has accepted it.
    std::string Alias(const SentenciaSQL& sql) { return pruebas::AliasDe(empresa.db(), sql); }
    // The same for a header or counterpart statement, grouped as its callers group it.
    std::string AliasVentas(Ventas tipo) {
        // The header builder returns a statement without its filter or grouping; this helper adds
        // both, as the callers do.
        SentenciaSQL l = DMFactu().MontaSQLCabeceraVentas(tipo);
        // "Documento < 0" matches no document, so only the prepared column names matter. The
        // Factura kind groups by period and invoice; the other kind groups by period and all four
        // numbers.
        return Alias(l << "and Documento < 0"
                       << (tipo == Ventas::Factura ? "Group by C.Periodo, C.Factura"
                                     : "Group by C.Periodo, Factura, Albaran, Ticket, Pedido"));
    }
    std::string AliasCompras(Compras modo) {
        // Impresion groups by period and entry; the other mode groups by entry, delivery and
        // order.
        SentenciaSQL l = DMFactu().MontaSQLCabeceraCompras(modo);
        return Alias(l << "and Documento < 0"
                       << (modo == Compras::Impresion ? "Group by C.Periodo, C.Entrada"
                                     : "Group by C.Periodo, Entrada, Albaran, NuestroPedido"));
    }
    // The caller passes the grouping because the counterpart columns change with the switches.
    // With them off the grouping is by counterpart only; with them on it also takes the reference
    // or the cost centre.
    std::string AliasContrapartida(const QString& grupo) {
        SentenciaSQL l = DMFactu().MontaSQLContrapartidaCompras();
        // The pieces are appended after the builder's text in the order given, the filter before
        // the grouping.
        return Alias(l << " and C.Entrada = 'E00001'" << grupo);
    }

    // The rows of the statement, each column by name; the first occurrence of a name wins.
    std::vector<pruebas::FilaConsulta> Filas(const SentenciaSQL& sql) { return pruebas::FilasDe(empresa.db(), sql); }

    // One customer, one supplier and one article, and a sales and a purchase document of the
    // period with every optional code empty, each with one visible and one hidden line.
    void Documentos() {
        // These account codes are used below as Cliente and Proveedor.
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000001', 1, 'CLIENTE' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '400000001', 1, 'PROVEEDOR' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'ART1', 'ARTICULO' )");
        // Sales document 1 holds invoice A00001 and delivery B00001 of 2026, with an empty ticket
        // and order and every optional code left unset.
        empresa.ejecuta(
            "insert into CabVentas( Documento, Periodo, Factura, Albaran, Ticket, Pedido, Cliente, Codigo, FechaFra, "
            "FechaAlb ) values( 1, '2026', 'A00001', 'B00001', '', '', '430000001', 1, '2026-03-01', '2026-03-01' )");
        // Purchase document 2 holds entry E00001 and delivery R00001. With RecEquivalencia 1, the
        // surcharge amounts in RecargoDeComprasConLasTasasDeLaEmpresa equal base × rate / 100.
        empresa.ejecuta(
            "insert into CabCompras( Documento, Periodo, Entrada, Albaran, NuestroPedido, Proveedor, Codigo, "
            "RecEquivalencia, FechaFra ) values( 2, '2026', 'E00001', 'R00001', '', '400000001', 1, 1, '2026-03-01' )");
        for (int linea : {1, 2}) {
            const QString visible = linea == 1 ? "Si" : "No";
            empresa.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, "
                                           "Denominacion, Fecha, Visible ) values( %1, 1, '2026', 'ART1', 'LINEA %1', "
                                           "'010%1', '%2' )")
                                .arg(linea)
                                .arg(visible));
            // Purchase lines carry no Fecha; they reuse Primario 1 and 2 in their own table.
            empresa.ejecuta(QStringLiteral("insert into LinCompras( Primario, Documento, Periodo, Articulo, "
                                           "Denominacion, Visible ) values( %1, 2, '2026', 'ART1', 'LINEA %1', '%2' )")
                                .arg(linea)
                                .arg(visible));
        }
    }
};

// Checks the sales builders' column lists with the switches off in four spellings, then with
// everything on. It then checks the opening of the other header kind, with and without the
// laboratory edition.
TEST_F(EmpresaImpresionTest, AliasDeLasConsultasDeVentas) {
    // One statement is reused, and each assignment replaces the whole builder result.
    SentenciaSQL l;
    // "si" and "SI" are not "Si": as good as "No".
    for (const char* apagado : {"No", "si", "SI", ""}) {
        SCOPED_TRACE(apagado);
        // Each pass starts from the same off state, because PonOpciones overwrites every listed
        // switch.
        PonOpciones(apagado);
        l = DMFactu().MontaSQLCabeceraVentas(Ventas::Factura);
        // Besides the server's names, the builder's own first text line is checked word for word.
        EXPECT_EQ(l.Lineas.first(), "Select C.Factura as Factura, ");
        EXPECT_EQ(AliasVentas(Ventas::Factura), CabeceraVentasSinOpciones().toStdString());
        l = DMFactu().MontaSQLLineasVentas();
        // The lines builder needs no grouping; its column list comes from preparing it as it is.
        EXPECT_EQ(Alias(l), Lista(kLineasVentasSinOpciones));
    }
    // This runs after the loop, so the switches still hold its last value "", which counts as off.
    l = DMFactu().MontaSQLTotalesVentas("A00001");
    EXPECT_EQ(Alias(l), Lista(kTotalesVentas));

    // From here on the laboratory edition is on, so the lists are the complete ones.
    TodoActivo();
    EXPECT_EQ(AliasVentas(Ventas::Factura), CabeceraVentasCompleta().toStdString());
    l = DMFactu().MontaSQLLineasVentas();
    EXPECT_EQ(Alias(l), Lista(kLineasVentasCompletas));

    // The other header kind differs in its opening only.
    EXPECT_EQ(AliasVentas(Ventas::Documento), CabeceraVentasCompleta()
                                  .replace("FACTURA PINTAFACTURA ALBARAN PEDIDO ORDEN ",
                                           "FACTURA PINTAFACTURA ALBARAN PEDIDO OFERTA ORDEN NUMERODECLARACION ")
                                  .toStdString());
    // With the switches still on but the laboratory edition off, only the opening is checked:
    // OFERTA stays, and TICKET PINTATICKET return in place of ORDEN NUMERODECLARACION.
    TAp().EdicionCompleta = 0;
    // rfind(prefix, 0) looks for the prefix only at position 0. A result of 0 means the list
    // starts with it; any other start gives npos.
    EXPECT_EQ(
        AliasVentas(Ventas::Documento).rfind("FACTURA PINTAFACTURA ALBARAN PEDIDO OFERTA TICKET PINTATICKET PERIODO ", 0),
        0u);
}

// The same pattern for purchases: switches off first, then everything on, plus the counterpart
// query whose grouping follows the switches.
TEST_F(EmpresaImpresionTest, AliasDeLasConsultasDeCompras) {
    SentenciaSQL l;
    // Without switches the purchase header has no payment, warehouse or cost centre columns.
    EXPECT_EQ(AliasCompras(Compras::Impresion), CabeceraComprasSinOpciones().toStdString());
    l = DMFactu().MontaSQLLineasCompras();
    EXPECT_EQ(Alias(l), Lista(kLineasComprasSinOpciones));
    l = DMFactu().MontaSQLTotalesCompras("E00001");
    EXPECT_EQ(Alias(l), Lista(kTotalesCompras));
    // With the switches off the counterpart query selects only the amount and the counterpart
    // account.
    EXPECT_EQ(AliasContrapartida("Group by L.ContraPartida"), "IMPORTE CONTRAPARTIDA");

    TodoActivo();
    EXPECT_EQ(AliasCompras(Compras::Impresion), CabeceraComprasCompleta().toStdString());
    // With everything on, the designer mode yields the same columns as the print mode; only the
    // grouping the helper appends differs.
    EXPECT_EQ(AliasCompras(Compras::Disenador), CabeceraComprasCompleta().toStdString());
    l = DMFactu().MontaSQLLineasCompras();
    EXPECT_EQ(Alias(l), Lista(kLineasComprasCompletas));
    // With ReferenciaClienteLC on, the third column is the customer reference.
    EXPECT_EQ(AliasContrapartida("Group by L.ContraPartida, L.ReferenciaCliente"),
              "IMPORTE CONTRAPARTIDA REFERENCIACLIENTE");
    OpCompras().ReferenciaClienteLC = QStringLiteral("No");
    EXPECT_EQ(AliasContrapartida("Group by L.ContraPartida, L.CentroCoste"), "IMPORTE CONTRAPARTIDA CENTROCOSTE");
}

// Each builder completed as its callers complete it, with the options off, on, and on without the
// laboratory edition: the server must accept every one.
TEST_F(EmpresaImpresionTest, CadaConsultaCompletadaComoLaCompletanSusLlamadores) {
    // One use of a builder: a name for the trace, the builder call, and the lines appended to
    // complete it.
    struct Uso {
        const char* nombre;
        std::function<void(SentenciaSQL&)> monta;
        QStringList anade;
    };
    // Filter pieces shared by several uses.
    const QString fra = " and C.Factura = 'A00001'";
    const QString per = " and C.Periodo = '2026'";
    // Each entry pairs a builder with its filter, period, grouping and order. The ticket entry has
    // no period filter and a lower-case order keyword, and the designer entries filter on
    // Documento < 0.
    const std::vector<Uso> usos = {
        {"factura", [](SentenciaSQL& l) { l = DMFactu().MontaSQLCabeceraVentas(Ventas::Factura); },
         {fra, per, "Group by C.Periodo, C.Factura", "Order by C.Periodo, C.Factura"}},
        {"albaran", [](SentenciaSQL& l) { l = DMFactu().MontaSQLCabeceraVentas(Ventas::Documento); },
         {" and Albaran = 'B00001'", per, "Group by C.Periodo, Albaran, Factura, Ticket, Pedido",
          "Order by C.Periodo, Albaran"}},
        {"ticket", [](SentenciaSQL& l) { l = DMFactu().MontaSQLCabeceraVentas(Ventas::Documento); },
         {" and C.Ticket = 'T00001'", "Group by C.Periodo, Ticket, Factura, Albaran, Pedido",
          "order by C.Periodo, Ticket"}},
        {"orden de laboratorio", [](SentenciaSQL& l) { l = DMFactu().MontaSQLCabeceraVentas(Ventas::Documento); },
         {" and C.Oferta = 'O00001'", per, "Group by C.Periodo, Pedido, Albaran, Factura, Ticket",
          "Order by C.Periodo, Pedido"}},
        {"disenador de cabecera", [](SentenciaSQL& l) { l = DMFactu().MontaSQLCabeceraVentas(Ventas::Documento); },
         {"and Documento < 0", "Group by C.Periodo, Factura, Albaran, Ticket, Pedido"}},
        {"lineas", [](SentenciaSQL& l) { l = DMFactu().MontaSQLLineasVentas(); },
         {" and Factura = 'A00001'", " and z( L.Precio ) <> 0", " Order by L.Primario"}},
        {"disenador de lineas", [](SentenciaSQL& l) { l = DMFactu().MontaSQLLineasVentas(); }, {"and Documento < 0"}},
        {"totales", [](SentenciaSQL& l) { l = DMFactu().MontaSQLTotalesVentas("A00001"); }, {}},
        {"entrada", [](SentenciaSQL& l) { l = DMFactu().MontaSQLCabeceraCompras(Compras::Impresion); },
         {" and C.Entrada = 'E00001'", per, "Group by C.Periodo, C.Entrada", "Order by C.Periodo, C.Entrada"}},
        {"disenador de compras", [](SentenciaSQL& l) { l = DMFactu().MontaSQLCabeceraCompras(Compras::Disenador); },
         {"and Documento < 0", "Group by C.Periodo, Entrada, Albaran, NuestroPedido"}},
        {"lineas de compra", [](SentenciaSQL& l) { l = DMFactu().MontaSQLLineasCompras(); },
         {" and C.Albaran = 'R00001'", " Order by L.Primario"}},
        {"totales de compra", [](SentenciaSQL& l) { l = DMFactu().MontaSQLTotalesCompras("E00001"); }, {}},
    };
    // The passes build on each other: pass 0 is the set-up's all-off state, pass 1 turns
    // everything on, and pass 2 keeps every switch on and removes only the laboratory edition.
    for (int paso = 0; paso < 3; ++paso) {
        SCOPED_TRACE(paso);
        if (paso == 1) TodoActivo();
        if (paso == 2) TAp().EdicionCompleta = 0;
        // Each use gets a fresh statement, so lines appended for one use never leak into the next.
        for (const Uso& u : usos) {
            SCOPED_TRACE(u.nombre);
            SentenciaSQL l;
            u.monta(l);
            // Only acceptance is checked here; the exact columns are checked by the alias tests.
            EXPECT_FALSE(Alias(l << u.anade).empty());
        }
    }
}

// The line orders name columns by their place in the list: each column up to them is one entry.
TEST_F(EmpresaImpresionTest, LasLineasSeOrdenanPorPosicion) {
    // Each pair is the name an order clause uses and the alias it must land on. FechaAlb is the
    // one whose alias differs, landing on FECHAALBARANCABECERA.
    const std::pair<const char*, const char*> ordenes[] = {
        {"FechaLineal", "FECHALINEAL"}, {"AlbaranLinea", "ALBARANLINEA"}, {"AlbaranCabecera", "ALBARANCABECERA"},
        {"Primario", "PRIMARIO"},       {"Articulo", "ARTICULO"},         {"FechaAlb", "FECHAALBARANCABECERA"},
    };
    // Runs first with the switches off, then with everything on, because the switches change which
    // columns come before each entry.
    for (bool todo : {false, true}) {
        SCOPED_TRACE(todo);
        if (todo) TodoActivo();
        SentenciaSQL l = DMFactu().MontaSQLLineasVentas();
        // Alias joins the names with single blanks, so splitting on ' ' gives one entry per
        // column.
        const QStringList alias = QString::fromStdString(Alias(l)).split(' ');
        for (const auto& [nombre, columna] : ordenes) {
            // FechaLineal and AlbaranLinea exist only in the complete list, so they are skipped
            // while the switches are off.
            if (!todo && QString(nombre).endsWith("Lineal")) continue;
            // endsWith("Linea") does not match "FechaLineal", hence the two separate checks.
            if (!todo && QString(nombre).endsWith("Linea")) continue;
            SCOPED_TRACE(nombre);
            // The result is read as a 1-based column number. For example, with the switches off,
            // "Primario" must give 18, the place of PRIMARIO in kLineasVentasSinOpciones; a result
            // of 0 or less fails the next assert.
            const int posicion = TIBFunciones::PosicionesEnLista(nombre, l.Lineas).toInt();
            ASSERT_GT(posicion, 0);
            ASSERT_LE(posicion, alias.size());
            // posicion - 1 turns the 1-based place into the list index, so position 3 must land on
            // ALBARANCABECERA.
            EXPECT_EQ(alias[posicion - 1], columna);
        }
    }
}

// An empty payment method, agent, warehouse, cost centre, reference, zone, currency, carrier,
// vehicle, child, shipper or consignee must not hide the document.
TEST_F(EmpresaImpresionTest, DocumentoSinCodigosOpcionalesSeImprime) {
    // The documents come first and the switches after, so the builders below are built with every
    // switch at "Si".
    Documentos();
    TodoActivo();
    // With every switch on, the header brings in the optional lookup columns, yet the invoice must
    // still give its row although every optional code is empty.
    SentenciaSQL l = DMFactu().MontaSQLCabeceraVentas(Ventas::Factura);
    auto filas = Filas(l << QStringList{" and C.Factura = 'A00001'", " and C.Periodo = '2026'",
                                       "Group by C.Periodo, C.Factura"});
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0]["FACTURA"].asString(), "A00001");
    EXPECT_EQ(filas[0]["CLIENTE"].asString(), "430000001");
    // An empty payment method gives no name: the value is null, not an empty string.
    EXPECT_TRUE(filas[0]["NOMBREFORMAPAGO"].isNull());
    // The same document through the other header kind, found by its delivery number.
    l = DMFactu().MontaSQLCabeceraVentas(Ventas::Documento);
    filas = Filas(l << QStringList{" and Albaran = 'B00001'", " and C.Periodo = '2026'",
                                  "Group by C.Periodo, Albaran, Factura, Ticket, Pedido"});
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0]["ALBARAN"].asString(), "B00001");

    l = DMFactu().MontaSQLTotalesVentas("A00001");
    // The totals take only the invoice number; the working period comes from the application
    // settings.
    EXPECT_EQ(Filas(l).size(), 1u);

    // The purchase header for entry E00001, with every switch on.
    l = DMFactu().MontaSQLCabeceraCompras(Compras::Impresion);
    filas = Filas(l << QStringList{" and C.Entrada = 'E00001'", " and C.Periodo = '2026'",
                                  "Group by C.Periodo, C.Entrada"});
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0]["ENTRADA"].asString(), "E00001");
    // No instalments: the four amounts and due dates are empty.
    EXPECT_TRUE(filas[0]["IMPORTE1"].isNull());
    // Only the first amount and the last due date are checked, as the two ends of the four
    // instalments.
    EXPECT_TRUE(filas[0]["VENCIMIENTO4"].isNull());
}

// A purchase whose sub cost centre differs from its cost centre still prints, named after its
// cost centre, whichever of the two options is on.
TEST_F(EmpresaImpresionTest, CentroYSubcentroDeCosteDistintos) {
    // Purchase document 2 gets cost centre 1 and sub cost centre 2 below.
    Documentos();
    empresa.ejecuta("insert into CentrosCoste( CodigoCentrosCoste, Denominacion ) values( 1, 'CENTRO UNO' )");
    empresa.ejecuta("insert into CentrosCoste( CodigoCentrosCoste, Denominacion ) values( 2, 'CENTRO DOS' )");
    empresa.ejecuta("update CabCompras set CentroCoste = 1, SubCoste = 2 where Documento = 2");
    // The item is set once; only CentroCosteCC changes between the passes.
    PonItem("SubCosteCC", "Si");
    const QStringList filtro{" and C.Entrada = 'E00001'", "Group by C.Periodo, C.Entrada"};
    for (const char* centro : {"Si", "No"}) {
        SCOPED_TRACE(centro);
        // The "Si" pass checks both the name and the sub centre; the "No" pass checks only
        // SUBCOSTE.
        OpCompras().CentroCosteCC = QString(centro);
        SentenciaSQL l = DMFactu().MontaSQLCabeceraCompras(Compras::Impresion);
        auto filas = Filas(l << filtro);
        ASSERT_EQ(filas.size(), 1u);
        // SUBCOSTE keeps the header's own value, 2, in both passes.
        EXPECT_EQ(filas[0]["SUBCOSTE"].asInteger(), 2);
        if (OpCompras().CentroCosteCC == "Si") {
            // The name is that of centre 1, not sub centre 2.
            EXPECT_EQ(filas[0]["NOMBRECENTROCOSTE"].asString(), "CENTRO UNO");
        }
    }
}

// Hidden lines never print, but a partial laboratory job prints them all.
TEST_F(EmpresaImpresionTest, LineasOcultas) {
    // Starts from the set-up state, with every switch off.
    Documentos();
    SentenciaSQL l = DMFactu().MontaSQLLineasVentas();
    auto filas = Filas(l << QStringList{" and Factura = 'A00001'", " Order by L.Primario"});
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0]["DENOMINACION"].asString(), "LINEA 1");
    // The switch is set on the option object, and the statement is built again below so the new
    // value is used.
    OpModulos().TrabajoParcialPR = QStringLiteral("Si");
    l = DMFactu().MontaSQLLineasVentas();
    // Both lines come back, the hidden one included.
    EXPECT_EQ(Filas(l << QStringList{" and Factura = 'A00001'"}).size(), 2u);

    l = DMFactu().MontaSQLLineasCompras();
    filas = Filas(l << QStringList{" and C.Entrada = 'E00001'", " Order by L.Primario"});
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0]["DENOMINACION"].asString(), "LINEA 1");
}

// The invoice totals: VAT of each class to 2 decimals; the payable adds packing, freight,
// inspection and insurance and takes off the advance and the withholding. Only the working period.
TEST_F(EmpresaImpresionTest, TotalesDeUnaFacturaDeVentas) {
    Documentos();
    // With FormaPago 1, the totals show MEDIOPAGO as "Efectivo" below.
    empresa.ejecuta("update CabVentas set FormaPago = 1, ImporteEmbalaje = 1, ImporteFlete = 2, "
                    "ImporteInspeccion = 3, Seguro = 4 where Documento = 1");
    // Base0 has no VAT rate, Base1 carries 21 and Base2 carries 10; Re1 is taken as stored.
    empresa.ejecuta("update TotVentas set Base0 = 10, Base1 = 100.004, TIva1 = 21, Base2 = 33.33, TIva2 = 10, "
                    "Re1 = 5.2, ACuenta = 20, Retencion = 7 where Documento = 1");
    SentenciaSQL l = DMFactu().MontaSQLTotalesVentas("A00001");
    auto filas = Filas(l);
    ASSERT_EQ(filas.size(), 1u);
    // 10 + 100.004 + 33.33 + 21.00 + 3.33 + 5.2
    EXPECT_NEAR(filas[0]["TOTAL"].asDouble(), 172.864, 1e-9);
    // 10 + 100.00 + 33.33 + 21.00 + 3.33 + 5.2 + 1 + 2 + 3 + 4 - 20 - 7
    EXPECT_NEAR(filas[0]["LIQUIDO"].asDouble(), 155.86, 1e-9);
    EXPECT_EQ(filas[0]["MEDIOPAGO"].asString(), "Efectivo");
    EXPECT_EQ(filas[0]["PERIODO"].asString(), "2026");

    // A number with a quote stays one literal; an invoice of another period gives no row.
    l = DMFactu().MontaSQLTotalesVentas("A0'001");
    EXPECT_TRUE(Filas(l).empty());
    // Moving the invoice to 2025 puts it outside the working period, so the same number gives no
    // row.
    empresa.ejecuta("update CabVentas set Periodo = '2025' where Documento = 1");
    l = DMFactu().MontaSQLTotalesVentas("A00001");
    EXPECT_TRUE(Filas(l).empty());
}

// The document and the working period go to the server as parameters of every builder that
// filters by them: a quote or a comment mark in them is never part of the statement's text.
TEST_F(EmpresaImpresionTest, ElDocumentoYElPeriodoVanComoParametros) {
    // A period holding a quote makes any copy of it in the statement text easy to find.
    const QString periodo = QStringLiteral("2'6");
    TodoActivo();
    TAp().Periodo = periodo;
    // Built with everything on and the quoted period set. The order of this array matters, because
    // entries 2 and 6 are read by index below.
    const std::pair<const char*, SentenciaSQL> sentencias[] = {
        {"cabecera de factura", DMFactu().MontaSQLCabeceraVentas(Ventas::Factura)},
        {"cabecera de albaran", DMFactu().MontaSQLCabeceraVentas(Ventas::Documento)},
        {"totales de ventas", DMFactu().MontaSQLTotalesVentas("A'1 --")},
        {"lineas de ventas", DMFactu().MontaSQLLineasVentas()},
        {"cabecera de compras", DMFactu().MontaSQLCabeceraCompras(Compras::Impresion)},
        {"disenador de compras", DMFactu().MontaSQLCabeceraCompras(Compras::Disenador)},
        {"totales de compras", DMFactu().MontaSQLTotalesCompras("E'1 --")},
        {"lineas de compras", DMFactu().MontaSQLLineasCompras()},
        {"contrapartida de compras", DMFactu().MontaSQLContrapartidaCompras()},
        {"contrapartida de ventas", DMFactu().MontaSQLContrapartidaVentas()},
        {"acumuladas", DMFactu().MontaSQLLineasAcumuladas()},
        {"ticket", DMFactu().MontaSQLLineasTicket()},
        {"referencia y fecha", DMFactu().MontaSQLLineasReferenciaFecha()},
        {"referencia", DMFactu().MontaSQLLineasReferencia()},
        {"albaranes", DMFactu().MontaSQLLineasAlbaran()},
        {"denominacion", DMFactu().MontaSQLLineasDenominacion()},
        {"familia", DMFactu().MontaSQLLineasFamilia()},
        {"sin familia", DMFactu().MontaSQLLineasSinFamilia()},
        {"etiquetas de articulos", DMFactu().MontaSQLEtiquetasArticulos()},
    };
    for (const auto& [nombre, sentencia] : sentencias) {
        SCOPED_TRACE(nombre);
        // All lines are searched as one text.
        const QString texto = sentencia.Lineas.join('\n');
        // Neither the period nor either quoted number may appear in the text; on failure the whole
        // text is printed.
        EXPECT_FALSE(texto.contains(periodo) || texto.contains("A'1") || texto.contains("E'1")) << texto.toStdString();
        // Every builder listed must both name :InPeriodo and carry its value.
        EXPECT_TRUE(texto.contains(":InPeriodo"));
        EXPECT_EQ(sentencia.ValorParametro("InPeriodo").asString(), periodo);
    }
    // Entry 2 is the sales totals and entry 6 the purchase totals; reordering the array means
    // changing these indexes.
    EXPECT_EQ(sentencias[2].second.ValorParametro("InFactura").asString(), "A'1 --");
    EXPECT_EQ(sentencias[6].second.ValorParametro("InEntrada").asString(), "E'1 --");

    // On the server the values are found as data: an invoice, its line and an entry numbered with
    // a quote and a comment mark, in a period with a quote; a condition given as a number finds nothing.
    PonOpciones(QStringLiteral("No"));
    TAp().EdicionCompleta = 0;
    // Documents 1 and 2 belong to 2026, so with the working period "2'6" they never match; only
    // the rows inserted below do.
    Documentos();
    // In SQL text a quote is doubled, so '2''6' stores 2'6 and 'A''1 --' stores A'1 --.
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Factura, Albaran, Ticket, Pedido, Cliente, Codigo, "
                    "FechaFra, FechaAlb ) values( 3, '2''6', 'A''1 --', 'B''1', '', '', '430000001', 1, '2026-03-01', "
                    "'2026-03-01' )");
    empresa.ejecuta("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Fecha, Visible ) "
                    "values( 3, 3, '2''6', 'ART1', 'LINEA 3', '0103', 'Si' )");
    empresa.ejecuta("insert into CabCompras( Documento, Periodo, Entrada, Albaran, NuestroPedido, Proveedor, Codigo, "
                    "RecEquivalencia, FechaFra ) values( 4, '2''6', 'E''1 --', 'R''1', '', '400000001', 1, 1, "
                    "'2026-03-01' )");
    // Each invoice number is paired with its expected row count. The exact value finds invoice 3,
    // and "' or ''='" is matched as a plain number that no invoice has. A00001 belongs to another
    // period, and "A'1" is only a prefix.
    const std::pair<const char*, size_t> totales[] = {
        {"A'1 --", 1}, {"' or ''='", 0}, {"A00001", 0}, {"A'1", 0},
    };
    for (const auto& [factura, filas] : totales) {
        SCOPED_TRACE(factura);
        EXPECT_EQ(Filas(DMFactu().MontaSQLTotalesVentas(factura)).size(), filas);
    }
    // The purchase totals find entry 4 by its exact number in the same period.
    EXPECT_EQ(Filas(DMFactu().MontaSQLTotalesCompras("E'1 --")).size(), 1u);
    EXPECT_TRUE(Filas(DMFactu().MontaSQLTotalesCompras("E' or 1=1 --")).empty());

    // A caller's own filter binds alongside the builder's parameters.
    SentenciaSQL lineas = DMFactu().MontaSQLLineasVentas();
    // The caller's own placeholder is appended after the builder's filters.
    lineas << " and C.Factura = :InFactura";
    // It is bound next to the builder's InPeriodo, and both must reach the server for the one line
    // of invoice 3 to be found.
    lineas.Parametro(QStringLiteral("InFactura"), QStringLiteral("A'1 --"));
    const auto filas = Filas(lineas);
    ASSERT_EQ(filas.size(), 1u);
    // The name is trimmed before it is compared.
    EXPECT_EQ(filas[0].at("DENOMINACION").asString().trimmed(), "LINEA 3");
}

// A name set twice keeps the last value, whatever its case; a value for a parameter the text does
// not have is an error, not a value silently left out.
TEST_F(EmpresaImpresionTest, ParametrosDeUnaSentencia) {
    // A statement with two text lines and no parameters yet.
    SentenciaSQL s{{"select Factura from CabVentas", "where Periodo = :InPeriodo"}, {}};
    // Parametro returns the statement, so calls chain; the second name differs only in case and
    // replaces the first value.
    s.Parametro("InPeriodo", "2025").Parametro("INPERIODO", "2026");
    ASSERT_EQ(s.Parametros.size(), 1u);
    // The lookup ignores case as well.
    EXPECT_EQ(s.ValorParametro("inperiodo").asString(), "2026");
    // A name never set reads as null instead of failing.
    EXPECT_TRUE(s.ValorParametro("InFactura").isNull());

    // The guard supplies the transaction the Statement runs in.
    fb::TransactionGuard guarda(DMFactu().DataFactu);
    fb::Statement st(&DMFactu().DataFactu, &guarda.transaction());
    // The only bound name, InPeriodo, is in the text, so the assignment succeeds.
    EXPECT_NO_THROW(AsignaSentencia(st, s));
    s.Parametro("InFactura", "A00001");
    // InFactura has no placeholder in the text, so the same assignment now throws fb::Error.
    EXPECT_THROW(AsignaSentencia(st, s), fb::Error);
}

// The purchase surcharge uses the company rates written with a decimal point; a rate of 0 gives 0.
TEST_F(EmpresaImpresionTest, RecargoDeComprasConLasTasasDeLaEmpresa) {
    Documentos();
    // Base3 has no VAT rate; ACuenta, Retencion and Portes enter only the payable.
    empresa.ejecuta("update TotCompras set Base1 = 100, TIva1 = 10, Base2 = 200, TIva2 = 21, Base3 = 50, "
                    "ACuenta = 5, Retencion = 2, Portes = 3 where Documento = 2");
    // The rates are set before the statement is built, because the builder writes them into its
    // text.
    TAp().Recargo1 = 1.4;
    TAp().Recargo2 = 5.2;
    TAp().Recargo3 = 0;
    SentenciaSQL l = DMFactu().MontaSQLCabeceraCompras(Compras::Impresion);
    // The rate appears in the Re2 column's exact text as the literal 5.2, with a decimal point.
    EXPECT_TRUE(l.Lineas.contains("Round( Sum( T.Base2 ) * Z( Max( C.RecEquivalencia ) ) * 5.2 / 100, 2 ) as Re2, "));
    auto filas = Filas(l << QStringList{" and C.Entrada = 'E00001'", "Group by C.Periodo, C.Entrada"});
    ASSERT_EQ(filas.size(), 1u);
    // 100 × 1 × 1.4 / 100 = 1.4.
    EXPECT_NEAR(filas[0]["RE1"].asDouble(), 1.4, 1e-9);
    // 200 × 1 × 5.2 / 100 = 10.4.
    EXPECT_NEAR(filas[0]["RE2"].asDouble(), 10.4, 1e-9);
    // Recargo3 is 0, so Base3's 50 gives 0.
    EXPECT_NEAR(filas[0]["RE3"].asDouble(), 0, 1e-9);
    // 1.4 + 10.4 + 0 = 11.8.
    EXPECT_NEAR(filas[0]["RECS"].asDouble(), 11.8, 1e-9);
    // 350 + 10 + 42 + 11.8
    EXPECT_NEAR(filas[0]["TOTALES"].asDouble(), 413.8, 1e-9);

    // The purchase totals are built for the same entry as the header above.
    l = DMFactu().MontaSQLTotalesCompras("E00001");
    filas = Filas(l);
    ASSERT_EQ(filas.size(), 1u);
    // The total is the same 413.8 as the header's TOTALES; the payable is 413.8 − 5 − 2 + 3 =
    // 409.8.
    EXPECT_NEAR(filas[0]["TOTAL"].asDouble(), 413.8, 1e-9);
    // less the advance and the withholding, plus carriage
    EXPECT_NEAR(filas[0]["LIQUIDO"].asDouble(), 409.8, 1e-9);
    // An entry number with no document gives no row.
    l = DMFactu().MontaSQLTotalesCompras("E00002");
    EXPECT_TRUE(Filas(l).empty());
}

// The receivables of the invoice print under the first Importe1; the designs reach the per-class
// amount of the same name by its place.
TEST_F(EmpresaImpresionTest, PrimerReciboBajoElNombreImporte1) {
    Documentos();
    // The invoice's per-class amount is 80.
    empresa.ejecuta("update TotVentas set Importe1 = 80 where Documento = 1");
    // A receipt of 55 in the working period 2026.
    empresa.ejecuta("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, Importe, "
                    "Periodo ) values( 1, 'Emitido', 'A00001', 1, 55, '2026' )");
    // A receipt of 99 for the same invoice in 2025; it must not reach the first Importe1.
    empresa.ejecuta("insert into RecibosTesoreria( Primario, EmitidoRecibido, Factura, NumeroRecibo, Importe, "
                    "Periodo ) values( 2, 'Emitido', 'A00001', 1, 99, '2025' )");
    // With FormaPagoCV on, the payment block is added, and its IMPORTE1 comes before the customer
    // block's IMPORTE1.
    OpVentas().FormaPagoCV = QStringLiteral("Si");
    SentenciaSQL l = DMFactu().MontaSQLCabeceraVentas(Ventas::Factura);
    l << " and C.Factura = 'A00001'" << "Group by C.Periodo, C.Factura";
    // The statement is opened as a dataset so its columns can be read both by name and by index.
    fb::Transaction tr(&DMFactu().DataFactu);
    TIBDataGet ds(&DMFactu().DataFactu, &tr);
    ds.NuevaSelect();
    AsignaSentencia(ds, l);
    ds.Abre();
    ASSERT_TRUE(ds.active());
    // fieldByName finds the first Importe1, the receipts: 55, without the 99 of 2025.
    EXPECT_DOUBLE_EQ(ds.fieldByName("Importe1").asFloat(), 55);
    const QStringList alias = QString::fromStdString(Alias(l)).split(' ');
    // lastIndexOf finds the second IMPORTE1, the per-class amount.
    const qsizetype segundo = alias.lastIndexOf("IMPORTE1");
    ASSERT_GT(segundo, alias.indexOf("IMPORTE1"));
    // The alias list's index reaches the same column in the dataset, which holds 80.
    EXPECT_DOUBLE_EQ(ds.field(static_cast<int>(segundo)).asFloat(), 80);
    // The designs print the repeated column by the name with its counter.
    EXPECT_DOUBLE_EQ(ds.fieldByName("Importe11").asFloat(), 80);
    ds.close();

    // With the payment block off, only the customer block's IMPORTE1 remains.
    OpVentas().FormaPagoCV = QStringLiteral("No");
    l = DMFactu().MontaSQLCabeceraVentas(Ventas::Factura);
    l << "Group by C.Periodo, C.Factura";
    EXPECT_EQ(QString::fromStdString(Alias(l)).split(' ').count("IMPORTE1"), 1);
}

// Pure list helpers with no database: QuitaComaFinal on the last line, and AnadeColumnas.
TEST(ConsultasImpresionTest, ComaFinalYColumnasNumeradas) {
    // Each case pairs the input with the list after QuitaComaFinal. Only the last element changes:
    // the comma goes together with the blanks after it, while blanks before it stay.
    const std::pair<QStringList, QStringList> casos[] = {
        {{"From A, ", "B B1, "}, {"From A, ", "B B1"}},
        {{"x as Y,"}, {"x as Y"}},      // no blank after the comma: the letter stays
        {{"x as Y ,  "}, {"x as Y "}},
        {{"x as Y "}, {"x as Y "}},
        {{","}, {""}},
        {{}, {}},
    };
    for (const auto& [antes, despues] : casos) {
        QStringList l = antes;
        QuitaComaFinal(l);
        // On failure the input is printed with | between its elements.
        EXPECT_EQ(l, despues) << antes.join('|').toStdString();
    }
    QStringList l;
    // An entry with a range expands %1 over it, here 1 and 2. A lone text is added as it is, and a
    // text with an alias but no range is added once; every aliased entry ends in " as Alias, ".
    AnadeColumnas(l, {{"Sum( T.Base%1 ) * T.TIva%1", "Iva%1", 1, 2}, {"A.B, "}, {"Max( C.X )", "X"}});
    EXPECT_EQ(l, QStringList({"Sum( T.Base1 ) * T.TIva1 as Iva1, ", "Sum( T.Base2 ) * T.TIva2 as Iva2, ", "A.B, ",
                              "Max( C.X ) as X, "}));
}

}  // namespace
