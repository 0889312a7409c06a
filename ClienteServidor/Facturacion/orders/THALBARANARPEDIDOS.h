// The modal window through which one document becomes another. The opener fills one page, says
// whether it brings a sales order (OrigenVentas 1) or a purchase order, and reads the result from
// the data module's hand-over fields. Tabs are hidden: the opener chooses the page.
#pragma once

#include <QDialog>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/LecturasPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirPedidoVentas.h"

class QLabel;
class QPushButton;
class QWidget;
class TIBEditGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBXComboGet;
class TIBReportDocGet;
class ImpresionAlbaranesServir;

class THALBARANARPEDIDOS : public QDialog {
    Q_OBJECT
public:
    explicit THALBARANARPEDIDOS(QWidget* parent = nullptr);

    QLabel* LTitulo;
    TIBMenuCombo* MCTabularesVentas;
    TIBPaginaControlGet* PAlbaranarPedidos;
    QWidget *TPedidoToAlbaran, *TPedidoToPedido, *TLineaToLinea, *TabComprasToVentas, *TabAbonarVentas;

    // Serving page.
    TIBEditGet *EPedido, *EReserva, *EProforma, *EPedidoPro, *ECodigo, *EDenominacion, *EFechaPedido, *EFechaEntrega;
    TIBXComboGet *CFormasPago, *CRepresentante, *CAgenciaTTe, *CCentroCoste, *CZonaVenta;
    TIBEditGet *ESerieAlbaran, *AAlbaran, *EFechaAlbaran, *ESuAlbaran;
    TIBXComboGet* CCompleto;
    QPushButton *BGenerar, *BSalir;

    // Supplier-order page.
    TIBEditGet *ESeriePedidoToPedido, *EFechaPedidoToPedido, *EFechaEntregaPedidoToPedido, *EAtencionPedidoToPedido,
        *EPedidoPedidoToPedido;
    TIBXComboGet* CUnidadesPedidoToPedido;
    QPushButton *BProcesaPedidoToPedido, *BCerrarPedidoToPedido;

    // Line-to-line page.
    TIBEditGet *EAlbaran, *EArticulo, *EDenominacionLinea, *EFactor, *EMetros, *EPiezas, *EUbicacion, *EPrecio,
        *EDescuento;
    QPushButton *BLineaToLinea, *IBBoton2;

    // Credit-note page.
    TIBEditGet *ASerieAbono, *AFechaAbono;
    QPushButton *BGeneraAbono, *IBBoton3;

    // Set by the opener before showing: 1 the serving page holds a sales order, 0 a purchase order.
    quint8 OrigenVentas = 0;
    qint32 RecEquivalenciaCuenta = 0;
    double DtoComercialCuenta = 0;
    double DtoProntoPagoCuenta = 0;
    qint32 ColaboradorCuenta = 0;

    // The serving page from the order screen's current order (DMPedidos' header row and lines).
    Q_INVOKABLE void PreparaPedidoVentas();

    void FormActivate();
    void CondicionesExecute();
    // "Genera" of the serving page: the window closes with OK only when a document was made.
    void BGenerarClick();
    // The conditions the serving page holds now.
    TCondicionesServir CondicionesServir() const;
    void CargaCondicionesCuenta(const QString& Cuenta);
    // Enter in the series: a series given leaves no fixed note.
    void ESerieAlbaranKeyDown();
    bool ESeriePedidoToPedidoKeyDown();
    // "Genera" of the supplier-order page: the purchase orders of the order screen's current
    // order; the window closes with OK only when they were made.
    void BProcesaPedidoToPedidoClick();
    // The date picker into a date field: day and month, or day, month and year.
    void BuscaFecha(TIBEditGet* Campo, bool ConAnio);
    // Positions a condition combo on a code; a code not listed leaves it without selection.
    static void PosicionaCombo(TIBXComboGet* Combo, qint64 Codigo);

    // The credit-note page (THALBARANARPEDIDOSAbono.cpp): its connections, the page brought to
    // front by the sales screen's "Abonar Factura", the date search and "Genera".
    void ConectaAbono();
    Q_INVOKABLE void ModoAbonarVentas();
    void AFechaAbonoAlBuscar();
    void BGeneraAbonoClick();

    // Receiving purchase orders: the serving page for a purchase order and the line-to-line page
    // (THALBARANARPEDIDOSCompras.cpp). "Genera" of a purchase order: the run and the window's close.
    void ConectaCompras();
    void RecibePedidoCompra();
    // The pages filled by the purchase-order screen: the serving page from the current order of
    // DMPedidos().FCabPedidosCompras, the line page from the current line of FLinPedidosCompras.
    Q_INVOKABLE void PreparaPedidoCompra();
    Q_INVOKABLE void PreparaLineaCompra();
    void EAlbaranAlBuscar();
    // The generic search of the delivery note; empty: the search window. Tests put their own here.
    BuscadorGeneral BuscaGeneral;
    // "Genera" of the line page: OK only when the line was written.
    void BLineaToLineaClick();
    // What the line page received, for the purchase-order screen to reduce its line by; zeros
    // until a line is written.
    double UnidadesServidas = 0, PiezasServidas = 0, MetrosServidos = 0;

    // Goods receipts into sales delivery notes and the production issue
    // (THALBARANARPEDIDOSRecepcion.cpp).
    // The receipt of DMFactu's current FCabCompras row, for the receipt screen, which creates the
    // window hidden, calls one of these and frees it: one "S" note per customer reference, then
    // printed; or the whole receipt issued to production. Refusals and errors are shown.
    Q_INVOKABLE void GeneraAlbaranesVenta();
    Q_INVOKABLE void GeneraSalidaProduccion();
    // The notes made, in one print run with one choice of output; an empty list prints nothing.
    bool ImprimeAlbaranesGenerados(const QStringList& Albaranes);

    // Serving a sales order by warehouse locations (THALBARANARPEDIDOSUbicaciones.cpp). "Genera"
    // with "Tipo" "Por Ubicaciones": the run and the window's close.
    void ConectaUbicaciones();
    void ServirPorUbicaciones();

    // The delivery-note printer of the window and its handlers (THALBARANARPEDIDOSImpresion.cpp).
    void PreparaImpresion();
    TIBReportDocGet* RDocumento = nullptr;
    ImpresionAlbaranesServir* Impresion = nullptr;  // a child of the window

protected:
    void showEvent(QShowEvent* e) override;
    // Enter in the series fields, seen before the field turns it into the move to the next one.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CargaCombo(TIBXComboGet* Combo, pedidos::TListaPedido Tabla);
    double Documento_ = 0;  // the order being served
    qint32 Usuario_ = 0;    // serving only the lines this user marked
    bool Activada_ = false;
};
