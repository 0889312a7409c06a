// The values of a whole design that the designer keeps besides its objects and boxes, and that
// its page and label dialogs edit.
#pragma once

#include <QString>

#include "IBObjetos/core/FuncionesImpresion.h"  // TPapelImpresora

// The five print options of a design (what the document printer adds, accumulates and orders).
struct OpcionesDiseno {
    QString IncluirAlbaranes = QStringLiteral("No");        // up to 2 characters
    QString Acumular = QStringLiteral("No Acumular");        // up to 30
    QString OrdenarLineas = QStringLiteral("Orden Natural"); // up to 30
    QString IncluirContenedores = QStringLiteral("No");     // up to 2
    QString ProteccionDatos = QStringLiteral("No");         // up to 2
};

// The page of a design as the page dialog shows and hands it back.
struct ValoresPagina {
    int Medida = 1169;       // AlturaPaginaPixels
    int Filas = 50;          // AlturaPaginaFilas
    int Columnas = 0;        // AnchuraColumnas
    int PrimeraLinea = 25;   // PrimeraLineas
    int UltimaLinea = 40;    // UltimaLineas
    int Formato = 1;
    TPapelImpresora Papel = piA4;
};

// The label layout of a label design.
struct ValoresEtiqueta {
    int Formato = 1;
    int Horizontal = 3;
    int Vertical = 9;
    int Linea = 10;
    int Columna = 25;
    int Margen = 0;
    TPapelImpresora Papel = piA4;
    QString CodigoBarras;
};
