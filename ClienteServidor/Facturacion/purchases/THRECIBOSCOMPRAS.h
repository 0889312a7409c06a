// The quick maintenance of a purchase entry's receipts: a small modal form listing the payables
// the opener asked for, where a due date, an amount, the supplier's invoice number and date and
// the paying treasury account are corrected row by row. A row is saved as soon as the user leaves
// it or presses Enter; Esc throws an edit away, a second Esc closes. Reads and saves go through
// MantenimientoRecibosCompras.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/compras/MantenimientoRecibosCompras.h"

class QStackedWidget;
class QTableWidget;

class THRECIBOSCOMPRAS : public QDialog {
    Q_OBJECT
public:
    explicit THRECIBOSCOMPRAS(QWidget* parent = nullptr);
    ~THRECIBOSCOMPRAS() override;

    QStackedWidget* PRecibosCompras;
    QWidget* TIntroduccion;
    QTableWidget* BIntroduccion;

    // The grid's columns, by field name, in their order.
    static const QStringList& Campos();
    int Columna(const QString& Campo) const { return int(Campos().indexOf(Campo)); }

    // The numbered receipts of the entry, of any period.
    Q_INVOKABLE void CargaRecibosEntrada(const QString& Entrada);
    // The row being edited saved; false: refused or failed, with its box shown and the typing kept.
    bool BIntroduccionAlPost();
    bool EnEdicion() const { return filaEditada_ >= 0; }
    const std::vector<TReciboCompras>& Recibos() const { return recibos_; }

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void FormCreate();
    bool BIntroduccionKeyDown(int Tecla);
    void PintaFila(int Fila);
    void CancelaEdicion();

    QString entrada_;
    bool cargado_ = false;
    std::vector<TReciboCompras> recibos_;
    int filaEditada_ = -1;
    bool pintando_ = false;
};
