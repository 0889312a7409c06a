// "Control Lotes Facturación": the lots of a sales line's article with a balance, to choose the
// line's lot from. Enter accepts the current lot (TextoResultado, TextoResultado2 its date),
// Escape cancels with both empty.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/sales/ReglasLotes.h"

class ModulosDatos;
class QStackedWidget;
class QTableWidget;

class THLOTESFACTURACION : public QDialog {
    Q_OBJECT
public:
    explicit THLOTESFACTURACION(ModulosDatos& modulos, QWidget* parent = nullptr);

    void CargaLotes(const QString& articulo);
    QTableWidget* BLotes() const { return BLotes_; }

    QString Articulo;
    QString ArticuloLotePropio;
    double LotePropio = 0;
    double Unidades = 0;
    // The choice, for the caller to copy into the line's Lote and FechaLote.
    QString TextoResultado, TextoResultado2;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Elige();
    void Cancela();

    ModulosDatos& modulos_;
    ReglasLotes reglas_;
    std::vector<SaldoLote> saldos_;
    QStackedWidget* Paginas = nullptr;
    QTableWidget* BLotes_ = nullptr;
};
