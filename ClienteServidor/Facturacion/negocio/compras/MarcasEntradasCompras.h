// The life-cycle marks of a purchase entry, without the screen: un-posting (marks back to 'No',
// its journal lines of received invoices and credit notes, payables and self-employed book rows
// deleted), closing with its receipts carried into the payables, reopening, and the paid mark.
// Each action is one transaction: a failure changes nothing.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

struct TTotalesCompras;

namespace fb {
class Transaction;
}

class IBQReportGet;

class MarcasEntradasCompras {
public:
    static const QString kEntradaEnBlanco, kCobrosEnCirculacion, kTituloPendientes, kAbreImposible;

    // The question before un-posting.
    static QString PreguntaDescontabiliza(const QString& Entrada);
    // Why the entry cannot be un-posted (blank, or a payable of it paid in part or with its
    // document received); empty when it can. Every payable of the entry is looked at. A failed
    // read throws.
    static QString ImpideDescontabilizar(const QString& Entrada, const QString& Periodo);

    // The journal concepts of received invoices and credit notes.
    struct TConceptos {
        qint32 FacturaRecibida = 0, AbonoRecibido = 0;
    };
    // What takes the entry's payables away, in the un-posting's transaction: the treasury's, above
    // this family, handed in by the caller.
    using AnulaPagos = std::function<void(fb::Transaction&, const QString& Entrada, const QString& Periodo)>;
    // Un-posts the entry, all or nothing; the refusal of ImpideDescontabilizar (asked again in the
    // same transaction) is returned with nothing changed; empty when done. Throws fb::Error.
    static QString Descontabiliza(const QString& Entrada, const QString& Periodo, const TConceptos& Conceptos,
                                  const AnulaPagos& Pagos);

    // Closes the listed documents of the entry in the period's dates and carries its receipts not
    // carried yet into the payables, in one transaction. Throws fb::Error.
    static void CierraEntrada(const QString& Entrada, const QString& Periodo);

    // The paid mark of the document's totals row: "Si" or null.
    static bool Cobrada(double Documento);
    static QString PreguntaCobrada(const QString& Entrada, bool Marcar);
    // Sets or clears the mark. Throws fb::Error.
    static void MarcaCobrada(double Documento, bool Marcar);

    // The marks of the document's totals row, each "Si" or not: listed, closed, posted, paid. All
    // false when it has no totals row.
    struct TMarcas {
        bool Listada = false, Cerrado = false, Contabilizada = false, Cobrada = false;
    };
    static TMarcas Marcas(double Documento);
    // The same from a totals row already read with the document.
    static TMarcas Marcas(const TTotalesCompras& Totales);

    // Whether anything has been paid on the payables of the entry of that invoice date.
    static bool TienePagos(const QString& Entrada, const QDate& FechaFra);

    // The question before reopening a closed entry.
    static QString PreguntaAbre(const QString& Entrada);
    // Reopens the entry of that invoice date: its documents open again with their posted and
    // listed marks cleared, its payables and receipts deleted, in one transaction. The database
    // refuses an entry with payments: fb::Error, nothing changed.
    static void AbreEntrada(const QString& Entrada, const QDate& FechaFra);
    // After a reopening: when the document's totals row still says closed, the reopening runs
    // once more. True when it did. Throws fb::Error.
    static bool AbreSiSigueCerrada(double Documento, const QString& Entrada, const QDate& FechaFra);

    // The entries of every period not marked paid, one row per period and entry, with the columns
    // of the listing.
    static SentenciaSQL SentenciaPendientesPago();
    // Prints them after EligeSalida has set the output (false: cancelled, nothing printed).
    static void ListaPendientesPago(const std::function<bool(IBQReportGet&)>& EligeSalida);
};
