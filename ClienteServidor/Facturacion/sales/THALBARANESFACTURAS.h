// The sales document screen "Introducción Albaranes Facturas Ventas": the header grid of CabVentas,
// the line grid of the current header's LinVentas, its totals in the footer, the extra, receivables
// and shipping pages, the navigator and the process menu. One instance at a time; an MDI child that
// frees itself on close. The header, line and command parts do the work of their grids.
#pragma once

#include <QWidget>
#include <memory>

#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"

class CabeceraVentasPantalla;
class ComandosVentasPantalla;
class LineasVentasPantalla;

class THALBARANESFACTURAS : public QWidget, public PantallaVentas {
    Q_OBJECT
    Q_PROPERTY(int Estudios READ Estudios WRITE PonEstudios)
public:
    explicit THALBARANESFACTURAS(QWidget* parent = nullptr);
    ~THALBARANESFACTURAS() override;

    // The open instance, null while none.
    static THALBARANESFACTURAS* Instancia();

    // Handlers, callable without the window on screen.
    void FormCreate();  // run by the constructor
    bool FormClose();   // false: the form stays open
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers shift = Qt::NoModifier);  // true: key taken
    void PLineasChange();

    Q_INVOKABLE void AjustaPantalla();
    Q_INVOKABLE void ModoEstudios();
    int Estudios() const { return Estado.ModoEstudiosActivo ? 1 : 0; }
    void PonEstudios(int v) { Estado.ModoEstudiosActivo = v != 0; }

    // The counter-sale series and account of the user's warehouse.
    void CargaSeriesTPV();

    // PantallaVentas.
    void RefrescaTotales() override;
    void AbreCabecerasFactura() override;
    void AbreCabecerasAlbaran() override;
    void AbreCabecerasTicket() override;
    void NDocumentosAlDesHacerFiltro() override;
    bool AltaClienteInexistente() override;
    bool AltaArticuloInexistente(QString& codigo) override;
    void MuestraObservacionesCliente() override;
    void PintaEstadoDocumento() override;
    void DesactivaPrecioB() override;
    void AtenuaPie() override;
    void RestauraPie() override;
    void MuestraLineas() override;

    CabeceraVentasPantalla& Cabecera() { return *cabecera_; }
    LineasVentasPantalla& Lineas() { return *lineas_; }
    ComandosVentasPantalla& Comandos() { return *comandos_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<CabeceraVentasPantalla> cabecera_;
    std::unique_ptr<LineasVentasPantalla> lineas_;
    std::unique_ptr<ComandosVentasPantalla> comandos_;
};

// Puts the form into the form registry.
void RegistraTHALBARANESFACTURAS();
