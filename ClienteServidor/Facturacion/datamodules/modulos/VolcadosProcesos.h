// Record text dumps: models, treasury and journal written to and read from text files.
// A dump is one line per row, items joined by "|", each item the value, "#" and the column's
// alias (two-letter table prefix, "_", column name). There is no escaping, so a writer refuses to
// write a value holding "|", "#" or a line break.
#pragma once

#include <QString>
#include <QStringList>

class ModulosDatos;

class VolcadosProcesos {
public:
    // Reads and writes the records of the application object's modules.
    explicit VolcadosProcesos(ModulosDatos& Aplicacion);
    VolcadosProcesos(const VolcadosProcesos&) = delete;
    VolcadosProcesos& operator=(const VolcadosProcesos&) = delete;

    // The credit note to make of an invoice read back: an empty Serie makes a plain copy.
    struct TDatosAbono {
        QString Serie;  // one character
        QString Fecha;  // "dd/mm"
    };
    // What a reader did: lines read, lines skipped as unreadable, rows that failed to insert, and
    // one entry per skipped or failed line saying which and why.
    struct TResultadoCarga {
        int Leidas = 0;
        int Omitidas = 0;
        int Fallidas = 0;
        QStringList Incidencias;
    };

    // Writers: true when the file was written; false, with an error box and no file, when a value
    // cannot travel in the format. A database error or a file that cannot be created throws.
    bool SacaUnaFactura(const QString& Factura);
    bool SacaModelos();
    bool SacaTesoreria();
    bool SacaApuntes();
    // The invoice of "UnaFactura.Txt" is read back by the business layer (RecuperacionFacturas),
    // which writes sales documents through their service.
    // The other readers insert the file's rows with new keys. A file that cannot be opened, or a
    // database error in a master record or a header, throws; skipped and failed lines are
    // counted, listed and told to the user in one box at the end.
    TResultadoCarga CargaModelos();
    TResultadoCarga CargaTesoreria();
    TResultadoCarga CargaApuntes();

    // The dump file in the temporary folder ("UnaFactura.Txt", ...).
    static QString FicheroVolcado(const QString& Nombre);

private:
    // A new key from a key procedure, on its own transaction.
    double NuevaClave(const char* Procedimiento);
    void InformaCarga(const QString& Fichero, const TResultadoCarga& Resultado);
    ModulosDatos& aplicacion_;
};
