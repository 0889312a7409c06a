/*
 * Builds the preview dialog: a toolbar of zoom, page, print, PDF and save/load buttons above a
 * TVistaPrevia that holds the recorded pages. Each button is wired to a slot or lambda acting on
 * the preview, and print or PDF failures are reported through core::mensaje. Keys go to tecla,
 * called from keyPressEvent and from an event filter on the preview and its viewport, so keypad
 * zoom and scroll keys work wherever the focus is. The page counter on BPagina is refreshed after
 * every key, on show, on activation and on page changes. impreso_ turns true once something has
 * been printed or exported.
 */
#include "IBObjetos/print/TREPORTPANTALLA.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TVistaPrevia.h"

namespace {

// The mask "#,###": thousands with a point, and nothing at all for 0.
QString Miles(int n) {
    if (n == 0) return {};
    QString cifras = QString::number(std::abs(n));
    // Digits are grouped from the right: 1234567 becomes 1.234.567 and -1000 becomes -1.000. Under
    // four digits the loop does not run, so 123 stays 123.
    for (int i = cifras.size() - 3; i > 0; i -= 3) cifras.insert(i, QLatin1Char('.'));
    return n < 0 ? QLatin1Char('-') + cifras : cifras;
}

void avisaImpresion(const QString& motivo) {
    // The heading names the current printer from the printing environment, or omits it when the
    // name is empty. The reason follows on its own line.
    const QString impresora = EntornoImp().Impresoras().NombreActual();
    const QString texto = impresora.isEmpty() ? QStringLiteral("Error al Imprimir ...")
                                              : QStringLiteral("Error al Imprimir en %1 ...").arg(impresora);
    core::mensaje(core::TipoMensaje::Error, texto + QLatin1Char('\n') + motivo);
}

}  // namespace

TREPORTPANTALLA::TREPORTPANTALLA(QWidget* padre)
    : QDialog(padre), Barra(new QToolBar(this)), QrPrever(new TVistaPrevia(this)),
      SToFit(new QToolButton(this)), SAcerca(new QToolButton(this)), SAleja(new QToolButton(this)),
      SPPrimero(new QToolButton(this)), SPAnterior(new QToolButton(this)),
      BPagina(new QToolButton(this)), SPSiguiente(new QToolButton(this)),
      SPUltimo(new QToolButton(this)), SImprimir(new QToolButton(this)),
      SImprimirPagina(new QToolButton(this)), SPdf(new QToolButton(this)), SGuardar(new QToolButton(this)),
      SAbrir(new QToolButton(this)) {
    setWindowTitle(QStringLiteral("Report Pantalla V 1.0"));
    setObjectName(QStringLiteral("REPORTPANTALLA"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);

    // One row per toolbar button. An icono of -1 shows the text; any other value shows the
    // standard icon with that number and no text.
    struct Boton {
        QToolButton* boton;
        const char* nombre;
        QString texto;
        QString pista;
        int icono;  // QStyle::StandardPixmap, or -1: the text
    };
    const Boton botones[] = {
        {SToFit, "SToFit", QStringLiteral("Ajustar"), QStringLiteral("Ajusta el listado a la pantalla"), -1},
        {SAcerca, "SAcerca", QStringLiteral("+"), QStringLiteral("Acerca"), -1},
        {SAleja, "SAleja", QStringLiteral("-"), QStringLiteral("Aleja"), -1},
        {SPPrimero, "SPPrimero", QString(), QStringLiteral("Primera Hoja"), QStyle::SP_MediaSkipBackward},
        {SPAnterior, "SPAnterior", QString(), QStringLiteral("Anterior Hoja"), QStyle::SP_MediaSeekBackward},
        {BPagina, "BPagina", QString(), QString(), -1},
        {SPSiguiente, "SPSiguiente", QString(), QStringLiteral("Siguiente Hoja"), QStyle::SP_MediaSeekForward},
        {SPUltimo, "SPUltimo", QString(), QStringLiteral("Ultima Hoja"), QStyle::SP_MediaSkipForward},
        {SImprimir, "SImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), -1},
        {SImprimirPagina, "SImprimirPagina", QStringLiteral("Imprimir Hoja"),
         QStringLiteral("Imprimir página actual"), -1},
        {SPdf, "SPdf", QStringLiteral("Pdf"), QStringLiteral("Guardar en Pdf"), -1},
        {SGuardar, "SGuardar", QString(), QStringLiteral("Guardar Listado"), QStyle::SP_DialogSaveButton},
        {SAbrir, "SAbrir", QString(), QStringLiteral("Recuperar Listado"), QStyle::SP_DialogOpenButton},
    };
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setMovable(false);
    for (const Boton& b : botones) {
        b.boton->setObjectName(QLatin1String(b.nombre));
        b.boton->setToolTip(b.pista);
        b.boton->setAutoRaise(true);
        // No button takes focus, so keys keep going to the preview and through the filter.
        b.boton->setFocusPolicy(Qt::NoFocus);
        if (b.icono >= 0) {
            b.boton->setIcon(style()->standardIcon(QStyle::StandardPixmap(b.icono)));
            b.boton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        } else {
            b.boton->setText(b.texto);
            b.boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        Barra->addWidget(b.boton);
        // Separators follow the zoom buttons, the page buttons and the print and PDF buttons.
        if (b.boton == SAleja || b.boton == SPUltimo || b.boton == SPdf) Barra->addSeparator();
    }
    // Wide enough for a counter such as 1.234 / 5.678.
    BPagina->setMinimumWidth(110);

    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(Barra);
    capas->addWidget(QrPrever, 1);

    connect(SToFit, &QToolButton::clicked, QrPrever, &TVistaPrevia::ZoomAjustado);
    // Each click moves the zoom by PasoZoom, in for SAcerca and out for SAleja.
    connect(SAcerca, &QToolButton::clicked, this, [this] { QrPrever->SetZoom(QrPrever->Zoom() + PasoZoom); });
    connect(SAleja, &QToolButton::clicked, this, [this] { QrPrever->SetZoom(QrPrever->Zoom() - PasoZoom); });
    connect(SPPrimero, &QToolButton::clicked, this, &TREPORTPANTALLA::SPPrimeroClick);
    connect(SPAnterior, &QToolButton::clicked, this, &TREPORTPANTALLA::SPAnteriorClick);
    connect(SPSiguiente, &QToolButton::clicked, this, &TREPORTPANTALLA::SPSiguienteClick);
    connect(SPUltimo, &QToolButton::clicked, this, &TREPORTPANTALLA::SPUltimoClick);
    connect(BPagina, &QToolButton::clicked, this, &QDialog::reject);
    connect(SImprimir, &QToolButton::clicked, this, &TREPORTPANTALLA::SImprimirClick);
    connect(SImprimirPagina, &QToolButton::clicked, this, &TREPORTPANTALLA::SImprimirPaginaClick);
    connect(SPdf, &QToolButton::clicked, this, &TREPORTPANTALLA::SPdfClick);
    connect(SGuardar, &QToolButton::clicked, this, &TREPORTPANTALLA::SGuardarClick);
    connect(SAbrir, &QToolButton::clicked, this, &TREPORTPANTALLA::SAbrirClick);
    // Page changes made in the preview itself keep the counter current too.
    connect(QrPrever, &TVistaPrevia::PaginaCambiada, this, &TREPORTPANTALLA::refrescaPagina);

    // The form sees the keys before the preview, which would take the keypad arrows itself.
    QrPrever->installEventFilter(this);
    // Both the preview and its viewport are filtered, since key events may reach either.
    QrPrever->viewport()->installEventFilter(this);
    QrPrever->setFocus();
    // The counter is filled before the dialog is first shown.
    refrescaPagina();
}

QString TREPORTPANTALLA::TextoPagina() const {
    // Because Miles drops zeros, a page number or count of 0 shows as an empty side of the slash.
    return Miles(QrPrever->PaginaActual()) + QStringLiteral(" / ") + Miles(QrPrever->PageCount());
}

void TREPORTPANTALLA::refrescaPagina() { BPagina->setText(TextoPagina()); }

// Pages are numbered from 1 here: the first is 1 and the last equals PageCount().
void TREPORTPANTALLA::SPPrimeroClick() { QrPrever->IrAPagina(1); }
void TREPORTPANTALLA::SPAnteriorClick() { QrPrever->IrAPagina(QrPrever->PaginaActual() - 1); }
void TREPORTPANTALLA::SPSiguienteClick() { QrPrever->IrAPagina(QrPrever->PaginaActual() + 1); }
void TREPORTPANTALLA::SPUltimoClick() { QrPrever->IrAPagina(QrPrever->PageCount()); }

void TREPORTPANTALLA::SImprimirClick() {
    // Success marks the dialog as having printed. Failure shows the preview's last error under a
    // heading that names the printer.
    if (QrPrever->Print())
        impreso_ = true;
    else
        avisaImpresion(QrPrever->UltimoError());
}

void TREPORTPANTALLA::SImprimirPaginaClick() {
    if (QrPrever->PrintPagina(QrPrever->PaginaActual()))
        impreso_ = true;
    else
        avisaImpresion(QrPrever->UltimoError());
}

void TREPORTPANTALLA::SPdfClick() {
    // Nothing happens for an empty preview, a cancelled name box or a blank name. The name is
    // trimmed and given .pdf in the documents folder, so " Informe " becomes Informe.pdf there.
    // After a successful write the file is opened.
    if (QrPrever->PageCount() == 0) return;
    QString nombre = QStringLiteral("Fichero_PDF");
    // As the PDF output: a cancelled name box writes nothing.
    if (!EntornoImp().PideTextoUsuario(QStringLiteral("En el Directorio Mis Documentos"),
                                       QStringLiteral("Nombre Fichero Pdf"), nombre) ||
        nombre.trimmed().isEmpty())
        return;
    const QString fichero = TIBFunciones::MisDocumentos() + u'/' + nombre.trimmed() + QStringLiteral(".pdf");
    QString error;
    if (!QrPrever->Documento().EscribePdf(fichero, &error)) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Creando el Fichero Pdf %1 ...").arg(error));
        return;
    }
    impreso_ = true;
    EntornoImp().Abre(fichero);
}

// Saves to the same file name that SAbrir loads from, EntornoImpresion::FicheroPaginas().
void TREPORTPANTALLA::SGuardarClick() { QrPrever->SavePages(EntornoImpresion::FicheroPaginas()); }

void TREPORTPANTALLA::SAbrirClick() {
    QrPrever->LoadPages(EntornoImpresion::FicheroPaginas());
    // The counter is refreshed because the loaded file may hold a different number of pages.
    refrescaPagina();
}

void TREPORTPANTALLA::MuestraResultado() {
    // Lowers the current zoom by BajadaZoomResultado, maximizes the window and refreshes the
    // counter before the environment shows the dialog.
    QrPrever->SetZoom(QrPrever->Zoom() - BajadaZoomResultado);
    setWindowState(windowState() | Qt::WindowMaximized);
    refrescaPagina();
    EntornoImp().Muestra(*this);
}

bool TREPORTPANTALLA::tecla(QKeyEvent* evento) {
    // Returns true when the key was handled. Escape always closes the dialog. Plus, minus and the
    // digits 6, 4, 2 and 8 act only from the numeric keypad, so the same keys on the main keyboard
    // pass on. Keypad 6 and 4 scroll right and left, and 2 and 8 scroll down and up; keypad 8
    // gives Desplaza(0, -PasoDesplazamiento).
    const bool teclado = evento->modifiers() & Qt::KeypadModifier;
    switch (evento->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Plus:
        if (!teclado) return false;
        QrPrever->SetZoom(QrPrever->Zoom() + PasoZoom);
        return true;
    case Qt::Key_Minus:
        if (!teclado) return false;
        QrPrever->SetZoom(QrPrever->Zoom() - PasoZoom);
        return true;
    case Qt::Key_6:
    case Qt::Key_4:
    case Qt::Key_2:
    case Qt::Key_8: {
        if (!teclado) return false;
        const int k = evento->key();
        QrPrever->Desplaza(k == Qt::Key_6 ? PasoDesplazamiento : k == Qt::Key_4 ? -PasoDesplazamiento : 0,
                           k == Qt::Key_2 ? PasoDesplazamiento : k == Qt::Key_8 ? -PasoDesplazamiento : 0);
        return true;
    }
    default:
        return false;
    }
}

void TREPORTPANTALLA::keyPressEvent(QKeyEvent* evento) {
    const bool hecha = tecla(evento);
    // The counter is refreshed even for unhandled keys, which then go on to QDialog's own
    // handling.
    refrescaPagina();
    if (!hecha) QDialog::keyPressEvent(evento);
}

bool TREPORTPANTALLA::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const bool hecha = tecla(static_cast<QKeyEvent*>(evento));
        refrescaPagina();
        // Returning true swallows a handled key, so the preview does not act on it as well. Other
        // events and unhandled keys go on to the default filter.
        if (hecha) return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TREPORTPANTALLA::changeEvent(QEvent* evento) {
    // The counter is refreshed each time the dialog becomes the active window.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) refrescaPagina();
    QDialog::changeEvent(evento);
}

void TREPORTPANTALLA::showEvent(QShowEvent* evento) {
    // The counter is set before the dialog appears.
    refrescaPagina();
    QDialog::showEvent(evento);
}
