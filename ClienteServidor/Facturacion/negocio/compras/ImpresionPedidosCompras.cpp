/*
 * Prints purchase orders and quotes with their stored "Compras" design, and recomputes the totals
 * of an order header from its lines. The constructor binds the sources to the order datasets once
 * and installs the printer callbacks. These callbacks rewrite header, line and footer fields and
 * reopen the lines on each header change. Prepara opens the header, computes the footer sums into
 * pie_ that the footer callback later hands out, opens the lines and loads the design, so it must
 * run before each print. RecalculaTotales sums the lines by VAT class and writes the result back
 * to the order header.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ImpresionPedidosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"

#include <QVariant>
#include <cmath>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/compras/PintadoCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/TextosIvaImpresion.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using filascompras::Texto;

using filas::Consulta;
using filas::Fila;

// Rounds to two decimals with the library's Redondea, which is used for every base, VAT amount and
// total written back.
double Redondea2(double v) { return FuncionesTexto::Redondea(v, 2); }

// The sum of one expression over the document's lines that meet the condition (none: 0).
double Suma(fb::Transaction& t, const QString& Expresion, const QString& Condicion, double Documento,
            const QString& Factor = QString()) {
    // The condition is appended as given. When a factor is passed, the condition must reference
    // :InFactor, since that parameter is bound only then.
    QStringList sql{QStringLiteral("select sum( %1 ) as Suma from LinPedidosCompras Li").arg(Expresion),
                    QStringLiteral(" where Documento = :InDocumento")};
    if (!Condicion.isEmpty()) sql << Condicion;
    filas::Parametros p{{QStringLiteral("InDocumento"), fb::Value(Documento)}};
    if (!Factor.isEmpty()) p.emplace_back(QStringLiteral("InFactor"), fb::Value(Factor));
    const std::vector<Fila> r = Consulta(t, sql, p);
    return r.empty() ? 0 : r[0].N("Suma");
}

// The VAT class as text whatever the column holds; null and blank count as exempt.
const QString kClase = QStringLiteral("coalesce( TrimM( Li.TipoIva ), '' )");
// These two conditions split lines by whether z( Li.CuotaIva ) is zero. They are combined with
// kClase to build the VAT groups.
const QString kConCuota = QStringLiteral("   and z( Li.CuotaIva ) <> 0");
const QString kSinCuota = QStringLiteral("   and z( Li.CuotaIva ) = 0");

void Reabre(TIBDataGet& ds, const SentenciaSQL& q) {
    ds.close();
    // Any transaction of the dataset is rolled back quietly before the new statement is assigned,
    // so the reopen does not keep running inside the previous transaction.
    if (ds.transaction()) fb::rollbackQuietly(*ds.transaction());
    AsignaSentencia(ds, q);
    ds.open();
}

}  // namespace

ImpresionPedidosCompras::ImpresionPedidosCompras(ModulosDatos& Modulos) : ServicioModulos(Modulos) {
    TDMPedidos& dp = m_.DMPedidos();
    // The design's fields name their source; the printer finds it in the dataset's name.
    if (dp.FTemCabPedidosCompras.objectName().isEmpty())
        dp.FTemCabPedidosCompras.setObjectName(QStringLiteral("FTemCabPedidosCompras"));
    if (dp.FTemLinPedidosCompras.objectName().isEmpty())
        dp.FTemLinPedidosCompras.setObjectName(QStringLiteral("FTemLinPedidosCompras"));
    STemCabPedidosCompras.setObjectName(QStringLiteral("STemCabPedidosCompras"));
    STemLinPedidosCompras.setObjectName(QStringLiteral("STemLinPedidosCompras"));
    STemCabPedidosCompras.setDataSet(&dp.FTemCabPedidosCompras);
    STemLinPedidosCompras.setDataSet(&dp.FTemLinPedidosCompras);
    // The header and the footer read the same header source, so footer fields come from the
    // current header row unless the footer callback replaces them.
    RDocumento.TablaCabecera = RDocumento.TablaPie = &STemCabPedidosCompras;
    RDocumento.TablaLinea = &STemLinPedidosCompras;
    RDocumento.AlCambioCabecera = [this](TIBReportDocGet&) { CambioCabecera(); };
    RDocumento.AlPintarCabecera = [](TIBReportDocGet&, const QString& Campo, QVariant& Valor) {
        const QString v = PintadoCompras::CampoCabeceraDocumento(Campo, Valor.toString(), core::Reloj::ahora());
        // The value is replaced only when the header formatting changed it.
        if (v != Valor.toString()) Valor = v;
    };
    RDocumento.AlPintarLineas = [&dp](TIBReportDocGet&, const QString& Campo, QVariant& Valor) {
        const fb::DataSet& l = dp.FTemLinPedidosCompras;
        // With the lines closed or past the end, the value is left as the printer produced it.
        if (!l.active() || l.eof()) return;
        const fb::Field* f = l.findField(Campo.trimmed());
        // The line's own field, when it exists and is not null, takes precedence over the
        // printer's value as the text to format.
        const QString propio = f && !f->isNull() ? f->asString() : Valor.toString();
        const QString v = PintadoCompras::CampoLineaDocumento(Campo, propio, Texto(l, "Articulo"),
                                                              Texto(l, "Denominacion"), Texto(l, "Textos"));
        // Only a changed text is handed back: the rest keeps the printer's own formatting.
        if (v != propio) Valor = v;
    };
    RDocumento.AlPintarPie = [this](TIBReportDocGet&, const QString& Campo, QVariant& Valor) {
        // The field name is trimmed and uppercased before comparing, so "sumakilos " matches
        // SUMAKILOS. Any other name keeps its value.
        const QString c = Campo.trimmed().toUpper();
        if (c == QLatin1String("FECHASISTEMA"))
            Valor = PintadoCompras::CampoCabeceraDocumento(Campo, Valor.toString(), core::Reloj::ahora());
        else if (c == QLatin1String("SUMAMETROS"))
            Valor = pie_.SumaMetros;
        else if (c == QLatin1String("SUMAPIEZAS"))
            Valor = pie_.SumaPiezas;
        else if (c == QLatin1String("SUMAKILOS"))
            Valor = pie_.SumaKilos;
        else if (c == QLatin1String("SUMAML"))
            Valor = pie_.SumaML;
        else if (c == QLatin1String("SUMACAJAS"))
            Valor = pie_.SumaCajas;
        else if (c == QLatin1String("SUMAPALETS"))
            Valor = pie_.SumaPalets;
    };
    pedidos::ConectaTextosIvaTramo(RDocumento);
}

ImpresionPedidosCompras::~ImpresionPedidosCompras() = default;

TTotalesPedidoCompras ImpresionPedidosCompras::RecalculaTotales(double Documento) {
    TTotalesPedidoCompras r;
    // The two VAT rates are read from the application before the transaction starts.
    const double tanto1 = m_.Ap().Iva1, tanto2 = m_.Ap().Iva2;
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        // The result is reset inside the lambda, so a rerun starts from zero and not from the sums
        // of an earlier attempt.
        r = TTotalesPedidoCompras();
        r.TotalUnidades = Suma(t, QStringLiteral("Li.TotalUnidades"), {}, Documento);
        r.TotalIva = Suma(t, QStringLiteral("Li.CuotaIva"), {}, Documento);
        r.TotalImporte = Suma(t, QStringLiteral("Li.Importe"), {}, Documento);
        const QString clase1 = QStringLiteral("   and ") + kClase + QStringLiteral(" = '1'") + kConCuota;
        const QString clase2 = QStringLiteral("   and ") + kClase + QStringLiteral(" = '2'") + kConCuota;
        const QString exenta = QStringLiteral("   and ") + kClase + QStringLiteral(" in ( '', '0' )") + kSinCuota;
        r.Base1 = Redondea2(Suma(t, QStringLiteral("Li.Importe"), clase1, Documento));
        // The VAT is taken from the rounded base and not from the line amounts. For example, class
        // 1 lines of 60 and 40.10 at 21 give Base1 100.10 and Iva1 21.02, while TotalIva remains
        // the sum of the lines' own CuotaIva.
        r.Iva1 = Redondea2(r.Base1 * tanto1 / 100);
        r.Base2 = Redondea2(Suma(t, QStringLiteral("Li.Importe"), clase2, Documento));
        r.Iva2 = Redondea2(r.Base2 * tanto2 / 100);
        r.BaseExenta = Redondea2(Suma(t, QStringLiteral("Li.Importe"), exenta, Documento));
        // Every line outside the three groups above (classes 3 to 5, a class 1 or 2 without VAT,
        // an exempt class with VAT) still counts in the total with its own VAT.
        const QString otras = QStringLiteral("   and not ( ( ") + kClase + QStringLiteral(" in ( '1', '2' )") +
                              kConCuota + QStringLiteral(" ) or ( ") + kClase + QStringLiteral(" in ( '', '0' )") +
                              kSinCuota + QStringLiteral(" ) )");
        // Each line that falls outside the three groups adds its amount plus its own VAT directly.
        // For example, a class 3 line of 10 with VAT 1 adds 11 to the total.
        const double resto = Suma(t, QStringLiteral("z( Li.Importe ) + z( Li.CuotaIva )"), otras, Documento);
        // Total is rounded once more after summing, but TotalUnidades, TotalImporte and TotalIva
        // are written back without rounding.
        r.Total = Redondea2(r.Base1 + r.Iva1 + r.Base2 + r.Iva2 + r.BaseExenta + resto);
        fb::Statement s(t.database(), &t);
        // The update runs in the same write transaction as the sums, so the header gets values
        // read in that transaction.
        s.setSql(QStringList{QStringLiteral("update CabPedidosCompras"),
                             QStringLiteral("   set TotalUnidades = :InTotalUnidades, TotalImporte = :InTotalImporte,"),
                             QStringLiteral(
                                 "       TotalIva = :InTotalIva, Total = :InTotal, Base1 = :InBase1, Iva1 = :InIva1,"),
                             QStringLiteral("       Base2 = :InBase2, Iva2 = :InIva2, BaseExenta = :InBaseExenta"),
                             QStringLiteral(" where Documento = :InDocumento")});
        s.param(QStringLiteral("InTotalUnidades")).setDouble(r.TotalUnidades);
        s.param(QStringLiteral("InTotalImporte")).setDouble(r.TotalImporte);
        s.param(QStringLiteral("InTotalIva")).setDouble(r.TotalIva);
        s.param(QStringLiteral("InTotal")).setDouble(r.Total);
        s.param(QStringLiteral("InBase1")).setDouble(r.Base1);
        s.param(QStringLiteral("InIva1")).setDouble(r.Iva1);
        s.param(QStringLiteral("InBase2")).setDouble(r.Base2);
        s.param(QStringLiteral("InIva2")).setDouble(r.Iva2);
        s.param(QStringLiteral("InBaseExenta")).setDouble(r.BaseExenta);
        s.param(QStringLiteral("InDocumento")).setDouble(Documento);
        s.execQuery();
        s.close();
    });
    return r;
}

TPiePedidoCompras ImpresionPedidosCompras::Pie(double Documento) {
    TPiePedidoCompras p;
    // The sums run in a read transaction held by the guard, which is passed where Suma expects a
    // transaction.
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    const QString factor = QStringLiteral("   and TrimM( Li.Factor ) = :InFactor");
    // Units are split by the trimmed line factor. A line whose factor is not one of the four
    // listed counts in none of these sums, while boxes and pallets count every line.
    p.SumaMetros = Suma(g, QStringLiteral("Li.TotalUnidades"), factor, Documento, QStringLiteral("Mts."));
    p.SumaPiezas = Suma(g, QStringLiteral("Li.TotalUnidades"), factor, Documento, QStringLiteral("Pzs."));
    p.SumaKilos = Suma(g, QStringLiteral("Li.TotalUnidades"), factor, Documento, QStringLiteral("Kgs."));
    p.SumaML = Suma(g, QStringLiteral("Li.TotalUnidades"), factor, Documento, QStringLiteral("ML."));
    p.SumaCajas = Suma(g, QStringLiteral("Li.Cajas"), {}, Documento);
    p.SumaPalets = Suma(g, QStringLiteral("Li.Palets"), {}, Documento);
    return p;
}

bool ImpresionPedidosCompras::Prepara(const TDocumentoImpresionPedidoCompras& d) {
    TDMPedidos& dp = m_.DMPedidos();
    QStringList lista;
    dp.MontaSQLCabPedidoCompras(lista);
    SentenciaSQL q;
    q << lista;
    // An order is selected by its order number, and a quote by its quote number.
    if (d.EsPedido()) {
        q << QStringLiteral(" and C.Pedido = :InPedido");
        q.Parametro(QStringLiteral("InPedido"), fb::Value(d.Pedido.trimmed()));
    } else {
        q << QStringLiteral(" and C.Presupuesto = :InPresupuesto");
        q.Parametro(QStringLiteral("InPresupuesto"), fb::Value(d.Presupuesto.trimmed()));
    }
    Reabre(dp.FTemCabPedidosCompras, q);
    // With no header row, the method returns false before pie_, the lines or the design change.
    if (dp.FTemCabPedidosCompras.isEmpty()) return false;
    // The footer sums are taken from d.Documento once per print, not from each header row as it
    // prints.
    pie_ = Pie(d.Documento);
    // The lines are open before the design loads, as for every later header.
    CambioCabecera();
    bool existe = false;
    // A supplier format of 0 loads format 1. The design kind comes from d.Tipo().
    const qint16 formato = static_cast<qint16>(d.FormatoFactura == 0 ? 1 : d.FormatoFactura);
    m_.DMFactu().CargaDisenoDocumento(QStringLiteral("Compras"), formato, d.Tipo(), RDocumento, existe);
    if (!existe)
        qCInfo(lcNegocio, "Sin diseño de Compras %d %s: no se imprime", formato,
               d.EsPedido() ? "Pedido" : "Presupuesto");
    return existe;
}

void ImpresionPedidosCompras::CambioCabecera() {
    TDMPedidos& dp = m_.DMPedidos();
    const QString pedido = Texto(dp.FTemCabPedidosCompras, "Pedido");
    const QString presupuesto = Texto(dp.FTemCabPedidosCompras, "Presupuesto");
    QStringList lista;
    dp.MontaSQLLinPedidoCompras(lista);
    SentenciaSQL q;
    q << lista;
    // A filter is added for each non-empty number, so a row carrying both a quote and an order
    // must match both. When both are empty, only the conditions of the base statement apply.
    if (!presupuesto.isEmpty()) {
        q << QStringLiteral(" and C.Presupuesto = :InPresupuesto");
        q.Parametro(QStringLiteral("InPresupuesto"), fb::Value(presupuesto));
    }
    if (!pedido.isEmpty()) {
        q << QStringLiteral(" and C.Pedido = :InPedido");
        q.Parametro(QStringLiteral("InPedido"), fb::Value(pedido));
    }
    q << QStringLiteral(" Order by L.Primario");
    Reabre(dp.FTemLinPedidosCompras, q);
}
