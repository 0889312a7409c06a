// Which columns of the goods-receipt grids (header, lines) and which footer totals the company's
// purchase options leave: removed, hidden or shown, with the titles that change and whether the
// header warehouse may be typed. The rules are tables of data, one row per option, applied in
// order; the screen applies the result to its grids once, after loading the saved layouts.
#pragma once

#include <QHash>
#include <QString>
#include <vector>

class ModulosDatos;

namespace ColumnasCompras {

// The screen's mode: purchase documents, expense documents, measurements.
enum class Modo { Documentos = 0, Gastos = 1, Mediciones = 2 };
enum class Rejilla { Cabecera, Lineas, Pie };
// A removed column stays removed: nothing shows it again.
enum class Estado { Visible, Oculta, Borrada };

// What the layout depends on.
struct TOpcionesColumnas {
    // "Configuracion" items by name ("AlbaranCC", "PiezasLC", "CanonLV", "TextilTX", "SubCosteCC",
    // ...); an item not given reads as empty.
    QHash<QString, QString> Items;
    int NumeroAlmacenes = 0;
    int AlmacenUsuario = 0;  // the logged user's warehouse; 0: none
    double RetencionAgricultura = 0;
    QString Cunicultor;  // the company switch

    QString Item(const char* Nombre) const { return Items.value(QLatin1String(Nombre)); }
};

// A column the options touched: its final state and, when it changes, its title.
struct TColumnaCompras {
    Rejilla Donde = Rejilla::Cabecera;
    QString Campo;
    Estado Final = Estado::Visible;
    QString Titulo;  // empty: the designed one
};

struct TDisenoColumnas {
    std::vector<TColumnaCompras> Columnas;  // in the order the rules first touched them
    bool AlmacenEditable = false;           // the header warehouse, designed read-only

    // A column no rule touched keeps its designed state: visible. Field names ignore case.
    Estado EstadoColumna(Rejilla Donde, const QString& Campo) const;
    bool Visible(Rejilla Donde, const QString& Campo) const { return EstadoColumna(Donde, Campo) == Estado::Visible; }
    QString Titulo(Rejilla Donde, const QString& Campo) const;
};

// The layout of the mode under the options. Reads nothing.
TDisenoColumnas Diseno(const TOpcionesColumnas& o, Modo m);

// The options of the current data-module set, with the items the start-up does not load read now.
TOpcionesColumnas LeeOpciones(ModulosDatos& m);

}  // namespace ColumnasCompras
