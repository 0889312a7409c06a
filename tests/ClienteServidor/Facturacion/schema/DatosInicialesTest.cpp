// The starting data: the four data files as shipped, the loaders on small fixture files, and the
// basic accounts, concepts, payment method and warehouse.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include "ClienteServidor/Facturacion/catalogo/Catalogo.h"
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "EsquemaPrueba.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/RutasPrueba.h"

// Readable failures: texts print as texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The data folder of the sources.
QString CarpetaDatosFuente() { return pruebas::Fuentes() + QStringLiteral("ClienteServidor/Facturacion/schema/datos"); }

// Points the loaders at a folder while the test runs.
class DatosEn {
public:
    explicit DatosEn(const QString& carpeta)
        : habia_(qEnvironmentVariableIsSet("DALMURO_DATOS_INICIALES")), antes_(qgetenv("DALMURO_DATOS_INICIALES")) {
        qputenv("DALMURO_DATOS_INICIALES", carpeta.toUtf8());
    }
    ~DatosEn() {
        if (habia_)
            qputenv("DALMURO_DATOS_INICIALES", antes_);
        else
            qunsetenv("DALMURO_DATOS_INICIALES");
    }

private:
    bool habia_;
    QByteArray antes_;
};

struct RegistroInstalado {
    core::RegistroMensajes* r;
    RegistroInstalado() {
        auto p = std::make_unique<core::RegistroMensajes>();
        r = p.get();
        core::ServicioMensajes::instala(std::move(p));
    }
    ~RegistroInstalado() { core::ServicioMensajes::instala(nullptr); }
};

// A fresh database with the declared tables the loaders fill.
class DatosIniciales : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* t : {"MaestroCuentas", "NuevoPlan", "CuentasAnuales", "Cuentas", "TotCuentas", "Conceptos",
                              "FormasPago", "Configuracion", "CabVentas", "CabPedidosVentas", "Almacenes"}) {
            TIBDataGet d(&b.db());
            d.Loaded();
            const catalogo::DeclaracionTabla* decl = catalogo::Busca(t);
            ASSERT_NE(decl, nullptr) << t;
            catalogo::Declara(d, *decl);
            d.selectSql = QStringList{QStringLiteral("Select * From ") + t};
            d.CreaTabla();
            d.CreaIndices();
        }
    }

    // Rows of a query, each as its fields' texts joined by "|".
    QStringList Filas(const QString& sql) {
        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql(sql);
        QStringList filas;
        for (s.execQuery(); !s.eof(); s.next()) {
            QStringList campos;
            for (int i = 0; i < s.fieldCount(); ++i) campos << s.field(i).asString();
            filas << campos.join('|');
        }
        s.close();
        t.commit();
        return filas;
    }
    int Cuenta(const QString& tabla) { return Filas("select count(*) from " + tabla).value(0).toInt(); }

    // A data file of the fixture folder.
    void Fichero(const QString& nombre, const QString& texto) {
        QFile f(b.carpeta().fichero(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }

    RegistroInstalado msg;
    pruebas::BaseDatosPrueba b;
};

}  // namespace

TEST_F(DatosIniciales, LosFicherosDelProgramaCarganEnteros) {
    DatosEn datos(CarpetaDatosFuente());
    esquema::CargaMaestroCuentas(b.db());
    esquema::ImportaPlan2008(b.db());
    esquema::ImportaCuentasAnuales(b.db());

    // Every line of the files made it: no line was refused on the way.
    EXPECT_EQ(msg.r->textos(), QStringList{"Importando Cuentas Anuales ...."});
    EXPECT_EQ(Cuenta("MaestroCuentas"), 834);
    EXPECT_EQ(Cuenta("NuevoPlan"), 908);
    EXPECT_EQ(Cuenta("CuentasAnuales"), 264);

    // Masters: three-digit accounts stand as four-character groups, with their mass or expense group
    // and the 2008 code that replaces them.
    EXPECT_EQ(Filas("select CodigoMaestro, Denominacion, Masa, Gasto, Nuevo from MaestroCuentas "
                    "where CodigoMaestro in ('43', '4300', '4720', '5720', '6000', '7000') order by 1"),
              (QStringList{"43|CLIENTES|R||43", "4300|CLIENTES (EUROS)|R||4300",
                           "4720|HACIENDA PÚBLICA, IVA SOPORTADO|R||472",
                           "5720|BANCOS E INSTITUCIONES DE CRÉDITO C/C VISTA, EUROS|D||572",
                           "6000|COMPRAS DE MERCADERÍAS||2|600", "7000|VENTAS DE MERCADERÍAS||1|700"}));
    EXPECT_EQ(Cuenta("MaestroCuentas where Nuevo is null"), 0);

    // The 2008 chart: small-firm mark, upper-cased names, mass and group from the masters.
    EXPECT_EQ(Filas("select Codigo, Denominacion, Masa, Gasto, Pyme from NuevoPlan "
                    "where Codigo in ('43', '430', '572', '1110', '76200') order by 1"),
              (QStringList{"1110|PATRIMONIO NETO POR EMISION DE INSTRUMENTOS FINANCIEROS COMPUESTOS|N||No",
                           "43|CLIENTES|||Si", "430|CLIENTES|R||Si",
                           "572|BANCOS E INSTITUCIONES DE CRÉDITO C/C VISTA, EUROS|D||Si",
                           "76200|INGRESOS DE CRÉDITOS A LARGO PLAZO, EMPRESAS DEL GRUPO||5|Si"}));
    EXPECT_EQ(Cuenta("NuevoPlan where Pyme = 'Si'"), 775);

    // The layout: lines numbered 10 by 10, in file order.
    EXPECT_EQ(Filas("select min(Primario), max(Primario), count(distinct Primario) from CuentasAnuales"),
              QStringList{"10|2640|264"});
    EXPECT_EQ(Filas("select Primario, Tipo, ActivoPasivo, SubTotal, Denominacion, Epigrafe, C01, C02, C30 "
                    "from CuentasAnuales where Denominacion = '3. Otras deudas a corto plazo'"),
              QStringList{"510|BP|PA|E10|3. Otras deudas a corto plazo||1034|1044|"});
}

// What the annual-accounts computations need of the layout: the kinds' subtotal codes, the lines
// they find by text, captions unique within a kind (amounts are written back by caption), and
// every account of the small-firm chart in exactly one line of its statement.
TEST_F(DatosIniciales, ElModeloDeCuentasAnualesCubreElPlanPyme) {
    DatosEn datos(CarpetaDatosFuente());
    esquema::CargaMaestroCuentas(b.db());
    esquema::ImportaPlan2008(b.db());
    esquema::ImportaCuentasAnuales(b.db());

    EXPECT_EQ(Filas("select Epigrafe from CuentasAnuales where Tipo = 'BP' and Epigrafe <> '' order by 1").join(','),
              "E01,E02,E03,E04,E05,E06,E07,E08,E09,E10,E11");
    EXPECT_EQ(Filas("select Epigrafe from CuentasAnuales where Tipo = 'PP' and Epigrafe <> '' order by 1").join(','),
              "E01,E02,E03,E04");
    for (const char* texto :
         {"Patrimonio Neto y Pasivo", "Total Activo( A+B )", "Total Patrimonio Neto y Pasivo( A+B+C )"})
        EXPECT_EQ(Cuenta(QStringLiteral("CuentasAnuales where Tipo = 'BP' and Denominacion = '%1'").arg(texto)), 1)
            << texto;
    EXPECT_EQ(Cuenta("CuentasAnuales where Tipo = 'BP' and upper(Denominacion) containing 'RESULTADO DEL EJERCICIO'"),
              1);
    EXPECT_EQ(Filas("select Tipo, Denominacion from CuentasAnuales group by 1, 2 having count(*) > 1"), QStringList{});
    // The lines of the equity-and-liabilities side come after the line that starts it.
    EXPECT_EQ(Filas("select min(Primario) from CuentasAnuales where Tipo = 'BP' and ActivoPasivo = 'PA'"),
              Filas("select Primario from CuentasAnuales "
                    "where Tipo = 'BP' and Denominacion = 'Patrimonio Neto y Pasivo'"));

    QMap<QString, QList<QStringList>> celdas;  // kind -> cells of each line
    fb::Transaction t(&b.db());
    fb::Statement s(&b.db(), &t);
    s.setSql("select * from CuentasAnuales order by Primario");
    for (s.execQuery(); !s.eof(); s.next()) {
        QStringList l;
        for (int c = 1; c <= 30; ++c)
            if (!s.field(QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'))).asString().trimmed().isEmpty())
                l << s.field(QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'))).asString().trimmed();
        celdas[s.field("Tipo").asString()] << l;
    }
    s.close();
    t.commit();

    int vistas = 0;
    for (const QString& fila : Filas("select Codigo from NuevoPlan where Pyme = 'Si' and char_length(Codigo) >= 3")) {
        const QString tipo = fila < "6" ? "BP" : "PP";
        bool debajo = false;
        const int lineas = pruebas::LineasConCuenta(fila, celdas[tipo], debajo);
        if (lineas == 0 && debajo) continue;
        EXPECT_EQ(lineas, 1) << fila.toStdString();
        ++vistas;
    }
    EXPECT_GT(vistas, 600);
}

TEST_F(DatosIniciales, MaestrosHastaLaLineaVaciaYFicheroMalFormadoNoDejaNada) {
    DatosEn datos(b.carpeta().ruta());
    Fichero("MaestroCuentas", "4300|CLIENTES|R|\n5720|BANCOS|D|\n\n6000|COMPRAS||2\n");
    esquema::CargaMaestroCuentas(b.db());
    EXPECT_EQ(Filas("select CodigoMaestro, Denominacion, Masa, Gasto from MaestroCuentas order by 1"),
              (QStringList{"4300|CLIENTES|R|", "5720|BANCOS|D|"}));

    b.ejecuta("delete from MaestroCuentas");
    struct Caso {
        const char* nombre;
        const char* texto;
    };
    for (const Caso& c :
         {Caso{"tres campos", "4300|CLIENTES|R|\n5720|BANCOS|D\n"}, Caso{"cinco campos", "4300|CLIENTES|R||\n"},
          Caso{"código demasiado largo", "4300|CLIENTES|R|\n43000|CLIENTES|R|\n"},
          Caso{"código repetido", "4300|CLIENTES|R|\n4300|OTROS|R|\n"}}) {
        Fichero("MaestroCuentas", c.texto);
        EXPECT_THROW(esquema::CargaMaestroCuentas(b.db()), fb::Error) << c.nombre;
        EXPECT_EQ(Cuenta("MaestroCuentas"), 0) << c.nombre;
    }

    QFile::remove(b.carpeta().fichero("MaestroCuentas"));
    try {
        esquema::CargaMaestroCuentas(b.db());
        ADD_FAILURE() << "sin fichero";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains("MaestroCuentas")) << e.message().toStdString();
    }
}

TEST_F(DatosIniciales, PlanNuevoSaltaLasLineasQueNoCabenYAnotaLaCorrespondencia) {
    DatosEn datos(b.carpeta().ruta());
    b.ejecuta("insert into MaestroCuentas (CodigoMaestro, Masa, Gasto) values ('6000', '', '2')");
    b.ejecuta("insert into MaestroCuentas (CodigoMaestro, Masa, Gasto) values ('4300', 'R', '')");
    b.ejecuta("insert into MaestroCuentas (CodigoMaestro, Masa, Gasto) values ('43', 'X', '9')");
    b.ejecuta("insert into MaestroCuentas (CodigoMaestro) values ('1000')");
    Fichero("NuevoPlan", ".6000;Compras de mercaderías\n6000;Otra vez\n43;Clientes\n430;Clientes\n6001\n");
    Fichero("NuevoPlanCorrespondencia", "43;43\n430;430\n6000;600\n1000;10000x\n");
    esquema::ImportaPlan2008(b.db());

    // The duplicate code and the line without a name are shown and skipped; the rest is stored.
    EXPECT_EQ(msg.r->textos(), (QStringList{"6000", "6001", "10000x"}));
    EXPECT_EQ(Filas("select Codigo, Denominacion, Masa, Gasto, Pyme from NuevoPlan order by 1"),
              (QStringList{"43|CLIENTES|||Si", "430|CLIENTES|R||Si", "6000|COMPRAS DE MERCADERÍAS||2|No"}));
    // 43 stays 43, 430 is the master 4300; a new code too long for the column is refused.
    EXPECT_EQ(Filas("select CodigoMaestro, Nuevo from MaestroCuentas order by 1"),
              (QStringList{"1000|", "43|43", "4300|430", "6000|600"}));

    // A missing second file loads nothing at all.
    b.ejecuta("delete from NuevoPlan");
    QFile::remove(b.carpeta().fichero("NuevoPlanCorrespondencia"));
    EXPECT_THROW(esquema::ImportaPlan2008(b.db()), fb::Error);
    EXPECT_EQ(Cuenta("NuevoPlan"), 0);
}

TEST_F(DatosIniciales, CuentasAnualesMalFormadoConservaElModeloAnterior) {
    DatosEn datos(b.carpeta().ruta());
    b.ejecuta("insert into CuentasAnuales (Primario, Tipo, Denominacion) values (10, 'BP', 'Anterior')");
    const QString celdas = QString(29, '|');
    Fichero("CuentasAnuales", "BP|AC||Bien||21" + celdas + "\nBP|AC||Corta||21|||\n");
    EXPECT_THROW(esquema::ImportaCuentasAnuales(b.db()), fb::Error);
    QFile::remove(b.carpeta().fichero("CuentasAnuales"));
    EXPECT_THROW(esquema::ImportaCuentasAnuales(b.db()), fb::Error);
    EXPECT_EQ(Filas("select Primario, Denominacion from CuentasAnuales"), QStringList{"10|Anterior"});

    // Texts are cut to their columns; fields beyond the thirtieth cell are ignored.
    Fichero("CuentasAnuales",
            "BPXX9|ACX|E01xxxxxxxx9|" + QString(120, 'D') + "|E02xxxxxxxx9|123456" + celdas + "|sobra\n");
    esquema::ImportaCuentasAnuales(b.db());
    EXPECT_EQ(Filas("select Primario, Tipo, ActivoPasivo, SubTotal, char_length(Denominacion), Epigrafe, C01 "
                    "from CuentasAnuales"),
              QStringList{"10|BPXX|AC|E01xxxxxxx|100|E02xxxxxxx|12345"});
}

TEST_F(DatosIniciales, CuentasBasicasUnaVezCadaUnaConSuFilaDeTotales) {
    esquema::CreaCuentasBasicas(b.db(), esquema::CuentasBasicas{});
    EXPECT_EQ(Cuenta("Cuentas"), 19);
    EXPECT_EQ(Filas("select count(*), count(distinct CodigoTotCuentas), count(Periodo) from TotCuentas "
                    "where CodigoTotCuentas in (select CodigoCuentas from Cuentas)"),
              QStringList{"19|19|0"});
    EXPECT_EQ(Filas("select CodigoCuentas, Denominacion, Masa, Gasto from Cuentas "
                    "where CodigoCuentas in ('477000001', '570000001', '600000001', '665300001') order by 1"),
              (QStringList{"477000001|IVA REPERCUTIDO|E|", "570000001|CAJA|D|", "600000001|COMPRAS||2",
                           "665300001|DESCUENTO PRONTO PAGO VENTAS||1"}));

    // A second run adds nothing; an existing account keeps its own name; an empty code gets none;
    // the two investment items get theirs once set.
    b.ejecuta("update Cuentas set Denominacion = 'MI CAJA' where CodigoCuentas = '570000001'");
    esquema::CuentasBasicas c;
    c.DevolucionCompras.clear();
    c.SoportadoIntracomunitarioInversiones = "472000005";
    esquema::CreaCuentasBasicas(b.db(), c);
    EXPECT_EQ(Cuenta("Cuentas"), 20);
    EXPECT_EQ(Cuenta("TotCuentas"), 20);
    EXPECT_EQ(
        Filas("select Denominacion, Masa from Cuentas where CodigoCuentas in ('570000001', '472000005') order by 1"),
        (QStringList{"IVA SOPORTADO INTRACOMUNITARIO INVERSION|R", "MI CAJA|D"}));

    b.ejecuta("delete from Cuentas where CodigoCuentas = '608000001'");
    b.ejecuta("delete from TotCuentas where CodigoTotCuentas = '608000001'");
    esquema::CreaCuentasBasicas(b.db(), c);
    EXPECT_EQ(Cuenta("Cuentas where Denominacion = 'DEVOLUCION COMPRAS'"), 0);
}

TEST_F(DatosIniciales, ConceptosYFormaDePagoSoloEnTablasVacias) {
    esquema::ConceptosBasicos conceptos;
    conceptos.Cobros = 1;  // the same code as the issued invoices: one concept, first name
    esquema::CreaConceptosBasicos(b.db(), conceptos);
    EXPECT_EQ(Filas("select CodigoConceptos, Denominacion from Conceptos order by 1"),
              (QStringList{"1|Nuestra Factura", "2|Nuestro Abono", "3|Su Factura", "4|Su Abono", "6|Pago Factura",
                           "30|Apertura", "31|Cierre"}));
    b.ejecuta("delete from Conceptos where CodigoConceptos <> 31");
    esquema::CreaConceptosBasicos(b.db(), esquema::ConceptosBasicos{});
    EXPECT_EQ(Filas("select CodigoConceptos from Conceptos"), QStringList{"31"});

    esquema::CreaFormaPagoBasica(b.db());
    EXPECT_EQ(Filas("select CodigoFormasPago, Denominacion, Dia01, Tanto01, ListaRecibo, MedioPago, RecibeDocumento, "
                    "Dia02 from FormasPago"),
              QStringList{"1|Contado|0|100|No|Efectivo|No|"});
    b.ejecuta("update FormasPago set CodigoFormasPago = 7");
    esquema::CreaFormaPagoBasica(b.db());
    EXPECT_EQ(Filas("select CodigoFormasPago from FormasPago"), QStringList{"7"});
}

// Warehouse 1, the one a user without any works in, with the company's counter series and account
// (so that a company switched to several warehouses sells as before); never into a table with rows.
TEST_F(DatosIniciales, ElAlmacenUnoLlevaLasSeriesYLaCuentaDelMostradorSoloEnTablaVacia) {
    b.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'CTATPVCV', '430999999')");
    b.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'SerieTpvCV', 'TX')");
    b.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'SERIETPVFRACV', 'F')");
    b.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('PEPE', 'SERIETPVCV', 'Z')");
    esquema::CreaAlmacenBasico(b.db());
    EXPECT_EQ(Filas("select CodigoAlmacenes, Denominacion, SerieTicketTPV, SerieFacturaTPV, CuentaTPV from Almacenes"),
              QStringList{"1|Almacen 1|T|F|430999999"});

    b.ejecuta("delete from Almacenes");
    b.ejecuta("insert into Almacenes (CodigoAlmacenes, Denominacion) values (5, 'Nave Sur')");
    esquema::CreaAlmacenBasico(b.db());
    EXPECT_EQ(Filas("select CodigoAlmacenes from Almacenes"), QStringList{"5"});
}

TEST_F(DatosIniciales, CodigosDeLaEmpresaDesdeConfiguracion) {
    b.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'CAJA', '570000009XX')");
    b.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'COBROS', '15')");
    b.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('PEPE', 'PAGOS', '16')");
    const esquema::CuentasBasicas c = esquema::LeeCuentasBasicas(b.db());
    EXPECT_EQ(c.Caja, "570000009");
    EXPECT_EQ(c.Repercutido, "");
    const esquema::ConceptosBasicos k = esquema::LeeConceptosBasicos(b.db());
    EXPECT_EQ(k.Cobros, 15);
    EXPECT_EQ(k.Pagos, 0);
}

// A company made while the counter-sale account started as 430000001: the item moves to today's
// starting value only while nothing uses that account; an account chosen by the firm, another
// user's item or an account in use stay as they are.
TEST_F(DatosIniciales, LaCuentaDeContadoInicialSeApartaSiNadieLaUsa) {
    const struct {
        const char* caso;
        const char* valor;
        const char* usuario;
        const char* uso;  // statement that puts the account to use first
        bool movida;
        const char* queda;
    } casos[] = {
        {"sin uso", "430000001", "SYSDBA", "", true, "430999999"},
        {"usuario en minúsculas", "430000001 ", "sysdba", "", true, "430999999"},
        {"cliente creado", "430000001", "SYSDBA",
         "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000001', 1, 'Reformas Levante SL' )",
         false, "430000001"},
        {"albarán", "430000001", "SYSDBA", "insert into CabVentas( Documento, Cliente ) values( 1, '430000001' )",
         false, "430000001"},
        {"pedido", "430000001", "SYSDBA", "insert into CabPedidosVentas( Documento, Cliente ) values( 1, '430000001' )",
         false, "430000001"},
        {"elegida por la empresa", "430000077", "SYSDBA", "", false, "430000077"},
        {"de otro usuario", "430000001", "PEPE", "", false, "430000001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const char* t : {"Configuracion", "Cuentas", "CabVentas", "CabPedidosVentas"})
            b.ejecuta(QString("delete from ") + t);
        b.ejecuta(QString("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('%1', 'CtaTPVCV', '%2')")
                      .arg(c.usuario, c.valor));
        if (*c.uso) b.ejecuta(c.uso);
        EXPECT_EQ(esquema::ApartaCuentaContado(b.db()), c.movida);
        EXPECT_EQ(Filas("select trim( ValorItem ) from Configuracion"), QStringList{c.queda});
    }
}
