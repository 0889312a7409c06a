/*
 * Builds the unpaid-bill accounting form and turns its fields into an ImpagadosTesoreria::TDatos.
 * The caller fills it with Rellena. An expense percentage or total typed by the user recomputes
 * the total amount on Enter, caught by the event filter, and choosing "Si" in Contabiliza enables
 * the posting date and the expense account. OK runs the program's ImpagadosTesoreria check on
 * Datos() with the application's unpaid concept and period, and accepts only when that check
 * returns no message.
 */
#include "ClienteServidor/Facturacion/treasury/THDATOSIMPAGADO.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// Two decimals with the point swapped for a comma, so a formatted "12.50" is shown as "12,50".
QString Euros(double v) { return fb::formatNumber(v, QStringLiteral("0.00")).replace(u'.', u','); }

double Numero(const TIBEditGet* e) { return FuncionesTexto::TextoToReal(e->text()); }

}  // namespace

THDATOSIMPAGADO::THDATOSIMPAGADO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HDATOSIMPAGADO"));
    setWindowTitle(QStringLiteral("Datos Contables ImPagado"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // Each field allows blanks and becomes a labelled row in the order of the calls, which is the
    // order of the form.
    const auto campo = [&](const char* nombre, TTipoPicture picture, const char* etiqueta) {
        auto* e = new TIBEditGet(this, picture);
        e->setObjectName(QLatin1String(nombre));
        e->PermiteBlanco = true;
        f->addRow(QString::fromUtf8(etiqueta), e);
        return e;
    };
    EImporteOrigen = campo("EImporteOrigen", tpEuros, "Importe Origen");
    ETantoGastos = campo("ETantoGastos", tpEuros, "Tanto Gastos");
    ETotalGastos = campo("ETotalGastos", tpEuros, "Total Gastos");
    ECuentaImpago = campo("ECuentaImpago", tpCtaDetalle, "Cuenta del Impago");
    ECuentaGastos = campo("ECuentaGastos", tpCtaDetalle, "Cuenta Gastos");
    EFecha = campo("EFecha", tpFecha4, "Fecha");
    EImporteTotal = campo("EImporteTotal", tpEuros, "Importe Total");
    ENuevoVencimiento = campo("ENuevoVencimiento", tpFecha6, "Nuevo Vencimiento");
    // Index 0 is "No" and 1 is "Si". The code reads the text, and Rellena resets it to index 0.
    CContabiliza = new QComboBox(this);
    CContabiliza->setObjectName(QStringLiteral("CContabiliza"));
    CContabiliza->addItems({QStringLiteral("No"), QStringLiteral("Si")});
    f->addRow(QStringLiteral("Contabiliza"), CContabiliza);
    EObservaciones = campo("EObservaciones", tpSinPicture, "Observaciones");
    EObservaciones->setMaxLength(50);
    raiz->addLayout(f);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BOk = new QPushButton(QStringLiteral("Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BSalida = new QPushButton(QStringLiteral("Salida"), this);
    BSalida->setObjectName(QStringLiteral("BSalida"));
    botones->addWidget(BOk);
    botones->addWidget(BSalida);
    raiz->addLayout(botones);

    // The default search opens THBUSCARGENERAL over this dialog; the member can be replaced before
    // the search runs.
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    connect(BSalida, &QPushButton::clicked, this, &QDialog::reject);
    connect(CContabiliza, &QComboBox::currentIndexChanged, this, [this] { ContabilizaCambio(); });
    ECuentaGastos->AlBuscar = [this](QObject*) { BuscaCuentaGastos(); };
    // The search key of the remarks field also runs the expense-account search, and its result
    // lands in ECuentaGastos, not in the remarks.
    EObservaciones->AlBuscar = [this](QObject*) { BuscaCuentaGastos(); };
    for (QWidget* w : {static_cast<QWidget*>(ETantoGastos), static_cast<QWidget*>(ETotalGastos)})
        w->installEventFilter(this);
    // The combo was filled before its signal was connected, so this call makes the date and
    // expense account start disabled and empty, matching the initial "No".
    ContabilizaCambio();
}

// Origin and total both start as the charge because no expenses exist yet. An invalid due date
// leaves the field empty. Resetting Contabiliza to "No" clears the date and account through
// ContabilizaCambio, but only when the index actually changes.
void THDATOSIMPAGADO::Rellena(double Cobro, const QString& Tesoreria, const QDate& Vencimiento) {
    EImporteOrigen->setText(Euros(Cobro));
    EImporteTotal->setText(Euros(Cobro));
    ECuentaImpago->setText(Tesoreria.trimmed());
    ENuevoVencimiento->setText(Vencimiento.isValid() ? Vencimiento.toString(QStringLiteral("dd/MM/yy")) : QString());
    ETantoGastos->clear();
    ETotalGastos->clear();
    EObservaciones->clear();
    CContabiliza->setCurrentIndex(0);
}

// Texts are trimmed except the remarks. Contabiliza is true only when "Si" is selected.
ImpagadosTesoreria::TDatos THDATOSIMPAGADO::Datos() const {
    ImpagadosTesoreria::TDatos d;
    d.ImporteOrigen = Numero(EImporteOrigen);
    d.TantoGastos = Numero(ETantoGastos);
    d.TotalGastos = Numero(ETotalGastos);
    d.ImporteTotal = Numero(EImporteTotal);
    d.CuentaImpago = ECuentaImpago->text().trimmed();
    d.CuentaGastos = ECuentaGastos->text().trimmed();
    d.Fecha = EFecha->text().trimmed();
    d.NuevoVencimiento = ENuevoVencimiento->text().trimmed();
    d.Contabiliza = CContabiliza->currentText() == QLatin1String("Si");
    d.Observaciones = EObservaciones->text();
    return d;
}

// A zero percentage leaves the totals as they were. Otherwise ImpagadosTesoreria::Gastos derives
// the expenses; if it gives 3 for an origin of 100, the total becomes "103,00".
void THDATOSIMPAGADO::TantoGastosIntro() {
    const double tanto = Numero(ETantoGastos);
    if (tanto == 0) return;
    const double origen = Numero(EImporteOrigen);
    const double gastos = ImpagadosTesoreria::Gastos(tanto, origen);
    ETotalGastos->setText(Euros(gastos));
    EImporteTotal->setText(Euros(origen + gastos));
}

// Origin plus the expenses typed by hand, overwriting any total derived from the percentage.
void THDATOSIMPAGADO::TotalGastosIntro() {
    EImporteTotal->setText(Euros(Numero(EImporteOrigen) + Numero(ETotalGastos)));
}

void THDATOSIMPAGADO::ContabilizaCambio() {
    const bool si = CContabiliza->currentText() == QLatin1String("Si");
    for (TIBEditGet* e : {EFecha, ECuentaGastos}) {
        e->setEnabled(si);
        // Switching to "No" empties both fields, so Datos hands back no posting date or expense
        // account.
        if (!si) e->clear();
    }
}

// Nothing happens without a searcher or while the account is disabled under "No". Kind 8 is seeded
// with the current account, and an empty result leaves the field untouched.
void THDATOSIMPAGADO::BuscaCuentaGastos() {
    if (!Busca || !ECuentaGastos->isEnabled()) return;
    PeticionBusqueda p;
    p.TipoBusqueda = 8;
    p.CuentaBusqueda = ECuentaGastos->text().trimmed();
    const auto r = Busca(p);
    if (r) ECuentaGastos->setText(r->CuentaBusqueda.texto().trimmed());
}

void THDATOSIMPAGADO::BOkClick() {
    ImpagadosTesoreria::TComprobacion c;
    try {
        // Any message blocks OK, a warning as much as an error. A thrown exception is logged and
        // shown, and the dialog stays open in both cases.
        c = ImpagadosTesoreria::DelPrograma().Comprueba(Datos(), TAp().ConceptoImPagado, TAp().Periodo);
    } catch (const std::exception& e) {
        qCWarning(lcTesoreria, "Impagado sin comprobar: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    if (!c.Mensaje.isEmpty()) {
        core::mensaje(c.Error ? core::TipoMensaje::Error : core::TipoMensaje::Aviso, c.Mensaje);
        return;
    }
    accept();
}

// Enter recomputes the totals, but the event still goes on to QDialog::eventFilter, so the key is
// not consumed here.
bool THDATOSIMPAGADO::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (objeto == ETantoGastos) TantoGastosIntro();
            if (objeto == ETotalGastos) TotalGastosIntro();
        }
    }
    return QDialog::eventFilter(objeto, e);
}

// The registry builds the dialog with the given parent and no prefill; Rellena is left to the
// caller.
void RegistraTHDATOSIMPAGADO() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THDATOSIMPAGADO"),
                                              [](QWidget* padre) -> QWidget* { return new THDATOSIMPAGADO(padre); });
}
