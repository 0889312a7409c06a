// The move of pending purchase delivery notes to the neighbouring period: the list with the user's
// marks, the mark flipped by Space or a double click, and the two period buttons.
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/FacturacionParticular.h"
#include "ClienteServidor/Facturacion/negocio/ReubicacionAlbaranes.h"
#include "ClienteServidor/Facturacion/negocio/ReubicacionCompras.h"
#include "ClienteServidor/Facturacion/negocio/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THFACTURARALBARANESCOMPRAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/RejillaConsulta.h"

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
    BAlbaranesReubicar = RejillaConsulta(p, "BAlbaranesReubicar", SAlbaranesPendientes,
                                         {{"PERIODO", "Periodo", 60},
                                          {"ALBARAN", "Albarán", 80},
                                          {"FECHAALB", "Fecha", 90},
                                          {"CODIGO", "Código", 80},
                                          {"DENOMINACION", "Denominación", 260},
                                          {"FORMAPAGO", "Fp", 40},
                                          {"REPRESENTANTE", "Re", 40},
                                          {"ALMACEN", "Al", 40},
                                          {"SELECCION", "S", 30}});
    // This user's mark is a ticked box; another user's mark shows blank and is not his to move.
    BAlbaranesReubicar->OnDrawColumnCell = [this](QObject*, QPainter* pintor, const QRect& r, int, TColumn* c,
                                                  const QStyleOptionViewItem& e) {
        if (!c || c->FieldName.toUpper() != QLatin1String("SELECCION")) {
            BAlbaranesReubicar->DibujoDefectoCelda(pintor, e, e.index);
            return;
        }
        const qint64 valor = e.index.data().toString().trimmed().toLongLong();
        if (valor != 0 && !FacturacionParticular::Marcada(valor, TAp().CodigoUsuario)) {
            QStyleOptionViewItem fondo(e);
            fondo.text.clear();
            BAlbaranesReubicar->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &fondo, pintor,
                                                       BAlbaranesReubicar);
            return;
        }
        BAlbaranesReubicar->DibujaCasilla(pintor, r, e, valor != 0);
    };
    BAlbaranesReubicar->installEventFilter(this);
    BAlbaranesReubicar->OnDblClick = [this](QObject*) { MarcaAlbaranesReubicar(); };
    BAnteriorPeriodo = BotonFormulario(p, "BAnteriorPeriodo", QStringLiteral("Anterior"));
    BSiguientePeriodo = BotonFormulario(p, "BSiguientePeriodo", QStringLiteral("Siguiente"));
    for (QPushButton* b : {BAnteriorPeriodo, BSiguientePeriodo}) b->setMinimumSize(120, 34);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BAnteriorPeriodo);
    botones->addStretch(1);
    botones->addWidget(BSiguientePeriodo);
    auto* l = new QVBoxLayout(p);
    l->addWidget(BAlbaranesReubicar, 1);
    l->addLayout(botones);
    connect(BAnteriorPeriodo, &QPushButton::clicked, this, &THFACTURARALBARANESCOMPRAS::BAnteriorPeriodoClick);
    connect(BSiguientePeriodo, &QPushButton::clicked, this, &THFACTURARALBARANESCOMPRAS::BSiguientePeriodoClick);
}

void THFACTURARALBARANESCOMPRAS::CargaAlbaranesSinFacturar() {
    const QString periodo = TAp().Periodo;
    BAnteriorPeriodo->setText(ReubicacionAlbaranes::PeriodoAnterior(periodo));
    BSiguientePeriodo->setText(ReubicacionAlbaranes::PeriodoSiguiente(periodo));
    // Without a neighbouring year there is nowhere to move to.
    BAnteriorPeriodo->setEnabled(!BAnteriorPeriodo->text().isEmpty());
    BSiguientePeriodo->setEnabled(!BSiguientePeriodo->text().isEmpty());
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
        ReubicacionCompras::CambiaMarcas(documentos, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcCompras, "Marcas de reubicación sin cambiar: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
    BAlbaranesReubicar->ClearSelectedRows();
    CargaAlbaranesSinFacturar();
}

void THFACTURARALBARANESCOMPRAS::MueveAlbaranes(const QString& Destino) {
    try {
        const QString rechazo = ReubicacionCompras::MueveAlbaranes(TAp().Periodo, Destino, TAp().CodigoUsuario);
        if (!rechazo.isEmpty()) core::mensaje(core::TipoMensaje::Error, rechazo);
    } catch (const fb::Error& e) {
        qCWarning(lcCompras, "Albaranes de compras sin mover a %s, nada cambiado: %s", qUtf8Printable(Destino),
                  qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, FacturacionParticular::kCancelada);
    }
    CargaAlbaranesSinFacturar();
}

void THFACTURARALBARANESCOMPRAS::BAnteriorPeriodoClick() { MueveAlbaranes(BAnteriorPeriodo->text()); }

void THFACTURARALBARANESCOMPRAS::BSiguientePeriodoClick() { MueveAlbaranes(BSiguientePeriodo->text()); }
