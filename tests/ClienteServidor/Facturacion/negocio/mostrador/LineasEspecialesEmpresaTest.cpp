// The lines a touch counter adds beyond an article's unit: a kit developed in one transaction (a
// failure half-way leaves nothing), complements into the five fields, additives without price,
// invitations of one unit, the keypad's units and "Varios" line, the ticket discount line and
// the till's cash payments dated by the business day.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Complementos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Escandallos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Invitaciones.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineasTactil.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture over a company database: SetUp fills the articles whose fields the line helpers read,
// two kit rows for MENU, and one ticket identity and one set of price rules shared by every test.
class EmpresaLineasEspeciales : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        // The identity must match what Linea writes (document 700, till 3, table 2 by default),
        // because Producto finds lines through TicketAbierto::Lineas(id); with other values it
        // returns an empty line.
        id.DocumentoActual = 700;
        id.Caja = 3;
        id.MesaActual = 2;
        id.ModoMesas = true;
        // MENU is marked as a product with a kit. SOPA has tariff 1 at 2 with a 5 % discount,
        // which the kit test prices from: 3 units per menu times 2 menus = 6 units, 6 × 2.00 =
        // 12.00, less 5 % = 11.40.
        Articulo("MENU", "Menu del dia", 10, "Producto = 'Si'");
        Articulo("SOPA", "Sopa", 10, "Tarifa1 = 2, Dto1 = 5, Tarifa2 = 3");
        Articulo("PAN", "Pan", 4, "Tarifa1 = 0.5");
        // Aduana holds the complement group and Estadistica marks a complement of that group.
        // Group 3 is expected to list POCO and SAL, so the padded ' Si ' still counts, while NOCO
        // ('No') and OTRO (group 4) do not. RARO's non-numeric group reads as 0.
        Articulo("HAMB", "Hamburguesa", 10, "Aduana = '3', Tarifa1 = 8");
        Articulo("RARO", "Raro", 10, "Aduana = 'abc'");
        Articulo("POCO", "Poco hecha", 10, "Aduana = '3', Estadistica = 'Si'");
        Articulo("SAL", "Sin sal", 10, "Aduana = '3', Estadistica = ' Si '");
        Articulo("OTRO", "Otro grupo", 10, "Aduana = '4', Estadistica = 'Si'");
        Articulo("NOCO", "No complemento", 10, "Aduana = '3', Estadistica = 'No'");
        // Additives are Producto 'Ad'. Peso orders them, MAY (1) before KET (2). The test expects
        // VIEJO (obsolete) and OCULTO (not visible) to be left out.
        Articulo("KET", "Ketchup", 10, "Producto = 'Ad', Peso = 2");
        Articulo("MAY", "Mayonesa", 10, "Producto = 'Ad', Peso = 1");
        Articulo("VIEJO", "Aditivo obsoleto", 10, "Producto = 'Ad', Obsoleto = 'Si'");
        Articulo("OCULTO", "Aditivo oculto", 10, "Producto = 'Ad', Visible = 'No'");
        // Both at tariff 0, so the prices expected on the discount and "Varios" lines come from
        // the amounts passed in, not from the article.
        Articulo("DESC", "Descuento", 10, "Tarifa1 = 0");
        Articulo("$", "Varios", 10, "Tarifa1 = 0");
        // Per menu: 3 SOPA, then 1 PAN; Primario fixes this order. The failure test relies on PAN
        // being the second line written.
        empresa.ejecuta(
            "insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades ) values( 1, "
            "'MENU', 'SOPA', 'Sopa del menu', 3 )");
        empresa.ejecuta(
            "insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades ) values( 2, "
            "'MENU', 'PAN', 'Pan', 1 )");
        // VAT rates by slot. The kit's expected TipoIva is the 1-based slot of the article's rate:
        // SOPA at 10 % gives "2", PAN at 4 % gives "3".
        const double companyia[5] = {21, 10, 4, 0, 0};
        for (int i = 0; i < 5; ++i) tipos[i] = companyia[i];
        // The price rules get their own copy of the same table; each test also copies tipos into
        // whatever rate structure its call takes.
        for (int i = 0; i < 5; ++i) reglas.Iva[i] = tipos[i];
        reglas.Periodo = periodo;
        reglas.TarifaActiva = 1;
    }
    // resto is spliced verbatim as the SET list of an update, so it must be valid SQL over
    // Articulos columns; insert and update are separate statements.
    void Articulo(const char* codigo, const char* nombre, double iva, const QString& resto) {
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Iva ) values( '%1', '%2', %3 )")
                            .arg(QString::fromUtf8(codigo), QString::fromUtf8(nombre))
                            .arg(iva));
        empresa.ejecuta(
            QString("update Articulos set %1 where CodigoArticulos = '%2'").arg(resto, QString::fromUtf8(codigo)));
    }
    // A work line of the ticket at table Mesa; its key.
    double Linea(const char* articulo, double unidades, double precio, int mesa = 2, int comensales = 0) {
        // Code and name both take the article code, with VAT 10. The key is a double, so it is
        // printed with no decimals to use it in SQL, e.g. 15.0 becomes "15".
        const double p = pruebas::PonLinea(empresa, 700, {articulo, articulo, unidades, precio, 10}, 3, mesa);
        // Tarifa '0' is the "without tariff" case the kit test needs for components priced at
        // tariff 1. Comensales feeds the additive test's diner count.
        empresa.ejecuta(QString("update Tickets set Tarifa = '0', Comensales = %1 where Primario = %2")
                            .arg(comensales)
                            .arg(p, 0, 'f', 0));
        return p;
    }
    // Returns a default-constructed line when the key is not among the open ticket's lines.
    TLineaTicket Producto(double primario) {
        for (const TLineaTicket& l : TicketAbierto::Lineas(empresa.db(), id))
            if (l.Primario == primario) return l;
        return {};
    }
    QString Filas(const QString& donde, const QString& columnas =
                                            "Articulo || ':' || cast( Unidades as integer ) || "
                                            "'@' || cast( Precio as numeric( 9, 2 ) )") {
        QStringList r;
        for (int i = 1;; ++i) {
            const QString f = empresa.texto("select " + columnas + " from Tickets where " + donde +
                                            QString(" order by Primario rows %1 to %1").arg(i));
            if (f.isEmpty()) return r.join(' ');
            r << f;
        }
    }
    // Counts every Tickets row, not only this ticket's, so a before/after comparison sees any
    // stray line.
    int Cuenta() { return int(empresa.numero("select count(*) from Tickets")); }

    QString periodo;
    TIdentidadTicket id;
    double tipos[5] = {};
    TReglasPrecio reglas;
};

TEST_F(EmpresaLineasEspeciales, EscandalloConYSinPrecioDelProducto) {
    Escandallos::TPrecioComponentes p;
    for (int i = 0; i < 5; ++i) p.Iva[i] = tipos[i];
    // Charged as a product: its components go at price 0, units times the product's.
    const double conPrecio = Linea("MENU", 2, 12);
    // Returns the number of component lines written. Units are kit units times the product's: SOPA
    // 3 × 2 = 6, PAN 1 × 2 = 2. Price and discount are 0, Tarifa is 0, table 2 and till 3 come
    // from id.
    EXPECT_EQ(Escandallos::Desarrolla(empresa.db(), id, Producto(conPrecio), "MENU", p), 2);
    EXPECT_EQ(
        Filas("Primario > " + QString::number(conPrecio, 'f', 0),
              "Articulo || ':' || cast( Unidades as integer ) || '@' || cast( Precio as numeric( 9, 2 ) ) || "
              "'-' || cast( Descuento as integer ) || '/' || Tarifa || '/' || TipoIva || '/' || Mesa || '/' || Caja"),
        "SOPA:6@0.00-0/0/2/2/3 PAN:2@0.00-0/0/3/2/3");
    // Without price nor tariff: each component at its tariff 1 price and discount.
    empresa.ejecuta("delete from Tickets");
    // The delete leaves only the new product line, and "Primario > key" keeps just the components
    // written after it.
    const double sinPrecio = Linea("MENU", 2, 0);
    EXPECT_EQ(Escandallos::Desarrolla(empresa.db(), id, Producto(sinPrecio), "MENU", p), 2);
    EXPECT_EQ(Filas("Primario > " + QString::number(sinPrecio, 'f', 0),
                    "Articulo || ':' || cast( Unidades as integer ) || '@' || cast( Precio as numeric( 9, 2 ) ) || "
                    "'-' || cast( Descuento as integer ) || '=' || cast( Importe as numeric( 9, 2 ) )"),
              "SOPA:6@2.00-5=11.40 PAN:2@0.50-0=1.00");
}

TEST_F(EmpresaLineasEspeciales, EscandalloQueFallaNoDejaNada) {
    Escandallos::TPrecioComponentes p;
    const double producto = Linea("MENU", 1, 0);
    // The count includes the product line, so an equal count afterwards means no component line
    // survived.
    const int antes = Cuenta();
    {
        // The second component's line cannot be written.
        fb::FalloPruebaArmado fallo("insert into Tickets", 1, 1);
        // The armed failure lives only inside this block, so it is gone once the count is read.
        EXPECT_THROW(Escandallos::Desarrolla(empresa.db(), id, Producto(producto), "MENU", p), fb::Error);
    }
    EXPECT_EQ(Cuenta(), antes);
}

TEST_F(EmpresaLineasEspeciales, ComplementosYAditivos) {
    EXPECT_EQ(Complementos::Grupo(empresa.db(), "HAMB"), 3);
    EXPECT_EQ(Complementos::Grupo(empresa.db(), "RARO"), 0);  // not a number
    EXPECT_EQ(Complementos::Grupo(empresa.db(), "PAN"), 0);   // empty
    QStringList grupo;
    // DelGrupo's order is not checked, hence the sort.
    for (const TArticuloPagina& a : Complementos::DelGrupo(empresa.db(), 3)) grupo << a.Codigo;
    grupo.sort();
    EXPECT_EQ(grupo, (QStringList{"POCO", "SAL"}));

    // The first blank of the five takes the complement; a sixth changes nothing.
    const double l = Linea("HAMB", 1, 8);
    // Complemento2 holds only spaces, so it counts as blank. "Poco hecha" lands in slot 2 and the
    // next three fill slots 3 to 5; "Sobra" finds no blank slot and returns false.
    empresa.ejecuta("update Tickets set Complemento1 = 'Con queso', Complemento2 = '  ' where Primario = " +
                    QString::number(l, 'f', 0));
    for (const char* c : {"Poco hecha", "Sin sal", "Extra", "Otra"})
        EXPECT_TRUE(Complementos::AplicaComplemento(empresa.db(), l, c));
    EXPECT_FALSE(Complementos::AplicaComplemento(empresa.db(), l, "Sobra"));
    EXPECT_EQ(Filas("Primario = " + QString::number(l, 'f', 0),
                    "Complemento1 || '|' || Complemento2 || '|' || Complemento3 || '|' || Complemento4 || '|' || "
                    "Complemento5"),
              "Con queso|Poco hecha|Sin sal|Extra|Otra");

    // Additives: visible, not obsolete, by weight.
    QStringList aditivos;
    for (const TArticuloPagina& a : Complementos::Aditivos(empresa.db())) aditivos << a.Codigo;
    EXPECT_EQ(aditivos, (QStringList{"MAY", "KET"}));
    // A second HAMB line at table 2 with 4 diners. The table additive is expected to show 4
    // diners, the bar one a null Comensales (-1 through coalesce). Both have 1 unit, amount 0 and
    // till 3.
    Linea("HAMB", 1, 8, 2, 4);
    // Destination for an additive: document 700 and till 3, at table 2 or at the bar (table 0).
    const TDestinoLinea mesa{700, 2, 3, 0};
    const TDestinoLinea barra{700, 0, 3, 0};
    const double enMesa = Complementos::AplicaAditivo(empresa.db(), mesa, "MAY", "Mayonesa");
    const double enBarra = Complementos::AplicaAditivo(empresa.db(), barra, "KET", "Ketchup");
    const QString columnas =
        "TrimM( Denominacion ) || '|' || cast( Unidades as integer ) || '|' || coalesce( Comensales, "
        "-1 ) || '|' || cast( coalesce( Importe, 0 ) as integer ) || '|' || Caja";
    EXPECT_EQ(Filas("Primario = " + QString::number(enMesa, 'f', 0), columnas), "con Mayonesa|1|4|0|3");
    EXPECT_EQ(Filas("Primario = " + QString::number(enBarra, 'f', 0), columnas), "con Ketchup|1|-1|0|3");
}

TEST_F(EmpresaLineasEspeciales, Invitaciones) {
    const QDateTime mediodia(QDate(2026, 3, 10), QTime(13, 0));
    // Three units: two stay at full price, one goes to a new invitation line; again, it gains one.
    const double cana = Linea("HAMB", 3, 8);
    double destino = 0;
    // destino receives the key of the invitation line; the later calls do not ask for it.
    EXPECT_EQ(Invitaciones::Invita(empresa.db(), id, cana, mediodia, 0, reglas, &destino), TInvitacion::Invitada);
    // First call: 3 units split into 2 at 8.00 and a new 1-unit line at 0.00. Second call: 1 at
    // 8.00 and 2 at 0.00. Third call: 0 at 8.00, so the line is removed and the invitation line
    // holds 3.
    EXPECT_EQ(Filas("Articulo = 'HAMB'"), "HAMB:2@8.00 HAMB:1@0.00");
    // The invitation line is marked 'Si', has amount 0 and keeps the article's name and the table.
    EXPECT_EQ(
        Filas("Primario = " + QString::number(destino, 'f', 0),
              "Invitacion || '|' || cast( Importe as numeric( 9, 2 ) ) || '|' || TrimM( Denominacion ) || '|' || Mesa"),
        "Si|0.00|Hamburguesa|2");
    EXPECT_EQ(Invitaciones::Invita(empresa.db(), id, cana, mediodia, 0, reglas), TInvitacion::Invitada);
    EXPECT_EQ(Filas("Articulo = 'HAMB'"), "HAMB:1@8.00 HAMB:2@0.00");
    // The last unit joins the invitation line and its own line goes.
    EXPECT_EQ(Invitaciones::Invita(empresa.db(), id, cana, mediodia, 0, reglas), TInvitacion::PrecioCero);
    EXPECT_EQ(Filas("Articulo = 'HAMB'"), "HAMB:3@0.00");
    // An invitation line is not invited again.
    EXPECT_EQ(Invitaciones::Invita(empresa.db(), id, destino, mediodia, 0, reglas), TInvitacion::Nada);

    // One unit without an invitation line: price 0, not marked.
    const double pan = Linea("PAN", 1, 0.5);
    // A single unit with no invitation line on the ticket only has its price set to 0; Invitacion
    // stays null, shown as '-'.
    EXPECT_EQ(Invitaciones::Invita(empresa.db(), id, pan, mediodia, 0, reglas), TInvitacion::PrecioCero);
    EXPECT_EQ(Filas("Articulo = 'PAN'", "cast( Precio as numeric( 9, 2 ) ) || '|' || coalesce( Invitacion, '-' )"),
              "0.00|-");

    // Marker lines, night hours.
    const double marca = Linea("SOPA", 2, 2);
    // A name starting "Segun FACTURA" marks the line as a marker, which Invita leaves alone.
    empresa.ejecuta("update Tickets set Denominacion = 'Segun FACTURA 12' where Primario = " +
                    QString::number(marca, 'f', 0));
    EXPECT_EQ(Invitaciones::Invita(empresa.db(), id, marca, mediodia, 0, reglas), TInvitacion::Nada);
    const double sopa = Linea("SOPA", 2, 2);
    // Night start 22: 23:00 is refused, and so is 03:00, so night runs past midnight. The line
    // keeps 2 at 2.00.
    EXPECT_EQ(Invitaciones::Invita(empresa.db(), id, sopa, QDateTime(QDate(2026, 3, 10), QTime(23, 0)), 22, reglas),
              TInvitacion::NoPermitida);
    EXPECT_EQ(Invitaciones::Invita(empresa.db(), id, sopa, QDateTime(QDate(2026, 3, 10), QTime(3, 0)), 22, reglas),
              TInvitacion::NoPermitida);
    EXPECT_EQ(Filas("Primario = " + QString::number(sopa, 'f', 0)), "SOPA:2@2.00");
    // With night start 0, even 03:00 is not night; the noon calls above pass 0 as well.
    EXPECT_FALSE(Invitaciones::HoraNocturna(QDateTime(QDate(2026, 3, 10), QTime(3, 0)), 0));
}

TEST_F(EmpresaLineasEspeciales, TecladoDescuentoYPagosDeCaja) {
    // Units keyed: amounts follow. "Varios" with 12,50 VAT included at 10 %.
    TLineaTicket l;
    l.Precio = 2;
    l.Iva = 10;
    l.TipoIva = "2";
    // Numero parses the keyed text; 3 units × 2.00 gives Importe 6.
    LineasTactil::PonUnidades(l, LineasTactil::Numero("3"));
    EXPECT_DOUBLE_EQ(l.Importe, 6);
    TLineaTicket v;
    v.Iva = 10;
    v.TipoIva = "2";
    // With VAT included and type "2" (slot 1, 10 %), Precio is 12.50 / 1.10 = 11.3636…, stored as
    // 11.36, and PrecioIvaIncluido keeps 12.50.
    LineasTactil::PonVarios(v, LineasTactil::Numero("12,50"), true, 2, tipos);
    EXPECT_EQ(v.Articulo, "$");
    EXPECT_EQ(v.Denominacion, "Varios");
    EXPECT_DOUBLE_EQ(v.Unidades, 1);
    EXPECT_DOUBLE_EQ(v.PrecioIvaIncluido, 12.50);
    EXPECT_DOUBLE_EQ(v.Precio, 11.36);

    // A 10 % discount on 45.00 with the discount article at 10 %.
    TTasasIva tasas;
    for (int i = 0; i < 5; ++i) tasas.Iva[i] = tipos[i];
    double descuento = 10;
    // 10 % of 45.00 = 4.50 VAT included, one unit at -1. Precio is 4.50 / 1.10 = 4.09 and TipoIva
    // is "2" from DESC's 10 %. The discount is passed by reference and comes back 0 once the line
    // is written.
    const double d = LineasTactil::LineaDescuentoTicket(empresa.db(), {700, 0, 3, 0}, "DESC", 45, descuento, tasas);
    EXPECT_EQ(descuento, 0);
    EXPECT_EQ(Filas("Primario = " + QString::number(d, 'f', 0),
                    "TrimM( Denominacion ) || '|' || cast( Unidades as integer ) || '|' || cast( PrecioIvaIncluido as "
                    "numeric( 9, 2 ) ) || '|' || cast( Precio as numeric( 9, 2 ) ) || '|' || TipoIva"),
              "Descuento|-1|4.50|4.09|2");
    descuento = 0;
    // With no discount, the call returns 0 as its key.
    EXPECT_EQ(LineasTactil::LineaDescuentoTicket(empresa.db(), {700, 0, 3, 0}, "DESC", 45, descuento, tasas), 0);

    // Payments: at 03:00 the business day is the day before; the short ticket date keeps the calendar day.
    const TFechasPago noche = LineasTactil::FechasPago(QDateTime(QDate(2026, 3, 10), QTime(3, 0)));
    EXPECT_EQ(noche.FechaEmision, "09/03/26");
    EXPECT_EQ(noche.FechaTicketCorta, "100326");
    EXPECT_EQ(LineasTactil::FechasPago(QDateTime(QDate(2026, 3, 10), QTime(6, 0))).FechaEmision, "10/03/26");
    // The single quotes in the remark are expected back unchanged by Pagos.
    const double p = LineasTactil::NuevoPago(empresa.db(), "Pago 'proveedor' pan",
                                             QDateTime(QDate(2026, 3, 10), QTime(3, 0)), "570000001", 3);
    // The page shows the business day's rows of the cash account: not the next day's, not another account's.
    LineasTactil::NuevoPago(empresa.db(), "Otro dia", QDateTime(QDate(2026, 3, 10), QTime(12, 0)), "570000001", 3);
    LineasTactil::NuevoPago(empresa.db(), "Sin cuenta", QDateTime(QDate(2026, 3, 9), QTime(12, 0)), "", 3);
    LineasTactil::PonImportePago(empresa.db(), p, 12.5);
    // 05:59 on the 10th reads business day the 9th. It finds the 03:00 payment (now 12.5), not the
    // 12:00 one of the 10th, and not "Sin cuenta", whose account is empty.
    const std::vector<TPagoCaja> pagos =
        LineasTactil::Pagos(empresa.db(), QDateTime(QDate(2026, 3, 10), QTime(5, 59)), "570000001");
    ASSERT_EQ(pagos.size(), 1u);
    EXPECT_EQ(pagos[0].Observaciones, "Pago 'proveedor' pan");
    EXPECT_DOUBLE_EQ(pagos[0].Importe, 12.5);
    EXPECT_EQ(pagos[0].FechaEmision, "09/03/26");
    // An account of one space matches the payment written with an empty account.
    const std::vector<TPagoCaja> sinCuenta =
        LineasTactil::Pagos(empresa.db(), QDateTime(QDate(2026, 3, 9), QTime(7, 0)), " ");
    ASSERT_EQ(sinCuenta.size(), 1u);
    EXPECT_EQ(sinCuenta[0].Observaciones, "Sin cuenta");
    EXPECT_EQ(empresa.texto("select TrimM( Tesoreria ) || '|' || Caja from Bancos where Primario = " +
                            QString::number(p, 'f', 0)),
              "570000001|3");
    LineasTactil::BorraPago(empresa.db(), p);
    // After the delete, the 9th of account 570000001 has no rows; the other two payments remain.
    EXPECT_TRUE(LineasTactil::Pagos(empresa.db(), QDateTime(QDate(2026, 3, 9), QTime(23, 0)), "570000001").empty());
    EXPECT_EQ(empresa.texto("select count(*) from Bancos"), "2");
}

}  // namespace
