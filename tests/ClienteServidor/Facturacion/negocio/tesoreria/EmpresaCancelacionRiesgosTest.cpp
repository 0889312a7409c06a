// The risk cancellation of due discounted effects: one balanced entry of the treasury series and
// the effect's mark per due effect, nothing for the effects not due, already cancelled or of a
// customer without a discounted-effects account, and nothing twice.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/tesoreria/CancelacionRiesgos.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

class EmpresaCancelacionRiesgosTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().Periodo = "2026";
    }
    int Cuenta(const QString& sql) { return Columna(sql).value(0).toInt(); }
};

TEST_F(EmpresaCancelacionRiesgosTest, RiesgosVencidosSeDescarganUnaVezPorEfecto) {
    // A bank with a risk account (no days: due today or before) and one without.
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion, PobEnvio ) values( '572000001', 'BANCO', '520800001' )");
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '572000002', 'BANCO SIN RIESGO' )");
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '520800001', 'DEUDAS DESCUENTO' )");
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '431100011', 'EFECTOS CLIENTE 11' )");
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '430000011', 'CLIENTE 11' )");
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '430000012', 'CLIENTE 12' )");
    struct Efecto {
        int primario;
        const char* banco;
        const char* cliente;
        const char* vencimiento;
        int riesgo;
    };
    const Efecto efectos[] = {
        {9001, "572000001", "430000011", "1.3.2026", 0},  // due: posted
        {9002, "572000001", "430000011", "5.3.2026", 0},  // due today: posted
        {9003, "572000001", "430000011", "6.3.2026", 0},  // not yet due
        {9004, "572000001", "430000011", "1.2.2026", 1},  // already cancelled
        {9005, "572000001", "430000012", "1.2.2026", 0},  // no 4311 account: left alone
        {9006, "572000002", "430000011", "1.2.2026", 0},  // bank without risk account
    };
    for (const Efecto& e : efectos)
        empresa.ejecuta(QString("insert into Tesoreria( Primario, Tesoreria, CodigoCuenta, Vencimiento, Norma, Riesgo,"
                                " Cobrado, Factura, NumeroRemesa, Almacen ) values( %1, '%2', '%3', '%4', 'N58', %5,"
                                " 100, 'F%1', 4, 2 )")
                            .arg(e.primario)
                            .arg(e.banco, e.cliente, e.vencimiento)
                            .arg(e.riesgo));
    TAp().SerieAsientoEnlaceTE = QString("8");
    TAp().DepartamentoEnlaceTE = 0;
    TAp().Cobros = 5;

    CancelacionRiesgos(*modulos).CancelaRiesgosVencidos();

    EXPECT_EQ(Columna("select Primario from Tesoreria where Riesgo = 1 and Primario > 9000 order by Primario")
                  .join(';')
                  .toStdString(),
              "9001;9002;9004");
    EXPECT_EQ(TAp().DepartamentoEnlaceTE, 1);
    // Two entries of the treasury series, two lines each: the customer's 4311 credited, the risk
    // account debited, by the amount collected.
    EXPECT_EQ(Columna("select Asiento || '|' || Codigo || '|' || cast( z( Debe ) as integer ) || '|' ||"
                      " cast( z( Haber ) as integer ) || '|' || ContraPartida"
                      " from Apuntes where Concepto = 5 order by Asiento, Codigo")
                  .join(';')
                  .toStdString(),
              "800001|431100011|0|100|520800001;800001|520800001|100|0|431100011;"
              "800002|431100011|0|100|520800001;800002|520800001|100|0|431100011");
    EXPECT_EQ(Cuenta("select count(*) from Apuntes where Concepto = 5 and ( Coste <> 2 or Departamento <> 1"
                     " or Periodo <> '2026' or Observaciones not starting with 'Remesa Nº 4 Vto. ' )"),
              0);
    // A second run finds nothing left to cancel.
    CancelacionRiesgos(*modulos).CancelaRiesgosVencidos();
    EXPECT_EQ(Cuenta("select count(*) from Apuntes where Concepto = 5"), 4);
    EXPECT_TRUE(mensajes->mensajes.empty());
}

}  // namespace
