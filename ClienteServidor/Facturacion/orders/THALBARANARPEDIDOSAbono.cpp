// The serving window's credit-note page: the series and date of a credit note, generated from the
// invoice dump that the sales screen's "Abonar Factura" wrote.
#include <QPushButton>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/RecuperacionFacturas.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

void THALBARANARPEDIDOS::ConectaAbono() {
    connect(BGeneraAbono, &QPushButton::clicked, this, [this] { BGeneraAbonoClick(); });
    AFechaAbono->AlBuscar = [this](QObject*) { AFechaAbonoAlBuscar(); };
    setTabOrder(ASerieAbono, AFechaAbono);
    setTabOrder(AFechaAbono, BGeneraAbono);
    setTabOrder(BGeneraAbono, IBBoton3);
    // Enter walks series and date onto "Genera", and Enter there generates.
    BGeneraAbono->setAutoDefault(true);
}

void THALBARANARPEDIDOS::ModoAbonarVentas() {
    PAlbaranarPedidos->setCurrentWidget(TabAbonarVentas);
    ASerieAbono->setFocus();
}

void THALBARANARPEDIDOS::AFechaAbonoAlBuscar() {
    try {
        BuscaFecha(AFechaAbono, false);
    } catch (const std::exception& e) {
        // The field keeps what it held; the search key's failure is shown.
        qCWarning(lcPedidos, "Búsqueda de la fecha del abono: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        AFechaAbono->selectAll();
    }
}

void THALBARANARPEDIDOS::BGeneraAbonoClick() {
    const QString serie = ASerieAbono->text().trimmed().left(1);
    const QString fecha = AFechaAbono->text().trimmed().left(8);
    // Without a series the generation would copy the invoice under its own number, and without a
    // date the credit note would have none: both are asked for, the window stays open.
    if (serie.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Introduzca Serie Abono ..."));
        ASerieAbono->setFocus();
        return;
    }
    if (QString(fecha).remove(QLatin1Char('/')).trimmed().isEmpty() || !THBUSCARFECHA::EsFechaReal(fecha)) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Introduzca Fecha Abono ..."));
        AFechaAbono->setFocus();
        AFechaAbono->selectAll();
        return;
    }
    TDMFactu& f = DMFactu();
    f.FacturaBusqueda = QString();
    f.FacturaCobro = QString();
    try {
        QString abono;
        const TDMProcesos::TResultadoCarga r =
            RecuperacionFacturas::RecuperaUnaFactura(negocio::ModulosDelPrograma(), {serie, fecha}, &abono);
        f.FacturaBusqueda = abono;
        // Lines that could not be written were told by the reader: no success to report.
        if (r.Fallidas > 0) {
            reject();
            return;
        }
        if (QString(f.FacturaBusqueda).isEmpty()) f.FacturaBusqueda = QString(f.FacturaCobro);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Abono sin generar: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        reject();
        return;
    }
    accept();
}
