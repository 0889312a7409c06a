#include "ClienteServidor/Facturacion/shell/Programa.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSettings>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/Arranque.h"
#include "ClienteServidor/Facturacion/shell/ProgresoPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "ClienteServidor/Facturacion/shell/THMENUFACTURACION.h"
#include "ClienteServidor/Facturacion/shell/TerminacionOrdenada.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/ui/AvisoEsperaPantalla.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/MensajesPantalla.h"

namespace {

// DALMURO_MENSAJES=consola: each box goes to the log (and stderr) and is answered as the tests'
// recorder answers, so the program runs with nobody at the screen.
class MensajesConsola : public core::RegistroMensajes {
public:
    core::Respuesta muestra(core::TipoMensaje tipo, const QString& texto, core::Botones botones,
                            const QString& titulo) override {
        qCInfo(lcShell, "Mensaje: %s", qUtf8Printable(texto));
        return core::RegistroMensajes::muestra(tipo, texto, botones, titulo);
    }
};

// A signal ends the box open at that moment; the ones opened after it (another try of the login,
// a selection, a warning of the modules' end) are answered "Cancelar" as soon as they show, so
// that the start-up or the end runs out and the program ends in order.
class CierraDialogos : public QObject {
public:
    explicit CierraDialogos(const TerminacionOrdenada& t) : terminacion_(t) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::Show && terminacion_.senal() != 0)
            if (auto* d = qobject_cast<QDialog*>(objeto))
                QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }

private:
    const TerminacionOrdenada& terminacion_;
};

}  // namespace

Programa::Programa() {
    EntornoUI::preparaAplicacion();
    if (qEnvironmentVariable("DALMURO_MENSAJES") == QLatin1String("consola"))
        core::ServicioMensajes::instala(std::make_unique<MensajesConsola>());
    else
        core::ServicioMensajes::instala(std::make_unique<MensajesPantalla>());
    esquema::Progreso::instala(std::make_unique<ProgresoPantalla>());
    fb::WaitNotice::install(std::make_unique<AvisoEsperaPantalla>());
    terminacion_ = std::make_unique<TerminacionOrdenada>();
    cierraDialogos_ = std::make_unique<CierraDialogos>(*terminacion_);
    qApp->installEventFilter(cierraDialogos_.get());
}

Programa::~Programa() {
    // The window goes before the modules it works on.
    ventana_.reset();
    modulos_.reset();
    qApp->removeEventFilter(cierraDialogos_.get());
    // The strip lives on windows that are gone by now; no write waits after this.
    fb::WaitNotice::install(nullptr);
}

QString Programa::TituloAplicacion() {
    QSettings ini(TDMFactu::FicheroIniSistema(), fb::IniFile::format());
    const QString edicion =
        ini.value(QStringLiteral("System/EdicionCompleta"), QStringLiteral("1")).toString().trimmed();
    return edicion == QLatin1String("0") ? QString::fromLatin1(TituloEstandar)
                                         : QString::fromLatin1(ModulosDatos::TituloPrograma);
}

bool Programa::Arranca() {
    {
        FaseArranque fase("modulos");
        modulos_ = std::make_unique<ModulosDatos>(TituloAplicacion());
    }
    {
        FaseArranque fase("ventana");
        ventana_ = std::make_unique<THMENUFACTURACION>();
    }
    ventana_->show();
    return ventana_->FormActivate() && !modulos_->DMFactu().FinAplicacion && terminacion_->senal() == 0;
}

int Programa::Ejecuta() {
    if (!Arranca()) {
        // What stopped the start was told to the user already; a signal ends it in order.
        ventana_.reset();
        return terminacion_->senal() != 0 ? 0 : 1;
    }
    return qApp->exec();
}

ModulosDatos& Programa::Modulos() { return *modulos_; }
THMENUFACTURACION* Programa::Ventana() { return ventana_.get(); }
