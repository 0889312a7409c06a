// The bills window's unpaid bills: the "Control Impagados" menu, the dialog of the expenses and
// the new due date, and the entry shown afterwards.
#include <QMetaObject>
#include <QTabWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/EfectosTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ImpagadosTesoreria.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THDATOSIMPAGADO.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

void THTESORERIA::Impagados(const QString& Caption) {
    // Captions are compared exactly. Any other caption does nothing.
    if (Caption == QLatin1String("Impagado con Nuevo Registro"))
        AplicaImpagado(false);
    else if (Caption == QLatin1String("Impagado Modificando"))
        AplicaImpagado(true);
    else if (Caption == QLatin1String("Duplicar Registro"))
        DuplicarRegistro();
}

void THTESORERIA::AplicaImpagado(bool Modificando) {
    TIBDataGet& t = Tesoreria();
    // Acts only on an open, non-empty list in query mode, and only after the user confirms.
    if (!t.active() || t.isEmpty() || !EnConsulta()) return;
    if (core::mensaje(core::TipoMensaje::Confirmacion, ImpagadosTesoreria::kConfirmacion, core::Botones::OkCancel) !=
        core::Respuesta::Ok)
        return;
    // The key of the current record is read before the dialog opens, so the bill acted on is the
    // one selected when the user confirmed.
    const double primario = PrimarioActual();
    THDATOSIMPAGADO d(this);
    const fb::Field& vence = t.fieldByName(QStringLiteral("Vencimiento"));
    // The dialog is pre-filled with the amount, the treasury account and the due date. A null due
    // date is passed as an invalid QDate.
    d.Rellena(t.fieldByName(QStringLiteral("Cobro")).asFloat(), t.fieldByName(QStringLiteral("Tesoreria")).asString(),
              vence.isNull() ? QDate() : vence.asDateTime().date());
    // EjecutaImpagado decides whether the dialog was accepted. Otherwise nothing is applied.
    if (!EjecutaImpagado(d)) return;
    ImpagadosTesoreria::TResultado r;
    const bool hecho = shell::EjecutaComando(lcTesoreria, "Tesorería, AplicaImpagado", [&] {
        r = ImpagadosTesoreria::DelPrograma().AplicaImpagado(
            primario, Modificando ? ImpagadosTesoreria::Modo::Modificando : ImpagadosTesoreria::Modo::NuevoRegistro,
            d.Datos(), ImpagadosTesoreria::ParametrosSesion(Departamento));
    });
    // After a failed apply, no entry is shown and the list is not reloaded.
    if (!hecho) return;
    // The journal window opens only when the result carries an entry.
    if (!r.Asiento.isEmpty()) MuestraAsientoImpagado();
    // The list is reloaded so that it shows the changed or new record.
    shell::EjecutaComando(lcTesoreria, "Tesorería, CargaTesoreria", [this] { CargaTesoreria(); });
    BTesoreria->setFocus(Qt::OtherFocusReason);
}

void THTESORERIA::MuestraAsientoImpagado() {
    // The quick journal window on its treasury page loads DMConta().AsientoActual.
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THAPUNTESRAPIDOS"), this, [](QDialog& v) {
        if (auto* paginas = v.findChild<QTabWidget*>(QStringLiteral("PApuntesRapidos")))
            if (auto* pagina = paginas->findChild<QWidget*>(QStringLiteral("TApuntesTesoreria")))
                paginas->setCurrentWidget(pagina);
        // CargaAsiento is called by name only when the opened window has it. Otherwise the entry
        // number is logged.
        if (v.metaObject()->indexOfMethod("CargaAsiento()") >= 0)
            QMetaObject::invokeMethod(&v, "CargaAsiento");
        else
            qCWarning(lcTesoreria) << "El visor de apuntes no carga el asiento" << DMConta().AsientoActual;
    });
}
