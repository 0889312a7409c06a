/*
 * Builds a picker tab listing boxes and units per supplier, lot and batch for one article, with
 * total boxes and kilos below the grid. Muestra must run first. On its first call it creates
 * ReglasControlCajas plus a private transaction and dataset on the data module's database; later
 * calls reuse them and restart the transaction each time. Enter on the grid writes the supplier,
 * lot and batch into the data module and accepts the window. Esc sets the supplier to 0 and
 * rejects it. Imprime prints a picture of the window, and the destructor frees the dataset before
 * rolling back.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaControlCajaProveedor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "ClienteServidor/Facturacion/utilidades/TitulosRejilla.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Creates a totals field: two decimals, read-only, out of the tab order, and of fixed width so
// both totals line up.
TIBEditGet* Total(QWidget* padre, const char* nombre) {
    auto* e = new TIBEditGet(padre);
    e->setObjectName(QLatin1String(nombre));
    e->TipoPicture = tpDecimal2;
    e->Loaded();
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(120);
    return e;
}

}  // namespace

PestanaControlCajaProveedor::PestanaControlCajaProveedor(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    SControlCajas = new FuenteDatos(this);
    SControlCajas->setObjectName(QStringLiteral("SControlCajas"));
    BControlCajas = new TIBGridGet(this);
    BControlCajas->setObjectName(QStringLiteral("BControlCajas"));
    // Each entry gives the field, title and width of one column.
    for (const auto& [campo, titulo, ancho] :
         std::initializer_list<std::tuple<const char*, const char*, int>>{{"EXPROVEEDOR", "Prov.", 60},
                                                                          {"EXDENOMINACION", "Denominacion", 260},
                                                                          {"EXLOTE", "Lote", 110},
                                                                          {"EXPARTIDA", "Partida", 110},
                                                                          {"EXCAJASD", "Cajas", 80},
                                                                          {"EXUNIDADESD", "Unidades", 90}})
        BControlCajas->Columns.Add(QLatin1String(campo), QString::fromUtf8(titulo), ancho);
    BControlCajas->SetDataSource(SControlCajas);
    BControlCajas->ReadOnly = true;
    BControlCajas->SetOptions(TDBGridOptions(dgTitles) | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                              dgTabs | dgRowSelect);
    BControlCajas->ModoConsulta();
    BControlCajas->Loaded();
    TitulosRejilla(*BControlCajas);
    ETotalCajas = Total(this, "ETotalCajas");
    ETotalKilos = Total(this, "ETotalKilos");
    BImprime = new TIBBoton(this);
    BImprime->setObjectName(QStringLiteral("BImprime"));
    BImprime->setText(QStringLiteral("Imprime"));
    // The button is not a dialog default, so Return in the window does not press it; the event
    // filter handles Enter on the grid instead.
    BImprime->setAutoDefault(false);
    BImprime->setDefault(false);
    BImprime->setMinimumSize(110, 34);

    auto* pie = new QHBoxLayout;
    for (auto [titulo, campo] : {std::pair<const char*, TIBEditGet*>{"Total Cajas", ETotalCajas},
                                 std::pair<const char*, TIBEditGet*>{"Total Kilos", ETotalKilos}}) {
        auto* l = new QLabel(QString::fromUtf8(titulo), this);
        // The buddy links each label to its totals field.
        l->setBuddy(campo);
        pie->addWidget(l);
        pie->addWidget(campo);
        pie->addSpacing(16);
    }
    pie->addStretch(1);
    pie->addWidget(BImprime);
    auto* l = new QVBoxLayout(this);
    l->addWidget(BControlCajas, 1);
    l->addLayout(pie);

    // The filter catches Return and Enter on the grid to pick a row.
    BControlCajas->installEventFilter(this);
    connect(BImprime, &QPushButton::clicked, this, [this] { BImprimeClick(); });
}

PestanaControlCajaProveedor::~PestanaControlCajaProveedor() {
    // The dataset goes before its transaction, which ends rolled back: it only read.
    XControlCajas.reset();
    if (TControlCajas) fb::rollbackQuietly(*TControlCajas);
}

void PestanaControlCajaProveedor::Muestra(const QString& Articulo) {
    // The tab is shown first, so it is visible even when the read fails.
    Forma().Muestra(this);
    // The totals are cleared so a failed read does not leave another article's figures.
    ETotalCajas->clear();
    ETotalKilos->clear();
    try {
        ModulosDatos* modulos = ModulosDatos::instancia();
        // Without data modules a logic_error is thrown; the handler below logs it and shows a
        // message.
        if (!modulos) throw std::logic_error("Control de cajas sin módulos de datos");
        // The rules object is built once and reused on later calls.
        if (!reglas_) reglas_ = std::make_unique<ReglasControlCajas>(*modulos);
        const TTotalesCajas totales = reglas_->Totales(Articulo);
        ETotalCajas->PonValor(totales.Cajas);
        ETotalKilos->PonValor(totales.Kilos);
        // The first call creates the transaction and dataset and binds them to the grid's source;
        // later calls skip this block.
        if (!XControlCajas) {
            fb::Attachment* db = &modulos->DMFactu().DataFactu;
            TControlCajas = std::make_unique<fb::Transaction>(db);
            XControlCajas = std::make_unique<TIBDataGet>(db, TControlCajas.get());
            XControlCajas->setObjectName(QStringLiteral("XControlCajas"));
            SControlCajas->setDataSet(XControlCajas.get());
        }
        TIBDataGet& x = *XControlCajas;
        // The dataset is closed before the transaction ends. Any earlier read transaction is
        // rolled back and a new one started, so each list reads fresh data.
        x.close();
        if (TControlCajas->active()) fb::rollbackQuietly(*TControlCajas);
        TControlCajas->start();
        AsignaSentencia(x, ReglasControlCajas::SentenciaLista(Articulo));
        x.Abre();
    } catch (const std::exception& e) {
        // Failures are logged with the article and shown; focus still goes to the grid below.
        qCWarning(lcUtilidades, "Control de cajas: %s sin leer: %s", qUtf8Printable(Articulo), e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    BControlCajas->setFocus(Qt::OtherFocusReason);
}

void PestanaControlCajaProveedor::Elige() {
    TDMFactu& dm = DMFactu();
    const TIBDataGet* x = XControlCajas.get();
    // The flag is false when there is no dataset, or it is closed or empty.
    const bool fila = x && x->active() && !x->isEmpty();
    const auto valor = [x, fila](const char* campo) {
        // Without a row each field reads as a default fb::Value, converted the same way as a real
        // value.
        return fila ? x->fieldByName(QLatin1String(campo)).value() : fb::Value();
    };
    dm.ProveedorBusqueda = valor("EXPROVEEDOR").asInteger();
    dm.TextoResultado = valor("EXLOTE").asString().trimmed();
    dm.TextoResultado2 = valor("EXPARTIDA").asString().trimmed();
    // The window is accepted even when no row was there to pick.
    Forma().accept();
}

void PestanaControlCajaProveedor::Abandona() {
    // A supplier of 0 tells the caller nothing was chosen.
    DMFactu().ProveedorBusqueda = 0;
    Forma().reject();
}

void PestanaControlCajaProveedor::BImprimeClick() {
    // The whole window is captured as an image for printing.
    const QImage imagen = Forma().grab().toImage();
    TDocumentoImpreso documento;
    documento.Titulo = QStringLiteral("Control Cajas Proveedores");
    documento.NuevaPagina();
    // The window's picture across the page's width, keeping its proportions.
    const int margen = impresion::UnidadesPorPulgada / 2;
    const int ancho = documento.Tamano().width() - 2 * margen;
    const int alto = imagen.width() > 0 ? ancho * imagen.height() / imagen.width() : 0;
    documento.Canvas().StretchDraw(Rect(margen, margen, margen + ancho, margen + alto), imagen);
    SistemaImpresoras& impresoras = EntornoImp().Impresoras();
    QString error;
    // On failure the printer's error text is shown; either way focus returns to the grid.
    if (!impresoras.ImprimePaginas(impresoras.Actual(), documento, 0, -1, &error))
        core::mensaje(core::TipoMensaje::Error, error);
    BControlCajas->setFocus(Qt::OtherFocusReason);
}

bool PestanaControlCajaProveedor::Tecla(int Tecla, Qt::KeyboardModifiers Shift) {
    // Any key other than a bare Esc returns false so other handlers can take it.
    if (Tecla != Qt::Key_Escape || Shift != Qt::NoModifier) return false;
    Abandona();
    return true;
}

bool PestanaControlCajaProveedor::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Only Return or Enter on the grid picks a row; every other event goes to the base class.
    if (Objeto == BControlCajas && Evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(Evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Elige();
            return true;
        }
    }
    return PestanaVarios::eventFilter(Objeto, Evento);
}

void THVARIOSFACTURACION::MuestraControlCajas(const QString& Articulo) {
    // The tab's list item is selected by its title before the list is loaded.
    SeleccionaItem(QStringLiteral("Control Cajas Proveedores"));
    TabControlCajaProveedor->Muestra(Articulo);
}
