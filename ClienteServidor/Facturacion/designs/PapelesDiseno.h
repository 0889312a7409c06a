// The paper kinds as the designs use them: the character grid each paper gives when a design is
// read, with the caps on its body lines; the values the page dialog proposes for a paper; and
// the lists the page and label dialogs offer.
#pragma once

#include <QString>
#include <QStringList>

#include "IBObjetos/core/FuncionesImpresion.h"

class PapelesDiseno {
public:
    // After a design's page items are read: the lines per page it gets (AlturaPaginaFilas) and its
    // body lines capped as the paper requires. A custom paper changes nothing.
    static void AplicaTopes(TPapelImpresora papel, int& filas, int& primeraLinea, int& ultimaLinea);
    // Width and height of the grid component after a design is read (850 or 827 wide; the
    // 10-inch page sits in a 1200-pixel component).
    static int AnchoComponente(TPapelImpresora papel);
    static int AltoComponente(TPapelImpresora papel, int altoPagina);

    // What picking a paper in the page dialog does.
    struct Propuesta {
        bool CambiaMedida = true;  // false: the measure box keeps its value ("RolloTicket")
        int Medida = 0;
        int Filas = 0, Columnas = 0, PrimeraLinea = 0, UltimaLinea = 0;  // taken only where the box holds 0
        bool BloqueaFilas = false;
        bool BloqueaColumnas = false;
    };
    static Propuesta PropuestaDialogo(TPapelImpresora papel);

    // Papers of the page dialog and of the label dialog, in their order (stored names).
    static QStringList PapelesPagina();
    static QStringList PapelesEtiqueta();
    // Bar-code kinds offered for labels, in their order.
    static QStringList CodigosBarras();
    // Documents that get the page dialog, and those that get the label dialog.
    static bool TieneDialogoPagina(const QString& documento);
    static bool TieneDialogoEtiqueta(const QString& documento);
};
