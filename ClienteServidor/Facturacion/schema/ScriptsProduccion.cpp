// Production: the key procedures of the production, quality, expiry and information tables, the
// planning and listing procedures of production orders, the costing of production rows, and the
// triggers that carry each production row into the stock counters (material consumed, article
// produced) of the year of its date, as the stock recount of the period counts them.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// Material needs of a sales order or of a production order. Rows of the order branch tie the units
// already used to the production order they were recorded for.
const char* const kAprovisionamiento =
    R"sql(create or alter procedure prAprovisionamientoProduccion( InPedido varchar( 6 ), InOrden varchar( 6 ), InPeriodo varchar( 4 ) )
returns( Articulo varchar( 20 ), Denominacion varchar( 50 ), Actuales double precision,
         PendientesServir double precision, PendientesRecibir double precision, EnPedido double precision,
         Dispuestas double precision, APedir double precision )
as
begin
  if ( TrimM( InPedido ) <> '' ) then
    for select L.Articulo, A.Denominacion, sum( S.UnidadesA ), sum( S.PendientesServir ), sum( S.PendientesRecibir ),
               sum( L.Unidades )
          from CabPedidosVentas C
          join LinPedidosVentas L on L.Documento = C.Documento
          join Articulos A on A.CodigoArticulos = L.Articulo
          join Stocks S on S.CodigoStocks = L.Articulo and S.Periodo = :InPeriodo
         where C.Pedido = :InPedido and TrimM( A.Producto ) <> 'Si'
         group by L.Articulo, A.Denominacion
          into :Articulo, :Denominacion, :Actuales, :PendientesServir, :PendientesRecibir, :EnPedido
    do
    begin
      Dispuestas = null;
      select sum( InUnidades ) from Produccion
       where PedidoOrigen = :InPedido and Material = :Articulo
        into :Dispuestas;
      Dispuestas = Z( Dispuestas );
      APedir = Z( PendientesServir ) - Dispuestas - Z( Actuales ) - Z( PendientesRecibir );
      suspend;
    end

  if ( TrimM( InOrden ) <> '' ) then
    for select L.Articulo, A.Denominacion, sum( S.UnidadesA ), sum( S.PendientesServir ), sum( S.PendientesRecibir ),
               sum( L.Unidades )
          from CabPedidosVentas C
          join LinPedidosVentas L on L.Documento = C.Documento
          join Articulos A on A.CodigoArticulos = L.Articulo
          join Stocks S on S.CodigoStocks = L.Articulo and S.Periodo = :InPeriodo
         where C.Orden = :InOrden and TrimM( A.Producto ) <> 'Si'
         group by L.Articulo, A.Denominacion
          into :Articulo, :Denominacion, :Actuales, :PendientesServir, :PendientesRecibir, :EnPedido
    do
    begin
      Dispuestas = null;
      select sum( InUnidades ) from Produccion
       where OrdenProduccion = :InOrden and Material = :Articulo
        into :Dispuestas;
      Dispuestas = Z( Dispuestas );
      APedir = Z( PendientesServir ) - Dispuestas - Z( Actuales ) - Z( PendientesRecibir );
      suspend;
    end
end ^

create or alter procedure PrOrdenProduccion( InUsuario varchar( 2 ) )
returns( ExProducto varchar( 20 ), ExMaterial varchar( 20 ), ExDenominacion varchar( 60 ), ExUnidades double precision,
         ExOrden varchar( 6 ), ExPedido varchar( 6 ), ExSuPedido varchar( 15 ), ExTipo varchar( 30 ),
         ExMedidas varchar( 50 ), ExObservaciones varchar( 100 ), ExFamilia varchar( 20 ),
         ExMaquinaProduccion integer, ExLineaProduccion integer, ExPrimario double precision, ExFechaEntrega date,
         ExCodigo integer, ExPlano varchar( 50 ), ExFormato varchar( 50 ), ExTipoArticulo varchar( 20 ),
         ExNumeroHoja varchar( 10 ), ExFacturable varchar( 2 ), ExPartida varchar( 20 ) )
as
declare variable LineaArticulo varchar( 20 );
declare variable LineaProducto varchar( 20 );
declare variable LineaPartida varchar( 20 );
declare variable Codigo varchar( 20 );
declare variable Hallado integer;
declare variable Vez integer;
declare variable PartidaAnterior varchar( 20 );
declare variable ProductoAnterior varchar( 20 );
declare variable FamiliaAnterior varchar( 20 );
begin
  for select C.Pedido, C.SuPedido, C.Orden, C.FechaEntregaPedido, C.Codigo, C.Plano, C.Formato, C.NumeroHoja,
             L.Partida, L.Producto, L.Articulo, L.Denominacion, L.Tipo, L.Medidas, L.Observaciones, L.Unidades,
             L.MaquinaProduccion, L.LineaProduccion, L.Primario, L.Facturable
        from CabPedidosVentas C
        join LinPedidosVentas L on L.Documento = C.Documento
       where C.ISeleccion = :InUsuario
       order by L.Primario
        into :ExPedido, :ExSuPedido, :ExOrden, :ExFechaEntrega, :ExCodigo, :ExPlano, :ExFormato, :ExNumeroHoja,
             :LineaPartida, :LineaProducto, :LineaArticulo, :ExDenominacion, :ExTipo, :ExMedidas, :ExObservaciones,
             :ExUnidades, :ExMaquinaProduccion, :ExLineaProduccion, :ExPrimario, :ExFacturable
  do
  begin
    Vez = 1;
    while ( Vez <= 3 ) do
    begin
      Codigo = case Vez when 1 then LineaArticulo when 2 then LineaProducto else LineaPartida end;
      Hallado = 0;
      select 1, Familia, Tipo from Articulos
       where CodigoArticulos = :Codigo
        into :Hallado, :ExFamilia, :ExTipoArticulo;
      if ( Hallado = 1 ) then
      begin
        ExMaterial = Codigo;
        ExPartida = LineaPartida;
        if ( TrimM( ExPartida ) = '' ) then
          ExPartida = PartidaAnterior;
        ExProducto = LineaProducto;
        if ( TrimM( ExProducto ) = '' ) then
        begin
          ExProducto = ProductoAnterior;
          ExFamilia = FamiliaAnterior;
        end
        suspend;
        PartidaAnterior = ExPartida;
        ProductoAnterior = ExProducto;
        FamiliaAnterior = ExFamilia;
      end
      Vez = Vez + 1;
    end
  end
end ^

create or alter procedure PrAprovProduccionConSeleccion( InUsuario integer, InPeriodo varchar( 4 ), InTipoPro varchar( 20 ) )
returns( ExArticulo varchar( 20 ), ExDenominacion varchar( 60 ), ExFaltas double precision,
         ExUltimoPrecio double precision, ExImporte double precision )
as
declare variable Pedidas double precision;
declare variable Actuales double precision;
declare variable Precio double precision;
begin
  for select L.Articulo, L.Denominacion, sum( L.Pedidas )
        from CabPedidosVentas C
        join LinPedidosVentas L on L.Documento = C.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
       where C.ISeleccion = :InUsuario and A.TipoPro = :InTipoPro
       group by L.Articulo, L.Denominacion
        into :ExArticulo, :ExDenominacion, :Pedidas
  do
  begin
    ExFaltas = 0;
    ExUltimoPrecio = 0;
    ExImporte = 0;
    Actuales = null;
    Precio = null;
    select Z( UnidadesA ) - Z( :Pedidas ), PrecioUltimaC from Stocks
     where CodigoStocks = :ExArticulo and Periodo = :InPeriodo
      into :Actuales, :Precio;
    if ( Actuales < 0 ) then
    begin
      ExFaltas = Actuales;
      ExImporte = Actuales * Z( Precio );
      ExUltimoPrecio = Precio;
    end
    suspend;
  end
end ^

create or alter procedure prTiempoLinea( InLinea integer, InTipoArticuloOperacion varchar( 30 ) )
returns( ExLinea integer, ExTiempo integer, ExPrevisto integer, ExRealizado integer, ExOrden varchar( 6 ),
         ExPedidoOrigen varchar( 10 ), ExMaterial varchar( 20 ) )
as
declare variable Previsto double precision;
declare variable Realizado double precision;
begin
  if ( InLinea > 0 ) then
    for select C.PedidoOrigen, C.Orden, L.Linea, L.Material, sum( L.Unidades )
          from CabOrdenPro C
          join LinOrdenPro L on L.Documento = C.Documento
          join Articulos A on A.CodigoArticulos = L.Material
         where TrimM( C.Cerrada ) <> 'Si' and L.Linea = :InLinea and A.TipoPro = :InTipoArticuloOperacion
         group by C.PedidoOrigen, C.Orden, L.Linea, L.Material
          into :ExPedidoOrigen, :ExOrden, :ExLinea, :ExMaterial, :Previsto
    do
    begin
      Realizado = null;
      select sum( InUnidades ) from Produccion
       where OrdenProduccion = :ExOrden and Linea = :ExLinea and PedidoOrigen = :ExPedidoOrigen
        into :Realizado;
      ExPrevisto = Z( Previsto );
      ExRealizado = Z( Realizado );
      ExTiempo = Z( Previsto ) - Z( Realizado );
      suspend;
    end
  else if ( InLinea < 0 ) then
    for select C.PedidoOrigen, C.Orden, L.Linea, L.Material, sum( L.Unidades )
          from CabOrdenPro C
          join LinOrdenPro L on L.Documento = C.Documento
         where TrimM( C.Cerrada ) <> 'Si' and Z( L.Maquina ) <> - :InLinea
         group by C.PedidoOrigen, C.Orden, L.Linea, L.Material
          into :ExPedidoOrigen, :ExOrden, :ExLinea, :ExMaterial, :Previsto
    do
    begin
      Realizado = null;
      select sum( InUnidades ) from Produccion
       where OrdenProduccion = :ExOrden and Linea = :ExLinea and PedidoOrigen = :ExPedidoOrigen
        into :Realizado;
      ExPrevisto = Z( Previsto );
      ExRealizado = Z( Realizado );
      ExTiempo = Z( Previsto ) - Z( Realizado );
      suspend;
    end
end ^
)sql";

// The listings of production orders differ only in which headers they take (%PARAMETRO%, %CABECERA%)
// and whether material groups keep the orders apart (%ORDEN_MA%, %GRUPO_MA%, %INTO_MA%).
const char* const kListaOrden =
    R"sql(create or alter procedure %NOMBRE%( %PARAMETRO%, InTipo varchar( 2 ), InTipoMaterial varchar( 15 ),
        InTipoOperacion varchar( 15 ), InArticuloPreparacion varchar( 20 ) )
returns( Primario double precision, Primario_Barras double precision, Documento double precision,
         Producto varchar( 20 ), Material varchar( 20 ), denominacion varchar( 50 ), Maquina integer, Linea integer,
         Unidades double precision, Tipo varchar( 30 ), Medidas varchar( 50 ), Observaciones varchar( 100 ),
         UnidadesReales double precision, Acabada varchar( 2 ), PedidoOrigen varchar( 10 ), Orden varchar( 6 ),
         C_Barras double precision, GrupoCabecera varchar( 6 ), Partida varchar( 20 ) )
as
declare variable TipoPro varchar( 20 );
begin
  if ( InTipo = 'Ma' ) then
    for select L.Partida, L.Producto, L.Material, L.Denominacion, L.Maquina, L.Linea, L.Tipo, L.Medidas,
               %ORDEN_MA% sum( L.Unidades ), min( L.Primario )
          from CabOrdenPro C
          join LinOrdenPro L on L.Documento = C.Documento
         where %CABECERA% and TrimM( L.Visible ) <> 'No'
         group by L.Partida, L.Producto, L.Material, L.Denominacion, L.Maquina, L.Linea, L.Tipo, L.Medidas %GRUPO_MA%
         order by min( L.Primario )
          into :Partida, :Producto, :Material, :denominacion, :Maquina, :Linea, :Tipo, :Medidas,
               %INTO_MA% :Unidades, :Primario
    do
    begin
      Material = TrimM( Material );
      TipoPro = null;
      select TipoPro from Articulos where CodigoArticulos = :Material into :TipoPro;
      if ( TipoPro = InTipoMaterial or Material = '' ) then
        suspend;
    end

  if ( InTipo = 'Op' ) then
  begin
    for select L.Material, L.Denominacion, L.Maquina, L.Linea, L.Tipo, L.Medidas, sum( L.Unidades ), max( L.Producto ),
               max( L.PedidoOrigen ), max( L.Acabada ), max( C.Orden ), max( C.Grupo )
          from CabOrdenPro C
          join LinOrdenPro L on L.Documento = C.Documento
         where %CABECERA% and TrimM( L.Visible ) <> 'No' and L.Material = :InArticuloPreparacion
         group by L.Material, L.Denominacion, L.Maquina, L.Linea, L.Tipo, L.Medidas
          into :Material, :denominacion, :Maquina, :Linea, :Tipo, :Medidas, :Unidades, :Producto,
               :PedidoOrigen, :Acabada, :Orden, :GrupoCabecera
    do
    begin
      TipoPro = null;
      select TipoPro from Articulos where CodigoArticulos = :Material into :TipoPro;
      if ( TipoPro = InTipoOperacion ) then
        suspend;
    end

    for select L.Primario, L.Producto, L.Material, L.Denominacion, L.Maquina, L.Linea, L.Unidades, L.Tipo, L.Medidas,
               L.Acabada, L.Partida, C.PedidoOrigen, C.Orden, C.Grupo
          from CabOrdenPro C
          join LinOrdenPro L on L.Documento = C.Documento
         where %CABECERA% and TrimM( L.Visible ) <> 'No' and L.Material is distinct from :InArticuloPreparacion
         order by L.Primario
          into :Primario, :Producto, :Material, :denominacion, :Maquina, :Linea, :Unidades, :Tipo, :Medidas,
               :Acabada, :Partida, :PedidoOrigen, :Orden, :GrupoCabecera
    do
    begin
      C_Barras = Primario;
      TipoPro = null;
      select TipoPro from Articulos where CodigoArticulos = :Material into :TipoPro;
      if ( TipoPro = InTipoOperacion ) then
        suspend;
    end
  end
end ^
)sql";

// Open orders of the sales orders not yet sent to production, unfinished lines of one line. The
// second pass returns the header's sales order.
const char* const kListaPreparacion =
    R"sql(create or alter procedure prListaPreparacionProduccion( InLinea integer, InTipo varchar( 2 ),
        InTipoMaterial varchar( 15 ), InTipoOperacion varchar( 15 ), InArticuloPreparacion varchar( 20 ) )
returns( Primario double precision, Documento double precision, Producto varchar( 20 ), Material varchar( 20 ),
         denominacion varchar( 50 ), Maquina integer, Linea integer, Unidades double precision, Tipo varchar( 30 ),
         Medidas varchar( 50 ), Observaciones varchar( 100 ), UnidadesReales double precision, Acabada varchar( 2 ),
         PedidoOrigen varchar( 10 ), Orden varchar( 6 ), FechaEntrega date )
as
declare variable TipoPro varchar( 20 );
begin
  if ( InTipo = 'Ma' ) then
    for select L.Primario, L.Producto, L.Material, L.Denominacion, L.Maquina, L.Linea, L.Unidades, L.Tipo, L.Medidas,
               C.Orden, C.FechaEntrega
          from CabOrdenPro C
          join LinOrdenPro L on L.Documento = C.Documento
         where TrimM( C.Cerrada ) <> 'Si'
           and exists ( select 1 from CabPedidosVentas P
                         where P.PedidoPro = C.PedidoOrigen and P.FechaDeProduccion is null )
           and L.Linea = :InLinea and TrimM( L.Acabada ) <> 'Si' and TrimM( L.Visible ) <> 'No'
         order by L.Primario
          into :Primario, :Producto, :Material, :denominacion, :Maquina, :Linea, :Unidades, :Tipo, :Medidas,
               :Orden, :FechaEntrega
    do
    begin
      Material = TrimM( Material );
      TipoPro = null;
      select TipoPro from Articulos where CodigoArticulos = :Material into :TipoPro;
      if ( TipoPro = InTipoMaterial or Material = '' ) then
        suspend;
    end

  if ( InTipo = 'Op' ) then
  begin
    for select L.Material, L.Denominacion, L.Maquina, L.Linea, L.Tipo, L.Medidas, C.Orden, sum( L.Unidades ),
               max( L.Producto ), max( L.PedidoOrigen ), max( L.Acabada ), max( C.FechaEntrega )
          from CabOrdenPro C
          join LinOrdenPro L on L.Documento = C.Documento
         where TrimM( C.Cerrada ) <> 'Si'
           and exists ( select 1 from CabPedidosVentas P
                         where P.PedidoPro = C.PedidoOrigen and P.FechaDeProduccion is null )
           and L.Linea = :InLinea and TrimM( L.Acabada ) <> 'Si' and TrimM( L.Visible ) <> 'No'
           and L.Material = :InArticuloPreparacion
         group by L.Material, L.Denominacion, L.Maquina, L.Linea, L.Tipo, L.Medidas, C.Orden
          into :Material, :denominacion, :Maquina, :Linea, :Tipo, :Medidas, :Orden, :Unidades,
               :Producto, :PedidoOrigen, :Acabada, :FechaEntrega
    do
    begin
      TipoPro = null;
      select TipoPro from Articulos where CodigoArticulos = :Material into :TipoPro;
      if ( TipoPro = InTipoOperacion ) then
        suspend;
    end

    for select L.Primario, L.Producto, L.Material, L.Denominacion, L.Maquina, L.Linea, L.Unidades, L.Tipo, L.Medidas,
               L.Acabada, C.PedidoOrigen, C.Orden, C.FechaEntrega
          from CabOrdenPro C
          join LinOrdenPro L on L.Documento = C.Documento
         where TrimM( C.Cerrada ) <> 'Si'
           and exists ( select 1 from CabPedidosVentas P
                         where P.PedidoPro = C.PedidoOrigen and P.FechaDeProduccion is null )
           and L.Linea = :InLinea and TrimM( L.Acabada ) <> 'Si' and TrimM( L.Visible ) <> 'No'
           and L.Material is distinct from :InArticuloPreparacion
         order by L.Primario
          into :Primario, :Producto, :Material, :denominacion, :Maquina, :Linea, :Unidades, :Tipo, :Medidas,
               :Acabada, :PedidoOrigen, :Orden, :FechaEntrega
    do
    begin
      TipoPro = null;
      select TipoPro from Articulos where CodigoArticulos = :Material into :TipoPro;
      if ( TipoPro = InTipoOperacion ) then
        suspend;
    end
  end
end ^
)sql";

// Costing. Holidays are the company's "Fest_" items, whose value starts with the day and month
// ("dd/mm name"), as the labour calendar writes them. A price that cannot be found (no stock row
// price, no worker rate) leaves the row's cost as it was; writing only a changed cost ends the
// chain of the update trigger that calls this again.
const char* const kCoste = R"sql(create or alter procedure prPrecioProduccion( InPrimario integer )
as
declare variable Material varchar( 20 );
declare variable Fecha date;
declare variable Denominacion varchar( 50 );
declare variable PrecioUltimaC double precision;
begin
  Material = null;
  Fecha = null;
  select Material, FechaPro from Produccion where Primario = :InPrimario into :Material, :Fecha;
  Denominacion = null;
  select Denominacion from Articulos where CodigoArticulos = :Material into :Denominacion;
  PrecioUltimaC = null;
  select PrecioUltimaC from Stocks
   where CodigoStocks = :Material and Periodo = cast( extract( year from :Fecha ) as varchar( 4 ) )
    into :PrecioUltimaC;
end ^

create or alter procedure prCosteToProduccion( InPrimarioD double precision, InPrimarioH double precision )
as
declare variable Operacion varchar( 2048 );
declare variable Primario integer;
declare variable Fecha date;
declare variable Operario integer;
declare variable PrecioCoste double precision;
declare variable Precio double precision;
declare variable TipoPro varchar( 20 );
declare variable Cuenta varchar( 9 );
declare variable Hora double precision;
declare variable SuperExtra double precision;
declare variable Dia varchar( 2 );
declare variable Mes varchar( 2 );
begin
  Operacion = null;
  select ValorItem from Configuracion
   where Upper( CodigoItem ) = 'TIPOARTICULOOPERACIONFA' and Upper( Usuario ) = 'SYSDBA'
    into :Operacion;
  Operacion = trim( coalesce( Operacion, '' ) );
  if ( Operacion = '' ) then
    exit;

  for select P.Primario, P.FechaPro, P.Operario, P.PrecioCoste, S.PrecioUltimaC, A.TipoPro
        from Produccion P
        join Articulos A on A.CodigoArticulos = P.Material
        join Stocks S on S.CodigoStocks = P.Material and S.Periodo = cast( extract( year from P.FechaPro ) as varchar( 4 ) )
       where P.Primario between :InPrimarioD and :InPrimarioH
        into :Primario, :Fecha, :Operario, :PrecioCoste, :Precio, :TipoPro
  do
  begin
    if ( Upper( TrimM( TipoPro ) ) = Upper( Operacion ) ) then
    begin
      -- Dialect 1 adds integers as doubles, whose text is not the account code.
      Cuenta = cast( cast( 465000000 + coalesce( Operario, 0 ) as integer ) as varchar( 9 ) );
      Hora = null;
      SuperExtra = null;
      select Hora, SuperExtra from Cuentas where CodigoCuentas = :Cuenta into :Hora, :SuperExtra;
      if ( row_count > 0 ) then
      begin
        Precio = Hora;
        Dia = lpad( extract( day from Fecha ), 2, '0' );
        Mes = lpad( extract( month from Fecha ), 2, '0' );
        if ( Dow( Fecha ) > 5 ) then
          Precio = SuperExtra;
        else if ( exists ( select 1 from Configuracion
                            where CodigoItem starting with 'Fest_' and Upper( Usuario ) = 'SYSDBA'
                              and substring( ValorItem from 1 for 2 ) = :Dia
                              and substring( ValorItem from 4 for 2 ) = :Mes ) ) then
          Precio = SuperExtra;
      end
    end
    if ( Z( PrecioCoste ) <> Precio ) then
      update Produccion set PrecioCoste = :Precio where Primario = :Primario;
  end
end ^

create or alter procedure prPonPrimarioFormatos
as
declare variable Cliente integer;
declare variable CodigoFormato varchar( 10 );
declare variable Nuevo double precision;
begin
  for select distinct Cliente, CodigoFormato from FormatosPro
       where Z( Primario ) = 0
        into :Cliente, :CodigoFormato
  do
  begin
    Nuevo = Gen_Id( GeFormatoPro, 1 );
    update FormatosPro set Primario = :Nuevo
     where Cliente is not distinct from :Cliente and CodigoFormato is not distinct from :CodigoFormato;
  end
end ^
)sql";

// Progress of a sales order or of a production order per production line: planned units from the
// order lines, then done units from production, one row each; the caller adds them up.
const char* const kEstado = R"sql(create or alter procedure prEstadoPedido( InPedido varchar( 6 ) )
returns( CodigoLinea integer, Denominacion varchar( 50 ), Previstas double precision, Reales double precision,
         Acabada varchar( 2 ) )
as
begin
  for select L.Linea, max( P.Denominacion ), sum( L.Unidades ), max( L.Acabada )
        from CabOrdenPro C
        join LinOrdenPro L on L.Documento = C.Documento
        left join LineasPro P on P.CodigoLinea = L.Linea
       where C.PedidoOrigen = :InPedido
       group by L.Linea
        into :CodigoLinea, :Denominacion, :Previstas, :Acabada
  do
  begin
    Reales = 0;
    suspend;
  end
  for select R.Linea, max( P.Denominacion ), sum( R.InUnidades )
        from Produccion R
        left join LineasPro P on P.CodigoLinea = R.Linea
       where R.PedidoOrigen = :InPedido
       group by R.Linea
        into :CodigoLinea, :Denominacion, :Reales
  do
  begin
    Previstas = 0;
    Acabada = '';
    suspend;
  end
end ^

create or alter procedure prEstadoOrden( InOrden varchar( 6 ) )
returns( CodigoLinea integer, Denominacion varchar( 50 ), Previstas double precision, Reales double precision,
         Acabada varchar( 2 ) )
as
begin
  for select L.Linea, max( P.Denominacion ), sum( L.Unidades ), max( L.Acabada )
        from CabOrdenPro C
        join LinOrdenPro L on L.Documento = C.Documento
        left join LineasPro P on P.CodigoLinea = L.Linea
       where C.Orden = :InOrden
       group by L.Linea
        into :CodigoLinea, :Denominacion, :Previstas, :Acabada
  do
  begin
    Reales = 0;
    suspend;
  end
  for select R.Linea, max( P.Denominacion ), sum( R.InUnidades )
        from Produccion R
        left join LineasPro P on P.CodigoLinea = R.Linea
       where R.OrdenProduccion = :InOrden
       group by R.Linea
        into :CodigoLinea, :Denominacion, :Reales
  do
  begin
    Previstas = 0;
    Acabada = '';
    suspend;
  end
end ^

create or alter procedure prLinOrdenPro( InDocumento double precision, InTipoArticulo varchar( 20 ) )
returns( Origen varchar( 10 ), Partida varchar( 20 ), Producto varchar( 20 ), Material varchar( 20 ),
         Denominacion varchar( 50 ), Linea integer, Unidades double precision, UnidadesReales double precision,
         Acabada varchar( 2 ) )
as
declare variable Orden varchar( 6 );
begin
  for select C.Orden, C.PedidoOrigen, L.Partida, L.Producto, L.Material, L.Denominacion, L.Linea, sum( L.Unidades ),
             max( L.Acabada )
        from LinOrdenPro L
        join CabOrdenPro C on C.Documento = L.Documento
        left join Articulos M on M.CodigoArticulos = TrimM( L.Material )
        left join Articulos P on P.CodigoArticulos = TrimM( L.Producto )
       where L.Documento = :InDocumento
         and ( ( M.CodigoArticulos is not null and Upper( TrimM( M.TipoPro ) ) = Upper( TrimM( :InTipoArticulo ) ) )
            or ( TrimM( L.Producto ) <> '' and P.CodigoArticulos is not null and TrimM( L.Material ) = '' ) )
       group by C.Orden, C.PedidoOrigen, L.Partida, L.Producto, L.Material, L.Denominacion, L.Linea
        into :Orden, :Origen, :Partida, :Producto, :Material, :Denominacion, :Linea, :Unidades, :Acabada
  do
  begin
    UnidadesReales = null;
    select sum( InUnidades ) from Produccion
     where OrdenProduccion = :Orden and Material = :Material and Z( Linea ) = Z( :Linea )
      into :UnidadesReales;
    suspend;
  end
end ^
)sql";

// The stock effect of one production row (alias %R%, sign %S% of applying it). Counter rows that do
// not exist are not made. The order counters of Stocks are not per period: every period row of the
// article moves.
const char* const kEfecto = R"sql(  Periodo = cast( extract( year from %R%.FechaPro ) as varchar( 4 ) );
  Almacen = Z( %R%.Almacen );
  Material = TrimM( %R%.Material );
  Articulo = TrimM( %R%.Articulo );
  update Stocks set AProducto = Z( AProducto ) %S% Z( %R%.InUnidades ), UnidadesA = Z( UnidadesA ) %N% Z( %R%.InUnidades )
   where CodigoStocks = :Material and Periodo = :Periodo;
  update Stocks set DeProducto = Z( DeProducto ) %S% Z( %R%.ExUnidades ), UnidadesA = Z( UnidadesA ) %S% Z( %R%.ExUnidades )
   where CodigoStocks = :Articulo and Periodo = :Periodo;
  update MultiAlmacen set AProducto = Z( AProducto ) %S% Z( %R%.InUnidades ), Actuales = Z( Actuales ) %N% Z( %R%.InUnidades )
   where Articulo = :Material and Periodo = :Periodo and Almacen = :Almacen;
  update MultiAlmacen set DeProducto = Z( DeProducto ) %S% Z( %R%.ExUnidades ), Actuales = Z( Actuales ) %S% Z( %R%.ExUnidades )
   where Articulo = :Articulo and Periodo = :Periodo and Almacen = :Almacen;
  update Stocks set PrecioA = Z( UnidadesA ) * Z( PrecioUltimaC ) where CodigoStocks = :Articulo and Periodo = :Periodo;
  update Stocks set PrecioA = Z( UnidadesA ) * Z( PrecioUltimaC ) where CodigoStocks = :Material and Periodo = :Periodo;
  if ( trim( coalesce( Moldes, '' ) ) = 'Si' and %PEDIDO% ) then
  begin
    update Stocks set PendientesServir = Z( PendientesServir ) %N% Z( %R%.InUnidades ) where CodigoStocks = :Material;
    update MultiAlmacen set PendientesServir = Z( PendientesServir ) %N% Z( %R%.InUnidades )
     where Articulo = :Material and Periodo = :Periodo and Almacen = :Almacen;
    update Stocks set PendientesServir = Z( PendientesServir ) %N% Z( %R%.ExUnidades ) where CodigoStocks = :Articulo;
    update MultiAlmacen set PendientesServir = Z( PendientesServir ) %N% Z( %R%.ExUnidades )
     where Articulo = :Articulo and Periodo = :Periodo and Almacen = :Almacen;
  end)sql";

// The moulds switch of the production options, under the name and the upper case in which the
// parameters form stores it.
const char* const kVariablesEfecto = R"sql(declare variable Moldes varchar( 2048 );
declare variable Periodo varchar( 4 );
declare variable Almacen integer;
declare variable Material varchar( 20 );
declare variable Articulo varchar( 20 );
begin
  Moldes = null;
  select first 1 ValorItem from Configuracion
   where Upper( CodigoItem ) = 'MOLDESCERAMICOSPR' and Upper( Usuario ) = 'SYSDBA'
    into :Moldes;)sql";

// Builds the stock effect of one production row, ready to go inside a trigger body. With aplica
// true the row is added to the counters of its year. With false it is taken back out, so a
// reversal followed by an application leaves only the change between two versions of a row.
// Example: a row with InUnidades 4 of material M and ExUnidades 3 of article A, applied, adds 4 to
// M's AProducto and takes 4 from its UnidadesA, and adds 3 to A's DeProducto and to its UnidadesA;
// reversed, each of those moves runs the other way by the same amount.
QString Efecto(const char* registro, bool aplica, const QString& pedido) {
    // Each call starts from the untouched template, so one trigger can fill it once for new and
    // once for old.
    QString t = QString::fromUtf8(kEfecto);
    // The pending condition goes in as literal SQL and names new or old itself, so the update
    // trigger can give both of its halves one shared test. Because every later replacement is
    // plain text, a condition holding %R%, %S% or %N% would be rewritten as well.
    t.replace(QStringLiteral("%PEDIDO%"), pedido);
    // Every field the block reads (FechaPro, Almacen, Material, Articulo, InUnidades, ExUnidades)
    // comes from this alias, and the year of that FechaPro picks the Periodo of each counter row
    // touched.
    t.replace(QStringLiteral("%R%"), QLatin1String(registro));
    // %S% signs the counters that grow when a row is applied: the material's AProducto, the
    // article's DeProducto, and the article's UnidadesA and Actuales.
    t.replace(QStringLiteral("%S%"), aplica ? QStringLiteral("+") : QStringLiteral("-"));
    // %N% is always the opposite sign, used for the material's UnidadesA and Actuales and for
    // every PendientesServir move. Example: applying InUnidades 4 to a material with UnidadesA 10
    // leaves 6, and reversing the same row brings it back to 10. When Material and Articulo are
    // the same code and InUnidades and ExUnidades are both 5, UnidadesA nets to zero while
    // AProducto and DeProducto each grow by 5.
    t.replace(QStringLiteral("%N%"), aplica ? QStringLiteral("-") : QStringLiteral("+"));
    // The PrecioA recounts (UnidadesA times PrecioUltimaC, e.g. 6 × 2.5 = 15) come after the unit
    // moves in the template, so they price the units just written. The block declares nothing and
    // opens no body of its own; the caller wraps it.
    return t;
}

// Produces the three triggers that keep Stocks and MultiAlmacen in step with Produccion. After an
// insert the new row is applied, after an update the old row is reversed and the new one applied,
// and before a delete the old row is reversed. Each body is the declarations and opening begin of
// kVariablesEfecto, which read the moulds switch into Moldes, followed by Efecto blocks and a
// closing end. Each statement ends with ^, like the SQL texts of this file.
QString TriggersProduccion() {
    // Only rows with a non-blank PedidoOrigen also move PendientesServir, and only while the
    // moulds switch trims to Si; a missing switch row becomes an empty string and skips that part.
    const QString pedidoNew = QStringLiteral("TrimM( new.PedidoOrigen ) <> ''");
    // The delete trigger has no new row, so the old row's own order decides.
    const QString pedidoOld = QStringLiteral("TrimM( old.PedidoOrigen ) <> ''");
    // The update trigger tests one condition for both halves, true when either version carries an
    // order. Example: a row that gains an order, with old InUnidades 4 and new 6, gets 4 added
    // back to PendientesServir by the reversal and 6 taken by the application. A row without an
    // order on either side leaves PendientesServir alone.
    const QString cualquiera = QStringLiteral("( TrimM( old.PedidoOrigen ) <> '' or TrimM( new.PedidoOrigen ) <> '' )");
    // This text is shared by all three triggers. Periodo, Almacen, Material and Articulo, declared
    // here, are reassigned at the start of every Efecto block, so the second block of the update
    // trigger works from the new row's values, not the old one's.
    const QString variables = QString::fromUtf8(kVariablesEfecto);
    QString t;
    // Fires after the row is stored, when only new is available.
    t += QStringLiteral(
        "create or alter trigger TRNuevaProduccion for Produccion\nactive after insert position 0\nas\n");
    // Applies the new row under its own order condition.
    t += variables + QLatin1Char('\n') + Efecto("new", true, pedidoNew) + QLatin1Char('\n');
    // prPrecioProduccion is called with the row's key once the counters have moved.
    t += QStringLiteral("  execute procedure prPrecioProduccion( new.Primario );\nend ^\n\n");
    // This trigger also fires when prCosteToProduccion rewrites PrecioCoste. Units, date,
    // warehouse and codes are then unchanged, so its two Efecto blocks cancel out.
    t += QStringLiteral(
        "create or alter trigger TRModificaProduccion for Produccion\nactive after update position 0\nas\n");
    // Reversing old before applying new keeps the counters right when a row changes year,
    // warehouse or codes: the old year's rows lose the old units and the new year's rows gain the
    // new ones. When only the units change, e.g. InUnidades from 4 to 6, the material's UnidadesA
    // ends 2 lower.
    t += variables + QLatin1Char('\n') + Efecto("old", false, cualquiera) + QLatin1Char('\n') +
         Efecto("new", true, cualquiera) + QLatin1Char('\n');
    // The row is priced again after the update, as after the insert.
    t += QStringLiteral("  execute procedure prPrecioProduccion( new.Primario );\nend ^\n\n");
    // Fires before the row leaves the table and only reverses it; no pricing call follows.
    t += QStringLiteral(
        "create or alter trigger TRBorraProduccion for Produccion\nactive before delete position 0\nas\n");
    t += variables + QLatin1Char('\n') + Efecto("old", false, pedidoOld) + QStringLiteral("\nend ^\n");
    // The three statements come back as one text, in insert, update and delete order.
    return t;
}

// The two cost triggers hand prCosteToProduccion a range of one key, so only the row just written
// is costed. Rows whose article type matches the configured operation type take the Hora rate of
// account 465000000 plus Operario (Operario 12 gives 465000012), or SuperExtra when Dow of the
// date is above 5 or when a Fest_ value starts with its day and month. Other rows take the stock
// row's PrecioUltimaC for their year. A row lacking its article row or that year's stock row is
// not costed.
const char* const kOtrosTriggers = R"sql(create or alter trigger trCosteToProduccion1 for Produccion
active after insert position 0
as
begin
  execute procedure prCosteToProduccion( new.Primario, new.Primario );
end ^

create or alter trigger trCosteToProduccion2 for Produccion
active after update position 0
as
begin
  execute procedure prCosteToProduccion( new.Primario, new.Primario );
end ^

create or alter trigger TrBorraCabOrdenPro for CabOrdenPro
active before delete position 0
as
begin
  delete from LinOrdenPro where Documento = old.Documento;
end ^

create or alter trigger TrBorraPartesPro for PartesPro
active before delete position 0
as
begin
  delete from Produccion where OperacionPartePro = old.Primario;
end ^
)sql";

// Fills the order listing template into one of three procedures that differ in their parameter and
// their header filter. With separaOrden true, the material branch also groups by order, so two
// orders of one group that need the same material give two rows, each with its Orden. With false,
// as for one order, such lines fold into one row and that branch sets no Orden.
QString ListaOrden(const char* nombre, const char* parametro, const char* cabecera, bool separaOrden) {
    // Each call fills a fresh copy of kListaOrden.
    QString t = QString::fromUtf8(kListaOrden);
    t.replace(QStringLiteral("%NOMBRE%"), QLatin1String(nombre));
    // The parameter declaration goes in as text and must declare the name the header filter uses,
    // as InOrden varchar( 6 ) does for C.Orden = :InOrden.
    t.replace(QStringLiteral("%PARAMETRO%"), QLatin1String(parametro));
    // The filter goes into all three selects, so both branches list the same headers.
    t.replace(QStringLiteral("%CABECERA%"), QLatin1String(cabecera));
    // C.Orden, is placed just before the unit sum and :Orden, just before :Unidades, so the select
    // and into lists keep the same length and order; the empty string removes both.
    t.replace(QStringLiteral("%ORDEN_MA%"), separaOrden ? QStringLiteral("C.Orden,") : QString());
    // Its comma leads because it follows the last group column.
    t.replace(QStringLiteral("%GRUPO_MA%"), separaOrden ? QStringLiteral(", C.Orden") : QString());
    t.replace(QStringLiteral("%INTO_MA%"), separaOrden ? QStringLiteral(":Orden,") : QString());
    return t;
}

}  // namespace

// Collects the production statements into one list and hands it, with the script, to
// esquema::CorreLineas. The key procedure and generator pairs come first, then the planning,
// listing, costing and status procedures, then the triggers.
void THSCRIPTSFACTURACION::ScriptProduccion(fb::Attachment&, const QString&, fb::Script& script) {
    using esquema::LineasClave;
    QStringList l;
    // Each pair names a key procedure and its generator. GeFormatoPro is also the generator
    // prPonPrimarioFormatos draws from when it gives one number to all FormatosPro rows of a
    // client and format code that still have none.
    l << LineasClave("PrNuevoProduccion", "GeProduccion") << LineasClave("PrNuevoEnvasado", "GeEnvasado")
      << LineasClave("PrNuevoCabOrdenPro", "GeCabOrdenPro") << LineasClave("PrNuevoLinOrdenPro", "GeLinOrdenPro")
      << LineasClave("PrNuevoPartesPro", "GePartesPro") << LineasClave("PrNuevoFormatoPro", "GeFormatoPro")
      << LineasClave("PrNuevoCabTerceros", "GeCabTerceros") << LineasClave("PrNuevoLinTerceros", "GeLinTerceros")
      << LineasClave("PrNuevoFideliza", "GeFideliza");
    // prAprovisionamientoProduccion returns, for each article whose Producto is not Si, APedir as
    // PendientesServir minus the units already used in Produccion, minus UnidadesA, minus
    // PendientesRecibir; e.g. 20 − 5 − 8 − 4 gives 3. The three listings come from one template:
    // by order without order grouping, and by group and by selection with it. kCoste sits ahead of
    // the two trigger blocks, whose triggers execute its procedures. Those blocks also remove the
    // lines of a deleted order header, and the production rows of a deleted part, each of which
    // fires TRBorraProduccion.
    l << esquema::LineasSentencia(kAprovisionamiento)
      << esquema::LineasSentencia(ListaOrden("prListaOrdenProduccion", "InOrden varchar( 6 )", "C.Orden = :InOrden", false))
      << esquema::LineasSentencia(ListaOrden("prListaGrupoProduccion", "InGrupo varchar( 6 )", "C.Grupo = :InGrupo", true))
      << esquema::LineasSentencia(ListaOrden("prListaOrdenSeleccionadas", "InSeleccion integer", "C.Seleccion = :InSeleccion", true))
      << esquema::LineasSentencia(kListaPreparacion) << esquema::LineasSentencia(kCoste) << esquema::LineasSentencia(kEstado) << esquema::LineasSentencia(TriggersProduccion())
      << esquema::LineasSentencia(kOtrosTriggers);
    // The whole list is passed in one call, in the order it was built.
    esquema::CorreLineas(script, l);
}

// The quality script holds only the PrNuevoIncidencia key procedure with its generator
// GeIncidencia.
void THSCRIPTSFACTURACION::ScriptCalidad(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::LineasClave("PrNuevoIncidencia", "GeIncidencia"));
}

// The expiry script holds only the PrNuevoCaducidad key procedure with its generator GeCaducidad.
void THSCRIPTSFACTURACION::ScriptCaducidad(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::LineasClave("PrNuevoCaducidad", "GeCaducidad"));
}

// The information script holds only the PrNuevoInformacion key procedure with its generator
// GeInformacion.
void THSCRIPTSFACTURACION::ScriptInformacion(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::LineasClave("PrNuevoInformacion", "GeInformacion"));
}
