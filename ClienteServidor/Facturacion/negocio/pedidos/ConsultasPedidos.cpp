/*
 * Builds and sets the SQL that the order screens' datasets open on, and manages the transactions
 * they read in. Browse and line queries are assigned to datasets. Search statements are returned
 * as text for the search registers. Print queries start from the orders module's and print
 * module's statements and add filters and bound parameters, applied to a dataset through
 * AsignaSentencia. Before a new read, a dataset's transaction is quietly rolled back: browse
 * datasets have it restarted, and print datasets start afresh when next opened. Each read
 * therefore sees current data, and nothing left uncommitted is ever saved here.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/ConsultasPedidos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Transaction.h"

namespace pedidos::ConsultasPedidos {

namespace {

// A fresh read on the dataset's transaction, as the data modules start theirs: whatever it still
// held was saved by no command and is dropped, never committed on a save's behalf.
void ReiniciaTransaccion(fb::DataSet& d) {
    // A dataset with no transaction is left as it is.
    fb::Transaction* tr = d.transaction();
    if (!tr) return;
    fb::rollbackQuietly(*tr);
    tr->start();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Browse

SentenciaSQL SentenciaDocumentos(const QString& columna, const QString& desde, bool pedidos, bool pendientesServir) {
    SentenciaSQL s;
    s << (pedidos ? QStringLiteral("select *") : QStringLiteral("select * "))
      << QStringLiteral("  from CabPedidosVentas") << QStringLiteral("where Documento is not null");
    // Only orders have the pending filter, which keeps the rows whose z( Pendiente ) is 0.
    if (pedidos && pendientesServir) s << QStringLiteral("and z( Pendiente ) = 0");
    // The start number is a parameter that only the pager's marked line uses.
    s << QStringLiteral("/*starter at*/ and %1 >= :InDesde").arg(columna);
    // The start number is trimmed before it is bound.
    s.Parametro(QStringLiteral("InDesde"), fb::Value(desde.trimmed()));
    // Headers with a blank number are left out, and the column is put straight into the text, so
    // it must be one of the program's own names.
    s << QStringLiteral("  and TrimM( %1 ) <> '' ").arg(columna) << QStringLiteral("Order By %1").arg(columna);
    return s;
}

void PreparaDocumentos(fb::DataSet& cabecera, const QString& columna, const QString& desde, bool pendientesServir) {
    cabecera.close();
    ReiniciaTransaccion(cabecera);
    // Only the Pedido column counts as orders, so pendientesServir is ignored for the other kinds.
    const bool pedidos = columna == QLatin1String("Pedido");
    AsignaSentencia(cabecera, SentenciaDocumentos(columna, desde, pedidos, pedidos && pendientesServir));
}

void PreparaLineas(fb::DataSet& lineas) {
    ReiniciaTransaccion(lineas);
    // :Documento is named after the header's key field.
    lineas.selectSql =
        QStringList{QStringLiteral("select * from LinPedidosVentas"), QStringLiteral(" where Documento = :Documento"),
                    QStringLiteral(" order by Primario")};
}

void SeleccionaLineas(fb::DataSet& lineas, const QStringList& sql) {
    // The dataset is closed so the new query takes effect when it is next opened; unlike
    // PreparaLineas, its transaction is not restarted.
    lineas.close();
    lineas.selectSql = sql;
}

bool LineasDeSeleccion(const fb::DataSet& lineas) {
    // The query lines are joined with spaces before the search, so the check looks at the whole
    // statement.
    return lineas.selectSql.join(QLatin1Char(' ')).contains(QLatin1String(":InSeleccion"));
}

// ---------------------------------------------------------------------------------------------
// Searches

QStringList BusquedaNumero(const QString& columna, const QString& limite) {
    // Only the first `limite` characters of :InValor1 are matched against the number. For example,
    // with limite "06", a typed "12345678" matches numbers that contain "123456". The name is
    // matched in full through :InValor2.
    return {QStringLiteral("select %1, FechaPedido as Fecha, Denominacion from CabPedidosVentas").arg(columna),
            QStringLiteral(" where %1 <> '' ").arg(columna),
            QStringLiteral("   and (    %1 containing substring( :InValor1 from 1 for %2 )").arg(columna, limite),
            QStringLiteral("         or Denominacion containing :InValor2 )"),
            QStringLiteral(" order by %1").arg(columna)};
}

QStringList BusquedaModelos() {
    // The same search as BusquedaNumero, with the length fixed at 06 and the model's Texto1
    // standing in as its name.
    return {QStringLiteral("select Modelo, Texto1 as Denominacion from CabPedidosVentas"),
            QStringLiteral(" where Modelo <> '' "),
            QStringLiteral("   and (    Modelo containing substring( :InValor1 from 1 for 06 )"),
            QStringLiteral("         or Texto1 containing :InValor2 )"), QStringLiteral(" order by Modelo")};
}

QStringList BusquedaOrdenes() {
    // Alongside the number and the name, a third parameter searches the registration plate.
    return {QStringLiteral("select Orden, FechaPedido as Fecha, Matricula, Denominacion from CabPedidosVentas"),
            QStringLiteral(" where Orden <> '' "),
            QStringLiteral("   and (    Orden containing substring( :InValor1 from 1 for 06 )"),
            QStringLiteral("         or Denominacion containing :InValor2"),
            QStringLiteral("         or Matricula containing :InValor3 )"),
            QStringLiteral(" order by Orden")};
}

// ---------------------------------------------------------------------------------------------
// Prints

SentenciaSQL ConsultaCabecera(TDMPedidos& Pedidos, const QString& columna, const QString& numero) {
    SentenciaSQL s;
    // An empty column returns an empty statement, with no lines and no parameters.
    if (columna.isEmpty()) return s;
    Pedidos.MontaSQLCabPedidoVentas(s.Lineas);
    // The column is one of the program's own; the number goes as a parameter.
    s << QStringLiteral(" and C.%1 = :In%1").arg(columna);
    // The parameter name is "In" followed by the column, matching the marker above. For example,
    // "Pedido" gives :InPedido.
    s.Parametro(QStringLiteral("In") + columna, fb::Value(numero));
    return s;
}

SentenciaSQL ConsultaLineas(TDMPedidos& Pedidos, TLineasImpresion tipo, const QString& numero, bool detalle) {
    SentenciaSQL s;
    // Shared by every kind but Ninguna: lines marked "No" are never printed.
    const QString visibles = QStringLiteral(" and TrimM( L.Visible ) <> 'No'");
    Pedidos.MontaSQLLinPedidoVentas(s.Lineas);
    switch (tipo) {
        case TLineasImpresion::Pedido:
            s << QStringLiteral(" and C.Pedido = :InPedido") << visibles;
            s.Parametro(QStringLiteral("InPedido"), fb::Value(numero));
            break;
        case TLineasImpresion::Presupuesto:
            s << QStringLiteral(" and C.Presupuesto = :InPresupuesto") << visibles;
            s.Parametro(QStringLiteral("InPresupuesto"), fb::Value(numero));
            break;
        case TLineasImpresion::Orden:
            // Clock-in articles are the workshop's, not the customer's.
            s << QStringLiteral(" and C.Orden = :InOrden") << visibles
              << QStringLiteral(" and TrimM( A.Familia ) <> 'Fichar'");
            s.Parametro(QStringLiteral("InOrden"), fb::Value(numero));
            break;
        case TLineasImpresion::PresupuestoModelo:
            s << QStringLiteral(" and C.Presupuesto = :InPresupuesto");
            // Without detail, only free-text lines (those with a blank article) are kept.
            if (!detalle) s << QStringLiteral(" and TrimM( L.Articulo ) = ''");
            s << QStringLiteral(" and TrimM( L.Producto ) = ''") << visibles;
            s.Parametro(QStringLiteral("InPresupuesto"), fb::Value(numero));
            break;
        case TLineasImpresion::Proforma:
            s << QStringLiteral(" and C.Proforma = :InProforma") << visibles;
            s.Parametro(QStringLiteral("InProforma"), fb::Value(numero));
            break;
        case TLineasImpresion::Ninguna:
            // Kinds that print nothing: a query without rows.
            s << QStringLiteral(" and 1 = 0");
            break;
    }
    // The ordering goes last, after every kind's filters.
    s << QStringLiteral(" Order by L.Primario");
    return s;
}

void AbreImpresion(fb::DataSet& datos, const SentenciaSQL& s) {
    datos.close();
    // A fresh snapshot for each print: the totals were just written.
    if (datos.transaction()) fb::rollbackQuietly(*datos.transaction());
    AsignaSentencia(datos, s);
    datos.open();
}

void AbreCabeceraImpresion(TDMPedidos& Pedidos, const QString& columna, const QString& numero) {
    // The header print gets a fresh snapshot from AbreImpresion.
    AbreImpresion(Pedidos.FTemCabPedidosVentas, ConsultaCabecera(Pedidos, columna, numero));
}

void AbreLineasImpresion(TDMPedidos& Pedidos, TLineasImpresion tipo, const QString& numero, bool detalle) {
    const SentenciaSQL s = ConsultaLineas(Pedidos, tipo, numero, detalle);
    fb::DataSet& lineas = Pedidos.FTemLinPedidosVentas;
    // Closed before the statement is replaced, so the new one is used on open.
    lineas.close();
    AsignaSentencia(lineas, s);
    lineas.open();
}

SentenciaSQL ConsultaAlbaranes(ImpresionFactu& Impresion, const QStringList& Albaranes, const QString& Periodo) {
    SentenciaSQL s = Impresion.MontaSQLCabeceraVentas(TDMFactu::CabeceraVentas::Documento);
    // Exactly the notes named: another workstation's note numbered between them is not ours.
    QStringList marcas;
    // One marker and parameter per note. For example, two notes give ":InAlbaran0, :InAlbaran1",
    // each bound to its trimmed number.
    for (qsizetype i = 0; i < Albaranes.size(); ++i) {
        const QString nombre = QStringLiteral("InAlbaran%1").arg(i);
        marcas << QLatin1Char(':') + nombre;
        s.Parametro(nombre, Albaranes.at(i).trimmed());
    }
    // The grouping turns the notes' rows into one row per note within the period.
    s << QStringLiteral(" and Albaran in ( ") + marcas.join(QStringLiteral(", ")) + QStringLiteral(" )")
      << QStringLiteral(" and C.Periodo = :InPeriodo")
      << QStringLiteral("Group by C.Periodo, Albaran, Factura, Ticket, Pedido")
      << QStringLiteral("Order by C.Periodo, Albaran");
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    return s;
}

void CierraImpresion(fb::DataSet& datos) {
    datos.close();
    // The read is ended without a commit, because printing wrote nothing.
    if (datos.transaction()) fb::rollbackQuietly(*datos.transaction());
}

void PreparaLineasImpresion(fb::DataSet& lineas, const SentenciaSQL& s) {
    lineas.close();
    // The read of the previous note ends here; it wrote nothing, so nothing is committed.
    if (lineas.transaction()) fb::rollbackQuietly(*lineas.transaction());
    // The new statement is set but not opened; the caller opens the dataset.
    AsignaSentencia(lineas, s);
}

}  // namespace pedidos::ConsultasPedidos
