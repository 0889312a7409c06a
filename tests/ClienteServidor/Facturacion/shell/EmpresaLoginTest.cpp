// The login on a company: the till test and the password against the users table, what a
// successful login publishes and records, the workstation's ini, and the list the dialog shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QSettings>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "ClienteServidor/Facturacion/shell/Login.h"
#include "ClienteServidor/Facturacion/shell/ReglasLogin.h"
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/shell/LoginPrueba.h"

namespace {

class EmpresaLogin : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::CreaUsuariosLogin(DMFactu());
    }
    TDMFactu& dm() { return DMFactu(); }
    UsuarioLogin Usuario(qint32 codigo) {
        for (const UsuarioLogin& u : CargaUsuariosLogin(dm(), true))
            if (u.Codigo == codigo) return u;
        return UsuarioLogin{codigo, "Nadie", "", 0, ""};
    }
    void PonIni(const QString& clave, const QString& valor) {
        QSettings ini(dm().FicheroIni(), fb::IniFile::format());
        ini.setValue("System/" + clave, valor);
    }
};

TEST_F(EmpresaLogin, PalabraPasoYCaja) {
    struct Caso {
        qint32 usuario;
        const char* tecleada;
        int cajaPuesto;
        int resultado;
        const char* mensaje;
    };
    const Caso casos[] = {
        {2, "secreto", 0, LoginAceptado, ""},  // typed in lower case, kept from upper case
        {2, "SECRETO", 2, LoginAceptado, ""},
        {2, "otra", 0, LoginRechazado, ""},  // wrong password: no message
        {2, "", 0, LoginRechazado, ""},
        {2, "secreto", 3, LoginRechazado, "Cambie Usuario de Caja ..."},
        {2, "otra", 3, LoginRechazado, "Cambie Usuario de Caja ..."},  // the till first
        {1, "A", 3, LoginAceptado, ""},                                // the administrator, on any till
        {3, "", 0, LoginAceptado, ""},                                 // empty password, empty entry
        {3, "x", 0, LoginRechazado, ""},
        {99, "", 0, LoginRechazado, ""},  // gone since the list was read
        {99, "", 3, LoginRechazado, "Cambie Usuario de Caja ..."},
    };
    for (const Caso& c : casos) {
        mensajes->limpia();
        EXPECT_EQ(Identifica(dm(), Usuario(c.usuario), c.tecleada, c.cajaPuesto), c.resultado)
            << c.usuario << " " << c.tecleada << " " << c.cajaPuesto;
        EXPECT_EQ(mensajes->textos().join("|"), QString(c.mensaje)) << c.usuario << " " << c.tecleada;
    }
}

TEST_F(EmpresaLogin, AceptadoPublicaAnotaYRecuerda) {
    TAp().EMailEmpresa = "empresa@empresa.es";
    ASSERT_EQ(Identifica(dm(), Usuario(2), "secreto", 0), LoginAceptado);
    EXPECT_EQ(TAp().CodigoUsuario, 2);
    EXPECT_EQ(TAp().NombreUsuario, "Cajero");
    EXPECT_EQ(TAp().PerfilUsuario, "Cajero");
    EXPECT_EQ(TAp().DepartamentoUsuario, 7);
    EXPECT_EQ(TAp().EMailEmpresa, "caja@empresa.es");
    EXPECT_EQ(pruebas::ValorUsuario(dm(), 2, "UltimaFecha"), "05/03/26");
    EXPECT_EQ(QSettings(dm().FicheroIni(), fb::IniFile::format()).value("System/Usuario").toString(), "2");

    // A refusal publishes and records nothing.
    const QString ultima = pruebas::ValorUsuario(dm(), 1, "UltimaFecha");
    ASSERT_EQ(Identifica(dm(), Usuario(1), "mal", 0), LoginRechazado);
    EXPECT_EQ(TAp().CodigoUsuario, 2);
    EXPECT_EQ(pruebas::ValorUsuario(dm(), 1, "UltimaFecha"), ultima);
    EXPECT_EQ(QSettings(dm().FicheroIni(), fb::IniFile::format()).value("System/Usuario").toString(), "2");
}

// Each kind of stored password, right and wrong, in order: an earlier hash is replaced at its
// first right entry, clear text logs in only once the version adjustment has hashed it.
TEST_F(EmpresaLogin, PalabrasPasoAntiguasEnClaroYArgon2) {
    // "Anterior", hashed the earlier way (salt 01..06, 10000 rounds of SHA-256, cut to 12 bytes).
    const QString antigua = "$AQIDBAUG5gcsNQvRYQG76W0F";
    {
        fb::TransactionGuard t(dm().DataFactu);
        fb::Statement q(&dm().DataFactu, &t.transaction());
        q.setSql("insert into Usuarios (CodigoUsuarios, Denominacion, Nivel, PalabraPaso) "
                 "values (6, 'Veterano', 'Usuario', :P)");
        q.param("P").setString(antigua);
        q.execQuery();
        t.commit();
    }
    const QByteArray argon2 = pruebas::ValorUsuario(dm(), 2, "PalabraPaso").toLatin1();
    enum Guardada { Igual, Argon2, Antigua, Clara };
    struct Caso {
        qint32 usuario;
        const char* tecleada;
        bool ajuste;  // the version adjustment's fixes run first
        int resultado;
        Guardada despues;
    };
    const Caso casos[] = {
        {6, "otra", false, LoginRechazado, Antigua},
        {6, "", false, LoginRechazado, Antigua},
        {6, "anterior", false, LoginAceptado, Argon2},  // replaced, compared upper-cased
        {6, "ANTERIOR", false, LoginAceptado, Argon2},
        {6, "anterio", false, LoginRechazado, Argon2},
        {2, "secreto", false, LoginAceptado, Igual},
        {2, "secret", false, LoginRechazado, Igual},
        {2, argon2.constData(), false, LoginRechazado, Igual},  // the hash typed as it is
        {4, "vieja", false, LoginRechazado, Clara},                         // clear text is never compared
        {4, "Vieja", false, LoginRechazado, Clara},
        {4, "nueva", true, LoginRechazado, Argon2},
        {4, "Vieja", false, LoginAceptado, Argon2},
        {4, "VIEJA", false, LoginAceptado, Argon2},
        {3, "", true, LoginAceptado, Igual},  // an empty password stays empty
        {3, "x", false, LoginRechazado, Igual},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.usuario) + " " + c.tecleada);
        if (c.ajuste) DMProcesos().ArreglosVersion(628);
        const QString antes = pruebas::ValorUsuario(dm(), c.usuario, "PalabraPaso");
        EXPECT_EQ(Identifica(dm(), Usuario(c.usuario), c.tecleada, 0), c.resultado);
        const QString guardada = pruebas::ValorUsuario(dm(), c.usuario, "PalabraPaso");
        switch (c.despues) {
            case Igual: EXPECT_EQ(guardada, antes); break;
            case Argon2: EXPECT_TRUE(guardada.startsWith("$argon2id$")) << guardada.toStdString(); break;
            case Antigua: EXPECT_EQ(guardada, antigua); break;
            case Clara: EXPECT_EQ(guardada, "Vieja"); break;
        }
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" / ").toStdString();
}

TEST_F(EmpresaLogin, LosUsuariosContablesNoTienenPantallaTactil) {
    struct Caso {
        const char* anterior;  // the profile in force before the login
        qint32 usuario;
        const char* tecleada;
        const char* pantalla;
    };
    const Caso casos[] = {
        {"", 3, "", "No"},                  // a "Jefe Contable" logs in
        {"", 5, "", "No"},                  // a "Usuario Contable" logs in
        {"Jefe Contable", 2, "mal", "No"},  // refused: the previous profile counts
        {"Usuario Contable", 2, "secreto", "Si"},
        {"", 2, "mal", "Si"},
        {"Jefe Contable", 2, "secreto", "Si"},  // replaced by a cashier
    };
    for (const Caso& c : casos) {
        TAp().PerfilUsuario = c.anterior;
        OpVentas().PantallaTactilCV = QString("Si");
        Identifica(dm(), Usuario(c.usuario), c.tecleada, 0);
        EXPECT_EQ(OpVentas().PantallaTactilCV.texto(), c.pantalla) << c.anterior << " " << c.usuario;
    }
}

TEST_F(EmpresaLogin, LaListaNoLlevaPalabrasPaso) {
    const QList<UsuarioLogin> ordenados = CargaUsuariosLogin(dm(), true);
    QList<qint32> codigos;
    for (const UsuarioLogin& u : ordenados) codigos << u.Codigo;
    EXPECT_EQ(codigos, (QList<qint32>{1, 2, 3, 4, 5}));
    EXPECT_EQ(CargaUsuariosLogin(dm(), false).size(), 5);

    THPALABRAPASO dialogo(dm());
    dialogo.PonUsuarios(ordenados);
    ASSERT_EQ(dialogo.CUsuarios->count(), 5);
    const QString vieja = pruebas::ValorUsuario(dm(), 4, "PalabraPaso");
    const QString cifrada = pruebas::ValorUsuario(dm(), 2, "PalabraPaso");
    for (int i = 0; i < 5; ++i) {
        const UsuarioLogin& u = ordenados[i];
        for (const QString& texto : {u.Denominacion, u.Nivel, u.EMail, dialogo.CUsuarios->itemText(i),
                                     dialogo.CUsuarios->itemData(i).toString()}) {
            EXPECT_FALSE(texto.contains(vieja)) << texto.toStdString();
            EXPECT_FALSE(texto.contains(cifrada)) << texto.toStdString();
        }
    }
    EXPECT_EQ(dialogo.CUsuarios->itemText(1), "Cajero");
    EXPECT_EQ(dialogo.CUsuarios->itemData(1).toInt(), 2);
}

TEST_F(EmpresaLogin, LaActivacionEligeElUsuarioYLeeLaCajaDelIni) {
    struct Caso {
        const char* usuario;  // nullptr: no ini at all
        const char* caja;
        qint32 elegido;
        int cajaPuesto;
    };
    const Caso casos[] = {
        {nullptr, nullptr, 1, 0},  // no ini: the first entry, no till
        {"3", "3", 3, 3},          // the user and the till it names
        {"99", "0", 1, 0},         // a user no longer there: the first entry
        {"", "", 1, 0},            // keys left empty
        {"abc", "x", 1, 0},        // unreadable numbers read as 0
    };
    for (const Caso& c : casos) {
        QFile::remove(dm().FicheroIni());
        if (c.usuario) PonIni("Usuario", c.usuario);
        if (c.caja) PonIni("Caja", c.caja);
        THPALABRAPASO dialogo(dm());
        dialogo.PonUsuarios(CargaUsuariosLogin(dm(), true));
        dialogo.CUsuarios->setCurrentIndex(4);
        dialogo.FormActivate();
        EXPECT_EQ(dialogo.CUsuarios->currentData().toInt(), c.elegido) << (c.usuario ? c.usuario : "sin ini");
        EXPECT_EQ(dialogo.CajaPuesto, c.cajaPuesto) << (c.caja ? c.caja : "sin ini");
    }
}

TEST_F(EmpresaLogin, LasSeriesDelUsuarioSustituyenLasDeLaEmpresa) {
    OpVentas().SerieTPVCV = QString("A");
    OpVentas().SerieTPVFraCV = QString("B");
    TAp().CodigoUsuario = 1;  // none of his own
    AplicaSeriesUsuario(dm());
    EXPECT_EQ(OpVentas().SerieTPVCV.texto(), "A");
    EXPECT_EQ(OpVentas().SerieTPVFraCV.texto(), "B");
    TAp().CodigoUsuario = 2;  // a ticket series only
    AplicaSeriesUsuario(dm());
    EXPECT_EQ(OpVentas().SerieTPVCV.texto(), "T");
    EXPECT_EQ(OpVentas().SerieTPVFraCV.texto(), "B");
    TAp().CodigoUsuario = 5;  // an invoice series only
    AplicaSeriesUsuario(dm());
    EXPECT_EQ(OpVentas().SerieTPVCV.texto(), "T");
    EXPECT_EQ(OpVentas().SerieTPVFraCV.texto(), "F");
}

}  // namespace
