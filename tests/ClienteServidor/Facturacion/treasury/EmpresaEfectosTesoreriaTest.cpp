// Effects on a company copy: the marked bills of the user and the page's kind moved to the effects
// account, each with its two lines of one balanced entry, and nothing else touched; a failure
// half-way leaves journal and bills as they were; the promissory-note search by amount; the
// window's date dialog cancelled changes nothing.
#include <gtest/gtest.h>

#include <QApplication>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/EfectosTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/treasury/CobroPagoPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using pruebas::FilasTexto;
using Clase = EfectosTesoreria::Clase;

constexpr const char* kLineas =
    "select Asiento, Departamento, Codigo, coalesce(ContraPartida, 'null'), Denominacion, Factura, Fecha, "
    "extract(day from FechaAsiento) || '-' || extract(month from FechaAsiento) || '-' || "
    "extract(year from FechaAsiento), Concepto, Observaciones, Debe, Haber from Apuntes order by Primario";
constexpr const char* kBills =
    "select Primario, CodigoCuenta, coalesce(Observaciones, 'null'), Vencimiento, coalesce(ISeleccion, 0) "
    "from Tesoreria order by Primario";
// Every entry must balance: any row here is an entry whose debit and credit differ.
constexpr const char* kDescuadre =
    "select Asiento, sum( z(Debe) ) - sum( z(Haber) ) from Apuntes group by Asiento "
    "having sum( z(Debe) ) <> sum( z(Haber) )";

class EmpresaEfectosTesoreria : public pruebas::ConFacturasTesoreria {
protected:
    void SetUp() override {
        ConFacturasTesoreria::SetUp();
        TRegistroAp& ap = TAp();
        ap.Periodo = QStringLiteral("2026");
        ap.FechaTrabajo = QStringLiteral("12/05/26");
        ap.SerieAsientoEnlaceTE = QStringLiteral("E");
        ap.DepartamentoUsuario = 2;
        ap.DepartamentoEnlaceTE = 0;
        ap.Cobros = 11;
        ap.Pagos = 12;
        ap.CobroEfectoAntiguoTE = QStringLiteral("431000001");
        ap.PagoEfectoAntiguoTE = QStringLiteral("401000001");
        ap.VerAsientoTesoreria = QStringLiteral("No");
        pruebas::InsertaFila(empresa.db(), "Cuentas", {{"CodigoCuentas", "431000001"}, {"Denominacion", "EFECTOS COBRO"}});
        pruebas::InsertaFila(empresa.db(), "Cuentas", {{"CodigoCuentas", "401000001"}, {"Denominacion", "EFECTOS PAGO"}});
    }
    FilasTexto Sql(const char* sql) { return pruebas::TextosConPunto(empresa.db(), sql); }
    EfectosTesoreria Servicio() { return EfectosTesoreria(*modulos); }
};

// Two marked receivables (one negative), a marked payable, another user's receivable: each
// receivable of the user gets its two lines with the sides as its sign says, and only those bills
// are converted.
TEST_F(EmpresaEfectosTesoreria, CobrosDosLineasPorEfecto) {
    FacturaCobro(1, 250, "2026-03-01", "A00001", 1, {{"ISeleccion", kUsuario}, {"Observaciones", "NOTA"}});
    FacturaCobro(2, -40, "2026-03-02", "A00002", 2, {{"ISeleccion", kUsuario}});
    FacturaPago(3, 90, "2026-03-03", "E00001", 1, {{"ISeleccion", kUsuario}});
    FacturaCobro(4, 70, "2026-03-04", "A00004", 3, {{"ISeleccion", 99}});
    const auto r = Servicio().AplicaEfecto(Clase::Cobros, EfectosTesoreria::ParametrosSesion(Clase::Cobros),
                                           QDate(2026, 6, 30));
    EXPECT_TRUE(r.Aplicado);
    EXPECT_EQ(r.Asiento, "E00001");
    EXPECT_EQ(r.Efectos, 2);
    EXPECT_EQ(r.Lineas, 4);
    EXPECT_EQ(DMConta().AsientoActual, "E00001");
    EXPECT_EQ(Sql(kLineas),
              FilasTexto({"E00001|2|430000001|null|CLIENTE 1|A00001|1205|12-5-2026|11|NOTA|null|250",
                          "E00001|2|431000001|null|EFECTOS COBRO|A00001|1205|12-5-2026|11|NOTA|250|null",
                          "E00001|2|430000002|null|CLIENTE 2|A00002|1205|12-5-2026|11|null|40|null",
                          "E00001|2|431000001|null|EFECTOS COBRO|A00002|1205|12-5-2026|11|null|null|40"}));
    EXPECT_EQ(Sql(kBills), FilasTexto({"1|431000001|TERCERO 1|30/06/26|0", "2|431000001|TERCERO 2|30/06/26|0",
                                       "3|400000001|null|03/03/26|7", "4|430000003|null|04/03/26|99"}));
    EXPECT_TRUE(Sql(kDescuadre).empty());
}

// Payments: the supplier's account on the debit side, the effects payable on the credit side.
TEST_F(EmpresaEfectosTesoreria, PagosLadosCambiados) {
    FacturaPago(1, 120.5, "2026-03-01", "E00001", 2, {{"ISeleccion", kUsuario}});
    FacturaCobro(2, 60, "2026-03-02", "A00002", 2, {{"ISeleccion", kUsuario}});
    const auto r = Servicio().AplicaEfecto(Clase::Pagos, EfectosTesoreria::ParametrosSesion(Clase::Pagos),
                                           QDate(2026, 7, 15));
    EXPECT_EQ(r.Efectos, 1);
    EXPECT_EQ(Sql(kLineas),
              FilasTexto({"E00001|2|400000002|null|PROVEEDOR 2|E00001|1205|12-5-2026|12|null|120.5|null",
                          "E00001|2|401000001|null|EFECTOS PAGO|E00001|1205|12-5-2026|12|null|null|120.5"}));
    EXPECT_EQ(Sql(kBills), FilasTexto({"1|401000001|TERCERO 2|15/07/26|0", "2|430000002|null|02/03/26|7"}));
}

// Nothing marked of the kind: nothing written; no effects account: refused before writing; a
// failure at the second bill's conversion: no line, no bill changed, the marks stay.
TEST_F(EmpresaEfectosTesoreria, NadaRechazoYFalloAMitad) {
    FacturaPago(1, 10, "2026-03-01", "E00001", 1, {{"ISeleccion", kUsuario}});
    auto p = EfectosTesoreria::ParametrosSesion(Clase::Cobros);
    EXPECT_FALSE(Servicio().AplicaEfecto(Clase::Cobros, p, QDate(2026, 6, 1)).Aplicado);

    FacturaCobro(2, 100, "2026-03-01", "A00002", 1, {{"ISeleccion", kUsuario}});
    FacturaCobro(3, 200, "2026-03-01", "A00003", 2, {{"ISeleccion", kUsuario}});
    const FilasTexto antes = Sql(kBills);
    p.CuentaEfectos.clear();
    EXPECT_THROW(Servicio().AplicaEfecto(Clase::Cobros, p, QDate(2026, 6, 1)), EfectosTesoreria::Rechazo);
    p = EfectosTesoreria::ParametrosSesion(Clase::Cobros);
    {
        fb::FalloPruebaArmado fallo("update Tesoreria", 1, 1);
        EXPECT_ANY_THROW(Servicio().AplicaEfecto(Clase::Cobros, p, QDate(2026, 6, 1)));
        EXPECT_EQ(fb::FallosPrueba::disparados(), 1);
    }
    EXPECT_EQ(Sql(kBills), antes);
    EXPECT_TRUE(Sql("select Primario from Apuntes").empty());
}

// The search takes either decimal mark and finds the remittance group of one supplier and due date
// within ten cents; a text that is no number searches around 0.
TEST_F(EmpresaEfectosTesoreria, BuscaPagare) {
    FacturaPago(1, 1000, "2026-04-10", "E00001", 3, {{"NumeroRemesa", 5}});
    FacturaPago(2, 499.95, "2026-04-10", "E00002", 3, {{"NumeroRemesa", 5}});
    FacturaPago(3, 1500, "2026-04-11", "E00003", 2);  // not remitted
    FacturaPago(4, 300, "2026-04-12", "E00004", 1, {{"NumeroRemesa", 6}});
    struct Caso {
        const char* texto;
        bool halla;
    } casos[] = {{"1.500,00", true}, {"1500.05", true}, {"1500,2", false}, {"1499,80", false}, {"abc", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto p = Servicio().BuscaPagare(c.texto);
        ASSERT_EQ(p.has_value(), c.halla);
        if (!p) continue;
        EXPECT_EQ(p->Tercero, 3);
        EXPECT_EQ(p->Vencimiento, QDate(2026, 4, 10));
        EXPECT_NEAR(p->Pago, 1499.95, 0.001);
    }
}

// The window: a cancelled date dialog writes nothing; a chosen date converts the marked receivable
// and the list is rebuilt; the promissory-note search fills the payments page's filter.
TEST_F(EmpresaEfectosTesoreria, VentanaEfectosYPagare) {
    FacturaCobro(1, 250, "2026-03-01", "A00001", 1, {{"ISeleccion", kUsuario}});
    FacturaPago(2, 80, "2026-04-10", "E00002", 4, {{"NumeroRemesa", 9}});
    THCOBROPAGO v;
    mensajes->limpia();
    v.PideFechaEfecto = [](QString&) { return false; };
    v.BAplicaEfectoCobroClick();
    EXPECT_TRUE(Sql("select Primario from Apuntes").empty());
    EXPECT_TRUE(mensajes->textos().isEmpty());

    v.PideFechaEfecto = [](QString& f) {
        f = "300626";
        return true;
    };
    v.BAplicaEfectoCobroClick();
    EXPECT_EQ(Sql("select count(*) from Apuntes"), FilasTexto({"2"}));
    EXPECT_EQ(Sql("select CodigoCuenta from Tesoreria where Primario = 1"), FilasTexto({"431000001"}));
    v.BAplicaEfectoCobroClick();
    EXPECT_EQ(mensajes->textos().join('|'), EfectosTesoreria::kNadaQueContabilizar);

    v.PagosExecute();
    v.PideTextoDocumento = [](const QString& titulo, const QString&, QString& t) {
        EXPECT_EQ(titulo, "Introduzca Importe");
        t = "80.00";
        return true;
    };
    v.show();
    v.BPagoPendiente->setFocus();
    QApplication::processEvents();
    v.BuscarPagareExecute();
    EXPECT_EQ(v.EProveedorD->text(), "4");
    EXPECT_EQ(v.EProveedorH->text(), "4");
    EXPECT_EQ(v.EVencimientoPagoD->text().remove('/'), "100426");
    pruebas::Captura(v, "THCOBROPAGO_Efectos");
}

}  // namespace
