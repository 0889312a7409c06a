// The agent projection page of the periodic invoicing screen: its page object, with the agents'
// combo, the searches, the output choice and the close that the screen lends it.
#include <QPushButton>
#include <QWidget>

#include "ClienteServidor/Facturacion/orders/PaginaProyeccionRepresentantes.h"
#include "ClienteServidor/Facturacion/orders/THFACTURACIONPERIODICA.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

// Builds the agent projection page, wires it to the screen and adds it as the "Proyección
// Representantes" tab, returning the page's widget. The page's from-customer field is kept in
// EClienteRD so the screen can move the cursor there, and the agents' combo is filled through
// CargaCombo. Customer and article searches on a "from" field pass the matching "to" field along,
// and a "to" field passes none. Both date fields take the picker's day and month plus the last two
// digits of the working year; for a year "2024" that suffix is "24". The page's output choice
// defers to the screen's EligeSalida and is false when none is set. Its close button runs
// FBVolverClick.
QWidget* THFACTURACIONPERIODICA::CreaPaginaProyeccion() {
    auto* pagina = new PaginaProyeccionRepresentantes(this);
    QWidget* p = pagina->Crea();
    EClienteRD = pagina->EClienteRD;
    CargaCombo(pagina->CRepresentanteR, FacturacionPeriodica::Combo::Representantes);
    pagina->EClienteRD->AlBuscar = [this, pagina](QObject*) { BuscaCliente(pagina->EClienteRD, pagina->EClienteRH); };
    pagina->EClienteRH->AlBuscar = [this, pagina](QObject*) { BuscaCliente(pagina->EClienteRH, nullptr); };
    pagina->EArticuloRD->AlBuscar = [this, pagina](QObject*) {
        BuscaArticulo(pagina->EArticuloRD, pagina->EArticuloRH);
    };
    pagina->EArticuloRH->AlBuscar = [this, pagina](QObject*) { BuscaArticulo(pagina->EArticuloRH, nullptr); };
    for (TIBEditGet* campo : {pagina->EFechaRD, pagina->EFechaRH}) {
        campo->AlBuscar = [this, campo](QObject*) {
            if (!AbreFecha || !AbreFecha()) return;
            campo->setText(Entorno().FechaBusqueda + Entorno().AnioTrabajo().right(2));
            campo->selectAll();
        };
    }
    pagina->EligeSalida = [this](IBQReportGet& l) { return EligeSalida && EligeSalida(l); };
    connect(pagina->BProyeccionC, &QPushButton::clicked, this, &THFACTURACIONPERIODICA::FBVolverClick);
    PFacturacionPeriodica->addTab(p, QStringLiteral("Proyección Representantes"));
    return p;
}
