/*
 * Implements the sales header rules: the edit guard, the number checks by series, the date check,
 * the coded-column lookups and the date completion before posting. The number validators share
 * SerieAceptada, Contador and Siguiente. A number whose counter reads 0 is replaced by the next
 * one after the series' last in the working period; any other number is checked against
 * NumeracionSeries for being free. Refusals come back as TCampoCabecera with the grid's text,
 * while questions, warnings and errors are shown here. Failed lookups in FacturaConCobros and the
 * date check are logged and thrown again to the caller.
 */
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CodigosCabeceraVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "ClienteServidor/Facturacion/sales/FilaCodigo.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"

namespace {

using core::Botones;
using core::Respuesta;
using core::TipoMensaje;
using NumeracionSeries::DeDocumento;
using NumeracionSeries::Documento;

bool Vacio(const QString& t) { return t.trimmed().isEmpty(); }

// Surrounding blanks and every slash go, so "dd/mm" becomes "ddmm".
QString SinBarras(const QString& fecha) {
    QString t = fecha.trimmed();
    t.remove(u'/');
    return t;
}

// The counter of a document number: characters 2 to 6.
double Contador(const QString& numero) { return FuncionesTexto::TextoToReal(numero.mid(1, 5)); }

// The series question, asked when the user has a series and typed another. No empties the cell.
bool SerieAceptada(QString& Numero, const QString& serieUsuario) {
    // Only the first character counts as the series. For example, with user series "A" a typed
    // "B00012" brings the question, while "A00012" passes without one.
    if (Vacio(serieUsuario) || Numero.left(1) == serieUsuario.left(1)) return true;
    if (core::mensaje(TipoMensaje::Confirmacion, QStringLiteral("Error en Serie, Desea Ud. Continuar ..."),
                      Botones::OkCancel) == Respuesta::Ok)
        return true;
    // Cancel empties the cell and refuses with no grid text.
    Numero.clear();
    return false;
}

// The next number after the last of the series; a series used up is refused with its own text.
TCampoCabecera Siguiente(QString& Numero, const std::function<void(const QString&, QString&)>& ultimo) {
    QString u;
    // ultimo fills u with the last number of the cell's series, read through the lambda each
    // validator passes.
    ultimo(Numero.left(1), u);
    try {
        // An exhausted series is refused with the text its exception carries; any other exception
        // goes to the caller.
        Numero = FuncionesTexto::SiguienteDocumento(u);
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        return TCampoCabecera::Rechazo(e.mensaje());
    }
    return {};
}

// The working period's series of the header; a failed read throws.
QString Ultimo(TDMFactu& dm, Documento d, const QString& Serie) {
    return NumeracionSeries::Ultimo(dm.DataFactu, DeDocumento(d, TAp().Periodo), Serie);
}

bool Existe(TDMFactu& dm, Documento d, const QString& Numero) {
    return NumeracionSeries::Existe(dm.DataFactu, DeDocumento(d, TAp().Periodo), Numero);
}

}  // namespace

ReglasCabeceraVentas::ReglasCabeceraVentas(TDMFactu& dm, TDMProcesos& procesos) : dm_(dm), procesos_(procesos) {}

// ---------------------------------------------------------------------------------------------
// Edit guard

bool ReglasCabeceraVentas::PermiteEditar(const TEdicionCabecera& e) {
    // The checks run in this order and the first one that fails shows its box. A closed accounting
    // period blocks only a header that has an invoice.
    if (FuncionesTexto::EsSi(e.CierreContable) && !Vacio(e.Factura)) {
        core::mensaje(TipoMensaje::Aviso, QStringLiteral("Contabilidad CERRADA ..."));
        return false;
    }
    // A header with no delivery note, invoice or ticket cannot be changed at all.
    if (Vacio(e.Factura) && Vacio(e.Albaran) && Vacio(e.Ticket)) {
        core::mensaje(TipoMensaje::Aviso, QStringLiteral("Operación no Aplicable, Albaran y Factura no Validos ..."));
        return false;
    }
    // Posted or collected invoices are always refused; the right only chooses between the un-post
    // hint and the not-authorised error.
    if (FuncionesTexto::EsSi(e.Contabilizada) || e.ConCobros) {
        if (e.DerechoCerrada)
            core::mensaje(TipoMensaje::Aviso,
                          QStringLiteral("Factura Actualmente Contabilizada, DESCONTABILICELA para Modificarla "));
        else
            core::mensaje(TipoMensaje::Error,
                          QStringLiteral("Factura Bloqueada, Usuario no Autorizado a Modificar ..."));
        return false;
    }
    // A closed document is refused only for users without the right.
    if (FuncionesTexto::EsSi(e.DocumentoCerrado) && !e.DerechoCerrada) {
        core::mensaje(TipoMensaje::Error, QStringLiteral("Factura Bloqueada, Operacion no Aplicable ..."));
        return false;
    }
    return true;
}

bool ReglasCabeceraVentas::FacturaConCobros(const QDate& fechaFra, const QString& factura) {
    try {
        return CodigosCabeceraVentas::FacturaConCobros(dm_.DataFactu, fechaFra, factura);
    } catch (const std::exception& ex) {
        // Unread is neither "collected" nor "not collected": the command that asked shows the failure.
        qCWarning(lcVentas) << "Cobros de la factura" << factura << "sin leer:" << ex.what();
        // The exception goes on to the caller after logging, so no answer is returned for an
        // invoice whose collections could not be read.
        throw;
    }
}

// ---------------------------------------------------------------------------------------------
// Numbering

TCampoCabecera ReglasCabeceraVentas::ValidaAlbaran(QString& Numero, TEstadoCabecera estado, const QString& anterior,
                                                   const QString& serieUsuario) {
    if (!SerieAceptada(Numero, serieUsuario)) return TCampoCabecera::Rechazo();
    // For example "A00000" reads as counter 0 and is replaced by the next number of series "A".
    if (Contador(Numero) == 0)
        return Siguiente(Numero,
                         [this](const QString& s, QString& u) { u = Ultimo(dm_, Documento::AlbaranVentas, s); });
    // An edited header keeping its own number is not checked against itself.
    const bool comprueba = estado == TEstadoCabecera::Insertando || Numero != anterior;
    if (comprueba && Existe(dm_, Documento::AlbaranVentas, Numero))
        return TCampoCabecera::Rechazo(QStringLiteral("Albaran ya Existe ..."));
    return {};
}

TCampoCabecera ReglasCabeceraVentas::ValidaFactura(QString& Numero, TEstadoCabecera estado, const QString& anterior,
                                                   const QString& serieUsuario, qint32 codigo, const QString& albaran) {
    if (!SerieAceptada(Numero, serieUsuario)) return TCampoCabecera::Rechazo();
    if (Contador(Numero) == 0)
        return Siguiente(Numero,
                         [this](const QString& s, QString& u) { u = Ultimo(dm_, Documento::FacturaVentas, s); });
    const QString yaExiste = QStringLiteral("Ya Existe una Factura con este Número ...");
    if (estado == TEstadoCabecera::Insertando)
        return Existe(dm_, Documento::FacturaVentas, Numero) ? TCampoCabecera::Rechazo(yaExiste) : TCampoCabecera{};
    // An unchanged number, or one that no invoice uses, is accepted.
    if (Numero == anterior || !Existe(dm_, Documento::FacturaVentas, Numero)) return {};
    // An existing invoice of another customer code is refused; for the same customer, acceptance
    // depends on the header having a delivery note.
    if (NumeracionSeries::CodigoCabecera(dm_.DataFactu, DeDocumento(Documento::FacturaVentas, TAp().Periodo), Numero) !=
        codigo)
        return TCampoCabecera::Rechazo(QStringLiteral("Distinto Código Cliente ..."));
    // The delivery note joins the customer's invoice.
    return Vacio(albaran) ? TCampoCabecera::Rechazo(yaExiste) : TCampoCabecera{};
}

TCampoCabecera ReglasCabeceraVentas::ValidaTicket(QString& Numero, TEstadoCabecera estado, const QString& anterior) {
    // Tickets get no series question; only the counter and the number being free are checked.
    if (Contador(Numero) == 0)
        return Siguiente(Numero, [this](const QString& s, QString& u) { u = Ultimo(dm_, Documento::TicketVentas, s); });
    const bool comprueba = estado == TEstadoCabecera::Insertando || Numero != anterior;
    if (comprueba && Existe(dm_, Documento::TicketVentas, Numero))
        return TCampoCabecera::Rechazo(QStringLiteral("Ya Existe Ticket con este Número ..."));
    return {};
}

TCampoCabecera ReglasCabeceraVentas::NumerosObligatorios(const QString& Columna, const QString& Albaran,
                                                         const QString& Factura, const QString& Ticket,
                                                         bool peluqueria) {
    // With peluqueria neither number is required.
    if (peluqueria) return {};
    // Leaving FACTURA or TICKET with all three numbers empty is refused; leaving TICKET also needs
    // the ticket itself.
    if ((Columna == QLatin1String("FACTURA") || Columna == QLatin1String("TICKET")) && Vacio(Factura) &&
        Vacio(Albaran) && Vacio(Ticket))
        return TCampoCabecera::Rechazo(QStringLiteral("Albarán o Factura Obligatorios ..."));
    if (Columna == QLatin1String("TICKET") && Vacio(Ticket))
        return TCampoCabecera::Rechazo(QStringLiteral("Ticket Obligatorio ..."));
    return {};
}

// ---------------------------------------------------------------------------------------------
// Date

TCampoCabecera ReglasCabeceraVentas::ValidaFechaDocumento(const QString& Fecha, const QString& Periodo,
                                                          const QString& Factura, bool noControlaIva, bool naviera) {
    const QString diaMes = SinBarras(Fecha);
    // A day the period's year lacks (29/02) is no date either.
    const int ano = FuncionesTexto::TextoToEntero(Periodo);
    // The year is the period read as an integer, so "2902" is refused in a period whose year has
    // no 29 February.
    const QDate fecha(ano, FuncionesTexto::TextoToEntero(diaMes.mid(2, 2)),
                      FuncionesTexto::TextoToEntero(diaMes.left(2)));
    if (diaMes.size() != 4 || !FuncionesFechas::EsFecha(diaMes) || !fecha.isValid())
        return TCampoCabecera::Rechazo(QStringLiteral("Fecha Incorrecta ..."));

    // A date outside the VAT term is accepted only if the user answers Ok; Cancel refuses it with
    // no grid text.
    if (!noControlaIva && !procesos_.DentroPlazoIva(diaMes, 1) &&
        core::mensaje(TipoMensaje::Aviso,
                      QStringLiteral("Periodo de Iva ya Liquidado, desea Ud Continuar Igualmente ..."),
                      Botones::OkCancel) != Respuesta::Ok)
        return TCampoCabecera::Rechazo();

    // Only with naviera and an invoice number: a later last date in the same series brings a
    // warning, and the date is still accepted.
    if (naviera && !Vacio(Factura)) {
        try {
            const QDate ultima = CodigosCabeceraVentas::UltimaFechaFactura(dm_.DataFactu, Periodo, Factura.left(1));
            if (ultima.isValid() && ultima > fecha)
                core::mensaje(TipoMensaje::Aviso, QStringLiteral("Ojo Fecha No Correlativa ..."));
        } catch (const std::exception& ex) {
            // The date is not taken unchecked; the column's handler shows the failure.
            qCWarning(lcVentas) << "Última fecha de la serie" << Factura.left(1) << "sin leer:" << ex.what();
            throw;
        }
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Coded columns

namespace {

struct ColumnaCodigo {
    const char* Columna;
    // Busqueda is the search kind the grid opens for code 0; Existe is the data module's lookup
    // called on the typed code.
    int Busqueda;
    bool (TDMFactu::*Existe)(qint32);
    const char* Rechazo;
};

// REPRESENTANTE and COLABORADOR share the same search kind, lookup and text.
const ColumnaCodigo kColumnasCodigo[] = {
    // The one a new user meets with several warehouses: it says where they are kept.
    {"ALMACEN", 9, &TDMFactu::ExisteAlmacen,
     "Almacen No Valido\nLos Almacenes se Dan de Alta en Tablas → Almacenes ..."},
    {"FORMAPAGO", 1, &TDMFactu::ExisteFormaPago, "Forma de Pago No Valida"},
    {"REPRESENTANTE", 10, &TDMFactu::ExisteRepresentante, "Representante No Valido"},
    {"COLABORADOR", 10, &TDMFactu::ExisteRepresentante, "Representante No Valido"},
    {"CENTROCOSTE", 20, &TDMFactu::ExisteCentroCoste, "Centro Coste No Valido"},
    {"ZONAVENTA", 21, &TDMFactu::ExisteZonaVenta, "Zona de Venta No Valido"},
    {"AGENCIATTE", 23, &TDMFactu::ExisteAgencia, "Agencia de TTe No Valida"},
    {"DIVISA", 22, &TDMFactu::ExisteDivisa, "Divisa No Valida"},
};

// The callers treat a null result as a column with no code check.
const ColumnaCodigo* BuscaColumna(const QString& Columna) { return EntradaColumna(kColumnasCodigo, Columna); }

}  // namespace

int ReglasCabeceraVentas::TipoBusquedaColumna(const QString& Columna) {
    const ColumnaCodigo* col = BuscaColumna(Columna);
    return col ? col->Busqueda : -1;
}

TCampoCabecera ReglasCabeceraVentas::ValidaCodigoColumna(const QString& Columna, qint32 Codigo) {
    const ColumnaCodigo* col = BuscaColumna(Columna);
    // A column outside the table is accepted with no lookup.
    if (!col) return {};
    // A code nobody could read is neither valid nor "No Valido": the failure goes to the column's
    // handler, which shows it.
    const bool existe = (dm_.*(col->Existe))(Codigo);
    return existe ? TCampoCabecera{} : TCampoCabecera::Rechazo(QString::fromUtf8(col->Rechazo));
}

// ---------------------------------------------------------------------------------------------
// Customer, exchange rate, export

TCampoCabecera ReglasCabeceraVentas::ValidaPermitirAlbaran(const QString& PermitirAlbaran, const QString& Factura) {
    // Only a trimmed value of exactly "No" on a header with no invoice is refused, after the error
    // box.
    if (PermitirAlbaran.trimmed() != QLatin1String("No") || !Vacio(Factura)) return {};
    core::mensaje(TipoMensaje::Error, QStringLiteral("Obligado a este Cliente Factura Directa ..."));
    return TCampoCabecera::Rechazo();
}

TCampoCabecera ReglasCabeceraVentas::ValidaExportacion(const QString& Exportacion) {
    bool ok = false;
    // For example " 3 " is accepted, while "0", "10" or "x" is refused with no text.
    const int n = Exportacion.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 9 ? TCampoCabecera{} : TCampoCabecera::Rechazo();
}

// ---------------------------------------------------------------------------------------------
// Posting

void ReglasCabeceraVentas::CompletaFechas(TCabeceraVentas& c) {
    // The typed day and month are completed with the period's year. When there is an invoice only
    // FechaFra is set, and the delivery note and ticket dates are left as they were.
    const QString completa = FuncionesFechas::CompletaFecha(SinBarras(c.FechaDocumento), c.Periodo);
    if (!Vacio(c.Factura)) {
        c.FechaFra = completa;
        return;
    }
    // Without an invoice, the delivery note and ticket dates are each set when their number is
    // present, so both can be set together.
    if (!Vacio(c.Albaran)) c.FechaAlb = completa;
    if (!Vacio(c.Ticket)) c.FechaTic = completa;
}
