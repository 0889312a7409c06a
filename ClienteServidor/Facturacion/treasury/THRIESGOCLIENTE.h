// "Riesgo Cliente": the credit-risk files of customer invoices, one row of table RiesgoCliente per
// file, numbered by series, with the financing of the invoice in the panel under the grid. The
// rules and the SQL are ExpedientesRiesgo's; the form wires the grid, navigator and panel to them.
#pragma once

#include <QDialog>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class TIBDataGet;
class TIBGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBPaginaControlGet;
class TPaginador;

class THRIESGOCLIENTE : public QDialog {
    Q_OBJECT
public:
    explicit THRIESGOCLIENTE(QWidget* parent = nullptr);
    ~THRIESGOCLIENTE() override;

    // The generic search (customers kind 0, currencies kind 22); nothing on a cancel. Tests replace it.
    BuscadorGeneral Busca;

    TIBNavegador* NRiesgoCliente = nullptr;
    QToolButton* SBFiltro = nullptr;
    TIBMenuCombo* MCRiesgoCliente = nullptr;
    QAction* FiltrarRiesgoCliente = nullptr;
    QAction* DesHacerFiltro = nullptr;
    TIBPaginaControlGet* PRiesgoCliente = nullptr;
    TIBGridGet* BRiesgoCliente = nullptr;
    TPaginador* SRiesgoCliente = nullptr;
    TIBGet *EBL = nullptr, *EFPCesce = nullptr, *ENotas = nullptr, *EBanco = nullptr, *EReferenciaBanco = nullptr,
           *EImporteFinanciamiento = nullptr, *EFechaFin = nullptr, *EDivisaFinanciamiento = nullptr,
           *EVto1Financiamiento = nullptr, *EVto2Financiamiento = nullptr, *EFechaReembolso = nullptr;
    QLineEdit *ENombreDivisaFinanciacion = nullptr, *EDenominacion = nullptr, *EDivisa = nullptr;
    QPushButton* BGrabar = nullptr;
    QStatusBar* Estado = nullptr;

    TIBDataGet& Riesgos() const;

    // The preset of the main menu.
    Q_INVOKABLE void MuestraRiesgos();
    void AbreRiesgos();
    // Column checks; false when the column is refused.
    bool NumeraExpediente();
    bool ValidaCliente(qint32 Codigo);
    bool ValidaDivisa(qint32 Codigo);
    // Before the row's post; false when it could not be completed (the row stays typed).
    bool AntesGrabar();
    // The row typed saved by the service and the list read again on it; false when it was not
    // saved (told to the user, the row stays typed). Nothing typed: true.
    bool Graba();
    // The names beside the codes of the current row.
    void MuestraNombres();
    void BGrabarClick();
    void SBFiltroClick();
    // The list paged again on the select the filter dialog left.
    void FiltraRiesgos();
    void ImprimeRiesgos();
    // Enter in the financing currency: an empty one searches; the name is shown again.
    void EDivisaFinanciamientoEnter();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaPanel();
    bool EnConsulta() const;
    void Edita();
    // Throws on a failure, the row left typed.
    void GrabaFichero();

    bool filaFallida_ = false;
    // The file number of the row was drawn for its series: drawn again under the lock at the save.
    bool numerado_ = false;
};
