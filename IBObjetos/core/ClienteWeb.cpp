/*
 * Fetches a URL into a QIODevice, or posts a raw body to one, over libcurl: each call builds a
 * Sesion whose handle gets the URL, allowed protocols, agent, connect timeout and a write callback
 * streaming the reply into the device. Also builds plain http URLs for posting, and
 * percent-encodes and decodes text byte by byte in Latin-1.
 */
#include "IBObjetos/core/ClienteWeb.h"

#include <QIODevice>

#include <curl/curl.h>

namespace core {

namespace {

constexpr long kEsperaConexionS = 30;

size_t escribeEn(char* datos, size_t tam, size_t n, void* destino) {
    const qint64 total = qint64(tam * n);
    // A short write makes libcurl stop the transfer with an error.
    return static_cast<QIODevice*>(destino)->write(datos, total) == total ? size_t(total) : 0;
}

class Sesion {
public:
    Sesion() {
        // Global initialisation runs once per process; if it failed, every session keeps a null
        // handle and prepara returns false.
        static const bool iniciada = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (iniciada) curl_ = curl_easy_init();
    }
    ~Sesion() {
        if (curl_) curl_easy_cleanup(curl_);
    }
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    bool prepara(const QByteArray& url, QIODevice& destino, const char* protocolos) {
        if (!curl_) return false;
        // Only the listed protocols are allowed, so "http,https" refuses a file URL; libcurl uses
        // no signals for its timeouts, and the 30 s limit covers connecting only.
        return curl_easy_setopt(curl_, CURLOPT_URL, url.constData()) == CURLE_OK &&
               curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, protocolos) == CURLE_OK &&
               curl_easy_setopt(curl_, CURLOPT_USERAGENT, ClienteWeb::kAgente) == CURLE_OK &&
               curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
               curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, kEsperaConexionS) == CURLE_OK &&
               curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &escribeEn) == CURLE_OK &&
               curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &destino) == CURLE_OK;
    }
    CURL* curl() const { return curl_; }
    bool ejecuta() { return curl_easy_perform(curl_) == CURLE_OK; }

private:
    CURL* curl_ = nullptr;
};

int valorHex(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

}  // namespace

bool ClienteWeb::descarga(const QString& url, QIODevice& destino, const char* protocolos) {
    Sesion sesion;
    if (url.trimmed().isEmpty() || !sesion.prepara(url.toUtf8(), destino, protocolos)) return false;
    return sesion.ejecuta();
}

bool ClienteWeb::envia(const QUrl& url, const QByteArray& cuerpo, QIODevice& destino) {
    if (!url.isValid()) return false;
    Sesion sesion;
    if (!sesion.prepara(url.toEncoded(), destino, "http,https")) return false;
    // Only the body goes: no content type or expectation header of libcurl's own.
    struct Cabeceras {
        curl_slist* lista = nullptr;
        ~Cabeceras() { curl_slist_free_all(lista); }
    } cabeceras;
    for (const char* quitada : {"Content-Type:", "Expect:"}) {
        // A failed append returns null and leaves the list as it was, so the list is kept and
        // still freed.
        curl_slist* nueva = curl_slist_append(cabeceras.lista, quitada);
        if (!nueva) return false;
        cabeceras.lista = nueva;
    }
    // The size is set before the body so that COPYPOSTFIELDS copies that many bytes, zeros
    // included, instead of reading up to the first zero.
    if (curl_easy_setopt(sesion.curl(), CURLOPT_HTTPHEADER, cabeceras.lista) != CURLE_OK ||
        curl_easy_setopt(sesion.curl(), CURLOPT_POST, 1L) != CURLE_OK ||
        curl_easy_setopt(sesion.curl(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(cuerpo.size())) !=
            CURLE_OK ||
        curl_easy_setopt(sesion.curl(), CURLOPT_COPYPOSTFIELDS, cuerpo.constData()) != CURLE_OK)
        return false;
    return sesion.ejecuta();
}

QUrl ClienteWeb::urlPost(const QString& servidor, const QString& ruta, int puerto) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(servidor.trimmed(), QUrl::StrictMode);
    if (url.host().isEmpty() || puerto < 1 || puerto > 65535) return {};
    url.setPort(puerto);
    url.setPath(ruta.startsWith('/') ? ruta : '/' + ruta, QUrl::TolerantMode);
    return url.isValid() ? url : QUrl();
}

QString ClienteWeb::codifica(const QString& texto) {
    static const char* kHex = "0123456789ABCDEF";
    QString salida;
    // Characters outside Latin-1 become "?" in toLatin1 and so come out as "%3F".
    for (const char b : texto.toLatin1()) {
        const uchar u = uchar(b);
        // Only letters, digits, "-", "." and "_" pass as they are; a space becomes "%20" and "ñ"
        // becomes "%F1".
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
            u == '-' || u == '.' || u == '_') {
            salida += QChar(u);
        } else {
            salida += '%';
            salida += QChar(kHex[u >> 4]);
            salida += QChar(kHex[u & 0xF]);
        }
    }
    return salida;
}

QString ClienteWeb::decodifica(const QString& texto) {
    QString entrada = texto;
    // "+" becomes a space before escapes are read, so "%2B" still yields "+".
    entrada.replace('+', ' ');
    QString salida;
    for (qsizetype i = 0; i < entrada.size(); ++i) {
        if (entrada[i] != '%') {
            salida += entrada[i];
            continue;
        }
        if (i + 2 >= entrada.size()) return {};
        const int alto = valorHex(entrada[i + 1]);
        const int bajo = valorHex(entrada[i + 2]);
        // A cut-off escape, a non-hex digit or "%00" empties the whole result; each decoded byte
        // becomes the character of that code, as in Latin-1.
        if (alto < 0 || bajo < 0 || alto * 16 + bajo == 0) return {};
        salida += QChar(char16_t(alto * 16 + bajo));
        i += 2;
    }
    return salida;
}

}  // namespace core
