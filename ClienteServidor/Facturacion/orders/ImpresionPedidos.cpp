/*
 * Prints orders, quotes, model quotes, repair and production orders, and proformas from the orders
 * module's print datasets. Imprime and ImprimeParte store the document, bind the header and line
 * sources, and run the optional callbacks: cash-customer prompt, reopen, recalculation and
 * customer risk. They then open the header query, run the header change that opens the lines, load
 * the design and hand off to Sale. The rule methods map a document type to its design code, format
 * and number column. While printing, the printer's handlers read Documento and the line dataset to
 * rewrite fields. For a model quote the first line of an item's long text fills the description,
 * and the remaining lines print as virtual lines after it.
 */
#include "ClienteServidor/Facturacion/orders/ImpresionPedidos.h"

#include <QCoreApplication>
#include <QHash>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ConsultasPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/TextosPartidas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentasCampos.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/TIBReportDocGet.h"

using impresion_ventas::Numero;
using impresion_ventas::Texto;
using impresion_ventas::VacioNumerico;

namespace {

// Matches exactly "Si" after trimming; any other spelling counts as no.
bool EsSi(const QString& v) { return v.trimmed() == QLatin1String("Si"); }

}  // namespace

// The printer and both sources are owned here. The datasets belong to the orders data module.
ImpresionPedidos::ImpresionPedidos()
    : r_(std::make_unique<TIBReportDocGet>()),
      cabecera_(std::make_unique<FuenteDatos>()),
      lineas_(std::make_unique<FuenteDatos>()),
      textos_(std::make_unique<TextosPartidas>(DMProcesos())) {
    TDMPedidos& dp = DMPedidos();
    // The designs name their print queries; the printer finds a field's query by that name.
    if (dp.FTemCabPedidosVentas.objectName().isEmpty())
        dp.FTemCabPedidosVentas.setObjectName(QStringLiteral("FTemCabPedidosVentas"));
    if (dp.FTemLinPedidosVentas.objectName().isEmpty())
        dp.FTemLinPedidosVentas.setObjectName(QStringLiteral("FTemLinPedidosVentas"));
    // The printer uses these source names to find a field's source.
    cabecera_->setObjectName(QStringLiteral("STemCabPedidosVentas"));
    cabecera_->setDataSet(&dp.FTemCabPedidosVentas);
    lineas_->setObjectName(QStringLiteral("STemLinPedidosVentas"));
    lineas_->setDataSet(&dp.FTemLinPedidosVentas);

    TIBReportDocGet& r = *r_;
    r.AlCambioCabecera = [this](TIBReportDocGet&) { AlCambioCabecera(); };
    r.AlPintarCabecera = [this](TIBReportDocGet&, const QString& c, QVariant& v) { AlPintarCabecera(c, v); };
    r.AlPintarLineas = [this](TIBReportDocGet&, const QString& c, QVariant& v) { AlPintarLineas(c, v); };
    r.AlEspaciar = [this](TIBReportDocGet&, bool& e) { AlEspaciar(e); };
    r.LineaVirtualAntesLineas = [this](TIBReportDocGet&) { LineaVirtualAntesLineas(); };
    r.LineaVirtualDespuesLineas = [this](TIBReportDocGet&) { LineaVirtualDespuesLineas(); };
}

ImpresionPedidos::~ImpresionPedidos() {
    // The print datasets outlive the printer: they must not keep pointing at its sources.
    r_->TablaCabecera = r_->TablaLinea = r_->TablaPie = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Rules

int ImpresionPedidos::CodigoDiseno(TTipoPedido Tipo) {
    // Design codes are 2 for orders, 15 for quotes and model quotes, 16 for both order kinds and
    // 17 for proformas. Any other type, such as a reservation, gives 0, and Imprime then prints
    // nothing.
    switch (Tipo) {
        case TTipoPedido::Pedido: return 2;
        case TTipoPedido::Presupuesto:
        case TTipoPedido::PresupuestoModelo: return 15;
        case TTipoPedido::OrdenReparacion:
        case TTipoPedido::OrdenProduccion: return 16;
        case TTipoPedido::Proforma: return 17;
        default: return 0;
    }
}

// Formatos[2] serves quotes, [3] proformas and [1] every other type. A typed format above 0
// overrides them. A quote with Formatos[2] = 0 and nothing typed gets 1; with 3 typed it gets 3.
int ImpresionPedidos::Formato(TTipoPedido Tipo, const int Formatos[6], int Tecleado) {
    int f = 0;
    switch (Tipo) {
        case TTipoPedido::Presupuesto:
        case TTipoPedido::PresupuestoModelo: f = Formatos[2]; break;
        case TTipoPedido::Proforma: f = Formatos[3]; break;
        default: f = Formatos[1]; break;
    }
    if (f == 0) f = 1;
    return Tecleado > 0 ? Tecleado : f;
}

int ImpresionPedidos::FormatoParte(int Parte, int Formato) {
    // Parts 0 to 2 in format 1 or 2 map to a fixed design: part 1 in format 2 gives 19. Any other
    // part or format is returned unchanged.
    static const int mapa[3][2] = {{8, 18}, {9, 19}, {7, 17}};
    if (Parte < 0 || Parte > 2 || (Formato != 1 && Formato != 2)) return Formato;
    return mapa[Parte][Formato - 1];
}

std::pair<QString, QString> ImpresionPedidos::NumeroCabecera(TTipoPedido Tipo, const TNumerosImpresion& n) {
    switch (Tipo) {
        case TTipoPedido::Pedido: return {QStringLiteral("Pedido"), n.Pedido};
        case TTipoPedido::OrdenReparacion:
        case TTipoPedido::OrdenProduccion: return {QStringLiteral("Orden"), n.Orden};
        case TTipoPedido::Presupuesto:
        case TTipoPedido::PresupuestoModelo: return {QStringLiteral("Presupuesto"), n.Presupuesto};
        case TTipoPedido::Proforma: return {QStringLiteral("Proforma"), n.Proforma};
        default: return {};
    }
}

std::pair<pedidos::TLineasImpresion, QString> ImpresionPedidos::NumeroLineas(TTipoPedido Tipo,
                                                                             const TNumerosImpresion& n) {
    using pedidos::TLineasImpresion;
    switch (Tipo) {
        case TTipoPedido::Pedido: return {TLineasImpresion::Pedido, n.Pedido};
        case TTipoPedido::Presupuesto: return {TLineasImpresion::Presupuesto, n.Presupuesto};
        case TTipoPedido::OrdenReparacion:
        case TTipoPedido::OrdenProduccion: return {TLineasImpresion::Orden, n.Orden};
        case TTipoPedido::PresupuestoModelo: return {TLineasImpresion::PresupuestoModelo, n.Presupuesto};
        case TTipoPedido::Proforma: return {TLineasImpresion::Proforma, n.Proforma};
        default: return {TLineasImpresion::Ninguna, QString()};
    }
}

QString ImpresionPedidos::FechaConAno(const QString& Fecha) {
    // Only 8-character dates are expanded: "05/03/24" becomes "05/03/2024". Any other length is
    // returned as it is.
    if (Fecha.size() != 8) return Fecha;
    return Fecha.left(6) + QStringLiteral("20") + Fecha.mid(6, 2);
}

QString ImpresionPedidos::ImportePartida(const QString& Incluido, double Importe, const QString& Idioma) {
    const QString incluido = Incluido.trimmed();
    const bool frances = Idioma.trimmed() == QLatin1String("2");
    // "Si" and "No" print a word instead of the amount, with language "2" choosing the French
    // wording. With neither flag, a non-zero amount prints formatted and zero prints empty.
    if (incluido == QLatin1String("Si")) return frances ? QStringLiteral("Compris   ") : QStringLiteral("Incluido   ");
    if (incluido == QLatin1String("No")) return frances ? QStringLiteral("Non compris") : QStringLiteral("No Incluido");
    if (incluido.isEmpty() && Importe != 0) return fb::formatNumber(Importe, QStringLiteral("###,###,##0.00"));
    return QString();
}

QStringList ImpresionPedidos::TextoPartida(double Primario) {
    // The item's long text is split into lines of at most AnchoTextos.
    return TextosPartidas::PartirLineas(textos_->LeeLinea(Primario), AnchoTextos);
}

// ---------------------------------------------------------------------------------------------
// The print

bool ImpresionPedidos::Contado() const {
    const QString cuenta = QString(OpVentas().CtaTpvCV).trimmed();
    // A cash customer is one whose account equals the configured TPV cash account. An empty option
    // makes this false.
    return !cuenta.isEmpty() && Documento.Cliente.trimmed() == cuenta;
}

void ImpresionPedidos::PreparaTablas(bool ConLineas) {
    r_->TablaCabecera = r_->TablaPie = cabecera_.get();
    // Without lines the printer has no line table; ImprimeParte binds it again only for part 2.
    r_->TablaLinea = ConLineas ? lineas_.get() : nullptr;
}

void ImpresionPedidos::AbreCabecera(TTipoPedido Tipo, const TNumerosImpresion& n) {
    const auto [columna, numero] = NumeroCabecera(Tipo, n);
    pedidos::ConsultasPedidos::AbreCabeceraImpresion(DMPedidos(), columna, numero);
}

bool ImpresionPedidos::CargaDiseno(int Formato, int Codigo) {
    bool existe = false;
    DMFactu().CargaDisenoDocumento(QStringLiteral("Ventas"), static_cast<qint16>(Formato), static_cast<quint8>(Codigo),
                                   *r_, existe);
    if (!existe)
        qCInfo(lcPedidos, "Pedidos: no hay diseño de \"Ventas\" formato %d documento %d; no se imprime", Formato,
               Codigo);
    return existe;
}

bool ImpresionPedidos::Sale() {
    r_->SeleccionaSalida();
    if (r_->Cancelado) return false;
    // Handles pending UI events, such as the closing output dialog, before printing starts.
    QCoreApplication::processEvents();
    r_->Imprime();
    if (r_->EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    return true;
}

bool ImpresionPedidos::Imprime(const TDocumentoImpresion& d, bool NotaCarga) {
    Documento = d;
    // For a load note, slot 3 takes slot 4's format. Only a proforma reads slot 3, so only its
    // format changes. Documento is a copy, so the caller's formats are untouched.
    if (NotaCarga) Documento.Formatos[3] = Documento.Formatos[4];
    const TTipoPedido tipo = Documento.Tipo;
    try {
        PreparaTablas(true);
        if (Contado()) {
            // Keyed by the type's numeric value; unlisted types give code 0.
            static const QHash<int, int> codigos{{0, 2}, {1, 3}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
            const int codigo = codigos.value(static_cast<int>(tipo), 0);
            // If the user declines the cash prompt, the call returns false and nothing prints.
            if (PideContado && !PideContado(Documento, codigo)) return false;
            if (Reabre) Reabre();
            QCoreApplication::processEvents();
        }
        // Repair orders are printed without recalculation.
        if (tipo != TTipoPedido::OrdenReparacion && Recalcula) Recalcula();
        if (RiesgoCliente) RiesgoCliente(Documento.Codigo);

        const int codigo = CodigoDiseno(tipo);
        // A type without a design code returns false here, after the callbacks have already run.
        if (codigo == 0) return false;
        if (tipo == TTipoPedido::PresupuestoModelo) {
            // Model quotes print with single spacing, the footer attached and a fixed virtual-line
            // width.
            r_->InterLinea = 1;
            r_->PegaPie = true;
            r_->AnchoLineaVirtualFijo = true;
        }
        AbreCabecera(tipo, Documento.Numeros);
        AlCambioCabecera();
        // A missing design returns false; CargaDiseno logs it.
        if (!CargaDiseno(Formato(tipo, Documento.Formatos, Documento.FormatoTecleado), codigo)) return false;
        return Sale();
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: la impresión del documento falló: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return false;
    }
}

bool ImpresionPedidos::ImprimeParte(const TDocumentoImpresion& d, int Parte, int& FormatoPresupuesto) {
    Documento = d;
    const TTipoPedido tipo = Documento.Tipo;
    const bool modelo = tipo == TTipoPedido::PresupuestoModelo;
    // FormatoPresupuesto is both input and output. Zero becomes 1, and for model quotes it is
    // replaced by the part's format. The caller sees the new value even if printing then fails.
    if (FormatoPresupuesto == 0) FormatoPresupuesto = 1;
    try {
        PreparaTablas(false);
        if (Contado()) {
            // The cash prompt gets code 2 for orders and 3 for every other type.
            const int codigo = tipo == TTipoPedido::Pedido ? 2 : 3;
            if (PideContado && !PideContado(Documento, codigo)) return false;
            if (Reabre) Reabre();
            QCoreApplication::processEvents();
            if (modelo) {
                r_->InterLinea = 1;
                r_->PegaPie = true;
                r_->AnchoLineaVirtualFijo = true;
            }
        }
        if (Recalcula) Recalcula();
        // Only quotes and model quotes are printed in parts. Other types return false after the
        // callbacks have run.
        if (tipo != TTipoPedido::Presupuesto && !modelo) return false;
        if (modelo) {
            // Part 2 prints the lines with subtotals. Other parts print without the line table and
            // reset the spacing and footer.
            if (Parte == 2) {
                r_->TablaLinea = lineas_.get();
                r_->InterLinea = 1;
                r_->PegaPie = true;
                r_->SubTotales = true;
                r_->AnchoLineaVirtualFijo = true;
            } else {
                r_->InterLinea = 0;
                r_->PegaPie = false;
            }
            FormatoPresupuesto = FormatoParte(Parte, FormatoPresupuesto);
        }
        // Always opened by the quote number, model quotes included.
        AbreCabecera(TTipoPedido::Presupuesto, Documento.Numeros);
        AlCambioCabecera();
        // Design code 15 for every part.
        if (!CargaDiseno(FormatoPresupuesto, 15)) return false;
        return Sale();
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: la impresión del presupuesto falló: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The printer's events

void ImpresionPedidos::AlCambioCabecera() {
    const auto [tipo, numero] = NumeroLineas(Documento.Tipo, Documento.Numeros);
    // With Detalle set, model quotes drop the spacing that Imprime set.
    if (Documento.Tipo == TTipoPedido::PresupuestoModelo && Detalle) r_->InterLinea = 0;
    pedidos::ConsultasPedidos::AbreLineasImpresion(DMPedidos(), tipo, numero, Detalle);
}

void ImpresionPedidos::AlPintarCabecera(const QString& Campo, QVariant& Value) {
    const QString campo = Campo.toUpper();
    if (Contado()) {
        // Works on a copy and keeps the result only when SacaCampoContado leaves a valid value;
        // otherwise the printer's value stays.
        QVariant v = Value;
        DMProcesos().SacaCampoContado(v, Campo, Documento.Documento, QStringLiteral("P"));
        if (v.isValid()) Value = v;
    }
    // These two fields are set after the cash rule, so they override it.
    if (campo == QLatin1String("FECHASISTEMA")) {
        Value = core::Reloj::hoy().toString(QStringLiteral("dd/MM/yy"));
    } else if (campo == QLatin1String("FECHAPEDIDOANO")) {
        const fb::DataSet* cab = cabecera_->dataSet();
        const QString fecha = Texto(cab, QStringLiteral("FechaPedidoAno"));
        // Other lengths keep the value the printer gave.
        if (fecha.size() == 8) Value = FechaConAno(fecha);
    }
}

void ImpresionPedidos::AlPintarLineas(const QString& Campo, QVariant& Value) {
    if (Campo.isEmpty()) return;
    const fb::DataSet* lin = lineas_->dataSet();
    const QString campo = Campo.toUpper();
    const auto t = [lin](const char* c) { return Texto(lin, QString::fromLatin1(c)); };
    const auto n = [lin](const char* c) { return Numero(lin, QString::fromLatin1(c)); };
    const TTipoPedido tipo = Documento.Tipo;
    const QString articulo = t("Articulo").trimmed();
    // A line is a text line when its article or description contains "$".
    const bool lineaTexto = articulo.contains(u'$') || t("Denominacion").contains(u'$');

    if (campo == QLatin1String("DENOMINACION")) {
        const QString epigrafe = QString(OpVentas().ArticuloEpigrafeLV).trimmed();
        // Bold is set for the epigraph article and cleared for every other line, so it does not
        // carry over to the next line.
        if (!epigrafe.isEmpty()) {
            if (articulo == epigrafe)
                r_->PonNegritaCampo(QStringLiteral("Denominacion"));
            else
                r_->QuitaNegritaCampo(QStringLiteral("Denominacion"));
        }
        // Text lines print Textos even when it is blank, unlike the delivery-note print.
        if (lineaTexto) Value = t("Textos");
    } else if (campo == QLatin1String("ARTICULO") || campo == QLatin1String("PRODUCTO")) {
        const QString codigo = campo == QLatin1String("ARTICULO") ? articulo : t("Producto").trimmed();
        // A "$" code prints empty, and an empty code shows the line's Partida instead.
        if (codigo.contains(u'$'))
            Value = QString();
        else if (codigo.isEmpty())
            Value = t("Partida").trimmed();
    }

    // With piece pricing, a non-zero PrecioPieza replaces the price. On lines with pieces,
    // UNIDADES shows the pieces and the other quantity columns print empty.
    if (EsSi(OpVentas().PrecioPiezaLV)) {
        const double piezas = n("Piezas");
        if (campo == QLatin1String("PRECIO") && n("PrecioPieza") != 0) Value = n("PrecioPieza");
        if (piezas != 0) {
            if (campo == QLatin1String("UNIDADES")) Value = piezas;
            static const QStringList vacias{"UNIDADESA", "UNIDADESB", "UNIDADESC", "CANTIDAD", "TOTALUNIDADES"};
            if (vacias.contains(campo)) Value = VacioNumerico();
        }
    }

    if (EsSi(OpVentas().AzulejoCV)) {
        static const QHash<QString, QString> factores{
            {"METROS", "Mts."}, {"PIEZAS1", "Pzs."}, {"KILOS", "Kgs."}, {"ML", "ML."}};
        const QString factor = t("Factor").trimmed();
        bool suyo = false, columna = false;
        // Each unit column gets a quantity only on lines of its own factor. A line with factor
        // "Kgs." fills KILOS and OTROS but leaves METROS, PIEZAS1 and ML empty.
        if (factores.contains(campo)) {
            columna = true;
            suyo = factor == factores.value(campo);
        } else if (campo == QLatin1String("OTROS")) {
            columna = true;
            suyo = factor != QLatin1String("Pzs.") && factor != QLatin1String("Mts.");
        }
        if (columna) {
            if (!suyo) {
                Value = VacioNumerico();
            } else {
                // The quantity is read from the column that matches the document type.
                switch (tipo) {
                    case TTipoPedido::Proforma: Value = n("UnidadesProforma"); break;
                    case TTipoPedido::Reserva: Value = n("UnidadesReserva"); break;
                    case TTipoPedido::Presupuesto: Value = n("UnidadesPresupuesto"); break;
                    default: Value = n("TotalUnidades"); break;
                }
            }
        }
    }

    if (tipo == TTipoPedido::PresupuestoModelo) {
        if (campo == QLatin1String("DENOMINACION")) {
            // The full wrapped text is kept in textoLinea_, and only its first line goes into the
            // description.
            textoLinea_ = TextoPartida(n("Primario"));
            if (!textoLinea_.isEmpty()) Value = textoLinea_.first();
        } else if (campo == QLatin1String("IMPORTE") && QString(DMFactu().IncluirAlbaranes).trimmed() != QLatin1String("Pa")) {
            const QString importe =
                ImportePartida(t("Incluido"), n("Importe"), Texto(cabecera_->dataSet(), QStringLiteral("Idioma")));
            Value = importe;
        }
    }

    // Runs last, so on non-text lines the colour option's sizes and tone replace even a model
    // quote's text.
    if (campo == QLatin1String("DENOMINACION") && !lineaTexto &&
        EsSi(DMFactu().SacaItemConfiguracion(QStringLiteral("ColorLV"))))
        Value = t("Denominacion") + u' ' + t("UnidadesA") + QStringLiteral(" X ") + t("UnidadesB") + u' ' + t("Tono");
}

void ImpresionPedidos::AlEspaciar(bool& Espaciar) {
    // Applies only when a line table is bound: lines without a Partida are not spaced. Otherwise
    // Espaciar keeps the printer's value.
    if (r_->TablaLinea && Texto(lineas_->dataSet(), QStringLiteral("Partida")).trimmed().isEmpty()) Espaciar = false;
}

void ImpresionPedidos::LineaVirtualAntesLineas() {
    // The long texts are cut to the memo's width when read; nothing to prepare on the printer.
}

void ImpresionPedidos::LineaVirtualDespuesLineas() {
    if (Documento.Tipo != TTipoPedido::PresupuestoModelo) return;
    const fb::DataSet* lin = lineas_->dataSet();
    // Nothing is printed past the last line or when the lines are closed.
    if (!lin || !lin->active() || lin->eof()) return;
    if (Texto(lin, QStringLiteral("Partida")).trimmed().isEmpty()) return;
    const QStringList texto = TextoPartida(Numero(lin, QStringLiteral("Primario")));
    const int i = r_->IndiceCampoLinea(QStringLiteral("Denominacion"));
    // The virtual lines use the Denominacion field's font when the design has that field, and no
    // font otherwise.
    const TFuenteCampo* fuente = i >= 0 ? &r_->GetCamposLinea.Items(i).Fuente : nullptr;
    for (qsizetype l = 1; l < texto.size(); ++l)
        if (!texto.at(l).trimmed().isEmpty()) r_->ImprimeLineaVirtual(texto.at(l), 3, fuente);
    // Cleared so the text does not carry over to the next line.
    textoLinea_.clear();
}
