// The rules of the cash-customer dialog without its window: the buyer's record as typed, the
// rename of the document header, the Contado row and the hand-over file "DatosContado.Txt" for
// the ticket screens. The header and the row are one transaction; the file is written aside first
// and put in place once that is committed, so a failure leaves the document and the row as they were.
#pragma once

#include <QByteArray>
#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

// The number of the document in hand of each kind, as the document screens keep it.
struct DocumentosActuales {
    QString Factura, Albaran, Pedido, Presupuesto, Orden, Proforma, Reserva;
};

// The dialog's fields as typed.
struct EntradaContado {
    QString Nif, Denominacion, Direccion, Postal, Poblacion, Provincia, Telefono, Fax, EMail;
    QString ACuenta;  // the amount on account; empty when the field is hidden
};

class ReglasContado {
public:
    using TDatosContado = TDMProcesos::TDatosContado;

    // The name a validation stores: "CONTADO" when none was typed.
    static QString NombreValidado(const QString& nombre);
    // The header rename of a document kind (0 invoice ... 6 reservation); no lines for any other
    // kind. The document number goes as a parameter, like the name and the period.
    static SentenciaSQL SentenciaCabecera(int tipoDocumento, const DocumentosActuales& actuales, const QString& nombre,
                                          const QString& periodo);
    // The record with the typed texts, each cut to its width; key and side kept.
    static TDatosContado Registro(const TDatosContado& datos, const EntradaContado& entrada);
    // The amount on account: 0 for an empty field.
    static double EntregaACuenta(const EntradaContado& entrada);
    // The three lines of "DatosContado.Txt" as written: NIF, name and address as typed, each ended
    // by CR LF, in the Windows code page.
    static QByteArray TextoFichero(const EntradaContado& entrada);
    // "DatosContado.Txt" in the program's temporary folder.
    static QString Fichero();

    // The customer's data from VClientes into the fields (amount untouched); false, fields left
    // empty, when no customer has that code. A database failure reaches the caller.
    static bool LeeCliente(fb::Attachment& db, qint32 codigo, EntradaContado& entrada);

    // Inserts the Contado row of the record's key and side, or rewrites its texts, on Tr.
    static void GrabaContado(fb::Attachment& db, fb::Transaction& tr, const TDatosContado& datos);

    // The validation: the empty name becomes "CONTADO" (in entrada too), the header renamed (to the
    // name's first 40 characters, its column's width) and
    // the row stored in one transaction, then, for an unsaved document (key 0), the file rewritten.
    // On success datos holds the stored record and entrega the amount on account. A failure is
    // shown to the user and returns false with nothing stored (only when the written file cannot
    // be put in place at the very end does the database work stand; a retry rewrites the same).
    static bool Valida(fb::Attachment& db, int tipoDocumento, const DocumentosActuales& actuales,
                       const QString& periodo, EntradaContado& entrada, TDatosContado& datos, double& entrega,
                       const QString& fichero = Fichero());
};
