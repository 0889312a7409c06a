/*
 * The tab that turns a supplier's pending delivery notes into one invoice. The supplier list and
 * the notes list show the shared supplier view and purchase-header datasets, and a move in the
 * supplier list reloads the notes of the supplier under the cursor. The user marks notes with
 * space or a double click, types the invoice data and presses Facturar. The rules object validates
 * the data, invoices and returns the assigned entry; the receipts card is then shown and the
 * window accepts. The rules object is made on first use from the data modules.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaAlbaranesProveedoresCostes.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/shell/FichaModal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "ClienteServidor/Facturacion/utilidades/TitulosRejilla.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/RejillaConsulta.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// PermiteBlanco lets the field stay empty. A largo or ancho of 0 leaves the field's own length or
// width.
TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, int ancho, int largo = 0) {
    auto* e = new TIBEditGet(padre);
    e->setObjectName(QLatin1String(nombre));
    e->TipoPicture = picture;
    e->PermiteBlanco = true;
    e->Loaded();
    if (largo > 0) e->setMaxLength(largo);
    if (ancho > 0) e->setFixedWidth(ancho);
    return e;
}

TIBGridGet* Rejilla(QWidget* padre, const char* nombre, FuenteDatos* fuente, const ColumnasConsulta& columnas) {
    // The grid comes from the column list, and then receives the shared title styling.
    TIBGridGet* g = RejillaConsulta(padre, nombre, fuente, columnas);
    TitulosRejilla(*g);
    return g;
}

bool EsIntro(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

// No dataset, a closed one and an empty one all count as having no current row.
bool HayFila(const fb::DataSet* d) { return d && d->active() && !d->isEmpty(); }

}  // namespace

PestanaAlbaranesProveedoresCostes::PestanaAlbaranesProveedoresCostes(THVARIOSFACTURACION& Forma)
    : PestanaVarios(Forma) {
    SProveedores = new FuenteDatos(this);
    SProveedores->setObjectName(QStringLiteral("SProveedores"));
    SAlbaranes = new FuenteDatos(this);
    SAlbaranes->setObjectName(QStringLiteral("SAlbaranes"));
    BProveedores = Rejilla(this, "BProveedores", SProveedores,
                           {{"CODIGOCUENTAS", "Cuenta", 90},
                            {"CODIGO", "Código", 60},
                            {"DENOMINACION", "Denominación", 220},
                            {"TELEFONO", "Télefono", 100}});
    BAlbaranesPendientes = Rejilla(this, "BAlbaranesPendientes", SAlbaranes,
                                   {{"ALBARAN", "Albarán", 70},
                                    {"SUALBARAN", "Su Albarán", 90},
                                    {"FECHAALB", "de Fecha", 75},
                                    {"TOTALES", "de Importe", 110},
                                    {"PARADA", "V", 24}});
    // Index 3 is the TOTALES column in the list just given.
    if (TColumn* c = BAlbaranesPendientes->Columns.Items(3)) c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    BAlbaranesPendientes->RefrescaColumnas();
    // The grid pointer is captured by value. In the PARADA column the box shows ticked only for
    // the text "1", ignoring surrounding blanks; every other column except TOTALES draws the
    // default way.
    BAlbaranesPendientes->OnDrawColumnCell = [g = BAlbaranesPendientes](QObject* s, QPainter* p, const QRect& r,
                                                                        int col, TColumn* c,
                                                                        const QStyleOptionViewItem& e) {
        const QString campo = c ? c->FieldName.toUpper() : QString();
        if (campo == QLatin1String("TOTALES")) {
            // Amounts right-aligned, and none at all where there is none.
            g->PintaCelda(s, p, r, col, c, e);
            return;
        }
        if (campo != QLatin1String("PARADA")) {
            g->DibujoDefectoCelda(p, e, e.index);
            return;
        }
        g->DibujaCasilla(p, r, e, e.index.data().toString().trimmed() == QLatin1String("1"));
    };

    // Serie2 takes one character, EEntrada six and ESuFactura thirty.
    Serie2 = Campo(this, "Serie2", tpSinPicture, 40, 1);
    EEntrada = Campo(this, "EEntrada", tpSerie, 90, 6);
    EFechaEntrada2 = Campo(this, "EFechaEntrada2", tpFecha4, 70);
    ESuFecha = Campo(this, "ESuFecha", tpFecha6, 90);
    CFormaPago = new TIBXComboGet(this);
    CFormaPago->setObjectName(QStringLiteral("CFormaPago"));
    CFormaPago->setMinimumWidth(220);
    ESuFactura = Campo(this, "ESuFactura", tpSinPicture, 220, 30);
    BFacturar = new TIBBoton(this);
    BFacturar->setObjectName(QStringLiteral("BFacturar"));
    BFacturar->setText(QStringLiteral("Facturar"));
    BFacturar->setAutoDefault(false);
    BFacturar->setDefault(false);
    BFacturar->setMinimumSize(120, 34);

    auto* datos = new QGroupBox(QStringLiteral(" Datos Factura Proveedor "), this);
    datos->setObjectName(QStringLiteral("GDatosFactura"));
    auto* g = new QGridLayout(datos);
    g->setHorizontalSpacing(10);
    int columna = 0;
    // Each caption goes on row 0 above its field on row 1, one column per pair. setBuddy ties the
    // caption to its field.
    for (auto [titulo, campo] : std::initializer_list<std::pair<const char*, QWidget*>>{{"Serie", Serie2},
                                                                                        {"Entrada", EEntrada},
                                                                                        {"Fecha Ent.", EFechaEntrada2},
                                                                                        {"Su Fecha", ESuFecha},
                                                                                        {"Formas Pago", CFormaPago},
                                                                                        {"Su Factura", ESuFactura}}) {
        auto* l = new QLabel(QString::fromUtf8(titulo), datos);
        l->setBuddy(campo);
        g->addWidget(l, 0, columna);
        g->addWidget(campo, 1, columna++);
    }
    // After the loop columna is 6: column 6 stretches, and Facturar sits in column 7 at the far
    // right.
    g->setColumnStretch(columna, 1);
    g->addWidget(BFacturar, 1, columna + 1);

    auto* listas = new QHBoxLayout;
    // The two lists share the width 5 to 4.
    listas->addWidget(BProveedores, 5);
    listas->addWidget(BAlbaranesPendientes, 4);
    auto* l = new QVBoxLayout(this);
    l->addLayout(listas, 1);
    l->addWidget(datos);

    // The filter handles the key shortcuts below and the notes list's focus-in.
    BProveedores->installEventFilter(this);
    BAlbaranesPendientes->installEventFilter(this);
    EFechaEntrada2->installEventFilter(this);
    // A double click marks or unmarks the note under the cursor.
    BAlbaranesPendientes->OnDblClick = [this](QObject*) { MarcaActual(); };
    // The notes are read again only when the supplier under the cursor is not the one they were
    // loaded for.
    connect(SProveedores, &FuenteDatos::scrolled, this, [this] {
        // Only while the tab is the one shown: the shared datasets are other forms' too.
        if (PestanaVarios::Forma().PestanaActiva() == this && ProveedorActual() != proveedorAlbaranes_)
            CargaAlbaranes();
    });
    connect(BFacturar, &QPushButton::clicked, this, [this] { BFacturarClick(); });
    // The payment methods are loaded once, when the tab is built.
    CargaFormasPago();
}

PestanaAlbaranesProveedoresCostes::~PestanaAlbaranesProveedoresCostes() = default;

ReglasAlbaranesProveedoresCostes& PestanaAlbaranesProveedoresCostes::Reglas() {
    // Built on first use. It throws logic_error when there are no data modules, which callers
    // catching std::exception report.
    if (!reglas_) {
        ModulosDatos* modulos = ModulosDatos::instancia();
        if (!modulos) throw std::logic_error("Albaranes de proveedores sin módulos de datos");
        reglas_ = std::make_unique<ReglasAlbaranesProveedoresCostes>(*modulos);
    }
    return *reglas_;
}

void PestanaAlbaranesProveedoresCostes::CargaFormasPago() {
    CFormaPago->Limpia();
    // Entry 0, with an empty code, stands for the supplier's own method. The codes stay aligned
    // with the items index by index.
    CFormaPago->addItem(QStringLiteral("La del Proveedor"));
    CFormaPago->ListaCodigos << QString();
    try {
        for (const auto& [codigo, nombre] : Reglas().FormasPago()) {
            CFormaPago->addItem(nombre);
            CFormaPago->ListaCodigos << codigo;
        }
    } catch (const std::exception& e) {
        // The window still serves: the supplier's own method remains.
        qCWarning(lcUtilidades, "Albaranes de proveedores: formas de pago sin cargar: %s", e.what());
    }
    // Index 0 is selected even when the load failed.
    CFormaPago->setCurrentIndex(0);
}

qint32 PestanaAlbaranesProveedoresCostes::ProveedorActual() const {
    const fb::DataSet* v = SProveedores->dataSet();
    if (!HayFila(v)) return 0;
    const fb::Field* f = v->findField(QStringLiteral("CODIGO"));
    // 0 when there is no row or no CODIGO column, and the notes are then asked for supplier 0.
    return f ? f->asInteger() : 0;
}

void PestanaAlbaranesProveedoresCostes::AbreVistaProveedores() {
    Forma().Muestra(this);
    // The lists take the shared datasets only now, so that the window opened on another tab
    // leaves them alone.
    SProveedores->setDataSet(&DMVistas().VProveedores);
    SAlbaranes->setDataSet(&DMFactu().FCabCompras);
    // The list starts at the supplier searched last.
    AbreProveedores(DMFactu().ProveedorBusqueda);
    BProveedores->setFocus(Qt::OtherFocusReason);
}

void PestanaAlbaranesProveedoresCostes::AbreProveedores(qint32 Desde) {
    TIBDataGet& v = DMVistas().VProveedores;
    try {
        v.NuevaSelect();
        AsignaSentencia(v, ReglasAlbaranesProveedoresCostes::SentenciaProveedores(Desde));
        v.AbrePaginado();
        if (v.active()) v.GuardaTope();
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades, "Albaranes de proveedores: proveedores sin abrir: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    // Runs even after a failed open, so the notes follow whatever row the view ends up on.
    CargaAlbaranes();
}

void PestanaAlbaranesProveedoresCostes::CargaAlbaranes() {
    const qint32 proveedor = ProveedorActual();
    TIBDataGet& c = DMFactu().FCabCompras;
    try {
        c.NuevaSelect();
        AsignaSentencia(c, ReglasAlbaranesProveedoresCostes::SentenciaAlbaranes(proveedor));
        c.Abre();
        FormatoImporte();
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades, "Albaranes de proveedores: albaranes de %d sin abrir: %s", proveedor, e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    // Recorded even when the open failed, so scrolling within the same supplier does not retry it.
    proveedorAlbaranes_ = proveedor;
    BAlbaranesPendientes->viewport()->update();
}

void PestanaAlbaranesProveedoresCostes::FormatoImporte() {
    // Set again after each open and refresh. For example, 1234567.5 shows as 1,234,567.50.
    if (fb::Field* f = DMFactu().FCabCompras.findField(QStringLiteral("TOTALES")))
        f->displayFormat = QStringLiteral("###,###,##0.00");
}

void PestanaAlbaranesProveedoresCostes::EntraAlbaranes() {
    const fb::DataSet* v = SProveedores->dataSet();
    const fb::Field* f = HayFila(v) ? v->findField(QStringLiteral("FORMAPAGO")) : nullptr;
    const QString forma = f && !f->isNull() ? f->asString().trimmed() : QString();
    // A code not found (-1), or one matching the empty entry 0, falls back to index 0, the
    // supplier's own method. A code found at index 3 selects entry 3.
    const int i = forma.isEmpty() ? -1 : int(CFormaPago->ListaCodigos.indexOf(forma));
    CFormaPago->setCurrentIndex(i > 0 ? i : 0);
}

void PestanaAlbaranesProveedoresCostes::MarcaActual() {
    TIBDataGet& c = DMFactu().FCabCompras;
    if (!HayFila(&c)) return;
    try {
        // The document key is read as a float, the form CambiaMarcas takes. The refresh lets the V
        // column show the new state.
        Reglas().CambiaMarcas({c.fieldByName(QStringLiteral("DOCUMENTO")).asFloat()});
        c.refresh();
        FormatoImporte();
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
}

void PestanaAlbaranesProveedoresCostes::MarcaSeleccionados() {
    TIBDataGet& c = DMFactu().FCabCompras;
    if (!HayFila(&c)) return;
    // With no selection, only the current row is marked.
    QList<int> filas = BAlbaranesPendientes->SelectedRows();
    if (filas.isEmpty()) {
        MarcaActual();
        return;
    }
    // Sorted, so the rows are visited in order.
    std::sort(filas.begin(), filas.end());
    std::vector<double> documentos;
    // The cursor row is remembered and restored afterwards, because reading each selected row
    // moves it.
    const int actual = c.bookmark();
    for (int fila : filas) {
        c.gotoBookmark(fila);
        documentos.push_back(c.fieldByName(QStringLiteral("DOCUMENTO")).asFloat());
    }
    c.gotoBookmark(actual);
    try {
        Reglas().CambiaMarcas(documentos);
        c.refresh();
        FormatoImporte();
        // The selection is cleared only on success, so after a failure it stays for another try.
        BAlbaranesPendientes->ClearSelectedRows();
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
}

void PestanaAlbaranesProveedoresCostes::EFechaEntrada2Intro() {
    // The supplier's date is derived from the entry date and the working period.
    ESuFecha->setText(ReglasAlbaranesProveedoresCostes::SuFechaDeEntrada(EFechaEntrada2->text(), TAp().Periodo));
}

void PestanaAlbaranesProveedoresCostes::BuscaProveedor() {
    PeticionBusqueda p;
    p.TipoBusqueda = 3;
    // A cancelled search returns nothing and the list stays as it was.
    if (const auto r = THBUSCARGENERAL::Busca(p, &Forma(), {}, [this](QDialog& d) { return Forma().EjecutaModal(d); }))
        AbreProveedores(r->ProveedorBusqueda);
}

TFacturaAlbaranes PestanaAlbaranesProveedoresCostes::Datos() const {
    TFacturaAlbaranes d;
    d.Proveedor = ProveedorActual();
    d.Serie = Serie2->text().trimmed();
    d.Entrada = EEntrada->text().trimmed();
    d.FechaEntrada = EFechaEntrada2->text().trimmed();
    d.SuFecha = ESuFecha->text().trimmed();
    if (CFormaPago->currentIndex() >= 0) d.FormaPago = CFormaPago->CodigoSeleccionado();
    d.SuFactura = ESuFactura->text().trimmed();
    return d;
}

void PestanaAlbaranesProveedoresCostes::BFacturarClick() {
    const TFacturaAlbaranes d = Datos();
    const QString rechazo = ReglasAlbaranesProveedoresCostes::Valida(d, TAp().Periodo);
    if (!rechazo.isEmpty()) {
        // Refused: nothing changes and everything typed stays for the correction.
        core::mensaje(core::TipoMensaje::Error, rechazo);
        (rechazo == ReglasAlbaranesProveedoresCostes::kSerieOEntrada ? Serie2 : EFechaEntrada2)
            ->setFocus(Qt::OtherFocusReason);
        return;
    }
    TDMFactu& dm = DMFactu();
    // Set before invoicing, so it keeps this supplier even when the invoicing fails.
    dm.ProveedorBusqueda = d.Proveedor;
    QString entrada;
    try {
        entrada = Reglas().Factura(d);
    } catch (const fb::Error& e) {
        qCWarning(lcUtilidades, "Albaranes de proveedores: facturación de %d deshecha: %s", d.Proveedor,
                  qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, ReglasAlbaranesProveedoresCostes::kCancelada);
        // After a database failure the notes are read again; any other failure leaves the list as
        // shown.
        CargaAlbaranes();
        return;
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades, "Albaranes de proveedores: facturación de %d deshecha: %s", d.Proveedor, e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    // An empty entry with no exception means no note was marked.
    if (entrada.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, ReglasAlbaranesProveedoresCostes::kSinMarcados);
        BAlbaranesPendientes->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The receipts card is modal, so it closes before the message appears and the window is
    // accepted.
    MuestraRecibos(entrada);
    core::mensaje(core::TipoMensaje::Aviso, entrada + QStringLiteral("  Entrada Asignada Correctamente ..."));
    // The assigned entry is left in the data module before the window accepts.
    dm.EntradaBusqueda = entrada;
    Forma().accept();
}

void PestanaAlbaranesProveedoresCostes::MuestraRecibos(const QString& Entrada) {
    const QString periodo = TAp().Periodo;
    fichamodal::Ejecuta(
        QStringLiteral("THRECIBOSCOMPRAS"), &Forma(),
        [&](QDialog&) {
            TIBDataGet& r = DMFactu().FRecibosTesoreria;
            try {
                r.NuevaSelect();
                AsignaSentencia(r, ReglasAlbaranesProveedoresCostes::SentenciaRecibos(Entrada, periodo));
                r.Abre();
            } catch (const std::exception& e) {
                // The card opens on an empty list: the user is told it could not be read.
                qCWarning(lcUtilidades, "Albaranes de proveedores: recibos de %s sin abrir: %s", qUtf8Printable(Entrada),
                          e.what());
                core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
            }
        },
        [this](QDialog& d) { return Forma().EjecutaModal(d); }, lcUtilidades);
}

bool PestanaAlbaranesProveedoresCostes::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Focus on the notes list sets the payment method to the supplier's own. This happens before
    // any key handling and does not consume the event.
    if (Objeto == BAlbaranesPendientes && Evento->type() == QEvent::FocusIn) EntraAlbaranes();
    if (Evento->type() != QEvent::KeyPress) return PestanaVarios::eventFilter(Objeto, Evento);
    const auto* k = static_cast<QKeyEvent*>(Evento);
    // Keypad plus and minus are told apart from the main keyboard's keys.
    const bool teclado = k->modifiers() & Qt::KeypadModifier;
    if (Objeto == BProveedores) {
        // Keypad minus opens the supplier search.
        if (k->key() == Qt::Key_Minus && teclado) {
            BuscaProveedor();
            return true;
        }
        if (EsIntro(k->key())) {
            // Enter, and keypad plus on the notes list below, move the focus on from the list and
            // consume the key.
            MueveFoco(BProveedores, true);
            return true;
        }
    } else if (Objeto == BAlbaranesPendientes) {
        if (k->key() == Qt::Key_Space) {
            // Space marks the selected rows, or the current one when none is selected.
            MarcaSeleccionados();
            return true;
        }
        if (EsIntro(k->key()) || (k->key() == Qt::Key_Plus && teclado)) {
            MueveFoco(BAlbaranesPendientes, true);
            return true;
        }
    } else if (Objeto == EFechaEntrada2 && EsIntro(k->key())) {
        // Enter fills ESuFecha but is not consumed, so the base filter still sees the key.
        EFechaEntrada2Intro();
    }
    return PestanaVarios::eventFilter(Objeto, Evento);
}

// The window's call is passed on to this tab, which takes over the shared datasets.
void THVARIOSFACTURACION::AbreVistaProveedores() { TabAlbaranesProveedoresCostes->AbreVistaProveedores(); }
