/*
 * Builds and runs the listing of outputs to third parties: a single page with its tab bar hidden,
 * holding typed ranges for outputs, dates, suppliers, customers and articles, plus an order list.
 * The constructor sets the output chooser and then calls CreaControles and FormCreate. An event
 * filter on three bound fields fills in a default value when EsIntro accepts an event on one of
 * them. FBProcesarClick turns the fields into a SalidasTerceros::Filtro, stops on an invalid date,
 * and passes the filter and two caption lists to SalidasTerceros::Lista, showing any exception to
 * the user. RegistraTLSALIDASTERCEROS registers the form by class name.
 */
#include "ClienteServidor/Facturacion/stock/TLSALIDASTERCEROS.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/stock/SalidasTerceros.h"
#include "ClienteServidor/Facturacion/shell/ListadosPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/stock/CamposSerieTerceros.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/RangosListado.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

using namespace CamposSerieTerceros;

TLSALIDASTERCEROS::TLSALIDASTERCEROS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LSALIDASTERCEROS"));
    setWindowTitle(QStringLiteral("Estadísticas SalidasTerceros"));
    // By default the user's output dialog chooses the output, and that chooser is passed to
    // SalidasTerceros::Lista on every run.
    EligeSalida = listados::SalidaDelUsuario();
    CreaControles();
    FormCreate();
}

void TLSALIDASTERCEROS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(EtiquetaCabecera(this, QStringLiteral("Listado Salidas Terceros"), "Etiqueta"));
    PListado = new TIBPaginaControlGet(this);
    PListado->setObjectName(QStringLiteral("PListado"));
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabSalidasTerceros"));
    COrden = Lista(p, "COrden");
    FBProcesar = Boton(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = Boton(p, "FBVolver", QStringLiteral("&Cerrar"));

    // Bounds typed, never searched; an empty one is "not given" unless said otherwise.
    const auto rango = [](const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta, TTipoPicture Picture,
                          bool Blanco) {
        montaje::FilaRango f{Titulo, Desde, Hasta, Picture, montaje::OpcionesCampo().Blanco(Blanco).AnchoMinimo(140)};
        f.ConPeticion = false;
        return f;
    };
    // PaginaEnMarco frames the page with the two buttons and returns the grid; the ranges start at
    // row 1.
    QGridLayout* g = montaje::PaginaEnMarco(p, QStringLiteral(" Obligatorios "), {FBProcesar, FBVolver}, true);
    // MontaRangos returns the next free row, which is where the order list goes.
    const int orden = montaje::MontaRangos(
        p, g, 1,
        {rango(QStringLiteral("Salidas"), {"ESalidaD", &ESalidaD}, {"ESalidaH", &ESalidaH}, tpSerie, true),
         rango(QStringLiteral("Fechas"), {"EFechaD", &EFechaD}, {"EFechaH", &EFechaH}, tpFecha6, false),
         rango(QStringLiteral("Proveedores"), {"ECodigoProveedorD", &ECodigoProveedorD},
               {"ECodigoProveedorH", &ECodigoProveedorH}, tpCliProInt, false),
         rango(QStringLiteral("Clientes"), {"ECodigoClienteD", &ECodigoClienteD}, {"ECodigoClienteH", &ECodigoClienteH},
               tpCliProInt, false),
         rango(QStringLiteral("Articulos"), {"EArticuloD", &EArticuloD}, {"EArticuloH", &EArticuloH}, tpSinPicture, true)},
        {COrden, FBProcesar, FBVolver});
    // The order list keeps to the width of a bound.
    Fila(g, orden, QStringLiteral("Orden"), COrden);
    PListado->addTab(p, QStringLiteral("Salidas Terceros"));
    PListado->Loaded();
    raiz->addWidget(PListado, 1);

    // Only these three fields get the filter, one for each of the key handlers below.
    for (TIBEditGet* e : {ESalidaD, ESalidaH, EArticuloH}) e->installEventFilter(this);
    connect(FBProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
}

void TLSALIDASTERCEROS::FormCreate() {
    PListado->tabBar()->hide();
    PListado->setCurrentIndex(0);
    COrden->clear();
    COrden->addItems({QStringLiteral("Salida"), QStringLiteral("Fecha"), QStringLiteral("Proveedor"),
                      QStringLiteral("Cliente"), QStringLiteral("Articulo")});
    COrden->setCurrentIndex(0);
}

bool TLSALIDASTERCEROS::eventFilter(QObject* objeto, QEvent* e) {
    // The event is not consumed: after the default is filled, it still goes on to
    // QDialog::eventFilter.
    if (EsIntro(e)) {
        if (objeto == ESalidaD) ESalidaDKeyDown();
        if (objeto == ESalidaH) ESalidaHKeyDown();
        if (objeto == EArticuloH) EArticuloHKeyDown();
    }
    return QDialog::eventFilter(objeto, e);
}

void TLSALIDASTERCEROS::ESalidaDKeyDown() { PorDefecto(ESalidaD, QStringLiteral("000001")); }
void TLSALIDASTERCEROS::ESalidaHKeyDown() { PorDefecto(ESalidaH, QStringLiteral("Z99999")); }
// Only the upper article bound gets a default; EArticuloD stays as typed.
void TLSALIDASTERCEROS::EArticuloHKeyDown() { PorDefecto(EArticuloH, QString(15, u'Z')); }

void TLSALIDASTERCEROS::FBProcesarClick() {
    SalidasTerceros::Filtro f;
    f.SalidaD = ESalidaD->text().trimmed();
    f.SalidaH = ESalidaH->text().trimmed();
    // Each typed date is read within the current period TAp().Periodo; text it cannot read gives
    // an invalid QDate.
    f.FechaD = FechasCompras::DelPeriodo(EFechaD->text(), TAp().Periodo);
    f.FechaH = FechasCompras::DelPeriodo(EFechaH->text(), TAp().Periodo);
    // Either invalid date stops the run before anything is listed, with focus on the first bad
    // field. An invalid FechaD focuses EFechaD, otherwise EFechaH.
    if (!f.FechaD.isValid() || !f.FechaH.isValid()) {
        core::mensaje(core::TipoMensaje::Aviso, SalidasTerceros::kFechaIncorrecta);
        (f.FechaD.isValid() ? EFechaH : EFechaD)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Codes are passed as converted, with no widening of empty bounds.
    f.ProveedorD = FuncionesTexto::TextoToEntero(ECodigoProveedorD->text());
    f.ProveedorH = FuncionesTexto::TextoToEntero(ECodigoProveedorH->text());
    f.ClienteD = FuncionesTexto::TextoToEntero(ECodigoClienteD->text());
    f.ClienteH = FuncionesTexto::TextoToEntero(ECodigoClienteH->text());
    f.ArticuloD = EArticuloD->text().trimmed();
    f.ArticuloH = EArticuloH->text().trimmed();
    // qBound keeps the cast inside the five orders, so -1 from an empty list becomes 0.
    f.Ordenado = static_cast<SalidasTerceros::Orden>(qBound(0, COrden->currentIndex(), 4));
    // a holds the output, date and supplier bounds and b the article and customer bounds, each as
    // raw untrimmed text behind its caption, passed alongside the filter.
    const QStringList a{QStringLiteral("Salidas:"), ESalidaD->text(),          ESalidaH->text(),
                        QStringLiteral("Fecha:"),   EFechaD->text(),           EFechaH->text(),
                        QStringLiteral("Codigo:"),  ECodigoProveedorD->text(), ECodigoProveedorH->text()};
    const QStringList b{QStringLiteral("Articulos:"), EArticuloD->text(),      EArticuloH->text(),
                        QStringLiteral("Clientes:"),  ECodigoClienteD->text(), ECodigoClienteH->text()};
    try {
        SalidasTerceros::Lista(f, a, b, EligeSalida);
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcStock) << "Listado de salidas a terceros:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// Registers the form under its class name in the form registry.
void RegistraTLSALIDASTERCEROS() {
    RegistroFormularios::instancia().RegistraForma<TLSALIDASTERCEROS>(QStringLiteral("TLSALIDASTERCEROS"));
}
