/*
 * Reads and stamps CabPedidosVentas headers to hand them to production or to a new sales order,
 * and builds the provisioning listing. Each header is read through LeeCabecera, which throws a
 * Rechazo when the key has no row. Columns are read through Texto, which turns nulls and blanks
 * into the empty text, so a date column counts as set only when it holds something. EnviaAPedido
 * borrows PedidosVentas for the number and the key, in the same transaction as the copy. The
 * listing reads each row's material name again from Articulos while it prints.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/ProduccionPedidos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasEnteras.h"
#include "ClienteServidor/Facturacion/negocio/comun/MensajesProduccion.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace {

// Table the copied header is inserted into by EnviaAPedido.
const QString kCabecera = QStringLiteral("CabPedidosVentas");

// Every column of one header by key, read in t. A missing key throws instead of returning an empty
// row, so callers read columns without checking.
filas::Columnas LeeCabecera(fb::Transaction& t, double Documento) {
    auto fila = filas::FilaEntera(t,
                                  {QStringLiteral("select * from CabPedidosVentas"),
                                   QStringLiteral(" where Documento = :InDocumento")},
                                  {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
    if (!fila) throw negocio::Rechazo(QStringLiteral("No existe el documento de la cabecera ..."));
    return *fila;
}

// A column as trimmed text: null and blanks-only both give the empty text, so a FechaAProduccion
// of spaces counts as not sent.
QString Texto(const filas::Columnas& fila, const char* columna) {
    const fb::Value v = filas::ValorColumna(fila, QLatin1String(columna));
    return v.isNull() ? QString() : v.asString().trimmed();
}

using filas::Ejecuta;

}  // namespace

QString ProduccionPedidos::TextoYaAsignado() { return QStringLiteral("Documento ya Asignado a Pedido ..."); }

// The header is read in a transaction of its own. A missing header throws from LeeCabecera rather
// than answering false.
bool ProduccionPedidos::EnProduccion(double Documento) {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    const filas::Columnas c = LeeCabecera(g.transaction(), Documento);
    return !Texto(c, "FechaAProduccion").isEmpty();
}

TEnvioProduccion ProduccionPedidos::EnviaAProduccion(double Documento, const QString& Fecha, qint32 Usuario) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    TEnvioProduccion r;
    {
        fb::TransactionGuard g(db);
        const filas::Columnas c = LeeCabecera(g.transaction(), Documento);
        r.Pedido = Texto(c, "Pedido");
        // The refusal comes before any write, so a header already sent gets no stamp, no messages
        // and no commit.
        if (!Texto(c, "FechaAProduccion").isEmpty()) throw negocio::Rechazo(TextoYaAsignado());
        Ejecuta(g.transaction(),
                {QStringLiteral("update CabPedidosVentas"), QStringLiteral("set FechaAProduccion = :InFecha"),
                 QStringLiteral("where Documento = :InDocumento")},
                {{QStringLiteral("InFecha"), fb::Value(Fecha)}, {QStringLiteral("InDocumento"), fb::Value(Documento)}});
        r.Mensaje = QStringLiteral("Pedido ") + r.Pedido + QStringLiteral(" Enviado a Producción ...");
        // The message rows go in the same transaction as the stamp. Avisados is how many rows were
        // written, and it drives the loop below.
        r.Avisados = MensajesProduccion::EnviaAProduccion(g.transaction(), r.Mensaje, Usuario);
        g.commit();
    }
    // The stations look for their messages on the event; the stamp and the rows are already kept.
    for (int i = 0; i < r.Avisados; ++i) {
        // One PrMensaje runs per notified user, each committed alone: with Avisados 3 the
        // procedure runs three times. A failure here throws after the stamp and the message rows
        // were already committed.
        fb::TransactionGuard g(db);
        Ejecuta(g.transaction(), {QStringLiteral("execute procedure PrMensaje")}, {});
        g.commit();
    }
    return r;
}

TEnvioProduccion ProduccionPedidos::EnviaAPedido(double Documento, const QString& Serie, const QString& Fecha) {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    fb::Transaction& t = g.transaction();
    const filas::Columnas origen = LeeCabecera(t, Documento);
    TEnvioProduccion r;
    // A FechaAPedido already set means the origin was passed before. Its PedidoPro then holds the
    // order number made at that time.
    if (!Texto(origen, "FechaAPedido").isEmpty()) {
        // Sent again: the order made then follows its origin's key and sheet number.
        r.Pedido = Texto(origen, "PedidoPro");
        // The match is by order number, not by key: every header whose Pedido equals PedidoPro
        // takes the origin's key and sheet number.
        Ejecuta(t,
                {QStringLiteral("update CabPedidosVentas"),
                 QStringLiteral("set DocumentoOrigen = :InDocumentoOrigen, NumeroHoja = :InNumeroHoja"),
                 QStringLiteral("where Pedido = :InPedidoPro")},
                {{QStringLiteral("InDocumentoOrigen"), fb::Value(Documento)},
                 {QStringLiteral("InNumeroHoja"), filas::ValorColumna(origen, QStringLiteral("NumeroHoja"))},
                 {QStringLiteral("InPedidoPro"), fb::Value(r.Pedido)}});
        g.commit();
        r.Mensaje = TextoYaAsignado();
        return r;
    }
    PedidosVentas pedidos(m_);
    // Only the series' first character counts: Serie "B2" proposes from series "B". The proposal
    // is read outside t, and TomaNumero then registers in t the first free number from it on.
    const QString propuesta = pedidos.ProponeNumero(TNumeroPedido::Pedido, Serie.left(1));
    r.Pedido = pedidos.TomaNumero(t, TNumeroPedido::Pedido, propuesta);
    // The key is drawn in the same transaction as the number and the insert, all committed
    // together below.
    const double nuevo = pedidos.NuevaClaveCabecera(t);
    // Every value of the origin's header as it is, but its numbers and its key; its lines stay with
    // the origin, which the order points to.
    filas::Columnas copia = origen;
    filas::PonColumna(copia, QStringLiteral("Documento"), fb::Value(nuevo));
    filas::PonColumna(copia, QStringLiteral("Pedido"), fb::Value(r.Pedido));
    filas::PonColumna(copia, QStringLiteral("Presupuesto"), fb::Value(QString()));
    filas::PonColumna(copia, QStringLiteral("Proforma"), fb::Value(QString()));
    filas::PonColumna(copia, QStringLiteral("DocumentoOrigen"), fb::Value(Documento));
    filas::Inserta(t, kCabecera, copia);
    // The origin's Tecnicas rows are pointed at the new header's key.
    Ejecuta(t,
            {QStringLiteral("update Tecnicas"), QStringLiteral("set OtroDoc = :InOtroDoc"),
             QStringLiteral("where Documento = :InDocumento")},
            {{QStringLiteral("InOtroDoc"), fb::Value(nuevo)}, {QStringLiteral("InDocumento"), fb::Value(Documento)}});
    // The origin is stamped last. This sets the FechaAPedido and PedidoPro that the already-sent
    // branch above reads on the next send.
    Ejecuta(t,
            {QStringLiteral("update CabPedidosVentas"),
             QStringLiteral("set FechaAPedido = :InFecha, PedidoPro = :InPedidoPro"),
             QStringLiteral("where Documento = :InDocumento")},
            {{QStringLiteral("InFecha"), fb::Value(Fecha)},
             {QStringLiteral("InPedidoPro"), fb::Value(r.Pedido)},
             {QStringLiteral("InDocumento"), fb::Value(Documento)}});
    g.commit();
    r.Mensaje = QStringLiteral("Pedido nº ") + r.Pedido + QStringLiteral(" Asignado Satisfactoriamente ...");
    return r;
}

void ProduccionPedidos::PreparaAprovisionamiento(IBQReportGet& Listado, fb::Attachment& Db,
                                                 const TCabeceraAprovisionamiento& c, const QString& Empresa,
                                                 const QString& Periodo) {
    Listado.PonBaseDatos(&Db);
    Listado.DataBase = QStringLiteral("DataFactu");
    Listado.PreparaConsulta();
    SentenciaSQL s;
    s << QStringLiteral("select * from prAprovisionamientoProduccion( :InPedido, :InOrden, :InPeriodo )");
    // Other kinds leave both null: the procedure gives no rows.
    fb::Value pedido, orden;
    // Kind 0 filters by order number and kind 7 by production order number. The unused parameter
    // goes as an empty text, not as null.
    if (c.Tipo == 0) {
        pedido = fb::Value(c.Pedido);
        orden = fb::Value(QString());
    } else if (c.Tipo == 7) {
        pedido = fb::Value(QString());
        orden = fb::Value(c.Orden);
    }
    s.Parametro(QStringLiteral("InPedido"), pedido);
    s.Parametro(QStringLiteral("InOrden"), orden);
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    AsignaSentencia(*Listado.Consulta, s);
    Listado.AnadeColumna(QStringLiteral("Articulo"), QStringLiteral("Articulo"), tpSinPicture, 15, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominacion"), tpSinPicture, 35, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("Actuales"), QStringLiteral("Actuales"), tpDecimal1, 10, false, false, true);
    Listado.AnadeColumna(QStringLiteral("PendientesRecibir"), QStringLiteral("Pend. Recibir"), tpDecimal1, 10, false,
                         false, true);
    Listado.AnadeColumna(QStringLiteral("PendientesServir"), QStringLiteral("Pend. Servir"), tpDecimal1, 10, false,
                         false, true);
    Listado.AnadeColumna(QStringLiteral("Dispuestas"), QStringLiteral("Dispuestas"), tpDecimal1, 10, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("APedir"), QStringLiteral("A Pedir"), tpDecimal1, 10, false, false, true);
    Listado.Empresa = Empresa;
    Listado.Periodo = Periodo;
    Listado.TituloListado = QStringLiteral("LISTADO APROVISIONAMIENTO");
    // The header conditions are the label and number of the chosen kind, then its code and name.
    // Any kind but 7 is labelled as an order.
    Listado.CondicionesA = c.Tipo == 7 ? QStringList{QStringLiteral("Orden: "), c.Orden}
                                       : QStringList{QStringLiteral("Pedido: "), c.Pedido};
    Listado.CondicionesA << c.Codigo << c.Denominacion;
    Listado.CondicionesB =
        QStringList{QStringLiteral("Fecha: "), c.FechaPedido, QStringLiteral("Entrega: "), c.FechaEntregaPedido};
    IBQReportGet* l = &Listado;
    fb::Attachment* db = &Db;
    // Runs as each field prints and replaces only the Denominacion column. The value becomes the
    // Articulos name of the current row's ARTICULO, read in a fresh read transaction, or empty
    // when no article has that code. The lambda keeps raw pointers, so Listado and Db must outlive
    // the printing.
    Listado.AlPintarCadaCampo = [l, db](QObject*, const QString& Titulo, QString& Valor) {
        if (Titulo != QLatin1String("Denominacion") || !l->Consulta) return;
        const fb::Field* articulo = l->Consulta->findField(QStringLiteral("ARTICULO"));
        if (!articulo) return;
        fb::TransactionGuard lectura(*db);
        const auto f = filas::Consulta(lectura.transaction(),
                                       {QStringLiteral("select Denominacion from Articulos"),
                                        QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")},
                                       {{QStringLiteral("InCodigoArticulos"), fb::Value(articulo->asString())}});
        Valor = f.empty() ? QString() : f.front().T("DENOMINACION");
    };
}
