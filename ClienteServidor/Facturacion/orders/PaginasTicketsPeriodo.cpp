/*
 * Builds and runs two pages of the invoicing form: the customer's tickets page, where tickets are
 * marked and the marked ones invoiced, and the period-change page, where delivery notes not yet
 * invoiced are moved to a neighbouring period or renumbered. The constructor creates XTickets as a
 * list with its own transaction over DataFactu, builds both pages, reads the series from the
 * settings and reloads the tickets each time their tab comes to the front; the list is closed when
 * the form finishes and again on destruction. The tickets page always works on the customer at the
 * current row of the form's XClientes. The period page lists on DMFactu().FCabVentas, a dataset
 * other code also reopens. Every marking, invoicing, moving or renumbering action ends by
 * reloading its list, so the grid shows what the database holds even after a failure.
 */
#include "ClienteServidor/Facturacion/orders/PaginasTicketsPeriodo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ListasPantalla.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/FacturacionTickets.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionParticular.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ListasFacturacion.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ReubicacionAlbaranes.h"
#include "ClienteServidor/Facturacion/orders/FilasRejilla.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "ClienteServidor/Facturacion/shell/PaginaCambioPeriodo.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/CampoFormulario.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/RejillaConsulta.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Point size for the touch mode, set on the tab strip's font and on the customers and tickets
// grids.
constexpr int kFuenteTactil = 14;

// A mark that FacturacionParticular::Marcada does not tie to the current user's code counts as
// another user's; the same test is given to the tickets grid's mark drawing and to the period
// page's builder.
bool DeOtroUsuario(qint64 Marca) { return !FacturacionParticular::Marcada(Marca, TAp().CodigoUsuario); }

// Both the main Return key and the keypad Enter count as Enter.
bool EsIntro(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

}  // namespace

// The order matters: XTickets must exist before CreaPaginaTickets binds STickets to it, and
// LeeSeries writes into the series fields that CreaPaginaTickets creates.
PaginasTicketsPeriodo::PaginasTicketsPeriodo(THFACTURARALBARANESVENTAS& Forma) : QObject(&Forma), f_(Forma) {
    setObjectName(QStringLiteral("PaginasTicketsPeriodo"));
    XTickets = negocio::ListaPropia(DMFactu().DataFactu);
    XTickets->setObjectName(QStringLiteral("XTickets"));
    CreaPaginaTickets();
    CreaPaginaPeriodo();
    LeeSeries();
    // PideTexto asks through a QInputDialog on the form: Valor comes in as the proposed text and
    // leaves as what was typed, and the result says whether the user accepted.
    PideTexto = [this](const QString& Titulo, const QString& Pregunta, QString& Valor) {
        bool aceptado = false;
        Valor = QInputDialog::getText(&f_, Titulo, Pregunta, QLineEdit::Normal, Valor, &aceptado);
        return aceptado;
    };
    // Tickets are loaded only here: a switch to any other tab is ignored, and each switch to the
    // tickets tab reloads the current customer's tickets and focuses the grid.
    connect(f_.PParticular, &QTabWidget::currentChanged, this, [this] {
        if (f_.PParticular->currentWidget() != f_.TabTickets) return;
        CargaTicketsCliente();
        BTickets->setFocus(Qt::OtherFocusReason);
    });
    // The list's transaction ends with the form.
    connect(&f_, &QDialog::finished, this, [this] { negocio::CierraLista(*XTickets); });
}

// The list is closed here if it still exists, and then freed by resetting the owning pointer.
PaginasTicketsPeriodo::~PaginasTicketsPeriodo() {
    if (XTickets) negocio::CierraLista(*XTickets);
    XTickets.reset();
}

// ---------------------------------------------------------------------------------------------
// Creation

void PaginasTicketsPeriodo::CreaPaginaTickets() {
    // STickets ties the grid to XTickets; each column is given as field, title and width.
    QWidget* p = f_.TabTickets;
    STickets = new FuenteDatos(this);
    STickets->setObjectName(QStringLiteral("STickets"));
    STickets->setDataSet(XTickets.get());
    BTickets = RejillaConsulta(p, "BTickets", STickets,
                               {{"TICKET", "Ticket", 110},
                                {"FECHATIC", "de Fecha", 120},
                                {"PORTES", "de Importe", 160},
                                {"SELECCION", "V", 40}});
    // Index 2 is PORTES, the third column in the list above; it is aligned right as an amount, and
    // RefrescaColumnas applies the change.
    if (TColumn* c = BTickets->Columns.Items(2)) c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    BTickets->RefrescaColumnas();
    // SELECCION cells draw the mark, PORTES cells draw the ticket's total, and all other cells are
    // drawn the default way.
    BTickets->OnDrawColumnCell = [this](QObject*, QPainter* pintor, const QRect& r, int, TColumn* c,
                                        const QStyleOptionViewItem& e) {
        const QString campo = c ? c->FieldName.toUpper() : QString();
        if (campo == QLatin1String("SELECCION")) {
            DibujaMarca(BTickets, pintor, r, e, DeOtroUsuario);
            return;
        }
        if (campo != QLatin1String("PORTES")) {
            BTickets->DibujoDefectoCelda(pintor, e, e.index);
            return;
        }
        // The ticket's total with VAT, not the column's own value.
        QStyleOptionViewItem fondo(e);
        fondo.text.clear();
        BTickets->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &fondo, pintor, BTickets);
        const fb::DataSet& d = *XTickets;
        // The painted row's fields are read through bufferedValue at its row index; a missing
        // field or a row outside the dataset's record count paints the background only.
        if (!HayFila(&d)) return;
        const int fila = e.index.row();
        const fb::Field* ticket = d.findField(QStringLiteral("TICKET"));
        const fb::Field* documento = d.findField(QStringLiteral("DOCUMENTO"));
        if (!ticket || !documento || fila < 0 || fila >= d.recordCount()) return;
        const QString numero = d.bufferedValue(fila, *ticket).asString().trimmed();
        // A row with a blank ticket number gets only the background.
        if (numero.isEmpty()) return;
        // totales_ is filled by CargaTicketsCliente before the list is reopened, and is looked up
        // here by the row's DOCUMENTO value.
        const double total = totales_.value(d.bufferedValue(fila, *documento).asDouble());
        pintor->save();
        // The pen follows the selection state, so the total stays readable on a highlighted row.
        pintor->setPen(e.palette.color(e.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        pintor->setFont(e.font);
        pintor->drawText(r.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                         fb::formatNumber(total, QStringLiteral("###,##0.000")));
        pintor->restore();
    };
    // The filter turns Space and Enter on this grid into marking and moving; a double click flips
    // the marks like Space does.
    BTickets->installEventFilter(this);
    BTickets->OnDblClick = [this](QObject*) { MarcaTickets(); };

    // These two labels show the current customer's denomination and trade name; DatosCliente fills
    // them.
    IBGet3 = new QLabel(p);
    IBGet3->setObjectName(QStringLiteral("IBGet3"));
    IBGet4 = new QLabel(p);
    IBGet4->setObjectName(QStringLiteral("IBGet4"));
    for (QLabel* l : {IBGet3, IBGet4}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(260);
    }
    ESerieAbono = CampoFormulario(p, "ESerieAbono", tpSinPicture, 1, 60);
    ESerieFactura = CampoFormulario(p, "ESerieFactura", tpSinPicture, 1, 60);
    EFechaFra = CampoFormulario(p, "EFechaFra", tpFecha4, 0, 100);
    BSeleccionar = BotonFormulario(p, "BSeleccionar", QStringLiteral("Selecciona 1"));
    BSeleccion = BotonFormulario(p, "BSeleccion", QStringLiteral("Selecciona Mes"));
    BFacturarTickets = BotonFormulario(p, "BFacturarTickets", QStringLiteral("Facturar"));
    SpeedButton3 = BotonFormulario(p, "SpeedButton3", QStringLiteral("Volver"));
    SpeedButton5 = BotonFormulario(p, "SpeedButton5", QStringLiteral("▲"), QStringLiteral("Clientes Arriba"));
    SpeedButton8 = BotonFormulario(p, "SpeedButton8", QStringLiteral("▼"), QStringLiteral("Clientes Abajo"));
    SpeedButton9 = BotonFormulario(p, "SpeedButton9", QStringLiteral("..."));
    SpeedButton10 = BotonFormulario(p, "SpeedButton10", QStringLiteral("..."));
    SpeedButton11 = BotonFormulario(p, "SpeedButton11", QStringLiteral("..."));
    // Touch-sized buttons, at least 130 by 60.
    for (QPushButton* b : {BSeleccionar, BSeleccion, BFacturarTickets, SpeedButton3, SpeedButton5, SpeedButton8})
        b->setMinimumSize(130, 60);
    // The "..." buttons never take the focus; CampoTactil then moves it to their field.
    for (QPushButton* b : {SpeedButton9, SpeedButton10, SpeedButton11}) {
        b->setFixedWidth(40);
        b->setFocusPolicy(Qt::NoFocus);
    }

    // The arrows sit at the top of the side column and the select buttons at the bottom, with the
    // stretch between them; the grid takes all the remaining width.
    auto* lado = new QVBoxLayout;
    lado->addWidget(SpeedButton5);
    lado->addWidget(SpeedButton8);
    lado->addStretch(1);
    lado->addWidget(BSeleccionar);
    lado->addWidget(BSeleccion);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(BTickets, 1);
    arriba->addLayout(lado);
    // Column 0 holds the two customer labels and is the only column that stretches; columns 1 to 3
    // hold each field's title, field and "..." button in rows 0 to 2; Facturar and Volver each
    // span rows 0 and 1 in columns 4 and 5.
    auto* datos = new QGridLayout;
    datos->addWidget(IBGet3, 0, 0, 1, 1);
    datos->addWidget(IBGet4, 1, 0, 1, 1);
    int fila = 0;
    for (auto [titulo, campo, boton] : std::initializer_list<std::tuple<const char*, TIBEditGet*, QPushButton*>>{
             {"Serie Abono Ticket", ESerieAbono, SpeedButton9},
             {"Serie Factura", ESerieFactura, SpeedButton10},
             {"Fecha Factura", EFechaFra, SpeedButton11}}) {
        auto* l = new QLabel(QString::fromUtf8(titulo), p);
        // The title is named "Etiqueta" plus the field's name, which is how CampoTactil finds it
        // to retitle it; as the field's buddy, its mnemonic focuses the field.
        l->setObjectName(QStringLiteral("Etiqueta") + campo->objectName());
        l->setBuddy(campo);
        datos->addWidget(l, fila, 1);
        datos->addWidget(campo, fila, 2);
        datos->addWidget(boton, fila++, 3);
    }
    datos->addWidget(BFacturarTickets, 0, 4, 2, 1);
    datos->addWidget(SpeedButton3, 0, 5, 2, 1);
    datos->setColumnStretch(0, 1);
    auto* l = new QVBoxLayout(p);
    l->addLayout(arriba, 1);
    l->addLayout(datos);

    connect(BSeleccionar, &QPushButton::clicked, this, &PaginasTicketsPeriodo::BSeleccionarClick);
    connect(BSeleccion, &QPushButton::clicked, this, &PaginasTicketsPeriodo::BSeleccionClick);
    connect(BFacturarTickets, &QPushButton::clicked, this, &PaginasTicketsPeriodo::BFacturarTicketsClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &PaginasTicketsPeriodo::SpeedButton3Click);
    // The arrows move the tickets list's current row by one and give the focus back to the grid;
    // nothing happens on an empty list.
    const auto mueve = [this](int paso) {
        if (!HayFila(XTickets.get())) return;
        if (paso < 0)
            XTickets->prior();
        else
            XTickets->next();
        BTickets->setFocus(Qt::OtherFocusReason);
    };
    connect(SpeedButton5, &QPushButton::clicked, this, [mueve] { mueve(-1); });
    connect(SpeedButton8, &QPushButton::clicked, this, [mueve] { mueve(1); });
    connect(SpeedButton9, &QPushButton::clicked, this,
            [this] { CampoTactil(ESerieAbono, QStringLiteral("Ser.Abo.Tic.")); });
    connect(SpeedButton10, &QPushButton::clicked, this,
            [this] { CampoTactil(ESerieFactura, QStringLiteral("Serie Factura")); });
    connect(SpeedButton11, &QPushButton::clicked, this,
            [this] { CampoTactil(EFechaFra, QStringLiteral("Fecha Factura")); });
}

// The period page lists DMFactu().FCabVentas through SReubicar. The last argument adds the stock
// combo, whose index 0, "Mover Stock", is what MueveAlbaranes reads as moving stock.
void PaginasTicketsPeriodo::CreaPaginaPeriodo() {
    QWidget* p = f_.TabCambioPeriodo;
    SReubicar = new FuenteDatos(this);
    SReubicar->setObjectName(QStringLiteral("SReubicar"));
    SReubicar->setDataSet(&DMFactu().FCabVentas);
    const TPaginaCambioPeriodo pagina =
        CreaPaginaCambioPeriodo(p, SReubicar,
                                {{"PERIODO", "Periodo", 60},
                                 {"TICKET", "Orden", 80},
                                 {"ALBARAN", "Albarán", 80},
                                 {"FECHAALB", "Fecha", 90},
                                 {"CODIGO", "Código", 80},
                                 {"DENOMINACION", "Denominación", 280},
                                 {"FORMAPAGO", "Fp", 40},
                                 {"REPRESENTANTE", "Re", 40},
                                 {"ALMACEN", "Al", 40},
                                 {"SELECCION", "S", 30}},
                                DeOtroUsuario, QString(), QString(), [this](QWidget* pagina) {
                                    CMoverStock = new TIBXComboGet(pagina);
                                    CMoverStock->setObjectName(QStringLiteral("CMoverStock"));
                                    CMoverStock->addItem(QStringLiteral("Mover Stock"));
                                    CMoverStock->addItem(QStringLiteral("No Mover Stock"));
                                    CMoverStock->setCurrentIndex(0);
                                    CMoverStock->setMinimumWidth(180);
                                    return CMoverStock;
                                });
    BAlbaranesReubicar = pagina.Lista;
    BAnteriorPeriodo = pagina.Anterior;
    BSiguientePeriodo = pagina.Siguiente;
    // The same key filter and double-click marking as on the tickets list.
    BAlbaranesReubicar->installEventFilter(this);
    BAlbaranesReubicar->OnDblClick = [this](QObject*) { MarcaAlbaranReubicar(); };
    connect(BAnteriorPeriodo, &QPushButton::clicked, this, &PaginasTicketsPeriodo::BAnteriorPeriodoClick);
    connect(BSiguientePeriodo, &QPushButton::clicked, this, &PaginasTicketsPeriodo::BSiguientePeriodoClick);
}

// The series the settings fix are not typed.
void PaginasTicketsPeriodo::LeeSeries() {
    // Both series are read under the SYSDBA user from the items SerieFacturacionCV and
    // SerieAbonoCV, with the configuration opened before and closed after.
    QString factura, abono;
    try {
        TIBAplicacion* ap = DMFactu().Aplicacion.get();
        // Without an application object the method returns before touching the fields, so they
        // stay as they were created.
        if (!ap) return;
        ap->AbreConfiguracion();
        ap->Usuario = QStringLiteral("SYSDBA");
        ap->CodigoItem = QStringLiteral("SerieFacturacionCV");
        factura = ap->LeeValor().trimmed();
        ap->CodigoItem = QStringLiteral("SerieAbonoCV");
        abono = ap->LeeValor().trimmed();
        ap->CierraConfiguracion();
    } catch (const std::exception& e) {
        // The series fields stay empty and open, so that the user types them.
        qCWarning(lcPedidos, "Series de tickets sin leer: %s", e.what());
    }
    // A series that was read is shown and its field disabled, and an empty one leaves its field
    // open. For example, an invoice series read as "A" shows "A" in a disabled field.
    ESerieFactura->setText(factura);
    ESerieFactura->setEnabled(factura.isEmpty());
    ESerieAbono->setText(abono);
    ESerieAbono->setEnabled(abono.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Tickets

void PaginasTicketsPeriodo::ModoFacturarTicketsCliente() {
    // Touch mode for invoicing a customer's tickets: the flag is set, the customers are loaded,
    // and only the customers and tickets tabs stay visible, with the customers tab in front.
    f_.ModoTickets = true;
    f_.CargaClientes();
    QTabWidget* pp = f_.PParticular;
    for (auto [pagina, visible] :
         std::initializer_list<std::pair<QWidget*, bool>>{{f_.TAlbaranesPendientes, false},
                                                          {f_.TabAlbaranesPendientesTactil, false},
                                                          {f_.TClientes, true},
                                                          {f_.TabTickets, true}})
        pp->setTabVisible(pp->indexOf(pagina), visible);
    pp->setCurrentWidget(f_.TClientes);
    QFont fuente = pp->font();
    fuente.setPointSize(kFuenteTactil);
    pp->setFont(fuente);
    // The widths are listed per column in display order, sized for the larger touch font.
    FuenteRejilla(f_.BClientes, kFuenteTactil, {90, 320, 240, 130});
    FuenteRejilla(BTickets, kFuenteTactil, {130, 150, 190, 50});
    f_.PanelFlechas->show();
    // Enter or a double click on a customer opens his tickets: this filter, put last, sees the
    // customers' keys before the form's.
    f_.BClientes->removeEventFilter(this);
    f_.BClientes->installEventFilter(this);
    // In tickets mode a double click opens the tickets tab, and the tab change loads the tickets;
    // otherwise the form's own handler runs.
    f_.BClientes->OnDblClick = [this](QObject*) {
        if (f_.ModoTickets)
            f_.PParticular->setCurrentWidget(f_.TabTickets);
        else
            f_.BClientesDblClick();
    };
    f_.BClientes->setFocus(Qt::OtherFocusReason);
}

void PaginasTicketsPeriodo::DatosCliente() {
    IBGet3->setText(TextoFila(f_.XClientes.get(), "DENOMINACION"));
    IBGet4->setText(TextoFila(f_.XClientes.get(), "NOMBRECOMERCIAL"));
}

// The row number is remembered before the list closes, with 0 when the list was not open, and
// VuelveAFila returns to it after the reopen. The totals are computed before the reopen so that
// the paint handler has them for the first rows drawn. If the database fails, the list stays
// closed and an error shows, but the labels and the repaint still run.
void PaginasTicketsPeriodo::CargaTicketsCliente() {
    TIBDataGet& t = *XTickets;
    const int fila = t.active() ? t.recNo() : 0;
    const qint64 codigo = FuncionesTexto::TextoToEntero(TextoFila(f_.XClientes.get(), "CODIGO"));
    try {
        t.close();
        totales_ = FacturacionTickets::TotalesTickets(codigo, TAp().Periodo);
        negocio::ReabreLista(t, FacturacionTickets::SentenciaTickets(codigo, TAp().Periodo));
        VuelveAFila(t, fila);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Tickets del cliente %lld sin abrir: %s", static_cast<long long>(codigo),
                  qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    DatosCliente();
    BTickets->viewport()->update();
}

void PaginasTicketsPeriodo::MarcaTickets() {
    TIBDataGet& t = *XTickets;
    // Nothing happens without a row or on a row with a blank ticket number. The marks of the
    // documents that DocumentosElegidos takes from the grid are flipped for the current user, then
    // the grid's selection is cleared and the list reloaded.
    if (!HayFila(&t) || TextoFila(&t, "TICKET").isEmpty()) return;
    try {
        FacturacionParticular::CambiaMarcas(DMFactu().DataFactu, DocumentosElegidos(BTickets, t), TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        // A mark that did not change shows as it is after the reload.
        qCWarning(lcPedidos, "Tickets: marcas sin cambiar: %s", qUtf8Printable(e.message()));
    }
    BTickets->ClearSelectedRows();
    CargaTicketsCliente();
}

// Unlike Space, this sets marks and never clears them: the current row's date gives the month, for
// example 14 March gives 3, and DocumentosDelMes picks the list's documents by FECHATIC and that
// month. A row with no date does nothing.
void PaginasTicketsPeriodo::BSeleccionClick() {
    TIBDataGet& t = *XTickets;
    if (!HayFila(&t)) return;
    const fb::Field& actual = t.fieldByName(QStringLiteral("FECHATIC"));
    if (actual.isNull()) return;
    const int mes = actual.asDateTime().date().month();
    const std::vector<double> documentos = DocumentosDelMes(t, QStringLiteral("FECHATIC"), mes);
    try {
        FacturacionParticular::Marca(DMFactu().DataFactu, documentos, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        // As above: the reload shows the marks as they are.
        qCWarning(lcPedidos, "Tickets: marcas del mes sin poner: %s", qUtf8Printable(e.message()));
    }
    CargaTicketsCliente();
}

void PaginasTicketsPeriodo::BFacturarTicketsClick() {
    // The date is kept as dd/mm whatever was typed.
    const QString digitos = EFechaFra->text().remove(u'/').trimmed();
    if (!digitos.isEmpty()) EFechaFra->setText(FuncionesFechas::PonBarrasFecha(digitos));
    // The request carries the current customer's code, both series and the date; Valida checks it
    // against the current period and returns an empty text when it passes.
    TFacturaTickets d;
    d.Codigo = FuncionesTexto::TextoToEntero(TextoFila(f_.XClientes.get(), "CODIGO"));
    d.SerieAbono = ESerieAbono->text();
    d.SerieFactura = ESerieFactura->text();
    d.FechaFactura = EFechaFra->text();
    const QString rechazo = FacturacionTickets::Valida(d, TAp().Periodo);
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        // The focus goes to the date when the message is kFecha; otherwise it goes to the
        // credit-note series if that field is enabled and its trimmed text is not exactly one
        // character, and failing that to the invoice series. For example, "AB" in an open
        // credit-note field focuses that field, while a series read from the settings skips to the
        // invoice series.
        TIBEditGet* campo = rechazo == FacturacionTickets::kFecha                                   ? EFechaFra
                            : ESerieAbono->text().trimmed().size() != 1 && ESerieAbono->isEnabled() ? ESerieAbono
                                                                                                    : ESerieFactura;
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The list's own transaction holds nothing the invoicing needs.
    negocio::ConfirmaRetenida(*XTickets);
    // If Factura throws, r keeps its default value, so its empty Factura skips the print. A
    // database error shows the generic cancellation text, and an exhausted series shows its own
    // message.
    TResultadoTickets r;
    try {
        r = FacturacionTickets::Factura(d, TAp().Periodo, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Tickets del cliente %lld sin facturar, nada grabado: %s",
                  static_cast<long long>(d.Codigo), qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, FacturacionParticular::kCancelada);
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        core::mensaje(core::TipoMensaje::Error, e.mensaje());
    }
    if (!r.Factura.isEmpty()) {
        // The print stands on the new invoice, after the commit.
        TIBDataGet& cab = DMFactu().FCabVentas;
        try {
            // FCabVentas is reopened on the new invoice's header, ending with a confirm, before
            // ImprimeFacturaGenerada prints it.
            negocio::ReabreLista(cab, ListasFacturacion::CabeceraDeDocumento(r.DocumentoFactura),
                                 negocio::FinLista::Confirma);
            f_.ImprimeFacturaGenerada();
        } catch (const fb::Error& e) {
            DMFactu().TrataErrorBaseDatos(e.message(), &cab, nullptr);
        }
    }
    // Going to the first row before the reload makes CargaTicketsCliente remember that row, so the
    // list reopens at the top.
    if (XTickets->active()) XTickets->first();
    CargaTicketsCliente();
    BTickets->setFocus(Qt::OtherFocusReason);
}

// Volver brings the customers tab to the front.
void PaginasTicketsPeriodo::SpeedButton3Click() { f_.PParticular->setCurrentWidget(f_.TClientes); }

// The touch station's buttons beside the fields: the field offered, titled and focused for the
// on-screen keypad.
void PaginasTicketsPeriodo::CampoTactil(TIBEditGet* Campo, const QString& Titulo) {
    // The field is enabled even when its series came from the settings; its title is shortened,
    // and then the field's own click handler runs, if it has one.
    Campo->setEnabled(true);
    if (auto* l = f_.TabTickets->findChild<QLabel*>(QStringLiteral("Etiqueta") + Campo->objectName()))
        l->setText(Titulo);
    Campo->setFocus(Qt::OtherFocusReason);
    if (Campo->OnClick) Campo->OnClick(Campo);
}

// ---------------------------------------------------------------------------------------------
// Period

void PaginasTicketsPeriodo::CargaAlbaranesSinFacturar() {
    // The buttons are labelled with the neighbouring periods, and MueveAlbaranes later takes each
    // button's text as the destination.
    const QString periodo = TAp().Periodo;
    PeriodosVecinos(BAnteriorPeriodo, BSiguientePeriodo, ReubicacionAlbaranes::PeriodoAnterior(periodo),
                    ReubicacionAlbaranes::PeriodoSiguiente(periodo));
    TIBDataGet& cab = DMFactu().FCabVentas;
    // The row is kept only when FCabVentas is open and is still this page's dataset; otherwise the
    // list starts at row 0.
    const int fila = cab.active() && SReubicar->dataSet() == &cab ? cab.recNo() : 0;
    try {
        // The list is reopened on the current period's notes not yet invoiced, ending with a
        // confirm; database errors go to DMFactu's handler.
        negocio::ReabreLista(cab, ReubicacionAlbaranes::SentenciaSinFacturar(periodo), negocio::FinLista::Confirma);
        VuelveAFila(cab, fila);
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), &cab, nullptr);
    }
    BAlbaranesReubicar->viewport()->update();
}

// Works like MarcaTickets on the period list, but a database error goes to DMFactu's handler
// instead of only a log line.
void PaginasTicketsPeriodo::MarcaAlbaranReubicar() {
    TIBDataGet& cab = DMFactu().FCabVentas;
    if (!HayFila(&cab)) return;
    try {
        FacturacionParticular::CambiaMarcas(DMFactu().DataFactu, DocumentosElegidos(BAlbaranesReubicar, cab),
                                            TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), &cab, nullptr);
    }
    BAlbaranesReubicar->ClearSelectedRows();
    CargaAlbaranesSinFacturar();
}

void PaginasTicketsPeriodo::MueveAlbaranes(const QString& Destino) {
    // The destination, the stock choice (true when the combo is at index 0) and the user's code go
    // to ReubicacionAlbaranes. A refusal shows its own text, a database error shows the generic
    // cancellation text, and the list is reloaded in every case.
    try {
        const QString rechazo =
            ReubicacionAlbaranes::MueveAlbaranes(DMFactu().DataFactu, TAp().Periodo, Destino,
                                                 CMoverStock->currentIndex() == 0, TAp().CodigoUsuario);
        if (!rechazo.isEmpty()) core::mensaje(core::TipoMensaje::Error, rechazo);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Albaranes sin mover a %s, nada cambiado: %s", qUtf8Printable(Destino),
                  qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, FacturacionParticular::kCancelada);
    }
    CargaAlbaranesSinFacturar();
}

// The destination is the button's text, which CargaAlbaranesSinFacturar set to the previous
// period.
void PaginasTicketsPeriodo::BAnteriorPeriodoClick() { MueveAlbaranes(BAnteriorPeriodo->text()); }

void PaginasTicketsPeriodo::BSiguientePeriodoClick() {
    MueveAlbaranes(BSiguientePeriodo->text());
    // After a move forward, the grid switches to whole-row selection and takes the focus.
    BAlbaranesReubicar->SetOptions(BAlbaranesReubicar->Options() | dgRowSelect);
    BAlbaranesReubicar->setFocus(Qt::OtherFocusReason);
}

void PaginasTicketsPeriodo::RenumeraAlbaranesExecute() {
    QString respuesta;
    // Without PideTexto, or when the user cancels, nothing happens. PrimerNumero then either gives
    // an error, which is shown before returning, or the first number, which the user must confirm.
    if (!PideTexto ||
        !PideTexto(QStringLiteral("Renumeración de Albaranes ..."), QStringLiteral("Primer Albarán "), respuesta))
        return;
    const TRenumeracion primero = ReubicacionAlbaranes::PrimerNumero(respuesta);
    if (!primero.Error.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, primero.Error);
        return;
    }
    if (core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Esta Ud. Seguro de Renumerar los Albaranes con CHEQUING, a partir del ") +
                          primero.Primero,
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    // Screen updates stay off during the renumbering and the reload and come back on afterwards,
    // so the form repaints once.
    f_.setUpdatesEnabled(false);
    try {
        const QString rechazo =
            ReubicacionAlbaranes::Renumera(DMFactu().DataFactu, TAp().Periodo, primero.Primero, TAp().CodigoUsuario);
        if (!rechazo.isEmpty()) core::mensaje(core::TipoMensaje::Error, rechazo);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Albaranes sin renumerar, nada cambiado: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, FacturacionParticular::kCancelada);
    }
    CargaAlbaranesSinFacturar();
    f_.setUpdatesEnabled(true);
    BAlbaranesReubicar->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Keys

bool PaginasTicketsPeriodo::eventFilter(QObject* Objeto, QEvent* e) {
    // Only key presses are handled; every other event goes to the base filter.
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(Objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // On the customers grid only Enter in tickets mode is consumed, and it brings the tickets tab
    // to the front; every other key goes on to the grid.
    if (Objeto == f_.BClientes) {
        if (f_.ModoTickets && EsIntro(k)) {
            f_.PParticular->setCurrentWidget(f_.TabTickets);
            return true;
        }
        return false;
    }
    // Keys on any other object pass through untouched.
    if (Objeto != BTickets && Objeto != BAlbaranesReubicar) return false;
    // Space without Shift flips the marks on whichever list has it; Shift+Space passes through to
    // the grid.
    if (k->key() == Qt::Key_Space && !(k->modifiers() & Qt::ShiftModifier)) {
        if (Objeto == BTickets)
            MarcaTickets();
        else
            MarcaAlbaranReubicar();
        return true;
    }
    // On the tickets list, Enter and the keypad's Plus both call MueveFoco on the grid and are
    // consumed.
    if (Objeto == BTickets && (EsIntro(k) || (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)))) {
        MueveFoco(BTickets, true);
        return true;
    }
    return false;
}
