/*
 * Draws a sales invoice listing onto a printed document page by page and returns how many pages it
 * took. Dibujo walks the lines in their given order. Whenever Albaran differs from the previous
 * line, it closes the open group with its subtotal and opens a new one headed by that
 * delivery-note number and date. After the last group come the grand total and the footer. Each
 * body element first asks Espacio for its height; when the body bottom would be passed, Espacio
 * closes the page with its footer and starts a new one with the full header, whose page cell
 * counts up.
 */
#include "ClienteServidor/Facturacion/sales/DibujoFacturaLista.h"

#include <QRegularExpression>

#include "ClienteServidor/Facturacion/negocio/ventas/ListaFacturaVentas.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/TLienzo.h"

namespace dibujofactura {

namespace {

// Page units (1/100 inch) of an A4 sheet.
constexpr int kIzquierda = 50;
constexpr int kDerecha = 777;
constexpr int kCuerpoArriba = 330;
constexpr int kCuerpoAbajo = 1030;  // the page footer starts below
// The footer rule sits 20 units below the body's last usable line.
constexpr int kPieArriba = 1050;
// One text row is 17 units; every body height below is counted in these.
constexpr int kFila = 17;

// Right edges of the number columns and left edges of the text ones.
constexpr int kColArticulo = kIzquierda + 4;
constexpr int kColDescripcion = 170;
constexpr int kColUnidades = 505;
constexpr int kColPrecio = 595;
constexpr int kColDto = 650;
constexpr int kColImporte = kDerecha - 4;

// Arial at the given point size, bold only when asked.
TFuenteLienzo Letra(double puntos, bool negrita = false) {
    TFuenteLienzo f;
    f.Name = QStringLiteral("Arial");
    f.Size = puntos;
    f.Bold = negrita;
    return f;
}

// An invalid date prints as an empty string, not as a placeholder.
QString Fecha(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

void ADerecha(TLienzo& c, int derecha, int y, const QString& texto) {
    // The text ends at `derecha`, e.g. "Importe" ends at kColImporte, 773.
    c.TextOut(derecha - c.TextWidth(texto), y, texto);
}

// A text cut at the box's right edge.
void EnCaja(TLienzo& c, int izquierda, int derecha, int y, const QString& texto) {
    // Clipped to a box one row high, so a long text is cut at `derecha` instead of running into
    // the next column.
    c.TextRect(Rect(izquierda, y, derecha, y + kFila), izquierda, y, texto);
}

void Linea(TLienzo& c, int x1, int y, int x2) {
    c.MoveTo(x1, y);
    c.LineTo(x2, y);
}

class Dibujo {
public:
    Dibujo(TDocumentoImpreso& d, const DatosListaFactura& datos) : doc_(d), datos_(datos) {}

    // Example: lines with Albaran A, A, B draw header A, two details, subtotal A, header B, one
    // detail, subtotal B, then TOTAL. With no lines, one page with header, total and footer.
    int Ejecuta() {
        NuevaPagina();
        QString albaran;
        bool primero = true;
        double subtotal = 0;
        for (const LineaListaFactura& l : datos_.Lineas) {
            // `primero` makes the first line open a group even when its Albaran is empty.
            if (primero || l.Albaran != albaran) {
                if (!primero) PieGrupo(subtotal);
                albaran = l.Albaran;
                subtotal = 0;
                primero = false;
                CabeceraGrupo(l);
            }
            Detalle(l);
            subtotal += l.Importe;
        }
        // The last group gets its subtotal here, since no change of delivery note follows it.
        if (!primero) PieGrupo(subtotal);
        Resumen();
        // Only the last page's footer is drawn here; Espacio drew those of the earlier pages.
        PiePagina();
        return paginas_;
    }

private:
    TLienzo& c() { return doc_.Canvas(); }

    // Room for `alto` more units in the body, or the page is closed and another begun.
    void Espacio(int alto) {
        // Example: y_ 1020 and alto 17 give 1037, past 1030, so the page breaks and y_ starts
        // again at 330.
        if (y_ + alto <= kCuerpoAbajo) return;
        PiePagina();
        NuevaPagina();
    }

    void NuevaPagina() {
        doc_.NuevaPagina();
        // Counted before the header is drawn, so the page cell shows the number of the page being
        // started, 1 on the first.
        ++paginas_;
        // No brush, so the data frame is drawn as an outline only.
        c().Brush.Style = Qt::NoBrush;
        CabeceraPagina();
        y_ = kCuerpoArriba;
    }

    void CabeceraPagina() {
        const EmpresaListaFactura& e = datos_.Empresa;
        const CabeceraListaFactura& f = datos_.Cabecera;
        TLienzo& l = c();
        l.Font = Letra(13, true);
        l.TextOut(kIzquierda, 40, e.Nombre);
        l.Font = Letra(9);
        int y = 64;
        // Blank company lines are skipped, so the next one moves up instead of leaving a gap; each
        // printed line takes 15 units.
        for (const QString& t : {e.Direccion, e.PostalPoblacion, e.Provincia, e.Nif}) {
            if (t.trimmed().isEmpty()) continue;
            l.TextOut(kIzquierda, y, t);
            y += 15;
        }
        l.Font = Letra(18, true);
        ADerecha(l, kDerecha, 40, QStringLiteral("Factura"));

        // The document's data in one framed row of titled cells.
        const int arriba = 150, abajo = 190;
        l.Pen.Width = 1;
        l.Rectangle(kIzquierda, arriba, kDerecha + 1, abajo);
        const struct {
            const char* titulo;
            QString valor;
        } celdas[] = {
            {"Número", f.Factura},
            {"Fecha", Fecha(f.FechaFra)},
            {"Cliente", f.Codigo ? QString::number(f.Codigo) : QString()},
            {"C.I.F/D.N.I.", f.Nif},
            {"Página", QString::number(paginas_)},
        };
        // Five equal cells, (777 - 50) / 5 = 145 units each, starting at 50, 195, 340, 485 and
        // 630.
        const int ancho = (kDerecha - kIzquierda) / 5;
        for (int i = 0; i < 5; ++i) {
            const int x = kIzquierda + i * ancho;
            // The first cell uses the frame's own left edge, so it needs no divider.
            if (i > 0) {
                l.MoveTo(x, arriba);
                l.LineTo(x, abajo);
            }
            l.Font = Letra(7);
            l.TextOut(x + 6, arriba + 3, QString::fromUtf8(celdas[i].titulo));
            l.Font = Letra(10, true);
            EnCaja(l, x + 6, x + ancho - 4, arriba + 19, celdas[i].valor);
        }

        // The customer.
        l.Font = Letra(10, true);
        const int cx = 420;
        EnCaja(l, cx, kDerecha, 205, f.Denominacion);
        l.Font = Letra(9);
        // simplified() drops the spaces left by empty parts, e.g. "", "Mayor", "5" gives "Mayor
        // 5".
        const QString calle = QStringList{f.ClaveVia, f.Direccion, f.Numero}.join(QLatin1Char(' ')).simplified();
        // trimmed() drops the lone space when the postal code or the town is empty.
        const QString poblacion = (f.Postal + QLatin1Char(' ') + f.Poblacion).trimmed();
        y = 224;
        for (const QString& t : {calle, poblacion, f.Provincia, f.Pais}) {
            if (t.isEmpty()) continue;
            EnCaja(l, cx, kDerecha, y, t);
            y += 15;
        }

        // Column titles.
        const int t = 305;
        l.Font = Letra(9, true);
        l.TextOut(kColArticulo, t, QStringLiteral("Articulo"));
        l.TextOut(kColDescripcion, t, QStringLiteral("Descripción"));
        ADerecha(l, kColUnidades, t, QStringLiteral("Unid."));
        ADerecha(l, kColPrecio, t, QStringLiteral("Precio"));
        ADerecha(l, kColDto, t, QStringLiteral("Dto."));
        ADerecha(l, kColImporte, t, QStringLiteral("Importe"));
        Linea(l, kIzquierda, t + 19, kDerecha);
    }

    void CabeceraGrupo(const LineaListaFactura& l) {
        // Three rows are reserved although the header uses 23 units, so it is not left alone at
        // the bottom of a page.
        Espacio(3 * kFila);
        TLienzo& lz = c();
        y_ += 4;
        lz.Font = Letra(9, true);
        lz.TextOut(kColArticulo, y_, QStringLiteral("Albarán:"));
        lz.Font = Letra(9);
        lz.TextOut(kColArticulo + 70, y_, l.Albaran);
        lz.Font = Letra(9, true);
        lz.TextOut(kColDescripcion + 120, y_, QStringLiteral("Fecha:"));
        lz.Font = Letra(9);
        lz.TextOut(kColDescripcion + 175, y_, Fecha(l.FechaAlb));
        y_ += kFila + 2;
    }

    void Detalle(const LineaListaFactura& l) {
        // The line's Texto gets its own smaller row only when it is not just a repeat of the
        // description.
        const bool conTexto = !l.Texto.isEmpty() && l.Texto != l.Denominacion;
        // With units, price and amount all zero, no figures are printed, so a text-only line shows
        // no 0.00 values.
        const bool cifras = l.Importe != 0 || l.Precio != 0 || l.TotalUnidades != 0;
        const bool fila = !l.Articulo.isEmpty() || !l.Denominacion.isEmpty() || cifras;
        // Only the rows that will be drawn are reserved; a line with neither row takes no space.
        Espacio((fila ? kFila : 0) + (conTexto ? kFila : 0));
        TLienzo& lz = c();
        lz.Font = Letra(9);
        if (fila) {
            EnCaja(lz, kColArticulo, kColDescripcion - 6, y_, l.Articulo);
            EnCaja(lz, kColDescripcion, kColUnidades - 75, y_, l.Denominacion);
            if (cifras) {
                ADerecha(lz, kColUnidades, y_, Importe(l.TotalUnidades));
                ADerecha(lz, kColPrecio, y_, Importe(l.Precio));
                // The discount column stays blank for a zero discount, while the other figures
                // print even at zero.
                if (l.Descuento != 0) ADerecha(lz, kColDto, y_, Importe(l.Descuento));
                ADerecha(lz, kColImporte, y_, Importe(l.Importe));
            }
            y_ += kFila;
        }
        if (conTexto) {
            lz.Font = Letra(8);
            EnCaja(lz, kColDescripcion, kColImporte, y_, l.Texto);
            y_ += kFila;
        }
    }

    void PieGrupo(double subtotal) {
        // The subtotal sits under a short rule spanning from just past the discount column to the
        // amount edge.
        Espacio(kFila + 6);
        TLienzo& lz = c();
        Linea(lz, kColDto + 10, y_ + 1, kColImporte);
        lz.Font = Letra(9, true);
        ADerecha(lz, kColImporte, y_ + 3, Importe(subtotal));
        y_ += kFila + 6;
    }

    void Resumen() {
        Espacio(2 * kFila + 10);
        TLienzo& lz = c();
        y_ += 8;
        Linea(lz, kColUnidades - 60, y_, kDerecha);
        lz.Font = Letra(11, true);
        lz.TextOut(kColUnidades - 55, y_ + 6, QStringLiteral("TOTAL"));
        // The total is the header's Totales, not the sum of the printed subtotals.
        ADerecha(lz, kColImporte, y_ + 6, Importe(datos_.Cabecera.Totales));
        y_ += 2 * kFila;
    }

    void PiePagina() {
        const EmpresaListaFactura& e = datos_.Empresa;
        TLienzo& lz = c();
        // The footer is drawn at the fixed kPieArriba, whatever y_ has reached.
        Linea(lz, kIzquierda, kPieArriba, kDerecha);
        lz.Font = Letra(8);
        int y = kPieArriba + 6;
        if (!datos_.Cabecera.NombreFormaPago.isEmpty()) {
            lz.TextOut(kIzquierda, y, QStringLiteral("Forma de Pago: ") + datos_.Cabecera.NombreFormaPago);
            y += 14;
        }
        // The \S filter keeps only parts with some visible character, so empty parts leave no bare
        // " - " separators.
        lz.TextOut(kIzquierda, y, QStringList{e.Nombre, e.Direccion, e.PostalPoblacion.trimmed(), e.Provincia}
                                      .filter(QRegularExpression(QStringLiteral("\\S")))
                                      .join(QStringLiteral(" - ")));
        y += 14;
        // Phone, fax and tax number are joined with four spaces each, and empty ones are kept.
        lz.TextOut(kIzquierda, y, e.Telefono + QStringLiteral("    ") + e.Fax + QStringLiteral("    ") + e.Nif);
    }

    TDocumentoImpreso& doc_;
    const DatosListaFactura& datos_;
    int paginas_ = 0;
    int y_ = kCuerpoArriba;
};

}  // namespace

// One pattern for every amount on the listing: units, prices, discounts, subtotals and the total.
QString Importe(double valor) { return fb::formatNumber(valor, QStringLiteral("#,##0.00")); }

// The drawing object lives only for this call and holds references to Documento and Datos.
int Dibuja(TDocumentoImpreso& Documento, const DatosListaFactura& Datos) { return Dibujo(Documento, Datos).Ejecuta(); }

}  // namespace dibujofactura
