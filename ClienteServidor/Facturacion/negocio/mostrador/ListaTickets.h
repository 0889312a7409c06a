// The written tickets of one month of the period (of the user's till when he has one) and what
// is done to them afterwards: change of number, renumbering into another series, assignment to a
// customer, clearing the printed mark, change of date. Each change is one transaction: a failure
// changes nothing and reaches the caller.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
class DataSet;
}

struct FiltroListaTickets {
    int Mes = 1;             // 1..12
    qint32 Caja = 0;         // the user's till; 0 lists every till
    QString Periodo;
    QString Desde;           // start ticket; empty for none
    double Documento = 0;    // a textile search: only this document; 0 for none
};

class ListaTickets {
public:
    explicit ListaTickets(fb::Attachment& Db) : db_(Db) {}

    // The list's select, in the list's column order, ordered by period and ticket.
    static SentenciaSQL Consulta(const FiltroListaTickets& Filtro);
    // The list's data set opened again on the filter: its previous read ended first.
    static void Abre(fb::DataSet& Lista, const FiltroListaTickets& Filtro);
    // The month of a ticket's date in the period; 0 when there is no such ticket.
    int MesTicket(const QString& Ticket, const QString& Periodo);

    // The number a typed answer gives in the counter's series: the series and the number in
    // five digits; empty when the answer is no number above 0.
    static QString NuevoNumero(const QString& Serie, const QString& Respuesta);
    // Changes the ticket's number; false (nothing changed) when the new one is already used in
    // the period.
    bool CambiaNumero(const QString& Ticket, const QString& Nuevo, const QString& Periodo);
    // Gives each ticket not yet of that series the next number of the series, in the order given;
    // returns the new numbers (empty for a ticket left alone).
    QStringList Renumera(const QStringList& Tickets, const QString& Serie, const QString& Periodo);
    // The customer reference of the ticket's headers.
    void AsignaCliente(const QString& Ticket, const QString& Cliente, const QString& Periodo);
    // Clears the printed mark of the ticket (nothing for a blank number).
    void QuitaMarca(const QString& Ticket, const QString& Periodo);
    // Ctrl+M: only the ticket date of the documents, "dd/mm/yy".
    void CambiaFechaTicket(const std::vector<double>& Documentos, const QString& Fecha);
    // Several tickets: ticket date and day-month, and the invoice date where there is one.
    void CambiaFechas(const QStringList& Tickets, const QString& Fecha, const QString& Periodo);

private:
    fb::Attachment& db_;
};
