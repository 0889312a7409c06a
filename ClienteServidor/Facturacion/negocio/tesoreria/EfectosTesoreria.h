// Bills settled by a commercial effect: the marked receivables (payables) of a user moved to the
// effects account of the company with a new due date, the debt moved in the journal by two lines
// per bill, all in one transaction; and the search of a promissory note among the payables carried
// by payment remittances. Also the journal entry writing the other treasury services share.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "IBObjetos/db/Value.h"

namespace fb {
class Transaction;
}

class EfectosTesoreria : public negocio::ServicioModulos<EfectosTesoreria> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kNadaQueContabilizar, kSinCuentaEfectos;

    // A refusal told to the user as it stands, with nothing written.
    class Rechazo : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    enum class Clase { Cobros, Pagos };

    struct TParametros {
        qint32 Usuario = 0;
        qint32 Departamento = 1;
        QString Serie, Periodo;
        qint32 Concepto = 0;       // Cobros or Pagos
        QString CuentaEfectos;     // CobroEfectoAntiguoTE or PagoEfectoAntiguoTE
        QDate FechaTrabajo;        // its day and month date the lines
    };
    // The session's: the department and series of the treasury link, the concept and the effects
    // account of the page's kind, the working date.
    static TParametros ParametrosSesion(Clase clase);

    struct TResultado {
        bool Aplicado = false;  // false: the user had no bill of the kind marked
        QString Asiento;
        int Efectos = 0, Lineas = 0;
    };
    // Each marked bill of the kind gets its two lines (customer or supplier against the effects
    // account) and is re-pointed to the effects account, due on Vencimiento, remarks its own name,
    // unmarked. The entry number is left in DMConta().AsientoActual. A failure throws with nothing
    // written; Rechazo when the effects account is not set.
    TResultado AplicaEfecto(Clase clase, const TParametros& p, const QDate& Vencimiento);

    // A remittance group of payables whose total is within 0.10 of the amount.
    struct TPagare {
        double NumeroRemesa = 0;
        qint32 Tercero = 0;
        QDate Vencimiento;
        double Pago = 0;
    };
    // The first such group; nothing when none matches. The typed amount takes "." or "," as its
    // decimal mark; anything that is no number counts as 0.
    std::optional<TPagare> BuscaPagare(const QString& Importe);
    static double ImportePagare(const QString& Importe);

    // ---- journal lines of the treasury services
    struct TApunte {
        QString Codigo, Denominacion, Factura, ContraPartida, Observaciones;
        QDate Fecha;  // day and month into Fecha, in the period's year into FechaAsiento
        qint32 Concepto = 0;
        double Debe = 0, Haber = 0;  // 0 writes null
        fb::Value Coste;             // the bill's store
    };
    // The lines as one entry of the series in the department and period, numbered by the journal
    // under the series' lock in the caller's transaction, each line's key from PrNuevoApunte.
    // Without lines the number is taken all the same. Returns the entry's number.
    static QString GrabaAsiento(fb::Transaction& tr, const QString& Serie, qint32 Departamento,
                                const QString& Periodo, const std::vector<TApunte>& Lineas);
    // The day and month of a date in the period's year; invalid when that day does not exist.
    static QDate FechaDelPeriodo(const QDate& Fecha, const QString& Periodo);
};
