/*
 * Builds the purchase invoicing form: a general page of ranges, a page for one supplier, and a
 * page for moving notes to another period, reached through a menu combo. At start it fills the
 * warehouse and payment-method lists, reads the invoicing options and restores the saved filters.
 * "Procesar" gathers the general page into a filter and has FacturacionCompras validate it. It
 * then runs the block invoicing, opens the confirmation for the entries made, shows the result
 * message and saves the filters. Ctrl+B opens a supplier search chosen by the focused field.
 * Closing the form closes XReubicar.
 */
#include "ClienteServidor/Facturacion/purchases/THFACTURARALBARANESCOMPRAS.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListasCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// The search type that both supplier searches in ProveedoresExecute request.
constexpr quint8 kBusquedaProveedores = 3;

}  // namespace

THFACTURARALBARANESCOMPRAS::THFACTURARALBARANESCOMPRAS(QWidget* parent) : TFormularioFacturacion(lcCompras, parent) {
    setObjectName(QStringLiteral("HFACTURARALBARANESCOMPRAS"));
    setWindowTitle(QStringLiteral("Facturar Albaranes Compras"));

    CreaAcciones();
    // The menu combo carries three entries, matching the three actions made just before.
    MCFacturarAlbaranesCompras =
        CreaMarco(QStringLiteral("Facturar Albaranes Compras"), "MCFacturarAlbaranesCompras",
                  QStringLiteral("&Menu Facturación"),
                  {QStringLiteral("Generales"), QStringLiteral("Particulares"), QStringLiteral("Buscar Proveedores")});
    CreaPaginas(CreaPaginaGeneral());
    CreaPaginaParticular();
    CreaPaginaPeriodo();
    PFacturarAlbaranes->setCurrentWidget(TGeneral);
    resize(760, 520);

    // CargaListas fills CFormaPago and CargaOpciones fills Serie2, which are not on the general
    // page. Both therefore run only after every page is built.
    CargaListas();
    CargaOpciones();
    RecuperaFiltros();

    connect(FBProcesar, &QPushButton::clicked, this, &THFACTURARALBARANESCOMPRAS::FBProcesarClick);
    connect(BParticulares, &QPushButton::clicked, this, &THFACTURARALBARANESCOMPRAS::FacturarParticularExecute);
    // Makes one search handler per date field. When AbreFecha is set and returns true, the date
    // chosen, Entorno().FechaBusqueda, goes into that field. The text is selected either way.
    const auto fecha = [this](TIBEditGet* e) {
        return [this, e](QObject*) {
            if (AbreFecha && AbreFecha()) e->setText(Entorno().FechaBusqueda);
            e->selectAll();
        };
    };
    EFechaD->AlBuscar = fecha(EFechaD);
    EFechaH->AlBuscar = fecha(EFechaH);
    EFechaEntrada->AlBuscar = fecha(EFechaEntrada);
    // The default supplier search opens THBUSCARGENERAL over this form; tests replace it.
    AbreBusquedaProveedores = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    EAlbaranD->setFocus(Qt::OtherFocusReason);
}

// done also closes XReubicar; this covers a form destroyed without being closed.
THFACTURARALBARANESCOMPRAS::~THFACTURARALBARANESCOMPRAS() {
    if (XReubicar) XReubicar->close();
}

void THFACTURARALBARANESCOMPRAS::CreaAcciones() {
    FacturarGeneral = Accion("FacturarGeneral", QStringLiteral("Generales"), {}, [this] { FacturarGeneralExecute(); });
    FacturarParticular =
        Accion("FacturarParticular", QStringLiteral("Particulares"), {}, [this] { FacturarParticularExecute(); });
    Proveedores = Accion("Proveedores", QStringLiteral("Buscar Proveedores"), QKeySequence(Qt::CTRL | Qt::Key_B),
                         [this] { ProveedoresExecute(); });
}

QWidget* THFACTURARALBARANESCOMPRAS::CreaPaginaGeneral() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TGeneral"));
    EAlbaranD = Campo(p, "EAlbaranD", tpSerie, tpDesde);
    EAlbaranH = Campo(p, "EAlbaranH", tpSerie, tpHasta);
    ECodigoD = Campo(p, "ECodigoD", tpCliProInt, tpDesde, QStringLiteral("###########"));
    ECodigoH = Campo(p, "ECodigoH", tpCliProInt, tpHasta, QStringLiteral("###########"));
    EFechaD = Campo(p, "EFechaD", tpFecha4, tpDesde, QStringLiteral("##/##"));
    EFechaH = Campo(p, "EFechaH", tpFecha4, tpHasta, QStringLiteral("##/##"));
    EFechaEntrada = Campo(p, "EFechaEntrada", tpFecha4, tpDesde, QStringLiteral("##/##"));
    Serie = Campo(p, "Serie", tpSinPicture, tpSinPeticion);
    // The series is a single character, with no picture and no request.
    Serie->setMaxLength(1);
    CAlmacenes = Combo(p, "CAlmacenes");
    ColocaPaginaGeneral(p, {{QStringLiteral("Albaranes"), EAlbaranD, EAlbaranH},
                            {QStringLiteral("Código"), ECodigoD, ECodigoH},
                            {QStringLiteral("Fecha Albaranes"), EFechaD, EFechaH},
                            {QStringLiteral("Almacen"), CAlmacenes},
                            {QStringLiteral("Fecha Factura"), EFechaEntrada},
                            {QStringLiteral("Serie Facturación"), Serie}});
    return p;
}

// ---------------------------------------------------------------------------------------------
// Lists and options

void THFACTURARALBARANESCOMPRAS::CargaListas() {
    CAlmacenes->Limpia();
    CAlmacenes->addItem(QStringLiteral("Todos"));
    CAlmacenes->ListaCodigos << QStringLiteral("0");
    CFormaPago->Limpia();
    CFormaPago->addItem(QStringLiteral("La del Documento"));
    CFormaPago->ListaCodigos << QString();
    try {
        for (const TCodigoLista& a : ListasCompras::Almacenes()) {
            CAlmacenes->addItem(a.Denominacion);
            CAlmacenes->ListaCodigos << a.Codigo;
        }
        for (const TCodigoLista& fp : ListasCompras::FormasPago()) {
            CFormaPago->addItem(fp.Denominacion);
            CFormaPago->ListaCodigos << fp.Codigo;
        }
    } catch (const fb::Error& e) {
        // The form still opens, with "Todos" and the notes' own payment methods only: the user learns why.
        qCWarning(lcCompras, "Facturar albaranes compras: listas sin cargar: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    // Index 0 is selected whether or not the lists loaded.
    CAlmacenes->setCurrentIndex(0);
    CFormaPago->setCurrentIndex(0);
}

// On a read error o keeps its defaults, so ModoConfirmacion and the series come from a
// default-built TOpcionesFacturacionCompras.
void THFACTURARALBARANESCOMPRAS::CargaOpciones() {
    TOpcionesFacturacionCompras o;
    try {
        o = FacturacionCompras::DelPrograma().Opciones();
    } catch (const fb::Error& e) {
        // The series stays empty for the user to type; a configured one is never taken unseen.
        qCWarning(lcCompras, "Opciones de facturación de compras sin leer: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    ModoConfirmacion = o.Confirmacion;
    // A series fixed by the settings is not typed.
    for (TIBEditGet* e : {Serie, Serie2}) {
        // Both series fields, on the general and the supplier page, take the same value. Each is
        // editable only while that value is blank.
        e->setText(o.Serie.trimmed());
        e->setEnabled(o.Serie.trimmed().isEmpty());
    }
}

// The general page's ranges, warehouse and invoice date are listed; the series and the supplier
// page are not.
core::ComponentesFormulario THFACTURARALBARANESCOMPRAS::Componentes() const {
    return {QStringLiteral("HFACTURARALBARANESCOMPRAS"),
            {EAlbaranD, EAlbaranH, ECodigoD, ECodigoH, EFechaD, EFechaH, CAlmacenes, EFechaEntrada}};
}

// ---------------------------------------------------------------------------------------------
// The run

TFiltroFacturacionCompras THFACTURARALBARANESCOMPRAS::Filtro() const {
    // Texts are trimmed except the series, which passes as typed. Supplier codes and the warehouse
    // go through TextoToEntero, the warehouse from the selected item's code.
    TFiltroFacturacionCompras f;
    f.AlbaranD = EAlbaranD->text().trimmed();
    f.AlbaranH = EAlbaranH->text().trimmed();
    f.CodigoD = FuncionesTexto::TextoToEntero(ECodigoD->text());
    f.CodigoH = FuncionesTexto::TextoToEntero(ECodigoH->text());
    f.FechaD = EFechaD->text().trimmed();
    f.FechaH = EFechaH->text().trimmed();
    f.Almacen = qint32(FuncionesTexto::TextoToEntero(CAlmacenes->CodigoSeleccionado()));
    f.FechaEntrada = EFechaEntrada->text().trimmed();
    f.Serie = Serie->text();
    return f;
}

void THFACTURARALBARANESCOMPRAS::FBProcesarClick() {
    const TFiltroFacturacionCompras filtro = Filtro();
    const QString rechazo = FacturacionCompras::DelPrograma().Valida(filtro);
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        // The rejection text decides the focus: the series message goes to Serie, the invoice-date
        // message to EFechaEntrada, and any other to EFechaD.
        TIBEditGet* campo = rechazo == FacturacionCompras::kSerieIncorrecta          ? Serie
                            : rechazo == FacturacionCompras::kFechaEntradaIncorrecta ? EFechaEntrada
                                                                                     : EFechaD;
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    setCursor(Qt::WaitCursor);
    TResultadoFacturacionCompras r;
    try {
        r = FacturacionCompras::DelPrograma().FacturaAlbaranesBloque(filtro);
    } catch (const fb::Error& e) {
        // The cursor is restored before the message. Nothing is confirmed or saved after a failed
        // run.
        unsetCursor();
        core::mensaje(core::TipoMensaje::Error, e.message());
        return;
    }
    unsetCursor();
    // The confirmation sees committed entries: it opens after the run, not in the middle of it.
    ConfirmaEntradas(r.Entradas);
    core::mensaje(core::TipoMensaje::Aviso, r.Aviso());
    // Filters are saved only after a run that did not throw.
    GuardaFiltros();
}

void THFACTURARALBARANESCOMPRAS::ConfirmaEntradas(const QStringList& Entradas) {
    // Opens the registered confirmation form through its "CargaEntradas" with batches from
    // TandasConfirmacion. The two flags ask for entry by entry or only at the end; any other mode
    // passes both false.
    Confirma(QStringLiteral("THCONFIRMARFACTURACIONCOMPRAS"), "CargaEntradas",
             TandasConfirmacion(Entradas, ModoConfirmacion == ConfirmacionCompras::EntradaAEntrada,
                                ModoConfirmacion == ConfirmacionCompras::SoloAlFinal));
}

// ---------------------------------------------------------------------------------------------
// Pages, keys, searches, closing

void THFACTURARALBARANESCOMPRAS::ProveedoresExecute() {
    // Focus is read before the search opens, because the search takes it. With no search set,
    // Ctrl+B does nothing, and a cancelled search leaves everything as it was.
    QWidget* foco = focusWidget();
    if (!AbreBusquedaProveedores) return;
    if (foco == ECodigoD || foco == ECodigoH) {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaProveedores;
        p.ProveedorBusqueda = qint32(FuncionesTexto::TextoToEntero(static_cast<TIBEditGet*>(foco)->text()));
        const auto r = AbreBusquedaProveedores(p);
        if (!r) return;
        // A non-zero EnteroBusqueda wins over ProveedorBusqueda. For example, EnteroBusqueda 0
        // with ProveedorBusqueda 120 gives 120.
        const qint32 codigo = r->EnteroBusqueda ? r->EnteroBusqueda : r->ProveedorBusqueda;
        // Filling "from" also fills "to", so the range becomes that one supplier. Filling "to"
        // touches only itself.
        if (foco == ECodigoD) ECodigoH->setText(QString::number(codigo));
        static_cast<TIBEditGet*>(foco)->setText(QString::number(codigo));
        static_cast<TIBEditGet*>(foco)->selectAll();
        desdeProveedor_ = codigo;
    } else if (foco == BProveedores) {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaProveedores;
        const auto r = AbreBusquedaProveedores(p);
        if (!r) return;
        desdeProveedor_ = r->EnteroBusqueda ? r->EnteroBusqueda : r->ProveedorBusqueda;
        CargaProveedores();
    }
}

// Back from the page of one supplier, the user types the ranges again.
void THFACTURARALBARANESCOMPRAS::VueltaGeneral() { EAlbaranD->setFocus(Qt::OtherFocusReason); }

// cerrada_ makes the close of XReubicar run once, whether the form is accepted or rejected.
void THFACTURARALBARANESCOMPRAS::done(int r) {
    if (!cerrada_) {
        cerrada_ = true;
        if (XReubicar) XReubicar->close();
    }
    QDialog::done(r);
}

// Registers the form under its class name, so the forms registry can create it by that name.
void RegistraTHFACTURARALBARANESCOMPRAS() {
    RegistroFormularios::instancia().RegistraForma<THFACTURARALBARANESCOMPRAS>(
        QStringLiteral("THFACTURARALBARANESCOMPRAS"));
}
