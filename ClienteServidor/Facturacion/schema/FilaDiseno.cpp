/*
 * Maps a design row's stored strings to the designer's enums and converts between canvas pixels
 * and the grid cells that rows are stored in. Object and part names convert both ways, with a
 * fallback for unknown text. Geometry offsets by Margen for the grid corner and by Regla for a
 * box's x edges. MismoContenido compares every column but Primario through one tuple.
 */
#include "ClienteServidor/Facturacion/schema/FilaDiseno.h"

#include <algorithm>
#include <tuple>

namespace {

// Shared by EsItem, EsCuadro and both object-name conversions, so the stored text has one
// spelling.
const QString kConfiguracion = QStringLiteral("Configuracion");
const QString kCuadro = QStringLiteral("Cuadro");

// A cell size of 0 would divide by zero; no paper has one, but a broken page item must not crash.
int Celda(int tamano) { return std::max(1, tamano); }

// Integer division rounded to the nearest whole number, halves to the even neighbour.
qint32 DivideRedondeoPar(int dividendo, int divisor) {
    // Works on magnitudes in 64 bits, so negating the lowest int cannot overflow, then restores
    // the sign. For example, 7/2 gives 4, 5/2 gives 2 and -5/2 gives -2.
    const bool negativo = (dividendo < 0) != (divisor < 0);
    const qint64 a = dividendo < 0 ? -qint64(dividendo) : qint64(dividendo);
    const qint64 b = divisor < 0 ? -qint64(divisor) : qint64(divisor);
    qint64 cociente = a / b;
    const qint64 resto2 = 2 * (a % b);
    // Compares twice the remainder with the divisor: above it means more than half, equal means
    // exactly half. The divisor must not be zero, and the callers pass it through Celda.
    if (resto2 > b || (resto2 == b && (cociente % 2) != 0))
        ++cociente;
    return qint32(negativo ? -cociente : cociente);
}

// A tuple of references to every column but Primario, so == compares them in this order. A new
// column must be added here, or MismoContenido ignores it.
auto Columnas(const FilaDiseno& f) {
    return std::tie(f.Genero, f.Formato, f.Documento, f.Parte, f.Objeto, f.TablaFuente, f.Texto, f.Linea,
                    f.Columna, f.Ancho, f.NombreCampo, f.Decimales, f.FontName, f.FontSize, f.FontStyle,
                    f.EpsonAncho, f.EpsonEstilo, f.TipoPicture, f.Grafico, f.Arriba, f.Izquierda, f.Abajo,
                    f.Derecha, f.CuadroEstilo, f.CuadroLapiz, f.CuadroSombra, f.CuadroColor, f.Justificado,
                    f.Color, f.Denominacion, f.CambiaIva);
}

}  // namespace

bool FilaDiseno::EsItem() const { return Parte == kConfiguracion; }

bool FilaDiseno::EsCuadro() const { return Objeto == kCuadro; }

bool FilaDiseno::MismoContenido(const FilaDiseno& otra) const { return Columnas(*this) == Columnas(otra); }

QString NombresDiseno::ObjetoToNombre(TTipoObjeto tipo) {
    switch (tipo) {
        case toCampo: return QStringLiteral("Campo Tabla");
        case toTexto: return QStringLiteral("Texto");
        case toGrafico: return QStringLiteral("Grafico");
        case toCuadro: return kCuadro;
        case toGraficoSoloPantalla: return QStringLiteral("GraficoSoloPantalla");
    }
    // Reached only for a value outside the enum, which falls back to a field.
    return QStringLiteral("Campo Tabla");
}

// Exact, case-sensitive matches; any other text, "Campo Tabla" included, gives toCampo.
TTipoObjeto NombresDiseno::NombreToObjeto(const QString& nombre) {
    if (nombre == QLatin1String("Texto")) return toTexto;
    if (nombre == QLatin1String("Grafico")) return toGrafico;
    if (nombre == kCuadro) return toCuadro;
    if (nombre == QLatin1String("GraficoSoloPantalla")) return toGraficoSoloPantalla;
    return toCampo;
}

QString NombresDiseno::ParteToNombre(TTipoParte parte) {
    switch (parte) {
        case tpCabecera: return QStringLiteral("Cabeceras");
        case tpLinea: return QStringLiteral("Lineas");
        case tpPie: return QStringLiteral("Pie");
    }
    return QStringLiteral("Cabeceras");
}

// Exact matches; "Cabeceras" and any unknown text both give tpCabecera.
TTipoParte NombresDiseno::NombreToParte(const QString& nombre) {
    if (nombre == QLatin1String("Lineas")) return tpLinea;
    if (nombre == QLatin1String("Pie")) return tpPie;
    return tpCabecera;
}

bool NombresDiseno::EsEtiqueta(const QString& documento) {
    return documento == QLatin1String("EtiArticulo") || documento == QLatin1String("EtiCliente");
}

QRect GeometriaDiseno::RectObjeto(qint32 linea, qint32 columna, qint32 ancho, int anchoColumna, int altoLinea) {
    return QRect((columna - 1) * anchoColumna + Margen, (linea - 1) * altoLinea + Margen, ancho * anchoColumna,
                 AltoObjeto);
}

// The inverse of PonBordes: x adds Regla back and y adds Margen back, and the size is the
// difference of the edges.
QRect GeometriaDiseno::RectCuadro(const FilaDiseno& fila) {
    return QRect(fila.Izquierda + Regla, fila.Arriba + Margen, fila.Derecha - fila.Izquierda, fila.Abajo - fila.Arriba);
}

void GeometriaDiseno::PonBordes(FilaDiseno& fila, const QRect& canvas) {
    fila.Arriba = canvas.y() - Margen;
    fila.Izquierda = canvas.x() - Regla;
    fila.Abajo = fila.Arriba + canvas.height();
    fila.Derecha = fila.Izquierda + canvas.width();
}

// C++ integer division truncates toward zero, which is the rule the stored rows were made with.
qint32 GeometriaDiseno::LineaEn(int y, int altoLinea) { return (y - Margen) / Celda(altoLinea) + 1; }

// Truncation toward zero puts a point just left of the margin in column 1: with x = 15 and 8-pixel
// columns, -5/8 = 0, plus 1.
qint32 GeometriaDiseno::ColumnaEn(int x, int anchoColumna) { return (x - Margen) / Celda(anchoColumna) + 1; }

// Rounds half to even: 60 pixels in 8-pixel columns is 7.5 and gives 8, while 52 pixels is 6.5 and
// gives 6.
qint32 GeometriaDiseno::AnchoEn(int ancho, int anchoColumna) { return DivideRedondeoPar(ancho, Celda(anchoColumna)); }

GeometriaDiseno::Ajuste GeometriaDiseno::AjustaRect(const QRect& canvas, int anchoColumna, int altoLinea) {
    const int cw = Celda(anchoColumna);
    const int lh = Celda(altoLinea);
    Ajuste a;
    a.Fila = LineaEn(canvas.y(), lh);
    a.Columna = ColumnaEn(canvas.x(), cw);
    a.Anchura = AnchoEn(canvas.width(), cw);
    const int top = (canvas.y() - Margen) / lh * lh + Margen;
    const int left = (canvas.x() - Margen) / cw * cw + Margen;
    a.Rect = QRect(left, top, a.Anchura * cw, canvas.height());
    return a;
}
