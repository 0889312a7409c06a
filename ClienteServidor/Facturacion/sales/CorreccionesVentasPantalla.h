// The correction commands of the sales document screen: invoicing to origin, the repair-order
// link, the credit note of an invoice, the customer's name on the document and the delivery-note
// date. Each handler gathers the current header, asks what it must and calls CorreccionesVentas.
#pragma once

#include <QObject>
#include <QString>

class THALBARANESFACTURAS;

class CorreccionesVentasPantalla : public QObject {
    Q_OBJECT
public:
    // Made by the screen, its child; the process-menu actions are created here.
    explicit CorreccionesVentasPantalla(THALBARANESFACTURAS& p);

    void FacturaOrigenExecute();
    void AplicarOrdenOrigenExecute();
    // The invoice to the dump, then the credit-note page of the serving window; the screen opens
    // at the credit note when that window closes with OK.
    void AbonarFacturaExecute();
    void CambiarNombreFacturaExecute();
    void CambiarFechaAlbaranExecute();

private:
    // The input box of the screen (the commands' seam); false: cancelled.
    bool Pide(const QString& Titulo, const QString& Pregunta, QString& Valor);
    bool CabeceraEnConsulta() const;
    bool LineasEnConsulta() const;
    double Documento() const;

    THALBARANESFACTURAS& p_;
};
