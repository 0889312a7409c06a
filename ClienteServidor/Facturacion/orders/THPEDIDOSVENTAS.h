// The sales order screen: orders, quotes, models, quotes from models, repair orders, proformas,
// reservations, production orders and the ceramic-mould kinds on CabPedidosVentas and its lines.
// The header grid pages the kind's documents by its number column; the line grid shows the current
// header's lines. One instance at a time; an MDI child that frees itself on close. The header and
// line parts do the work of their grids.
#pragma once

#include <QEvent>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"

class CabeceraPedidosPantalla;
class LineasPedidosPantalla;
class QAction;
class QMenu;
class QTabWidget;
struct SentenciaSQL;
namespace fb {
class Statement;
class Transaction;
}  // namespace fb

// Posted to the main window when a repair-order screen closes, with the screen's left and top, so
// that it shows the clock-in user's buttons again.
class EventoCierreReparacion : public QEvent {
public:
    EventoCierreReparacion(int izquierda, int arriba) : QEvent(Tipo()), Izquierda(izquierda), Arriba(arriba) {}
    static QEvent::Type Tipo();
    int Izquierda, Arriba;
};

class THPEDIDOSVENTAS : public QWidget, public PantallaPedidos {
    Q_OBJECT
    Q_PROPERTY(int TipoPedido READ TipoPedidoNumero WRITE PonTipoPedido)
public:
    explicit THPEDIDOSVENTAS(QWidget* parent = nullptr);
    ~THPEDIDOSVENTAS() override;

    // The open instance, null while none.
    static THPEDIDOSVENTAS* Instancia();

    int TipoPedidoNumero() const { return static_cast<int>(Estado.TipoPedido); }
    void PonTipoPedido(int tipo);

    // Handlers, callable without the window on screen.
    void FormCreate();    // run by the constructor
    void FormActivate();  // every activation; the first one lays the grids out
    bool FormClose();
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers shift = Qt::NoModifier);  // true: key taken

    // The option menu of the kind (its entries replaced for kinds 2, 3 and 4), on its first entry.
    Q_INVOKABLE void CargaMenuOpciones(int tipo);
    // The option menu's entries of a kind.
    static QStringList EntradasMenu(int tipo);

    // The browse of the current search kind (DMFactu().TipoBusqueda), switching the screen's kind.
    void RefrescaDocumentos();
    // The browse queries, each at its kind's start number.
    void AbrePedidos();
    void AbrePresupuestos();
    void AbreModelos();
    void AbreOrdenes();
    void AbreOrdenesProduccion();
    void AbreProformas();
    void AbreReservas();
    void AbreModelosMoldes();
    // The browse statement: the documents with a number in that column, from the start number on
    // (a parameter of the marked start line); orders may keep only those with nothing pending.
    static SentenciaSQL SentenciaDocumentos(const QString& columna, const QString& desde, bool pedidos,
                                            bool pendientesServir);
    // The search kind a screen kind answers to, and the screen kind of a search kind (-1: none).
    static int TipoBusquedaDeTipo(int tipo);
    static int TipoDeTipoBusqueda(int tipoBusqueda);

    // Serves the current order into a delivery note through the serving window.
    void ConvertirAlbaranExecute();

    // PantallaPedidos.
    void AbreDocumentos() override;
    void RefrescaLineas() override;
    void PreparaColumnas() override;
    void CargaCliente() override;
    void RecalculaPreciosDivisa() override;
    void RecalculaUnidadesLineas() override;
    void CargaLineasReparacion() override;
    void CompruebaMinimos() override;
    void MuestraStockArticulo() override;
    void Congela() override;
    void DesCongela() override;

    CabeceraPedidosPantalla& Cabecera() { return *cabecera_; }
    LineasPedidosPantalla& Lineas() { return *lineas_; }

    // The private lookup statement of the header part; its transaction only reads.
    fb::Statement& ConsultaPrivada() { return *QPrivada; }
    fb::Transaction& TransaccionPrivada() { return *TRPrivada; }

    // Pages and controls the other parts reach by name.
    QTabWidget* PPaginaPie = nullptr;
    QWidget *TLineas = nullptr, *TExtra = nullptr, *TabPartidas = nullptr, *TabServirPedido = nullptr,
            *TabEstadoPedido = nullptr, *TabNormal = nullptr, *TabAzulejo = nullptr, *PServirAzulejo = nullptr;
    TIBGridGet* BServirPedido = nullptr;
    QAction* MPendientesServir = nullptr;  // "Ver Pendientes Servir"
    QMenu* PMenuImprimir = nullptr;

signals:
    // The screen has laid itself out and opened its browse (first activation).
    void Activada();

protected:
    // Esc on the lines in browse: prints the document; a seam for the key tests.
    virtual void ImprimeDocumento();
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaPaginaLineas();
    QWidget* CreaPie();
    void CreaAcciones();
    // Opens the browse on the column from the start number; an empty one opens on the last page.
    void AbreDocumentosDesde(const QString& columna, const QString& desde);
    void AbreLineas();
    bool TeclaEscape();
    void CierraTransacciones();
    // Posts the repair-order close to the main window.
    void AvisaCierreReparacion();
    void AbreVentanaAlbaranes();

    std::unique_ptr<fb::Transaction> TRPrivada;
    std::unique_ptr<fb::Statement> QPrivada;
    std::unique_ptr<CabeceraPedidosPantalla> cabecera_;
    std::unique_ptr<LineasPedidosPantalla> lineas_;
    bool activada_ = false;  // the form's tag: the first activation has run
    bool cerrado_ = false;
    int congelado_ = 0;
};

// Puts the form into the form registry (RegistraTHPEDIDOSVENTAS in RegistroPedidos.h).
