// "Cierre Diario Ventas": the general page (day to invoice, day to list, the pending tickets) and
// the moves between the pages; the invoicing and the lists are the closing service's.
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportFichaGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

namespace {

// The hour from which the day being closed is today instead of yesterday; used in FormCreate.
constexpr int kHoraCierre = 18;

// The four-digit-year form used in the captions, the ticket-date label and the day passed to
// invoicing.
const QString kFormatoDia = QStringLiteral("dd/MM/yyyy");

using PiezasVentana::Calendario;
using PiezasVentana::Celda;
using PiezasVentana::Columna;

// Grid columns, in the window's order.
constexpr Columna kColumnas[] = {{"FACTURA", "Factura"}, {"FECHAFRA", "Fecha"}, {"TICKET", "Ticket"},
                                 {"FECHATIC", "Fecha"},  {"CODIGO", "Código"},  {"DENOMINACION", "Denominación"},
                                 {"FORMAPAGO", "FP"},    {"CAJA", "Caja"},      {"REPRESENTANTE", "RE"},
                                 {"ALMACEN", "AL"}};
// The enum positions must match the column table above, entry for entry.
enum { cFactura, cFechaFra, cTicket, cFechaTic, cCodigo, cDenominacion, cFormaPago, cCaja, cRepresentante, cAlmacen };

// The value is trimmed, then compared with "Si" case by case, so "si" or "SI" count as no.
bool EsSi(const QString& t) { return t.trimmed() == QStringLiteral("Si"); }

// The general page's buttons; their captions follow the days.
QPushButton* Boton(const char* nombre, QWidget* padre) { return PiezasVentana::Boton(padre, nombre, QString(), 52); }

}  // namespace

THCIERREDIARIOVENTAS::THCIERREDIARIOVENTAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HCIERREDIARIOVENTAS"));
    setWindowTitle(QStringLiteral("Cierre Diario Ventas"));
    auto* v = new QVBoxLayout(this);
    LCabecera = PiezasVentana::Cabecera(this, QStringLiteral("Cierre Diario Facturación"));
    v->addWidget(LCabecera);

    using PiezasVentana::Accion;
    Accion(this, "PCierreGeneral", "Cierre General", &THCIERREDIARIOVENTAS::PCierreGeneralExecute);
    Accion(this, "CuadreCaja", "Cuadre Caja", &THCIERREDIARIOVENTAS::CuadreCajaExecute);
    Accion(this, "DocumentosPendientesdeCierre", "Documentos Pendientes de Cierre",
           &THCIERREDIARIOVENTAS::DocumentosPendientesdeCierreExecute);
    // The menu offers three of the five pages; the day statistics and payments pages are reached
    // from their own buttons.
    MCCierreDiarioFacturacion =
        PiezasVentana::MenuCierre(this, {QStringLiteral("Cierre General"), QStringLiteral("Cuadre Caja"),
                                         QStringLiteral("Documentos Pendientes de Cierre")});
    v->addWidget(MCCierreDiarioFacturacion);

    PCierreDiarioFacturacion = PiezasVentana::Paginas(this);
    v->addWidget(PCierreDiarioFacturacion, 1);
    using PiezasVentana::Pagina;
    TCierreGeneral = Pagina(PCierreDiarioFacturacion, "TCierreGeneral", "Cierre General");
    TabCuadreCaja = Pagina(PCierreDiarioFacturacion, "TabCuadreCaja", "Cuadre Caja");
    TPendientesCierre = Pagina(PCierreDiarioFacturacion, "TPendientesCierre", "Pendientes de Cierre");
    TabEstadisticaDia = Pagina(PCierreDiarioFacturacion, "TabEstadisticaDia", "Estadística Día");
    TabPagos = Pagina(PCierreDiarioFacturacion, "TabPagos", "Pagos");
    CreaGeneral();
    // The cash pages are built before the callbacks and FormCreate, because those refer to the
    // pages' controls.
    MontaPaginasCaja();
    // DetalleCaja runs this before preparing its report, and only when it is set; by default it
    // recalculates the cash count.
    CalculaCajaDetalle = [this] { CalculaCaja(); };
    // Both output choosers let the operator pick an output and return true unless they cancel; the
    // report is printed only on true.
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    EligeSalidaFicha = [](IBQReportFichaGet& f) {
        f.SeleccionaSalida();
        return !f.Cancelado();
    };
    // An application-wide filter sees key presses for every child before they do, so Escape and
    // the cash keys are caught in eventFilter. The destructor removes it so the filter never
    // outlives the dialog.
    qApp->installEventFilter(this);
    FormCreate();
    resize(800, 600);
}

THCIERREDIARIOVENTAS::~THCIERREDIARIOVENTAS() { qApp->removeEventFilter(this); }

void THCIERREDIARIOVENTAS::CreaGeneral() {
    auto* h = new QHBoxLayout(TCierreGeneral);
    auto* izquierda = new QVBoxLayout;
    // Each label is the buddy of its calendar, so its & shortcut moves the focus to that calendar.
    const auto etiqueta = [this](const char* texto, QWidget* compa) {
        auto* l = new QLabel(QString::fromUtf8(texto), TCierreGeneral);
        l->setBuddy(compa);
        return l;
    };
    DiaCierre = Calendario(QStringLiteral("DiaCierre"), TCierreGeneral);
    DiaListado = Calendario(QStringLiteral("DiaListado"), TCierreGeneral);
    BCierreDiaAnterior = Boton("BCierreDiaAnterior", TCierreGeneral);
    BPagosDiaAnterior = Boton("BPagosDiaAnterior", TCierreGeneral);
    BListarCaja = Boton("BListarCaja", TCierreGeneral);
    BCuadreCaja = Boton("BCuadreCaja", TCierreGeneral);
    BEstadisticaDia = Boton("BEstadisticaDia", TCierreGeneral);
    BSalir = Boton("BSalir", TCierreGeneral);
    // Only the exit button has a fixed caption; PonCaptions writes the other captions from the
    // chosen days.
    BSalir->setText(QStringLiteral("Cerrar"));
    EtiFecha = new QLabel(TCierreGeneral);
    EtiFecha->setObjectName(QStringLiteral("EtiFecha"));
    EtiFecha->setAlignment(Qt::AlignCenter);
    izquierda->addWidget(etiqueta("&Facturar Tickets Hasta", DiaCierre));
    izquierda->addWidget(DiaCierre);
    izquierda->addWidget(BCierreDiaAnterior);
    izquierda->addWidget(BPagosDiaAnterior);
    izquierda->addWidget(EtiFecha);
    izquierda->addSpacing(8);
    izquierda->addWidget(etiqueta("&Listar Caja del Día", DiaListado));
    izquierda->addWidget(DiaListado);
    izquierda->addWidget(BListarCaja);
    izquierda->addWidget(BCuadreCaja);
    izquierda->addWidget(BEstadisticaDia);
    izquierda->addStretch(1);
    izquierda->addWidget(BSalir);
    h->addLayout(izquierda);

    // The pending grid sits beside the buttons on the general page, taking the remaining width.
    BCabVentas = PiezasVentana::Rejilla(TCierreGeneral, QStringLiteral("BCabVentas"), kColumnas, cDenominacion);
    for (int c : {cFactura, cTicket}) BCabVentas->setColumnWidth(c, 64);
    for (int c : {cCodigo}) BCabVentas->setColumnWidth(c, 56);
    for (int c : {cFormaPago, cCaja, cRepresentante, cAlmacen}) BCabVentas->setColumnWidth(c, 34);
    h->addWidget(BCabVentas, 1);

    connect(BCierreDiaAnterior, &QPushButton::clicked, this, &THCIERREDIARIOVENTAS::BCierreDiaAnteriorClick);
    connect(BPagosDiaAnterior, &QPushButton::clicked, this, &THCIERREDIARIOVENTAS::BPagosDiaAnteriorClick);
    connect(BListarCaja, &QPushButton::clicked, this, &THCIERREDIARIOVENTAS::BListarCajaClick);
    connect(BCuadreCaja, &QPushButton::clicked, this, &THCIERREDIARIOVENTAS::BCuadreCajaClick);
    connect(BEstadisticaDia, &QPushButton::clicked, this, &THCIERREDIARIOVENTAS::BEstadisticaDiaClick);
    connect(BSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(DiaCierre, &QDateEdit::dateChanged, this, &THCIERREDIARIOVENTAS::DiaCierreChange);
    connect(DiaListado, &QDateEdit::dateChanged, this, &THCIERREDIARIOVENTAS::DiaListadoChange);
}

// A fresh snapshot of the period, warehouse, series and cash account settings is built on each
// call. The user's warehouse text is turned into a number and the period span into text.
TAjustesCierre THCIERREDIARIOVENTAS::AjustesCierre() {
    TAjustesCierre a;
    a.Periodo = TAp().Periodo;
    a.NumeroAlmacenes = TAp().NumeroAlmacenes;
    a.AlmacenUsuario = FuncionesTexto::TextoToEntero(TAp().AlmacenUsuario);
    a.SerieTPVCV = OpVentas().SerieTPVCV;
    a.SerieTPVFraCV = OpVentas().SerieTPVFraCV;
    a.Caja = TAp().Caja;
    a.TramoPeriodo = QString::number(TAp().TramoPeriodo);
    return a;
}

void THCIERREDIARIOVENTAS::FormCreate() {
    // Same rule as in the purchase close: the warehouse column is hidden with no warehouses, and
    // the representative and payment columns when their sales options read exactly "No".
    BCabVentas->setColumnHidden(cAlmacen, TAp().NumeroAlmacenes == 0);
    BCabVentas->setColumnHidden(cRepresentante, OpVentas().RepresentanteCV.texto() == QStringLiteral("No"));
    BCabVentas->setColumnHidden(cFormaPago, OpVentas().FormaPagoCV.texto() == QStringLiteral("No"));
    PiezasVentana::MuestraPrimera(PCierreDiarioFacturacion, TCierreGeneral);
    // Before six in the evening the day being closed is yesterday's.
    const QDateTime ahora = core::Reloj::ahora();
    // At 17:59 both calendars take yesterday; from 18:00 they take today.
    const QDate dia = ahora.time().hour() < kHoraCierre ? ahora.date().addDays(-1) : ahora.date();
    {
        // Signals stay blocked so that setting the days does not run DiaCierreChange, and with it
        // the cash count refresh; PonCaptions is then called once directly.
        const QSignalBlocker b1(DiaCierre), b2(DiaListado);
        DiaCierre->setDate(dia);
        DiaListado->setDate(dia);
    }
    PonCaptions();
    // This compares the listing day with today, so before 18:00 the warning always appears and
    // after it never does. The text is kept in AvisoFecha.
    if (DiaListado->date() != ahora.date()) {
        AvisoFecha = QStringLiteral("Fecha de Cierre del Día NO CONCUERDA con la fecha ACTUAL DEL ORDENADOR ...");
        THMENSAJETACTIL::Avisa(this, AvisoFecha);
    }
    // Each load runs as its own command, so the company data below is still loaded when this list
    // fails.
    shell::EjecutaComando(lcPos, "lista de pendientes de cierre", [this] { CargaPendientesCierre(); });
    BCabVentas->setFocus();
    // On a touch-screen station the two calendars get 14-point text.
    if (EsSi(OpVentas().PantallaTactilCV)) {
        for (QDateEdit* d : {DiaCierre, DiaListado}) {
            QFont f = d->font();
            f.setPointSize(14);
            d->setFont(f);
        }
    }
    shell::EjecutaComando(lcPos, "datos de la empresa", [this] { CargaDatosEmpresa(); });
}

void THCIERREDIARIOVENTAS::PonCaptions() {
    const QString cierre = DiaCierre->date().toString(kFormatoDia);
    const QString listado = DiaListado->date().toString(kFormatoDia);
    // The invoicing and payments captions follow DiaCierre; the listing, cash count and statistics
    // captions follow DiaListado.
    BCierreDiaAnterior->setText(QStringLiteral("Asignar Tickets hasta \n") + cierre + QStringLiteral(" Incluido"));
    BPagosDiaAnterior->setText(QStringLiteral("Pagos del Día \n") + cierre);
    BListarCaja->setText(QStringLiteral("Listar Ventas del Dia \n") + listado);
    BCuadreCaja->setText(QStringLiteral("Cuadre Caja del Dia \n") + listado);
    BEstadisticaDia->setText(QStringLiteral("Estadistica del Dia \n") + listado);
}

void THCIERREDIARIOVENTAS::DiaListadoChange() { PonCaptions(); }
// The invoicing day also refreshes the cash count, whose handler sets the captions.
void THCIERREDIARIOVENTAS::DiaCierreChange() { CalendarioArqueoChange(); }

void THCIERREDIARIOVENTAS::CargaPendientesCierre() {
    // Only the working period's documents for the user's cash register are listed.
    pendientes_ = CierreDiarioVentas::PendientesCierre(DMFactu().DataFactu, TAp().Periodo, TAp().CajaUsuario);
    BCabVentas->setRowCount(0);
    BCabVentas->setRowCount(int(pendientes_.size()));
    // An invalid date, such as a ticket with no invoice yet, shows as an empty cell.
    const auto fecha = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); };
    for (int f = 0; f < int(pendientes_.size()); ++f) {
        const TPendienteCierre& p = pendientes_[size_t(f)];
        BCabVentas->setItem(f, cFactura, Celda(p.Factura));
        BCabVentas->setItem(f, cFechaFra, Celda(fecha(p.FechaFra)));
        BCabVentas->setItem(f, cTicket, Celda(p.Ticket));
        BCabVentas->setItem(f, cFechaTic, Celda(fecha(p.FechaTic)));
        BCabVentas->setItem(f, cCodigo, Celda(QString::number(p.Codigo), true));
        BCabVentas->setItem(f, cDenominacion, Celda(p.Denominacion));
        BCabVentas->setItem(f, cFormaPago, Celda(QString::number(p.FormaPago), true));
        BCabVentas->setItem(f, cCaja, Celda(QString::number(p.Caja), true));
        BCabVentas->setItem(f, cRepresentante, Celda(QString::number(p.Representante), true));
        BCabVentas->setItem(f, cAlmacen, Celda(QString::number(p.Almacen), true));
    }
    // The two date columns are resized after every load, overriding any width set at construction.
    for (int c : {cFechaFra, cFechaTic}) BCabVentas->setColumnWidth(c, 64);
    // Focus moves to the grid only when the general page is showing, so a reload started from
    // another page does not pull the focus away.
    if (PCierreDiarioFacturacion->currentWidget() == TCierreGeneral) BCabVentas->setFocus();
}

std::vector<TFacturaDiaria> THCIERREDIARIOVENTAS::FacturaTicketsHasta(const QString& Dia) {
    const TAjustesCierre a = AjustesCierre();
    // The invoice series is worked out from the same settings before invoicing and kept in
    // SerieFactura.
    SerieFactura = CierreDiarioVentas::SerieFactura(DMFactu().DataFactu, a);
    FacturasCreadas =
        CierreDiarioVentas::FacturaTicketsHasta(DMFactu().DataFactu, a, Dia, [this](const TFacturaDiaria& f) {
            DiaTicket = f.FechaTic;
            EtiFecha->setText(DiaTicket.toString(kFormatoDia));
            EtiFecha->repaint();
        });
    // The invoices are kept in FacturasCreadas and returned as well; the click handler reads the
    // member.
    return FacturasCreadas;
}

void THCIERREDIARIOVENTAS::SerieFacturaAlmacen(int Almacen) {
    SerieFactura = CierreDiarioVentas::SerieFacturaAlmacen(DMFactu().DataFactu, Almacen);
}

void THCIERREDIARIOVENTAS::CierraFacturasSucursal(const QString& Dia) {
    // The branch follow-up never stops the closing: a failure is logged.
    try {
        // Any std::exception from the branch step is caught here and logged, so the pending reload
        // and the error check after it still run.
        CierreDiarioVentas::CierraFacturasSucursal(DMFactu().DataFactu, AjustesCierre(), Dia);
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Cierre diario, facturas de sucursal del %s: %s", qUtf8Printable(Dia), e.what());
    }
}

void THCIERREDIARIOVENTAS::BCierreDiaAnteriorClick() {
    shell::EjecutaComando(lcPos, "facturación de tickets", [this] {
        // left(5) of the dd/MM/yyyy text keeps just "dd/MM", the form the invoicing service takes.
        const QString dia = DiaCierre->date().toString(kFormatoDia).left(5);
        // The wait cursor is restored when the lambda leaves, including by a throw.
        CursorEspera cursor;
        // The list is cleared so the error check below never sees invoices from an earlier run.
        FacturasCreadas.clear();
        FacturaTicketsHasta(dia);
        // A user whose warehouse number is anything but 1 counts as a branch, and the branch step
        // runs only when warehouses exist.
        const bool sucursal = FuncionesTexto::TextoToEntero(TAp().AlmacenUsuario) != 1;
        if (TAp().NumeroAlmacenes > 0 && sucursal) CierraFacturasSucursal(dia);
        // The grid is reloaded before the outcome is reported, so it shows what is still pending
        // even when an invoice failed.
        CargaPendientesCierre();
        // The first invoice carrying an error is reported and the success notice is skipped; later
        // errors are not shown.
        for (const TFacturaDiaria& f : FacturasCreadas)
            if (!f.Error.isEmpty()) {
                core::mensaje(core::TipoMensaje::Error, CierreDiarioVentas::MensajeFallo(f));
                return;
            }
        FuncionesTexto::MensajeAviso(QStringLiteral("Tickets Asignados ..."));
    });
}

TDatosInformeCierre THCIERREDIARIOVENTAS::DatosInforme(const QDate& Dia, int Caja) {
    TDatosInformeCierre d;
    d.Periodo = TAp().Periodo;
    // A "dd/mm" day is a day of the working period.
    d.Dia = CierreDiarioVentas::DiaDelPeriodo(Dia.toString(QStringLiteral("dd/MM")), d.Periodo);
    d.Caja = Caja;
    d.SerieTPVCV = OpVentas().SerieTPVCV;
    d.SerieTPVFraCV = OpVentas().SerieTPVFraCV;
    d.Empresa = TAp().NombreEmpresa;
    d.FechaTrabajo = TAp().FechaTrabajo;
    d.CuentaCaja = TAp().Caja;
    return d;
}

namespace {

// Prints a chosen report and relays it when the output is the graphic terminal.
void Imprime(IBQReportGet& l) {
    CursorEspera cursor;
    l.Imprime();
    // Only a graphic output is relayed to the user's terminal after printing.
    if (l.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
}

}  // namespace

bool THCIERREDIARIOVENTAS::ResumenVentas(InformesCierre::Resumen Tipo) {
    // Captured by reference, this becomes true only when the summary had data, a chooser is set
    // and the operator did not cancel.
    bool impreso = false;
    shell::EjecutaComando(lcPos, "resumen de ventas del día", [&] {
        IBQReportGet l;
        // With no data for the day nothing is offered or printed, and the function returns false.
        const bool hay =
            InformesCierre::PreparaResumen(l, DMFactu().DataFactu, Tipo, DatosInforme(DiaListado->date(), 0));
        if (hay && EligeSalida && EligeSalida(l)) {
            Imprime(l);
            impreso = true;
        }
    });
    // The pending list is reloaded whether the summary printed, failed or was cancelled.
    shell::EjecutaComando(lcPos, "lista de pendientes de cierre", [this] { CargaPendientesCierre(); });
    return impreso;
}

void THCIERREDIARIOVENTAS::BListarCajaClick() {
    // The summary type depends on whether the payment-form option reads "Si" and on the number of
    // warehouses.
    ResumenVentas(InformesCierre::TipoResumen(EsSi(OpVentas().FormaPagoCV), TAp().NumeroAlmacenes));
}

void THCIERREDIARIOVENTAS::CuadreCajaLaser(const QDate& Dia, int Caja, const FiguraArqueo& Cuadre) {
    shell::EjecutaComando(lcPos, "cuadre de caja", [&] {
        IBQReportFichaGet f;
        InformesCierre::PreparaCuadreCajaLaser(f, DMFactu().DataFactu, DatosInforme(Dia, Caja), Cuadre,
                                               core::Reloj::ahora().time().toString(QStringLiteral("hh:mm:ss")));
        // Card reports print directly, without the graphic-terminal relay that Imprime adds to
        // list reports.
        if (EligeSalidaFicha && EligeSalidaFicha(f)) f.Imprime();
    });
}

void THCIERREDIARIOVENTAS::SoloFacturas(const QDate& Dia, int Caja) {
    shell::EjecutaComando(lcPos, "facturas del día", [&] {
        IBQReportFichaGet f;
        InformesCierre::PreparaSoloFacturas(f, DMFactu().DataFactu, DatosInforme(Dia, Caja),
                                            core::Reloj::ahora().time().toString(QStringLiteral("hh:mm:ss")));
        if (EligeSalidaFicha && EligeSalidaFicha(f)) f.Imprime();
    });
}

void THCIERREDIARIOVENTAS::DetalleCaja(const QDate& Dia, int Caja) {
    shell::EjecutaComando(lcPos, "detalle de caja", [&] {
        // The cash figures are recalculated before the report reads them.
        if (CalculaCajaDetalle) CalculaCajaDetalle();
        IBQReportGet l;
        InformesCierre::PreparaDetalleCaja(l, DMFactu().DataFactu, DatosInforme(Dia, Caja));
        if (EligeSalida && EligeSalida(l)) Imprime(l);
    });
}

void THCIERREDIARIOVENTAS::PCierreGeneralExecute() {
    PCierreDiarioFacturacion->setCurrentWidget(TCierreGeneral);
    // After the switch the focus moves to the next control in the tab chain.
    focusNextChild();
}

void THCIERREDIARIOVENTAS::CuadreCajaExecute() { PCierreDiarioFacturacion->setCurrentWidget(TabCuadreCaja); }

void THCIERREDIARIOVENTAS::DocumentosPendientesdeCierreExecute() {
    // The pending page holds no controls: the grid is on the general page, which is shown.
    PCierreDiarioFacturacion->setCurrentWidget(TCierreGeneral);
    BCabVentas->setFocus();
    QCoreApplication::processEvents();
    shell::EjecutaComando(lcPos, "lista de pendientes de cierre", [this] { CargaPendientesCierre(); });
    BCabVentas->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void THCIERREDIARIOVENTAS::CierraConEscape() {
    QWidget* pagina = PCierreDiarioFacturacion->currentWidget();
    // Escape closes the dialog outright from the general page, when the textile module option
    // reads "Si", or when the payments calendar's Tag is 1.
    if (pagina == TCierreGeneral || EsSi(OpModulos().TextilTX) || CalendarioPagos->Tag == 1) {
        reject();
        return;
    }
    // Otherwise the page's own exit button answers.
    if (pagina == TabCuadreCaja)
        SBSalida->click();
    else if (pagina == TabEstadisticaDia)
        BCierreEstadistica->click();
    else if (pagina == TabPagos)
        BVolver->click();
}

bool THCIERREDIARIOVENTAS::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(o);
        // Only key presses aimed at this dialog or one of its descendants are handled; keys for
        // other windows pass on untouched.
        if (w && (w == this || isAncestorOf(w))) {
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
                CierraConEscape();
                return true;
            }
            // Any other key is offered to the cash-count handler and is consumed when that handler
            // returns true.
            if (TeclaCaja(o, e)) return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Coming back to the window shows the count of its day as it now stands.
bool THCIERREDIARIOVENTAS::event(QEvent* e) {
    // The count is refreshed on every activation, and the event still goes to the base class.
    if (e->type() == QEvent::WindowActivate) CalendarioArqueoChange();
    return QDialog::event(e);
}

// The dialog is registered under its class name with a factory that creates it on the given
// parent.
void RegistraTHCIERREDIARIOVENTAS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THCIERREDIARIOVENTAS"),
                                              [](QWidget* padre) { return new THCIERREDIARIOVENTAS(padre); });
}
