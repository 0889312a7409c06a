// The cash customer of a document in the database: the buyer's data read from a customer, and the
// validation's writes, the document header renamed and the Contado row stored, in one transaction.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"

namespace fb {
class Attachment;
}

// The number of the document in hand of each kind, as the document screens keep it.
struct DocumentosActuales {
    QString Factura, Albaran, Pedido, Presupuesto, Orden, Proforma, Reserva;
};

// The cash-customer dialog's fields as typed.
struct EntradaContado {
    QString Nif, Denominacion, Direccion, Postal, Poblacion, Provincia, Telefono, Fax, EMail;
    QString ACuenta;  // the amount on account; empty when the field is hidden
};

namespace ContadoVentas {

// The header rename of a document kind (0 invoice ... 6 reservation); no lines for any other
// kind. The document number goes as a parameter, like the name and the period.
SentenciaSQL SentenciaCabecera(int tipoDocumento, const DocumentosActuales& actuales, const QString& nombre,
                               const QString& periodo);

// The customer's data from VClientes into the fields (amount untouched); false, fields left
// empty, when no customer has that code. A failed read throws.
bool LeeCliente(fb::Attachment& db, qint32 codigo, EntradaContado& entrada);

// The header renamed by Cabecera (when it has lines) and the Contado row of the record's key and
// side inserted or its texts rewritten, in one writing transaction under the access layer's
// policy. A failure throws with nothing stored.
void Graba(fb::Attachment& db, const SentenciaSQL& Cabecera, const TDMProcesos::TDatosContado& Datos);

}  // namespace ContadoVentas
