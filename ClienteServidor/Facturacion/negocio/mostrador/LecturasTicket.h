// The small reads both ticket prints make: a field of the open header or line (nothing when the
// set is closed, empty or has no such field), the table's settings item and the telesales card's
// fields, and the work sets reopened and rewound.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class FuenteDatos;
class TIBDataGet;
namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

namespace LecturasTicket {

// The field's value trimmed; empty when it is null or cannot be read.
QString Texto(const fb::DataSet& Datos, const QString& Campo);
// The field's value; 0 when it is null or cannot be read.
double Numero(const fb::DataSet& Datos, const QString& Campo);
bool EsSi(const QString& Valor);

// The settings item of the header's table ("MESATACTIL" and its two-digit number); empty when
// there is none.
QString ItemMesa(fb::Attachment& Db, const fb::DataSet& Cabecera);
// The telesales card's fields (NOMBRETELEVENTA, DIRECCIONTELEVENTA, POBLACIONTELEVENTA,
// TELEFONOTELEVENTA): the card's value, empty for a header without a card. False for any other
// field, whose value is left alone.
bool CampoTeleventa(fb::Attachment& Db, const QString& Campo, const fb::DataSet& Cabecera, QVariant& Valor);

// The set closed, its read dropped, and opened again on the sentence.
void Reabre(TIBDataGet& Datos, const SentenciaSQL& Sentencia);
// Back to the first row of an open set, for the next copy.
void Rebobina(FuenteDatos& Fuente);

}  // namespace LecturasTicket
