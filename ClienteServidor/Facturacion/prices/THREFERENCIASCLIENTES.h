// "Mantenimiento Referencias de Clientes": one customer's references (jobs, sites, projects),
// edited through the reference editor, copied to and pasted from the copied lines, listed, and
// the door to a reference's special prices. Modal. The customer is the window's own (property
// Cliente, taken at creation from the data module's ClienteReferencias): pastes and reloads use
// it whatever a search leaves in the data module. Three more pages, their tabs hidden like the
// list's: the monthly objectives, their chart against the period's sales, and the cost analysis
// of a reference (THREFERENCIASCLIENTESObjetivos.cpp, THREFERENCIASCLIENTESCostes.cpp).
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class CostesReferencias;
class FuenteDatos;
class IBQReportGet;
class ObjetivosReferencias;
class QAction;
class QImage;
class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class ReglasReferencias;
class TIBDataGet;
class TIBEditGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBPaginaControlGet;

class THREFERENCIASCLIENTES : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Cliente READ Cliente WRITE PonCliente)
    Q_PROPERTY(int Referencia MEMBER Referencia)
    Q_PROPERTY(QString Articulo MEMBER Articulo)
    Q_PROPERTY(int SoloGrafico MEMBER SoloGrafico)
public:
    explicit THREFERENCIASCLIENTES(QWidget* parent = nullptr);
    ~THREFERENCIASCLIENTES() override;

    // The customer of the window; setting another reloads the list.
    qint32 Cliente() const { return cliente_; }
    void PonCliente(qint32 cliente);
    int Referencia = 0;
    QString Articulo;
    int SoloGrafico = 0;

    // The generic search, modal: the chosen row, nothing on a cancel. Tests put their own.
    BuscadorGeneral BuscaGeneral;
    // The output of the listing chosen; false when cancelled. Tests put their own.
    std::function<bool(IBQReportGet&)> EligeSalida;
    // The date picker; true when a date was chosen (the search fields hold it). Tests put their own.
    std::function<bool()> AbreFecha;
    // The printer of the chart window's picture; false when cancelled or failed (told). Tests put
    // their own.
    std::function<bool(const QImage&)> ImprimeImagen;

    ReglasReferencias& Reglas() const { return *reglas_; }
    ObjetivosReferencias& Objetivos() const { return *objetivos_; }
    TIBDataGet& Referencias() const;
    TIBDataGet& ObjetivosRef() const;

    // Components.
    QLineEdit* ECliente = nullptr;
    TIBNavegador* NReferenciasClientes = nullptr;
    QToolButton* SPCopiar = nullptr;
    QToolButton* SPPegar = nullptr;
    TIBMenuCombo* MCReferenciasClientes = nullptr;
    QAction* AReferencias = nullptr;
    QAction* APreciosEspeciales = nullptr;
    QAction* AListaFacturas = nullptr;
    QAction* AListaAlbaranes = nullptr;
    TIBGridGet* BReferenciasClientes = nullptr;
    QToolButton* SPObjetivosRef = nullptr;
    QToolButton* SPCostesReferencias = nullptr;
    QAction* ObjetivoReferencias = nullptr;  // Ctrl+O
    QMenu* MObjetivos = nullptr;
    QAction* AVerObjetivos = nullptr;
    QAction* AGraficoCliente = nullptr;
    QAction* AGraficoReferencia = nullptr;
    QAction* AGraficoArticulo = nullptr;
    QAction* AActualizaObjetivos = nullptr;

    // The pages, their tabs hidden.
    TIBPaginaControlGet* PReferencias = nullptr;
    QWidget* TReferenciasClientes = nullptr;
    QWidget* TabObjetivoRef = nullptr;
    QWidget* TabObjetivoGrafico = nullptr;
    QWidget* TabCostesReferencias = nullptr;

    // Objectives page.
    QLineEdit* EDenominacion = nullptr;
    TIBGridGet* BObjetivoRef = nullptr;

    // Chart page.
    QLineEdit* EObjetivoReferencia = nullptr;
    QChartView* Grafico = nullptr;
    QChart* Diagrama = nullptr;
    QBarSeries* Barras = nullptr;
    QBarSet* Series1 = nullptr;  // the sales
    QBarSet* Series2 = nullptr;  // the objectives
    std::array<QLineEdit*, 12> EMeses{};  // EEnero .. EDiciembre
    QLineEdit* ETotal = nullptr;
    QWidget* PArticulo = nullptr;
    QLineEdit* EArticulo = nullptr;
    QLineEdit* ENombreArticulo = nullptr;
    TIBNavegador* Navegar = nullptr;

    // Cost page.
    TIBEditGet* EFechaD = nullptr;
    TIBEditGet* EFechaH = nullptr;
    QPushButton* FBProcesar = nullptr;
    QPushButton* FBVolver = nullptr;

    // Handlers, callable without the window on screen.
    void CargaReferencias();
    void NReferenciasClientesAlInsertar();
    void NReferenciasClientesAlEditar();
    void NReferenciasClientesAlBuscar();
    void NReferenciasClientesAlImprimir();
    void SPCopiarClick();
    void SPPegarClick();
    void PreciosEspecialesExecute();
    // "Lista Facturas" (true) and "Lista Albaranes" of the current reference.
    void ListaDocumentos(bool facturas);
    bool FormKeyDown(int tecla);  // Escape by page (see the source); Enter edits; true when taken
    void FormClose();

    // Objectives and chart.
    void CargaObjetivos();
    void VerObjetivos();
    void GraficoTotalesCliente();
    void GraficoTotalesReferencia();
    void GraficoArticulo();
    void ActualizaObjetivos();  // asks first
    // 0 reference, 1 article of a reference, 2 customer, 3 article of the customer.
    void GraficoObjetivos(int modo);
    // The article typed in the objectives grid: empty opens the article search; false (told) when
    // it does not exist.
    bool ValidaArticuloObjetivo();
    void ObjetivoMovido();
    void NavegarArticulo(int paso);  // 0 first, 1 prior, 2 next, 3 last: that row's article chart
    void ImprimeVentana();
    // Opened from a sales document only for the chart of its customer and reference: reference 0
    // opens nothing (false), 1 the customer's chart, above 1 that reference's. The caller shows the
    // window modally after this.
    Q_INVOKABLE bool PreparaSoloGrafico(int cliente, const QString& nombreCliente, int referencia);

    // Cost analysis.
    void SPCostesReferenciasClick();
    void FBProcesarClick();
    void FBVolverClick();
    void EFechaAlBuscar(TIBEditGet* campo);

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    void CreaPaginaObjetivos();
    void CreaPaginaGrafico();
    void CreaPaginaCostes();
    void MuestraPagina(QWidget* pagina);
    void AbreEditor(bool alta);
    void Movido();
    bool EnLista() const;
    bool EnObjetivos() const;
    TIBGridGet& RejillaActual() const;
    TIBDataGet& ConjuntoActual() const;
    void PintaGrafico();

    FuenteDatos* SReferenciasClientes = nullptr;
    FuenteDatos* SObjetivoRef = nullptr;
    QWidget* BarraLista = nullptr;
    std::unique_ptr<ReglasReferencias> reglas_;
    std::unique_ptr<ObjetivosReferencias> objetivos_;
    std::unique_ptr<CostesReferencias> costes_;
    qint32 cliente_ = 0;
    bool cerrada_ = false;
};

void RegistraTHREFERENCIASCLIENTES();
