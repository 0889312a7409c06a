// The sales header rules on a copy of the template company: numbering by series, the edit guard and
// the column checks with their messages. The save of a header is the screen's (its own test).
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using E = TEstadoCabecera;

class EmpresaCabeceraVentasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The headers below are filed under this current period, except 1004, which goes under
        // "2025"; numbering by series looks only at the current period's headers.
        periodo = TAp().Periodo;
        // Keys far above those the key procedure gives.
        Cabecera(1001, periodo, "A00007", "F00003", "", 7, "2026-02-10");
        // A00009 is this period's highest A note and T00004 its highest ticket. So typing "A"
        // gives A00010, not A00051 (A00050 belongs to 2025), and typing "T" gives T00005.
        Cabecera(1002, periodo, "A00009", "", "T00004", 8, "");
        // Z99999 fills series Z, so asking for the next Z number is refused with the "último
        // número" message.
        Cabecera(1003, periodo, "Z99999", "", "", 8, "");
        Cabecera(1004, "2025", "A00050", "", "", 8, "");
        // Built after the inserts, over the company's DMFactu and DMProcesos modules; every test
        // below reaches the database through it or through static members.
        reglas = std::make_unique<ReglasCabeceraVentas>(modulos->DMFactu(), modulos->DMProcesos());
    }

    // Inserts one CabVentas row. An empty alb, fra, tic or fechaFra is stored as SQL null, not as
    // an empty string.
    void Cabecera(int doc, const QString& per, const QString& alb, const QString& fra, const QString& tic, int cod,
                  const QString& fechaFra) {
        // Maps "" to the bare word null and "A00007" to 'A00007', so the value drops into the
        // values list as is.
        auto texto = [](const QString& t) { return t.isEmpty() ? QString("null") : "'" + t + "'"; };
        // The four strings fill %2 to %5 in one multi-argument arg call; the separate calls after
        // it fill the code %6 and the invoice date %7.
        empresa.ejecuta(
            QString("insert into CabVentas( Documento, Periodo, Albaran, Factura, Ticket, Codigo, FechaFra )"
                    " values( %1, '%2', %3, %4, %5, %6, %7 )")
                .arg(doc)
                .arg(per, texto(alb), texto(fra), texto(tic))
                .arg(cod)
                .arg(texto(fechaFra)));
    }

    // Runs the query in a transaction of its own and returns the first column of the first row, or
    // an empty fb::Value when the query gives no row.
    fb::Value Valor(const QString& sql) {
        fb::TransactionGuard g(empresa.db());
        fb::Statement s(&empresa.db(), &g.transaction());
        s.setSql(sql);
        s.execQuery();
        const fb::Value v = s.eof() ? fb::Value() : s.field(0);
        // The statement is closed here, and it is destroyed before the guard declared above it
        // ends the transaction.
        s.close();
        return v;
    }
    // Trims the spaces around the value's string form.
    QString Texto(const QString& sql) { return Valor(sql).asString().trimmed(); }

    QString periodo;
    std::unique_ptr<ReglasCabeceraVentas> reglas;
};

TEST_F(EmpresaCabeceraVentasTest, NumeracionPorSeries) {
    // One typed value for one numbering column and what the rules must do with it.
    struct Caso {
        const char* columna;
        E estado;
        // What the user typed: a bare series letter asks for the next number of that series, and a
        // full number is checked.
        const char* tecleado;
        // The cell's value before the edit. While editing, a number equal to it is accepted even
        // though a header already holds it.
        const char* anterior;
        // Customer code of the header being edited. Only ValidaFactura reads it, together with
        // albaran, the header's delivery note.
        qint32 codigo;
        const char* albaran;
        bool valido;
        const char* numero;  // the cell afterwards
        const char* texto;
    };
    // F00003 belongs to header 1001, customer 7. An edit carrying a note of customer 7 joins that
    // invoice, and one of customer 8 meets "Distinto Código Cliente".
    const Caso casos[] = {
        {"ALBARAN", E::Insertando, "A", "", 0, "", true, "A00010", ""},
        {"ALBARAN", E::Insertando, "B", "", 0, "", true, "B00001", ""},  // an empty series starts at 1
        {"ALBARAN", E::Insertando, "A00007", "", 0, "", false, "A00007", "Albaran ya Existe ..."},
        {"ALBARAN", E::Editando, "A00007", "A00007", 0, "", true, "A00007", ""},
        {"ALBARAN", E::Editando, "A00009", "A00007", 0, "", false, "A00009", "Albaran ya Existe ..."},
        {"ALBARAN", E::Insertando, "A00050", "", 0, "", true, "A00050", ""},  // another period's
        {"ALBARAN", E::Insertando, "Z", "", 0, "", false, "Z",
         "La serie Z ha llegado a su último número (Z99999), no se puede numerar otro documento en ella ..."},
        {"FACTURA", E::Insertando, "F", "", 0, "", true, "F00004", ""},
        {"FACTURA", E::Insertando, "F00003", "", 7, "A00011", false, "F00003",
         "Ya Existe una Factura con este Número ..."},
        // A delivery note of the same customer joins the invoice; without one it is refused.
        {"FACTURA", E::Editando, "F00003", "", 7, "A00011", true, "F00003", ""},
        {"FACTURA", E::Editando, "F00003", "", 7, "", false, "F00003", "Ya Existe una Factura con este Número ..."},
        {"FACTURA", E::Editando, "F00003", "", 8, "A00009", false, "F00003", "Distinto Código Cliente ..."},
        {"FACTURA", E::Editando, "F00003", "F00003", 7, "", true, "F00003", ""},
        {"TICKET", E::Insertando, "T", "", 0, "", true, "T00005", ""},
        {"TICKET", E::Insertando, "T00004", "", 0, "", false, "T00004", "Ya Existe Ticket con este Número ..."},
        {"TICKET", E::Editando, "T00004", "T00004", 0, "", true, "T00004", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.tecleado);
        // A copy, because the Valida* methods take the number by reference and rewrite it, for
        // example "F" into "F00004".
        QString numero = c.tecleado;
        const QString col = c.columna;
        // The fourth argument of ValidaAlbaran and ValidaFactura is the user's series, empty here;
        // ValidaTicket takes none.
        const TCampoCabecera r = col == "ALBARAN" ? reglas->ValidaAlbaran(numero, c.estado, c.anterior, "")
                                 : col == "FACTURA"
                                     ? reglas->ValidaFactura(numero, c.estado, c.anterior, "", c.codigo, c.albaran)
                                     : reglas->ValidaTicket(numero, c.estado, c.anterior);
        EXPECT_EQ(r.Valido, c.valido);
        EXPECT_EQ(numero, QString(c.numero));
        EXPECT_EQ(r.Texto, QString(c.texto));
    }
    EXPECT_TRUE(mensajes->mensajes.empty());  // no user series: never asked
}

TEST_F(EmpresaCabeceraVentasTest, OtraSerieQueLaDelUsuarioSePregunta) {
    QString numero = "B";
    // The queued answer the message service gives to the series question.
    mensajes->respuestas = {core::Respuesta::Cancel};
    // The typed series B differs from the user's series A, so the rules ask; Cancel refuses the
    // note and leaves the cell empty.
    EXPECT_FALSE(reglas->ValidaAlbaran(numero, E::Insertando, "", "A").Valido);
    EXPECT_EQ(numero, "");  // No empties the cell
    ASSERT_EQ(mensajes->textos(), QStringList{"Error en Serie, Desea Ud. Continuar ..."});

    mensajes->limpia();
    numero = "B";
    // On an invoice the same question is asked, and here it does not stop the numbering: B has no
    // invoices, so the number becomes B00001.
    EXPECT_TRUE(reglas->ValidaFactura(numero, E::Insertando, "", "A", 0, "").Valido);
    EXPECT_EQ(numero, "B00001");
    EXPECT_EQ(mensajes->textos(), QStringList{"Error en Serie, Desea Ud. Continuar ..."});

    mensajes->limpia();
    numero = "A";
    // The typed series equals the user's, so there is no question.
    EXPECT_TRUE(reglas->ValidaAlbaran(numero, E::Insertando, "", "A").Valido);
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaCabeceraVentasTest, GuardaDeEdicion) {
    struct Caso {
        TEdicionCabecera e;
        bool permite;
        const char* texto;
    };
    // Starts every case from a header that has a note and an invoice and that may be edited, then
    // applies the one change the case tests.
    auto Con = [](auto cambia) {
        TEdicionCabecera e;
        e.Albaran = "A00001";
        e.Factura = "F00001";
        cambia(e);
        return e;
    };
    // Closed accounts block only while there is an invoice. With neither a note nor an invoice
    // only a ticket allows editing. A posted invoice is refused either way, with a different
    // message when DerechoCerrada is set. A closed document gives way to DerechoCerrada.
    const Caso casos[] = {
        {Con([](auto&) {}), true, ""},
        {Con([](auto& e) { e.CierreContable = "Si"; }), false, "Contabilidad CERRADA ..."},
        {Con([](auto& e) {
             e.CierreContable = "Si";
             e.Factura = "";
         }),
         true, ""},
        {Con([](auto& e) { e.Albaran = e.Factura = ""; }), false,
         "Operación no Aplicable, Albaran y Factura no Validos ..."},
        {Con([](auto& e) {
             e.Albaran = e.Factura = "";
             e.Ticket = "T00001";
         }),
         true, ""},
        {Con([](auto& e) { e.Contabilizada = "Si"; }), false,
         "Factura Bloqueada, Usuario no Autorizado a Modificar ..."},
        {Con([](auto& e) {
             e.Contabilizada = "Si";
             e.DerechoCerrada = true;
         }),
         false, "Factura Actualmente Contabilizada, DESCONTABILICELA para Modificarla "},
        {Con([](auto& e) {
             e.ConCobros = true;
             e.DerechoCerrada = true;
         }),
         false, "Factura Actualmente Contabilizada, DESCONTABILICELA para Modificarla "},
        {Con([](auto& e) { e.DocumentoCerrado = "Si"; }), false, "Factura Bloqueada, Operacion no Aplicable ..."},
        {Con([](auto& e) {
             e.DocumentoCerrado = "Si";
             e.DerechoCerrada = true;
         }),
         true, ""},
    };
    // i labels each failure with the case's index.
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(i++);
        mensajes->limpia();
        EXPECT_EQ(ReglasCabeceraVentas::PermiteEditar(c.e), c.permite);
        // An empty texto means that no message may be shown; *c.texto tests its first character.
        EXPECT_EQ(mensajes->textos(), *c.texto ? QStringList{c.texto} : QStringList{});
    }
}

// Only an 'Emitido' row with a nonzero Cobrado for that invoice and date counts as collected.
TEST_F(EmpresaCabeceraVentasTest, FacturaConCobrosEmitidos) {
    empresa.ejecuta(
        "insert into Tesoreria( Primario, Factura, FechaFra, Cobrado, EmitidoRecibido )"
        " values( 1, 'F00003', '2026-02-10', 0, 'Emitido' )");
    // Issued, but Cobrado is 0.
    EXPECT_FALSE(reglas->FacturaConCobros(QDate(2026, 2, 10), "F00003"));
    empresa.ejecuta(
        "insert into Tesoreria( Primario, Factura, FechaFra, Cobrado, EmitidoRecibido )"
        " values( 2, 'F00003', '2026-02-10', 50, 'Recibido' )");
    // 50 was collected, but on a 'Recibido' row.
    EXPECT_FALSE(reglas->FacturaConCobros(QDate(2026, 2, 10), "F00003"));
    empresa.ejecuta(
        "insert into Tesoreria( Primario, Factura, FechaFra, Cobrado, EmitidoRecibido )"
        " values( 3, 'F00003', '2026-02-10', 20, 'Emitido' )");
    EXPECT_TRUE(reglas->FacturaConCobros(QDate(2026, 2, 10), "F00003"));
    // Same invoice with another date: the row of 10 February does not match.
    EXPECT_FALSE(reglas->FacturaConCobros(QDate(2026, 2, 11), "F00003"));
}

TEST_F(EmpresaCabeceraVentasTest, ColumnasConSusMensajes) {
    // Numbers required on leaving FACTURA or TICKET, unless hairdresser.
    EXPECT_EQ(ReglasCabeceraVentas::NumerosObligatorios("FACTURA", "", "", "", false).Texto,
              "Albarán o Factura Obligatorios ...");
    // A delivery note alone satisfies the rule for FACTURA.
    EXPECT_TRUE(ReglasCabeceraVentas::NumerosObligatorios("FACTURA", "A00001", "", "", false).Valido);
    // TICKET wants the ticket itself; a delivery note does not replace it.
    EXPECT_EQ(ReglasCabeceraVentas::NumerosObligatorios("TICKET", "A00001", "", "", false).Texto,
              "Ticket Obligatorio ...");
    EXPECT_TRUE(ReglasCabeceraVentas::NumerosObligatorios("TICKET", "", "", "", true).Valido);

    // Coded columns: the search kind of a code 0, then the code must exist.
    EXPECT_EQ(ReglasCabeceraVentas::TipoBusquedaColumna("zonaventa"), 21);
    // -1: CODIGO has no search kind.
    EXPECT_EQ(ReglasCabeceraVentas::TipoBusquedaColumna("CODIGO"), -1);
    // Form of payment 77 exists, so 78 does not; no collaborator or currency 991 is inserted.
    empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion ) values( 77, 'Contado' )");
    EXPECT_TRUE(reglas->ValidaCodigoColumna("FORMAPAGO", 77).Valido);
    EXPECT_EQ(reglas->ValidaCodigoColumna("FORMAPAGO", 78).Texto, "Forma de Pago No Valida");
    EXPECT_EQ(reglas->ValidaCodigoColumna("COLABORADOR", 991).Texto, "Representante No Valido");
    EXPECT_EQ(reglas->ValidaCodigoColumna("DIVISA", 991).Texto, "Divisa No Valida");

    // An exchange rate of 0 becomes 1; any other rate comes back unchanged.
    EXPECT_EQ(ReglasCabeceraVentas::ValidaCambio(0), 1);
    EXPECT_EQ(ReglasCabeceraVentas::ValidaCambio(1.2), 1.2);
    // "0", "10", a non-number and an empty code are refused, and "9" passes.
    for (const char* e : {"0", "10", "x", ""}) EXPECT_FALSE(ReglasCabeceraVentas::ValidaExportacion(e).Valido) << e;
    EXPECT_TRUE(ReglasCabeceraVentas::ValidaExportacion("9").Valido);

    mensajes->limpia();
    // With "No" the note is allowed only when an invoice number is given; the refusal also shows
    // the message checked below.
    EXPECT_TRUE(ReglasCabeceraVentas::ValidaPermitirAlbaran("No", "F00001").Valido);
    EXPECT_FALSE(ReglasCabeceraVentas::ValidaPermitirAlbaran("No", "").Valido);
    EXPECT_EQ(mensajes->textos(), QStringList{"Obligado a este Cliente Factura Directa ..."});
}

TEST_F(EmpresaCabeceraVentasTest, ReferenciaVehiculoYNaviera) {
    // Reference 5 has withholding 'Si', form of payment 0 and rate 0. Reference 6 below has 'Ba',
    // form of payment 3 and rate 2.5.
    empresa.ejecuta(
        "insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Retencion, FormaPago,"
        " TantoRetencion, IvaReducido ) values( 5, 7, 'Si', 0, 0, 'Si' )");
    empresa.ejecuta(
        "insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Retencion, FormaPago,"
        " TantoRetencion, IvaReducido ) values( 6, 7, 'Ba', 3, 2.5, 'No' )");
    TCabeceraVentas c;
    c.FormaPago = 1;
    double retencion = 0;
    QString reducido;
    // Withholding at the company's rate; the reference's own rate and payment method win when set.
    EXPECT_TRUE(reglas->ValidaReferenciaCliente(5, 1, c, retencion, reducido).Valido);
    // retencion takes 1, the second argument passed in.
    EXPECT_EQ(retencion, 1);
    // The reference's form of payment 0 leaves the header's 1.
    EXPECT_EQ(c.FormaPago, 1);
    EXPECT_EQ(reducido, "Si");
    EXPECT_TRUE(reglas->ValidaReferenciaCliente(6, 1, c, retencion, reducido).Valido);
    EXPECT_EQ(c.TantoGeneral, 2.5);
    EXPECT_EQ(c.FormaPago, 3);
    EXPECT_EQ(reducido, "No");
    // Reference 0 and the missing reference 9 are both refused.
    EXPECT_EQ(reglas->ValidaReferenciaCliente(0, 1, c, retencion, reducido).Texto, "Referencia Cliente No Valido");
    EXPECT_EQ(reglas->ValidaReferenciaCliente(9, 1, c, retencion, reducido).Texto, "Referencia Cliente No Valido");

    empresa.ejecuta("insert into Vehiculo( CodigoFlota, Cliente, Matricula ) values( 4, 7, '1234BCD' )");
    qint32 codigo = 8;
    QString suPedido = "P1";
    // With false only the customer changes, from 8 to the vehicle's 7.
    EXPECT_TRUE(reglas->ValidaVehiculo(4, false, codigo, suPedido).Valido);
    EXPECT_EQ(codigo, 7);
    EXPECT_EQ(suPedido, "P1");
    // With true the plate is also copied into suPedido.
    EXPECT_TRUE(reglas->ValidaVehiculo(4, true, codigo, suPedido).Valido);
    EXPECT_EQ(suPedido, "1234BCD");
    EXPECT_EQ(reglas->ValidaVehiculo(5, true, codigo, suPedido).Texto, "Vehiculo No Valido");

    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000007', 7, 'Siete' )");
    EXPECT_TRUE(reglas->ValidaShipper(7, false).Valido);
    // No account carries code 8. The call is refused, and with true it shows the one message
    // checked below.
    EXPECT_FALSE(reglas->ValidaShipper(8, true).Valido);
    EXPECT_EQ(mensajes->textos(), QStringList{"Consignee NO CORRECTO"});
}

TEST_F(EmpresaCabeceraVentasTest, FechaDelDocumento) {
    // 31 February, 29 February of 2026, month 13, an empty date and a date too short are each
    // refused.
    for (const char* f : {"3102", "2902", "0013", "", "12"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(reglas->ValidaFechaDocumento(f, "2026", "", true, false).Texto, "Fecha Incorrecta ...");
    }
    // "29/02" passes with a slash in the leap year 2028.
    EXPECT_TRUE(reglas->ValidaFechaDocumento("29/02", "2028", "", true, false).Valido);
    EXPECT_TRUE(reglas->ValidaFechaDocumento("0503", "2026", "", false, false).Valido);
    EXPECT_TRUE(mensajes->mensajes.empty());

    // A settled VAT period asks; No refuses, and the company that does not control VAT is not asked.
    core::Reloj::fija(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    TAp().FacturaEmitida = 1;
    mensajes->respuestas = {core::Respuesta::Cancel};
    // Cancel to the question refuses the date.
    EXPECT_FALSE(reglas->ValidaFechaDocumento("1501", "2026", "", false, false).Valido);
    EXPECT_EQ(mensajes->textos(), QStringList{"Periodo de Iva ya Liquidado, desea Ud Continuar Igualmente ..."});
    mensajes->limpia();
    // The same date with the fourth argument true passes without a question.
    EXPECT_TRUE(reglas->ValidaFechaDocumento("1501", "2026", "", true, false).Valido);
    EXPECT_TRUE(mensajes->mensajes.empty());

    // Shipping companies: an invoice dated before the latest of its series is warned about, accepted.
    EXPECT_TRUE(reglas->ValidaFechaDocumento("0102", "2026", "F00004", true, true).Valido);
    // Header 1001's F00003 is dated 10 February, so 1 February in series F is warned about but
    // accepted.
    EXPECT_EQ(mensajes->textos(), QStringList{"Ojo Fecha No Correlativa ..."});
    mensajes->limpia();
    // 11 February follows the latest F date, and series G has no invoice, so neither call warns.
    EXPECT_TRUE(reglas->ValidaFechaDocumento("1102", "2026", "F00004", true, true).Valido);
    EXPECT_TRUE(reglas->ValidaFechaDocumento("0102", "2026", "G00001", true, true).Valido);
    EXPECT_TRUE(mensajes->mensajes.empty());
}

}  // namespace
