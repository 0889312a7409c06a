/*
 * Builds a tab that changes one account's code and its customer or supplier number, by "Cambiar"
 * or "Mover". Prepara fills the origin fields and the window's TipoCuentaCambio. BComprobarClick
 * checks each non-empty destination through CambiosCodigos and marks its Tag. BRealizarClick sends
 * both destinations, with their accepted flags, to Realiza in one CambioCuenta. A check depends on
 * the option, so switching the option or editing a destination drops the tags. Each action builds
 * a fresh CambiosCodigos from the data module and the working period.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioCodigos.h"

#include <QGroupBox>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/MarcoCambio.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

PestanaCambioCodigos::PestanaCambioCodigos(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    MarcoCambio marco(this, QStringLiteral(" Cambio de Códigos "), QStringLiteral("Origen"),
                      QStringLiteral("Destino"));
    ECuentaOrigen = marco.Campo("ECuentaOrigen", tpCtaDetalle, QStringLiteral("Cuentas"), true);
    ECuentaDestino = marco.Campo("ECuentaDestino", tpCtaDetalle);
    ECodigoOrigen = marco.Campo("ECodigoOrigen", tpCliProInt, QStringLiteral("Códigos"), true);
    ECodigoDestino = marco.Campo("ECodigoDestino", tpCliProInt);
    CCambiar = new TIBXComboGet(marco.Grupo);
    CCambiar->setObjectName(QStringLiteral("CCambiar"));
    CCambiar->Etiqueta = QStringLiteral("Opciones");
    CCambiar->setEditable(false);
    CCambiar->addItems({QStringLiteral("Cambiar"), QStringLiteral("Mover")});
    CCambiar->setCurrentIndex(0);
    CCambiar->Loaded();
    marco.Fila(ECuentaOrigen, ECuentaDestino);
    marco.Fila(ECodigoOrigen, ECodigoDestino);
    marco.Fila(CCambiar);
    BComprobar = marco.Boton("BComprobarCodigos", QStringLiteral("Comprobar"));
    BRealizar = marco.Boton("BRealizarCodigos", QStringLiteral("Realizar"));
    BVolver = marco.BotonVolver();
    BVolver->setObjectName(QStringLiteral("BVolverCodigos"));

    for (TIBEditGet* destino : {ECuentaDestino, ECodigoDestino}) {
        PonTag(destino, false);
        // What was accepted is what was checked: another destination needs its own check.
        connect(destino, &QLineEdit::textEdited, this, [destino] { PonTag(destino, false); });
    }
    // The option changes what a check means, so both acceptances are dropped.
    connect(CCambiar, &QComboBox::currentIndexChanged, this, [this] {
        PonTag(ECuentaDestino, false);
        PonTag(ECodigoDestino, false);
    });
    connect(BComprobar, &QPushButton::clicked, this, &PestanaCambioCodigos::BComprobarClick);
    connect(BRealizar, &QPushButton::clicked, this, &PestanaCambioCodigos::BRealizarClick);
}

// A new rules object is built on each call, so it always uses the period current at that moment.
CambiosCodigos PestanaCambioCodigos::Reglas() const { return CambiosCodigos(DMFactu(), TAp().Periodo); }

void PestanaCambioCodigos::PonTag(QWidget* Destino, bool Aceptado) { Destino->setProperty("Tag", Aceptado ? 1 : 0); }

bool PestanaCambioCodigos::Aceptado(const QWidget* Destino) { return Destino->property("Tag").toInt() == 1; }

CambiosCodigos::Opcion PestanaCambioCodigos::Opcion() const {
    // Any text other than exactly "Mover" counts as Cambiar; the combo holds only these two items.
    return CCambiar->currentText() == QLatin1String("Mover") ? CambiosCodigos::Opcion::Mover
                                                             : CambiosCodigos::Opcion::Cambiar;
}

void PestanaCambioCodigos::Prepara(const QString& Cuenta, qint32 Codigo, const QString& TipoCuenta) {
    ECuentaOrigen->setText(Cuenta.trimmed());
    ECodigoOrigen->setText(QString::number(Codigo));
    Forma().TipoCuentaCambio = TipoCuenta.trimmed();
    // Only the first nine characters of the trimmed account are kept, e.g. "4300000012" gives
    // "430000001".
    DMFactu().CuentaBusqueda = Cuenta.trimmed().left(9);
    // An account with number 0 hides both number fields, and BComprobarClick then skips the number
    // check because the destination is hidden.
    if (Codigo == 0) {
        ECodigoOrigen->Oculta();
        ECodigoDestino->Oculta();
    }
}

void PestanaCambioCodigos::BComprobarClick() {
    CambiosCodigos reglas = Reglas();
    TIBEditGet* rechazado = nullptr;
    // An empty account destination is not checked and keeps its tag.
    if (!ECuentaDestino->text().trimmed().isEmpty()) {
        PonTag(ECuentaDestino, false);
        ECuentaDestino->ValidaPicture();
        if (reglas.CompruebaCuenta(Opcion(), ECuentaDestino->text())) {
            PonTag(ECuentaDestino, true);
            MueveFoco(ECuentaDestino, true);
        } else {
            rechazado = ECuentaDestino;
        }
    }
    // A number not above 0, like a hidden field, skips the number check.
    const qint32 codigo = FuncionesTexto::TextoToEntero(ECodigoDestino->text());
    if (!ECodigoDestino->isHidden() && codigo > 0) {
        PonTag(ECodigoDestino, false);
        if (reglas.CompruebaCodigo(Opcion(), codigo, Forma().TipoCuentaCambio)) {
            PonTag(ECodigoDestino, true);
            // Focus moves on only when the account was not rejected; a rejected account keeps the
            // focus.
            if (!rechazado) MueveFoco(ECodigoDestino, true);
        } else if (!rechazado) {
            rechazado = ECodigoDestino;
        }
    }
    // The rejected field gets focus with its text selected for retyping.
    if (rechazado) {
        rechazado->setFocus(Qt::OtherFocusReason);
        rechazado->selectAll();
    }
}

void PestanaCambioCodigos::BRealizarClick() {
    CambiosCodigos::CambioCuenta c;
    c.Modo = Opcion();
    c.CuentaOrigen = ECuentaOrigen->text();
    c.CuentaDestino = ECuentaDestino->text();
    c.CuentaAceptada = Aceptado(ECuentaDestino);
    c.CodigoOrigen = FuncionesTexto::TextoToEntero(ECodigoOrigen->text());
    c.CodigoDestino = FuncionesTexto::TextoToEntero(ECodigoDestino->text());
    // The flags tell Realiza which destinations passed their check.
    c.CodigoAceptado = Aceptado(ECodigoDestino);
    c.TipoCuentaCambio = Forma().TipoCuentaCambio;
    // Refused or failed, the fields stay as they are for another try.
    if (Reglas().Realiza(c) != CambiosCodigos::Resultado::Hecho) return;
    // The new values become the origin of the next change.
    if (c.CuentaAceptada) {
        PonTag(ECuentaDestino, false);
        ECuentaOrigen->setText(c.CuentaDestino.trimmed());
        ECuentaDestino->clear();
    }
    if (c.CodigoAceptado) {
        PonTag(ECodigoDestino, false);
        // QString::number rewrites the value, so "007" shows as "7".
        ECodigoOrigen->setText(QString::number(c.CodigoDestino));
        ECodigoDestino->clear();
    }
    MueveFoco(BRealizar, true);
}
