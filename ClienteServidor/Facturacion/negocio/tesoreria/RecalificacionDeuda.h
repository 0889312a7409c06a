// Re-qualifying a debt: the pending bills a user has marked, all of one account and one kind, are
// settled against that account and replaced by a new series of bills with another payment method,
// number of instalments and interval; an entry may record the change. All of it in one
// transaction: a failure half-way leaves the marked bills as they were.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FormasPagoTesoreria.h"

class RecalificacionDeuda : public negocio::ServicioModulos<RecalificacionDeuda> {
public:
    using ServicioModulos::ServicioModulos;

    // A refusal the user is told as it stands, with nothing written.
    class Rechazo : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    using TFormaPago = FormasPagoTesoreria::Forma;

    struct TEfecto {
        double Primario = 0;
        QString Factura;
        QDate FechaFra, Vencimiento;
        double Cobro = 0, Pago = 0;
        qint32 FormaPago = 0, Tercero = 0;
        QString MedioPago, RecibeDocumento, RecibidoDocumento, EmitidoRecibido, CodigoCuenta, Denominacion;
    };

    // A new bill before it is written (the generated list the user may edit).
    struct TNuevoEfecto {
        double Importe = 0;
        QDate Vencimiento;
        qint32 FormaPago = 0;
        QString MedioPago, RecibeDocumento, EmitidoRecibido, CodigoCuenta, Observaciones;
    };

    // The entry that records the change, when wanted.
    struct TAsiento {
        bool Escribe = true;
        QString Serie = QStringLiteral("0");
        QString Referencia;  // the new bills' invoice, 6 characters
        qint32 Departamento = 1;
        QString Periodo;
        qint32 ConceptoCobros = 0, ConceptoPagos = 0, ConceptoVarios = 0;
    };

    // Reads; a failure throws.
    std::vector<TFormaPago> FormasPago();
    TFormaPago FormaPago(qint32 Codigo);  // Codigo 0 and no row when absent
    std::vector<TEfecto> Marcados(qint32 Usuario);

    // The collected plus the paid amounts of the bills.
    static double Total(const std::vector<TEfecto>& Efectos);
    // Empty when the bills can be re-qualified together, else the message that refuses them:
    // none marked, of several accounts, or receivables and payables mixed.
    static QString Comprueba(const std::vector<TEfecto>& Efectos);

    // n bills of the total, the last taking the rounding; the i-th due i × Dias days after Inicio,
    // of the payment method and of the kind and account of the bill Actual.
    static std::vector<TNuevoEfecto> GeneraRecibos(double Total, int n, int Dias, const QDate& Inicio,
                                                   const TFormaPago& Forma, const TEfecto& Actual);

    // A date typed as the system's short date ("dd/mm/yy", "ddmmyy", "dd/mm/yyyy"); throws
    // FuncionesTexto::ErrorConversion when it is no day.
    static QDate Fecha(const QString& Texto);

    // The marked bills of the user settled on Fecha through their own account and flagged posted,
    // the new bills written, and the entry when asked, all or nothing. The marks are read again
    // inside the transaction: Rechazo (nothing written) when Comprueba refuses them. A database
    // failure throws with nothing written. The entry number is left in DMConta().AsientoActual.
    // Returns the entry written, empty when none.
    QString Recalifica(qint32 Usuario, const QDate& Fecha, const std::vector<TNuevoEfecto>& Nuevos,
                       const TAsiento& Asiento);
};
