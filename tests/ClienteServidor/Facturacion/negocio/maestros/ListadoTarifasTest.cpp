// The rate list's statement and rate cells without a company: the laboratory views and their code
// columns, a name filter of blanks, the values as parameters, the VAT added, the rate columns.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/maestros/ListadoTarifas.h"
#include "IBObjetos/db/Value.h"

namespace {

using T = ListadoTarifas::Tipo;

// Each case sets only the origin, order, name and period, then checks three things: the first line
// names the view for the type, the last line orders by the type's code or by family, and the
// period and name filters appear only when expected. Only the Articulos case expects :InPeriodo,
// so the period is tied to that view alone.
TEST(ListadoTarifas, SentenciaPorTipoOrdenYFiltro) {
    const struct {
        T tipo;
        ListadoTarifas::Orden orden;
        const char* nombre;
        const char* desde;
        const char* ultima;
        bool periodo, filtro;
    } casos[] = {
        {T::Articulos, ListadoTarifas::Orden::Codigo, "  ", "select * from VArticulos", "   order by CodigoArticulos",
         true, false},
        {T::Productos, ListadoTarifas::Orden::Familia, "o'brien", "select * from VProducto", "   order by Familia", false,
         true},
        {T::Materiales, ListadoTarifas::Orden::Codigo, "", "select * from VMaterial", "   order by CodigoMaterial", false,
         false},
        {T::Productos, ListadoTarifas::Orden::Codigo, "", "select * from VProducto", "   order by CodigoProducto", false,
         false},
    };
    for (const auto& c : casos) {
        ListadoTarifas::Filtro f;
        f.Origen = c.tipo;
        f.Ordenado = c.orden;
        // The first case's name is two blanks and expects no filter, so a name made only of blanks
        // adds no containing clause.
        f.Denominacion = QString::fromUtf8(c.nombre);
        f.Periodo = "2026";
        const SentenciaSQL s = ListadoTarifas::Sentencia(f);
        const QString texto = s.Lineas.join('\n');
        EXPECT_EQ(s.Lineas.first(), c.desde);
        EXPECT_EQ(s.Lineas.last(), c.ultima);
        EXPECT_EQ(texto.contains(":InPeriodo"), c.periodo) << c.desde;
        EXPECT_EQ(texto.contains("Denominacion containing :InDenominacion"), c.filtro) << c.desde;
        // Typed text travels only as a parameter.
        EXPECT_FALSE(texto.contains("brien"));
        if (c.filtro) {
            EXPECT_EQ(s.ValorParametro("InDenominacion").asString(), "o'brien");
        }
        EXPECT_TRUE(texto.contains("TrimM( Imprimir ) <> 'No'"));
        EXPECT_TRUE(texto.contains(ListadoTarifas::ColumnaCodigo(c.tipo) + " <= :InCodigoArticulosH"));
    }
}

TEST(ListadoTarifas, TarifasConIvaYColumnas) {
    // ConIva(10, 21) gives 12.1, which fb::Value writes with a decimal comma as "12,1".
    // ConIva(3.33, 21) must equal 3.33 + 0.70 rather than 3.33 × 1.21 = 4.0293, so the VAT share
    // comes out rounded to cents here.
    EXPECT_EQ(fb::Value(ListadoTarifas::ConIva(10, 21)).asString(), "12,1");
    EXPECT_DOUBLE_EQ(ListadoTarifas::ConIva(3.33, 21), 3.33 + 0.7);
    EXPECT_DOUBLE_EQ(ListadoTarifas::ConIva(5, 0), 5);
    // The digit after "TARIFA" is read whatever the case, so 3 and 8 come back as rate numbers.
    // "Tarifa9" gives 0, the same as a column that is not a rate.
    EXPECT_EQ(ListadoTarifas::NumeroTarifa("TARIFA3"), 3);
    EXPECT_EQ(ListadoTarifas::NumeroTarifa("tarifa8"), 8);
    EXPECT_EQ(ListadoTarifas::NumeroTarifa("Tarifa9"), 0);
    EXPECT_EQ(ListadoTarifas::NumeroTarifa("Denominación"), 0);
    // An empty upper code bound becomes twenty 'Z', so the "<= :InCodigoArticulosH" clause still
    // lets every code through; a typed bound is kept as it stands.
    EXPECT_EQ(ListadoTarifas::CompletaTope(""), QString(20, 'Z'));
    EXPECT_EQ(ListadoTarifas::CompletaTope("B"), "B");
}

}  // namespace
