// The sales history of articles: one Historico row per sold line of an article that keeps history,
// written when a delivery note or invoice is confirmed and removed when it is undone.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/LineasSentencia.h"
#include "ClienteServidor/Facturacion/schema/ScriptsMantenimiento.h"

namespace {

// The year of the history rows: the delivery note's date, replaced by the latest invoice date of the
// invoice when one is given. Delivery-note numbers start again every period, so the note's year is
// the latest one too instead of a single-row select that would fail on a repeated number.
const char* const kAno = R"(  Ano = null;
  if ( TrimM( InAlbaran ) <> '' ) then
    select max( extract( year from FechaAlb ) ) from CabVentas where Albaran = :InAlbaran into :Ano;
  if ( TrimM( InFactura ) <> '' ) then
    select max( extract( year from FechaFra ) ) from CabVentas where Factura = :InFactura into :Ano;
)";

// An empty number given for the other document matches nothing: otherwise every header without a
// delivery note (or without an invoice) would enter, or leave, the history with this one.
const char* const kDocumentos =
    "( ( TrimM( :InAlbaran ) <> '' and %1Albaran = :InAlbaran ) or ( TrimM( :InFactura ) <> '' and %1Factura = "
    ":InFactura ) )";

QString Documentos(const char* alias) { return QString::fromLatin1(kDocumentos).arg(QLatin1String(alias)); }

}  // namespace

namespace esquema {

QStringList ObjetosHistoricoVentas() {
    // The line's name is cut to the history column, so a long name never refuses the row.
    return esquema::LineasSentenciaConBlanco(
               QStringLiteral(
                   R"(create or alter procedure PRPonHistoricoVentas( InFactura varchar( 6 ), InAlbaran varchar( 6 ) )
as
declare variable Ano varchar( 4 );
declare variable Primario double precision;
declare variable Codigo integer;
declare variable ClienteDenominacion varchar( 40 );
declare variable Factura varchar( 6 );
declare variable Albaran varchar( 6 );
declare variable FechaFra date;
declare variable FechaAlb date;
declare variable FormaPago integer;
declare variable Representante integer;
declare variable Matricula varchar( 15 );
declare variable Articulo varchar( 20 );
declare variable Producto varchar( 20 );
declare variable ArticuloDenominacion varchar( 50 );
declare variable Garantia varchar( 20 );
declare variable NumeroSerie varchar( 25 );
declare variable Unidades double precision;
declare variable Precio double precision;
declare variable Descuento double precision;
declare variable Importe double precision;
declare variable Iva double precision;
declare variable DtoCascada1 double precision;
declare variable DtoCascada2 double precision;
declare variable DtoCascada3 double precision;
declare variable DtoCascada4 double precision;
declare variable DtoCascada5 double precision;
declare variable Clinica varchar( 10 );
declare variable Doctor varchar( 10 );
declare variable Paciente varchar( 10 );
declare variable Lote varchar( 20 );
begin
%1  for select L.Primario, C.Codigo, C.Denominacion, C.Factura, C.Albaran, C.FechaFra, C.FechaAlb, C.FormaPago,
             C.Representante, coalesce( V.Matricula, '' ), L.Articulo, L.Producto,
             substring( L.Denominacion from 1 for 50 ), L.Garantia, L.NumeroSerie, L.TotalUnidades, L.Precio,
             L.Descuento, L.Importe, L.Iva, L.DtoCascada1, L.DtoCascada2, L.DtoCascada3, L.DtoCascada4,
             L.DtoCascada5, C.Clinica, C.Doctor, C.Paciente, L.Lote
        from CabVentas C
        join LinVentas L on L.Documento = C.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
        left join Vehiculo V on V.CodigoFlota = C.Vehiculo
       where %2
         and TrimM( A.GeneraHistorico ) = 'Si'
       order by L.Primario
      into :Primario, :Codigo, :ClienteDenominacion, :Factura, :Albaran, :FechaFra, :FechaAlb, :FormaPago,
           :Representante, :Matricula, :Articulo, :Producto,
           :ArticuloDenominacion, :Garantia, :NumeroSerie, :Unidades, :Precio,
           :Descuento, :Importe, :Iva, :DtoCascada1, :DtoCascada2, :DtoCascada3, :DtoCascada4,
           :DtoCascada5, :Clinica, :Doctor, :Paciente, :Lote
  do
  begin
    if ( not exists( select 1 from Historico
                      where Primario = :Primario and Ano is not distinct from :Ano and Tipo = 'V' ) ) then
      insert into Historico( Tipo, Ano, Primario, Codigo, ClienteDenominacion, Factura, Albaran, FechaFra, FechaAlb,
                             FormaPago, Representante, Matricula, Articulo, Producto, ArticuloDenominacion, Garantia,
                             NumeroSerie, Unidades, Precio, Descuento, Importe, Iva, DtoCascada1, DtoCascada2,
                             DtoCascada3, DtoCascada4, DtoCascada5, CodigoClinica, CodigoDoctor, CodigoPaciente, Lote )
      values( 'V', :Ano, :Primario, :Codigo, :ClienteDenominacion, :Factura, :Albaran, :FechaFra, :FechaAlb,
              :FormaPago, :Representante, :Matricula, :Articulo, :Producto, :ArticuloDenominacion, :Garantia,
              :NumeroSerie, :Unidades, :Precio, :Descuento, :Importe, :Iva, :DtoCascada1, :DtoCascada2,
              :DtoCascada3, :DtoCascada4, :DtoCascada5, :Clinica, :Doctor, :Paciente, :Lote );
  end
end ^)")
                   .arg(QLatin1String(kAno), Documentos("C."))) +
           esquema::LineasSentenciaConBlanco(
               QStringLiteral(
                   R"(create or alter procedure PRBorraHistoricoVentas( InFactura varchar( 6 ), InAlbaran varchar( 6 ) )
as
declare variable Ano varchar( 4 );
begin
%1  delete from Historico
   where Ano is not distinct from :Ano
     and %2;
end ^)")
                   .arg(QLatin1String(kAno), Documentos("")));
}

}  // namespace esquema
