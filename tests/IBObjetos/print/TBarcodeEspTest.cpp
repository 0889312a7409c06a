// The bar-code component: text rules, check digits, element widths, drawing and the patterns of
// the symbologies that no outside reader here can check.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "IBObjetos/print/TBarcodeEsp.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/bcchksum.h"

namespace {

// Builds a component by value with only the type, text, check flag and check method set; every
// other field keeps its default, such as Modul 2 as checked further down.
TBarcodeEsp Codigo(TBarcodeType tipo, const QString& texto, bool checksum = false,
                   TCheckSumMethod metodo = csmModulo10) {
    TBarcodeEsp b;
    b.Typ = tipo;
    b.Text = texto;
    b.Checksum = checksum;
    b.CheckSumMethod = metodo;
    return b;
}

// Elements of the symbologies with widths of 1 to 4 modules, back to modules ("1" bar, "0" space).
QString Modulos(const QString& elementos) {
    // Maps each element digit back to modules: '0'..'3' give 1 to 4 spaces ("0") and '5'..'8' give
    // 1 to 4 bars ("1"), so "605" becomes "1101". Any other character records a failure and adds
    // nothing, so elements outside that range must be compared raw.
    QString m;
    for (QChar e : elementos) {
        const char16_t u = e.unicode();
        if (u >= u'0' && u <= u'3')
            m += QString(u - u'0' + 1, u'0');
        else if (u >= u'5' && u <= u'8')
            m += QString(u - u'5' + 1, u'1');
        else
            ADD_FAILURE() << "elemento " << char(u);
    }
    return m;
}

// The standard's character sets of EAN/UPC: A (odd parity), B (even) and C (right half).
QString JuegoA(int d) {
    // The digit d must be 0 to 9, because the array is indexed directly; each pattern is the seven
    // modules of that digit in set A.
    static const char* const t[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                    "0110001", "0101111", "0111011", "0110111", "0001011"};
    return QString::fromLatin1(t[d]);
}
QString JuegoC(int d) {
    // Set C is set A with every module inverted: each 0 becomes 1 and each 1 becomes 0.
    QString c = JuegoA(d);
    for (QChar& ch : c) ch = ch == u'0' ? u'1' : u'0';
    return c;
}
QString JuegoB(int d) {
    // Set B is set C read backwards, so it is built on JuegoC and not on the table.
    QString c = JuegoC(d);
    std::reverse(c.begin(), c.end());
    return c;
}

// The component is taken by value, so Elementos runs on a copy and any text it rewrites stays
// there. Only ErrorCodigoBarras is caught and turned into its message; "sin error" means Elementos
// returned normally, and any other exception escapes and fails the test.
std::string Error(TBarcodeEsp b) {
    try {
        b.Elementos();
    } catch (const ErrorCodigoBarras& e) {
        return e.what();
    }
    return "sin error";
}

// From the right the digits take weights 3, 1, 3, ...: for 12345 that is 5*3 + 4 + 3*3 + 2 + 1*3 =
// 33, and the digit that brings the sum to the next ten is 7. A text of zeros gives 0, and a
// non-digit throws std::invalid_argument.
TEST(CheckSumModulo10Test, AnadeElDigitoDeEanYRechazaLoQueNoEsDigito) {
    EXPECT_EQ(CheckSumModulo10(QStringLiteral("12345")), QStringLiteral("123457"));  // weighted sum 33
    EXPECT_EQ(CheckSumModulo10(QStringLiteral("400638133393")), QStringLiteral("4006381333931"));
    EXPECT_EQ(CheckSumModulo10(QStringLiteral("0000000")), QStringLiteral("00000000"));
    EXPECT_THROW(CheckSumModulo10(QStringLiteral("12a45")), std::invalid_argument);
}

TEST(TBarcodeEspTest, Ean13De12345DeLasTresManeras) {
    // Without Checksum the thirteen digits go as they are, even a check digit that is not the
    // computed one (8): only the last character differs from the valid code, and holds a 5.
    TBarcodeEsp tal = Codigo(bcCodeEAN13, QStringLiteral("12345"));
    // "12345" is padded on the left to thirteen digits, 0000000012345. The valid code of those
    // first twelve digits ends in 8 (weighted sum 4*3 + 3 + 2*3 + 1 = 22), so the two symbols
    // match on the first 85 modules: guard 3, six left characters 42, centre 5 and five right
    // characters 35.
    const QString dado = Modulos(tal.Elementos());
    const QString valido = Modulos(Codigo(bcCodeEAN13, QStringLiteral("0000000012348")).Elementos());
    ASSERT_EQ(dado.size(), 95);
    EXPECT_EQ(dado.left(85), valido.left(85));
    EXPECT_EQ(dado.mid(85, 7), JuegoC(5));
    EXPECT_EQ(dado.right(3), QStringLiteral("101"));
    EXPECT_EQ(tal.Text, QStringLiteral("12345"));

    // With Modulo 10 the five digits are padded to twelve and the computed 7 is added, giving the
    // same elements as "0000000123457". Text still holds the five digits as given.
    TBarcodeEsp conDigito = Codigo(bcCodeEAN13, QStringLiteral("12345"), true, csmModulo10);
    EXPECT_EQ(conDigito.Elementos(), Codigo(bcCodeEAN13, QStringLiteral("0000000123457")).Elementos());
    EXPECT_EQ(conDigito.Text, QStringLiteral("12345"));

    // Asking for the check digit with no method leaves the text short, so it fails on the length
    // instead of being padded.
    EXPECT_EQ(Error(Codigo(bcCodeEAN13, QStringLiteral("12345"), true, csmNone)), "Invalid Text len (EAN13)");
}

TEST(TBarcodeEspTest, UnDigitoDeControlQueNoCuadraSeCodificaComoSeDa) {
    const struct {
        TBarcodeType tipo;
        const char* dado;
        const char* valido;
        // First module of the last character: EAN-8 is guard 3 + four characters 28 + centre 5 +
        // three characters 21 = 57, and UPC-A has the 85 of EAN-13.
        int ultimo;  // first module of the last character
    } casos[] = {
        {bcCodeEAN8, "12345671", "12345670", 57},
        {bcCodeUPC_A, "012345678901", "012345678905", 85},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dado);
        // Each given code ends in 1 where the valid one ends in the computed digit, so only those
        // seven modules, drawn from set C, may differ.
        const QString dado = Modulos(Codigo(c.tipo, QString::fromLatin1(c.dado)).Elementos());
        const QString valido = Modulos(Codigo(c.tipo, QString::fromLatin1(c.valido)).Elementos());
        ASSERT_EQ(dado.size(), valido.size());
        EXPECT_EQ(dado.left(c.ultimo), valido.left(c.ultimo));
        EXPECT_EQ(dado.mid(c.ultimo, 7), JuegoC(1));
        EXPECT_EQ(dado.mid(c.ultimo + 7), valido.mid(c.ultimo + 7));
    }
}

// Each case must throw from DibujaCodigo before any stroke reaches the page, and must leave the
// canvas font, pen and brush as they were set here. Type 99 lies outside the enum, and the last
// case gets the message of a failed integer conversion.
TEST(TBarcodeEspTest, ErroresConLosMensajesDelComponenteYSinDibujarNada) {
    const struct {
        TBarcodeType tipo;
        const char* texto;
        bool checksum;
        TCheckSumMethod metodo;
        const char* mensaje;
    } casos[] = {
        {bcCode_2_5_interleaved, "12a4", false, csmNone, "Barcode must be numeric"},
        {bcCodeEAN13, "12 34", false, csmNone, "Barcode must be numeric"},
        {static_cast<TBarcodeType>(99), "1234", false, csmNone, "TBarcodeEsp: wrong BarcodeType"},
        {bcCode93, "Abc", false, csmNone, "TBarcodeEsp:Code93 bad Data <Abc>"},
        {bcCodeEAN8, "123456789", false, csmNone, "Invalid Text len (EAN8)"},
        {bcCodeEAN8, "1234567", true, csmNone, "Invalid Text len (EAN8)"},
        {bcCodeEAN128B, "AB12", false, csmNone, "TBarcodeEsp:EAN128 bad Data <AB12>"},
        {bcCodeEAN128B, "01AB", true, csmModulo10, "'01AB' is not a valid integer value"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        TBarcodeEsp b = Codigo(c.tipo, QString::fromLatin1(c.texto), c.checksum, c.metodo);
        // A height and both texts are given, and the canvas gets values that are not its defaults,
        // so that any drawing or any change of canvas state before the throw would show in the
        // checks below.
        b.Height = 50;
        b.ShowText = bcoBoth;
        TPagina pagina;
        TLienzo lienzo(&pagina);
        lienzo.Font.Size = 11;
        lienzo.Pen.Color = Qt::red;
        lienzo.Brush.Color = Qt::blue;
        try {
            b.DibujaCodigo(lienzo);
            ADD_FAILURE() << "sin error";
        } catch (const ErrorCodigoBarras& e) {
            EXPECT_STREQ(e.what(), c.mensaje);
        }
        EXPECT_TRUE(pagina.Trazos.empty());
        EXPECT_EQ(lienzo.Font.Size, 11);
        EXPECT_EQ(lienzo.Pen.Color, QColor(Qt::red));
        EXPECT_EQ(lienzo.Brush.Color, QColor(Qt::blue));
    }
}

// Elementos also rewrites Text to what it encodes: padding, trimming, and the check digit computed
// or dropped.
TEST(TBarcodeEspTest, ReglasDelTextoAntesDeCodificar) {
    const struct {
        TBarcodeType tipo;
        const char* texto;
        bool checksum;
        TCheckSumMethod metodo;
        const char* queda;
    } casos[] = {
        {bcCode_2_5_interleaved, "12345", false, csmNone, "012345"},  // odd count: leading 0
        {bcCode_2_5_interleaved, " 1234 ", false, csmNone, "1234"},   // trimmed
        {bcCodeEAN13, " 4006381333931", false, csmNone, "4006381333931"},
        {bcCode128C, "123", false, csmNone, "0123"},
        {bcCodeUPC_A, "12345678901", true, csmModulo10, "012345678905"},
        {bcCodeUPC_A, "123", false, csmNone, "000000000123"},
        {bcCodeUPC_E0, "1234560", true, csmModulo10, "1234565"},  // digit of 01234500006
        {bcCodeUPC_E1, "1234560", true, csmModulo10, "1234562"},  // digit of 11234500006
        {bcCodeUPC_E0, "1234560", true, csmNone, "123456"},
        {bcCodeUPC_E0, "123", false, csmNone, "0000123"},
        {bcCodeUPC_Supp5, "12345", true, csmNone, "123451"},  // 5*3+4*9+3*3+2*9+1*3 = 81
        {bcCodeUPC_Supp2, "12", true, csmNone, "125"},        // 2*3+1*9 = 15
        {bcCodeUPC_Supp2, "7", false, csmNone, "07"},
        {bcCodeEAN128C, "0112345678901", true, csmModulo10, "01123456789011"},
        {bcCodeEAN128C, "011234567890128", false, csmNone, "0011234567890128"},
        {bcCodeEAN8, "1234567", true, csmModulo10, "1234567"},
        {bcCode39Extended, "Añb", false, csmNone, "Añb"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        TBarcodeEsp b = Codigo(c.tipo, QString::fromUtf8(c.texto), c.checksum, c.metodo);
        EXPECT_FALSE(b.Elementos().isEmpty());
        EXPECT_EQ(b.Text, QString::fromUtf8(c.queda));
    }
}

// Each text must give exactly the elements of its cleaned form: in Code 39, Code 39 Extended and
// Codabar the characters outside the set are dropped, while in Code 128 A and B they become a
// space.
TEST(TBarcodeEspTest, CaracteresFueraDelJuegoSeSaltanOSonBlancos) {
    const struct {
        TBarcodeType tipo;
        const char* texto;
        const char* igualQue;
    } casos[] = {
        {bcCode39, "A*b1", "A1"},   {bcCode39Extended, "Añ", "A"}, {bcCodeCodabar, "1x2A3", "123"},
        {bcCode128A, "ABc", "AB "}, {bcCode128B, "a\tb", "a b"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(Codigo(c.tipo, QString::fromUtf8(c.texto)).Elementos(),
                  Codigo(c.tipo, QString::fromUtf8(c.igualQue)).Elementos());
    }
}

TEST(TBarcodeEspTest, ElRatioSeLimitaPorSimbologiaYSeQueda) {
    const struct {
        TBarcodeType tipo;
        double ratio;
        double queda;
    } casos[] = {
        {bcCode39, 1.5, 2.0},   {bcCode_2_5_matrix, 1.5, 2.25}, {bcCode_2_5_matrix, 3.5, 3.0}, {bcCodeEAN13, 4.0, 3.0},
        {bcCode128B, 1.5, 1.5}, {bcCodeEAN128C, 5.0, 5.0},      {bcCodePostNet, 1.0, 1.0},     {bcCode39, 2.5, 2.5},
    };
    for (const auto& c : casos) {
        TBarcodeEsp b = Codigo(c.tipo, QStringLiteral("12"));
        b.Ratio = c.ratio;
        b.Width();
        EXPECT_DOUBLE_EQ(b.Ratio, c.queda) << TBarcodeEsp::NombreTipo(c.tipo).toStdString();
    }
}

// Values outside 1 to 49, zero and negatives included, leave the previous Modul in place instead
// of being clamped.
TEST(TBarcodeEspTest, ModulFueraDe1A49SeIgnora) {
    TBarcodeEsp b;
    EXPECT_EQ(b.Modul(), 2);
    for (int m : {0, 50, -3}) b.SetModul(m);
    EXPECT_EQ(b.Modul(), 2);
    b.SetModul(49);
    EXPECT_EQ(b.Modul(), 49);
}

// One filled polygon is drawn per element, spaces included: bars in black and spaces in the
// component's Color, each with a pen of the same colour and width 1. The polygons sit edge to edge
// from Left, and together they are exactly Width() wide.
TEST(TBarcodeEspTest, DibujaCadaElementoComoPoligonoEnSusColores) {
    // Code 128 uses elements of 1 to 4 modules: with Modul 2 and Ratio 2 they are 2, 4, 6 and 8.
    TBarcodeEsp b = Codigo(bcCode128B, QStringLiteral("Dalmuro 2024"));
    b.Height = 60;
    b.Left = 100;
    b.Top = 200;
    b.Color = Qt::yellow;
    TPagina pagina;
    TLienzo lienzo(&pagina);
    b.DibujaCodigo(lienzo);

    const QString elementos = b.Elementos();
    ASSERT_EQ(pagina.Trazos.size(), size_t(elementos.size()));
    std::set<int> anchos;
    int x = 100;
    for (size_t i = 0; i < pagina.Trazos.size(); ++i) {
        const TTrazo& t = pagina.Trazos[i];
        ASSERT_EQ(t.clase, TTrazo::Poligono);
        // Elements from '5' up are bars, the same split that Modulos uses.
        const bool barra = elementos.at(qsizetype(i)) >= u'5';
        EXPECT_EQ(t.brocha.Color, barra ? QColor(Qt::black) : QColor(Qt::yellow));
        EXPECT_EQ(t.lapiz.Color, t.brocha.Color);
        EXPECT_EQ(t.lapiz.Width, 1);
        // The polygon's corners are inclusive, so an element of width w runs from x to x + w - 1
        // and the next one starts at x + w.
        const int w = t.puntos[2].x() - t.puntos[0].x() + 1;
        EXPECT_EQ(t.puntos, QPolygon({QPoint(x, 200), QPoint(x, 260), QPoint(x + w - 1, 260), QPoint(x + w - 1, 200)}));
        anchos.insert(w);
        x += w;
    }
    EXPECT_EQ(anchos, (std::set<int>{2, 4, 6, 8}));
    EXPECT_EQ(x - 100, b.Width());
}

// At 90 degrees the height runs along x from Left to Left + Height, and the code grows upward from
// Top: the topmost point is Top - (Width - 1), and no point falls below Top.
TEST(TBarcodeEspTest, ConAngulo90CreceHaciaArribaYLaAlturaVaHaciaLaDerecha) {
    TBarcodeEsp b = Codigo(bcCode39, QStringLiteral("AB"));
    b.Height = 40;
    b.Left = 300;
    b.Top = 500;
    b.Angle = 90;
    TPagina pagina;
    TLienzo lienzo(&pagina);
    b.DibujaCodigo(lienzo);
    ASSERT_FALSE(pagina.Trazos.empty());
    EXPECT_EQ(pagina.Trazos.front().puntos[0], QPoint(300, 500));
    EXPECT_EQ(pagina.Trazos.front().puntos[1], QPoint(340, 500));
    int arriba = 500;
    for (const TTrazo& t : pagina.Trazos)
        for (const QPoint& p : t.puntos) {
            EXPECT_GE(p.x(), 300);
            EXPECT_LE(p.x(), 340);
            EXPECT_LE(p.y(), 500);
            arriba = std::min(arriba, p.y());
        }
    EXPECT_EQ(arriba, 500 - (b.Width() - 1));
}

// With bcoBoth both the encoded text and the type name are drawn as text strokes, and the canvas
// font, pen and brush are put back afterwards. The values set here are not the defaults, so a
// restore that was missing would show in the checks.
TEST(TBarcodeEspTest, MuestraTextoYNombreYDejaElLienzoComoEstaba) {
    TBarcodeEsp b = Codigo(bcCode_2_5_interleaved, QStringLiteral("12345"));
    b.Height = 30;
    b.Left = 10;
    b.Top = 20;
    b.ShowText = bcoBoth;
    TPagina pagina;
    TLienzo lienzo(&pagina);
    lienzo.Font.Size = 12;
    lienzo.Pen = TLapiz{Qt::green, 3, Qt::DashLine};
    lienzo.Brush = TBrocha{Qt::red, Qt::NoBrush};
    const TFuenteLienzo fuente = lienzo.Font;
    const TLapiz lapiz = lienzo.Pen;
    const TBrocha brocha = lienzo.Brush;
    b.DibujaCodigo(lienzo);

    // The text shown is the encoded one, with the 0 that pairs the digits.
    EXPECT_EQ(pagina.Textos(), (QStringList{QStringLiteral("012345"), QStringLiteral("2_5_interleaved")}));
    std::vector<const TTrazo*> textos;
    for (const TTrazo& t : pagina.Trazos)
        if (t.clase == TTrazo::Texto) textos.push_back(&t);
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0]->origen, QPoint(10, 20));
    // The name line starts 14 below the code's text, and the code's text is drawn white at size 4
    // whatever size the canvas had.
    EXPECT_EQ(textos[1]->origen, QPoint(10, 34));
    EXPECT_EQ(textos[0]->fuente.Size, 4);
    EXPECT_EQ(textos[0]->brocha.Color, QColor(Qt::white));
    EXPECT_EQ(lienzo.Font, fuente);
    EXPECT_EQ(lienzo.Pen, lapiz);
    EXPECT_EQ(lienzo.Brush, brocha);
}

// TipoDeNombre accepts the enum identifiers in declaration order, so index i must equal the enum
// value. Matching is case-sensitive, and on failure tipo keeps its previous value. NombreTipo
// gives display names, which differ from the identifiers.
TEST(TBarcodeEspTest, NombresDeLasSimbologias) {
    const QStringList nombres = {"bcCode_2_5_interleaved",
                                 "bcCode_2_5_industrial",
                                 "bcCode_2_5_matrix",
                                 "bcCode39",
                                 "bcCode39Extended",
                                 "bcCode128A",
                                 "bcCode128B",
                                 "bcCode128C",
                                 "bcCode93",
                                 "bcCode93Extended",
                                 "bcCodeMSI",
                                 "bcCodePostNet",
                                 "bcCodeCodabar",
                                 "bcCodeEAN8",
                                 "bcCodeEAN13",
                                 "bcCodeUPC_A",
                                 "bcCodeUPC_E0",
                                 "bcCodeUPC_E1",
                                 "bcCodeUPC_Supp2",
                                 "bcCodeUPC_Supp5",
                                 "bcCodeEAN128A",
                                 "bcCodeEAN128B",
                                 "bcCodeEAN128C"};
    for (int i = 0; i < nombres.size(); ++i) {
        TBarcodeType tipo = bcCode_2_5_interleaved;
        EXPECT_TRUE(TBarcodeEsp::TipoDeNombre(nombres[i], tipo)) << nombres[i].toStdString();
        EXPECT_EQ(tipo, i);
    }
    TBarcodeType tipo = bcCode39;
    EXPECT_FALSE(TBarcodeEsp::TipoDeNombre(QStringLiteral("bccode39"), tipo));
    EXPECT_FALSE(TBarcodeEsp::TipoDeNombre(QString(), tipo));
    EXPECT_EQ(tipo, bcCode39);
    EXPECT_EQ(TBarcodeEsp::NombreTipo(bcCodeCodabar), QStringLiteral("Codebar"));
    EXPECT_EQ(TBarcodeEsp::NombreTipo(bcCode93Extended), QStringLiteral("Code93 Extended"));
    EXPECT_EQ(TBarcodeEsp::NombreTipo(bcCodeUPC_Supp5), QStringLiteral("UPC Supp5"));
}

// Symbologies that zbarimg does not read: the elements against the standards' patterns.
TEST(TBarcodeEspTest, PatronesDeLasSimbologiasQueElLectorNoLee) {
    // Industrial 2 of 5: only the bars carry the data (N = 5, W = 6), narrow spaces between.
    // Start WWN, "1" WNNNW, "2" NWNNW, stop WNW.
    EXPECT_EQ(Codigo(bcCode_2_5_industrial, QStringLiteral("12")).Elementos(),
              QStringLiteral("606050") + "6050505060" + "5060505060" + "60506");
    // Matrix 2 of 5: bar, space, bar, space, bar per digit and a narrow gap; the start and stop
    // bars are the widest element.
    EXPECT_EQ(Codigo(bcCode_2_5_matrix, QStringLiteral("12")).Elementos(),
              QStringLiteral("705050") + "605060" + "515060" + "70505");
    // MSI: start, four bits per digit (0 = narrow bar wide space, 1 = wide bar narrow space), the
    // modulo-10 digit (0 for 123: the digits 3 and 1, counted from the right, make 13, doubled
    // 26, 2 + 6 + 2 = 10), stop.
    EXPECT_EQ(Codigo(bcCodeMSI, QStringLiteral("123")).Elementos(),
              QStringLiteral("60") + "51515160" + "51516051" + "51516060" + "51515151" + "515");

    // PostNet: frame bar, five bars per digit (two tall), the correction digit (7 for 12), frame.
    const char* const postnet[] = {"11000", "00011", "00101", "00110", "01001",
                                   "01010", "01100", "10001", "10010", "10100"};
    // PostNet elements use 'A' for a short bar, which Modulos does not take, so the elements are
    // compared raw. Each '1' of a pattern is a tall bar and each '0' a short one, both followed by
    // a narrow space, between the frame bars. The correction digit of 12 is 7, because 1 + 2 + 7 =
    // 10.
    QString esperado = QStringLiteral("50");
    for (int d : {1, 2, 7})
        for (const char* p = postnet[d]; *p; ++p) esperado += *p == '1' ? QStringLiteral("50") : QStringLiteral("A0");
    esperado += u'5';
    TBarcodeEsp pn = Codigo(bcCodePostNet, QStringLiteral("12"));
    EXPECT_EQ(pn.Elementos(), esperado);
    pn.Height = 50;
    TPagina pagina;
    TLienzo lienzo(&pagina);
    // Drawn with Top at 0, the second point's y of a bar is the bottom of that bar: the frame bar
    // reaches the full Height of 50.
    pn.DibujaCodigo(lienzo);
    EXPECT_EQ(pagina.Trazos[0].puntos[1].y(), 50);
    EXPECT_EQ(pagina.Trazos[4].puntos[1].y(), 20);  // first short bar: 2/5 of the height

    // Add-ons: guard 1011, characters of sets A/B separated by 01. Two digits: 12 mod 4 = 0,
    // both odd; five digits: the check digit 1 picks B A B A A.
    EXPECT_EQ(Modulos(Codigo(bcCodeUPC_Supp2, QStringLiteral("12")).Elementos()),
              QStringLiteral("1011") + JuegoA(1) + "01" + JuegoA(2));
    EXPECT_EQ(Modulos(Codigo(bcCodeUPC_Supp5, QStringLiteral("12345")).Elementos()),
              QStringLiteral("1011") + JuegoB(1) + "01" + JuegoA(2) + "01" + JuegoB(3) + "01" + JuegoA(4) + "01" +
                  JuegoA(5));
    // UPC-E of number system 1: the parity of check digit 2 for system 0 (B B A A B A) reversed.
    EXPECT_EQ(Modulos(Codigo(bcCodeUPC_E1, QStringLiteral("1234562")).Elementos()),
              QStringLiteral("101") + JuegoA(1) + JuegoA(2) + JuegoB(3) + JuegoB(4) + JuegoA(5) + JuegoB(6) + "010101");
}

}  // namespace
