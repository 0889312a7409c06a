// The printing of sales orders, quotes, proformas and repair orders through the order printer: the
// print routine (header query by kind, the customer's design format, the design loaded, the output
// chosen) and the answers the printer asks for while it prints (the lines query of each header,
// header and line fields, spacing, and the long texts of budget items as free lines). What needs
// the screen (the cash-customer form, the totals, the customer's risk, the browse) comes through
// the hooks; each one empty does nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"

class FuenteDatos;
namespace pedidos {
enum class TLineasImpresion;
}
class TIBReportDocGet;
class TextosPartidas;
struct TFuenteCampo;

// The document numbers a print reads.
struct TNumerosImpresion {
    QString Pedido, Presupuesto, Orden, Proforma;
};

// What the print of one document knows of it.
struct TDocumentoImpresion {
    TTipoPedido Tipo = TTipoPedido::Pedido;
    TNumerosImpresion Numeros;
    double Documento = 0;
    QString Cliente;  // account
    qint32 Codigo = 0;
    QString Denominacion;
    int Idioma = 0;
    // Invoice, order, quote, proforma, loading note, delivery note (as the customer load left them).
    int Formatos[6] = {0, 0, 0, 0, 0, 0};
    int FormatoTecleado = 0;  // above 0: in place of the customer's
};

class ImpresionPedidos {
public:
    ImpresionPedidos();
    ~ImpresionPedidos();
    ImpresionPedidos(const ImpresionPedidos&) = delete;
    ImpresionPedidos& operator=(const ImpresionPedidos&) = delete;

    // The order printer, bound to the print datasets of orders.
    TIBReportDocGet& RPedidoVenta() { return *r_; }

    // ---- plain rules
    // The design's document code of a kind: 2 order, 15 quote, 16 repair and production order,
    // 17 proforma; 0 for a kind that prints nothing.
    static int CodigoDiseno(TTipoPedido Tipo);
    // The customer's format of the kind (0 becomes 1), or the typed one when it is above 0.
    static int Formato(TTipoPedido Tipo, const int Formatos[6], int Tecleado);
    // The quote formats of the partial prints of a quote from a model: part 0 (first page) 1 -> 8,
    // 2 -> 18; part 1 (last page) 1 -> 9, 2 -> 19; part 2 (optionals) 1 -> 7, 2 -> 17; any other kept.
    static int FormatoParte(int Parte, int Formato);
    // The number column and number the header print selects by for a kind; none for a kind that
    // prints nothing.
    static std::pair<QString, QString> NumeroCabecera(TTipoPedido Tipo, const TNumerosImpresion& n);
    // What the lines print lists for a kind (the orders service's queries), with its number.
    static std::pair<pedidos::TLineasImpresion, QString> NumeroLineas(TTipoPedido Tipo, const TNumerosImpresion& n);
    // "FechaPedidoAno": an 8-character "dd/mm/yy" with the year in four digits ("20" + yy).
    static QString FechaConAno(const QString& Fecha);
    // The amount column of a budget item line of a quote from a model: "Incluido" / "No Incluido"
    // (French: "Compris" / "Non compris"), the amount when neither is set, else empty.
    static QString ImportePartida(const QString& Incluido, double Importe, const QString& Idioma);

    // ---- the print
    // Prints the document (steps of the screen's print routine after the customer load): the
    // cash-customer data, the totals (not for repair orders), the risk, the header query, the design
    // and the output. False when nothing was printed (cancelled, a kind that prints nothing, no design).
    bool Imprime(const TDocumentoImpresion& d, bool NotaCarga = false);
    // The partial prints of a quote (0 first page, 1 last page, 2 optionals). FormatoPresupuesto
    // is the customer's quote format; it receives the format used (the screen keeps it).
    bool ImprimeParte(const TDocumentoImpresion& d, int Parte, int& FormatoPresupuesto);

    // Hooks of the screen. PideContado: the cash-customer form for the document code (false:
    // cancelled); Recalcula: the totals; RiesgoCliente: the customer's risk shown; Reabre: the
    // browse of the kind run again.
    std::function<bool(const TDocumentoImpresion& d, int CodigoDocumento)> PideContado;
    std::function<void()> Recalcula;
    std::function<void(qint32 Codigo)> RiesgoCliente;
    std::function<void()> Reabre;

    // The printer's events, as the screen connects them.
    void AlCambioCabecera();
    void AlPintarCabecera(const QString& Campo, QVariant& Value);
    void AlPintarLineas(const QString& Campo, QVariant& Value);
    void AlEspaciar(bool& Espaciar);
    void LineaVirtualAntesLineas();
    void LineaVirtualDespuesLineas();

    // The document being printed.
    TDocumentoImpresion Documento;
    bool Detalle = false;  // "Imprimir Detalle": every line of a quote from a model
    // The width, in characters, of the long-text memo (AnchoTextosLV).
    int AnchoTextos = 0;
    // The long text of a budget-item line as the memo shows it.
    QStringList TextoPartida(double Primario);

private:
    bool Contado() const;
    bool CargaDiseno(int Formato, int Codigo);
    bool Sale();
    void PreparaTablas(bool ConLineas);
    void AbreCabecera(TTipoPedido Tipo, const TNumerosImpresion& n);

    std::unique_ptr<TIBReportDocGet> r_;
    std::unique_ptr<FuenteDatos> cabecera_, lineas_;
    std::unique_ptr<TextosPartidas> textos_;
    QStringList textoLinea_;  // the current line's long text while it prints
};
