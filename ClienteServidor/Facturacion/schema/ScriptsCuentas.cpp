// The accounts script: customer and supplier numbers, the per-period totals rows, the account
// type from its code, the renumbering of a customer or supplier through the documents, the move
// to the 2008 chart, and the triggers on Cuentas.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// Each entry is one whole statement closed by ^, and the entries go into the script in this order,
// so PrTipoCuenta exists before TrNuevoCuentas, which calls it. In PrTipoCuenta a code such as
// '430800001' first becomes CLI and is then blanked by the 4308 test. In prPonPlan a new account
// takes the next number under its new group. With Nuevo '5230' and the highest such account
// '523000007', Resto is '00007' and the new code is '523000008'. With no such account, Ultima
// becomes '5230000000000' and the new code is '523000001'. The NuevoPlan item of an old account
// makes a rerun skip it.
const char* const kCuentas[] = {
    R"(create or alter procedure PrNuevoCliente
returns( Cod double precision )
as
begin
  Cod = gen_id( GeCliente, 1 );
  suspend;
end ^)",

    // Customers and suppliers draw from one sequence, so their numbers never meet.
    R"(create or alter procedure PrNuevoProveedor
returns( Cod double precision )
as
begin
  Cod = gen_id( GeCliente, 1 );
  suspend;
end ^)",

    R"(create or alter procedure PrNuevaCuentaPeriodo( InPeriodo varchar( 4 ) )
as
begin
  insert into TotCuentas( CodigoTotCuentas, Periodo )
    select C.CodigoCuentas, :InPeriodo from Cuentas C
     where C.CodigoCuentas < '900000000'
       and not exists( select 1 from TotCuentas T
                        where T.CodigoTotCuentas = C.CodigoCuentas and T.Periodo = :InPeriodo );
end ^)",

    // Each later test overrides an earlier one.
    R"(create or alter procedure PrTipoCuenta( Cuenta varchar( 9 ), CodigoP varchar( 10 ) )
as
declare variable Tipo varchar( 3 );
begin
  if ( TrimM( CodigoP ) = '' ) then
  begin
    Tipo = 'GEN';
    if ( Cuenta starting with '430' or Cuenta starting with '440' ) then
      Tipo = 'CLI';
    if ( Cuenta starting with '432' ) then
      Tipo = 'CLI';
    if ( Cuenta starting with '4308' ) then
      Tipo = '';
    if ( Cuenta starting with '400' or Cuenta starting with '410' or Cuenta starting with '414'
      or Cuenta starting with '523' or Cuenta starting with '173' or Cuenta starting with '174'
      or Cuenta starting with '524' or Cuenta starting with '161' or Cuenta starting with '162'
      or Cuenta starting with '17' or Cuenta starting with '510' or Cuenta starting with '511'
      or Cuenta starting with '512' or Cuenta starting with '513' or Cuenta starting with '179' ) then
      Tipo = 'PRO';
    update Cuentas set TipoCuenta = :Tipo
     where CodigoCuentas = :Cuenta;
  end
end ^)",

    // A destination number that an account of the same kind already has would merge two
    // customers (or suppliers) for good, so it is refused.
    R"(create or alter procedure prCambiaCodigo( InOrigen integer, InDestino integer, InNaturaleza varchar( 1 ) )
as
begin
  if ( InOrigen = InDestino ) then
    exit;
  if ( InNaturaleza = 'C' ) then
  begin
    if ( exists( select 1 from Cuentas where Codigo = :InDestino and TipoCuenta = 'CLI' ) ) then
      exception EControl 'El código de cliente ' || InDestino || ' ya existe';
    update Cuentas set Codigo = :InDestino where Codigo = :InOrigen and TipoCuenta = 'CLI';
    update Tesoreria set Tercero = :InDestino where Tercero = :InOrigen and EmitidoRecibido = 'Emitido';
    update CabVentas set Codigo = :InDestino where Codigo = :InOrigen;
    update CabPedidosVentas set Codigo = :InDestino where Codigo = :InOrigen;
    update Vehiculo set Cliente = :InDestino where Cliente = :InOrigen;
    update ReferenciasClientes set Cliente = :InDestino where Cliente = :InOrigen;
    update PreciosEspeciales set Cliente = :InDestino where Cliente = :InOrigen;
    update PreciosMensajeria set Cliente = :InDestino where Cliente = :InOrigen;
  end
  if ( InNaturaleza = 'P' ) then
  begin
    if ( exists( select 1 from Cuentas where Codigo = :InDestino and TipoCuenta = 'PRO' ) ) then
      exception EControl 'El código de proveedor ' || InDestino || ' ya existe';
    update Cuentas set Codigo = :InDestino where Codigo = :InOrigen and TipoCuenta = 'PRO';
    update Tesoreria set Tercero = :InDestino where Tercero = :InOrigen and EmitidoRecibido = 'Recibido';
    update CabCompras set Codigo = :InDestino where Codigo = :InOrigen;
    update CabPedidosCompras set Codigo = :InDestino where Codigo = :InOrigen;
    update Articulos set Proveedor1 = :InDestino where Proveedor1 = :InOrigen;
    update Articulos set Proveedor2 = :InDestino where Proveedor2 = :InOrigen;
    update Articulos set Proveedor3 = :InDestino where Proveedor3 = :InOrigen;
    update Autonomos set CodigoProveedor = :InDestino where CodigoProveedor = :InOrigen;
  end
end ^)",

    // Marks every account for the 2008 chart and creates, once, the new account of each old one
    // whose group moved; the "NuevoPlan" items remember which new account came of which old one.
    R"(create or alter procedure prPonPlan
as
declare variable Grupo varchar( 9 );
declare variable Marca varchar( 1 );
declare variable HayViejo integer;
declare variable HayNuevo integer;
declare variable Cuenta varchar( 9 );
declare variable Denominacion varchar( 40 );
declare variable Nuevo varchar( 5 );
declare variable Ultima varchar( 18 );
declare variable Resto varchar( 5 );
declare variable Numero integer;
declare variable NuevaCuenta varchar( 9 );
begin
  for select distinct substring( CodigoCuentas from 1 for 4 ) from Cuentas
       where substring( CodigoCuentas from 1 for 4 ) not in ( '4000', '4100', '4300' )
        into :Grupo do
  begin
    HayViejo = 0;
    HayNuevo = 0;
    if ( exists( select 1 from MaestroCuentas where CodigoMaestro = :Grupo ) ) then
      HayViejo = 1;
    if ( exists( select 1 from NuevoPlan where Codigo = :Grupo ) ) then
      HayNuevo = 1;
    else if ( substring( Grupo from 4 for 1 ) = '0'
              and exists( select 1 from NuevoPlan where Codigo = substring( :Grupo from 1 for 3 ) ) ) then
      HayNuevo = 1;
    Marca = null;
    if ( HayViejo = 1 and HayNuevo = 1 ) then
      Marca = 'C';
    else if ( HayNuevo = 1 ) then
      Marca = 'N';
    else if ( HayViejo = 1 ) then
      Marca = 'V';
    if ( Marca is not null ) then
      update Cuentas set PlanGeneral = :Marca
       where CodigoCuentas starting with :Grupo;
  end

  for select C.CodigoCuentas, C.Denominacion, M.Nuevo
        from Cuentas C, MaestroCuentas M
       where M.CodigoMaestro = substring( C.CodigoCuentas from 1 for 4 )
         and M.CodigoMaestro <> M.Nuevo
         and substring( M.CodigoMaestro from 1 for 3 ) <> substring( M.Nuevo from 1 for 3 )
         and substring( C.CodigoCuentas from 1 for 4 ) not in ( '4300', '4000' )
       order by C.CodigoCuentas
        into :Cuenta, :Denominacion, :Nuevo do
  begin
    if ( not exists( select 1 from Configuracion
                      where Usuario = 'NuevoPlan' and CodigoItem = :Cuenta ) ) then
    begin
      Ultima = null;
      select max( CodigoCuentas ) from Cuentas
       where CodigoCuentas starting with TrimM( :Nuevo )
        into :Ultima;
      if ( Ultima is null ) then
        Ultima = substring( TrimM( Nuevo ) from 1 for 9 ) || '000000000';
      Resto = TrimM( substring( Ultima from 5 for 5 ) );
      Numero = 0;
      if ( Resto <> '' ) then
        Numero = cast( Resto as integer );
      Numero = Numero + 1;
      NuevaCuenta = substring( Ultima from 1 for 4 ) || PadLeft( cast( Numero as varchar( 10 ) ), 5, '0' );
      insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral )
        values( :NuevaCuenta, substring( :Denominacion from 1 for 40 ), 'N' );
      insert into Configuracion( Usuario, CodigoItem, ValorItem )
        values( 'NuevoPlan', :Cuenta, :NuevaCuenta );
    end
  end

  for select C.CodigoCuentas, C.Denominacion, M.Nuevo
        from Cuentas C, MaestroCuentas M
       where M.CodigoMaestro = substring( C.CodigoCuentas from 1 for 4 )
         and M.CodigoMaestro <> M.Nuevo
         and substring( M.CodigoMaestro from 1 for 4 ) <> substring( M.Nuevo from 1 for 4 )
         and StrLen( TrimM( M.Nuevo ) ) > 3
         and substring( C.CodigoCuentas from 1 for 4 ) <> '4300'
       order by C.CodigoCuentas
        into :Cuenta, :Denominacion, :Nuevo do
  begin
    if ( not exists( select 1 from Configuracion
                      where Usuario = 'NuevoPlan' and CodigoItem = :Cuenta ) ) then
    begin
      Ultima = null;
      select max( CodigoCuentas ) from Cuentas
       where CodigoCuentas starting with TrimM( :Nuevo )
        into :Ultima;
      if ( Ultima is null ) then
        Ultima = substring( TrimM( Nuevo ) from 1 for 9 ) || '000000000';
      Resto = TrimM( substring( Ultima from 5 for 5 ) );
      Numero = 0;
      if ( Resto <> '' ) then
        Numero = cast( Resto as integer );
      Numero = Numero + 1;
      NuevaCuenta = substring( Ultima from 1 for 4 ) || PadLeft( cast( Numero as varchar( 10 ) ), 5, '0' );
      insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral )
        values( :NuevaCuenta, substring( :Denominacion from 1 for 40 ), 'N' );
      insert into Configuracion( Usuario, CodigoItem, ValorItem )
        values( 'NuevoPlan', :Cuenta, :NuevaCuenta );
    end
  end
end ^)",

    // A new customer or supplier account made by the migration gets the next number of its kind.
    R"(create or alter procedure prNuevoPlanClientesProveedores
as
declare variable Viejo varchar( 50 );
declare variable Nueva varchar( 9 );
declare variable Codigo integer;
declare variable Maximo integer;
begin
  for select CodigoItem, substring( ValorItem from 1 for 9 ) from Configuracion
       where Usuario = 'NuevoPlan'
         and ( CodigoItem starting with '430' or CodigoItem starting with '400' )
        into :Viejo, :Nueva do
  begin
    Codigo = null;
    select Codigo from Cuentas where CodigoCuentas = :Nueva into :Codigo;
    if ( Z( Codigo ) = 0 ) then
    begin
      Maximo = null;
      if ( Nueva starting with '430' ) then
        select max( Codigo ) from Cuentas where TipoCuenta = 'CLI' into :Maximo;
      else if ( Nueva starting with '400' ) then
        select max( Codigo ) from Cuentas where TipoCuenta = 'PRO' into :Maximo;
      if ( Nueva starting with '430' or Nueva starting with '400' ) then
        update Cuentas set Codigo = Z( :Maximo ) + 1 where CodigoCuentas = :Nueva;
    end
  end
end ^)",

    R"(create or alter trigger TrNuevoCuentasBefore for Cuentas
active before insert position 0
as
begin
  new.Auxiliar = new.CodigoCuentas;
end ^)",

    R"(create or alter trigger TrNuevoCuentas for Cuentas
active after insert position 0
as
begin
  execute procedure PrTipoCuenta( new.CodigoCuentas, new.CodigoP );
  insert into TotCuentas( CodigoTotCuentas, Periodo )
    values( new.CodigoCuentas, new.Periodo );
end ^)",

    R"(create or alter trigger TrModificaCuentasBefore for Cuentas
active before update position 0
as
begin
  new.Auxiliar = new.CodigoCuentas;
end ^)",

    // Periodic charges belong to customers: a supplier that shares the number keeps them away.
    R"(create or alter trigger TrBorraCuentasBefore for Cuentas
active before delete position 0
as
begin
  delete from TotCuentas
   where CodigoTotCuentas = old.CodigoCuentas;
  if ( TrimM( old.TipoCuenta ) = 'CLI' ) then
    delete from Periodicos
     where Cliente = old.Codigo;
end ^)",
};

// Turns the statements of kCuentas into one flat list of script lines, in array order, which
// ScriptCuentas adds before the annual-accounts lines.
QStringList LineasCuentas() {
    // Starts empty, so the result holds exactly the lines of kCuentas plus one blank entry per
    // statement.
    QStringList lineas;
    // The range loop walks the whole array, so a statement appended to kCuentas is picked up with
    // no count to update; its place in the array is its place in the script.
    for (const char* objeto : kCuentas) {
        // fromUtf8 keeps non-ASCII letters such as the ó of the EControl messages. The split keeps
        // empty parts, so blank lines inside a statement, as in prPonPlan, stay as empty entries.
        // Each raw string ends at 'end ^' with no newline, so no empty piece is produced at its
        // end.
        lineas << QString::fromUtf8(objeto).split(QLatin1Char('\n'));
        // This empty entry is the only separator between statements, the same layout
        // ObjetosCuentasAnuales gives its objects, so both lists are added alike.
        lineas << QString();
    }
    return lineas;
}

}  // namespace

// The attachment and the string parameter are unnamed and unused: everything goes through the
// script passed in.
void THSCRIPTSFACTURACION::ScriptCuentas(fb::Attachment&, const QString&, fb::Script& script) {
    // Every line is added after this call, and execute is called once, after both lists are in.
    script.clear();
    // LineasCuentas rebuilds its list on each call; this loop copies it line by line in order.
    for (const QString& linea : LineasCuentas()) script.add(linea);
    // ObjetosCuentasAnuales already ends each object with an empty entry, so the two lists join
    // with no extra separator. Its procedures read Apuntes, CuentasAnuales and Configuracion, not
    // the objects created above.
    for (const QString& linea : esquema::ObjetosCuentasAnuales()) script.add(linea);
    script.execute();
}
