// The warehouse card: code and name on top, the page "General" with the warehouse's data and its
// document series and counter-sale account, and "Fin" with the save.
#pragma once

#include <functional>

#include "ClienteServidor/Facturacion/tables/FichaCodigoEntero.h"

class TIBBoton;

class THALMACENES : public FichaCodigoEntero {
    Q_OBJECT
public:
    explicit THALMACENES(QWidget* parent = nullptr);

    QWidget* TGeneral = nullptr;
    TIBGet* EDireccion = nullptr;
    TIBGet* ECuentaTPV = nullptr;
    TIBGet* EComunica = nullptr;
    TIBBoton* BComunica = nullptr;
    TIBBoton* BOk = nullptr;

    // Picks the exchange folder from the one given; empty when none is chosen. The system's
    // folder picker by default; tests put their own.
    std::function<QString(QWidget* padre, const QString& desde)> EligeCarpeta;
    // The button "...": the chosen folder's exchange archive into Comunica.
    void BComunicaClick();

    bool Valida() override;
};
