/*
 * Builds the insert and update statements on Tickets from one column list, Columnas, so column
 * names, parameter names and bound values always come from the same table in the same order.
 * Escritor sets the insert text once and rebinds every parameter for each line, drawing a key
 * through EscrituraTicket::NuevaClaveTicket when the line has none. The free Inserta functions
 * wrap it for a single line, in the caller's transaction or in one of their own. Actualiza writes
 * only the columns set, and ComensalesMesa reads the highest diner count of a table's lines.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace LineasTrabajo {

namespace {

using Valores = std::vector<std::pair<const char*, std::optional<fb::Value>>>;

// An unset optional stays unset and a set one becomes a database value, so callers can tell the
// columns a line sets from those it leaves out.
template <class T>
std::optional<fb::Value> V(const std::optional<T>& v) {
    return v ? std::optional<fb::Value>(fb::Value(*v)) : std::nullopt;
}

// Every column but the key, in the table's declared order; unset ones without a value.
Valores Columnas(const TLineaTrabajo& l) {
    return {{"Documento", V(l.Documento)},
            {"Fecha", V(l.Fecha)},
            {"CuentaTpv", V(l.CuentaTpv)},
            {"Articulo", V(l.Articulo)},
            {"Talla", V(l.Talla)},
            {"Color", V(l.Color)},
            {"Unidades", V(l.Unidades)},
            {"Tarifa", V(l.Tarifa)},
            {"Precio", V(l.Precio)},
            {"Descuento", V(l.Descuento)},
            {"Importe", V(l.Importe)},
            {"Iva", V(l.Iva)},
            {"CuotaIva", V(l.CuotaIva)},
            {"Total", V(l.Total)},
            {"TipoIva", V(l.TipoIva)},
            {"Parada", V(l.Parada)},
            {"Almacen", V(l.Almacen)},
            {"Usuario", V(l.Usuario)},
            {"Denominacion", V(l.Denominacion)},
            {"FormaPago", V(l.FormaPago)},
            {"TotalIvaIncluido", V(l.TotalIvaIncluido)},
            {"PrecioIvaIncluido", V(l.PrecioIvaIncluido)},
            {"Canon", V(l.Canon)},
            {"Mesa", V(l.Mesa)},
            {"RestaUnidades", V(l.RestaUnidades)},
            {"Promocion", V(l.Promocion)},
            {"Caja", V(l.Caja)},
            {"Cocina", V(l.Cocina)},
            {"Cliente", V(l.Cliente)},
            {"Albaran", V(l.Albaran)},
            {"Comensales", V(l.Comensales)},
            {"Factura", V(l.Factura)},
            {"Cobrado", V(l.Cobrado)},
            {"Complemento1", V(l.Complemento1)},
            {"Complemento2", V(l.Complemento2)},
            {"Complemento3", V(l.Complemento3)},
            {"Complemento4", V(l.Complemento4)},
            {"Complemento5", V(l.Complemento5)},
            {"Invitacion", V(l.Invitacion)},
            {"Datos", V(l.Datos)},
            {"Cocinado", V(l.Cocinado)},
            {"Servido", V(l.Servido)},
            {"Recuperado", V(l.Recuperado)},
            {"Chico", V(l.Chico)},
            {"OrdenPlato", V(l.OrdenPlato)},
            {"Cuenta", V(l.Cuenta)}};
}

// Each parameter is the column name with "In" in front: "Precio" is bound as ":InPrecio", the same
// name in the insert, the update and Asigna.
QString Parametro(const char* columna) { return QStringLiteral("In") + QLatin1String(columna); }

// A default TLineaTrabajo is used only for its column names. The result is two SQL lines: "insert
// into Tickets( Primario, Documento, ... )" and "values( :InPrimario, :InDocumento, ... )".
QStringList Insercion() {
    QStringList nombres{QStringLiteral("Primario")}, parametros{QStringLiteral(":InPrimario")};
    for (const auto& [c, v] : Columnas(TLineaTrabajo())) {
        nombres << QLatin1String(c);
        parametros << QLatin1Char(':') + Parametro(c);
    }
    return {QStringLiteral("insert into Tickets( ") + nombres.join(QStringLiteral(", ")) + QStringLiteral(" )"),
            QStringLiteral("values( ") + parametros.join(QStringLiteral(", ")) + QStringLiteral(" )")};
}

// Every parameter bound on each row, so that nothing of the previous row stays.
void Asigna(fb::Statement& s, const TLineaTrabajo& l) {
    s.param(QStringLiteral("InPrimario")).setDouble(l.Primario);
    // An unset column is bound as null, which is how a column a command leaves unset ends up null
    // in the row.
    for (const auto& [c, v] : Columnas(l)) s.param(Parametro(c)).setValue(v.value_or(fb::Value::null()));
}

}  // namespace

struct Escritor::Sentencia {
    // The insert text is set once here, so every Inserta of the same Escritor runs on this one
    // statement.
    explicit Sentencia(fb::Transaction& t) : s(t.database(), &t) { s.setSql(Insercion()); }
    fb::Statement s;
};

Escritor::Escritor(fb::Transaction& t) : t_(t), s_(std::make_unique<Sentencia>(t)) {}

Escritor::~Escritor() = default;

double Escritor::Inserta(TLineaTrabajo& Linea) {
    // A key of 0 marks a new line: the key is drawn in the same transaction and written back into
    // Linea, so the caller holds it afterwards.
    if (Linea.Primario == 0) Linea.Primario = EscrituraTicket::NuevaClaveTicket(t_);
    Asigna(s_->s, Linea);
    s_->s.execQuery();
    return Linea.Primario;
}

// A temporary Escritor sets up the statement for this one line only.
double Inserta(fb::Transaction& t, TLineaTrabajo& Linea) { return Escritor(t).Inserta(Linea); }

double Inserta(fb::Attachment& db, TLineaTrabajo& Linea) {
    fb::TransactionGuard g(db);
    const double primario = Inserta(g.transaction(), Linea);
    // Commit is reached only once the insert has returned.
    g.commit();
    return primario;
}

void Actualiza(fb::Transaction& t, double Primario, const TLineaTrabajo& Cambios) {
    QStringList asignaciones;
    for (const auto& [c, v] : Columnas(Cambios))
        if (v) asignaciones << QLatin1String(c) + QStringLiteral(" = :") + Parametro(c);
    // With no column set, no statement is built and the row is not touched.
    if (asignaciones.isEmpty()) return;
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update Tickets set ") + asignaciones.join(QStringLiteral(", ")),
                         QStringLiteral(" where Primario = :InPrimario")});
    for (const auto& [c, v] : Columnas(Cambios))
        if (v) s.param(Parametro(c)).setValue(*v);
    s.param(QStringLiteral("InPrimario")).setDouble(Primario);
    s.execQuery();
}

std::optional<qint32> ComensalesMesa(fb::Transaction& t, double Documento, qint32 Mesa) {
    fb::Statement s(t.database(), &t);
    // max() gives one row even when no line matches, holding null; that null is what leaves the
    // result empty.
    s.setSql(QStringList{QStringLiteral("select max( Comensales ) from Tickets"),
                         QStringLiteral(" where Documento = :InDocumento and Mesa = :InMesa")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.param(QStringLiteral("InMesa")).setInteger(Mesa);
    s.execQuery();
    std::optional<qint32> comensales;
    if (!s.eof() && !s.field(0).isNull()) comensales = s.field(0).asInteger();
    s.close();
    return comensales;
}

}  // namespace LineasTrabajo
