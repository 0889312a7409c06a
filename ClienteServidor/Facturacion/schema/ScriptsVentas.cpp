// Sales documents on the server: the line triggers that keep each document's totals row, the
// period and warehouse stock and the location counters in step with its lines; the totals
// themselves; the header triggers (defaults, month, invoice-wide fields, warehouse moves,
// deletion) and the marks of the totals row.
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

// "<prefijo>0<sep>...<sep><prefijo>5" style lists over the VAT classes.
QString PorClase(int desde, const QString& patron, const QString& separador) {
    // Every '#' in patron is replaced by the class number, from desde up to class 5. For example,
    // PorClase(1, "Iva#", ", ") gives "Iva1, Iva2, Iva3, Iva4, Iva5", and PorClase(0, ...) adds
    // class 0 in front.
    QStringList partes;
    for (int k = desde; k <= 5; ++k) partes << QString(patron).replace(QLatin1String("#"), QString::number(k));
    return partes.join(separador);
}

// The order of this list fixes both the parameter order of the Cantidades procedures and the
// argument order of ColsCantidades. Both loop over it, so each trigger call lines up with its
// procedure. Every name X here needs a SumaX column in TotVentas.
const char* const kCantidades[] = {"Unidades", "Peso",      "Cajas",     "MetrosCuadrados", "Piezas",    "Palets",
                                   "Cantidad", "UnidadesA", "UnidadesB", "UnidadesC",       "UnidadesD", "UnidadesE",
                                   "UnidadesF", "UnidadesG", "UnidadesH", "Cajones",        "OtroEnvase"};

// Adds (signo "+") or takes back ("-") a line's amount in its VAT class; the class rate follows
// the line either way. Empty amounts count as 0, so a line without amount never blanks a counter.
QStringList Totales(const char* nombre, const char* signo) {
    // The template writes each sign as " S ", and the whole text swaps it for signo at the end, so
    // one text serves both the add and the take-back procedure. Because of this, the template must
    // contain no other " S ".
    const QString s = QLatin1String(signo);
    // The parameter order matches kColsTotales (TipoIva, Importe, Documento, Iva, Retencion,
    // TotalIvaIncluido, ImporteDivisa), with Documento arriving as Cabecera. An empty TipoIva
    // leaves Clase at 0. Importes always takes the amount, and only the matching ImporteN column
    // takes it as well.
    QString t = QStringLiteral(
        "create or alter procedure %1( TipoIva varchar( 2 ), Importe double precision, Cabecera double precision,\n"
        "  Iva double precision, InRetencion double precision, TotalIvaIncluido double precision,\n"
        "  ImporteDivisa double precision )\n"
        "as\n"
        "declare variable Clase integer;\n"
        "begin\n"
        "  Clase = 0;\n"
        "  if ( TrimM( TipoIva ) <> '' ) then\n"
        "    Clase = cast( TrimM( TipoIva ) as integer );\n"
        "  update TotVentas set Importes = Z( Importes ) S Z( :Importe ) where Documento = :Cabecera;\n"
        "  if ( Clase = 0 ) then\n"
        "    update TotVentas set Importe0 = Z( Importe0 ) S Z( :Importe ) where Documento = :Cabecera;\n")
                    .arg(QLatin1String(nombre));
    // Classes 1 to 5 also copy the line's rate into TIvaN, so the totals row carries the rate of
    // the last line written in that class. Class 0 has no rate column.
    for (int k = 1; k <= 5; ++k)
        t += QStringLiteral("  if ( Clase = %1 ) then\n"
                            "    update TotVentas set Importe%1 = Z( Importe%1 ) S Z( :Importe ), TIva%1 = :Iva\n"
                            "     where Documento = :Cabecera;\n")
                 .arg(k);
    // When a line has a withholding, the header's TantoRetencion is set to -1. CalculaTotales then
    // keeps Retencion as the sum of the lines. The "<> -1" guard writes the header only once. That
    // write fires TrModificaCabecerasVentas, which checks TantoRetencion and so recalculates the
    // totals and clears the printed mark.
    t += QStringLiteral(
        "  update TotVentas set TotalIvaIncluido = Z( TotalIvaIncluido ) S Z( :TotalIvaIncluido ),\n"
        "                       ImporteDivisa = Z( ImporteDivisa ) S Z( :ImporteDivisa ),\n"
        "                       Retencion = Z( Retencion ) S Z( :InRetencion )\n"
        "   where Documento = :Cabecera;\n"
        "  -- -1: the withholding is the sum of the lines' own\n"
        "  if ( Z( InRetencion ) <> 0 ) then\n"
        "    update CabVentas set TantoRetencion = -1 where Documento = :Cabecera and Z( TantoRetencion ) <> -1;\n"
        "end ^");
    return esquema::LineasSentenciaConBlanco(t.replace(QLatin1String(" S "), QLatin1String(" ") + s + QLatin1String(" ")));
}

// Builds one update that adds (or takes back) every quantity of a line into its Suma column at
// once. For example, with "+" it gives "SumaPeso = Z( SumaPeso ) + Z( :Peso )". The first
// parameter, Cabecera, receives the line's Documento.
QStringList Cantidades(const char* nombre, const char* signo) {
    QStringList parametros, sets;
    for (const char* c : kCantidades) {
        const QString n = QLatin1String(c);
        // Only these two quantities are declared as integer; every other quantity is double
        // precision.
        const bool entero = n == QLatin1String("Cajones") || n == QLatin1String("OtroEnvase");
        parametros << n + (entero ? QStringLiteral(" integer") : QStringLiteral(" double precision"));
        sets << QStringLiteral("Suma%1 = Z( Suma%1 ) %2 Z( :%1 )").arg(n, QLatin1String(signo));
    }
    return esquema::LineasSentenciaConBlanco(QStringLiteral("create or alter procedure %1( Cabecera double precision,\n  %2 )\n"
                                 "as\n"
                                 "begin\n"
                                 "  update TotVentas set\n    %3\n   where Documento = :Cabecera;\n"
                                 "end ^")
                      .arg(QLatin1String(nombre), parametros.join(QStringLiteral(",\n  ")),
                           sets.join(QStringLiteral(",\n    "))));
}

// signo moves the sold counters (UnidadesV, HistoricoV, PrecioV), and contrario moves the
// available units the opposite way. A sale registered with "+", "-" therefore lowers UnidadesA,
// and taking it back raises it. Nothing is touched unless the article's Stock field, trimmed, is
// 'Si'.
QStringList Stocks(const char* nombre, const char* signo, const char* contrario) {
    // The averages are recomputed only behind their guards. For example, with PrecioV 100 and
    // UnidadesV 8, PrecioMedioV becomes Round( 12.5, 2 ) = 12.5. A zero PrecioUltimaC leaves
    // PrecioA as it was.
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure %1( InPeriodo varchar( 4 ), Articulo varchar( 20 ),
  TotalUnidades double precision, Importe double precision )
as
declare variable TieneStock varchar( 2 );
begin
  TieneStock = null;
  select Stock from Articulos where CodigoArticulos = :Articulo into :TieneStock;
  if ( TrimM( TieneStock ) = 'Si' ) then
  begin
    update Stocks set UnidadesV = Z( UnidadesV ) %2 Z( :TotalUnidades ),
                      HistoricoV = Z( HistoricoV ) %2 Z( :TotalUnidades ),
                      PrecioV = Z( PrecioV ) %2 Z( :Importe ),
                      UnidadesA = Z( UnidadesA ) %3 Z( :TotalUnidades )
     where CodigoStocks = :Articulo and Periodo = :InPeriodo;
    update Stocks set PrecioA = Round( UnidadesA * PrecioUltimaC, 2 )
     where CodigoStocks = :Articulo and Periodo = :InPeriodo and Z( PrecioUltimaC ) <> 0;
    update Stocks set PrecioMedioV = Round( PrecioV / UnidadesV, 2 )
     where CodigoStocks = :Articulo and Periodo = :InPeriodo and Z( UnidadesV ) <> 0;
  end
end ^)")
                      .arg(QLatin1String(nombre), QLatin1String(signo), QLatin1String(contrario)));
}

// For each of the letters A to D, the procedure reads the configured article type for
// SUMATOTAL<letter>CV. When that type equals the article's Tipo, it moves the line's amount in
// SumaTotal<letter>. A missing item reads as null, the comparison fails and nothing is added.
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
    // The chained arg calls fill %1 with the letter everywhere it appears, and then fill %2 with
    // the sign.
    for (const char letra : {'A', 'B', 'C', 'D'})
        t += QStringLiteral(R"(  Valor = null;
  select first 1 ValorItem from Configuracion
   where upper( CodigoItem ) = 'SUMATOTAL%1CV' and upper( Usuario ) = 'SYSDBA' into :Valor;
  if ( trim( Valor ) = trim( TipoArticulo ) ) then
    update TotVentas set SumaTotal%1 = Z( SumaTotal%1 ) %2 Z( :Importe ) where Documento = :Documento;
)")
                 .arg(QLatin1Char(letra))
                 .arg(QLatin1String(signo));
    t += QStringLiteral("end ^");
    return esquema::LineasSentenciaConBlanco(t);
}

// The warehouse comes from the line's header. If the header has no Almacen, the where clause
// matches no MultiAlmacen row and nothing moves. As with Stocks, Ventas and VentasH follow signo
// and Actuales follows contrario.
QStringList MultiAlmacen(const char* nombre, const char* signo, const char* contrario) {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure %1( InPeriodo varchar( 4 ), Articulo varchar( 20 ),
  TotalUnidades double precision, Documento double precision )
as
declare variable NAlmacen integer;
declare variable TieneStock varchar( 2 );
begin
  NAlmacen = null;
  TieneStock = null;
  select Almacen from CabVentas where Documento = :Documento into :NAlmacen;
  select Stock from Articulos where CodigoArticulos = :Articulo into :TieneStock;
  if ( TrimM( TieneStock ) = 'Si' ) then
    update MultiAlmacen set Ventas = Z( Ventas ) %2 Z( :TotalUnidades ),
                            VentasH = Z( VentasH ) %2 Z( :TotalUnidades ),
                            Actuales = Z( Actuales ) %3 Z( :TotalUnidades )
     where Articulo = :Articulo and Almacen = :NAlmacen and Periodo = :InPeriodo;
end ^)")
                      .arg(QLatin1String(nombre), QLatin1String(signo), QLatin1String(contrario)));
}

// The invoice date is used, or the delivery-note date when there is no invoice date.
// FechaUltimaVenta only moves forward or stays the same, so editing an older document never sets
// it back.
QStringList ActualizaFUV() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure PrActualizaFUVStocks( InPeriodo varchar( 4 ), Articulo varchar( 20 ),
  Documento double precision )
as
declare variable Fecha timestamp;
begin
  Fecha = null;
  select coalesce( FechaFra, FechaAlb ) from CabVentas where Documento = :Documento into :Fecha;
  if ( Fecha is not null ) then
    update Stocks set FechaUltimaVenta = :Fecha
     where CodigoStocks = :Articulo and Periodo = :InPeriodo
       and ( FechaUltimaVenta is null or FechaUltimaVenta <= :Fecha );
end ^)"));
}

// The procedure recomputes one document's totals row from its class amounts and header. It reads
// the header's discounts, withholding and extras, and loads the surcharge rates when
// RecEquivalencia is 1. It then copies the invoice number onto the order the document came from.
QStringList CalculaTotales() {
    QString t = QStringLiteral(R"(create or alter procedure PrCalculaTotalesVentas( Documento double precision )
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
declare variable Extras double precision;
declare variable ExtrasDivisa double precision;
declare variable NPedido varchar( 6 );
declare variable NFactura varchar( 6 );
declare variable Texto varchar( 2048 );
declare variable Tipo1 double precision;
declare variable Tipo2 double precision;
)") + esquema::DeclaraTotalesDocumento({"VPortes", "VRetencion", "VACuenta", "VImporteDivisa", "VLiquido"}) +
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
  Extras = 0;
  ExtrasDivisa = 0;
  NPedido = null;
  NFactura = null;
  select RecEquivalencia, Z( TantoProntoPago ), Z( TantoGeneral ), Z( TantoRetencion ),
         Z( ImporteEmbalaje ) + Z( ImporteFlete ) + Z( Seguro ) + Z( ImporteInspeccion ),
         Z( EmbalajeDivisa ) + Z( FleteDivisa ) + Z( SeguroDivisa ) + Z( InspeccionDivisa ),
         Pedido, Factura
    from CabVentas where Documento = :Documento
    into :RecEquivalencia, :TantoProntoPago, :TantoGeneral, :TantoRetencion, :Extras, :ExtrasDivisa,
         :NPedido, :NFactura;
  if ( RecEquivalencia = 1 ) then
  begin
)");
    // Each surcharge rate RECARGO1 to RECARGO5 is read from the configuration. An empty or missing
    // item leaves that rate at 0.
    for (int k = 1; k <= 5; ++k)
        t += QStringLiteral(R"(    Texto = null;
    select ValorItem from Configuracion where CodigoItem = 'RECARGO%1' and upper( Usuario ) = 'SYSDBA' into :Texto;
    if ( trim( coalesce( Texto, '' ) ) <> '' ) then
      TRec%1 = cast( trim( Texto ) as double precision );
)")
                 .arg(k);
    // When the class 1 rate is 8 or the class 2 rate is 18, TRec1 and TRec2 become 1 and 4,
    // overriding whatever the configuration gave them.
    t += QStringLiteral(R"(    Tipo1 = null;
    Tipo2 = null;
    select TIva1, TIva2 from TotVentas where Documento = :Documento into :Tipo1, :Tipo2;
    if ( Tipo1 = 8 or Tipo2 = 18 ) then
    begin
      TRec1 = 1;
      TRec2 = 4;
    end
  end
)");
    esquema::TotalesDocumento totales;
    totales.tabla = QStringLiteral("TotVentas");
    totales.portesBase2 = QStringLiteral(" + VPortes");
    totales.extras = QStringLiteral(" + Extras");
    totales.lecturas = QStringList{"Z( Portes )|VPortes", "Retencion|VRetencion", "Z( ACuenta )|VACuenta",
                                   "Z( ImporteDivisa )|VImporteDivisa"};
    // A withholding of -1 is the lines' own sum: it stays as it is.
    totales.calculo = QStringLiteral(
        "    if ( TantoRetencion <> -1 ) then\n"
        "      VRetencion = Round( VBases * TantoRetencion / 100, 5 );\n"
        "    VLiquido = VTotales - Z( VRetencion ) - VACuenta;\n");
    // TotalDivisa is the currency amount of the lines plus the header's four currency extras
    // (packing, freight, insurance and inspection).
    totales.escrituras = QStringList{"Retencion = :VRetencion", "Liquido = :VLiquido",
                                     "TotalDivisa = :VImporteDivisa + :ExtrasDivisa"};
    t += esquema::CalculaTotalesDocumento(totales);
    // A non-empty order number makes the order header take this document's invoice number. An
    // empty Factura is copied as well.
    t += QStringLiteral(R"(  if ( TrimM( NPedido ) <> '' ) then
    update CabPedidosVentas set Factura = :NFactura where Orden = :NPedido;
end ^)");
    return esquema::LineasSentenciaConBlanco(t);
}


// When a sales line that came from an order line is deleted, its units go back to that order line.
// If the header has Pedido set, they are added to Unidades and TotalUnidades. If it has Reserva
// set, they are added to Unidades and UnidadesReserva, so both can apply. If the order line is not
// found, nothing changes. Otherwise the order header is set to Pendiente = 0.
QStringList RecuperaLineaPedido() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prRecuperaLineaPedidoVenta( InTotalUnidades double precision,
  InLineaPedido double precision )
as
declare variable NDocumento double precision;
declare variable NPedido varchar( 6 );
declare variable NReserva varchar( 6 );
begin
  NDocumento = null;
  NPedido = null;
  NReserva = null;
  select first 1 L.Documento, C.Pedido, C.Reserva
    from LinPedidosVentas L join CabPedidosVentas C on C.Documento = L.Documento
   where L.Primario = :InLineaPedido
    into :NDocumento, :NPedido, :NReserva;
  if ( NDocumento is not null ) then
  begin
    if ( TrimM( NPedido ) <> '' ) then
      update LinPedidosVentas set Unidades = Z( Unidades ) + Z( :InTotalUnidades ),
                                  TotalUnidades = Z( TotalUnidades ) + Z( :InTotalUnidades )
       where Primario = :InLineaPedido;
    if ( TrimM( NReserva ) <> '' ) then
      update LinPedidosVentas set Unidades = Z( Unidades ) + Z( :InTotalUnidades ),
                                  UnidadesReserva = Z( UnidadesReserva ) + Z( :InTotalUnidades )
       where Primario = :InLineaPedido;
    update CabPedidosVentas set Pendiente = 0 where Documento = :NDocumento;
  end
end ^)"));
}

// The procedure deletes only the expiry rows of type 'V' that belong to this line, leaving rows of
// other document types alone.
QStringList BorraCaducidad() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prBorraFechasCaducidadVentas( InPrimario double precision )
as
begin
  delete from Caducidad where PrimarioLinea = :InPrimario and Tipo = 'V';
end ^)"));
}

// Clears the printed mark of every document of the period that shares the document's number.
QStringList MarcaNo(const char* nombre, const char* numero, const char* marca) {
    // The numero column (Factura or Albaran) of the given document picks every header of the
    // period that shares it. For example, editing one line of a printed invoice sets
    // ListadaFactura to 'No' on every header of that invoice. The "is distinct from" filter skips
    // rows already at 'No' but still catches nulls.
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure %1( InPeriodo varchar( 4 ), InDocumentoA double precision )
as
declare variable Numero varchar( 6 );
declare variable Documento double precision;
begin
  Numero = null;
  select %2 from CabVentas where Documento = :InDocumentoA into :Numero;
  if ( TrimM( Numero ) <> '' ) then
    for select Documento from CabVentas where Periodo = :InPeriodo and %2 = :Numero into :Documento do
      update TotVentas set %3 = 'No' where Documento = :Documento and %3 is distinct from 'No';
end ^)")
                      .arg(QLatin1String(nombre), QLatin1String(numero), QLatin1String(marca)));
}

// Builds one call line from the trigger row's columns. For example, Llamada("X", "old",
// {"Primario"}) gives "  execute procedure X( old.Primario );\n". The two leading spaces are what
// the re-indent in TriggersLineas relies on.
QString Llamada(const char* procedimiento, const QString& fila, const QStringList& columnas) {
    QStringList args;
    for (const QString& c : columnas) args << fila + QLatin1Char('.') + c;
    return QStringLiteral("  execute procedure %1( %2 );\n").arg(QLatin1String(procedimiento), args.join(QStringLiteral(", ")));
}

// Documento comes first because the Cantidades procedures take the header as their first
// parameter.
QStringList ColsCantidades() {
    QStringList l{QStringLiteral("Documento")};
    for (const char* c : kCantidades) l << QLatin1String(c);
    return l;
}

// Each list gives the line columns in the same order as the parameters of the procedure it feeds:
// kColsTotales for Totales, kColsTipo for Tipo, kColsStocks for Stocks, kColsMulti for
// MultiAlmacen, and kColsUbicacion for the location pair.
const QStringList kColsTotales{"TipoIva", "Importe", "Documento", "Iva", "Retencion", "TotalIvaIncluido", "ImporteDivisa"};
const QStringList kColsTipo{"Articulo", "Importe", "Documento"};
const QStringList kColsStocks{"Periodo", "Articulo", "TotalUnidades", "Importe"};
const QStringList kColsMulti{"Periodo", "Articulo", "TotalUnidades", "Documento"};
const QStringList kColsUbicacion{"Ubicacion", "Articulo", "TotalUnidades"};
const QStringList kColsMarcas{"Periodo", "Documento"};

// The insert trigger adds the line to the class amounts, the type sums, the stock, the warehouse,
// the quantities and the location. Only after that does it run PrCalculaTotalesVentas, so the
// totals are derived from the class amounts just updated. The printed marks are cleared at the
// end.
QStringList TriggersLineas(bool recuperaPedido) {
    QStringList l = esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter trigger TrPonNullProducto for LinVentas active before insert position 0
as
begin
  if ( TrimM( new.Producto ) = '' ) then
    new.Producto = null;
end ^)"));

    // A sale takes its units out of the location, which is why the insert trigger calls
    // PRRestaUbicacion and deletion calls PRSumaUbicacion.
    QString alta = QStringLiteral("create or alter trigger TrNuevaLineaVentas for LinVentas active after insert position 0\nas\nbegin\n");
    alta += Llamada("PrSumaVentasTotales", "new", kColsTotales) + Llamada("PrSumaVentasTipo", "new", kColsTipo) +
            Llamada("PrSumaVentasStocks", "new", kColsStocks) + Llamada("PrSumaVentasMultiAlmacen", "new", kColsMulti) +
            Llamada("PRRestaUbicacion", "new", kColsUbicacion) + Llamada("PrSumaUniVentasTotales", "new", ColsCantidades()) +
            Llamada("PrCalculaTotalesVentas", "new", {"Documento"}) +
            Llamada("PrActualizaFUVStocks", "new", {"Periodo", "Articulo", "Documento"}) +
            Llamada("prListadaFacturaNoCabVentas", "new", kColsMarcas) +
            Llamada("prListadoAlbaranNoCabVentas", "new", kColsMarcas) + QStringLiteral("end ^");
    l += esquema::LineasSentenciaConBlanco(alta);

    // Besides the columns the amount is worked out from, the class, amount, units and
    // withholding themselves: a line moved to another class or with a new amount typed in must
    // leave the old class and counters and enter the new ones.
    QStringList cambios;
    // Text columns are compared trimmed and numeric columns through Z. A change from null to an
    // empty string, or from null to 0, therefore does not fire the rebuild. Documento is included,
    // so a line moved to another header leaves the old totals row and enters the new one.
    for (const char* c : {"Articulo", "Ubicacion", "Periodo", "TipoIva"})
        cambios << QStringLiteral("TrimM( old.%1 ) <> TrimM( new.%1 )").arg(QLatin1String(c));
    for (const char* c : {"Unidades",    "Cantidad",    "UnidadesA",   "UnidadesB",   "UnidadesC",       "UnidadesD",
                          "UnidadesE",   "UnidadesF",   "UnidadesG",   "UnidadesH",   "Peso",            "Cajas",
                          "Palets",      "MetrosCuadrados", "Piezas",  "Cajones",     "OtroEnvase",      "Precio",
                          "Descuento",   "DtoCascada1", "DtoCascada2", "DtoCascada3", "DtoCascada4",     "DtoCascada5",
                          "Iva",         "Canon",       "PrecioPorte", "TantoRetencion", "Documento",    "Importe",
                          "TotalUnidades", "Retencion"})
        cambios << QStringLiteral("Z( old.%1 ) <> Z( new.%1 )").arg(QLatin1String(c));
    QString mod = QStringLiteral("create or alter trigger TrModificaLineaVentas for LinVentas active after update position 0\n"
                                 "as\nbegin\n  if ( ") +
                  cambios.join(QStringLiteral(" or\n       ")) + QStringLiteral(" ) then\n  begin\n");
    // The trigger takes back with the old row and adds with the new row. For the location this is
    // reversed: the old units go back to the old location and the new units are taken from the new
    // one. Totals are recalculated for both the new and the old document, which matters when
    // Documento changed.
    QString cuerpo = Llamada("PrRestaVentasStocks", "old", kColsStocks) + Llamada("PrSumaVentasStocks", "new", kColsStocks) +
                     Llamada("PrRestaVentasTotales", "old", kColsTotales) + Llamada("PrSumaVentasTotales", "new", kColsTotales) +
                     Llamada("PrRestaVentasTipo", "old", kColsTipo) + Llamada("PrSumaVentasTipo", "new", kColsTipo) +
                     Llamada("PrRestaVentasMultiAlmacen", "old", kColsMulti) +
                     Llamada("PrSumaVentasMultiAlmacen", "new", kColsMulti) +
                     Llamada("PRRestaUbicacion", "new", kColsUbicacion) + Llamada("PRSumaUbicacion", "old", kColsUbicacion) +
                     Llamada("PrRestaUniVentasTotales", "old", ColsCantidades()) +
                     Llamada("PrSumaUniVentasTotales", "new", ColsCantidades()) +
                     Llamada("PrCalculaTotalesVentas", "new", {"Documento"}) +
                     Llamada("PrCalculaTotalesVentas", "old", {"Documento"}) +
                     Llamada("prListadaFacturaNoCabVentas", "new", kColsMarcas) +
                     Llamada("prListadoAlbaranNoCabVentas", "new", kColsMarcas) +
                     Llamada("PrActualizaFUVStocks", "new", {"Periodo", "Articulo", "Documento"});
    // The replace indents every call after the first by two more spaces, and prepend indents the
    // first call, so the body sits inside the if block. The final "\n" is not followed by spaces,
    // so nothing is left at the end.
    mod += cuerpo.replace(QLatin1String("\n  "), QLatin1String("\n    ")).prepend(QStringLiteral("  ")) +
           QStringLiteral("  end\nend ^");
    l += esquema::LineasSentenciaConBlanco(mod);

    // The trigger runs before the delete, so the old row's columns and Primario are still there
    // when the expiry rows, the order line and every counter are taken back.
    QString baja = QStringLiteral("create or alter trigger TrBorraLineaVentas for LinVentas active before delete position 0\nas\nbegin\n");
    baja += Llamada("prBorraFechasCaducidadVentas", "old", {"Primario"});
    // recuperaPedido is decided when the script is generated. Without it, deleting a line leaves
    // the order line's units unchanged.
    if (recuperaPedido) baja += Llamada("prRecuperaLineaPedidoVenta", "old", {"TotalUnidades", "LineaPedido"});
    baja += Llamada("PrRestaVentasTotales", "old", kColsTotales) + Llamada("PrRestaVentasTipo", "old", kColsTipo) +
            Llamada("PrRestaVentasStocks", "old", kColsStocks) + Llamada("PrRestaVentasMultiAlmacen", "old", kColsMulti) +
            Llamada("PRSumaUbicacion", "old", kColsUbicacion) + Llamada("PrRestaUniVentasTotales", "old", ColsCantidades()) +
            Llamada("PrCalculaTotalesVentas", "old", {"Documento"}) +
            Llamada("prListadaFacturaNoCabVentas", "old", kColsMarcas) +
            Llamada("prListadoAlbaranNoCabVentas", "old", kColsMarcas) + QStringLiteral("end ^");
    l += esquema::LineasSentenciaConBlanco(baja);
    return l;
}

// Every new header gets its totals row straight away, with every sum, class amount and rate at 0
// and all the marks set to 'No'. The line procedures only update this row, so without it they
// would find nothing to update.
QStringList NuevaCabecera() {
    QStringList ceros;
    for (const char* p : {"Importe#", "DtoGeneral#", "DtoProntoPago#", "Base#", "Total#"}) ceros << PorClase(0, p, ", ");
    for (const char* p : {"Iva#", "Re#", "TIva#", "TRe#"}) ceros << PorClase(1, p, ", ");
    ceros << "Importes, DtosProntoPago, DtosGeneral, Bases, Ivas, Recs, Totales"
          << "SumaUnidades, SumaPeso, SumaCajas, SumaMetrosCuadrados, SumaCantidad, SumaPalets, SumaPiezas"
          << "SumaUnidadesA, SumaUnidadesB, SumaUnidadesC, SumaUnidadesD, SumaUnidadesE, SumaUnidadesF, SumaUnidadesG, SumaUnidadesH"
          << "SumaTotalA, SumaTotalB, SumaTotalC";
    const QString columnas = ceros.join(QStringLiteral(",\n    "));
    // One value is written per column. The count works because no column name contains a comma.
    // For example, "Importe0, Importe1" has 1 comma and gives 2 zeros.
    const int n = columnas.count(QLatin1Char(',')) + 1;
    QStringList valores;
    for (int i = 0; i < n; ++i) valores << QStringLiteral("0");
    return esquema::LineasSentenciaConBlanco(QStringLiteral("create or alter trigger TrNuevaCabececeraVentas for CabVentas active after insert position 0\n"
                                 "as\nbegin\n"
                                 "  insert into TotVentas( Documento,\n    %1,\n    ACuenta, Portes, Contabilizada, ListadaFactura,\n"
                                 "    ListadoAlbaran, ReciboActualizado, Cobrada, CobroActualizado )\n"
                                 "  values( new.Documento, %2,\n    new.ACuenta, new.Portes, 'No', 'No', 'No', 'No', 'No', 'No' );\n"
                                 "end ^")
                      .arg(columnas, valores.join(QStringLiteral(", "))));
}

// ---- headers ----

QStringList Marcas() {
    // Only headers with a non-empty Factura in the range and period are affected. PrMarcaVentas
    // closes them and marks them as posted. PrDesMarcaVentas reopens them, clears the posted mark
    // and also clears the printed mark.
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure PrMarcaVentas( InFacturaD varchar( 6 ), InFacturaH varchar( 6 ),
  InPeriodo varchar( 4 ) )
as
declare variable Documento double precision;
begin
  for select Documento from CabVentas
       where Periodo = :InPeriodo and Factura between :InFacturaD and :InFacturaH and TrimM( Factura ) <> ''
        into :Documento do
    update TotVentas set DocumentoCerrado = 'Si', Contabilizada = 'Si' where Documento = :Documento;
end ^)")) +
           esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure PrDesMarcaVentas( InFacturaD varchar( 6 ), InFacturaH varchar( 6 ),
  InPeriodo varchar( 4 ) )
as
declare variable Documento double precision;
begin
  for select Documento from CabVentas
       where Periodo = :InPeriodo and Factura between :InFacturaD and :InFacturaH and TrimM( Factura ) <> ''
        into :Documento do
    update TotVentas set DocumentoCerrado = 'No', Contabilizada = 'No', ListadaFactura = 'No' where Documento = :Documento;
end ^)"));
}

// When FormaPagoCV is 'Si', the invoice is marked as printed only if its issued receivables and
// the sum of Liquido plus ACuenta, each rounded to 2 decimals, differ by less than 5. For example,
// receivables of 100 against documents of 103 gives a difference of 3, so the invoice is marked,
// while 100 against 105 exits without marking.
QStringList MarcasImpresion() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prListadaFacturaCabVentas( InPeriodo varchar( 4 ), InFactura varchar( 6 ) )
as
declare variable Opcion varchar( 2048 );
declare variable Recibos double precision;
declare variable Documentos double precision;
declare variable Documento double precision;
begin
  Opcion = null;
  select first 1 ValorItem from Configuracion
   where CodigoItem containing 'FormaPagoCV' and upper( Usuario ) = 'SYSDBA' into :Opcion;
  if ( trim( coalesce( Opcion, '' ) ) = 'Si' ) then
  begin
    Recibos = null;
    Documentos = null;
    select sum( Importe ) from RecibosTesoreria
     where EmitidoRecibido = 'Emitido' and Factura = :InFactura
       and extract( year from FechaFra ) = cast( :InPeriodo as integer )
      into :Recibos;
    select sum( Z( T.Liquido ) ) + sum( Z( T.ACuenta ) )
      from TotVentas T join CabVentas C on C.Documento = T.Documento
     where C.Periodo = :InPeriodo and C.Factura = :InFactura
      into :Documentos;
    if ( abs( Round( Z( Recibos ), 2 ) - Round( Z( Documentos ), 2 ) ) >= 5 ) then
      exit;
  end
  for select Documento from CabVentas where Periodo = :InPeriodo and Factura = :InFactura into :Documento do
    update TotVentas set ListadaFactura = 'Si' where Documento = :Documento;
end ^)")) +
           esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prListadoAlbaranCabVentas( InPeriodo varchar( 4 ), InAlbaran varchar( 6 ) )
as
declare variable Documento double precision;
begin
  if ( TrimM( InAlbaran ) <> '' ) then
    for select Documento from CabVentas where Periodo = :InPeriodo and Albaran = :InAlbaran into :Documento do
      update TotVentas set ListadoAlbaran = 'Si' where Documento = :Documento;
end ^)"));
}

// Changing the payment method reaches every header of the invoice. The gap search lists the first
// missing delivery-note number of each gap in a series. For example, with A00001, A00002 and
// A00005 it returns only A00003, then expects 6, so A00004 is never returned.
QStringList FormaPagoYHuecos() {
    return esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure prActualizaFormaPagoVentas( InPeriodo varchar( 4 ), InFactura varchar( 6 ),
  InFormaPago integer )
as
begin
  if ( TrimM( InFactura ) <> '' ) then
    update CabVentas set FormaPago = :InFormaPago where Periodo = :InPeriodo and Factura = :InFactura;
end ^)")) +
           esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure PrBuscaHuecoVentas( InSerie varchar( 1 ), InPeriodo varchar( 4 ) )
returns ( OuAlbaran varchar( 6 ) )
as
declare variable NAlbaran varchar( 6 );
declare variable Esperado integer;
declare variable Contador integer;
begin
  Esperado = null;
  for select distinct Albaran from CabVentas
       where Periodo = :InPeriodo and Albaran starting with :InSerie
       order by Albaran
        into :NAlbaran do
  begin
    Contador = cast( substring( NAlbaran from 2 for 5 ) as integer );
    if ( Esperado is null ) then
      Esperado = Contador;
    if ( Contador <> Esperado ) then
    begin
      OuAlbaran = substring( InSerie || PadLeft( cast( Esperado as varchar( 10 ) ), 5, '0' ) from 1 for 6 );
      suspend;
      Esperado = Contador;
    end
    Esperado = Esperado + 1;
  end
end ^)"));
}

// The later checks override the earlier ones, so the invoice date wins over the delivery-note
// date, which wins over the ticket date. For example, a March delivery note invoiced in April gets
// Mes 4.
QString ReglaMes() {
    return QStringLiteral(R"(  if ( new.FechaTic is not null ) then
    new.Mes = extract( month from new.FechaTic );
  if ( new.FechaAlb is not null ) then
    new.Mes = extract( month from new.FechaAlb );
  if ( new.FechaFra is not null ) then
    new.Mes = extract( month from new.FechaFra );
)");
}

// The issued receivables belong to the whole invoice. While another header of the period still
// carries the number they stay, and the invoice is marked to have them rebuilt before it is
// printed again; only the last header takes them with it. The other headers' totals are reached
// one by one by their key: an "in ( select ... )" would read the whole TotVentas for every header,
// and undoing a run would grow with the square of the company. The trigger declares OtroDocumento.
QString QuitaRecibos(const QString& fila) {
    // fila names the trigger row these statements read. The number of the receivables' year is
    // matched against the year of that row's FechaFra.
    return QStringLiteral(R"(  if ( exists( select 1 from CabVentas
                 where Factura = %1.Factura and Periodo = %1.Periodo and Documento <> %1.Documento ) ) then
    for select Documento from CabVentas
         where Factura = %1.Factura and Periodo = %1.Periodo and Documento <> %1.Documento
          into :OtroDocumento do
      update TotVentas set ReciboActualizado = 'No', ListadaFactura = 'No'
       where Documento = :OtroDocumento
         and ( ReciboActualizado is distinct from 'No' or ListadaFactura is distinct from 'No' );
  else
    delete from RecibosTesoreria
     where EmitidoRecibido = 'Emitido' and Factura = %1.Factura
       and extract( year from FechaFra ) = extract( year from %1.FechaFra );
)")
        .arg(fila);
}

QStringList TriggersCabeceras() {
    // Null discounts, withholding, freight and amount on account become 0 before the insert. The
    // totals trigger then copies ACuenta and Portes into TotVentas as numbers rather than nulls.
    QStringList l = esquema::LineasSentenciaConBlanco(QStringLiteral("create or alter trigger TrPoneCerosCabecerasVentas for CabVentas active before insert position 0\n"
                                          "as\nbegin\n") +
                           [] {
                               QString t;
                               for (const char* c : {"TantoProntoPago", "TantoGeneral", "AbsProntoPago", "AbsGeneral",
                                                     "TantoRetencion", "Portes", "ACuenta"})
                                   t += QStringLiteral("  if ( new.%1 is null ) then\n    new.%1 = 0;\n").arg(QLatin1String(c));
                               return t;
                           }() +
                           ReglaMes() + QStringLiteral("end ^"));
    // The month rule runs both before insert and before update, so Mes always follows the latest
    // date the header carries.
    l += NuevaCabecera();
    l += esquema::LineasSentenciaConBlanco(QStringLiteral("create or alter trigger TrModCabVentasAntes for CabVentas active before update position 0\n"
                               "as\nbegin\n") +
                ReglaMes() + QStringLiteral("end ^"));

    // A change in any of these header fields triggers PrCalculaTotalesVentas. Factura is compared
    // trimmed, so changes in padding alone do not count.
    QStringList totales;
    for (const char* c : {"TantoProntoPago", "TantoGeneral", "Portes", "TantoRetencion", "ACuenta", "Seguro",
                          "ImporteInspeccion", "ImporteFlete", "ImporteEmbalaje", "FleteDivisa", "SeguroDivisa",
                          "EmbalajeDivisa", "InspeccionDivisa"})
        totales << QStringLiteral("Z( old.%1 ) <> Z( new.%1 )").arg(QLatin1String(c));
    totales << QStringLiteral("TrimM( old.Factura ) <> TrimM( new.Factura )");
    // The payment method and invoice date are copied to every header of the invoice. The "is
    // distinct from" filters skip headers that already hold the new values, including this one.
    // Any change sets Modificado, which clears the printed mark at the end. The receivables block
    // is re-indented the same way as in TriggersLineas, and chopped(2) removes the spaces left
    // after its final newline.
    QString mod = QStringLiteral(R"(create or alter trigger TrModificaCabecerasVentas for CabVentas active after update position 0
as
declare variable Modificado integer;
declare variable OtroDocumento double precision;
begin
  Modificado = 0;
  if ( old.FormaPago is not null and new.FormaPago is not null and old.FormaPago <> new.FormaPago
       and TrimM( new.Factura ) <> '' ) then
  begin
    update CabVentas set FormaPago = new.FormaPago
     where Factura = new.Factura and Periodo = new.Periodo and FormaPago is distinct from new.FormaPago;
    Modificado = 1;
  end
  if ( old.FechaFra is not null and new.FechaFra is not null and old.FechaFra <> new.FechaFra
       and TrimM( new.Factura ) <> '' ) then
  begin
    update CabVentas set FechaFra = new.FechaFra, FechaDocumento = new.FechaDocumento
     where Factura = new.Factura and Periodo = new.Periodo
       and ( FechaFra is distinct from new.FechaFra or FechaDocumento is distinct from new.FechaDocumento );
    Modificado = 1;
  end
  if ( TrimM( old.Factura ) <> TrimM( new.Factura ) or Z( old.Codigo ) <> Z( new.Codigo ) ) then
    Modificado = 1;
  if ( Z( old.ACuenta ) <> Z( new.ACuenta ) ) then
  begin
    update TotVentas set ACuenta = new.ACuenta where Documento = new.Documento;
    Modificado = 1;
  end
  if ( Z( old.Portes ) <> Z( new.Portes ) ) then
  begin
    update TotVentas set Portes = new.Portes where Documento = new.Documento;
    Modificado = 1;
  end
  if ( %1 ) then
  begin
    execute procedure PrCalculaTotalesVentas( new.Documento );
    Modificado = 1;
  end
  if ( new.Factura is null and old.Factura is not null ) then
  begin
%2    Modificado = 1;
  end
  if ( Z( old.ImporteFlete ) <> Z( new.ImporteFlete ) ) then
  begin
    update TotVentas set ImporteFlete = Z( new.ImporteFlete ) where Documento = new.Documento;
    execute procedure PrCalculaTotalesVentas( new.Documento );
    Modificado = 1;
  end
  if ( Modificado = 1 ) then
    execute procedure prListadaFacturaNoCabVentas( new.Periodo, new.Documento );
end ^)")
                      .arg(totales.join(QStringLiteral(" or\n       ")),
                           QuitaRecibos(QStringLiteral("old")).replace(QLatin1String("\n"), QLatin1String("\n  ")).prepend(QStringLiteral("  ")).chopped(2));
    l += esquema::LineasSentenciaConBlanco(mod);

    // When the header's warehouse changes, each line's units are taken back from the old
    // warehouse's Ventas and Actuales and added to the new one's. The rows are matched by article
    // and warehouse across every period.
    l += esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter trigger TrModificaAlmacenVentas for CabVentas active after update position 0
as
declare variable NArticulo varchar( 20 );
declare variable NUnidades double precision;
begin
  if ( Z( old.Almacen ) <> Z( new.Almacen ) ) then
  begin
    for select Articulo, TotalUnidades from LinVentas where Documento = new.Documento
         into :NArticulo, :NUnidades do
      update MultiAlmacen set Ventas = Z( Ventas ) - Z( :NUnidades ), Actuales = Z( Actuales ) + Z( :NUnidades )
       where Articulo = :NArticulo and Almacen = old.Almacen;
    for select Articulo, TotalUnidades from LinVentas where Documento = new.Documento
         into :NArticulo, :NUnidades do
      update MultiAlmacen set Ventas = Z( Ventas ) + Z( :NUnidades ), Actuales = Z( Actuales ) - Z( :NUnidades )
       where Articulo = :NArticulo and Almacen = new.Almacen;
  end
end ^)"));

    // The lines are deleted first, so their delete triggers undo the stock, warehouse, location
    // and totals while the header and its totals row still exist. The totals row is deleted after
    // them. Receivables are handled only when the header carried an invoice number.
    l += esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter trigger TrBorraCabeceraVentas for CabVentas active before delete position 0
as
declare variable OtroDocumento double precision;
begin
  delete from LinVentas where Documento = old.Documento;
  delete from TotVentas where Documento = old.Documento;
  if ( old.Factura is not null ) then
  begin
%1  end
end ^)")
                    .arg(QuitaRecibos(QStringLiteral("old")).replace(QLatin1String("\n"), QLatin1String("\n  ")).prepend(QStringLiteral("  ")).chopped(2)));
    return l;
}


}  // namespace

// Ticket marks, defined with the ticket objects.
QStringList LineasMarcasTickets();

// The procedures come first and TriggersCabeceras comes last, so PrCalculaTotalesVentas and
// prListadaFacturaNoCabVentas, which the header triggers call, already exist when those triggers
// are created.
void THSCRIPTSFACTURACION::ScriptCabVentas(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::ObjetosMantenimientoCabVentas() + esquema::ObjetosHistoricoVentas() + Marcas() +
                                     esquema::LineasClave("PrNuevaCabececeraVentas", "GeCabVentas") +
                                     esquema::LineasClave("PrNuevoContado", "GeContado") +
                                     MarcaNo("prListadaFacturaNoCabVentas", "Factura", "ListadaFactura") +
                                     MarcaNo("prListadoAlbaranNoCabVentas", "Albaran", "ListadoAlbaran") + CalculaTotales() +
                                     MarcasImpresion() + LineasMarcasTickets() + FormaPagoYHuecos() + TriggersCabeceras());
}

// The line procedures are created before TriggersLineas, whose triggers call them. The attachment
// is used only to decide whether deleting a line puts its units back on the order line.
void THSCRIPTSFACTURACION::ScriptLinVentas(fb::Attachment& db, const QString&, fb::Script& script) {
    esquema::CorreLineas(
        script, Totales("PrSumaVentasTotales", "+") + Totales("PrRestaVentasTotales", "-") +
                    Cantidades("PrSumaUniVentasTotales", "+") + Cantidades("PrRestaUniVentasTotales", "-") +
                    Stocks("PrSumaVentasStocks", "+", "-") + Stocks("PrRestaVentasStocks", "-", "+") +
                    Tipo("PrSumaVentasTipo", "+") + Tipo("PrRestaVentasTipo", "-") +
                    MultiAlmacen("PrSumaVentasMultiAlmacen", "+", "-") + MultiAlmacen("PrRestaVentasMultiAlmacen", "-", "+") +
                    ActualizaFUV() + esquema::LineasCalculaLinea("Ventas", "V") + esquema::LineasClave("PrNuevaLineaVentas", "GeLinVentas") +
                    RecuperaLineaPedido() + BorraCaducidad() + esquema::ObjetosMantenimientoLinVentas() +
                    TriggersLineas(esquema::RecuperaPedido(db)));
}

// PrMarcaContabilizadaVentas marks every header of an invoice in the period as posted, whatever
// its other marks.
void THSCRIPTSFACTURACION::ScriptTotVentas(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::ObjetosMantenimientoTotVentas() +
                                     esquema::LineasSentenciaConBlanco(QStringLiteral(R"(create or alter procedure PrMarcaContabilizadaVentas( InPeriodo varchar( 4 ), InFactura varchar( 6 ) )
as
declare variable Documento double precision;
begin
  for select Documento from CabVentas where Periodo = :InPeriodo and Factura = :InFactura into :Documento do
    update TotVentas set Contabilizada = 'Si' where Documento = :Documento;
end ^)")));
}
