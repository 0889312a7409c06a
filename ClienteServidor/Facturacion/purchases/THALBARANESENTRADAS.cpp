/*
 * The goods-receipt screen for purchase documents. An upper grid holds document headers; below it
 * is a stack whose first page has the selected document's lines, an article panel and the totals,
 * followed by the extra-data, receipts and rabbit-farm pages. Each grid row shows one service
 * struct (TCabeceraCompras or TLineaCompras) through a table of Columna accessors. Each cell keeps
 * its loaded text in Qt::UserRole, so a later read can tell typed cells from untouched ones.
 * Typing marks a row pending through itemChanged, and Enter, leaving the row, Esc or closing saves
 * it through DocumentosCompras. A successful save rereads the list or the lines. The cargando_
 * flag brackets every fill done by code, so those writes are not taken as typing.
 */
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/AvisosDocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FactoresCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FiltroDocumentosCompras.h"
#include "ClienteServidor/Facturacion/purchases/CierreDocumentoCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

using ColumnasCompras::Modo;
using ColumnasCompras::Rejilla;

namespace {

// The number format for the totals and for every real-valued cell in both grids.
const QString kImporte = QStringLiteral("###,###,##0.00");
const QString kArticuloNoExiste = QStringLiteral("Articulo No Existe, Desea Ud. darlo de Alta ...");

struct TextosModo {
    const char* Titulo;
    const char* Etiqueta;
};
// Indexed by the value given to setTipoDocumento, clamped to 0..2. Each entry holds the window
// title and the bold label above the grids.
constexpr TextosModo kModos[] = {
    {"Introducción Albaranes y Facturas Compras", "Documentos Compras"},
    {"Introducción Documentos Gastos", "Documentos Gastos"},
    {"Introducción Mediciones", "Mediciones"},
};

// Zero shows as an empty box. In the other direction, Real reads an empty or blank text as 0, so a
// blank cell and "0" save the same value.
QString Numero(double v) { return v == 0 ? QString() : fb::formatNumber(v, kImporte); }
double Real(const QString& t) { return t.trimmed().isEmpty() ? 0 : FuncionesTexto::TextoToReal(t.trimmed()); }

// One footer total: a right-aligned read-only edit in row 1, under its caption in row 0 of the
// given column. The caption's object name is the edit's name plus "Titulo", which AplicaDiseno
// relies on to hide both together.
QLineEdit* Total(QWidget* padre, QGridLayout* l, int columna, const char* nombre, const QString& titulo) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(90);
    auto* t = new QLabel(titulo, padre);
    t->setObjectName(QString::fromLatin1(nombre) + QStringLiteral("Titulo"));
    l->addWidget(t, 0, columna);
    l->addWidget(e, 1, columna);
    return e;
}

}  // namespace

namespace {

// A grid column: its field, its designed title and the member of the service struct it shows.
// Computed columns are shown only; coded ones (whole numbers) and dates have their own reading.
template <class T>
struct Columna {
    const char* Campo;
    const char* Titulo;
    // The accessors return references into the struct, so one entry both reads a value for display
    // and writes a typed one back. TextoColumna tries them in the order Texto, Real, Entero,
    // Fecha. An entry with none of them, like Parada, shows empty.
    QString& (*Texto)(T&) = nullptr;
    double& (*Real)(T&) = nullptr;
    qint32& (*Entero)(T&) = nullptr;
    QDate& (*Fecha)(T&) = nullptr;
    // Calculated columns are made read-only by FilaVacia and skipped when a line is saved.
    bool Calculada = false;
};

// Each macro turns a member name into a capture-less lambda that returns a reference to that
// member. Such a lambda converts to the plain function pointers that Columna holds.
#define TX(m) [](TLineaCompras& x) -> QString& { return x.m; }
#define RE(m) [](TLineaCompras& x) -> double& { return x.m; }
#define EN(m) [](TLineaCompras& x) -> qint32& { return x.m; }
using CL = Columna<TLineaCompras>;
// The lines in their designed order (the mark Parada last, as every grid of the system).
const std::vector<CL>& ColumnasLinea() {
    // A function-local static, built once on first use. Its order is the lines grid's designed
    // column order: PreparaRejilla takes the titles from it, and ColumnaLinea finds indices in it.
    // Reordering entries therefore moves columns and changes which saved layouts match.
    static const std::vector<CL> c{
        {"VariosA", "VariosA", TX(VariosA)},
        {"ReferenciaCliente", "Ref.", nullptr, nullptr, EN(ReferenciaCliente)},
        {"Articulo", "Articulo", TX(Articulo)},
        {"PiezaNumero", "Pieza Número", nullptr, nullptr, EN(PiezaNumero)},
        {"ContraPartida", "ContraPartida", TX(ContraPartida)},
        {"Denominacion", "Denominación", TX(Denominacion)},
        {"VariosB", "VariosB", TX(VariosB)},
        {"Texto", "Texto", TX(Texto)},
        {"CentroCoste", "C.Coste", nullptr, nullptr, EN(CentroCoste)},
        {"Tono", "Tono", TX(Tono)},
        {"Calibre", "Calibre", TX(Calibre)},
        {"MetrosCuadrados", "Metros", nullptr, RE(MetrosCuadrados)},
        {"Piezas", "Piezas", nullptr, RE(Piezas)},
        {"Cajas", "Bultos/Cajas", nullptr, RE(Cajas)},
        {"Palets", "Palets", nullptr, RE(Palets)},
        {"Peso", "Peso", nullptr, RE(Peso)},
        {"Unidades", "Unid.", nullptr, RE(Unidades)},
        {"Talla", "Talla", TX(Talla)},
        {"Color", "Color", TX(Color)},
        {"Factor", "Factor", TX(Factor)},
        {"Ubicacion", "Ubicación", TX(Ubicacion)},
        {"Cantidad", "C", nullptr, RE(Cantidades[0])},
        {"UnidadesA", "A", nullptr, RE(Cantidades[1])},
        {"UnidadesB", "B", nullptr, RE(Cantidades[2])},
        {"UnidadesC", "C", nullptr, RE(Cantidades[3])},
        {"PrecioDivisa", "Precio Div.", nullptr, RE(PrecioDivisa)},
        {"Lote", "Lote", TX(Lote)},
        {"Precio", "Precio", nullptr, RE(Precio)},
        {"Descuento", "%Dto.", nullptr, RE(Descuento)},
        {"Canon", "Canon", nullptr, RE(Canon)},
        {"UltimaCompra", "Precio Ultima", nullptr, RE(UltimaCompra)},
        {"PrecioVenta", "Precio Venta", nullptr, RE(PrecioVenta)},
        {"DtoCascada1", "Dto.Cas1", nullptr, RE(DtoCascada[0])},
        {"DtoCascada2", "Dto.Cas2", nullptr, RE(DtoCascada[1])},
        {"DtoCascada3", "Dto.Cas3", nullptr, RE(DtoCascada[2])},
        {"DtoCascada4", "Dto.Cas4", nullptr, RE(DtoCascada[3])},
        {"DtoCascada5", "Dto.Cas5", nullptr, RE(DtoCascada[4])},
        {"PrecioUnitario", "P.Unitario", nullptr, RE(PrecioUnitario), nullptr, nullptr, true},
        {"ImporteDivisa", "Importe Div.", nullptr, RE(ImporteDivisa), nullptr, nullptr, true},
        {"Importe", "Importe", nullptr, RE(Importe), nullptr, nullptr, true},
        {"Iva", "Iva", nullptr, RE(Iva)},
        {"Parada", "*"},
    };
    return c;
}
#undef TX
#undef RE
#undef EN

#define TX(m) [](TCabeceraCompras& x) -> QString& { return x.m; }
#define RE(m) [](TCabeceraCompras& x) -> double& { return x.m; }
#define EN(m) [](TCabeceraCompras& x) -> qint32& { return x.m; }
#define FE(m) [](TCabeceraCompras& x) -> QDate& { return x.m; }
using CC = Columna<TCabeceraCompras>;
const std::vector<CC>& ColumnasCabecera() {
    // The header grid's columns in designed order. FechaDocumento is kept as text as typed, while
    // SuFecha is a QDate that is read back through LeeFecha.
    static const std::vector<CC> c{
        {"Albaran", "Albaran", TX(Albaran)},
        {"SuAlbaran", "S.Albaran", TX(SuAlbaran)},
        {"Entrada", "Entrada", TX(Entrada)},
        {"SuFactura", "S.Factura", TX(SuFactura)},
        {"Codigo", "Prove.", nullptr, nullptr, EN(Codigo)},
        {"Denominacion", "Denominación", TX(Denominacion)},
        {"FechaDocumento", "Fecha", TX(FechaDocumento)},
        {"SuFecha", "SuFecha", nullptr, nullptr, nullptr, FE(SuFecha)},
        {"Gasto", "Gas.", nullptr, nullptr, EN(Gasto)},
        {"FormaPago", "FP", nullptr, nullptr, EN(FormaPago)},
        {"CentroCoste", "Ccs.", nullptr, nullptr, EN(CentroCoste)},
        {"SubCoste", "SC.", nullptr, nullptr, EN(SubCoste)},
        {"Representante", "Rep.", nullptr, nullptr, EN(Representante)},
        {"Divisa", "Div.", nullptr, nullptr, EN(Divisa)},
        {"Cambio", "Cam.", nullptr, RE(Cambio)},
        {"AgenciaTTe", "TTe.", nullptr, nullptr, EN(AgenciaTTe)},
        {"TantoProntoPago", "%P.P.", nullptr, RE(TantoProntoPago)},
        {"TantoGeneral", "%Dto.", nullptr, RE(TantoGeneral)},
        {"TantoRetencion", "% Ret.", nullptr, RE(TantoRetencion)},
        {"TantoRetAgricultura", "%  Agr.", nullptr, RE(TantoRetAgricultura)},
        {"TantoRetAlquiler", "%  Alq.", nullptr, RE(TantoRetAlquiler)},
        {"Portes", "Portes", nullptr, RE(Portes)},
        {"ACuenta", "A Cuenta", nullptr, RE(ACuenta)},
        {"Almacen", "Al", nullptr, nullptr, EN(Almacen)},
        {"Exportacion", "Exp.", TX(Exportacion)},
        {"Parada", "*"},
    };
    return c;
}
#undef TX
#undef RE
#undef EN
#undef FE

template <class T>
QStringList Campos(const std::vector<Columna<T>>& c) {
    QStringList l;
    for (const Columna<T>& x : c) l << QString::fromLatin1(x.Campo);
    return l;
}
template <class T>
QStringList Titulos(const std::vector<Columna<T>>& c) {
    QStringList l;
    for (const Columna<T>& x : c) l << QString::fromUtf8(x.Titulo);
    return l;
}

const QString kFechaCorta = QStringLiteral("dd/MM/yy");

// A date typed as dd/mm/yy or dd/mm/yyyy; two-digit years are of this century.
QDate LeeFecha(const QString& t) {
    // The four-digit form is tried first; only if it fails is the two-digit form tried.
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        d = QDate::fromString(t, kFechaCorta);
        // Qt reads a two-digit year as 1900..1999, so 100 years are added. For example, "05/03/24"
        // parses as 1924 and becomes 2024.
        if (d.isValid() && d.year() < 2000) d = d.addYears(100);
    }
    return d;
}

// The text a column shows for the struct's value.
template <class T>
QString TextoColumna(const Columna<T>& c, T& x, const QString& FormatoReal) {
    // Text is shown as stored. Zero reals and zero integers show empty, and an invalid date shows
    // empty.
    if (c.Texto) return c.Texto(x);
    if (c.Real) {
        const double v = c.Real(x);
        return v == 0 ? QString() : fb::formatNumber(v, FormatoReal);
    }
    if (c.Entero) return c.Entero(x) == 0 ? QString() : QString::number(c.Entero(x));
    if (c.Fecha) return c.Fecha(x).isValid() ? c.Fecha(x).toString(kFechaCorta) : QString();
    return {};
}

// The column (by field) of the table, or null.
template <class T>
const Columna<T>* Busca(const std::vector<Columna<T>>& c, const char* Campo) {
    // A linear search by raw field name, used for the few fields a save handles by name.
    for (const Columna<T>& x : c)
        if (qstrcmp(x.Campo, Campo) == 0) return &x;
    return nullptr;
}

// The grids' cell editors: the form sees their keys before the editor closes itself on Enter, Tab
// or Esc, so that a header row goes on column by column and nothing typed is dropped unasked.
class DelegadoTeclas : public QStyledItemDelegate {
public:
    using Teclas = std::function<bool(QKeyEvent*)>;
    DelegadoTeclas(Teclas t, QObject* padre) : QStyledItemDelegate(padre), teclas_(std::move(t)) {}
    // Key presses that reach this filter are offered to teclas_ first. A key it takes is consumed
    // before the base filter, which would otherwise commit and close the editor on Enter, Tab or
    // Esc.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && teclas_(static_cast<QKeyEvent*>(e))) return true;
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    Teclas teclas_;
};

// The Factor column's pick list over the designed units and the company's: any other name (the
// article's own unit) may still be typed.
class DelegadoFactor : public DelegadoTeclas {
public:
    // lista_ points at the form's FactoresLinea. The list the form assigns later is therefore the
    // one that each newly opened editor shows.
    DelegadoFactor(const QStringList* Lista, Teclas t, QObject* padre)
        : DelegadoTeclas(std::move(t), padre), lista_(Lista) {}
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(padre);
        c->setObjectName(QStringLiteral("ListaFactor"));
        c->setEditable(true);
        // Editable with NoInsert: a unit typed outside the list is accepted as the cell's text but
        // is never added to the list.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(*lista_);
        return c;
    }
    void setEditorData(QWidget* e, const QModelIndex& i) const override {
        auto* c = static_cast<QComboBox*>(e);
        // The edit text is set rather than an index, so a cell value missing from the list still
        // appears as it was.
        c->setEditText(i.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override {
        // currentText is the edit text, so a name typed outside the list is stored as well.
        m->setData(i, static_cast<QComboBox*>(e)->currentText().trimmed(), Qt::EditRole);
    }

private:
    const QStringList* lista_;
};

}  // namespace

const QStringList& THALBARANESENTRADAS::CamposCabecera() {
    // Built once. ColumnaCabecera and ColumnaLinea are index lookups into these lists.
    static const QStringList c = Campos(ColumnasCabecera());
    return c;
}

const QStringList& THALBARANESENTRADAS::CamposLineas() {
    static const QStringList c = Campos(ColumnasLinea());
    return c;
}

THALBARANESENTRADAS::THALBARANESENTRADAS(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HAlbaranesEntradas"));
    Etiqueta = new QLabel(this);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    QFont f = Etiqueta->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Etiqueta->setFont(f);

    BCabCompras = new QTableWidget(this);
    BCabCompras->setObjectName(QStringLiteral("BCabCompras"));
    // One column per table entry. A column's index is its entry's position, and code elsewhere
    // relies on this.
    PreparaRejilla(BCabCompras, Titulos(ColumnasCabecera()));
    BLinCompras = new QTableWidget(this);
    BLinCompras->setObjectName(QStringLiteral("BLinCompras"));
    PreparaRejilla(BLinCompras, Titulos(ColumnasLinea()));
    // Builds, for each grid, the key callback its delegates call. The grid is passed on so
    // TeclaEditor knows which grid the editor belongs to. A key counts as taken only when
    // TeclaEditor returns true.
    const auto teclas = [this](QTableWidget* t) {
        return [this, t](QKeyEvent* k) {
            bool tomada = false;
            shell::EjecutaComando(lcCompras, "TeclaCelda", [&] { tomada = TeclaEditor(t, k); });
            return tomada;
        };
    };
    BCabCompras->setItemDelegate(new DelegadoTeclas(teclas(BCabCompras), this));
    BLinCompras->setItemDelegate(new DelegadoTeclas(teclas(BLinCompras), this));
    // The Factor column gets its own pick-list delegate over FactoresLinea, with the same key
    // handling as the rest of the lines grid.
    BLinCompras->setItemDelegateForColumn(ColumnaLinea(QStringLiteral("Factor")),
                                          new DelegadoFactor(&FactoresLinea, teclas(BLinCompras), this));

    PPie = new QWidget(this);
    PPie->setObjectName(QStringLiteral("PPie"));
    auto* pie = new QGridLayout(PPie);
    pie->setContentsMargins(0, 0, 0, 0);
    int c = 0;
    // The footer totals, one per column in this order. MuestraTotales fills them, and AplicaDiseno
    // shows or hides them by object name.
    CImportes = Total(PPie, pie, c++, "CImportes", QStringLiteral("Importes"));
    CBases = Total(PPie, pie, c++, "CBases", QStringLiteral("Bases"));
    CIvas = Total(PPie, pie, c++, "CIvas", QStringLiteral("Iva"));
    CRecargos = Total(PPie, pie, c++, "CRecargos", QStringLiteral("Recargo"));
    CRetencion = Total(PPie, pie, c++, "CRetencion", QStringLiteral("Retención"));
    CPortes = Total(PPie, pie, c++, "CPortes", QStringLiteral("Portes"));
    CACuenta = Total(PPie, pie, c++, "CACuenta", QStringLiteral("A Cuenta"));
    CTotalDocumento = Total(PPie, pie, c++, "CTotalDocumento", QStringLiteral("Total"));
    CLiquido = Total(PPie, pie, c++, "CLiquido", QStringLiteral("Líquido"));
    PreparaPie(pie, 2);

    // The stack holds TLineas (lines grid, article panel and footer) plus the extra-data, receipts
    // and rabbit-farm pages. Esc on the extra-data or receipts page returns to TLineas.
    PLineas = new QStackedWidget(this);
    PLineas->setObjectName(QStringLiteral("PLineas"));
    TLineas = new QWidget;
    TLineas->setObjectName(QStringLiteral("TLineas"));
    auto* lineas = new QVBoxLayout(TLineas);
    lineas->setContentsMargins(0, 0, 0, 0);
    lineas->addWidget(BLinCompras, 1);
    lineas->addWidget(CreaPanelArticulo());
    lineas->addWidget(PPie);
    PLineas->addWidget(TLineas);
    // Adds an empty named page to the stack. The Crea... calls below fill these pages.
    const auto pagina = [this](const char* nombre) {
        auto* p = new QWidget;
        p->setObjectName(QString::fromLatin1(nombre));
        PLineas->addWidget(p);
        return p;
    };
    TExtra = pagina("TExtra");
    TRecibos = pagina("TRecibos");
    TabCunicultor = pagina("TabCunicultor");

    auto* raiz = new QVBoxLayout(this);
    BarraSuperior = new QHBoxLayout;
    BarraSuperior->addWidget(Etiqueta);
    BarraSuperior->addStretch(1);
    raiz->addLayout(BarraSuperior);
    // Creates MCAlbaranesEntradas, so it must run before the combo is added to the layout on the
    // next line.
    CreaMenuProcesos();
    raiz->addWidget(MCAlbaranesEntradas);
    raiz->addWidget(BCabCompras, 2);
    raiz->addWidget(PLineas, 3);
    resize(1000, 640);
    CreaNavegador();
    CreaEstadoDocumento();
    CreaPaginaExtra();
    CreaPaginaRecibos();
    CreaPaginaCunicultor();
    PLineas->setCurrentWidget(TLineas);

    // The form filters the key presses of both grids; eventFilter passes them on to FormKeyDown.
    BCabCompras->installEventFilter(this);
    BLinCompras->installEventFilter(this);
    // Every item change reaches these handlers, including changes made by code. CabeceraCambiada
    // and LineaCambiada ignore them while cargando_ is set.
    connect(BCabCompras, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { CabeceraCambiada(i->row()); });
    connect(BLinCompras, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { LineaCambiada(i->row()); });
    connect(BLinCompras, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior) {
        // The article panel follows the current line, except during a reload, which sets cargando_
        // and updates the panel itself at the end.
        if (!cargando_ && fila != anterior) MuestraArticulo(fila);
    });
    connect(BCabCompras, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        // A move to another column of the same row is ignored. Only a change of row leads to a
        // save or a reload of lines.
        if (cargando_ || fila == filaCabecera_) return;
        // A header typed is saved once the click that left it is done; the row stays meanwhile,
        // and a refusal keeps it with its typing.
        if (cabeceraPendiente_ && fila != filaCabeceraTecleada_) {
            // The move back is made under cargando_ so this handler does not react to it. The
            // queued call runs the save after the click that caused the change has been processed.
            cargando_ = true;
            BCabCompras->setCurrentCell(filaCabeceraTecleada_, columna);
            cargando_ = false;
            QMetaObject::invokeMethod(this, &THALBARANESENTRADAS::SaleCabeceraTecleada, Qt::QueuedConnection);
            return;
        }
        // A line typed is saved before the lines of another header are shown; refused, the
        // header stays where it was, with the typing. Its cell still open counts as typed.
        if (QWidget* editor = EditorAbierto(BLinCompras)) {
            // Committing the open editor writes its text into the item. That fires itemChanged and
            // marks the line pending, so the check below sees the cell.
            QAbstractItemDelegate* d = BLinCompras->itemDelegateForIndex(BLinCompras->currentIndex());
            emit d->commitData(editor);
            emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        // A refused save sends the cursor back to the header whose lines are shown. cargando_
        // keeps this handler from running again on that move.
        if (lineaPendiente_ && !GrabaLineaActual()) {
            cargando_ = true;
            BCabCompras->setCurrentCell(filaCabecera_, 0);
            cargando_ = false;
            return;
        }
        // filaCabecera_ is the header whose lines are on screen. GrabaLineaActual takes the
        // warehouse and invoice date from this header.
        filaCabecera_ = fila;
        shell::EjecutaComando(lcCompras, "CargaLineas", [this] {
            CargaLineas();
            return true;
        });
    });

    // What a run (invoicing, its undo) did to the documents on screen is shown at once.
    connect(&AvisosDocumentosCompras::instancia(), &AvisosDocumentosCompras::DocumentosCambiados, this,
            [this](const std::vector<double>& Documentos) {
                try {
                    // Runs on each change notice, including notices for documents not currently
                    // listed.
                    DocumentosCambiados(Documentos);
                } catch (const std::exception& e) {
                    // The run is done and committed; the screen shows it at the next refresh.
                    qCWarning(lcCompras, "Entradas: no se pudo leer de nuevo tras el proceso: %s", e.what());
                }
            });

    setTipoDocumento(0);
    // The period used for every read, list and save on this screen.
    periodo_ = TAp().Periodo;
    // The rates of the classes; the former general and reduced ones (18, 8) stay accepted.
    const TRegistroAp& ap = TAp();
    // CTIva is indexed 1 to 4 here, one caption per VAT class; the next two lines replace the
    // texts of classes 2 and 1.
    const double tasas[4] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4};
    for (int k = 1; k <= 4; ++k) CTIva[k]->setText(QString::number(tasas[k - 1]) + QStringLiteral(" %"));
    CTIva[2]->setText(QString::number(ap.Iva2) + QStringLiteral("ó") + QString::number(18));
    CTIva[1]->setText(QString::number(ap.Iva1) + QStringLiteral("ó") + QString::number(8));
    // A first list, so the Factor pick list has entries before the company's modules are read.
    // FormCreate replaces it, and since the delegate holds a pointer to FactoresLinea, editors
    // opened later show the new list.
    FactoresLinea = FactoresCompras::Factores(QString());
    PreparaPanelArticulo(FuncionesTexto::EsSi(OpCompras().ReferenciaClienteLC.texto()));
    // A layout that cannot be read leaves the grids as designed; the list loads all the same.
    shell::EjecutaComando(lcCompras, "CargaParrillas", [this] {
        CargaParrillas();
        return true;
    });
    shell::EjecutaComando(lcCompras, "FormCreate", [this] {
        CargaDocumentos();
        // Asked once for the period when the screen opens.
        ContabilidadCerrada = DocumentosCompras::DelPrograma().ContabilidadCerrada(periodo_);
        FactoresLinea = FactoresCompras::DeLaEmpresa(negocio::ModulosDelPrograma());
        return true;
    });
    BCabCompras->setFocus();
}

THALBARANESENTRADAS::~THALBARANESENTRADAS() = default;

namespace {

// A pointer to a member function lets one table drive both the combo's texts and the QActions,
// which keeps the two in the same order.
struct EntradaMenu {
    const char* Texto;
    void (THALBARANESENTRADAS::*Accion)();
};
// The process menu, in its order: entry text and the action it runs.
const EntradaMenu kMenu[] = {
    {"Ver Lineas", &THALBARANESENTRADAS::VerLineas},
    {"Extras Forma Pago", &THALBARANESENTRADAS::ExtrasFormaPago},
    {"DesContabiliza Entrada", &THALBARANESENTRADAS::DesContabilizaEntrada},
    {"Recalcula Totales", &THALBARANESENTRADAS::ARecalculaTotales},
    {"Salida Almacen via ALBARAN", &THALBARANESENTRADAS::SalidaAlmacenFactura},
    {"Salida Almacen", &THALBARANESENTRADAS::SalidaAlmacen},
    {"Ajustar Importe", &THALBARANESENTRADAS::AjustarImporte},
    {"Extras Cabecera", &THALBARANESENTRADAS::ExtrasCabecera},
    {"Estado Documento", &THALBARANESENTRADAS::EstadoDocumento},
    {"Extracto Proveedor", &THALBARANESENTRADAS::ExtractoProveedor},
    {"Extracto Articulo", &THALBARANESENTRADAS::ExtractoArticulo},
    {"Extracto Proveedor y Articulo", &THALBARANESENTRADAS::ExtractoProveedoryArticulo},
    {"Lista Marcas Stock", &THALBARANESENTRADAS::ListaMarcasStock},
    {"Listar Etiquetas", &THALBARANESENTRADAS::ListarEtiquetas},
    {"Listar 1 Etiqueta", &THALBARANESENTRADAS::Listar1Etiqueta},
    {"Marcar Como Pagada", &THALBARANESENTRADAS::MarcarComoPagada},
    {"Lista Entradas Pendientes Marca Pagada", &THALBARANESENTRADAS::ListaEntradasPendientesMarcaPagada},
    {"Ver Puntero Linea", &THALBARANESENTRADAS::VerPunteroLinea},
    {"Aplicar Promoción", &THALBARANESENTRADAS::AplicarPromocion},
    {"Retira Promoción", &THALBARANESENTRADAS::RetiraPromocion},
    {"Ajuste Iva 18-8", &THALBARANESENTRADAS::AjusteIva188},
    {"Ajuste Iva 21-10", &THALBARANESENTRADAS::AjusteIva2110},
};

}  // namespace

bool THALBARANESENTRADAS::PreguntaTexto(const QString& Titulo, const QString& Pregunta, QString& Valor) {
    // The PideTexto hook is used when it is set; otherwise a modal QInputDialog is shown. Valor
    // changes only when the user confirms.
    if (PideTexto) return PideTexto(Titulo, Pregunta, Valor);
    bool ok = false;
    const QString r = QInputDialog::getText(this, Titulo, Pregunta, QLineEdit::Normal, Valor, &ok);
    if (ok) Valor = r;
    return ok;
}

const QStringList& THALBARANESENTRADAS::EntradasMenu() {
    // Built once from kMenu, in the same order as the actions that CreaMenuProcesos creates.
    static const QStringList e = [] {
        QStringList l;
        for (const EntradaMenu& m : kMenu) l << QString::fromUtf8(m.Texto);
        return l;
    }();
    return e;
}

void THALBARANESENTRADAS::CreaMenuProcesos() {
    for (const EntradaMenu& m : kMenu) {
        auto* a = new QAction(QString::fromUtf8(m.Texto), this);
        // Each action runs its entry's member function. The form itself is given to the combo as
        // ActionList, and Items gives the combo the same texts.
        connect(a, &QAction::triggered, this, m.Accion);
        addAction(a);
    }
    // Stores the grid layouts; it has no entry of its own.
    auto* parrilla = new QAction(QStringLiteral("RedimensionarParrilla"), this);
    parrilla->setObjectName(QStringLiteral("RedimensionarParrilla"));
    connect(parrilla, &QAction::triggered, this, &THALBARANESENTRADAS::RedimensionarParrilla);
    addAction(parrilla);
    MCAlbaranesEntradas = new TIBMenuCombo(this);
    MCAlbaranesEntradas->setObjectName(QStringLiteral("MCAlbaranesEntradas"));
    MCAlbaranesEntradas->Etiqueta = QStringLiteral("&Menu Compras");
    MCAlbaranesEntradas->ActionList = this;
    MCAlbaranesEntradas->Items = EntradasMenu();
}

void THALBARANESENTRADAS::setTipoDocumento(int m) {
    // Out-of-range modes fall back to 0. For example, 5 becomes 0, with the first title and label.
    const int i = m < 0 || m > 2 ? 0 : m;
    // Computed before the assignment, so the reload below runs only on an actual switch into
    // measurements and not when measurements is set again.
    const bool cambia = ModoPantalla != Modo(i);
    ModoPantalla = Modo(i);
    setWindowTitle(QString::fromUtf8(kModos[i].Titulo));
    Etiqueta->setText(QString::fromUtf8(kModos[i].Etiqueta));
    // Measurements start their list by delivery note, from the first.
    if (ModoPantalla == Modo::Mediciones && cambia && !periodo_.isEmpty()) {
        // With the entry search blank and the note set to "0", CargaDocumentos takes the
        // delivery-note branch and lists from "0".
        EntradaLocalizar.clear();
        AlbaranLocalizar = QStringLiteral("0");
        shell::EjecutaComando(lcCompras, "Mediciones", [this] {
            CargaDocumentos();
            return true;
        });
    }
}

void THALBARANESENTRADAS::PreparaRejilla(QTableWidget* t, const QStringList& Titulos) {
    // One column per title, one cell selected at a time. Editing starts on any key, on a double
    // click or on the platform's edit key.
    t->setColumnCount(int(Titulos.size()));
    t->setHorizontalHeaderLabels(Titulos);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(22);
    t->horizontalHeader()->setStretchLastSection(false);
    t->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed);
}

// Returns -1 when the field is not in the table. Celda and Tecleada then give empty or false, and
// PonCelda skips the cell.
int THALBARANESENTRADAS::ColumnaCabecera(const QString& Campo) const { return int(CamposCabecera().indexOf(Campo)); }
int THALBARANESENTRADAS::ColumnaLinea(const QString& Campo) const { return int(CamposLineas().indexOf(Campo)); }

void THALBARANESENTRADAS::AjustaPantalla() {
    shell::EjecutaComando(lcCompras, "AjustaPantalla", [this] {
        // The column design comes from the modules' options for the current mode; the panels are
        // then adjusted to match.
        AplicaDiseno(
            ColumnasCompras::Diseno(ColumnasCompras::LeeOpciones(negocio::ModulosDelPrograma()), ModoPantalla));
        AjustaPaneles();
        PreparaTraspaseTienda();
        return true;
    });
}

void THALBARANESENTRADAS::AplicaDiseno(const ColumnasCompras::TDisenoColumnas& d) {
    // Index i is taken as the designed column, so campos must be in the grid's designed order.
    // Logical indices do not change when sections are moved, so this still holds after a saved
    // layout has reordered the columns.
    const auto aplica = [&d](QTableWidget* t, Rejilla r, const QStringList& campos) {
        for (int i = 0; i < campos.size(); ++i) {
            t->setColumnHidden(i, !d.Visible(r, campos[i]));
            const QString titulo = d.Titulo(r, campos[i]);
            // An empty design title keeps the current header text.
            if (!titulo.isEmpty()) t->horizontalHeaderItem(i)->setText(titulo);
        }
    };
    aplica(BCabCompras, Rejilla::Cabecera, CamposCabecera());
    aplica(BLinCompras, Rejilla::Lineas, CamposLineas());
    // The footer boxes are shown or hidden by object name, and each caption follows its box
    // through the "Titulo" suffix.
    for (QLineEdit* e : PPie->findChildren<QLineEdit*>()) {
        const bool v = d.Visible(Rejilla::Pie, e->objectName());
        e->setVisible(v);
        if (auto* t = PPie->findChild<QLabel*>(e->objectName() + QStringLiteral("Titulo"))) t->setVisible(v);
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

void THALBARANESENTRADAS::FilaVacia(QTableWidget* t) {
    // Every cell gets an item, so later item(row, column) calls on these rows are never null.
    // PonCelda and the calculated-column loop below use the item directly.
    const int f = t->rowCount();
    t->insertRow(f);
    for (int c = 0; c < t->columnCount(); ++c) t->setItem(f, c, new QTableWidgetItem);
    if (t != BLinCompras) return;
    // Calculated columns are locked only on the lines grid, because the header grid has none.
    for (const CL& x : ColumnasLinea())
        if (x.Calculada) {
            QTableWidgetItem* i = t->item(f, ColumnaLinea(QLatin1String(x.Campo)));
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        }
}

void THALBARANESENTRADAS::PonCelda(QTableWidget* t, int Fila, const QStringList& Campos, const char* Campo,
                                   const QString& Valor) {
    // A field missing from the table is skipped. The text is set together with its UserRole copy,
    // which is the value Tecleada compares against. setText still fires itemChanged, so callers
    // set cargando_ first.
    const int c = int(Campos.indexOf(QLatin1String(Campo)));
    if (c < 0) return;
    QTableWidgetItem* i = t->item(Fila, c);
    i->setText(Valor);
    i->setData(Qt::UserRole, Valor);
}

bool THALBARANESENTRADAS::Tecleada(const QTableWidget* t, int Fila, int Columna) const {
    const QTableWidgetItem* i = Fila >= 0 && Columna >= 0 ? t->item(Fila, Columna) : nullptr;
    // The comparison is trimmed, so adding spaces does not count as typing. A cell typed back to
    // its loaded value counts as untouched.
    return i && i->text().trimmed() != i->data(Qt::UserRole).toString().trimmed();
}

QString THALBARANESENTRADAS::Celda(const QTableWidget* t, int Fila, int Columna) const {
    const QTableWidgetItem* i = Fila >= 0 && Columna >= 0 ? t->item(Fila, Columna) : nullptr;
    // The trimmed text, or empty when the row or column is out of range, including the -1 that a
    // missing field gives.
    return i ? i->text().trimmed() : QString();
}

void THALBARANESENTRADAS::CargaDocumentos(double Documento) {
    // The entry search is used when EntradaLocalizar has text, and also when both searches are
    // blank, which lists by entry from the start. Only a blank entry with a delivery note set
    // lists by note.
    if (!EntradaLocalizar.trimmed().isEmpty() || AlbaranLocalizar.trimmed().isEmpty())
        CargaDesde(true, EntradaLocalizar.trimmed(), Documento);
    else
        CargaDesde(false, AlbaranLocalizar.trimmed(), Documento);
}

void THALBARANESENTRADAS::CargaDesde(bool PorEntrada, const QString& Desde, double Documento) {
    TFiltroEntradasCompras filtro;
    filtro.Orden = PorEntrada ? QStringLiteral("Entrada") : QStringLiteral("Albarán");
    (PorEntrada ? filtro.EntradaD : filtro.AlbaranD) = Desde;
    // Read before the list is touched: a failed read leaves the list as it was.
    std::vector<double> claves =
        FiltroDocumentosCompras::Documentos(negocio::ModulosDelPrograma(),
                                            FiltroDocumentosCompras::Entradas(filtro, periodo_));
    // The document just saved stays in view even when it sorts before the starting number.
    if (Documento > 0 && std::find(claves.begin(), claves.end(), Documento) == claves.end())
        claves.push_back(Documento);
    // Lists read here are unfiltered, so CargaLista adds the row for a new header and leaves both
    // grids editable.
    filtrado_ = false;
    // With no starting number, the selection falls on the last header, unless Documento is found
    // in the list.
    CargaLista(claves, Documento, Desde.isEmpty());
}

void THALBARANESENTRADAS::CargaLista(const std::vector<double>& Documentos, double Documento, bool AlFinal) {
    // The headers alone, in one read made before the grid is touched: a failed read leaves the list
    // as it was. One deleted by another workstation meanwhile is not in it.
    const std::vector<TCabeceraCompras> leidas =
        FiltroDocumentosCompras::Cabeceras(negocio::ModulosDelPrograma(), Documentos);
    // The whole fill is bracketed by cargando_, so neither itemChanged nor currentCellChanged
    // treats it as typing or as a change of row.
    cargando_ = true;
    cabeceras_.clear();
    BCabCompras->setRowCount(0);
    int actual = -1;
    for (const TCabeceraCompras& c : leidas) {
        const int f = BCabCompras->rowCount();
        FilaVacia(BCabCompras);
        // A copy, because the column accessors take a non-const reference.
        TCabeceraCompras copia = c;
        for (const CC& x : ColumnasCabecera())
            PonCelda(BCabCompras, f, CamposCabecera(), x.Campo, TextoColumna(x, copia, kImporte));
        if (c.Documento == Documento) actual = f;
        cabeceras_.push_back(c);
    }
    // For example, with 3 headers read, AlFinal set and Documento absent, row 2 is chosen. Without
    // AlFinal the choice is row 0, which on an empty unfiltered list is the blank row for a new
    // header.
    if (actual < 0) actual = AlFinal && !cabeceras_.empty() ? int(cabeceras_.size()) - 1 : 0;
    // A filtered list is read-only: no row for a new header, no typing.
    const auto edicion = filtrado_ ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                         QAbstractItemView::EditKeyPressed;
    BCabCompras->setEditTriggers(edicion);
    BLinCompras->setEditTriggers(edicion);
    if (!filtrado_) {
        FilaVacia(BCabCompras);  // where a new header is typed
        // A default header keeps cabeceras_ aligned with the grid's rows. Its Documento of 0 makes
        // GrabaCabeceraActual insert a new one.
        cabeceras_.emplace_back();
        // With several warehouses a new document starts in the user's.
        const TRegistroAp& ap = TAp();
        // Set through PonCelda, so the cell does not count as typed. GrabaCabeceraActual reads
        // Almacen whether or not it was typed.
        if (ap.NumeroAlmacenes != 0)
            PonCelda(BCabCompras, BCabCompras->rowCount() - 1, CamposCabecera(), "Almacen",
                     ap.AlmacenUsuario.texto().trimmed());
    }
    // Set while cargando_ is still on, so the row handler ignores it. filaCabecera_ is set by
    // hand, and any unsaved header typing is dropped.
    BCabCompras->setCurrentCell(actual, 0);
    filaCabecera_ = actual;
    cabeceraPendiente_ = false;
    cargando_ = false;
    CargaLineas();
}

double THALBARANESENTRADAS::DocumentoActual() const {
    const int f = BCabCompras->currentRow();
    // Returns 0 when there is no current row or when the row is the blank one for a new header,
    // whose default header has Documento 0.
    return f >= 0 && size_t(f) < cabeceras_.size() ? cabeceras_[size_t(f)].Documento : 0;
}

void THALBARANESENTRADAS::CargaLineas() {
    cargando_ = true;
    lineas_.clear();
    BLinCompras->setRowCount(0);
    TDocumentoCompras doc;
    // A Documento of 0 skips the read. A read that returns nothing leaves doc default, so no lines
    // are shown.
    if (const double d = DocumentoActual(); d > 0) {
        if (std::optional<TDocumentoCompras> leido = DocumentosCompras::DelPrograma().Lee(TClaveCompras{d}))
            doc = std::move(*leido);
    }
    const QStringList& k = CamposLineas();
    for (const TLineaCompras& l : doc.Lineas) {
        const int f = BLinCompras->rowCount();
        FilaVacia(BLinCompras);
        TLineaCompras copia = l;
        for (const CL& x : ColumnasLinea()) PonCelda(BLinCompras, f, k, x.Campo, TextoColumna(x, copia, kImporte));
        lineas_.push_back(l);
    }
    // The blank row for a new line is added only for a saved document in an unfiltered list. Its
    // default line has Primario 0, which makes GrabaLineaActual insert it.
    if (doc.Cabecera.Documento > 0 && !filtrado_) {
        FilaVacia(BLinCompras);
        lineas_.emplace_back();
    }
    MuestraTotales(doc.Totales, doc.Cabecera);
    // The document these lines belong to. GrabaLineaActual saves into it rather than into whatever
    // header is current, and refuses while it is 0.
    documentoLineas_ = doc.Cabecera.Documento;
    // Any line typing not yet saved is dropped with the old rows.
    lineaPendiente_ = false;
    cargando_ = false;
    PintaEstadoDocumento(doc.Totales);  // the marks came with the read
    MuestraArticulo(BLinCompras->currentRow());
    // The extra-data page follows the header shown.
    if (PLineas->currentWidget() == TExtra) CargaDatosExtra();
}

void THALBARANESENTRADAS::MuestraTotales(const TTotalesCompras& t, const TCabeceraCompras& c) {
    CImportes->setText(Numero(t.Importes));
    CBases->setText(Numero(t.Bases));
    CIvas->setText(Numero(t.Ivas));
    CRecargos->setText(Numero(t.Recs));
    CRetencion->setText(Numero(t.Retencion));
    // Carriage and payment on account come from the header; the rest come from the document's
    // totals.
    CPortes->setText(Numero(c.Portes));
    CACuenta->setText(Numero(c.ACuenta));
    CTotalDocumento->setText(Numero(t.Totales));
    CLiquido->setText(Numero(t.Liquido));
    CDescuentoGeneral->setText(Numero(t.DtosGeneral));
    CDescuentoProntoPago->setText(Numero(t.DtosProntoPago));
    CImporteDisiva->setText(Numero(t.ImporteDivisa));
    // Five bases, but four VAT and four surcharge amounts.
    for (int k = 0; k < 5; ++k) CBase[k]->setText(Numero(t.Base[k]));
    for (int k = 0; k < 4; ++k) {
        CIva[k]->setText(Numero(t.Iva[k]));
        CRecargo[k]->setText(Numero(t.Re[k]));
    }
}

// The row typed is the one saved, even when the user has moved to another row since.
void THALBARANESENTRADAS::CabeceraCambiada(int Fila) {
    // Fills done by code set cargando_, so only user edits mark a row.
    if (cargando_) return;
    cabeceraPendiente_ = true;
    filaCabeceraTecleada_ = Fila;
}
void THALBARANESENTRADAS::LineaCambiada(int Fila) {
    if (cargando_) return;
    lineaPendiente_ = true;
    filaLineaTecleada_ = Fila;
}

// ---------------------------------------------------------------------------------------------
// Saving

bool THALBARANESENTRADAS::GrabaCabeceraActual() {
    // The row typed is preferred over the current row. For example, typing in row 4 and then
    // clicking row 7 saves row 4.
    const int f = cabeceraPendiente_ ? filaCabeceraTecleada_ : BCabCompras->currentRow();
    if (f < 0 || size_t(f) >= cabeceras_.size()) return false;
    // The argument is false for a header and true for a line, as in GrabaLineaActual.
    if (!PermiteEdicion(false)) return false;
    return shell::EjecutaComando(lcCompras, "GrabaCabecera", [&] {
        DocumentosCompras compras = DocumentosCompras::DelPrograma();
        // The save starts from the header as loaded, or from the default one on the new row, and
        // only the cells overwrite it.
        TCabeceraCompras c = cabeceras_[size_t(f)];
        const bool insertando = c.Documento == 0;
        const auto celda = [&](const char* campo) { return Celda(BCabCompras, f, ColumnaCabecera(campo)); };
        c.Periodo = periodo_;
        c.Albaran = celda("Albaran").toUpper();
        c.Entrada = celda("Entrada").toUpper();
        c.FechaDocumento = celda("FechaDocumento");
        // An empty date becomes today's day and month in "ddMM" form; for example, 7 March gives
        // "0703".
        if (c.FechaDocumento.isEmpty()) c.FechaDocumento = core::Reloj::hoy().toString(QStringLiteral("ddMM"));
        c.SuAlbaran = celda("SuAlbaran");
        c.SuFactura = celda("SuFactura");
        const qint32 codigo = FuncionesTexto::TextoToEntero(celda("Codigo"));
        // The supplier is applied again only for a new header or a changed code, so editing other
        // cells keeps the supplier's values as already adjusted.
        if (insertando || codigo != c.Codigo) {
            // A code of 0, from an empty or non-numeric cell, is refused before any lookup.
            if (codigo == 0) {
                core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Proveedor No Existe ..."));
                return false;
            }
            std::optional<TProveedorCompras> p = compras.CargaProveedor(codigo);
            // The header row keeps what was typed while the card is open; a card saved, the
            // supplier is read again.
            if (!p && AltaProveedor(codigo)) {
                p = compras.CargaProveedor(codigo);
                if (!p) core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Proveedor No Existe ..."));
            }
            if (!p) return false;
            compras.AplicaProveedor(c, *p, insertando);
        }
        const QString denominacion = celda("Denominacion");
        // A typed name is kept only on an existing document. On a new one, the name set by
        // AplicaProveedor stands.
        if (!denominacion.isEmpty() && !insertando) c.Denominacion = denominacion;
        // An empty cell leaves destino as it is, and 0 is accepted without a lookup. Any other
        // code must pass CodigoValido, or its message is shown and the save stops.
        const auto codigoTabla = [&](const char* campo, DocumentosCompras::CodigoCabecera que, qint32& destino) {
            const QString texto = celda(campo);
            if (texto.isEmpty()) return true;
            const qint32 valor = FuncionesTexto::TextoToEntero(texto);
            if (valor != 0 && !compras.CodigoValido(que, valor)) {
                core::mensaje(core::TipoMensaje::Aviso, DocumentosCompras::MensajeCodigo(que));
                return false;
            }
            destino = valor;
            return true;
        };
        // These two are checked on every save, whether typed or not.
        if (!codigoTabla("FormaPago", DocumentosCompras::CodigoCabecera::FormaPago, c.FormaPago)) return false;
        if (!codigoTabla("Almacen", DocumentosCompras::CodigoCabecera::Almacen, c.Almacen)) return false;
        c.Portes = Real(celda("Portes"));
        c.ACuenta = Real(celda("ACuenta"));
        // The rest of the columns, as typed over what the document or its supplier had.
        using CH = DocumentosCompras::CodigoCabecera;
        const std::pair<const char*, CH> codigos[] = {{"Gasto", CH::Gasto},       {"CentroCoste", CH::CentroCoste},
                                                      {"SubCoste", CH::SubCoste}, {"Representante", CH::Representante},
                                                      {"Divisa", CH::Divisa},     {"AgenciaTTe", CH::AgenciaTTe}};
        // These six are read only when typed. destino is set to 0 first, because codigoTabla
        // leaves it alone on empty text; an emptied cell therefore clears the code.
        for (const auto& [campo, que] : codigos) {
            if (!Tecleada(BCabCompras, f, ColumnaCabecera(QLatin1String(campo)))) continue;
            // Each of these fields has an Entero accessor in ColumnasCabecera, so Busca finds a
            // column that can be written.
            qint32& destino = Busca(ColumnasCabecera(), campo)->Entero(c);
            destino = 0;
            if (!codigoTabla(campo, que, destino)) return false;
        }
        // These rates are read only when typed, and an emptied cell sets the rate to 0.
        for (const char* campo :
             {"Cambio", "TantoProntoPago", "TantoGeneral", "TantoRetencion", "TantoRetAgricultura", "TantoRetAlquiler"})
            if (Tecleada(BCabCompras, f, ColumnaCabecera(QLatin1String(campo))))
                Busca(ColumnasCabecera(), campo)->Real(c) = Real(celda(campo));
        if (Tecleada(BCabCompras, f, ColumnaCabecera(QStringLiteral("Exportacion"))))
            c.Exportacion = celda("Exportacion");
        if (Tecleada(BCabCompras, f, ColumnaCabecera(QStringLiteral("SuFecha")))) {
            const QString texto = celda("SuFecha");
            // Emptying the cell clears the date. Text that LeeFecha cannot read stops the save
            // with a message.
            c.SuFecha = texto.isEmpty() ? QDate() : LeeFecha(texto);
            if (!texto.isEmpty() && !c.SuFecha.isValid()) {
                core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Fecha Incorrecta ..."));
                return false;
            }
        }
        compras.GrabaCabecera(c);
        // Rereads the list with this document selected. This also clears cabeceraPendiente_ and
        // reloads the document's lines.
        CargaDocumentos(c.Documento);
        return true;
    });
}

bool THALBARANESENTRADAS::GrabaLineaActual() {
    // As with headers, the row typed is preferred over the current row.
    const int f = lineaPendiente_ ? filaLineaTecleada_ : BLinCompras->currentRow();
    const double documento = documentoLineas_;
    // The save is refused when no saved document is behind the lines, for example while the
    // new-header row is current.
    if (f < 0 || size_t(f) >= lineas_.size() || documento <= 0) return false;
    if (!PermiteEdicion(true)) return false;
    return shell::EjecutaComando(lcCompras, "GrabaLinea", [&] {
        DocumentosCompras compras = DocumentosCompras::DelPrograma();
        TLineaCompras l = lineas_[size_t(f)];
        // The header whose lines are shown supplies the warehouse for the article lookup and the
        // invoice date.
        const TCabeceraCompras& c = cabeceras_[size_t(filaCabecera_)];
        const auto celda = [&](const char* campo) { return Celda(BLinCompras, f, ColumnaLinea(campo)); };
        // Primario 0 marks the blank row, so this save is an insert.
        const bool insertando = l.Primario == 0;
        l.Documento = documento;
        l.Periodo = periodo_;
        const QString articulo = celda("Articulo").toUpper();
        const QString anterior = l.Articulo;
        // The article is applied on a new line or when the code changes. An empty article cell
        // leaves the line's article as it was.
        if (!articulo.isEmpty() && (insertando || articulo != anterior)) {
            std::optional<TArticuloCompras> a = compras.CargaArticulo(articulo, periodo_, c.Almacen);
            if (!a) {
                QString nuevo = articulo;
                // The line keeps what was typed while the card is open; the article saved, its
                // code (maybe another under its root) goes into the line.
                if (!AltaArticulo(nuevo)) return false;
                a = compras.CargaArticulo(nuevo, periodo_, c.Almacen);
                if (!a) return false;
                if (QTableWidgetItem* i = BLinCompras->item(f, ColumnaLinea("Articulo"))) {
                    // The new code is written under cargando_ so it does not mark the line again.
                    // The previous value is restored so a load already running is not ended early.
                    const bool antes = cargando_;
                    cargando_ = true;
                    i->setText(nuevo);
                    cargando_ = antes;
                }
            }
            TContextoLineaCompras x;
            x.Insertando = insertando;
            x.ArticuloAnterior = anterior;
            x.FechaFra = c.FechaFra;
            // The service is told whether the discount column is visible.
            x.ColumnaDescuento = !BLinCompras->isColumnHidden(ColumnaLinea("Descuento"));
            compras.AplicaArticulo(l, *a, x);
        }
        l.ContraPartida = celda("ContraPartida");
        // A typed name is kept only when the article did not change. After a change of article,
        // the name set by AplicaArticulo stands.
        if (const QString d = celda("Denominacion"); !d.isEmpty() && (articulo.isEmpty() || articulo == anterior))
            l.Denominacion = d;
        // What the user typed over what the article proposed.
        const auto numero = [&](const char* campo, double& destino) {
            const QString texto = celda(campo);
            if (!texto.isEmpty()) destino = Real(texto);
        };
        numero("Unidades", l.Unidades);
        numero("Precio", l.Precio);
        numero("Descuento", l.Descuento);
        // The other columns, when typed: an emptied cell clears its value.
        for (const CL& x : ColumnasLinea()) {
            const QString campo = QLatin1String(x.Campo);
            if (x.Calculada || !Tecleada(BLinCompras, f, ColumnaLinea(campo))) continue;
            // Fields handled before or after this loop are skipped here.
            if (campo == QLatin1String("Articulo") || campo == QLatin1String("ContraPartida") ||
                campo == QLatin1String("Denominacion") || campo == QLatin1String("Unidades") ||
                campo == QLatin1String("Precio") || campo == QLatin1String("Descuento") ||
                campo == QLatin1String("Iva"))
                continue;
            const QString texto = celda(x.Campo);
            if (x.Texto) x.Texto(l) = texto;
            // A text column takes the cell as it is; an emptied real column becomes 0.
            if (x.Real) x.Real(l) = Real(texto);
            if (x.Entero) {
                // The coded ones must be in their table; every one a whole number, never read as 0.
                std::optional<DocumentosCompras::CodigoCabecera> tabla;
                if (campo == QLatin1String("CentroCoste")) tabla = DocumentosCompras::CodigoCabecera::CentroCoste;
                if (campo == QLatin1String("ReferenciaCliente"))
                    tabla = DocumentosCompras::CodigoCabecera::ReferenciaCliente;
                bool entero = true;
                // toInt is strict, so "12a" is refused with a message. An empty cell gives 0
                // without any lookup.
                const qint32 codigo = texto.isEmpty() ? 0 : texto.toInt(&entero);
                // Only CentroCoste and ReferenciaCliente are checked against a table. PiezaNumero
                // only has to be a whole number.
                if (!entero || (codigo != 0 && tabla && !compras.CodigoValido(*tabla, codigo))) {
                    core::mensaje(core::TipoMensaje::Aviso,
                                  tabla ? DocumentosCompras::MensajeCodigo(*tabla) : core::TextoImporteIncorrecto());
                    return false;
                }
                x.Entero(l) = codigo;
            }
        }
        // Runs after all typed columns are in l.
        if (!ConvierteCantidades(l, f, insertando)) return false;
        // An empty cell keeps the article's rate. A typed rate must be a defined one, and its
        // class is then taken from it.
        if (const QString iva = celda("Iva"); !iva.isEmpty()) {
            l.Iva = Real(iva);
            if (!compras.IvaValido(l.Iva)) {
                core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Iva NO Definido ..."));
                return false;
            }
            l.TipoIva = compras.TipoIva(l.Iva);
        }
        // A line needs an article or a counterpart account, and the message depends on the
        // screen's mode.
        if (l.Articulo.isEmpty() && l.ContraPartida.isEmpty()) {
            core::mensaje(core::TipoMensaje::Aviso, ModoPantalla == Modo::Documentos
                                                        ? kArticuloNoExiste
                                                        : QStringLiteral("ContraPartida No Existe ..."));
            return false;
        }
        compras.GrabaLinea(l);
        // The key is kept before the reload so the cursor can be placed relative to the saved
        // line.
        const double primario = l.Primario;
        CargaLineas();
        for (size_t i = 0; i < lineas_.size(); ++i)
            if (lineas_[i].Primario == primario) BLinCompras->setCurrentCell(int(i) + 1, ColumnaLinea("Articulo"));
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Keys and closing

bool THALBARANESENTRADAS::FormKeyDown(int Tecla) {
    QWidget* foco = focusWidget();
    // Focus inside a grid, or inside one of its cell editors, counts as being in that grid.
    const bool enLineas = foco == BLinCompras || BLinCompras->isAncestorOf(foco);
    const bool enRejillaCabecera = foco == BCabCompras || BCabCompras->isAncestorOf(foco);
    // TeclaCabecera handles header-grid keys first; a key it takes goes no further.
    if (enRejillaCabecera && TeclaCabecera(Tecla)) return true;
    if (Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter) {
        if (enLineas) {
            // Enter in the lines saves only a pending line, and the key is consumed either way.
            if (lineaPendiente_) GrabaLineaActual();
            return true;
        }
        // A pending header is saved and focus moves to the lines. With nothing pending on a saved
        // document, focus goes to the blank last row's Articulo cell.
        if (cabeceraPendiente_) {
            if (GrabaCabeceraActual()) BLinCompras->setFocus();
        } else if (DocumentoActual() > 0) {
            BLinCompras->setFocus();
            BLinCompras->setCurrentCell(BLinCompras->rowCount() - 1, ColumnaLinea("Articulo"));
        }
        return true;
    }
    if (Tecla == Qt::Key_Escape) {
        // The extra-data and receipts pages go back to the lines.
        if (PLineas->currentWidget() == TExtra || PLineas->currentWidget() == TRecibos) {
            PLineas->setCurrentWidget(TLineas);
            return true;
        }
        // Having no focus widget counts as being on the headers.
        const bool enCabecera = !foco || foco == BCabCompras || BCabCompras->isAncestorOf(foco);
        // On the rabbit-farm page with no work pending, Esc closes the screen from the headers and
        // otherwise returns focus to them.
        if (PLineas->currentWidget() == TabCunicultor && !TrabajoPendiente()) {
            if (enCabecera)
                close();
            else
                BCabCompras->setFocus();
            return true;
        }
        // A row typed is saved, dropped or kept as the user answers; never dropped unasked.
        if (enLineas) {
            // When EscapeTecleado does not take the key, focus goes back to the headers. Printing
            // comes first when CompruebaEntradaAgrupada allows it.
            if (!EscapeTecleado(true)) {
                if (CompruebaEntradaAgrupada()) ImprimeDocumento();
                BCabCompras->setFocus();
            }
            return true;
        }
        // On the headers, EscapeTecleado is offered the key first; only when it declines does Esc
        // close the screen.
        if (EscapeTecleado(false)) return true;
        if (enCabecera) {
            close();
            return true;
        }
        // From the process menu, the state combo or anything else: back to the headers.
        BCabCompras->setFocus();
        return true;
    }
    return false;
}

bool THALBARANESENTRADAS::FormClose() {
    // Given both pending flags and a save callback for each, with the line save passed before the
    // header save.
    return PermiteCerrarCompras(
        cabeceraPendiente_, lineaPendiente_, [this] { return GrabaLineaActual(); },
        [this] { return GrabaCabeceraActual(); });
}

// A refusal leaves the screen open.
void THALBARANESENTRADAS::closeEvent(QCloseEvent* e) { e->setAccepted(FormClose()); }

bool THALBARANESENTRADAS::eventFilter(QObject* Objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (Objeto == BCabCompras || Objeto == BLinCompras)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter or Esc in an open cell editor only ends the cell (Qt ends it a moment later, and the
        // key goes on up to the grid): the row is saved or dropped by the next one.
        const auto* t = static_cast<QTableWidget*>(Objeto);
        // While any editor in the viewport is visible, the key is left to it. findChildren
        // searches recursively, so the line edit inside the Factor combo counts too.
        for (const QLineEdit* editor : t->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return QWidget::eventFilter(Objeto, e);
        // The keypad minus opens the supplier's costs only when the costs option is on and no
        // header typing is pending.
        if (Objeto == BCabCompras && k->key() == Qt::Key_Minus && (k->modifiers() & Qt::KeypadModifier) &&
            !cabeceraPendiente_ && FuncionesTexto::EsSi(OpCompras().CostesLC.texto())) {
            AbreCostesProveedor();
            return true;
        }
        if (FormKeyDown(k->key())) return true;
    }
    return QWidget::eventFilter(Objeto, e);
}

void RegistraTHALBARANESENTRADAS() {
    // The form is registered under its class name, which is the name the registry looks it up by.
    RegistroFormularios::instancia().RegistraForma<THALBARANESENTRADAS>(QStringLiteral("THALBARANESENTRADAS"));
}
