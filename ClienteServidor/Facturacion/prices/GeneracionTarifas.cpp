/*
 * Writes article rates to the database and serves the article grid of the rate window. Normal runs
 * the rate-generation procedure through DMProcesos. TantosTarifas and the absolute branch of
 * Laboratorio each run their own statement on the shared process transaction, behind a
 * TransactionGuard that is committed only on success. A refused run is reported through Rechazo
 * and becomes false or Fallo. The grid side opens Articulos over the given ranges, copies Tarifa1
 * to the other rates and saves one record with commit-retaining.
 */
#include "ClienteServidor/Facturacion/prices/GeneracionTarifas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Shown when Laboratorio gets both a percentage and an absolute amount, or neither of them.
const QString kTantoYAbsoluto = QStringLiteral("Tanto y Absoluto NO CORRECTOS ...");

// A run the database refused changed nothing (one transaction, rolled back): the user is told
// the server's text rather than left with neither a success nor a failure.
void Rechazo(const char* paso, const fb::Error& e) {
    // Only fb::Error reaches this point; the callers catch nothing else, so other exceptions go on
    // up.
    qCWarning(lcPrecios) << paso << e.message();
    core::mensaje(core::TipoMensaje::Error, e.message());
}

// These are the text limits used by Normal's procedure; the supplier limits are integers and are
// set by the caller. TantosTarifas binds the same names itself.
void PonRangosTexto(TProcedimiento& sp, const RangosTarifas& r) {
    sp.ParamByName(QStringLiteral("InArticuloD")).setString(r.ArticuloD);
    sp.ParamByName(QStringLiteral("InArticuloH")).setString(r.ArticuloH);
    sp.ParamByName(QStringLiteral("InFamiliaD")).setString(r.FamiliaD);
    sp.ParamByName(QStringLiteral("InFamiliaH")).setString(r.FamiliaH);
    sp.ParamByName(QStringLiteral("InReferenciaD")).setString(r.ReferenciaD);
    sp.ParamByName(QStringLiteral("InReferenciaH")).setString(r.ReferenciaH);
}

}  // namespace

const QString GeneracionTarifas::TopeTexto = QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ");

// An empty upper limit becomes TopeTexto; any other text, even blanks, is kept as typed.
QString GeneracionTarifas::CompletaTope(const QString& texto) { return texto.isEmpty() ? TopeTexto : texto; }

bool GeneracionTarifas::Normal(const ParametrosGeneracion& p) {
    try {
        // The callback fills the procedure's parameters for Ejecuta.
        DMProcesos().Ejecuta(DMProcesos().SPGeneraTarifas, [&p](TProcedimiento& sp) {
            PonRangosTexto(sp, p.Rangos);
            sp.ParamByName(QStringLiteral("InBarras2D")).setString(p.Barras2D);
            sp.ParamByName(QStringLiteral("InBarras2H")).setString(p.Barras2H);
            sp.ParamByName(QStringLiteral("InProveedorD")).setInteger(p.Rangos.ProveedorD);
            sp.ParamByName(QStringLiteral("InProveedorH")).setInteger(p.Rangos.ProveedorH);
            sp.ParamByName(QStringLiteral("InOrigen")).setInteger(p.Origen);
            sp.ParamByName(QStringLiteral("InTanto")).setDouble(p.Tanto);
            sp.ParamByName(QStringLiteral("InDestino")).setInteger(p.Destino);
            sp.ParamByName(QStringLiteral("InDecimales")).setInteger(p.Decimales);
        });
    } catch (const fb::Error& e) {
        // The command's one transaction rolled back: nothing of it is written; told here, once.
        Rechazo("PrGeneraTarifas", e);
        return false;
    }
    return true;
}

bool GeneracionTarifas::TantosTarifas(const RangosTarifas& r, const QString& periodo) {
    fb::Transaction& tr = DMProcesos().TProcesos;
    try {
        // Work left pending on the shared process transaction is committed first, so the guard
        // below covers only this procedure.
        if (tr.active()) tr.commit();
        fb::TransactionGuard guarda(tr);
        fb::Statement s(&DMFactu().DataFactu, &tr);
        s.setSql(QStringList{
            QStringLiteral("Execute Procedure PRTarifasTanto( :InArticuloD, :InArticuloH, :InFamiliaD, :InFamiliaH,"),
            QStringLiteral("                                  :InReferenciaD, :InReferenciaH, :InProveedorD, "
                           ":InProveedorH, :InPeriodo )")});
        s.param(QStringLiteral("InArticuloD")).setString(r.ArticuloD);
        s.param(QStringLiteral("InArticuloH")).setString(r.ArticuloH);
        s.param(QStringLiteral("InFamiliaD")).setString(r.FamiliaD);
        s.param(QStringLiteral("InFamiliaH")).setString(r.FamiliaH);
        s.param(QStringLiteral("InReferenciaD")).setString(r.ReferenciaD);
        s.param(QStringLiteral("InReferenciaH")).setString(r.ReferenciaH);
        s.param(QStringLiteral("InProveedorD")).setInteger(r.ProveedorD);
        s.param(QStringLiteral("InProveedorH")).setInteger(r.ProveedorH);
        s.param(QStringLiteral("InPeriodo")).setString(periodo);
        // The procedure's output, if any, is not read; the statement is closed and then the guard
        // is committed.
        s.execQuery();
        s.close();
        guarda.commit();
    } catch (const fb::Error& e) {
        // The command's one transaction rolled back: nothing of it is written; told here, once.
        Rechazo("PrTarifasTanto", e);
        return false;
    }
    return true;
}

qint32 GeneracionTarifas::DecimalesPrecioLV() {
    const int t = static_cast<int>(Formatos().TipoPicturePrecioLV);
    // Any picture from tpDecimal to tpDecimal6 gives its distance from tpDecimal, so tpDecimal
    // itself gives 0. Any other picture gives 2 decimals.
    if (t >= static_cast<int>(tpDecimal) && t <= static_cast<int>(tpDecimal6)) return t - static_cast<int>(tpDecimal);
    return 2;
}

QStringList GeneracionTarifas::SentenciaAbsoluto(qint32 destino, qint32 origen, bool productos) {
    // The two numbers are written into the statement text, so only 1 to 6 are let through. A value
    // of 0 or 7 gives an empty list, which Laboratorio turns into Fallo.
    if (destino < 1 || destino > 6 || origen < 1 || origen > 6) return {};
    const QString clave = productos ? QStringLiteral("Barras2") : QStringLiteral("CodigoArticulos");
    // Destino 3 and origen 1 with products give "set Tarifa3 = Tarifa1 + :InAbsoluto" over the
    // Barras2 range.
    return {QStringLiteral("update Articulos"),
            QStringLiteral("   set Tarifa%1 = Tarifa%2 + :InAbsoluto").arg(destino).arg(origen),
            QStringLiteral("where %1 >= :InArticuloD").arg(clave),
            QStringLiteral("  and %1 <= :InArticuloH").arg(clave)};
}

GeneracionTarifas::ResultadoLaboratorio GeneracionTarifas::Laboratorio(const ParametrosLaboratorio& p) {
    // Exactly one of the two must be non-zero. Tanto 5 with Absoluto 0 takes the percentage path
    // and Tanto 0 with Absoluto 2 the absolute path; 0 with 0, or 5 with 2, only warns.
    if ((p.Tanto != 0) == (p.Absoluto != 0)) {
        core::mensaje(core::TipoMensaje::Aviso, kTantoYAbsoluto);
        return ResultadoLaboratorio::TantoYAbsoluto;
    }
    if (p.Tanto != 0) {
        ParametrosGeneracion g;
        // For products the article range is left open and the bar range is the one typed, with an
        // empty start becoming "0". For materials it is the other way round.
        if (p.Productos) {
            g.Rangos.ArticuloD = QString();
            g.Rangos.ArticuloH = QStringLiteral("zzzzzzzzzzzzzzzzz");
            g.Barras2D = p.ProductoD.isEmpty() ? QStringLiteral("0") : p.ProductoD;
            g.Barras2H = p.ProductoH;
        } else {
            g.Rangos.ArticuloD = p.MaterialD;
            g.Rangos.ArticuloH = p.MaterialH;
            g.Barras2D = QString();
            g.Barras2H = QStringLiteral("zzzzzzzzzzzz");
        }
        // Family and reference run from RangosTarifas' own lower limits up to these texts, and
        // suppliers run from 0 to 999999999.
        g.Rangos.FamiliaH = QStringLiteral("zzzzzzzzzzzzzz");
        g.Rangos.ReferenciaH = QStringLiteral("zzzzzzzzzzzzzzz");
        g.Rangos.ProveedorD = 0;
        g.Rangos.ProveedorH = 999999999;
        g.Origen = p.Origen;
        g.Destino = p.Destino;
        g.Tanto = p.Tanto;
        g.Decimales = p.Decimales;
        return Normal(g) ? ResultadoLaboratorio::Hecho : ResultadoLaboratorio::Fallo;
    }
    // The absolute path skips the procedure and updates Articulos directly with one statement.
    const QStringList sql = SentenciaAbsoluto(p.Destino, p.Origen, p.Productos);
    if (sql.isEmpty()) return ResultadoLaboratorio::Fallo;
    fb::Transaction& tr = DMProcesos().TProcesos;
    try {
        if (tr.active()) tr.commit();
        fb::TransactionGuard guarda(tr);
        fb::Statement s(&DMFactu().DataFactu, &tr);
        s.setSql(sql);
        s.param(QStringLiteral("InAbsoluto")).setDouble(p.Absoluto);
        // The same two parameter names carry either the product range or the material range,
        // matching the key column that SentenciaAbsoluto chose.
        s.param(QStringLiteral("InArticuloD")).setString(p.Productos ? p.ProductoD : p.MaterialD);
        s.param(QStringLiteral("InArticuloH")).setString(p.Productos ? p.ProductoH : p.MaterialH);
        s.execQuery();
        guarda.commit();
    } catch (const fb::Error& e) {
        // The command's one transaction rolled back: nothing of it is written; told here, once.
        Rechazo("Absoluto", e);
        return ResultadoLaboratorio::Fallo;
    }
    return ResultadoLaboratorio::Hecho;
}

// ---- The article grid.

QStringList GeneracionTarifas::SelectFichas() {
    return {QStringLiteral("select * from Articulos"),
            QStringLiteral("where CodigoArticulos >= :InCodigoArticulosD"),
            QStringLiteral("  and CodigoArticulos <= :InCodigoArticulosH"),
            QStringLiteral("  and Familia >= :InFamiliaD"),
            QStringLiteral("  and Familia <= :InFamiliaH"),
            QStringLiteral("  and Referencia >= :InReferenciaD"),
            QStringLiteral("  and Referencia <= :InReferenciaH"),
            QStringLiteral("  and Proveedor1 >= :InProveedorD"),
            QStringLiteral("  and Proveedor1 <= :InProveedorH"),
            QStringLiteral(" order by CodigoArticulos")};
}

void GeneracionTarifas::AbreFichas(TIBDataGet& articulos, const RangosTarifas& r) {
    // NuevaSelect comes first, then the refresh statement that rereads one article by its code,
    // then the ranged select. Every parameter is bound before open.
    articulos.NuevaSelect();
    articulos.refreshSql = QStringList{QStringLiteral("select * from Articulos") +
                                       QStringLiteral(" where CodigoArticulos = :CodigoArticulos")};
    articulos.selectSql = SelectFichas();
    articulos.param(QStringLiteral("InCodigoArticulosD")).setString(r.ArticuloD);
    articulos.param(QStringLiteral("InCodigoArticulosH")).setString(r.ArticuloH);
    articulos.param(QStringLiteral("InFamiliaD")).setString(r.FamiliaD);
    articulos.param(QStringLiteral("InFamiliaH")).setString(r.FamiliaH);
    articulos.param(QStringLiteral("InReferenciaD")).setString(r.ReferenciaD);
    articulos.param(QStringLiteral("InReferenciaH")).setString(r.ReferenciaH);
    articulos.param(QStringLiteral("InProveedorD")).setInteger(r.ProveedorD);
    articulos.param(QStringLiteral("InProveedorH")).setInteger(r.ProveedorH);
    articulos.open();
}

void GeneracionTarifas::CopiaTarifa1(TIBDataGet& articulos) {
    const fb::Value v = articulos.fieldByName(QStringLiteral("Tarifa1")).value();
    // Tarifa2 to Tarifa8, seven fields in all, take Tarifa1's value.
    for (int k = 2; k <= 8; ++k) articulos.fieldByName(QStringLiteral("Tarifa%1").arg(k)).setValue(v);
}

void GeneracionTarifas::GrabaFicha(TIBDataGet& articulos) {
    // The save runs with commit-retaining, and the dataset's own mode is restored on both success
    // and failure. A failure's exception is rethrown unchanged.
    const TTipoTransaccion antes = articulos.TipoTransaccion;
    articulos.TipoTransaccion = ttCommitRetaining;
    try {
        articulos.Graba();
    } catch (...) {
        articulos.TipoTransaccion = antes;
        throw;
    }
    articulos.TipoTransaccion = antes;
    // The record is reread from the database only when the save leaves the dataset browsing.
    if (articulos.state() == fb::DataSetState::Browse) articulos.refresh();
}

std::optional<QString> GeneracionTarifas::NombreProveedor(qint32 codigo) {
    // The name is looked up in its own read transaction. No supplier with that code gives an empty
    // optional; a found name comes back trimmed.
    fb::TransactionGuard lectura(DMFactu().DataFactu);
    fb::Statement s(&DMFactu().DataFactu, &lectura.transaction());
    s.setSql(QStringLiteral("select Denominacion from VProveedores") + QStringLiteral(" where Codigo = :InCodigo"));
    s.param(QStringLiteral("InCodigo")).setInteger(codigo);
    s.execQuery();
    std::optional<QString> nombre;
    if (!s.eof()) nombre = s.field(0).asString().trimmed();
    s.close();
    lectura.commit();
    return nombre;
}
