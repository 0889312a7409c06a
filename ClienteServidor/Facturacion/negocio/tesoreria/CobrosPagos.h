// The collections and payments of the treasury bills, without the window: the four lists and their
// filters, the marks and groups of each user, settling the marked bills in full, in part or with
// one amount spread over them, and the cash or bank account of the marked bills. Every value goes
// in as a parameter; every write is one transaction, so a failure half-way changes nothing.
// A collection touches receivables ("Emitido") only, a payment payables ("Recibido") only.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class CobrosPagos {
public:
    static const QString kNadaQueCobrar, kNadaQuePagar, kCobroParcialGenerado, kPagoParcialGenerado, kErrorCobroParcial,
        kErrorPagoParcial, kCobroIncorrecto, kPagoIncorrecto, kRemesaPagos, kCobrosEfectuados, kNingunoSeleccionado;

    enum class TLista { CobrosPendientes, CobrosContabilizar, PagosPendientes, PagosContabilizar };

    // The filters of a page as typed; an empty text or a 0 does not filter.
    struct TFiltro {
        double ImporteD = 0, ImporteH = 0;
        QString VencimientoD, VencimientoH;  // "dd/mm/yy" or "dd/mm" (the period's year)
        QString FacturaD, FacturaH;
        QString TesoreriaD, TesoreriaH;
        QString FormaPago;  // the method's code; empty: all
        QString Medio;      // empty: all
        qint64 TerceroD = 0, TerceroH = 0;
        QString Documento;  // "Si", "No"; anything else: all
    };

    // What the search buttons do first: a "Desde" whose "Hasta" is empty does not filter.
    static void VaciaDesdeSinHasta(TFiltro& Filtro);

    // The list's select with its parameters. PagareAdelantado (the remarks of advanced promissory
    // notes) lists those bills among the pending collections whatever their kind and state.
    // A due date that is no date throws FuncionesTexto::ErrorConversion.
    static SentenciaSQL SentenciaLista(TLista Lista, const TFiltro& Filtro, const QString& PagareAdelantado,
                                       const QString& Periodo);

    // The media of the filter combos, "Todos" first; the payments' list adds "Vale Devolución".
    static QStringList MediosCobro();
    static QStringList MediosPago();
    // The payment methods (code, name) by code. A failed read throws.
    struct TFormaPago {
        QString Codigo, Denominacion;
    };
    static std::vector<TFormaPago> FormasPago();

    // Toggles each bill's mark: a marked bill (by anyone) is unmarked, an unmarked one takes the
    // user's code. Only the mark is written, from what the database holds now. One transaction.
    static void CambiaMarcas(const std::vector<double>& Primarios, qint32 Usuario);
    // The group of each bill; only the group is written. One transaction.
    static void CambiaGrupo(const std::vector<double>& Primarios, const QString& Grupo);

    // Bills marked by anyone (the warning at opening), by the user (at closing).
    static qint64 SeleccionadosTodos();
    static qint64 SeleccionadosUsuario(qint32 Usuario);
    // "Ver Suma Selección": the sum of Cobro of the user's marked bills.
    static double SumaSeleccion(qint32 Usuario);

    // What the treasury-data dialog gave: date "dd/mm/yy", cash or bank account, remarks, amount,
    // payment method's code (0: none).
    struct TDatos {
        QString Fecha, Cuenta, Observaciones;
        double Importe = 0;
        qint32 FormaPago = 0;
    };
    // The dialog's date as a day; the period gives the century. Invalid when it is no date.
    static QDate FechaDatos(const QString& Fecha, const QString& Periodo);
    // False with no valid date or no account: the operation stops before any statement (the
    // settlements below do nothing and give 0 with such data).
    static bool DatosValidos(const TDatos& Datos, const QString& Periodo);

    // Collects in full every receivable the user marked, with the dialog's account, method (and its
    // medium), remarks, date, the till and "MA"; the marks are cleared unless MantieneMarcas (the
    // collection that is posted next). The number of bills settled.
    static int CobraSeleccion(const TDatos& Datos, qint32 Usuario, qint32 Caja, const QString& Periodo,
                              bool MantieneMarcas);
    // Pays in full every payable the user marked: account, remarks and date.
    static int PagaSeleccion(const TDatos& Datos, qint32 Usuario, const QString& Periodo, bool MantieneMarcas);

    // The account of the user's marked receivables or payables, their marks cleared.
    static int AplicaTesoreriaCobro(const QString& Cuenta, qint32 Usuario);
    static int AplicaTesoreriaPago(const QString& Cuenta, qint32 Usuario);
    // Whether the payable went through a remittance of payments (its account is not changed here).
    static bool EnRemesa(double Primario);

    // A bill as the partial settlements read it.
    struct TFactura {
        double Primario = 0;
        double Importe = 0, Liquidado = 0;  // Cobro/Cobrado or Pago/Pagado
        QString Tesoreria, Observaciones, FormaPago;
        QDate FechaCP;
    };
    // The bill of that key, read now; Primario 0 when it is gone.
    static TFactura LeeFactura(double Primario, bool Cobro);
    // Whether nothing is left to settle on it (the amount equals what is settled, both rounded).
    static bool Liquidada(const TFactura& Factura);

    // Receivables (payables) the user marked: fewer than 2 settle the current bill alone.
    static qint64 MarcadasCobro(qint32 Usuario);
    static qint64 MarcadasPago(qint32 Usuario);

    // The result of a partial settlement: bills settled and remainder rows made.
    struct TParcial {
        int Liquidadas = 0, Restos = 0;
    };
    // One bill settled for the dialog's amount, its remainder (whatever its sign, zero included)
    // a new pending bill, unmarked. Nothing is done (Liquidadas 0) when the bill is gone or
    // already settled.
    static TParcial CobroParcial(double Primario, const TDatos& Datos, qint32 Caja, const QString& Periodo);
    static TParcial PagoParcial(double Primario, const TDatos& Datos, const QString& Periodo);
    // The dialog's amount spread over the user's marked bills by due date: each in full while it
    // lasts, the one it runs out on in part, the rest for 0; every part left becomes a new pending
    // bill. The marks stay, for the posting.
    static TParcial CobroParcialSeleccion(const TDatos& Datos, qint32 Usuario, qint32 Caja, const QString& Periodo);
    static TParcial PagoParcialSeleccion(const TDatos& Datos, qint32 Usuario, const QString& Periodo);
};
