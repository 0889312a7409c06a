// The card of a tile attribute code: formats, colours and qualities are rows of Azulejo told
// apart by their kind, each kept through its own view with a typed text code. One class serves
// the three, opened as THFORMATO, THCOLOR or THCALIDAD.
#pragma once

#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

class THAZULEJOCODIGO : public FichaFamilia {
    Q_OBJECT
public:
    enum class Clase { Formato, Color, Calidad };

    explicit THAZULEJOCODIGO(Clase clase, QWidget* parent = nullptr);

    Clase Tipo() const { return clase_; }
    // The kind's name as its texts and columns say it ("Formato", "Color", "Calidad").
    QString Nombre() const;

    // Leaving the code, in any state: a code that reads as 0 (but ".") is warned of; a code in
    // use is refused while inserting. False on a refusal, which has been told.
    bool CompruebaCodigo();
    // The highest numeric code given so far, empty when none; the caption of a new row says it.
    QString UltimoDado();

    QString CodigoGrabacion() override;
    bool Valida() override;
    PasosGrabacion Pasos() override;

protected:
    void SalidaCodigo() override;
    void Grabado(const QString& codigo) override;
    void showEvent(QShowEvent* e) override;

private:
    const Clase clase_;
    bool activada_ = false;
};
