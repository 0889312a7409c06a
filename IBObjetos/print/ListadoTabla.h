// A tabular listing described as data: its title, its columns (a field or a worked-out value
// each), the field whose change closes a subtotal, the paper and the letter size. A form fills
// one of these over the rows its service opened, and the listing component lays it out; the
// output (preview, printer, PDF, spreadsheet) is the component's, chosen by the user or a test.
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/print/TiposImpresion.h"

class FuenteDatos;
class IBQReportGet;

namespace listados {

struct Columna {
    Columna(QString Campo_, QString Titulo_, TTipoPicture Picture_ = tpSinPicture, int Ancho_ = 10,
            bool Repeticion_ = true, bool Acumula_ = false, std::function<QString()> Valor_ = {})
        : Campo(std::move(Campo_)),
          Titulo(std::move(Titulo_)),
          Picture(Picture_),
          Ancho(Ancho_),
          Repeticion(Repeticion_),
          Acumula(Acumula_),
          Valor(std::move(Valor_)) {}

    QString Campo;  // the field shown; may be empty when Valor gives the text
    QString Titulo;
    TTipoPicture Picture = tpSinPicture;
    int Ancho = 10;
    bool Repeticion = true;  // false: a value equal to the one above prints blank
    bool Acumula = false;
    // The text printed instead of the field's, worked out for the current row.
    std::function<QString()> Valor;
};

struct Definicion {
    QString Titulo;
    std::vector<Columna> Columnas;
    // The field whose change closes a subtotal; none, a single total.
    QString CampoSubTotal;
    TOrientacionPapel Orientacion = opPortrait;
    quint16 TamanoLetra = 7;
    // Striped rows; a grid, which takes the place of the system line in the page header.
    bool Pijama = false;
    bool Cuadricula = false;
};

// The output the user picks for a listing: false when cancelled.
using EleccionSalida = std::function<bool(IBQReportGet&)>;
EleccionSalida SalidaDelUsuario();

// Lays the definition over the rows of Fuente: title, paper, columns and subtotal key. The
// component's earlier columns and conditions are replaced.
void Monta(IBQReportGet& Listado, const Definicion& d, FuenteDatos& Fuente);

// Asks the output and prints; true when it went out.
bool Ejecuta(IBQReportGet& Listado, const EleccionSalida& Elige);

}  // namespace listados
