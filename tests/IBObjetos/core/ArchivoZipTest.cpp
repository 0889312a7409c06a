// The zip archives: what we write an outside reader (python's zipfile) accepts whole, what an
// outside writer made we read back, names that would climb out of the folder, damaged archives, and
// failures that must leave the previous archive as it was.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "IBObjetos/core/ArchivoZip.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/HerramientasPdf.h"

using core::ArchivoZip;
using core::ErrorZip;

namespace {

// An ASSERT inside this void helper only returns from the helper, and the calling test goes on, so
// a failed write shows up later as wrong content or a wrong listing.
void escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    ASSERT_EQ(f.write(datos), datos.size());
}

// A missing or unreadable file reads as "<no existe>", which no test writes, so it never equals
// expected data and the checks that something is absent compare against it.
QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// Lists regular files only, sorted by name, so folders such as "origen" or "destino" never appear
// and any stray file left beside an archive does.
QStringList ficherosDe(const QString& carpeta) { return QDir(carpeta).entryList(QDir::Files, QDir::Name); }

// Data that compresses little: it spans several of the writer's and reader's blocks both ways.
QByteArray aleatorio(qsizetype n) {
    // The fixed seed 1234 gives the same bytes on every run, so a failure can be repeated; the
    // first entry gets 700 * 1024 = 716800 of them.
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator g(1234);
    for (qsizetype i = 0; i < n; ++i) b[i] = char(g.bounded(256));
    return b;
}

// Exit code 0 only when python3 starts and can import zipfile; the outside-reader checks are
// skipped otherwise.
bool hayPython() { return pruebas::Ejecuta(pruebas::Python3(), {"-c", "import zipfile"}).codigo == 0; }

// python's zipfile: testzip, then each entry as "name size sha256", one a line.
QString vistoPorPython(const QString& archivo) {
    const char* guion =
        "import sys, zipfile, hashlib\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "for i in z.infolist():\n"
        "    print(i.filename, i.file_size, hashlib.sha256(z.read(i)).hexdigest())\n";
    // testzip reads every entry and checks its CRC. A failed assert gives a nonzero exit, and the
    // result then starts with "ERROR " plus python's error text, which can never equal an expected
    // listing.
    const pruebas::Salida s = pruebas::Ejecuta(pruebas::Python3(), {"-c", guion, archivo});
    return s.codigo == 0 ? s.texto : "ERROR " + s.errores;
}

QString huella(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

}  // namespace

TEST(ArchivoZip, IdaYVueltaDeVariosFicheros) {
    pruebas::CarpetaPrueba carpeta;
    const QDir dir(carpeta.ruta());
    ASSERT_TRUE(dir.mkpath("origen"));
    // Data that barely compresses, one line repeated 100000 times that compresses well, an empty
    // file, and names outside ASCII that python has to read back unchanged.
    const std::vector<std::pair<QString, QByteArray>> ficheros = {
        {"EMPRESA26_Jueves.GBK", aleatorio(700 * 1024)},
        {"Notas.txt", QByteArray("línea\n").repeated(100000)},
        {"Vacío.dat", QByteArray()},
        {"Año Ñandú.txt", "texto con nombre no ASCII"},
    };
    QStringList rutas;
    for (const auto& [nombre, datos] : ficheros) {
        rutas << dir.filePath("origen/" + nombre);
        escribe(rutas.last(), datos);
    }
    const QString archivo = dir.filePath("COPIA.ZIP");
    // An older archive is put at the target first, so the test shows it replaced rather than only
    // created.
    escribe(archivo, "el archivo de la semana pasada");
    ArchivoZip::escribe(archivo, rutas);
    // Replaced in place, with nothing half-written left beside it.
    EXPECT_EQ(ficherosDe(carpeta.ruta()), QStringList{"COPIA.ZIP"});

    if (hayPython()) {
        QString esperado;
        // Python lists entries in archive order, so this also checks that the writer keeps the
        // order it was given.
        for (const auto& [nombre, datos] : ficheros)
            esperado += QString("%1 %2 %3\n").arg(nombre).arg(datos.size()).arg(huella(datos));
        EXPECT_EQ(vistoPorPython(archivo).toStdString(), esperado.toStdString());
    }

    const ArchivoZip zip(archivo);
    EXPECT_EQ(zip.nombres(), QStringList({"EMPRESA26_Jueves.GBK", "Notas.txt", "Vacío.dat", "Año Ñandú.txt"}));
    // The lookup ignores case: the entry was written as "Notas.txt".
    ASSERT_NE(zip.busca("notas.TXT"), nullptr);
    EXPECT_EQ(zip.lee(*zip.busca("notas.TXT")), ficheros[1].second);

    // The pattern takes no regard of case and picks only what matches.
    const QString destino = dir.filePath("destino");
    // extrae returns the full path of each file it writes and has to create destino, which does
    // not exist yet; of the four names only one ends in .GBK.
    EXPECT_EQ(zip.extrae("*.gbk", destino), QStringList{QDir(destino).filePath("EMPRESA26_Jueves.GBK")});
    EXPECT_EQ(ficherosDe(destino), QStringList{"EMPRESA26_Jueves.GBK"});
    // The second call writes over the file already extracted and still counts all four entries.
    EXPECT_EQ(zip.extrae("*", destino).size(), 4);
    for (const auto& [nombre, datos] : ficheros)
        EXPECT_EQ(contenido(QDir(destino).filePath(nombre)), datos) << nombre.toStdString();
}

TEST(ArchivoZip, LeeLoQueEscribeOtroPrograma) {
    if (!hayPython()) GTEST_SKIP() << "python3 no está en esta máquina";
    pruebas::CarpetaPrueba carpeta;
    const QString archivo = carpeta.fichero("fuera.zip");
    // One stored entry and one deflated entry of 256 * 4000 = 1024000 bytes. The archive comment
    // makes the end-of-central-directory record no longer the last 22 bytes of the file, so the
    // reader has to search back for it.
    const char* guion =
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    z.writestr('GUARDADO.GBK', b'sin comprimir', compress_type=zipfile.ZIP_STORED)\n"
        "    z.writestr('COMPRIMIDO.GBK', bytes(range(256)) * 4000, compress_type=zipfile.ZIP_DEFLATED)\n"
        "    z.writestr('otro.txt', b'no se extrae')\n"
        "    z.comment = b'comentario del archivo'\n";
    ASSERT_EQ(pruebas::Ejecuta(pruebas::Python3(), {"-c", guion, archivo}).codigo, 0);

    const ArchivoZip zip(archivo);
    // "sale" does not exist yet; the pattern takes both .GBK entries and leaves otro.txt.
    const QStringList escritos = zip.extrae("*.GBK", carpeta.fichero("sale"));
    EXPECT_EQ(escritos.size(), 2);
    EXPECT_EQ(contenido(carpeta.fichero("sale/GUARDADO.GBK")), "sin comprimir");
    QByteArray esperado;
    for (int i = 0; i < 256; ++i) esperado += char(i);
    EXPECT_EQ(contenido(carpeta.fichero("sale/COMPRIMIDO.GBK")), esperado.repeated(4000));
    EXPECT_FALSE(QFileInfo::exists(carpeta.fichero("sale/otro.txt")));
}

TEST(ArchivoZip, NombresConCarpetaNoSeExtraen) {
    pruebas::CarpetaPrueba carpeta;
    escribe(carpeta.fichero("BUENA.GBK"), "la buena");
    escribe(carpeta.fichero("xxxfuera.GBK"), "fuera");
    escribe(carpeta.fichero("datosAx.GBK"), "en carpeta");
    // Names of the same length put in place of the written ones, in both headers.
    const auto archivoCon = [&](const QByteArray& de, const QByteArray& a) {
        // The archive is named from the first four letters of the name, giving xxxf.zip and
        // dato.zip, so the two cases don't share a file.
        const QString archivo = carpeta.fichero(QString::fromLatin1(de.left(4)) + ".zip");
        ArchivoZip::escribe(archivo, {carpeta.fichero("BUENA.GBK"), carpeta.fichero(QString::fromLatin1(de))});
        QByteArray bytes = contenido(archivo);
        // Once in the local header and once in the central directory.
        EXPECT_EQ(bytes.count(de), 2);
        // "xxxfuera.GBK" and "../fuera.GBK" both have 12 bytes, and "datosAx.GBK" and
        // "datos/x.GBK" both have 11, so every stored length and offset stays valid; names lie
        // outside the CRC, so only the name becomes hostile.
        bytes.replace(de, a);
        escribe(archivo, bytes);
        return archivo;
    };
    const std::vector<std::pair<QString, QString>> casos = {
        {archivoCon("xxxfuera.GBK", "../fuera.GBK"), "../fuera.GBK"},
        {archivoCon("datosAx.GBK", "datos/x.GBK"), "datos/x.GBK"},
    };
    for (const auto& [archivo, nombre] : casos) {
        SCOPED_TRACE(nombre.toStdString());
        const ArchivoZip zip(archivo);
        const QString destino = carpeta.fichero("destino");
        try {
            // Only the bad name matches "*.GBK" together with BUENA.GBK, and both must be refused.
            zip.extrae("*.GBK", destino);
            ADD_FAILURE() << "extraído";
        } catch (const ErrorZip& e) {
            EXPECT_TRUE(e.texto().contains(nombre)) << e.what();
        }
        // Refused whole: not even the good entry, and nothing beside the folder.
        EXPECT_TRUE(ficherosDe(destino).isEmpty());
        // destino/../fuera.GBK would land in the test folder as fuera.GBK; the source file there
        // is named xxxfuera.GBK, so this absence shows nothing escaped.
        EXPECT_EQ(contenido(carpeta.fichero("fuera.GBK")), "<no existe>");
        // An entry that does not match is no concern.
        EXPECT_EQ(zip.extrae("BUENA.*", destino).size(), 1);
        // Cleared so that the next case starts from no destination folder.
        QDir(destino).removeRecursively();
    }
}

TEST(ArchivoZip, UnArchivoDanadoDaError) {
    pruebas::CarpetaPrueba carpeta;
    // The line "registro de datos " has 18 bytes, so the entry holds 90000 bytes.
    escribe(carpeta.fichero("DATOS.GBK"), QByteArray("registro de datos ").repeated(5000));
    const QString bueno = carpeta.fichero("BUENO.ZIP");
    ArchivoZip::escribe(bueno, {carpeta.fichero("DATOS.GBK")});
    const QByteArray bytes = contenido(bueno);

    // Takes its bytes by value, so each case gets its own copy with one byte changed.
    const auto con = [](QByteArray b, qsizetype p, char c) {
        b[p] = c;
        return b;
    };
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        const char* motivo;
    };
    // Half a file loses the central directory at its end, so the first three cases fail as not a
    // zip at all. The last two pass that check and fail on the entry, whose name the error must
    // give.
    const std::vector<Caso> casos = {
        {"no es zip", "esto no es un archivo zip, solo texto", "no es un archivo zip"},
        {"vacío", QByteArray(), "no es un archivo zip"},
        {"cortado", bytes.left(bytes.size() / 2), "no es un archivo zip"},
        {"datos cambiados", con(bytes, 30 + 9 + 40, char(bytes[30 + 9 + 40] ^ 0x55)), "DATOS.GBK"},
        {"cabecera local rota", con(bytes, 0, 'X'), "DATOS.GBK"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString archivo = carpeta.fichero("MALO.ZIP");
        escribe(archivo, c.bytes);
        const QString destino = carpeta.fichero("destino");
        try {
            // Built inside the try because the first three cases already throw here.
            const ArchivoZip zip(archivo);
            zip.extrae("*.GBK", destino);
            ADD_FAILURE() << "sin error";
        } catch (const ErrorZip& e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(c.motivo))) << e.what();
        }
        // A damaged entry leaves no half file behind.
        EXPECT_TRUE(ficherosDe(destino).isEmpty());
    }
    // Opening a path that does not exist throws at construction.
    EXPECT_THROW(ArchivoZip(carpeta.fichero("NOEXISTE.ZIP")), ErrorZip);
}

TEST(ArchivoZip, UnaEscrituraFallidaDejaElArchivoAnterior) {
    pruebas::CarpetaPrueba carpeta;
    escribe(carpeta.fichero("DATOS.GBK"), "datos");
    const QString archivo = carpeta.fichero("COPIA.ZIP");
    escribe(archivo, "la copia anterior");
    // 4 GB without using the disk: a sparse file.
    QFile enorme(carpeta.fichero("ENORME.GBK"));
    // 4 << 30 = 4294967296 bytes, one past the largest 32-bit size 4294967295; resizing without
    // writing leaves a sparse file where the filesystem allows it.
    ASSERT_TRUE(enorme.open(QIODevice::WriteOnly) && enorme.resize(qint64(4) << 30));
    enorme.close();
    // A plain file with this name makes "fichero/COPIA.ZIP" a target whose parent can never be a
    // folder.
    escribe(carpeta.fichero("fichero"), "no es una carpeta");

    struct Caso {
        const char* nombre;
        QString archivo;
        QStringList ficheros;
        const char* motivo;
    };
    // Each message must name the cause: the missing file, the size, the duplicated name or the
    // target that can't be written.
    const std::vector<Caso> casos = {
        {"un fichero que no existe", archivo, {carpeta.fichero("DATOS.GBK"), carpeta.fichero("NO.GBK")}, "NO.GBK"},
        {"un fichero de 4 GB", archivo, {carpeta.fichero("ENORME.GBK")}, "4 GB"},
        {"dos con el mismo nombre", archivo, {carpeta.fichero("DATOS.GBK"), carpeta.fichero("DATOS.GBK")}, "DATOS.GBK"},
        {"carpeta imposible", carpeta.fichero("fichero/COPIA.ZIP"), {carpeta.fichero("DATOS.GBK")}, "COPIA.ZIP"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        try {
            ArchivoZip::escribe(c.archivo, c.ficheros);
            ADD_FAILURE() << "sin error";
        } catch (const ErrorZip& e) {
            EXPECT_TRUE(e.texto().contains(QString::fromLatin1(c.motivo))) << e.what();
        }
        EXPECT_EQ(contenido(archivo), "la copia anterior");
        // The exact listing shows that no failed attempt left a temporary or half-written file
        // behind.
        EXPECT_EQ(ficherosDe(carpeta.ruta()), QStringList({"COPIA.ZIP", "DATOS.GBK", "ENORME.GBK", "fichero"}));
    }
}
