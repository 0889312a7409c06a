// The inventory work table: the period's stock counters, or the stock recomputed for a date window,
// as rows of Inventario for one user; the order lines listed in the same table; and the first
// supplier of articles recovered from their purchases.
//
// The procedures only insert and update rows of the user they are given; the caller clears them
// first with prInventarioSimpleBorra. The dated inventories gather each article's movements while
// inserting its row, in one pass over the articles, rather than updating the rows afterwards once
// per movement kind.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

namespace {

// The period's counters as they stand, for all warehouses or for one. The first fills the missing
// stock values of the period in Stocks itself, as the listing has always done.
const char* const kSimples =
    R"sql(create or alter procedure prInventarioSimple( InArticuloD varchar( 20 ), InArticuloH varchar( 20 ),
                                               InReferenciaD varchar( 20 ), InReferenciaH varchar( 20 ),
                                               InFamiliaD varchar( 20 ), InFamiliaH varchar( 20 ),
                                               InProveedorD integer, InProveedorH integer,
                                               InUsuario integer, InPeriodo varchar( 4 ) )
as
begin
  update Stocks set PrecioA = UnidadesA * PrecioUltimaC
   where Periodo = :InPeriodo and Z( UnidadesA ) <> 0 and Z( PrecioUltimaC ) <> 0 and Z( PrecioA ) = 0;
  insert into Inventario( Usuario, Articulo, Denominacion, Referencia, Familia, Ubicacion, Proveedor,
                          UnidadesI, PrecioI, UnidadesC, PrecioC, UnidadesV, PrecioV, UnidadesA, PrecioA,
                          AProducto, DeProducto )
  select :InUsuario, A.CodigoArticulos, A.Denominacion, A.Referencia, A.Familia, A.Ubicacion, A.Proveedor1,
         S.UnidadesI, S.PrecioI, S.UnidadesC, S.PrecioC, S.UnidadesV, S.PrecioV, S.UnidadesA, S.PrecioA,
         S.AProducto, S.DeProducto
    from Articulos A
    join Stocks S on S.CodigoStocks = A.CodigoArticulos and S.Periodo = :InPeriodo
   where TrimM( A.CodigoArticulos ) between :InArticuloD and :InArticuloH
     and TrimM( A.Referencia ) between :InReferenciaD and :InReferenciaH
     and TrimM( A.Familia ) between :InFamiliaD and :InFamiliaH
     and Z( A.Proveedor1 ) between :InProveedorD and :InProveedorH
     and TrimM( A.Obsoleto ) <> 'Si' and TrimM( A.Stock ) <> 'No';
end ^

create or alter procedure PrInventarioSimpleAlmacen( InArticuloD varchar( 20 ), InArticuloH varchar( 20 ),
                                                     InReferenciaD varchar( 20 ), InReferenciaH varchar( 20 ),
                                                     InFamiliaD varchar( 20 ), InFamiliaH varchar( 20 ),
                                                     InProveedorD integer, InProveedorH integer,
                                                     InUsuario integer, InPeriodo varchar( 4 ), InAlmacen integer )
as
begin
  insert into Inventario( Usuario, Articulo, Denominacion, Referencia, Familia, Ubicacion,
                          UnidadesI, PrecioI, UnidadesC, PrecioC, UnidadesV, PrecioV, UnidadesA, PrecioA,
                          AProducto, DeProducto )
  select :InUsuario, A.CodigoArticulos, A.Denominacion, A.Referencia, A.Familia, A.Ubicacion,
         M.Iniciales,
         case when Z( S.UnidadesI ) = 0 then null else M.Iniciales * S.PrecioI / S.UnidadesI end,
         M.Compras, M.Compras * S.PrecioMedioC,
         M.Ventas, M.Ventas * S.PrecioMedioV,
         M.Actuales, Z( M.Actuales ) * Z( S.PrecioUltimaC ),
         M.AProducto, M.DeProducto
    from Articulos A
    join Stocks S on S.CodigoStocks = A.CodigoArticulos and S.Periodo = :InPeriodo
    join MultiAlmacen M on M.Articulo = A.CodigoArticulos and M.Periodo = :InPeriodo and M.Almacen = :InAlmacen
   where TrimM( A.CodigoArticulos ) between :InArticuloD and :InArticuloH
     and TrimM( A.Referencia ) between :InReferenciaD and :InReferenciaH
     and TrimM( A.Familia ) between :InFamiliaD and :InFamiliaH
     and Z( A.Proveedor1 ) between :InProveedorD and :InProveedorH
     and TrimM( A.Obsoleto ) <> 'Si' and TrimM( A.Stock ) <> 'No';
end ^

create or alter procedure prInventarioSimpleBorra( InUsuario integer )
as
begin
  delete from Inventario where Usuario = :InUsuario;
end ^
)sql";

// Stock recomputed over a date window: one base row per article (Genero "I") with the period's
// initial stock and the window's sales, regularisations and production, and one row per article and
// supplier with the window's purchases; then units and value on every row of the user.
const char* const kFechas =
    R"sql(create or alter procedure prInventarioFechas( InArticuloD varchar( 20 ), InArticuloH varchar( 20 ),
                                               InReferenciaD varchar( 20 ), InReferenciaH varchar( 20 ),
                                               InFamiliaD varchar( 20 ), InFamiliaH varchar( 20 ),
                                               InFechaD timestamp, InFechaH timestamp,
                                               InProveedorD integer, InProveedorH integer,
                                               InUsuario integer, InPeriodo varchar( 4 ) )
as
declare variable Articulo varchar( 20 );
declare variable Denominacion varchar( 50 );
declare variable Referencia varchar( 20 );
declare variable Familia varchar( 20 );
declare variable Ubicacion varchar( 30 );
declare variable Proveedor integer;
declare variable UnidadesI double precision;
declare variable PrecioI double precision;
declare variable PrecioUC double precision;
declare variable PrecioMC double precision;
declare variable Reguladas double precision;
declare variable AProducto double precision;
declare variable DeProducto double precision;
declare variable UnidadesV double precision;
declare variable PrecioV double precision;
declare variable UnidadesC double precision;
declare variable PrecioC double precision;
begin
  for select A.CodigoArticulos, A.Denominacion, A.Referencia, A.Familia, A.Ubicacion, A.Proveedor1,
             S.UnidadesI, S.PrecioI, S.PrecioUltimaC, S.PrecioMedioC
        from Articulos A
        join Stocks S on S.CodigoStocks = A.CodigoArticulos and S.Periodo = :InPeriodo
       where A.CodigoArticulos between :InArticuloD and :InArticuloH
         and TrimM( A.Familia ) between :InFamiliaD and :InFamiliaH
         and TrimM( A.Referencia ) between :InReferenciaD and :InReferenciaH
         and A.Proveedor1 between :InProveedorD and :InProveedorH
         and TrimM( A.Obsoleto ) <> 'Si' and TrimM( A.Stock ) <> 'No'
        into :Articulo, :Denominacion, :Referencia, :Familia, :Ubicacion, :Proveedor,
             :UnidadesI, :PrecioI, :PrecioUC, :PrecioMC
  do
  begin
    select sum( Movimiento ) from RegulaStocks
     where Articulo = :Articulo and Periodo = :InPeriodo and Fecha between :InFechaD and :InFechaH
      into :Reguladas;
    select sum( InUnidades ) from Produccion
     where Material = :Articulo and FechaPro between :InFechaD and :InFechaH
      into :AProducto;
    select sum( ExUnidades ) from Produccion
     where Articulo = :Articulo and FechaPro between :InFechaD and :InFechaH
      into :DeProducto;
    select sum( L.TotalUnidades ), sum( L.Importe )
      from LinVentas L
      join CabVentas C on C.Documento = L.Documento
     where L.Articulo = :Articulo and L.Periodo = :InPeriodo and C.Periodo = :InPeriodo
       and ( C.FechaFra between :InFechaD and :InFechaH or C.FechaAlb between :InFechaD and :InFechaH )
      into :UnidadesV, :PrecioV;
    insert into Inventario( Usuario, Articulo, Denominacion, Referencia, Familia, Ubicacion, Proveedor, Genero,
                            UnidadesI, PrecioI, PrecioUC, PrecioMC, Reguladas, AProducto, DeProducto,
                            UnidadesV, PrecioV )
    values( :InUsuario, :Articulo, :Denominacion, :Referencia, :Familia, :Ubicacion, :Proveedor, 'I',
            :UnidadesI, :PrecioI, :PrecioUC, :PrecioMC, :Reguladas, :AProducto, :DeProducto,
            :UnidadesV, :PrecioV );
  end

  for select L.Articulo, C.Codigo
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
       where L.Articulo between :InArticuloD and :InArticuloH
         and C.Codigo between :InProveedorD and :InProveedorH
         and TrimM( A.Familia ) between :InFamiliaD and :InFamiliaH
         and TrimM( A.Referencia ) between :InReferenciaD and :InReferenciaH
         and TrimM( A.Obsoleto ) <> 'Si' and TrimM( A.Stock ) <> 'No'
       group by L.Articulo, C.Codigo
        into :Articulo, :Proveedor
  do
    for select A.Denominacion, A.Referencia, A.Familia, A.Ubicacion, S.PrecioUltimaC
          from Articulos A
          join Stocks S on S.CodigoStocks = A.CodigoArticulos and S.Periodo = :InPeriodo
         where A.CodigoArticulos = :Articulo
          into :Denominacion, :Referencia, :Familia, :Ubicacion, :PrecioUC
    do
    begin
      select sum( L.TotalUnidades ), sum( L.Importe )
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
       where L.Articulo = :Articulo and C.Codigo = :Proveedor and L.Periodo = :InPeriodo
         and ( C.FechaFra between :InFechaD and :InFechaH or C.FechaAlb between :InFechaD and :InFechaH )
        into :UnidadesC, :PrecioC;
      insert into Inventario( Usuario, Articulo, Denominacion, Referencia, Familia, Ubicacion, Proveedor,
                              UnidadesI, PrecioI, PrecioUC, UnidadesC, PrecioC )
      values( :InUsuario, :Articulo, :Denominacion, :Referencia, :Familia, :Ubicacion, :Proveedor,
              0, 0, :PrecioUC, :UnidadesC, :PrecioC );
    end

  update Inventario
     set UnidadesA = Round( Z( UnidadesI ), 4 ) + Round( Z( UnidadesC ), 4 ) - Round( Z( UnidadesV ), 4 )
                   + Round( Z( Reguladas ), 4 ) - Z( AProducto ) + Z( DeProducto )
   where Usuario = :InUsuario;
  update Inventario set PrecioA = Round( Z( UnidadesA ), 4 ) * Round( Z( PrecioUC ), 2 )
   where Usuario = :InUsuario;
end ^

create or alter procedure prInventarioFechasAlmacen( InArticuloD varchar( 20 ), InArticuloH varchar( 20 ),
                                                     InReferenciaD varchar( 20 ), InReferenciaH varchar( 20 ),
                                                     InFamiliaD varchar( 20 ), InFamiliaH varchar( 20 ),
                                                     InFechaD timestamp, InFechaH timestamp,
                                                     InProveedorD integer, InProveedorH integer,
                                                     InUsuario integer, InPeriodo varchar( 4 ), InAlmacen integer )
as
declare variable Articulo varchar( 20 );
declare variable Denominacion varchar( 50 );
declare variable Referencia varchar( 20 );
declare variable Familia varchar( 20 );
declare variable Ubicacion varchar( 30 );
declare variable Proveedor integer;
declare variable UnidadesI double precision;
declare variable PrecioI double precision;
declare variable PrecioUC double precision;
declare variable PrecioMC double precision;
declare variable Reguladas double precision;
declare variable AProducto double precision;
declare variable DeProducto double precision;
declare variable UnidadesV double precision;
declare variable PrecioV double precision;
declare variable UnidadesC double precision;
declare variable PrecioC double precision;
declare variable Entradas double precision;
declare variable Salidas double precision;
begin
  for select A.CodigoArticulos, A.Denominacion, A.Referencia, A.Familia, A.Ubicacion, A.Proveedor1,
             M.Iniciales,
             case when Z( S.UnidadesI ) = 0 then null else M.Iniciales * S.PrecioI / S.UnidadesI end,
             S.PrecioUltimaC, S.PrecioMedioC
        from Articulos A
        join Stocks S on S.CodigoStocks = A.CodigoArticulos and S.Periodo = :InPeriodo
        join MultiAlmacen M on M.Articulo = A.CodigoArticulos and M.Periodo = :InPeriodo and M.Almacen = :InAlmacen
       where A.CodigoArticulos between :InArticuloD and :InArticuloH
         and TrimM( A.Familia ) between :InFamiliaD and :InFamiliaH
         and TrimM( A.Referencia ) between :InReferenciaD and :InReferenciaH
         and A.Proveedor1 between :InProveedorD and :InProveedorH
         and TrimM( A.Obsoleto ) <> 'Si' and TrimM( A.Stock ) <> 'No'
        into :Articulo, :Denominacion, :Referencia, :Familia, :Ubicacion, :Proveedor,
             :UnidadesI, :PrecioI, :PrecioUC, :PrecioMC
  do
  begin
    select sum( Movimiento ) from RegulaStocks
     where Articulo = :Articulo and Periodo = :InPeriodo and Fecha between :InFechaD and :InFechaH
       and Z( Almacen ) = :InAlmacen
      into :Reguladas;
    select sum( InUnidades ) from Produccion
     where Material = :Articulo and FechaPro between :InFechaD and :InFechaH and Z( Almacen ) = :InAlmacen
      into :AProducto;
    select sum( ExUnidades ) from Produccion
     where Articulo = :Articulo and FechaPro between :InFechaD and :InFechaH and Z( Almacen ) = :InAlmacen
      into :DeProducto;
    select sum( L.TotalUnidades ), sum( L.Importe )
      from LinVentas L
      join CabVentas C on C.Documento = L.Documento
     where L.Articulo = :Articulo and L.Periodo = :InPeriodo and C.Periodo = :InPeriodo
       and ( C.FechaFra between :InFechaD and :InFechaH or C.FechaAlb between :InFechaD and :InFechaH )
       and Z( C.Almacen ) = :InAlmacen
      into :UnidadesV, :PrecioV;
    select sum( Unidades ) from Traspases
     where Articulo = :Articulo and Periodo = :InPeriodo and Fecha between :InFechaD and :InFechaH
       and Origen = :InAlmacen
      into :Salidas;
    select sum( Unidades ) from Traspases
     where Articulo = :Articulo and Periodo = :InPeriodo and Fecha between :InFechaD and :InFechaH
       and Destino = :InAlmacen
      into :Entradas;
    insert into Inventario( Usuario, Articulo, Denominacion, Referencia, Familia, Ubicacion, Proveedor, Genero,
                            UnidadesI, PrecioI, PrecioUC, PrecioMC, Reguladas, AProducto, DeProducto,
                            UnidadesV, PrecioV, Entradas, Salidas )
    values( :InUsuario, :Articulo, :Denominacion, :Referencia, :Familia, :Ubicacion, :Proveedor, 'I',
            :UnidadesI, :PrecioI, :PrecioUC, :PrecioMC, :Reguladas, :AProducto, :DeProducto,
            :UnidadesV, :PrecioV, :Entradas, :Salidas );
  end

  for select L.Articulo, C.Codigo
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
       where L.Articulo between :InArticuloD and :InArticuloH
         and C.Codigo between :InProveedorD and :InProveedorH
         and Z( C.Almacen ) = :InAlmacen
         and TrimM( A.Familia ) between :InFamiliaD and :InFamiliaH
         and TrimM( A.Referencia ) between :InReferenciaD and :InReferenciaH
         and TrimM( A.Obsoleto ) <> 'Si' and TrimM( A.Stock ) <> 'No'
       group by L.Articulo, C.Codigo
        into :Articulo, :Proveedor
  do
    for select A.Denominacion, A.Referencia, A.Familia, A.Ubicacion, S.PrecioUltimaC
          from Articulos A
          join Stocks S on S.CodigoStocks = A.CodigoArticulos and S.Periodo = :InPeriodo
         where A.CodigoArticulos = :Articulo
          into :Denominacion, :Referencia, :Familia, :Ubicacion, :PrecioUC
    do
    begin
      select sum( L.TotalUnidades ), sum( L.Importe )
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
       where L.Articulo = :Articulo and C.Codigo = :Proveedor and L.Periodo = :InPeriodo
         and ( C.FechaFra between :InFechaD and :InFechaH or C.FechaAlb between :InFechaD and :InFechaH )
         and Z( C.Almacen ) = :InAlmacen
        into :UnidadesC, :PrecioC;
      insert into Inventario( Usuario, Articulo, Denominacion, Referencia, Familia, Ubicacion, Proveedor,
                              UnidadesI, PrecioI, PrecioUC, UnidadesC, PrecioC )
      values( :InUsuario, :Articulo, :Denominacion, :Referencia, :Familia, :Ubicacion, :Proveedor,
              0, 0, :PrecioUC, :UnidadesC, :PrecioC );
    end

  update Inventario
     set UnidadesA = Round( Z( UnidadesI ), 4 ) + Round( Z( UnidadesC ), 4 ) - Round( Z( UnidadesV ), 4 )
                   + Round( Z( Reguladas ), 4 ) - Z( AProducto ) + Z( DeProducto ) + Z( Entradas ) - Z( Salidas )
   where Usuario = :InUsuario;
  update Inventario set PrecioA = Round( Z( UnidadesA ), 4 ) * Round( Z( PrecioUC ), 2 )
   where Usuario = :InUsuario;
end ^
)sql";

// Order lines, one row each, with the order's dates and counterpart; the reader applies the date
// and counterpart bounds. Line names may be longer than the work table's.
const char* const kPedidos =
    R"sql(create or alter procedure prArtPedidosCompras( InArticuloD varchar( 20 ), InArticuloH varchar( 20 ),
                                                InReferenciaD varchar( 20 ), InReferenciaH varchar( 20 ),
                                                InFamiliaD varchar( 20 ), InFamiliaH varchar( 20 ),
                                                InFechaPedidoD timestamp, InFechaPedidoH timestamp,
                                                InFechaEntregaD timestamp, InFechaEntregaH timestamp,
                                                InProveedorD integer, InProveedorH integer, InUsuario integer )
as
begin
  insert into Inventario( Usuario, Articulo, Denominacion, UnidadesC, PrecioC, Familia, Referencia, Documento,
                          FechaP, EntregaP, Proveedor )
  select :InUsuario, L.Articulo, substring( L.Denominacion from 1 for 50 ), L.TotalUnidades, L.Importe,
         A.Familia, A.Referencia, L.Documento, C.FechaPedido, C.FechaEntregaPedido, C.Codigo
    from LinPedidosCompras L
    join Articulos A on A.CodigoArticulos = L.Articulo
    left join CabPedidosCompras C on C.Documento = L.Documento
   where L.Articulo between :InArticuloD and :InArticuloH
     and TrimM( A.Referencia ) between :InReferenciaD and :InReferenciaH
     and TrimM( A.Familia ) between :InFamiliaD and :InFamiliaH;
end ^

create or alter procedure prArtPedidosVentas( InArticuloD varchar( 20 ), InArticuloH varchar( 20 ),
                                               InReferenciaD varchar( 20 ), InReferenciaH varchar( 20 ),
                                               InFamiliaD varchar( 20 ), InFamiliaH varchar( 20 ),
                                               InFechaPedidoD timestamp, InFechaPedidoH timestamp,
                                               InFechaEntregaD timestamp, InFechaEntregaH timestamp,
                                               InClienteD integer, InClienteH integer, InUsuario integer )
as
begin
  insert into Inventario( Usuario, Articulo, Denominacion, UnidadesV, PrecioV, Familia, Referencia, Documento,
                          FechaP, EntregaP, Cliente, Representante )
  select :InUsuario, L.Articulo, substring( L.Denominacion from 1 for 50 ), L.TotalUnidades, L.Importe,
         A.Familia, A.Referencia, L.Documento, C.FechaPedido, C.FechaEntregaPedido, C.Codigo, C.Representante
    from LinPedidosVentas L
    join Articulos A on A.CodigoArticulos = L.Articulo
    left join CabPedidosVentas C on C.Documento = L.Documento
   where Z( L.TotalUnidades ) <> 0
     and L.Articulo between :InArticuloD and :InArticuloH
     and TrimM( A.Referencia ) between :InReferenciaD and :InReferenciaH
     and TrimM( A.Familia ) between :InFamiliaD and :InFamiliaH;
  insert into Inventario( Usuario, Articulo, Denominacion, UnidadesV, PrecioV, Familia, Referencia, Documento,
                          FechaP, EntregaP, Cliente, Representante )
  select :InUsuario, L.Producto, substring( L.Denominacion from 1 for 50 ), L.TotalUnidades, L.Importe,
         A.Familia, A.Referencia, L.Documento, C.FechaPedido, C.FechaEntregaPedido, C.Codigo, C.Representante
    from LinPedidosVentas L
    join Articulos A on A.CodigoArticulos = L.Producto
    left join CabPedidosVentas C on C.Documento = L.Documento
   where Z( L.TotalUnidades ) <> 0
     and L.Producto between :InArticuloD and :InArticuloH
     and TrimM( A.Referencia ) between :InReferenciaD and :InReferenciaH
     and TrimM( A.Familia ) between :InFamiliaD and :InFamiliaH;
  insert into Inventario( Usuario, Articulo, Denominacion, UnidadesV, PrecioV, Familia, Referencia, Documento,
                          FechaP, EntregaP, Cliente, Representante )
  select :InUsuario, L.Partida, substring( L.Denominacion from 1 for 50 ), L.TotalUnidades, L.Importe,
         A.Familia, A.Referencia, L.Documento, C.FechaPedido, C.FechaEntregaPedido, C.Codigo, C.Representante
    from LinPedidosVentas L
    join Articulos A on A.CodigoArticulos = L.Partida
    left join CabPedidosVentas C on C.Documento = L.Documento
   where Z( L.TotalUnidades ) <> 0
     and L.Partida between :InArticuloD and :InArticuloH
     and TrimM( A.Referencia ) between :InReferenciaD and :InReferenciaH
     and TrimM( A.Familia ) between :InFamiliaD and :InFamiliaH;
end ^
)sql";

// Articles left with supplier 1 get the highest supplier they were bought from, or none.
const char* const kRecuperaProveedor = R"sql(create or alter procedure prRecuperaProveedor
as
declare variable Articulo varchar( 20 );
declare variable Proveedor integer;
begin
  for select CodigoArticulos from Articulos where Z( Proveedor1 ) = 1 into :Articulo
  do
  begin
    select max( C.Codigo )
      from LinCompras L
      join CabCompras C on C.Documento = L.Documento
     where L.Articulo = :Articulo
      into :Proveedor;
    update Articulos set Proveedor1 = :Proveedor where CodigoArticulos = :Articulo;
  end
end ^
)sql";

}  // namespace

namespace esquema {

// Returns the statement lines of the four blocks, concatenated in this order: simple inventories
// and their clearing, dated inventories, order listings, and supplier recovery. Nothing is
// executed here.
QStringList ObjetosInventarioTrabajo() {
    // Worked example of the final updates in prInventarioFechas: a base row with UnidadesI 10,
    // purchases 5 on the supplier row, UnidadesV 3, Reguladas -1, AProducto 2 and DeProducto 1
    // gets UnidadesA 10 - 3 - 1 - 2 + 1 = 5. The supplier row starts at 0, so its own UnidadesA is
    // just its 5 purchased units; the two rows together give the article's stock. In the warehouse
    // versions, the initial value is prorated: 4 of 10 initial units valued at 50 give PrecioI 20,
    // and it is null when the period has no initial units.
    return esquema::LineasSentencia(kSimples) + esquema::LineasSentencia(kFechas) + esquema::LineasSentencia(kPedidos) + esquema::LineasSentencia(kRecuperaProveedor);
}

}  // namespace esquema
