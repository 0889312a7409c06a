// Bulk rebuilds of the stock counters from the documents themselves, for repairs: the stock rows
// of a period and the warehouse rows of one article or of every article that no longer adds up.
// Each clears what it rebuilds first, so running it again gives the same counters.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/ScriptsMantenimiento.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// prStocksArticulos only updates Stocks rows that already exist, so an article with movements but
// no row for the period keeps nothing. Average prices are set only when the summed units are
// nonzero. Production is matched by the year of FechaPro, so InPeriodo must be numeric text.
// Example: initial 10, bought 5, sold 3, regulated -1, to product 2 and from product 0 give 9
// available. With no last purchase price and an average of 4.5, PrecioA is 40.5. Transfers count
// as Salidas of their Origen warehouse and as Entradas of their Destino warehouse.
const char* const kStocks = R"sql(create or alter procedure prStocksArticulos( InPeriodo varchar( 4 ) )
as
declare variable Articulo varchar( 20 );
declare variable Unidades double precision;
declare variable Importe double precision;
declare variable Fecha timestamp;
begin
  update Stocks
     set UnidadesV = 0, PrecioV = 0, UnidadesC = 0, PrecioC = 0, UnidadesA = 0, PrecioA = 0, Reguladas = 0,
         AProducto = 0, DeProducto = 0, PendientesServir = 0, PendientesRecibir = 0
   where Periodo = :InPeriodo;

  for select Articulo, sum( TotalUnidades ), sum( Importe ) from LinVentas
       where Periodo = :InPeriodo
       group by Articulo
        into :Articulo, :Unidades, :Importe
  do
  begin
    Fecha = null;
    select max( C.FechaFra ) from LinVentas L
      join CabVentas C on C.Documento = L.Documento
     where L.Articulo = :Articulo and L.Periodo = :InPeriodo and C.Periodo = :InPeriodo
      into :Fecha;
    update Stocks set UnidadesV = :Unidades, PrecioV = :Importe, FechaUltimaVenta = :Fecha
     where CodigoStocks = :Articulo and Periodo = :InPeriodo;
    if ( Z( Unidades ) <> 0 ) then
      update Stocks set PrecioMedioV = Round( :Importe / :Unidades, 2 )
       where CodigoStocks = :Articulo and Periodo = :InPeriodo;
  end

  for select Articulo, sum( TotalUnidades ), sum( Importe ) from LinCompras
       where Periodo = :InPeriodo
       group by Articulo
        into :Articulo, :Unidades, :Importe
  do
  begin
    Fecha = null;
    select max( C.FechaFra ) from LinCompras L
      join CabCompras C on C.Documento = L.Documento
     where L.Articulo = :Articulo and L.Periodo = :InPeriodo
      into :Fecha;
    update Stocks set UnidadesC = :Unidades, PrecioC = :Importe, FechaUltimaCompra = :Fecha
     where CodigoStocks = :Articulo and Periodo = :InPeriodo;
    if ( Z( Unidades ) <> 0 ) then
      update Stocks set PrecioMedioC = Round( :Importe / :Unidades, 2 )
       where CodigoStocks = :Articulo and Periodo = :InPeriodo;
  end

  for select Articulo, sum( Movimiento ) from RegulaStocks
       where Periodo = :InPeriodo
       group by Articulo
        into :Articulo, :Unidades
  do
    update Stocks set Reguladas = :Unidades where CodigoStocks = :Articulo and Periodo = :InPeriodo;

  for select Material, sum( InUnidades ) from Produccion
       where extract( year from FechaPro ) = cast( :InPeriodo as integer )
       group by Material
        into :Articulo, :Unidades
  do
    update Stocks set AProducto = :Unidades where CodigoStocks = :Articulo and Periodo = :InPeriodo;
  for select Articulo, sum( ExUnidades ) from Produccion
       where extract( year from FechaPro ) = cast( :InPeriodo as integer )
       group by Articulo
        into :Articulo, :Unidades
  do
    update Stocks set DeProducto = :Unidades where CodigoStocks = :Articulo and Periodo = :InPeriodo;

  for select L.Articulo, sum( L.Unidades ) from LinPedidosVentas L
        join CabPedidosVentas C on C.Documento = L.Documento
       where TrimM( C.Pedido ) <> ''
       group by L.Articulo
        into :Articulo, :Unidades
  do
    update Stocks set PendientesServir = :Unidades where CodigoStocks = :Articulo;
  for select L.Articulo, sum( L.Unidades ) from LinPedidosCompras L
        join CabPedidosCompras C on C.Documento = L.Documento
       where TrimM( C.Pedido ) <> ''
       group by L.Articulo
        into :Articulo, :Unidades
  do
    update Stocks set PendientesRecibir = :Unidades where CodigoStocks = :Articulo;

  update Stocks
     set UnidadesA = Z( UnidadesI ) + Z( UnidadesC ) - Z( UnidadesV ) + Z( Reguladas ) - Z( AProducto ) + Z( DeProducto )
   where Periodo = :InPeriodo;
  update Stocks
     set PrecioA = iif( Z( PrecioUltimaC ) <> 0, Z( UnidadesA ) * Z( PrecioUltimaC ), Z( UnidadesA ) * Z( PrecioMedioC ) )
   where Periodo = :InPeriodo;
end ^

create or alter procedure prStocksMultiAlmacen1Articulo( InPeriodo varchar( 4 ), In1Articulo varchar( 20 ) )
as
declare variable Almacen integer;
declare variable Unidades double precision;
begin
  update MultiAlmacen
     set Actuales = 0, Compras = 0, Entradas = 0, Ventas = 0, Salidas = 0, Reguladas = 0, AProducto = 0, DeProducto = 0
   where Articulo = :In1Articulo and Periodo = :InPeriodo;

  for select C.Almacen, sum( L.TotalUnidades ) from LinCompras L
        join CabCompras C on C.Documento = L.Documento
       where L.Articulo = :In1Articulo and L.Periodo = :InPeriodo and Z( C.Documento ) <> 0
       group by C.Almacen
        into :Almacen, :Unidades
  do
    update MultiAlmacen set Compras = :Unidades
     where Articulo = :In1Articulo and Almacen = :Almacen and Periodo = :InPeriodo;
  for select C.Almacen, sum( L.TotalUnidades ) from LinVentas L
        join CabVentas C on C.Documento = L.Documento
       where L.Articulo = :In1Articulo and L.Periodo = :InPeriodo and Z( C.Documento ) <> 0
       group by C.Almacen
        into :Almacen, :Unidades
  do
    update MultiAlmacen set Ventas = :Unidades
     where Articulo = :In1Articulo and Almacen = :Almacen and Periodo = :InPeriodo;

  for select Origen, sum( Unidades ) from Traspases
       where Articulo = :In1Articulo and Periodo = :InPeriodo
       group by Origen
        into :Almacen, :Unidades
  do
    update MultiAlmacen set Salidas = :Unidades
     where Articulo = :In1Articulo and Almacen = :Almacen and Periodo = :InPeriodo;
  for select Destino, sum( Unidades ) from Traspases
       where Articulo = :In1Articulo and Periodo = :InPeriodo
       group by Destino
        into :Almacen, :Unidades
  do
    update MultiAlmacen set Entradas = :Unidades
     where Articulo = :In1Articulo and Almacen = :Almacen and Periodo = :InPeriodo;

  for select Almacen, sum( Movimiento ) from RegulaStocks
       where Articulo = :In1Articulo and Periodo = :InPeriodo
       group by Almacen
        into :Almacen, :Unidades
  do
    update MultiAlmacen set Reguladas = :Unidades
     where Articulo = :In1Articulo and Almacen = :Almacen and Periodo = :InPeriodo;

  for select Almacen, sum( InUnidades ) from Produccion
       where Material = :In1Articulo and extract( year from FechaPro ) = cast( :InPeriodo as integer )
       group by Almacen
        into :Almacen, :Unidades
  do
    update MultiAlmacen set AProducto = :Unidades
     where Articulo = :In1Articulo and Almacen = :Almacen and Periodo = :InPeriodo;
  for select Almacen, sum( ExUnidades ) from Produccion
       where Articulo = :In1Articulo and extract( year from FechaPro ) = cast( :InPeriodo as integer )
       group by Almacen
        into :Almacen, :Unidades
  do
    update MultiAlmacen set DeProducto = :Unidades
     where Articulo = :In1Articulo and Almacen = :Almacen and Periodo = :InPeriodo;

  update MultiAlmacen
     set Actuales = Z( Iniciales ) + Z( Compras ) + Z( Entradas ) - Z( Ventas ) - Z( Salidas ) + Z( Reguladas )
                    - Z( AProducto ) + Z( DeProducto )
   where Articulo = :In1Articulo and Periodo = :InPeriodo;
end ^

create or alter procedure PrStocksMultiAlmacen( InPeriodo varchar( 4 ) )
as
declare variable Articulo varchar( 20 );
declare variable Unidades double precision;
declare variable Almacenes double precision;
begin
  for select S.CodigoStocks, S.UnidadesA, sum( M.Actuales ) from Stocks S
        join MultiAlmacen M on M.Articulo = S.CodigoStocks and M.Periodo = S.Periodo
       where S.Periodo = :InPeriodo
       group by S.CodigoStocks, S.UnidadesA
        into :Articulo, :Unidades, :Almacenes
  do
    if ( Round( Z( Unidades ), 2 ) <> Round( Z( Almacenes ), 2 ) ) then
      execute procedure prStocksMultiAlmacen1Articulo( :InPeriodo, :Articulo );
end ^
)sql";

}  // namespace

// Ignores the attachment and the text argument. The script gets the lines of ObjetosTotales first,
// then the statements of kStocks. PrStocksMultiAlmacen compares each article's UnidadesA with the
// sum of its warehouses' Actuales, both rounded to two decimals, so 9.004 against 9.0 counts as
// equal and is left alone. Only articles with at least one MultiAlmacen row for the period are
// checked. A stale UnidadesA gives a stale comparison, so prStocksArticulos should run first for
// the same period.
void THSCRIPTSFACTURACION::ScriptReCalculos(fb::Attachment&, const QString&, fb::Script& script) {
    // prStocksMultiAlmacen1Articulo stays ahead of PrStocksMultiAlmacen in kStocks. Firebird
    // checks that a procedure named in execute procedure exists when the caller is created, so
    // with the order reversed, creating the caller would fail where the callee is not yet defined.
    esquema::CorreLineas(script, esquema::ObjetosTotales() + esquema::LineasSentencia(kStocks));
}
