// The compound code search "Buscar Codigo Articulos Compuesto": tile articles found by any mix of
// words (code, description, format, colour, quality, type, supplier name), listed with their stock
// position of the period; a pick hands the code back in the data module's CodigoBusqueda. From the
// list: the tile card ("Modifica", "Nuevo" as a copy), the tone and calibre totals, and the stock
// listing. The statements are built in BusquedaCompuesta; this form wires the controls.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class FuenteDatos;
class IBQReportGet;
class QAction;
class QComboBox;
class QLineEdit;
class TIBBoton;
class TIBEditGet;
class TIBGridGet;
class TIBPaginaControlGet;

class THBUSCARCOMPUESTO : public QDialog {
    Q_OBJECT
public:
    explicit THBUSCARCOMPUESTO(QWidget* parent = nullptr);
    ~THBUSCARCOMPUESTO() override;

    // The listing's output chosen; false when cancelled. The output dialog by default; tests put
    // their own.
    std::function<bool(IBQReportGet& listado)> EligeSalida;

    fb::Transaction TXArticulo;
    TIBDataGet XArticulo;
    TIBDataGet XTonosCalibres;

    // Components.
    QComboBox* CBuscar = nullptr;
    QLineEdit* EBuscar = nullptr;
    TIBBoton* FBTonosCalibres = nullptr;
    TIBBoton* FBNuevo = nullptr;
    TIBBoton* FBEditar = nullptr;
    TIBBoton* FBImprimir = nullptr;
    TIBPaginaControlGet* PCompuesto = nullptr;
    QWidget* TCompuesto = nullptr;
    QWidget* TabTonosCalibres = nullptr;
    TIBGridGet* BAzulejos = nullptr;
    TIBGridGet* BArticulo = nullptr;
    TIBGridGet* BTonosCalibres = nullptr;
    TIBEditGet* EDenominacion = nullptr;
    TIBEditGet* EProveedor = nullptr;
    IBQReportGet* QRStock = nullptr;
    QAction* Buscar = nullptr;
    QAction* TonosCalibres = nullptr;

    // Handlers, callable without the window on screen. The grid is the one that "has the focus".
    void Busca();
    void Elige();
    void FBEditarClick(TIBGridGet* rejilla);
    void FBNuevoClick(TIBGridGet* rejilla);
    void CargaTonosCalibres();
    void FBImprimirClick();
    bool FormKeyDown(int tecla);  // Escape; true when taken
    // The code of the current row; empty without one.
    QString CodigoActual() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaCompuesto();
    QWidget* CreaTonos();
    void CreaListado();
    void MuestraFila();
    void PosicionaArticulo(const QString& codigo);
    TIBGridGet* RejillaConFoco() const;

    FuenteDatos* SArticulo = nullptr;
    FuenteDatos* STonosCalibres = nullptr;
};
