/*
 * Collects filters for two purchase-article listings on two pages: one page for statistics or line
 * detail, and one for listing by truck plate. The user switches pages only through the menu's
 * actions. The montaje helpers build the range fields, and the choice lists are filled from
 * DMFactu().DataFactu with an all-items entry first and a parallel list of codes. Peticion and
 * FiltroMatricula turn the fields into requests for EstadisticaComprasArticulos and
 * DetalleLineasCompras, and they write each default they apply back into its field. Componentes
 * names the controls whose values are restored when the form is set up and saved after a run of
 * the purchases page.
 */
#include "ClienteServidor/Facturacion/purchases/TLARTICULOSCOMPRAS.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>
#include <exception>
#include <iterator>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/ListadosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace E = EstadisticaComprasArticulos;
namespace D = DetalleLineasCompras;

namespace {

// Article, family and reference codes.
montaje::FilaRango Textos(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta,
                          montaje::BuscaRango Busca = {}) {
    // Every code range is laid out the same way: fields 170 pixels wide that take up to 20
    // characters.
    return montaje::Textos(Titulo, Desde, Hasta, montaje::OpcionesCampo().Ancho(170).Largo(20), E::kHasta,
                           std::move(Busca));
}

montaje::FilaRango Proveedores(montaje::Limite Desde, montaje::Limite Hasta, montaje::BuscaRango Busca) {
    // Supplier ranges use the tpCliProInt type in 110-pixel fields with Blanco(false). Ajusta
    // right-aligns each editor it is given.
    montaje::FilaRango f{QStringLiteral("Proveedores"), Desde, Hasta, tpCliProInt,
                         montaje::OpcionesCampo().Ancho(110).Blanco(false)};
    f.Busca = std::move(Busca);
    f.Ajusta = [](TIBEditGet* e, bool) { e->setAlignment(Qt::AlignRight); };
    return f;
}

montaje::FilaRango Fechas(montaje::Limite Desde, montaje::Limite Hasta, montaje::BuscaRango Busca) {
    // Date ranges use tpFecha4 in 70-pixel fields and take the date search that is passed in.
    montaje::FilaRango f{QStringLiteral("Fechas"), Desde, Hasta, tpFecha4,
                         montaje::OpcionesCampo().Ancho(70).Blanco(false)};
    f.Busca = std::move(Busca);
    return f;
}

TIBXComboGet* Combo(QWidget* Padre, const char* Nombre, int Ancho = 220) {
    // Lists start empty. Their items come later from Llena, FormCreate, addItems or
    // MMatriculaEnter.
    return montaje::Lista(Padre, Nombre, {}, Ancho);
}

// The choice filled from a table: its first item for all, then the rows; the codes beside them.
void Llena(TIBXComboGet* c, const QString& Todos, const QString& CodigoTodos, const std::vector<E::TEleccion>& Filas) {
    c->clear();
    c->ListaCodigos.clear();
    c->addItem(Todos);
    c->ListaCodigos << CodigoTodos;
    for (const E::TEleccion& f : Filas) {
        c->addItem(f.Texto);
        c->ListaCodigos << QString::number(f.Codigo);
    }
    c->setCurrentIndex(0);
}

// The code of the chosen item, none when the first ("Todos", "Todas") is chosen.
std::optional<qint32> Elegido(const TIBXComboGet* c) {
    // A disabled list, the first item or no selection at all (index -1) each mean no filter, so
    // the first item's code is never converted. With the example in Llena, choosing Central gives
    // 3.
    if (!c->isEnabled() || c->currentIndex() <= 0) return std::nullopt;
    return FuncionesTexto::TextoToEntero(c->ListaCodigos.value(c->currentIndex()));
}

QString Hasta(TIBEditGet* e) {
    // An empty upper bound is filled in the field itself, so the form shows the limit that was
    // actually used, and GuardaFiltros stores it.
    if (e->text().trimmed().isEmpty()) e->setText(E::kHasta);
    return e->text().trimmed();
}

// The date of a date field, its default written where it was left empty.
QString FechaCampo(TIBEditGet* e, const char* PorDefecto) {
    // Separators are removed before the emptiness test, so a field that shows only slashes counts
    // as empty and gets the default.
    if (e->text().remove(QLatin1Char('/')).trimmed().isEmpty()) e->setText(QString::fromLatin1(PorDefecto));
    return e->FormateaTexto().trimmed();
}

// The supplier of a range field, its default written where it was left empty or at 0.
qint32 ProveedorCampo(TIBEditGet* e, bool Desde) {
    // The value used is written back, so the field shows the supplier that was actually filtered
    // on.
    const qint32 n = Desde ? E::ProveedorDesde(e->text()) : E::ProveedorHasta(e->text());
    e->setText(QString::number(n));
    return n;
}

}  // namespace

TLARTICULOSCOMPRAS::TLARTICULOSCOMPRAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LARTICULOSCOMPRAS"));
    setWindowTitle(QStringLiteral("Articulos Compras"));

    // The two actions turn the pages. The menu lists their texts in this order, and the Execute
    // methods depend on that order when they set the menu to index 0 or 1.
    ArticulosCompras = montaje::AccionListado(this, "ArticulosCompras", QStringLiteral("Articulos Compras"),
                                              [this] { ArticulosComprasExecute(); });
    ArticulosMatriculas = montaje::AccionListado(this, "ArticulosMatriculas", QStringLiteral("Articulos Matrículas"),
                                                 [this] { ArticulosMatriculasExecute(); });

    MCTabularesCompras = montaje::MenuListado(this, "MCTabularesCompras", QStringLiteral("&Menu Listado"),
                                              {ArticulosCompras->text(), ArticulosMatriculas->text()}, 400);

    PArticulosCompras = new TIBPaginaControlGet(this);
    PArticulosCompras->setObjectName(QStringLiteral("PArticulosCompras"));
    TabArticulosCompras = CreaPaginaCompras();
    TabArticulosCamion = CreaPaginaCamion();
    PArticulosCompras->addTab(TabArticulosCompras, QStringLiteral("Articulos Compras"));
    PArticulosCompras->addTab(TabArticulosCamion, QStringLiteral("Articulos Camion"));

    montaje::CabeceraListado(this,
                             EtiquetaCabecera(this, QStringLiteral("Listados Estadísticos Articulos Compras"),
                                              "Cabecera"),
                             MCTabularesCompras, PArticulosCompras);

    // Searches open THBUSCARGENERAL over this dialog. EligeSalida is the output chooser that every
    // print run is given.
    AbreBusqueda = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFecha = montaje::EligeDiaMes(this);
    EligeSalida = listados::SalidaDelUsuario();
    FormCreate();
    resize(700, 560);
}

TLARTICULOSCOMPRAS::~TLARTICULOSCOMPRAS() = default;

QWidget* TLARTICULOSCOMPRAS::CreaPaginaCompras() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabArticulosCompras"));
    CRepresentantes = Combo(p, "CRepresentantes");
    CAlmacenes = Combo(p, "CAlmacenes");
    COrden = Combo(p, "COrden");
    CAgrupar = Combo(p, "CAgrupar");
    CColumnas = Combo(p, "CColumnas");
    CTipo = Combo(p, "CTipo");
    CReferenciaCliente = Combo(p, "CReferenciaCliente");
    CSubTotal = Combo(p, "CSubTotal", 70);
    // Peticion later reads the chosen text as the integer Corte.
    CSubTotal->addItems(E::ItemsCorte());
    CSubTotal->setCurrentIndex(0);
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Close"));

    QGridLayout* g = montaje::PaginaEnMarco(p, QStringLiteral(" Articulos en Compras "), {FBProcesar, FBVolver}, true);
    montaje::MontaRangos(
        p, g, 1,
        {Textos(QStringLiteral("Articulos"), {"EArticuloD", &EArticuloD}, {"EArticuloH", &EArticuloH},
                listados::RangoArticulo(AbreBusqueda)),
         Textos(QStringLiteral("Familias"), {"EFamiliaD", &EFamiliaD}, {"EFamiliaH", &EFamiliaH}),
         Textos(QStringLiteral("Referencias"), {"EReferenciaD", &EReferenciaD}, {"EReferenciaH", &EReferenciaH}),
         Proveedores({"ECodigoProveedorD", &ECodigoProveedorD}, {"ECodigoProveedorH", &ECodigoProveedorH},
                     listados::RangoProveedor(AbreBusqueda, true)),
         montaje::FilaControl(QStringLiteral("Representantes"), CRepresentantes),
         Fechas({"EFechaD", &EFechaD}, {"EFechaH", &EFechaH}, FechaBuscada()),
         montaje::FilaControl(QStringLiteral("Almacenes"), CAlmacenes),
         montaje::FilaControl(QStringLiteral("Orden"), COrden),
         montaje::FilaControl(QStringLiteral("Agrupar"), CAgrupar),
         montaje::FilaControl(QStringLiteral("Columnas"), CColumnas),
         montaje::FilaControl(QStringLiteral("Tipo"), CTipo),
         montaje::FilaControl(QStringLiteral("Referencia Cliente"), CReferenciaCliente),
         montaje::FilaControl(QStringLiteral("Cortar a "), CSubTotal)},
        {FBProcesar, FBVolver});

    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    // Close rejects the dialog on either page.
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

QWidget* TLARTICULOSCOMPRAS::CreaPaginaCamion() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabArticulosCamion"));
    MMatricula = Combo(p, "MMatricula");
    BProcesarMatricula = BotonFormulario(p, "BProcesarMatricula", QStringLiteral("Procesar"));
    IBBoton2 = BotonFormulario(p, "IBBoton2", QStringLiteral("&Close"));

    QGridLayout* g =
        montaje::PaginaEnMarco(p, QStringLiteral("  Articulos en Camiones  "), {BProcesarMatricula, IBBoton2}, true);
    montaje::MontaRangos(p, g, 1,
                         {Textos(QStringLiteral("Articulos"), {"MArticuloD", &MArticuloD}, {"MArticuloH", &MArticuloH},
                                 listados::RangoArticulo(AbreBusqueda)),
                          Textos(QStringLiteral("Familias"), {"MFamiliaD", &MFamiliaD}, {"MFamiliaH", &MFamiliaH}),
                          Proveedores({"MCodigoD", &MCodigoD}, {"MCodigoH", &MCodigoH},
                                      listados::RangoProveedor(AbreBusqueda, true)),
                          Fechas({"MFechaD", &MFechaD}, {"MFechaH", &MFechaH}, FechaBuscada()),
                          montaje::FilaControl(QStringLiteral("Matrículas"), MMatricula)},
                         {BProcesarMatricula, IBBoton2});

    connect(BProcesarMatricula, &QPushButton::clicked, this, [this] { BProcesarMatriculaClick(); });
    connect(IBBoton2, &QPushButton::clicked, this, &QDialog::reject);
    // The plate list is rebuilt each time the field is entered, from whatever filters the page
    // holds at that moment.
    MMatricula->OnEnter = [this](QObject*) { MMatriculaEnter(); };
    return p;
}

// ---------------------------------------------------------------------------------------------
// Opening and pages

void TLARTICULOSCOMPRAS::FormCreate() {
    // Each fixed list is refilled and set to its first item before the saved filters are restored.
    COrden->clear();
    COrden->addItems(E::ItemsOrden());
    CAgrupar->clear();
    CAgrupar->addItems(E::ItemsAgrupar());
    CColumnas->clear();
    CColumnas->addItems(E::ItemsColumnas());
    CTipo->clear();
    CTipo->addItems(E::ItemsTipo());
    for (TIBXComboGet* c : {COrden, CAgrupar, CColumnas, CTipo}) c->setCurrentIndex(0);
    // With the tab bar hidden, only the menu's actions change the page.
    PArticulosCompras->tabBar()->hide();
    PArticulosCompras->setCurrentWidget(TabArticulosCompras);
    listados::RecuperaFiltros(lcCompras, Componentes());
    // Restored dates are passed through FormateaTexto.
    for (TIBEditGet* e : {EFechaD, EFechaH, MFechaD, MFechaH}) e->FormateaTexto();
    // These options decide whether representatives and client references filter at all. A disabled
    // list makes Elegido return none.
    conRepresentante_ = FuncionesTexto::EsSi(OpCompras().RepresentanteCC);
    conReferenciaCliente_ = FuncionesTexto::EsSi(OpCompras().ReferenciaClienteLC);
    CRepresentantes->setEnabled(conRepresentante_);
    CargaAlmacenes();
    CargaRepresentantes();
    // CReferenciaCliente gets its Todas item even when the option is off, so Peticion can still
    // read its text.
    Llena(CReferenciaCliente, QStringLiteral("Todas"), QStringLiteral("Todos"), {});
    if (conReferenciaCliente_)
        CargaReferenciasClientes();
    else
        CReferenciaCliente->setEnabled(false);
}

void TLARTICULOSCOMPRAS::CargaAlmacenes() {
    std::vector<E::TEleccion> filas;
    try {
        filas = E::Almacenes(DMFactu().DataFactu);
    } catch (const std::exception& e) {
        // The choice keeps "Todos": the listing still runs over every warehouse.
        qCWarning(lcCompras, "Almacenes sin leer: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    Llena(CAlmacenes, QStringLiteral("Todos"), QStringLiteral("0"), filas);
}

void TLARTICULOSCOMPRAS::CargaRepresentantes() {
    std::vector<E::TEleccion> filas;
    try {
        filas = E::Representantes(DMFactu().DataFactu);
    } catch (const std::exception& e) {
        qCWarning(lcCompras, "Representantes sin leer: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    // Representatives are loaded even when the option is off. The list then stays disabled, and
    // Elegido ignores it.
    Llena(CRepresentantes, QStringLiteral("Todos"), QStringLiteral("0"), filas);
}

void TLARTICULOSCOMPRAS::CargaReferenciasClientes() {
    std::vector<E::TEleccion> filas;
    try {
        filas = E::ReferenciasClientes(DMFactu().DataFactu);
    } catch (const std::exception& e) {
        qCWarning(lcCompras, "Referencias de clientes sin leer: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    Llena(CReferenciaCliente, QStringLiteral("Todas"), QStringLiteral("Todos"), filas);
}

void TLARTICULOSCOMPRAS::ArticulosComprasExecute() {
    MCTabularesCompras->Lista()->setCurrentIndex(0);
    if (PArticulosCompras->currentWidget() != TabArticulosCompras)
        PArticulosCompras->setCurrentWidget(TabArticulosCompras);
    // Unlike ArticulosMatriculasExecute, this moves focus to the first article field even when the
    // page was already showing.
    EArticuloD->setFocus(Qt::OtherFocusReason);
}

void TLARTICULOSCOMPRAS::ArticulosMatriculasExecute() {
    // The menu shows the page it turned to, however it was reached.
    MCTabularesCompras->Lista()->setCurrentIndex(1);
    // If the truck page is already showing, focus stays where it was.
    if (PArticulosCompras->currentWidget() == TabArticulosCamion) return;
    PArticulosCompras->setCurrentWidget(TabArticulosCamion);
    MArticuloD->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Searches

montaje::BuscaRango TLARTICULOSCOMPRAS::FechaBuscada() const {
    // The picker always starts from Entorno().FechaBusqueda, whichever date field opened it.
    return montaje::BuscaFecha(AbreFecha, [](TIBEditGet*) { return montaje::FechaBuscada(Entorno().FechaBusqueda); });
}

// ---------------------------------------------------------------------------------------------
// The runs

void TLARTICULOSCOMPRAS::ConfirmaFiltros() {
    // Only the three lower bounds of the purchases page are trimmed in place. The upper bounds go
    // through Hasta, and FiltroMatricula trims without writing back.
    for (TIBEditGet* e : {EArticuloD, EFamiliaD, EReferenciaD}) e->setText(e->text().trimmed());
}

E::TPeticion TLARTICULOSCOMPRAS::Peticion() {
    // Reading the fields also writes defaults back into them, through Hasta, ProveedorCampo and
    // FechaCampo, so afterwards the form shows the exact filter that was run.
    ConfirmaFiltros();
    E::TPeticion p;
    E::TFiltro& f = p.Filtro;
    f.ArticuloD = EArticuloD->text();
    f.ArticuloH = Hasta(EArticuloH);
    f.FamiliaD = EFamiliaD->text();
    f.FamiliaH = Hasta(EFamiliaH);
    f.ReferenciaD = EReferenciaD->text();
    f.ReferenciaH = Hasta(EReferenciaH);
    f.ProveedorD = ProveedorCampo(ECodigoProveedorD, true);
    f.ProveedorH = ProveedorCampo(ECodigoProveedorH, false);
    f.FechaD = FechaCampo(EFechaD, "0101");
    f.FechaH = FechaCampo(EFechaH, "3112");
    // The period comes from the application, not from the form.
    f.Periodo = TAp().Periodo;
    f.Almacen = Elegido(CAlmacenes);
    f.ConRepresentante = conRepresentante_;
    f.Representante = Elegido(CRepresentantes);
    f.ConReferenciaCliente = conReferenciaCliente_;
    f.ReferenciaCliente = Elegido(CReferenciaCliente);
    f.TextoReferenciaCliente = CReferenciaCliente->currentText();
    // List indexes are clamped to 0–3 and 0–6, so the -1 of an empty list becomes 0.
    p.Agrupar = static_cast<E::TAgrupar>(qBound(0, CAgrupar->currentIndex(), 3));
    p.Orden = static_cast<E::TOrden>(qBound(0, COrden->currentIndex(), 6));
    // Only index 1 selects months. Any other index, including -1, selects dates.
    p.Columnas = CColumnas->currentIndex() == 1 ? E::TColumnas::Meses : E::TColumnas::Fechas;
    p.Corte = FuncionesTexto::TextoToEntero(CSubTotal->currentText().trimmed());
    return p;
}

D::TFiltroMatricula TLARTICULOSCOMPRAS::FiltroMatricula() {
    D::TFiltroMatricula f;
    f.ArticuloD = MArticuloD->text().trimmed();
    f.ArticuloH = Hasta(MArticuloH);
    f.FamiliaD = MFamiliaD->text().trimmed();
    f.FamiliaH = Hasta(MFamiliaH);
    f.ProveedorD = ProveedorCampo(MCodigoD, true);
    f.ProveedorH = ProveedorCampo(MCodigoH, false);
    f.FechaD = FechaCampo(MFechaD, "0101");
    f.FechaH = FechaCampo(MFechaH, "3112");
    f.Periodo = TAp().Periodo;
    // With no plate selected, the filter gets an empty text.
    f.Matricula = MMatricula->currentIndex() >= 0 ? MMatricula->currentText() : QString();
    return f;
}

void TLARTICULOSCOMPRAS::FBProcesarClick() {
    const E::TPeticion p = Peticion();
    // Tipo index 1 prints the line detail, which uses only the filter part of the request. Any
    // other index runs the statistics.
    if (CTipo->currentIndex() == 1) {
        listados::Imprime(
            lcCompras, "Detalle de artículos de compras",
            [&p](IBQReportGet& l) { D::PreparaDetalle(l, DMFactu().DataFactu, p.Filtro, TAp().NombreEmpresa); },
            EligeSalida, this);
    } else {
        // The statistics number, fill, ask the output and print in one run of their own.
        listados::Comando(lcCompras, "Estadística de artículos de compras", [this, &p](IBQReportGet& l) {
            CursorEspera espera;
            return E::Ejecuta(DMFactu().DataFactu, p, TAp().NombreEmpresa, l, EligeSalida);
        });
    }
    // Filters are saved after either run returns, including the defaults written back while the
    // fields were read.
    GuardaFiltros();
}

void TLARTICULOSCOMPRAS::MMatriculaEnter() {
    try {
        // The plates are read first, and the list is replaced only if the read succeeds, so a
        // failed read keeps the previous items.
        const QStringList matriculas = D::LeeMatriculas(DMFactu().DataFactu, FiltroMatricula());
        MMatricula->clear();
        MMatricula->addItems(matriculas);
    } catch (const std::exception& e) {
        qCWarning(lcCompras, "Matrículas sin leer: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void TLARTICULOSCOMPRAS::BProcesarMatriculaClick() {
    listados::Imprime(
        lcCompras, "Artículos por matrícula",
        [this](IBQReportGet& l) {
            // The filter is read inside the preparation callback. This run does not call
            // GuardaFiltros; the truck page's fields are saved only when the purchases page is
            // run.
            D::PreparaMatricula(l, DMFactu().DataFactu, FiltroMatricula(), TAp().NombreEmpresa);
        },
        EligeSalida, this);
}

core::ComponentesFormulario TLARTICULOSCOMPRAS::Componentes() const {
    // One list, under LARTICULOSCOMPRAS, serves both RecuperaFiltros and GuardaFiltros and covers
    // both pages. A control must be listed here to be restored and saved.
    return {QStringLiteral("LARTICULOSCOMPRAS"),
            {EArticuloD,
             EArticuloH,
             EFamiliaD,
             EFamiliaH,
             EReferenciaD,
             EReferenciaH,
             ECodigoProveedorD,
             ECodigoProveedorH,
             CRepresentantes,
             EFechaD,
             EFechaH,
             CAlmacenes,
             COrden,
             CAgrupar,
             CColumnas,
             CTipo,
             CReferenciaCliente,
             CSubTotal,
             MArticuloD,
             MArticuloH,
             MFamiliaD,
             MFamiliaH,
             MCodigoD,
             MCodigoH,
             MFechaD,
             MFechaH,
             MMatricula}};
}

void TLARTICULOSCOMPRAS::GuardaFiltros() { listados::GuardaFiltros(lcCompras, Componentes()); }

void RegistraTLARTICULOSCOMPRAS() {
    RegistroFormularios::instancia().RegistraForma<TLARTICULOSCOMPRAS>(QStringLiteral("TLARTICULOSCOMPRAS"));
}
