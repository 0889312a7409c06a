// "Cierre Diario Compras": the general close up to a day, the pending entries and the range close.
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOCOMPRAS.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

namespace {

using PiezasVentana::Celda;
using PiezasVentana::Columna;

// The four-digit-year form, used only in the general close button's caption.
const QString kFormatoDia = QStringLiteral("dd/MM/yyyy");

// Each entry's position must match the enum below, because cells and hidden or resized columns are
// addressed by those enum values; a new column goes into both lists at the same place.
constexpr Columna kColumnas[] = {{"ENTRADA", "Entrada"},     {"FECHAFRA", "Fecha"}, {"CODIGO", "Código"},
                                 {"DENOMINACION", "Denominación"}, {"FORMAPAGO", "FP"}, {"REPRESENTANTE", "RE"},
                                 {"ALMACEN", "AL"}};
enum { cEntrada, cFechaFra, cCodigo, cDenominacion, cFormaPago, cRepresentante, cAlmacen };

// A failed close says so before its own text.
shell::AvisoComando AvisoCierre(bool espera) {
    // Every failure message gets this prefix; only the range close passes true for espera, while
    // the general close and the pending list pass false.
    return shell::AvisoComando(QStringLiteral("Error en el Cierre de Compras ...\n"), true, espera);
}

}  // namespace

THCIERREDIARIOCOMPRAS::THCIERREDIARIOCOMPRAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HCIERREDIARIOCOMPRAS"));
    setWindowTitle(QStringLiteral("Cierre Diario Compras"));
    auto* v = new QVBoxLayout(this);
    LCabecera = PiezasVentana::Cabecera(this, QStringLiteral("Cierre Diario Facturación"));
    v->addWidget(LCabecera);

    using PiezasVentana::Accion;
    // Three actions are bound to members here, but the menu below lists only two captions; the
    // range page is reached through its action.
    Accion(this, "PCierreGeneral", "Cierre General", &THCIERREDIARIOCOMPRAS::PCierreGeneralExecute);
    Accion(this, "DocumentosPendientesdeCierre", "Documentos Pendientes de Cierre",
           &THCIERREDIARIOCOMPRAS::DocumentosPendientesdeCierreExecute);
    Accion(this, "CierreDiarioFacturacion", "Cierre Diario Facturación",
           &THCIERREDIARIOCOMPRAS::CierreDiarioFacturacionExecute);
    MCCierreDiarioFacturacion = PiezasVentana::MenuCierre(
        this, {QStringLiteral("Cierre General"), QStringLiteral("Documentos Pendientes de Cierre")});
    v->addWidget(MCCierreDiarioFacturacion);

    PCierreDiarioFacturacion = PiezasVentana::Paginas(this);
    v->addWidget(PCierreDiarioFacturacion, 1);
    TCierreGeneral = PiezasVentana::Pagina(PCierreDiarioFacturacion, "TCierreGeneral", "Cierre General");
    TPendientesCierre = PiezasVentana::Pagina(PCierreDiarioFacturacion, "TPendientesCierre", "Pendientes de Cierre");
    TCierreDiario = PiezasVentana::Pagina(PCierreDiarioFacturacion, "TCierreDiario", "Cierre Diario");
    // The pages must exist before the Crea* calls fill them. FormCreate runs last because it hides
    // grid columns and sets the calendar that these calls create.
    CreaGeneral();
    CreaPendientes();
    CreaRango();
    FormCreate();
    resize(669, 414);
}

void THCIERREDIARIOCOMPRAS::CreaGeneral() {
    auto* l = new QVBoxLayout(TCierreGeneral);
    DiaCierre = PiezasVentana::Calendario(QStringLiteral("DiaCierre"), TCierreGeneral);
    auto* etiqueta = new QLabel(QStringLiteral("Cierre Hasta el Día Incluido"), TCierreGeneral);
    etiqueta->setBuddy(DiaCierre);
    // The caption starts empty; DiaCierreChange writes it from the chosen day.
    BCierreGeneral = PiezasVentana::Boton(TCierreGeneral, "BCierreGeneral", QString(), 80);
    QFont fb = BCierreGeneral->font();
    fb.setPointSize(fb.pointSize() + 4);
    fb.setBold(true);
    BCierreGeneral->setFont(fb);
    l->addWidget(etiqueta);
    l->addWidget(DiaCierre);
    l->addSpacing(12);
    l->addWidget(BCierreGeneral);
    l->addStretch(1);
    // Each date change rewrites the button caption, so the button always names the day that will
    // be closed.
    connect(DiaCierre, &QDateEdit::dateChanged, this, &THCIERREDIARIOCOMPRAS::DiaCierreChange);
    connect(BCierreGeneral, &QPushButton::clicked, this, &THCIERREDIARIOCOMPRAS::BCierreGeneralClick);
}

void THCIERREDIARIOCOMPRAS::CreaPendientes() {
    auto* l = new QVBoxLayout(TPendientesCierre);
    BCabCompras = PiezasVentana::Rejilla(TPendientesCierre, QStringLiteral("BCabCompras"), kColumnas, cDenominacion);
    // The three short code columns are narrowed to 34 pixels; the rest keep the widths Rejilla
    // gave them.
    for (int c : {cFormaPago, cRepresentante, cAlmacen}) BCabCompras->setColumnWidth(c, 34);
    l->addWidget(BCabCompras);
}

void THCIERREDIARIOCOMPRAS::CreaRango() {
    auto* l = new QVBoxLayout(TCierreDiario);
    auto* rejilla = new QGridLayout;
    // Each range field is a picture-typed edit that may be left blank; the picture sets what it
    // accepts (series, customer or supplier code, four-digit-year date).
    const auto campo = [this](TIBEditGet*& e, const char* nombre, TTipoPicture picture) {
        e = new TIBEditGet(TCierreDiario, picture);
        e->setObjectName(QString::fromLatin1(nombre));
        e->PermiteBlanco = true;
    };
    campo(EFacturaD, "EFacturaD", tpSerie);
    campo(EFacturaH, "EFacturaH", tpSerie);
    campo(ECodigoD, "ECodigoD", tpCliPro);
    campo(ECodigoH, "ECodigoH", tpCliPro);
    campo(EFechaD, "EFechaD", tpFecha4);
    campo(EFechaH, "EFechaH", tpFecha4);
    const auto fila = [&](int f, const char* titulo, TIBEditGet* d, TIBEditGet* h) {
        rejilla->addWidget(new QLabel(QString::fromUtf8(titulo), TCierreDiario), f, 0);
        rejilla->addWidget(d, f, 1);
        rejilla->addWidget(h, f, 2);
    };
    fila(0, "Entradas", EFacturaD, EFacturaH);
    fila(1, "Código", ECodigoD, ECodigoH);
    fila(2, "Fecha", EFechaD, EFechaH);
    // The note spans the "from" and "to" columns under the three range rows.
    rejilla->addWidget(new QLabel(QStringLiteral(" Obligatorios "), TCierreDiario), 3, 1, 1, 2);
    l->addLayout(rejilla);
    l->addStretch(1);
    FBProcesar = PiezasVentana::Boton(TCierreDiario, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = PiezasVentana::Boton(TCierreDiario, "FBVolver", QStringLiteral("&Close"));
    l->addLayout(PiezasVentana::BotonesALaDerecha({FBProcesar, FBVolver}));
    // Leaving the first entry field fills a blank with 000001; leaving the last one derives an end
    // entry from the start, through the two Exit handlers below.
    EFacturaD->OnExit = [this](QObject*) { EFacturaDExit(); };
    EFacturaH->OnExit = [this](QObject*) { EFacturaHExit2(); };
    connect(FBProcesar, &QPushButton::clicked, this, &THCIERREDIARIOCOMPRAS::FBProcesarClick2);
    connect(FBVolver, &QPushButton::clicked, this, &THCIERREDIARIOCOMPRAS::FBVolverClick2);
}

void THCIERREDIARIOCOMPRAS::FormCreate() {
    // The warehouse column is hidden when there are no warehouses; the representative and payment
    // columns are hidden when their purchase options read exactly "No".
    BCabCompras->setColumnHidden(cAlmacen, TAp().NumeroAlmacenes == 0);
    BCabCompras->setColumnHidden(cRepresentante, OpCompras().RepresentanteCC.texto() == QStringLiteral("No"));
    BCabCompras->setColumnHidden(cFormaPago, OpCompras().FormaPagoCC.texto() == QStringLiteral("No"));
    PiezasVentana::MuestraPrimera(PCierreDiarioFacturacion, TCierreGeneral);
    {
        // Signals are blocked while the default date is set, and DiaCierreChange is called once by
        // hand afterwards. This way the caption is written even when setDate does not change the
        // date and so would emit nothing.
        const QSignalBlocker b(DiaCierre);
        // The default close day is yesterday, taken from the application clock.
        DiaCierre->setDate(core::Reloj::hoy().addDays(-1));
    }
    DiaCierreChange();
}

void THCIERREDIARIOCOMPRAS::DiaCierreChange() {
    // The caption reads "Cierre Diario hasta", then the day as dd/MM/yyyy, then " Incluido".
    BCierreGeneral->setText(QStringLiteral("Cierre Diario hasta ") + DiaCierre->date().toString(kFormatoDia) +
                            QStringLiteral(" Incluido"));
}

// The close runs over the working period up to and including the chosen day; any failure goes up
// to the command that called this.
void THCIERREDIARIOCOMPRAS::CierreGeneral() { CierreDiarioCompras::CierreGeneral(TAp().Periodo, DiaCierre->date()); }

void THCIERREDIARIOCOMPRAS::CierraRango() {
    // The entry and date limits are passed as typed, so blank limits reach the service as empty
    // strings.
    CierreDiarioCompras::CierraRango(TAp().Periodo, EFacturaD->text(), EFacturaH->text(), EFechaD->text(),
                                     EFechaH->text());
}

void THCIERREDIARIOCOMPRAS::CargaPendientes() {
    // The list is fetched before the grid is touched, so a failed fetch leaves the old rows on
    // screen.
    pendientes_ = CierreDiarioCompras::Pendientes();
    // Setting the count to zero first drops every old item, so no stale cell survives when the new
    // list is shorter or equal.
    BCabCompras->setRowCount(0);
    BCabCompras->setRowCount(int(pendientes_.size()));
    for (int f = 0; f < int(pendientes_.size()); ++f) {
        const TPendienteCompras& p = pendientes_[size_t(f)];
        BCabCompras->setItem(f, cEntrada, Celda(p.Entrada));
        // The grid shows the invoice date with a two-digit year.
        BCabCompras->setItem(f, cFechaFra, Celda(p.FechaFra.toString(QStringLiteral("dd/MM/yy"))));
        BCabCompras->setItem(f, cCodigo, Celda(QString::number(p.Codigo), true));
        BCabCompras->setItem(f, cDenominacion, Celda(p.Denominacion));
        BCabCompras->setItem(f, cFormaPago, Celda(QString::number(p.FormaPago), true));
        BCabCompras->setItem(f, cRepresentante, Celda(QString::number(p.Representante), true));
        BCabCompras->setItem(f, cAlmacen, Celda(QString::number(p.Almacen), true));
    }
}

void THCIERREDIARIOCOMPRAS::BCierreGeneralClick() {
    // A false return means the command failed and its error was already reported, so the success
    // notice is skipped.
    if (!shell::EjecutaComando(
            lcPos, "cierre general", [this] { CierreGeneral(); }, AvisoCierre(false)))
        return;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Proceso Cierre de Compras Efectuado ..."));
}

void THCIERREDIARIOCOMPRAS::PCierreGeneralExecute() {
    PCierreDiarioFacturacion->setCurrentWidget(TCierreGeneral);
    DiaCierre->setFocus();
}

void THCIERREDIARIOCOMPRAS::DocumentosPendientesdeCierreExecute() {
    PCierreDiarioFacturacion->setCurrentWidget(TPendientesCierre);
    BCabCompras->setFocus();
    BCabCompras->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Processing events here lets the page switch paint before the list loads, which may be slow.
    QApplication::processEvents();
    shell::EjecutaComando(
        lcPos, "documentos pendientes", [this] { CargaPendientes(); }, AvisoCierre(false));
}

void THCIERREDIARIOCOMPRAS::CierreDiarioFacturacionExecute() {
    PCierreDiarioFacturacion->setCurrentWidget(TCierreDiario);
    EFacturaD->setFocus();
}

void THCIERREDIARIOCOMPRAS::FBProcesarClick2() {
    // The range close shows no success notice of its own; only a failure is reported, through
    // AvisoCierre(true).
    shell::EjecutaComando(
        lcPos, "cierre por rango", [this] { CierraRango(); }, AvisoCierre(true));
}

void THCIERREDIARIOCOMPRAS::FBVolverClick2() { reject(); }

void THCIERREDIARIOCOMPRAS::EFacturaDExit() {
    // A blank or all-space start entry becomes 000001, so the range always has a starting entry.
    if (EFacturaD->text().trimmed().isEmpty()) EFacturaD->setText(QStringLiteral("000001"));
}

void THCIERREDIARIOCOMPRAS::EFacturaHExit2() {
    // The end entry is filled only when it is blank and a start exists; the service works it out
    // from the start entry.
    if (EFacturaH->text().trimmed().isEmpty() && !EFacturaD->text().trimmed().isEmpty())
        EFacturaH->setText(CierreDiarioCompras::EntradaHasta(EFacturaD->text()));
}

void THCIERREDIARIOCOMPRAS::keyPressEvent(QKeyEvent* Evento) {
    // Escape closes the dialog only from the general page; from any other page it returns to the
    // general page, so two presses close.
    if (Evento->key() == Qt::Key_Escape) {
        if (PCierreDiarioFacturacion->currentWidget() == TCierreGeneral) reject();
        else PCierreGeneralExecute();
        return;
    }
    QDialog::keyPressEvent(Evento);
}
