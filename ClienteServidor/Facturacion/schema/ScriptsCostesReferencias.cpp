// Cost analyses of a customer reference (a job or site): for a date window, what was sold to it
// (positive amounts) against what it cost (negative amounts), so that the screen's sum per family
// is the margin. Run after the reference's key procedure in the same script step.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

namespace {

// References invoiced by cumulative progress certifications: each invoice already holds the work of
// the earlier ones and deducts them on a line of the certification article, so only the latest
// invoice counts and that line is left out. %1 orders the candidates. The item is read only in this
// mode, so a reference outside it never trips over a doubled item.
QString Certificacion(const char* orden) {
    // ModoCertificacion, ArticuloCertificacion and Documento are reset on every call, so a
    // reference without Certificacion 'Si' runs in mode 0 and the sales filter ignores the other
    // two. In mode 1 only headers with a non-blank Factura are candidates. With the usual order
    // FechaFra desc nulls last, Factura desc, an invoice dated the 20th wins over one dated the
    // 10th, and an undated invoice is picked only when no dated one exists. If the reference has
    // no invoiced header, Documento stays null, C.Documento = :Documento is never true and no
    // sales rows come out. A missing item row leaves the article ''.
    return QStringLiteral(R"sql(  ModoCertificacion = 0;
  ArticuloCertificacion = '';
  Documento = null;
  if ( exists( select 1 from ReferenciasClientes
                where CodigoReferenciasClientes = :InReferencia and TrimM( Certificacion ) = 'Si' ) ) then
  begin
    ModoCertificacion = 1;
    select TrimM( ValorItem ) from Configuracion
     where CodigoItem containing 'ArticuloCertificacionLV' and upper( Usuario ) = 'SYSDBA'
      into :ArticuloCertificacion;
    select first 1 Documento from CabVentas
     where ReferenciaCliente = :InReferencia and TrimM( Factura ) <> ''
     order by %1
      into :Documento;
  end)sql")
        .arg(QLatin1String(orden));
}

// The sales documents that count: the reference's, dated (invoice or delivery note) in the window,
// and in certification mode only the chosen invoice without the certification lines. An empty
// certification item leaves out nothing, not the lines without article.
const char* const kVentasContadas = R"sql(       where C.ReferenciaCliente = :InReferencia
         and ( C.FechaFra between :InFechaD and :InFechaH or C.FechaAlb between :InFechaD and :InFechaH )
         and ( :ModoCertificacion = 0
               or ( C.Documento = :Documento
                    and ( :ArticuloCertificacion = '' or TrimM( L.Articulo ) <> :ArticuloCertificacion ) ) ))sql";

// Purchases are matched by the line's ReferenciaCliente, not the header's, so one purchase
// document can spread its lines over several references. The window test is a single row
// condition, so a document whose invoice and delivery dates both fall inside is still summed once.
// Certification mode does not touch this filter: costs count in full in both modes.
const char* const kComprasVentana = R"sql(       where L.ReferenciaCliente = :InReferencia
         and ( C.FechaFra between :InFechaD and :InFechaH or C.FechaAlb between :InFechaD and :InFechaH ))sql";

// Goes in the as section of every procedure that embeds Certificacion and kVentasContadas, because
// the block assigns these three names and the sales filter reads them; taking one without the
// others leaves names undeclared.
const char* const kVariablesCertificacion = R"sql(declare variable ModoCertificacion integer;
declare variable ArticuloCertificacion varchar( 255 );
declare variable Documento double precision;)sql";

// A cost row without price is valued at the article's latest non-zero last purchase price.
const char* const kPrecioSinCoste = R"sql(    if ( ExPrecio = 0 ) then
      select first 1 PrecioUltimaC from Stocks
       where CodigoStocks = :ExArticulo and Z( PrecioUltimaC ) <> 0
       order by Periodo desc
        into :ExPrecio;
    ExImporte = ExPrecio * ExUnidades * -1;)sql";

// Descriptions of document lines are wider than the result column: they are cut, not refused.
QString CostesReferencias() {
    // %1 goes before begin, and %2 runs first inside it so the mode is known before the sales
    // loop. %3 follows the joins because it uses the aliases C and L, and %4 filters the
    // purchases. The inner join with Articulos drops lines whose article is missing there. Every
    // sales row is tagged Ventas whatever its article's family, while purchase rows keep their own
    // family. Price is part of the group key, so an article sold at 10 and at 12 gives two rows,
    // each with its own unit and amount sums. Purchase sums are turned negative, so the family sum
    // is sales minus costs.
    return QStringLiteral(
               R"sql(create or alter procedure PrCostesReferencias( InReferencia integer, InFechaD date, InFechaH date )
returns( ExArticulo varchar( 20 ), ExDenominacion varchar( 50 ), ExUnidades double precision,
         ExPrecio double precision, ExImporte double precision, ExFamilia varchar( 20 ), ExFactor varchar( 10 ) )
as
%1
declare variable Texto varchar( 60 );
begin
%2

  for select L.Articulo, L.Denominacion, L.Precio, sum( L.TotalUnidades ), sum( L.Importe )
        from CabVentas C
        join LinVentas L on L.Documento = C.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
%3
         and TrimM( A.Familia ) in ( 'Ventas', 'Costes' )
       group by L.Articulo, L.Denominacion, L.Precio
       order by L.Articulo
        into :ExArticulo, :Texto, :ExPrecio, :ExUnidades, :ExImporte
  do
  begin
    ExDenominacion = substring( Texto from 1 for 50 );
    ExUnidades = Z( ExUnidades );
    ExImporte = Z( ExImporte );
    ExFamilia = 'Ventas';
    ExFactor = 'Unids.';
    suspend;
  end

  for select L.Articulo, L.Denominacion, A.Familia, L.Factor, L.Precio, sum( L.TotalUnidades ), sum( L.Importe )
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
%4
         and TrimM( A.Familia ) in ( 'Costes', 'ManoObra' )
       group by A.Familia, L.Articulo, L.Denominacion, L.Factor, L.Precio
       order by A.Familia, L.Articulo, L.Factor
        into :ExArticulo, :Texto, :ExFamilia, :ExFactor, :ExPrecio, :ExUnidades, :ExImporte
  do
  begin
    ExDenominacion = substring( Texto from 1 for 50 );
    ExUnidades = Z( ExUnidades );
    ExImporte = Z( ExImporte ) * -1;
    suspend;
  end
end ^
)sql")
        .arg(QLatin1String(kVariablesCertificacion), Certificacion("FechaFra desc nulls last, Factura desc"),
             QLatin1String(kVentasContadas), QLatin1String(kComprasVentana));
}

// Sales here are not limited by family, and costs come from Produccion and from purchases, each
// row priced and valued by kPrecioSinCoste. A production row of 3 units at price 0, whose
// article's latest non-zero PrecioUltimaC is 12.5, gets ExPrecio 12.5 and ExImporte -37.5. With no
// such Stocks row the select leaves the price 0 and the amount 0.
QString CostesReferenciasProduccion() {
    // The %4 marker appears twice, and QString::arg replaces every occurrence, so the production
    // loop and the purchase loop get the same valuation. ExFamilia and ExFactor are set once
    // before the production loop and never again, so purchase rows also come out as Produccion and
    // Unid. The three supplier columns are nulled at the start, so sales and production rows carry
    // null there: both loops run before the purchase loop sets them. A purchase line counts by its
    // delivery-note date when it has an Albaran and no Entrada, and by its invoice date when
    // Entrada is set, so it never counts under both.
    return QStringLiteral(
               R"sql(create or alter procedure PrCostesReferenciasProduccion( InReferencia integer, InFechaD date, InFechaH date )
returns( ExArticulo varchar( 20 ), ExDenominacion varchar( 50 ), ExUnidades double precision,
         ExPrecio double precision, ExImporte double precision, ExFamilia varchar( 20 ), ExFactor varchar( 10 ),
         ExFechaFra date, ExProveedor varchar( 50 ), ExSuFactura varchar( 10 ) )
as
%1
declare variable Texto varchar( 60 );
declare variable Proveedor varchar( 40 );
declare variable SuFactura varchar( 30 );
begin
%2
  ExFechaFra = null;
  ExProveedor = null;
  ExSuFactura = null;

  for select L.Articulo, L.Denominacion, L.Precio, sum( L.TotalUnidades ), sum( L.Importe )
        from CabVentas C
        join LinVentas L on L.Documento = C.Documento
%3
       group by L.Articulo, L.Denominacion, L.Precio
       order by L.Articulo
        into :ExArticulo, :Texto, :ExPrecio, :ExUnidades, :ExImporte
  do
  begin
    ExDenominacion = substring( Texto from 1 for 50 );
    ExUnidades = Z( ExUnidades );
    ExImporte = Z( ExImporte );
    ExFamilia = 'Ventas';
    ExFactor = 'Unids.';
    suspend;
  end

  ExFamilia = 'Produccion';
  ExFactor = 'Unid.';
  for select Material, Denominacion, PrecioCoste, sum( InUnidades )
        from Produccion
       where ReferenciaCliente = :InReferencia and FechaPro between :InFechaD and :InFechaH
       group by Material, Denominacion, PrecioCoste
       order by Material
        into :ExArticulo, :Texto, :ExPrecio, :ExUnidades
  do
  begin
    ExDenominacion = substring( Texto from 1 for 50 );
    ExUnidades = Z( ExUnidades );
    ExPrecio = Z( ExPrecio );
%4
    suspend;
  end

  for select C.FechaFra, C.Denominacion, C.SuFactura, L.Articulo, L.Denominacion, L.Precio, sum( L.TotalUnidades )
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
       where L.ReferenciaCliente = :InReferencia
         and ( ( C.FechaAlb between :InFechaD and :InFechaH and TrimM( C.Albaran ) <> '' and TrimM( C.Entrada ) = '' )
               or ( C.FechaFra between :InFechaD and :InFechaH and TrimM( C.Entrada ) <> '' ) )
       group by C.FechaFra, C.Denominacion, C.SuFactura, L.Articulo, L.Denominacion, L.Precio
       order by L.Articulo
        into :ExFechaFra, :Proveedor, :SuFactura, :ExArticulo, :Texto, :ExPrecio, :ExUnidades
  do
  begin
    ExProveedor = substring( Proveedor from 1 for 50 );
    ExSuFactura = substring( SuFactura from 1 for 10 );
    ExDenominacion = substring( Texto from 1 for 50 );
    ExUnidades = Z( ExUnidades );
    ExPrecio = Z( ExPrecio );
%4
    suspend;
  end
end ^
)sql")
        .arg(QLatin1String(kVariablesCertificacion), Certificacion("FechaFra desc nulls last, Factura desc"),
             QLatin1String(kVentasContadas), QLatin1String(kPrecioSinCoste));
}

// Lines whose account is missing from Cuentas still count, with no account name: the totals are
// the reference's whole sales and costs.
QString CostesReferenciasCuentas() {
    // Rows are per counterpart account: its code goes to ExArticulo and the left-joined account
    // name to ExDenominacion. Units, price, family and factor are nulled once before the loops and
    // never set, so every row leaves them null. The certification order here has no Factura
    // tiebreak, so among invoices sharing the latest FechaFra the order does not fix which one is
    // picked. Neither loop filters by family, and purchase sums are turned negative as in the
    // other procedures.
    return QStringLiteral(
               R"sql(create or alter procedure PrCostesReferenciasCuentas( InReferencia integer, InFechaD date, InFechaH date )
returns( ExArticulo varchar( 20 ), ExDenominacion varchar( 50 ), ExUnidades double precision,
         ExPrecio double precision, ExImporte double precision, ExFamilia varchar( 20 ), ExFactor varchar( 10 ) )
as
%1
begin
%2
  ExUnidades = null;
  ExPrecio = null;
  ExFamilia = null;
  ExFactor = null;

  for select L.Contrapartida, Cu.Denominacion, sum( L.Importe )
        from CabVentas C
        join LinVentas L on L.Documento = C.Documento
        left join Cuentas Cu on Cu.CodigoCuentas = L.Contrapartida
%3
       group by L.Contrapartida, Cu.Denominacion
       order by L.Contrapartida
        into :ExArticulo, :ExDenominacion, :ExImporte
  do
  begin
    ExImporte = Z( ExImporte );
    suspend;
  end

  for select L.Contrapartida, Cu.Denominacion, sum( L.Importe )
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
        left join Cuentas Cu on Cu.CodigoCuentas = L.Contrapartida
%4
       group by L.Contrapartida, Cu.Denominacion
       order by L.Contrapartida
        into :ExArticulo, :ExDenominacion, :ExImporte
  do
  begin
    ExImporte = Z( ExImporte ) * -1;
    suspend;
  end
end ^
)sql")
        .arg(QLatin1String(kVariablesCertificacion), Certificacion("FechaFra desc nulls last"),
             QLatin1String(kVentasContadas), QLatin1String(kComprasVentana));
}

// Has no certification block and no placeholders, so it is used as a plain string. Costs are not
// read from purchases. Each sales line's own UltimaCompra times its units gives the cost, and only
// where UltimaCompra is non-zero. A line of 4 units with UltimaCompra 2.5 sums 4 × 2.5 = 10, which
// is then turned negative in a Costes row. A line with zero UltimaCompra gets a Ventas row but no
// cost row. Production is valued at its stored PrecioCoste with no Stocks fallback, and ExFactor
// is null on every row.
const char* const kCostesMontaje =
    R"sql(create or alter procedure PrCostesMontajeReferencias( InReferencia integer, InFechaD date, InFechaH date )
returns( ExArticulo varchar( 20 ), ExDenominacion varchar( 50 ), ExUnidades double precision,
         ExPrecio double precision, ExImporte double precision, ExFamilia varchar( 20 ), ExFactor varchar( 10 ) )
as
declare variable Texto varchar( 60 );
begin
  ExFactor = null;

  ExFamilia = 'Ventas';
  for select L.Articulo, L.Denominacion, L.Precio, sum( L.TotalUnidades ), sum( L.Importe )
        from CabVentas C
        join LinVentas L on L.Documento = C.Documento
       where C.ReferenciaCliente = :InReferencia
         and ( C.FechaFra between :InFechaD and :InFechaH or C.FechaAlb between :InFechaD and :InFechaH )
       group by L.Articulo, L.Denominacion, L.Precio
       order by L.Articulo
        into :ExArticulo, :Texto, :ExPrecio, :ExUnidades, :ExImporte
  do
  begin
    ExDenominacion = substring( Texto from 1 for 50 );
    ExUnidades = Z( ExUnidades );
    ExImporte = Z( ExImporte );
    suspend;
  end

  ExFamilia = 'Costes';
  for select L.Articulo, L.Denominacion, L.UltimaCompra, sum( L.TotalUnidades ), sum( L.UltimaCompra * L.TotalUnidades )
        from CabVentas C
        join LinVentas L on L.Documento = C.Documento
       where C.ReferenciaCliente = :InReferencia
         and ( C.FechaFra between :InFechaD and :InFechaH or C.FechaAlb between :InFechaD and :InFechaH )
         and Z( L.UltimaCompra ) <> 0
       group by L.Articulo, L.Denominacion, L.UltimaCompra
       order by L.Articulo
        into :ExArticulo, :Texto, :ExPrecio, :ExUnidades, :ExImporte
  do
  begin
    ExDenominacion = substring( Texto from 1 for 50 );
    ExUnidades = Z( ExUnidades );
    ExImporte = Z( ExImporte ) * -1;
    suspend;
  end

  for select Material, Denominacion, PrecioCoste, sum( InUnidades ), sum( InUnidades * PrecioCoste )
        from Produccion
       where ReferenciaCliente = :InReferencia and FechaPro between :InFechaD and :InFechaH
       group by Material, Denominacion, PrecioCoste
       order by Material
        into :ExArticulo, :Texto, :ExPrecio, :ExUnidades, :ExImporte
  do
  begin
    ExDenominacion = substring( Texto from 1 for 50 );
    ExUnidades = Z( ExUnidades );
    ExImporte = Z( ExImporte ) * -1;
    suspend;
  end
end ^
)sql";

}  // namespace

namespace esquema {

// Joins the four procedures' lines in a fixed order; none of them calls another, so their order
// carries no dependency.
QStringList ObjetosReferenciasClientes() {
    // kCostesMontaje is a plain const char* and is converted from UTF-8 here; the other three are
    // built as QStrings.
    return esquema::LineasSentencia(CostesReferencias()) + esquema::LineasSentencia(CostesReferenciasProduccion()) + esquema::LineasSentencia(CostesReferenciasCuentas()) +
           esquema::LineasSentencia(QString::fromUtf8(kCostesMontaje));
}

}  // namespace esquema
