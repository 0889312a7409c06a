// What the information pages of the sales screen show of a header: the names of its codes and
// its customer's data ("Datos Extra"), the receipts of its invoice ("Recibos"); and the checks
// run after a header is saved. Reads only: each runs in its own transaction, ended by rollback.
#pragma once

#include <QString>

class TIBDataGet;
namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

namespace ventas {

// The codes of a header the page names, and its customer number.
struct TCodigosCabecera {
    qint32 Representante = 0, Colaborador = 0, Divisa = 0, ZonaVenta = 0, FormaPago = 0, AgenciaTTe = 0,
           Almacen = 0, CentroCoste = 0, ReferenciaCliente = 0;
    qint32 Codigo = 0;

    static TCodigosCabecera De(const fb::DataSet& Cabecera);
};

// The page's texts, composed as it shows them; empty where a code names nothing.
struct TDatosExtra {
    QString NombreRepresentante, NombreColaborador, NombreDivisa, NombreZonaVenta, FormaPago, NombreAgenciaTTe,
        NombreAlmacen, NombreCentroCoste, NombreReferenciaCliente;
    QString Direccion, Poblacion, Provincia, Telefonos, Contacto, NombreComercial, DireccionEnvio, PoblacionEnvio,
        Banco, CtaCte, CodigoCuentas;
};

// A database error throws (the page then keeps what it showed).
TDatosExtra LeeDatosExtra(fb::Attachment& db, const TCodigosCabecera& Codigos);

// The receipts dataset reopened on the issued, numbered receipts of the invoice in the period.
void AbreRecibos(TIBDataGet& Recibos, const QString& Factura, const QString& Periodo);

// The vehicles dataset reopened on the vehicles from that fleet code on.
void AbreVehiculos(TIBDataGet& Vehiculos, qint64 Vehiculo);
// The customer's own payment method; 0 when the customer is not found.
qint32 FormaPagoCliente(fb::Attachment& db, qint32 Codigo);

// The payment-method warning after a save: with FormaPagoCV "Si" and the document's method not
// the customer's.
bool AvisaFormaPago(const QString& FormaPagoCV, qint32 DelDocumento, qint32 DelCliente);

// A header whose rate is not the one it had when its edit began reprices its lines.
bool CambioModificado(double Anterior, double Actual);

}  // namespace ventas
