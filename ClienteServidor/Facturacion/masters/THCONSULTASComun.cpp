/*
 * Helpers the masters hub shares. They read yes/no switches from the application, the options and
 * the main window's properties; read a list's current row while tolerating closed or empty
 * datasets; reopen a shared dataset on a new statement; and open a card over a shared dataset. In
 * that last case a guard object cancels any row the card left inserting or editing, whether the
 * card returns normally or by an exception.
 */
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"

#include <QDialog>
#include <QLabel>
#include <QTabWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ServicioConsultas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TIBListador.h"

namespace consultas {

// An exact, case-sensitive match without trimming: "si" or " Si" count as off.
bool Si(const QString& Texto) { return Texto == QLatin1String("Si"); }

// False when no main window is registered. A missing dynamic property converts to an empty string,
// so it also reads as off.
bool AutoVentaActiva() {
    const QObject* principal = DMProcesos().VentanaPrincipal;
    return principal && Si(principal->property("AutoVentaActiva").toString());
}

bool Peluqueria() { return Si(TAp().Peluqueria); }

bool Tactil() { return Si(OpVentas().PantallaTactilCV) || AutoVentaActiva(); }

bool MoldesCeramicos() { return Si(OpModulos().MoldesCeramicosPR); }

QString Titulo(const QString& Texto) { return DMFactu().MontaTitulo(Texto); }

// findField returning null covers a missing column. HayFila covers a closed or empty dataset.
// Either way a null Value comes back.
fb::Value ValorFila(const fb::DataSet& d, const QString& Campo) {
    if (!HayFila(d)) return {};
    const fb::Field* c = d.findField(Campo);
    return c ? c->value() : fb::Value();
}

QString TextoFila(const fb::DataSet& d, const QString& Campo) { return ValorFila(d, Campo).asString().trimmed(); }

bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty(); }

// Looked up by object name, so it works without the clinics page's own type. With no tab widget,
// or no current page, it answers "TBClinicas".
QString PaginaClinicas(const THCONSULTAS& Hub) {
    const auto* p = Hub.findChild<QTabWidget*>(QStringLiteral("PKestrima"));
    return p && p->currentWidget() ? p->currentWidget()->objectName() : QStringLiteral("TBClinicas");
}

// The transaction ends first, then the dataset's previous statement parts are cleared, so the new
// statement does not mix with the old one before it opens.
void Reabre(TIBDataGet& d, const SentenciaSQL& Sentencia) {
    ReiniciaLectura(d);
    d.LimpiaPartes();
    AsignaSentencia(d, Sentencia);
    d.Abre();
}

// Always runs on the company database.
std::vector<fb::Value> PrimeraFila(const SentenciaSQL& Sentencia) {
    return PrimeraFila(DMFactu().DataFactu, Sentencia);
}

namespace {

// Cancels the row a card left pending, on any way out.
class FilaPendiente {
public:
    explicit FilaPendiente(TIBDataGet& d) : d_(d) {}
    // Acts only when the dataset is still inserting or editing. A row the card posted or cancelled
    // is left alone.
    ~FilaPendiente() {
        if (d_.state() != fb::DataSetState::Insert && d_.state() != fb::DataSetState::Edit) return;
        qCWarning(lcMaestros, "La ficha dejó %s a medias: se cancela la fila pendiente",
                  qUtf8Printable(d_.NombreTabla));
        try {
            d_.Cancela();
        } catch (const std::exception& e) {
            // A destructor: nothing may leave it, and the row was never posted.
            qCWarning(lcMaestros, "No se pudo cancelar la fila de %s: %s", qUtf8Printable(d_.NombreTabla), e.what());
        }
    }
    FilaPendiente(const FilaPendiente&) = delete;
    FilaPendiente& operator=(const FilaPendiente&) = delete;

private:
    TIBDataGet& d_;
};

}  // namespace

// Availability is checked before the guard exists, so an absent card returns -1 without touching
// the dataset. Because the guard is built before AbreFicha, an exception from the card still
// cancels the pending row during unwinding.
int AbreSobre(THCONSULTAS& Hub, TIBDataGet& Conjunto, const QString& Clase,
              const std::function<void(QDialog&)>& Prepara) {
    if (!RegistroFormularios::instancia().Disponible(Clase)) return -1;
    FilaPendiente pendiente(Conjunto);
    return Hub.AbreFicha(Clase, Prepara);
}

// Listador and Impresor share the one source, and the listing prints through Impresor. Both are
// wired before Loaded, then the form runs modally over the hub.
void ListaFuente(THCONSULTAS& Hub, FuenteDatos* Fuente, const QString& Caption, const QString& Etiqueta) {
    THLISTADOTABLAS f(&Hub);
    f.setWindowTitle(Caption);
    f.Etiqueta->setText(Etiqueta);
    f.Listador->DataSource = Fuente;
    f.Impresor->DataSource = Fuente;
    f.Listador->QReport = f.Impresor;
    f.Impresor->Empresa = TAp().NombreEmpresa;
    f.Impresor->Periodo = TAp().Periodo;
    f.Listador->Loaded();
    Hub.EjecutaModal(f);
}

}  // namespace consultas
