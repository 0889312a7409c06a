// "Auto Ventas": a salesman's sales from the van on a small touch screen, by route customer, each
// new document filled with the customer's previous lines. The rules and the SQL are the van-sales
// services'; the window wires the grids and the touch buttons to them.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/db/DataSet.h"  // FuenteDatos hands its dataset out inline

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QLabel;
class TIBGridGet;
class ReglasCabeceraVentas;
struct TArticuloAutoVenta;

class THAUTOVENTA : public QDialog {
    Q_OBJECT
public:
    explicit THAUTOVENTA(QWidget* parent = nullptr);
    ~THAUTOVENTA() override;

    // ---- document entry and lines (furgoneta): THAUTOVENTA.cpp, THAUTOVENTALineas.cpp
    // Presets of the main window's van panel.
    Q_INVOKABLE void MuestraClientesRuta();
    Q_INVOKABLE QString LeeRutaVenta();

    void CargaClientesRuta();
    void CargaArticulosRuta();
    void GuardaRutaVenta();
    void NuevaVentaCliente();
    void UltimaVentaCliente();
    void CargaCabecerasFactura();
    void CargaCabecerasAlbaran();
    void RefrescaTotales();
    // Header (THAUTOVENTACabecera.cpp).
    void CargaDatosCliente();
    void CargaFormaPago();  // the kept payment method and medium, from the header's
    bool PermiteEditarCabecera();
    void ValidaCampoCabecera(const QString& Campo, int ValorEntero, const QString& Valor);
    void TecladoCelda();
    void CambiaUnidades(double Paso);
    void EscapeAutoVenta();
    void SBImprimirClick();

    // Lines (THAUTOVENTALineas.cpp).
    bool ValidaArticulo();
    bool CargaArticulo(const QString& Codigo);
    void AplicaTarifa(int Tarifa);
    void PrecioIvaIncluido();
    bool ValidaIva();
    void AsignaTipoIva();
    void DescuentoTodasLineas(const QString& Texto);
    void CopiaLineas();
    void PegaLineas();
    void AnadeArticuloRuta();

    QStackedWidget* PAutoVenta = nullptr;
    QWidget *TabAutoVenta = nullptr, *TabCambioRuta = nullptr, *TabClientesRuta = nullptr, *TabArticulosRuta = nullptr;
    TIBGridGet *BCabVentas = nullptr, *BLinVentas = nullptr, *BClientes = nullptr, *BArticulos = nullptr;
    QLineEdit *EDenominacion = nullptr, *ARuta = nullptr, *EDireccion = nullptr, *EPoblacion = nullptr, *EObs1 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SBImprimir = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr, *SpeedButton8 = nullptr,
                *SpeedButton9 = nullptr, *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr,
                *SpeedButton13 = nullptr, *SpeedButton14 = nullptr, *SpeedButton15 = nullptr, *SpeedButton16 = nullptr,
                *SpeedButton17 = nullptr, *SpeedButton18 = nullptr, *SpeedButton19 = nullptr, *SpeedButton20 = nullptr,
                *SpeedButton21 = nullptr, *SpeedButton22 = nullptr, *SpeedButton23 = nullptr, *SpeedButton24 = nullptr,
                *SpeedButton25 = nullptr, *SpeedButton26 = nullptr, *SpeedButton27 = nullptr, *SpeedButton28 = nullptr,
                *SpeedButton29 = nullptr, *SpeedButton30 = nullptr, *SpeedButton32 = nullptr, *SpeedButton33 = nullptr,
                *SpeedButton34 = nullptr, *SpeedButton35 = nullptr, *SpeedButton36 = nullptr;

    // What the window keeps while a document is edited.
    QString PeriodoCerrado;  // "Si": the period's books are closed
    QString AlbaranGuardado, FacturaGuardada;
    qint32 FormaPagoCliente = 0;
    QString MedioPagoCliente;
    int TarifaCliente = 0;
    int FormatoFactura = 0, FormatoAlbaran = 0;
    double DescuentoComercial = 0;
    int TipoArticulo = 1;  // 2: a product
    QString IvaReducido;
    QString FiltroCliente, FiltroArticulo;
    // The general search of the coded columns (warehouse, payment method); a test puts its own.
    BuscadorGeneral BuscaGeneral;
    // The grid the touch buttons act on: the one that last had the focus.
    TIBGridGet* RejillaActiva() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void CreaControles();
    void MuestraDatosRuta();  // the address of the route customer in hand
    void PreparaCabeceras();
    void PreparaLineas();
    void FormCreate();
    bool RefusaCerrada();
    double DocumentoActual() const;
    void MuestraAutoVenta(TIBGridGet* foco);
    void Tecla(int tecla);
    ReglasCabeceraVentas& Reglas();
    std::optional<qint32> BuscaCodigo(int Tipo);
    // Lines: the article code completed as digits are typed, the text and piece columns.
    void CompletaCodigoArticulo(QChar& Tecla);
    void MuestraTextoArticulo();
    // Entering a cell of a line being typed brings up the keyboard for it.
    void TecladoAlEntrar(TIBGridGet* g);
    bool tecladoAbierto_ = false;
    double entreLineas_ = 0;    // the key the grid freed for a line put between two
    bool lineaNueva_ = false;   // the line being saved is a new one

    FuenteDatos SCabVentas, SLinVentas, SClientes, SArticulos;
    QPointer<TIBGridGet> activa_;
    std::unique_ptr<TArticuloAutoVenta> articulo_;  // the article row last read
    std::unique_ptr<ReglasCabeceraVentas> reglas_;
    // ---- (end)
    // ---- printing (furgonetaimp): THAUTOVENTAImpresion.cpp
    // Prints the current header of the sales data module's header dataset on the customer's design.
    void ImprimeDocumento();
    // ---- (end)
};
