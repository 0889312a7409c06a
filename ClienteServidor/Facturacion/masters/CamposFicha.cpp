/*
 * Builds the cards' bound controls and keeps a memo in step with its text column. The builders
 * name each control, bind it to a source and a column, and fix its width only when asked. The memo
 * listens to its EnlaceCampo: it reloads when the data changes and writes back on the link's save
 * notice, on losing the focus, or when Escribe is called. Two flags hold its state: cargando_
 * marks text the code itself put in, and tecleado_ marks typing that is not yet written.
 */
#include "ClienteServidor/Facturacion/masters/CamposFicha.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>

#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/EnlaceCampo.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"

namespace camposficha {

TIBGet* Campo(QWidget* padre, FuenteDatos* fuente, const char* nombre, const QString& columna, int ancho) {
    auto* e = new TIBGet(padre);
    e->setObjectName(QLatin1String(nombre));
    e->PonDataSource(fuente);
    e->PonDataField(columna);
    e->PintaTitulo = false;
    // An ancho of 0 or less leaves the width to the layout.
    if (ancho > 0) e->setFixedWidth(ancho);
    return e;
}

TIBDBComboGet* Selector(QWidget* padre, FuenteDatos* fuente, const char* nombre, const QString& columna,
                        const QStringList& items, int ancho) {
    auto* c = new TIBDBComboGet(padre);
    c->setObjectName(QLatin1String(nombre));
    c->PintaEtiqueta = false;
    c->PonDataSource(fuente);
    c->PonDataField(columna);
    c->addItems(items);
    if (ancho > 0) c->setFixedWidth(ancho);
    return c;
}

QLabel* Etiqueta(QGridLayout* rejilla, int fila, const QString& texto, int columna) {
    // The label is parented to the grid's widget and placed at row fila, column columna.
    auto* l = new QLabel(texto, rejilla->parentWidget());
    rejilla->addWidget(l, fila, columna);
    return l;
}

}  // namespace camposficha

MemoCampo::MemoCampo(QWidget* padre, FuenteDatos* fuente, const QString& columna)
    : QPlainTextEdit(padre), enlace_(new EnlaceCampo(this)) {
    enlace_->PonFuente(fuente);
    enlace_->PonCampo(columna);
    connect(enlace_, &EnlaceCampo::datosCambiados, this, &MemoCampo::Carga);
    connect(enlace_, &EnlaceCampo::actualizaRegistro, this, &MemoCampo::Escribe);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoCampo::Tecleado);
    Carga();
}

void MemoCampo::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    // Focus that moves to a popup or another window is not a real leave, so nothing is written
    // then; any other reason writes what was typed.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) Escribe();
}

void MemoCampo::Carga() {
    // Typing that is not yet written, in the focused memo, is not overwritten by a reload the link
    // sends.
    if (tecleado_ && hasFocus()) return;
    const fb::Field* f = enlace_->Activo() ? enlace_->Field() : nullptr;
    // cargando_ keeps the textChanged that setPlainText raises from counting as the user's typing.
    cargando_ = true;
    setPlainText(f ? f->asString() : QString());
    cargando_ = false;
    tecleado_ = false;
    setReadOnly(enlace_->SoloLectura());
}

void MemoCampo::Tecleado() {
    if (cargando_ || !enlace_->Field()) return;
    if (!enlace_->Editando()) {
        bool editando = false;
        try {
            editando = enlace_->Modifica();
        } catch (const std::exception& e) {
            // Typing is the user's command: the row that cannot be edited is told, the memo shows
            // the column again.
            qCWarning(lcMaestros) << "Memo sin editar:" << e.what();
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
        // A refused or failed edit puts the column's text back, so the memo never shows typing the
        // row cannot take.
        if (!editando) {
            Carga();
            return;
        }
    }
    tecleado_ = true;
}

void MemoCampo::Escribe() {
    fb::Field* f = enlace_->Field();
    if (!tecleado_ || !f || !enlace_->Editando()) return;
    // The flag is cleared before the write, so a reload that the write may cause is not held back
    // by the check at the top of Carga.
    tecleado_ = false;
    try {
        f->setString(toPlainText());
    } catch (const std::exception& e) {
        // What was typed stays in the memo, to be written again; the user is told.
        qCWarning(lcMaestros) << "Memo sin escribir:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        tecleado_ = true;
    }
}
