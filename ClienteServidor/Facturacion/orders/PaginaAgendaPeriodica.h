// The agenda page of the periodic invoicing screen: its fields, the keys of its date fields and
// "Procesar", which runs FacturacionAgenda and keeps the run's document list.
#pragma once

#include <QObject>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAgenda.h"

class QPushButton;
class QWidget;
class TIBEditGet;
class TIBXComboGet;

class PaginaAgendaPeriodica : public QObject {
    Q_OBJECT
public:
    explicit PaginaAgendaPeriodica(QObject* parent);

    // Builds the page's widget with its fields; the screen adds it to its pages.
    QWidget* Crea();

    TIBEditGet *EClienteAD = nullptr, *EClienteAH = nullptr, *EArticuloAD = nullptr, *EArticuloAH = nullptr,
               *EFechaDocumentoA = nullptr, *ESerieDocumentoA = nullptr, *EFechaCierreA = nullptr;
    TIBXComboGet* CMesesFacturacionA = nullptr;
    QPushButton *BProcesarA = nullptr, *IBBoton3 = nullptr;

    // The agenda document list of the last run.
    std::vector<TDocumentoAgenda> DocumentosAgenda;

    // What the page holds now; an empty upper bound reaches the highest.
    TFiltroAgenda Filtro() const;
    void BProcesarAClick();

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override;
};
