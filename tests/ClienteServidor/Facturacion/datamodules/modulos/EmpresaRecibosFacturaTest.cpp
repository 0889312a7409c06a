// Receivables of an invoice kept in step with it: instalments of the payment method, invoices
// left alone (posted, split payment, missing), paid-at-once counter sales, purchase payables and
// the split payment collected at the counter, on the template company.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

// One row of RecibosTesoreria as the tests compare it: receivable number, amount, due date,
// payment date (FechaCP) and treasury account.
struct Recibo {
    int numero;
    double importe;
    QDate vencimiento;
    QDate cobro;
    QString tesoreria;
    bool operator==(const Recibo& o) const {
        // Amounts only need to agree within half a cent, so a stored 30 matches an expected 30.004
        // and a double read back as 60.4999… matches 60.5. Dates and the account must match
        // exactly, and a null date matches a default `QDate{}`.
        return numero == o.numero && qAbs(importe - o.importe) < 0.005 && vencimiento == o.vencimiento &&
               cobro == o.cobro && tesoreria == o.tesoreria;
    }
};

// gtest finds this by argument lookup in the same namespace and uses it to print a `Recibo` in a
// failed `EXPECT_EQ`.
void PrintTo(const Recibo& r, std::ostream* os) {
    *os << r.numero << " " << r.importe << " " << r.vencimiento.toString("dd/MM/yy").toStdString() << " "
        << r.cobro.toString("dd/MM/yy").toStdString() << " " << r.tesoreria.toStdString();
}

// Day first, then month, always in 2026. For example, D(4, 4) is 4 April 2026.
QDate D(int d, int m) { return QDate(2026, m, d); }

class EmpresaRecibosFacturaTest : public pruebas::ParametrosPrueba {
protected:
    // The base setup and `Arranca` run before the period, cash account and sales options are set.
    // Each test then starts with references and VAT-included totals off; some tests switch these
    // options themselves.
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().Periodo = "2026";
        // The mixed-payment test expects this account on the receivable paid with method 1.
        TAp().Caja = "570000001";
        OpVentas().ReferenciaCliLV = "No";
        OpVentas().IvaIncluidoLV = "No";
        // Factura uses this customer, and Entrada uses the supplier below.
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                        "values ('430000007', 7, 'CLI', 'Azulejos del Turia')");
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                        "values ('400000003', 3, 'PRO', 'Cerámicas Onda')");
        // Two instalments at 30 and 60 days; a card paid at once; a split payment.
        empresa.ejecuta("insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01, Tanto02, "
                        "Dia02, Tesoreria) values (2, 'Giro 30-60', 'Recibo', 50, 30, 50, 60, '572000002')");
        // The card method is one instalment of 100 % at 0 days. It produces a single receivable
        // dated on the invoice date.
        empresa.ejecuta("insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01, Tesoreria) "
                        "values (3, 'Tarjeta', 'tarjeta crédito', 100, 0, '572000003')");
        // The mixed method has no treasury account of its own. Its invoices are handled by
        // RegeneraRecibosFactura from the list of payments.
        empresa.ejecuta("insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01) "
                        "values (4, 'Mixto', 'Mixto', 100, 0)");
    }

    // A sales invoice of 05/03/26 with its totals as the totals table would hold them.
    void Factura(const QString& factura, int formaPago, double base1, double totalIvaIncluido = 0,
                 const QString& contabilizada = "No") {
        // The counter is shared with the derived fixtures, so every invoice or entry in a test
        // gets its own document, starting at 9001.
        const double documento = ++documento_;
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Factura, Albaran, Cliente, Codigo, FechaFra, "
                                "FormaPago, Almacen) values (%1, '2026', '%2', '%2', '430000007', 7, '2026-03-05', %3, 1)")
                            .arg(documento)
                            .arg(factura)
                            .arg(formaPago));
        // The update relies on the CabVentas insert having created the TotVentas row for the
        // document. Totales is base1 × 1.21, so a base of 100 gives 121.
        empresa.ejecuta(QString("update TotVentas set Base1 = %1, TIva1 = 21, Totales = %2, TotalIvaIncluido = %3, "
                                "Retencion = 0, ACuenta = 0, Portes = 0, Contabilizada = '%4' where Documento = %5")
                            .arg(base1)
                            .arg(base1 * 1.21)
                            .arg(totalIvaIncluido)
                            .arg(contabilizada)
                            .arg(documento));
    }
    // A receivable already there, to see whether it goes.
    void Viejo(const QString& factura, const QString& emitido, int numero) {
        // The old row has amount 1 and the given number. The tests then check whether a row with
        // that number is still there.
        empresa.ejecuta(QString("insert into RecibosTesoreria (Primario, Periodo, Factura, EmitidoRecibido, NumeroRecibo, "
                                "Importe) values (Gen_Id( GeRecibos, 1 ), '2026', '%1', '%2', %3, 1)")
                            .arg(factura, emitido)
                            .arg(numero));
    }
    // Reads in its own transaction and commits it, so it sees only committed rows. Receivables of
    // the other direction, or of another period, with the same invoice number are left out. The
    // account is trimmed so that a padded value compares with the expected text.
    std::vector<Recibo> Recibos(const QString& factura, const QString& emitido = "Emitido") {
        fb::Transaction t(&empresa.db());
        fb::Statement s(&empresa.db(), &t);
        s.setSql("select NumeroRecibo, Importe, Vencimiento, FechaCP, Tesoreria from RecibosTesoreria "
                 "where Factura = :F and Periodo = '2026' and EmitidoRecibido = :E order by NumeroRecibo");
        s.param("F").setString(factura);
        s.param("E").setString(emitido);
        std::vector<Recibo> r;
        for (s.execQuery(); !s.eof(); s.next())
            r.push_back({s.field(0).asInteger(), s.field(1).asDouble(), s.field(2).asDate(), s.field(3).asDate(),
                         s.field(4).asString().trimmed()});
        t.commit();
        return r;
    }
    // Every transaction the routines touch has ended.
    void SinTransacciones() {
        EXPECT_FALSE(DMProcesos().TProcesos.active());
        EXPECT_FALSE(DMFactu().FCabVentas.TRSQLInterno.active());
        EXPECT_FALSE(DMFactu().FCabCompras.TRSQLInterno.active());
        EXPECT_FALSE(DMFactu().FRecibosTesoreria.TRSQLInterno.active());
        EXPECT_FALSE(DMTablas().FFormasPago.TRSQLInterno.active());
    }

    double documento_ = 9000;
};

// Method 2 splits 121 into 50 % at 30 days and 50 % at 60 days. That gives 60.5 due 04/04/26 and
// 60.5 due 04/05/26, counted from the invoice date 05/03/26. The old issued receivable number 9 is
// replaced.
TEST_F(EmpresaRecibosFacturaTest, PlazosDeLaFormaDePagoEnLugarDeLosViejos) {
    Factura("A00001", 2, 100);
    Viejo("A00001", "Emitido", 9);
    Viejo("A00001", "Recibido", 1);  // a supplier's invoice with the same number

    // The received row with the same invoice number must survive the call.
    DMProcesos().ActualizaRecibosFacturaVentas("A00001");

    EXPECT_EQ(Recibos("A00001"), (std::vector<Recibo>{{1, 60.5, D(4, 4), {}, ""}, {2, 60.5, D(4, 5), {}, ""}}));
    EXPECT_EQ(Recibos("A00001", "Recibido").size(), 1u);
    EXPECT_TRUE(mensajes->mensajes.empty());
    SinTransacciones();
}

TEST_F(EmpresaRecibosFacturaTest, FacturasQueNoSeTocan) {
    struct Caso {
        const char* que;
        const char* factura;
        int formaPago;
        const char* contabilizada;
        bool referencias;
        QStringList avisos;
    };
    // A posted invoice keeps its receivables. So does a mixed-payment invoice; when references are
    // on, it also gets a warning.
    const Caso casos[] = {
        {"contabilizada", "A00002", 2, "Si", true, {}},
        {"cobro mixto", "A00003", 4, "No", false, {}},
        // The totals are still grouped by reference, and it says so.
        {"cobro mixto con referencias", "A00004", 4, "No", true, {"Factura A00004 ReCalculada ..."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        mensajes->limpia();
        // The option is set for each case, so the previous case's value does not carry over.
        OpVentas().ReferenciaCliLV = c.referencias ? "Si" : "No";
        Factura(c.factura, c.formaPago, 100, 0, c.contabilizada);
        Viejo(c.factura, "Emitido", 9);
        DMProcesos().ActualizaRecibosFacturaVentas(c.factura);
        // The receivable that is still there is the old one, number 9, not a new one.
        ASSERT_EQ(Recibos(c.factura).size(), 1u);
        EXPECT_EQ(Recibos(c.factura)[0].numero, 9);
        EXPECT_EQ(mensajes->textos(), c.avisos);
        SinTransacciones();
    }
    // One that does not exist: nothing happens and nothing is said.
    mensajes->limpia();
    // The invoice is missing, but a receivable with its number exists and must be left alone.
    Viejo("A00099", "Emitido", 9);
    DMProcesos().ActualizaRecibosFacturaVentas("A00099");
    EXPECT_EQ(Recibos("A00099").size(), 1u);
    EXPECT_TRUE(mensajes->mensajes.empty());
}

// The card invoice has Totales 121 and TotalIvaIncluido 130. With IvaIncluidoLV "No" its single
// receivable is 121; with "Si" it is 130.
TEST_F(EmpresaRecibosFacturaTest, CobroAlMomentoUnSoloReciboPorElTotal) {
    // Totales 121 without VAT included, 130 with it: the option chooses.
    for (const char* incluido : {"No", "Si"}) {
        SCOPED_TRACE(incluido);
        OpVentas().IvaIncluidoLV = incluido;
        // "No" gives B00001 and "Si" gives B00002, so each pass has its own invoice.
        const QString factura = QString("B0000") + (QString(incluido) == "Si" ? "2" : "1");
        Factura(factura, 3, 100, 130);
        DMProcesos().ActualizaRecibosFacturaVentas(factura);
        const auto r = Recibos(factura);
        ASSERT_EQ(r.size(), 1u);
        // A receivable paid at once is numbered -1 rather than 1, and it falls due on the invoice
        // date.
        EXPECT_EQ(r[0].numero, -1);
        EXPECT_DOUBLE_EQ(r[0].importe, QString(incluido) == "Si" ? 130 : 121);
        EXPECT_EQ(r[0].vencimiento, D(5, 3));
    }
}

TEST_F(EmpresaRecibosFacturaTest, UnReciboBloqueadoSeComunicaConLaFactura) {
    Factura("A00005", 2, 100);
    Viejo("A00005", "Emitido", 9);
    // Another workstation is changing it.
    fb::Transaction otra(&empresa.db());
    fb::Statement s(&empresa.db(), &otra);
    s.setSql("update RecibosTesoreria set Importe = 2 where Factura = 'A00005'");
    s.execQuery();

    DMProcesos().ActualizaRecibosFacturaVentas("A00005");
    otra.rollback();

    // The lock conflict becomes exactly one error message that starts with the invoice number. The
    // old receivable stays.
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->mensajes[0].texto.startsWith("A00005 ")) << mensajes->mensajes[0].texto.toStdString();
    EXPECT_EQ(Recibos("A00005").size(), 1u);
    SinTransacciones();
}

class EmpresaRecibosCompraTest : public EmpresaRecibosFacturaTest {
protected:
    // A purchase entry: supplier's invoice of 10/03/26, base 200 at 21 %.
    void Entrada(const QString& entrada, double ajuste, const QString& cerrado, const QString& listada) {
        const double documento = ++documento_;
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Entrada, Proveedor, Codigo, FechaFra, "
                                "SuFactura, SuFecha, FormaPago, Almacen, RecEquivalencia) values (%1, '2026', '%2', '400000003', "
                                "3, '2026-03-12', 'SF-1', '2026-03-10', 2, 1, 0)")
                            .arg(documento)
                            .arg(entrada));
        // Every base, VAT and equivalence field is set, so only Base1 200 at 21 % counts: 242 in
        // total.
        empresa.ejecuta(QString("update TotCompras set Base0 = 0, Base1 = 200, Base2 = 0, Base3 = 0, Base4 = 0, Base5 = 0, TIva1 = 21, "
                                "TIva2 = 0, TIva3 = 0, TIva4 = 0, TIva5 = 0, TRe1 = 0, TRe2 = 0, TRe3 = 0, TRe4 = 0, "
                                "TRe5 = 0, Totales = 242, Ajuste = %1, ACuenta = 0, Portes = 0, "
                                "DocumentoCerrado = '%2', ListadaFactura = '%3' where Documento = %4")
                            .arg(ajuste)
                            .arg(cerrado, listada)
                            .arg(documento));
    }
};

TEST_F(EmpresaRecibosCompraTest, PagosDeUnaEntrada) {
    struct Caso {
        const char* que;
        const char* entrada;
        double ajuste;
        const char* cerrado;
        const char* listada;
        std::vector<Recibo> esperados;
    };
    // 242 splits into 121 + 121. An adjustment of 300 replaces the total, giving 150 + 150. A
    // closed entry is still recalculated. Only one that is both closed and listed keeps its old
    // payable.
    const Caso casos[] = {
        {"abierta", "E00001", 0, "No", "No", {{1, 121, D(9, 4), {}, ""}, {2, 121, D(9, 5), {}, ""}}},
        {"con ajuste", "E00002", 300, "No", "No", {{1, 150, D(9, 4), {}, ""}, {2, 150, D(9, 5), {}, ""}}},
        {"solo cerrada", "E00003", 0, "Si", "No", {{1, 121, D(9, 4), {}, ""}, {2, 121, D(9, 5), {}, ""}}},
        {"cerrada y listada", "E00004", 0, "Si", "Si", {{9, 1, {}, {}, ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Entrada(c.entrada, c.ajuste, c.cerrado, c.listada);
        Viejo(c.entrada, "Recibido", 9);
        DMProcesos().ActualizaRecibosFacturaCompras(c.entrada);
        EXPECT_EQ(Recibos(c.entrada, "Recibido"), c.esperados);
    }
    EXPECT_TRUE(mensajes->mensajes.empty());
    SinTransacciones();
}

TEST_F(EmpresaRecibosCompraTest, UnFalloDeLaEntradaSeComunica) {
    Entrada("E00005", 0, "No", "No");
    Viejo("E00005", "Recibido", 9);
    fb::Transaction otra(&empresa.db());
    fb::Statement s(&empresa.db(), &otra);
    s.setSql("update RecibosTesoreria set Importe = 2 where Factura = 'E00005'");
    s.execQuery();

    // Same lock as in the sales test; here the message starts with the entry number.
    DMProcesos().ActualizaRecibosFacturaCompras("E00005");
    otra.rollback();

    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->mensajes[0].texto.startsWith("E00005 "));
    SinTransacciones();
}

class EmpresaCobroMixtoTest : public EmpresaRecibosFacturaTest {
protected:
    // Fills the payment list and the invoice that RegeneraRecibosFactura reads. Each payment is a
    // method, an amount and a dd/MM/yy date.
    void Cobros(std::initializer_list<TCobroMixto> cobros) {
        DMFactu().ListaCobros.assign(cobros.begin(), cobros.end());
        DMFactu().FacturaCobro = "T00001";
    }
};

TEST_F(EmpresaCobroMixtoTest, UnReciboPorCobroConSuFechaYSuCuenta) {
    Factura("T00001", 4, 100);
    Viejo("T00001", "Emitido", 1);
    Viejo("T00001", "Recibido", 1);
    // The payments are numbered 1 to 3 in list order. Each is due on the invoice date 05/03, and
    // its payment date is the date it was given. The 30.004 payment is stored and compared within
    // half a cent of 30.
    Cobros({{1, 50, QString("05/03/26")}, {3, 30.004, QString("06/03/26")}, {2, 41, QString("07/03/26")}});

    EXPECT_TRUE(DMProcesos().RegeneraRecibosFactura());

    // Due on the invoice date; cash to the company's cash account, the rest to their method's.
    EXPECT_EQ(Recibos("T00001"), (std::vector<Recibo>{{1, 50, D(5, 3), D(5, 3), "570000001"},
                                                       {2, 30, D(5, 3), D(6, 3), "572000003"},
                                                       {3, 41, D(5, 3), D(7, 3), "572000002"}}));
    // The received row sharing the invoice number is untouched. After success the payment list is
    // emptied.
    EXPECT_EQ(Recibos("T00001", "Recibido").size(), 1u);
    EXPECT_TRUE(DMFactu().ListaCobros.empty());
    SinTransacciones();
}

TEST_F(EmpresaCobroMixtoTest, SinCobrosOConUnFalloLosRecibosSeQuedan) {
    Factura("T00001", 4, 100);
    Viejo("T00001", "Emitido", 7);

    // With no payments the routine returns false and deletes nothing.
    Cobros({});
    EXPECT_FALSE(DMProcesos().RegeneraRecibosFactura());
    ASSERT_EQ(Recibos("T00001").size(), 1u);

    // The second payment's date is no date: the first insert goes back with it.
    Cobros({{1, 50, QString("05/03/26")}, {3, 30, QString("31/02/26")}});
    // The failed insert undoes the whole regeneration. The old receivable 7 is still the only one,
    // and the list keeps both payments because it is not cleared on failure.
    EXPECT_THROW(DMProcesos().RegeneraRecibosFactura(), fb::Error);
    ASSERT_EQ(Recibos("T00001").size(), 1u);
    EXPECT_EQ(Recibos("T00001")[0].numero, 7);
    EXPECT_EQ(DMFactu().ListaCobros.size(), 2u);
    SinTransacciones();

    // An invoice that is not there.
    DMFactu().FacturaCobro = "T00099";
    EXPECT_FALSE(DMProcesos().RegeneraRecibosFactura());
}

}  // namespace
