// The stock rows of a period: opening them, keeping actual units and value in step with the initial
// units, valuing them, the eight sale rates recomputed from the last purchase price, the last
// purchase price itself, the first-in first-out cost of a sales line and the stock by size and
// colour.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// "<antes>1<despues>, ... <antes>8<despues>" for the eight rates, one per line.
QStringList OchoVeces(const QString& patron, const QString& separador) {
    QStringList l;
    // Every %k in a fresh copy of the pattern becomes the rate number, and the separator goes on
    // all but the eighth item, so a column list ends without a trailing comma: "Z( TantoT%k )"
    // with "," gives "Z( TantoT1 )," through "Z( TantoT8 )".
    for (int k = 1; k <= 8; ++k)
        l << QString(patron).replace(QLatin1String("%k"), QString::number(k)) + (k < 8 ? separador : QString());
    return l;
}

// Adds a row with every counter at zero and no dates for each article that has no Stocks row in
// the period, so a second run only adds articles created since and leaves existing rows alone.
// Each insert fires trNuevoStocks below.
const char* const kNuevoStocksPeriodo = R"sql(create or alter procedure PrNuevoStocksPeriodo( InPeriodo varchar( 4 ) )
as
declare variable Codigo varchar( 20 );
begin
  for select CodigoArticulos from Articulos A
       where not exists ( select 1 from Stocks S
                           where S.CodigoStocks = A.CodigoArticulos and S.Periodo = :InPeriodo )
        into :Codigo
  do
    insert into Stocks( CodigoStocks, Periodo, UnidadesC, PrecioC, UnidadesV, PrecioV, UnidadesA, PrecioA,
                        PendientesServir, PendientesRecibir, Reservadas, HistoricoC, HistoricoV,
                        AnteriorV, AnteriorC, Reguladas, AProducto, DeProducto,
                        FechaUltimaCompra, FechaUltimaVenta, FechaActualizacion )
                values( :Codigo, :InPeriodo, 0, 0, 0, 0, 0, 0,
                        0, 0, 0, 0, 0,
                        0, 0, 0, 0, 0,
                        null, null, null );
end ^
)sql";

// InPrecio is a total value: 10 units valued 125 give a unit price of 12.5. A row without purchase
// units and purchase value takes that price as last and average cost and is valued at it, while a
// row with both nonzero is revalued at its own last cost. A row with only one of them zero matches
// neither update, and nothing runs when the units test zero. Changing the last cost here can fire
// trActualizaPreciosFamilia.
const char* const kValoraIniciales =
    R"sql(create or alter procedure prValoraIniciales( InArticulo varchar( 20 ), InUnidades double precision,
                                           InPrecio double precision, InPeriodo varchar( 4 ) )
as
declare variable Unitario double precision;
begin
  if ( Z( InUnidades ) <> 0 ) then
  begin
    Unitario = round( Z( InPrecio ) / InUnidades, 2 );
    update Stocks set PrecioA = :Unitario * Z( UnidadesA ),
                      PrecioUltimaC = :Unitario,
                      PrecioMedioC = :Unitario
     where CodigoStocks = :InArticulo and Periodo = :InPeriodo
       and Z( UnidadesC ) = 0 and Z( PrecioC ) = 0;
    update Stocks set PrecioA = Z( PrecioUltimaC ) * Z( UnidadesA )
     where CodigoStocks = :InArticulo and Periodo = :InPeriodo
       and Z( UnidadesC ) <> 0 and Z( PrecioC ) <> 0;
  end
end ^
)sql";

// A family may hold more than one row of mark-ups (one per supplier); the first one by its code
// is taken, where a singleton read would fail the purchase that triggered it.
QStringList ActualizaTantoFamilia() {
    // The generated procedure reads the article's last purchase price for the period, rounded to
    // two decimals, and takes the family's first eligible rate row. It raises each rate whose
    // mark-up is nonzero over that price: a price of 10 with a mark-up of 25 on the second rate
    // sets Tarifa2 to 12.5.
    QStringList l =
        esquema::LineasSentencia(R"sql(create or alter procedure prActualizaTantoFamilia( InPeriodo varchar( 4 ), InFamilia varchar( 20 ),
                                                InProveedor integer, InArticulo varchar( 20 ) )
as
declare variable Precio double precision;)sql");
    l << OchoVeces(QStringLiteral("declare variable T%k double precision;"), QString());
    l << QStringLiteral("begin") << QStringLiteral("  Precio = 0;");
    // The mark-ups start at zero because a select that finds no family row leaves them untouched,
    // and the all-zero guard then skips the update.
    l << OchoVeces(QStringLiteral("  T%k = 0;"), QString());
    // The open "select first 1" is completed by the column list, source and order appended next.
    l << esquema::LineasSentencia(R"sql(  select round( Z( PrecioUltimaC ), 2 ) from Stocks
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo
    into :Precio;
  Precio = Z( Precio );
  select first 1)sql");
    l << OchoVeces(QStringLiteral("         Z( TantoT%k )"), QStringLiteral(","));
    // Rows marked Cambios 'No' are passed over, and ordering by CodigoTarifa makes the choice
    // among several rows repeatable.
    l << QStringLiteral("    from TarifasFamilia")
      << QStringLiteral("   where Familia = :InFamilia and TrimM( Cambios ) <> 'No'")
      << QStringLiteral("   order by CodigoTarifa")
      << QStringLiteral("    into :T1, :T2, :T3, :T4, :T5, :T6, :T7, :T8;")
      << QStringLiteral(
             "  if ( T1 <> 0 or T2 <> 0 or T3 <> 0 or T4 <> 0 or T5 <> 0 or T6 <> 0 or T7 <> 0 or T8 <> 0 ) then")
      << QStringLiteral("    update Articulos set");
    // A rate whose mark-up is 0 keeps its own value, so a family that sets only some rates leaves
    // the rest as they were.
    l << OchoVeces(
        QStringLiteral(
            "      Tarifa%k = case when :T%k <> 0 then :Precio + round( :Precio * :T%k / 100, 2 ) else Tarifa%k end"),
        QStringLiteral(","));
    l << QStringLiteral("     where CodigoArticulos = :InArticulo;") << QStringLiteral("end ^") << QString();
    return l;
}

// The margin is on the sale price: a margin of 100 would need an endless price and is left alone.
QStringList ActualizaTantoArticulo() {
    // The rate is the price over one minus the margin: a last purchase price of 60 with a margin
    // of 25 gives 60 / 0.75 = 80. The article row is written only when at least one rate changed.
    QStringList l = esquema::LineasSentencia(
        R"sql(create or alter procedure prActualizaTantoArticulo( InArticulo varchar( 20 ), InPeriodo varchar( 4 ) )
as
declare variable Precio double precision;
declare variable Nuevo double precision;
declare variable Cambia integer;)sql");
    // Tanto1 to Tanto8 hold the article's margins and Tarifa1 to Tarifa8 its current rates, read
    // once and written back together.
    l << OchoVeces(QStringLiteral("declare variable Tanto%k double precision;"), QString());
    l << OchoVeces(QStringLiteral("declare variable Tarifa%k double precision;"), QString());
    // If no Stocks row matches, the select leaves the price at the 0 set just before it.
    l << esquema::LineasSentencia(R"sql(begin
  Precio = 0;
  Cambia = 0;
  select Z( PrecioUltimaC ) from Stocks
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo
    into :Precio;
  Precio = Z( Precio );
  select Tanto1, Tanto2, Tanto3, Tanto4, Tanto5, Tanto6, Tanto7, Tanto8,
         Tarifa1, Tarifa2, Tarifa3, Tarifa4, Tarifa5, Tarifa6, Tarifa7, Tarifa8
    from Articulos
   where CodigoArticulos = :InArticulo
    into :Tanto1, :Tanto2, :Tanto3, :Tanto4, :Tanto5, :Tanto6, :Tanto7, :Tanto8,
         :Tarifa1, :Tarifa2, :Tarifa3, :Tarifa4, :Tarifa5, :Tarifa6, :Tarifa7, :Tarifa8;)sql");
    for (int k = 1; k <= 8; ++k) {
        const QString n = QString::number(k);
        // Cambia becomes 1 only when the recomputed rate differs from the stored one, which keeps
        // unchanged articles from being written.
        l << QStringLiteral("  if ( Z( Tanto%1 ) <> 0 and Z( Tanto%1 ) <> 100 ) then").arg(n)
          << QStringLiteral("  begin")
          << QStringLiteral("    Nuevo = round( Precio / ( ( 100 - Tanto%1 ) / 100 ), 2 );").arg(n)
          << QStringLiteral("    if ( Tarifa%1 <> Nuevo ) then").arg(n) << QStringLiteral("    begin")
          << QStringLiteral("      Tarifa%1 = Nuevo;").arg(n) << QStringLiteral("      Cambia = 1;")
          << QStringLiteral("    end") << QStringLiteral("  end");
    }
    // The update writes all eight variables, so unchanged rates go back with the values read at
    // the start.
    l << QStringLiteral("  if ( Cambia = 1 ) then") << QStringLiteral("    update Articulos set");
    l << OchoVeces(QStringLiteral("      Tarifa%k = :Tarifa%k"), QStringLiteral(","));
    l << QStringLiteral("     where CodigoArticulos = :InArticulo;") << QStringLiteral("end ^") << QString();
    return l;
}

// Does for a selection what prActualizaTantoFamilia does for one article. Articles in the code,
// family, reference and supplier ranges with a Stocks row in the period are marked up from their
// family's first rate row by CodigoTarifa. Here there is no Cambios filter, and the unrounded last
// purchase price is used.
QStringList TarifasTanto() {
    QStringList l =
        esquema::LineasSentencia(R"sql(create or alter procedure PrTarifasTanto( InArticuloD varchar( 20 ), InArticuloH varchar( 20 ),
                                       InFamiliaD varchar( 20 ), InFamiliaH varchar( 20 ),
                                       InReferenciaD varchar( 20 ), InReferenciaH varchar( 20 ),
                                       InProveedorD integer, InProveedorH integer, InPeriodo varchar( 4 ) )
as
declare variable Codigo varchar( 20 );
declare variable Familia varchar( 20 );
declare variable Precio double precision;)sql");
    l << OchoVeces(QStringLiteral("declare variable T%k double precision;"), QString());
    // The join to Stocks keeps only articles with a row in the given period; code, family and
    // reference are compared trimmed.
    l << esquema::LineasSentencia(R"sql(begin
  for select A.CodigoArticulos, A.Familia, Z( S.PrecioUltimaC )
        from Articulos A
        join Stocks S on S.CodigoStocks = A.CodigoArticulos and S.Periodo = :InPeriodo
       where TrimM( A.CodigoArticulos ) between :InArticuloD and :InArticuloH
         and TrimM( A.Familia ) between :InFamiliaD and :InFamiliaH
         and TrimM( A.Referencia ) between :InReferenciaD and :InReferenciaH
         and Z( A.Proveedor1 ) between :InProveedorD and :InProveedorH
        into :Codigo, :Familia, :Precio
  do
  begin)sql");
    // Resetting the mark-ups for each article keeps a family without a rate row from reusing the
    // previous article's mark-ups.
    l << OchoVeces(QStringLiteral("    T%k = 0;"), QString());
    l << QStringLiteral("    select first 1");
    l << OchoVeces(QStringLiteral("           Z( TantoT%k )"), QStringLiteral(","));
    // Articles whose last purchase price is 0 are skipped, as are families with every mark-up at
    // 0.
    l << QStringLiteral("      from TarifasFamilia") << QStringLiteral("     where Familia = :Familia")
      << QStringLiteral("     order by CodigoTarifa")
      << QStringLiteral("      into :T1, :T2, :T3, :T4, :T5, :T6, :T7, :T8;")
      << QStringLiteral(
             "    if ( Precio <> 0 and ( T1 <> 0 or T2 <> 0 or T3 <> 0 or T4 <> 0 or T5 <> 0 or T6 <> 0 or T7 <> 0 or "
             "T8 <> 0 ) ) then")
      << QStringLiteral("      update Articulos set");
    // Only rates with a nonzero mark-up change: a price of 8 and a mark-up of 50 give 8 + 4 = 12.
    l << OchoVeces(
        QStringLiteral(
            "        Tarifa%k = case when :T%k <> 0 then :Precio + round( :Precio * :T%k / 100, 2 ) else Tarifa%k end"),
        QStringLiteral(","));
    l << QStringLiteral("       where CodigoArticulos = :Codigo;") << QStringLiteral("  end") << QStringLiteral("end ^")
      << QString();
    return l;
}

// For each article with a row in the period, takes its newest purchase line in that period with a
// nonzero price (latest invoice date first, then earliest delivery date). That price is stored as
// PrecioUltimaN on every row of that article and period, or 0 when there is no such line. The
// distinct list handles each article once.
const char* const kActualizaPrecioUltimaN =
    R"sql(create or alter procedure prActualizaPrecioUltimaN( InPeriodo varchar( 4 ) )
as
declare variable Codigo varchar( 20 );
declare variable Precio double precision;
begin
  for select distinct CodigoStocks from Stocks
       where Periodo = :InPeriodo
        into :Codigo
  do
  begin
    Precio = 0;
    select first 1 L.Precio
      from LinCompras L
      join CabCompras C on C.Documento = L.Documento
     where L.Articulo = :Codigo and C.Periodo = :InPeriodo and Z( L.Precio ) <> 0
     order by C.FechaFra desc, C.FechaAlb
      into :Precio;
    update Stocks set PrecioUltimaN = :Precio
     where CodigoStocks = :Codigo and Periodo = :InPeriodo;
  end
end ^
)sql";

// First in, first out cost of selling InUnidades. Earlier sales lines (lower Primario, dated up to
// InFecha by delivery date when an Albaran is set, else invoice date) use up purchases in date
// order, and what remains is costed at each purchase line's unit price. With 8 sold before and
// purchases of 5 for 50 and 10 for 120, a sale of 6 returns one row of 6 units for 72. A sale of 9
// returns 7 units for 84, then 2 from the next purchase. Units beyond every purchase get no row.
const char* const kImporteCoste =
    R"sql(create or alter procedure prImporteCoste( InFecha date, InArticulo varchar( 20 ), InUnidades double precision,
                                       InPrimario integer )
returns( ExImporte double precision, ExArticulo varchar( 20 ), ExUnidades double precision )
as
declare variable Vendidas double precision;
declare variable Compradas double precision;
declare variable Quedan double precision;
declare variable Pendientes double precision;
declare variable Unidades double precision;
declare variable Importe double precision;
declare variable Coste double precision;
begin
  ExArticulo = InArticulo;
  Vendidas = 0;
  select sum( Z( L.TotalUnidades ) )
    from LinVentas L
    join CabVentas C on C.Documento = L.Documento
   where L.Articulo = :InArticulo and L.Primario < :InPrimario
     and ( case when TrimM( C.Albaran ) <> '' then C.FechaAlb else C.FechaFra end ) <= :InFecha
    into :Vendidas;
  Vendidas = Z( Vendidas );
  Pendientes = Z( InUnidades );
  Compradas = 0;
  for select Z( L.TotalUnidades ), Z( L.Importe )
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
       where L.Articulo = :InArticulo
       order by case when TrimM( C.Albaran ) <> '' then C.FechaAlb else C.FechaFra end, L.Primario
        into :Unidades, :Importe
  do
  begin
    Compradas = Compradas + Unidades;
    if ( Compradas >= Vendidas ) then
    begin
      Quedan = Compradas - Vendidas;
      if ( Unidades = 0 ) then
        Coste = 0;
      else
        Coste = round( Importe / Unidades, 2 );
      if ( Quedan >= Pendientes ) then
      begin
        ExUnidades = Pendientes;
        ExImporte = Coste * Pendientes;
        suspend;
        exit;
      end
      ExUnidades = Quedan;
      ExImporte = Coste * Quedan;
      suspend;
      Vendidas = Vendidas + Quedan;
      Pendientes = Pendientes - Quedan;
    end
  end
end ^
)sql";

// Colour and warehouse names are as wide as their columns, so a long name is listed, not refused.
const char* const kTallasColoresMulti =
    R"sql(create or alter procedure PrStocksTallasColoresMulti( InArticulo varchar( 20 ) )
returns( ExAlmacen integer, ExArticulo varchar( 20 ), ExTalla varchar( 10 ), ExColor varchar( 50 ),
         ExUnidades double precision, ExNombreAlmacen varchar( 50 ) )
as
declare variable Codigo varchar( 10 );
declare variable Compras double precision;
declare variable Ventas double precision;
declare variable Entradas double precision;
declare variable Salidas double precision;
begin
  ExArticulo = InArticulo;
  for select distinct Almacen from MultiAlmacen
       where Articulo = :InArticulo
        into :ExAlmacen
  do
    for select distinct Talla from LinCompras
         where Articulo = :InArticulo
          into :ExTalla
    do
      for select distinct Codigo from Azulejo
           where Tipo = 'COL'
            into :Codigo
      do
      begin
        Compras = null;
        Ventas = null;
        Entradas = null;
        Salidas = null;
        select sum( Z( L.TotalUnidades ) ) from LinCompras L
          join CabCompras C on C.Documento = L.Documento
         where L.Articulo = :InArticulo and L.Talla = :ExTalla and L.Color = :Codigo
           and Z( C.Almacen ) = :ExAlmacen
          into :Compras;
        select sum( Z( L.TotalUnidades ) ) from LinVentas L
          join CabVentas C on C.Documento = L.Documento
         where L.Articulo = :InArticulo and L.Talla = :ExTalla and L.Color = :Codigo
           and Z( C.Almacen ) = :ExAlmacen
          into :Ventas;
        select sum( Z( Unidades ) ) from Traspases
         where Articulo = :InArticulo and Talla = :ExTalla and Color = :Codigo and Destino = :ExAlmacen
          into :Entradas;
        select sum( Z( Unidades ) ) from Traspases
         where Articulo = :InArticulo and Talla = :ExTalla and Color = :Codigo and Origen = :ExAlmacen
          into :Salidas;
        ExUnidades = Z( Compras ) - Z( Ventas ) + Z( Entradas ) - Z( Salidas );
        ExColor = null;
        select max( Denominacion ) from Azulejo
         where Tipo = 'COL' and Codigo = :Codigo
          into :ExColor;
        ExNombreAlmacen = null;
        select max( Denominacion ) from Almacenes
         where CodigoAlmacenes = :ExAlmacen
          into :ExNombreAlmacen;
        suspend;
      end
end ^
)sql";

// Stock by size and colour over all warehouses together: purchases less sales for each size seen
// in the article's purchase lines and each colour code, both matched trimmed, with warehouse
// fields left null. Every size and colour pair yields a row, zero stock included, and a size found
// only in sales is not listed.
const char* const kTallasColoresSimple =
    R"sql(create or alter procedure PrStocksTallasColoresSimple( InArticulo varchar( 20 ) )
returns( ExAlmacen integer, ExArticulo varchar( 20 ), ExTalla varchar( 10 ), ExColor varchar( 50 ),
         ExUnidades double precision, ExNombreAlmacen varchar( 50 ) )
as
declare variable Codigo varchar( 10 );
declare variable Compras double precision;
declare variable Ventas double precision;
begin
  ExArticulo = InArticulo;
  ExAlmacen = null;
  ExNombreAlmacen = null;
  for select distinct Talla from LinCompras
       where Articulo = :InArticulo
        into :ExTalla
  do
    for select distinct TrimM( Codigo ) from Azulejo
         where Tipo = 'COL'
          into :Codigo
    do
    begin
      Compras = null;
      Ventas = null;
      select sum( Z( TotalUnidades ) ) from LinCompras
       where Articulo = :InArticulo and Talla = :ExTalla and TrimM( Color ) = :Codigo
        into :Compras;
      select sum( Z( TotalUnidades ) ) from LinVentas
       where Articulo = :InArticulo and Talla = :ExTalla and TrimM( Color ) = :Codigo
        into :Ventas;
      ExUnidades = Z( Compras ) - Z( Ventas );
      ExColor = null;
      select max( Denominacion ) from Azulejo
       where Tipo = 'COL' and TrimM( Codigo ) = :Codigo
        into :ExColor;
      suspend;
    end
end ^
)sql";

// trNuevoStocks copies the initial units and value into the actual ones. trModificaStocks acts
// when initial units change in the same period: actual units become initial plus purchased minus
// sold plus Reguladas minus AProducto plus DeProducto, valued at the last purchase cost (10 + 5 -
// 3 + 1 - 2 + 0 = 11 at 4 gives 44). Its own update leaves initial units alone, so it does not
// fire itself again. trActualizaPreciosFamilia reruns the family mark-ups when the last cost
// changes and the SYSDBA item PRECIOVENTATANTOLC is 'Si'.
const char* const kTriggersStocks = R"sql(create or alter trigger trNuevoStocks for Stocks
active after insert position 0
as
begin
  update Stocks set UnidadesA = Z( new.UnidadesI ), PrecioA = Z( new.PrecioI )
   where CodigoStocks = new.CodigoStocks and Periodo = new.Periodo;
end ^

create or alter trigger trModificaStocks for Stocks
active after update position 0
as
begin
  if ( new.Periodo = old.Periodo and Z( new.UnidadesI ) <> Z( old.UnidadesI ) ) then
    update Stocks
       set UnidadesA = Z( UnidadesI ) + Z( UnidadesC ) - Z( UnidadesV ) + Z( Reguladas ) - Z( AProducto ) + Z( DeProducto ),
           PrecioA = ( Z( UnidadesI ) + Z( UnidadesC ) - Z( UnidadesV ) + Z( Reguladas ) - Z( AProducto ) + Z( DeProducto ) )
                     * Z( PrecioUltimaC )
     where CodigoStocks = new.CodigoStocks and Periodo = new.Periodo;
end ^

create or alter trigger trActualizaPreciosFamilia for Stocks
active after update position 0
as
declare variable Familia varchar( 20 );
declare variable Valor varchar( 2048 );
begin
  if ( Z( old.PrecioUltimaC ) <> Z( new.PrecioUltimaC ) ) then
  begin
    Familia = null;
    select Familia from Articulos
     where CodigoArticulos = new.CodigoStocks
      into :Familia;
    Valor = null;
    select ValorItem from Configuracion
     where Upper( CodigoItem ) = 'PRECIOVENTATANTOLC' and Upper( Usuario ) = 'SYSDBA'
      into :Valor;
    if ( TrimM( Valor ) = 'Si' ) then
      execute procedure prActualizaTantoFamilia( new.Periodo, :Familia, 0, new.CodigoStocks );
  end
end ^
)sql";

}  // namespace

// The attachment and text parameters are not used; every object comes from fixed text.
void THSCRIPTSFACTURACION::ScriptStocks(fb::Attachment&, const QString&, fb::Script& script) {
    QStringList l;
    // prActualizaTantoFamilia is placed ahead of the triggers, since trActualizaPreciosFamilia
    // calls it.
    l << esquema::LineasSentencia(kNuevoStocksPeriodo) << esquema::LineasSentencia(kValoraIniciales) << ActualizaTantoFamilia() << ActualizaTantoArticulo()
      << TarifasTanto() << esquema::LineasSentencia(kActualizaPrecioUltimaN) << esquema::LineasSentencia(kImporteCoste) << esquema::LineasSentencia(kTallasColoresMulti)
      << esquema::LineasSentencia(kTallasColoresSimple) << esquema::LineasSentencia(kTriggersStocks);
    // All objects go to CorreLineas together, in the order built above.
    esquema::CorreLineas(script, l);
}
