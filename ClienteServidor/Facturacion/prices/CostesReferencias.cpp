/*
 * Reads and prints the cost analysis of one customer reference. Elige picks the analysis from
 * three company items, and Procedimiento names its stored procedure. LeeCabecera reads the
 * listing's head in one read transaction. Procesa then opens the rows in a second transaction of
 * its own, builds the columns, groups the lines by ClaveSubtotal and prints on the output that
 * eligeSalida chooses. Fecha turns the typed dates into the window that every query receives
 * through Parametros.
 */
#include "ClienteServidor/Facturacion/prices/CostesReferencias.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

using AyudasPrecios::Columna;

namespace {

QString Importe(double v) { return fb::formatNumber(v, QStringLiteral("###,###,##0.00")); }

// These are the three parameters that every call of an analysis procedure takes, under the names
// its statements use.
void Parametros(SentenciaSQL& s, qint32 referencia, const QDate& desde, const QDate& hasta) {
    s.Parametro(QStringLiteral("InReferencia"), fb::Value(referencia));
    s.Parametro(QStringLiteral("InFechaD"), fb::Value(desde));
    s.Parametro(QStringLiteral("InFechaH"), fb::Value(hasta));
}

QString TextoFecha(const fb::Value& v) {
    // A null date gives an empty text, so the head shows only its label.
    return v.isNull() ? QString() : FuncionesFechas::FechaCorta(v.asDateTime().date());
}

}  // namespace

CostesReferencias::CostesReferencias(TDMFactu& dm) : dm_(dm) {}

CostesReferencias::Analisis CostesReferencias::Elige(const QString& montajePR, const QString& factorLC,
                                                     const QString& presupuestoCV) {
    // The checks run in this order against the exact text "Si". With all three items "Si" the
    // result is Montaje, and "SI" or "si" counts as no.
    const QLatin1String si("Si");
    if (montajePR == si) return Analisis::Montaje;
    if (factorLC == si) return Analisis::Referencia;
    if (presupuestoCV == si) return Analisis::Produccion;
    return Analisis::Cuentas;
}

QString CostesReferencias::Procedimiento(Analisis a) {
    switch (a) {
        case Analisis::Referencia: return QStringLiteral("prCostesReferencias");
        case Analisis::Cuentas: return QStringLiteral("prCostesReferenciasCuentas");
        case Analisis::Produccion: return QStringLiteral("prCostesReferenciasProduccion");
        case Analisis::Montaje: return QStringLiteral("prCostesMontajeReferencias");
    }
    return QString();
}

QDate CostesReferencias::Fecha(const QString& texto) {
    QString t = texto.trimmed();
    // Slashes are dropped, so "05/03/24" and "050324" both become the six figures day, month,
    // year.
    t.remove(QLatin1Char('/'));
    // Anything other than exactly six digits is invalid: "5/3/24" leaves only four figures.
    if (t.size() != 6) return {};
    for (const QChar c : t)
        if (!c.isDigit()) return {};
    // "050324" gives 5 March 2024. FechaVacia's "010101" and "311250" give 1 January 2001 and 31
    // December 2050.
    const QDate d(2000 + t.mid(4, 2).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    // An impossible day such as "310224" makes an invalid QDate, so the default invalid date is
    // returned.
    return d.isValid() ? d : QDate();
}

SentenciaSQL CostesReferencias::SentenciaFilas(Analisis a, qint32 referencia, const QDate& desde, const QDate& hasta) {
    SentenciaSQL s;
    s << QStringLiteral("select * from ") + Procedimiento(a) +
             QStringLiteral("( :InReferencia, :InFechaD, :InFechaH )");
    // Zero-amount lines are dropped only in the reference and accounts analyses; production and
    // mounting list every row.
    if (a == Analisis::Referencia || a == Analisis::Cuentas) s << QStringLiteral("where z(ExImporte) <> 0");
    Parametros(s, referencia, desde, hasta);
    return s;
}

QString CostesReferencias::ClaveSubtotal(Analisis a, const QString& articulo, const QString& familia) {
    switch (a) {
        // Examples: accounts with article "6230001" gives "6"; production with family "AB12" gives
        // "A"; mounting keeps the first 20 characters of the family, and reference keeps the whole
        // family.
        case Analisis::Referencia: return familia;
        case Analisis::Cuentas: return articulo.left(1);
        case Analisis::Produccion: return familia.left(1);
        case Analisis::Montaje: return familia.left(20);
    }
    return QString();
}

CostesReferencias::Cabecera CostesReferencias::LeeCabecera(Analisis a, const Referencia& r, const QDate& desde,
                                                           const QDate& hasta) {
    Cabecera c;
    // All head queries share this one read transaction, which is committed after the last of them.
    // The statement q is reused and closed after each query.
    fb::TransactionGuard lectura(dm_.DataFactu);
    fb::Statement q(&dm_.DataFactu, &lectura.transaction());
    const QString codigo = QString::number(r.Codigo);

    if (a == Analisis::Cuentas) {
        // The accounts head has a fixed title and the reference name on the left. Its right side
        // shows only the procedure's rounded total as profit, and it returns before the family
        // breakdown.
        c.Titulo = QStringLiteral("LISTADO COSTE REFERENCIA");
        c.Izquierda << QStringLiteral("Referencia: ") + r.Denominacion;
        SentenciaSQL s;
        s << QStringLiteral(
            "select Round( Sum( ExImporte ), 2 ) as Total from prCostesReferenciasCuentas( "
            ":InReferencia, :InFechaD, :InFechaH )");
        Parametros(s, r.Codigo, desde, hasta);
        AsignaSentencia(q, s);
        q.execQuery();
        // The sum comes back as one row that is null when nothing matches; a null value or a
        // missing row counts as 0.
        const double total = q.eof() || q.field(0).isNull() ? 0.0 : q.field(0).asDouble();
        q.close();
        c.Derecha << QStringLiteral("Beneficio  :  ") + Importe(total);
        lectura.commit();
        return c;
    }

    // The customer code is cut to its first four characters and the name to 30, so customer 123456
    // shows as "1234".
    c.Titulo = QStringLiteral("C: ") + QString::number(r.Cliente).left(4) + QLatin1Char(' ') + r.NombreCliente.left(30);
    if (a == Analisis::Referencia) {
        // The reference head adds the first five characters of the code, the description and the
        // first observation, then the budget and dates read below.
        c.Izquierda << QStringLiteral("R: ") + codigo.left(5) << r.Denominacion.left(30) << r.Obs1.left(20);
        SentenciaSQL pedidos;
        pedidos << QStringLiteral(
                       "select sum( LV.Importe ) as TotalImporte, Max( CV.FechaPedido ) as FechaPedido from "
                       "CabPedidosVentas CV, LinPedidosVentas LV")
                << QStringLiteral("where CV.ReferenciaCliente = :InReferencia")
                << QStringLiteral("  and CV.Documento = LV.Documento");
        pedidos.Parametro(QStringLiteral("InReferencia"), fb::Value(r.Codigo));
        AsignaSentencia(q, pedidos);
        q.execQuery();
        // The budget is the sum of the reference's sales order lines and the start is its latest
        // order date, both taken from one row.
        const double presupuesto = q.eof() || q.field(0).isNull() ? 0.0 : q.field(0).asDouble();
        const QString inicio = q.eof() ? QString() : TextoFecha(q.field(1));
        q.close();
        SentenciaSQL ventas;
        ventas << QStringLiteral("select Max( CV.FechaFra ) as FechaFra from CabVentas CV")
               << QStringLiteral("where ReferenciaCliente = :InReferencia");
        ventas.Parametro(QStringLiteral("InReferencia"), fb::Value(r.Codigo));
        AsignaSentencia(q, ventas);
        q.execQuery();
        // The end is the latest invoice date of the reference; with no invoice, "Fin: " stays
        // empty.
        const QString fin = q.eof() ? QString() : TextoFecha(q.field(0));
        q.close();
        c.Izquierda << QStringLiteral("Ini: ") + inicio << QStringLiteral("Fin: ") + fin;
        c.Derecha << QStringLiteral("Presup: ") + Importe(presupuesto);
    } else {
        c.Izquierda << QStringLiteral("R: ") + codigo << r.Denominacion;
    }

    // The profit is the sum of the family totals as the lines show them.
    SentenciaSQL familias;
    // Ordered by total with the largest family first, so the right-hand lines run from the biggest
    // amount down and end with the profit line.
    familias << QStringLiteral("select Round( Sum( ExImporte ), 2 ) as Total, ExFamilia from ") + Procedimiento(a) +
                    QStringLiteral("( :InReferencia, :InFechaD, :InFechaH )")
             << QStringLiteral("Group By ExFamilia") << QStringLiteral("Order by 1 desc");
    Parametros(familias, r.Codigo, desde, hasta);
    AsignaSentencia(q, familias);
    double beneficio = 0;
    for (q.execQuery(); !q.eof(); q.next()) {
        const double total = q.field(0).isNull() ? 0.0 : q.field(0).asDouble();
        beneficio += total;
        c.Derecha << (q.field(1).isNull() ? QString() : q.field(1).asString().trimmed()) + QStringLiteral(": ") +
                         Importe(total);
    }
    q.close();
    c.Derecha << QStringLiteral("Benef:  ") + Importe(beneficio);
    lectura.commit();
    return c;
}

bool CostesReferencias::Procesa(Analisis a, const Referencia& r, const QDate& desde, const QDate& hasta,
                                const std::function<bool(IBQReportGet&)>& eligeSalida) {
    try {
        // The head is read before the rows' transaction starts; a failure there is caught below
        // like any other.
        const Cabecera cabecera = LeeCabecera(a, r, desde, hasta);
        fb::Attachment& db = dm_.DataFactu;
        fb::Transaction trCostes(&db);
        // The rows are read in a transaction of their own, committed only after a successful
        // print.
        fb::TransactionGuard guard(trCostes);
        TIBDataGet XCostesReferencias(&db, &trCostes);
        AsignaSentencia(XCostesReferencias, SentenciaFilas(a, r.Codigo, desde, hasta));
        XCostesReferencias.open();
        FuenteDatos fuente;
        fuente.setDataSet(&XCostesReferencias);

        IBQReportGet listado;
        listado.DataSource = &fuente;
        listado.TituloListado = cabecera.Titulo;
        listado.Empresa = TAp().NombreEmpresa;
        listado.Periodo = TAp().Periodo;
        listado.CondicionesA = cabecera.Izquierda;
        listado.CondicionesB = cabecera.Derecha;
        Columna(listado, fuente, QStringLiteral("ExProveedor"), QStringLiteral("Proveed."), tpSinPicture, 30);
        Columna(listado, fuente, QStringLiteral("ExFechaFra"), QStringLiteral("Fecha"), tpDate, 10);
        Columna(listado, fuente, QStringLiteral("ExSuFactura"), QStringLiteral("Su Fra."), tpSinPicture, 10);
        Columna(listado, fuente, QStringLiteral("ExDenominacion"), QStringLiteral("Denominación"), tpSinPicture, 30);
        Columna(listado, fuente, QStringLiteral("ExUnidades"), QStringLiteral("Unidades"), tpDecimal2, 8);
        Columna(listado, fuente, QStringLiteral("ExFactor"), QStringLiteral("Tipo"), tpSinPicture, 10);
        Columna(listado, fuente, QStringLiteral("ExPrecio"), QStringLiteral("Precio"), tpEuros, 9);
        Columna(listado, fuente, QStringLiteral("ExImporte"), QStringLiteral("Importe"), tpEuros, 12);
        // The last column added, Importe, is the one summed in each subtotal.
        listado.GetCamposReport[listado.GetCamposReport.Count() - 1].Acumula = true;
        // The report calls this for each row, and it sets ValorSubTotal from the current row's
        // article and family; a missing or null field counts as empty. Its captures by reference
        // hold only while this call runs, and that span covers Imprime.
        listado.SubTotal = [&](QObject*) {
            const fb::Field* articulo = XCostesReferencias.findField(QStringLiteral("ExArticulo"));
            const fb::Field* familia = XCostesReferencias.findField(QStringLiteral("ExFamilia"));
            listado.ValorSubTotal =
                ClaveSubtotal(a, articulo && !articulo->isNull() ? articulo->asString().trimmed() : QString(),
                              familia && !familia->isNull() ? familia->asString().trimmed() : QString());
        };
        // A missing chooser or a cancelled choice returns false before printing, and the guard is
        // not committed.
        if (!eligeSalida || !eligeSalida(listado)) return false;
        listado.Imprime();
        // A graphic listing is also sent to the user's terminal.
        if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
        XCostesReferencias.close();
        guard.commit();
        return true;
    } catch (const std::exception& e) {
        // The command's one transaction rolled back: nothing of it is written; told here, once.
        qCWarning(lcPrecios) << "Coste de la referencia" << r.Codigo << ":" << e.what();
        // Any std::exception from the head, the rows or the printing ends here. It is logged with
        // the reference code and shown once, and false is returned.
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return false;
    }
}
