/*
 * Rules of a customer's special prices, kept apart from their window. The code builds the filtered
 * query that fills the shared prices dataset and looks up an article and a customer reference. It
 * gives a row its key before the row is posted, copies another customer's prices, and sets up the
 * listing and two helpers for the grid's columns. Each lookup runs in its own short transaction
 * committed after reading, and the copy reads and inserts on one TransactionGuard committed at the
 * end. Failures are logged under lcPrecios and shown through core::mensaje.
 */
#include "ClienteServidor/Facturacion/prices/ReglasPreciosEspeciales.h"

#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

using AyudasPrecios::Columna;
using AyudasPrecios::EnEdicion;

namespace {

// Shows an error dialog through the shared message service; the callers log first.
void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

}  // namespace

ReglasPreciosEspeciales::ReglasPreciosEspeciales(TDMFactu& dm, TDMProcesos& procesos, TIBDataGet& precios)
    : dm_(dm), procesos_(procesos), precios_(precios) {}

SentenciaSQL ReglasPreciosEspeciales::Sentencia(const Filtro& f) {
    SentenciaSQL s;
    s << QStringLiteral("select Es.* from PreciosEspeciales Es, Articulos Ar")
      << QStringLiteral("where Es.Cliente = :InCodigo") << QStringLiteral("  and Es.Articulo = Ar.CodigoArticulos ");
    s.Parametro(QStringLiteral("InCodigo"), fb::Value(f.Cliente));
    // A ReferenciaFiltro of 0 means no reference filter.
    if (f.ReferenciaFiltro != 0) {
        s << QStringLiteral("and Es.Referencia = :InReferencia");
        s.Parametro(QStringLiteral("InReferencia"), fb::Value(f.ReferenciaFiltro));
    }
    // Example: with Aridos set and Granel 1, only articles of FamiliaGranel are listed, and with
    // any other Granel those of FamiliaEnsacado; OrdenReferencia 1 sorts by reference first.
    // Without Aridos the rows are sorted by article only.
    if (f.Aridos) {
        s << QStringLiteral("and Ar.Familia = :InFamilia");
        s.Parametro(QStringLiteral("InFamilia"), fb::Value(f.Granel == 1 ? f.FamiliaGranel : f.FamiliaEnsacado));
        s << (f.OrdenReferencia == 1 ? QStringLiteral("order by Referencia, Articulo")
                                     : QStringLiteral("order by Articulo"));
    } else {
        s << QStringLiteral("order by Articulo");
    }
    return s;
}

// Pending edits are cancelled before the close, and an active transaction is rolled back, so the
// new statement opens in a fresh transaction.
void ReglasPreciosEspeciales::Carga(const Filtro& f) {
    TIBDataGet& p = precios_;
    try {
        if (EnEdicion(p)) p.cancel();
        p.close();
        if (fb::Transaction* tr = p.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
        AsignaSentencia(p, Sentencia(f));
        p.open();
    } catch (const std::exception& e) {
        qCWarning(lcPrecios) << "Cargando los precios especiales del cliente" << f.Cliente << ":" << e.what();
        // The list stays empty; the user is told why.
        Error(core::TextoExcepcion(e));
    }
}

// A blank code gives nothing without a query. An article with an empty description still gives a
// value (an empty string), so whether the result is present, not its text, tells whether the
// article exists.
std::optional<QString> ReglasPreciosEspeciales::Articulo(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return std::nullopt;
    fb::TransactionGuard guard(dm_.DataFactu);
    fb::Statement s(&dm_.DataFactu, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select Denominacion from articulos"),
                         QStringLiteral("where CodigoArticulos = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setString(codigo);
    s.execQuery();
    std::optional<QString> nombre;
    if (!s.eof()) nombre = s.field(0).asString().trimmed();
    s.close();
    guard.commit();
    return nombre;
}

// Code 0 gives nothing without a query; both returned texts are trimmed.
std::optional<ReglasPreciosEspeciales::DatosReferencia> ReglasPreciosEspeciales::Referencia(qint32 codigo) {
    if (codigo == 0) return std::nullopt;
    fb::TransactionGuard guard(dm_.DataFactu);
    fb::Statement s(&dm_.DataFactu, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select Denominacion, Trayecto from ReferenciasClientes"),
                         QStringLiteral("where CodigoReferenciasClientes = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setInteger(codigo);
    s.execQuery();
    std::optional<DatosReferencia> datos;
    if (!s.eof()) datos = DatosReferencia{s.field(0).asString().trimmed(), s.field(1).asString().trimmed()};
    s.close();
    guard.commit();
    return datos;
}

bool ReglasPreciosEspeciales::Graba(qint32 cliente) {
    TIBDataGet& p = precios_;
    // With no row in edit or insert there is nothing to check, so true lets the grid go on.
    if (!EnEdicion(p)) return true;
    // Rows of an article that does not exist are never listed: such a row would vanish on save.
    if (!Articulo(p.fieldByName(QStringLiteral("Articulo")).asString())) {
        Error(QStringLiteral("Articulo No Existe ..."));
        return false;
    }
    fb::Field& clave = p.fieldByName(QStringLiteral("CodigoPrecio"));
    // A key is drawn for an insert and also for an edited row whose key is null; only then is
    // Cliente set, so an existing row keeps its customer.
    if (p.state() == fb::DataSetState::Insert || clave.isNull()) {
        try {
            procesos_.Ejecuta(procesos_.SPNuevoPreciosEspeciales);
            // The COD output is rounded to the nearest integer before it is stored.
            clave.setInteger(qRound64(procesos_.SPNuevoPreciosEspeciales.Salida(QStringLiteral("COD")).asDouble()));
        } catch (const std::exception& e) {
            // The grid's check is the command: told once, and the row is refused.
            qCWarning(lcPrecios) << "Sin clave para el precio especial:" << e.what();
            Error(QStringLiteral("Error Grabando Precios Especiales ..."));
            return false;
        }
        p.fieldByName(QStringLiteral("Cliente")).setInteger(cliente);
    }
    p.Graba();
    return true;
}

ReglasPreciosEspeciales::ResultadoCopia ReglasPreciosEspeciales::Copia(std::optional<qint32> origen, qint32 destino) {
    // A cancelled search copies nothing (it would copy customer 0's prices).
    if (!origen) return ResultadoCopia::Cancelado;
    // The chosen customer is stored in dm_.ClienteBusqueda before the confirmation, so it stays
    // set even when the user then cancels.
    dm_.ClienteBusqueda = *origen;
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Esta Ud. Seguro de Importar Tárifa ..."),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return ResultadoCopia::Cancelado;
    struct Precio {
        QString Articulo;
        fb::Value Precio;
    };
    try {
        // One transaction for the whole copy: a failure half-way copies nothing.
        fb::TransactionGuard guard(dm_.DataFactu);
        // Source prices are read into memory and the cursor is closed before any insert.
        std::vector<Precio> precios;
        {
            fb::Statement s(&dm_.DataFactu, &guard.transaction());
            s.setSql(QStringList{QStringLiteral("select * from PreciosEspeciales"),
                                 QStringLiteral(" where Cliente = :InCliente")});
            s.param(QStringLiteral("InCliente")).setInteger(*origen);
            // Only the article and the price are carried over; every other column of the source
            // row is left out.
            for (s.execQuery(); !s.eof(); s.next())
                precios.push_back({s.field(QStringLiteral("ARTICULO")).asString(), s.field(QStringLiteral("PRECIO"))});
            s.close();
        }
        fb::Statement i(&dm_.DataFactu, &guard.transaction());
        i.setSql(
            QStringList{QStringLiteral("insert into PreciosEspeciales( CodigoPrecio, Cliente, Articulo, Precio )"),
                        QStringLiteral(
                            "                       values( Gen_Id( GePreciosEspeciales, 1 ), :InCliente, :InArticulo, "
                            ":InPrecio )")});
        // Each copy draws a new key from GePreciosEspeciales and is appended; the destination's
        // existing prices are neither removed nor matched.
        for (const Precio& p : precios) {
            i.param(QStringLiteral("InCliente")).setInteger(destino);
            i.param(QStringLiteral("InArticulo")).setString(p.Articulo);
            i.param(QStringLiteral("InPrecio")).setValue(p.Precio);
            i.execQuery();
        }
        guard.commit();
    } catch (const std::exception& e) {
        // The command's one transaction rolled back: nothing of it is written; told here, once.
        qCWarning(lcPrecios) << "Copiando los precios especiales del cliente" << *origen << "al" << destino << ":"
                             << e.what();
        Error(core::TextoExcepcion(e));
        return ResultadoCopia::Fallo;
    }
    // The success message is shown only after the commit, because every failure has already
    // returned with its own message.
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Operación Efectuada Satisfactoriamente ..."));
    return ResultadoCopia::Copiado;
}

void ReglasPreciosEspeciales::PreparaListado(IBQReportGet& listado, FuenteDatos& fuente, const QString& cliente) {
    listado.DataSource = &fuente;
    listado.TituloListado = QStringLiteral("LISTADO PRECIOS ESPECIALES");
    listado.CondicionesA = QStringList{QStringLiteral("Cliente: ") + cliente};
    listado.GetCamposReport.Clear();
    Columna(listado, fuente, QStringLiteral("Articulo"), QStringLiteral("Articulo"), tpSinPicture, 20);
    Columna(listado, fuente, QStringLiteral("Vehiculo"), QStringLiteral("Vehiculo"), tpEntero, 11);
    Columna(listado, fuente, QStringLiteral("Referencia"), QStringLiteral("Referencia"), tpEntero, 11);
    Columna(listado, fuente, QStringLiteral("Precio"), QStringLiteral("Precio"), tpEuros, 12);
    Columna(listado, fuente, QStringLiteral("Descuento"), QStringLiteral("Dto."), tpDecimal2, 12);
    listado.TamanoLetra = 7;
    listado.OrientacionPapel = opPortrait;
}

// A missing Aplicacion gives an empty list without reading anything. The item's value is read
// under the user SYSDBA and split on commas, with pieces trimmed and blanks dropped, e.g. "10,
// ,20," gives {"10", "20"}.
QStringList ReglasPreciosEspeciales::ListaConfiguracion(TDMFactu& dm, const QString& item) {
    QStringList lista;
    if (!dm.Aplicacion) return lista;
    try {
        TIBAplicacion& ap = *dm.Aplicacion;
        ap.AbreConfiguracion();
        ap.Usuario = QStringLiteral("SYSDBA");
        ap.CodigoItem = item;
        const QString valor = ap.LeeValor();
        ap.CierraConfiguracion();
        for (const QString& pieza : valor.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!pieza.trimmed().isEmpty()) lista << pieza.trimmed();
    } catch (const std::exception& e) {
        // Only the offered values: the column still takes what is typed.
        qCWarning(lcPrecios) << "Lista" << item << "sin leer:" << e.what();
    }
    return lista;
}

// Example: 2 decimals give "####,##0.00", 0 or fewer give no decimal part, and more than 6 are
// capped at six zeros.
QString ReglasPreciosEspeciales::FormatoPrecio(int decimales) {
    if (decimales <= 0) return QStringLiteral("####,##0");
    return QStringLiteral("####,##0.") + QString(qMin(decimales, 6), QLatin1Char('0'));
}
