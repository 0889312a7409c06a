/*
 * Opens the counter sale according to the station's menu switches. Play-park stations run a preset
 * item for the children's tickets. Touch stations with fewer than two families go to the queries
 * hub with TipoConsulta 2; other touch stations first clear the work-ticket lines of no document.
 * Bucle then builds the counter window, registers it with the dispatch while it lives, sizes it
 * for a 1024-wide touch screen, checks its configuration and runs it modally. It builds the window
 * again each time it closes with ResultadoReintento.
 */
#include "ClienteServidor/Facturacion/shell/EntradaMostrador.h"

#include <QAbstractScrollArea>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/AperturaMostrador.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"

namespace {

const QString kMostrador = QStringLiteral("THMOSTRADOR");

// A switch is on only when its value is exactly "Si".
bool Si(const char* opcion) { return ValorOpcionMenu(QLatin1String(opcion)) == QLatin1String("Si"); }

// Whether the window is set up for this station; a window without the check has nothing to refuse.
bool ConfiguracionCorrecta(QWidget* w) {
    bool correcta = false;
    // invokeMethod returns false only when the window has no such method; then the fallback is
    // logged and the window shown.
    if (QMetaObject::invokeMethod(w, "CompruebaConfiguracion", Qt::DirectConnection, Q_RETURN_ARG(bool, correcta)))
        return correcta;
    qCWarning(lcShell, "THMOSTRADOR no tiene CompruebaConfiguracion: se muestra sin comprobar");
    return true;
}

}  // namespace

EntradaMostrador::EntradaMostrador(TDMFactu& dm, DespachoMenu& Despacho, QWidget* Principal)
    : dm_(dm), despacho_(Despacho), principal_(Principal) {}

int EntradaMostrador::CuentaFamilias(TDMFactu& dm) { return AperturaMostrador::CuentaFamilias(dm.DataFactu); }

void EntradaMostrador::BorraTicketsSinDocumento(TDMFactu& dm) {
    AperturaMostrador::BorraLineasSinDocumento(dm.DataFactu);
}

void EntradaMostrador::Ejecuta() {
    if (Si("ParqueInfantilCV")) {
        // Built once and kept for later calls; its "@maximiza" maximizes only a form this click
        // created.
        static const ItemMenu chicos = [] {
            ItemMenu i;
            i.Nombre = QStringLiteral("MIntroduccionesMostrador");
            i.Forma = QStringLiteral("THTICKETSCHICOS");
            i.Como = ComoAbre::Una;
            i.Pasos = QStringList{QStringLiteral("@maximiza")};
            return i;
        }();
        despacho_.Ejecuta(chicos);
        return;
    }
    if (Si("PantallaTactilCV")) {
        // With fewer than two families the counter window is not opened at all.
        if (CuentaFamilias(dm_) < 2) {
            dm_.TipoConsulta = 2;
            despacho_.AbreConsultas();
            return;
        }
        BorraTicketsSinDocumento(dm_);
    }
    Bucle();
}

int EntradaMostrador::Bucle() {
    int vistas = 0;
    for (;;) {
        QPointer<QWidget> w = RegistroFormularios::instancia().Crea(kMostrador, principal_);
        // A window that cannot be made ends the loop with the rounds shown so far.
        if (!w) return vistas;
        // While it lives, the items that refuse during a counter sale see it.
        despacho_.RegistraInstancia(kMostrador, w);
        // At the end of each round, early returns included, Libera deletes the window and
        // unregisters it, so the next round starts without it.
        struct Libera {
            DespachoMenu& d;
            QPointer<QWidget>& w;
            ~Libera() {
                delete w.data();
                d.RegistraInstancia(kMostrador, nullptr);
            }
        } libera{despacho_, w};

        int ancho = 0;
        if (AnchoPantalla)
            ancho = AnchoPantalla();
        else if (const QScreen* pantalla = principal_ ? principal_->screen() : nullptr)
            ancho = pantalla->geometry().width();
        // The fixed size applies only to touch stations whose width is exactly 1024.
        if (Si("PantallaTactilCV") && ancho == 1024) {
            // This station's fixed size, not the maximized screen the counter opens in elsewhere.
            w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
            w->resize(1024, 788);
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w.data())) {
                area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            }
        }
        if (!ConfiguracionCorrecta(w)) return vistas;
        const int resultado = despacho_.EjecutaModal(w);
        ++vistas;
        // Any result but ResultadoReintento (4) ends the loop; otherwise this window is freed
        // before the next is built.
        if (resultado != ResultadoReintento) return vistas;
    }
}
