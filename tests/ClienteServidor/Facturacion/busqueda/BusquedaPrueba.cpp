/*
 * Drives the generic search window from a test as a user would: Abre makes, prepares and shows the
 * window and records its close result through the finished signal; Busca chooses the field and
 * types the text, then calls the same handlers that leaving those controls runs; Elige, Cancela
 * and Pulsa send keys and read back the recorded result. A 5 ms timer watches for a second search
 * window with its own modal loop, answers it once with the test's callback, then presses Escape on
 * it so the outer call returns. Abre must come before the calls that use Ventana or the current
 * grid.
 */
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace pruebas {

void ConBusqueda::SetUp() {
    ConModulosEmpresa::SetUp();
    resultado_.reset();
}

void ConBusqueda::TearDown() {
    // vigia_ may be null, and deleting it then does nothing; its destroyed handler sets it back to
    // null. ventana_ is a QPointer, already null if the window freed itself.
    delete vigia_;
    if (ventana_) {
        ventana_->close();
        delete ventana_.data();
    }
    QCoreApplication::processEvents();
    ConModulosEmpresa::TearDown();
}

THBUSCARGENERAL& ConBusqueda::Abre(quint8 tipo, std::function<void(THBUSCARGENERAL&)> prepara) {
    if (ventana_) {
        ventana_->close();
        delete ventana_.data();
    }
    // The result stays empty until the new window finishes, and elegido_ is cleared below, so
    // nothing from an earlier window is read.
    resultado_.reset();
    DMFactu().TipoBusqueda = tipo;
    // The fixture drives the window over the search fields, as the registry makes it.
    auto* v = THBUSCARGENERAL::SobreCampos();
    ventana_ = v;
    elegido_ = ResultadoBusqueda();
    // finished fires on accept or reject; the lambda copies the code and what the window wrote to
    // Resultado before the window can be freed.
    QObject::connect(v, &QDialog::finished, [this, v](int r) {
        resultado_ = r;
        elegido_ = v->Resultado;
    });
    if (prepara) prepara(*v);
    // As exec() shows it, without a loop of its own: the test drives the keys.
    v->setWindowModality(Qt::ApplicationModal);
    v->show();
    QApplication::setActiveWindow(v);
    v->activateWindow();
    QCoreApplication::processEvents();
    if (!v->isActiveWindow()) v->FormActivate();  // a platform that does not activate windows
    return *v;
}

THBUSCARGENERAL& ConBusqueda::Ventana() {
    if (!ventana_) throw std::logic_error("La ventana de búsqueda no está abierta");
    return *ventana_;
}

void ConBusqueda::RespondeAnidada(std::function<void(THBUSCARGENERAL&)> respuesta) {
    respuesta_ = std::move(respuesta);
    VigilaAnidada();
}

void ConBusqueda::VigilaAnidada() {
    if (vigia_) return;
    auto* t = new QTimer;
    vigia_ = t;
    esperas_ = 0;
    t->setInterval(5);
    // The timer is the slot's context, so the slot goes away with the timer.
    QObject::connect(t, &QTimer::timeout, t, [this, t] {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* otra = qobject_cast<THBUSCARGENERAL*>(w);
            if (!otra || otra == ventana_ || !otra->isVisible()) continue;
            // Answered once its activation has prepared it (run by hand where windows do not
            // activate), as a user meets it.
            if (!otra->isActiveWindow() && ++esperas_ < 20) return;
            t->stop();
            if (!otra->isActiveWindow()) otra->FormActivate();
            // The answer is taken out and cleared first, so it runs at most once.
            auto respuesta = std::move(respuesta_);
            respuesta_ = {};
            // A guarded pointer, because the answer may close or free the nested window.
            QPointer<THBUSCARGENERAL> anidada = otra;
            if (respuesta) respuesta(*otra);
            // Whatever the answer did, the nested loop must end, or the test would hang.
            if (anidada && anidada->isVisible()) QTest::keyClick(anidada, Qt::Key_Escape);
            return;
        }
    });
    // Clears vigia_ when the timer is freed, so TearDown and Busca's Fin never delete it twice and
    // the next call makes a new one.
    QObject::connect(t, &QObject::destroyed, [this] { vigia_ = nullptr; });
    t->start();
}

void ConBusqueda::Busca(const QString& campoTexto, const QString& texto) {
    THBUSCARGENERAL& v = Ventana();
    VigilaAnidada();
    // Frees the watcher and drops any unused answer when Busca returns, by normal exit or by
    // exception.
    struct Fin {
        ConBusqueda* p;
        ~Fin() {
            delete p->vigia_;
            p->respuesta_ = {};
        }
    } fin{this};
    v.CBuscar->setFocus(Qt::TabFocusReason);
    if (!campoTexto.isEmpty()) v.SeleccionaCampo(campoTexto);
    v.CBuscarExit();  // what leaving the combo runs
    v.EBuscar->setFocus(Qt::TabFocusReason);
    v.EBuscar->setText(texto);
    v.EBuscarExit();  // what leaving the box runs
    QCoreApplication::processEvents();
}

RejillaBusqueda* ConBusqueda::RejillaActual() {
    if (!ventana_) return nullptr;
    QWidget* pagina = ventana_->PBuscar->currentWidget();
    return pagina ? pagina->findChild<RejillaBusqueda*>() : nullptr;
}

QStringList ConBusqueda::Columna(const QString& campo) {
    QStringList valores;
    RejillaBusqueda* g = RejillaActual();
    fb::DataSet* ds = g ? g->DataSet() : nullptr;
    if (!ds || !ds->active()) return valores;
    // The bookmark and fetchAllRows let recordCount cover every row and the grid return to its
    // current row; with no rows there is nothing to go back to.
    const int marca = ds->bookmark();
    ds->fetchAllRows();
    const fb::Field& f = ds->fieldByName(campo);
    for (int i = 0; i < ds->recordCount(); ++i) valores << ds->bufferedValue(i, f).asString().trimmed();
    if (ds->recordCount() > 0) ds->gotoBookmark(marca);
    return valores;
}

void ConBusqueda::Pulsa(int tecla, Qt::KeyboardModifiers mods, QWidget* destino) {
    // Target is the given widget, else the focused one, else the window; with none the key is
    // dropped.
    QWidget* w = destino ? destino : QApplication::focusWidget();
    if (!w && ventana_) w = ventana_;
    if (!w) return;
    QTest::keyClick(w, static_cast<Qt::Key>(tecla), mods);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a closed window frees itself
}

bool ConBusqueda::Abierta() const { return ventana_ && ventana_->isVisible(); }

int ConBusqueda::Elige(int fila) {
    RejillaBusqueda* g = RejillaActual();
    if (!g) return 0;
    if (fb::DataSet* ds = g->DataSet(); ds && ds->active() && !ds->isEmpty()) {
        ds->first();
        // The row counts from the dataset's first record; the grid then gets Return.
        ds->moveBy(fila);
    }
    g->setFocus(Qt::OtherFocusReason);
    Pulsa(Qt::Key_Return, Qt::NoModifier, g);
    return resultado_.value_or(0);
}

int ConBusqueda::Cancela() {
    if (!ventana_) return resultado_.value_or(0);
    QWidget* w = QApplication::focusWidget();
    // Escape goes to the focused control only if it belongs to the search window, otherwise to the
    // window itself.
    if (!w || w->window() != ventana_) w = ventana_;
    Pulsa(Qt::Key_Escape, Qt::NoModifier, w);
    return resultado_.value_or(0);
}

void ConBusqueda::Ejecuta(const QString& sql) { empresa.ejecuta(sql); }

}  // namespace pruebas
