// The agent projection and the contract-end listing of periodic invoicing, without the form: the
// projection procedure fills the user's own rows of the work table Inventario, the listing reads
// them, and they are deleted again; the contract-end listing's query. Every value a parameter.
#pragma once

#include <QDate>
#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
}

// What the projection page holds when a button is pressed.
struct TFiltroProyeccion {
    qint64 ClienteD = 0, ClienteH = 99999999;
    QString ArticuloD, ArticuloH = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ");
    qint64 Representante = 0;  // 0 "Todos"
    QString FechaD, FechaH;    // "dd/mm/yy" or "ddmmyy"
};

class ProyeccionRepresentantes {
public:
    // A "##/##/##" date; invalid when it is no real day.
    static QDate Fecha(const QString& Texto);
    // "Formato Fecha Incorrecto ... " when either date is no real day; empty when it may run.
    static QString Valida(const TFiltroProyeccion& Filtro);

    // Runs the projection procedure for the user and commits.
    static void Calcula(fb::Attachment& db, qint32 Usuario, const TFiltroProyeccion& Filtro);
    // The user's rows worth printing, by agent and month end.
    static SentenciaSQL Consulta(qint32 Usuario);
    // Deletes the user's rows and commits.
    static void Borra(fb::Attachment& db, qint32 Usuario);
    // The agent's name; empty when there is no such agent.
    static QString NombreRepresentante(fb::Attachment& db, qint64 Codigo);

    // The contracts ending in the date range, by end date and customer.
    static SentenciaSQL FinContratos(const TFiltroProyeccion& Filtro);
};
