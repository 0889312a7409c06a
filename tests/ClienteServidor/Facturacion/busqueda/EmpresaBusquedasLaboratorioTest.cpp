// The laboratory, production, agenda and children queries of the search on a company copy: every
// branch runs on the server and pages as it reads in one go; visibility and obsolete rows; the
// doctors kept to the job's clinic; products and formats by several words; and no typed text
// ever reaching a statement's text.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedasContabilidadPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/CorpusInyeccion.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::Construye;
using pruebas::Entrada;

class EmpresaBusquedasLaboratorioTest : public pruebas::ConModulosEmpresa {
protected:
    // Resets the shared request to a default PeticionBusqueda before the base teardown, so a
    // ClinicaTrabajo set by one test does not carry into the next.
    void TearDown() override {
        pruebas::PeticionConsulta() = PeticionBusqueda();
        ConModulosEmpresa::TearDown();
    }
    // Builds the statement once and reads the column over every row. For queries the catalogue
    // marks as Paginada, it also reads page by page and expects the same values in the same order.
    // It returns the whole read, so callers check the order too.
    QStringList Lee(const QString& conjunto, const EntradaConsulta& e, const QString& campo = QString()) {
        const SentenciaSQL s = Construye(conjunto, e);
        const QStringList todas = pruebas::Lee(empresa.db(), s, campo);
        // Queries that are not paginated are only read whole.
        if (pruebas::ConsultaDe(conjunto).Paginada) {
            EXPECT_EQ(pruebas::LeePaginando(empresa.db(), s, campo), todas) << s.Lineas.join('\n').toStdString();
        }
        return todas;
    }

    // An account of the laboratory: clinic (ILC), doctor (DOC), patient (PAC) or customer (CLI).
    void Cuenta(const QString& cuenta, const QString& tipo, const QString& codigo, const QString& nombre,
                const QString& visible = "Si", const QString& clinica = "", int numero = 0) {
        // The six strings fill %1 to %6 and the trailing arg(numero) fills %7, the only value
        // written unquoted; the clinic goes into Puerta and the number into Codigo, so
        // Cuenta("D00000001", "DOC", "D1", "Doctor Uno", "Si", "C1") stores Puerta 'C1' and Codigo
        // 0.
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, TipoCuenta, CodigoP, Denominacion, Visible, "
                                "Puerta, Codigo) values ('%1', '%2', '%3', '%4', '%5', '%6', %7)")
                            .arg(cuenta, tipo, codigo, nombre, visible, clinica)
                            .arg(numero));
    }

    void Articulo(const QString& codigo, const QString& nombre, const QString& producto, const QString& visible = "Si",
                  const QString& obsoleto = "No", int cliente = 0, const QString& tipo = "") {
        // %1 appears twice, so the code is stored both in CodigoArticulos and in Barras2. The five
        // strings fill %1 to %5, arg(cliente) fills %6 unquoted and arg(tipo) fills %7.
        empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion, Producto, Visible, Obsoleto, "
                                "Barras2, Cliente, Tipo) values ('%1', '%2', '%3', '%4', '%5', '%1', %6, '%7')")
                            .arg(codigo, nombre, producto, visible, obsoleto)
                            .arg(cliente)
                            .arg(tipo));
    }
};

// Runs each query with no field (-1) and then with each field, and with each text. It checks only
// that building never throws and that a non-empty statement reads without error, both whole and
// paged.
TEST_F(EmpresaBusquedasLaboratorioTest, CadaRamaCorreEnElServidorYPaginaComoLeeEntera) {
    const struct {
        const char* conjunto;
        QStringList campos;
        QStringList textos;
        // The search kind handed to Entrada; XProductoPro is listed twice because kinds 76 and 89
        // take different branches.
        quint8 tipo;
    } casos[] = {
        {"XPaciente", {"Denominación", "Código Paciente"}, {"", "a"}, 50},
        {"XClinica", {"Denominación", "Código Clinica"}, {"", "a"}, 51},
        {"XDoctor", {"Denominación", "Código Doctor"}, {"", "a"}, 52},
        {"XMaterial", {"Denominación", "Código Material"}, {"", "a"}, 54},
        {"XProducto", {"Denominación", "Código Producto"}, {"", "a"}, 55},
        {"XChicos", {"Cualquiera"}, {"", "a"}, 71},
        {"XProduccion", {"Parte", "Fecha", "Material", "Denominación"}, {"", "010226"}, 73},
        {"XProductoPro", {"Cualquiera"}, {"", "a", "a b"}, 76},
        {"XProductoPro", {"Cualquiera"}, {"", "a", "a b"}, 89},
        {"XLineasPro", {"Linea"}, {"", "a"}, 74},
        {"XMaquinasPro", {"Máquina"}, {"", "a"}, 75},
        {"XFormatosPro", {"Cualquiera"}, {"", "a", "a b"}, 78},
        {"XOrdenPro", {"Orden", "Denominación"}, {"", "a"}, 85},
        {"XCabTerceros", {"Salida", "Denominación"}, {"", "a"}, 87},
        {"XAgenda", {"Cualquiera"}, {"", "a"}, 77},
    };
    // Sets a clinic so that the doctor branch is built with its clinic condition.
    pruebas::PeticionConsulta().ClinicaTrabajo = "C1";
    for (const auto& c : casos) {
        for (int i = -1; i < c.campos.size(); ++i) {
            for (const QString& t : c.textos) {
                SCOPED_TRACE(QString("%1 %2 '%3'").arg(c.conjunto).arg(i).arg(t).toStdString());
                // Position -1 stands for no field chosen, so the field name is left empty.
                const EntradaConsulta e = Entrada(i, i < 0 ? QString() : c.campos[i], t, c.tipo);
                SentenciaSQL s;
                EXPECT_NO_THROW(s = Construye(c.conjunto, e));
                // A branch may build no lines for a field it does not serve; there is then nothing
                // to run.
                if (!s.Lineas.isEmpty()) {
                    EXPECT_NO_THROW(Lee(c.conjunto, e)) << s.Lineas.join('\n').toStdString();
                }
            }
        }
    }
}

// The seeded rows: C2, P2 and R2 are hidden, and M2 is visible but obsolete. The Producto column
// tells materials ('No') from products ('Si').
TEST_F(EmpresaBusquedasLaboratorioTest, VisiblesYObsoletosComoLosPideCadaBusqueda) {
    Cuenta("C00000001", "ILC", "C1", "Clínica Norte");
    Cuenta("C00000002", "ILC", "C2", "Clínica Oculta", "No");
    Cuenta("P00000001", "PAC", "P1", "Ana");
    Cuenta("P00000002", "PAC", "P2", "Berta Oculta", "No");
    Articulo("M1", "Material bueno", "No");
    Articulo("M2", "Material viejo", "No", "Si", "Si");
    Articulo("R1", "Producto bueno", "Si");
    Articulo("R2", "Producto oculto", "Si", "No");

    // No field chosen: every visible row by name.
    EXPECT_EQ(Lee("XClinica", Entrada(-1, "", "")), QStringList({"C1"}));
    EXPECT_EQ(Lee("XPaciente", Entrada(-1, "", "")), QStringList({"P1"}));
    // By code the patients show the hidden ones too; the clinics do not.
    EXPECT_EQ(Lee("XPaciente", Entrada(1, "Código Paciente", "P")), QStringList({"P1", "P2"}));
    EXPECT_EQ(Lee("XClinica", Entrada(1, "Código Clinica", "C")), QStringList({"C1"}));
    // A search by name finds no hidden patient, so Berta Oculta stays out.
    EXPECT_EQ(Lee("XPaciente", Entrada(0, "Denominación", "OCULTA")), QStringList());
    // Materials and products leave out the obsolete and the hidden.
    EXPECT_EQ(Lee("XMaterial", Entrada(0, "Denominación", "material")), QStringList({"M1"}));
    EXPECT_EQ(Lee("XProducto", Entrada(-1, "", "")), QStringList({"R1"}));
    // An empty text on the code field lists every visible product, as the no-field search does.
    EXPECT_EQ(Lee("XProducto", Entrada(1, "Código Producto", "")), QStringList({"R1"}));
}

// D1 belongs to clinic C1, D2 to C2 and D3 to none; D4 is in C1 but hidden, so it is expected in
// neither list.
TEST_F(EmpresaBusquedasLaboratorioTest, DoctoresDeLaClinicaDelTrabajoYLosSinClinica) {
    Cuenta("D00000001", "DOC", "D1", "Doctor Uno", "Si", "C1");
    Cuenta("D00000002", "DOC", "D2", "Doctor Dos", "Si", "C2");
    Cuenta("D00000003", "DOC", "D3", "Doctor Tres", "Si", "");
    Cuenta("D00000004", "DOC", "D4", "Doctor Cuatro", "No", "C1");

    const struct {
        int posicion;
        const char* campo;
        const char* texto;
    } entradas[] = {{-1, "", ""}, {0, "Denominación", "doctor"}, {1, "Código Doctor", "D"}};
    for (const auto& e : entradas) {
        SCOPED_TRACE(e.posicion);
        // Set again on each pass, because the second half of the loop clears it.
        pruebas::PeticionConsulta().ClinicaTrabajo = "C1";
        QStringList conClinica = Lee("XDoctor", Entrada(e.posicion, e.campo, e.texto));
        // Sorted because this test checks which doctors are listed, not their order.
        conClinica.sort();
        EXPECT_EQ(conClinica, QStringList({"D1", "D3"}));
        pruebas::PeticionConsulta().ClinicaTrabajo = "";
        QStringList todos = Lee("XDoctor", Entrada(e.posicion, e.campo, e.texto));
        todos.sort();
        EXPECT_EQ(todos, QStringList({"D1", "D2", "D3"}));
    }
}

TEST_F(EmpresaBusquedasLaboratorioTest, ProductosYFormatosDeClientesPorPalabras) {
    // Customer numbers 1 and 2 go into Codigo; the products below point at them through Cliente.
    Cuenta("430000001", "CLI", "", "Cerámicas Levante", "Si", "", 1);
    Cuenta("430000002", "CLI", "", "Azulejos Norte", "Si", "", 2);
    Articulo("PA1", "Plato hondo", "Si", "Si", "No", 1, "Loza");
    Articulo("PA2", "Plato llano", "Pn", "Si", "No", 2, "Gres");
    Articulo("PA3", "Taza", "Pn", "Si", "No", 1, "Gres");
    // PA4 matches "plato levante" by name and customer, but it is obsolete, so it appears in no
    // list.
    Articulo("PA4", "Plato viejo", "Si", "Si", "Si", 1, "Loza");
    auto productos = [&](quint8 tipo, const QString& t) {
        return Lee("XProductoPro", Entrada(0, "Cualquiera", t, tipo));
    };
    EXPECT_EQ(productos(76, ""), QStringList({"PA1", "PA2", "PA3"}));
    // Kind 89 lists only the rows with Producto 'Pn', PA2 and PA3, while kind 76 lists PA1 as
    // well.
    EXPECT_EQ(productos(89, ""), QStringList({"PA2", "PA3"}));
    // Each word in one of the columns: the name, the customer's name, the type...
    EXPECT_EQ(productos(76, "plato levante"), QStringList({"PA1"}));
    EXPECT_EQ(productos(76, "gres norte"), QStringList({"PA2"}));
    EXPECT_EQ(productos(76, "plato"), QStringList({"PA1", "PA2"}));
    // Trailing blanks give the same result as "plato", so extra spaces add no empty word.
    EXPECT_EQ(productos(76, "plato  "), QStringList({"PA1", "PA2"}));
    // The second column is the mould table, served elsewhere.
    EXPECT_TRUE(Construye("XProductoPro", Entrada(1, "Tabla de Códigos", "x", 76)).Lineas.isEmpty());

    // Formats are inserted out of Primario order. F9 has customer 0, which is not a customer.
    empresa.ejecuta(
        "insert into FormatosPro (CodigoFormato, Denominacion, Cliente, Primario) values ('F2', 'Caja grande', 2, 1)");
    empresa.ejecuta(
        "insert into FormatosPro (CodigoFormato, Denominacion, Cliente, Primario) values ('F1', 'Caja chica', 1, 2)");
    empresa.ejecuta(
        "insert into FormatosPro (CodigoFormato, Denominacion, Cliente, Primario) values ('F3', 'Palet', 1, 3)");
    empresa.ejecuta(
        "insert into FormatosPro (CodigoFormato, Denominacion, Cliente, Primario) values ('F9', 'Suelto', 0, 4)");
    auto formatos = [&](const QString& t) { return Lee("XFormatosPro", Entrada(0, "Cualquiera", t), "CodigoFormato"); };
    // Every format of a customer, by customer and format.
    EXPECT_EQ(formatos(""), QStringList({"F1", "F3", "F2"}));
    EXPECT_EQ(formatos("caja levante"), QStringList({"F1"}));
    EXPECT_EQ(formatos("caja"), QStringList({"F1", "F2"}));
    // Any other field does nothing.
    EXPECT_TRUE(Construye("XFormatosPro", Entrada(1, "Otro", "caja")).Lineas.isEmpty());
}

TEST_F(EmpresaBusquedasLaboratorioTest, PartesDeProduccionPorFechaYPorNombre) {
    // Materials M1 and M2 are seeded so that the parts can name them in Material.
    Articulo("M1", "Roble", "No");
    Articulo("M2", "Pino", "No");
    empresa.ejecuta(
        "insert into Produccion (Primario, InOrden, FechaPro, Denominacion, Material) values "
        "(1, '000002', '2026-02-01', 'Tablero roble', 'M1')");
    empresa.ejecuta(
        "insert into Produccion (Primario, InOrden, FechaPro, Denominacion, Material) values "
        "(2, '000001', '2026-03-01', 'Tablero pino', 'M2')");
    // This part has no InOrden and does not appear in the lists below.
    empresa.ejecuta("insert into Produccion (Primario, FechaPro, Denominacion) values (3, '2026-03-01', 'Sin orden')");
    auto partes = [&](int posicion, const QString& campo, const QString& t) {
        return Lee("XProduccion", Entrada(posicion, campo, t), "InOrden");
    };
    EXPECT_EQ(partes(0, "Parte", ""), QStringList({"000001", "000002"}));
    // Part 000002, dated 2026-02-01, falls before the typed 15/02/26 and is left out. Part 000001,
    // dated 2026-03-01, comes after it and is listed.
    EXPECT_EQ(partes(1, "Fecha", "15/02/26"), QStringList({"000001"}));
    EXPECT_EQ(partes(3, "Denominación", "tablero"), QStringList({"000001", "000002"}));
    // Text that is not a date is refused with the search's own error, not sent to the server.
    EXPECT_THROW(Construye("XProduccion", Entrada(1, "Fecha", "ayer")), ErrorBusqueda);
}

// Runs every query and field (no -1 here) with each text of the injection corpus. A built
// statement must not contain the typed text, and it must read without error.
TEST_F(EmpresaBusquedasLaboratorioTest, NingunTextoTecleadoEntraEnLaSentencia) {
    const struct {
        const char* conjunto;
        QStringList campos;
        quint8 tipo;
    } campos[] = {
        {"XPaciente", {"Denominación", "Código Paciente"}, 50},
        {"XClinica", {"Denominación", "Código Clinica"}, 51},
        {"XDoctor", {"Denominación", "Código Doctor"}, 52},
        {"XMaterial", {"Denominación", "Código Material"}, 54},
        {"XProducto", {"Denominación", "Código Producto"}, 55},
        {"XChicos", {"Cualquiera"}, 71},
        {"XProduccion", {"Parte", "Fecha", "Material", "Denominación"}, 73},
        {"XProductoPro", {"Cualquiera"}, 76},
        {"XLineasPro", {"Linea"}, 74},
        {"XMaquinasPro", {"Máquina"}, 75},
        {"XFormatosPro", {"Cualquiera"}, 78},
        {"XOrdenPro", {"Orden", "Denominación"}, 85},
        {"XCabTerceros", {"Salida", "Denominación"}, 87},
        {"XAgenda", {"Cualquiera"}, 77},
    };
    pruebas::PeticionConsulta().ClinicaTrabajo = "C1";
    for (const auto& c : campos) {
        for (int i = 0; i < c.campos.size(); ++i) {
            for (const QString& t : pruebas::CorpusInyeccion()) {
                // Only the first 20 characters of the text go into the trace, which keeps long
                // corpus entries short.
                SCOPED_TRACE(QString("%1 %2 '%3'").arg(c.conjunto, c.campos[i], t.left(20)).toStdString());
                SentenciaSQL s;
                try {
                    s = Construye(c.conjunto, Entrada(i, c.campos[i], t, c.tipo));
                } catch (const ErrorBusqueda&) {
                    continue;  // the search's own message
                }
                // SinTextoTecleado checks the typed text against the statement lines.
                EXPECT_TRUE(pruebas::SinTextoTecleado(s, t));
                if (!s.Lineas.isEmpty()) {
                    EXPECT_NO_THROW(pruebas::Lee(empresa.db(), s, QString()));
                }
            }
        }
    }
}

}  // namespace
