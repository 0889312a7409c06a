/*
 * Runs the stock counts dialog, which has two pages in a stacked widget: the counts grid and the
 * read-only table of spare-part notes. The rows loaded for each page are kept in lineas_ and
 * repuestos_, in the same order as the visible rows. Grid edits reach the backend through four
 * hooks: ValidaCampo per cell, CogeColumna on entering a column, GrabaFila on leaving a row, and
 * BorraFilas. The navigator's callbacks act on whichever page EnRepuestos reports. Nothing loads
 * until the first show; after that, each page switch reloads that page, and every backend call
 * runs inside shell::EjecutaComando under lcStock.
 */
#include "ClienteServidor/Facturacion/stock/THREGULASTOCKS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/stock/MenuRegulaStocks.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"

#include <QAction>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/stock/ImportacionColector.h"
#include "ClienteServidor/Facturacion/negocio/stock/MovimientosStock.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/stock/LineasRejilla.h"
#include "ClienteServidor/Facturacion/stock/RejillaMovimientos.h"
#include "ClienteServidor/Facturacion/stock/TextosStock.h"
#include "ClienteServidor/Facturacion/stock/VisorRechazos.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {

using core::TipoMensaje;
using namespace TextosStock;

// Menu picks its action by the position of an entry in this list: 0 shows the grid, 1 and 2 zero
// stocks, 3 and 4 list the inventory (4 by family), and 5 adjusts the next year's initial stock.
// Reordering the list changes which action each entry runs.
const QStringList kEntradas{QStringLiteral("Regularizaciones"),
                            QStringLiteral("Poner a Cero los Stocks NEGATIVOS"),
                            QStringLiteral("Poner a Cero TODOS los Stocks"),
                            QStringLiteral("Inventario"),
                            QStringLiteral("Inventario Familia"),
                            QStringLiteral("Ajustar Iniciales Año SIGUIENTE")};

// Builds the ten cell texts of a line in the same order as the columns declared in the
// constructor's PonColumnas call. Both lists must change together, or the values land under the
// wrong headers.
QStringList Textos(const TLineaRegulacion& l) {
    return {l.Documento,           DiaMes(l.FechaRegulaStocks), l.Articulo,
            l.Explicacion,         Entero(l.Almacen),           Cantidad(l.Actuales),
            Cantidad(l.Resultado), Cantidad(l.Movimiento),      Entero(l.UpUsuario),
            l.Denominacion};
}

}  // namespace

THREGULASTOCKS::THREGULASTOCKS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HRegulaStocks"));
    setWindowTitle(QStringLiteral("Regularizaciones y Producción de Stocks"));
    // The constructor installs the default dialogs behind the replaceable hooks declared in the
    // header; callers may overwrite any of them after construction.
    Buscador = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    EligeSalida = LineasRejilla::EligeSalida;
    EligeFichero = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Importa Fichero Metrologic"), QString(),
                                            ImportacionColector::kFiltro);
    };
    MuestraRechazos = [this](const QString& f) {
        VisorRechazos v(f, this);
        v.exec();
    };
    // Opens THVARIOSFACTURACION modally by its registered name and returns the dialog result,
    // which callers compare with QDialog::Accepted. ModoRepuesto is 3 for a new note and 2 for an
    // existing one.
    AbreRepuesto = [this](bool Nuevo, double Documento) {
        return RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THVARIOSFACTURACION"), this,
                                                             [Nuevo, Documento](QDialog& d) {
                                                                 // If the registered form is not a
                                                                 // THVARIOSFACTURACION, the setup is skipped and the
                                                                 // form opens unconfigured.
                                                                 auto* v = qobject_cast<THVARIOSFACTURACION*>(&d);
                                                                 if (!v) return;
                                                                 v->setWindowTitle(QStringLiteral("Repuestos"));
                                                                 v->ModoRepuesto = Nuevo ? 3 : 2;
                                                                 v->DocumentoRepuesto = Documento;
                                                                 if (Nuevo)
                                                                     v->NuevoRepuesto();
                                                                 else
                                                                     v->CargaRepuesto();
                                                             });
    };

    // Lists the counts of the current period through the search statement of RegulacionesStock. It
    // returns the chosen row's ResultadoLinea, or an empty string when the search is cancelled.
    EligeRegulacion = [this] {
        TBuscar b;
        b.BaseDatosBuscar = &DMFactu().DataFactu;
        b.CamposBusqueda = QStringLiteral("Cualquiera");
        b.PicturesBusqueda = QStringLiteral("SinPicture");
        b.Columnas = QStringLiteral("Primario, Documento, Fecha, Articulo, Denominacion, Resultado");
        b.AnchosColumnas = QStringLiteral("0, 60, 60, 100, 250, 60");
        b.Titulo = QStringLiteral("BUSCAR REGULA STOCKS");
        b.Select1 = RegulacionesStock::SentenciaBusqueda(TAp().Periodo);
        THBuscar h(this);
        h.PreparaLista(b);
        if (h.exec() != QDialog::Accepted) return QString();
        h.DevuelveResultado(b);
        return b.ResultadoLinea;
    };

    NRegulaStocks = new TIBNavegador(this);
    NRegulaStocks->setObjectName(QStringLiteral("NRegulaStocks"));
    SBImportaMetrologic = new QToolButton(this);
    SBImportaMetrologic->setObjectName(QStringLiteral("SBImportaMetrologic"));
    SBImportaMetrologic->setText(QStringLiteral("Importa Fichero Metrologic"));
    SBImportaMetrologic->setToolTip(SBImportaMetrologic->text());
    connect(SBImportaMetrologic, &QToolButton::clicked, this, [this] { SBImportaMetrologicClick(); });
    MCRegulaStocks = new TIBMenuCombo(this);
    MCRegulaStocks->setObjectName(QStringLiteral("MCRegulaStocks"));
    MCRegulaStocks->Etiqueta = QStringLiteral("&Menu RegulaStocks");
    // Each entry becomes an action on the dialog itself, and the entry text is captured so Menu
    // can look up its position. ActionList points the combo at these dialog actions.
    for (const QString& e : kEntradas) {
        auto* a = new QAction(e, this);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, e] { Menu(e); });
    }
    MCRegulaStocks->ActionList = this;
    MCRegulaStocks->Items = kEntradas;

    // The widget at index 0 holds the counts and index 1 the spare parts. EnRepuestos tells the
    // pages apart by comparing the current widget, not the index.
    PRegulaStocks = new QStackedWidget(this);
    PRegulaStocks->setObjectName(QStringLiteral("PRegulaStocks"));
    TabRegulaStocks = new QWidget;
    TabRegulaStocks->setObjectName(QStringLiteral("TabRegulaStocks"));
    TabRepuestos = new QWidget;
    TabRepuestos->setObjectName(QStringLiteral("TabRepuestos"));
    PRegulaStocks->addWidget(TabRegulaStocks);
    PRegulaStocks->addWidget(TabRepuestos);

    BRegulaStocks = new RejillaMovimientos(TabRegulaStocks);
    BRegulaStocks->setObjectName(QStringLiteral("BRegulaStocks"));
    // The upper-case keys are the names that Texto, PonTexto and Teclea use to address cells
    // throughout this file. RESULTADO is shown as "Objetivo" and MOVIMIENTO as "Aplicadas".
    BRegulaStocks->PonColumnas({{"DOCUMENTO", "Doc.", 60},
                                {"FECHAREGULASTOCKS", "Fecha", 50},
                                {"ARTICULO", "Articulo", 110},
                                {"EXPLICACION", QStringLiteral("Explicación"), 220},
                                {"ALMACEN", "Alm.", 40},
                                {"ACTUALES", "Actuales", 80, false},
                                {"RESULTADO", "Objetivo", 80},
                                {"MOVIMIENTO", "Aplicadas", 80},
                                {"UPUSUARIO", "Oper.", 45},
                                {"DENOMINACION", QStringLiteral("Denominación"), 200}});
    // The description stays in the row so LineaDeFila can read it, but it is edited through the
    // EDenominacion field under the grid.
    BRegulaStocks->OcultaColumna(QStringLiteral("DENOMINACION"));
    BRegulaStocks->AlValidarCampo = [this](int f, const QString& c, QString& t) { return ValidaCampo(f, c, t); };
    BRegulaStocks->AlCogerColumna = [this](int f, const QString& c) { CogeColumna(f, c); };
    BRegulaStocks->AlGrabarFila = [this](int f, bool n) { return GrabaFila(f, n); };
    BRegulaStocks->AlBorrar = [this](const QList<int>& f) { BorraFilas(f); };
    // Only the new current row is taken, so the panel under the grid follows the selection. A row
    // of -1 clears the panel.
    connect(BRegulaStocks, &QTableWidget::currentCellChanged, this, [this](int f) { MuestraPanel(f); });
    // WidgetShortcut limits copy and paste to when the grid has focus, so the shortcuts never fire
    // from the spare-part table or the panel fields.
    auto* copiar = new QAction(BRegulaStocks);
    copiar->setShortcut(QKeySequence::Copy);
    copiar->setShortcutContext(Qt::WidgetShortcut);
    BRegulaStocks->addAction(copiar);
    connect(copiar, &QAction::triggered, this, [this] { CopiaLineas(); });
    auto* pegar = new QAction(BRegulaStocks);
    pegar->setShortcut(QKeySequence::Paste);
    pegar->setShortcutContext(Qt::WidgetShortcut);
    BRegulaStocks->addAction(pegar);
    connect(pegar, &QAction::triggered, this, [this] { PegaLineas(); });

    EExplicacion = new QLineEdit(TabRegulaStocks);
    EExplicacion->setObjectName(QStringLiteral("EExplicacion"));
    EExplicacion->setReadOnly(true);
    // The limit of 50 matches the truncation ValidaCampo applies to DENOMINACION and EXPLICACION.
    EDenominacion = new QLineEdit(TabRegulaStocks);
    EDenominacion->setObjectName(QStringLiteral("EDenominacion"));
    EDenominacion->setMaxLength(50);
    connect(EDenominacion, &QLineEdit::editingFinished, this, [this] {
        const int f = BRegulaStocks->currentRow();
        // Nothing is written when there is no current row or the text is unchanged. This keeps a
        // focus change from saving an untouched line.
        if (f < 0 || EDenominacion->text() == BRegulaStocks->Texto(f, QStringLiteral("DENOMINACION"))) return;
        BRegulaStocks->Teclea(f, QStringLiteral("DENOMINACION"), EDenominacion->text());
        // A line only described anew is saved at once.
        if (!BRegulaStocks->FilaNueva()) BRegulaStocks->GrabaLinea();
    });
    auto* panel = new QFormLayout;
    panel->addRow(QStringLiteral("Explicación"), EExplicacion);
    panel->addRow(QStringLiteral("Denominación"), EDenominacion);
    auto* v = new QVBoxLayout(TabRegulaStocks);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(BRegulaStocks, 1);
    v->addLayout(panel);

    // This table is filled only by CargaRepuestos and is never edited in place. Enter (through the
    // event filter) and double-click open the selected note in the spare-part form instead.
    BRepuestos = new QTableWidget(TabRepuestos);
    BRepuestos->setObjectName(QStringLiteral("BRepuestos"));
    BRepuestos->setColumnCount(5);
    BRepuestos->setHorizontalHeaderLabels({QStringLiteral("Albarán"), QStringLiteral("Fecha"), QStringLiteral("Alm."),
                                           QStringLiteral("Repuesto"), QStringLiteral("Denominación")});
    // Column 2 is the warehouse column, which OcultaColumnaAlmacen hides.
    for (const auto& [c, w] : std::vector<std::pair<int, int>>{{0, 70}, {1, 70}, {2, 40}, {3, 120}, {4, 300}})
        BRepuestos->setColumnWidth(c, w);
    BRepuestos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BRepuestos->setSelectionBehavior(QAbstractItemView::SelectRows);
    BRepuestos->setSelectionMode(QAbstractItemView::SingleSelection);
    BRepuestos->verticalHeader()->setDefaultSectionSize(22);
    BRepuestos->installEventFilter(this);
    connect(BRepuestos, &QTableWidget::cellDoubleClicked, this, [this] { EditaLinea(); });
    auto* r = new QVBoxLayout(TabRepuestos);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(BRepuestos);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(NRegulaStocks);
    arriba->addWidget(SBImportaMetrologic);
    arriba->addStretch();
    arriba->addWidget(MCRegulaStocks);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(arriba);
    raiz->addWidget(PRegulaStocks, 1);
    resize(1000, 560);

    // First and Last act only on the counts page and only when no row is being edited. On the
    // spare-part page they do nothing.
    NRegulaStocks->AlPrimero = [this](QObject*) {
        if (EnRepuestos() || BRegulaStocks->EnEdicion()) return;
        if (BRegulaStocks->rowCount() > 0) BRegulaStocks->setCurrentCell(0, 0);
    };
    NRegulaStocks->AlUltimo = [this](QObject*) {
        if (EnRepuestos() || BRegulaStocks->EnEdicion()) return;
        if (BRegulaStocks->rowCount() > 0) BRegulaStocks->setCurrentCell(BRegulaStocks->rowCount() - 1, 0);
    };
    // Previous and Next move on whichever page is current. An open edit in the counts grid blocks
    // them even while the spare-part page is shown.
    NRegulaStocks->AlAnterior = [this](QObject*) {
        QTableWidget* t = EnRepuestos() ? BRepuestos : BRegulaStocks;
        if (!BRegulaStocks->EnEdicion() && t->currentRow() > 0) t->setCurrentCell(t->currentRow() - 1, 0);
    };
    NRegulaStocks->AlSiguiente = [this](QObject*) {
        QTableWidget* t = EnRepuestos() ? BRepuestos : BRegulaStocks;
        // The bound stops at the last row. With 3 rows and row 2 current, 3 < 3 fails and nothing
        // moves.
        if (!BRegulaStocks->EnEdicion() && t->currentRow() + 1 < t->rowCount())
            t->setCurrentCell(t->currentRow() + 1, 0);
    };
    NRegulaStocks->AlInsertar = [this](QObject*) { NuevaLinea(); };
    NRegulaStocks->AlEditar = [this](QObject*) { EditaLinea(); };
    NRegulaStocks->AlBorrar = [this](QObject*) { BorraLinea(); };
    NRegulaStocks->AlBuscar = [this](QObject*) { BuscaRegulacion(); };
    NRegulaStocks->AlImprimir = [this](QObject*) { ImprimeRegulacion(); };
    NRegulaStocks->AlDesHacerFiltro = [this](QObject*) { CargaRegulaciones(); };
    NRegulaStocks->AlRefrescar = [this](QObject*) {
        if (EnRepuestos())
            CargaRepuestos();
        else
            CargaRegulaciones();
    };
    NRegulaStocks->Loaded();
    NRegulaStocks->VistaPreviaTeclas(this);
    // Before the first show, showEvent does the loading, so a page switch made during setup does
    // not query the database.
    connect(PRegulaStocks, &QStackedWidget::currentChanged, this, [this] {
        if (!mostrada_) return;
        if (EnRepuestos())
            CargaRepuestos();
        else
            CargaRegulaciones();
    });
}

// Every navigator and menu action calls this to decide which page's table and data it works on.
bool THREGULASTOCKS::EnRepuestos() const { return PRegulaStocks->currentWidget() == TabRepuestos; }

void THREGULASTOCKS::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // mostrada_ stays true for the life of the dialog, so showing it again after a hide does not
    // reload.
    if (mostrada_) return;
    mostrada_ = true;
    // FormActivate: the page shown loads.
    if (EnRepuestos()) {
        CargaRepuestos();
        BRepuestos->setFocus();
    } else {
        CargaRegulaciones();
        BRegulaStocks->setFocus();
    }
}

// Hides the warehouse column on both pages when NumeroAlmacenes is 0. Q_INVOKABLE also lets it be
// called by name through the meta-object system.
void THREGULASTOCKS::OcultaColumnaAlmacen() {
    if (TAp().NumeroAlmacenes != 0) return;
    BRegulaStocks->OcultaColumna(QStringLiteral("ALMACEN"));
    BRepuestos->setColumnHidden(2, true);
}

void THREGULASTOCKS::Carga(bool Solo) {
    // An open edit is dropped first, because lineas_ and the grid rows are replaced below and the
    // edited row would no longer match its line.
    if (BRegulaStocks->EnEdicion()) BRegulaStocks->CancelaEdicion();
    // A failed load keeps what the grid had.
    shell::EjecutaComando(lcStock, "CargaRegulaciones", [&] {
        std::vector<TLineaRegulacion> l =
            RegulacionesStock::DelPrograma().Lee(RegulacionBusqueda, Solo, TAp().Periodo, TAp().NumeroAlmacenes,
                                                 !EnRepuestos(), RegulacionBusqueda.isEmpty() ? 100 : 0);
        lineas_ = std::move(l);
        Muestra();
        // The row to select is chosen in three steps. By default it is the last row. When a
        // document is being searched it is the first row. When PosicionLinea is set and Solo is
        // false, it is the row whose Primario matches. For example, with five lines and no search,
        // row 4 is selected; if lineas_[2] has Primario equal to PosicionLinea, row 2 is selected.
        // No lines leaves fila at -1, and nothing is selected.
        int fila = BRegulaStocks->rowCount() - 1;
        if (!RegulacionBusqueda.isEmpty() && fila >= 0) fila = 0;
        if (!Solo && PosicionLinea != 0) {
            for (int i = 0; i < int(lineas_.size()); ++i)
                if (lineas_[size_t(i)].Primario == PosicionLinea) fila = i;
            // The target is used once: clearing it makes the next plain reload go back to the
            // default row. A load with Solo true leaves the target in place.
            PosicionLinea = 0;
        }
        if (fila >= 0) BRegulaStocks->setCurrentCell(fila, 0);
        return true;
    });
}

void THREGULASTOCKS::CargaRegulaciones() { Carga(false); }
void THREGULASTOCKS::CargaRegulacion() { Carga(true); }

// Redraws every row from lineas_ and then refreshes the panel, because redrawing does not by
// itself fire currentCellChanged for the panel.
void THREGULASTOCKS::Muestra() {
    LineasRejilla::Muestra(*BRegulaStocks, lineas_, Textos);
    MuestraPanel(BRegulaStocks->currentRow());
}

void THREGULASTOCKS::MuestraPanel(int f) {
    EExplicacion->setText(f >= 0 ? BRegulaStocks->Texto(f, QStringLiteral("EXPLICACION")) : QString());
    EDenominacion->setText(f >= 0 ? BRegulaStocks->Texto(f, QStringLiteral("DENOMINACION")) : QString());
}

void THREGULASTOCKS::CargaRepuestos() {
    shell::EjecutaComando(lcStock, "CargaRepuestos", [this] {
        // The user's warehouse is converted with toInt, which gives 0 for empty or non-numeric
        // text.
        repuestos_ =
            RegulacionesStock::DelPrograma().LeeRepuestos(OpCompras().SerieRepuestosCC, TAp().Periodo,
                                                          TAp().NumeroAlmacenes, QString(TAp().AlmacenUsuario).toInt());
        BRepuestos->setRowCount(int(repuestos_.size()));
        int fila = int(repuestos_.size()) - 1;
        for (int i = 0; i < int(repuestos_.size()); ++i) {
            const TRepuesto& x = repuestos_[size_t(i)];
            const QStringList t{x.Albaran,
                                x.FechaAlb.isValid() ? x.FechaAlb.toString(QStringLiteral("dd/MM/yy")) : QString(),
                                Entero(x.Almacen), x.Repuesto, x.Denominacion};
            for (int c = 0; c < t.size(); ++c) BRepuestos->setItem(i, c, new QTableWidgetItem(t[c]));
            // After inserting or editing a note, the row whose delivery-note number equals
            // RepuestoBusqueda is selected. If several rows match, the last one wins; if none
            // matches, the last row is selected.
            if (!RepuestoBusqueda.isEmpty() && x.Albaran == RepuestoBusqueda) fila = i;
        }
        if (fila >= 0) BRepuestos->setCurrentCell(fila, 0);
        return true;
    });
}

// Starts from the stored line of row f, so fields that have no column (such as Primario and
// Periodo) survive. Each grid column then overwrites its field with the trimmed cell text, and the
// date is stored with its slashes removed. A line with no period gets the application's current
// one.
TLineaRegulacion THREGULASTOCKS::LineaDeFila(int f) const {
    TLineaRegulacion l = LineasRejilla::Linea(lineas_, f);
    auto t = [this, f](const char* c) { return BRegulaStocks->Texto(f, QLatin1String(c)).trimmed(); };
    l.Documento = t("DOCUMENTO");
    l.FechaRegulaStocks = SinBarras(t("FECHAREGULASTOCKS"));
    l.Articulo = t("ARTICULO");
    l.Explicacion = t("EXPLICACION");
    l.Almacen = FuncionesTexto::TextoToEntero(t("ALMACEN"));
    l.Actuales = LeeCantidad(t("ACTUALES"));
    l.Resultado = LeeCantidad(t("RESULTADO"));
    l.Movimiento = LeeCantidad(t("MOVIMIENTO"));
    l.UpUsuario = FuncionesTexto::TextoToEntero(t("UPUSUARIO"));
    l.Denominacion = t("DENOMINACION");
    if (l.Periodo.isEmpty()) l.Periodo = TAp().Periodo;
    return l;
}

// Runs when a cell is confirmed and may rewrite Texto. It returns false when the field is rejected
// or when the command itself fails, so in both cases the grid keeps the cell open.
bool THREGULASTOCKS::ValidaCampo(int Fila, const QString& Campo, QString& Texto) {
    bool vale = true;
    const bool hecho = shell::EjecutaComando(lcStock, "ValidaCampo", [&] {
        if (Campo == QLatin1String("DOCUMENTO")) {
            Texto = MovimientosStock::Consultas::DelPrograma().ResuelveNumero(MovimientosStock::Documento::Regulacion,
                                                                              Texto, TAp().Periodo);
        } else if (Campo == QLatin1String("FECHAREGULASTOCKS")) {
            if (!FuncionesFechas::EsFecha(Texto)) {
                core::mensaje(TipoMensaje::Aviso, RegulacionesStock::kFechaIncorrecta);
                vale = false;
            } else {
                Texto = DiaMes(Texto);
            }
        } else if (Campo == QLatin1String("ARTICULO")) {
            vale = ValidaArticulo(Fila, Texto);
        } else if (Campo == QLatin1String("RESULTADO") || Campo == QLatin1String("ACTUALES")) {
            TLineaRegulacion l = LineaDeFila(Fila);
            if (Campo == QLatin1String("RESULTADO")) l.Resultado = LeeCantidad(Texto);
            RegulacionesStock::CalculaMovimiento(l);
            BRegulaStocks->PonTexto(Fila, QStringLiteral("MOVIMIENTO"), Cantidad(l.Movimiento));
        } else if (Campo == QLatin1String("UPUSUARIO")) {
            // A blank operator is accepted. Only a typed number has to match an existing user.
            if (!Texto.trimmed().isEmpty() &&
                !MovimientosStock::Consultas::DelPrograma().ExisteUsuario(FuncionesTexto::TextoToEntero(Texto))) {
                core::mensaje(TipoMensaje::Error, RegulacionesStock::kUsuarioNoExiste);
                vale = false;
            }
        } else if (Campo == QLatin1String("DENOMINACION") || Campo == QLatin1String("EXPLICACION")) {
            Texto = Texto.left(50);
        }
        return true;
    });
    return hecho && vale;
}

// Validates the article cell. A blank cell opens the generic article search (TipoBusqueda 2), and
// a cancelled or blank choice rejects the field. A found article replaces the typed text with its
// stored code and fills the description. Its stock for the period is then recalculated, so the
// StockActual read by CogeColumna is up to date.
bool THREGULASTOCKS::ValidaArticulo(int Fila, QString& Texto) {
    QString codigo = Texto.trimmed();
    if (codigo.isEmpty()) {
        PeticionBusqueda p;
        p.TipoBusqueda = 2;
        const auto r = Buscador ? Buscador(p) : std::nullopt;
        codigo = r ? QString(r->CodigoBusqueda).trimmed() : QString();
        if (codigo.isEmpty()) return false;
    }
    // Only the article's own code: a bar code is no count of this screen.
    const MovimientosStock::TArticuloStock a = MovimientosStock::Consultas::DelPrograma().BuscaArticulo(codigo, false);
    if (!a.Encontrado) {
        core::mensaje(TipoMensaje::Error, RegulacionesStock::kCodigoNoExiste);
        return false;
    }
    Texto = a.Codigo;
    BRegulaStocks->PonTexto(Fila, QStringLiteral("DENOMINACION"), a.Denominacion);
    EDenominacion->setText(a.Denominacion);
    // The wait cursor covers only the recalculation; the object is destroyed, and the cursor
    // restored, when the function returns.
    CursorEspera espera;
    RegulacionesStock::DelPrograma().RecalculaStock(a.Codigo, TAp().Periodo);
    return true;
}

// Acts only on entering the objective column, where it fills ACTUALES with the article's current
// stock in the row's warehouse. The user therefore sees the existing stock before typing the
// count. A row without an article is left alone.
void THREGULASTOCKS::CogeColumna(int Fila, const QString& Campo) {
    if (Campo.compare(QLatin1String("RESULTADO"), Qt::CaseInsensitive) != 0) return;
    shell::EjecutaComando(lcStock, "StockActual", [&] {
        const TLineaRegulacion l = LineaDeFila(Fila);
        if (l.Articulo.isEmpty()) return true;
        const double actuales =
            RegulacionesStock::DelPrograma().StockActual(l.Articulo, l.Almacen, TAp().NumeroAlmacenes, TAp().Periodo);
        BRegulaStocks->PonTexto(Fila, QStringLiteral("ACTUALES"), Cantidad(actuales));
        return true;
    });
}

// Validates the whole line before saving. A bad date is shown as a warning and any other message
// as an error, and both keep the row from being written. After a save, the line goes back into
// lineas_ and into the row's cells. The Nueva flag is not used.
bool THREGULASTOCKS::GrabaFila(int Fila, bool) {
    TLineaRegulacion l = LineaDeFila(Fila);
    if (const QString m = RegulacionesStock::Valida(l); !m.isEmpty()) {
        core::mensaje(m == RegulacionesStock::kFechaIncorrecta ? TipoMensaje::Aviso : TipoMensaje::Error, m);
        return false;
    }
    if (!shell::EjecutaComando(lcStock, "GrabaRegulacion", [&] {
            RegulacionesStock::DelPrograma().Graba(l);
            return true;
        }))
        return false;
    LineasRejilla::PonLinea(*BRegulaStocks, lineas_, Fila, l, Textos(l));
    return true;
}

// The shared helper deletes by primary key under the named command and then calls Muestra to
// redraw from lineas_.
void THREGULASTOCKS::BorraFilas(const QList<int>& Filas) {
    LineasRejilla::BorraFilas<TLineaRegulacion>(
        *BRegulaStocks, lineas_, Filas, "BorraRegulaciones",
        [](const std::vector<qint64>& p) { RegulacionesStock::DelPrograma().Borra(p); }, [this] { Muestra(); });
}

// On the counts page this adds a row to the grid. On the spare-part page it opens the spare-part
// form for a new note.
void THREGULASTOCKS::NuevaLinea() {
    if (!EnRepuestos()) {
        BRegulaStocks->InsertaLinea();
        return;
    }
    if (!AbreRepuesto) return;
    // AlbaranRepuesto is cleared before opening, so that after acceptance a value left by an
    // earlier note is not taken as the new note's number for selecting its row.
    DMFactu().AlbaranRepuesto = QString();
    if (AbreRepuesto(true, 0) == QDialog::Accepted) {
        RepuestoBusqueda = DMFactu().AlbaranRepuesto;
        CargaRepuestos();
    }
}

// Only the spare-part page opens a form. Its row index must still lie within repuestos_, since the
// table and the vector are filled together.
void THREGULASTOCKS::EditaLinea() {
    if (!EnRepuestos()) return;  // the counts grid edits in place
    const int f = BRepuestos->currentRow();
    if (f < 0 || f >= int(repuestos_.size()) || !AbreRepuesto) return;
    RepuestoBusqueda = repuestos_[size_t(f)].Albaran;
    if (AbreRepuesto(false, repuestos_[size_t(f)].Documento) == QDialog::Accepted) CargaRepuestos();
}

// Deletes every selected row, not only the current one.
void THREGULASTOCKS::BorraLinea() {
    if (EnRepuestos() || BRegulaStocks->EnEdicion()) return;
    BorraFilas(BRegulaStocks->FilasSeleccionadas());
}

// LeeEleccion splits the chosen row into the document to show and the Primario to land on. Carga
// then uses both to filter the grid and pick the row.
void THREGULASTOCKS::BuscaRegulacion() {
    if (EnRepuestos() || BRegulaStocks->EnEdicion() || !EligeRegulacion) return;
    const QString fila = EligeRegulacion();
    if (fila.isEmpty()) return;
    RegulacionesStock::LeeEleccion(fila, RegulacionBusqueda, PosicionLinea);
    CargaRegulaciones();
}

// The line is copied before printing because CargaRegulaciones below replaces lineas_. Setting
// RegulacionBusqueda makes the reload show only the printed document, with its first row selected.
void THREGULASTOCKS::ImprimeRegulacion() {
    if (EnRepuestos() || BRegulaStocks->EnEdicion()) return;
    const int f = BRegulaStocks->currentRow();
    if (f < 0 || f >= int(lineas_.size())) return;
    const TLineaRegulacion l = lineas_[size_t(f)];
    RegulacionBusqueda = l.Documento;
    shell::EjecutaComando(
        lcStock, "ImprimeRegulacion",
        [&] {
            return RegulacionesStock::DelPrograma().Imprime(
                l.Documento, l.Fecha.isValid() ? l.Fecha.toString(QStringLiteral("dd/MM/yy")) : QString(), EligeSalida);
        },
        RegulacionesStock::kErrorListando);
    CargaRegulaciones();
}

// Rows beyond lineas_, such as a new unsaved row, are skipped. The copy is kept in
// TAp().PortapapelesFilas, not on the system clipboard.
void THREGULASTOCKS::CopiaLineas() {
    if (EnRepuestos() || BRegulaStocks->EnEdicion()) return;
    std::vector<TLineaRegulacion> sel;
    for (const int f : BRegulaStocks->FilasSeleccionadas())
        if (f >= 0 && f < int(lineas_.size())) sel.push_back(lineas_[size_t(f)]);
    TAp().PortapapelesFilas = RegulacionesStock::Copia(sel);
}

// The grid reloads and the last row is selected whether or not the paste succeeded.
void THREGULASTOCKS::PegaLineas() {
    if (EnRepuestos() || BRegulaStocks->EnEdicion() || TAp().PortapapelesFilas.isEmpty()) return;
    shell::EjecutaComando(lcStock, "PegaRegulaciones", [this] {
        RegulacionesStock::DelPrograma().Pega(TAp().PortapapelesFilas);
        return true;
    });
    CargaRegulaciones();
    if (BRegulaStocks->rowCount() > 0) BRegulaStocks->setCurrentCell(BRegulaStocks->rowCount() - 1, 0);
}

// Asks for the data collector's file and imports it for the working date and user. If the command
// fails, nothing else happens. If any code was rejected, only the rejection viewer is shown: the
// grid is not reloaded and no done message appears.
void THREGULASTOCKS::SBImportaMetrologicClick() {
    if (BRegulaStocks->EnEdicion() || !EligeFichero) return;
    const QString fichero = EligeFichero();
    if (fichero.isEmpty()) return;
    TRecuentoColector recuento;
    const auto importa = [&] {
        recuento =
            ImportacionColector::DelPrograma().Importa(fichero, TAp().Periodo, TAp().FechaTrabajo, TAp().CodigoUsuario);
    };
    if (!shell::EjecutaComando(lcStock, "ImportaMetrologic", importa, {QString(), false, true})) return;
    if (recuento.Rechazos) {
        if (MuestraRechazos) MuestraRechazos(recuento.FicheroRechazos);
        return;
    }
    CargaRegulaciones();
    core::mensaje(TipoMensaje::Aviso, ImportacionColector::kHecho);
}

void THREGULASTOCKS::Menu(const QString& Entrada) {
    if (Entrada == kEntradas.first()) {
        PRegulaStocks->setCurrentWidget(TabRegulaStocks);
        CargaRegulaciones();
        BRegulaStocks->setFocus();
        return;
    }
    // The listings and the next year's initial stock work on the document of the current line.
    const int fila = BRegulaStocks->currentRow();
    const QString documento =
        fila >= 0 && size_t(fila) < lineas_.size() ? lineas_[size_t(fila)].Documento.trimmed() : QString();
    // Entries 3 to 5 need a current line with a document; without one they do nothing. Entries 1
    // and 2 reload the grid only when their run returns true.
    const int i = static_cast<int>(kEntradas.indexOf(Entrada));
    if (i == 1 || i == 2) {
        if (i == 1 ? MenuRegulaStocks::PonCeroNegativos() : MenuRegulaStocks::PonCeroTodos()) CargaRegulaciones();
    } else if ((i == 3 || i == 4) && !documento.isEmpty()) {
        MenuRegulaStocks::ListaInventario(documento, i == 4, EligeSalida);
    } else if (i == 5 && !documento.isEmpty()) {
        MenuRegulaStocks::AjustaInicialesSiguiente(documento);
    }
    // Focus goes back to the grid after every entry except the first, which returns early after
    // setting it itself.
    BRegulaStocks->setFocus();
}

bool THREGULASTOCKS::eventFilter(QObject* Objeto, QEvent* e) {
    // Enter on the spare-part list opens the note.
    if (Objeto == BRepuestos && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Enter is consumed here, so it does not also reach the table's default handling.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            EditaLinea();
            return true;
        }
    }
    return QDialog::eventFilter(Objeto, e);
}

void THREGULASTOCKS::reject() {
    // Escape or closing the window closes the dialog only when LineasRejilla::CancelaEdicion
    // returns false. Otherwise that press is used up by the call.
    if (!LineasRejilla::CancelaEdicion(*BRegulaStocks)) QDialog::reject();
}

// Registers the dialog under the name "THREGULASTOCKS" with RegistroFormularios, the same registry
// through which AbreRepuesto opens THVARIOSFACTURACION by name.
void RegistraTHREGULASTOCKS() {
    RegistroFormularios::instancia().RegistraForma<THREGULASTOCKS>(QStringLiteral("THREGULASTOCKS"));
}
