// The treasury scripts: key procedures of bills, bank movements, remittance history and customer
// risk; remittances, risk accounts and figures, receipt checks, third-party treasury extracts,
// yearly comparison, bank balances, the invoice collection check, remittance history and the
// marking of bank statement lines. Also the two one-procedure scripts of fixed assets and accesses.
#include "ClienteServidor/Facturacion/schema/THSCRIPTSContabilidad.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Script.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

// Builds a selectable procedure that advances the named generator by one and returns the new value
// in Cod. The lines end with "end ^" and an empty line, so several of these blocks can be appended
// one after another into one script.
QStringList ProcedimientoClave(const char* nombre, const char* generador) {
    return {QStringLiteral("create or alter procedure ") + QString::fromLatin1(nombre),
            "returns( Cod double precision )",
            "as",
            "begin",
            QStringLiteral("  Cod = gen_id( ") + QString::fromLatin1(generador) + QStringLiteral(", 1 );"),
            "  suspend;",
            "end ^",
            ""};
}

// The whole list of lines is handed over and executed in the same call, so a caller builds every
// procedure into one list first and runs them together.
void Ejecuta(fb::Script& script, const QStringList& lineas) {
    script.setScript(lineas);
    script.execute();
}

// The customer and supplier views come with the main script step; whatever reads them is left out
// while they are missing, so the recompilation never stops on them.
bool HayVistasTerceros(fb::Attachment& db) {
    // The catalogue query gets its own transaction, which is committed before returning, so
    // nothing stays open when the script runs afterwards.
    fb::Transaction tr(&db);
    fb::Statement s(&db, &tr);
    s.setSql(QStringLiteral("select count(*) from rdb$relations"
                            " where rdb$relation_name in ( 'VCLIENTES', 'VPROVEEDORES' ) and rdb$view_blr is not null"));
    s.execQuery();
    // rdb$view_blr is only set for views, so a table of the same name does not count. The result
    // is true only when the count is 2, meaning both views exist. With one view the count is 1 and
    // everything that reads the views is left out. The eof check covers a query that returned no
    // row.
    const bool hay = !s.eof() && s.field(0).asInt64() == 2;
    s.close();
    tr.commit();
    return hay;
}

// PRTesoreriaExtractoVentas and PRTesoreriaExtractoCompras differ only in these names.
struct ExtractoTesoreria {
    // Name of the procedure that is created or altered.
    const char* procedimiento;
    // View that maps the third party's Codigo to its CodigoCuentas, and through them to the ledger
    // entries summed into SaldoContable.
    const char* vista;
    const char* clase;     // bills of this kind in the sub-sums
    const char* norma;     // the remittance norm that counts as risk: "N58" bills, "NPa" promissory notes
    const char* importe;   // amount due
    const char* saldado;   // amount settled
    const char* total;     // output names of the two sums
    const char* totalSaldado;
    bool mediosYPeriodo;   // the sales one also returns MedioPago and Periodo
};

QStringList ExtractoTercero(const ExtractoTesoreria& e) {
    // Worked example for a customer with two bills, Cobro 100 with Cobrado 40 and Cobro 50 with
    // Cobrado 50. TotalCobro is 150 and TotalCobrado is 90. Pendiente, worked out after the
    // select, is 60. Only the first bill is open for the document sums, because Z(50) equals Z(50)
    // on the second.
    const QString I = QString::fromLatin1(e.importe), S = QString::fromLatin1(e.saldado);
    const QString T = QString::fromLatin1(e.total), TS = QString::fromLatin1(e.totalSaldado);
    // The kind is inlined as a quoted literal, while the asked kind stays a parameter. The where
    // clause admits both kinds, and the having clause drops third parties that only have bills of
    // the procedure's own kind.
    const QString clase = "'" + QString::fromLatin1(e.clase) + "'";
    // A bill counts as open when its amount due and its amount settled differ after Z(). Only open
    // bills enter DocPendientes and DocRecibidos.
    const QString abierta = "Z( " + I + " ) <> Z( " + S + " )";
    // SaldoContable is debit minus credit over every ledger entry of the third party's accounts.
    // Following SQL aggregates, it is null when there are no entries.
    QStringList l;
    // One pass over the third party's bills (by the index on Tercero): the sums of the asked kind
    // and the risk and document sums of the procedure's own kind, each conditional.
    l << QStringLiteral("create or alter procedure ") + QString::fromLatin1(e.procedimiento) +
             "( InCodigoD integer, InCodigoH integer, InEmitidoRecibido varchar( 10 ) )"
      << QStringLiteral("returns( Codigo integer, Denominacion varchar( 50 ), ") +
             (e.mediosYPeriodo ? "MedioPago varchar( 20 ), Periodo varchar( 4 ), " : "")
      << "         SaldoContable double precision, " + T + " double precision, " + TS + " double precision,"
      << "         Pendiente double precision, Riesgo double precision, DocPendientes double precision,"
      << "         DocRecibidos double precision )"
      << "as"
      << "begin"
      << "  for select Tercero, max( iif( EmitidoRecibido = :InEmitidoRecibido, Denominacion, null ) ),"
      << "             sum( iif( EmitidoRecibido = :InEmitidoRecibido, " + I + ", null ) ),"
      << "             sum( iif( EmitidoRecibido = :InEmitidoRecibido, " + S + ", null ) ),"
      << "             sum( iif( EmitidoRecibido = " + clase + " and Z( Riesgo ) = 0 and Norma = '" +
             QString::fromLatin1(e.norma) + "', " + I + ", null ) ),"
      << "             sum( iif( EmitidoRecibido = " + clase + " and TrimM( RecibeDocumento ) = 'Si'"
      << "                       and TrimM( RecibidoDocumento ) <> 'Si' and " + abierta + ", " + I + ", null ) ),"
      << "             sum( iif( EmitidoRecibido = " + clase + " and TrimM( RecibeDocumento ) = 'Si'"
      << "                       and TrimM( RecibidoDocumento ) = 'Si' and " + abierta + ", " + I + ", null ) )"
      << "        from Tesoreria"
      << "       where Tercero between :InCodigoD and :InCodigoH"
      << "         and EmitidoRecibido in ( :InEmitidoRecibido, " + clase + " )"
      << "       group by Tercero"
      << "      having count( iif( EmitidoRecibido = :InEmitidoRecibido, 1, null ) ) > 0"
      << "       order by Tercero"
      << "      into :Codigo, :Denominacion, :" + T + ", :" + TS + ", :Riesgo, :DocPendientes, :DocRecibidos"
      << "  do"
      << "  begin"
      << "    select sum( Z( Debe ) ) - sum( Z( Haber ) ) from Apuntes"
      << "     where Codigo in ( select CodigoCuentas from " + QString::fromLatin1(e.vista) + " where Codigo = :Codigo )"
      << "      into :SaldoContable;"
      << "    Pendiente = Z( " + T + " ) - Z( " + TS + " );"
      << "    suspend;"
      << "  end"
      << "end ^"
      << "";
    return l;
}

// One loop of prExtractoAnual over a view: `signo` the difference of one line.
QStringList BucleAnual(const char* vista, const char* diferencia) {
    // For each account of the view within the code range, ExSaldoContable is the movement of
    // period InPeriodo0 over every concept. ExPeriodo0 to ExPeriodo3 are the movements of each
    // period restricted to the two concepts.
    const QString V = QString::fromLatin1(vista), D = QString::fromLatin1(diferencia);
    QStringList l;
    l << "    for select Codigo, CodigoCuentas, Denominacion from " + V
      << "         where Codigo between :InCodigoD and :InCodigoH"
      << "         order by Codigo, CodigoCuentas"
      << "        into :ExCodigo, :ExCodigoCuentas, :ExDenominacion"
      << "    do"
      << "    begin"
      << "      ExSaldoContable = 0;"
      << "      ExPeriodo0 = 0;"
      << "      ExPeriodo1 = 0;"
      << "      ExPeriodo2 = 0;"
      << "      ExPeriodo3 = 0;"
      << "      select sum( " + D + " ) from Apuntes"
      << "       where Codigo = :ExCodigoCuentas and Periodo = :InPeriodo0"
      << "        into :ExSaldoContable;";
    // Emits four selects, one per period parameter. For example, i = 2 reads where Periodo =
    // :InPeriodo2 into :ExPeriodo2. This means prExtractoAnual must declare InPeriodo0 to
    // InPeriodo3 and ExPeriodo0 to ExPeriodo3 under exactly these names.
    for (int i = 0; i < 4; ++i)
        l << "      select sum( " + D + " ) from Apuntes"
          << "       where Codigo = :ExCodigoCuentas and Periodo = :InPeriodo" + QString::number(i)
          << "         and Z( Concepto ) in ( :InConceptoA, :InConceptoB )"
          << "        into :ExPeriodo" + QString::number(i) + ";";
    // suspend sits inside the loop, so there is one output row per account of the view.
    l << "      suspend;"
      << "    end";
    return l;
}

// A running balance of the bank account's movements in the order of one of its dates.
QStringList SaldoBancos(const char* tipo, const char* fecha, bool soloConFecha) {
    // Builds one if-branch chosen by InTipoFecha. Saldo restarts at 0 and adds each movement in
    // date order, with Primario breaking ties, and each row stores the balance after itself. For
    // example, amounts 100, -30 and 50 give balances 100, 70 and 120. With soloConFecha, rows
    // whose date is null are skipped and keep their previous Saldo.
    const QString F = QString::fromLatin1(fecha);
    return {QStringLiteral("  if ( InTipoFecha = '") + QString::fromLatin1(tipo) + "' ) then",
            "  begin",
            "    Saldo = 0;",
            "    for select Primario, Importe from Bancos",
            QStringLiteral("         where Tesoreria = :InTesoreria") +
                (soloConFecha ? QStringLiteral(" and ") + F + QStringLiteral(" is not null") : QString()),
            "         order by " + F + ", Primario",
            "        into :Primario, :Importe",
            "    do",
            "    begin",
            "      Saldo = Saldo + Z( Importe );",
            "      update Bancos set Saldo = :Saldo where Primario = :Primario;",
            "    end",
            "  end"};
}

}  // namespace


// The attachment and the path are not used; only the key procedure is run.
void THSCRIPTSContabilidad::ScriptAmortizacion(fb::Attachment&, const QString&, fb::Script& script) {
    Ejecuta(script, ProcedimientoClave("PrNuevoAmortizacion", "GeAmortizacion"));
}

// Same as the fixed-asset key, with its own procedure and generator names.
void THSCRIPTSContabilidad::ScriptAccesos(fb::Attachment&, const QString&, fb::Script& script) {
    Ejecuta(script, ProcedimientoClave("PrNuevoAccesos", "GeAccesos"));
}

// prCuentaRiesgo builds the risk account from InMayorRiesgo and the last five characters of
// InCuenta. For example, InCuenta '430000123' with InMayorRiesgo '4311' gives '431100123'. That
// account is inserted as a copy of InCuenta's Denominacion, Nif and Masa only when it does not
// exist yet.
void THSCRIPTSContabilidad::ScriptTesoreria(fb::Attachment& db, const QString&, fb::Script& script) {
    // In PrControlRiesgo, InAlbaranes sums documents that have no invoice number. InFacturas sums
    // unposted invoices plus the pending amount of issued bills outside risk. InRemesas sums
    // issued bills with Riesgo 1. PrControlRecibos returns the invoice only when it is issued and
    // its total and its receipts differ by more than 1. For example, 100.00 against 98.50 gives
    // 1.50 and the invoice is returned. For 'Recibido' it always returns null.
    QStringList s;
    // "create or alter" for every key procedure: a recompilation without the clean-up before it
    // must not stop on a procedure that is already there.
    s << ProcedimientoClave("PrNuevoTesoreria", "GeTesoreria") << ProcedimientoClave("PrNuevoBanco", "GeBanco")
      << ProcedimientoClave("PrNuevoHistoricoTesoreria", "GeHistoricoRemesa")
      << ProcedimientoClave("PrNuevoRiesgoCliente", "GeRiesgoCliente");

    // When InNumeroRemesa is 0 or null, PrAsignaEfectos takes the highest remittance number plus
    // one; with a maximum of 12 it uses 13. It takes the bills the user selected that are not yet
    // in a remittance, in Primario order, and settles each in full. A blank group gets the bill's
    // position, so three blank bills get '1', '2' and '3'. Random grouping applies only when the
    // remittance has payments and the configuration item is 'Si'. FechaCP is set only when there
    // are collections. PrDiasRemesa stores Vencimiento minus FechaRemesa.
    s << "create or alter procedure PrAsignaEfectos( InTesoreria varchar( 9 ), InFechaRemesa timestamp,"
      << "                                           InNumeroRemesa integer, InIUsuario integer )"
      << "as"
      << "declare variable Numero integer;"
      << "declare variable Contador integer;"
      << "declare variable Primario integer;"
      << "declare variable Tercero integer;"
      << "declare variable Vencimiento timestamp;"
      << "declare variable Grupo varchar( 15 );"
      << "declare variable Suma double precision;"
      << "declare variable Agrupar varchar( 2048 );"
      << "begin"
      << "  Numero = Z( InNumeroRemesa );"
      << "  if ( Numero = 0 ) then"
      << "  begin"
      << "    select Z( max( NumeroRemesa ) ) from Tesoreria into :Numero;"
      << "    Numero = Numero + 1;"
      << "  end"
      << "  Contador = 0;"
      << "  for select Primario from Tesoreria"
      << "       where Z( ISeleccion ) = :InIUsuario and Z( NumeroRemesa ) = 0"
      << "       order by Primario"
      << "      into :Primario"
      << "  do"
      << "  begin"
      << "    Contador = Contador + 1;"
      << "    update Tesoreria set Tesoreria = :InTesoreria, FechaRemesa = :InFechaRemesa, NumeroRemesa = :Numero,"
      << "                         Pagado = Pago, Cobrado = Cobro, Norma = 'N00', ISeleccion = null,"
      << "                         Grupo = case when TrimM( Grupo ) = '' then cast( :Contador as varchar( 15 ) ) else Grupo end"
      << "     where Primario = :Primario;"
      << "  end"
      << "  select Z( sum( Pagado ) ) from Tesoreria where NumeroRemesa = :Numero into :Suma;"
      << "  select max( ValorItem ) from Configuracion"
      << "   where upper( CodigoItem ) = 'AGRUPARPAGARESCC' and upper( Usuario ) = 'SYSDBA'"
      << "    into :Agrupar;"
      // Bills of one supplier due on one day share one drawn group.
      << "  if ( Suma <> 0 and TrimM( Agrupar ) = 'Si' ) then"
      << "    for select Tercero, Vencimiento from Tesoreria"
      << "         where NumeroRemesa = :Numero"
      << "         order by Primario"
      << "        into :Tercero, :Vencimiento"
      << "    do"
      << "    begin"
      << "      Grupo = GetRandom( 10000000 );"
      << "      update Tesoreria set Grupo = :Grupo"
      << "       where NumeroRemesa = :Numero and Tercero = :Tercero"
      << "         and ExtractDate( Vencimiento ) = ExtractDate( :Vencimiento );"
      << "    end"
      << "  select Z( sum( Cobrado ) ) from Tesoreria where NumeroRemesa = :Numero into :Suma;"
      << "  if ( Suma <> 0 ) then"
      << "    update Tesoreria set FechaCP = :InFechaRemesa where NumeroRemesa = :Numero;"
      << "end ^"
      << ""
      << "create or alter procedure PrDiasRemesa( InRemesa integer )"
      << "as"
      << "begin"
      << "  update Tesoreria set Dias = Vencimiento - FechaRemesa where NumeroRemesa = :InRemesa;"
      << "end ^"
      << ""
      << "create or alter procedure prCuentaRiesgo( InCuenta varchar( 9 ), InMayorRiesgo varchar( 4 ) )"
      << "as"
      << "declare variable Codigo varchar( 9 );"
      << "begin"
      << "  Codigo = InMayorRiesgo || substring( InCuenta from 5 for 5 );"
      << "  if ( not exists ( select 1 from Cuentas where CodigoCuentas = :Codigo ) ) then"
      << "    insert into Cuentas( CodigoCuentas, Denominacion, Nif, Masa )"
      << "    select :Codigo, Denominacion, Nif, Masa from Cuentas where CodigoCuentas = :InCuenta;"
      << "end ^"
      << ""
      // Bills come from posting, so an unposted invoice has none yet: the pending amount of the
      // customer's bills outside a risk remittance is added to the unposted invoices, and the
      // bills under risk are the remittance figure.
      << "create or alter procedure PrControlRiesgo( InCodigo integer )"
      << "returns( InAlbaranes double precision, InFacturas double precision, InRemesas double precision )"
      << "as"
      << "declare variable Pendiente double precision;"
      << "begin"
      << "  select Z( sum( t.Liquido ) ) from CabVentas c join TotVentas t on t.Documento = c.Documento"
      << "   where c.Codigo = :InCodigo and TrimM( c.Factura ) = ''"
      << "    into :InAlbaranes;"
      << "  select Z( sum( t.Liquido ) ) from CabVentas c join TotVentas t on t.Documento = c.Documento"
      << "   where c.Codigo = :InCodigo and TrimM( c.Factura ) <> '' and TrimM( t.Contabilizada ) <> 'Si'"
      << "    into :InFacturas;"
      << "  select Z( sum( Z( Cobro ) - Z( Cobrado ) ) ) from Tesoreria"
      << "   where Tercero = :InCodigo and EmitidoRecibido = 'Emitido' and Z( Riesgo ) = 0"
      << "    into :Pendiente;"
      << "  InFacturas = InFacturas + Pendiente;"
      << "  select Z( sum( Cobro ) ) from Tesoreria"
      << "   where Tercero = :InCodigo and EmitidoRecibido = 'Emitido' and Riesgo = 1"
      << "    into :InRemesas;"
      << "  suspend;"
      << "end ^"
      << ""
      // The difference is rounded too, so a difference of exactly 1 is let through.
      << "create or alter procedure PrControlRecibos( InEmitidoRecibido varchar( 10 ), InFactura varchar( 6 ),"
      << "                                            InPeriodo varchar( 4 ) )"
      << "returns( ExFactura varchar( 6 ) )"
      << "as"
      << "declare variable SumaRecibos double precision;"
      << "declare variable TotalFactura double precision;"
      << "begin"
      << "  ExFactura = null;"
      << "  select sum( Importe ) from RecibosTesoreria"
      << "   where EmitidoRecibido = :InEmitidoRecibido and Factura = :InFactura and Periodo = :InPeriodo"
      << "    into :SumaRecibos;"
      << "  if ( InEmitidoRecibido = 'Emitido' ) then"
      << "  begin"
      << "    select sum( t.Totales ) from CabVentas c join TotVentas t on t.Documento = c.Documento"
      << "     where c.Factura = :InFactura and c.Periodo = :InPeriodo"
      << "      into :TotalFactura;"
      << "    if ( Abs( Round( Round( Z( TotalFactura ), 2 ) - Round( Z( SumaRecibos ), 2 ), 2 ) ) > 1 ) then"
      << "      ExFactura = InFactura;"
      << "  end"
      << "  suspend;"
      << "end ^"
      << "";

    // When either view is missing, the two extracts and prExtractoAnual are not issued, so any
    // existing versions of them stay as they were.
    const bool vistas = HayVistasTerceros(db);
    if (vistas) {
        // The sales extract counts 'Emitido' bills, takes norm N58 as risk and reaches the ledger
        // through VClientes. The purchase extract uses 'Recibido', NPa and VProveedores, and
        // leaves out MedioPago and Periodo.
        s << ExtractoTercero({"PRTesoreriaExtractoVentas", "VClientes", "Emitido", "N58", "Cobro", "Cobrado",
                              "TotalCobro", "TotalCobrado", true})
          << ExtractoTercero({"PRTesoreriaExtractoCompras", "VProveedores", "Recibido", "NPa", "Pago", "Pagado",
                              "TotalPago", "Totalpagado", false});
        // InTipo 'C' walks the customers with debit minus credit, and 'P' walks the suppliers with
        // credit minus debit. Any other value returns no rows.
        s << "create or alter procedure prExtractoAnual( InCodigoD integer, InCodigoH integer,"
          << "                                           InPeriodo0 varchar( 4 ), InPeriodo1 varchar( 4 ),"
          << "                                           InPeriodo2 varchar( 4 ), InPeriodo3 varchar( 4 ),"
          << "                                           InTipo varchar( 1 ), InConceptoA integer, InConceptoB integer )"
          << "returns( ExCodigo integer, ExCodigoCuentas varchar( 9 ), ExDenominacion varchar( 60 ),"
          << "         ExPeriodo0 double precision, ExPeriodo1 double precision, ExPeriodo2 double precision,"
          << "         ExPeriodo3 double precision, ExSaldoContable double precision )"
          << "as"
          << "begin"
          << "  if ( InTipo = 'C' ) then"
          << "  begin"
          << BucleAnual("VClientes", "Z( Debe ) - Z( Haber )")
          << "  end"
          << "  else if ( InTipo = 'P' ) then"
          << "  begin"
          << BucleAnual("VProveedores", "Z( Haber ) - Z( Debe )")
          << "  end"
          << "end ^"
          << "";
    }

    // prCalculaSaldoBancos orders by FechaEmission over every movement for InTipoFecha '1'. For
    // '2' and '3' it orders by FechaCA or FechaValor, over dated movements only. Any other value
    // changes nothing. prTesteaRemesaCobros compares, for one invoice number, the document totals
    // with the Cobro and Cobrado of issued bills of the same number in the invoice's year. It also
    // compares them with the ledger credits to the customer's account, excluding the concepts
    // configured under FACTURAEMITIDA and ABONOEMITIDO.
    s << "create or alter procedure prCalculaSaldoBancos( InTesoreria varchar( 9 ), InTipoFecha varchar( 1 ) )"
      << "as"
      << "declare variable Primario double precision;"
      << "declare variable Importe double precision;"
      << "declare variable Saldo double precision;"
      << "begin"
      << SaldoBancos("1", "FechaEmision", false) << SaldoBancos("2", "FechaCA", true)
      << SaldoBancos("3", "FechaValor", true)
      << "end ^"
      << ""
      << "create or alter procedure prTesteaRemesaCobros( InFactura varchar( 6 ) )"
      << "returns( Factura varchar( 6 ), TotalFra double precision, Cobro double precision,"
      << "         Cobrado double precision, CobradoContabilidad double precision )"
      << "as"
      << "declare variable FacturaEmitida integer;"
      << "declare variable AbonoEmitido integer;"
      << "declare variable FechaFra timestamp;"
      << "declare variable Cliente varchar( 9 );"
      << "begin"
      << "  select ValorItem from Configuracion where CodigoItem = 'FACTURAEMITIDA' and upper( Usuario ) = 'SYSDBA'"
      << "    into :FacturaEmitida;"
      << "  select ValorItem from Configuracion where CodigoItem = 'ABONOEMITIDO' and upper( Usuario ) = 'SYSDBA'"
      << "    into :AbonoEmitido;"
      << "  for select c.Factura, sum( t.Totales ), max( c.FechaFra ), max( c.Cliente )"
      << "        from CabVentas c join TotVentas t on t.Documento = c.Documento"
      << "       where c.Factura = :InFactura"
      << "       group by c.Factura"
      << "      into :Factura, :TotalFra, :FechaFra, :Cliente"
      << "  do"
      << "  begin"
      << "    select sum( Cobro ), sum( Cobrado ) from Tesoreria"
      << "     where EmitidoRecibido = 'Emitido' and Factura = :InFactura"
      << "       and extract( year from FechaFra ) = extract( year from :FechaFra )"
      << "      into :Cobro, :Cobrado;"
      << "    select sum( Haber ) from Apuntes"
      << "     where Factura = :InFactura and Codigo = :Cliente"
      << "       and Z( Concepto ) <> Z( :FacturaEmitida ) and Z( Concepto ) <> Z( :AbonoEmitido )"
      << "      into :CobradoContabilidad;"
      << "    suspend;"
      << "  end"
      << "end ^"
      << ""
      << "create or alter procedure prPoneRemesaHistorico( InNumeroRemesa integer )"
      << "as"
      << "begin"
      << "  insert into HistoricoRemesas( Primario, NumeroRemesa, FechaRemesa, Tesoreria, Factura, FechaFra, Cobro,"
      << "                                Pago, NumeroRecibo )"
      << "  select gen_id( GeHistoricoRemesa, 1 ), NumeroRemesa, FechaRemesa, Tesoreria, Factura, FechaFra, Cobro,"
      << "         Pago, NumeroRecibo"
      << "    from Tesoreria where NumeroRemesa = :InNumeroRemesa;"
      << "end ^"
      << ""
      << "create or alter procedure prMarcaContabilizadosN43( InTesoreria varchar( 9 ) )"
      << "as"
      << "begin"
      << "  update Anterior n set Revisado = 1, Punteado = 1"
      << "   where exists ( select 1 from Apuntes a"
      << "                   where a.Codigo = :InTesoreria and a.FechaAsiento = n.FechaAsiento"
      << "                     and Z( a.Debe ) = Z( n.Debe ) and Z( a.Haber ) = Z( n.Haber ) );"
      << "end ^";
    // Runs the whole list in one execution. prPoneRemesaHistorico copies each bill of the
    // remittance with a fresh GeHistoricoRemesa key, so calling it twice copies the bills twice.
    // prMarcaContabilizadosN43 marks each Anterior line that has a ledger entry of that bank
    // account on the same date with the same debit and credit.
    Ejecuta(script, s);
}
