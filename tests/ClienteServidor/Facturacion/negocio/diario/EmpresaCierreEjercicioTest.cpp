// The year-end entries on a small journal: regularisation of groups 6 and 7, closing and opening
// entries that balance, an entry whose line fails leaving nothing, and a closing that fails
// half-way leaving the database as it was.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/diario/CierreEjercicio.h"
#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

constexpr qint32 kCierre = 91;
constexpr qint32 kApertura = 92;

class EmpresaCierreEjercicioTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Conecta();
    }

    // The modules on a fresh connection, which sees the triggers created since the last one.
    void Conecta() {
        Arranca();
        TAp().Periodo = "2026";
        TAp().ConceptoCierre = kCierre;
        TAp().ConceptoApertura = kApertura;
        TAp().PerdidasGanancias = QString("129000000");
        TAp().DepartamentoUsuario = 0;  // counts as department 1
    }

    fb::Value Valor(const QString& sql) {
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql(sql);
        s.execQuery();
        const fb::Value v = s.eof() ? fb::Value() : s.field(0);
        t.commit();
        return v;
    }
    double Numero(const QString& sql) { return Valor(sql).asDouble(); }

    void Cuenta(const QString& codigo, const QString& nombre) {
        empresa.ejecuta(
            QString("insert into Cuentas( CodigoCuentas, Denominacion ) values( '%1', '%2' )").arg(codigo, nombre));
    }

    // One line of an entry of concept 1 on 15 March, both amounts given as the year end writes them.
    static negocio::ApunteDiario Linea(const QString& cuenta, double debe, double haber, qint32 concepto = 1,
                                       const QString& fecha = "15/03/2026") {
        negocio::ApunteDiario a;
        a.Codigo = cuenta;
        a.Debe = debe;
        a.Haber = haber;
        a.Concepto = concepto;
        a.Fecha = fecha.left(2) + fecha.mid(3, 2);
        a.FechaAsiento = fecha;
        return a;
    }
    // The lines as one entry of department 1 through the journal service.
    void Asiento(const QString& numero, std::initializer_list<negocio::ApunteDiario> lineas,
                 const QString& periodo = "2026") {
        negocio::AsientoDiario a;
        a.Periodo = periodo;
        a.Departamento = 1;
        a.Asiento = numero;
        a.Apuntes = lineas;
        negocio::Diario(empresa.db()).Graba(a);
    }
    void HazCierre() { CierreEjercicio(*modulos).HazCierreEjercicio(); }
    void HazApertura() { CierreEjercicio(*modulos).HazAperturaEjercicio(); }

    // The year's journal, posted through the journal service: sales 1000, purchases 300,
    // capital 500, and a customer whose movements cancel out.
    void Diario() {
        Cuenta("100000000", "CAPITAL");
        Cuenta("129000000", "RESULTADO");
        Cuenta("430000001", "CLIENTE SALDADO");
        Cuenta("570000000", "CAJA");
        Cuenta("600000000", "COMPRAS");
        Cuenta("700000000", "VENTAS");
        for (const char* p : {"2026", "2027"}) {
            TAp().Periodo = p;
            DMProcesos().PreparaNuevoPeriodo();
        }
        TAp().Periodo = "2026";
        Asiento("100001", {Linea("570000000", 1000, 0), Linea("700000000", 0, 1000)});
        Asiento("100002", {Linea("600000000", 300, 0), Linea("570000000", 0, 300)});
        Asiento("100003", {Linea("570000000", 500, 0), Linea("100000000", 0, 500)});
        Asiento("100004", {Linea("430000001", 50, 0), Linea("430000001", 0, 50)});
    }

    // Debit minus credit of an account's lines of a concept and period.
    double Movimiento(const QString& cuenta, qint32 concepto, const QString& periodo) {
        return Numero(QString("select sum( z( Debe ) ) - sum( z( Haber ) ) from Apuntes where Codigo = '%1'"
                              " and Concepto = %2 and Periodo = '%3'")
                          .arg(cuenta)
                          .arg(concepto)
                          .arg(periodo));
    }
    // Every journal line and every balance row, as text: equal means the data are as they were.
    QStringList Foto() {
        return Columna(
                   "select 'AP ' || Primario || ' ' || Asiento || ' ' || Codigo || ' ' || Concepto || ' ' ||"
                   " coalesce( Debe, 0 ) || ' ' || coalesce( Haber, 0 ) || ' ' || coalesce( Observaciones, '' )"
                   " from Apuntes order by Primario") +
               Columna(
                   "select 'TC ' || CodigoTotCuentas || ' ' || Periodo || ' ' || coalesce( Debe, 0 ) || ' ' ||"
                   " coalesce( Haber, 0 ) from TotCuentas order by CodigoTotCuentas, Periodo");
    }
    qint64 Lineas(qint32 concepto, const QString& periodo) {
        return Valor(QString("select count(*) from Apuntes where Concepto = %1 and Periodo = '%2'")
                         .arg(concepto)
                         .arg(periodo))
            .asInt64();
    }
};

TEST_F(EmpresaCierreEjercicioTest, UnaLineaFallidaDejaElAsientoEnteroSinGrabar) {
    Cuenta("570000000", "CAJA");
    // No such account: the server refuses the second line, and the first goes with it.
    try {
        Asiento("200001", {Linea("570000000", 80, 0), Linea("999999998", 0, 80)});
        ADD_FAILURE() << "grabado";
    } catch (const negocio::Diario::ApunteFallido& e) {
        EXPECT_EQ(e.Cuenta, "999999998");
        EXPECT_TRUE(e.isConstraintViolation()) << e.message().toStdString();
    }
    EXPECT_EQ(Valor("select count(*) from Apuntes where Asiento = '200001'").asInt64(), 0);
}

TEST_F(EmpresaCierreEjercicioTest, CierreRegularizaYCierraConAsientosCuadrados) {
    Diario();
    HazCierre();
    ASSERT_EQ(mensajes->textos(), QStringList{"Operación Ocurrida Satisfactoriamente ..."});

    // Regularisation: purchases and sales to zero, the difference (a profit of 700) to the result.
    EXPECT_EQ(Numero("select Haber from Apuntes where Codigo = '600000000' and Observaciones = 'Regularizacion'"), 300);
    EXPECT_EQ(Numero("select Debe from Apuntes where Codigo = '700000000' and Observaciones = 'Regularizacion'"), 1000);
    EXPECT_EQ(Numero("select Haber from Apuntes where Codigo = '129000000' and Observaciones = 'Regularizacion'"), 700);
    EXPECT_EQ(Valor("select Denominacion from Apuntes where Codigo = '129000000' and Observaciones = 'Regularizacion'")
                  .asString(),
              "PERDIDAS Y GANANCIAS");

    // Closing: every account with a balance to zero, and nothing for those already at zero.
    for (const char* cuenta : {"100000000", "129000000", "430000001", "570000000", "600000000", "700000000"}) {
        SCOPED_TRACE(cuenta);
        EXPECT_NEAR(Numero(QString("select sum( z( Debe ) ) - sum( z( Haber ) ) from Apuntes"
                                   " where Codigo = '%1' and Periodo = '2026'")
                               .arg(cuenta)),
                    0, 1e-9);
    }
    EXPECT_EQ(Valor("select count(*) from Apuntes where Codigo = '430000001' and Concepto = 91").asInt64(), 0);
    EXPECT_EQ(Numero("select Haber from Apuntes where Codigo = '570000000' and Observaciones = 'Cierre'"), 1200);
    EXPECT_NEAR(Movimiento("570000000", kCierre, "2026") + Movimiento("100000000", kCierre, "2026") +
                    Movimiento("129000000", kCierre, "2026") + Movimiento("600000000", kCierre, "2026") +
                    Movimiento("700000000", kCierre, "2026"),
                0, 1e-9);

    // Two entries of series 0 in department 1, dated the last day of the year.
    EXPECT_EQ(Valor("select count( distinct Asiento ) from Apuntes where Concepto = 91").asInt64(), 2);
    EXPECT_EQ(Valor("select min( Asiento ) from Apuntes where Concepto = 91").asString(), "000001");
    EXPECT_EQ(Valor("select max( Asiento ) from Apuntes where Concepto = 91").asString(), "000002");
    EXPECT_EQ(Valor("select count(*) from Apuntes where Concepto = 91 and ( Fecha <> '3112' or Departamento <> 1"
                    " or FechaAsiento <> '31.12.2026' )")
                  .asInt64(),
              0);

    // Again: the earlier closing lines go first, so the same lines result.
    const int lineas = Lineas(kCierre, "2026");
    HazCierre();
    EXPECT_EQ(Lineas(kCierre, "2026"), lineas);
    EXPECT_EQ(lineas, 3 + 3);
}

// The server refuses a statement late in a second closing: after the first closing's lines were
// deleted, the balances rebuilt and (first case) the regularisation posted. Nothing of it stays.
TEST_F(EmpresaCierreEjercicioTest, CierreQueFallaAMitadDejaLaBaseComoEstaba) {
    const struct {
        const char* donde;
        const char* trigger;
        const char* mensaje;
    } casos[] = {
        {"primera línea del asiento de cierre",
         "create trigger TrCierrePrueba for Apuntes before insert as"
         " begin if ( new.Observaciones = 'Cierre' ) then exception ExCierrePrueba; end",
         "No se ha grabado el apunte"},
        {"saldos del periodo siguiente, el último paso",
         "create trigger TrCierrePrueba for TotCuentas before update as"
         " begin if ( new.Periodo = '2027' ) then exception ExCierrePrueba; end",
         "No se ha completado el cierre del ejercicio"},
    };
    Diario();
    HazCierre();
    ASSERT_EQ(mensajes->textos(), QStringList{"Operación Ocurrida Satisfactoriamente ..."});
    // Balances of the next period that the closing would rebuild.
    empresa.ejecuta("update TotCuentas set Debe = 5 where Periodo = '2027' and CodigoTotCuentas = '570000000'");
    const QStringList antes = Foto();
    ASSERT_GT(antes.size(), 10);
    empresa.ejecuta("create exception ExCierrePrueba 'cierre interrumpido'");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.donde);
        modulos.reset();  // no other connection holds the table while its triggers change
        empresa.ejecuta(c.trigger);
        Conecta();
        mensajes->limpia();

        HazCierre();

        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
        EXPECT_TRUE(mensajes->mensajes[0].texto.contains(c.mensaje)) << mensajes->mensajes[0].texto.toStdString();
        EXPECT_EQ(Foto(), antes);
        modulos.reset();
        empresa.ejecuta("drop trigger TrCierrePrueba");
    }
}

TEST_F(EmpresaCierreEjercicioTest, AperturaDelSiguientePeriodoDesdeElCierre) {
    Diario();
    HazCierre();
    mensajes->limpia();
    HazApertura();
    ASSERT_EQ(mensajes->textos(), QStringList{"Operación Ocurrida Satisfactoriamente ..."});

    // The balance accounts open where they closed; the result carries the year's profit.
    EXPECT_EQ(Movimiento("570000000", kApertura, "2027"), 1200);
    EXPECT_EQ(Movimiento("100000000", kApertura, "2027"), -500);
    EXPECT_EQ(Movimiento("129000000", kApertura, "2027"), -700);
    EXPECT_EQ(Lineas(kApertura, "2027"), 3);
    EXPECT_EQ(Valor("select count(*) from Apuntes where Concepto = 92 and ( Asiento <> '000001' or Fecha <> '0101'"
                    " or FechaAsiento <> '1.1.2027' or Observaciones <> 'Apertura' )")
                  .asInt64(),
              0);
    // The next period's balances were rebuilt from it.
    EXPECT_EQ(Numero("select Debe from TotCuentas where CodigoTotCuentas = '570000000' and Periodo = '2027'"), 1200);
    EXPECT_EQ(Numero("select Haber from TotCuentas where CodigoTotCuentas = '100000000' and Periodo = '2027'"), 500);

    // Repeatable: the earlier opening goes first.
    HazApertura();
    EXPECT_EQ(Lineas(kApertura, "2027"), 3);
}

TEST_F(EmpresaCierreEjercicioTest, AperturaDe2008PasaLasCuentasAlNuevoPlan) {
    TAp().Periodo = "2007";
    Cuenta("129000000", "RESULTADO");
    Cuenta("570000000", "CAJA");
    Cuenta("100000000", "CAPITAL");
    TAp().Periodo = "2008";
    DMProcesos().PreparaNuevoPeriodo();
    TAp().Periodo = "2007";
    // A closing entry of 2007 by hand: cash 400 and capital 400.
    Asiento("000001",
            {Linea("570000000", 0, 400, kCierre, "31/12/2007"), Linea("100000000", 400, 0, kCierre, "31/12/2007")},
            "2007");
    Item("NuevoPlan", "570000000", "572000009");

    HazApertura();
    ASSERT_EQ(mensajes->textos(), QStringList{"Operación Ocurrida Satisfactoriamente ..."});
    EXPECT_EQ(Valor("select Denominacion from Cuentas where CodigoCuentas = '572000009'").asString(),
              "Alta Automatica");
    EXPECT_EQ(Movimiento("572000009", kApertura, "2008"), 400);
    EXPECT_EQ(Valor("select count(*) from Apuntes where Codigo = '570000000' and Periodo = '2008'").asInt64(), 0);
    EXPECT_EQ(Valor("select count(*) from Apuntes where Periodo = '2008' and Punteado <> 0").asInt64(), 0);
}

}  // namespace
