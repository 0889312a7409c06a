/*
 * Builds the "Facturacion Periodica B" page and runs what its "Procesar" button asks for. The
 * constructor creates the widgets, lays them out and wires the exit, search and focus-out
 * handlers. It also creates QPeriodicosB, the listing dataset on a transaction of its own, which
 * stays alive for the page's whole life. BProcesarBClick reads the fields through Filtro and
 * checks them with FacturacionPeriodicaB::Valida. It then picks the listing, the simulation or the
 * invoicing run from the text of CAccionB. Only the listing uses QPeriodicosB; it is reopened on
 * each listing and closed by Cierra or the destructor.
 */
#include "ClienteServidor/Facturacion/orders/PaginaFacturacionPeriodicaB.h"

#include <QEvent>
#include <QPushButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ListasPantalla.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodica.h"
#include "ClienteServidor/Facturacion/orders/FormularioPeriodico.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THFACTURACIONPERIODICA.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Default upper article bound written into EArticuloBH when that field is left empty; it has
// twenty characters, the same limit the article fields accept.
const QString kArticuloHasta = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ");

using periodicos::Campo;
using periodicos::Columna;
using periodicos::Combo;

}  // namespace

PaginaFacturacionPeriodicaB::PaginaFacturacionPeriodicaB(THFACTURACIONPERIODICA& Pantalla)
    : QObject(&Pantalla), pantalla_(Pantalla) {
    setObjectName(QStringLiteral("PaginaFacturacionPeriodicaB"));
    // The page widget is created with no parent here and kept in TabFacturacionPeriodicaB for the
    // screen to place.
    auto* p = new QWidget;
    TabFacturacionPeriodicaB = p;
    p->setObjectName(QStringLiteral("TabFacturacionPeriodicaB"));
    EClienteBD = Campo(p, "EClienteBD", tpEntero, QStringLiteral("###########"));
    EClienteBH = Campo(p, "EClienteBH", tpEntero, QStringLiteral("###########"));
    EArticuloBD = Campo(p, "EArticuloBD", tpSinPicture, QString(), 200);
    EArticuloBH = Campo(p, "EArticuloBH", tpSinPicture, QString(), 200);
    // Both article bounds accept at most 20 characters, which matches the length of
    // kArticuloHasta.
    EArticuloBD->setMaxLength(20);
    EArticuloBH->setMaxLength(20);
    CTipoDocumentoB = Combo(p, "CTipoDocumentoB", {QStringLiteral("Albarán"), QStringLiteral("Factura")});
    // The document date uses a short picture with no year; FacturacionPeriodica::FechaRun turns
    // that text into a date, both when a rejection is focused and in the listing heading.
    EFechaDocumentoB = Campo(p, "EFechaDocumentoB", tpFecha4, QStringLiteral("##/##"));
    ESerieDocumentoB = Campo(p, "ESerieDocumentoB", tpSinPicture, QString(), 40);
    // The series is a single character.
    ESerieDocumentoB->setMaxLength(1);
    // The cut-off date carries the year, so its search fills in the full date (BuscaFecha with
    // ConAno true).
    EFacturarBH = Campo(p, "EFacturarBH", tpFecha6, QStringLiteral("##/##/##"));
    EObservacionesB = Campo(p, "EObservacionesB", tpSinPicture, QString(), 420);
    EObservacionesB->setMaxLength(99);
    CAccionB = Combo(p, "CAccionB", {QStringLiteral("Listar"), QStringLiteral("Simular"), QStringLiteral("Facturar")});
    BProcesarB = BotonFormulario(p, "BProcesarB", QStringLiteral("Procesar"));
    IBBoton2 = BotonFormulario(p, "IBBoton2", QStringLiteral("&Cerrar"));

    periodicos::RejillaDesdeHasta r(p);
    r.Fila(QStringLiteral("Clientes"), EClienteBD, EClienteBH);
    r.Fila(QStringLiteral("Articulos"), EArticuloBD, EArticuloBH);
    r.Fila(QStringLiteral("Documento "), CTipoDocumentoB);
    r.Fila(QStringLiteral("Fecha Documento"), EFechaDocumentoB);
    r.Fila(QStringLiteral("Serie Documento"), ESerieDocumentoB);
    r.Fila(QStringLiteral("Fecha TOPE"), EFacturarBH);
    r.FilaAncha(QStringLiteral("Observaciones"), EObservacionesB);
    r.Fila(QStringLiteral("Opción"), CAccionB);
    periodicos::MontaPagina(p, QStringLiteral("Facturacion Periodica B"), r, {BProcesarB, IBBoton2});

    // Leaving the lower customer bound empty sets it to 1; the upper customer bound gets no
    // default on this page.
    EClienteBD->OnExit = [this](QObject*) {
        if (EClienteBD->text().trimmed().isEmpty()) EClienteBD->setText(QStringLiteral("1"));
    };
    // Leaving the upper article bound empty fills it with kArticuloHasta; the lower article bound
    // may stay empty.
    EArticuloBH->OnExit = [this](QObject*) {
        if (EArticuloBH->text().trimmed().isEmpty()) EArticuloBH->setText(kArticuloHasta);
    };
    EFechaDocumentoB->AlBuscar = [this](QObject*) { BuscaFecha(EFechaDocumentoB, false); };
    EFacturarBH->AlBuscar = [this](QObject*) { BuscaFecha(EFacturarBH, true); };
    // The combo has no exit hook of its own, so its focus-out is caught in eventFilter to refill
    // the series field.
    CTipoDocumentoB->installEventFilter(this);
    connect(BProcesarB, &QPushButton::clicked, this, &PaginaFacturacionPeriodicaB::BProcesarBClick);

    // Created once here and reopened for every listing; Cierra closes it, and the destructor calls
    // Cierra.
    QPeriodicosB = negocio::ListaPropia(DMFactu().DataFactu);
    QPeriodicosB->setObjectName(QStringLiteral("QPeriodicosB"));
}

// Closing on destruction gives back the listing's transaction even when the page ends without a
// listing being closed.
PaginaFacturacionPeriodicaB::~PaginaFacturacionPeriodicaB() { Cierra(); }

void PaginaFacturacionPeriodicaB::Cierra() {
    if (QPeriodicosB) negocio::CierraLista(*QPeriodicosB);
}

TFiltroPeriodicosB PaginaFacturacionPeriodicaB::Filtro() const {
    TFiltroPeriodicosB f;
    // Customer bounds go through TextoToEntero and article bounds are trimmed; dates and series
    // stay as typed, for Valida and FechaRun to read.
    f.ClienteD = FuncionesTexto::TextoToEntero(EClienteBD->text());
    f.ClienteH = FuncionesTexto::TextoToEntero(EClienteBH->text());
    f.ArticuloD = EArticuloBD->text().trimmed();
    f.ArticuloH = EArticuloBH->text().trimmed();
    // Any choice other than "Factura" builds delivery notes.
    f.Factura = CTipoDocumentoB->currentText() == QLatin1String("Factura");
    f.FechaDocumento = EFechaDocumentoB->text();
    f.Serie = ESerieDocumentoB->text();
    f.FechaTope = EFacturarBH->text();
    return f;
}

void PaginaFacturacionPeriodicaB::BProcesarBClick() {
    const TFiltroPeriodicosB f = Filtro();
    const QString rechazo = FacturacionPeriodicaB::Valida(f);
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        // Focus goes to the field the rejection most likely concerns: the document date if
        // FechaRun cannot read it, otherwise the series if it is blank, otherwise the cut-off
        // date. Valida's text is not inspected, so a bad cut-off date together with an empty
        // series puts focus on the series field.
        TIBEditGet* campo = EFacturarBH;
        if (!FacturacionPeriodica::FechaRun(f.FechaDocumento).isValid())
            campo = EFechaDocumentoB;
        else if (f.Serie.trimmed().isEmpty())
            campo = ESerieDocumentoB;
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Any action text other than "Facturar" or "Simular", including "Listar", produces the
    // listing.
    const QString accion = CAccionB->currentText();
    if (accion == QLatin1String("Facturar"))
        FacturaPeriodicosB(f);
    else if (accion == QLatin1String("Simular"))
        SimulaPeriodicosB(f);
    else
        ListaPeriodicosB(f);
}

void PaginaFacturacionPeriodicaB::AbrePeriodicosB(const TFiltroPeriodicosB& Filtro) {
    // The selection comes from FacturacionPeriodicaB::Seleccion for the same filter that Valida
    // has just accepted.
    negocio::ReabreLista(*QPeriodicosB, FacturacionPeriodicaB::Seleccion(Filtro), negocio::FinLista::Confirma);
}

void PaginaFacturacionPeriodicaB::SimulaPeriodicosB(const TFiltroPeriodicosB& Filtro) {
    // An empty optional is passed on as is to TextoSimulacion, which words the no-result case.
    std::optional<double> total;
    try {
        // The wait cursor lasts only for the simulation call, so it is gone before either message
        // box appears.
        CursorEspera espera;
        total = FacturacionPeriodicaB::SimulaPeriodicosB(Filtro);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Simulación de periódicos B: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
        return;
    }
    core::mensaje(core::TipoMensaje::Confirmacion, FacturacionPeriodica::TextoSimulacion(total));
}

void PaginaFacturacionPeriodicaB::ListaPeriodicosB(const TFiltroPeriodicosB& Filtro) {
    try {
        AbrePeriodicosB(Filtro);
        // The data source and the report are locals bound to QPeriodicosB; the dataset stays open
        // after printing until Cierra runs.
        FuenteDatos fuente;
        fuente.setDataSet(QPeriodicosB.get());
        IBQReportGet RPeriodicosB;
        RPeriodicosB.DataSource = &fuente;
        RPeriodicosB.Empresa = TAp().NombreEmpresa;
        RPeriodicosB.Periodo = TAp().Periodo;
        RPeriodicosB.TituloListado = QStringLiteral("LISTADO FACTURACION PERIODICA");
        // The heading shows the raw field text, not the trimmed values of the filter.
        RPeriodicosB.CondicionesA = QStringList{QStringLiteral("Clientes: "),  EClienteBD->text(),  EClienteBH->text(),
                                                QStringLiteral("Articulos: "), EArticuloBD->text(), EArticuloBH->text()};
        // The printed date is the document date as FechaRun reads it, formatted dd/MM/yy.
        RPeriodicosB.CondicionesB = QStringList{
            QStringLiteral("Fecha Facturación: "),
            FacturacionPeriodica::FechaRun(Filtro.FechaDocumento).toString(QStringLiteral("dd/MM/yy"))};
        Columna(RPeriodicosB, &fuente, QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), tpEntero, 5);
        Columna(RPeriodicosB, &fuente, QStringLiteral("DENOMINACIONN"), QStringLiteral("Nombre Cliente"), tpSinPicture,
                20);
        Columna(RPeriodicosB, &fuente, QStringLiteral("ARTICULO"), QStringLiteral("Articulo"), tpSinPicture, 10);
        Columna(RPeriodicosB, &fuente, QStringLiteral("TEXTO"), QStringLiteral("Texto"), tpSinPicture, 30);
        Columna(RPeriodicosB, &fuente, QStringLiteral("UNIDADES"), QStringLiteral("Unid."), tpDecimal2, 5);
        // One more than the old 7, as on the month-mask listing: a price of thousands lost a digit.
        Columna(RPeriodicosB, &fuente, QStringLiteral("PRECIO"), QStringLiteral("Precio"), tpEuros, 8);
        Columna(RPeriodicosB, &fuente, QStringLiteral("DESCUENTO"), QStringLiteral("Dto."), tpDecimal2, 5);
        Columna(RPeriodicosB, &fuente, QStringLiteral("IMPORTE"), QStringLiteral("Importe"), tpEuros, 10, true);
        Columna(RPeriodicosB, &fuente, QStringLiteral("PERIODICIDADMES"), QStringLiteral("PM"), tpEntero, 3);
        Columna(RPeriodicosB, &fuente, QStringLiteral("FECHA1CARGO"), QStringLiteral("Primer"), tpFecha6, 8);
        Columna(RPeriodicosB, &fuente, QStringLiteral("FECHAULTCARGO"), QStringLiteral("Último"), tpFecha6, 8);
        Columna(RPeriodicosB, &fuente, QStringLiteral("FECHASIGCARGO"), QStringLiteral("Sig. Cargo"), tpFecha6, 8);
        // Subtotals by customer.
        RPeriodicosB.SubTotal = [this, &RPeriodicosB](QObject*) {
            const fb::Field* cliente = QPeriodicosB->findField(QStringLiteral("CLIENTE"));
            // The report takes ValorSubTotal as the group key on each row: the trimmed customer
            // code, or empty when the field is missing or null.
            RPeriodicosB.ValorSubTotal = cliente && !cliente->isNull() ? cliente->asString().trimmed() : QString();
        };
        RPeriodicosB.TamanoLetra = 7;
        RPeriodicosB.OrientacionPapel = opPortrait;
        // With no output chooser, or a refused choice, the listing ends before printing; the
        // dataset stays open until Cierra.
        if (!pantalla_.EligeSalida || !pantalla_.EligeSalida(RPeriodicosB)) return;
        // Rewinds so printing starts at the first row, wherever the cursor was left after opening.
        QPeriodicosB->first();
        RPeriodicosB.Imprime();
        // Graphic output is then sent to the current user's terminal through DMProcesos.
        if (RPeriodicosB.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Listado de periódicos B: %s", qUtf8Printable(e.message()));
        // On a database error the dataset and its transaction are closed, so the next listing
        // starts from a fresh open.
        Cierra();
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}

void PaginaFacturacionPeriodicaB::FacturaPeriodicosB(const TFiltroPeriodicosB& Filtro) {
    TResultadoPeriodicaB r;
    try {
        CursorEspera espera;
        r = FacturacionPeriodicaB::FacturaPeriodicosB(Filtro);
    } catch (const fb::Error& e) {
        // The error goes straight to the message box, with no log line as the simulation writes.
        core::mensaje(core::TipoMensaje::Error, e.message());
        return;
    }
    // TextoFinal builds the confirmation text from the run's result.
    core::mensaje(core::TipoMensaje::Confirmacion, FacturacionPeriodicaB::TextoFinal(r));
}

void PaginaFacturacionPeriodicaB::CTipoDocumentoBExit() {
    // Without configured series the typed one stays.
    if (pantalla_.SerieFactura.isEmpty() && pantalla_.SerieAlbaran.isEmpty()) return;
    // With at least one series configured, the chosen type overwrites the series field: "Factura"
    // gives SerieFactura, anything else gives SerieAlbaran, even when that series is empty.
    ESerieDocumentoB->setText(CTipoDocumentoB->currentText() == QLatin1String("Factura") ? pantalla_.SerieFactura
                                                                                          : pantalla_.SerieAlbaran);
}

void PaginaFacturacionPeriodicaB::BuscaFecha(TIBEditGet* Campo, bool ConAno) {
    // The search runs only if the screen supplies AbreFecha and it returns true; a cancelled
    // search leaves the field untouched.
    if (!pantalla_.AbreFecha || !pantalla_.AbreFecha()) return;
    // ConAno picks the full date with year for the cut-off field and the short search date for the
    // document date.
    Campo->setText(ConAno ? Entorno().FechaCompletaBusqueda : Entorno().FechaBusqueda);
    // The text is selected so the next keystroke replaces the searched date.
    Campo->selectAll();
}

bool PaginaFacturacionPeriodicaB::eventFilter(QObject* Objeto, QEvent* e) {
    // The event is never consumed: the base result lets the combo still handle its own focus-out.
    if (Objeto == CTipoDocumentoB && e->type() == QEvent::FocusOut) CTipoDocumentoBExit();
    return QObject::eventFilter(Objeto, e);
}
