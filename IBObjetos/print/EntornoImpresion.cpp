/*
 * Holds the one printing environment shared by the print code: the printer system, the spreadsheet
 * workbook, the fixed file paths, and the dialogs and prompts. Each Pide*, Abre, HayEscape and
 * Muestra call uses its hook when one is set and the Qt dialog otherwise. VigilanteEscape watches
 * the keyboard during a run: while it lives, it swallows input to the forms and records Esc for
 * Pulsado to report.
 */
#include "IBObjetos/print/EntornoImpresion.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/LibroExcel.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"

namespace {
std::unique_ptr<EntornoImpresion>& unico() {
    // Created on the first instancia() call and destroyed at program exit.
    static std::unique_ptr<EntornoImpresion> entorno;
    return entorno;
}
}  // namespace

EntornoImpresion::EntornoImpresion() : libro_(std::make_unique<LibroExcel>()) {}
EntornoImpresion::~EntornoImpresion() = default;

EntornoImpresion& EntornoImpresion::instancia() {
    auto& e = unico();
    if (!e) e.reset(new EntornoImpresion());
    return *e;
}

void EntornoImpresion::reinicia(std::unique_ptr<SistemaImpresoras> impresoras) {
    // Replaces the whole environment, so the old one's hooks and workbook are gone. Without a
    // printer system passed in, the default one is made on first use.
    unico().reset(new EntornoImpresion());
    if (impresoras) unico()->impresoras_ = std::move(impresoras);
}

SistemaImpresoras& EntornoImpresion::Impresoras() {
    // The CUPS printer system is made only when none was installed.
    if (!impresoras_) impresoras_ = std::make_unique<ImpresorasCups>();
    return *impresoras_;
}

void EntornoImpresion::InstalaImpresoras(std::unique_ptr<SistemaImpresoras> impresoras) {
    impresoras_ = std::move(impresoras);
}

LibroExcel& EntornoImpresion::HojaCalculo() { return *libro_; }

int EntornoImpresion::EjecutaDialogoSalida(TSETUPIMPRESORA& dialogo) {
    if (EjecutaDialogo) return EjecutaDialogo(dialogo);
    return dialogo.exec();
}

QString EntornoImpresion::PideFicheroImpresion(const QString& titulo, const QString& filtro,
                                               const QString& carpeta) {
    if (PideFichero) return PideFichero(titulo, filtro, carpeta);
    // The original filter is "caption|mask"; Qt writes it "caption (mask)".
    QString filtroQt = filtro;
    const int barra = filtro.indexOf('|');
    // Example: "Texto|*.txt" becomes "Texto (*.txt)". A filter without "|" is passed unchanged.
    if (barra >= 0) filtroQt = filtro.left(barra) + QStringLiteral(" (") + filtro.mid(barra + 1) + ')';
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, carpeta, filtroQt);
}

bool EntornoImpresion::PideTextoUsuario(const QString& titulo, const QString& pregunta,
                                        QString& valor) {
    if (PideTexto) return PideTexto(titulo, pregunta, valor);
    bool ok = false;
    const QString texto = QInputDialog::getText(QApplication::activeWindow(), titulo, pregunta,
                                                QLineEdit::Normal, valor, &ok);
    // valor keeps its old value when the box is cancelled.
    if (ok) valor = texto;
    return ok;
}

bool EntornoImpresion::Abre(const QString& fichero) {
    if (AbreFichero) return AbreFichero(fichero);
    return TIBFunciones::AbreYEspera(fichero, QString());
}

bool EntornoImpresion::HayEscape() {
    if (EscapePulsado) return EscapePulsado();
    // With no hook set, Esc is never reported.
    return false;
}

void EntornoImpresion::Muestra(QDialog& ventana) {
    if (MuestraVentana) {
        MuestraVentana(ventana);
        return;
    }
    ventana.exec();
}

QString EntornoImpresion::FicheroPaginas() {
    return core::Carpetas::compartidos() + QStringLiteral("Dalmuro.prn");
}

QString EntornoImpresion::PdfSilencioso() {
    const QString carpeta = TIBFunciones::TemporalDalmuro();
    // This is the only path here whose folder is created when missing.
    QDir().mkpath(carpeta);
    return carpeta + QStringLiteral("Ultimo.Pdf");
}

QString EntornoImpresion::PdfTemporal() {
    return TIBFunciones::MisCompartidos() + QStringLiteral("Temporal.pdf");
}

QString EntornoImpresion::LibroTemporal() {
    return TIBFunciones::MisCompartidos() + QStringLiteral("Temporal.xlsx");
}

QString EntornoImpresion::FicheroComandosPdf() {
    return TIBFunciones::MisCompartidos() + QStringLiteral("PdfAtomizado.Txt");
}

QString EntornoImpresion::PuertoMatricial(const QString& nombreImpresora, const QString& puerto) {
    for (int n = 1; n <= 3; ++n)
        if (nombreImpresora.contains(QStringLiteral("Com%1").arg(n), Qt::CaseInsensitive))
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    return puerto;
}

// ---- Esc during a run

VigilanteEscape::VigilanteEscape() : modal_(QApplication::activeModalWidget()) {
    // An application-wide filter sees every object's events before they are delivered.
    if (qApp) qApp->installEventFilter(this);
}

VigilanteEscape::~VigilanteEscape() {
    if (qApp) qApp->removeEventFilter(this);
}

bool VigilanteEscape::Pulsado() {
    if (EntornoImp().EscapePulsado) return EntornoImp().EscapePulsado();
    // Asked once per line: processing the events every time made a long listing poll the display
    // a hundred thousand times.
    if (qApp && (!atendido_.isValid() || atendido_.elapsed() >= 50)) {
        QCoreApplication::processEvents();
        atendido_.start();
    }
    const bool pulsado = escape_;
    // Reading clears the flag, so one press of Esc is reported once.
    escape_ = false;
    return pulsado;
}

bool VigilanteEscape::eventFilter(QObject* objeto, QEvent* evento) {
    // A window the run opens and waits on (the preview, a message box, a question) answers its
    // own buttons and keys; its modality already keeps the forms behind it quiet.
    const QWidget* modal = QApplication::activeModalWidget();
    // Only modal windows opened after the watcher was made get their events; the one active at
    // construction is filtered like the rest.
    if (modal && modal != modal_) return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) escape_ = true;
        // Every key press is swallowed, Esc included, once it has been noted.
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;  // the forms wait until the run ends
    default:
        // Paints, timers and all other events pass, so the screen keeps updating.
        return QObject::eventFilter(objeto, evento);
    }
}
