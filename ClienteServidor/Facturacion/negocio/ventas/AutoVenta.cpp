/*
 * Runs the reads and writes of the van sales window. These cover the route and period-closed items
 * of the SYSDBA settings, the customer and article lists filtered by route or name, and the
 * customer and payment method reads. They also create a new sales document whose lines copy the
 * customer's previous one. The header lists are paged TIBDataGet sets opened by AbreLista from a
 * given invoice or delivery note, with lines and totals hung from them by EnlazaDetalles.
 * ConfirmaCabeceras commits a header list's transaction retaining before each reopen, and
 * RefrescaTotales reopens the totals after a commit. Typed values reach the SQL as bound
 * parameters; only settings numbers and fixed column names are written into the text.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/AutoVenta.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace AutoVenta {

namespace {

using filas::Numero;
using filas::Texto;
// Text to integer after trimming; text that is not a whole number gives 0, as QString::toInt does.
int Entero(const QString& texto) { return texto.trimmed().toInt(); }

// The Configuracion item of SYSDBA: none when absent.
std::optional<QString> LeeItem(fb::Transaction& t, const QString& Item) {
    // The statement runs on the caller's transaction, so the caller decides whether the read is
    // committed with its writes or rolled back.
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("select CodigoItem, ValorItem from Configuracion"),
                         QStringLiteral(" where CodigoItem = :InCodigoItem"),
                         QStringLiteral("   and Usuario = :InUsuario")});
    s.param(QStringLiteral("InCodigoItem")).setString(Item);
    s.param(QStringLiteral("InUsuario")).setString(QStringLiteral("SYSDBA"));
    s.execQuery();
    // An item that is present but empty still gives a value, unlike a missing one.
    if (s.eof()) return std::nullopt;
    return Texto(s, "ValorItem");
}

// The header list's own conditions: the user's warehouse and the counter tickets. The warehouse
// is a number read from the settings, so it stays in the text that every page rebuilds from.
QStringList Filtros(const TFiltroCabeceras& f) {
    QStringList sql;
    // The warehouse condition is added only when AlmacenSucursal is set and a warehouse other than
    // 0 is configured; warehouse 3 adds "and Almacen = 3".
    if (f.AlmacenSucursal && f.AlmacenUsuario != 0) sql << QStringLiteral("  and Almacen = %1").arg(f.AlmacenUsuario);
    // With tickets hidden, only headers whose trimmed Ticket is empty are kept.
    if (f.NoVerTickets) sql << QStringLiteral("  and TrimM(Ticket) = ''");
    return sql;
}

// The list by Columna (Factura or Albaran) in pages: from Desde on, or the period's last page when
// no number is given; the page boundary is kept for moving back.
void AbreLista(TIBDataGet& ds, const TFiltroCabeceras& f, const QString& Columna, const QString& Desde,
               bool ConFiltros) {
    // The previous list's work is committed retaining before the close, so what was confirmed in
    // it is kept when the statement changes.
    ConfirmaCabeceras(ds);
    ds.close();
    QStringList sql{QStringLiteral("select * from CabVentas"), QStringLiteral("where Documento is not null"),
                    QStringLiteral("  and Periodo = :InPeriodo")};
    // Example: Columna Factura with Desde "120" gives "and Factura >= :InDesde"; with Desde empty
    // it gives "and Factura is not null", and the list then moves to its last page.
    sql << (Desde.isEmpty() ? QStringLiteral("  and %1 is not null").arg(Columna)
                            : QStringLiteral("  and %1 >= :InDesde").arg(Columna));
    if (ConFiltros) sql << Filtros(f);
    // Ordered by period and the chosen column, the column the page boundary is kept on.
    sql << QStringLiteral("Order By Periodo, %1").arg(Columna);
    ds.selectSql = sql;
    ds.param(QStringLiteral("InPeriodo")).setString(f.Periodo);
    if (!Desde.isEmpty()) ds.param(QStringLiteral("InDesde")).setString(Desde);
    // The period is handed to the pager as well as bound as a parameter.
    ds.Periodo = f.Periodo;
    ds.AbrePaginado();
    // A list that would not open has told the user so (and logged its statement): nothing to page.
    if (!ds.active()) return;
    if (Desde.isEmpty()) ds.Ultimo();
    // Kept after Ultimo, so the boundary is that of the page actually shown.
    ds.GuardaTope();
}

}  // namespace

QString LeeRutaVenta(fb::Attachment& db) {
    // One transaction reads the item and, when it is missing, creates it; the single commit below
    // makes both permanent.
    fb::TransactionGuard t(db);
    const std::optional<QString> ruta = LeeItem(t, QString::fromLatin1(kItemRuta));
    if (!ruta) {
        fb::Statement s(&db, &t.transaction());
        s.setSql(QStringList{QStringLiteral("insert into Configuracion( CodigoItem, ValorItem, Usuario )"),
                             QStringLiteral("                   values( :InCodigoItem, :InValorItem, :InUsuario )")});
        s.param(QStringLiteral("InCodigoItem")).setString(QString::fromLatin1(kItemRuta));
        // A new item starts empty, which is also what is returned for it.
        s.param(QStringLiteral("InValorItem")).setString(QString());
        s.param(QStringLiteral("InUsuario")).setString(QStringLiteral("SYSDBA"));
        s.execQuery();
    }
    t.commit();
    return ruta.value_or(QString());
}

void GuardaRutaVenta(fb::Attachment& db, const QString& Ruta) {
    // The update below only changes a row that exists, so the item is first created if missing, in
    // its own committed transaction.
    LeeRutaVenta(db);  // the item exists afterwards
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("update Configuracion"), QStringLiteral("   set ValorItem = :InValorItem"),
                         QStringLiteral(" where CodigoItem = :InCodigoItem"),
                         QStringLiteral("   and Usuario = :InUsuario")});
    // Stored trimmed.
    s.param(QStringLiteral("InValorItem")).setString(Ruta.trimmed());
    s.param(QStringLiteral("InCodigoItem")).setString(QString::fromLatin1(kItemRuta));
    s.param(QStringLiteral("InUsuario")).setString(QStringLiteral("SYSDBA"));
    s.execQuery();
    t.commit();
}

bool PeriodoCerrado(fb::Attachment& db, const QString& Periodo) {
    fb::TransactionGuard t(db);
    // Example: period " P1 " reads item "CIERREP1"; a value whose first two characters are "Si"
    // means closed, and a missing item means open.
    const std::optional<QString> v = LeeItem(t, QStringLiteral("CIERRE") + Periodo.trimmed());
    // Nothing was written, so the read is rolled back.
    t.rollback();
    return v && v->left(2) == QLatin1String("Si");
}

void CargaClientesRuta(fb::DataSet& ds, const QString& Ruta, const QString& Filtro) {
    ds.close();
    QStringList sql{QStringLiteral("select * from VClientes"), QStringLiteral(" where CodigoCuentas is not null")};
    // Each condition is added only for non-empty trimmed text, and its parameter is bound below
    // under the same test, so the text and the bound parameters always match.
    if (!Filtro.trimmed().isEmpty()) sql << QStringLiteral(" and Denominacion containing :InFiltroCliente");
    if (!Ruta.trimmed().isEmpty()) sql << QStringLiteral(" and Tipo containing :InTipo");
    sql << QStringLiteral("order by Denominacion");
    ds.selectSql = sql;
    if (!Filtro.trimmed().isEmpty()) ds.param(QStringLiteral("InFiltroCliente")).setString(Filtro.trimmed());
    if (!Ruta.trimmed().isEmpty()) ds.param(QStringLiteral("InTipo")).setString(Ruta.trimmed());
    // Any transaction still active from the previous list is ended before the list is opened
    // again.
    if (ds.transaction() && ds.transaction()->active()) fb::rollbackQuietly(*ds.transaction());
    ds.open();
}

void CargaArticulosRuta(fb::DataSet& ds, const QString& Periodo, const QString& Filtro) {
    ds.close();
    // Only the period's articles that are visible and not obsolete are offered.
    QStringList sql{QStringLiteral("select * from VArticulos"), QStringLiteral(" where CodigoArticulos is not null"),
                    QStringLiteral("   and Periodo = :InPeriodo"), QStringLiteral("   and TrimM( Visible ) <> 'No'"),
                    QStringLiteral("   and TrimM( Obsoleto ) <> 'Si'")};
    if (!Filtro.trimmed().isEmpty()) sql << QStringLiteral(" and Denominacion containing :InFiltroArticulo");
    sql << QStringLiteral("order by Denominacion");
    ds.selectSql = sql;
    ds.param(QStringLiteral("InPeriodo")).setString(Periodo);
    if (!Filtro.trimmed().isEmpty()) ds.param(QStringLiteral("InFiltroArticulo")).setString(Filtro.trimmed());
    // As with the customers, the previous list's transaction is ended before reopening.
    if (ds.transaction() && ds.transaction()->active()) fb::rollbackQuietly(*ds.transaction());
    ds.open();
}

std::optional<TClienteAutoVenta> LeeCliente(fb::Attachment& db, qint32 Codigo) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    // A left join, so a customer whose payment method has no row in FormasPago is still returned.
    s.setSql(QStringList{
        QStringLiteral("Select C.Codigo, C.CodigoCuentas, C.Denominacion, C.FormaPago, C.Representante, C.Tarifa,"),
        QStringLiteral("       C.Colaborador, C.ZonaVenta, C.Divisa, C.AgenciaTTe,"),
        QStringLiteral(
            "       C.FormatoFactura, C.FormatoAlbaran, C.DtoProntoPago, C.DtoComercial, C.RecEquivalencia,"),
        QStringLiteral("       F.MedioPago"),
        QStringLiteral("From VClientes C left join FormasPago F on F.CodigoFormasPago = C.FormaPago"),
        QStringLiteral("Where C.Codigo = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.execQuery();
    if (s.eof()) return std::nullopt;
    TClienteAutoVenta c;
    c.Codigo = Codigo;
    c.CodigoCuentas = Texto(s, "CodigoCuentas");
    c.Denominacion = Texto(s, "Denominacion");
    c.FormaPago = static_cast<qint32>(Numero(s, "FormaPago"));
    c.Representante = static_cast<qint32>(Numero(s, "Representante"));
    c.Colaborador = static_cast<qint32>(Numero(s, "Colaborador"));
    c.ZonaVenta = static_cast<qint32>(Numero(s, "ZonaVenta"));
    c.Divisa = static_cast<qint32>(Numero(s, "Divisa"));
    c.AgenciaTTe = static_cast<qint32>(Numero(s, "AgenciaTTe"));
    c.MedioPago = Texto(s, "MedioPago");
    c.RecEquivalencia = FuncionesTexto::EsSi(Texto(s, "RecEquivalencia"));
    // Tariff and format numbers are held as text and converted with Entero, so blank or
    // non-numeric values become 0.
    c.Tarifa = Entero(Texto(s, "Tarifa"));
    c.FormatoFactura = Entero(Texto(s, "FormatoFactura"));
    c.FormatoAlbaran = Entero(Texto(s, "FormatoAlbaran"));
    c.DtoProntoPago = Numero(s, "DtoProntoPago");
    // Taken whole, as the discount the lines get.
    c.DtoComercial = static_cast<double>(static_cast<qint64>(Numero(s, "DtoComercial")));
    t.rollback();
    return c;
}

namespace {
std::optional<TFormaPagoAutoVenta> FormaPagoDonde(fb::Attachment& db, const QString& Condicion,
                                                  const fb::Value& Valor) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("Select CodigoFormasPago, MedioPago from FormasPago"), Condicion});
    s.param(QStringLiteral("InValor")).setValue(Valor);
    s.execQuery();
    if (s.eof()) return std::nullopt;
    TFormaPagoAutoVenta f{static_cast<qint32>(Numero(s, "CodigoFormasPago")), Texto(s, "MedioPago")};
    t.rollback();
    return f;
}
}  // namespace

std::optional<TFormaPagoAutoVenta> LeeFormaPago(fb::Attachment& db, qint32 Codigo) {
    return FormaPagoDonde(db, QStringLiteral("Where CodigoFormasPago = :InValor"),
                          fb::Value(static_cast<qint64>(Codigo)));
}

std::optional<TFormaPagoAutoVenta> FormaPagoDeMedio(fb::Attachment& db, const QString& MedioPago) {
    return FormaPagoDonde(db, QStringLiteral(" where MedioPago = :InValor"), fb::Value(MedioPago));
}

TVentaNueva NuevaVentaCliente(DocumentosVentas& Ventas, fb::Attachment& db, qint32 Codigo, const QString& Periodo,
                              const QDate& Fecha, qint32 Almacen) {
    const std::optional<TClienteAutoVenta> cliente = LeeCliente(db, Codigo);
    // Without the customer no document is created, and the caller gets an error naming the code.
    if (!cliente) throw fb::Error(QStringLiteral("Cliente %1 no encontrado").arg(Codigo));
    // Payment method 1 makes an invoice and any other a delivery note; this picks the numbering
    // series, the number column and its date column.
    const bool factura = cliente->FormaPago == 1;
    const LineasFactu::TAjustesLinea ajustes = [] {
        LineasFactu::TAjustesLinea a = LineasFactu::AjustesLineaVentas();
        // A setting of 0 decimals for amounts is raised to 2 for these lines.
        if (a.DecimalImporte == 0) a.DecimalImporte = 2;
        return a;
    }();

    TVentaNueva v;
    // Everything below, from reading the last document to the copied lines, runs in this one
    // transaction.
    fb::TransactionGuard t(db);
    // The customer's last document, read in the same transaction that writes the new one.
    double anterior = 0;
    {
        fb::Statement s(&db, &t.transaction());
        s.setSql(QStringList{QStringLiteral("select Max( Documento ) from CabVentas"),
                             QStringLiteral(" where Codigo = :InCodigo")});
        s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
        s.execQuery();
        // A customer without documents gives a null maximum, left as 0, which below means no lines
        // to copy.
        if (!s.eof() && !s.field(0).isNull()) anterior = s.field(0).asDouble();
    }

    // The number under the series' lock: two vans never store the same one.
    const QString numero = Ventas.TomaSiguiente(t, factura ? NumeracionSeries::Factura : NumeracionSeries::Albaran,
                                                QString::fromLatin1(kSerie), Periodo);
    (factura ? v.Factura : v.Albaran) = numero;
    filas::Columnas cab{{QStringLiteral("Periodo"), fb::Value(Periodo)},
                        {QStringLiteral("Almacen"), fb::Value(static_cast<qint64>(Almacen))},
                        {QStringLiteral("Codigo"), fb::Value(static_cast<qint64>(Codigo))},
                        {QStringLiteral("Cliente"), fb::Value(cliente->CodigoCuentas)},
                        {QStringLiteral("Denominacion"), fb::Value(cliente->Denominacion.left(40))},
                        {QStringLiteral("FormaPago"), fb::Value(static_cast<qint64>(cliente->FormaPago))},
                        {QStringLiteral("Representante"), fb::Value(static_cast<qint64>(cliente->Representante))},
                        {QStringLiteral("RecEquivalencia"),
                         fb::Value(static_cast<qint64>(cliente->RecEquivalencia ? 1 : 0))},
                        {QStringLiteral("FechaDocumento"), fb::Value(Fecha.toString(QStringLiteral("ddMM")))}};
    // FechaDocumento above holds only day and month as four digits; the full date goes into the
    // invoice or delivery note date column here.
    if (factura) {
        cab.emplace_back(QStringLiteral("Factura"), fb::Value(numero));
        cab.emplace_back(QStringLiteral("FechaFra"), fb::Value(Fecha));
    } else {
        cab.emplace_back(QStringLiteral("Albaran"), fb::Value(numero));
        cab.emplace_back(QStringLiteral("FechaAlb"), fb::Value(Fecha));
    }
    // Inserted after the number is taken and before the lines, since each line carries the
    // Documento returned here.
    v.Documento = Ventas.InsertaCabecera(t, cab);

    // The maximum was read before this header was inserted, so it is the customer's previous
    // document, never the new one.
    if (anterior != 0) {
        fb::Statement s(&db, &t.transaction());
        // Ordering by Primario keeps the copied lines in the old document's order.
        s.setSql(QStringList{QStringLiteral("select LV.Articulo, LV.Denominacion, LV.Unidades,"),
                             QStringLiteral("       LV.Precio, LV.Descuento, LV.Tarifa, LV.Iva, LV.TipoIva"),
                             QStringLiteral("  from LinVentas LV"),
                             QStringLiteral(" where LV.Documento = :InOtroDocumento"),
                             QStringLiteral(" order by LV.Primario")});
        s.param(QStringLiteral("InOtroDocumento")).setDouble(anterior);
        for (s.execQuery(); !s.eof(); s.next()) {
            LineasFactu::TLineaImportes l;
            l.Unidades = Numero(s, "Unidades");
            l.Precio = Numero(s, "Precio");
            l.Iva = Numero(s, "Iva");
            // Units, price and VAT rate are copied and the amounts recomputed with the adjusted
            // decimals; article, name, tariff and VAT type are passed on as read.
            LineasFactu::ImportesLineaVentas(l, ajustes);
            Ventas.InsertaLinea(t, {{QStringLiteral("Documento"), fb::Value(v.Documento)},
                                    {QStringLiteral("Periodo"), fb::Value(Periodo)},
                                    {QStringLiteral("Articulo"), s.field(QStringLiteral("Articulo"))},
                                    {QStringLiteral("Denominacion"), s.field(QStringLiteral("Denominacion"))},
                                    {QStringLiteral("Unidades"), fb::Value(l.Unidades)},
                                    {QStringLiteral("Tarifa"), s.field(QStringLiteral("Tarifa"))},
                                    {QStringLiteral("Precio"), fb::Value(l.Precio)},
                                    {QStringLiteral("Iva"), fb::Value(l.Iva)},
                                    {QStringLiteral("TipoIva"), s.field(QStringLiteral("TipoIva"))},
                                    {QStringLiteral("TotalUnidades"), fb::Value(l.TotalUnidades)},
                                    {QStringLiteral("Importe"), fb::Value(l.Importe)},
                                    {QStringLiteral("CuotaIva"), fb::Value(l.CuotaIva)},
                                    {QStringLiteral("Total"), fb::Value(l.Total)},
                                    {QStringLiteral("PrecioConIva"), fb::Value(l.PrecioConIva)}});
            // Counts the copied lines for the caller.
            ++v.Lineas;
        }
    }
    // The number, the header and the copied lines become permanent together here.
    t.commit();
    return v;
}

std::optional<TNumerosDocumento> UltimaVentaCliente(fb::Attachment& db, qint32 Codigo) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    // The delivery note and invoice numbers of the customer's highest Documento; a customer
    // without documents makes the inner maximum null, no row matches and nothing is returned.
    s.setSql(QStringList{QStringLiteral("select Albaran, Factura from CabVentas"),
                         QStringLiteral(" where Documento = ( select Max( Documento ) from CabVentas"),
                         QStringLiteral("                      where Codigo = :InCodigo )")});
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.execQuery();
    if (s.eof()) return std::nullopt;
    TNumerosDocumento n{Texto(s, "Albaran"), Texto(s, "Factura")};
    t.rollback();
    return n;
}

// Factura is both input and output: when it comes empty it is set to the period's highest invoice,
// so the caller learns where the list opened.
void CargaCabecerasFactura(TIBDataGet& ds, const TFiltroCabeceras& f, QString& Factura, const QString& Albaran) {
    // Only a delivery note asked for: the list by delivery note, without the user's filters.
    if (Factura.trimmed().isEmpty() && !Albaran.trimmed().isEmpty()) {
        // Example: Factura empty and Albaran "A12" opens the delivery note list from "A12".
        AbreLista(ds, f, QStringLiteral("Albaran"), Albaran.trimmed(), false);
        return;
    }
    if (Factura.trimmed().isEmpty()) {
        fb::Attachment* db = ds.database();
        if (!db) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
        fb::TransactionGuard t(*db);
        fb::Statement s(db, &t.transaction());
        QStringList sql{QStringLiteral("select Max( Factura ) from CabVentas"),
                        QStringLiteral(" where Periodo = :InPeriodo")};
        // The same warehouse and ticket conditions as the list, so the highest invoice found is
        // one the list shows.
        sql << Filtros(f);
        s.setSql(sql);
        s.param(QStringLiteral("InPeriodo")).setString(f.Periodo);
        s.execQuery();
        // The maximum is taken by position and becomes the list's start; an empty result opens the
        // list on its last page.
        Factura = s.eof() ? QString() : filas::Texto(s, 0);
        t.rollback();
    }
    AbreLista(ds, f, QStringLiteral("Factura"), Factura.trimmed(), true);
}

void CargaCabecerasAlbaran(TIBDataGet& ds, const TFiltroCabeceras& f, const QString& Albaran) {
    // Always with the user's filters, from the given note or from the end of the period.
    AbreLista(ds, f, QStringLiteral("Albaran"), Albaran.trimmed(), true);
}

void EnlazaDetalles(TIBDataGet& cab, TIBDataGet& lin, TIBDataGet& tot) {
    // Both details are closed and unhooked before their statements change.
    for (TIBDataGet* d : {&lin, &tot}) {
        d->close();
        d->setMaster(nullptr);
    }
    // The :Documento parameter has the name of the header column it matches, and setMaster below
    // links each list to the header dataset.
    lin.selectSql =
        QStringList{QStringLiteral("Select * From LinVentas"), QStringLiteral("where Documento = :Documento"),
                    QStringLiteral("Order By Documento, Primario")};
    tot.selectSql =
        QStringList{QStringLiteral("Select * From TotVentas"), QStringLiteral("where Documento = :Documento")};
    lin.setMaster(&cab);
    tot.setMaster(&cab);
    lin.TipoTransaccion = ttNone;
    // The details are opened only on an active header.
    if (cab.active()) {
        lin.open();
        tot.open();
    }
}

void ConfirmaCabeceras(TIBDataGet& ds) {
    // A commit retaining keeps the transaction going after the commit, so the open list is not
    // closed by it; an absent or inactive transaction is left alone.
    if (fb::Transaction* t = ds.transaction(); t && t->active()) t->commitRetaining();
}

void RefrescaTotales(TIBDataGet& tot) {
    tot.close();
    // The totals are closed and their transaction committed before reopening, so the reopen does
    // not read in the transaction the old totals came from; without an active header they stay
    // closed.
    if (fb::Transaction* t = tot.transaction(); t && t->active()) t->commit();
    if (tot.master() && tot.master()->active()) tot.open();
}

}  // namespace AutoVenta
