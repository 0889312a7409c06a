// The frame every code-table card shares: the code and name panel at the top bound to the shared
// dataset the caller left in insert or edit state, the process-menu combo, pages with hidden tabs
// ending in the page "Fin" that holds the save button, Escape and End, the save through
// GrabacionFamilia after the member's checks, and the pending edit cancelled on every close.
// A member builds its own fields and says its checks, its save steps and what it leaves behind.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/masters/FichaDialogo.h"
#include "ClienteServidor/Facturacion/tables/GrabacionFamilia.h"

class FuenteDatos;
class QBoxLayout;
class QGridLayout;
class TIBBoton;
class TIBDataGet;
class TIBGet;
class TIBMenuCombo;
class TIBPaginaControlGet;

class FichaFamilia : public FichaDialogo {
    Q_OBJECT
public:
    // A card on the shared dataset; objeto is the form's object name ("HALMACENES").
    FichaFamilia(TIBDataGet& conjunto, const QString& objeto, QWidget* parent = nullptr);
    ~FichaFamilia() override;

    TIBDataGet& Conjunto() const { return conjunto_; }
    // The data source the card's fields are bound to.
    FuenteDatos* SDatos = nullptr;
    // The dataset holds a new row.
    bool Insertando() const;
    // The dataset holds a new or changed row.
    bool Editando() const;

    // Controls that callers reach by name. ECodigo is always "ECodigo" unless the member names it
    // otherwise (ECodigoConcepto); the name field is "EDenominacion" or the member's (EFormato).
    TIBGet* ECodigo = nullptr;
    TIBGet* EDenominacion = nullptr;
    TIBMenuCombo* MenuProcesos = nullptr;
    TIBPaginaControlGet* Paginas = nullptr;
    QWidget* TFin = nullptr;
    TIBBoton* BGrabar = nullptr;

    // The save command: Valida(), then the family save with Pasos() under CodigoGrabacion(). A
    // save closes the card with OK after Grabado(); a refusal or a failed post keeps it open with
    // what was typed, in insert or edit state.
    Q_INVOKABLE void Grabar();
    // The result of the last Grabar: true once saved.
    bool Guardada() const { return guardada_; }

protected:
    // ---- Building, called from the member's constructor in this order.
    // The top panel: one bound field per call, the code first. ancho 0: as wide as the panel.
    TIBGet* CampoPanel(const char* nombre, const QString& columna, const QString& titulo, int ancho = 0);
    // A page before "Fin"; its grid layout (labels in column 0) is Rejilla(pagina).
    QWidget* Pagina(const char* nombre, const QString& titulo);
    QGridLayout* Rejilla(QWidget* pagina) const;
    // A bound field on a page, in the next row of its grid (or at fila, columna when given).
    TIBGet* Campo(QWidget* pagina, const char* nombre, const QString& columna, const QString& titulo, int ancho = 0,
                  int fila = -1, int columnaRejilla = 0);
    // The page "Fin" with the save button's text ("Grabar" or "GRABAR"); ajusta: the button fills
    // the page, with 20 pixels left and right and 18 top and bottom, whenever the page is entered.
    void CreaFin(const QString& textoBoton, bool ajusta = true);
    // The process-menu combo: its caption ("&Menu Almacenes") and its entries; each entry shows
    // its page (none: nothing) and focuses its control (none: the page).
    struct EntradaMenu {
        QString texto;
        QWidget* pagina = nullptr;
        QWidget* foco = nullptr;
    };
    void CreaMenu(const QString& etiqueta, const QList<EntradaMenu>& entradas);
    // Call last: hides the tabs, shows the first page, wires the code field's exit to
    // SalidaCodigo and the keys.
    void Termina();
    // The ending of a card that is only its top panel: "Fin" with "GRABAR", the menu "&Menu"
    // offering it, and Termina().
    void TerminaSencilla();
    // A card that is only its top panel: its caption (empty: none), its fields in order, and
    // TerminaSencilla().
    struct CampoArriba {
        const char* nombre;   // "ECodigo"
        const char* columna;  // "CodigoLinea"
        const char* titulo;   // "Código"
        int ancho = 0;
    };
    void MontaSencilla(const QString& titulo, const std::vector<CampoArriba>& campos);
    // The button "Av.Pag." (BAvPag) that shows "Fin" and focuses the save. On a page's grid: in
    // the next row at the right, the rows below stretched.
    TIBBoton* AvPagEnRejilla(QWidget* pagina);
    // In a footer under the column v, at the right.
    TIBBoton* AvPagAlPie(QWidget* contenido, QBoxLayout* v);
    // Leaving the code of a new row through the member's rule: none keeps the focus on the code;
    // a changed code is shown and put into its column.
    void SalidaCodigoRegla(const std::function<std::optional<QString>(const QString&)>& regla,
                           const QString& columna);
    // The reselection by key and the repositioning on the named rows of a table, ordered by key.
    static void PasosPorClave(PasosGrabacion& p, const QString& tabla, const QString& clave);

    // ---- What a member says.
    // The checks of the save in order; the first failure has been told (Rehusa) and gives false.
    virtual bool Valida() = 0;
    // The code the save starts from, as the member reads it (the field's text or the key column).
    virtual QString CodigoGrabacion() = 0;
    // The member's save steps.
    virtual PasosGrabacion Pasos() = 0;
    // After a save, with the final code: the exchange fields of TDMFactu the member fills.
    virtual void Grabado(const QString& codigo) { (void)codigo; }
    // Leaving the code field (algorithm of the member; nothing by default).
    virtual void SalidaCodigo() {}

    // A refusal: the box (error, or warning when aviso), the page shown and the control focused;
    // gives false so that a check reads "return Rehusa(...)".
    bool Rehusa(const QString& mensaje, QWidget* pagina, QWidget* foco, bool aviso = false);
    // Shows a page and focuses a control of it.
    void MuestraPagina(QWidget* pagina, QWidget* foco);

    // Escape closes (and cancels); End shows "Fin" and focuses the save button when FinConEnd.
    bool FinConEnd = false;
    // The pending edit is cancelled through TIBDataGet::Cancela (which fires the move event)
    // rather than a plain cancel.
    bool CancelaConMovimiento = false;

    // Every close (Escape, the window's, the card's destruction, a close while hidden) cancels the
    // pending edit; a save has left none.
    void Cierre() override;
    bool TeclaFicha(QObject* destino, QKeyEvent& tecla) override;

private:
    TIBDataGet& conjunto_;
    QWidget* panel_ = nullptr;
    bool guardada_ = false;
    QList<EntradaMenu> entradas_;
};
