// What the order printer asks of the screen besides the print routine: the computed fields of a
// document (sums of its lines), the footer's payment, advance and VAT-percentage texts, the budget
// item subtotals of a detailed print and the VAT-rate texts of orders dated before the rate change;
// and the detailed print itself.
#include <QDate>
#include <cmath>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/CamposCalculadosPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/ImpresionPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/ReglasHerramientasPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/TIBReportDocGet.h"

namespace {

// The set must also not be past its end. A line set stepped beyond its last row therefore reads as
// rowless, which AlCambioLinea uses to print the final subtotal.
bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty() && !d.eof(); }

QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    // This text is not trimmed; callers trim where blanks matter.
    return f && !f->isNull() ? f->asString() : QString();
}

double Numero(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0;
}

QDate Fecha(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

// The four document numbers are collected trimmed; any one the set lacks stays empty.
TNumerosPedido Numeros(const fb::DataSet& d) {
    TNumerosPedido n;
    n.Pedido = Texto(d, "PEDIDO").trimmed();
    n.Presupuesto = Texto(d, "PRESUPUESTO").trimmed();
    n.Proforma = Texto(d, "PROFORMA").trimmed();
    n.Reserva = Texto(d, "RESERVA").trimmed();
    return n;
}

// A VAT percentage of a class as a whole number, halves away from zero; empty without VAT.
QVariant TantoIva(double cuota, double base) {
    // A zero cuota or base gives an empty string rather than 0. For example, cuota 210 and base
    // 1000 give 21.
    if (cuota == 0 || base == 0) return QString();
    return static_cast<qint64>(FuncionesTexto::RedondeaEntero(cuota / base * 100));
}

// The running budget item of a print with subtotals: its title, the heading's and the amount.
struct TSubtotales {
    // This sentinel differs from any empty title and means that no title has been taken yet for
    // the item or heading.
    static QString Marca() { return QStringLiteral("\x01"); }
    QString Partida = Marca(), Epigrafe = Marca();
    double Importe = 0;

    // This runs at each header change, so every printed document starts with no titles and a zero
    // amount.
    void Empieza() {
        Partida = Epigrafe = Marca();
        Importe = 0;
    }
    // The title is printed in bold, on the Denominacion line field's font or on a default font
    // when that field is absent, and the amount is printed with two decimals. Only the amount is
    // reset; the callers set the titles afterwards.
    void Imprime(TIBReportDocGet& r) {
        const int i = r.IndiceCampoLinea(QStringLiteral("Denominacion"));
        TFuenteCampo negrita;
        if (i >= 0) negrita = r.GetCamposLinea.Items(i).Fuente;
        negrita.Style |= efNegrita;
        r.ImprimeEnColumna(Partida == Marca() ? QString() : Partida, QStringLiteral("Denominacion"), 0, &negrita);
        r.ImprimeEnColumna(QString::number(Importe, 'f', 2), QStringLiteral("Importe"), 0);
        r.AvanzaLinea();
        Importe = 0;
    }
};

}  // namespace

void THPEDIDOSVENTAS::ValorCampoCalculado(const QString& Campo, QVariant& Valor, double Documento) {
    // The stage is the printed document's when it is that one, else the one on screen.
    const fb::DataSet& impreso = DMPedidos().FTemCabPedidosVentas;
    // The document numbers are compared as doubles for an exact match.
    const fb::DataSet& cab = HayFila(impreso) && Numero(impreso, "DOCUMENTO") == Documento
                                 ? static_cast<const fb::DataSet&>(impreso)
                                 : static_cast<const fb::DataSet&>(DMPedidos().FCabPedidosVentas);
    CamposCalculadosPedidos::DelPrograma().Valor(Campo, Documento, Numeros(cab), Valor);
}

// The cache item PISCINASDESGLOSADA is set only for this print. It is removed afterwards whether
// the print succeeded or failed, because the catch does not rethrow. Subtotals are switched on for
// the shared order report.
void THPEDIDOSVENTAS::AImprimirDetalleExecute() {
    TDMPedidos& dp = DMPedidos();
    if (!HayFila(dp.FCabPedidosVentas)) return;
    auto& parametros = Contexto().Parametros();
    parametros.PonItemCache(QStringLiteral("PISCINASDESGLOSADA"), QStringLiteral("Si"));
    TIBReportDocGet& r = Impresion().RPedidoVenta();
    r.SubTotales = true;
    try {
        Congela();
        // The screen is frozen while the document's budget items are numbered and its lines
        // refreshed, so the print sees the new numbers. DesCongela also runs on failure, so the
        // screen is not left frozen.
        PedidosVentas::DeModulos().NumeraPartidas(Numero(dp.FCabPedidosVentas, "DOCUMENTO"));
        RefrescaLineas();
        DesCongela();
        ImprimeDocumento();
    } catch (const std::exception& e) {
        DesCongela();
        qCWarning(lcPedidos, "Pedidos: detalle sin imprimir: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    parametros.BorraItemCache(QStringLiteral("PISCINASDESGLOSADA"));
}

// Each handler wraps the one already on the report, captured by value as previo, so the print
// routine's own work runs as well. The header and line sets are captured by reference to the data
// module's long-lived sets.
void THPEDIDOSVENTAS::PreparaVariantes() {
    ConectaAccion(QStringLiteral("Imprimir Detalle"), [this] { AImprimirDetalleExecute(); });
    TIBReportDocGet& r = Impresion().RPedidoVenta();
    const fb::DataSet& cabecera = DMPedidos().FTemCabPedidosVentas;
    const fb::DataSet& lineas = DMPedidos().FTemLinPedidosVentas;

    // Header fields: the print routine's first, then the computed ones.
    r.AlPintarCabecera = [this, previo = r.AlPintarCabecera, &cabecera](TIBReportDocGet& s, const QString& c,
                                                                         QVariant& v) {
        if (previo) previo(s, c, v);
        ValorCampoCalculado(c, v, Numero(cabecera, "DOCUMENTO"));
    };

    // The computed value comes first, and is then overridden by field name. Names containing
    // FPTEXTO get the payment method's memo line, and names containing ANTICIPO get the bank lines
    // of the customer reference; both tests can match one name. FECHASISTEMA gets today's date
    // with a two-digit year.
    r.AlPintarPie = [this, &cabecera](TIBReportDocGet&, const QString& Campo, QVariant& Valor) {
        ValorCampoCalculado(Campo, Valor, Numero(cabecera, "DOCUMENTO"));
        const QString campo = Campo.toUpper();
        if (campo.contains(QLatin1String("FPTEXTO"))) {
            QString linea;
            DMTeso().SacaLineaMemoFormaPago(static_cast<qint32>(Numero(cabecera, "FORMAPAGO")), Campo, linea);
            Valor = linea;
        }
        if (campo.contains(QLatin1String("ANTICIPO"))) {
            QString lineas;
            DMTeso().SacaLineasBanco(Campo, static_cast<qint32>(Numero(cabecera, "REFERENCIACLIENTE")), lineas);
            Valor = lineas;
        }
        if (campo == QLatin1String("FECHASISTEMA")) Valor = core::Reloj::hoy().toString(QStringLiteral("dd/MM/yy"));
        if (campo == QLatin1String("TANTOIVA2")) Valor = TantoIva(Numero(cabecera, "IVA2"), Numero(cabecera, "BASE2"));
        // The printed order's own VAT, not the one on screen.
        if (campo == QLatin1String("TANTOIVA1")) Valor = TantoIva(Numero(cabecera, "IVA1"), Numero(cabecera, "BASE1"));
    };

    // The running state is shared, so both the header-change and the line-change handlers work on
    // the same subtotal and keep it alive as long as they exist.
    auto subtotales = std::make_shared<TSubtotales>();
    r.AlCambioCabecera = [previo = r.AlCambioCabecera, subtotales](TIBReportDocGet& s) {
        subtotales->Empieza();
        if (previo) previo(s);
    };
    r.AlCambioLinea = [subtotales, &lineas](TIBReportDocGet& s) {
        // Subtotals are printed only when IncluirAlbaranes is "Pa"; otherwise lines pass through
        // untouched.
        if (QString(DMFactu().IncluirAlbaranes).trimmed() != QLatin1String("Pa")) return;
        TSubtotales& t = *subtotales;
        if (!HayFila(lineas)) {
            t.Imprime(s);
            return;
        }
        const QString denominacion = Texto(lineas, "DENOMINACION");
        const QString epigrafe = Texto(lineas, "EPIGRAFE");
        const bool conPartida = !Texto(lineas, "PARTIDA").trimmed().isEmpty();
        const bool conEpigrafe = !epigrafe.trimmed().isEmpty();
        // The item title is the DENOMINACION of a line with a non-blank PARTIDA. Trace: lines (X,
        // E, 10), (X, E, 5) and (Y, E, 7) take Partida X and add 10 and 5 to reach 15. The third
        // line prints "X 15.00", takes Y and then adds 7, because the amount is added after any
        // print.
        if (t.Partida == TSubtotales::Marca() && conPartida) t.Partida = denominacion;
        if (t.Epigrafe == TSubtotales::Marca() && conEpigrafe) t.Epigrafe = epigrafe;
        if (t.Partida != denominacion && conPartida) {
            t.Imprime(s);
            t.Partida = denominacion;
        }
        // A new heading prints the pending amount and resets the item title to the sentinel, so
        // the next part line takes its title afresh.
        if (t.Epigrafe != epigrafe && conEpigrafe) {
            t.Imprime(s);
            t.Epigrafe = epigrafe;
            t.Partida = TSubtotales::Marca();
        }
        t.Importe += Numero(lineas, "IMPORTE");
    };

    // Null or invalid values are left untouched. Every other text is rewritten by TextoIvaPedido
    // against the printed order's date, which is a null date when the header has none.
    r.AlPintarTexto = [&cabecera](TIBReportDocGet&, QVariant& Valor, TFuenteCampo&) {
        if (Valor.isNull() || !Valor.isValid()) return;
        Valor = pedidos::TextoIvaPedido(Valor.toString(), Fecha(cabecera, "FECHAPEDIDO"));
    };
}
