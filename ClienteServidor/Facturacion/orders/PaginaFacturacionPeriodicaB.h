// Page "Facturacion Periodica B" of the periodic invoicing screen: its fields and what "Procesar"
// runs (listing, simulation or the next-charge-date run of FacturacionPeriodicaB). A child of the
// screen; the screen wires the searches and "&Cerrar".
#pragma once

#include <QObject>
#include <memory>

#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodicaB.h"

class QPushButton;
class QWidget;
class TIBDataGet;
class TIBEditGet;
class TIBXComboGet;
class THFACTURACIONPERIODICA;

class PaginaFacturacionPeriodicaB : public QObject {
    Q_OBJECT
public:
    explicit PaginaFacturacionPeriodicaB(THFACTURACIONPERIODICA& Pantalla);
    ~PaginaFacturacionPeriodicaB() override;

    QWidget* TabFacturacionPeriodicaB;
    TIBEditGet *EClienteBD, *EClienteBH, *EArticuloBD, *EArticuloBH, *EFechaDocumentoB, *ESerieDocumentoB,
        *EFacturarBH, *EObservacionesB;
    TIBXComboGet *CTipoDocumentoB, *CAccionB;
    QPushButton *BProcesarB, *IBBoton2;

    // The listing dataset, on a transaction of its own; a fresh read at every opening.
    std::unique_ptr<TIBDataGet> QPeriodicosB;

    // What the page holds now.
    TFiltroPeriodicosB Filtro() const;

    void BProcesarBClick();
    void AbrePeriodicosB(const TFiltroPeriodicosB& Filtro);
    void SimulaPeriodicosB(const TFiltroPeriodicosB& Filtro);
    void ListaPeriodicosB(const TFiltroPeriodicosB& Filtro);
    void FacturaPeriodicosB(const TFiltroPeriodicosB& Filtro);
    void CTipoDocumentoBExit();
    // Closes the listing dataset and its transaction ("&Cerrar" and the screen's end).
    void Cierra();

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    void BuscaFecha(TIBEditGet* Campo, bool ConAno);

    THFACTURACIONPERIODICA& pantalla_;
};
