/*
 * A dialog base for the hub's cards that handles their keys, activation, closing and the question
 * before leaving. Keys come through an application-wide event filter that the card's navigator
 * also previews. Registered datasets have their pending rows cancelled and their transactions
 * undone on every close. A snapshot of the watched datasets' values, taken when the card is shown,
 * is compared with their current values to decide whether leaving needs a question. The card is
 * expected to call FijaConjuntos, FijaGrabacion and FijaPaginas before it is shown.
 */
#include "ClienteServidor/Facturacion/masters/FichaDialogo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopeGuard>

#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

FichaDialogo::FichaDialogo(const QString& objeto, const QString& titulo, QWidget* parent) : QDialog(parent) {
    setObjectName(objeto);
    setWindowTitle(titulo);
}

// Teclas(false) also detaches the card from its navigator's key preview.
FichaDialogo::~FichaDialogo() { Teclas(false); }

void FichaDialogo::Teclas(bool si) {
    // instalado_ makes repeated calls with the same value do nothing, so the filter is never
    // installed twice.
    if (si == instalado_) return;
    instalado_ = si;
    // The filter installed last runs first: the card's keys come before its navigator's.
    if (navegador_) navegador_->VistaPreviaTeclas(si ? this : nullptr);
    if (si)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void FichaDialogo::FijaNavegador(TIBNavegador* navegador) {
    // The old navigator is let go under the old state and the new one is taken up under the same
    // state, so no navigator keeps this card as its preview.
    const bool instalado = instalado_;
    Teclas(false);
    navegador_ = navegador;
    Teclas(instalado);
}

void FichaDialogo::VistaPreviaTeclas() {
    // teclas_ records the wish, so each showEvent installs the filter again after a close has
    // removed it.
    teclas_ = true;
    Teclas(true);
}

void FichaDialogo::CierraAlDestruir() {
    teclas_ = false;
    Teclas(false);
    cerrando_ = true;
    // destruyendo_ makes PuedeSalir let the card go without a question.
    destruyendo_ = true;
    FormClose();
}

void FichaDialogo::FormActivate() {
    // Without recarga_, Activacion runs once. With it, Activacion runs on every activation, except
    // while any registered dataset is inserting or editing, so a reload never throws away a row
    // being typed.
    if (activada_ && !recarga_) return;
    if (recarga_) {
        for (const TIBDataGet* d : conjuntos_)
            if (d && (d->state() == fb::DataSetState::Insert || d->state() == fb::DataSetState::Edit)) return;
    }
    activada_ = true;
    Activacion();
}

bool FichaDialogo::event(QEvent* e) {
    // Window activation only reaches FormActivate for cards that reload and are visible.
    if (recarga_ && e->type() == QEvent::WindowActivate && isVisible()) FormActivate();
    return QDialog::event(e);
}

void FichaDialogo::FormClose() {
    // cerrada_ makes repeated calls do nothing until showEvent or done clears it. Cierre runs
    // before pending rows are cancelled and transactions undone.
    if (cerrada_) return;
    cerrada_ = true;
    Cierre();
    for (TIBDataGet* d : conjuntos_) {
        if (d && (d->state() == fb::DataSetState::Insert || d->state() == fb::DataSetState::Edit))
            CancelaPendiente(*d, categoria_, qUtf8Printable(d->objectName()), movimiento_);
    }
    negocio::DeshaceTransacciones(std::vector<fb::DataSet*>(conjuntos_.begin(), conjuntos_.end()));
}

void FichaDialogo::FijaConjuntos(std::vector<TIBDataGet*> conjuntos, QMessageLogger::CategoryFunction categoria,
                                 bool movimiento) {
    conjuntos_ = std::move(conjuntos);
    categoria_ = categoria;
    movimiento_ = movimiento;
}

void FichaDialogo::closeEvent(QCloseEvent* e) {
    // A card closed while hidden never reaches done(): its close's work runs all the same.
    if (!isVisible()) FormClose();
    QDialog::closeEvent(e);
}

void FichaDialogo::done(int resultado) {
    // Only a non-accepted result asks first; a refusal keeps the dialog open and leaves its state
    // untouched.
    if (resultado != QDialog::Accepted && !PuedeSalir()) return;
    const bool antes = cerrando_;
    cerrando_ = true;
    // The close's work may ask how the card goes.
    setResult(resultado);
    // cerrada_ is cleared so the close's work runs for this done even when an earlier close
    // already ran it.
    cerrada_ = false;
    FormClose();
    Teclas(false);
    QDialog::done(resultado);
    // cerrando_ is restored so a close wrapped inside CierraAlDestruir keeps its own setting.
    cerrando_ = antes;
}

void FichaDialogo::showEvent(QShowEvent* e) {
    // A card shown again has a close ahead of it.
    cerrada_ = false;
    // Keys are installed again only when VistaPreviaTeclas asked for them.
    Teclas(teclas_);
    QDialog::showEvent(e);
    FormActivate();
    // The snapshot is taken after FormActivate, so values the activation puts in do not count as
    // typing.
    FotografiaDatos();
    if (grabar_ && paginas_->currentWidget() == fin_) grabar_->AjustaAlPadre();
}

void FichaDialogo::FijaPaginas(TIBPaginaControlGet* paginas, QWidget* fin, TIBBoton* grabar) {
    paginas_ = paginas;
    fin_ = fin;
    grabar_ = grabar;
    // Without a final page or a save button nothing is hooked up; with both, paginas_ must not be
    // null, since the connect below uses it.
    if (!fin_ || !grabar_) return;
    fin_->installEventFilter(this);
    connect(paginas_, &QTabWidget::currentChanged, this, [this] {
        if (paginas_->currentWidget() == fin_) grabar_->AjustaAlPadre();
    });
}

void FichaDialogo::Pagina(QWidget* pagina, QWidget* foco) {
    // Either argument may be null; each step is then skipped.
    if (paginas_ && pagina) paginas_->setCurrentWidget(pagina);
    if (pagina && pagina == fin_ && grabar_) grabar_->AjustaAlPadre();
    if (foco) foco->setFocus(Qt::OtherFocusReason);
}

TIBBoton* FichaDialogo::BotonFin(QWidget* pagina, const char* nombre, const QString& texto, int puntos,
                                 bool absoluto) {
    auto* b = new TIBBoton(pagina);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    QFont letra = b->font();
    // puntos is either the size itself or an amount added to the default: a default of 9 with
    // puntos 3 and absoluto false gives 12 points.
    letra.setPointSize(absoluto ? puntos : letra.pointSize() + puntos);
    letra.setBold(true);
    b->setFont(letra);
    return b;
}

void FichaDialogo::CancelaPendiente(TIBDataGet& conjunto, QMessageLogger::CategoryFunction categoria, const char* que,
                                    bool movimiento) {
    // An inactive dataset has nothing pending; movimiento chooses Cancela over the plain cancel.
    if (!conjunto.active()) return;
    try {
        if (movimiento)
            conjunto.Cancela();
        else
            conjunto.cancel();
    } catch (const std::exception& e) {
        // The card is going and nothing of the row was posted: a failed move handler must not
        // keep the window open, so it is only logged.
        qCWarning(categoria) << "Cancelando" << que << ":" << e.what();
    }
}

bool FichaDialogo::eventFilter(QObject* objeto, QEvent* e) {
    if (grabar_ && objeto == fin_ && e->type() == QEvent::Resize) {
        grabar_->AjustaAlPadre();
        // The resize still passes on to the page itself.
        return false;
    }
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
    // Only key presses aimed at widgets, and only those PrimeraEntregaTecla hands to this card
    // first, reach TeclaFicha.
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    return TeclaFicha(objeto, *static_cast<QKeyEvent*>(e));
}

// ---------------------------------------------------------------------------------------------
// Typing not saved

namespace {

bool EnEdicion(const fb::DataSet& d) {
    return d.active() && (d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit);
}

QStringList Valores(const fb::DataSet& d) {
    QStringList v;
    // An inactive dataset, or one that is browsing and empty, gives an empty list; otherwise only
    // data-kind fields are taken, as text.
    if (!d.active() || (!EnEdicion(d) && d.isEmpty())) return v;
    for (int i = 0; i < d.fieldCount(); ++i)
        if (d.field(i).kind() == fb::FieldKind::Data) v << d.field(i).asString();
    return v;
}

}  // namespace

void FichaDialogo::FijaGrabacion(std::function<void()> graba, std::vector<const fb::DataSet*> vigilados) {
    graba_ = std::move(graba);
    // graba_ is what PuedeSalir runs when the user chooses to save; vigilados adds datasets to
    // watch beyond the registered ones.
    vigilados_ = std::move(vigilados);
}

std::vector<const fb::DataSet*> FichaDialogo::Vigilados() const {
    // The registered datasets come first, then the extra ones; fotos_ is matched to this order by
    // index, so both lists must stay the same between the snapshot and the check.
    std::vector<const fb::DataSet*> v(conjuntos_.begin(), conjuntos_.end());
    v.insert(v.end(), vigilados_.begin(), vigilados_.end());
    return v;
}

void FichaDialogo::FotografiaDatos() {
    // The defaults the opener and the activation put in are no typing of the user's.
    fotos_.clear();
    for (const fb::DataSet* d : Vigilados()) fotos_.push_back(d ? Valores(*d) : QStringList());
}

bool FichaDialogo::TrabajoPendiente() const {
    QWidget* foco = QApplication::focusWidget();
    if (foco && isAncestorOf(foco)) {
        // A field whose text changed and was not yet written to its column.
        if (auto* g = qobject_cast<TIBGet*>(foco); g && g->DataSource() && !g->DataField().isEmpty() &&
                                                    g->isModified() && g->text() != g->Textant)
            return true;
        // An open cell of a grid of the card, its text against its field.
        for (QWidget* w = foco; w && w != this; w = w->parentWidget()) {
            auto* rejilla = qobject_cast<TIBGridGet*>(w);
            if (!rejilla) continue;
            const fb::Field* campo = rejilla->SelectedField();
            if (rejilla->Editando() && rejilla->EditorCelda() && campo &&
                rejilla->TextoEditor() != rejilla->TextoEditorCampo(*campo))
                return true;
            // Only the nearest grid around the focus is checked.
            break;
        }
    }
    const std::vector<const fb::DataSet*> vigilados = Vigilados();
    for (size_t i = 0; i < vigilados.size(); ++i) {
        const fb::DataSet* d = vigilados[i];
        if (!d || !EnEdicion(*d)) continue;
        // A dataset in edit whose values equal its snapshot is not pending work; a dataset with no
        // snapshot is.
        if (i >= fotos_.size() || Valores(*d) != fotos_[i]) return true;
    }
    return false;
}

bool FichaDialogo::PuedeSalir() {
    // preguntando_ keeps a second close from asking again while the question is open; the scope
    // guard clears it on every way out.
    if (preguntando_ || destruyendo_ || !isVisible() || !TrabajoPendiente()) return true;
    preguntando_ = true;
    const auto fin = qScopeGuard([this] { preguntando_ = false; });
    if (!graba_) {
        const core::Respuesta r =
            core::mensaje(core::TipoMensaje::Aviso,
                          QStringLiteral("Las Modificaciones Realizadas se Perderán, esta Ud. Seguro de Salir"),
                          core::Botones::OkCancel);
        // Without a save routine, the user can only discard or stay; an answer of OK or Yes lets
        // the card go.
        return r == core::Respuesta::Ok || r == core::Respuesta::Si;
    }
    switch (core::PreguntaSalida()) {
        case core::Salida::Descartar: return true;
        case core::Salida::Quedarse: return false;
        case core::Salida::Grabar: break;
    }
    // The card's own save closes it when it stores the row; a refused or failed save has told the
    // user and keeps the card open with what was typed. Either way this close is over.
    try {
        graba_();
    } catch (const std::exception& e) {
        if (categoria_) qCWarning(categoria_) << "Grabando al salir:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    return false;
}
