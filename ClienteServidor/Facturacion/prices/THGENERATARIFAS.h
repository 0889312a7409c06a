// The rate-generation form "Genera Tarifas Articulos": the ranges and the kind of run on the
// general page, the laboratory page in the laboratory edition, and the article grid of "Fichas
// Articulos". The runs are GeneracionTarifas'; the form gathers the values and reports.
#pragma once

#include <QDialog>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

class QLabel;
class TIBBoton;
class TIBEditGet;
class TIBGridGet;
class TIBPaginaControlGet;
class TIBXComboGet;
class FuenteDatos;
struct RangosTarifas;

class THGENERATARIFAS : public QDialog {
    Q_OBJECT
public:
    explicit THGENERATARIFAS(QWidget* parent = nullptr);
    ~THGENERATARIFAS() override;

    // The generic search run modally: the chosen row, nothing on a cancel. THBUSCARGENERAL by default.
    BuscadorGeneral Busca;

    TIBPaginaControlGet* PGeneraTarifas = nullptr;
    QWidget* TGeneraTarifas = nullptr;
    QWidget* TabTarifasKestrima = nullptr;
    QWidget* TabRejilla = nullptr;

    TIBEditGet *EArticuloD = nullptr, *EArticuloH = nullptr;
    TIBEditGet *EFamiliaD = nullptr, *EFamiliaH = nullptr;
    TIBEditGet *EReferenciaD = nullptr, *EReferenciaH = nullptr;
    TIBEditGet *ECodigoProveedorD = nullptr, *ECodigoProveedorH = nullptr;
    TIBXComboGet* COrigen = nullptr;
    TIBEditGet* ETanto = nullptr;
    TIBXComboGet* CDestino = nullptr;
    TIBXComboGet* CTipo = nullptr;
    TIBXComboGet* CDecimales = nullptr;
    TIBBoton* FBProcesar = nullptr;
    TIBBoton* FBVolver = nullptr;

    TIBEditGet *PMaterialD = nullptr, *PMaterialH = nullptr;
    TIBEditGet *PProductoD = nullptr, *PProductoH = nullptr;
    TIBXComboGet* POrigen = nullptr;
    TIBEditGet* PTanto = nullptr;
    TIBEditGet* PAbsoluto = nullptr;
    TIBXComboGet* PDestino = nullptr;
    TIBBoton* PProcesar = nullptr;
    TIBBoton* PCancelar = nullptr;

    TIBGridGet* BArticulos = nullptr;
    TIBEditGet* ECodigoProveedor = nullptr;
    QLabel* EDenominacion = nullptr;
    TIBXComboGet* COpcionesRejilla = nullptr;

    // Handlers, callable without the window on screen.
    void FormCreate();
    void FBProcesarClick();
    void PProcesarClick();
    void CTipoExit();
    void SArticulosDataChange();
    void COpcionesRejillaChange();
    bool BArticulosKeyDown(int tecla);  // Escape; true when taken
    // The ranges of the general page as the runs take them.
    RangosTarifas Rangos() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* CreaGeneral();
    QWidget* CreaKestrima();
    QWidget* CreaRejilla();
    void ColumnasRejilla();
    void BuscaCampo(TIBEditGet* campo);
    void GuardaFiltros();
    void Exito();

    FuenteDatos* SArticulos = nullptr;
    bool laboratorio_ = false;
};
