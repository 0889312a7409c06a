// Re-qualifying a debt: the new bills' shares and due dates, the marks refused when of several
// accounts or of both kinds, and on a company copy the old bills settled and posted, the new bills
// written with what was typed, the entry balanced (also below zero), all undone by a failure
// half-way; the window driven with the user's keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/RecalificacionDeuda.h"
#include "ClienteServidor/Facturacion/treasury/THRECALIFICACIONDEUDA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using R = RecalificacionDeuda;

// Cases are checked without a database. Each new bill takes the account, side, payment form and
// medium from the template bill and the form.
TEST(RecalificacionDeuda, RecibosRepartenElTotalYVencenUnIntervaloTrasOtro) {
    struct Caso {
        double total;
        int n, dias;
        std::vector<double> importes;
        std::vector<QDate> vencimientos;
    };
    // Every bill but the last gets total/n rounded to cents, and the last gets what is left: 100/3
    // gives 33.33, 33.33, 33.34, and 0.05/2 gives 0.03 and then 0.02. Due dates start at
    // 2010-03-01 plus the interval and add it again each time. With 60 days that is 04-30, then
    // 06-29.
    const Caso casos[] = {
        {100, 3, 30, {33.33, 33.33, 33.34}, {QDate(2010, 3, 31), QDate(2010, 4, 30), QDate(2010, 5, 30)}},
        {100, 1, 30, {100}, {QDate(2010, 3, 31)}},
        {-100, 3, 10, {-33.33, -33.33, -33.34}, {QDate(2010, 3, 11), QDate(2010, 3, 21), QDate(2010, 3, 31)}},
        {0.05, 2, 60, {0.03, 0.02}, {QDate(2010, 4, 30), QDate(2010, 6, 29)}},
    };
    // The third field is the medium that every new bill must carry ("Recibo").
    R::TFormaPago forma{91, QStringLiteral("GIRO"), QStringLiteral("Recibo"), QStringLiteral("Si")};
    R::TEfecto actual;
    // The side and the account are copied from this bill into every new one.
    actual.EmitidoRecibido = QStringLiteral("Emitido");
    actual.CodigoCuenta = QStringLiteral("430000001");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.total);
        // R::Fecha reads dd/mm/yy, so "01/03/10" is 2010-03-01.
        const auto nuevos = R::GeneraRecibos(c.total, c.n, c.dias, R::Fecha(QStringLiteral("01/03/10")), forma, actual);
        ASSERT_EQ(nuevos.size(), c.importes.size());
        for (size_t i = 0; i < nuevos.size(); ++i) {
            EXPECT_DOUBLE_EQ(nuevos[i].Importe, c.importes[i]);
            EXPECT_EQ(nuevos[i].Vencimiento, c.vencimientos[i]);
            EXPECT_EQ(nuevos[i].FormaPago, 91);
            EXPECT_EQ(nuevos[i].MedioPago, "Recibo");
            EXPECT_EQ(nuevos[i].EmitidoRecibido, "Emitido");
            EXPECT_EQ(nuevos[i].CodigoCuenta, "430000001");
        }
    }
    // A day that does not exist in the month is refused with runtime_error and not rolled over
    // into March.
    EXPECT_THROW(R::Fecha(QStringLiteral("31/02/10")), std::runtime_error);
}

// Comprueba returns an empty string when the marks can be recalified, and the message to show
// otherwise.
TEST(RecalificacionDeuda, SoloUnaCuentaYUnaClase) {
    auto efecto = [](const char* cuenta, double cobro, double pago) {
        R::TEfecto e;
        e.CodigoCuenta = QLatin1String(cuenta);
        e.Cobro = cobro;
        e.Pago = pago;
        return e;
    };
    EXPECT_EQ(R::Comprueba({}), "Ningun Registro Seleccionado ...");
    // A credit note on the same account is a negative collection, so it does not count as mixing
    // collections with payments.
    EXPECT_EQ(R::Comprueba({efecto("430000001", 100, 0), efecto("430000001", -30, 0)}), "");
    EXPECT_EQ(R::Comprueba({efecto("430000001", 100, 0), efecto("430000002", 50, 0)}),
              "Efectos de Varias Cuentas, Recalifique cada Cuenta por Separado ...");
    EXPECT_EQ(R::Comprueba({efecto("430000001", 100, 0), efecto("430000001", 0, 50)}),
              "Cobros y Pagos Mezclados, Recalifique cada Clase por Separado ...");
    // 100 + (-30.1) = 69.9. Credit notes lower the total.
    EXPECT_DOUBLE_EQ(R::Total({efecto("430000001", 100, 0), efecto("430000001", -30.1, 0)}), 69.9);
}

// Old bills have keys below 100 because the generator starts at 99. Null marks read as 0 and null
// posting flags read as 'null', so untouched rows stay visible.
constexpr const char* kViejos =
    "select Primario, Cobrado, Pagado, extract(day from FechaCP) || '-' || extract(month from FechaCP), Tesoreria, "
    "coalesce(ISeleccion, 0), coalesce(Contabilizado, 'null') from Tesoreria where Primario < 100 order by Primario";
// New bills are the rows the generator numbered from 100 up, in due-date order.
constexpr const char* kNuevos =
    "select Factura, Tercero, Denominacion, Cobro, Pago, MedioPago, Almacen, EmitidoRecibido, "
    "extract(day from Vencimiento) || '-' || extract(month from Vencimiento) || '-' || extract(year from Vencimiento), "
    "Formapago, CodigoCuenta, Observaciones, Tesoreria, FechaCP, RecibeDocumento, RecibidoDocumento, "
    "extract(day from FechaFra) || '-' || extract(month from FechaFra), Contabilizado, ISeleccion "
    "from Tesoreria where Primario >= 100 order by Vencimiento";
constexpr const char* kApuntes =
    "select Asiento, Departamento, Codigo, Denominacion, Factura, Fecha, Concepto, Debe, Haber, ContraPartida, Coste "
    "from Apuntes order by Primario";
// The sum of debits minus credits over every entry line. 0 means the entry balances.
constexpr const char* kCuadre = "select sum( z(Debe) ) - sum( z(Haber) ) from Apuntes";

class EmpresaRecalificacion : public pruebas::ConModulosEmpresa {
protected:
    // User 5 is the one whose marks get recalified. Concepts 7, 8 and 9 are the codes expected on
    // the entry lines.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TRegistroAp& ap = TAp();
        ap.Periodo = QStringLiteral("2026");
        ap.CodigoUsuario = 5;
        ap.DepartamentoUsuario = 0;
        ap.Cobros = 7;
        ap.Pagos = 8;
        ap.ConceptoVarios = 9;
        // The accounts must exist so that bills and entry lines can take their names. A typed
        // account missing from this chart is refused.
        for (const auto& [codigo, nombre] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"430000001", "CLIENTE UNO"}, {"430000002", "CLIENTE DOS"}, {"400000001", "PROVEEDOR UNO"}})
            pruebas::InsertaFila(empresa.db(), "Cuentas", {{"CodigoCuentas", codigo}, {"Denominacion", nombre}});
        // Payment form 91 is used by every test bill and by Nuevos. Its 'Si' shows up as
        // RecibeDocumento on the new bills.
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, RecibeDocumento ) "
                        "values( 91, 'GIRO 30', 'Recibo', 'Si' )");
        // The new bills' keys start where the test can tell them apart.
        empresa.ejecuta("set generator GeTesoreria to 99");
    }

    // A non-zero collection makes an issued bill and otherwise a received one. A zero amount is
    // stored as null. The name is "NOMBRE <account>" and the invoice is "F<key>".
    void Efecto(int primario, const char* cuenta, int tercero, double cobro, double pago, int marca,
                const char* vencimiento) {
        empresa.ejecuta(QStringLiteral("insert into Tesoreria( Primario, EmitidoRecibido, CodigoCuenta, Tercero, "
                                       "Denominacion, Factura, Cobro, Pago, ISeleccion, Vencimiento, Formapago ) "
                                       "values( %1, '%2', '%3', %4, 'NOMBRE %3', 'F%1', %5, %6, %7, '%8', 91 )")
                            .arg(primario)
                            .arg(QLatin1String(cobro != 0 ? "Emitido" : "Recibido"), QLatin1String(cuenta))
                            .arg(tercero)
                            .arg(cobro != 0 ? QString::number(cobro) : QStringLiteral("null"),
                                 pago != 0 ? QString::number(pago) : QStringLiteral("null"))
                            .arg(marca)
                            .arg(QLatin1String(vencimiento)));
    }

    // With escribe false, no entry is written and Recalifica returns an empty string.
    R::TAsiento Asiento(bool escribe = true) {
        R::TAsiento a;
        a.Escribe = escribe;
        a.Serie = QStringLiteral("0");
        a.Referencia = QStringLiteral("REF001");
        a.Departamento = 1;
        a.Periodo = QStringLiteral("2026");
        a.ConceptoCobros = 7;
        a.ConceptoPagos = 8;
        a.ConceptoVarios = 9;
        return a;
    }

    // Two bills 30 days apart from 2026-04-01 fall due on 2026-05-01 and 2026-05-31, which are the
    // dates kNuevos expects.
    std::vector<R::TNuevoEfecto> Nuevos(const std::vector<R::TEfecto>& marcados) {
        auto nuevos = R::GeneraRecibos(R::Total(marcados), 2, 30, QDate(2026, 4, 1),
                                       R(*modulos).FormaPago(91), marcados.front());
        // Remarks with a quote and a semicolon must be stored exactly as typed.
        nuevos[1].Observaciones = QStringLiteral("Tecleado: 'a' ; --");
        return nuevos;
    }

    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }
};

// Bills 1 and 2 carry mark 5 and bill 3 carries mark 6, so only two are taken: 100 - 30 = 70,
// split into 35 and 35.
TEST_F(EmpresaRecalificacion, CobrosConAbonoSeSaldanSeSustituyenYElAsientoCuadra) {
    Efecto(1, "430000001", 11, 100, 0, 5, "2026-03-10");
    Efecto(2, "430000001", 11, -30, 0, 5, "2026-03-20");  // a credit note
    Efecto(3, "430000001", 11, 50, 0, 6, "2026-03-15");   // another user's mark
    R s(*modulos);
    const auto marcados = s.Marcados(5);
    ASSERT_EQ(marcados.size(), 2u);
    EXPECT_DOUBLE_EQ(R::Total(marcados), 70);
    // The return value is the number of the entry written.
    EXPECT_EQ(s.Recalifica(5, QDate(2026, 3, 5), Nuevos(marcados), Asiento()), "000001");

    // The marked bills are settled for their full amount on 5 March against their own account.
    // Their mark goes back to 0 and they are flagged as posted. Bill 3 stays as it was.
    EXPECT_EQ(Textos(kViejos), pruebas::FilasTexto({"1|100|null|5-3|430000001|0|Si", "2|-30|null|5-3|430000001|0|Si",
                                                    "3|null|null|null|null|6|null"}));
    // Each new bill takes the typed reference as its invoice, the old bill's third party and name,
    // the entry date as invoice date, and the form's document flag.
    EXPECT_EQ(Textos(kNuevos),
              pruebas::FilasTexto(
                  {"REF001|11|NOMBRE 430000001|35|null|Recibo|0|Emitido|1-5-2026|91|430000001|||null|Si|No|5-3|null|null",
                   "REF001|11|NOMBRE 430000001|35|null|Recibo|0|Emitido|31-5-2026|91|430000001|Tecleado: 'a' ; --||null|"
                   "Si|No|5-3|null|null"}));
    // Each bill on its side; the balancing line debits the difference to the same account.
    EXPECT_EQ(Textos(kApuntes), pruebas::FilasTexto({"000001|1|430000001|NOMBRE 430000001|F1|0503|7|null|100|null|null",
                                                     "000001|1|430000001|NOMBRE 430000001|F2|0503|7|30|null|null|null",
                                                     "000001|1|430000001|NOMBRE 430000001|REF001|0503|9|70|null|null|null"}));
    // Debits of 30 + 70 against a credit of 100 leave 0.
    EXPECT_EQ(Textos(kCuadre), pruebas::FilasTexto({"0"}));
}

// The 80 payable splits into two payments of 40 on the received side, and no entry line is
// written.
TEST_F(EmpresaRecalificacion, PagosSinAsientoYCobrosBajoCero) {
    // Payables, no entry: settled and flagged all the same.
    Efecto(1, "400000001", 21, 0, 80, 5, "2026-03-10");
    R s(*modulos);
    EXPECT_EQ(s.Recalifica(5, QDate(2026, 3, 5), Nuevos(s.Marcados(5)), Asiento(false)), "");
    EXPECT_EQ(Textos(kViejos), pruebas::FilasTexto({"1|null|80|5-3|400000001|0|Si"}));
    EXPECT_EQ(Textos("select Pago, Cobro, EmitidoRecibido from Tesoreria where Primario >= 100"),
              pruebas::FilasTexto({"40|null|Recibido", "40|null|Recibido"}));
    EXPECT_TRUE(Textos(kApuntes).empty());

    // Credit notes only: the total is below zero and the entry still balances.
    Efecto(2, "430000002", 12, -60, 0, 5, "2026-03-10");
    // Bill 1's mark was cleared by the first run, so only the -60 note is taken. No entry was
    // written before, so the number is again 000001.
    EXPECT_EQ(s.Recalifica(5, QDate(2026, 3, 5), Nuevos(s.Marcados(5)), Asiento()), "000001");
    // The note is debited 60 and the balancing line credits 60, so a total below zero still
    // balances.
    EXPECT_EQ(Textos(kApuntes), pruebas::FilasTexto({"000001|1|430000002|NOMBRE 430000002|F2|0503|7|60|null|null|null",
                                                     "000001|1|430000002|NOMBRE 430000002|REF001|0503|9|null|60|null|null"}));
    EXPECT_EQ(Textos(kCuadre), pruebas::FilasTexto({"0"}));
}

// Two accounts are refused with Rechazo before anything is written.
TEST_F(EmpresaRecalificacion, MarcasRechazadasYFalloAMitadNoCambianNada) {
    Efecto(1, "430000001", 11, 100, 0, 5, "2026-03-10");
    Efecto(2, "430000002", 12, 50, 0, 5, "2026-03-11");
    R s(*modulos);
    const auto antes = Textos("select * from Tesoreria order by Primario");
    // The bills are built from both marks (100 + 50) before the refusal, and they are used again
    // once the accounts match.
    const auto nuevos = Nuevos(s.Marcados(5));
    EXPECT_THROW(s.Recalifica(5, QDate(2026, 3, 5), nuevos, Asiento()), R::Rechazo);
    EXPECT_EQ(Textos("select * from Tesoreria order by Primario"), antes);

    // With both marks on one account, the checks pass, and each run fails only through the
    // injected failure.
    empresa.ejecuta("update Tesoreria set CodigoCuenta = '430000001' where Primario = 2");
    const auto marcadas = Textos("select * from Tesoreria order by Primario");
    // Each pass arms a test failure keyed to one statement fragment. Wherever the run stops, the
    // bills read back as before and no entry line is left.
    for (const char* fragmento : {"insert into Apuntes", "insert into Tesoreria", "PrNuevoApunte"}) {
        SCOPED_TRACE(fragmento);
        fb::FalloPruebaArmado fallo(QLatin1String(fragmento), 1, 1);
        EXPECT_ANY_THROW(s.Recalifica(5, QDate(2026, 3, 5), nuevos, Asiento()));
        EXPECT_EQ(Textos("select * from Tesoreria order by Primario"), marcadas);
        EXPECT_TRUE(Textos(kApuntes).empty());
    }
    // A typed account the chart does not have stops it all too.
    auto mala = nuevos;
    mala[0].CodigoCuenta = QStringLiteral("439999999");
    // Account 439999999 is not in the chart, so the run throws and leaves the bills as they were.
    EXPECT_ANY_THROW(s.Recalifica(5, QDate(2026, 3, 5), mala, Asiento()));
    EXPECT_EQ(Textos("select * from Tesoreria order by Primario"), marcadas);
}

// Two marked collections of 100 and 20 give the total of 120 shown in the window.
TEST_F(EmpresaRecalificacion, VentanaConLasTeclasDelUsuario) {
    Efecto(1, "430000001", 11, 100, 0, 5, "2026-03-10");
    Efecto(2, "430000001", 11, 20, 0, 5, "2026-03-11");
    const auto antes = Textos("select * from Tesoreria order by Primario");
    {
        // Esc before "Recalificar" closes the window and leaves the marks.
        THRECALIFICACIONDEUDA v;
        v.FormCreate();
        v.show();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        ASSERT_TRUE(v.BGeneraRecibosClick());
        // Escape rejects the dialog, and the rows generated before it are never saved.
        QTest::keyClick(v.BPendientes, Qt::Key_Escape);
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(v.result(), QDialog::Rejected);
        EXPECT_EQ(Textos("select * from Tesoreria order by Primario"), antes);
    }
    THRECALIFICACIONDEUDA w;
    w.FormCreate();
    // FormCreate sets the user's department to 1, replacing the fixture's 0.
    EXPECT_EQ(TAp().DepartamentoUsuario, 1);
    EXPECT_EQ(w.BCobroPago->rowCount(), 2);
    EXPECT_EQ(w.ETotal->text(), "120");
    EXPECT_EQ(w.ECodigoCuenta->text(), "430000001");
    EXPECT_EQ(w.EFechaAsiento->text(), "05/03/26");
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // A first due date that is no day: told, and the list left empty.
    w.CNumeroRecibos->setCurrentIndex(2);
    w.EFechaInicio->setText(QStringLiteral("31/02/26"));
    EXPECT_FALSE(w.BGeneraRecibosClick());
    EXPECT_EQ(w.BPendientes->rowCount(), 0);
    // Exactly one message is shown for the bad date.
    EXPECT_EQ(mensajes->textos().size(), 1);

    w.EFechaInicio->setText(QStringLiteral("01/04/26"));
    ASSERT_TRUE(w.BGeneraRecibosClick());
    ASSERT_EQ(w.BPendientes->rowCount(), 3);
    EXPECT_EQ(w.BPendientes->item(2, 0)->text(), "40");
    EXPECT_EQ(w.BPendientes->item(0, 1)->text(), "01/05/26");

    // Enter edits the row: the amount typed with a decimal comma, Enter on to the due date and the
    // remarks, Enter at the end back to the row.
    w.BPendientes->setFocus();
    w.BPendientes->setCurrentCell(1, 0);
    QTest::keyClick(w.BPendientes, Qt::Key_Return);
    ASSERT_TRUE(w.EditandoNuevos());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("45,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.BPendientes->currentColumn(), 1);
    ASSERT_TRUE(w.EditandoNuevos());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.BPendientes->currentColumn(), 2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Cliente avisado"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.EditandoNuevos());
    EXPECT_TRUE(w.isVisible());
    // Esc in a cell drops what was typed there and keeps the window.
    QTest::keyClick(w.BPendientes, Qt::Key_Return);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("999"));
    // Escape drops only this cell's typed value, so the 45,5 typed earlier stays.
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.EditandoNuevos());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.BPendientes->item(1, 0)->text(), "45,5");
    // NuevosDeLaLista reads the decimal comma, so "45,5" becomes 45.5.
    const auto nuevos = w.NuevosDeLaLista();
    EXPECT_DOUBLE_EQ(nuevos[1].Importe, 45.5);
    EXPECT_EQ(nuevos[1].Observaciones, "Cliente avisado");

    w.EReferencia->setText(QStringLiteral("RQ0001"));
    pruebas::Captura(w, "THRECALIFICACIONDEUDA");
    mensajes->limpia();
    // The save uses the amounts and remarks edited in the list, not the bills first generated.
    ASSERT_TRUE(w.BRecalificarClick());
    EXPECT_EQ(mensajes->textos(), QStringList({"Cobros Recalificados Satisfactoriamente ..."}));
    // What was typed is what was saved.
    EXPECT_EQ(Textos("select Cobro, Observaciones, Factura from Tesoreria where Primario >= 100 order by Vencimiento"),
              pruebas::FilasTexto({"40||RQ0001", "45,5|Cliente avisado|RQ0001", "40||RQ0001"}));
    // The new bills add up to 125.5 against the 120 settled, yet the entry still balances.
    EXPECT_EQ(Textos(kCuadre), pruebas::FilasTexto({"0"}));
}

}  // namespace
