// The rules of the cash-customer dialog without its window: the buyer's record as typed, the
// rename of the document header, the Contado row and the hand-over file "DatosContado.Txt" for
// the ticket screens. The header and the row are one transaction; the file is written aside first
// and put in place once that is committed, so a failure leaves the document and the row as they were.
#pragma once

#include <QByteArray>
#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ContadoVentas.h"

namespace fb {
class Attachment;
}

class ReglasContado {
public:
    using TDatosContado = TDMProcesos::TDatosContado;

    // The name a validation stores: "CONTADO" when none was typed.
    static QString NombreValidado(const QString& nombre);
    // The record with the typed texts, each cut to its width; key and side kept.
    static TDatosContado Registro(const TDatosContado& datos, const EntradaContado& entrada);
    // The amount on account: 0 for an empty field.
    static double EntregaACuenta(const EntradaContado& entrada);
    // The three lines of "DatosContado.Txt" as written: NIF, name and address as typed, each ended
    // by CR LF, in the Windows code page.
    static QByteArray TextoFichero(const EntradaContado& entrada);
    // "DatosContado.Txt" in the program's temporary folder.
    static QString Fichero();

    // The customer's data into the fields (ContadoVentas::LeeCliente).
    static bool LeeCliente(fb::Attachment& db, qint32 codigo, EntradaContado& entrada) {
        return ContadoVentas::LeeCliente(db, codigo, entrada);
    }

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
