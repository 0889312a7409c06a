// The till's day: the key of the cash counts, and the day's invoices, tickets and collections of
// one till for the daily closing. Writes nothing.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"

namespace {

// Cash or card: "Efectivo", "Efectivo Mostrador", or a medium starting "Tarjeta Cr".
QString Contado(const char* columna) {
    // Each %1 takes the same column name, so the test is written three times over one column. The
    // substring takes the first 10 characters, the length of 'Tarjeta Cr': a medium "Tarjeta
    // Credito" gives 'Tarjeta Cr' and counts, while "Tarjeta Debito" gives 'Tarjeta De' and does
    // not. The outer parentheses let the text be joined with "and" without the "or"s spilling into
    // the rest of the where clause.
    return QStringLiteral("( %1 = 'Efectivo' or %1 = 'Efectivo Mostrador' or substring( %1 from 1 for 10 ) = 'Tarjeta Cr' )")
        .arg(QLatin1String(columna));
}

// Dates are compared by day, whatever time they carry. A receipt is matched to the till through the
// headers of its invoice; only customer receipts count, since a supplier's invoice may bear the same
// number as one of ours.
const char* const kResumenCaja = R"(create or alter procedure prResumenCaja( InFecha date, InCaja integer )
returns( ExDocumento varchar( 6 ), ExFechaDoc varchar( 10 ), ExImporte double precision, ExTipo varchar( 15 ),
  ExTipoDocumento varchar( 1 ), ExMedioPago varchar( 20 ) )
as
declare variable Dia timestamp;
declare variable Manana timestamp;
declare variable Fecha timestamp;
declare variable Periodo varchar( 4 );
declare variable Medio varchar( 20 );
begin
  Dia = ExtractDate( InFecha );
  Manana = Dia + 1;
  Periodo = extract( year from Dia );

  ExTipo = 'A Facturacion';
  ExMedioPago = 'A Facturacion';
  ExTipoDocumento = 'F';
  for select C.Factura, min( C.FechaFra ), sum( Z( T.Totales ) )
        from CabVentas C
        join TotVentas T on T.Documento = C.Documento
        join FormasPago F on F.CodigoFormasPago = C.FormaPago
       where Z( C.Caja ) = :InCaja and C.FechaFra >= :Dia and C.FechaFra < :Manana
       group by C.Factura
        into :ExDocumento, :Fecha, :ExImporte do
  begin
    %FECHA%
    suspend;
  end

  ExTipoDocumento = 'T';
  for select C.Ticket, C.FechaTic, Z( T.Totales )
        from CabVentas C
        join TotVentas T on T.Documento = C.Documento
        join FormasPago F on F.CodigoFormasPago = C.FormaPago
       where Z( C.Caja ) = :InCaja and TrimM( C.Factura ) = '' and TrimM( C.Ticket ) <> ''
         and C.FechaTic >= :Dia and C.FechaTic < :Manana
        into :ExDocumento, :Fecha, :ExImporte do
  begin
    %FECHA%
    suspend;
  end

  ExTipo = 'Ventas';
  ExTipoDocumento = 'F';
  for select C.Factura, min( C.FechaFra ), sum( Z( T.Totales ) ), max( F.MedioPago )
        from CabVentas C
        join TotVentas T on T.Documento = C.Documento
        join FormasPago F on F.CodigoFormasPago = C.FormaPago
       where Z( C.Caja ) = :InCaja and C.FechaFra >= :Dia and C.FechaFra < :Manana
         and %CONTADO_F%
       group by C.Factura
        into :ExDocumento, :Fecha, :ExImporte, :ExMedioPago do
  begin
    %FECHA%
    suspend;
  end

  ExTipoDocumento = 'T';
  for select C.Ticket, C.FechaTic, Z( T.Totales ), F.MedioPago
        from CabVentas C
        join TotVentas T on T.Documento = C.Documento
        join FormasPago F on F.CodigoFormasPago = C.FormaPago
       where Z( C.Caja ) = :InCaja and TrimM( C.Factura ) = '' and TrimM( C.Ticket ) <> ''
         and C.FechaTic >= :Dia and C.FechaTic < :Manana
         and %CONTADO_F%
        into :ExDocumento, :Fecha, :ExImporte, :ExMedioPago do
  begin
    %FECHA%
    suspend;
  end

  ExTipo = 'Tesoreria';
  ExTipoDocumento = 'F';
  for select Factura, FechaFra, Cobrado, MedioPago
        from Tesoreria
       where FechaCP >= :Dia and FechaCP < :Manana and TipoCobro = 'MA' and Z( Caja ) = :InCaja
         and %CONTADO_TESORERIA%
        into :ExDocumento, :Fecha, :ExImporte, :ExMedioPago do
  begin
    %FECHA%
    suspend;
  end

  ExTipo = 'Mixto';
  for select Factura, FechaFra, Importe, MedioPago
        from RecibosTesoreria
       where FechaCP >= :Dia and FechaCP < :Manana and EmitidoRecibido = 'Emitido'
         and %CONTADO_RECIBOS%
        into :ExDocumento, :Fecha, :ExImporte, :ExMedioPago do
  begin
    Medio = null;
    select max( F.MedioPago )
      from CabVentas C join FormasPago F on F.CodigoFormasPago = C.FormaPago
     where C.Factura = :ExDocumento and C.Periodo = :Periodo and Z( C.Caja ) = :InCaja
      into :Medio;
    if ( Medio containing 'Mixto' ) then
    begin
      %FECHA%
      suspend;
    end
  end
end ^)";

// dd/mm/yyyy, empty when the document has no date.
const char* const kFecha =
    "ExFechaDoc = '';\n"
    "    if ( Fecha is not null ) then\n"
    "      ExFechaDoc = lpad( cast( extract( day from Fecha ) as varchar( 2 ) ), 2, '0' ) || '/' ||\n"
    "                   lpad( cast( extract( month from Fecha ) as varchar( 2 ) ), 2, '0' ) || '/' ||\n"
    "                   cast( extract( year from Fecha ) as varchar( 4 ) );";

}  // namespace

// Builds prResumenCaja by filling the template's placeholders, puts the till's key procedure in
// front of it and runs both in one pass of the script component. The attachment and password are
// not read.
void THSCRIPTSFACTURACION::ScriptCaja(fb::Attachment&, const QString&, fb::Script& script) {
    // The template is plain ASCII, so decoding it as UTF-8 leaves it as written.
    QString resumen = QString::fromUtf8(kResumenCaja);
    // QString::replace changes every occurrence, so all six loops get the same date block from one
    // %FECHA% replacement. kFecha's first line has no indentation of its own and takes the
    // placeholder's. The two sales loops join FormasPago as F and so test F.MedioPago. The
    // Tesoreria and RecibosTesoreria queries read a single table with no alias, so they test the
    // bare column.
    resumen.replace(QLatin1String("%FECHA%"), QLatin1String(kFecha))
        .replace(QLatin1String("%CONTADO_F%"), Contado("F.MedioPago"))
        .replace(QLatin1String("%CONTADO_TESORERIA%"), Contado("MedioPago"))
        .replace(QLatin1String("%CONTADO_RECIBOS%"), Contado("MedioPago"));
    // The key procedure comes first and ends with "end ^" and an empty line. The summary also ends
    // with "end ^", so both are separate statements under the terminator the component is using.
    QStringList lineas = esquema::LineasClave("PrNuevoCaja", "GeCaja");
    // CorreLineas takes a list, so the text is split into one entry per line. The trailing empty
    // string leaves the same blank line after the summary that LineasClave leaves after its own
    // statement.
    lineas << resumen.split(QLatin1Char('\n')) << QString();
    // setScript replaces the component's whole text, so nothing left from an earlier step runs
    // again here.
    esquema::CorreLineas(script, lineas);
}
