// Sales and purchase orders: deleting a header takes its lines (and the production raised from a
// sales order) with it; the order lines keep the article's pending and reserved counters in
// Stocks, on every period's row alike.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"

namespace {

// The lines are deleted before the header, and each line delete fires trBorraLinPedidosVentasA,
// which takes that line's units back off PendientesServir and Reservadas. Production rows are
// removed only when the order reference and their PedidoOrigen are both non-blank. This way a
// header with no order reference never sweeps away production rows whose origin is empty.
const char* const kCabPedidosVentas = R"sql(create or alter trigger TrBorraCabeceraPedidosVentas for CabPedidosVentas
active before delete position 0
as
begin
  delete from LinPedidosVentas where Documento = old.Documento;
  if ( TrimM( old.Orden ) <> '' ) then
    delete from Produccion where TrimM( PedidoOrigen ) <> '' and PedidoOrigen = old.Orden;
end ^
)sql";

// A line counts once for each of its article, product and lot columns that names the article.
const char* const kLinPedidosVentas =
    R"sql(create or alter procedure prSumaPendientesServir( InArticulo varchar( 20 ), InUnidades double precision,
                                                InProducto varchar( 20 ), InPartida varchar( 20 ) )
as
begin
  update Stocks set PendientesServir = Z( PendientesServir ) + Z( :InUnidades ) where CodigoStocks = :InArticulo;
  update Stocks set PendientesServir = Z( PendientesServir ) + Z( :InUnidades ) where CodigoStocks = :InProducto;
  update Stocks set PendientesServir = Z( PendientesServir ) + Z( :InUnidades ) where CodigoStocks = :InPartida;
end ^

create or alter procedure prRestaPendientesServir( InArticulo varchar( 20 ), InUnidades double precision,
                                                 InProducto varchar( 20 ), InPartida varchar( 20 ) )
as
begin
  update Stocks set PendientesServir = Z( PendientesServir ) - Z( :InUnidades ) where CodigoStocks = :InArticulo;
  update Stocks set PendientesServir = Z( PendientesServir ) - Z( :InUnidades ) where CodigoStocks = :InProducto;
  update Stocks set PendientesServir = Z( PendientesServir ) - Z( :InUnidades ) where CodigoStocks = :InPartida;
end ^

create or alter procedure prSumaReservadas( InArticulo varchar( 20 ), InUnidades double precision )
as
begin
  update Stocks set Reservadas = Z( Reservadas ) + Z( :InUnidades ) where CodigoStocks = :InArticulo;
end ^

create or alter procedure prRestaReservadas( InArticulo varchar( 20 ), InUnidades double precision )
as
begin
  update Stocks set Reservadas = Z( Reservadas ) - Z( :InUnidades ) where CodigoStocks = :InArticulo;
end ^

create or alter trigger trNuevoLinPedidosVentasA for LinPedidosVentas
active before insert position 0
as
begin
  if ( Z( new.TotalUnidades ) <> 0 ) then new.Pedidas = new.TotalUnidades;
  if ( Z( new.UnidadesPresupuesto ) <> 0 ) then new.Pedidas = new.UnidadesPresupuesto;
  if ( Z( new.UnidadesReserva ) <> 0 ) then new.Pedidas = new.UnidadesReserva;
  if ( Z( new.UnidadesProforma ) <> 0 ) then new.Pedidas = new.UnidadesProforma;
end ^

create or alter trigger trNuevoLinPedidosVentasZ for LinPedidosVentas
active after insert position 0
as
begin
  execute procedure prSumaPendientesServir( new.Articulo, new.TotalUnidades, new.Producto, new.Partida );
  execute procedure prSumaReservadas( new.Articulo, new.UnidadesReserva );
end ^

create or alter trigger trModificaLinPedidosVentasZ for LinPedidosVentas
active after update position 0
as
begin
  execute procedure prRestaPendientesServir( old.Articulo, old.TotalUnidades, old.Producto, old.Partida );
  execute procedure prSumaPendientesServir( new.Articulo, new.TotalUnidades, new.Producto, new.Partida );
  execute procedure prRestaReservadas( old.Articulo, old.UnidadesReserva );
  execute procedure prSumaReservadas( new.Articulo, new.UnidadesReserva );
end ^

create or alter trigger trBorraLinPedidosVentasA for LinPedidosVentas
active before delete position 0
as
begin
  execute procedure prRestaPendientesServir( old.Articulo, old.TotalUnidades, old.Producto, old.Partida );
  execute procedure prRestaReservadas( old.Articulo, old.UnidadesReserva );
end ^
)sql";

// Deleting the lines first fires trBorraLinPedidosComprasA for each one, so every line's units
// come off PendientesRecibir before its header disappears.
const char* const kCabPedidosCompras = R"sql(create or alter trigger TrBorraCabeceraPedidosCompras for CabPedidosCompras
active before delete position 0
as
begin
  delete from LinPedidosCompras where Documento = old.Documento;
end ^
)sql";

// The stored counter is left as it is when empty; an empty quantity of the line counts as 0.
const char* const kLinPedidosCompras =
    R"sql(create or alter procedure prSumaPendientesRecibir( InArticulo varchar( 20 ), InUnidades double precision )
as
begin
  update Stocks set PendientesRecibir = Round( PendientesRecibir, 4 ) + Round( Z( :InUnidades ), 4 )
   where CodigoStocks = :InArticulo;
end ^

create or alter procedure prRestaPendientesRecibir( InArticulo varchar( 20 ), InUnidades double precision )
as
begin
  update Stocks set PendientesRecibir = Round( PendientesRecibir, 4 ) - Round( Z( :InUnidades ), 4 )
   where CodigoStocks = :InArticulo;
end ^

create or alter trigger trNuevoLinPedidosComprasA for LinPedidosCompras
active before insert position 0
as
begin
  new.Pedidas = new.TotalUnidades;
end ^

create or alter trigger trNuevoLinPedidosComprasZ for LinPedidosCompras
active after insert position 0
as
begin
  execute procedure prSumaPendientesRecibir( new.Articulo, new.TotalUnidades );
end ^

create or alter trigger trModificaLinPedidosComprasZ for LinPedidosCompras
active after update position 0
as
begin
  execute procedure prRestaPendientesRecibir( old.Articulo, old.TotalUnidades );
  execute procedure prSumaPendientesRecibir( new.Articulo, new.TotalUnidades );
end ^

create or alter trigger trBorraLinPedidosComprasA for LinPedidosCompras
active before delete position 0
as
begin
  execute procedure prRestaPendientesRecibir( old.Articulo, old.TotalUnidades );
end ^
)sql";

}  // namespace

namespace esquema {

// The header delete trigger, sent through LineasSentencia so the script runs it as one statement.
QStringList ObjetosServidorCabPedidosVentas() { return esquema::LineasSentencia(kCabPedidosVentas); }
// On insert, Pedidas takes the last non-zero quantity in this order: TotalUnidades,
// UnidadesPresupuesto, UnidadesReserva, UnidadesProforma. For example, with TotalUnidades 10 and
// UnidadesReserva 4, Pedidas is 4. PendientesServir only follows TotalUnidades, and Reservadas
// only UnidadesReserva. An update removes the old figures before adding the new ones, so changing
// TotalUnidades from 10 to 7 moves PendientesServir by -3. The old and new articles may also
// differ.
QStringList ObjetosServidorLinPedidosVentas() { return esquema::LineasSentencia(kLinPedidosVentas); }
// The purchase header delete trigger as one statement.
QStringList ObjetosServidorCabPedidosCompras() { return esquema::LineasSentencia(kCabPedidosCompras); }
// Pedidas always copies TotalUnidades on insert. Both sides of each change are rounded to four
// decimals, so 1.23456 units count as 1.2346. An update subtracts the old line and adds the new
// one, so raising 12 units to 15 moves PendientesRecibir by +3. As with sales, the Stocks update
// has no period filter.
QStringList ObjetosServidorLinPedidosCompras() { return esquema::LineasSentencia(kLinPedidosCompras); }

}  // namespace esquema
