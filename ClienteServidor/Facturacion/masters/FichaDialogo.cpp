#include "ClienteServidor/Facturacion/masters/FichaDialogo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "ClienteServidor/Facturacion/negocio/TransaccionesPantalla.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

FichaDialogo::FichaDialogo(const QString& objeto, const QString& titulo, QWidget* parent) : QDialog(parent) {
    setObjectName(objeto);
    setWindowTitle(titulo);
}

FichaDialogo::~FichaDialogo() { Teclas(false); }

void FichaDialogo::Teclas(bool si) {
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
    const bool instalado = instalado_;
    Teclas(false);
    navegador_ = navegador;
    Teclas(instalado);
}

void FichaDialogo::VistaPreviaTeclas() {
    teclas_ = true;
    Teclas(true);
}

void FichaDialogo::CierraAlDestruir() {
    teclas_ = false;
    Teclas(false);
    cerrando_ = true;
    destruyendo_ = true;
    FormClose();
}

void FichaDialogo::FormActivate() {
    if (activada_ && !recarga_) return;
    if (recarga_) {
        for (const TIBDataGet* d : conjuntos_)
            if (d && (d->state() == fb::DataSetState::Insert || d->state() == fb::DataSetState::Edit)) return;
    }
    activada_ = true;
    Activacion();
}

bool FichaDialogo::event(QEvent* e) {
    if (recarga_ && e->type() == QEvent::WindowActivate && isVisible()) FormActivate();
    return QDialog::event(e);
}

void FichaDialogo::FormClose() {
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
    const bool antes = cerrando_;
    cerrando_ = true;
    // The close's work may ask how the card goes.
    setResult(resultado);
    cerrada_ = false;
    FormClose();
    Teclas(false);
    QDialog::done(resultado);
    cerrando_ = antes;
}

void FichaDialogo::showEvent(QShowEvent* e) {
    // A card shown again has a close ahead of it.
    cerrada_ = false;
    Teclas(teclas_);
    QDialog::showEvent(e);
    FormActivate();
    if (grabar_ && paginas_->currentWidget() == fin_) grabar_->AjustaAlPadre();
}

void FichaDialogo::FijaPaginas(TIBPaginaControlGet* paginas, QWidget* fin, TIBBoton* grabar) {
    paginas_ = paginas;
    fin_ = fin;
    grabar_ = grabar;
    if (!fin_ || !grabar_) return;
    fin_->installEventFilter(this);
    connect(paginas_, &QTabWidget::currentChanged, this, [this] {
        if (paginas_->currentWidget() == fin_) grabar_->AjustaAlPadre();
    });
}

void FichaDialogo::Pagina(QWidget* pagina, QWidget* foco) {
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
    letra.setPointSize(absoluto ? puntos : letra.pointSize() + puntos);
    letra.setBold(true);
    b->setFont(letra);
    return b;
}

void FichaDialogo::CancelaPendiente(TIBDataGet& conjunto, QMessageLogger::CategoryFunction categoria, const char* que,
                                    bool movimiento) {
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

bool FichaDialogo::Orden(QMessageLogger::CategoryFunction categoria, const char* que, const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        qCWarning(categoria) << que << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    return false;
}

bool FichaDialogo::eventFilter(QObject* objeto, QEvent* e) {
    if (grabar_ && objeto == fin_ && e->type() == QEvent::Resize) {
        grabar_->AjustaAlPadre();
        return false;
    }
    if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) return false;
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    return TeclaFicha(objeto, *static_cast<QKeyEvent*>(e));
}
