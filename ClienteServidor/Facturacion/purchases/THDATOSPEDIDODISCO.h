// The small dialog that asks the data of a document about to be written from a list: the order
// page (order date, series, delivery date) for the record-shop proposal's order, the transfer page
// (transfer date, series) for the second-shop transfer of a goods receipt. The answers go to the
// caller's record on OK only, all five of them, whichever page was shown.
#pragma once

#include <QDialog>
#include <QString>

class TIBEditGet;
class TIBBoton;
class TIBPaginaControlGet;

// What the dialog answers; each caller keeps its own, and a Cancel leaves it as it was.
struct TDatosPedidoDisco {
    QString FechaPedidoDatos, FechaEntregaDatos, SeriePedidoDatos, FechaTraspaseDatos, SerieTraspaseDatos;
};

class THDATOSPEDIDODISCO : public QDialog {
    Q_OBJECT
public:
    // Answers into Datos, which the caller keeps between runs.
    explicit THDATOSPEDIDODISCO(TDatosPedidoDisco& Datos, QWidget* parent = nullptr);
    // Answers into the dialog's own record (the form registry's way of making it).
    explicit THDATOSPEDIDODISCO(QWidget* parent = nullptr);
    const TDatosPedidoDisco& Datos() const { return *datos_; }

    TIBPaginaControlGet* PDatos;
    QWidget *TPedido, *TTraspase;
    TIBEditGet *ESeriePedido, *EFechaPedido, *EFechaEntrega;
    TIBEditGet *EFechaTraspase, *ESerieTraspase;
    TIBBoton *BOk, *BCancelar, *BOKTraspase, *BCancelarTraspase;

    // The caption and the page each caller shows.
    void MuestraPedido();
    void MuestraTraspase();

    // Enter on an empty field proposes its value: today's day and month, series "0", the delivery
    // on the order's day and month of the current year.
    void EFechaPedidoKeyDown();
    void ESeriePedidoKeyDown();
    void EFechaEntregaKeyDown();
    // The page's fields checked (none blank, real dates); refused, the box is shown and the
    // dialog stays with what was typed.
    void BOkClick();
    void BOKTraspaseClick();
    // The message that refuses the shown page, empty when it holds.
    QString ValidaPagina() const;

    void done(int Resultado) override;

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    // On OK: the five fields into the caller's record.
    void FormClose(int Resultado);
    TDatosPedidoDisco propios_;
    TDatosPedidoDisco* datos_;
};
