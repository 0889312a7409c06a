// Replenishment: the key of the per-user proposal rows of articles below their minimum, and the
// replenishable articles sold in two date windows with the price and discount of their latest
// purchase.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"

namespace {

// The name column is as wide as the line names it carries (60).
const char* const kArticuloReposicion = R"(create or alter procedure PrArticuloReposicion( InFecha1D timestamp, InFecha1H timestamp,
  InFecha2D timestamp, InFecha2H timestamp )
returns( ExArticulo varchar( 20 ), ExDenominacion varchar( 60 ), ExIva double precision, ExTipoIva varchar( 2 ),
  ExUnidades double precision, ExPrecioCompras double precision, ExDescuentoCompras double precision,
  ExProveedorCompras integer, ExFamilia varchar( 20 ), ExReferencia varchar( 20 ) )
as
begin
  for select L.Articulo, L.Denominacion, L.Iva, L.TipoIva, A.Familia, A.Referencia, A.Proveedor1,
             sum( Z( L.TotalUnidades ) )
        from LinVentas L
        join CabVentas C on C.Documento = L.Documento
        join Articulos A on A.CodigoArticulos = L.Articulo
       where ( C.FechaFra between :InFecha1D and :InFecha1H or C.FechaAlb between :InFecha2D and :InFecha2H )
         and L.Articulo <> '$'
         and TrimM( A.Reposicion ) = 'Si' and TrimM( A.Visible ) <> 'No'
         and TrimM( A.Obsoleto ) <> 'Si' and TrimM( A.Stock ) <> 'No'
       group by L.Articulo, L.Denominacion, L.Iva, L.TipoIva, A.Familia, A.Referencia, A.Proveedor1
        into :ExArticulo, :ExDenominacion, :ExIva, :ExTipoIva, :ExFamilia, :ExReferencia, :ExProveedorCompras,
             :ExUnidades do
  begin
    ExPrecioCompras = 0;
    ExDescuentoCompras = 0;
    select first 1 Z( LC.Precio ), Z( LC.Descuento )
      from LinCompras LC join CabCompras CC on CC.Documento = LC.Documento
     where LC.Articulo = :ExArticulo and Z( LC.TotalUnidades ) <> 0
     order by CC.FechaFra desc nulls last, CC.FechaAlb desc nulls last
      into :ExPrecioCompras, :ExDescuentoCompras;
    suspend;
  end
end ^)";

}  // namespace

// Neither the attachment nor the text parameter is used: the lines come only from fixed names and
// the procedure text.
void THSCRIPTSFACTURACION::ScriptPedidosBajoMinimos(fb::Attachment&, const QString&, fb::Script& script) {
    // The key lines built from PrNuevoPedidoBajoMinimos and GePedidosBajoMinimos go first, ahead
    // of the procedure.
    QStringList lineas = esquema::LineasClave("PrNuevoPedidoBajoMinimos", "GePedidosBajoMinimos");
    // The procedure is split on newlines as it stands and closed with an empty line. It sums units
    // per article over sales whose invoice date falls in the first window or whose delivery date
    // falls in the second. An article sold under two descriptions or VAT rates therefore yields
    // two rows. Price and discount come from its newest purchase line with units, by invoice then
    // delivery date, and stay 0 when there is none.
    lineas << QString::fromUtf8(kArticuloReposicion).split(QLatin1Char('\n')) << QString();
    // The whole list, key lines then procedure, is handed to the script in that order.
    esquema::CorreLineas(script, lineas);
}
