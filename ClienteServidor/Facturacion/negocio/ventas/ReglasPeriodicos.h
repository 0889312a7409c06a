// The rules of a customer's periodic billing items without their windows: the month mask of
// "Facturar", the periodicity names and the months they tick, the next charge date, the tariff
// price of a style-B item, and the list, checks and saves of the items on the shared dataset.
// The static members are plain rules the invoicing runs share; keep their signatures stable.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class TDMFactu;
class TIBDataGet;

class ReglasPeriodicos {
public:
    // Month k (0 = January) charged or not.
    using Meses = std::array<bool, 12>;

    // ---- Plain rules.
    // The thirteen periodicity names of "Tipo", "Sin Tipo" first.
    static const QStringList& Tipos();
    // Character k of the mask "1" gives month k; anything else, a short or empty mask, no.
    static Meses MesesDeMascara(const QString& facturar);
    // Exactly twelve characters, "1" for a charged month, else "0".
    static QString MascaraDeMeses(const Meses& meses);
    // Month 1..12 charged by the mask.
    static bool FacturaEnMes(const QString& facturar, int mes);
    // Leaving the periodicity: "Mensual" ticks every month when confirmed, "Trimestral" the quarter
    // ends; nothing is ever unticked. True when it asks (only "Mensual" does).
    static bool PideConfirmacion(const QString& tipo);
    static void AplicaTipo(Meses& meses, const QString& tipo, bool confirmado);
    // The last charge moved on by that many months (day kept, at most 28 in February and 30 in
    // the short months). Zero or fewer months leave the date as it is.
    static QDate SiguienteCargo(const QDate& ultimo, int meses);
    // The customer's tariff price: 0 or 1 take Tarifa1, 2..6 their own; another leaves `actual`.
    static double PrecioTarifa(int tarifa, const std::array<double, 6>& tarifas, double actual);

    // ---- The items of the dataset.
    enum class Resultado { Grabado, FaltaArticulo, FaltaTipo, FaltaAlmacen, FalloBaseDatos };

    ReglasPeriodicos(TDMFactu& dm, TIBDataGet& periodicos);

    // Style B ("PeriodicosB" is "Si"): next charge date, periodicity and active flag.
    bool EstiloB() const;
    // "NumeroAlmacenes" above 0: each item names its warehouse.
    static bool ConAlmacenes();

    // Restarts the transaction and opens the customer's items by article; a failure is logged.
    void Carga(qint32 cliente);
    bool Insertando() const;

    // The article exists. A database failure is told ("Error en Control Articulo ...") and
    // answers false.
    bool ExisteArticulo(const QString& articulo);

    // What an article brings to a new style-B item.
    struct DatosArticulo {
        bool Hallado = false;
        QString Denominacion;
        double Precio = 0;
    };
    // The article's name and, by the customer's tariff, its price (else `precio`).
    DatosArticulo LeeArticulo(const QString& articulo, qint32 cliente, double precio);

    // The editor's save: the row's checks, then the typed values replayed on a fresh transaction
    // (a new key from PrNuevoPeriodicos for a new item, the row re-read for a change), with the
    // customer and, in style A, the mask; all in one commit. The dataset then lists the
    // customer's items on the saved one. A refusal or a failure leaves the row as typed.
    Resultado Graba(const Meses& meses, qint32 cliente);
    qint32 Guardado() const { return guardado_; }

    // One row of the quick entry, as typed.
    struct FilaRapida {
        QString Articulo, Texto, Unidades, Precio, Descuento, Referencia, Almacen;
        QString Principio, Fin, FechaCambio;  // "dd/mm/yy", or empty
        QString Tipo;
        Meses MesesFacturar{};
    };
    // Every row with an article becomes a new item of the customer, all in one transaction. The
    // number written; 0 when no row has an article; -1 after a refusal or a failure (told).
    int GrabaRapida(const std::vector<FilaRapida>& filas, qint32 cliente);

    // A pending insert or edit is cancelled.
    void Cancela();
    // The window goes: every save committed itself, so the read is ended keeping nothing.
    void TerminaLectura() noexcept;

private:
    TDMFactu& dm_;
    TIBDataGet& periodicos_;
    qint32 guardado_ = 0;
};
