// The supplier change notice: after a supplier is saved, one line announcing its record to a
// program listening on this computer (a TCP port, 2030 unless the workstation says otherwise).
// The line is Windows-1252 text with no terminator; the end of the connection ends it:
// "PROV", the database file name, "#", then COLUMN¦value for every column of the row joined by
// "|" ("¦" is byte 0xA6). Nothing is escaped: the listener reads the layout as it stands.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "IBObjetos/db/Value.h"

namespace fb {
class Attachment;
}

namespace AvisoProveedor {

// The row as the database reports it: column names and values, in the table's column order.
using Columnas = std::vector<std::pair<QString, fb::Value>>;

// What the notice calls the database: the part of the connection's database name after its last
// ":", "\" or "/" (Linux paths have "/"), upper-cased; a name without any of them whole.
QString NombreBaseDatos(const QString& BaseDatos);

// The value as the notice writes it: the dataset's text form (numbers with ",", dates
// "dd/MM/yy" and the time when it is not midnight, empty for null, a memo whole).
QString TextoValor(const fb::Value& Valor);

// The notice's exact bytes.
QByteArray Texto(const QString& BaseDatos, const Columnas& Fila);

// Where the notice goes: [System] ServidorAvisoProveedores and PuertoAvisoProveedores of the
// workstation's "Dalmuro.Ini", "localhost" and 2030 when absent.
struct Destino {
    QString Servidor = QStringLiteral("localhost");
    quint16 Puerto = 2030;
};
Destino DestinoConfigurado();

// Connects, sends the whole text and closes, all within EsperaMs; false with the reason when no
// program listens or the text could not be sent in time. Never waits longer.
bool Envia(const QByteArray& Texto, const Destino& D, QString& Error, int EsperaMs = 2000);

// The saved supplier, re-read by its account code, sent to the configured listener. A failure
// (the row unreadable, no listener) is logged and told to the user as a warning; it never throws,
// the supplier being saved already. False when nothing was sent.
bool Avisa(fb::Attachment& Db, const QString& Cuenta);

}  // namespace AvisoProveedor
