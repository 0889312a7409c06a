// Print queries of sales and purchase orders on a company database: the column aliases the
// stored designs print by, every query accepted by the server with its callers' completions, and
// the rows they give for a small order.
#include <gtest/gtest.h>

#include <map>

#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ConsultasPrueba.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"

namespace {

// Every switch the order print queries read, in the current set.
std::vector<TextoLimitado<2>*> Opciones() {
    // Returns pointers into the shared option records, so writing through them changes what the
    // order query builders read.
    OpcionesVentas& v = OpVentas();
    OpcionesCompras& c = OpCompras();
    return {
        // sales headers and lines
        &v.FormaPagoCV, &v.RepresentanteCV, &v.CentroCosteCV, &v.ReferenciaClienteCV, &v.ZonaVentaCV, &v.DivisaCV,
        &v.CambioCV, &v.AgenciaTTeCV, &v.VehiculoCV, &v.DescuentoGeneralCV, &v.ProntoPagoCV, &v.AzulejoCV, &v.TonosLV,
        &v.CantidadLV, &v.UnidadesALV, &v.UnidadesBLV, &v.UnidadesCLV, &v.UnidadesDLV, &v.UnidadesELV, &v.UnidadesFLV,
        &v.UnidadesGLV, &v.UnidadesHLV, &v.TarifaLV, &v.DescuentoClienteLV, &v.DescuentoArticuloLV, &v.VariosBLV,
        &v.CajasLV, &v.PesoLV, &v.MetrosCuadradosLV, &v.PiezasLV, &v.PrecioPiezaLV, &v.PaletsLV, &v.MultiCodigosLV,
        &v.DescuentoCascadaLV, &v.CanonLV, &v.BarrasLV, &v.ReferenciaLV,
        // purchase headers and lines
        &c.FormaPagoCC, &c.RepresentanteCC, &c.CentroCosteCC, &c.AgenciaTTeCC, &c.AtencionDeCC, &c.GestorCompraCC,
        &c.TipoCompraCC, &c.TipoPorteCC, &c.RecogidaCC, &c.TonosCalibresLC, &c.CantidadLC, &c.UnidadesALC,
        &c.UnidadesBLC, &c.UnidadesCLC, &c.VariosALC, &c.VariosBLC, &c.CajasLC, &c.PesoLC, &c.MetrosCuadradosLC,
        &c.PiezasLC, &c.PaletsLC, &c.MultiCodigosLC, &c.DescuentoLinealLC, &c.DescuentoCascadaLC, &c.BarrasLC,
        &c.ReferenciaLC, &c.FactorLC,
    };
}

// Brings an alias list to one form: runs of whitespace become one space, the ends are trimmed and
// everything is upper-cased; 'a  b ' becomes 'A B'.
std::string Nombres(const char* nombres) { return QString(nombres).simplified().toUpper().toStdString(); }

// Pieces shared by the expected lists with options off and on; each brings its own edge spaces,
// because Junta inserts nothing between pieces.
const char* const kCabVentasPrincipio =
    "PEDIDO DOCUMENTO PRESUPUESTO ORDEN RESERVA PROFORMA SUPEDIDO FECHAPEDIDO FECHAPEDIDOANO FECHAENTREGAPEDIDO "
    "CLIENTE DENOMINACION ATENCIONDE FECHASISTEMA OBSERVACION1 OBSERVACION2 OBSERVACION3 OBSERVACION4 TEXTO1 "
    "TEXTO2 TEXTO3 TEXTO4 TEXTO5 NUMEROPAGINA ";
const char* const kCabVentasCliente =
    " AMPLIACION DIRECCION AMPLIACIONDIR POBLACION POSTAL PROVINCIA PAIS NIF NOMBRECOMERCIAL DENOMINACIONENVIO "
    "DIRECCIONENVIO AMPLICACIONENVIO POBLACIONENVIO OTROENVIO PAISENVIO NOMBREBANCO DIRECCIONBANCO POBLACIONBANCO "
    "CUENTABANCO ENTIDADBANCO SUCURSALBANCO DIGITOCONTROLBANCO CODIGOIBAN TELEFONO MOVIL EMAIL FAX IDIOMA PAIS "
    "OBS1 OBS2 OBS3 OBS4 ";
const char* const kCabVentasSumas =
    " SUMAPESO PESOBRUTO SUMACAJAS SUMAMETROSCUADRADOS SUMAPALETS SUMAPIEZAS CONDICIONESVENTA FORMAENVIO "
    "CONDICIONESENTREGA PUERTOSALIDA PUERTODESTINO EMPRESATTE DIMENSIONES SUMABULTOS IMPORTEEMBALAJE IMPORTEFLETE "
    "IMPORTESEGURO IMPORTEINSPECCION EMBALAJEDIVISA FLETEDIVISA SEGURODIVISA INSPECCIONDIVISA "
    "SUMAUNIDADESPRESUPUESTO SUMAUNIDADESPROFORMA SUMAUNIDADESPEDIDOS SUMAUNIDADESRESERVA ";
// Ends without a space, so it always comes last in a Junta.
const char* const kCabVentasTotales =
    " CODIGO PORTES CANTIDADCTA LIQUIDO TOTALUNIDADES TOTALIMPORTE TOTALIVA TOTAL BASE1 IVA1 TANTOIVA1 BASE2 IVA2 "
    "TANTOIVA2 BASEDIVISA BASEEXENTO ACUENTA1 ACUENTA2 ACUENTA3 ACUENTA4 ACUENTA5 IMPORTELETRASA IMPORTELETRASB "
    "PARADA DESCUENTOIVA1 DESCUENTOIVA2 DESCUENTOEXENTO DESCUENTODIVISA TOTALDIVISA OPERARIO FECHAENVIO "
    "TANTOPRONTOPAGO ABSPRONTOPAGO";

const char* const kLinVentasPrincipio =
    "CABECERADOCUMENTO PEDIDO SUPEDIDOCABECERA PRIMARIO ARTICULO PRODUCTO DENOMINACION EPIGRAFE PARTIDA "
    "TIPOARTICULO FAMILIA MODELO ";
// Comes after the optional line columns; with everything on, more columns follow it.
const char* const kLinVentasReparacion = " MANOOBRA MAQUINA TIPO MEDIDAS OBSERVACIONES ";

const char* const kCabComprasPrincipio =
    "PEDIDO PRESUPUESTO DOCUMENTO NUMEROPAGINA FECHAPEDIDO FECHAENTREGAPEDIDO PROVEEDOR DENOMINACION "
    "ENVIOCLIENTEDENOMINACION ENVIOCLIENTEDIRECCION ENVIOCLIENTEPOBLACIONPOSTAL ENVIOCLIENTEPROVINCIA "
    "ENVIOCLIENTEMOVIL ENVIOCLIENTETELEFONO ATENCIONDE FECHASISTEMA PEDIDOVENTAS CLIENTEORIGEN PEDIDOORIGEN "
    "OBSERVACION1 OBSERVACION2 OBSERVACION3 OBSERVACION4 ";
const char* const kCabComprasProveedor =
    " DIRECCION POBLACION POSTAL PROVINCIA PAIS NIF NOMBRECOMERCIAL DIRECCIONENVIO POBLACIONENVIO OTROENVIO "
    "NOMBREBANCO DIRECCIONBANCO POBLACIONBANCO CUENTABANCO ENTIDADBANCO SUCURSALBANCO DIGITOCONTROLBANCO TELEFONO "
    "MOVIL EMAIL FAX CONTACTO ";
// Ends without a space and closes the purchase header lists.
const char* const kCabComprasTotales =
    " CODIGO TOTALUNIDADES TOTALIMPORTE TOTALIVA TOTAL BASE1 IVA1 BASE2 IVA2 PORTES PARADA OPERARIO SUMAMETROS "
    "SUMAPIEZAS SUMAKILOS SUMAML SUMACAJAS SUMAPALETS";

// Joins the pieces exactly as they are written and then normalises them, so a piece missing its
// edge space would merge two words into one.
std::string Junta(std::initializer_list<const char*> partes) {
    std::string r;
    for (const char* p : partes) r += p;
    return Nombres(r.c_str());
}

class EmpresaPedidosImpresionTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().Periodo = "2026";
        // Every switch off, so the baseline lists show only the fixed columns.
        PonOpciones("No");
        QuitaItem("ColorLV");
        // Emptied after the ColorLV row is removed, so an earlier cached read cannot answer for
        // it.
        DMFactu().VaciaCacheConfiguracion();
    }
    static void PonOpciones(const QString& valor) {
        // Writes the same value into every switch that the order queries read.
        for (TextoLimitado<2>* o : Opciones()) *o = valor;
    }
    void TodoActivo() {
        PonOpciones("Si");
        TAp().NumeroAlmacenes = 2;
        Empresa("ColorLV", "Si");
        // The cache is emptied after ColorLV is written, so the next build reads it anew.
        DMFactu().VaciaCacheConfiguracion();
    }

    // The column names of the statement as the server gives them, in order; the statement is
    // prepared, so the server has accepted it.
    std::string Alias(const QStringList& sql) { return pruebas::AliasDe(empresa.db(), sql); }
    using Monta = void (TDMPedidos::*)(QStringList&);
    // As the designer lists a source's fields.
    std::string AliasDisenador(Monta monta) {
        QStringList l;
        (DMPedidos().*monta)(l);
        // The builder appends its statement to l; the extra condition Documento < 0 matches no
        // row, and only the column names are compared.
        return Alias(l << "and Documento < 0");
    }

    // The rows of the statement, each column by name; the first occurrence of a name wins.
    std::vector<pruebas::FilaConsulta> Filas(const QStringList& sql) { return pruebas::FilasDe(empresa.db(), sql); }

    // A customer, a supplier and two articles; a sales order with no optional code and three
    // lines: one whose article and product codes name different articles, one whose only code is
    // its item code, one hidden; and a purchase order with one line.
    void Pedidos() {
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000001', 1, 'CLIENTE' )");
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '400000001', 1, 'PROVEEDOR' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Familia ) values( 'ART1', 'UNO', 'F1' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Familia ) values( 'ART2', 'DOS', 'F2' )");
        // An order with none of the optional codes set, so every optional join must still keep its
        // header.
        empresa.ejecuta("insert into CabPedidosVentas( Documento, Pedido, Cliente, Total ) values( 1, 'A00001', '430000001', 121 )");
        // Primario 1 has article ART1 (family F1) and product ART2; the print is expected to show
        // F1 and only one row.
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, Producto, Visible, Importe )"
                        " values( 1, 1, 'ART1', 'ART2', 'Si', 100 )");
        // Primario 2 has no article and ART2 as its Partida; the expected family F2 comes from
        // that code.
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, Partida, Visible, Importe )"
                        " values( 2, 1, null, 'ART2', 'Si', 20 )");
        // Hidden with Visible 'No'; the condition the test adds leaves it out.
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Articulo, Visible, Importe )"
                        " values( 3, 1, 'ART1', 'No', 1 )");
        empresa.ejecuta("insert into CabPedidosCompras( Documento, Pedido, Proveedor, Total ) values( 2, 'C00001', '400000001', 50 )");
        empresa.ejecuta("insert into LinPedidosCompras( Primario, Documento, Articulo, Importe )"
                        " values( 4, 2, 'ART2', 50 )");
    }
};

TEST_F(EmpresaPedidosImpresionTest, CabeceraDeVentasSinYConOpciones) {
    // With every switch off, only the fixed pieces appear.
    EXPECT_EQ(AliasDisenador(&TDMPedidos::MontaSQLCabPedidoVentas),
              Junta({kCabVentasPrincipio, kCabVentasCliente, kCabVentasSumas, kCabVentasTotales}));
    TodoActivo();
    EXPECT_EQ(AliasDisenador(&TDMPedidos::MontaSQLCabPedidoVentas),
              Junta({kCabVentasPrincipio,
                     "FORMAPAGO NOMBREFORMAPAGO FPTEXTO1 FPTEXTO2 FPTEXTO3 FPTEXTO4 FPTEXTO5 FPTEXTO6 FPTEXTO7 "
                     "FPTEXTO8 CODIGOSWIFT REPRESENTANTE NOMBREREPRESENTANTE ALMACEN NOMBREALMACEN CENTROCOSTE "
                     "NOMBRECENTROCOSTE REFERENCIACLIENTE NOMBREREFERENCIACLIENTE ANTICIPO1 ANTICIPO2 ANTICIPO3 "
                     "ANTICIPO4 ANTICIPO5 ANTICIPO6 ANTICIPO7 ANTICIPO8 ANTICIPO9 ZONAVENTA NOMBREZONAVENTA DIVISA "
                     "NOMBREDIVISA ABREVIACION CAMBIO AGENCIATTE NOMBREAGENCIATTE TELEFONOAGENCIATTE",
                     kCabVentasCliente,
                     "VEHICULO MATRICULA CONDUCTOR REMOLQUE TIPOVEHICULO NOMBREVEHICULO NOMBRECLIENTE BASTIDOR "
                     "TANTOGENERAL TANTOPRONTOPAGO",
                     kCabVentasSumas, "SUMAMETROSCUADRADOS SUMAPIEZAS SUMAKILOS SUMAML", kCabVentasTotales}));
}

TEST_F(EmpresaPedidosImpresionTest, LineasDeVentasSinYConOpcionesConSusRepeticiones) {
    // Sales lines with the switches off: no tone, unit split, discount or weight columns.
    EXPECT_EQ(AliasDisenador(&TDMPedidos::MontaSQLLinPedidoVentas),
              Junta({kLinVentasPrincipio,
                     "TEXTOS FACTOR UNIDADES TOTALUNIDADES UNIDADESPRESUPUESTO UNIDADESPROFORMA UNIDADESRESERVA "
                     "TOTALUNIDADESPRESUPUESTO PRECIO PRECIOCONIVA VARIOSA PRECIOSINDESCUENTO IMPORTE IVA CUOTAIVA "
                     "TOTAL INCLUIDO PRECIODIVISA IMPORTEDIVISA",
                     kLinVentasReparacion}));
    // Tono three times (tones, then the colour item, then the tile names) and Descuento twice.
    TodoActivo();
    EXPECT_EQ(AliasDisenador(&TDMPedidos::MontaSQLLinPedidoVentas),
              Junta({kLinVentasPrincipio,
                     "TONO CALIBRE TONO TEXTOS FACTOR UNIDADES CANTIDAD UNIDADESA UNIDADESB UNIDADESC UNIDADESD "
                     "UNIDADESE UNIDADESF UNIDADESG UNIDADESH TOTALUNIDADES UNIDADESPRESUPUESTO UNIDADESPROFORMA "
                     "UNIDADESRESERVA TOTALUNIDADESPRESUPUESTO TARIFA PRECIO PRECIOCONIVA DESCUENTO DESCUENTO "
                     "VARIOSA VARIOSB CAJAS PESO METROSCUADRADOS PIEZAS PRECIOPIEZA PALETS REFMULTICODIGO "
                     "DENMULTICODIGO DTOCASCADA1 DTOCASCADA2 DTOCASCADA3 DTOCASCADA4 DTOCASCADA5 PRECIOSINDESCUENTO "
                     "IMPORTE IVA CUOTAIVA TOTAL INCLUIDO PRECIODIVISA IMPORTEDIVISA CANON BARRAS REFERENCIA",
                     kLinVentasReparacion,
                     "TONO CALIBRE COLORARTICULO FORMATOARTICULO CALIDADARTICULO METROS PIEZAS KILOS UNID ML OTROS"}));
}

TEST_F(EmpresaPedidosImpresionTest, CabeceraYLineasDeComprasSinYConOpciones) {
    EXPECT_EQ(AliasDisenador(&TDMPedidos::MontaSQLCabPedidoCompras),
              Junta({kCabComprasPrincipio, kCabComprasProveedor, kCabComprasTotales}));
    // Purchase lines with the switches off: no tone, units split or discount columns.
    EXPECT_EQ(AliasDisenador(&TDMPedidos::MontaSQLLinPedidoCompras),
              Nombres("CABECERADOCUMENTO PEDIDO TIPOPORTE TIPOENVIO PRIMARIO ARTICULO DENOMINACION TIPOARTICULO "
                      "FAMILIA REFERENCIA TEXTOS UNIDADES TOTALUNIDADES PRECIO PRECIOCONIVA IMPORTE IVA CUOTAIVA "
                      "TOTAL"));
    TodoActivo();
    // With the options on, the payment, representative, warehouse, cost-centre and carrier columns
    // follow the fixed start, and the collection columns come after the supplier block.
    EXPECT_EQ(AliasDisenador(&TDMPedidos::MontaSQLCabPedidoCompras),
              Junta({kCabComprasPrincipio,
                     "FORMAPAGO NOMBREFORMAPAGO REPRESENTANTE NOMBREREPRESENTANTE ALMACEN NOMBREALMACEN CENTROCOSTE "
                     "NOMBRECENTROCOSTE AGENCIATTE NOMBREAGENCIATTE TELEFONOAGENCIATTE",
                     kCabComprasProveedor,
                     "ATENCIONDE GESTORCOMPRA TIPOCOMPRA TIPOPORTE PLAZOENTREGA FECHARECOGIDAPEDIDO LUGARRECOGIDA "
                     "DIRECCIONRECOGIDA POBLACIONRECOGIDA TELEFONORECOGIDA",
                     kCabComprasTotales}));
    EXPECT_EQ(AliasDisenador(&TDMPedidos::MontaSQLLinPedidoCompras),
              Nombres("CABECERADOCUMENTO PEDIDO TIPOPORTE TIPOENVIO PRIMARIO ARTICULO DENOMINACION TIPOARTICULO "
                      "FAMILIA REFERENCIA TONO CALIBRE TEXTOS UNIDADES CANTIDAD UNIDADESA UNIDADESB UNIDADESC "
                      "TOTALUNIDADES PRECIO PRECIOCONIVA VARIOSA VARIOSB CAJAS PESO METROS PIEZAS PALETS "
                      "REFMULTICODIGO DENMULTICODIGO DESCUENTO DTOCASCADA1 DTOCASCADA2 DTOCASCADA3 DTOCASCADA4 "
                      "DTOCASCADA5 IMPORTE IVA CUOTAIVA TOTAL BARRAS REFERENCIA FACTOR"));
}

TEST_F(EmpresaPedidosImpresionTest, UnPedidoSinCodigosOpcionalesImprimeUnaFilaPorCabeceraYLinea) {
    Pedidos();
    // Every optional table on, every optional code of the order empty: still printed.
    TodoActivo();
    QStringList cab;
    DMPedidos().MontaSQLCabPedidoVentas(cab);
    // The header statement ends open for the caller's conditions; here it is limited to one order.
    auto filas = Filas(cab << " and C.Pedido = 'A00001'");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0]["CLIENTE"].asString().trimmed(), "430000001");
    EXPECT_DOUBLE_EQ(filas[0]["TOTAL"].asDouble(), 121);
    // The order has no representative: the optional join gives null instead of dropping the row.
    EXPECT_TRUE(filas[0]["NOMBREREPRESENTANTE"].isNull());

    QStringList lin;
    DMPedidos().MontaSQLLinPedidoVentas(lin);
    // The same completions a caller adds: the order, only visible lines, in Primario order.
    filas = Filas(lin << " and Pedido = 'A00001'" << " and TrimM( L.Visible ) <> 'No'" << " Order by L.Primario");
    // Each line once, with its own article; the hidden one left out.
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_DOUBLE_EQ(filas[0]["PRIMARIO"].asDouble(), 1);
    EXPECT_EQ(filas[0]["FAMILIA"].asString().trimmed(), "F1");
    EXPECT_DOUBLE_EQ(filas[1]["PRIMARIO"].asDouble(), 2);
    EXPECT_EQ(filas[1]["FAMILIA"].asString().trimmed(), "F2");

    DMPedidos().MontaSQLCabPedidoCompras(cab);
    // The purchase header is limited to its own order and is expected to give one row with its
    // total.
    filas = Filas(cab << " and C.Pedido = 'C00001'");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_DOUBLE_EQ(filas[0]["TOTAL"].asDouble(), 50);
    DMPedidos().MontaSQLLinPedidoCompras(lin);
    // The purchase line of ART2 is expected once, with that article's family F2.
    filas = Filas(lin << " and Pedido = 'C00001'" << " Order by L.Primario");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0]["FAMILIA"].asString().trimmed(), "F2");
}

}  // namespace
