/*
 * Builds and drives the tab control under the article prices list of the search window. It holds a
 * prices page with eight rates and the stock, a per-warehouse stock page, and two
 * sizes-and-colours pages: one for several warehouses and one for a single warehouse. Which pages
 * show depends on the warehouse count and the textile option, both read at each call. The
 * warehouse dataset has the prices dataset as its master; each time it opens, it refreshes the
 * user's own warehouse stock and the multi-warehouse sizes list. With one warehouse, the simple
 * list reloads on every scroll or state change of the prices source. PreparaAlmacenes must set the
 * warehouse statement before AbreAlmacenes can open it.
 */
#include "ClienteServidor/Facturacion/busqueda/DetallePrecios.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/core/TPaginador2011.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/RegistroUi.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBTextoGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// The names by which the window hands out both the dataset and its data source.
const QString kPrecios = QStringLiteral("XArticulosPrecios");
const QString kAlmacenes = QStringLiteral("XMultiAlmacen");
const QString kTallas = QStringLiteral("XTallasColores");

// Read afresh at each call rather than kept. Any count above zero counts as several warehouses.
bool Varios() { return TAp().NumeroAlmacenes > 0; }
// The option is on only when its text is exactly "Si", with case significant.
bool Textil() { return OpModulos().TextilTX == QLatin1String("Si"); }

// Makes a grid that fills padre through a new vertical layout, adding one column per (title,
// field) pair in the given order. Each field also goes into CamposAjustables. padre must not have
// a layout yet, or Qt refuses the new one.
RejillaBusqueda* Rejilla(QWidget* padre, const QString& nombre, FuenteDatos* fuente,
                         std::initializer_list<std::pair<const char*, const char*>> columnas) {
    auto* g = new RejillaBusqueda(padre);
    g->setObjectName(nombre);
    for (const auto& [titulo, campo] : columnas) {
        g->Columns.Add(QLatin1String(campo), QString::fromUtf8(titulo));
        g->CamposAjustables << QLatin1String(campo);
    }
    g->SetDataSource(fuente);
    g->Loaded();
    auto* lay = new QVBoxLayout(padre);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(g);
    return g;
}

}  // namespace

DetallePrecios::DetallePrecios(THBUSCARGENERAL& ventana)
    : TIBPaginaControlGet(ventana.Pagina(QStringLiteral("TArticulosPrecios"))), f_(ventana) {
    setObjectName(QStringLiteral("PMasArticulosPrecios"));
    // Joins the page's layout only if the page already has one; otherwise it stays a plain child
    // of the page.
    if (QWidget* pagina = parentWidget(); pagina && pagina->layout()) pagina->layout()->addWidget(this);
    // Under the list, about the current article: the list keeps the room.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setMaximumHeight(190);
    // The creation order sets the tab order: prices, warehouses, multi-warehouse sizes, then
    // simple sizes.
    CreaPrecios();
    CreaAlmacenes();
    CreaTallasColores();
    Loaded();
    // Only the user's own change of page moves the focus; the preparations change it by code.
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this] { QTimer::singleShot(0, this, [this] { PaginaCambiada(); }); });
}

DetallePrecios* DetallePrecios::De(THBUSCARGENERAL& ventana) {
    // Searched by object name through all of the window's descendants. Null when the control has
    // not been built.
    return ventana.findChild<DetallePrecios*>(QStringLiteral("PMasArticulosPrecios"));
}

void DetallePrecios::CreaPrecios() {
    TMasArticulosPrecios = new QWidget;
    TMasArticulosPrecios->setObjectName(QStringLiteral("TMasArticulosPrecios"));
    addTab(TMasArticulosPrecios, QStringLiteral("&Precios"));
    // Every value box on this page is bound to the prices source, so they all follow its current
    // row.
    FuenteDatos* fuente = &f_.Fuente(kPrecios);

    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(8);
    rejilla->setVerticalSpacing(2);
    // A grid with rate headers across row 0, row titles down column 0, and values in rows 1 to 4.
    // The fourth title is empty in the list and gets its text in the loop.
    const QStringList filas{QStringLiteral("Tarifa"), QStringLiteral("Dto."), QStringLiteral("Neto"), QString()};
    const char* const campos[] = {"Tarifa", "Dto", "Neto", "Final"};
    const char* const nombres[] = {"ETarifa", "EDto", "ENeto", "EFinal"};
    for (int k = 1; k <= 8; ++k) {
        auto* t = new QLabel(QStringLiteral("Tarifa %1").arg(k));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rejilla->addWidget(t, 0, k);
    }
    // Boxes are named and bound by row and rate. For example, fila 1 and k 5 give a box named
    // EDto5 bound to field Dto5.
    for (int fila = 0; fila < 4; ++fila) {
        QLabel* etiqueta = new QLabel(filas[fila]);
        if (fila == 3) {
            etiqueta->setText(QStringLiteral("Final Iva"));
            etiqueta->setObjectName(QStringLiteral("EtIvaIncluido"));
            EtIvaIncluido = etiqueta;
        }
        rejilla->addWidget(etiqueta, fila + 1, 0);
        for (int k = 1; k <= 8; ++k) {
            auto* v = new TIBTextoGet;
            v->setObjectName(QLatin1String(nombres[fila]) + QString::number(k));
            v->PintaTitulo = false;
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setFrameShape(QFrame::StyledPanel);
            v->setMinimumWidth(64);
            v->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            v->PonDataSource(fuente);
            v->PonDataField(QLatin1String(campos[fila]) + QString::number(k));
            v->Loaded();
            rejilla->addWidget(v, fila + 1, k);
        }
    }

    // Row 5 lies below the last value row and takes the spare height, so the values stay at the
    // top.
    rejilla->setRowStretch(5, 1);

    auto* lado = new QGridLayout;
    auto* stock = new QLabel(QStringLiteral("Stock General"));
    auto* unidades = new TIBTextoGet;
    unidades->setObjectName(QStringLiteral("EUnidadesA"));
    unidades->PintaTitulo = false;
    unidades->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unidades->setFrameShape(QFrame::StyledPanel);
    unidades->setMinimumWidth(80);
    unidades->PonDataSource(fuente);
    unidades->PonDataField(QStringLiteral("UnidadesA"));
    unidades->Loaded();
    lado->addWidget(stock, 0, 0);
    lado->addWidget(unidades, 0, 1);
    // A two-decimal box that can be clicked into but not reached by Tab or edited. It shows the
    // stock in the user's own warehouse.
    EParticular = new TIBEditGet(nullptr, tpDecimal2);
    EParticular->setObjectName(QStringLiteral("EParticular"));
    EParticular->setReadOnly(true);
    EParticular->setFocusPolicy(Qt::ClickFocus);
    BParticular = new QPushButton(QStringLiteral("Particular"));  // the design gives it no action
    BParticular->setObjectName(QStringLiteral("BParticular"));
    BParticular->setFocusPolicy(Qt::NoFocus);
    lado->addWidget(BParticular, 1, 0);
    lado->addWidget(EParticular, 1, 1);
    BAsignaBarras = new QPushButton(QStringLiteral("Cód. Barras "));
    BAsignaBarras->setObjectName(QStringLiteral("BAsignaBarras"));
    connect(BAsignaBarras, &QPushButton::clicked, this, [this] { BAsignaBarrasClick(); });
    lado->addWidget(BAsignaBarras, 2, 0, 1, 2);
    lado->setRowStretch(3, 1);
    // Hidden with a single warehouse; the activation shows them when there are several.
    EParticular->setVisible(Varios());
    BParticular->setVisible(Varios());

    auto* lay = new QHBoxLayout(TMasArticulosPrecios);
    lay->setContentsMargins(4, 4, 4, 4);
    // The rates grid takes the spare width; the side column keeps its natural width.
    lay->addLayout(rejilla, 1);
    lay->addSpacing(12);
    lay->addLayout(lado);
}

void DetallePrecios::CreaAlmacenes() {
    TMasAlmacenes = new QWidget;
    TMasAlmacenes->setObjectName(QStringLiteral("TMasAlmacenes"));
    addTab(TMasAlmacenes, QStringLiteral("&Almacenes"));
    BMultiAlmacen = Rejilla(TMasAlmacenes, QStringLiteral("BMultiAlmacen"), &f_.Fuente(kAlmacenes),
                            {{"Almacen", "ALMACEN"},
                             {"Denominación", "DENOMINACION"},
                             {"Unidades", "ACTUALES"},
                             {"Ventas", "VENTAS"},
                             {"Anterior", "VENTASA"},
                             {"Historico", "VENTASH"},
                             {"Minimos", "MINIMOS"},
                             {"Limite", "LIMITE"}});
    // Index 7 is LIMITE, the eighth pair above. The guard skips the call if that column is not
    // there.
    if (TColumn* limite = BMultiAlmacen->Columns.Items(7)) limite->SetVisible(false);
    // The grid and its page start hidden. PreparaAlmacenes and PaginaCambiada show them when there
    // are several warehouses.
    BMultiAlmacen->setVisible(false);
    setTabVisible(indexOf(TMasAlmacenes), false);

    // The warehouse rows follow the current article of the prices list.
    TIBDataGet& almacenes = f_.Conjunto(kAlmacenes);
    // With prices as master, the warehouse rows follow the prices row. The statement set in
    // PreparaAlmacenes names :CodigoArticulos, which is the prices dataset's key field.
    almacenes.setMaster(&f_.Conjunto(kPrecios));
    // Every open of the warehouse rows refreshes the user's warehouse stock and, for a textile
    // shop, the multi-warehouse sizes.
    almacenes.afterOpen = [this](fb::DataSet&) { SMultiAlmacenDataChange(); };
    // With one warehouse the sizes and colours follow the current article directly.
    FuenteDatos* precios = &f_.Fuente(kPrecios);
    // The test runs on each signal, so it follows the current settings. With several warehouses,
    // afterOpen above does the loading instead.
    auto simple = [this] {
        if (!Varios() && Textil()) CargaTallasColoresSimple();
    };
    connect(precios, &FuenteDatos::scrolled, this, simple);
    connect(precios, &FuenteDatos::stateChanged, this, simple);
}

void DetallePrecios::CreaTallasColores() {
    // Both sizes pages share one dataset and source. CargaTallas swaps in the statement for
    // whichever case applies.
    FuenteDatos* fuente = &f_.Fuente(kTallas);
    TabTallasColoresMulti = new QWidget;
    TabTallasColoresMulti->setObjectName(QStringLiteral("TabTallasColoresMulti"));
    addTab(TabTallasColoresMulti, QStringLiteral("&Tallas y Colores Almacenes"));
    BTallasColoresAlmacenMulti = Rejilla(TabTallasColoresMulti, QStringLiteral("BTallasColoresAlmacenMulti"), fuente,
                                         {{"Alm.", "EXALMACEN"},
                                          {"Nombre Almacen", "EXNOMBREALMACEN"},
                                          {"Articulo", "EXARTICULO"},
                                          {"Talla", "EXTALLA"},
                                          {"Color", "EXCOLOR"},
                                          {"Disponibles", "EXUNIDADES"}});
    TabTallasColoresSimple = new QWidget;
    TabTallasColoresSimple->setObjectName(QStringLiteral("TabTallasColoresSimple"));
    addTab(TabTallasColoresSimple, QStringLiteral("Tallas y Colores Simple"));
    BTallasColoresAlmacenSimple = Rejilla(TabTallasColoresSimple, QStringLiteral("BTallasColoresAlmacenSimple"), fuente,
                                          {{"Articulo", "EXARTICULO"},
                                           {"Talla", "EXTALLA"},
                                           {"Color", "EXCOLOR"},
                                           {"Disponibles", "EXUNIDADES"}});
    // Only the page of the warehouse count, and only for a textile shop.
    setTabVisible(indexOf(TabTallasColoresMulti), Textil() && Varios());
    setTabVisible(indexOf(TabTallasColoresSimple), Textil() && !Varios());
}

// Makes the page current and shows its tab first when visible is true; with false, the tab's
// visibility is left as it is. A widget that is not a page of this control is ignored.
void DetallePrecios::MuestraPagina(QWidget* pagina, bool visible) {
    const int i = indexOf(pagina);
    if (i < 0) return;
    if (visible) setTabVisible(i, true);
    setCurrentIndex(i);
}

void DetallePrecios::PreparaAlmacenes() {
    // With one warehouse nothing changes: the page stays hidden and no statement is set.
    if (!Varios()) return;
    MuestraPagina(TMasAlmacenes);
    BMultiAlmacen->setVisible(true);
    TIBDataGet& x = f_.Conjunto(kAlmacenes);
    // Closed before its statement is replaced. The dataset is opened later, by AbreAlmacenes.
    x.close();
    // The article comes through :CodigoArticulos, and the year through :InPeriodo, which
    // AbreAlmacenes sets before opening.
    x.selectSql = QStringList{QStringLiteral("select MU.Almacen, "),
                              QStringLiteral("       MU.Actuales, "),
                              QStringLiteral("       MU.Limite, "),
                              QStringLiteral("       MU.Ventas, "),
                              QStringLiteral("       MU.VentasA, "),
                              QStringLiteral("       MU.VentasH, "),
                              QStringLiteral("       MU.Minimos, "),
                              QStringLiteral("       AL.Denominacion "),
                              QStringLiteral("  from Multialmacen MU, Almacenes AL"),
                              QStringLiteral("where Articulo = :CodigoArticulos"),
                              QStringLiteral("  and MU.Almacen = AL.CodigoAlmacenes"),
                              QStringLiteral("  and MU.Periodo = :InPeriodo"),
                              QStringLiteral("  order by MU.Almacen")};
}

void DetallePrecios::PaginaInicial() {
    // The prices page becomes current first. For a textile shop, the sizes page matching the
    // warehouse count then replaces it as current and is shown if hidden.
    setCurrentWidget(TMasArticulosPrecios);
    if (Textil()) MuestraPagina(Varios() ? TabTallasColoresMulti : TabTallasColoresSimple);
    update();
}

void DetallePrecios::AbreAlmacenes() {
    if (!Varios()) return;
    TIBDataGet& x = f_.Conjunto(kAlmacenes);
    // There is nothing to open until PreparaAlmacenes has set a statement.
    if (x.selectSql.join(QString()).trimmed().isEmpty()) return;
    try {
        fb::Transaction& tr = *x.transaction();
        // The dataset's own transaction is started only if it is idle, so a transaction already
        // running is reused.
        if (!tr.active()) tr.start();
        x.close();
        // Set after closing and before opening, so the open reads the current working year.
        x.param(QStringLiteral("InPeriodo")).setValue(fb::Value(TAp().Periodo));
        x.open();
        BMultiAlmacen->AjustaAnchos();
    } catch (const std::exception& e) {
        const auto* fe = dynamic_cast<const fb::Error*>(&e);
        const QString texto = fe ? fe->message() : QString::fromUtf8(e.what());
        qCWarning(lcUi) << "No se pudo abrir el stock por almacenes:" << texto;
        core::mensaje(core::TipoMensaje::Error, texto);
    }
}

QString DetallePrecios::ArticuloActual() const {
    TIBDataGet& x = f_.Conjunto(kPrecios);
    // Empty when the prices dataset is closed or has no rows. CargaTallas then binds an empty
    // article, while BAsignaBarrasClick stops.
    if (!x.active() || x.isEmpty()) return QString();
    return x.fieldByName(QStringLiteral("CodigoArticulos")).asString();
}

void DetallePrecios::SMultiAlmacenDataChange() {
    if (!Varios()) return;
    // The user's warehouse as a number. An empty or invalid text reads as 0, which falls back to
    // warehouse 1.
    int almacen = TIBFunciones::TextoToEntero(TAp().AlmacenUsuario);
    if (almacen == 0) almacen = 1;
    QString texto;
    double actuales = 0;
    bool hay = false;
    try {
        TDMFactu& dm = DMFactu();
        // A short transaction just for this read. It is committed at the end, and an exception
        // skips the commit.
        fb::TransactionGuard tr(dm.DataFactu);
        fb::Statement st(&dm.DataFactu, &tr.transaction());
        st.setSql(QStringList{QStringLiteral("select Actuales from MultiAlmacen"), QStringLiteral("where Almacen = :InAlmacen"),
                              QStringLiteral("  and Articulo = :InArticulo")});
        st.param(QStringLiteral("InAlmacen")).setValue(fb::Value(almacen));
        st.param(QStringLiteral("InArticulo")).setValue(fb::Value(ArticuloActual()));
        st.execQuery();
        // When this article has no row for the warehouse, hay stays false and the box is cleared
        // rather than showing 0.
        if (!st.eof()) {
            hay = true;
            actuales = TIBFunciones::VarToReal(st.field(0));
        }
        st.close();
        tr.commit();
    } catch (const std::exception& e) {
        const auto* fe = dynamic_cast<const fb::Error*>(&e);
        texto = fe ? fe->message() : QString::fromUtf8(e.what());
        qCWarning(lcUi) << "No se pudo leer el stock del almacén del usuario:" << texto;
        core::mensaje(core::TipoMensaje::Error, texto);
    }
    if (hay)
        EParticular->PonValor(actuales);
    else
        EParticular->clear();
    // Runs even after a failed read.
    if (Textil()) CargaTallasColoresMulti();
}

void DetallePrecios::CargaTallasColores(bool muestraPagina) {
    // The page shown and the list loaded follow the same warehouse count, so they always match.
    if (muestraPagina) MuestraPagina(Varios() ? TabTallasColoresMulti : TabTallasColoresSimple);
    if (Varios())
        CargaTallasColoresMulti();
    else
        CargaTallasColoresSimple();
}

void DetallePrecios::CargaTallasColoresMulti() { CargaTallas(true); }

void DetallePrecios::CargaTallasColoresSimple() { CargaTallas(false); }

void DetallePrecios::CargaTallas(bool multi) {
    // A call for the wrong case is dropped: the multi list loads only with several warehouses, the
    // simple list only with one. This keeps the scroll hooks and afterOpen from loading the wrong
    // list.
    if (multi != Varios()) return;
    TIBDataGet& x = f_.Conjunto(kTallas);
    fb::Transaction& tr = *x.transaction();
    try {
        // Any open work on the dataset's transaction is rolled back before the statement is
        // swapped, so the start below begins a fresh transaction.
        fb::rollbackQuietly(tr);
        x.close();
        // Rows with zero units are left out. The multi list sorts by warehouse before size and
        // colour.
        x.selectSql = multi ? QStringList{QStringLiteral("select * from prStocksTallasColoresMulti( :InArticulo )"),
                                          QStringLiteral("where ExUnidades <> 0"),
                                          QStringLiteral("order by ExAlmacen, ExTalla, ExColor")}
                            : QStringList{QStringLiteral("select * from prStocksTallasColoresSimple( :InArticulo )"),
                                          QStringLiteral("where ExUnidades <> 0"), QStringLiteral("order by ExTalla, ExColor")};
        tr.start();  // the parameters are read off the prepared statement
        x.param(QStringLiteral("InArticulo")).setValue(fb::Value(ArticuloActual()));
        x.open();
        RejillaBusqueda* g = multi ? BTallasColoresAlmacenMulti : BTallasColoresAlmacenSimple;
        g->ActivaSeleccionFila();
        g->AjustaAnchos();
    } catch (const std::exception& e) {
        // A list the user only looks at: its failure stops nothing.
        qCWarning(lcUi) << "No se pudieron cargar las tallas y colores:" << e.what();
        // The rollback leaves the transaction idle, ready for the next load.
        fb::rollbackQuietly(tr);
    }
}

void DetallePrecios::PonBarras(const QString& barras) {
    // The code appears on the button below its title, after a blank line.
    BAsignaBarras->setText(QStringLiteral("Cód. Barras ") + QStringLiteral("\n\n") + barras);
}

QStringList DetallePrecios::SentenciaAsignaBarras() {
    // Moves Barras1 into Barras2 and Barras into Barras1, and puts :InBarras into Barras, for the
    // one article.
    return {QStringLiteral("update Articulos"), QStringLiteral("set Barras2 = Barras1"), QStringLiteral("    ,Barras1 = Barras"),
            QStringLiteral("    ,Barras = :InBarras"), QStringLiteral("where CodigoArticulos = :InArticulo")};
}

void DetallePrecios::BAsignaBarrasClick() {
    const QString articulo = ArticuloActual();
    if (articulo.isEmpty()) return;  // no article to give the code to
    TDMFactu& dm = DMFactu();
    try {
        fb::TransactionGuard tr(dm.DataFactu);
        fb::Statement st(&dm.DataFactu, &tr.transaction());
        st.setSql(SentenciaAsignaBarras());
        // The code written is the one the search noted in its result.
        st.param(QStringLiteral("InBarras")).setValue(fb::Value(QString(f_.Resultado.BarrasBusqueda)));
        st.param(QStringLiteral("InArticulo")).setValue(fb::Value(articulo));
        st.execQuery();
        tr.commit();
    } catch (const fb::Error& e) {
        dm.TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    // The article is found again by its new code.
    f_.SeleccionaCampo(QStringLiteral("Barras"));
    f_.EBuscar->setText(f_.Resultado.BarrasBusqueda);
    f_.Consulta(kPrecios);
    // Focus goes back to the prices grid when the window has one by that name.
    if (RejillaBusqueda* g = f_.Rejilla(QStringLiteral("BArticulosPrecios"))) g->setFocus();
}

void DetallePrecios::PaginaCambiada() {
    // Any page change shows the warehouse grid when there are several warehouses, even if
    // PreparaAlmacenes has not run.
    if (Varios()) BMultiAlmacen->setVisible(true);
    // The focus to the first control of the new page.
    if (QWidget* pagina = currentWidget())
        for (QWidget* w : pagina->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                // The first visible, enabled widget that accepts Tab focus, in findChildren's
                // order, gets the focus; the search stops there.
                w->setFocus(Qt::TabFocusReason);
                break;
            }
}
