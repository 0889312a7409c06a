// The part that the totals procedures of sales and purchase documents share: from the amounts of
// each VAT class to the class totals, the sums and the document total, worked out in variables
// from one locked read of the totals row and written back with one UPDATE. Column group by column
// group, that was one UPDATE of the row per group, on every line saved.
#pragma once

#include <QString>
#include <QStringList>

namespace esquema {

struct TotalesDocumento {
    QString tabla;           // "TotVentas"
    QString portesBase2;     // added to class 2's base (" + VPortes"), or empty
    QString extras;          // added to the document total (" + Extras"), or empty
    QStringList lecturas;    // more of the row, "<expression>|<variable>"
    QString calculo;         // PSQL after the document total, before the write
    QStringList escrituras;  // more of the write, "<column> = <expression>"
};

// "declare variable ..." lines of the variables below and of 'mas' (names, double precision).
QString DeclaraTotalesDocumento(const QStringList& mas);

// The read, the arithmetic and the write, for a procedure whose parameter is Documento and whose
// variables TantoProntoPago, TantoGeneral and TRec1 to TRec5 hold the header's rates. Variables:
// VImporte#, VTIva#, VDtoProntoPago#, VDtoGeneral#, VBase#, VIva#, VRe#, VTotal#, VImportes,
// VDtosProntoPago, VDtosGeneral, VBases, VIvas, VRecs, VTotales. Nothing is written when the
// document has no totals row.
QString CalculaTotalesDocumento(const TotalesDocumento& t);

}  // namespace esquema
