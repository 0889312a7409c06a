// The lots of a sales line: the lot balance of an article (bought, sold, produced and consumed per
// lot), the oldest lot with stock, the purchase lots with units left, and the change of a stored
// line's lot allocation. Reads run in a transaction of their own; a failure is thrown.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace fb {
class Attachment;
}

// One row of the lot balance.
struct SaldoLote {
    QString ExArticulo, ExLote;
    QDateTime ExFecha;
    double ExCompras = 0, ExVentas = 0, ExProducidas = 0, ExConsumidas = 0, ExActuales = 0;
};

// One purchase lot of table Lotes.
struct LoteDisponible {
    qint64 Primario = 0;
    qint32 Seccion = 0;
    QString Articulo, LoteCompra;
    qint32 Proveedor = 0;
    double Compradas = 0, Producidas = 0, Vendidas = 0, Usadas = 0, Disponibles = 0;
    QDateTime Fecha;
};

// A lot of the article as PrSacaLote gives it, oldest first.
struct LoteArticulo {
    QString ExLote;
    QDateTime ExFecha;
    double ExCompras = 0, ExVentas = 0;
};

class LotesVentas {
public:
    explicit LotesVentas(fb::Attachment& base) : base_(base) {}

    // The balance query: per lot and date when lot dates are kept apart, else per lot with its
    // latest date. Lots without a code or with a zero balance are left out.
    static QStringList SentenciaLotes(bool separaFechas);
    std::vector<SaldoLote> SaldosLotes(const QString& articulo, bool separaFechas);
    // The article's lots by date (PrSacaLote).
    std::vector<LoteArticulo> LotesArticulo(const QString& articulo);

    // The article and total units of a stored sales line; false when the line does not exist.
    bool LeeLinea(double origenVenta, QString& articulo, double& totalUnidades);
    // The purchase lots of the article with units available.
    std::vector<LoteDisponible> LotesDisponibles(const QString& articulo);
    // The whole line goes to the one lot: its former allocations are removed and the new one is
    // written in the same transaction, so a failure leaves the former ones.
    void CambiaLote(double origenVenta, const LoteDisponible& lote, double totalUnidades);

private:
    fb::Attachment& base_;
};
