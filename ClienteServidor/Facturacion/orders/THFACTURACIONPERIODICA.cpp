/*
 * Runs periodic billing. On its month page the user sets ranges of clients and items, the month,
 * the store, the representative, the sub-cost centre and the document kind, then chooses to list,
 * simulate or bill the matching periodic items. The other pages are built by helpers and picked by
 * the options or by the menu action, while the tab bar stays hidden. The constructor fills the
 * three combos with an "all" entry followed by coded rows, reads the configured series and the
 * agenda flag, and creates the private list QPeriodicos. FBProcesarClick turns the fields into a
 * TFiltroPeriodicos, validates it and sends it down one of the three paths. Searching, date
 * picking and output choice go through callable members that are set in the constructor and
 * checked for emptiness before each use.
 */
#include "ClienteServidor/Facturacion/orders/THFACTURACIONPERIODICA.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ListasPantalla.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/orders/FormularioPeriodico.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Always the first item of every combo filled by CargaCombo, with the code "0".
const QString kTodos = QStringLiteral("Todos");
// Written into an empty upper item bound when the user leaves that field.
const QString kArticuloHasta = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ");

using periodicos::Campo;
using periodicos::Columna;
using periodicos::Combo;

// The company's parameter store; without a connection there is none.
TIBAplicacion& Parametros() {
    // Throws std::logic_error when there is no parameter store; CargaSeriesPeriodicas catches it
    // as a std::exception.
    TDMFactu& dm = DMFactu();
    if (!dm.Aplicacion) throw std::logic_error("La empresa no está conectada");
    return *dm.Aplicacion;
}

// Converts the selected row's code to an integer; the "all" row's code "0" gives 0.
qint64 Codigo(const TIBXComboGet* c) { return FuncionesTexto::TextoToEntero(c->CodigoSeleccionado()); }

}  // namespace

THFACTURACIONPERIODICA::THFACTURACIONPERIODICA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HFACTURACIONPERIODICA"));
    setWindowTitle(QStringLiteral("Facturación Periodica"));

    Etiqueta = new QLabel(QStringLiteral("Facturación Periodica"), this);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    // Makes the title bold and four points larger than the default font.
    QFont f = Etiqueta->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Etiqueta->setFont(f);

    // The action is added to the dialog, and the menu combo takes the dialog as its action list;
    // the menu item carries the action's text.
    FinContratos = new QAction(QStringLiteral("Fin Contratos"), this);
    FinContratos->setObjectName(QStringLiteral("FinContratos"));
    addAction(FinContratos);
    connect(FinContratos, &QAction::triggered, this, &THFACTURACIONPERIODICA::FinContratosExecute);
    MCFacturacionPeriodica = new TIBMenuCombo(this);
    MCFacturacionPeriodica->setObjectName(QStringLiteral("MCFacturacionPeriodica"));
    MCFacturacionPeriodica->Etiqueta = QStringLiteral("&Menu Facturación Periodica");
    MCFacturacionPeriodica->ActionList = this;
    MCFacturacionPeriodica->Items = {QStringLiteral("Fin Contratos")};
    MCFacturacionPeriodica->setMinimumWidth(380);
    MCFacturacionPeriodica->Loaded();

    PFacturacionPeriodica = new TIBPaginaControlGet(this);
    PFacturacionPeriodica->setObjectName(QStringLiteral("PFacturacionPeriodica"));
    // Only the month page and the end-of-contracts page are added to the page control in this
    // constructor.
    TFacturacionPeriodica = CreaPaginaMeses();
    PFacturacionPeriodica->addTab(TFacturacionPeriodica, QString());
    TabFacturacionPeriodicaB = CreaPaginaB();
    TabAgenda = CreaPaginaAgenda();
    TabProyeccionRepresentantes = CreaPaginaProyeccion();
    TabFinContratos = new QWidget;
    TabFinContratos->setObjectName(QStringLiteral("TabFinContratos"));
    PFacturacionPeriodica->addTab(TabFinContratos, QStringLiteral("Fin Contratos"));
    // The pages are chosen by the options and the process menu, never by the user's tabs.
    PFacturacionPeriodica->tabBar()->hide();

    auto* raiz = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(Etiqueta);
    cabeza->addStretch(1);
    cabeza->addWidget(MCFacturacionPeriodica);
    raiz->addLayout(cabeza);
    raiz->addWidget(PFacturacionPeriodica, 1);

    // Opening, in the system's order.
    CargaAlmacenes();
    CargaRepresentantes();
    CargaSubCostes();
    CargaSeriesPeriodicas();
    // The sub-cost combo is enabled only when the application's SubCentrosCoste setting says yes;
    // while it is disabled, Filtro sends 0.
    CSubCoste->setEnabled(FuncionesTexto::EsSi(TAp().SubCentrosCoste.texto()));
    // Representatives start disabled. Enter in "Opción" with "Simular" chosen enables them, and
    // until then Filtro sends 0.
    CRepresentantes->setEnabled(false);
    // The private list is closed both in the destructor and in FBVolverClick.
    QPeriodicos = negocio::ListaPropia(DMFactu().DataFactu);
    QPeriodicos->setObjectName(QStringLiteral("QPeriodicos"));

    // The default search opens the general search dialog over this one.
    AbreBusqueda = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFecha = [this] {
        THBUSCARFECHA picker(this);
        // The shared date is cleared first, so a value left over from an earlier pick never counts
        // as a new one.
        Entorno().FechaBusqueda.clear();
        // A pick counts only when the dialog is accepted and it returns four characters, which is
        // what the "##/##" date field takes.
        return picker.exec() == QDialog::Accepted && Entorno().FechaBusqueda.size() == 4;
    };
    // Lets the report choose its output; a false result means the choice was cancelled, and
    // ListaPeriodicos then returns without printing.
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    EClienteD->setFocus(Qt::OtherFocusReason);
}

THFACTURACIONPERIODICA::~THFACTURACIONPERIODICA() {
    // The list may not exist if construction stopped before it was created.
    if (QPeriodicos) negocio::CierraLista(*QPeriodicos);
}

QWidget* THFACTURACIONPERIODICA::CreaPaginaMeses() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TFacturacionPeriodica"));
    EClienteD = Campo(p, "EClienteD", tpEntero, QStringLiteral("###########"));
    EClienteH = Campo(p, "EClienteH", tpEntero, QStringLiteral("###########"));
    EArticuloD = Campo(p, "EArticuloD", tpSinPicture, QString(), 200);
    EArticuloH = Campo(p, "EArticuloH", tpSinPicture, QString(), 200);
    EArticuloD->setMaxLength(20);
    EArticuloH->setMaxLength(20);
    CTipoFacturacionCliente = Combo(p, "CTipoFacturacionCliente", FacturacionPeriodica::TiposFacturacion());
    CMesesFacturacion = Combo(p, "CMesesFacturacion", FacturacionPeriodica::Meses());
    CAlmacenes = Combo(p, "CAlmacenes");
    CRepresentantes = Combo(p, "CRepresentantes");
    CSubCoste = Combo(p, "CSubCoste");
    CTipoDocumento = Combo(p, "CTipoDocumento", {QStringLiteral("Factura"), QStringLiteral("Albarán")});
    EFechaDocumento = Campo(p, "EFechaDocumento", tpFecha4, QStringLiteral("##/##"));
    ESerieDocumento = Campo(p, "ESerieDocumento", tpSinPicture, QString(), 40);
    // One character, the same length that CargaSeriesPeriodicas keeps from each configured series.
    ESerieDocumento->setMaxLength(1);
    EObservaciones = Campo(p, "EObservaciones", tpSinPicture, QString(), 420);
    // The item's text, a blank and this must fit the line's text.
    EObservaciones->setMaxLength(99);
    // FBProcesarClick compares these labels as strings to pick its path, so they must match the
    // text it checks.
    CAccion = Combo(p, "CAccion", {QStringLiteral("Listar"), QStringLiteral("Simular"), QStringLiteral("Facturar")});
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));

    periodicos::RejillaDesdeHasta r(p);
    r.Fila(QStringLiteral("Clientes"), EClienteD, EClienteH);
    r.Fila(QStringLiteral("Tipo Facturación"), CTipoFacturacionCliente);
    r.Fila(QStringLiteral("Articulos"), EArticuloD, EArticuloH);
    r.Fila(QStringLiteral("Facturar en "), CMesesFacturacion);
    r.Fila(QStringLiteral("Almacenes"), CAlmacenes);
    r.Fila(QStringLiteral("Representantes"), CRepresentantes);
    r.Fila(QStringLiteral("Sub Coste"), CSubCoste);
    r.Fila(QStringLiteral("Documento "), CTipoDocumento);
    r.Fila(QStringLiteral("Fecha Documento"), EFechaDocumento);
    r.Fila(QStringLiteral("Serie Documento"), ESerieDocumento);
    r.FilaAncha(QStringLiteral("Observaciones"), EObservaciones);
    r.Fila(QStringLiteral("Opción"), CAccion);
    periodicos::MontaPagina(p, QString(), r, {FBProcesar, FBVolver});

    // Empty bounds get default values when the user leaves the field: clients run from 1 to 99999,
    // and items up to kArticuloHasta. The lower item bound has no default.
    EClienteD->OnExit = [this](QObject*) {
        if (EClienteD->text().trimmed().isEmpty()) EClienteD->setText(QStringLiteral("1"));
    };
    EClienteH->OnExit = [this](QObject*) {
        if (EClienteH->text().trimmed().isEmpty()) EClienteH->setText(QStringLiteral("99999"));
    };
    EArticuloH->OnExit = [this](QObject*) {
        if (EArticuloH->text().trimmed().isEmpty()) EArticuloH->setText(kArticuloHasta);
    };
    // A search from a lower bound also fills the upper bound, so a single search sets a one-client
    // or one-item range.
    EClienteD->AlBuscar = [this](QObject*) { BuscaCliente(EClienteD, EClienteH); };
    EClienteH->AlBuscar = [this](QObject*) { BuscaCliente(EClienteH, nullptr); };
    EArticuloD->AlBuscar = [this](QObject*) { BuscaArticulo(EArticuloD, EArticuloH); };
    EArticuloH->AlBuscar = [this](QObject*) { BuscaArticulo(EArticuloH, nullptr); };
    EFechaDocumento->AlBuscar = [this](QObject*) { BuscaFecha(); };
    // The document combo's loss of focus is caught in eventFilter, which runs CTipoDocumentoExit.
    CTipoDocumento->installEventFilter(this);
    // Only Enter or Return is handled here; it applies the chosen action to the representatives
    // combo.
    CAccion->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
        CAccionKeyDown(tecla);
        tecla = 0;  // the cursor stays in "Opción"
    };
    connect(FBProcesar, &QPushButton::clicked, this, &THFACTURACIONPERIODICA::FBProcesarClick);
    connect(FBVolver, &QPushButton::clicked, this, &THFACTURACIONPERIODICA::FBVolverClick);
    return p;
}

// ---------------------------------------------------------------------------------------------
// Opening

void THFACTURACIONPERIODICA::CargaCombo(TIBXComboGet* Combo, FacturacionPeriodica::Combo Lista) {
    Combo->Limpia();
    Combo->addItem(kTodos);
    Combo->ListaCodigos << QStringLiteral("0");
    try {
        for (const TElementoCombo& e : FacturacionPeriodica::LeeCombo(Lista)) {
            Combo->addItem(e.Denominacion);
            Combo->ListaCodigos << e.Codigo;
        }
    } catch (const fb::Error& e) {
        // Only "all" would be left to choose: the user learns why.
        qCWarning(lcPedidos, "Facturación periódica: %s sin cargar: %s", qUtf8Printable(Combo->objectName()),
                  qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    Combo->setCurrentIndex(0);
}

void THFACTURACIONPERIODICA::CargaAlmacenes() { CargaCombo(CAlmacenes, FacturacionPeriodica::Combo::Almacenes); }

void THFACTURACIONPERIODICA::CargaRepresentantes() {
    CargaCombo(CRepresentantes, FacturacionPeriodica::Combo::Representantes);
}

void THFACTURACIONPERIODICA::CargaSubCostes() { CargaCombo(CSubCoste, FacturacionPeriodica::Combo::SubCostes); }

void THFACTURACIONPERIODICA::CargaSeriesPeriodicas() {
    // Parametros throws std::logic_error when there is no connection, and that is caught below
    // together with any other std::exception.
    try {
        TIBAplicacion& ap = Parametros();
        ap.AbreConfiguracion();
        // The configuration items are read under the user SYSDBA.
        ap.Usuario = QStringLiteral("SYSDBA");
        const auto lee = [&ap](const char* item) {
            ap.CodigoItem = QString::fromLatin1(item);
            return ap.LeeValor();
        };
        // Each series keeps only its first trimmed character, to fit ESerieDocumento's
        // one-character limit.
        SerieFactura = lee("SerieFacturaPeriodicaCV").trimmed().left(1);
        SerieAlbaran = lee("SerieAlbaranPeriodicaCV").trimmed().left(1);
        Agenda = lee("Agenda").trimmed();
        ap.CierraConfiguracion();
    } catch (const std::exception& e) {
        // The series fields stay empty and open for the user; a run never takes a series unseen.
        qCWarning(lcPedidos, "Series de facturación periódica sin leer: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    // When either series is configured, the field shows the invoice series and is locked;
    // CTipoDocumentoExit later swaps in the note series when "Albarán" is chosen.
    if (!SerieFactura.isEmpty() || !SerieAlbaran.isEmpty()) {
        ESerieDocumento->setText(SerieFactura);
        ESerieDocumento->setEnabled(false);
    }
}

// The page the options ask for, on the first showing only: a page the caller preset (the
// projection entry of the main menu) stays, and a search dialog closing never moves the user.
void THFACTURACIONPERIODICA::FormActivate() {
    // activada_ makes this run on the first showing only.
    if (activada_) return;
    activada_ = true;
    if (PFacturacionPeriodica->currentWidget() == TabProyeccionRepresentantes) return;
    // The PeriodicosB option chooses the B page over the month page; an agenda flag of yes then
    // overrides both with the agenda page.
    PFacturacionPeriodica->setCurrentWidget(FuncionesTexto::EsSi(OpVentas().PeriodicosB.texto())
                                                ? TabFacturacionPeriodicaB
                                                : TFacturacionPeriodica);
    if (FuncionesTexto::EsSi(Agenda)) PFacturacionPeriodica->setCurrentWidget(TabAgenda);
}

void THFACTURACIONPERIODICA::showEvent(QShowEvent* e) {
    // showEvent calls this on every showing, and the activada_ guard keeps its effect to the first
    // one.
    QDialog::showEvent(e);
    FormActivate();
}

// ---------------------------------------------------------------------------------------------
// The month-mask page

TFiltroPeriodicos THFACTURACIONPERIODICA::Filtro() const {
    TFiltroPeriodicos f;
    f.ClienteD = FuncionesTexto::TextoToEntero(EClienteD->text());
    f.ClienteH = FuncionesTexto::TextoToEntero(EClienteH->text());
    f.ArticuloD = EArticuloD->text().trimmed();
    f.ArticuloH = EArticuloH->text().trimmed();
    f.Tipo = CTipoFacturacionCliente->currentText();
    // With no month selected the index is -1, and clamping it gives month 0.
    f.Mes = std::max(CMesesFacturacion->currentIndex(), 0);
    f.Almacen = Codigo(CAlmacenes);
    f.Representante = CRepresentantes->isEnabled() ? Codigo(CRepresentantes) : 0;
    f.SubCoste = CSubCoste->isEnabled() ? Codigo(CSubCoste) : 0;
    // Index 1 is "Albarán"; any other index, including -1 for no selection, means an invoice.
    f.Factura = CTipoDocumento->currentIndex() != 1;
    f.FechaDocumento = EFechaDocumento->text();
    f.Serie = ESerieDocumento->text();
    f.Observaciones = EObservaciones->text();
    return f;
}

void THFACTURACIONPERIODICA::FBProcesarClick() {
    const TFiltroPeriodicos f = Filtro();
    // An empty text means the filter was accepted. On a rejection, focus goes to the date field
    // when FechaRun cannot make a valid date from it, and otherwise to the series field.
    const QString rechazo = FacturacionPeriodica::Valida(f);
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        (FacturacionPeriodica::FechaRun(f.FechaDocumento).isValid() ? ESerieDocumento : EFechaDocumento)
            ->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Any action text other than "Facturar" or "Simular" produces the listing.
    const QString accion = CAccion->currentText();
    if (accion == QLatin1String("Facturar"))
        FacturaPeriodicos(f);
    else if (accion == QLatin1String("Simular"))
        SimulaPeriodicos(f);
    else
        ListaPeriodicos(f);
}

void THFACTURACIONPERIODICA::AbrePeriodicos(const TFiltroPeriodicos& Filtro) {
    // Reopens the private list with the selection built from the filter; the listing prints from
    // this list.
    negocio::ReabreLista(*QPeriodicos, FacturacionPeriodica::Seleccion(Filtro), negocio::FinLista::Confirma);
}

void THFACTURACIONPERIODICA::SimulaPeriodicos(const TFiltroPeriodicos& Filtro) {
    // The cursor is restored on both paths before any message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<double> total;
    try {
        total = FacturacionPeriodica::SimulaPeriodicos(Filtro);
    } catch (const fb::Error& e) {
        QApplication::restoreOverrideCursor();
        qCWarning(lcPedidos, "Simulación de periódicos: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
        return;
    }
    QApplication::restoreOverrideCursor();
    core::mensaje(core::TipoMensaje::Confirmacion, FacturacionPeriodica::TextoSimulacion(total));
}

void THFACTURACIONPERIODICA::ListaPeriodicos(const TFiltroPeriodicos& Filtro) {
    try {
        AbrePeriodicos(Filtro);
        // The data source and the report are locals of this call, so printing must finish here.
        FuenteDatos fuente;
        fuente.setDataSet(QPeriodicos.get());
        IBQReportGet listado;
        listado.DataSource = &fuente;
        listado.Empresa = TAp().NombreEmpresa;
        listado.Periodo = TAp().Periodo;
        listado.TituloListado = QStringLiteral("LISTADO FACTURACION PERIODICA");
        // Label and value pairs for the report header; the client and item bounds appear as typed.
        listado.CondicionesA = QStringList{QStringLiteral("Almacen: "),   CAlmacenes->currentText(),
                                           QStringLiteral("Clientes: "),  EClienteD->text(),
                                           EClienteH->text(),             QStringLiteral("Articulos: "),
                                           EArticuloD->text(),            EArticuloH->text()};
        listado.CondicionesB = QStringList{
            QStringLiteral("Tipo Facturacion: "), CTipoFacturacionCliente->currentText(),
            QStringLiteral("Tipo Articulo: "),    QString(),
            QStringLiteral("Fecha Facturación: "),
            FacturacionPeriodica::FechaRun(Filtro.FechaDocumento).toString(QStringLiteral("dd/MM/yy"))};
        // The order of the Columna calls fixes the report field indexes: CUOTA is the eighth,
        // index 7, which the draw hook below uses.
        Columna(listado, &fuente, QStringLiteral("ALMACEN"), QStringLiteral("ALM."), tpEntero, 5);
        Columna(listado, &fuente, QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), tpEntero, 5);
        Columna(listado, &fuente, QStringLiteral("DENOMINACIONN"), QStringLiteral("Nombre Cliente"), tpSinPicture, 20);
        Columna(listado, &fuente, QStringLiteral("ARTICULO"), QStringLiteral("Articulo"), tpSinPicture, 10);
        Columna(listado, &fuente, QStringLiteral("DENOMINACIONA"), QStringLiteral("Nombre Articulo"), tpSinPicture, 15);
        Columna(listado, &fuente, QStringLiteral("PRINCIPIO"), QStringLiteral("Principio"), tpFecha6, 8);
        Columna(listado, &fuente, QStringLiteral("FIN"), QStringLiteral("Fin"), tpFecha6, 8);
        Columna(listado, &fuente, QStringLiteral("CUOTA"), QStringLiteral("Cuota"), tpEntero, 3);
        Columna(listado, &fuente, QStringLiteral("TEXTO"), QStringLiteral("Texto"), tpSinPicture, 10);
        Columna(listado, &fuente, QStringLiteral("REFERENCIACLIENTE"), QStringLiteral("Ref."), tpEntero, 5);
        Columna(listado, &fuente, QStringLiteral("UNIDADES"), QStringLiteral("Unid."), tpDecimal2, 5);
        Columna(listado, &fuente, QStringLiteral("DESCUENTO"), QStringLiteral("Dto."), tpDecimal2, 5);
        // One more than the old 7: a price of thousands ("1.000,00") lost its first digit.
        Columna(listado, &fuente, QStringLiteral("PRECIO"), QStringLiteral("Precio"), tpEuros, 8);
        Columna(listado, &fuente, QStringLiteral("IMPORTE"), QStringLiteral("Importe"), tpEuros, 10, true);
        // The instalment as the item's periodicity counts it.
        listado.GetCamposReport[7].AlPintar = [this](QObject*, const QString&, QString& valor) {
            const fb::Field* cuota = QPeriodicos->findField(QStringLiteral("CUOTA"));
            const fb::Field* tipo = QPeriodicos->findField(QStringLiteral("TIPO"));
            std::optional<qint64> c;
            if (cuota && !cuota->isNull()) c = cuota->asInteger();
            valor = QString::number(
                FacturacionPeriodica::CuotaMostrada(tipo && !tipo->isNull() ? tipo->asString() : QString(), c));
        };
        listado.TamanoLetra = 7;
        listado.OrientacionPapel = opPortrait;
        // With no output chooser, or a cancelled choice, the method returns without printing and
        // the list stays open.
        if (!EligeSalida || !EligeSalida(listado)) return;
        // Moves to the first row so that printing starts from the top of the list.
        QPeriodicos->first();
        listado.Imprime();
        // Graphic output is also sent to terminal printing for the current user code.
        if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Listado de periódicos: %s", qUtf8Printable(e.message()));
        // On a database error the list is closed before the message is shown.
        negocio::CierraLista(*QPeriodicos);
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}

void THFACTURACIONPERIODICA::FacturaPeriodicos(const TFiltroPeriodicos& Filtro) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TResultadoPeriodica r;
    try {
        r = FacturacionPeriodica::FacturaPeriodicos(Filtro);
    } catch (const fb::Error& e) {
        QApplication::restoreOverrideCursor();
        core::mensaje(core::TipoMensaje::Error, e.message());
        return;
    }
    QApplication::restoreOverrideCursor();
    // Each error gets its own box before the total; for example, 12 documents with 2 errors shows
    // two error boxes and then "12 Creados Satisfactoriamente ...".
    for (const QString& e : r.Errores) core::mensaje(core::TipoMensaje::Error, e);
    core::mensaje(core::TipoMensaje::Confirmacion,
                  QString::number(r.Documentos) + QStringLiteral(" Creados Satisfactoriamente ..."));
}

void THFACTURACIONPERIODICA::CTipoDocumentoExit() {
    // Without configured series the typed one stays.
    if (SerieFactura.isEmpty() && SerieAlbaran.isEmpty()) return;
    // Index 1, "Albarán", takes the note series; any other index takes the invoice series.
    ESerieDocumento->setText(CTipoDocumento->currentIndex() == 1 ? SerieAlbaran : SerieFactura);
}

void THFACTURACIONPERIODICA::CAccionKeyDown(int Tecla) {
    if (Tecla != Qt::Key_Return && Tecla != Qt::Key_Enter) return;
    // Pressing Enter on any action other than "Simular" disables representatives again, so Filtro
    // sends 0.
    CRepresentantes->setEnabled(CAccion->currentText() == QLatin1String("Simular"));
}

void THFACTURACIONPERIODICA::FinContratosExecute() {
    // FormActivate never moves the user off this page, because it runs only once and leaves the
    // projection page alone when that page is already current.
    PFacturacionPeriodica->setCurrentWidget(TabProyeccionRepresentantes);
    EClienteRD->setFocus(Qt::OtherFocusReason);
}

void THFACTURACIONPERIODICA::FBVolverClick() {
    // The list is closed before the dialog is rejected, just as when Escape is pressed.
    if (QPeriodicos) negocio::CierraLista(*QPeriodicos);
    reject();
}

// ---------------------------------------------------------------------------------------------
// Searches and keys

void THFACTURACIONPERIODICA::BuscaCliente(TIBEditGet* Campo, TIBEditGet* Hasta) {
    if (!AbreBusqueda) return;
    PeticionBusqueda p;
    // The search starts from the client number typed in the field.
    p.ClienteBusqueda = FuncionesTexto::TextoToEntero(Campo->text());
    const auto r = AbreBusqueda(p);
    if (!r) return;
    const QString codigo = QString::number(r->ClienteBusqueda);
    // The upper bound gets the code before the field itself does, and the field's text is then
    // selected so it can be typed over.
    if (Hasta) Hasta->setText(codigo);
    Campo->setText(codigo);
    Campo->selectAll();
}

void THFACTURACIONPERIODICA::BuscaArticulo(TIBEditGet* Campo, TIBEditGet* Hasta) {
    if (!AbreBusqueda) return;
    PeticionBusqueda p;
    p.TipoBusqueda = 2;
    // The typed code is cut to 20 characters, the field's length.
    p.CodigoBusqueda = Campo->text().trimmed().left(20);
    const auto r = AbreBusqueda(p);
    if (!r) return;
    const QString codigo = r->CodigoBusqueda.texto().trimmed();
    if (Hasta) Hasta->setText(codigo);
    Campo->setText(codigo);
}

void THFACTURACIONPERIODICA::BuscaFecha() {
    // The date is written only when a picker exists and reports a valid pick.
    if (!AbreFecha || !AbreFecha()) return;
    EFechaDocumento->setText(Entorno().FechaBusqueda);
    EFechaDocumento->selectAll();
}

void THFACTURACIONPERIODICA::keyPressEvent(QKeyEvent* e) {
    // Escape goes through FBVolverClick so the list is closed, as it is with "Cerrar".
    if (e->key() == Qt::Key_Escape) {
        FBVolverClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool THFACTURACIONPERIODICA::eventFilter(QObject* Objeto, QEvent* e) {
    // The event is still passed to the base class after the document combo's exit handling.
    if (Objeto == CTipoDocumento && e->type() == QEvent::FocusOut) CTipoDocumentoExit();
    return QDialog::eventFilter(Objeto, e);
}

void RegistraTHFACTURACIONPERIODICA() {
    // Registers the dialog under its class name, with a factory that creates it under the given
    // parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THFACTURACIONPERIODICA"),
                                              [](QWidget* padre) -> QWidget* {
                                                  return new THFACTURACIONPERIODICA(padre);
                                              });
}
