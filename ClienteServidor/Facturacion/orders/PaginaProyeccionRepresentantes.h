// The agent projection page of the periodic invoicing screen: its fields, "Procesar" (the
// projection listing, the user's work rows deleted afterwards whatever happened) and "Fin Contr."
// (the contract-end listing).
#pragma once

#include <QObject>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/ventas/ProyeccionRepresentantes.h"

class IBQReportGet;
class QPushButton;
class QWidget;
class TIBEditGet;
class TIBXComboGet;

class PaginaProyeccionRepresentantes : public QObject {
    Q_OBJECT
public:
    explicit PaginaProyeccionRepresentantes(QObject* parent);

    // Builds the page's widget with its fields; the screen adds it to its pages and fills the
    // agents' combo.
    QWidget* Crea();

    TIBEditGet *EClienteRD = nullptr, *EClienteRH = nullptr, *EArticuloRD = nullptr, *EArticuloRH = nullptr,
               *EFechaRD = nullptr, *EFechaRH = nullptr;
    TIBXComboGet* CRepresentanteR = nullptr;
    QPushButton *BProyeccionP = nullptr, *BFinContratos = nullptr, *BProyeccionC = nullptr;

    // The listing's output choice; false: nothing is printed.
    std::function<bool(IBQReportGet&)> EligeSalida;

    // What the page holds now; an empty upper bound reaches the highest.
    TFiltroProyeccion Filtro() const;
    void BProyeccionPClick();
    void BFinContratosClick();

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    // Refuses bad dates with the system's box; true when the listing may go.
    bool Admite(const TFiltroProyeccion& f);
    void ListaProyeccion();
};
