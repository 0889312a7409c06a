// The dialog that follows a purchase invoicing run: it lists the delivery notes that took an entry
// (one entry or a range of them) and lets the user give one note, or every listed note, back, so
// that it is pending again.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/FacturacionCompras.h"

class QPushButton;
class QTableWidget;
class TIBNavegador;

class THCONFIRMARFACTURACIONCOMPRAS : public QDialog {
    Q_OBJECT
public:
    explicit THCONFIRMARFACTURACIONCOMPRAS(QWidget* parent = nullptr);

    TIBNavegador* NTemFacturasCompras;
    QPushButton* Button1;
    QTableWidget* BAlbaranesFacturados;

    // The notes of one entry (both the same) or of the entries Desde to Hasta of the period.
    Q_INVOKABLE void CargaEntradas(const QString& Desde, const QString& Hasta);
    // The rows as listed; a note given back stays with an empty entry.
    const std::vector<TAlbaranConfirmacion>& Filas() const { return filas_; }

    void NTemFacturasComprasAlBorrar();
    void Button1Click();
    void FormKeyDown(int Tecla, Qt::KeyboardModifiers Modificadores);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    void Muestra();
    void Recupera(const std::vector<int>& Filas);
    int FilaActual() const;
    std::vector<TAlbaranConfirmacion> filas_;
};
