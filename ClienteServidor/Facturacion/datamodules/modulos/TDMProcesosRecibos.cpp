// The receivables and payables of an invoice, kept in step with it: the instalments come from the
// schema's procedures, which these routines feed; a split payment taken at the counter is written
// here, one receivable per payment.
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RecibosVentasTransaccion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The totals statement of a document on the dataset's prepared internal statement; false when the
// document is not there.
bool LeeTotales(TIBDataGet& conjunto, const SentenciaSQL& sql) {
    // The caller must have run PreparaSQL on the dataset first; the read runs inside whatever
    // transaction the caller is guarding.
    AsignaSentencia(conjunto.IBSQLInterno, sql);
    conjunto.IBSQLInterno.execQuery();
    // Only the first row is checked, and the statement stays open so that the caller can read that
    // row's fields afterwards.
    return !conjunto.IBSQLInterno.eof();
}

QString Texto(const fb::Statement& s, const char* campo) { return s.field(QLatin1String(campo)).asString(); }
double Numero(const fb::Statement& s, const char* campo) { return s.field(QLatin1String(campo)).asDouble(); }
// The integer goes through the field's text and TextoToEntero, so a code stored as text or as a
// number reads the same way.
int Entero(const fb::Statement& s, const char* campo) { return TIBFunciones::TextoToEntero(Texto(s, campo)); }

// A blank text date is no date.
fb::Value Fecha(const QString& texto) { return texto.trimmed().isEmpty() ? fb::Value() : fb::Value(texto.trimmed()); }

// What a sales invoice's totals give its receivables' procedure.
struct RecibosVentas {
    // Liquido is what is left to fall due and ACuenta what is already paid; CobroMostrador may
    // move the whole invoice from the first to the second.
    double Liquido = 0;
    double ACuenta = 0;
    int FormaPago = 0;
    fb::Value FechaFactura;
    int Tercero = 0;
    int Almacen = 0;
    double TotalSinIva = 0;
    double TotalConIva = 0;
};

// Reads the current row of the totals statement: the column Codigo becomes the third party, and
// FechaFra is kept as a raw value so that a null date reaches the procedure as the field gives it.
RecibosVentas LeeRecibos(const fb::Statement& t) {
    return {Numero(t, "Liquido"),
            Numero(t, "ACuenta"),
            Entero(t, "FormaPago"),
            t.field(QStringLiteral("FechaFra")),
            Entero(t, "Codigo"),
            Entero(t, "Almacen"),
            Numero(t, "SumaTotalesParciales"),
            Numero(t, "TotalIvaIncluido")};
}

// Paid at once at the counter (cash or credit card, the medium in capitals): the whole invoice is
// on account, with or without VAT as the sales are priced, and nothing is left to fall due.
void CobroMostrador(RecibosVentas& r, const QString& medio) {
    // The medium arrives trimmed and in capitals, so the literals are upper-cased before
    // comparing; any other medium, including the empty one given for an unknown form of payment,
    // leaves the amounts as they were read.
    if (medio != QStringLiteral("Efectivo Mostrador").toUpper() && medio != QStringLiteral("Tarjeta Crédito").toUpper())
        return;
    // For example, with TotalSinIva 100, TotalConIva 121 and IvaIncluidoLV "Si", ACuenta becomes
    // 121 and Liquido 0; with any other setting ACuenta becomes 100.
    r.ACuenta = OpVentas().IvaIncluidoLV == QStringLiteral("Si") ? r.TotalConIva : r.TotalSinIva;
    r.Liquido = 0;
}

// The procedure's parameters, on a stored procedure or on a statement alike.
void ParametrosRecibos(const std::function<fb::Param&(const QString&)>& param, const QString& periodo,
                       const QString& factura, const RecibosVentas& r) {
    // The names must match the procedure's parameters; both the method and the free function use
    // this one list, so a new parameter is added in one place.
    param(QStringLiteral("InPeriodo")).setString(periodo);
    param(QStringLiteral("InFactura")).setString(factura);
    param(QStringLiteral("InLiquido")).setDouble(r.Liquido);
    param(QStringLiteral("InFormaPago")).setInteger(r.FormaPago);
    param(QStringLiteral("InFechaFactura")).setValue(r.FechaFactura);
    param(QStringLiteral("InTercero")).setInteger(r.Tercero);
    param(QStringLiteral("InAlmacen")).setInteger(r.Almacen);
    param(QStringLiteral("InACuenta")).setDouble(r.ACuenta);
}

}  // namespace

// Returns false only after a database error has been reported through TrataErrorBaseDatos; a
// missing, posted or mixed-payment invoice counts as done and returns true.
bool TDMProcesos::ActualizaRecibosFacturaVentas(const QString& Factura) {
    TDMFactu& dm = aplicacion_.DMFactu();
    TIBDataGet& cabecera = dm.FCabVentas;
    TIBDataGet& formas = aplicacion_.DMTablas().FFormasPago;
    const QString periodo = TAp().Periodo;
    try {
        const SentenciaSQL sql = dm.MontaSQLTotalesVentas(Factura);
        const fb::Statement& t = cabecera.IBSQLInterno;
        cabecera.PreparaSQL();
        fb::TransactionGuard lectura(cabecera.TRSQLInterno);  // a read: rolled back on the way out
        // An invoice that is not there has no receivables to rebuild.
        if (!LeeTotales(cabecera, sql) || Texto(t, "Contabilizada").trimmed() == QLatin1String("Si")) return true;
        // With customer references on, the grouping procedure runs on the invoice before its
        // receivables are rebuilt, and the user is told that the invoice was recalculated.
        if (OpVentas().ReferenciaCliLV == QStringLiteral("Si")) {
            Ejecuta(SPTotalesAgrupados, [&](TProcedimiento& sp) {
                sp.ParamByName(QStringLiteral("InPeriodo")).setString(periodo);
                sp.ParamByName(QStringLiteral("InFactura")).setString(Factura);
            });
            TIBFunciones::MensajeAviso(QStringLiteral("Factura ") + Factura + QStringLiteral(" ReCalculada ..."));
        }
        // The totals again, in a fresh read: the grouping above may have changed them.
        cabecera.PreparaSQL();
        // A mixed payment stops here: its receivables are written one per payment by
        // RegeneraRecibosFactura instead.
        if (!LeeTotales(cabecera, sql) || Texto(t, "MedioPago").trimmed() == QLatin1String("Mixto")) return true;
        RecibosVentas recibos = LeeRecibos(t);
        // Every value the procedure needs has been copied into recibos, so the read can end before
        // the form-of-payment dataset is used.
        fb::rollbackQuietly(cabecera.TRSQLInterno);

        formas.PreparaSQL();
        fb::TransactionGuard lecturaFormas(formas.TRSQLInterno);
        formas.IBSQLInterno.setSql(QStringList{QStringLiteral("select MedioPago from FormasPago"),
                                               QStringLiteral("where CodigoFormasPago = :InCodigoFormasPago")});
        formas.IBSQLInterno.param(QStringLiteral("InCodigoFormasPago")).setInteger(recibos.FormaPago);
        formas.IBSQLInterno.execQuery();
        // An unknown form of payment gives an empty medium, which CobroMostrador leaves untouched.
        const QString medio =
            formas.IBSQLInterno.eof() ? QString() : formas.IBSQLInterno.field(0).asString().trimmed().toUpper();
        fb::rollbackQuietly(formas.TRSQLInterno);
        // Paid at once at the counter: one receivable for the whole amount, due on the invoice date.
        CobroMostrador(recibos, medio);

        Ejecuta(SPActualizaRecibosVentas, [&](TProcedimiento& sp) {
            // ParamByName is wrapped in a lambda so that the shared helper can set the stored
            // procedure's parameters.
            ParametrosRecibos([&](const QString& n) -> fb::Param& { return sp.ParamByName(n); }, periodo, Factura,
                              recibos);
        });
    } catch (const fb::Error& e) {
        // The invoice number is put before the engine's message, so the report says which invoice
        // failed.
        dm.TrataErrorBaseDatos(Factura + QLatin1Char(' ') + e.message(), nullptr, nullptr);
        return false;
    }
    return true;
}

// Does the same rebuild as the method, but runs everything on the caller's transaction, which it
// neither commits nor rolls back; errors propagate to the caller instead of being reported, and
// nothing is returned.
void ActualizaRecibosFacturaVentas(fb::Transaction& tr, const QString& Factura) {
    TDMFactu& dm = DMFactu();
    const QString periodo = TAp().Periodo;
    const SentenciaSQL sql = dm.MontaSQLTotalesVentas(Factura);
    fb::Statement t(tr.database(), &tr);
    const auto lee = [&] {
        // The statement is closed before it is assigned again, so the read can be repeated after
        // the grouping procedure has changed the totals.
        t.close();
        AsignaSentencia(t, sql);
        t.execQuery();
        return !t.eof();
    };
    if (!lee() || Texto(t, "Contabilizada").trimmed() == QLatin1String("Si")) return;
    if (OpVentas().ReferenciaCliLV == QStringLiteral("Si")) {
        fb::Statement g(tr.database(), &tr);
        g.setSql(QStringLiteral("execute procedure PrTotalesAgrupados( :InPeriodo, :InFactura )"));
        g.param(QStringLiteral("InPeriodo")).setString(periodo);
        g.param(QStringLiteral("InFactura")).setString(Factura);
        g.execQuery();
        // The totals are read again after the grouping; if the invoice is no longer found, nothing
        // is written.
        if (!lee()) return;
    }
    if (Texto(t, "MedioPago").trimmed() == QLatin1String("Mixto")) return;
    RecibosVentas recibos = LeeRecibos(t);
    // Here the medium is taken from the totals row's MedioPago rather than looked up in FormasPago
    // as the method does; it must be read before the statement is closed.
    const QString medio = Texto(t, "MedioPago").trimmed().toUpper();
    // The same statement is then reused for the procedure call, so its read must be closed first.
    t.close();
    CobroMostrador(recibos, medio);
    t.setSql(QStringLiteral("execute procedure PrActualizaRecibosVentas( :InPeriodo, :InFactura, :InLiquido, "
                            ":InFormaPago, :InFechaFactura, :InTercero, :InAlmacen, :InACuenta )"));
    ParametrosRecibos([&](const QString& n) -> fb::Param& { return t.param(n); }, periodo, Factura, recibos);
    t.execQuery();
}

// Unlike the sales method, this returns nothing, so a failure is only reported to the user.
void TDMProcesos::ActualizaRecibosFacturaCompras(const QString& Entrada) {
    TDMFactu& dm = aplicacion_.DMFactu();
    TIBDataGet& cabecera = dm.FCabCompras;
    const QString periodo = TAp().Periodo;
    // A failure is told like the sales one: payables left unrebuilt must not pass unnoticed.
    try {
        const SentenciaSQL sql = dm.MontaSQLTotalesCompras(Entrada);
        const fb::Statement& t = cabecera.IBSQLInterno;
        cabecera.PreparaSQL();
        fb::TransactionGuard lectura(cabecera.TRSQLInterno);  // a read: rolled back on the way out
        // Only a document that is both closed and listed keeps its payables; one that is only
        // closed, or only listed, is still rebuilt.
        if (!LeeTotales(cabecera, sql) || (Texto(t, "DocumentoCerrado").trimmed() == QLatin1String("Si") &&
                                           Texto(t, "ListadaFactura").trimmed() == QLatin1String("Si")))
            return;
        const double ajuste = Numero(t, "Ajuste");
        // A nonzero Ajuste replaces Liquido as the amount to fall due: Liquido 100 with Ajuste 98
        // gives 98, and Ajuste 0 gives 100.
        const double liquido = ajuste != 0 ? ajuste : Numero(t, "Liquido");
        const int formaPago = Entero(t, "FormaPago");
        const fb::Value fechaFactura = t.field(QStringLiteral("FechaFra"));
        const int tercero = Entero(t, "Codigo");
        const int almacen = Entero(t, "Almacen");
        const QString suFactura = Texto(t, "SuFactura");
        const fb::Value suFecha = t.field(QStringLiteral("SuFecha"));
        // The values were copied out above because the read ends here, before the procedure runs.
        fb::rollbackQuietly(cabecera.TRSQLInterno);

        Ejecuta(SPActualizaRecibosCompras, [&](TProcedimiento& sp) {
            sp.ParamByName(QStringLiteral("InPeriodo")).setString(periodo);
            sp.ParamByName(QStringLiteral("InFactura")).setString(Entrada);
            sp.ParamByName(QStringLiteral("InLiquido")).setDouble(liquido);
            sp.ParamByName(QStringLiteral("InFormaPago")).setInteger(formaPago);
            sp.ParamByName(QStringLiteral("InFechaFactura")).setValue(fechaFactura);
            sp.ParamByName(QStringLiteral("InTercero")).setInteger(tercero);
            sp.ParamByName(QStringLiteral("InAlmacen")).setInteger(almacen);
            sp.ParamByName(QStringLiteral("InSuFactura")).setString(suFactura);
            sp.ParamByName(QStringLiteral("InSuFecha")).setValue(suFecha);
        });
    } catch (const fb::Error& e) {
        dm.TrataErrorBaseDatos(Entrada + QLatin1Char(' ') + e.message(), nullptr, nullptr);
    }
}

// The payment list is cleared only after the commit, so a false result or a failure leaves the
// list in place for another try.
bool TDMProcesos::RegeneraRecibosFactura() {
    TDMFactu& dm = aplicacion_.DMFactu();
    // Without payments there is nothing to write, and the old receivables must stay.
    if (dm.ListaCobros.empty()) return false;
    // The old receivables go and the new ones come in one transaction: a failure keeps the old.
    fb::TransactionGuard escritura(dm.DataFactu);
    if (!RegeneraRecibosFactura(escritura.transaction())) return false;
    escritura.commit();
    dm.ListaCobros.clear();
    return true;
}

// Runs on the caller's transaction and never commits it, and it does not clear the payment list;
// the overload above does both.
bool TDMProcesos::RegeneraRecibosFactura(fb::Transaction& tr) {
    TDMFactu& dm = aplicacion_.DMFactu();
    if (dm.ListaCobros.empty()) return false;
    const QString factura = dm.FacturaCobro;
    const QString periodo = TAp().Periodo;

    int tercero = 0;
    fb::Value fechaFactura;
    {
        // This block is scoped so that the lookup statement is released before the delete and the
        // inserts start.
        fb::Statement c(tr.database(), &tr);
        c.setSql(QStringList{QStringLiteral("select CV.Codigo, CV.FechaFra"), QStringLiteral("  from CabVentas CV"),
                             QStringLiteral(" where Factura = :InFactura"),
                             QStringLiteral("   and Periodo = :InPeriodo")});
        c.param(QStringLiteral("InFactura")).setString(factura);
        c.param(QStringLiteral("InPeriodo")).setString(periodo);
        c.execQuery();
        // An invoice that is not in this period returns false before any receivable has been
        // deleted.
        if (c.eof()) return false;
        tercero = TIBFunciones::TextoToEntero(c.field(0).asString());
        fechaFactura = c.field(1);
    }

    // One statement serves first for the delete and then, with new SQL, for every insert.
    fb::Statement s(tr.database(), &tr);
    // Only the invoice's own receivables: a purchase entry may carry the same number.
    s.setSql(QStringList{QStringLiteral("delete from RecibosTesoreria"), QStringLiteral(" where Factura = :InFactura"),
                         QStringLiteral("   and Periodo = :InPeriodo"),
                         QStringLiteral("   and EmitidoRecibido = :InEmitidoRecibido")});
    s.param(QStringLiteral("InFactura")).setString(factura);
    s.param(QStringLiteral("InPeriodo")).setString(periodo);
    s.param(QStringLiteral("InEmitidoRecibido")).setString(QStringLiteral("Emitido"));
    s.execQuery();

    fb::Statement f(tr.database(), &tr);
    f.setSql(QStringList{QStringLiteral("select MedioPago, ListaRecibo, RecibeDocumento, Tesoreria"),
                         QStringLiteral("  from FormasPago"),
                         QStringLiteral(" where CodigoFormasPago = :InCodigoFormasPago")});
    s.setSql(QStringList{
        QStringLiteral("insert into RecibosTesoreria( "),
        QStringLiteral("       Primario, Importe, Factura, Periodo,"),
        QStringLiteral("       EmitidoRecibido, FechaFra, Vencimiento, Tercero, MedioPago,"),
        QStringLiteral("       NumeroRecibo, FormaPago, Tesoreria, FechaCP )"),
        QStringLiteral(" values(   "),
        QStringLiteral("       Gen_Id( GeRecibos, 1 ), Round( :InImporte, 2 ), :InFactura, :InPeriodo,"),
        QStringLiteral("       :InEmitidoRecibido, :InFechaFra, :InVencimiento, :InTercero, :InMedioPago, "),
        QStringLiteral("       :InNumeroRecibo, :InFormaPago, :InTesoreria, :InFechaCP )"),
    });
    // Receivable numbers follow the list's order: three payments give NumeroRecibo 1, 2 and 3.
    int numero = 0;
    for (const TCobroMixto& cobro : dm.ListaCobros) {
        ++numero;
        f.param(QStringLiteral("InCodigoFormasPago")).setInteger(cobro.FormaPago);
        f.execQuery();
        // A form of payment that is not found gives an empty medium and treasury, and the row is
        // still inserted.
        const QString medio = f.eof() ? QString() : f.field(QStringLiteral("MedioPago")).asString();
        QString tesoreria = f.eof() ? QString() : f.field(QStringLiteral("Tesoreria")).asString();
        // The lookup is closed so that it can run again for the next payment.
        f.close();
        // Cash goes to the company's cash account.
        if (medio.trimmed() == QLatin1String("Efectivo") || medio.trimmed() == QLatin1String("Efectivo Mostrador"))
            tesoreria = TAp().Caja;

        // The insert itself rounds the amount to two decimals, so 33.333 is stored as 33.33.
        s.param(QStringLiteral("InImporte")).setDouble(cobro.Importe);
        s.param(QStringLiteral("InFactura")).setString(factura);
        s.param(QStringLiteral("InPeriodo")).setString(periodo);
        s.param(QStringLiteral("InEmitidoRecibido")).setString(QStringLiteral("Emitido"));
        // A receivable collected at the counter falls due on the invoice date.
        s.param(QStringLiteral("InFechaFra")).setValue(fechaFactura);
        s.param(QStringLiteral("InVencimiento")).setValue(fechaFactura);
        s.param(QStringLiteral("InTercero")).setInteger(tercero);
        s.param(QStringLiteral("InMedioPago")).setString(medio);
        s.param(QStringLiteral("InNumeroRecibo")).setInteger(numero);
        s.param(QStringLiteral("InFormaPago")).setInteger(cobro.FormaPago);
        s.param(QStringLiteral("InTesoreria")).setString(tesoreria);
        // Through Fecha, a blank collection date is stored as null rather than as an empty string.
        s.param(QStringLiteral("InFechaCP")).setValue(Fecha(cobro.FechaCP));
        s.execQuery();
    }
    // Returns true once every payment in the list has been inserted, even when a form of payment
    // was not found.
    return true;
}
