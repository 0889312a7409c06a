// Stock per warehouse: opening the warehouse rows of a period, keeping a row's actual units in step
// with its initial units and carrying the warehouses' initial units into the firm-wide stock row;
// and the two key procedures of the warehouse area.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// The article name is held as wide as its column, so a long name does not stop the renaming.
const char* const kMultiAlmacen = R"sql(create or alter procedure PRNOMBRESMULTIALMACEN
as
declare variable Codigo varchar( 20 );
declare variable Denominacion varchar( 50 );
begin
  for select CodigoArticulos, Denominacion from Articulos
        into :Codigo, :Denominacion
  do
    update LinCompras set Denominacion = :Denominacion
     where Articulo = :Codigo;
end ^

create or alter procedure prSumaInicialesToMultiAlmacen( InArticulo varchar( 20 ), InUnidades double precision,
                                                         InAlmacen integer, InPeriodo varchar( 4 ) )
as
begin
  update MultiAlmacen set Actuales = Z( Actuales ) + Z( :InUnidades )
   where Articulo = :InArticulo and Almacen = :InAlmacen and Periodo = :InPeriodo;
end ^

create or alter procedure prRestaInicialesToMultiAlmacen( InArticulo varchar( 20 ), InUnidades double precision,
                                                          InAlmacen integer, InPeriodo varchar( 4 ) )
as
begin
  update MultiAlmacen set Actuales = Z( Actuales ) - Z( :InUnidades )
   where Articulo = :InArticulo and Almacen = :InAlmacen and Periodo = :InPeriodo;
end ^

create or alter procedure prInicialesMultiToArti( Articulo varchar( 20 ), InPeriodo varchar( 4 ) )
as
declare variable Filas integer;
declare variable Iniciales double precision;
begin
  select count(*), sum( Z( Iniciales ) ) from MultiAlmacen
   where Articulo = :Articulo and Periodo = :InPeriodo
    into :Filas, :Iniciales;
  if ( Filas > 0 ) then
    update Stocks set UnidadesI = :Iniciales
     where CodigoStocks = :Articulo and Periodo = :InPeriodo;
end ^

create or alter procedure prActualizaDesdeMultiAlmacen( InArticulo varchar( 20 ), InPeriodo varchar( 4 ) )
as
declare variable Iniciales double precision;
declare variable Minimos double precision;
declare variable Maximos double precision;
declare variable Limite double precision;
begin
  select sum( Iniciales ), sum( Minimos ), sum( Maximos ), sum( Limite ) from MultiAlmacen
   where Articulo = :InArticulo and Periodo = :InPeriodo
    into :Iniciales, :Minimos, :Maximos, :Limite;
  update Stocks set UnidadesI = :Iniciales
   where CodigoStocks = :InArticulo and Periodo = :InPeriodo;
  update Articulos set UnidadesI = :Iniciales, Minimos = :Minimos, Maximos = :Maximos, Limite = :Limite
   where CodigoArticulos = :InArticulo and Periodo = :InPeriodo;
end ^

create or alter procedure PrNuevoMultiPeriodo( InPeriodo varchar( 4 ), InAlmacen integer )
as
declare variable Codigo varchar( 20 );
declare variable Denominacion varchar( 50 );
begin
  for select CodigoArticulos, Denominacion from Articulos A
       where not exists ( select 1 from MultiAlmacen M
                           where M.Articulo = A.CodigoArticulos and M.Periodo = :InPeriodo
                             and M.Almacen = :InAlmacen )
        into :Codigo, :Denominacion
  do
    insert into MultiAlmacen( Almacen, Articulo, DenominacionArticulo, Periodo,
                              Iniciales, Actuales, Entradas, Salidas, Compras, Ventas, VentasH, VentasA,
                              ComprasH, ComprasA,
                              UEnero, UFebrero, UMarzo, UAbril, UMayo, UJunio,
                              UJulio, UAgosto, USeptiembre, UOctubre, UNoviembre, UDiciembre,
                              Minimos, Maximos, Limite, Reguladas, PendientesServir, PendientesRecibir,
                              AProducto, DeProducto )
                      values( :InAlmacen, :Codigo, :Denominacion, :InPeriodo,
                              0, 0, 0, 0, 0, 0, 0, 0,
                              0, 0,
                              0, 0, 0, 0, 0, 0,
                              0, 0, 0, 0, 0, 0,
                              0, 0, 0, 0, 0, 0,
                              0, 0 );
end ^

create or alter trigger TrNuevoMultialmacenAcumuladores for MultiAlmacen
active after insert position 0
as
begin
  update MultiAlmacen
     set Iniciales = 0, Entradas = 0, Salidas = 0, Compras = 0, Ventas = 0, VentasH = 0, VentasA = 0,
         Actuales = 0,
         UEnero = 0, UFebrero = 0, UMarzo = 0, UAbril = 0, UMayo = 0, UJunio = 0,
         UJulio = 0, UAgosto = 0, USeptiembre = 0, UOctubre = 0, UNoviembre = 0, UDiciembre = 0,
         Reguladas = 0, AProducto = 0, DeProducto = 0
   where Articulo = new.Articulo and Almacen = new.Almacen and Periodo = new.Periodo;
end ^

create or alter trigger trNuevoInicialesMultiAlmacen for MultiAlmacen
active after insert position 1
as
begin
  execute procedure prSumaInicialesToMultiAlmacen( new.Articulo, new.Iniciales, new.Almacen, new.Periodo );
  execute procedure prInicialesMultiToArti( new.Articulo, new.Periodo );
end ^

create or alter trigger trModificaIniMultiBefore for MultiAlmacen
active before update position 0
as
begin
  if ( new.Iniciales is null ) then
    new.Iniciales = 0;
  if ( new.Actuales is null ) then
    new.Actuales = 0;
end ^

create or alter trigger trModificaIniMultiAfter for MultiAlmacen
active after update position 0
as
begin
  if ( Z( new.Iniciales ) <> Z( old.Iniciales ) ) then
  begin
    execute procedure prRestaInicialesToMultiAlmacen( old.Articulo, old.Iniciales, old.Almacen, old.Periodo );
    execute procedure prSumaInicialesToMultiAlmacen( new.Articulo, new.Iniciales, new.Almacen, new.Periodo );
    execute procedure prInicialesMultiToArti( old.Articulo, old.Periodo );
  end
end ^
)sql";

}  // namespace

// The attachment and the string go unused. The only lines passed to CorreLineas are those that
// esquema::LineasClave builds from PrNuevoEscandallos and GeEscandallos, so none of the warehouse
// stock objects are created here. What those key lines contain is settled in LineasClave.
void THSCRIPTSFACTURACION::ScriptEscandallos(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::LineasClave("PrNuevoEscandallos", "GeEscandallos"));
}

// Runs kMultiAlmacen one statement at a time. PrNuevoMultiPeriodo inserts a zeroed row only for an
// article that has no row yet for that period and warehouse, so calling it twice adds nothing.
// When a row's Iniciales changes, say from 5 to 8, the after-update trigger takes 5 off Actuales
// and adds 8, a net change of +3. prInicialesMultiToArti then writes the sum of Iniciales over
// every warehouse into the period's Stocks.UnidadesI. It writes only when the article has
// warehouse rows, because a sum over none is null. Before each update is stored, empty Iniciales
// and Actuales become 0.
void THSCRIPTSFACTURACION::ScriptMultiAlmacen(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::LineasSentencia(kMultiAlmacen));
}

// Works like ScriptEscandallos. The attachment and the string go unused, and the only lines run
// are those LineasClave builds from PrNuevoMultiCodigo and GeMultiCodigo.
void THSCRIPTSFACTURACION::ScriptMultiCodigos(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::LineasClave("PrNuevoMultiCodigo", "GeMultiCodigo"));
}
