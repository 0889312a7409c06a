// The one writer of the work table: each kind of line the counter adds (article, additive at a
// table and at the bar, kit component, invitation, special line, a table's bill, a reopened
// ticket's marker and lines, voucher) gives the very row that kind's own insert gave before, every
// column compared, nulls and empty texts apart. The old statements are kept here as written, with
// their parameters, as the reference. A change writes only the columns it sets; several lines in
// one transaction are all or none.
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Parametros = std::vector<std::pair<const char*, fb::Value>>;

// One kind of line under check: its old insert with every value it bound, and a builder for the
// new line that must give the same row once the key is set aside.
struct Caso {
    // Label handed to SCOPED_TRACE, so a failing comparison names the kind of line it came from.
    const char* clase;
    QStringList antigua;  // the kind's own insert as it stood, :InPrimario included
    // Bound by name after the key. Where the old statement repeats a value under numbered names
    // (InMesa2, InDocumento2), each name gets the same value here.
    Parametros parametros;
    // Receives the transaction the insert will run in, so a case can read the table's diners there
    // before the line is written.
    std::function<TLineaTrabajo(fb::Transaction&)> nueva;
};

// One document for every case and for the two rows seeded in SetUp, so the old diner subqueries
// over Documento and Mesa find the seeded rows. The kit component binds it as qint64 instead.
const double kDocumento = 4100;
// A default fb::Value, bound where the new line leaves the field unset: TipoIva in the kit
// component and Cuenta in the discount line.
const fb::Value kNulo;

// Ten cases, each built fresh on every call. The comparison test gives them keys 9001 to 9010 in
// this order.
std::vector<Caso> Casos() {
    return {
        {"articulo",
         {"insert into Tickets ( Primario, Documento, Articulo, Denominacion, Talla, Color, Tarifa, TipoIva, Unidades, "
          "Precio, Descuento, Promocion, Canon, Iva, Importe, CuotaIva, Total, TotalIvaIncluido, PrecioIvaIncluido, "
          "Mesa, Caja, Cuenta, OrdenPlato, Recuperado )",
          "values ( :InPrimario, :InDocumento, :InArticulo, :InDenominacion, :InTalla, :InColor, :InTarifa, "
          ":InTipoIva, "
          ":InUnidades, :InPrecio, :InDescuento, :InPromocion, :InCanon, :InIva, :InImporte, :InCuotaIva, :InTotal, "
          ":InTotalIvaIncluido, :InPrecioIvaIncluido, :InMesa, :InCaja, :InCuenta, :InOrdenPlato, :InRecuperado )"},
         {{"InDocumento", kDocumento},
          {"InArticulo", "CANA"},
          {"InDenominacion", "Caña"},
          {"InTalla", ""},
          {"InColor", ""},
          {"InTarifa", "2"},
          {"InTipoIva", "2"},
          {"InUnidades", 3.0},
          {"InPrecio", 1.5},
          {"InDescuento", 10.0},
          {"InPromocion", 0.0},
          {"InCanon", 0.25},
          {"InIva", 10.0},
          {"InImporte", 4.05},
          {"InCuotaIva", 0.41},
          {"InTotal", 4.46},
          {"InTotalIvaIncluido", 4.46},
          {"InPrecioIvaIncluido", 1.65},
          {"InMesa", 0},
          {"InCaja", 3},
          {"InCuenta", 0},
          {"InOrdenPlato", 2},
          {"InRecuperado", 0.0}},
         [](fb::Transaction&) {
             // Talla and Color are set to a null QString while the old insert bound empty text, so
             // this case passes only if both store the same value in those columns.
             TLineaTrabajo l;
             l.Documento = kDocumento;
             l.Articulo = QStringLiteral("CANA");
             l.Denominacion = QStringLiteral("Caña");
             l.Talla = l.Color = QString();
             l.Tarifa = l.TipoIva = QStringLiteral("2");
             l.Unidades = 3;
             l.Precio = 1.5;
             l.Descuento = 10;
             l.Promocion = 0;
             l.Canon = 0.25;
             l.Iva = 10;
             // 3 units at 1.5 is 4.5, less 10% discount gives 4.05; 10% VAT on that is 0.405,
             // stored as 0.41; the total is 4.05 + 0.41 = 4.46. Canon stays out of the total.
             l.Importe = 4.05;
             l.CuotaIva = 0.41;
             l.Total = l.TotalIvaIncluido = 4.46;
             // 1.5 with 10% VAT gives 1.65.
             l.PrecioIvaIncluido = 1.65;
             l.Mesa = 0;
             l.Caja = 3;
             l.Cuenta = 0;
             l.OrdenPlato = 2;
             l.Recuperado = 0;
             return l;
         }},
        {"aditivo en mesa",
         {"insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Mesa, Caja,", "  Comensales )",
          "values( :InPrimario, :InDocumento, :InArticulo, :InDenominacion, 1, :InMesa, :InCaja,",
          "  case when :InMesa2 = 0 then null else ( select max( Comensales ) from Tickets",
          "    where Documento = :InDocumento2 and Mesa = :InMesa3 ) end )"},
         {{"InDocumento", kDocumento},
          {"InDocumento2", kDocumento},
          {"InArticulo", "KET"},
          {"InDenominacion", "con Ketchup"},
          {"InMesa", 2},
          {"InMesa2", 2},
          {"InMesa3", 2},
          {"InCaja", 3}},
         [](fb::Transaction& t) {
             // Additive at table 2: the old statement writes a literal 1 for Unidades, so the new
             // line sets it explicitly.
             TLineaTrabajo l;
             l.Documento = kDocumento;
             l.Articulo = QStringLiteral("KET");
             l.Denominacion = QStringLiteral("con Ketchup");
             l.Unidades = 1;
             l.Mesa = 2;
             l.Caja = 3;
             // Read inside the insert's own transaction. At table 2 of document 4100 there are
             // only seed row 800001 (4 diners) and this case's old row (also 4), so the old
             // subquery's max and this value must both be 4.
             l.Comensales = LineasTrabajo::ComensalesMesa(t, kDocumento, 2);
             return l;
         }},
        {"aditivo en barra",
         {"insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Mesa, Caja,", "  Comensales )",
          "values( :InPrimario, :InDocumento, :InArticulo, :InDenominacion, 1, :InMesa, :InCaja,",
          "  case when :InMesa2 = 0 then null else ( select max( Comensales ) from Tickets",
          "    where Documento = :InDocumento2 and Mesa = :InMesa3 ) end )"},
         {{"InDocumento", kDocumento},
          {"InDocumento2", kDocumento},
          {"InArticulo", "KET"},
          {"InDenominacion", "con Ketchup"},
          {"InMesa", 0},
          {"InMesa2", 0},
          {"InMesa3", 0},
          {"InCaja", 3}},
         [](fb::Transaction&) {
             // At the bar the old case expression writes null for Comensales, so Comensales stays
             // unset here and the bar seed row's 6 diners must not reach the row.
             TLineaTrabajo l;
             l.Documento = kDocumento;
             l.Articulo = QStringLiteral("KET");
             l.Denominacion = QStringLiteral("con Ketchup");
             l.Unidades = 1;
             l.Mesa = 0;
             l.Caja = 3;
             return l;
         }},
        {"componente de escandallo",
         {"insert into Tickets( Primario, Documento, Articulo, Denominacion, Tarifa, Unidades, Precio,",
          "  Descuento, Iva, TipoIva, Importe, CuotaIva, Total, TotalIvaIncluido, PrecioIvaIncluido,",
          "  Mesa, Caja, Cuenta )",
          "values( :InPrimario, :InDocumento, :InArticulo, :InDenominacion, :InTarifa, :InUnidades,",
          "  :InPrecio, :InDescuento, :InIva, :InTipoIva, :InImporte, :InCuotaIva, :InTotal,",
          "  :InTotalIvaIncluido, :InPrecioIvaIncluido, :InMesa, :InCaja, :InCuenta )"},
         {{"InDocumento", qint64(kDocumento)},
          {"InArticulo", "SOPA"},
          {"InDenominacion", "Sopa del menu"},
          {"InTarifa", "1"},
          {"InUnidades", 3.0},
          {"InPrecio", 2.0},
          {"InDescuento", 5.0},
          {"InIva", 7.5},
          {"InTipoIva", kNulo},
          {"InImporte", 5.7},
          {"InCuotaIva", 0.43},
          {"InTotal", 6.13},
          {"InTotalIvaIncluido", 6.13},
          {"InPrecioIvaIncluido", 0.0},
          {"InMesa", 2},
          {"InCaja", 3},
          {"InCuenta", 0}},
         [](fb::Transaction&) {
             // Kit component: no diners column. TipoIva stays unset to match kNulo. 3 units at 2
             // is 6, less 5% gives 5.7; 7.5% VAT gives 0.4275, stored as 0.43; the total is 6.13.
             TLineaTrabajo l;
             l.Documento = kDocumento;
             l.Articulo = QStringLiteral("SOPA");
             l.Denominacion = QStringLiteral("Sopa del menu");
             l.Tarifa = QStringLiteral("1");
             l.Unidades = 3;
             l.Precio = 2;
             l.Descuento = 5;
             l.Iva = 7.5;
             l.Importe = 5.7;
             l.CuotaIva = 0.43;
             l.Total = l.TotalIvaIncluido = 6.13;
             l.PrecioIvaIncluido = 0;
             l.Mesa = 2;
             l.Caja = 3;
             l.Cuenta = 0;
             return l;
         }},
        {"invitacion",
         {"insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Tarifa,",
          "  Precio, Descuento, Iva, TipoIva, Importe, CuotaIva, Total, TotalIvaIncluido,",
          "  PrecioIvaIncluido, Mesa, Caja, Comensales, Invitacion )",
          "values( :InPrimario, :InDocumento, :InArticulo, :InDenominacion, 1, :InTarifa,",
          "  0, :InDescuento, :InIva, :InTipoIva, :InImporte, :InCuotaIva, :InTotal, :InIncluido,",
          "  0, :InMesa, :InCaja, :InComensales, 'Si' )"},
         {{"InDocumento", kDocumento},
          {"InArticulo", "SOPA"},
          {"InDenominacion", "Sopa"},
          {"InTarifa", "1"},
          {"InDescuento", 0.0},
          {"InIva", 10.0},
          {"InTipoIva", "2"},
          {"InImporte", 0.0},
          {"InCuotaIva", 0.0},
          {"InTotal", 0.0},
          {"InIncluido", 0.0},
          {"InMesa", 2},
          {"InCaja", 3},
          {"InComensales", 4}},
         [](fb::Transaction&) {
             // The old invitation insert wrote literals (1 unit, Precio and PrecioIvaIncluido 0,
             // Invitacion 'Si') and took the diners as a parameter. The new line carries each of
             // these as a field, and Comensales is given as 4 rather than read.
             TLineaTrabajo l;
             l.Documento = kDocumento;
             l.Articulo = QStringLiteral("SOPA");
             l.Denominacion = QStringLiteral("Sopa");
             l.Unidades = 1;
             l.Tarifa = QStringLiteral("1");
             l.Precio = l.Descuento = 0;
             l.Iva = 10;
             l.TipoIva = QStringLiteral("2");
             l.Importe = l.CuotaIva = l.Total = l.TotalIvaIncluido = l.PrecioIvaIncluido = 0;
             l.Mesa = 2;
             l.Caja = 3;
             l.Comensales = 4;
             l.Invitacion = QStringLiteral("Si");
             return l;
         }},
        {"descuento o puntos",
         {"insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Precio, Importe, Iva,",
          "  CuotaIva, Total, TipoIva, PrecioIvaIncluido, TotalIvaIncluido, Mesa, Caja, Cuenta, Chico, Comensales )",
          "values( :InPrimario, :InDocumento, :InArticulo, :InDenominacion, :InUnidades, :InPrecio, :InImporte,",
          "  :InIva, :InCuotaIva, :InTotal, :InTipoIva, :InPrecioIvaIncluido, :InTotalIvaIncluido, :InMesa, :InCaja,",
          "  :InCuenta, :InChico, ( select max( Comensales ) from Tickets where Documento = :InDocumento2 and Mesa = "
          ":InMesa2 ) )"},
         {{"InDocumento", kDocumento},
          {"InDocumento2", kDocumento},
          {"InArticulo", "DESC"},
          {"InDenominacion", "Descuento"},
          {"InUnidades", -1.0},
          {"InPrecio", 1.82},
          {"InImporte", -1.82},
          {"InIva", 10.0},
          {"InCuotaIva", -0.18},
          {"InTotal", -2.0},
          {"InTipoIva", "2"},
          {"InPrecioIvaIncluido", 2.0},
          {"InTotalIvaIncluido", -2.0},
          {"InMesa", 2},
          {"InMesa2", 2},
          {"InCaja", 3},
          {"InCuenta", kNulo},
          {"InChico", 7}},
         [](fb::Transaction& t) {
             // Discount line at table 2 with a negative unit. 2.00 with 10% VAT gives 2/1.1 ≈ 1.82
             // net, so Importe is −1.82, CuotaIva −0.18 and Total −2. Cuenta stays unset to match
             // kNulo.
             TLineaTrabajo l;
             l.Documento = kDocumento;
             l.Articulo = QStringLiteral("DESC");
             l.Denominacion = QStringLiteral("Descuento");
             l.Unidades = -1;
             l.Precio = 1.82;
             l.Importe = -1.82;
             l.Iva = 10;
             l.CuotaIva = -0.18;
             l.Total = -2;
             l.TipoIva = QStringLiteral("2");
             l.PrecioIvaIncluido = 2;
             l.TotalIvaIncluido = -2;
             l.Mesa = 2;
             l.Caja = 3;
             l.Chico = 7;
             // The old subquery here has no case for table 0; at table 2 both roads give the
             // seeded 4 diners.
             l.Comensales = LineasTrabajo::ComensalesMesa(t, kDocumento, 2);
             return l;
         }},
        {"cuenta de una mesa",
         {"insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, PrecioIvaIncluido, "
          "TotalIvaIncluido, Mesa, Caja, Cuenta )",
          "     values( :InPrimario, :InDocumento, :InArticulo, :InDenominacion, :InUnidades, :InPrecioIvaIncluido, "
          ":InTotalIvaIncluido, :InMesa, :InCaja, :InCuenta )"},
         {{"InDocumento", kDocumento},
          {"InArticulo", "$"},
          {"InDenominacion", "Ticket T-000012"},
          {"InUnidades", 1.0},
          {"InPrecioIvaIncluido", 23.5},
          {"InTotalIvaIncluido", 23.5},
          {"InMesa", 2},
          {"InCaja", 3},
          {"InCuenta", 4}},
         [](fb::Transaction&) {
             // A table's bill as one line with article "$": only the VAT-inclusive price and total
             // are written, both 23.5 for 1 unit.
             TLineaTrabajo l;
             l.Documento = kDocumento;
             l.Articulo = QStringLiteral("$");
             l.Denominacion = QStringLiteral("Ticket T-000012");
             l.Unidades = 1;
             l.PrecioIvaIncluido = l.TotalIvaIncluido = 23.5;
             l.Mesa = 2;
             l.Caja = 3;
             l.Cuenta = 4;
             return l;
         }},
        {"marca de ticket reabierto",
         {"insert into Tickets( Primario, Documento, Recuperado, Comensales, Chico, Mesa, Caja, Cuenta, Denominacion, "
          "OrdenPlato ) values( :Primario, :Documento, :Recuperado, :Comensales, :Chico, :Mesa, :Caja, :Cuenta, "
          ":Denominacion, :OrdenPlato )"},
         {{"Documento", kDocumento},
          {"Recuperado", 812.0},
          {"Comensales", qint64(4)},
          {"Chico", qint64(0)},
          {"Mesa", qint64(2)},
          {"Caja", qint64(3)},
          {"Cuenta", qint64(0)},
          {"Denominacion", "T-000012 ***RECUPERADO***"},
          {"OrdenPlato", qint64(0)}},
         [](fb::Transaction&) {
             // Reopened-ticket marker: the old statement uses names without the In prefix and
             // writes no article. Recuperado carries 812 and the integer columns are bound as
             // qint64.
             TLineaTrabajo l;
             l.Documento = kDocumento;
             l.Recuperado = 812;
             l.Comensales = 4;
             l.Chico = 0;
             l.Mesa = 2;
             l.Caja = 3;
             l.Cuenta = 0;
             l.Denominacion = QStringLiteral("T-000012 ***RECUPERADO***");
             l.OrdenPlato = 0;
             return l;
         }},
        {"linea de ticket reabierto en peluqueria",
         {"insert into Tickets( Primario, Documento, Recuperado, Comensales, Chico, Mesa, Caja, Cuenta, Articulo, "
          "Denominacion, Unidades, Tarifa, Precio, Descuento, Canon, Iva, TipoIva, PrecioIvaIncluido, Talla, Color, "
          "Importe, CuotaIva, Total, TotalIvaIncluido, OrdenPlato, Complemento1, Usuario ) values( :Primario, "
          ":Documento, :Recuperado, :Comensales, :Chico, :Mesa, :Caja, :Cuenta, :Articulo, :Denominacion, :Unidades, "
          ":Tarifa, :Precio, :Descuento, :Canon, :Iva, :TipoIva, :PrecioIvaIncluido, :Talla, :Color, :Importe, "
          ":CuotaIva, :Total, :TotalIvaIncluido, :OrdenPlato, :Complemento1, :Usuario )"},
         {{"Documento", kDocumento},
          {"Recuperado", 812.0},
          {"Comensales", qint64(0)},
          {"Chico", qint64(0)},
          {"Mesa", qint64(0)},
          {"Caja", qint64(3)},
          {"Cuenta", qint64(0)},
          {"Articulo", "CORTE"},
          {"Denominacion", "Corte"},
          {"Unidades", 1.0},
          {"Tarifa", ""},
          {"Precio", 12.0},
          {"Descuento", 0.0},
          {"Canon", 0.0},
          {"Iva", 21.0},
          {"TipoIva", "1"},
          {"PrecioIvaIncluido", 0.0},
          {"Talla", QString()},
          {"Color", ""},
          {"Importe", 12.0},
          {"CuotaIva", 2.52},
          {"Total", 14.52},
          {"TotalIvaIncluido", 14.52},
          {"OrdenPlato", qint64(0)},
          {"Complemento1", "Con lavado"},
          {"Usuario", qint64(5)}},
         [](fb::Transaction&) {
             // Keeps nulls and empty texts apart. Tarifa and Color are empty in both the old
             // binding and the new line, while Talla is a null QString in both.
             TLineaTrabajo l;
             l.Documento = kDocumento;
             l.Recuperado = 812;
             // A chained assignment sets diners, Chico and Mesa to 0 together.
             l.Comensales = l.Chico = l.Mesa = 0;
             l.Caja = 3;
             l.Cuenta = 0;
             l.Articulo = QStringLiteral("CORTE");
             l.Denominacion = QStringLiteral("Corte");
             l.Unidades = 1;
             l.Tarifa = QStringLiteral("");
             l.Precio = 12;
             l.Descuento = l.Canon = 0;
             l.Iva = 21;
             l.TipoIva = QStringLiteral("1");
             l.PrecioIvaIncluido = 0;
             l.Talla = QString();
             l.Color = QStringLiteral("");
             l.Importe = 12;
             l.CuotaIva = 2.52;
             l.Total = l.TotalIvaIncluido = 14.52;
             l.OrdenPlato = 0;
             l.Complemento1 = QStringLiteral("Con lavado");
             l.Usuario = 5;
             return l;
         }},
        {"vale sin tarifa",
         {"insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Precio, Descuento, Canon, Iva, "
          "TipoIva, PrecioIvaIncluido, Importe, CuotaIva, Total, TotalIvaIncluido, Talla, Color, Mesa, Caja, Cuenta ) "
          "values( :Primario, :Documento, :Articulo, :Denominacion, :Unidades, :Precio, :Descuento, :Canon, :Iva, "
          ":TipoIva, :PrecioIvaIncluido, :Importe, :CuotaIva, :Total, :TotalIvaIncluido, :Talla, :Color, :Mesa, :Caja, "
          ":Cuenta )"},
         {{"Documento", kDocumento},
          {"Articulo", "VALE"},
          {"Denominacion", "Vale 000031"},
          {"Unidades", -1.0},
          {"Precio", 8.26},
          {"Descuento", 0.0},
          {"Canon", 0.0},
          {"Iva", 21.0},
          {"TipoIva", ""},
          {"PrecioIvaIncluido", 10.0},
          {"Importe", -8.26},
          {"CuotaIva", -1.74},
          {"Total", -10.0},
          {"TotalIvaIncluido", -10.0},
          {"Talla", ""},
          {"Color", ""},
          {"Mesa", qint64(0)},
          {"Caja", qint64(3)},
          {"Cuenta", qint64(1)}},
         [](fb::Transaction&) {
             // Voucher with empty TipoIva, Talla and Color. 10.00 with 21% VAT gives 10/1.21 ≈
             // 8.26 net and 1.74 VAT, both negative for −1 unit. It is posted to Cuenta 1.
             TLineaTrabajo l;
             l.Documento = kDocumento;
             l.Articulo = QStringLiteral("VALE");
             l.Denominacion = QStringLiteral("Vale 000031");
             l.Unidades = -1;
             l.Precio = 8.26;
             l.Descuento = l.Canon = 0;
             l.Iva = 21;
             l.TipoIva = QStringLiteral("");
             l.PrecioIvaIncluido = 10;
             l.Importe = -8.26;
             l.CuotaIva = -1.74;
             l.Total = l.TotalIvaIncluido = -10;
             l.Talla = l.Color = QStringLiteral("");
             l.Mesa = 0;
             l.Caja = 3;
             l.Cuenta = 1;
             return l;
         }},
    };
}

// Each test gets the company from ConModulosEmpresa, then two seeded rows for document 4100.
class EmpresaLineaTrabajo : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // Runs first, because the inserts below need the base fixture's company database.
        ConModulosEmpresa::SetUp();
        // The lines already at the table and at the bar, whose diners a new line takes.
        empresa.ejecuta(
            QString("insert into Tickets( Primario, Documento, Mesa, Caja, Comensales ) values( 800001, %1, 2, "
                    "3, 4 )")
                .arg(kDocumento));
        // A bar row with 6 diners, different from table 2's 4, so any bar line that wrongly picks
        // up diners shows in its row.
        empresa.ejecuta(
            QString("insert into Tickets( Primario, Documento, Mesa, Caja, Comensales ) values( 800002, %1, 0, "
                    "3, 6 )")
                .arg(kDocumento));
    }

    // The row written, every column but its key.
    pruebas::FilasTexto Fila(double primario) {
        // The key is formatted with no decimals, so 9001.0 is queried as 9001.
        pruebas::FilasTexto f =
            pruebas::Textos(empresa.db(),
                            QString("select * from Tickets where Primario = %1").arg(primario, 0, 'f', 0));
        // Keeps the text from the first '|' onward, separator included. A row text without '|'
        // would make substr throw std::out_of_range.
        for (std::string& t : f) t = t.substr(t.find('|'));
        return f;
    }
};

TEST_F(EmpresaLineaTrabajo, CadaClaseDeLineaEscribeLaFilaDeSuInsercionDeAntes) {
    // Pre-incremented in the loop, so the first old row gets 9001.
    double clave = 9000;
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.clase);
        const double antigua = ++clave;
        {
            fb::TransactionGuard g(empresa.db());
            fb::Statement s(&empresa.db(), &g.transaction());
            s.setSql(c.antigua);
            // The In-prefixed statements name their key InPrimario, while the reopened-ticket and
            // voucher statements name it Primario. The key is bound as a double either way.
            s.param(s.hasParam(QStringLiteral("InPrimario")) ? QStringLiteral("InPrimario")
                                                             : QStringLiteral("Primario"))
                .setDouble(antigua);
            // QLatin1String suffices because every parameter name is ASCII.
            for (const auto& [nombre, valor] : c.parametros) s.param(QLatin1String(nombre)).setValue(valor);
            s.execQuery();
            g.commit();
        }
        double nueva = 0;
        {
            fb::TransactionGuard g(empresa.db());
            // The builder runs in the same transaction as the insert, so diner reads see what that
            // insert will see.
            TLineaTrabajo l = c.nueva(g.transaction());
            // Inserta takes the line itself, and the next check requires it to have written the
            // drawn key into l.Primario as well as returning it.
            nueva = LineasTrabajo::Inserta(g.transaction(), l);
            EXPECT_EQ(l.Primario, nueva);
            g.commit();
        }
        EXPECT_GT(nueva, 0);  // a key drawn for it
        const pruebas::FilasTexto esperada = Fila(antigua);
        // The old row must exist exactly once, or an empty pair of results would compare equal.
        ASSERT_EQ(esperada.size(), 1u);
        EXPECT_EQ(Fila(nueva), esperada);
    }
}

TEST_F(EmpresaLineaTrabajo, UnCambioEscribeSoloLasColumnasQueDa) {
    // Complemento2 is null and Talla is never given. Cocina 'Si' and Unidades 2 are about to be
    // overwritten.
    empresa.ejecuta(QString("insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Importe, "
                            "Complemento1, Complemento2, Usuario, Cocina, Chico ) values( 50, %1, 'SOPA', 'Sopa', 2, "
                            "4, 'Sin sal', null, 3, 'Si', 1 )")
                        .arg(kDocumento));
    const pruebas::FilasTexto antes = Fila(50);
    {
        fb::TransactionGuard g(empresa.db());
        LineasTrabajo::Actualiza(g.transaction(), 50, TLineaTrabajo());  // nothing set, nothing written
        TLineaTrabajo cambios;
        cambios.Complemento2 = QStringLiteral("Poco hecha");
        // Explicitly set to a null QString, so it counts as a change. The expected row shows
        // Cocina as empty text, while Talla, never set, still prints null.
        cambios.Cocina = QString();
        cambios.Unidades = 3;
        LineasTrabajo::Actualiza(g.transaction(), 50, cambios);
        g.commit();
    }
    // Confirms the second update changed something, so the equalities below are not met by an
    // untouched row.
    EXPECT_NE(Fila(50), antes);
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Articulo, Denominacion, Complemento1, Complemento2, Cocina, "
                              "Talla from Tickets where Primario = 50"),
              pruebas::FilasTexto{"SOPA|Sopa|Sin sal|Poco hecha||null"});
    // Packs one column per digit: Unidades 3 → 3000, Importe 4 → 400, Usuario 3 → 30, Chico 1 → 1,
    // giving 3431. Only Unidades moved, from 2 to 3. This works only while each value is a single
    // digit.
    EXPECT_EQ(empresa.numero("select Unidades * 1000 + Importe * 100 + Usuario * 10 + Chico from Tickets "
                             "where Primario = 50"),
              3431);
}

TEST_F(EmpresaLineaTrabajo, VariasLineasEnUnaTransaccionSonTodasONinguna) {
    // Document 4200 is kept apart from the fixture's 4100, so the counts below see only these
    // lines.
    auto linea = [](const char* articulo) {
        TLineaTrabajo l;
        l.Documento = 4200;
        l.Articulo = QString::fromLatin1(articulo);
        l.Unidades = 1;
        l.Caja = 3;
        return l;
    };
    const QString cuenta = QStringLiteral("select count(*) from Tickets where Documento = 4200");
    {
        // The second row fails as a lost connection would: the first goes with it.
        fb::FalloPruebaArmado fallo(QStringLiteral("insert into Tickets"), 1, 1);
        fb::TransactionGuard g(empresa.db());
        // Holds the guard's transaction for successive inserts, so the two lines share it.
        LineasTrabajo::Escritor escritor(g.transaction());
        TLineaTrabajo a = linea("SOPA"), b = linea("PAN");
        escritor.Inserta(a);
        // The throw leaves the guard uncommitted at the end of the scope, and the zero count that
        // follows shows the first line went with the failed one.
        EXPECT_THROW(escritor.Inserta(b), fb::Error);
    }
    EXPECT_EQ(empresa.numero(cuenta), 0);

    // On its own transaction the line is there at once for another station.
    TLineaTrabajo a = linea("SOPA");
    // This overload takes the database rather than a transaction and has committed by the time it
    // returns, as the count right after shows.
    const double primario = LineasTrabajo::Inserta(empresa.db(), a);
    EXPECT_EQ(empresa.numero(cuenta), 1);
    // The returned key is formatted without decimals to find exactly that row.
    EXPECT_EQ(empresa.numero(QString("select count(*) from Tickets where Primario = %1").arg(primario, 0, 'f', 0)), 1);
}

}  // namespace
