// The agenda page of the periodic invoicing screen: its page object, and the searches and the
// close that the screen lends it.
#include <QPushButton>
#include <QWidget>

#include "ClienteServidor/Facturacion/orders/PaginaAgendaPeriodica.h"
#include "ClienteServidor/Facturacion/orders/THFACTURACIONPERIODICA.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

QWidget* THFACTURACIONPERIODICA::CreaPaginaAgenda() {
    auto* pagina = new PaginaAgendaPeriodica(this);
    QWidget* p = pagina->Crea();
    pagina->EClienteAD->AlBuscar = [this, pagina](QObject*) { BuscaCliente(pagina->EClienteAD, pagina->EClienteAH); };
    pagina->EClienteAH->AlBuscar = [this, pagina](QObject*) { BuscaCliente(pagina->EClienteAH, nullptr); };
    pagina->EArticuloAD->AlBuscar = [this, pagina](QObject*) {
        BuscaArticulo(pagina->EArticuloAD, pagina->EArticuloAH);
    };
    pagina->EArticuloAH->AlBuscar = [this, pagina](QObject*) { BuscaArticulo(pagina->EArticuloAH, nullptr); };
    // The picker gives day and month; "Servicios Hasta" takes the period's year too.
    const auto fecha = [this](TIBEditGet* campo, bool conAnio) {
        if (!AbreFecha || !AbreFecha()) return;
        campo->setText(Entorno().FechaBusqueda + (conAnio ? Entorno().AnioTrabajo().right(2) : QString()));
        campo->selectAll();
    };
    pagina->EFechaDocumentoA->AlBuscar = [fecha, pagina](QObject*) { fecha(pagina->EFechaDocumentoA, false); };
    pagina->EFechaCierreA->AlBuscar = [fecha, pagina](QObject*) { fecha(pagina->EFechaCierreA, true); };
    connect(pagina->IBBoton3, &QPushButton::clicked, this, &THFACTURACIONPERIODICA::FBVolverClick);
    PFacturacionPeriodica->addTab(p, QStringLiteral("Agenda"));
    return p;
}
