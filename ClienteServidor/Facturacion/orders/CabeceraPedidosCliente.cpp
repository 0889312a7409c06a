// The header's customer: its check, what loading it fills in, and a new customer from a code that
// does not exist.
#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AltasFichasVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ClientesVentas.h"
#include "ClienteServidor/Facturacion/orders/CabeceraPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/ReglasCabeceraPedidos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// The customer card on an empty new account row of the shared accounts dataset, its code fixed.
bool AbreFichaCliente(TDMFactu& f, QWidget* padre, qint32 Codigo) {
    // The card is looked up by its registered class name; with no form registered under it, a
    // warning is shown and the caller gets false, so no customer is created.
    const QString clase = QStringLiteral("THCLIENTES");
    if (!RegistroFormularios::instancia().Disponible(clase)) {
        core::mensaje(core::TipoMensaje::Aviso, RegistroFormularios::TextoNoDisponible(clase));
        return false;
    }
    try {
        // The account row is prepared with the code before the dialog exists; if that throws, the
        // error is shown and the card never opens.
        AltasFichasVentas::PreparaCliente(f, Codigo);
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return false;
    }
    // The setup runs on the dialog before it is shown: the title comes from MontaTitulo, and the
    // code box is disabled so the customer keeps the code typed on the header. If the form has no
    // ECodigo child, only a warning is logged and the card opens with its code still editable.
    const int r = RegistroFormularios::instancia().EjecutaModal(clase, padre, [&f](QDialog& d) {
        d.setWindowTitle(f.MontaTitulo(QStringLiteral("Mantenimiento Clientes")));
        if (QWidget* w = d.findChild<QWidget*>(QStringLiteral("ECodigo")))
            w->setEnabled(false);
        else
            qCWarning(lcPedidos, "Pedidos: la ficha %s no tiene ECodigo", d.metaObject()->className());
    });
    // An OK close is all this reports; whether the customer was really stored is left to the
    // caller.
    return r == QDialog::Accepted;
}

// The customer as the sales header reads it, in the order header's terms.
std::optional<TClientePedido> LeeCliente(TDMFactu& f, qint32 Codigo) {
    // An empty result from the sales reader means no customer for the code; it becomes nullopt
    // here, which callers take as "does not exist".
    const auto leido = ClientesVentas::LeeCliente(f.DataFactu, Codigo, false);
    if (!leido) return std::nullopt;
    const ClientesVentas::TClienteVentas& v = *leido;
    TClientePedido c;
    c.Cuenta = v.Cuenta;
    c.Denominacion = v.Denominacion;
    c.FormaPago = v.FormaPago.asInteger();
    c.Representante = v.Representante.asInteger();
    c.ZonaVenta = v.ZonaVenta.asInteger();
    c.Divisa = v.Divisa.asInteger();
    c.AgenciaTTe = v.AgenciaTTe.asInteger();
    // The tariff stays as text, so CargaCliente can take both its number and its first letter from
    // it.
    c.Tarifa = v.Tarifa;
    c.DtoProntoPago = v.DtoProntoPago.asDouble();
    c.DtoComercial = v.DtoComercial.asDouble();
    // The position in Formatos follows this order, so Formatos[1] is always the order format and
    // Formatos[5] the delivery-note format.
    const qint32 formatos[6] = {v.FormatoFactura,  v.FormatoPedido,    v.FormatoPresupuesto,
                                v.FormatoProforma, v.FormatoNotaCarga, v.FormatoAlbaran};
    for (int i = 0; i < 6; ++i) c.Formatos[i] = formatos[i];
    c.Idioma = v.Idioma;
    c.VerObservaciones = v.VerObservaciones;
    c.Obs1 = v.Obs1;
    c.Obs2 = v.Obs2;
    c.Obs3 = v.Obs3;
    c.Obs4 = v.Obs4;
    return c;
}

}  // namespace

bool CabeceraPedidosPantalla::ValidaCliente(int Codigo) {
    if (Codigo != 0) {
        // A code with no customer behind it is never kept, whatever name the header has.
        if (!LeeCliente(p_.Contexto().Factu(), Codigo) && !AltaCliente()) return false;
    } else {
        // Code zero opens the search of type 0. A cancelled search or a blank account clears
        // Cliente and Codigo and refuses the column.
        const auto r = Busca(0);
        if (!r || r->CuentaBusqueda.texto().trimmed().isEmpty()) {
            Pon(QStringLiteral("Cliente"), QString());
            PonEntero(QStringLiteral("Codigo"), 0);
            Rechaza(TCampoCabecera::Rechazo());
            return false;
        }
        Pon(QStringLiteral("Cliente"), r->CuentaBusqueda);
        PonEntero(QStringLiteral("Codigo"), r->ClienteBusqueda);
    }
    // CargaCliente reads by the Codigo now on the header, so after a search it loads the chosen
    // customer, not the zero that was typed.
    CargaCliente();
    // Observations are shown only while the row is being inserted or edited, and only when the
    // rules give non-empty text.
    if (Editando()) {
        if (const auto c = LeeCliente(p_.Contexto().Factu(), Entero(QStringLiteral("Codigo")))) {
            const QString obs = ReglasCabeceraPedidos::Observaciones(*c);
            if (!obs.isEmpty()) core::mensaje(core::TipoMensaje::Aviso, obs);
        }
    }
    return true;
}

bool CabeceraPedidosPantalla::AltaCliente() {
    // The column is refused before asking, so a cancelled question or a failed card leaves it
    // refused. Only a successful creation clears the refusal at the end.
    Rechaza(TCampoCabecera::Rechazo());
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Cliente No Existe, Desea Ud. darlo de Alta ..."),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return false;
    const qint32 codigo = Entero(QStringLiteral("Codigo"));
    // When AbreAltaCliente is set, it replaces the default customer card with the typed code.
    const bool creado = AbreAltaCliente ? AbreAltaCliente(codigo) : AbreFichaCliente(p_.Contexto().Factu(), p_.Ventana, codigo);
    // The card may have been closed with OK without saving: only a customer that now exists counts.
    if (!creado || !LeeCliente(p_.Contexto().Factu(), codigo)) return false;
    // This undoes the refusal made at the start, so the grid takes the code.
    if (p_.BCabPedidosVentas) {
        p_.BCabPedidosVentas->Valid = true;
        p_.BCabPedidosVentas->MensajeValidacion.clear();
    }
    return true;
}

void CabeceraPedidosPantalla::CargaCliente() {
    const auto c = LeeCliente(p_.Contexto().Factu(), Entero(QStringLiteral("Codigo")));
    if (!c) return;
    // Only a new header takes the customer's payment terms, agent, zone, currency, carrier and
    // discounts. An edited header keeps its own.
    const bool nueva = Insertando();
    // The counter-sale customer's name is typed on each header and stays.
    if (c->Cuenta != OpVentas().CtaTpvCV.texto().trimmed() || nueva) {
        Pon(QStringLiteral("Cliente"), c->Cuenta);
        Pon(QStringLiteral("Denominacion"), c->Denominacion);
    }
    if (nueva) {
        PonEntero(QStringLiteral("FormaPago"), c->FormaPago);
        // A value is written only when its column is visible in the grid, so hidden columns keep
        // the dataset's defaults.
        auto siMostrada = [this](const char* columna, auto poner) {
            if (Mostrada(QString::fromLatin1(columna))) poner(QString::fromLatin1(columna));
        };
        siMostrada("Representante", [&](const QString& n) { PonEntero(n, c->Representante); });
        siMostrada("ZonaVenta", [&](const QString& n) { PonEntero(n, c->ZonaVenta); });
        // A customer with currency 0 gets currency 1 on the header.
        siMostrada("Divisa", [&](const QString& n) { PonEntero(n, c->Divisa == 0 ? 1 : c->Divisa); });
        siMostrada("AgenciaTTe", [&](const QString& n) { PonEntero(n, c->AgenciaTTe); });
        siMostrada("TantoProntoPago", [&](const QString& n) { PonReal(n, c->DtoProntoPago); });
        siMostrada("TantoGeneral", [&](const QString& n) { PonReal(n, c->DtoComercial); });
    }
    // These screen-state fields change even when the header is only browsed, because unlike Pon
    // they have no edit check.
    EstadoPedidos& e = p_.Estado;
    e.UltimaTarifa = FuncionesTexto::TextoToEntero(c->Tarifa);
    // The letter is the first character of the trimmed tariff: a tariff " B2" gives "B".
    e.TarifaLetraCliente = c->Tarifa.trimmed().left(1);
    // While MantenerFormatos is set, the formats chosen earlier are kept. Otherwise all six are
    // replaced by the customer's.
    if (!e.MantenerFormatos)
        for (int i = 0; i < 6; ++i) e.FormatosCliente[i] = c->Formatos[i];
    e.IdiomaCliente = c->Idioma;
}
