// What the main window does for the whole application: the keys every screen shares (F2 the
// calculator, F9 or a tap of Alt the active form's process menu), the on-screen keypad of touch
// stations, and the journal, treasury and laboratory screens other screens ask it to open.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/CampoTecleado.h"
#include "IBObjetos/ui/EnlaceCampo.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THCALCULADORA.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

const QString kNoAutorizado = QStringLiteral("Usuario No Autorizado ...");

// The calculator's result as a field takes it: the system's decimal comma, no thousands.
QString NumeroTexto(double valor) {
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool DentroDeMenuProcesos(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (qobject_cast<TIBMenuCombo*>(w)) return true;
    return false;
}

}  // namespace

bool THMENUFACTURACION::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == AreaMdi->viewport() && e->type() == QEvent::MouseButtonPress) FormClick();
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) TeclaAplicacion(objeto, e);
    // Nothing is taken: the key goes on to its control.
    return QMainWindow::eventFilter(objeto, e);
}

bool THMENUFACTURACION::TeclaAplicacion(QObject* objeto, QEvent* e) {
    // Each key reaches the window of the screen first, once, whichever control then takes it (a
    // control passes the keys it ignores on to its parents, and the menu bar takes Alt).
    if (!objeto->isWindowType()) return false;

    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyRelease) {
        if (k->key() == Qt::Key_Alt && !k->isAutoRepeat() && altPendiente_) {
            altPendiente_ = false;
            // A tap, not a hold: the process menu of the form in use.
            if (alt_.elapsed() < PausaAlt) QTimer::singleShot(0, this, [this] { DespliegaMenuProcesos(); });
        }
        return false;
    }
    if (k->key() == Qt::Key_Alt) {
        altPendiente_ = !k->isAutoRepeat();
        if (altPendiente_) alt_.start();
        return false;
    }
    // Alt with another key is a shortcut, not a tap.
    altPendiente_ = false;
    if (k->key() == Qt::Key_F2 && !calculadora_)
        QTimer::singleShot(0, this, [this] { AbreCalculadora(0); });
    else if (k->key() == Qt::Key_F9)
        QTimer::singleShot(0, this, [this] { DespliegaMenuProcesos(); });
    return false;
}

QWidget* THMENUFACTURACION::FormularioActivo() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* activa = QApplication::activeWindow();
    if (activa && activa != this) return activa;
    if (QMdiSubWindow* hija = AreaMdi->activeSubWindow()) return hija->widget();
    return nullptr;
}

void THMENUFACTURACION::DespliegaMenuProcesos() {
    QWidget* forma = FormularioActivo();
    if (!forma || DentroDeMenuProcesos(forma->focusWidget())) return;
    const QList<TIBMenuCombo*> menus = forma->findChildren<TIBMenuCombo*>();
    if (!menus.isEmpty()) {
        TIBMenuCombo* menu = menus.first();
        menu->Lista()->setFocus(Qt::ShortcutFocusReason);
        QCursor::setPos(menu->mapToGlobal(menu->rect().center()));
        menu->DespliegaLista();
    }
    // The field the form marks for it takes the focus.
    for (QWidget* w : forma->findChildren<QWidget*>()) {
        auto* combo = qobject_cast<TIBXComboGet*>(w);
        auto* campo = qobject_cast<CampoTecleado*>(w);
        if ((combo && combo->RecibeALT) || (campo && campo->RecibeALT)) w->setFocus(Qt::ShortcutFocusReason);
    }
}

void THMENUFACTURACION::PideTeclado(QWidget* Campo, bool Siempre) {
    if (!Siempre && OpVentas().PantallaTactilCV.texto() != QLatin1String("Si") &&
        AutoVentaActiva != QLatin1String("Si"))
        return;
    // Served once the click that asked has finished, as a posted request would be.
    QPointer<QWidget> campo(Campo);
    QTimer::singleShot(0, this, [this, campo] {
        if (campo) AbreCalculadora(1, campo);
    });
}

void THMENUFACTURACION::AbreCalculadora(int Modo, QWidget* Campo) {
    if (calculadora_) return;
    QWidget* forma = FormularioActivo();
    QPointer<QWidget> control = Campo ? Campo : forma ? forma->focusWidget() : nullptr;
    THCALCULADORA calculadora(this);
    if (Modo == 0) {
        Pista.clear();
        calculadora.MuestraCalculadora();
    } else {
        calculadora.MuestraTeclado();
    }
    if (!Pista.isEmpty() && Pista != QLatin1String("|")) calculadora.PreparaTeclado(Pista, control);
    calculadora_ = true;
    Modal(calculadora);
    calculadora_ = false;
    Pista.clear();
    if (control && (forma || Campo)) EscribeResultado(control, Modo);
}

void THMENUFACTURACION::EscribeResultado(QWidget* Control, int Modo) {
    const EntornoUI& entorno = Entorno();
    try {
        if (auto* enlazado = qobject_cast<TIBGet*>(Control)) {
            fb::Field* campo = enlazado->Enlace()->Field();
            if (!campo) return;
            if (Modo == 0)
                campo->setFloat(entorno.ResultadoCalculadora);
            else
                campo->setString(entorno.TextoTeclado);
        } else if (auto* tecleado = qobject_cast<CampoTecleado*>(Control)) {
            tecleado->setText(Modo == 0 ? NumeroTexto(entorno.ResultadoCalculadora) : entorno.TextoTeclado);
        } else if (auto* rejilla = qobject_cast<TIBGridGet*>(Control)) {
            fb::Field* campo = rejilla->SelectedField();
            const fb::DataSet* datos = campo ? campo->dataSet() : nullptr;
            if (!datos || (datos->state() != fb::DataSetState::Edit && datos->state() != fb::DataSetState::Insert))
                return;
            campo->setString(Modo == 0 ? NumeroTexto(entorno.ResultadoCalculadora) : entorno.TextoTeclado);
        } else {
            return;
        }
        // On to the next field, as the Enter key does.
        TIBFunciones::PulsaIntro();
    } catch (const std::exception& e) {
        // The field keeps what it had; the user sees it unchanged and types it again.
        qCWarning(lcShell, "El resultado del teclado no se pudo escribir en %s: %s",
                  qUtf8Printable(Control->objectName()), e.what());
    }
}

namespace {

// The treasury screen anew on the bill's account and year; with ConFacturas, on the bill itself.
// The screen takes the filter through PonFiltroFactura(SuFactura, Factura, Periodo, Cuenta) and
// shows it through RefrescaTesoreria().
void AbreTesoreriaFiltrada(TDMFactu& dm, bool ConFacturas, const std::function<QWidget*()>& Abre) {
    QWidget* tesoreria = Abre();
    if (!tesoreria) return;
    QString suFactura, factura, periodo, cuenta;
    {
        fb::TransactionGuard t(dm.DataFactu);
        fb::Statement q(&dm.DataFactu, &t.transaction());
        q.setSql(QStringList{QStringLiteral(
                                 "select Factura, SuFactura, CodigoCuenta, Extract( Year from FechaFra ) as Periodo "
                                 "from Tesoreria"),
                             QStringLiteral(" where Primario = :InPrimario")});
        q.param(QStringLiteral("InPrimario")).setValue(fb::Value(DMTeso().PrimarioBusqueda));
        q.execQuery();
        if (!q.eof()) {
            suFactura = q.field(QStringLiteral("SuFactura")).asString().left(30);
            factura = q.field(QStringLiteral("Factura")).asString().left(6);
            periodo = q.field(QStringLiteral("Periodo")).asString().left(4);
            cuenta = q.field(QStringLiteral("CodigoCuenta")).asString().left(9);
        }
        q.close();
        t.commit();
    }
    if (!ConFacturas) {
        suFactura.clear();
        factura.clear();
    }
    if (!QMetaObject::invokeMethod(tesoreria, "PonFiltroFactura", Q_ARG(QString, suFactura), Q_ARG(QString, factura),
                                   Q_ARG(QString, periodo), Q_ARG(QString, cuenta)))
        qCWarning(lcShell, "La pantalla de tesorería no admite el filtro de una factura");
    if (!QMetaObject::invokeMethod(tesoreria, "RefrescaTesoreria"))
        qCWarning(lcShell, "La pantalla de tesorería no se puede refrescar");
}

}  // namespace

// ---- Screens other screens ask for.

QWidget* THMENUFACTURACION::AbreUnaVez(const QString& Clase, const QString& Titulo) {
    // The menu's instance and the window's are one: either opens what the other left open.
    QWidget* w = despacho_->Instancia(Clase);
    if (!w) {
        w = RegistroFormularios::instancia().Crea(Clase, this, Titulo);
        if (!w) return nullptr;
        if (!Titulo.isEmpty()) w->setWindowTitle(Titulo);
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
        despacho_->RegistraInstancia(Clase, w);
    }
    MuestraHija(w);
    return w;
}

void THMENUFACTURACION::ArrancaApuntes() {
    if (!dm_.TieneAcceso(TAp().PerfilUsuario, QStringLiteral("Apuntes"))) {
        TIBFunciones::MensajeAviso(kNoAutorizado);
        return;
    }
    // The key is the command: what fails under it is shown here.
    try {
        if (TAp().DepartamentoUsuario == 0) TAp().DepartamentoUsuario = 1;
        AbreUnaVez(QStringLiteral("THAPUNTES"), QStringLiteral("Introducción Apuntes Contables"));
    } catch (const std::exception& e) {
        qCWarning(lcShell, "La pantalla de apuntes no se pudo abrir: %s", e.what());
        TIBFunciones::MensajeError(QString::fromUtf8(e.what()));
    }
}

void THMENUFACTURACION::ArrancaTesoreria() {
    if (!dm_.TieneAcceso(TAp().PerfilUsuario, QStringLiteral("Tesoreria"))) {
        TIBFunciones::MensajeAviso(kNoAutorizado);
        return;
    }
    shell::EjecutaComando(lcShell, "La pantalla de tesorería no se pudo abrir", [this] {
        AbreUnaVez(QStringLiteral("THTESORERIA"), QStringLiteral("Mantenimiento Tesoreria"));
    });
}

QWidget* THMENUFACTURACION::TesoreriaDeNuevo() {
    CierraUnaVez(QStringLiteral("THTESORERIA"));
    return AbreUnaVez(QStringLiteral("THTESORERIA"), QStringLiteral("Mantenimiento Tesoreria"));
}

void THMENUFACTURACION::AbreFacturaTesoreria() {
    shell::EjecutaComando(lcShell, "La factura no se pudo abrir en tesorería",
                          [this] { AbreTesoreriaFiltrada(dm_, true, [this] { return TesoreriaDeNuevo(); }); });
}

void THMENUFACTURACION::AbreFacturasAsiento() {
    shell::EjecutaComando(lcShell, "Las facturas del asiento no se pudieron abrir en tesorería",
                          [this] { AbreTesoreriaFiltrada(dm_, false, [this] { return TesoreriaDeNuevo(); }); });
}

bool THMENUFACTURACION::CierraUnaVez(const QString& Clase) {
    QWidget* w = despacho_->Instancia(Clase);
    if (!w) return false;
    QWidget* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    (marco ? marco : w)->close();
    return true;
}

void THMENUFACTURACION::AccionEjecutada(const QString& Nombre) {
    if (Nombre.isEmpty()) return;
    shell::EjecutaComando(lcShell, "La pantalla de la acción no se pudo abrir",
                          [this, Nombre] { AccionLaboratorio(Nombre); });
}

void THMENUFACTURACION::AccionLaboratorio(const QString& Nombre) {
    if (Nombre == QLatin1String("Clinicas"))
        AbreUnaVez(QStringLiteral("THPILOTO"), QString());
    else
        CierraUnaVez(QStringLiteral("THPILOTO"));

    if (Nombre == QLatin1String("AlbaranesFacturasKestrima")) {
        // Closing the screen clears the numbers it works on: the new one starts from them.
        const QString pedido = dm_.PedidoBusqueda.texto();
        const QString albaran = dm_.AlbaranBusqueda.texto();
        const QString factura = dm_.FacturaBusqueda.texto();
        if (CierraUnaVez(QStringLiteral("THINTRODUCCIONESPROTESIS"))) {
            QCoreApplication::processEvents();
            dm_.PedidoBusqueda = pedido;
            dm_.AlbaranBusqueda = albaran;
            dm_.FacturaBusqueda = factura;
        }
        AbreUnaVez(QStringLiteral("THINTRODUCCIONESPROTESIS"),
                   QStringLiteral("Introducción Albaranes Facturas Ventas"));
    } else if (Nombre == QLatin1String("CierraAlbaranesFacturasKestrima")) {
        if (CierraUnaVez(QStringLiteral("THINTRODUCCIONESPROTESIS"))) QCoreApplication::processEvents();
    }
}
