// Repair rebuilds of the sales and purchase figures from their lines: the sold and bought counters
// of the stock rows and the class amounts (prTotalesVentas, prTotalesCompras), every totals row
// (prTotalesTotVentas, prTotalesTotCompras) and the grouped re-totalling of one sales invoice.
// Each rebuild clears what it rebuilds before adding the lines up again and takes current units
// from the stock identity, so a second run gives the same rows as the first.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsMantenimiento.h"

namespace {

// "<patron with # = k>" for k from desde to 5, joined by separador.
QString PorClase(int desde, const QString& patron, const QString& separador) {
    QStringList partes;
    for (int k = desde; k <= 5; ++k) partes << QString(patron).replace(QLatin1Char('#'), QString::number(k));
    return partes.join(separador);
}

// A line's VAT class as the line triggers read it: an empty class is 0.
const char* const kClase = "iif( TrimM( TipoIva ) = '', 0, cast( TrimM( TipoIva ) as integer ) )";

const char* const kIdentidadStocks =
    "Z( UnidadesI ) + Z( UnidadesC ) - Z( UnidadesV ) + Z( Reguladas ) - Z( AProducto ) + Z( DeProducto )";
const char* const kIdentidadAlmacen =
    "Z( Iniciales ) + Z( Compras ) + Z( Entradas ) - Z( Ventas ) - Z( Salidas ) + Z( Reguladas )\n"
    "                  - Z( AProducto ) + Z( DeProducto )";

// What tells the sales and purchase twins apart.
struct Lado {
    bool ventas;
    QString lineas, cabeceras, totales, calculaLinea, calculaTotales;
    QString unidades, importe, almacen;  // the stock and warehouse counters of the side
};

Lado Ventas() {
    return {true,        "LinVentas", "CabVentas", "TotVentas", "PrCalculaLineaVentas", "PrCalculaTotalesVentas",
            "UnidadesV", "PrecioV",   "Ventas"};
}

Lado Compras() {
    return {false,       "LinCompras", "CabCompras", "TotCompras", "PrCalculaLineaCompras", "PrCalculaTotalesCompras",
            "UnidadesC", "PrecioC",    "Compras"};
}

// One pass over the lines per document and class; Importe<k> takes the class's sum, and with
// tasas the class rate TIva<k> takes the rate given for it (classes 1 to 5).
QString ImportesPorClase(const Lado& l, bool tasas) {
    QString t = QStringLiteral(
                    "  for select Documento, Clase, sum( Importe )\n"
                    "        from ( select Documento, %1 as Clase, Importe from %2 )\n"
                    "       group by Documento, Clase\n"
                    "        into :NDocumento, :Clase, :Importe\n"
                    "  do\n"
                    "  begin\n"
                    "    if ( Clase = 0 ) then\n"
                    "      update %3 set Importe0 = Z( :Importe ) where Documento = :NDocumento;\n")
                    .arg(QLatin1String(kClase), l.lineas, l.totales);
    for (int k = 1; k <= 5; ++k)
        t += QStringLiteral(
                 "    if ( Clase = %1 ) then\n"
                 "      update %2 set Importe%1 = Z( :Importe )%3 where Documento = :NDocumento;\n")
                 .arg(k)
                 .arg(l.totales, tasas ? QStringLiteral(", TIva%1 = :InIva%1").arg(k) : QString());
    return t + QStringLiteral("  end\n");
}

// prTotalesVentas / prTotalesCompras: the sold (bought) units and amounts of every stock row and
// warehouse row, per article and period as the line triggers keep them, and the class amounts of
// every totals row, which the side's totals procedure then carries through to the totals.
QStringList TotalesDesdeLineas(const Lado& l) {
    const QString nombre = l.ventas ? QStringLiteral("prTotalesVentas") : QStringLiteral("prTotalesCompras");
    QString t = QStringLiteral(R"(create or alter procedure %1( InIva1 double precision, InIva2 double precision,
  InIva3 double precision, InIva4 double precision, InIva5 double precision )
as
declare variable Articulo varchar( 20 );
declare variable Periodo varchar( 4 );
declare variable NAlmacen integer;
declare variable NDocumento double precision;
declare variable Clase integer;
declare variable Unidades double precision;
declare variable Importe double precision;
begin
  -- Counters rebuilt here start from 0, so rows without lines are cleared too and a second run
  -- finds nothing left to add; current units follow from the stock identity, not from the old value.
  update Stocks set %2 = 0, %3 = 0;
  for select Articulo, Periodo, sum( TotalUnidades ), sum( Importe ) from %4
       group by Articulo, Periodo
        into :Articulo, :Periodo, :Unidades, :Importe
  do
  begin
    update Stocks set %2 = Z( :Unidades ), %3 = Z( :Importe )
     where CodigoStocks = :Articulo and Periodo = :Periodo;
)")
                    .arg(nombre, l.unidades, l.importe, l.lineas);
    if (!l.ventas)
        t += QStringLiteral(R"(    if ( Z( Unidades ) <> 0 ) then
      update Stocks set PrecioUltimaC = Round( Z( :Importe ) / :Unidades, 2 ),
                        PrecioUltimaCP = Round( Z( :Importe ) / :Unidades, 2 ),
                        PrecioMedioC = Round( Z( :Importe ) / :Unidades, 2 )
       where CodigoStocks = :Articulo and Periodo = :Periodo;
)");
    t += QStringLiteral(R"(  end
  update Stocks set UnidadesA = %1;

  update MultiAlmacen set %2 = 0;
  for select L.Articulo, C.Almacen, L.Periodo, sum( L.TotalUnidades ) from %3 L
        join %4 C on C.Documento = L.Documento
       group by L.Articulo, C.Almacen, L.Periodo
        into :Articulo, :NAlmacen, :Periodo, :Unidades
  do
    update MultiAlmacen set %2 = Z( :Unidades )
     where Articulo = :Articulo and Almacen = :NAlmacen and Periodo = :Periodo;
  update MultiAlmacen
     set Actuales = %5;

  -- Only the class amounts are cleared: withholding, amount on account, freight, the
  -- VAT-inclusive and currency sums and the surcharge rates come from the header or from line
  -- columns this rebuild does not add up, and the totals procedure derives everything else.
  update %6 set %7;
)")
             .arg(QLatin1String(kIdentidadStocks), l.almacen, l.lineas, l.cabeceras, QLatin1String(kIdentidadAlmacen),
                  l.totales, PorClase(0, QStringLiteral("Importe# = 0"), QStringLiteral(", ")));
    t += ImportesPorClase(l, true);
    t += QStringLiteral(R"(  for select Documento from %1 into :NDocumento do
    execute procedure %2( :NDocumento );
end ^)")
             .arg(l.totales, l.calculaTotales);
    return esquema::LineasSentenciaConBlanco(t);
}

// prTotalesTotVentas / prTotalesTotCompras: every totals row from its lines and header. Every
// class column is cleared first, so a class whose lines now add up to 0, a class left without
// lines or a document without lines comes out as 0, not as whatever it held; with the columns at 0
// each step can then be written for every row. The rates (TIva, TRe), the withholding, the amount
// on account and the freight are kept: nothing here recomputes them.
QStringList TotalesTotales(const Lado& l) {
    const QString nombre = l.ventas ? QStringLiteral("prTotalesTotVentas") : QStringLiteral("prTotalesTotCompras");
    const QString coma = QStringLiteral(", ");
    QStringList ceros{PorClase(0, "Importe# = 0", coma), PorClase(0, "DtoGeneral# = 0", coma),
                      PorClase(0, "DtoProntoPago# = 0", coma), PorClase(0, "Base# = 0", coma),
                      PorClase(1, "Iva# = 0", coma)};
    if (l.ventas) ceros << PorClase(1, "Re# = 0", coma);
    ceros << PorClase(0, "Total# = 0", coma);
    if (l.ventas) ceros << QStringLiteral("SumaUnidades = 0");

    QString t = QStringLiteral(R"(create or alter procedure %1
as
declare variable NPrimario double precision;
declare variable NDocumento double precision;
declare variable Clase integer;
declare variable Importe double precision;
declare variable Unidades double precision;
declare variable TantoGeneral double precision;
declare variable TantoProntoPago double precision;
begin
  for select Primario from %2 order by Primario into :NPrimario do
    execute procedure %3( :NPrimario );

  update %4 set
    %5;
)")
                    .arg(nombre, l.lineas, l.calculaLinea, l.totales, ceros.join(QStringLiteral(",\n    ")));
    if (l.ventas)
        t += QStringLiteral(R"(  for select Documento, sum( TotalUnidades ) from LinVentas group by Documento
        into :NDocumento, :Unidades
  do
    update TotVentas set SumaUnidades = Z( :Unidades ) where Documento = :NDocumento;
)");
    t += ImportesPorClase(l, false);
    t += QStringLiteral(R"(  for select Documento, Z( TantoGeneral ), Z( TantoProntoPago ) from %1
       where Z( TantoGeneral ) <> 0 or Z( TantoProntoPago ) <> 0
        into :NDocumento, :TantoGeneral, :TantoProntoPago
  do
    update %2 set
      %3
     where Documento = :NDocumento;
  update %2 set
    %4;
  update %2 set
    %5;
)")
             .arg(l.cabeceras, l.totales,
                  PorClase(0,
                           "DtoGeneral# = Round( :TantoGeneral * Importe# / 100, 2 ),\n      "
                           "DtoProntoPago# = Round( :TantoProntoPago * Importe# / 100, 2 )",
                           ",\n      "),
                  PorClase(0, "Base# = Importe# - DtoGeneral# - DtoProntoPago#", ",\n    "),
                  PorClase(1, "Iva# = Round( Base# * Z( TIva# ) / 100, 2 )", ",\n    "));
    if (l.ventas)
        t += QStringLiteral(R"(  update TotVentas set
    %1
   where Documento in ( select Documento from CabVentas where Z( RecEquivalencia ) <> 0 );
)")
                 .arg(PorClase(1, "Re# = Round( Base# * Z( TRe# ) / 100, 2 )", ",\n    "));
    // A class with a base and no VAT rate still totals its base.
    t +=
        QStringLiteral("  update %1 set\n    Total0 = Base0,\n    %2;\n")
            .arg(l.totales, PorClase(1, l.ventas ? "Total# = Base# + Iva# + Re#" : "Total# = Base# + Iva#", ",\n    "));
    t += QStringLiteral(
             "  update %1 set\n    Importes = %2,\n    DtosGeneral = %3,\n    DtosProntoPago = %4,\n"
             "    Bases = %5,\n    Ivas = %6,%7\n    Totales = %8;\n")
             .arg(l.totales, PorClase(0, "Importe#", " + "), PorClase(0, "DtoGeneral#", " + "),
                  PorClase(0, "DtoProntoPago#", " + "), PorClase(0, "Base#", " + "), PorClase(1, "Iva#", " + "),
                  l.ventas ? QStringLiteral("\n    Recs = ") + PorClase(1, "Re#", " + ") + QLatin1Char(',') : QString(),
                  PorClase(0, "Total#", " + "));
    t += QStringLiteral("  update %1 set Liquido = Z( Totales ) - Z( Retencion ) - Z( ACuenta ) + Z( Portes );\nend ^")
             .arg(l.totales);
    return esquema::LineasSentenciaConBlanco(t);
}

// prTotalesAgrupados: the class amounts of one sales invoice from its lines grouped by reference,
// date, price and rate, each group rounded to the line-amount decimals. The invoice's class amounts
// are set to 0 first, so the call can be repeated.
QStringList TotalesAgrupados() {
    QString t =
        QStringLiteral(R"(create or alter procedure prTotalesAgrupados( InPeriodo varchar( 4 ), InFactura varchar( 6 ) )
as
declare variable Decimales integer;
declare variable Texto varchar( 2048 );
declare variable NDocumento double precision;
declare variable Importe double precision;
begin
  -- An empty or 0 item means the default 2 decimals, as the sales screens read it.
  Decimales = 2;
  Texto = null;
  select ValorItem from Configuracion
   where upper( CodigoItem ) = 'DECIMALIMPORTELV' and upper( Usuario ) = 'SYSDBA'
    into :Texto;
  if ( trim( coalesce( Texto, '' ) ) <> '' ) then
    if ( cast( trim( Texto ) as integer ) <> 0 ) then
      Decimales = cast( trim( Texto ) as integer );

  for select Documento from CabVentas where Factura = :InFactura and Periodo = :InPeriodo
       into :NDocumento
  do
    update TotVentas set %1, Importes = 0 where Documento = :NDocumento;

  for select Documento from CabVentas where Factura = :InFactura and Periodo = :InPeriodo
       into :NDocumento
  do
  begin
)")
            .arg(PorClase(0, "Importe# = 0", ", "));
    auto clase = [](int k) {
        return QStringLiteral(R"(    for select sum( Importe ) from LinVentas
         where Documento = :NDocumento and %1 = %2
         group by Referencia, Fecha, Precio, Iva
          into :Importe
    do
      update TotVentas set Importe%2 = Z( Importe%2 ) + Round( Z( :Importe ), :Decimales )
       where Documento = :NDocumento;
)")
            .arg(QLatin1String(kClase))
            .arg(k);
    };
    for (int k : {2, 1, 3, 4, 5}) t += clase(k);
    t += QStringLiteral("    execute procedure PrCalculaTotalesVentas( :NDocumento );\n");
    t += clase(0);
    t += QStringLiteral("    execute procedure PrCalculaTotalesVentas( :NDocumento );\n  end\nend ^");
    return esquema::LineasSentenciaConBlanco(t);
}

}  // namespace

namespace esquema {

QStringList ObjetosMantenimientoTotVentas() { return TotalesDesdeLineas(Ventas()); }

QStringList ObjetosMantenimientoTotCompras() { return TotalesDesdeLineas(Compras()); }

QStringList ObjetosTotales() { return TotalesTotales(Compras()) + TotalesTotales(Ventas()) + TotalesAgrupados(); }

}  // namespace esquema
