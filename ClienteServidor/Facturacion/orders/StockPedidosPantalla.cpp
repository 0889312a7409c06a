/*
 * Builds read-only panels into the sales order form and defines the form routines that fill them.
 * PanelStockPedidos is created with the form as its QObject parent and inserts its fields into the
 * form's named pages. Each creator skips its page when the widget or layout it needs is absent,
 * which leaves its pointers null, so every filler checks them. The form routines read the line or
 * header dataset of DMPedidos, ask StockPedidos for figures and write them as text. Read errors
 * are logged and the panels keep what they last showed, except CargaDatosExtra, which does not
 * catch.
 */
#include "ClienteServidor/Facturacion/orders/StockPedidosPantalla.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Units as the screen shows them: "7", "2,5".
QString Cantidad(double v) { return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Read-only and with NoFocus, so tabbing through the form skips these fields. Being parented to
// padre, they are deleted with it.
QLineEdit* CampoLectura(QWidget* padre, const QString& nombre) {
    auto* e = new TIBEditGet(padre);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Gives an empty string when the dataset is inactive or empty, the field is absent, or its value
// is null. Otherwise it gives the trimmed text.
QString TextoCampo(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.active() && !d.isEmpty() ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Goes through the text, so an absent or null field reaches TextoToEntero as an empty string.
qint32 EnteroCampo(const fb::DataSet& d, const char* campo) {
    return FuncionesTexto::TextoToEntero(TextoCampo(d, campo));
}

// The below-minimum form on its provisioning page, its figures filled, the focus on its close.
void AbreBajoMinimosFormulario(QWidget* padre, const pedidos::TMinimosArticulo& m) {
    // The dialog is found by its registered name and filled inside the callback. Widgets are
    // looked up by object name, so a renamed control in that form is silently left alone.
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THPEDIDOSBAJOMINIMOS"), padre, [&m](QDialog& d) {
        // Every tab widget is scanned. A page matches by object name, or by caption once mnemonic
        // ampersands are stripped ("&ControlAprovisionamiento" matches). If several pages match,
        // the last one stays current.
        for (QTabWidget* t : d.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->objectName() == QLatin1String("TabControlAprovisionamiento") ||
                    t->tabText(i).remove(QLatin1Char('&')) == QLatin1String("ControlAprovisionamiento"))
                    t->setCurrentIndex(i);
        // Faltas may be empty. Then EFaltas is blanked instead of showing a 0 that would read as a
        // real shortage.
        const std::optional<double> faltas = m.Faltas();
        const QPair<const char*, QString> valores[] = {{"EActuales", Cantidad(m.Actuales)},
                                                       {"EServir", Cantidad(m.Servir)},
                                                       {"ERecibir", Cantidad(m.Recibir)},
                                                       {"EMinimos", Cantidad(m.Minimos)},
                                                       {"EReales", Cantidad(m.Reales())},
                                                       {"EFaltas", faltas ? Cantidad(*faltas) : QString()}};
        // Structured bindings over the name/value pairs. A name with no QLineEdit in the dialog is
        // skipped.
        for (const auto& [nombre, valor] : valores)
            if (auto* e = d.findChild<QLineEdit*>(QLatin1String(nombre))) e->setText(valor);
        if (auto* cerrar = d.findChild<QWidget*>(QStringLiteral("BVolverAprovisionamiento"))) cerrar->setFocus();
    });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The fields

PanelStockPedidos::PanelStockPedidos(THPEDIDOSVENTAS& f) : QObject(&f) {
    setObjectName(QStringLiteral("PanelStockPedidos"));
    // The order matters only for the layouts. Each creator returns early on its own, so one absent
    // page does not stop the others.
    CreaNombreArticulo(f);
    CreaStockAzulejo(f);
    CreaPaginaExtra(f);
    // The default opener captures the form by reference. That is sound because the panel is the
    // form's child and dies with it.
    AbreBajoMinimos = [&f](const pedidos::TMinimosArticulo& m) { AbreBajoMinimosFormulario(&f, m); };
}

void PanelStockPedidos::CreaNombreArticulo(THPEDIDOSVENTAS& f) {
    auto* panel = f.findChild<QFrame*>(QStringLiteral("PNombreArticulos"));
    auto* l = panel ? qobject_cast<QHBoxLayout*>(panel->layout()) : nullptr;
    // Without the PNombreArticulos frame and its horizontal layout, ELineasTexto stays null and
    // the line text is never shown.
    if (!l) return;
    ELineasTexto = CampoLectura(panel, QStringLiteral("ELineasTexto"));
    // Beside the article's name, as wide.
    l->insertWidget(1, ELineasTexto, 3);
    // These tooltips go on the form's own fields, which MuestraStockArticulo fills with the
    // pending figures.
    if (f.EServir) f.EServir->setToolTip(QStringLiteral("Pendientes Servir"));
    if (f.ERecibir) f.ERecibir->setToolTip(QStringLiteral("Pendientes Recibir"));
}

void PanelStockPedidos::CreaStockAzulejo(THPEDIDOSVENTAS& f) {
    // With no tile page or no layout, the five stock fields stay null. VaciaStock and
    // MuestraStockArticulo skip or guard them.
    if (!f.TabAzulejo || !f.TabAzulejo->layout()) return;
    auto* fila = new QGridLayout;
    fila->setVerticalSpacing(1);
    // Each entry carries a pointer to member, so one loop creates the caption and field and stores
    // the field in the matching member through this->*.
    const struct {
        const char* nombre;
        const char* titulo;
        QLineEdit* PanelStockPedidos::*campo;
    } campos[] = {{"EStockB", "Stock", &PanelStockPedidos::EStockB},
                  {"EServirB", "Pendientes Servir", &PanelStockPedidos::EServirB},
                  {"ERecibirB", "Pendientes Recibir", &PanelStockPedidos::ERecibirB},
                  {"EReservadasB", "Reservadas", &PanelStockPedidos::EReservadasB},
                  {"EVirtualB", "Stock Virtual", &PanelStockPedidos::EVirtualB}};
    int columna = 0;
    // Captions go in row 0 and fields in row 1, one column per entry, so the five entries take
    // columns 0 to 4.
    for (const auto& c : campos) {
        auto* t = new QLabel(QString::fromUtf8(c.titulo), f.TabAzulejo);
        t->setAlignment(Qt::AlignCenter);
        QLineEdit* e = CampoLectura(f.TabAzulejo, QLatin1String(c.nombre));
        e->setAlignment(Qt::AlignRight);
        e->setToolTip(QString::fromUtf8(c.titulo));
        this->*(c.campo) = e;
        fila->addWidget(t, 0, columna);
        fila->addWidget(e, 1, columna++);
    }
    // After the loop columna is 5, so the stretch on that empty column keeps the five fields
    // packed to the left.
    fila->setColumnStretch(columna, 1);
    static_cast<QVBoxLayout*>(f.TabAzulejo->layout())->addLayout(fila);
    // The trailing stretch keeps the row at the top of the page.
    static_cast<QVBoxLayout*>(f.TabAzulejo->layout())->addStretch(1);
}

void PanelStockPedidos::CreaPaginaExtra(THPEDIDOSVENTAS& f) {
    if (!f.TExtra || !f.TExtra->layout()) return;
    // Builds one captioned box of label/field rows. Each field is stored in CamposExtra under its
    // object name, and that name is the key CargaDatosExtra matches against the map from
    // LeeDatosExtra.
    const auto grupo = [&](const char* nombre, const QString& titulo,
                           std::initializer_list<std::pair<const char*, const char*>> campos) {
        auto* g = new QGroupBox(titulo, f.TExtra);
        g->setObjectName(QLatin1String(nombre));
        auto* rejilla = new QGridLayout(g);
        int fila = 0;
        for (const auto& [campo, rotulo] : campos) {
            auto* t = new QLabel(QString::fromUtf8(rotulo), g);
            t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QLineEdit* e = CampoLectura(g, QLatin1String(campo));
            CamposExtra.insert(QLatin1String(campo), e);
            rejilla->addWidget(t, fila, 0);
            rejilla->addWidget(e, fila++, 1);
        }
        // Column 1 takes the spare width. The stretch on the row after the last one (row 9 for the
        // nine header fields) holds the rows at the top.
        rejilla->setColumnStretch(1, 1);
        rejilla->setRowStretch(fila, 1);
        return g;
    };
    // GBCabecera gets nine fields and GBCliente ten. A key from LeeDatosExtra with no field here
    // is ignored.
    GBCabecera = grupo("GBCabecera", QStringLiteral("Cabecera"),
                       {{"ENombreRepresentante", "Representante"},
                        {"ENombreZonaVenta", "Zona Venta"},
                        {"ENombreDivisa", "Divisa"},
                        {"ENombreAgenciaTTe", "Agencia TTe"},
                        {"ENombreAlmacen", "Almacén"},
                        {"ENombreCentroCoste", "Centro Coste"},
                        {"ENombreReferenciaCliente", "Referencia Cliente"},
                        {"EFormaPago", "Forma de Pago"},
                        {"EFactura", "Factura"}});
    GBCliente = grupo("GBCliente", QStringLiteral("Cliente"),
                      {{"EDireccion", "Dirección"},
                       {"EPoblacion", "Población"},
                       {"EProvincia", "Provincia"},
                       {"ETelefonos", "Teléfonos"},
                       {"EContacto", "Contacto"},
                       {"ENombreComercial", "Nombre Comercial"},
                       {"EDireccionEnvio", "Dirección Envío"},
                       {"EPoblacionEnvio", "Población Envío"},
                       {"EBanco", "Banco"},
                       {"ECtaCte", "Cuenta Corriente"}});
    // Both boxes share the width equally, side by side.
    auto* fila = new QHBoxLayout;
    fila->addWidget(GBCabecera, 1);
    fila->addWidget(GBCliente, 1);
    static_cast<QVBoxLayout*>(f.TExtra->layout())->addLayout(fila);
}

void PanelStockPedidos::VaciaStock() {
    // parent() is the form because the constructor passed it as the QObject parent.
    auto* f = static_cast<THPEDIDOSVENTAS*>(parent());
    // The form's pending fields are cleared too. Any pointer left null by the creators is skipped.
    for (QLineEdit* e : {static_cast<QLineEdit*>(f->EServir), static_cast<QLineEdit*>(f->ERecibir), EStockB, EServirB,
                         ERecibirB, EReservadasB, EVirtualB})
        if (e) e->clear();
}

// ---------------------------------------------------------------------------------------------
// The form's routines

void THPEDIDOSVENTAS::MuestraStockArticulo() {
    // Nothing is read while the form is hidden or the panel was not built.
    if (!Stock || !isVisible()) return;
    const TIBDataGet& lin = DMPedidos().FLinPedidosVentas;
    // Only in Browse state: while a line is being inserted or edited its values are not yet
    // stored.
    if (!lin.active() || lin.state() != fb::DataSetState::Browse) return;
    const QString articulo = TextoCampo(lin, "ARTICULO");
    // With no article the fields keep their previous contents, because this return comes before
    // VaciaStock.
    if (articulo.isEmpty()) return;
    const TRegistroAp& ap = TAp();
    // With warehouses configured, only the form's pending fields are filled and the tile page
    // stays empty.
    const bool almacenes = ap.NumeroAlmacenes != 0;
    try {
        // The read uses the working period, the number of warehouses and the header's warehouse.
        // An empty result means the article has no stock row.
        const std::optional<pedidos::TStockArticulo> s =
            pedidos::StockPedidos(Contexto().Factu())
                .LeeStock(articulo, ap.Periodo, ap.NumeroAlmacenes,
                          EnteroCampo(DMPedidos().FCabPedidosVentas, "ALMACEN"));
        // Always emptied: an article without stock in the period shows none, not the last one's.
        Stock->VaciaStock();
        // An empty result or ConStock false leaves the fields as VaciaStock left them.
        if (s && s->ConStock) {
            EServir->setText(Cantidad(s->Servir));
            ERecibir->setText(Cantidad(s->Recibir));
            if (!almacenes) {
                Stock->EServirB->setText(Cantidad(s->Servir));
                Stock->ERecibirB->setText(Cantidad(s->Recibir));
                Stock->EStockB->setText(Cantidad(s->Actuales));
                Stock->EReservadasB->setText(Cantidad(s->Reservadas));
                Stock->EVirtualB->setText(Cantidad(s->Virtual()));
            }
        }
        // The line text is shown whether or not there is stock. Being inside the try, it is
        // skipped when the read throws.
        if (Stock->ELineasTexto) Stock->ELineasTexto->setText(TextoCampo(lin, "TEXTO"));
    } catch (const std::exception& e) {
        // Refreshed as the line moves: the panel only shows, the log keeps why it is stale.
        qCWarning(lcPedidos, "Pedidos: stock del artículo %s sin leer: %s", qUtf8Printable(articulo), e.what());
    }
}

// Unlike MuestraStockArticulo, this does not check visibility or the dataset state. It needs only
// the panel and an article on the current line.
void THPEDIDOSVENTAS::CompruebaMinimos() {
    if (!Stock) return;
    const TIBDataGet& lin = DMPedidos().FLinPedidosVentas;
    const QString articulo = TextoCampo(lin, "ARTICULO");
    if (articulo.isEmpty()) return;
    const TRegistroAp& ap = TAp();
    std::optional<pedidos::TMinimosArticulo> m;
    try {
        m = pedidos::StockPedidos(Contexto().Factu())
                .LeeMinimos(articulo, ap.Periodo, ap.NumeroAlmacenes,
                            EnteroCampo(DMPedidos().FCabPedidosVentas, "ALMACEN"));
    } catch (const std::exception& e) {
        // Only a warning after the line is saved: the line stands.
        qCWarning(lcPedidos, "Pedidos: mínimos del artículo %s sin leer: %s", qUtf8Printable(articulo), e.what());
        // Returning here keeps the previous figures in Stock->Minimos.
        return;
    }
    // No stock row in the period: nothing to compare.
    Stock->Minimos = m.value_or(pedidos::TMinimosArticulo{});
    // The form opens only when the read found a row below its minimum and an opener is set.
    if (m && m->BajoMinimos() && Stock->AbreBajoMinimos) Stock->AbreBajoMinimos(*m);
}

// The list of changed documents is not inspected. Returns true only when it reloaded, meaning the
// Extra page is current and the header dataset is open.
bool THPEDIDOSVENTAS::DocumentosCambiados(const std::vector<TDocumentoCambiado>&) {
    // The order's own rows are not the run's: only the page that shows a note's invoice is read.
    if (!Stock || PLineas->currentWidget() != TExtra || !DMPedidos().FCabPedidosVentas.active()) return false;
    CargaDatosExtra();
    return true;
}

void THPEDIDOSVENTAS::CargaDatosExtra() {
    if (!Stock) return;
    const TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    pedidos::TCabeceraExtra c;
    // Every code goes through EnteroCampo, so a null or absent header field reaches TextoToEntero
    // as empty text. Orden stays text.
    c.Representante = EnteroCampo(cab, "REPRESENTANTE");
    c.Divisa = EnteroCampo(cab, "DIVISA");
    c.ZonaVenta = EnteroCampo(cab, "ZONAVENTA");
    c.FormaPago = EnteroCampo(cab, "FORMAPAGO");
    c.AgenciaTTe = EnteroCampo(cab, "AGENCIATTE");
    c.Almacen = EnteroCampo(cab, "ALMACEN");
    c.CentroCoste = EnteroCampo(cab, "CENTROCOSTE");
    c.ReferenciaCliente = EnteroCampo(cab, "REFERENCIACLIENTE");
    c.Codigo = EnteroCampo(cab, "CODIGO");
    c.Orden = TextoCampo(cab, "ORDEN");
    // The second argument is whether the ReparacionCV sales option is set.
    const QMap<QString, QString> datos =
        pedidos::StockPedidos(Contexto().Factu()).LeeDatosExtra(c, FuncionesTexto::EsSi(OpVentas().ReparacionCV));
    // Only keys that have a field on the page are written. Fields with no key in the map keep
    // their earlier text.
    for (auto i = datos.cbegin(); i != datos.cend(); ++i)
        if (QLineEdit* e = Stock->CamposExtra.value(i.key())) {
            e->setText(i.value());
            // Moves the cursor to the start so a long value shows its beginning.
            e->setCursorPosition(0);
        }
}
