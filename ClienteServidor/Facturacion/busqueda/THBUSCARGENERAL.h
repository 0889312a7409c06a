// The generic search: the one modal window through which every form looks a record up. The
// caller hands it a request (the kind and its inputs) and gets the chosen row back as a value,
// nothing on a cancel. The window frees itself when it closes.
//
// Tabs, datasets and grids are made on first use from the catalogue (CatalogoBusqueda.h); every
// dataset reads through a keyset pager, so a page costs the same on any table size.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>
#include <memory>
#include <optional>

#include "ClienteServidor/Facturacion/busqueda/ConsultaBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "IBObjetos/db/Transaction.h"

namespace fb {
class DataSet;
}

class QFrame;
class QLabel;
class QToolButton;
class QAction;
class TIBXComboGet;
class TIBEditGet;
class TIBPaginaControlGet;
class TIBMenuCombo;
class TIBDataGet;
class TPaginador2011;
class FuenteDatos;
class RejillaBusqueda;
struct PestanaBusqueda;

class THBUSCARGENERAL : public QDialog {
    Q_OBJECT
public:
    explicit THBUSCARGENERAL(QWidget* parent = nullptr);
    ~THBUSCARGENERAL() override;

    // Creates the window on the request, lets the caller set it up (IndiceBusqueda, the search
    // box) and shows it modally: the chosen row, or nothing when the user cancelled. A form that
    // runs its dialogs through a hook of its own passes it as ejecuta (exec by default).
    static std::optional<ResultadoBusqueda> Busca(const PeticionBusqueda& peticion, QWidget* padre = nullptr,
                                                  const std::function<void(THBUSCARGENERAL&)>& prepara = {},
                                                  const std::function<int(QDialog&)>& ejecuta = {});

    // The window as the form registry makes it, for the menus and hubs that still hand over
    // through the data modules' search fields (BusquedaPorCampos.cpp): it reads its request from
    // the fields as it is shown and writes its result back as it closes.
    static THBUSCARGENERAL* SobreCampos(QWidget* padre = nullptr);

    // ---- state
    PeticionBusqueda Peticion;    // what the caller asked for
    ResultadoBusqueda Resultado;  // what the grids' hooks wrote of the chosen row
    quint16 IndiceBusqueda = 0;  // the search-field entry some preparations start on
    int Pendiente = 2;           // the pending result: 1 chosen, 2 cancelled
    QString TextoBusqueda;       // the search text (S)
    bool Conteniendo = false;    // the user has left the search box once

    // ---- components (object names as the system names them)
    QFrame* Panel1 = nullptr;
    QLabel* Etiqueta = nullptr;
    QLabel* Image1 = nullptr;
    QToolButton* FBNuevo = nullptr;
    QToolButton* FBEditar = nullptr;
    QToolButton* FBVer = nullptr;
    TIBXComboGet* CBuscar = nullptr;
    TIBEditGet* EBuscar = nullptr;
    TIBPaginaControlGet* PBuscar = nullptr;
    TIBMenuCombo* MCBusquedas = nullptr;
    QObject* ActionList1 = nullptr;  // Buscar, Altas, Modificar, Observar, Deshacer, one per entity
    fb::Transaction TRGeneral;
    FuenteDatos* SGeneral = nullptr;  // the pager of the dataset the main grids show now

    // ---- tabs, datasets and grids by name, made on first use
    QWidget* Pagina(const QString& pestana);
    RejillaBusqueda* Rejilla(const QString& nombre);  // makes its tab when needed
    TIBDataGet& Conjunto(const QString& nombre);
    TPaginador2011& Fuente(const QString& conjunto);  // the dataset's pager
    bool Existe(const QString& nombre) const;         // the tab, grid or dataset was made already
    void MuestraPestana(const QString& pestana);      // the current page of PBuscar
    QString PestanaActual() const;
    void ApuntaSGeneral(const QString& conjunto);

    // ---- search fields
    void PonCampos(const QStringList& campos);  // clears CBuscar and adds them
    void SeleccionaCampo(int indice);           // -1: none
    void SeleccionaCampo(const QString& texto);
    int CampoActual() const;
    QString TextoCampo() const;

    // ---- the common steps of a tab preparation: search fields, the initial entry, the caption,
    // SGeneral at the tab's dataset, its query, the page.
    void PreparaComun(const QString& pestana, const QStringList& campos, int inicial, const QString& titulo);
    // Runs the tab's preparation from the catalogue.
    void PreparaPestana(const QString& pestana);

    // ---- queries
    EntradaConsulta Entrada() const;
    // Builds the dataset's query from the catalogue and opens it (paged where the table says).
    // A typed value the query cannot use shows the search's own message and leaves the dataset
    // closed; false then. A server error is shown as the data layer shows it; false too.
    bool Consulta(const QString& conjunto);
    // The table's query (the catalogue's for the dataset when none is given) built from the given
    // entry and opened; a value the field cannot take empties the list and tells the user why.
    bool ConsultaTabla(const QString& conjunto, const EntradaConsulta& entrada,
                       const ConsultaBusqueda* tabla = nullptr);
    // Opens the dataset on a statement built elsewhere, as Consulta does.
    bool AbreConsulta(const QString& conjunto, const SentenciaSQL& sentencia, bool paginada);
    // Whether the keyset pager can page a statement: one FROM line that names no procedure, its
    // single ORDER BY last and ascending, no union, grouping or DISTINCT. Otherwise it opens whole.
    static bool PuedePaginar(const QStringList& lineas);
    // A select list and its FROM written on one line become two, so that the pager finds them.
    static void SeparaFrom(QStringList& lineas);
    // A display format for a field of a dataset, kept over every later open.
    void PonFormato(const QString& conjunto, const QString& campo, const QString& formato);

    // ---- the window's life
    void FormCreate();
    void FormActivate();
    void FormClose();
    void CBuscarExit();
    void EBuscarExit();
    // Marks the choice and closes. Enter on a grid runs the tab's Devuelve hook and then closes
    // with OK, unless the hook called NoDevuelve (a cancel) or threw: a hook that throws (the read
    // failed) shows the error and closes as a cancel, so no caller takes a number left from an
    // earlier search. Called inside a hook it only marks; the close comes when the hook ends.
    void Devuelve();
    // Said by a Devuelve hook whose row carries nothing to return: the window closes as a
    // cancel and the result fields stay as they were.
    void NoDevuelve();
    // Enter on the grid of a tab, as its key handler runs it (the dataset must be open).
    void DevuelveRejilla(const QString& rejilla);
    // The window's result when it closes: the pending result, whatever asked for the close.
    void done(int r) override;
    // The result fields of the current kind emptied, as Escape does.
    void LimpiaResultados();

    // ---- new and edit from the search (THBUSCARGENERALNuevos.cpp)
    void FBNuevoClick();
    void FBEditarClick();

    // ---- entity menu and saved grid layouts (THBUSCARGENERALEntidades.cpp)
    void PreparaMenuEntidades();           // the entries of MCBusquedas for the edition and kind
    void MarcaEntidad();                   // the entry of TipoBusqueda marked in MCBusquedas
    void CambiaEntidad(const QString& entrada);  // the entity chosen in the menu
    void CargaParrillas();                 // the saved layouts of the grids that have them
    void RedimensionarParrillaExecute();   // saves the current grid's layout

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void VaciaConAviso(const QString& conjunto, const QString& mensaje);
    void CreaPestana(const PestanaBusqueda& definicion);
    void GridKeyDown(RejillaBusqueda* rejilla, int tecla);
    void GridDblClick(RejillaBusqueda* rejilla);
    fb::Transaction& TransaccionDe(const QString& conjunto);
    void ErrorAlAbrir(const QString& conjunto, const QString& motivo);
    void Vigila(QWidget* w);  // the window previews its keys
    void AplicaFormatos(const QString& conjunto);
    void AjustesRejilla(RejillaBusqueda* rejilla);  // the edition's and options' column changes
    void AjustesPagina(const QString& pestana);     // and the page's, once the page is made
    void ActivaTipo();                              // activation step 6 and 7
    void PreparaArticulosPrecios();                 // kind 26
    static QString FormatoDe(TIBDataGet& conjunto, const QString& campo);

    std::map<QString, std::vector<std::pair<QString, QString>>> formatos_;
    QStringList enPropio_;  // datasets whose own builder is running

    bool sobreCampos_ = false;  // made by SobreCampos: the request still to be read from the fields
    void LeeCampos();
    bool cerrado_ = false;
    bool devolver_ = false;   // the hook under way still wants its choice marked
    bool activando_ = false;
    bool enHook_ = false;     // a grid's hook is running: Devuelve only marks
    // Runs a grid's hook on the row; true when it completed and wants its choice marked.
    bool CorreHook(const QString& rejilla, const std::function<void(THBUSCARGENERAL&, fb::DataSet&)>& hook,
                   fb::DataSet& fila);

    std::map<QString, QWidget*> paginas_;
    std::map<QString, RejillaBusqueda*> rejillas_;
    // Transactions before the datasets on them, datasets before their pagers: each outlives
    // what uses it.
    std::map<QString, std::unique_ptr<fb::Transaction>> transacciones_;
    std::map<QString, std::unique_ptr<TIBDataGet>> conjuntos_;
    std::map<QString, std::unique_ptr<TPaginador2011>> fuentes_;
};
