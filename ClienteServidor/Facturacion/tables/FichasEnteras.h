// The single-page cards of whole-number codes: currencies (with their abbreviation), sales zones
// (with the route chosen from the company's list) and cost centres (a FichaEnteraSencilla). All fields sit on top; the
// page "Fin" holds the save. The saved code is left in EnteroBusqueda.
#pragma once

#include "ClienteServidor/Facturacion/tables/FichaEnteraSencilla.h"

class TIBDBComboGet;

class THDIVISAS : public FichaCodigoEntero {
    Q_OBJECT
public:
    explicit THDIVISAS(QWidget* parent = nullptr);
    TIBGet* EAbreviacion = nullptr;

protected:
    void Grabado(const QString& codigo) override;
};

class THZONAVENTA : public FichaCodigoEntero {
    Q_OBJECT
public:
    explicit THZONAVENTA(QWidget* parent = nullptr);
    TIBDBComboGet* CTrayecto = nullptr;
    // The routes offered: the item "TrayectoCV" of user "sysdba", split at its commas.
    static QStringList Trayectos();

protected:
    void Grabado(const QString& codigo) override;
};
