// The till's count on a day rung up by two tills: each figure equals the plain sum of that till's
// documents of the medium, mixed receipts go to their own till, what the till should hold takes
// only cash; the row of the day is saved once per till and carries its float to the next day.
#include <gtest/gtest.h>

#include "tests/ClienteServidor/Facturacion/pos/ArqueoCajaFixture.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

namespace {

class EmpresaArqueoCaja : public pruebas::DiaDosCajas {
protected:
    // The plain sum of a till's documents of the day whose medium meets the condition.
    double suma(int caja, const QString& medio, bool ivaIncluido = true) {
        return empresa.numero(
            QString("select coalesce(sum(TV.%1), 0) from CabVentas CV join TotVentas TV on TV.Documento = CV.Documento "
                    "join FormasPago FP on FP.CodigoFormasPago = CV.FormaPago where (CV.FechaTic = '%2' or "
                    "CV.FechaFra = '%2') and CV.Caja = %3 and %4")
                .arg(ivaIncluido ? "TotalIvaIncluido" : "Totales", dia.toString(Qt::ISODate))
                .arg(caja)
                .arg(medio));
    }
    double recibos(const char* factura, const QString& medio) {
        return empresa.numero(
            QString("select coalesce(sum(Importe), 0) from RecibosTesoreria where Factura = '%1' and %2")
                .arg(QString::fromLatin1(factura), medio));
    }
    int filasCaja() { return empresa.numero("select count(*) from Caja"); }
    void SetUp() override {
        DiaDosCajas::SetUp();
        arqueo = std::make_unique<ArqueoCaja>(DMFactu().DataFactu);
    }
    std::unique_ptr<ArqueoCaja> arqueo;
};

const QString kTodos = QString::fromUtf8(
    "FP.MedioPago in ('Efectivo Mostrador', 'Tarjeta Crédito', 'A Crédito', 'Mixto', 'Efectivo', 'Cheque Gourmet')");
const QString kTarjeta = QStringLiteral("FP.MedioPago containing 'Tarjeta'");
const QString kEfectivo = QStringLiteral("(FP.MedioPago containing 'Efectivo' or FP.MedioPago containing 'Vale')");

}  // namespace

TEST_F(EmpresaArqueoCaja, CifrasDeCadaCajaIgualesAlSQL) {
    for (const bool iva : {true, false}) {
        FiguraArqueo uno;
        arqueo->CalculaCaja(parametros(1, iva), uno);
        EXPECT_DOUBLE_EQ(uno.Ventas, suma(1, kTodos, iva)) << iva;
        EXPECT_DOUBLE_EQ(uno.Tarjetas, suma(1, kTarjeta, iva) + recibos("F00001", "MedioPago = 'Tarjeta Crédito'"));
        EXPECT_DOUBLE_EQ(uno.VentasCaja, suma(1, kEfectivo, iva) + recibos("F00001", "MedioPago <> 'Tarjeta Crédito'"));
        EXPECT_DOUBLE_EQ(uno.ChequeGourmet, suma(1, "FP.MedioPago = 'Cheque Gourmet'", iva));
        EXPECT_DOUBLE_EQ(uno.Credito, suma(1, QString::fromUtf8("FP.MedioPago = 'A Crédito'"), iva));

        FiguraArqueo dos;
        arqueo->CalculaCaja(parametros(2, iva), dos);
        EXPECT_DOUBLE_EQ(dos.Ventas, suma(2, kTodos, iva));
        EXPECT_DOUBLE_EQ(dos.Tarjetas, suma(2, kTarjeta, iva) + recibos("F00002", "1 = 1"));
        EXPECT_DOUBLE_EQ(dos.VentasCaja, suma(2, kEfectivo, iva));
    }

    FiguraArqueo f;
    f.Cuentas[11] = 2;  // two notes of 50
    arqueo->CalculaCaja(parametros(1), f);
    // The sales of till 1 by hand: 10 + 4.50 + 20 + 5.50 + 7 + 30, with VAT, and the mixed invoice.
    EXPECT_DOUBLE_EQ(f.Ventas, 12.10 + 5.45 + 24.20 + 6.66 + 8.47 + 36.30 + 40.00);
    EXPECT_EQ(f.Tickets, 7);
    EXPECT_EQ(f.Prendas, 3);            // the lines of the cash-counter and card tickets
    EXPECT_DOUBLE_EQ(f.ACuenta, 5.45);  // the advance's line
    EXPECT_DOUBLE_EQ(f.Pagos, 15.25);   // this till's payments of the cash account only
    EXPECT_DOUBLE_EQ(f.CreditosEfectivo, 11.00);
    EXPECT_DOUBLE_EQ(f.CreditosTarjeta, 9.00);
    EXPECT_NEAR(f.Bases[0], 10 + 4.50 + 20 + 5.50 + 7 + 30 + 40 / 1.21, 0.001);
    // Cash sales: 12.10 + 5.45 + 6.66 - 3.63 (a returned voucher) + 25 of the mixed invoice.
    EXPECT_DOUBLE_EQ(f.VentasCaja, 45.58);
    // What the till should hold: cash sales - payments + credits collected in cash; no float yet.
    EXPECT_DOUBLE_EQ(f.SaldoInicial, 0);
    EXPECT_DOUBLE_EQ(f.DebeCaja, 45.58 - 15.25 + 11.00);
    EXPECT_DOUBLE_EQ(f.TotalCaja, 0);  // the count is not read by the computation
    f.TotalCaja = ArqueoCaja::TotalArqueo(f.Cuentas);
    ArqueoCaja::Cuadra(parametros(1), f);
    EXPECT_DOUBLE_EQ(f.QuedaCaja, 100);
    EXPECT_DOUBLE_EQ(f.Descuadre, 100 - 41.33);
}

TEST_F(EmpresaArqueoCaja, RecuentoPorValorFacial) {
    struct Caso {
        std::vector<std::pair<int, qint64>> cuentas;  // box, count
        double total;
    };
    for (const Caso& c : {Caso{{{5, 3}, {10, 2}}, 41.50}, Caso{{{0, 1}, {1, 1}, {2, 1}, {3, 3}}, 0.38},
                          Caso{{{14, 2}, {13, 1}, {12, 1}, {6, 7}}, 1307}, Caso{{}, 0}}) {
        CuentasArqueo cuentas{};
        for (const auto& [caja, n] : c.cuentas) cuentas[caja] = n;
        EXPECT_DOUBLE_EQ(ArqueoCaja::TotalArqueo(cuentas), c.total);
    }
}

TEST_F(EmpresaArqueoCaja, GrabaUnaFilaPorCajaYArrastraElSaldo) {
    ParametrosArqueo p = parametros(1);
    FiguraArqueo f;
    f.Cuentas[0] = 8;
    EXPECT_FALSE(arqueo->RefrescaDia(p, f));
    EXPECT_EQ(f.Cuentas[0], 0);  // a day without row counts nothing
    f.Cuentas[12] = 3;           // 300
    f.Cuentas[11] = 1;           // 50
    f.TotalCaja = ArqueoCaja::TotalArqueo(f.Cuentas);
    arqueo->CalculaCaja(p, f);
    arqueo->GrabaCaja(p, f);
    ASSERT_DOUBLE_EQ(f.QuedaCaja, 350);
    // The withdrawal typed afterwards: 250 stays for the next day; saving again updates the row.
    ArqueoCaja::Retira(f, 100);
    arqueo->CalculaCaja(p, f);
    arqueo->GrabaCaja(p, f);
    EXPECT_EQ(filasCaja(), 1);
    EXPECT_DOUBLE_EQ(empresa.numero("select DiaSiguiente from Caja"), 250);
    EXPECT_DOUBLE_EQ(empresa.numero("select RetiraCaja from Caja"), 100);
    EXPECT_DOUBLE_EQ(empresa.numero("select CienEuros from Caja"), 3);
    EXPECT_DOUBLE_EQ(empresa.numero("select Ventas from Caja"), f.Ventas);

    // The saved day reads back as it was saved.
    FiguraArqueo leida;
    leida.Retirado = 7;
    arqueo->RefrescaDia(p, leida);
    EXPECT_EQ(leida.Cuentas, f.Cuentas);
    EXPECT_DOUBLE_EQ(leida.Ventas, f.Ventas);
    EXPECT_DOUBLE_EQ(leida.DebeCaja, f.DebeCaja);
    EXPECT_DOUBLE_EQ(leida.Retirado, 100);
    EXPECT_DOUBLE_EQ(leida.DiaSiguiente, 250);

    // The next day opens with what was left; a first day of another till opens with nothing.
    ParametrosArqueo manana = p;
    manana.Dia = dia.addDays(1);
    FiguraArqueo siguiente;
    siguiente.Retirado = 33;  // a day without withdrawal leaves the box as it was
    arqueo->RefrescaDia(manana, siguiente);
    EXPECT_DOUBLE_EQ(siguiente.SaldoInicial, 250);
    EXPECT_DOUBLE_EQ(siguiente.Retirado, 33);
    FiguraArqueo otra;
    otra.SaldoInicial = 99;
    arqueo->RefrescaDia(parametros(2), otra);
    EXPECT_DOUBLE_EQ(otra.SaldoInicial, 0);
    arqueo->CalculaCaja(parametros(2), otra);
    arqueo->GrabaCaja(parametros(2), otra);
    ParametrosArqueo almacen = p;
    almacen.Almacen = 2;
    arqueo->GrabaCaja(almacen, f);
    EXPECT_EQ(filasCaja(), 3);
}

TEST_F(EmpresaArqueoCaja, SaldoFijoRetiraLoQueSobra) {
    ParametrosArqueo p = parametros(1);
    p.SaldoInicialFijo = 150;
    FiguraArqueo f;
    arqueo->RefrescaDia(p, f);
    f.Cuentas[13] = 2;  // 400
    f.Cuentas[10] = 1;  // 20
    f.TotalCaja = ArqueoCaja::TotalArqueo(f.Cuentas);
    f.Retirado = 5;  // whatever was typed
    arqueo->CalculaCaja(p, f);
    EXPECT_DOUBLE_EQ(f.SaldoInicial, 150);
    EXPECT_DOUBLE_EQ(f.Retirado, 270);
    EXPECT_DOUBLE_EQ(f.DiaSiguiente, 150);
    EXPECT_DOUBLE_EQ(f.DebeCaja, 150 + 45.58 - 15.25 + 11.00);
    arqueo->GrabaCaja(p, f);
    EXPECT_DOUBLE_EQ(empresa.numero("select Inicial from Caja"), 150);
}

TEST_F(EmpresaArqueoCaja, DiaFacturadoProtegeElRecalculo) {
    const ParametrosArqueo p = parametros(1);
    FiguraArqueo f;
    arqueo->CalculaCaja(p, f);
    arqueo->GrabaCaja(p, f);
    EXPECT_FALSE(arqueo->RefrescaDia(p, f));  // saved but not invoiced
    empresa.ejecuta(QString("update CabVentas set Factura = 'F00009' where Caja = 1 and FechaTic = '%1'")
                        .arg(dia.toString(Qt::ISODate)));
    EXPECT_TRUE(arqueo->RefrescaDia(p, f));
    EXPECT_FALSE(arqueo->RefrescaDia(parametros(2), f));  // till 2's tickets are not invoiced
}
