// The shortage recovery screen "Recuperador": ranges of articles, families, references and
// suppliers, the transfer's series and date, and the origin and destination warehouses. A run
// writes one transfer covering the destination's shortages from the origin's surplus and prints it;
// the run is RecuperadorFaltas'.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/stock/RecuperadorFaltas.h"

class IBQReportGet;
class QAction;
class QLabel;
class TIBBoton;
class TIBEditGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBXComboGet;

class THRECUPERADOR : public QDialog {
    Q_OBJECT
public:
    explicit THRECUPERADOR(QWidget* parent = nullptr);
    ~THRECUPERADOR() override;

    BuscadorGeneral Busca;
    std::function<bool()> AbreFecha;
    std::function<bool(IBQReportGet&)> EligeSalida;

    QLabel* Etiqueta = nullptr;
    // The process menu "&Recuperador": its one entry shows the page and goes to the first field.
    TIBMenuCombo* MCRecuperador = nullptr;
    QAction* Recuperador = nullptr;
    TIBPaginaControlGet* PRecuperador = nullptr;
    QWidget* TObligatorios = nullptr;
    TIBEditGet *EArticuloD = nullptr, *EArticuloH = nullptr, *EFamiliaD = nullptr, *EFamiliaH = nullptr;
    TIBEditGet *EReferenciaD = nullptr, *EReferenciaH = nullptr, *EProveedorD = nullptr, *EProveedorH = nullptr;
    TIBEditGet *ESerieTraspase = nullptr, *EFechaTraspase = nullptr;
    TIBXComboGet *COrigen = nullptr, *CDestino = nullptr;
    TIBBoton *FBProcesar = nullptr, *FBVolver = nullptr;
    // The transfer written since the screen opened; empty until its first line.
    QString NumeroTraspase;

    void FormCreate();
    void RecuperadorExecute();
    void CargaAlmacenes();
    void PonHastaDefecto();
    void FBProcesarClick();
    void ImprimeTraspase();
    RecuperadorFaltas::TFiltroRecuperador Filtro() const;

private:
    void CreaControles();
    void GuardaFiltros();
    void RecuperaFiltros();

    std::vector<qint32> codigos_;
};
