// The views of the main script step: accounts seen as customers, suppliers, banks, treasury,
// workers and the agenda; articles seen per warehouse, as tiles, as records and below minimum;
// with the tile key procedure and the pay summary that live in the same scripts.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// Loads the given SQL objects into the shared script and runs them in one execute: each text is
// split at its newlines and added line by line, with an empty line after each object. Every text
// passed in ends with "^", so the terminator must already be "^" when this runs, as the "set term
// ^;" of ScriptNumeroAlmacenes leaves it.
void Corre(fb::Script& script, const QStringList& objetos) {
    // The same script object serves every step, so the previous step's lines are dropped first or
    // they would run again.
    script.clear();
    for (const QString& objeto : objetos) {
        for (const QString& linea : objeto.split(QLatin1Char('\n'))) script.add(linea);
        script.add(QString());
    }
    script.execute();
}

// Month names in calendar order, indexed by month minus one; they only name the VDiscos sales
// columns, from "Enero1" to "Diciembre2".
const char* const kMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                              "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Units sold of the article in one warehouse and month. Every month reads the header's warehouse.
QString VentasMes(int almacen, int mes) {
    // Months below 10 match the month text with and without a leading zero: month 3 gives "'3',
    // '03'", month 11 gives "'11'".
    const QString valores = mes < 10 ? QStringLiteral("'%1', '0%1'").arg(mes) : QStringLiteral("'%1'").arg(mes);
    // A subquery tied to the outer article alias A, so it only works inside the VDiscos select;
    // with no matching lines the sum is null, not zero.
    return QStringLiteral("  ( select sum( L.TotalUnidades ) from CabVentas C, LinVentas L\n"
                          "     where L.Documento = C.Documento and L.Articulo = A.CodigoArticulos\n"
                          "       and C.Almacen = %1 and TrimM( C.Mes ) in ( %2 ) )")
        .arg(almacen)
        .arg(valores);
}

// Builds the VDiscos text. The 28 fixed column names match the 28 fixed select expressions
// position by position, and 24 sales columns follow, so both lists hold 52 entries and must stay
// in step when either changes.
QString VistaDiscos() {
    QStringList columnas = {"CodigoArticulos", "Denominacion", "Referencia", "Barras",
                            "Actuales1", "Minimos1", "Historico1", "Actuales2", "Minimos2", "Historico2",
                            "FechaAlta", "Proveedor1", "Familia", "TarifaActiva", "PrecioUltimaC",
                            "PrecioTarifaActiva", "FechaUltimaCompra", "FechaUltimaVenta", "HistoricoC",
                            "HistoricoV", "Iva", "Soporte", "Estilo", "Afive", "Garantia", "Oferta",
                            "UnidadesI", "Obs1"};
    // Filled in the same loop as the sales column names, so entry i of ventas is the value of
    // column 28 + i.
    QStringList ventas;
    for (int almacen = 1; almacen <= 2; ++almacen)
        for (int mes = 1; mes <= 12; ++mes) {
            // Warehouse 2, month 3 gives the column "Marzo2"; warehouse 1 runs first, so its
            // twelve months come before those of warehouse 2.
            columnas << QString::fromLatin1(kMeses[mes - 1]) + QString::number(almacen);
            ventas << VentasMes(almacen, mes);
        }
    // Both arguments go in through one two-argument arg call, so text inserted for %1 is not
    // scanned again for %2. The comma after A.Obs1 needs at least one sales subquery, which the
    // loop always gives. Articles without a Stocks row are left out by the inner join; the left
    // joins keep articles that have no row for a warehouse, with null stock values.
    return QStringLiteral(
               "recreate view VDiscos(\n  %1 )\n"
               "as\n"
               "select A.CodigoArticulos, A.Denominacion, A.Referencia, A.Barras,\n"
               "  M1.Actuales, M1.Minimos, M1.VentasH, M2.Actuales, M2.Minimos, M2.VentasH,\n"
               "  ExtractDate( A.FechaAlta ), A.Proveedor1, A.Familia, A.TarifaActiva, S.PrecioUltimaC,\n"
               "  A.PrecioTarifaActiva, S.FechaUltimaCompra, S.FechaUltimaVenta, S.HistoricoC,\n"
               "  S.HistoricoV, A.Iva, A.Soporte, A.Estilo, A.Afive, A.Garantia, A.Oferta,\n"
               "  S.UnidadesI, A.Obs1,\n"
               "%2\n"
               "  from Articulos A\n"
               "  join Stocks S on S.CodigoStocks = A.CodigoArticulos\n"
               // The warehouse rows of the same period as the stock row, so no article shows twice.
               "  left join MultiAlmacen M1 on M1.Articulo = A.CodigoArticulos and M1.Almacen = 1 and M1.Periodo = S.Periodo\n"
               "  left join MultiAlmacen M2 on M2.Articulo = A.CodigoArticulos and M2.Almacen = 2 and M2.Periodo = S.Periodo ^")
        .arg(columnas.join(QStringLiteral(",\n  ")), ventas.join(QStringLiteral(",\n")));
}

}  // namespace

// Recreates VCuentas as the listed Cuentas columns under the same names; the attachment and the
// password go unused, as in every step of this file.
void THSCRIPTSFACTURACION::ScriptVistaCuentas(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, {QStringLiteral(R"(recreate view VCuentas( CodigoCuentas, Denominacion, Masa, Gasto, Periodo, TipoCuenta,
  Codigo, Obs1, Obs2, Obs3, Obs4, PlanGeneral, Ampliacion, Visible, Obsoleto )
as
select CodigoCuentas, Denominacion, Masa, Gasto, Periodo, TipoCuenta,
  Codigo, Obs1, Obs2, Obs3, Obs4, PlanGeneral, Ampliacion, Visible, Obsoleto
  from Cuentas ^)")});
}

// Customers are the accounts whose code starts with 43 or 44; with select *, the view takes the
// columns Cuentas has when the view is recreated.
void THSCRIPTSFACTURACION::ScriptVistaClientes(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, {QStringLiteral(R"(recreate view VClientes
as
select * from Cuentas
 where CodigoCuentas starting with '43'
    or CodigoCuentas starting with '44' ^)")});
}

// Supplier view with every Cuentas column, selecting account codes that start with any of the
// listed prefixes.
void THSCRIPTSFACTURACION::ScriptVistaProveedores(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, {QStringLiteral(R"(recreate view VProveedores
as
select * from Cuentas
 where CodigoCuentas starting with '40'
    or CodigoCuentas starting with '41'
    or CodigoCuentas starting with '173'
    or CodigoCuentas starting with '523'
    or CodigoCuentas starting with '174'
    or CodigoCuentas starting with '524'
    or CodigoCuentas starting with '161'
    or CodigoCuentas starting with '162'
    or CodigoCuentas starting with '17'
    or CodigoCuentas starting with '510'
    or CodigoCuentas starting with '511'
    or CodigoCuentas starting with '512'
    or CodigoCuentas starting with '513' ^)")});
}

// Bank accounts are codes starting with 57, 5200 or 5201. The view renames by position, and
// several bank fields come from Cuentas columns of other names: DirEnvio is Identificativo,
// PobEnvio CuentaRiesgo, NombreComercial Autorizado, Divisa DiasRiesgo and PaisEnvio
// PartidaPendiente. Both lists hold 30 entries and must keep the same order.
void THSCRIPTSFACTURACION::ScriptVistaBanco(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, {QStringLiteral(R"(recreate view VBanco( CodigoBanco, Denominacion, Masa, Gasto, Nif, Direccion, Postal,
  Poblacion, Telefono, Movil, EMail, Fax, Web, Identificativo, Entidad, Sucursal, DigitoControl,
  Cuenta, CuentaRiesgo, Sufijo, Obs1, Obs2, Obs3, Obs4, Autorizado, FormatoTalon, FormatoPagare,
  DiasRiesgo, Periodo, PartidaPendiente )
as
select CodigoCuentas, Denominacion, Masa, Gasto, Nif, Direccion, Postal,
  Poblacion, Telefono, Movil, EMail, Fax, Web, DirEnvio, EntidadBanco, SucursalBanco, DigitoControl,
  CuentaBanco, PobEnvio, OtrEnvio, Obs1, Obs2, Obs3, Obs4, NombreComercial, CopiasFacturas, CopiasAlbaranes,
  Divisa, Periodo, PaisEnvio
  from Cuentas
 where CodigoCuentas starting with '57'
    or CodigoCuentas starting with '5200'
    or CodigoCuentas starting with '5201' ^)")});
}

// Workers are the accounts starting with 465. Their pay data live in Cuentas columns of other
// names, matched by position: Rappel is Nomina, TantoRappel Irpf, Colaborador UltimaRef, Riesgo
// Embargo and DtoProntoPago Incentivo. These are the same columns prControlNominas reads into
// ExNomina, ExIrpf, ExUltimaRef, Embargo and Incentivo.
void THSCRIPTSFACTURACION::ScriptVistaRemuneraciones(fb::Attachment&, const QString&, fb::Script& script) {
    // prControlNominas returns one row per account from 465000000 to 465099999, and one per
    // account from 410000000 to 414099999 whose TrimM( Visible ) is not 'No'. ExUltimaRef keeps
    // the stored value unless a purchase line falls in the date range; then it takes the newest
    // line's ReferenciaCliente. Lines in the range are summed by article family into ExAnticipo,
    // ExVarios and ExMedicion, which are 0 when there are none. A negative ExEfectivo moves over:
    // -300 lowers ExTalonA by 300, sets ExTalonB to 300 and ExEfectivo to 0. ExTalonB is zeroed
    // per row, or a row with a non-negative ExEfectivo could keep the previous row's value.
    Corre(script, {QStringLiteral(R"(recreate view VRemuneraciones( CodigoCuentas, Denominacion, Masa, Gasto, Nif, Direccion,
  Numero, Postal, Poblacion, CuentaBanco, EntidadBanco, SucursalBanco, DigitoControl, FormaPago,
  Nomina, Irpf, UltimaRef, Visible, Telefono, Movil, EMail, FechaNacimiento, SeguridadSocial,
  Categoria, FechaAlta, ObraContrato, FechaBaja, Revision, FechaRevision, ProximaRevision,
  BajaEnfermedad, FechaBajaEnfermedad, AltaEnfermedad, FechaAltaEnfermedad, Formacion, Informacion,
  Epi, TipoContrato, CaducaNif, Embargo, Incentivo, Hora, Extra, SuperExtra, Otra )
as
select CodigoCuentas, Denominacion, Masa, Gasto, Nif, Direccion,
  Numero, Postal, Poblacion, CuentaBanco, EntidadBanco, SucursalBanco, DigitoControl, FormaPago,
  Rappel, TantoRappel, Colaborador, Visible, Telefono, Movil, EMail, DenEnvio, DirEnvio,
  PobEnvio, OtrEnvio, NombreBanco, NombreComercial, PermitirAlbaran, Obs1, Obs2,
  VerObservaciones, Obs3, JuntaReferencias, Obs4, Retencion, TipoFacturacion,
  CuentaPago, Pais, Contacto, Riesgo, DtoProntoPago, Hora, Extra, SuperExtra, Otra
  from Cuentas
 where CodigoCuentas starting with '465' ^)"),
                   // Only the dates bound the lines; the other ranges are taken and not used.
                   QStringLiteral(R"(create or alter procedure prControlNominas(
  InCuentaD varchar( 9 ), InCuentaH varchar( 9 ),
  InFechaD timestamp, InFechaH timestamp,
  InReferenciaD integer, InReferenciaH integer )
returns(
  ExUltimaRef integer, ExCodigo varchar( 9 ), ExVisible varchar( 2 ), ExDenominacion varchar( 50 ),
  ExNomina double precision, ExAnticipo double precision, ExVarios double precision,
  ExMedicion double precision, ExIrpf double precision, ExTalonA double precision,
  ExEfectivo double precision, ExTalonB double precision )
as
declare variable Embargo double precision;
declare variable Incentivo double precision;
declare variable Referencia integer;
begin
  for select CodigoCuentas, Denominacion, Visible, Rappel, TantoRappel, Colaborador, Riesgo, DtoProntoPago
        from Cuentas
       where ( CodigoCuentas >= '465000000' and CodigoCuentas <= '465099999' )
          or ( CodigoCuentas >= '410000000' and CodigoCuentas <= '414099999' and TrimM( Visible ) <> 'No' )
       order by CodigoCuentas, Colaborador
        into :ExCodigo, :ExDenominacion, :ExVisible, :ExNomina, :ExIrpf, :ExUltimaRef, :Embargo, :Incentivo do
  begin
    ExAnticipo = 0;
    ExVarios = 0;
    ExMedicion = 0;
    ExTalonA = 0;
    ExEfectivo = 0;
    ExTalonB = 0;
    for select first 1 L.ReferenciaCliente
          from LinCompras L, CabCompras C
         where C.Documento = L.Documento
           and L.Contrapartida = :ExCodigo
           and C.FechaAlb >= :InFechaD and C.FechaAlb <= :InFechaH
         order by C.FechaAlb desc, L.Primario desc
          into :Referencia do
      ExUltimaRef = Referencia;
    select coalesce( sum( case when A.Familia = 'Anticipo' then L.Importe else 0 end ), 0 ),
           coalesce( sum( case when A.Familia = 'Varios' then L.Importe else 0 end ), 0 ),
           coalesce( sum( case when A.Familia = 'ManoObra' then L.Importe else 0 end ), 0 )
      from LinCompras L, CabCompras C, Articulos A
     where C.Documento = L.Documento
       and A.CodigoArticulos = L.Articulo
       and L.Contrapartida = :ExCodigo
       and C.FechaAlb >= :InFechaD and C.FechaAlb <= :InFechaH
      into :ExAnticipo, :ExVarios, :ExMedicion;
    ExTalonA = Z( ExNomina ) + Z( ExAnticipo ) + Z( ExVarios ) - Z( Embargo );
    ExEfectivo = Z( ExMedicion ) - Z( ExIrpf ) - Z( ExNomina ) + Z( Incentivo );
    if ( ExEfectivo < 0 ) then
    begin
      ExTalonA = ExTalonA + ExEfectivo;
      ExTalonB = -ExEfectivo;
      ExEfectivo = 0;
    end
    if ( Z( ExMedicion ) = 0 and Z( ExIrpf ) = 0 ) then
    begin
      ExTalonA = ExTalonB;
      ExTalonB = 0;
    end
    suspend;
  end
end ^)")});
}

// Income and expense accounts are the codes that compare above '6' as text, plus codes starting
// with 475. So '600000000' qualifies (same start, longer) and so does anything starting with 7, 8
// or 9, while '6' alone does not.
void THSCRIPTSFACTURACION::ScriptVistaGastoIngreso(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, {QStringLiteral(R"(recreate view VGastoIngreso( CodigoCuentas, Denominacion )
as
select CodigoCuentas, Denominacion
  from Cuentas
 where CodigoCuentas > '6'
    or CodigoCuentas starting with '475' ^)")});
}

// One row per article, warehouse row and period: the Stocks row used is the one for the warehouse
// row's period. All three joins are inner, so an article missing its Stocks row or any
// MultiAlmacen row is not shown.
void THSCRIPTSFACTURACION::ScriptVistaAlmacen(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, {QStringLiteral(R"(recreate view VMultiAlmacen( CodigoArticulos, Denominacion, Barras, Familia, Obsoleto,
  Visible, Tarifa1, Tarifa2, Tarifa3, Tarifa4, Tarifa5, Tarifa6, Tarifa7, Tarifa8, Tarifa9,
  Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, Dto7, Dto8, Dto9, TarifaActiva, Promocion, PrecioPromocion,
  UnidadesI, PrecioI, Almacen, Iniciales, Entradas, Salidas, Compras, Ventas, VentasH, VentasA,
  Actuales, UEnero, UFebrero, UMarzo, UAbril, UMayo, UJunio, UJulio, UAgosto, USeptiembre,
  UOctubre, UNoviembre, UDiciembre, Minimos, Maximos, Limite, Periodo, Reguladas, AProducto,
  DeProducto )
as
select A.CodigoArticulos, A.Denominacion, A.Barras, A.Familia, A.Obsoleto,
  A.Visible, A.Tarifa1, A.Tarifa2, A.Tarifa3, A.Tarifa4, A.Tarifa5, A.Tarifa6, A.Tarifa7, A.Tarifa8, A.Tarifa9,
  A.Dto1, A.Dto2, A.Dto3, A.Dto4, A.Dto5, A.Dto6, A.Dto7, A.Dto8, A.Dto9, A.TarifaActiva, A.Promocion, A.PrecioPromocion,
  S.UnidadesI, S.PrecioI, M.Almacen, M.Iniciales, M.Entradas, M.Salidas, M.Compras, M.Ventas, M.VentasH, M.VentasA,
  M.Actuales, M.UEnero, M.UFebrero, M.UMarzo, M.UAbril, M.UMayo, M.UJunio, M.UJulio, M.UAgosto, M.USeptiembre,
  M.UOctubre, M.UNoviembre, M.UDiciembre, M.Minimos, M.Maximos, M.Limite, M.Periodo, M.Reguladas, M.AProducto,
  M.DeProducto
  from Articulos A, MultiAlmacen M, Stocks S
 where M.Articulo = A.CodigoArticulos
   and S.CodigoStocks = A.CodigoArticulos
   and S.Periodo = M.Periodo ^)")});
}

// Treasury accounts are the codes starting with 520 or 57, with every Cuentas column.
void THSCRIPTSFACTURACION::ScriptVistaTesoreria(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, {QStringLiteral(R"(recreate view VTesoreria
as
select * from Cuentas
 where CodigoCuentas starting with '520'
    or CodigoCuentas starting with '57' ^)")});
}

// Runs five objects in order: PrNuevoAzulejo, then the three lookup views, then VAzulejo, which
// reads them and so has to come after them. The procedure draws from GeAzulejo, one of the
// generators CreaGeneradores ensures.
void THSCRIPTSFACTURACION::ScriptVistaAzulejo(fb::Attachment&, const QString&, fb::Script& script) {
    // Format, colour and quality share the Azulejo table and are told apart by Tipo 'FOR', 'COL'
    // and 'CAL'. VAzulejo joins them inner on the article's codes, so an article whose Formato,
    // Calidad or Color code has no match is left out.
    Corre(script, {QStringLiteral(R"(create or alter procedure PrNuevoAzulejo
returns( Cod double precision )
as
begin
  Cod = gen_id( GeAzulejo, 1 );
  suspend;
end ^)"),
                   QStringLiteral(R"(recreate view VFormato( Primario, Codigo, Formato, Tipo )
as
select Primario, Codigo, Denominacion, Tipo
  from Azulejo
 where Tipo = 'FOR' ^)"),
                   QStringLiteral(R"(recreate view VColor( Primario, Codigo, Color, Tipo )
as
select Primario, Codigo, Denominacion, Tipo
  from Azulejo
 where Tipo = 'COL' ^)"),
                   QStringLiteral(R"(recreate view VCalidad( Primario, Codigo, Calidad, Tipo )
as
select Primario, Codigo, Denominacion, Tipo
  from Azulejo
 where Tipo = 'CAL' ^)"),
                   QStringLiteral(R"(recreate view VAzulejo( CodigoArticulos, Denominacion, Formato, Calidad, Color, Modelo,
  Visible, Obsoleto, Tipo )
as
select A.CodigoArticulos, A.Denominacion, F.Formato, Q.Calidad, C.Color, A.Modelo,
  A.Visible, A.Obsoleto, A.Tipo
  from Articulos A, VFormato F, VCalidad Q, VColor C
 where F.Codigo = A.Formato
   and Q.Codigo = A.Calidad
   and C.Codigo = A.Color ^)")});
}

// VDiscos is built by VistaDiscos. VTraspasesDisco lists transfers with the stock and minimums of
// warehouses 1 and 2 for the transfer's period; all its joins are left joins, so a transfer still
// shows, with nulls, when its article, a warehouse or a MultiAlmacen row is missing.
void THSCRIPTSFACTURACION::ScriptVistaDisco(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, {VistaDiscos(), QStringLiteral(R"(recreate view VTraspasesDisco( Primario, Traspase, Fecha, Articulo, Denominacion,
  Referencia, Estilo, Origen, Destino, Unidades, NombreOrigen, NombreDestino,
  Actuales1, Actuales2, Minimos1, Minimos2 )
as
select T.Primario, T.Traspase, T.Fecha, T.Articulo, A.Denominacion,
  A.Referencia, A.Estilo, T.Origen, T.Destino, T.Unidades, O.Denominacion, D.Denominacion,
  M1.Actuales, M2.Actuales, M1.Minimos, M2.Minimos
  from Traspases T
  left join Articulos A on A.CodigoArticulos = T.Articulo
  left join Almacenes O on O.CodigoAlmacenes = T.Origen
  left join Almacenes D on D.CodigoAlmacenes = T.Destino
  left join MultiAlmacen M1 on M1.Articulo = T.Articulo and M1.Almacen = 1 and M1.Periodo = T.Periodo
  left join MultiAlmacen M2 on M2.Articulo = T.Articulo and M2.Almacen = 2 and M2.Periodo = T.Periodo
 where T.Primario is not null ^)")});
}

// Reales is UnidadesA plus PendientesRecibir less PendientesServir, and APedir is Limite less
// Reales, all through Z: a Z( Limite ) of 20 and Reales of 12 give APedir 8. The Minimos column
// shows A.Limite. Rows are not limited to a positive APedir, only to articles with non-zero Z(
// Minimos ) and Z( Limite ), and each article gets one row per Stocks row.
void THSCRIPTSFACTURACION::ScriptVistaArticuloPedidoBajoMinimo(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, {QStringLiteral(R"(recreate view VArticuloPedidoBajoMinimo( CodigoArticulos, Denominacion, Familia, Referencia,
  Proveedor, PrecioUltimaC, Iva, Periodo, Minimos, Reales, APedir )
as
select A.CodigoArticulos, A.Denominacion, A.Familia, A.Referencia,
  A.Proveedor1, S.PrecioUltimaC, A.Iva, S.Periodo, A.Limite,
  Z( S.UnidadesA ) + Z( S.PendientesRecibir ) - Z( S.PendientesServir ),
  Z( A.Limite ) - ( Z( S.UnidadesA ) + Z( S.PendientesRecibir ) - Z( S.PendientesServir ) )
  from Articulos A, Stocks S
 where S.CodigoStocks = A.CodigoArticulos
   and Z( A.Minimos ) <> 0
   and Z( A.Limite ) <> 0 ^)")});
}

// Agenda: every account typed 'CLI' or 'PRO', with all Cuentas columns.
void THSCRIPTSFACTURACION::ScriptVistaAgenda(fb::Attachment&, const QString&, fb::Script& script) {
    Corre(script, {QStringLiteral(R"(recreate view VAgenda
as
select * from Cuentas
 where TipoCuenta = 'CLI'
    or TipoCuenta = 'PRO' ^)")});
}
