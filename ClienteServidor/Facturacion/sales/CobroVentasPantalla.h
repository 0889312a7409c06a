// The collection and state commands of the sales document screen: the popup of the collect button
// ("Cobrar Documento", "Cancelar Cobro", "Cobrado"), the hand marks, the pending lists and the state
// combo. Each handler gathers the current header and totals and calls the collection rules.
#pragma once

#include <QObject>

class ComandosVentasPantalla;
class PantallaVentas;
class QAction;
class QMenu;

class CobroVentasPantalla : public QObject {
    Q_OBJECT
public:
    // Made by the screen, its child; the popup, the combo's drawing and the button are set up here.
    CobroVentasPantalla(PantallaVentas& p, ComandosVentasPantalla& comandos);

    QMenu* MCobrarDocumento = nullptr;
    QAction *MMCobrarDocumento = nullptr, *CancelarCobro1 = nullptr, *MCobrado = nullptr;

    void SBCobrarDocumentoClick();
    void CobraDocumento();
    void CancelarCobro1Click();
    void MCobradoClick();
    void AMarcarFacturaCobradoExecute();
    void AMarcarAlbaranCobradoExecute();
    void ListaPendientesCobro();
    void EstadoDocumentoExecute();
    // Reloads the combo's values from the totals row; a choice in the combo changes nothing else.
    void CEstadoDocumentoClick();

private:
    void Marcado(int entrada);

    PantallaVentas& p_;
    ComandosVentasPantalla& comandos_;
};
