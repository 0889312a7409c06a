/*
 * Draws a one-page summary letter on a canvas in page units. The company name goes top left, the
 * clinic from just past the middle, the place and date right-aligned, then a greeting wrapped to
 * the margins and, below it, a box of five cells for the four quarters and the total.
 * LineaLugarFecha and ImporteCarta build the texts the caller puts into DatosCarta. Parrafo
 * returns where the greeting ended, so the box always starts below the text, however many lines it
 * took.
 */
#include "ClienteServidor/Facturacion/masters/CartaResumenVentas.h"

#include <QStringList>

#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/TLienzo.h"

namespace clinicas {

namespace {

const QString kSaludo = QStringLiteral(
    "Estima Sr(s). según nuestros registros contables el volumen de operaciones que hemos mantenido con Ud. ha "
    "sido de :");

// Left and right margin in page units; the text spans the page width less twice this.
constexpr int kMargen = 90;

TFuenteLienzo Letra(double puntos, bool negrita = false) {
    TFuenteLienzo f;
    f.Name = QStringLiteral("Arial");
    f.Size = puntos;
    f.Bold = negrita;
    return f;
}

// The text in lines that fit the width, words kept whole; the top of the next line back.
int Parrafo(TLienzo& c, const QString& texto, int x, int y, int ancho) {
    // The line height is the height of a tall, descending sample plus 6 units of spacing.
    const int alto = c.TextHeight(QStringLiteral("Ág")) + 6;
    QString linea;
    for (const QString& palabra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString prueba = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
        // A word starts a new line only when the line already holds one, so a single word wider
        // than ancho is still written alone on its line.
        if (!linea.isEmpty() && c.TextWidth(prueba) > ancho) {
            c.TextOut(x, y, linea);
            y += alto;
            linea = palabra;
        } else {
            linea = prueba;
        }
    }
    // Empty text draws nothing and returns y unchanged.
    if (!linea.isEmpty()) {
        c.TextOut(x, y, linea);
        y += alto;
    }
    return y;
}

void Derecha(TLienzo& c, int derecha, int y, const QString& texto) {
    // Right-aligns: the text ends exactly at derecha.
    c.TextOut(derecha - c.TextWidth(texto), y, texto);
}

}  // namespace

QString LineaLugarFecha(const QString& Poblacion, const QDate& Dia) {
    // The day and year are plain numbers and the month's name is lower-cased; a town that is blank
    // after trimming leaves the date alone.
    const QString fecha = QString::number(Dia.day()) + QStringLiteral(" de ") +
                          FuncionesFechas::NombreMes(Dia.month()).toLower() + QStringLiteral(" de ") +
                          QString::number(Dia.year());
    const QString lugar = Poblacion.trimmed();
    return lugar.isEmpty() ? fecha : lugar + QStringLiteral(", a ") + fecha;
}

QString ImporteCarta(double Importe) { return fb::formatNumber(Importe, QStringLiteral("#,##0.00")); }

void DibujaCartaResumen(TLienzo& c, const QSize& Pagina, const DatosCarta& Datos) {
    const int ancho = Pagina.width();
    const int derecha = ancho - kMargen;
    c.Brush.Style = Qt::NoBrush;

    c.Font = Letra(14, true);
    c.TextOut(kMargen, 80, Datos.Empresa);

    c.Font = Letra(11, true);
    const int columnaClinica = ancho / 2 + 40;
    c.TextOut(columnaClinica, 230, Datos.Clinica);

    c.Font = Letra(10);
    Derecha(c, derecha, 340, Datos.LugarFecha);

    c.Font = Letra(11);
    const int y = Parrafo(c, kSaludo, kMargen, 440, derecha - kMargen) + 50;

    // One box of five cells: titles above, amounts below.
    const QStringList titulos = {QStringLiteral("1er Trimestre"), QStringLiteral("2º Trimestre"),
                                 QStringLiteral("3er Trimestre"), QStringLiteral("4º Trimestre"),
                                 QStringLiteral("Total")};
    QStringList importes;
    // importes must hold one amount per title, the quarters first and then the total, because the
    // loop below reads both lists by the same index.
    for (double t : Datos.Importes.Trimestres) importes << ImporteCarta(t);
    importes << ImporteCarta(Datos.Importes.Total);
    // Each cell takes a fifth of the text width, rounded down: on a page 2100 wide, (2010 - 90) /
    // 5 = 384, so the box may end a few units short of the right margin.
    const int celda = (derecha - kMargen) / titulos.size();
    const int alto = 36;
    c.Rectangle(kMargen, y, kMargen + celda * titulos.size(), y + 2 * alto);
    c.MoveTo(kMargen, y + alto);
    c.LineTo(kMargen + celda * titulos.size(), y + alto);
    for (int i = 0; i < titulos.size(); ++i) {
        const int x = kMargen + i * celda;
        // The first cell's left side is the box's own edge, so separators are drawn only from the
        // second cell on.
        if (i > 0) {
            c.MoveTo(x, y);
            c.LineTo(x, y + 2 * alto - 1);
        }
        c.Font = Letra(10, true);
        c.TextOut(x + (celda - c.TextWidth(titulos[i])) / 2, y + 8, titulos[i]);
        // Titles are bold and centred; amounts are right-aligned 10 units inside their cell, and
        // only the total is bold.
        c.Font = Letra(10, i == titulos.size() - 1);
        Derecha(c, x + celda - 10, y + alto + 8, importes[i]);
    }
}

}  // namespace clinicas
