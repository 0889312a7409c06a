// Protected secrets: the round trip under the workstation's key, the key file, clear text of older
// databases, and stored forms that were altered or protected under another key.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "IBObjetos/core/SecretoProtegido.h"
#include "tests/support/CarpetaPrueba.h"

using core::ErrorSecreto;
using core::SecretoProtegido;

namespace {

QByteArray Contenido(const QString& fichero) {
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escribe(const QString& fichero, const QByteArray& datos) {
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

}  // namespace

TEST(SecretoProtegido, VuelveIgualYNuncaQuedaEnClaro) {
    pruebas::CarpetaPrueba carpeta;
    const QString textos[] = {"", "x", "ClaveCorreo2026", "contraseña € ñandú", QString(107, 'a')};
    for (const QString& t : textos) {
        SCOPED_TRACE(t.toStdString());
        const QString guardado = SecretoProtegido::Protege(t);
        EXPECT_TRUE(guardado.startsWith("$s1$"));
        EXPECT_TRUE(SecretoProtegido::EsProtegido(guardado));
        // A short text may turn up in any base64 by chance.
        if (t.size() >= 8) {
            EXPECT_FALSE(guardado.contains(t));
        }
        EXPECT_EQ(guardado.size(), SecretoProtegido::LongitudProtegida(static_cast<int>(t.toUtf8().size())));
        EXPECT_EQ(SecretoProtegido::Desprotege(guardado), t);
        // A fresh nonce each time: the same password never gives the same stored form.
        EXPECT_NE(SecretoProtegido::Protege(t), guardado);
    }
    // The users table keeps it in 200 characters.
    EXPECT_LE(SecretoProtegido::LongitudProtegida(107), 200);
    EXPECT_GT(SecretoProtegido::LongitudProtegida(108), 200);
}

TEST(SecretoProtegido, LaClaveSeCreaUnaVezSoloParaSuDueno) {
    pruebas::CarpetaPrueba carpeta;
    const QString fichero = SecretoProtegido::FicheroClave();
    EXPECT_TRUE(fichero.startsWith(carpeta.ruta()));
    EXPECT_FALSE(QFileInfo::exists(fichero));
    const QString guardado = SecretoProtegido::Protege("secreto");
    const QByteArray clave = Contenido(fichero);
    EXPECT_EQ(clave.size(), 32);
    EXPECT_EQ(QFileInfo(fichero).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    SecretoProtegido::Protege("otro");
    EXPECT_EQ(Contenido(fichero), clave);
    // Only the key file: the temporary one it was written to is gone.
    EXPECT_EQ(QDir(carpeta.ruta()).entryList(QDir::Files), QStringList{"Secretos.clave"});
    EXPECT_EQ(SecretoProtegido::Desprotege(guardado), "secreto");
}

TEST(SecretoProtegido, UnTextoSinMarcaEsElClaroDeUnaBaseAntigua) {
    pruebas::CarpetaPrueba carpeta;
    for (const QString t : {"", "ClaveVieja", "s1$abc", " $s1$"}) EXPECT_EQ(SecretoProtegido::Desprotege(t), t);
    // Reading clear text needs no key, and makes none.
    EXPECT_FALSE(QFileInfo::exists(SecretoProtegido::FicheroClave()));
}

TEST(SecretoProtegido, UnaFormaAlteradaOAjenaEsUnErrorYNuncaBasura) {
    pruebas::CarpetaPrueba carpeta;
    const QString guardado = SecretoProtegido::Protege("ClaveCorreo2026");
    QString cambiado = guardado;
    const int i = static_cast<int>(guardado.size()) - 6;
    cambiado[i] = cambiado[i] == 'A' ? 'B' : 'A';
    struct Caso {
        const char* que;
        QString guardado;
    };
    const Caso casos[] = {
        {"un carácter cambiado", cambiado}, {"cortado", guardado.left(guardado.size() - 8)},
        {"demasiado corto", "$s1$AAAA"},    {"no es base64", "$s1$%%%%no-base64%%%%"},
        {"solo la marca", "$s1$"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_THROW(SecretoProtegido::Desprotege(c.guardado), ErrorSecreto);
    }

    // Under another workstation's key.
    Escribe(SecretoProtegido::FicheroClave(), QByteArray(32, '\x5a'));
    try {
        SecretoProtegido::Desprotege(guardado);
        ADD_FAILURE() << "leído con otra clave";
    } catch (const ErrorSecreto& e) {
        EXPECT_TRUE(e.texto().contains("dañada")) << e.texto().toStdString();
    }
}

TEST(SecretoProtegido, SinClaveOConUnaClaveMalaNoSeLeeNiSeReemplaza) {
    pruebas::CarpetaPrueba carpeta;
    const QString guardado = SecretoProtegido::Protege("secreto");
    const QString fichero = SecretoProtegido::FicheroClave();
    ASSERT_TRUE(QFile::remove(fichero));
    EXPECT_THROW(SecretoProtegido::Desprotege(guardado), ErrorSecreto);
    EXPECT_FALSE(QFileInfo::exists(fichero));

    // A key file of another length would lose every secret if replaced: it stops both ways.
    Escribe(fichero, QByteArray(16, '\x01'));
    EXPECT_THROW(SecretoProtegido::Protege("secreto"), ErrorSecreto);
    EXPECT_THROW(SecretoProtegido::Desprotege(guardado), ErrorSecreto);
    EXPECT_EQ(Contenido(fichero), QByteArray(16, '\x01'));
}
