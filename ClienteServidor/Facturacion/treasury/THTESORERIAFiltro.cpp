// The bills window's filter dialog and the list read with its select.
#include <QComboBox>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FiltroTesoreria.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIAFILTRO.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

// The list order and type go to DMTeso before the new statement is assigned. The selection is kept
// in UltimoFiltro for the listings, and then the grid and the footer are refreshed.
void THTESORERIA::AplicaFiltro(const TSeleccionTesoreria& Seleccion) {
    TIBDataGet& t = Tesoreria();
    DMTeso().OrdenListado = Seleccion.OrdenListado;
    DMTeso().TipoListado = Seleccion.TipoListado;
    t.NuevaSelect();
    AsignaSentencia(t, Seleccion.Lista);
    UltimoFiltro = std::make_shared<EstadoFiltro>(EstadoFiltro{Seleccion});
    STesoreria->Prepara();
    MuestraPie();
}

void THTESORERIA::Filtra() {
    THTESORERIAFILTRO d(this);
    d.SaldoBanco = DMTeso().SaldoBanco;
    // MuestraFiltro, when set, replaces the modal exec. Only an accepted dialog applies its
    // Seleccion.
    const int r = MuestraFiltro ? MuestraFiltro(d) : d.exec();
    if (r != QDialog::Accepted) return;
    shell::EjecutaComando(lcTesoreria, "Tesorería, FiltraTesoreria", [&] { AplicaFiltro(d.Seleccion); });
    // A filter of collections or payments prints the matching pending listing.
    const qint32 tipo = DMTeso().TipoListado;
    // Type 1 selects "Cobros Pendientes" in the listings menu and type 2 selects "Pagos
    // Pendientes". If the item is missing, the menu is left as it was.
    if (tipo == 1 || tipo == 2) {
        const QString item = tipo == 1 ? QStringLiteral("Cobros Pendientes") : QStringLiteral("Pagos Pendientes");
        const int i = MTesoreria->Lista()->findText(item);
        if (i >= 0) MTesoreria->Lista()->setCurrentIndex(i);
    }
    BTesoreria->setFocus(Qt::OtherFocusReason);
}
