// The schema-version adjustment at start: nothing for a database at the program's version, the
// newer-database stop, a failed backup that stops everything before a change, the widening and
// version-gated fixes, and one whole adjustment of an older copy of the template with the real
// backup and repair tools.
#include <gtest/gtest.h>
#include <QFileInfo>
#include <QSettings>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

class EmpresaVersionTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TRegistroAp& ap = TAp();
        ap.VersionPrograma = "621";
        ap.BaseDatos = empresa.nombre();
        ap.EdicionCompleta = 1;
        ap.Iva1 = 21;
        ap.Iva2 = 10;
        ap.Iva3 = 4;
        ap.AbonoRecibido = 4;
        DMProcesos().AbreDireccionWeb = [this](const QString& d) { web << d; };
    }

    // Tools that do as told, recording how they were started.
    void HerramientasFingidas(bool gbakFalla = false) {
        DMProcesos().EjecutorHerramientas = [this, gbakFalla](const fb::ToolCall& c) {
            llamadas.push_back(c);
            fb::ToolResult r;
            const bool esGbak = QFileInfo(c.program).fileName() == "gbak";
            r.exitCode = esGbak && gbakFalla ? 1 : 0;
            r.output = r.exitCode ? "gbak: ERROR: I/O error" : "";
            if (esGbak && !gbakFalla) {
                QFile f(c.arguments.last());
                if (f.open(QIODevice::WriteOnly)) f.write("copia");
            }
            return r;
        };
    }
    QString Version() {
        return Columna("select ValorItem from Configuracion where Upper( CodigoItem ) = 'VERSION'").value(0);
    }
    QString Uno(const QString& sql) { return Columna(sql).value(0); }

    QStringList web;
    std::vector<fb::ToolCall> llamadas;
};

TEST_F(EmpresaVersionTest, MismaVersionNadaCambia) {
    Empresa("Version", "621");
    HerramientasFingidas();
    DMProcesos().ActualizaVersionBaseDatos();
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_TRUE(llamadas.empty());
    EXPECT_FALSE(DMFactu().FinAplicacion);
    EXPECT_TRUE(DMFactu().DataFactu.connected());
}

TEST_F(EmpresaVersionTest, BaseDatosMasNuevaAvisaAbreLaWebYTermina) {
    Empresa("Version", "700");
    HerramientasFingidas();
    DMProcesos().ActualizaVersionBaseDatos();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    const QString aviso = mensajes->mensajes[0].texto;
    EXPECT_TRUE(aviso.startsWith(" Imposible Ejecutar APLICACION\n")) << aviso.toStdString();
    EXPECT_TRUE(aviso.endsWith(TDMProcesos::DireccionWeb(true)));
    EXPECT_EQ(web, QStringList{TDMProcesos::DireccionWeb(true)});
    EXPECT_TRUE(DMFactu().FinAplicacion);
    EXPECT_TRUE(llamadas.empty());
    EXPECT_EQ(Version(), "700");
}

TEST_F(EmpresaVersionTest, CopiaFallidaParaAntesDeCambiarNada) {
    // Between 10 and 188 the cash-sale table would be dropped: not before a backup.
    Empresa("Version", "150");
    HerramientasFingidas(true);
    empresa.db().disconnect();  // a second attachment would stop it earlier
    const QByteArray antes = qgetenv("ISC_PASSWORD");
    qputenv("ISC_PASSWORD", "clave-de-prueba");

    DMProcesos().ActualizaVersionBaseDatos();
    if (antes.isNull()) {
        qunsetenv("ISC_PASSWORD");
    } else {
        qputenv("ISC_PASSWORD", antes);
    }
    empresa.db().connect();

    ASSERT_EQ(llamadas.size(), 1u) << mensajes->textos().join(" / ").toStdString();  // gbak only, no gfix
    // The password travels in the tool's environment, never among its arguments.
    EXPECT_FALSE(llamadas[0].arguments.join(' ').contains("-password"));
    EXPECT_FALSE(llamadas[0].arguments.join(' ').contains("clave-de-prueba"));
    EXPECT_TRUE(llamadas[0].environment.contains("ISC_PASSWORD=clave-de-prueba"));
    EXPECT_TRUE(llamadas[0].arguments.contains(DMFactu().DataFactu.databaseName()));

    EXPECT_EQ(mensajes->textos().value(0), "Ajustando Versión");
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_EQ(mensajes->mensajes[1].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->mensajes[1].texto.contains("Copia de seguridad"));
    EXPECT_TRUE(DMFactu().DataFactu.connected());
    EXPECT_FALSE(DMFactu().FinAplicacion);
    EXPECT_EQ(Version(), "150");
    EXPECT_EQ(Uno("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'CONTADO'"), "1");
}

TEST_F(EmpresaVersionTest, ColumnasSoloSeEnsanchan) {
    const char* longitud =
        "select f.RDB$FIELD_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f "
        "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'FORMASPAGO' "
        "and r.RDB$FIELD_NAME = 'DENOMINACION'";
    for (auto [antes, despues] : {std::pair{40, 100}, std::pair{150, 150}}) {
        SCOPED_TRACE(antes);
        DMFactu().DataFactu.disconnect();
        empresa.ejecuta("alter table FormasPago drop Denominacion");
        empresa.ejecuta(QString("alter table FormasPago add Denominacion varchar( %1 )").arg(antes));
        DMFactu().DataFactu.connect();
        DMProcesos().EnsanchaColumnas(621);
        EXPECT_EQ(Uno(longitud), QString::number(despues));
    }
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaVersionTest, ArreglosSegunLaVersion) {
    struct Caso {
        double version;
        const char* fechaCP;   // the collected bill of a remittance
        const char* subTotal;  // the annual-accounts layout code
    };
    const Caso casos[] = {{395, "01/02/26", "E01"}, {396, "", "E1"}, {471, "", "E1"}, {472, "", "E1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.version);
        empresa.ejecuta("delete from Tesoreria where Primario = 9001");
        empresa.ejecuta(
            "insert into Tesoreria (Primario, Cobro, NumeroRemesa, FechaRemesa) values "
            "(9001, 100, 3, '2026-02-01')");
        empresa.ejecuta("delete from CuentasAnuales where Primario = 9901");
        empresa.ejecuta("insert into CuentasAnuales (Primario, SubTotal, Epigrafe) values (9901, 'E1', 'E2')");
        empresa.ejecuta("update Conceptos set Denominacion = 'NUESTRO abono' where CodigoConceptos = 4");
        empresa.ejecuta("insert into Extractos (Primario, Codigo) values (1, '430000001')");

        DMProcesos().ArreglosVersion(c.version);

        const QString cp = Uno("select FechaCP from Tesoreria where Primario = 9001");
        EXPECT_EQ(cp.isEmpty() ? QString() : fb::Value(cp).asDate().toString("dd/MM/yy"), c.fechaCP);
        const QString esperado = c.version < 472 ? "E01|E02" : "E1|E2";
        EXPECT_EQ(Uno("select TrimM( SubTotal ) || '|' || TrimM( Epigrafe ) from CuentasAnuales where Primario = 9901"),
                  esperado);
        // Every time: the extract table emptied and the received credit-note concept renamed.
        EXPECT_EQ(Uno("select count(*) from Extractos"), "0");
        EXPECT_EQ(Uno("select TrimM( Denominacion ) from Conceptos where CodigoConceptos = 4"), "Su Abono");
    }
}

// The counter account a company got as its starting value moves off the first customer's account
// on the step to 633 only; later steps leave the firm's choice alone.
TEST_F(EmpresaVersionTest, LaCuentaDeContadoInicialSeApartaAlPasarA633) {
    const std::pair<double, const char*> casos[] = {{632, "430999999"}, {633, "430000001"}};
    for (const auto& [version, queda] : casos) {
        SCOPED_TRACE(version);
        Empresa("CtaTPVCV", "430000001");
        DMProcesos().ArreglosVersion(version);
        EXPECT_EQ(Uno("select trim( ValorItem ) from Configuracion where Upper( CodigoItem ) = 'CTATPVCV'"), queda);
    }
}

TEST_F(EmpresaVersionTest, ArticulosSinClaseDeIvaYLineasVisibles) {
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Iva, TipoIva) values ('ART-A', 10, '')");
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Iva, TipoIva) values ('ART-B', 21, '3')");
    DMProcesos().ArreglosVersion(621);
    EXPECT_EQ(Columna("select TrimM( TipoIva ) from Articulos where CodigoArticulos like 'ART-_' order by 1"),
              (QStringList{"2", "3"}));
}

// A first start stopped before its last steps left a company without users: nobody could log in.
TEST_F(EmpresaVersionTest, SinUsuariosElAjusteDaElUsuario1) {
    QSettings(DMFactu().FicheroIni(), QSettings::IniFormat).setValue("Usuarios/PalabraPasoInicial", "clave");
    empresa.ejecuta("delete from Usuarios");
    DMProcesos().ArreglosVersion(621);
    const QStringList usuario =
        Columna("select CodigoUsuarios || '|' || TrimM( Denominacion ) || '|' || PalabraPaso from Usuarios");
    ASSERT_EQ(usuario.size(), 1);
    EXPECT_TRUE(usuario[0].startsWith("1|Administrador|")) << usuario[0].toStdString();
    EXPECT_TRUE(esquema::CompruebaPalabraPaso("clave", usuario[0].section('|', 2)));

    // Users there, whoever they are, stay as they are.
    empresa.ejecuta("update Usuarios set CodigoUsuarios = 7, Denominacion = 'Otro'");
    DMProcesos().ArreglosVersion(621);
    EXPECT_EQ(Columna("select CodigoUsuarios || '|' || TrimM( Denominacion ) from Usuarios"), QStringList{"7|Otro"});
}

// Passwords and ticket keys kept as typed by an older database are hashed by the adjustment;
// earlier hashes, Argon2id strings and empty values (none set) stay as they are, and a second
// run changes nothing.
TEST_F(EmpresaVersionTest, ClavesEnClaroSeCifranEnElAjuste) {
    // "Anterior" and the ticket key "Total", hashed the earlier ways.
    const QString antigua = "$AQIDBAUG5gcsNQvRYQG76W0F";
    const QString ticketAntigua = "#AAECAwQFBgcICQoLJb9wWtSbsbbUcLWyRfgeOejs9dnTQXhy0pIpK4wl0qo";
    const QString argon2 = esquema::CifraPalabraPaso("Nueva");
    empresa.ejecuta("insert into Usuarios (CodigoUsuarios, Denominacion, PalabraPaso) values (2, 'Clara', 'Clara 1')");
    empresa.ejecuta("insert into Usuarios (CodigoUsuarios, Denominacion, PalabraPaso) values (3, 'Antigua', '" +
                    antigua + "')");
    empresa.ejecuta("insert into Usuarios (CodigoUsuarios, Denominacion, PalabraPaso) values (4, 'Vacia', '')");
    empresa.ejecuta("insert into Usuarios (CodigoUsuarios, Denominacion, PalabraPaso) values (5, 'Nueva', '" + argon2 +
                    "')");
    Empresa("ClaveBorraTicketCV", "Borra 12");
    Item("CAJA1", "ClaveBorraTicketCV", "Otra", true);
    Empresa("ClaveTotalTicketCV", ticketAntigua);

    const auto usuario = [&](int codigo) {
        return Uno(QString("select PalabraPaso from Usuarios where CodigoUsuarios = %1").arg(codigo));
    };
    const auto clave = [&](const char* usuario, const char* item) {
        return Uno(QString("select ValorItem from Configuracion where Usuario = '%1' and CodigoItem = '%2'")
                       .arg(usuario, item));
    };
    DMProcesos().ArreglosVersion(628);
    const QString clara = usuario(2);
    EXPECT_TRUE(clara.startsWith("$argon2id$")) << clara.toStdString();
    EXPECT_TRUE(esquema::CompruebaPalabraPaso("clara 1", clara));
    EXPECT_FALSE(esquema::CompruebaPalabraPaso("Clara", clara));
    EXPECT_EQ(usuario(3), antigua);
    EXPECT_TRUE(esquema::CompruebaPalabraPaso("anterior", usuario(3)));
    EXPECT_EQ(usuario(4), "");
    EXPECT_EQ(usuario(5), argon2);

    const QString borra = clave("SYSDBA", "ClaveBorraTicketCV");
    const QString otra = clave("CAJA1", "ClaveBorraTicketCV");
    EXPECT_TRUE(borra.startsWith("$argon2id$") && otra.startsWith("$argon2id$")) << borra.toStdString();
    EXPECT_TRUE(ClaveTicketCorrecta("borra 12", borra));
    EXPECT_FALSE(ClaveTicketCorrecta("Otra", borra));
    EXPECT_TRUE(ClaveTicketCorrecta("Otra", otra));
    EXPECT_EQ(clave("SYSDBA", "ClaveTotalTicketCV"), ticketAntigua);

    DMProcesos().ArreglosVersion(629);
    EXPECT_EQ(usuario(2), clara);
    EXPECT_EQ(clave("SYSDBA", "ClaveBorraTicketCV"), borra);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" / ").toStdString();
}

// The whole run from an old version with the real gbak and gfix: slow, so only once.
TEST_F(EmpresaVersionTest, AjusteCompletoDesdeUnaVersionAntigua) {
    Empresa("Version", "150");
    DMFactu().DataFactu.disconnect();
    empresa.ejecuta("alter table FormasPago drop CodigoSwift");
    // The users' passwords as older versions kept them: 25 characters, clear text among them.
    empresa.ejecuta("alter table Usuarios drop PalabraPaso");
    empresa.ejecuta("alter table Usuarios add PalabraPaso varchar( 25 )");
    DMFactu().DataFactu.connect();
    empresa.ejecuta("update Usuarios set PalabraPaso = 'Clave Vieja' where CodigoUsuarios = 1");
    empresa.ejecuta("insert into Contado (Primario, Documento, Tipo) values (1, 1, 'X')");
    empresa.ejecuta(
        "insert into Tesoreria (Primario, Cobro, NumeroRemesa, FechaRemesa) values (9001, 100, 3, '2026-02-01')");
    // The tools open the file themselves: nobody here may hold it.
    empresa.db().disconnect();
    // The run rebuilds without forced writes and leaves the database as it found it.
    esquema::FijaEscrituraForzada(empresa.ruta(), empresa.db().params(), true);

    DMProcesos().ActualizaVersionBaseDatos();
    EXPECT_TRUE(esquema::EscrituraForzada(empresa.ruta(), empresa.db().params()));

    const QStringList textos = mensajes->textos();
    EXPECT_EQ(textos.value(0), "Ajustando Versión");
    EXPECT_EQ(textos.value(textos.size() - 1), "Vuelva a cargar la Aplicación ...") << textos.join(" / ").toStdString();
    EXPECT_TRUE(DMFactu().FinAplicacion);
    EXPECT_TRUE(ModulosDatos::instancia()->RecargaTrasAjuste);
    EXPECT_TRUE(QFileInfo(DMProcesos().FicheroCopiaVersion()).size() > 0);
    EXPECT_TRUE(DMProcesos().FicheroCopiaVersion().endsWith("/EMPRESA26_5.GBK"));  // Thursday 5 March 2026

    DMFactu().DataFactu.disconnect();
    empresa.db().connect();
    EXPECT_EQ(Version(), "621");
    EXPECT_EQ(Uno("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'FORMASPAGO' "
                  "and RDB$FIELD_NAME = 'CODIGOSWIFT'"),
              "1");
    // The old cash-sale table was made anew, and the server objects are back.
    EXPECT_EQ(Uno("select count(*) from Contado"), "0");
    EXPECT_EQ(Uno("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'PRACTUALIZARECIBOSVENTAS'"), "1");
    EXPECT_FALSE(Uno("select FechaCP from Tesoreria where Primario = 9001").isEmpty());
    // Room for the Argon2id string, and the clear password hashed in it.
    EXPECT_EQ(Uno("select f.RDB$FIELD_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                  "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'USUARIOS' "
                  "and r.RDB$FIELD_NAME = 'PALABRAPASO'"),
              "128");
    const QString guardada = Uno("select PalabraPaso from Usuarios where CodigoUsuarios = 1");
    EXPECT_TRUE(guardada.startsWith("$argon2id$")) << guardada.toStdString();
    EXPECT_TRUE(esquema::CompruebaPalabraPaso("clave vieja", guardada));
    EXPECT_FALSE(esquema::CompruebaPalabraPaso("Clave", guardada));
}

}  // namespace
