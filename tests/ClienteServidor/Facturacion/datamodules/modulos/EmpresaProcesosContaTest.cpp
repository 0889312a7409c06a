// The accounting procedures module: its components against the schema, the journal-line insert
// and the risk cancellation of due discounted effects.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

class EmpresaProcesosContaTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().Periodo = "2026";
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Denominacion ) values( '570000031', 'CAJA' )");
    }
    int Cuenta(const QString& sql) { return Columna(sql).value(0).toInt(); }

    TApunteContable Linea(const QString& cuenta) {
        TApunteContable a;
        a.Departamento = 3;
        a.Asiento = QString("700001");
        a.Codigo = cuenta;
        a.Denominacion = QString("CAJA");
        a.Factura = QString("F00001");
        a.Fecha = QString("0503");
        a.Periodo = QString("2026");
        a.FechaAsiento = QString("05/03/26");
        a.Concepto = 7;
        a.Observaciones = QString("Extracto");
        a.ContraPartida = QString("572000001");
        a.Coste = 2;
        a.Debe = 12.5;
        return a;
    }
};

TEST_F(EmpresaProcesosContaTest, LosComponentesLlamanAProcedimientosDelEsquema) {
    auto componentes = DMProcesosConta().Procedimientos();
    EXPECT_EQ(componentes.size(), 24u);
    for (TProcedimiento* sp : componentes) {
        SCOPED_TRACE(sp->StoredProcName.toStdString());
        QStringList entradas;
        ASSERT_NO_THROW(entradas = sp->Entradas());
        qsizetype desde = 0;
        for (const QString& d : sp->Declarados) {
            const qsizetype i = entradas.indexOf(d, desde);
            EXPECT_GE(i, 0) << d.toStdString();
            desde = i + 1;
        }
    }
}

TEST_F(EmpresaProcesosContaTest, InsertaApunteConClaveNuevaYSusCampos) {
    DMProcesosConta().InsertaApunte(Linea("570000031"));
    DMProcesosConta().InsertaApunte(Linea("570000031"));
    const QStringList primarios = Columna("select Primario from Apuntes where Asiento = '700001' order by Primario");
    ASSERT_EQ(primarios.size(), 2);
    EXPECT_EQ(primarios[1].toInt(), primarios[0].toInt() + 1);
    // Amounts in cents: the database's own text of a double has fifteen digits.
    EXPECT_EQ(Columna("select Departamento || '|' || Codigo || '|' || Denominacion || '|' || Factura || '|' || Fecha"
                      " || '|' || Periodo || '|' || Concepto || '|' || Observaciones || '|' || ContraPartida || '|' ||"
                      " Coste || '|' || cast( Debe * 100 as integer ) || '|' || cast( Haber * 100 as integer ) from Apuntes where Primario = " + primarios[0])
                  .join(';')
                  .toStdString(),
              "3|570000031|CAJA|F00001|0503|2026|7|Extracto|572000001|2|1250|0");
    EXPECT_EQ(Cuenta("select count(*) from Apuntes where Asiento = '700001' and FechaAsiento = '5.3.2026'"), 2);
    EXPECT_FALSE(DMConta().FApuntes.TRSQLInterno.active());
}

TEST_F(EmpresaProcesosContaTest, InsertaApunteFallidoNoDejaNadaYAvisaAlLlamador) {
    EXPECT_THROW(DMProcesosConta().InsertaApunte(Linea("999999997")), fb::Error);
    EXPECT_EQ(Cuenta("select count(*) from Apuntes where Asiento = '700001'"), 0);
    EXPECT_FALSE(DMConta().FApuntes.TRSQLInterno.active());
}

TEST_F(EmpresaProcesosContaTest, RiesgosVencidosSeDescarganUnaVezPorEfecto) {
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

    DMProcesosConta().CancelaRiesgosVencidos();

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
    DMProcesosConta().CancelaRiesgosVencidos();
    EXPECT_EQ(Cuenta("select count(*) from Apuntes where Concepto = 5"), 4);
    EXPECT_TRUE(mensajes->mensajes.empty());
}

}  // namespace
