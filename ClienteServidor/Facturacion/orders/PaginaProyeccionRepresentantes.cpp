/*
 * Builds the agent projection page and runs its two listings. Crea makes the widgets, connects the
 * buttons and gives empty bounds their defaults: customer bounds on Enter, the upper article bound
 * on exit. Both buttons read the page through Filtro and stop at Admite when
 * ProyeccionRepresentantes::Valida refuses the filter. "Procesar" writes work rows for the current
 * user with Calcula, lists them from a dataset on its own transaction, and then deletes them with
 * Borra. "Fin Contr." lists contract ends from a query that the report runs itself. Output goes
 * through EligeSalida, which the screen supplies.
 */
#include "ClienteServidor/Facturacion/orders/PaginaProyeccionRepresentantes.h"

#include <QKeyEvent>
#include <QPushButton>
#include <map>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ListasPantalla.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/orders/FormularioPeriodico.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Upper article bound used when EArticuloRH is empty, both on exit and in Filtro; it has twenty
// characters, like the field's limit.
const QString kArticuloHasta = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ");
// Upper customer bound used for an empty upper customer field; Filtro puts it in, and so does
// Enter on an empty or zero field.
constexpr qint64 kClienteHasta = 99999999;

using periodicos::Campo;
using periodicos::Columna;

}  // namespace

// The widgets come only from Crea; until it runs every field pointer is null, so Filtro and both
// clicks need Crea first.
PaginaProyeccionRepresentantes::PaginaProyeccionRepresentantes(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("PaginaProyeccionRepresentantes"));
}

QWidget* PaginaProyeccionRepresentantes::Crea() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabProyeccionRepresentantes"));
    EClienteRD = Campo(p, "EClienteRD", tpEntero, QStringLiteral("###########"), 120);
    EClienteRH = Campo(p, "EClienteRH", tpEntero, QStringLiteral("###########"), 120);
    EArticuloRD = Campo(p, "EArticuloRD", tpSinPicture, QString(), 200);
    EArticuloRH = Campo(p, "EArticuloRH", tpSinPicture, QString(), 200);
    EArticuloRD->setMaxLength(20);
    EArticuloRH->setMaxLength(20);
    // The combo is built empty; Filtro reads its selected code once the screen has filled it.
    CRepresentanteR = new TIBXComboGet(p);
    CRepresentanteR->setObjectName(QStringLiteral("CRepresentanteR"));
    CRepresentanteR->setMinimumWidth(220);
    EFechaRD = Campo(p, "EFechaRD", tpFecha6, QStringLiteral("##/##/##"), 120);
    EFechaRH = Campo(p, "EFechaRH", tpFecha6, QStringLiteral("##/##/##"), 120);
    BProyeccionP = BotonFormulario(p, "BProyeccionP", QStringLiteral("Procesar"));
    BFinContratos = BotonFormulario(p, "BFinContratos", QStringLiteral("Fin Contr."));
    BProyeccionC = BotonFormulario(p, "BProyeccionC", QStringLiteral("&Cerrar"));

    periodicos::RejillaDesdeHasta r(p);
    r.Fila(QStringLiteral("Clientes"), EClienteRD, EClienteRH);
    r.Fila(QStringLiteral("Articulos"), EArticuloRD, EArticuloRH);
    r.Fila(QStringLiteral("Representantes"), CRepresentanteR);
    r.Fila(QStringLiteral("Fecha"), EFechaRD, EFechaRH);
    periodicos::MontaPagina(p, QStringLiteral("Proyección Representantes"), r,
                            {BProyeccionP, BFinContratos, BProyeccionC});

    // Customer bounds get their defaults on Enter through eventFilter, not on exit.
    EClienteRD->installEventFilter(this);
    EClienteRH->installEventFilter(this);
    // Only the upper article bound gets a default on exit; the lower article bound may stay empty.
    EArticuloRH->OnExit = [this](QObject*) {
        if (EArticuloRH->text().trimmed().isEmpty()) EArticuloRH->setText(kArticuloHasta);
    };
    connect(BProyeccionP, &QPushButton::clicked, this, &PaginaProyeccionRepresentantes::BProyeccionPClick);
    connect(BFinContratos, &QPushButton::clicked, this, &PaginaProyeccionRepresentantes::BFinContratosClick);
    return p;
}

bool PaginaProyeccionRepresentantes::eventFilter(QObject* Objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter on no customer opens the range at its end.
            auto* campo = static_cast<TIBEditGet*>(Objeto);
            // Any text that TextoToEntero reads as 0 counts as empty. The lower bound becomes 1
            // and the upper becomes kClienteHasta; for example, typing 0 in EClienteRH and
            // pressing Enter shows 99999999.
            if (FuncionesTexto::TextoToEntero(campo->text()) == 0)
                campo->setText(campo == EClienteRD ? QStringLiteral("1") : QString::number(kClienteHasta));
        }
    }
    // The key is not consumed, so after the default is written the field still handles Enter
    // itself.
    return QObject::eventFilter(Objeto, e);
}

TFiltroProyeccion PaginaProyeccionRepresentantes::Filtro() const {
    TFiltroProyeccion f;
    f.ClienteD = FuncionesTexto::TextoToEntero(EClienteRD->text());
    // A blank upper customer field becomes kClienteHasta here even without Enter, so an untouched
    // field covers every customer.
    f.ClienteH =
        EClienteRH->text().trimmed().isEmpty() ? kClienteHasta : FuncionesTexto::TextoToEntero(EClienteRH->text());
    f.ArticuloD = EArticuloRD->text().trimmed();
    // The same rule holds for the upper article bound: blank gives kArticuloHasta, otherwise the
    // trimmed text.
    f.ArticuloH = EArticuloRH->text().trimmed().isEmpty() ? kArticuloHasta : EArticuloRH->text().trimmed();
    // The agent is the combo's selected code, read as an integer.
    f.Representante = FuncionesTexto::TextoToEntero(CRepresentanteR->CodigoSeleccionado());
    // Dates are passed as typed; Valida and Fecha decide whether they can be read.
    f.FechaD = EFechaRD->text();
    f.FechaH = EFechaRH->text();
    return f;
}

bool PaginaProyeccionRepresentantes::Admite(const TFiltroProyeccion& f) {
    const QString rechazo = ProyeccionRepresentantes::Valida(f);
    if (rechazo.isEmpty()) return true;
    // Focus goes to the start date when Fecha cannot read it, otherwise to the end date, so a
    // rejection for any other reason also lands on EFechaRH.
    core::mensaje(core::TipoMensaje::Error, rechazo);
    (ProyeccionRepresentantes::Fecha(f.FechaD).isValid() ? EFechaRH : EFechaRD)->setFocus(Qt::OtherFocusReason);
    return false;
}

void PaginaProyeccionRepresentantes::BProyeccionPClick() {
    const TFiltroProyeccion f = Filtro();
    if (!Admite(f)) return;
    // The code is read once, so Calcula and Borra work on the same user's rows.
    const qint32 usuario = TAp().CodigoUsuario;
    try {
        CursorEspera espera;
        // Calcula writes this user's work rows and ListaProyeccion reads them back; if Calcula
        // throws, the listing is skipped.
        ProyeccionRepresentantes::Calcula(DMFactu().DataFactu, usuario, f);
        ListaProyeccion();
    } catch (const fb::Error& e) {
        // Nothing to list: the output is not asked for.
        qCWarning(lcPedidos, "Proyección de representantes: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    // The rows are the user's own work: they go whatever the listing did.
    try {
        // Its own try block gives a delete failure a message box of its own, apart from any
        // earlier error.
        ProyeccionRepresentantes::Borra(DMFactu().DataFactu, usuario);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Proyección de representantes sin borrar: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}

void PaginaProyeccionRepresentantes::ListaProyeccion() {
    try {
        // A read of its own, rolled back if the listing fails on the way.
        const std::unique_ptr<TIBDataGet> lista = negocio::ListaPropia(DMFactu().DataFactu);
        TIBDataGet& datos = *lista;
        // The query selects the current user's work rows.
        negocio::ReabreLista(datos, ProyeccionRepresentantes::Consulta(TAp().CodigoUsuario));
        FuenteDatos fuente;
        fuente.setDataSet(&datos);
        IBQReportGet listado;
        listado.DataSource = &fuente;
        listado.Empresa = TAp().NombreEmpresa;
        listado.Periodo = TAp().Periodo;
        // REPRESENTANTE feeds two columns: the code, and a second one whose printed text AlPintar
        // replaces with the agent's name.
        Columna(listado, &fuente, QStringLiteral("REPRESENTANTE"), QStringLiteral("Representante"), tpEntero, 10, false,
                false);
        Columna(listado, &fuente, QStringLiteral("REPRESENTANTE"), QStringLiteral("Denominación"), tpSinPicture, 40,
                false, false);
        Columna(listado, &fuente, QStringLiteral("ULTIMAFV"), QStringLiteral("Fecha Cargo"), tpFecha6, 10, false, true);
        Columna(listado, &fuente, QStringLiteral("PRECIOA"), QStringLiteral("Precioa"), tpEuros, 10, true, true);
        // One look-up per agent, not per line.
        std::map<qint64, QString> nombres;
        // Index 1 is the second column added, the "Denominación" one.
        listado.GetCamposReport[1].AlPintar = [&datos, &nombres](QObject*, const QString&, QString& valor) {
            const fb::Field* r = datos.findField(QStringLiteral("REPRESENTANTE"));
            // A missing or null agent field is looked up as code 0 and cached like any other code.
            const qint64 codigo = r && !r->isNull() ? r->asInteger() : 0;
            // The map and the dataset are captured by reference; both are locals, so this callback
            // is only valid while the local report prints within this call.
            auto it = nombres.find(codigo);
            if (it == nombres.end())
                it = nombres.emplace(codigo, ProyeccionRepresentantes::NombreRepresentante(DMFactu().DataFactu, codigo))
                         .first;
            valor = it->second;
        };
        listado.TamanoLetra = 7;
        listado.OrientacionPapel = opPortrait;
        // If the choice is refused nothing prints, but the dataset is still closed and its read
        // confirmed below.
        if (EligeSalida && EligeSalida(listado)) {
            datos.first();
            listado.Imprime();
            if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
        }
        // Closing and ConfirmaLista run only on the normal path, whether or not anything printed;
        // an exception skips both.
        datos.close();
        negocio::ConfirmaLista(datos);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Listado de proyección de representantes: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}

void PaginaProyeccionRepresentantes::BFinContratosClick() {
    const TFiltroProyeccion f = Filtro();
    if (!Admite(f)) return;
    try {
        IBQReportGet listado;
        // This report runs its own query on DataFactu; PreparaConsulta comes first so that
        // listado.Consulta exists when the statement is assigned.
        listado.PonBaseDatos(&DMFactu().DataFactu);
        listado.DataBase = QStringLiteral("DataFactu");
        listado.PreparaConsulta();
        // The statement is built from the filter that Admite has just accepted.
        AsignaSentencia(*listado.Consulta, ProyeccionRepresentantes::FinContratos(f));
        listado.AnadeColumna(QStringLiteral("Fin"), QStringLiteral("Fin"), tpFecha6, 8, false, false, false);
        listado.AnadeColumna(QStringLiteral("Principio"), QStringLiteral("Inicio"), tpFecha6, 8, false, false, false);
        listado.AnadeColumna(QStringLiteral("Articulo"), QStringLiteral("Articulo"), tpSinPicture, 20, false, false,
                             true);
        listado.AnadeColumna(QStringLiteral("NombreArt"), QStringLiteral("Nombre Articulo"), tpSinPicture, 30, false,
                             false, true);
        listado.AnadeColumna(QStringLiteral("Cliente"), QStringLiteral("Cliente"), tpEntero, 5, false, false, true);
        listado.AnadeColumna(QStringLiteral("NombreCli"), QStringLiteral("Nombre Cliente"), tpSinPicture, 30, false,
                             false, true);
        listado.Empresa = TAp().NombreEmpresa;
        listado.Periodo = TAp().Periodo;
        // The heading shows the raw text of all three ranges, dates first.
        listado.CondicionesA = QStringList{QStringLiteral("Fechas: "),    EFechaRD->text(),    EFechaRH->text(),
                                           QStringLiteral("Clientes: "),  EClienteRD->text(),  EClienteRH->text(),
                                           QStringLiteral("Articulos: "), EArticuloRD->text(), EArticuloRH->text()};
        listado.TituloListado = QStringLiteral("VENCIMIENTOS DE CONTRATOS");
        // Grouped by end date.
        listado.SubTotal = [&listado](QObject*) {
            // Consulta is checked for null before FIN is read; a missing or null end date gives an
            // empty group key.
            const fb::Field* fin = listado.Consulta ? listado.Consulta->findField(QStringLiteral("FIN")) : nullptr;
            listado.ValorSubTotal = fin && !fin->isNull() ? fin->asString() : QString();
        };
        // With no chooser, or a refused choice, the method returns before printing.
        if (!EligeSalida || !EligeSalida(listado)) return;
        listado.Imprime();
        if (listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Listado de vencimientos de contratos: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}
