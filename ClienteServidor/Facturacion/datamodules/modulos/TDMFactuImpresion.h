// Inside class TDMFactu: sales and purchase print queries.
//
// Each builder clears the list and fills it with the statement one fragment per entry: select
// items, from list, where conditions. The caller appends its filter, grouping and order, and the
// stored designs read the result by the column aliases, so aliases and their order are fixed.
// Optional tables are left-joined: a document with an empty optional code still prints.
public:
    // Sales document header. Tipo 0: invoice (one row per period and invoice); 7: delivery note,
    // ticket, order or offer (one row per period, delivery note, invoice, order and ticket).
    void MontaSQLCabeceraVentas(QStringList& Lista, quint8 Tipo);
    // The complete totals statement of one invoice of the working period.
    void MontaSQLTotalesVentas(QStringList& Lista, const QString& Factura);
    // The printed sales lines of the working period, hidden lines left out.
    void MontaSQLLineasVentas(QStringList& Lista);

    // Purchase document header and totals. Modo 0: printing and totals; 7: the designer.
    void MontaSQLCabeceraCompras(QStringList& Lista, quint8 Modo);
    // The complete totals statement of one purchase entry of the working period.
    void MontaSQLTotalesCompras(QStringList& Lista, const QString& Entrada);
    // The printed purchase lines of the working period, hidden lines left out.
    void MontaSQLLineasCompras(QStringList& Lista);
    // Line amounts per counterpart account, for posting purchase invoices; the caller groups.
    void MontaSQLContrapartidaCompras(QStringList& Lista);
