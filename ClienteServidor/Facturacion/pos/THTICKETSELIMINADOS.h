// "Tickets Eliminados": the supervisor's view of the counter's deletion log, newest first, with a
// navigator and the deletion of the chosen rows (one confirmation for all of them).
#pragma once

#include <QDialog>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/TicketsEliminados.h"

class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

class THTICKETSELIMINADOS : public QDialog {
    Q_OBJECT
public:
    explicit THTICKETSELIMINADOS(QWidget* parent = nullptr);

    // The main menu's step: the log loaded.
    Q_INVOKABLE void CargaBorrados();
    // The navigator: moves only while the grid has the focus.
    void Navega(int Boton);  // 0 first, 1 previous, 2 next, 3 last
    // The current or selected rows deleted after confirmation.
    void BorraRegistro();

    const std::vector<TFilaBorrado>& Filas() const { return filas_; }

    QStackedWidget* PTicketsEliminados = nullptr;
    QTableWidget* BTicketsEliminados = nullptr;
    QPushButton *NPrimero = nullptr, *NAnterior = nullptr, *NSiguiente = nullptr, *NUltimo = nullptr,
                *NBorrar = nullptr;
    QToolButton* MCTicketsEliminados = nullptr;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    std::vector<TFilaBorrado> filas_;
};
