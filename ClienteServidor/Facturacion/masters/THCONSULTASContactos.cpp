// The masters hub's contact, laboratory and layout tools: an account's data to the clipboard, the
// scanner for supplier documents, the clinics with delivery notes to invoice, moving a clinic's
// patients to another, the long-texts listing, the one-time fitting of the laboratory grids and
// the way back to the menu.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTemporales.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ServicioConsultas.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using namespace consultas;

namespace {

// Shown when moving patients is asked for outside the clinics page or with no clinic selected.
const QString kNoAplicable = QStringLiteral("Operación No Aplicable ...");

// The work rows of one run of the long-texts listing: whatever happens, they go at the end.
class FilasTrabajo {
public:
    // Keeps the random number that keys this run's scratch rows. The destructor deletes that
    // number's rows and only logs a failure.
    explicit FilasTrabajo(qint32 usuario) : usuario_(usuario) {}
    ~FilasTrabajo() {
        try {
            BorraPartidas(DMFactu().DataFactu, usuario_);
        } catch (const std::exception& e) {
            // A destructor: the user's own scratch rows are emptied again before the next listing.
            qCWarning(lcMaestros, "Listado de partidas: las filas de trabajo %d no se borraron: %s", usuario_,
                      e.what());
        }
    }
    FilasTrabajo(const FilasTrabajo&) = delete;
    FilasTrabajo& operator=(const FilasTrabajo&) = delete;

private:
    qint32 usuario_;
};

}  // namespace

// Each tool action is taken as the widget's last action right after Herramienta adds it. The loop
// that follows connects every action except "Proveedores" to ActionList1Execute, including these
// tools, so running any of them hides the scanner button.
void THCONSULTAS::ConectaContactos() {
    Herramienta(QStringLiteral("Datos al portapapeles"), [this] { DatosalportapapelesExecute(); });
    QAction* portapapeles = actions().constLast();
    portapapeles->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // The Ctrl+A shortcut fires only while focus is inside the hub or one of its children.
    portapapeles->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Herramienta(QStringLiteral("Prepara Clínicas"), [this] { PreparaClinicasExecute(); });
    Herramienta(QStringLiteral("Mover Pacientes de una Clínica a Otra"), [this] { MoverPacientesExecute(); });

    // Only the suppliers list keeps the scanner: the option "Proveedores" shows it itself.
    for (QAction* a : actions())
        if (a->text() != QLatin1String("Proveedores"))
            connect(a, &QAction::triggered, this, [this] { ActionList1Execute(); });

    // The scanner click runs as a named user command through EjecutaComando rather than being
    // called directly.
    connect(BSScanner, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcMaestros, "scanner", [this] { BSScannerClick(); }); });
    connect(BSalidaMenu, &QPushButton::clicked, this, [this] { BSalidaMenuClick(); });

    // The languages of the long texts, dropped down by the print of the long-text articles.
    auto* menu = new QMenu(this);
    // Named so the print of long-text articles can find this menu with findChild.
    menu->setObjectName(QStringLiteral("PMenuListarPartidas"));
    // Each entry pairs an object name and an item text with the handler it triggers.
    const struct {
        const char* nombre;
        const char* texto;
        void (THCONSULTAS::*manejador)();
    } idiomas[] = {{"Espaol1", "Español", &THCONSULTAS::Espaol1Click},
                   {"Ingles1", "Ingles", &THCONSULTAS::Ingles1Click},
                   {"Frances1", "Frances", &THCONSULTAS::Frances1Click}};
    for (const auto& i : idiomas) {
        QAction* a = menu->addAction(QString::fromUtf8(i.texto));
        a->setObjectName(QLatin1String(i.nombre));
        // The pointer to member is captured by value. The lambda therefore calls the right
        // language's handler after the loop's table goes out of scope.
        connect(a, &QAction::triggered, this, [this, m = i.manejador] { (this->*m)(); });
    }
}

// Connected to every action except "Proveedores", so the scanner stays visible only while that
// one's action runs.
void THCONSULTAS::ActionList1Execute() { BSScanner->hide(); }

// ---------------------------------------------------------------------------------------------
// Contacts

void THCONSULTAS::DatosalportapapelesExecute() {
    // Only a customer or a supplier has these data: elsewhere the clipboard is left alone.
    const bool lista = EsPaginaActiva(TClientes) || EsPaginaActiva(TProveedores);
    // The account code is empty when neither the customers nor the suppliers page is active, or
    // when FCuentas has no row. That case is only logged, and the clipboard keeps its content.
    const QString cuenta = lista ? TextoFila(DMFactu().FCuentas, QStringLiteral("CodigoCuentas")) : QString();
    if (!cuenta.isEmpty()) {
        // An account code that LeeDatosCuenta cannot read also leaves the clipboard alone,
        // silently.
        if (const std::optional<DatosCuenta> f = LeeDatosCuenta(DMFactu().DataFactu, cuenta)) {
            // Lines are joined with CRLF. The address line reads street type, space, street,
            // comma, number.
            const QString salto = QStringLiteral("\r\n");
            const QString texto = QStringLiteral("Nif: ") + f->Nif + salto + f->Denominacion + salto + f->ClaveVia +
                                  u' ' + f->Direccion + u',' + f->Numero + salto + f->Postal + u' ' + f->Poblacion +
                                  salto + f->Provincia + salto + f->EntidadBanco + u' ' + f->SucursalBanco + u' ' +
                                  f->DigitoControl + u' ' + f->CuentaBanco;
            QGuiApplication::clipboard()->setText(texto);
        }
    } else {
        qCInfo(lcMaestros, "Datos al portapapeles: sin cliente ni proveedor en la lista");
    }
    // Runs in every branch.
    focusNextChild();
}

// Needs a supplier row. The card is opened by class name and prepared through the meta-object, so
// a card without PreparaEscaner still opens and only a warning is logged.
void THCONSULTAS::BSScannerClick() {
    const fb::DataSet* proveedor = SProveedor->dataSet();
    if (!proveedor || !HayFila(*proveedor)) return;
    const QString descripcion = TextoFila(*proveedor, QStringLiteral("CodigoCuentas")) + u' ' +
                                TextoFila(*proveedor, QStringLiteral("Denominacion"));
    AbreFicha(QStringLiteral("THVARIOSFACTURACION"), [&](QDialog& d) {
        if (!QMetaObject::invokeMethod(&d, "PreparaEscaner", Q_ARG(QString, QStringLiteral("Nomina")),
                                       Q_ARG(QString, descripcion)))
            qCWarning(lcMaestros, "Consultas: THVARIOSFACTURACION no tiene PreparaEscaner");
    });
}

// ---------------------------------------------------------------------------------------------
// Laboratory

void THCONSULTAS::PreparaClinicasExecute() {
    // Reopens VClinica on the clinics with delivery notes to invoice in the current period,
    // passing the current clinic's code. If the inner pages exist it switches to the clinics list,
    // then focuses the clinic grid.
    MuestraClinicas();
    TDMKestrima& k = DMKestrima();
    AbreLista(k.VClinica, SentenciaClinicasPorFacturar(TAp().Periodo, QString(k.ClinicaActual.Codigo)), false);
    if (auto* paginas = findChild<QTabWidget*>(QStringLiteral("PKestrima")))
        if (auto* vista = paginas->findChild<QWidget*>(QStringLiteral("TBClinicas"))) paginas->setCurrentWidget(vista);
    BClinica->setFocus(Qt::OtherFocusReason);
}

void THCONSULTAS::MoverPacientesExecute() {
    TIBDataGet& clinicas = DMKestrima().VClinica;
    if (!EsPaginaActiva(TClinicas) || !HayFila(clinicas)) {
        FuncionesTexto::MensajeAviso(kNoAplicable);
        return;
    }
    TBuscar b;
    b.BaseDatosBuscar = &DMFactu().DataFactu;
    // The search lists only clinics whose trimmed Visible is not 'No'.
    b.Select1 = {QStringLiteral("select CL.CodigoClinica, CL.Denominacion, CL.CodigoCuentas, CL.CodigoCliente from "
                                "VClinica CL"),
                 QStringLiteral(" where TrimM( CL.Visible ) <> 'No' ")};
    b.CamposBusqueda = QStringLiteral("Cualquiera");
    b.Columnas = QStringLiteral("CodigoClinica, Denominacion, CodigoCuentas, CodigoCliente");
    b.AnchosColumnas = QStringLiteral("80, 250, 100, 100");
    b.Titulo = QStringLiteral("BUSCAR CLINICAS");
    int respuesta = QDialog::Rejected;
    {
        // The dialog lives only in this block, so it is gone before the confirmation appears. Its
        // result is copied out even when rejected; the check comes afterwards.
        THBuscar busqueda(this);
        busqueda.PreparaLista(b);
        respuesta = EjecutaModal(busqueda);
        busqueda.DevuelveResultado(b);
    }
    // A cancelled search ends the tool: no destination, nothing asked.
    if (respuesta != QDialog::Accepted || b.Resultado.trimmed().isEmpty()) {
        BClinica->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString origen = TextoFila(clinicas, QStringLiteral("CodigoClinica"));
    const QString nombreOrigen = TextoFila(clinicas, QStringLiteral("Denominacion"));
    // Positions 1 and 2 of the chosen line are the code and the name, following the column order
    // given in Columnas.
    const QString destino = FuncionesTexto::SacaValor(b.ResultadoLinea, 1).trimmed();
    const QString nombreDestino = FuncionesTexto::SacaValor(b.ResultadoLinea, 2).trimmed();
    const QString pregunta = QStringLiteral("Esta UD. Seguro de Cambiar los Pacientes de la Clínica ") + origen + u' ' +
                             nombreOrigen + u' ' + QStringLiteral("a la Clínica ") + destino + u' ' + nombreDestino;
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Confirmacion, pregunta, core::Botones::OkCancel);
    // Ok or Si both confirm. After the move the clinics list is positioned on the destination
    // clinic.
    if (r == core::Respuesta::Ok || r == core::Respuesta::Si) {
        MuevePacientes(DMFactu().DataFactu, origen, destino);
        FuncionesTexto::MensajeAviso(QStringLiteral("Operación Ocurrida Satisfactoriamente ..."));
        clinicas.locate(QStringLiteral("CodigoClinica"), fb::Value(destino));
    }
    BClinica->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// The long-texts listing

void THCONSULTAS::ListaPartidas(int Idioma) {
    // The language index chooses the long-text type: 0, 1 and 2 match the three menu items. Any
    // other value returns before anything is written.
    static const char* const kTipos[] = {"Partidas", "PartidasIn", "PartidasFr"};
    if (Idioma < 0 || Idioma > 2) return;
    FuncionesTexto::MensajeAviso(
        QStringLiteral("Este Listado tiene un Proceso previo que puede\ntardar varios minutos ..."));
    repaint();

    // A random number below 30000 keys this run's scratch rows. The guard is built before
    // GrabaPartidas, so rows written before a failure are still deleted.
    const qint32 usuario = static_cast<qint32>(QRandomGenerator::global()->bounded(30000));
    FilasTrabajo trabajo(usuario);
    GrabaPartidas(DMFactu().DataFactu, DMProcesos(), usuario, QLatin1String(kTipos[Idioma]));

    TIBDataGet& inventario = DMTemporales().FInventario;
    // Declared after the scratch-rows guard, so it is destroyed first: the list stops reading
    // before its rows are deleted.
    struct Cierra {
        TIBDataGet& d;
        ~Cierra() {
            try {
                CierraLectura(d);
            } catch (const std::exception& e) {
                // A destructor: the scratch list only read, and nothing may leave it.
                qCWarning(lcMaestros, "Listado de partidas: %s", e.what());
            }
        }
    } cierra{inventario};
    inventario.NuevaSelect();
    AsignaSentencia(inventario, SentenciaPartidas(usuario));
    inventario.open();

    FuenteDatos fuente;
    fuente.setDataSet(&inventario);
    IBQReportGet QRPartidas;
    QRPartidas.DataSource = &fuente;
    QRPartidas.Empresa = TAp().NombreEmpresa;
    QRPartidas.Periodo = TAp().Periodo;
    QRPartidas.TituloListado = QStringLiteral("LISTADO PARTIDAS");
    // Two columns: Articulo 10 wide and Texto 60 wide, each read from the same source.
    for (const auto& [campo, ancho] : {std::pair{"Articulo", 10}, std::pair{"Texto", 60}}) {
        TGetCampoReport& c = QRPartidas.GetCamposReport.Add();
        c.Titulo = QLatin1String(campo);
        c.ListaCampos = QLatin1String(campo);
        c.ListaFuente = &fuente;
        c.Ancho = static_cast<quint16>(ancho);
    }
    // A cancelled output choice returns here, and the guards still close the list and delete the
    // rows. The wait cursor is set only once output is chosen, and Cursor restores it on any exit.
    QRPartidas.SeleccionaSalida();
    if (QRPartidas.Cancelado()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    QRPartidas.Imprime();
}

namespace {

// The three menu items: the articles list still while the listing runs.
void ListaCongelada(THCONSULTAS& h, int idioma) {
    // The articles grid stays frozen during the listing and is unfrozen on every exit. A failure
    // is logged and shown as an error here rather than passed to the menu.
    h.BArticulos->Congela();
    struct Descongela {
        TIBGridGet* g;
        ~Descongela() { g->Descongela(); }
    } descongela{h.BArticulos};
    try {
        h.ListaPartidas(idioma);
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcMaestros, "Listado de partidas: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

}  // namespace

void THCONSULTAS::Espaol1Click() { ListaCongelada(*this, 0); }
void THCONSULTAS::Ingles1Click() { ListaCongelada(*this, 1); }
void THCONSULTAS::Frances1Click() { ListaCongelada(*this, 2); }

// ---------------------------------------------------------------------------------------------
// Layout

void THCONSULTAS::AjustaRejillas() {
    // Each grid is listed with the column that absorbs the spare width when it is fitted.
    const struct {
        const char* rejilla;
        const char* columna;
    } rejillas[] = {{"BMaterial", "Denominacion"},  {"BProducto", "Denominacion"},
                    {"BPacientes", "Denominacion"}, {"BDoctor", "Denominacion"},
                    {"BClinica", "Denominacion"},   {"BAlbaranPendiente", "NombrePaciente"},
                    {"BFactura", "NombrePaciente"}, {"BOrden", "NombrePaciente"},
                    {"BCobros", "Observaciones"}};
    for (const auto& r : rejillas) {
        // The Tag property marks a fitted grid. A grid that is missing or already marked is
        // skipped.
        auto* g = findChild<TIBGridGet*>(QLatin1String(r.rejilla));
        // Once per grid for the life of the hub: the user's later widths stay.
        if (!g || g->property("Tag").toInt() != 0) continue;
        setUpdatesEnabled(false);
        // Before the payments grid is fitted, Panel2 takes its parent's width minus Panel6's. For
        // example, a parent 1000 wide with Panel6 at 300 gives Panel2 700.
        if (qstrcmp(r.rejilla, "BCobros") == 0) {
            auto* panel2 = findChild<QWidget*>(QStringLiteral("Panel2"));
            auto* panel6 = findChild<QWidget*>(QStringLiteral("Panel6"));
            if (panel2 && panel6 && panel2->parentWidget())
                panel2->resize(panel2->parentWidget()->width() - panel6->width(), panel2->height());
        }
        g->ColumnaAjuste = QLatin1String(r.columna);
        g->setProperty("Tag", 1);
        g->AjustaTamano();
        setUpdatesEnabled(true);
    }
    // The chart panel is also adjusted once, guarded by its own Tag.
    QWidget* grafico = findChild<QWidget*>(QStringLiteral("Grafico"));
    if (!grafico || grafico->property("Tag").toInt() != 0) return;
    setUpdatesEnabled(false);
    grafico->setProperty("Tag", 1);
    // A footer laid out by its layout already spreads over the width the screen gives it.
    auto* pie = findChild<QWidget*>(QStringLiteral("PanelPie"));
    // Without a layout, the footer's direct children are shifted by half of the screen width
    // beyond 800. A 1280-wide screen gives (1280 − 800) / 2 = 240. A 640-wide screen gives −80.
    // With no screen found the width is taken as 800, so nothing moves.
    if (pie && !pie->layout()) {
        const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
        const int ancho = pantalla ? pantalla->geometry().width() : 800;
        const int desplazamiento = static_cast<int>(FuncionesTexto::Redondea((ancho - 800) / 2.0, 0));
        for (QWidget* w : pie->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            w->move(w->x() + desplazamiento, w->y());
    }
    setUpdatesEnabled(true);
}

// Going back to the menu simply closes the hub.
void THCONSULTAS::BSalidaMenuClick() { close(); }
