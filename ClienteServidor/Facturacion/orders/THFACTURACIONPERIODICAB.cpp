// The next-charge-date page of the periodic invoicing screen: its fields and handlers live in
// PaginaFacturacionPeriodicaB; here the screen wires its searches and "&Cerrar" to them.
#include <QPushButton>
#include <QWidget>

#include "ClienteServidor/Facturacion/orders/PaginaFacturacionPeriodicaB.h"
#include "ClienteServidor/Facturacion/orders/THFACTURACIONPERIODICA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

QWidget* THFACTURACIONPERIODICA::CreaPaginaB() {
    auto* b = new PaginaFacturacionPeriodicaB(*this);
    b->EClienteBD->AlBuscar = [this, b](QObject*) { BuscaCliente(b->EClienteBD, b->EClienteBH); };
    b->EClienteBH->AlBuscar = [this, b](QObject*) { BuscaCliente(b->EClienteBH, nullptr); };
    b->EArticuloBD->AlBuscar = [this, b](QObject*) { BuscaArticulo(b->EArticuloBD, b->EArticuloBH); };
    b->EArticuloBH->AlBuscar = [this, b](QObject*) { BuscaArticulo(b->EArticuloBH, nullptr); };
    connect(b->IBBoton2, &QPushButton::clicked, this, [this, b] {
        b->Cierra();
        FBVolverClick();
    });
    PFacturacionPeriodica->addTab(b->TabFacturacionPeriodicaB, QStringLiteral("Facturacion Periodica B"));
    return b->TabFacturacionPeriodicaB;
}
