// The information pages of the sales document screen ("Datos Extra", "Recibos"), the header grid's
// insert, save and focus events, and the small inspection actions. The reads are
// DatosExtraVentas'; this part fills the pages and opens the windows.
#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <functional>

class THALBARANESFACTURAS;
class TIBGet;

class DatosExtraVentasPantalla : public QObject {
    Q_OBJECT
public:
    // Made by the screen, its child: the "Datos Extra" page's fields, the actions and the header
    // grid's events.
    explicit DatosExtraVentasPantalla(THALBARANESFACTURAS& p);

    void VerLineasExecute();
    void ExtrasCabecerasExecute();
    void ExtrasFormaPagoExecute();
    void CargaDatosExtra();
    void CargaRecibos();
    void BCabVentasAlValidarRegistro();
    // False: the insert is refused.
    bool BCabVentasAlInsertar();
    void BCabVentasDespuesInsertar();
    void BCabVentasEnter();
    void VerPunteroLineaExecute();

    // The fields of the "Datos Extra" page by name (ENombreRepresentante, ...).
    TIBGet* CampoExtra(const QString& Nombre) const { return campos_.value(Nombre); }

    // The repricing of a document's lines at a new exchange rate (a seam for the tests).
    std::function<void(double Documento, double Cambio)> RecalculaDivisa;

private:
    void CreaPaginaExtra();
    void AbreVehiculo();
    bool EnConsulta() const;  // header and lines both browsing

    THALBARANESFACTURAS& p_;
    QMap<QString, TIBGet*> campos_;
};
