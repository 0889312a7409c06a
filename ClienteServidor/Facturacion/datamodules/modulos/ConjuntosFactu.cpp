/*
 * Builds the main module's datasets once, in the constructor. The member transactions and datasets
 * already stand on the connection when the body runs DeclaraConjuntos. That routine first adjusts
 * the parameters of six transactions. It then gives each dataset its table, the way it ends its
 * transaction after a save, and its select lines, through DeclaraConjunto. TransaccionesModulo
 * hands out every transaction the class holds, including the two without a dataset, plus the
 * lookup transaction it was given.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "IBObjetos/db/Reintentos.h"

// Only references are kept, so the connection and the lookup transaction must outlive this object
// and every transaction and dataset built on them.
ConjuntosFactu::ConjuntosFactu(fb::Attachment& DataFactu, fb::Transaction& Auxiliar)
    : conexion_(DataFactu), auxiliar_(Auxiliar) {
    DeclaraConjuntos();
}

// Runs once, from the constructor: the transaction settings come first and the dataset
// declarations after them.
void ConjuntosFactu::DeclaraConjuntos() {
    // These carry the server's defaults, not read committed.
    for (fb::Transaction* t : {&TTotCompras, &TREtiquetas, &TRTesoreriaPagos, &TContado}) t->setParams({});
    // The sales screen posts its header and lines on these: a row another workstation holds for a
    // moment (the article's stock, the totals) is waited for as the runs wait, not refused at once.
    for (fb::Transaction* t : {&TCabVentas, &TLinVentas}) fb::waitsForLocks(*t);

    // Where the catalogue knows the table, the dataset gets its columns. The ending chosen here,
    // ttCommit or ttCommitRetaining, is what the dataset does with its own transaction after a
    // save.
    DeclaraConjunto(FArticulos, QStringLiteral("Articulos"), ttCommit, {"Select * From Articulos"});
    DeclaraConjunto(FCabVentas, QStringLiteral("CabVentas"), ttCommitRetaining, {"Select * From CabVentas"});
    DeclaraConjunto(FLinVentas, QStringLiteral("LinVentas"), ttCommitRetaining, {"Select * From LinVentas"});
    DeclaraConjunto(FCuentas, QStringLiteral("Cuentas"), ttCommit, {"select * from cuentas"});
    // No select lines are passed, so DeclaraConjunto leaves this dataset's selectSql empty.
    DeclaraConjunto(FMultiAlmacen, QStringLiteral("MultiAlmacen"), ttCommitRetaining);
    DeclaraConjunto(FMaestroCuentas, QStringLiteral("MaestroCuentas"), ttCommit, {"select * from MaestroCuentas"});
    DeclaraConjunto(FCabCompras, QStringLiteral("CabCompras"), ttCommitRetaining, {"Select * From CabCompras"});
    DeclaraConjunto(FLinCompras, QStringLiteral("LinCompras"), ttCommitRetaining, {"Select * From LinCompras"});
    DeclaraConjunto(FSTocks, QStringLiteral("Stocks"), ttCommit, {"select * from Stocks"});
    DeclaraConjunto(FTotVentas, QStringLiteral("TotVentas"), ttCommitRetaining, {"Select * From TotVentas"});
    DeclaraConjunto(FTotCompras, QStringLiteral("TotCompras"), ttCommitRetaining, {"Select * From TotCompras"});
    DeclaraConjunto(FTickets, QStringLiteral("Tickets"), ttCommitRetaining, {"select * from Tickets"});
    // A second dataset on CabVentas. It differs from FCabVentas by running on its own transaction,
    // TTemVentas, and by ending with a plain commit.
    DeclaraConjunto(FTemCabVentas, QStringLiteral("CabVentas"), ttCommit, {"select * from cabventas"});
    // No select lines are passed, so its selectSql stays empty.
    DeclaraConjunto(FTemLinVentas, QStringLiteral("LinVentas"), ttCommit);
    // The stored sales designs name their sources by these components.
    FTemCabVentas.setObjectName(QStringLiteral("FTemCabVentas"));
    FTemLinVentas.setObjectName(QStringLiteral("FTemLinVentas"));
    DeclaraConjunto(FRecibosTesoreria, QStringLiteral("RecibosTesoreria"), ttCommitRetaining, {"select * from RecibosTesoreria"});
    DeclaraConjunto(FConfiguracion, QStringLiteral("Configuracion"), ttCommit, {"select * from configuracion"});
    DeclaraConjunto(FTemRecibosVentas, QStringLiteral("TemRecibosVentas"), ttCommit);
    // Same table as FCabCompras, but on TTemCabCompras, and with TotCompras named beside
    // CabCompras in its select.
    DeclaraConjunto(FTemCabCompras, QStringLiteral("CabCompras"), ttCommitRetaining, {"Select * From CabCompras, TotCompras"});
    DeclaraConjunto(FTemLinCompras, QStringLiteral("LinCompras"), ttCommitRetaining, {"Select * From LinCompras"});
    // The stored purchase designs name their sources by these components.
    FTemCabCompras.setObjectName(QStringLiteral("FTemCabCompras"));
    FTemLinCompras.setObjectName(QStringLiteral("FTemLinCompras"));
    // Three select lines: only rows that have a primario, in Traspase order.
    DeclaraConjunto(FTraspases, QStringLiteral("Traspases"), ttCommitRetaining, {"select * from traspases", "where primario is not null", "order by Traspase"});
    DeclaraConjunto(FEscandallos, QStringLiteral("Escandallos"), ttCommitRetaining, {"select * from Escandallos"});
    DeclaraConjunto(FRegulaStocks, QStringLiteral("RegulaStocks"), ttCommitRetaining, {"select * from RegulaStocks"});
    DeclaraConjunto(FDisenosDocumentos, QStringLiteral("DisenosDocumentos"), ttCommit, {"Select * From DisenosDocumentos"});
    // No select lines. Its transaction, TREtiquetas, is one of the four given the server's
    // defaults above.
    DeclaraConjunto(FEtiquetas, QStringLiteral("Etiquetas"), ttCommit);
    DeclaraConjunto(FGraficos, QStringLiteral("Graficos"), ttCommit, {"select * from graficos"});
    // The select groups by Grupo and CodigoCuentas, so there is one row per pair, and it takes
    // only received documents, matched to their account through T.Tercero = C.Codigo. The
    // remittance and due dates are each split into day, month and year from their latest value.
    // The summed payment appears under three names.
    DeclaraConjunto(FTesoreriaPagos, QStringLiteral("Tesoreria"), ttCommit,
                    {"Select Grupo, ",
                     "           CodigoCuentas,",
                     "Max( C.Denominacion ) as Denominacion, ",
                     "Max( T.Tesoreria ) as Tesoreria,",
                     "Max( T.MedioPago ) as MedioPago,",
                     "Extract( Day from Max( T.FechaRemesa ) ) as DiaEmision,",
                     "Extract( Month from Max( T.FechaRemesa ) ) as MesEmision,",
                     "Extract( Year from Max( T.FechaRemesa ) ) as AnoEmision,",
                     "Extract( Day from Max( T.Vencimiento ) ) as DiaVencimiento,",
                     "Extract( Month from Max( T.Vencimiento ) ) as MesVencimiento,",
                     "Extract( Year from Max( T.Vencimiento ) ) as AnoVencimiento,",
                     "Sum( T.Pago ) as Pago, ",
                     "Sum( T.Pago ) as ImporteLetrasA, ",
                     "Sum( T.Pago ) as ImporteLetrasB ",
                     "From Tesoreria T, Cuentas C",
                     "where T.Tercero = C.Codigo and EmitidoRecibido = ' Recibido'",
                     "group by grupo, codigoCuentas"});
    DeclaraConjunto(FMultiCodigos, QStringLiteral("MultiCodigos"), ttCommitRetaining, {"select * from MultiCodigos"});
    DeclaraConjunto(FHistorico, QStringLiteral("Historico"), ttCommit, {"select * from Historico"});
    // FContado and FCaja are both on TContado, and both end with a plain commit on that one
    // transaction.
    DeclaraConjunto(FContado, QStringLiteral("Contado"), ttCommit, {"select * from Contado"});
    DeclaraConjunto(FCaja, QStringLiteral("Caja"), ttCommit, {"select * from Caja"});
    DeclaraConjunto(FObjetivoRef, QStringLiteral("ObjetivoRef"), ttCommitRetaining, {"select * from ObjetivoRef"});
    DeclaraConjunto(FNumerosCuentas, QStringLiteral("NumerosCuentas"), ttCommit, {"select * from NumerosCuentas"});

}

// Each of the 33 transactions the class declares appears once here, TTeRecibosCompras and
// TTemTesoreriaCompras among them, and the lookup transaction comes last. The pointers are only
// valid while this object and the lookup transaction's owner live.
std::vector<fb::Transaction*> ConjuntosFactu::TransaccionesModulo() {
    return {&TArticulos,         &TCabVentas,       &TLinVentas,        &TCuentas,
            &TMultiAlmacen,      &TMaestroCuentas,  &TCabCompras,       &TLinCompras,
            &TStocks,            &TTotVentas,       &TTotCompras,       &TTickets,
            &TTemVentas,         &TTemLinVentas,    &TRecibosTesoreria, &TConfiguracion,
            &TTemRecibosVentas,  &TTemCabCompras,   &TTemLinCompras,    &TTraspases,
            &TEscandallos,       &TRegulaStocks,    &TDisenoDocumento,  &TREtiquetas,
            &TGraficos,          &TRTesoreriaPagos, &TRMultiCodigos,    &THistorico,
            &TContado,           &TrObjetivoRef,    &TTeRecibosCompras, &TTemTesoreriaCompras,
            &TNumerosCuentas,    &auxiliar_};
}
