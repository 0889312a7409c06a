/*
 * Generates the PSQL text shared by the totals procedures: a declaration block, and a body that
 * reads each class's amount and VAT rate into variables under a lock. The body derives the
 * discounts, bases, VAT, surcharge and totals per class and for the document, then writes them
 * back in one UPDATE. PorClase expands a pattern for each class, and Variables lists the fixed
 * names to declare. A procedure emits DeclaraTotalesDocumento's text, including any variable named
 * in lecturas or used by calculo, in its declarations, and CalculaTotalesDocumento's text in its
 * body. The hooks in TotalesDocumento insert extra reads, additions, PSQL and columns at fixed
 * points.
 */
#include "ClienteServidor/Facturacion/schema/ScriptsTotalesDocumento.h"

namespace esquema {

namespace {

// "<patron>" for each VAT class from 'desde' to 5, '#' standing for the class.
QString PorClase(int desde, const QString& patron, const QString& separador) {
    QStringList partes;
    // The pattern is copied before replace, which changes the string in place. PorClase(1,
    // "VIva#", " + ") gives "VIva1 + VIva2 + VIva3 + VIva4 + VIva5".
    for (int k = desde; k <= 5; ++k) partes << QString(patron).replace(QLatin1Char('#'), QString::number(k));
    return partes.join(separador);
}

QStringList Variables() {
    QStringList v;
    // These names are joined with "," and split back into one name per class. Class 0 has only the
    // amount, discount, base and total variables; VAT and surcharge start at class 1.
    for (const char* p : {"VImporte#", "VDtoProntoPago#", "VDtoGeneral#", "VBase#", "VTotal#"})
        v << PorClase(0, QLatin1String(p), QStringLiteral(",")).split(QLatin1Char(','));
    for (const char* p : {"VTIva#", "VIva#", "VRe#"})
        v << PorClase(1, QLatin1String(p), QStringLiteral(",")).split(QLatin1Char(','));
    v << QStringList{"VImportes", "VDtosProntoPago", "VDtosGeneral", "VBases", "VIvas", "VRecs", "VTotales"};
    return v;
}

}  // namespace

QString DeclaraTotalesDocumento(const QStringList& mas) {
    QString t = QStringLiteral("declare variable HayTotales integer;\n");
    for (const QString& v : Variables() + mas)
        t += QStringLiteral("declare variable ") + v + QStringLiteral(" double precision;\n");
    return t;
}

QString CalculaTotalesDocumento(const TotalesDocumento& t) {
    QStringList columnas, variables;
    columnas << PorClase(0, QStringLiteral("Z( Importe# )"), QStringLiteral(", "))
             << PorClase(1, QStringLiteral("Z( TIva# )"), QStringLiteral(", "));
    variables << PorClase(0, QStringLiteral(":VImporte#"), QStringLiteral(", "))
              << PorClase(1, QStringLiteral(":VTIva#"), QStringLiteral(", "));
    // Each entry is split at the first '|'. For example, "Z( Portes )|VPortes" adds the column "Z(
    // Portes )" to the select and ":VPortes" to the into list, keeping both lists aligned.
    for (const QString& l : t.lecturas) {
        columnas << l.section(QLatin1Char('|'), 0, 0);
        variables << QLatin1Char(':') + l.section(QLatin1Char('|'), 1);
    }
    // Locked as the first UPDATE of the row would lock it: nobody changes it between read and write.
    QString s = QStringLiteral("  HayTotales = 0;\n  select 1, ") + columnas.join(QStringLiteral(",\n         ")) +
                QStringLiteral("\n    from ") + t.tabla +
                QStringLiteral(" where Documento = :Documento with lock\n    into :HayTotales, ") +
                variables.join(QStringLiteral(",\n         ")) +
                QStringLiteral(";\n  if ( HayTotales = 1 ) then\n  begin\n");
    // The same expressions, in the same order, as the column updates they replace.
    s += PorClase(0,
                  QStringLiteral("    VDtoProntoPago# = Round( VImporte# * TantoProntoPago / 100, 2 );\n"
                                 "    VDtoGeneral# = Round( VImporte# * TantoGeneral / 100, 2 );\n"),
                  QString());
    // Only class 2's base line ends in "VDtoGeneral2;", so the replace appends portesBase2 there
    // alone. With " + VPortes" it becomes "VBase2 = VImporte2 - VDtoProntoPago2 - VDtoGeneral2 +
    // VPortes;". An empty portesBase2 leaves the line unchanged.
    s += PorClase(0, QStringLiteral("    VBase# = VImporte# - VDtoProntoPago# - VDtoGeneral#;\n"), QString())
             .replace(QStringLiteral("VDtoGeneral2;"),
                      QStringLiteral("VDtoGeneral2") + t.portesBase2 + QLatin1Char(';'));
    // Each class is rounded to cents before the sums. A base of 100 at 21 gives VIva1 = 21.00.
    s += PorClase(1,
                  QStringLiteral(
                      "    VIva# = Round( VBase# * VTIva# / 100, 2 );\n    VRe# = Round( VBase# * TRec# / 100, 2 );\n"),
                  QString());
    s += QStringLiteral("    VImportes = ") + PorClase(0, QStringLiteral("VImporte#"), QStringLiteral(" + ")) +
         QStringLiteral(";\n    VDtosProntoPago = ") +
         PorClase(0, QStringLiteral("VDtoProntoPago#"), QStringLiteral(" + ")) +
         QStringLiteral(";\n    VDtosGeneral = ") + PorClase(0, QStringLiteral("VDtoGeneral#"), QStringLiteral(" + ")) +
         QStringLiteral(";\n    VBases = ") + PorClase(0, QStringLiteral("VBase#"), QStringLiteral(" + ")) +
         QStringLiteral(";\n    VIvas = ") + PorClase(1, QStringLiteral("VIva#"), QStringLiteral(" + ")) +
         QStringLiteral(";\n    VRecs = ") + PorClase(1, QStringLiteral("VRe#"), QStringLiteral(" + ")) +
         QStringLiteral(";\n");
    // Class 0 carries no VAT or surcharge, so its total is its base.
    s += QStringLiteral("    VTotal0 = VBase0;\n") +
         PorClase(1, QStringLiteral("    VTotal# = VBase# + VIva# + VRe#;\n"), QString());
    s += QStringLiteral("    VTotales = ") + PorClase(0, QStringLiteral("VTotal#"), QStringLiteral(" + ")) + t.extras +
         QStringLiteral(";\n");
    // calculo runs after every variable is final and before the write, so it can change the
    // variables that are written.
    s += t.calculo;

    QStringList sets;
    // Importe# is only read and never written.
    for (const char* p : {"DtoProntoPago#", "DtoGeneral#"})
        sets << PorClase(0, QStringLiteral("%1 = :V%1").arg(QLatin1String(p)), QStringLiteral("|"))
                    .split(QLatin1Char('|'));
    sets << PorClase(0, QStringLiteral("Base# = :VBase#"), QStringLiteral("|")).split(QLatin1Char('|'));
    sets << PorClase(1, QStringLiteral("Iva# = :VIva#|Re# = :VRe#"), QStringLiteral("|")).split(QLatin1Char('|'));
    for (const char* c : {"Importes", "DtosProntoPago", "DtosGeneral", "Bases", "Ivas", "Recs"})
        sets << QStringLiteral("%1 = :V%1").arg(QLatin1String(c));
    sets << PorClase(0, QStringLiteral("Total# = :VTotal#"), QStringLiteral("|")).split(QLatin1Char('|'));
    // escrituras go after Totales. Each entry must be a complete "column = expression", because
    // they are joined with commas into the same SET list.
    sets << QStringLiteral("Totales = :VTotales") << t.escrituras;
    // The closing "end" closes the block opened after the select.
    s += QStringLiteral("    update ") + t.tabla + QStringLiteral(" set\n      ") +
         sets.join(QStringLiteral(",\n      ")) + QStringLiteral("\n     where Documento = :Documento;\n  end\n");
    return s;
}

}  // namespace esquema
