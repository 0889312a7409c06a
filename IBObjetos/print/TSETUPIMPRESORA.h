// The output dialog of every printing engine ("Setup Impresoras"): the printer, and where the
// output goes (screen, matrix printer, file, spreadsheet, PDF, Windows ticket printer). Engines
// create it, preset it, run it through EntornoImpresion::EjecutaDialogoSalida and read it.
//
// As in the original, choosing a printer in code (setCurrentIndex) does not run the printer
// change rule; only the user's choice does (CImpresorasChange, on the combo's `activated`).
// Ticking "Pantalla" runs its rule either way, as a check box's click does.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTimer;

class TSETUPIMPRESORA : public QDialog {
    Q_OBJECT
public:
    explicit TSETUPIMPRESORA(QWidget* padre = nullptr);

    QComboBox* CImpresoras;
    QCheckBox* KPantalla;
    QCheckBox* KMatriciales;
    QCheckBox* KFichero;
    QCheckBox* KExcel;
    QCheckBox* KExcel97;
    QCheckBox* KExcelSinCab;
    QCheckBox* KPdf;
    QCheckBox* KTicketeraW;
    QComboBox* COrientacion;
    QComboBox* CInterlineado;
    QPushButton* BOk;
    QPushButton* BCancelar;
    QPushButton* setup;
    QTimer* CTimer;

    bool AutoAcepta = false;          // accepts itself as soon as it opens
    bool ConfiguraAlAceptar = false;  // accepting runs "Configura" first

    // The name given in the save dialog that "Ok" ran with "A Fichero" ticked; empty otherwise.
    QString NombreFichero() const { return nombreFichero_; }
    // Index in CImpresoras of the last printer whose name contains the text (any case); -1.
    int UltimaQueContiene(const QString& texto) const;
    int PrimeraQueContiene(const QString& texto) const;
    int PrimeraQueNoContiene(const QString& texto) const;
    QString ImpresoraElegida() const;  // the name shown in CImpresoras

    // The buttons' actions, callable by tests and engines.
    void PulsaOk();
    void PulsaConfigura();
    // The user picked another printer: "Matriciales" and "TicketeraW" follow its name.
    void CImpresorasChange();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool teclaRapida(QKeyEvent* evento);
    void KPantallaClick(bool marcado);
    void CTimerTimer();
    QString nombreFichero_;
    bool temporizado_ = false;
};
