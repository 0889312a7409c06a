#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/FiltroDocumentosCompras.h"
#include "ClienteServidor/Facturacion/purchases/ComandoCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

using ColumnasCompras::Modo;
using ColumnasCompras::Rejilla;

namespace {

const QString kImporte = QStringLiteral("###,###,##0.00");
const QString kArticuloNoExiste = QStringLiteral("Articulo No Existe, Desea Ud. darlo de Alta ...");

struct TextosModo {
    const char* Titulo;
    const char* Etiqueta;
};
constexpr TextosModo kModos[] = {
    {"Introducción Albaranes y Facturas Compras", "Documentos Compras"},
    {"Introducción Documentos Gastos", "Documentos Gastos"},
    {"Introducción Mediciones", "Mediciones"},
};

QString Numero(double v) { return v == 0 ? QString() : fb::formatNumber(v, kImporte); }
QString Entero(qint32 v) { return v == 0 ? QString() : QString::number(v); }
double Real(const QString& t) { return t.trimmed().isEmpty() ? 0 : FuncionesTexto::TextoToReal(t.trimmed()); }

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

const QStringList& THALBARANESENTRADAS::CamposCabecera() {
    static const QStringList c{"Albaran",        "SuAlbaran", "Entrada", "SuFactura", "Codigo",  "Denominacion",
                               "FechaDocumento", "FormaPago", "Portes",  "ACuenta",   "Almacen", "Parada"};
    return c;
}

const QStringList& THALBARANESENTRADAS::CamposLineas() {
    static const QStringList c{"Articulo",  "ContraPartida", "Denominacion", "Unidades", "Precio",
                               "Descuento", "Importe",       "Iva",          "Parada"};
    return c;
}

namespace {

// The designed titles of the grids' columns.
const QStringList& TitulosCabecera() {
    static const QStringList t{"Albaran", "S.Albaran", "Entrada", "S.Factura", "Prove.", "Denominación",
                               "Fecha",   "FP",        "Portes",  "A Cuenta",  "Al",     "*"};
    return t;
}
const QStringList& TitulosLineas() {
    static const QStringList t{"Articulo", "ContraPartida", "Denominación", "Unid.", "Precio",
                               "%Dto.",    "Importe",       "Iva",          "*"};
    return t;
}

}  // namespace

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
    PreparaRejilla(BCabCompras, TitulosCabecera());
    BLinCompras = new QTableWidget(this);
    BLinCompras->setObjectName(QStringLiteral("BLinCompras"));
    PreparaRejilla(BLinCompras, TitulosLineas());

    PPie = new QWidget(this);
    PPie->setObjectName(QStringLiteral("PPie"));
    auto* pie = new QGridLayout(PPie);
    pie->setContentsMargins(0, 0, 0, 0);
    int c = 0;
    CImportes = Total(PPie, pie, c++, "CImportes", QStringLiteral("Importes"));
    CBases = Total(PPie, pie, c++, "CBases", QStringLiteral("Bases"));
    CIvas = Total(PPie, pie, c++, "CIvas", QStringLiteral("Iva"));
    CRecargos = Total(PPie, pie, c++, "CRecargos", QStringLiteral("Recargo"));
    CRetencion = Total(PPie, pie, c++, "CRetencion", QStringLiteral("Retención"));
    CPortes = Total(PPie, pie, c++, "CPortes", QStringLiteral("Portes"));
    CACuenta = Total(PPie, pie, c++, "CACuenta", QStringLiteral("A Cuenta"));
    CTotalDocumento = Total(PPie, pie, c++, "CTotalDocumento", QStringLiteral("Total"));
    CLiquido = Total(PPie, pie, c++, "CLiquido", QStringLiteral("Líquido"));

    PLineas = new QStackedWidget(this);
    PLineas->setObjectName(QStringLiteral("PLineas"));
    TLineas = new QWidget;
    TLineas->setObjectName(QStringLiteral("TLineas"));
    auto* lineas = new QVBoxLayout(TLineas);
    lineas->setContentsMargins(0, 0, 0, 0);
    lineas->addWidget(BLinCompras, 1);
    lineas->addWidget(PPie);
    PLineas->addWidget(TLineas);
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
    CreaMenuProcesos();
    raiz->addWidget(MCAlbaranesEntradas);
    raiz->addWidget(BCabCompras, 2);
    raiz->addWidget(PLineas, 3);
    resize(1000, 640);
    CreaEstadoDocumento();
    CreaPaginaExtra();
    CreaPaginaRecibos();
    CreaPaginaCunicultor();
    PLineas->setCurrentWidget(TLineas);

    BCabCompras->installEventFilter(this);
    BLinCompras->installEventFilter(this);
    connect(BCabCompras, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { CabeceraCambiada(i->row()); });
    connect(BLinCompras, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { LineaCambiada(i->row()); });
    connect(BCabCompras, &QTableWidget::currentCellChanged, this, [this](int fila) {
        if (cargando_ || fila == filaCabecera_) return;
        // A line typed is saved before the lines of another header are shown; refused, the
        // header stays where it was, with the typing.
        if (lineaPendiente_ && !GrabaLineaActual()) {
            cargando_ = true;
            BCabCompras->setCurrentCell(filaCabecera_, 0);
            cargando_ = false;
            return;
        }
        filaCabecera_ = fila;
        Comando("CargaLineas", [this] {
            CargaLineas();
            return true;
        });
    });

    setTipoDocumento(0);
    periodo_ = TAp().Periodo;
    Comando("FormCreate", [this] {
        CargaDocumentos();
        return true;
    });
    BCabCompras->setFocus();
}

THALBARANESENTRADAS::~THALBARANESENTRADAS() = default;

namespace {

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

const QStringList& THALBARANESENTRADAS::EntradasMenu() {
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
    const int i = m < 0 || m > 2 ? 0 : m;
    ModoPantalla = Modo(i);
    setWindowTitle(QString::fromUtf8(kModos[i].Titulo));
    Etiqueta->setText(QString::fromUtf8(kModos[i].Etiqueta));
}

void THALBARANESENTRADAS::PreparaRejilla(QTableWidget* t, const QStringList& Titulos) {
    t->setColumnCount(int(Titulos.size()));
    t->setHorizontalHeaderLabels(Titulos);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(22);
    t->horizontalHeader()->setStretchLastSection(false);
    t->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed);
}

int THALBARANESENTRADAS::ColumnaCabecera(const QString& Campo) const { return int(CamposCabecera().indexOf(Campo)); }
int THALBARANESENTRADAS::ColumnaLinea(const QString& Campo) const { return int(CamposLineas().indexOf(Campo)); }

void THALBARANESENTRADAS::AjustaPantalla() {
    Comando("AjustaPantalla", [this] {
        AplicaDiseno(ColumnasCompras::Diseno(ColumnasCompras::LeeOpciones(), ModoPantalla));
        return true;
    });
}

void THALBARANESENTRADAS::AplicaDiseno(const ColumnasCompras::TDisenoColumnas& d) {
    const auto aplica = [&d](QTableWidget* t, Rejilla r, const QStringList& campos) {
        for (int i = 0; i < campos.size(); ++i) {
            t->setColumnHidden(i, !d.Visible(r, campos[i]));
            const QString titulo = d.Titulo(r, campos[i]);
            if (!titulo.isEmpty()) t->horizontalHeaderItem(i)->setText(titulo);
        }
    };
    aplica(BCabCompras, Rejilla::Cabecera, CamposCabecera());
    aplica(BLinCompras, Rejilla::Lineas, CamposLineas());
    for (QLineEdit* e :
         {CImportes, CBases, CIvas, CRecargos, CRetencion, CPortes, CACuenta, CTotalDocumento, CLiquido}) {
        const bool v = d.Visible(Rejilla::Pie, e->objectName());
        e->setVisible(v);
        if (auto* t = PPie->findChild<QLabel*>(e->objectName() + QStringLiteral("Titulo"))) t->setVisible(v);
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

void THALBARANESENTRADAS::FilaVacia(QTableWidget* t) {
    const int f = t->rowCount();
    t->insertRow(f);
    for (int c = 0; c < t->columnCount(); ++c) t->setItem(f, c, new QTableWidgetItem);
}

void THALBARANESENTRADAS::PonCelda(QTableWidget* t, int Fila, const QStringList& Campos, const char* Campo,
                                   const QString& Valor) {
    const int c = int(Campos.indexOf(QLatin1String(Campo)));
    if (c >= 0) t->item(Fila, c)->setText(Valor);
}

QString THALBARANESENTRADAS::Celda(const QTableWidget* t, int Fila, int Columna) const {
    const QTableWidgetItem* i = Fila >= 0 && Columna >= 0 ? t->item(Fila, Columna) : nullptr;
    return i ? i->text().trimmed() : QString();
}

void THALBARANESENTRADAS::CargaDocumentos(double Documento) {
    cargando_ = true;
    cabeceras_.clear();
    BCabCompras->setRowCount(0);
    DocumentosCompras compras = DocumentosCompras::DelPrograma();
    TFiltroEntradasCompras filtro;
    filtro.Orden = QStringLiteral("Albarán");
    int actual = 0;
    for (double d : FiltroDocumentosCompras::Documentos(FiltroDocumentosCompras::Entradas(filtro, periodo_))) {
        std::optional<TDocumentoCompras> doc = compras.Lee(TClaveCompras{d});
        if (!doc) continue;  // deleted by another workstation meanwhile
        const TCabeceraCompras& c = doc->Cabecera;
        const int f = BCabCompras->rowCount();
        FilaVacia(BCabCompras);
        const QStringList& k = CamposCabecera();
        PonCelda(BCabCompras, f, k, "Albaran", c.Albaran);
        PonCelda(BCabCompras, f, k, "Entrada", c.Entrada);
        PonCelda(BCabCompras, f, k, "FechaDocumento", c.FechaDocumento);
        PonCelda(BCabCompras, f, k, "Codigo", Entero(c.Codigo));
        PonCelda(BCabCompras, f, k, "Denominacion", c.Denominacion);
        PonCelda(BCabCompras, f, k, "SuAlbaran", c.SuAlbaran);
        PonCelda(BCabCompras, f, k, "SuFactura", c.SuFactura);
        PonCelda(BCabCompras, f, k, "FormaPago", Entero(c.FormaPago));
        PonCelda(BCabCompras, f, k, "Almacen", Entero(c.Almacen));
        PonCelda(BCabCompras, f, k, "Portes", Numero(c.Portes));
        PonCelda(BCabCompras, f, k, "ACuenta", Numero(c.ACuenta));
        if (c.Documento == Documento) actual = f;
        cabeceras_.push_back(c);
    }
    FilaVacia(BCabCompras);  // where a new header is typed
    cabeceras_.emplace_back();
    BCabCompras->setCurrentCell(actual, 0);
    filaCabecera_ = actual;
    cabeceraPendiente_ = false;
    cargando_ = false;
    CargaLineas();
}

double THALBARANESENTRADAS::DocumentoActual() const {
    const int f = BCabCompras->currentRow();
    return f >= 0 && size_t(f) < cabeceras_.size() ? cabeceras_[size_t(f)].Documento : 0;
}

void THALBARANESENTRADAS::CargaLineas() {
    cargando_ = true;
    lineas_.clear();
    BLinCompras->setRowCount(0);
    TDocumentoCompras doc;
    if (const double d = DocumentoActual(); d > 0) {
        if (std::optional<TDocumentoCompras> leido = DocumentosCompras::DelPrograma().Lee(TClaveCompras{d}))
            doc = std::move(*leido);
    }
    const QStringList& k = CamposLineas();
    for (const TLineaCompras& l : doc.Lineas) {
        const int f = BLinCompras->rowCount();
        FilaVacia(BLinCompras);
        PonCelda(BLinCompras, f, k, "Articulo", l.Articulo);
        PonCelda(BLinCompras, f, k, "ContraPartida", l.ContraPartida);
        PonCelda(BLinCompras, f, k, "Denominacion", l.Denominacion);
        PonCelda(BLinCompras, f, k, "Unidades", Numero(l.Unidades));
        PonCelda(BLinCompras, f, k, "Precio", Numero(l.Precio));
        PonCelda(BLinCompras, f, k, "Descuento", Numero(l.Descuento));
        PonCelda(BLinCompras, f, k, "Iva", Numero(l.Iva));
        PonCelda(BLinCompras, f, k, "Importe", Numero(l.Importe));
        lineas_.push_back(l);
    }
    if (doc.Cabecera.Documento > 0) {
        FilaVacia(BLinCompras);
        lineas_.emplace_back();
    }
    MuestraTotales(doc.Totales, doc.Cabecera);
    documentoLineas_ = doc.Cabecera.Documento;
    lineaPendiente_ = false;
    cargando_ = false;
    PintaEstadoDocumento();
}

void THALBARANESENTRADAS::MuestraTotales(const TTotalesCompras& t, const TCabeceraCompras& c) {
    CImportes->setText(Numero(t.Importes));
    CBases->setText(Numero(t.Bases));
    CIvas->setText(Numero(t.Ivas));
    CRecargos->setText(Numero(t.Recs));
    CRetencion->setText(Numero(t.Retencion));
    CPortes->setText(Numero(c.Portes));
    CACuenta->setText(Numero(c.ACuenta));
    CTotalDocumento->setText(Numero(t.Totales));
    CLiquido->setText(Numero(t.Liquido));
}

// The row typed is the one saved, even when the user has moved to another row since.
void THALBARANESENTRADAS::CabeceraCambiada(int Fila) {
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
    const int f = cabeceraPendiente_ ? filaCabeceraTecleada_ : BCabCompras->currentRow();
    if (f < 0 || size_t(f) >= cabeceras_.size()) return false;
    if (!PermiteEdicion(false)) return false;
    return Comando("GrabaCabecera", [&] {
        DocumentosCompras compras = DocumentosCompras::DelPrograma();
        TCabeceraCompras c = cabeceras_[size_t(f)];
        const bool insertando = c.Documento == 0;
        const auto celda = [&](const char* campo) { return Celda(BCabCompras, f, ColumnaCabecera(campo)); };
        c.Periodo = periodo_;
        c.Albaran = celda("Albaran").toUpper();
        c.Entrada = celda("Entrada").toUpper();
        c.FechaDocumento = celda("FechaDocumento");
        if (c.FechaDocumento.isEmpty()) c.FechaDocumento = core::Reloj::hoy().toString(QStringLiteral("ddMM"));
        c.SuAlbaran = celda("SuAlbaran");
        c.SuFactura = celda("SuFactura");
        const qint32 codigo = FuncionesTexto::TextoToEntero(celda("Codigo"));
        if (insertando || codigo != c.Codigo) {
            std::optional<TProveedorCompras> p = compras.CargaProveedor(codigo);
            if (!p) {
                core::mensaje(core::TipoMensaje::Confirmacion,
                              QStringLiteral("Proveedor No Existe, Desea Ud. darlo de Alta ..."),
                              core::Botones::OkCancel);
                return false;
            }
            compras.AplicaProveedor(c, *p, insertando);
        }
        const QString denominacion = celda("Denominacion");
        if (!denominacion.isEmpty() && !insertando) c.Denominacion = denominacion;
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
        if (!codigoTabla("FormaPago", DocumentosCompras::CodigoCabecera::FormaPago, c.FormaPago)) return false;
        if (!codigoTabla("Almacen", DocumentosCompras::CodigoCabecera::Almacen, c.Almacen)) return false;
        c.Portes = Real(celda("Portes"));
        c.ACuenta = Real(celda("ACuenta"));
        compras.GrabaCabecera(c);
        CargaDocumentos(c.Documento);
        return true;
    });
}

bool THALBARANESENTRADAS::GrabaLineaActual() {
    const int f = lineaPendiente_ ? filaLineaTecleada_ : BLinCompras->currentRow();
    const double documento = documentoLineas_;
    if (f < 0 || size_t(f) >= lineas_.size() || documento <= 0) return false;
    if (!PermiteEdicion(true)) return false;
    return Comando("GrabaLinea", [&] {
        DocumentosCompras compras = DocumentosCompras::DelPrograma();
        TLineaCompras l = lineas_[size_t(f)];
        const TCabeceraCompras& c = cabeceras_[size_t(filaCabecera_)];
        const auto celda = [&](const char* campo) { return Celda(BLinCompras, f, ColumnaLinea(campo)); };
        const bool insertando = l.Primario == 0;
        l.Documento = documento;
        l.Periodo = periodo_;
        const QString articulo = celda("Articulo").toUpper();
        const QString anterior = l.Articulo;
        if (!articulo.isEmpty() && (insertando || articulo != anterior)) {
            std::optional<TArticuloCompras> a = compras.CargaArticulo(articulo, periodo_, c.Almacen);
            if (!a) {
                // The column is refused; the article's own form is opened from its maintenance.
                core::mensaje(core::TipoMensaje::Confirmacion, kArticuloNoExiste, core::Botones::OkCancel);
                return false;
            }
            TContextoLineaCompras x;
            x.Insertando = insertando;
            x.ArticuloAnterior = anterior;
            x.FechaFra = c.FechaFra;
            x.ColumnaDescuento = !BLinCompras->isColumnHidden(ColumnaLinea("Descuento"));
            compras.AplicaArticulo(l, *a, x);
        }
        l.ContraPartida = celda("ContraPartida");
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
        if (const QString iva = celda("Iva"); !iva.isEmpty()) {
            l.Iva = Real(iva);
            if (!compras.IvaValido(l.Iva)) {
                core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Iva NO Definido ..."));
                return false;
            }
            l.TipoIva = compras.TipoIva(l.Iva);
        }
        if (l.Articulo.isEmpty() && l.ContraPartida.isEmpty()) {
            core::mensaje(core::TipoMensaje::Aviso, ModoPantalla == Modo::Documentos
                                                        ? kArticuloNoExiste
                                                        : QStringLiteral("ContraPartida No Existe ..."));
            return false;
        }
        compras.GrabaLinea(l);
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
    const bool enLineas = foco == BLinCompras || BLinCompras->isAncestorOf(foco);
    if (Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter) {
        if (enLineas) {
            if (lineaPendiente_) GrabaLineaActual();
            return true;
        }
        if (cabeceraPendiente_) {
            if (GrabaCabeceraActual()) BLinCompras->setFocus();
        } else if (DocumentoActual() > 0) {
            BLinCompras->setFocus();
            BLinCompras->setCurrentCell(BLinCompras->rowCount() - 1, ColumnaLinea("Articulo"));
        }
        return true;
    }
    if (Tecla == Qt::Key_Escape) {
        if (enLineas) {
            if (lineaPendiente_) {
                CargaLineas();  // the line typed is dropped, as a cancelled edit
            } else {
                if (CompruebaEntradaAgrupada()) ImprimeDocumento();
                BCabCompras->setFocus();
            }
            return true;
        }
        if (cabeceraPendiente_) {
            Comando("CancelaCabecera", [this] {
                CargaDocumentos(DocumentoActual());
                return true;
            });
            return true;
        }
        close();
        return true;
    }
    return false;
}

bool THALBARANESENTRADAS::FormClose() {
    if (!TrabajoPendiente()) return true;
    switch (core::PreguntaSalida()) {
        case core::Salida::Quedarse: return false;
        case core::Salida::Descartar: break;
        case core::Salida::Grabar:
            if (lineaPendiente_ && !GrabaLineaActual()) return false;
            if (cabeceraPendiente_ && !GrabaCabeceraActual()) return false;
            break;
    }
    cabeceraPendiente_ = lineaPendiente_ = false;
    return true;
}

void THALBARANESENTRADAS::closeEvent(QCloseEvent* e) {
    if (FormClose())
        e->accept();
    else
        e->ignore();
}

bool THALBARANESENTRADAS::eventFilter(QObject* Objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (Objeto == BCabCompras || Objeto == BLinCompras)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter or Esc in an open cell editor only ends the cell (Qt ends it a moment later, and the
        // key goes on up to the grid): the row is saved or dropped by the next one.
        const auto* t = static_cast<QTableWidget*>(Objeto);
        for (const QLineEdit* editor : t->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return QWidget::eventFilter(Objeto, e);
        if (FormKeyDown(k->key())) return true;
    }
    return QWidget::eventFilter(Objeto, e);
}

void RegistraTHALBARANESENTRADAS() {
    RegistroFormularios::instancia().RegistraForma<THALBARANESENTRADAS>(QStringLiteral("THALBARANESENTRADAS"));
}
