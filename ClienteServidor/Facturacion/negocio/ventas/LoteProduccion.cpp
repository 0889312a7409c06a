/*
 * Works out an own lot through the production tables. It draws a lot number from the processes
 * module's counter procedure and gives the statement of production rows still being entered. It
 * also reads the name of a material with stock in the period and the units consumed under one
 * input order, and writes the output row that records the lot. Each database step runs in a
 * transaction guard of its own. Numbers drawn from counters are committed at once, apart from the
 * writes that use them.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/LoteProduccion.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

double LoteProduccion::NuevoLote() {
    TDMProcesos& procesos = modulos_.DMProcesos();
    fb::TransactionGuard tr(procesos.TProcesos);
    procesos.SPNuevoLote.ExecProc();
    const double lote = procesos.SPNuevoLote.Salida(QStringLiteral("COD")).asDouble();
    tr.commit();
    return lote;
}

// InPeriodo is compared with the year of FechaPro, so it must be a year number; AbreProduccion
// binds it as an integer.
QStringList LoteProduccion::SentenciaProduccion() {
    return {QStringLiteral("select * "),
            QStringLiteral("  from Produccion Pr"),
            QStringLiteral(" where Denominacion is not null"),
            QStringLiteral("/*starter at*/ and InOrden >= :InOrden"),
            QStringLiteral("   and extract( year from FechaPro ) = :InPeriodo"),
            QStringLiteral("   and TrimM( InOrden ) <> ''"),
            QStringLiteral("   and TrimM( ExOrden ) = ''"),
            QStringLiteral(" order by InOrden, Primario")};
}

// The join needs both the article and its stock row for the period, so an article with no stock
// row that period yields no row.
QString LoteProduccion::DenominacionMaterial(const QString& codigo, const QString& periodo) {
    // Denominacion is the first column.
    return filas::LeeTexto(
        modulos_.DMFactu().DataFactu,
        {QStringLiteral("select AR.Denominacion, ST.PrecioUltimaC,"),
         QStringLiteral("       Ar.Producto, Ar.Caducidad, Ar.StockPiezas from Articulos Ar, Stocks ST"),
         QStringLiteral("where AR.CodigoArticulos = :InCodigoArticulos"),
         QStringLiteral("  and ST.CodigoStocks = AR.CodigoArticulos"), QStringLiteral("  and ST.Periodo = :InPeriodo")},
        {{QStringLiteral("InCodigoArticulos"), fb::Value(codigo)}, {QStringLiteral("InPeriodo"), fb::Value(periodo)}});
}

double LoteProduccion::TotalUnidades(const QString& inOrden, const QDateTime& fechaPro) {
    fb::Attachment& db = modulos_.DMFactu().DataFactu;
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select sum(InUnidades) as Unidades"), QStringLiteral("  from Produccion"),
                         QStringLiteral(" where InOrden = :InInOrden"),
                         QStringLiteral("   and FechaPro = :InFechaPro")});
    q.param(QStringLiteral("InInOrden")).setString(inOrden);
    // An invalid date binds null, and FechaPro = null matches no row, so the total is then 0, as
    // it is when no row matches.
    if (fechaPro.isValid())
        q.param(QStringLiteral("InFechaPro")).setDateTime(fechaPro);
    else
        q.param(QStringLiteral("InFechaPro")).setNull();
    q.execQuery();
    const double total = q.eof() || q.field(0).isNull() ? 0.0 : q.field(0).asDouble();
    return total;
}

QString LoteProduccion::GrabaLotePropio(const QString& articulo, double unidades, double lote, const QString& periodo) {
    TDMProdu& produ = modulos_.DMProdu();
    TDMFactu& factu = modulos_.DMFactu();
    // The output number is worked out from the last output order of series "0" before anything is
    // written, outside the insert's transaction.
    const QString orden = FuncionesTexto::SiguienteDocumento(produ.UltimoExOrden(QStringLiteral("0")));
    double clave = 0;
    {
        // The key is drawn and committed in this inner block, so it stays taken even if the insert
        // below fails.
        fb::TransactionGuard tr(produ.TrNuevoProduccion);
        produ.SPNuevoProduccion.ExecProc();
        clave = produ.SPNuevoProduccion.Salida(QStringLiteral("COD")).asDouble();
        tr.commit();
    }
    QString nombre;
    factu.SacaDenominacionArticulo(articulo, nombre);
    const QDate hoy = core::Reloj::hoy();
    fb::TransactionGuard tr(factu.DataFactu);
    fb::Statement q(&factu.DataFactu, &tr.transaction());
    // Operario is fixed at 1 in the statement itself.
    q.setSql(QStringList{
        QStringLiteral("insert into Produccion( Primario, ExOrden, Articulo, Denominacion, ExUnidades,"),
        QStringLiteral("                        FechaDocumento, FechaPro, FechaCaduca, Lote, Periodo, Operario )"),
        QStringLiteral("     values( :InPrimario, :InExOrden, :InArticulo, :InDenominacion, :InExUnidades,"),
        QStringLiteral("             :InFechaDocumento, :InFechaPro, :InFechaCaduca, :InLote, :InPeriodo, 1 )")});
    q.param(QStringLiteral("InPrimario")).setDouble(clave);
    q.param(QStringLiteral("InExOrden")).setString(orden);
    // The article is cut to 20 characters, as LotesVentas does before reading an article's lots.
    q.param(QStringLiteral("InArticulo")).setString(articulo.left(20));
    q.param(QStringLiteral("InDenominacion")).setString(nombre);
    q.param(QStringLiteral("InExUnidades")).setDouble(unidades);
    // Only day and month are stored: 7 March becomes "0703".
    q.param(QStringLiteral("InFechaDocumento")).setString(hoy.toString(QStringLiteral("ddMM")));
    q.param(QStringLiteral("InFechaPro")).setDateTime(hoy.startOfDay());
    // Expiry is set to the same midnight as production.
    q.param(QStringLiteral("InFechaCaduca")).setDateTime(hoy.startOfDay());
    // TextoLote writes the lot without decimals, e.g. 1234.0 as "1234".
    q.param(QStringLiteral("InLote")).setString(TextoLote(lote));
    q.param(QStringLiteral("InPeriodo")).setString(periodo);
    q.execQuery();
    tr.commit();
    return orden;
}
