// The sales and production statistics as selectable procedures: fitters' commissions, costs of
// the moulds of an order, ordered against produced units per line and machine, sales against last
// year, invoices by meal time and monthly sales of references by zone. They read only; costs come
// out negative, and the statistics screens sum, filter and order the rows.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/ScriptsEstadisticas.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// The fitter is characters 8 and 9 of his payroll account; an invoice names up to five fitters in
// two-character slots. Three or more fitters share the work at 0.8 each. Text and category are as
// wide as the columns they come from. A payroll account too short to name a fitter matches nothing.
const char* const kComisionMontador = R"sql(create or alter procedure PrComisionMontador( InFechaD date, InFechaH date )
returns( ExMontador varchar( 2 ), ExNombreMontador varchar( 50 ), ExArticulo varchar( 20 ),
         ExDenominacion varchar( 60 ), ExTotalUnidades double precision, ExComision double precision,
         ExFactura varchar( 6 ), ExRatio double precision, ExImporte double precision,
         ExCategoria varchar( 50 ) )
as
declare variable Montadores varchar( 10 );
declare variable ComisionArticulo double precision;
begin
  for select SubStr( CodigoCuentas, 8, 2 ), Denominacion, Categoria from VRemuneraciones
        into :ExMontador, :ExNombreMontador, :ExCategoria
  do
  begin
    if ( char_length( ExMontador ) = 2 ) then
      for select L.Articulo, L.Denominacion, A.Comision, C.Factura, C.Montadores, Z( sum( L.TotalUnidades ) )
            from LinVentas L
            join CabVentas C on C.Documento = L.Documento
            join Articulos A on A.CodigoArticulos = L.Articulo
           where C.FechaFra between :InFechaD and :InFechaH
             and TrimM( A.AplicaComision ) = 'Si'
             and ( SubStr( C.Montadores, 1, 2 ) = :ExMontador or SubStr( C.Montadores, 3, 2 ) = :ExMontador
                or SubStr( C.Montadores, 5, 2 ) = :ExMontador or SubStr( C.Montadores, 7, 2 ) = :ExMontador
                or SubStr( C.Montadores, 9, 2 ) = :ExMontador )
           group by L.Articulo, L.Denominacion, A.Comision, C.Factura, C.Montadores
            into :ExArticulo, :ExDenominacion, :ComisionArticulo, :ExFactura, :Montadores, :ExTotalUnidades
      do
      begin
        ExRatio = 1;
        if ( SubStr( TrimM( Montadores ), 5, 1 ) <> '0' or SubStr( TrimM( Montadores ), 6, 1 ) <> '0' ) then
          ExRatio = 0.8;
        if ( StrLen( TrimM( Montadores ) ) < 5 ) then
          ExRatio = 1;
        if ( TrimM( ExCategoria ) = 'Oficial' ) then
          ExComision = 1.3;
        else if ( TrimM( ExCategoria ) = 'Peon' ) then
          ExComision = 1.2;
        else
          ExComision = Z( ComisionArticulo );
        ExImporte = ExRatio * ExTotalUnidades * ExComision;
        suspend;
      end
  end
end ^
)sql";

// The filters on the sales orders, shared by the ordered products and the choice of the order
// whose production is analysed.
const char* const kFiltroPedidos = R"sql(C.Pedido between :InPedidoD and :InPedidoH
         and C.FechaDeProduccion between :InFechaD and :InFechaH
         and C.FechaEntregaPedido between :InFechaEntregaD and :InFechaEntregaH
         and C.Codigo between :InCodigoD and :InCodigoH
         and ( L.Producto between :InProductoD and :InProductoH or L.Partida between :InProductoD and :InProductoH ))sql";

// Operations are the consumed articles of the company's operation type, costed by the hour on
// their minutes; everything else (an article without a type included) is material. Without the
// item there are no operations.
const char* const kEstadisticaMoldes =
    R"sql(create or alter procedure prEstadisticaMoldes( InPedidoD varchar( 6 ), InPedidoH varchar( 6 ),
  InProductoD varchar( 20 ), InProductoH varchar( 20 ), InFechaD date, InFechaH date,
  InFechaEntregaD date, InFechaEntregaH date, InCodigoD integer, InCodigoH integer,
  InOrdenProD varchar( 6 ), InOrdenProH varchar( 6 ) )
returns( ExPedido varchar( 6 ), ExFecha date, ExCodigo integer, ExNombreCliente varchar( 50 ),
         ExArticulo varchar( 20 ), ExNombreArticulo varchar( 50 ), ExUnidades double precision,
         ExImporte double precision, ExTipo varchar( 20 ), ExLinea integer, ExMaquina integer,
         ExFechaEntrega date )
as
declare variable Operacion varchar( 2048 );
declare variable Texto varchar( 60 );
declare variable Analizado varchar( 6 );
begin
  Operacion = null;
  select ValorItem from Configuracion
   where Upper( CodigoItem ) = 'TIPOARTICULOOPERACIONFA' and Upper( Usuario ) = 'SYSDBA'
    into :Operacion;
  Operacion = trim( both from coalesce( Operacion, '' ) );

  ExTipo = 'V';
  for select C.Pedido, C.Codigo, C.Denominacion, C.FechaDeProduccion, L.Producto, L.Denominacion,
             L.Pedidas, C.FechaEntregaPedido
        from LinPedidosVentas L
        join CabPedidosVentas C on C.Documento = L.Documento
       where TrimM( L.Producto ) <> ''
         and %FILTRO%
        into :ExPedido, :ExCodigo, :ExNombreCliente, :ExFecha, :ExArticulo, :Texto, :ExUnidades, :ExFechaEntrega
  do
  begin
    ExNombreArticulo = 'P--' || SubStr( Texto, 1, 47 );
    ExImporte = null;
    select sum( L.Importe ) from LinPedidosVentas L
      join CabPedidosVentas C on C.Documento = L.Documento
     where L.Producto = :ExArticulo and C.PedidoPro = :ExPedido
      into :ExImporte;
    suspend;
  end

  Analizado = null;
  select max( C.Pedido ) from LinPedidosVentas L
    join CabPedidosVentas C on C.Documento = L.Documento
   where %FILTRO%
    into :Analizado;
  ExPedido = Analizado;
  ExFecha = null;

  for select P.Material, P.Denominacion, A.TipoPro, P.Linea, P.Maquina, Z( sum( P.InUnidades ) ),
             - Z( sum( P.PrecioCoste * Round( P.InUnidades / 60, 2 ) ) )
        from Produccion P
        join Articulos A on A.CodigoArticulos = P.Material
       where P.PedidoOrigen = :Analizado
         and P.OrdenProduccion between :InOrdenProD and :InOrdenProH
         and :Operacion <> '' and TrimM( A.TipoPro ) = :Operacion
       group by P.Material, P.Denominacion, A.TipoPro, P.Linea, P.Maquina
       order by P.Maquina
        into :ExArticulo, :Texto, :ExTipo, :ExLinea, :ExMaquina, :ExUnidades, :ExImporte
  do
  begin
    ExNombreArticulo = Texto;
    if ( Z( ExMaquina ) <> 0 ) then
      select Denominacion from MaquinasPro where CodigoMaquina = :ExMaquina
        into :ExNombreArticulo;
    suspend;
  end

  for select P.Material, P.Denominacion, A.TipoPro, P.Linea, P.Maquina, Z( sum( P.InUnidades ) ),
             - Z( sum( P.InUnidades * P.PrecioCoste ) )
        from Produccion P
        left join Articulos A on A.CodigoArticulos = P.Material
       where P.PedidoOrigen = :Analizado
         and P.OrdenProduccion between :InOrdenProD and :InOrdenProH
         and not ( :Operacion <> '' and TrimM( A.TipoPro ) = :Operacion )
       group by P.Material, P.Denominacion, A.TipoPro, P.Linea, P.Maquina
       order by P.Maquina
        into :ExArticulo, :Texto, :ExTipo, :ExLinea, :ExMaquina, :ExUnidades, :ExImporte
  do
  begin
    ExNombreArticulo = Texto;
    if ( Z( ExMaquina ) <> 0 ) then
      select Denominacion from MaquinasPro where CodigoMaquina = :ExMaquina
        into :ExNombreArticulo;
    suspend;
  end
end ^
)sql";

// Orders, dates and customers are taken for the same call as the full statistics; only the
// production orders and products bound the rows.
const char* const kEstadisticaMoldesSoloPro =
    R"sql(create or alter procedure prEstadisticaMoldesSoloPro( InPedidoD varchar( 6 ), InPedidoH varchar( 6 ),
  InProductoD varchar( 20 ), InProductoH varchar( 20 ), InFechaD date, InFechaH date,
  InCodigoD integer, InCodigoH integer, InOrdenProD varchar( 6 ), InOrdenProH varchar( 6 ) )
returns( ExPedido varchar( 6 ), ExFecha date, ExCodigo integer, ExNombreCliente varchar( 50 ),
         ExArticulo varchar( 20 ), ExNombreArticulo varchar( 50 ), ExUnidades double precision,
         ExImporte double precision, ExTipo varchar( 20 ), ExLinea integer, ExMaquina integer,
         ExFechaEntrega date )
as
begin
  for select Material, Denominacion, Z( sum( InUnidades ) ), - Z( sum( PrecioCoste * InUnidades ) )
        from Produccion
       where OrdenProduccion between :InOrdenProD and :InOrdenProH
         and Producto between :InProductoD and :InProductoH
       group by Material, Denominacion
        into :ExArticulo, :ExNombreArticulo, :ExUnidades, :ExImporte
  do
    suspend;
end ^
)sql";

// Unfinished lines of production orders against what production has reported for the same order,
// line and machine (an empty line or machine is 0 on both sides). The origin order is as wide as
// the production order's column. The product range is accepted and not applied.
const char* const kEstadisticaLineasMaquinas =
    R"sql(create or alter procedure prEstadisticaLineasMaquinas( InPedidoD varchar( 6 ), InPedidoH varchar( 6 ),
  InCodigoD integer, InCodigoH integer, InOrdenProD varchar( 6 ), InOrdenProH varchar( 6 ),
  InProductoD varchar( 20 ), InProductoH varchar( 20 ), InFechaD date, InFechaH date,
  InLineaD integer, InLineaH integer, InMaquinaD integer, InMaquinaH integer )
returns( ExPedido varchar( 10 ), ExPedidas double precision, ExLinea double precision,
         ExMaquina double precision, ExReales double precision, ExCodigo integer, ExFecha date,
         ExHora double precision, ExOrden varchar( 6 ), ExDenominacion varchar( 50 ),
         ExProducto varchar( 20 ), ExNombreProducto varchar( 50 ) )
as
declare variable Linea integer;
declare variable Maquina integer;
begin
  for select C.Orden, C.PedidoOrigen, C.Codigo, L.Linea, L.Maquina, C.Denominacion, C.FechaEntrega,
             C.HoraEntrega, L.Producto, L.Denominacion, Z( sum( L.Unidades ) )
        from LinOrdenPro L
        join CabOrdenPro C on C.Documento = L.Documento
       where TrimM( L.Acabada ) <> 'Si'
         and C.Orden between :InOrdenProD and :InOrdenProH
         and C.PedidoOrigen between :InPedidoD and :InPedidoH
         and C.Codigo between :InCodigoD and :InCodigoH
         and C.FechaEntrega between :InFechaD and :InFechaH
         and Z( L.Linea ) between :InLineaD and :InLineaH
         and Z( L.Maquina ) between :InMaquinaD and :InMaquinaH
       group by C.Orden, C.PedidoOrigen, C.Codigo, L.Linea, L.Maquina, C.Denominacion, C.FechaEntrega,
                C.HoraEntrega, L.Producto, L.Denominacion
        into :ExOrden, :ExPedido, :ExCodigo, :Linea, :Maquina, :ExDenominacion, :ExFecha, :ExHora,
             :ExProducto, :ExNombreProducto, :ExPedidas
  do
  begin
    ExLinea = Linea;
    ExMaquina = Maquina;
    ExReales = null;
    select sum( InUnidades ) from Produccion
     where OrdenProduccion = :ExOrden and Z( Linea ) = Z( :Linea ) and Z( Maquina ) = Z( :Maquina )
      into :ExReales;
    ExReales = Z( ExReales );
    suspend;
  end
end ^
)sql";

// One pass per column: invoices by invoice month, then delivery notes not invoiced by their own
// month, this year and the year before. The other column of each row is 0.
const char* const kNegativos = R"sql(create or alter procedure prNegativos( InActual varchar( 4 ), InMes integer )
returns( ExImporteActual double precision, ExImporteAnterior double precision, ExCodigoCliente integer,
         ExDenominacion varchar( 40 ), ExReferenciaCliente integer, ExCodigoArticulos varchar( 20 ),
         ExNombreArticulo varchar( 60 ) )
as
declare variable Ano integer;
declare variable Anterior varchar( 4 );
begin
  Ano = cast( InActual as integer ) - 1;
  Anterior = Ano;
  ExImporteAnterior = 0;
  for select C.Codigo, C.Denominacion, C.ReferenciaCliente, L.Articulo, L.Denominacion, Z( sum( Z( L.Importe ) ) )
        from LinVentas L
        join CabVentas C on C.Documento = L.Documento
       where TrimM( C.Factura ) <> '' and C.Periodo = :InActual
         and extract( month from C.FechaFra ) between 1 and :InMes
       group by C.Codigo, C.Denominacion, C.ReferenciaCliente, L.Articulo, L.Denominacion
        into :ExCodigoCliente, :ExDenominacion, :ExReferenciaCliente, :ExCodigoArticulos, :ExNombreArticulo,
             :ExImporteActual
  do
    suspend;
  ExImporteActual = 0;
  for select C.Codigo, C.Denominacion, C.ReferenciaCliente, L.Articulo, L.Denominacion, Z( sum( Z( L.Importe ) ) )
        from LinVentas L
        join CabVentas C on C.Documento = L.Documento
       where TrimM( C.Factura ) <> '' and C.Periodo = :Anterior
         and extract( month from C.FechaFra ) between 1 and :InMes
       group by C.Codigo, C.Denominacion, C.ReferenciaCliente, L.Articulo, L.Denominacion
        into :ExCodigoCliente, :ExDenominacion, :ExReferenciaCliente, :ExCodigoArticulos, :ExNombreArticulo,
             :ExImporteAnterior
  do
    suspend;
  ExImporteAnterior = 0;
  for select C.Codigo, C.Denominacion, C.ReferenciaCliente, L.Articulo, L.Denominacion, Z( sum( Z( L.Importe ) ) )
        from LinVentas L
        join CabVentas C on C.Documento = L.Documento
       where TrimM( C.Factura ) = '' and C.Periodo = :InActual
         and extract( month from C.FechaAlb ) between 1 and :InMes
       group by C.Codigo, C.Denominacion, C.ReferenciaCliente, L.Articulo, L.Denominacion
        into :ExCodigoCliente, :ExDenominacion, :ExReferenciaCliente, :ExCodigoArticulos, :ExNombreArticulo,
             :ExImporteActual
  do
    suspend;
  ExImporteActual = 0;
  for select C.Codigo, C.Denominacion, C.ReferenciaCliente, L.Articulo, L.Denominacion, Z( sum( Z( L.Importe ) ) )
        from LinVentas L
        join CabVentas C on C.Documento = L.Documento
       where TrimM( C.Factura ) = '' and C.Periodo = :Anterior
         and extract( month from C.FechaAlb ) between 1 and :InMes
       group by C.Codigo, C.Denominacion, C.ReferenciaCliente, L.Articulo, L.Denominacion
        into :ExCodigoCliente, :ExDenominacion, :ExReferenciaCliente, :ExCodigoArticulos, :ExNombreArticulo,
             :ExImporteAnterior
  do
    suspend;
end ^
)sql";

// The meal by the first two characters of the hour text.
const char* const kVentasHoras = R"sql(create or alter procedure prVentasHoras( InFechaD date, InFechaH date )
returns( ExFactura varchar( 6 ), ExFecha date, ExTipo varchar( 10 ), ExImporte double precision )
as
declare variable Hora varchar( 2 );
begin
  for select C.Factura, C.FechaFra, substring( C.Hora from 1 for 2 ), sum( Round( T.Totales, 2 ) )
        from CabVentas C
        join TotVentas T on T.Documento = C.Documento
       where C.FechaFra between :InFechaD and :InFechaH
       group by C.Factura, C.FechaFra, substring( C.Hora from 1 for 2 )
        into :ExFactura, :ExFecha, :Hora, :ExImporte
  do
  begin
    ExTipo = '';
    if ( Hora in ( ':6', ':7', ':8', ':9', '10', '11', '12' ) ) then
      ExTipo = 'Almuerzo';
    else if ( Hora in ( '18', '19', '20', '21', '22', '23', ':0', ':1', ':2', ':3', ':4', ':5' ) ) then
      ExTipo = 'Cena';
    else
      ExTipo = 'Comida';
    suspend;
  end
end ^
)sql";

// A sales line of a reference located in one of the zones, with the months of its reference,
// article and line text; a month text that is not a number counts in no month.
const char* const kEstadisticaZonas =
    R"sql(create or alter procedure prEstadisticaZonas( InUbicacion1 varchar( 50 ), InUbicacion2 varchar( 50 ),
  InUbicacion3 varchar( 50 ), InUbicacion4 varchar( 50 ), InUbicacion5 varchar( 50 ), InPeriodo varchar( 4 ) )
returns( ExCodigoReferenciasClientes integer, ExDenominacion varchar( 60 ), ExArticulo varchar( 20 ),
         ExNombreArticulo varchar( 60 ), ExEnero double precision, ExFebrero double precision,
         ExMarzo double precision, ExAbril double precision, ExMayo double precision, ExJunio double precision,
         ExJulio double precision, ExAgosto double precision, ExSeptiembre double precision,
         ExOctubre double precision, ExNoviembre double precision, ExDiciembre double precision )
as
declare variable U1 varchar( 50 );
declare variable U2 varchar( 50 );
declare variable U3 varchar( 50 );
declare variable U4 varchar( 50 );
declare variable U5 varchar( 50 );
declare variable Mes varchar( 2 );
declare variable M integer;
declare variable Importe double precision;
begin
  U1 = upper( TrimM( InUbicacion1 ) );
  U2 = upper( TrimM( InUbicacion2 ) );
  U3 = upper( TrimM( InUbicacion3 ) );
  U4 = upper( TrimM( InUbicacion4 ) );
  U5 = upper( TrimM( InUbicacion5 ) );
  for select R.CodigoReferenciasClientes, R.Denominacion, L.Articulo, L.Denominacion
        from LinVentas L
        join CabVentas C on C.Documento = L.Documento
        join ReferenciasClientes R on R.CodigoReferenciasClientes = C.ReferenciaCliente
       where C.Periodo = :InPeriodo
         and ( ( :U1 <> '' and upper( R.Ubicacion2 ) containing :U1 )
            or ( :U2 <> '' and upper( R.Ubicacion2 ) containing :U2 )
            or ( :U3 <> '' and upper( R.Ubicacion2 ) containing :U3 )
            or ( :U4 <> '' and upper( R.Ubicacion2 ) containing :U4 )
            or ( :U5 <> '' and upper( R.Ubicacion2 ) containing :U5 ) )
       order by R.CodigoReferenciasClientes, L.Articulo
        into :ExCodigoReferenciasClientes, :ExDenominacion, :ExArticulo, :ExNombreArticulo
  do
  begin
    ExEnero = 0; ExFebrero = 0; ExMarzo = 0; ExAbril = 0; ExMayo = 0; ExJunio = 0;
    ExJulio = 0; ExAgosto = 0; ExSeptiembre = 0; ExOctubre = 0; ExNoviembre = 0; ExDiciembre = 0;
    for select C.Mes, Z( sum( L.Importe ) ) from LinVentas L
          join CabVentas C on C.Documento = L.Documento
         where C.ReferenciaCliente = :ExCodigoReferenciasClientes and C.Periodo = :InPeriodo
           and L.Articulo = :ExArticulo and L.Denominacion is not distinct from :ExNombreArticulo
         group by C.Mes
          into :Mes, :Importe
    do
    begin
      M = 0;
      if ( TrimM( Mes ) similar to '[0-9]{1,2}' ) then
        M = cast( TrimM( Mes ) as integer );
      if ( M = 1 ) then ExEnero = ExEnero + Importe;
      else if ( M = 2 ) then ExFebrero = ExFebrero + Importe;
      else if ( M = 3 ) then ExMarzo = ExMarzo + Importe;
      else if ( M = 4 ) then ExAbril = ExAbril + Importe;
      else if ( M = 5 ) then ExMayo = ExMayo + Importe;
      else if ( M = 6 ) then ExJunio = ExJunio + Importe;
      else if ( M = 7 ) then ExJulio = ExJulio + Importe;
      else if ( M = 8 ) then ExAgosto = ExAgosto + Importe;
      else if ( M = 9 ) then ExSeptiembre = ExSeptiembre + Importe;
      else if ( M = 10 ) then ExOctubre = ExOctubre + Importe;
      else if ( M = 11 ) then ExNoviembre = ExNoviembre + Importe;
      else if ( M = 12 ) then ExDiciembre = ExDiciembre + Importe;
    end
    suspend;
  end
end ^
)sql";

// Returns the seven procedures as one list of script lines in this order: commissions, moulds,
// moulds by production only, lines and machines, negativos, hours, zones. Each is a create or
// alter, so running the list again replaces them. In the commission procedure, fitters "010203"
// fill a third slot, so the ratio is 0.8, while "010200" keeps the ratio at 1. Ten units for an
// Oficial at ratio 0.8 give 0.8 × 10 × 1.3 = 10.4.
QStringList ObjetosEstadisticas() {
    // The moulds text is copied into a QString because, unlike the other constants, it must be
    // edited before it is split.
    QString moldes = QString::fromUtf8(kEstadisticaMoldes);
    // Every %FILTRO% marker is replaced, and the moulds text has two: one in the loop over ordered
    // products and one in the max( C.Pedido ) that picks the order whose production is listed.
    // Both therefore always see the same ranges, and when several orders match, only the
    // production of the highest order number appears. The filter relies on the aliases C and L and
    // on parameters through InFechaEntregaH. prEstadisticaMoldesSoloPro has no delivery-date
    // parameters, so the filter cannot be dropped into it as it stands.
    moldes.replace(QLatin1String("%FILTRO%"), QLatin1String(kFiltroPedidos));
    // The moulds lines come from a plain split on newlines, while the other six constants go
    // through LineasSentencia. QStringList + keeps the order, and that is the order the statements
    // run. In prNegativos, InMes 3 takes months 1 to 3 of each year, and Anterior is InActual
    // minus one, cast back to text. In prEstadisticaZonas, a month text of "13" passes the pattern
    // but matches no month, so it adds to no column.
    return esquema::LineasSentencia(kComisionMontador) + moldes.split(QLatin1Char('\n')) + esquema::LineasSentencia(kEstadisticaMoldesSoloPro) +
           esquema::LineasSentencia(kEstadisticaLineasMaquinas) + esquema::LineasSentencia(kNegativos) + esquema::LineasSentencia(kVentasHoras) + esquema::LineasSentencia(kEstadisticaZonas);
}

}  // namespace

// The attachment and the string argument are not used. CorreLineas receives one list of the
// article-extract objects, then the statistics procedures, then the tones and calibres objects, so
// the three groups run in that order on the given script.
void THSCRIPTSFACTURACION::ScriptEstadisticas(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::ObjetosExtractosArticulos() + ObjetosEstadisticas() +
                                     esquema::ObjetosTonosCalibres());
}
