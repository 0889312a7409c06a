/*
 * Builds a tab that changes an article's code through a pair of buttons, check and then do. The
 * destination field carries a "Tag" property that stays 0 until BComprobarClick gets Aceptada from
 * CambiosArticulos. Any typing or a new search resets it to 0, and BRealizarClick does nothing
 * unless it is 1. After a change is done, the destination code becomes the origin, so changes can
 * be chained. BuscaArticuloVarios, the search helper, is also called from the valuation tab.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioArticulos.h"

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/CambiosArticulos.h"
#include "ClienteServidor/Facturacion/utilidades/MarcoCambio.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// The width of Articulos.CodigoArticulos.
constexpr int kLargoArticulo = 20;

// The tag is a dynamic Qt property that BRealizarClick reads back with toInt; 1 means accepted.
void PonTag(QWidget* destino, bool aceptado) { destino->setProperty("Tag", aceptado ? 1 : 0); }

}  // namespace

QString BuscaArticuloVarios(THVARIOSFACTURACION& Forma, const QString& Texto) {
    PeticionBusqueda p;
    p.TipoBusqueda = 2;
    p.CodigoBusqueda = Texto.trimmed();
    // The search dialog runs modally through the window's EjecutaModal. An empty r means it was
    // cancelled.
    const auto r = THBUSCARGENERAL::Busca(p, &Forma, {}, [&Forma](QDialog& d) { return Forma.EjecutaModal(d); });
    // The chosen code is trimmed; an empty string tells callers nothing was chosen.
    return r ? QString(r->CodigoBusqueda).trimmed() : QString();
}

PestanaCambioArticulos::PestanaCambioArticulos(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    MarcoCambio marco(this, QStringLiteral(" Cambio de Códigos "), QStringLiteral("Origen"),
                      QStringLiteral("Destino"));
    EArticuloOrigen = marco.Campo("EArticuloOrigen", tpSinPicture, QStringLiteral("Códigos"), true);
    EArticuloDestino = marco.Campo("EArticuloDestino", tpSinPicture);
    EArticuloDestino->setMaxLength(kLargoArticulo);
    marco.Fila(EArticuloOrigen, EArticuloDestino);
    BComprobar = marco.Boton("BComprobarArticulos", QStringLiteral("Comprobar"));
    BRealizar = marco.Boton("BRealizarArticulos", QStringLiteral("Realizar"));
    BVolver = marco.BotonVolver();
    BVolver->setObjectName(QStringLiteral("BVolverArticulos"));
    // The field starts unaccepted, so Realizar refuses until a check passes.
    PonTag(EArticuloDestino, false);
    // textEdited fires only on user typing, not on setText, so code that sets the text must reset
    // the tag itself, as BuscaArticulo does.
    connect(EArticuloDestino, &QLineEdit::textEdited, this, [this] { PonTag(EArticuloDestino, false); });
    connect(BComprobar, &QPushButton::clicked, this, &PestanaCambioArticulos::BComprobarClick);
    connect(BRealizar, &QPushButton::clicked, this, &PestanaCambioArticulos::BRealizarClick);
}

bool PestanaCambioArticulos::Buscar(QWidget* Control) {
    // Only the destination field opens the search; returning false leaves other controls to the
    // base class.
    if (Control != EArticuloDestino) return false;
    BuscaArticulo();
    return true;
}

void PestanaCambioArticulos::BuscaArticulo() {
    const QString codigo = BuscaArticuloVarios(Forma(), EArticuloDestino->text());
    if (codigo.isEmpty()) return;
    // setText below does not emit textEdited, so the tag is cleared here by hand.
    PonTag(EArticuloDestino, false);
    EArticuloDestino->setText(codigo);
    EArticuloDestino->setFocus(Qt::OtherFocusReason);
    EArticuloDestino->selectAll();
}

void PestanaCambioArticulos::BComprobarClick() {
    // The tag is cleared first, so a rejected check leaves it at 0 even when an earlier check had
    // accepted.
    PonTag(EArticuloDestino, false);
    CambiosArticulos reglas(DMFactu(), TAp().Periodo);
    switch (reglas.Comprueba(EArticuloOrigen->text(), EArticuloDestino->text())) {
        case CambiosArticulos::Comprobacion::Aceptada:
            PonTag(EArticuloDestino, true);
            MueveFoco(EArticuloDestino, true);
            return;
        // Neither outcome sets the tag. Focus returns to the destination with its text selected
        // for retyping.
        case CambiosArticulos::Comprobacion::Sustituido:
        case CambiosArticulos::Comprobacion::Rechazada:
            EArticuloDestino->setFocus(Qt::OtherFocusReason);
            EArticuloDestino->selectAll();
            return;
    }
}

void PestanaCambioArticulos::BRealizarClick() {
    // Without an accepted check the click does nothing.
    if (EArticuloDestino->property("Tag").toInt() != 1) return;
    const QString destino = EArticuloDestino->text().trimmed();
    CambiosArticulos reglas(DMFactu(), TAp().Periodo);
    // Any result other than Hecho leaves the fields and the tag untouched.
    if (reglas.CambiaCodigo(EArticuloOrigen->text(), destino) != CambiosArticulos::Resultado::Hecho) return;
    PonTag(EArticuloDestino, false);
    // The new code becomes the origin and the destination empties, ready for the next change.
    EArticuloOrigen->setText(destino);
    EArticuloDestino->clear();
    MueveFoco(BRealizar, true);
}
