// The routines behind the customer card's fields: the code fields, the tax-identifier check with
// its boxes, the address look-ups from earlier customers, the country list, the bank check digits
// and IBAN, and the earlier fourth observation lines.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCLIENTES.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasClientes.h"
#include "ClienteServidor/Facturacion/negocio/maestros/RutinasCuenta.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

using RutinasCuenta::Vista;

// Shows the text as a warning through the shared message service; the routines below use it for
// rejected identifiers and for notices after an automatic change.
void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

// A column of the row from a routine: the row goes into edit when it was browsing. A failure goes up
// to the field's command, which shows it.
void PonCampo(TIBDataGet& c, const char* campo, const QString& valor) {
    // Nothing is written while the dataset is closed.
    if (!c.active()) return;
    // A browsing dataset with no row has nothing to edit, so the value is dropped; a row already
    // in insert or edit is written without changing state.
    if (c.state() == fb::DataSetState::Browse) {
        if (c.isEmpty()) return;
        c.Modifica();
    }
    c.fieldByName(QLatin1String(campo)).setString(valor);
}

// Reads a column as trimmed text, giving an empty string when the dataset is closed or has no such
// column, so callers can test for emptiness instead of handling a missing field.
QString Texto(const TIBDataGet& c, const char* campo) {
    const fb::Field* f = c.active() ? c.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

}  // namespace

// Each page action and each advance button hands Pagina a page and a control that sits on that
// page, so the menu and the buttons reach a page the same way.
void THCLIENTES::ConectaCampos() {
    connect(AFiscales, &QAction::triggered, this, [this] { Pagina(TFiscales, ENif); });
    connect(AComerciales, &QAction::triggered, this, [this] { Pagina(TComerciales, EDenEnvio); });
    connect(AOtrosComerciales, &QAction::triggered, this, [this] { Pagina(TOtrosComerciales, CSubCoste); });
    connect(AFin, &QAction::triggered, this, [this] { Pagina(TFin, BOk); });
    connect(APaginaObservaciones, &QAction::triggered, this, [this] { Pagina(TObservaciones, EMemo); });
    connect(ABuscar, &QAction::triggered, this, [this] { ABuscarExecute(); });
    connect(BAvanza1, &QPushButton::clicked, this, [this] { Pagina(TComerciales, EDenEnvio); });
    connect(BAvanza2, &QPushButton::clicked, this, [this] { Pagina(TOtrosComerciales, CSubCoste); });
    connect(BAvanza3, &QPushButton::clicked, this, [this] { Pagina(TFin, BOk); });
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    connect(BGrabar, &QPushButton::clicked, this, [this] { BGrabarClick(); });
    connect(BCancelar, &QPushButton::clicked, this, [this] { Escape(); });
    connect(BGrabarPeluqueria, &QPushButton::clicked, this, [this] { BGrabarPeluqueriaClick(); });
    connect(BIban, &QPushButton::clicked, this, [this] { BIbanClick(); });

    // The exit and enter hooks below run the business rules for the code and account fields, the
    // tax identifier and the check digits.
    ECodigo->OnExit = [this](QObject*) { ECodigoExit(); };
    ECodigoContable->OnExit = [this](QObject*) { ECodigoContableExit(); };
    ACodigo->OnExit = [this](QObject*) { ACodigoExit(); };
    ENif->OnExit = [this](QObject*) { ENifExit(); };
    EDigitoControl->OnEnter = [this](QObject*) { EDigitoControlEnter(); };
    ECodigoPais->AlBuscar = [this](QObject*) { ECodigoPaisBuscar(); };
    // The search key on the fourth observation line goes through ABuscar, which acts only while
    // that line has focus.
    EObservaciones4->AlBuscar = [this](QObject*) { ABuscar->trigger(); };
    // The tax identifier is typed in capitals.
    for (TIBGet* e : {ENif, EPNif, ANif}) e->OnKeyPress = [](QObject*, QChar& tecla) { tecla = tecla.toUpper(); };
}

// Focus lost to a popup or to another window is not treated as leaving a field, so opening a
// drop-down or switching windows does not close the lists or clear the account code. A focus-out
// always returns false, so the widget still gets the event.
bool THCLIENTES::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        if (razon == Qt::PopupFocusReason || razon == Qt::ActiveWindowFocusReason) return false;
        // Leaving a drop-down that is laid over a field writes the chosen entry into the row.
        if (objeto == CPaises) CPaisesExit();
        if (objeto == CObs4) CObs4Exit();
        // A code that reads as 0 asks for the next account: the field's own check of short codes
        // must not see it.
        if (objeto == ECodigoContable && Editando() && Cuentas().state() == fb::DataSetState::Insert) {
            const QString t = ECodigoContable->text().trimmed();
            if (!t.isEmpty() && t.size() <= 3 && t.count(QLatin1Char('0')) == t.size()) ECodigoContable->clear();
        }
        return false;
    }
    return FichaDialogo::eventFilter(objeto, e);
}

// Enter and Return count only without modifiers; the keypad flag is masked out first, so keypad
// Enter qualifies. Every other key goes to FormKeyDown.
bool THCLIENTES::TeclaFicha(QObject* destino, QKeyEvent& tecla) {
    auto* w = static_cast<QWidget*>(destino);
    const Qt::KeyboardModifiers shift = tecla.modifiers() & ~Qt::KeypadModifier;
    if ((tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter) && shift == Qt::NoModifier) {
        // For the two tax-identifier fields the result is the negation of the check, so a rejected
        // identifier returns true; the address and name fields always return false after their
        // look-up.
        if (w == ENif || w == EPNif) return !CompruebaNif(static_cast<TIBGet*>(w));
        if (w == ECodigoPostal) ECodigoPostalIntro();
        if (w == EPoblacion) EPoblacionIntro();
        if (w == EProvincia) EProvinciaIntro();
        if (w == EDenominacion) EDenominacionIntro();
        return false;
    }
    return FormKeyDown(tecla.key(), tecla.modifiers());
}

// ---------------------------------------------------------------------------------------------
// Code fields

void THCLIENTES::ECodigoExit() { reglas_->SalidaNumero(); }

// A failed account rule puts the focus back on the account field, so the user cannot leave it with
// a code the rule rejected.
void THCLIENTES::ECodigoContableExit() {
    if (!reglas_->SalidaCuenta()) ECodigoContable->setFocus(Qt::OtherFocusReason);
}

void THCLIENTES::ACodigoExit() { reglas_->SalidaNumeroAutoVenta(); }

void THCLIENTES::EDenominacionIntro() { reglas_->CuentaPeluqueria(); }

// ---------------------------------------------------------------------------------------------
// Tax identifier

bool THCLIENTES::CompruebaNif(TIBGet* campo) {
    // The field takes the normalised text before the result is judged, so a rejected identifier is
    // also shown in its normalised form. An empty identifier is accepted with no duplicate check,
    // and any result other than empty or correct gives its message and is rejected.
    const RutinasCuenta::ComprobacionNif r = RutinasCuenta::CompruebaNif(campo->text());
    campo->setText(r.Texto);
    switch (r.Resultado) {
        case RutinasCuenta::ResultadoNif::Vacio: return true;
        case RutinasCuenta::ResultadoNif::Correcto: break;
        default: Aviso(RutinasCuenta::MensajeNif(r.Resultado)); return false;
    }
    try {
        // The current account code goes to the look-up along with the identifier. When a duplicate
        // is found, only a Yes answer keeps the identifier.
        if (RutinasCuenta::NifDuplicado(DMFactu().DataFactu, Vista::Clientes, Texto(Cuentas(), "CodigoCuentas"),
                                        r.Texto) &&
            core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Nif ya Existe ..."), core::Botones::SiNo) !=
                core::Respuesta::Si)
            return false;
    } catch (const std::exception& e) {
        // The identifier is not held back by a look-up that could not run: told once, it is kept.
        qCWarning(lcMaestros) << "Nif repetido:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    return true;
}

// Runs only for a row being inserted whose identifier NifExento accepts. The row's VAT type
// becomes "Ex", which is one of the entries in the VAT-type list. The notice appears only when
// that command succeeds.
void THCLIENTES::ENifExit() {
    TIBDataGet& c = Cuentas();
    if (c.state() != fb::DataSetState::Insert || !RutinasCuenta::NifExento(Texto(c, "Nif"))) return;
    if (shell::EjecutaComando(lcMaestros, "Iva exento", [&] { PonCampo(c, "TipoIva", QStringLiteral("Ex")); }))
        Aviso(QStringLiteral("IVA Asignado a Exento ..."));
}

// ---------------------------------------------------------------------------------------------
// Address look-ups from earlier customers

// Each look-up is a command of its own (Enter in the field): a failure is shown once and the field
// keeps what was typed.
void THCLIENTES::CompletaDireccion(const char* comando, const char* campo, const QString& tecleado,
                                   QString (*lee)(fb::Attachment&, Vista, const QString&)) {
    // An empty key starts no look-up, and a blank result never overwrites what the target column
    // holds.
    const QString clave = tecleado.trimmed();
    if (clave.isEmpty()) return;
    shell::EjecutaComando(lcMaestros, comando, [&] {
        const QString valor = lee(DMFactu().DataFactu, Vista::Clientes, clave);
        if (!valor.trimmed().isEmpty()) PonCampo(Cuentas(), campo, valor);
    });
}

// The look-ups chain by Enter: postal code fills the town, town fills the province, and province
// fills the country.
void THCLIENTES::ECodigoPostalIntro() {
    CompletaDireccion("Población del código postal", "Poblacion", ECodigoPostal->text(),
                      RutinasCuenta::PoblacionDePostal);
}

void THCLIENTES::EPoblacionIntro() {
    CompletaDireccion("Provincia de la población", "Provincia", EPoblacion->text(),
                      RutinasCuenta::ProvinciaDePoblacion);
}

void THCLIENTES::EProvinciaIntro() {
    CompletaDireccion("País de la provincia", "Pais", EProvincia->text(), RutinasCuenta::PaisDeProvincia);
}

// ---------------------------------------------------------------------------------------------
// Drop-down lists over a field

bool THCLIENTES::ListaEncima(TCombo2011* lista, TIBGet* campo, const QStringList& items, int indice) {
    // One empty code is kept for each entry, so ListaCodigos is always as long as the list. The
    // list takes the field's position and width in the parent's coordinates and its own preferred
    // height. Focus moves into it, so the focus-out that eventFilter catches later closes it. The
    // result is always true.
    lista->Limpia();
    lista->addItems(items);
    lista->ListaCodigos = QStringList(lista->count(), QString());
    lista->setCurrentIndex(indice);
    lista->setGeometry(campo->x(), campo->y(), campo->width(), lista->sizeHint().height());
    lista->show();
    lista->raise();
    lista->setFocus(Qt::OtherFocusReason);
    return true;
}

void THCLIENTES::ECodigoPaisBuscar() {
    QStringList items;
    // When reading the countries fails, the command has already shown the error and no list opens.
    if (!shell::EjecutaComando(lcMaestros, "Lista de países",
                               [&] { items = RutinasCuenta::LeePaises(RutinasCuenta::FicheroPaises()); }))
        return;
    // A blank entry heads the list, and the default index is looked up in the list that includes
    // it. The list is laid over the country-name field, not over the code field whose search
    // opened it.
    items.prepend(QString());
    ListaEncima(CPaises, EPais, items, RutinasCuenta::IndicePaisPorDefecto(items));
}

void THCLIENTES::CPaisesExit() {
    // A hidden list means the choice was already taken. The list is hidden before anything is
    // written, so a second focus-out does nothing.
    if (CPaises->isHidden()) return;
    const QString item = CPaises->currentText();
    CPaises->hide();
    QString pais, codigo;
    // The entry is split into a country name and a code, and both columns are written within one
    // command.
    RutinasCuenta::PartePais(item, pais, codigo);
    shell::EjecutaComando(lcMaestros, "País elegido", [&] {
        PonCampo(Cuentas(), "Pais", pais);
        PonCampo(Cuentas(), "CodigoPais", codigo);
    });
}

void THCLIENTES::ABuscarExecute() {
    if (QApplication::focusWidget() != EObservaciones4) return;
    QStringList items;
    if (!shell::EjecutaComando(lcMaestros, "Observaciones anteriores", [&] {
            items = RutinasCuenta::ValoresAnterioresObs4(DMFactu().DataFactu, Vista::Clientes);
        }))
        return;
    // An empty result gets one blank entry so the insert at position 1 below stays valid. For
    // example, with no earlier lines and "Ruta 3" typed, the list becomes "" and "Ruta 3", with
    // index 1 chosen.
    if (items.isEmpty()) items << QString();
    // What the line holds stays chosen, also when no earlier customer had it.
    const QString actual = EObservaciones4->text();
    int indice = static_cast<int>(items.indexOf(actual));
    if (indice < 0) {
        items.insert(1, actual);
        indice = 1;
    }
    ListaEncima(CObs4, EObservaciones4, items, indice);
}

void THCLIENTES::CObs4Exit() {
    // As with the country list, hiding first makes repeated focus-outs harmless. A blank choice
    // writes a blank and clears Obs4.
    if (CObs4->isHidden()) return;
    const QString item = CObs4->currentText();
    CObs4->hide();
    shell::EjecutaComando(lcMaestros, "Observaciones elegidas", [&] { PonCampo(Cuentas(), "Obs4", item); });
}

// ---------------------------------------------------------------------------------------------
// Bank data

void THCLIENTES::EDigitoControlEnter() {
    TIBDataGet& c = Cuentas();
    // The check digits are worked out from entity, branch and account only while the card is
    // editing, because entering the read-only digit field is what triggers this.
    if (!Editando()) return;
    shell::EjecutaComando(lcMaestros, "Dígitos de control", [&] {
        PonCampo(c, "DigitoControl",
                 RutinasCuenta::DigitosControl(Texto(c, "EntidadBanco"), Texto(c, "SucursalBanco"),
                                               Texto(c, "CuentaBanco")));
    });
}

void THCLIENTES::BIbanClick() {
    TIBDataGet& c = Cuentas();
    // The button takes no focus: what the bank fields hold is handed over first.
    if (Editando()) emit c.updatingRecord();
    // An empty IBAN from the routine leaves the stored code untouched.
    const QString iban = RutinasCuenta::Iban(Texto(c, "EntidadBanco"), Texto(c, "SucursalBanco"),
                                             Texto(c, "DigitoControl"), Texto(c, "CuentaBanco"));
    if (!iban.isEmpty()) shell::EjecutaComando(lcMaestros, "Iban", [&] { PonCampo(c, "CodigoIban", iban); });
}
