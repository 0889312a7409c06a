// The movements and holdings of articles as selectable procedures for the extract screens and the
// stock listings: the article extract (whole firm or one warehouse), units per tone and calibre,
// sales per article with its supplier, collaborators' stock and the loyalty-points history. They
// read only; signs follow the stock (in positive, out negative) and the readers sum and order.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsEstadisticas.h"
#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

namespace {

// Line texts are 60 wide and the outgoing transfer text is the number, two blanks and a
// destination of any width, so both results are as wide as what they carry.
const char* const kResultadosExtracto = R"sql(returns( ExArticulo varchar( 20 ), ExDenominacion varchar( 60 ), ExFecha date,
         ExFactura varchar( 6 ), ExAlbaran varchar( 6 ), ExTercero varchar( 50 ),
         ExUnidades double precision, ExArrastre double precision, ExPrecio double precision,
         ExDescuento double precision, ExOrden varchar( 6 ), ExTraspase varchar( 20 ),
         ExTipo varchar( 1 ), ExReferenciaCliente integer )
as
declare variable FechaDoc varchar( 4 );
declare variable Desde date;
declare variable Hasta date;
begin
  ExArticulo = InArticulo;
  Desde = cast( '01/01/' || InPeriodo as date );
  Hasta = dateadd( 1 year to Desde );)sql";

// The document date is its day and month (DDMM) in the period's year; none when it is missing.
const char* const kFechaDocumento = R"sql(    ExFecha = null;
    if ( char_length( TrimM( FechaDoc ) ) = 4 ) then
      ExFecha = cast( InPeriodo || '-' || substring( FechaDoc from 3 for 2 ) || '-' ||
                      substring( FechaDoc from 1 for 2 ) as date );)sql";

// Builds the full text of one procedure: PrExtractoArticulo over the whole firm when almacen is
// false, or PrExtractoArticuloMulti with an extra InAlmacen parameter when true. The body is a
// chain of for-select passes, each opened by the clearing text and its ExTipo. They run in this
// order: initial stock I, regularisations R, purchases C, sales V, production S and, per warehouse
// only, transfers T out and then in. Every pass suspends one row per source row, so the caller
// gets the passes one after another and does its own ordering.
QString Extracto(bool almacen) {
    // Between passes: the warehouse extract also clears the reference, order and transfer.
    const QString limpia = almacen ? QStringLiteral("  ExFactura = ''; ExAlbaran = ''; ExTercero = ''; ExOrden = ''; "
                                                    "ExTraspase = ''; ExReferenciaCliente = 0;\n"
                                                    "  ExUnidades = 0; ExPrecio = 0; ExDescuento = 0;\n")
                                   : QStringLiteral("  ExFactura = ''; ExAlbaran = ''; ExTercero = '';\n"
                                                    "  ExUnidades = 0; ExPrecio = 0; ExDescuento = 0;\n");
    // Gives the warehouse condition for a table alias, so enAlmacen('R') is " and Z( R.Almacen ) =
    // :InAlmacen", and an empty string in the firm-wide variant. That lets each pass template
    // serve both procedures through one %-slot. Purchases and sales pass 'C', so they filter on
    // the header's warehouse, not the line's.
    const auto enAlmacen = [almacen](char tabla) {
        return almacen ? QStringLiteral(" and Z( %1.Almacen ) = :InAlmacen").arg(QLatin1Char(tabla)) : QString();
    };
    // Only the name and the parameter list differ at the head; :InAlmacen appears in the body only
    // through warehouse-only texts, so the firm-wide procedure never refers to it.
    QString t = almacen ? QStringLiteral("create or alter procedure PrExtractoArticuloMulti( InArticulo varchar( 20 ), "
                                         "InPeriodo varchar( 4 ), InAlmacen integer )\n")
                        : QStringLiteral("create or alter procedure PrExtractoArticulo( InArticulo varchar( 20 ), "
                                         "InPeriodo varchar( 4 ) )\n");
    // The shared returns, variables and year bounds follow: period '2023' gives Desde 2023-01-01
    // and Hasta 2024-01-01. ExOrden, ExTraspase and ExReferenciaCliente are set once here because
    // the firm-wide clearing text leaves them alone, while the warehouse one clears them before
    // every pass. Neither clearing text touches ExTipo, which each pass sets itself.
    t += QString::fromUtf8(kResultadosExtracto) + QStringLiteral("\n  ExOrden = ''; ExTraspase = ''; ExReferenciaCliente = 0;\n");

    // Initial stock, dated 1 January.
    t += limpia + QStringLiteral("  ExTipo = 'I';\n  ExDenominacion = 'Iniciales';\n  ExFecha = Desde;\n");
    if (almacen)
        t += QStringLiteral("  for select Z( Iniciales ) from MultiAlmacen\n"
                            "       where Articulo = :InArticulo and Periodo = :InPeriodo and Almacen = :InAlmacen\n"
                            "         and Z( Iniciales ) <> 0\n");
    else
        t += QStringLiteral("  for select Z( UnidadesI ) from Stocks\n"
                            "       where CodigoStocks = :InArticulo and Periodo = :InPeriodo and Z( UnidadesI ) <> 0\n");
    // Closes whichever select was chosen above, so the branch decides only the source table and
    // its filter.
    t += QStringLiteral("        into :ExUnidades\n  do\n    suspend;\n");

    // Regularisations dated in the year.
    t += limpia + QStringLiteral("  ExTipo = 'R';\n  ExDenominacion = 'Regula Stocks';\n");
    // Regularisations are chosen by date in a half-open range, so with period '2023' a row dated
    // 2024-01-01 is out. In the warehouse variant, %1 and %3 carry R.Documento into ExOrden and %2
    // adds the warehouse filter; firm-wide, all three are empty. Units keep the sign they are
    // stored with.
    t += QStringLiteral("  for select R.Movimiento, R.Fecha%1 from RegulaStocks R\n"
                        "       where R.Articulo = :InArticulo and R.Fecha >= :Desde and R.Fecha < :Hasta\n"
                        "         and Z( R.Movimiento ) <> 0%2\n"
                        "        into :ExUnidades, :ExFecha%3\n  do\n    suspend;\n")
             .arg(almacen ? QStringLiteral(", R.Documento") : QString(), enAlmacen('R'),
                  almacen ? QStringLiteral(", :ExOrden") : QString());

    // Purchases: the reference is the line's.
    t += limpia + QStringLiteral("  ExTipo = 'C';\n");
    // Purchase lines enter with positive units for the period's headers; the entry number fills
    // ExFactura and the header's name fills ExTercero. The document date is read as text into
    // FechaDoc and turned into ExFecha inside the loop body.
    t += QStringLiteral("  for select L.Denominacion, C.FechaDocumento, C.Denominacion, C.Entrada, C.Albaran,\n"
                        "             Z( L.TotalUnidades ), L.Precio, L.Descuento, L.ReferenciaCliente\n"
                        "        from LinCompras L\n"
                        "        join CabCompras C on C.Documento = L.Documento\n"
                        "       where L.Articulo = :InArticulo and C.Periodo = :InPeriodo%1\n"
                        "        into :ExDenominacion, :FechaDoc, :ExTercero, :ExFactura, :ExAlbaran,\n"
                        "             :ExUnidades, :ExPrecio, :ExDescuento, :ExReferenciaCliente\n"
                        "  do\n  begin\n")
             .arg(enAlmacen('C'));
    // Runs for each row before suspend: FechaDoc '1503' with period '2023' gives 2023-03-15. Any
    // length other than 4 leaves ExFecha null, and the reset keeps a previous row's date from
    // carrying over.
    t += QString::fromUtf8(kFechaDocumento) + QStringLiteral("\n    suspend;\n  end\n");

    // Sales: out, the reference is the header's.
    t += limpia + QStringLiteral("  ExTipo = 'V';\n");
    // Sales mirror purchases with units negated, so 5 sold reads -5; the invoice number fills
    // ExFactura and the reference comes from the header.
    t += QStringLiteral("  for select L.Denominacion, C.FechaDocumento, C.Denominacion, C.Factura, C.Albaran,\n"
                        "             - Z( L.TotalUnidades ), L.Precio, L.Descuento, C.ReferenciaCliente\n"
                        "        from LinVentas L\n"
                        "        join CabVentas C on C.Documento = L.Documento\n"
                        "       where L.Articulo = :InArticulo and C.Periodo = :InPeriodo%1\n"
                        "        into :ExDenominacion, :FechaDoc, :ExTercero, :ExFactura, :ExAlbaran,\n"
                        "             :ExUnidades, :ExPrecio, :ExDescuento, :ExReferenciaCliente\n"
                        "  do\n  begin\n")
             .arg(enAlmacen('C'));
    // Same day-and-month conversion as for purchases, applied to the sales header's
    // FechaDocumento.
    t += QString::fromUtf8(kFechaDocumento) + QStringLiteral("\n    suspend;\n  end\n");

    // Consumption by production, named after the customer reference it was made for.
    t += limpia + QStringLiteral("  ExTipo = 'S';\n");
    // Production consumes the article as its material: rows are chosen by date within the year,
    // like regularisations, and their units are negated. The order number fills ExOrden, and the
    // left join lets a row with no matching customer reference through with ExTercero ''.
    t += QStringLiteral("  for select P.InOrden, P.Denominacion, P.FechaPro, - Z( P.InUnidades ), P.ReferenciaCliente,\n"
                        "             coalesce( R.Denominacion, '' )\n"
                        "        from Produccion P\n"
                        "        left join ReferenciasClientes R on R.CodigoReferenciasClientes = P.ReferenciaCliente\n"
                        "       where P.Material = :InArticulo and P.FechaPro >= :Desde and P.FechaPro < :Hasta%1\n"
                        "        into :ExOrden, :ExDenominacion, :ExFecha, :ExUnidades, :ExReferenciaCliente, :ExTercero\n"
                        "  do\n    suspend;\n")
             .arg(enAlmacen('P'));

    // Transfers are read only in the warehouse variant, by period, with one pass for each
    // direction.
    if (almacen) {
        // Transfers out name their destination after the number; transfers in carry the number alone.
        t += limpia + QStringLiteral("  ExTipo = 'T';\n");
        // Outgoing transfers are those whose Origen is the warehouse, with units negated. The text
        // joins number and destination, so Traspase '125' to Destino 3 gives '125  3'. A null
        // number or destination becomes '' or 0, so the concatenation never turns null.
        t += QStringLiteral("  for select coalesce( Traspase, '' ) || '  ' || coalesce( Destino, 0 ), Denominacion, Fecha,\n"
                            "             - Z( Unidades )\n"
                            "        from Traspases\n"
                            "       where Articulo = :InArticulo and Periodo = :InPeriodo and Z( Origen ) = :InAlmacen\n"
                            "        into :ExTraspase, :ExDenominacion, :ExFecha, :ExUnidades\n"
                            "  do\n    suspend;\n");
        // Clearing again empties ExTraspase and the other fields but keeps ExTipo 'T', so incoming
        // rows are typed as transfers too.
        t += limpia;
        // Incoming transfers are those whose Destino is the warehouse; they carry positive units
        // and the bare transfer number in ExTraspase.
        t += QStringLiteral("  for select Traspase, Denominacion, Fecha, Z( Unidades )\n"
                            "        from Traspases\n"
                            "       where Articulo = :InArticulo and Periodo = :InPeriodo and Z( Destino ) = :InAlmacen\n"
                            "        into :ExTraspase, :ExDenominacion, :ExFecha, :ExUnidades\n"
                            "  do\n    suspend;\n");
    }
    // Ends with '^', the terminator the procedure texts use so that the ';' inside the body do not
    // end the statement.
    t += QStringLiteral("end ^\n");
    return t;
}

// Every article in order of its first supplier: the last supplier code it was bought from and
// what it sold in tickets of the dates.
const char* const kArticulosProveedor = R"sql(create or alter procedure PrArticulosProveedor( InFechaD date, InFechaH date )
returns( Codigo integer, Importe double precision, Unidades double precision )
as
declare variable Articulo varchar( 20 );
begin
  for select CodigoArticulos from Articulos
       order by Proveedor1, CodigoArticulos
        into :Articulo
  do
  begin
    Codigo = null;
    select max( Z( C.Codigo ) ) from LinCompras L
      join CabCompras C on C.Documento = L.Documento
     where L.Articulo = :Articulo
      into :Codigo;
    Importe = null;
    Unidades = null;
    select sum( L.TotalIvaIncluido ), sum( L.TotalUnidades ) from LinVentas L
      join CabVentas C on C.Documento = L.Documento
     where L.Articulo = :Articulo and C.FechaTic between :InFechaD and :InFechaH
      into :Importe, :Unidades;
    suspend;
  end
end ^
)sql";

// One quantity per pass; the reader sums the columns per article, tone and calibre.
const char* const kTonosCalibres = R"sql(create or alter procedure PrTonosCalibres( InArticuloD varchar( 20 ), InArticuloH varchar( 20 ) )
returns( ExArticulo varchar( 20 ), ExTono varchar( 10 ), ExCalibre varchar( 10 ),
         ExCompras double precision, ExVentas double precision, ExReservadas double precision,
         ExPedidasVentas double precision, ExPedidasCompras double precision )
as
begin
  ExCompras = 0; ExVentas = 0; ExReservadas = 0; ExPedidasVentas = 0; ExPedidasCompras = 0;
  for select Articulo, Tono, Calibre, Z( sum( TotalUnidades ) ) from LinVentas
       where Articulo between :InArticuloD and :InArticuloH
       group by Articulo, Tono, Calibre
        into :ExArticulo, :ExTono, :ExCalibre, :ExVentas
  do
    suspend;
  ExVentas = 0;
  for select Articulo, Tono, Calibre, Z( sum( TotalUnidades ) ) from LinCompras
       where Articulo between :InArticuloD and :InArticuloH
       group by Articulo, Tono, Calibre
        into :ExArticulo, :ExTono, :ExCalibre, :ExCompras
  do
    suspend;
  ExCompras = 0;
  for select Articulo, Tono, Calibre, Z( sum( TotalUnidades ) ) from LinPedidosCompras
       where Articulo between :InArticuloD and :InArticuloH
       group by Articulo, Tono, Calibre
        into :ExArticulo, :ExTono, :ExCalibre, :ExPedidasCompras
  do
    suspend;
  ExPedidasCompras = 0;
  for select Articulo, Tono, Calibre, Z( sum( TotalUnidades ) ) from LinPedidosVentas
       where Articulo between :InArticuloD and :InArticuloH
       group by Articulo, Tono, Calibre
        into :ExArticulo, :ExTono, :ExCalibre, :ExPedidasVentas
  do
    suspend;
  ExPedidasVentas = 0;
  for select Articulo, Tono, Calibre, Z( sum( UnidadesReserva ) ) from LinPedidosVentas
       where Articulo between :InArticuloD and :InArticuloH
       group by Articulo, Tono, Calibre
        into :ExArticulo, :ExTono, :ExCalibre, :ExReservadas
  do
    suspend;
end ^
)sql";

// Points of the card ticket by ticket, oldest first, so that the running balance reads as the
// card's history; the ticket date as dd/mm/yyyy.
const char* const kHistoricoPuntos = R"sql(create or alter procedure prHistoricoPuntos( InFideliza integer )
returns( ExTicket varchar( 6 ), ExFechaTic varchar( 10 ), ExPuntos double precision, ExSaldo double precision )
as
declare variable FechaTic date;
begin
  ExSaldo = 0;
  for select C.Ticket, C.FechaTic, Z( L.TotalUnidades )
        from LinVentas L
        join CabVentas C on C.Documento = L.Documento
       where L.Articulo = '$' and L.Denominacion = 'Puntos_Ticket' and C.Fideliza = :InFideliza
       order by C.FechaTic, C.Ticket, L.Primario
        into :ExTicket, :FechaTic, :ExPuntos
  do
  begin
    ExFechaTic = '';
    if ( FechaTic is not null ) then
      ExFechaTic = lpad( cast( extract( day from FechaTic ) as varchar( 2 ) ), 2, '0' ) || '/' ||
                   lpad( cast( extract( month from FechaTic ) as varchar( 2 ) ), 2, '0' ) || '/' ||
                   cast( extract( year from FechaTic ) as varchar( 4 ) );
    ExSaldo = ExSaldo + ExPuntos;
    suspend;
  end
end ^
)sql";

// Goods a collaborator was given by production count in, what he sold counts out; the article is
// shown by its alternative code.
const char* const kStockColaboradores = R"sql(create or alter procedure prStockColaboradores( InArticuloD varchar( 20 ), InArticuloH varchar( 20 ),
  InFamiliaD varchar( 20 ), InFamiliaH varchar( 20 ), InBarras2D varchar( 20 ), InBarras2H varchar( 20 ),
  InFechaD date, InFechaH date, InColaboradorD integer, InColaboradorH integer )
returns( ExColaborador integer, ExArticulo varchar( 20 ), ExDenominacion varchar( 60 ), ExUnidades double precision )
as
begin
  for select C.Colaborador, A.Barras2, L.Denominacion, - Z( sum( L.TotalUnidades ) )
        from LinVentas L
        join CabVentas C on C.Documento = L.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
       where C.FechaAlb between :InFechaD and :InFechaH
         and C.Colaborador between :InColaboradorD and :InColaboradorH
         and L.Articulo between :InArticuloD and :InArticuloH
         and A.Familia between :InFamiliaD and :InFamiliaH
         and A.Barras2 between :InBarras2D and :InBarras2H
       group by C.Colaborador, A.Barras2, L.Denominacion
        into :ExColaborador, :ExArticulo, :ExDenominacion, :ExUnidades
  do
    suspend;
  for select P.Colaborador, A.Barras2, P.Denominacion, Z( sum( P.UnidadesColaborador ) )
        from Produccion P
        join Articulos A on A.CodigoArticulos = P.Articulo
       where P.FechaPro between :InFechaD and :InFechaH
         and P.Colaborador between :InColaboradorD and :InColaboradorH
         and P.Articulo between :InArticuloD and :InArticuloH
         and A.Familia between :InFamiliaD and :InFamiliaH
         and A.Barras2 between :InBarras2D and :InBarras2H
       group by P.Colaborador, A.Barras2, P.Denominacion
        into :ExColaborador, :ExArticulo, :ExDenominacion, :ExUnidades
  do
    suspend;
end ^
)sql";

}  // namespace

namespace esquema {

// Returns the supplier listing's lines, then the firm-wide extract, then the warehouse extract.
// The built extracts are split on newline here, one element per text line; since each text ends in
// a newline, its split leaves a trailing empty element.
QStringList ObjetosExtractosArticulos() {
    return esquema::LineasSentencia(kArticulosProveedor) + Extracto(false).split(QLatin1Char('\n')) +
           Extracto(true).split(QLatin1Char('\n'));
}

QStringList ObjetosTonosCalibres() { return esquema::LineasSentencia(kTonosCalibres); }

// Puts the points history before the collaborators' stock in one list of lines.
QStringList ObjetosHistoricoPuntos() { return esquema::LineasSentencia(kHistoricoPuntos) + esquema::LineasSentencia(kStockColaboradores); }

}  // namespace esquema
