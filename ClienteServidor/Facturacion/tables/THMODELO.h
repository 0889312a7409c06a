// The model card: a model is an article whose code has exactly RaizArticulo characters; the card
// creates or renames such rows, writing only the code and the name.
#pragma once

#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

class THMODELO : public FichaFamilia {
    Q_OBJECT
public:
    explicit THMODELO(QWidget* parent = nullptr);

    // Leaving the code, in any state: an empty code is warned of; while inserting, a code of
    // another length than RaizArticulo (when set) is warned of and an article code in use
    // refused. False on a refusal, which has been told.
    bool CompruebaCodigo();

    QString CodigoGrabacion() override;
    bool Valida() override;
    PasosGrabacion Pasos() override;

protected:
    void SalidaCodigo() override;
    void Grabado(const QString& codigo) override;
};
