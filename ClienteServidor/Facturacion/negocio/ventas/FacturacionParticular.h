// One customer's marked delivery notes turned into one invoice, without the form: the customers
// list and the notes list, the acting user's marks, the check of what was typed and the invoicing
// itself, which runs under the series' lock of the invoicing run in one transaction, so that a
// failure leaves every note as it was and two workstations never share a number.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
}

struct TFacturaParticular {
    QString Cuenta;        // the customer's account (CodigoCuentas)
    QString Serie;         // the series of a new number
    QString Factura;       // a number typed: the notes join that invoice
    QString FechaFactura;  // day and month, "dd/mm" or "ddmm"
    bool Tactil = false;   // the touch page: the series only, never a typed number
};

struct TResultadoParticular {
    QString Factura;                 // empty: no note was marked, nothing written
    std::vector<double> Documentos;  // the notes invoiced, in list order
};

class FacturacionParticular {
public:
    static const QString kSerieOFactura;
    static const QString kFecha;
    static const QString kCancelada;
    static const QString kOtroCliente;

    // Customers with an uninvoiced document of the period (ModoTickets: named by a document's
    // customer reference), from a code on and/or containing a name fragment.
    static SentenciaSQL SentenciaClientes(qint32 ClienteBusqueda, const QString& NombreBusqueda, bool ModoTickets,
                                          const QString& Periodo);
    // The customer's uninvoiced delivery notes of the period with their totals and marks.
    static SentenciaSQL SentenciaAlbaranes(const QString& Cuenta, const QString& Periodo);

    // The invoice date in the period's year; invalid when that day does not exist.
    static QDate FechaFactura(const QString& Texto, const QString& Periodo);
    // Why the typed data cannot be used; empty when it can.
    static QString Valida(const TFacturaParticular& Datos, const QString& Periodo);

    // Whether a note's mark is this user's.
    static bool Marcada(qint64 Seleccion, qint32 Usuario) { return Usuario != 0 && Seleccion == Usuario; }
    // Flips the acting user's mark of each note (another user's mark becomes his), all together.
    static void CambiaMarcas(fb::Attachment& db, const std::vector<double>& Documentos, qint32 Usuario);
    // Marks each note for the user; never clears one.
    static void Marca(fb::Attachment& db, const std::vector<double>& Documentos, qint32 Usuario);

    // Gives every note of the customer marked by the user one invoice: the typed number, or the
    // next of the series. Throws fb::Error on a database failure (nothing written) and
    // std::runtime_error with kOtroCliente when the typed invoice is another customer's.
    static TResultadoParticular Factura(fb::Attachment& db, const TFacturaParticular& Datos, const QString& Periodo,
                                        qint32 Usuario);
};
