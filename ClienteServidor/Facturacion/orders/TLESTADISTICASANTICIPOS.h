// "Estadística Anticipos": the advances customers made against their references, for a range of
// customers and dates and optionally one reference. The rows and the listing are
// EstadisticaAnticipos'; the form gathers the choices and prints.
#pragma once

#include <QDialog>
#include <functional>

class IBQReportGet;
class TIBBoton;
class TIBEditGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBXComboGet;

class TLESTADISTICASANTICIPOS : public QDialog {
    Q_OBJECT
public:
    explicit TLESTADISTICASANTICIPOS(QWidget* parent = nullptr);
    ~TLESTADISTICASANTICIPOS() override;

    // The output chosen for the listing; false when cancelled. The output dialog by default.
    std::function<bool(IBQReportGet&)> EligeSalida;

    TIBPaginaControlGet* PEstadisticasAnticipos = nullptr;
    QWidget* Obligatorios = nullptr;
    TIBEditGet *ECodigoClienteD = nullptr, *ECodigoClienteH = nullptr;
    TIBEditGet *EFechaD = nullptr, *EFechaH = nullptr;
    TIBXComboGet* CReferenciaCliente = nullptr;
    TIBMenuCombo* MCListado = nullptr;
    TIBBoton *FBOk = nullptr, *FBVolver = nullptr;

    // Called by the main menu before showing it: the page "Obligatorios" active, its tab hidden.
    Q_INVOKABLE void Prepara();
    Q_INVOKABLE void ModoObligatorios() { Prepara(); }
    // Entering the reference combo: the references of the customer range.
    void CReferenciaClienteEnter();
    // "Procesar".
    void FBOkClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
};

// Puts the form into the form registry.
void RegistraTLESTADISTICASANTICIPOS();
