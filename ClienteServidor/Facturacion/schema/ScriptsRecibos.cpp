// Receivables of sales invoices and payables of purchase invoices on the server: their keys, the
// rebuild of an invoice's instalments from its payment method and the fixed payment days of the
// customer or supplier, the printed mark, the pass of the instalments to treasury, and the repair
// of cash invoices left without receivables. Sales and purchases share one text for the rebuild
// and the printed mark; where the two sides differ the generator says so.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

QString Dos(int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

// "case I when 1 then <prefijo>01 ... end", shifted by `desplazamiento` instalments (1 gives the
// next instalment's value, null after the twelfth).
QString PorPlazo(const char* prefijo, int desplazamiento = 0) {
    QString t = QStringLiteral("case I");
    for (int i = 1; i + desplazamiento <= 12; ++i)
        t += QStringLiteral(" when %1 then %2%3").arg(i).arg(QLatin1String(prefijo), Dos(i + desplazamiento));
    return t + QStringLiteral(" else null end");
}

// A fixed payment day is a day of the month, 1 to 31, and a holiday month is 1 to 12. Anything
// else typed in the account (a letter, a negative number, 0, 45) counts as none: with only valid
// days the search for the next fixed day ends within two months, where a day that never comes
// would keep it stepping for ever. With no valid day left there is no shift at all.
QString LeeFijos(bool conVacaciones) {
    QString t;
    for (const char letra : {'A', 'B', 'C'})
        t += QStringLiteral("  Fijo%1 = 0;\n"
                            "  if ( TrimM( Dia%1 ) similar to '[0-9]+' ) then\n"
                            "    Fijo%1 = cast( TrimM( Dia%1 ) as integer );\n"
                            "  if ( Fijo%1 > 31 ) then\n"
                            "    Fijo%1 = 0;\n")
                 .arg(QLatin1Char(letra));
    if (conVacaciones)
        t += QStringLiteral("  Vacaciones = 0;\n"
                            "  if ( TrimM( Mes ) similar to '[0-9]+' ) then\n"
                            "    Vacaciones = cast( TrimM( Mes ) as integer );\n"
                            "  if ( Vacaciones > 12 ) then\n"
                            "    Vacaciones = 0;\n");
    return t;
}

// The rebuild of an invoice's instalments. Sales: a posted invoice keeps them; amounts are shares
// of the rounded net amount, none when it rounds to 0; due dates count from the invoice date,
// avoid the holiday month and stop at 28 February for fixed days above 28; the amount paid on
// account is one more row numbered -1. Purchases: always rebuilt, due dates count from the
// supplier's own invoice date, shares of the net amount as it comes.
QStringList ActualizaRecibos(bool ventas) {
    const QString emitido = ventas ? QStringLiteral("Emitido") : QStringLiteral("Recibido");
    QString t = ventas ? QStringLiteral("create or alter procedure PrActualizaRecibosVentas( InPeriodo varchar( 4 ), InFactura varchar( 6 ),\n"
                                        "  InLiquido double precision, InFormaPago integer, InFechaFactura timestamp, InTercero integer,\n"
                                        "  InAlmacen integer, InACuenta double precision )\n")
                       : QStringLiteral("create or alter procedure PrActualizaRecibosCompras( InPeriodo varchar( 4 ), InFactura varchar( 6 ),\n"
                                        "  InLiquido double precision, InFormaPago integer, InFechaFactura timestamp, InTercero integer,\n"
                                        "  InAlmacen integer, InSuFactura varchar( 30 ), InSuFecha timestamp )\n");
    t += QStringLiteral("as\n");
    for (int i = 1; i <= 12; ++i) t += QStringLiteral("declare variable Tanto%1 double precision;\n").arg(Dos(i));
    for (int i = 1; i <= 12; ++i) t += QStringLiteral("declare variable Dia%1 integer;\n").arg(Dos(i));
    t += QStringLiteral(
        "declare variable DiaA varchar( 2 );\n"
        "declare variable DiaB varchar( 2 );\n"
        "declare variable DiaC varchar( 2 );\n"
        "declare variable FijoA integer;\n"
        "declare variable FijoB integer;\n"
        "declare variable FijoC integer;\n"
        "declare variable ListaRecibo varchar( 2 );\n"
        "declare variable MedioPago varchar( 20 );\n"
        "declare variable RecibeDocumento varchar( 2 );\n"
        "declare variable I integer;\n"
        "declare variable Tanto double precision;\n"
        "declare variable Siguiente double precision;\n"
        "declare variable Dias integer;\n"
        "declare variable Vence timestamp;\n"
        "declare variable Importe double precision;\n"
        "declare variable Resto double precision;\n");
    if (ventas)
        t += QStringLiteral(
            "declare variable Mes varchar( 2 );\n"
            "declare variable Vacaciones integer;\n"
            "declare variable Contabilizada varchar( 2 );\n");
    t += QStringLiteral("begin\n");
    if (ventas)
        t += QStringLiteral(
            "  Contabilizada = null;\n"
            "  select max( TrimM( T.Contabilizada ) ) from TotVentas T join CabVentas C on C.Documento = T.Documento\n"
            "   where C.Periodo = :InPeriodo and C.Factura = :InFactura\n"
            "    into :Contabilizada;\n"
            "  if ( Contabilizada = 'Si' ) then\n"
            "    exit;\n");
    t += QStringLiteral("  Resto = Round( InLiquido, 2 );\n"
                        "  DiaA = null;\n  DiaB = null;\n  DiaC = null;\n");
    if (ventas)
        t += QStringLiteral(
            "  Mes = null;\n"
            "  select first 1 DiaFijoA, DiaFijoB, DiaFijoC, MesVacaciones from Cuentas\n"
            "   where Codigo = :InTercero and TipoCuenta = 'CLI'\n"
            "    into :DiaA, :DiaB, :DiaC, :Mes;\n");
    else
        t += QStringLiteral(
            "  select first 1 DiaFijoA, DiaFijoB, DiaFijoC from Cuentas\n"
            "   where Codigo = :InTercero and TipoCuenta = 'PRO'\n"
            "    into :DiaA, :DiaB, :DiaC;\n");
    QStringList columnas, destinos;
    for (int i = 1; i <= 12; ++i) {
        columnas << QStringLiteral("Tanto%1").arg(Dos(i));
        destinos << QStringLiteral(":Tanto%1").arg(Dos(i));
        t += QStringLiteral("  Tanto%1 = null;\n  Dia%1 = null;\n").arg(Dos(i));
    }
    for (int i = 1; i <= 12; ++i) {
        columnas << QStringLiteral("Dia%1").arg(Dos(i));
        destinos << QStringLiteral(":Dia%1").arg(Dos(i));
    }
    t += QStringLiteral("  ListaRecibo = null;\n  MedioPago = null;\n  RecibeDocumento = null;\n"
                        "  select %1,\n         ListaRecibo, MedioPago, RecibeDocumento\n"
                        "    from FormasPago where CodigoFormasPago = :InFormaPago\n"
                        "    into %2,\n         :ListaRecibo, :MedioPago, :RecibeDocumento;\n")
             .arg(columnas.join(QStringLiteral(", ")), destinos.join(QStringLiteral(", ")));
    t += QStringLiteral("  delete from RecibosTesoreria\n"
                        "   where EmitidoRecibido = '%1' and Factura = :InFactura and Periodo = :InPeriodo;\n")
             .arg(emitido);
    t += LeeFijos(ventas);

    t += QStringLiteral("  I = 1;\n"
                        "  while ( I <= 12 ) do\n"
                        "  begin\n"
                        "    Tanto = %1;\n"
                        "    Siguiente = %2;\n"
                        "    Dias = %3;\n")
             .arg(PorPlazo("Tanto"), PorPlazo("Tanto", 1), PorPlazo("Dia"));
    if (ventas)
        t += QStringLiteral(
            "    if ( Z( Tanto ) <> 0 and Round( InLiquido, 2 ) <> 0 ) then\n"
            "    begin\n"
            "      Vence = ExtractDate( InFechaFactura ) + Z( Dias );\n"
            "      if ( FijoA + FijoB + FijoC > 0 ) then\n"
            "      begin\n"
            "        while ( extract( day from Vence ) not in ( FijoA, FijoB, FijoC )\n"
            "                or extract( month from Vence ) = Vacaciones ) do\n"
            "        begin\n"
            "          Vence = Vence + 1;\n"
            "          if ( ( FijoA > 28 or FijoB > 28 or FijoC > 28 )\n"
            "               and extract( month from Vence ) = 2 and extract( day from Vence ) = 28 ) then\n"
            "            leave;\n"
            "        end\n"
            "      end\n"
            "      else if ( Vacaciones > 0 ) then\n"
            "        while ( extract( month from Vence ) = Vacaciones ) do\n"
            "          Vence = Vence + 1;\n"
            "      Importe = Round( Tanto * Round( InLiquido, 2 ) / 100, 2 );\n");
    else
        t += QStringLiteral(
            "    if ( Z( Tanto ) <> 0 ) then\n"
            "    begin\n"
            "      Vence = ExtractDate( InSuFecha ) + Dias;\n"
            "      if ( FijoA + FijoB + FijoC > 0 ) then\n"
            "        while ( extract( day from Vence ) not in ( FijoA, FijoB, FijoC ) ) do\n"
            "          Vence = Vence + 1;\n"
            "      Importe = Round( Tanto * InLiquido / 100, 2 );\n");
    // The remainder goes in whole, rounded so that the sum of the instalments is the amount to
    // the cent and no stray binary fraction is stored.
    t += QStringLiteral(
        "      if ( Z( Siguiente ) = 0 or I = 12 ) then\n"
        "        Importe = Round( Resto, 2 );\n"
        "      insert into RecibosTesoreria( Primario, Periodo, Factura, FechaFra, Importe, Vencimiento, NumeroRecibo,\n"
        "        SeLista, MedioPago, Tercero, EmitidoRecibido, Almacen, FormaPago, RecibeDocumento%1 )\n"
        "      values( Gen_Id( GeRecibos, 1 ), :InPeriodo, :InFactura, :InFechaFactura, :Importe, :Vence, :I,\n"
        "        :ListaRecibo, :MedioPago, :InTercero, '%2', :InAlmacen, :InFormaPago, :RecibeDocumento%3 );\n"
        "      Resto = Round( Resto - Importe, 2 );\n"
        "    end\n"
        "    I = I + 1;\n"
        "  end\n")
             .arg(ventas ? QString() : QStringLiteral(", SuFactura, SuFecha"), emitido,
                  ventas ? QString() : QStringLiteral(", :InSuFactura, :InSuFecha"));
    if (ventas)
        t += QStringLiteral(
            "  if ( Z( InACuenta ) <> 0 ) then\n"
            "    insert into RecibosTesoreria( Primario, Periodo, Factura, FechaFra, Importe, Vencimiento, NumeroRecibo,\n"
            "      SeLista, MedioPago, Tercero, EmitidoRecibido, Almacen, FormaPago, RecibeDocumento )\n"
            "    values( Gen_Id( GeRecibos, 1 ), :InPeriodo, :InFactura, :InFechaFactura, :InACuenta,\n"
            "      ExtractDate( :InFechaFactura ), -1, :ListaRecibo, :MedioPago, :InTercero, 'Emitido', :InAlmacen,\n"
            "      :InFormaPago, :RecibeDocumento );\n");
    t += QStringLiteral("end ^");
    return esquema::LineasSentenciaConBlanco(t);
}

QStringList PonListado(const char* nombre, const char* emitido) {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure %1( InPeriodo varchar( 4 ), InFactura varchar( 6 ),
  InRecibo integer )
as
begin
  update RecibosTesoreria set Listado = 'Si'
   where EmitidoRecibido = '%2' and Factura = :InFactura and Periodo = :InPeriodo;
end ^)")
                      .arg(QLatin1String(nombre), QLatin1String(emitido)));
}

// An instalment already passed to treasury (a bill of the same invoice, number and year) is left
// as the treasury has it: the daily closing and the posting both run this pass, and a second run
// must neither double the bill nor collect it again. The receivables themselves are rebuilt with
// every print of an unposted invoice, so a mark on them would not last; the bill is the proof.
QStringList VentasTesoreria() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prActualizaVentasTesoreria( InPeriodo varchar( 4 ), InFacturaD varchar( 6 ),
  InFacturaH varchar( 6 ), InFechaD timestamp, InFechaH timestamp, InCaja varchar( 9 ) )
as
declare variable NTercero integer;
declare variable NVencimiento timestamp;
declare variable NImporte double precision;
declare variable NFactura varchar( 6 );
declare variable NFechaFra timestamp;
declare variable NNumeroRecibo integer;
declare variable NMedioPago varchar( 20 );
declare variable NAlmacen integer;
declare variable NFormaPago integer;
declare variable NRecibeDocumento varchar( 2 );
declare variable NFechaCP timestamp;
declare variable NTesoreria varchar( 9 );
declare variable NDenominacion varchar( 50 );
declare variable NCodigoCuenta varchar( 9 );
declare variable NCuentaForma varchar( 9 );
declare variable NReferencia integer;
declare variable NRepresentante integer;
begin
  for select R.Tercero, R.Vencimiento, R.Importe, R.Factura, R.FechaFra, R.NumeroRecibo, R.MedioPago, R.Almacen,
             R.FormaPago, R.RecibeDocumento, R.FechaCP, R.Tesoreria, V.Denominacion, V.CodigoCuentas, F.Tesoreria
        from RecibosTesoreria R
        join VClientes V on V.Codigo = R.Tercero
        join FormasPago F on F.CodigoFormasPago = R.FormaPago
       where R.EmitidoRecibido = 'Emitido'
         and R.Factura between :InFacturaD and :InFacturaH
         and R.FechaFra between :InFechaD and :InFechaH
         and TrimM( F.Contabiliza ) <> 'No' and TrimM( F.Prevision ) <> 'No'
        into :NTercero, :NVencimiento, :NImporte, :NFactura, :NFechaFra, :NNumeroRecibo, :NMedioPago, :NAlmacen,
             :NFormaPago, :NRecibeDocumento, :NFechaCP, :NTesoreria, :NDenominacion, :NCodigoCuenta, :NCuentaForma do
  begin
    if ( not exists( select 1 from Tesoreria
                      where EmitidoRecibido = 'Emitido' and Factura = :NFactura
                        and NumeroRecibo is not distinct from :NNumeroRecibo
                        and extract( year from FechaFra ) = extract( year from :NFechaFra ) ) ) then
    begin
      NReferencia = null;
      NRepresentante = null;
      select max( ReferenciaCliente ), max( Representante ) from CabVentas
       where Factura = :NFactura and FechaFra = :NFechaFra
        into :NReferencia, :NRepresentante;
      insert into Tesoreria( Primario, Tercero, Vencimiento, Cobro, Factura, FechaFra, NumeroRecibo, MedioPago,
        Almacen, Denominacion, CodigoCuenta, FormaPago, EmitidoRecibido, FechaCP, RecibeDocumento, Contabilizado,
        FechaContabilizacion, FechaRemesa, RecibidoDocumento, SuFactura, SuFecha, ReferenciaCliente, Representante,
        Tesoreria )
      values( Gen_Id( GeTesoreria, 1 ), :NTercero, :NVencimiento, :NImporte, :NFactura, :NFechaFra, :NNumeroRecibo,
        :NMedioPago, :NAlmacen, :NDenominacion, :NCodigoCuenta, :NFormaPago, 'Emitido', :NFechaCP,
        :NRecibeDocumento, 'No', null, null, 'No', null, null, :NReferencia, :NRepresentante, :NTesoreria );
      if ( NNumeroRecibo < 0 ) then
        update Tesoreria
           set Cobrado = :NImporte, FechaCP = :NFechaFra,
               Tesoreria = case when TrimM( :NCuentaForma ) <> '' then :NCuentaForma else :InCaja end
         where Factura = :NFactura and NumeroRecibo = -1 and EmitidoRecibido = 'Emitido'
           and extract( year from FechaFra ) = extract( year from :NFechaFra )
           and TrimM( MedioPago ) in ( 'Efectivo', 'Efectivo Mostrador' );
      update Tesoreria set Cobrado = Cobro
       where Factura = :NFactura and EmitidoRecibido = 'Emitido'
         and extract( year from FechaFra ) = extract( year from :NFechaFra )
         and TrimM( Tesoreria ) <> '' and FechaCP is not null
         and ( TrimM( MedioPago ) in ( 'Efectivo', 'Efectivo Mostrador' )
               or substring( MedioPago from 1 for 10 ) = 'Tarjeta Cr' );
    end
  end
end ^)"));
}

// Cash invoices (payment method 99) without receivables get them, and their treasury bills, for
// the invoice's own year and on the company's cash account ("Caja" of the company row, the usual
// 570000001 when it is missing). A year runs to the last second of 31 December, so an invoice
// stamped late that day still falls inside it.
QStringList ArreglaCaja() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prArreglaCaja
as
declare variable NFactura varchar( 6 );
declare variable NPeriodo varchar( 4 );
declare variable NLiquido double precision;
declare variable NACuenta double precision;
declare variable NFormaPago integer;
declare variable NFechaFra timestamp;
declare variable NAlmacen integer;
declare variable NCodigo integer;
declare variable Valor varchar( 2048 );
declare variable Caja varchar( 9 );
declare variable Anio integer;
declare variable FechaD timestamp;
declare variable FechaH timestamp;
begin
  Valor = null;
  select first 1 ValorItem from Configuracion
   where upper( CodigoItem ) = 'CAJA' and upper( Usuario ) = 'SYSDBA' into :Valor;
  Caja = substring( TrimM( Valor ) from 1 for 9 );
  if ( Caja = '' ) then
    Caja = '570000001';
  for select C.Factura, C.Periodo, sum( Z( T.Liquido ) ), sum( Z( T.ACuenta ) ), max( C.FormaPago ),
             max( C.FechaFra ), max( C.Almacen ), max( C.Codigo )
        from CabVentas C join TotVentas T on T.Documento = C.Documento
       where C.FormaPago = 99 and TrimM( C.Factura ) <> ''
       group by C.Factura, C.Periodo
        into :NFactura, :NPeriodo, :NLiquido, :NACuenta, :NFormaPago, :NFechaFra, :NAlmacen, :NCodigo do
  begin
    if ( not exists( select 1 from RecibosTesoreria
                      where EmitidoRecibido = 'Emitido' and Factura = :NFactura and Periodo = :NPeriodo ) ) then
    begin
      Anio = extract( year from NFechaFra );
      FechaD = cast( Anio || '-01-01' as timestamp );
      FechaH = cast( Anio || '-12-31 23:59:59' as timestamp );
      execute procedure PrDesMarcaVentas( :NFactura, :NFactura, :NPeriodo );
      execute procedure PrActualizaRecibosVentas( :NPeriodo, :NFactura, :NLiquido, :NFormaPago, :NFechaFra, :NCodigo,
        :NAlmacen, :NACuenta );
      execute procedure prActualizaVentasTesoreria( :NPeriodo, :NFactura, :NFactura, :FechaD, :FechaH, :Caja );
      execute procedure PrMarcaVentas( :NFactura, :NFactura, :NPeriodo );
    end
  end
end ^)"));
}

// Each payable passes once: it is marked when copied, and a marked one is not taken again. Only
// the payables are marked; a sales receivable with the same number is not theirs.
QStringList ComprasTesoreria() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prActualizaComprasTesoreria( InPeriodo varchar( 4 ), InFacturaD varchar( 6 ),
  InFacturaH varchar( 6 ), InFechaD timestamp, InFechaH timestamp )
as
declare variable NTercero integer;
declare variable NVencimiento timestamp;
declare variable NImporte double precision;
declare variable NFactura varchar( 6 );
declare variable NFechaFra timestamp;
declare variable NNumeroRecibo integer;
declare variable NMedioPago varchar( 20 );
declare variable NAlmacen integer;
declare variable NFormaPago integer;
declare variable NRecibeDocumento varchar( 2 );
declare variable NSuFactura varchar( 30 );
declare variable NSuFecha timestamp;
declare variable NDenominacion varchar( 50 );
declare variable NCodigoCuenta varchar( 9 );
declare variable NCuentaPago varchar( 9 );
begin
  for select R.Tercero, R.Vencimiento, R.Importe, R.Factura, R.FechaFra, R.NumeroRecibo, R.MedioPago, R.Almacen,
             R.FormaPago, R.RecibeDocumento, R.SuFactura, R.SuFecha, V.Denominacion, V.CodigoCuentas, V.CuentaPago
        from RecibosTesoreria R
        join VProveedores V on V.Codigo = R.Tercero
        join FormasPago F on F.CodigoFormasPago = R.FormaPago
       where R.EmitidoRecibido = 'Recibido'
         and R.Factura between :InFacturaD and :InFacturaH
         and R.FechaFra between :InFechaD and :InFechaH
         and TrimM( R.Contabilizado ) <> 'Si'
         and TrimM( F.Contabiliza ) <> 'No'
        into :NTercero, :NVencimiento, :NImporte, :NFactura, :NFechaFra, :NNumeroRecibo, :NMedioPago, :NAlmacen,
             :NFormaPago, :NRecibeDocumento, :NSuFactura, :NSuFecha, :NDenominacion, :NCodigoCuenta, :NCuentaPago do
  begin
    insert into Tesoreria( Primario, Tercero, Vencimiento, Pago, Factura, FechaFra, NumeroRecibo, MedioPago, Almacen,
      Denominacion, CodigoCuenta, FormaPago, EmitidoRecibido, FechaCP, RecibeDocumento, RecibidoDocumento,
      SuFactura, SuFecha, Tesoreria )
    values( Gen_Id( GeTesoreria, 1 ), :NTercero, :NVencimiento, :NImporte, :NFactura, :NFechaFra, :NNumeroRecibo,
      :NMedioPago, :NAlmacen, :NDenominacion, :NCodigoCuenta, :NFormaPago, 'Recibido', null, :NRecibeDocumento, 'No',
      :NSuFactura, :NSuFecha, :NCuentaPago );
    update RecibosTesoreria set Contabilizado = 'Si'
     where EmitidoRecibido = 'Recibido' and Factura = :NFactura
       and NumeroRecibo is not distinct from :NNumeroRecibo
       and extract( year from FechaFra ) = extract( year from :NFechaFra );
  end
end ^)"));
}

}  // namespace

void THSCRIPTSFACTURACION::ScriptRecibosVentas(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::LineasClave("PrNuevoRecibosVentas", "GeRecibos") + ActualizaRecibos(true) +
                                     PonListado("PrPonListadoRecibosVentas", "Emitido") + VentasTesoreria() +
                                     ArreglaCaja());
}

void THSCRIPTSFACTURACION::ScriptRecibosCompras(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::LineasClave("PrNuevoRecibosCompras", "GeRecibos") + ActualizaRecibos(false) +
                                     PonListado("PrPonListadoRecibosCompras", "Recibido") + ComprasTesoreria());
}
