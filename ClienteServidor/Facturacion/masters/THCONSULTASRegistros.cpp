// The masters hub's navigator: insert, edit, delete, search, filter, refresh, paging and print,
// each dispatched on the kind of the list on show (TDMFactu::TipoConsulta). The cards are reached
// through the form registry and set up by object name; the edit operations themselves are in
// THCONSULTASEdicion.cpp.
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/masters/AjustesFicha.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ProyeccionPeriodicos.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ServicioConsultas.h"
#include "ClienteServidor/Facturacion/shell/FichaModal.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using namespace consultas;
namespace af = AjustesFicha;

namespace {

// Form-registry class names of the three cards that insert opens.
const QString kTHCLIENTES = QStringLiteral("THCLIENTES");
const QString kTHPROVEEDORES = QStringLiteral("THPROVEEDORES");
const QString kTHARTICULOS = QStringLiteral("THARTICULOS");

// A confirmation with the buttons No and OK.
bool Confirma(const QString& texto) {
    // Either an OK or a Yes answer counts as consent.
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::OkCancel);
    return r == core::Respuesta::Ok || r == core::Respuesta::Si;
}

// The clinics kind (51) has inner pages. Insert, delete and print act on clinics only while the
// inner page is TBClinicas.
bool EnVistaClinicas(const THCONSULTAS& h) { return PaginaClinicas(h) == QLatin1String("TBClinicas"); }
// The collections grid is returned only on the TBCobros inner page. Otherwise the result is null
// and the caller does nothing.
TIBGridGet* RejillaCobros(const THCONSULTAS& h) {
    return PaginaClinicas(h) == QLatin1String("TBCobros") ? h.findChild<TIBGridGet*>(QStringLiteral("BCobros"))
                                                          : nullptr;
}

// The shared dataset open before a row goes into insert: the list's loader runs when it is not.
void Abierto(TIBDataGet& d, const std::function<void()>& carga) {
    // The list's loader opens the shared dataset when it is closed, so the new row is added to an
    // open dataset.
    if (!d.active()) carga();
}

// ---- insert

void AltaCliente(THCONSULTAS& h) {
    // Clients and suppliers share FCuentas. All preparation runs inside AbreSobre's callback,
    // before the card is shown, and the code fields are opened for the new row.
    TIBDataGet& c = DMFactu().FCuentas;
    AbreSobre(h, c, kTHCLIENTES, [&](QDialog& f) {
        f.setWindowTitle(Titulo(QStringLiteral("Altas Clientes ")));
        Abierto(c, [&] { h.CargaClientes(); });
        c.Nuevo();
        af::Habilita(f, QStringLiteral("ECodigo"), true);
        af::Habilita(f, QStringLiteral("ECodigoContable"), true);
        // The card's modes are invoked by name. They only take effect on a card that has them.
        if (AutoVentaActiva()) af::Invoca(f, "ModoAutoVenta");
        if (Peluqueria()) af::Invoca(f, "ModoPeluqueria");
    });
}

void AltaProveedor(THCONSULTAS& h) {
    // The code is cleared explicitly after Nuevo. For the hairdresser the accounting code is then
    // closed again.
    TIBDataGet& c = DMFactu().FCuentas;
    AbreSobre(h, c, kTHPROVEEDORES, [&](QDialog& f) {
        f.setWindowTitle(Titulo(QStringLiteral("Altas Proveedores ")));
        Abierto(c, [&] { h.CargaProveedores(); });
        c.Nuevo();
        af::PonTexto(f, QStringLiteral("ECodigo"), QString());
        af::Habilita(f, QStringLiteral("ECodigo"), true);
        af::Habilita(f, QStringLiteral("ECodigoContable"), true);
        // The hairdresser's supplier account follows from the number.
        if (Peluqueria()) af::Habilita(f, QStringLiteral("ECodigoContable"), false);
    });
}

// The article card's touch layout (also for an edit).
void DisposicionTactil(QDialog& f) {
    // The width is kept and the height set to 450. The touch tab is shown and the side panel and
    // menu combo are hidden.
    f.resize(f.width(), 450);
    af::MuestraPagina(f, QStringLiteral("TabArticulosTactil"));
    af::Oculta(f, QStringLiteral("PanelArticulos"));
    af::Oculta(f, QStringLiteral("MCArticulos"));
}

void PaginaPeluqueria(QDialog& f) {
    // A service article type of 1 opens on the stock page. Any other type opens on the general
    // page.
    af::MuestraPagina(f, DMFactu().TipoArticuloServicio == 1 ? QStringLiteral("TStock") : QStringLiteral("TGenerales"));
}

// Kinds 2, 64, 76, 29 and 65: a new article of the kind, then the articles list again.
void AltaArticulo(THCONSULTAS& h, quint8 tipo) {
    // Example: kind 64 gives the title "Altas Partidas ", family "Partidas" and the TabPartidas
    // page. After a non-negative result the articles list reloads.
    TIBDataGet& a = DMFactu().FArticulos;
    QString titulo = QStringLiteral("Altas Articulos ");
    if (tipo == 64) titulo = QStringLiteral("Altas Partidas ");
    if (tipo == 65) titulo = QStringLiteral("Altas Epigrafes ");
    const int r = AbreSobre(h, a, kTHARTICULOS, [&](QDialog& f) {
        f.setWindowTitle(Titulo(titulo));
        Abierto(a, [&] { h.CargaArticulos(); });
        a.Nuevo();
        af::Habilita(f, QStringLiteral("ECodigo"), true);
        switch (tipo) {
            case 2:
                af::Invoca(f, "DesconectaCamposMarcados");
                af::EligeTexto(f, QStringLiteral("CProducto"), QStringLiteral("No"));
                if (Tactil()) {
                    DisposicionTactil(f);
                    if (Peluqueria()) af::Invoca(f, "OcultaCamposHosteleria");
                }
                if (Peluqueria() && !Si(OpVentas().PantallaTactilCV)) PaginaPeluqueria(f);
                break;
            case 64:
                af::PonTexto(f, QStringLiteral("EFamilia"), QStringLiteral("Partidas"));
                af::Invoca(f, "DesconectaCamposMarcados");
                af::MuestraPagina(f, QStringLiteral("TabPartidas"));
                break;
            case 65:
                af::PonTexto(f, QStringLiteral("EFamilia"), QStringLiteral("Epígrafes"));
                af::Invoca(f, "DesconectaCamposMarcados");
                break;
            // With ceramic moulds on, kind 29 opens on the general page. Kind 76 does the same and
            // also selects the first menu entry, unless the mould product type is 3, which leaves
            // the card as it opened.
            default:  // 76 and 29: products
                af::Oculta(f, QStringLiteral("CTipoPro"));
                af::EligeTexto(f, QStringLiteral("CProducto"), QStringLiteral("Si"));
                af::Invoca(f, "DesconectaCamposMarcados");
                if (MoldesCeramicos()) {
                    if (tipo == 29) {
                        af::MuestraPagina(f, QStringLiteral("TGenerales"));
                    } else if (DMFactu().TipoProductoMolde != 3) {
                        af::MuestraPagina(f, QStringLiteral("TGenerales"));
                        af::EligePrimero(f, QStringLiteral("MCArticulos"));
                    }
                }
                break;
        }
    });
    // A negative result from AbreSobre skips the reload.
    if (r >= 0) h.CargaArticulos();
}

// A new tile: a copy of the one under the cursor, with an empty code.
void AltaAzulejo(THCONSULTAS& h) {
    // Nothing happens when no tile card is registered.
    if (!RegistroFormularios::instancia().Disponible(QStringLiteral("THAZULEJO"))) return;
    TIBDataGet& a = DMFactu().FArticulos;
    // FArticulos is reopened on the single article under the tiles cursor, so its fields can be
    // copied.
    Reabre(a, SentenciaArticulo(TextoFila(DMVistas().VAzulejo, "CodigoArticulos")));
    struct Copia {
        const char* campo;
        int largo;  // 0: a number
    };
    // A positive largo means trimmed text cut to that many characters, and 0 means a number read
    // as double. For example, a Formato of " 30x60 " becomes "30x60", within the 10 allowed.
    static constexpr Copia kCopia[] = {{"Denominacion", 50}, {"Formato", 10},    {"Color", 10},  {"Calidad", 10},
                                       {"Estadistica", 20},  {"PiezasMetro", 0}, {"Minimos", 0}, {"PiezasCaja", 0},
                                       {"CajasPalet", 0},    {"Peso", 0}};
    // The values are collected before the reopen below replaces the dataset's row.
    std::vector<fb::Value> valores;
    for (const Copia& c : kCopia) {
        const fb::Value v = ValorFila(a, QString::fromLatin1(c.campo));
        valores.push_back(c.largo > 0 ? fb::Value(v.asString().trimmed().left(c.largo)) : fb::Value(v.asDouble()));
    }
    // The reopen on an empty statement gives Nuevo a dataset with no rows.
    Reabre(a, SentenciaArticuloVacio());
    const int r = AbreSobre(h, a, QStringLiteral("THAZULEJO"), [&](QDialog& f) {
        f.setWindowTitle(Titulo(QStringLiteral("Altas Azulejos ")));
        a.Nuevo();
        // valores follows the order of kCopia, so index i names the same field. A field missing
        // from the dataset is skipped.
        for (size_t i = 0; i < valores.size(); ++i)
            if (fb::Field* campo = a.findField(QString::fromLatin1(kCopia[i].campo))) campo->setValue(valores[i]);
        af::Habilita(f, QStringLiteral("ECodigo"), true);
        af::Invoca(f, "DesconectaCamposMarcados");
    });
    // The shared articles leave the single-row statement; the tiles list stays as it is.
    if (r >= 0) h.CargaArticulos();
}

// The laboratory cards: a new row of their view.
void AltaLaboratorio(THCONSULTAS& h, TIBDataGet& vista, const QString& clase, const QString& titulo,
                     const std::function<void()>& carga, const std::function<void(QDialog&)>& mas) {
    // The view is loaded if closed and a row added. The extra setup runs before the code field is
    // enabled.
    AbreSobre(h, vista, clase, [&](QDialog& f) {
        f.setWindowTitle(Titulo(titulo));
        Abierto(vista, carga);
        vista.Nuevo();
        if (mas) mas(f);
        af::Habilita(f, QStringLiteral("ECodigo"), true);
    });
}

// New patients, clinics and doctors start with observations hidden and the record visible.
void ObservacionesYVisible(QDialog& f) {
    af::EligeTexto(f, QStringLiteral("CVerObservaciones"), QStringLiteral("No"));
    af::EligeTexto(f, QStringLiteral("CVisible"), QStringLiteral("Si"));
}

// ---- delete

// A laboratory record deleted only when no sales document uses its code and at most one row is
// marked (the marked row is the one checked and deleted).
void BorraSinUso(TIBGridGet* rejilla, const QString& campo, const QString& tabla, const QString& columna,
                 const QString& aviso) {
    // Two or more marked rows stop the delete. One marked row moves the cursor to it, and none
    // leaves the current row. The current code is then looked up in the given table's column.
    if (!rejilla || !rejilla->DataSet()) return;
    fb::DataSet& d = *rejilla->DataSet();
    const QList<int> marcas = rejilla->SelectedRows();
    if (marcas.size() > 1 || !HayFila(d)) return;
    if (marcas.size() == 1 && d.bookmark() != marcas.first()) d.gotoBookmark(marcas.first());
    if (CodigoEnUso(DMFactu().DataFactu, tabla, columna, TextoFila(d, campo))) {
        FuncionesTexto::MensajeAviso(aviso);
        return;
    }
    rejilla->BorraRegistro();
}

// A laboratory product: its bill of materials and its articles go in one transaction.
void BorraProducto(THCONSULTAS& h) {
    // Nothing happens while any row is marked. That is stricter than BorraSinUso, which accepts
    // one mark.
    TIBGridGet* rejilla = h.BProducto;
    if (!rejilla || !rejilla->SelectedRows().isEmpty()) return;
    TIBDataGet& vista = DMKestrima().VProducto;
    if (!HayFila(vista)) return;
    const QString codigo = TextoFila(vista, "CodigoProducto");
    if (ProductoConDocumentos(DMFactu().DataFactu, codigo)) {
        FuncionesTexto::MensajeAviso(QStringLiteral("Imposible Borrar Producto con Documentos ..."));
        return;
    }
    if (!Confirma(QStringLiteral("Esta Ud. Seguro de Borrar el Producto ..."))) return;
    // The current product code is recorded before the delete.
    DMKestrima().ProductoActual.Codigo = codigo;
    try {
        consultas::BorraProducto(DMFactu().DataFactu, codigo);
    } catch (const fb::Error& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcMaestros, "No se pudo borrar el producto %s: %s", qUtf8Printable(codigo), e.what());
        FuncionesTexto::MensajeAviso(QStringLiteral("Imposible Borrar Producto ...."));
    }
    // The products list reloads whether the delete succeeded or failed.
    h.CargaProductos(false);
}

// ---- print

// Leaves the grid frozen while the listing runs and gives it back however the listing ends.
class Congelada {
public:
    // The grid is held by QPointer, so a grid destroyed during the listing is not thawed.
    explicit Congelada(TIBGridGet* g) : g_(g) {
        if (g_) g_->Congela();
    }
    ~Congelada() {
        if (g_) g_->Descongela();
    }
    Congelada(const Congelada&) = delete;
    Congelada& operator=(const Congelada&) = delete;

private:
    QPointer<TIBGridGet> g_;
};

// Fuente may be null. In that case a data source is built over Conjunto for the listing.
struct Listado {
    TIBGridGet* Rejilla;
    QString Etiqueta;
    FuenteDatos* Fuente;
    fb::DataSet* Conjunto;  // the data source's dataset, for a hub without that source
    std::function<void()> Recarga;
};

// The temporary data source, owned by propia, outlives ListaFuente. The titles differ only in
// spacing, depending on whether the kind is 0, 3 or another.
void ListaTabla(THCONSULTAS& h, quint8 tipo, const Listado& l) {
    std::unique_ptr<FuenteDatos> propia;
    FuenteDatos* fuente = l.Fuente;
    if (!fuente) {
        propia = std::make_unique<FuenteDatos>();
        propia->setDataSet(l.Conjunto);
        fuente = propia.get();
    }
    {
        // The inner block thaws the grid before the reload runs.
        Congelada congelada(l.Rejilla);
        ListaFuente(h, fuente,
                    tipo == 0   ? QStringLiteral("Listado Ficheros y Tablas...")
                    : tipo == 3 ? QStringLiteral("Listado Ficheros y Tablas ...")
                                : QStringLiteral("Listado Ficheros y Tablas  ..."),
                    l.Etiqueta);
    }
    if (l.Recarga) l.Recarga();
}

// Kind 18: the year's projection of the periodic invoices.
void ImprimePeriodicos(THCONSULTAS& h) {
    // The grid stays frozen for the whole function, including the print.
    Congelada congelada(h.BClientes);
    // A list on a transaction of its own, rolled back when it goes.
    const std::unique_ptr<TIBDataGet> lista = negocio::ListaPropia(DMFactu().DataFactu);
    TIBDataGet& XPeriodicos = *lista;
    // The projection covers the current period from TAp.
    AsignaSentencia(XPeriodicos, ProyeccionPeriodicos::Sentencia(TAp().Periodo));
    XPeriodicos.open();
    FuenteDatos fuente;
    fuente.setDataSet(&XPeriodicos);
    IBQReportGet QRPeriodicos;
    ProyeccionPeriodicos::PreparaListado(QRPeriodicos, fuente);
    QRPeriodicos.Empresa = TAp().NombreEmpresa;
    // A cancelled output choice skips the print, but the list is still closed.
    QRPeriodicos.SeleccionaSalida();
    if (!QRPeriodicos.Cancelado()) QRPeriodicos.Imprime();
    XPeriodicos.close();
}

// The filter's three questions on screen.
THCONSULTAS::RespuestasFiltro PreguntaFiltro(QWidget* padre) {
    // A cancelled box gives an empty text, and the filter then adds no condition for that answer.
    auto pide = [padre](const QString& titulo, const QString& pregunta) {
        bool ok = false;
        const QString t = QInputDialog::getText(padre, titulo, pregunta, QLineEdit::Normal, QString(), &ok);
        return ok ? t : QString();  // a cancelled box gives its empty default
    };
    THCONSULTAS::RespuestasFiltro r;
    r.Denominacion = pide(QStringLiteral("Denominacion"), QStringLiteral("Denominación"));
    r.Familia = pide(QStringLiteral("Familia"), QStringLiteral("Familia"));
    r.Proveedor = pide(QStringLiteral("Proveedor"), QStringLiteral("Provedor"));
    return r;
}

// The dataset of the grid with the focus; null when the focus is not in a grid.
TIBDataGet* ConjuntoEnfocado(THCONSULTAS& h) {
    // Walks from the focused widget up through its parents, stopping at the hub. The first grid
    // found supplies the dataset.
    for (QWidget* w = h.focusWidget(); w && w != &h; w = w->parentWidget())
        if (auto* g = qobject_cast<TIBGridGet*>(w)) return g->DataGet();
    return nullptr;
}

// The dataset the paging buttons move: by inner page on the clinics page.
TIBDataGet* ConjuntoPaginado(THCONSULTAS& h) {
    // Outside kind 51 the focused grid decides. On clinics the inner page decides, and an unknown
    // inner page gives null, so the paging buttons do nothing.
    if (DMFactu().TipoConsulta != 51) return ConjuntoEnfocado(h);
    const QString pagina = PaginaClinicas(h);
    if (pagina == QLatin1String("TBClinicas")) return &DMKestrima().VClinica;
    if (pagina == QLatin1String("TBAlbaranesPendientes") || pagina == QLatin1String("TBFacturas") ||
        pagina == QLatin1String("TBOrdenes"))
        return &DMKestrima().VAlbPendiente;
    if (pagina == QLatin1String("TBCobros")) return &DMTeso().FBanco;
    return nullptr;
}

}  // namespace

// ---- modal windows

int THCONSULTAS::EjecutaModal(QDialog& Ventana) { return EjecutaDialogo ? EjecutaDialogo(Ventana) : Ventana.exec(); }

// The modal run goes through EjecutaModal, so the EjecutaDialogo hook applies to every card opened
// here.
int THCONSULTAS::AbreFicha(const QString& Clase, const std::function<void(QDialog&)>& Prepara) {
    return fichamodal::Ejecuta(
        Clase, this, Prepara, [this](QDialog& d) { return EjecutaModal(d); }, lcMaestros);
}

// ---- navigator events

void THCONSULTAS::NFicherosAlInsertar() {
    // The kind on show decides which card opens. Kinds without a case, for example 4 or 18, do
    // nothing.
    const quint8 tipo = DMFactu().TipoConsulta;
    TDMKestrima& k = DMKestrima();
    switch (tipo) {
        case 0: AltaCliente(*this); break;
        case 3: AltaProveedor(*this); break;
        case 2:
        case 64:
        case 76:
        case 29:
        case 65: AltaArticulo(*this, tipo); break;
        case 48: AltaAzulejo(*this); break;
        // Kind 45 has no new-row card. The multi-code editor opens and the articles reload.
        case 45:
            EditaMultiCodigos();
            CargaArticulos();
            break;
        case 50:
            AltaLaboratorio(
                *this, k.VPaciente, QStringLiteral("THPACIENTES"), QStringLiteral("Altas Pacientes "),
                [this] { CargaPacientes(); }, ObservacionesYVisible);
            break;
        case 51:
            // A new clinic also starts with invoice format "1". On the collections page a line is
            // inserted in the grid instead, and other inner pages do nothing.
            if (EnVistaClinicas(*this)) {
                AltaLaboratorio(
                    *this, k.VClinica, QStringLiteral("THCLINICAS"), QStringLiteral("Altas Clinicas "),
                    [this] { CargaClinicas(); },
                    [](QDialog& f) {
                        ObservacionesYVisible(f);
                        af::EligeTexto(f, QStringLiteral("CFormatoFactura"), QStringLiteral("1"));
                    });
            } else if (TIBGridGet* cobros = RejillaCobros(*this)) {
                cobros->InsertaLinea();
            }
            break;
        case 52:
            AltaLaboratorio(
                *this, k.VDoctor, QStringLiteral("THDOCTORES"), QStringLiteral("Altas Doctores "),
                [this] { CargaDoctores(); }, ObservacionesYVisible);
            break;
        case 54:
            AltaLaboratorio(
                *this, k.VMaterial, QStringLiteral("THMATERIALES"), QStringLiteral("Altas Materiales "),
                [this] { CargaMateriales(false); },
                [](QDialog& f) {
                    // The purchase prices of a new material are the purchases' to fill.
                    af::PintaTexto(f, QStringLiteral("EPrecioMedioCompra"), QStringLiteral("#808080"));
                    af::PintaTexto(f, QStringLiteral("EPrecioUltimaCompra"), QStringLiteral("#808080"));
                    af::EligeTexto(f, QStringLiteral("CVisible"), QStringLiteral("Si"));
                });
            break;
        case 55:
            AltaLaboratorio(
                *this, k.VProducto, QStringLiteral("THPRODUCTOS"), QStringLiteral("Altas Productos "),
                [this] { CargaProductos(false); },
                [](QDialog& f) { af::EligeTexto(f, QStringLiteral("CVisible"), QStringLiteral("Si")); });
            break;
        case 77:
            // Kind 77 opens the contact-type card and reloads the agenda when the result is
            // non-negative.
            if (AbreFicha(QStringLiteral("THTIPOCONTACTO"), {}) >= 0) CargaAgenda();
            break;
        default: break;
    }
}

void THCONSULTAS::NFicherosAlEditar() {
    // The card is chosen from the kind on show. Kinds without a case do nothing.
    switch (DMFactu().TipoConsulta) {
        case 0: EditaCliente(); break;
        case 3: EditaProveedor(); break;
        case 2:
            // In kind 2 the combo's text decides: "Articulos Ultra Rapido" opens the quick card on
            // the current article's code through CodigoBusqueda.
            if (MCConsultas && MCConsultas->Lista()->currentText() == QLatin1String("Articulos Ultra Rapido")) {
                PonEtiqueta();
                DMFactu().CodigoBusqueda = TextoFila(DMFactu().FArticulos, "CodigoArticulos");
                AbreFicha(QStringLiteral("THARTICULOSULTRARAPIDO"),
                          [](QDialog& f) { af::MuestraPagina(f, QStringLiteral("TGeneral")); });
            } else {
                EditaArticulo();
            }
            break;
        case 64: EditaPartida(); break;
        case 65: EditaEpigrafe(); break;
        case 29:
        case 76: EditaProducto(); break;
        // Kind 4 shows the current article's stock by warehouse instead of a card.
        case 4: MuestraStockAlmacenes(); break;
        case 18: EditaPeriodicos(); break;
        case 17:
        case 56: EditaPreciosEspeciales(); break;
        case 12: EditaPreciosMensajeria(); break;
        case 19: EditaReferenciasCliente(); break;
        case 45: EditaMultiCodigos(); break;
        case 48: EditaAzulejo(); break;
        case 50: EditaPaciente(); break;
        case 51: EditaClinica(); break;
        case 52: EditaDoctor(); break;
        case 54: EditaMaterial(); break;
        case 55: EditaProductoLaboratorio(); break;
        default: break;
    }
}

void THCONSULTAS::NFicherosAlBorrar() {
    // Kinds 0, 2 and 3 delete through their grids, with no usage check here. Kinds 64, 65, 76 and
    // 29 have no case and do nothing.
    switch (DMFactu().TipoConsulta) {
        case 0:
            if (BClientes) BClientes->BorraRegistro();
            break;
        case 2:
            if (BArticulos) BArticulos->BorraRegistro();
            break;
        case 3:
            if (BProveedores) BProveedores->BorraRegistro();
            break;
        case 51:
            if (EnVistaClinicas(*this))
                BorraSinUso(BClinica, QStringLiteral("CodigoClinica"), QStringLiteral("CabVentas"),
                            QStringLiteral("Clinica"), QStringLiteral("Imposible Borrar Clínica con Documentos ..."));
            else if (TIBGridGet* cobros = RejillaCobros(*this))
                cobros->BorraRegistro();
            break;
        case 52:
            BorraSinUso(BDoctor, QStringLiteral("CodigoDoctor"), QStringLiteral("CabVentas"), QStringLiteral("Doctor"),
                        QStringLiteral("Imposible Borrar Doctor con Documentos ..."));
            break;
        case 50:
            BorraSinUso(BPacientes, QStringLiteral("CodigoPaciente"), QStringLiteral("CabVentas"),
                        QStringLiteral("Paciente"), QStringLiteral("Imposible Borrar Paciente con Documentos ..."));
            break;
        // Materials are checked against the article column of the sales lines, not the sales
        // headers.
        case 54:
            BorraSinUso(BMaterial, QStringLiteral("CodigoMaterial"), QStringLiteral("LinVentas"),
                        QStringLiteral("Articulo"), QStringLiteral("Imposible Borrar Material con Documentos ..."));
            break;
        case 55: BorraProducto(*this); break;
        default: break;
    }
}

void THCONSULTAS::NFicherosAlBuscar() {
    TDMFactu& f = DMFactu();
    TDMKestrima& k = DMKestrima();
    const quint8 tipo = f.TipoConsulta;
    // The search card defaults to the general one. origen provides the current row's Denominacion
    // as the initial text, and repinta is false for the account kinds.
    QString clase = QStringLiteral("THBUSCARGENERAL");
    const fb::DataSet* origen = nullptr;
    std::function<void()> recarga;
    bool repinta = true;
    switch (tipo) {
        case 0:
        case 17:
        case 18:
        case 19:
            origen = &f.FCuentas;
            recarga = [this] { CargaClientes(); };
            repinta = false;
            break;
        case 3:
            origen = &f.FCuentas;
            recarga = [this] { CargaProveedores(); };
            repinta = false;
            break;
        case 29:
        // Kinds 29 and 76 first remember the current article code, then take the kind 2 branch.
        case 76: f.CodigoBusqueda = TextoFila(f.FArticulos, "CodigoArticulos"); [[fallthrough]];
        case 2:
        case 64:
        case 4:
            origen = &f.FArticulos;
            recarga = [this] { CargaArticulos(); };
            break;
        case 48:
            clase = QStringLiteral("THBUSCARCOMPUESTO");
            origen = &DMVistas().VAzulejo;
            recarga = [this] { CargaAzulejos(); };
            break;
        case 50:
            origen = &k.VPaciente;
            recarga = [this] { CargaPacientes(); };
            break;
        case 51:
            origen = &k.VClinica;
            recarga = [this] { CargaClinicas(); };
            break;
        case 52:
            origen = &k.VDoctor;
            recarga = [this] { CargaDoctores(); };
            break;
        case 54:
            origen = &k.VMaterial;
            recarga = [this] { CargaMateriales(false); };
            break;
        case 55:
            origen = &k.VProducto;
            recarga = [this] { CargaProductos(false); };
            break;
        case 77:
            origen = &DMVistas().VAgenda;
            recarga = [this] { CargaAgenda(); };
            break;
        // Kinds without an origin, for example 12, 45, 56 or 65, return before any card opens.
        default: return;
    }
    // Kinds 17 and 18 search as kind 0, the clients search. Every other kind searches as itself,
    // so 19 stays 19.
    const quint8 busqueda = (tipo == 17 || tipo == 18) ? 0 : tipo;
    try {
        const QString texto = TextoFila(*origen, QStringLiteral("Denominacion"));
        f.TipoBusqueda = busqueda;
        const int r = AbreFicha(clase, [&](QDialog& d) { af::PonTexto(d, QStringLiteral("EBuscar"), texto); });
        // Escape or any other close but a choice leaves the list as it was.
        if (r == QDialog::Accepted) {
            // The list reloads only when the card was accepted.
            if (repinta) update();
            recarga();
        }
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcMaestros, "Búsqueda de Consultas Ficheros: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error en Consultas Ficheros ..."));
    }
    // Runs on every path that reaches the switch's end, including after an exception.
    if (PFicheros) PFicheros->setEnabled(true);
}

void THCONSULTAS::NFicherosAlFiltrar() {
    // Filtering applies only to the articles page. Any other page leaves this function without
    // asking anything.
    if (!PFicheros || PFicheros->currentWidget() != TBArticulos) return;
    // The PideFiltro hook, when set, replaces the three dialogs.
    const RespuestasFiltro r = PideFiltro ? PideFiltro() : PreguntaFiltro(this);
    SentenciaSQL s = SentenciaFiltroArticulos();
    if (!r.Denominacion.isEmpty()) {
        // The description matches anywhere in the text. The family must match exactly.
        s << QStringLiteral("and Denominacion containing :InDenominacion");
        s.Parametro(QStringLiteral("InDenominacion"), fb::Value(r.Denominacion));
    }
    if (!r.Familia.isEmpty()) {
        s << QStringLiteral("and Familia = :InFamilia");
        s.Parametro(QStringLiteral("InFamilia"), fb::Value(r.Familia));
    }
    // Example: " 12 " filters supplier 12. "abc" shows a warning, and FArticulos keeps its
    // previous statement because Reabre is never reached.
    if (!r.Proveedor.trimmed().isEmpty()) {
        // The supplier is a number: a text that is none cannot match any article.
        bool ok = false;
        const qint64 proveedor = r.Proveedor.trimmed().toLongLong(&ok);
        if (!ok) {
            FuncionesTexto::MensajeAviso(QStringLiteral("Proveedor Erroneo ..."));
            return;
        }
        s << QStringLiteral("and Proveedor1 = :InProveedor");
        s.Parametro(QStringLiteral("InProveedor"), fb::Value(proveedor));
    }
    // The filtered statement reopens the shared articles dataset.
    Reabre(DMFactu().FArticulos, s);
}

void THCONSULTAS::NFicherosAlDesHacerFiltro() {
    TDMFactu& f = DMFactu();
    TDMKestrima& k = DMKestrima();
    // The remembered search key of the kind is cleared before its list reloads. Kinds without a
    // case do nothing.
    switch (f.TipoConsulta) {
        case 0:
            f.ClienteBusqueda = 0;
            CargaClientes();
            break;
        case 3:
            f.ProveedorBusqueda = 0;
            CargaProveedores();
            break;
        case 2:
            f.CodigoBusqueda = QString();
            CargaArticulos();
            break;
        case 50:
            k.PacienteActual.Codigo = QString();
            CargaPacientes();
            break;
        case 51:
            k.ClinicaActual.Codigo = QString();
            CargaClinicas();
            break;
        case 52:
            k.DoctorActual.Codigo = QString();
            CargaDoctores();
            break;
        case 54:
            k.MaterialActual.Codigo = QString();
            CargaMateriales(false);
            break;
        case 55:
            k.ProductoActual.Codigo = QString();
            CargaProductos(false);
            break;
        default: break;
    }
}

void THCONSULTAS::NFicherosAlRefrescar() {
    // Only these six kinds reload. Other kinds, including 50, 51 and 52, are left as they are.
    switch (DMFactu().TipoConsulta) {
        case 2: CargaArticulos(); break;
        case 0: CargaClientes(); break;
        case 3: CargaProveedores(); break;
        case 48: CargaAzulejos(); break;
        case 54: CargaMateriales(false); break;
        case 55: CargaProductos(false); break;
        default: break;
    }
}

void THCONSULTAS::NFicherosAlPrimero() {
    // A null dataset makes the paging buttons do nothing.
    if (TIBDataGet* d = ConjuntoPaginado(*this)) d->Primero();
}

void THCONSULTAS::NFicherosAlAnterior() {
    if (TIBDataGet* d = ConjuntoPaginado(*this)) d->Anterior();
}

void THCONSULTAS::NFicherosAlSiguiente() {
    if (TIBDataGet* d = ConjuntoPaginado(*this)) d->Siguiente();
}

void THCONSULTAS::NFicherosAlUltimo() {
    if (TIBDataGet* d = ConjuntoPaginado(*this)) d->Ultimo();
}

void THCONSULTAS::NFicherosAlImprimir() { ImprimeLista(); }

// Each handled case returns. Kind 51 off its clinics page and any kind without a case fall through
// to the generic listing dialog.
void THCONSULTAS::ImprimeLista() {
    const quint8 tipo = DMFactu().TipoConsulta;
    TDMKestrima& k = DMKestrima();
    switch (tipo) {
        case 0:
            ListaTabla(*this, tipo,
                       {BClientes, QStringLiteral("Listado Clientes ..."), SVistaCliente, &DMVistas().VClientes,
                        [this] { CargaClientes(); }});
            return;
        case 3:
            ListaTabla(*this, tipo,
                       {BProveedores, QStringLiteral("Listado Proveedores ..."), SVistaProveedores,
                        &DMVistas().VProveedores, [this] { CargaProveedores(); }});
            return;
        case 2:
            ListaTabla(*this, tipo,
                       {BArticulos, QStringLiteral("Listado Articulos ..."), SVistaArticulos, &DMVistas().VArticulos,
                        [this] { CargaArticulos(); }});
            return;
        case 50:
            ListaTabla(*this, tipo,
                       {BPacientes, QStringLiteral("Listado Pacientes ..."), SPacientes, &k.VPaciente,
                        [this] { CargaPacientes(); }});
            return;
        case 51:
            if (!EnVistaClinicas(*this)) break;
            ListaTabla(*this, tipo, {BClinica, QStringLiteral("Listado Clinicas ..."), SClinica, &k.VClinica, [this] {
                                         CargaClinicas();
                                     }});
            return;
        case 52:
            ListaTabla(*this, tipo, {BDoctor, QStringLiteral("Listado Doctores ..."), SDoctores, &k.VDoctor, [this] {
                                         CargaDoctores();
                                     }});
            return;
        case 54:
            ListaTabla(*this, tipo,
                       {BMaterial, QStringLiteral("Listado Materiales ..."), SMaterial, &k.VMaterial,
                        [this] { CargaMateriales(false); }});
            return;
        case 19:
            ListaTabla(*this, tipo,
                       {BClientes, QStringLiteral("Listado Referencias Clientes ..."), SReferenciasClientes,
                        &DMTablas().FReferenciasClientes, [this] { CargaClientes(); }});
            return;
        case 55:
            ListaTabla(*this, tipo,
                       {BProducto, QStringLiteral("Listado Productos ..."), SProducto, &k.VProducto,
                        [this] { CargaProductos(false); }});
            return;
        case 48:
            ListaTabla(*this, tipo,
                       {BAzulejo, QStringLiteral("Listado Azulejos ..."), SVistaAzulejo, &DMVistas().VAzulejo,
                        [this] { CargaAzulejos(); }});
            return;
        case 4: ListaMultiAlmacenExecute(); return;
        case 64:
            // The languages of the long texts (the articles tools' menu).
            if (auto* menu = findChild<QMenu*>(QStringLiteral("PMenuListarPartidas"))) {
                // The menu drops below the print button. Without a navigator it drops below the
                // hub.
                QWidget* boton = NFicheros ? static_cast<QWidget*>(NFicheros->Boton(TIBNavegador::bnImprimir)) : this;
                menu->popup(boton->mapToGlobal(QPoint(0, boton->height())));
            } else {
                qCWarning(lcMaestros, "El menú de listar partidas no está en el formulario");
            }
            return;
        case 18: ImprimePeriodicos(*this); return;
        default: break;
    }
    // Used when no listing of the kind's own applies.
    THLISTADOTABLAS f(this);
    EjecutaModal(f);
}
