// The daily purchase closing without the window: the listed entries of a range closed and their
// pending payables turned into treasury bills, both in one transaction, and the entries still open.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace fb {
class Transaction;
}

// An entry still open, as the pending grid shows it.
struct TPendienteCompras {
    double Documento = 0;
    QString Entrada;
    qint64 Codigo = 0;
    QString Denominacion;
    QDate FechaFra;
    int FormaPago = 0, Representante = 0, Almacen = 0;
    QString DocumentoCerrado;
};

class CierreDiarioCompras {
public:
    // Entries FacturaD..FacturaH dated FechaD..FechaH: closed, and their payables carried to the
    // treasury, in one transaction; a failure leaves entries and bills as they were and is passed on.
    static void Cierra(const QString& Periodo, const QString& FacturaD, const QString& FacturaH, const QDate& FechaD,
                       const QDate& FechaH);
    // The same two steps in the caller's transaction t, which commits them.
    static void Cierra(fb::Transaction& t, const QString& Periodo, const QString& FacturaD, const QString& FacturaH,
                       const QDate& FechaD, const QDate& FechaH);

    // Every entry of every series from 1 January of the period up to Dia's day and month included
    // (the year of Dia is replaced by the period's).
    static void CierreGeneral(const QString& Periodo, const QDate& Dia);

    // The range page: nothing when either entry field is empty; day fields "dd/mm" of the period.
    // A day that is no date of the period throws before anything runs.
    static void CierraRango(const QString& Periodo, const QString& FacturaD, const QString& FacturaH,
                            const QString& FechaD, const QString& FechaH);

    // The entries not closed yet, listed or not, by invoice date.
    static std::vector<TPendienteCompras> Pendientes();

    // "dd/mm" of the period as a date; invalid when it is no day of that year.
    static QDate DiaDelPeriodo(const QString& Dia, const QString& Periodo);
    // Day and month of a date moved into the period's year (29 February of a common year: the 28th).
    static QDate DiaEnPeriodo(const QDate& Dia, const QString& Periodo);
    // The upper entry bound proposed from the lower one: its series letter and "99999".
    static QString EntradaHasta(const QString& FacturaD);
};
