/*
 * Builds and runs the bank card. It has a code and denomination panel, one page of bank data laid
 * out as labelled lines of fields bound to SDatos, and a Fin page with the save button. Field
 * handlers compute the check digit on entry, tidy the suffix on exit, search the pending-items
 * account and check the risk account on Enter. They write through Pon, which changes the row only
 * while editing. Checks and conversions go to a ReglasBanco built over DMFactu. Valida turns its
 * failure into a page and a field to focus, Pasos gives the family save its key, queries and extra
 * columns, and the code ends up in DMFactu().CuentaBusqueda.
 */
#include "ClienteServidor/Facturacion/tables/THBANCO.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/CamposFicha.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/ReglasBanco.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"

namespace {

// Items shared by the cheque and promissory-note selectors: an empty choice first, then the digits
// 1 to 9.
const QStringList& Formatos() {
    // Function-local static, so the list is built on the first call and the same object is
    // returned after that.
    static const QStringList f{QString(),           QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                               QStringLiteral("8"), QStringLiteral("9")};
    return f;
}

}  // namespace

THBANCO::THBANCO(QWidget* parent)
    : FichaFamilia(DMVistas().VBanco, QStringLiteral("HBANCO"), parent),
      reglas_(std::make_unique<ReglasBanco>(DMFactu())) {
    setWindowTitle(QStringLiteral("Mantenimiento Bancos"));
    // Default search of kind 8, replaceable before use; it gives the chosen row, or nothing when
    // the search is cancelled.
    BuscaCuenta = [](QWidget* padre) {
        PeticionBusqueda p;
        p.TipoBusqueda = 8;
        return THBUSCARGENERAL::Busca(p, padre);
    };
    // Reads the company option on every call, not once at construction, so a change made after the
    // card opens is still seen.
    RiesgoBancario = [] { return TIBFunciones::EsSi(TAp().RiesgoBancario); };
    ECodigo = CampoPanel("ECodigo", QStringLiteral("CodigoBanco"), QStringLiteral("Código"), 110);
    EDenominacion = CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));
    // The data page must exist before CreaMenu, because the menu entry points at TBanco and at
    // ENif for focus.
    TBanco = CreaBanco();
    // CreaFin comes before the menu for the same reason: the second entry needs TFin and BGrabar.
    CreaFin(QStringLiteral("Grabar"));
    CreaMenu(QStringLiteral("&Menu Banco"),
             {{QStringLiteral("Datos Banco"), TBanco, ENif}, {QStringLiteral("Fin"), TFin, BGrabar}});
    FinConEnd = true;
    CancelaConMovimiento = true;
    // Termina runs after every page and menu entry has been created.
    Termina();
    MuestraPagina(TBanco, nullptr);
    resize(620, 560);
}

THBANCO::~THBANCO() = default;

QWidget* THBANCO::CreaBanco() {
    using namespace camposficha;
    // The page is built before the handlers are attached at the end, because the lambdas refer to
    // fields that must already exist.
    QWidget* pagina = Pagina("TBanco", QStringLiteral("Banco"));
    auto* contenido = new QWidget(pagina);
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(0, 0, 0, 0);
    auto* marco = new QGroupBox(QStringLiteral(" Datos Banco "), contenido);
    auto* g = new QGridLayout(marco);
    g->setVerticalSpacing(3);
    // Column 0 holds the labels; column 1 holds one horizontal layout for each line.
    g->setColumnMinimumWidth(0, 120);
    int fila = 0;
    // A line: its label, then its fields left to right.
    const auto linea = [&](const QString& texto, std::initializer_list<QWidget*> campos) {
        // Each call uses the current fila and then moves it on by one, so the order of the linea
        // calls gives the order of the rows.
        Etiqueta(g, fila, texto);
        auto* h = new QHBoxLayout;
        bool crece = false;
        for (QWidget* c : campos) {
            // A field of no fixed width takes the rest of the line.
            const bool libre = c->minimumWidth() != c->maximumWidth();
            h->addWidget(c, libre ? 1 : 0);
            crece = crece || libre;
        }
        // When every field on the line is fixed, a trailing stretch keeps them packed to the left.
        // In the Población line, the 70-wide postcode stays fixed and the town takes the rest, so
        // no stretch is added.
        if (!crece) h->addStretch(1);
        g->addLayout(h, fila++, 1);
    };
    const auto campo = [&](const char* nombre, const char* columna, int ancho = 0) {
        return camposficha::Campo(marco, SDatos, nombre, QLatin1String(columna), ancho);
    };
    ENif = campo("ENif", "Nif", 140);
    linea(QStringLiteral("Nif"), {ENif});
    EDireccion = campo("EDireccion", "Direccion");
    linea(QStringLiteral("Direccion"), {EDireccion});
    EPostal = campo("EPostal", "Postal", 70);
    EPoblacion = campo("EPoblacion", "Poblacion");
    linea(QStringLiteral("Población"), {EPostal, EPoblacion});
    ETelefono = campo("ETelefono", "Telefono", 140);
    linea(QStringLiteral("Telefono"), {ETelefono});
    EPartidaPendiente = campo("EPartidaPendiente", "PartidaPendiente", 110);
    EIdentificativo = campo("EIdentificativo", "Identificativo");
    linea(QStringLiteral("N43 / Identificativo"), {EPartidaPendiente, EIdentificativo});
    ECuenta = campo("ECuenta", "Cuenta", 120);
    linea(QStringLiteral("Cuenta"), {ECuenta});
    EEntidad = campo("EEntidad", "Entidad", 60);
    ESucursal = campo("ESucursal", "Sucursal", 60);
    EDigitoControl = campo("EDigitoControl", "DigitoControl", 40);
    linea(QStringLiteral("Entidad"), {EEntidad, ESucursal, EDigitoControl});
    ECuentaRiesgo = campo("ECuentaRiesgo", "CuentaRiesgo", 110);
    EDiasRiesgo = campo("EDiasRiesgo", "DiasRiesgo", 60);
    linea(QStringLiteral("Cta Riesgo/Dias"), {ECuentaRiesgo, EDiasRiesgo});
    ESufijo = campo("ESufijo", "Sufijo", 70);
    linea(QStringLiteral("Sufijo"), {ESufijo});
    CFormatoTalon = Selector(marco, SDatos, "CFormatoTalon", QStringLiteral("FormatoTalon"), Formatos(), 60);
    CFormatoPagare = Selector(marco, SDatos, "CFormatoPagare", QStringLiteral("FormatoPagare"), Formatos(), 60);
    auto* tarifa = new QLabel(QStringLiteral("  Tárifa "), marco);
    tarifa->setFixedWidth(tarifa->sizeHint().width());
    linea(QStringLiteral("Form. Talón/Pagaré"), {CFormatoTalon, tarifa, CFormatoPagare});
    EAutorizado = campo("EAutorizado", "Autorizado");
    linea(QStringLiteral("Autorizado"), {EAutorizado});
    // Creates EObservaciones1 to EObservaciones4 on columns Obs1 to Obs4; only the first line gets
    // the "Observaciones" label.
    for (int i = 1; i <= 4; ++i) {
        const QByteArray nombre = "EObservaciones" + QByteArray::number(i);
        const QByteArray columna = "Obs" + QByteArray::number(i);
        EObservaciones << campo(nombre.constData(), columna.constData());
        linea(i == 1 ? QStringLiteral("Observaciones") : QString(), {EObservaciones.last()});
    }
    // The empty row after the last line takes the spare height, so the lines stay together at the
    // top of the frame.
    g->setRowStretch(fila, 1);
    v->addWidget(marco, 1);

    BAvPag = AvPagAlPie(contenido, v);
    Rejilla(pagina)->addWidget(contenido, 0, 0, 1, -1);

    // The handlers are attached last, once every field they read or write exists.
    EDigitoControl->OnEnter = [this](QObject*) { EDigitoControlEnter(); };
    ESufijo->OnExit = [this](QObject*) { ESufijoExit(); };
    EPartidaPendiente->AlBuscar = [this](QObject*) { EPartidaPendienteBuscar(); };
    return pagina;
}

void THBANCO::Pon(TIBGet* campo, const QString& valor) {
    // The widget always shows the value.
    campo->setText(valor);
    // The row's column, named by the widget's DataField, is written only while the dataset is
    // editing; outside editing only the screen changes.
    if (Editando()) Conjunto().fieldByName(campo->DataField()).setString(valor);
}

// ---------------------------------------------------------------------------------------------
// Handlers

void THBANCO::SalidaCodigo() {
    // The code panel's exit check goes to the bank rules, keyed on the CodigoBanco column.
    SalidaCodigoRegla([this](const QString& t) { return reglas_->SalidaCodigo(t); }, QStringLiteral("CodigoBanco"));
}

bool THBANCO::ECuentaRiesgoIntro() {
    // The rules return an empty optional to refuse the account, or the account to keep, which may
    // be a reworked form of what was typed.
    const auto cuenta = reglas_->CuentaRiesgo(ECuentaRiesgo->text(), RiesgoBancario());
    if (!cuenta) {
        // On a refusal, the data page is shown with the focus on the risk account. The false
        // result makes eventFilter swallow the Enter.
        MuestraPagina(TBanco, ECuentaRiesgo);
        return false;
    }
    // The account is written back only when the rules changed it, so an unchanged entry leaves the
    // row untouched.
    if (*cuenta != ECuentaRiesgo->text()) Pon(ECuentaRiesgo, *cuenta);
    return true;
}

void THBANCO::EDigitoControlEnter() {
    if (!Editando()) return;
    // Computed from the entity, branch and account exactly as they are typed, each time the
    // check-digit field gets focus while editing.
    Pon(EDigitoControl, ReglasBanco::DigitoControl(EEntidad->text(), ESucursal->text(), ECuenta->text()));
}

void THBANCO::ESufijoExit() {
    if (!Editando()) return;
    try {
        // The rules may rewrite the suffix or throw. The value is written back only when it
        // changed.
        const QString sufijo = ReglasBanco::Sufijo(ESufijo->text());
        if (sufijo != ESufijo->text()) Pon(ESufijo, sufijo);
    } catch (const std::exception& e) {
        // A throw is logged and the field keeps the text as typed; the exit itself is never
        // blocked.
        qCWarning(lcTablas) << "Sufijo del banco sin escribir:" << e.what();
    }
}

void THBANCO::EPartidaPendienteBuscar() {
    // With no search function set, or with a cancelled search, the field is left alone.
    if (const auto r = BuscaCuenta ? BuscaCuenta(this) : std::nullopt) Pon(EPartidaPendiente, r->CuentaBusqueda);
    // The focus comes back to the field whether or not a row was chosen.
    EPartidaPendiente->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// The save

bool THBANCO::Valida() {
    using F = ReglasBanco::Fallo;
    const F fallo =
        ReglasBanco::Valida(EDenominacion->text(), ECodigo->text(), RiesgoBancario(), ECuentaRiesgo->text());
    switch (fallo) {
        // The denomination is on the panel, not on a page, so no page is passed and only the field
        // gets the focus.
        case F::Nombre: return Rehusa(ReglasBanco::TextoFallo(fallo), nullptr, EDenominacion);
        case F::Codigo:
        // A bad code and a code that is too high both send the user back to the code field on the
        // data page.
        case F::Mayor: return Rehusa(ReglasBanco::TextoFallo(fallo), TBanco, ECodigo);
        case F::Riesgo: return Rehusa(ReglasBanco::TextoFallo(fallo), TBanco, ECuentaRiesgo);
        case F::Ninguno: break;
    }
    return true;
}

QString THBANCO::CodigoGrabacion() {
    // The trimmed code is both the key for the save and the account the searches start from.
    const QString codigo = ECodigo->text().trimmed();
    DMFactu().CuentaBusqueda = codigo;
    return codigo;
}

PasosGrabacion THBANCO::Pasos() {
    PasosGrabacion p;
    p.campoClave = QStringLiteral("CodigoBanco");
    // The bank save asks for inserta, and the rules' Libera is what frees the code.
    p.inserta = true;
    p.libera = [this](const QString& codigo) { return reglas_->Libera(codigo); };
    // Reads the saved row back by its code, bound to :InCodigo.
    p.reseleccion = [](const QString&) {
        return QStringList{QStringLiteral("Select * From VBanco"), QStringLiteral("where CodigoBanco = :InCodigo")};
    };
    // The selector texts are captured now, when Pasos runs, not later when completa is called.
    const QString talon = CFormatoTalon->currentText();
    const QString pagare = CFormatoPagare->currentText();
    p.completa = [talon, pagare](TIBDataGet& d, bool alta, QString&) {
        // Masa is always set to "D". Periodo is set from TAp only when the row is new, so an edit
        // keeps its period.
        d.fieldByName(QStringLiteral("Masa")).setString(QStringLiteral("D"));
        d.fieldByName(QStringLiteral("FormatoTalon")).setString(talon);
        d.fieldByName(QStringLiteral("FormatoPagare")).setString(pagare);
        if (alta) d.fieldByName(QStringLiteral("Periodo")).setString(TAp().Periodo);
    };
    // Moves to the first named bank whose code is at or after the given code, in code order.
    p.reposicion = [](const QString&) {
        return QStringList{QStringLiteral("Select * From VBanco"), QStringLiteral("where Denominacion is not null"),
                           QStringLiteral("  and CodigoBanco >= :InCodigo"), QStringLiteral("Order By CodigoBanco")};
    };
    return p;
}

// After the save, the search account holds the code that was actually stored, which may differ
// from the one typed.
void THBANCO::Grabado(const QString& codigo) { DMFactu().CuentaBusqueda = codigo; }

// The card filters the whole application's events (its key preview), so its controls need no
// filter of their own.
bool THBANCO::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == ECuentaRiesgo && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Only a refused Enter is swallowed. An accepted one goes on to the base filter like any
        // other key.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !ECuentaRiesgoIntro()) return true;
    }
    return FichaFamilia::eventFilter(objeto, e);
}

void RegistraTHBANCO() {
    // Makes the card openable by its name "THBANCO"; each call of the factory builds a new card
    // under the given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THBANCO"),
                                              [](QWidget* padre) -> QWidget* { return new THBANCO(padre); });
}
