/*
 * Builds the login dialog as a stack of three pages, of which this code fills only the
 * user-and-password page and the access-key page. The caller fills the list with PonUsuarios,
 * picks the starting user with FormActivate and then runs the dialog. The exit code comes from
 * Identifica for Ok, from LoginCancelado for Cancel or Escape, or from LoginAceptado on the key
 * page. A focus filter on the password field asks for the on-screen keypad on touch stations.
 */
#include "ClienteServidor/Facturacion/shell/THPALABRAPASO.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "ClienteServidor/Facturacion/shell/ReglasLogin.h"
#include "IBObjetos/ui/EntornoUI.h"

namespace {

// The longest access key kept: the field refuses more while typing, and IBBoton1Click cuts the
// text to it as well.
constexpr int kLargoClave = 30;

// Both hidden fields are made here, so they mask in the same way.
QLineEdit* CampoOculto(QWidget* padre, const QString& nombre) {
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(nombre);
    campo->setEchoMode(QLineEdit::Password);
    // The system's mask character, whatever the style's own.
    campo->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return campo;
}

QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(nombre);
    boton->setMinimumWidth(90);
    return boton;
}

}  // namespace

THPALABRAPASO::THPALABRAPASO(TDMFactu& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("HPALABRAPASO"));
    // A title bar with no close button: the dialog ends only through its buttons or Escape, which
    // goes to reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(TAp().NombreEmpresa);
    setModal(true);

    Paginas = new QStackedWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));

    TabPalabraPaso = new QWidget(Paginas);
    TabPalabraPaso->setObjectName(QStringLiteral("TabPalabraPaso"));
    CUsuarios = new QComboBox(TabPalabraPaso);
    CUsuarios->setObjectName(QStringLiteral("CUsuarios"));
    CUsuarios->setMinimumWidth(240);
    EPalabraPaso = CampoOculto(TabPalabraPaso, QStringLiteral("EPalabraPaso"));
    BOk = Boton(TabPalabraPaso, QStringLiteral("BOk"), QStringLiteral("Ok"));
    BCancelar = Boton(TabPalabraPaso, QStringLiteral("BCancelar"), QStringLiteral("Cancelar"));
    {
        auto* rejilla = new QGridLayout;
        auto* lUsuario = new QLabel(QStringLiteral("Usuario"), TabPalabraPaso);
        lUsuario->setBuddy(CUsuarios);
        auto* lPalabra = new QLabel(QStringLiteral("Palabra Paso"), TabPalabraPaso);
        lPalabra->setBuddy(EPalabraPaso);
        rejilla->addWidget(lUsuario, 0, 0);
        rejilla->addWidget(CUsuarios, 0, 1);
        rejilla->addWidget(lPalabra, 1, 0);
        rejilla->addWidget(EPalabraPaso, 1, 1);
        auto* botones = new QHBoxLayout;
        botones->addStretch();
        botones->addWidget(BOk);
        botones->addWidget(BCancelar);
        auto* capas = new QVBoxLayout(TabPalabraPaso);
        capas->addLayout(rejilla);
        capas->addSpacing(8);
        capas->addLayout(botones);
    }

    TabControlAcceso = new QWidget(Paginas);
    TabControlAcceso->setObjectName(QStringLiteral("TabControlAcceso"));
    EControlAcceso = CampoOculto(TabControlAcceso, QStringLiteral("EControlAcceso"));
    EControlAcceso->setMaxLength(kLargoClave);
    IBBoton1 = Boton(TabControlAcceso, QStringLiteral("IBBoton1"), QStringLiteral("Ok"));
    IBBoton2 = Boton(TabControlAcceso, QStringLiteral("IBBoton2"), QStringLiteral("Cancelar"));
    {
        auto* fila = new QHBoxLayout;
        auto* lClave = new QLabel(QStringLiteral("Palabra Paso"), TabControlAcceso);
        lClave->setBuddy(EControlAcceso);
        fila->addWidget(lClave);
        fila->addWidget(EControlAcceso, 1);
        auto* botones = new QHBoxLayout;
        botones->addStretch();
        botones->addWidget(IBBoton1);
        botones->addWidget(IBBoton2);
        auto* capas = new QVBoxLayout(TabControlAcceso);
        capas->addLayout(fila);
        capas->addSpacing(8);
        capas->addLayout(botones);
    }

    TabPalabrapasoTactil = new QWidget(Paginas);
    TabPalabrapasoTactil->setObjectName(QStringLiteral("TabPalabrapasoTactil"));

    Paginas->addWidget(TabPalabraPaso);
    Paginas->addWidget(TabControlAcceso);
    Paginas->addWidget(TabPalabrapasoTactil);
    // The dialog starts on the password page; MuestraControlAcceso moves it to the key page.
    Paginas->setCurrentWidget(TabPalabraPaso);
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(Paginas);
    // SetFixedSize gives the dialog the size hint of the stack and stops the user from resizing
    // it.
    capas->setSizeConstraint(QLayout::SetFixedSize);

    // Enter on the password page presses Ok; MuestraControlAcceso moves the default to IBBoton1.
    BOk->setDefault(true);
    EPalabraPaso->setFocus();
    connect(BOk, &QPushButton::clicked, this, &THPALABRAPASO::BOkClick);
    connect(BCancelar, &QPushButton::clicked, this, &THPALABRAPASO::BCancelarClick);
    connect(IBBoton1, &QPushButton::clicked, this, &THPALABRAPASO::IBBoton1Click);
    // Cancel on either page ends the dialog the same way, with LoginCancelado.
    connect(IBBoton2, &QPushButton::clicked, this, &THPALABRAPASO::BCancelarClick);
    // The filter is what notices the password field taking the focus; see eventFilter.
    EPalabraPaso->installEventFilter(this);
}

void THPALABRAPASO::PonUsuarios(const QList<UsuarioLogin>& Usuarios) {
    // usuarios_ keeps the same order as the combo, so the combo's index picks the UsuarioLogin in
    // BOkClick; each Codigo goes in as item data for the lookup in FormActivate.
    usuarios_ = Usuarios;
    CUsuarios->clear();
    for (const UsuarioLogin& u : usuarios_) CUsuarios->addItem(u.Denominacion, u.Codigo);
}

void THPALABRAPASO::FormActivate() {
    if (CUsuarios->count() > 0) CUsuarios->setCurrentIndex(0);
    // findData compares with the Codigo stored by PonUsuarios and returns -1 when the ini's user
    // is not listed, which leaves the first entry chosen.
    const int elegido = CUsuarios->findData(UsuarioIni(dm_));
    if (elegido >= 0) CUsuarios->setCurrentIndex(elegido);
    CajaPuesto = CajaIni(dm_);
}

void THPALABRAPASO::BOkClick() {
    const int i = CUsuarios->currentIndex();
    if (i < 0 || i >= usuarios_.size()) {
        // An empty list: nobody to let in.
        qCWarning(lcShell) << "Entrada sin usuario elegido";
        done(LoginRechazado);
        return;
    }
    // Identifica turns the chosen user, the typed password and the till into the exit code; with
    // the second entry chosen, usuarios_[1] is the user checked.
    done(Identifica(dm_, usuarios_[i], EPalabraPaso->text(), CajaPuesto));
}

void THPALABRAPASO::BCancelarClick() { done(LoginCancelado); }

void THPALABRAPASO::reject() { BCancelarClick(); }

void THPALABRAPASO::IBBoton1Click() {
    // The maximum length already stops typing past 30 characters; the cut also limits text set by
    // code.
    claveAcceso_ = EControlAcceso->text().left(kLargoClave);
    done(LoginAceptado);
}

void THPALABRAPASO::MuestraControlAcceso() {
    Paginas->setCurrentWidget(TabControlAcceso);
    BOk->setDefault(false);
    IBBoton1->setDefault(true);
    EControlAcceso->setFocus();
}

std::optional<QString> THPALABRAPASO::PideControlAcceso() {
    MuestraControlAcceso();
    // exec returns the code given to done: on this page only IBBoton1Click gives LoginAceptado,
    // while Cancel and Escape give LoginCancelado.
    if (exec() != LoginAceptado) return std::nullopt;
    return claveAcceso_;
}

bool THPALABRAPASO::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == EPalabraPaso && evento->type() == QEvent::FocusIn) {
        // Entering the field, not the window coming back: when the keypad closes, the dialog is
        // activated again and must not ask for it once more. Its first showing is an entry.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        // A popup closing gives the focus back with PopupFocusReason; the window being activated
        // again gives ActiveWindowFocusReason, which counts as a return only after the first
        // focus.
        const bool vuelta = razon == Qt::PopupFocusReason || (razon == Qt::ActiveWindowFocusReason && activado_);
        activado_ = true;
        if (!vuelta) EPalabraPasoEnter();
    }
    // The event is never consumed, so the field still takes its focus.
    return QDialog::eventFilter(objeto, evento);
}

void THPALABRAPASO::EPalabraPasoEnter() {
    // Only stations whose touch-screen option is exactly "Si" get the keypad.
    if (OpVentas().PantallaTactilCV.texto() != QLatin1String("Si")) return;
    EntornoUI& entorno = Entorno();
    // A hidden field hands on its caption only.
    if (entorno.PideTeclado) entorno.PideTeclado(EPalabraPaso, QStringLiteral("Palabra Paso|"), EPalabraPaso->pos());
}
