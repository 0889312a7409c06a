/*
 * Runs a small modal touch message with three pages on a stacked widget: yes/no, OK, and
 * print/screen/exit. Muestra puts the text into the chosen page's read-only memo and runs exec,
 * and each button ends the loop with done and its own code. Close requests from the window are
 * ignored, and no title-bar buttons are shown. The static helpers create the form through the form
 * registry, call a page method by name through Qt's meta-object system, and return the dialog's
 * result, or -1 when the form cannot be made or lacks the method.
 */
#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

namespace {

// The memo cannot be edited or focused and wraps at the widget width. Long text therefore scrolls
// only vertically.
QPlainTextEdit* Memo(QWidget* Pagina, const char* Nombre) {
    auto* m = new QPlainTextEdit(Pagina);
    m->setObjectName(QLatin1String(Nombre));
    m->setReadOnly(true);
    m->setFrameShape(QFrame::NoFrame);
    m->setFocusPolicy(Qt::NoFocus);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f = m->font();
    f.setPointSize(14);
    f.setBold(true);
    m->setFont(f);
    // Looks like a label on the page's colour.
    m->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    return m;
}

// Adds a touch-sized bold button to the page's button row and returns it for connecting.
QPushButton* Boton(QWidget* Pagina, QHBoxLayout* Fila, const char* Nombre, const QString& Texto) {
    auto* b = new QPushButton(Texto, Pagina);
    b->setObjectName(QLatin1String(Nombre));
    b->setMinimumSize(110, 60);
    QFont f = b->font();
    f.setPointSize(14);
    f.setBold(true);
    b->setFont(f);
    Fila->addWidget(b);
    return b;
}

}  // namespace

THMENSAJETACTIL::THMENSAJETACTIL(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HMENSAJETACTIL"));
    setWindowTitle(QStringLiteral("Mensajes Tactil"));
    // A title and nothing to press on it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(450, 289);
    PMensajeTactil = new QStackedWidget(this);
    PMensajeTactil->setObjectName(QStringLiteral("PMensajeTactil"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(PMensajeTactil);

    // Builds one page holding a memo above an empty button row. The memo is written through the
    // reference, and the page and row are returned for adding buttons.
    const auto pagina = [this](const char* nombre, const char* memo, QPlainTextEdit*& m) {
        auto* p = new QWidget(PMensajeTactil);
        p->setObjectName(QLatin1String(nombre));
        auto* v = new QVBoxLayout(p);
        m = Memo(p, memo);
        v->addWidget(m, 1);
        auto* fila = new QHBoxLayout;
        v->addLayout(fila);
        PMensajeTactil->addWidget(p);
        return std::pair{p, fila};
    };
    auto [siNo, filaSiNo] = pagina("TabSiNo", "LMemoSiNo", LMemoSiNo);
    TabSiNo = siNo;
    BSi = Boton(TabSiNo, filaSiNo, "BSi", QStringLiteral("Si"));
    BNo = Boton(TabSiNo, filaSiNo, "BNo", QStringLiteral("No"));
    auto [ok, filaOk] = pagina("TabOk", "LMemoOk", LMemoOk);
    TabOk = ok;
    BOk = Boton(TabOk, filaOk, "BOk", QStringLiteral("Ok"));
    auto [impresora, filaImpresora] = pagina("TabImpresora", "LMemoImpresora", LMemoImpresora);
    TabImpresora = impresora;
    BImprimir = Boton(TabImpresora, filaImpresora, "BImprimir", QStringLiteral("Imprimir"));
    BPantalla = Boton(TabImpresora, filaImpresora, "BPantalla", QStringLiteral("Pantalla"));
    BSalida = Boton(TabImpresora, filaImpresora, "BSalida", QStringLiteral("Salida"));

    // Each button ends exec with its own code, which the static helpers read back through
    // result().
    connect(BSi, &QPushButton::clicked, this, [this] { done(kSi); });
    connect(BNo, &QPushButton::clicked, this, [this] { done(kNo); });
    connect(BOk, &QPushButton::clicked, this, [this] { done(kOk); });
    connect(BImprimir, &QPushButton::clicked, this, [this] { done(kImprimir); });
    connect(BPantalla, &QPushButton::clicked, this, [this] { done(kPantalla); });
    connect(BSalida, &QPushButton::clicked, this, [this] { done(kSalida); });

    // Centred on the screen.
    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

THMENSAJETACTIL::~THMENSAJETACTIL() = default;

// Ignoring every close event leaves the buttons as the way to end the dialog.
void THMENSAJETACTIL::closeEvent(QCloseEvent* Evento) { Evento->ignore(); }

void THMENSAJETACTIL::Muestra(QWidget* Pagina, QPlainTextEdit* Memo, const QString& Texto) {
    PMensajeTactil->setCurrentWidget(Pagina);
    Memo->clear();
    Memo->appendPlainText(Texto);
    // Clears any earlier answer before the modal loop starts.
    setResult(0);
    exec();
}

void THMENSAJETACTIL::PreguntaSiNo(const QString& Texto) {
    Muestra(TabSiNo, LMemoSiNo, Texto);
}

void THMENSAJETACTIL::Aviso(const QString& Texto) { Muestra(TabOk, LMemoOk, Texto); }

void THMENSAJETACTIL::PreguntaImpresion(const QString& Texto) { Muestra(TabImpresora, LMemoImpresora, Texto); }

// QPointer becomes null if the widget is deleted during exec, and then the result falls back to
// -1. invokeMethod runs synchronously here, so the modal loop has finished before result() is
// read.
int THMENSAJETACTIL::Ejecuta(QWidget* Padre, const char* Metodo, const QString& Texto) {
    QPointer<QWidget> w = RegistroFormularios::instancia().Crea(QStringLiteral("THMENSAJETACTIL"), Padre);
    if (!w) return -1;
    const FormaEnUso<> enUso(w);
    // This fails when the form has no invokable method of that name taking one QString.
    if (!QMetaObject::invokeMethod(w, Metodo, Qt::DirectConnection, Q_ARG(QString, Texto))) {
        qCWarning(lcPos, "THMENSAJETACTIL no tiene %s", Metodo);
        return -1;
    }
    if (auto* d = qobject_cast<QDialog*>(w.data())) return d->result();
    return -1;
}

// Each wrapper passes a method name that must match the member's name exactly, or Ejecuta returns
// -1.
int THMENSAJETACTIL::Pregunta(QWidget* Padre, const QString& Texto) { return Ejecuta(Padre, "PreguntaSiNo", Texto); }

int THMENSAJETACTIL::Avisa(QWidget* Padre, const QString& Texto) { return Ejecuta(Padre, "Aviso", Texto); }

int THMENSAJETACTIL::PideImpresion(QWidget* Padre, const QString& Texto) {
    return Ejecuta(Padre, "PreguntaImpresion", Texto);
}
