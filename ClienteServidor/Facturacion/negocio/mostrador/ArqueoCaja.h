// The cash count of one till for one day: what was sold by payment medium, the payments taken
// out of the till, the credit bills collected at it, what the till should hold against what was
// counted, and the row of table Caja that keeps the count (one per day, warehouse and till).
// The daily closing's page and its reports share it.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

inline constexpr int kMonedasArqueo = 15;
// Coins and notes in the order of the count boxes and of the Caja columns.
using CuentasArqueo = std::array<qint64, kMonedasArqueo>;

// What a count depends on besides the day's rows.
struct ParametrosArqueo {
    QDate Dia;                    // the count day
    int Caja = 0;                 // the till (CajaUsuario)
    int Almacen = 1;              // the warehouse of the count's row
    bool FiltraAlmacen = false;   // the sales are read for that warehouse only
    bool IvaIncluido = false;     // IvaIncluidoLV: sales amounts with VAT
    QString CuentaCaja;           // the cash account item: payments out of the till
    QString ArticuloACuenta;      // ArticuloACuentaLV
    double SaldoInicialFijo = 0;  // SaldoInicialCajaTX; 0 carries the float over from the day before

    bool SaldoFijo() const { return SaldoInicialFijo != 0; }

    // The program's values for that day: warehouse 1 unless several warehouses are kept and the
    // user has one.
    static ParametrosArqueo DelPrograma(const QDate& Dia);
};

// The figures of the count page, one member per box.
struct FiguraArqueo {
    CuentasArqueo Cuentas{};
    double TotalCaja = 0;  // counted cash
    double Ventas = 0;
    qint64 Tickets = 0;  // documents of the day
    qint64 Prendas = 0;  // sales lines paid in cash or by card
    double VentasCaja = 0, Tarjetas = 0, ChequeGourmet = 0, Credito = 0, ACuenta = 0;
    double CreditosEfectivo = 0, CreditosTarjeta = 0;
    double Pagos = 0;
    double SaldoInicial = 0, DebeCaja = 0, QuedaCaja = 0, Descuadre = 0, Retirado = 0, DiaSiguiente = 0;
    std::array<double, 5> Bases{}, Ivas{};  // VAT classes 1 to 5
};

// A payment out of the till.
struct PagoCaja {
    QString Observaciones;
    double Importe = 0;
};

// A row of Bancos on the payments page.
struct PagoBanco {
    qint64 Primario = 0;
    QString Observaciones;
    double Importe = 0;
};

class ArqueoCaja {
public:
    explicit ArqueoCaja(fb::Attachment& Db) : db_(Db) {}

    static const std::array<double, kMonedasArqueo> kValores;
    static const std::array<const char*, kMonedasArqueo> kColumnas;

    // ---- rules
    // Counted cash: each count by its face value.
    static double TotalArqueo(const CuentasArqueo& Cuentas);
    // What the till should hold and the difference with what it holds; the fixed float's
    // withdrawal and amount left.
    static void Cuadra(const ParametrosArqueo& P, FiguraArqueo& F);
    // A withdrawal typed in: what is left is what the till holds less it.
    static void Retira(FiguraArqueo& F, double Importe);
    // The sales of the day by medium: the documents of that ticket or invoice day and till whose
    // payment method's medium contains Medio (or equals it), as sales amounts.
    static SentenciaSQL ConsultaVentasMedio(const ParametrosArqueo& P, const QString& Medio, bool Igual);

    // ---- runs
    // The whole count of the day, computed into F; the counts and the withdrawal stay as typed.
    void CalculaCaja(const ParametrosArqueo& P, FiguraArqueo& F);
    // The saved row of the day into F (zeros when there is none) and, in the carried float, the
    // opening cash from the latest earlier row. A row without withdrawal leaves F's as it was.
    void CargaCaja(const ParametrosArqueo& P, FiguraArqueo& F);
    // The refresh of a new count day: the saved row, the payments, the counted cash and the
    // balance. True when the day's tickets of that till are invoiced and sales were saved, which
    // protects the count against recalculation.
    bool RefrescaDia(const ParametrosArqueo& P, FiguraArqueo& F);
    // The row of the day, updated when it exists, inserted otherwise; one transaction.
    void GrabaCaja(const ParametrosArqueo& P, const FiguraArqueo& F);

    // The sum of the day's payments of the cash account and till, and the list of them.
    double PagosDia(const ParametrosArqueo& P);
    std::vector<PagoCaja> ListaPagos(const ParametrosArqueo& P);

    // The payments page: every Bancos row of the day, whatever its account or till; a new payment
    // out of the till (key of PRNUEVOBANCO, the cash account, the till), and its deletion.
    std::vector<PagoBanco> PagosCalendario(const QDate& Dia);
    qint64 NuevoPago(const QDate& Dia, const QString& Concepto, double Importe, const QString& CuentaCaja, int Caja);
    void BorraPago(qint64 Primario);

private:
    double pagos(fb::Transaction& T, const ParametrosArqueo& P);
    double ventasMedio(fb::Transaction& T, const ParametrosArqueo& P, const QString& Medio, bool Igual);

    fb::Attachment& db_;
};
