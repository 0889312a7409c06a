// The family rate percentages card "Mantenimiento Tarifas %": the family's name and family on
// top, the nine percentages and the switch of the automatic update on "General", the save on
// "Fin". One row of the shared family rates dataset that the caller has put into insert or edit.
#pragma once

#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

class TIBBoton;
class TIBDBComboGet;

class THTARIFASTANTO : public FichaFamilia {
    Q_OBJECT
public:
    explicit THTARIFASTANTO(QWidget* parent = nullptr);

    // The family field is the card's code field: the callers enable and focus it.
    TIBGet* EFamilia = nullptr;
    QWidget* TGeneral = nullptr;
    TIBGet* ETanto[9] = {};
    TIBDBComboGet* CCambios = nullptr;
    TIBBoton* BAvPag = nullptr;

    QString CodigoGrabacion() override;
    bool Valida() override;
    PasosGrabacion Pasos() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
};
