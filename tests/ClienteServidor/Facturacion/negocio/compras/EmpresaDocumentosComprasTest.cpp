// A goods receipt through the purchases service on a company database: the header numbered under
// the series' lock, two lines whose totals and stock the triggers keep, an edited and a deleted
// line, the document read back and deleted; the numbers another workstation takes meanwhile; an
// entry joined by a delivery note; and the follow-up lines of a product and of cost centres.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Each test gets a company database with its modules loaded. It also gets four stocked articles in
// the current period: A1 and A2 for plain lines, P1 (made a product or a by-piece article where
// needed) and G1 (the expense article for cost centres).
class EmpresaDocumentosCompras : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = modulos->Ap().Periodo;
        // The articles are inserted with Stock = 'Si', so every line written on them moves the
        // UnidadesC counter of their Stocks row that Comprado reads back.
        for (const char* a : {"A1", "A2", "P1", "G1"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                    " values( '%1', 'Artículo %1', 'Si', '%2' )")
                                .arg(a, periodo));
    }

    // Builds a header for supplier code 7 by default, dated "0503" as day and month. The service
    // turns that into 5 March, as the expected FechaAlb shows. A bare series such as "A" is
    // completed by GrabaCabecera to the next number, e.g. "A00001". An empty entrada leaves the
    // header without an entry number or invoice date.
    TCabeceraCompras Cabecera(const QString& albaran, const QString& entrada = {}, qint32 codigo = 7) const {
        TCabeceraCompras c;
        c.Periodo = periodo;
        c.Albaran = albaran;
        c.Entrada = entrada;
        c.Codigo = codigo;
        c.FechaDocumento = "0503";
        return c;
    }

    // Builds an unsaved line: iva is the rate in percent and tipo the VAT class as text. The
    // description is derived from the article, e.g. "A1" gives "Línea A1".
    static TLineaCompras Linea(double documento, const char* articulo, double unidades, double precio, double descuento,
                               double iva, const char* tipo) {
        TLineaCompras l;
        l.Documento = documento;
        l.Articulo = articulo;
        l.Denominacion = QString("Línea %1").arg(articulo);
        l.Unidades = unidades;
        l.Precio = precio;
        l.Descuento = descuento;
        l.Iva = iva;
        l.TipoIva = tipo;
        return l;
    }

    // Reads the purchased units that the stock counters hold for one article in the fixture's
    // period.
    double Comprado(const char* articulo) {
        return empresa.numero(QString("select Z( UnidadesC ) from Stocks where CodigoStocks = '%1' and Periodo = '%2'")
                                  .arg(QString::fromLatin1(articulo), periodo));
    }
    // Reads one column of the document's TotCompras row. The key is a double, so it is formatted
    // with no decimals, e.g. 12.0 becomes "12", to fit the SQL text.
    double Total(const char* columna, double documento) {
        return empresa.numero(QString("select Z( %1 ) from TotCompras where Documento = %2")
                                  .arg(QString::fromLatin1(columna), QString::number(documento, 'f', 0)));
    }
    // Runs f and returns the message of the fb::Error it throws, or an empty string when it throws
    // nothing. Any other exception type passes through to the test.
    static QString Mensaje(const std::function<void()>& f) {
        try {
            f();
        } catch (const fb::Error& e) {
            return e.message();
        }
        return {};
    }

    QString periodo;
};

// A note-only header: its number comes from the "A" series, it gets a delivery date but no invoice
// date, and its lines feed totals and stock.
TEST_F(EmpresaDocumentosCompras, AlbaranConDosLineasSusTotalesYSuStock) {
    DocumentosCompras compras(*modulos);
    TCabeceraCompras c = Cabecera("A");
    compras.GrabaCabecera(c);
    ASSERT_GT(c.Documento, 0);
    EXPECT_EQ(c.Albaran, "A00001");
    EXPECT_EQ(c.FechaAlb, QDate(2026, 3, 5));
    EXPECT_FALSE(c.FechaFra.isValid());
    const QString doc = QString::number(c.Documento, 'f', 0);
    EXPECT_EQ(empresa.texto("select Albaran || '|' || Codigo from CabCompras where Documento = " + doc), "A00001|7");

    // Worked numbers: A1 is 3 × 10 = 30, less 10% = 27.00 (2700 cents), with 21% VAT = 5.67. A2 is
    // 2 × 5 = 10 with 10% VAT = 1.00. So Importes = 37, Ivas = 6.67 and Totales = 43.67. Liquido
    // equals Totales since the header carries no retention or discount.
    TLineaCompras l1 = Linea(c.Documento, "A1", 3, 10, 10, 21, "2");
    TLineaCompras l2 = Linea(c.Documento, "A2", 2, 5, 0, 10, "1");
    compras.GrabaLinea(l1);
    compras.GrabaLinea(l2);
    ASSERT_GT(l1.Primario, 0);
    EXPECT_EQ(l1.Periodo, periodo);
    // The lines as stored, amounts in cents.
    QStringList lineas;
    {
        fb::TransactionGuard t(empresa.db());
        fb::Statement s(&empresa.db(), &t.transaction());
        // Amounts are cast to integer cents in SQL so the rows compare as exact text, not as
        // floating-point values.
        s.setSql(
            "select Articulo || '|' || cast( TotalUnidades as integer ) || '|' || cast( Importe * 100 as integer )"
            " || '|' || cast( CuotaIva * 100 as integer ) || '|' || TipoIva from LinCompras where Documento = " +
            doc + " order by Primario");
        for (s.execQuery(); !s.eof(); s.next()) lineas << s.field(0).asString().trimmed();
    }
    EXPECT_EQ(lineas, (QStringList{"A1|3|2700|567|2", "A2|2|1000|100|1"}));
    EXPECT_DOUBLE_EQ(Total("Importes", c.Documento), 37);
    EXPECT_DOUBLE_EQ(Total("Ivas", c.Documento), 6.67);
    EXPECT_DOUBLE_EQ(Total("Totales", c.Documento), 43.67);
    EXPECT_DOUBLE_EQ(Total("Liquido", c.Documento), 43.67);
    EXPECT_DOUBLE_EQ(Comprado("A1"), 3);
    EXPECT_DOUBLE_EQ(Comprado("A2"), 2);

    // An edited line moves the counters; a deleted one takes its share back.
    l1.Unidades = 5;
    // l1 already has a key, so this updates it. 5 × 10 less 10% gives 45, and A1's counter goes
    // from 3 to 5. Deleting l2 returns A2's 2 units, leaving 0.
    compras.GrabaLinea(l1);
    compras.BorraLinea(l2.Primario);
    EXPECT_DOUBLE_EQ(Comprado("A1"), 5);
    EXPECT_DOUBLE_EQ(Comprado("A2"), 0);
    EXPECT_DOUBLE_EQ(Total("Importes", c.Documento), 45);

    // Lee returns header, lines and totals, or nothing for an unknown key. The total 54.45 is 45
    // plus 21% VAT of 9.45.
    const auto leido = compras.Lee({c.Documento});
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->Cabecera.Albaran, "A00001");
    ASSERT_EQ(leido->Lineas.size(), 1u);
    EXPECT_DOUBLE_EQ(leido->Lineas[0].Importe, 45);
    EXPECT_DOUBLE_EQ(leido->Totales.Totales, 54.45);
    EXPECT_EQ(compras.Busca(periodo, "A00001", {})->Documento, c.Documento);

    // Deleting the document removes its lines and its TotCompras row, and gives back every unit
    // they had added to stock.
    compras.BorraDocumento({c.Documento});
    EXPECT_FALSE(compras.Lee({c.Documento}).has_value());
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras where Documento = " + doc), 0);
    EXPECT_EQ(empresa.numero("select count(*) from TotCompras where Documento = " + doc), 0);
    EXPECT_DOUBLE_EQ(Comprado("A1"), 0);
}

// Another connection takes numbers while this one saves. The series must skip both a stored number
// and one only registered in an open transaction.
TEST_F(EmpresaDocumentosCompras, NumerosQueOtroPuestoTomaAntesDeGrabar) {
    DocumentosCompras compras(*modulos);
    // The proposal is only read from the series; nothing is stored or registered by it.
    EXPECT_EQ(compras.ProponeAlbaran("A", periodo), "A00001");
    // Another workstation stores the proposed number, and is registering the one after it.
    fb::Attachment otro;
    otro.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otro);
    otro.connect();
    {
        fb::TransactionGuard g(otro);
        fb::Statement s(&otro, &g.transaction());
        s.setSql("insert into CabCompras( Documento, Periodo, Albaran, Codigo ) values( 900001, '" + periodo +
                 "', 'A00001', 7 )");
        s.execQuery();
        g.commit();
    }
    // This transaction stays open without commit, so A00002 is held by the other connection until
    // the guard is dropped.
    auto pendiente = std::make_unique<fb::TransactionGuard>(otro, fb::Transaction::defaultParams());
    ASSERT_TRUE(NumeracionSeries::RegistraNumero(otro, pendiente->transaction(),
                                                 DocumentosCompras::ColumnaAlbaran(periodo), "A00002"));
    // With the default parameters the save does not wait on the other transaction. A00001 is
    // stored and A00002 is registered, so the typed A00001 becomes A00003.
    fb::WritePolicy p;
    p.params = fb::Transaction::defaultParams();  // no wait: the other's registration shows at once
    TCabeceraCompras c = Cabecera("A00001");
    compras.GrabaCabecera(c, p);
    EXPECT_EQ(c.Albaran, "A00003");
    // Dropping the guard without commit undoes the registration, so the typed A00002 can now be
    // taken. Its entry series "E" gives E00001, and having an entry gives it an invoice date.
    pendiente.reset();  // the other gives up: its number is free again
    TCabeceraCompras d = Cabecera("A00002", "E");
    compras.GrabaCabecera(d, p);
    EXPECT_EQ(d.Albaran, "A00002");
    EXPECT_EQ(d.Entrada, "E00001");
    EXPECT_EQ(d.FechaFra, QDate(2026, 3, 5));
    otro.disconnect();

    // The typed numbers as the header grid checks them.
    EXPECT_EQ(compras.ValidaAlbaran("A", true, {}, periodo).Numero, "A00004");
    EXPECT_EQ(compras.ValidaAlbaran("A00003", true, {}, periodo).Mensaje, "Albaran ya Existe ...");
    // With the second argument true an existing entry is refused. With it false, the entry E00001,
    // held by documents of supplier 7, is refused for supplier 9.
    EXPECT_EQ(compras.ValidaEntrada("E00001", true, {}, "A00009", 7, periodo).Mensaje, "Entrada ya Existe ...");
    EXPECT_EQ(compras.ValidaEntrada("E00001", false, {}, "A00003", 9, periodo).Mensaje,
              "Distinto Código Proveedor ...");
}

// Three headers: one with entry E00001, a note of the same supplier, and a note of supplier 9.
TEST_F(EmpresaDocumentosCompras, UnAlbaranSeUneALaEntradaDeSuProveedor) {
    DocumentosCompras compras(*modulos);
    TCabeceraCompras factura = Cabecera("A", "E");
    compras.GrabaCabecera(factura);
    TCabeceraCompras nota = Cabecera("A");
    compras.GrabaCabecera(nota);
    TCabeceraCompras ajena = Cabecera("A", {}, 9);
    compras.GrabaCabecera(ajena);

    // Giving the note the existing entry joins it to that entry: both headers now carry E00001 and
    // the note gains the invoice date.
    nota.Entrada = factura.Entrada;
    compras.GrabaCabecera(nota);
    EXPECT_EQ(nota.Entrada, "E00001");
    EXPECT_EQ(nota.FechaFra, QDate(2026, 3, 5));
    EXPECT_EQ(empresa.numero("select count(*) from CabCompras where Entrada = 'E00001'"), 2);

    // The other supplier's note is refused with the message, and nothing changes: still two
    // headers on E00001.
    ajena.Entrada = factura.Entrada;
    EXPECT_EQ(Mensaje([&] { compras.GrabaCabecera(ajena); }), "Distinto Código Proveedor ...");
    EXPECT_EQ(empresa.numero("select count(*) from CabCompras where Entrada = 'E00001'"), 2);

    // A header with neither note nor entry number is refused before it is numbered.
    TCabeceraCompras vacia = Cabecera({});
    EXPECT_EQ(Mensaje([&] { compras.GrabaCabecera(vacia); }), "Albarán o Entrada Obligatorios ...");
}

// Three blocking states are tried one after another, each cleared before the next: posted, closed,
// and the period's accounting closed.
TEST_F(EmpresaDocumentosCompras, DocumentoContabilizadoOCerradoNoAdmiteLineas) {
    DocumentosCompras compras(*modulos);
    TCabeceraCompras c = Cabecera("A");
    compras.GrabaCabecera(c);
    const QString doc = QString::number(c.Documento, 'f', 0);
    TLineaCompras l = Linea(c.Documento, "A1", 1, 1, 0, 21, "2");
    // The posted flag is set straight in TotCompras, so EstadoDocumento must read it from the
    // database and not from the service.
    empresa.ejecuta("update TotCompras set Contabilizada = 'Si' where Documento = " + doc);
    const auto estado = compras.EstadoDocumento({c.Documento});
    ASSERT_TRUE(estado.has_value());
    EXPECT_TRUE(estado->Contabilizada);
    EXPECT_EQ(estado->Albaran, "A00001");
    EXPECT_EQ(ReglasCompras::InsercionLinea(*estado).Accion, ReglasCompras::AccionEdicion::Rechaza);
    EXPECT_EQ(Mensaje([&] { compras.GrabaLinea(l); }),
              "Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ...");
    empresa.ejecuta("update TotCompras set Contabilizada = 'No', DocumentoCerrado = 'Si' where Documento = " + doc);
    EXPECT_EQ(Mensaje([&] { compras.GrabaLinea(l); }), "Factura Cerrada, Operacion no Aplicable ...");
    empresa.ejecuta("update TotCompras set DocumentoCerrado = 'No' where Documento = " + doc);
    // A Configuracion item named "CIERRE" plus the period marks the accounting of that period as
    // closed.
    empresa.ejecuta("insert into Configuracion( CodigoItem, ValorItem, Usuario ) values( 'CIERRE" + periodo +
                    "', 'Si', 'SYSDBA' )");
    EXPECT_EQ(Mensaje([&] { compras.GrabaLinea(l); }), "Contabilidad CERRADA ...");
    // None of the refused saves wrote a line or moved stock.
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras"), 0);
    EXPECT_DOUBLE_EQ(Comprado("A1"), 0);
}

// Options and data for two kinds of added lines: product P1 is made of 3 × A1, and account
// 600000001 is spread 60% to cost centre 1 and 40% to centre 2. G1 is the article used for cost
// lines.
TEST_F(EmpresaDocumentosCompras, ProductoYCentrosDeCosteAnadenLineas) {
    modulos->OpModulos().EscandalloComprasFa = QString("Si");
    modulos->OpCompras().CostesLC = QString("Si");
    modulos->OpCompras().ArticuloCostesLC = QString("G1");
    empresa.ejecuta("update Articulos set Producto = 'Si' where CodigoArticulos = 'P1'");
    empresa.ejecuta(
        "insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades ) values( 1, 'P1', 'A1', "
        "'Pieza', 3 )");
    empresa.ejecuta(
        "insert into CosteNivel( CodigoCoste, CodigoCuentas, CentroCoste, Tanto ) values( 1, '600000001', 1, 60 )");
    empresa.ejecuta(
        "insert into CosteNivel( CodigoCoste, CodigoCuentas, CentroCoste, Tanto ) values( 2, '600000001', 2, 40 )");
    DocumentosCompras compras(*modulos);
    TCabeceraCompras c = Cabecera("A");
    compras.GrabaCabecera(c);

    // These options are switched on after the header is saved, so the product line carries its
    // sale price, size and lot.
    modulos->OpCompras().PrecioVentaLC = QString("Si");
    modulos->OpCompras().LoteLC = QString("Si");
    modulos->OpModulos().TextilTX = QString("Si");
    TLineaCompras p = Linea(c.Documento, "P1", 2, 50, 0, 21, "2");
    p.PrecioVenta = 80;
    p.Talla = "XL";
    p.Lote = "L7";
    {
        // A failure after the line and its component were written leaves neither.
        fb::FalloPruebaArmado fallo("from CosteNivel");
        fb::WritePolicy una;
        una.maxAttempts = 1;
        TLineaCompras q = p;
        EXPECT_THROW(compras.GrabaLinea(q, una), fb::Error);
    }
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras"), 0);
    EXPECT_DOUBLE_EQ(Comprado("A1"), 0);
    EXPECT_DOUBLE_EQ(Comprado("P1"), 0);

    // A product bought twice: its component three times per product.
    const TLineaGrabada gp = compras.GrabaLinea(p);
    ASSERT_EQ(gp.LineasAnadidas.size(), 1u);
    EXPECT_DOUBLE_EQ(empresa.numero("select TotalUnidades from LinCompras where Articulo = 'A1'"), 6);
    EXPECT_DOUBLE_EQ(Comprado("A1"), 6);
    // Its sale price into the first rate and as the price of the size; its lot offered to the article.
    EXPECT_DOUBLE_EQ(empresa.numero("select Tarifa1 from Articulos where CodigoArticulos = 'P1'"), 80);
    EXPECT_EQ(empresa.texto("select Cliente || '|' || cast( Precio as integer ) from PreciosEspeciales"
                            " where Articulo = 'P1' and Talla = 'XL'"),
              "1|80");
    // Only a new line asks about the lot. ActualizaLoteArticulo then stores it on the article.
    EXPECT_TRUE(gp.PreguntaLote);
    compras.ActualizaLoteArticulo("P1", p.Lote);
    EXPECT_EQ(empresa.texto("select Lote from Articulos where CodigoArticulos = 'P1'"), "L7");
    // Edited, the line changes the size's price and asks nothing.
    p.PrecioVenta = 90;
    p.Lote = "L8";
    EXPECT_FALSE(compras.GrabaLinea(p).PreguntaLote);
    EXPECT_EQ(empresa.numero("select count(*) from PreciosEspeciales where Articulo = 'P1'"), 1);
    EXPECT_DOUBLE_EQ(empresa.numero("select Precio from PreciosEspeciales where Articulo = 'P1'"), 90);
    EXPECT_EQ(empresa.numero("select count(*) from LinCompras where Articulo = 'A1'"), 1);

    // An expense line spread 60/40: the line keeps the first share, a new one takes the second.
    TLineaCompras g = Linea(c.Documento, "G1", 1, 100, 0, 21, "2");
    g.ContraPartida = "600000001";
    const TLineaGrabada gg = compras.GrabaLinea(g);
    ASSERT_EQ(gg.LineasAnadidas.size(), 1u);
    EXPECT_DOUBLE_EQ(g.Precio, 60);
    EXPECT_EQ(g.CentroCoste, 1);
    const QString nueva = QString::number(gg.LineasAnadidas[0], 'f', 0);
    EXPECT_EQ(empresa.texto("select Articulo || '|' || cast( Importe as integer ) || '|' || CentroCoste"
                            " from LinCompras where Primario = " +
                            nueva),
              "G1|40|2");
    EXPECT_DOUBLE_EQ(Total("Importes", c.Documento), 100 + 60 + 40);
}

// An article kept by pieces gives each new line its own piece number; editing keeps it, and an
// article without pieces gets none.
TEST_F(EmpresaDocumentosCompras, ArticuloPorPiezasNumeraLaPiezaDeCadaLineaNueva) {
    // Only P1 is kept by pieces, so only its lines get piece numbers.
    empresa.ejecuta("update Articulos set StockPiezas = 'Si' where CodigoArticulos = 'P1'");
    DocumentosCompras compras(*modulos);
    TCabeceraCompras c = Cabecera("A");
    compras.GrabaCabecera(c);
    TLineaCompras a = Linea(c.Documento, "P1", 1, 10, 0, 21, "2");
    TLineaCompras b = Linea(c.Documento, "P1", 1, 10, 0, 21, "2");
    TLineaCompras n = Linea(c.Documento, "A1", 1, 10, 0, 21, "2");
    compras.GrabaLinea(a);
    compras.GrabaLinea(b);
    compras.GrabaLinea(n);
    // Reads a line's piece number, with 0 for a line that has none.
    const auto pieza = [&](const TLineaCompras& l) {
        return empresa.numero("select coalesce( PiezaNumero, 0 ) from LinCompras where Primario = " +
                              QString::number(l.Primario, 'f', 0));
    };
    EXPECT_GT(pieza(a), 0);
    EXPECT_GT(pieza(b), 0);
    EXPECT_NE(pieza(a), pieza(b));
    EXPECT_EQ(pieza(n), 0);
    // Saving a line with its key again must keep its piece number.
    const double antes = pieza(a);
    a.Precio = 12;
    compras.GrabaLinea(a);
    EXPECT_EQ(pieza(a), antes);
}

// Loading a supplier or article fills header and line fields from options, rates and the invoice
// date.
TEST_F(EmpresaDocumentosCompras, ProveedorYArticuloLlenanCabeceraYLinea) {
    // The construction retention rate is what the header takes for a supplier marked with
    // Retencion = 'Si'.
    modulos->Ap().RetencionConstruccion = 15;
    modulos->Ap().Iva1 = 10;
    modulos->Ap().Iva2 = 21;
    modulos->Ap().Iva3 = 4;
    empresa.ejecuta(
        "insert into Cuentas( CodigoCuentas, Codigo, Denominacion, TipoCuenta, DtoComercial, DtoProntoPago,"
        " Retencion, RecEquivalencia ) values( '400000007', 7, 'Proveedor Siete', 'PRO', 5.7, 2, 'Si', 'Si' )");
    DocumentosCompras compras(*modulos);
    // An unknown supplier code gives no result rather than an error.
    EXPECT_FALSE(compras.CargaProveedor(99).has_value());
    const auto p = compras.CargaProveedor(7);
    ASSERT_TRUE(p.has_value());
    EXPECT_DOUBLE_EQ(p->DtoComercial, 5);  // kept as a whole number
    TCabeceraCompras c;
    // Values read here: retention 15 from the options, prompt-payment 2 from the account, and
    // equivalence surcharge 'Si' as 1.
    compras.AplicaProveedor(c, *p, true);
    EXPECT_EQ(c.Proveedor, "400000007");
    EXPECT_EQ(c.Denominacion, "Proveedor Siete");
    EXPECT_DOUBLE_EQ(c.TantoRetencion, 15);
    EXPECT_DOUBLE_EQ(c.TantoProntoPago, 2);
    EXPECT_EQ(c.RecEquivalencia, 1);
    EXPECT_EQ(c.Exportacion, "1");
    c.Periodo = periodo;
    c.Albaran = "A";
    c.FechaDocumento = "1508";
    compras.GrabaCabecera(c);
    EXPECT_EQ(empresa.texto("select Proveedor from CabCompras where Albaran = 'A00001'"), "400000007");
    // The supplier without a payment method takes the header's.
    compras.ActualizaFormaPagoProveedor(7, 3);
    EXPECT_EQ(empresa.numero("select FormaPago from Cuentas where CodigoCuentas = '400000007'"), 3);

    // An article typed by its second bar code becomes its code; its name is cut to 40 characters.
    empresa.ejecuta(
        "update Articulos set Barras1 = '8400000000011', Iva = 21, PrecioCoste = 4, DtoCoste = 10,"
        " NombreUnidades = 'Kgs.', Denominacion = 'Tornillo de cabeza hexagonal galvanizado M8'"
        " where CodigoArticulos = 'A1'");
    // A code holding quotes matches no article.
    EXPECT_FALSE(compras.CargaArticulo("x' or '1' = '1", periodo, 0).has_value());
    // The article is found by its bar code Barras1 and comes back under its code A1.
    const auto a = compras.CargaArticulo("8400000000011", periodo, 0);
    ASSERT_TRUE(a.has_value());
    TContextoLineaCompras x;
    // An invoice dated 15/08/2012 gets the former 18% rate instead of the article's 21%. The
    // supplier's trade discount of 5 goes into the line discount.
    x.FechaFra = QDate(2012, 8, 15);
    x.DtoComercial = p->DtoComercial;
    TLineaCompras l;
    compras.AplicaArticulo(l, *a, x);
    EXPECT_EQ(l.Articulo, "A1");
    EXPECT_EQ(l.Denominacion, "Tornillo de cabeza hexagonal galvanizado");
    EXPECT_DOUBLE_EQ(l.Precio, 4);
    EXPECT_DOUBLE_EQ(l.Descuento, 5);  // the supplier's trade discount
    EXPECT_DOUBLE_EQ(l.Iva, 18);       // the former rate on an invoice of 15/08/12
    EXPECT_EQ(l.TipoIva, "2");
    EXPECT_EQ(l.Factor, "Kgs.");
    // Edited with the same article, the typed price stays; from 01/09/12 the article's rate.
    l.Precio = 3.5;
    // When editing with the same article as before, the typed price 3.5 stays. A different
    // previous article reloads the cost price 4.
    x.Insertando = false;
    x.ArticuloAnterior = "A1";
    compras.AplicaArticulo(l, *a, x);
    EXPECT_DOUBLE_EQ(l.Precio, 3.5);
    x.ArticuloAnterior = "A2";
    x.FechaFra = QDate(2012, 9, 1);
    compras.AplicaArticulo(l, *a, x);
    EXPECT_DOUBLE_EQ(l.Precio, 4);
    EXPECT_DOUBLE_EQ(l.Iva, 21);
    // An exempt supplier account clears the rate and the class.
    x.TipoIvaCuenta = "Ex";
    compras.AplicaArticulo(l, *a, x);
    EXPECT_DOUBLE_EQ(l.Iva, 0);
    EXPECT_EQ(l.TipoIva, "");

    EXPECT_TRUE(compras.IvaValido(8));
    EXPECT_FALSE(compras.IvaValido(7));
    empresa.ejecuta("insert into Gastos( CodigoGasto, Denominacion ) values( 1, 'Uno' )");
    EXPECT_FALSE(compras.CodigoValido(DocumentosCompras::CodigoCabecera::Gasto, 1));
    EXPECT_FALSE(compras.CodigoValido(DocumentosCompras::CodigoCabecera::FormaPago, 999));
    EXPECT_EQ(DocumentosCompras::MensajeCodigo(DocumentosCompras::CodigoCabecera::Divisa), "Divisa No Valida");
    // Each call gives a different lot code.
    EXPECT_NE(compras.NuevoLote(), compras.NuevoLote());
}

}  // namespace
