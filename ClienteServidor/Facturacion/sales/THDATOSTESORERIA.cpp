/*
 * Builds the treasury dialog, checks its fields and hands back their values. The constructor lays
 * out six controls in a grid and calls FormCreate, which fills the account and payment-method
 * combos from the database. The dialog filters focus events on those two combos, so the typed
 * account code, the chosen account and the payment method's account follow each other as the focus
 * moves. On Ok, CampoErroneo finds the first wrong visible field and Comprueba gives its message.
 * Only when nothing is wrong are the texts written into DMTeso() and the method code into
 * DMFactu().EnteroBusqueda, before accept().
 */
#include "ClienteServidor/Facturacion/sales/THDATOSTESORERIA.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ObservacionesVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// "dd/mm/yy" (bars optional) naming a day that exists.
bool FechaCorrecta(const QString& texto) {
    // Bars are removed first, so "31/01/24" and "310124" both become six digits. The year is 2000
    // plus the last two digits, so "290223" fails because 2023 is not a leap year, while "290224"
    // passes.
    QString d = texto.trimmed();
    d.remove(u'/');
    if (d.size() != 6) return false;
    for (QChar c : d)
        if (!c.isDigit()) return false;
    return QDate::isValid(2000 + d.mid(4, 2).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

// An amount as typed: digits, one sign, separators and blanks only, and at least one digit.
bool ImporteCorrecto(const QString& texto) {
    // A minus may stand anywhere but only once, while commas, points and blanks may repeat. So
    // "1.234,50" and "-12" pass, "--5" and "12a" fail, and "-" or ", " fail for want of a digit.
    const QString t = texto.trimmed();
    bool digito = false;
    for (QChar c : t) {
        if (c.isDigit())
            digito = true;
        else if (c != u'-' && c != u',' && c != u'.' && c != u' ')
            return false;
    }
    return digito && t.count(u'-') <= 1;
}

// Codes and names of a two-column list into the combo.
void CargaLista(TIBXComboGet* combo, const ObservacionesVentas::Lista& lista) {
    combo->Limpia();
    // Codes and captions are appended in the same order, so item i's code is ListaCodigos[i]; the
    // lookups by index in this file rely on that pairing.
    for (const auto& [codigo, nombre] : lista) {
        combo->ListaCodigos << codigo;
        combo->addItem(nombre);
    }
    // An empty list gets index -1, which means nothing is selected; CBancoExit and BOkClick test
    // for that.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

}  // namespace

THDATOSTESORERIA::THDATOSTESORERIA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HDATOSTESORERIA"));
    setWindowTitle(QStringLiteral("Datos Tesoreria"));

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->setVerticalSpacing(8);
    // The captions sit left of their controls, in this empty column.
    g->setColumnMinimumWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("Observaciones")) + 24);
    g->setColumnStretch(2, 1);
    raiz->addLayout(g);

    // Every text field is built with PermiteBlanco set, so the blank and format checks that decide
    // Ok are the ones in CampoErroneo.
    const auto campo = [this](const char* nombre, TTipoPicture picture, const QString& etiqueta) {
        auto* e = new TIBEditGet(this, picture);
        e->setObjectName(QLatin1String(nombre));
        e->PermiteBlanco = true;
        e->Etiqueta = etiqueta;
        e->CreaEtiqueta();
        return e;
    };
    const auto lista = [this](const char* nombre, const QString& etiqueta) {
        auto* c = new TIBXComboGet(this);
        c->setObjectName(QLatin1String(nombre));
        c->Etiqueta = etiqueta;
        c->Loaded();
        // This dialog filters each combo's events, which is how their focus-in and focus-out reach
        // CBancoEnter, CBancoExit and CFormasPagoExit.
        c->installEventFilter(this);
        return c;
    };
    // The width of nine zeros plus padding; the combos take three times this and the amount field
    // 16 pixels more.
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 24;

    EFecha = campo("EFecha", tpFecha6, QStringLiteral("Fecha"));
    EFecha->setFixedWidth(ancho);
    g->addWidget(EFecha, 0, 1);
    ETesoreria = campo("ETesoreria", tpCtaDetalle, QStringLiteral("Código"));
    ETesoreria->setFixedWidth(ancho);
    // After the field's own exit step, which completes the code.
    ETesoreria->OnExit = [this](QObject*) { ETesoreriaExit(); };
    g->addWidget(ETesoreria, 1, 1);
    CBanco = lista("CBanco", QStringLiteral("Tesorería"));
    CBanco->setMinimumWidth(ancho * 3);
    g->addWidget(CBanco, 2, 1, 1, 2);
    EObservaciones = campo("EObservaciones", tpSinPicture, QStringLiteral("Observaciones"));
    EObservaciones->setMaxLength(50);
    g->addWidget(EObservaciones, 3, 1, 1, 2);
    ECobradoPagado = campo("ECobradoPagado", tpEuros, QStringLiteral("COBRADO"));
    ECobradoPagado->setFixedWidth(ancho + 16);
    g->addWidget(ECobradoPagado, 4, 1);
    CFormasPago = lista("CFormasPago", QStringLiteral("Formas Pago"));
    CFormasPago->setMinimumWidth(ancho * 3);
    g->addWidget(CFormasPago, 5, 1, 1, 2);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BOk = new QPushButton(QStringLiteral("Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    // With auto-default off, the Ok button never becomes the dialog's default button through
    // focus, so Return typed in a field does not press it.
    BOk->setAutoDefault(false);
    botones->addWidget(BOk);
    raiz->addLayout(botones);
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });

    // FormCreate runs last because it fills the combos created above.
    FormCreate();
}

void THDATOSTESORERIA::FormCreate() {
    try {
        // Both lists load inside one try, so a failure reading the banks also leaves the payment
        // methods unloaded; the error goes to TrataErrorBaseDatos and the dialog still opens.
        CargaLista(CBanco, ObservacionesVentas::Bancos(DMFactu().DataFactu));
        CargaLista(CFormasPago, ObservacionesVentas::FormasPago(DMFactu().DataFactu));
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
}

void THDATOSTESORERIA::SeleccionaCuenta(const QString& codigo) {
    // An unlisted code gives indexOf -1, which clears the selection instead of leaving an account
    // that does not match the code.
    CBanco->setCurrentIndex(int(CBanco->ListaCodigos.indexOf(codigo.trimmed())));
}

void THDATOSTESORERIA::CBancoEnter() {
    // A blank code leaves the current account as chosen.
    if (!ETesoreria->text().trimmed().isEmpty()) SeleccionaCuenta(ETesoreria->text());
}

void THDATOSTESORERIA::CBancoExit() {
    // With no account chosen (a code that is not listed) the typed code stays.
    const QString codigo = CBanco->CodigoSeleccionado();
    if (CBanco->currentIndex() >= 0 && !codigo.isEmpty()) ETesoreria->setText(codigo);
}

void THDATOSTESORERIA::ETesoreriaExit() { SeleccionaCuenta(ETesoreria->text()); }

void THDATOSTESORERIA::CFormasPagoExit() {
    const QString forma = CFormasPago->CodigoSeleccionado();
    QString cuenta;
    if (!forma.isEmpty()) {
        try {
            // The method's code is converted to an integer to look up that method's treasury
            // account.
            cuenta = ObservacionesVentas::TesoreriaFormaPago(DMFactu().DataFactu, TIBFunciones::TextoToEntero(forma));
        } catch (const fb::Error& e) {
            // A lookup only: the account chosen stays.
            qCWarning(lcVentas, "Tesorería de la forma de pago %s sin leer: %s", qUtf8Printable(forma),
                      qUtf8Printable(e.message()));
            return;
        }
    }
    // If the method's account is listed it is selected; otherwise, a blank method included, the
    // first account is chosen. With three accounts and no match the index is 0; with an empty list
    // it stays -1.
    const int i = int(CBanco->ListaCodigos.indexOf(cuenta));
    CBanco->setCurrentIndex(i >= 0 || CBanco->count() == 0 ? i : 0);
}

QWidget* THDATOSTESORERIA::CampoErroneo() const {
    // Checks run in field order and skip hidden fields, so a caller that hides the date is not
    // stopped by its content.
    if (!EFecha->isHidden() && !FechaCorrecta(EFecha->text())) return EFecha;
    if (!ETesoreria->isHidden() && ETesoreria->text().trimmed().isEmpty()) return ETesoreria;
    if (!ECobradoPagado->isHidden() && !ImporteCorrecto(ECobradoPagado->text())) return ECobradoPagado;
    return nullptr;
}

QString THDATOSTESORERIA::Comprueba() const {
    const QWidget* w = CampoErroneo();
    // Comprueba maps CampoErroneo's answer to text, so the message shown and the field that gets
    // focus in BOkClick name the same control.
    if (w == EFecha) return QStringLiteral("Fecha Incorrecta ...");
    if (w == ETesoreria) return QStringLiteral("Cuenta de Tesoreria Incorrecta ...");
    if (w == ECobradoPagado) return QStringLiteral("Importe Incorrecto ...");
    return QString();
}

bool THDATOSTESORERIA::BOkClick() {
    const QString error = Comprueba();
    if (!error.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, error);
        if (QWidget* w = CampoErroneo()) w->setFocus();
        return false;
    }
    TDMTeso& teso = DMTeso();
    // The date keeps its bars and is only trimmed; the remarks are stored untrimmed, and the
    // amount goes through TextoToReal.
    teso.FechaTesoreria = EFecha->text().trimmed();
    teso.CuentaTesoreria = ETesoreria->text().trimmed();
    teso.ObservacionesTesoreria = EObservaciones->text();
    teso.ImporteTesoreria = TIBFunciones::TextoToReal(ECobradoPagado->text());
    // An empty list of methods leaves the search field as it was.
    if (CFormasPago->currentIndex() >= 0)
        DMFactu().EnteroBusqueda = TIBFunciones::TextoToEntero(CFormasPago->CodigoSeleccionado());
    accept();
    return true;
}

bool THDATOSTESORERIA::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    // Only focus events on the two combos trigger anything, and every event still goes on to
    // QDialog's filter, so normal handling is not blocked.
    if (tipo == QEvent::FocusIn && objeto == CBanco) CBancoEnter();
    if (tipo == QEvent::FocusOut) {
        if (objeto == CBanco) CBancoExit();
        if (objeto == CFormasPago) CFormasPagoExit();
    }
    return QDialog::eventFilter(objeto, evento);
}

void RegistraTHDATOSTESORERIA() {
    // The factory lets the form registry build this dialog by its class name under a given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THDATOSTESORERIA"),
                                              [](QWidget* padre) -> QWidget* { return new THDATOSTESORERIA(padre); });
}
