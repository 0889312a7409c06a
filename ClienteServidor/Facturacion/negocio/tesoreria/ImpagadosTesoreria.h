// A receivable that came back unpaid: a new pending bill for the amount plus the bank's expenses,
// marked unpaid, beside the old bill or in its place, and, when asked, the entry that charges the
// customer again, credits the bank and books the expenses. Bill and entry are one transaction,
// and the entry balances: the total must be the amount plus the expenses.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class ImpagadosTesoreria : public negocio::ServicioModulos<ImpagadosTesoreria> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kConfirmacion, kAvisoMenu, kSinConcepto, kErrorFecha, kErrorCuentaGastos, kCuentaNoValida,
        kGastosNegativos, kTotalDescuadrado, kErrorVencimiento;

    enum class Modo { NuevoRegistro, Modificando };

    // What the dialog gave.
    struct TDatos {
        double ImporteOrigen = 0, TantoGastos = 0, TotalGastos = 0, ImporteTotal = 0;
        QString CuentaImpago, CuentaGastos;
        QString Fecha;             // "dd/mm", a day of the working period
        QString NuevoVencimiento;  // "dd/mm/yy"
        bool Contabiliza = false;
        QString Observaciones;
    };
    // The expenses of a percentage of the amount, to cents.
    static double Gastos(double Tanto, double Origen);

    struct TComprobacion {
        QString Mensaje;  // empty: accepted
        bool Error = false;  // an error box rather than a warning
    };
    // The dialog's checks, in the order the user is told; only the first failing one. Posting
    // needs the journal concept, a date of the period, a valid bank account, an expense account
    // for expenses and a total equal to amount plus expenses; negative expenses and an invalid new
    // due date are refused always.
    TComprobacion Comprueba(const TDatos& d, qint32 ConceptoImPagado, const QString& Periodo);

    struct TParametros {
        qint32 Departamento = 1;
        QString Serie, Periodo;
        qint32 Concepto = 0;  // ConceptoImPagado
    };
    static TParametros ParametrosSesion(qint32 Departamento);

    struct TResultado {
        double Primario = 0;  // the new bill
        QString Asiento;      // empty when not posted
        int Lineas = 0;
    };
    // The new bill (and the old one deleted in Modificando) and, with Contabiliza, the entry, all
    // or nothing. The checks run first: a refusal throws EfectosTesoreria::Rechazo with its message. The new key is
    // left in DMTeso().PrimarioBusqueda, the entry in DMConta().AsientoActual.
    TResultado AplicaImpagado(double Primario, Modo modo, const TDatos& d, const TParametros& p);
};
