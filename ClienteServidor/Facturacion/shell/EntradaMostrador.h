// The counter-sale entry (the "Ventas" touch button and the item "Introducciones" of the counter
// menu): the children's tickets on play-park stations; on touch stations the articles page when
// there are not yet two families, and the work tickets of no document cleared; then the counter-sale
// window, built again each time it closes asking for a retry.
#pragma once

#include <functional>

class DespachoMenu;
class QWidget;
class TDMFactu;

class EntradaMostrador {
public:
    // The modal result with which the counter-sale window asks to be built again.
    static constexpr int ResultadoReintento = 4;

    EntradaMostrador(TDMFactu& dm, DespachoMenu& Despacho, QWidget* Principal);

    void Ejecuta();

    // The article families, the empty one and "Z" not counted.
    static int CuentaFamilias(TDMFactu& dm);
    // Deletes the work-ticket rows that belong to no document.
    static void BorraTicketsSinDocumento(TDMFactu& dm);
    // The counter-sale window's rounds; how many were shown.
    int Bucle();

    // The width of the screen (the 1024-pixel touch layout); none: the window's own screen.
    std::function<int()> AnchoPantalla;

private:
    TDMFactu& dm_;
    DespachoMenu& despacho_;
    QWidget* principal_;
};
