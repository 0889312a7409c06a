/*
 * A dialog that lists the companies in a four-column table and switches the running program to the
 * one the user picks. The first Empresas action asks TDMFactu for a grid whose row 0 holds the
 * captions, and PonFilas copies it into the table. LocalizaEmpresa reads the table back through
 * Filas and searches it with BuscaFila. CambiaEmpresa takes the database file from the current row
 * and writes it to TAp().BaseDatos, reconnects, reloads the company parameters, sets Cambiada and
 * closes. The dialog and TDMFactu share TAp().BaseDatos and NumeroAlmacenes, so EmpresasExecute
 * restores BaseDatos around the listing.
 */
#include "ClienteServidor/Facturacion/shell/THSELECCIONEMPRESA.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The table's column indexes. Column 0 is an empty marker, so the grid's three values go to
// columns 1 to 3.
enum Columna { ColVacia = 0, ColNombre = 1, ColFichero = 2, ColAlmacenes = 3 };

// The hourglass while the list is made, back to normal however the fill ends.
struct CursorEspera {
    // Qt stacks override cursors, so each constructor is paired with exactly one restore in the
    // destructor. This holds on every way out of EmpresasExecute, including its early return and
    // any exception.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// dm is kept by reference, so the data module must outlive the dialog. FormCreate runs only after
// every widget it touches exists.
THSELECCIONEMPRESA::THSELECCIONEMPRESA(TDMFactu& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("HSELECCIONEMPRESA"));
    setWindowTitle(QStringLiteral("Empresas"));
    resize(532, 433);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(4);

    auto* cabecera = new QFrame(this);
    cabecera->setObjectName(QStringLiteral("PCabecera"));
    cabecera->setFrameShape(QFrame::StyledPanel);
    auto* capaCabecera = new QHBoxLayout(cabecera);
    LTitulo = new QLabel(QStringLiteral("Selección Empresas y Periodos"), cabecera);
    LTitulo->setObjectName(QStringLiteral("LTitulo"));
    QFont grande = LTitulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    LTitulo->setFont(grande);
    LTitulo->setAlignment(Qt::AlignCenter);
    capaCabecera->addWidget(LTitulo);
    raiz->addWidget(cabecera);

    ASeleccion = new QActionGroup(this);
    ASeleccion->setObjectName(QStringLiteral("ASeleccion"));
    // With no exclusion the group only gathers the three actions for the menu combo; none of them
    // unchecks the others.
    ASeleccion->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    Empresas = new QAction(QStringLiteral("Empresas"), ASeleccion);
    Empresas->setObjectName(QStringLiteral("Empresas"));
    Periodos = new QAction(QStringLiteral("Periodos"), ASeleccion);
    Periodos->setObjectName(QStringLiteral("Periodos"));
    BuscaEmpresa = new QAction(QStringLiteral("Busca Empresa"), ASeleccion);
    BuscaEmpresa->setObjectName(QStringLiteral("BuscaEmpresa"));
    BuscaEmpresa->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    BuscaEmpresa->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // An action's shortcut only fires once the action is added to a widget. Adding the group to
    // the dialog makes Ctrl+F work while focus is anywhere inside it.
    addActions(ASeleccion->actions());
    connect(Empresas, &QAction::triggered, this, [this] { EmpresasExecute(); });
    connect(Periodos, &QAction::triggered, this, [this] { PeriodosExecute(); });
    connect(BuscaEmpresa, &QAction::triggered, this, [this] { BuscaEmpresaExecute(); });

    MCConfigurador = new TIBMenuCombo(this);
    MCConfigurador->setObjectName(QStringLiteral("MCConfigurador"));
    MCConfigurador->Etiqueta = QStringLiteral("Opciones");
    MCConfigurador->ActionList = ASeleccion;
    MCConfigurador->Items = QStringList{Empresas->text(), Periodos->text(), BuscaEmpresa->text()};
    MCConfigurador->setMinimumHeight(30);
    raiz->addWidget(MCConfigurador);

    PSeleccionEmpresa = new TIBPaginaControlGet(this);
    PSeleccionEmpresa->setObjectName(QStringLiteral("PSeleccionEmpresa"));
    TSeleccionEmpresa = new QWidget;
    TSeleccionEmpresa->setObjectName(QStringLiteral("TSeleccionEmpresa"));
    auto* capaPagina = new QVBoxLayout(TSeleccionEmpresa);
    capaPagina->setContentsMargins(0, 0, 0, 0);
    LEmpresas = new QTableWidget(0, 4, TSeleccionEmpresa);
    LEmpresas->setObjectName(QStringLiteral("LEmpresas"));
    LEmpresas->setSelectionBehavior(QAbstractItemView::SelectRows);
    LEmpresas->setSelectionMode(QAbstractItemView::SingleSelection);
    LEmpresas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LEmpresas->setTabKeyNavigation(false);
    LEmpresas->verticalHeader()->hide();
    // The row height is the font height plus 4, but never under 18 pixels.
    LEmpresas->verticalHeader()->setDefaultSectionSize(qMax(18, LEmpresas->fontMetrics().height() + 4));
    LEmpresas->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Denominación"), QStringLiteral("Nemotécnico"), QStringLiteral("Almacenes")});
    // The name takes what the form's width leaves; the warehouses fit their header.
    QHeaderView* cabeceras = LEmpresas->horizontalHeader();
    // The minimum is lowered to 11 so that the Fixed marker column can really be 11 pixels wide.
    cabeceras->setMinimumSectionSize(11);
    cabeceras->setSectionResizeMode(ColVacia, QHeaderView::Fixed);
    cabeceras->setSectionResizeMode(ColNombre, QHeaderView::Stretch);
    cabeceras->setSectionResizeMode(ColAlmacenes, QHeaderView::ResizeToContents);
    LEmpresas->setColumnWidth(ColVacia, 11);
    LEmpresas->setColumnWidth(ColNombre, 228);
    // The file column keeps the default interactive mode, so 186 stays its width until the user
    // drags it.
    LEmpresas->setColumnWidth(ColFichero, 186);
    // The filter lets Enter on the table switch company, as a double click does.
    LEmpresas->installEventFilter(this);
    connect(LEmpresas, &QTableWidget::cellDoubleClicked, this, [this] { CambiaEmpresa(); });
    capaPagina->addWidget(LEmpresas);
    PSeleccionEmpresa->addTab(TSeleccionEmpresa, QStringLiteral("Seleccion"));
    PSeleccionEmpresa->Loaded();
    raiz->addWidget(PSeleccionEmpresa, 1);

    // If the box is cancelled, the preset comes back, so the search then looks for the current
    // row's name again.
    PideTexto = [this](const QString& Titulo, const QString& Etiqueta, const QString& Valor) {
        bool aceptado = false;
        const QString texto = QInputDialog::getText(this, Titulo, Etiqueta, QLineEdit::Normal, Valor, &aceptado);
        return aceptado ? texto : Valor;
    };

    FormCreate();
}

void THSELECCIONEMPRESA::FormCreate() {
    // The page control has a single page, so its tab bar only takes up room.
    PSeleccionEmpresa->tabBar()->hide();
    PSeleccionEmpresa->setCurrentWidget(TSeleccionEmpresa);
    PrimeraVez = true;
}

// Row 0 of Rejilla holds the captions and rows 1 onward hold the data. For example, a grid of 4
// lists gives 3 table rows. A caption row with fewer than 3 entries keeps the old headers, and
// short rows get empty cells through value(). An empty grid gives 0 rows, not -1.
void THSELECCIONEMPRESA::PonFilas(const QList<QStringList>& Rejilla) {
    if (!Rejilla.isEmpty() && Rejilla.first().size() >= 3)
        LEmpresas->setHorizontalHeaderLabels({QString(), Rejilla[0][0], Rejilla[0][1], Rejilla[0][2]});
    const int filas = static_cast<int>(Rejilla.size()) - 1;
    LEmpresas->setRowCount(qMax(0, filas));
    for (int i = 0; i < filas; ++i) {
        const QStringList& fila = Rejilla[i + 1];
        LEmpresas->setItem(i, ColVacia, new QTableWidgetItem);
        for (int c = 0; c < 3; ++c) LEmpresas->setItem(i, c + 1, new QTableWidgetItem(fila.value(c)));
    }
    // Selecting row 0 gives the table a current row at once, so Enter or a search works without a
    // click.
    if (filas > 0) LEmpresas->selectRow(0);
}

void THSELECCIONEMPRESA::EmpresasExecute() {
    // The list is filled only once. After a complete fill, further calls return here.
    if (!PrimeraVez) return;
    LEmpresas->setFocus();
    CursorEspera espera;
    // Listing the folder names its first company: the connected one stays named until a switch.
    TRegistroAp& ap = TAp();
    const QString conectada = ap.BaseDatos;
    QList<QStringList> rejilla;
    try {
        // EligeBaseDatos can leave ap.BaseDatos set to another company. It is put back before the
        // list is built, and again in the catch.
        dm_.EligeBaseDatos();
        ap.BaseDatos = conectada;
        dm_.MontaListaEmpresas(rejilla);
    } catch (const std::exception& e) {
        // The rows made so far stay; the next Empresas fills again.
        ap.BaseDatos = conectada;
        qCWarning(lcShell, "Lista de empresas incompleta: %s", e.what());
        // PrimeraVez stays true, so the next Empresas action rebuilds the whole list.
        PonFilas(rejilla);
        return;
    }
    PonFilas(rejilla);
    PrimeraVez = false;
    LEmpresas->setFocus();
}

// Nothing is asked of it.
void THSELECCIONEMPRESA::PeriodosExecute() {}

void THSELECCIONEMPRESA::BuscaEmpresaExecute() { LocalizaEmpresa(); }

// Each returned row starts at the name column, skipping the marker. So index 0 is the name that
// BuscaFila compares, followed by the file and the warehouses. A missing cell becomes an empty
// string.
QList<QStringList> THSELECCIONEMPRESA::Filas() const {
    QList<QStringList> filas;
    for (int i = 0; i < LEmpresas->rowCount(); ++i) {
        QStringList fila;
        for (int c = ColNombre; c <= ColAlmacenes; ++c) {
            const QTableWidgetItem* celda = LEmpresas->item(i, c);
            fila << (celda ? celda->text() : QString());
        }
        filas << fila;
    }
    return filas;
}

// The match ignores case and looks for the text anywhere in the name. For example, "sur" matches
// "ALMACENES SUR SL" through "SUR". The first matching row wins, even if a later row matches
// exactly.
int THSELECCIONEMPRESA::BuscaFila(const QList<QStringList>& Filas, const QString& Texto) {
    if (Texto.isEmpty()) return -1;
    const QString buscado = Texto.toUpper();
    for (int i = 0; i < Filas.size(); ++i)
        if (Filas[i].value(0).toUpper().contains(buscado)) return i;
    return -1;
}

void THSELECCIONEMPRESA::LocalizaEmpresa() {
    // currentRow is -1 when no row is current, and then the box opens empty.
    const int actual = LEmpresas->currentRow();
    const QTableWidgetItem* nombre = actual >= 0 ? LEmpresas->item(actual, ColNombre) : nullptr;
    const QString texto =
        PideTexto(QStringLiteral("Empresas"), QStringLiteral("Nombre Empresa"), nombre ? nombre->text() : QString());
    const int fila = BuscaFila(Filas(), texto);
    // When nothing matches, the selection stays where it was.
    if (fila >= 0) LEmpresas->selectRow(fila);
}

// The configuration is opened first and closed last, so that the loads in between can read it.
void THSELECCIONEMPRESA::RecargaParametros() {
    // Each step on its own: one that fails is told and the next runs all the same.
    const auto paso = [](const QString& Error, const std::function<void()>& Carga) {
        shell::EjecutaComando(lcShell, Error, Carga, {Error + QStringLiteral("\n\n"), true});
    };
    paso(QStringLiteral("Error Abriendo Items ..."), [this] { dm_.Aplicacion->AbreConfiguracion(); });
    paso(QStringLiteral("Error Cargando Parametros Comunes ..."), [this] { dm_.CargaParametrosEmpresa(); });
    paso(QStringLiteral("Error Cargando Parametros Ventas ..."), [this] { dm_.CargaOpcionesVentas(); });
    paso(QStringLiteral("Error Cargando Parametros Compras ..."), [this] { dm_.CargaOpcionesCompras(); });
    paso(QStringLiteral("Error Cargando Parametros Kestrima ..."), [this] { dm_.CargaParametrosProtesis(); });
    paso(QStringLiteral("Error Cargando Parametros Textil ..."), [this] { dm_.CargaParametrosTextil(); });
    paso(QStringLiteral("Error Cargando Parametros Produccion ..."), [this] { dm_.CargaParametrosFabricacion(); });
    try {
        dm_.Aplicacion->CierraConfiguracion();
    } catch (const std::exception& e) {
        // Everything has been read by now: an unclosed read only ends with its transaction.
        qCWarning(lcShell, "No se pudo cerrar la configuración: %s", e.what());
    }
}

void THSELECCIONEMPRESA::CambiaEmpresa() {
    const int fila = LEmpresas->currentRow();
    // An empty list has no company to choose.
    if (fila < 0) return;
    // A row without a file cell switches to an empty database name.
    const QTableWidgetItem* celda = LEmpresas->item(fila, ColFichero);
    TRegistroAp& ap = TAp();
    // This is checked after the connection: if the program is ending or about to reload, the
    // dialog closes without loading any parameters.
    const auto terminando = [this] {
        const ModulosDatos* m = ModulosDatos::instancia();
        return dm_.FinAplicacion || (m && m->RecargaTrasAjuste);
    };
    bool conectada = false;
    try {
        // The old connection is dropped before BaseDatos changes. If the connection throws,
        // TerminaAplicacion runs, conectada stays false, and the dialog closes below.
        dm_.DataFactu.disconnect();
        ap.BaseDatos = celda ? celda->text() : QString();
        // A database error is told there, and ends the program.
        conectada = dm_.ConectaBaseDatos();
    } catch (const std::exception& e) {
        // Neither the old company nor the new one is open as it should be: nothing can go on.
        qCWarning(lcShell, "Cambio a %s: %s", qUtf8Printable(ap.BaseDatos), e.what());
        core::mensaje(core::TipoMensaje::Aviso,
                      QStringLiteral("Error al Conectar ...\n\n") + QString::fromUtf8(e.what()));
        dm_.TerminaAplicacion();
    }
    if (!conectada || terminando()) {
        done(QDialog::Rejected);
        return;
    }
    // The count is cleared so that a company whose parameters set no warehouses doesn't keep the
    // previous company's count. That keeps CargaAlmacenUsuario from running for it.
    ap.NumeroAlmacenes = 0;
    RecargaParametros();
    if (ap.NumeroAlmacenes > 0) dm_.CargaAlmacenUsuario();
    setWindowTitle(dm_.MontaTitulo(QStringLiteral("Menu Facturación y Almacen ")));
    // The dialog's result is Rejected even after a successful switch, so callers read Cambiada to
    // learn whether one happened.
    Cambiada = true;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Empresa Cambiada con Exito, ") + ap.NombreEmpresa +
                                                QStringLiteral(" Periodo ") + ap.Periodo);
    done(QDialog::Rejected);
}

// Return and Enter on the table are consumed after switching. Every other key and object goes on
// to the normal handling.
bool THSELECCIONEMPRESA::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto == LEmpresas && Evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(Evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            CambiaEmpresa();
            return true;
        }
    }
    return QDialog::eventFilter(Objeto, Evento);
}

void RegistraTHSELECCIONEMPRESA() {
    // The registry creates the form on the program's TDMFactu, under the given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THSELECCIONEMPRESA"), [](QWidget* padre) -> QWidget* {
        return new THSELECCIONEMPRESA(DMFactu(), padre);
    });
}
