// "Mantenimiento Cuentas Corrientes": the movements of each cash box and bank account, entered and
// corrected in a grid, with the running balance by issue, charge/credit or value date. Opened
// modally through the form registry.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CuentasCorrientes.h"

class IBQReportGet;
class QLineEdit;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class TIBMenuCombo;
class TIBNavegador;

class THCUENTASCORRIENTES : public QDialog {
    Q_OBJECT
public:
    explicit THCUENTASCORRIENTES(QWidget* parent = nullptr);
    ~THCUENTASCORRIENTES() override;

    // The grid columns of the movements.
    enum Columna { cFechaEmision, cFechaCA, cFechaValor, cConcepto, cFactura, cObservaciones, cImporte, cMedioPago,
                   cDocumento, cVencimiento, cSaldo, NumeroColumnas };

    void FormCreate();
    void CargaBancos();
    // The movements of the selected account, by key or in the order of a date.
    void CargaApuntes(CuentasCorrientes::Carga c = CuentasCorrientes::Carga::Primario,
                      const CuentasCorrientes::TDesde& Desde = {});
    void CalculaSaldoFechaEmisionExecute();
    void CalculaSaldoFechaCAExecute();
    void CalculaSaldoFechaValorExecute();
    // A new line at the end of the movements, its edit started on the issue date.
    void InsertaApunte();
    // The current line saved after its checks; false (told, the line kept) when refused.
    bool GrabaApunte();
    // The concept of the current line: looked up, offering its creation when absent.
    bool ValidaConcepto();
    // The concept column's search: on OK the concept found is written in; false on a cancel.
    bool BuscaCampo();
    // The navigator's search of bank movements: the account found is selected and its movements
    // load from the key or the date found.
    void BuscaApunte();
    // The generic search (concepts kind 35, bank movements kind 43); nothing on a cancel.
    BuscadorGeneral Busca;
    bool ImprimeApuntes();

    QString BancoSeleccionado() const;
    const std::vector<CuentasCorrientes::TApunte>& Apuntes() const { return apuntes_; }

    std::function<bool(IBQReportGet&)> EligeSalida;

    TIBNavegador* NBanco = nullptr;
    TIBMenuCombo* MCBanco = nullptr;
    QTabWidget* PBanco = nullptr;
    QTableWidget* BBanco = nullptr;
    QTableWidget* BApuntesBanco = nullptr;
    QLineEdit* EObservaciones = nullptr;
    QStatusBar* Barra = nullptr;
    QString TextoObservaciones;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CalculaSaldo(CuentasCorrientes::TipoFecha t, CuentasCorrientes::Carga c);
    void MuestraApuntes();
    void FilaCambiada(int fila, int anterior);
    CuentasCorrientes::TApunte LeeFila(int fila) const;

    std::vector<CuentasCorrientes::TBanco> bancos_;
    std::vector<CuentasCorrientes::TApunte> apuntes_;
    CuentasCorrientes::Carga carga_ = CuentasCorrientes::Carga::Primario;
    int filaEditada_ = -1;  // the line with changes not yet saved
    bool cargando_ = false;
};

void RegistraTHCUENTASCORRIENTES();
