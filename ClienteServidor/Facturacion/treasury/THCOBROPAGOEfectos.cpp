// The collections window's effects: the marked bills moved to the effects account with a new due
// date and their entry, and the search of a promissory note among the remitted payables.
#include <QApplication>
#include <QMetaObject>
#include <QTabWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/EfectosTesoreria.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

void THCOBROPAGO::BAplicaEfectoCobroClick() { AplicaEfecto(true); }

void THCOBROPAGO::BAplicaEfectoPagoClick() { AplicaEfecto(false); }

void THCOBROPAGO::AplicaEfecto(bool Cobros) {
    using Clase = EfectosTesoreria::Clase;
    // A cancelled date dialog changes nothing.
    QString fecha;
    if (!PideFechaEfecto(fecha)) return;
    const QDate vence = CobrosPagos::FechaDatos(fecha, TAp().Periodo);
    if (!vence.isValid()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Fecha Incorrecta ..."));
        return;
    }
    const Clase clase = Cobros ? Clase::Cobros : Clase::Pagos;
    EfectosTesoreria::TResultado r;
    // Rolled back whole on a failure: the marks stay for another try.
    if (!shell::EjecutaComando(lcTesoreria, "Aplica efecto", [&] {
            r = EfectosTesoreria::DelPrograma().AplicaEfecto(clase, EfectosTesoreria::ParametrosSesion(clase), vence);
        }))
        return;
    if (!r.Aplicado) {
        core::mensaje(core::TipoMensaje::Aviso, EfectosTesoreria::kNadaQueContabilizar);
        return;
    }
    TrasAsiento(Cobros);
}

void THCOBROPAGO::BuscarPagareExecute() {
    QWidget* foco = QApplication::focusWidget();
    // In the customer and supplier fields the shortcut is their search.
    for (TIBEditGet* e : {EProveedorD, EProveedorH, EClienteD, EClienteH})
        if (foco == e) {
            if (e->AlBuscar) e->AlBuscar(e);
            return;
        }
    if (foco != BPagoPendiente) return;
    QString importe;
    if (!PideTextoDocumento(QStringLiteral("Introduzca Importe"), QStringLiteral("Pago"), importe)) return;
    std::optional<EfectosTesoreria::TPagare> p;
    if (!shell::EjecutaComando(lcTesoreria, "Buscar pagaré",
                               [&] { p = EfectosTesoreria::DelPrograma().BuscaPagare(importe); }) ||
        !p)
        return;
    const QString vence = p->Vencimiento.isValid() ? p->Vencimiento.toString(QStringLiteral("dd/MM/yy")) : QString();
    EVencimientoPagoD->setText(vence);
    EVencimientoPagoH->setText(vence);
    EProveedorD->setText(QString::number(p->Tercero));
    EProveedorH->setText(QString::number(p->Tercero));
    update();
    RefrescaPagos();
}
