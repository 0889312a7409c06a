// The credit-risk files of customer invoices (table RiesgoCliente) as their window keeps them,
// without the window: the list, the numbering of a file by series, the save of a typed file, and
// the names the window shows. Numbers drawn for a series are taken again under that series' lock
// in the save's own transaction, so two workstations never give out the same file.
#pragma once

#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilaTecleada.h"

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
    // The list's dataset made ready on that statement (the window pages it); nothing changes when
    // the statement cannot be built.
    static void AplicaFiltro(TIBDataGet& Riesgos, const TFiltroRiesgo& Filtro, const QString& Periodo);

    // A typed file number that asks for the next of its series: empty counts as "000000", and
    // characters 2 to 6 reading 0 leave the first as the series. Nothing otherwise.
    static std::optional<QChar> SeriePedida(const QString& Valor);
    // The next file of the series after the highest stored ("A" + "00001" when none).
    static QString SiguienteExpediente(QChar Serie);

    // Before the save of the dataset's current row: a new file takes its key (PRNUEVORIESGOCLIENTE).
    // A failure throws and the row stays typed.
    static void CompletaFila(TIBDataGet& Ficheros);
    // The row being typed as GrabaFichero takes it: a new file whole, an edited one in every column.
    static negocio::FilaTecleada FicheroTecleado(TIBDataGet& Ficheros);
    // The typed file in one transaction of its own, keyed by the file as it was read. With Numerado
    // its number is drawn again for its series under the series' lock, held until the commit.
    // Returns the number written; a failure throws with nothing written.
    static QString GrabaFichero(negocio::FilaTecleada Fichero, bool Numerado);

    // Names shown beside the codes; nothing when the code has no row.
    static std::optional<QString> NombreCliente(qint32 Codigo);
    static std::optional<QString> NombreDivisa(qint32 Codigo);
};
