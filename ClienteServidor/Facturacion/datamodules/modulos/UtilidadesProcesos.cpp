// Small routines the screens of several areas share: a customer's document format and copies,
// closing a form and firing a main-menu item by name, and the special and transport prices of
// the aggregates delivery notes.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/UtilidadesProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// One column of the customer's VClientes row as an integer; 0 when there is no row or no value.
qint32 ColumnaCliente(TIBDataGet& vista, const char* columna, qint32 cliente) {
    fb::Statement& s = vista.IBSQLInterno;
    vista.PreparaSQL();
    fb::TransactionGuard lectura(vista.TRSQLInterno);  // a read: rolled back on the way out
    s.setSql(QStringList{QStringLiteral("Select %1 from VClientes").arg(QLatin1String(columna)),
                         QStringLiteral("where Codigo = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setInteger(cliente);
    s.execQuery();
    return s.eof() ? 0 : TIBFunciones::TextoToEntero(s.field(0).asString());
}

// Runs one select of special prices on the dataset's statement in a fresh read transaction; the
// row's columns, or nothing when there is none.
struct Consulta {
    TIBDataGet& conjunto;
    bool abre(const QStringList& sql, const std::vector<std::pair<const char*, fb::Value>>& parametros) {
        conjunto.PreparaSQL();
        fb::Statement& s = conjunto.IBSQLInterno;
        s.setSql(sql);
        for (const auto& [nombre, valor] : parametros) s.param(QLatin1String(nombre)).setValue(valor);
        s.execQuery();
        return !s.eof();
    }
    // Null or empty reads as 0; so does a missing row.
    double numero(bool hay, const char* columna) const {
        if (!hay) return 0;
        const fb::Value& v = conjunto.IBSQLInterno.field(QLatin1String(columna));
        return v.isNull() ? 0 : v.asDouble();
    }
};

}  // namespace

UtilidadesProcesos::UtilidadesProcesos(ModulosDatos& Aplicacion) : aplicacion_(Aplicacion) {}

qint32 UtilidadesProcesos::SacaFormatoFactura(qint32 Cliente) {
    return ColumnaCliente(aplicacion_.DMVistas().VClientes, "FormatoFactura", Cliente);
}
qint32 UtilidadesProcesos::SacaFormatoAlbaran(qint32 Cliente) {
    return ColumnaCliente(aplicacion_.DMVistas().VClientes, "FormatoAlbaran", Cliente);
}
qint32 UtilidadesProcesos::SacaCopiasFacturas(qint32 Cliente) {
    return ColumnaCliente(aplicacion_.DMVistas().VClientes, "CopiasFacturas", Cliente);
}
qint32 UtilidadesProcesos::SacaCopiasAlbaranes(qint32 Cliente) {
    return ColumnaCliente(aplicacion_.DMVistas().VClientes, "CopiasAlbaranes", Cliente);
}

namespace {

// Every component of that name, any case; the walk goes on past the first match (a form may
// be open twice).
void PorNombre(const std::function<std::vector<UtilidadesProcesos::TComponenteNombrado>()>& lista, const QString& nombre) {
    if (!lista) return;
    const QString buscado = nombre.toUpper();
    for (const auto& componente : lista()) {
        if (componente.Nombre.toUpper() == buscado && componente.Accion) componente.Accion();
    }
}

}  // namespace

void UtilidadesProcesos::CierraFormulario(const QString& Nombre) { PorNombre(FormulariosAbiertos, Nombre); }

void UtilidadesProcesos::EjecutaOpcionMenu(const QString& Nombre) { PorNombre(OpcionesMenu, Nombre); }

UtilidadesProcesos::TPrecioPorte UtilidadesProcesos::BuscaPrecioEspecialPorte(TCliente Cliente, const QString& TipoVehiculo) {
    TPrecioPorte r;
    TIBDataGet& precios = aplicacion_.DMTablas().FPreciosEspeciales;
    Consulta q{precios};
    const QString vehiculo = TipoVehiculo.isEmpty() ? Cliente.TipoVehiculo : TipoVehiculo;
    const QString articuloPortes = OpVentas().ArticuloPortesCV;
    try {
        QStringList sinDescuento;
        if (TDMFactu& f = aplicacion_.DMFactu(); f.Aplicacion) {
            f.Aplicacion->Usuario = QStringLiteral("sysdba");
            f.Aplicacion->CodigoItem = QStringLiteral("ArticuloNoDescuentoCV");
            sinDescuento = TIBFunciones::SeparaCadena(f.Aplicacion->LeeValor(), QLatin1Char(','));
        }

        // The customer's own price of the article for this job.
        bool hay = q.abre({"select Precio, Descuento, Porte from PreciosEspeciales", "where Cliente = :InCliente",
                           "  and Articulo = :InArticulo", "  and Referencia = :InReferencia"},
                          {{"InCliente", fb::Value(qint64(Cliente.Codigo))},
                           {"InArticulo", fb::Value(Cliente.Articulo)},
                           {"InReferencia", fb::Value(qint64(Cliente.Referencia))}});
        r.Precio = q.numero(hay, "Precio");
        r.Descuento = q.numero(hay, "Descuento");
        r.Porte = q.numero(hay, "Porte");

        if (r.Precio == 0) {
            // The customer's price of the article for any job, the transport by vehicle and route.
            hay =
                q.abre({"select Precio, Descuento, Porte from PreciosEspeciales", "where Cliente = :InCliente",
                        "  and Articulo = :InArticulo"},
                       {{"InCliente", fb::Value(qint64(Cliente.Codigo))}, {"InArticulo", fb::Value(Cliente.Articulo)}});
            r.Precio = q.numero(hay, "Precio");
            r.Descuento = q.numero(hay, "Descuento");
            hay = q.abre({"select Precio from PreciosEspeciales", "where Cliente = :InCliente",
                          "  and Articulo = :InArticulo", "  and TipoVehiculo = :InTipoVehiculo",
                          "  and Trayecto = :InTrayecto"},
                         {{"InCliente", fb::Value(qint64(Cliente.Codigo))},
                          {"InArticulo", fb::Value(articuloPortes)},
                          {"InTipoVehiculo", fb::Value(vehiculo)},
                          {"InTrayecto", fb::Value(Cliente.Trayecto)}});
            r.Porte = q.numero(hay, "Precio");
        }

        if (r.Precio == 0) {
            // The counter-sale customer's price, with the customer's own discount.
            const qint32 contado = aplicacion_.DMFactu().SacaClienteCuenta(OpVentas().CtaTpvCV);
            hay = q.abre({"select Precio, Descuento from PreciosEspeciales", "where Cliente = :InCliente",
                          "  and Articulo = :InArticulo"},
                         {{"InCliente", fb::Value(qint64(contado))}, {"InArticulo", fb::Value(Cliente.Articulo)}});
            r.Precio = q.numero(hay, "Precio");
            r.Descuento = Cliente.Descuento;
            for (const QString& articulo : sinDescuento) {
                if (articulo.trimmed() == Cliente.Articulo.trimmed()) r.Descuento = 0;
            }

            TIBDataGet& referencias = aplicacion_.DMTablas().FReferenciasClientes;
            Consulta obra{referencias};
            {
                fb::TransactionGuard lectura(referencias.TRSQLInterno);
                hay = obra.abre({"select Trayecto from ReferenciasClientes",
                                 " where CodigoReferenciasClientes = :InObra"},
                                {{"InObra", fb::Value(qint64(Cliente.Referencia))}});
                Cliente.Trayecto = hay ? referencias.IBSQLInterno.field(0).asString() : QString();
            }

            hay = q.abre({"select Precio from PreciosEspeciales", "where Cliente = :InCliente",
                          "  and Articulo = :InArticulo", "  and Trayecto = :InTrayecto",
                          "  and TipoVehiculo = :InTipoVehiculo"},
                         {{"InCliente", fb::Value(qint64(contado))},
                          {"InArticulo", fb::Value(articuloPortes)},
                          {"InTrayecto", fb::Value(Cliente.Trayecto)},
                          {"InTipoVehiculo", fb::Value(vehiculo)}});
            r.Porte = q.numero(hay, "Precio");
        }
    } catch (...) {
        // A price half looked up would be charged as if found: the caller is told instead.
        fb::rollbackQuietly(precios.TRSQLInterno);
        throw;
    }
    fb::rollbackQuietly(precios.TRSQLInterno);
    return r;
}
