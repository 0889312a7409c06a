// The production module: numbering of orders, work parts and third-party documents, the print
// queries, lines and machines, worked minutes with the lunch break, and mould code registration
// in the shared moulds database.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

// Describes one case: break start and end, shift start and end (each as hour and minute), the
// start and end days in dd/mm/yy, and the minutes expected.
struct CasoMinutos {
    int descansoIni[2], descansoFin[2];
    int ini[2], fin[2];
    const char* diaIni;
    const char* diaFin;
    int minutos;
};

TEST(ProduMinutosTest, DescansoYDias) {
    ModulosDatos modulos;
    // Worked examples. 8:00 to 17:00 is 540 minutes, less the 60-minute break, giving 480. 8:00 to
    // 13:30 is 330, less the 30 minutes inside the break, giving 300. Across three days: 900 (8:00
    // to midnight, less 60), plus 1380 (a whole day, less 60), plus 960 (midnight to 17:00, less
    // 60). The night shift from 22:00 to 6:00 never reaches the break.
    const CasoMinutos casos[] = {
        {{13, 0}, {14, 0}, {8, 0}, {17, 0}, "05/03/26", "05/03/26", 480},
        {{13, 0}, {14, 0}, {8, 0}, {13, 30}, "05/03/26", "05/03/26", 300},   // ends inside the break
        {{13, 0}, {14, 0}, {13, 30}, {17, 0}, "05/03/26", "05/03/26", 180},  // starts inside it
        {{13, 0}, {14, 0}, {13, 15}, {13, 45}, "05/03/26", "05/03/26", 0},   // wholly inside it
        {{13, 0}, {13, 30}, {12, 0}, {14, 0}, "05/03/26", "05/03/26", 90},
        {{13, 0}, {14, 0}, {22, 0}, {6, 0}, "05/03/26", "06/03/26", 480},  // night shift
        {{13, 0}, {14, 0}, {8, 0}, {17, 0}, "05/03/26", "07/03/26", 900 + 1380 + 960},
        {{13, 0}, {14, 0}, {15, 0}, {15, 0}, "05/03/26", "06/03/26", 1440 - 60},
    };
    // The break is written to OpModulos before each call, and CalculaMinutosTrabajo reads it from
    // there.
    for (const CasoMinutos& c : casos) {
        OpModulos().HoraIniFA = static_cast<qint16>(c.descansoIni[0]);
        OpModulos().MinutoIniFA = static_cast<qint16>(c.descansoIni[1]);
        OpModulos().HoraFinFA = static_cast<qint16>(c.descansoFin[0]);
        OpModulos().MinutoFinFA = static_cast<qint16>(c.descansoFin[1]);
        EXPECT_EQ(DMProdu().CalculaMinutosTrabajo(c.ini[0], c.ini[1], c.fin[0], c.fin[1], c.diaIni, c.diaFin),
                  c.minutos)
            << c.ini[0] << ":" << c.ini[1] << " " << c.diaIni << " -> " << c.fin[0] << ":" << c.fin[1] << " "
            << c.diaFin;
    }
    // A minute value of 60 is out of range and raises ErrorConversion.
    EXPECT_THROW(DMProdu().CalculaMinutosTrabajo(8, 60, 9, 0, "05/03/26", "05/03/26"), FuncionesTexto::ErrorConversion);
}

class EmpresaProduTest : public pruebas::ParametrosPrueba {
protected:
    // Base setup, Arranca and period "2026" before each production test.
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().Periodo = "2026";
    }
};

TEST_F(EmpresaProduTest, NumeracionYExistencia) {
    TDMProdu& p = DMProdu();
    // An empty table gives the series followed by "00000". Only rows of the asked series count, so
    // B00009 does not affect series A.
    EXPECT_EQ(p.UltimoInOrden("A"), "A00000");
    EXPECT_EQ(FuncionesTexto::SiguienteDocumento(p.UltimoInOrden("A")), "A00001");
    empresa.ejecuta("insert into Produccion (Primario, InOrden, ExOrden) values (1, 'A00007', 'X00002')");
    empresa.ejecuta("insert into Produccion (Primario, InOrden, ExOrden) values (2, 'B00009', 'X00005')");
    EXPECT_EQ(p.UltimoInOrden("A"), "A00007");
    EXPECT_EQ(p.UltimoExOrden("X"), "X00005");

    empresa.ejecuta("insert into PartesPro (Primario, Parte) values (1, 'P00003')");
    EXPECT_EQ(p.UltimoPartePro("P"), "P00003");

    // Another period's numbers do not count for the next number, but are still taken.
    empresa.ejecuta(
        "insert into CabTerceros (Documento, Salida, Entrada, Periodo) values (1, 'S00008', 'E00004', '2025')");
    empresa.ejecuta(
        "insert into CabTerceros (Documento, Salida, Entrada, Periodo) values (2, 'S00002', 'E00001', '2026')");
    // S00008 belongs to 2025, so the last number for 2026 is S00002 even though it is lower. The
    // Existe calls find numbers in any period.
    EXPECT_EQ(p.UltimaSalidaTerceros("S"), "S00002");
    EXPECT_EQ(p.UltimaEntradaTerceros("E"), "E00001");
    EXPECT_TRUE(p.ExisteSalidaTerceros("S00008"));
    EXPECT_TRUE(p.ExisteEntradaTerceros("E00004"));
    EXPECT_FALSE(p.ExisteSalidaTerceros("S00009"));

    // A series value cannot change the statement (values that fit the six-character columns).
    EXPECT_EQ(p.UltimoInOrden("A'"), "A'00000");
    EXPECT_FALSE(p.ExisteSalidaTerceros("x'or'1"));

    empresa.ejecuta("insert into FormatosPro (Primario, CodigoFormato, Cliente) values (1, 12, 7)");
    // Returns the format code when that format exists for that customer, and 0 otherwise.
    EXPECT_EQ(p.ExisteFormatoPro(12, 7), 12);
    EXPECT_EQ(p.ExisteFormatoPro(12, 8), 0);
    // Every lookup above must leave its dataset's internal transaction closed.
    for (fb::Transaction* t : {&p.FProduccion.TRSQLInterno, &p.FPartesPro.TRSQLInterno, &p.FCabTerceros.TRSQLInterno,
                               &p.FFormatosPro.TRSQLInterno})
        EXPECT_FALSE(t->active());
}

TEST_F(EmpresaProduTest, LineasYMaquinas) {
    TDMProdu& p = DMProdu();
    // Empty tables give 1. After codes 4 and 9 are inserted, the next codes are 5 and 10.
    EXPECT_EQ(p.UltimaLineaPro(), 1);
    EXPECT_EQ(p.UltimaMaquinaPro(), 1);
    empresa.ejecuta("insert into LineasPro (CodigoLinea, Denominacion) values (4, 'Esmaltado')");
    empresa.ejecuta("insert into MaquinasPro (CodigoMaquina, Denominacion) values (9, 'Prensa 2')");
    EXPECT_EQ(p.UltimaLineaPro(), 5);
    EXPECT_EQ(p.UltimaMaquinaPro(), 10);
    EXPECT_EQ(p.SacaNombreLineaPro(4), "Esmaltado");
    EXPECT_EQ(p.SacaNombreMaquinaPro(9), "Prensa 2");
    // An unknown code gives an empty name rather than an error.
    EXPECT_EQ(p.SacaNombreMaquinaPro(1), "");
}

TEST_F(EmpresaProduTest, ConsultasImpresionPreparadas) {
    TDMProdu& p = DMProdu();
    // Seeds one order, one supplier account with code 3, one third-party document for that
    // account, and one line for that document, so each built query returns one row.
    empresa.ejecuta("insert into CabOrdenPro (Documento, Orden, FechaEmision) values (1, 'O00001', '010526')");
    empresa.ejecuta(
        "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
        "values ('400000003', 3, 'PRO', 'Cerámicas Onda')");
    empresa.ejecuta("insert into CabTerceros (Documento, Salida, Periodo, Codigo) values (1, 'S00001', '2026', 3)");
    empresa.ejecuta("insert into LinTerceros (Primario, Documento, Articulo, Unidades) values (1, 1, 'A1', 4)");

    QStringList cab, terceros, lineas, lista;
    p.MontaSQLCabOrdenPro(cab);
    p.MontaSQLCabTerceros(terceros);
    p.MontaSQLLinTerceros(lineas);
    p.MontaSQLListaOrdenProduccion(lista);

    // PreparaSQL is called before IBSQLInterno is used; each built query is then run on that
    // statement.
    p.FTemCabOrdenPro.PreparaSQL();
    fb::Statement& s = p.FTemCabOrdenPro.IBSQLInterno;
    // The header, third-party and line queries are extended with extra "and" conditions, so each
    // must end where a further condition can follow.
    s.setSql(cab + QStringList{"and CO.Orden = :Orden"});
    s.param("Orden").setString("O00001");
    s.execQuery();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.field("Orden").asString(), "O00001");
    EXPECT_EQ(s.field("FechaEmision").asString(), "010526");
    // fieldIndex only checks that the column is selected, whatever its value.
    EXPECT_GE(s.fieldIndex("Grupo"), 0);

    s.setSql(terceros + QStringList{" and CT.Salida = :Salida", " and CT.Periodo = :Periodo"});
    s.param("Salida").setString("S00001");
    s.param("Periodo").setString("2026");
    s.execQuery();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.field("Denominacion").asString(), "Cerámicas Onda");
    EXPECT_GE(s.fieldIndex("Email"), 0);

    s.setSql(lineas + QStringList{" and L.Documento = 1"});
    s.execQuery();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.field("Articulo").asString().trimmed(), "A1");

    s.setSql(lista);
    EXPECT_NO_THROW(s.prepare());
    // The listing query is only prepared; it must expose five parameters.
    EXPECT_EQ(s.paramCount(), 5);
    // Closes the internal transaction that the queries above used.
    p.FTemCabOrdenPro.TRSQLInterno.rollback();
}

TEST_F(EmpresaProduTest, FechasCortasSegunEstado) {
    TDMProdu& p = DMProdu();
    empresa.ejecuta("insert into Produccion (Primario, FechaDocumento, Siembra) values (1, '0105', '010524')");
    empresa.ejecuta("insert into CabOrdenPro (Documento, Orden, FechaEmision) values (1, 'O00001', '010524')");
    p.FProduccion.Abre();
    p.FCabOrdenPro.Abre();
    // While browsing, the six-digit "010524" shows as "01/05/24" and the four-digit "0105" as
    // "01/05". The order's FechaEmision "010524" shows only "01/05".
    EXPECT_EQ(p.FProduccionSIEMBRAGetText(p.FProduccion.fieldByName("Siembra")), "01/05/24");
    EXPECT_EQ(p.FProduccionFECHADOCUMENTOGetText(p.FProduccion.fieldByName("FechaDocumento")), "01/05");
    EXPECT_EQ(p.FCabOrdenProFECHAEMISIONGetText(p.FCabOrdenPro.fieldByName("FechaEmision")), "01/05");
    p.FProduccion.edit();
    p.FCabOrdenPro.edit();
    // While editing, the same fields show their raw digits.
    EXPECT_EQ(p.FProduccionSIEMBRAGetText(p.FProduccion.fieldByName("Siembra")), "010524");
    EXPECT_EQ(p.FCabOrdenProFECHAEMISIONGetText(p.FCabOrdenPro.fieldByName("FechaEmision")), "010524");
    p.FProduccion.cancel();
    p.FCabOrdenPro.cancel();
}

// Creates the moulds database: a file named TDMProdu::FicheroMoldes in the company folder, with a
// Codigos table and a generator. It then points ServidorInterBase at that folder. Seeds customer 7
// and two articles, one with that customer and one without.
class EmpresaProduMoldesTest : public EmpresaProduTest {
protected:
    void SetUp() override {
        EmpresaProduTest::SetUp();
        // The moulds database lives in the server folder, outside any company.
        fb::Attachment moldes;
        moldes.setDatabaseName(empresa.carpeta().fichero(TDMProdu::FicheroMoldes));
        pruebas::credencialesPrueba(moldes);
        moldes.createDatabase();
        for (const char* sql :
             {"create table Codigos (Primario double precision not null primary key, "
              "Codigo varchar(20), Descripcion varchar(100), Id_Cliente integer, Cliente varchar(100))",
              "create generator GeCodigosMoldes"}) {
            fb::Transaction t(&moldes);
            t.start();
            fb::Statement s(&moldes, &t);
            s.setSql(QString::fromLatin1(sql));
            s.execQuery();
            t.commit();
        }
        // Disconnected here so the module opens the database itself.
        moldes.disconnect();
        DMFactu().ServidorInterBase = empresa.carpeta().ruta();
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
            "values ('430000007', 7, 'CLI', 'Azulejos del Turia')");
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Cliente) values ('M-100', 'Molde 30x60', 7)");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('M-200', 'Molde suelto')");
    }
    // Reads every mould row through the module's own DataCodigo in Primario order, as
    // "Codigo|Descripcion|Id_Cliente|Cliente", with nulls as empty text. It needs DataCodigo to be
    // connected already.
    QStringList Moldes() {
        TDMProdu& p = DMProdu();
        fb::Transaction t(&p.DataCodigo);
        t.start();
        fb::Statement s(&p.DataCodigo, &t);
        s.setSql("select Codigo, Descripcion, Id_Cliente, Cliente from Codigos order by Primario");
        s.execQuery();
        QStringList r;
        for (; !s.eof(); s.next())
            r << s.field(0).asString() + "|" + s.field(1).asString() + "|" + s.field(2).asString() + "|" +
                     s.field(3).asString();
        t.commit();
        return r;
    }
};

TEST_F(EmpresaProduMoldesTest, AltaUnaVezConClienteYSinEl) {
    TDMProdu& p = DMProdu();
    p.AltaCodigoMolde("M-100");
    // The first registration leaves DataCodigo connected, which Moldes relies on.
    ASSERT_TRUE(p.DataCodigo.connected());
    p.AltaCodigoMolde("M-100");  // already there: nothing more
    p.AltaCodigoMolde("M-200");  // no customer: registered with empty values
    EXPECT_EQ(Moldes(), (QStringList{"M-100|Molde 30x60|7|Azulejos del Turia", "M-200|||"}));
    // Registering must leave every transaction it touched closed.
    EXPECT_FALSE(p.TCodigos.active());
    EXPECT_FALSE(p.FCodigos.TRSQLInterno.active());
    EXPECT_FALSE(DMFactu().FArticulos.TRSQLInterno.active());
}

TEST_F(EmpresaProduTest, MoldesInalcanzablesSinAviso) {
    // Points at a folder name that does not exist, so the moulds database cannot be reached.
    DMFactu().ServidorInterBase = empresa.carpeta().fichero("no-existe");
    EXPECT_NO_THROW(DMProdu().AltaCodigoMolde("M-100"));
    EXPECT_FALSE(DMProdu().DataCodigo.connected());
    // The failure is silent: no message is queued for the user.
    EXPECT_TRUE(mensajes->mensajes.empty());
}

}  // namespace
