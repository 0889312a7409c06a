// The frame every card dialog of masters, prices and tables shares: the keys the card sees before
// its controls (the old key preview), the first activation run once, the close routine run once
// however the card goes (save, Escape, the window's close, its destruction), the save page "Fin"
// whose button fills it, and the close of the datasets it edits: their pending edit dropped and
// what their transactions hold uncommitted rolled back, never committed. A card says what it does
// in each. A close of the user's (Escape, the window's close, a cancel) with typing not saved asks
// first: save through the card's own save command, leave, or stay.
#pragma once

#include <QDialog>
#include <QLoggingCategory>
#include <QStringList>
#include <functional>
#include <vector>

class QKeyEvent;
class TIBBoton;
class TIBDataGet;
class TIBNavegador;
class TIBPaginaControlGet;
namespace fb {
class DataSet;
}

class FichaDialogo : public QDialog {
    Q_OBJECT
public:
    // objeto: the form's object name ("HCUENTAS"); titulo: its caption.
    FichaDialogo(const QString& objeto, const QString& titulo, QWidget* parent = nullptr);
    ~FichaDialogo() override;

    // The activation's work (Activacion), once: the first show runs it unless a caller did. A card
    // that reloads (RecargaAlActivar) runs it at every call, show and return from another window,
    // except while a row of its datasets (FijaConjuntos) is being typed: the searches fill that row.
    void FormActivate();
    // The close's work (Cierre); once only until the card closes again, so that the destruction
    // of a closed card does not repeat it.
    void FormClose();
    // Every close runs the close's work first, with result() already the new one. A close that is
    // no save, with typing pending, asks first (PuedeSalir).
    void done(int resultado) override;

    // Something typed and not saved: a field of the card's datasets changed since the card was
    // shown, or a focused field or cell whose text was not yet handed to its column.
    bool TrabajoPendiente() const;

protected:
    virtual void Activacion() {}
    virtual void Cierre() {}
    // A key the card takes before its controls, at its first delivery only (to destino, the
    // focused control or the card); true when taken.
    virtual bool TeclaFicha(QObject* destino, QKeyEvent& tecla) {
        (void)destino;
        (void)tecla;
        return false;
    }

    // Starts the key preview: the last line of the member's constructor. A closed card sees no
    // more keys until it is shown again.
    void VistaPreviaTeclas();
    // The first line of the member's destructor: no more keys, and the close's work while the
    // member is whole.
    void CierraAlDestruir();
    // True while the card goes: leaving a field then is no exit of the user's.
    bool Cerrando() const { return cerrando_; }
    // True when the card goes without a close of the user's (its owner destroys it).
    bool Destruyendo() const { return destruyendo_; }

    // The navigator of the card's list: it sees the keys before the card, for as long as the card.
    void FijaNavegador(TIBNavegador* navegador);

    // The activation reloads what other windows may have changed (see FormActivate).
    void RecargaAlActivar() { recarga_ = true; }

    // The data module's datasets the card edits (they stay open after it). Every close, after the
    // card's own close work, drops their pending edit (CancelaPendiente, with movimiento) and rolls
    // back, retaining, what their transactions still hold uncommitted: only a save commits.
    void FijaConjuntos(std::vector<TIBDataGet*> conjuntos, QMessageLogger::CategoryFunction categoria,
                       bool movimiento = true);

    // The card's own save command, which closes the card on success, and the datasets whose typing
    // it saves (besides those of FijaConjuntos). A card with one asks save, discard or stay; one
    // without asks only whether the typing may be lost.
    void FijaGrabacion(std::function<void()> graba, std::vector<const fb::DataSet*> vigilados = {});

    // The card's page control and its save page; grabar (when given) fills fin whenever the page
    // is shown or changes size.
    void FijaPaginas(TIBPaginaControlGet* paginas, QWidget* fin = nullptr, TIBBoton* grabar = nullptr);
    // Shows a page of the card's page control (none: the page stays) and focuses a control.
    void Pagina(QWidget* pagina, QWidget* foco);
    // The big bold save button of "Fin", its text raised by puntos (or at that size when
    // absoluto), laid by FijaPaginas.
    static TIBBoton* BotonFin(QWidget* pagina, const char* nombre, const QString& texto, int puntos,
                              bool absoluto = false);

    // The pending edit of the card's row dropped as the card goes, through TIBDataGet::Cancela
    // (which fires the move event) or, without movimiento, a plain cancel. A failure of the
    // handlers it fires is logged under categoria and the close goes on.
    static void CancelaPendiente(TIBDataGet& conjunto, QMessageLogger::CategoryFunction categoria, const char* que,
                                 bool movimiento = true);

    bool eventFilter(QObject* objeto, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    // The question of a close with typing pending; true: the close goes on.
    bool PuedeSalir();
    std::vector<const fb::DataSet*> Vigilados() const;
    void FotografiaDatos();  // what the watched datasets hold as the card is shown
    std::function<void()> graba_;
    std::vector<const fb::DataSet*> vigilados_;
    std::vector<QStringList> fotos_;
    bool preguntando_ = false;

    TIBPaginaControlGet* paginas_ = nullptr;
    QWidget* fin_ = nullptr;
    TIBBoton* grabar_ = nullptr;
    void Teclas(bool si);
    bool teclas_ = false;     // the card wants the key preview
    bool instalado_ = false;  // the application's filter is on
    bool activada_ = false;
    bool recarga_ = false;
    bool cerrada_ = false;
    bool cerrando_ = false;
    bool destruyendo_ = false;
    TIBNavegador* navegador_ = nullptr;
    std::vector<TIBDataGet*> conjuntos_;
    QMessageLogger::CategoryFunction categoria_ = nullptr;
    bool movimiento_ = true;
};
