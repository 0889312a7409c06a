// What happens to an order header as it is posted: its dates completed before, and for a new one
// its key and numbers taken inside the same transaction as its row, so that two workstations never
// store the same number; after the post the lines follow a new exchange rate or document stage and
// the screen's kind follows the saved numbers.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/CabeceraPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/ReglasCabeceraPedidos.h"
#include "ClienteServidor/Facturacion/orders/ReglasNumeracionPedidos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kPunto = QStringLiteral("CabeceraPedidoNueva");
const QString kPuntoEditada = QStringLiteral("CabeceraPedidoEditada");
static_assert(int(ReglasNumeracionPedidos::Reserva) == int(TNumeroPedido::Reserva) &&
                  int(ReglasNumeracionPedidos::Orden) == int(TNumeroPedido::Orden),
              "the numbering's columns follow the header's");

void Ejecuta(fb::Attachment& db, fb::Transaction& tr, const QString& sql) {
    fb::Statement s(&db, &tr);
    s.setSql(sql);
    s.execQuery();
}

}  // namespace

void CabeceraPedidosPantalla::BCabPedidosVentasAntesValidarRegistro() {
    const QString periodo = TAp().Periodo;
    const QString fecha = Texto(QStringLiteral("Fecha"));
    const QString entrega = Texto(QStringLiteral("FechaEntrega"));
    fb::Field* fechaPedido = Campo(QStringLiteral("FechaPedido"));
    fb::Field* fechaEntrega = Campo(QStringLiteral("FechaEntregaPedido"));
    if (!fecha.isEmpty() && fechaPedido) {
        // An edited header keeps the year its date had.
        QString ano = periodo;
        if (!Insertando() && !fechaPedido->isNull() && fechaPedido->asDateTime().date().isValid())
            ano = QString::number(fechaPedido->asDateTime().date().year());
        const QDate f = ReglasCabeceraPedidos::FechaDelPeriodo(fecha, ano);
        if (f.isValid()) fechaPedido->setValue(fb::Value(f));
    }
    if (!entrega.isEmpty() && fechaEntrega) {
        const QDate f = ReglasCabeceraPedidos::FechaDelPeriodo(entrega, periodo);
        if (f.isValid()) fechaEntrega->setValue(fb::Value(f));
    }
    PonBusqueda();
}

// The browse reopens at this document.
void CabeceraPedidosPantalla::PonBusqueda() {
    TDMFactu& f = DMFactu();
    f.ProformaBusqueda = Texto(QStringLiteral("Proforma"));
    f.PedidoBusqueda = Texto(QStringLiteral("Pedido"));
    f.PresupuestoBusqueda = Texto(QStringLiteral("Presupuesto"));
    f.ReservaBusqueda = Texto(QStringLiteral("Reserva"));
    f.ModeloBusqueda = Texto(QStringLiteral("Modelo"));
}

void CabeceraPedidosPantalla::BCabPedidosVentasAlPost() {
    fb::DataSet& ds = Cabecera();
    nueva_ = false;
    if (ds.state() != fb::DataSetState::Insert && ds.state() != fb::DataSetState::Edit) return;
    p_.Congela();
    try {
        if (ds.state() == fb::DataSetState::Insert)
            GrabaNueva();
        else
            GrabaEditada();
    } catch (...) {
        p_.DesCongela();
        throw;
    }
    if (nueva_ && p_.Estado.EstadoCabecera == 3 && p_.Estado.TipoPedido == TTipoPedido::OrdenReparacion)
        p_.CargaLineasReparacion();
    p_.DesCongela();
}

void CabeceraPedidosPantalla::GrabaNueva() {
    fb::DataSet& ds = Cabecera();
    fb::Attachment* db = ds.database();
    fb::Transaction* tr = ds.transaction();
    if (!db || !tr) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    // What the user typed comes back if the save fails.
    const TNumerosPedido tecleados{Texto(QStringLiteral("Pedido")),   Texto(QStringLiteral("Presupuesto")),
                                   Texto(QStringLiteral("Modelo")),   Texto(QStringLiteral("Orden")),
                                   Texto(QStringLiteral("Proforma")), Texto(QStringLiteral("Reserva"))};
    const fb::Value documento = Campo(QStringLiteral("Documento"))->value();
    const fb::Value cliente =
        Campo(QStringLiteral("Cliente")) ? Campo(QStringLiteral("Cliente"))->value() : fb::Value();
    auto ponNumeros = [this](const TNumerosPedido& n) {
        Pon(QStringLiteral("Pedido"), n.Pedido);
        Pon(QStringLiteral("Presupuesto"), n.Presupuesto);
        Pon(QStringLiteral("Modelo"), n.Modelo);
        Pon(QStringLiteral("Orden"), n.Orden);
        Pon(QStringLiteral("Proforma"), n.Proforma);
        Pon(QStringLiteral("Reserva"), n.Reserva);
    };
    tr->startIfNeeded();
    // The dataset's transaction stays open for its browse: only this save is undone on failure.
    Ejecuta(*db, *tr, QStringLiteral("savepoint ") + kPunto);
    try {
        fb::Statement clave(db, tr);
        clave.setSql(QStringLiteral("execute procedure ") + DMPedidos().SPNuevaCabPedidosVentas.StoredProcName);
        clave.execQuery();
        const double nuevo = clave.field(QStringLiteral("COD")).asDouble();
        clave.close();
        TNumerosPedido n = tecleados;
        ReglasNumeracionPedidos::TomaNumerosLibres(*db, *tr, n);
        ds.fieldByName(QStringLiteral("Documento")).setFloat(nuevo);
        ponNumeros(n);
        // A model belongs to no customer: it is kept under the counter-sale account.
        if (!n.Modelo.isEmpty()) Pon(QStringLiteral("Cliente"), OpVentas().CtaTpvCV.texto().trimmed());
        ds.post();
        Ejecuta(*db, *tr, QStringLiteral("release savepoint ") + kPunto);
        tr->commitRetaining();
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Cabecera de pedido nueva sin grabar:" << e.what();
        try {
            Ejecuta(*db, *tr, QStringLiteral("rollback to savepoint ") + kPunto);
        } catch (const std::exception& r) {
            qCWarning(lcPedidos) << "Sin deshacer la cabecera de pedido nueva:" << r.what();
            fb::rollbackRetainingQuietly(*tr);
        }
        if (Insertando()) {
            Campo(QStringLiteral("Documento"))->setValue(documento);
            if (fb::Field* c = Campo(QStringLiteral("Cliente"))) c->setValue(cliente);
            ponNumeros(tecleados);
        }
        if (const auto* agotada = dynamic_cast<const FuncionesTexto::ErrorSerieAgotada*>(&e))
            core::mensaje(core::TipoMensaje::Aviso, agotada->mensaje());
        throw;
    }
    nueva_ = true;
    PonBusqueda();
}

void CabeceraPedidosPantalla::GrabaEditada() {
    fb::DataSet& ds = Cabecera();
    fb::Attachment* db = ds.database();
    fb::Transaction* tr = ds.transaction();
    if (!db || !tr) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    const TNumerosPedido ahora{Texto(QStringLiteral("Pedido")),   Texto(QStringLiteral("Presupuesto")),
                               Texto(QStringLiteral("Modelo")),   Texto(QStringLiteral("Orden")),
                               Texto(QStringLiteral("Proforma")), Texto(QStringLiteral("Reserva"))};
    tr->startIfNeeded();
    // A number changed on the header is taken in this same transaction, registered as a new
    // header's is, so that two workstations never both store it.
    Ejecuta(*db, *tr, QStringLiteral("savepoint ") + kPuntoEditada);
    try {
        ReglasNumeracionPedidos::Columna tomada{};
        if (!ReglasNumeracionPedidos::RegistraCambiados(*db, *tr, p_.Estado.NumeroAnteriorPedido, ahora, tomada)) {
            const QString aviso = ReglasCabeceraPedidos::YaExiste(static_cast<TNumeroPedido>(tomada));
            core::mensaje(core::TipoMensaje::Aviso, aviso);
            throw fb::Error(aviso);
        }
        // Another workstation holding the row: the edit stays and is written again shortly.
        fb::retryOnConflict([&ds] { ds.post(); });
        Ejecuta(*db, *tr, QStringLiteral("release savepoint ") + kPuntoEditada);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Cabecera de pedido sin grabar:" << e.what();
        try {
            Ejecuta(*db, *tr, QStringLiteral("rollback to savepoint ") + kPuntoEditada);
        } catch (const std::exception& r) {
            qCWarning(lcPedidos) << "Sin deshacer la cabecera de pedido editada:" << r.what();
            fb::rollbackRetainingQuietly(*tr);
        }
        throw;
    }
    tr->commitRetaining();
}

void CabeceraPedidosPantalla::BCabPedidosVentasAlValidarRegistro() {
    EstadoPedidos& e = p_.Estado;
    p_.CompruebaMinimos();
    const fb::Field* cambio = Campo(QStringLiteral("Cambio"));
    if (cambio && cambio->asFloat() != e.CambioAnterior) p_.RecalculaPreciosDivisa();
    const TNumerosPedido ahora{Texto(QStringLiteral("Pedido")),   Texto(QStringLiteral("Presupuesto")),
                               Texto(QStringLiteral("Modelo")),   Texto(QStringLiteral("Orden")),
                               Texto(QStringLiteral("Proforma")), Texto(QStringLiteral("Reserva"))};
    if (ReglasCabeceraPedidos::NumerosCambiados(e.NumeroAnteriorPedido, ahora)) p_.RecalculaUnidadesLineas();
    e.TipoPedido = ReglasCabeceraPedidos::TipoTrasGrabar(e.TipoPedido, ahora);
}
