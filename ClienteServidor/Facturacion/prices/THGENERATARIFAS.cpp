/*
 * Builds the rate-generation dialog, whose three pages sit behind a hidden tab bar: a general
 * range page, a second range page used in full-edition mode, and a grid for editing the rates of
 * article cards directly. The full-edition flag read in the constructor decides which page opens
 * and which origins, destinations and rating types are offered. Each Procesar button copies its
 * fields into a parameter struct, calls GeneracionTarifas under a wait cursor, reports success and
 * saves the filters. The Fichas type instead opens the filtered article cards in the grid, which
 * edits DMFactu().FArticulos and shows the supplier of the current card as the user moves along
 * it.
 */
#include "ClienteServidor/Facturacion/prices/THGENERATARIFAS.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>
#include <functional>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/prices/GeneracionTarifas.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// kNormal and kFichas are compared with CTipo's text to choose the branch in FBProcesarClick and
// CTipoExit.
const QString kExito = QStringLiteral("Operación Ocurrida satisfactoriamente ...");
const QString kNormal = QStringLiteral("Normal");
const QString kFichas = QStringLiteral("Fichas Articulos");
// The one grid layout made for a customer: it goes without rate 4.
const QString kRejillaCliente = QStringLiteral("Rejilla Cliente");

// Fields that may be left blank, 200 wide.
TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture = tpSinPicture,
                  TTipoPeticion peticion = tpSinPeticion, const QString& mascara = QString()) {
    // By default no picture, no request and no mask; each field is at least 200 wide.
    return montaje::Campo(padre, nombre, picture,
                          montaje::OpcionesCampo().Peticion(peticion).AnchoMinimo(200).Mascara(mascara));
}

// Lists start empty and 220 wide; FormCreate fills them.
TIBXComboGet* Lista(QWidget* padre, const char* nombre) { return montaje::Lista(padre, nombre, {}, 220); }

// Tarifas(6) gives "Tarifa 1" to "Tarifa 6", so a combo index plus one is the rate number.
QStringList Tarifas(int hasta) {
    QStringList l;
    for (int k = 1; k <= hasta; ++k) l << QStringLiteral("Tarifa %1").arg(k);
    return l;
}

// A label beside a row of fields; labels of disabled fields turn grey with them.
void Fila(QGridLayout* g, int fila, const QString& titulo, QWidget* a, QWidget* b = nullptr) {
    // The caption is named "L" plus the first field's name, for example "LPMaterialD"; FormCreate
    // finds it by that name to grey it or retitle it.
    montaje::Fila(g, fila, titulo, a, b)->setObjectName(QStringLiteral("L") + a->objectName());
}

double Numero(const TIBEditGet* e) { return FuncionesTexto::TextoToReal(e->text()); }

// A range page: its rows above, its two buttons at the bottom right.
void MontaPagina(QWidget* p, QGridLayout* g, QPushButton* procesar, QPushButton* cerrar) {
    // Column 3 takes the spare width, keeping the fields packed to the left.
    g->setColumnStretch(3, 1);
    montaje::Pagina(p, g, {procesar, cerrar});
}

// A "to" field left empty reaches the top; the searchable fields open their search on demand.
void EnlazaRango(std::initializer_list<TIBEditGet*> hastas, std::initializer_list<TIBEditGet*> buscables,
                 const std::function<void(TIBEditGet*)>& busca) {
    // On leaving a "to" field, its text is replaced with what CompletaTope returns for it.
    for (TIBEditGet* e : hastas) e->OnExit = [e](QObject*) { e->setText(GeneracionTarifas::CompletaTope(e->text())); };
    for (TIBEditGet* e : buscables) e->AlBuscar = [busca, e](QObject*) { busca(e); };
}

}  // namespace

// laboratorio_ is fixed here from EdicionCompleta == 1 and decides the lists and page in
// FormCreate. SArticulos must be bound before CreaRejilla hands it to the grid.
THGENERATARIFAS::THGENERATARIFAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HGENERATARIFAS"));
    setWindowTitle(QStringLiteral("Genera Tarifas Articulos"));
    laboratorio_ = TAp().EdicionCompleta == 1;
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    SArticulos = new FuenteDatos(this);
    SArticulos->setDataSet(&DMFactu().FArticulos);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(EtiquetaCabecera(this, QStringLiteral("Genera Tarifas de Precios"), "Cabecera"));
    PGeneraTarifas = new TIBPaginaControlGet(this);
    PGeneraTarifas->setObjectName(QStringLiteral("PGeneraTarifas"));
    TGeneraTarifas = CreaGeneral();
    TabTarifasKestrima = CreaKestrima();
    TabRejilla = CreaRejilla();
    PGeneraTarifas->addTab(TGeneraTarifas, QStringLiteral("GeneraTarifas"));
    PGeneraTarifas->addTab(TabTarifasKestrima, QStringLiteral("Tarifas Kestrima"));
    PGeneraTarifas->addTab(TabRejilla, QStringLiteral("Rejilla"));
    PGeneraTarifas->Loaded();
    raiz->addWidget(PGeneraTarifas, 1);
    // Runs after all three pages exist, because it fills their combos and switches pages.
    FormCreate();
    resize(760, 520);
}

THGENERATARIFAS::~THGENERATARIFAS() = default;

QWidget* THGENERATARIFAS::CreaGeneral() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TGeneraTarifas"));
    EArticuloD = Campo(p, "EArticuloD");
    EArticuloH = Campo(p, "EArticuloH");
    EFamiliaD = Campo(p, "EFamiliaD");
    EFamiliaH = Campo(p, "EFamiliaH");
    EReferenciaD = Campo(p, "EReferenciaD");
    EReferenciaH = Campo(p, "EReferenciaH");
    // Eleven digit places for the two supplier code fields.
    const QString mascaraCodigo = QStringLiteral("###########");
    ECodigoProveedorD = Campo(p, "ECodigoProveedorD", tpEntero, tpDesde, mascaraCodigo);
    ECodigoProveedorH = Campo(p, "ECodigoProveedorH", tpEntero, tpHasta, mascaraCodigo);
    COrigen = Lista(p, "COrigen");
    ETanto = Campo(p, "ETanto", tpDecimal4, tpSinPeticion, QStringLiteral("###,###,###,###.####"));
    CDestino = Lista(p, "CDestino");
    CTipo = Lista(p, "CTipo");
    CDecimales = Lista(p, "CDecimales");
    CDecimales->setMinimumWidth(80);
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    Fila(g, 0, QStringLiteral("Articulos"), EArticuloD, EArticuloH);
    Fila(g, 1, QStringLiteral("Familias"), EFamiliaD, EFamiliaH);
    Fila(g, 2, QStringLiteral("Referencias"), EReferenciaD, EReferenciaH);
    Fila(g, 3, QStringLiteral("Prov./Client."), ECodigoProveedorD, ECodigoProveedorH);
    Fila(g, 4, QStringLiteral("Origen"), COrigen);
    Fila(g, 5, QStringLiteral("Tanto %"), ETanto);
    Fila(g, 6, QStringLiteral("Destino"), CDestino);
    Fila(g, 7, QStringLiteral("Tipo de Tarificación"), CTipo);
    Fila(g, 8, QStringLiteral("Decimales"), CDecimales);
    MontaPagina(p, g, FBProcesar, FBVolver);
    // Only the article, family and reference "to" fields are completed on exit; searches open on
    // the article and supplier fields, never on families or references.
    EnlazaRango({EArticuloH, EFamiliaH, EReferenciaH}, {EArticuloD, EArticuloH, ECodigoProveedorD, ECodigoProveedorH},
                [this](TIBEditGet* e) { BuscaCampo(e); });
    // CTipo's focus loss is caught in eventFilter, which runs CTipoExit.
    CTipo->installEventFilter(this);
    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

QWidget* THGENERATARIFAS::CreaKestrima() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabTarifasKestrima"));
    PMaterialD = Campo(p, "PMaterialD");
    PMaterialH = Campo(p, "PMaterialH");
    PProductoD = Campo(p, "PProductoD");
    PProductoH = Campo(p, "PProductoH");
    POrigen = Lista(p, "POrigen");
    PTanto = Campo(p, "PTanto", tpDecimal4, tpSinPeticion, QStringLiteral("###,###,###,###.####"));
    PAbsoluto = Campo(p, "PAbsoluto", tpDecimal4, tpSinPeticion, QStringLiteral("###,###,###,###.####"));
    PDestino = Lista(p, "PDestino");
    PProcesar = BotonFormulario(p, "PProcesar", QStringLiteral("Procesar"));
    PCancelar = BotonFormulario(p, "PCancelar", QStringLiteral("&Cerrar"));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    Fila(g, 0, QStringLiteral("Materiales"), PMaterialD, PMaterialH);
    Fila(g, 1, QStringLiteral("Productos"), PProductoD, PProductoH);
    Fila(g, 2, QStringLiteral("Origen"), POrigen);
    Fila(g, 3, QStringLiteral("Tanto % / Absoluto"), PTanto, PAbsoluto);
    Fila(g, 4, QStringLiteral("Destino"), PDestino);
    MontaPagina(p, g, PProcesar, PCancelar);
    // Both ends of the material and product ranges are searchable; only the "to" ends are
    // completed on exit.
    EnlazaRango({PMaterialH, PProductoH}, {PMaterialD, PMaterialH, PProductoD, PProductoH},
                [this](TIBEditGet* e) { BuscaCampo(e); });
    connect(PProcesar, &QPushButton::clicked, this, [this] { PProcesarClick(); });
    connect(PCancelar, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

// ECodigoProveedor and EDenominacion only display the current card's supplier, filled by
// SArticulosDataChange.
QWidget* THGENERATARIFAS::CreaRejilla() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabRejilla"));
    ECodigoProveedor = Campo(p, "ECodigoProveedor", tpEntero);
    ECodigoProveedor->setReadOnly(true);
    ECodigoProveedor->setMinimumWidth(90);
    EDenominacion = new QLabel(p);
    EDenominacion->setObjectName(QStringLiteral("EDenominacion"));
    EDenominacion->setMinimumWidth(260);
    COpcionesRejilla = Lista(p, "COpcionesRejilla");
    // The only item; while it is selected, ColumnasRejilla leaves out TARIFA4 and DTO4.
    COpcionesRejilla->addItem(kRejillaCliente);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Proveedor"), p));
    arriba->addWidget(ECodigoProveedor);
    arriba->addWidget(EDenominacion, 1);
    arriba->addWidget(new QLabel(QStringLiteral("Opciones"), p));
    arriba->addWidget(COpcionesRejilla);
    BArticulos = new TIBGridGet(p);
    BArticulos->setObjectName(QStringLiteral("BArticulos"));
    BArticulos->SetDataSource(SArticulos);
    auto* l = new QVBoxLayout(p);
    l->addLayout(arriba);
    l->addWidget(BArticulos, 1);

    BArticulos->AlEditar = [](QObject*) {};
    // Validating TARIFA1, matched case-insensitively, runs CopiaTarifa1 on the article dataset;
    // other fields pass unchecked.
    BArticulos->AlValidarCampo = [](QObject*, const QString& campo, double&, int, const QString&) {
        if (campo.compare(QLatin1String("TARIFA1"), Qt::CaseInsensitive) == 0)
            GeneracionTarifas::CopiaTarifa1(DMFactu().FArticulos);
    };
    // Each posted card is saved through GrabaFicha.
    BArticulos->AlPost = [](QObject*) { GeneracionTarifas::GrabaFicha(DMFactu().FArticulos); };
    BArticulos->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (BArticulosKeyDown(tecla)) tecla = 0;
    };
    // Escape presses on the grid are also caught in eventFilter and consumed there when
    // BArticulosKeyDown takes them.
    BArticulos->installEventFilter(this);
    // Moving along the cards refreshes the supplier display; changing the option rebuilds the
    // columns.
    connect(SArticulos, &FuenteDatos::scrolled, this, [this] { SArticulosDataChange(); });
    connect(COpcionesRejilla, &QComboBox::currentIndexChanged, this, [this] { COpcionesRejillaChange(); });
    return p;
}

// Every origin and destination list gets rates 1 to 6. Only without laboratorio_ do COrigen and
// CDestino get rates 7 to 9, the origin also gets the last and average purchase prices, and CTipo
// gains its other two types. In full-edition mode CTipo holds Normal alone.
void THGENERATARIFAS::FormCreate() {
    PGeneraTarifas->tabBar()->hide();
    COrigen->addItems(Tarifas(6));
    POrigen->addItems(Tarifas(6));
    CDestino->addItems(Tarifas(6));
    PDestino->addItems(Tarifas(6));
    CTipo->addItem(kNormal);
    if (!laboratorio_) {
        COrigen->addItems({QStringLiteral("Tarifa 7"), QStringLiteral("Tarifa 8"), QStringLiteral("Tarifa 9"),
                           QStringLiteral("Precio Ultima Compra"), QStringLiteral("Precio Medio Compra")});
        CDestino->addItems({QStringLiteral("Tarifa 7"), QStringLiteral("Tarifa 8"), QStringLiteral("Tarifa 9")});
        CTipo->addItems({QStringLiteral("Incremento por Tantos-Tarifas"), kFichas});
    }
    // The list starts at "2", so index 0, selected below, means two decimals; FBProcesarClick
    // parses the text, not the index.
    CDecimales->addItems({"2", "1", "0", "3", "4", "5", "6"});
    for (TIBXComboGet* c : {COrigen, POrigen, CDestino, PDestino, CTipo, CDecimales}) c->setCurrentIndex(0);
    // ValoracionDocumentoPR "Productos" disables the material range and "Materiales" disables the
    // product range; any other value leaves both enabled.
    if (laboratorio_) {
        PGeneraTarifas->setCurrentWidget(TabTarifasKestrima);
        const bool productos = OpModulos().ValoracionDocumentoPR == QLatin1String("Productos");
        const bool materiales = OpModulos().ValoracionDocumentoPR == QLatin1String("Materiales");
        for (TIBEditGet* e : {PMaterialD, PMaterialH}) e->setEnabled(!productos);
        for (TIBEditGet* e : {PProductoD, PProductoH}) e->setEnabled(!materiales);
        // The row's caption greys with its fields.
        for (TIBEditGet* e : {PMaterialD, PProductoD})
            if (auto* l = findChild<QLabel*>(QStringLiteral("L") + e->objectName())) l->setEnabled(e->isEnabled());
        // The supplier range is switched off on the first page, and its article caption reads
        // "Materiales".
        for (TIBEditGet* e : {ECodigoProveedorD, ECodigoProveedorH}) e->Deshabilita();
        if (auto* l = findChild<QLabel*>(QStringLiteral("LEArticuloD"))) l->setText(QStringLiteral("Materiales"));
    } else {
        PGeneraTarifas->setCurrentWidget(TGeneraTarifas);
    }
}

// The supplier ends are parsed as integers; the text ranges pass as typed.
RangosTarifas THGENERATARIFAS::Rangos() const {
    RangosTarifas r;
    r.ArticuloD = EArticuloD->text();
    r.ArticuloH = EArticuloH->text();
    r.FamiliaD = EFamiliaD->text();
    r.FamiliaH = EFamiliaH->text();
    r.ReferenciaD = EReferenciaD->text();
    r.ReferenciaH = EReferenciaH->text();
    r.ProveedorD = FuncionesTexto::TextoToEntero(ECodigoProveedorD->text());
    r.ProveedorH = FuncionesTexto::TextoToEntero(ECodigoProveedorH->text());
    return r;
}

// Only Normal uses origin, destination and percentage. For other types they are disabled, ETanto
// is emptied and the focus jumps to Procesar.
void THGENERATARIFAS::CTipoExit() {
    const bool normal = CTipo->currentText() == kNormal;
    for (QWidget* w : std::initializer_list<QWidget*>{COrigen, CDestino, ETanto}) w->setEnabled(normal);
    if (!normal) {
        ETanto->clear();
        FBProcesar->setFocus(Qt::OtherFocusReason);
    }
}

// The Fichas path switches to the grid and builds the columns before AbreFichas opens the filtered
// cards, then shows the first card's supplier; it returns without saving filters.
void THGENERATARIFAS::FBProcesarClick() {
    const QString tipo = CTipo->currentText();
    if (tipo == kFichas) {
        PGeneraTarifas->setCurrentWidget(TabRejilla);
        COpcionesRejillaChange();
        GeneracionTarifas::AbreFichas(DMFactu().FArticulos, Rangos());
        SArticulosDataChange();
        BArticulos->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool hecho = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (tipo == kNormal) {
        ParametrosGeneracion p;
        p.Rangos = Rangos();
        // Index plus one is the number passed, for example "Tarifa 7" at index 6 becomes 7 and
        // "Precio Ultima Compra" at index 9 becomes 10.
        p.Origen = COrigen->currentIndex() + 1;
        p.Destino = CDestino->currentIndex() + 1;
        p.Tanto = Numero(ETanto);
        // The list text is parsed, so "0" at index 2 gives 0 decimals.
        p.Decimales = FuncionesTexto::TextoToEntero(CDecimales->currentText());
        hecho = GeneracionTarifas::Normal(p);
    } else {
        // The remaining type uses only the ranges and the application's current period.
        hecho = GeneracionTarifas::TantosTarifas(Rangos(), TAp().Periodo);
    }
    QApplication::restoreOverrideCursor();
    // The filters are saved whether or not the generation reported success.
    if (hecho) Exito();
    GuardaFiltros();
}

// The decimals come from DecimalesPrecioLV, not from CDecimales. A TantoYAbsoluto result returns
// without a message or saved filters; other results that are not Hecho still save the filters.
void THGENERATARIFAS::PProcesarClick() {
    ParametrosLaboratorio p;
    p.Productos = OpModulos().ValoracionDocumentoPR == QLatin1String("Productos");
    p.MaterialD = PMaterialD->text();
    p.MaterialH = PMaterialH->text();
    p.ProductoD = PProductoD->text();
    p.ProductoH = PProductoH->text();
    p.Origen = POrigen->currentIndex() + 1;
    p.Destino = PDestino->currentIndex() + 1;
    p.Tanto = Numero(PTanto);
    p.Absoluto = Numero(PAbsoluto);
    p.Decimales = GeneracionTarifas::DecimalesPrecioLV();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto r = GeneracionTarifas::Laboratorio(p);
    QApplication::restoreOverrideCursor();
    if (r == GeneracionTarifas::ResultadoLaboratorio::TantoYAbsoluto) return;
    if (r == GeneracionTarifas::ResultadoLaboratorio::Hecho) Exito();
    GuardaFiltros();
}

void THGENERATARIFAS::Exito() { core::mensaje(core::TipoMensaje::Aviso, kExito); }

// Without an application object nothing is saved. Otherwise every range field and combo of both
// pages is stored under the key HGENERATARIFAS for the current user.
void THGENERATARIFAS::GuardaFiltros() {
    TDMFactu& dm = DMFactu();
    if (!dm.Aplicacion) return;
    try {
        TProcesosGenerales(*dm.Aplicacion, TAp().NombreUsuario)
            .GuardaFiltros(
                {QStringLiteral("HGENERATARIFAS"),
                 {EArticuloD,        EArticuloH, EFamiliaD,  EFamiliaH, EReferenciaD, EReferenciaH, ECodigoProveedorD,
                  ECodigoProveedorH, COrigen,    ETanto,     CDestino,  CTipo,        CDecimales,   PMaterialD,
                  PMaterialH,        PProductoD, PProductoH, POrigen,   PTanto,       PAbsoluto,    PDestino}});
    } catch (const std::exception& e) {
        // Only the user's last filters, kept for the next time: the window goes on closing.
        qCWarning(lcPrecios, "Filtros de generación de tarifas sin guardar: %s", e.what());
    }
}

// Rebuilds from scratch: three read-only identity columns, cost and cost discount, then a
// TARIFAk/DTOk pair for k from 1 to 8. The customer layout skips k = 4, giving 19 columns instead
// of 21.
void THGENERATARIFAS::ColumnasRejilla() {
    BArticulos->Columns.Clear();
    const auto columna = [this](const char* campo, const QString& titulo, int ancho, bool lectura = false) {
        TColumn* c = BArticulos->Columns.Add(QString::fromLatin1(campo), titulo, ancho);
        c->ReadOnly = lectura;
    };
    columna("CODIGOARTICULOS", QStringLiteral("Código"), 110, true);
    columna("DENOMINACION", QStringLiteral("Denominación"), 220, true);
    columna("REFERENCIA", QStringLiteral("Referencia"), 100, true);
    columna("PRECIOCOSTE", QStringLiteral("Pre. Coste"), 80);
    columna("DTOCOSTE", QStringLiteral("Dto. Coste"), 70);
    const bool sinCuatro = COpcionesRejilla->currentText() == kRejillaCliente;
    for (int k = 1; k <= 8; ++k) {
        if (k == 4 && sinCuatro) continue;
        // The Latin-1 temporary lives until the end of the full expression, so the const char*
        // stays valid for the call.
        columna(QStringLiteral("TARIFA%1").arg(k).toLatin1().constData(), QStringLiteral("Tarifa %1").arg(k), 80);
        columna(QStringLiteral("DTO%1").arg(k).toLatin1().constData(), QStringLiteral("Dto %1").arg(k), 55);
    }
    BArticulos->RefrescaColumnas();
}

void THGENERATARIFAS::COpcionesRejillaChange() { ColumnasRejilla(); }

// Does nothing on a closed or empty dataset or one without Proveedor1. A supplier with no name
// shows an empty label.
void THGENERATARIFAS::SArticulosDataChange() {
    TIBDataGet& a = DMFactu().FArticulos;
    if (!a.active() || a.isEmpty() || !a.findField(QStringLiteral("Proveedor1"))) return;
    const qint32 codigo = a.fieldByName(QStringLiteral("Proveedor1")).value().asInt64();
    ECodigoProveedor->setText(QString::number(codigo));
    try {
        EDenominacion->setText(GeneracionTarifas::NombreProveedor(codigo).value_or(QString()));
    } catch (const std::exception& e) {
        // Moving along the grid is the user's command: a failed read is told, never shown as a
        // supplier without name.
        qCWarning(lcPrecios) << "Proveedor" << codigo << ":" << e.what();
        EDenominacion->clear();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// Escape while browsing, or on a closed dataset, returns to the general page; in any other state
// it cancels the edit. Every Escape returns true, so callers consume it.
bool THGENERATARIFAS::BArticulosKeyDown(int tecla) {
    if (tecla != Qt::Key_Escape) return false;
    const fb::DataSetState estado = DMFactu().FArticulos.state();
    if (estado == fb::DataSetState::Browse || estado == fb::DataSetState::Inactive)
        PGeneraTarifas->setCurrentWidget(TGeneraTarifas);
    else
        BArticulos->CancelaEdicion();
    return true;
}

// The field decides the search kind and which result field is read; any field not listed falls to
// the article search. Picking into a "from" field also fills its "to" field, so choosing a
// supplier in ECodigoProveedorD gives a range of one supplier.
void THGENERATARIFAS::BuscaCampo(TIBEditGet* campo) {
    PeticionBusqueda p;
    int tipo = 2;
    if (campo == ECodigoProveedorD || campo == ECodigoProveedorH) {
        tipo = 3;
        // The supplier search starts from the code already typed.
        p.ProveedorBusqueda = FuncionesTexto::TextoToEntero(campo->text());
    } else if (campo == PMaterialD || campo == PMaterialH) {
        tipo = 54;
    } else if (campo == PProductoD || campo == PProductoH) {
        tipo = 55;
    }
    // Without a search hook the request is dropped.
    if (!Busca) return;
    p.TipoBusqueda = static_cast<quint8>(tipo);
    const auto r = Busca(p);
    if (!r) return;
    QString codigo;
    if (tipo == 3)
        codigo = QString::number(r->ProveedorBusqueda);
    else if (tipo == 54)
        codigo = r->MaterialBusqueda;
    else if (tipo == 55)
        codigo = r->ProductoBusqueda;
    else
        codigo = r->CodigoBusqueda;
    codigo = codigo.trimmed();
    if (campo == EArticuloD) EArticuloH->setText(codigo);
    if (campo == ECodigoProveedorD) ECodigoProveedorH->setText(codigo);
    if (campo == PMaterialD) PMaterialH->setText(codigo);
    if (campo == PProductoD) PProductoH->setText(codigo);
    // The picked code is selected, so typing replaces it at once.
    campo->setText(codigo);
    campo->selectAll();
}

// Returns true only for an Escape on the grid that BArticulosKeyDown takes. CTipo's focus loss
// runs CTipoExit and the event still passes on.
bool THGENERATARIFAS::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == CTipo && e->type() == QEvent::FocusOut) CTipoExit();
    if (objeto == BArticulos && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
        BArticulosKeyDown(Qt::Key_Escape))
        return true;
    return QDialog::eventFilter(objeto, e);
}

// Registers a factory under the class name, so the shell can create the dialog by that text.
void RegistraTHGENERATARIFAS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THGENERATARIFAS"),
                                              [](QWidget* padre) -> QWidget* { return new THGENERATARIFAS(padre); });
}
