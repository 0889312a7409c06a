// Server sources of listings, statistics and labels: sales and purchases by cost level into the
// user's work table, a supplier campaign, units per customer reference, references without sales,
// sales per reference location, sales yield against the last purchase cost, goods-receipt labels,
// a year month by month and the yearly units of recurring items. Only two write:
// prEstadisticaCosteNivel fills its work table and prRendimiento stamps the cost of sales lines and
// first suppliers before it reports; callers rely on both.
#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

#include <QString>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"

namespace {

// The month of a header: its Mes as a number, 0 when empty or not a number.
QString MesCabecera(const char* alias) {
    // Returns an SQL expression, not a value, with alias put at both %1 markers: for alias C and
    // Mes ' 07' it yields 7, for 'X' it yields 0. An empty Mes also yields 0, because '+' needs at
    // least one digit, so the cast never sees text it cannot read. A header with such a Mes then
    // falls outside any month range that starts at 1.
    return QStringLiteral(
               "case when TrimM( %1.Mes ) similar to '[0-9]+' then cast( TrimM( %1.Mes ) as integer ) else 0 end")
        .arg(QLatin1String(alias));
}

// Position carries the month: index i is month i + 1. PonMes pairs them by that index, and the
// names must match the month output columns declared by prEstadisticaMensual.
const char* const kMeses[] = {"ExEnero", "ExFebrero", "ExMarzo",      "ExAbril",   "ExMayo",      "ExJunio",
                              "ExJulio", "ExAgosto",  "ExSeptiembre", "ExOctubre", "ExNoviembre", "ExDiciembre"};

// Puts Importe in the column of month Mes and 0 in the others.
QString PonMes(const QString& sangria) {
    // Output variables keep their values between suspends, so every month column is first set to
    // 0. Without this, a row would still show the amount an earlier row put in another month.
    QString t;
    for (const char* m : kMeses) t += sangria + QStringLiteral("%1 = 0;\n").arg(QLatin1String(m));
    // Builds one if / else-if chain: i = 0 gives "if ( Mes = 1 ) then ExEnero = Importe;" and i =
    // 2 gives "else if ( Mes = 3 ) then ExMarzo = Importe;". A Mes outside 1..12 matches no
    // branch, so the row is all zeros. Each line ends in a newline so the text can sit directly
    // before a suspend.
    for (int i = 0; i < 12; ++i)
        t += sangria + QStringLiteral("%1if ( Mes = %2 ) then %3 = Importe;\n")
                           .arg(i == 0 ? QString() : QStringLiteral("else "))
                           .arg(i + 1)
                           .arg(QLatin1String(kMeses[i]));
    return t;
}

// Each element is a whole statement ending in "^", passed on separately by Todas.
// prEstadisticaCosteNivel only inserts, so a user's rows pile up across runs until
// prEstadisticaCosteNivelBorra deletes them. A level combination found in both sales and purchases
// gives two rows, one filling Ventas and one filling Compras. A document counts when either its
// invoice date or its delivery-note date is inside the inclusive window. PrProveedorCampana groups
// purchases by article and takes max() of supplier code and name separately. Its sales figures
// come from every sales line of the article, with Z turning an empty sum into 0.
const char* const kCosteNivel[] = {
    R"(create or alter procedure prEstadisticaCosteNivel( InUsuario integer,
  InNivel1D double precision, InNivel1H double precision, InNivel2D double precision, InNivel2H double precision,
  InNivel3D double precision, InNivel3H double precision, InArticuloD varchar( 20 ), InArticuloH varchar( 20 ),
  InFechaD timestamp, InFechaH timestamp )
as
declare variable Nivel1 double precision;
declare variable Nivel2 double precision;
declare variable Nivel3 double precision;
declare variable Importe double precision;
begin
  for select L.UnidadesA, L.UnidadesB, L.UnidadesC, sum( Z( L.Importe ) )
        from LinVentas L join CabVentas C on C.Documento = L.Documento
       where L.Articulo between :InArticuloD and :InArticuloH
         and L.UnidadesA between :InNivel1D and :InNivel1H
         and L.UnidadesB between :InNivel2D and :InNivel2H
         and L.UnidadesC between :InNivel3D and :InNivel3H
         and ( ( C.FechaFra is not null and C.FechaFra between :InFechaD and :InFechaH )
            or ( C.FechaAlb is not null and C.FechaAlb between :InFechaD and :InFechaH ) )
       group by L.UnidadesA, L.UnidadesB, L.UnidadesC
       order by L.UnidadesA, L.UnidadesB, L.UnidadesC
        into :Nivel1, :Nivel2, :Nivel3, :Importe do
    insert into EstadisticaNivel( Usuario, Nivel1, Nivel2, Nivel3, Ventas )
    values( :InUsuario, :Nivel1, :Nivel2, :Nivel3, :Importe );

  for select L.UnidadesA, L.UnidadesB, L.UnidadesC, sum( Z( L.Importe ) )
        from LinCompras L join CabCompras C on C.Documento = L.Documento
       where L.Articulo between :InArticuloD and :InArticuloH
         and L.UnidadesA between :InNivel1D and :InNivel1H
         and L.UnidadesB between :InNivel2D and :InNivel2H
         and L.UnidadesC between :InNivel3D and :InNivel3H
         and ( ( C.FechaFra is not null and C.FechaFra between :InFechaD and :InFechaH )
            or ( C.FechaAlb is not null and C.FechaAlb between :InFechaD and :InFechaH ) )
       group by L.UnidadesA, L.UnidadesB, L.UnidadesC
       order by L.UnidadesA, L.UnidadesB, L.UnidadesC
        into :Nivel1, :Nivel2, :Nivel3, :Importe do
    insert into EstadisticaNivel( Usuario, Nivel1, Nivel2, Nivel3, Compras )
    values( :InUsuario, :Nivel1, :Nivel2, :Nivel3, :Importe );
end ^)",
    R"(create or alter procedure prEstadisticaCosteNivelBorra( InUsuario integer )
as
begin
  delete from EstadisticaNivel where Usuario = :InUsuario;
end ^)",
    // The article itself is not among the results; the listing shows the campaign per supplier.
    R"(create or alter procedure PrProveedorCampana( InFechaD timestamp, InFechaH timestamp )
returns( ExProveedor integer, ExDenominacion varchar( 40 ), ExCompras double precision,
  ExVentas double precision, ExImporte double precision )
as
declare variable Articulo varchar( 20 );
begin
  for select L.Articulo, max( C.Codigo ), max( C.Denominacion ), sum( Z( L.TotalUnidades ) )
        from LinCompras L join CabCompras C on C.Documento = L.Documento
       where C.FechaFra between :InFechaD and :InFechaH
       group by L.Articulo
        into :Articulo, :ExProveedor, :ExDenominacion, :ExCompras do
  begin
    ExVentas = 0;
    ExImporte = 0;
    select Z( sum( TotalUnidades ) ), Z( sum( Importe ) ) from LinVentas where Articulo = :Articulo
      into :ExVentas, :ExImporte;
    suspend;
  end
end ^)",
};

// Line names are 60 characters wide: the name column carries them whole.
QStringList EspecialUnidades() {
    // Sales and purchases go out as separate rows in one result: sales rows carry ExPagadas 0 and
    // purchase rows carry ExFacturadas 0. A reference with both therefore appears twice. Sales
    // take ReferenciaCliente from the header, purchases from the line. Mes is compared with TrimM
    // applied on both sides.
    return esquema::LineasSentenciaConBlanco(
        QStringLiteral(R"(create or alter procedure prEspecialUnidades( InPeriodo varchar( 4 ), InMes varchar( 2 ) )
returns( ExReferenciaCliente integer, ExMes varchar( 2 ), ExArticulo varchar( 20 ), ExDenominacion varchar( 60 ),
  ExFacturadas double precision, ExPagadas double precision )
as
begin
  for select C.ReferenciaCliente, C.Mes, L.Articulo, L.Denominacion, sum( Z( L.TotalUnidades ) )
        from CabVentas C join LinVentas L on L.Documento = C.Documento
       where C.Periodo = :InPeriodo and TrimM( C.Mes ) = TrimM( :InMes )
       group by C.ReferenciaCliente, C.Mes, L.Articulo, L.Denominacion
        into :ExReferenciaCliente, :ExMes, :ExArticulo, :ExDenominacion, :ExFacturadas do
  begin
    ExPagadas = 0;
    suspend;
  end
  for select L.ReferenciaCliente, C.Mes, L.Articulo, L.Denominacion, sum( Z( L.TotalUnidades ) )
        from CabCompras C join LinCompras L on L.Documento = C.Documento
       where C.Periodo = :InPeriodo and TrimM( C.Mes ) = TrimM( :InMes )
       group by L.ReferenciaCliente, C.Mes, L.Articulo, L.Denominacion
        into :ExReferenciaCliente, :ExMes, :ExArticulo, :ExDenominacion, :ExPagadas do
  begin
    ExFacturadas = 0;
    suspend;
  end
end ^)"));
}

// Emits every visible reference of every customer, not only the unsold ones. ExCabeceras holds the
// matching count, and a reference without sales in the range shows 0. count( C.Factura ) counts
// joined lines, so a header with three lines in the article range adds 3. Headers with a null
// Factura add nothing. The month comes from MesCabecera, so an unreadable Mes counts as month 0.
QStringList ReferenciaSinVenta() {
    return esquema::LineasSentenciaConBlanco(
        QStringLiteral(
            R"(create or alter procedure prReferenciaSinVenta( InPeriodo varchar( 4 ), InMesD integer, InMesH integer,
  InArticuloD varchar( 20 ), InArticuloH varchar( 20 ) )
returns( ExCodigo integer, ExDenominacion varchar( 50 ), ExReferencia integer, ExNombre varchar( 50 ),
  ExCabeceras integer )
as
begin
  for select Codigo, Denominacion from VClientes order by Codigo
        into :ExCodigo, :ExDenominacion do
    for select CodigoReferenciasClientes, Denominacion from ReferenciasClientes
         where Cliente = :ExCodigo and TrimM( Visible ) <> 'No'
         order by CodigoReferenciasClientes
          into :ExReferencia, :ExNombre do
    begin
      ExCabeceras = 0;
      select count( C.Factura ) from CabVentas C join LinVentas L on L.Documento = C.Documento
       where C.ReferenciaCliente = :ExReferencia and C.Periodo = :InPeriodo
         and %1 between :InMesD and :InMesH
         and L.Articulo between :InArticuloD and :InArticuloH
        into :ExCabeceras;
      suspend;
    end
end ^)")
            .arg(MesCabecera("C")));
}

// The same pass runs twice: first for the current period, filling ExActual and zeroing ExAnterior,
// then for the earlier period the other way round. A location with 100 this year and 80 last year
// gives rows (100, 0) and (0, 80). Months go up to InMes inclusive. References with a blank
// Ubicacion3 are left out.
QStringList ComparaReferenciasUbicacion() {
    // Markers: %1 is the period parameter name (it becomes :InActual or :InAnterior), %2 the month
    // expression, %3 the column that gets the rounded amount and %4 the column set to 0. The
    // four-argument arg replaces them all in one pass, so text it inserts is not scanned again for
    // markers.
    QString pasada = QStringLiteral(R"(  for select R.Ubicacion3, C.Denominacion, R.Denominacion, sum( Z( L.Importe ) )
        from CabVentas C
        join ReferenciasClientes R on R.CodigoReferenciasClientes = C.ReferenciaCliente
        join LinVentas L on L.Documento = C.Documento
       where C.Codigo = :InCliente and TrimM( R.Ubicacion3 ) <> '' and C.Periodo = :%1
         and %2 <= :InMes
       group by R.Ubicacion3, C.Denominacion, R.Denominacion
        into :ExUbicacion, :ExCliente, :ExDenominacion, :Importe do
  begin
    %3 = Round( Importe, 2 );
    %4 = 0;
    suspend;
  end
)");
    // The order is header, current-period pass, earlier-period pass, then the closing "end ^".
    // That is the order in which the rows come out.
    return esquema::LineasSentenciaConBlanco(
        QStringLiteral(R"(create or alter procedure prComparaRefenciasUbicacion( InCliente integer, InMes integer,
  InActual varchar( 4 ), InAnterior varchar( 4 ) )
returns( ExCliente varchar( 60 ), ExUbicacion varchar( 50 ), ExActual double precision, ExAnterior double precision,
  ExDenominacion varchar( 60 ) )
as
declare variable Importe double precision;
begin
)") +
        pasada.arg(QStringLiteral("InActual"), MesCabecera("C"), QStringLiteral("ExActual"),
                   QStringLiteral("ExAnterior")) +
        pasada.arg(QStringLiteral("InAnterior"), MesCabecera("C"), QStringLiteral("ExAnterior"),
                   QStringLiteral("ExActual")) +
        QStringLiteral("end ^"));
}

// The sales lines of the yield: of the period, invoiced in the window or, not invoiced, delivered
// in it, with article, customer and family in range.
const char* const kVentasRendimiento = R"(from LinVentas L
        join CabVentas C on C.Documento = L.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
       where C.Periodo = :InPeriodo
         and ( ( C.FechaFra is not null and C.FechaFra between :InFechaD and :InFechaH )
            or ( C.FechaFra is null and C.FechaAlb between :InFechaD and :InFechaH ) )
         and TrimM( L.Articulo ) between :InArticuloD and :InArticuloH
         and C.Codigo between :InClienteD and :InClienteH
         and A.Familia between :InFamiliaD and :InFamiliaH)";

// The first suppliers go newest purchase first and an article takes one only while it has none,
// so the article ends with the supplier of its newest purchase; setting it at every visit would
// leave the oldest one.
QStringList Rendimiento() {
    // After the supplier stage, each sales line whose article code and name have no '$' gets a
    // cost. The cost is the newest purchase unit price dated on or before the sale: once by
    // delivery-note date and once by invoice date. The invoice price wins when its date is not
    // earlier, so ties go to it. For example, a delivery-note match on 10 March at 2.50 and an
    // invoice match on 15 March at 2.40 store 2.40. The variables are reset on every line because
    // a first-1 select that finds nothing leaves them untouched. With no match, both dates stay at
    // 2001-01-01, and the invoice price, 0, is stored. In the last stage, ExPorcentaje is the
    // markup over cost: sales 120 and cost 100 give 20.00. A zero cost gives 0 rather than a
    // division. kVentasRendimiento fills both %1 markers.
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prRendimiento( InFechaD timestamp, InFechaH timestamp,
  InArticuloD varchar( 20 ), InArticuloH varchar( 20 ), InFamiliaD varchar( 20 ), InFamiliaH varchar( 20 ),
  InClienteD integer, InClienteH integer, InProveedorD integer, InProveedorH integer, InPeriodo varchar( 4 ) )
returns( ExArticulo varchar( 20 ), ExFamilia varchar( 20 ), ExDenominacion varchar( 30 ),
  ExTotalUnidades double precision, ExVenta double precision, ExCoste double precision,
  ExDiferencia double precision, ExPorcentaje double precision )
as
declare variable Articulo varchar( 20 );
declare variable Proveedor integer;
declare variable Primario double precision;
declare variable FechaAlb timestamp;
declare variable FechaFra timestamp;
declare variable PrecioAlb double precision;
declare variable PrecioFra double precision;
declare variable FechaAlbC timestamp;
declare variable FechaFraC timestamp;
declare variable Nombre varchar( 50 );
begin
  for select L.Articulo, C.Codigo
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
       where C.Periodo = :InPeriodo and Z( A.Proveedor1 ) = 0 and C.Codigo is not null
       order by C.Documento desc
        into :Articulo, :Proveedor do
    update Articulos set Proveedor1 = :Proveedor
     where CodigoArticulos = :Articulo and Z( Proveedor1 ) = 0;

  for select L.Primario, L.Articulo, C.FechaAlb, C.FechaFra
        %1
         and position( '$' in L.Articulo ) = 0 and position( '$' in coalesce( A.Denominacion, '' ) ) = 0
        into :Primario, :Articulo, :FechaAlb, :FechaFra do
  begin
    PrecioAlb = 0;
    PrecioFra = 0;
    FechaAlbC = '2001-01-01';
    FechaFraC = '2001-01-01';
    select first 1 Round( LC.Importe / LC.TotalUnidades, 2 ), CC.FechaAlb
      from LinCompras LC join CabCompras CC on CC.Documento = LC.Documento
     where LC.Articulo = :Articulo and Z( LC.TotalUnidades ) <> 0 and Z( LC.Importe ) <> 0
       and CC.FechaAlb <= :FechaAlb
     order by CC.FechaAlb desc
      into :PrecioAlb, :FechaAlbC;
    select first 1 Round( LC.Importe / LC.TotalUnidades, 2 ), CC.FechaFra
      from LinCompras LC join CabCompras CC on CC.Documento = LC.Documento
     where LC.Articulo = :Articulo and Z( LC.TotalUnidades ) <> 0 and Z( LC.Importe ) <> 0
       and CC.FechaFra <= :FechaFra
     order by CC.FechaFra desc
      into :PrecioFra, :FechaFraC;
    if ( FechaAlbC <= FechaFraC ) then
      update LinVentas set UltimaCompra = :PrecioFra where Primario = :Primario;
    else
      update LinVentas set UltimaCompra = :PrecioAlb where Primario = :Primario;
  end

  for select L.Articulo, A.Familia, A.Denominacion, sum( Z( L.TotalUnidades ) ), sum( Z( L.Importe ) ),
             sum( Z( L.UltimaCompra ) * Z( L.TotalUnidades ) )
        %1
       group by L.Articulo, A.Familia, A.Denominacion
        into :ExArticulo, :ExFamilia, :Nombre, :ExTotalUnidades, :ExVenta, :ExCoste do
  begin
    ExDenominacion = substring( Nombre from 1 for 30 );
    ExDiferencia = ExVenta - ExCoste;
    ExPorcentaje = 0;
    if ( ExCoste <> 0 ) then
      ExPorcentaje = Round( ExDiferencia * 100 / ExCoste, 2 );
    suspend;
  end
end ^)")
                      .arg(QLatin1String(kVentasRendimiento)));
}

// prPreparaEtiquetasEntrada repeats each purchase line once per unit, rounded: 2.4 units give two
// rows, and zero, null or negative units give none. prEtiquetasEntrada selects from it, so it must
// be created first, and it packs those rows InHorizontales at a time into up to four column pairs.
// With InHorizontales 3 and seven labels, it emits rows of 3, 3 and then 1, the last through the
// final suspend. prEtiquetasEntradaTarifa rounds units up (2.1 gives three rows) and numbers rows
// 1, 2, 3 across the whole result. It takes the highest-numbered nonzero rate, checking Tarifa8
// first.
const char* const kEtiquetas[] = {
    R"(create or alter procedure prPreparaEtiquetasEntrada( InPeriodo varchar( 4 ), InEntradaD varchar( 6 ),
  InEntradaH varchar( 6 ), InAlbaranD varchar( 6 ), InAlbaranH varchar( 6 ), InHorizontales integer )
returns( ExArticulo varchar( 20 ), ExDenominacion varchar( 60 ) )
as
declare variable Unidades double precision;
declare variable Veces integer;
begin
  for select L.Articulo, L.Denominacion, L.TotalUnidades
        from LinCompras L join CabCompras C on C.Documento = L.Documento
       where C.Periodo = :InPeriodo and C.Entrada between :InEntradaD and :InEntradaH
       order by L.Articulo desc
        into :ExArticulo, :ExDenominacion, :Unidades do
  begin
    Veces = cast( Round( Z( Unidades ), 0 ) as integer );
    while ( Veces > 0 ) do
    begin
      suspend;
      Veces = Veces - 1;
    end
  end
end ^)",
    R"(create or alter procedure prEtiquetasEntrada( InPeriodo varchar( 4 ), InEntradaD varchar( 6 ),
  InEntradaH varchar( 6 ), InAlbaranD varchar( 6 ), InAlbaranH varchar( 6 ), InHorizontales integer )
returns( ExArticulo01 varchar( 20 ), ExDenominacion01 varchar( 60 ), ExArticulo02 varchar( 20 ),
  ExDenominacion02 varchar( 60 ), ExArticulo03 varchar( 20 ), ExDenominacion03 varchar( 60 ),
  ExArticulo04 varchar( 20 ), ExDenominacion04 varchar( 60 ) )
as
declare variable Articulo varchar( 20 );
declare variable Denominacion varchar( 60 );
declare variable Cuenta integer;
begin
  ExArticulo01 = ''; ExDenominacion01 = ''; ExArticulo02 = ''; ExDenominacion02 = '';
  ExArticulo03 = ''; ExDenominacion03 = ''; ExArticulo04 = ''; ExDenominacion04 = '';
  Cuenta = 0;
  for select ExArticulo, ExDenominacion
        from prPreparaEtiquetasEntrada( :InPeriodo, :InEntradaD, :InEntradaH, :InAlbaranD, :InAlbaranH, :InHorizontales )
       order by ExArticulo desc
        into :Articulo, :Denominacion do
  begin
    Cuenta = Cuenta + 1;
    if ( Cuenta = 1 ) then
    begin
      ExArticulo01 = Articulo; ExDenominacion01 = Denominacion;
    end
    else if ( Cuenta = 2 ) then
    begin
      ExArticulo02 = Articulo; ExDenominacion02 = Denominacion;
    end
    else if ( Cuenta = 3 ) then
    begin
      ExArticulo03 = Articulo; ExDenominacion03 = Denominacion;
    end
    else if ( Cuenta = 4 ) then
    begin
      ExArticulo04 = Articulo; ExDenominacion04 = Denominacion;
    end
    if ( Cuenta = InHorizontales ) then
    begin
      suspend;
      ExArticulo01 = ''; ExDenominacion01 = ''; ExArticulo02 = ''; ExDenominacion02 = '';
      ExArticulo03 = ''; ExDenominacion03 = ''; ExArticulo04 = ''; ExDenominacion04 = '';
      Cuenta = 0;
    end
  end
  suspend;
end ^)",
    R"(create or alter procedure prEtiquetasEntradaTarifa( InEntradaD varchar( 6 ), InEntradaH varchar( 6 ),
  InPeriodo varchar( 4 ) )
returns( ExPrimario integer, ExArticulo varchar( 20 ), ExDenominacion varchar( 50 ), ExTarifa double precision,
  ExUnidades double precision )
as
declare variable Unidades double precision;
declare variable Veces integer;
declare variable T1 double precision;
declare variable T2 double precision;
declare variable T3 double precision;
declare variable T4 double precision;
declare variable T5 double precision;
declare variable T6 double precision;
declare variable T7 double precision;
declare variable T8 double precision;
begin
  ExPrimario = 0;
  ExUnidades = 1;
  for select L.Articulo, A.Denominacion, L.TotalUnidades,
             A.Tarifa1, A.Tarifa2, A.Tarifa3, A.Tarifa4, A.Tarifa5, A.Tarifa6, A.Tarifa7, A.Tarifa8
        from LinCompras L
        join CabCompras C on C.Documento = L.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
       where C.Periodo = :InPeriodo and C.Entrada between :InEntradaD and :InEntradaH
       order by L.Articulo
        into :ExArticulo, :ExDenominacion, :Unidades, :T1, :T2, :T3, :T4, :T5, :T6, :T7, :T8 do
  begin
    if ( Z( T8 ) <> 0 ) then ExTarifa = T8;
    else if ( Z( T7 ) <> 0 ) then ExTarifa = T7;
    else if ( Z( T6 ) <> 0 ) then ExTarifa = T6;
    else if ( Z( T5 ) <> 0 ) then ExTarifa = T5;
    else if ( Z( T4 ) <> 0 ) then ExTarifa = T4;
    else if ( Z( T3 ) <> 0 ) then ExTarifa = T3;
    else if ( Z( T2 ) <> 0 ) then ExTarifa = T2;
    else if ( Z( T1 ) <> 0 ) then ExTarifa = T1;
    Veces = cast( ceiling( Z( Unidades ) ) as integer );
    while ( Veces > 0 ) do
    begin
      ExPrimario = ExPrimario + 1;
      suspend;
      Veces = Veces - 1;
    end
  end
end ^)",
};

// Due-bill rows belong to no customer or article: they carry the month, as two digits, as code.
QStringList EstadisticaMensual() {
    // Two indents because the chains are spliced at different depths: inside the for-do bodies of
    // the invoice and article sections, and directly in the while body of the due-bill section.
    const QString ponMes = PonMes(QStringLiteral("      "));
    const QString ponMesDue = PonMes(QStringLiteral("    "));
    // The digit at the front of ExTipo sorts the three sections in order: invoices by customer,
    // then articles, then due bills. Each month is a separate query, so a customer billed in three
    // months gives three rows, each with one month filled. Only headers with a non-blank Factura
    // count. Due bills are taken by the calendar year named in InPeriodo: a month with Cobro 300
    // and Cobrado 120 gives a '3Vencidos' row of 120 and a '3PorVencer' row of 180. A month with
    // no bills puts null, not 0, in its column.
    QString t = QStringLiteral(
        R"(create or alter procedure prEstadisticaMensual( InMesD integer, InMesH integer, InPeriodo varchar( 4 ) )
returns( ExTipo varchar( 10 ), ExCodigo varchar( 20 ), ExDenominacion varchar( 60 ),
  ExEnero double precision, ExFebrero double precision, ExMarzo double precision, ExAbril double precision,
  ExMayo double precision, ExJunio double precision, ExJulio double precision, ExAgosto double precision,
  ExSeptiembre double precision, ExOctubre double precision, ExNoviembre double precision,
  ExDiciembre double precision )
as
declare variable Mes integer;
declare variable Importe double precision;
declare variable Cliente integer;
declare variable Ano integer;
declare variable Recibos integer;
declare variable Cobro double precision;
declare variable Cobrado double precision;
begin
  ExTipo = '1Facturas';
  Mes = 1;
  while ( Mes <= 12 ) do
  begin
    for select C.Codigo, C.Denominacion, sum( Z( T.Totales ) )
          from CabVentas C join TotVentas T on T.Documento = C.Documento
         where C.Periodo = :InPeriodo and TrimM( C.Factura ) <> '' and %1 = :Mes
         group by C.Codigo, C.Denominacion
          into :Cliente, :ExDenominacion, :Importe do
    begin
      ExCodigo = Cliente;
%2      suspend;
    end
    Mes = Mes + 1;
  end

  ExTipo = '2Articulos';
  Mes = 1;
  while ( Mes <= 12 ) do
  begin
    for select L.Articulo, L.Denominacion, sum( L.Importe )
          from CabVentas C join LinVentas L on L.Documento = C.Documento
         where C.Periodo = :InPeriodo and TrimM( C.Factura ) <> '' and %1 = :Mes and Z( L.Importe ) <> 0
         group by L.Articulo, L.Denominacion
          into :ExCodigo, :ExDenominacion, :Importe do
    begin
%2      suspend;
    end
    Mes = Mes + 1;
  end

  Ano = cast( TrimM( InPeriodo ) as integer );
  ExDenominacion = '';
  Mes = 1;
  while ( Mes <= 12 ) do
  begin
    Recibos = 0;
    Cobro = null;
    Cobrado = null;
    select count( * ), sum( Cobro ), sum( Cobrado ) from Tesoreria
     where extract( year from Vencimiento ) = :Ano and extract( month from Vencimiento ) = :Mes
      into :Recibos, :Cobro, :Cobrado;
    ExCodigo = lpad( cast( Mes as varchar( 2 ) ), 2, '0' );
    ExTipo = '3Vencidos';
    Importe = null;
    if ( Recibos > 0 ) then Importe = Z( Cobrado );
%3    suspend;
    ExTipo = '3PorVencer';
    Importe = null;
    if ( Recibos > 0 ) then Importe = Z( Cobro ) - Z( Cobrado );
%3    suspend;
    Mes = Mes + 1;
  end
end ^)");
    // %1, the month test on header C, and %2 each appear twice and are filled everywhere they
    // occur. %3 fills both due-bill spots.
    return esquema::LineasSentenciaConBlanco(t.arg(MesCabecera("C"), ponMes, ponMesDue));
}

// Four passes turn a recurring item into yearly units by multiplying by its occurrences per year.
// For example, Mensual with 2 units gives 24. ExPrecio stays the unit price and is not multiplied.
// Rows whose Tipo is none of the four strings never appear, and Z turns a null Unidades into 0.
const char* const kCuotasAnuales = R"(create or alter procedure PRCuotasAnuales
returns( ExCliente integer, ExDenominacion varchar( 50 ), ExUnidades double precision, ExPrecio double precision,
  ExRepresentante integer, ExSubCoste integer, ExArticulo varchar( 20 ) )
as
declare variable Pasada integer;
declare variable Tipo varchar( 10 );
declare variable Veces integer;
begin
  Pasada = 1;
  while ( Pasada <= 4 ) do
  begin
    if ( Pasada = 1 ) then begin Tipo = 'Anual'; Veces = 1; end
    else if ( Pasada = 2 ) then begin Tipo = 'Semestral'; Veces = 2; end
    else if ( Pasada = 3 ) then begin Tipo = 'Trimestral'; Veces = 4; end
    else begin Tipo = 'Mensual'; Veces = 12; end
    for select P.Cliente, V.Denominacion, Z( P.Unidades ) * :Veces, P.Precio, V.Representante, V.SubCoste, P.Articulo
          from Periodicos P join VClientes V on V.Codigo = P.Cliente
         where P.Tipo = :Tipo
          into :ExCliente, :ExDenominacion, :ExUnidades, :ExPrecio, :ExRepresentante, :ExSubCoste, :ExArticulo do
      suspend;
    Pasada = Pasada + 1;
  end
end ^)";

// N is deduced from the array, so an element added to kCosteNivel or kEtiquetas is included with
// no other edit. Elements are handed on one at a time, in array order, read as UTF-8.
template <size_t N>
QStringList Todas(const char* const (&objetos)[N]) {
    QStringList l;
    for (const char* o : objetos) l << esquema::LineasSentenciaConBlanco(QString::fromUtf8(o));
    return l;
}

}  // namespace

namespace esquema {

QStringList ObjetosListadosEtiquetas() {
    // The parts are joined in this fixed order, and within kEtiquetas prPreparaEtiquetasEntrada
    // must stay ahead of prEtiquetasEntrada, which selects from it. Only prEstadisticaCosteNivel,
    // prEstadisticaCosteNivelBorra and prRendimiento change data; every other procedure here only
    // reads.
    return Todas(kCosteNivel) + EspecialUnidades() + ReferenciaSinVenta() + ComparaReferenciasUbicacion() +
           Rendimiento() + Todas(kEtiquetas) + EstadisticaMensual() + esquema::LineasSentenciaConBlanco(QString::fromUtf8(kCuotasAnuales));
}

}  // namespace esquema
