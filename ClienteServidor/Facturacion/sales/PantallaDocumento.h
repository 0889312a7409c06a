// The window both document screens are made of (sales documents, sales orders): a header grid
// over a line grid, a navigator and a process menu, one instance at a time, an MDI child that frees
// itself on close. It holds what they share: the key preview, the Esc steps on the grids, and the
// close, which asks before typed work is dropped (save it, drop it or stay) and never commits what
// the screen left pending; and the notice of the runs that changed sales documents, which reaches the
// screen only while nothing is being typed on it.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ContextoPantalla.h"

struct TDocumentoCambiado;
class TIBDataGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;

// What the shared steps work on: the screen's own navigator, grids, process menu, and the data
// module's datasets it edits (they stay open after it).
struct PiezasDocumento {
    TIBNavegador* Navegador = nullptr;
    TIBGridGet *Cabecera = nullptr, *Lineas = nullptr;
    TIBMenuCombo* Menu = nullptr;
    std::vector<TIBDataGet*> Conjuntos;
};

class PantallaDocumento : public QWidget {
    Q_OBJECT
public:
    ~PantallaDocumento() override;

    // Handlers, callable without the window on screen.
    // Esc by the screen's steps, then the navigator's keys; true: key taken.
    virtual bool FormKeyDown(int tecla, Qt::KeyboardModifiers shift = Qt::NoModifier);
    // False: the form stays open. A row typed and not posted is saved or dropped only after the
    // question (a save that fails keeps the form open); then the header and line edits are
    // cancelled and what the screen's datasets hold uncommitted is rolled back.
    bool FormClose();

    // A header or line row being typed: a field changed, or a cell whose text was changed and not
    // yet put into its field. An empty row the grid opened by itself is not.
    bool TrabajoPendiente() const;
    // The question of a close with pending work (Si saves, No drops, Cancelar stays).
    static QString PreguntaCierre();

    // A run has changed these sales documents: the screen reads again what it shows of them. True:
    // something was read again. The notice calls it only with no row typed or in edit.
    virtual bool DocumentosCambiados(const std::vector<TDocumentoCambiado>& Documentos) = 0;

protected:
    // Names the form, gives it its caption and keeps it in `instancia` until it closes; the context
    // is what the screen and its parts work with.
    PantallaDocumento(const ContextoPantalla& contexto, QWidget* parent, const QString& nombre, const QString& titulo,
                      PantallaDocumento*& instancia);

    const ContextoPantalla contexto_;

    // The derived constructor names its pieces once its controls exist; the key preview starts then.
    void PreparaDocumento(PiezasDocumento piezas);

    // Esc: the screen's own first steps (other pages, a line being typed); false goes on with the
    // grid steps of EscapeDocumento, then the navigator.
    virtual bool TeclaEscape() { return EscapeDocumento(); }
    // Esc in the line grid in browse (the print routine); the header grid gets the focus after it.
    virtual void EscapeEnLineas() = 0;
    // The close's own steps: a refusal before anything is asked, and what follows the cancelled edits.
    virtual bool PermiteCerrar() { return true; }
    virtual void AlCerrar() {}

    // Esc on the grids: in the lines, their step; a header in edit or insert is dropped after the
    // close's question when something was typed in it; in the header grid the form closes; in the
    // process menu the header grid gets the focus. False: none applied.
    bool EscapeDocumento();
    // A row of the grid about to be left by Esc or by the focus: when something was typed in it, the
    // close's question (save, drop, stay). True: the edit may go (nothing typed, dropped, or saved);
    // false: the user stays on it, or its save was refused (and the reason shown).
    bool ResuelveTecleado(TIBGridGet* g);
    // The focus is on w or inside it.
    static bool Dentro(const QWidget* w);
    // For the derived destructor, first thing: the key preview off; and a form freed without
    // closing (program end) drops its edits and rolls back as the close does, without asking.
    void TerminaSinCerrar();

    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    // The typed rows saved by the grids' own save (Enter at the row's end); false: one is unsaved.
    bool GrabaPendiente();
    // The grid's typed row saved as Enter at its end would; false, with the reason shown, when not.
    bool GrabaTecleado(TIBGridGet* g);
    // The focus leaving a grid that drops its edit on leaving: true keeps it (the event is taken and
    // the focus goes back), after the question when something was typed.
    bool SaleDeGrid(QObject* objeto);
    void DesactivaTeclas();
    void CancelaEdiciones();
    void DeshaceTransacciones();
    void OlvidaInstancia();
    void AtiendeAviso(const std::vector<TDocumentoCambiado>& Documentos);

    PiezasDocumento piezas_;
    PantallaDocumento** instancia_;
    bool cerrado_ = false;
    bool teclas_ = false;
    bool resolviendo_ = false;
    // The click that took the focus from a row the user chose to stay on reaches nothing.
    bool anulaPulsacion_ = false;
};
