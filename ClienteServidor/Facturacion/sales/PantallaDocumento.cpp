#include "ClienteServidor/Facturacion/sales/PantallaDocumento.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <utility>

#include "ClienteServidor/Facturacion/negocio/ventas/AvisosDocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/PreguntaSalida.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {

bool Editando(const TIBGridGet* g) { return g && g->Editando(); }

// A row of the grid typed and not posted: an open cell whose text changed, or a changed field. The
// defaults a new line gets from the grid and its handlers are not typing: such a line is dropped
// unasked.
bool Tecleado(const TIBGridGet* g) {
    if (!Editando(g)) return false;
    // The open cell against its field: TextoEdicion follows the keys, so it cannot tell.
    const fb::Field* campo = g->SelectedField();
    if (g->EditorCelda() && campo && g->TextoEditor() != g->TextoEditorCampo(*campo)) return true;
    if (g->LineaNuevaIntacta()) return false;
    return g->DataSet()->modified();
}

}  // namespace

PantallaDocumento::PantallaDocumento(const ContextoPantalla& contexto, QWidget* parent, const QString& nombre,
                                     const QString& titulo, PantallaDocumento*& instancia)
    : QWidget(parent), contexto_(contexto), instancia_(&instancia) {
    instancia = this;
    setObjectName(nombre);
    setWindowTitle(titulo);
    setAttribute(Qt::WA_DeleteOnClose);
    // What a run (invoicing, its undo) did to the documents on screen is shown at once.
    connect(&AvisosDocumentosVentas::instancia(), &AvisosDocumentosVentas::DocumentosCambiados, this,
            &PantallaDocumento::AtiendeAviso);
}

void PantallaDocumento::AtiendeAviso(const std::vector<TDocumentoCambiado>& Documentos) {
    // What is being typed is never dropped: the navigator's refresh shows the run later.
    if (TrabajoPendiente()) return;
    for (const TIBDataGet* d : piezas_.Conjuntos)
        if (d && (d->state() == fb::DataSetState::Edit || d->state() == fb::DataSetState::Insert)) return;
    try {
        DocumentosCambiados(Documentos);
    } catch (const std::exception& e) {
        // The run is done and committed; the screen shows it at the next refresh.
        qCWarning(lcVentas, "%s: no se pudo leer de nuevo tras el proceso: %s", qUtf8Printable(objectName()),
                  e.what());
    }
}

PantallaDocumento::~PantallaDocumento() {
    DesactivaTeclas();
    OlvidaInstancia();
}

void PantallaDocumento::OlvidaInstancia() {
    if (*instancia_ == this) *instancia_ = nullptr;
}

QString PantallaDocumento::PreguntaCierre() { return core::TextoPreguntaSalida(); }

// ---------------------------------------------------------------------------------------------
// Keys

void PantallaDocumento::PreparaDocumento(PiezasDocumento piezas) {
    piezas_ = std::move(piezas);
    if (teclas_) return;
    qApp->installEventFilter(this);
    teclas_ = true;
}

void PantallaDocumento::DesactivaTeclas() {
    if (!teclas_) return;
    qApp->removeEventFilter(this);
    teclas_ = false;
}

bool PantallaDocumento::FormKeyDown(int tecla, Qt::KeyboardModifiers shift) {
    if (tecla == Qt::Key_Escape && TeclaEscape()) return true;
    TIBNavegador* n = piezas_.Navegador;
    if (!n) return false;
    int k = tecla;
    n->ProcesaTecla(k, shift, QApplication::focusWidget());
    return k == 0;
}

bool PantallaDocumento::Dentro(const QWidget* w) {
    const QWidget* foco = QApplication::focusWidget();
    return foco && w && (foco == w || w->isAncestorOf(foco));
}

bool PantallaDocumento::EscapeDocumento() {
    TIBGridGet* cabecera = piezas_.Cabecera;
    if (Dentro(piezas_.Lineas)) {
        EscapeEnLineas();
        if (cabecera) cabecera->setFocus();
        return true;
    }
    if (Editando(cabecera)) {
        if (ResuelveTecleado(cabecera) && Editando(cabecera)) cabecera->CancelaEdicion();
        return true;
    }
    if (Dentro(cabecera)) {
        close();
        return true;
    }
    if (Dentro(piezas_.Menu)) {
        if (cabecera) cabecera->setFocus();
        return true;
    }
    return false;
}

bool PantallaDocumento::ResuelveTecleado(TIBGridGet* g) {
    if (!Tecleado(g)) return true;
    switch (core::PreguntaSalida()) {
        case core::Salida::Quedarse: return false;
        case core::Salida::Descartar: return true;
        case core::Salida::Grabar: return GrabaTecleado(g);
    }
    return false;
}

bool PantallaDocumento::GrabaTecleado(TIBGridGet* g) {
    try {
        if (g->GrabaLinea()) return true;
        // The cell's own check refused it: the reason is the grid's refusal text.
        if (!g->MensajeValidacion.isEmpty()) core::mensaje(core::TipoMensaje::Aviso, g->MensajeValidacion);
    } catch (const std::exception& e) {
        // Saving the typed row is the user's key or click here: told once, the typing stays on screen.
        qCWarning(lcVentas, "%s: la línea no se pudo grabar: %s", qUtf8Printable(objectName()), e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    return false;
}

bool PantallaDocumento::SaleDeGrid(QObject* objeto) {
    if (resolviendo_ || cerrado_ || !objeto->isWidgetType() || !isVisible()) return false;
    auto* w = static_cast<QWidget*>(objeto);
    QWidget* destino = QApplication::focusWidget();
    // Only a focus that stays on this form: another window (a box, a search) leaves the row alone.
    if (!destino || destino->window() != window()) return false;
    for (TIBGridGet* g : {piezas_.Lineas, piezas_.Cabecera}) {
        if (!g || !g->CancelaAlDesenfocar || !Editando(g)) continue;
        if (!(w == g || g->isAncestorOf(w)) || destino == g || g->isAncestorOf(destino)) continue;
        resolviendo_ = true;
        const bool sigue = ResuelveTecleado(g);
        resolviendo_ = false;
        if (sigue) return false;
        // Staying: the focus comes back to the row, and the click that took it reaches nothing.
        anulaPulsacion_ = true;
        QTimer::singleShot(0, g, [this, g] {
            anulaPulsacion_ = false;
            g->setFocus(Qt::OtherFocusReason);
        });
        return true;
    }
    return false;
}

// Key preview: the form's keys come before any control's.
bool PantallaDocumento::eventFilter(QObject* objeto, QEvent* e) {
    // Before the grid's own leaving, which drops the row it was editing.
    if (e->type() == QEvent::FocusOut) {
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && SaleDeGrid(objeto)) return true;
        return QWidget::eventFilter(objeto, e);
    }
    if (anulaPulsacion_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
                            e->type() == QEvent::MouseButtonDblClick))
        return true;
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) return QWidget::eventFilter(objeto, e);
    auto* w = static_cast<QWidget*>(objeto);
    if (w->window() != window() || !isVisible()) return QWidget::eventFilter(objeto, e);
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    bool tomada = false;
    try {
        tomada = FormKeyDown(k->key(), k->modifiers());
    } catch (const std::exception& ex) {
        qCWarning(lcVentas, "%s: la tecla %d falló: %s", qUtf8Printable(objectName()), k->key(), ex.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(ex));
        tomada = true;
    }
    return tomada;
}

// ---------------------------------------------------------------------------------------------
// Closing

bool PantallaDocumento::TrabajoPendiente() const { return Tecleado(piezas_.Cabecera) || Tecleado(piezas_.Lineas); }

bool PantallaDocumento::FormClose() {
    if (cerrado_) return true;
    if (!PermiteCerrar()) return false;
    if (TrabajoPendiente()) {
        switch (core::PreguntaSalida()) {
            case core::Salida::Quedarse: return false;
            case core::Salida::Descartar: break;
            case core::Salida::Grabar:
                if (!GrabaPendiente()) return false;
                break;
        }
    }
    CancelaEdiciones();
    AlCerrar();
    DeshaceTransacciones();
    cerrado_ = true;
    return true;
}

bool PantallaDocumento::GrabaPendiente() {
    // The lines first: a header saved goes on to a new line of its own.
    for (TIBGridGet* g : {piezas_.Lineas, piezas_.Cabecera}) {
        if (!Tecleado(g)) continue;
        try {
            if (!g->GrabaLinea()) return false;
        } catch (const std::exception& e) {
            qCWarning(lcVentas, "%s: al cerrar, la línea no se pudo grabar: %s", qUtf8Printable(objectName()), e.what());
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
            return false;
        }
    }
    return !TrabajoPendiente();
}

void PantallaDocumento::TerminaSinCerrar() {
    DesactivaTeclas();
    if (cerrado_) return;
    CancelaEdiciones();
    DeshaceTransacciones();
    cerrado_ = true;
}

// The lines first: a line belongs to the header above it.
void PantallaDocumento::CancelaEdiciones() {
    for (TIBGridGet* g : {piezas_.Lineas, piezas_.Cabecera}) {
        if (!Editando(g)) continue;
        try {
            g->CancelaEdicion();
        } catch (const std::exception& e) {
            // The close goes on: the rollback that follows undoes whatever the cancel left.
            qCWarning(lcVentas, "%s: al cerrar, la edición no se pudo cancelar: %s", qUtf8Printable(objectName()),
                      e.what());
        }
    }
    // Datasets with no grid on them (a test's, or one the screen edits by code).
    for (TIBDataGet* d : piezas_.Conjuntos) {
        if (!d || (d->state() != fb::DataSetState::Edit && d->state() != fb::DataSetState::Insert)) continue;
        try {
            d->cancel();
        } catch (const std::exception& e) {
            // As above: the rollback follows.
            qCWarning(lcVentas, "%s: al cerrar, %s no se pudo cancelar: %s", qUtf8Printable(objectName()),
                      qUtf8Printable(d->objectName()), e.what());
        }
    }
}

void PantallaDocumento::DeshaceTransacciones() {
    negocio::DeshaceTransacciones(std::vector<fb::DataSet*>(piezas_.Conjuntos.begin(), piezas_.Conjuntos.end()));
}

void PantallaDocumento::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The process menu shows no entry until the user picks one: its first entries change the
    // document (VAT adjustments), and Enter or "Ir a " must never run one he did not choose.
    if (piezas_.Menu && piezas_.Menu->Lista()) piezas_.Menu->Lista()->setCurrentIndex(-1);
}

void PantallaDocumento::closeEvent(QCloseEvent* e) {
    if (!FormClose()) {
        e->ignore();
        return;
    }
    OlvidaInstancia();
    QWidget::closeEvent(e);
}
