// The masters hub's list tools: the document extracts of an article or a customer, the stock of
// an article per warehouse and its listing, the renumbering of customer or supplier numbers, and
// a customer's risk. Each works on the current (or the marked) rows of the list on show.
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <algorithm>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/masters/AjustesFicha.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/negocio/maestros/NumeracionCodigos.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ServicioConsultas.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/CampoTecleado.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using namespace consultas;
namespace af = AjustesFicha;

namespace {

// Class name of the extract card, opened by Extracto for every extract.
const QString kTHEXTRACTODOCUMENTO = QStringLiteral("THEXTRACTODOCUMENTO");

// An extract window already on screen (its single instance): the extract options wait for it.
bool ExtractoAbierto() {
    // Scans every top-level window. A window counts only if it is visible and matches by class
    // name or by object name, so a hidden extract does not block a new one.
    const auto ventanas = QApplication::topLevelWidgets();
    return std::any_of(ventanas.begin(), ventanas.end(), [](const QWidget* w) {
        return w->isVisible() &&
               (w->inherits("THEXTRACTODOCUMENTO") || w->objectName() == QLatin1String("HEXTRACTODOCUMENTO"));
    });
}

bool EnPagina(const THCONSULTAS& h, const QWidget* pagina) {
    // False when the page control or the page is null; otherwise true only for the page currently
    // shown.
    return h.PFicheros && pagina && h.PFicheros->currentWidget() == pagina;
}

// A null grid is ignored. The grid takes focus first, then row selection is switched on.
void EnfocaPorFilas(TIBGridGet* g) {
    if (!g) return;
    g->setFocus(Qt::OtherFocusReason);
    g->ActivaSeleccionFila();
}

// The extract form on one of its pages, its grid focused with row selection on.
void Extracto(THCONSULTAS& h, const QString& pagina, const QString& rejilla, const QString& titulo,
              const std::function<void(QDialog&)>& mas) {
    // The order of steps: the page is shown, the grid is focused and the title is set. The
    // caller's extra set-up runs next, and row selection is switched on last.
    h.AbreFicha(kTHEXTRACTODOCUMENTO, [&](QDialog& f) {
        af::MuestraPagina(f, pagina);
        af::Enfoca(f, rejilla);
        f.setWindowTitle(titulo);
        if (mas) mas(f);
        af::SeleccionFila(f, rejilla);
    });
}

// The article extracts: articles or tiles page, no extract open; the focus back on the list.
void ExtractoArticulo(THCONSULTAS& h, const char* herramienta, const std::function<void(const QString&)>& abre) {
    shell::EjecutaComando(lcMaestros, herramienta, [&] {
        // Only the articles and tiles pages qualify. Even on the tiles page, the code is read from
        // FArticulos.
        if (!EnPagina(h, h.TBArticulos) && !EnPagina(h, h.TAzulejo)) return;
        if (ExtractoAbierto()) return;
        // The code is cut to its first 20 characters before it reaches the extract.
        abre(TextoFila(DMFactu().FArticulos, "CodigoArticulos").left(20));
    });
    // Runs whether or not the command opened anything. It focuses the tiles grid when that page is
    // current, otherwise the articles grid.
    EnfocaPorFilas(EnPagina(h, h.TAzulejo) ? h.BAzulejo : h.BArticulos);
}

// A number into a numeric field of another area's form; a plain text field takes its text.
void PonNumero(QWidget& f, const QString& nombre, double valor) {
    // A missing child is skipped. A numeric field takes the value itself; any other widget gets
    // the text from fb::Value.
    QWidget* w = af::Hijo(f, nombre);
    if (auto* campo = qobject_cast<CampoTecleado*>(w))
        campo->PonValor(valor);
    else if (w)
        af::PonTexto(f, nombre, fb::Value(valor).asString());
}

QString PreguntaPrimerNumero(QWidget* padre) {
    bool ok = false;
    const QString t = QInputDialog::getText(padre, QStringLiteral("Renumera Números"), QStringLiteral("Primer Número"),
                                            QLineEdit::Normal, QString(), &ok);
    // Cancel gives an empty string, which NumeraCodigosExecute treats as no renumbering.
    return ok ? t : QString();
}

// The account codes to renumber: the marked rows in list order, or the current one.
QStringList CuentasMarcadas(TIBGridGet& g) {
    QStringList cuentas;
    fb::DataSet* d = g.DataSet();
    // No dataset or no current row gives an empty list.
    if (!d || !HayFila(*d)) return cuentas;
    QList<int> marcas = g.SelectedRows();
    // Fewer than two marks takes the current row. With one mark on another row, the current row's
    // code is used, not the marked one.
    if (marcas.size() < 2) {
        cuentas << TextoFila(*d, QStringLiteral("CodigoCuentas"));
        return cuentas;
    }
    // The bookmarks are visited in ascending order; marks {7,2,5} are read as 2, 5, 7.
    std::sort(marcas.begin(), marcas.end());
    // The current position is saved here and restored after the loop, so the grid's current row
    // does not move.
    const int actual = d->bookmark();
    for (int m : marcas) {
        d->gotoBookmark(m);
        cuentas << TextoFila(*d, QStringLiteral("CodigoCuentas"));
    }
    d->gotoBookmark(actual);
    return cuentas;
}

}  // namespace

void THCONSULTAS::ExtractoVentasArticuloExecute() {
    ExtractoArticulo(*this, "Extracto Ventas Articulo", [this](const QString& codigo) {
        Extracto(*this, QStringLiteral("TDocumentoVenta"), QStringLiteral("BLinVenta"),
                 QStringLiteral("Extracto Ventas Articulo"),
                 [&](QDialog& f) { af::Propiedad(f, "ArticuloExtracto", codigo); });
    });
}

void THCONSULTAS::ExtractoComprasArticuloExecute() {
    ExtractoArticulo(*this, "Extracto Compras Articulo", [this](const QString& codigo) {
        Extracto(*this, QStringLiteral("TDocumentoCompra"), QStringLiteral("BLinCompra"),
                 QStringLiteral("Extracto Compras Articulo"),
                 [&](QDialog& f) { af::Propiedad(f, "ArticuloExtracto", codigo); });
    });
}

void THCONSULTAS::ExtractoArticuloExecute() {
    ExtractoArticulo(*this, "Extracto Articulo", [this](const QString& codigo) {
        {
            // The wait cursor covers only the stock rebuild. The guard's destructor restores the
            // cursor at the end of the inner block, and also if the rebuild throws, so the extract
            // opens with the normal cursor.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct Cursor {
                ~Cursor() { QApplication::restoreOverrideCursor(); }
            } restaura;
            RehaceStockArticulo(DMFactu().DataFactu, codigo, TAp().Periodo);
        }
        Extracto(*this, QStringLiteral("TabExtractoArticulo"), QStringLiteral("BExtractoArticulo"),
                 QStringLiteral("Extracto Articulo"), [&](QDialog&) { DMFactu().CodigoBusqueda = codigo; });
    });
}

void THCONSULTAS::ExtractoVentasClienteExecute() {
    focusNextChild();
    shell::EjecutaComando(lcMaestros, "Extracto Ventas Cliente", [this] {
        // Runs only on the customers page, and only when no extract is already visible.
        if (!EnPagina(*this, TClientes) || ExtractoAbierto()) return;
        Extracto(*this, QStringLiteral("TDocumentoVenta"), QStringLiteral("BLinVenta"),
                 QStringLiteral("Extracto Ventas Cliente"), [](QDialog&) {
                     DMFactu().ClienteBusqueda =
                         FuncionesTexto::TextoToEntero(TextoFila(DMFactu().FCuentas, QStringLiteral("Codigo")));
                 });
    });
    EnfocaPorFilas(BClientes);
}

void THCONSULTAS::MuestraStockAlmacenes() {
    shell::EjecutaComando(lcMaestros, "MuestraStockAlmacenes", [this] {
        TDMFactu& f = DMFactu();
        const QString codigo = TextoFila(f.FArticulos, "CodigoArticulos");
        if (codigo.isEmpty()) return;
        const QString periodo = TAp().Periodo;
        // The stock is rebuilt for the period, and its two totals are shown in the card's fields.
        const StocksAlmacenes stocks = RehaceMultiAlmacen(f.DataFactu, codigo, periodo);
        const double sumaMulti = stocks.SumaMulti;
        const double actuales = stocks.Actuales;

        // The per-warehouse form opens this statement on the article it is given.
        TIBDataGet& m = f.FMultiAlmacen;
        // The per-warehouse dataset is prepared for the same period before the card opens.
        PreparaMultiAlmacen(m, periodo);

        AbreFicha(QStringLiteral("THARTICULOSALMACENES"), [&](QDialog& d) {
            PonNumero(d, QStringLiteral("EActuales"), actuales);
            PonNumero(d, QStringLiteral("ESumaMulti"), sumaMulti);
            d.setWindowTitle(Titulo(QStringLiteral("Mantenimiento MultiAlmacen ")));
        });
    });
}

void THCONSULTAS::ListaMultiAlmacenExecute() {
    // Only type 4 lists are listed.
    if (DMFactu().TipoConsulta != 4) return;
    shell::EjecutaComando(lcMaestros, "Lista MultiAlmacen", [this] {
        // The hub's own source is used when it exists. Otherwise a temporary source on
        // VMultiAlmacen lives until the end of the command.
        std::unique_ptr<FuenteDatos> propia;
        FuenteDatos* fuente = SVistaMultiAlmacen;
        if (!fuente) {
            propia = std::make_unique<FuenteDatos>();
            propia->setDataSet(&DMVistas().VMultiAlmacen);
            fuente = propia.get();
        }
        // The lists on the data source stay still while the listing queries it.
        fb::DataSet* d = fuente->dataSet();
        if (d) d->disableControls();
        // Declared after the temporary source, so its destructor runs first and controls are
        // re-enabled before that source is destroyed, also when the listing throws.
        struct Reactiva {
            fb::DataSet* d;
            ~Reactiva() {
                if (d) d->enableControls();
            }
        } reactiva{d};
        ListaFuente(*this, fuente, QStringLiteral("Listado Ficheros y Tablas  ..."),
                    QStringLiteral("Listado MultiAlmacen ..."));
    });
    // A separate command reloads the articles after the listing.
    shell::EjecutaComando(lcMaestros, "Lista MultiAlmacen", [this] { CargaArticulos(); });
    EnfocaPorFilas(BArticulos);
}

void THCONSULTAS::NumeraCodigosExecute() {
    const bool clientes = EnPagina(*this, TClientes);
    if (!clientes && !EnPagina(*this, TProveedores)) return;
    TIBGridGet* rejilla = clientes ? BClientes : BProveedores;
    if (!rejilla) return;
    // An installed PidePrimerNumero hook is used instead of the input dialog.
    const QString primero = PidePrimerNumero ? PidePrimerNumero() : PreguntaPrimerNumero(this);
    if (primero.trimmed().isEmpty()) return;
    const auto clase = clientes ? NumeracionCodigos::Clase::Clientes : NumeracionCodigos::Clase::Proveedores;
    const NumeracionCodigos::Plan plan = NumeracionCodigos::Planifica(clase, CuentasMarcadas(*rejilla), primero);
    // A planning message is shown and stops the run. An empty plan stops it silently.
    if (!plan.Mensaje.isEmpty()) {
        FuncionesTexto::MensajeAviso(plan.Mensaje);
        return;
    }
    if (plan.Asignaciones.empty()) return;
    // A non-empty result is a rejection text; it is shown, and the marks and lists stay as they
    // are.
    const QString rechazo = NumeracionCodigos::Aplica(DMFactu().DataFactu, clase, plan.Asignaciones);
    if (!rechazo.isEmpty()) {
        FuncionesTexto::MensajeAviso(rechazo);
        return;
    }
    // Marks are cleared only after a successful apply. Customers take focus before the reload,
    // while suppliers reload first and take focus after.
    rejilla->ClearSelectedRows();
    if (clientes) {
        rejilla->setFocus(Qt::OtherFocusReason);
        CargaClientes();
    } else {
        CargaProveedores();
        rejilla->setFocus(Qt::OtherFocusReason);
    }
}

void THCONSULTAS::RiesgoClienteExecute() {
    TIBDataGet& c = DMFactu().FCuentas;
    if (!HayFila(c)) return;
    // The customer code is widened to qint64 for the risk read. The message then shows the
    // denomination followed by one line each for delivery notes, invoices and remittances.
    const RiesgoCliente riesgo =
        LeeRiesgoCliente(DMFactu().DataFactu,
                         qint64(FuncionesTexto::TextoToEntero(TextoFila(c, QStringLiteral("Codigo")))));
    const QString texto = TextoFila(c, QStringLiteral("Denominacion")) + QStringLiteral("\nAlbaranes: ") +
                          riesgo.Albaranes + QStringLiteral("\nFacturas: ") + riesgo.Facturas +
                          QStringLiteral("\nRemesas: ") + riesgo.Remesas + QStringLiteral("\n");
    core::mensaje(core::TipoMensaje::Informacion, texto);
    if (BClientes) BClientes->setFocus(Qt::OtherFocusReason);
}
