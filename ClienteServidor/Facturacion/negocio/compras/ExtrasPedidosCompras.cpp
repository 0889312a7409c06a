/*
 * Reads and writes the header data the purchase-order screen shows beside an order. Every public
 * method first gets the company database through Base, which throws when it is not connected, and
 * then works in its own transaction guard. The reads go through Cabecera, which fetches the one
 * header row by document key and throws kNoExiste when there is none. Lee turns the header's codes
 * into names through DatosExtraCompras, GrabaObservaciones rewrites the four observation columns
 * and commits, and AbreCabeceraRecogida reopens the orders module's header dataset on the single
 * order.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ExtrasPedidosCompras.h"

#include <QDate>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kNoExiste = QStringLiteral("El pedido ya no existe ...");

// Each method calls this before anything else, so a disconnected database throws before any
// transaction is started.
fb::Attachment& Base(ModulosDatos& m) {
    fb::Attachment& db = m.DMFactu().DataFactu;
    if (!db.connected()) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    return db;
}

filas::Fila Cabecera(fb::Transaction& t, double Documento) {
    const auto f = filas::Consulta(
        t,
        {QStringLiteral("select Codigo, Representante, Divisa, FormaPago, AgenciaTTe, Almacen, CentroCoste,"),
         QStringLiteral("       FechaEntregaPedido, FechaDocumento, FechaPedido, Obs1, Obs2, Obs3, Obs4"),
         QStringLiteral("  from CabPedidosCompras"), QStringLiteral(" where Documento = :InDocumento")},
        {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
    // A deleted order gives no row; throwing here stops Lee and Observaciones before they read any
    // column.
    if (f.empty()) throw fb::Error(kNoExiste);
    return f.front();
}

// A null column reads as 0, which Lee then treats as "no code": no cost centre is named for it.
qint32 Entero(const filas::Fila& f, const char* c) { return f.V(c).isNull() ? 0 : qint32(f.V(c).asInt64()); }

// Null gives an empty text; otherwise only the date part is kept, as day, month and two-digit
// year.
QString Fecha(const fb::Value& v) {
    return v.isNull() ? QString() : v.asDateTime().date().toString(QStringLiteral("dd/MM/yy"));
}

}  // namespace

TExtrasPedidoCompras ExtrasPedidosCompras::Lee(double Documento, qint32 CentroCosteLinea) {
    // The guard is never committed in Lee, so the read transaction ends when the guard leaves
    // scope.
    fb::TransactionGuard lectura(Base(m_));
    fb::Transaction& t = lectura.transaction();
    const filas::Fila c = Cabecera(t, Documento);
    const auto nombre = [&t](const char* tabla, const char* clave, qint32 codigo) {
        return DatosExtraCompras::NombreCodigo(t, tabla, clave, codigo);
    };
    TExtrasPedidoCompras x;
    // Assigning through the base-class reference fills only the supplier part of the result
    // (address, bank) from the header's supplier code, and leaves the extra fields to the lines
    // below.
    static_cast<TProveedorExtraCompras&>(x) = DatosExtraCompras::LeeProveedor(t, Entero(c, "CODIGO"));
    x.Representante = nombre("Representantes", "CodigoRepresentantes", Entero(c, "REPRESENTANTE"));
    x.Divisa = nombre("Divisas", "CodigoDivisas", Entero(c, "DIVISA"));
    x.FormaPago = nombre("FormasPago", "CodigoFormasPago", Entero(c, "FORMAPAGO"));
    x.AgenciaTTe = nombre("AgenciasTte", "CodigoAgenciasTte", Entero(c, "AGENCIATTE"));
    x.Almacen = nombre("Almacenes", "CodigoAlmacenes", Entero(c, "ALMACEN"));
    const OpcionesCompras& o = m_.OpCompras();
    const bool cabecera = FuncionesTexto::EsSi(o.CentroCosteCC), linea = FuncionesTexto::EsSi(o.OrdenCompraCC);
    qint32 centro = 0;
    // With both options on, a header centre of 12 wins over a line centre of 7; a header centre
    // that is 0 or null falls back to 7.
    if (cabecera) centro = Entero(c, "CENTROCOSTE");
    if (linea && centro == 0) centro = CentroCosteLinea;
    // With neither option no cost centre is named: any row's name would be a wrong one.
    if (centro != 0) x.CentroCoste = nombre("CentrosCoste", "CodigoCentrosCoste", centro);
    x.FechaEntrega = Fecha(c.V("FECHAENTREGAPEDIDO"));
    // Orders typed on this screen keep their date in FechaPedido; FechaDocumento is the older place.
    x.FechaPedido = c.T("FECHADOCUMENTO");
    if (x.FechaPedido.isEmpty()) x.FechaPedido = Fecha(c.V("FECHAPEDIDO"));
    return x;
}

QStringList ExtrasPedidosCompras::Observaciones(double Documento) {
    fb::TransactionGuard lectura(Base(m_));
    const filas::Fila c = Cabecera(lectura.transaction(), Documento);
    // Always exactly four entries, in column order Obs1 to Obs4.
    return {c.T("OBS1"), c.T("OBS2"), c.T("OBS3"), c.T("OBS4")};
}

void ExtrasPedidosCompras::GrabaObservaciones(double Documento, const QStringList& Lineas) {
    fb::Attachment& db = Base(m_);
    fb::TransactionGuard escritura(db);
    fb::Statement s(&db, &escritura.transaction());
    s.setSql(QStringLiteral("update CabPedidosCompras set Obs1 = :Obs1, Obs2 = :Obs2, Obs3 = :Obs3, Obs4 = :Obs4 "
                            "where Documento = :InDocumento"));
    // Lines.value(i) gives an empty string past the end, so a list shorter than four blanks the
    // remaining columns, and any lines after the fourth are ignored.
    for (int i = 0; i < 4; ++i) {
        const QString texto = Lineas.value(i);
        // Empty lines are stored empty, as the window leaves them.
        s.param(QStringLiteral("Obs%1").arg(i + 1)).setValue(fb::Value(texto));
    }
    s.param(QStringLiteral("InDocumento")).setValue(fb::Value(Documento));
    s.execQuery();
    // No row updated means the order was deleted; throwing before the commit leaves nothing
    // written.
    if (s.rowsAffected() == 0) throw fb::Error(kNoExiste);
    escritura.commit();
}

void ExtrasPedidosCompras::AbreCabeceraRecogida(double Documento) {
    TIBDataGet& c = m_.DMPedidos().FCabPedidosCompras;
    // Closed before the statement is replaced, so the open below runs the new statement on the one
    // order.
    c.close();
    SentenciaSQL s;
    s << QStringLiteral("select * from CabPedidosCompras") << QStringLiteral(" where Documento = :InDocumento");
    s.Parametro(QStringLiteral("InDocumento"), fb::Value(Documento));
    AsignaSentencia(c, s);
    c.open();
    // The check comes after open, so for a missing order the error is thrown with the dataset left
    // open and empty.
    if (c.isEmpty()) throw fb::Error(kNoExiste);
}
