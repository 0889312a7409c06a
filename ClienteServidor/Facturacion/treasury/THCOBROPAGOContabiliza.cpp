// The collections window's posting: the collected or paid bills of a run to one journal entry.
#include <QMetaObject>
#include <QTabWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ContabilizacionTesoreria.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

void THCOBROPAGO::ContabilizaCobros() { Contabiliza(true); }

void THCOBROPAGO::ContabilizaPagos() { Contabiliza(false); }

void THCOBROPAGO::Contabiliza(bool Cobros) {
    using Clase = ContabilizacionTesoreria::Clase;
    ContabilizacionTesoreria::TResultado r;
    try {
        r = ContabilizacionTesoreria::DelPrograma().Contabiliza(Cobros ? Clase::Cobros : Clase::Pagos,
                                                                ContabilizacionTesoreria::ParametrosSesion());
    } catch (const fb::Error& e) {
        // The run was rolled back whole; the message names the table of a broken relation.
        qCWarning(lcTesoreria) << "Contabilización de tesorería anulada:" << e.message();
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, &DMConta().FApuntes.IBSQLInterno);
        return;
    } catch (const std::exception& e) {
        qCWarning(lcTesoreria) << "Contabilización de tesorería anulada:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Contabilización Anulada, no se ha grabado nada ...\n") +
                                                    QString::fromUtf8(e.what()));
        return;
    }
    if (!r.Contabilizado) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Nada que Contabilizar ..."));
        return;
    }
    TrasAsiento(Cobros);
}

void THCOBROPAGO::TrasAsiento(bool Cobros) {
    if (Cobros)
        RefrescaCobros();
    else
        RefrescaPagos();
    if (FuncionesTexto::EsSi(TAp().VerAsientoTesoreria)) MuestraAsiento();
}

void THCOBROPAGO::MuestraAsiento() {
    // The viewer reads the entry from DMConta().AsientoActual; an absent viewer is told by the registry.
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THAPUNTESRAPIDOS"), this, [](QDialog& d) {
        if (auto* paginas = d.findChild<QTabWidget*>(QStringLiteral("PApuntesRapidos")))
            if (auto* pagina = paginas->findChild<QWidget*>(QStringLiteral("TApuntesTesoreria")))
                paginas->setCurrentWidget(pagina);
        // The viewer offers its loading of DMConta().AsientoActual as an invokable method.
        if (d.metaObject()->indexOfMethod("CargaAsiento()") >= 0)
            QMetaObject::invokeMethod(&d, "CargaAsiento");
        else
            qCWarning(lcTesoreria) << "El visor de apuntes no carga el asiento" << DMConta().AsientoActual;
    });
}
