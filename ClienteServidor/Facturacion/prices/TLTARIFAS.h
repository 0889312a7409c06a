// The rate list "Listado Tarifas": ranges of article code and family, a name filter, the order,
// the rates to print and whether VAT is added; in the laboratory edition products or materials.
// The selection and the listing are ListadoTarifas'; the form gathers the choices and prints.
#pragma once

#include <QDialog>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "IBObjetos/print/ListadoTabla.h"

class FuenteDatos;
class IBQReportGet;
class TIBBoton;
class TIBDataGet;
class TIBEditGet;
class TIBListBoxGet;
class TIBPaginaControlGet;
class TIBXComboGet;

class TLTARIFAS : public QDialog {
    Q_OBJECT
public:
    explicit TLTARIFAS(QWidget* parent = nullptr);
    ~TLTARIFAS() override;

    // The generic search run modally: the chosen row, nothing on a cancel. THBUSCARGENERAL by default.
    BuscadorGeneral Busca;
    // The output chosen for the listing; false when cancelled. The output dialog by default.
    listados::EleccionSalida EligeSalida;

    TIBPaginaControlGet* PListado = nullptr;
    TIBEditGet *EArticuloD = nullptr, *EArticuloH = nullptr;
    TIBEditGet *EFamiliaD = nullptr, *EFamiliaH = nullptr;
    TIBEditGet* EDenominacion = nullptr;
    TIBXComboGet* COrden = nullptr;
    TIBXComboGet* CPijama = nullptr;
    TIBXComboGet* CCuadricula = nullptr;
    TIBListBoxGet* CTarifas = nullptr;
    QStringList MarcasTarifas;  // "Si"/"No" per item of CTarifas
    TIBXComboGet* CTamano = nullptr;
    TIBXComboGet* CAplicarIva = nullptr;
    TIBXComboGet* CProductoMaterial = nullptr;
    TIBBoton* FBProcesar = nullptr;
    TIBBoton* FBVolver = nullptr;

    // Handlers, callable without the window on screen.
    void FormCreate();
    void FBProcesarClick();
    void CTarifasClick(int item);

    // The dataset the listing reads.
    TIBDataGet& Listado() const;

private:
    void CreaControles();
    void PintaMarca(int item);

    FuenteDatos* SArticulos = nullptr;
    bool laboratorio_ = false;
};
