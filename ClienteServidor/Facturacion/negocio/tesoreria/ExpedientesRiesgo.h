// The credit-risk files of customer invoices (table RiesgoCliente) as their window keeps them,
// without the window: the list, the numbering of a file by series, what a file takes before its
// post, and the names the window shows. Numbers drawn for a series are taken again under that
// series' lock in the post's own transaction, so two workstations never give out the same file.
#pragma once

#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class TIBDataGet;

// The ranges of the filter dialog's risk page as typed: dates "dd/mm/yy" (a pair counts only when
// both ends are given), customers 0 for none (a pair counts only when both are given).
struct TFiltroRiesgo {
    QString ExpedienteD, ExpedienteH, FacturaD, FacturaH;
    QString FechaFacturaD, FechaFacturaH;
    qint32 ClienteD = 0, ClienteH = 0;
    QString VtoFacturaD, VtoFacturaH, Vto1D, Vto1H, Vto2D, Vto2H, FechaReembolsoD, FechaReembolsoH;
    QString Banco;
};

class ExpedientesRiesgo {
public:
    static const QString kDivisaNoValida;

    // The window's own loading: the files with a customer, by key, paged on the key.
    static SentenciaSQL SentenciaLista();

    // The files of the filter's ranges, paged on the key like the window's own list. An empty
    // from-number or invoice is "000001", an empty to one "Z99999". Every value is a parameter; a
    // date that is no date throws fb::Error with kFechaNoCorrecta. Periodo completes two-digit years.
    static SentenciaSQL SentenciaFiltro(const TFiltroRiesgo& Filtro, const QString& Periodo);
    static const QString kFechaNoCorrecta;

    // A typed file number that asks for the next of its series: empty counts as "000000", and
    // characters 2 to 6 reading 0 leave the first as the series. Nothing otherwise.
    static std::optional<QChar> SeriePedida(const QString& Valor);
    // The next file of the series after the highest stored ("A" + "00001" when none).
    static QString SiguienteExpediente(QChar Serie);

    // Before the post of the dataset's current row: a new file takes its key (PRNUEVORIESGOCLIENTE);
    // with Numerado the file number is drawn again for its series under the series' lock, in the
    // dataset's transaction, which the post then commits. A failure throws and the row stays typed.
    static void CompletaFila(TIBDataGet& Ficheros, bool Numerado);
    // A row completed with Numerado that is not posted lets the lock go: nothing else is pending
    // in the dataset's transaction, whose posts commit one by one.
    static void SueltaCerrojo(TIBDataGet& Ficheros);

    // Names shown beside the codes; nothing when the code has no row.
    static std::optional<QString> NombreCliente(qint32 Codigo);
    static std::optional<QString> NombreDivisa(qint32 Codigo);
};
