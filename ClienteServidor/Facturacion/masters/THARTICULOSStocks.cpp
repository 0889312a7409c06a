// The article card's grids: the prices by size (special prices of customer 1), the stock by piece
// number and the FIFO stock layers, both read from their procedures on the card's own
// transaction.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ListasArticulos.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Display masks for the FIFO totals: three decimals for units and two for amounts.
const QString kUnidades = QStringLiteral("###,###,###.###");
const QString kImporte = QStringLiteral("###,###,###.##");

// Creates a named grid under padre, bound to the given data source.
TIBGridGet* Rejilla(QWidget* padre, const char* nombre, FuenteDatos* fuente) {
    auto* g = new TIBGridGet(padre);
    g->setObjectName(QLatin1String(nombre));
    g->SetDataSource(fuente);
    return g;
}

// Creates a named button with a minimum size of 90 by 30 pixels.
TIBBoton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setMinimumSize(90, 30);
    return b;
}

// Reports a failed load in two ways: it logs the location and the raw message under lcMaestros,
// and it shows the user the text built by core::TextoExcepcion.
void Error(const char* donde, const std::exception& e) {
    qCWarning(lcMaestros) << donde << e.what();
    core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
}

}  // namespace

// Builds the size-price grid over SPreciosTallas. New rows are appended, quick editing is on, and
// 100 rows fit a page. A row is saved in two steps. First BPreciosTallasAntesValidarRegistro gives
// an inserted row its key and sets claveTalla_. Then AlPost refuses the row if that flag is false,
// or saves FPreciosEspeciales if it is true.
QWidget* THARTICULOS::CreaPreciosTallas() {
    TabPreciosTallas = new QWidget;
    TabPreciosTallas->setObjectName(QStringLiteral("TabPreciosTallas"));
    auto* v = new QVBoxLayout(TabPreciosTallas);
    BPreciosTallas = Rejilla(TabPreciosTallas, "BPreciosTallas", SPreciosTallas);
    BPreciosTallas->Columns.Add(QStringLiteral("Talla"), QStringLiteral("Talla"), 120);
    BPreciosTallas->Columns.Add(QStringLiteral("Precio"), QStringLiteral("Precio"), 120);
    BPreciosTallas->TipoInsercion = tiAppend;
    BPreciosTallas->TipoEdicion = teRapida;
    BPreciosTallas->FilasPagina = 100;
    // Loaded is called only after the columns and the insert and edit modes are set.
    BPreciosTallas->Loaded();
    BPreciosTallas->AntesValidarRegistro = [this](QObject*) { BPreciosTallasAntesValidarRegistro(); };
    // A row without its key is not posted: it stays typed for another try.
    BPreciosTallas->AlPost = [this](QObject*) {
        // Throwing here aborts the post, so Graba is never reached for a row without a key.
        if (!claveTalla_) throw std::runtime_error("Precio por talla sin clave");
        DMTablas().FPreciosEspeciales.Graba();
    };
    v->addWidget(BPreciosTallas, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    BAvPag5 = Boton(TabPreciosTallas, "BAvPag5", QStringLiteral("Av.Pag."));
    b->addWidget(BAvPag5);
    v->addLayout(b);
    return TabPreciosTallas;
}

// Builds the read-only piece-stock grid over SStockPiezas, with one column per movement kind, and
// a Volver button below it. MuestraStockPiezas fills the grid.
QWidget* THARTICULOS::CreaPiezasNumero() {
    TabPiezasNumero = new QWidget;
    TabPiezasNumero->setObjectName(QStringLiteral("TabPiezasNumero"));
    auto* v = new QVBoxLayout(TabPiezasNumero);
    BPiezasNumero = Rejilla(TabPiezasNumero, "BPiezasNumero", SStockPiezas);
    BPiezasNumero->Columns.Add(QStringLiteral("ExPiezaNumero"), QStringLiteral("Pieza Numero"), 100);
    BPiezasNumero->Columns.Add(QStringLiteral("ExActuales"), QStringLiteral("Actuales"), 100);
    BPiezasNumero->Columns.Add(QStringLiteral("ExCompras"), QStringLiteral("Compradas"), 100);
    BPiezasNumero->Columns.Add(QStringLiteral("ExVentas"), QStringLiteral("Vendidas"), 100);
    BPiezasNumero->Columns.Add(QStringLiteral("ExProduccion"), QStringLiteral("A Producción"), 100);
    BPiezasNumero->ReadOnly = true;
    BPiezasNumero->Loaded();
    v->addWidget(BPiezasNumero, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    BVolver = Boton(TabPiezasNumero, "BVolver", QStringLiteral("Volver"));
    b->addWidget(BVolver);
    v->addLayout(b);
    return TabPiezasNumero;
}

// Builds the read-only FIFO grid over SStockFifo. Under it sit two read-only, right-aligned total
// fields; MuestraStockFifo fills both the grid and the totals.
QWidget* THARTICULOS::CreaStockFifo() {
    TabStockFifo = new QWidget;
    TabStockFifo->setObjectName(QStringLiteral("TabStockFifo"));
    auto* v = new QVBoxLayout(TabStockFifo);
    BStockFifo = Rejilla(TabStockFifo, "BStockFifo", SStockFifo);
    BStockFifo->Columns.Add(QStringLiteral("ExFecha"), QStringLiteral("Fecha"), 100);
    BStockFifo->Columns.Add(QStringLiteral("ExUnidades"), QStringLiteral("Unidades"), 110);
    BStockFifo->Columns.Add(QStringLiteral("ExPrecio"), QStringLiteral("Precio"), 110);
    BStockFifo->Columns.Add(QStringLiteral("ExImporte"), QStringLiteral("Importe"), 110);
    BStockFifo->ReadOnly = true;
    BStockFifo->Loaded();
    v->addWidget(BStockFifo, 1);
    auto* t = new QHBoxLayout;
    t->addStretch(1);
    // Creates one total field, 16 average characters plus 14 pixels wide, and adds it to the
    // totals row after the caption.
    const auto total = [&](const char* nombre) {
        auto* e = new QLineEdit(TabStockFifo);
        e->setObjectName(QLatin1String(nombre));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(e->fontMetrics().averageCharWidth() * 16 + 14);
        t->addWidget(e);
        return e;
    };
    t->addWidget(new QLabel(QStringLiteral("Totales"), TabStockFifo));
    FUnidades = total("FUnidades");
    FImporte = total("FImporte");
    v->addLayout(t);
    return TabStockFifo;
}

// Shows the size-price page before loading, so the focus set at the end of CargaPreciosTallas
// lands on a visible grid.
void THARTICULOS::PreciosTallasExecute() {
    Pagina(TabPreciosTallas, nullptr);
    CargaPreciosTallas();
}

// Opens the special-price list for the current article code. Whether the load succeeds or not,
// focus then goes to the grid.
void THARTICULOS::CargaPreciosTallas() {
    TIBDataGet& p = DMTablas().FPreciosEspeciales;
    try {
        listasarticulos::AbrePreciosTallas(p, CodigoActual());
    } catch (const std::exception& e) {
        // The list's load: told here, once, and the window stays usable.
        Error("Precios por talla:", e);
    }
    BPreciosTallas->setFocus(Qt::OtherFocusReason);
}

// Acts only on a row being inserted; rows being edited already have their key. claveTalla_ is
// cleared before anything else, so any failure below leaves it false and AlPost refuses the row.
// The procedure's COD output is read as a double and rounded: for example, 57.0 becomes
// CodigoPrecio 57. The row is then tied to the current article and to customer 1.
void THARTICULOS::BPreciosTallasAntesValidarRegistro() {
    TIBDataGet& p = DMTablas().FPreciosEspeciales;
    if (p.state() != fb::DataSetState::Insert) return;
    claveTalla_ = false;
    try {
        TDMProcesos& procesos = DMProcesos();
        procesos.Ejecuta(procesos.SPNuevoPreciosEspeciales);
        p.fieldByName(QStringLiteral("CodigoPrecio"))
            .setInteger(qRound64(procesos.SPNuevoPreciosEspeciales.Salida(QStringLiteral("COD")).asDouble()));
        p.fieldByName(QStringLiteral("Articulo")).setString(CodigoActual());
        p.fieldByName(QStringLiteral("Cliente")).setInteger(1);
        claveTalla_ = true;
    } catch (const std::exception& e) {
        // The grid's check is the command: told once, and the row is refused by claveTalla_.
        qCWarning(lcMaestros) << "Sin clave para el precio por talla:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Grabando Precios Especiales ..."));
    }
}

// Locks the card's identifying fields while piece stock is shown. It then switches to the piece
// page and loads the list for the code typed in ECodigo, cut to its first 20 characters. A code of
// 25 characters sends only its first 20.
void THARTICULOS::MuestraStockPiezas() {
    for (QWidget* w : std::initializer_list<QWidget*>{ECodigo, EDenominacion, EBarras, EReferencia, ETipo, EFamilia,
                                                      CTipoPro, CProducto})
        w->setEnabled(false);
    Pagina(TabPiezasNumero, nullptr);
    try {
        listasarticulos::AbreStockPiezas(*XStockPiezas, ECodigo->text().left(20));
    } catch (const std::exception& e) {
        // The list's load: told here, once, and the window stays usable.
        Error("Stock por piezas:", e);
    }
    BPiezasNumero->setFocus(Qt::OtherFocusReason);
}

// Resets both totals to "0" and opens the FIFO layers for the current article and for the period
// in TAp. It sets a two-decimal display format on the numeric columns, then walks every row to
// accumulate the totals. If loading fails partway, the totals keep whatever they had reached,
// which may be the reset "0".
void THARTICULOS::MuestraStockFifo() {
    FUnidades->setText(QStringLiteral("0"));
    FImporte->setText(QStringLiteral("0"));
    try {
        listasarticulos::AbreStockFifo(*XStockFifo, CodigoActual(), TAp().Periodo);
        for (const char* c : {"ExUnidades", "ExPrecio", "ExImporte"})
            XStockFifo->fieldByName(QLatin1String(c)).displayFormat = QStringLiteral("###,##0.00");
        // Each running sum is taken back from what the total shows, as the totals always did.
        for (XStockFifo->first(); !XStockFifo->eof(); XStockFifo->next()) {
            // Each new sum parses the total's displayed text back to a number, adds the row's
            // value, and re-formats it with the mask. So rows with 2 and 3.5 units show 2 and then
            // 5.5. The amount is also re-read at two decimals on every step.
            const double unidades = TIBFunciones::TextoToReal(FUnidades->text()) +
                                    XStockFifo->fieldByName(QStringLiteral("ExUnidades")).asFloat();
            const double importe = TIBFunciones::TextoToReal(FImporte->text()) +
                                   XStockFifo->fieldByName(QStringLiteral("ExImporte")).asFloat();
            FUnidades->setText(fb::formatNumber(unidades, kUnidades));
            FImporte->setText(fb::formatNumber(importe, kImporte));
        }
        // Moves back to the first row, so the grid is not left positioned past the end by the
        // loop.
        XStockFifo->first();
    } catch (const std::exception& e) {
        // The list's load: told here, once, and the window stays usable.
        Error("Stock fifo:", e);
    }
    BStockFifo->setFocus(Qt::OtherFocusReason);
}
