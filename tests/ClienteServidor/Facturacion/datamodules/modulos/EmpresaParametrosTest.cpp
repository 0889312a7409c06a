// Company parameters loaded from "Configuracion" into the shared record, the user's warehouse,
// the configuration cache and the VAT change of September 2012, on a copy of the template company.
#include <gtest/gtest.h>

#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

// Texts in failure messages as text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class EmpresaParametrosTest : public pruebas::ParametrosPrueba {};

TEST_F(EmpresaParametrosTest, CargaLosItemsDeLaEmpresaEnElRegistro) {
    Arranca();
    // The workstation's own row wins over the company's.
    Item(TIBFunciones::UsuarioWindows(), "Entrada", "empresas");
    // With the last argument set, a second Entrada row is added for SYSDBA; the expected value
    // shows the workstation's row is still the one loaded, upper-cased to EMPRESAS.
    Item("SYSDBA", "Entrada", "otra", true);
    Empresa("NombreEmpresa", "Azulejos Levante SL");
    // PostalEmpresa keeps only two characters, so 46001 reads back as 46.
    Empresa("PostalEmpresa", "46001");
    Empresa("Nemotecnico", "azl");
    // Longer than its field: the expected value keeps the first 38 characters, ending in the space
    // before the last word.
    Empresa("DireccionEmpresa", "Avenida de las Cortes Valencianas 123 bajo");
    // The account field holds nine characters, so 4720000019999 reads back as 472000001.
    Empresa("Soportado", "4720000019999");
    // MayorRetenciones holds four characters: 47510 becomes 4751.
    Empresa("MayorRetenciones", "47510");
    Empresa("NumeroAlmacenes", "3");
    // Written with a decimal comma; the expectation is 2.5.
    Empresa("IPC", "2,5");
    Empresa("Iva4", "5,5");
    Empresa("RetencionProfesionales", "15");
    // Not a number, so the integer field is expected to load as 0.
    Empresa("FacturaEmitida", "abc");
    // A switch keeps two characters, so Sisi reads back as Si.
    Empresa("GranEmpresa", "Sisi");
    // Loaded upper-cased: linea becomes LINEA.
    Empresa("DescuentoCV", "linea");
    // Row removed and the field preset to 99, so the 0 expected after loading shows that a missing
    // item resets the field instead of leaving the old value.
    QuitaItem("Cobros");
    TAp().Cobros = 99;

    CargaParametros();
    const TRegistroAp& ap = TAp();
    EXPECT_EQ(ap.EntradaPuesto, "EMPRESAS");
    EXPECT_EQ(ap.NombreEmpresa, "Azulejos Levante SL");
    EXPECT_EQ(ap.PostalEmpresa.texto(), "46");  // the province
    EXPECT_EQ(ap.Nemotecnico, "AZL");
    EXPECT_EQ(ap.DireccionEmpresa.texto(), "Avenida de las Cortes Valencianas 123 ");
    EXPECT_EQ(ap.Soportado.texto(), "472000001");
    EXPECT_EQ(ap.MayorRetenciones.texto(), "4751");
    EXPECT_EQ(ap.NumeroAlmacenes, 3);
    EXPECT_EQ(ap.GranEmpresa.texto(), "Si");
    EXPECT_EQ(ap.DescuentoCV.texto(), "LINEA");
    EXPECT_DOUBLE_EQ(ap.IPC, 2.5);
    EXPECT_DOUBLE_EQ(ap.RetencionProfesionales, 15);
    EXPECT_EQ(ap.FacturaEmitida, 0);  // not a number
    EXPECT_EQ(ap.Cobros, 0);          // missing
    // The template's starting values, one of them stored with "." ("0.5").
    EXPECT_EQ(ap.ConceptoApertura, 30);
    EXPECT_EQ(ap.IvaDefecto, 2);
    EXPECT_EQ(ap.VentasDefecto.texto(), "700000001");
    EXPECT_DOUBLE_EQ(ap.Iva1, 10);
    EXPECT_DOUBLE_EQ(ap.Iva2, 21);
    EXPECT_DOUBLE_EQ(ap.Iva4, 5.5);
    EXPECT_DOUBLE_EQ(ap.Recargo2, 5.2);
    EXPECT_DOUBLE_EQ(ap.Recargo3, 0.5);
    EXPECT_DOUBLE_EQ(ap.IvaReducidoAnterior, 8);
    EXPECT_DOUBLE_EQ(ap.IvaGeneralAnterior, 18);
    EXPECT_DOUBLE_EQ(ap.RecargoReducidoAnterior, 1);
    EXPECT_DOUBLE_EQ(ap.RecargoGeneralAnterior, 4);
    // Built from the shared folder given by TIBFunciones at run time, so the expectation does not
    // depend on the machine.
    EXPECT_EQ(ap.FicheroComunica, TIBFunciones::MisCompartidos() + "Comunica.Zip");
}

TEST_F(EmpresaParametrosTest, ComodinPorDefectoYDeUnCaracter) {
    Arranca();
    // An empty value falls back to '*', a single character is kept, and a longer value keeps only
    // its first character.
    const std::pair<const char*, const char*> casos[] = {{"", "*"}, {"?", "?"}, {"ABC", "A"}};
    for (const auto& [valor, esperado] : casos) {
        SCOPED_TRACE(valor);
        Empresa("Comodin", valor);
        CargaParametros();
        EXPECT_EQ(TAp().Comodin.texto(), esperado);
    }
    // A missing item gives '*' as well, the same as an empty value.
    QuitaItem("Comodin");
    CargaParametros();
    EXPECT_EQ(TAp().Comodin.texto(), "*");
}

TEST_F(EmpresaParametrosTest, LosTiposDeIvaDejanElUsuarioDelLectorComoEstaba) {
    Arranca();
    // Written for OTRO only; the expected 99 shows that a row belonging to another user is found.
    Item("OTRO", "Iva1", "99");
    Empresa("Iva2", "21");
    // With the last argument set, OTRO's Iva2 row sits beside the company's 21, and the company's
    // value is the one expected.
    Item("OTRO", "Iva2", "99", true);
    // The reader is opened and its user switched to OTRO before loading, so the final check shows
    // that CargaTiposIva puts back the user it found.
    DMFactu().Aplicacion->AbreConfiguracion();
    DMFactu().Aplicacion->Usuario = QString("OTRO");
    DMFactu().CargaTiposIva();
    // Read as the company's; an item only the other user has is still found.
    EXPECT_DOUBLE_EQ(TAp().Iva1, 99);
    EXPECT_DOUBLE_EQ(TAp().Iva2, 21);
    EXPECT_EQ(DMFactu().Aplicacion->Usuario.texto(), "OTRO");
}

TEST_F(EmpresaParametrosTest, AlmacenYCajaDelUsuario) {
    Arranca();
    // User 2 has warehouse 3 and cash box 4; user 3 has warehouse 5 and no cash box.
    empresa.ejecuta("insert into Usuarios (CodigoUsuarios, Almacen, Caja) values (2, 3, 4)");
    empresa.ejecuta("insert into Usuarios (CodigoUsuarios, Almacen) values (3, 5)");
    empresa.ejecuta(
        "insert into Almacenes (CodigoAlmacenes, Denominacion, Comunica) values (3, 'Almacen Norte', 'Norte.Zip')");
    // Warehouse 5 has no name and no archive, which is the case of the third row of the table.
    empresa.ejecuta("insert into Almacenes (CodigoAlmacenes) values (5)");
    // A new company's first user has warehouse 1: this one is given none.
    empresa.ejecuta("update Usuarios set Almacen = null where CodigoUsuarios = 1");
    struct Caso {
        int usuario;
        const char *almacen, *multi;
        int caja;
        const char *nombre, *comunica;
        bool aviso;
    };
    const Caso casos[] = {
        // No warehouse: the warning and warehouse 1, the one a new company starts with (no archive).
        {1, "1", "No", 0, "Almacen 1", "", true},
        {2, "3", "Si", 4, "Almacen Norte", "Norte.Zip", false},
        // A warehouse without name or archive: the name stays, the archive goes.
        {3, "5", "Si", 0, "Antes", "", false},
        // A user who does not exist reads as one without warehouse.
        {9, "1", "No", 0, "Almacen 1", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        // Messages are cleared so that each case sees only its own warning.
        mensajes->limpia();
        TAp().CodigoUsuario = c.usuario;
        // Preset to values that no case expects, so each expectation proves the loader wrote the
        // field; the name Antes surviving for user 3 shows that a missing name is not written.
        TAp().CajaUsuario = 7;
        TAp().NombreAlmacen = "Antes";
        TAp().FicheroComunica = "Antes.Zip";
        DMFactu().CargaAlmacenUsuario();
        EXPECT_EQ(TAp().AlmacenUsuario.texto(), c.almacen);
        EXPECT_EQ(TAp().MultiAlmacenUsuario.texto(), c.multi);
        EXPECT_EQ(TAp().CajaUsuario, c.caja);
        EXPECT_EQ(TAp().NombreAlmacen, c.nombre);
        EXPECT_EQ(TAp().FicheroComunica, c.comunica);
        EXPECT_EQ(mensajes->textos(),
                  c.aviso ? QStringList{"Recuerde que debe Asignar un Almacen por Defecto ..."} : QStringList{});
        // Whatever the case, the auxiliary transaction must be closed again after the load.
        EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
    }
}

TEST_F(EmpresaParametrosTest, AlmacenSinBaseDeDatosNoCambiaNada) {
    Arranca();
    // The connection is dropped: the loader must return without throwing and leave the preset
    // warehouse fields and the messages untouched.
    DMFactu().DataFactu.disconnect();
    TAp().CodigoUsuario = 1;
    TAp().AlmacenUsuario = QString("4");
    TAp().MultiAlmacenUsuario = QString("Si");
    EXPECT_NO_THROW(DMFactu().CargaAlmacenUsuario());
    EXPECT_EQ(TAp().AlmacenUsuario.texto(), "4");
    EXPECT_EQ(TAp().MultiAlmacenUsuario.texto(), "Si");
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaParametrosTest, LaCacheLeeCadaItemUnaVez) {
    Arranca();
    TDMFactu& f = DMFactu();
    QuitaItem("ItemNuevo");
    // The first read of an absent item stores the empty answer in the cache.
    EXPECT_EQ(f.SacaItemConfiguracion("ItemNuevo"), "");
    // Written by another workstation meanwhile: not seen, the empty answer was kept.
    Item("SYSDBA", "ITEMNUEVO", "Si");
    EXPECT_EQ(f.SacaItemConfiguracion("itemnuevo"), "");
    // Names are stored upper-cased, so ItemNuevo and itemnuevo share one entry.
    ASSERT_EQ(f.CacheConfiguracion.size(), 1u);
    EXPECT_EQ(f.CacheConfiguracion[0].Nombre.texto(), "ITEMNUEVO");
    // Emptying the cache sends the next read back to the database, which now finds the row.
    f.VaciaCacheConfiguracion();
    EXPECT_EQ(f.SacaItemConfiguracion("ItemNuevo"), "Si");
    // Any user's row, the name in any case.
    Item("OTRO", "RegistroLV", "No");
    EXPECT_EQ(f.SacaItemConfiguracion("registrolv"), "No");
    // The internal statement's transaction is closed again after each read.
    EXPECT_FALSE(f.FConfiguracion.IBSQLInterno.transaction()->active());
    // One entry each for ITEMNUEVO and REGISTROLV.
    EXPECT_EQ(f.CacheConfiguracion.size(), 2u);
}

TEST_F(EmpresaParametrosTest, ValoresPropiosEnLaCache) {
    Arranca();
    TDMFactu& f = DMFactu();
    // Never read from the database, even for an item the table has.
    EXPECT_EQ(f.SacaItemCache("NombreEmpresa"), "");
    // Setting the same name again in another case replaces the value, and the size stays at 1.
    f.PonItemCache("camarero", "Juan");
    EXPECT_EQ(f.SacaItemCache("CAMARERO"), "Juan");
    f.PonItemCache("Camarero", "Ana");
    EXPECT_EQ(f.SacaItemCache("camarero"), "Ana");
    EXPECT_EQ(f.CacheConfiguracion.size(), 1u);
    // Set here, read through the item reader without touching the database.
    EXPECT_EQ(f.SacaItemConfiguracion("CAMARERO"), "Ana");
    f.BorraItemCache("CaMaReRo");
    EXPECT_EQ(f.SacaItemCache("camarero"), "");
    EXPECT_TRUE(f.CacheConfiguracion.empty());
    // Removing a name that is not there must not fail.
    f.BorraItemCache("camarero");  // nothing to remove
}

TEST_F(EmpresaParametrosTest, UnaLecturaFallidaNoQuedaEnLaCache) {
    Arranca();
    TDMFactu& f = DMFactu();
    // With no connection the read gives an empty answer, and that failure is not kept as a cached
    // empty value.
    f.DataFactu.disconnect();
    EXPECT_EQ(f.SacaItemConfiguracion("NombreEmpresa"), "");
    EXPECT_TRUE(f.CacheConfiguracion.empty());
    EXPECT_EQ(f.LocalizaItemConfiguracion("NombreEmpresa"), "");
}

TEST_F(EmpresaParametrosTest, LocalizaItemPorSuCodigoEnMayusculas) {
    Arranca();
    // The code is stored in capitals by OTRO; the lookup upper-cases miItem and finds it whatever
    // the user.
    Item("OTRO", "MIITEM", "uno");
    Item("SYSDBA", "OtroItem", "dos");
    // The configuration dataset is closed first, and the lookup must still answer.
    DMFactu().FConfiguracion.close();
    EXPECT_EQ(DMFactu().LocalizaItemConfiguracion("miItem"), "uno");
    // The stored code is compared as it stands with the upper-cased name.
    EXPECT_EQ(DMFactu().LocalizaItemConfiguracion("OtroItem"), "");
    EXPECT_EQ(DMFactu().LocalizaItemConfiguracion("NoEsta"), "");
}

// Prepara writes through SQL and the Empresa helper, and some tests call it before Arranca;
// Articulos, Disenos and Tipos read rows back as text lists for comparison.
class EmpresaIva2012Test : public pruebas::ParametrosPrueba {
protected:
    // Rates before the change, and articles and design texts that show what moves.
    void Prepara() {
        // Rates before the change are 8 and 18, with surcharges 1 and 4; after it the tests expect
        // 10, 21, 1.4 and 5.2.
        Empresa("Iva1", "8");
        Empresa("Iva2", "18");
        Empresa("Recargo1", "1");
        Empresa("Recargo2", "4");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, TipoIva, Iva) values ('A1', '1', '8')");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, TipoIva, Iva) values ('A2', '2', '18')");
        // A3 has no class and rate 18, and it is expected to come out as class 2 at 21; A4 has
        // class 0 and rate 8, and is expected as class 1 at 10.
        empresa.ejecuta("insert into Articulos (CodigoArticulos, TipoIva, Iva) values ('A3', null, '18')");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, TipoIva, Iva) values ('A4', '0', '8')");
        // A5 has class 3, and it is expected to stay at 3/4 through the change.
        empresa.ejecuta("insert into Articulos (CodigoArticulos, TipoIva, Iva) values ('A5', '3', '4')");
        empresa.ejecuta("delete from DisenosDocumentos");  // only the design texts of this test
        // Only a text that is exactly one of the old percentages is expected to become a TantoIva
        // field of TemCabVentas: 18% becomes TantoIva2, 8% TantoIva1 and 4% TantoIva3; 'IVA 18%'
        // and Hoja stay as they are.
        const char* const textos[][2] = {{"1", "18%"}, {"2", "8%"}, {"3", "4%"}, {"4", "IVA 18%"}, {"5", "Hoja"}};
        for (const auto& t : textos)
            empresa.ejecuta(
                QString("insert into DisenosDocumentos (Primario, Objeto, Texto) values (%1, 'Texto', '%2')")
                    .arg(t[0], t[1]));
        // A table field whose text is 18 is not a text object, and it is expected unchanged.
        empresa.ejecuta("insert into DisenosDocumentos (Primario, Objeto, Texto) values (6, 'Campo Tabla', '18')");
    }
    QStringList Articulos() {
        // Each article as class/rate, with a null class shown as blank, ordered by code.
        return Columna("select coalesce(TipoIva, '') || '/' || Iva from Articulos order by CodigoArticulos");
    }
    QStringList Disenos() {
        // One string per design row: object, source table, text, field name and picture, with
        // nulls shown as blanks.
        return Columna(
            "select Objeto || '/' || coalesce(TablaFuente, '') || '/' || Texto || '/' ||"
            " coalesce(NombreCampo, '') || '/' || coalesce(TipoPicture, '') from DisenosDocumentos order by Primario");
    }
    QStringList Tipos() {
        // The four rate items as NAME=value, matched whatever the case of the stored code, sorted
        // by that string.
        return Columna(
            "select Upper(CodigoItem) || '=' || ValorItem from Configuracion"
            " where Upper(CodigoItem) in ('IVA1', 'IVA2', 'RECARGO1', 'RECARGO2') order by 1");
    }
};

TEST_F(EmpresaIva2012Test, DesdeSeptiembreTodoPasaALosTiposNuevos) {
    // The clock is set inside the change's range; the test requires TramoPeriodo to be 2 at that
    // moment before going on.
    Arranca(QDateTime(QDate(2012, 9, 15), QTime(10, 0)));
    ASSERT_EQ(TAp().TramoPeriodo, 2);
    Prepara();
    CargaParametros();
    DMFactu().AplicaCambioIva2012();

    EXPECT_DOUBLE_EQ(TAp().Iva1, 10);
    EXPECT_DOUBLE_EQ(TAp().Iva2, 21);
    EXPECT_DOUBLE_EQ(TAp().Recargo1, 1.4);
    EXPECT_DOUBLE_EQ(TAp().Recargo2, 5.2);
    // The new rates are also written back to Configuracion, with '.' as the decimal separator.
    EXPECT_EQ(Tipos(), QStringList({"IVA1=10", "IVA2=21", "RECARGO1=1.4", "RECARGO2=5.2"}));
    // Articles without a class take it from their rate first; other classes stay.
    EXPECT_EQ(Articulos(), QStringList({"1/10", "2/21", "2/21", "1/10", "3/4"}));
    EXPECT_EQ(Disenos(), QStringList({"Campo Tabla/TemCabVentas/TantoIva2<-TemCabVentas/TANTOIVA2/Entero",
                                      "Campo Tabla/TemCabVentas/TantoIva1<-TemCabVentas/TANTOIVA1/Entero",
                                      "Campo Tabla/TemCabVentas/TantoIva3<-TemCabVentas/TANTOIVA3/Entero",
                                      "Texto//IVA 18%//", "Texto//Hoja//", "Campo Tabla//18//"}));
    EXPECT_EQ(mensajes->textos(), QStringList{});
    // With no sales carrying a surcharge, no reload is asked and the application is not ended.
    EXPECT_FALSE(DMFactu().FinAplicacion);
    // Both transactions used by the change must end closed.
    EXPECT_FALSE(DMFactu().FArticulos.IBSQLInterno.transaction()->active());
    EXPECT_FALSE(DMFactu().FConfiguracion.transaction()->active());

    // A second start finds nothing left to change.
    CargaParametros();
    DMFactu().AplicaCambioIva2012();
    EXPECT_EQ(Tipos(), QStringList({"IVA1=10", "IVA2=21", "RECARGO1=1.4", "RECARGO2=5.2"}));
    EXPECT_EQ(Articulos(), QStringList({"1/10", "2/21", "2/21", "1/10", "3/4"}));
}

TEST_F(EmpresaIva2012Test, FueraDelTramoNoHaceNada) {
    const QDateTime momentos[] = {QDateTime(QDate(2012, 8, 31), QTime(12, 0)),
                                  QDateTime(QDate(2012, 9, 1), QTime(5, 59)),
                                  QDateTime(QDate(2013, 9, 15), QTime(12, 0))};
    // Prepared once for all moments; every Arranca starts over the same rows, and the expectations
    // show that nothing is ever written.
    Prepara();
    for (const QDateTime& m : momentos) {
        SCOPED_TRACE(m.toString().toStdString());
        Arranca(m);
        CargaParametros();
        DMFactu().AplicaCambioIva2012();
        EXPECT_DOUBLE_EQ(TAp().Iva1, 8);
        EXPECT_EQ(Tipos(), QStringList({"IVA1=8", "IVA2=18", "RECARGO1=1", "RECARGO2=4"}));
        EXPECT_EQ(Articulos(), QStringList({"1/8", "2/18", "/18", "0/8", "3/4"}));
    }
}

TEST_F(EmpresaIva2012Test, VentasConRecargoPidenRecargarUnaVez) {
    Arranca(QDateTime(QDate(2012, 9, 15), QTime(10, 0)));
    Prepara();
    // Version is set so the test can see it reset to 0 when a reload is requested.
    Empresa("Version", "621");
    // A sales document of the period with a surcharge amount in Re1; this is what makes the change
    // ask for a reload.
    empresa.ejecuta("insert into CabVentas (Documento, Periodo) values (1, '2012')");
    empresa.ejecuta("update or insert into TotVentas (Documento, Re1) values (1, 3.5) matching (Documento)");
    CargaParametros();
    DMFactu().AplicaCambioIva2012();
    EXPECT_EQ(mensajes->textos(), QStringList{"Vuelva a Cargar la Aplicación ..."});
    EXPECT_TRUE(DMFactu().FinAplicacion);
    EXPECT_EQ(Columna("select ValorItem from Configuracion where CodigoItem = 'RECARGO2012'"), QStringList{"Si"});
    EXPECT_EQ(Columna("select ValorItem from Configuracion where Upper(CodigoItem) = 'VERSION'"), QStringList{"0"});

    // The next start goes through the adjustment and comes back here: once is enough.
    Empresa("Version", "621");
    mensajes->limpia();
    // Reset by hand, as a new start would do.
    DMFactu().FinAplicacion = false;
    CargaParametros();
    DMFactu().AplicaCambioIva2012();
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_FALSE(DMFactu().FinAplicacion);
    // RECARGO2012 is still Si and Version keeps 621, so the reload request is made only once.
    EXPECT_EQ(Columna("select ValorItem from Configuracion where CodigoItem = 'RECARGO2012'"), QStringList{"Si"});
    EXPECT_EQ(Columna("select ValorItem from Configuracion where Upper(CodigoItem) = 'VERSION'"), QStringList{"621"});
}

TEST_F(EmpresaIva2012Test, UnFalloNoDejaNadaCambiado) {
    Prepara();
    // The design texts are written last: the refusal comes after the articles and the rates.
    empresa.ejecuta("create exception EFalloIva2012 'Disenos bloqueados'");
    // Raises the exception on every update of a design row, so the change fails at its last step.
    empresa.ejecuta(
        "create trigger TFalloIva2012 for DisenosDocumentos before update as "
        "begin exception EFalloIva2012; end");
    Arranca(QDateTime(QDate(2012, 9, 15), QTime(10, 0)));
    CargaParametros();
    // The designs are captured first, to compare them after the failure.
    const QStringList disenos = Disenos();

    // The error reaches the caller as fb::Error, and articles, rates, designs and the loaded
    // values are all expected as they were before.
    EXPECT_THROW(DMFactu().AplicaCambioIva2012(), fb::Error);
    EXPECT_EQ(Articulos(), QStringList({"1/8", "2/18", "/18", "0/8", "3/4"}));
    EXPECT_EQ(Tipos(), QStringList({"IVA1=8", "IVA2=18", "RECARGO1=1", "RECARGO2=4"}));
    EXPECT_EQ(Disenos(), disenos);
    EXPECT_DOUBLE_EQ(TAp().Iva1, 8);
    EXPECT_DOUBLE_EQ(TAp().Iva2, 18);
    EXPECT_DOUBLE_EQ(TAp().Recargo1, 1);
    EXPECT_DOUBLE_EQ(TAp().Recargo2, 4);
    EXPECT_FALSE(DMFactu().FinAplicacion);

    // Once the designs can be written again, the next start makes the whole change.
    modulos.reset();
    empresa.ejecuta("drop trigger TFalloIva2012");
    Arranca(QDateTime(QDate(2012, 9, 15), QTime(10, 0)));
    CargaParametros();
    DMFactu().AplicaCambioIva2012();
    EXPECT_EQ(Tipos(), QStringList({"IVA1=10", "IVA2=21", "RECARGO1=1.4", "RECARGO2=5.2"}));
    EXPECT_EQ(Articulos(), QStringList({"1/10", "2/21", "2/21", "1/10", "3/4"}));
}

}  // namespace
