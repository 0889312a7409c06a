// "Mantenimiento Periódicos": one customer's periodic billing items, in the grid of the company's
// style (A: month mask; B: next charge date), edited one at a time through THMPERIODICOS or two at
// once through its quick entry, deleted through the grid, listed. Modal. The customer is the
// window's own (property Cliente, taken at creation from the data module's ClientePeriodicos).
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class FuenteDatos;
class IBQReportGet;
class QAction;
class QLineEdit;
class QMenu;
class QToolButton;
class ReglasPeriodicos;
class TIBDataGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBPaginaControlGet;

class THPERIODICOS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Cliente READ Cliente WRITE PonCliente)
public:
    explicit THPERIODICOS(QWidget* parent = nullptr);
    ~THPERIODICOS() override;

    qint32 Cliente() const { return cliente_; }
    void PonCliente(qint32 cliente);

    // The output of the listing chosen; false when cancelled. Tests put their own.
    std::function<bool(IBQReportGet&)> EligeSalida;

    ReglasPeriodicos& Reglas() const { return *reglas_; }
    TIBDataGet& Periodicos() const;

    // Components.
    QLineEdit* ECliente = nullptr;
    TIBNavegador* NPeriodicos = nullptr;
    QToolButton* SBVigilancia = nullptr;
    TIBMenuCombo* MCPeriodicos = nullptr;
    QAction* Action1 = nullptr;
    QMenu* MImprimir = nullptr;
    QAction* AImprimirPlano = nullptr;
    TIBPaginaControlGet* PPeriodicos = nullptr;
    QWidget* TPeriodicosA = nullptr;
    QWidget* TPeriodicosB = nullptr;
    TIBGridGet* BPeriodicos = nullptr;
    TIBGridGet* BPeriodicosB = nullptr;

    // Handlers, callable without the window on screen.
    void FormActivate();  // once, at the first show unless called before
    void NPeriodicosAlInsertar();
    void NPeriodicosAlEditar();
    void NPeriodicosAlImprimir();
    void SBVigilanciaClick();
    void Action1Execute();
    void ImprimePeriodicos();
    bool FormKeyDown(int tecla);  // Escape, Enter and Delete on the grid; true when taken
    void FormClose();
    TIBGridGet& Rejilla() const;  // the grid of the company's style

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    TIBGridGet* CreaRejilla(QWidget* pagina, const char* nombre);
    // 0 new item, 1 the current one, 2 the quick entry.
    void AbreEditor(int modo);

    FuenteDatos* SPeriodicos = nullptr;
    std::unique_ptr<ReglasPeriodicos> reglas_;
    qint32 cliente_ = 0;
    bool activada_ = false;
    bool cerrada_ = false;
};
