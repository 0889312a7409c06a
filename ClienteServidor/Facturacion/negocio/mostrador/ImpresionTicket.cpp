/*
 * Prints sales tickets, delivery notes and invoices through the report RTicket, which reads the
 * temporary header and line datasets of TDMFactu. A press opens the header by type, number and
 * period, then the lines from that header's number. It picks a design format and printer, prints
 * the copies, cuts paper and marks the ticket listed. The constructor wires the report's data
 * sources and paint callbacks, and those callbacks rewrite printed fields using the tipo_,
 * periodo_ and TicketRegalo set by the press. Print failures are logged, never thrown, so the
 * written sale stands; a variant hides the return lines around a ticket press and restores them
 * afterwards.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"

#include <QPrinter>
#include <QRegularExpression>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicketSimplificada.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LecturasTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"

// Stands in for every amount or discount hidden on a gift ticket, both in the lines and in the
// footer.
const QString ImpresionTicket::kEstrellas = QStringLiteral("*******************");

namespace {

using LecturasTicket::EsSi;
using LecturasTicket::Rebobina;
using LecturasTicket::Texto;

}  // namespace

// Uses the program's own modules, so a default-built printer shares the program's TDMFactu
// datasets.
ImpresionTicket::ImpresionTicket() : ImpresionTicket(negocio::ModulosDelPrograma()) {}

ImpresionTicket::ImpresionTicket(ModulosDatos& Modulos) : m_(Modulos) {
    Conecta();
    // The direct simplified invoice bypasses RTicket and its designs, printing on the printer
    // currently selected in the print layer; ImprimeTicket uses it only when "ImprimeDirectoTPV"
    // is "Si".
    FacturaSimplificada = [this](fb::DataSet& cabecera, fb::DataSet& lineas) {
        QPrinter impresora;
        impresora.setPrinterName(EntornoImp().Impresoras().NombreActual());
        ImpresionTicketSimplificada::Imprime(impresora,
                                             ImpresionTicketSimplificada::Lee(m_.DMFactu(), cabecera, lineas));
    };
}

void ImpresionTicket::Conecta() {
    TDMFactu& dm = m_.DMFactu();
    // Header and footer both read the one header dataset, so footer fields see the same record the
    // header printed.
    STemCabVentas.setDataSet(&dm.FTemCabVentas);
    STemLinVentas.setDataSet(&dm.FTemLinVentas);
    RTicket.TablaCabecera = RTicket.TablaPie = &STemCabVentas;
    RTicket.TablaLinea = &STemLinVentas;
    RTicket.AlPintarLineas = [this](TIBReportDocGet&, const QString& c, QVariant& v) { AlPintarLineas(c, v); };
    RTicket.AlPintarCabecera = [this](TIBReportDocGet&, const QString& c, QVariant& v) { AlPintarCabecera(c, v); };
    // On a textile gift ticket the footer's totals, payment and change are masked; a footer field
    // ending in TELEVENTA is resolved as a header field so the telesale data prints there too.
    RTicket.AlPintarPie = [this](TIBReportDocGet&, const QString& c, QVariant& v) {
        const QString campo = c.toUpper();
        if (TicketRegalo && EsSi(OpModulos().TextilTX)) {
            for (const char* oculto :
                 {"BASE2", "IVA2", "TOTALES", "PRECIOIVAINCLUIDO", "TOTALIVAINCLUIDO", "ENTREGA", "DEVUELTA"})
                if (campo == QLatin1String(oculto)) v = kEstrellas;
        }
        if (campo.endsWith(QLatin1String("TELEVENTA"))) AlPintarCabecera(c, v);
    };
    // Every printed text passes through TextoTramo, which changes nothing unless the period's
    // tramo is 2.
    RTicket.AlPintarTexto = [](TIBReportDocGet&, QVariant& v, TFuenteCampo&) {
        v = TextoTramo(v.toString(), TAp().TramoPeriodo);
    };
    // One copy unless the document is an invoice with CopiasFacturas above 1: CopiasFacturas 3
    // gives 3 for an invoice and 1 for a ticket.
    RTicket.AlCargarNumeroCopias = [this](TIBReportDocGet& r) {
        r.Copias = 1;
        const int copias =
            static_cast<int>(LecturasTicket::Numero(m_.DMFactu().FTemCabVentas, QStringLiteral("CopiasFacturas")));
        if (tipo_ == Documento::Factura && copias > 1) r.Copias = copias;
    };
}

// ---- rules

SentenciaSQL ImpresionTicket::ConsultaCabecera(TDMFactu& Factu, Documento Tipo, const QString& Numero,
                                               const QString& Periodo) {
    // An invoice header is filtered and grouped by period and invoice; tickets and delivery notes
    // go through the document header query below.
    if (Tipo == Documento::Factura) {
        SentenciaSQL s = Factu.MontaSQLCabeceraVentas(TDMFactu::CabeceraVentas::Factura);
        s << QStringLiteral(" and C.Factura = :InNumeroTicket") << QStringLiteral(" and C.Periodo = :InPeriodo")
          << QStringLiteral("Group by C.Periodo, C.Factura") << QStringLiteral("Order by C.Periodo, C.Factura");
        s.Parametro(QStringLiteral("InNumeroTicket"), Numero.trimmed());
        s.Parametro(QStringLiteral("InPeriodo"), Periodo);
        return s;
    }
    SentenciaSQL s = Factu.MontaSQLCabeceraVentas(TDMFactu::CabeceraVentas::Documento);
    s << QStringLiteral(" and C.Periodo = :InPeriodo")
      << (Tipo == Documento::Ticket ? QStringLiteral(" and C.Ticket = :InNumeroTicket")
                                    : QStringLiteral(" and C.Albaran = :InNumeroTicket"))
      << QStringLiteral("Group by C.Periodo, Ticket, Factura, Albaran, Pedido");
    s.Parametro(QStringLiteral("InNumeroTicket"), Numero.trimmed());
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    return s;
}

SentenciaSQL ImpresionTicket::ConsultaLineas(TDMFactu& Factu, Documento Tipo, const QString& Numero,
                                             const QString& Periodo, bool Cocina) {
    SentenciaSQL s = Factu.MontaSQLLineasVentas();
    switch (Tipo) {
        case Documento::Ticket:
            s << QStringLiteral(" and C.Ticket = :InNumeroTicket") << QStringLiteral(" Order by L.Primario");
            break;
        case Documento::Albaran:
            s << QStringLiteral(" and C.Albaran = :InNumeroTicket");
            // For the kitchen, a delivery note leaves out lines whose z(L.Precio) is zero.
            if (Cocina) s << QStringLiteral(" and z( L.Precio ) <> 0");
            s << QStringLiteral(" Order by L.Primario");
            break;
        case Documento::Factura:
            // Invoice lines are ordered by the article's Estadistica first, so lines of one group
            // print together.
            s << QStringLiteral(" and C.Factura = :InNumeroTicket")
              << QStringLiteral(" Order by A.Estadistica, L.Primario ");
            break;
    }
    s.Parametro(QStringLiteral("InNumeroTicket"), Numero.trimmed());
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    return s;
}

// Collapses a ticket's lines per article and price; with Descuento the discount joins the group,
// so one article sold at two discounts prints as two lines.
SentenciaSQL ImpresionTicket::ConsultaLineasPorArticulo(TDMFactu& Factu, const QString& Ticket, const QString& Periodo,
                                                        bool Descuento) {
    SentenciaSQL s = Factu.MontaSQLLineasTicket();
    const QStringList select = s.Lineas;
    // Grouped and ordered by the positions of the select's columns.
    const QString grupo =
        FuncionesTexto::PosicionesEnStringList(Descuento ? QStringLiteral("Articulo, Ticket, Precio, Descuento")
                                                         : QStringLiteral("Articulo, Ticket, Precio"),
                                               select);
    // Lines with z(L.Precio) zero are dropped, and the having clause drops articles whose units
    // net to zero under z, such as a sale and its return.
    s << QStringLiteral(" and C.Ticket = :InNumeroTicket") << QStringLiteral(" and z( L.Precio ) <> 0")
      << QStringLiteral(" group by ") + grupo << QStringLiteral(" having z(sum(L.TotalUnidades)) <> 0")
      << QStringLiteral(" Order by ") + FuncionesTexto::PosicionesEnLista(QStringLiteral("OrdenPlato"), select);
    s.Parametro(QStringLiteral("InNumeroTicket"), Ticket.trimmed());
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    return s;
}

// Format 2 when the first article is the credit article, 3 when it is the on-account article, 1
// otherwise; an empty article always gives 1, and the credit test wins when both articles match.
int ImpresionTicket::FormatoTicket(const QString& PrimerArticulo, const QString& ArticuloAbono,
                                   const QString& ArticuloACuenta) {
    const QString articulo = PrimerArticulo.trimmed();
    if (!articulo.isEmpty() && articulo == ArticuloAbono.trimmed()) return 2;
    if (!articulo.isEmpty() && articulo == ArticuloACuenta.trimmed()) return 3;
    return 1;
}

// Picks the last printer whose name contains "Ticket", then lets any containing "TicketeraW"
// override it; -1 when none. For HP, Ticket1, TicketeraW, Ticket2 the first loop gives 3 and the
// second 2.
int ImpresionTicket::ImpresoraTicket(const QStringList& Impresoras) {
    int elegida = -1;
    for (int i = 0; i < Impresoras.size(); ++i)
        if (Impresoras.at(i).contains(QLatin1String("Ticket"), Qt::CaseInsensitive)) elegida = i;
    for (int i = 0; i < Impresoras.size(); ++i)
        if (Impresoras.at(i).contains(QLatin1String("TicketeraW"), Qt::CaseInsensitive)) elegida = i;
    return elegida;
}

// At most two prints: a delivery note or any copy count above 1 gives 2, so Copias 5 still prints
// twice.
int ImpresionTicket::Impresiones(bool Albaran, int Copias) { return Albaran || Copias > 1 ? 2 : 1; }

QString ImpresionTicket::TextoTramo(const QString& Texto, int Tramo) {
    // Any tramo other than 2, and empty text, pass unchanged.
    if (Texto.isEmpty() || Tramo != 2) return Texto;
    // A rate alone ("16", "7", "7%", "IVA 7 %"): the digits are a whole number, not part of a
    // date, a code or an amount.
    static const QRegularExpression tasaSola(QStringLiteral("^\\s*(16|7)\\s*%?\\s*$"));
    static const QRegularExpression tasaPorcentaje(QStringLiteral("(?<![0-9.,/])7(\\s?)%"));
    QString t = Texto;
    // Short texts are rewritten only when they are a rate alone: "16" becomes "18", "7%" becomes
    // "8%", and any surrounding spaces are kept.
    if (t.size() < 5) {
        const QRegularExpressionMatch m = tasaSola.match(t);
        if (m.hasMatch()) t.replace(m.capturedStart(1), m.capturedLength(1), m.captured(1) == "16" ? "18" : "8");
        return t;
    }
    // In longer texts only a 7 followed by % (with at most one space) becomes 8, keeping the
    // space: "IVA 7 %" gives "IVA 8 %". "17%" and "1,7%" are left alone because of the
    // look-behind.
    t.replace(tasaPorcentaje, QStringLiteral("8\\1%"));
    return t;
}

QVariant ImpresionTicket::ValorLinea(const QString& Campo, const QVariant& Valor, const QString& Articulo,
                                     const QString& Denominacion, const QString& Textos, const QString& Ampliacion,
                                     bool Regalo) {
    // The steps run in order and later ones win: a non-empty Ampliacion replaces the Denominacion
    // even after Textos or gift masking. For Articulo "$VAR", Textos "Corte" and no Ampliacion,
    // Denominacion prints "Corte" and Articulo prints empty.
    const QString campo = Campo.toUpper();
    QVariant v = Valor;
    const bool libre = Articulo.contains(u'$') || Denominacion.contains(u'$');
    if (campo == QLatin1String("DENOMINACION") && libre && !Textos.trimmed().isEmpty()) v = Textos;
    if (campo == QLatin1String("ARTICULO") && Articulo.contains(u'$')) v = QString();
    if (Regalo) {
        for (const char* oculto :
             {"IMPORTE", "PRECIO", "PRECIOCONIVA", "PRECIOIVAINCLUIDO", "CUOTAIVA", "TOTALIVAINCLUIDO", "TOTAL"})
            if (campo == QLatin1String(oculto)) v = kEstrellas;
        // Any field whose name contains DESCUENTO is masked as well, whatever its exact name.
        if (campo.contains(QLatin1String("DESCUENTO"))) v = kEstrellas;
    }
    if (campo == QLatin1String("DENOMINACION") && !Ampliacion.trimmed().isEmpty()) v = Ampliacion;
    return v;
}

// ---- printed values

void ImpresionTicket::AlPintarLineas(const QString& Campo, QVariant& Valor) {
    const fb::DataSet& l = m_.DMFactu().FTemLinVentas;
    // A gift ticket hides amounts only in the textile edition; elsewhere TicketRegalo has no
    // effect on the lines.
    const bool regalo = TicketRegalo && EsSi(OpModulos().TextilTX);
    Valor = ValorLinea(Campo, Valor, Texto(l, QStringLiteral("Articulo")), Texto(l, QStringLiteral("Denominacion")),
                       Texto(l, QStringLiteral("Textos")), Texto(l, QStringLiteral("Ampliacion")), regalo);
}

void ImpresionTicket::AlPintarCabecera(const QString& Campo, QVariant& Valor) {
    const QString campo = Campo.toUpper();
    const fb::DataSet& c = m_.DMFactu().FTemCabVentas;
    try {
        if (campo == QLatin1String("NOMBREMESA")) {
            // No item is the bar; an item without a name leaves the name empty.
            const QString item = LecturasTicket::ItemMesa(m_.DMFactu().DataFactu, c);
            // The table name is the seventh comma-separated item of the table's entry:
            // "a,b,c,d,e,f,Terraza 3" prints "Terraza 3".
            Valor = item.isEmpty() ? QStringLiteral("BARRA") : item.section(u',', 6, 6).trimmed();
            return;
        }
        // Every other header field goes to the telesale lookup, which may leave Valor as it came.
        LecturasTicket::CampoTeleventa(m_.DMFactu().DataFactu, campo, c, Valor);
    } catch (const std::exception& e) {
        // A printed value never stops the print.
        qCWarning(lcNegocio) << "Campo" << Campo << "del ticket sin leer:" << e.what();
    }
}

// ---- runs

void ImpresionTicket::AbreCabecera(Documento Tipo, const QString& Numero, const QString& Periodo) {
    // Replaces the header dataset's query and opens it; AbreLineas depends on this header being
    // current.
    LecturasTicket::Reabre(m_.DMFactu().FTemCabVentas, ConsultaCabecera(m_.DMFactu(), Tipo, Numero, Periodo));
}

// Needs tipo_ and periodo_ set and the header already open, since the lines' number comes from
// that header record.
void ImpresionTicket::AbreLineas() {
    const fb::DataSet& c = m_.DMFactu().FTemCabVentas;
    // The laboratory edition's header names the ticket number "Orden".
    const QString ticket =
        c.findField(QStringLiteral("Ticket")) ? Texto(c, QStringLiteral("Ticket")) : Texto(c, QStringLiteral("Orden"));
    const QString numero = tipo_ == Documento::Ticket    ? ticket
                           : tipo_ == Documento::Albaran ? Texto(c, QStringLiteral("Albaran"))
                                                         : Texto(c, QStringLiteral("Factura"));
    const OpcionesVentas& op = OpVentas();
    // Per-article lines apply only to tickets on the touch-screen counter with AcumularLV set to
    // "Por Articulo"; delivery notes and invoices always list every line.
    const bool porArticulo = tipo_ == Documento::Ticket && QString(op.PantallaTactilCV) == QLatin1String("Si") &&
                             QString(op.AcumularLV) == QLatin1String("Por Articulo");
    const bool descuento =
        QString(op.DescuentoArticuloLV) == QLatin1String("Si") || QString(op.DescuentoClienteLV) == QLatin1String("Si");
    LecturasTicket::Reabre(m_.DMFactu().FTemLinVentas,
                           porArticulo ? ConsultaLineasPorArticulo(m_.DMFactu(), numero, periodo_, descuento)
                                       : ConsultaLineas(m_.DMFactu(), tipo_, numero, periodo_, Opciones.Cocina));
}

// Invoices load design kind 0 and other documents kind 5; the result says whether a design of that
// format exists, and with none nothing prints.
bool ImpresionTicket::CargaDiseno(int Formato, Documento Tipo) {
    bool existe = false;
    m_.DMFactu().CargaDisenoDocumento(QStringLiteral("Ventas"), static_cast<qint16>(Formato),
                                      Tipo == Documento::Factura ? 0 : 5, RTicket, existe);
    return existe;
}

// An invoice passed here prints as a ticket, since tipo_ only takes Albaran or Ticket. The current
// printer is saved and restored at the end, even after a failure.
ResultadoImpresionTicket ImpresionTicket::ImprimeTicket(Documento Tipo, const QString& Numero, const QString& Periodo,
                                                        bool ImprimeNegativo) {
    ResultadoImpresionTicket resultado;
    SistemaImpresoras& impresoras = EntornoImp().Impresoras();
    const int anterior = impresoras.Actual();
    tipo_ = Tipo == Documento::Albaran ? Documento::Albaran : Documento::Ticket;
    periodo_ = Periodo;
    try {
        TDMFactu& dm = m_.DMFactu();
        RTicket.TicketComprimido = Opciones.TicketComprimido;
        AbreCabecera(tipo_, Numero, Periodo);
        // With no header nothing prints and the result stays empty; the printer has not been
        // changed yet.
        if (dm.FTemCabVentas.isEmpty()) {
            qCWarning(lcNegocio) << "Sin documento que imprimir:" << Numero << Periodo;
            TicketRegalo = false;
            return resultado;
        }
        AbreLineas();
        // The direct simplified print neither marks the ticket listed nor cuts paper, and it
        // counts as one copy.
        if (FacturaSimplificada && EsSi(dm.SacaItemConfiguracion(QStringLiteral("ImprimeDirectoTPV")))) {
            FacturaSimplificada(dm.FTemCabVentas, dm.FTemLinVentas);
            TicketRegalo = false;
            resultado.Impreso = true;
            resultado.Copias = 1;
            return resultado;
        }
        // The ticket printer, when one is found, becomes current only for this press.
        if (!Opciones.NoImpresoraTicket) {
            const int ticketera = ImpresoraTicket(impresoras.Impresoras());
            if (ticketera >= 0) impresoras.PonActual(ticketera);
        }
        // Delivery notes always use format 5; tickets take their format from the first line's
        // article, which tells credit and on-account tickets apart.
        const int formato = tipo_ == Documento::Albaran
                                ? 5
                                : FormatoTicket(Texto(dm.FTemLinVentas, QStringLiteral("Articulo")),
                                                OpVentas().ArticuloAbonoLV, OpVentas().ArticuloACuentaLV);
        const bool existe = CargaDiseno(formato, tipo_);
        // The textile edition skips tickets with a negative total unless the caller asks for them;
        // the result then stays not printed.
        const bool negativo = EsSi(OpModulos().TextilTX) && !ImprimeNegativo &&
                              LecturasTicket::Numero(dm.FTemCabVentas, QStringLiteral("Totales")) < 0;
        if (existe && !negativo) {
            RTicket.SalidaAutomatica = Opciones.FuerzaImpresion;
            RTicket.ConfigurarImpresora = false;
            // With "FuerzaPrimeraTPV" the printer dialog shows once, and the "YaForzada" cache
            // item keeps it from showing on later presses.
            if (!Opciones.FuerzaImpresion && EsSi(dm.SacaItemConfiguracion(QStringLiteral("FuerzaPrimeraTPV"))) &&
                dm.SacaItemCache(QStringLiteral("YaForzada")) != QLatin1String("Si")) {
                RTicket.ConfigurarImpresora = true;
                dm.PonItemCache(QStringLiteral("YaForzada"), QStringLiteral("Si"));
            }
            RTicket.SeleccionaSalida();
            // Reset so later selections do not ask again.
            RTicket.ConfigurarImpresora = false;
            // A cancelled selection prints nothing.
            const int veces = RTicket.Cancelado ? 0 : Impresiones(tipo_ == Documento::Albaran, Opciones.Copias);
            for (int vez = 0; vez < veces; ++vez) {
                // Stops at the first copy that fails; Copias counts only those that printed.
                if (!ImpresionTicket::ImprimeCopia(m_, RTicket, STemCabVentas, STemLinVentas)) break;
                ++resultado.Copias;
                resultado.Impreso = true;
                // Only a ticket is marked listed, once, after its first copy.
                if (vez == 0 && tipo_ == Documento::Ticket) dm.MarcaTicketListado(Numero.trimmed(), Periodo);
                // A delivery note's two copies share one cut, after the second.
                const bool corta = tipo_ == Documento::Ticket || vez == 1;
                // Paper is cut only when the output went to a printer, not to a preview or file.
                if (corta && Opciones.CortePapel && RTicket.TipoSalida == tsImpresora) {
                    m_.DMProcesos().CortaPapel();
                    ++resultado.Cortes;
                }
            }
        }
    } catch (const std::exception& e) {
        // The ticket is already written and charged: a failed print leaves it unmarked (Impreso
        // false, so the list can reprint it) and must not undo the sale.
        qCWarning(lcNegocio) << "Impresión del ticket" << Numero << "fallida:" << e.what();
    }
    // Runs after the catch too, so a failed press does not leave the ticket printer selected.
    if (anterior >= 0) impresoras.PonActual(anterior);
    TicketRegalo = false;
    return resultado;
}

ResultadoImpresionTicket ImpresionTicket::ImprimeFacturaTicket(const QString& Factura, const QString& Periodo) {
    ResultadoImpresionTicket resultado;
    tipo_ = Documento::Factura;
    periodo_ = Periodo;
    try {
        TDMFactu& dm = m_.DMFactu();
        AbreCabecera(Documento::Factura, Factura, Periodo);
        if (dm.FTemCabVentas.isEmpty()) return resultado;
        AbreLineas();
        // A header without a format (0) falls back to format 1.
        int formato = static_cast<int>(LecturasTicket::Numero(dm.FTemCabVentas, QStringLiteral("FormatoFactura")));
        if (formato == 0) formato = 1;
        if (!CargaDiseno(formato, Documento::Factura)) return resultado;
        // A forced print waits on the notice and then goes straight out without the selection
        // dialog.
        if (Opciones.FuerzaImpresion) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Pulsa Cualquier Tecla para Imprimir ..."));
            RTicket.SeleccionaSalidaDirecta();
        } else {
            RTicket.SalidaAutomatica = false;
            RTicket.SeleccionaSalida();
        }
        if (RTicket.Cancelado) return resultado;
        RTicket.Imprime();
        // Graphic output is handed to the current user's terminal relay after printing.
        if (RTicket.EsGrafico()) m_.DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
        resultado.Impreso = RTicket.Impreso;
        resultado.Copias = RTicket.Impreso ? 1 : 0;
    } catch (const std::exception& e) {
        // As the ticket's: the invoice stays written and unmarked, to be reprinted from its list.
        qCWarning(lcNegocio) << "Impresión de la factura" << Factura << "fallida:" << e.what();
    }
    return resultado;
}

namespace {

// A return line as written, to be put back after the print.
using LineaDevolucion = DocumentosVentas::TLineaVisible;

}  // namespace

ResultadoImpresionTicket ImpresionTicket::ImprimeTicketSinDevolucion(const QStringList& TicketsGrabados,
                                                                     const QStringList& DocumentosGrabados,
                                                                     const QString& Periodo,
                                                                     const QString& ArticuloAbono) {
    // Only the first ticket and first document are used; with either list empty nothing prints.
    if (TicketsGrabados.isEmpty() || DocumentosGrabados.isEmpty()) return {};
    const QString ticket = TicketsGrabados.first();
    const double documento = DocumentosGrabados.first().toDouble();
    fb::Attachment& db = m_.DMFactu().DataFactu;
    std::vector<LineaDevolucion> lineas;
    try {
        fb::TransactionGuard g(db);
        fb::Statement s(&db, &g.transaction());
        // Reads the document's lines of the credit article, the return lines, so they can be put
        // back after the print.
        s.setSql(
            QStringList{QStringLiteral("select Primario, Visible, Unidades, TotalUnidades, Importe, CuotaIva, Total,"),
                        QStringLiteral("       TotalIvaIncluido"), QStringLiteral("  from LinVentas"),
                        QStringLiteral(" where Documento = :InDocumento"),
                        QStringLiteral("   and Articulo = :InArticulo")});
        s.param(QStringLiteral("InDocumento")).setDouble(documento);
        s.param(QStringLiteral("InArticulo")).setString(ArticuloAbono.trimmed());
        for (s.execQuery(); !s.eof(); s.next())
            lineas.push_back({s.field(0).asDouble(), s.field(1), s.field(2), s.field(3), s.field(4), s.field(5),
                              s.field(6), s.field(7)});
        s.close();
        // The lines are hidden and committed before the print, so the ticket's own queries no
        // longer see them.
        DocumentosVentas::OcultaLineas(g.transaction(), lineas);
        g.commit();
    } catch (const std::exception& e) {
        // The sale is written and charged; this copy is only the customer's receipt.
        qCWarning(lcNegocio) << "Ticket" << ticket << "sin devolución no impreso:" << e.what();
        // If the lines could not be hidden, the ticket is not printed at all.
        return {};
    }
    const ResultadoImpresionTicket r = ImprimeTicket(Documento::Ticket, ticket, Periodo, false);
    // Nothing was hidden, so there is nothing to put back.
    if (lineas.empty()) return r;
    try {
        fb::TransactionGuard g(db);
        // Put back in a new transaction whether or not the print succeeded, since ImprimeTicket
        // reports failure in its result instead of throwing.
        DocumentosVentas::ReponLineas(g.transaction(), lineas);
        g.commit();
    } catch (const std::exception& e) {
        // The sale's return lines stay hidden: said loudly, the ticket list shows it.
        qCCritical(lcNegocio) << "Ticket" << ticket << "con las líneas de devolución sin reponer:" << e.what();
    }
    return r;
}

// Rewinds both report sources so each copy starts at the first header and line; the result is the
// report's own Impreso.
bool ImpresionTicket::ImprimeCopia(ModulosDatos& m, TIBReportDocGet& Informe, FuenteDatos& Cabecera,
                                   FuenteDatos& Lineas) {
    Rebobina(Cabecera);
    Rebobina(Lineas);
    Informe.Imprime();
    if (Informe.EsGrafico()) m.DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    return Informe.Impreso;
}

// Updates the invoice's receipts, then marks it listed by period; false means the mark failed and
// is already logged.
bool ImpresionTicket::MarcaFacturaListada(const QString& Factura, const QString& Periodo) {
    try {
        TDMProcesos& p = DMProcesos();
        p.ActualizaRecibosFacturaVentas(Factura);
        p.Ejecuta(p.SPListadaFacturaCabVentas, [&](TProcedimiento& sp) {
            sp.ParamByName(QStringLiteral("InFactura")).setString(Factura.trimmed());
            sp.ParamByName(QStringLiteral("InPeriodo")).setString(Periodo);
        });
        return true;
    } catch (const std::exception& e) {
        // The invoice went out; the mark only spares a reprint, so the caller carries on.
        qCWarning(lcNegocio) << "Factura" << Factura << "sin marca de listada:" << e.what();
        return false;
    }
}
