/*
 * Draws the simplified invoice of a ticket straight onto a paint device with a fixed layout. Lee
 * gathers the company items, the header and the remaining lines into a DatosSimplificada. Imprime
 * opens a painter on the device and hands Dibuja two callbacks, one measuring a text's width and
 * one drawing a text, so the layout in Dibuja can run on any canvas. Positions are in the device's
 * units, and rows are spaced by H, the height of "W".
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicketSimplificada.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"

namespace {

// Gives the trimmed text, or empty text when the field is missing or null.
QString Texto(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// A missing or null field reads as 0.
double Numero(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Half of a width, rounded half away from zero: Mitad(551) is lround(275.5), which is 276.
int Mitad(int v) { return static_cast<int>(std::lround(v / 2.0)); }

}  // namespace

int ImpresionTicketSimplificada::AnchoPapel(const QString& Item) {
    const int ancho = static_cast<int>(FuncionesTexto::TextoToEntero(Item));
    // "600" gives 600; any item that reads as 0 gives the 550 default.
    return ancho == 0 ? 550 : ancho;
}

// The value is rounded to two places, and its absolute value is written with two decimals. Dots
// are inserted every three digits from the right of the integer part, the decimal point becomes a
// comma and the sign goes back in front. Worked: 1234567.891 gives "1234567.89"; dots go in at
// positions 4 and then 1, giving "1.234.567,89".
QString ImpresionTicketSimplificada::Importe(double Valor) {
    const double redondeado = FuncionesTexto::Redondea(Valor, 2);
    QString cifras = QString::number(std::fabs(redondeado), 'f', 2);
    QString entera = cifras.section(u'.', 0, 0);
    const QString decimales = cifras.section(u'.', 1, 1);
    for (qsizetype i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, u'.');
    return (redondeado < 0 ? QStringLiteral("-") : QString()) + entera + u',' + decimales;
}

int ImpresionTicketSimplificada::Dibuja(const DatosSimplificada& d, int H,
                                        const std::function<int(const QString&)>& ancho,
                                        const std::function<void(int, int, const QString&)>& texto) {
    // A centred text starts at half the paper minus half its width: paper 550 and a text 100 wide
    // start at 275 − 50 = 225.
    const auto centrado = [&](int y, const QString& t) { texto(Mitad(d.AnchoPapel) - Mitad(ancho(t)), y, t); };
    // A right-aligned text ends at x.
    const auto derecha = [&](int x, int y, const QString& t) { texto(x - ancho(t), y, t); };
    const QString raya(80, u'-');

    centrado(H, d.Nombre);
    centrado(2 * H, QStringLiteral("NIF ") + d.Nif);
    centrado(3 * H, d.Direccion);
    centrado(4 * H, d.Postal + u' ' + d.Poblacion);
    texto(30, 8 * H, QStringLiteral("Factura Simp.: "));
    // Each value starts after its label measured with one extra space, which leaves a gap between
    // label and value.
    texto(30 + ancho(QStringLiteral("Factura Simp.:  ")), 8 * H, d.Ticket);
    texto(300, 8 * H, QStringLiteral("Fecha: "));
    texto(300 + ancho(QStringLiteral("Fecha:  ")), 8 * H, d.Fecha);
    texto(0, 12 * H, raya);
    texto(10, 13 * H, QStringLiteral("Descripcion"));
    texto(390, 13 * H, QStringLiteral("Unid."));
    texto(475, 13 * H, QStringLiteral("Importe"));
    texto(0, 14 * H, raya);
    // Lines start one row below the second rule, one row each. A line's free text is printed in
    // place of its description when it has any.
    int y = 14 * H;
    for (const LineaSimplificada& l : d.Lineas) {
        y += H;
        texto(0, y, l.Textos.isEmpty() ? l.Denominacion : l.Textos);
        derecha(450, y, Importe(l.Unidades));
        derecha(565, y, Importe(l.Total));
    }
    // Worked with H = 10 and two lines: the lines fall at 150 and 160, the rule at 170, the total
    // at 180 and the thanks at 210, which is returned.
    y += H;
    texto(0, y, raya);
    y += H;
    derecha(565, y, Importe(d.Total));
    derecha(460, y, QStringLiteral("Total EUROS Iva Incluido "));
    y += 3 * H;
    centrado(y, QStringLiteral("GRACIAS POR SU VISITA"));
    return y;
}

// Lee consumes Lineas from its current row to the end, so the set is left at eof. The date is
// written as dd/MM/yy and is empty when FechaTic is missing or null.
DatosSimplificada ImpresionTicketSimplificada::Lee(TDMFactu& dm, fb::DataSet& Cabecera, fb::DataSet& Lineas) {
    DatosSimplificada d;
    d.AnchoPapel = AnchoPapel(dm.SacaItemConfiguracion(QStringLiteral("AnchoPapelTPV")));
    d.Nombre = dm.SacaItemConfiguracion(QStringLiteral("NOMBREEMPRESA"));
    d.Nif = dm.SacaItemConfiguracion(QStringLiteral("NIFEMPRESA"));
    d.Direccion = dm.SacaItemConfiguracion(QStringLiteral("DIRECCIONEMPRESA"));
    d.Postal = dm.SacaItemConfiguracion(QStringLiteral("POSTALEMPRESA"));
    d.Poblacion = dm.SacaItemConfiguracion(QStringLiteral("POBLACIONEMPRESA"));
    d.Ticket = Texto(Cabecera, "Ticket");
    d.Fecha =
        Cabecera.findField(QStringLiteral("FechaTic")) && !Cabecera.fieldByName(QStringLiteral("FechaTic")).isNull()
            ? Cabecera.fieldByName(QStringLiteral("FechaTic")).asDateTime().toString(QStringLiteral("dd/MM/yy"))
            : QString();
    d.Total = Numero(Cabecera, "TotalIvaIncluido");
    for (; !Lineas.eof(); Lineas.next())
        d.Lineas.push_back({Texto(Lineas, "Textos"), Texto(Lineas, "Denominacion"), Numero(Lineas, "TotalUnidades"),
                            Numero(Lineas, "TotalIvaIncluido")});
    return d;
}

void ImpresionTicketSimplificada::Imprime(QPaintDevice& Dispositivo, const DatosSimplificada& d) {
    QPainter p;
    // When the painter cannot start on the device, the exception is thrown before anything is
    // drawn.
    if (!p.begin(&Dispositivo)) throw std::runtime_error("No se puede iniciar la impresión");
    const QFontMetrics medidas = p.fontMetrics();
    const int H = medidas.boundingRect(QStringLiteral("W")).height();
    // Texts go by their top-left corner, as on the original canvas.
    Dibuja(
        d, H, [&](const QString& t) { return medidas.horizontalAdvance(t); },
        [&](int x, int y, const QString& t) { p.drawText(x, y + medidas.ascent(), t); });
    // Ending the painter finishes the print job on the device.
    p.end();
}
