/*
 * Dialog that sets the conditions for serving an order, built in code as a page control with its
 * tab bar hidden, so pages change only through code. The caller runs PreparaPedidoVentas, which
 * marks the sales origin and fills the page from the current order header, and then shows the
 * dialog. Every show runs FormActivate, which enables the combos from the sales or purchase
 * options, and the first show also proposes the date and series. Genera checks the date and then
 * branches by origin and type. On success it leaves the new delivery note's number in DMFactu for
 * the next screen.
 */
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ConsultasPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Short local name for the option test used throughout FormActivate.
bool EsSi(const QString& v) { return FuncionesTexto::EsSi(v); }

// A grid of captioned controls, two pairs a row.
class Rejilla {
public:
    // The grid is not attached to any widget. The caller adds g() to a layout.
    explicit Rejilla(QWidget* pagina) : p_(pagina), g_(new QGridLayout) {}
    QGridLayout* g() { return g_; }
    template <class W>
    W* Pon(W* w, const char* nombre, const QString& etiqueta, int fila, int columna, int ancho = 1) {
        w->setObjectName(QLatin1String(nombre));
        // An empty caption adds no label, which leaves that grid cell empty (as for EPedidoPro).
        if (!etiqueta.isEmpty()) {
            auto* l = new QLabel(etiqueta, p_);
            // As buddy, the label's mnemonic moves the focus to the control.
            l->setBuddy(w);
            g_->addWidget(l, fila, columna * 2);
        }
        // ancho 2 spans 3 grid columns. At column 0 the control covers columns 1 to 3, including
        // the second pair's caption cell, as for EDenominacion.
        g_->addWidget(w, fila, columna * 2 + 1, 1, ancho * 2 - 1);
        return w;
    }

private:
    QWidget* p_;
    QGridLayout* g_;
};

// Every field accepts blank input. Read-only ones also get NoFocus, so tabbing skips them.
TIBEditGet* Campo(QWidget* p, TTipoPicture picture = tpSinPicture, bool soloLectura = false) {
    auto* e = new TIBEditGet(p, picture);
    e->PermiteBlanco = true;
    if (soloLectura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

// Not editable, so only listed items can be chosen.
TIBXComboGet* Lista(QWidget* p, const QStringList& items = {}) {
    auto* c = new TIBXComboGet(p);
    c->setEditable(false);
    c->addItems(items);
    return c;
}

QPushButton* Boton(QWidget* p, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, p);
    b->setObjectName(QLatin1String(nombre));
    // With auto-default off, Return in a field reaches eventFilter instead of pressing a button of
    // the dialog.
    b->setAutoDefault(false);
    return b;
}

// Lays the group box and a stretch below it on the page. The box is returned with no layout of its
// own.
QGroupBox* Marco(QWidget* pagina, const QString& titulo) {
    auto* v = new QVBoxLayout(pagina);
    auto* m = new QGroupBox(titulo, pagina);
    v->addWidget(m);
    v->addStretch(1);
    return m;
}

// The "Genera" / "Cerrar" pair that closes every page, to the right.
void PieGeneraCerrar(QVBoxLayout* v, QWidget* p, QPushButton*& genera, const char* nombreGenera,
                     QPushButton*& cerrar, const char* nombreCerrar) {
    genera = Boton(p, nombreGenera, QStringLiteral("Genera"));
    cerrar = Boton(p, nombreCerrar, QStringLiteral("Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(genera);
    botones->addWidget(cerrar);
    v->addLayout(botones);
}

}  // namespace

THALBARANARPEDIDOS::THALBARANARPEDIDOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HALBARANARPEDIDOS"));
    setWindowTitle(QStringLiteral("Condiciones Servir Pedido"));
    auto* raiz = new QVBoxLayout(this);

    auto* cabecera = new QHBoxLayout;
    LTitulo = new QLabel(QStringLiteral("Albaranar Pedidos"), this);
    QFont grande = LTitulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 2);
    LTitulo->setFont(grande);
    cabecera->addWidget(LTitulo, 1);
    auto* condiciones = new QAction(QStringLiteral("Condiciones"), this);
    condiciones->setObjectName(QStringLiteral("Condiciones"));
    // Condiciones brings back the serving page. Extras gets no slot in this constructor.
    connect(condiciones, &QAction::triggered, this, [this] { CondicionesExecute(); });
    auto* extras = new QAction(QStringLiteral("Extras"), this);
    extras->setObjectName(QStringLiteral("Extras"));
    addAction(condiciones);
    addAction(extras);
    // The menu combo lists the dialog's actions by name. Loaded runs after its fields are set.
    MCTabularesVentas = new TIBMenuCombo(this);
    MCTabularesVentas->setObjectName(QStringLiteral("MCTabularesVentas"));
    MCTabularesVentas->Etiqueta = QStringLiteral("&Menu Listado");
    MCTabularesVentas->ActionList = this;
    MCTabularesVentas->Items = {QStringLiteral("Condiciones"), QStringLiteral("Extras")};
    MCTabularesVentas->Loaded();
    cabecera->addWidget(MCTabularesVentas);
    raiz->addLayout(cabecera);

    PAlbaranarPedidos = new TIBPaginaControlGet(this);
    PAlbaranarPedidos->setObjectName(QStringLiteral("PAlbaranarPedidos"));
    PAlbaranarPedidos->setTabPosition(QTabWidget::South);
    raiz->addWidget(PAlbaranarPedidos);
    // The page is created without a parent. addTab reparents it into the page control.
    const auto pagina = [this](const char* nombre, const QString& titulo) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(nombre));
        PAlbaranarPedidos->addTab(w, titulo);
        return w;
    };

    // Serving page.
    TPedidoToAlbaran = pagina("TPedidoToAlbaran", QStringLiteral("PedidoToAlbaran"));
    {
        QGroupBox* m = Marco(TPedidoToAlbaran, QStringLiteral(" Servir Pedido "));
        Rejilla r(m);
        QWidget* p = m;
        EPedido = r.Pon(Campo(p, tpSinPicture, true), "EPedido", QStringLiteral("Pedido/Reserva"), 0, 0);
        EReserva = r.Pon(Campo(p, tpSinPicture, true), "EReserva", QStringLiteral("Pedido"), 0, 1);
        EProforma = r.Pon(Campo(p, tpSinPicture, true), "EProforma", QStringLiteral("Proforma/PedidoPro"), 1, 0);
        EPedidoPro = r.Pon(Campo(p, tpSinPicture, true), "EPedidoPro", QString(), 1, 1);
        ECodigo = r.Pon(Campo(p, tpSinPicture, true), "ECodigo", QStringLiteral("Código"), 2, 0);
        EDenominacion =
            r.Pon(Campo(p, tpSinPicture, true), "EDenominacion", QStringLiteral("Denominación"), 3, 0, 2);
        EFechaPedido = r.Pon(Campo(p, tpSinPicture, true), "EFechaPedido", QStringLiteral("Fecha Pedido"), 4, 0);
        EFechaEntrega =
            r.Pon(Campo(p, tpSinPicture, true), "EFechaEntrega", QStringLiteral("Fecha Entrega"), 4, 1);
        CFormasPago = r.Pon(Lista(p), "CFormasPago", QStringLiteral("Formas Pago"), 5, 0);
        CRepresentante = r.Pon(Lista(p), "CRepresentante", QStringLiteral("Representantes"), 5, 1);
        CAgenciaTTe = r.Pon(Lista(p), "CAgenciaTTe", QStringLiteral("Agencias Ttes."), 6, 0);
        CCentroCoste = r.Pon(Lista(p), "CCentroCoste", QStringLiteral("Centros Coste"), 6, 1);
        CZonaVenta = r.Pon(Lista(p), "CZonaVenta", QStringLiteral("Zonas Venta"), 7, 0);
        ESerieAlbaran = r.Pon(Campo(p), "ESerieAlbaran", QStringLiteral("Serie Albarán"), 8, 0);
        ESerieAlbaran->setMaxLength(1);
        AAlbaran = r.Pon(Campo(p, tpSerie), "AAlbaran", QStringLiteral("Albarán Fijo"), 8, 1);
        EFechaAlbaran = r.Pon(Campo(p, tpFecha4), "EFechaAlbaran", QStringLiteral("Fecha Albarán"), 9, 0);
        ESuAlbaran = r.Pon(Campo(p), "ESuAlbaran", QStringLiteral("Su Albarán"), 9, 1);
        CCompleto = r.Pon(Lista(p), "CCompleto", QStringLiteral("Tipo"), 10, 0);
        // Marco leaves the box without a layout, so the cast gives null and a vertical layout is
        // created here.
        auto* v = qobject_cast<QVBoxLayout*>(m->layout());
        if (!v) {
            v = new QVBoxLayout(m);
        }
        v->addLayout(r.g());
        PieGeneraCerrar(v, p, BGenerar, "BGenerar", BSalir, "BSalir");
    }

    // Supplier-order page.
    TPedidoToPedido = pagina("TPedidoToPedido", QStringLiteral("PedidoToPedido"));
    {
        QGroupBox* m = Marco(TPedidoToPedido, QStringLiteral(" Genera Pedido de Compra "));
        Rejilla r(m);
        ESeriePedidoToPedido = r.Pon(Campo(m), "ESeriePedidoToPedido", QStringLiteral("Serie Pedido"), 0, 0);
        ESeriePedidoToPedido->setMaxLength(1);
        EFechaPedidoToPedido =
            r.Pon(Campo(m, tpFecha4), "EFechaPedidoToPedido", QStringLiteral("Fecha Pedido"), 1, 0);
        EFechaEntregaPedidoToPedido =
            r.Pon(Campo(m, tpFecha6), "EFechaEntregaPedidoToPedido", QStringLiteral("Fecha Entrega"), 1, 1);
        EAtencionPedidoToPedido =
            r.Pon(Campo(m), "EAtencionPedidoToPedido", QStringLiteral("Atención De"), 2, 0, 2);
        CUnidadesPedidoToPedido = r.Pon(Lista(m), "CUnidadesPedidoToPedido", QStringLiteral("Unidades"), 3, 0);
        EPedidoPedidoToPedido = r.Pon(Campo(m, tpSinPicture, true), "EPedidoPedidoToPedido",
                                      QStringLiteral("Pedido / Proforma"), 3, 1);
        auto* v = new QVBoxLayout(m);
        v->addLayout(r.g());
        PieGeneraCerrar(v, m, BProcesaPedidoToPedido, "BProcesaPedidoToPedido", BCerrarPedidoToPedido,
                        "BCerrarPedidoToPedido");
    }

    // Line-to-line page.
    TLineaToLinea = pagina("TLineaToLinea", QStringLiteral("LineaToLinea"));
    {
        // This page has no group box: the grid and buttons go straight onto the page.
        auto* v = new QVBoxLayout(TLineaToLinea);
        QWidget* m = TLineaToLinea;
        Rejilla r(m);
        EAlbaran = r.Pon(Campo(m, tpSerie), "EAlbaran", QStringLiteral("Albarán"), 0, 0);
        EArticulo = r.Pon(Campo(m, tpSinPicture, true), "EArticulo", QStringLiteral("Articulo"), 1, 0);
        EDenominacionLinea =
            r.Pon(Campo(m, tpSinPicture, true), "EDenominacionLinea", QStringLiteral("Denominacion"), 2, 0, 2);
        EFactor = r.Pon(Campo(m, tpSinPicture, true), "EFactor", QStringLiteral("Factor"), 1, 1);
        EMetros = r.Pon(Campo(m, tpDecimal2), "EMetros", QStringLiteral("Metros"), 3, 0);
        EPiezas = r.Pon(Campo(m, tpDecimal2), "EPiezas", QStringLiteral("Piezas"), 3, 1);
        EUbicacion = r.Pon(Campo(m), "EUbicacion", QStringLiteral("Ubicación"), 4, 0);
        EPrecio = r.Pon(Campo(m, tpEuros), "EPrecio", QStringLiteral("Precio"), 5, 0);
        EDescuento = r.Pon(Campo(m, tpEuros), "EDescuento", QStringLiteral("Descuento"), 5, 1);
        v->addLayout(r.g());
        PieGeneraCerrar(v, m, BLineaToLinea, "BLineaToLinea", IBBoton2, "IBBoton2");
        v->addStretch(1);
    }

    // Added with no controls built in this constructor.
    TabComprasToVentas = pagina("TabComprasToVentas", QStringLiteral("ComprasToVentas"));

    TabAbonarVentas = pagina("TabAbonarVentas", QStringLiteral("AbonarVentas"));
    {
        QGroupBox* m = Marco(TabAbonarVentas, QStringLiteral(" Genera Abono de Factura "));
        Rejilla r(m);
        ASerieAbono = r.Pon(Campo(m), "ASerieAbono", QStringLiteral("Serie Abono"), 0, 0);
        ASerieAbono->setMaxLength(1);
        AFechaAbono = r.Pon(Campo(m, tpFecha4), "AFechaAbono", QStringLiteral("Fecha Abono"), 1, 0);
        auto* v = new QVBoxLayout(m);
        v->addLayout(r.g());
        PieGeneraCerrar(v, m, BGeneraAbono, "BGeneraAbono", IBBoton3, "IBBoton3");
    }

    // Creation.
    CCompleto->addItems({QStringLiteral("Completo"), QStringLiteral("Parcial"), QStringLiteral("No Servir")});
    CCompleto->setCurrentIndex(0);
    // With the tab bar hidden, the user cannot switch pages. CondicionesExecute and the code
    // choose the page.
    PAlbaranarPedidos->tabBar()->hide();
    PAlbaranarPedidos->setCurrentWidget(TPedidoToAlbaran);
    // Disabled until FormActivate enables each combo according to the options.
    for (TIBXComboGet* c : {CFormasPago, CRepresentante, CCentroCoste, CAgenciaTTe, CZonaVenta}) c->setEnabled(false);
    // Each list is read from the database separately. One failed read leaves that combo short and
    // shows the error, and the others still load.
    CargaCombo(CFormasPago, pedidos::TListaPedido::FormasPago);
    CargaCombo(CRepresentante, pedidos::TListaPedido::Representantes);
    CargaCombo(CCentroCoste, pedidos::TListaPedido::CentrosCoste);
    CargaCombo(CAgenciaTTe, pedidos::TListaPedido::AgenciasTTe);
    CargaCombo(CZonaVenta, pedidos::TListaPedido::ZonasVenta);
    CUnidadesPedidoToPedido->addItems({QStringLiteral("Completo"), QStringLiteral("Parcial")});
    CUnidadesPedidoToPedido->setCurrentIndex(0);
    ESuAlbaran->setEnabled(false);
    ESerieAlbaran->setFocus();

    connect(BGenerar, &QPushButton::clicked, this, [this] { BGenerarClick(); });
    // Every Cerrar button rejects the dialog.
    for (QPushButton* b : {BSalir, BCerrarPedidoToPedido, IBBoton2, IBBoton3})
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    connect(BProcesaPedidoToPedido, &QPushButton::clicked, this, [this] { BProcesaPedidoToPedidoClick(); });
    EFechaPedido->AlBuscar = [this](QObject*) { BuscaFecha(EFechaPedido, false); };
    EFechaEntrega->AlBuscar = [this](QObject*) { BuscaFecha(EFechaEntrega, false); };
    EFechaAlbaran->AlBuscar = [this](QObject*) { BuscaFecha(EFechaAlbaran, false); };
    // Only while the field has the focus, unlike the other date fields.
    EFechaPedidoToPedido->AlBuscar = [this](QObject*) {
        if (EFechaPedidoToPedido->hasFocus()) BuscaFecha(EFechaPedidoToPedido, false);
    };
    // true asks for the full date, which suits the tpFecha6 field.
    EFechaEntregaPedidoToPedido->AlBuscar = [this](QObject*) { BuscaFecha(EFechaEntregaPedidoToPedido, true); };
    // The dialog filters Return and Enter on the two series fields (see eventFilter).
    ESerieAlbaran->installEventFilter(this);
    ESeriePedidoToPedido->installEventFilter(this);
    ConectaAbono();
    PreparaImpresion();
    ConectaCompras();
    ConectaUbicaciones();
}

// Codes and captions are appended in the same order, so combo index i maps to ListaCodigos[i].
void THALBARANARPEDIDOS::CargaCombo(TIBXComboGet* Combo, pedidos::TListaPedido Tabla) {
    Combo->Limpia();
    try {
        for (const pedidos::TCodigoNombre& f : pedidos::LecturasPedidos(DMFactu().DataFactu).Lista(Tabla)) {
            Combo->ListaCodigos << f.Codigo;
            Combo->addItem(f.Denominacion);
        }
    } catch (const fb::Error& e) {
        // An empty list must not pass for one with nothing to choose.
        qCWarning(lcPedidos, "Lista %s sin cargar: %s", qUtf8Printable(Combo->objectName()),
                  qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
}

// A code that is not in the list gives indexOf -1, which clears the selection. A null header field
// arrives as 0 and ends the same way unless "0" is listed.
void THALBARANARPEDIDOS::PosicionaCombo(TIBXComboGet* Combo, qint64 Codigo) {
    Combo->setCurrentIndex(int(Combo->ListaCodigos.indexOf(QString::number(Codigo))));
}

// FormActivate runs on every show, after the base class has handled the event.
void THALBARANARPEDIDOS::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

void THALBARANARPEDIDOS::FormActivate() {
    const bool servir = PAlbaranarPedidos->currentWidget() == TPedidoToAlbaran;
    // Sales origin follows the CV options. Any other origin follows the CC options and leaves the
    // agency and zone combos in their previous state.
    if (OrigenVentas == 1) {
        const OpcionesVentas& o = OpVentas();
        CFormasPago->setEnabled(EsSi(o.FormaPagoCV));
        CRepresentante->setEnabled(EsSi(o.RepresentanteCV));
        CCentroCoste->setEnabled(EsSi(o.CentroCosteCV));
        CAgenciaTTe->setEnabled(EsSi(o.AgenciaTTeCV));
        CZonaVenta->setEnabled(EsSi(o.ZonaVentaCV));
    } else {
        const OpcionesCompras& o = OpCompras();
        CFormasPago->setEnabled(EsSi(o.FormaPagoCC));
        CRepresentante->setEnabled(EsSi(o.RepresentanteCC));
        CCentroCoste->setEnabled(EsSi(o.CentroCosteCC));
    }
    // Their note number is editable only for a non-sales origin on the serving page.
    ESuAlbaran->setEnabled(OrigenVentas == 0 && servir);
    // Activada_ makes the date and series defaults apply only on the first show.
    if (Activada_) return;
    Activada_ = true;
    if (OrigenVentas == 0 && servir) {
        // The working date loses its slashes and keeps its first four characters, the length the
        // tpFecha4 field takes.
        QString hoy = TAp().FechaTrabajo;
        hoy.remove(QLatin1Char('/'));
        EFechaAlbaran->setText(hoy.left(4));
        EFechaAlbaran->selectAll();
        EFechaAlbaran->setFocus();
        ESerieAlbaran->setText(OpCompras().SeriePedidoAutomatico);
        // With no automatic series in the options, the focus goes to the series instead of the
        // date.
        if (ESerieAlbaran->text().isEmpty()) ESerieAlbaran->setFocus();
    }
}

void THALBARANARPEDIDOS::CondicionesExecute() { PAlbaranarPedidos->setCurrentWidget(TPedidoToAlbaran); }

// The combos give codes as text. toInt turns an empty or non-numeric code into 0.
TCondicionesServir THALBARANARPEDIDOS::CondicionesServir() const {
    TCondicionesServir c;
    c.Serie = ESerieAlbaran->text().trimmed();
    c.AlbaranFijo = AAlbaran->text().trimmed();
    c.FechaAlbaran = EFechaAlbaran->text();
    c.Tipo = CCompleto->currentText();
    c.FormaPago = CFormasPago->CodigoSeleccionado().toInt();
    c.Representante = CRepresentante->CodigoSeleccionado().toInt();
    c.CentroCoste = CCentroCoste->CodigoSeleccionado().toInt();
    c.AgenciaTTe = CAgenciaTTe->CodigoSeleccionado().toInt();
    c.ZonaVenta = CZonaVenta->CodigoSeleccionado().toInt();
    c.Pedido = EPedido->text().trimmed();
    return c;
}

void THALBARANARPEDIDOS::BGenerarClick() {
    // A blank series becomes "0" before the date check, so it stays "0" even when nothing is
    // generated.
    if (ESerieAlbaran->text().trimmed().isEmpty()) ESerieAlbaran->setText(QStringLiteral("0"));
    if (!FuncionesFechas::EsFecha(EFechaAlbaran->text())) {
        // Nothing made: the window stays for the date to be put right.
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Revise Condiciones de Validación ..."));
        return;
    }
    // Cleared first, so a path that fails or ends early never leaves an earlier note as the search
    // target.
    DMFactu().AlbaranBusqueda = QString();
    // A non-sales origin receives a purchase order instead of generating a sales note.
    if (OrigenVentas != 1) {
        RecibePedidoCompra();
        return;
    }
    if (CCompleto->currentText() == QLatin1String("Por Ubicaciones")) {
        ServirPorUbicaciones();
        return;
    }
    TResultadoServir r;
    // When the command reports failure the dialog stays open, and the cleared search is all that
    // changed.
    if (!shell::EjecutaComando(lcPedidos, "Genera Albarán", [&] {
            r = ServirPedidoVentas::DelPrograma().GeneraAlbaranVenta(Documento_, CondicionesServir(), Usuario_);
        }))
        return;
    // The screen that opens next starts on the note made.
    TDMFactu& f = DMFactu();
    // Search and current document point to the new note, and any invoice from before is dropped.
    f.AlbaranBusqueda = r.Albaran;
    f.FacturaBusqueda = QString();
    f.AlbaranActual = r.Albaran;
    f.FacturaActual = QString();
    if (r.Nuevo)
        core::mensaje(core::TipoMensaje::Aviso, (QStringLiteral(" Albarán Corresponde ") + r.Albaran).left(27));
    accept();
}

void THALBARANARPEDIDOS::CargaCondicionesCuenta(const QString& Cuenta) {
    try {
        // The four members are assigned only after the read returns, so a throw leaves them as
        // they were.
        const TCondicionesCuenta c = ServirPedidoVentas::CondicionesCuenta(DMFactu().DataFactu, Cuenta);
        RecEquivalenciaCuenta = c.RecEquivalencia;
        DtoComercialCuenta = c.DtoComercial;
        DtoProntoPagoCuenta = c.DtoProntoPago;
        ColaboradorCuenta = c.Colaborador;
    } catch (const fb::Error& e) {
        // Never a note with no discounts for conditions that were not read.
        qCWarning(lcPedidos, "Condiciones de la cuenta %s sin leer: %s", qUtf8Printable(Cuenta),
                  qUtf8Printable(e.message()));
        throw;
    }
}

// Return or Enter on ESerieAlbaran runs its handler and still passes on. On ESeriePedidoToPedido
// the key is consumed when the series is empty.
bool THALBARANARPEDIDOS::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (o == ESerieAlbaran) ESerieAlbaranKeyDown();
            // An empty supplier-order series keeps the focus: the key goes no further.
            if (o == ESeriePedidoToPedido && !ESeriePedidoToPedidoKeyDown()) return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// A series rules out a fixed note number, so AAlbaran is cleared and left out of the focus chain.
// With no series it takes focus again.
void THALBARANARPEDIDOS::ESerieAlbaranKeyDown() {
    const bool conSerie = !ESerieAlbaran->text().trimmed().isEmpty();
    if (conSerie) AAlbaran->clear();
    AAlbaran->setFocusPolicy(conSerie ? Qt::NoFocus : Qt::StrongFocus);
}

// Returns true when a series is filled in. Otherwise it warns, keeps the focus and returns false.
bool THALBARANARPEDIDOS::ESeriePedidoToPedidoKeyDown() {
    if (!ESeriePedidoToPedido->text().trimmed().isEmpty()) return true;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Error en Serie PEDIDO ..."));
    ESeriePedidoToPedido->setFocus();
    return false;
}

// The shared search fields are cleared first, so a search left over from before is never written.
// Only an accepted, non-empty result changes the field.
void THALBARANARPEDIDOS::BuscaFecha(TIBEditGet* Campo, bool ConAnio) {
    EntornoUI& ui = EntornoUI::instancia();
    ui.FechaBusqueda.clear();
    ui.FechaCompletaBusqueda.clear();
    const int r = RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THBUSCARFECHA"), this);
    if (r == QDialog::Accepted) {
        const QString f = ConAnio ? ui.FechaCompletaBusqueda : ui.FechaBusqueda;
        if (!f.isEmpty()) Campo->setText(f);
    }
    Campo->selectAll();
}

void THALBARANARPEDIDOS::PreparaPedidoVentas() {
    // Set before the empty-header return, so even with no header the dialog behaves as a sales
    // origin.
    OrigenVentas = 1;
    TDMPedidos& p = DMPedidos();
    fb::DataSet& c = p.FCabPedidosVentas;
    if (!c.active() || c.isEmpty()) return;
    const auto texto = [&c](const char* campo) {
        const fb::Field* f = c.findField(QLatin1String(campo));
        return f ? f->asString().trimmed() : QString();
    };
    // Codes are read as floats and truncated to qint64. A null field gives 0.
    const auto entero = [&c](const char* campo) -> qint64 {
        const fb::Field* f = c.findField(QLatin1String(campo));
        return f && !f->isNull() ? qint64(f->asFloat()) : 0;
    };
    Documento_ = c.fieldByName(QStringLiteral("Documento")).asFloat();
    EPedido->setText(texto("Pedido"));
    EReserva->setText(texto("Reserva"));
    EProforma->setText(texto("Proforma"));
    EPedidoPro->setText(texto("PedidoPro"));
    ECodigo->setText(texto("Codigo"));
    EDenominacion->setText(texto("Denominacion"));
    // The date is written as dd/MM/yy only when it is not null. Otherwise the field keeps its
    // text.
    if (const fb::Field* f = c.findField(QStringLiteral("FechaPedido")); f && !f->isNull())
        EFechaPedido->setText(f->value().asDate().toString(QStringLiteral("dd/MM/yy")));
    EFechaEntrega->setText(texto("FechaEntrega"));
    PosicionaCombo(CFormasPago, entero("FormaPago"));
    PosicionaCombo(CRepresentante, entero("Representante"));
    PosicionaCombo(CCentroCoste, entero("CentroCoste"));
    PosicionaCombo(CAgenciaTTe, entero("AgenciaTTe"));
    PosicionaCombo(CZonaVenta, entero("ZonaVenta"));
    // Opened on the lines one user marked, only those are served and their marks cleared.
    Usuario_ = pedidos::ConsultasPedidos::LineasDeSeleccion(p.FLinPedidosVentas) ? TAp().CodigoUsuario : 0;
    // If the read fails both figures stay 0, and TipoInicial proposes from those.
    double servidas = 0, unidades = 0;
    try {
        const auto u = pedidos::LecturasPedidos(DMFactu().DataFactu).UnidadesPedido(Documento_);
        servidas = u.Servidas;
        unidades = u.Unidades;
    } catch (const fb::Error& e) {
        // Only the proposal of what to serve: the user sees why it is the default one and picks.
        qCWarning(lcPedidos, "Unidades servidas del pedido sin leer: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    // If TipoInicial returns a text that is not in CCompleto, findText gives -1 and no type is
    // selected.
    CCompleto->setCurrentIndex(CCompleto->findText(ServirPedidoVentas::TipoInicial(servidas, unidades)));
}

// Registers a factory under the class name, so RegistroFormularios builds a new dialog, with the
// given parent, each time one is asked for.
void RegistraTHALBARANARPEDIDOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THALBARANARPEDIDOS"),
                                              [](QWidget* padre) { return new THALBARANARPEDIDOS(padre); });
}
