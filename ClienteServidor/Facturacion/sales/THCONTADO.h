// The cash-customer dialog: the real buyer of a sale to the counter customer, kept in Contado
// against the document, its name copied into the document header. The caller fills the public
// fields, runs it modally and goes on (prints) only on Accepted; a failed save keeps it open.
#pragma once

#include <QDialog>

#include "ClienteServidor/Facturacion/sales/ReglasContado.h"

class QAction;
class QLabel;
class QPushButton;
class TIBEditGet;

class THCONTADO : public QDialog {
    Q_OBJECT
public:
    explicit THCONTADO(QWidget* parent = nullptr);

    // Set by the caller before showing the form.
    quint8 TipoDocumento = 0;  // 0 invoice, 1 delivery note, 2 order ... 6 reservation
    ReglasContado::TDatosContado DatosContado;
    DocumentosActuales Actuales;  // the number of the document in hand, by kind
    // The amount on account after Accepted.
    double EntregaACuenta = 0;

    // Activation: the stored row of the document (if any) over the record, then into the fields.
    void FormActivate();
    // "Buscar": a customer picked in the generic search fills the fields.
    void BBuscarClick();
    // "Validar": stores everything and closes with Accepted; a failure was shown and the form stays.
    bool BOkClick();
    // The fields as typed.
    EntradaContado Entrada() const;

    QLabel* LTitulo = nullptr;
    TIBEditGet* ENif = nullptr;
    TIBEditGet* EDenominacion = nullptr;
    TIBEditGet* EDireccion = nullptr;
    TIBEditGet* EPostal = nullptr;
    TIBEditGet* EPoblacion = nullptr;
    TIBEditGet* EProvincia = nullptr;
    TIBEditGet* ETelefono = nullptr;
    TIBEditGet* EFax = nullptr;
    TIBEditGet* EMail = nullptr;
    TIBEditGet* EAcuenta = nullptr;
    QPushButton* BOk = nullptr;
    QPushButton* BCancelar = nullptr;
    QPushButton* BBuscar = nullptr;
    QAction* BuscarCliente = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void PonEntrada(const EntradaContado& e);
};
