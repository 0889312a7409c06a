// The purchase documents filter of the goods-receipt screen: ranges and marks of delivery notes
// and entries of the period. "Procesar" hands the documents found to the screen, which shows them
// read-only; "Extracto" lists them here to pick one with Enter; "Cerrar" hands back the numbers
// the screen should reload its normal list from.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

#include "ClienteServidor/Facturacion/negocio/compras/FiltroDocumentosCompras.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// What the screen takes back.
struct TResultadoFiltroEntradas {
    std::vector<double> Documentos;  // accepted: the list, in the chosen order
    double Elegido = 0;              // the document picked in the extract (0: the first)
    // Cancelled with "Cerrar" (Localiza), or a document picked: where the normal list starts
    // again. Otherwise the screen keeps its own numbers.
    bool Localiza = false;
    QString EntradaLocalizar, AlbaranLocalizar;
    QString PedidoLocalizar;  // of the orders page
};

class THENTRADASFILTRO : public QDialog {
    Q_OBJECT
public:
    explicit THENTRADASFILTRO(QWidget* parent = nullptr);

    // The period, the screen's current numbers, and where the answer goes.
    void Prepara(const QString& Periodo, const QString& Entrada, const QString& Albaran,
                 TResultadoFiltroEntradas* Resultado);

    QStackedWidget* PDocumentosFiltro;
    QWidget *TEntradas, *TFiltroEntradas;
    QLineEdit *EEntradaD, *EEntradaH, *EAlbaranD, *EAlbaranH, *ESuFacturaD, *ESuFacturaH, *ESuAlbaranD, *ESuAlbaranH,
        *ECodigoD, *ECodigoH, *EFechaEntradaD, *EFechaEntradaH, *EFechaAlbaranD, *EFechaAlbaranH, *EImporteD,
        *EImporteH;
    QComboBox *COrden, *CPagada, *CContabilizada, *CCerrada, *CListada;
    QPushButton *FBProcesarEntrada, *FBVolverEntrada, *BExtractoEntrada;
    QTableWidget* BFiltroEntradas;

    // The page as typed.
    TFiltroEntradasCompras Filtro() const;
    // Handlers; each false when the filter could not run (its box shown).
    bool FBProcesarEntradaClick();
    bool BExtractoEntradaClick();
    void FBVolverEntradaClick();

    // The searches the key Ctrl+B opens on the supplier and date fields; tests answer them.
    BuscadorGeneral BuscaProveedor;
    std::function<bool()> AbreFecha;

    // ---- The orders page (THENTRADASFILTROPedidos.cpp): the purchase-order screen's filter.
    void PreparaPedidos(const QString& Periodo, const QString& Pedido, TResultadoFiltroEntradas* Resultado);
    QWidget *TPedidos = nullptr, *TFiltroPedidos = nullptr;
    QLineEdit *EPedidoD = nullptr, *EPedidoH = nullptr, *ECodigoPedidoD = nullptr, *ECodigoPedidoH = nullptr,
              *EFechaPedidoD = nullptr, *EFechaPedidoH = nullptr, *EFechaEntregaD = nullptr, *EFechaEntregaH = nullptr,
              *EImportePedidoD = nullptr, *EImportePedidoH = nullptr;
    QComboBox *COrdenPedido = nullptr, *CEstadoPedido = nullptr;
    QPushButton *FBProcesarPedidos = nullptr, *FBVolverPedidos = nullptr, *FBExtractoPedidos = nullptr;
    QTableWidget* BFiltroPedidos = nullptr;
    TFiltroPedidosCompras FiltroPedidos() const;
    bool FBProcesarPedidosClick();
    bool FBExtractoPedidosClick();
    void FBVolverPedidosClick();

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    void CreaPaginaPedidos();
    bool FiltraPedidos();
    void EligePedido(int Fila);
    std::vector<QString> pedidos_;  // by row of the orders' extract
    bool Filtra();
    void EligeFila(int Fila);
    bool Busca(QLineEdit* Campo);

    QString periodo_, entrada_, albaran_;
    TResultadoFiltroEntradas* resultado_ = nullptr;
    TResultadoFiltroEntradas local_;
    std::vector<QString> entradas_, albaranes_;  // by row of the extract
};
