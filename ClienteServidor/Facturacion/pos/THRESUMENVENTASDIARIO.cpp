/*
 * A dialog holds a stack of six pages under a shared pair of date pickers and starts on a menu
 * page. The menu's four buttons lead to the article summary, the monthly ticket list, the VAT form
 * and the payment-method totals. Each grid shows one TIBDataGet through a FuenteDatos. Every list
 * is opened by the summary service's Abre with a select it builds, inside shell::EjecutaComando.
 * The pickers reload only the article and payment pages, and MesTickets drives the ticket page.
 * Cerrar and Escape step back one page and close only from the menu.
 */
#include "ClienteServidor/Facturacion/pos/THRESUMENVENTASDIARIO.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <exception>
#include <tuple>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ResumenDiarioMostrador.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace R = ResumenDiarioMostrador;

namespace {

// Display mask applied to money fields after a list opens, both as a grid format and as the
// field's own displayFormat.
constexpr const char* kFormatoImporte = "###,##0.00";

// These buttons never become the dialog's default, so Enter is not taken by whichever button last
// had focus.
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

// Makes a read-only grid with whole-row selection and with editing removed from its options. Each
// tuple is field name, UTF-8 caption and width, added in order, so column indexes follow the list.
TIBGridGet* Rejilla(QWidget* padre, const char* nombre, FuenteDatos& fuente,
                    std::initializer_list<std::tuple<const char*, const char*, int>> columnas) {
    auto* g = new TIBGridGet(padre);
    g->setObjectName(QLatin1String(nombre));
    g->SetOptions((g->Options() & ~TDBGridOptions(dgEditing)) | dgRowSelect);
    g->ReadOnly = true;
    for (const auto& [campo, titulo, ancho] : columnas)
        g->Columns.Add(QLatin1String(campo), QString::fromUtf8(titulo), ancho);
    g->SetDataSource(&fuente);
    return g;
}

// Adds a page to the stack in call order; the code switches pages by widget, not by index.
QWidget* Pagina(QStackedWidget* p, const char* nombre) {
    auto* w = new QWidget(p);
    w->setObjectName(QLatin1String(nombre));
    p->addWidget(w);
    return w;
}

// A field the select does not return is skipped without error.
void FormatoImporte(fb::DataSet& d, const char* campo) {
    if (fb::Field* f = d.findField(QLatin1String(campo))) f->displayFormat = QLatin1String(kFormatoImporte);
}

}  // namespace

// All five lists hang on the data module's DataFactu. The loop below gives each list its own
// transaction, CreaControles builds the grids and signals, and FormCreate sets the start state.
THRESUMENVENTASDIARIO::THRESUMENVENTASDIARIO(QWidget* parent)
    : QDialog(parent),
      XResumenArticulos(&DMFactu().DataFactu),
      XCabVentas(&DMFactu().DataFactu),
      XLinVentas(&DMFactu().DataFactu),
      XResumenIvas(&DMFactu().DataFactu),
      XResumenFormasPago(&DMFactu().DataFactu) {
    // Must run before any list opens: setTransaction points each list at its TRPropia, which is
    // bound to the same database.
    for (TIBDataGet* x : {&XResumenArticulos, &XCabVentas, &XLinVentas, &XResumenIvas, &XResumenFormasPago}) {
        x->TRPropia.setDatabase(&DMFactu().DataFactu);
        x->setTransaction(&x->TRPropia);
    }
    setObjectName(QStringLiteral("HRESUMENVENTASDIARIO"));
    setWindowTitle(QStringLiteral("Resumen Ventas Diario"));
    SResumenArticulos.setDataSet(&XResumenArticulos);
    SCabVentas.setDataSet(&XCabVentas);
    SLinVentas.setDataSet(&XLinVentas);
    SResumenIvas.setDataSet(&XResumenIvas);
    SResumenFormasPago.setDataSet(&XResumenFormasPago);
    // Default output choice: the report shows its output selection, and a cancel returns false so
    // that BTImprimirClick stops before printing.
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    CreaControles();
    FormCreate();
    resize(900, 560);
}

THRESUMENVENTASDIARIO::~THRESUMENVENTASDIARIO() {
    // The reads end with the form: each list's own transaction rolls back as the list goes.
    for (TIBDataGet* x : {&XResumenArticulos, &XCabVentas, &XLinVentas, &XResumenIvas, &XResumenFormasPago}) x->close();
}

// Builds the shared date header, the six stack pages and the Cerrar row, then installs the VAT
// grid's cell painter and every signal hook. FormCreate relies on each widget created here.
void THRESUMENVENTASDIARIO::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    LCalendarioD = new QLabel(QStringLiteral("Desde"), this);
    CCalendarioD = new QDateEdit(this);
    CCalendarioD->setObjectName(QStringLiteral("CCalendarioD"));
    LCalendarioH = new QLabel(QStringLiteral("Hasta"), this);
    CCalendarioH = new QDateEdit(this);
    CCalendarioH->setObjectName(QStringLiteral("CCalendarioH"));
    // Both pickers share a popup and the dd/MM/yyyy display; their dates are read with date(), not
    // as text.
    for (QDateEdit* c : {CCalendarioD, CCalendarioH}) {
        c->setCalendarPopup(true);
        c->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    cabecera->addWidget(LCalendarioD);
    cabecera->addWidget(CCalendarioD);
    cabecera->addSpacing(12);
    cabecera->addWidget(LCalendarioH);
    cabecera->addWidget(CCalendarioH);
    cabecera->addStretch(1);
    raiz->addLayout(cabecera);

    PResumenDiarioVentas = new QStackedWidget(this);
    PResumenDiarioVentas->setObjectName(QStringLiteral("PResumenDiarioVentas"));
    raiz->addWidget(PResumenDiarioVentas, 1);

    // Menu page: four centred buttons, at least 320 wide and 44 high, between two stretches.
    TabGeneral = Pagina(PResumenDiarioVentas, "TabGeneral");
    BTResumenArticulos = Boton(TabGeneral, "BTResumenArticulos", QStringLiteral("Resumen Articulos Vendidos"));
    BTTablaTickets = Boton(TabGeneral, "BTTablaTickets", QStringLiteral("Tabla Tickets"));
    BResumenVentasTrimestres = Boton(TabGeneral, "BResumenVentasTrimestres", QStringLiteral("Resumen Ventas Trimestres "));
    IBBoton1 = Boton(TabGeneral, "IBBoton1", QStringLiteral("Resumen Formas pago"));
    {
        auto* l = new QVBoxLayout(TabGeneral);
        l->addStretch(1);
        for (QPushButton* b : {BTResumenArticulos, BTTablaTickets, BResumenVentasTrimestres, IBBoton1}) {
            b->setMinimumHeight(44);
            auto* fila = new QHBoxLayout;
            fila->addStretch(1);
            b->setMinimumWidth(320);
            fila->addWidget(b);
            fila->addStretch(1);
            l->addLayout(fila);
        }
        l->addStretch(1);
    }

    TabResumenArticulos = Pagina(PResumenDiarioVentas, "TabResumenArticulos");
    // Shared column list. The article summary and the ticket-lines grid both use it, so both
    // selects are shown under Articulo, Denominacion, TotalUnidades, Precio, Importe and Total.
    const auto articulos = {std::tuple{"Articulo", "Articulo", 110}, std::tuple{"Denominacion", "Denominación", 260},
                            std::tuple{"TotalUnidades", "Unid.", 60}, std::tuple{"Precio", "Precio", 80},
                            std::tuple{"Importe", "Importe", 90}, std::tuple{"Total", "Total", 90}};
    BResumenArticulos = Rejilla(TabResumenArticulos, "BResumenArticulos", SResumenArticulos, articulos);
    (new QVBoxLayout(TabResumenArticulos))->addWidget(BResumenArticulos);

    TabTickets = Pagina(PResumenDiarioVentas, "TabTickets");
    // Ticket headers. A double click on a row hands its Ticket back to the caller.
    BTickets = Rejilla(TabTickets, "BTickets", SCabVentas,
                       {{"Ticket", "Ticket", 70},
                        {"FechaTic", "Fecha", 80},
                        {"Totales", "Importe", 80},
                        {"ACuenta", "Cobro", 80},
                        {"FormaPago", "FP", 30},
                        {"Caja", "CA", 30}});
    BLineasTicket = Rejilla(TabTickets, "BLineasTicket", SLinVentas, articulos);
    BMesAnterior = Boton(TabTickets, "BMesAnterior", QStringLiteral("Anterior Mes"));
    // PonNombreMes sets this caption to the current month; the button is connected to no action.
    BNombreMes = Boton(TabTickets, "BNombreMes", QString());
    BMesPosterior = Boton(TabTickets, "BMesPosterior", QStringLiteral("Siguiente Mes"));
    {
        auto* l = new QVBoxLayout(TabTickets);
        auto* rejillas = new QHBoxLayout;
        rejillas->addWidget(BTickets, 2);
        rejillas->addWidget(BLineasTicket, 3);
        l->addLayout(rejillas, 1);
        auto* meses = new QHBoxLayout;
        meses->addWidget(BMesAnterior);
        meses->addWidget(BNombreMes, 1);
        meses->addWidget(BMesPosterior);
        l->addLayout(meses);
    }

    TabTrimestres = Pagina(PResumenDiarioVentas, "TabTrimestres");
    // These are text fields. BTResumenIvasClick normalises their text through FechaResumen and
    // passes that text to both the select and the listing.
    EFechaD = new TIBEditGet(TabTrimestres, tpFecha4, QStringLiteral("Desde"));
    EFechaD->setObjectName(QStringLiteral("EFechaD"));
    EFechaH = new TIBEditGet(TabTrimestres, tpFecha4, QStringLiteral("Hasta"));
    EFechaH->setObjectName(QStringLiteral("EFechaH"));
    CTipoResumen = new QComboBox(TabTrimestres);
    CTipoResumen->setObjectName(QStringLiteral("CTipoResumen"));
    BTResumenIvas = Boton(TabTrimestres, "BTResumenIvas", QStringLiteral("Calcular"));
    {
        auto* l = new QGridLayout(TabTrimestres);
        auto* titulo = new QLabel(QStringLiteral("Resumen Iva "), TabTrimestres);
        QFont f = titulo->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 4);
        titulo->setFont(f);
        l->addWidget(titulo, 0, 0, 1, 3);
        l->addWidget(new QLabel(QStringLiteral("Desde"), TabTrimestres), 1, 0);
        l->addWidget(EFechaD, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("Hasta"), TabTrimestres), 2, 0);
        l->addWidget(EFechaH, 2, 1);
        l->addWidget(CTipoResumen, 3, 1);
        l->addWidget(BTResumenIvas, 4, 1);
        l->setColumnStretch(2, 1);
        l->setRowStretch(5, 1);
    }

    TabResumenFormasPago = Pagina(PResumenDiarioVentas, "TabResumenFormasPago");
    BResumenFormasPago = Rejilla(TabResumenFormasPago, "BResumenFormasPago", SResumenFormasPago,
                                 {{"FormaPago", "Forma Pago", 80}, {"Denominacion", "Denominación", 260},
                                  {"Totales", "Totales", 100}});
    (new QVBoxLayout(TabResumenFormasPago))->addWidget(BResumenFormasPago);

    TabResumenVentas = Pagina(PResumenDiarioVentas, "TabResumenVentas");
    // Column 0 (Ticket) starts at width 0 and is shown only in Ticket mode. The last column, Mes,
    // is hidden below but still read by PintaFechaMes to name the month.
    BResumenIvas = Rejilla(TabResumenVentas, "BResumenIvas", SResumenIvas,
                           {{"Ticket", "Ticket", 0},
                            {"FechaTic", "Fecha", 80},
                            {"Importe2", "Importe", 70},
                            {"TantoIva2", "%", 40},
                            {"Iva2", "Cuota", 60},
                            {"Total2", "Total", 70},
                            {"Importe1", "Importe", 70},
                            {"TantoIva1", "%", 40},
                            {"Iva1", "Cuota", 60},
                            {"Total1", "Total", 70},
                            {"Importe3", "Importe", 70},
                            {"Iva3", "Cuota", 60},
                            {"TantoIva3", "%", 40},
                            {"Total3", "Total", 70},
                            {"Mes", "Mes", 0}});
    // Hidden by position, so Mes must stay the last column of the list above.
    BResumenIvas->Columns.Items(BResumenIvas->Columns.Count() - 1)->SetVisible(false);
    BTImprimir = Boton(TabResumenVentas, "BTImprimir", QStringLiteral("Imprimir"));
    {
        auto* l = new QVBoxLayout(TabResumenVentas);
        auto* titulo = new QLabel(QStringLiteral("Resultado Resumen Iva"), TabResumenVentas);
        l->addWidget(titulo);
        l->addWidget(BResumenIvas, 1);
        auto* pie = new QHBoxLayout;
        pie->addStretch(1);
        pie->addWidget(BTImprimir);
        l->addLayout(pie);
    }

    // Cerrar sits outside the stack, so it is on every page; BCerrarClick decides per page what it
    // does.
    BCerrar = Boton(this, "BCerrar", QStringLiteral("Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BCerrar);
    raiz->addLayout(botones);

    // Zero values blank in the ticket, line and VAT grids; month names in the VAT grid by month.
    BResumenIvas->OnDrawColumnCell = [this](QObject* s, QPainter* c, const QRect& r, int col, TColumn* columna,
                                            const QStyleOptionViewItem& e) {
        // In Mes mode the month name replaces the normal painting of FechaTic. Every other cell,
        // and FechaTic in Dia or Ticket mode, goes to the grid's own PintaCelda.
        if (columna && columna->FieldName.compare(QLatin1String("FechaTic"), Qt::CaseInsensitive) == 0 &&
            PintaFechaMes(c, r))
            return;
        BResumenIvas->PintaCelda(s, c, r, col, columna, e);
    };

    connect(BTResumenArticulos, &QPushButton::clicked, this, &THRESUMENVENTASDIARIO::BTResumenArticulosClick);
    connect(BTTablaTickets, &QPushButton::clicked, this, &THRESUMENVENTASDIARIO::BTTablaTicketsClick);
    connect(BResumenVentasTrimestres, &QPushButton::clicked, this,
            &THRESUMENVENTASDIARIO::BResumenVentasTrimestresClick);
    connect(IBBoton1, &QPushButton::clicked, this, &THRESUMENVENTASDIARIO::CargaResumenFormasPago);
    connect(BMesAnterior, &QPushButton::clicked, this, &THRESUMENVENTASDIARIO::BMesAnteriorClick);
    connect(BMesPosterior, &QPushButton::clicked, this, &THRESUMENVENTASDIARIO::BMesPosteriorClick);
    connect(BTResumenIvas, &QPushButton::clicked, this, &THRESUMENVENTASDIARIO::BTResumenIvasClick);
    connect(BTImprimir, &QPushButton::clicked, this, &THRESUMENVENTASDIARIO::BTImprimirClick);
    connect(BCerrar, &QPushButton::clicked, this, &THRESUMENVENTASDIARIO::BCerrarClick);
    // A double click leaves the dialog with OK when the ticket list has a row.
    connect(BTickets, &QAbstractItemView::doubleClicked, this, [this] { BTicketsDblClick(); });
    // Either date change calls the same handler, which reloads only a visible page that uses
    // dates.
    for (QDateEdit* c : {CCalendarioD, CCalendarioH})
        connect(c, &QDateEdit::dateChanged, this, [this] { CCalendarioDChange(); });
    // Each row move in the ticket headers reloads the lines grid for that ticket's Documento.
    XCabVentas.afterScroll = [this](fb::DataSet&) { CargaLineas(); };
}

// Puts the form on the menu page, with both pickers on today's date and the ticket month on
// today's month.
void THRESUMENVENTASDIARIO::FormCreate() {
    PResumenDiarioVentas->setCurrentWidget(TabGeneral);
    const QDate hoy = core::Reloj::hoy();
    for (QDateEdit* c : {CCalendarioD, CCalendarioH}) {
        // Blocked so that setting today does not fire dateChanged and reload a page.
        const QSignalBlocker quieto(c);
        c->setDate(hoy);
    }
    MesTickets = hoy.month();
    PonNombreMes();
    // The items are added before the signal is connected, so filling the combo never runs
    // CTipoResumenChange.
    CTipoResumen->addItems({QStringLiteral("Dia"), QStringLiteral("Mes"), QStringLiteral("Ticket")});
    CTipoResumen->setCurrentIndex(0);
    connect(CTipoResumen, &QComboBox::currentIndexChanged, this, &THRESUMENVENTASDIARIO::CTipoResumenChange);
    // Dia is the starting grouping, so the Ticket column starts hidden, as CTipoResumenChange
    // would leave it.
    BResumenIvas->Columns.Items(0)->SetWidth(0);
    BResumenIvas->Columns.Items(0)->SetVisible(false);
    MuestraCalendarios(false);
}

void THRESUMENVENTASDIARIO::MuestraCalendarios(bool Visibles) {
    for (QWidget* w : std::initializer_list<QWidget*>{CCalendarioD, CCalendarioH, LCalendarioD, LCalendarioH})
        w->setVisible(Visibles);
}

// Shows the name for MesTickets. repaint draws it at once rather than at the next event-loop pass,
// so it is up before the load that the month buttons run next.
void THRESUMENVENTASDIARIO::PonNombreMes() {
    BNombreMes->setText(R::NombreMes(MesTickets));
    BNombreMes->repaint();
}

// Sums the articles for the Desde date alone; Hasta plays no part on this page.
void THRESUMENVENTASDIARIO::CargaResumenArticulos() {
    shell::EjecutaComando(lcPos, "artículos vendidos", [&] {
        R::Abre(XResumenArticulos, R::ConsultaArticulos(CCalendarioD->date()));
        BResumenArticulos->RefrescaColumnas();
    });
}

// Shows the tickets of month MesTickets within TAp's current period and switches to the tickets
// page.
void THRESUMENVENTASDIARIO::CargaTicketsMes() {
    shell::EjecutaComando(lcPos, "tickets del mes", [&] {
        // The old lines are closed before the new headers open and are reloaded from the new
        // list's row.
        XLinVentas.close();
        R::Abre(XCabVentas, R::ConsultaTicketsMes(TAp().Periodo, MesTickets));
        FormatoImporte(XCabVentas, "Totales");
        FormatoImporte(XCabVentas, "ACuenta");
        // An empty list has no row to scroll to: its lines are those of no document.
        if (XCabVentas.isEmpty()) CargaLineas();
        PResumenDiarioVentas->setCurrentWidget(TabTickets);
        BTickets->RefrescaColumnas();
        BTickets->setFocus();
    });
}

// Opens the lines of the current ticket header by its Documento. When the header list is closed,
// empty or has a null Documento, document 0.0 is asked for instead.
void THRESUMENVENTASDIARIO::CargaLineas() {
    shell::EjecutaComando(lcPos, "líneas del ticket", [&] {
        const fb::Field* f =
            XCabVentas.active() && !XCabVentas.isEmpty() ? XCabVentas.findField(QStringLiteral("Documento")) : nullptr;
        R::Abre(XLinVentas, R::ConsultaLineas(f && !f->isNull() ? f->asFloat() : 0.0));
        BLineasTicket->RefrescaColumnas();
    });
}

// Opens the payment-method totals between Desde and Hasta and shows the pickers, since this page
// reloads when either one changes.
void THRESUMENVENTASDIARIO::CargaResumenFormasPago() {
    shell::EjecutaComando(lcPos, "formas de pago", [&] {
        PResumenDiarioVentas->setCurrentWidget(TabResumenFormasPago);
        MuestraCalendarios(true);
        R::Abre(XResumenFormasPago, R::ConsultaFormasPago(CCalendarioD->date(), CCalendarioH->date()));
        XResumenFormasPago.PonFormatoCampo(QLatin1String(kFormatoImporte), QStringLiteral("Totales"));
        FormatoImporte(XResumenFormasPago, "Totales");
        BResumenFormasPago->RefrescaColumnas();
    });
}

// Switches page before loading, so that a later date change finds this page current in
// CCalendarioDChange.
void THRESUMENVENTASDIARIO::BTResumenArticulosClick() {
    PResumenDiarioVentas->setCurrentWidget(TabResumenArticulos);
    CargaResumenArticulos();
    MuestraCalendarios(true);
}

// Hides the pickers: the ticket page is driven by MesTickets instead.
void THRESUMENVENTASDIARIO::BTTablaTicketsClick() {
    MuestraCalendarios(false);
    CargaTicketsMes();
}

// Only shows the VAT form; nothing is read until Calcular.
void THRESUMENVENTASDIARIO::BResumenVentasTrimestresClick() {
    MuestraCalendarios(false);
    PResumenDiarioVentas->setCurrentWidget(TabTrimestres);
    EFechaD->setFocus();
}

// Reloads the page that depends on the pickers and focuses its grid. On any other page a date
// change does nothing.
void THRESUMENVENTASDIARIO::CCalendarioDChange() {
    if (PResumenDiarioVentas->currentWidget() == TabResumenArticulos) {
        CargaResumenArticulos();
        BResumenArticulos->setFocus();
    } else if (PResumenDiarioVentas->currentWidget() == TabResumenFormasPago) {
        CargaResumenFormasPago();
        BResumenFormasPago->setFocus();
    }
}

void THRESUMENVENTASDIARIO::BMesAnteriorClick() {
    // Months run from 1 to 12 without wrapping: from 1 this button does nothing, and from 3 it
    // goes to 2 and reloads.
    if (MesTickets < 2) return;
    --MesTickets;
    PonNombreMes();
    CargaTicketsMes();
}

void THRESUMENVENTASDIARIO::BMesPosteriorClick() {
    // Same bound at the top: at 12 nothing happens.
    if (MesTickets > 11) return;
    ++MesTickets;
    PonNombreMes();
    CargaTicketsMes();
}

// Returns the current ticket number, trimmed and cut to six characters, and the shown month in
// ClienteBusqueda, then closes with OK. With no row or a null Ticket the dialog stays open.
void THRESUMENVENTASDIARIO::BTicketsDblClick() {
    const fb::Field* f =
        XCabVentas.active() && !XCabVentas.isEmpty() ? XCabVentas.findField(QStringLiteral("Ticket")) : nullptr;
    if (!f || f->isNull()) return;
    DMFactu().TicketBusqueda = f->asString().trimmed().left(6);
    DMFactu().ClienteBusqueda = MesTickets;
    accept();
}

// Normalises both date texts and writes them back, so the select and a later print use the text
// the user now sees. The second argument is false for Desde and true for Hasta.
void THRESUMENVENTASDIARIO::BTResumenIvasClick() {
    EFechaD->setText(R::FechaResumen(EFechaD->text(), false));
    EFechaH->setText(R::FechaResumen(EFechaH->text(), true));
    shell::EjecutaComando(lcPos, "resumen de IVA", [&] {
        // The grouping comes from the combo's text: Dia, Mes or Ticket.
        R::Abre(XResumenIvas, R::ConsultaIvas(R::AgrupacionDeTexto(CTipoResumen->currentText()), TAp().Periodo,
                                              EFechaD->text(), EFechaH->text()));
        // Formats fifteen names, Importe1 to Total5; for example, b = 2 and Iva give Iva2. The
        // displayFormat line touches only fields the select returned.
        for (int b = 1; b <= 5; ++b)
            for (const char* campo : {"Importe", "Iva", "Total"}) {
                const QString nombre = QLatin1String(campo) + QString::number(b);
                XResumenIvas.PonFormatoCampo(QLatin1String(kFormatoImporte), nombre);
                if (fb::Field* f = XResumenIvas.findField(nombre)) f->displayFormat = QLatin1String(kFormatoImporte);
            }
        PResumenDiarioVentas->setCurrentWidget(TabResumenVentas);
        BResumenIvas->RefrescaColumnas();
        BResumenIvas->setFocus();
    });
}

// After this close, neither the grid nor BTImprimirClick sees a list until Calcular runs again
// with the new grouping. Only Ticket mode shows column 0, at 76 wide.
void THRESUMENVENTASDIARIO::CTipoResumenChange() {
    XResumenIvas.close();
    const bool ticket = CTipoResumen->currentText() == QLatin1String("Ticket");
    BResumenIvas->Columns.Items(0)->SetVisible(ticket);
    BResumenIvas->Columns.Items(0)->SetWidth(ticket ? 76 : 0);
}

// Paints a FechaTic cell in Mes mode as the name of the row's month and returns true. In other
// modes it returns false, so the caller paints normally.
bool THRESUMENVENTASDIARIO::PintaFechaMes(QPainter* Canvas, const QRect& Rect) {
    if (CTipoResumen->currentText() != QLatin1String("Mes")) return false;
    // rowAt needs a y inside the viewport, so the cell centre is clamped to 0..height-1; a centre
    // of -5 becomes 0.
    const int y = std::clamp(Rect.center().y(), 0, std::max(0, BResumenIvas->viewport()->height() - 1));
    const int fila = BResumenIvas->rowAt(y);
    const int columnaMes = BResumenIvas->Columns.Count() - 1;
    QStyleOptionViewItem o;
    o.initFrom(BResumenIvas);
    o.rect = Rect;
    // Draws the item background first, because the default painting is skipped for this cell.
    BResumenIvas->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, Canvas, BResumenIvas);
    // Reads the hidden last column, Mes, of the same row; text that is not a number gives 0.
    const int mes = BResumenIvas->model()->index(fila, columnaMes).data().toString().trimmed().toInt();
    const QString nombre = R::NombreMes(mes);
    // An empty name leaves the cell blank, but it still counts as painted.
    if (!nombre.isEmpty())
        Canvas->drawText(Rect.topLeft() + QPoint(4, 2 + Canvas->fontMetrics().ascent()), nombre);
    return true;
}

// Prints only a list that Calcular opened and CTipoResumenChange has not closed since.
void THRESUMENVENTASDIARIO::BTImprimirClick() {
    if (!XResumenIvas.active()) return;
    shell::EjecutaComando(lcPos, "impresión del resumen", [&] {
        XResumenIvas.first();
        const R::Agrupacion a = R::AgrupacionDeTexto(CTipoResumen->currentText());
        IBQReportGet QRResumenIvas;
        R::PreparaListado(QRResumenIvas, DMFactu().DataFactu, a, TAp().Periodo, EFechaD->text(), EFechaH->text(),
                          TAp().NombreEmpresa);
        // With no chooser, or a cancelled choice, the command ends with nothing printed.
        if (!EligeSalida || !EligeSalida(QRResumenIvas)) return;
        // The wait cursor lasts to the end of the lambda, covering both the printing and the
        // terminal send.
        const CursorEspera cursor;
        QRResumenIvas.Imprime();
        // Graphic output is also sent to the terminal of the current user code.
        if (QRResumenIvas.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
        // By months the ticket list opens on the last month printed.
        if (a == R::Agrupacion::Mes) {
            XResumenIvas.last();
            if (const fb::Field* f = XResumenIvas.findField(QStringLiteral("Mes")); f && !f->isNull()) {
                // A stored month outside 1..12 is pulled in: 0 becomes 1, and 13 becomes 12.
                MesTickets = std::clamp(f->asInteger(), 1, 12);
                PonNombreMes();
            }
        }
    });
}

// Steps back one level. The VAT results go back to the VAT form, every other page goes to the
// menu, and the menu closes the dialog.
void THRESUMENVENTASDIARIO::BCerrarClick() {
    QWidget* pagina = PResumenDiarioVentas->currentWidget();
    // QDialog::reject is named explicitly because the overridden reject calls back into this
    // method, so an unqualified call would loop.
    if (pagina == TabGeneral)
        QDialog::reject();
    else if (pagina == TabResumenVentas)
        PResumenDiarioVentas->setCurrentWidget(TabTrimestres);
    else
        PResumenDiarioVentas->setCurrentWidget(TabGeneral);
}

// Escape is "Cerrar": one level back, the form closes from the start page.
void THRESUMENVENTASDIARIO::reject() { BCerrarClick(); }

// Registers a factory under the class name, so the form registry can create this dialog with a
// given parent.
void RegistraTHRESUMENVENTASDIARIO() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THRESUMENVENTASDIARIO"),
                                              [](QWidget* padre) { return new THRESUMENVENTASDIARIO(padre); });
}
