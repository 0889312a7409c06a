/*
 * Maintains the extra codes of one article in a grid bound, through SMultiCodigos, to the shared
 * dataset MultiCodigos(). The constructor builds the navigator bar, the menu combo and a single
 * page holding the grid, wires the grid and navigator callbacks, and then loads the rows with
 * CargaMultiCodigos. A posted row passes two steps in order. BMultiCodigosAntesValidarRegistro
 * gives a new row its key and article and records a failure in claveFallida_. The grid's AlPost
 * then either throws SinClave or saves. Escape closes the window only while no row is being typed;
 * otherwise the grid gets it.
 */
#include "ClienteServidor/Facturacion/prices/THMULTICODIGOS.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using AyudasPrecios::EnEdicion;

namespace {

// Thrown from the grid's post when the new row got no key: the row stays being typed.
struct SinClave : std::runtime_error {
    SinClave() : std::runtime_error("multi código sin clave") {}
};

}  // namespace

THMULTICODIGOS::THMULTICODIGOS(QWidget* parent)
    : FichaDialogo(QStringLiteral("HMULTICODIGOS"), QStringLiteral("Mantenimiento Multi Códigos"), parent) {
    // Default output choice: the listing's own selector, accepted unless the listing reports a
    // cancel.
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    auto* raiz = new QVBoxLayout(this);
    // The source is bound to the shared dataset, so the grid shows whatever
    // DMFactu().FMultiCodigos holds. It must exist before the grid's SetDataSource below.
    SMultiCodigos = new FuenteDatos(this);
    SMultiCodigos->setDataSet(&MultiCodigos());

    auto* barra = new QHBoxLayout;
    NMultiCodigos = new TIBNavegador(this);
    NMultiCodigos->setObjectName(QStringLiteral("NMultiCodigos"));
    EArticulo = new QLineEdit(this);
    EArticulo->setObjectName(QStringLiteral("EArticulo"));
    EArticulo->setReadOnly(true);
    EArticulo->setFocusPolicy(Qt::NoFocus);
    EArticulo->setMinimumWidth(240);
    AMultiCodigos = new QAction(QStringLiteral("Multi Códigos"), this);
    addAction(AMultiCodigos);
    // The menu's only action just puts the focus on the grid.
    connect(AMultiCodigos, &QAction::triggered, this, [this] { BMultiCodigos->setFocus(Qt::OtherFocusReason); });
    MCMultiCodigos = new TIBMenuCombo(this);
    MCMultiCodigos->setObjectName(QStringLiteral("MCMultiCodigos"));
    MCMultiCodigos->Etiqueta = QStringLiteral("&Menu MultiCodigos");
    MCMultiCodigos->ActionList = this;
    // The item is the action's text, with ActionList pointing at this window, whose actions
    // include AMultiCodigos.
    MCMultiCodigos->Items = QStringList{AMultiCodigos->text()};
    MCMultiCodigos->Loaded();
    MCMultiCodigos->setMinimumWidth(260);
    barra->addWidget(NMultiCodigos);
    barra->addWidget(EArticulo, 1);
    barra->addWidget(MCMultiCodigos);
    raiz->addLayout(barra);

    PMultiCodigos = new TIBPaginaControlGet(this);
    PMultiCodigos->setObjectName(QStringLiteral("PMultiCodigos"));
    auto* pagina = new QWidget(PMultiCodigos);
    pagina->setObjectName(QStringLiteral("TMultiCodigos"));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    PMultiCodigos->addTab(pagina, QStringLiteral("Multi Códigos"));
    // There is only one page, so its tab bar is hidden.
    PMultiCodigos->tabBar()->hide();
    raiz->addWidget(PMultiCodigos, 1);

    BMultiCodigos = new TIBGridGet(pagina);
    BMultiCodigos->setObjectName(QStringLiteral("BMultiCodigos"));
    BMultiCodigos->SetDataSource(SMultiCodigos);
    BMultiCodigos->Columns.Add(QStringLiteral("Referencia"), QStringLiteral("Referencia"), 220);
    BMultiCodigos->Columns.Add(QStringLiteral("Descripcion"), QStringLiteral("Descripción"), 260);
    BMultiCodigos->TipoInsercion = tiAppend;
    BMultiCodigos->TipoEdicion = teRapida;
    BMultiCodigos->InsertaAutomatic = true;
    BMultiCodigos->FilasPagina = 100;
    BMultiCodigos->SetOptions(BMultiCodigos->Options() | dgRowSelect | dgConfirmDelete);
    BMultiCodigos->Loaded();
    BMultiCodigos->AntesValidarRegistro = [this](QObject*) { BMultiCodigosAntesValidarRegistro(); };
    // claveFallida_ was set by the before-validation step of this same post. Throwing leaves the
    // row being typed instead of saving a row without Primario.
    BMultiCodigos->AlPost = [this](QObject*) {
        if (claveFallida_) throw SinClave();
        MultiCodigos().Graba();
    };
    BMultiCodigos->OnDblClick = [this](QObject*) { BMultiCodigos->EditaLinea(); };
    // Delete outside editing removes the current record, with the confirmation of dgConfirmDelete.
    // The key is then zeroed so the grid does not handle it a second time. While a row is being
    // typed, Delete goes to the cell editor.
    BMultiCodigos->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Delete && !EnEdicion(MultiCodigos())) {
            BMultiCodigos->BorraRegistro();
            tecla = 0;
        }
    };
    v->addWidget(BMultiCodigos);

    NMultiCodigos->AlPrimero = [this](QObject*) { MultiCodigos().Primero(); };
    NMultiCodigos->AlAnterior = [this](QObject*) { MultiCodigos().Anterior(); };
    NMultiCodigos->AlSiguiente = [this](QObject*) { MultiCodigos().Siguiente(); };
    NMultiCodigos->AlUltimo = [this](QObject*) { MultiCodigos().Ultimo(); };
    NMultiCodigos->AlInsertar = [this](QObject*) { BMultiCodigos->InsertaLinea(); };
    NMultiCodigos->AlEditar = [this](QObject*) { BMultiCodigos->EditaLinea(); };
    NMultiCodigos->AlBorrar = [this](QObject*) { BMultiCodigos->BorraRegistro(); };
    // Searching is not offered here; the navigator button only shows a notice.
    NMultiCodigos->AlBuscar = [](QObject*) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Opción no Disponible ..."));
    };
    NMultiCodigos->AlImprimir = [this](QObject*) { NMultiCodigosAlImprimir(); };
    NMultiCodigos->Loaded();
    FijaNavegador(NMultiCodigos);
    // Every close drops the pending row and rolls back what its transaction holds.
    FijaConjuntos({&MultiCodigos()}, lcPrecios);
    VistaPreviaTeclas();

    resize(820, 460);
    // The load happens at construction and reads DMFactu().ArticuloMultiCodigos, so the opener
    // must set the article before creating the window.
    CargaMultiCodigos();
    BMultiCodigos->setFocus(Qt::OtherFocusReason);
}

THMULTICODIGOS::~THMULTICODIGOS() { CierraAlDestruir(); }

// The dataset belongs to the data module and not to this window, so any other window using
// FMultiCodigos sees the same rows and cursor.
TIBDataGet& THMULTICODIGOS::MultiCodigos() const { return DMFactu().FMultiCodigos; }

void THMULTICODIGOS::CargaMultiCodigos() {
    TIBDataGet& m = MultiCodigos();
    shell::EjecutaComando(lcPrecios, "Multi códigos sin abrir", [&] {
        // Closing first lets the new SQL and parameter take effect. For example, article "A100"
        // yields only its rows, ordered by Referencia.
        m.close();
        m.selectSql = QStringList{QStringLiteral("select * from MultiCodigos"),
                                  QStringLiteral("where Articulo = :InCodigo"), QStringLiteral("order by Referencia")};
        m.param(QStringLiteral("InCodigo")).setString(DMFactu().ArticuloMultiCodigos);
        m.open();
    });
}

void THMULTICODIGOS::BMultiCodigosAntesValidarRegistro() {
    // The flag is reset on each validation, so an earlier failure does not refuse a later, correct
    // post.
    claveFallida_ = false;
    TIBDataGet& m = MultiCodigos();
    // Edits of an existing row keep their key and article; only an insert takes new ones.
    if (m.state() != fb::DataSetState::Insert) return;
    try {
        TDMProcesos& p = DMProcesos();
        p.Ejecuta(p.SPNuevoMultiCodigo);
        // The new key is the COD output of the stored procedure run just above. The article comes
        // from the same shared value the load used.
        m.fieldByName(QStringLiteral("Primario")).setValue(p.SPNuevoMultiCodigo.Salida(QStringLiteral("COD")));
        m.fieldByName(QStringLiteral("Articulo")).setString(DMFactu().ArticuloMultiCodigos);
    } catch (const std::exception& e) {
        // The grid's check is the command: told once, and the row is refused by claveFallida_.
        claveFallida_ = true;
        qCWarning(lcPrecios) << "Multi código sin clave:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Grabando Multi Códigos ..."));
    }
}

void THMULTICODIGOS::NMultiCodigosAlImprimir() {
    const auto prepara = [this](IBQReportGet& listado) {
        // The listing reads through the grid's own source, so it prints the loaded rows in their
        // order.
        listado.DataSource = SMultiCodigos;
        listado.TituloListado = QStringLiteral("LISTADO MULTICODIGOS");
        listado.CondicionesA =
            QStringList{QStringLiteral("Articulo: "), DMFactu().ArticuloMultiCodigos, EArticulo->text()};
        listado.GetCamposReport.Clear();
        AyudasPrecios::Columna(listado, *SMultiCodigos, QStringLiteral("Referencia"), QStringLiteral("Referencia"),
                               tpSinPicture, 30);
        AyudasPrecios::Columna(listado, *SMultiCodigos, QStringLiteral("Descripcion"), QStringLiteral("Descripcion"),
                               tpSinPicture, 30);
        listado.TamanoLetra = 8;
        listado.OrientacionPapel = opPortrait;
    };
    AyudasPrecios::ImprimeLista(MultiCodigos(), prepara, EligeSalida, "Listado de multi códigos");
}

void THMULTICODIGOS::reject() {
    // Escape under a row being typed is the grid's: it cancels the row.
    if (EnEdicion(MultiCodigos())) return;
    FichaDialogo::reject();
}

bool THMULTICODIGOS::TeclaFicha(QObject*, QKeyEvent& tecla) {
    // A false return passes the key on, so other keys, and an Escape while typing, go to the grid.
    if (tecla.key() != Qt::Key_Escape || EnEdicion(MultiCodigos())) return false;
    reject();
    return true;
}

void RegistraTHMULTICODIGOS() {
    // Registered under the class name; the factory creates the window with the given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THMULTICODIGOS"),
                                              [](QWidget* padre) -> QWidget* { return new THMULTICODIGOS(padre); });
}
