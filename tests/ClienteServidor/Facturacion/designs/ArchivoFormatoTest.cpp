// ".for" design files: 720-byte records, byte for byte as the record layout says.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"

namespace {

// Expected records are built here from the layout's offsets, independently of the writer.
class RegistroAMano {
public:
    // Every byte starts at zero, so any part of the layout that a record does not set stays zero,
    // matching what the writer must emit.
    RegistroAMano() : bytes_(720, '\0') {}
    // A text field is one length byte at offset followed by the characters. For example, Texto(8,
    // "Ventas") puts 6 at byte 8 and the letters at bytes 9 to 14. The bytes must already be in
    // the Windows code page.
    RegistroAMano& Texto(int offset, const QByteArray& cp1252) {
        bytes_[offset] = static_cast<char>(cp1252.size());
        for (int i = 0; i < cp1252.size(); ++i) bytes_[offset + 1 + i] = cp1252[i];
        return *this;
    }
    // Writes little-endian through an unsigned cast, so -1 becomes FF FF FF FF and 0x01020304
    // becomes 04 03 02 01.
    RegistroAMano& Entero(int offset, qint32 v) {
        const auto u = static_cast<quint32>(v);
        for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    RegistroAMano& Byte(int offset, char b) {
        bytes_[offset] = b;
        return *this;
    }
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// A field row with every carried column set, and its record.
FilaDiseno FilaCampo() {
    // Each value set here has a matching offset in RegistroCampo, and the two are compared in both
    // directions.
    FilaDiseno f;
    f.Genero = QStringLiteral("Ventas");
    f.Formato = 3;
    f.Documento = QStringLiteral("Factura");
    f.Parte = QStringLiteral("Lineas");
    f.Objeto = QStringLiteral("Campo Tabla");
    f.TablaFuente = QStringLiteral("TemLinVentas");
    f.Texto = QStringLiteral("  IMPORTE<-TemLinVentas");
    f.Linea = 26;
    f.Columna = 70;
    f.Ancho = 12;
    f.NombreCampo = QStringLiteral("IMPORTE");
    f.Decimales = QStringLiteral("2");
    f.FontName = QStringLiteral("Courier New");
    f.FontSize = 9;
    f.FontStyle = QStringLiteral("Negrita,SubRayado");
    f.EpsonAncho = QStringLiteral("Normal");
    f.EpsonEstilo = QStringLiteral("Negrita");
    f.TipoPicture = QStringLiteral("Euros");
    f.Grafico = QStringLiteral("logo.bmp");
    f.Arriba = 575;
    f.Izquierda = 640;
    f.Abajo = 591;
    f.Derecha = 748;
    f.CuadroEstilo = QStringLiteral("RectoSinSombra");
    f.CuadroLapiz = -1;  // a negative value keeps its sign
    // Four distinct bytes make a wrong byte order show in the comparison.
    f.CuadroSombra = 0x01020304;
    f.CuadroColor = QStringLiteral("255");
    f.Justificado = QStringLiteral("Derecha");
    return f;
}

// The field widths follow from the offsets. Genero's length byte is at 8 with 10 characters up to
// 18. Texto starts at 113 and holds up to 150 characters, through 263, so Linea's integer starts
// at 264. Decimales at 327 holds one character, so FontName starts at 329.
QByteArray RegistroCampo() {
    return RegistroAMano()
        .Texto(8, "Ventas")
        .Entero(20, 3)
        .Texto(24, "Factura")
        .Texto(40, "Lineas")
        .Texto(56, "Campo Tabla")
        .Texto(82, "TemLinVentas")
        .Texto(113, "  IMPORTE<-TemLinVentas")
        .Entero(264, 26)
        .Entero(268, 70)
        .Entero(272, 12)
        .Texto(276, "IMPORTE")
        .Texto(327, "2")
        .Texto(329, "Courier New")
        .Entero(356, 9)
        .Texto(360, "Negrita,SubRayado")
        .Texto(411, "Normal")
        .Texto(462, "Negrita")
        .Texto(513, "Euros")
        .Texto(539, "logo.bmp")
        .Entero(592, 575)
        .Entero(596, 640)
        .Entero(600, 591)
        .Entero(604, 748)
        .Texto(608, "RectoSinSombra")
        .Entero(660, -1)
        .Entero(664, 0x01020304)
        .Texto(668, "255")
        .Texto(694, "Derecha")
        .Bytes();
}

// A non-ASCII box row: ñ, é and € in the Windows code page (0xF1, 0xE9, 0x80).
FilaDiseno FilaCuadro() {
    // The fields left unset here (TablaFuente, NombreCampo, fonts, Justificado and others) appear
    // as zero bytes in RegistroCuadro.
    FilaDiseno f;
    f.Genero = QStringLiteral("Compras");
    f.Formato = 1;
    f.Documento = QStringLiteral("Pagaré");
    f.Parte = QStringLiteral("Pie");
    f.Objeto = QStringLiteral("Cuadro");
    f.Texto = QStringLiteral("Año € café");
    f.Arriba = 0;
    f.Izquierda = 19;
    f.Abajo = 100;
    f.Derecha = 819;
    f.CuadroEstilo = QStringLiteral("RedondoConSombra");
    f.CuadroLapiz = 2;
    f.CuadroSombra = 3;
    return f;
}

QByteArray RegistroCuadro() {
    return RegistroAMano()
        .Texto(8, "Compras")
        .Entero(20, 1)
        .Texto(24, "Pagar\xE9")
        .Texto(40, "Pie")
        .Texto(56, "Cuadro")
        .Texto(113, "A\xF1o \x80 caf\xE9")
        .Entero(592, 0)
        .Entero(596, 19)
        .Entero(600, 100)
        .Entero(604, 819)
        .Texto(608, "RedondoConSombra")
        .Entero(660, 2)
        .Entero(664, 3)
        .Bytes();
}

// The files live in a QTemporaryDir that is removed together with the fixture.
class ArchivoFormatoTest : public ::testing::Test {
protected:
    QString Fichero(const QString& nombre) const { return dir_.filePath(nombre); }
    // An ASSERT inside this void helper ends only the helper, not the calling test.
    void Graba(const QString& fichero, const QByteArray& datos) const {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(datos), datos.size());
    }
    QByteArray Contenido(const QString& fichero) const {
        QFile f(fichero);
        // An unreadable file gives an empty array, so comparisons fail instead of the test
        // stopping.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

// Primario must read as 0 because the file does not carry it. Texto and Documento are also
// compared on their own so that a mismatch prints their values.
void EsperaFila(const FilaDiseno& leida, const FilaDiseno& esperada) {
    EXPECT_TRUE(leida.MismoContenido(esperada)) << leida.Texto.toStdString() << " / " << esperada.Texto.toStdString();
    EXPECT_EQ(leida.Primario, 0);
    EXPECT_EQ(leida.Texto, esperada.Texto);
    EXPECT_EQ(leida.Documento, esperada.Documento);
}

}  // namespace

TEST_F(ArchivoFormatoTest, FicheroDeReferenciaSeLeeYSeEscribeIgual) {
    // Bytes outside the fields carry no meaning: the reader ignores whatever they hold.
    QByteArray campoSucio = RegistroCampo();
    // Offsets 0 and 7 lie before Genero, 19 after its 10 characters, 355 between FontName and
    // FontSize, 590 and 591 before Arriba, and 659 before CuadroLapiz; none of them belongs to a
    // field.
    for (int off : {0, 7, 19, 355, 590, 591, 659}) campoSucio[off] = '\x5A';
    // Offset 137 is 113 + 1 + 23; the length byte 23 ends the read just before it.
    campoSucio[113 + 1 + 23] = 'X';  // after the Texto's last character
    const QString referencia = Fichero(QStringLiteral("referencia.for"));
    Graba(referencia, campoSucio + RegistroCuadro());

    ArchivoFormato::Lectura l;
    QString error;
    ASSERT_TRUE(ArchivoFormato::Lee(referencia, l, &error)) << error.toStdString();
    EXPECT_TRUE(l.Errores.isEmpty()) << l.Errores.join('\n').toStdString();
    ASSERT_EQ(l.Filas.size(), 2u);
    EsperaFila(l.Filas[0], FilaCampo());
    EsperaFila(l.Filas[1], FilaCuadro());

    // The writer gives the clean bytes: zeros wherever the layout has no field.
    const QString escrito = Fichero(QStringLiteral("escrito.for"));
    FilaDiseno conClave = FilaCampo();
    conClave.Primario = 4711;                                  // not carried
    conClave.Color = QStringLiteral("16777215");              // not carried
    conClave.Denominacion = QStringLiteral("Factura nueva");  // not carried
    conClave.CambiaIva = QStringLiteral("S");                 // not carried
    ASSERT_TRUE(ArchivoFormato::Escribe(escrito, {conClave, FilaCuadro()}, &error)) << error.toStdString();
    const QByteArray bytes = Contenido(escrito);
    // Two rows make 2 × 720 bytes.
    ASSERT_EQ(bytes.size(), 1440);
    EXPECT_EQ(bytes.left(720), RegistroCampo());
    EXPECT_EQ(bytes.mid(720), RegistroCuadro());
}

TEST_F(ArchivoFormatoTest, TextosMasLargosQueSuCampoSeCortan) {
    FilaDiseno f;
    // Texto is 160 characters long, but its field takes 150, as the length byte and bytes 114 to
    // 263 checked below show.
    f.Texto = QString(150, u'a') + QString(10, u'b');
    f.Genero = QStringLiteral("GeneroDemasiadoLargo");
    f.Decimales = QStringLiteral("12");
    // Registro builds one record in memory, so truncation can be checked without a file.
    const QByteArray r = ArchivoFormato::Registro(f);
    ASSERT_EQ(r.size(), 720);
    EXPECT_EQ(static_cast<unsigned char>(r[113]), 150);
    EXPECT_EQ(r.mid(114, 150), QByteArray(150, 'a'));
    EXPECT_EQ(static_cast<unsigned char>(r[8]), 10);
    EXPECT_EQ(r.mid(9, 10), QByteArray("GeneroDema"));
    EXPECT_EQ(r[19], '\0');  // the padding after Genero stays clean
    EXPECT_EQ(static_cast<unsigned char>(r[327]), 1);
    EXPECT_EQ(r[328], '1');

    FilaDiseno leida;
    // Reading back gives the cut values: 150 a's, "GeneroDema" and "1".
    ASSERT_TRUE(ArchivoFormato::LeeRegistro(r, leida));
    EXPECT_EQ(leida.Texto, QString(150, u'a'));
    EXPECT_EQ(leida.Genero, QStringLiteral("GeneroDema"));
    EXPECT_EQ(leida.Decimales, QStringLiteral("1"));
}

TEST_F(ArchivoFormatoTest, RegistrosMalosSeListanYElRestoSeLee) {
    QByteArray malo = RegistroCuadro();
    malo[113] = static_cast<char>(151);  // Texto's length byte past its width
    QByteArray maloDecimales = RegistroCuadro();
    maloDecimales[327] = 2;  // Decimales holds one character at most
    const QString fichero = Fichero(QStringLiteral("malos.for"));
    // The file holds five 720-byte records plus 100 bytes left over. Records 1 and 4 are good,
    // records 2 and 3 are bad, and the 100-byte tail counts as record 5.
    Graba(fichero, RegistroCampo() + malo + maloDecimales + RegistroCuadro() + QByteArray(100, 'z'));

    ArchivoFormato::Lectura l;
    ASSERT_TRUE(ArchivoFormato::Lee(fichero, l));
    ASSERT_EQ(l.Filas.size(), 2u);
    EsperaFila(l.Filas[0], FilaCampo());
    EsperaFila(l.Filas[1], FilaCuadro());
    // Registros keeps the 1-based record number that each read row came from.
    EXPECT_EQ(l.Registros, (std::vector<int>{1, 4}));
    ASSERT_EQ(l.Errores.size(), 3);
    EXPECT_TRUE(l.Errores[0].startsWith(QStringLiteral("Registro 2:"))) << l.Errores[0].toStdString();
    EXPECT_TRUE(l.Errores[0].contains(QStringLiteral("Texto")));
    EXPECT_TRUE(l.Errores[1].startsWith(QStringLiteral("Registro 3:")));
    EXPECT_TRUE(l.Errores[1].contains(QStringLiteral("Decimales")));
    EXPECT_TRUE(l.Errores[2].startsWith(QStringLiteral("Registro 5:")));
    EXPECT_TRUE(l.Errores[2].contains(QStringLiteral("100")));

    FilaDiseno f;
    QString error;
    EXPECT_FALSE(ArchivoFormato::LeeRegistro(malo, f, &error));
    EXPECT_FALSE(error.isEmpty());
    // A record one byte short of 720 is refused.
    EXPECT_FALSE(ArchivoFormato::LeeRegistro(RegistroCuadro().left(719), f, &error));
}

TEST_F(ArchivoFormatoTest, FicherosVaciosYQueNoSePuedenAbrir) {
    const QString vacio = Fichero(QStringLiteral("vacio.for"));
    Graba(vacio, QByteArray());
    ArchivoFormato::Lectura l;
    // An empty file is a successful read with no rows and no errors.
    ASSERT_TRUE(ArchivoFormato::Lee(vacio, l));
    EXPECT_TRUE(l.Filas.empty());
    EXPECT_TRUE(l.Errores.isEmpty());

    QString error;
    EXPECT_FALSE(ArchivoFormato::Lee(Fichero(QStringLiteral("no-existe.for")), l, &error));
    EXPECT_FALSE(error.isEmpty());

    // No rows: an empty file. A folder that does not exist: nothing is written.
    const QString sinFilas = Fichero(QStringLiteral("sinfilas.for"));
    // An empty row list still creates the file, with zero bytes.
    ASSERT_TRUE(ArchivoFormato::Escribe(sinFilas, {}));
    EXPECT_TRUE(QFile::exists(sinFilas));
    EXPECT_EQ(Contenido(sinFilas).size(), 0);
    EXPECT_FALSE(ArchivoFormato::Escribe(Fichero(QStringLiteral("no/hay/carpeta.for")), {FilaCampo()}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ArchivoFormatoTest, EscribirSobreUnFicheroLoReemplaza) {
    const QString fichero = Fichero(QStringLiteral("reemplazo.for"));
    // Three records are written first; the second write of a single record must leave exactly 720
    // bytes, so it does not append to or keep the old content.
    ASSERT_TRUE(ArchivoFormato::Escribe(fichero, {FilaCampo(), FilaCuadro(), FilaCampo()}));
    ASSERT_TRUE(ArchivoFormato::Escribe(fichero, {FilaCuadro()}));
    EXPECT_EQ(Contenido(fichero), RegistroCuadro());
}
