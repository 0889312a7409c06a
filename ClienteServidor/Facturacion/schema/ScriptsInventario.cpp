// Closing and reopening of sales and purchase invoices by number and date range, and the stock of
// an article valued first-in first-out.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// Only invoices already printed in a listing are closed. Reopening refuses, for the whole range,
// as soon as one invoice has money collected (or paid); its bills and receipts go with it.
const char* const kCierres =
    R"sql(create or alter procedure PrCierraDocumentosVentas( InFacturaD varchar( 6 ), InFacturaH varchar( 6 ),
                                                    InFechaD timestamp, InFechaH timestamp )
as
declare variable Documento double precision;
begin
  for select Documento from CabVentas
       where Factura between :InFacturaD and :InFacturaH and FechaFra between :InFechaD and :InFechaH
        into :Documento
  do
    update TotVentas set DocumentoCerrado = 'Si'
     where Documento = :Documento and ListadaFactura = 'Si' and TrimM( DocumentoCerrado ) <> 'Si';
end ^

create or alter procedure PRAbreDocumentosVentas( InFacturaD varchar( 6 ), InFacturaH varchar( 6 ),
                                                  InFechaD timestamp, InFechaH timestamp )
as
declare variable Documento double precision;
declare variable Factura varchar( 6 );
declare variable FechaFra timestamp;
declare variable Cobrado double precision;
begin
  for select Documento, Factura, FechaFra from CabVentas
       where Factura between :InFacturaD and :InFacturaH and FechaFra between :InFechaD and :InFechaH
        into :Documento, :Factura, :FechaFra
  do
  begin
    Cobrado = null;
    select sum( Cobrado ) from Tesoreria
     where Factura = :Factura and FechaFra = :FechaFra and EmitidoRecibido = 'Emitido'
      into :Cobrado;
    if ( Z( Cobrado ) <> 0 ) then
      exception EFacturaVNoAbre;
    update TotVentas set DocumentoCerrado = 'No', Contabilizada = '', ListadaFactura = ''
     where Documento = :Documento and TrimM( DocumentoCerrado ) = 'Si';
    delete from Tesoreria where Factura = :Factura and FechaFra = :FechaFra and EmitidoRecibido = 'Emitido';
    delete from RecibosTesoreria where Factura = :Factura and FechaFra = :FechaFra and EmitidoRecibido = 'Emitido';
  end
end ^

create or alter procedure PrCierraDocumentosCompras( InFacturaD varchar( 6 ), InFacturaH varchar( 6 ),
                                                     InFechaD timestamp, InFechaH timestamp )
as
declare variable Documento double precision;
begin
  for select Documento from CabCompras
       where Entrada between :InFacturaD and :InFacturaH and FechaFra between :InFechaD and :InFechaH
        into :Documento
  do
    update TotCompras set DocumentoCerrado = 'Si'
     where Documento = :Documento and ListadaFactura = 'Si' and TrimM( DocumentoCerrado ) <> 'Si';
end ^

create or alter procedure PrAbreDocumentosCompras( InFacturaD varchar( 6 ), InFacturaH varchar( 6 ),
                                                   InFechaD timestamp, InFechaH timestamp )
as
declare variable Documento double precision;
declare variable Factura varchar( 6 );
declare variable FechaFra timestamp;
declare variable Pagado double precision;
begin
  for select Documento, Entrada, FechaFra from CabCompras
       where Entrada between :InFacturaD and :InFacturaH and FechaFra between :InFechaD and :InFechaH
        into :Documento, :Factura, :FechaFra
  do
  begin
    Pagado = null;
    select sum( Pagado ) from Tesoreria
     where Factura = :Factura and FechaFra = :FechaFra and EmitidoRecibido = 'Recibido'
      into :Pagado;
    if ( Z( Pagado ) <> 0 ) then
      exception EFacturaCNoAbre;
    update TotCompras set DocumentoCerrado = 'No', Contabilizada = '', ListadaFactura = ''
     where Documento = :Documento and TrimM( DocumentoCerrado ) = 'Si';
    delete from Tesoreria where Factura = :Factura and FechaFra = :FechaFra and EmitidoRecibido = 'Recibido';
    delete from RecibosTesoreria where Factura = :Factura and FechaFra = :FechaFra and EmitidoRecibido = 'Recibido';
  end
end ^
)sql";

// Purchase layers of the period: initial stock, invoices entered without a delivery note, delivery
// notes; then what is left of them once the period's sales have used up the oldest.
const char* const kFifo =
    R"sql(create or alter procedure prPrimarioStockFifo( InArticulo varchar( 20 ), InPeriodo varchar( 4 ) )
returns( EzUnidades double precision, EzPrecio double precision, EzFecha timestamp )
as
declare variable Importe double precision;
begin
  for select Z( UnidadesI ), PrecioI from Stocks
       where CodigoStocks = :InArticulo and Periodo = :InPeriodo and Z( UnidadesI ) <> 0
        into :EzUnidades, :Importe
  do
  begin
    EzPrecio = Importe / EzUnidades;
    EzFecha = cast( '01/01/' || :InPeriodo as timestamp );
    suspend;
  end
  for select Z( L.TotalUnidades ), L.Importe, C.FechaFra
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
       where L.Articulo = :InArticulo and L.Periodo = :InPeriodo and Z( L.TotalUnidades ) <> 0
         and TrimM( C.Entrada ) <> '' and TrimM( C.Albaran ) = ''
       order by C.FechaFra
        into :EzUnidades, :Importe, :EzFecha
  do
  begin
    EzPrecio = Importe / EzUnidades;
    suspend;
  end
  for select Z( L.TotalUnidades ), L.Importe, C.FechaAlb
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
       where L.Articulo = :InArticulo and L.Periodo = :InPeriodo and Z( L.TotalUnidades ) <> 0
         and TrimM( C.Albaran ) <> ''
       order by C.FechaAlb
        into :EzUnidades, :Importe, :EzFecha
  do
  begin
    EzPrecio = Importe / EzUnidades;
    suspend;
  end
end ^

create or alter procedure prStockFifo( InArticulo varchar( 20 ), InPeriodo varchar( 4 ) )
returns( ExUnidades double precision, ExPrecio double precision, ExFecha timestamp )
as
declare variable Vendidas double precision;
declare variable Compradas double precision;
declare variable Emitiendo smallint;
begin
  select Z( sum( TotalUnidades ) ) from LinVentas
   where Articulo = :InArticulo and Periodo = :InPeriodo
    into :Vendidas;
  Compradas = 0;
  Emitiendo = 0;
  for select Z( EzUnidades ), Z( EzPrecio ), EzFecha from prPrimarioStockFifo( :InArticulo, :InPeriodo )
       order by EzFecha
        into :ExUnidades, :ExPrecio, :ExFecha
  do
  begin
    Compradas = Compradas + ExUnidades;
    if ( Emitiendo = 1 ) then
      suspend;
    else if ( Compradas > Vendidas ) then
    begin
      ExUnidades = Compradas - Vendidas;
      Emitiendo = 1;
      suspend;
    end
  end
end ^
)sql";

}  // namespace

// Concatenates, in this order, the statement lines of kCierres, those of kFifo and those that
// ObjetosHistoricoPuntos returns, and runs them all on the given script through CorreLineas. The
// attachment and the password are not used.
void THSCRIPTSFACTURACION::ScriptInventario(fb::Attachment&, const QString&, fb::Script& script) {
    // Inside kFifo, prPrimarioStockFifo is created before prStockFifo because prStockFifo selects
    // from it. Its divisions never see zero units, since every layer with Z( units ) = 0 is
    // filtered out first. prStockFifo adds up the layers by date until they pass the units sold.
    // For example, with 5 units sold and layers of 3, 4 and 2: after 3 nothing is returned; after
    // 7 it returns 2 units at the second layer's price, and then the 2-unit layer whole.
    esquema::CorreLineas(script, esquema::LineasSentencia(kCierres) + esquema::LineasSentencia(kFifo) + esquema::ObjetosHistoricoPuntos());
}
