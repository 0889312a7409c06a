// The cost analysis of one customer reference without its window: which of the four analyses the
// company's items choose, the date window typed as "dd/mm/yy", the listing's head (title, left and
// right condition lines) and its rows from the analysis' stored procedure, printed with a subtotal
// at every change of the analysis' key.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class IBQReportGet;
class TDMFactu;
struct SentenciaSQL;

class CostesReferencias {
public:
    enum class Analisis { Referencia, Cuentas, Produccion, Montaje };

    // MontajePR "Si": mounting; else FactorLC "Si": reference; else PresupuestoCV "Si": production;
    // else accounts.
    static Analisis Elige(const QString& montajePR, const QString& factorLC, const QString& presupuestoCV);
    static QString Procedimiento(Analisis a);

    // A typed date, "dd/mm/yy" or its six figures, two-digit years in the 2000s; invalid when it
    // is none.
    static QDate Fecha(const QString& texto);
    // What Enter leaves in an empty date field: the first or the last day of the window.
    static QString FechaVacia(bool desde) { return desde ? QStringLiteral("010101") : QStringLiteral("311250"); }

    // The reference analysed, as the list shows it.
    struct Referencia {
        qint32 Codigo = 0;
        qint32 Cliente = 0;
        QString Denominacion, Obs1;
        QString NombreCliente;  // the window's customer name
    };

    struct Cabecera {
        QString Titulo;
        QStringList Izquierda, Derecha;
    };

    explicit CostesReferencias(TDMFactu& dm);

    // The listing's head of the analysis; throws on a database failure.
    Cabecera LeeCabecera(Analisis a, const Referencia& r, const QDate& desde, const QDate& hasta);
    // The rows listed: the procedure's, without the zero amounts in the reference and accounts
    // analyses.
    static SentenciaSQL SentenciaFilas(Analisis a, qint32 referencia, const QDate& desde, const QDate& hasta);
    // The value whose change closes a subtotal.
    static QString ClaveSubtotal(Analisis a, const QString& articulo, const QString& familia);

    // Runs the analysis and prints it on the output chosen (false from the choice: nothing is
    // printed). A failure is told; false then.
    bool Procesa(Analisis a, const Referencia& r, const QDate& desde, const QDate& hasta,
                 const std::function<bool(IBQReportGet&)>& eligeSalida);

private:
    TDMFactu& dm_;
};
