// The purchase order and quote headers: their list, numbers, supplier data, checks, save and
// delete. Every typed value goes in as a parameter.
#include "ClienteServidor/Facturacion/negocio/compras/PedidosCompras.h"

#include <algorithm>
#include <iterator>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

using NumeracionSeries::ColumnaNumerada;

namespace {

// The table name handed to Inserta, Actualiza and HayCabecera; the selects written out in full
// below name CabPedidosCompras literally, so a rename must touch both.
const QString kCabecera = QStringLiteral("CabPedidosCompras");

using filascompras::Entero;
using filascompras::HayCabecera;
using filascompras::NuevoNumero;
using filascompras::NumeroCambiado;
// A null column reads as an invalid QDate, and ValorFecha turns an invalid date back into null, so
// an empty date survives a read followed by a save.
QDate Fecha(const filas::Fila& f, const char* c) { return f.V(c).isNull() ? QDate() : f.V(c).asDate(); }
fb::Value ValorFecha(const QDate& d) { return d.isValid() ? fb::Value(d) : fb::Value(); }
// Every coded integer column is written as a 64-bit value, whatever its size in the header.
fb::Value Codigo(qint32 v) { return fb::Value(qint64(v)); }

// Maps one row of "select * from CabPedidosCompras" to a header, with column names in upper case
// as the rows are keyed. Integer codes go through Entero, amounts through N and texts through T.
TCabeceraPedidoCompras LeeCabecera(const filas::Fila& f) {
    TCabeceraPedidoCompras c;
    c.Documento = f.N("DOCUMENTO");
    c.Pedido = f.T("PEDIDO");
    c.Presupuesto = f.T("PRESUPUESTO");
    c.Codigo = Entero(f, "CODIGO");
    c.Proveedor = f.T("PROVEEDOR");
    c.Denominacion = f.T("DENOMINACION");
    c.Fecha = f.T("FECHA");
    c.FechaEntrega = f.T("FECHAENTREGA");
    c.FechaPedido = Fecha(f, "FECHAPEDIDO");
    c.FechaEntregaPedido = Fecha(f, "FECHAENTREGAPEDIDO");
    c.PlazoEntrega = f.T("PLAZOENTREGA");
    c.AtencionDe = f.T("ATENCIONDE");
    c.PedidoVentas = f.T("PEDIDOVENTAS");
    c.ClienteOrigen = f.T("CLIENTEORIGEN");
    c.TipoCompra = f.T("TIPOCOMPRA");
    c.GestorCompra = f.T("GESTORCOMPRA");
    c.TipoPorte = f.T("TIPOPORTE");
    c.Parada = f.T("PARADA");
    c.FormaPago = Entero(f, "FORMAPAGO");
    c.Representante = Entero(f, "REPRESENTANTE");
    c.CentroCoste = Entero(f, "CENTROCOSTE");
    c.Divisa = Entero(f, "DIVISA");
    c.AgenciaTTe = Entero(f, "AGENCIATTE");
    c.Operario = Entero(f, "OPERARIO");
    c.Almacen = Entero(f, "ALMACEN");
    c.Cambio = f.N("CAMBIO");
    c.TantoProntoPago = f.N("TANTOPRONTOPAGO");
    c.TantoGeneral = f.N("TANTOGENERAL");
    c.Portes = f.N("PORTES");
    c.Pendiente = Entero(f, "PENDIENTE");
    c.Total = f.N("TOTAL");
    return c;
}

// The typed columns; the key and the numbers are written apart.
filas::Columnas Columnas(const TCabeceraPedidoCompras& c) {
    // Trims, then cuts to n characters: "  AB  " with n = 1 is written as "A". Fecha keeps 4
    // characters ("ddmm") and FechaEntrega keeps 6 ("ddmmyy").
    const auto texto = [](const QString& t, int n) { return fb::Value(t.trimmed().left(n)); };
    // Proveedor alone becomes null when blank, where the other texts are stored as empty strings.
    // Total is never written here, and Documento, Pedido and Presupuesto are appended by
    // GrabaCabecera once they are numbered.
    return {
        {QStringLiteral("Codigo"), Codigo(c.Codigo)},
        {QStringLiteral("Proveedor"), c.Proveedor.trimmed().isEmpty() ? fb::Value() : texto(c.Proveedor, 9)},
        {QStringLiteral("Denominacion"), texto(c.Denominacion, 40)},
        {QStringLiteral("Fecha"), texto(c.Fecha, 4)},
        {QStringLiteral("FechaEntrega"), texto(c.FechaEntrega, 6)},
        {QStringLiteral("FechaPedido"), ValorFecha(c.FechaPedido)},
        {QStringLiteral("FechaEntregaPedido"), ValorFecha(c.FechaEntregaPedido)},
        {QStringLiteral("PlazoEntrega"), texto(c.PlazoEntrega, 30)},
        {QStringLiteral("AtencionDe"), texto(c.AtencionDe, 30)},
        {QStringLiteral("PedidoVentas"), texto(c.PedidoVentas, 6)},
        {QStringLiteral("ClienteOrigen"), texto(c.ClienteOrigen, 30)},
        {QStringLiteral("TipoCompra"), texto(c.TipoCompra, 20)},
        {QStringLiteral("GestorCompra"), texto(c.GestorCompra, 30)},
        {QStringLiteral("TipoPorte"), texto(c.TipoPorte, 10)},
        {QStringLiteral("Parada"), texto(c.Parada, 1)},
        {QStringLiteral("FormaPago"), Codigo(c.FormaPago)},
        {QStringLiteral("Representante"), Codigo(c.Representante)},
        {QStringLiteral("CentroCoste"), Codigo(c.CentroCoste)},
        {QStringLiteral("Divisa"), Codigo(c.Divisa)},
        {QStringLiteral("AgenciaTTe"), Codigo(c.AgenciaTTe)},
        {QStringLiteral("Operario"), Codigo(c.Operario)},
        {QStringLiteral("Almacen"), Codigo(c.Almacen)},
        {QStringLiteral("Cambio"), fb::Value(c.Cambio)},
        {QStringLiteral("TantoProntoPago"), fb::Value(c.TantoProntoPago)},
        {QStringLiteral("TantoGeneral"), fb::Value(c.TantoGeneral)},
        {QStringLiteral("Portes"), fb::Value(c.Portes)},
        {QStringLiteral("Pendiente"), Codigo(c.Pendiente)},
    };
}

// v arrives trimmed and in upper case. A number without a counter takes the next after the series'
// highest. Ultimo is asked for the first letter only, and the answer is accepted without any
// existence check.
ReglasCompras::TNumeroTecleado Numero(fb::Attachment& db, const ColumnaNumerada& c, const QString& v, bool Insertando,
                                      const QString& Recordado, const char* Mensaje) {
    if (!ReglasCompras::TieneContador(v))
        return {true, FuncionesTexto::SiguienteDocumento(NumeracionSeries::Ultimo(db, c, v.left(1))), {}};
    // Editing a header and leaving its number as it was skips the lookup, so the header's own row
    // never refuses it. For example, Recordado " a00012" with v "A00012" gives otro false.
    const bool otro = Insertando || v != Recordado.trimmed().toUpper();
    if (otro && NumeracionSeries::Existe(db, c, v)) return {false, v, QString::fromUtf8(Mensaje)};
    return {true, v, {}};
}

// One coded header column: the table and key column CodigoValido queries, the refusal text, and
// the generic search's kind.
struct TTablaCodigo {
    const char* Tabla;
    const char* Clave;
    const char* Mensaje;
    int Busqueda;
};
// In the order of CodigoCabecera; the names reach the statement from here only.
const TTablaCodigo kCodigos[] = {
    {"Almacenes", "CodigoAlmacenes", "Almacen No Valido", 9},
    {"FormasPago", "CodigoFormasPago", "Forma de Pago No Valida", 1},
    {"Representantes", "CodigoRepresentantes", "Representante No Valido", 10},
    {"CentrosCoste", "CodigoCentrosCoste", "Centro Coste No Valido", 20},
    {"AgenciasTTe", "CodigoAgenciasTTe", "Agencia de TTe No Valida", 23},
    {"Divisas", "CodigoDivisas", "Divisa No Valida", 22},
};

}  // namespace

namespace {
// Every public method gets the database here, so a dropped connection throws fb::Error instead of
// letting a read answer as empty or absent.
fb::Attachment& BaseDe(ModulosDatos& m) {
    fb::Attachment& db = m.DMFactu().DataFactu;
    if (!db.connected()) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    return db;
}
}  // namespace

// The column against which order numbers are drawn (Ultimo), checked (Existe) and renumbered under
// the series lock.
ColumnaNumerada PedidosCompras::ColumnaPedido() {
    return NumeracionSeries::DeDocumento(NumeracionSeries::Documento::PedidoCompras, QString());
}

ColumnaNumerada PedidosCompras::ColumnaPresupuesto() {
    return NumeracionSeries::DeDocumento(NumeracionSeries::Documento::PresupuestoCompras, QString());
}

// Empty is refused only when the quote number is empty too, because a header needs one of the two
// numbers. For example, Valor "" with Presupuesto "B00004" is accepted as a quote.
ReglasCompras::TNumeroTecleado PedidosCompras::ValidaPedido(const QString& Valor, bool Insertando,
                                                            const QString& Recordado, const QString& Presupuesto) {
    const QString v = Valor.trimmed().toUpper();
    if (v.isEmpty()) {
        if (Presupuesto.trimmed().isEmpty()) return {false, v, QStringLiteral("Datos Erroneos ...")};
        return {true, v, {}};
    }
    return Numero(BaseDe(m_), ColumnaPedido(), v, Insertando, Recordado, "Pedido ya Existe ...");
}

// A quote number may stay empty, since the header can be an order alone. A typed one follows the
// same rules as an order number.
ReglasCompras::TNumeroTecleado PedidosCompras::ValidaPresupuesto(const QString& Valor, bool Insertando,
                                                                 const QString& Recordado) {
    const QString v = Valor.trimmed().toUpper();
    if (v.isEmpty()) return {true, v, {}};
    return Numero(BaseDe(m_), ColumnaPresupuesto(), v, Insertando, Recordado, "Presupuesto ya Existe ...");
}

// With Orden::Pedido, Desde empty and Filas 500, it reads the 500 highest order numbers in
// descending order, then reverses them, so the last page shows in ascending order. A Filas of 0 or
// less reads one row.
std::vector<TCabeceraPedidoCompras> PedidosCompras::Lista(Orden o, const QString& Desde, int Filas) {
    const QString columna = o == Orden::Pedido ? QStringLiteral("Pedido") : QStringLiteral("Presupuesto");
    // The numbers are 6 characters: a longer text would fail the read instead of positioning it.
    const QString desde = Desde.trimmed().left(6);
    // Without a starting number the last page: read backwards, shown forwards.
    QStringList sql{QStringLiteral("select first %1 * from CabPedidosCompras").arg(std::max(Filas, 1)),
                    QStringLiteral("where Documento is not null")};
    // Only the bound is a parameter. The column name comes from one of two literals, so nothing
    // typed reaches the statement text.
    if (!desde.isEmpty()) sql << QStringLiteral("  and ") + columna + QStringLiteral(" >= :InDesde");
    sql << QStringLiteral("  and ") + columna + QStringLiteral(" <> ''")
        << QStringLiteral("order by ") + columna + (desde.isEmpty() ? QStringLiteral(" desc") : QString());
    filas::Parametros p;
    if (!desde.isEmpty()) p.emplace_back(QStringLiteral("InDesde"), fb::Value(desde));
    fb::TransactionGuard lectura(BaseDe(m_));  // a read: rolled back on the way out
    std::vector<TCabeceraPedidoCompras> r;
    for (const filas::Fila& f : filas::Consulta(lectura.transaction(), sql, p)) r.push_back(LeeCabecera(f));
    // Only the backwards read of the last page is reversed. A read from Desde is already
    // ascending.
    if (desde.isEmpty()) std::reverse(r.begin(), r.end());
    return r;
}

// Prepares the statement once and rebinds the key for each document. A key with no row is skipped,
// so the result can be shorter than Documentos and its positions need not match.
std::vector<TCabeceraPedidoCompras> PedidosCompras::Cabeceras(const std::vector<double>& Documentos) {
    fb::Attachment& db = BaseDe(m_);
    fb::TransactionGuard lectura(db);
    fb::Statement s(&db, &lectura.transaction());
    s.setSql(QStringLiteral("select * from CabPedidosCompras where Documento = :InDocumento"));
    std::vector<TCabeceraPedidoCompras> r;
    r.reserve(Documentos.size());
    for (double d : Documentos) {
        s.param(QStringLiteral("InDocumento")).setDouble(d);
        s.execQuery();
        if (!s.eof()) r.push_back(LeeCabecera(filas::Fila(s)));
        // The cursor is closed before the next execution of the same statement.
        s.close();
    }
    return r;
}

// Goes through Cabeceras with a single key: nullopt when no header has that Documento.
std::optional<TCabeceraPedidoCompras> PedidosCompras::Lee(double Documento) {
    const std::vector<TCabeceraPedidoCompras> r = Cabeceras({Documento});
    if (r.empty()) return std::nullopt;
    return r.front();
}

// nullopt when VProveedores has no row for the code. Codigo is copied from the argument, not read
// back.
std::optional<TProveedorPedidoCompras> PedidosCompras::CargaProveedor(qint32 Codigo) {
    fb::TransactionGuard lectura(BaseDe(m_));
    const auto r =
        filas::Consulta(lectura.transaction(),
                        {QStringLiteral("Select CodigoCuentas, Denominacion, FormaPago, Representante, "),
                         QStringLiteral("       ZonaVenta, Divisa, AgenciaTTe, Tarifa, FormatoFactura, DtoProntoPago,"),
                         QStringLiteral("       DtoComercial, RecEquivalencia, Contacto From VProveedores"),
                         QStringLiteral("Where Codigo = :InCodigo")},
                        {{QStringLiteral("InCodigo"), fb::Value(qint64(Codigo))}});
    if (r.empty()) return std::nullopt;
    const filas::Fila& f = r.front();
    TProveedorPedidoCompras p;
    p.Codigo = Codigo;
    p.CodigoCuentas = f.T("CODIGOCUENTAS");
    p.Denominacion = f.T("DENOMINACION");
    p.Contacto = f.T("CONTACTO");
    p.RecEquivalencia = f.T("RECEQUIVALENCIA");
    p.FormaPago = Entero(f, "FORMAPAGO");
    p.Representante = Entero(f, "REPRESENTANTE");
    p.ZonaVenta = Entero(f, "ZONAVENTA");
    p.Divisa = Entero(f, "DIVISA");
    p.AgenciaTTe = Entero(f, "AGENCIATTE");
    // Tarifa and FormatoFactura are read as text and converted to integers.
    p.Tarifa = FuncionesTexto::TextoToEntero(f.T("TARIFA"));
    p.FormatoFactura = FuncionesTexto::TextoToEntero(f.T("FORMATOFACTURA"));
    // A supplier without an invoice format, whose text converts to 0, gets format 1.
    if (p.FormatoFactura == 0) p.FormatoFactura = 1;
    p.DtoProntoPago = f.N("DTOPRONTOPAGO");
    p.DtoComercial = f.N("DTOCOMERCIAL");
    return p;
}

// The supplier's code, name and account always replace the header's. Payment, agent, currency,
// carrier, discounts and contact are taken only while inserting, and only for the columns flagged
// in v.
void PedidosCompras::AplicaProveedor(TCabeceraPedidoCompras& c, const TProveedorPedidoCompras& p, bool Insertando,
                                     const TColumnasProveedorPedido& v) {
    c.Codigo = p.Codigo;
    c.Denominacion = p.Denominacion;
    c.Proveedor = p.CodigoCuentas;
    // An edited header keeps the defaults already chosen for it, even when the supplier changes.
    if (!Insertando) return;
    if (v.FormaPago) c.FormaPago = p.FormaPago;
    if (v.Representante) c.Representante = p.Representante;
    if (v.Divisa) c.Divisa = p.Divisa;
    if (v.AgenciaTTe) c.AgenciaTTe = p.AgenciaTTe;
    if (v.TantoProntoPago) c.TantoProntoPago = p.DtoProntoPago;
    if (v.TantoGeneral) c.TantoGeneral = p.DtoComercial;
    if (v.AtencionDe) c.AtencionDe = p.Contacto;
}

// Slashes are removed from the working date. A text such as "05/03/24" becomes "050324", giving
// Fecha "0503" and FechaEntrega "050324".
TCabeceraPedidoCompras PedidosCompras::Nueva() const {
    const TRegistroAp& ap = m_.Ap();
    TCabeceraPedidoCompras c;
    // With a single warehouse, Almacen stays 0.
    if (ap.NumeroAlmacenes != 0) c.Almacen = FuncionesTexto::TextoToEntero(ap.AlmacenUsuario.texto());
    QString hoy = ap.FechaTrabajo.texto();
    hoy.remove(u'/');
    c.Fecha = hoy.left(4);
    c.FechaEntrega = hoy.left(6);
    return c;
}

// Blank text, or text made only of slashes, is not a date. GrabaCabecera calls this only for
// fields that are filled.
bool PedidosCompras::FechaValida(const QString& Fecha) {
    QString t = Fecha.trimmed();
    t.remove(u'/');
    return !t.isEmpty() && FuncionesFechas::EsFecha(t);
}

// Indexes kCodigos by the enum's value, so the table's rows must stay in CodigoCabecera's order.
// True when a row with that key exists in the column's table.
bool PedidosCompras::CodigoValido(CodigoCabecera c, qint32 Codigo) {
    const TTablaCodigo& k = kCodigos[int(c)];
    fb::TransactionGuard lectura(BaseDe(m_));
    return !filas::Consulta(lectura.transaction(),
                            {QStringLiteral("Select %1 From %2").arg(QLatin1String(k.Clave), QLatin1String(k.Tabla)),
                             QStringLiteral("Where %1 = :InCodigo").arg(QLatin1String(k.Clave))},
                            {{QStringLiteral("InCodigo"), fb::Value(qint64(Codigo))}})
                .empty();
}

// Returns the refusal text for the column, with the same indexing as CodigoValido.
QString PedidosCompras::MensajeCodigo(CodigoCabecera c) { return QString::fromUtf8(kCodigos[int(c)].Mensaje); }
int PedidosCompras::TipoBusqueda(CodigoCabecera c) { return kCodigos[int(c)].Busqueda; }

// Normalizes and checks the numbers and dates, then writes through runWrite. A new header is
// inserted with a fresh key. An edited one is rechecked against its stored row, updated, and has
// its lines recomputed when either number changed.
fb::WriteOutcome PedidosCompras::GrabaCabecera(TCabeceraPedidoCompras& Cabecera, const fb::WritePolicy& Politica) {
    fb::Attachment& db = BaseDe(m_);
    TCabeceraPedidoCompras& c = Cabecera;
    c.Pedido = c.Pedido.trimmed().toUpper();
    c.Presupuesto = c.Presupuesto.trimmed().toUpper();
    // Refused before any write, because a header with neither an order nor a quote number would be
    // neither kind.
    if (c.Pedido.isEmpty() && c.Presupuesto.isEmpty()) throw fb::Error(QStringLiteral("Datos Erroneos ..."));
    const QString periodo = m_.Ap().Periodo;
    // Each typed date is checked first, and then converted to a full date with the period's year
    // by FechasCompras::DelPeriodo.
    for (const QString* f : {&c.Fecha, &c.FechaEntrega})
        if (!f->trimmed().isEmpty() && !FechaValida(*f)) throw fb::Error(QStringLiteral("Fecha Incorrecta ..."));
    if (!c.Fecha.trimmed().isEmpty()) c.FechaPedido = FechasCompras::DelPeriodo(c.Fecha, periodo);
    if (!c.FechaEntrega.trimmed().isEmpty()) c.FechaEntregaPedido = FechasCompras::DelPeriodo(c.FechaEntrega, periodo);

    // Documento 0 marks an insert. Any other value updates that key.
    const bool nueva = c.Documento == 0;
    const ColumnaNumerada cp = ColumnaPedido(), cq = ColumnaPresupuesto();
    // Each attempt starts again from what was typed: a run given up leaves only a gap.
    const TCabeceraPedidoCompras tecleada = c;
    TCabeceraPedidoCompras grabada;
    // grabada is rebuilt from tecleada at the start of each run of Graba, so a repeated attempt
    // does not carry over the key or the numbers drawn by the one before.
    auto Graba = [&](fb::Transaction& t) {
        grabada = tecleada;
        if (nueva) {
            // The key comes from the header's stored procedure inside t, so it belongs to this
            // same transaction.
            grabada.Documento = claves::Nueva(t, m_.DMPedidos().SPNuevaCabPedidosCompras);
            // Another workstation may have stored the number meanwhile: the next free one is taken.
            if (!grabada.Pedido.isEmpty()) grabada.Pedido = NuevoNumero(db, t, cp, grabada.Pedido);
            if (!grabada.Presupuesto.isEmpty()) grabada.Presupuesto = NuevoNumero(db, t, cq, grabada.Presupuesto);
            // The typed columns, then the key and the final numbers appended, make up the inserted
            // row.
            filas::Columnas k = Columnas(grabada);
            k.emplace_back(QStringLiteral("Documento"), fb::Value(grabada.Documento));
            k.emplace_back(QStringLiteral("Pedido"), fb::Value(grabada.Pedido));
            k.emplace_back(QStringLiteral("Presupuesto"), fb::Value(grabada.Presupuesto));
            filas::Inserta(t, kCabecera, k);
            return;
        }
        // The numbers stored, not those the screen last saw: the check and the lines follow them.
        const auto antes = filas::Consulta(
            t, {QStringLiteral("select Pedido, Presupuesto from CabPedidosCompras where Documento = :InDocumento")},
            {{QStringLiteral("InDocumento"), fb::Value(grabada.Documento)}});
        // The header was deleted after the screen read it. The update is refused rather than
        // writing nothing.
        if (antes.empty()) throw fb::Error(QStringLiteral("Documento Inexistente ..."));
        const QString pedido = antes.front().T("PEDIDO"), presupuesto = antes.front().T("PRESUPUESTO");
        // Only a number that differs from the stored one is checked again. Retyping the same
        // number needs no lock or lookup.
        if (!grabada.Pedido.isEmpty() && grabada.Pedido != pedido)
            grabada.Pedido = NumeroCambiado(db, t, cp, grabada.Pedido, "Pedido ya Existe ...");
        if (!grabada.Presupuesto.isEmpty() && grabada.Presupuesto != presupuesto)
            grabada.Presupuesto = NumeroCambiado(db, t, cq, grabada.Presupuesto, "Presupuesto ya Existe ...");
        filas::Columnas k = Columnas(grabada);
        k.emplace_back(QStringLiteral("Pedido"), fb::Value(grabada.Pedido));
        k.emplace_back(QStringLiteral("Presupuesto"), fb::Value(grabada.Presupuesto));
        filas::Actualiza(t, kCabecera, QStringLiteral("Documento"), fb::Value(grabada.Documento), k);
        // The lines are recomputed when either number changed, and treated as a quote's when the
        // order number is now empty. For example, a quote given the order number "A00010" is
        // recomputed as an order.
        if (grabada.Pedido != pedido || grabada.Presupuesto != presupuesto)
            RecalculaLineas(t, grabada.Documento, grabada.Pedido.isEmpty());
    };
    // Lets runWrite ask whether the insert already reached the database. Only a new header can
    // answer true, and an edit always answers false.
    auto YaEsta = [&](fb::Transaction& t) { return nueva && HayCabecera(t, kCabecera, grabada.Documento); };
    const fb::WriteOutcome r = fb::runWrite(db, Graba, YaEsta, Politica);
    // The caller's header gets the stored key, numbers and completed dates. If runWrite throws,
    // this line is not reached and Cabecera keeps what was typed.
    c = grabada;
    return r;
}

// Reads the header's lines in Primario order, recomputes units, amount, VAT and total with the
// company's line settings, and writes each line back by its Primario within the caller's
// transaction t.
void PedidosCompras::RecalculaLineas(fb::Transaction& t, double Documento, bool Presupuesto) {
    const TDMFactu::TAjustesLinea a = TDMFactu::AjustesLineaCompras();
    const auto lineas = filas::Consulta(
        t,
        {QStringLiteral("select Primario, Unidades, Cantidad, UnidadesA, UnidadesB, UnidadesC, Precio, Descuento,"),
         QStringLiteral("       DtoCascada1, DtoCascada2, DtoCascada3, DtoCascada4, DtoCascada5, Iva"),
         QStringLiteral("  from LinPedidosCompras where Documento = :InDocumento order by Primario")},
        {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
    for (const filas::Fila& f : lineas) {
        TDMPedidos::TLineaPedido l;
        l.Unidades = f.N("UNIDADES");
        filascompras::LeeImportesLineaPedido(l, f);
        TDMPedidos::ImportesLineaPedidoCompras(l, Presupuesto, a);
        // The line's update keeps the article's pending to receive (its trigger).
        filas::Columnas k{{QStringLiteral("TotalUnidades"), fb::Value(l.TotalUnidades)},
                          {QStringLiteral("Importe"), fb::Value(l.Importe)},
                          {QStringLiteral("CuotaIva"), fb::Value(l.CuotaIva)},
                          {QStringLiteral("Total"), fb::Value(l.Total)}};
        // PrecioConIva is written only for lines that carry a price with VAT.
        if (l.ConPrecioConIva) k.emplace_back(QStringLiteral("PrecioConIva"), fb::Value(l.PrecioConIva));
        // Only a quote's lines get UnidadesPresupuesto, so an order's stored value is left as it
        // was.
        if (Presupuesto) k.emplace_back(QStringLiteral("UnidadesPresupuesto"), fb::Value(l.UnidadesPresupuesto));
        filas::Actualiza(t, QStringLiteral("LinPedidosCompras"), QStringLiteral("Primario"), f.V("PRIMARIO"), k);
    }
}

// Deletes only the header row. A key with no row deletes nothing and does not fail. No check is
// passed to runWrite for an insert that may already be stored.
void PedidosCompras::BorraCabecera(double Documento, const fb::WritePolicy& Politica) {
    fb::Attachment& db = BaseDe(m_);
    fb::runWrite(
        db,
        [&](fb::Transaction& t) {
            // The header's trigger takes its lines, and theirs the pending to receive.
            fb::Statement s(&db, &t);
            s.setSql(QStringLiteral("delete from CabPedidosCompras where Documento = :InDocumento"));
            s.param(QStringLiteral("InDocumento")).setDouble(Documento);
            s.execQuery();
        },
        {}, Politica);
}
