// The move of pending purchase delivery notes to the neighbouring period: the list with the user's
// marks, the mark flipped by Space or a double click, and the two period buttons.
#include <QPushButton>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionParticular.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ReubicacionAlbaranes.h"
#include "ClienteServidor/Facturacion/negocio/compras/ReubicacionCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THFACTURARALBARANESCOMPRAS.h"
#include "ClienteServidor/Facturacion/shell/PaginaCambioPeriodo.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"

namespace {

bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty(); }

double Documento(fb::DataSet& d) { return d.fieldByName(QStringLiteral("DOCUMENTO")).asFloat(); }

}  // namespace

void THFACTURARALBARANESCOMPRAS::CreaPaginaPeriodo() {
    QWidget* p = TabCambioPeriodo;
    XReubicar = negocio::ListaPropia(DMFactu().DataFactu);
    XReubicar->setObjectName(QStringLiteral("XReubicar"));
    SAlbaranesPendientes = new FuenteDatos(this);
    SAlbaranesPendientes->setObjectName(QStringLiteral("SAlbaranesPendientes"));
    SAlbaranesPendientes->setDataSet(XReubicar.get());
    // This user's mark is a ticked box; another user's mark shows blank and is not his to move.
    const TPaginaCambioPeriodo pagina = CreaPaginaCambioPeriodo(
        p, SAlbaranesPendientes,
        {{"PERIODO", "Periodo", 60},
         {"ALBARAN", "Albarán", 80},
         {"FECHAALB", "Fecha", 90},
         {"CODIGO", "Código", 80},
         {"DENOMINACION", "Denominación", 260},
         {"FORMAPAGO", "Fp", 40},
         {"REPRESENTANTE", "Re", 40},
         {"ALMACEN", "Al", 40},
         {"SELECCION", "S", 30}},
        [](qint64 marca) { return !FacturacionParticular::Marcada(marca, TAp().CodigoUsuario); },
        QStringLiteral("Anterior"), QStringLiteral("Siguiente"));
    BAlbaranesReubicar = pagina.Lista;
    BAnteriorPeriodo = pagina.Anterior;
    BSiguientePeriodo = pagina.Siguiente;
    BAlbaranesReubicar->installEventFilter(this);
    BAlbaranesReubicar->OnDblClick = [this](QObject*) { MarcaAlbaranesReubicar(); };
    connect(BAnteriorPeriodo, &QPushButton::clicked, this, &THFACTURARALBARANESCOMPRAS::BAnteriorPeriodoClick);
    connect(BSiguientePeriodo, &QPushButton::clicked, this, &THFACTURARALBARANESCOMPRAS::BSiguientePeriodoClick);
}

void THFACTURARALBARANESCOMPRAS::CargaAlbaranesSinFacturar() {
    const QString periodo = TAp().Periodo;
    PeriodosVecinos(BAnteriorPeriodo, BSiguientePeriodo, ReubicacionAlbaranes::PeriodoAnterior(periodo),
                    ReubicacionAlbaranes::PeriodoSiguiente(periodo));
    TIBDataGet& d = *XReubicar;
    const int fila = d.active() ? d.recNo() : 0;
    try {
        d.close();
        AsignaSentencia(d, ReubicacionCompras::SentenciaSinFacturar(periodo));
        d.open();
        if (fila > 1) {
            d.fetchAllRows();
            d.setRecNo(std::min(fila, d.recordCount()));
        }
    } catch (const fb::Error& e) {
        // The page's one catch: the user is told, and the list shows what it held before.
        qCWarning(lcCompras, "Albaranes de compras sin facturar sin leer: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    BAlbaranesReubicar->viewport()->update();
}

void THFACTURARALBARANESCOMPRAS::MarcaAlbaranesReubicar() {
    TIBDataGet& d = *XReubicar;
    if (!HayFila(d)) return;
    // The current row, or each selected one in the list's order.
    std::vector<double> documentos;
    QList<int> elegidas = BAlbaranesReubicar->SelectedRows();
    if (elegidas.isEmpty()) {
        documentos.push_back(Documento(d));
    } else {
        std::sort(elegidas.begin(), elegidas.end());
        const int actual = d.bookmark();
        for (int f : elegidas) {
            d.gotoBookmark(f);
            documentos.push_back(Documento(d));
        }
        d.gotoBookmark(actual);
    }
    try {
        ReubicacionCompras::CambiaMarcas(DMFactu().DataFactu, documentos, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        // No mark changed: the list and its selection stand for another try.
        qCWarning(lcCompras, "Marcas de reubicación sin cambiar: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    BAlbaranesReubicar->ClearSelectedRows();
    CargaAlbaranesSinFacturar();
}

void THFACTURARALBARANESCOMPRAS::MueveAlbaranes(const QString& Destino) {
    QString rechazo;
    try {
        rechazo = ReubicacionCompras::MueveAlbaranes(DMFactu().DataFactu, TAp().Periodo, Destino, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        // Nothing moved, so the list stands; a failed reload after a move is the list's own message.
        qCWarning(lcCompras, "Albaranes de compras sin mover a %s, nada cambiado: %s", qUtf8Printable(Destino),
                  qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, FacturacionParticular::kCancelada);
        return;
    }
    if (!rechazo.isEmpty()) core::mensaje(core::TipoMensaje::Error, rechazo);
    CargaAlbaranesSinFacturar();
}

void THFACTURARALBARANESCOMPRAS::BAnteriorPeriodoClick() { MueveAlbaranes(BAnteriorPeriodo->text()); }

void THFACTURARALBARANESCOMPRAS::BSiguientePeriodoClick() { MueveAlbaranes(BSiguientePeriodo->text()); }
