// The default parameters of a new company database.
#include <gtest/gtest.h>

#include <QSet>

#include "IBObjetos/core/ParametrosIniciales.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "tests/IBObjetos/core/ConfiguracionPrueba.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

struct Configuracion : pruebas::ConfiguracionPrueba {
    // Committed rows as another transaction sees them: item -> value (user checked apart).
    std::map<QString, QString> items(int* filas = nullptr, QSet<QString>* usuarios = nullptr) {
        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql("select Usuario, CodigoItem, ValorItem from Configuracion");
        std::map<QString, QString> m;
        int n = 0;
        for (s.execQuery(); !s.eof(); s.next(), ++n) {
            m[s.field(1).asString()] = s.field(2).asString();
            if (usuarios) usuarios->insert(s.field(0).asString());
        }
        t.commit();
        if (filas) *filas = n;
        return m;
    }
};

}  // namespace

TEST(ParametrosIniciales, EscribeElJuegoCompletoUnaSolaVez) {
    Configuracion c;
    CuentasEmpresa cuentas;
    ASSERT_TRUE(ParametrosIniciales(c.ap, "26", cuentas));

    // The first batch is committed; the second waits for the caller's commit.
    int filas = 0;
    c.items(&filas);
    EXPECT_EQ(filas, 154);

    // The version adjustment calls it again: that commits the second batch and writes nothing.
    EXPECT_FALSE(ParametrosIniciales(c.ap, "26", cuentas));
    QSet<QString> usuarios;
    const auto m = c.items(&filas, &usuarios);
    EXPECT_EQ(filas, 173);
    EXPECT_EQ(m.size(), 173u);  // one row per item
    EXPECT_EQ(usuarios, QSet<QString>{"SYSDBA"});

    const std::pair<const char*, const char*> esperados[] = {
        {"FORMAPAGOCV", "No"},  // written "Si" first, then "No"
        {"EJERCICIO", "26"},
        {"IVA1", "10"},
        {"IVA2", "21"},
        {"IVA3", "4"},
        {"RECARGO1", "1.4"},
        {"RECARGO2", "5.2"},
        {"RECARGO3", "0.5"},
        {"RECARGO", "477000002"},
        {"CTARETENCIONAGRICULTURA", "475100003"},
        {"ALBARANCV", "Si"},
        {"PARADALC", "Si"},
        {"PRECIOVENTAPRECIOLC", "No"},
        {"MASCARAPRECIOLC", "####,##0.00"},
        {"OPERACIONCANTIDADLV", ""},
        {"CONFIRMACIONCV", "Sin Confirmación"},
        {"ACUMULARLV", "No Acumular"},
        {"CTATPVCV", "430999999"},  // not the account the first customer takes
        {"NOMBREEMPRESA", "Dalmuro98, S.L."},
        {"WEBEMPRESA", ""},
        {"PAGOS", "6"},
    };
    for (const auto& [item, valor] : esperados) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(m.count(item));
        EXPECT_EQ(m.at(item), QString::fromUtf8(valor));
    }

    // The account codes the running program keeps in memory.
    EXPECT_EQ(cuentas.Soportado, "472000001");
    EXPECT_EQ(cuentas.SoportadoInversiones, "472000004");
    EXPECT_EQ(cuentas.VentasDefecto, "700000001");

    // A third run finds the table filled as well.
    EXPECT_FALSE(ParametrosIniciales(c.ap, "27", cuentas));
    c.ap.CierraConfiguracion();
    EXPECT_EQ(c.items(&filas).at("EJERCICIO"), "26");
    EXPECT_EQ(filas, 173);
}

TEST(ParametrosIniciales, UnaTablaConCualquierFilaNoRecibeNada) {
    Configuracion c;
    c.b.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('ANA', 'HLISTADO', '1|2')");
    CuentasEmpresa cuentas;
    EXPECT_FALSE(ParametrosIniciales(c.ap, "26", cuentas));
    c.ap.CierraConfiguracion();
    int filas = 0;
    c.items(&filas);
    EXPECT_EQ(filas, 1);
    EXPECT_TRUE(cuentas.Soportado.isEmpty());
}
