/*
 * Checks the static helpers of TFunciones2011 by their results: path splitting, date and list
 * parsing, long dates, random words, percent coding, the reversible cipher with its run
 * compression, and the map file it writes. ServidorPrueba runs a one-connection HTTP server on its
 * own thread. It records the raw bytes that Post or Get send, so the tests can compare the request
 * line, headers and body, and it answers with a four-byte body that the call must copy into a
 * QBuffer. The last tests check that each request shown here that cannot be made returns false.
 */
#include "IBObjetos/core/Cifrado.h"
#include "IBObjetos/core/ClienteWeb.h"
#include "IBObjetos/core/TFunciones2011.h"
#include "tests/support/CarpetaPrueba.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <type_traits>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Fails the build if a TFunciones2011 pointer converts to TIBFunciones*, as public inheritance
// would allow; the test below checks that the members it does expose give TIBFunciones' results.
static_assert(!std::is_convertible_v<TFunciones2011*, TIBFunciones*>,
              "only the listed members of TIBFunciones are part of TFunciones2011");

TEST(TFunciones2011, MiembrosCompartidosSonLosDeTIBFunciones) {
    // As these cases show, the file name is what follows the backslash and the folder keeps its
    // trailing backslash.
    EXPECT_EQ(TFunciones2011::RutaToFichero("C:\\Datos\\Uno.Txt"), "Uno.Txt");
    EXPECT_EQ(TFunciones2011::RutaToCarpeta("C:\\Datos\\Uno.Txt"), "C:\\Datos\\");
    EXPECT_EQ(TFunciones2011::AnoAnterior("2011"), TIBFunciones::AnoAnterior("2011"));
    EXPECT_EQ(TFunciones2011::TextoToEntero("12"), 12);
}

TEST(TFunciones2011, EsFechaTomaElGuionPorCero) {
    // Each pair is an input and the expected answer: "3104" is refused as 31 April while "3004"
    // passes, and "31/04/24", "12" and the empty string are all refused.
    const std::pair<const char*, bool> casos[] = {
        {"15-03-24", true},  // nine digits: not checked
        {"31-04", true},     // "31004", five characters: not checked
        {"31 04", true},  {"3104", false}, {"3004", true},
        {"31/04/24", false}, {"12", false}, {"", false},
    };
    for (const auto& [fecha, esFecha] : casos)
        EXPECT_EQ(TFunciones2011::EsFecha(fecha), esFecha) << fecha;
}

TEST(TFunciones2011, SacaValorNoQuitaElSeparadorInicial) {
    struct Caso {
        const char* texto;
        qint16 item;
        QChar separador;
        const char* valor;
    };
    // Items count from 1. A leading separator makes the first item empty, an item past the last
    // one gives the first item ("x|y", 3 gives "x"), the surrounding spaces are dropped (" a;b ",
    // 2 gives "b"), and text without a separator is itself item 1.
    const Caso casos[] = {
        {"|a|b", 1, '|', ""},   {"a|b|c", 1, '|', "a"}, {"a|b|c", 2, '|', "b"},
        {"a|b|c", 3, '|', "c"}, {"x|y", 3, '|', "x"},   {" a;b ", 2, ';', "b"},
        {"a|b", 2, QChar(0), "b"},                       // code 0 is the vertical bar
        {",a", 2, ',', ""},     {"sin", 1, '|', "sin"}, {"", 2, '|', ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFunciones2011::SacaValor(c.texto, c.item, c.separador), c.valor)
            << c.texto << " " << c.item;
}

TEST(TFunciones2011, FechaLargaYPalabraAleatoria) {
    // A dd/mm/yy date becomes the day, the Spanish month name and the year in the 2000s:
    // "05/01/24" gives "05 enero de 2024".
    EXPECT_EQ(TFunciones2011::FechaLarga("05/01/24"), "05 enero de 2024");
    EXPECT_EQ(TFunciones2011::FechaLarga("15/03/24"), "15 marzo de 2024");
    const QString palabra = TFunciones2011::PalabraAleatoria(40);
    EXPECT_EQ(palabra.size(), 40);
    // Every character of the random word must come from kAlfabetoAleatorio, and a length of 0
    // gives an empty string.
    for (const QChar c : palabra) EXPECT_TRUE(TFunciones2011::kAlfabetoAleatorio.contains(c));
    EXPECT_EQ(TFunciones2011::PalabraAleatoria(0), "");
}

TEST(TFunciones2011, CodificacionPorcentual) {
    // Letters, digits, '-', '.' and '_' stay as they are, while '~', '+', space and '/' become
    // %XX, and 'ñ' becomes %F1, its single Latin-1 byte.
    const std::pair<QString, QString> codifica[] = {
        {QString::fromUtf8("a b/ñ"), "a%20b%2F%F1"}, {"Az09-._~+", "Az09-._%7E%2B"}, {"", ""}};
    for (const auto& [texto, codigo] : codifica)
        EXPECT_EQ(TFunciones2011::URLEncode(texto), codigo);
    // Decoding turns '+' into a space and accepts hex in either case ("%e9" is 'é'); a bad escape
    // ("%zz"), a %00 or an escape cut short ("%4") makes the whole result empty.
    const std::pair<const char*, QString> decodifica[] = {
        {"a+b%2F", "a b/"}, {"10%zz", ""}, {"x%00", ""}, {"fin%4", ""},
        {"%F1%e9", QString::fromUtf8("ñé")}, {"", ""}};
    for (const auto& [codigo, texto] : decodifica)
        EXPECT_EQ(TFunciones2011::URLDecode(codigo), texto) << codigo;
}

TEST(TFunciones2011, CifraYComprimeSeDeshacen) {
    const QString& alfabeto = core::Cifrado::alfabeto();
    // Sorting both alphabets and comparing them shows the cipher alphabet holds the same 110
    // characters in another order.
    ASSERT_EQ(alfabeto.size(), 110);
    QString b = core::Cifrado::alfabetoCifrado();
    QString a = alfabeto;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);  // the second alphabet reorders the first

    // Every text of the alphabet, long enough for the position to wrap past 110.
    QString largo;
    for (int i = 0; i < 3; ++i) largo += alfabeto;
    // The empty text, a short one, the alphabet three times over (330 characters) and a text with
    // accents and '¿' must all survive Cifra then DesCifra; any non-empty text must come out of
    // Cifra changed.
    for (const QString& t : {QString(), QString("Hola"), largo, QString::fromUtf8("Peña, 1ºB ¿sí?")}) {
        EXPECT_EQ(TFunciones2011::DesCifra(TFunciones2011::Cifra(t)), t);
        if (!t.isEmpty()) {
            EXPECT_NE(TFunciones2011::Cifra(t), t);
        }
    }
    EXPECT_EQ(TFunciones2011::DesCifra(TFunciones2011::Cifra(QString::fromUtf8("€"))),
              QString(alfabeto[0]));  // outside the alphabet: its first character

    // Comprime replaces the run of five bars with '¨' and a count, leaves the runs of two and one
    // alone, and then ciphers the result.
    EXPECT_EQ(TFunciones2011::Comprime("a|||||b||c|"),
              TFunciones2011::Cifra(QString::fromUtf8("a¨5b||c|")));
    // The run lengths come in neighbouring pairs, so DesComprime must rebuild each run exactly;
    // the closing "y|" puts a single bar after the run.
    for (int run : {3, 46, 48, 78, 79, 207, 208, 500}) {
        const QString t = "x" + QString(run, '|') + "y|";
        EXPECT_EQ(TFunciones2011::DesComprime(TFunciones2011::Comprime(t)), t) << run;
    }
}

TEST(TFunciones2011, GeneraMapaEscribeUnaLineaPorCodigo) {
    pruebas::CarpetaPrueba carpeta;
    // GeneraMapa answers with an empty string here and writes ficheroMapa() inside the test folder
    // that CarpetaPrueba provides.
    EXPECT_EQ(TFunciones2011::GeneraMapa(), "");
    QFile mapa(TFunciones2011::ficheroMapa());
    ASSERT_TRUE(mapa.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromLatin1(mapa.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 108);  // 109 distinct characters, less one
    QSet<int> codigos;
    const QRegularExpression forma(R"(^MapaB\[(\d+)\] := (\d+);$)");
    for (int i = 0; i < lineas.size(); ++i) {
        const auto m = forma.match(lineas[i]);
        ASSERT_TRUE(m.hasMatch()) << lineas[i].toStdString();
        EXPECT_EQ(m.captured(1).toInt(), i);
        const int codigo = m.captured(2).toInt();
        // Each line must match "MapaB[i] := n;" with i counting up from 0, and each n must be
        // below 255 and not 'w', 'W' or '+'.
        EXPECT_TRUE(codigo < 255 && codigo != 'w' && codigo != 'W' && codigo != '+') << codigo;
        codigos.insert(codigo);
    }
    // The set check requires all 108 codes to be different.
    EXPECT_EQ(codigos.size(), 108);
}

// ---------------------------------------------------------------- web requests
// A one-answer HTTP server on the loopback address: enough to see what a request sends.
class ServidorPrueba {
public:
    // Binding with a zero port lets the system pick a free one, which getsockname then reads back.
    // On any failure the constructor returns with puerto still 0 and no thread, which each test
    // catches with ASSERT_NE.
    ServidorPrueba() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof dir;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&dir), largo) != 0 || listen(fd_, 1) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0)
            return;
        puerto = ntohs(dir.sin_port);
        hilo_ = std::thread([this] { atiende(); });
    }
    // The join comes before close so that atiende is done with fd_ before the socket goes away.
    ~ServidorPrueba() {
        if (hilo_.joinable()) hilo_.join();
        close(fd_);
    }
    int puerto = 0;
    QByteArray peticion;  // read after the request has ended

private:
    // Waits up to 10 s for one client, then reads until the headers end and the body reaches
    // Content-Length. With the blank line found at cab = 100 and Content-Length: 11, reading stops
    // once 115 bytes are held.
    void atiende() {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) return;  // guard: no client came
        const int cliente = accept(fd_, nullptr, nullptr);
        char trozo[4096];
        while (true) {
            const int cab = peticion.indexOf("\r\n\r\n");
            if (cab >= 0) {
                const auto m = QRegularExpression("Content-Length: (\\d+)",
                                                  QRegularExpression::CaseInsensitiveOption)
                                   .match(QString::fromLatin1(peticion.left(cab)));
                // A request without Content-Length counts as having no body, so reading ends with
                // the headers.
                const int cuerpo = m.hasMatch() ? m.captured(1).toInt() : 0;
                if (peticion.size() >= cab + 4 + cuerpo) break;
            }
            pollfd c{cliente, POLLIN, 0};
            // Each read waits at most 10 s, so a client that stops sending cannot hold the test
            // thread forever.
            if (poll(&c, 1, 10000) <= 0) break;
            const ssize_t n = read(cliente, trozo, sizeof trozo);
            if (n <= 0) break;
            peticion.append(trozo, n);
        }
        // The answer is sent only after the full request is read, so peticion is complete once the
        // client's call has returned.
        const QByteArray respuesta =
            "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nhola";
        [[maybe_unused]] ssize_t escrito = write(cliente, respuesta.constData(), respuesta.size());
        close(cliente);
    }
    int fd_ = -1;
    std::thread hilo_;
};

TEST(TFunciones2011, PostEnviaElCuerpoSinCabecerasPropias) {
    ServidorPrueba servidor;
    ASSERT_NE(servidor.puerto, 0);
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    // The path is given without a slash, and the body holds a non-ASCII letter.
    EXPECT_TRUE(TFunciones2011::Post("127.0.0.1", "envio/sms", servidor.puerto,
                                     QString::fromUtf8("a=1&b=ñ"), destino));
    EXPECT_EQ(destino.data(), "hola");
    const QByteArray& p = servidor.peticion;
    EXPECT_TRUE(p.startsWith("POST /envio/sms HTTP/1.1\r\n")) << p.toStdString();
    EXPECT_TRUE(p.contains("\r\nUser-Agent: Agente\r\n"));
    // Post adds no Content-Type header, and the body goes out as Latin-1, with 'ñ' as the byte F1.
    EXPECT_FALSE(p.contains("Content-Type"));
    EXPECT_TRUE(p.endsWith("\r\n\r\na=1&b=\xF1"));
}

TEST(TFunciones2011, GetLeeElCuerpoEntero) {
    ServidorPrueba servidor;
    ASSERT_NE(servidor.puerto, 0);
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    // The query string must reach the server unchanged in the request line.
    EXPECT_TRUE(TFunciones2011::Get(
        QString("http://127.0.0.1:%1/version.txt?x=1").arg(servidor.puerto), destino));
    EXPECT_EQ(destino.data(), "hola");
    EXPECT_TRUE(servidor.peticion.startsWith("GET /version.txt?x=1 HTTP/1.1\r\n"));
}

TEST(TFunciones2011, PeticionesQueFallanDevuelvenFalso) {
    pruebas::CarpetaPrueba carpeta;
    const QString local = carpeta.fichero("local.txt");
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("secreto");
    f.close();
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    // Local files are not a web request, though libcurl could read them.
    EXPECT_FALSE(TFunciones2011::Get("file://" + local, destino));
    EXPECT_TRUE(destino.data().isEmpty());
    // An empty URL, a port with nothing listening and a host name carrying a path all make the
    // call return false.
    EXPECT_FALSE(TFunciones2011::Get("", destino));
    EXPECT_FALSE(TFunciones2011::Get("http://127.0.0.1:1/", destino));  // nobody listens
    EXPECT_FALSE(TFunciones2011::Post("127.0.0.1", "/x", 1, "a", destino));
    EXPECT_FALSE(TFunciones2011::Post("otro.es/ruta?", "/x", 80, "a", destino));
    QBuffer cerrado;  // a device that takes nothing stops the transfer
    // A QBuffer that was never opened accepts no data, so descarga fails; given "file" as its last
    // argument, it reads the same local file into the open buffer.
    EXPECT_FALSE(core::ClienteWeb::descarga("file://" + local, cerrado, "file"));
    EXPECT_TRUE(core::ClienteWeb::descarga("file://" + local, destino, "file"));
    EXPECT_EQ(destino.data(), "secreto");
}

TEST(TFunciones2011, UrlDelPostSoloConNombreDeServidor) {
    EXPECT_EQ(core::ClienteWeb::urlPost("sms.ejemplo.es", "envio.php", 8080).toString(),
              "http://sms.ejemplo.es:8080/envio.php");
    EXPECT_EQ(core::ClienteWeb::urlPost("10.0.0.2", "/a b", 80).toEncoded(),
              "http://10.0.0.2:80/a%20b");
    // The host must be a bare name or address: an empty host, user information, a path or a space
    // each gives an invalid URL.
    for (const char* malo : {"", "user@otro.es", "otro.es/ruta", "a b"})
        EXPECT_FALSE(core::ClienteWeb::urlPost(malo, "/x", 80).isValid()) << malo;
    // Port 0 and port 70000, which is above 65535, also give an invalid URL.
    EXPECT_FALSE(core::ClienteWeb::urlPost("ok.es", "/x", 0).isValid());
    EXPECT_FALSE(core::ClienteWeb::urlPost("ok.es", "/x", 70000).isValid());
}

}  // namespace
