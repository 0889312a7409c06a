// Posting the collected receivables or the paid payables a user has marked to the journal: one
// entry per run, a customer or supplier line per bill, an expense line (collections only) and a
// cash or bank line per group of bills settled through the same account, and the bills flagged
// posted and unmarked, all in one transaction, so that a failure half-way leaves neither lines nor
// flags.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class ContabilizacionTesoreria : public negocio::ServicioModulos<ContabilizacionTesoreria> {
public:
    using ServicioModulos::ServicioModulos;

    enum class Clase { Cobros, Pagos };

    // What a run needs of the session: the marking user, the department and series of the entry,
    // the working period and the two journal concepts.
    struct TParametros {
        qint32 Usuario = 0;
        qint32 Departamento = 1;
        QString Serie;
        QString Periodo;
        qint32 ConceptoCobros = 0;
        qint32 ConceptoPagos = 0;
    };

    struct TResultado {
        bool Contabilizado = false;  // false: nothing marked was ready, nothing written
        QString Asiento;
        int Efectos = 0;  // bills flagged posted
        int Lineas = 0;   // journal lines written
    };

    // The run. The entry number is also left in DMConta().AsientoActual for the journal viewer. A
    // failure throws (fb::Error from the database) with nothing written or flagged.
    TResultado Contabiliza(Clase clase, const TParametros& p);

    // The parameters from the session's options: the department of the treasury link (0 counts
    // as 1), its series, the period and the concepts.
    static TParametros ParametrosSesion();

    // The select of the bills a run takes, in the order it posts them; parameter InUsuario.
    static QStringList SentenciaEfectos(Clase clase);
};
