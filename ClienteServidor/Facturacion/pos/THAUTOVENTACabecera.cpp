// The van sales window's header: who may change a document, the checks of its columns and what a
// customer brings to it. The rules shared with the sales window are that window's header rules.
#include <QApplication>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AutoVenta.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THAUTOVENTA.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Every helper in this file reads and writes the sales data module's header dataset through this
// one accessor.
TIBDataGet& Cabecera() { return DMFactu().FCabVentas; }
// Gives an empty string both for a column the dataset lacks and for a null one, so callers cannot
// tell the two apart from a blank value.
QString Texto(const char* campo) {
    const fb::Field* f = Cabecera().findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}
// Gives 0 for a missing or null column, so a header with no customer code reads as customer 0.
qint32 Entero(const char* campo) {
    const fb::Field* f = Cabecera().findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asInteger() : 0;
}
// True only in Browse state, meaning the header is neither being edited nor inserted.
bool EnConsulta() { return Cabecera().state() == fb::DataSetState::Browse; }

const QString kPreguntaContabilizada = QStringLiteral(
    "Factura Actualmente Contabilizada o con Cobros en Circulación, si Ud. la Modifica, tenga en cuenta que, \r"
    "deberá ajustar la Contabilidad y la Tesoreria de dicha Factura \rcon arreglo a las modificaciones efectuadas ... "
    "Esta Ud. Seguro");
const QString kPreguntaMostrador = QStringLiteral(
    "La Forma de Pago de este Cliente no se correponde con Forma de Pago EFECTIVO MOSTRADOR\r   deberá Ud. pedir al "
    "Cliente si efectuará el pago de la siguiente por CAJA, TARJETA, TALON ...");

}  // namespace

// Built on first use from the factu and process data modules and then kept for the window's life,
// so every validation shares one rules object.
ReglasCabeceraVentas& THAUTOVENTA::Reglas() {
    if (!reglas_) reglas_ = std::make_unique<ReglasCabeceraVentas>(DMFactu(), DMProcesos());
    return *reglas_;
}

// The closed-period check comes first. The current delivery note and invoice numbers are then
// saved before any change, because ValidaCampoCabecera hands them to the rules as the numbers the
// document already had.
bool THAUTOVENTA::PermiteEditarCabecera() {
    if (RefusaCerrada()) return false;
    AlbaranGuardado = Texto("ALBARAN");
    FacturaGuardada = Texto("FACTURA");
    const TIBDataGet& c = Cabecera();
    if (c.fieldByName(QStringLiteral("ALBARAN")).isNull() && c.fieldByName(QStringLiteral("FACTURA")).isNull() &&
        c.fieldByName(QStringLiteral("TICKET")).isNull()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Operación no Aplicable, Albaran y Factura no Validos ..."));
        return false;
    }
    const TIBDataGet& tot = DMFactu().FTotVentas;
    // If the totals dataset is inactive or empty, or has no CONTABILIZADA column, the invoice
    // counts as not posted and editing is allowed without a question.
    const fb::Field* contabilizada = tot.active() && !tot.isEmpty() ? tot.findField(QStringLiteral("CONTABILIZADA")) : nullptr;
    if (!contabilizada || !FuncionesTexto::EsSi(contabilizada->asString().trimmed())) return true;
    // A posted invoice: only a user with the right may change it, and he is told what it takes.
    if (!ventas::DerechoModificarCerrada()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Factura Bloqueada, Usuario no Autorizado a Modificar ..."));
        return false;
    }
    return core::mensaje(core::TipoMensaje::Confirmacion, kPreguntaContabilizada, core::Botones::OkCancel) ==
           core::Respuesta::Ok;
}

// Uses the injected BuscaGeneral when one is set and otherwise opens the general search dialog. A
// cancelled search gives nullopt, and a chosen result is cast down to qint32.
std::optional<qint32> THAUTOVENTA::BuscaCodigo(int Tipo) {
    PeticionBusqueda p;
    p.TipoBusqueda = static_cast<quint8>(Tipo);
    const std::optional<ResultadoBusqueda> r = BuscaGeneral ? BuscaGeneral(p) : THBUSCARGENERAL::Busca(p, this);
    if (!r) return std::nullopt;
    return static_cast<qint32>(r->EnteroBusqueda);
}

// Reports its result through the header grid's Valid flag and validation message. The rechaza
// helper only ever clears Valid; setting it back to true happens only in the customer branch.
void THAUTOVENTA::ValidaCampoCabecera(const QString& Campo, int ValorEntero, const QString& Valor) {
    TIBGridGet* g = BCabVentas;
    TIBDataGet& c = Cabecera();
    auto rechaza = [g](const TCampoCabecera& r) {
        if (r.Valido) return;
        g->Valid = false;
        g->MensajeValidacion = r.Texto;
    };
    // Whether the grid is inserting decides the state passed to the number and invoice rules.
    const TEstadoCabecera estado = g->Insertando() ? TEstadoCabecera::Insertando : TEstadoCabecera::Editando;

    if (Campo == QLatin1String("CODIGO")) {
        // An empty customer code opens the van search dialog in customers mode, and its pick comes
        // back through the factu module's search fields.
        if (Valor.trimmed().isEmpty()) {
            RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THBUSCARAUTOVENTA"), this, [](QDialog& d) {
                QMetaObject::invokeMethod(&d, "ModoClientes");
            });
            // A customer left by an earlier search counts too.
            if (DMFactu().ClienteBusqueda == 0) {
                c.fieldByName(QStringLiteral("CLIENTE")).clear();
                c.fieldByName(QStringLiteral("CODIGO")).clear();
                g->Valid = false;
                return;
            }
            c.fieldByName(QStringLiteral("CODIGO")).setInteger(DMFactu().ClienteBusqueda);
            c.fieldByName(QStringLiteral("CLIENTE")).setString(QString(DMFactu().CuentaBusqueda).trimmed());
            g->Valid = true;
        }
        // Runs for a typed code as well as a picked one, and refills the name, account and
        // defaults from that customer.
        CargaDatosCliente();
    } else if (Campo == QLatin1String("ALBARAN") || Campo == QLatin1String("FACTURA") || Campo == QLatin1String("TICKET")) {
        // A ticket number and an empty number are not checked by the rules. Only a typed delivery
        // note or invoice number is checked.
        if (Campo != QLatin1String("TICKET") && !Valor.trimmed().isEmpty()) {
            QString numero = Valor.trimmed();
            // No series question here: the van numbers in whichever series is typed.
            const TCampoCabecera r =
                Campo == QLatin1String("ALBARAN")
                    ? Reglas().ValidaAlbaran(numero, estado, AlbaranGuardado, QString())
                    : Reglas().ValidaFactura(numero, estado, FacturaGuardada, QString(), Entero("CODIGO"), Texto("ALBARAN"));
            // When validation leaves numero different from the trimmed typed text, the column is
            // given the new text.
            if (numero != Valor.trimmed()) c.fieldByName(Campo).setString(numero);
            rechaza(r);
        }
        // This check is skipped when the delivery note column was edited. For example, blanking
        // FACTURA while ALBARAN and TICKET are empty rejects the row with the "obligatory"
        // message.
        if (g->Valid && Campo != QLatin1String("ALBARAN") && Texto("FACTURA").isEmpty() && Texto("ALBARAN").isEmpty() &&
            Texto("TICKET").isEmpty())
            rechaza(TCampoCabecera::Rechazo(QStringLiteral("Albarán o Factura Obligatorios ...")));
    } else if (Campo == QLatin1String("FECHADOCUMENTO")) {
        // The date is checked against the application's period and the header's invoice number;
        // the flag comes from the option that turns off VAT control.
        rechaza(Reglas().ValidaFechaDocumento(Valor.trimmed(), TAp().Periodo, Texto("FACTURA"),
                                              FuncionesTexto::EsSi(TAp().NoControlaIva), false));
    } else if (Campo == QLatin1String("ALMACEN") || Campo == QLatin1String("FORMAPAGO")) {
        qint32 codigo = ValorEntero;
        // An empty or zero code opens a search. If that search is cancelled, the typed value,
        // possibly 0, is validated as it stands.
        if (Valor.trimmed().isEmpty() || codigo == 0) {
            if (const auto elegido = BuscaCodigo(ReglasCabeceraVentas::TipoBusquedaColumna(Campo))) {
                codigo = *elegido;
                c.fieldByName(Campo).setInteger(codigo);
            }
        }
        const TCampoCabecera r = Reglas().ValidaCodigoColumna(Campo, codigo);
        rechaza(r);
        // Only a payment method the rules accept refreshes the kept payment method and medium.
        if (r.Valido && Campo == QLatin1String("FORMAPAGO")) CargaFormaPago();
    }
}

void THAUTOVENTA::CargaDatosCliente() {
    TIBDataGet& c = Cabecera();
    // Nothing is done on an inactive header or on an empty one being browsed.
    if (!c.active() || (EnConsulta() && c.isEmpty())) return;
    TDMFactu& f = DMFactu();
    const auto cliente = AutoVenta::LeeCliente(f.DataFactu, Entero("CODIGO"));
    if (!cliente) {
        // For an unknown customer the name is cleared unless browsing, and the kept tariff,
        // formats and discount stay as they were.
        if (!EnConsulta()) c.fieldByName(QStringLiteral("DENOMINACION")).clear();
        return;
    }
    // Taken before any column is written, so the defaults below apply only to a row that was being
    // inserted.
    const bool insertando = c.state() == fb::DataSetState::Insert;
    if (!EnConsulta()) {
        c.fieldByName(QStringLiteral("CLIENTE")).setString(cliente->CodigoCuentas);
        // The counter's cash customer keeps the name typed for it.
        if (cliente->CodigoCuentas != QString(OpVentas().CtaTpvCV).trimmed())
            c.fieldByName(QStringLiteral("DENOMINACION")).setString(cliente->Denominacion.left(40));
        c.fieldByName(QStringLiteral("RECEQUIVALENCIA")).setInteger(cliente->RecEquivalencia ? 1 : 0);
    }
    // Defaults are copied only into a new row, so editing an existing document keeps its codes and
    // discounts.
    if (insertando) {
        // The customer's payment method becomes the kept one only when the FormaPagoCV sales
        // option is "Si".
        if (FuncionesTexto::EsSi(OpVentas().FormaPagoCV)) {
            FormaPagoCliente = cliente->FormaPago;
            MedioPagoCliente = cliente->MedioPago;
        }
        // Only what the grid shows is taken from the customer.
        const std::pair<const char*, qint32> codigos[] = {
            {"FORMAPAGO", cliente->FormaPago}, {"REPRESENTANTE", cliente->Representante},
            {"COLABORADOR", cliente->Colaborador}, {"ZONAVENTA", cliente->ZonaVenta},
            {"DIVISA", cliente->Divisa}, {"AGENCIATTE", cliente->AgenciaTTe}};
        for (const auto& [campo, valor] : codigos)
            if (BCabVentas->EsColumnaVisible(QLatin1String(campo))) c.fieldByName(QLatin1String(campo)).setInteger(valor);
        if (BCabVentas->EsColumnaVisible(QStringLiteral("TANTOPRONTOPAGO")))
            c.fieldByName(QStringLiteral("TANTOPRONTOPAGO")).setFloat(cliente->DtoProntoPago);
        if (BCabVentas->EsColumnaVisible(QStringLiteral("TANTOGENERAL")))
            c.fieldByName(QStringLiteral("TANTOGENERAL")).setFloat(cliente->DtoComercial);
        // Saves the row's values after the defaults are written into it.
        BCabVentas->GuardaValoresFila();
    }
    // These are taken whenever the customer is found, browsing included, and later line pricing
    // and printing read them.
    TarifaCliente = cliente->Tarifa;
    FormatoFactura = cliente->FormatoFactura;
    FormatoAlbaran = cliente->FormatoAlbaran;
    DescuentoComercial = cliente->DtoComercial;

    // At the counter an invoice is paid there and then: the clerk is asked to take it in cash.
    if (!EnConsulta() && QString(TAp().PerfilUsuario).trimmed() == QLatin1String("Venta Mostrador") &&
        !Texto("FACTURA").isEmpty() && MedioPagoCliente != QLatin1String(AutoVenta::kEfectivoMostrador) &&
        core::mensaje(core::TipoMensaje::Confirmacion, kPreguntaMostrador, core::Botones::OkCancel) == core::Respuesta::Ok) {
        // If no payment method with the cash-at-counter medium exists, the kept method and the
        // column stay unchanged even after the clerk agrees.
        if (const auto efectivo = AutoVenta::FormaPagoDeMedio(f.DataFactu, QLatin1String(AutoVenta::kEfectivoMostrador))) {
            FormaPagoCliente = efectivo->Codigo;
            MedioPagoCliente = efectivo->MedioPago;
            if (BCabVentas->EsColumnaVisible(QStringLiteral("FORMAPAGO")))
                c.fieldByName(QStringLiteral("FORMAPAGO")).setInteger(efectivo->Codigo);
        }
    }
}

void THAUTOVENTA::CargaFormaPago() {
    const TIBDataGet& c = Cabecera();
    // With no header row the kept payment method is left as it was. The same holds when the code
    // matches no payment method.
    if (!c.active() || c.isEmpty()) return;
    if (const auto fp = AutoVenta::LeeFormaPago(DMFactu().DataFactu, Entero("FORMAPAGO"))) {
        FormaPagoCliente = fp->Codigo;
        MedioPagoCliente = fp->MedioPago;
    }
}
