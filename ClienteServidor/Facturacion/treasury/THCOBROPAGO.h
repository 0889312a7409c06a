// "Cobros y Pagos": pending receivables and payables filtered, marked per user, collected or paid
// in full, in part or spread, and posted to the journal.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"

class FuenteDatos;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class THDATOSTESORERIA;
class TIBDataGet;
class TIBEditGet;
class TIBGridGet;
class TIBMenuCombo;

class THCOBROPAGO : public QDialog {
    Q_OBJECT
public:
    explicit THCOBROPAGO(QWidget* parent = nullptr);
    ~THCOBROPAGO() override;

    // ---- window, filters, marks, collecting and paying (cobropago)
    QLabel* LTitulo = nullptr;
    TIBMenuCombo* MCCobroPago = nullptr;
    QAction* Cobros = nullptr;
    QAction* Pagos = nullptr;
    QTabWidget* PCobroPago = nullptr;
    QWidget* TabCobro = nullptr;
    QWidget* TabPago = nullptr;

    TIBEditGet *EImporteCobroD = nullptr, *EImporteCobroH = nullptr;
    TIBEditGet *EVencimientoCobroD = nullptr, *EVencimientoCobroH = nullptr;
    TIBEditGet *EFacturaCobroD = nullptr, *EFacturaCobroH = nullptr;
    TIBEditGet *EClienteD = nullptr, *EClienteH = nullptr;
    TIBEditGet *ETesoreriaCobroD = nullptr, *ETesoreriaCobroH = nullptr;
    QComboBox *CMedioCobro = nullptr, *CFormaCobro = nullptr, *CDocumentoRecibido = nullptr;
    TIBEditGet *EImportePagoD = nullptr, *EImportePagoH = nullptr;
    TIBEditGet *EVencimientoPagoD = nullptr, *EVencimientoPagoH = nullptr;
    TIBEditGet *EFacturaPagoD = nullptr, *EFacturaPagoH = nullptr;
    TIBEditGet *EProveedorD = nullptr, *EProveedorH = nullptr;
    TIBEditGet *ETesoreriaPagoD = nullptr, *ETesoreriaPagoH = nullptr;
    QComboBox *CMedioPago = nullptr, *CFormaPago = nullptr, *CDocumentoEmitido = nullptr;
    QPushButton *BBuscarCobros = nullptr, *BPendientesContabilizar = nullptr;
    QPushButton *BBuscarPagos = nullptr, *IBBoton2 = nullptr;

    QToolBar* BarraCobro = nullptr;
    QToolBar* BarraPago = nullptr;
    QToolButton *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton3 = nullptr, *ToolButton4 = nullptr,
                *ToolButton5 = nullptr, *BCobroParcial = nullptr;
    QToolButton *ToolButton6 = nullptr, *ToolButton7 = nullptr, *ToolButton8 = nullptr, *ToolButton9 = nullptr,
                *ToolButton10 = nullptr, *BPagoParcial = nullptr;
    QMenu* PMenuCobros = nullptr;
    QMenu* PMenuPagos = nullptr;

    std::unique_ptr<TIBDataGet> XCobrosPendientes;
    std::unique_ptr<TIBDataGet> XPagosPendientes;
    FuenteDatos* SCobrosPendientes = nullptr;
    FuenteDatos* SPagosPendientes = nullptr;
    TIBGridGet* BCobroPendiente = nullptr;
    TIBGridGet* BPagoPendiente = nullptr;
    QLabel* LSuFactura = nullptr;
    QLineEdit* ESuFactura = nullptr;
    QLineEdit* EObservaciones = nullptr;

    // The department of the journal lines the window posts.
    int DepartamentoEnlace = 0;
    // 0 collect, 1 post collections, 2 collect and post, 3 pay, 4 post payments, 5 pay and post.
    int ModoOperacion = 0;

    // Runs the treasury-data dialog as the operation filled it; true on OK. Tests answer here.
    std::function<bool(THDATOSTESORERIA&)> EjecutaDatos;
    // The customers' and suppliers' search of the filter fields (THBUSCARGENERAL by default).
    BuscadorGeneral AbreBusqueda;
    // "Cambio de Grupo": the group typed (the box prefilled); false when cancelled.
    std::function<bool(QString&)> PideGrupo;

    void FormCreate();
    void CobrosExecute();
    void PagosExecute();
    void BBuscarCobrosClick();
    void BPendientesContabilizarClick();
    void BBuscarPagosClick();
    void IBBoton2Click();
    // The lists, rebuilt from the page's filters; the cursor back on the bill it was on.
    void RefrescaCobros();
    void RefrescaCobrosContabilizar();
    void RefrescaPagos();
    void RefrescaPagosContabilizar();
    // The filters as typed.
    CobrosPagos::TFiltro FiltroCobros() const;
    CobrosPagos::TFiltro FiltroPagos() const;

    // The mark of the current row, or of the selected rows.
    void MarcaCobro();
    void MarcaPago();
    void CambiaGrupoCobro();
    void CambiaGrupoPago();

    // The toolbar commands.
    void CobrarClick();
    void CobrarContabilizarClick();
    void ContabilizarCobrosClick();
    void PagarClick();
    void PagarContabilizarClick();
    void ContabilizarPagosClick();
    void CobraSeleccion();
    void PagaSeleccion();
    void AplicaTesoreriaCobro();
    void AplicaTesoreriaPago();
    void BCobroParcialClick();
    void BPagoParcialClick();
    void VerSumaSeleccin1Click();
    void Recalificacin1Click();
    void MenuItem4Click();
    // Double click: the bill's key for the treasury window, this window closed, the main window asked.
    void ArrancaTesoreria(TIBGridGet* Lista);

    // The closing warning, then the window goes.
    void done(int r) override;
    // ---- (end)
    // ---- posting collections and payments (contabiliza)
    // The menu's posting of the collected receivables and of the paid payables of the list.
    void ContabilizaCobros();
    void ContabilizaPagos();
    // ---- (end)
    // ---- documents, meetings, effects (acciones)
    QToolButton* ToolButton11 = nullptr;  // "Reunir"
    QToolButton *BAplicaEfectoCobro = nullptr, *BAplicaEfectoPago = nullptr;
    QAction* Opcion11 = nullptr;           // "Recibir Documento"
    QAction* Opcion21 = nullptr;           // "Recibir con Reunión"
    QAction* DocumentoEmitido1 = nullptr;  // "Doc. Emitido"
    QAction* BuscarPagare = nullptr;       // "Buscar Pagaré", Ctrl+B
    // Hooks that tests replace: the date dialog (false on a cancel, else the date chosen), an
    // input box (false on a cancel, the text shown first), the document dialog (false on a
    // cancel, number and due date given back).
    std::function<bool(QString& Fecha)> PideFechaEfecto;
    std::function<bool(const QString& Titulo, const QString& Prompt, QString& Texto)> PideTextoDocumento;
    std::function<bool(QString& Numero, QString& Vencimiento)> PideDocumentoRecibido;
    void RecibeDocumento();
    void EmiteDocumento();
    void ReuneSeleccion();
    void Opcion21Click();
    void BAplicaEfectoCobroClick();
    void BAplicaEfectoPagoClick();
    void BuscarPagareExecute();
    // ---- (end)

private:
    // ---- private: documents, meetings, effects (acciones)
    void CreaDocumentosEfectos();
    void AplicaEfecto(bool Cobros);
    // ---- (end)
    // ---- private: window, collecting and paying (cobropago)
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void CreaPaginaCobro();
    void CreaPaginaPago();
    void CreaBarras();
    void RellenaCombos();
    void ColumnaProveedor();
    void MuestraPago();
    // Opens a list on its select; the cursor back on Primario when it is still listed.
    void AbreLista(TIBDataGet& Lista, CobrosPagos::TLista Tipo, const CobrosPagos::TFiltro& Filtro, double Primario);
    double PrimarioActual(const TIBDataGet& Lista) const;
    // The keys of the current row, or of the selected rows.
    std::vector<double> Elegidas(TIBGridGet* Lista);
    void CambiaMarca(TIBGridGet* Lista);
    void CambiaGrupo(TIBGridGet* Lista);
    // The dialog filled from the current bill; false when cancelled or wrong (error box shown).
    bool PideDatos(bool Cobro, bool ConImporte, double Importe, bool ConFecha, bool ConObservaciones,
                   CobrosPagos::TDatos& Datos);
    void Recalifica(QWidget* Pagina, bool Cobro);
    // The search of a customer or supplier field: the code into it, and into "Hasta" from "Desde".
    void BuscaTercero(TIBEditGet* Campo, TIBEditGet* Hasta, bool Clientes);
    bool TeclaRejilla(TIBGridGet* Lista, int Tecla, Qt::KeyboardModifiers Mods);
    // ---- (end)
    // ---- private: posting (contabiliza)
    // One run of either kind, caught and shown here; then the entry in the journal viewer.
    void Contabiliza(bool Cobros);
    void MuestraAsiento();
    // After an entry was written for the side's bills: they leave the page's pending list, and the
    // entry is shown when the user asked to see treasury entries.
    void TrasAsiento(bool Cobros);
    // ---- (end)
};
