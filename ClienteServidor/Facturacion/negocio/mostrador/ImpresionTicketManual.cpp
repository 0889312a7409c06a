/*
 * Prints a ticket saved by hand through the counter's "Ventas" design and fills in the design's
 * special fields as it draws. ImprimeTicket opens the temporary header FTemCabVentas on the
 * written ticket and calls RTicketAlCambioCabecera to reopen the lines. It then switches to the
 * ticket printer found by name, loads the design chosen by the first line's article and sends the
 * copies; the ticket is marked listed after the first copy, and the paper is cut after each copy
 * when asked. The constructor wires RTicket's draw events to the RTicketAlPintar* handlers, which
 * adjust values from the same header and line sets. periodo_ carries the period from ImprimeTicket
 * to the line reopening, and the printer that was current before is made current again, when there
 * was one.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicketManual.h"

#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LecturasTicket.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"

namespace {

using LecturasTicket::CampoTeleventa;
using LecturasTicket::EsSi;
using LecturasTicket::Numero;
using LecturasTicket::Texto;

}  // namespace

// The options are read once from the configuration items and the sales and module options. Copies
// are never fewer than 1, so an item that reads as 0 or less gives 1. The codes are trimmed so
// that the later exact comparisons with customer and article codes match.
OpcionesTicketManual OpcionesTicketManual::DelPrograma() {
    OpcionesTicketManual o;
    TDMFactu& dm = DMFactu();
    const OpcionesVentas& op = OpVentas();
    o.CortePapel = EsSi(dm.SacaItemConfiguracion(QStringLiteral("CortePapelTPV")));
    o.Copias = std::max(1, FuncionesTexto::TextoToEntero(dm.SacaItemConfiguracion(QStringLiteral("CopiasTicketTPV"))));
    o.Tactil = EsSi(QString(op.PantallaTactilCV));
    // The match is exact after trimming, so "Por articulo" with a different case does not turn on
    // the summed lines.
    o.PorArticulo = QString(op.AcumularLV).trimmed() == QLatin1String("Por Articulo");
    // Either discount option makes the summed query keep the discount apart.
    o.DescuentoLineas = EsSi(QString(op.DescuentoArticuloLV)) || EsSi(QString(op.DescuentoClienteLV));
    o.Textil = EsSi(QString(OpModulos().TextilTX));
    o.CuentaContado = QString(op.CtaTpvCV).trimmed();
    o.ArticuloAbono = QString(op.ArticuloAbonoLV).trimmed();
    o.ArticuloACuenta = QString(op.ArticuloACuentaLV).trimmed();
    o.TramoPeriodo = TAp().TramoPeriodo;
    return o;
}

ImpresionTicketManual::ImpresionTicketManual() : ImpresionTicketManual(negocio::ModulosDelPrograma()) {}

// Both header and footer read the header source and the body reads the line source. Every draw
// event is routed to this object's handlers through a captured this, so the object must outlive
// any print of RTicket; copying is deleted for that reason.
ImpresionTicketManual::ImpresionTicketManual(ModulosDatos& Modulos) : m_(Modulos) {
    TDMFactu& dm = m_.DMFactu();
    STemCabVentas.setDataSet(&dm.FTemCabVentas);
    STemLinVentas.setDataSet(&dm.FTemLinVentas);
    RTicket.TablaCabecera = RTicket.TablaPie = &STemCabVentas;
    RTicket.TablaLinea = &STemLinVentas;
    RTicket.TipoSalida = tsTicketeraWindows;
    RTicket.TipoImpresora = tiWindows;
    RTicket.PapelImpresora = piA4;
    RTicket.LineasPagina = 64;
    RTicket.ColumnasPagina = 80;
    RTicket.Lineas1Cuerpo = 15;
    RTicket.LineasUCuerpo = 55;
    RTicket.Lineas1Pie = 56;
    RTicket.LineasUPie = 64;
    RTicket.CuerpoInfinito = true;
    RTicket.Copias = 1;
    RTicket.PintaCeros = false;
    RTicket.Cuadricula = false;
    // The design's own copy count is forced to 1 because ImprimeTicket's loop makes the copies;
    // otherwise each pass would multiply them.
    RTicket.AlCargarNumeroCopias = [](TIBReportDocGet& r) { r.Copias = 1; };
    RTicket.AlCambioCabecera = [this](TIBReportDocGet&) { RTicketAlCambioCabecera(); };
    RTicket.AlPintarCabecera = [this](TIBReportDocGet&, const QString& c, QVariant& v) {
        RTicketAlPintarCabecera(c, v);
    };
    RTicket.AlPintarLineas = [this](TIBReportDocGet&, const QString& c, QVariant& v) { RTicketAlPintarLineas(c, v); };
    RTicket.AlPintarPie = [this](TIBReportDocGet&, const QString& c, QVariant& v) { RTicketAlPintarPie(c, v); };
    RTicket.AlPintarTexto = [this](TIBReportDocGet&, QVariant& v, TFuenteCampo&) { RTicketAlPintarTexto(v); };
}

// Worked numbers: a delivery note with Copias 1 gives 2, with Copias 3 gives 3; a plain ticket
// with Copias 0 gives 1.
int ImpresionTicketManual::Impresiones(bool Albaran, int Copias) { return std::max(Albaran ? 2 : 1, Copias); }

// The lines are reopened for the ticket in the current header row. A touch station summing "Por
// Articulo" gets them grouped by article and price, with the discount apart when DescuentoLineas
// is set. Any other station gets the plain line order, never the kitchen filter. The period comes
// from periodo_, so this must run after ImprimeTicket has set it.
void ImpresionTicketManual::RTicketAlCambioCabecera() {
    TDMFactu& dm = m_.DMFactu();
    const QString ticket = Texto(dm.FTemCabVentas, QStringLiteral("Ticket"));
    LecturasTicket::Reabre(dm.FTemLinVentas,
                           Opciones.Tactil && Opciones.PorArticulo
                               ? ImpresionTicket::ConsultaLineasPorArticulo(dm, ticket, periodo_,
                                                                            Opciones.DescuentoLineas)
                               : ImpresionTicket::ConsultaLineas(dm, ImpresionTicket::Documento::Ticket, ticket,
                                                                 periodo_, false));
}

void ImpresionTicketManual::RTicketAlPintarCabecera(const QString& Campo, QVariant& Valor) {
    // The name is upper-cased so the comparisons below ignore case; SacaCampoContado still gets
    // the name as the design wrote it.
    const QString campo = Campo.toUpper();
    if (campo.isEmpty()) return;
    const fb::DataSet& c = m_.DMFactu().FTemCabVentas;
    try {
        // For a textile shop this is the highest discount among the document's lines. An empty
        // read leaves an empty value, so no discount caption prints.
        if (Opciones.Textil && campo == QLatin1String("DESCUENTOPARACABECERA")) {
            const QString d =
                filas::LeeTexto(m_.DMFactu().DataFactu,
                                {QStringLiteral("select Max( Descuento ) as Descuento from LinVentas"),
                                 QStringLiteral(" where Documento = :InDocumento")},
                                {{QStringLiteral("InDocumento"), fb::Value(Numero(c, QStringLiteral("Documento")))}});
            Valor = d.isEmpty() ? QString() : QStringLiteral("Descuento Cliente : ") + d;
        }
        if (campo == QLatin1String("NOMBREMESA")) {
            // The table name is the seventh comma-separated part (index 6) of the table item:
            // "a,b,c,d,e,f,Terraza" gives "Terraza". A missing or blank part prints "BARRA".
            const QString nombre = LecturasTicket::ItemMesa(m_.DMFactu().DataFactu, c).section(u',', 6, 6).trimmed();
            Valor = nombre.isEmpty() ? QStringLiteral("BARRA") : nombre;
        }
        // This runs for every field after the two rules above, so it gets the last word on the
        // value.
        CampoTeleventa(m_.DMFactu().DataFactu, campo, c, Valor);
        // The cash-customer values apply only when a cash account is configured and the header's
        // customer is that account.
        if (!Opciones.CuentaContado.isEmpty() && Texto(c, QStringLiteral("Cliente")) == Opciones.CuentaContado)
            m_.DMProcesos().SacaCampoContado(Valor, Campo, Numero(c, QStringLiteral("Documento")), QStringLiteral("N"));
    } catch (const std::exception& e) {
        // A printed value never stops the print.
        qCWarning(lcNegocio) << "Campo" << Campo << "del ticket manual sin leer:" << e.what();
    }
}

// An empty field name leaves the value untouched.
void ImpresionTicketManual::RTicketAlPintarLineas(const QString& Campo, QVariant& Valor) {
    if (Campo.isEmpty()) return;
    const fb::DataSet& l = m_.DMFactu().FTemLinVentas;
    // The field is read from the current line only when the set is open and has rows. A null value
    // prints as empty text, and a name not in the set keeps the design's value. ValorLinea then
    // applies the free-text and article-code rules, with no extended description and never as a
    // gift ticket.
    const fb::Field* f = l.active() && !l.isEmpty() ? l.findField(Campo) : nullptr;
    if (f) Valor = f->isNull() ? QString() : f->asString();
    Valor = ImpresionTicket::ValorLinea(Campo, Valor, Texto(l, QStringLiteral("Articulo")),
                                        Texto(l, QStringLiteral("Denominacion")), Texto(l, QStringLiteral("Textos")),
                                        QString(), false);
}

void ImpresionTicketManual::RTicketAlPintarPie(const QString& Campo, QVariant& Valor) {
    try {
        // Footer fields pass only through the telesales rule; a failure is logged, and the value
        // keeps what it had.
        CampoTeleventa(m_.DMFactu().DataFactu, Campo.toUpper(), m_.DMFactu().FTemCabVentas, Valor);
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Campo" << Campo << "del pie del ticket manual sin leer:" << e.what();
    }
}

void ImpresionTicketManual::RTicketAlPintarTexto(QVariant& Valor) {
    // Null texts are left as they are; the others get the VAT-rate wording of
    // Opciones.TramoPeriodo.
    if (Valor.isNull()) return;
    Valor = ImpresionTicket::TextoTramo(Valor.toString(), Opciones.TramoPeriodo);
}

ResultadoImpresionTicket ImpresionTicketManual::ImprimeTicket(const QString& NumeroTicket, const QString& Periodo) {
    ResultadoImpresionTicket resultado;
    SistemaImpresoras& impresoras = EntornoImp().Impresoras();
    // The current printer is remembered before anything can change it, so every exit below can put
    // it back.
    const int anterior = impresoras.Actual();
    periodo_ = Periodo;
    try {
        TDMFactu& dm = m_.DMFactu();
        // The compressed mode left from an earlier print is switched off before each run.
        RTicket.TicketComprimido = false;
        TIBDataGet& cab = dm.FTemCabVentas;
        LecturasTicket::Reabre(cab, ImpresionTicket::ConsultaCabecera(m_.DMFactu(), ImpresionTicket::Documento::Ticket,
                                                                      NumeroTicket, Periodo));
        // With no header row nothing prints and the result keeps Impreso false.
        if (cab.isEmpty()) {
            qCWarning(lcNegocio) << "Sin ticket manual que imprimir:" << NumeroTicket << Periodo;
            if (anterior >= 0) impresoras.PonActual(anterior);
            return resultado;
        }
        // The lines must be open before FormatoTicket reads the first line's article.
        RTicketAlCambioCabecera();
        const int ticketera = ImpresionTicket::ImpresoraTicket(impresoras.Impresoras());
        // When no installed printer's name qualifies, the current printer is kept.
        if (ticketera >= 0) impresoras.PonActual(ticketera);
        const int formato = ImpresionTicket::FormatoTicket(Texto(dm.FTemLinVentas, QStringLiteral("Articulo")),
                                                           Opciones.ArticuloAbono, Opciones.ArticuloACuenta);
        bool existe = false;
        // The 5 is the ticket document type, Documento::Ticket. When no design exists for the
        // format, nothing prints and the empty result is returned.
        dm.CargaDisenoDocumento(QStringLiteral("Ventas"), static_cast<qint16>(formato), 5, RTicket, existe);
        if (existe) {
            // With automatic output off, the user picks the output; a cancelled choice gives zero
            // copies.
            RTicket.SalidaAutomatica = false;
            RTicket.SeleccionaSalida();
            // A header whose Albaran field is not blank goes out at least twice.
            const bool albaran = !Texto(cab, QStringLiteral("Albaran")).isEmpty();
            const int veces = RTicket.Cancelado ? 0 : Impresiones(albaran, Opciones.Copias);
            for (int vez = 0; vez < veces; ++vez) {
                // The loop stops at the first copy that fails, so Copias counts only the copies
                // that went out.
                if (!ImpresionTicket::ImprimeCopia(m_, RTicket, STemCabVentas, STemLinVentas)) break;
                ++resultado.Copias;
                // The printed mark is written once, right after the first copy succeeds.
                if (vez == 0) dm.MarcaTicketListado(NumeroTicket.trimmed(), Periodo);
                resultado.Impreso = true;
                // TipoSalida is read after SeleccionaSalida, so the cut follows the output the
                // user chose: only a printer or a Windows ticket printer gets cuts.
                if (Opciones.CortePapel &&
                    (RTicket.TipoSalida == tsImpresora || RTicket.TipoSalida == tsTicketeraWindows)) {
                    m_.DMProcesos().CortaPapel();
                    ++resultado.Cortes;
                }
            }
        }
    } catch (const std::exception& e) {
        // The window's command tells the user; the printer chosen before comes back either way.
        qCWarning(lcNegocio) << "Impresión del ticket manual" << NumeroTicket << "fallida:" << e.what();
        // The exception is logged, the earlier printer restored and the exception passed on to the
        // caller.
        if (anterior >= 0) impresoras.PonActual(anterior);
        throw;
    }
    if (anterior >= 0) impresoras.PonActual(anterior);
    return resultado;
}
