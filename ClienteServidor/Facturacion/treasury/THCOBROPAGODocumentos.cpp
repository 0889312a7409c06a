// The collections window's settling documents and claim meetings: receiving or issuing the
// document of the marked bills, gathering them for a meeting and receiving a meeting's document.
// DocumentosTesoreria writes; each command here asks, catches once and rebuilds its list.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/DocumentosTesoreria.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/treasury/PeticionesTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGOFilas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

using D = DocumentosTesoreria;
using cobropago::Texto;

// Converts the session's working date text through CobrosPagos::FechaDatos with the session
// period. It reads TAp() at every call, so a command always uses the working date current at the
// moment it runs.
QDate FechaTrabajo() { return CobrosPagos::FechaDatos(QString(TAp().FechaTrabajo), TAp().Periodo); }

}  // namespace

// Builds the document and effect commands of both pages and sets the three prompt callbacks. The
// callbacks are set only here, and RecibeDocumento, EmiteDocumento, Opcion21Click, AplicaEfecto
// and BuscarPagareExecute call them, so this must run before any of those commands.
void THCOBROPAGO::CreaDocumentosEfectos() {
    Opcion11 = PMenuCobros->addAction(QStringLiteral("Recibir Documento"), this, [this] { RecibeDocumento(); });
    Opcion11->setObjectName(QStringLiteral("Opcion11"));
    Opcion21 = PMenuCobros->addAction(QString::fromUtf8("Recibir con Reunión"), this, [this] { Opcion21Click(); });
    Opcion21->setObjectName(QStringLiteral("Opcion21"));
    ToolButton11 = new QToolButton(BarraCobro);
    ToolButton11->setObjectName(QStringLiteral("ToolButton11"));
    ToolButton11->setText(QStringLiteral("Reunir"));
    BarraCobro->addWidget(ToolButton11);
    connect(ToolButton11, &QToolButton::clicked, this, [this] { ReuneSeleccion(); });
    BAplicaEfectoCobro = new QToolButton(BarraCobro);
    BAplicaEfectoCobro->setObjectName(QStringLiteral("BAplicaEfectoCobro"));
    BAplicaEfectoCobro->setText(QStringLiteral("Aplica Efecto"));
    BarraCobro->addWidget(BAplicaEfectoCobro);
    connect(BAplicaEfectoCobro, &QToolButton::clicked, this, [this] { BAplicaEfectoCobroClick(); });

    DocumentoEmitido1 = PMenuPagos->addAction(QStringLiteral("Doc. Emitido"), this, [this] { EmiteDocumento(); });
    DocumentoEmitido1->setObjectName(QStringLiteral("DocumentoEmitido1"));
    BAplicaEfectoPago = new QToolButton(BarraPago);
    BAplicaEfectoPago->setObjectName(QStringLiteral("BAplicaEfectoPago"));
    BAplicaEfectoPago->setText(QStringLiteral("Aplica Efecto"));
    BarraPago->addWidget(BAplicaEfectoPago);
    connect(BAplicaEfectoPago, &QToolButton::clicked, this, [this] { BAplicaEfectoPagoClick(); });

    BuscarPagare = new QAction(QString::fromUtf8("Buscar Pagaré"), this);
    BuscarPagare->setObjectName(QStringLiteral("BuscarPagare"));
    // With the window shortcut context, Ctrl+B fires wherever the focus is inside this window.
    // BuscarPagareExecute then decides what to do from the focused widget.
    BuscarPagare->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    BuscarPagare->setShortcutContext(Qt::WindowShortcut);
    addAction(BuscarPagare);
    connect(BuscarPagare, &QAction::triggered, this, [this] { BuscarPagareExecute(); });

    // The shared search date is cleared first, so an accepted picker returns what it wrote now and
    // not a date left by an earlier search. On cancel it returns false and leaves fecha untouched.
    PideFechaEfecto = [this](QString& fecha) {
        Entorno().FechaCompletaBusqueda.clear();
        THBUSCARFECHA picker(this);
        if (picker.exec() != QDialog::Accepted) return false;
        fecha = Entorno().FechaCompletaBusqueda;
        return true;
    };
    PideTextoDocumento = [this](const QString& titulo, const QString& prompt, QString& texto) {
        return PeticionesTesoreria::Texto(this, titulo, prompt, texto);
    };
    PideDocumentoRecibido = [this](QString& numero, QString& vencimiento) {
        return PeticionesTesoreria::DocumentoRecibido(this, numero, vencimiento);
    };
}

void THCOBROPAGO::RecibeDocumento() {
    const TIBDataGet& l = *XCobrosPendientes;
    if (!cobropago::HayFila(l)) return;
    const qint32 usuario = TAp().CodigoUsuario;
    // QueRecibir picks one of three cases for the current bill: nothing to receive, undo a
    // receipt, or receive a document. It chooses from the row's RECIBEDOCUMENTO, RECIBIDODOCUMENTO
    // and OBSERVACIONES columns and the session's advanced-note setting.
    const D::Recepcion paso = D::QueRecibir(Texto(l, "RECIBEDOCUMENTO"), Texto(l, "RECIBIDODOCUMENTO"),
                                            Texto(l, "OBSERVACIONES"), QString(TAp().PagareAdelantadoTE));
    if (paso == D::Recepcion::NadaQueRecibir) {
        core::mensaje(core::TipoMensaje::Aviso, D::kNadaQueRecibir);
        return;
    }
    if (paso == D::Recepcion::Anular) {
        // The receipt is undone only after an Ok. Cancel leaves it as it is, but the list is still
        // reread below.
        if (core::mensaje(core::TipoMensaje::Confirmacion, D::kYaRecibido, core::Botones::OkCancel) ==
            core::Respuesta::Ok)
            shell::EjecutaComando(lcTesoreria, "Cobros y pagos, AnulaRecepcion",
                                  [&] { D::AnulaRecepcion(usuario, FechaTrabajo()); });
    } else {
        // The prompt is prefilled with the row's OBSERVACIONES and its due date as dd/MM/yy. A
        // missing or null VENCIMIENTO gives an empty date.
        QString numero = Texto(l, "OBSERVACIONES");
        const fb::Field* v = l.findField(QStringLiteral("VENCIMIENTO"));
        QString vence = v && !v->isNull() ? v->asDateTime().date().toString(QStringLiteral("dd/MM/yy")) : QString();
        // A cancelled prompt, or a number that is blank after trimming, writes nothing.
        if (PideDocumentoRecibido(numero, vence) && !numero.trimmed().isEmpty())
            shell::EjecutaComando(lcTesoreria, "Cobros y pagos, RecibeDocumento", [&] {
                D::RecibeDocumento(usuario, numero, FechaTrabajo(), CobrosPagos::FechaDatos(vence, TAp().Periodo));
            });
    }
    // Every path that gets past the no-row and nothing-to-receive checks rereads the list, even
    // after a cancel or a failed command. The reread keeps the cursor on the same PRIMARIO.
    RefrescaCobros();
}

void THCOBROPAGO::EmiteDocumento() {
    const TIBDataGet& l = *XPagosPendientes;
    if (!cobropago::HayFila(l)) return;
    // Texto trims the value, and the comparison is exact and case-sensitive. Only a row whose
    // RECIBEDOCUMENTO reads exactly "Si" can issue a document.
    if (Texto(l, "RECIBEDOCUMENTO") != QLatin1String("Si")) {
        core::mensaje(core::TipoMensaje::Aviso, D::kNadaQueEmitir);
        return;
    }
    QString numero;
    if (!PideTextoDocumento(QStringLiteral("pon Numero "), QString::fromUtf8("Numero de Talón Pagaré ..."), numero) ||
        numero.trimmed().isEmpty())
        return;
    // When the row already shows RECIBIDODOCUMENTO "Si", anula is passed as true to
    // D::EmiteDocumento.
    const bool anula = Texto(l, "RECIBIDODOCUMENTO") == QLatin1String("Si");
    shell::EjecutaComando(lcTesoreria, "Cobros y pagos, EmiteDocumento",
                          [&] { D::EmiteDocumento(TAp().CodigoUsuario, numero, anula); });
    RefrescaPagos();
}

// Works on the user's selection, identified by user code, not on the current row. There is no row
// check, and the cobros list is reread afterwards.
void THCOBROPAGO::ReuneSeleccion() {
    shell::EjecutaComando(lcTesoreria, "Cobros y pagos, ReuneSeleccion",
                          [&] { D::ReuneSeleccion(TAp().CodigoUsuario); });
    RefrescaCobros();
}

// Asks for the document number, then the meeting number. A cancel at either prompt, or a blank
// answer to either, stops before anything is written. Unlike the other commands, it does not
// reread a list.
void THCOBROPAGO::Opcion21Click() {
    QString documento, reunion;
    if (!PideTextoDocumento(QStringLiteral("Introduzca"), QStringLiteral("Numero Documento ..."), documento)) return;
    if (!PideTextoDocumento(QStringLiteral("Introduzca"), QString::fromUtf8("Numero Reunión ..."), reunion)) return;
    if (documento.trimmed().isEmpty() || reunion.trimmed().isEmpty()) return;
    shell::EjecutaComando(lcTesoreria, "Cobros y pagos, RecibeConReunion",
                          [&] { D::RecibeConReunion(documento, reunion); });
}
