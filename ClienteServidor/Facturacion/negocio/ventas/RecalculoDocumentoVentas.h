// Re-pricing and recalculation of one sales document's lines and totals in the database. Each
// line is changed in a dataset on LinVentas, its amounts worked out again (TDMFactu's line rules)
// and written, so that the line triggers keep stock and totals. The calls without a transaction
// run in one of their own: all lines or none; a failure throws with nothing changed.
#pragma once

#include <array>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class ModulosDatos;
namespace fb {
class DataSet;
class Transaction;
}  // namespace fb

class RecalculoDocumentoVentas : public negocio::ServicioModulos<RecalculoDocumentoVentas> {
public:
    using ServicioModulos::ServicioModulos;

    // Each line of Documento in key order inside t: `cambia` changes the line in edit (false leaves
    // it as it is), then its amounts are worked out and it is written.
    void RecorreLineas(fb::Transaction& t, double Documento, const std::function<bool(fb::DataSet&)>& cambia);
    // The same in a transaction of its own.
    void CambiaLineas(double Documento, const std::function<bool(fb::DataSet&)>& cambia);

    // Tariffs 1 to 8: every line takes the tariff number, the article's price and discount of that
    // tariff; any other number leaves prices and discounts, and the lines only have their amounts
    // worked out again. Text lines ("$") and a line whose article is not in the masters keep their
    // price.
    void CambiaTarifa(double Documento, int Tarifa);

    // Lines of class 1 to Reducido, of class 2 to General (the other classes keep theirs), the
    // totals' rates of classes 1 and 2 the same, and the totals worked out again.
    void AjustaIva(double Documento, double Reducido, double General);

    // The totals row again from every class of the lines, as the line triggers keep it: lines with
    // no class and rate 18 or 21 first take class "2"; each class's amount is its lines' sum and its
    // rate the one its lines carry (TasasEmpresa's, classes 1 to 5, for a class without lines);
    // withholding, the VAT-inclusive and currency sums are the lines'; then the server's totals
    // procedure.
    void RecalculaTotales(double Documento, const std::array<double, 5>& TasasEmpresa);
};
