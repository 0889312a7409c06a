// The daily closing's day statistics page and the payments out of the till.
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionCierreCaja.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// Builds a read-only grid that selects whole rows, with one column per title, no row header and a
// stretched last column.
QTableWidget* rejilla(QWidget* padre, const char* nombre, const QStringList& titulos) {
    auto* t = new QTableWidget(0, static_cast<int>(titulos.size()), padre);
    t->setObjectName(QLatin1String(nombre));
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Replaces whatever item was in the cell; the grid takes ownership of the new one. Numeric cells
// are right-aligned.
void celda(QTableWidget* t, int fila, int columna, const QString& texto, bool numero) {
    auto* i = new QTableWidgetItem(texto);
    if (numero) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(fila, columna, i);
}

// Zero values are left blank, as the system's grids draw them.
QString cifra(double v) { return v == 0 ? QString() : ImpresionCierreCaja::Formato(v); }

}  // namespace

// The statistics page's "Cerrar" returns to the general page and reloads the pending tickets.
QWidget* THCIERREDIARIOVENTAS::CreaPaginaEstadistica() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("PaginaEstadisticaDia"));
    auto* l = new QVBoxLayout(p);
    BResumenArticulos = rejilla(p, "BResumenArticulos",
                                {QStringLiteral("Articulo"), QStringLiteral("Denominación"), QStringLiteral("Unidades"),
                                 QStringLiteral("Precio"), QStringLiteral("Importe")});
    l->addWidget(BResumenArticulos);
    BCierreEstadistica = PiezasVentana::Boton(p, "BCierreEstadistica", QStringLiteral("Cerrar"));
    l->addWidget(BCierreEstadistica, 0, Qt::AlignRight);
    connect(BCierreEstadistica, &QPushButton::clicked, this, [this] { VuelveGeneral(true); });
    return p;
}

// Builds the payments page with the calendar in Spanish, today selected, and the list and entry
// boxes on the right. Besides selectionChanged, clicked also reloads, so clicking the day that is
// already selected still refreshes the list.
QWidget* THCIERREDIARIOVENTAS::CreaPaginaPagos() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("PaginaPagos"));
    auto* l = new QHBoxLayout(p);
    CalendarioPagos = new TCalendarioPagos(p);
    CalendarioPagos->setObjectName(QStringLiteral("CalendarioPagos"));
    CalendarioPagos->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    CalendarioPagos->setSelectedDate(core::Reloj::hoy());
    l->addWidget(CalendarioPagos);
    auto* derecha = new QVBoxLayout;
    BGPagos = rejilla(p, "BGPagos", {QStringLiteral("Concepto"), QStringLiteral("Importe")});
    derecha->addWidget(BGPagos);
    auto* nuevo = new QHBoxLayout;
    EConceptoPago = new TIBEditGet(p, tpSinPicture);
    EConceptoPago->setObjectName(QStringLiteral("EConceptoPago"));
    // A payment's concept is limited to 40 characters.
    EConceptoPago->setMaxLength(40);
    EImportePago = new TIBEditGet(p, tpEuros);
    EImportePago->setObjectName(QStringLiteral("EImportePago"));
    EImportePago->Alinear = tjDerecha;
    EImportePago->Loaded();
    nuevo->addWidget(new QLabel(QStringLiteral("Concepto"), p));
    nuevo->addWidget(EConceptoPago, 2);
    nuevo->addWidget(new QLabel(QStringLiteral("Importe"), p));
    nuevo->addWidget(EImportePago, 1);
    derecha->addLayout(nuevo);
    auto* botones = new QHBoxLayout;
    BNuevoPago = PiezasVentana::Boton(p, "", QStringLiteral("Insertar"));
    BBorraPago = PiezasVentana::Boton(p, "", QStringLiteral("Borrar"));
    BVolver = PiezasVentana::Boton(p, "BVolver", QStringLiteral("Cerrar"));
    for (QPushButton* b : {BNuevoPago, BBorraPago, BVolver}) botones->addWidget(b);
    derecha->addLayout(botones);
    l->addLayout(derecha, 1);
    connect(CalendarioPagos, &QCalendarWidget::clicked, this, [this] { CargaPagosDia(); });
    connect(CalendarioPagos, &QCalendarWidget::selectionChanged, this, [this] { CargaPagosDia(); });
    connect(BNuevoPago, &QPushButton::clicked, this, [this] { BNuevoPagoClick(); });
    connect(BBorraPago, &QPushButton::clicked, this, [this] { BBorraPagoClick(); });
    // Opened for counter payments the window closes; otherwise the general page comes back.
    connect(BVolver, &QPushButton::clicked, this, [this] {
        if (CalendarioPagos->Tag == 1)
            reject();
        else
            VuelveGeneral(false);
    });
    return p;
}

// The general page and, leaving the statistics, the pending tickets reloaded.
void THCIERREDIARIOVENTAS::VuelveGeneral(bool RecargaPendientes) {
    PCierreDiarioFacturacion->setCurrentWidget(TCierreGeneral);
    // Only leaving the statistics page asks for the reload; the payments page's return passes
    // false.
    if (RecargaPendientes)
        shell::EjecutaComando(lcPos, "lista de pendientes de cierre", [this] { CargaPendientesCierre(); });
}

// The statistics use the general page's listing day, not the count calendar. The "Si" option
// decides whether VAT is included. The rows replace estadistica_, which FilasEstadistica returns.
void THCIERREDIARIOVENTAS::EstadisticaArticulos() {
    shell::EjecutaComando(lcPos, "Estadística del día", [&] {
        const bool iva = OpVentas().IvaIncluidoLV.texto() == QLatin1String("Si");
        estadistica_ = EstadisticaCierre(DMFactu().DataFactu).EstadisticaArticulos(DiaListado->date(), iva);
        // The row count is set to the new size first, so every setItem below is in range and rows
        // left over from a longer previous day are dropped.
        BResumenArticulos->setRowCount(static_cast<int>(estadistica_.size()));
        int n = 0;
        for (const FilaEstadisticaArticulo& f : estadistica_) {
            celda(BResumenArticulos, n, 0, f.Articulo, false);
            celda(BResumenArticulos, n, 1, f.Denominacion, false);
            celda(BResumenArticulos, n, 2, cifra(f.TotalUnidades), true);
            celda(BResumenArticulos, n, 3, cifra(f.Precio), true);
            celda(BResumenArticulos, n, 4, cifra(f.Importe), true);
            ++n;
        }
        BResumenArticulos->resizeColumnsToContents();
    });
}

// The page is switched before loading, so it is already showing while the statistics load.
void THCIERREDIARIOVENTAS::BEstadisticaDiaClick() {
    PCierreDiarioFacturacion->setCurrentWidget(TabEstadisticaDia);
    EstadisticaArticulos();
}

// Unlike the statistics, the meal totals use the count calendar's day and the user's till. This
// runs outside EjecutaComando, so anything Comidas throws reaches the caller.
void THCIERREDIARIOVENTAS::TotalesComidas() {
    const ComidasDia t = EstadisticaCierre(DMFactu().DataFactu).Comidas(CalendarioArqueo->date(), TAp().CajaUsuario);
    TotalAlmuerzo = t.Almuerzo;
    TotalComida = t.Comida;
    TotalCena = t.Cena;
}

// pagos_ keeps the payments in grid order, so grid row n is pagos_[n]; BBorraPagoClick relies on
// this to find what to delete.
void THCIERREDIARIOVENTAS::CargaPagosDia() {
    shell::EjecutaComando(lcPos, "Carga de los pagos del día", [&] {
        pagos_ = ArqueoCaja(DMFactu().DataFactu).PagosCalendario(CalendarioPagos->selectedDate());
        BGPagos->setRowCount(static_cast<int>(pagos_.size()));
        int n = 0;
        for (const PagoBanco& p : pagos_) {
            celda(BGPagos, n, 0, p.Observaciones, false);
            celda(BGPagos, n, 1, cifra(p.Importe), true);
            ++n;
        }
    });
}

// "Pagos del Día" shows the closing day, not the listing day. The blocker stops selectionChanged
// from loading a first time, and the explicit call below loads once.
void THCIERREDIARIOVENTAS::BPagosDiaAnteriorClick() {
    {
        const QSignalBlocker b(CalendarioPagos);
        CalendarioPagos->setSelectedDate(DiaCierre->date());
    }
    PCierreDiarioFacturacion->setCurrentWidget(TabPagos);
    CargaPagosDia();
}

// An empty concept or a zero amount is rejected with a warning; only zero is checked, so negative
// amounts pass. The payment is stored on the selected calendar day with the program's till and the
// user's till. The boxes are then cleared and the list reloaded.
void THCIERREDIARIOVENTAS::BNuevoPagoClick() {
    shell::EjecutaComando(lcPos, "Alta del pago", [&] {
        const QString concepto = EConceptoPago->text().trimmed();
        const double importe = EImportePago->Valor();
        if (concepto.isEmpty() || importe == 0) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Teclee el Concepto y el Importe del Pago ..."));
            return;
        }
        ArqueoCaja(DMFactu().DataFactu)
            .NuevoPago(CalendarioPagos->selectedDate(), concepto, importe, TAp().Caja, TAp().CajaUsuario);
        EConceptoPago->clear();
        EImportePago->clear();
        CargaPagosDia();
    });
}

// With no row selected currentRow is -1 and nothing happens. Otherwise, after confirmation, the
// payment is deleted by its Primario and the list reloaded.
void THCIERREDIARIOVENTAS::BBorraPagoClick() {
    shell::EjecutaComando(lcPos, "Borrado del pago", [&] {
        const int fila = BGPagos->currentRow();
        if (fila < 0 || fila >= static_cast<int>(pagos_.size())) return;
        if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("¿ Borrar el Pago ?"),
                          core::Botones::OkCancel) != core::Respuesta::Ok)
            return;
        ArqueoCaja(DMFactu().DataFactu).BorraPago(pagos_[static_cast<size_t>(fila)].Primario);
        CargaPagosDia();
    });
}
