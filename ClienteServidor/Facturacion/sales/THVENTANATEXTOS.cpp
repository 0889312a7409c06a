/*
 * Implements the borderless text editor. The constructor binds LineasDevueltas to the main data
 * module's list and empties it. Showing the dialog fixes its width from the shared column width
 * and focuses the editor. Escape in the editor asks a confirmation and closes with the answer.
 * done() appends the editor's lines to the shared list on acceptance; when that throws, it tells
 * the user and closes as rejected instead. RegistraTHVENTANATEXTOS registers a factory for the
 * dialog under its class name.
 */
#include "ClienteServidor/Facturacion/sales/THVENTANATEXTOS.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"

THVENTANATEXTOS::THVENTANATEXTOS(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), LineasDevueltas(DMFactu().LineasDevueltas) {
    // The list is shared with the data module, so it is emptied here; lines left by an earlier
    // dialog never reach this caller.
    LineasDevueltas.clear();
    setObjectName(QStringLiteral("HVENTANATEXTOS"));
    setWindowTitle(QStringLiteral("Ventana Textos"));
    RTextos = new QTextEdit(this);
    RTextos->setObjectName(QStringLiteral("RTextos"));
    RTextos->setAcceptRichText(false);
    RTextos->setLineWrapMode(QTextEdit::NoWrap);
    RTextos->installEventFilter(this);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(RTextos);
}

int THVENTANATEXTOS::AnchoVentana(int& AnchoTextoLV) {
    // Example: a stored width of 5 becomes 40, and since the value is taken by reference,
    // DMFactu().AnchoTextoLV keeps 40. The result is then 7 * 40 + 7 = 287. A width of 10 is kept
    // and gives 77.
    if (AnchoTextoLV < 10) AnchoTextoLV = 40;
    return 7 * AnchoTextoLV + 7;
}

void THVENTANATEXTOS::FormActivate() { setFixedWidth(AnchoVentana(DMFactu().AnchoTextoLV)); }

void THVENTANATEXTOS::RTextosEscape() {
    const core::Respuesta r =
        core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Desea Ud. Grabar los Textos ..."),
                      core::Botones::OkCancel);
    // Cancel rejects, so done() appends nothing and LineasDevueltas stays empty.
    done(r == core::Respuesta::Ok ? QDialog::Accepted : QDialog::Rejected);
}

QStringList THVENTANATEXTOS::Lineas() const {
    QStringList l;
    const QTextDocument* d = RTextos->document();
    // A QTextDocument always holds at least one block, so without this check an empty editor would
    // hand back one empty line.
    if (d->isEmpty()) return l;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) l << b.text();
    return l;
}

void THVENTANATEXTOS::done(int r) {
    if (r == QDialog::Accepted) {
        try {
            LineasDevueltas << Lineas();
        } catch (const std::exception& e) {
            qCWarning(lcVentas, "Ventana de textos: %s", e.what());
            core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Aplicando Textos a Cadenas ..."));
            // The close is turned into a rejection, so the caller sees no acceptance after the
            // error message.
            r = QDialog::Rejected;
        }
    }
    QDialog::done(r);
}

void THVENTANATEXTOS::showEvent(QShowEvent* e) {
    // The width is fixed before the base show runs, so the window appears at its final size; focus
    // goes to the editor afterwards.
    FormActivate();
    QDialog::showEvent(e);
    RTextos->setFocus(Qt::OtherFocusReason);
}

// Escape belongs to the editor's question, never to the dialog's own cancel.
bool THVENTANATEXTOS::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == RTextos && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        RTextosEscape();
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

void RegistraTHVENTANATEXTOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THVENTANATEXTOS"),
                                              [](QWidget* padre) -> QWidget* { return new THVENTANATEXTOS(padre); });
}
