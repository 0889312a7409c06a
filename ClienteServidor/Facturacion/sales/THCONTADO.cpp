/*
 * Implements the cash-sale customer form: identity, address and contact edits, plus an amount
 * shown only when TextilTX is "Si". Each show rereads the stored cash data into DatosContado and
 * fills the edits. Buscar or Ctrl+B lets the user pick a customer and overwrites the entry from
 * ReglasContado::LeeCliente. Validar gathers the entry and calls ReglasContado::Valida with the
 * dialog's TipoDocumento, Actuales, DatosContado and EntregaACuenta. It accepts only when that
 * succeeds, while Cancelar rejects without validating.
 */
#include "ClienteServidor/Facturacion/sales/THCONTADO.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBEditGet.h"

THCONTADO::THCONTADO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HCONTADO"));
    setWindowTitle(QStringLiteral("Facturas Contado"));

    auto* raiz = new QVBoxLayout(this);
    LTitulo = new QLabel(QStringLiteral("Mantenimiento Datos Facturas Contado"), this);
    QFont grande = LTitulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 2);
    LTitulo->setFont(grande);
    raiz->addWidget(LTitulo);

    auto* g = new QGridLayout;
    g->setColumnStretch(1, 1);
    raiz->addLayout(g);
    int fila = 0;
    // Each edit has its picture and PermiteBlanco set, so it may be left empty.
    const auto campo = [&](const char* nombre, TTipoPicture picture = tpSinPicture) {
        auto* e = new TIBEditGet(this, picture);
        e->setObjectName(QLatin1String(nombre));
        e->PermiteBlanco = true;
        return e;
    };
    // Adds the label in column 0 and the controls in one horizontal row in column 1. In a row with
    // several controls the first gets stretch 0; for example, the postal code keeps its width and
    // the town takes the rest. The label's buddy is the first control.
    const auto pon = [&](const QString& titulo, std::initializer_list<QWidget*> controles) {
        auto* etiqueta = new QLabel(titulo, this);
        g->addWidget(etiqueta, fila, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : controles) h->addWidget(w, w == *controles.begin() && controles.size() > 1 ? 0 : 1);
        g->addLayout(h, fila++, 1);
        if (controles.size() > 0) etiqueta->setBuddy(*controles.begin());
    };
    ENif = campo("ENif");
    ENif->setMaxLength(15);
    pon(QStringLiteral("NIF"), {ENif});
    EDenominacion = campo("EDenominacion");
    pon(QStringLiteral("Denominación"), {EDenominacion});
    EDireccion = campo("EDireccion");
    pon(QStringLiteral("Dirección"), {EDireccion});
    EPostal = campo("EPostal");
    EPostal->setMaxLength(6);
    // Width of seven zeros plus 12 pixels, enough for the six-character code.
    EPostal->setFixedWidth(EPostal->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    EPoblacion = campo("EPoblacion");
    pon(QStringLiteral("Posta/Poblacion"), {EPostal, EPoblacion});
    EProvincia = campo("EProvincia");
    pon(QStringLiteral("Provincia"), {EProvincia});
    ETelefono = campo("ETelefono");
    pon(QStringLiteral("Teléfono"), {ETelefono});
    EFax = campo("EFax");
    pon(QStringLiteral("Fax"), {EFax});
    EMail = campo("EMail");
    pon(QStringLiteral("Contacto / EMail"), {EMail});
    // The amount's caption is blanked even where it shows: only the textile trade uses it.
    EAcuenta = campo("EAcuenta", tpEuros);
    EAcuenta->setAlignment(Qt::AlignRight);
    // Placed without pon, so the amount has no label and sits at the left of column 1.
    g->addWidget(EAcuenta, fila++, 1, Qt::AlignLeft);
    EAcuenta->setVisible(OpModulos().TextilTX.texto() == QLatin1String("Si"));

    auto* botones = new QHBoxLayout;
    BBuscar = new QPushButton(QStringLiteral("Buscar"), this);
    BBuscar->setObjectName(QStringLiteral("BBuscar"));
    BOk = new QPushButton(QStringLiteral("Validar"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BCancelar->setObjectName(QStringLiteral("BCancelar"));
    // With autoDefault off, Enter in an edit does not press Buscar, Validar or Cancelar.
    for (QPushButton* b : {BBuscar, BOk, BCancelar}) b->setAutoDefault(false);
    botones->addWidget(BBuscar);
    botones->addStretch(1);
    botones->addWidget(BOk);
    botones->addWidget(BCancelar);
    raiz->addLayout(botones);

    // The Ctrl+B action is added to the dialog and runs the same search as Buscar.
    BuscarCliente = new QAction(this);
    BuscarCliente->setObjectName(QStringLiteral("BuscarCliente"));
    BuscarCliente->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    addAction(BuscarCliente);

    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    // Cancelar rejects straight away, without Valida.
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BBuscar, &QPushButton::clicked, this, &THCONTADO::BBuscarClick);
    connect(BuscarCliente, &QAction::triggered, this, &THCONTADO::BBuscarClick);
    resize(520, sizeHint().height());
}

// FormActivate runs after the base showEvent, on every show, so reopening rereads the stored data.
void THCONTADO::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

void THCONTADO::FormActivate() {
    try {
        DMProcesos().LeeContado(DatosContado);
    } catch (const fb::Error& e) {
        // A read only: the caller's record stands.
        qCWarning(lcVentas, "No se pudieron leer los datos de contado: %s", qUtf8Printable(e.message()));
    }
    EntradaContado e;
    e.Nif = DatosContado.Nif;
    e.Denominacion = DatosContado.Denominacion;
    e.Direccion = DatosContado.Direccion;
    e.Postal = DatosContado.Postal;
    e.Poblacion = DatosContado.Poblacion;
    e.Provincia = DatosContado.Provincia;
    e.Telefono = DatosContado.Telefono;
    e.Fax = DatosContado.Fax;
    e.EMail = DatosContado.EMail;
    e.ACuenta = EAcuenta->text();
    PonEntrada(e);
}

void THCONTADO::PonEntrada(const EntradaContado& e) {
    ENif->setText(e.Nif);
    EDenominacion->setText(e.Denominacion);
    EDireccion->setText(e.Direccion);
    EPostal->setText(e.Postal);
    EPoblacion->setText(e.Poblacion);
    EProvincia->setText(e.Provincia);
    ETelefono->setText(e.Telefono);
    EFax->setText(e.Fax);
    EMail->setText(e.EMail);
}

EntradaContado THCONTADO::Entrada() const {
    EntradaContado e;
    e.Nif = ENif->text();
    e.Denominacion = EDenominacion->text();
    e.Direccion = EDireccion->text();
    e.Postal = EPostal->text();
    e.Poblacion = EPoblacion->text();
    e.Provincia = EProvincia->text();
    e.Telefono = ETelefono->text();
    e.Fax = EFax->text();
    e.EMail = EMail->text();
    // isVisibleTo checks against the dialog, so a hidden amount gives an empty ACuenta even before
    // the dialog is shown.
    e.ACuenta = EAcuenta->isVisibleTo(this) ? EAcuenta->text() : QString();
    return e;
}

void THCONTADO::BBuscarClick() {
    const auto cliente = THBUSCARGENERAL::Busca(PeticionBusqueda{}, this);  // kind 0: customers
    // A cancelled search leaves every edit as it was.
    if (!cliente) return;
    // LeeCliente receives what is typed now and changes it in place.
    EntradaContado e = Entrada();
    try {
        ReglasContado::LeeCliente(DMFactu().DataFactu, cliente->ClienteBusqueda, e);
    } catch (const fb::Error& ex) {
        qCWarning(lcVentas, "No se pudo leer el cliente %d: %s", cliente->ClienteBusqueda,
                  qUtf8Printable(ex.message()));
        core::mensaje(core::TipoMensaje::Error, ex.message());
        // On a read error the edits keep their previous text.
        return;
    }
    PonEntrada(e);
    BOk->setFocus();
}

bool THCONTADO::BOkClick() {
    EntradaContado e = Entrada();
    // Valida receives the entry and the dialog's document type, current values, period, stored
    // data and down payment.
    const bool hecho = ReglasContado::Valida(DMFactu().DataFactu, TipoDocumento, Actuales, TAp().Periodo, e,
                                             DatosContado, EntregaACuenta);
    // Only the name is copied back from the entry, and it shows even when validation fails and the
    // dialog stays open.
    EDenominacion->setText(e.Denominacion);
    if (hecho) accept();
    return hecho;
}
