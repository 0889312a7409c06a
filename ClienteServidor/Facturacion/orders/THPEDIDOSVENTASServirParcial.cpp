// The sales order screen's serve page: the lines with the units the next delivery note or
// purchase order takes, its pop-up menu and the pending-orders switch, the order status page with
// the purchase-order lines raised for the order; and the set-up of the production and order-file
// commands (THPEDIDOSVENTASProduccion.cpp, THPEDIDOSVENTASDocumentoExt.cpp).
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ConsultasPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirParcialPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Returns an empty string when there is no header row or no such field. The value is trimmed;
// nulls are not treated separately.
QString TextoCabecera(const char* campo) {
    const TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (!cab.active() || cab.isEmpty()) return {};
    const fb::Field* f = cab.findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}

// Reads the current line of the lines dataset; a missing or null field counts as 0.
double NumeroLinea(const char* campo) {
    const TIBDataGet& lin = DMPedidos().FLinPedidosVentas;
    const fb::Field* f = lin.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}

// Production handling applies when either the production option or the ceramic-moulds option is
// on.
bool ConProduccion() {
    return FuncionesTexto::EsSi(OpModulos().ProduccionPR) || FuncionesTexto::EsSi(OpModulos().MoldesCeramicosPR);
}

// The lines of the current header by another statement; the grid keeps its master.
void AbreLineasCon(const QStringList& sql) {
    // The lines get the new statement, but are reopened only while the header is active, so they
    // keep following it.
    TIBDataGet& lin = DMPedidos().FLinPedidosVentas;
    pedidos::ConsultasPedidos::SeleccionaLineas(lin, sql);
    if (DMPedidos().FCabPedidosVentas.active()) lin.open();
}

// A grid column as a field, a UTF-8 title, a width in pixels, and whether the user may edit it.
struct ColumnaServir {
    const char* Campo;
    const char* Titulo;
    int Ancho;
    bool Editable;
};

// Holds the columns for both serve modes; ServirParaVentas and ServirParaCompras hide one pair and
// show the other. Only SERVIDAS and APEDIR are editable.
constexpr ColumnaServir kServir[] = {
    {"PARTIDA", "Partida", 70, false},          {"PRODUCTO", "Producto", 80, false},
    {"ARTICULO", "Articulo", 90, false},        {"DENOMINACION", "Denominación", 220, false},
    {"SERVIDAS", "Servir Un.", 70, true},       {"APEDIR", "Pedir", 60, true},
    {"UNIDADES", "Unid.", 60, false},           {"PEDIDAS", "Pedidas", 60, false},
    {"PEDIDASPROVEEDOR", "Pedidas", 60, false}, {"UNIDADESA", "Ancho", 60, false},
    {"UNIDADESB", "Largo", 60, false},          {"TONO", "Color", 60, false}};

// The order-status columns; all of them are read-only.
constexpr ColumnaServir kEstado[] = {
    {"PEDIDO", "Pedido", 60, false},           {"FECHAPEDIDO", "Fecha", 70, false},
    {"FECHAENTREGAPEDIDO", "Entrega", 70, false}, {"CODIGO", "Código", 60, false},
    {"DENOMINACION", "Denominación", 180, false}, {"ARTICULO", "Articulo", 90, false},
    {"NOMBREARTICULO", "Nombre Articulo", 180, false}, {"UNIDADES", "Pend.", 60, false},
    {"PEDIDAS", "Pedid.", 60, false}};

// Replaces every column of the grid with the table's, in table order, and refreshes the grid once
// at the end.
template <size_t N>
void Columnas(TIBGridGet& g, const ColumnaServir (&c)[N]) {
    g.Columns.Clear();
    for (const ColumnaServir& x : c) {
        TColumn* col = g.Columns.Add(QLatin1String(x.Campo), QString::fromUtf8(x.Titulo), x.Ancho);
        col->ReadOnly = !x.Editable;
    }
    g.RefrescaColumnas();
}

// The figures of the current line shown over the serve grid.
QFrame* PanelLinea(QWidget* padre, FuenteDatos* fuente) {
    // Each field takes one grid column, with its title in row 0 and a read-only, unfocusable field
    // under it in row 1.
    auto* panel = new QFrame(padre);
    panel->setObjectName(QStringLiteral("PDatosServir"));
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(2, 0, 2, 0);
    const std::pair<const char*, const char*> campos[] = {{"FACTOR", "Factor"}, {"TONO", "Tono"},
                                                          {"CALIBRE", "Calibre"}, {"METROSCUADRADOS", "M2"},
                                                          {"PIEZAS", "Piezas"}, {"CAJAS", "Cajas"},
                                                          {"PALETS", "Palets"}, {"PESO", "Peso"}};
    int columna = 0;
    for (const auto& [campo, titulo] : campos) {
        auto* t = new QLabel(QString::fromUtf8(titulo), panel);
        t->setAlignment(Qt::AlignCenter);
        auto* e = new TIBGet(panel);
        // Each field is named EServir followed by its field name, e.g. EServirPESO.
        e->setObjectName(QLatin1String("EServir") + QLatin1String(campo));
        e->PintaTitulo = false;
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // Bound to the given source, so the panel follows the current line.
        e->PonDataSource(fuente);
        e->PonDataField(QLatin1String(campo));
        g->addWidget(t, 0, columna);
        g->addWidget(e, 1, columna++);
    }
    return panel;
}

}  // namespace

void THPEDIDOSVENTAS::PreparaServirParcial() {
    // The serve grid edits the screen's lines: what it posts is saved as the line grid saves.
    Columnas(*BServirPedido, kServir);
    BServirPedido->SetDataSource(SLinPedidosVentas);
    BServirPedido->TipoInsercion = tiInsert;
    BServirPedido->TipoEdicion = teRapida;
    BServirPedido->CancelaAlDesenfocar = false;
    // Rejecting a SERVIDAS value sets Valid to false. Valor is passed on by value, so the check
    // never changes the typed number.
    BServirPedido->AlValidarCampo = [this](QObject*, const QString& Campo, double& Valor, int, const QString&) {
        if (!BServirPedidoAlValidarCampo(Campo, Valor)) BServirPedido->Valid = false;
    };
    BServirPedido->DespuesEditar = [this](QObject*) { BServirPedidoDespuesEditar(); };
    // A post from this grid is saved with GrabaLinea on the order's lines dataset.
    BServirPedido->AlPost = [](QObject*) { PedidosVentas::DeModulos().GrabaLinea(DMPedidos().FLinPedidosVentas); };
    connect(BServirPedido->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int seccion) {
        // A header click passes the column's title, which chooses the ordering statement in
        // BServirPedidoTitleClick.
        if (TColumn* c = BServirPedido->Columns.Items(seccion)) BServirPedidoTitleClick(c->Title.Caption);
    });
    auto* pagina = static_cast<QVBoxLayout*>(TabServirPedido->layout());
    // The line panel goes at the top of the page and the line text at position 2.
    pagina->insertWidget(0, PanelLinea(TabServirPedido, SLinPedidosVentas));
    auto* texto = new TIBGet(TabServirPedido);
    texto->setObjectName(QStringLiteral("ETextoServir"));
    texto->PintaTitulo = false;
    texto->setReadOnly(true);
    texto->setFocusPolicy(Qt::NoFocus);
    texto->PonDataSource(SLinPedidosVentas);
    texto->PonDataField(QStringLiteral("TEXTO"));
    pagina->insertWidget(2, texto);

    // The status page lists on a transaction of its own; before its first use it lists nothing.
    XEstadoPedido = negocio::ListaPropia(DMFactu().DataFactu);
    XEstadoPedido->setObjectName(QStringLiteral("XEstadoPedido"));
    ServirParcialPedidos::PreparaEstado(*XEstadoPedido);
    auto* fuente = new FuenteDatos(this);
    fuente->setObjectName(QStringLiteral("SEstadoPedido"));
    fuente->setDataSet(XEstadoPedido.get());
    BEstadoPedido = new TIBGridGet(TabEstadoPedido);
    BEstadoPedido->setObjectName(QStringLiteral("BEstadoPedido"));
    Columnas(*BEstadoPedido, kEstado);
    BEstadoPedido->SetDataSource(fuente);
    BEstadoPedido->ReadOnly = true;
    BEstadoPedido->TipoEdicion = teConsulta;
    BEstadoPedido->Loaded();
    TabEstadoPedido->layout()->addWidget(BEstadoPedido);

    // The pop-up menu of the serve button.
    MVentasCompras = new QMenu(this);
    MVentasCompras->setObjectName(QStringLiteral("MVentasCompras"));
    MVentasCompras->addAction(MPendientesServir);
    MVentasCompras->addSeparator();
    MVentasCompras->addAction(QStringLiteral("Unidades Parciales ALBARÁN VENTAS"), this, [this] { MParaVENTASClick(); })
        ->setObjectName(QStringLiteral("MParaVENTAS"));
    MVentasCompras->addAction(QStringLiteral("Unidades parciales PEDIDO COMPRAS"), this, [this] { MParaCOMPRASClick(); })
        ->setObjectName(QStringLiteral("MParaCOMPRAS"));
    MVentasCompras->addSeparator();
    MVentasCompras->addAction(QStringLiteral("Generar ALBARÁN VENTAS"), this, [this] { GenerarALBARNVENTAS1Click(); })
        ->setObjectName(QStringLiteral("GenerarALBARNVENTAS1"));
    MVentasCompras->addAction(QStringLiteral("Generar PEDIDO COMPRAS"), this, [this] { GenerarPedidoCompras1Click(); })
        ->setObjectName(QStringLiteral("GenerarPedidoCompras1"));
    // The check mark is the handler's to flip, and only on sales orders.
    connect(MPendientesServir, &QAction::triggered, this, [this](bool marcada) {
        MPendientesServir->setChecked(!marcada);
        MPendientesServirClick();
    });
    connect(SBServirPedidoParcial, &QToolButton::clicked, this, [this] { SBServirPedidoParcialClick(); });
    auto* servir = new QAction(QStringLiteral("Servir Pedido "), this);
    servir->setObjectName(QStringLiteral("ServirPedido"));
    addAction(servir);
    connect(servir, &QAction::triggered, this, [this] { ServirPedidoExecute(); });

    // The header grid's cell painting goes to BCabPedidosVentasDrawColumnCell.
    BCabPedidosVentas->OnDrawColumnCell = [this](QObject*, QPainter* p, const QRect& r, int col, TColumn* c,
                                                 const QStyleOptionViewItem& e) {
        BCabPedidosVentasDrawColumnCell(p, r, col, c, e);
    };

    ConectaAccion(QStringLiteral("Estado Pedido"), [this] { AEstadoPedidoExecute(); });
    ConectaAccion(QStringLiteral("Enviar a Producción"), [this] { EnviarAProduccionExecute(); });
    ConectaAccion(QStringLiteral("Aprovisionamiento"), [this] { AprovisionamientoExecute(); });
    ConectaAccion(QStringLiteral("Extraer Documento"), [this] { ExtraerDocumentoExecute(); });
    ConectaAccion(QStringLiteral("Recuperar Documento"), [this] { RecuperarDocumentoExecute(); });
}

void THPEDIDOSVENTAS::SBServirPedidoParcialClick() {
    // The menu opens at the bottom-left corner of the button.
    MVentasCompras->popup(SBServirPedidoParcial->mapToGlobal(SBServirPedidoParcial->rect().bottomLeft()));
}

void THPEDIDOSVENTAS::MPendientesServirClick() {
    // Any other order type keeps the switch as it is and reloads nothing.
    if (Estado.TipoPedido != TTipoPedido::Pedido) return;
    MPendientesServir->setChecked(!MPendientesServir->isChecked());
    // The orders are reopened so the switch takes effect.
    AbrePedidos();
}

// Switches the serve grid to sales mode. A second call while the page is already open closes it
// again.
void THPEDIDOSVENTAS::ServirParaVentas() {
    // A header with no order, proforma or reservation number cannot be served.
    if (!ServirParcialPedidos::PuedeServirse(TextoCabecera("Pedido"), TextoCabecera("Proforma"),
                                             TextoCabecera("Reserva"))) {
        core::mensaje(core::TipoMensaje::Aviso, ServirParcialPedidos::TextoSinNumero());
        return;
    }
    BServirPedido->OcultaColumna(QStringLiteral("APEDIR"));
    BServirPedido->OcultaColumna(QStringLiteral("PEDIDASPROVEEDOR"));
    BServirPedido->MuestraColumna(QStringLiteral("PEDIDAS"));
    BServirPedido->MuestraColumna(QStringLiteral("SERVIDAS"));
    try {
        // Leaving the page with production handling reloads all the lines, because the page may
        // have read only those without an article.
        if (PLineas->currentWidget() == TabServirPedido) {
            if (ConProduccion()) RecargaLineas();
            PLineas->setCurrentWidget(TLineas);
            return;
        }
        // With production, the page serves the lines without an article.
        if (ConProduccion()) RecargaLineasSinArticulo();
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: las líneas no se leyeron: %s", qUtf8Printable(core::TextoExcepcion(e)));
        // On a read failure the page stays as it was and does not open.
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return;
    }
    PLineas->setCurrentWidget(TabServirPedido);
    BServirPedido->setFocus();
}

// Purchase mode shows APEDIR and PEDIDASPROVEEDOR in place of the sales pair. It toggles the page
// like ServirParaVentas, but never reloads the lines.
void THPEDIDOSVENTAS::ServirParaCompras() {
    if (!ServirParcialPedidos::PuedeServirse(TextoCabecera("Pedido"), TextoCabecera("Proforma"),
                                             TextoCabecera("Reserva"))) {
        core::mensaje(core::TipoMensaje::Aviso, ServirParcialPedidos::TextoSinNumero());
        return;
    }
    BServirPedido->OcultaColumna(QStringLiteral("PEDIDAS"));
    BServirPedido->OcultaColumna(QStringLiteral("SERVIDAS"));
    BServirPedido->MuestraColumna(QStringLiteral("APEDIR"));
    BServirPedido->MuestraColumna(QStringLiteral("PEDIDASPROVEEDOR"));
    if (PLineas->currentWidget() == TabServirPedido) {
        PLineas->setCurrentWidget(TLineas);
        return;
    }
    PLineas->setCurrentWidget(TabServirPedido);
    BServirPedido->setFocus();
}

bool THPEDIDOSVENTAS::BServirPedidoAlValidarCampo(const QString& Campo, double Valor) {
    // Only SERVIDAS is checked, against the line's Unidades; every other field passes.
    if (Campo.compare(QLatin1String("SERVIDAS"), Qt::CaseInsensitive) != 0) return true;
    if (ServirParcialPedidos::ServidasValidas(Valor, NumeroLinea("Unidades"))) return true;
    core::mensaje(core::TipoMensaje::Aviso, ServirParcialPedidos::TextoMayorQuePendientes());
    return false;
}

void THPEDIDOSVENTAS::BServirPedidoDespuesEditar() {
    // The editor moves on from the first column, as the user would with Enter.
    FuncionesFicheros::PulsaIntro();
    TIBDataGet& lin = DMPedidos().FLinPedidosVentas;
    const double unidades = NumeroLinea("Unidades");
    // A visible APEDIR means purchase mode: the proposal is built from APedir, PedidasProveedor
    // and the line's units.
    if (BServirPedido->EsColumnaVisible(QStringLiteral("APEDIR")))
        lin.fieldByName(QStringLiteral("APedir"))
            .setFloat(ServirParcialPedidos::PropuestaAPedir(NumeroLinea("APedir"), NumeroLinea("PedidasProveedor"),
                                                             unidades));
    // A visible SERVIDAS means sales mode: the proposal is built from Servidas and the line's
    // units.
    if (BServirPedido->EsColumnaVisible(QStringLiteral("SERVIDAS")))
        lin.fieldByName(QStringLiteral("Servidas"))
            .setFloat(ServirParcialPedidos::PropuestaServidas(NumeroLinea("Servidas"), unidades));
}

void THPEDIDOSVENTAS::BServirPedidoTitleClick(const QString& Titulo) {
    const QStringList sql = ServirParcialPedidos::SentenciaLineasPorTitulo(Titulo);
    // A title with no ordering statement leaves the lines as they are.
    if (sql.isEmpty()) return;
    try {
        AbreLineasCon(sql);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: las líneas no se ordenaron: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// Reads every line of the order again with the serve statement.
void THPEDIDOSVENTAS::RecargaLineas() { AbreLineasCon(ServirParcialPedidos::SentenciaLineas()); }

// Reads only the order's lines that have no article, as served with production handling.
void THPEDIDOSVENTAS::RecargaLineasSinArticulo() { AbreLineasCon(ServirParcialPedidos::SentenciaLineasSinArticulo()); }

// Asks for confirmation when the order has temporary articles, then converts it to a delivery
// note. A refusal or a failed check stops before the conversion.
void THPEDIDOSVENTAS::GenerarALBARNVENTAS1Click() {
    const TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (!cab.active() || cab.isEmpty()) return;
    try {
        const double documento = cab.fieldByName(QStringLiteral("Documento")).asFloat();
        if (ServirParcialPedidos::HayArticulosTemporales(DMFactu().DataFactu, documento) &&
            core::mensaje(core::TipoMensaje::Confirmacion, ServirParcialPedidos::TextoTemporales(),
                          core::Botones::SiNo) != core::Respuesta::Si)
            return;
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: Generar Albarán Ventas: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return;
    }
    // The conversion runs outside the try, so its own errors are not caught here.
    ConvertirAlbaranExecute();
}

void THPEDIDOSVENTAS::AEstadoPedidoExecute() {
    // The status page is shown before it is loaded, so a failed load still leaves it shown.
    PLineas->setCurrentWidget(TabEstadoPedido);
    CargaEstadoPedido();
    BEstadoPedido->setFocus();
}

// The status list is opened for the header's order number; with no header row, that number is an
// empty string.
void THPEDIDOSVENTAS::CargaEstadoPedido() { ServirParcialPedidos::AbreEstado(*XEstadoPedido, TextoCabecera("Pedido")); }
