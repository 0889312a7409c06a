// The wildcard-article lines of the working period (article or description holding "$") and the
// purchase costs of an article offered for them: the statements and their reads.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TIBDataGet;
namespace fb {
class Attachment;
}

namespace ventas::comodin {

// Both dates are needed for the invoice-date filter; one alone filters nothing.
bool FiltraFechas(const QString& FechaD, const QString& FechaH);
QStringList SelectLineas(bool conFechas);
// The select with its parameters on the dataset, opened: the period, the advance article
// (never listed) and, with both dates, the invoice dates as texts.
void AbreLineas(TIBDataGet& lineas, const QString& periodo, const QString& anticipo, const QString& FechaD,
                const QString& FechaH);
QStringList SelectCabecera();

// A purchase line of the article: the cost per unit to 2 decimals and where it was bought.
struct CompraArticulo {
    QString Precio, Albaran, FechaAlb, Entrada, FechaFra, Codigo, Denominacion, Articulo;
};
QStringList SelectCompras();
// The article's purchase lines with units, read in a transaction of their own.
std::vector<CompraArticulo> ComprasArticulo(fb::Attachment& db, const QString& articulo);

}  // namespace ventas::comodin
