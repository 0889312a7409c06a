// "Mantenimineto Escandallos, Productos, Kits, Paquetes": the component lines of one product (bill
// of materials, kit or pack), typed in a grid, in one of four views (all, materials, operations,
// sales products in three languages). Modal. The product is the data module's ProductoEscandallo
// (also the property of that name); the generic search's handshake (EscandalloBusqueda 1 with the
// new article in CompuestoBusqueda) opens it on the materials view. The rules are in
// ReglasEscandallos; the form wires its controls to them.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class FuenteDatos;
class IBQReportGet;
class QAction;
class QLayout;
class QLineEdit;
class QMenu;
class QToolButton;
class ReglasEscandallos;
class TIBDataGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBPaginaControlGet;

class THESCANDALLOS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ProductoEscandallo READ ProductoEscandallo WRITE PonProductoEscandallo)
public:
    explicit THESCANDALLOS(QWidget* parent = nullptr);
    ~THESCANDALLOS() override;

    // The product shown: the data module's field, read by every load and save.
    QString ProductoEscandallo() const;
    void PonProductoEscandallo(const QString& producto);

    // The generic search, modal: the chosen row, nothing on a cancel. Tests put their own.
    BuscadorGeneral BuscaGeneral;
    // The bill search, modal; true when a product was chosen (left in ProductoEscandallo).
    std::function<bool()> BuscaEscandallo;
    // Shows the nested window of a drill-down; exec() by default. Tests put their own.
    std::function<void(THESCANDALLOS&)> MuestraAnidado;
    // The output of the listing chosen; false when cancelled. Tests put their own.
    std::function<bool(IBQReportGet&)> EligeSalida;

    ReglasEscandallos& Reglas() const { return *reglas_; }
    TIBDataGet& Escandallos() const;
    int Idioma() const { return idioma_; }
    bool ProductoNivel() const { return nivel_; }

    // Components.
    TIBNavegador* NEscandallos = nullptr;
    QToolButton* SBInsertar = nullptr;
    QToolButton* SBBuscarEscandallo = nullptr;
    QToolButton* SBIdioma = nullptr;
    QToolButton* SBEscandallos = nullptr;
    QMenu* MenuIdioma = nullptr;
    QAction* MMateriales = nullptr;
    QAction* MOperaciones = nullptr;
    QAction* MEspanyol = nullptr;
    QAction* MIngles = nullptr;
    QAction* Frnaces1 = nullptr;
    QAction* AInsertaLinea = nullptr;
    QAction* AEscandallos = nullptr;
    TIBMenuCombo* MCEscandallos = nullptr;
    QLineEdit* EProducto = nullptr;
    TIBPaginaControlGet* PEscandallos = nullptr;
    TIBGridGet* BEscandallos = nullptr;

    // Handlers, callable without the window on screen.
    void FormActivate();
    void CargaEscandallo();
    void AjustaColumnas();
    // Leaving the component or the production line of the line being typed; false refuses it.
    bool ValidaArticulo();
    bool ValidaLinea();
    void InsertaIntermedia();
    void SBBuscarEscandalloClick();
    void SBEscandallosClick();
    // A language menu item: the language, the view and the caption.
    void EligeVista(int idioma, quint8 vista, const QString& titulo);
    void NEscandallosAlImprimir();
    void CopiaLineas();
    void PegaLineas();
    bool FormKeyDown(int tecla);  // Escape while browsing closes; true when taken
    void FormClose();

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QLayout* CreaBarra();
    void CreaRejilla();

    FuenteDatos* SEscandallos = nullptr;
    std::unique_ptr<ReglasEscandallos> reglas_;
    int idioma_ = 0;
    bool nivel_ = false;
    qint32 claveIntermedia_ = 0;  // the key a middle insertion freed, while its line is typed
    bool cerrada_ = false;
};

void RegistraTHESCANDALLOS();
