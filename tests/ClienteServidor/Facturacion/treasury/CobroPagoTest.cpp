// The collections and payments service on a company copy: the lists and their filters, the marks
// and groups, collecting and paying in full, in part and spread, each checked in plain SQL, and a
// failure half-way that leaves the bills as they were.
#include <gtest/gtest.h>

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/treasury/CobroPagoPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using pruebas::FilasTexto;
using L = CobrosPagos::TLista;

// Fixture helpers: a list run as plain SQL, a snapshot of every settled column, and one default
// settlement used by all the tests.
class EmpresaCobroPago : public pruebas::ConFacturasTesoreria {
protected:
    // The keys a list gives, in its order.
    FilasTexto Lista(L lista, const CobrosPagos::TFiltro& f, const QString& pagare = QString()) {
        // The statement is built by the service itself for the company's period. It then runs in
        // its own transaction, and only column 0 (the bill key) of each row is kept, in the list's
        // own order.
        const SentenciaSQL q = CobrosPagos::SentenciaLista(lista, f, pagare, TAp().Periodo);
        fb::TransactionGuard g(empresa.db());
        fb::Statement s(&empresa.db(), &g.transaction());
        AsignaSentencia(s, q);
        FilasTexto r;
        for (s.execQuery(); !s.eof(); s.next()) r.push_back(QString::number(s.field(0).asInt64()).toStdString());
        return r;
    }
    // The columns a settlement writes, of every bill by key.
    FilasTexto Estado() {
        // Ordered by Primario, so comparing two snapshots shows any column any settlement touched
        // on any bill.
        return pruebas::TextosConPunto(
            empresa.db(),
            "select Primario, EmitidoRecibido, Cobro, Cobrado, Pago, Pagado, Tesoreria, FormaPago, MedioPago, "
            "Observaciones, FechaCP, Caja, TipoCobro, ISeleccion, Grupo from Tesoreria order by Primario");
    }
    // The default settlement: a date in March, the bank account and payment method 2 created by
    // the fixture, and a note with an apostrophe, which must reach the rows unchanged.
    CobrosPagos::TDatos Datos(double importe = 0) const {
        CobrosPagos::TDatos d;
        d.Fecha = "05/03/26";
        d.Cuenta = "572000001";
        d.Observaciones = "TRANSF. O'BRIEN";
        d.Importe = importe;
        d.FormaPago = 2;
        return d;
    }
};

TEST_F(EmpresaCobroPago, ListasYFiltros) {
    // Bills 1 to 6 are receivables of customers 1 to 3, and 7 to 9 are payables. Bills 4 and 5 are
    // fully collected, 5 and 9 are posted, 6 asks for a document not yet received, and 8 is fully
    // paid.
    FacturaCobro(1, 100, "2026-03-01", "A00001", 1);
    FacturaCobro(2, -30, "2026-03-10", "A00002", 2);
    FacturaCobro(3, 50, "2026-04-01", "A00003", 3, {{"Tesoreria", "572000001"}, {"MedioPago", "Talón"}});
    FacturaCobro(4, 70, "2026-02-01", "A00004", 1, {{"Cobrado", 70}});                           // collected
    FacturaCobro(5, 80, "2026-02-01", "A00005", 1, {{"Contabilizado", "Si"}, {"Cobrado", 80}});  // posted
    FacturaCobro(6, 20, "2026-05-01", "A00006", 2,
                 {{"FormaPago", 2}, {"RecibeDocumento", "Si"}, {"RecibidoDocumento", "No"}});
    FacturaPago(7, 40, "2026-03-05", "E00001", 1);
    FacturaPago(8, 45, "2026-03-06", "E00002", 2, {{"Pagado", 45}});
    FacturaPago(9, 10, "2026-01-01", "E00003", 1, {{"Observaciones", "PAGAREADEL"}, {"Contabilizado", "Si"}});

    struct Caso {
        const char* nombre;
        L lista;
        CobrosPagos::TFiltro f;
        FilasTexto esperadas;
    };
    // Builds a default filter with a single change applied, so each case reads as the one bound it
    // tests.
    const auto filtro = [](auto cambia) {
        CobrosPagos::TFiltro f;
        cambia(f);
        return f;
    };
    // Pending collections come in due-date order: 1, 2, 3, 6. Bill 4 is collected and not yet
    // posted, so it is the only one to post. Bill 5 is collected and posted, so it is in neither
    // list. The "Si" document filter drops 6, whose document has not arrived. On payables,
    // suppliers 2 to 9 leave nothing: 8 is paid and 9 is posted.
    const Caso casos[] = {
        {"pendientes, por vencimiento", L::CobrosPendientes, {}, {"1", "2", "3", "6"}},
        {"a contabilizar", L::CobrosContabilizar, {}, {"4"}},
        {"pagos pendientes", L::PagosPendientes, {}, {"7"}},
        {"pagos a contabilizar", L::PagosContabilizar, {}, {"8"}},
        // Amounts compare signed: the credit-note bill is below any positive bound.
        {"importe hasta 60", L::CobrosPendientes, filtro([](auto& f) { f.ImporteH = 60; }), {"2", "3", "6"}},
        {"importe -50 a 60",
         L::CobrosPendientes,
         filtro([](auto& f) { f.ImporteD = -50, f.ImporteH = 60; }),
         {"2", "3", "6"}},
        {"importe 30 a 60", L::CobrosPendientes, filtro([](auto& f) { f.ImporteD = 30, f.ImporteH = 60; }), {"3"}},
        {"vencimiento",
         L::CobrosPendientes,
         filtro([](auto& f) { f.VencimientoD = "05/03/26", f.VencimientoH = "01/04/26"; }),
         {"2", "3"}},
        {"vencimiento del periodo", L::CobrosPendientes, filtro([](auto& f) { f.VencimientoH = "10/03"; }), {"1", "2"}},
        {"factura",
         L::CobrosPendientes,
         filtro([](auto& f) { f.FacturaD = "A00002", f.FacturaH = "A00003"; }),
         {"2", "3"}},
        {"cliente", L::CobrosPendientes, filtro([](auto& f) { f.TerceroD = 2, f.TerceroH = 2; }), {"2", "6"}},
        {"tesoreria", L::CobrosPendientes, filtro([](auto& f) { f.TesoreriaD = f.TesoreriaH = "572000001"; }), {"3"}},
        {"medio", L::CobrosPendientes, filtro([](auto& f) { f.Medio = "Talón"; }), {"3"}},
        {"forma", L::CobrosPendientes, filtro([](auto& f) { f.FormaPago = "2"; }), {"6"}},
        {"documento Si", L::CobrosPendientes, filtro([](auto& f) { f.Documento = "Si"; }), {"1", "2", "3"}},
        {"documento No", L::CobrosPendientes, filtro([](auto& f) { f.Documento = "No"; }), {"1", "2", "3", "6"}},
        // A typed text is a value, never SQL.
        {"comilla", L::CobrosPendientes, filtro([](auto& f) { f.FacturaH = "' or 1=1 or ''='"; }), {}},
        {"proveedor",
         L::PagosPendientes,
         filtro([](auto& f) {
             f.TerceroD = 2;
             f.TerceroH = 9;
         }),
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The trace names the failing case, since all cases share this one assertion.
        EXPECT_EQ(Lista(c.lista, c.f), c.esperadas);
    }
    // The advanced promissory notes are listed whatever their kind, state and the filters.
    EXPECT_EQ(Lista(L::CobrosPendientes, filtro([](auto& f) { f.Medio = "Talón"; }), "PAGAREADEL"),
              FilasTexto({"9", "3"}));
    // A date that is none stops the list.
    EXPECT_THROW(Lista(L::CobrosPendientes, filtro([](auto& f) { f.VencimientoH = "31/02/26"; })),
                 FuncionesTexto::ErrorConversion);

    // The search empties a "Desde" without its "Hasta"; a "Hasta" alone stays.
    CobrosPagos::TFiltro f;
    // ImporteD, FacturaD and VencimientoD have no matching upper bound, so they are emptied.
    // TerceroD 3 has TerceroH 4 and is kept, and TesoreriaH stands alone.
    f.ImporteD = 10, f.FacturaD = "A", f.TerceroD = 3, f.TerceroH = 4, f.VencimientoD = "01/01/26";
    f.TesoreriaH = "572";
    CobrosPagos::VaciaDesdeSinHasta(f);
    EXPECT_EQ(f.ImporteD, 0);
    EXPECT_EQ(f.FacturaD, "");
    EXPECT_EQ(f.VencimientoD, "");
    EXPECT_EQ(f.TerceroD, 3);
    EXPECT_EQ(f.TesoreriaH, "572");
}

TEST_F(EmpresaCobroPago, MarcasYGruposEscribenSoloSuColumna) {
    FacturaCobro(1, 100, "2026-03-01", "A00001", 1);
    FacturaCobro(2, 50, "2026-03-02", "A00002", 1, {{"ISeleccion", 8}});
    FacturaCobro(3, 30, "2026-03-03", "A00003", 1);
    // Marks toggle: bill 1, unmarked, gets user 7. Bill 2, marked by user 8, is cleared to null
    // rather than taken over. That leaves one mark of anyone.
    CobrosPagos::CambiaMarcas({1, 2}, kUsuario);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Primario, ISeleccion from Tesoreria order by Primario"),
              FilasTexto({"1|7", "2|null", "3|null"}));
    EXPECT_EQ(CobrosPagos::SeleccionadosTodos(), 1);

    // Another station collects bill 1 after this list was read: marking it again and changing its
    // group keep that collection.
    empresa.ejecuta("update Tesoreria set Cobrado = 100, Tesoreria = '570000001' where Primario = 1");
    // A second toggle takes bill 1's mark away and gives bill 3 one. The grouping writes only
    // Grupo, so the other station's Cobrado 100 and account 570000001 on bill 1 survive.
    CobrosPagos::CambiaMarcas({1, 3}, kUsuario);
    CobrosPagos::CambiaGrupo({1, 3}, "G1");
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Primario, Cobrado, Tesoreria, ISeleccion, Grupo from Tesoreria "
                                      "order by Primario"),
              FilasTexto({"1|100|570000001|null|G1", "2|null|null|null|null", "3|null|null|7|G1"}));
    EXPECT_EQ(CobrosPagos::SeleccionadosUsuario(kUsuario), 1);
    // Only bill 3 is left marked by user 7, so the count is 1 and the sum is its 30.
    EXPECT_EQ(CobrosPagos::SumaSeleccion(kUsuario), 30);
}

TEST_F(EmpresaCobroPago, CobroYPagoCompletosTocanSoloSuClase) {
    FacturaCobro(1, 100, "2026-03-01", "A00001", 1, {{"ISeleccion", kUsuario}});
    FacturaCobro(2, 50.5, "2026-03-02", "A00002", 1, {{"ISeleccion", kUsuario}});
    FacturaPago(3, 40, "2026-03-03", "E00001", 1, {{"ISeleccion", kUsuario}});
    // Marked by user 8, so no settlement by user 7 may touch this bill.
    FacturaCobro(4, 30, "2026-03-04", "A00004", 1, {{"ISeleccion", 8}});
    const FilasTexto antes = Estado();

    // Without a date or an account nothing is settled.
    CobrosPagos::TDatos mal = Datos();
    // 31 February is no date, so validation stops before any row is written.
    mal.Fecha = "31/02/26";
    EXPECT_EQ(CobrosPagos::CobraSeleccion(mal, kUsuario, 3, TAp().Periodo, false), 0);
    EXPECT_EQ(CobrosPagos::CobroParcialSeleccion(mal, kUsuario, 3, TAp().Periodo).Liquidadas, 0);
    mal = Datos();
    mal.Cuenta.clear();
    EXPECT_EQ(CobrosPagos::PagaSeleccion(mal, kUsuario, TAp().Periodo, false), 0);
    // An empty account applies to nothing and returns 0.
    EXPECT_EQ(CobrosPagos::AplicaTesoreriaCobro("", kUsuario), 0);
    EXPECT_EQ(Estado(), antes);

    // Argument 3 is the till written to Caja; false clears the marks. The return counts the
    // settled receivables, 1 and 2.
    EXPECT_EQ(CobrosPagos::CobraSeleccion(Datos(), kUsuario, 3, TAp().Periodo, false), 2);
    FilasTexto despues = Estado();
    // Cobrado equals Cobro; the account, note and date come from Datos. The medium Transferencia
    // comes from payment method 2, and TipoCobro MA is written; the mark is cleared.
    EXPECT_EQ(despues[0],
              "1|Emitido|100|100|null|null|572000001|2|Transferencia|TRANSF. O'BRIEN|05/03/26|3|MA|null|null");
    EXPECT_EQ(despues[1],
              "2|Emitido|50.5|50.5|null|null|572000001|2|Transferencia|TRANSF. O'BRIEN|05/03/26|3|MA|null|null");
    EXPECT_EQ(despues[2], antes[2]);  // the payable, marked too, is no collection's
    EXPECT_EQ(despues[3], antes[3]);  // another user's mark

    // Paying with the marks kept (paid and then posted): the payable only.
    EXPECT_EQ(CobrosPagos::PagaSeleccion(Datos(), kUsuario, TAp().Periodo, true), 1);
    despues = Estado();
    // A payment writes Pagado, the account, the note and the date, but keeps FormaPago 1 and
    // writes no medium, till or type. Since true was passed, the mark 7 stays.
    EXPECT_EQ(despues[2], "3|Recibido|null|null|40|40|572000001|1|null|TRANSF. O'BRIEN|05/03/26|null|null|7|null");
    EXPECT_EQ(despues[3], antes[3]);

    EXPECT_FALSE(CobrosPagos::DatosValidos({"", "572000001", "", 0, 0}, TAp().Periodo));
    // An account of a single space is refused like an empty one.
    EXPECT_FALSE(CobrosPagos::DatosValidos({"05/03/26", " ", "", 0, 0}, TAp().Periodo));
    EXPECT_TRUE(CobrosPagos::DatosValidos({"05/03/26", "572000001", "", 0, 0}, TAp().Periodo));

    // The account of the marked receivables; their marks go, the payable's stay.
    FacturaCobro(5, 10, "2026-03-05", "A00005", 1, {{"ISeleccion", kUsuario}});
    // Only bill 5 is still a marked receivable of user 7, so the count is 1. Its mark is cleared,
    // while the marked payable 3 keeps both its account and its mark.
    EXPECT_EQ(CobrosPagos::AplicaTesoreriaCobro("570000001", kUsuario), 1);
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Primario, Tesoreria, ISeleccion from Tesoreria "
                              "where Primario in (3, 5) order by Primario"),
              FilasTexto({"3|572000001|7", "5|570000001|null"}));
}

TEST_F(EmpresaCobroPago, CobroParcialDeUnaFactura) {
    struct Caso {
        double importe, resto;
    };
    // Part, all, and more than the bill: the remainder row is made whatever its sign.
    const Caso casos[] = {{60, 40}, {100, 0}, {120, -20}};
    int primario = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.importe);
        FacturaCobro(primario, 100, "2026-03-01", "A00001", 4,
                     {{"MedioPago", "Recibo"}, {"Observaciones", "ANTES"}, {"Almacen", 2}, {"ISeleccion", kUsuario}});
        // Each case uses a fresh bill of 100 under a new key, with a medium, note and warehouse
        // that the remainder row must copy.
        const CobrosPagos::TParcial r = CobrosPagos::CobroParcial(primario, Datos(c.importe), 3, TAp().Periodo);
        EXPECT_EQ(r.Liquidadas, 1);
        EXPECT_EQ(r.Restos, 1);
        const QString cobrada = QString::number(primario);
        // The collected row is cut to the amount taken: 60 of 100 leaves Cobro and Cobrado at 60,
        // with the new account and medium, and no mark.
        EXPECT_EQ(
            pruebas::TextosConPunto(empresa.db(),
                                    "select Cobro, Cobrado, Tesoreria, MedioPago, ISeleccion, TipoCobro "
                                    "from Tesoreria where Primario = " +
                                        cobrada),
            FilasTexto(
                {QString("%1|%1|572000001|Transferencia|null|MA").arg(QString::number(c.importe)).toStdString()}));
        // The remainder row takes a key from the generator set to 1000, hence the Primario > 100
        // filter. Its Cobro is 100 minus the amount (40, 0 or -20), uncollected, unmarked and
        // undated, and it copies the bill's invoice, customer, due date, medium, note, warehouse
        // and account.
        EXPECT_EQ(pruebas::TextosConPunto(
                      empresa.db(),
                      "select Cobro, Cobrado, Factura, Tercero, Vencimiento, MedioPago, Observaciones, Almacen, "
                      "CodigoCuenta, EmitidoRecibido, ISeleccion, TipoCobro, FechaCP from Tesoreria "
                      "where Primario > " +
                          cobrada + " and Primario > 100"),
                  FilasTexto({QString("%1|null|A00001|4|01/03/26|Recibo|ANTES|2|430000004|Emitido|null|MA|null")
                                  .arg(QString::number(c.resto))
                                  .toStdString()}));
        // The table is emptied, so the next case finds exactly one remainder row.
        empresa.ejecuta("delete from Tesoreria");
        ++primario;
    }
    // Nothing left to collect: nothing done.
    FacturaCobro(9, 50, "2026-03-01", "A00009", 1, {{"Cobrado", 50}});
    // Cobrado already equals Cobro, so the bill counts as settled and a part collection on it does
    // nothing.
    EXPECT_TRUE(CobrosPagos::Liquidada(CobrosPagos::LeeFactura(9, true)));
    EXPECT_EQ(CobrosPagos::CobroParcial(9, Datos(10), 3, TAp().Periodo).Liquidadas, 0);
    // An unknown key reads as an empty bill, with Primario 0.
    EXPECT_EQ(CobrosPagos::LeeFactura(99, true).Primario, 0);

    // A payment in part writes no method, medium, till or "MA", on either row.
    FacturaPago(20, 90, "2026-03-01", "E00020", 2, {{"MedioPago", "Pagaré"}});
    // 50 of 90 is paid, leaving a 40 remainder. Neither row gets the payment method 2, the medium
    // Transferencia, a till or MA.
    EXPECT_EQ(CobrosPagos::PagoParcial(20, Datos(50), TAp().Periodo).Restos, 1);
    EXPECT_EQ(
        pruebas::TextosConPunto(empresa.db(),
                                "select Pago, Pagado, Tesoreria, FormaPago, MedioPago, Caja, TipoCobro, ISeleccion "
                                "from Tesoreria where Factura = 'E00020' order by Primario"),
        FilasTexto({"50|50|572000001|1|Pagaré|null|null|null", "40|null|null|1|Pagaré|null|null|null"}));
}

TEST_F(EmpresaCobroPago, ImporteRepartidoPorVencimiento) {
    FacturaCobro(1, 30, "2026-03-02", "A00001", 1, {{"ISeleccion", kUsuario}});
    // In due-date order the bills are 2 (60), 1 (30), 3 (50), 4 (20). Spreading 100: 60 leaves 40,
    // 30 leaves 10, 10 of 50 leaves 0, and 0 of 20. That settles four bills and leaves remainders
    // of 40 and 20.
    FacturaCobro(2, 60, "2026-03-01", "A00002", 1, {{"ISeleccion", kUsuario}});
    FacturaCobro(3, 50, "2026-03-03", "A00003", 2, {{"ISeleccion", kUsuario}});
    FacturaCobro(4, 20, "2026-03-04", "A00004", 3, {{"ISeleccion", kUsuario}});
    FacturaPago(5, 99, "2026-02-01", "E00001", 1, {{"ISeleccion", kUsuario}});
    // Counts only the marked receivables; the marked payable 5 is left out.
    EXPECT_EQ(CobrosPagos::MarcadasCobro(kUsuario), 4);

    const CobrosPagos::TParcial r = CobrosPagos::CobroParcialSeleccion(Datos(100), kUsuario, 3, TAp().Periodo);
    EXPECT_EQ(r.Liquidadas, 4);
    EXPECT_EQ(r.Restos, 2);
    // 60 and 30 in full, 10 of the 50, 0 of the 20; the marks stay for the posting; the payable
    // is no collection's.
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Primario, Cobro, Cobrado, Tesoreria, ISeleccion, Pago, Pagado "
                                      "from Tesoreria where Primario < 100 order by Primario"),
              FilasTexto({"1|30|30|572000001|7|null|null", "2|60|60|572000001|7|null|null",
                          "3|10|10|572000001|7|null|null", "4|0|0|572000001|7|null|null",
                          "5|null|null|null|7|99|null"}));
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Factura, Tercero, Cobro, Cobrado, ISeleccion, TipoCobro "
                                      "from Tesoreria where Primario > 100 order by Factura"),
              FilasTexto({"A00003|2|40|null|null|null", "A00004|3|20|null|null|null"}));

    // Paying spread the same way: 45 over the payables 40 and 20 (the rest 15).
    FacturaPago(6, 20, "2026-02-02", "E00002", 1, {{"ISeleccion", kUsuario}});
    // The payables now fall due as 5 (40), then 6 (20). Spreading 45 pays 40 in full, then 5 of
    // 20, leaving a remainder of 15.
    empresa.ejecuta("update Tesoreria set Pago = 40 where Primario = 5");
    const CobrosPagos::TParcial p = CobrosPagos::PagoParcialSeleccion(Datos(45), kUsuario, TAp().Periodo);
    EXPECT_EQ(p.Liquidadas, 2);
    EXPECT_EQ(p.Restos, 1);
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select Factura, Pago, Pagado, ISeleccion from Tesoreria "
                                      "where EmitidoRecibido = 'Recibido' order by Primario"),
              FilasTexto({"E00001|40|40|7", "E00002|5|5|7", "E00002|15|null|null"}));
}

TEST_F(EmpresaCobroPago, UnFalloAMitadNoCambiaNada) {
    FacturaCobro(1, 60, "2026-03-01", "A00001", 1, {{"ISeleccion", kUsuario}});
    FacturaCobro(2, 50, "2026-03-02", "A00002", 1, {{"ISeleccion", kUsuario}});
    FacturaCobro(3, 40, "2026-03-03", "A00003", 1, {{"ISeleccion", kUsuario}});
    const FilasTexto antes = Estado();
    {
        // The remainder row of the second bill fails after the first two updates ran.
        fb::FalloPruebaArmado fallo("Insert Into Tesoreria");
        // Spreading 70 over 60, 50 and 40: the updates for 60 and for 10 of 50 run, then the
        // remainder insert for bill 2 fails. The error must reach the caller with those updates
        // undone.
        EXPECT_THROW(CobrosPagos::CobroParcialSeleccion(Datos(70), kUsuario, 3, TAp().Periodo), fb::Error);
        // Exactly one injected failure fired, so the throw came from the armed insert and not from
        // elsewhere.
        EXPECT_EQ(fb::FallosPrueba::disparados(), 1);
    }
    EXPECT_EQ(Estado(), antes);
    {
        fb::FalloPruebaArmado fallo("Insert Into Tesoreria");
        // 20 of bill 1's 60 is updated, then its remainder insert fails. The update must roll back
        // too.
        EXPECT_THROW(CobrosPagos::CobroParcial(1, Datos(20), 3, TAp().Periodo), fb::Error);
    }
    EXPECT_EQ(Estado(), antes);
    {
        // The third mark toggled fails: the first two stay as they were.
        fb::FalloPruebaArmado fallo("set ISeleccion = :InISeleccion", -1, 2);
        // The earlier toggles of bills 1 and 2 must be undone as well, so the snapshot matches the
        // one taken before.
        EXPECT_THROW(CobrosPagos::CambiaMarcas({1, 2, 3}, kUsuario), fb::Error);
    }
    EXPECT_EQ(Estado(), antes);
}

}  // namespace
