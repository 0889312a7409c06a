// The invoicing form's customer tickets page and period page: their controls, built inside the
// form's page widgets, and their handlers. The rules are FacturacionTickets' and
// ReubicacionAlbaranes'; here only the wiring.
#pragma once

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

class THFACTURARALBARANESVENTAS;
class FuenteDatos;
class QLabel;
class QPushButton;
class TIBDataGet;
class TIBEditGet;
class TIBGridGet;
class TIBXComboGet;

namespace fb {
class Transaction;
}

class PaginasTicketsPeriodo : public QObject {
    Q_OBJECT
public:
    explicit PaginasTicketsPeriodo(THFACTURARALBARANESVENTAS& Forma);
    ~PaginasTicketsPeriodo() override;

    // The tickets page.
    FuenteDatos* STickets;
    std::unique_ptr<TIBDataGet> XTickets;  // the customer's tickets, with their own transaction
    TIBGridGet* BTickets;
    QLabel *IBGet3, *IBGet4;
    TIBEditGet *ESerieAbono, *ESerieFactura, *EFechaFra;
    QPushButton *BSeleccionar, *BSeleccion, *BFacturarTickets, *SpeedButton3, *SpeedButton5, *SpeedButton8;
    QPushButton *SpeedButton9, *SpeedButton10, *SpeedButton11;

    // The period page, on the shared sales-header dataset.
    FuenteDatos* SReubicar;
    TIBGridGet* BAlbaranesReubicar;
    QPushButton *BAnteriorPeriodo, *BSiguientePeriodo;
    TIBXComboGet* CMoverStock;

    // The renumbering's input box; tests put their own. True when answered.
    std::function<bool(const QString& Titulo, const QString& Pregunta, QString& Valor)> PideTexto;

    void ModoFacturarTicketsCliente();
    void CargaTicketsCliente();
    void MarcaTickets();
    void BSeleccionarClick() { MarcaTickets(); }
    void BSeleccionClick();
    void BFacturarTicketsClick();
    void SpeedButton3Click();
    void CampoTactil(TIBEditGet* Campo, const QString& Titulo);

    void CargaAlbaranesSinFacturar();
    void MarcaAlbaranReubicar();
    void BAnteriorPeriodoClick();
    void BSiguientePeriodoClick();
    void RenumeraAlbaranesExecute();

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    void CreaPaginaTickets();
    void CreaPaginaPeriodo();
    void LeeSeries();
    void MueveAlbaranes(const QString& Destino);
    void DatosCliente();

    THFACTURARALBARANESVENTAS& f_;
    QHash<double, double> totales_;  // ticket totals by header key, for the "de Importe" column
};
