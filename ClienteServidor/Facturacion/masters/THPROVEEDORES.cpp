/*
 * Runs the supplier card over the current row of DMFactu().FCuentas. The constructor builds the
 * pages, opens the card's own read of payment methods, and hands closing and saving to
 * FichaDialogo. Activacion makes the unbound Nif-type list match the row, and gives a first item
 * to the lists of a row being written that hold none. Keys reach TeclaFicha before any control:
 * Enter runs a field's routine, Ctrl+B lays the earlier fourth observation lines over their field,
 * End goes to "Fin", and Escape closes the list or rejects. BOkClick hands the row and the unbound
 * lists to ReglasProveedores::Graba, and accepts only on Grabado.
 */
#include "ClienteServidor/Facturacion/masters/THPROVEEDORES.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabBar>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasProveedores.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/EnlaceCampo.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

THPROVEEDORES::THPROVEEDORES(QWidget* parent)
    : FichaDialogo(QStringLiteral("HPROVEEDORES"), QStringLiteral("Mantenimiento Proveedores"), parent) {
    TDMFactu& dm = DMFactu();
    reglas_ = std::make_unique<ReglasProveedores>(dm, dm.FCuentas, TAp());
    // Both sources exist before CreaControles, since Enlaza, Lista and CFormasPago bind to them.
    // AbreFormasPago feeds SFormasPago, and FormCreate needs the pages and actions that
    // CreaControles makes.
    SProveedores = new FuenteDatos(this);
    SProveedores->setDataSet(&dm.FCuentas);
    SFormasPago = new FuenteDatos(this);
    AbreFormasPago();
    CreaControles();
    FormCreate();
    resize(980, 660);
    // Every close drops the pending row and rolls back what its transaction holds.
    FijaConjuntos({&Cuentas()}, lcMaestros);
    FijaGrabacion([this] { BOkClick(); });
    // End, Escape, Ctrl+B and the Enter of the fields with a routine are the form's before any
    // control's.
    VistaPreviaTeclas();
}

THPROVEEDORES::~THPROVEEDORES() {
    // Nothing of the card runs while its parts go.
    for (TIBGet* e : findChildren<TIBGet*>()) {
        e->OnExit = {};
        e->OnEnter = {};
    }
    CierraAlDestruir();
    // The members go after this body, and FFormasPago is destroyed before the child SFormasPago.
    // Unbinding the source here keeps it from pointing at a dataset already gone. The transaction
    // only read, so a rollback ends it.
    SFormasPago->setDataSet(nullptr);
    if (FFormasPago) FFormasPago->close();
    if (TFormasPago) fb::rollbackQuietly(*TFormasPago);
}

// Only the payment methods feed a list of this card; the lookups of agents, zones, currencies
// and carriers that the customer card has would feed nothing here.
void THPROVEEDORES::AbreFormasPago() {
    // With no attachment, or one not connected, the dataset is built but never opened, so the
    // payment list offers no rows.
    fb::Attachment* db = DMFactu().FCuentas.database();
    TFormasPago = std::make_unique<fb::Transaction>(db);
    FFormasPago = std::make_unique<TIBDataGet>(db, TFormasPago.get());
    FFormasPago->NombreTabla = QStringLiteral("FormasPago");
    FFormasPago->selectSql = QStringList{QStringLiteral("Select * From FormasPago")};
    if (db && db->connected()) {
        FFormasPago->Abre();
        if (FFormasPago->active()) FFormasPago->last();
    }
    SFormasPago->setDataSet(FFormasPago.get());
}

TIBDataGet& THPROVEEDORES::Cuentas() const { return DMFactu().FCuentas; }

// Only insert and edit count; browse or an inactive dataset gives false.
bool THPROVEEDORES::Editando() const {
    const fb::DataSetState s = Cuentas().state();
    return s == fb::DataSetState::Insert || s == fb::DataSetState::Edit;
}

void THPROVEEDORES::MuestraDatos() { PProveedores->setCurrentWidget(TabDatos); }

// ---------------------------------------------------------------------------------------------
// Life

void THPROVEEDORES::FormCreate() {
    PProveedores->tabBar()->hide();
    PProveedores->setCurrentWidget(TFiscales);
    FijaPaginas(PProveedores);
    connect(AFiscales, &QAction::triggered, this, [this] { Pagina(TFiscales, ENif); });
    connect(AComerciales, &QAction::triggered, this, [this] { Pagina(TComerciales, EObservaciones1); });
    connect(AFin, &QAction::triggered, this, [this] { Pagina(TFin, BOk); });
    connect(AObservaciones, &QAction::triggered, this, [this] { Pagina(TObservaciones, MMemo); });
    connect(AAction, &QAction::triggered, this, [this] { AActionExecute(); });
    CTipoNif->setCurrentIndex(0);
    if (TAp().Cunicultor.texto() != QLatin1String("Si")) CCunicultor->hide();
}

void THPROVEEDORES::Activacion() {
    // TipoNif is read only from a row that exists or is being written; otherwise the list shows
    // item 0, the blank one. The stored number is the item index: "3" shows "3 Pasaporte", while
    // "9" or a negative falls back to 0.
    const TIBDataGet& c = Cuentas();
    int nif = 0;
    if (c.active() && (!c.isEmpty() || Editando()))
        if (const fb::Field* f = c.findField(QStringLiteral("TipoNif")))
            nif = TIBFunciones::TextoToEntero(f->asString());
    CTipoNif->setCurrentIndex(nif >= 0 && nif < CTipoNif->count() ? nif : 0);
    // A row being written shows, and holds, the first item where it holds none of the list: the
    // save writes these lists' texts anyway. The two it leaves alone take it on a new row only, so
    // that opening an existing supplier changes nothing of it; a list kept out of sight, never.
    if (!Editando()) return;
    const bool alta = Cuentas().state() == fb::DataSetState::Insert;
    // An exact match of the field's text keeps the item shown. Otherwise the selection is cleared
    // and SeleccionaPrimero runs. For example, an empty Visible on a new row shows "Si", the first
    // item of CVisible.
    const auto primero = [](TIBDBComboGet* l) {
        const fb::Field* f = l->Enlace()->Field();
        if (f && l->findText(f->asString(), Qt::MatchExactly) >= 0) return;
        l->setCurrentIndex(-1);
        l->SeleccionaPrimero();
    };
    for (TIBDBComboGet* l : {CVisible, CObsoleto, CVerObservaciones, CRetencion, CRecargoEquivalencia}) primero(l);
    // CCunicultor is hidden by FormCreate unless TAp().Cunicultor is "Si", so the list is then
    // skipped.
    for (TIBDBComboGet* l : {CExcluir347, CCunicultor})
        if (alta && !l->isHidden()) primero(l);
}

// ---------------------------------------------------------------------------------------------
// Handlers

SeleccionProveedor THPROVEEDORES::Seleccion() const {
    // An index of -1 gives an empty text rather than whatever the combo still displays. A Nif type
    // with no selection is sent as 0.
    const auto texto = [](const QComboBox* c) { return c->currentIndex() >= 0 ? c->currentText() : QString(); };
    SeleccionProveedor s;
    s.ClaveVia = texto(CClaveVia);
    s.DiaFijoA = texto(CDiaFijoA);
    s.DiaFijoB = texto(CDiaFijoB);
    s.DiaFijoC = texto(CDiaFijoC);
    s.Retencion = texto(CRetencion);
    s.VerObservaciones = texto(CVerObservaciones);
    s.Visible = texto(CVisible);
    s.RecEquivalencia = texto(CRecargoEquivalencia);
    s.Obsoleto = texto(CObsoleto);
    s.TipoNif = std::max(0, CTipoNif->currentIndex());
    s.CodigoContable = ECodigoContable->text();
    return s;
}

void THPROVEEDORES::ECodigoExit() { reglas_->SalidaCodigo(); }

void THPROVEEDORES::ECodigoContableExit() {
    // A code refused by the rules puts the focus back in the field.
    if (!reglas_->SalidaCodigoContable(ECodigoContable->text())) ECodigoContable->setFocus(Qt::OtherFocusReason);
}

// Only ENif can refuse, which keeps the focus in it. The other routines fill the related fields
// and always let the Enter go on.
bool THPROVEEDORES::IntroCampo(QWidget* campo) {
    if (campo == ENif) return reglas_->CompruebaNif(ENif->text());
    if (campo == ECodigoPostal) reglas_->BuscaPoblacion(ECodigoPostal->text());
    if (campo == EPoblacion) reglas_->BuscaProvincia(EPoblacion->text());
    if (campo == EProvincia) reglas_->BuscaPais(EProvincia->text());
    if (campo == EDenominacion) reglas_->CuentaPeluqueria();
    return true;
}

void THPROVEEDORES::EDigitoControlEnter() { reglas_->CalculaDigitoControl(); }

// Does nothing outside insert or edit. The list and EObservaciones4 share GObservaciones as
// parent, so copying the field's geometry lays the list exactly over it. If the current text is
// absent from the earlier values, the first one is preselected.
void THPROVEEDORES::AActionExecute() {
    if (!Editando()) return;
    Pagina(TComerciales, EObservaciones4);
    const QStringList valores = reglas_->ValoresObs4();
    CObservaciones4->clear();
    CObservaciones4->addItems(valores);
    const int actual = CObservaciones4->findText(EObservaciones4->text(), Qt::MatchExactly);
    CObservaciones4->setCurrentIndex(actual >= 0 ? actual : 0);
    CObservaciones4->setGeometry(EObservaciones4->geometry());
    CObservaciones4->raise();
    CObservaciones4->show();
    CObservaciones4->setFocus(Qt::OtherFocusReason);
}

void THPROVEEDORES::CierraObservaciones4(bool copia) {
    // The flag stops a nested call. hide() and setFocus move the focus off the list, and the
    // FocusOut that eventFilter turns into CierraObservaciones4(true) would otherwise copy after
    // an Escape.
    if (cerrandoObservaciones4_ || CObservaciones4->isHidden()) return;
    cerrandoObservaciones4_ = true;
    if (copia && Editando()) {
        try {
            Cuentas().fieldByName(QStringLiteral("Obs4")).setString(CObservaciones4->currentText());
        } catch (const std::exception& e) {
            // Choosing from the list is the user's command: the failure is told here, once.
            qCWarning(lcMaestros) << "Observación anterior sin copiar:" << e.what();
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
    }
    CObservaciones4->hide();
    EObservaciones4->setFocus(Qt::OtherFocusReason);
    cerrandoObservaciones4_ = false;
}

// Ctrl+B is taken in any state, since AActionExecute checks the edit itself. Keys with any other
// modifier are left to the controls.
bool THPROVEEDORES::FormKeyDown(int tecla, Qt::KeyboardModifiers mods) {
    if (mods == Qt::ControlModifier && tecla == Qt::Key_B) {
        AActionExecute();
        return true;
    }
    if (mods != Qt::NoModifier) return false;
    switch (tecla) {
        case Qt::Key_End:
            // The memo keeps its own End: it is the one field of several lines.
            if (MMemo->hasFocus()) return false;
            Pagina(TFin, BOk);
            return true;
        case Qt::Key_Escape:
            // Outside insert or edit, Escape is swallowed and the card stays open. An open list is
            // closed without copying before an Escape can reject the card.
            if (!Editando()) return true;
            if (CObservaciones4->isVisible() && CObservaciones4->hasFocus()) {
                CierraObservaciones4(false);
                return true;
            }
            reject();
            return true;
        default: return false;
    }
}

bool THPROVEEDORES::eventFilter(QObject* objeto, QEvent* e) {
    // The list's own popup taking the focus does not close it. Returning false still lets the
    // combo see the focus change.
    if (objeto == CObservaciones4 && e->type() == QEvent::FocusOut) {
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) CierraObservaciones4(true);
        return false;
    }
    return FichaDialogo::eventFilter(objeto, e);
}

bool THPROVEEDORES::TeclaFicha(QObject* destino, QKeyEvent& k) {
    auto* w = static_cast<QWidget*>(destino);
    // The keypad flag is masked off, so Enter on the numeric keypad counts as a plain Enter.
    const Qt::KeyboardModifiers mods = k.modifiers() & ~Qt::KeypadModifier;
    if ((k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        if (w == CObservaciones4) {
            CierraObservaciones4(true);
            return true;
        }
        // The Enter is taken, and so kept from moving on, only when the field's routine refuses.
        return !IntroCampo(w);
    }
    return FormKeyDown(k.key(), mods);
}

void THPROVEEDORES::BOkClick() {
    // What a focused field holds reaches the row first, as before a post.
    if (Editando()) emit Cuentas().updatingRecord();
    using R = ReglasProveedores::Resultado;
    // Each refusal opens the page and field to correct. FalloBaseDatos leaves the card as it is,
    // with what was typed.
    switch (reglas_->Graba(Seleccion())) {
        case R::Grabado: accept(); break;
        case R::FaltaDenominacion: Pagina(TFiscales, EDenominacion); break;
        case R::FaltaCodigoCuentas:
        case R::CuentaPagoIncorrecta: Pagina(TFiscales, ECodigo); break;
        case R::FalloBaseDatos: break;
    }
}

void RegistraTHPROVEEDORES() {
    // The factory gives a new card under the parent the registry passes.
    RegistroFormularios::instancia().Registra(QStringLiteral("THPROVEEDORES"),
                                              [](QWidget* padre) -> QWidget* { return new THPROVEEDORES(padre); });
}
