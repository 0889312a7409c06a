// The van sales: the route kept in Configuracion, the route's customers and articles, a new sale
// for a customer filled with the lines of the customer's previous document, and the header list of
// the van window. A van sale is an ordinary sales document of series "0" on CabVentas and
// LinVentas; the line triggers keep TotVentas. A failed read or write throws.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

class DocumentosVentas;
class TIBDataGet;
namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

namespace AutoVenta {

inline constexpr const char* kSerie = "0";
inline constexpr const char* kCerrada = "Contabilidad CERRADA ...";
inline constexpr const char* kItemRuta = "RUTASVENTA";

// The route of the van (item RUTASVENTA of SYSDBA); the item is made with an empty value when it
// is not there yet.
QString LeeRutaVenta(fb::Attachment& db);
void GuardaRutaVenta(fb::Attachment& db, const QString& Ruta);

// Whether the period's books are closed: the item "CIERRE" + period of SYSDBA is "Si", as the
// sales window reads it.
bool PeriodoCerrado(fb::Attachment& db, const QString& Periodo);

// The route's customers: those with an account whose Tipo contains the route (every one when the
// route is empty) and whose name contains the filter (when given), by name.
void CargaClientesRuta(fb::DataSet& Clientes, const QString& Ruta, const QString& Filtro);
// The period's visible, current articles whose name contains the filter (when given), by name.
void CargaArticulosRuta(fb::DataSet& Articulos, const QString& Periodo, const QString& Filtro);

// What a van document takes of its customer.
struct TClienteAutoVenta {
    qint32 Codigo = 0;
    QString CodigoCuentas, Denominacion;
    qint32 FormaPago = 0, Representante = 0, Colaborador = 0, ZonaVenta = 0, Divisa = 0, AgenciaTTe = 0;
    QString MedioPago;  // of the payment method; empty without one
    bool RecEquivalencia = false;
    int Tarifa = 0;
    int FormatoFactura = 0, FormatoAlbaran = 0;
    double DtoComercial = 0, DtoProntoPago = 0;
};
std::optional<TClienteAutoVenta> LeeCliente(fb::Attachment& db, qint32 Codigo);

// A payment method and its medium.
struct TFormaPagoAutoVenta {
    qint32 Codigo = 0;
    QString MedioPago;
};
inline constexpr const char* kEfectivoMostrador = "Efectivo Mostrador";
// The payment method of that code; none when there is none.
std::optional<TFormaPagoAutoVenta> LeeFormaPago(fb::Attachment& db, qint32 Codigo);
// The payment method whose medium is that one (the counter's cash); none when there is none.
std::optional<TFormaPagoAutoVenta> FormaPagoDeMedio(fb::Attachment& db, const QString& MedioPago);

// A new sale for the customer, made whole in one transaction: the header (an invoice of series "0"
// dated FechaFra when the customer pays by method 1, else a delivery note dated FechaAlb), its
// number taken under the series' lock, then the lines of the customer's last document in their
// order (article, name, units, tariff, price, VAT; not the discount) with their amounts.
struct TVentaNueva {
    double Documento = 0;
    QString Albaran, Factura;
    int Lineas = 0;
};
TVentaNueva NuevaVentaCliente(DocumentosVentas& Ventas, fb::Attachment& db, qint32 Codigo, const QString& Periodo,
                              const QDate& Fecha, qint32 Almacen);

// The numbers of the customer's last document; none when the customer has none.
struct TNumerosDocumento {
    QString Albaran, Factura;
};
std::optional<TNumerosDocumento> UltimaVentaCliente(fb::Attachment& db, qint32 Codigo);

// The header list of the window, opened on the header dataset in pages: the first page from the
// number given, the last page when none, and the page boundary kept for moving back.
struct TFiltroCabeceras {
    QString Periodo;
    qint32 AlmacenUsuario = 0;  // with AlmacenSucursal: only that warehouse's documents
    bool AlmacenSucursal = false;
    bool NoVerTickets = false;  // counter tickets left out
};
// By invoice from Factura on; with neither number the period's last invoice is taken (and given
// back in Factura); with only a delivery note, by delivery note.
void CargaCabecerasFactura(TIBDataGet& Cabeceras, const TFiltroCabeceras& f, QString& Factura, const QString& Albaran);
// By delivery note from Albaran on.
void CargaCabecerasAlbaran(TIBDataGet& Cabeceras, const TFiltroCabeceras& f, const QString& Albaran);
// Lines and totals as details of the header on Documento; the lines' posts leave their
// transaction to the window.
void EnlazaDetalles(TIBDataGet& Cabeceras, TIBDataGet& Lineas, TIBDataGet& Totales);
// What the header dataset left pending, kept.
void ConfirmaCabeceras(TIBDataGet& Cabeceras);
// The totals of the current header read again.
void RefrescaTotales(TIBDataGet& Totales);

}  // namespace AutoVenta
