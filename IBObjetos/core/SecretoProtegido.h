// Secrets the program must send on (mail and SMS passwords) are stored protected, never in clear:
// authenticated encryption under a key kept outside the database, in a file of the user's private
// folder made on first use. The stored form is "$s1$" followed by the base64 of nonce and cipher;
// a stored text without that mark is clear text left by an older database.
//
// The key belongs to this user on this workstation: a secret protected elsewhere reads here only
// once that key file has been copied over.
#pragma once

#include <QString>
#include <stdexcept>

namespace core {

// A secret that cannot be protected or read back: no key, a damaged key file, or a stored form
// that was altered or protected under another key. The text is for the user.
class ErrorSecreto : public std::runtime_error {
public:
    explicit ErrorSecreto(const QString& texto);
    QString texto() const { return QString::fromUtf8(what()); }
};

class SecretoProtegido {
public:
    static const QString& Prefijo();  // "$s1$"

    // The stored form of the text; the key file is made when there is none yet.
    static QString Protege(const QString& texto);
    // The text back from its stored form; one without the prefix comes back as it is. Never a
    // text that was not protected under this key: that is an ErrorSecreto.
    static QString Desprotege(const QString& guardado);
    static bool EsProtegido(const QString& guardado);

    // The key file: in the program's base folder, readable by its owner only.
    static QString FicheroClave();
    // The longest stored form of a text of so many UTF-8 bytes.
    static int LongitudProtegida(int bytes);
};

}  // namespace core
