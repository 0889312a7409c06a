// Document-maintenance and listing objects of the sales and purchase steps: the refreshes of the
// names copied into headers and lines, the laboratory's product amounts and incident list, the
// boxes left per supplier and lot, and the count of monthly instalments. No trigger calls them.
//
// The name refreshes return nothing, so they are executable procedures ("execute procedure"): the
// engine refuses to select from a procedure without output columns.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsMantenimiento.h"

namespace {

// Copies a master's name into the rows that carry its code. Rows whose name already matches are not
// rewritten, so a refresh over a large history does not fire the row triggers for nothing.
QStringList Nombres(const char* procedimiento, const char* tabla, const char* columna, const char* maestro,
                    const char* clave) {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure %1
as
begin
  update %2 D set Denominacion = ( select M.Denominacion from %4 M where M.%5 = D.%3 )
   where exists( select 1 from %4 M where M.%5 = D.%3 and M.Denominacion is distinct from D.Denominacion );
end ^)")
                      .arg(QLatin1String(procedimiento), QLatin1String(tabla), QLatin1String(columna),
                           QLatin1String(maestro), QLatin1String(clave)));
}

// Cash sales keep the name typed for each buyer; every other header takes its account's name.
QStringList ArreglaContados() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prArreglaContados( InPeriodo varchar( 4 ) )
as
declare variable Contado varchar( 2048 );
begin
  Contado = null;
  select first 1 ValorItem from Configuracion
   where upper( CodigoItem ) = 'CTATPVCV' and upper( Usuario ) = 'SYSDBA' into :Contado;
  update CabVentas C set Denominacion = ( select U.Denominacion from Cuentas U where U.CodigoCuentas = C.Cliente )
   where C.Cliente is distinct from TrimM( :Contado )
     and exists( select 1 from Cuentas U
                  where U.CodigoCuentas = C.Cliente and U.Denominacion is distinct from C.Denominacion );
end ^)"));
}

QStringList IncidenciasProtesis() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(
        R"(create or alter procedure prIncidenciasProtesis( InAlbaranD varchar( 6 ), InAlbaranH varchar( 6 ),
  InFacturaD varchar( 6 ), InFacturaH varchar( 6 ), InFechaD date, InFechaH date,
  InClinicaD varchar( 10 ), InClinicaH varchar( 10 ), InDoctorD varchar( 10 ), InDoctorH varchar( 10 ),
  InPacienteD varchar( 10 ), InPacienteH varchar( 10 ) )
returns( ExAlbaran varchar( 6 ), ExFactura varchar( 6 ), ExIncidencia varchar( 100 ), ExFecha date,
  ExClinica varchar( 10 ), ExDoctor varchar( 10 ), ExPaciente varchar( 10 ) )
as
declare variable FechaFra date;
declare variable FechaAlb date;
declare variable Obs1 varchar( 100 );
declare variable Obs2 varchar( 100 );
declare variable Obs3 varchar( 100 );
declare variable Obs4 varchar( 100 );
begin
  for select Albaran, Factura, FechaFra, FechaAlb, Clinica, Doctor, Paciente, Obs1, Obs2, Obs3, Obs4
        from CabVentas
       where ( TrimM( Albaran ) between :InAlbaranD and :InAlbaranH
            or TrimM( Factura ) between :InFacturaD and :InFacturaH )
         and ( ( FechaFra between :InFechaD and :InFechaH and TrimM( Factura ) <> '' )
            or ( FechaAlb between :InFechaD and :InFechaH and TrimM( Albaran ) <> '' ) )
         and Clinica between :InClinicaD and :InClinicaH
         and Doctor between :InDoctorD and :InDoctorH
         and Paciente between :InPacienteD and :InPacienteH
       order by Documento
      into :ExAlbaran, :ExFactura, :FechaFra, :FechaAlb, :ExClinica, :ExDoctor, :ExPaciente,
           :Obs1, :Obs2, :Obs3, :Obs4
  do
  begin
    ExFecha = FechaAlb;
    if ( FechaFra is not null ) then
      ExFecha = FechaFra;
    ExIncidencia = Obs1;
    suspend;
    ExIncidencia = Obs2;
    suspend;
    ExIncidencia = Obs3;
    suspend;
    ExIncidencia = Obs4;
    suspend;
  end
end ^)"));
}

QStringList NumeroCuotas() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure PrNumeroCuotas( InFechaD date, InFechaH date )
returns( OuCuotas integer )
as
begin
  OuCuotas = ( extract( year from InFechaH ) - extract( year from InFechaD ) ) * 12
           + extract( month from InFechaH ) - extract( month from InFechaD );
  suspend;
end ^)"));
}

// The amount of a laboratory product line with the text lines that follow it, up to the next product.
QStringList AcumulaProducto() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(
        R"(create or alter procedure prAcumulaProducto( InAlbaran varchar( 6 ), InPrimario double precision,
  InPeriodo varchar( 5 ) )
returns( ExImporte double precision )
as
declare variable Producto varchar( 20 );
declare variable Importe double precision;
declare variable Primera integer;
begin
  ExImporte = 0;
  Primera = 1;
  for select L.Producto, L.Importe
        from LinVentas L
        join CabVentas C on C.Documento = L.Documento
       where C.Albaran = :InAlbaran and C.Periodo = :InPeriodo and L.Primario >= :InPrimario
         and TrimM( L.Visible ) <> 'No'
       order by L.Primario
      into :Producto, :Importe
  do
  begin
    if ( Primera = 0 and TrimM( Producto ) <> '' ) then
      leave;
    ExImporte = ExImporte + Z( Importe );
    Primera = 0;
  end
  suspend;
end ^)"));
}

// The line's name comes back as wide as the line's column; the product's name is looked up afresh
// for every row, so a product missing from the view shows no name rather than the previous one.
QStringList AcumulaProductos() {
    return esquema::LineasSentenciaConBlanco(
        QStringLiteral(R"(create or alter procedure prAcumulaProductos( InFactura varchar( 6 ), InPeriodo varchar( 4 ) )
returns( Producto varchar( 20 ), TotalUnidades double precision, NombreProducto varchar( 50 ),
  Importe double precision, Denominacion varchar( 60 ), Primario integer, Albaran varchar( 6 ), Fecha date,
  Paciente varchar( 10 ), Descuento double precision )
as
begin
  for select L.Producto, L.TotalUnidades, L.Denominacion, L.Primario, C.Albaran, C.FechaAlb, C.Paciente, L.Descuento
        from LinVentas L
        join CabVentas C on C.Documento = L.Documento
       where C.Factura = :InFactura and C.Periodo = :InPeriodo
         and TrimM( L.Visible ) <> 'No' and TrimM( L.Producto ) <> ''
       order by L.Primario
      into :Producto, :TotalUnidades, :Denominacion, :Primario, :Albaran, :Fecha, :Paciente, :Descuento
  do
  begin
    NombreProducto = null;
    select first 1 Denominacion from VProducto where CodigoProducto = :Producto into :NombreProducto;
    Importe = 0;
    select ExImporte from prAcumulaProducto( :Albaran, :Primario, :InPeriodo ) into :Importe;
    Denominacion = TrimM( Denominacion );
    suspend;
  end
end ^)"));
}

QStringList ControlCajas() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prControlCajas( InArticulo varchar( 20 ) )
returns( ExCajasD double precision, ExUnidadesD double precision, ExProveedor integer,
  ExDenominacion varchar( 50 ), ExLote varchar( 20 ), ExPartida varchar( 20 ) )
as
declare variable Cajas double precision;
declare variable Unidades double precision;
declare variable CajasV double precision;
declare variable UnidadesV double precision;
begin
  for select C.Codigo, L.Lote, L.Partida, sum( Z( L.Cantidad ) ), sum( Z( L.TotalUnidades ) )
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
       where L.Articulo = :InArticulo
       group by C.Codigo, L.Lote, L.Partida
      into :ExProveedor, :ExLote, :ExPartida, :Cajas, :Unidades
  do
  begin
    ExDenominacion = null;
    select max( Denominacion ) from VProveedores where Codigo = :ExProveedor into :ExDenominacion;
    CajasV = 0;
    UnidadesV = 0;
    select sum( Z( Cantidad ) ), sum( Z( TotalUnidades ) ) from LinVentas
     where Articulo = :InArticulo and Proveedor = :ExProveedor
       and TrimM( Lote ) = TrimM( :ExLote ) and TrimM( Partida ) = TrimM( :ExPartida )
      into :CajasV, :UnidadesV;
    ExCajasD = Cajas - Z( CajasV );
    ExUnidadesD = Unidades - Z( UnidadesV );
    suspend;
  end
end ^)"));
}

}  // namespace

namespace esquema {

QStringList ObjetosMantenimientoCabVentas() {
    return ArreglaContados() + Nombres("PRNOMBRESCABVENTAS", "CabVentas", "Cliente", "Cuentas", "CodigoCuentas") +
           IncidenciasProtesis() + NumeroCuotas();
}

// The box control reads purchase lines too; everything it reads exists by the sales-line step.
QStringList ObjetosMantenimientoLinVentas() {
    return Nombres("PRNOMBRESLINVENTAS", "LinVentas", "Articulo", "Articulos", "CodigoArticulos") + AcumulaProducto() +
           AcumulaProductos() + ControlCajas();
}

QStringList ObjetosMantenimientoCabCompras() {
    return Nombres("PRNOMBRESCABCOMPRAS", "CabCompras", "Proveedor", "Cuentas", "CodigoCuentas");
}

QStringList ObjetosMantenimientoLinCompras() {
    return Nombres("PRNOMBRESLINCOMPRAS", "LinCompras", "Articulo", "Articulos", "CodigoArticulos");
}

}  // namespace esquema
