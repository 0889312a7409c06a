// Counter sales: the keys of the counter work table, the ticket printed mark, invoicing a range
// of tickets under one number and collecting an invoice at the counter (paid in full on account)
// or cancelling that collection. The engine selects only from procedures with output columns, so
// the collection pair runs as executable procedures.
#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// The first two procedures set or clear ListadoTicket on every document of a ticket in the period.
// The second finds the ticket through the document InDocumentoA. If that document does not exist,
// NTicket stays null, Ticket = null matches nothing, and no row changes. PrDesMarcaTicket does
// nothing for a blank ticket.
const char* const kMarcas[] = {
    R"(create or alter procedure prListadoTicketCabVentas( InPeriodo varchar( 4 ), InTicket varchar( 6 ) )
as
declare variable Documento double precision;
begin
  for select Documento from CabVentas where Periodo = :InPeriodo and Ticket = :InTicket into :Documento do
    update TotVentas set ListadoTicket = 'Si' where Documento = :Documento;
end ^)",
    R"(create or alter procedure prListadoTicketNoCabVentas( InPeriodo varchar( 4 ), InDocumentoA double precision )
as
declare variable NTicket varchar( 6 );
declare variable Documento double precision;
begin
  NTicket = null;
  select Ticket from CabVentas where Documento = :InDocumentoA into :NTicket;
  for select Documento from CabVentas where Periodo = :InPeriodo and Ticket = :NTicket into :Documento do
    update TotVentas set ListadoTicket = 'No' where Documento = :Documento;
end ^)",
    R"(create or alter procedure PrDesMarcaTicket( InTicket varchar( 6 ), InPeriodo varchar( 4 ) )
as
declare variable Documento double precision;
begin
  if ( TrimM( InTicket ) <> '' ) then
    for select Documento from CabVentas where Periodo = :InPeriodo and Ticket = :InTicket into :Documento do
      update TotVentas set ListadoTicket = 'No' where Documento = :Documento;
end ^)",
};

// prDiferenciasTickets comes before prFacturaTickets because the latter executes it, and it must
// exist when prFacturaTickets is compiled. prFacturaTickets invoices only unbilled tickets in the
// range with the same store, where a null store counts as 0, and with the same date and payment
// form. The invoice date becomes the ticket date. The collection pair sets Entrega and ACuenta to
// each document's total with Liquido 0, and cancelling restores Liquido to Totales.
const char* const kTickets[] = {
    R"(create or alter procedure prDiferenciasTickets( InPeriodo varchar( 4 ), InFactura varchar( 6 ) )
as
declare variable Documento double precision;
begin
  for select Documento from CabVentas where Periodo = :InPeriodo and Factura = :InFactura into :Documento do
    update TotVentas set ACuenta = Totales, Liquido = 0 where Documento = :Documento;
  update CabVentas C set ACuenta = ( select T.Totales from TotVentas T where T.Documento = C.Documento )
   where Periodo = :InPeriodo and Factura = :InFactura;
end ^)",
    R"(create or alter procedure prFacturaTickets( InPeriodo varchar( 4 ), InAlmacen integer, InFactura varchar( 6 ),
  InTicketD varchar( 6 ), InTicketH varchar( 6 ), InFechaTic timestamp, InFormaPago integer )
as
begin
  update CabVentas set Factura = :InFactura, FechaFra = FechaTic
   where Periodo = :InPeriodo and TrimM( Factura ) = '' and coalesce( Almacen, 0 ) = :InAlmacen
     and Ticket between :InTicketD and :InTicketH and FechaTic = :InFechaTic and FormaPago = :InFormaPago;
  execute procedure prDiferenciasTickets( :InPeriodo, :InFactura );
  execute procedure prListadaFacturaCabVentas( :InPeriodo, :InFactura );
end ^)",
    R"(create or alter procedure PrCobrarDocumentosMostrador( InPeriodo varchar( 4 ), InFactura varchar( 6 ),
  InEntrega double precision )
as
declare variable NDocumento double precision;
declare variable NTotales double precision;
begin
  for select C.Documento, T.Totales from CabVentas C join TotVentas T on T.Documento = C.Documento
       where C.Periodo = :InPeriodo and C.Factura = :InFactura
        into :NDocumento, :NTotales do
  begin
    update CabVentas set Entrega = :NTotales, ACuenta = :NTotales where Documento = :NDocumento;
    update TotVentas set Liquido = 0, ACuenta = Totales where Documento = :NDocumento;
  end
end ^)",
    R"(create or alter procedure PrCancelaCobroMostrador( InPeriodo varchar( 4 ), InFactura varchar( 6 ),
  InEntrega double precision )
as
declare variable NDocumento double precision;
begin
  for select Documento from CabVentas where Periodo = :InPeriodo and Factura = :InFactura
        into :NDocumento do
  begin
    update CabVentas set Entrega = 0, ACuenta = 0 where Documento = :NDocumento;
    update TotVentas set Liquido = Totales, ACuenta = 0 where Documento = :NDocumento;
  end
end ^)",
};

// N is deduced from the array, so adding a procedure to kMarcas or kTickets needs no other change.
template <size_t N>
QStringList Todas(const char* const (&objetos)[N]) {
    QStringList lineas;
    for (const char* objeto : objetos) {
        // Each raw string becomes separate script lines, and the empty line appended after it
        // separates it from the next object, as ProcedimientoClave does with its last line.
        lineas << QString::fromUtf8(objeto).split(QLatin1Char('\n'));
        lineas << QString();
    }
    return lineas;
}

}  // namespace

// Created with the header objects, which the later steps rely on.
QStringList LineasMarcasTickets() { return Todas(kMarcas); }

void THSCRIPTSFACTURACION::ScriptTickets(fb::Attachment&, const QString&, fb::Script& script) {
    // The two key procedures run first, then the ticket procedures, all in one call of
    // CorreLineas.
    esquema::CorreLineas(script, esquema::LineasClave("PrNuevoTicket", "GeTickets") +
                                     esquema::LineasClave("PrNuevoDocumentoTicket", "GeDocumentoTicket") + Todas(kTickets));
}
