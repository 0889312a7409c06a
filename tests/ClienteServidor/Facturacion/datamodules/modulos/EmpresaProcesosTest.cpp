// The processes module: its procedure components against the company schema, and the insert
// statements of the document tables, as text and run the way the import of exchange records
// runs them (new key from the key procedure, every parameter by name).
#include <gtest/gtest.h>

#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"

namespace {

// One entry per document table: the table name, a pointer to the member that appends its insert
// statement, how many columns it lists, and the exact text of its values line, compared with its
// capitalisation.
struct Insercion {
    const char* tabla;
    void (TDMProcesos::*monta)(QStringList&);
    int columnas;
    const char* values;
};

// Headers open with "values( " and lines with "Values( ". A column added to a builder must also
// raise its count here.
const Insercion kInserciones[] = {
    {"CabVentas", &TDMProcesos::MontaInsertCabVentas, 54, "values( "},
    {"CabCompras", &TDMProcesos::MontaInsertCabCompras, 29, "values( "},
    {"LinVentas", &TDMProcesos::MontaInsertLinVentas, 57, "Values( "},
    {"LinCompras", &TDMProcesos::MontaInsertLinCompras, 50, "Values( "},
};

// Holds a ModulosDatos for each test. These tests only check the built text, so no company is
// started.
class ProcesosInsertosTest : public ::testing::Test {
protected:
    ModulosDatos modulos;
};

TEST_F(ProcesosInsertosTest, CadaColumnaConSuParametroYLaListaSeAmplia) {
    for (const Insercion& c : kInserciones) {
        SCOPED_TRACE(c.tabla);
        // Starts with one line already in the list, to prove the builder appends rather than
        // replaces.
        QStringList lista{"ya estaba"};
        (DMProcesos().*c.monta)(lista);
        // Appended after what the list held: 2 + 2 lines per column.
        ASSERT_EQ(lista.size(), 1 + 2 + 2 * c.columnas);
        EXPECT_EQ(lista[0], "ya estaba");
        // The expected layout is: index 1 holds the insert line, indexes 2 to 1+n hold the
        // columns, index 2+n holds the values line, and indexes 3+n to 2+2n hold the parameters.
        // For CabCompras (n=29) that gives 61 lines.
        EXPECT_EQ(lista[1], QString("insert into %1( ").arg(c.tabla));
        EXPECT_EQ(lista[2 + c.columnas], c.values);
        for (int i = 0; i < c.columnas; ++i) {
            const QString columna = lista[2 + i].trimmed();
            // Column i is paired with parameter i. For CabCompras, the column at index 2+i pairs
            // with the parameter at index 32+i.
            const QString parametro = lista[3 + c.columnas + i].trimmed();
            // Each entry ends with "," except the last, which ends with " )".
            const QString fin = i + 1 < c.columnas ? "," : " )";
            ASSERT_TRUE(columna.endsWith(fin)) << columna.toStdString();
            ASSERT_TRUE(parametro.endsWith(fin)) << parametro.toStdString();
            const QString nombre = columna.chopped(fin.size());
            // Each parameter is ":In" plus its column name, so Documento becomes ":InDocumento".
            // The only exception is LinCompras CentroCoste, whose parameter is
            // ":InCentroCosteLinea".
            const QString esperado = nombre == "CentroCoste" && QString(c.tabla) == "LinCompras"
                                         ? ":InCentroCosteLinea"
                                         : ":In" + nombre;
            EXPECT_EQ(parametro.chopped(fin.size()), esperado);
        }
    }
}

class EmpresaProcesosTest : public pruebas::ParametrosPrueba {
protected:
    // Same start as the other company fixtures: base setup, Arranca, period "2026".
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().Periodo = "2026";
    }

    // A new key from a key procedure, as the import draws it.
    double Clave(TProcedimiento& sp) {
        // Ejecuta runs the key procedure; the new key is then read from its COD output.
        DMProcesos().Ejecuta(sp);
        return sp.Salida("COD").asDouble();
    }

    // Runs the built statement with the given parameters; the rest stay null.
    void Inserta(const QStringList& lista, const std::vector<std::pair<QString, fb::Value>>& valores) {
        // Runs on its own transaction on DataFactu. The commit only happens once execQuery
        // returns, so later selects see the row.
        fb::Transaction t(&DMFactu().DataFactu);
        fb::Statement s(&DMFactu().DataFactu, &t);
        s.setSql(lista);
        // Only the listed parameters are set, by name; a name that the statement lacks fails here.
        for (const auto& [nombre, valor] : valores) s.param(nombre).setValue(valor);
        s.execQuery();
        t.commit();
    }
};

TEST_F(EmpresaProcesosTest, LosComponentesLlamanAProcedimientosDelEsquemaConSusParametros) {
    // Declared in the module although nothing runs them; the schema need not have them.
    const QStringList sinUso{"PRNUEVOSUCESOSTESORERIA", "PRESTADISTICACOSTENIVELBORRA", "PRABREDOCUMENTOSVENTAS",
                             "PRACTUALIZAPRECIOSTARIFAS", "PRACTUALIZAFORMAPAGOCOMPRAS", "PRACTUALIZATANTOFAMILIA",
                             "PRLISTADO"};
    // Fixes the number of procedure components at 54.
    auto componentes = DMProcesos().Procedimientos();
    EXPECT_EQ(componentes.size(), 54u);
    for (TProcedimiento* sp : componentes) {
        SCOPED_TRACE(sp->StoredProcName.toStdString());
        QStringList entradas;
        try {
            entradas = sp->Entradas();
        } catch (const fb::Error& e) {
            // A failing Entradas is accepted only for names in sinUso; the order check is then
            // skipped for that component.
            EXPECT_TRUE(sinUso.contains(sp->StoredProcName)) << e.message().toStdString();
            continue;
        }
        // Every declared input is one of the procedure's, in the procedure's order.
        qsizetype desde = 0;
        for (const QString& d : sp->Declarados) {
            const qsizetype i = entradas.indexOf(d, desde);
            EXPECT_GE(i, 0) << d.toStdString();
            desde = i + 1;
        }
    }
    // Reading every component's inputs must leave TProcesos closed.
    EXPECT_FALSE(DMProcesos().TProcesos.active());
}

TEST_F(EmpresaProcesosTest, UnaClaveNuevaPorLlamadaYSinTransaccionAbierta) {
    const double a = Clave(DMProcesos().SPNuevaCabeceraVentas);
    const double b = Clave(DMProcesos().SPNuevaCabeceraVentas);
    EXPECT_GT(a, 0);
    // Each run of the key procedure hands out the next number, so two calls give, for example, 100
    // and then 101.
    EXPECT_EQ(b, a + 1);
    EXPECT_FALSE(DMProcesos().TProcesos.active());
}

TEST_F(EmpresaProcesosTest, CabecerasYLineasInsertadasDesdeLasListas) {
    TDMProcesos& p = DMProcesos();
    QStringList sql;

    // Each line is inserted under the key of the header inserted just before it, using a key drawn
    // from its own procedure.
    const double cabVentas = Clave(p.SPNuevaCabeceraVentas);
    p.MontaInsertCabVentas(sql);
    Inserta(sql, {{"InDocumento", cabVentas}, {"InPeriodo", "2026"}, {"InFactura", "A00007"},
                  {"InAlbaran", "A00007"}, {"InFechaFra", "05/03/26"}, {"InUpUsuario", 7}});
    // The builders append, so the list is cleared before each new statement.
    sql.clear();
    const double linVentas = Clave(p.SPNuevaLineaVentas);
    p.MontaInsertLinVentas(sql);
    Inserta(sql, {{"InPrimario", linVentas}, {"InDocumento", cabVentas}, {"InPeriodo", "2026"},
                  {"InDenominacion", "Azulejo importado"}, {"InUnidades", 3.0}, {"InPrecio", 2.5}});

    sql.clear();
    const double cabCompras = Clave(p.SPNuevaCabeceraCompras);
    p.MontaInsertCabCompras(sql);
    Inserta(sql, {{"InDocumento", cabCompras}, {"InPeriodo", "2026"}, {"InEntrada", "E00003"},
                  {"InSuFactura", "F-77/2026"}, {"InUpUsuario", 7}});
    sql.clear();
    const double linCompras = Clave(p.SPNuevaLineaCompras);
    p.MontaInsertLinCompras(sql);
    {
        // The line's cost centre has its own parameter name; the header's is not there.
        fb::Statement s(&DMFactu().DataFactu, &DMFactu().TransaccionAuxiliar);
        // Only the parameter names are checked here; nothing is executed.
        s.setSql(sql);
        EXPECT_TRUE(s.hasParam("InCentroCosteLinea"));
        EXPECT_FALSE(s.hasParam("InCentroCoste"));
        // The rollback closes whatever this check opened on TransaccionAuxiliar before the insert
        // runs.
        DMFactu().TransaccionAuxiliar.rollback();
    }
    Inserta(sql, {{"InPrimario", linCompras}, {"InDocumento", cabCompras}, {"InPeriodo", "2026"},
                  {"InDenominacion", "Palet de cola"}, {"InCentroCosteLinea", 4}});

    // Reads back what each insert stored; the user 7 and the joined text show that the named
    // parameters reached their columns.
    EXPECT_EQ(Columna(QString("select Factura || '|' || UpUsuario from CabVentas where Documento = %1")
                          .arg(cabVentas)),
              QStringList{"A00007|7"});
    EXPECT_EQ(Columna(QString("select TrimM( Denominacion ) from LinVentas where Primario = %1 and Documento = %2")
                          .arg(linVentas)
                          .arg(cabVentas)),
              QStringList{"Azulejo importado"});
    EXPECT_EQ(Columna(QString("select Entrada || '|' || TrimM( SuFactura ) from CabCompras where Documento = %1")
                          .arg(cabCompras)),
              QStringList{"E00003|F-77/2026"});
    // A value of 4 proves that InCentroCosteLinea filled the line's CentroCoste column.
    EXPECT_EQ(Columna(QString("select CentroCoste from LinCompras where Primario = %1").arg(linCompras)),
              QStringList{"4"});
}

}  // namespace
