// The articles' stock rows: the key of a new article, the triggers that open, rename and drop its
// stock rows with it, the carry-over of stock from one period to the next, the recount of one
// article, the stock per numbered piece and the pending order quantities.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// prPedidasIniciales takes the pending quantities from the order lines alone: a further pass over
// the production made for orders would put a figure of another meaning (pending to serve less what
// was made) in place of the units pending from suppliers.
const char* const kExistenciasIniciales =
    R"sql(create or alter procedure PrExistenciasIniciales01( InOrigen varchar( 4 ), InDestino varchar( 4 ) )
as
begin
  update Stocks set UnidadesI = 0, PrecioI = 0
   where Periodo = :InDestino;
end ^

create or alter procedure PrExistenciasIniciales02( InOrigen varchar( 4 ), InDestino varchar( 4 ) )
as
begin
  update Stocks set PrecioA = 0
   where Periodo = :InDestino and round( Z( UnidadesA ), 6 ) = 0;
end ^

create or alter procedure PrExistenciasIniciales03( InOrigen varchar( 4 ), InDestino varchar( 4 ) )
as
declare variable Codigo varchar( 20 );
declare variable Unidades double precision;
declare variable Precio double precision;
begin
  for select CodigoStocks, Z( UnidadesA ), Z( PrecioA ) from Stocks
       where Periodo = :InOrigen
        into :Codigo, :Unidades, :Precio
  do
    update Stocks set UnidadesI = :Unidades, PrecioI = :Precio
     where CodigoStocks = :Codigo and Periodo = :InDestino;
end ^

create or alter procedure PrExistenciasIniciales04( InOrigen varchar( 4 ), InDestino varchar( 4 ) )
as
declare variable Articulo varchar( 20 );
declare variable Almacen integer;
declare variable Actuales double precision;
begin
  for select Articulo, Almacen, Z( Actuales ) from MultiAlmacen
       where Periodo = :InOrigen
        into :Articulo, :Almacen, :Actuales
  do
    update MultiAlmacen set Iniciales = :Actuales
     where Articulo = :Articulo and Almacen = :Almacen and Periodo = :InDestino;
end ^

create or alter procedure PrExistenciasIniciales05( InOrigen varchar( 4 ), InDestino varchar( 4 ) )
as
begin
  update Stocks
     set UnidadesA = Z( UnidadesI ) + Z( UnidadesC ) - Z( UnidadesV ) + Z( Reguladas ) - Z( AProducto ) + Z( DeProducto )
   where Periodo = :InDestino;
end ^

create or alter procedure PrEconomicosIniciales( InOrigen varchar( 4 ), InDestino varchar( 4 ) )
as
declare variable Codigo varchar( 20 );
declare variable UltimaC double precision;
declare variable UltimaN double precision;
declare variable MedioC double precision;
declare variable UltimaV double precision;
declare variable MedioV double precision;
declare variable UnidadesC double precision;
declare variable UnidadesV double precision;
declare variable FechaVenta date;
declare variable FechaCompra date;
declare variable FechaActualizacion date;
declare variable HistoricoC double precision;
declare variable HistoricoV double precision;
begin
  for select CodigoStocks, PrecioUltimaC, PrecioUltimaN, PrecioMedioC, PrecioUltimaV, PrecioMedioV,
             UnidadesC, UnidadesV, FechaUltimaVenta, FechaUltimaCompra, FechaActualizacion,
             HistoricoC, HistoricoV
        from Stocks
       where Periodo = :InOrigen
        into :Codigo, :UltimaC, :UltimaN, :MedioC, :UltimaV, :MedioV,
             :UnidadesC, :UnidadesV, :FechaVenta, :FechaCompra, :FechaActualizacion,
             :HistoricoC, :HistoricoV
  do
    update Stocks
       set PrecioUltimaC = case when Z( PrecioUltimaC ) = 0 then :UltimaC else PrecioUltimaC end,
           PrecioUltimaN = case when Z( PrecioUltimaN ) = 0 then :UltimaN else PrecioUltimaN end,
           PrecioUltimaCP = case when Z( PrecioUltimaCP ) = 0 then :UltimaC else PrecioUltimaCP end,
           PrecioMedioC = case when Z( PrecioMedioC ) = 0 then :MedioC else PrecioMedioC end,
           PrecioUltimaV = case when Z( PrecioUltimaV ) = 0 then :UltimaV else PrecioUltimaV end,
           PrecioMedioV = case when Z( PrecioMedioV ) = 0 then :MedioV else PrecioMedioV end,
           AnteriorC = Z( :UnidadesC ),
           AnteriorV = Z( :UnidadesV ),
           FechaUltimaVenta = coalesce( FechaUltimaVenta, :FechaVenta ),
           FechaUltimaCompra = coalesce( FechaUltimaCompra, :FechaCompra ),
           FechaActualizacion = coalesce( FechaActualizacion, :FechaActualizacion ),
           HistoricoC = Z( :HistoricoC ) + Z( UnidadesC ),
           HistoricoV = Z( :HistoricoV ) + Z( UnidadesV )
     where CodigoStocks = :Codigo and Periodo = :InDestino;
  update Stocks set PrecioA = Z( UnidadesA ) * PrecioUltimaC
   where Periodo = :InDestino and Z( PrecioUltimaC ) <> 0;
  update Stocks set PrecioA = Z( UnidadesA ) * Z( PrecioMedioC )
   where Periodo = :InDestino and Z( PrecioUltimaC ) = 0;
  update Stocks set PrecioI = 0
   where Periodo = :InDestino and Z( UnidadesI ) = 0;
end ^

create or alter procedure PrSoloExistenciasIniciales( InOrigen varchar( 4 ), InDestino varchar( 4 ) )
as
declare variable Codigo varchar( 20 );
declare variable Unidades double precision;
declare variable Almacen integer;
begin
  update Stocks set UnidadesI = 0
   where Periodo = :InDestino;
  for select CodigoStocks, Z( UnidadesA ) from Stocks
       where Periodo = :InOrigen
        into :Codigo, :Unidades
  do
    update Stocks set UnidadesI = :Unidades
     where CodigoStocks = :Codigo and Periodo = :InDestino;
  for select Articulo, Almacen, Z( Actuales ) from MultiAlmacen
       where Periodo = :InOrigen
        into :Codigo, :Almacen, :Unidades
  do
    update MultiAlmacen set Iniciales = :Unidades
     where Articulo = :Codigo and Almacen = :Almacen and Periodo = :InDestino;
  update Stocks
     set UnidadesA = Z( UnidadesI ) + Z( UnidadesC ) - Z( UnidadesV ) + Z( Reguladas ) - Z( AProducto ) + Z( DeProducto )
   where Periodo = :InDestino;
end ^

create or alter procedure prPedidasIniciales( InPeriodo varchar( 4 ) )
as
declare variable Codigo varchar( 20 );
declare variable Unidades double precision;
declare variable Lineas integer;
begin
  for select CodigoArticulos from Articulos
       where TrimM( Stock ) <> 'No'
        into :Codigo
  do
  begin
    select count(*), sum( Z( L.TotalUnidades ) )
      from LinPedidosVentas L
      join CabPedidosVentas C on C.Documento = L.Documento
     where L.Articulo = :Codigo
      into :Lineas, :Unidades;
    if ( Lineas > 0 ) then
      update Stocks set PendientesServir = :Unidades
       where CodigoStocks = :Codigo and Periodo = :InPeriodo;
    select count(*), sum( Z( L.TotalUnidades ) )
      from LinPedidosCompras L
      join CabPedidosCompras C on C.Documento = L.Documento
     where L.Articulo = :Codigo
      into :Lineas, :Unidades;
    if ( Lineas > 0 ) then
      update Stocks set PendientesRecibir = :Unidades
       where CodigoStocks = :Codigo and Periodo = :InPeriodo;
  end
end ^

create or alter procedure prInicialesDesdeRegula( InActual varchar( 4 ), InNuevo varchar( 4 ), InDocumento varchar( 6 ) )
as
declare variable Articulo varchar( 20 );
declare variable Resultado double precision;
declare variable Precio double precision;
begin
  update Stocks set UnidadesI = 0, PrecioI = 0
   where Periodo = :InNuevo;
  for select R.Articulo, Z( R.Resultado ), Z( S.PrecioUltimaC )
        from RegulaStocks R
        join Stocks S on S.CodigoStocks = R.Articulo and S.Periodo = :InActual
       where R.Documento = :InDocumento and R.Periodo = :InActual
        into :Articulo, :Resultado, :Precio
  do
    update Stocks
       set UnidadesI = :Resultado,
           PrecioI = :Resultado * :Precio,
           PrecioUltimaC = case when Z( PrecioUltimaC ) = 0 then :Precio else PrecioUltimaC end,
           PrecioMedioC = case when Z( PrecioMedioC ) = 0 then :Precio else PrecioMedioC end
     where CodigoStocks = :Articulo and Periodo = :InNuevo;
end ^

create or alter procedure prStockArticulo( InArticulo varchar( 20 ), InPeriodo varchar( 4 ) )
as
declare variable UnidadesV double precision;
declare variable ImporteV double precision;
declare variable UnidadesC double precision;
declare variable UnidadesCP double precision;
declare variable ImporteCP double precision;
declare variable Reguladas double precision;
declare variable AProducto double precision;
declare variable DeProducto double precision;
declare variable Ano integer;
begin
  select sum( Z( TotalUnidades ) ), sum( Z( Importe ) ) from LinVentas
   where Articulo = :InArticulo and Periodo = :InPeriodo
    into :UnidadesV, :ImporteV;
  select sum( Z( TotalUnidades ) ) from LinCompras
   where Articulo = :InArticulo and Periodo = :InPeriodo
    into :UnidadesC;
  select sum( Z( TotalUnidades ) ), sum( Z( Importe ) ) from LinCompras
   where Articulo = :InArticulo and Periodo = :InPeriodo and Z( Precio ) <> 0
    into :UnidadesCP, :ImporteCP;
  select sum( Z( Movimiento ) ) from RegulaStocks
   where Articulo = :InArticulo and Periodo = :InPeriodo
    into :Reguladas;
  Ano = cast( InPeriodo as integer );
  select sum( Z( InUnidades ) ) from Produccion
   where Material = :InArticulo and extract( year from FechaPro ) = :Ano
    into :AProducto;
  select sum( Z( ExUnidades ) ) from Produccion
   where Articulo = :InArticulo and extract( year from FechaPro ) = :Ano
    into :DeProducto;
  UnidadesC = Z( UnidadesC );
  ImporteCP = Z( ImporteCP );
  UnidadesV = Z( UnidadesV );
  ImporteV = Z( ImporteV );
  Reguladas = Z( Reguladas );
  AProducto = Z( AProducto );
  DeProducto = Z( DeProducto );
  update Stocks
     set UnidadesC = :UnidadesC, PrecioC = :ImporteCP, UnidadesV = :UnidadesV, PrecioV = :ImporteV,
         Reguladas = :Reguladas, AProducto = :AProducto, DeProducto = :DeProducto
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo;
  update Stocks
     set UnidadesA = Z( UnidadesI ) + Z( UnidadesC ) - Z( UnidadesV ) + Z( Reguladas ) - Z( AProducto ) + Z( DeProducto )
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo;
  update Stocks set PrecioA = Z( UnidadesA ) * Z( PrecioUltimaC )
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo;
  if ( Z( UnidadesCP ) <> 0 ) then
    update Stocks set PrecioMedioC = round( :ImporteCP / :UnidadesCP, 2 )
     where CodigoStocks = :InArticulo and Periodo = :InPeriodo;
end ^

create or alter procedure prStockPiezas( InArticulo varchar( 20 ) )
returns( ExPiezaNumero integer, ExCompras double precision, ExVentas double precision,
         ExProduccion double precision, ExActuales double precision )
as
begin
  for select distinct PiezaNumero from LinCompras
       where Articulo = :InArticulo and Z( PiezaNumero ) <> 0
        into :ExPiezaNumero
  do
  begin
    ExCompras = null;
    ExVentas = null;
    ExProduccion = null;
    select sum( Z( TotalUnidades ) ) from LinCompras
     where Articulo = :InArticulo and PiezaNumero = :ExPiezaNumero
      into :ExCompras;
    select sum( Z( TotalUnidades ) ) from LinVentas
     where Articulo = :InArticulo and PiezaNumero = :ExPiezaNumero
      into :ExVentas;
    select sum( Z( InUnidades ) ) from Produccion
     where Material = :InArticulo and PiezaNumero = :ExPiezaNumero
      into :ExProduccion;
    ExCompras = Z( ExCompras );
    ExVentas = Z( ExVentas );
    ExProduccion = Z( ExProduccion );
    ExActuales = ExCompras - ExVentas - ExProduccion;
    suspend;
  end
end ^
)sql";

// Trigger texts for Articulos. Before insert, Auxiliar copies the code, and again before any
// update that changes the code; that update also turns null Familia and Referencia into a blank
// and null UnidadesI and PrecioI into 0. After insert, one Stocks row for the article's Periodo is
// opened with zero figures, and one MultiAlmacen row per warehouse: the count from
// PrNumeroAlmacenes, null giving none and capped at 16 (20 gives warehouses 1 to 16). Any update
// stamps the old code's stock row. A changed Denominacion is copied to MultiAlmacen and
// Escandallos. Deletion drops the Stocks rows of every period and the MultiAlmacen rows.
const char* const kTriggersArticulos = R"sql(create or alter trigger trNuevoAuxiliarArticulos for Articulos
active before insert position 0
as
begin
  new.Auxiliar = new.CodigoArticulos;
end ^

create or alter trigger trNuevoArticuloStocks for Articulos
active after insert position 0
as
begin
  insert into Stocks( CodigoStocks, Periodo, UnidadesC, PrecioC, UnidadesV, PrecioV, UnidadesA, PrecioA,
                      PendientesServir, PendientesRecibir, Reservadas, HistoricoC, HistoricoV,
                      AnteriorV, AnteriorC, Reguladas, AProducto, DeProducto,
                      FechaUltimaCompra, FechaUltimaVenta, FechaActualizacion )
              values( new.CodigoArticulos, new.Periodo, 0, 0, 0, 0, 0, 0,
                      0, 0, 0, 0, 0,
                      0, 0, 0, 0, 0,
                      null, null, current_timestamp );
end ^

create or alter trigger TrNuevoArticuloMultiAlmacen for Articulos
active after insert position 0
as
declare variable Numero integer;
declare variable Almacen integer;
begin
  Numero = null;
  select NumeroAlmacenes from PrNumeroAlmacenes
    into :Numero;
  Numero = coalesce( Numero, 0 );
  if ( Numero > 16 ) then
    Numero = 16;
  Almacen = 1;
  while ( Almacen <= Numero ) do
  begin
    insert into MultiAlmacen( Articulo, Almacen, DenominacionArticulo, Periodo )
                      values( new.CodigoArticulos, :Almacen, new.Denominacion, new.Periodo );
    Almacen = Almacen + 1;
  end
end ^

create or alter trigger trModificaIniArtBefore for Articulos
active before update position 0
as
begin
  if ( new.Familia is null ) then
    new.Familia = ' ';
  if ( new.Referencia is null ) then
    new.Referencia = ' ';
  if ( new.UnidadesI is null ) then
    new.UnidadesI = 0;
  if ( new.PrecioI is null ) then
    new.PrecioI = 0;
  if ( new.CodigoArticulos <> old.CodigoArticulos ) then
    new.Auxiliar = new.CodigoArticulos;
end ^

create or alter trigger trModFechaActualizacionArt for Articulos
active after update position 0
as
begin
  update Stocks set FechaActualizacion = current_timestamp
   where CodigoStocks = old.CodigoArticulos and Periodo = old.Periodo;
end ^

create or alter trigger TrModificaDenominacionArticulos for Articulos
active after update position 0
as
begin
  if ( new.Denominacion is distinct from old.Denominacion ) then
  begin
    update MultiAlmacen set DenominacionArticulo = new.Denominacion
     where Articulo = new.CodigoArticulos;
    update Escandallos set Denominacion = new.Denominacion
     where Articulo = new.CodigoArticulos;
  end
end ^

create or alter trigger TrBorraArticulos for Articulos
active before delete position 0
as
begin
  delete from Stocks
   where CodigoStocks = old.CodigoArticulos;
  delete from MultiAlmacen
   where Articulo = old.CodigoArticulos;
end ^
)sql";

}  // namespace

// The attachment and password arguments go unused. Every statement in the two raw texts ends in
// "^", like the server functions' script under "set term ^;". The whole list is handed over at
// once, to a single CorreLineas call.
void THSCRIPTSFACTURACION::ScriptArticulos(fb::Attachment&, const QString&, fb::Script& script) {
    // The first text carries stock between periods. PrExistenciasIniciales01 to 05 are steps run
    // by name: 01 clears the destination's initial units and value; 02 clears PrecioA where actual
    // units round to 0 at six decimals; 03 and 04 copy the origin's actual units (and value) into
    // the destination's initials, per article and per warehouse; 05 recomputes actual units as I +
    // C - V + Reguladas - AProducto + DeProducto (10 + 5 - 3 + 1 - 2 + 0 = 11).
    // PrSoloExistenciasIniciales does the same for units alone in one call.
    QStringList l;
    // PrEconomicosIniciales fills only the destination prices still at 0, adds the origin's
    // historic units, and values stock at the last purchase price or else the mean.
    // prPedidasIniciales leaves untouched an article with no order lines, and a null Stock counts
    // as not "No". prInicialesDesdeRegula skips articles lacking a stock row in InActual.
    // prStockArticulo needs a numeric period, matched against the year of FechaPro, and its mean
    // uses priced purchase lines only (10 units for 25.00 give 2.50). prStockPiezas yields bought
    // less sold less used per non-zero piece number, missing sums counting as 0.
    l << esquema::LineasSentencia(kExistenciasIniciales) << esquema::LineasClave("PrNuevoArticulo", "GeArticulos")
      << esquema::LineasSentencia(kTriggersArticulos) << esquema::ObjetosPalabrasArticulos();
    esquema::CorreLineas(script, l);
}
