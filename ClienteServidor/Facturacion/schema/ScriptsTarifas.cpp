// Sale rates: the active-rate price taken from the family's rates, the generation of one rate (or
// of the customers' special prices) from another by a percentage, and the periodic charges' yearly
// price raise and projection of a year. Each list runs after its step's key procedure.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

namespace {

// One update per rate number. The rate number is compared as text: a stray letter in it must not
// stop every other article. A family with two rate rows fails the whole run.
QString ActualizaPreciosTarifas() {
    QString cuerpo;
    for (int k = 1; k <= 8; ++k)
        cuerpo += QStringLiteral(R"sql(  update Articulos A
     set PrecioTarifaActiva = ( select Z( T.PrecioT%1 ) from TarifasFamilia T
                                 where TrimM( T.Familia ) = TrimM( A.Familia ) )
   where TrimM( A.TarifaActiva ) = '%1';
)sql")
                      .arg(k);
    return QStringLiteral("create or alter procedure prActualizaPreciosTarifas\nas\nbegin\n") + cuerpo +
           QStringLiteral("end ^\n");
}

// The selection of articles shared by both kinds of source.
const char* const kSeleccion =
    R"sql(         where TrimM( A.CodigoArticulos ) between TrimM( :InArticuloD ) and TrimM( :InArticuloH )
           and TrimM( A.Familia ) between TrimM( :InFamiliaD ) and TrimM( :InFamiliaH )
           and TrimM( A.Referencia ) between TrimM( :InReferenciaD ) and TrimM( :InReferenciaH )
           and TrimM( A.Barras2 ) between TrimM( :InBarras2D ) and TrimM( :InBarras2H ))sql";

// Each article is priced once from its latest stock row, however many periods it has: a run over
// every period row would raise a rate that is its own source again for each of them. An unknown
// source or destination changes nothing. A special price left empty (a discount-only row) stays
// empty.
QString GeneraTarifas() {
    QString origen;
    QString destino;
    for (int k = 1; k <= 8; ++k) {
        origen += QStringLiteral("                    when %1 then A.Tarifa%1\n").arg(k);
        destino += QStringLiteral(
                       "    if ( InDestino = %1 ) then\n"
                       "      update Articulos set Tarifa%1 = :Precio where CodigoArticulos = :Articulo;\n")
                       .arg(k);
    }
    return QStringLiteral(
               R"sql(create or alter procedure PrGeneraTarifas( InArticuloD varchar( 20 ), InArticuloH varchar( 20 ),
                                          InFamiliaD varchar( 20 ), InFamiliaH varchar( 20 ),
                                          InReferenciaD varchar( 50 ), InReferenciaH varchar( 50 ),
                                          InBarras2D varchar( 20 ), InBarras2H varchar( 20 ),
                                          InProveedorD integer, InProveedorH integer, InOrigen integer,
                                          InTanto double precision, InDestino integer, InDecimales integer )
as
declare variable Articulo varchar( 20 );
declare variable Codigo integer;
declare variable Base double precision;
declare variable Precio double precision;
begin
  if ( InOrigen = 9 ) then
  begin
    for select P.CodigoPrecio from PreciosEspeciales P
          join Articulos A on A.CodigoArticulos = P.Articulo
%1
           and Z( P.Cliente ) between :InProveedorD and :InProveedorH
          into :Codigo
    do
      update PreciosEspeciales set Precio = Round( Precio * ( ( 100 + :InTanto ) / 100 ), :InDecimales )
       where CodigoPrecio = :Codigo;
    exit;
  end

  if ( InOrigen is null or InOrigen < 1 or InOrigen > 11 or InDestino is null or InDestino < 1 or InDestino > 8 ) then
    exit;

  for select A.CodigoArticulos,
             case :InOrigen
%2               end
        from Articulos A
%1
           and Z( A.Proveedor1 ) between :InProveedorD and :InProveedorH
           and exists( select 1 from Stocks S where S.CodigoStocks = A.CodigoArticulos )
        into :Articulo, :Base
  do
  begin
    if ( InOrigen = 10 ) then
      select first 1 PrecioUltimaC from Stocks where CodigoStocks = :Articulo order by Periodo desc into :Base;
    if ( InOrigen = 11 ) then
      select first 1 PrecioMedioC from Stocks where CodigoStocks = :Articulo order by Periodo desc into :Base;
    Precio = Round( Z( Base ) * ( ( 100 + :InTanto ) / 100 ), :InDecimales );
%3  end
end ^
)sql")
        .arg(QLatin1String(kSeleccion), origen, destino);
}

// A customer with one charge due for its raise has all his charges raised, once.
const char* const kCambiaPrecioPeriodicos =
    R"sql(create or alter procedure prCambiaPrecioPeriodicos( InFechaCambio date, InTanto double precision,
                                                   InClienteD double precision, InClienteH double precision )
as
declare variable Cliente integer;
begin
  for select distinct Cliente from Periodicos
       where Cliente between :InClienteD and :InClienteH
         and FechaCambioPrecio is not null
         and FechaCambioPrecio <= :InFechaCambio - 360
         and ( Fin is null or Fin >= :InFechaCambio )
        into :Cliente
  do
    update Periodicos
       set Precio = Z( Precio ) + ( Z( Precio ) * :InTanto ) / 100, FechaCambioPrecio = :InFechaCambio
     where Cliente = :Cliente;
end ^
)sql";

// One row per charge that falls in the year. A charge without a positive periodicity is charged
// once: advancing it by no months would never leave the year.
QString ProyeccionPeriodicos() {
    static const char* const meses[] = {"ExEnero",      "ExFebrero", "ExMarzo",     "ExAbril",
                                        "ExMayo",       "ExJunio",   "ExJulio",     "ExAgosto",
                                        "ExSeptiembre", "ExOctubre", "ExNoviembre", "ExDiciembre"};
    QString columnas;
    QString ceros;
    QString reparto;
    for (int m = 0; m < 12; ++m) {
        const QString mes = QLatin1String(meses[m]);
        columnas += QStringLiteral("%1 double precision, ").arg(mes);
        ceros += QStringLiteral("      %1 = 0;\n").arg(mes);
        reparto += QStringLiteral("      if ( Mes = %1 ) then %2 = Importe;\n").arg(m + 1).arg(mes);
    }
    return QStringLiteral(R"sql(create or alter procedure prProyeccionPeriodicos( InPeriodo varchar( 4 ) )
returns( ExCliente integer, ExDenominacion varchar( 50 ), ExArticulo varchar( 20 ),
         %1ExTotal double precision )
as
declare variable Anio integer;
declare variable Mes integer;
declare variable Fecha date;
declare variable Unidades double precision;
declare variable Precio double precision;
declare variable Descuento double precision;
declare variable Periodicidad integer;
declare variable Importe double precision;
begin
  Anio = cast( InPeriodo as integer );
  for select P.Cliente, V.Denominacion, P.Articulo, P.Unidades, P.Precio, P.Descuento, P.PeriodicidadMes,
             P.FechaSigCargo
        from Periodicos P
        join VClientes V on V.Codigo = P.Cliente
       where TrimM( P.Activo ) <> 'No'
         and extract( year from P.FechaSigCargo ) = :Anio
       order by P.Cliente
        into :ExCliente, :ExDenominacion, :ExArticulo, :Unidades, :Precio, :Descuento, :Periodicidad, :Fecha
  do
  begin
    Importe = Z( Unidades ) * Z( Precio ) * Round( ( 100 - Z( Descuento ) ) / 100, 2 );
    while ( extract( year from Fecha ) = Anio ) do
    begin
%2      Mes = extract( month from Fecha );
%3      ExTotal = Importe;
      suspend;
      if ( Z( Periodicidad ) <= 0 ) then
        leave;
      Fecha = IncDate( Fecha, 0, Periodicidad, 0 );
    end
  end
end ^
)sql")
        .arg(columnas, ceros, reparto);
}

}  // namespace

namespace esquema {

QStringList ObjetosTarifasFamilia() { return esquema::LineasSentencia(ActualizaPreciosTarifas()) + esquema::LineasSentencia(GeneraTarifas()); }

QStringList ObjetosPeriodicos() {
    return esquema::LineasSentencia(QString::fromUtf8(kCambiaPrecioPeriodicos)) + esquema::LineasSentencia(ProyeccionPeriodicos());
}

}  // namespace esquema
