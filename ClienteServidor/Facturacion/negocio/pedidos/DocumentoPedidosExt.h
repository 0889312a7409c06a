// The order document file "PedidosVentas.Ext": one sales document with its lines, their articles
// and its customer carried between installations as text. Each line of the file is one row of the
// joined header, line, article and customer, a run of items "name|value#", so both sides need the
// same columns, not the same keys. Values carry no separator: one holding "|", "#" or a line break
// is refused before the file is touched. Receiving makes each document again under new keys, in
// one transaction, unless its own quote number is here already.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace fb {
class Attachment;
}

namespace DocumentoPedidosExt {

QString NombreFichero();  // "PedidosVentas.Ext"
QString TextoConfirmaExtraer();
QString TextoConfirmaRecuperar();

// One item pair of a file line.
using Item = std::pair<QString, QString>;
// The items of a line, in order ("CV_Documento|12#LV_Primario|3#" -> two items).
std::vector<Item> Items(const QString& Linea);
// The value of the first item of that name, any case; empty when none.
QString Valor(const std::vector<Item>& Items, const QString& Nombre);

// What writing a document gives: the file's lines and the stored budget-item texts the user is
// shown, each line a message of its own.
struct TExtraccion {
    QStringList Lineas;
    QStringList Textos;
};
// The document's lines as written to the file; Tipo is the screen's document kind (2 models and
// 3 quotes from models show their budget-item texts). A value holding a separator throws
// fb::Error naming its field; a failed read throws.
TExtraccion Extrae(fb::Attachment& Db, double Documento, int Tipo);
// The lines written to the file anew (each ended by CR LF); one retry. Throws when it cannot.
void Escribe(const QString& Ruta, const QStringList& Lineas);

// What receiving did.
struct TRecepcion {
    int Documentos = 0;  // headers created
    int Lineas = 0;      // lines created
    int Omitidos = 0;    // documents skipped: their quote number is here already
};
// Reads the file and creates its documents, all in one transaction: a missing file, or a name
// that is not a column here, stops it with nothing written. Headers and lines take new keys; a
// line of the origin met twice (an article and a product both matching) is received once.
TRecepcion Recupera(fb::Attachment& Db, const QString& Ruta);

}  // namespace DocumentoPedidosExt
