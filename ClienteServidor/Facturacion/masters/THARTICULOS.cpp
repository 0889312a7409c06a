/*
 * Runs the article card, a dialog over the factu data module's article dataset, the period's stock
 * row and the special prices, plus two stock views read on the card's own transaction.
 * Construction binds the sources, builds and connects the controls, then lets FormCreate shape the
 * lists by configuration options. Activation picks first items and fills the defaults for an
 * insert or an edit. Keys pass through TeclaFicha to FormKeyDown. A save gathers the combos' texts
 * and the memos' lines for ReglasArticulos::Graba. The close unhooks the stock row from the
 * articles and rolls back the card's transaction, and the destructor must run CierraAlDestruir
 * before it deletes the views and then their transaction.
 */
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/masters/PiezasFichaArticulo.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/TextosArticulo.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasArticulos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Surrounding spaces and case are ignored: " si " counts as yes, while "No" and an empty value do
// not.
bool Si(const QString& valor) { return valor.trimmed().compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0; }

// A rate as the VAT list shows it and the column stores it: "21", "5,2".
QString TextoIva(double tasa) { return QString::number(tasa, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

THARTICULOS::THARTICULOS(QWidget* parent)
    : FichaDialogo(QStringLiteral("HARTICULOS"), QStringLiteral("Mantenimiento Articulos "), parent) {
    // The rules work on the same article dataset that SArticulos shows.
    reglas_ = std::make_unique<ReglasArticulos>(DMFactu(), DMFactu().FArticulos, TAp());
    SArticulos = new FuenteDatos(this);
    SArticulos->setObjectName(QStringLiteral("SArticulos"));
    SArticulos->setDataSet(&DMFactu().FArticulos);
    SStocks = new FuenteDatos(this);
    SStocks->setObjectName(QStringLiteral("SStocks"));
    SStocks->setDataSet(&DMFactu().FSTocks);
    SPreciosTallas = new FuenteDatos(this);
    SPreciosTallas->setObjectName(QStringLiteral("SPreciosTallas"));
    SPreciosTallas->setDataSet(&DMTablas().FPreciosEspeciales);
    // The two stock views read on the form's own transaction.
    TRXArticulos = new fb::Transaction(&DMFactu().DataFactu);
    // Both views take the card as parent, but the destructor deletes them itself so that they go
    // before TRXArticulos.
    XStockPiezas = new TIBDataGet(&DMFactu().DataFactu, TRXArticulos, this);
    XStockPiezas->setObjectName(QStringLiteral("XStockPiezas"));
    XStockFifo = new TIBDataGet(&DMFactu().DataFactu, TRXArticulos, this);
    XStockFifo->setObjectName(QStringLiteral("XStockFifo"));
    SStockPiezas = new FuenteDatos(this);
    SStockPiezas->setDataSet(XStockPiezas);
    SStockFifo = new FuenteDatos(this);
    SStockFifo->setDataSet(XStockFifo);
    // The connections need the controls, and FormCreate fills lists the connections already watch.
    CreaControles();
    ConectaCampos();
    FormCreate();
    resize(1000, 680);
    // The opener deals with the row on a cancel; a close with typing pending may save it first.
    FijaGrabacion(
        [this] {
            // The save follows the page on show: the touch tab uses its own button's save, and
            // every other page uses BOk. Only the article dataset is watched for pending typing.
            if (PArticulos->currentWidget() == TabArticulosTactil)
                BGrabarClick();
            else
                BOkClick();
        },
        {&Articulos()});
    // The form sees the keys before any control.
    VistaPreviaTeclas();
}

THARTICULOS::~THARTICULOS() {
    // The close's work runs while the views and their transaction still exist.
    CierraAlDestruir();
    // The datasets go before their transaction.
    delete XStockPiezas;
    delete XStockFifo;
    // The transaction is deleted last, after both datasets that use it.
    delete TRXArticulos;
}

TIBDataGet& THARTICULOS::Articulos() const {
    // A source holding no dataset, or one of another class, throws logic_error. The callers here
    // run inside shell::EjecutaComando or only while Editando holds.
    auto* ds = qobject_cast<TIBDataGet*>(SArticulos->dataSet());
    if (!ds) throw std::logic_error("La ficha de artículos no tiene conjunto de datos");
    return *ds;
}

bool THARTICULOS::Editando() const {
    const fb::DataSet* ds = SArticulos->dataSet();
    // The method returns false with no dataset, and true only in Insert or Edit.
    return ds && (ds->state() == fb::DataSetState::Insert || ds->state() == fb::DataSetState::Edit);
}

void THARTICULOS::ConectaCampos() {
    connect(TarifasStocks, &QAction::triggered, this, [this] { Pagina(TStock, ETarifas.first()); });
    connect(Generales, &QAction::triggered, this, [this] { Pagina(TGenerales, EBarras1); });
    connect(Fin, &QAction::triggered, this, [this] {
        // With no warehouses, the Fin action leaves the page as it is.
        if (TAp().NumeroAlmacenes > 0) Pagina(TFin, BOk);
    });
    connect(BAvPag1, &QPushButton::clicked, this, [this] { Pagina(TGenerales, EBarras1); });
    connect(BAvPag2, &QPushButton::clicked, this, [this] { Pagina(TFin, BOk); });
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    EBarras->OnExit = [this](QObject*) { EBarrasExit(); };
    ECodigo->OnExit = [this](QObject*) {
        // Leaving the code field does nothing outside an edit. The rules receive the typed code
        // and whether the row is new.
        if (!Editando()) return;
        const auto c = reglas_->SalidaCodigo(ECodigo->text(), Articulos().state() == fb::DataSetState::Insert);
        // The text is set only when the rules changed it, so an unchanged code is not written
        // back.
        if (c.Texto != ECodigo->text()) ECodigo->setText(c.Texto);
        // The focus returns to the code field when the rules refuse the exit.
        if (c.Vuelve) ECodigo->setFocus(Qt::OtherFocusReason);
    };
    // TFin is the save page and BOk fills it whenever it shows or resizes.
    FijaPaginas(PArticulos, TFin, BOk);
    ConectaBusquedas();
    ConectaPaginas();
}

// ---------------------------------------------------------------------------------------------
// Creation and activation

void THARTICULOS::FormCreate() {
    // The kind list: butchers' and caterers' kinds, or the production kinds.
    CProducto->clear();
    // With SeccionLV, the kind list offers three kinds; otherwise it offers seven.
    if (Si(DMFactu().SacaItemConfiguracion(QStringLiteral("SeccionLV")))) {
        CProducto->addItems({"No", "De", "Re"});
        CProducto->setToolTip(QStringLiteral("No Articulo Normal\nDe Articulo Despiece\nRe Articulo Receta"));
    } else {
        CProducto->addItems({"No", "Si", "Pn", "Pr", "Op", "Pa", "Ep"});
        CProducto->setToolTip(
            QStringLiteral("No Articulo Normal\nSi Articulo Producto\nPn Producto Alto Nivel\nPr Articulo "
                           "Preparación\nOp Articulo Operación\nPa Articulo Partida\nEp Articulo Epigrafe"));
    }
    if (CProducto->currentIndex() < 0) CProducto->setCurrentIndex(0);

    // The tabs are hidden and unfocusable, so the pages change only through the actions, buttons,
    // PageUp and PageDown, and Pagina.
    PArticulos->tabBar()->hide();
    PArticulos->setFocusPolicy(Qt::NoFocus);
    PArticulos->tabBar()->setFocusPolicy(Qt::NoFocus);
    PArticulos->setCurrentWidget(TStock);
    // The menu's existing items are kept, and the extra entries are appended after them.
    QStringList items = MCArticulos->Items;
    items << Escandallos->text() << AStockFifo->text();
    // The special-prices entry appears only for textile or for sizes and colours.
    if (Si(OpModulos().TextilTX) || Si(OpCompras().TallasColoresLC)) items << PreciosTallas->text();
    MCArticulos->Items = items;

    CargaIvas();
    // The stock link is made once, at creation; Cierre undoes it.
    EnlazaStocks();

    // Ceramic moulds: the production kind and the production customer and format.
    const bool moldes = Si(OpModulos().MoldesCeramicosPR);
    CTipoPro->clear();
    if (moldes) {
        // The empty first item lets a row have no production kind.
        CTipoPro->addItems({QString(), OpModulos().TipoArticuloMaterialFA, OpModulos().TipoArticuloOperacionFA,
                            OpModulos().TipoArticuloVentasFA});
    }
    CTipoPro->setVisible(moldes);
    EClientePro->setVisible(moldes);
    EFormatoPro->setVisible(moldes);

    if (Si(OpVentas().PantallaTactilCV)) {
        // The node text read here is written back by Cierre from the article's Denominacion.
        shell::EjecutaComando(lcMaestros, "Leyendo el nodo del mapa", [&] { TextoNodo = reglas_->LeeTextoNodo(); });
    }
    if (Si(DMFactu().SacaItemConfiguracion(QStringLiteral("RegistroLV"))))
        LEstadistica->setText(QStringLiteral("         Registro"));
    // The tile card edits these.
    EFormato->hide();
    EColor->hide();
    ECalidad->hide();
    ENombreProveedor->hide();
    LNombreProveedor->hide();
    // NombreProveedor trades the kind lists for the supplier's name, which DefectosEdicion fills.
    if (Si(DMFactu().SacaItemConfiguracion(QStringLiteral("NombreProveedor")))) {
        CProducto->hide();
        CTipoPro->hide();
        LProducto->hide();
        ENombreProveedor->show();
        LNombreProveedor->show();
    }
}

void THARTICULOS::CargaIvas() {
    const TRegistroAp& ap = TAp();
    // Both VAT lists get an empty entry at index 0, then rates 1 to 5 at indexes 1 to 5. For
    // example, Iva1 21 shows as "21" at index 1 and 5.2 shows as "5,2". DefectosAlta uses
    // IvaDefecto as that index.
    for (QComboBox* c : {static_cast<QComboBox*>(CIva), static_cast<QComboBox*>(TIva)}) {
        c->clear();
        c->addItem(QString());
        for (double tasa : {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5}) c->addItem(TextoIva(tasa));
    }
}

// The period's stock row follows the article (the detail takes CodigoArticulos from it).
void THARTICULOS::EnlazaStocks() {
    // A failure to open the stock row goes to shell::EjecutaComando under this label.
    shell::EjecutaComando(lcMaestros, "Stock del artículo",
                          [&] { PiezasFichaArticulo::EnlazaStocks(DMFactu().FSTocks, Articulos(), TAp().Periodo); });
}

void THARTICULOS::Activacion() {
    // First items are picked on every activation; the defaults apply only while a row is inserted
    // or edited.
    PrimerosElementos();
    if (!Editando()) return;
    if (Articulos().state() == fb::DataSetState::Insert)
        DefectosAlta();
    else
        DefectosEdicion();
}

void THARTICULOS::PrimerosElementos() {
    // Only combos that have items but no selection are set, so a choice already made is kept.
    for (QComboBox* c :
         std::initializer_list<QComboBox*>{CSeccion, CCaduca, CReposicion, CRetencion, CAplicaComision, CMarcadoCEE,
                                           CProducto, CStockPiezas, TCalidad, TCocina, TOrdenPlato, TComplemento, TIva,
                                           TVisible, TObsoleto, TImpresora, TProducto})
        if (c->currentIndex() < 0 && c->count() > 0) c->setCurrentIndex(0);
}

void THARTICULOS::DefectosAlta() {
    const TRegistroAp& ap = TAp();
    shell::EjecutaComando(lcMaestros, "Activando la ficha de artículos", [&] {
        TIBDataGet& a = Articulos();
        // An IvaDefecto at or past the list's size leaves the list unchanged. For example, with 6
        // items, 3 selects rate 3 and 6 selects nothing.
        if (ap.IvaDefecto < CIva->count()) CIva->setCurrentIndex(ap.IvaDefecto);
        if (ap.IvaDefecto < TIva->count()) TIva->setCurrentIndex(ap.IvaDefecto);
        a.fieldByName(QStringLiteral("Compras")).setString(ap.ComprasDefecto);
        a.fieldByName(QStringLiteral("Ventas")).setString(ap.VentasDefecto);
        // Each listed combo starts at its first item.
        for (QComboBox* c : std::initializer_list<QComboBox*>{CObsoleto, CVisible, CStocka, CStockPiezas, CTarifaActiva,
                                                              CPromocion, TVisible, TCocina, TCalidad, TObsoleto})
            c->setCurrentIndex(0);
        if (ap.RaizArticulo == 99) {
            // When RaizArticulo is 99, a numeric code is proposed and selected, so typing replaces
            // it.
            ECodigo->setText(reglas_->CodigoNumerico());
            ECodigo->selectAll();
        }
        // PonValor writes Familia only if the dataset has that column.
        if (Si(OpVentas().PantallaTactilCV)) PonValor(QStringLiteral("Familia"), DMFactu().TextoResultado);
    });
}

void THARTICULOS::DefectosEdicion() {
    shell::EjecutaComando(lcMaestros, "Activando la ficha de artículos", [&] {
        TIBDataGet& a = Articulos();
        const auto uno = [](TIBDataGet& ds, const char* campo) {
            // A closed or empty stock dataset yields an empty text, which is then stored as "0".
            return ds.active() && !ds.isEmpty() ? ds.fieldByName(QLatin1String(campo)).asString() : QString();
        };
        TIBDataGet& s = DMFactu().FSTocks;
        const QString u = uno(s, "UnidadesI"), p = uno(s, "PrecioI");
        // The article's opening units and price are copied from the period's stock row, with "0"
        // for an empty value.
        a.fieldByName(QStringLiteral("UnidadesI")).setString(u.isEmpty() ? QStringLiteral("0") : u);
        a.fieldByName(QStringLiteral("PrecioI")).setString(p.isEmpty() ? QStringLiteral("0") : p);
        ENombreProveedor->setText(reglas_->NombreProveedor(a.fieldByName(QStringLiteral("Proveedor1")).asString()));
    });
}

void THARTICULOS::DesconectaCamposMarcados() {
    // The flag lets ConectaCamposMarcados know that there is something to restore.
    for (TIBGet* e : marcados_) PiezasFichaArticulo::DesconectaCampo(*e);
    desconectados_ = true;
}

void THARTICULOS::ConectaCamposMarcados() {
    // A second call, or one without an earlier disconnect, does nothing.
    if (!desconectados_) return;
    desconectados_ = false;
    for (TIBGet* e : marcados_) {
        e->setPalette(QPalette());
        // Fields listed in EStocks go back to the stock source and every other field to the
        // article source.
        e->PonDataSource(EStocks.contains(e) ? SStocks : SArticulos);
    }
}

QString THARTICULOS::CodigoActual() const {
    const fb::DataSet* ds = SArticulos->dataSet();
    // Before an Insert has been typed, an empty dataset in Insert still reads its code.
    if (!ds || !ds->active() || (ds->isEmpty() && ds->state() == fb::DataSetState::Browse)) return QString();
    const fb::Field* f = ds->findField(QStringLiteral("CodigoArticulos"));
    // The code is cut to 20 characters, the same width that Escape passes to the search.
    return f ? f->asString().left(20) : QString();
}

void THARTICULOS::PonValor(const QString& columna, const QString& valor) {
    // Outside an edit, and for a column the dataset lacks, the call does nothing.
    if (!Editando()) return;
    TIBDataGet& a = Articulos();
    if (a.findField(columna)) a.fieldByName(columna).setString(valor);
}

// ---------------------------------------------------------------------------------------------
// Pages, keys and closing

bool THARTICULOS::eventFilter(QObject* objeto, QEvent* e) {
    // Double clicks on the two pictures are handled and swallowed. A double click on any other
    // object returns false without reaching the base filter.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (objeto == IFotoArticulo) IFotoArticuloDblClick();
        if (objeto == IArticuloTactil) IArticuloTactilDblClick();
        return objeto == IFotoArticulo || objeto == IArticuloTactil;
    }
    return FichaDialogo::eventFilter(objeto, e);
}

bool THARTICULOS::TeclaFicha(QObject* objeto, QKeyEvent& k) {
    auto* tecla = &k;
    // The keypad modifier is dropped, so the keypad's Enter counts as Enter.
    const auto mods = tecla->modifiers() & ~Qt::KeypadModifier;
    // The checks run in order: Ctrl+B on the parent-article field, Enter on the three special
    // fields, then F3 on the first tariff. Everything else goes to FormKeyDown.
    if (objeto == TArticuloPadre && mods == Qt::ControlModifier && tecla->key() == Qt::Key_B) {
        TArticuloPadreBusca();
        return true;
    }
    const bool intro = mods == Qt::NoModifier && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter);
    // A refused Enter keeps the field; an accepted one moves on as usual.
    if (intro && objeto == EAlias) return !EAliasKeyDown();
    // The handler's true lets Enter pass to the field, and its false takes the key.
    if (intro && objeto == EClientePro) return !EClienteProKeyDown();
    if (intro && objeto == EFormatoPro) return !EFormatoProKeyDown();
    if (objeto == ETarifas.first() && mods == Qt::NoModifier && tecla->key() == Qt::Key_F3) {
        ETarifa1KeyDown();
        return true;
    }
    // The raw modifiers are passed on; FormKeyDown strips the keypad modifier itself.
    return FormKeyDown(tecla->key(), tecla->modifiers());
}

bool THARTICULOS::FormKeyDown(int tecla, Qt::KeyboardModifiers shift) {
    shift &= ~Qt::KeypadModifier;
    switch (tecla) {
        // Escape is always taken, even when Escape() keeps the card open.
        case Qt::Key_Escape: Escape(); return true;
        case Qt::Key_End:
            // Only a plain End is taken. On the touch tab it focuses that tab's save button;
            // anywhere else it goes to the save page.
            if (shift != Qt::NoModifier) return false;
            if (PArticulos->currentWidget() == TabArticulosTactil)
                BGrabar->setFocus(Qt::OtherFocusReason);
            else
                Pagina(TFin, BOk);
            return true;
        case Qt::Key_B:
            // Ctrl+B looks the focused field up; the family keeps its own list.
            if (shift != Qt::ControlModifier || QApplication::focusWidget() == EFamilia) return false;
            // Returning true stops the focused control from also seeing Ctrl+B.
            BuscaCampo();
            return true;
        case Qt::Key_Insert:
            // Insert adds a map node only on the map tab.
            if (shift != Qt::NoModifier || PArticulos->currentWidget() != TabMapa) return false;
            BNuevoMapaClick();
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (shift != Qt::NoModifier) return false;
            PArticulos->CambiaPagina(tecla);
            // Arriving at the save page refits BOk to its page.
            if (PArticulos->currentWidget() == TFin) BOk->AjustaAlPadre();
            return true;
        // Keys not taken here reach the focused control.
        default: return false;
    }
}

void THARTICULOS::Escape() {
    // The map mode ends only by the map's own "Cerrar".
    if (Tag == 1) {
        Pagina(TabMapa, TMapa);
        return;
    }
    // The search code is stored before the checks below, so it is kept even when the card stays
    // open.
    DMFactu().CodigoBusqueda = ECodigo->text().left(20);
    // A bill line, a special price or a warehouse row being edited keeps the card open.
    const auto editando = [](const fb::DataSet& ds, bool alta) {
        // For the warehouse rows only an Edit counts, not an Insert, because it is passed alta
        // false.
        return ds.state() == fb::DataSetState::Edit || (alta && ds.state() == fb::DataSetState::Insert);
    };
    if (editando(DMFactu().FEscandallos, true) || editando(DMTablas().FPreciosEspeciales, true) ||
        editando(DMFactu().FMultiAlmacen, false))
        return;
    // reject goes through done, so Cierre runs with result() already Rejected.
    reject();
}

void THARTICULOS::Cierre() {
    // The stock dataset is shared: it must not follow the articles once the card is gone.
    DMFactu().FSTocks.setMaster(nullptr);
    // The stock views' reads are dropped whatever the close's result.
    fb::rollbackQuietly(*TRXArticulos);
    if (result() == QDialog::Rejected) return;  // the opener deals with its pending row
    // After an accept, any edit still pending on the article is dropped.
    CancelaPendiente(Articulos(), lcMaestros, "el artículo");
    if (!Si(OpVentas().PantallaTactilCV)) return;
    shell::EjecutaComando(lcMaestros, "Guardando el nodo del mapa", [&] {
        const fb::DataSet& a = Articulos();
        // A closed or empty dataset saves an empty node text.
        const fb::Field* d = a.active() && !a.isEmpty() ? a.findField(QStringLiteral("Denominacion")) : nullptr;
        reglas_->GuardaTextoNodo(d ? d->asString() : QString());
    });
}

// ---------------------------------------------------------------------------------------------
// The save

bool THARTICULOS::Graba() {
    // The rules receive the combos' shown texts rather than their indexes.
    SeleccionArticulo s;
    s.Iva = CIva->currentText();
    s.Obsoleto = CObsoleto->currentText();
    s.Visible = CVisible->currentText();
    s.Stock = CStocka->currentText();
    s.StockPiezas = CStockPiezas->currentText();
    s.TarifaActiva = CTarifaActiva->currentText();
    s.Promocion = CPromocion->currentText();
    s.Producto = CProducto->currentText();
    s.TipoPro = CTipoPro->currentText();
    // The check asks whether the kind list has a "Material" item, which only the moulds option
    // fills.
    s.TieneMaterial = CTipoPro->findText(QStringLiteral("Material")) >= 0;
    s.TipoFichero = TipoFichero;
    // Each memo's text is split into its lines for the rules.
    s.Partidas = TextosArticulo::Lineas(MArticulo->toPlainText());
    s.PartidasIn = TextosArticulo::Lineas(MArticuloIngles->toPlainText());
    s.PartidasFr = TextosArticulo::Lineas(MArticuloFrances->toPlainText());
    // Any result other than Grabado counts as a refusal.
    return reglas_->Graba(s) == ReglasArticulos::Resultado::Grabado;
}

void THARTICULOS::BOkClick() {
    // Outside an edit, the click does nothing.
    if (!Editando()) return;
    if (Graba()) {
        accept();
        return;
    }
    FocoRechazo(false);  // told already; the card stays open with what was typed
    // The first supplier, found or created through the search, and the save once more.
    if (!reglas_->BuscaProveedor()) return;
    const int tipo = ReglasArticulos::TipoBusquedaCampo(EProveedor1->objectName());
    const auto r = BuscaTipo(BuscaGeneral, static_cast<quint8>(tipo));
    // An abandoned search, or supplier 0, ends the click with the card left open.
    if (!r || r->ProveedorBusqueda == 0) return;
    PonCampo(EProveedor1, QString::number(r->ProveedorBusqueda));
    // The second save is the last one; a refusal only refocuses and offers no new search.
    if (Graba())
        accept();
    else
        FocoRechazo(false);
}

void RegistraTHARTICULOS() {
    // The factory creates a new card under the given parent each time it is called.
    RegistroFormularios::instancia().Registra(QStringLiteral("THARTICULOS"),
                                              [](QWidget* padre) -> QWidget* { return new THARTICULOS(padre); });
}
