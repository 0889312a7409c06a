// Sales agents on a copy of the company template: the month-end projection of their customers'
// periodic charges into the user's rows of the Inventario work table, and the commissions of
// invoice lines by article and by customer reference.
#include <gtest/gtest.h>

#include <vector>

#include "ContabilidadPrueba.h"

namespace {

using pruebas::EmpresaContable;
using Filas = std::vector<QStringList>;

// Agents 1 and 2; customer 1 belongs to agent 1, customer 2 to agent 2.
void Agentes(EmpresaContable& e) {
    // Account codes are '43000000' followed by i; Codigo and Representante both take i, which ties
    // customer i to agent i.
    for (int i : {1, 2}) {
        e.ejecuta(QStringLiteral("insert into Representantes( CodigoRepresentantes, Denominacion ) values( %1, 'Agente %1' )")
                      .arg(i));
        e.ejecuta(QStringLiteral("insert into Cuentas( CodigoCuentas, Denominacion, Codigo, Representante, Periodo )"
                                 " values( '43000000%1', 'Cliente %1', %1, %1, '2026' )")
                      .arg(i));
    }
}

// facturar is a twelve-character month mask, one character per month; principio and fin are raw
// SQL literals that default to null.
void Periodico(EmpresaContable& e, int codigo, int cliente, const char* articulo, double unidades, double precio,
               const char* facturar, const char* principio = "null", const char* fin = "null") {
    e.ejecuta(QStringLiteral("insert into Periodicos( CodigoPeriodicos, Cliente, Articulo, Unidades, Precio, Facturar,"
                             " Principio, Fin ) values( %1, %2, '%3', %4, %5, '%6', %7, %8 )")
                  .arg(codigo)
                  .arg(cliente)
                  .arg(QLatin1String(articulo))
                  .arg(unidades)
                  .arg(precio)
                  .arg(QLatin1String(facturar), QLatin1String(principio), QLatin1String(fin)));
}

// The rows of a user as the periodic-invoicing screen reads them: agent, month-end day, amount.
Filas Proyeccion(EmpresaContable& e, int usuario) {
    // Dates are built as YYYY-MM-DD with lpad so they compare as text against the expected values.
    return e.filas(QStringLiteral("select Representante, extract( year from UltimaFV ) || '-' ||"
                                  " lpad( extract( month from UltimaFV ), 2, '0' ) || '-' ||"
                                  " lpad( extract( day from UltimaFV ), 2, '0' ), PrecioA from Inventario"
                                  " where Usuario = %1 order by Representante, UltimaFV")
                       .arg(usuario));
}

}  // namespace

TEST(EmpresaRepresentantes, LaProyeccionValoraCadaFinDeMesConLosCargosQueTocan) {
    EmpresaContable e;
    Agentes(e);
    // Two units at 10 add 20 to agent 1 at every month end.
    Periodico(e, 1, 1, "A1", 2, 10, "111111111111");                          // every month, open-ended
    Periodico(e, 2, 1, "A2", 1, 100, "000001000000");                         // June only
    // Three units at 5 give agent 2 a value of 15 in February only.
    Periodico(e, 3, 2, "A1", 3, 5, "111111111111", "'2026-02-01'", "'2026-02-28'");  // February only
    // Its 1000 appears in no expected amount, so a charge with only a start date never counts.
    Periodico(e, 4, 1, "A1", 1, 1000, "111111111111", "'2026-01-01'", "null");  // only one limit: never valid
    // Z9 falls outside the 'A' to 'B' article range given to the procedure, so its 7 is never
    // added.
    Periodico(e, 5, 1, "Z9", 1, 7, "111111111111");                           // outside the article range
    // Another user's row of the same agent and day.
    e.ejecuta("insert into Inventario( Usuario, Representante, UltimaFV, PrecioA ) values( 9, 1, '2026-01-31', 999 )");

    // From 15 January to 10 March: the ends of January and February only.
    e.ejecuta("execute procedure PrProyeccionRepresentante( 7, '2026-01-15', '2026-03-10', 1, 2, 1, 2, 'A', 'B' )");
    // Agent 1 gets 20 at both ends; agent 2 still gets a January row but with a null amount, shown
    // as empty; 31 March is after the 10 March end, so it has no row.
    EXPECT_EQ(Proyeccion(e, 7), (Filas{{"1", "2026-01-31", "20"},
                                       {"1", "2026-02-28", "20"},
                                       {"2", "2026-01-31", ""},
                                       {"2", "2026-02-28", "15"}}));
    // The run for user 7 leaves user 9's row with 999 as it was.
    EXPECT_EQ(Proyeccion(e, 9), (Filas{{"1", "2026-01-31", "999"}}));

    // June: the June-only charge counts as well; one agent, the last day included.
    e.ejecuta("execute procedure PrProyeccionRepresentante( 8, '2026-06-01', '2026-06-30', 1, 1, 0, 99, 'A', 'B' )");
    // 20 from the monthly charge plus 100 from the June-only charge gives 120; the agent range 1
    // to 1 leaves agent 2 out.
    EXPECT_EQ(Proyeccion(e, 8), (Filas{{"1", "2026-06-30", "120"}}));
    // Running for user 8 leaves user 7's four rows in place.
    EXPECT_EQ(Proyeccion(e, 7).size(), 4u);
}

TEST(EmpresaRepresentantes, ComisionesPorArticuloYPorReferencia) {
    EmpresaContable e;
    Agentes(e);
    // C1 applies commission at 0 %, so its lines carry commission only through the customer
    // reference.
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, AplicaComision, Comision, Periodo )"
              " values( 'C1', 'Sin comisión', 'Si', 0, '2026' )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, AplicaComision, Comision, Periodo )"
              " values( 'C2', 'Diez por ciento', 'Si ', 10, '2026' )");
    e.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, AplicaComision, Comision, Periodo )"
              " values( 'C3', 'No aplica', 'No', 10, '2026' )");
    e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Denominacion, Comision ) values( 5, 'Obra cinco', 5 )");
    e.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Denominacion, Comision ) values( 6, 'Obra seis', 0 )");
    struct Factura {
        int documento;
        const char* numero;
        int cliente;
        const char* referencia;
    };
    for (const Factura& f : {Factura{1, "000001", 1, "5"}, Factura{2, "000002", 2, "6"}, Factura{3, "000003", 1, "null"}})
        e.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Factura, FechaFra, Codigo, Denominacion,"
                                 " Representante, ReferenciaCliente ) values( %1, '2026', '%2', '2026-03-01', %3,"
                                 " 'Cliente %3', %3, %4 )")
                      .arg(f.documento)
                      .arg(QLatin1String(f.numero))
                      .arg(f.cliente)
                      .arg(QLatin1String(f.referencia)));
    struct Linea {
        int primario, documento;
        const char* articulo;
        double importe;
    };
    for (const Linea& l : {Linea{1, 1, "C1", 100}, Linea{2, 1, "C2", 200}, Linea{3, 1, "C3", 300}, Linea{4, 2, "C1", 50},
                           Linea{5, 2, "C2", 50}, Linea{6, 3, "C2", 80}})
        e.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, TipoIva, Iva, Unidades,"
                                 " TotalUnidades, Precio, Importe ) values( %1, %2, '2026', '%3', '1', 21, 1, 1, %4, %4 )")
                      .arg(l.primario)
                      .arg(l.documento)
                      .arg(QLatin1String(l.articulo))
                      .arg(l.importe));

    // The period is quoted in the text while reference and agent are not, so a case can pass SQL
    // null for them.
    const QString sql = QStringLiteral(
        "select ExFactura, ExCodigo, ExNombreCodigo, ExRepresentante, ExReferenciaCliente, ExNombreReferencia, ExImporte,"
        " ExTantoArticulo, ExTantoReferencia, ExComisionArticulo, ExComisionReferencia"
        " from prComisionRepresentante( '000001', '999999', '2026-01-01', '2026-12-31', 1, 99, '%1', %2, %3 )"
        " order by ExFactura, ExImporte");
    // 100 at 0 % by article and 5 % by reference gives commissions 0 and 5.
    const QStringList linea1{"000001", "1", "Cliente 1", "1", "5", "Obra cinco", "100", "0", "5", "0", "5"};
    // 200 at 10 % and 5 % gives 20 and 10.
    const QStringList linea2{"000001", "1", "Cliente 1", "1", "5", "Obra cinco", "200", "10", "5", "20", "10"};
    // 50 at 10 % and 0 % gives 5 and 0.
    const QStringList linea5{"000002", "2", "Cliente 2", "2", "6", "Obra seis", "50", "10", "0", "5", "0"};
    struct Caso {
        const char* periodo;
        const char* referencia;
        const char* agente;
        Filas filas;
    };
    // 0 selects every reference or agent, null selects nothing, and 2025 finds nothing because all
    // the data is in 2026.
    const Caso casos[] = {
        {"2026", "0", "0", {linea1, linea2, linea5}},  // every reference and agent
        {"2026", "5", "0", {linea1, linea2}},
        {"2026", "0", "2", {linea5}},
        {"2026", "null", "0", {}},
        {"2026", "0", "null", {}},
        {"2025", "0", "0", {}},
    };
    for (const Caso& c : casos) {
        // Labels a failure with the case's three arguments.
        SCOPED_TRACE(std::string(c.periodo) + " " + c.referencia + " " + c.agente);
        EXPECT_EQ(e.filas(sql.arg(QLatin1String(c.periodo), QLatin1String(c.referencia), QLatin1String(c.agente))), c.filas);
    }
}
