/*
 * Builds the remittance dialog and writes its values into the treasury data module on OK. The bank
 * combo comes from DatosRemesa::Bancos, with each entry carrying the account code as data. It is
 * kept in step with the Tesoreria field through focus events: entering the combo selects the typed
 * account, leaving the combo copies its account back, and leaving the field reselects. OK first
 * asks DatosRemesa::Rechazo for a refusal text and only when there is none writes RemesaNumero,
 * RemesaFecha and RemesaTesoreria.
 */
#include "ClienteServidor/Facturacion/treasury/THDATOSREMESA.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/DatosRemesa.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "IBObjetos/core/ServicioMensajes.h"

THDATOSREMESA::THDATOSREMESA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HDATOSREMESA"));
    setWindowTitle(QStringLiteral("Datos Remesa"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    ENumeroRemesa = new QLineEdit(this);
    ENumeroRemesa->setObjectName(QStringLiteral("ENumeroRemesa"));
    CBanco = new QComboBox(this);
    CBanco->setObjectName(QStringLiteral("CBanco"));
    ETesoreria = new QLineEdit(this);
    ETesoreria->setObjectName(QStringLiteral("ETesoreria"));
    // At most nine digits, the same length kept by the left(9) cut in BOkClick.
    ETesoreria->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this));
    EFechaRemesa = new QLineEdit(this);
    EFechaRemesa->setObjectName(QStringLiteral("EFechaRemesa"));
    // Because of the mask, an untouched date still reads back with its slashes, which
    // EFechaRemesaEnter strips before testing for emptiness.
    EFechaRemesa->setInputMask(QStringLiteral("99/99/99;_"));
    BOk = new QPushButton(QStringLiteral("Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    // Enter must not press OK; keyPressEvent turns it into a move to the next field.
    BOk->setAutoDefault(false);
    f->addRow(QStringLiteral("Numero Remesa"), ENumeroRemesa);
    f->addRow(QStringLiteral("Banco"), CBanco);
    f->addRow(QStringLiteral("Tesoreria"), ETesoreria);
    f->addRow(QStringLiteral("Fecha Remesa"), EFechaRemesa);
    raiz->addLayout(f);
    raiz->addWidget(BOk, 0, Qt::AlignRight);
    // The filter receives the focus events that keep bank and account in step, and the Enter key
    // of the date.
    for (QWidget* w : {static_cast<QWidget*>(ENumeroRemesa), static_cast<QWidget*>(CBanco),
                       static_cast<QWidget*>(ETesoreria), static_cast<QWidget*>(EFechaRemesa)})
        w->installEventFilter(this);
    connect(BOk, &QPushButton::clicked, this, &THDATOSREMESA::BOkClick);
    CargaBancos();
}

void THDATOSREMESA::CargaBancos() {
    // The first bank is preselected whenever any was loaded.
    shell::EjecutaComando(lcTesoreria, "Datos Remesa, bancos", [this] {
        for (const DatosRemesa::Banco& b : DatosRemesa::Bancos(DMFactu().DataFactu))
            CBanco->addItem(b.Denominacion, b.Codigo);
        if (CBanco->count() > 0) CBanco->setCurrentIndex(0);
    });
}

void THDATOSREMESA::SeleccionaCuenta(const QString& Cuenta) {
    // findData gives -1 for an unknown account, which leaves the combo with no selection;
    // CBancoExit then leaves the typed account as it is.
    CBanco->setCurrentIndex(CBanco->findData(Cuenta.trimmed()));
}

void THDATOSREMESA::CBancoEnter() {
    // An empty field leaves the combo's selection as it was.
    if (!ETesoreria->text().trimmed().isEmpty()) SeleccionaCuenta(ETesoreria->text());
}

void THDATOSREMESA::CBancoExit() {
    // With no selection the typed account is kept rather than cleared.
    if (CBanco->currentIndex() >= 0) ETesoreria->setText(CBanco->currentData().toString());
}

void THDATOSREMESA::ETesoreriaExit() { SeleccionaCuenta(ETesoreria->text()); }

// Only a date with nothing typed, once the slashes are removed and the text trimmed, is refused
// here. A partial date passes on to the checks in BOkClick.
bool THDATOSREMESA::EFechaRemesaEnter() {
    QString f = EFechaRemesa->text();
    f.remove(QLatin1Char('/'));
    if (!f.trimmed().isEmpty()) return true;
    core::mensaje(core::TipoMensaje::Error, DatosRemesa::kFechaNoValida);
    EFechaRemesa->setFocus(Qt::OtherFocusReason);
    return false;
}

void THDATOSREMESA::BOkClick() {
    // On a refusal the dialog stays open and no remittance field of the treasury module is
    // written.
    const QString rechazo = DatosRemesa::Rechazo(EFechaRemesa->text(), ETesoreria->text());
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        return;
    }
    TDMTeso& teso = DMTeso();
    teso.RemesaNumero = DatosRemesa::Numero(ENumeroRemesa->text());
    // The first eight characters are the masked dd/mm/yy text with its slashes.
    teso.RemesaFecha = EFechaRemesa->text().left(8);
    teso.RemesaTesoreria = ETesoreria->text().trimmed().left(9);
    accept();
}

bool THDATOSREMESA::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == CBanco && e->type() == QEvent::FocusIn) CBancoEnter();
    if (objeto == CBanco && e->type() == QEvent::FocusOut) CBancoExit();
    if (objeto == ETesoreria && e->type() == QEvent::FocusOut) ETesoreriaExit();
    if (objeto == EFechaRemesa && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // A refused date swallows the key so the focus stays on the date. Every other event goes
        // on to QDialog::eventFilter.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !EFechaRemesaEnter()) return true;
    }
    return QDialog::eventFilter(objeto, e);
}

void THDATOSREMESA::keyPressEvent(QKeyEvent* e) {
    // Enter moves on as the typed fields do; Esc leaves without handing anything back.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Registered through RegistraForma, with no setup beyond the constructor's bank load.
void RegistraTHDATOSREMESA() {
    RegistroFormularios::instancia().RegistraForma<THDATOSREMESA>(QStringLiteral("THDATOSREMESA"));
}
