// What the printed purchase fields show: the price texts of the receipt labels, the description
// and article of free-text lines on the printed document, and the system date of its header and
// footer. Plain text in, text out, so that the printers' events only pass values through.
#pragma once

#include <QDateTime>
#include <QString>

namespace PintadoCompras {

// A label field about to be printed: "PVP1".."PVP8" become "PVP 1.234,50.-"; "PRECIOTALLA"
// ("T: M P_V_P_ 12.50") becomes "T: M P.V.P. 12,50". Every other field, and an empty value,
// is left as it is.
QString CampoEtiqueta(const QString& Campo, const QString& Valor);

// A line field of the printed document. A "$" in the article code marks a free-text line: its
// description is the line's Textos and its article prints empty; a "$" in the description alone
// also prints the Textos.
QString CampoLineaDocumento(const QString& Campo, const QString& Valor, const QString& Articulo,
                            const QString& Denominacion, const QString& Textos);

// A header or footer field: "FECHASISTEMA" gets the moment given, the rest keeps its value.
QString CampoCabeceraDocumento(const QString& Campo, const QString& Valor, const QDateTime& Ahora);

}  // namespace PintadoCompras
