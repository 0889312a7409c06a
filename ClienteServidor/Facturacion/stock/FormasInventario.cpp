// The inventory listing, the shortage recovery and the document extract in the form registry.
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "ClienteServidor/Facturacion/stock/THEXTRACTODOCUMENTO.h"
#include "ClienteServidor/Facturacion/stock/THRECUPERADOR.h"
#include "ClienteServidor/Facturacion/stock/TLINVENTARIO.h"

void RegistraInventarioRecuperadorExtracto() {
    RegistroFormularios& r = RegistroFormularios::instancia();
    r.RegistraForma<TLINVENTARIO>(QStringLiteral("TLINVENTARIO"));
    r.RegistraForma<THRECUPERADOR>(QStringLiteral("THRECUPERADOR"));
    r.RegistraForma<THEXTRACTODOCUMENTO>(QStringLiteral("THEXTRACTODOCUMENTO"));
}
