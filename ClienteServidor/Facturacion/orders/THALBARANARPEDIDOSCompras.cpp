// The serving window's purchase-order receiving: the serving page for a whole purchase order and
// the line-to-line page for one of its lines.
#include <QPushButton>
#include <exception>
#include <functional>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/compras/RecepcionPedidosCompra.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

double Numero(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}

enum class Recepcion { Hecha, Rechazada, Fallida };

// A receiving command through the shell's runner, which shows its failure once. A refusal wrote
// nothing and leaves the window open to put it right; any other failure closes it.
Recepcion Recibe(const char* nombre, const std::function<void()>& orden) {
    bool rechazada = false;
    const bool hecha = shell::EjecutaComando(lcPedidos, nombre, [&] {
        try {
            orden();
        } catch (const negocio::Rechazo&) {
            rechazada = true;
            throw;
        }
    });
    return hecha ? Recepcion::Hecha : rechazada ? Recepcion::Rechazada : Recepcion::Fallida;
}

}  // namespace

void THALBARANARPEDIDOS::ConectaCompras() {
    connect(BLineaToLinea, &QPushButton::clicked, this, [this] { BLineaToLineaClick(); });
    EAlbaran->AlBuscar = [this](QObject*) { EAlbaranAlBuscar(); };
    // The supplier's note number is as wide as its column: nothing typed is cut off later.
    ESuAlbaran->setMaxLength(10);
    EUbicacion->setMaxLength(30);
    setTabOrder(EAlbaran, EMetros);
    setTabOrder(EMetros, EPiezas);
    setTabOrder(EPiezas, EUbicacion);
    setTabOrder(EUbicacion, EPrecio);
    setTabOrder(EPrecio, EDescuento);
    setTabOrder(EDescuento, BLineaToLinea);
    setTabOrder(BLineaToLinea, IBBoton2);
    // Enter walks the fields onto "Genera", and Enter there generates.
    BLineaToLinea->setAutoDefault(true);
}

void THALBARANARPEDIDOS::PreparaPedidoCompra() {
    OrigenVentas = 0;
    PAlbaranarPedidos->setCurrentWidget(TPedidoToAlbaran);
    // A receipt is always a new one: a fixed note typed here would be ignored.
    AAlbaran->clear();
    AAlbaran->setEnabled(false);
    const fb::DataSet& c = DMPedidos().FCabPedidosCompras;
    if (!c.active() || c.isEmpty()) return;
    Documento_ = Numero(c, "Documento");
    EPedido->setText(Texto(c, "Pedido"));
    ECodigo->setText(Texto(c, "Codigo"));
    EDenominacion->setText(Texto(c, "Denominacion"));
    if (const fb::Field* f = c.findField(QStringLiteral("FechaPedido")); f && !f->isNull())
        EFechaPedido->setText(f->value().asDate().toString(QStringLiteral("dd/MM/yy")));
    EFechaEntrega->setText(Texto(c, "FechaEntrega"));
    PosicionaCombo(CFormasPago, qint64(Numero(c, "FormaPago")));
    PosicionaCombo(CRepresentante, qint64(Numero(c, "Representante")));
    PosicionaCombo(CCentroCoste, qint64(Numero(c, "CentroCoste")));
    PosicionaCombo(CAgenciaTTe, qint64(Numero(c, "AgenciaTTe")));
}

void THALBARANARPEDIDOS::PreparaLineaCompra() {
    OrigenVentas = 0;
    PAlbaranarPedidos->setCurrentWidget(TLineaToLinea);
    const fb::DataSet& l = DMPedidos().FLinPedidosCompras;
    if (l.active() && !l.isEmpty()) {
        EArticulo->setText(Texto(l, "Articulo"));
        EDenominacionLinea->setText(Texto(l, "Denominacion"));
        EFactor->setText(Texto(l, "Factor"));
        EMetros->PonValor(Numero(l, "MetrosCuadrados"));
        EPiezas->PonValor(Numero(l, "Piezas"));
        EPrecio->PonValor(Numero(l, "Precio"));
        EDescuento->PonValor(Numero(l, "Descuento"));
    }
    EAlbaran->setFocus();
}

void THALBARANARPEDIDOS::RecibePedidoCompra() {
    TCondicionesRecepcion c;
    c.Serie = ESerieAlbaran->text().trimmed();
    c.FechaAlbaran = EFechaAlbaran->text();
    c.SuAlbaran = ESuAlbaran->text();
    c.Tipo = CCompleto->currentText();
    c.FormaPago = CFormasPago->CodigoSeleccionado().toInt();
    c.Representante = CRepresentante->CodigoSeleccionado().toInt();
    c.CentroCoste = CCentroCoste->CodigoSeleccionado().toInt();
    c.AgenciaTTe = CAgenciaTTe->CodigoSeleccionado().toInt();
    TResultadoRecepcion r;
    switch (Recibe("Genera Albarán Compra", [&] { r = RecepcionPedidosCompra::GeneraAlbaranCompra(Documento_, c); })) {
        case Recepcion::Hecha: break;
        case Recepcion::Rechazada: EFechaAlbaran->setFocus(); return;
        case Recepcion::Fallida: reject(); return;
    }
    if (r.SoloCabecera)
        core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Generado Albarán ") + r.Albaran + QStringLiteral(" Ubique Lineas ..."));
    accept();
}

void THALBARANARPEDIDOS::EAlbaranAlBuscar() {
    try {
        PeticionBusqueda p;
        p.TipoBusqueda = 14;
        const auto r = BuscaGeneral ? BuscaGeneral(p) : THBUSCARGENERAL::Busca(p, this);
        if (!r) return;
        // Left first: a field nobody typed in gets back its entry text as the focus leaves it.
        EMetros->setFocus();
        EAlbaran->setText(QString(r->AlbaranBusqueda));
    } catch (const std::exception& e) {
        // The field keeps what it held; the search key's failure is shown.
        qCWarning(lcPedidos, "Búsqueda del albarán de compra: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void THALBARANARPEDIDOS::BLineaToLineaClick() {
    TLineaRecepcion l;
    l.Albaran = EAlbaran->text();
    l.Articulo = EArticulo->text();
    l.Denominacion = EDenominacionLinea->text();
    l.Factor = EFactor->text();
    l.Ubicacion = EUbicacion->text();
    l.Metros = EMetros->Valor();
    l.Piezas = EPiezas->Valor();
    l.Precio = EPrecio->Valor();
    l.Descuento = EDescuento->Valor();
    TResultadoLinea r;
    switch (Recibe("Genera Linea Compra", [&] { r = RecepcionPedidosCompra::GeneraLineaCompra(l); })) {
        case Recepcion::Hecha: break;
        case Recepcion::Rechazada: (EUbicacion->text().trimmed().isEmpty() ? EUbicacion : EAlbaran)->setFocus(); return;
        case Recepcion::Fallida:
            // Nothing written and nothing handed back: the order line keeps its units.
            reject();
            return;
    }
    UnidadesServidas = r.UnidadesServidas;
    PiezasServidas = r.PiezasServidas;
    MetrosServidos = r.MetrosServidos;
    DMFactu().UnidadesServidas = r.UnidadesServidas;
    DMFactu().PiezasServidas = r.PiezasServidas;
    DMFactu().MetrosServidos = r.MetrosServidos;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Linea Generada Satisfactoriamente ..."));
    accept();
}
