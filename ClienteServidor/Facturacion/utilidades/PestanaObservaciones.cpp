/*
 * Edits the treasury row's Explicacion column in a plain text memo bound through an EnlaceCampo
 * over STesoreria. A data change reloads the memo unless the user has typed since the last load.
 * Grabar, and a record update started elsewhere, write the typed text back. tecleado_ marks typing
 * not yet written, and cargando_ keeps the memo's own reloads from counting as typing.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaObservaciones.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/EnlaceCampo.h"
#include "IBObjetos/ui/TIBBoton.h"

// The source is bound to DMTeso's FTesoreria, so the memo follows that dataset's current row.
PestanaObservaciones::PestanaObservaciones(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    STesoreria = new FuenteDatos(this);
    STesoreria->setObjectName(QStringLiteral("STesoreria"));
    STesoreria->setDataSet(&DMTeso().FTesoreria);

    auto* g = new QGridLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Observaciones"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    EExplicacion = new QPlainTextEdit(this);
    EExplicacion->setObjectName(QStringLiteral("EExplicacion"));
    EExplicacion->setMinimumSize(420, 160);
    BGrabar = new TIBBoton(this);
    BGrabar->setObjectName(QStringLiteral("BGrabar"));
    BGrabar->setText(QStringLiteral("Grabar"));
    BVolver = new TIBBoton(this);
    BVolver->setObjectName(QStringLiteral("BVolver"));
    BVolver->setText(QStringLiteral("Volver"));
    for (TIBBoton* b : {BGrabar, BVolver}) b->setMinimumSize(90, 30);
    g->addWidget(titulo, 0, 0, 1, 3);
    g->addWidget(EExplicacion, 1, 0, 1, 3);
    g->setColumnStretch(0, 1);
    g->addWidget(BGrabar, 2, 1);
    g->addWidget(BVolver, 2, 2);
    setTabOrder(EExplicacion, BGrabar);
    setTabOrder(BGrabar, BVolver);

    enlace_ = new EnlaceCampo(EExplicacion);
    enlace_->PonFuente(STesoreria);
    enlace_->PonCampo(QStringLiteral("Explicacion"));
    connect(enlace_, &EnlaceCampo::datosCambiados, this, [this] { Carga(); });
    // A post started elsewhere takes what is typed.
    connect(enlace_, &EnlaceCampo::actualizaRegistro, this, [this] { Escribe(); });
    // Only the user's edits count as typed; the setPlainText in Carga runs with cargando_ set.
    connect(EExplicacion, &QPlainTextEdit::textChanged, this, [this] {
        if (!cargando_) tecleado_ = true;
    });
    connect(BGrabar, &QPushButton::clicked, this, [this] { BGrabarClick(); });
    connect(BVolver, &QPushButton::clicked, this, [this] { BVolverClick(); });
}

// Each time the tab becomes active, the memo is reloaded, unless typing is pending, and it takes
// the focus.
void PestanaObservaciones::Activada() {
    Carga();
    EExplicacion->setFocus(Qt::OtherFocusReason);
}

void PestanaObservaciones::Carga() {
    if (tecleado_) return;  // what is being typed is not thrown away by a reload
    cargando_ = true;
    // The column is a blob: its text, not the grid's "(BLOB)".
    const fb::Field* f = enlace_->Activo() ? enlace_->Field() : nullptr;
    EExplicacion->setPlainText(f ? f->asString() : QString());
    cargando_ = false;
    // Read-only follows the link, so a row that cannot be edited can still be read.
    EExplicacion->setReadOnly(enlace_->SoloLectura());
}

// Nothing is written unless the user typed and the link is active. tecleado_ is cleared only after
// EscribeTexto returns, so a write that throws keeps both the flag and the text.
void PestanaObservaciones::Escribe() {
    if (!tecleado_ || !enlace_->Activo()) return;
    enlace_->EscribeTexto(EExplicacion->toPlainText());
    tecleado_ = false;
}

void PestanaObservaciones::BGrabarClick() {
    try {
        Escribe();
    } catch (const fb::Error& e) {
        // The text stays in the memo: the user can try again or leave with "Volver".
        qCWarning(lcUtilidades, "Observaciones sin escribir: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    Forma().accept();
}

// The typed flag is dropped, so a later reload replaces the memo with the stored text.
void PestanaObservaciones::BVolverClick() {
    tecleado_ = false;
    Forma().reject();
}
