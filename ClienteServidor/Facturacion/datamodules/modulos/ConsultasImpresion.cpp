/*
 * Turns column descriptions into select-list entries, cuts the last comma before a From, binds the
 * working period and writes the instalment subqueries. The print-query builders append to a
 * SentenciaSQL's Lineas through these helpers and call QuitaComaFinal just before their From.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"

namespace {

// A null numero leaves any %1 as written. {"A.Obs%1", "Obs%1"} with "2" gives "A.Obs2 as Obs2, ".
QString Entrada(const ColumnaImpresion& c, const QString& numero) {
    QString expresion = QString::fromUtf8(c.Expresion);
    QString alias = c.Alias ? QString::fromUtf8(c.Alias) : QString();
    if (!numero.isNull()) {
        expresion.replace(QLatin1String("%1"), numero);
        alias.replace(QLatin1String("%1"), numero);
    }
    return c.Alias ? expresion + QLatin1String(" as ") + alias + QLatin1String(", ") : expresion;
}

}  // namespace

void AnadeColumnas(QStringList& Lista, std::initializer_list<ColumnaImpresion> Columnas) {
    for (const ColumnaImpresion& c : Columnas) {
        // The defaults, Desde 0 and Hasta -1, land here and give one entry.
        if (c.Hasta < c.Desde) {
            Lista << Entrada(c, QString());
            continue;
        }
        for (int n = c.Desde; n <= c.Hasta; ++n) Lista << Entrada(c, QString::number(n));
    }
}

// Cutting a fixed two characters would eat a letter of an entry that ends in "," with no blank
// after it; dropping the blanks and then the comma serves every entry.
void QuitaComaFinal(QStringList& Lista) {
    if (Lista.isEmpty()) return;
    QString& ultima = Lista.last();
    qsizetype fin = ultima.size();
    while (fin > 0 && ultima.at(fin - 1).isSpace()) --fin;
    if (fin > 0 && ultima.at(fin - 1) == QLatin1Char(',')) ultima.truncate(fin - 1);
}

void ParametroPeriodo(SentenciaSQL& Sentencia) { Sentencia.Parametro(QStringLiteral("InPeriodo"), TAp().Periodo); }

void AnadePlazos(QStringList& Lista, Cartera Tipo, const char* Documento) {
    const QLatin1String tipo(Tipo == Cartera::Emitidos ? "'Emitido'" : "'Recibido'");
    const QString condicion =
        QStringLiteral(" and RV.Factura = %1 and RV.EmitidoRecibido = %2 and RV.Periodo = :InPeriodo )")
            .arg(QLatin1String(Documento), tipo);
    // Eight entries, Importe1, Vencimiento1 through Vencimiento4. Max keeps each subquery to one
    // value, which is null when that instalment is absent. The condition closes the parenthesis
    // opened before Select.
    for (int n = 1; n <= 4; ++n) {
        for (const char* campo : {"Importe", "Vencimiento"}) {
            const QString c = QString::fromLatin1(campo);
            Lista << "( Select Max( RV." + c +
                         " ) From RecibosTesoreria RV where RV.NumeroRecibo = " + QString::number(n) + condicion +
                         " as " + c + QString::number(n) + ", ";
        }
    }
}
