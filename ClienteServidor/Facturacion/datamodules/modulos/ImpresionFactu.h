// Sales and purchase print queries.
//
// Each builder returns the statement one fragment per entry: select items, from list, where
// conditions, with the document and the working period as parameters (":InFactura",
// ":InEntrada", ":InPeriodo"). The caller appends its filter, grouping and order, and the stored
// designs read the result by the column aliases, so aliases and their order are fixed. Optional
// tables are left-joined: a document with an empty optional code still prints.
#pragma once

#include <QString>

class ParametrosFactu;
struct SentenciaSQL;

// The builders read the company record, the option records and configuration items.
class ImpresionFactu {
public:
    explicit ImpresionFactu(ParametrosFactu& Parametros) : parametros_(Parametros) {}
    ImpresionFactu(const ImpresionFactu&) = delete;
    ImpresionFactu& operator=(const ImpresionFactu&) = delete;

    // How a sales header groups: one row per period and invoice, or one row per period, delivery
    // note, invoice, order and ticket (delivery notes, tickets, orders, offers and the designer).
    enum class CabeceraVentas : quint8 { Factura = 0, Documento = 7 };
    // A purchase header for printing and totals, or for the designer, which groups by plain columns.
    enum class CabeceraCompras : quint8 { Impresion = 0, Disenador = 7 };

    // Sales document header.
    SentenciaSQL MontaSQLCabeceraVentas(CabeceraVentas Tipo);
    // The complete totals statement of one invoice of the working period.
    SentenciaSQL MontaSQLTotalesVentas(const QString& Factura);
    // The printed sales lines of the working period, hidden lines left out.
    SentenciaSQL MontaSQLLineasVentas();

    // Purchase document header and totals.
    SentenciaSQL MontaSQLCabeceraCompras(CabeceraCompras Modo);
    // The complete totals statement of one purchase entry of the working period.
    SentenciaSQL MontaSQLTotalesCompras(const QString& Entrada);
    // The printed purchase lines of the working period, hidden lines left out.
    SentenciaSQL MontaSQLLineasCompras();
    // Line amounts per counterpart account, for posting purchase invoices; the caller groups.
    SentenciaSQL MontaSQLContrapartidaCompras();

private:
    ParametrosFactu& parametros_;
};
