// The journal service: the one writer of table Apuntes. It numbers an entry within its period and
// series under the series' lock, so that two workstations never take the same number; it writes an
// entry's lines as one whole that balances to the cent, or refuses it with nothing written; it
// undoes an entry or the lines posted for an invoice, and reads an entry back. Every write runs
// either in the caller's writing transaction (whose end decides, so that the caller's own marks go
// with the lines) or in a transaction of its own under the access layer's write policy.
#pragma once

#include <QDate>
#include <QString>
#include <stdexcept>
#include <vector>

#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Value.h"

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

namespace negocio {

// One line of an entry: each column goes in as given, and a column left null goes in empty, so
// that each posting keeps writing exactly what it wrote.
struct ApunteDiario {
    fb::Value Codigo, Denominacion, Factura, Fecha, FechaAsiento, Concepto, Observaciones, ContraPartida, Coste, Debe,
        Haber, Documento, CodigoIva, TantoIva, Definitivo, SubCoste, BaseImponible, Recargo, Punteado, Revisado,
        FraProveedor;
};

// The empty column of the postings that write none for a text never given or a zero.
inline fb::Value NuloSiNulo(const QString& v) { return v.isNull() ? fb::Value() : fb::Value(v); }
inline fb::Value NuloSiCero(double v) { return v == 0 ? fb::Value() : fb::Value(v); }
inline fb::Value NuloSiCero(qint32 v) { return v == 0 ? fb::Value() : fb::Value(v); }

// An entry: the columns all its lines share, and its lines in the order they are written.
struct AsientoDiario {
    QString Periodo;
    qint32 Departamento = 0;
    // The series to number in when Asiento is empty; Graba fills Asiento with the number taken.
    QString Serie;
    QString Asiento;
    std::vector<ApunteDiario> Apuntes;
};

// A line as the journal holds it.
struct ApunteLeido {
    double Primario = 0;
    QString Asiento, Codigo, Denominacion, Factura, Fecha, Observaciones, ContraPartida, Documento;
    QDate FechaAsiento;
    qint32 Departamento = 0, Concepto = 0, Coste = 0;
    double Debe = 0, Haber = 0;
};

class Diario {
public:
    // An entry refused before anything was written: unbalanced, or without lines.
    class Rechazo : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // A line the database refused: its error as it came, and the line's account.
    class ApunteFallido : public fb::Error {
    public:
        ApunteFallido(const fb::Error& e, const QString& Cuenta) : fb::Error(e), Cuenta(Cuenta) {}
        QString Cuenta;
    };

    explicit Diario(fb::Attachment& db) : db_(db) {}

    // Departamento 99 stands for every department, in the numbering and in the undo.
    static constexpr qint32 kTodos = 99;

    // The highest entry of the series in the period (and department), or the series followed by
    // "00000" when it has none; read in tr, or in a read of its own. A failed read throws.
    QString Ultimo(fb::Transaction& tr, const QString& Serie, qint32 Departamento, const QString& Periodo);
    QString Ultimo(const QString& Serie, qint32 Departamento, const QString& Periodo);
    // The next entry of the series, taken under the series' lock of the period in tr: another
    // workstation numbering the same series waits for tr's end (or meets a conflict) and then
    // counts this entry's lines. The caller writes the lines in tr.
    QString Numera(fb::Transaction& tr, const QString& Serie, qint32 Departamento, const QString& Periodo);

    // Debe and Haber of the lines, each rounded to the cent and summed: equal to the cent, or
    // Rechazo with the message the user sees.
    static void CompruebaCuadre(const AsientoDiario& Asiento);

    // Writes the entry in the caller's transaction: checked, numbered when it comes without a
    // number, each line with a new key. Returns the entry number. Rechazo writes nothing; a line the
    // database refuses throws ApunteFallido, and the caller's transaction's end decides.
    QString Graba(fb::Transaction& tr, AsientoDiario& Asiento);
    // The same in a writing transaction of its own, committed; run again whole when another
    // workstation holds the series.
    QString Graba(AsientoDiario& Asiento);

    // The lines of an entry, in the order written; none when there is no such entry.
    std::vector<ApunteLeido> Lee(const QString& Periodo, qint32 Departamento, const QString& Asiento);
    // Deletes every line of an entry, in tr or in a transaction of its own; the lines deleted.
    int Deshaz(fb::Transaction& tr, const QString& Periodo, qint32 Departamento, const QString& Asiento);
    int Deshaz(const QString& Periodo, qint32 Departamento, const QString& Asiento);
    // Deletes the lines an invoice's posting left under either concept (a missing concept counts
    // as 0), in the caller's transaction: un-posting an invoice. The lines deleted.
    int DeshazFactura(fb::Transaction& tr, const QString& Periodo, const QString& Factura, qint32 Concepto1,
                      qint32 Concepto2);
    // Deletes the period's lines of one concept, in the caller's transaction: a year-end operation
    // run again first removes what its last run wrote. The lines deleted.
    int DeshazConcepto(fb::Transaction& tr, const QString& Periodo, qint32 Concepto);

private:
    fb::Attachment& db_;
};

}  // namespace negocio
