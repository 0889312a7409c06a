/*
 * Builds and runs the advances statistics form: one page with customer and date ranges and a
 * reference combo, printed through the listing service. The constructor sets EligeSalida to the
 * user's output dialog and builds the controls; the main menu then calls Prepara to show that page
 * without its tab. The reference combo is refilled each time it gains focus, from the customer
 * range typed at that moment, so the references offered follow the range. FBOkClick reads every
 * field only when printing starts and hands the filter to EstadisticaAnticipos to fill the report.
 */
#include "ClienteServidor/Facturacion/orders/TLESTADISTICASANTICIPOS.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QTabBar>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/EstadisticaAnticipos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/shell/ListadosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

TLESTADISTICASANTICIPOS::TLESTADISTICASANTICIPOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LESTADISTICASANTICIPOS"));
    setWindowTitle(QStringLiteral("Estadística Anticipos"));
    // EligeSalida is a public member, so tests can replace this default after construction.
    EligeSalida = listados::SalidaDelUsuario();
    CreaControles();
    resize(560, 300);
}

TLESTADISTICASANTICIPOS::~TLESTADISTICASANTICIPOS() = default;

void TLESTADISTICASANTICIPOS::CreaControles() {
    // The menu's only entry and the "Procesar" button both end in FBOkClick, so either one prints
    // the same listing.
    auto* accion = new QAction(QStringLiteral("Estadístico Anticipos"), this);
    addAction(accion);
    connect(accion, &QAction::triggered, this, &TLESTADISTICASANTICIPOS::FBOkClick);
    MCListado = montaje::MenuListado(this, "MCListado", QStringLiteral("&Menu Listado"), {accion->text()}, 360);

    PEstadisticasAnticipos = new TIBPaginaControlGet(this);
    PEstadisticasAnticipos->setObjectName(QStringLiteral("PEstadisticasAnticipos"));
    Obligatorios = new QWidget;
    Obligatorios->setObjectName(QStringLiteral("Obligatorios"));
    CReferenciaCliente = montaje::Lista(Obligatorios, "CReferenciaCliente", {}, 260);
    // The filter makes focus-in on the combo refill the references; see eventFilter.
    CReferenciaCliente->installEventFilter(this);
    FBOk = BotonFormulario(Obligatorios, "FBOk", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(Obligatorios, "FBVolver", QStringLiteral("&Cerrar"));
    // Each range row gets Blanco(false), AnchoMinimo(120) and ConPeticion off; the lambda only
    // saves repeating these for both rows.
    const auto rango = [](const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta, TTipoPicture Picture) {
        montaje::FilaRango f{Titulo, Desde, Hasta, Picture, montaje::OpcionesCampo().Blanco(false).AnchoMinimo(120)};
        f.ConPeticion = false;
        return f;
    };
    auto* g = new QGridLayout;
    // The edits are created here through the pointers passed in, so ECodigoClienteD and the others
    // stay null until this call. The rows start at grid row 0: customers, dates, then the
    // reference combo.
    montaje::MontaRangos(
        Obligatorios, g, 0,
        {rango(QStringLiteral("Clientes"), {"ECodigoClienteD", &ECodigoClienteD}, {"ECodigoClienteH", &ECodigoClienteH},
               tpEntero),
         rango(QStringLiteral("Fechas"), {"EFechaD", &EFechaD}, {"EFechaH", &EFechaH}, tpFecha6),
         montaje::FilaControl(QStringLiteral("Referencia Cliente"), CReferenciaCliente)},
        {FBOk, FBVolver});
    // Stretch factor 1 on column 3 gives that column the spare width when the form grows.
    g->setColumnStretch(3, 1);
    montaje::Pagina(Obligatorios, g, {FBOk, FBVolver});
    PEstadisticasAnticipos->addTab(Obligatorios, QStringLiteral("Obligatorios"));
    // Loaded runs only after the single page has been added.
    PEstadisticasAnticipos->Loaded();
    montaje::CabeceraListado(this, EtiquetaCabecera(this, QStringLiteral("Listados Estadísticos Anticipos"), "Cabecera"),
                             MCListado, PEstadisticasAnticipos);
    connect(FBOk, &QPushButton::clicked, this, &TLESTADISTICASANTICIPOS::FBOkClick);
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
}

void TLESTADISTICASANTICIPOS::Prepara() {
    // With only one page the tab bar adds nothing, so it is hidden.
    PEstadisticasAnticipos->tabBar()->hide();
    PEstadisticasAnticipos->setCurrentWidget(Obligatorios);
    ECodigoClienteD->setFocus();
}

bool TLESTADISTICASANTICIPOS::eventFilter(QObject* objeto, QEvent* e) {
    // The filter never consumes the event: it returns QDialog's answer, so the combo still gets
    // its own focus handling after the refill.
    if (objeto == CReferenciaCliente && e->type() == QEvent::FocusIn) CReferenciaClienteEnter();
    return QDialog::eventFilter(objeto, e);
}

void TLESTADISTICASANTICIPOS::CReferenciaClienteEnter() {
    try {
        // The references are read for the customer range exactly as typed now, with both ends
        // converted by TextoToEntero.
        const auto referencias = EstadisticaAnticipos::Referencias(
            DMFactu().DataFactu, FuncionesTexto::TextoToEntero(ECodigoClienteD->text()),
            FuncionesTexto::TextoToEntero(ECodigoClienteH->text()));
        // Clearing first keeps repeated focus-ins from adding duplicates. Texts and ListaCodigos
        // are appended in step, so combo entry i matches code i.
        CReferenciaCliente->Limpia();
        for (const auto& r : referencias) {
            CReferenciaCliente->addItem(r.Denominacion);
            CReferenciaCliente->ListaCodigos << r.Valor;
        }
        CReferenciaCliente->setCurrentIndex(0);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Estadística Anticipos: referencias sin leer: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void TLESTADISTICASANTICIPOS::FBOkClick() {
    EstadisticaAnticipos::TFiltroAnticipos f;
    f.ClienteD = ECodigoClienteD->text().trimmed();
    f.ClienteH = ECodigoClienteH->text().trimmed();
    f.FechaD = EFechaD->text().trimmed();
    f.FechaH = EFechaH->text().trimmed();
    // Index 0 and no selection (-1) both send an empty reference. Any later entry sends its code,
    // e.g. index 2 sends the code CodigoSeleccionado gives for that entry.
    f.Referencia = CReferenciaCliente->currentIndex() > 0 ? CReferenciaCliente->CodigoSeleccionado() : QString();
    // The lambda captures the filter by reference and fills the report with it, the data module
    // and TAp's company name and period. EligeSalida chooses the output.
    listados::Imprime(
        lcPedidos, "Estadística Anticipos",
        [&f](IBQReportGet& l) {
            EstadisticaAnticipos::Prepara(l, DMFactu().DataFactu, f, TAp().NombreEmpresa, TAp().Periodo);
        },
        EligeSalida, this);
}

// Stores a factory under the class name, so the registry can create the form with any parent.
void RegistraTLESTADISTICASANTICIPOS() {
    RegistroFormularios::instancia().Registra(
        QStringLiteral("TLESTADISTICASANTICIPOS"), [](QWidget* padre) -> QWidget* { return new TLESTADISTICASANTICIPOS(padre); });
}
