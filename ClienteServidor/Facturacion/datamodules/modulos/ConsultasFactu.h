// Grouped line, posting, receipt, payment, stock and label print queries.
//
// The builders follow the print queries' pattern: they return the statement one fragment per
// entry with the working period as a parameter; the caller appends its filter, grouping and
// order, and the stored designs read the result by the column aliases.
#pragma once

#include <QtGlobal>

struct SentenciaSQL;

// The builders read only the company record and the option records.
class ConsultasFactu {
public:
    // Line amounts of the working period per counterpart account, hidden lines included, for
    // posting a sales invoice; the caller filters the invoice and groups by the account.
    SentenciaSQL MontaSQLContrapartidaVentas();
    // Invoice lines accumulated per article, price and discount.
    SentenciaSQL MontaSQLLineasAcumuladas();
    // Ticket lines accumulated per ticket and article, with the VAT-included totals.
    SentenciaSQL MontaSQLLineasTicket();
    // Invoice lines accumulated per month and day, customer reference, texts, price and discount.
    SentenciaSQL MontaSQLLineasReferenciaFecha();
    // Invoice lines accumulated per customer reference, price and discount.
    SentenciaSQL MontaSQLLineasReferencia();
    // One row per delivery note of the invoice.
    SentenciaSQL MontaSQLLineasAlbaran();
    // Invoice lines accumulated per line description.
    SentenciaSQL MontaSQLLineasDenominacion();
    // Invoice lines of family articles, accumulated per family; the description starts "*#*".
    SentenciaSQL MontaSQLLineasFamilia();
    // Invoice lines of articles without family, one by one, with the family variant's columns,
    // so that both join with "union".
    SentenciaSQL MontaSQLLineasSinFamilia();

    // Issued receipts, one row per receipt, with the customer, bank and payment method.
    SentenciaSQL MontaSQLRecibosVentas();
    // Payment documents of a remittance of payables, one row per supplier and due date once the
    // caller groups.
    SentenciaSQL MontaSQLTesoreriaPagos();
    // Articles per warehouse with the warehouse name: the select of FMultiAlmacen.
    SentenciaSQL MontaSQLMultiAlmacen();
    // Article labels: one per article with stock in the period, or, for the textile trade, one
    // per size and colour bought.
    SentenciaSQL MontaSQLEtiquetasArticulos();
    // Customer labels, every customer with a code.
    SentenciaSQL MontaSQLEtiquetasClientes();
    // Labels of goods-receipt lines. Copias 0: by the line's labels or units; 1: one; other: none.
    SentenciaSQL MontaSQLEtiquetasEntradas(qint16 Copias);
    // Labels of production records. Copias 0: the record's units; 1: one; other: none.
    SentenciaSQL MontaSQLEtiquetasProduccion(qint16 Copias);
};
