// The bank book: the movements of table Bancos of each cash box and bank account, read in the order
// of one of their three dates (issue, charge or credit, value), their running balances built by the
// database's balance procedure, new and corrected movements with their checks, the completion of a
// typed observation and the listing.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class IBQReportGet;
class TIBDataGet;
namespace fb {
class Attachment;
}

// Where a load of movements starts: a key (by key) or a date; none: every movement.
struct TDesdeApuntes {
    double Primario = 0;
    QDate Fecha;
};

class CuentasCorrientes : public negocio::ServicioModulos<CuentasCorrientes> {
public:
    using ServicioModulos::ServicioModulos;

    // A movement refused by a check, with the message the user is shown.
    class Rechazo : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct TBanco {
        QString CodigoBanco, Denominacion;
    };

    struct TApunte {
        double Primario = 0;  // 0: a new movement
        QString Tesoreria;
        QDate FechaEmision, FechaCA, FechaValor;
        qint32 Concepto = 0;
        QString Factura, Observaciones;
        double Importe = 0;
        QString MedioPago, Documento;
        QDate Vencimiento;
        QString Contabilizado;
        double Saldo = 0;
    };

    // The date a balance follows: the issue, the bank's charge or credit, the value date.
    enum class TipoFecha { Emision = 1, CargoAbono = 2, Valor = 3 };
    // How the movements are read: by key, or in the order of one of the dates.
    enum class Carga { Primario, Emision, CargoAbono, Valor };

    using TDesde = TDesdeApuntes;

    // The cash boxes and bank accounts (VBanco codes of 570, 571, 521, 574, 572, 5201). Failures throw.
    std::vector<TBanco> Bancos();
    static SentenciaSQL SentenciaApuntes(const QString& Banco, Carga c, const TDesde& Desde = {});
    std::vector<TApunte> Apuntes(const QString& Banco, Carga c, const TDesde& Desde = {});

    // The running balances of the account by that date, committed. A failure throws.
    void CalculaSaldo(const QString& Banco, TipoFecha t);

    // The media a movement may carry (the stored form, 10 characters at most).
    static const QStringList& MediosPago();
    // The concepts dataset on a new concept of that code, for the concepts window that creates it.
    // A failed read throws.
    static void PreparaConceptoNuevo(TIBDataGet& Conceptos, qint32 Codigo);
    // The stored form of a medium picked from the list ("Transferencia" keeps 10 characters).
    static QString MedioAlmacenado(const QString& Medio);
    // Empty when the movement may be saved, else the message that refuses it.
    static QString Valida(const TApunte& a);
    // The concept's name; empty when there is no such concept. A failed read throws.
    QString NombreConcepto(qint32 Concepto);

    // A new movement (key from PrNuevoBanco) or a corrected one, after the checks: Rechazo with the
    // message when refused. Returns the movement's key.
    double Graba(const TApunte& a);

    // The first stored observation that starts with Texto; empty when none.
    QString CompletaObservaciones(const QString& Texto);

    // The listing of the account's movements ready for its output choice; SaldoAnterior is the
    // balance before the current movement.
    static void PreparaListado(IBQReportGet& Listado, fb::Attachment& Db, const QString& Banco,
                               const QString& Denominacion, double SaldoAnterior, const QString& Empresa,
                               const QString& Periodo, Carga c);
};
