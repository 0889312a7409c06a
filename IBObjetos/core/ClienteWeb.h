// Web requests of the utility component, over libcurl: a GET that reads the whole body into a
// device, a POST of a text body, and the percent-encoding of texts. libcurl follows the system's
// proxy settings (http_proxy, https_proxy) and keeps no cache, so every request is fresh.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class QIODevice;

namespace core {

class ClienteWeb {
public:
    static constexpr const char* kAgente = "Agente";
    static constexpr const char* kProtocolos = "http,https,ftp";

    // True when the whole body went into `destino`; false on any failure (the device may then
    // hold part of it). Only the listed protocols are allowed.
    static bool descarga(const QString& url, QIODevice& destino,
                         const char* protocolos = kProtocolos);
    static bool envia(const QUrl& url, const QByteArray& cuerpo, QIODevice& destino);

    // http://servidor:puerto/ruta; invalid when the server is not a host name or address, or the
    // port is out of range, so a caller's text cannot point the request elsewhere.
    static QUrl urlPost(const QString& servidor, const QString& ruta, int puerto);

    // Keeps "-", ".", "_", digits and ASCII letters; every other Latin-1 byte becomes "%XX".
    static QString codifica(const QString& texto);
    // "+" is a blank and "%XX" the character XX; a "%" that is not two hexadecimal digits, or
    // gives 0, makes the whole result empty.
    static QString decodifica(const QString& texto);
};

}  // namespace core
