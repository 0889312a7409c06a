// The masters hub's list statements: the lines of each list by edition, period, kind and switch,
// the start values always as parameters, and the account a reload leaves for the search.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/masters/EtiquetasConsultas.h"
#include "ClienteServidor/Facturacion/negocio/maestros/SentenciasConsultas.h"

using namespace consultas;

namespace {

// Builds the expected line lists from UTF-8 C strings in the order given, so each case can write
// its lines as a brace list; an empty brace list gives an empty QStringList.
QStringList L(std::initializer_list<const char*> lineas) {
    QStringList r;
    for (const char* l : lineas) r << QString::fromUtf8(l);
    return r;
}

// No start value ever stands in the text: only the parameter marker does.
void SinValores(const SentenciaSQL& s, const QString& valor) {
    // Every line of the statement is checked, and the offending line is printed on failure, so the
    // start value can only reach the database through its parameter marker.
    for (const QString& l : s.Lineas) EXPECT_FALSE(l.contains(valor)) << qPrintable(l);
}

}  // namespace

// Each case varies the kind, the laboratory switch and the period. Period "2007" excludes
// PlanGeneral 'N' while "2008" and "2026" exclude 'V'. The laboratory switch drops the Visible and
// Obsoleto lines, and for customers it also adds clinic kind 'ILC'. Suppliers compare the trimmed
// TipoCuenta.
TEST(SentenciasConsultas, ClientesYProveedoresPorEdicionYPeriodo) {
    struct Caso {
        bool proveedores;
        bool laboratorio;
        const char* periodo;
        QStringList lineas;
    };
    const QString codigo = "  and Codigo >= :InCodigo";
    const Caso casos[] = {
        {false, false, "2007",
         L({"Select * From Cuentas", "where TipoCuenta = 'CLI'", "  and Codigo >= :InCodigo",
            "  and TrimM( Visible ) <> 'No' ", "  and TrimM( Obsoleto ) <> 'Si' ", "  and TrimM( PlanGeneral ) <> 'N'",
            "Order By Codigo"})},
        {false, false, "2008",
         L({"Select * From Cuentas", "where TipoCuenta = 'CLI'", "  and Codigo >= :InCodigo",
            "  and TrimM( Visible ) <> 'No' ", "  and TrimM( Obsoleto ) <> 'Si' ", "  and TrimM( PlanGeneral ) <> 'V'",
            "Order By Codigo"})},
        // Customers and clinics, hidden and obsolete ones too.
        {false, true, "2026",
         L({"Select * From Cuentas", "where (    TipoCuenta = 'CLI'        or TipoCuenta = 'ILC')",
            "  and Codigo >= :InCodigo", "  and TrimM( PlanGeneral ) <> 'V'", "Order By Codigo"})},
        {true, false, "2007",
         L({"Select * From Cuentas", "where TrimM( TipoCuenta ) = 'PRO'", "  and Codigo >= :InCodigo",
            "  and TrimM( Visible ) <> 'No' ", "  and TrimM( Obsoleto ) <> 'Si' ", "  and TrimM( PlanGeneral ) <> 'N'",
            "Order By Codigo"})},
        {true, true, "2008",
         L({"Select * From Cuentas", "where TrimM( TipoCuenta ) = 'PRO'", "  and Codigo >= :InCodigo",
            "  and TrimM( PlanGeneral ) <> 'V'", "Order By Codigo"})},
    };
    for (const Caso& c : casos) {
        // The start code is always 1234, so the parameter checks below are the same for every
        // case.
        const SentenciaSQL s = c.proveedores ? SentenciaProveedores(c.laboratorio, 1234, c.periodo)
                                             : SentenciaClientes(c.laboratorio, 1234, c.periodo);
        EXPECT_EQ(s.Lineas, c.lineas) << c.proveedores << c.laboratorio << c.periodo;
        // The start code travels as an integer under kDesdeCodigo. It is the only parameter, and
        // the text never holds "1234".
        EXPECT_EQ(s.ValorParametro(kDesdeCodigo).asInt64(), 1234);
        EXPECT_EQ(s.Parametros.size(), 1u);
        SinValores(s, "1234");
    }
}

// In these cases a customer start is kept only when it begins with "43", otherwise it falls back
// to "4300". A supplier start is kept only under "4000", otherwise it falls back to "4000". For
// example, "400100002" gives "4000" and "43999999" stays as it is.
TEST(SentenciasConsultas, CuentaDeInicioDentroDeSuMayor) {
    struct Caso {
        const char* cuenta;
        const char* clientes;
        const char* proveedores;
    };
    const Caso casos[] = {
        {"430000123", "430000123", "4000"},
        {"43999999", "43999999", "4000"},
        {"420000001", "4300", "4000"},
        {"440000001", "4300", "4000"},
        {"", "4300", "4000"},
        {"400000007", "4300", "400000007"},
        // A supplier of ledger "4001" sorts above "40009999".
        {"400100002", "4300", "4000"},
        {"410000001", "4300", "4000"},
    };
    for (const Caso& c : casos) {
        // Each account goes through both functions, so a customer account falls back on the
        // supplier side and the reverse.
        EXPECT_EQ(CuentaInicioClientes(c.cuenta), c.clientes) << c.cuenta;
        EXPECT_EQ(CuentaInicioProveedores(c.cuenta), c.proveedores) << c.cuenta;
    }
}

// Kinds 2 and 4 add no kind line. Kinds 29 and 76 add Si/Pn, 64 adds Pa and 65 adds Ep. The switch
// turns the Obsoleto line from <> 'Si' into = 'Si'.
TEST(SentenciasConsultas, ArticulosPorTipoYObsoletos) {
    struct Caso {
        quint8 tipo;
        bool obsoletos;
        const char* producto;  // the kind's line, empty for none
    };
    const Caso casos[] = {
        {2, false, ""},
        {2, true, ""},
        {4, false, ""},
        {29, false, "  and ( Producto = 'Si' or Producto = 'Pn' )"},
        {76, false, "  and ( Producto = 'Si' or Producto = 'Pn' )"},
        {64, false, "  and Producto = 'Pa'"},
        {65, true, "  and Producto = 'Ep'"},
    };
    for (const Caso& c : casos) {
        // The start value holds a quote, so it could not stand in the text as a literal; it must
        // come back unchanged from the parameter.
        const SentenciaSQL s = SentenciaArticulos(c.tipo, "O'NEIL-7", c.obsoletos);
        QStringList esperadas = L({"Select * From Articulos", "where Denominacion is not null",
                                   "  and CodigoArticulos >= :InCodigoArticulos"});
        // An empty producto adds no kind line, as with kinds 2 and 4.
        if (*c.producto) esperadas << c.producto;
        // The order is the start line, then the kind line, then the obsolete switch, with Order By
        // always last.
        esperadas << (c.obsoletos ? "  and TrimM( Obsoleto ) = 'Si'" : "  and TrimM( Obsoleto ) <> 'Si'")
                  << "Order By CodigoArticulos";
        EXPECT_EQ(s.Lineas, esperadas) << int(c.tipo);
        EXPECT_EQ(s.ValorParametro(kDesdeArticulo).asString(), "O'NEIL-7");
        SinValores(s, "NEIL");
    }
}

TEST(SentenciasConsultas, AzulejosAgendaYLaboratorio) {
    // Without the switch, tiles exclude both obsolete and hidden rows. With it, only Obsoleto =
    // 'Si' remains and the Visible line is dropped. Tile lines are indented by three spaces where
    // article lines use two.
    EXPECT_EQ(SentenciaAzulejos("A1", false).Lineas,
              L({"select * from VAzulejo", " where Denominacion is not null",
                 "   and CodigoArticulos >= :InCodigoArticulos", "   and TrimM( Obsoleto ) <> 'Si'",
                 "   and TrimM( Visible ) <> 'No'", "Order By CodigoArticulos"}));
    EXPECT_EQ(SentenciaAzulejos("A1", true).Lineas, L({"select * from VAzulejo", " where Denominacion is not null",
                                                       "   and CodigoArticulos >= :InCodigoArticulos",
                                                       "   and TrimM( Obsoleto ) = 'Si'", "Order By CodigoArticulos"}));
    EXPECT_EQ(SentenciaAzulejos("A1", true).ValorParametro(kDesdeArticulo).asString(), "A1");
    // The agenda has no start line, so it takes no parameter at all.
    EXPECT_EQ(SentenciaAgenda().Lineas, L({"Select * From VAgenda", "Order By Denominacion"}));
    EXPECT_TRUE(SentenciaAgenda().Parametros.empty());

    struct Caso {
        ListaLaboratorio lista;
        bool obsoletos;
        QStringList lineas;
    };
    // Each laboratory list reads its own view, starts at its own code column through
    // :InCodigoLaboratorio and orders by that same column.
    const Caso casos[] = {
        {ListaLaboratorio::Pacientes, false,
         L({"Select * From VPaciente", "where Denominacion is not null", "  and CodigoPaciente >= :InCodigoLaboratorio",
            "Order By CodigoPaciente"})},
        {ListaLaboratorio::Clinicas, true,
         L({"Select * From VClinica", "where Denominacion is not null", "  and CodigoClinica >= :InCodigoLaboratorio",
            "  and coalesce( Obsoleto,'' ) <> 'Si' ", "Order By CodigoClinica"})},
        {ListaLaboratorio::Doctores, false,
         L({"Select * From VDoctor", "where Denominacion is not null", "  and CodigoDoctor >= :InCodigoLaboratorio",
            "Order By CodigoDoctor"})},
        // Materials put the switch before the start line, products after it.
        {ListaLaboratorio::Materiales, true,
         L({"Select * From VMaterial", "where Denominacion is not null", "  and TrimM( Obsoleto ) = 'Si'",
            "  and CodigoMaterial >= :InCodigoLaboratorio", "Order By CodigoMaterial"})},
        {ListaLaboratorio::Productos, false,
         L({"Select * From VProducto", "where Denominacion is not null", "  and CodigoProducto >= :InCodigoLaboratorio",
            "  and TrimM( Obsoleto ) <> 'Si'", "Order By CodigoProducto"})},
    };
    for (const Caso& c : casos) {
        // "C'01" holds a quote, and the checks below prove it is held only under kDesdeLaboratorio
        // and never in the text.
        const SentenciaSQL s = SentenciaLaboratorio(c.lista, "C'01", c.obsoletos);
        EXPECT_EQ(s.Lineas, c.lineas);
        EXPECT_EQ(s.ValorParametro(kDesdeLaboratorio).asString(), "C'01");
        SinValores(s, "C'01");
    }
}

// EtiquetaConsulta returns an optional, and a null etiqueta expects no value. For kind 2, the
// obsolete flag adds " Obsoletos". The peluqueria flag turns the label into "Almacen", or into
// "Servicios" when servicio is set. For kind 76, molde 1 and 2 pick Materiales and Operaciones.
// The trailing spaces in 17 and 77 belong to the label.
TEST(SentenciasConsultas, EtiquetaPorTipo) {
    struct Caso {
        quint8 tipo, obsoletos;
        bool peluqueria;
        quint8 servicio, molde;
        const char* etiqueta;  // null: unchanged
    };
    const Caso casos[] = {
        {0, 0, false, 0, 0, "Clientes"},
        {2, 0, false, 0, 0, "Articulos"},
        {2, 1, false, 0, 0, "Articulos Obsoletos"},
        {2, 0, true, 0, 0, "Almacen"},
        {2, 1, true, 1, 0, "Servicios"},
        {17, 0, false, 0, 0, "Precios Especiales Clientes "},
        {29, 0, false, 0, 0, nullptr},
        {56, 0, false, 0, 0, nullptr},
        {76, 0, false, 0, 0, "Productos"},
        {76, 0, false, 0, 1, "Productos Materiales"},
        {76, 0, false, 0, 2, "Productos Operaciones"},
        {77, 0, false, 0, 0, "Agenda "},
    };
    for (const Caso& c : casos) {
        const auto e = EtiquetaConsulta(c.tipo, c.obsoletos, c.peluqueria, c.servicio, c.molde);
        // value_or avoids throwing on an empty optional; a missing label fails as a mismatch
        // showing "ninguna".
        if (c.etiqueta)
            EXPECT_EQ(e.value_or("ninguna"), QString::fromUtf8(c.etiqueta)) << int(c.tipo);
        else
            EXPECT_FALSE(e.has_value()) << int(c.tipo);
    }
}
