// "Control Lotes Facturación": the lots of a sales line's article with a balance, to choose the
// line's lot from. Enter accepts the current lot (the data module's TextoResultado, TextoResultado2
// its date), Escape cancels with both empty. Insert makes an own lot on the spot: the components it
// consumed are typed as production rows, and Escape there records the article's output under the
// new lot, which then shows in the list.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/sales/ReglasLotePropio.h"
#include "ClienteServidor/Facturacion/sales/ReglasLotes.h"

class FuenteDatos;
class ModulosDatos;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TIBDataGet;
class TIBGridGet;

class THLOTESFACTURACION : public QDialog {
    Q_OBJECT
public:
    explicit THLOTESFACTURACION(ModulosDatos& modulos, QWidget* parent = nullptr);

    void CargaLotes(const QString& articulo);
    QTableWidget* BLotes() const { return BLotes_; }

    // The own-lot path, as the keys run it.
    // Insert on the list: asks, then draws the lot and opens the production page.
    void ConfeccionaLotePropio();
    void CargaProduccion();
    // Escape on the production page while browsing: the output row, then the list again.
    void GrabaLotePropio();
    void RecalculaTotal();
    // Enter on the other-lot page: the component's lot into the row being typed.
    void EligeOtroLote();

    // The grid's events of the production rows.
    void BProduccionAlValidarCampo(const QString& Campo, const QString& Valor);
    void BProduccionAntesValidarRegistro();
    void BProduccionAlValidarRegistro();
    void BProduccionDespuesInsertar();

    QString Articulo;
    QString ArticuloLotePropio;
    double LotePropio = 0;  // 0 until one is drawn
    double Unidades = 0;
    double TotalUnidades = 0;

    QStackedWidget* Paginas = nullptr;
    QWidget *PLotes = nullptr, *PProduccion = nullptr, *POtroLote = nullptr;
    TIBGridGet* BProduccion = nullptr;
    QTableWidget* BOtroLote = nullptr;
    QLineEdit* ETotalUnidades = nullptr;
    QToolButton* SBRecalcula = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Elige();
    void Cancela();
    void MuestraTotal();
    TIBDataGet& Produccion() const;
    QString Periodo() const;

    ModulosDatos& modulos_;
    ReglasLotes reglas_;
    ReglasLotePropio propio_;
    std::vector<SaldoLote> saldos_, otros_;
    QTableWidget* BLotes_ = nullptr;
    FuenteDatos* SProduccion = nullptr;
};
