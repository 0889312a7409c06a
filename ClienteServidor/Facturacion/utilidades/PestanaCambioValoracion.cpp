/*
 * Builds a tab that changes an article's valuation price. PreparaCambioValoracion fills it from
 * the data module's CodigoBusqueda and then shows it. Prepara reads the article's name and last
 * purchase price through CambiosArticulos. The search key in the name field picks another article
 * and runs Prepara again. BRealizarClick hands the code and the new value to CambiaValoracion and
 * closes the window with accept when the change is done.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioValoracion.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/CambiosArticulos.h"
#include "ClienteServidor/Facturacion/utilidades/MarcoCambio.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioArticulos.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"

PestanaCambioValoracion::PestanaCambioValoracion(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    MarcoCambio marco(this, QStringLiteral(" Cambio de Valoración "), QStringLiteral("Actual"),
                      QStringLiteral("Nuevo"));
    ECodigoCambioValoracion = marco.Campo("ECodigoCambioValoracion", tpSinPicture, QStringLiteral("Códigos"), true);
    EDenominacionCambioValoracion =
        marco.Campo("EDenominacionCambioValoracion", tpSinPicture, QStringLiteral("Denominación"));
    EActualCambioValoracion = marco.Campo("EActualCambioValoracion", tpDecimal4, QString(), true);
    ENuevoCambioValoracion = marco.Campo("ENuevoCambioValoracion", tpDecimal4);
    marco.Fila(ECodigoCambioValoracion);
    marco.FilaAncha(EDenominacionCambioValoracion);
    marco.Fila(EActualCambioValoracion, ENuevoCambioValoracion);
    BRealizar = marco.Boton("BRealizarValoracion", QStringLiteral("Realizar"));
    BVolver = marco.BotonVolver();
    BVolver->setObjectName(QStringLiteral("BVolverValoracion"));
    connect(BRealizar, &QPushButton::clicked, this, &PestanaCambioValoracion::BRealizarClick);
}

void THVARIOSFACTURACION::PreparaCambioValoracion() {
    // The fields are filled before the tab is shown.
    TabCambioValoracion->Prepara(DMFactu().CodigoBusqueda);
    Muestra(TabCambioValoracion);
}

void PestanaCambioValoracion::Prepara(const QString& Articulo) {
    // The values come from the rules object for the working period, read before any field changes.
    const CambiosArticulos::Valoracion v = CambiosArticulos(DMFactu(), TAp().Periodo).LeeValoracion(Articulo);
    ECodigoCambioValoracion->setText(Articulo.trimmed());
    EDenominacionCambioValoracion->setText(v.Denominacion);
    EActualCambioValoracion->PonValor(v.PrecioUltimaC);
    // The new price is cleared so no value typed for an earlier article carries over.
    ENuevoCambioValoracion->clear();
    ENuevoCambioValoracion->setFocus(Qt::OtherFocusReason);
}

bool PestanaCambioValoracion::Buscar(QWidget* Control) {
    // Only the name field opens the search; false leaves other controls to the base class.
    if (Control != EDenominacionCambioValoracion) return false;
    const QString codigo = BuscaArticuloVarios(Forma(), EDenominacionCambioValoracion->text());
    // The tab shows the article the change will act on.
    if (!codigo.isEmpty()) Prepara(codigo);
    // true is returned even when the search is cancelled, so the key is taken here.
    return true;
}

void PestanaCambioValoracion::BRealizarClick() {
    CambiosArticulos reglas(DMFactu(), TAp().Periodo);
    switch (reglas.CambiaValoracion(ECodigoCambioValoracion->text(), ENuevoCambioValoracion->Valor())) {
        // Hecho closes the window with accept. Nada puts focus back on the new price. Fallo leaves
        // everything as it is.
        case CambiosArticulos::Resultado::Hecho: Forma().accept(); return;
        case CambiosArticulos::Resultado::Nada: ENuevoCambioValoracion->setFocus(Qt::OtherFocusReason); return;
        case CambiosArticulos::Resultado::Fallo: return;
    }
}
