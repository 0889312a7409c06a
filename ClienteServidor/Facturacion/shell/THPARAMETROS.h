// The configuration parameters form: the company-wide items of "Configuracion" on pages built
// from the item catalogue, chosen through the page menu (the pages' tabs are hidden), saved with
// "Ok" and left unsaved with "Cancelar" or Esc. It also keeps the touch-screen order of articles,
// opens the workstation settings file in the text editor and, in the laboratory edition, ends the
// program when it closes.
//
// Calling protocol: make it, set the caption ("Configuración Sistema") and run it modally. The
// counter screen calls CargaFamiliasTactil and MuestraPagina("TabArticulos") first.
#pragma once

#include <QColor>
#include <QDialog>
#include <functional>
#include <map>
#include <memory>

#include "ClienteServidor/Facturacion/shell/ReglasParametros.h"

class VigilanteSalida;
class QAction;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TIBEditGet;
class TIBMenuCombo;
class TIBXComboGet;

class THPARAMETROS : public QDialog {
    Q_OBJECT
public:
    explicit THPARAMETROS(QWidget* parent = nullptr);
    ~THPARAMETROS() override;

    TIBMenuCombo* MCParametros = nullptr;
    QStackedWidget* PParametros = nullptr;
    QPushButton* BOk = nullptr;
    QPushButton* BCerrar = nullptr;

    // Backup page.
    QToolButton* SPDirectorioCopia0 = nullptr;
    QToolButton* SPDirectorioCopia1 = nullptr;
    QToolButton* SPDirectorioCopia2 = nullptr;
    QToolButton* SPBorra = nullptr;
    QToolButton* SpeedButton16 = nullptr;
    QToolButton* SpeedButton17 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    // Sales header page: the cash drawer's opening codes.
    QToolButton* SpeedButton1 = nullptr;
    // Purchase lines page: the colour.
    QToolButton* SpeedButton4 = nullptr;
    // Other general page: kitchen and bar computers (this one's name, empty), background picture
    // (pick, empty) and printer fonts.
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton13 = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    QToolButton* SpeedButton11 = nullptr;
    QToolButton* SpeedButton12 = nullptr;
    QPushButton* BParrilla = nullptr;
    // Touch-screen order of articles.
    TIBXComboGet* CFamilia = nullptr;
    QTableWidget* BArticulo = nullptr;
    QToolButton* SPArriba = nullptr;
    QToolButton* SPAbajo = nullptr;
    QToolButton* SPGrabar = nullptr;

    // The folder picker of the backup page (title, folder shown first); empty: cancelled.
    // Tests replace it.
    std::function<QString(const QString&, const QString&)> EligeCarpeta;
    // The colour dialog (colour shown first, invalid: none); invalid: cancelled.
    std::function<QColor(const QColor&)> EligeColor;
    // The open-file dialog (file shown first); empty: cancelled.
    std::function<QString(const QString&)> EligeFichero;
    // The font dialog (font named first, empty: the form's); the chosen font's name, empty:
    // cancelled.
    std::function<QString(const QString&)> EligeFuente;

    bool Laboratorio() const { return laboratorio_; }
    // The page shown, by name ("TabGeneral"); the page's widget by name (null when none).
    QString PaginaActual() const;
    QWidget* Pagina(const QString& nombre) const;
    // The control of a catalogue item (null when the item is not in the catalogue).
    QWidget* Control(const QString& item) const;

    // What the controls show, by item, and back (items absent from the values are left alone).
    parametros::ValoresParametros LeeControles() const;
    void PonControles(const parametros::ValoresParametros& valores);

    // Handlers, callable without the window on screen.
    void FormActivate();  // the first activation: the basic accounts and every item
    void BOkClick();
    void FormClose();
    void MuestraPagina(const QString& nombre);
    void EjecutaAccion(const QString& accion);  // the page menu's action by its name
    void FicheroInicializacion();
    void SPDirectorioCopiaClick(int n);  // 0, 1, 2
    void SPBorraClick(int n);            // 0, 1, 2
    void SpeedButton3Click();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton13Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    // The printers the printer lists offer after their empty entry (the installed ones from
    // creation); each list keeps its choice when still offered.
    void PonImpresoras(const QStringList& impresoras);
    void BParrillaClick();
    void CargaFamiliasTactil();
    void CargaArticulosFamilia();
    void SPArribaClick();
    void SPAbajoClick();
    void SPGrabarClick();
    // The articles of the grid, from row 1 on.
    QStringList LineasArticulos() const;

    // Closing, however it closes, runs FormClose.
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void CreaAcciones();
    void CreaPaginas();
    QWidget* CreaPaginaCatalogo(const parametros::PaginaConfiguracion& pagina);
    QWidget* CreaPaginaArticulos();
    QWidget* CreaControl(const parametros::ItemConfiguracion& item, QWidget* padre);
    void AnadeBotones(const parametros::ItemConfiguracion& item, QWidget* padre, QHBoxLayout* fila);
    void EnfocaPrimerControl(QWidget* pagina);
    void PonLineasArticulos(const QStringList& lineas, int filaElegida);
    TIBEditGet* Campo(const QString& item) const;
    void EligeFuenteDe(const QString& item);
    // EColorLC painted in the colour of its text; in its normal colour when that is none.
    void PintaColor();

    std::unique_ptr<parametros::ReglasParametros> reglas_;
    bool laboratorio_ = false;
    bool activada_ = false;
    bool cerrada_ = false;
    VigilanteSalida* vigilante_ = nullptr;
    QColor colorNormal_;
    std::map<QString, QWidget*> paginas_;
    std::map<QString, QWidget*> controles_;  // by item, upper-cased
};

// Makes the form known to the form registry under "THPARAMETROS".
void RegistraTHPARAMETROS();
