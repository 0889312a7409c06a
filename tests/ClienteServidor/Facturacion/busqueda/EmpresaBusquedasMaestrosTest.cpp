// The master-file and code-table searches on a company copy: every branch runs on the server and
// pages as it reads in one go, in both editions and on both sides of the new chart of accounts;
// what each search field lists from seeded rows; what Enter returns into the result fields; the
// injection corpus through every field; and, in the window, the preparations of every kind and a
// few searches run as the user runs them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedasContabilidadPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/CorpusInyeccion.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::Construye;
using pruebas::Entrada;

// The rows every test searches: customers and suppliers of both charts of accounts (one hidden),
// accounts of group 4 and 9, and a few rows of every code table.
void Siembra(const std::function<void(const QString&)>& ejecuta) {
    // Each string fills the first nine columns. Codes starting 430 are customers, 400 suppliers,
    // and 465 and 900 are plain accounts. 'N' and 'V' in PlanGeneral mark the new and old chart,
    // as ElCorteDelPlanGeneralPorPeriodo shows. The doubled quote in O''BRIEN is the SQL escape
    // for one quote.
    const char* cuentas[] = {
        // CodigoCuentas, Codigo, Denominacion, NombreComercial, Nif, Telefono, Movil, PlanGeneral, Visible
        "'430000001', 1, 'ALFA SL', 'ALFA', 'B11111111', '950111111', '600111111', 'N', 'Si'",
        "'430000002', 2, 'O''BRIEN SA', 'BRIEN', 'B22222222', '950222222', '600222222', 'N', 'Si'",
        "'430000003', 3, 'VIEJO SL', 'VIEJO', 'B33333333', '950333333', '600333333', 'V', 'Si'",
        "'430000004', 4, 'OCULTO SL', 'OCULTO', 'B44444444', '950444444', '600444444', 'N', 'No'",
        "'400000001', 1, 'PROVEEDOR NUEVO', 'PNUEVO', 'A11111111', '950555555', '600555555', 'N', 'Si'",
        "'400000002', 2, 'PROVEEDOR VIEJO', 'PVIEJO', 'A22222222', '950666666', '600666666', 'V', 'Si'",
        "'465000001', 0, 'REMUNERACIONES PENDIENTES', 'REMUNERACIONES', 'X', 'X', 'X', 'N', 'Si'",
        "'900000001', 0, 'CUENTA DEL GRUPO NUEVE', 'NUEVE', 'X', 'X', 'X', 'N', 'Si'",
    };
    // Appends Obsoleto 'No', Tarifa '1' and Direccion 'CALLE' to every account. The first row
    // becomes values ('430000001', 1, 'ALFA SL', ..., 'N', 'Si', 'No', '1', 'CALLE').
    for (const char* c : cuentas)
        ejecuta(QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, Denominacion, NombreComercial, Nif, Telefono, "
                               "Movil, PlanGeneral, Visible, Obsoleto, Tarifa, Direccion) values (%1, 'No', '1', 'CALLE')")
                    .arg(QString::fromUtf8(c)));
    // The tests expect payment method 1 as well, though only 2 and 3 are inserted here, so it is
    // in the company copy before seeding. Warehouse 1 is written with Firebird's update or insert,
    // which updates the row if code 1 exists and inserts it otherwise. Azulejo's Tipo splits
    // formats (FOR), colours (COL) and qualities (CAL), and Primario is inserted out of order (5
    // before 3).
    const char* filas[] = {
        "insert into Articulos (CodigoArticulos, Denominacion) values ('ART1', 'ARTICULO UNO')",
        "insert into Articulos (CodigoArticulos, Denominacion) values ('ART2', 'ARTICULO DOS')",
        "insert into FormasPago (CodigoFormasPago, Denominacion, Visible) values (2, 'TRANSFERENCIA', 'Si')",
        "insert into FormasPago (CodigoFormasPago, Denominacion, Visible) values (3, 'OCULTA', 'No')",
        "insert into Representantes (CodigoRepresentantes, Denominacion, Visible) values (1, 'ANA', 'Si')",
        "insert into Representantes (CodigoRepresentantes, Denominacion, Visible) values (2, 'BEATRIZ', 'No')",
        "insert into CentrosCoste (CodigoCentrosCoste, Denominacion) values (1, 'CENTRO A')",
        "insert into CentrosCoste (CodigoCentrosCoste, Denominacion) values (2, 'CENTRO B')",
        "insert into ZonasVenta (CodigoZonasVentas, Denominacion, Trayecto) values (1, 'COSTA', 'N-340')",
        "insert into Divisas (CodigoDivisas, Denominacion) values (1, 'EURO')",
        "insert into AgenciasTTe (CodigoAgenciasTTe, Denominacion, Contacto) values (1, 'RAPIDO', 'LUIS')",
        "update or insert into Almacenes (CodigoAlmacenes, Denominacion) values (1, 'CENTRAL') "
        "matching (CodigoAlmacenes)",
        "insert into Almacenes (CodigoAlmacenes, Denominacion) values (2, 'NORTE')",
        "insert into ReferenciasClientes (CodigoReferenciasClientes, Cliente, Denominacion) values (10, 1, 'OBRA "
        "ALFA')",
        "insert into ReferenciasClientes (CodigoReferenciasClientes, Cliente, Denominacion) values (20, 2, 'OBRA "
        "BRIEN')",
        "insert into ReferenciasClientes (CodigoReferenciasClientes, Cliente, Denominacion) values (30, 0, 'OBRA SIN "
        "CLIENTE')",
        "insert into Vehiculo (CodigoFlota, Cliente, Denominacion, Matricula, NombreCliente, Bastidor, Proveedor, "
        "OtroCliente) values (1, 1, 'FURGONETA', '1234ABC', 'ALFA SL', 'VF1111', 'TALLER UNO', 'PEPE')",
        "insert into Vehiculo (CodigoFlota, Cliente, Denominacion, Matricula, NombreCliente, Bastidor, Proveedor, "
        "OtroCliente) values (2, 2, 'CAMION', '5678DEF', 'O''BRIEN SA', 'VF2222', 'TALLER DOS', 'JUAN')",
        "insert into TarifasFamilia (CodigoTarifa, Familia, Proveedor, Denominacion) values (1, 'FAM-A', 1, 'ZETA')",
        "insert into TarifasFamilia (CodigoTarifa, Familia, Proveedor, Denominacion) values (2, 'FAM-B', 2, 'ALFA')",
        "insert into Azulejo (Primario, Codigo, Denominacion, Tipo) values (1, 'F1', 'GRANDE', 'FOR')",
        "insert into Azulejo (Primario, Codigo, Denominacion, Tipo) values (2, 'C1', 'ROJO', 'COL')",
        "insert into Azulejo (Primario, Codigo, Denominacion, Tipo) values (5, 'F2', 'GRANDE RUSTICO', 'FOR')",
        "insert into Azulejo (Primario, Codigo, Denominacion, Tipo) values (3, 'C2', 'AZUL', 'COL')",
        "insert into Azulejo (Primario, Codigo, Denominacion, Tipo) values (4, 'Q1', 'PRIMERA', 'CAL')",
        "insert into MultiCodigos (Primario, Articulo, Referencia, Descripcion) values (1, 'ART1', 'REF-A', 'UNO')",
        "insert into MultiCodigos (Primario, Articulo, Referencia, Descripcion) values (2, 'ART2', 'REF-B', 'DOS')",
        "insert into Ubicaciones (Primario, CodigoUbicacion, Articulo, Unidades) values (1, 'EST-01', 'ART1', 5)",
        "insert into Graficos (Primario, TipoGrafico, Descripcion, ClaseA, ClaseB) values (7, 'PDF', 'FACTURA', "
        "'DOCS', 'VENTAS')",
    };
    for (const char* f : filas) ejecuta(QString::fromUtf8(f));
}

// The order of each list is the order of the window's search box, which CadaTipoPreparaSuPestana
// checks. The index of a name is the position Entrada receives.
const QStringList kClientes = {"Denominación", "Nombre Comercial", "Teléfono", "Nif", "Código", "Contable"};
const QStringList kProveedores = {"Denominación", "Nombre Comercial", "Nif", "Código", "Contable"};
const QStringList kNombreCodigo = {"Denominación", "Código"};
const QStringList kVehiculos = {"Matrícula", "Denominación",   "Código",           "Cliente",
                                "Bastidor",  "Nombre Cliente", "Nombre Proveedor", "Otro Cliente"};

// Every query of the share with its search fields and a kind that shows it.
struct Tabla {
    const char* conjunto;
    QStringList campos;
    quint8 tipo;
    // Only these fields expect ErrorBusqueda when the text has letters; the loops over Tablas()
    // treat any other refusal as a failure.
    QStringList estrictos;  // fields whose column is a number: letters get the search's own message
};

const std::vector<Tabla>& Tablas() {
    // Built once on first call. XCuentas appears for kinds 8 and 44, and XTarifasFamilia for kinds
    // 16 and 15 with one field fewer.
    static const std::vector<Tabla> t = {
        {"XClientes", kClientes, 0, {}},
        {"XProveedores", kProveedores, 3, {}},
        {"XCuentas", kNombreCodigo, 8, {}},
        {"XCuentas", kNombreCodigo, 44, {}},
        {"XFormasPago", kNombreCodigo, 1, {"Código"}},
        {"XRepresentantes", kNombreCodigo, 10, {"Código"}},
        {"XCentrosCoste", kNombreCodigo, 20, {"Código"}},
        {"XZonasVentas", kNombreCodigo, 21, {"Código"}},
        {"XDivisas", kNombreCodigo, 22, {"Código"}},
        {"XAgenciasTTe", kNombreCodigo, 23, {"Código"}},
        {"XAlmacen", kNombreCodigo, 9, {}},
        {"XReferenciasClientes", kNombreCodigo, 19, {}},
        {"XVehiculo", kVehiculos, 37, {"Código", "Cliente"}},
        {"XTarifasFamilia", {"Proveedor", "Familia", "Denominacion"}, 16, {}},
        {"XTarifasFamilia", {"Familia", "Denominacion"}, 15, {}},
        {"XFormato", {"Código", "Formato"}, 32, {}},
        {"XColor", {"Código", "Color"}, 34, {}},
        {"XCalidad", {"Código", "Calidad"}, 33, {}},
        {"XMultiCodigo", {"Referencia", "Denominación"}, 45, {}},
        {"XUbicacion", {"Articulo", "Ubicación"}, 47, {}},
        {"XGraficos", {"Descripción", "Carpeta", "SubCarpeta"}, 49, {}},
    };
    return t;
}

class EmpresaBusquedasMaestrosTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base setup runs first so that empresa is open before the rows are seeded.
        ConModulosEmpresa::SetUp();
        Siembra([this](const QString& sql) { empresa.ejecuta(sql); });
        // Kept so that cases without their own year can restore the working year after another
        // case changed the global TAp().
        periodo = TAp().Periodo;
    }

    // The statement as the window runs it: its select list and FROM on lines of their own.
    static SentenciaSQL ComoVentana(SentenciaSQL s) {
        // Works on the copy taken by value and returns it, so the built statement passed in is
        // left unchanged.
        THBUSCARGENERAL::SeparaFrom(s.Lineas);
        return s;
    }

    // The values of a column over the rows found; the same rows read page by page.
    QStringList Lee(const QString& conjunto, const EntradaConsulta& e, const QString& campo) {
        const SentenciaSQL s = ComoVentana(Construye(conjunto, e));
        const QStringList todas = pruebas::Lee(empresa.db(), s, campo);
        const bool paginable = THBUSCARGENERAL::PuedePaginar(s.Lineas);
        EXPECT_TRUE(paginable) << s.Lineas.join('\n').toStdString();
        // Paging a statement the window would not page proves nothing more, so the whole read is
        // returned as it is.
        if (!paginable) return todas;
        QStringList paginadas = pruebas::LeePaginando(empresa.db(), s, campo);
        QStringList ordenadas = todas;
        ordenadas.sort();
        paginadas.sort();
        EXPECT_EQ(paginadas, ordenadas) << s.Lineas.join('\n').toStdString();
        return todas;
    }

    QString periodo;
};

TEST_F(EmpresaBusquedasMaestrosTest, CadaRamaCorreEnElServidorYPaginaComoLeeEntera) {
    // 2007 and 2026 sit on either side of the 2008 chart cut, and each is run with both editions.
    for (const char* anio : {"2007", "2026"}) {
        for (quint8 edicion : {0, 1}) {
            TAp().Periodo = QString::fromLatin1(anio);
            TAp().EdicionCompleta = edicion;
            for (const Tabla& t : Tablas()) {
                for (int i = 0; i < t.campos.size(); ++i) {
                    // An empty text, a digit and a letter. "A" on a strict field must be refused
                    // before any statement is built.
                    for (const QString texto : {"", "1", "A"}) {
                        SCOPED_TRACE(QStringLiteral("%1 %2 \"%3\" tipo %4 periodo %5 edicion %6")
                                         .arg(QLatin1String(t.conjunto), t.campos[i], texto)
                                         .arg(t.tipo)
                                         .arg(QLatin1String(anio))
                                         .arg(edicion)
                                         .toStdString());
                        const EntradaConsulta e = Entrada(i, t.campos[i], texto, t.tipo);
                        if (t.estrictos.contains(t.campos[i]) && texto == QLatin1String("A")) {
                            EXPECT_THROW(Construye(QLatin1String(t.conjunto), e), ErrorBusqueda);
                            continue;
                        }
                        // Every other combination must build lines and read them, both whole and
                        // paged.
                        EXPECT_FALSE(Construye(QLatin1String(t.conjunto), e).Lineas.isEmpty());
                        Lee(QLatin1String(t.conjunto), e, QString());
                    }
                }
            }
        }
    }
}

TEST_F(EmpresaBusquedasMaestrosTest, LoQueListaCadaCampo) {
    const struct {
        const char* conjunto;
        int posicion;
        const char* t;
        quint8 tipo;
        const char* columna;
        QStringList esperado;
        // Null means the year saved in SetUp. The edition defaults to 0, the standard one.
        const char* anio = nullptr;  // the working year when it matters
        quint8 edicion = 0;
    } casos[] = {
        // Customers: blanks only are no name condition; the hidden and the other chart's rows never show.
        {"XClientes", 0, "   ", 0, "Denominacion", {"ALFA SL", "O'BRIEN SA"}},
        {"XClientes", 0, "", 0, "Denominacion", {"VIEJO SL"}, "2007"},
        {"XClientes", 0, "o'b", 0, "Codigo", {"2"}},
        {"XClientes", 1, "", 0, "NombreComercial", {"ALFA", "BRIEN"}},
        {"XClientes", 2, "600222", 0, "Codigo", {"2"}},
        {"XClientes", 3, "B111", 0, "Codigo", {"1"}},
        {"XClientes", 4, "abc", 0, "Codigo", {"1", "2"}},  // no digits: from the first code
        {"XClientes", 4, "2", 0, "Codigo", {"2"}},
        {"XClientes", 5, "430000002", 0, "CodigoCuentas", {"430000002"}},
        // Suppliers: by trade name and by code the old chart's rows show too.
        {"XProveedores", 0, "", 3, "Codigo", {"1"}},
        {"XProveedores", 1, "", 3, "Codigo", {"1", "2"}},
        {"XProveedores", 3, "", 3, "Codigo", {"1", "2"}},
        {"XProveedores", 4, "400000001", 3, "CodigoCuentas", {"400000001"}},
        // Accounts: kind 44 only the 465s; group 9 in the standard edition only; by code inside the text.
        {"XCuentas", 0, "", 44, "CodigoCuentas", {"465000001"}},
        {"XCuentas", 0, "NUEVE", 8, "CodigoCuentas", {"900000001"}},
        {"XCuentas", 0, "NUEVE", 8, "CodigoCuentas", {}, nullptr, 1},
        {"XCuentas", 1, "9", 8, "CodigoCuentas", {"900000001"}},
        {"XCuentas", 1, "9", 8, "CodigoCuentas", {}, nullptr, 1},
        {"XCuentas", 0, "6500000", 8, "CodigoCuentas", {"465000001"}},
        {"XCuentas", 0, "REMUNERACIONES", 8, "CodigoCuentas", {}, "2007"},
        // Payment methods: hidden ones never; an empty code box lists them all.
        {"XFormasPago", 0, "", 1, "CodigoFormasPago", {"1", "2"}},
        {"XFormasPago", 0, "trans", 1, "CodigoFormasPago", {"2"}},
        {"XFormasPago", 1, "", 1, "CodigoFormasPago", {"1", "2"}},
        {"XFormasPago", 1, "2", 1, "CodigoFormasPago", {"2"}},
        {"XRepresentantes", 0, "", 10, "CodigoRepresentantes", {"1"}},
        {"XRepresentantes", 1, "", 53, "CodigoRepresentantes", {"1"}},
        {"XCentrosCoste", 0, "CENTRO B", 20, "CodigoCentrosCoste", {"2"}},
        {"XCentrosCoste", 1, "2", 20, "CodigoCentrosCoste", {"2"}},
        {"XAlmacen", 1, "abc", 9, "CodigoAlmacenes", {"1", "2"}},
        {"XAlmacen", 0, "N", 9, "CodigoAlmacenes", {"2"}},
        // References: by name, by the customer's name, by the customer's number or the reference's.
        {"XReferenciasClientes", 0, "OBRA", 19, "CodigoReferenciasClientes", {"10", "20"}},
        {"XReferenciasClientes", 1, "brien", 19, "CodigoReferenciasClientes", {"20"}},
        {"XReferenciasClientes", 0, "2", 19, "CodigoReferenciasClientes", {"20"}},
        {"XReferenciasClientes", 0, "10", 19, "CodigoReferenciasClientes", {"10"}},
        // Vehicles.
        {"XVehiculo", 0, "abc", 37, "CodigoFlota", {"1"}},
        {"XVehiculo", 0, "brien", 37, "CodigoFlota", {"2"}},
        {"XVehiculo", 2, "2", 37, "CodigoFlota", {"2"}},
        {"XVehiculo", 2, "", 37, "CodigoFlota", {"1", "2"}},
        {"XVehiculo", 3, "1", 37, "CodigoFlota", {"1"}},
        {"XVehiculo", 4, "2222", 37, "CodigoFlota", {"2"}},
        {"XVehiculo", 6, "uno", 37, "CodigoFlota", {"1"}},
        {"XVehiculo", 7, "juan", 37, "CodigoFlota", {"2"}},
        // Family rates: kind 15's first field searches by name, its second by family.
        {"XTarifasFamilia", 0, "B", 15, "Familia", {"FAM-A"}},
        {"XTarifasFamilia", 1, "FAM-B", 15, "Familia", {"FAM-B"}},
        {"XTarifasFamilia", 0, "2", 16, "Familia", {"FAM-B"}},
        {"XTarifasFamilia", 1, "FAM-B", 16, "Familia", {"FAM-B"}},
        {"XTarifasFamilia", 2, "B", 16, "Familia", {"FAM-A"}},
        // Formats, colours and qualities.
        {"XFormato", 1, "gran", 32, "Codigo", {"F1", "F2"}},
        {"XFormato", 1, "grande rustico", 32, "Codigo", {"F2"}},  // longer than any code: by name only
        {"XColor", 1, "azu", 34, "Codigo", {"C2"}},
        {"XColor", 1, "C", 34, "Codigo", {"C2", "C1"}},
        {"XColor", 0, "C2", 34, "Codigo", {"C2"}},
        {"XCalidad", 0, "Q", 33, "Codigo", {"Q1"}},
        {"XCalidad", 1, "prim", 33, "Codigo", {"Q1"}},
        // Alternative codes, locations, pictures.
        {"XMultiCodigo", 0, "REF", 45, "Referencia", {"REF-A", "REF-B"}},
        {"XMultiCodigo", 1, "dos", 45, "Referencia", {"REF-B"}},
        {"XUbicacion", 0, "ART1", 47, "CodigoUbicacion", {"EST-01"}},
        {"XUbicacion", 0, "ART", 47, "CodigoUbicacion", {}},
        {"XUbicacion", 1, "EST", 47, "Denominacion", {"ARTICULO UNO"}},
        {"XGraficos", 0, "fact", 49, "Descripcion", {"FACTURA"}},
        {"XGraficos", 1, "doc", 49, "Descripcion", {"FACTURA"}},
        {"XGraficos", 2, "vent", 49, "Descripcion", {"FACTURA"}},
    };
    for (const auto& c : casos) {
        TAp().Periodo = c.anio ? QString::fromLatin1(c.anio) : periodo;
        TAp().EdicionCompleta = c.edicion;
        SCOPED_TRACE(QStringLiteral("%1 %2 \"%3\" tipo %4").arg(QLatin1String(c.conjunto)).arg(c.posicion).arg(QString::fromUtf8(c.t)).arg(c.tipo).toStdString());
        // The field name is left empty, so each case rests on the position alone.
        EXPECT_EQ(Lee(QLatin1String(c.conjunto), Entrada(c.posicion, QString(), QString::fromUtf8(c.t), c.tipo),
                      QLatin1String(c.columna)),
                  c.esperado);
    }
}

TEST_F(EmpresaBusquedasMaestrosTest, ElCorteDelPlanGeneralPorPeriodo) {
    // Exactly one chart line for a four-digit year, and the right one on each side of 2008.
    const struct {
        const char* anio;
        const char* conjunto;
        quint8 tipo;
        const char* linea;
    } casos[] = {{"2007", "XClientes", 0, "  and TrimM( PlanGeneral ) <> 'N'"},
                 {"2008", "XClientes", 0, "  and TrimM( PlanGeneral ) <> 'V'"},
                 {"2026", "XProveedores", 3, "  and TrimM( PlanGeneral ) <> 'V'"},
                 {"2007", "XCuentas", 8, "  and TrimM( PlanGeneral ) <> 'N'"},
                 {"2026", "XCuentas", 8, "  and TrimM( PlanGeneral ) <> 'V'"}};
    for (const auto& c : casos) {
        TAp().Periodo = QString::fromLatin1(c.anio);
        const QStringList lineas = Construye(QLatin1String(c.conjunto), Entrada(0, QString(), QString(), c.tipo)).Lineas;
        EXPECT_EQ(lineas.filter(QStringLiteral("PlanGeneral")), QStringList{QLatin1String(c.linea)}) << c.anio << c.conjunto;
    }
}

TEST_F(EmpresaBusquedasMaestrosTest, LosFiltrosDelLlamador) {
    // References of one customer only; alternative codes of one article only.
    EntradaConsulta referencias = Entrada(0, QString(), "OBRA", 19);
    // Customer 1 has only reference 10, so reference 20, which also matches "OBRA", is dropped.
    referencias.Peticion.FiltroClienteBusqueda = 1;
    EXPECT_EQ(Lee("XReferenciasClientes", referencias, "CodigoReferenciasClientes"), QStringList{"10"});
    EntradaConsulta multi = Entrada(0, QString(), "REF", 45);
    multi.Peticion.FiltroArticuloBusqueda = QStringLiteral("ART2");
    EXPECT_EQ(Lee("XMultiCodigo", multi, "Referencia"), QStringList{"REF-B"});
    // A number typed where the column holds numbers is never a server error.
    try {
        // "12a" on the vehicle code must throw ErrorBusqueda whose message names the field; if
        // nothing is thrown, the test fails.
        Construye("XVehiculo", Entrada(2, "Código", "12a", 37));
        ADD_FAILURE() << "sin mensaje";
    } catch (const ErrorBusqueda& e) {
        EXPECT_TRUE(e.Mensaje.contains(QStringLiteral("Código"))) << e.Mensaje.toStdString();
    }
}

TEST_F(EmpresaBusquedasMaestrosTest, ElCorpusDeInyeccionPorCadaCampo) {
    // Counted before and after the corpus, so any text that changed the Cuentas table would show
    // up as a different count.
    const int cuentas = pruebas::Lee(empresa.db(), SentenciaSQL{{"select count(*) from Cuentas"}, {}}, QString()).value(0).toInt();
    for (const Tabla& t : Tablas()) {
        for (int i = 0; i < t.campos.size(); ++i) {
            for (const QString& texto : pruebas::CorpusInyeccion()) {
                SCOPED_TRACE(QStringLiteral("%1 %2 \"%3\"").arg(QLatin1String(t.conjunto), t.campos[i], texto.left(20)).toStdString());
                SentenciaSQL s;
                try {
                    s = Construye(QLatin1String(t.conjunto), Entrada(i, t.campos[i], texto, t.tipo));
                } catch (const ErrorBusqueda& e) {
                    // A number column refuses letters; any column a text longer than itself.
                    EXPECT_TRUE(t.estrictos.contains(t.campos[i]) || (texto.size() > 9 && e.Mensaje.contains("largo")))
                        << e.Mensaje.toStdString();
                    continue;
                }
                EXPECT_TRUE(pruebas::SinTextoTecleado(s, texto)) << s.Lineas.join('\n').toStdString();
                try {
                    pruebas::Lee(empresa.db(), ComoVentana(s), QString());
                } catch (const fb::Error& e) {
                    ADD_FAILURE() << e.message().toStdString() << "\n" << s.Lineas.join('\n').toStdString();
                }
            }
        }
    }
    EXPECT_EQ(pruebas::Lee(empresa.db(), SentenciaSQL{{"select count(*) from Cuentas"}, {}}, QString()).value(0).toInt(),
              cuentas);
}

// For each tab, the statement for its kind is built and opened in a read transaction, and the
// tab's Devuelve is called with the first row. The checks then read the result fields of the
// window's ResultadoBusqueda.
TEST_F(EmpresaBusquedasMaestrosTest, EnterDevuelveLaFilaEnElResultado) {
    THBUSCARGENERAL ventana;
    ResultadoBusqueda& dm = ventana.Resultado;
    const struct {
        const char* pestana;
        int posicion;
        const char* t;
        quint8 tipo;
        std::function<void()> comprueba;
    } casos[] = {
        {"TClientes", 0, "brien", 0,
         [&] {
             EXPECT_EQ(dm.ClienteBusqueda, 2);
             EXPECT_EQ(dm.CuentaBusqueda.texto(), "430000002");
         }},
        {"TProveedores", 0, "nuevo", 3,
         [&] {
             EXPECT_EQ(dm.ProveedorBusqueda, 1);
             EXPECT_EQ(dm.CuentaBusqueda.texto(), "400000001");
         }},
        {"TabCuentas", 1, "465", 44,
         [&] {
             EXPECT_EQ(dm.CuentaBusqueda.texto(), "465000001");
             EXPECT_EQ(dm.CodigoCuentasBusqueda.texto(), "465000001");
         }},
        {"TFormasPago", 0, "trans", 1, [&] { EXPECT_EQ(dm.EnteroBusqueda, 2); }},
        {"TRepresentantes", 0, "", 53,
         [&] {
             EXPECT_EQ(dm.EnteroBusqueda, 1);
             EXPECT_EQ(dm.OperarioBusqueda, 1);
         }},
        {"TCentrosCoste", 1, "2", 20, [&] { EXPECT_EQ(dm.EnteroBusqueda, 2); }},
        {"TZonasVenta", 0, "", 21, [&] { EXPECT_EQ(dm.EnteroBusqueda, 1); }},
        {"TDivisas", 0, "", 22, [&] { EXPECT_EQ(dm.EnteroBusqueda, 1); }},
        {"TAgenciasTTe", 0, "", 23, [&] { EXPECT_EQ(dm.EnteroBusqueda, 1); }},
        {"TAlmacen", 1, "2", 9, [&] { EXPECT_EQ(dm.EnteroBusqueda, 2); }},
        {"TReferenciasClientes", 0, "brien", 19,
         [&] {
             EXPECT_EQ(dm.ClienteBusqueda, 2);
             EXPECT_EQ(dm.EnteroBusqueda, 20);
             EXPECT_EQ(dm.DenominacionBusqueda.texto(), "OBRA BRIEN");
         }},
        {"TVehiculo", 2, "2", 37,
         [&] {
             EXPECT_EQ(dm.EnteroBusqueda, 2);
             EXPECT_EQ(dm.MatriculaBusqueda.texto(), "5678DEF");
         }},
        {"TTarifasPrecio", 0, "2", 16, [&] { EXPECT_EQ(dm.FamiliaBusqueda.texto(), "FAM-B"); }},
        {"TFormato", 0, "", 32, [&] { EXPECT_EQ(dm.FormatoBusqueda.texto(), "F1"); }},
        {"TColor", 0, "C2", 34, [&] { EXPECT_EQ(dm.ColorBusqueda.texto(), "C2"); }},
        {"TCalidad", 0, "", 33, [&] { EXPECT_EQ(dm.CalidadBusqueda.texto(), "Q1"); }},
        {"TMultiCodigo", 1, "dos", 45,
         [&] {
             EXPECT_EQ(dm.ReferenciaBusqueda.texto(), "REF-B");
             EXPECT_EQ(dm.DescripcionBusqueda.texto(), "DOS");
         }},
        {"TUbicacion", 0, "ART1", 47, [&] { EXPECT_EQ(dm.UbicacionBusqueda.texto(), "EST-01"); }},
        {"TBGraficos", 0, "fact", 49, [&] { EXPECT_EQ(dm.GraficoBusqueda, 7); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pestana);
        const PestanaBusqueda* p = CatalogoBusqueda::Instancia().Pestana(QLatin1String(c.pestana));
        // Tabs without a Devuelve cannot return a row, so the case stops here.
        ASSERT_TRUE(p && p->Devuelve);
        ventana.Peticion.TipoBusqueda = c.tipo;
        fb::Transaction tr(&empresa.db());
        fb::DataSet fila(&empresa.db(), &tr);
        fb::TransactionGuard lectura(tr);
        AsignaSentencia(fila, Construye(p->Conjunto, Entrada(c.posicion, QString(), QString::fromUtf8(c.t), c.tipo)));
        fila.open();
        // Devuelve reads the current row, so at least one row must have been found.
        ASSERT_FALSE(fila.isEmpty());
        p->Devuelve(ventana, fila);
        c.comprueba();
    }

    // A double-click on a reference returns its code only.
    const PestanaBusqueda* referencias = CatalogoBusqueda::Instancia().Pestana(QStringLiteral("TReferenciasClientes"));
    ASSERT_EQ(referencias->DobleClic, DobleClicRejilla::Propio);
    // These values are set beforehand so the checks can show that the tab's double-click writes
    // only EnteroBusqueda and leaves the customer and name untouched.
    dm.ClienteBusqueda = 99;
    dm.DenominacionBusqueda = QStringLiteral("ANTES");
    fb::Transaction tr(&empresa.db());
    fb::DataSet fila(&empresa.db(), &tr);
    fb::TransactionGuard lectura(tr);
    // "alfa" finds reference 10, whose customer is ALFA SL.
    AsignaSentencia(fila, Construye("XReferenciasClientes", Entrada(0, QString(), "alfa", 19)));
    fila.open();
    referencias->DobleClicPropio(ventana, fila);
    EXPECT_EQ(dm.EnteroBusqueda, 10);
    EXPECT_EQ(dm.ClienteBusqueda, 99);
    EXPECT_EQ(dm.DenominacionBusqueda.texto(), "ANTES");
}

// ---- in the window

class EmpresaBusquedasMaestrosVentanaTest : public pruebas::ConBusqueda {
protected:
    void SetUp() override {
        ConBusqueda::SetUp();
        // Seeds through the window fixture's own Ejecuta instead of empresa.
        Siembra([this](const QString& sql) { Ejecuta(sql); });
    }

    // The search as the user runs it from the keyboard: the field chosen, the box emptied, the
    // text typed and Enter, which leaves the box.
    void Teclea(const QString& campo, const QString& texto) {
        // Focuses the field box, picks the field and calls CBuscarExit as leaving the box would.
        // It then focuses the text box and processes pending events before select-all and Delete
        // empty it. Finally it types the text and presses Return in the text box.
        THBUSCARGENERAL& v = Ventana();
        v.CBuscar->setFocus(Qt::TabFocusReason);
        v.SeleccionaCampo(campo);
        v.CBuscarExit();
        v.EBuscar->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        v.EBuscar->selectAll();
        QTest::keyClick(v.EBuscar, Qt::Key_Delete);
        QTest::keyClicks(v.EBuscar, texto);
        Pulsa(Qt::Key_Return, Qt::NoModifier, v.EBuscar);
    }

    QStringList Campos() {
        QStringList l;
        // The items of the field box in their shown order, for comparison with the kinds' field
        // lists.
        for (int i = 0; i < Ventana().CBuscar->count(); ++i) l << Ventana().CBuscar->itemText(i);
        return l;
    }
};

TEST_F(EmpresaBusquedasMaestrosVentanaTest, CadaTipoPreparaSuPestana) {
    const struct {
        quint8 tipo;
        const char* pestana;
        const char* titulo;
        QStringList campos;
        int inicial;
        // Null skips the row check, for kind 8, and for kind 45, which starts empty.
        const char* columna;  // the first search has run: this column lists the seeded rows
        QStringList filas;
    } casos[] = {
        {0, "TClientes", "Buscar Clientes", kClientes, 0, "CODIGO", {"1", "2"}},
        {1, "TFormasPago", "Buscar Formas de Pago", kNombreCodigo, 0, "CODIGOFORMASPAGO", {"1", "2"}},
        {3, "TProveedores", "Buscar Proveedores", kProveedores, 0, "CODIGO", {"1"}},
        {8, "TabCuentas", "Buscar Cuentas", kNombreCodigo, 0, nullptr, {}},
        {9, "TAlmacen", "Buscar Almacen ", kNombreCodigo, 0, "CODIGOALMACENES", {"1", "2"}},
        {10, "TRepresentantes", "Buscar Representantes", kNombreCodigo, 0, "CODIGOREPRESENTANTES", {"1"}},
        {53, "TRepresentantes", "Buscar Operarios", kNombreCodigo, 0, "CODIGOREPRESENTANTES", {"1"}},
        {15, "TTarifasPrecio", "Buscar Proveedor ", {"Familia", "Denominacion"}, 0, "FAMILIA", {"FAM-B", "FAM-A"}},
        {16, "TTarifasPrecio", "Buscar Proveedor ", {"Proveedor", "Familia", "Denominacion"}, 0, "FAMILIA", {}},
        {19, "TReferenciasClientes", "Buscar Referencias Clientes", kNombreCodigo, 0, "CODIGOREFERENCIASCLIENTES",
         {"10", "20"}},
        {20, "TCentrosCoste", "Buscar Centros Coste", kNombreCodigo, 0, "CODIGOCENTROSCOSTE", {"1", "2"}},
        {21, "TZonasVenta", "Buscar Zonas Ventas", kNombreCodigo, 0, "CODIGOZONASVENTAS", {"1"}},
        {22, "TDivisas", "Buscar Divisas", kNombreCodigo, 0, "CODIGODIVISAS", {"1"}},
        {23, "TAgenciasTTe", "Buscar Agencias TTe.", kNombreCodigo, 0, "CODIGOAGENCIASTTE", {"1"}},
        {32, "TFormato", "Buscar Formato ", {"Código", "Formato"}, 1, "CODIGO", {"F1", "F2"}},
        {33, "TCalidad", "Buscar Calidad ", {"Código", "Calidad"}, 1, "CODIGO", {"Q1"}},
        {34, "TColor", "Buscar Color ", {"Código", "Color"}, 1, "CODIGO", {"C2", "C1"}},
        {37, "TVehiculo", "Buscar Matrícula ", kVehiculos, 0, "CODIGOFLOTA", {"1", "2"}},
        {45, "TMultiCodigo", "Buscar Referencia ", {"Referencia", "Denominación"}, 0, nullptr, {}},
        {47, "TUbicacion", "Buscar Ubicación ", {"Articulo", "Ubicación"}, 0, "CODIGOUBICACION", {}},
        {49, "TBGraficos", "Buscar Descripción ", {"Descripción", "Carpeta", "SubCarpeta"}, 0, "DESCRIPCION", {"FACTURA"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        THBUSCARGENERAL& v = Abre(c.tipo);
        EXPECT_EQ(v.PestanaActual(), QLatin1String(c.pestana));
        EXPECT_EQ(v.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(Campos(), c.campos);
        // 1 for formats, colours and qualities: they start on their second field, the name.
        EXPECT_EQ(v.CampoActual(), c.inicial);
        if (c.columna) {
            EXPECT_EQ(Columna(QLatin1String(c.columna)), c.filas);
        }
    }
    // Kind 16 starts on the field the caller asked for; the alternative codes start empty.
    Abre(16, [](THBUSCARGENERAL& v) { v.IndiceBusqueda = 1; });
    EXPECT_EQ(Ventana().CampoActual(), 1);
    Abre(45);
    EXPECT_TRUE(Columna(QStringLiteral("REFERENCIA")).isEmpty());
}

TEST_F(EmpresaBusquedasMaestrosVentanaTest, ClientesPorNombreCodigoYContableYLaEleccion) {
    Abre(0);
    // The quote in "o'brien" reaches the search as typed and finds customer 2.
    Busca(QStringLiteral("Denominación"), QStringLiteral("o'brien"));
    EXPECT_EQ(Columna(QStringLiteral("CODIGO")), QStringList{"2"});
    // Letters with no digits on the code field list from the first code, so both customers are
    // listed.
    Busca(QStringLiteral("Código"), QStringLiteral("abc"));
    EXPECT_EQ(Columna(QStringLiteral("CODIGO")), (QStringList{"1", "2"}));
    Teclea(QStringLiteral("Contable"), QStringLiteral("430000002"));
    EXPECT_EQ(Columna(QStringLiteral("CODIGOCUENTAS")), QStringList{"430000002"});
    DMFactu().ClienteBusqueda = 0;
    // Choosing the only row returns 1 and fills both the customer number and its account into
    // DMFactu.
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(DMFactu().ClienteBusqueda, 2);
    EXPECT_EQ(DMFactu().CuentaBusqueda.texto(), QStringLiteral("430000002"));
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaBusquedasMaestrosVentanaTest, CuentasYFormasDePagoDevuelvenLaFilaElegida) {
    Abre(8);
    Teclea(QStringLiteral("Código"), QStringLiteral("465"));
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(DMFactu().CuentaBusqueda.texto(), QStringLiteral("465000001"));

    Abre(1);
    // Row 1 is payment method 2, as row 0 is method 1, which comes from the company copy.
    EXPECT_EQ(Elige(1), 1);
    EXPECT_EQ(DMFactu().EnteroBusqueda, 2);
}

TEST_F(EmpresaBusquedasMaestrosVentanaTest, VehiculosPorCodigoConLetrasDanElMensajeDeLaBusqueda) {
    Abre(37);
    mensajes->limpia();
    // Letters on the numeric code field give one message asking for a number; the grid is left
    // empty and the window stays open.
    Busca(QStringLiteral("Código"), QStringLiteral("12a"));
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains(QStringLiteral("teclee un número"))) << mensajes->mensajes[0].texto.toStdString();
    EXPECT_TRUE(Columna(QStringLiteral("CODIGOFLOTA")).isEmpty());
    EXPECT_TRUE(Abierta());
    mensajes->limpia();
    // After the message, a valid search on another field works with no new message.
    Busca(QStringLiteral("Cliente"), QStringLiteral("2"));
    EXPECT_EQ(Columna(QStringLiteral("CODIGOFLOTA")), QStringList{"2"});
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaBusquedasMaestrosVentanaTest, ReferenciasDelClienteDelLlamador) {
    // The customer filter is set before the window opens, so even the first search lists only
    // customer 2's reference, 20.
    Abre(19, [](THBUSCARGENERAL& v) { v.Peticion.FiltroClienteBusqueda = 2; });
    EXPECT_EQ(Columna(QStringLiteral("CODIGOREFERENCIASCLIENTES")), QStringList{"20"});
    Busca(QStringLiteral("Denominación"), QStringLiteral("OBRA"));
    EXPECT_EQ(Columna(QStringLiteral("CODIGOREFERENCIASCLIENTES")), QStringList{"20"});
    // The chosen reference returns its code and its customer into DMFactu.
    EXPECT_EQ(Elige(0), 1);
    EXPECT_EQ(DMFactu().EnteroBusqueda, 20);
    EXPECT_EQ(DMFactu().ClienteBusqueda, 2);
}

}  // namespace
