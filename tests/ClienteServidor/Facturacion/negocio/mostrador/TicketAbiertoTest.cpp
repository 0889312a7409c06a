// The open ticket on a company database: which work lines form the ticket of a till, document,
// table and scale account; the totals by VAT class (classes 4 and 5 included); the check before a
// charge; the emptied reopened ticket that clears its own period's amounts only; the ticket's date
// on New Year's night; and the till configuration the counter refuses to sell without.
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbiertoConfiguracion.h"

#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// db() is the invoicing data module's attachment, so the code under test runs on the same
// connection the modules use.
class EmpresaTicketAbierto : public pruebas::ConModulosEmpresa {
protected:
    fb::Attachment& db() { return modulos->DMFactu().DataFactu; }

    // A work line straight into the table, as another till or an earlier session left it.
    void Linea(double documento, int caja, const QString& tipoIva, double importe, double incluido, int mesa = 0,
               int cuenta = 0, const QString& denominacion = "X", double unidades = 1, const QString& articulo = "A") {
        // %7 fills both Importe and Total, so a line's total always equals its amount;
        // TotalIvaIncluido comes from incluido. The pre-increment gives keys 5001, 5002 and so on.
        empresa.ejecuta(QString("insert into Tickets (Primario, Documento, Caja, Mesa, Cuenta, TipoIva, Importe, "
                                "Total, TotalIvaIncluido, Denominacion, Unidades, Articulo) values (%1, %2, %3, %4, "
                                "%5, '%6', %7, %7, %8, '%9', %10, '%11')")
                            .arg(++primario)
                            .arg(documento)
                            .arg(caja)
                            .arg(mesa)
                            .arg(cuenta)
                            .arg(tipoIva)
                            .arg(importe)
                            .arg(incluido)
                            .arg(denominacion)
                            .arg(unidades)
                            .arg(articulo));
    }
    double primario = 5000;
};

// Lines keeps only the lines whose Caja and Documento match the identity. The marker line counts
// toward CuentaLineas, but BorraLinea refuses to delete it and returns false.
TEST_F(EmpresaTicketAbierto, LasLineasSonLasDeSuCajaDocumentoYCuenta) {
    TIdentidadTicket id;
    id.DocumentoActual = 7;
    id.Caja = 1;
    // With no lines, the count is 0 and the list is empty rather than an error.
    EXPECT_EQ(TicketAbierto::CuentaLineas(db(), id, 7), 0);
    EXPECT_TRUE(TicketAbierto::Lineas(db(), id).empty());

    Linea(7, 1, "1", 10, 12.1, 0, 0, "***RECUPERADO*** 12");
    Linea(7, 1, "1", 20, 24.2);
    Linea(7, 2, "1", 99, 99);  // another till
    Linea(8, 1, "1", 99, 99);  // another document
    const auto lineas = TicketAbierto::Lineas(db(), id);
    ASSERT_EQ(lineas.size(), 2u);
    // The marker was written first and comes back first here.
    EXPECT_TRUE(lineas[0].Marcador());
    EXPECT_FALSE(lineas[1].Marcador());
    EXPECT_EQ(TicketAbierto::CuentaLineas(db(), id, 7), 2);
    EXPECT_FALSE(TicketAbierto::BorraLinea(db(), lineas[0]));  // the marker stays
    EXPECT_TRUE(TicketAbierto::BorraLinea(db(), lineas[1]));
    EXPECT_EQ(TicketAbierto::CuentaLineas(db(), id, 7), 1);

    // Scale: each account its own ticket; account 0 sees every account's lines.
    TIdentidadTicket bascula = id;
    bascula.DocumentoActual = 9;
    bascula.ModoBascula = true;
    Linea(9, 1, "1", 1, 1, 0, 1);
    Linea(9, 1, "1", 1, 1, 0, 2);
    Linea(9, 1, "1", 1, 1, 0, 2);
    bascula.CuentaActual = 2;
    // In scale mode the account filters too: account 2 has two of document 9's three lines.
    EXPECT_EQ(TicketAbierto::Lineas(db(), bascula).size(), 2u);
    EXPECT_EQ(TicketAbierto::CuentaLineas(db(), bascula, 9), 2);
    bascula.CuentaActual = 0;
    EXPECT_EQ(TicketAbierto::Lineas(db(), bascula).size(), 3u);
    bascula.CuentaActual = 1;
    // Clearing the ticket of account 1 removes only its one line; account 0 then sees the two of
    // account 2.
    TicketAbierto::BorraLineasTicket(db(), bascula);
    bascula.CuentaActual = 0;
    EXPECT_EQ(TicketAbierto::Lineas(db(), bascula).size(), 2u);
}

TEST_F(EmpresaTicketAbierto, UnaLineaNuevaTomaLaIdentidadDelTicketYSeReescribe) {
    TIdentidadTicket id;
    // A fresh document number, positive, for a ticket with no lines yet.
    id.DocumentoActual = TicketAbierto::NuevoDocumento(db());
    EXPECT_GT(id.DocumentoActual, 0);
    id.Caja = 3;
    TLineaTicket l;
    l.Articulo = "CAÑA";
    l.Denominacion = "Caña de cerveza";
    l.Unidades = 2;
    l.Precio = 1.5;
    l.TipoIva = "2";
    // The first write inserts and fills in Primario. The second write, carrying that key, rewrites
    // the same row, so the ticket still has one line, now with 3 units.
    TicketAbierto::GrabaLinea(db(), id, l);
    EXPECT_GT(l.Primario, 0);
    l.Unidades = 3;
    TicketAbierto::GrabaLinea(db(), id, l);
    const auto lineas = TicketAbierto::Lineas(db(), id);
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0].Articulo, "CAÑA");
    EXPECT_EQ(lineas[0].Denominacion, "Caña de cerveza");
    EXPECT_EQ(lineas[0].Unidades, 3);
    // Caja and Documento come from the identity passed to GrabaLinea; the line itself never set
    // them.
    EXPECT_EQ(lineas[0].Caja, 3);
    EXPECT_EQ(qint64(lineas[0].Documento), id.DocumentoActual);
}

TEST_F(EmpresaTicketAbierto, LosTotalesSumanLasCincoClasesDeIva) {
    TIdentidadTicket id;
    id.DocumentoActual = 7;
    id.Caja = 1;
    // The rates go by class minus one: class "1" is 21%, "2" is 10%, "4" is 5% and "5" is 0%.
    // Class "3" (4%) has no lines here.
    const double tipos[5] = {21, 10, 4, 5, 0};
    // A ticket with no lines gives zero totals.
    TTotalesTicket vacio = TicketAbierto::Totales(db(), id, tipos);
    EXPECT_EQ(vacio.Total, 0);
    EXPECT_EQ(vacio.TotalIvaIncluido, 0);

    Linea(7, 1, "1", 10, 12.1);
    Linea(7, 1, "1", 0.05, 0.06);
    Linea(7, 1, "2", 20, 22);
    Linea(7, 1, "4", 100, 105);
    Linea(7, 1, "5", 3, 3);
    Linea(7, 2, "1", 500, 605);  // another till's
    const TTotalesTicket t = TicketAbierto::Totales(db(), id, tipos);
    // Class 1 is 10 + 0.05. The 500 line of till 2 is not counted.
    EXPECT_DOUBLE_EQ(t.Base[0], 10.05);
    EXPECT_DOUBLE_EQ(t.Cuota[0], 2.11);  // 2.1105 rounded on the base, not summed per line
    EXPECT_DOUBLE_EQ(t.Cuota[1], 2);
    EXPECT_DOUBLE_EQ(t.Base[3], 100);
    EXPECT_DOUBLE_EQ(t.Cuota[3], 5);
    EXPECT_DOUBLE_EQ(t.Base[4], 3);
    // The bases add up: 10.05 + 20 + 100 + 3 = 133.05. Adding the quotas 2.11 + 2 + 5 + 0 gives
    // 142.16 for both totals.
    EXPECT_DOUBLE_EQ(t.Importes, 133.05);
    EXPECT_DOUBLE_EQ(t.Total, 142.16);
    EXPECT_DOUBLE_EQ(t.TotalIvaIncluido, 142.16);
}

TEST_F(EmpresaTicketAbierto, SoloSeNiegaElCobroConCargosYTotalNegativo) {
    TIdentidadTicket id;
    id.DocumentoActual = 11;
    id.Caja = 1;
    // With no lines, the charge is allowed.
    EXPECT_TRUE(TicketAbierto::CompruebaTotalTicket(db(), id, "ABONO", "DTO"));
    Linea(11, 1, "1", -30, -30, 0, 0, "X", -1);  // a return only
    EXPECT_TRUE(TicketAbierto::CompruebaTotalTicket(db(), id, "ABONO", "DTO"));
    Linea(11, 1, "1", 10, 10, 0, 0, "X", 1);  // a smaller sale beside it
    // -30 + 10 = -20: a sale beside a return that leaves the total negative is refused.
    EXPECT_FALSE(TicketAbierto::CompruebaTotalTicket(db(), id, "ABONO", "DTO"));
    Linea(11, 1, "1", 25, 25, 0, 0, "X", 1);
    // -30 + 10 + 25 = +5, so the charge is allowed again.
    EXPECT_TRUE(TicketAbierto::CompruebaTotalTicket(db(), id, "ABONO", "DTO"));
    Linea(11, 1, "1", -100, -100, 0, 0, "X", -1, "DTO");  // the discount article is left out
    // The DTO line of -100 is not added, so the total stays at +5.
    EXPECT_TRUE(TicketAbierto::CompruebaTotalTicket(db(), id, "ABONO", "DTO"));
}

TEST_F(EmpresaTicketAbierto, UnTicketRecuperadoVaciadoSoloAnulaLasEntregasDeSuPeriodo) {
    empresa.ejecuta("insert into CabVentas (Documento, Ticket, Periodo, Entrega, Devuelta, ACuenta) values "
                    "(880001, 'T00040', '2025', 50, 5, 7)");
    empresa.ejecuta("insert into CabVentas (Documento, Ticket, Periodo, Entrega, Devuelta, ACuenta) values "
                    "(880002, 'T00040', '2026', 50, 5, 7)");
    // Only the T00040 of period 2026 has Entrega, Devuelta and ACuenta set to zero. The same
    // ticket number in 2025 keeps 50 + 5 + 7 = 62.
    TicketAbierto::AnulaEntregasRecuperado(db(), "T00040", "2026");
    EXPECT_EQ(empresa.numero("select Entrega + Devuelta + ACuenta from CabVentas where Documento = 880002"), 0);
    EXPECT_EQ(empresa.numero("select Entrega + Devuelta + ACuenta from CabVentas where Documento = 880001"), 62);
}

TEST(TicketAbierto, FechaHoraDelTicketEnAnoNuevo) {
    struct Caso {
        QDateTime ahora;
        QDateTime esperado;
    };
    const QDateTime fin(QDate(2026, 12, 31), QTime(23, 59));
    // Before 7:00 on 1 January with the period still 2026, the ticket is dated 31 December at
    // 23:59. From 7:00 on, and on any other day, the clock time stands, early hours included.
    const Caso casos[] = {
        {QDateTime(QDate(2027, 1, 1), QTime(0, 10)), fin},
        {QDateTime(QDate(2027, 1, 1), QTime(6, 59, 59)), fin},
        {QDateTime(QDate(2027, 1, 1), QTime(7, 0)), QDateTime(QDate(2027, 1, 1), QTime(7, 0))},
        {QDateTime(QDate(2026, 12, 31), QTime(5, 0)), QDateTime(QDate(2026, 12, 31), QTime(5, 0))},
        {QDateTime(QDate(2026, 3, 1), QTime(3, 0)), QDateTime(QDate(2026, 3, 1), QTime(3, 0))},
    };
    for (const Caso& c : casos) EXPECT_EQ(TicketAbierto::FechaHoraTicket(c.ahora, "2026"), c.esperado) << qUtf8Printable(c.ahora.toString());
}

// The first thing missing is the one told, with the window and field where it is kept, which
// depends on where the till read it: the company's items, the user's warehouse or the till's user.
TEST(ConfiguracionMostrador, LaPrimeraFaltaSeDiceConDondeSeGuarda) {
    using O = OrigenMostrador;
    // quita removes one thing from an otherwise complete configuration. texto is the whole refusal
    // expected, and is empty when nothing is missing.
    struct Caso {
        const char* caso;
        std::function<void(TConfiguracionMostrador&)> quita;
        const char* texto;
    };
    // The newline that separates what is wrong from where it is set.
    const QString donde = "\n";
    const Caso casos[] = {
        {"serie de factura de la empresa", [](TConfiguracionMostrador& c) { c.SerieFactura.clear(); },
         "Imposible Confeccionar Tickets, SerieFacturaTPV Erronea\nPóngala en Configuración → Cabeceras Ventas → "
         "Serie Fra. TPV, o Sólo para un Usuario en Tablas → Usuarios → Serie TPV Ticket/Fra ..."},
        {"serie de factura del almacén",
         [](TConfiguracionMostrador& c) {
             // A series of blanks is refused like an empty one. With the warehouse as the origin,
             // the message names warehouse 2.
             c.SerieFactura = " ";
             c.OrigenSeries = O::Almacen;
         },
         "Imposible Confeccionar Tickets, SerieFacturaTPV Erronea\nCon Varios Almacenes Vale la del Almacen del "
         "Usuario: Póngala en Tablas → Almacenes → Almacen 2 → SerieFacturaTPV ..."},
        {"serie de ticket de la empresa", [](TConfiguracionMostrador& c) { c.SerieTicket.clear(); },
         "Imposible Confeccionar Tickets, SerieTicketTPV Erronea\nPóngala en Configuración → Cabeceras Ventas → "
         "Serie TPV, o Sólo para un Usuario en Tablas → Usuarios → Serie TPV Ticket/Fra ..."},
        {"serie de ticket del almacén",
         [](TConfiguracionMostrador& c) {
             c.SerieTicket.clear();
             c.OrigenSeries = O::Almacen;
         },
         "Imposible Confeccionar Tickets, SerieTicketTPV Erronea\nCon Varios Almacenes Vale la del Almacen del "
         "Usuario: Póngala en Tablas → Almacenes → Almacen 2 → SerieTicketTPV ..."},
        {"cliente de contado sin dar de alta",
         [](TConfiguracionMostrador& c) {
             // The customer is missing as well as its payment method, and the missing customer is
             // what gets told.
             c.FormaPagoMostrador = 0;
             c.ExisteClienteMostrador = false;
         },
         "Imposible Confeccionar Tickets, Forma de Pago Erronea\nNo Existe el Cliente de Contado 430999999 "
         "(Configuración → Cabeceras Ventas → Cta Cliente TPV): Créelo en Clientes con esa Cuenta y su Forma de Pago "
         "en la Página Comerciales ..."},
        {"cuenta del usuario de la caja",
         [](TConfiguracionMostrador& c) {
             c.FormaPagoMostrador = 0;
             c.ExisteClienteMostrador = false;
             // A user origin names the till's user card, which is user 3 from Caja.
             c.OrigenCuenta = O::Usuario;
         },
         "Imposible Confeccionar Tickets, Forma de Pago Erronea\nNo Existe el Cliente de Contado 430999999 "
         "(Tablas → Usuarios → Usuario 3 → Cuenta Cliente TPV): Créelo en Clientes con esa Cuenta y su Forma de Pago "
         "en la Página Comerciales ..."},
        {"almacén sin cuenta",
         [](TConfiguracionMostrador& c) {
             c.FormaPagoMostrador = 0;
             c.ExisteClienteMostrador = false;
             // With no account at all, the message asks for the warehouse's CuentaTPV instead of
             // naming a customer.
             c.CtaTpv.clear();
             c.OrigenSeries = c.OrigenCuenta = O::Almacen;
         },
         "Imposible Confeccionar Tickets, Forma de Pago Erronea\nFalta la Cuenta del Cliente de Contado: Póngala en "
         "Tablas → Almacenes → Almacen 2 → CuentaTPV ..."},
        {"cliente de contado sin forma de pago", [](TConfiguracionMostrador& c) { c.FormaPagoMostrador = 0; },
         "Imposible Confeccionar Tickets, Forma de Pago Erronea\nEl Cliente de Contado 430999999 CLIENTES CONTADO no "
         "Tiene Forma de Pago: Póngala en Clientes → Cliente 999 → Comerciales → Formas Pago ..."},
        {"sin vendedor", [](TConfiguracionMostrador& c) { c.VendedorTicket = 0; },
         "Imposible Confeccionar Tickets, Necesita por los Menos 1 Vendedor Activo\nDé de Alta un Vendedor en "
         "Tablas → Representantes ..."},
        {"sin vendedor en la edición de laboratorio",
         [](TConfiguracionMostrador& c) {
             c.VendedorTicket = 0;
             // The complete edition names Operarios instead of Representantes as the place to add
             // one.
             c.EdicionCompleta = true;
         },
         "Imposible Confeccionar Tickets, Necesita por los Menos 1 Vendedor Activo\nDé de Alta un Vendedor en "
         "Tablas → Operarios ..."},
        {"todo en su sitio", [](TConfiguracionMostrador&) {}, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        // Each case starts from a complete configuration. Almacen 2, Caja 3 and client 999
        // reappear in the expected messages.
        TConfiguracionMostrador c;
        c.SerieFactura = "F";
        c.SerieTicket = "T";
        c.CtaTpv = "430999999";
        c.ExisteClienteMostrador = true;
        c.CodigoClienteMostrador = 999;
        c.NombreClienteMostrador = "CLIENTES CONTADO";
        c.FormaPagoMostrador = 1;
        c.VendedorTicket = 4;
        c.Almacen = "2";
        c.Caja = 3;
        k.quita(c);
        EXPECT_EQ(ConfiguracionMostrador::CompruebaConfiguracion(c).toStdString(), std::string(k.texto));
    }
    // Each thing missing in turn, the series first: what the user meets on the way.
    TConfiguracionMostrador vacia;
    // On an empty configuration, the invoice series is the first thing reported.
    EXPECT_TRUE(ConfiguracionMostrador::CompruebaConfiguracion(vacia).startsWith(
        "Imposible Confeccionar Tickets, SerieFacturaTPV Erronea" + donde));
}

// The till's series and account come from the warehouse row when the company has several (and the
// refusal then names that card), from the till user's card for the account when it has one, and
// otherwise from the company's items.
TEST_F(EmpresaTicketAbierto, LaConfiguracionDeLaCajaSaleDeSusItemsYDeSuAlmacen) {
    // These items are removed so that only the rows inserted below are read.
    empresa.ejecuta("delete from Configuracion where Upper(CodigoItem) in ('TARIFAACTIVATPV', 'COPIASTICKETTPV', "
                    "'BASCULATPV', 'SERIEABONOCV')");
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('PEPE', 'TarifaActivaTPV', '5')");
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'TarifaActivaTPV', '3')");
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'BasculaTPV', 'Si')");
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'CopiasTicketTPV', '0')");
    // The SYSDBA rows are the ones read: tariff 3, not PEPE's 5. A copy count of 0 is read as 1.
    const TOpcionesTPV o = ConfiguracionMostrador::LeeOpciones(db());
    EXPECT_EQ(o.TarifaActiva, 3);
    EXPECT_EQ(o.BasculaTPV, "Si");
    EXPECT_EQ(o.CopiasTicket, 1);

    // A new company has warehouse 1.
    empresa.ejecuta("update Almacenes set SerieFacturaTPV = 'G', SerieTicketTPV = 'K', CuentaTPV = '430000077' "
                    "where CodigoAlmacenes = 1");
    // With two warehouses and a row for warehouse 1, the series and the account come from that
    // row, overriding A, B and 430999999. No customer exists for 430000077, and the credit series
    // falls back to the invoice series G.
    TEntradaMostrador e;
    e.Periodo = "2026";
    e.NumeroAlmacenes = 2;
    e.AlmacenUsuario = "1";
    e.CajaUsuario = 1;
    e.SerieTPVFraCV = "A";
    e.SerieTPVCV = "B";
    e.CtaTpvCV = "430999999";
    TConfiguracionMostrador c = ConfiguracionMostrador::Lee(db(), e);
    EXPECT_EQ(c.SerieFactura, "G");
    EXPECT_EQ(c.SerieTicket, "K");
    EXPECT_EQ(c.CtaTpv, "430000077");
    EXPECT_EQ(c.SerieAbono, "G");  // no credit series of its own
    EXPECT_EQ(c.OrigenSeries, OrigenMostrador::Almacen);
    EXPECT_EQ(c.OrigenCuenta, OrigenMostrador::Almacen);
    EXPECT_FALSE(c.ExisteClienteMostrador);
    EXPECT_TRUE(
        ConfiguracionMostrador::CompruebaConfiguracion(c).contains("Tablas → Almacenes → Almacen 1 → CuentaTPV"));

    // A warehouse without its row: the company's items stand, and the refusal names them.
    e.AlmacenUsuario = "7";
    e.SerieTPVFraCV.clear();
    c = ConfiguracionMostrador::Lee(db(), e);
    EXPECT_EQ(c.SerieTicket, "B");
    EXPECT_EQ(c.OrigenSeries, OrigenMostrador::Empresa);
    EXPECT_TRUE(ConfiguracionMostrador::CompruebaConfiguracion(c).contains("Configuración → Cabeceras Ventas"));

    // One warehouse: the till user's card gives the account, which exists without a payment method.
    empresa.ejecuta("update Usuarios set CtaCliente = '430000055' where CodigoUsuarios = 1");
    empresa.ejecuta(
        "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values ('430000055', 55, "
        "'C', 'CONTADO CAJA 1')");
    e.NumeroAlmacenes = 0;
    e.SerieTPVFraCV = "A";
    c = ConfiguracionMostrador::Lee(db(), e);
    EXPECT_EQ(c.CtaTpv, "430000055");
    EXPECT_EQ(c.OrigenCuenta, OrigenMostrador::Usuario);
    EXPECT_TRUE(c.ExisteClienteMostrador);
    EXPECT_EQ(c.FormaPagoMostrador, 0);
    EXPECT_TRUE(ConfiguracionMostrador::CompruebaConfiguracion(c).endsWith(
        "El Cliente de Contado 430000055 CONTADO CAJA 1 no Tiene Forma de Pago: Póngala en Clientes → Cliente 55 → "
        "Comerciales → Formas Pago ..."))
        << ConfiguracionMostrador::CompruebaConfiguracion(c).toStdString();
}

}  // namespace
