// The daily closing's cash count: what the till should hold, the count typed, and its save.
#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ClaveTicketTecleada.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

const char* const kMonedas[kMonedasArqueo] = {"Monedas 1 Cs.",  "Monedas 2 Cs.",  "Monedas 5 Cs.", "Monedas 10 Cs.",
                                              "Monedas 20 Cs.", "Monedas 50 Cs.", "Monedas 1 €",   "Monedas 2 €",
                                              "Billetes 5 €",   "Billetes 10 €",  "Billetes 20 €", "Billetes 50 €",
                                              "Billetes 100 €", "Billetes 200 €", "Billetes 500 €"};
const char* const kNombresMonedas[kMonedasArqueo] = {"E1Centimo",   "E2Centimos",  "E5Centimos", "E10Centimos",
                                                     "E20Centimos", "E50Centimos", "E1Euro",     "E2Euros",
                                                     "E5Euro",      "E10Euro",     "E20Euro",    "E50Euro",
                                                     "E100Euro",    "E200Euro",    "E500Euro"};

TIBEditGet* caja(QWidget* padre, const char* nombre, TTipoPicture picture, bool tecleable) {
    auto* e = new TIBEditGet(padre, picture);
    e->setObjectName(QLatin1String(nombre));
    e->Alinear = tjDerecha;
    e->Loaded();
    e->setReadOnly(!tecleable);
    if (!tecleable) e->setFocusPolicy(Qt::NoFocus);
    return e;
}

const QString kCuentaNegativa = QStringLiteral("No se Admiten Cantidades Negativas de Monedas o Billetes ...");

bool esIntro(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

}  // namespace

// Builds the cash-count, statistics and payments pages, lays them into their tabs, and sets the
// count day to today. TabCuadreCaja, TabEstadisticaDia and TabPagos must already exist, because
// ColocaPaginasCaja gives each one a layout. The date is set after CreaPaginaCuadre has connected
// dateChanged. So when today differs from the date the calendar was created with,
// CalendarioArqueoChange runs and loads today's count.
void THCIERREDIARIOVENTAS::MontaPaginasCaja() {
    PaginaCuadreCaja = CreaPaginaCuadre();
    PaginaEstadisticaDia = CreaPaginaEstadistica();
    PaginaPagos = CreaPaginaPagos();
    ColocaPaginasCaja();
    CalendarioArqueo->setDate(core::Reloj::hoy());
}

// The pages sit inside the window's pages of the same names.
void THCIERREDIARIOVENTAS::ColocaPaginasCaja() {
    // Each destination tab gets a margin-less vertical layout holding its page, so the page fills
    // the tab and is reparented into it.
    for (const auto& [destino, pagina] : {std::pair{TabCuadreCaja, PaginaCuadreCaja},
                                          std::pair{TabEstadisticaDia, PaginaEstadisticaDia},
                                          std::pair{TabPagos, PaginaPagos}}) {
        auto* l = new QVBoxLayout(destino);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(pagina);
    }
}

// Lays the page out on one grid. Denomination i goes on row i+1 in columns 0–1, and the total goes
// on row kMonedasArqueo+1. The fifteen figures go on rows 1 to 15 in columns 3–4, with column 2
// left empty between the two halves. The buttons sit on row kMonedasArqueo+3, which leaves row
// kMonedasArqueo+2 blank.
QWidget* THCIERREDIARIOVENTAS::CreaPaginaCuadre() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("PaginaCuadreCaja"));
    auto* g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Cuadre Caja del Día"), p), 0, 0);
    CalendarioArqueo = PiezasVentana::Calendario(QStringLiteral("CalendarioArqueo"), p);
    g->addWidget(CalendarioArqueo, 0, 1);
    connect(CalendarioArqueo, &QDateEdit::dateChanged, this, [this] { CalendarioArqueoChange(); });

    // Every denomination box is a typeable integer box. It is named and labelled from the same
    // index i, so kMonedas, kNombresMonedas and EMonedas must stay in the same order.
    for (int i = 0; i < kMonedasArqueo; ++i) {
        EMonedas[i] = caja(p, kNombresMonedas[i], tpEntero, true);
        g->addWidget(new QLabel(QString::fromUtf8(kMonedas[i]), p), i + 1, 0);
        g->addWidget(EMonedas[i], i + 1, 1);
    }
    // The total is not typeable; only TotalArqueo and MuestraFigura write it.
    ETotalCaja = caja(p, "ETotalCaja", tpEuros, false);
    g->addWidget(new QLabel(QStringLiteral("T O T A L"), p), kMonedasArqueo + 1, 0);
    g->addWidget(ETotalCaja, kMonedasArqueo + 1, 1);

    // Pairs each member pointer with its object name and label, so one loop creates, names and
    // places every figure box.
    struct Fila {
        TIBEditGet** e;
        const char* nombre;
        const char* etiqueta;
    };
    const Fila filas[] = {{&ETotalVentas, "ETotalVentas", "Ventas del Día"},
                          {&EVentasCaja, "EVentasCaja", "Ventas Caja"},
                          {&EVentasTarjetas, "EVentasTarjetas", "Ventas Tarjeta"},
                          {&EVentasChequeGourmet, "EVentasChequeGourmet", "Ventas ChequeGourmet"},
                          {&EVentasCredito, "EVentasCredito", "Ventas Credito"},
                          {&EAcuenta, "EAcuenta", "Entrega a Cuenta"},
                          {&ECreditosCobradosEfectivo, "ECreditosCobradosEfectivo", "Créditos Cobrados Efectivos"},
                          {&ECreditosCobradosTarjeta, "ECreditosCobradosTarjeta", "Créditos Cobrados Tarjetas"},
                          {&EPagos, "EPagos", "Pagos"},
                          {&ESaldoInicialCaja, "ESaldoInicialCaja", "Saldo Inicial"},
                          {&EDebeCaja, "EDebeCaja", "Debe Haber en Caja"},
                          {&EQuedaCaja, "EQuedaCaja", "Queda realmente CAJA"},
                          {&EDescuadre, "EDescuadre", "Descuadre Producido"},
                          {&EImporteRetirado, "EImporteRetirado", "Importe Retirado"},
                          {&EDiaSiguiente, "EDiaSiguiente", "Día Siguiente"}};
    int fila = 1;
    // The address comparison makes EImporteRetirado the only typeable figure. Every other figure
    // is read-only and left out of the focus chain.
    for (const Fila& f : filas) {
        *f.e = caja(p, f.nombre, tpEuros, f.e == &EImporteRetirado);
        g->addWidget(new QLabel(QString::fromUtf8(f.etiqueta), p), fila, 3);
        g->addWidget(*f.e, fila, 4);
        ++fila;
    }
    // The ticket and garment counts have no place on the grid. They are hidden but still carry
    // their values through Figura and MuestraFigura.
    ENumeroTickets = caja(p, "ENumeroTickets", tpEntero, false);
    ENumeroPrendas = caja(p, "ENumeroPrendas", tpEntero, false);
    ENumeroTickets->hide();
    ENumeroPrendas->hide();
    g->setColumnMinimumWidth(2, 24);

    auto* botones = new QHBoxLayout;
    BCalculaVentas = PiezasVentana::Boton(p, "BCalculaVentas", QStringLiteral("Calcula Ventas"));
    BRetiraImporte = PiezasVentana::Boton(p, "BRetiraImporte", QStringLiteral("Retira Importe"));
    BitBtn2 = PiezasVentana::Boton(p, "BitBtn2", QStringLiteral("Imprime Caja"));
    SBCajaLaser = PiezasVentana::Boton(p, "SBCajaLaser", QStringLiteral("Laser Caja"));
    SBSalida = PiezasVentana::Boton(p, "SBSalida", QStringLiteral("Salida"));
    for (QPushButton* b : {BCalculaVentas, BRetiraImporte, BitBtn2, SBCajaLaser, SBSalida}) botones->addWidget(b);
    g->addLayout(botones, kMonedasArqueo + 3, 0, 1, 5);
    connect(BCalculaVentas, &QPushButton::clicked, this, [this] { BCalculaVentasClick(); });
    connect(BRetiraImporte, &QPushButton::clicked, this, [this] { BRetiraImporteClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(SBSalida, &QPushButton::clicked, this, [this] { SBSalidaClick(); });
    connect(SBCajaLaser, &QPushButton::clicked, this, [this] { SBCajaLaserClick(); });
    MLaser = new QMenu(this);
    MLaser->setObjectName(QStringLiteral("MLaser"));
    // Adds a menu action that calls the given report. The count day and the user's till are read
    // when the action is triggered, not when the menu is built.
    const auto informe = [this](const char* texto, void (THCIERREDIARIOVENTAS::*que)(const QDate&, int)) {
        connect(MLaser->addAction(QString::fromUtf8(texto)), &QAction::triggered, this,
                [this, que] { (this->*que)(CalendarioArqueo->date(), TAp().CajaUsuario); });
    };
    // "Caja Laser" is built separately because, unlike the other two reports, it also takes the
    // figures currently on the page.
    connect(MLaser->addAction(QStringLiteral("Caja Laser")), &QAction::triggered, this,
            [this] { CuadreCajaLaser(CalendarioArqueo->date(), TAp().CajaUsuario, Figura()); });
    informe("Detalle Caja", &THCIERREDIARIOVENTAS::DetalleCaja);
    informe("Sólo Facturas", &THCIERREDIARIOVENTAS::SoloFacturas);
    return p;
}

// Every load, calculation and save below takes its parameters from this call, so all of them act
// on the day shown in CalendarioArqueo.
ParametrosArqueo THCIERREDIARIOVENTAS::ParametrosCaja() const {
    return ParametrosArqueo::DelPrograma(CalendarioArqueo->date());
}

// Reads the page back into figures. Counts are rounded to the nearest whole number, so a box
// holding 2.6 counts as 3. Bases and VAT are not in any box; they come from bases_ and ivas_ as
// the last MuestraFigura left them.
FiguraArqueo THCIERREDIARIOVENTAS::Figura() const {
    FiguraArqueo f;
    for (int i = 0; i < kMonedasArqueo; ++i) f.Cuentas[i] = qRound64(EMonedas[i]->Valor());
    f.TotalCaja = ETotalCaja->Valor();
    f.Ventas = ETotalVentas->Valor();
    f.Tickets = qRound64(ENumeroTickets->Valor());
    f.Prendas = qRound64(ENumeroPrendas->Valor());
    f.VentasCaja = EVentasCaja->Valor();
    f.Tarjetas = EVentasTarjetas->Valor();
    f.ChequeGourmet = EVentasChequeGourmet->Valor();
    f.Credito = EVentasCredito->Valor();
    f.ACuenta = EAcuenta->Valor();
    f.CreditosEfectivo = ECreditosCobradosEfectivo->Valor();
    f.CreditosTarjeta = ECreditosCobradosTarjeta->Valor();
    f.Pagos = EPagos->Valor();
    f.SaldoInicial = ESaldoInicialCaja->Valor();
    f.DebeCaja = EDebeCaja->Valor();
    f.QuedaCaja = EQuedaCaja->Valor();
    f.Descuadre = EDescuadre->Valor();
    f.Retirado = EImporteRetirado->Valor();
    f.DiaSiguiente = EDiaSiguiente->Valor();
    f.Bases = bases_;
    f.Ivas = ivas_;
    return f;
}

// The inverse of Figura. It also stores the bases and VAT pairs, so the next Figura returns them
// unchanged.
void THCIERREDIARIOVENTAS::MuestraFigura(const FiguraArqueo& F) {
    for (int i = 0; i < kMonedasArqueo; ++i) EMonedas[i]->PonValor(static_cast<double>(F.Cuentas[i]));
    ETotalCaja->PonValor(F.TotalCaja);
    ETotalVentas->PonValor(F.Ventas);
    ENumeroTickets->PonValor(static_cast<double>(F.Tickets));
    ENumeroPrendas->PonValor(static_cast<double>(F.Prendas));
    EVentasCaja->PonValor(F.VentasCaja);
    EVentasTarjetas->PonValor(F.Tarjetas);
    EVentasChequeGourmet->PonValor(F.ChequeGourmet);
    EVentasCredito->PonValor(F.Credito);
    EAcuenta->PonValor(F.ACuenta);
    ECreditosCobradosEfectivo->PonValor(F.CreditosEfectivo);
    ECreditosCobradosTarjeta->PonValor(F.CreditosTarjeta);
    EPagos->PonValor(F.Pagos);
    ESaldoInicialCaja->PonValor(F.SaldoInicial);
    EDebeCaja->PonValor(F.DebeCaja);
    EQuedaCaja->PonValor(F.QuedaCaja);
    EDescuadre->PonValor(F.Descuadre);
    EImporteRetirado->PonValor(F.Retirado);
    EDiaSiguiente->PonValor(F.DiaSiguiente);
    bases_ = F.Bases;
    ivas_ = F.Ivas;
}

// Only the total box is rewritten, from the denomination counts; every other figure stays as
// shown.
void THCIERREDIARIOVENTAS::TotalArqueo() { ETotalCaja->PonValor(ArqueoCaja::TotalArqueo(Figura().Cuentas)); }

// The current figures go in so ArqueoCaja can fill them, and the result is shown. Nothing is saved
// here.
void THCIERREDIARIOVENTAS::CargaCaja() {
    FiguraArqueo f = Figura();
    ArqueoCaja(DMFactu().DataFactu).CargaCaja(ParametrosCaja(), f);
    MuestraFigura(f);
}

// Same round trip as CargaCaja but through the calculation; GrabaCaja is not called, so nothing is
// stored.
void THCIERREDIARIOVENTAS::CalculaCaja() {
    FiguraArqueo f = Figura();
    ArqueoCaja(DMFactu().DataFactu).CalculaCaja(ParametrosCaja(), f);
    MuestraFigura(f);
}

// The protection flag is cleared and the captions refreshed before the day is loaded.
// RefrescaDia's answer then decides whether the day is protected: true sets 1, and
// BCalculaVentasClick will ask for the key.
void THCIERREDIARIOVENTAS::CalendarioArqueoChange() {
    BCalculaVentasTag = 0;
    PonCaptions();
    shell::EjecutaComando(lcPos, "Carga del cuadre de caja", [&] {
        FiguraArqueo f = Figura();
        BCalculaVentasTag = ArqueoCaja(DMFactu().DataFactu).RefrescaDia(ParametrosCaja(), f) ? 1 : 0;
        MuestraFigura(f);
    });
}

// Steps run in a fixed order: the key on a protected day, then the check for negative counts, then
// the calculation, the display and the save. Any early return leaves both the page and the stored
// count untouched.
void THCIERREDIARIOVENTAS::BCalculaVentasClick() {
    shell::EjecutaComando(lcPos, "Cálculo de las ventas de la caja", [&] {
        // A blank stored key means a protected day is recalculated without asking.
        QString& guardada = OpVentas().ClaveBorraTicketCV;
        if (BCalculaVentasTag == 1 && !guardada.trimmed().isEmpty()) {
            std::optional<QString> clave;
            // When a test has set PideClaveRecalculo it replaces the password dialog.
            if (PideClaveRecalculo) {
                clave = PideClaveRecalculo(QStringLiteral("Clave Recalculo"), QStringLiteral("Clave Calculo ..."));
            } else {
                bool ok = false;
                const QString t =
                    QInputDialog::getText(this, QStringLiteral("Clave Recalculo"), QStringLiteral("Clave Calculo ..."),
                                          QLineEdit::Password, QString(), &ok);
                // A cancelled dialog leaves clave empty, so the check below fails and the click
                // does nothing.
                if (ok) clave = t;
            }
            // A wrong key leaves everything as it was, without a word.
            const bool correcta =
                clave && !clave->trimmed().isEmpty() &&
                ClaveTicketTecleada(DMFactu(), QStringLiteral("ClaveBorraTicketCV"), guardada, clave->trimmed());
            // Once it has been checked, the typed key is overwritten with spaces of the same
            // length.
            if (clave) clave->fill(QLatin1Char(' '));
            if (!correcta) return;
        }
        // The first negative count stops the command before any calculation, and its box gets the
        // focus.
        for (TIBEditGet* e : EMonedas)
            if (e->Valor() < 0) {
                core::mensaje(core::TipoMensaje::Aviso, kCuentaNegativa);
                e->setFocus();
                return;
            }
        CursorEspera cursor;
        ArqueoCaja arqueo(DMFactu().DataFactu);
        const ParametrosArqueo p = ParametrosCaja();
        FiguraArqueo f = Figura();
        arqueo.CalculaCaja(p, f);
        MuestraFigura(f);
        // The save receives exactly the parameters and figures just shown.
        arqueo.GrabaCaja(p, f);
    });
}

// Retira works on a copy of the figures, and only its DiaSiguiente is written back. The full
// calculate-and-save then follows, so the key prompt and the negative-count check still apply.
void THCIERREDIARIOVENTAS::EImporteRetiradoEnter() {
    FiguraArqueo f = Figura();
    ArqueoCaja::Retira(f, EImporteRetirado->Valor());
    EDiaSiguiente->PonValor(f.DiaSiguiente);
    BCalculaVentasClick();
}

void THCIERREDIARIOVENTAS::BRetiraImporteClick() {
    // With a fixed till balance there is nothing to withdraw, and the button does nothing.
    if (ParametrosCaja().SaldoFijo()) return;
    EImporteRetirado->setFocus();
    // On a touch screen the click opens the numeric keypad.
    if (OpVentas().PantallaTactilCV.texto() == QLatin1String("Si") && EImporteRetirado->OnClick)
        EImporteRetirado->OnClick(EImporteRetirado);
}

// Recalculates without saving, then closes the dialog with reject once the command has returned.
void THCIERREDIARIOVENTAS::SBSalidaClick() {
    shell::EjecutaComando(lcPos, "Cálculo de la caja", [&] { CalculaCaja(); });
    reject();
}

// The report menu opens just below the button's bottom-left corner.
void THCIERREDIARIOVENTAS::SBCajaLaserClick() { MLaser->popup(SBCajaLaser->mapToGlobal(QPoint(0, SBCajaLaser->height()))); }

// Enter in the withdrawn amount is used up and triggers the withdrawal. Enter in a denomination
// box with a negative count warns, selects the text and is used up, so the focus stays. Otherwise
// the total is recomputed and false lets the key go on. Other keys and other objects always return
// false.
bool THCIERREDIARIOVENTAS::TeclaCaja(QObject* Objeto, QEvent* Evento) {
    if (esIntro(Evento)) {
        if (Objeto == EImporteRetirado) {
            EImporteRetiradoEnter();
            return true;
        }
        for (TIBEditGet* e : EMonedas)
            if (Objeto == e) {
                if (e->Valor() < 0) {
                    core::mensaje(core::TipoMensaje::Aviso, kCuentaNegativa);
                    e->selectAll();
                    return true;
                }
                TotalArqueo();  // the field then moves on by itself
            }
    }
    return false;
}

// "Cuadre Caja del Dia": the count of the general page's listing day.
void THCIERREDIARIOVENTAS::BCuadreCajaClick() {
    {
        // One refresh, below, not a second one from the date's own change.
        const QSignalBlocker b(CalendarioArqueo);
        CalendarioArqueo->setDate(DiaListado->date());
    }
    // The page is shown first. The load then runs even when the date did not change, so the count
    // is always refreshed.
    PCierreDiarioFacturacion->setCurrentWidget(TabCuadreCaja);
    CalendarioArqueoChange();
}
