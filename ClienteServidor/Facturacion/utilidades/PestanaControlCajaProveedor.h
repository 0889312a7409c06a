// The boxes and units of an article still held per supplier, lot and batch.
#pragma once

#include <memory>

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"
#include "ClienteServidor/Facturacion/utilidades/ReglasControlCajas.h"

class FuenteDatos;
class TIBBoton;
class TIBDataGet;
class TIBEditGet;
class TIBGridGet;
namespace fb {
class Transaction;
}

class PestanaControlCajaProveedor : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaControlCajaProveedor(THVARIOSFACTURACION& Forma);
    ~PestanaControlCajaProveedor() override;

    // The tab's own dataset over the procedure, on a transaction of its own; made with the first
    // article shown.
    std::unique_ptr<fb::Transaction> TControlCajas;
    std::unique_ptr<TIBDataGet> XControlCajas;
    FuenteDatos* SControlCajas = nullptr;
    TIBGridGet* BControlCajas = nullptr;
    TIBEditGet* ETotalCajas = nullptr;
    TIBEditGet* ETotalKilos = nullptr;
    TIBBoton* BImprime = nullptr;

    // The opener's preset: the article's totals and the rows still holding boxes, the tab shown.
    void Muestra(const QString& Articulo);
    // Enter: the row's supplier, lot and batch handed back, closed with OK. Esc: supplier 0,
    // closed with Cancel.
    void Elige();
    void Abandona();
    // "Imprime": the window's picture to the printer, the focus back to the grid.
    void BImprimeClick();

    bool Tecla(int Tecla, Qt::KeyboardModifiers Shift) override;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    std::unique_ptr<ReglasControlCajas> reglas_;
};
