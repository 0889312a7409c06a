/*
 * Keeps a workbook in memory as a list of sheets with their cells and column widths, one of them
 * active, and writes it out with libxlsxwriter. A workbook comes from Abre, which reads an ".xlsx"
 * back through LectorXlsx, or from Nuevo. Cells are set on the active sheet and read from any
 * sheet by name. Guarda writes the whole workbook to a side file and moves it over the target only
 * when every sheet was written; Cierra empties it again.
 */
#include "IBObjetos/print/LibroExcel.h"

#include "IBObjetos/print/FicheroAparte.h"

#include <xlsxwriter.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

#include "IBObjetos/print/RegistroPrint.h"

namespace {

// Widest column the spreadsheet allows, in characters.
constexpr double AnchoMaximo = 255;

// A number written as the listings write them ("-1234.5"); anything else stays a text.
bool pareceNumero(const QString& valor, double& numero) {
    // Accepts an optional minus, then digits, then an optional point followed by digits, and
    // nothing else: "-1234.5" and "0.5" are numbers, while "1.", ".5", "+5", "1e5" and "1,5" stay
    // texts.
    qsizetype i = valor.startsWith(u'-') ? 1 : 0;
    const qsizetype enteros = i;
    int cifras = 0;
    while (i < valor.size() && valor.at(i).isDigit() && valor.at(i).unicode() < 128) ++i, ++cifras;
    if (cifras == 0) return false;
    if (cifras > 1 && valor.at(enteros) == u'0') return false;  // "007": a code, its zeros count
    if (i < valor.size() && valor.at(i) == u'.') {
        const qsizetype punto = ++i;
        while (i < valor.size() && valor.at(i).isDigit() && valor.at(i).unicode() < 128) ++i, ++cifras;
        if (i == punto) return false;
    }
    if (i != valor.size()) return false;
    // cifras counts the digits on both sides of the point, so "1234567890.123456", with 16 digits,
    // stays a text.
    if (cifras > 15) return false;  // beyond a double's exact digits: keep every digit as text
    bool ok = false;
    numero = valor.toDouble(&ok);
    return ok;
}

}  // namespace

bool LibroExcel::Abre(const QString& fichero, QString* error) {
    std::vector<HojaXlsx> leidas;
    // On a failed read the workbook in memory is left as it was.
    if (!LectorXlsx::Lee(fichero, leidas, error)) return false;
    hojas_.clear();
    for (HojaXlsx& h : leidas) {
        Hoja hoja;
        // Only the part of each sheet that was read is moved in; the rest of Hoja keeps its
        // defaults.
        static_cast<HojaXlsx&>(hoja) = std::move(h);
        hojas_.push_back(std::move(hoja));
    }
    activa_ = 0;
    return true;
}

void LibroExcel::Nuevo(const QString& nombreHoja) {
    hojas_.clear();
    // The new workbook holds that one sheet, and it is active.
    AnadeHoja(nombreHoja);
}

void LibroExcel::AnadeHoja(const QString& nombre) {
    Hoja hoja;
    hoja.nombre = nombre;
    hojas_.push_back(std::move(hoja));
    // The added sheet becomes active, so later cells go to it.
    activa_ = static_cast<int>(hojas_.size()) - 1;
}

QStringList LibroExcel::Hojas() const {
    QStringList l;
    for (const auto& h : hojas_) l << h.nombre;
    return l;
}

// After Cierra no sheet is active, and this gives an empty name.
QString LibroExcel::HojaActiva() const { return activa_ >= 0 ? hojas_[size_t(activa_)].nombre : QString(); }

void LibroExcel::pon(int fila, int columna, CeldaXlsx&& celda) {
    // Without an active sheet, or at a row or column below 1, the call does nothing.
    if (activa_ < 0 || fila < 1 || columna < 1) return;
    auto& celdas = hojas_[size_t(activa_)].celdas;
    // An empty text that is not a number clears the cell. A row left empty is dropped, so Filas
    // and Columnas count only rows that hold cells.
    if (celda.texto.isEmpty() && !celda.numero) {
        auto f = celdas.find(fila);
        if (f == celdas.end()) return;
        f->second.erase(columna);
        if (f->second.empty()) celdas.erase(f);
        return;
    }
    celdas[fila][columna] = std::move(celda);
}

void LibroExcel::PonCelda(int fila, int columna, const QString& valor) {
    // The apostrophe that asks for a text is not part of it; the listings enclose dates in a pair.
    if (valor.size() >= 2 && valor.startsWith(u'\'') && valor.endsWith(u'\''))
        return PonTexto(fila, columna, valor.mid(1, valor.size() - 2));
    // "'12'" gives the text "12", "'007" the text "007", and "'" alone an empty text that clears
    // the cell; "12" becomes a number and "007" a text.
    if (valor.startsWith(u'\'')) return PonTexto(fila, columna, valor.mid(1));
    double numero = 0;
    if (pareceNumero(valor, numero)) return PonNumero(fila, columna, numero);
    PonTexto(fila, columna, valor);
}

void LibroExcel::PonFila(int fila, const QStringList& valores) {
    // Values go into columns 1, 2 and onward of the given row; an empty value clears its cell.
    for (int i = 0; i < valores.size(); ++i) PonCelda(fila, i + 1, valores.at(i));
}

void LibroExcel::PonTexto(int fila, int columna, const QString& texto) {
    CeldaXlsx c;
    c.texto = texto;
    pon(fila, columna, std::move(c));
}

void LibroExcel::PonNumero(int fila, int columna, double valor) {
    CeldaXlsx c;
    c.numero = true;
    c.valor = valor;
    c.texto = LectorXlsx::TextoNumero(valor);
    pon(fila, columna, std::move(c));
}

const LibroExcel::Hoja* LibroExcel::busca(const QString& nombre) const {
    // Sheet names are told apart without regard to case, as in the spreadsheet.
    for (const auto& h : hojas_)
        if (h.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &h;
    return nullptr;
}

// Null when the sheet, the row or the column is missing, so callers get an empty text or false.
const CeldaXlsx* LibroExcel::celda(const QString& hoja, int fila, int columna) const {
    const Hoja* h = busca(hoja);
    if (!h) return nullptr;
    const auto f = h->celdas.find(fila);
    if (f == h->celdas.end()) return nullptr;
    const auto c = f->second.find(columna);
    return c == f->second.end() ? nullptr : &c->second;
}

QString LibroExcel::Celda(const QString& hoja, int fila, int columna) const {
    const CeldaXlsx* c = celda(hoja, fila, columna);
    return c ? c->texto : QString();
}

bool LibroExcel::CeldaNumerica(const QString& hoja, int fila, int columna) const {
    const CeldaXlsx* c = celda(hoja, fila, columna);
    return c && c->numero;
}

int LibroExcel::Filas(const QString& hoja) const {
    const Hoja* h = busca(hoja);
    // Gives the last row in use, not a count: with cells in rows 1 and 5 it gives 5.
    return h && !h->celdas.empty() ? h->celdas.rbegin()->first : 0;
}

int LibroExcel::Columnas(const QString& hoja) const {
    const Hoja* h = busca(hoja);
    // The row reaching furthest decides: rows ending at columns 3 and 7 give 7, and an unknown or
    // empty sheet gives 0.
    int ultima = 0;
    if (h)
        for (const auto& [fila, celdas] : h->celdas)
            if (!celdas.empty()) ultima = std::max(ultima, celdas.rbegin()->first);
    return ultima;
}

void LibroExcel::AjustaColumnas(const QString& hoja) {
    // Every sheet whose name matches, in any case, is marked; the widths are worked out only in
    // Guarda.
    for (auto& h : hojas_)
        if (h.nombre.compare(hoja, Qt::CaseInsensitive) == 0) h.ajustar = true;
}

bool LibroExcel::Guarda(const QString& fichero, QString* error) const {
    auto falla = [&](const QString& motivo) {
        if (error) *error = motivo;
        qCWarning(lcPrint) << "No se guarda el libro" << fichero << motivo;
        return false;
    };
    if (hojas_.empty()) return falla(QStringLiteral("No hay ningún libro abierto"));

    // Written aside and moved over the file: a failure half-way leaves the previous workbook whole.
    FicheroAparte aparte(fichero);
    QString motivoAparte;
    if (!aparte.Prepara(&motivoAparte)) return falla(motivoAparte);
    const QByteArray nombreAparte = aparte.Nombre();

    lxw_workbook* libro = workbook_new(nombreAparte.constData());
    if (!libro) return falla(QStringLiteral("No se puede crear el libro %1").arg(fichero));
    QString motivo;
    // Keeps only the first error, so the reason names where writing first went wrong.
    auto anota = [&](lxw_error e, const QString& donde) {
        if (e != LXW_NO_ERROR && motivo.isEmpty())
            motivo = QStringLiteral("%1: %2").arg(donde, QString::fromUtf8(lxw_strerror(e)));
    };
    for (size_t i = 0; i < hojas_.size() && motivo.isEmpty(); ++i) {
        const Hoja& h = hojas_[i];
        const QByteArray nombre = h.nombre.toUtf8();
        // A name that libxlsxwriter refuses stops the save before the sheet is added.
        anota(workbook_validate_sheet_name(libro, nombre.constData()), QStringLiteral("Hoja \"%1\"").arg(h.nombre));
        if (!motivo.isEmpty()) break;
        lxw_worksheet* hoja = workbook_add_worksheet(libro, nombre.constData());
        if (!hoja) {
            motivo = QStringLiteral("No se puede añadir la hoja \"%1\"").arg(h.nombre);
            break;
        }
        std::map<int, double> anchos = h.anchos;
        // A fitted sheet drops its saved widths and takes only those measured from its cells.
        if (h.ajustar) anchos.clear();
        for (const auto& [fila, celdas] : h.celdas) {
            for (const auto& [columna, c] : celdas) {
                // Names the cell in messages, as in "Hoja1!B12".
                const QString donde = QStringLiteral("%1!%2%3").arg(h.nombre, LetraColumna(columna)).arg(fila);
                if (fila > LXW_ROW_MAX || columna > LXW_COL_MAX) {
                    motivo = QStringLiteral("%1: fuera de la hoja").arg(donde);
                    break;
                }
                // The workbook counts from 1 and libxlsxwriter from 0, so row 12, column 2 is
                // written at 11, 1.
                const auto r = static_cast<lxw_row_t>(fila - 1);
                const auto k = static_cast<lxw_col_t>(columna - 1);
                if (c.numero)
                    anota(worksheet_write_number(hoja, r, k, c.valor, nullptr), donde);
                else
                    anota(worksheet_write_string(hoja, r, k, c.texto.toUtf8().constData(), nullptr), donde);
                if (h.ajustar) {
                    // Fitted to the longest text of the column, with a little room at its side.
                    const double ancho = std::min(AnchoMaximo, c.texto.size() + 2.0);
                    anchos[columna] = std::max(anchos[columna], ancho);
                }
            }
            if (!motivo.isEmpty()) break;
        }
        for (const auto& [columna, ancho] : anchos)
            if (columna >= 1 && columna <= LXW_COL_MAX)
                anota(worksheet_set_column(hoja, lxw_col_t(columna - 1), lxw_col_t(columna - 1), ancho, nullptr),
                      h.nombre);
        // The sheet active in memory is the one shown when the file is opened.
        if (int(i) == activa_) worksheet_activate(hoja);
    }
    // Called even after an error so the workbook is released; the side file then stays unmoved
    // because motivo is set.
    const lxw_error cierre = workbook_close(libro);  // also frees the workbook
    anota(cierre, fichero);
    if (!motivo.isEmpty()) return falla(motivo);

    // Reached only when every sheet and the close succeeded.
    if (!aparte.Sustituye(&motivoAparte)) return falla(motivoAparte);
    return true;
}

void LibroExcel::Cierra() {
    hojas_.clear();
    activa_ = -1;
    visible_ = false;
}

QString LibroExcel::LetraColumna(int columna) {
    // Below 1 or beyond 16384, the last column Referencia accepts, the text is empty.
    if (columna < 1 || columna > 16384) return {};
    QString letras;
    // Letters without a zero: after "Z" comes "AA", after "AZ" comes "BA".
    while (columna > 0) {
        // The column is taken down by one before each step because the letters have no zero. For
        // 28, resto is 1 ("B") and then 1 is left, giving "A", so "AB". For 702, resto is 25 ("Z")
        // and then 26 is left, giving another "Z", so "ZZ".
        const int resto = (columna - 1) % 26;
        letras.prepend(QChar(u'A' + resto));
        columna = (columna - 1) / 26;
    }
    return letras;
}
