// The settings files users edit by hand: keys as typed, values as Qt's ini format writes them,
// the files that format already wrote still read, and a hand edit gone wrong told by its line.
#include "IBObjetos/db/IniFile.h"

#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Error.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <string_view>
#include <vector>

using fb::IniFile;
using namespace std::string_view_literals;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString escribe(const QString& nombre, const QByteArray& bytes) {
        const QString ruta = dir_.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return ruta;
    }
    QByteArray lee(const QString& ruta) {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // What the reader makes of the bytes, without the settings' own cache in between.
    static QSettings::SettingsMap interpreta(QByteArray bytes) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QSettings::SettingsMap map;
        EXPECT_TRUE(IniFile::read(buffer, map));
        return map;
    }

    QTemporaryDir dir_;
};

TEST_F(IniFileTest, LasClavesSeEscribenComoSeTeclean) {
    const QString ruta = dir_.filePath("Dalmuro.Ini");
    const QSettings::SettingsMap valores{
        {"Raiz", "r"},
        {"Mi Seccion/k", "v"},
        {"System/*DirectorioServidor", "/mnt/NombreEquipo/datos"},
        {"System/Población", "Cádiz"},
        {"System/Comas", "a,b; c"},
        {"System/Espacios", " x "},
        {"System/Ruta", "C:\\Datos\\"},
        {"System/Sub/Clave", "v"},
        {"System/100%", "x"},
        {"System/a=b", "@y"},
    };
    {
        QSettings ini(ruta, IniFile::format());
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) ini.setValue(it.key(), it.value());
    }
    // Written by hand: only "%", "=" and the like are escaped in keys, and values are quoted and
    // escaped as Qt's own ini format does.
    const QByteArray esperado =
        "[General]\n"
        "Raiz=r\n"
        "\n"
        "[Mi Seccion]\n"
        "k=v\n"
        "\n"
        "[System]\n"
        "*DirectorioServidor=/mnt/NombreEquipo/datos\n"
        "100%25=x\n"
        "Comas=\"a,b; c\"\n"
        "Espacios=\" x \"\n"
        "Poblaci\xC3\xB3n=C\xC3\xA1"
        "diz\n"
        "Ruta=C:\\\\Datos\\\\\n"
        "Sub\\Clave=v\n"
        "a%3Db=@@y\n";
    EXPECT_EQ(lee(ruta), esperado);
    EXPECT_EQ(interpreta(esperado), valores);

    // Read back through the settings, and again after a change that rewrites the file.
    {
        QSettings ini(ruta, IniFile::format());
        EXPECT_EQ(ini.value("System/*DirectorioServidor").toString(), "/mnt/NombreEquipo/datos");
        EXPECT_EQ(ini.value("System/Población").toString(), "Cádiz");
        ini.setValue("System/BaseDatos", "EMPRESA26.FDB");
    }
    EXPECT_TRUE(lee(ruta).contains("\n*DirectorioServidor=/mnt/NombreEquipo/datos\n"));
    EXPECT_EQ(QSettings(ruta, IniFile::format()).value("System/BaseDatos").toString(), "EMPRESA26.FDB");
}

// A file exactly as Qt's ini format wrote it: every key and value reads as that format reads it.
TEST_F(IniFileTest, UnFicheroConClavesEscapadasSeSigueLeyendo) {
    const QByteArray escrito =
        "[General]\n"
        "Raiz=r\n"
        "\n"
        "[Mi%20Seccion]\n"
        "k=v\n"
        "\n"
        "[System]\n"
        "%2ADirectorioServidor=/mnt/x\n"
        "Bool=true\n"
        "Bytes=@ByteArray(ab\\x1)\n"
        "Comas=\"a,b; c=d\"\n"
        "Ctl=@String(a\\tb\\nc\\\\d\\\"e\\0\\x31)\n"
        "Espacios=\" x \"\n"
        "Lista=a, b c\n"
        "Lista0=@Invalid()\n"
        "Num=5\n"
        "Poblaci%F3n=C\xC3\xA1"
        "diz \xE2\x82\xAC\n"
        "Sub\\Key=v\n"
        "Vacio=\n";
    const QString nuestra = escribe("Nuestra.Ini", escrito);
    const QString deQt = escribe("DeQt.Ini", escrito);
    QSettings ini(nuestra, IniFile::format());
    const QSettings qt(deQt, QSettings::IniFormat);
    EXPECT_EQ(ini.allKeys(), qt.allKeys());
    for (const QString& clave : qt.allKeys()) EXPECT_EQ(ini.value(clave), qt.value(clave)) << clave.toStdString();

    EXPECT_EQ(ini.value("System/*DirectorioServidor").toString(), "/mnt/x");
    EXPECT_EQ(ini.value("System/Población").toString(), "Cádiz €");
    EXPECT_EQ(ini.value("System/Ctl").toString(), QString("a\tb\nc\\d\"e") + QChar(0) + "1");
    EXPECT_EQ(ini.value("System/Lista").toStringList(), (QStringList{"a", "b c"}));

    // Saved again, the key takes the spelling it is read by.
    ini.setValue("System/Almacen", "0");
    ini.sync();
    const QByteArray nuevo = lee(nuestra);
    EXPECT_TRUE(nuevo.contains("\n*DirectorioServidor=/mnt/x\n")) << nuevo.constData();
    EXPECT_FALSE(nuevo.contains("%2A"));
}

// What a user leaves after editing the file by hand.
TEST_F(IniFileTest, UnFicheroEditadoAMano) {
    const QByteArray latin1 =
        "; Puesto de la tienda\r\n"
        "[general]\r\n"
        "Edicion = 3\r\n"
        "\r\n"
        "[System]\r\n"
        "  *ServidorInterBase  =  192.168.0.1:/datos   ; el servidor\r\n"
        "Poblaci\xF3n=C\xE1"
        "diz\r\n"
        "Ruta=C:\\Datos\\\r\n"
        "Almacen=2\r\n"
        "Nota=\"dice \\\"hola\\\"; y\"   ; un \"comentario\r\n"
        "[Bascula] ; la de la tienda\r\n"
        "Puerto=ttyUSB0\r"
        "[Cajon]\r"
        "Puerto=ttyS0";
    const QSettings::SettingsMap leidos = interpreta(latin1);
    const QSettings::SettingsMap esperados{
        {"Edicion", "3"},
        {"System/*ServidorInterBase", "192.168.0.1:/datos"},
        {"System/Población", "Cádiz"},
        {"System/Ruta", "C:\\Datos\\"},  // a final backslash does not swallow the next line
        {"System/Almacen", "2"},
        {"System/Nota", "dice \"hola\"; y"},
        {"Bascula/Puerto", "ttyUSB0"},
        {"Cajon/Puerto", "ttyS0"},
    };
    EXPECT_EQ(leidos, esperados);
    // The same text in UTF-8, with the mark some editors put first.
    QByteArray utf8 = "\xEF\xBB\xBF" + QString::fromLatin1(latin1).toUtf8();
    EXPECT_EQ(interpreta(utf8), esperados);
}

// A hand edit gone wrong stops the reader at its line: the settings read nothing rather than a
// part, say which file and line, and never write over what the user typed.
TEST_F(IniFileTest, UnaLineaMalFormadaParaLaLecturaYDiceDonde) {
    struct Caso {
        const char* que;
        std::string_view bytes;
        int linea;
        QString motivo;
    };
    const std::vector<Caso> casos = {
        // Read as a value spanning lines, it would swallow [Database] and its keys.
        {"comillas sin cerrar", "[System]\nServidor=\"192.168.0.1:/datos\n[Database]\nUser=SYSDBA\n"sv, 2,
         "Comillas sin Cerrar"},
        {"comillas escapadas que no cierran", "[System]\r\nA=1\r\nRuta=\"C:\\Datos\\\"\r\nB=2\r\n"sv, 3,
         "Comillas sin Cerrar"},
        {"un NUL acorta el valor", "[System]\r\nAlmacen=2\r\nBaseDatos=EMP\0RESA26.FDB\r\n"sv, 3, "Carácter Nulo"},
        {"sección sin corchete", "; puesto\n[System]\nAlmacen=2\n[Database\nUser=SYSDBA\n"sv, 4,
         "Falta el Corchete \"]\" de la Sección"},
        {"clave repetida, aunque la sección vuelva", "[System]\nAlmacen=2\n[Database]\nUser=a\n[System]\nAlmacen=3\n"sv,
         6, "Clave Repetida: System/Almacen"},
        {"línea sin igual", "[System]\nAlmacen=2\nuna linea sin igual ; nota\n"sv, 3,
         "Línea sin \"=\": una linea sin igual"},
        {"sin clave", "[System]\n  = 2\n"sv, 2, "Línea sin Clave antes de \"=\""},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QByteArray bytes(c.bytes.data(), qsizetype(c.bytes.size()));
        // A file each: the settings keep in memory a value they could not write.
        const QString ruta = escribe(QString("Dalmuro%1.Ini").arg(++n), bytes);
        const auto problema = IniFile::check(ruta);
        ASSERT_TRUE(problema.has_value());
        EXPECT_EQ(problema->file, ruta);
        EXPECT_EQ(problema->line, c.linea);
        EXPECT_EQ(problema->reason, c.motivo);
        EXPECT_EQ(problema->text(),
                  "Error en el Fichero " + ruta + ", Línea " + QString::number(c.linea) + ": " + c.motivo);
        {
            QSettings ini(ruta, IniFile::format());
            EXPECT_EQ(ini.status(), QSettings::FormatError);
            EXPECT_TRUE(ini.allKeys().isEmpty());
            ini.setValue("System/Almacen", "5");
            ini.sync();
        }
        EXPECT_EQ(lee(ruta), bytes);
        // Nor do the administrator's credentials come half from it.
        EXPECT_THROW(fb::Credentials::administrator(ruta), fb::Error);
    }
    // A file that reads whole, or none at all, is no problem.
    EXPECT_FALSE(IniFile::check(escribe("Bueno.Ini", "[System]\nA=\"x\\\"y\"\n")).has_value());
    EXPECT_FALSE(IniFile::check(dir_.filePath("NoExiste.Ini")).has_value());
}

}  // namespace
