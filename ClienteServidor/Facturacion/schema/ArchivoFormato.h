// Design export files (".for"): one fixed 720-byte record per design row, no header and no
// trailer. Integers are 32-bit signed little-endian; a text of width N takes N + 1 bytes, a
// length byte and the characters in the Windows code page (1252), cut to the width. The file
// carries neither Primario, Color, Denominacion, CambiaIva nor the report layout; Genero,
// Formato and Documento are written but an import takes the key of its target.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/schema/FilaDiseno.h"

class ArchivoFormato {
public:
    static constexpr int TamanoRegistro = 720;

    // One record of a row; reserved and padding bytes, and the bytes after each text, are zero.
    static QByteArray Registro(const FilaDiseno& fila);
    // The row a record gives (Primario 0; Color, Denominacion and CambiaIva empty). False with the
    // reason when the record is not 720 bytes or a length byte passes its field's width.
    static bool LeeRegistro(const QByteArray& registro, FilaDiseno& fila, QString* error = nullptr);

    // Writes every row, in the order given, over the file (created or truncated); one retry
    // when it cannot be created. False with the reason.
    static bool Escribe(const QString& fichero, const std::vector<FilaDiseno>& filas, QString* error = nullptr);

    struct Lectura {
        std::vector<FilaDiseno> Filas;  // the good records, in file order
        std::vector<int> Registros;     // the record number (from 1) of each good record
        QStringList Errores;           // one text per bad record ("Registro 3: ...") or a trailing part
    };
    // Reads a whole file (one retry when it cannot be opened). False with the reason when it
    // cannot be read at all; bad records are listed in Errores and left out.
    static bool Lee(const QString& fichero, Lectura& lectura, QString* error = nullptr);
};
