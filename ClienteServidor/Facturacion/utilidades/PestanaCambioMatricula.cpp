/*
 * Builds a tab that renames a vehicle plate with a check-then-do pair of buttons. BComprobarClick
 * asks CambiosCodigos about the destination plate and sets the field's Tag to 1 when it is
 * accepted. BRealizarClick acts only with Tag 1, and once the change is done it moves the new
 * plate into the origin for another change. Typing in the destination sets the tag back to 0.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioMatricula.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/CambiosCodigos.h"
#include "ClienteServidor/Facturacion/utilidades/MarcoCambio.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// The width of Vehiculo.Matricula.
constexpr int kLargoMatricula = 15;

void PonTag(QWidget* destino, bool aceptado) { destino->setProperty("Tag", aceptado ? 1 : 0); }

}  // namespace

PestanaCambioMatricula::PestanaCambioMatricula(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    MarcoCambio marco(this, QStringLiteral(" Cambio de Matrículas "), QStringLiteral("Origen"),
                      QStringLiteral("Destino"));
    EMatriculaOrigen = marco.Campo("EMatriculaOrigen", tpSinPicture, QStringLiteral("Matrículas"), true);
    EMatriculaDestino = marco.Campo("EMatriculaDestino", tpSinPicture);
    // Typing is capped at the column width, so the field cannot hold a plate longer than the
    // stored one.
    EMatriculaDestino->setMaxLength(kLargoMatricula);
    marco.Fila(EMatriculaOrigen, EMatriculaDestino);
    BComprobar = marco.Boton("BComprobarMatricula", QStringLiteral("Comprobar"));
    BRealizar = marco.Boton("BRealizarMatricula", QStringLiteral("Realizar"));
    BVolver = marco.BotonVolver();
    BVolver->setObjectName(QStringLiteral("BVolverMatricula"));
    PonTag(EMatriculaDestino, false);
    connect(EMatriculaDestino, &QLineEdit::textEdited, this, [this] { PonTag(EMatriculaDestino, false); });
    connect(BComprobar, &QPushButton::clicked, this, &PestanaCambioMatricula::BComprobarClick);
    connect(BRealizar, &QPushButton::clicked, this, &PestanaCambioMatricula::BRealizarClick);
}

void PestanaCambioMatricula::BComprobarClick() {
    // The tag is cleared first; an empty destination stops here with 0, so Realizar refuses.
    PonTag(EMatriculaDestino, false);
    if (EMatriculaDestino->text().trimmed().isEmpty()) return;
    if (CambiosCodigos(DMFactu(), TAp().Periodo).CompruebaMatricula(EMatriculaDestino->text())) {
        PonTag(EMatriculaDestino, true);
        MueveFoco(EMatriculaDestino, true);
        return;
    }
    // On rejection the tag stays 0 and the plate is selected for retyping.
    EMatriculaDestino->setFocus(Qt::OtherFocusReason);
    EMatriculaDestino->selectAll();
}

void PestanaCambioMatricula::BRealizarClick() {
    // Without an accepted check the click does nothing.
    if (EMatriculaDestino->property("Tag").toInt() != 1) return;
    // The trimmed plate is both what is sent and what the origin shows afterwards.
    const QString destino = EMatriculaDestino->text().trimmed();
    if (CambiosCodigos(DMFactu(), TAp().Periodo).CambiaMatricula(EMatriculaOrigen->text(), destino) !=
        CambiosCodigos::Resultado::Hecho)
        return;
    PonTag(EMatriculaDestino, false);
    EMatriculaOrigen->setText(destino);
    EMatriculaDestino->clear();
}
