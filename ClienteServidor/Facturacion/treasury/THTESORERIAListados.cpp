// The bills window's listings and its preset filters.
#include <QInputDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FiltroTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ListadosTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/TesoreriaMantenimiento.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIAFILTRO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

namespace L = ListadosTesoreria;

// The preset filters: the lists set by item text, the account ranges, and the rest restored.
struct Preset {
    // Matched exactly against the Caption given to EjecutaListado, so it must equal the menu
    // item's text.
    const char* caption;
    // This field and the four after it are passed as text to THTESORERIAFILTRO::Elige for the
    // dialog's combo of the same role.
    const char* cobrosPagos;
    const char* estado;
    const char* emite;
    const char* emitido;
    const char* orden;
    // Tested through its first character, so it must point to a string and never be null.
    const char* medio;  // empty: as restored
    // With codigoH, the from and to account codes written into the dialog, such as 430000000 to
    // 449999999.
    const char* codigoD;
    const char* codigoH;
    // When set, the treasury range becomes 520000000 to 572999999; when not, those edits keep what
    // the dialog holds.
    bool tesoreria;     // the treasury accounts' range
    bool soloRecibidos;
};

// Searched in order without stopping at a match, so if two entries shared a caption the later one
// would be used.
const Preset kPresets[] = {
    {"TalonesPagarés Pendientes Recibir", "Cobro", "Pendiente", "Si", "No", "Vencimiento", "Todos", "430000000",
     "449999999", false, false},
    {"Pendiente Negociar", "Cobro", "Pendiente", "Si", "Si", "Vencimiento", "Todos", "430000000", "439999999", false,
     true},
    {"Riesgo Bancario", "Cobro", "Todos", "Todos", "Todos", "Tesoreria", "", "430000000", "449999999", true, false},
    {"Riesgo Clientes", "Cobro", "Todos", "Todos", "Todos", "Códigos", "", "430000000", "449999999", true, false},
    {"Pagos Saldo", "Pago", "Pendiente", "Todos", "Todos", "Vencimiento", "", "400000000", "419999999", false, false},
    {"Especial Cobros", "Cobro", "Pendiente", "Todos", "No", "Vencimiento", "", "430000000", "449999999", false, false},
};

}  // namespace

// Returns false only for a caption that is neither "Listar Reunión" nor a preset, so the caller
// can handle it. A cancelled prompt, a bad balance or a rejected dialog still return true.
bool THTESORERIA::EjecutaListado(const QString& Caption) {
    if (Caption == QStringLiteral("Listar Reunión")) {
        // Prints with NuevaReunion set and no filter dialog.
        ImprimeListado(Caption, true);
        BTesoreria->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const Preset* p = nullptr;
    for (const Preset& x : kPresets)
        if (Caption == QString::fromUtf8(x.caption)) p = &x;
    if (!p) return false;

    // Only this preset asks for the bank balance first. It stores the balance in
    // DMTeso().SaldoBanco, where the dialog and later listings read it.
    if (Caption == QStringLiteral("Pagos Saldo")) {
        QString texto;
        // PideSaldo, when set, replaces the input dialog; its result says whether a text was
        // given.
        const bool dado = PideSaldo ? PideSaldo(texto) : [&] {
            bool ok = false;
            texto = QInputDialog::getText(this, QStringLiteral("Saldo Banco"), QStringLiteral("Saldo Actual"),
                                          QLineEdit::Normal, QString(), &ok);
            return ok;
        }();
        if (!dado) return true;
        const std::optional<double> saldo = FiltroTesoreria::LeeSaldo(texto);
        // An unreadable text shows the error and keeps the balance stored before.
        if (!saldo) {
            core::mensaje(core::TipoMensaje::Error, FiltroTesoreria::kSaldoNoValido);
            return true;
        }
        DMTeso().SaldoBanco = *saldo;
    }

    THTESORERIAFILTRO d(this);
    // Every preset passes the stored balance to the dialog, not only Pagos Saldo.
    d.SaldoBanco = DMTeso().SaldoBanco;
    using F = THTESORERIAFILTRO;
    F::Elige(d.CCobrosPagos, QString::fromUtf8(p->cobrosPagos));
    F::Elige(d.CCobradoPagado, QString::fromUtf8(p->estado));
    F::Elige(d.CEmiteRecibe, QString::fromUtf8(p->emite));
    F::Elige(d.CDocEmitido, QString::fromUtf8(p->emitido));
    F::Elige(d.COrden, QString::fromUtf8(p->orden));
    if (*p->medio) F::Elige(d.CMedioPago, QString::fromUtf8(p->medio));
    d.ECodigoD->setText(QLatin1String(p->codigoD));
    d.ECodigoH->setText(QLatin1String(p->codigoH));
    if (p->tesoreria) {
        d.ETesoreriaD->setText(QStringLiteral("520000000"));
        d.ETesoreriaH->setText(QStringLiteral("572999999"));
    }
    d.SoloDocumentosRecibidos = p->soloRecibidos;
    // MuestraFiltro, when set, replaces the modal exec.
    const int r = MuestraFiltro ? MuestraFiltro(d) : d.exec();
    // Only an accepted dialog applies its selection; either way, focus goes back to BTesoreria.
    if (r == QDialog::Accepted)
        shell::EjecutaComando(lcTesoreria, "Tesorería, FiltraTesoreria", [&] { AplicaFiltro(d.Seleccion); });
    BTesoreria->setFocus(Qt::OtherFocusReason);
    return true;
}

// Prints whatever listing the menu's current text names, with ImprimeListado's default for
// NuevaReunion.
void THTESORERIA::Imprime() {
    const QString item = MTesoreria->Lista()->currentText();
    ImprimeListado(item);
}

// An unknown caption returns false without running the command. The result is true once any report
// has been printed, so a cancelled output choice gives false.
bool THTESORERIA::ImprimeListado(const QString& Caption, bool NuevaReunion) {
    const std::optional<ListadoTesoreria> tipo = L::DeMenu(Caption);
    if (!tipo) return false;
    bool impreso = false;
    shell::EjecutaComando(lcTesoreria, "Tesorería, ImprimeListado", [&] {
        TDatosListadoTesoreria d;
        d.Empresa = TAp().NombreEmpresa;
        d.Periodo = TAp().Periodo;
        d.OrdenListado = DMTeso().OrdenListado;
        d.SaldoBanco = DMTeso().SaldoBanco;
        // Any text other than "Si" after trimming, empty included, counts as false.
        d.FacturaProveedor = QString(TAp().FacturaProveedor).trimmed() == QLatin1String("Si");
        d.AnchoPantalla = Ancho();
        // The filter's select while the list shows it, else the window's own list.
        const bool filtrada = UltimoFiltro && FiltroTesoreria::MuestraFiltro(Tesoreria());
        // Needs a kept filter and a list still showing it; then the list and the total come from
        // that filter's selection.
        if (filtrada) {
            d.Lista = UltimoFiltro->Seleccion.Lista;
            d.Saldo = UltimoFiltro->Seleccion.Saldo;
        } else {
            // Otherwise the list is rebuilt from the window's own search values, and d.Saldo stays
            // as TDatosListadoTesoreria sets it.
            TesoreriaMantenimiento::Filtro f;
            f.Primario = DMTeso().PrimarioBusqueda;
            f.Cuenta = CuentaFiltro;
            f.Factura = FacturaFiltro;
            f.Periodo = PeriodoFiltro;
            d.Lista = TesoreriaMantenimiento::SentenciaLista(f);
        }
        fb::Attachment& db = DMFactu().DataFactu;
        // EligeSalida, when set, replaces the user's choice of output. A false result means
        // nothing is printed.
        const auto salida = [this](IBQReportGet& l) {
            if (EligeSalida) return EligeSalida(l);
            l.SeleccionaSalida();
            return !l.Cancelado();
        };
        // Graphic output is also sent to the user's terminal for every listing except
        // EspecialCobros. impreso records that something was printed.
        const auto imprime = [&](IBQReportGet& l) {
            l.Imprime();
            if (l.EsGrafico() && *tipo != ListadoTesoreria::EspecialCobros)
                DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
            impreso = true;
        };

        IBQReportGet l;
        if (*tipo == ListadoTesoreria::Reunion && NuevaReunion) {
            // The output first: a cancelled listing numbers no meeting.
            if (!salida(l)) return;
            // The new number stays in NumeroReunion, so later calls without NuevaReunion print
            // with it.
            NumeroReunion = L::NuevaReunion(db);
            d.NumeroReunion = NumeroReunion;
            L::Prepara(l, db, *tipo, d);
            imprime(l);
            // Runs only on this path, after the new meeting's listing has printed.
            CargaTesoreria();
            return;
        }
        // Any other listing is prepared before the output is chosen, with the last meeting number
        // kept.
        d.NumeroReunion = NumeroReunion;
        L::Prepara(l, db, *tipo, d);
        if (!salida(l)) return;
        imprime(l);
        // The promissory notes in advance still to receive, on the same output.
        const QString adelantado = QString(TAp().PagareAdelantadoTE).trimmed();
        // Only for CobrosPendientes, and only when the PagareAdelantadoTE setting is not blank. d
        // keeps every other value of the first listing.
        if (*tipo == ListadoTesoreria::CobrosPendientes && !adelantado.isEmpty()) {
            d.Lista = L::PagaresAdelantados(adelantado);
            IBQReportGet segundo;
            // The second report copies the printer type and output kind chosen for the first.
            segundo.TipoImpresora = l.TipoImpresora;
            segundo.TipoSalidaImpresora = l.TipoSalidaImpresora;
            L::Prepara(segundo, db, *tipo, d);
            segundo.TituloListado = QStringLiteral("LISTADO PAGARES ANTICIPADOS PENDIENTES RECIBIR");
            // The output is asked for again only for PDF. Cancelling it still returns true, since
            // the first listing has printed.
            if (segundo.EsPDF() && !salida(segundo)) return;
            imprime(segundo);
        }
    });
    return impreso;
}
