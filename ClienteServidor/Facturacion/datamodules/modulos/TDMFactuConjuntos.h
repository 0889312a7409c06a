// Inside class TDMFactu: its transactions and datasets, all on DataFactu. Each dataset has its
// own transaction (FCaja shares TContado); the last two transactions belong to no dataset.
// Declared after DataFactu so that they go before it.
public:
    fb::Transaction TArticulos{&DataFactu};
    fb::Transaction TCabVentas{&DataFactu};
    fb::Transaction TLinVentas{&DataFactu};
    fb::Transaction TCuentas{&DataFactu};
    fb::Transaction TMultiAlmacen{&DataFactu};
    fb::Transaction TMaestroCuentas{&DataFactu};
    fb::Transaction TCabCompras{&DataFactu};
    fb::Transaction TLinCompras{&DataFactu};
    fb::Transaction TStocks{&DataFactu};
    fb::Transaction TTotVentas{&DataFactu};
    fb::Transaction TTotCompras{&DataFactu};
    fb::Transaction TTickets{&DataFactu};
    fb::Transaction TTemVentas{&DataFactu};
    fb::Transaction TTemLinVentas{&DataFactu};
    fb::Transaction TRecibosTesoreria{&DataFactu};
    fb::Transaction TConfiguracion{&DataFactu};
    fb::Transaction TTemRecibosVentas{&DataFactu};
    fb::Transaction TTemCabCompras{&DataFactu};
    fb::Transaction TTemLinCompras{&DataFactu};
    fb::Transaction TTraspases{&DataFactu};
    fb::Transaction TEscandallos{&DataFactu};
    fb::Transaction TRegulaStocks{&DataFactu};
    fb::Transaction TDisenoDocumento{&DataFactu};
    fb::Transaction TREtiquetas{&DataFactu};
    fb::Transaction TGraficos{&DataFactu};
    fb::Transaction TRTesoreriaPagos{&DataFactu};
    fb::Transaction TRMultiCodigos{&DataFactu};
    fb::Transaction THistorico{&DataFactu};
    fb::Transaction TContado{&DataFactu};
    fb::Transaction TrObjetivoRef{&DataFactu};
    fb::Transaction TTeRecibosCompras{&DataFactu};
    fb::Transaction TTemTesoreriaCompras{&DataFactu};
    fb::Transaction TNumerosCuentas{&DataFactu};

    TIBDataGet FArticulos{&DataFactu, &TArticulos};
    TIBDataGet FCabVentas{&DataFactu, &TCabVentas};
    TIBDataGet FLinVentas{&DataFactu, &TLinVentas};
    TIBDataGet FCuentas{&DataFactu, &TCuentas};
    TIBDataGet FMultiAlmacen{&DataFactu, &TMultiAlmacen};
    TIBDataGet FMaestroCuentas{&DataFactu, &TMaestroCuentas};
    TIBDataGet FCabCompras{&DataFactu, &TCabCompras};
    TIBDataGet FLinCompras{&DataFactu, &TLinCompras};
    TIBDataGet FSTocks{&DataFactu, &TStocks};
    TIBDataGet FTotVentas{&DataFactu, &TTotVentas};
    TIBDataGet FTotCompras{&DataFactu, &TTotCompras};
    TIBDataGet FTickets{&DataFactu, &TTickets};
    TIBDataGet FTemCabVentas{&DataFactu, &TTemVentas};
    TIBDataGet FTemLinVentas{&DataFactu, &TTemLinVentas};
    TIBDataGet FRecibosTesoreria{&DataFactu, &TRecibosTesoreria};
    TIBDataGet FConfiguracion{&DataFactu, &TConfiguracion};
    TIBDataGet FTemRecibosVentas{&DataFactu, &TTemRecibosVentas};
    TIBDataGet FTemCabCompras{&DataFactu, &TTemCabCompras};
    TIBDataGet FTemLinCompras{&DataFactu, &TTemLinCompras};
    TIBDataGet FTraspases{&DataFactu, &TTraspases};
    TIBDataGet FEscandallos{&DataFactu, &TEscandallos};
    TIBDataGet FRegulaStocks{&DataFactu, &TRegulaStocks};
    TIBDataGet FDisenosDocumentos{&DataFactu, &TDisenoDocumento};
    TIBDataGet FEtiquetas{&DataFactu, &TREtiquetas};
    TIBDataGet FGraficos{&DataFactu, &TGraficos};
    TIBDataGet FTesoreriaPagos{&DataFactu, &TRTesoreriaPagos};
    TIBDataGet FMultiCodigos{&DataFactu, &TRMultiCodigos};
    TIBDataGet FHistorico{&DataFactu, &THistorico};
    TIBDataGet FContado{&DataFactu, &TContado};
    TIBDataGet FCaja{&DataFactu, &TContado};
    TIBDataGet FObjetivoRef{&DataFactu, &TrObjetivoRef};
    // The customer and supplier numbers taken by the cards' saves (GrabaCuenta writes them).
    TIBDataGet FNumerosCuentas{&DataFactu, &TNumerosCuentas};

private:
    // Tables, endings, selects as designed and transaction parameters of the datasets above;
    // also wires the connection events.
    void DeclaraConjuntos();
public:
    // The module's own transactions: those above and TransaccionAuxiliar.
    std::vector<fb::Transaction*> TransaccionesModulo();
