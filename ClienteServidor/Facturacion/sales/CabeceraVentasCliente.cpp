// The header's customer: its check, what loading it fills in, and the header's payment method.
// The reads are one-row lookups that end by rollback; a failed read throws, for the command that
// started it to show: no row and no read are not the same answer.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ClientesVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"

namespace {


// The payment means that a counter-sale profile is steered to: it is compared with the customer's
// MedioPago and then used to find the matching payment method.
const QString kEfectivoMostrador = QStringLiteral("Efectivo Mostrador");

}  // namespace

bool CabeceraVentasPantalla::ValidaCliente(int Codigo) {
    auto rechaza = [this] {
        Rechaza(TCampoCabecera::Rechazo());
        return false;
    };
    // Code 0 opens the search; if it is cancelled, the account and code are cleared and the field
    // is rejected.
    if (Codigo == 0) {
        const auto r = Busca(0);
        if (!r) {
            Pon(QStringLiteral("Cliente"), QString());
            PonEntero(QStringLiteral("Codigo"), 0);
            return rechaza();
        }
        PonEntero(QStringLiteral("Codigo"), r->ClienteBusqueda);
        Pon(QStringLiteral("Cliente"), r->CuentaBusqueda);
    } else if (!LeeCliente() && !p_.AltaClienteInexistente()) {
        return rechaza();
    }
    // This loads the customer now in Codigo, whether it came from the search or was just created.
    CargaCliente();
    if (FuncionesTexto::EsSi(p_.Estado.Cliente.VerObservaciones)) p_.MuestraObservacionesCliente();
    // The customer's PermitirAlbaran is checked against whether the header has an invoice number;
    // the rejection is shown, and its validity is the answer.
    const TCampoCabecera r =
        ReglasCabeceraVentas::ValidaPermitirAlbaran(p_.Estado.Cliente.PermitirAlbaran, Texto(QStringLiteral("Factura")));
    Rechaza(r);
    return r.Valido;
}

void CabeceraVentasPantalla::CargaCliente() { LeeCliente(); }

bool CabeceraVentasPantalla::LeeCliente() {
    const qint32 codigo = Entero(QStringLiteral("Codigo"));
    // With no customer, an edited header loses its name and nothing is read.
    if (codigo == 0) {
        if (Cabecera().state() == fb::DataSetState::Edit) Pon(QStringLiteral("Denominacion"), QString());
        return false;
    }
    // The payment method is only read and copied when the FormaPagoCV option is on.
    const bool conFormaPago = FuncionesTexto::EsSi(OpVentas().FormaPagoCV);
    const auto leido = ClientesVentas::LeeCliente(p_.Contexto().Factu().DataFactu, codigo, conFormaPago);
    if (!leido) return false;
    const ClientesVentas::TClienteVentas& c = *leido;

    TClienteDocumento& cli = p_.Estado.Cliente;
    cli.Codigo = codigo;
    cli.VerObservaciones = c.VerObservaciones;
    cli.Obs1 = c.Obs1;
    cli.Obs2 = c.Obs2;
    cli.Obs3 = c.Obs3;
    cli.Obs4 = c.Obs4;
    cli.PermitirAlbaran = c.PermitirAlbaran;
    cli.Riesgo = c.Riesgo;
    cli.Idioma = c.Idioma;
    cli.NotificaViaEMail = c.NotificaViaEMail;
    cli.EMail = c.EMail;
    // A null SubCoste becomes empty text.
    cli.SubCoste = c.SubCoste.isNull() ? QString() : c.SubCoste.asString().trimmed();
    const QString medio = c.MedioPago;

    const QString cuenta = c.Cuenta;
    // A counter sale is a customer whose account equals the configured point-of-sale account; an
    // empty account never counts as one.
    const bool contado = !cuenta.isEmpty() && cuenta == OpVentas().CtaTpvCV.texto().trimmed();
    const int recargo = FuncionesTexto::EsSi(c.RecEquivalencia) ? 1 : 0;
    auto ponCliente = [&] {
        Pon(QStringLiteral("Cliente"), cuenta);
        // The counter-sale customer's name is typed by hand.
        if (!contado) Pon(QStringLiteral("Denominacion"), c.Denominacion);
    };
    ponCliente();
    PonEntero(QStringLiteral("RecEquivalencia"), recargo);

    // Only a new header takes the customer's defaults, and those go only into columns the screen
    // shows.
    if (Insertando()) {
        if (conFormaPago) {
            cli.FormaPago = c.FormaPago.asInteger();
            cli.MedioPago = medio;
        }
        ponCliente();
        auto ponSiMostrada = [this](const char* columna, const fb::Value& v) {
            const QString n = QString::fromLatin1(columna);
            if (fb::Field* f = Campo(n); f && Mostrada(n)) f->setValue(v);
        };
        // The payment method goes with the document even when its column is hidden: receivables,
        // collections and the treasury read it from the header.
        if (fb::Field* f = Campo(QStringLiteral("FormaPago")); f && !c.FormaPago.isNull() && c.FormaPago.asInteger() != 0)
            f->setValue(c.FormaPago);
        ponSiMostrada("Representante", c.Representante);
        ponSiMostrada("Colaborador", c.Colaborador);
        ponSiMostrada("ZonaVenta", c.ZonaVenta);
        // Currency 0 is replaced by 1.
        ponSiMostrada("Divisa", c.Divisa.asInteger() == 0 ? fb::Value(1) : c.Divisa);
        ponSiMostrada("AgenciaTTe", c.AgenciaTTe);
        ponSiMostrada("TantoProntoPago", c.DtoProntoPago);
        ponSiMostrada("TantoGeneral", c.DtoComercial);
        ponSiMostrada("Exportacion", fb::Value(QStringLiteral("1")));
        ponSiMostrada("SubCoste", c.SubCoste);
        PonEntero(QStringLiteral("RecEquivalencia"), recargo);
    }

    const QString tarifa = c.Tarifa;
    cli.Tarifa = FuncionesTexto::TextoToEntero(tarifa);
    // LetraTarifa keeps only the tariff's first character, and a blank one becomes empty.
    cli.LetraTarifa = tarifa.left(1).trimmed();
    cli.FormatoFactura = c.FormatoFactura;
    cli.FormatoAlbaran = c.FormatoAlbaran;
    // The discount is truncated, not rounded: 12.75 gives 12.
    cli.DtoComercial = static_cast<int>(c.DtoComercial.asDouble());

    // The question is asked only for an edited header with an invoice number, under the "Venta
    // Mostrador" profile, when the customer's payment means is not cash at the counter; if the
    // user answers OK, the document switches to that payment method.
    if (Cabecera().state() == fb::DataSetState::Edit && TAp().PerfilUsuario.trimmed() == QLatin1String("Venta Mostrador") &&
        !Texto(QStringLiteral("Factura")).isEmpty() && medio != kEfectivoMostrador &&
        core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("La Forma de Pago de este Cliente no se correponde con Forma de Pago EFECTIVO "
                                     "MOSTRADOR\n   deberá Ud. pedir al Cliente si efectuará el pago de la siguiente "
                                     "por CAJA, TARJETA, TALON ..."),
                      core::Botones::OkCancel) == core::Respuesta::Ok) {
        // If no payment method uses that means, the state and the header stay as they were.
        if (const auto f = ClientesVentas::FormaPagoDeMedio(p_.Contexto().Conexion().DataFactu, kEfectivoMostrador)) {
            cli.FormaPago = f->Codigo;
            cli.MedioPago = f->Medio;
            // The remembered method changes even when its column is hidden; the header field is
            // written only when it is shown.
            if (Mostrada(QStringLiteral("FormaPago"))) PonEntero(QStringLiteral("FormaPago"), f->Codigo);
        }
    }
    // This is true once the customer was read, whether or not the payment method was switched.
    return true;
}

void CabeceraVentasPantalla::CargaFormaPago() {
    // The header's FormaPago code is looked up again; an unknown code leaves the remembered method
    // and means unchanged.
    if (const auto f = ClientesVentas::FormaPagoDeCodigo(p_.Contexto().Conexion().DataFactu,
                                                         Entero(QStringLiteral("FormaPago")))) {
        p_.Estado.Cliente.FormaPago = f->Codigo;
        p_.Estado.Cliente.MedioPago = f->Medio;
    }
}
