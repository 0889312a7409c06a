// The mail queue and the synchronisation rows.
#pragma once

#include <QString>
#include <QStringList>

class GraficosProcesos;
class ModulosDatos;
struct TREMail;
struct TSincroniza;

class CorreoProcesos {
public:
    // The queue tables and the mail key come from the application object once they exist;
    // attachments go to the picture store.
    CorreoProcesos(ModulosDatos& Aplicacion, GraficosProcesos& Graficos);
    CorreoProcesos(const CorreoProcesos&) = delete;
    CorreoProcesos& operator=(const CorreoProcesos&) = delete;

    // Stores a mail in the queue (table Correo): Modo 3 a new one under a key from the server,
    // Modo 2 rewrites the mail Correo.Primario. The body is the content of the file Correo.Texto
    // (none when empty). Each file of Ficheros is stored first in the picture store, kind
    // "Correos", under the key, beside those already there, and the mail is marked "Ficheros".
    // Returns the mail's key. Every failure reaches the caller: another Modo, a body or
    // attachment that cannot be read, a refused statement (then rolled back).
    qint64 GrabaCorreo(const TREMail& Correo, quint8 Modo, const QStringList* Ficheros = nullptr);

    // Records a master-record change for synchronisation: from warehouse 1, one row for every
    // warehouse 1 to NumeroAlmacenes; from another, the one row of the record. Each row commits
    // on its own; a failure reaches the caller.
    void GrabaSincroniza(const TSincroniza& Datos);

private:
    ModulosDatos& aplicacion_;
    GraficosProcesos& graficos_;
};
