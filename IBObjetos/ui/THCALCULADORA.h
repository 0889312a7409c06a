// The calculator form, with two pages chosen by the caller: the adding machine worked from the
// keyboard (F2 anywhere) and the on-screen keyboard of touch stations. Whatever way it closes,
// the accumulator and the typed text go to EntornoUI (ResultadoCalculadora, TextoTeclado).
#pragma once

#include <QDialog>
#include <QPointer>

#include "IBObjetos/ui/Calculadora.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QStackedWidget;
class QStyle;
class TIBEditGet;
class TIBListBoxGet;

class THCALCULADORA : public QDialog {
    Q_OBJECT
public:
    explicit THCALCULADORA(QWidget* parent = nullptr);
    ~THCALCULADORA() override;

    QStackedWidget* PCalculadora;  // the two pages, no tabs
    QWidget* TabCalculadora;
    QWidget* TabTeclado;

    // Calculator page.
    TIBEditGet* EOperador;   // the operand being typed; keeps the focus
    TIBEditGet* EResultado;  // the accumulator, read-only
    TIBListBoxGet* opera;    // the tape, hidden at start
    QPushButton* BSumaMemoria;  // "S"
    QPushButton* SpeedButton2;  // "R"
    QPushButton* SpeedButton3;  // "M&1"
    QPushButton* SpeedButton4;  // "M&2"
    QPushButton* SpeedButton7;  // "M&3"
    QPushButton* SpeedButton5;  // clear
    QPushButton* SpeedButton6;  // show or hide the tape
    QPushButton* BitBtn15;      // close

    // Keyboard page.
    QLabel* EtiquetaCampo;  // caption of the value asked for
    TIBEditGet* ETotal;     // the text typed, read-only

    // The page to show, with its place and size.
    void MuestraCalculadora();
    void MuestraTeclado();
    // The keyboard page for a field's keypad request: the hint is the field's caption, "|" and its
    // text. A field that hides its text (a password) gets a masked keyboard that starts empty, so
    // its text is never shown.
    void PreparaTeclado(const QString& pista, QWidget* campo);

    Calculadora& Estado() { return calculadora_; }

    // Calculator buttons.
    void BSumaMemoriaClick();
    void SpeedButton2Click();
    void MemoriaClick(int memoria);
    void SpeedButton5Click();
    void SpeedButton6Click();
    // Keyboard buttons.
    void TeclaClick(QChar caracter);
    void BorraClick();
    void RetClick();

    // Closing in any way hands the results back and clears the machine.
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CreaCalculadora();
    void CreaTeclado();
    bool TeclaCalculadora(QKeyEvent* e);
    bool TeclaTeclado(QKeyEvent* e);
    void Activa();
    void PonPagina(QWidget* pagina);
    void Reajusta();
    void Muestra();
    void Enmascara(bool oculta);
    void VigilaTeclas();

    Calculadora calculadora_;
    bool campoOculto_ = false;  // the field served hides its text
    QPointer<QStyle> estiloAsterisco_;
};
