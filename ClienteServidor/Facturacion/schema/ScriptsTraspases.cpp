// Transfers between warehouses and stock regularisations: the procedures and triggers that keep
// the warehouse counters (and, for regularisations, the article's stock row) in step with the
// document lines, zeroing of negative stock, and the surplus/shortage list between two warehouses.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// Units of the line go through Z: an empty quantity must not empty the counters it touches.
// Taking back leaves an empty counter empty, as it was never counted there.
// One update per warehouse row, both of its counters at once: a row updated again and again in
// one transaction (a transfer of many lines of few articles) made the engine write its pages out
// at once, a synchronous write per statement with forced writes on. The figures are the same:
// the before-update trigger of MultiAlmacen only turns an empty Actuales into 0, which Z does here.
const char* const kTraspases =
    R"sql(create or alter procedure PrSumaTraspases( InPeriodo varchar( 4 ), InArticulo varchar( 20 ),
                                           InOrigen integer, InDestino integer, InUnidades double precision )
as
begin
  update MultiAlmacen set Entradas = Z( Entradas ) + Z( :InUnidades ), Actuales = Z( Actuales ) + Z( :InUnidades )
   where Articulo = :InArticulo and Almacen = :InDestino and Periodo = :InPeriodo;
  update MultiAlmacen set Salidas = Z( Salidas ) + Z( :InUnidades ), Actuales = Z( Actuales ) - Z( :InUnidades )
   where Articulo = :InArticulo and Almacen = :InOrigen and Periodo = :InPeriodo;
end ^

create or alter procedure PrRestaTraspases( InPeriodo varchar( 4 ), InArticulo varchar( 20 ),
                                            InOrigen integer, InDestino integer, InUnidades double precision )
as
begin
  update MultiAlmacen set Entradas = Entradas - Z( :InUnidades ), Actuales = Z( Actuales ) - Z( :InUnidades )
   where Articulo = :InArticulo and Almacen = :InDestino and Periodo = :InPeriodo;
  update MultiAlmacen set Salidas = Salidas - Z( :InUnidades ), Actuales = Z( Actuales ) + Z( :InUnidades )
   where Articulo = :InArticulo and Almacen = :InOrigen and Periodo = :InPeriodo;
end ^

create or alter trigger TrNuevoTraspases for Traspases
active after insert position 0
as
begin
  execute procedure PrSumaTraspases( new.Periodo, new.Articulo, new.Origen, new.Destino, new.Unidades );
end ^

create or alter trigger TrBorraTraspases for Traspases
active before delete position 0
as
begin
  execute procedure PrRestaTraspases( old.Periodo, old.Articulo, old.Origen, old.Destino, old.Unidades );
end ^

create or alter trigger TrModificaTraspases for Traspases
active before update position 0
as
begin
  if ( new.Articulo is distinct from old.Articulo or new.Origen is distinct from old.Origen or
       new.Destino is distinct from old.Destino or new.Unidades is distinct from old.Unidades ) then
  begin
    execute procedure PrRestaTraspases( old.Periodo, old.Articulo, old.Origen, old.Destino, old.Unidades );
    execute procedure PrSumaTraspases( new.Periodo, new.Articulo, new.Origen, new.Destino, new.Unidades );
  end
end ^
)sql";

const char* const kPonStockCero =
    R"sql(create or alter procedure PrPonStockCero( InAlmacen integer, InPeriodo varchar( 4 ),
                                          InDocumento varchar( 6 ), InFecha date )
as
declare variable DiaMes varchar( 4 );
declare variable Articulo varchar( 20 );
declare variable Denominacion varchar( 50 );
declare variable Actuales double precision;
begin
  DiaMes = lpad( extract( day from :InFecha ), 2, '0' ) || lpad( extract( month from :InFecha ), 2, '0' );
  for select M.Articulo, A.Denominacion, M.Actuales
        from MultiAlmacen M
        join Articulos A on A.CodigoArticulos = M.Articulo
       where M.Periodo = :InPeriodo and Z( M.Almacen ) = :InAlmacen and Z( M.Actuales ) < 0
        into :Articulo, :Denominacion, :Actuales
  do
    insert into RegulaStocks( Primario, Documento, Articulo, Denominacion, Almacen, Actuales, Resultado,
                              Movimiento, Fecha, FechaRegulaStocks, Periodo, Explicacion, UpUsuario )
    values( Gen_Id( GeRegulaStocks, 1 ), :InDocumento, :Articulo, :Denominacion, :InAlmacen, :Actuales, null,
            :Actuales * -1, :InFecha, :DiaMes, :InPeriodo, 'PONE A CERO INVENTARIO', 1 );
end ^
)sql";

const char* const kRegulaStocks =
    R"sql(create or alter procedure PrSumaRegulaStocks( InPeriodo varchar( 4 ), InArticulo varchar( 20 ), InAlmacen integer,
                                              InUnidades double precision, InAProducto double precision )
as
begin
  update Stocks set Reguladas = Z( Reguladas ) + Z( :InUnidades )
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo;
  update Stocks set UnidadesA = Z( UnidadesA ) + Z( :InUnidades )
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo;
  update Stocks set PrecioA = Round( Z( UnidadesA ) * PrecioUltimaC, 2 )
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo;
  update MultiAlmacen set Reguladas = Z( Reguladas ) + Z( :InUnidades )
   where Articulo = :InArticulo and Almacen = :InAlmacen and Periodo = :InPeriodo;
  update MultiAlmacen set Actuales = Z( Actuales ) + Z( :InUnidades )
   where Articulo = :InArticulo and Almacen = :InAlmacen and Periodo = :InPeriodo;
end ^

create or alter procedure PrRestaRegulaStocks( InPeriodo varchar( 4 ), InArticulo varchar( 20 ), InAlmacen integer,
                                               InUnidades double precision, InAProducto double precision )
as
begin
  update Stocks set Reguladas = Z( Reguladas ) - Z( :InUnidades )
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo;
  update Stocks set UnidadesA = Z( UnidadesA ) - Z( :InUnidades )
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo;
  update Stocks set PrecioA = Round( UnidadesA * PrecioUltimaC, 2 )
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo;
  update MultiAlmacen set Reguladas = Z( Reguladas ) - Z( :InUnidades )
   where Articulo = :InArticulo and Almacen = :InAlmacen and Periodo = :InPeriodo;
  update MultiAlmacen set Actuales = Z( Actuales ) - Z( :InUnidades )
   where Articulo = :InArticulo and Almacen = :InAlmacen and Periodo = :InPeriodo;
end ^

create or alter trigger TrNuevoRegulaStocks for RegulaStocks
active after insert position 0
as
begin
  execute procedure PrSumaRegulaStocks( new.Periodo, new.Articulo, new.Almacen, Z( new.Movimiento ), Z( new.AProducto ) );
end ^

create or alter trigger TrBorraRegulaStocks for RegulaStocks
active before delete position 0
as
begin
  execute procedure PrRestaRegulaStocks( old.Periodo, old.Articulo, old.Almacen, Z( old.Movimiento ), Z( old.AProducto ) );
end ^

create or alter trigger TrModificaRegulaStocks for RegulaStocks
active before update position 0
as
begin
  if ( new.Articulo is distinct from old.Articulo or new.Almacen is distinct from old.Almacen or
       new.AProducto is distinct from old.AProducto or new.Movimiento is distinct from old.Movimiento ) then
  begin
    execute procedure PrRestaRegulaStocks( old.Periodo, old.Articulo, old.Almacen, Z( old.Movimiento ), Z( old.AProducto ) );
    execute procedure PrSumaRegulaStocks( new.Periodo, new.Articulo, new.Almacen, Z( new.Movimiento ), Z( new.AProducto ) );
  end
end ^
)sql";

// Limited to one period: a warehouse row per article, warehouse and period, so without it a
// database with several periods would make the lookup fail. Without a period the latest one of the
// warehouse row is read.
const char* const kRecuperador =
    R"sql(create or alter procedure PrRecuperador( InOrigen integer, InDestino integer, InPeriodo varchar( 4 ) = null )
returns( Articulo varchar( 20 ), Proveedor integer, Familia varchar( 20 ), Referencia varchar( 20 ),
         SobranOrigen double precision, FaltanDestino double precision )
as
declare variable Diferencia double precision;
begin
  for select CodigoArticulos, Proveedor1, Familia, Referencia from Articulos
        into :Articulo, :Proveedor, :Familia, :Referencia
  do
  begin
    SobranOrigen = null;
    FaltanDestino = null;
    Diferencia = null;
    select first 1 Z( Actuales ) - Z( Minimos ) from MultiAlmacen
     where Articulo = :Articulo and Almacen = :InOrigen and ( :InPeriodo is null or Periodo = :InPeriodo )
     order by Periodo desc
      into :Diferencia;
    if ( Diferencia > 0 ) then SobranOrigen = Diferencia;
    Diferencia = null;
    select first 1 Z( Minimos ) - Z( Actuales ) from MultiAlmacen
     where Articulo = :Articulo and Almacen = :InDestino and ( :InPeriodo is null or Periodo = :InPeriodo )
     order by Periodo desc
      into :Diferencia;
    if ( Diferencia > 0 ) then FaltanDestino = Diferencia;
    suspend;
  end
end ^
)sql";

}  // namespace

namespace esquema {

QStringList ObjetosServidorTraspases() { return esquema::LineasSentencia(kTraspases); }
QStringList ObjetosServidorPonStockCero() { return esquema::LineasSentencia(kPonStockCero); }
QStringList ObjetosServidorRegulaStocks() { return esquema::LineasSentencia(kRegulaStocks); }

}  // namespace esquema

void THSCRIPTSFACTURACION::ScriptRecuperador(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::LineasSentencia(kRecuperador));
}
