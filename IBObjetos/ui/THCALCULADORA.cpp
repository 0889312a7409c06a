/*
 * Builds the calculator dialog on a two-page stack. On the calculator page each key goes to a
 * Calculadora object, and the effect it returns is applied to the operand field, the display and
 * the tape. On the keyboard page the on-screen keys and the physical keys add characters to a
 * read-only text field. One event filter, installed on the dialog and on every child, sends each
 * key press to the handler of the page shown. Page changes go through PonPagina, so only the page
 * shown sizes the dialog. On any close, done copies the accumulator and the typed text to
 * EntornoUI and then resets the machine.
 */
#include "IBObjetos/ui/THCALCULADORA.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"

namespace {

constexpr int kAnchoCalculadora = 216;
constexpr int kAnchoConCinta = 398;
constexpr int kAnchoTeclado = 780;
constexpr int kAlto = 325;
constexpr int kMaxTextoTeclado = 255;
constexpr int kMaxTextoPista = 100;

// A masked field shows '*' for every character.
class EstiloAsterisco : public QProxyStyle {
public:
    // Qt asks the style for the password character, so this style changes only the masking
    // character of a field that uses it. Every other hint goes to the base style.
    int styleHint(StyleHint hint, const QStyleOption* opcion, const QWidget* widget,
                  QStyleHintReturn* retorno) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return u'*';
        return QProxyStyle::styleHint(hint, opcion, widget, retorno);
    }
};

// Buttons are worked with the mouse or a touch only: the focus stays in the field.
TIBBoton* Boton(QWidget* padre, const QString& texto, const QString& nombre = QString()) {
    auto* b = new TIBBoton(padre);
    b->setText(texto);
    if (!nombre.isEmpty()) b->setObjectName(nombre);
    // With NoFocus, a click leaves the focus in the field being typed. Turning autoDefault off
    // keeps Enter from pressing a button, since Enter belongs to the fields and the key handlers.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

// Keys of the on-screen keyboard: tall enough for a finger, and narrow enough for the page.
void Tactil(QPushButton* b) {
    b->setMinimumSize(40, 40);
    // Ignored width lets the grid make a key narrower than its size hint, so the eleven columns
    // fit the keyboard page. The 40 px minimum still holds.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// Shift is left out on purpose, so capital letters and shifted symbols still count as plain
// typing.
bool SinModificadores(const QKeyEvent* e) {
    return !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

// CreaCalculadora and CreaTeclado must run before VigilaTeclas. The filter is installed only on
// the children that exist when it runs.
THCALCULADORA::THCALCULADORA(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Calculadora Interbase"));
    setObjectName(QStringLiteral("HCALCULADORA"));

    PCalculadora = new QStackedWidget(this);
    PCalculadora->setObjectName(QStringLiteral("PCalculadora"));
    TabCalculadora = new QWidget;
    TabCalculadora->setObjectName(QStringLiteral("TabCalculadora"));
    TabCalculadora->setWindowTitle(QStringLiteral("Calculadora"));
    TabTeclado = new QWidget;
    TabTeclado->setObjectName(QStringLiteral("TabTeclado"));
    TabTeclado->setWindowTitle(QStringLiteral("Teclado"));
    PCalculadora->addWidget(TabCalculadora);
    PCalculadora->addWidget(TabTeclado);
    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(4, 4, 4, 4);
    capas->addWidget(PCalculadora);

    CreaCalculadora();
    CreaTeclado();
    VigilaTeclas();
}

// ETotal is a child and is destroyed after this body runs. Its style is reset first so it never
// holds a pointer to the deleted style. The style has no parent, so it is deleted here by hand; if
// it was never created the pointer is null and the delete does nothing.
THCALCULADORA::~THCALCULADORA() {
    if (ETotal) ETotal->setStyle(nullptr);
    delete estiloAsterisco_.data();
}

void THCALCULADORA::CreaCalculadora() {
    EResultado = new TIBEditGet(TabCalculadora, tpDecimal4);
    EResultado->setObjectName(QStringLiteral("EResultado"));
    EResultado->setReadOnly(true);
    EOperador = new TIBEditGet(TabCalculadora, tpDecimal4);
    EOperador->setObjectName(QStringLiteral("EOperador"));
    // Enter formats the operand and moves on; the focus comes straight back.
    EOperador->OnExit = [this](QObject*) {
        // The zero-delay timer waits until the focus change that Enter started has finished. The
        // check skips the refocus if the dialog was hidden or the keyboard page was shown in the
        // meantime.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && PCalculadora->currentWidget() == TabCalculadora)
                EOperador->setFocus(Qt::OtherFocusReason);
        });
    };

    opera = new TIBListBoxGet(TabCalculadora);
    opera->setObjectName(QStringLiteral("opera"));
    opera->setFocusPolicy(Qt::NoFocus);
    // The tape takes the width the tape layout adds to the plain calculator: 398 - 216 - 12 = 170
    // px.
    opera->setFixedWidth(kAnchoConCinta - kAnchoCalculadora - 12);
    opera->hide();

    BSumaMemoria = Boton(TabCalculadora, QStringLiteral("S"), QStringLiteral("BSumaMemoria"));
    SpeedButton2 = Boton(TabCalculadora, QStringLiteral("R"), QStringLiteral("SpeedButton2"));
    SpeedButton3 = Boton(TabCalculadora, QStringLiteral("M&1"), QStringLiteral("SpeedButton3"));
    SpeedButton4 = Boton(TabCalculadora, QStringLiteral("M&2"), QStringLiteral("SpeedButton4"));
    SpeedButton7 = Boton(TabCalculadora, QStringLiteral("M&3"), QStringLiteral("SpeedButton7"));
    SpeedButton5 = Boton(TabCalculadora, QString(), QStringLiteral("SpeedButton5"));
    SpeedButton5->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    SpeedButton5->setToolTip(QStringLiteral("Borrar"));
    SpeedButton6 = Boton(TabCalculadora, QString(), QStringLiteral("SpeedButton6"));
    SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SpeedButton6->setToolTip(QStringLiteral("Cinta"));
    BitBtn15 = Boton(TabCalculadora, QString(), QStringLiteral("BitBtn15"));
    BitBtn15->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitBtn15->setToolTip(QStringLiteral("Cerrar"));

    auto* memorias = new QHBoxLayout;
    for (QPushButton* b : {BSumaMemoria, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton7}) {
        b->setMinimumWidth(30);  // small keys: the page is a narrow strip
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        memorias->addWidget(b);
    }

    // The pad is only a picture of the keys: the calculator is worked with the keyboard.
    auto* teclas = new QGridLayout;
    const char* rotulos[4][4] = {{"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"},
                                 {"0", ",", "Intro", "+"}};
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 4; ++c) {
            // These keys have no handlers; every keystroke reaches the calculator through
            // eventFilter.
            TIBBoton* b = Boton(TabCalculadora, QString::fromUtf8(rotulos[f][c]));
            b->setMinimumWidth(36);
            b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            teclas->addWidget(b, f, c);
        }

    auto* pie = new QHBoxLayout;
    pie->addWidget(SpeedButton5);
    pie->addWidget(SpeedButton6);
    pie->addStretch();
    pie->addWidget(BitBtn15);

    auto* columna = new QVBoxLayout;
    columna->addWidget(EResultado);
    columna->addWidget(EOperador);
    columna->addLayout(memorias);
    columna->addLayout(teclas);
    columna->addStretch();
    columna->addLayout(pie);
    auto* pagina = new QHBoxLayout(TabCalculadora);
    pagina->setContentsMargins(0, 0, 0, 0);
    pagina->addLayout(columna);
    pagina->addWidget(opera);

    connect(BSumaMemoria, &QPushButton::clicked, this, &THCALCULADORA::BSumaMemoriaClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &THCALCULADORA::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { MemoriaClick(1); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { MemoriaClick(2); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { MemoriaClick(3); });
    connect(SpeedButton5, &QPushButton::clicked, this, &THCALCULADORA::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &THCALCULADORA::SpeedButton6Click);
    connect(BitBtn15, &QPushButton::clicked, this, &QDialog::reject);
}

void THCALCULADORA::CreaTeclado() {
    EtiquetaCampo = new QLabel(TabTeclado);
    EtiquetaCampo->setObjectName(QStringLiteral("EtiquetaCampo"));
    ETotal = new TIBEditGet(TabTeclado, tpSinPicture);
    ETotal->setObjectName(QStringLiteral("ETotal"));
    ETotal->setReadOnly(true);
    QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fija.setBold(true);
    fija.setPointSize(14);
    ETotal->setFont(fija);
    ETotal->setMaxLength(kMaxTextoTeclado);
    // Created with no parent; the destructor deletes it.
    estiloAsterisco_ = new EstiloAsterisco;
    // Setting the text fires textChanged once more, but the new text holds no '.', so it stops
    // there. For example, "3.5" is stored as "3,5".
    connect(ETotal, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.contains(u'.')) ETotal->setText(QString(t).replace(u'.', u','));
    });

    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(2);  // the caption ends 2 px left of the text
    cabecera->addWidget(EtiquetaCampo);
    cabecera->addWidget(ETotal, 1);

    auto* teclas = new QGridLayout;
    teclas->setSpacing(3);
    auto tecla = [this](const QString& rotulo, QChar caracter, const QString& nombre) {
        TIBBoton* b = Boton(TabTeclado, rotulo, nombre);
        Tactil(b);
        connect(b, &QPushButton::clicked, this, [this, caracter] { TeclaClick(caracter); });
        return b;
    };
    auto borra = [this](const QString& nombre) {
        TIBBoton* b = Boton(TabTeclado, QStringLiteral("<-"), nombre);
        Tactil(b);
        connect(b, &QPushButton::clicked, this, &THCALCULADORA::BorraClick);
        return b;
    };
    auto ret = [this](const QString& nombre) {
        TIBBoton* b = Boton(TabTeclado, QStringLiteral("Ret."), nombre);
        Tactil(b);
        connect(b, &QPushButton::clicked, this, &THCALCULADORA::RetClick);
        return b;
    };
    const QString filas[] = {QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOP"),
                             QStringLiteral("ASDFGHJKLÑ"), QStringLiteral("ZXCVBNM")};
    // Rows 0 to 2 fill columns 0 to 9. Row 3 holds seven letters in columns 0 to 6, then two
    // commas (columns 7 and 8) and a Ret key that spans columns 9 and 10. Column 10 of rows 0 to 2
    // takes the delete and Ret keys.
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < filas[f].size(); ++c) {
            const QChar ch = filas[f].at(c);
            teclas->addWidget(tecla(QString(ch), ch, QStringLiteral("Tecla") + ch), f, c);
        }
    teclas->addWidget(borra(QStringLiteral("BBorra1")), 0, 10);
    teclas->addWidget(borra(QStringLiteral("BBorra2")), 1, 10);
    teclas->addWidget(ret(QStringLiteral("BRet1")), 2, 10);
    teclas->addWidget(tecla(QStringLiteral(","), u',', QStringLiteral("BComa1")), 3, 7);
    teclas->addWidget(tecla(QStringLiteral(","), u',', QStringLiteral("BComa2")), 3, 8);
    teclas->addWidget(ret(QStringLiteral("BRet2")), 3, 9, 1, 2);
    // The space bar has no caption and spans six columns of a fifth row.
    teclas->addWidget(tecla(QString(), u' ', QStringLiteral("BEspacio")), 4, 2, 1, 6);

    auto* pagina = new QVBoxLayout(TabTeclado);
    pagina->setContentsMargins(0, 0, 0, 0);
    pagina->addLayout(cabecera);
    pagina->addLayout(teclas);
}

// The form sees every key before its controls.
void THCALCULADORA::VigilaTeclas() {
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Only the page shown counts for the form's size: the keyboard is far wider than the calculator.
void THCALCULADORA::PonPagina(QWidget* pagina) {
    // QStackedWidget leaves a page with an Ignored policy out of its size, so the hidden keyboard
    // page does not force the calculator to keyboard width.
    for (QWidget* p : {TabCalculadora, TabTeclado}) {
        const auto politica = p == pagina ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        p->setSizePolicy(politica, politica);
    }
    PCalculadora->setCurrentWidget(pagina);
    Reajusta();
}

void THCALCULADORA::MuestraCalculadora() {
    PonPagina(TabCalculadora);
    // The width follows the tape: 398 px when it is visible, 216 px when it is not. The place is
    // fixed at (6, 25).
    setGeometry(6, 25, opera->isVisible() ? kAnchoConCinta : kAnchoCalculadora, kAlto);
}

void THCALCULADORA::MuestraTeclado() {
    PonPagina(TabTeclado);
    setGeometry(6, 25, kAnchoTeclado, kAlto);
}

void THCALCULADORA::PreparaTeclado(const QString& pista, QWidget* campo) {
    MuestraTeclado();
    // A hint of "Cliente|Ana" gives the caption "Cliente" and the text "Ana", cut to 100
    // characters. With no '|', the whole hint is the caption and the text is empty.
    const qsizetype barra = pista.indexOf(u'|');
    const QString titulo = barra < 0 ? pista : pista.left(barra);
    QString texto = barra < 0 ? QString() : pista.mid(barra + 1).left(kMaxTextoPista);
    auto* edicion = qobject_cast<QLineEdit*>(campo);
    // This is true only for a QLineEdit whose echo mode is not Normal. Any other widget, or a null
    // one, leaves the text shown.
    campoOculto_ = edicion && edicion->echoMode() != QLineEdit::Normal;
    if (campoOculto_) texto.clear();
    EtiquetaCampo->setText(titulo + u' ');
    ETotal->setText(texto);
    ETotal->selectAll();
    Enmascara(campoOculto_);
}

// Only switches masking on; false leaves the field as it is.
void THCALCULADORA::Enmascara(bool oculta) {
    if (oculta) {
        ETotal->setStyle(estiloAsterisco_);
        ETotal->setEchoMode(QLineEdit::Password);
    }
}

void THCALCULADORA::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    Activa();
}

void THCALCULADORA::Activa() {
    if (PCalculadora->currentWidget() == TabCalculadora) {
        EOperador->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The caption keeps the trailing space added in PreparaTeclado, and trimmed removes it before
    // the case-insensitive comparison.
    const bool palabraPaso =
        EtiquetaCampo->text().trimmed().toUpper() == QStringLiteral("Palabra Paso").toUpper();
    Enmascara(palabraPaso || campoOculto_);
    ETotal->setFocus(Qt::OtherFocusReason);
}

// An accumulator of 0 clears the display, because the numeric field shows an empty value rather
// than 0.
void THCALCULADORA::Muestra() {
    if (calculadora_.Acumulador == 0)
        EResultado->clear();  // a numeric field never shows 0
    else
        EResultado->PonValor(calculadora_.Acumulador);
}

bool THCALCULADORA::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(evento);
        // Escape closes from either page and is consumed. done still hands the accumulator and
        // text back.
        if (e->key() == Qt::Key_Escape && SinModificadores(e)) {
            reject();
            return true;
        }
        // A handler that returns false lets the key go on to its widget.
        if (PCalculadora->currentWidget() == TabCalculadora) return TeclaCalculadora(e);
        return TeclaTeclado(e);
    }
    return QDialog::eventFilter(objeto, evento);
}

bool THCALCULADORA::TeclaCalculadora(QKeyEvent* e) {
    // Only plain keys that produce exactly one character are offered to the machine. Keys such as
    // the arrows or Tab produce no text and pass through.
    if (!SinModificadores(e) || e->text().size() != 1) return false;
    const QChar tecla = e->text().at(0);
    const Calculadora::Efecto efecto = calculadora_.Tecla(tecla, EOperador->text());
    if (!efecto.tratada) return false;
    // A division by zero shows the error and consumes the key without applying any of the other
    // effects.
    if (efecto.divisionPorCero) {
        core::mensaje(core::TipoMensaje::Error, Calculadora::TextoDivisionPorCero());
        return true;
    }
    // The effects are applied in this order: the tape line, then clearing the operand, then
    // clearing the display, then redrawing the accumulator.
    if (!efecto.lineaCinta.isEmpty()) opera->addItem(efecto.lineaCinta);
    if (efecto.vaciaOperando) EOperador->clear();
    if (efecto.vaciaDisplay) EResultado->clear();
    if (efecto.muestra) Muestra();
    return true;
}

bool THCALCULADORA::TeclaTeclado(QKeyEvent* e) {
    // Enter accepts without converting the text, unlike RetClick. The accumulator keeps its value,
    // and done still copies the text.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return true;
    }
    if (e->key() == Qt::Key_Backspace) {
        BorraClick();
        return true;
    }
    // Shift is allowed, so shifted characters pass. Non-printable characters and keys that produce
    // no text pass through to the widget.
    if (!SinModificadores(e) || e->text().size() != 1 || !e->text().at(0).isPrint()) return false;
    TeclaClick(e->text().at(0));
    return true;
}

void THCALCULADORA::BSumaMemoriaClick() {
    calculadora_.SumaMemoria();
    Muestra();
}

void THCALCULADORA::SpeedButton2Click() {
    calculadora_.RestaMemoria();
    Muestra();
}

void THCALCULADORA::MemoriaClick(int memoria) {
    calculadora_.Recupera(memoria);
    Muestra();
}

void THCALCULADORA::SpeedButton5Click() {
    calculadora_.Borra();
    EResultado->clear();
}

// The form's minimum size follows the page's controls at once, so that a resize is not held back.
void THCALCULADORA::Reajusta() {
    TabCalculadora->layout()->activate();
    TabTeclado->layout()->activate();
    PCalculadora->updateGeometry();
    layout()->activate();
}

void THCALCULADORA::SpeedButton6Click() {
    // Reajusta runs before resize, so the minimum width already matches the tape's new state. The
    // width then becomes 398 or 216 px, and the height is kept.
    if (opera->isHidden()) {
        opera->show();
        Reajusta();
        resize(kAnchoConCinta, height());
    } else {
        opera->hide();
        Reajusta();
        resize(kAnchoCalculadora, height());
    }
}

void THCALCULADORA::TeclaClick(QChar caracter) {
    // A '.' is typed as ',', so "12" followed by '.' becomes "12,".
    ETotal->setText(ETotal->text() + (caracter == u'.' ? QChar(u',') : caracter));
}

void THCALCULADORA::BorraClick() {
    QString t = ETotal->text();
    // chop on empty text does nothing, so an extra delete is harmless.
    t.chop(1);
    ETotal->setText(t);
}

void THCALCULADORA::RetClick() {
    // The text is converted to a number before accept, because done copies the accumulator.
    calculadora_.Acumulador = TIBFunciones::TextoToReal(ETotal->text());
    accept();
}

// Every way out (accept, reject, Escape or the close button) comes through here. The results are
// copied before Reinicia clears the machine.
void THCALCULADORA::done(int resultado) {
    EntornoUI& entorno = Entorno();
    entorno.ResultadoCalculadora = calculadora_.Acumulador;
    entorno.TextoTeclado = ETotal->text().left(kMaxTextoTeclado);
    calculadora_.Reinicia();
    QDialog::done(resultado);
}
