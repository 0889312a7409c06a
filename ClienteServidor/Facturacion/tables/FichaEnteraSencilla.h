// The whole-number cards that are only their top panel: self-employed expenses, production lines
// and machines, incident kinds and areas, and cost centres. One class serves them all, each one
// opened under its own class name; the saved code is left where that card's callers look for it.
#pragma once

#include <vector>

#include "ClienteServidor/Facturacion/tables/FichaCodigoEntero.h"

class FichaEnteraSencilla : public FichaCodigoEntero {
    Q_OBJECT
public:
    enum class Clase { GastosAutonomos, LineasProduccion, MaquinasProduccion, TipoIncidencia, AreaIncidencia, CentroCoste };

    explicit FichaEnteraSencilla(Clase clase, QWidget* parent = nullptr);

    Clase Tipo() const { return clase_; }

protected:
    void Grabado(const QString& codigo) override;

private:
    struct Descripcion {
        TIBDataGet& conjunto;
        const char* objeto;
        Tabla tabla;
        const char* titulo;
        std::vector<CampoArriba> campos;
    };
    static Descripcion De(Clase clase);
    FichaEnteraSencilla(Clase clase, const Descripcion& d, QWidget* parent);

    const Clase clase_;
};

// A card under its own name, made from the parent alone as the forms registry makes it.
template <FichaEnteraSencilla::Clase C>
class FichaEnteraDe : public FichaEnteraSencilla {
public:
    explicit FichaEnteraDe(QWidget* parent = nullptr) : FichaEnteraSencilla(C, parent) {}
};

using THGASTOSAUTONOMOS = FichaEnteraDe<FichaEnteraSencilla::Clase::GastosAutonomos>;
using THLINEASPRODUCCION = FichaEnteraDe<FichaEnteraSencilla::Clase::LineasProduccion>;
using THMAQUINASPRODUCCION = FichaEnteraDe<FichaEnteraSencilla::Clase::MaquinasProduccion>;
using THTIPOINCIDENCIA = FichaEnteraDe<FichaEnteraSencilla::Clase::TipoIncidencia>;
using THAREAINCIDENCIA = FichaEnteraDe<FichaEnteraSencilla::Clase::AreaIncidencia>;
using THCENTROCOSTE = FichaEnteraDe<FichaEnteraSencilla::Clase::CentroCoste>;
