// The preview form ("Report Pantalla V 1.0"): a tool bar of zoom, page, print and page-file
// buttons above the preview component. Engines create one per run, draw into QrPrever and then
// show it, print it or save its pages.
//
// Ownership: the form never deletes itself. An engine holds it in a unique_ptr and shows it
// modally (MuestraResultado); closing only hides it and the engine frees it afterwards. Code
// that shows one without waiting (show()) sets Qt::WA_DeleteOnClose itself and gives up any
// owning pointer, so that it is freed exactly once.
#pragma once

#include <QDialog>

class QToolBar;
class QToolButton;
class TVistaPrevia;

class TREPORTPANTALLA : public QDialog {
    Q_OBJECT
public:
    explicit TREPORTPANTALLA(QWidget* padre = nullptr);

    static constexpr int PasoZoom = 25;
    static constexpr int PasoDesplazamiento = 25;
    static constexpr int BajadaZoomResultado = 125;

    QToolBar* Barra;
    TVistaPrevia* QrPrever;
    QToolButton* SToFit;
    QToolButton* SAcerca;
    QToolButton* SAleja;
    QToolButton* SPPrimero;
    QToolButton* SPAnterior;
    QToolButton* BPagina;
    QToolButton* SPSiguiente;
    QToolButton* SPUltimo;
    QToolButton* SImprimir;
    QToolButton* SImprimirPagina;
    QToolButton* SPdf;
    QToolButton* SGuardar;
    QToolButton* SAbrir;

    // "1 / 1.200": current page and page count with the thousands point.
    QString TextoPagina() const;
    // What a run does at its end with the screen output: zoom lowered by 125 (never below the
    // component's minimum), maximised, shown modally (through EntornoImpresion::Muestra).
    void MuestraResultado();
    // Whether the pages went out from here since the form was made: printed (all or one) or
    // written to a PDF file. A cancelled or failed attempt does not count.
    bool Impreso() const { return impreso_; }

    // The buttons' actions.
    void SPPrimeroClick();
    void SPAnteriorClick();
    void SPSiguienteClick();
    void SPUltimoClick();
    void SImprimirClick();
    void SImprimirPaginaClick();
    // The pages into a PDF file of the documents folder, named as the PDF output asks; then
    // opened with the desktop's viewer.
    void SPdfClick();
    void SGuardarClick();
    void SAbrirClick();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool tecla(QKeyEvent* evento);
    void refrescaPagina();
    bool impreso_ = false;
};
