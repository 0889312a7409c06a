/*
 * Applies the article changes to TDMFactu's DataFactu. Each writing method trims its codes and
 * returns Nada for input it cannot use. Otherwise it runs its statements inside
 * cambios::EnTransaccion, whose optional message marks a failure; that message is shown through
 * cambios::MuestraErrorBaseDatos and the method returns Fallo. A statement that must touch a row
 * throws fb::Error with kNoEncontrado when it touches none, which turns that case into the
 * failure. Comprueba only reads, and on confirmation leads to SustituyeArticulo, which calls the
 * private MueveArticulo and SumaExistenciasIniciales inside its own transaction before deleting
 * the origin; periodo_ selects the Stocks rows of the working period.
 */
#include "ClienteServidor/Facturacion/utilidades/CambiosArticulos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/ComunCambios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Thrown as fb::Error when an update or delete touches no row, so that case becomes the
// transaction's failure message.
const QString kNoEncontrado = QStringLiteral("Articulo No Encontrado ...");

}  // namespace

// Factu is held by reference and must outlive this object.
CambiosArticulos::CambiosArticulos(TDMFactu& Factu, const QString& Periodo) : factu_(Factu), periodo_(Periodo) {}

// Both codes are trimmed, and an empty destination is refused with no message. An empty origin
// reaches SustituyeArticulo only to get Nada, which is refused too.
CambiosArticulos::Comprobacion CambiosArticulos::Comprueba(const QString& Origen, const QString& Destino) {
    const QString origen = Origen.trimmed();
    const QString destino = Destino.trimmed();
    if (destino.isEmpty()) return Comprobacion::Rechazada;
    // Merging an article into itself would add its stock twice and then delete it.
    if (destino == origen) {
        FuncionesTexto::MensajeError(QStringLiteral("Código Destino igual al Origen ..."));
        return Comprobacion::Rechazada;
    }
    bool existe = false;
    try {
        SentenciaSQL s;
        s << QStringLiteral("select CodigoArticulos from Articulos")
          << QStringLiteral("where CodigoArticulos = :InCodigoArticulos");
        s.Parametro(QStringLiteral("InCodigoArticulos"), destino);
        // A database error is shown and refuses the check.
        existe = cambios::Existe(factu_.DataFactu, s);
    } catch (const fb::Error& e) {
        cambios::MuestraErrorBaseDatos(factu_, e.message());
        return Comprobacion::Rechazada;
    }
    // A free code is accepted, and the change itself is left to CambiaCodigo.
    if (!existe) {
        FuncionesTexto::MensajeAviso(QStringLiteral("Código Articulo comprobado, Ejecute Cambio ..."));
        return Comprobacion::Aceptada;
    }
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Articulo ya Existe, desea Sustitución ..."),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return Comprobacion::Rechazada;
    // Gives Sustituido only when the merge returns Hecho. Nada and Fallo both give Rechazada.
    return SustituyeArticulo(origen, destino) == Resultado::Hecho ? Comprobacion::Sustituido : Comprobacion::Rechazada;
}

// Empty codes give Nada with no message. The destination is not looked up here, since Comprueba
// does that.
CambiosArticulos::Resultado CambiosArticulos::CambiaCodigo(const QString& Origen, const QString& Destino) {
    const QString origen = Origen.trimmed();
    const QString destino = Destino.trimmed();
    if (origen.isEmpty() || destino.isEmpty()) return Resultado::Nada;
    const std::optional<QString> fallo = cambios::EnTransaccion(factu_.DataFactu, [&](fb::Transaction& tr) {
        SentenciaSQL s;
        s << QStringLiteral("update Articulos") << QStringLiteral("set CodigoArticulos = :InArticuloDestino")
          << QStringLiteral("where CodigoArticulos = :InArticuloOrigen");
        s.Parametro(QStringLiteral("InArticuloDestino"), destino).Parametro(QStringLiteral("InArticuloOrigen"), origen);
        // No renamed row means the origin does not exist, and the throw fails the transaction.
        if (cambios::Ejecuta(factu_.DataFactu, tr, s) == 0) throw fb::Error(kNoEncontrado);
    });
    if (fallo) {
        cambios::MuestraErrorBaseDatos(factu_, *fallo);
        return Resultado::Fallo;
    }
    // Set only once the transaction has succeeded.
    factu_.CodigoBusqueda = destino;
    FuncionesTexto::MensajeAviso(QStringLiteral("Operación Ocurrida Satisfactoriamente ..."));
    return Resultado::Hecho;
}

// Empty or equal codes give Nada with no message. The references and the initial stock are carried
// over before the origin row is deleted, so the origin's stock is read while its article still
// exists.
CambiosArticulos::Resultado CambiosArticulos::SustituyeArticulo(const QString& Origen, const QString& Destino) {
    const QString origen = Origen.trimmed();
    const QString destino = Destino.trimmed();
    if (origen.isEmpty() || destino.isEmpty() || origen == destino) return Resultado::Nada;
    const std::optional<QString> fallo = cambios::EnTransaccion(factu_.DataFactu, [&](fb::Transaction& tr) {
        MueveArticulo(tr, origen, destino);
        SumaExistenciasIniciales(tr, origen, destino);
        SentenciaSQL d;
        d << QStringLiteral("delete from Articulos") << QStringLiteral(" where CodigoArticulos = :InOrigen");
        d.Parametro(QStringLiteral("InOrigen"), origen);
        // Deleting no row fails the whole merge. The destination itself is never looked up here.
        if (cambios::Ejecuta(factu_.DataFactu, tr, d) == 0) throw fb::Error(kNoEncontrado);
    });
    if (fallo) {
        cambios::MuestraErrorBaseDatos(factu_, *fallo);
        return Resultado::Fallo;
    }
    return Resultado::Hecho;
}

// Each table and column pair is rewritten from origin to destination through cambios::Reemplaza.
// Row counts are ignored, so a table with no reference to the origin is fine. Escandallos and
// Produccion appear twice, once for each of their columns.
void CambiosArticulos::MueveArticulo(fb::Transaction& Tr, const QString& Origen, const QString& Destino) {
    const std::pair<const char*, const char*> columnas[] = {
        {"Escandallos", "Producto"},  {"Escandallos", "Articulo"},      {"LinVentas", "Articulo"},
        {"LinCompras", "Articulo"},   {"LinPedidosVentas", "Articulo"}, {"LinPedidosCompras", "Articulo"},
        {"RegulaStocks", "Articulo"}, {"Produccion", "Material"},       {"Produccion", "Articulo"}};
    for (const auto& [tabla, columna] : columnas)
        cambios::Ejecuta(factu_.DataFactu, Tr,
                         cambios::Reemplaza(QLatin1String(tabla), QLatin1String(columna), Origen, Destino));
}

// Reads the origin's initial units and value for periodo_; a missing row or NULL columns leave
// both at 0.
void CambiosArticulos::SumaExistenciasIniciales(fb::Transaction& Tr, const QString& Origen, const QString& Destino) {
    double unidades = 0, valor = 0;
    {
        fb::Statement q(&factu_.DataFactu, &Tr);
        q.setSql(QStringList{QStringLiteral("select UnidadesI, PrecioI from Stocks"),
                             QStringLiteral(" where CodigoStocks = :InOrigen"),
                             QStringLiteral("   and Periodo = :InPeriodo")});
        q.param(QStringLiteral("InOrigen")).setString(Origen);
        q.param(QStringLiteral("InPeriodo")).setString(periodo_);
        q.execQuery();
        if (!q.eof()) {
            unidades = q.field(0).isNull() ? 0 : q.field(0).asDouble();
            valor = q.field(1).isNull() ? 0 : q.field(1).asDouble();
        }
        // Closed before the update runs on the same transaction.
        q.close();
    }
    // Without initial units the origin adds nothing, value included.
    if (unidades == 0) return;
    // The destination's value grows by the origin's: its own units keep their own price.
    SentenciaSQL s;
    // The row count is not checked: with no destination row for the period, nothing is carried
    // over and the merge goes on.
    s << QStringLiteral("update Stocks") << QStringLiteral("   set UnidadesI = z(UnidadesI) + :InIniciales,")
      << QStringLiteral("       PrecioI = z(PrecioI) + :InPrecioIniciales")
      << QStringLiteral(" where CodigoStocks = :InDestino") << QStringLiteral("   and Periodo = :InPeriodo");
    s.Parametro(QStringLiteral("InIniciales"), unidades)
        .Parametro(QStringLiteral("InPrecioIniciales"), valor)
        .Parametro(QStringLiteral("InDestino"), Destino)
        .Parametro(QStringLiteral("InPeriodo"), periodo_);
    cambios::Ejecuta(factu_.DataFactu, Tr, s);
}

// A read in its own transaction, rolled back since it writes nothing. The join with Stocks makes
// an article with no stock row in periodo_ read as not found. A database error is shown and gives
// the default Valoracion, with Encontrada false.
CambiosArticulos::Valoracion CambiosArticulos::LeeValoracion(const QString& Articulo) {
    Valoracion v;
    try {
        fb::TransactionGuard g(factu_.DataFactu);
        fb::Statement q(&factu_.DataFactu, &g.transaction());
        q.setSql(QStringList{QStringLiteral("select Denominacion, PrecioUltimaC from Articulos AR, Stocks ST"),
                             QStringLiteral(" where ST.CodigoStocks = AR.CodigoArticulos"),
                             QStringLiteral("   and AR.CodigoArticulos = :InCodigoArticulos"),
                             QStringLiteral("   and ST.Periodo = :InPeriodo")});
        q.param(QStringLiteral("InCodigoArticulos")).setString(Articulo.trimmed());
        q.param(QStringLiteral("InPeriodo")).setString(periodo_);
        q.execQuery();
        if (!q.eof()) {
            v.Encontrada = true;
            v.Denominacion = q.field(0).asString().trimmed();
            v.PrecioUltimaC = q.field(1).isNull() ? 0 : q.field(1).asDouble();
        }
        q.close();
        g.rollback();
    } catch (const fb::Error& e) {
        cambios::MuestraErrorBaseDatos(factu_, e.message());
        return {};
    }
    return v;
}

// A zero price or an empty code gives Nada with no message; any other price, negative included,
// goes ahead. The three updates run in this order in one transaction.
CambiosArticulos::Resultado CambiosArticulos::CambiaValoracion(const QString& Articulo, double NuevoPrecio) {
    const QString articulo = Articulo.trimmed();
    if (NuevoPrecio == 0 || articulo.isEmpty()) return Resultado::Nada;
    const auto condicion = [&](SentenciaSQL& s) {
        s.Parametro(QStringLiteral("InCodigoStocks"), articulo).Parametro(QStringLiteral("InPeriodo"), periodo_);
    };
    const std::optional<QString> fallo = cambios::EnTransaccion(factu_.DataFactu, [&](fb::Transaction& tr) {
        // Must run before the price update, or it would copy the new price instead of the old one.
        // Only rows whose z(PrecioUltimaR) is 0 are written.
        SentenciaSQL anterior;
        anterior << QStringLiteral("update Stocks") << QStringLiteral("   set PrecioUltimaR = z(PrecioUltimaC)")
                 << QStringLiteral(" where z(PrecioUltimaR) = 0") << QStringLiteral("   and Periodo = :InPeriodo")
                 << QStringLiteral("   and CodigoStocks = :InCodigoStocks");
        condicion(anterior);
        cambios::Ejecuta(factu_.DataFactu, tr, anterior);
        SentenciaSQL precio;
        precio << QStringLiteral("update Stocks") << QStringLiteral("   set PrecioUltimaC = :InNuevoPrecio")
               << QStringLiteral(" where CodigoStocks = :InCodigoStocks")
               << QStringLiteral("   and Periodo = :InPeriodo");
        condicion(precio);
        precio.Parametro(QStringLiteral("InNuevoPrecio"), NuevoPrecio);
        // No updated row means no stock row for the period, and the throw also undoes the price
        // saved just before.
        if (cambios::Ejecuta(factu_.DataFactu, tr, precio) == 0) throw fb::Error(kNoEncontrado);
        SentenciaSQL valor;
        // Runs after the price update, so the valuation uses the new price.
        valor << QStringLiteral("update Stocks") << QStringLiteral("   set PrecioA = z(UnidadesA) * z(PrecioUltimaC)")
              << QStringLiteral(" where CodigoStocks = :InCodigoStocks")
              << QStringLiteral("   and Periodo = :InPeriodo") << QStringLiteral("   and z(PrecioUltimaC) <> 0");
        condicion(valor);
        cambios::Ejecuta(factu_.DataFactu, tr, valor);
    });
    if (fallo) {
        cambios::MuestraErrorBaseDatos(factu_, *fallo);
        return Resultado::Fallo;
    }
    // Shown only after the transaction has succeeded.
    FuncionesTexto::MensajeAviso(QStringLiteral("Cambio Efectuado Satisfactoriamente ..."));
    return Resultado::Hecho;
}
