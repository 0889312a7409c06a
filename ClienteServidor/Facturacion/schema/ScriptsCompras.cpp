// Purchase documents on the server: the line triggers that keep each document's totals row, the
// period and warehouse stock, the location counters and the last purchase price in step with its
// lines; the totals themselves; the header triggers (defaults, month, entry-wide fields, warehouse
// moves, deletion) and the marks of the totals row. Purchases add to stock where sales take from it.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/ScriptsDocumentos.h"
#include "ClienteServidor/Facturacion/schema/ScriptsMantenimiento.h"
#include "ClienteServidor/Facturacion/schema/ScriptsTotalesDocumento.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Script.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

// "<patron with # for the class>" joined over the VAT classes desde..5.
QString PorClase(int desde, const QString& patron, const QString& separador) {
    // Returns one name per class. For example, desde 1 with "Iva#" and ", " gives "Iva1, Iva2,
    // Iva3, Iva4, Iva5", and desde 0 with "Importe#" gives six names starting at Importe0. A desde
    // above 5 gives an empty string.
    QStringList partes;
    // The pattern is copied before replace, because QString::replace works in place and would
    // otherwise change the caller's pattern. Every "#" in the pattern is replaced.
    for (int k = desde; k <= 5; ++k) partes << QString(patron).replace(QLatin1String("#"), QString::number(k));
    return partes.join(separador);
}

// These 15 names set both the parameter order of the Cantidades procedures and the argument order
// from ColsCantidades. Because both loop over this one array, the two stay aligned. Each name must
// exist as a LinCompras column and, prefixed with "Suma", as a TotCompras column.
const char* const kCantidades[] = {"Unidades",  "Peso",      "Cajas",     "MetrosCuadrados", "Piezas",
                                   "Palets",    "Cantidad",  "UnidadesA", "UnidadesB",       "UnidadesC",
                                   "UnidadesD", "UnidadesE", "UnidadesF", "UnidadesG",       "UnidadesH"};

// ---- lines ----

// Adds (signo "+") or takes back ("-") a line's amount in its VAT class; the class rate follows
// the line either way. Empty amounts count as 0, so a line without amount never blanks a counter.
QStringList Totales(const char* nombre, const char* signo) {
    // " S " marks where the sign goes and is replaced at the end. The configuration is read from
    // the SYSDBA user's row. A blank TipoIva counts as class 0. Importes gets every line's amount
    // whatever its class.
    QString t = QStringLiteral(R"(create or alter procedure %1( TipoIva varchar( 2 ), Importe double precision,
  Cabecera double precision, Iva double precision, Retencion double precision, ImporteDivisa double precision )
as
declare variable Cunicultor varchar( 2048 );
declare variable Clase integer;
begin
  Cunicultor = null;
  select first 1 ValorItem from Configuracion
   where upper( CodigoItem ) = 'CUNICULTOR' and upper( Usuario ) = 'SYSDBA' into :Cunicultor;
  Clase = 0;
  if ( TrimM( TipoIva ) <> '' ) then
    Clase = cast( TrimM( TipoIva ) as integer );
  update TotCompras set Importes = Z( Importes ) S Z( :Importe ) where Documento = :Cabecera;
  if ( Clase = 0 ) then
    update TotCompras set Importe0 = Z( Importe0 ) S Z( :Importe ) where Documento = :Cabecera;
)")
                    .arg(QLatin1String(nombre));
    // Classes 1 to 5 also store the line's Iva as the class rate, on both adding and subtracting,
    // so the rate left is that of the last line processed. A class outside 0 to 5 changes only
    // Importes and the columns below.
    for (int k = 1; k <= 5; ++k)
        t += QStringLiteral("  if ( Clase = %1 ) then\n"
                            "    update TotCompras set Importe%1 = Z( Importe%1 ) S Z( :Importe ), TIva%1 = :Iva\n"
                            "     where Documento = :Cabecera;\n")
                 .arg(k);
    // Retencion and ImporteDivisa move for every line. RetencionCunicultor moves by the same
    // withholding amount, and only when the configuration item is 'Si'.
    t += QStringLiteral(R"(  update TotCompras set Retencion = Z( Retencion ) S Z( :Retencion ),
                        ImporteDivisa = Z( ImporteDivisa ) S Z( :ImporteDivisa )
   where Documento = :Cabecera;
  if ( TrimM( Cunicultor ) = 'Si' ) then
    update TotCompras set RetencionCunicultor = Z( RetencionCunicultor ) S Z( :Retencion )
     where Documento = :Cabecera;
end ^)");
    // The spaces around S stop it from matching inside a word. For example, "Z( Importes ) S Z(
    // :Importe )" becomes "Z( Importes ) - Z( :Importe )" in the Resta procedure. Any other " S "
    // written into the template would be replaced too.
    return esquema::LineasSentenciaConBlanco(t.replace(QLatin1String(" S "), QLatin1String(" ") + QLatin1String(signo) + QLatin1String(" ")));
}

// Parameters and assignments are built in the same loop, so the nth parameter feeds the nth
// assignment. For Peso with "-", the assignment is "SumaPeso = Z( SumaPeso ) - Z( :Peso )".
// Cabecera is the first parameter, matching Documento at the head of ColsCantidades.
QStringList Cantidades(const char* nombre, const char* signo) {
    QStringList parametros, sets;
    for (const char* c : kCantidades) {
        const QString n = QLatin1String(c);
        parametros << n + QStringLiteral(" double precision");
        sets << QStringLiteral("Suma%1 = Z( Suma%1 ) %2 Z( :%1 )").arg(n, QLatin1String(signo));
    }
    // All 15 sums change in a single update of the document's totals row.
    return esquema::LineasSentenciaConBlanco(QStringLiteral("create or alter procedure %1( Cabecera double precision,\n  %2 )\n"
                                 "as\n"
                                 "begin\n"
                                 "  update TotCompras set\n    %3\n   where Documento = :Cabecera;\n"
                                 "end ^")
                      .arg(QLatin1String(nombre), parametros.join(QStringLiteral(",\n  ")),
                           sets.join(QStringLiteral(",\n    "))));
}

// Only articles whose Stock field is 'Si' move. The units change UnidadesC, HistoricoC and
// UnidadesA, and the amount changes PrecioC, in the period's row. When the article has no row for
// the period, the update matches nothing and no row is inserted.
QStringList Stocks(const char* nombre, const char* signo) {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure %1( InPeriodo varchar( 4 ), Articulo varchar( 20 ),
  TotalUnidades double precision, Importe double precision )
as
declare variable TieneStock varchar( 2 );
begin
  TieneStock = null;
  select Stock from Articulos where CodigoArticulos = :Articulo into :TieneStock;
  if ( TrimM( TieneStock ) = 'Si' ) then
    update Stocks set UnidadesC = Z( UnidadesC ) %2 Z( :TotalUnidades ),
                      HistoricoC = Z( HistoricoC ) %2 Z( :TotalUnidades ),
                      UnidadesA = Z( UnidadesA ) %2 Z( :TotalUnidades ),
                      PrecioC = Z( PrecioC ) %2 Z( :Importe )
     where CodigoStocks = :Articulo and Periodo = :InPeriodo;
end ^)")
                      .arg(QLatin1String(nombre), QLatin1String(signo)));
}

// For each of A, B and C, the procedure reads configuration item SUMATOTAL<letter>CV. When that
// value's trimmed text equals the article's type, the amount goes into SumaTotal<letter>. An unset
// item or article type gives a null comparison and no update.
QStringList Tipo(const char* nombre, const char* signo) {
    QString t = QStringLiteral(R"(create or alter procedure %1( Articulo varchar( 20 ), Importe double precision,
  Documento double precision )
as
declare variable TipoArticulo varchar( 20 );
declare variable Valor varchar( 2048 );
begin
  TipoArticulo = null;
  select Tipo from Articulos where CodigoArticulos = :Articulo into :TipoArticulo;
)")
                    .arg(QLatin1String(nombre));
    // The first arg fills %1 with the letter and the second fills %2 with the sign.
    for (const char letra : {'A', 'B', 'C'})
        t += QStringLiteral(R"(  Valor = null;
  select first 1 ValorItem from Configuracion
   where CodigoItem = 'SUMATOTAL%1CV' and upper( Usuario ) = 'SYSDBA' into :Valor;
  if ( trim( Valor ) = trim( TipoArticulo ) ) then
    update TotCompras set SumaTotal%1 = Z( SumaTotal%1 ) %2 Z( :Importe ) where Documento = :Documento;
)")
                 .arg(QLatin1Char(letra))
                 .arg(QLatin1String(signo));
    t += QStringLiteral("end ^");
    return esquema::LineasSentenciaConBlanco(t);
}

// The warehouse is read from the line's header, so the header must still exist when a line
// procedure runs. A header with no warehouse matches no MultiAlmacen row.
QStringList MultiAlmacen(const char* nombre, const char* signo) {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure %1( InPeriodo varchar( 4 ), Articulo varchar( 20 ),
  TotalUnidades double precision, Documento double precision )
as
declare variable NAlmacen integer;
declare variable TieneStock varchar( 2 );
begin
  NAlmacen = null;
  TieneStock = null;
  select Almacen from CabCompras where Documento = :Documento into :NAlmacen;
  select Stock from Articulos where CodigoArticulos = :Articulo into :TieneStock;
  if ( TrimM( TieneStock ) = 'Si' ) then
    update MultiAlmacen set Compras = Z( Compras ) %2 Z( :TotalUnidades ),
                            ComprasH = Z( ComprasH ) %2 Z( :TotalUnidades ),
                            Actuales = Z( Actuales ) %2 Z( :TotalUnidades )
     where Articulo = :Articulo and Almacen = :NAlmacen and Periodo = :InPeriodo;
end ^)")
                      .arg(QLatin1String(nombre), QLatin1String(signo)));
}

// Last purchase price and date. Without the price mask, unit costs keep 2 decimals.
QStringList ActualizaPUC() {
    // The decimals are one less than the count of '0' characters in the mask; a mask with four
    // zeros gives 3. Coste is (ImporteCompra − TotalUnidades × Canon) / TotalUnidades; for
    // example, 100 for 8 units with a canon of 0.5 gives (100 − 4) / 8 = 12. The date is the
    // invoice date, or the delivery note date when there is none. Last price and date move only
    // when no date is stored or the stored one is not later. With zero units or amount, Coste is 0
    // and the prices stay, but the average is still recomputed.
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure PrActualizaPUCStocks( InPeriodo varchar( 4 ), Articulo varchar( 20 ),
  ImporteCompra double precision, TotalUnidades double precision, Documento double precision,
  Canon double precision, Precio double precision, Descuento double precision )
as
declare variable Mascara varchar( 2048 );
declare variable Decimales integer;
declare variable Fecha timestamp;
declare variable Coste double precision;
begin
  Mascara = null;
  select first 1 ValorItem from Configuracion
   where upper( CodigoItem ) = 'MASCARAPRECIOLC' and upper( Usuario ) = 'SYSDBA' into :Mascara;
  Decimales = 2;
  if ( Mascara is not null ) then
  begin
    Decimales = StrCount( '0', Mascara );
    if ( Decimales > 0 ) then
      Decimales = Decimales - 1;
  end
  Fecha = null;
  select max( FechaFra ) from CabCompras where Documento = :Documento and Periodo = :InPeriodo into :Fecha;
  if ( Fecha is null ) then
    select max( FechaAlb ) from CabCompras where Documento = :Documento and Periodo = :InPeriodo into :Fecha;
  Coste = 0;
  if ( Z( TotalUnidades ) <> 0 and Z( ImporteCompra ) <> 0 ) then
    Coste = Round( ( ImporteCompra - TotalUnidades * Z( Canon ) ) / TotalUnidades, Decimales );
  if ( Coste <> 0 ) then
    update Stocks set PrecioUltimaC = :Coste, PrecioUltimaN = :Precio
     where CodigoStocks = :Articulo and Periodo = :InPeriodo
       and ( FechaUltimaCompra is null or FechaUltimaCompra <= :Fecha );
  update Stocks set FechaUltimaCompra = :Fecha
   where CodigoStocks = :Articulo and Periodo = :InPeriodo
     and ( FechaUltimaCompra is null or FechaUltimaCompra <= :Fecha );
  update Stocks set PrecioMedioC = Round( Z( PrecioC ) / UnidadesC, :Decimales )
   where CodigoStocks = :Articulo and Periodo = :InPeriodo and Z( UnidadesC ) <> 0;
  if ( Coste <> 0 ) then
    update Stocks set PrecioA = :Coste * Z( UnidadesA )
     where CodigoStocks = :Articulo and Periodo = :InPeriodo;
end ^)"));
}


// The line's units return to the order line only when the order header has a number. The header's
// Pendiente is set to 0 in any case. A line with no LineaPedido matches no order line and changes
// nothing.
QStringList RecuperaLineaPedido() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prRecuperaLineaPedidoCompra( InTotalUnidades double precision,
  InLineaPedido double precision )
as
declare variable NDocumento double precision;
declare variable NPedido varchar( 6 );
begin
  NDocumento = null;
  NPedido = null;
  select first 1 L.Documento, C.Pedido
    from LinPedidosCompras L join CabPedidosCompras C on C.Documento = L.Documento
   where L.Primario = :InLineaPedido
    into :NDocumento, :NPedido;
  if ( NDocumento is not null ) then
  begin
    if ( TrimM( NPedido ) <> '' ) then
      update LinPedidosCompras set Unidades = Z( Unidades ) + Z( :InTotalUnidades ),
                                   TotalUnidades = Z( TotalUnidades ) + Z( :InTotalUnidades )
       where Primario = :InLineaPedido;
    update CabPedidosCompras set Pendiente = 0 where Documento = :NDocumento;
  end
end ^)"));
}

// Removes the expiry rows of type 'C' that belong to the deleted purchase line.
QStringList BorraCaducidad() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prBorraFechasCaducidadCompras( InPrimario double precision )
as
begin
  delete from Caducidad where PrimarioLinea = :InPrimario and Tipo = 'C';
end ^)"));
}

// A plain column becomes "<row>.<column>". An entry containing "(" is an expression in which "@"
// is replaced by the row; for example, "Z( @.Canon )" with "old" becomes "Z( old.Canon )". Each
// call starts with two spaces and ends with a newline, which TriggersLineas relies on when it
// re-indents.
QString Llamada(const char* procedimiento, const QString& fila, const QStringList& columnas) {
    QStringList args;
    for (const QString& c : columnas) args << (c.contains(QLatin1Char('(')) ? QString(c).replace(QLatin1String("@"), fila) : fila + QLatin1Char('.') + c);
    return QStringLiteral("  execute procedure %1( %2 );\n").arg(QLatin1String(procedimiento), args.join(QStringLiteral(", ")));
}

// Documento goes first, to fill the Cabecera parameter of the Cantidades procedures.
QStringList ColsCantidades() {
    QStringList l{QStringLiteral("Documento")};
    for (const char* c : kCantidades) l << QLatin1String(c);
    return l;
}

// These lists are positional and must follow the procedures' parameter order. Here Documento fills
// Cabecera.
const QStringList kColsTotales{"TipoIva", "Importe", "Documento", "Iva", "Retencion", "ImporteDivisa"};
const QStringList kColsTipo{"Articulo", "Importe", "Documento"};
// Periodo fills InPeriodo, and Importe is the stock value that moves with the units.
const QStringList kColsStocks{"Periodo", "Articulo", "TotalUnidades", "Importe"};
const QStringList kColsMulti{"Periodo", "Articulo", "TotalUnidades", "Documento"};
const QStringList kColsUbicacion{"Ubicacion", "Articulo", "TotalUnidades"};
// These columns fill InPeriodo and InDocumentoA of the MarcaNo procedures.
const QStringList kColsMarcas{"Periodo", "Documento"};
// "@" stands for the row (old or new).
const QStringList kColsPUC{"Periodo",           "Articulo", "Z( @.Importe ) + Z( @.Gasto )", "Z( @.TotalUnidades )",
                           "Documento",         "Z( @.Canon )", "Z( @.Precio )",             "Z( @.Descuento )"};

// After any change to a line, the invoice and delivery note printed marks are cleared for every
// header of the period that shares the document's entry or delivery note number.
QString Marcas(const char* fila) {
    return Llamada("prListadaFacturaNoCabCompras", QLatin1String(fila), kColsMarcas) +
           Llamada("prListadoAlbaranNoCabCompras", QLatin1String(fila), kColsMarcas);
}

// A deleted line is no purchase: its cost never becomes the last purchase price. When it may be
// the purchase the standing price and date came from (its date is not older than the stored
// one), they go back to the latest line of the article and period still in the books; the
// average and the stock value follow what is left.
QString PrecioTrasBorrar() {
    // This runs in a before-delete trigger, so the line is still in LinCompras, which is why it is
    // excluded by Primario. The first call, with zero amount and units, changes no price but
    // recomputes the average from the counters the Resta calls have already reduced. Clearing
    // FechaUltimaCompra first lets the replayed line pass the "null or not later" guard even when
    // it is older. For example, with a stored date of the 10th and a deleted document dated the
    // 10th, the price is rebuilt from the newest remaining line, say one dated the 5th.
    return QStringLiteral(R"(  execute procedure PrActualizaPUCStocks( old.Periodo, old.Articulo, 0, 0, null, 0, 0, 0 );
  NFecha = null;
  select max( FechaFra ) from CabCompras where Documento = old.Documento and Periodo = old.Periodo into :NFecha;
  if ( NFecha is null ) then
    select max( FechaAlb ) from CabCompras where Documento = old.Documento and Periodo = old.Periodo into :NFecha;
  NUltima = null;
  select FechaUltimaCompra from Stocks where CodigoStocks = old.Articulo and Periodo = old.Periodo into :NUltima;
  if ( NFecha is not null and NUltima is not null and NUltima <= NFecha ) then
  begin
    update Stocks set FechaUltimaCompra = null where CodigoStocks = old.Articulo and Periodo = old.Periodo;
    NDocumento = null;
    select first 1 L.Documento, Z( L.Importe ) + Z( L.Gasto ), L.TotalUnidades, Z( L.Canon ), Z( L.Precio ), Z( L.Descuento )
      from LinCompras L join CabCompras C on C.Documento = L.Documento
     where L.Articulo = old.Articulo and L.Periodo = old.Periodo and C.Periodo = old.Periodo
       and L.Primario <> old.Primario and Z( L.TotalUnidades ) <> 0 and Z( L.Importe ) + Z( L.Gasto ) <> 0
       and coalesce( C.FechaFra, C.FechaAlb ) is not null
     order by coalesce( C.FechaFra, C.FechaAlb ) desc, L.Primario desc
      into :NDocumento, :NImporte, :NUnidades, :NCanon, :NPrecio, :NDescuento;
    if ( NDocumento is not null ) then
      execute procedure PrActualizaPUCStocks( old.Periodo, old.Articulo, :NImporte, :NUnidades, :NDocumento,
                                              :NCanon, :NPrecio, :NDescuento );
  end
  update Stocks set PrecioA = PrecioUltimaC * Z( UnidadesA )
   where CodigoStocks = old.Articulo and Periodo = old.Periodo and Z( PrecioUltimaC ) <> 0;
)");
}

// Three triggers on LinCompras: after insert, after update and before delete. recuperaPedido
// decides whether the delete trigger gives the line's units back to its order line.
QStringList TriggersLineas(bool recuperaPedido) {
    QString alta = QStringLiteral("create or alter trigger TrNuevaLineaCompras for LinCompras active after insert position 0\nas\nbegin\n");
    // The counters are added first, and PrCalculaTotalesCompras runs after them because it works
    // the totals out from those counters. The last purchase price and the printed marks follow.
    alta += Llamada("PrSumaComprasTotales", "new", kColsTotales) + Llamada("PrSumaComprasStocks", "new", kColsStocks) +
            Llamada("PrSumaComprasTipo", "new", kColsTipo) + Llamada("PrSumaComprasMultiAlmacen", "new", kColsMulti) +
            Llamada("PrSumaUniComprasTotales", "new", ColsCantidades()) +
            Llamada("PRSumaUbicacion", "new", kColsUbicacion) + Llamada("PrCalculaTotalesCompras", "new", {"Documento"}) +
            Llamada("PrActualizaPUCStocks", "new", kColsPUC) + Marcas("new") + QStringLiteral("end ^");
    // The insert trigger is the first entry of the returned list.
    QStringList l = esquema::LineasSentenciaConBlanco(alta);

    // Besides the columns the amount is worked out from, the class, amount, units and
    // withholding themselves: a line moved to another class or with a new amount typed in must
    // leave the old class and counters and enter the new ones.
    QStringList cambios;
    // The text columns are compared trimmed, so a difference only in spaces does not count as a
    // change.
    for (const char* c : {"Articulo", "Ubicacion", "Periodo", "TipoIva"})
        cambios << QStringLiteral("TrimM( old.%1 ) <> TrimM( new.%1 )").arg(QLatin1String(c));
    // "is distinct from" counts a change from null to a value, or from a value to null.
    for (const char* c : {"Unidades", "Cantidad", "UnidadesA", "UnidadesB", "UnidadesC", "UnidadesD", "UnidadesE",
                          "UnidadesF", "UnidadesG", "UnidadesH", "Peso", "Cajas", "Palets", "MetrosCuadrados", "Precio",
                          "Descuento"})
        cambios << QStringLiteral("old.%1 is distinct from new.%1").arg(QLatin1String(c));
    // Z turns null into 0 for these columns, so a change from null to 0 does not count.
    for (const char* c : {"Piezas", "Gasto", "DtoCascada1", "DtoCascada2", "DtoCascada3", "DtoCascada4", "DtoCascada5",
                          "Iva", "Canon", "Documento", "Retencion", "Importe", "TotalUnidades"})
        cambios << QStringLiteral("Z( old.%1 ) <> Z( new.%1 )").arg(QLatin1String(c));
    // One listed difference is enough to run the whole old-out/new-in body. An update that touches
    // none of these columns leaves every counter as it is.
    QString mod = QStringLiteral("create or alter trigger TrModificaLineaCompras for LinCompras active after update position 0\n"
                                 "as\nbegin\n  if ( ") +
                  cambios.join(QStringLiteral(" or\n       ")) + QStringLiteral(" ) then\n  begin\n");
    // Each pair takes the old line out, then puts the new one in. Totals are recalculated for both
    // the new and the old document, because a change of Documento moves the line; a line moved
    // from document 7 to document 9 updates the totals of both.
    QString cuerpo = Llamada("PrRestaComprasStocks", "old", kColsStocks) + Llamada("PrSumaComprasStocks", "new", kColsStocks) +
                     Llamada("PrRestaComprasTipo", "old", kColsTipo) + Llamada("PrSumaComprasTipo", "new", kColsTipo) +
                     Llamada("PrRestaComprasTotales", "old", kColsTotales) +
                     Llamada("PrSumaComprasTotales", "new", kColsTotales) +
                     Llamada("PrRestaComprasMultiAlmacen", "old", kColsMulti) +
                     Llamada("PrSumaComprasMultiAlmacen", "new", kColsMulti) +
                     Llamada("PrRestaUniComprasTotales", "old", ColsCantidades()) +
                     Llamada("PrSumaUniComprasTotales", "new", ColsCantidades()) +
                     Llamada("PRRestaUbicacion", "old", kColsUbicacion) + Llamada("PRSumaUbicacion", "new", kColsUbicacion) +
                     Llamada("PrCalculaTotalesCompras", "new", {"Documento"}) +
                     Llamada("PrCalculaTotalesCompras", "old", {"Documento"}) +
                     Llamada("PrActualizaPUCStocks", "new", kColsPUC) + Marcas("new");
    // Each call boundary "\n  " becomes "\n    ", and two spaces are prepended for the first call,
    // which has no newline before it. This nests the calls inside the if's begin…end. The final
    // newline has nothing after it, so "  end" keeps its own indentation.
    mod += cuerpo.replace(QLatin1String("\n  "), QLatin1String("\n    ")).prepend(QStringLiteral("  ")) +
           QStringLiteral("  end\nend ^");
    l += esquema::LineasSentenciaConBlanco(mod);

    // The trigger runs before delete so that the header and the line can still be read:
    // MultiAlmacen reads the header's warehouse, and PrecioTrasBorrar queries LinCompras.
    QString baja = QStringLiteral(R"(create or alter trigger TrBorraLineaCompras for LinCompras active before delete position 0
as
declare variable NFecha timestamp;
declare variable NUltima timestamp;
declare variable NDocumento double precision;
declare variable NImporte double precision;
declare variable NUnidades double precision;
declare variable NCanon double precision;
declare variable NPrecio double precision;
declare variable NDescuento double precision;
begin
)");
    baja += Llamada("prBorraFechasCaducidadCompras", "old", {"Primario"});
    // RecuperaPedido is read when the script is built, so the setting is fixed into the trigger's
    // text. A later change to it takes effect only when this step runs again.
    if (recuperaPedido) baja += Llamada("prRecuperaLineaPedidoCompra", "old", {"TotalUnidades", "LineaPedido"});
    // The subtractions come first, then the totals recalculation, then the price rebuild, then the
    // marks.
    baja += Llamada("PrRestaComprasTotales", "old", kColsTotales) + Llamada("PrRestaComprasStocks", "old", kColsStocks) +
            Llamada("PrRestaComprasTipo", "old", kColsTipo) + Llamada("PrRestaComprasMultiAlmacen", "old", kColsMulti) +
            Llamada("PrRestaUniComprasTotales", "old", ColsCantidades()) +
            Llamada("PRRestaUbicacion", "old", kColsUbicacion) + Llamada("PrCalculaTotalesCompras", "old", {"Documento"}) +
            PrecioTrasBorrar() + Marcas("old") + QStringLiteral("end ^");
    l += esquema::LineasSentenciaConBlanco(baja);
    // Insert, update and delete triggers, in that order, each followed by its blank line.
    return l;
}


// ---- totals ----

QStringList CalculaTotales() {
    // Surcharge rates come from configuration items RECARGO1 to RECARGO5 only when the header's
    // RecEquivalencia is 1; otherwise they stay 0. The rates and withholdings are read from the
    // header. The variable names given to DeclaraTotalesDocumento must match those used in
    // lecturas, calculo and escrituras below.
    QString t = QStringLiteral(R"(create or alter procedure PrCalculaTotalesCompras( Documento double precision )
as
declare variable RecEquivalencia integer;
declare variable TRec1 double precision;
declare variable TRec2 double precision;
declare variable TRec3 double precision;
declare variable TRec4 double precision;
declare variable TRec5 double precision;
declare variable TantoProntoPago double precision;
declare variable TantoGeneral double precision;
declare variable TantoRetencion double precision;
declare variable TantoRetAgricultura double precision;
declare variable TantoRetAlquiler double precision;
declare variable Texto varchar( 2048 );
)") + esquema::DeclaraTotalesDocumento({"VRetencionCunicultor", "VACuenta", "VPortes", "VRetencion",
                                                       "VRetencionAgricultura", "VRetencionAlquiler", "VLiquido"}) +
                QStringLiteral(R"(begin
  TRec1 = 0;
  TRec2 = 0;
  TRec3 = 0;
  TRec4 = 0;
  TRec5 = 0;
  RecEquivalencia = null;
  TantoProntoPago = 0;
  TantoGeneral = 0;
  TantoRetencion = 0;
  TantoRetAgricultura = 0;
  TantoRetAlquiler = 0;
  select RecEquivalencia, Z( TantoProntoPago ), Z( TantoGeneral ), Z( TantoRetencion ), Z( TantoRetAgricultura ),
         Z( TantoRetAlquiler )
    from CabCompras where Documento = :Documento
    into :RecEquivalencia, :TantoProntoPago, :TantoGeneral, :TantoRetencion, :TantoRetAgricultura, :TantoRetAlquiler;
  if ( RecEquivalencia = 1 ) then
  begin
)");
    // A missing or blank item leaves that class's surcharge rate at 0.
    for (int k = 1; k <= 5; ++k)
        t += QStringLiteral(R"(    Texto = null;
    select first 1 ValorItem from Configuracion where CodigoItem = 'RECARGO%1' and upper( Usuario ) = 'SYSDBA' into :Texto;
    if ( trim( coalesce( Texto, '' ) ) <> '' ) then
      TRec%1 = cast( trim( Texto ) as double precision );
)")
                 .arg(k);
    // This closes the begin opened for the RecEquivalencia = 1 branch.
    t += QStringLiteral("  end\n");
    esquema::TotalesDocumento totales;
    totales.tabla = QStringLiteral("TotCompras");
    // Each entry pairs a TotCompras expression, read with Z, with the variable named after the
    // "|".
    totales.lecturas = QStringList{"Z( RetencionCunicultor )|VRetencionCunicultor", "Z( ACuenta )|VACuenta",
                                   "Z( Portes )|VPortes"};
    // calculo relies on VBases and VTotales already being computed. For example, bases of 1000
    // with a 15% withholding give VRetencion 150. With VTotales 1210, ACuenta 100 and Portes 20,
    // VLiquido = 1210 − 150 − 100 + 20 = 980. The agriculture withholding is taken on the totals,
    // while the other two are taken on the bases.
    totales.calculo = QStringLiteral(
        "    VRetencion = Round( VBases * TantoRetencion / 100, 2 );\n"
        "    VRetencionAgricultura = Round( VTotales * TantoRetAgricultura / 100, 2 );\n"
        "    VRetencionAlquiler = Round( VBases * TantoRetAlquiler / 100, 2 );\n"
        "    VLiquido = VTotales - VRetencion - VRetencionAgricultura - VRetencionCunicultor\n"
        "               - VRetencionAlquiler - VACuenta + VPortes;\n");
    // Only these four results are written back to TotCompras.
    totales.escrituras = QStringList{"Retencion = :VRetencion", "RetencionAgricultura = :VRetencionAgricultura",
                                     "RetencionAlquiler = :VRetencionAlquiler", "Liquido = :VLiquido"};
    t += esquema::CalculaTotalesDocumento(totales) + QStringLiteral("end ^");
    return esquema::LineasSentenciaConBlanco(t);
}

// ---- headers ----

QStringList Marcas() {
    // PrMarcaCompras marks as closed and accounted every header of the period whose entry number
    // is in the range, skipping blank numbers. PrDesMarcaCompras undoes that and also clears
    // ListadaFactura. This overload builds the procedures, while Marcas(fila) builds calls to the
    // MarcaNo procedures.
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure PrMarcaCompras( InEntradaD varchar( 6 ), InEntradaH varchar( 6 ),
  InPeriodo varchar( 4 ) )
as
declare variable Documento double precision;
begin
  for select Documento from CabCompras where Periodo = :InPeriodo and Entrada between :InEntradaD and :InEntradaH and TrimM( Entrada ) <> '' into :Documento do
    update TotCompras set DocumentoCerrado = 'Si', Contabilizada = 'Si' where Documento = :Documento;
end ^)")) +
           esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure PrDesMarcaCompras( InEntradaD varchar( 6 ), InEntradaH varchar( 6 ),
  InPeriodo varchar( 4 ) )
as
declare variable Documento double precision;
begin
  for select Documento from CabCompras where Periodo = :InPeriodo and Entrada between :InEntradaD and :InEntradaH and TrimM( Entrada ) <> '' into :Documento do
    update TotCompras set DocumentoCerrado = 'No', Contabilizada = 'No', ListadaFactura = 'No' where Documento = :Documento;
end ^)"));
}

// Clears the printed mark of every document of the period that shares the document's number.
QStringList MarcaNo(const char* nombre, const char* numero, const char* marca) {
    // For example, with prListadaFacturaNoCabCompras and numero Entrada, the procedure reads the
    // document's entry number and sets ListadaFactura to 'No' on every header of the period that
    // has that number. A blank number changes nothing. The "is distinct from 'No'" condition skips
    // rows that are already 'No', so they are not rewritten.
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure %1( InPeriodo varchar( 4 ), InDocumentoA double precision )
as
declare variable Documento double precision;
declare variable Numero varchar( 6 );
begin
  Numero = null;
  select %2 from CabCompras where Documento = :InDocumentoA into :Numero;
  if ( TrimM( Numero ) <> '' ) then
    for select Documento from CabCompras where Periodo = :InPeriodo and %2 = :Numero into :Documento do
      update TotCompras set %3 = 'No' where Documento = :Documento and %3 is distinct from 'No';
end ^)")
                      .arg(QLatin1String(nombre), QLatin1String(numero), QLatin1String(marca)));
}

QStringList MarcasImpresion() {
    // The printed marks are set by number, and a blank number is skipped.
    // prActualizaFormaPagoCompras sets the payment method of every header of the entry in one
    // update.
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prListadaFacturaCabCompras( InPeriodo varchar( 4 ), InEntrada varchar( 6 ) )
as
declare variable Documento double precision;
begin
  if ( TrimM( InEntrada ) <> '' ) then
    for select Documento from CabCompras where Periodo = :InPeriodo and Entrada = :InEntrada into :Documento do
      update TotCompras set ListadaFactura = 'Si' where Documento = :Documento;
end ^)")) +
           esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prListadoAlbaranCabCompras( InPeriodo varchar( 4 ), InAlbaran varchar( 6 ) )
as
declare variable Documento double precision;
begin
  if ( TrimM( InAlbaran ) <> '' ) then
    for select Documento from CabCompras where Periodo = :InPeriodo and Albaran = :InAlbaran into :Documento do
      update TotCompras set ListadoAlbaran = 'Si' where Documento = :Documento;
end ^)")) +
           esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prActualizaFormaPagoCompras( InPeriodo varchar( 4 ), InEntrada varchar( 6 ),
  InFormaPago integer )
as
begin
  update CabCompras set FormaPago = :InFormaPago where Periodo = :InPeriodo and Entrada = :InEntrada;
end ^)"));
}

// The invoice date is assigned second, so it wins when both dates are present. For example, a
// delivery note in March with an invoice in April gives Mes 4. With neither date, Mes keeps
// whatever it had.
QString ReglaMes() {
    return QStringLiteral(R"(  if ( new.FechaAlb is not null ) then
    new.Mes = extract( month from new.FechaAlb );
  if ( new.FechaFra is not null ) then
    new.Mes = extract( month from new.FechaFra );
)");
}

// The payables belong to the whole entry. While another header of the period still carries the
// number they stay, and the entry is marked to have them rebuilt before it is printed again;
// only the last header takes them with it. The other headers' totals are reached one by one by
// their key, as the sales side does: an "in ( select ... )" reads the whole TotCompras for every
// header. The trigger declares OtroDocumento.
QString QuitaRecibos() {
    // Receipts are matched by the 'Recibido' kind, the entry number and the year of the invoice
    // date. When old.FechaFra is null, the year comparison is null and no receipt is deleted.
    return QStringLiteral(R"(    if ( exists( select 1 from CabCompras
                   where Entrada = old.Entrada and Periodo = old.Periodo and Documento <> old.Documento ) ) then
      for select Documento from CabCompras
           where Entrada = old.Entrada and Periodo = old.Periodo and Documento <> old.Documento
            into :OtroDocumento do
        update TotCompras set ReciboActualizado = 'No', ListadaFactura = 'No'
         where Documento = :OtroDocumento
           and ( ReciboActualizado is distinct from 'No' or ListadaFactura is distinct from 'No' );
    else
      delete from RecibosTesoreria
       where EmitidoRecibido = 'Recibido' and Factura = old.Entrada
         and extract( year from FechaFra ) = extract( year from old.FechaFra );
)");
}

// Counting commas in the joined text gives the number of names, because the names contain none. 5
// patterns × 6 classes, plus 4 × 5, plus 7 + 7 + 8 + 4, gives 76 columns and 76 zeros. ACuenta and
// Portes are copied from the header, which the before-insert trigger has already set to 0 when
// null, and the six flags start at 'No'.
QStringList NuevaCabecera() {
    QStringList ceros;
    for (const char* p : {"Importe#", "DtoGeneral#", "DtoProntoPago#", "Base#", "Total#"}) ceros << PorClase(0, p, ", ");
    for (const char* p : {"Iva#", "Re#", "TIva#", "TRe#"}) ceros << PorClase(1, p, ", ");
    ceros << "Importes, DtosProntoPago, DtosGeneral, Bases, Ivas, Recs, Totales"
          << "SumaUnidades, SumaPeso, SumaCajas, SumaMetrosCuadrados, SumaCantidad, SumaPalets, SumaPiezas"
          << "SumaUnidadesA, SumaUnidadesB, SumaUnidadesC, SumaUnidadesD, SumaUnidadesE, SumaUnidadesF, SumaUnidadesG, SumaUnidadesH"
          << "SumaTotalA, SumaTotalB, SumaTotalC, RetencionAlquiler";
    const QString columnas = ceros.join(QStringLiteral(",\n    "));
    // Each ",\n    " separator holds exactly one comma, so 75 separators give 76 names.
    const int n = columnas.count(QLatin1Char(',')) + 1;
    QStringList valores;
    for (int i = 0; i < n; ++i) valores << QStringLiteral("0");
    return esquema::LineasSentenciaConBlanco(QStringLiteral("create or alter trigger trNuevaCabececeraCompras for CabCompras active after insert position 0\n"
                                 "as\nbegin\n"
                                 "  insert into TotCompras( Documento,\n    %1,\n    ACuenta, Portes, Contabilizada, ListadaFactura,\n"
                                 "    ListadoAlbaran, ReciboActualizado, Cobrada, CobroActualizado )\n"
                                 "  values( new.Documento, %2,\n    new.ACuenta, new.Portes, 'No', 'No', 'No', 'No', 'No', 'No' );\n"
                                 "end ^")
                      .arg(columnas, valores.join(QStringLiteral(", "))));
}

// The before-insert trigger turns null rates and amounts into 0 and sets Mes. ReglaMes runs again
// before every update, so changing a date moves the month.
QStringList TriggersCabeceras() {
    QString ceros;
    for (const char* c : {"TantoProntoPago", "TantoGeneral", "AbsProntoPago", "AbsGeneral", "TantoRetencion", "Portes", "ACuenta"})
        ceros += QStringLiteral("  if ( new.%1 is null ) then\n    new.%1 = 0;\n").arg(QLatin1String(c));
    QStringList l = esquema::LineasSentenciaConBlanco(QStringLiteral("create or alter trigger TrPoneCerosCabecerasCompras for CabCompras active before insert position 0\n"
                                          "as\nbegin\n") +
                           ceros + ReglaMes() + QStringLiteral("end ^"));
    l += NuevaCabecera();
    l += esquema::LineasSentenciaConBlanco(QStringLiteral("create or alter trigger TrModCabComprasAntes for CabCompras active before update position 0\n"
                               "as\nbegin\n") +
                ReglaMes() + QStringLiteral("end ^"));

    // A change in any of these recalculates the totals. ACuenta and Portes are copied to
    // TotCompras earlier in the trigger, so the recalculation reads their new values.
    QStringList totales;
    for (const char* c : {"TantoProntoPago", "TantoGeneral", "Portes", "TantoRetencion", "TantoRetAgricultura",
                          "TantoRetCunicultor", "TantoRetAlquiler", "ACuenta"})
        totales << QStringLiteral("Z( old.%1 ) <> Z( new.%1 )").arg(QLatin1String(c));
    // A new payment method or invoice date spreads to the other headers of the entry. Each
    // propagated update fires this trigger on those headers, and the "is distinct from" conditions
    // stop the chain once they all agree. Every header update clears the printed marks of its
    // entry. Clearing Entrada runs QuitaRecibos on the old number.
    l += esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter trigger TrModificaCabecerasCompras for CabCompras active after update position 0
as
declare variable OtroDocumento double precision;
begin
  if ( old.FormaPago is not null and new.FormaPago is not null and old.FormaPago <> new.FormaPago
       and TrimM( new.Entrada ) <> '' ) then
    update CabCompras set FormaPago = new.FormaPago
     where Entrada = new.Entrada and Periodo = new.Periodo and FormaPago is distinct from new.FormaPago;
  if ( old.FechaFra is not null and new.FechaFra is not null and old.FechaFra <> new.FechaFra
       and TrimM( new.Entrada ) <> '' ) then
    update CabCompras set FechaFra = new.FechaFra, FechaDocumento = new.FechaDocumento
     where Entrada = new.Entrada and Periodo = new.Periodo
       and ( FechaFra is distinct from new.FechaFra or FechaDocumento is distinct from new.FechaDocumento );
  if ( Z( old.ACuenta ) <> Z( new.ACuenta ) ) then
    update TotCompras set ACuenta = new.ACuenta where Documento = new.Documento;
  if ( Z( old.Portes ) <> Z( new.Portes ) ) then
    update TotCompras set Portes = new.Portes where Documento = new.Documento;
  if ( %1 ) then
    execute procedure PrCalculaTotalesCompras( new.Documento );
  execute procedure prListadaFacturaNoCabCompras( new.Periodo, new.Documento );
  if ( new.Entrada is null and old.Entrada is not null ) then
  begin
%2  end
end ^)")
                    .arg(totales.join(QStringLiteral(" or\n       ")), QuitaRecibos()));

    // A change of warehouse takes each line's units out of the old warehouse's rows and adds them
    // to the new one's. The rows are matched by article and warehouse only, without the period or
    // the article's Stock flag that the line procedures check.
    l += esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter trigger TrModificaAlmacenCompras for CabCompras active after update position 0
as
declare variable NArticulo varchar( 20 );
declare variable NUnidades double precision;
begin
  if ( Z( old.Almacen ) <> Z( new.Almacen ) ) then
  begin
    for select Articulo, TotalUnidades from LinCompras where Documento = new.Documento
         into :NArticulo, :NUnidades do
      update MultiAlmacen set Compras = Z( Compras ) - Z( :NUnidades ), Actuales = Z( Actuales ) - Z( :NUnidades )
       where Articulo = :NArticulo and Almacen = old.Almacen;
    for select Articulo, TotalUnidades from LinCompras where Documento = new.Documento
         into :NArticulo, :NUnidades do
      update MultiAlmacen set Compras = Z( Compras ) + Z( :NUnidades ), Actuales = Z( Actuales ) + Z( :NUnidades )
       where Articulo = :NArticulo and Almacen = new.Almacen;
  end
end ^)"));

    // The lines are deleted first. Each one fires TrBorraLineaCompras while the header still
    // exists, since this trigger runs before delete, so the counters and stock are reversed. The
    // totals row and the Conejo rows go next. The receipts are handled by QuitaRecibos, but only
    // for headers with an entry number.
    l += esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter trigger TrBorraCabeceraCompras for CabCompras active before delete position 0
as
declare variable OtroDocumento double precision;
begin
  delete from LinCompras where Documento = old.Documento;
  delete from TotCompras where Documento = old.Documento;
  delete from Conejo where Documento = old.Documento;
  if ( TrimM( old.Entrada ) <> '' ) then
  begin
%1  end
end ^)")
                    .arg(QuitaRecibos()));
    // The before-insert, after-insert, before-update, two after-update and before-delete triggers,
    // in that order.
    return l;
}

}  // namespace

void THSCRIPTSFACTURACION::ScriptCabCompras(fb::Attachment&, const QString&, fb::Script& script) {
    // The procedures are created before the triggers, because TrModificaCabecerasCompras calls
    // PrCalculaTotalesCompras and prListadaFacturaNoCabCompras, which are created earlier in this
    // same run.
    esquema::CorreLineas(script, Marcas() + CalculaTotales() + esquema::LineasClave("PrNuevaCabececeraCompras", "GeCabCompras") +
                                     MarcaNo("prListadaFacturaNoCabCompras", "Entrada", "ListadaFactura") +
                                     MarcaNo("prListadoAlbaranNoCabCompras", "Albaran", "ListadoAlbaran") +
                                     MarcasImpresion() + esquema::ObjetosMantenimientoCabCompras() + TriggersCabeceras());
}

void THSCRIPTSFACTURACION::ScriptLinCompras(fb::Attachment& db, const QString&, fb::Script& script) {
    // Every procedure the line triggers call is created before TriggersLineas. The attachment is
    // used only to read RecuperaPedido when the text is built.
    esquema::CorreLineas(
        script, Totales("PrSumaComprasTotales", "+") + Totales("PrRestaComprasTotales", "-") +
                    Cantidades("PrSumaUniComprasTotales", "+") + Cantidades("PrRestaUniComprasTotales", "-") +
                    Stocks("PrSumaComprasStocks", "+") + Stocks("PrRestaComprasStocks", "-") +
                    Tipo("PrSumaComprasTipo", "+") + Tipo("PrRestaComprasTipo", "-") +
                    MultiAlmacen("PrSumaComprasMultiAlmacen", "+") + MultiAlmacen("PrRestaComprasMultiAlmacen", "-") +
                    ActualizaPUC() + esquema::LineasCalculaLinea("Compras", "C") + esquema::LineasClave("PrNuevaLineaCompras", "GeLinCompras") +
                    esquema::LineasClave("PrNuevoNumeroPieza", "GePiezaNumero") + esquema::LineasClave("PrNuevoLote", "GeLote") +
                    RecuperaLineaPedido() + BorraCaducidad() + esquema::ObjetosMantenimientoLinCompras() +
                    TriggersLineas(esquema::RecuperaPedido(db)));
}

void THSCRIPTSFACTURACION::ScriptTotCompras(fb::Attachment&, const QString&, fb::Script& script) {
    // The accounted mark is set on every header of one entry in the period. Unlike PrMarcaCompras,
    // the documents are neither closed nor filtered by a range.
    esquema::CorreLineas(script, esquema::ObjetosMantenimientoTotCompras() +
                                     esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure PrMarcaContabilizadaCompras( InPeriodo varchar( 4 ), InEntrada varchar( 6 ) )
as
declare variable Documento double precision;
begin
  for select Documento from CabCompras where Periodo = :InPeriodo and Entrada = :InEntrada into :Documento do
    update TotCompras set Contabilizada = 'Si' where Documento = :Documento;
end ^)")));
}
