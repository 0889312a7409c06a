// The lot form's serial-number and phytosanitary pages, and the purchases-only lot listing its
// lot page runs when the origin reads "Sólo Compras".
#include "ClienteServidor/Facturacion/stock/ListaSoloCompras.h"
#include "ClienteServidor/Facturacion/stock/PaginaFitosanitarias.h"
#include "ClienteServidor/Facturacion/stock/PaginaNumerosSerie.h"
#include "ClienteServidor/Facturacion/stock/TLCONTROLLOTES.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

// Creates the two pages and appends them after the pages already in PListadoControlLotes.
// TabNumerosSerie and TabFitosanitarias stay null until this runs, and ModoNumerosSerie and
// ModoFitosanitarias dereference them, so this must run first.
void TLCONTROLLOTES::PreparaSeriesFitosanitarias() {
    TabNumerosSerie = new PaginaNumerosSerie;
    TabFitosanitarias = new PaginaFitosanitarias;
    PListadoControlLotes->addTab(TabNumerosSerie, QStringLiteral("Números de Serie"));
    PListadoControlLotes->addTab(TabFitosanitarias, QStringLiteral("Fitosanitarias"));
    connect(TabNumerosSerie, &PaginaNumerosSerie::Cerrar, this, &QDialog::reject);
    connect(TabFitosanitarias, &PaginaFitosanitarias::Cerrar, this, &QDialog::reject);
    // The phytosanitary page has no run of its own; its process signal reuses the expiry-date
    // command.
    connect(TabFitosanitarias, &PaginaFitosanitarias::Procesar, this, [this] { BProcesarCaducidadClick(); });
    // The closure reads the lot page's supplier, article, supplier-lot and purchase-date bounds
    // when it is called, not when it is set. The leading :: picks the free function over this
    // member of the same name.
    ListaSoloCompras = [this] {
        ::ListaSoloCompras({ECodigoProveedorD->text(), ECodigoProveedorH->text(), EArticuloD->text(),
                            EArticuloH->text(), ELoteProveedorD->text(), ELoteProveedorH->text(),
                            EFechaComprasD->text(), EFechaComprasH->text()},
                           Ventanas.EligeSalida);
    };
}

// The page switches the shared page control, header label and menu combo itself.
void TLCONTROLLOTES::ModoNumerosSerie() {
    TabNumerosSerie->ModoNumerosSerie(PListadoControlLotes, Etiqueta, MCListadoControlLotes);
}

void TLCONTROLLOTES::ModoFitosanitarias() { TabFitosanitarias->ModoFitosanitarias(PListadoControlLotes, MCListadoControlLotes); }
