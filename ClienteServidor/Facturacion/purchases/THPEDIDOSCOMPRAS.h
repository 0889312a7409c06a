// The purchase-order screen: orders and quotes sent to suppliers (one header table, an order when
// Pedido is filled, a quote when only Presupuesto is), the current one's lines below, its extra
// data and the partial-serve page. Every read and save goes through the purchase-order service in
// negocio; the form only gathers what was typed and shows what the service answers.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TIBMenuCombo;
class TIBNavegador;

class THPEDIDOSCOMPRAS : public QWidget {
    Q_OBJECT
public:
    explicit THPEDIDOSCOMPRAS(QWidget* parent = nullptr);
    ~THPEDIDOSCOMPRAS() override;

    // ---- Frame, list, navigation, search, filter, layouts, state box (THPEDIDOSCOMPRAS.cpp)
    TIBMenuCombo* MCPedidosCompras = nullptr;
    TIBNavegador* NDocumentos = nullptr;
    QTableWidget *BCabPedidosCompras = nullptr, *BLinPedidosCompras = nullptr;
    // The pages under the header grid, tabs hidden: "Lineas", "Datos Extra", "Servir Pedido".
    QStackedWidget* PLineas = nullptr;
    QWidget *TLineas = nullptr, *TExtra = nullptr, *TServir = nullptr;
    QComboBox* CEstadoDocumento = nullptr;
    // Where the list starts (the search, the filter's undo, serving and printing set them).
    QString PedidoLocalizar, PresupuestoLocalizar;
    // The header list by order number, or by quote number, positioned from the fields above.
    void CargaPedidos();
    void CargaPresupuestos();
    // The current header's key (0: none, or the row for a new one) and its order and quote
    // numbers as they stood when editing began.
    double DocumentoActual() const;
    QString PedidoActual, PresupuestoActual;
    // The process menu's entries, in their order; each runs the action of the same text.
    static const QStringList& EntradasMenu();
    void VerLineas();
    void AAjustarParrila();
    // Handlers, callable without the window on screen.
    bool FormKeyDown(int Tecla);
    bool FormClose();
    // ---- end frame

    // ---- Header entry (THPEDIDOSCOMPRASCabecera.cpp)
    // The header row being typed saved through the service; false: refused or failed, with its
    // box shown and the typing kept.
    bool GrabaCabeceraActual();
    // ---- end header

    // ---- Line entry (THPEDIDOSCOMPRASLineas.cpp)
    // The current header's lines read again and shown (the frame calls it on each header move).
    void CargaLineas();
    bool GrabaLineaActual();
    void AInsertaLineas();
    // The current line's article: pending to serve and to receive in the panel.
    void MuestraStockArticulo();
    // ---- end lines

    // ---- Serving into goods receipts (THPEDIDOSCOMPRASServir.cpp)
    void ConvertirAlbaran();
    void ServirPedido();
    void ServirLineaALinea();
    void SBServirPedidoParcialClick();
    // ---- end serving

    // ---- Printing and totals (THPEDIDOSCOMPRASImpresion.cpp)
    void ImprimeDocumento();
    // ---- end printing

    // ---- List to order and side windows (THPEDIDOSCOMPRASVentanas.cpp)
    void AListadoParaPedir();
    void ExtrasCabeceras();
    void Observaciones();
    void ExtractoProveedor();
    void ExtractoArticulo();
    void ExtractoArticuloProveedor();
    void Recogida();
    // ---- end side windows

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // ---- frame: private state
    // ---- end frame: private state

    // ---- header: private state
    // ---- end header: private state

    // ---- lines: private state
    // ---- end lines: private state

    // ---- serving: private state
    // ---- end serving: private state

    // ---- printing: private state
    // ---- end printing: private state

    // ---- side windows: private state
    // ---- end side windows: private state
};
