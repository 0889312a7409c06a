/*
 * Moves a spreadsheet through a table widget and reads the bill-of-materials lines back from it,
 * and gives the product code from the file's name. PonEnRejilla fills the grid from the reader's
 * cells, and Lineas then reads fixed rows and columns from it, so the grid must be filled first.
 */
#include "ClienteServidor/Facturacion/masters/EscandalloHoja.h"

#include <QTableWidget>
#include <algorithm>

#include "IBObjetos/core/FicherosEjecutables.h"
#include "IBObjetos/print/LectorXlsx.h"

namespace EscandalloHoja {

namespace {

constexpr int kPrimeraFila = 3;
constexpr int kUltimaFila = 100;
constexpr int kColumnaArticulo = 4;  // D
constexpr int kColumnaUnidades = 2;  // B

// Writes into the cell's item, creating one when the cell has none.
void Pon(QTableWidget& g, int fila, int columna, const QString& texto) {
    if (QTableWidgetItem* i = g.item(fila, columna))
        i->setText(texto);
    else
        g.setItem(fila, columna, new QTableWidgetItem(texto));
}

QString Texto(const QTableWidget& g, int fila, int columna) {
    const QTableWidgetItem* i = g.item(fila, columna);
    return i ? i->text() : QString();
}

}  // namespace

QString Producto(const QString& Fichero) {
    const QString nombre = core::NombreBase(Fichero);
    // With no "." in the name, indexOf gives -1 and left(-1) keeps the whole name; either way it
    // is cut to 20 characters.
    return nombre.left(nombre.indexOf(u'.')).left(20);
}

void PonEnRejilla(QTableWidget& Grid, const HojaXlsx& Hoja) {
    Grid.clear();
    // The grid is sized to the largest row and column seen plus one, at least 1 by 1, so an empty
    // sheet leaves a single cell.
    int filas = 1, columnas = 1;
    for (const auto& [fila, celdas] : Hoja.celdas)
        for (const auto& [columna, celda] : celdas) {
            filas = std::max(filas, fila + 1);
            columnas = std::max(columnas, columna + 1);
        }
    Grid.setRowCount(filas);
    Grid.setColumnCount(columnas);
    for (const auto& [fila, celdas] : Hoja.celdas)
        for (const auto& [columna, celda] : celdas) {
            Pon(Grid, 0, columna - 1, QString::number(columna - 1));
            Pon(Grid, fila, columna, celda.texto);
        }
}

std::vector<ImportacionEscandallo::Linea> Lineas(const QTableWidget& Grid) {
    std::vector<ImportacionEscandallo::Linea> lineas;
    // Stops at row 100 or at the end of the grid, whichever comes first; each line keeps its grid
    // row number.
    for (int f = kPrimeraFila; f <= kUltimaFila && f < Grid.rowCount(); ++f) {
        const QString articulo = Texto(Grid, f, kColumnaArticulo);
        if (articulo.trimmed().isEmpty()) continue;
        lineas.push_back({f, articulo, Texto(Grid, f, kColumnaUnidades)});
    }
    return lineas;
}

}  // namespace EscandalloHoja
