// The account code and customer or supplier number change of one account, by "Cambiar" or "Mover".
// "Comprobar" accepts each destination (its tag becomes 1), "Realizar" changes what was accepted;
// editing a destination or switching the option asks for a new check.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/CambiosCodigos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class TIBBoton;
class TIBEditGet;
class TIBXComboGet;

class PestanaCambioCodigos : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCambioCodigos(THVARIOSFACTURACION& Forma);

    TIBEditGet* ECuentaOrigen = nullptr;  // "Cuentas"
    TIBEditGet* ECuentaDestino = nullptr;
    TIBEditGet* ECodigoOrigen = nullptr;  // "Códigos"
    TIBEditGet* ECodigoDestino = nullptr;
    TIBXComboGet* CCambiar = nullptr;  // "Opciones": "Cambiar" or "Mover"
    TIBBoton* BComprobar = nullptr;
    TIBBoton* BRealizar = nullptr;
    TIBBoton* BVolver = nullptr;

    // What the accounts page of the code tables hands over: the account, its number and its kind
    // (the window's TipoCuentaCambio); CuentaBusqueda takes the account. An account without a
    // number (0) hides the number fields.
    void Prepara(const QString& Cuenta, qint32 Codigo, const QString& TipoCuenta);

    CambiosCodigos::Opcion Opcion() const;
    // The tag of a destination field: 1 when its check accepted what it holds.
    static bool Aceptado(const QWidget* Destino);

    void BComprobarClick();
    void BRealizarClick();

private:
    static void PonTag(QWidget* Destino, bool Aceptado);
    CambiosCodigos Reglas() const;
};
