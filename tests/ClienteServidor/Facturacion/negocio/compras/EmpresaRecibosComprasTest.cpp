// The quick maintenance of an entry's receipts on a company copy: the list of the entry's payables,
// one edited receipt saved alone, a receipt added from the entry's header and payment method, one
// deleted, and the refusals, each checked by plain SQL.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/MantenimientoRecibosCompras.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Sets up a company copy with payment method 20 (Pagare, listed, no document received) and
// treasury account 572000001. It adds entry E00007 from supplier code 5 in warehouse 2. It then
// writes five receipts that differ only in what the form must tell apart: the entry, the period,
// and EmitidoRecibido.
class EmpresaRecibosComprasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        empresa.ejecuta(
            "insert into FormasPago (CodigoFormasPago, Denominacion, ListaRecibo, MedioPago, "
            "RecibeDocumento) values (20, 'Forma 20', 'Si', 'Pagare', 'No')");
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) values "
            "('572000001', 0, 'TES', 'Banco', '" +
            periodo + "')");
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, Entrada, FechaFra, Codigo, "
                                "FormaPago, Almacen) values (7, '%1', 'A00007', 'E00007', '%1-03-15', 5, 20, 2)")
                            .arg(periodo));
        // Two payables of the entry, one of another entry, one of a sale with the same number, and
        // one of the entry in the previous period.
        // Keys from 901, clear of the generator's.
        Recibo(901, "E00007", periodo, 1, 60, "Recibido");
        Recibo(902, "E00007", periodo, 2, 40, "Recibido");
        Recibo(903, "E00008", periodo, 1, 10, "Recibido");
        // Key 904 is 'Emitido', that is, a receivable with the same entry number. The form is
        // expected to leave it out.
        Recibo(904, "E00007", periodo, 1, 99, "Emitido");
        // Key 905 belongs to the same entry in the previous period. Lee is expected to still
        // return it.
        Recibo(905, "E00007", QString::number(periodo.toInt() - 1), 3, 5, "Recibido");
    }
    // The invoice date and due date are built from the given period's year, as 15 March and 15
    // April.
    void Recibo(int primario, const QString& factura, const QString& per, int numero, double importe,
                const QString& emitido) {
        empresa.ejecuta(QString("insert into RecibosTesoreria (Primario, Periodo, Factura, FechaFra, NumeroRecibo, "
                                "Vencimiento, Importe, EmitidoRecibido, FormaPago) values (%1, '%2', '%3', "
                                "'%2-03-15', %4, '%2-04-15', %5, '%6', 20)")
                            .arg(primario)
                            .arg(per, factura)
                            .arg(numero)
                            .arg(importe)
                            .arg(emitido));
    }
    // Joins the rows that TextosConPunto returns with single spaces, giving a single string that
    // is easy to compare.
    QString Lista(const QString& sql) {
        QStringList l;
        for (const std::string& f : pruebas::TextosConPunto(empresa.db(), sql)) l << QString::fromStdString(f);
        return l.join(' ');
    }
    // The receipts as "key|number|amount|su factura|account", keys less 900.
    std::string Recibos() {
        return Lista(
                   "select Primario - 900, NumeroRecibo, Importe, SuFactura, Tesoreria from RecibosTesoreria "
                   "order by Primario")
            .toStdString();
    }
    // Returns the message of an fb::Error thrown by f, or "sin rechazo" when nothing is thrown.
    // Any other exception passes through.
    static QString Rechazo(const std::function<void()>& f) {
        try {
            f();
        } catch (const fb::Error& e) {
            return e.message();
        }
        return "sin rechazo";
    }
    QString periodo;
};

// Lee selects by entry number only, ordered by key. Of the five receipts, 901, 902 and 905 match;
// 903 is another entry's and 904 is 'Emitido'.
TEST_F(EmpresaRecibosComprasTest, LeeYGrabaUnReciboSolo) {
    std::vector<TReciboCompras> r = MantenimientoRecibosCompras(*modulos).Lee("E00007");
    ASSERT_EQ(r.size(), 3u);  // the sale and the other entry stay out; any period comes in
    EXPECT_EQ(r[0].Primario, 901);
    EXPECT_EQ(r[1].Primario, 902);
    EXPECT_EQ(r[2].Primario, 905);
    EXPECT_EQ(r[0].Vencimiento, QDate(periodo.toInt(), 4, 15));
    EXPECT_EQ(r[0].FormaPago, 20);

    // 75.125 is stored rounded to 75.13. The quote in SuFactura is there to show that quoted text
    // is saved as typed.
    r[0].Importe = 75.125;
    r[0].SuFactura = "FRA-'1";
    r[0].Tesoreria = "572000001";
    r[0].Vencimiento = QDate(periodo.toInt(), 5, 31);
    MantenimientoRecibosCompras(*modulos).Graba(r[0]);
    // Only that row changes: the entry's other receipts are not recomputed.
    EXPECT_EQ(Recibos(),
              "1|1|75.13|FRA-'1|572000001 2|2|40|null|null 3|1|10|null|null 4|1|99|null|null 5|3|5|null|null");
    // Lee still returns 901 first, now with the edited due date.
    EXPECT_EQ(MantenimientoRecibosCompras(*modulos).Lee("E00007").front().Vencimiento, QDate(periodo.toInt(), 5, 31));
}

// Anade fills in the new key, and the rest of the row comes from the entry and its payment method.
// FormaPago 20, MedioPago, SeLista and RecibeDocumento come from method 20. Tercero 5 and Almacen
// 2 come from the entry header, and the receipt is marked 'Recibido'.
TEST_F(EmpresaRecibosComprasTest, AnadeYBorra) {
    TReciboCompras n;
    n.Factura = "E00007";
    n.Periodo = periodo;
    n.NumeroRecibo = 3;
    n.Vencimiento = QDate(periodo.toInt(), 6, 30);
    n.Importe = 12.5;
    MantenimientoRecibosCompras(*modulos).Anade(n);
    EXPECT_GT(n.Primario, 0);
    EXPECT_EQ(Lista(QString("select Periodo, Factura, FormaPago, MedioPago, SeLista, RecibeDocumento, Tercero, "
                            "Almacen, EmitidoRecibido, Importe from RecibosTesoreria where Primario = %1")
                        .arg(n.Primario, 0, 'f', 0)),
              periodo + "|E00007|20|Pagare|Si|No|5|2|Recibido|12.5");
    EXPECT_EQ(MantenimientoRecibosCompras(*modulos).Lee("E00007").size(), 4u);

    // Borra removes only receipt 902, so of the six receipts five remain.
    MantenimientoRecibosCompras(*modulos).Borra(902);
    EXPECT_EQ(empresa.numero("select count(*) from RecibosTesoreria where Primario = 902"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from RecibosTesoreria"), 5);
}

// Every case must be refused with its own message. The last check shows that none of the refused
// calls changed any receipt.
TEST_F(EmpresaRecibosComprasTest, Rechazos) {
    const std::string antes = Recibos();
    TReciboCompras r = MantenimientoRecibosCompras(*modulos).Lee("E00007").front();
    TReciboCompras sinVto = r;
    sinVto.Vencimiento = QDate();
    TReciboCompras cuenta = r;
    cuenta.Tesoreria = "572999999";
    TReciboCompras venta = r;
    venta.Primario = 904;  // a sale's receivable is not this form's
    TReciboCompras otra = r;
    // Key 0 and an entry number that does not exist make this a receipt to add to an entry that is
    // not there.
    otra.Primario = 0;
    otra.Factura = "E09999";
    otra.Periodo = periodo;
    struct Caso {
        const char* que;
        std::function<void()> f;
        QString mensaje;
    };
    const Caso casos[] = {
        {"sin vencimiento", [&] { MantenimientoRecibosCompras(*modulos).Graba(sinVto); }, "Fecha No Correcta ..."},
        {"cuenta que no existe", [&] { MantenimientoRecibosCompras(*modulos).Graba(cuenta); }, "Cuenta InCorrecta ..."},
        {"recibo de una venta", [&] { MantenimientoRecibosCompras(*modulos).Graba(venta); }, "Recibo No Existe ..."},
        {"borrar uno de una venta", [&] { MantenimientoRecibosCompras(*modulos).Borra(904); }, "Recibo No Existe ..."},
        {"añadir a una entrada que no hay", [&] { MantenimientoRecibosCompras(*modulos).Anade(otra); },
         "Entrada No Existe ..."},
        {"añadir sin vencimiento", [&] { MantenimientoRecibosCompras(*modulos).Anade(sinVto); },
         "Fecha No Correcta ..."},
    };
    // The case's name goes into the failure message, so the failing case can be told apart.
    for (const Caso& c : casos) EXPECT_EQ(Rechazo(c.f), c.mensaje) << c.que;
    EXPECT_EQ(Recibos(), antes);
}

}  // namespace
