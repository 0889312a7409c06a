/*
 * Builds and runs the inventory listing form. The constructor sets the search, date-picker and
 * output hooks, then CreaControles lays out the required page and appends the label, price-table
 * and collaborator pages, and FormCreate fills the fixed combos, hides the tab bar, restores the
 * saved filters and loads the warehouses and tile attributes from the database. FBProcesarClick
 * reads the page through Filtro into a TFiltroInventario, runs InventarioStock::Ejecuta inside a
 * listing command, and then saves the filters. codigosAlmacenes_ runs parallel to the CAlmacenes
 * entries, so a combo index maps to a warehouse code. azulejo_, read once in the constructor,
 * decides whether the tile combos show and take part in the filter.
 */
#include "ClienteServidor/Facturacion/stock/TLINVENTARIO.h"
#include "ClienteServidor/Facturacion/stock/PaginasEtiquetas.h"
#include "ClienteServidor/Facturacion/stock/PaginasPreciosColaboradores.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>
#include <optional>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/stock/AlmacenesStock.h"
#include "ClienteServidor/Facturacion/shell/ListadosPantalla.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/RejillaRangos.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Forwards to montaje::Lista, which builds the named combo on padre.
TIBXComboGet* Lista(QWidget* padre, const char* nombre) { return montaje::Lista(padre, nombre); }

using montaje::Fila;

// "Todos" stands for no choice.
QString Eleccion(const TIBXComboGet* c) { return c->currentIndex() > 0 ? c->currentText() : QString(); }

// A range of free text up to twenty characters, left blank when not given.
montaje::FilaRango Textos(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta,
                          montaje::BuscaRango Busca = {}) {
    // Familias and Referencias pass no Busca and take its default, while Articulos passes the
    // article search.
    return montaje::Textos(Titulo, Desde, Hasta, montaje::OpcionesCampo().Largo(20).AnchoMinimo(170), QString(),
                           std::move(Busca));
}

// A range of codes or dates, required.
montaje::FilaRango Requerido(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta, TTipoPicture Picture,
                             montaje::BuscaRango Busca) {
    // The search is assigned after the brace initialization, which covers only the title, the
    // bounds, the picture and the options.
    montaje::FilaRango f{Titulo, Desde, Hasta, Picture, montaje::OpcionesCampo().Blanco(false).AnchoMinimo(90)};
    f.Busca = std::move(Busca);
    return f;
}

}  // namespace

TLINVENTARIO::TLINVENTARIO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LINVENTARIO"));
    setWindowTitle(QStringLiteral("Inventario"));
    // Read once, before CreaControles and FormCreate, which both depend on it to show the tile
    // combos and add the tile orders.
    azulejo_ = FuncionesTexto::EsSi(OpVentas().AzulejoCV);
    // Both hooks must be set before CreaControles, which hands Busca and AbreFecha to the range
    // rows.
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFecha = [this] {
        // Only acceptance is returned; the picked day and month are read from
        // Entorno().FechaBusqueda by the date rows.
        THBUSCARFECHA f(this);
        return f.exec() == QDialog::Accepted;
    };
    EligeSalida = listados::SalidaDelUsuario();
    CreaControles();
    FormCreate();
    // The taller size leaves room for the four extra tile rows.
    resize(660, azulejo_ ? 600 : 520);
}

TLINVENTARIO::~TLINVENTARIO() = default;

void TLINVENTARIO::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    Etiqueta = EtiquetaCabecera(this, QStringLiteral("Listados Estadísticos Inventarios"), "Etiqueta");
    raiz->addWidget(Etiqueta);

    PInventario = new TIBPaginaControlGet(this);
    PInventario->setObjectName(QStringLiteral("PInventario"));
    TObligatorios = new QWidget;
    TObligatorios->setObjectName(QStringLiteral("TObligatorios"));
    QWidget* p = TObligatorios;
    // The combos and buttons exist before MontaRangos, which takes them in its last argument after
    // the range fields.
    COrden = Lista(p, "COrden");
    CAgrupar = Lista(p, "CAgrupar");
    CComplejo = Lista(p, "CComplejo");
    CAlmacenes = Lista(p, "CAlmacenes");
    CUnidades = Lista(p, "CUnidades");
    CColumnas = Lista(p, "CColumnas");
    CFormatoAZ = Lista(p, "CFormatoAZ");
    CCalidadAZ = Lista(p, "CCalidadAZ");
    CColorAZ = Lista(p, "CColorAZ");
    CTipoAZ = Lista(p, "CTipoAZ");
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));

    auto* obligatorios = new QGroupBox(QStringLiteral(" Obligatorios "), p);
    montaje::RejillaRangos rangos(new QGridLayout(obligatorios), obligatorios);
    // The date picker's day and month as the field shows them; nothing chosen, the field keeps its text.
    const auto fecha = [](TIBEditGet* Campo) {
        // An empty FechaBusqueda means nothing was picked, so the field's current text is returned
        // and the bound keeps its date.
        const QString f = Entorno().FechaBusqueda;
        return f.isEmpty() ? Campo->text() : f;
    };
    // MontaRangos creates each from/to field into the member pointer given by address, such as
    // &EArticuloD, so those members stay null until this call.
    montaje::MontaRangos(
        p, rangos.g, rangos.Siguiente(),
        {Textos(QStringLiteral("Articulos"), {"EArticuloD", &EArticuloD}, {"EArticuloH", &EArticuloH},
                listados::RangoArticulo(Busca)),
         Textos(QStringLiteral("Familias"), {"EFamiliaD", &EFamiliaD}, {"EFamiliaH", &EFamiliaH}),
         Textos(QStringLiteral("Referencias"), {"EReferenciaD", &EReferenciaD}, {"EReferenciaH", &EReferenciaH}),
         Requerido(QStringLiteral("Proveedores"), {"ECodigoProveedorD", &ECodigoProveedorD},
                   {"ECodigoProveedorH", &ECodigoProveedorH}, tpCliProInt, listados::RangoProveedor(Busca)),
         Requerido(QStringLiteral("Fechas"), {"EFechaD", &EFechaD}, {"EFechaH", &EFechaH}, tpFecha4,
                   montaje::BuscaFecha(AbreFecha, fecha))},
        {COrden, CAgrupar, CComplejo, CAlmacenes, CUnidades, CColumnas, CFormatoAZ, CCalidadAZ, CColorAZ, CTipoAZ,
         FBProcesar, FBVolver});
    // Only column 3 stretches, so spare width goes there and not to the labels or fields.
    rangos.g->setColumnStretch(3, 1);

    auto* g = new QGridLayout;
    Fila(g, 0, QStringLiteral("Orden"), COrden);
    Fila(g, 1, QStringLiteral("Agrupar"), CAgrupar);
    Fila(g, 2, QStringLiteral("Tipo Listado"), CComplejo);
    Fila(g, 3, QStringLiteral("Almacenes"), CAlmacenes);
    Fila(g, 4, QStringLiteral("Unidades"), CUnidades);
    Fila(g, 5, QStringLiteral("Columnas"), CColumnas);
    // The four tile rows follow the six fixed rows, starting at row 6.
    const std::pair<const char*, TIBXComboGet*> tiles[] = {{"Formato", CFormatoAZ},
                                                           {"Calidad", CCalidadAZ},
                                                           {"Color", CColorAZ},
                                                           {"Tipo Azulejo", CTipoAZ}};
    int fila = 6;
    for (const auto& [titulo, combo] : tiles) {
        QLabel* e = Fila(g, fila++, QString::fromUtf8(titulo), combo);
        // Without the tile option the combos are hidden and leave their place blank.
        e->setVisible(azulejo_);
        combo->setVisible(azulejo_);
    }
    g->setColumnStretch(2, 1);
    auto* l = new QVBoxLayout(p);
    l->addWidget(obligatorios);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(montaje::Botones({FBProcesar, FBVolver}));
    // The tab title is the page's object name, as it is for the pages added below.
    PInventario->addTab(p, QStringLiteral("TObligatorios"));
    // The label, price-table and collaborators pages the menu entries turn to.
    Etiquetas = new PaginasEtiquetas(this);
    PreciosColaboradores = new PaginasPreciosColaboradores(this);
    for (QWidget* w : {Etiquetas->TEtiquetasArticulos, Etiquetas->TEtiquetasClientes, Etiquetas->TabEtiquetasClinicas,
                       PreciosColaboradores->TabPreciosArticulos, PreciosColaboradores->TabColaboradores})
        PInventario->addTab(w, w->objectName());
    PInventario->Loaded();
    raiz->addWidget(PInventario, 1);

    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    // Closing rejects the dialog without saving the filters; only a run saves them.
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
}

void TLINVENTARIO::FormCreate() {
    COrden->clear();
    COrden->addItems({QStringLiteral("Articulos"), QStringLiteral("Familia"), QStringLiteral("Referencia"),
                      QStringLiteral("Proveedor"), QStringLiteral("Ubicación"), QStringLiteral("Denominación")});
    // The four tile orders sit at indices 6 to 9 only with the option on. Filtro casts the COrden
    // index straight to Orden, so these must follow the six fixed orders.
    if (azulejo_)
        COrden->addItems(
            {QStringLiteral("Formato"), QStringLiteral("Color"), QStringLiteral("Calidad"), QStringLiteral("Tipo")});
    COrden->setCurrentIndex(0);
    // Filtro casts these indices straight to Agrupacion, FiltroUnidades and ColumnasListado, and
    // CComplejo index 1 means EntreFechas, so the item order must match those enums.
    const std::pair<TIBXComboGet*, QStringList> fijos[] = {
        {CAgrupar, {QStringLiteral("Sin Agrupar"), QStringLiteral("Por Familia"), QStringLiteral("Por Proveedor")}},
        {CComplejo, {QStringLiteral("Permanente"), QStringLiteral("Entre Fechas y Proveedores")}},
        {CUnidades, {QStringLiteral("Todos"), QStringLiteral("Solo con Stock"), QStringLiteral("Solo Negativos")}},
        {CColumnas,
         {QStringLiteral("Todas"), QStringLiteral("Solo Actuales"), QStringLiteral("Actuales, Importe"),
          QStringLiteral("Iniciales, Actuales, Importe")}}};
    for (const auto& [c, items] : fijos) {
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(0);
    }
    // The tab bar is hidden, so the page shown is chosen from outside the form.
    PInventario->tabBar()->hide();
    RecuperaFiltros();
    CargaAlmacenes();
    if (azulejo_) CargaAtributosAzulejo();
}

void TLINVENTARIO::CargaAlmacenes() {
    CAlmacenes->clear();
    codigosAlmacenes_.clear();
    CAlmacenes->addItem(QStringLiteral("Todos"));
    codigosAlmacenes_.push_back(0);
    try {
        for (const AlmacenesStock::TAlmacen& a : AlmacenesStock::Almacenes(DMFactu().DataFactu)) {
            CAlmacenes->addItem(a.Denominacion);
            codigosAlmacenes_.push_back(a.Codigo);
        }
    } catch (const std::exception& e) {
        qCWarning(lcStock) << "Almacenes del inventario:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    CAlmacenes->setCurrentIndex(0);
}

void TLINVENTARIO::CargaAtributosAzulejo() {
    fb::Attachment& db = DMFactu().DataFactu;
    const std::pair<TIBXComboGet*, const char*> tipos[] = {{CFormatoAZ, "FOR"}, {CCalidadAZ, "CAL"}, {CColorAZ, "COL"}};
    try {
        for (const auto& [c, tipo] : tipos) {
            c->clear();
            c->addItem(QStringLiteral("Todos"));
            c->addItems(AlmacenesStock::AtributosAzulejo(db, QString::fromLatin1(tipo)));
            c->setCurrentIndex(0);
        }
        CTipoAZ->clear();
        CTipoAZ->addItem(QStringLiteral("Todos"));
        CTipoAZ->addItems(AlmacenesStock::TiposArticulo(db));
        CTipoAZ->setCurrentIndex(0);
    } catch (const std::exception& e) {
        qCWarning(lcStock) << "Atributos de azulejo del inventario:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

InventarioStock::TFiltroInventario TLINVENTARIO::Filtro() const {
    using namespace InventarioStock;
    TFiltroInventario f;
    // The field's own defaults fill an empty "to" bound on leaving it; a run from the keyboard may
    // not have left it yet.
    const QString z(20, QLatin1Char('z'));
    // An empty "to" field becomes twenty 'z' characters, while a filled one is taken as typed; the
    // "from" fields are passed as typed, even when empty.
    auto hasta = [&z](const TIBEditGet* e) { return e->text().isEmpty() ? z : e->text(); };
    f.ArticuloD = EArticuloD->text();
    f.ArticuloH = hasta(EArticuloH);
    f.FamiliaD = EFamiliaD->text();
    f.FamiliaH = hasta(EFamiliaH);
    f.ReferenciaD = EReferenciaD->text();
    f.ReferenciaH = hasta(EReferenciaH);
    f.ProveedorD = FuncionesTexto::TextoToEntero(ECodigoProveedorD->text());
    f.ProveedorH = FuncionesTexto::TextoToEntero(ECodigoProveedorH->text());
    // A supplier bound that converts to 0 widens the range, so both bounds at 0 give suppliers 1
    // to 999999.
    if (f.ProveedorD == 0) f.ProveedorD = 1;
    if (f.ProveedorH == 0) f.ProveedorH = 999999;
    f.FechaD = EFechaD->text();
    f.FechaH = EFechaH->text();
    const int a = CAlmacenes->currentIndex();
    f.Almacen = a > 0 && size_t(a) < codigosAlmacenes_.size() ? codigosAlmacenes_[size_t(a)] : 0;
    // The name is sent only when a real warehouse is chosen.
    f.NombreAlmacen = a > 0 ? CAlmacenes->currentText() : QString();
    f.Azulejo = azulejo_;
    // Without the tile option, the tile fields keep TFiltroInventario's defaults.
    if (azulejo_) {
        f.Formato = Eleccion(CFormatoAZ);
        f.Calidad = Eleccion(CCalidadAZ);
        f.Color = Eleccion(CColorAZ);
        f.TipoAzulejo = Eleccion(CTipoAZ);
    }
    // Any index other than 1, including -1 from an empty combo, is Permanente.
    f.Tipo = CComplejo->currentIndex() == 1 ? TipoListado::EntreFechas : TipoListado::Permanente;
    // qMax turns an empty combo's -1 into 0, the first value of each enum.
    f.Agrupar = static_cast<Agrupacion>(qMax(0, CAgrupar->currentIndex()));
    f.Ordenar = static_cast<Orden>(qMax(0, COrden->currentIndex()));
    f.Unidades = static_cast<FiltroUnidades>(qMax(0, CUnidades->currentIndex()));
    f.Columnas = static_cast<ColumnasListado>(qMax(0, CColumnas->currentIndex()));
    f.Periodo = TAp().Periodo;
    f.Textil = FuncionesTexto::EsSi(OpModulos().TextilTX);
    return f;
}

namespace {
// The company's units picture; a company without one prints two decimals.
TTipoPicture Unidades() {
    // tpSinPicture is the only case replaced.
    const TTipoPicture p = Formatos().TipoPictureUnidadesLV;
    return p == tpSinPicture ? tpDecimal2 : p;
}
}  // namespace

void TLINVENTARIO::FBProcesarClick() {
    // The lambda's return value, r.Impreso, reports to listados::Comando whether the listing went
    // out.
    listados::Comando(lcStock, "Inventario", [this](IBQReportGet& listado) {
        const InventarioStock::TFiltroInventario f = Filtro();
        // The hourglass while the run works, not while the user picks the output.
        std::optional<CursorEspera> espera(std::in_place);
        // elige drops the wait cursor while the user chooses the output and restores it
        // afterwards, whatever the choice. With no EligeSalida set it returns false.
        auto elige = [this, &espera](IBQReportGet& l) {
            espera.reset();
            const bool ok = EligeSalida && EligeSalida(l);
            espera.emplace();
            return ok;
        };
        const InventarioStock::TEjecucionInventario r =
            InventarioStock::Ejecuta(listado, DMFactu().DataFactu, f, TAp().NombreEmpresa, Unidades(), elige);
        // The run number is kept on the form after the run.
        UsuarioInventario = r.Usuario;
        // COrden is set to the order the run reports, so the form shows that order and saves it.
        COrden->setCurrentIndex(int(r.OrdenFinal));
        return r.Impreso;
    });
    // The filters are saved each time listados::Comando returns, whatever r.Impreso was.
    GuardaFiltros();
}

namespace {
// The fields of every page; of the pages' choices only the copies and the collaborator, which
// are filled before the filters come back.
core::ComponentesFormulario Componentes(const TLINVENTARIO& f) {
    core::ComponentesFormulario c{QStringLiteral("LINVENTARIO"),
                                  {f.EArticuloD, f.EArticuloH, f.EFamiliaD, f.EFamiliaH, f.EReferenciaD, f.EReferenciaH,
                                   f.ECodigoProveedorD, f.ECodigoProveedorH, f.EFechaD, f.EFechaH, f.COrden, f.CAgrupar,
                                   f.CComplejo, f.CUnidades, f.CColumnas}};
    // Each page's fields join the list only when the page exists; both pages are created in
    // CreaControles, before FormCreate restores the filters.
    if (const PaginasEtiquetas* e = f.Etiquetas)
        c.Componentes.insert(c.Componentes.end(),
                             {e->TArticuloD,   e->TArticuloH,  e->TFamiliaD,       e->TFamiliaH,   e->TReferenciaD,
                              e->TReferenciaH, e->TProveedorD, e->TProveedorH,     e->TUbicacionD, e->TUbicacionH,
                              e->TTalla,       e->TColor,      e->CNumeroEtiqueta, e->TClienteD,   e->TClienteH,
                              e->TFechaAltaD,  e->TFechaAltaH, e->EFiltro,         e->PClinicaD,   e->PClinicaH});
    if (const PaginasPreciosColaboradores* p = f.PreciosColaboradores)
        c.Componentes.insert(c.Componentes.end(),
                             {p->PArticuloD, p->PArticuloH, p->PFamiliaD, p->PFamiliaH, p->PReferenciaD,
                              p->PReferenciaH, p->PCodigoD, p->PCodigoH, p->PFechaD, p->PFechaH, p->CArticuloD,
                              p->CArticuloH, p->CFamiliaD, p->CFamiliaH, p->CBarras2D, p->CBarras2H, p->CFechaD,
                              p->CFechaH, p->CColaboradores});
    return c;
}
}  // namespace

// Restoring and saving build the same list, so a field added to Componentes is both saved and
// restored.
void TLINVENTARIO::RecuperaFiltros() { listados::RecuperaFiltros(lcStock, Componentes(*this)); }

void TLINVENTARIO::GuardaFiltros() { listados::GuardaFiltros(lcStock, Componentes(*this)); }
