// The recalculation commands of the sales document screen: un-posting the invoice, the lines from
// their articles, the totals, the VAT-rate adjustments, the exempt document and the tariff change.
// Each handler gathers the current header, asks what the command asks and calls the rules of
// RecalculoVentas, DescontabilizaVentas and TarifaDocumentoVentas; then the lines and totals are
// read again.
#pragma once

#include <QObject>
#include <functional>

class CabeceraVentasPantalla;
class ComandosVentasPantalla;
class LineasVentasPantalla;
class PantallaVentas;

class RecalculoVentasPantalla : public QObject {
    Q_OBJECT
public:
    // Made by the screen, its child.
    RecalculoVentasPantalla(PantallaVentas& p, CabeceraVentasPantalla& cabecera, LineasVentasPantalla& lineas,
                            ComandosVentasPantalla& comandos, QObject* padre);

    void DesContabilizaFacturaExecute();
    void RecalculaLineasExecute();
    void RecalculaTotalesExecute();
    void AjustarIva188Execute();
    void AjustarIva2110Execute();
    void PonerIvaExentoalDocumentoExecute();
    void CambiaTarifaExecute();

private:
    // The current header's key; 0 without one or while it is being inserted.
    double Documento() const;
    // A command on the lines of the current document: the lock when asked, refused while a header
    // or line is being typed, the rule (a failure shown) and the lines and totals read again.
    void EnDocumento(bool conBloqueo, const char* que, const std::function<void(double)>& regla);
    void Reabre();

    PantallaVentas& p_;
    CabeceraVentasPantalla& cabecera_;
    LineasVentasPantalla& lineas_;
    ComandosVentasPantalla& comandos_;
};
