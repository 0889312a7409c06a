// Lots as purchases, sales and production record them: the lot-control listing, the production
// lots with the materials they used, an article's movements per lot, and the lots a sales line can
// still draw from. A lot is its code together with its receipt date.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

namespace {

// Both return the same columns in the same order: the listing unites them and sorts by position.
// Purchases with an entry number go by invoice date, the rest by delivery-note date; sales go by
// invoice date once invoiced.
const char* const kControl =
    R"sql(create or alter procedure prControlLotesCompras( InFechaComprasAD timestamp, InFechaComprasAH timestamp,
                                                  InFechaComprasFD timestamp, InFechaComprasFH timestamp,
                                                  InProveedorD integer, InProveedorH integer,
                                                  InArticuloComprasD varchar( 20 ), InArticuloComprasH varchar( 20 ),
                                                  InLoteComprasD varchar( 20 ), InLoteComprasH varchar( 20 ) )
returns( ExTipo varchar( 1 ), ExAlbaran varchar( 6 ), ExFactura varchar( 6 ), ExFechaAbs timestamp, ExCodigo integer,
         ExDenominacion varchar( 30 ), ExArticulo varchar( 20 ), ExNombreArticulo varchar( 30 ),
         ExLote varchar( 20 ), ExTotalUnidades double precision )
as
declare variable FechaAlb timestamp;
declare variable FechaFra timestamp;
begin
  ExTipo = 'C';
  for select C.Albaran, C.Entrada, C.FechaAlb, C.FechaFra, C.Codigo, substring( C.Denominacion from 1 for 30 ),
             L.Articulo, substring( L.Denominacion from 1 for 30 ), L.Lote, L.TotalUnidades
        from CabCompras C
        join LinCompras L on L.Documento = C.Documento
       where TrimM( L.Lote ) <> ''
         and ( ( TrimM( C.Entrada ) <> '' and C.FechaFra between :InFechaComprasFD and :InFechaComprasFH )
            or ( TrimM( C.Entrada ) = '' and C.FechaAlb between :InFechaComprasAD and :InFechaComprasAH ) )
         and C.Codigo between :InProveedorD and :InProveedorH
         and L.Articulo between :InArticuloComprasD and :InArticuloComprasH
         and TrimM( L.Lote ) between TrimM( :InLoteComprasD ) and TrimM( :InLoteComprasH )
        into :ExAlbaran, :ExFactura, :FechaAlb, :FechaFra, :ExCodigo, :ExDenominacion,
             :ExArticulo, :ExNombreArticulo, :ExLote, :ExTotalUnidades
  do
  begin
    if ( TrimM( ExFactura ) <> '' ) then
      ExFechaAbs = FechaFra;
    else
      ExFechaAbs = FechaAlb;
    suspend;
  end
end ^

create or alter procedure prControlLotesVentas( InFechaVentasAD timestamp, InFechaVentasAH timestamp,
                                                 InFechaVentasFD timestamp, InFechaVentasFH timestamp,
                                                 InCodigoD integer, InCodigoH integer,
                                                 InArticuloVentasD varchar( 20 ), InArticuloVentasH varchar( 20 ),
                                                 InLoteVentasD varchar( 20 ), InLoteVentasH varchar( 20 ) )
returns( ExTipo varchar( 1 ), ExAlbaran varchar( 6 ), ExFactura varchar( 6 ), ExFechaAbs timestamp, ExCodigo integer,
         ExDenominacion varchar( 30 ), ExArticulo varchar( 20 ), ExNombreArticulo varchar( 30 ),
         ExLote varchar( 20 ), ExTotalUnidades double precision )
as
declare variable FechaAlb timestamp;
declare variable FechaFra timestamp;
begin
  ExTipo = 'V';
  for select C.Albaran, C.Factura, C.FechaAlb, C.FechaFra, C.Codigo, substring( C.Denominacion from 1 for 30 ),
             L.Articulo, substring( L.Denominacion from 1 for 30 ), L.Lote, L.TotalUnidades
        from CabVentas C
        join LinVentas L on L.Documento = C.Documento
       where TrimM( L.Lote ) <> ''
         and ( ( C.FechaFra is not null and C.FechaFra between :InFechaVentasFD and :InFechaVentasFH )
            or ( C.FechaFra is null and C.FechaAlb between :InFechaVentasAD and :InFechaVentasAH ) )
         and C.Codigo between :InCodigoD and :InCodigoH
         and L.Articulo between :InArticuloVentasD and :InArticuloVentasH
         and TrimM( L.Lote ) between :InLoteVentasD and :InLoteVentasH
        into :ExAlbaran, :ExFactura, :FechaAlb, :FechaFra, :ExCodigo, :ExDenominacion,
             :ExArticulo, :ExNombreArticulo, :ExLote, :ExTotalUnidades
  do
  begin
    if ( TrimM( ExFactura ) <> '' ) then
      ExFechaAbs = FechaFra;
    else
      ExFechaAbs = FechaAlb;
    suspend;
  end
end ^
)sql";

// One row per material of each production lot; only the first carries the units produced. Each
// lot ends with a row whose article is empty, which the listing leaves out.
const char* const kResumen = R"sql(create or alter procedure prResumenLotes( InFechaD timestamp, InFechaH timestamp,
                                           InLoteD varchar( 20 ), InLoteH varchar( 20 ),
                                           InArticuloD varchar( 20 ), InArticuloH varchar( 20 ),
                                           InMaterialD varchar( 20 ), InMaterialH varchar( 20 ) )
returns( ExFechaPro timestamp, ExArticulo varchar( 20 ), ExNombreArticulo varchar( 50 ), ExMaterial varchar( 20 ),
         ExNombreMaterial varchar( 50 ), ExGastadas double precision, ExProducidas double precision,
         ExLoteProduccion varchar( 20 ), ExLote varchar( 20 ) )
as
begin
  for select P.FechaPro, P.Articulo, P.Lote, A.Denominacion, sum( P.ExUnidades )
        from Produccion P
        join Articulos A on A.CodigoArticulos = P.Articulo
       where TrimM( P.Articulo ) <> ''
         and P.FechaPro between :InFechaD and :InFechaH
         and TrimM( P.Lote ) between :InLoteD and :InLoteH
         and TrimM( P.Articulo ) between :InArticuloD and :InArticuloH
         and TrimM( P.Material ) between :InMaterialD and :InMaterialH
       group by P.FechaPro, P.Articulo, P.Lote, A.Denominacion
        into :ExFechaPro, :ExArticulo, :ExLote, :ExNombreArticulo, :ExProducidas
  do
  begin
    for select P.Material, P.LoteProduccion, M.Denominacion, sum( P.InUnidades )
          from Produccion P
          join Articulos M on M.CodigoArticulos = P.Material
         where P.Lote = :ExLote and P.FechaPro = :ExFechaPro
           and TrimM( P.Material ) <> ''
           and TrimM( P.Material ) between :InMaterialD and :InMaterialH
         group by P.Material, P.LoteProduccion, M.Denominacion
          into :ExMaterial, :ExLoteProduccion, :ExNombreMaterial, :ExGastadas
    do
    begin
      suspend;
      ExProducidas = 0;
    end
    ExArticulo = '';
    suspend;
  end
end ^
)sql";

// An article's movements per lot, one quantity per row; the reader balances them per lot.
const char* const kLotes = R"sql(create or alter procedure prLotes( InCodigoArticulos varchar( 20 ) )
returns( ExArticulo varchar( 20 ), ExFecha timestamp, ExLote varchar( 20 ), ExVentas double precision,
         ExCompras double precision, ExProducidas double precision, ExConsumidas double precision )
as
declare variable FechaFra timestamp;
declare variable FechaAlb timestamp;
begin
  for select C.FechaFra, C.FechaAlb, L.Articulo, L.Lote, sum( L.TotalUnidades )
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
       where L.Articulo = :InCodigoArticulos and TrimM( L.Lote ) <> ''
       group by C.FechaFra, C.FechaAlb, L.Articulo, L.Lote
      having sum( L.TotalUnidades ) > 0
       order by C.FechaFra
        into :FechaFra, :FechaAlb, :ExArticulo, :ExLote, :ExCompras
  do
  begin
    if ( FechaAlb is not null ) then
      ExFecha = FechaAlb;
    else
      ExFecha = FechaFra;
    suspend;
    ExVentas = 0;
    ExCompras = 0;
    ExProducidas = 0;
    ExConsumidas = 0;
  end
  for select FechaLote, Lote, Articulo, sum( TotalUnidades )
        from LinVentas
       where Articulo = :InCodigoArticulos and TrimM( Lote ) <> '' and FechaLote is not null
       group by FechaLote, Lote, Articulo
        into :ExFecha, :ExLote, :ExArticulo, :ExVentas
  do
  begin
    suspend;
    ExVentas = 0;
    ExCompras = 0;
    ExProducidas = 0;
    ExConsumidas = 0;
  end
  for select FechaPro, LoteProduccion, Material, sum( InUnidades )
        from Produccion
       where Material = :InCodigoArticulos and TrimM( LoteProduccion ) <> ''
       group by FechaPro, LoteProduccion, Material
        into :ExFecha, :ExLote, :ExArticulo, :ExConsumidas
  do
  begin
    suspend;
    ExVentas = 0;
    ExCompras = 0;
    ExProducidas = 0;
    ExConsumidas = 0;
  end
  for select FechaPro, Lote, Articulo, sum( ExUnidades )
        from Produccion
       where Articulo = :InCodigoArticulos and TrimM( Lote ) <> ''
       group by FechaPro, Lote, Articulo
        into :ExFecha, :ExLote, :ExArticulo, :ExProducidas
  do
  begin
    suspend;
    ExVentas = 0;
    ExCompras = 0;
    ExProducidas = 0;
    ExConsumidas = 0;
  end
end ^
)sql";

// Units received per receipt date and lot, then what sales lines of that date and lot took: the
// sales screen serves the oldest lot with units left.
const char* const kSacaLote = R"sql(create or alter procedure prSacaLotePrimario( InArticulo varchar( 20 ) )
returns( ExLote varchar( 20 ), ExUnidades double precision, ExFecha timestamp )
as
begin
  for select C.FechaAlb, L.Lote, sum( L.TotalUnidades )
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
       where TrimM( L.Articulo ) = :InArticulo and TrimM( L.Lote ) <> ''
         and TrimM( C.Albaran ) <> '' and C.FechaAlb is not null
       group by C.FechaAlb, L.Lote
       order by C.FechaAlb
        into :ExFecha, :ExLote, :ExUnidades
  do
    suspend;
  for select C.FechaFra, L.Lote, sum( L.TotalUnidades )
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
       where TrimM( L.Articulo ) = :InArticulo and TrimM( L.Lote ) <> ''
         and TrimM( C.Albaran ) = '' and C.FechaAlb is null
         and ( TrimM( C.Entrada ) <> '' or TrimM( C.SuFactura ) <> '' )
       group by C.FechaFra, L.Lote
       order by C.FechaFra
        into :ExFecha, :ExLote, :ExUnidades
  do
    suspend;
end ^

create or alter procedure prSacaLote( InArticulo varchar( 20 ) )
returns( ExLote varchar( 20 ), ExFecha timestamp, ExCompras double precision, ExVentas double precision )
as
begin
  for select ExFecha, ExLote, sum( ExUnidades )
        from prSacaLotePrimario( :InArticulo )
       group by ExFecha, ExLote
       order by ExFecha, ExLote
        into :ExFecha, :ExLote, :ExCompras
  do
  begin
    select sum( Unidades ) from LinVentas
     where Articulo = :InArticulo and Lote = :ExLote and FechaLote = :ExFecha
      into :ExVentas;
    ExVentas = Z( ExVentas );
    suspend;
  end
end ^
)sql";

}  // namespace

namespace esquema {

// Returns the lines of all four scripts joined in one list, in the order control, production
// summary, movements per lot, then lots to serve from. The order between scripts is free, since no
// procedure here reads from one in another script. Inside kSacaLote, prSacaLotePrimario is created
// before prSacaLote, which selects from it and sums its rows per date and lot. That order should
// stay as it is, and any new procedure that reads from another one should come after it in this
// list.
QStringList ObjetosControlLotes() { return esquema::LineasSentencia(kControl) + esquema::LineasSentencia(kResumen) + esquema::LineasSentencia(kLotes) + esquema::LineasSentencia(kSacaLote); }

}  // namespace esquema
