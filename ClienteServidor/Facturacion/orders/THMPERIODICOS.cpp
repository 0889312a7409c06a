/*
 * Edits one periodic billing item on the shared periodic dataset, or takes a quick entry of two
 * new items. The constructor builds four pages in a tab control whose tab bar is hidden, so Pagina
 * is the only way between pages. Bound fields write through SPeriodicos into the dataset. The
 * search handlers fill fields from BuscaGeneral, and saving goes through reglas_. An
 * application-wide event filter sends key presses to FormKeyDown and billing-type focus-outs to
 * the month fill. FormClose removes that filter once and calls reglas_->Cancela, from both done
 * and the destructor.
 */
#include "ClienteServidor/Facturacion/orders/THMPERIODICOS.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/orders/ListaMesesPeriodicos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ReglasPeriodicos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// True only for an open dataset in Insert or Edit; the search handlers write nothing outside these
// states.
bool EnEdicion(const TIBDataGet& d) {
    return d.active() && (d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit);
}

// Handlers catch search exceptions and route them here, so a failing search is logged and shown
// instead of escaping a key or button handler.
void FalloBusqueda(const std::exception& e) {
    qCWarning(lcPedidos) << "Búsqueda de los periódicos:" << e.what();
    core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error en Busqueda ..."));
}

// Null or whitespace only counts as empty: "  " is empty, " 0" is not.
bool Vacio(const fb::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

}  // namespace

THMPERIODICOS::THMPERIODICOS(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Mantenimiento Periodicos"));
    // Made before anything else, because the destructor's FormClose dereferences reglas_.
    reglas_ = std::make_unique<ReglasPeriodicos>(DMFactu(), Periodicos());
    // Default search, modal over this dialog; each handler returns early when BuscaGeneral is
    // empty.
    BuscaGeneral = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    CreaControles();
    resize(780, 460);

    // What the company does not use cannot be typed.
    const bool almacenes = ReglasPeriodicos::ConAlmacenes();
    // Any option value other than exactly "No", an empty one included, enables; the reference
    // needs both options.
    const bool referenciaPeriodica = OpVentas().ReferenciaClientePeriodicaCV != QStringLiteral("No");
    const bool referencia = OpVentas().ReferenciaClienteCV != QStringLiteral("No");
    EAlmacen->setEnabled(almacenes);
    EReferencia->setEnabled(referenciaPeriodica && referencia);
    // Quick-entry rows follow the same options, and BOkClick reads a row's reference or warehouse
    // only while that field is enabled.
    for (FilaVigilancia& v : Vigilancia) {
        v.Almacen->setEnabled(almacenes);
        v.Referencia->setEnabled(referenciaPeriodica && referencia);
    }
    // The months of the row current now: a new item starts from the one the list stood on.
    const TIBDataGet& p = Periodicos();
    // Only an open dataset with rows has a current "Facturar" mask to turn into months; otherwise
    // the list keeps its initial state.
    if (p.active() && !p.isEmpty())
        CMesesFacturacion->PonMeses(
            ReglasPeriodicos::MesesDeMascara(p.fieldByName(QStringLiteral("Facturar")).asString()));
    // Starts on General without moving focus; Inicia or ModoVigilancia later pick the real page
    // and cursor.
    Pagina(TGeneral, nullptr);
    // Installed on the whole application so key presses and focus-outs in any child widget reach
    // eventFilter; FormClose removes it.
    qApp->installEventFilter(this);
}

// After done has run, cerrada_ makes this second FormClose do nothing.
THMPERIODICOS::~THMPERIODICOS() { FormClose(); }

// The dataset lives in the shared tables module, so the list and this editor see the same current
// row.
TIBDataGet& THMPERIODICOS::Periodicos() const { return DMTablas().FPeriodicos; }

// ---------------------------------------------------------------------------------------------
// Controls

namespace {

// Fields laid two to a row, each with its caption in the column before it.
struct Rejilla {
    // Parent for every caption and field made through this grid.
    QWidget* pagina;
    QGridLayout* g;
    FuenteDatos* fuente;
    // Cell of the next pair; columna is only 0 or 1.
    int fila = 0, columna = 0;

    // Caption goes to grid column 2*columna and the widget to the next one; the second pair wraps
    // the row, so the third field lands in row 1, columns 0 and 1.
    void Coloca(const QString& titulo, QWidget* w) {
        g->addWidget(new QLabel(titulo, pagina), fila, columna * 2);
        g->addWidget(w, fila, columna * 2 + 1);
        if (++columna > 1) {
            columna = 0;
            ++fila;
        }
    }
    // Bound field on fuente; its own title is turned off because the grid caption shows it, and
    // Loaded runs after all properties are set.
    TIBGet* Campo(const char* nombre, const char* campo, const QString& titulo) {
        auto* e = new TIBGet(pagina);
        e->setObjectName(QLatin1String(nombre));
        e->PonDataSource(fuente);
        e->PonDataField(QLatin1String(campo));
        e->PintaTitulo = false;
        e->Loaded();
        Coloca(titulo, e);
        return e;
    }
    // Bound combo with a fixed item list, placed like a field.
    TIBDBComboGet* Combo(const char* nombre, const char* campo, const QString& titulo, const QStringList& items) {
        auto* c = new TIBDBComboGet(pagina);
        c->setObjectName(QLatin1String(nombre));
        c->PonDataSource(fuente);
        c->PonDataField(QLatin1String(campo));
        c->addItems(items);
        Coloca(titulo, c);
        return c;
    }
    // Closes a half-filled row, puts a stretching empty row below the fields and the button under
    // it at the right; the two field columns take the spare width.
    void Fin(QWidget* boton) {
        if (columna != 0) ++fila;
        g->setRowStretch(fila, 1);
        g->addWidget(boton, fila + 1, 3, Qt::AlignRight);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
};

// Each page's "Av.Pag." button; callers connect it themselves.
TIBBoton* BotonAvance(QWidget* pagina, const char* nombre) {
    auto* b = new TIBBoton(pagina);
    b->setObjectName(QLatin1String(nombre));
    b->setText(QStringLiteral("Av.Pag."));
    return b;
}

}  // namespace

// SPeriodicos must exist before the page builders, since every Rejilla binds its fields to it.
void THMPERIODICOS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    SPeriodicos = new FuenteDatos(this);
    SPeriodicos->setDataSet(&Periodicos());

    auto* aPeriodicos = new QAction(QStringLiteral("Periódicos"), this);
    auto* aFin = new QAction(QStringLiteral("Fin"), this);
    auto* aArticulo = new QAction(QStringLiteral("Buscar Articulo"), this);
    auto* aReferencia = new QAction(QStringLiteral("Busca Referencia"), this);
    addActions({aPeriodicos, aFin, aArticulo, aReferencia});
    connect(aPeriodicos, &QAction::triggered, this, [this] { PeriodicosExecute(); });
    connect(aFin, &QAction::triggered, this, [this] { FinExecute(); });
    connect(aArticulo, &QAction::triggered, this, [this] { EArticuloAlBuscar(); });
    connect(aReferencia, &QAction::triggered, this, [this] { EReferenciaAlBuscar(); });
    // The menu combo takes its actions from this dialog; Items lists the same texts in the same
    // order as the actions added above.
    MCPeriodicos = new TIBMenuCombo(this);
    MCPeriodicos->setObjectName(QStringLiteral("MCPeriodicos"));
    MCPeriodicos->Etiqueta = QStringLiteral("&Menu Periodicos");
    MCPeriodicos->ActionList = this;
    MCPeriodicos->Items = QStringList{aPeriodicos->text(), aFin->text(), aArticulo->text(), aReferencia->text()};
    MCPeriodicos->Loaded();
    MCPeriodicos->setMinimumWidth(320);
    raiz->addWidget(MCPeriodicos, 0, Qt::AlignLeft);

    auto* cabecera = new QHBoxLayout;
    EDenominacion = new TIBGet(this);
    EDenominacion->setObjectName(QStringLiteral("EDenominacion"));
    EDenominacion->PonDataSource(SPeriodicos);
    EDenominacion->PonDataField(QStringLiteral("TEXTO"));
    EDenominacion->PintaTitulo = false;
    EDenominacion->Loaded();
    auto* etiqueta = new QLabel(QStringLiteral("Denominación"), this);
    etiqueta->setObjectName(QStringLiteral("LDenominacion"));
    cabecera->addWidget(etiqueta);
    cabecera->addWidget(EDenominacion, 1);
    raiz->addLayout(cabecera);

    // Built after the header so the pages fill the remaining height; with the tab bar hidden,
    // pages change only through Pagina.
    PPeriodicos = new TIBPaginaControlGet(this);
    PPeriodicos->setObjectName(QStringLiteral("PPeriodicos"));
    TGeneral = CreaGeneral();
    TPeriodicosB = CreaPeriodicosB();
    TVigilancia = CreaVigilancia();
    TFin = CreaFin();
    PPeriodicos->addTab(TGeneral, QStringLiteral("General"));
    PPeriodicos->addTab(TPeriodicosB, QStringLiteral("Periodicos B"));
    PPeriodicos->addTab(TVigilancia, QStringLiteral("Vigilancia"));
    PPeriodicos->addTab(TFin, QStringLiteral("Fin"));
    PPeriodicos->Loaded();
    PPeriodicos->tabBar()->hide();
    raiz->addWidget(PPeriodicos, 1);
}

QWidget* THMPERIODICOS::CreaGeneral() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TGeneral"));
    // Rejilla starts at row 0, column 0.
    Rejilla r{pagina, new QGridLayout(pagina), SPeriodicos};
    EArticulo = r.Campo("EArticulo", "Articulo", QStringLiteral("Articulo"));
    // Search on the style-A article writes the found code into the dataset's Articulo.
    EArticulo->AlBuscar = [this](QObject*) { EArticuloAlBuscar(); };
    EUnidades = r.Campo("EUnidades", "Unidades", QStringLiteral("Unidades"));
    EPrecio = r.Campo("EPrecio", "Precio", QStringLiteral("Precio"));
    EDescuento = r.Campo("EDescuento", "Descuento", QStringLiteral("Descuento"));
    EReferencia = r.Campo("EReferencia", "ReferenciaCliente", QStringLiteral("ReferenciaCliente"));
    EReferencia->AlBuscar = [this](QObject*) { EReferenciaAlBuscar(); };
    EAlmacen = r.Campo("EAlmacen", "Almacen", QStringLiteral("Almacen"));
    // Leaving the warehouse may fill an empty one by search during insert.
    EAlmacen->OnExit = [this](QObject*) { EAlmacenExit(); };
    EPrincipio = r.Campo("EPrincipio", "Principio", QStringLiteral("Principio"));
    EFin = r.Campo("EFin", "Fin", QStringLiteral("Fin"));
    CTipoFacturacion =
        r.Combo("CTipoFacturacion", "Tipo", QStringLiteral("TipoFacturacion"), ReglasPeriodicos::Tipos());
    // The month list is not bound to a field; BOkClick passes its months to Graba.
    CMesesFacturacion = new ListaMesesPeriodicos(pagina);
    CMesesFacturacion->setObjectName(QStringLiteral("CMesesFacturacion"));
    // Empty caption, so the list sits in a field cell beside the billing type.
    r.Coloca(QString(), CMesesFacturacion);
    EFechaCambioPrecio = r.Campo("EFechaCambioPrecio", "FECHACAMBIOPRECIO", QStringLiteral("Última Fec.Camb.Precio"));
    BAvPag = BotonAvance(pagina, "BAvPag");
    // Jumps to the Fin page with the cursor on GRABAR.
    connect(BAvPag, &QAbstractButton::clicked, this, [this] { Pagina(TFin, BOk); });
    r.Fin(BAvPag);
    return pagina;
}

QWidget* THMPERIODICOS::CreaPeriodicosB() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TPeriodicosB"));
    Rejilla r{pagina, new QGridLayout(pagina), SPeriodicos};
    // Activo offers "Si" first, PonerMes "No" first.
    const QString si = QStringLiteral("Si"), no = QStringLiteral("No");
    EDiaCargoB = r.Campo("EDiaCargoB", "DiaCargo", QStringLiteral("Día Cargo"));
    EPrecioB = r.Campo("EPrecioB", "Precio", QStringLiteral("Precio"));
    EDescuentoB = r.Campo("EDescuentoB", "Descuento", QStringLiteral("Descuento"));
    EArticuloB = r.Campo("EArticuloB", "Articulo", QStringLiteral("Articulo"));
    EArticuloB->AlBuscar = [this](QObject*) { EArticuloAlBuscar(); };
    // Leaving article B during insert fills the text and price from the article.
    EArticuloB->OnExit = [this](QObject*) { EArticuloBExit(); };
    EFecha1CargoB = r.Campo("EFecha1CargoB", "Fecha1Cargo", QStringLiteral("Fecha 1er Cargo"));
    EFechaSiguienteCargoB = r.Campo("EFechaSiguienteCargoB", "FechaSigCargo", QStringLiteral("Fecha Siguiente Cargo"));
    EFechaUltimoCargoB = r.Campo("EFechaUltimoCargoB", "FechaUltCargo", QStringLiteral("Fecha Último Cargo"));
    // Leaving the last charge date recomputes the next one from the periodicity.
    EFechaUltimoCargoB->OnExit = [this](QObject*) { EFechaUltimoCargoBExit(); };
    EUnidadesB = r.Campo("EUnidadesB", "Unidades", QStringLiteral("Unidades"));
    EPeriodicidadB = r.Campo("EPeriodicidadB", "PeriodicidadMes", QStringLiteral("Periodicidad en Meses"));
    CActivoB = r.Combo("CActivoB", "Activo", QStringLiteral("Activo"), {si, no});
    CPonerMesB = r.Combo("CPonerMesB", "PonerMes", QStringLiteral("Poner Mes"), {no, si});
    BAvancePaginaOtro = BotonAvance(pagina, "BAvancePaginaOtro");
    connect(BAvancePaginaOtro, &QAbstractButton::clicked, this, [this] { Pagina(TFin, BOk); });
    r.Fin(BAvancePaginaOtro);
    return pagina;
}

// Titles run down column 0, and quick-entry row n takes grid column n+1; the twelfth, empty title
// is the month list's row.
QWidget* THMPERIODICOS::CreaVigilancia() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TVigilancia"));
    auto* g = new QGridLayout(pagina);
    const QStringList titulos{QStringLiteral("Articulo"),   QStringLiteral("Texto"),
                              QStringLiteral("Unidades"),   QStringLiteral("Precio"),
                              QStringLiteral("Dto"),        QStringLiteral("Referencia"),
                              QStringLiteral("Almacen"),    QStringLiteral("Principio"),
                              QStringLiteral("Fin"),        QStringLiteral("Últ.Fec.Camb."),
                              QStringLiteral("Tipo Fact."), QString()};
    // Titles down the first column, one column of fields per row of the quick entry.
    for (int i = 0; i < titulos.size(); ++i) g->addWidget(new QLabel(titulos.at(i), pagina), i, 0);
    // n indexes the two-element Vigilancia; sufijo makes names such as "VArticulo2".
    for (int n = 0; n < 2; ++n) {
        FilaVigilancia& v = Vigilancia[static_cast<size_t>(n)];
        const QString sufijo = QString::number(n + 1);
        // Captures by reference and is called only inside this iteration; PermiteBlanco lets a row
        // be left blank.
        const auto campo = [&](const char* nombre, TTipoPicture picture, int fila) {
            auto* e = new TIBEditGet(pagina, picture);
            e->setObjectName(QLatin1String(nombre) + sufijo);
            e->PermiteBlanco = true;
            g->addWidget(e, fila, n + 1);
            return e;
        };
        v.Articulo = campo("VArticulo", tpSinPicture, 0);
        // Article at most 20 characters, text at most 50.
        v.Articulo->setMaxLength(20);
        v.Texto = campo("VTexto", tpSinPicture, 1);
        v.Texto->setMaxLength(50);
        v.Unidades = campo("VUnidades", tpDecimal4, 2);
        v.Precio = campo("VPrecio", tpEuros, 3);
        v.Dto = campo("VDto", tpDecimal2, 4);
        v.Referencia = campo("VReferencia", tpEntero, 5);
        v.Almacen = campo("VAlmacen", tpEntero, 6);
        v.Principio = campo("VPrincipio", tpFecha6, 7);
        v.Fin = campo("VFin", tpFecha6, 8);
        v.FechaCambio = campo("VFechaCambio", tpFecha6, 9);
        v.TipoFacturacion = new QComboBox(pagina);
        v.TipoFacturacion->setObjectName(QStringLiteral("VTipoFacturacion") + sufijo);
        v.TipoFacturacion->addItems(ReglasPeriodicos::Tipos());
        v.TipoFacturacion->setCurrentIndex(0);
        g->addWidget(v.TipoFacturacion, 10, n + 1);
        v.MesesFacturacion = new ListaMesesPeriodicos(pagina);
        v.MesesFacturacion->setObjectName(QStringLiteral("VMesesFacturacion") + sufijo);
        g->addWidget(v.MesesFacturacion, 11, n + 1);
        // The row's article and its text both search the row's article.
        v.Articulo->AlBuscar = [this, n](QObject*) { VArticuloAlBuscar(n); };
        v.Texto->AlBuscar = [this, n](QObject*) { VArticuloAlBuscar(n); };
    }
    BAvPagVigilancia = BotonAvance(pagina, "BAvPagVigilancia");
    connect(BAvPagVigilancia, &QAbstractButton::clicked, this, [this] { Pagina(TFin, BOk); });
    // Row 12 takes the spare height, so the button sits at the bottom under row 2's column.
    g->setRowStretch(12, 1);
    g->addWidget(BAvPagVigilancia, 13, 2, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    return pagina;
}

// The page holds only GRABAR; the filter on the page re-fits it on every resize.
QWidget* THMPERIODICOS::CreaFin() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFin"));
    BOk = new TIBBoton(pagina);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setText(QStringLiteral("GRABAR"));
    connect(BOk, &QAbstractButton::clicked, this, [this] { BOkClick(); });
    pagina->installEventFilter(this);
    return pagina;
}

// On Fin the button is fitted to its page at once; focus moves only when a widget is given.
void THMPERIODICOS::Pagina(QWidget* pagina, QWidget* foco) {
    PPeriodicos->setCurrentWidget(pagina);
    if (pagina == TFin) BOk->AjustaAlPadre();
    if (foco) foco->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Life

void THMPERIODICOS::Inicia() {
    // Style B opens its own page on article B; otherwise General with the cursor on Denominación.
    if (reglas_->EstiloB())
        Pagina(TPeriodicosB, EArticuloB);
    else
        Pagina(TGeneral, EDenominacion);
}

// The flag switches BOkClick to the quick save; the single item's Denominación and its label are
// hidden, since each row has its own text.
void THMPERIODICOS::ModoVigilancia() {
    vigilancia_ = true;
    EDenominacion->hide();
    if (QWidget* l = findChild<QWidget*>(QStringLiteral("LDenominacion"))) l->hide();
    Pagina(TVigilancia, Vigilancia[0].Articulo);
}

// Idempotent through cerrada_; both done and the destructor call it.
void THMPERIODICOS::FormClose() {
    if (cerrada_) return;
    cerrada_ = true;
    qApp->removeEventFilter(this);
    reglas_->Cancela();
}

// Every accept or reject passes here, so the filter is removed and reglas_ cancels before the
// dialog closes.
void THMPERIODICOS::done(int resultado) {
    FormClose();
    QDialog::done(resultado);
}

// Style B's article field when EstiloB holds, otherwise General's.
QWidget* THMPERIODICOS::ArticuloActivo() const { return reglas_->EstiloB() ? EArticuloB : EArticulo; }

// Also true when focus is inside the field, for a composite widget; a null field or no focus gives
// false.
bool THMPERIODICOS::EstaEn(QWidget* campo) const {
    QWidget* foco = QApplication::focusWidget();
    return foco && campo && (foco == campo || campo->isAncestorOf(foco));
}

// ---------------------------------------------------------------------------------------------
// Handlers

void THMPERIODICOS::CTipoFacturacionExit() {
    // Starts from the months on screen; the question is asked only for types PideConfirmacion
    // names, and AplicaTipo reshapes the months before they go back to the list.
    ReglasPeriodicos::Meses meses = CMesesFacturacion->Meses();
    const QString tipo = CTipoFacturacion->currentText();
    bool confirmado = false;
    if (ReglasPeriodicos::PideConfirmacion(tipo))
        confirmado =
            core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Desea Ud. LLenar todos los Meses ..."),
                          core::Botones::OkCancel) == core::Respuesta::Ok;
    ReglasPeriodicos::AplicaTipo(meses, tipo, confirmado);
    CMesesFacturacion->PonMeses(meses);
}

// Same as CTipoFacturacionExit on quick-entry row fila, which must be 0 or 1.
void THMPERIODICOS::VTipoFacturacionExit(int fila) {
    FilaVigilancia& v = Vigilancia[static_cast<size_t>(fila)];
    ReglasPeriodicos::Meses meses = v.MesesFacturacion->Meses();
    const QString tipo = v.TipoFacturacion->currentText();
    bool confirmado = false;
    if (ReglasPeriodicos::PideConfirmacion(tipo))
        confirmado =
            core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Desea Ud. LLenar todos los Meses ..."),
                          core::Botones::OkCancel) == core::Respuesta::Ok;
    ReglasPeriodicos::AplicaTipo(meses, tipo, confirmado);
    v.MesesFacturacion->PonMeses(meses);
}

// Search type 2 writes the chosen code into Articulo; a cancelled search changes nothing.
void THMPERIODICOS::EArticuloAlBuscar() {
    TIBDataGet& p = Periodicos();
    if (!EnEdicion(p) || !BuscaGeneral) return;
    try {
        if (const auto r = BuscaTipo(BuscaGeneral, 2))
            p.fieldByName(QStringLiteral("Articulo")).setString(r->CodigoBusqueda);
    } catch (const std::exception& e) {
        FalloBusqueda(e);
    }
}

void THMPERIODICOS::EReferenciaAlBuscar() {
    TIBDataGet& p = Periodicos();
    // A reference disabled by the options is never searched; type 19 gives an integer.
    if (!EnEdicion(p) || !BuscaGeneral || !EReferencia->isEnabled()) return;
    try {
        if (const auto r = BuscaTipo(BuscaGeneral, 19))
            p.fieldByName(QStringLiteral("ReferenciaCliente")).setInteger(r->EnteroBusqueda);
    } catch (const std::exception& e) {
        FalloBusqueda(e);
    }
}

void THMPERIODICOS::EAlmacenExit() {
    TIBDataGet& p = Periodicos();
    // Only while inserting, and only for a null or zero warehouse: an existing 3 is kept.
    if (!reglas_->Insertando() || !BuscaGeneral) return;
    fb::Field& almacen = p.fieldByName(QStringLiteral("Almacen"));
    if (!almacen.isNull() && almacen.asInteger() != 0) return;
    try {
        if (const auto r = BuscaTipo(BuscaGeneral, 9)) almacen.setInteger(r->EnteroBusqueda);
    } catch (const std::exception& e) {
        FalloBusqueda(e);
    }
}

// Runs before the field's own Enter: searches an empty article, then fills an empty Activo with
// "Si" and an empty PonerMes with "No".
void THMPERIODICOS::EArticuloBKeyDown() {
    TIBDataGet& p = Periodicos();
    if (!EnEdicion(p)) return;
    if (Vacio(p.fieldByName(QStringLiteral("Articulo")))) EArticuloAlBuscar();
    fb::Field& activo = p.fieldByName(QStringLiteral("Activo"));
    fb::Field& ponerMes = p.fieldByName(QStringLiteral("PonerMes"));
    if (Vacio(activo)) activo.setString(QStringLiteral("Si"));
    if (Vacio(ponerMes)) ponerMes.setString(QStringLiteral("No"));
}

// Only during insert with a non-blank article; a null price goes to LeeArticulo as 0.
void THMPERIODICOS::EArticuloBExit() {
    TIBDataGet& p = Periodicos();
    if (!reglas_->Insertando()) return;
    const QString articulo = p.fieldByName(QStringLiteral("Articulo")).asString().trimmed();
    if (articulo.isEmpty()) return;
    fb::Field& precio = p.fieldByName(QStringLiteral("Precio"));
    const ReglasPeriodicos::DatosArticulo datos =
        reglas_->LeeArticulo(articulo, DMFactu().ClientePeriodicos, precio.isNull() ? 0.0 : precio.asFloat());
    // An article not found leaves text and price untouched.
    if (!datos.Hallado) return;
    fb::Field& texto = p.fieldByName(QStringLiteral("Texto"));
    // Text is written only when empty, cut to 50 characters; the price is always replaced by the
    // one read.
    if (Vacio(texto)) texto.setString(datos.Denominacion.left(50));
    precio.setFloat(datos.Precio);
}

void THMPERIODICOS::EFechaUltimoCargoBExit() {
    TIBDataGet& p = Periodicos();
    if (!EnEdicion(p)) return;
    const fb::Field& ultimo = p.fieldByName(QStringLiteral("FechaUltCargo"));
    if (ultimo.isNull()) return;
    const fb::Field& periodicidad = p.fieldByName(QStringLiteral("PeriodicidadMes"));
    // A null periodicity counts as 0.
    const int meses = periodicidad.isNull() ? 0 : static_cast<int>(periodicidad.asInteger());
    // Without a periodicity the next charge stays as it was: the last one again would charge twice.
    if (meses < 1) return;
    const QDate siguiente = ReglasPeriodicos::SiguienteCargo(ultimo.value().asDate(), meses);
    // Stored as the start of that day.
    p.fieldByName(QStringLiteral("FechaSigCargo")).setDateTime(siguiente.startOfDay());
}

// Fills only an empty article of the row, on the widget and not the dataset.
void THMPERIODICOS::VArticuloAlBuscar(int fila) {
    if (!BuscaGeneral) return;
    TIBEditGet* articulo = Vigilancia[static_cast<size_t>(fila)].Articulo;
    if (!articulo->text().trimmed().isEmpty()) return;
    try {
        if (const auto r = BuscaTipo(BuscaGeneral, 2)) articulo->setText(r->CodigoBusqueda);
    } catch (const std::exception& e) {
        FalloBusqueda(e);
    }
}

void THMPERIODICOS::BOkClick() {
    // Both rows are sent, blank ones included; GrabaRapida decides what to save and returns the
    // count, and 0 sends the cursor back to the first row.
    if (vigilancia_) {
        std::vector<ReglasPeriodicos::FilaRapida> filas;
        for (const FilaVigilancia& v : Vigilancia) {
            ReglasPeriodicos::FilaRapida f;
            f.Articulo = v.Articulo->text();
            f.Texto = v.Texto->text();
            f.Unidades = v.Unidades->text();
            f.Precio = v.Precio->text();
            f.Descuento = v.Dto->text();
            if (v.Referencia->isEnabled()) f.Referencia = v.Referencia->text();
            if (v.Almacen->isEnabled()) f.Almacen = v.Almacen->text();
            f.Principio = v.Principio->text();
            f.Fin = v.Fin->text();
            f.FechaCambio = v.FechaCambio->text();
            f.Tipo = v.TipoFacturacion->currentText();
            f.MesesFacturar = v.MesesFacturacion->Meses();
            filas.push_back(f);
        }
        if (reglas_->GrabaRapida(filas, DMFactu().ClientePeriodicos) > 0)
            accept();
        else
            Pagina(TVigilancia, Vigilancia[0].Articulo);
        return;
    }
    // Each missing-data result opens the page and field that lacks it; a database failure leaves
    // the page as it is.
    switch (reglas_->Graba(CMesesFacturacion->Meses(), DMFactu().ClientePeriodicos)) {
        case ReglasPeriodicos::Resultado::Grabado: accept(); break;
        case ReglasPeriodicos::Resultado::FaltaArticulo:
            if (reglas_->EstiloB())
                Pagina(TPeriodicosB, EArticuloB);
            else
                Pagina(TGeneral, EDenominacion);
            break;
        case ReglasPeriodicos::Resultado::FaltaTipo: Pagina(TGeneral, CTipoFacturacion); break;
        case ReglasPeriodicos::Resultado::FaltaAlmacen: Pagina(TGeneral, EAlmacen); break;
        case ReglasPeriodicos::Resultado::FalloBaseDatos: break;
    }
}

void THMPERIODICOS::PeriodicosExecute() { Pagina(TGeneral, EArticulo); }

void THMPERIODICOS::FinExecute() { Pagina(TFin, BOk); }

// Escape rejects, so done runs FormClose.
bool THMPERIODICOS::FormKeyDown(int tecla) {
    switch (tecla) {
        case Qt::Key_Escape: reject(); return true;
        case Qt::Key_End: FinExecute(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Enter on an empty style-A article searches and is consumed.
            if (EstaEn(EArticulo) && EArticulo->text().trimmed().isEmpty()) {
                EArticuloAlBuscar();
                return true;
            }
            // The field's own Enter goes on afterwards.
            if (EstaEn(EArticuloB)) EArticuloBKeyDown();
            // An empty row article, whether focus is on it or its text, searches and consumes
            // Enter; otherwise false lets the widget handle it.
            for (int n = 0; n < 2; ++n) {
                const FilaVigilancia& v = Vigilancia[static_cast<size_t>(n)];
                if ((EstaEn(v.Articulo) || EstaEn(v.Texto)) && v.Articulo->text().trimmed().isEmpty()) {
                    VArticuloAlBuscar(n);
                    return true;
                }
            }
            return false;
        }
        default: return false;
    }
}

// Resize of TFin re-fits GRABAR; false lets the resize go on normally.
bool THMPERIODICOS::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == TFin && e->type() == QEvent::Resize) {
        BOk->AjustaAlPadre();
        return false;
    }
    // Leaving the periodicity for another field; its own list or another window does not count.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
        if (objeto == CTipoFacturacion) CTipoFacturacionExit();
        for (int n = 0; n < 2; ++n)
            if (objeto == Vigilancia[static_cast<size_t>(n)].TipoFacturacion) VTipoFacturacionExit(n);
        return false;
    }
    // Only key presses to widgets go on, and only when PrimeraEntregaTecla returns true.
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    return FormKeyDown(static_cast<QKeyEvent*>(e)->key());
}

// Registers a factory under "THMPERIODICOS" that makes the dialog with the given parent.
void RegistraTHMPERIODICOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THMPERIODICOS"),
                                              [](QWidget* padre) -> QWidget* { return new THMPERIODICOS(padre); });
}
