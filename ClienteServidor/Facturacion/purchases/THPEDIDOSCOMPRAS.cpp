// The purchase-order screen's frame: grids built from their column tables, the pages under the
// headers, the navigator and its buttons, the state box, the process menu, the option-driven
// columns, stored grid layouts, the keys, the list and its moves, search and filter.
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/purchases/CierreDocumentoCompras.h"
#include "ClienteServidor/Facturacion/purchases/ColumnasPedidosCompras.h"
#include "ClienteServidor/Facturacion/purchases/ParrillasCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THENTRADASFILTRO.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {

// The stored layouts' keys.
const QString kParrillaCabecera = QStringLiteral("BComprasCABPEDIDOSCompras");
// Carga and Graba take the same key for a grid, so a layout saved by AAjustarParrila is the one
// CargaParrillas reads back at the next opening.
const QString kParrillaLineas = QStringLiteral("BComprasLINPEDIDOSCompras");
// The document search's kind: purchase orders and quotes; its answer's classes.
constexpr quint8 kBusquedaPedidos = 28;
// NDocumentosAlBuscar compares ClaseDocumentoBusqueda with these two; an answer of any other class
// reloads nothing.
constexpr quint8 kClasePedido = 11, kClasePresupuesto = 21;

// Pairs an entry text with a member of the form; CreaMenuProcesos turns each pair into a QAction
// whose triggered signal runs that member.
struct EntradaMenu {
    const char* Texto;
    // The members take no arguments; Qt lets triggered(bool) reach a slot with fewer parameters,
    // dropping the flag.
    void (THPEDIDOSCOMPRAS::*Accion)();
};
// The process menu, in its order: entry text and the action it runs.
const EntradaMenu kMenu[] = {
    {"Ver Lineas", &THPEDIDOSCOMPRAS::VerLineas},
    {"Extras Cabeceras", &THPEDIDOSCOMPRAS::ExtrasCabeceras},
    {"Listado para Pedir", &THPEDIDOSCOMPRAS::AListadoParaPedir},
    {"Convertir Albarán", &THPEDIDOSCOMPRAS::ConvertirAlbaran},
    {"Observaciones", &THPEDIDOSCOMPRAS::Observaciones},
    {"Servir Linea a Linea", &THPEDIDOSCOMPRAS::ServirLineaALinea},
    {"Extracto Proveedor", &THPEDIDOSCOMPRAS::ExtractoProveedor},
    {"Extracto Articulo", &THPEDIDOSCOMPRAS::ExtractoArticulo},
    {"Extracto Articulo Proveedor", &THPEDIDOSCOMPRAS::ExtractoArticuloProveedor},
    {"Recogida", &THPEDIDOSCOMPRAS::Recogida},
};
// Actions without an entry, run by their text.
const EntradaMenu kAcciones[] = {
    {"Inserta Lineas", &THPEDIDOSCOMPRAS::AInsertaLineas},
    {"Servir Pedido", &THPEDIDOSCOMPRAS::ServirPedido},
    {"Ajustar Parrilla", &THPEDIDOSCOMPRAS::AAjustarParrila},
};

// A pick list over a column; any other text may still be typed.
class DelegadoLista : public QStyledItemDelegate {
public:
    // The list is copied into the delegate, and the delegate is parented to the form so it goes
    // with it; a QTableWidget does not take ownership of its column delegates.
    DelegadoLista(const QStringList& Lista, QObject* padre) : QStyledItemDelegate(padre), lista_(Lista) {}
    // Every editor is an editable combo with NoInsert, so text typed in one editor is not added to
    // the list the next editor shows.
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(padre);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(lista_);
        return c;
    }
    // The cell's text is shown as edit text even when it is not one of the list's entries;
    // createEditor always builds a QComboBox, which is what the cast assumes.
    void setEditorData(QWidget* e, const QModelIndex& i) const override {
        static_cast<QComboBox*>(e)->setEditText(i.data(Qt::EditRole).toString());
    }
    // Spaces around the typed or chosen text are dropped; an empty combo writes an empty string
    // into the cell.
    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override {
        m->setData(i, static_cast<QComboBox*>(e)->currentText().trimmed(), Qt::EditRole);
    }

private:
    QStringList lista_;
};

// Field names in the column table's order, so a name's index in this list is its column in the
// grid that PreparaRejilla sized from the same table.
QStringList Campos(bool Cabecera) {
    QStringList l;
    if (Cabecera)
        for (const auto& c : ColumnasPedidosCompras::DeCabecera()) l << QString::fromLatin1(c.Campo);
    else
        for (const auto& c : ColumnasPedidosCompras::DeLineas()) l << QString::fromLatin1(c.Campo);
    return l;
}

// True when the focus is the widget itself or inside it, such as a cell editor on the grid's
// viewport; a null focus gives false.
bool Tiene(const QWidget* t, const QWidget* foco) { return foco && (foco == t || t->isAncestorOf(foco)); }

// Options are compared after trimming, so a stored "Si " counts as "Si".
QString Opcion(const QString& o) { return o.trimmed(); }

}  // namespace

// Built once, on the first call, and shared by every form of this class.
const QStringList& THPEDIDOSCOMPRAS::CamposCabecera() {
    static const QStringList c = Campos(true);
    return c;
}

const QStringList& THPEDIDOSCOMPRAS::CamposLineas() {
    static const QStringList c = Campos(false);
    return c;
}

// The field is upper-cased before the look-up, so it matches only table fields stored in upper
// case; a field not in the table gives -1.
int THPEDIDOSCOMPRAS::ColumnaCabecera(const QString& Campo) const {
    return int(CamposCabecera().indexOf(Campo.toUpper()));
}
int THPEDIDOSCOMPRAS::ColumnaLinea(const QString& Campo) const { return int(CamposLineas().indexOf(Campo.toUpper())); }

// The order of construction matters: AplicaOpcionesColumnas sets almacenFijo_ before CargaPedidos
// shows any row, and the default widths come before CargaParrillas so a stored layout overrides
// them.
THPEDIDOSCOMPRAS::THPEDIDOSCOMPRAS(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HPEDIDOSCOMPRAS"));
    setWindowTitle(QStringLiteral("Introducción Pedidos Compras"));
    Etiqueta = new QLabel(QStringLiteral("Pedidos Compras"), this);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    QFont f = Etiqueta->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Etiqueta->setFont(f);

    BCabPedidosCompras = new QTableWidget(this);
    BCabPedidosCompras->setObjectName(QStringLiteral("BCabPedidosCompras"));
    QStringList titulos;
    for (const auto& c : ColumnasPedidosCompras::DeCabecera()) titulos << QString::fromUtf8(c.Titulo);
    // PreparaRejilla sets the column count from the titles, so column k is field k of
    // CamposCabecera.
    PreparaRejilla(BCabPedidosCompras, titulos);
    // The carriage-type column offers the TiposPorte list; the line grid's factor column gets
    // Factores the same way.
    BCabPedidosCompras->setItemDelegateForColumn(ColumnaCabecera(QStringLiteral("TIPOPORTE")),
                                                 new DelegadoLista(ColumnasPedidosCompras::TiposPorte(), this));
    BLinPedidosCompras = new QTableWidget(this);
    BLinPedidosCompras->setObjectName(QStringLiteral("BLinPedidosCompras"));
    titulos.clear();
    for (const auto& c : ColumnasPedidosCompras::DeLineas()) titulos << QString::fromUtf8(c.Titulo);
    PreparaRejilla(BLinPedidosCompras, titulos);
    BLinPedidosCompras->setItemDelegateForColumn(ColumnaLinea(QStringLiteral("FACTOR")),
                                                 new DelegadoLista(ColumnasPedidosCompras::Factores(), this));

    // The article panel: the line's article name and text, its pending to serve and to receive.
    PNombreArticulos = new QWidget(this);
    PNombreArticulos->setObjectName(QStringLiteral("PNombreArticulos"));
    auto* panel = new QHBoxLayout(PNombreArticulos);
    panel->setContentsMargins(0, 0, 0, 0);
    // Each edit joins the panel with a stretch factor: the name and the text take three parts
    // each, the two pending counts one part each.
    const auto caja = [this, panel](const char* nombre, int estirar) {
        auto* e = new QLineEdit(PNombreArticulos);
        e->setObjectName(QString::fromLatin1(nombre));
        panel->addWidget(e, estirar);
        return e;
    };
    ENombreArticulo = caja("ENombreArticulo", 3);
    ELineasTexto = caja("ELineasTexto", 3);
    EServir = caja("EServir", 1);
    ERecibir = caja("ERecibir", 1);
    EServir->setToolTip(QStringLiteral("Pendientes Servir"));
    ERecibir->setToolTip(QStringLiteral("Pendientes Recibir"));
    // The two pending counts are shown, not typed, and are right-aligned as numbers.
    for (QLineEdit* e : {EServir, ERecibir}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }

    // The totals footer exists but stays hidden.
    PPie = new QWidget(this);
    PPie->setObjectName(QStringLiteral("PPie"));
    auto* pie = new QHBoxLayout(PPie);
    // The three VAT rates of the program's settings; QString::number drops a trailing zero, so a
    // rate of 21 shows "21 %" and 10.5 shows "10.5 %".
    const TRegistroAp& ap = TAp();
    const auto tasa = [this, pie](const char* nombre, double iva) {
        auto* l = new QLabel(QString::number(iva) + QStringLiteral(" %"), PPie);
        l->setObjectName(QString::fromLatin1(nombre));
        pie->addWidget(l);
        return l;
    };
    CTIva1 = tasa("CTIva1", ap.Iva1);
    CTIva2 = tasa("CTIva2", ap.Iva2);
    CTIva3 = tasa("CTIva3", ap.Iva3);
    PPie->hide();

    // Three pages under the headers: the lines with their panel and footer, the extras, and the
    // serving page; Escape in FormKeyDown brings TExtra and TServir back to TLineas.
    PLineas = new QStackedWidget(this);
    PLineas->setObjectName(QStringLiteral("PLineas"));
    TLineas = new QWidget;
    TLineas->setObjectName(QStringLiteral("TLineas"));
    auto* lineas = new QVBoxLayout(TLineas);
    lineas->setContentsMargins(0, 0, 0, 0);
    lineas->addWidget(BLinPedidosCompras, 1);
    lineas->addWidget(PNombreArticulos);
    lineas->addWidget(PPie);
    PLineas->addWidget(TLineas);
    TExtra = new QWidget;
    TExtra->setObjectName(QStringLiteral("TExtra"));
    PLineas->addWidget(TExtra);
    TServir = new QWidget;
    TServir->setObjectName(QStringLiteral("TServir"));
    PLineas->addWidget(TServir);

    // Item 0 is a caption with empty data; item 1 is the one PintaEstadoDocumento rewrites for
    // each header shown.
    CEstadoDocumento = new QComboBox(this);
    CEstadoDocumento->setObjectName(QStringLiteral("CEstadoDocumento"));
    CEstadoDocumento->addItem(QStringLiteral("Estado Documento"), QString());
    CEstadoDocumento->addItem(QStringLiteral("Servido"), QStringLiteral("No"));
    CEstadoDocumento->setCurrentIndex(1);

    // Both must run before the layout below, which places NDocumentos, the three tool buttons and
    // MCPedidosCompras that they create.
    CreaMenuProcesos();
    CreaNavegador();

    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    barra->addWidget(Etiqueta);
    barra->addWidget(NDocumentos);
    for (QToolButton* b : {SBInsertar, SPFiltrar, SBServirPedidoParcial}) barra->addWidget(b);
    barra->addWidget(CEstadoDocumento);
    barra->addStretch(1);
    raiz->addLayout(barra);
    raiz->addWidget(MCPedidosCompras);
    raiz->addWidget(BCabPedidosCompras, 2);
    raiz->addWidget(PLineas, 3);
    resize(1000, 640);

    // Key presses on the two grids go to eventFilter, which hands Enter, Delete and Escape to
    // FormKeyDown when no cell editor is open.
    BCabPedidosCompras->installEventFilter(this);
    BLinPedidosCompras->installEventFilter(this);
    // Filling cells during a load also fires itemChanged; cargando_ keeps those from marking the
    // header as typed.
    connect(BCabPedidosCompras, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (cargando_) return;
        cabeceraPendiente_ = true;
        filaCabeceraTecleada_ = i->row();
        // The column is checked as the user leaves it; refused, the cursor stays in it.
        const QString campo = CamposCabecera().value(i->column());
        if (!ValidaCampoCabecera(campo)) BCabPedidosCompras->setCurrentCell(i->row(), i->column());
    });
    // Only a change of row moves the header; moving between columns of the same row reloads
    // nothing.
    connect(BCabPedidosCompras, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior) {
        if (!cargando_ && fila != anterior) CabeceraMovida(fila);
    });

    // Short codes narrow, names wide; a stored layout replaces these.
    for (const char* c : {"CODIGO", "FORMAPAGO", "REPRESENTANTE", "CENTROCOSTE", "DIVISA", "CAMBIO", "AGENCIATTE",
                          "OPERARIO", "ALMACEN", "TANTOPRONTOPAGO", "TANTOGENERAL", "FECHA"})
        BCabPedidosCompras->setColumnWidth(ColumnaCabecera(QLatin1String(c)), 55);
    BCabPedidosCompras->setColumnWidth(ColumnaCabecera(QStringLiteral("PARADA")), 25);
    BCabPedidosCompras->setColumnWidth(ColumnaCabecera(QStringLiteral("DENOMINACION")), 260);
    BCabPedidosCompras->setColumnWidth(ColumnaCabecera(QStringLiteral("ATENCIONDE")), 140);
    BCabPedidosCompras->setColumnWidth(ColumnaCabecera(QStringLiteral("CLIENTEORIGEN")), 160);
    for (const char* c : {"CANTIDAD", "UNIDADESA", "UNIDADESB", "UNIDADESC", "IVA", "CENTROCOSTE", "TONO", "CALIBRE"})
        BLinPedidosCompras->setColumnWidth(ColumnaLinea(QLatin1String(c)), 55);
    BLinPedidosCompras->setColumnWidth(ColumnaLinea(QStringLiteral("PARADA")), 25);
    BLinPedidosCompras->setColumnWidth(ColumnaLinea(QStringLiteral("DENOMINACION")), 260);
    // Columns hidden by the options stay hidden for every later load, since CargaLista only
    // refills cells.
    AplicaOpcionesColumnas();
    // A layout that cannot be read leaves the grids as designed; the list loads all the same.
    shell::EjecutaComando(lcCompras, "CargaParrillas", [this] {
        CargaParrillas();
        return true;
    });
    // The first list, the lines page in front and the header grid ready for the keys.
    CargaPedidos();
    PLineas->setCurrentWidget(TLineas);
    BCabPedidosCompras->setFocus();
}

THPEDIDOSCOMPRAS::~THPEDIDOSCOMPRAS() {
    // A cell editor still open commits, and the focus moves, while the grids go: the form's
    // checks are not there any more to take them.
    cargando_ = cargandoLineas_ = true;
    // Every connection from the application object to this form is dropped, whatever signal it was
    // made on.
    disconnect(qApp, nullptr, this, nullptr);
    // BServirPedido is tested for null as the other two are before its connections to the form go.
    for (QTableWidget* t : {BCabPedidosCompras, BLinPedidosCompras, BServirPedido})
        if (t) t->disconnect(this);
}

// One cell selected at a time, 22-pixel rows; a cell opens for editing on a typed key, a double
// click or the platform edit key. CargaLista later resets the triggers to this set or to none.
void THPEDIDOSCOMPRAS::PreparaRejilla(QTableWidget* t, const QStringList& Titulos) {
    t->setColumnCount(int(Titulos.size()));
    t->setHorizontalHeaderLabels(Titulos);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(22);
    t->horizontalHeader()->setStretchLastSection(false);
    t->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed);
}

// Only kMenu's texts are listed in the combo, in the table's order; kAcciones never appear there.
const QStringList& THPEDIDOSCOMPRAS::EntradasMenu() {
    static const QStringList e = [] {
        QStringList l;
        for (const EntradaMenu& m : kMenu) l << QString::fromUtf8(m.Texto);
        return l;
    }();
    return e;
}

// Every action of both tables is added to the form's actions, the list ActionList points the combo
// at, while Items names only the kMenu entries.
void THPEDIDOSCOMPRAS::CreaMenuProcesos() {
    const auto accion = [this](const EntradaMenu& m) {
        auto* a = new QAction(QString::fromUtf8(m.Texto), this);
        connect(a, &QAction::triggered, this, m.Accion);
        addAction(a);
    };
    for (const EntradaMenu& m : kMenu) accion(m);
    for (const EntradaMenu& m : kAcciones) accion(m);
    MCPedidosCompras = new TIBMenuCombo(this);
    MCPedidosCompras->setObjectName(QStringLiteral("MCPedidosCompras"));
    MCPedidosCompras->Etiqueta = QStringLiteral("&Menu Compras F9");
    MCPedidosCompras->ActionList = this;
    MCPedidosCompras->Items = EntradasMenu();
}

// The navigator's callbacks are all set before Loaded is called; printing runs ImprimeDocumento
// directly, the others their NDocumentos handler.
void THPEDIDOSCOMPRAS::CreaNavegador() {
    NDocumentos = new TIBNavegador(this);
    NDocumentos->setObjectName(QStringLiteral("NDocumentos"));
    NDocumentos->AlPrimero = [this](QObject*) { NDocumentosAlPrimero(); };
    NDocumentos->AlAnterior = [this](QObject*) { NDocumentosAlAnterior(); };
    NDocumentos->AlSiguiente = [this](QObject*) { NDocumentosAlSiguiente(); };
    NDocumentos->AlUltimo = [this](QObject*) { NDocumentosAlUltimo(); };
    NDocumentos->AlEditar = [this](QObject*) { NDocumentosAlEditar(); };
    NDocumentos->AlInsertar = [this](QObject*) { NDocumentosAlInsertar(); };
    NDocumentos->AlImprimir = [this](QObject*) { ImprimeDocumento(); };
    NDocumentos->AlBorrar = [this](QObject*) { NDocumentosAlBorrar(); };
    NDocumentos->AlBuscar = [this](QObject*) { NDocumentosAlBuscar(); };
    NDocumentos->AlFiltrar = [this](QObject*) { NDocumentosAlFiltrar(); };
    NDocumentos->AlDesHacerFiltro = [this](QObject*) { NDocumentosAlDesHacerFiltro(); };
    NDocumentos->Loaded();
    NDocumentos->VistaPreviaTeclas(this);

    const auto boton = [this](const char* nombre, const char* texto, const char* ayuda) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(ayuda));
        b->setAutoRaise(true);
        return b;
    };
    SBInsertar = boton("SBInsertar", "Insertar", "Insertar en medio");
    SPFiltrar = boton("SPFiltrar", "Filtro", "Filtrar Pedidos");
    SBServirPedidoParcial = boton("SBServirPedidoParcial", "Servir", "Servir Pedido Parcial");
    connect(SBInsertar, &QToolButton::clicked, this, [this] { AInsertaLineas(); });
    connect(SPFiltrar, &QToolButton::clicked, this, [this] { NDocumentosAlFiltrar(); });
    connect(SBServirPedidoParcial, &QToolButton::clicked, this, [this] { SBServirPedidoParcialClick(); });

    // The default search opens THBUSCARGENERAL over this form; NDocumentosAlBuscar does nothing
    // when BuscaDocumento is empty.
    BuscaDocumento = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // The purchase documents filter on its orders page.
    FiltraPedidos = [this](QString& Localizar) -> std::optional<std::vector<double>> {
        TResultadoFiltroEntradas r;
        const int resultado =
            RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THENTRADASFILTRO"), this, [&](QDialog& d) {
                // A registry entry of another class only logs a warning and leaves r as
                // constructed.
                if (auto* filtro = qobject_cast<THENTRADASFILTRO*>(&d))
                    filtro->PreparaPedidos(TAp().Periodo, Localizar, &r);
                else
                    qCWarning(lcCompras, "THENTRADASFILTRO registrado con otra ventana");
            });
        if (resultado < 0) return std::nullopt;  // absent: the registry has said so
        // Even a closed, not accepted, filter may hand back the order to locate;
        // NDocumentosAlFiltrar then reloads the normal list from it.
        if (r.Localiza) Localizar = r.PedidoLocalizar;
        if (resultado != QDialog::Accepted) return std::nullopt;
        return r.Documentos;
    };
}

// ---------------------------------------------------------------------------------------------
// Columns by the purchase options

void THPEDIDOSCOMPRAS::AplicaOpcionesColumnas() {
    // Two tests: no hides only on exactly "No", noSi hides on anything but "Si"; an empty option
    // hides REPRESENTANTE yet keeps FORMAPAGO.
    const OpcionesCompras& o = OpCompras();
    const TRegistroAp& ap = TAp();
    // A field the table does not have is skipped rather than hiding column -1.
    const auto oculta = [](QTableWidget* t, const QStringList& campos, std::initializer_list<const char*> c) {
        for (const char* x : c)
            if (const int i = int(campos.indexOf(QLatin1String(x))); i >= 0) t->setColumnHidden(i, true);
    };
    const auto no = [](const QString& v) { return Opcion(v) == QLatin1String("No"); };
    const auto noSi = [](const QString& v) { return Opcion(v) != QLatin1String("Si"); };
    QTableWidget* c = BCabPedidosCompras;
    const QStringList& cc = CamposCabecera();
    if (no(o.FormaPagoCC)) oculta(c, cc, {"FORMAPAGO"});
    if (noSi(o.RepresentanteCC)) oculta(c, cc, {"REPRESENTANTE"});
    if (no(o.CentroCosteCC)) oculta(c, cc, {"CENTROCOSTE"});
    if (ap.NumeroAlmacenes < 1) oculta(c, cc, {"ALMACEN"});
    // With warehouses and a user warehouse other than 1, MuestraCabecera locks the warehouse cell;
    // for example three warehouses and user warehouse "2" lock it, "1" leaves it editable, and no
    // warehouses hide the column with the cell unlocked.
    almacenFijo_ = ap.NumeroAlmacenes >= 1 && FuncionesTexto::TextoToEntero(ap.AlmacenUsuario.texto()) != 1;
    // The currency and exchange columns are hidden whatever the options.
    oculta(c, cc, {"DIVISA", "CAMBIO"});
    if (no(o.AgenciaTTeCC)) oculta(c, cc, {"AGENCIATTE"});
    if (no(o.DescuentoGeneralCC)) oculta(c, cc, {"TANTOGENERAL"});
    if (no(o.ProntoPagoCC)) oculta(c, cc, {"TANTOPRONTOPAGO"});
    if (no(o.PortesCC)) oculta(c, cc, {"PORTES"});
    if (noSi(o.PedidoVentasCC)) oculta(c, cc, {"PEDIDOVENTAS", "CLIENTEORIGEN"});
    if (noSi(o.AtencionDeCC)) oculta(c, cc, {"ATENCIONDE"});
    if (noSi(o.PlazoEntregaCC)) oculta(c, cc, {"PLAZOENTREGA"});
    if (noSi(o.GestorCompraCC)) oculta(c, cc, {"GESTORCOMPRA"});
    if (noSi(o.TipoPorteCC)) oculta(c, cc, {"TIPOPORTE"});
    if (noSi(o.TipoCompraCC)) oculta(c, cc, {"TIPOCOMPRA"});
    if (noSi(o.OperarioCC)) oculta(c, cc, {"OPERARIO"});

    QTableWidget* l = BLinPedidosCompras;
    const QStringList& lc = CamposLineas();
    if (no(o.TextosLC)) oculta(l, lc, {"TEXTO"});
    if (no(o.CantidadLC)) oculta(l, lc, {"CANTIDAD"});
    if (no(o.UnidadesALC)) oculta(l, lc, {"UNIDADESA"});
    if (no(o.UnidadesBLC)) oculta(l, lc, {"UNIDADESB"});
    if (no(o.UnidadesCLC)) oculta(l, lc, {"UNIDADESC"});
    if (no(o.TonosCalibresLC)) oculta(l, lc, {"TONO", "CALIBRE"});
    if (no(o.NombreArticuloLC)) oculta(l, lc, {"DENOMINACION"});
    if (no(o.VariosALC)) oculta(l, lc, {"VARIOSA"});
    if (no(o.VariosBLC)) oculta(l, lc, {"VARIOSB"});
    if (no(o.ParadaLC)) oculta(l, lc, {"PARADA"});
    if (no(o.PesoLC)) oculta(l, lc, {"PESO"});
    if (no(o.CajasLC)) oculta(l, lc, {"CAJAS"});
    if (no(o.PaletsLC)) oculta(l, lc, {"PALETS"});
    if (no(o.MetrosCuadradosLC)) oculta(l, lc, {"METROSCUADRADOS"});
    if (no(o.PiezasLC)) oculta(l, lc, {"PIEZAS"});
    // The plain units column goes only when square metres and pieces are both "Si".
    if (!noSi(o.MetrosCuadradosLC) && !noSi(o.PiezasLC)) oculta(l, lc, {"UNIDADES"});
    if (noSi(o.FactorLC)) oculta(l, lc, {"FACTOR"});
    if (no(o.MultiCodigosLC)) oculta(l, lc, {"REFMULTICODIGO", "DENMULTICODIGO"});
    if (noSi(o.DescuentoCascadaLC))
        oculta(l, lc, {"DTOCASCADA1", "DTOCASCADA2", "DTOCASCADA3", "DTOCASCADA4", "DTOCASCADA5"});
    if (noSi(o.CostesLC)) oculta(l, lc, {"CENTROCOSTE"});
}

void THPEDIDOSCOMPRAS::CargaParrillas() {
    // No stored layout, or one that cannot be used: the grid stays as designed.
    ParrillasCompras::Carga(*BCabPedidosCompras, CamposCabecera(), kParrillaCabecera);
    ParrillasCompras::Carga(*BLinPedidosCompras, CamposLineas(), kParrillaLineas);
}

// The focus is taken before the command runs; the layout saved is that of the grid holding it, the
// lines tested first.
void THPEDIDOSCOMPRAS::AAjustarParrila() {
    const QWidget* foco = focusWidget();
    shell::EjecutaComando(lcCompras, "AjustarParrilla", [&] {
        if (Tiene(BLinPedidosCompras, foco))
            return ParrillasCompras::Graba(*BLinPedidosCompras, CamposLineas(), kParrillaLineas);
        if (Tiene(BCabPedidosCompras, foco))
            return ParrillasCompras::Graba(*BCabPedidosCompras, CamposCabecera(), kParrillaCabecera);
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Ajuste Parrilla Grabado Satisfactoriamente ..."));
        return false;
    });
}

// ---------------------------------------------------------------------------------------------
// The list

void THPEDIDOSCOMPRAS::CargaPedidos() {
    // Without a locate text the list opens on its last order; with one, it opens on row 0, the
    // first header Lista returned.
    shell::EjecutaComando(lcCompras, "CargaPedidos", [this] {
        // Read before the list is touched: a failed read leaves the list as it was.
        auto l = PedidosCompras::DelPrograma().Lista(PedidosCompras::Orden::Pedido, PedidoLocalizar);
        // Both flags are set before CargaLista, which reads filtrado_ for the edit triggers and
        // the new row and porPresupuesto_ for the starting column.
        porPresupuesto_ = false;
        filtrado_ = false;
        CargaLista(l, PedidoLocalizar.trimmed().isEmpty());
        return true;
    });
}

void THPEDIDOSCOMPRAS::CargaPresupuestos() {
    shell::EjecutaComando(lcCompras, "CargaPresupuestos", [this] {
        // The same load ordered by quote, starting from PresupuestoLocalizar.
        auto l = PedidosCompras::DelPrograma().Lista(PedidosCompras::Orden::Presupuesto, PresupuestoLocalizar);
        porPresupuesto_ = true;
        filtrado_ = false;
        CargaLista(l, PresupuestoLocalizar.trimmed().isEmpty());
        return true;
    });
}

void THPEDIDOSCOMPRAS::CargaLista(const std::vector<TCabeceraPedidoCompras>& Cabeceras, bool AlFinal,
                                  double Documento) {
    // cargando_ stays set until the current cell is placed, so neither itemChanged nor
    // currentCellChanged reacts to the refill; cabeceras_ stays parallel to the grid's rows.
    cargando_ = true;
    cabeceras_ = Cabeceras;
    BCabPedidosCompras->setRowCount(0);
    int actual = -1;
    for (size_t i = 0; i < cabeceras_.size(); ++i) {
        MuestraCabecera(int(i), cabeceras_[i]);
        if (Documento > 0 && cabeceras_[i].Documento == Documento) actual = int(i);
    }
    // For example five headers, AlFinal true and no document matched give row 4, the last real
    // header; with an empty unfiltered list row 0 is the new-header row.
    if (actual < 0) actual = AlFinal && !cabeceras_.empty() ? int(cabeceras_.size()) - 1 : 0;
    // A filtered list is read-only: no row for a new header, no typing.
    const auto edicion = filtrado_ ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                         QAbstractItemView::EditKeyPressed;
    BCabPedidosCompras->setEditTriggers(edicion);
    BLinPedidosCompras->setEditTriggers(edicion);
    if (!filtrado_) {
        // Where a new header is typed, with its defaults.
        TCabeceraPedidoCompras nueva;
        shell::EjecutaComando(lcCompras, "NuevaCabecera", [&] {
            // If Nueva fails the row is still added, with a default header.
            nueva = PedidosCompras::DelPrograma().Nueva();
            return true;
        });
        // The new row has its own entry in cabeceras_, so CabeceraActual answers for it like any
        // other row.
        cabeceras_.push_back(nueva);
        MuestraCabecera(int(cabeceras_.size()) - 1, nueva);
    }
    // A reload keeps the column the user was in; the first load starts on the order or quote
    // number.
    int columna = BCabPedidosCompras->currentColumn();
    if (columna < 0)
        columna = ColumnaCabecera(porPresupuesto_ ? QStringLiteral("PRESUPUESTO") : QStringLiteral("PEDIDO"));
    BCabPedidosCompras->setCurrentCell(actual, columna);
    cabeceraPendiente_ = false;
    cargando_ = false;
    // Set to -1 so CabeceraMovida never returns early, and the lines reload even when the same row
    // index is current again.
    filaCabecera_ = -1;
    CabeceraMovida(actual);
}

void THPEDIDOSCOMPRAS::MuestraCabecera(int Fila, const TCabeceraPedidoCompras& c) {
    // Rows are added as needed, so a row past the end grows the grid by one.
    if (Fila >= BCabPedidosCompras->rowCount()) BCabPedidosCompras->setRowCount(Fila + 1);
    int k = 0;
    for (const auto& x : ColumnasPedidosCompras::DeCabecera()) {
        const QString t = ColumnasPedidosCompras::Texto(x, c);
        auto* i = new QTableWidgetItem(t);
        // The text shown is also kept under Qt::UserRole with the item.
        i->setData(Qt::UserRole, t);
        // The warehouse cell is found by its column's Entero member, not by its position.
        if (almacenFijo_ && x.Entero == &TCabeceraPedidoCompras::Almacen) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        BCabPedidosCompras->setItem(Fila, k++, i);
    }
}

void THPEDIDOSCOMPRAS::CabeceraMovida(int Fila) {
    // The same row again shows nothing new; CargaLista's -1 gets past this.
    if (Fila == filaCabecera_) return;
    // A header typed is saved before another is shown; refused, the cursor stays on it.
    if (cabeceraPendiente_ && filaCabeceraTecleada_ != Fila && !GrabaCabeceraActual()) {
        cargando_ = true;
        BCabPedidosCompras->setCurrentCell(filaCabeceraTecleada_, std::max(BCabPedidosCompras->currentColumn(), 0));
        cargando_ = false;
        return;
    }
    // So is a line typed: refused, the header stays, with the typing.
    if (LineaPendiente && !GrabaLineaActual()) {
        cargando_ = true;
        BCabPedidosCompras->setCurrentCell(filaCabecera_, std::max(BCabPedidosCompras->currentColumn(), 0));
        cargando_ = false;
        return;
    }
    // Only after both saves does the shown header change and its order, quote and state follow.
    filaCabecera_ = Fila;
    const TCabeceraPedidoCompras& c = CabeceraActual();
    PedidoActual = c.Pedido;
    PresupuestoActual = c.Presupuesto;
    PintaEstadoDocumento();
    LineaPendiente = false;
    shell::EjecutaComando(lcCompras, "CargaLineas", [this] {
        // The line entry prices from the supplier of the header shown, not of the one typed last.
        CargaDatosProveedor();
        CargaLineas();
        return true;
    });
}

double THPEDIDOSCOMPRAS::DocumentoActual() const { return CabeceraActual().Documento; }

// No current row or a row past cabeceras_ gives a static default header; callers test Documento >
// 0 to tell a saved header.
const TCabeceraPedidoCompras& THPEDIDOSCOMPRAS::CabeceraActual() const {
    static const TCabeceraPedidoCompras vacia;
    const int f = BCabPedidosCompras->currentRow();
    return f >= 0 && size_t(f) < cabeceras_.size() ? cabeceras_[size_t(f)] : vacia;
}

void THPEDIDOSCOMPRAS::PintaEstadoDocumento() {
    // A non-zero Pendiente checks the "Servido" item and gives it the data "Si".
    const bool servido = CabeceraActual().Pendiente != 0;
    CEstadoDocumento->setItemData(1, servido ? QStringLiteral("Si") : QStringLiteral("No"));
    // A QComboBox's default model is a QStandardItemModel, so item 1 can carry a check state.
    if (auto* m = qobject_cast<QStandardItemModel*>(CEstadoDocumento->model()))
        if (QStandardItem* i = m->item(1)) i->setCheckState(servido ? Qt::Checked : Qt::Unchecked);
}

// ---------------------------------------------------------------------------------------------
// Navigation

QTableWidget* THPEDIDOSCOMPRAS::RejillaActiva() const {
    // Focus outside both grids, such as on the state box, gives null and the navigator moves do
    // nothing.
    const QWidget* foco = focusWidget();
    for (QTableWidget* t : {BCabPedidosCompras, BLinPedidosCompras})
        if (Tiene(t, foco)) return t;
    return nullptr;
}

namespace {
// The last row a move may reach: the row for a new one is not a document.
int UltimaFila(const QTableWidget* t, bool ConFilaNueva) { return t->rowCount() - (ConFilaNueva ? 2 : 1); }
}  // namespace

void THPEDIDOSCOMPRAS::NDocumentosAlPrimero() {
    // No move while a header or line is pending, so the navigator never leaves a typed row; the
    // move itself reaches CabeceraMovida through currentCellChanged.
    if (QTableWidget* t = RejillaActiva(); t && !cabeceraPendiente_ && !LineaPendiente && t->rowCount() > 0)
        t->setCurrentCell(0, std::max(t->currentColumn(), 0));
}

void THPEDIDOSCOMPRAS::NDocumentosAlAnterior() {
    if (QTableWidget* t = RejillaActiva(); t && !cabeceraPendiente_ && !LineaPendiente && t->currentRow() > 0)
        t->setCurrentCell(t->currentRow() - 1, std::max(t->currentColumn(), 0));
}

void THPEDIDOSCOMPRAS::NDocumentosAlSiguiente() {
    QTableWidget* t = RejillaActiva();
    if (!t || cabeceraPendiente_ || LineaPendiente) return;
    if (t->currentRow() < UltimaFila(t, !filtrado_))
        t->setCurrentCell(t->currentRow() + 1, std::max(t->currentColumn(), 0));
}

void THPEDIDOSCOMPRAS::NDocumentosAlUltimo() {
    QTableWidget* t = RejillaActiva();
    if (!t || cabeceraPendiente_ || LineaPendiente) return;
    if (const int u = UltimaFila(t, !filtrado_); u >= 0) t->setCurrentCell(u, std::max(t->currentColumn(), 0));
}

void THPEDIDOSCOMPRAS::NDocumentosAlEditar() {
    QTableWidget* t = RejillaActiva();
    // A filtered list is read-only, so nothing opens there.
    if (!t || filtrado_ || t->currentRow() < 0) return;
    if (QTableWidgetItem* i = t->item(t->currentRow(), std::max(t->currentColumn(), 0))) t->editItem(i);
}

void THPEDIDOSCOMPRAS::NDocumentosAlInsertar() {
    QTableWidget* t = RejillaActiva();
    // Refused while a row is pending, on a filtered list, or with no rows.
    if (!t || filtrado_ || cabeceraPendiente_ || LineaPendiente || t->rowCount() == 0) return;
    // The last row is the one where a new header or line is typed; its first visible column.
    int c = 0;
    while (c < t->columnCount() - 1 && t->isColumnHidden(c)) ++c;
    t->setCurrentCell(t->rowCount() - 1, c);
    t->editItem(t->item(t->rowCount() - 1, c));
}

void THPEDIDOSCOMPRAS::NDocumentosAlBorrar() {
    QTableWidget* t = RejillaActiva();
    // Lines are deleted by BorraLinea when it is set; the header rules below do not apply to them.
    if (t == BLinPedidosCompras) {
        if (BorraLinea) BorraLinea();
        return;
    }
    if (t != BCabPedidosCompras || filtrado_ || cabeceraPendiente_) return;
    const TCabeceraPedidoCompras c = CabeceraActual();
    // The new-header row and default headers have no saved document and cannot be deleted.
    if (c.Documento <= 0) return;
    if (core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Esta Ud. seguro de Eliminar el Registro Seleccionado ... "),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    shell::EjecutaComando(lcCompras, "BorraCabecera", [&] {
        PedidosCompras::DelPrograma().BorraCabecera(c.Documento);
        const int f = BCabPedidosCompras->currentRow();
        // The list starts again at the header before the one deleted.
        PedidoLocalizar = f > 0 ? cabeceras_[size_t(f - 1)].Pedido : QString();
        PresupuestoLocalizar = f > 0 ? cabeceras_[size_t(f - 1)].Presupuesto : QString();
        porPresupuesto_ ? CargaPresupuestos() : CargaPedidos();
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Search and filter

void THPEDIDOSCOMPRAS::NDocumentosAlBuscar() {
    QTableWidget* t = RejillaActiva();
    // A line being typed: on its code, the article search.
    if (t == BLinPedidosCompras) {
        const TLineaPedidoCompras* l = LineaDeFila(t->currentRow());
        const bool codigo = t->currentColumn() == ColumnaLinea(QStringLiteral("ARTICULO"));
        // The article search runs on the article column only, for a line being typed or one whose
        // Primario is 0.
        if (l && codigo && (LineaPendiente || l->Primario == 0)) {
            BuscaArticuloLinea();
            return;
        }
    }
    if (!BuscaDocumento) return;
    // The last row of an unfiltered header grid is the new-header row.
    const bool nueva = t == BCabPedidosCompras && t->currentRow() == t->rowCount() - 1 && !filtrado_;
    // A header being typed: the look-up of the focused column, its answer into the cell.
    if (cabeceraPendiente_ || nueva) {
        if (t != BCabPedidosCompras) return;
        const int c = t->currentColumn();
        const QString campo = CamposCabecera().value(c);
        using CH = PedidosCompras::CodigoCabecera;
        // Each searchable header column with its search kind; kind 3 answers in ProveedorBusqueda,
        // the others in EnteroBusqueda.
        const std::pair<const char*, int> kColumnas[] = {
            {"CODIGO", 3},
            {"FORMAPAGO", PedidosCompras::TipoBusqueda(CH::FormaPago)},
            {"REPRESENTANTE", PedidosCompras::TipoBusqueda(CH::Representante)},
            {"CENTROCOSTE", PedidosCompras::TipoBusqueda(CH::CentroCoste)},
            {"DIVISA", PedidosCompras::TipoBusqueda(CH::Divisa)},
            {"AGENCIATTE", PedidosCompras::TipoBusqueda(CH::AgenciaTTe)},
        };
        for (const auto& [nombre, tipo] : kColumnas) {
            if (campo != QLatin1String(nombre)) continue;
            shell::EjecutaComando(lcCompras, "BuscarColumna", [&] {
                const std::optional<ResultadoBusqueda> r = BuscaTipo(BuscaDocumento, quint8(tipo));
                if (!r) return true;
                const qint32 v = tipo == 3 ? r->ProveedorBusqueda : r->EnteroBusqueda;
                // A zero answer leaves the cell; setting the text fires itemChanged, which marks
                // the header pending and checks the column.
                if (v != 0)
                    if (QTableWidgetItem* i = t->item(t->currentRow(), c)) i->setText(QString::number(v));
                return true;
            });
        }
        return;
    }
    // A pending line blocks the document search so the typed line is not left.
    if (LineaPendiente) return;
    shell::EjecutaComando(lcCompras, "Buscar", [this] {
        // The search opens on the current header's order, quote and supplier.
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaPedidos;
        const TCabeceraPedidoCompras& c = CabeceraActual();
        p.PedidoBusqueda = c.Pedido;
        p.PresupuestoBusqueda = c.Presupuesto;
        p.ProveedorBusqueda = c.Codigo;
        const std::optional<ResultadoBusqueda> r = BuscaDocumento(p);
        if (!r) return true;  // cancelled: nothing changes, nothing reloads
        if (r->ClaseDocumentoBusqueda == kClasePresupuesto) {
            PresupuestoLocalizar = r->PresupuestoComprasBusqueda;
            CargaPresupuestos();
        } else if (r->ClaseDocumentoBusqueda == kClasePedido) {
            PedidoLocalizar = r->PedidoComprasBusqueda;
            CargaPedidos();
        }
        return true;
    });
}

void THPEDIDOSCOMPRAS::NDocumentosAlFiltrar() {
    if (cabeceraPendiente_ || LineaPendiente || !FiltraPedidos) return;
    // antes tells whether the filter changed the order to locate.
    QString localizar = CabeceraActual().Pedido;
    const QString antes = localizar;
    std::optional<std::vector<double>> documentos;
    // A failed command leaves the list as it was.
    if (!shell::EjecutaComando(lcCompras, "Filtrar", [&] {
            documentos = FiltraPedidos(localizar);
            return true;
        }))
        return;
    // A missing filter window also lands here, with localizar still the current order.
    if (!documentos) {
        // Closed with "Cerrar": the normal list again, from where the filter left it.
        PedidoLocalizar = localizar;
        CargaPedidos();
        return;
    }
    shell::EjecutaComando(lcCompras, "Filtro", [&] {
        const auto l = PedidosCompras::DelPrograma().Cabeceras(*documentos);
        // filtrado_ is set before CargaLista, so the list is read-only and gets no new-header row.
        filtrado_ = true;
        porPresupuesto_ = false;
        // The order picked in the filter's extract is the current one.
        double elegido = 0;
        // An unchanged locate text leaves elegido at 0, and CargaLista starts on row 0 of the
        // filtered list.
        if (localizar != antes)
            for (const TCabeceraPedidoCompras& c : l)
                if (c.Pedido == localizar) elegido = c.Documento;
        CargaLista(l, false, elegido);
        return true;
    });
}

void THPEDIDOSCOMPRAS::NDocumentosAlDesHacerFiltro() {
    // Only a filtered list has a filter to undo; the normal list reloads around the header that
    // was current.
    if (!filtrado_) return;
    PedidoLocalizar = CabeceraActual().Pedido;
    CargaPedidos();
}

// ---------------------------------------------------------------------------------------------
// Pages, keys and closing

void THPEDIDOSCOMPRAS::VerLineas() {
    PLineas->setCurrentWidget(TLineas);
    BLinPedidosCompras->setFocus();
}

bool THPEDIDOSCOMPRAS::FormKeyDown(int Tecla) {
    QWidget* foco = focusWidget();
    const bool enLineas = Tiene(BLinPedidosCompras, foco);
    const bool enCabecera = Tiene(BCabPedidosCompras, foco);
    // Enter in the header grid is always consumed: a pending header is saved and then the lines
    // shown, a saved one shows its lines with the cursor on the last row's article column.
    if (Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter) {
        if (!enCabecera) return false;  // the lines are the line entry's
        if (cabeceraPendiente_) {
            if (GrabaCabeceraActual()) VerLineas();
        } else if (DocumentoActual() > 0) {
            VerLineas();
            BLinPedidosCompras->setCurrentCell(BLinPedidosCompras->rowCount() - 1,
                                               std::max(ColumnaLinea(QStringLiteral("ARTICULO")), 0));
        }
        return true;
    }
    if (Tecla == Qt::Key_Delete && (enLineas || enCabecera)) {
        NDocumentosAlBorrar();
        return true;
    }
    if (Tecla != Qt::Key_Escape) return false;
    // The serving page gives way only with no line pending; the extras page always does.
    if ((PLineas->currentWidget() == TServir && !LineaPendiente) || PLineas->currentWidget() == TExtra) {
        PLineas->setCurrentWidget(TLineas);
        return true;
    }
    // A row typed is saved, dropped or kept as the user answers; never dropped unasked.
    const auto pregunta = [](const std::function<bool()>& Graba) {
        switch (core::PreguntaSalida()) {
            case core::Salida::Quedarse: return false;
            case core::Salida::Grabar: Graba(); return false;
            case core::Salida::Descartar: return true;
        }
        return false;
    };
    if (LineaPendiente) {
        if (!pregunta([this] { return GrabaLineaActual(); })) return true;
        // A text column shown for the line goes again unless the options keep it.
        if (Opcion(OpCompras().TextosLC) != QLatin1String("Si"))
            BLinPedidosCompras->setColumnHidden(ColumnaLinea(QStringLiteral("TEXTO")), true);
        // The line flag is cleared before the lines reload, so nothing asks to save the dropped
        // line again.
        LineaPendiente = false;
        shell::EjecutaComando(lcCompras, "CancelaLinea", [this] {
            CargaLineas();  // the line typed is dropped, as a cancelled edit
            return true;
        });
        return true;
    }
    // Escape in the lines with nothing pending prints the document and returns to the headers.
    if (enLineas) {
        ImprimeDocumento();
        BCabPedidosCompras->setFocus();
        return true;
    }
    if (cabeceraPendiente_) {
        if (!pregunta([this] { return GrabaCabeceraActual(); })) return true;
        // Cleared first so CargaLista's call to CabeceraMovida does not try to save the header
        // dropped.
        cabeceraPendiente_ = false;
        const double d = DocumentoActual();
        shell::EjecutaComando(lcCompras, "CancelaCabecera", [&] {
            // A filtered list comes back as just the current document; the normal list is read
            // again from its locate text.
            const auto l =
                filtrado_
                    ? PedidosCompras::DelPrograma().Cabeceras({d})
                    : PedidosCompras::DelPrograma().Lista(porPresupuesto_ ? PedidosCompras::Orden::Presupuesto
                                                                          : PedidosCompras::Orden::Pedido,
                                                          porPresupuesto_ ? PresupuestoLocalizar : PedidoLocalizar);
            // The document is reselected when it was saved; otherwise the AlFinal rule picks the
            // row.
            CargaLista(l, (porPresupuesto_ ? PresupuestoLocalizar : PedidoLocalizar).trimmed().isEmpty(), d);
            return true;
        });
        return true;
    }
    if (enCabecera) {
        close();
        return true;
    }
    BCabPedidosCompras->setFocus();
    return true;
}

bool THPEDIDOSCOMPRAS::FormClose() {
    // Pending flags and the two save callbacks go to the shared closing question for purchase
    // documents.
    return PermiteCerrarCompras(
        cabeceraPendiente_, LineaPendiente, [this] { return GrabaLineaActual(); },
        [this] { return GrabaCabeceraActual(); });
}

// The window's own close button goes through the same question; a false answer keeps the form
// open.
void THPEDIDOSCOMPRAS::closeEvent(QCloseEvent* e) { e->setAccepted(FormClose()); }

void THPEDIDOSCOMPRAS::keyPressEvent(QKeyEvent* e) {
    // Escape from the pages, the process menu or the state box reaches the form here.
    if (e->key() == Qt::Key_Escape && FormKeyDown(e->key())) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool THPEDIDOSCOMPRAS::eventFilter(QObject* Objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (Objeto == BCabPedidosCompras || Objeto == BLinPedidosCompras)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter or Esc in an open cell editor only ends the cell: the row is saved or dropped by
        // the next one.
        const auto* t = static_cast<QTableWidget*>(Objeto);
        // A visible line edit or combo on the grid's viewport means a cell is being edited, so the
        // key is left to Qt.
        for (const QWidget* editor : t->viewport()->findChildren<QWidget*>())
            if (editor->isVisible() &&
                (qobject_cast<const QLineEdit*>(editor) || qobject_cast<const QComboBox*>(editor)))
                return QWidget::eventFilter(Objeto, e);
        if (FormKeyDown(k->key())) return true;
    }
    return QWidget::eventFilter(Objeto, e);
}

void RegistraTHPEDIDOSCOMPRAS() {
    // Registered under its class name, the same registry through which the filter window is opened
    // by name.
    RegistroFormularios::instancia().RegistraForma<THPEDIDOSCOMPRAS>(QStringLiteral("THPEDIDOSCOMPRAS"));
}
