// The spreadsheet of spreadsheet outputs, standing in for the running spreadsheet application:
// a workbook of named sheets of cells kept in memory while the program runs, opened from and
// saved to an ".xlsx" file. Saving rewrites the whole workbook with every sheet it holds.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "IBObjetos/print/LectorXlsx.h"

class LibroExcel {
public:
    // "Visible": a workbook is open (the application has been shown).
    bool Visible() const { return visible_; }
    void PonVisible(bool visible) { visible_ = visible; }
    bool Abierto() const { return !hojas_.empty(); }

    // Opens the workbook of the file, replacing what is held (its first sheet becomes the active
    // one); false with the reason, and what was held stays.
    bool Abre(const QString& fichero, QString* error = nullptr);
    // A new workbook with one sheet of that name.
    void Nuevo(const QString& nombreHoja);
    // Adds an empty sheet after the others and makes it the active one.
    void AnadeHoja(const QString& nombre);
    QStringList Hojas() const;
    QString HojaActiva() const;
    // Cells of the active sheet: row from 1, column from 1 ("A"). A text that reads as a number
    // (point decimals, as "-1234.5") is stored as a number, unless it would lose something: a
    // leading zero ("007"), a "+", or more than 15 digits stay texts. A leading "'" keeps the
    // rest as a text, as the spreadsheet does ("'01/02/26'": both quotes go). An empty value
    // clears the cell.
    void PonCelda(int fila, int columna, const QString& valor);
    void PonFila(int fila, const QStringList& valores);  // from column "A"
    // The value as it is, whatever it looks like.
    void PonTexto(int fila, int columna, const QString& texto);
    void PonNumero(int fila, int columna, double valor);
    // Read back: the cell's text (a number in its shortest decimal form), empty when none.
    QString Celda(const QString& hoja, int fila, int columna) const;
    bool CeldaNumerica(const QString& hoja, int fila, int columna) const;
    int Filas(const QString& hoja) const;     // the last row used; 0 when none
    int Columnas(const QString& hoja) const;  // the last column used; 0 when none
    // Columns fitted to their longest text when saved.
    void AjustaColumnas(const QString& hoja);
    // Writes every sheet to the file, aside first and then moved over it, so that a failure leaves
    // the previous file as it was; false with the reason.
    bool Guarda(const QString& fichero, QString* error = nullptr) const;
    // Quits the application: forgets the workbook.
    void Cierra();

    // "A" .. "Z", "AA", "AB", ... "XFD": the letters of a column from 1; empty outside 1..16384.
    static QString LetraColumna(int columna);

private:
    struct Hoja : HojaXlsx {
        bool ajustar = false;
    };
    const Hoja* busca(const QString& nombre) const;
    const CeldaXlsx* celda(const QString& hoja, int fila, int columna) const;
    void pon(int fila, int columna, CeldaXlsx&& celda);
    std::vector<Hoja> hojas_;
    int activa_ = -1;
    bool visible_ = false;
};
