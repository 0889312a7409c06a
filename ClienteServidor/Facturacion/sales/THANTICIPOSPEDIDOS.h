// "Anticipos de Pedidos": money a customer pays in advance. The reference page lists and takes the
// advances paid against a customer reference (rows of Bancos with that reference); the order page
// holds the five advances of the order header in hand (DMPedidos().FCabPedidosVentas), each with
// its "Contabilizar" that posts it to the journal.
//
// Callers create it, call CargaAnticipos with the document's customer reference when the company
// works with references (ReferenciaClienteCV "Si"), and show it modally; it opens on the reference
// page. The sales-order screen, with an order in hand, calls MuestraAnticiposPedido before showing
// it. Closing saves the order header when it is being edited.
#pragma once

#include <QDialog>
#include <array>

#include "ClienteServidor/Facturacion/sales/ReglasAnticipos.h"

class FuenteDatos;
class QLabel;
class QPushButton;
class QTabWidget;
class TIBDataGet;
class TIBGet;
class TIBGridGet;

class THANTICIPOSPEDIDOS : public QDialog {
    Q_OBJECT
public:
    explicit THANTICIPOSPEDIDOS(QWidget* parent = nullptr);

    // The reference whose advances the reference page shows and takes.
    qint32 Referencia = 0;
    Q_INVOKABLE void CargaAnticipos(int referencia);
    // The order page for the current order header.
    Q_INVOKABLE void MuestraAnticiposPedido();

    // A new reference row takes its key, the cash account and the reference before it is posted.
    void BAnticipoReferenciaAntesValidarRegistro();
    // Escape as the dialog sees it before its controls: close while the reference rows are only
    // browsed, otherwise drop the pending row. True when taken.
    bool FormKeyDown(int tecla);
    // "Contabilizar" of advance n (1 to 5): the question when it was posted before, the treasury
    // data ("Cobrar"), then Contabiliza. True when it was posted.
    bool BContabilizarClick(int n);
    // The posting with the treasury data already asked: the header's pending changes saved
    // first, the entry and the mark written together, the mark shown and the user told.
    bool Contabiliza(int n, const ReglasAnticipos::TDatosCobro& cobro);
    // What closing does first; false, with the reason shown, keeps the dialog open.
    bool FormClose();

    QLabel* LTitulo = nullptr;
    QTabWidget* PAnticipos = nullptr;
    QWidget* TabAnticiposReferencia = nullptr;
    QWidget* TabAnticipos = nullptr;
    TIBGridGet* BAnticipoReferencia = nullptr;
    std::array<TIBGet*, ReglasAnticipos::kAnticipos> EFecha{};
    std::array<TIBGet*, ReglasAnticipos::kAnticipos> EACuenta{};
    std::array<TIBGet*, ReglasAnticipos::kAnticipos> ETexto{};
    std::array<TIBGet*, ReglasAnticipos::kAnticipos> EConta{};
    std::array<QPushButton*, ReglasAnticipos::kAnticipos> BContabilizar{};

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CreaPaginaReferencia();
    void CreaPaginaPedido();
    // Saves the header's pending changes; false, shown, when they could not be saved.
    bool GrabaCabecera();

    FuenteDatos* SBanco = nullptr;
    FuenteDatos* SCabPedidosVentas = nullptr;
};
