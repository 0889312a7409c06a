// Sales agents: the month-end projection of what their customers' periodic charges will bill,
// written per user into the Inventario work table, and the commission earned line by line on
// invoiced sales.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// Month ends are found by the next day being a first of month, so a time of day in the range does
// not matter. Every row of the user is (re)valued, including those of earlier runs the caller has
// not cleared yet; other users' rows are never touched.
const char* const kRepresentantes =
    R"sql(create or alter procedure PrProyeccionRepresentante( InUsuario integer, InFechaD date, InFechaH date,
                                                     InRepresentanteD integer, InRepresentanteH integer,
                                                     InClienteD integer, InClienteH integer,
                                                     InArticuloD varchar( 20 ), InArticuloH varchar( 20 ) )
as
declare variable Representante integer;
declare variable Dia date;
declare variable Mes integer;
declare variable Importe double precision;
begin
  for select CodigoRepresentantes from Representantes
       where CodigoRepresentantes between :InRepresentanteD and :InRepresentanteH
        into :Representante
  do
  begin
    Dia = InFechaD;
    while ( Dia <= InFechaH ) do
    begin
      if ( extract( day from Dia + 1 ) = 1 ) then
        insert into Inventario( Representante, UltimaFV, Usuario ) values( :Representante, :Dia, :InUsuario );
      Dia = Dia + 1;
    end
  end

  for select distinct Representante, UltimaFV from Inventario
       where Usuario = :InUsuario
        into :Representante, :Dia
  do
  begin
    Mes = extract( month from Dia );
    Importe = null;
    select sum( P.Unidades * P.Precio ) from Periodicos P
      join VClientes C on C.Codigo = P.Cliente
     where C.Representante = :Representante
       and P.Cliente between :InClienteD and :InClienteH
       and P.Articulo between :InArticuloD and :InArticuloH
       and substring( P.Facturar from :Mes for 1 ) = '1'
       and ( ( P.Principio <= :Dia and P.Fin >= :Dia ) or ( P.Principio is null and P.Fin is null ) )
      into :Importe;
    update Inventario set PrecioA = :Importe
     where Usuario = :InUsuario and Representante = :Representante and UltimaFV = :Dia;
  end
end ^

create or alter procedure prComisionRepresentante( InFacturaD varchar( 6 ), InFacturaH varchar( 6 ), InFechaD date,
                                                   InFechaH date, InCodigoD integer, InCodigoH integer,
                                                   InPeriodo varchar( 4 ), InReferencia integer, InRepresentante integer )
returns( ExFactura varchar( 6 ), ExFecha date, ExCodigo integer, ExRepresentante integer, ExReferenciaCliente integer,
         ExImporte double precision, ExTantoArticulo double precision, ExTantoReferencia double precision,
         ExComisionArticulo double precision, ExComisionReferencia double precision,
         ExNombreCodigo varchar( 50 ), ExNombreReferencia varchar( 50 ) )
as
declare variable ReferenciaD integer;
declare variable ReferenciaH integer;
declare variable RepresentanteD integer;
declare variable RepresentanteH integer;
begin
  ReferenciaD = InReferencia;
  ReferenciaH = InReferencia;
  if ( InReferencia = 0 ) then
  begin
    ReferenciaD = 1;
    ReferenciaH = 99999999;
  end
  RepresentanteD = InRepresentante;
  RepresentanteH = InRepresentante;
  if ( InRepresentante = 0 ) then
  begin
    RepresentanteD = 1;
    RepresentanteH = 99999999;
  end

  for select C.Factura, C.FechaFra, C.Codigo, C.Denominacion, C.Representante, C.ReferenciaCliente, L.Importe,
             Z( A.Comision ), Z( R.Comision ), R.Denominacion
        from CabVentas C
        join LinVentas L on L.Documento = C.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
        join ReferenciasClientes R on R.CodigoReferenciasClientes = C.ReferenciaCliente
       where C.Factura between :InFacturaD and :InFacturaH
         and C.Codigo between :InCodigoD and :InCodigoH
         and C.FechaFra between :InFechaD and :InFechaH
         and C.Periodo = :InPeriodo
         and TrimM( A.AplicaComision ) = 'Si'
         and ( Z( A.Comision ) <> 0 or Z( R.Comision ) <> 0 )
         and C.ReferenciaCliente between :ReferenciaD and :ReferenciaH
         and C.Representante between :RepresentanteD and :RepresentanteH
        into :ExFactura, :ExFecha, :ExCodigo, :ExNombreCodigo, :ExRepresentante, :ExReferenciaCliente, :ExImporte,
             :ExTantoArticulo, :ExTantoReferencia, :ExNombreReferencia
  do
  begin
    ExComisionArticulo = ExTantoArticulo / 100 * Z( ExImporte );
    ExComisionReferencia = ExTantoReferencia / 100 * Z( ExImporte );
    suspend;
  end
end ^
)sql";

}  // namespace

// Both the attachment and the text parameter go unused. PrProyeccionRepresentante first inserts
// one Inventario row per agent in range for each month end in the dates: from 15 January to 10
// March it adds 31 January and the last day of February. It then sums units times price of the
// periodic charges of that agent's customers whose Facturar text has '1' at the month's position
// and that are in force that day, or have neither start nor end. That sum goes to PrecioA, which
// is left null when nothing matches.
void THSCRIPTSFACTURACION::ScriptRepresentantes(fb::Attachment&, const QString&, fb::Script& script) {
    // prComisionRepresentante treats a reference or agent of 0 as the whole range 1 to 99999999.
    // It lists invoiced sales lines of the period whose article has AplicaComision 'Si' and whose
    // article or customer-reference rate tests nonzero. Each commission is its rate over 100 times
    // the line amount, and the inner join to ReferenciasClientes drops invoices whose reference
    // has no row. Both procedures travel as one text through LineasSentencia to CorreLineas.
    esquema::CorreLineas(script, esquema::LineasSentencia(kRepresentantes));
}
