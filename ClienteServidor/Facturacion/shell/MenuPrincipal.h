// The main window's menus as data: every item with its caption, shortcut, the form it opens, how,
// the right it asks and the preset steps; the dispatch that runs an item; and the option rules
// that decide which menu and items the user sees.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QWidget;
class TDMFactu;

// How an item opens its form.
enum class ComoAbre {
    Submenu,        // a top menu or submenu: no handler
    Modal,          // a new instance each click, shown modally
    Una,            // once: created while none exists, then shown modeless
    DeNuevo,        // anew: an open instance is closed first
    DeNuevoLimpia,  // anew, cleared
    Nueva,          // a new instance each click, modeless
    Rutina,         // no form of its own: a routine of the main window
};

// Marks of an item's row.
enum MarcaItem : unsigned {
    SinMarca = 0,
    TragaFallos = 1,       // any failure is swallowed (and logged)
    GuardaPeriodo = 2,     // "Error en Periodo ..." for a period of 2007 or lower
    RechazoSinAviso = 4,   // a refused right shows no box
    RechazoDosPuntos = 8,  // the refusal reads "Usuario No Autorizado .."
    DerechoPropio = 16,    // a routine that asks its right itself, in its own order: the dispatch does not
    PeriodoAntiguo = 32,   // "Error en Periodo ..." for a period after 2007, before the right is asked
};

// Preset steps: run in order over the form just created (or found) before it is shown. A step is
// "operation" or "operation=arguments"; two prefixes may stand before it:
//   @step                 only when the form has just been created (pattern once); the other
//                         patterns create a form on every click, so it always runs there
//   Option?step           only when the option switch is "Si"; "!Option?step" when it is not;
//                         "A|B?step" when either is "Si", "!A|B?step" when neither is
// Operations on the form (a name "Child.X" acts on the form's child object named Child):
//   titulo=Text           the caption
//   titulousuario=Text    the caption followed by the logged user's name in upper case
//   maximiza              maximized
//   tamano=W,H            resized
//   metodo=[Child.]Name[:a1,a2]  invokes the slot or Q_INVOKABLE method of that name whose
//                         parameter count matches, the texts converted to its parameter types
//   propiedad=[Child.]Prop:Value  writes the Qt property (enums by key name: "SelectRows")
//   hoy=[Child.]Prop      the date property written with today's date (the working clock)
//   pagina=Container:Page the child page Page of the QTabWidget/QStackedWidget Container is current
//   accion=Combo:Entry    the process combo (TIBMenuCombo) Combo shows Entry and runs its action
//   entradas=List:E1|E2   the entries replaced (a TIBMenuCombo, a QComboBox or a QListWidget)
//   indice=List:N         the entry N chosen, without running its action
//   etiqueta=Field:Text   the caption label of an in-house field rebuilt with Text
//   apaga=F1,F2           fields disabled and painted in the button-face colour
//   columna=Grid:N:titulo:Text / columna=Grid:N:campo:Field   a column of the in-house grid
//   rejilla=Grid:consulta|fila   the in-house grid in browse mode / whole-row selection
//   foco=Child            focus on that control
//   tabla=Entry           the code-table opener: caption "Mantenimiento Tablas" on creation,
//                         maximized, entry of CMTablas chosen and its action run, pending events
//                         (an empty Entry chooses nothing)
//   consulta=Entry        the masters-hub opener: caption "Mantenimiento Ficheros" on creation,
//                         maximized, entry of MCConsultas chosen and its action run when it has one
//   eventos               pending events processed
//   muestra               where the form is shown; the steps after it run once it is shown (a modal
//                         form: once it has closed). Without it the form is shown after the last step
// Operations of the main window and the data modules:
//   requiere=Option       the item does nothing unless the option is "Si" (checked first)
//   bloquea=Class:Text    while an instance of Class exists: warning Text and nothing more (first)
//   confirma=Text         confirmation box (No/OK); anything but OK ends the item
//   dmfactu=Field:Value   a hand-over field of TDMFactu (TipoBusqueda, TipoConsulta,
//                         TipoProductoMolde, TipoArticuloServicio)
//   departamento          the login's accounting department becomes 1 when it is 0
//   cierra=Class          an open instance of Class is closed and its global emptied
//   abreconsultas         AbreConsultas
//   reabremenu=a,b,c      ReabreMenu
//   rutina=Name           the routine registered under Name (RecargaFondo, ...); absent: logged
//   pulsa=Item            runs the item of that component name of the same menu
//   temporizador=Timer:para|arranca   the reminder ("Tempo") or message ("TiempoMensajes") timer
//                         of TDMProcesosCalendario stopped / restarted (logged while it has none)
//   crea                  a routine row: its form is created (not shown) for the steps after it
//                         and destroyed when the item ends
// A step naming a method, property or child the form lacks is logged and skipped.
struct ItemMenu {
    QString Nombre;       // component name ("Apuntes1")
    QString Titulo;       // caption ("Apuntes"); "-" is a separator
    QString Atajo;        // portable shortcut text ("F5", "Ctrl+Alt+B"); empty: none
    bool Visible = true;  // visibility at design; a hidden item with a shortcut still fires
    QString Padre;        // the top menu or submenu holding it; empty for a top menu
    QString Forma;        // class opened ("THAPUNTES"); empty for a routine
    ComoAbre Como = ComoAbre::Rutina;
    QString Derecho;    // right asked first; empty: none
    QString Manejador;  // handler; empty: Nombre + "Click"
    unsigned Marcas = SinMarca;
    QStringList Pasos;  // preset steps, run in order between creation and showing
    QString manejador() const { return Manejador.isEmpty() ? Nombre + QStringLiteral("Click") : Manejador; }
};

struct DefinicionMenu {
    QString Nombre;  // "MMenuFacturacion", "MMenuKestrima", "MMenuPeluqueria", "MMenuCunicultor", "MMenuReparacion"
    QList<ItemMenu> Items;                             // in menu order; top menus have an empty Padre
    const ItemMenu* Busca(const QString& Item) const;  // by component name; null when absent
};

const QList<DefinicionMenu>& MenusPrincipales();
const DefinicionMenu* BuscaMenu(const QString& Nombre);

// The handlers of the routine rows without steps of their own, each once, in menu order: a routine
// registered under each name runs them (the dispatch registers a few itself: TieneRutina tells).
// An item whose routine nobody registered tells the user, as an absent form does.
QStringList ManejadoresRutina();

// Runs menu items: the right, the period guard, the pattern, the preset steps. Forms come from
// the form registry: an absent one gives the registry's message.
class DespachoMenu {
public:
    DespachoMenu(TDMFactu& dm, QWidget* Principal);

    // The routine run by items whose handler has this name. The dispatch registers the routines
    // of the accounting and treasury menus it runs itself ("ReleerMensajes1Click",
    // "DescargaRiesgos1Click", "MenuFechaBloqueoClick", "DesbloqueoContabilidad1Click");
    // registering a name again replaces it.
    void RegistraRutina(const QString& Manejador, std::function<void()> Rutina);
    bool TieneRutina(const QString& Manejador) const;

    // Errors: the swallowing rows log them; any other reaches the user as an error box.
    void Ejecuta(const ItemMenu& Item);
    // By the item's component name within a menu; false when there is no such item.
    bool Ejecuta(const QString& Menu, const QString& Item);

    // The live instance of a form opened by the menu (the system's global); null when none.
    QWidget* Instancia(const QString& Clase) const;
    // A form that a routine of the main window opened (the counter sale, ...): the items that
    // close it or refuse while it is open see it.
    void RegistraInstancia(const QString& Clase, QWidget* Forma);

    // How a modeless form is shown: the main window puts it into its MDI area. Default: show()
    // as a window of its own.
    std::function<void(QWidget*)> MuestraHija;
    // How a form is shown modally; its result. Default: exec() of a QDialog, or a modal loop
    // until the window closes. Tests answer here.
    std::function<int(QWidget*)> MuestraModal;
    // A menu item's caption changed by a routine ("Fecha Bloqueo     15/03"): the main window
    // recaptions that item in every menu.
    std::function<void(const QString& Item, const QString& Titulo)> TituloItem;

    void AbreConsultas();
    // Shows a form modally the way the items do (MuestraModal, else exec); its modal result.
    int EjecutaModal(QWidget* Forma) { return Muestra(Forma, true); }
    // Replays Alt, Enter, Right a times, Down b times and, when c > 0, Right and Down c times to
    // the focused widget (the main window when none), each a press and a release.
    void ReabreMenu(int a, int b, int c);

private:
    struct Contexto;  // DespachoPasos.h
    void EjecutaItem(const ItemMenu& Item, const QString& Menu);
    bool Autorizado(const ItemMenu& Item);
    bool PreCondiciones(const ItemMenu& Item);
    // An absent form is told by Titulo, the caption the user chose it by.
    QWidget* CreaForma(const QString& Clase, const QString& Titulo = QString());
    int Muestra(QWidget* w, bool Modal);  // the modal result; 0 for a modeless form
    bool EjecutaPasos(Contexto& c, qsizetype Desde, qsizetype Hasta);
    void EjecutaPaso(Contexto& c, const QString& Paso);
    void CierraInstancia(const QString& Clase);
    void RegistraRutinasPropias();
    void AbreConsultasInterno();
    void FechaBloqueo();

    TDMFactu& dm_;
    QWidget* principal_;
    std::map<QString, std::function<void()>> rutinas_;
    std::map<QString, QPointer<QWidget>> instancias_;
};

// What the option rules act on: the main window, or a recorder in tests.
class EstadoMenus {
public:
    virtual ~EstadoMenus() = default;
    virtual void MuestraItem(const QString& Item, bool Visible) = 0;
    virtual void HabilitaItem(const QString& Item, bool Habilitado) = 0;
    virtual void PonMenu(const QString& Menu) = 0;  // the window's menu bar
    virtual void MuestraBotonesTactiles(bool Visibles) = 0;
    virtual void DesplazaBotonesTactiles() = 0;  // once per run, on 1024-wide screens
    virtual void BotonesFichaje() = 0;           // the clock-in buttons, focused
    virtual void TituloBoton(const QString& Boton, const QString& Titulo) = 0;
    virtual void MuestraAutoVenta(bool Visible) = 0;  // the van-sale switch
    virtual int AnchoPantalla() const = 0;
};

// The rules applied on every activation of the main window, in their order.
void AplicaReglasOpciones(TDMFactu& dm, EstadoMenus& Estado, bool PrimeraActivacion);

// An option switch by its item name ("PantallaTactilCV", "TrabajoParcialPR", "Peluqueria", ...),
// as the menu tables name them; empty for a name the menus do not know (logged).
QString ValorOpcionMenu(const QString& Opcion);
