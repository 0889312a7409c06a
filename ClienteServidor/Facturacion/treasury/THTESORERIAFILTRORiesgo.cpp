// The filter dialog's customer-risk page: the ranges of the risk files window's list.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIAFILTRO.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/RejillaRangos.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// No bound of the page has a range role: each may be left empty.
TIBEditGet* CampoRiesgo(QWidget* padre, const char* nombre, TTipoPicture picture, int largo = 0) {
    // Uses the same minimum width as the bills fields. largo is passed through as the field's
    // length: 6 for the file and invoice bounds, 50 for the bank, and the default 0 elsewhere.
    return montaje::Campo(padre, nombre, picture, montaje::OpcionesRango(tpSinPeticion).Largo(largo).AnchoMinimo(120));
}

}  // namespace

// Builds the second page of PFiltro. MuestraRiesgoCliente brings this page to the front.
void THTESORERIAFILTRO::CreaPaginaRiesgo() {
    TabRiesgoCliente = new QWidget(PFiltro);
    TabRiesgoCliente->setObjectName(QStringLiteral("TabRiesgoCliente"));
    PFiltro->addWidget(TabRiesgoCliente);
    auto* raiz = new QVBoxLayout(TabRiesgoCliente);
    raiz->addWidget(EtiquetaCabecera(TabRiesgoCliente, QStringLiteral("Filtrar Riesgo Cliente"), "EtiquetaRiesgo"));
    auto* marco = new QGroupBox(QStringLiteral(" Riesgo Cliente "), TabRiesgoCliente);
    auto* g = new QGridLayout(marco);
    montaje::RejillaRangos rangos(g, marco);
    ERExpedienteD = CampoRiesgo(marco, "ERExpedienteD", tpSinPicture, 6);
    ERExpedienteH = CampoRiesgo(marco, "ERExpedienteH", tpSinPicture, 6);
    ERFacturaD = CampoRiesgo(marco, "ERFacturaD", tpSinPicture, 6);
    ERFacturaH = CampoRiesgo(marco, "ERFacturaH", tpSinPicture, 6);
    ERFechaFacturaD = CampoRiesgo(marco, "ERFechaFacturaD", tpFecha6);
    ERFechaFacturaH = CampoRiesgo(marco, "ERFechaFacturaH", tpFecha6);
    ERClienteD = CampoRiesgo(marco, "ERClienteD", tpEntero);
    ERClienteH = CampoRiesgo(marco, "ERClienteH", tpEntero);
    ERVtoFacturaD = CampoRiesgo(marco, "ERVtoFacturaD", tpFecha6);
    ERVtoFacturaH = CampoRiesgo(marco, "ERVtoFacturaH", tpFecha6);
    ERVto1D = CampoRiesgo(marco, "ERVto1D", tpFecha6);
    ERVto1H = CampoRiesgo(marco, "ERVto1H", tpFecha6);
    ERVto2D = CampoRiesgo(marco, "ERVto2D", tpFecha6);
    ERVto2H = CampoRiesgo(marco, "ERVto2H", tpFecha6);
    ERFechaReembolsoD = CampoRiesgo(marco, "ERFechaReembolsoD", tpFecha6);
    ERFechaReembolsoH = CampoRiesgo(marco, "ERFechaReembolsoH", tpFecha6);
    ERBanco = CampoRiesgo(marco, "ERBanco", tpSinPicture, 50);
    rangos.Fila(QStringLiteral("Expediente"), ERExpedienteD, ERExpedienteH);
    rangos.Fila(QStringLiteral("Facturas"), ERFacturaD, ERFacturaH);
    rangos.Fila(QStringLiteral("Fecha Factura"), ERFechaFacturaD, ERFechaFacturaH);
    rangos.Fila(QStringLiteral("Cliente"), ERClienteD, ERClienteH);
    rangos.Fila(QStringLiteral("Vto. Factura"), ERVtoFacturaD, ERVtoFacturaH);
    rangos.Fila(QStringLiteral("Vto. 1"), ERVto1D, ERVto1H);
    rangos.Fila(QStringLiteral("Vto. 2"), ERVto2D, ERVto2H);
    rangos.Fila(QStringLiteral("Fecha Reem."), ERFechaReembolsoD, ERFechaReembolsoH);
    rangos.Fila(QStringLiteral("Banco"), ERBanco);
    // The stretch row under the last range keeps the rows packed at the top of the frame.
    g->setRowStretch(rangos.Siguiente(), 1);
    raiz->addWidget(marco, 1);

    BProcesarRiesgo = new QPushButton(QStringLiteral("Procesar"), TabRiesgoCliente);
    BProcesarRiesgo->setObjectName(QStringLiteral("BProcesarRiesgo"));
    BCerrarRiesgo = new QPushButton(QStringLiteral("&Cerrar"), TabRiesgoCliente);
    BCerrarRiesgo->setObjectName(QStringLiteral("BCerrarRiesgo"));
    // As on the bills page, autoDefault is off so that Enter in a field does not click these
    // buttons.
    for (QPushButton* b : {BProcesarRiesgo, BCerrarRiesgo}) b->setAutoDefault(false);
    raiz->addLayout(montaje::Botones({BProcesarRiesgo, BCerrarRiesgo}));
    connect(BProcesarRiesgo, &QPushButton::clicked, this, [this] { BProcesarRiesgoClick(); });
    connect(BCerrarRiesgo, &QPushButton::clicked, this, &QDialog::reject);

    // Enter on an empty number or invoice writes the first or the last one.
    for (auto [campo, valor] : {std::pair{ERExpedienteD, "000001"}, std::pair{ERExpedienteH, "Z99999"},
                                std::pair{ERFacturaD, "000001"}, std::pair{ERFacturaH, "Z99999"}})
        campo->OnExit = [campo, valor](QObject*) {
            // This runs when focus leaves the field. The lambda keeps a pointer to the literal,
            // which is valid because string literals have static storage.
            if (campo->text().trimmed().isEmpty()) campo->setText(QLatin1String(valor));
        };
    // A from-date picked also fills its to-date; the customer search fills both customers.
    for (auto [desde, hasta] : {std::pair{ERFechaFacturaD, ERFechaFacturaH}, std::pair{ERVtoFacturaD, ERVtoFacturaH},
                                std::pair{ERVto1D, ERVto1H}, std::pair{ERVto2D, ERVto2H},
                                std::pair{ERFechaReembolsoD, ERFechaReembolsoH}}) {
        // After the picker closes, whatever the "from" date holds, whether just picked or already
        // there, is copied to the "to" date when it is not empty.
        desde->AlBuscar = [this, desde, hasta](QObject*) {
            BuscaFecha(desde);
            if (!desde->text().trimmed().isEmpty()) hasta->setText(desde->text());
        };
        hasta->AlBuscar = [this, hasta](QObject*) { BuscaFecha(hasta); };
    }
    // The search starts from the number typed in the field. If Busca is empty or the search
    // returns nothing, the fields are left unchanged. For example, typing 15 in the "from"
    // customer and choosing customer 120 writes "120" into both bounds.
    const auto cliente = [this](TIBEditGet* campo, TIBEditGet* tambien) {
        PeticionBusqueda p;
        p.TipoBusqueda = 0;
        p.ClienteBusqueda = qint32(FuncionesTexto::TextoToEntero(campo->text()));
        const auto r = Busca ? Busca(p) : std::nullopt;
        if (!r) return;
        campo->setText(QString::number(r->ClienteBusqueda));
        if (tambien) tambien->setText(QString::number(r->ClienteBusqueda));
    };
    ERClienteD->AlBuscar = [cliente, this](QObject*) { cliente(ERClienteD, ERClienteH); };
    ERClienteH->AlBuscar = [cliente, this](QObject*) { cliente(ERClienteH, nullptr); };
    // These widgets get the dialog's event filter, so End jumps to BProcesarRiesgo while this page
    // is current.
    for (QObject* o : ComponentesRiesgo().Componentes) o->installEventFilter(this);
}

// A separate key keeps the risk page's saved values apart from those of the bills page.
core::ComponentesFormulario THTESORERIAFILTRO::ComponentesRiesgo() const {
    return {QStringLiteral("HTESORERIAFILTRORIESGO"),
            {ERExpedienteD, ERExpedienteH, ERFacturaD, ERFacturaH, ERFechaFacturaD, ERFechaFacturaH, ERClienteD,
             ERClienteH, ERVtoFacturaD, ERVtoFacturaH, ERVto1D, ERVto1H, ERVto2D, ERVto2H, ERFechaReembolsoD,
             ERFechaReembolsoH, ERBanco}};
}

// Each call brings the risk page to the front and restores its saved values. A restore failure is
// only logged. Being Q_INVOKABLE, it can be called by name through the meta-object system.
void THTESORERIAFILTRO::MuestraRiesgoCliente() {
    PFiltro->setCurrentWidget(TabRiesgoCliente);
    TDMFactu& dm = DMFactu();
    // The saved values are a courtesy: a failure only costs them.
    if (dm.Aplicacion) {
        try {
            TProcesosGenerales(*dm.Aplicacion, TAp().NombreUsuario).RecuperaFiltros(ComponentesRiesgo());
        } catch (const std::exception& e) {
            qCWarning(lcTesoreria, "Filtro de riesgo de clientes: valores sin recuperar: %s", e.what());
        }
    }
    ERExpedienteD->setFocus(Qt::OtherFocusReason);
}

TFiltroRiesgo THTESORERIAFILTRO::FiltroRiesgo() const {
    TFiltroRiesgo f;
    // Unlike Filtro, the texts are not trimmed, and dates are passed with their slashes. Only the
    // customer bounds are converted, to qint32.
    f.ExpedienteD = ERExpedienteD->text();
    f.ExpedienteH = ERExpedienteH->text();
    f.FacturaD = ERFacturaD->text();
    f.FacturaH = ERFacturaH->text();
    f.FechaFacturaD = ERFechaFacturaD->text();
    f.FechaFacturaH = ERFechaFacturaH->text();
    f.ClienteD = qint32(FuncionesTexto::TextoToEntero(ERClienteD->text()));
    f.ClienteH = qint32(FuncionesTexto::TextoToEntero(ERClienteH->text()));
    f.VtoFacturaD = ERVtoFacturaD->text();
    f.VtoFacturaH = ERVtoFacturaH->text();
    f.Vto1D = ERVto1D->text();
    f.Vto1H = ERVto1H->text();
    f.Vto2D = ERVto2D->text();
    f.Vto2H = ERVto2H->text();
    f.FechaReembolsoD = ERFechaReembolsoD->text();
    f.FechaReembolsoH = ERFechaReembolsoH->text();
    f.Banco = ERBanco->text();
    return f;
}

void THTESORERIAFILTRO::BProcesarRiesgoClick() {
    try {
        // The risk files window pages the dataset with this statement when the dialog says OK; a
        // date that is no date is refused before anything changes.
        ExpedientesRiesgo::AplicaFiltro(DMTeso().FRiesgoCliente, FiltroRiesgo(), Periodo);
        TDMFactu& dm = DMFactu();
        if (dm.Aplicacion) {
            // The inner catch keeps a failed save away from the outer catch, so the dialog still
            // accepts. The failure is only logged.
            try {
                TProcesosGenerales(*dm.Aplicacion, TAp().NombreUsuario).GuardaFiltros(ComponentesRiesgo());
            } catch (const std::exception& e) {
                qCWarning(lcTesoreria, "Filtro de riesgo de clientes: valores sin guardar: %s", e.what());
            }
        }
        accept();
    } catch (const std::exception& e) {
        qCWarning(lcTesoreria, "Filtro de riesgo de clientes: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}
