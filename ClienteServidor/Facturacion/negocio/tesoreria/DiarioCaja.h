// The cash book: the collections of a range of days posted to the journal, one entry per day (and
// invoice, or treasury account) with the customers' lines balanced by a line on the cash account,
// or on the bank through which a card or other medium was collected less the payment method's fee;
// the posted bills marked. And the treasury day list: the bills collected or paid in a range of
// dates. Each pass is one transaction: a pass that fails leaves neither lines nor marks.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ImportacionCobros.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

class DiarioCaja : public negocio::ServicioModulos<DiarioCaja> {
public:
    using ServicioModulos::ServicioModulos;

    enum class Pase { EfectivoMostrador, CobrosCaja, Tarjetas, OtrosMedios };

    // What a run needs of the session and of the posting page.
    struct TParametros {
        QString Caja;          // the cash box's account
        QString Serie;         // series of the treasury entries
        QString Periodo;       // working period
        qint32 Departamento = 1;
        qint32 Concepto = 0;   // journal concept of collections
        int NumeroAlmacenes = 0;
        QDate FechaD, FechaH;  // the collection days posted
    };

    struct TFallo {
        Pase pase;
        int Almacen = 0;
        QString Texto;
    };

    struct TResultado {
        int NumeroContabilizados = 0;  // bills given a journal line
        ImportacionCobros::TResultado Importacion;
        std::vector<TFallo> Fallos;    // passes rolled back, the others went on
    };

    // The session's values with the range of days; department 0 counts as 1.
    static TParametros ParametrosSesion(const QDate& FechaD, const QDate& FechaH);
    // A day and month ("ddmm" or "dd/mm") in the period's year; invalid when it is no day.
    static QDate CompletaFecha(const QString& DiaMes, const QString& Periodo);
    static QString NombrePase(Pase p);

    // The selection of one pass; parameters InCaja (cash passes), InFechaD, InFechaH, InAlmacen (a > 0).
    static SentenciaSQL SentenciaPase(Pase p, int Almacen, const TParametros& Par);

    // One pass over warehouse Almacen (0: all), in one transaction. Returns the bills posted; a
    // failure throws with nothing written nor marked.
    int ContabilizaPase(Pase p, int Almacen, const TParametros& Par);

    // The run of one "Procesar" without its last pass: with warehouses, counter cash and other cash
    // collections of each; with one, the import of Cobros (a failure there throws and no pass
    // runs), counter cash, other cash collections and cards. A pass that fails is rolled back,
    // recorded and logged, and the run goes on.
    TResultado Contabiliza(const TParametros& Par);
    // The pass that follows the count when the company keeps table Cobros.
    void ContabilizaOtrosMedios(const TParametros& Par, TResultado& Resultado);

    // ---- treasury day list
    struct TTesoreria {
        QString CodigoBanco, Denominacion;
    };
    // The rows of VBanco in order of code. A failed read throws.
    std::vector<TTesoreria> Tesorerias();

    enum class Tipo { CobrosYPagos, Cobros, Pagos };
    enum class Orden { Fecha, Tesoreria, Codigo };
    struct TFiltroLista {
        QString Tesoreria;  // empty: every account
        QDate FechaD, FechaH;
        Tipo tipo = Tipo::CobrosYPagos;
        Orden orden = Orden::Fecha;
    };
    static SentenciaSQL SentenciaLista(const TFiltroLista& f);
    // The listing ready for its output choice: own query, columns, title, conditions, subtotal key.
    // TextoD, TextoH and TextoTesoreria are the conditions as the page shows them.
    static void PreparaLista(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroLista& f, const QString& Empresa,
                             const QString& Periodo, const QString& TextoD, const QString& TextoH,
                             const QString& TextoTesoreria);
};
