// The references window's cost page: the date window of the analysis of the current reference,
// run and printed by "Procesar".
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/prices/CostesReferencias.h"
#include "ClienteServidor/Facturacion/prices/THREFERENCIASCLIENTES.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Builds a six-digit date edit (tpFecha6) on the given parent under the given object name, so both
// ends of the window share one setup.
TIBEditGet* CampoFecha(QWidget* padre, const char* nombre) {
    auto* e = new TIBEditGet(padre, tpFecha6);
    e->setObjectName(QLatin1String(nombre));
    // Enter on an empty field takes the end of the window (the form's key handler), not a picker.
    e->PermiteBlanco = true;
    return e;
}

}  // namespace

// Builds the cost page and adds it as a tab of PReferencias. It must run before
// SPCostesReferenciasClick, FBProcesarClick or EFechaAlBuscar touch TabCostesReferencias, EFechaD
// or EFechaH. The title spans three columns of row 0, and the two dates sit in row 1.
void THREFERENCIASCLIENTES::CreaPaginaCostes() {
    TabCostesReferencias = new QWidget;
    TabCostesReferencias->setObjectName(QStringLiteral("TabCostesReferencias"));
    auto* v = new QVBoxLayout(TabCostesReferencias);
    auto* g = new QGridLayout;
    auto* titulo = new QLabel(QStringLiteral("Costes Referencias"), TabCostesReferencias);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    g->addWidget(titulo, 0, 0, 1, 3);
    EFechaD = CampoFecha(TabCostesReferencias, "EFechaD");
    EFechaH = CampoFecha(TabCostesReferencias, "EFechaH");
    g->addWidget(new QLabel(QStringLiteral("Fechas"), TabCostesReferencias), 1, 0);
    g->addWidget(EFechaD, 1, 1);
    g->addWidget(EFechaH, 1, 2);
    // The empty stretching column 3 keeps the label and both date columns at their natural width.
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addStretch(1);
    auto* botones = new QHBoxLayout;
    FBProcesar = new QPushButton(QStringLiteral("Procesar"), TabCostesReferencias);
    FBProcesar->setObjectName(QStringLiteral("FBProcesar"));
    FBVolver = new QPushButton(QStringLiteral("&Cerrar"), TabCostesReferencias);
    FBVolver->setObjectName(QStringLiteral("FBVolver"));
    botones->addStretch(1);
    botones->addWidget(FBProcesar);
    botones->addWidget(FBVolver);
    v->addLayout(botones);
    // With autoDefault off, focusing a button does not make it the default that Enter presses in a
    // dialog, so Enter stays with the date fields.
    for (QPushButton* b : {FBProcesar, FBVolver}) b->setAutoDefault(false);
    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(FBVolver, &QPushButton::clicked, this, [this] { FBVolverClick(); });
    // Each date field passes itself to EFechaAlBuscar, so a picked date lands in the field that
    // asked for it.
    EFechaD->AlBuscar = [this](QObject*) { EFechaAlBuscar(EFechaD); };
    EFechaH->AlBuscar = [this](QObject*) { EFechaAlBuscar(EFechaH); };
    PReferencias->addTab(TabCostesReferencias, QStringLiteral("Costes Referencias"));
}

// Opens the page only when the references dataset is open, not empty, in Browse state (no row
// being edited or inserted) and its current row has a non-zero CodigoReferenciasClientes. Any
// other case only warns and stays on the current page.
void THREFERENCIASCLIENTES::SPCostesReferenciasClick() {
    const TIBDataGet& r = Referencias();
    const bool hay = r.active() && !r.isEmpty() && r.state() == fb::DataSetState::Browse &&
                     r.fieldByName(QStringLiteral("CodigoReferenciasClientes")).asInteger() != 0;
    if (!hay) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral(" Referencia Cliente NO VALIDA ..."));
        return;
    }
    MuestraPagina(TabCostesReferencias);
    EFechaD->setFocus(Qt::OtherFocusReason);
}

// AbreFecha is an optional hook. When it is unset or returns false, the field keeps its text.
// Otherwise the field takes Entorno().FechaCompletaBusqueda and is reformatted to its own picture.
void THREFERENCIASCLIENTES::EFechaAlBuscar(TIBEditGet* campo) {
    if (!AbreFecha || !AbreFecha()) return;
    campo->setText(Entorno().FechaCompletaBusqueda);
    campo->FormateaTexto();
}

// Both texts are parsed first. The loop checks the start date before the end date, so only the
// first invalid one is reported and focused, and nothing is processed.
void THREFERENCIASCLIENTES::FBProcesarClick() {
    const QDate desde = CostesReferencias::Fecha(EFechaD->text());
    const QDate hasta = CostesReferencias::Fecha(EFechaH->text());
    for (auto [campo, fecha] : {std::pair{EFechaD, desde}, std::pair{EFechaH, hasta}}) {
        if (fecha.isValid()) continue;
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Formato Fecha no Correcto ...,"));
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    const TIBDataGet& l = Referencias();
    // Returns silently when the references dataset is closed or empty. Unlike
    // SPCostesReferenciasClick, this check does not look at the code.
    if (!l.active() || l.isEmpty()) return;
    CostesReferencias::Referencia r;
    r.Codigo = l.fieldByName(QStringLiteral("CodigoReferenciasClientes")).asInteger();
    r.Cliente = l.fieldByName(QStringLiteral("Cliente")).asInteger();
    r.Denominacion = l.fieldByName(QStringLiteral("Denominacion")).asString().trimmed();
    r.Obs1 = l.fieldByName(QStringLiteral("Obs1")).asString().trimmed();
    // The client's name comes from the ECliente edit on screen, not from the references row.
    r.NombreCliente = ECliente->text();
    // The kind of analysis follows three module options (MontajePR, FactorLC, PresupuestoCV).
    // Procesa then receives it with the reference, both dates and the output chooser.
    const CostesReferencias::Analisis a =
        CostesReferencias::Elige(OpModulos().MontajePR, OpCompras().FactorLC, OpVentas().PresupuestoCV);
    costes_->Procesa(a, r, desde, hasta, EligeSalida);
}

// Returns to the references list tab and puts focus on its grid.
void THREFERENCIASCLIENTES::FBVolverClick() {
    MuestraPagina(TReferenciasClientes);
    BReferenciasClientes->setFocus(Qt::OtherFocusReason);
}
