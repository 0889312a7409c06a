// Inside class TDMProcesos: mail queue and synchronisation rows.
public:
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
