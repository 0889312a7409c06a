/*
 * Builds and runs the treasury filter dialog. A QStackedWidget holds two pages: the bills page,
 * built here, and the customer-risk page, built by CreaPaginaRiesgo. Construction restores the
 * user's saved values, fills the payment-form list from the data module, restores the values
 * again, and then puts the widest bounds into any empty amount field. Filtro reads the widgets
 * into a TFiltroTesoreria, and MontaFiltro turns that plus Periodo into Seleccion. BProcesarClick
 * saves the values first and accepts only when the build succeeds. formasPago_ keeps the codes
 * that match CFormaPago's items after "Todas", and referencia_ holds the reference found by Ctrl+B
 * on CReferenciaCliente.
 */
#include "ClienteServidor/Facturacion/treasury/THTESORERIAFILTRO.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/RejillaRangos.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

namespace F = FiltroTesoreria;

// Every bills field has a minimum width of 120. Only the code and amount bounds pass tpDesde or
// tpHasta; the rest keep the default tpSinPeticion.
TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, TTipoPeticion peticion = tpSinPeticion) {
    return montaje::Campo(padre, nombre, picture, montaje::OpcionesRango(peticion).AnchoMinimo(120));
}

// Typed into as well as chosen from, as the combo is made.
TIBXComboGet* Lista(QWidget* padre, const char* nombre, const QStringList& items, int inicial) {
    TIBXComboGet* c = montaje::Lista(padre, nombre, items, 160, true);
    // The initial index is only a starting point, because RecuperaFiltros may change it later.
    c->setCurrentIndex(inicial);
    return c;
}

// When no item is selected (index -1), this returns an empty string, even if the editable combo
// shows typed text.
QString Elegido(const TIBXComboGet* c) { return c->currentIndex() >= 0 ? c->currentText() : QString(); }

}  // namespace

THTESORERIAFILTRO::THTESORERIAFILTRO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HTESORERIAFILTRO"));
    setWindowTitle(QStringLiteral("Tesoreria Filtro"));
    // Callers such as THTESORERIA::Filtra create the dialog on the stack, so it must not delete
    // itself when closed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The bills page is added first, so it is the page shown until MuestraRiesgoCliente switches
    // pages.
    PFiltro = new QStackedWidget(this);
    PFiltro->setObjectName(QStringLiteral("PFiltro"));
    (new QVBoxLayout(this))->addWidget(PFiltro);
    TabTesoreria = new QWidget(PFiltro);
    TabTesoreria->setObjectName(QStringLiteral("TabTesoreria"));
    PFiltro->addWidget(TabTesoreria);
    auto* raiz = new QVBoxLayout(TabTesoreria);
    raiz->addWidget(EtiquetaCabecera(this, QStringLiteral("Filtrar Tesoreria"), "Etiqueta"));
    auto* marco = new QGroupBox(QStringLiteral(" Obligatorios "), TabTesoreria);
    auto* g = new QGridLayout(marco);
    montaje::RejillaRangos rangos(g, marco);
    EFechaD = Campo(marco, "EFechaD", tpFecha6);
    EFechaH = Campo(marco, "EFechaH", tpFecha6);
    ECodigoD = Campo(marco, "ECodigoD", tpCtaDetalle, tpDesde);
    ECodigoH = Campo(marco, "ECodigoH", tpCtaDetalle, tpHasta);
    EFacturaD = Campo(marco, "EFacturaD", tpSinPicture);
    EFacturaH = Campo(marco, "EFacturaH", tpSinPicture);
    EImporteD = Campo(marco, "EImporteD", tpEuros, tpDesde);
    EImporteH = Campo(marco, "EImporteH", tpEuros, tpHasta);
    EObservaciones = Campo(marco, "EObservaciones", tpSinPicture);
    EVencimientoD = Campo(marco, "EVencimientoD", tpFecha6);
    EVencimientoH = Campo(marco, "EVencimientoH", tpFecha6);
    ERemesaD = Campo(marco, "ERemesaD", tpEntero);
    ERemesaH = Campo(marco, "ERemesaH", tpEntero);
    ETesoreriaD = Campo(marco, "ETesoreriaD", tpCtaDetalle);
    ETesoreriaH = Campo(marco, "ETesoreriaH", tpCtaDetalle);
    EFechaRemesaD = Campo(marco, "EFechaRemesaD", tpFecha6);
    EFechaRemesaH = Campo(marco, "EFechaRemesaH", tpFecha6);
    EFechaCobroPagoD = Campo(marco, "EFechaCobroPagoD", tpFecha6);
    EFechaCobroPagoH = Campo(marco, "EFechaCobroPagoH", tpFecha6);
    // These lengths limit the invoice bounds to 19 characters and the remarks to 50.
    for (TIBEditGet* e : {EFacturaD, EFacturaH}) e->setMaxLength(19);
    EObservaciones->setMaxLength(50);
    rangos.Fila(QStringLiteral("Fecha Factura"), EFechaD, EFechaH);
    rangos.Fila(QStringLiteral("Códigos"), ECodigoD, ECodigoH);
    rangos.Fila(QStringLiteral("Facturas"), EFacturaD, EFacturaH);
    rangos.Fila(QStringLiteral("Importes"), EImporteD, EImporteH);
    rangos.Fila(QStringLiteral("Observaciones"), EObservaciones);
    rangos.Fila(QStringLiteral("Vencimientos"), EVencimientoD, EVencimientoH);
    rangos.Fila(QStringLiteral("Remesa"), ERemesaD, ERemesaH);
    rangos.Fila(QStringLiteral("Tesorería"), ETesoreriaD, ETesoreriaH);
    rangos.Fila(QStringLiteral("Fecha Remesa"), EFechaRemesaD, EFechaRemesaH);
    rangos.Fila(QStringLiteral("Fecha Cobro Pago"), EFechaCobroPagoD, EFechaCobroPagoH);

    // The lists column by column beside the fields.
    auto* listas = new QGridLayout;
    // fl is the next free row of the lists grid. The lambda places the label and the list in that
    // row and then advances it, so after the last list it points at the empty row that gets the
    // stretch.
    int fl = 0;
    const auto lista = [&](const QString& titulo, TIBXComboGet* c) {
        auto* t = new QLabel(titulo, marco);
        t->setBuddy(c);
        listas->addWidget(t, fl, 0);
        listas->addWidget(c, fl, 1);
        ++fl;
        return c;
    };
    COrden = lista(QStringLiteral("Orden"), Lista(marco, "COrden", F::kOrdenes, 1));
    CCobrosPagos = lista(QStringLiteral("Cobros o Pagos"), Lista(marco, "CCobrosPagos", F::kCobrosPagos, 0));
    CCobradoPagado = lista(QStringLiteral("Cobrado / Pagado"), Lista(marco, "CCobradoPagado", F::kEstados, 1));
    CContabilizado = lista(QStringLiteral("Contabilizado"), Lista(marco, "CContabilizado", F::kSiNo, 2));
    CEmiteRecibe = lista(QStringLiteral("Emite/Recibe Doc."), Lista(marco, "CEmiteRecibe", F::kSiNo, 0));
    CDocEmitido = lista(QStringLiteral("Doc. Emitido/Recibido"), Lista(marco, "CDocEmitido", F::kSiNo, 0));
    // The payment-form and reference lists start with "Todas" only. LlenaListas and
    // BuscaReferencia add the rest.
    CFormaPago = lista(QStringLiteral("Forma Pago"), Lista(marco, "CFormaPago", {QStringLiteral("Todas")}, 0));
    CMedioPago = lista(QStringLiteral("Medio Pago"), Lista(marco, "CMedioPago", F::kMediosPago, 0));
    CReferenciaCliente =
        lista(QStringLiteral("Ref. Clientes"), Lista(marco, "CReferenciaCliente", {QStringLiteral("Todas")}, 0));
    listas->setRowStretch(fl, 1);
    // The lists column starts at row 0 and spans every row the ranges used, so it sits beside all
    // of them. The stretch on the empty column 4 takes the extra width.
    g->addLayout(listas, 0, 3, rangos.Siguiente(), 1);
    g->setColumnStretch(4, 1);
    raiz->addWidget(marco, 1);

    BProcesar = new QPushButton(QStringLiteral("Procesar"), TabTesoreria);
    BProcesar->setObjectName(QStringLiteral("BProcesar"));
    BCerrar = new QPushButton(QStringLiteral("&Cerrar"), TabTesoreria);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    // With autoDefault off, pressing Enter in a field is not taken as a click on Procesar or
    // Cerrar.
    for (QPushButton* b : {BProcesar, BCerrar}) b->setAutoDefault(false);
    raiz->addLayout(montaje::Botones({BProcesar, BCerrar}));
    connect(BProcesar, &QPushButton::clicked, this, [this] { BProcesarClick(); });
    // Cerrar closes the dialog with reject, so Seleccion and the saved values stay as they were.
    connect(BCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // "Filtrar Tesoreria": the next field.
    auto* siguiente = new QAction(QStringLiteral("Filtrar Tesoreria"), this);
    connect(siguiente, &QAction::triggered, this, [this] { focusNextChild(); });
    addAction(siguiente);

    // An empty "to" invoice reaches the last one; empty remarks are all of them.
    EFacturaH->OnExit = [this](QObject*) {
        // This runs when focus leaves the field, so an empty "to" invoice ends up holding
        // F::kFacturaHasta.
        if (EFacturaH->text().trimmed().isEmpty()) EFacturaH->setText(F::kFacturaHasta);
    };
    EObservaciones->OnExit = [this](QObject*) {
        if (EObservaciones->text().trimmed().isEmpty()) EObservaciones->setText(QStringLiteral("<Todos>"));
    };
    // A search from the "from" code fills both bounds with the same account. A search from the
    // "to" code fills only that bound.
    ECodigoD->AlBuscar = [this](QObject*) { BuscaCuenta(ECodigoD, ECodigoH); };
    ECodigoH->AlBuscar = [this](QObject*) { BuscaCuenta(ECodigoH, nullptr); };
    for (TIBEditGet* e : {EFechaD, EFechaH, EVencimientoD, EVencimientoH, EFechaRemesaD, EFechaRemesaH,
                          EFechaCobroPagoD, EFechaCobroPagoH})
        e->AlBuscar = [this, e](QObject*) { BuscaFecha(e); };
    CReferenciaCliente->installEventFilter(this);
    // Each bills widget sends its key presses through eventFilter, so End works in every one of
    // them.
    for (QObject* o : Componentes().Componentes) o->installEventFilter(this);

    // These are the defaults. Busca opens the general search dialog, and AbreFecha clears the
    // search dates in Entorno before opening the date picker. That way, a date from an earlier
    // pick is not mistaken for a new one, and true comes back only when the picker is accepted.
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFecha = [this] {
        Entorno().FechaBusqueda.clear();
        Entorno().FechaCompletaBusqueda.clear();
        THBUSCARFECHA picker(this);
        return picker.exec() == QDialog::Accepted;
    };
    // Periodo and PagareAdelantado are read once here. The caller may still change these public
    // fields before Procesar, in the same way that Filtra sets SaldoBanco.
    Periodo = TAp().Periodo;
    PagareAdelantado = QString(TAp().PagareAdelantadoTE).trimmed();

    // The risk page must exist before any key event arrives, because eventFilter refers to
    // TabRiesgoCliente and BProcesarRiesgo.
    CreaPaginaRiesgo();

    // The saved values, the lists, and the saved values again so that a saved choice wins.
    RecuperaFiltros();
    // LlenaListas resets CFormaPago to "Todas". A saved payment form can only be chosen once its
    // name has been added, which is why restoring is done a second time.
    LlenaListas();
    RecuperaFiltros();
    // referencia_ is empty at construction, so the reference list is set back to "Todas" whatever
    // was restored. Filtro sends referencia_ only when an item after the first is selected.
    CReferenciaCliente->setCurrentIndex(0);
    // An empty amount bound is given the widest amount in the field's format, so the range
    // excludes nothing.
    if (EImporteD->text().trimmed().isEmpty()) EImporteD->setText(QStringLiteral("-99.999.999,99"));
    if (EImporteH->text().trimmed().isEmpty()) EImporteH->setText(QStringLiteral("99.999.999,99"));
    EFechaD->setFocus();
}

// The form key plus the widgets whose values are saved and restored and that get the event filter.
// A new bills field must be added here to be remembered. The risk fields use their own key in
// ComponentesRiesgo.
core::ComponentesFormulario THTESORERIAFILTRO::Componentes() const {
    return {QStringLiteral("HTESORERIAFILTRO"),
            {EFechaD,          EFechaH,     ECodigoD,       ECodigoH,          EFacturaD,      EFacturaH,
             EImporteD,        EImporteH,   EObservaciones, EVencimientoD,     EVencimientoH,  ERemesaD,
             ERemesaH,         ETesoreriaD, ETesoreriaH,    EFechaRemesaD,     EFechaRemesaH,  EFechaCobroPagoD,
             EFechaCobroPagoH, COrden,      CCobrosPagos,   CCobradoPagado,    CContabilizado, CEmiteRecibe,
             CDocEmitido,      CFormaPago,  CMedioPago,     CReferenciaCliente}};
}

// The saved values are a courtesy: a failure only costs them.
void THTESORERIAFILTRO::RecuperaFiltros() {
    TDMFactu& dm = DMFactu();
    // Without an open application, nothing is restored and the fields keep their defaults.
    if (!dm.Aplicacion) return;
    try {
        // Any exception derived from std::exception is logged and dropped, so a failed restore
        // never stops the dialog from opening.
        TProcesosGenerales(*dm.Aplicacion, TAp().NombreUsuario).RecuperaFiltros(Componentes());
    } catch (const std::exception& e) {
        qCWarning(lcTesoreria, "Filtro de tesorería: valores sin recuperar: %s", e.what());
    }
}

// This is the mirror of RecuperaFiltros, with the same guard and error handling. BProcesarClick
// calls it before the statement is built.
void THTESORERIAFILTRO::GuardaFiltros() {
    TDMFactu& dm = DMFactu();
    if (!dm.Aplicacion) return;
    try {
        TProcesosGenerales(*dm.Aplicacion, TAp().NombreUsuario).GuardaFiltros(Componentes());
    } catch (const std::exception& e) {
        qCWarning(lcTesoreria, "Filtro de tesorería: valores sin guardar: %s", e.what());
    }
}

// The codes and the names are cleared and added together, so that combo index i (i ≥ 1) maps to
// formasPago_[i-1]. For example, if FormasPago returns codes 3 and 7, the items are "Todas", name
// of 3 and name of 7, and index 2 gives code 7. A failure partway through leaves both lists still
// in step.
void THTESORERIAFILTRO::LlenaListas() {
    formasPago_.clear();
    CFormaPago->clear();
    CFormaPago->addItem(QStringLiteral("Todas"));
    shell::EjecutaComando(lcTesoreria, "Filtro de tesorería, formas de pago", [&] {
        for (const auto& [codigo, nombre] : F::FormasPago(DMFactu().DataFactu)) {
            formasPago_.push_back(codigo);
            CFormaPago->addItem(nombre);
        }
    });
    CFormaPago->setCurrentIndex(0);
}

// findText uses Qt's default exact, case-sensitive match. When there is no match, the current item
// is left as it was.
bool THTESORERIAFILTRO::Elige(TIBXComboGet* Lista, const QString& Texto) {
    const int i = Lista->findText(Texto);
    if (i < 0) return false;
    Lista->setCurrentIndex(i);
    return true;
}

// Text bounds are trimmed. Unchosen options become empty strings through Elegido. The payment form
// and the reference are taken from formasPago_ and referencia_, not from the combo text.
TFiltroTesoreria THTESORERIAFILTRO::Filtro() const {
    TFiltroTesoreria f;
    const auto t = [](const TIBEditGet* e) { return e->text().trimmed(); };
    // A date field shows its slashes even when empty.
    const auto fecha = [&](const TIBEditGet* e) {
        QString s = t(e);
        // An empty date field still shows its slashes, for example "  /  /  ". Removing the
        // slashes leaves only blanks, so an empty string is sent. "01/02/24" is sent as typed.
        return QString(s).remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : s;
    };
    f.FechaD = fecha(EFechaD);
    f.FechaH = fecha(EFechaH);
    f.CodigoD = t(ECodigoD);
    f.CodigoH = t(ECodigoH);
    f.FacturaD = t(EFacturaD);
    f.FacturaH = t(EFacturaH);
    // An empty amount bound leaves the field at its TFiltroTesoreria default. Otherwise the text
    // is converted with TextoToReal.
    if (!t(EImporteD).isEmpty()) f.ImporteD = FuncionesTexto::TextoToReal(t(EImporteD));
    if (!t(EImporteH).isEmpty()) f.ImporteH = FuncionesTexto::TextoToReal(t(EImporteH));
    f.Observaciones = t(EObservaciones).isEmpty() ? QStringLiteral("<Todos>") : t(EObservaciones);
    f.VencimientoD = fecha(EVencimientoD);
    f.VencimientoH = fecha(EVencimientoH);
    f.RemesaD = FuncionesTexto::TextoToEntero(t(ERemesaD));
    f.RemesaH = FuncionesTexto::TextoToEntero(t(ERemesaH));
    f.TesoreriaD = t(ETesoreriaD);
    f.TesoreriaH = t(ETesoreriaH);
    f.FechaRemesaD = fecha(EFechaRemesaD);
    f.FechaRemesaH = fecha(EFechaRemesaH);
    f.FechaCobroPagoD = fecha(EFechaCobroPagoD);
    f.FechaCobroPagoH = fecha(EFechaCobroPagoH);
    f.Orden = Elegido(COrden);
    f.CobrosPagos = Elegido(CCobrosPagos);
    f.Estado = Elegido(CCobradoPagado);
    f.Contabilizado = Elegido(CContabilizado);
    f.EmiteRecibe = Elegido(CEmiteRecibe);
    f.DocEmitido = Elegido(CDocEmitido);
    const int fp = CFormaPago->currentIndex();
    // Index 0 ("Todas") leaves FormaPago unset. The upper check keeps a selected index with no
    // matching code from reading past formasPago_. For example, with two codes, index 2 reads
    // formasPago_[1] and index 3 is ignored.
    if (fp > 0 && fp <= int(formasPago_.size())) f.FormaPago = formasPago_[size_t(fp - 1)];
    f.MedioPago = Elegido(CMedioPago);
    if (CReferenciaCliente->currentIndex() > 0) f.ReferenciaCliente = referencia_;
    // These four values come from outside the fields: from the caller or from TAp.
    f.SoloDocumentosRecibidos = SoloDocumentosRecibidos;
    f.PagareAdelantado = PagareAdelantado;
    f.SaldoBanco = SaldoBanco;
    return f;
}

// The assignment runs only after F::Monta returns. If Monta throws, Seleccion keeps its previous
// value and false is returned.
bool THTESORERIAFILTRO::MontaFiltro() {
    return shell::EjecutaComando(lcTesoreria, "Filtro de tesorería",
                                 [this] { Seleccion = F::Monta(Filtro(), Periodo); });
}

void THTESORERIAFILTRO::BProcesarClick() {
    // Saving first keeps the typed values even when the build fails and the dialog stays open.
    GuardaFiltros();
    if (MontaFiltro()) accept();
}

void THTESORERIAFILTRO::BuscaCuenta(TIBEditGet* Campo, TIBEditGet* Hasta) {
    // When the search returns nothing, the fields are left unchanged. Otherwise the trimmed
    // account goes to Campo, and also to Hasta when one is given.
    const auto r = BuscaTipo(Busca, 8);
    if (!r) return;
    const QString cuenta = r->CuentaBusqueda.texto().trimmed();
    Campo->setText(cuenta);
    if (Hasta) Hasta->setText(cuenta);
}

void THTESORERIAFILTRO::BuscaFecha(TIBEditGet* Campo) {
    // A missing AbreFecha or a cancelled picker leaves the field unchanged. AbreFecha cleared
    // FechaCompletaBusqueda beforehand, so an empty value there means no date was picked.
    if (!AbreFecha || !AbreFecha()) return;
    const QString f = Entorno().FechaCompletaBusqueda;
    if (!f.isEmpty()) Campo->setText(f);
}

// If the name lookup fails, both referencia_ and the list are left unchanged. Otherwise the list
// is cut back to "Todas" plus one item, which is selected. For example, reference 42 with no name
// gives the item "42" and sets referencia_ to 42.
void THTESORERIAFILTRO::BuscaReferencia() {
    const auto r = BuscaTipo(Busca, 19);
    if (!r) return;
    QString nombre;
    if (!shell::EjecutaComando(lcTesoreria, "Filtro de tesorería, nombre de la referencia",
                               [&] { nombre = F::NombreReferencia(DMFactu().DataFactu, r->EnteroBusqueda); }))
        return;
    referencia_ = r->EnteroBusqueda;
    while (CReferenciaCliente->count() > 1) CReferenciaCliente->removeItem(1);
    CReferenciaCliente->addItem(nombre.isEmpty() ? QString::number(r->EnteroBusqueda) : nombre);
    CReferenciaCliente->setCurrentIndex(1);
}

bool THTESORERIAFILTRO::eventFilter(QObject* Objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // End with no modifier moves focus to the current page's Procesar button and swallows the
        // key.
        if (k->key() == Qt::Key_End && k->modifiers() == Qt::NoModifier) {
            (PFiltro->currentWidget() == TabRiesgoCliente ? BProcesarRiesgo : BProcesar)
                ->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Ctrl+B works only on the reference list.
        if (Objeto == CReferenciaCliente && k->key() == Qt::Key_B && k->modifiers() == Qt::ControlModifier) {
            BuscaReferencia();
            return true;
        }
    }
    return QDialog::eventFilter(Objeto, e);
}

// Registers the dialog under its class name, so RegistroFormularios can create it by that name.
void RegistraTHTESORERIAFILTRO() {
    RegistroFormularios::instancia().RegistraForma<THTESORERIAFILTRO>(QStringLiteral("THTESORERIAFILTRO"));
}
