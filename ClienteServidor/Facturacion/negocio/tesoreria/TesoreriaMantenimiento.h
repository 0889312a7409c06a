// The bills of table Tesoreria as the maintenance window keeps them, without the window: the paged
// list (every bill, or one account's of a year and invoice), the checks of the typed columns, what
// a bill takes before it is saved, the save that writes only what was changed, and the undo of a
// collection, payment, posting or of the user's marks, each in one transaction. Every typed value
// reaches the SQL as a bound parameter; a failed read throws.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilaTecleada.h"

namespace fb {
class DataSet;
}

class TesoreriaMantenimiento {
public:
    static const QString kObligatorioCuenta, kCuentaNoValida, kObligatorioFechaFactura, kObligatorioVencimiento,
        kFormaPagoNoCorrecta, kCobroPagoErroneo, kOpcionEliminada;

    // ---- the list
    // Normal mode (Cuenta empty): every bill from Primario on (0 or 1: all), in key order. One
    // account: its bills of the year Periodo (and of the invoice Factura when given), by due date.
    // The pager's start marker is on the column each is sorted by.
    struct Filtro {
        double Primario = 0;
        QString Cuenta, Factura, Periodo;
    };
    static SentenciaSQL SentenciaLista(const Filtro& f);

    // ---- reads of the checks; nothing when the code has no row
    struct CuentaLeida {
        QString Denominacion;
        qint32 FormaPago = 0;
    };
    static std::optional<CuentaLeida> LeeCuenta(const QString& Codigo);
    struct FormaPagoLeida {
        QString MedioPago, RecibeDocumento;
    };
    static std::optional<FormaPagoLeida> LeeFormaPago(qint32 Codigo);
    // The payment method's name for the footer; empty when none.
    static QString NombreFormaPago(qint32 Codigo);

    // ---- rules of a bill
    // A bill to the bearer keeps its name on an edit (letter case aside).
    static bool EsAlPortador(const QString& Denominacion);
    // Receivable when it has an amount to collect, payable when it has one to pay (a payment wins);
    // Actual when it has neither.
    static QString EmitidoRecibido(double Cobro, double Pago, const QString& Actual);
    // Settled: its collected (paid) amount equals the amount, both at 2 decimals.
    static bool Saldado(const QString& EmitidoRecibido, double Cobro, double Cobrado, double Pago, double Pagado);
    // The amounts of a bill both set: refused at the Pago column.
    static bool CobroPagoErroneo(double Cobro, double Pago) { return Cobro != 0 && Pago != 0; }

    // What the row being saved takes before its post: the key of a new bill (PRNUEVOTESORERIA),
    // the account's name (kept on an edited bill to the bearer) and its customer or supplier
    // number, the side, and on an edited remitted receivable the amount collected. A failed read
    // or key throws and the row is left as typed.
    static void CompletaFila(fb::DataSet& Bills);
    // The bill typed in the window, in one transaction of its own: a new one inserted whole, an
    // edited one only in the columns it changes, keyed by the bill as it was read, so that a stale
    // list never writes back what another station changed meanwhile (a collection, a mark).
    // Nothing changed: nothing written. A failure throws with nothing written.
    static void GrabaBill(const negocio::FilaTecleada& Bill);
    // The row being typed in the dataset as GrabaBill takes it.
    static negocio::FilaTecleada BillTecleado(fb::DataSet& Bills);

    // ---- undo, each in one transaction; a failure changes nothing and throws
    // Collection or payment: Cobrado, Pagado, FechaCP, Tesoreria, Contabilizado, NumeroRemesa,
    // Grupo, FechaRemesa and Norma cleared, RecibidoDocumento "No". No journal entry is touched.
    static void DeshaceCobroPago(const std::vector<double>& Primarios);
    // The posting mark only; the journal entries stay as they are.
    static void DeshaceContabilizado(const std::vector<double>& Primarios);
    // The marks of the user, no other user's.
    static void DeshaceSeleccion(qint32 Usuario);
    // The bills themselves, all of them or none.
    static void BorraBills(const std::vector<double>& Primarios);

    // ---- "Buscar Importe": the statement of each search kind (amount, name, dates, invoice), the
    // typed text only through the parameters InValor1 to InValor3
    struct SelectsBusqueda {
        QStringList Importe, Denominacion, Fechas, Factura;
    };
    static SelectsBusqueda BusquedaTesoreria();
};
