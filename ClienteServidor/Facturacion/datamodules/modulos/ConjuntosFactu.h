// The main data module's datasets, all on DataFactu: each has its own transaction (FCaja shares
// TContado); the last two transactions belong to no dataset.
#pragma once

#include <vector>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Transaction.h"

class ConjuntosFactu {
public:
    // Declares every dataset on the connection; Auxiliar is the module's lookup transaction,
    // listed with the others.
    ConjuntosFactu(fb::Attachment& DataFactu, fb::Transaction& Auxiliar);
    ConjuntosFactu(const ConjuntosFactu&) = delete;
    ConjuntosFactu& operator=(const ConjuntosFactu&) = delete;

private:
    // Before the transactions, which are made on it.
    fb::Attachment& conexion_;
    fb::Transaction& auxiliar_;

public:
    fb::Transaction TArticulos{&conexion_};
    fb::Transaction TCabVentas{&conexion_};
    fb::Transaction TLinVentas{&conexion_};
    fb::Transaction TCuentas{&conexion_};
    fb::Transaction TMultiAlmacen{&conexion_};
    fb::Transaction TMaestroCuentas{&conexion_};
    fb::Transaction TCabCompras{&conexion_};
    fb::Transaction TLinCompras{&conexion_};
    fb::Transaction TStocks{&conexion_};
    fb::Transaction TTotVentas{&conexion_};
    fb::Transaction TTotCompras{&conexion_};
    fb::Transaction TTickets{&conexion_};
    fb::Transaction TTemVentas{&conexion_};
    fb::Transaction TTemLinVentas{&conexion_};
    fb::Transaction TRecibosTesoreria{&conexion_};
    fb::Transaction TConfiguracion{&conexion_};
    fb::Transaction TTemRecibosVentas{&conexion_};
    fb::Transaction TTemCabCompras{&conexion_};
    fb::Transaction TTemLinCompras{&conexion_};
    fb::Transaction TTraspases{&conexion_};
    fb::Transaction TEscandallos{&conexion_};
    fb::Transaction TRegulaStocks{&conexion_};
    fb::Transaction TDisenoDocumento{&conexion_};
    fb::Transaction TREtiquetas{&conexion_};
    fb::Transaction TGraficos{&conexion_};
    fb::Transaction TRTesoreriaPagos{&conexion_};
    fb::Transaction TRMultiCodigos{&conexion_};
    fb::Transaction THistorico{&conexion_};
    fb::Transaction TContado{&conexion_};
    fb::Transaction TrObjetivoRef{&conexion_};
    fb::Transaction TTeRecibosCompras{&conexion_};
    fb::Transaction TTemTesoreriaCompras{&conexion_};
    fb::Transaction TNumerosCuentas{&conexion_};

    TIBDataGet FArticulos{&conexion_, &TArticulos};
    TIBDataGet FCabVentas{&conexion_, &TCabVentas};
    TIBDataGet FLinVentas{&conexion_, &TLinVentas};
    TIBDataGet FCuentas{&conexion_, &TCuentas};
    TIBDataGet FMultiAlmacen{&conexion_, &TMultiAlmacen};
    TIBDataGet FMaestroCuentas{&conexion_, &TMaestroCuentas};
    TIBDataGet FCabCompras{&conexion_, &TCabCompras};
    TIBDataGet FLinCompras{&conexion_, &TLinCompras};
    TIBDataGet FSTocks{&conexion_, &TStocks};
    TIBDataGet FTotVentas{&conexion_, &TTotVentas};
    TIBDataGet FTotCompras{&conexion_, &TTotCompras};
    TIBDataGet FTickets{&conexion_, &TTickets};
    TIBDataGet FTemCabVentas{&conexion_, &TTemVentas};
    TIBDataGet FTemLinVentas{&conexion_, &TTemLinVentas};
    TIBDataGet FRecibosTesoreria{&conexion_, &TRecibosTesoreria};
    TIBDataGet FConfiguracion{&conexion_, &TConfiguracion};
    TIBDataGet FTemRecibosVentas{&conexion_, &TTemRecibosVentas};
    TIBDataGet FTemCabCompras{&conexion_, &TTemCabCompras};
    TIBDataGet FTemLinCompras{&conexion_, &TTemLinCompras};
    TIBDataGet FTraspases{&conexion_, &TTraspases};
    TIBDataGet FEscandallos{&conexion_, &TEscandallos};
    TIBDataGet FRegulaStocks{&conexion_, &TRegulaStocks};
    TIBDataGet FDisenosDocumentos{&conexion_, &TDisenoDocumento};
    TIBDataGet FEtiquetas{&conexion_, &TREtiquetas};
    TIBDataGet FGraficos{&conexion_, &TGraficos};
    TIBDataGet FTesoreriaPagos{&conexion_, &TRTesoreriaPagos};
    TIBDataGet FMultiCodigos{&conexion_, &TRMultiCodigos};
    TIBDataGet FHistorico{&conexion_, &THistorico};
    TIBDataGet FContado{&conexion_, &TContado};
    TIBDataGet FCaja{&conexion_, &TContado};
    TIBDataGet FObjetivoRef{&conexion_, &TrObjetivoRef};
    // The customer and supplier numbers taken by the cards' saves (GrabaCuenta writes them).
    TIBDataGet FNumerosCuentas{&conexion_, &TNumerosCuentas};

    // The module's own transactions: those above and the lookup transaction.
    std::vector<fb::Transaction*> TransaccionesModulo();

private:
    // Tables, endings, selects as designed and transaction parameters of the datasets above.
    void DeclaraConjuntos();
};
