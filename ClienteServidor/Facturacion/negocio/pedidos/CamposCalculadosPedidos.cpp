/*
 * Gives the value of a named computed field of an order for its printed design. The name is
 * trimmed and upper-cased, then looked up in two tables. The first holds plain sums over the
 * document's lines, some restricted to one factor. The second holds stage sums, whose column
 * depends on which stage numbers the document carries. Both queries run in a single transaction on
 * the factu data module, which is committed at the end. A name found in both tables
 * (SUMAMETROSCUADRADOS, SUMAPIEZAS) runs both queries, and the stage value, when there is one,
 * replaces the plain sum.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/CamposCalculadosPedidos.h"

#include <QHash>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// A statement head without its where clause; the document filter, and the factor filter when
// given, are appended to it in Valor.
struct TSuma {
    const char* sql;
    const char* factor;  // null: every line
};

// The sums of the lines; the names and factors are the program's own, never typed text.
const QHash<QString, TSuma>& Sumas() {
    // A function-local static, built on the first call and then shared by every later call.
    static const QHash<QString, TSuma> s{
        {"SUMAMETROSCUADRADOS", {"select Sum( MetrosCuadrados ) from LinPedidosVentas", "Mts."}},
        {"SUMACAJAS", {"select Sum( Cajas ) from LinPedidosVentas", nullptr}},
        {"SUMAPALETS", {"select Sum( Palets ) from LinPedidosVentas", nullptr}},
        {"SUMAPESO", {"select Sum( Peso ) from LinPedidosVentas", nullptr}},
        {"PESOBRUTO", {"select PesoBruto from CabPedidosVentas", nullptr}},
        {"SUMAPIEZAS", {"select Sum( Piezas ) from LinPedidosVentas", "Pzs."}},
        {"SUMAUNIDADESPRESUPUESTO", {"select Sum( UnidadesPresupuesto ) from LinPedidosVentas", nullptr}},
        {"SUMAUNIDADESPROFORMA", {"select Sum( UnidadesProforma ) from LinPedidosVentas", nullptr}},
        {"SUMAUNIDADESPEDIDO", {"select Sum( Unidades ) from LinPedidosVentas", nullptr}},
        {"SUMAUNIDADESRESERVA", {"select Sum( UnidadesReserva ) from LinPedidosVentas", nullptr}},
    };
    return s;
}

// The factor each stage sum is restricted to. Two of its names also appear in Sumas.
const QHash<QString, QString>& FactoresEtapa() {
    static const QHash<QString, QString> f{{"SUMAMETROSCUADRADOS", "Mts."},
                                           {"SUMAPIEZAS", "Pzs."},
                                           {"SUMAKILOS", "Kgs."},
                                           {"SUMAML", "ML."}};
    return f;
}

// A SUM over no rows comes back as null, which is turned into an empty text; any other value
// becomes a double.
QVariant Leido(const fb::Value& v) { return v.isNull() ? QVariant(QString()) : QVariant(v.asDouble()); }

}  // namespace

bool CamposCalculadosPedidos::Valor(const QString& Campo, double Documento, const TNumerosPedido& Numeros,
                                    QVariant& Valor) {
    // For example, " sumaPiezas " becomes "SUMAPIEZAS".
    const QString nombre = Campo.trimmed().toUpper();
    const bool suma = Sumas().contains(nombre);
    const bool etapa = FactoresEtapa().contains(nombre);
    // An unknown name returns before any transaction is opened, so Valor is not touched.
    if (!suma && !etapa) return false;
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard tr(db);
    bool dado = false;
    if (suma) {
        const TSuma& s = Sumas()[nombre];
        fb::Statement q(&db, &tr.transaction());
        // PESOBRUTO reads the header table, so the same where clause filters CabPedidosVentas
        // rather than the lines.
        QStringList sql{QString::fromLatin1(s.sql), QStringLiteral("where Documento = :InDocumento")};
        if (s.factor) sql << QStringLiteral("  and Factor = :InFactor");
        q.setSql(sql);
        q.param(QStringLiteral("InDocumento")).setDouble(Documento);
        if (s.factor) q.param(QStringLiteral("InFactor")).setString(QString::fromLatin1(s.factor));
        q.execQuery();
        // An empty result also gives empty text, as on a document with no header row for
        // PESOBRUTO.
        Valor = q.eof() ? QVariant(QString()) : Leido(q.field(0));
        dado = true;
    }
    if (etapa) {
        // The stage the document is in: the last of proforma, quote, order and reservation it has.
        int columna = -1;
        // Each later check overrides the earlier ones, so the priority runs reservation, order,
        // quote, proforma. For example, a document with both a quote and an order number gets
        // column 2, Sum( Unidades ).
        if (!Numeros.Proforma.trimmed().isEmpty()) columna = 0;
        if (!Numeros.Presupuesto.trimmed().isEmpty()) columna = 1;
        if (!Numeros.Pedido.trimmed().isEmpty()) columna = 2;
        if (!Numeros.Reserva.trimmed().isEmpty()) columna = 3;
        // Without any stage number, a name that is also a plain sum keeps the sum set above;
        // SUMAKILOS and SUMAML leave dado false.
        if (columna >= 0) {
            fb::Statement q(&db, &tr.transaction());
            q.setSql(QStringList{QStringLiteral("select Sum( UnidadesProforma ) as SumaUnidadesProforma,"),
                                 QStringLiteral("       Sum( UnidadesPresupuesto ) as SumaUnidadesPresupuesto,"),
                                 QStringLiteral("       Sum( Unidades ) as SumaUnidadesPedido,"),
                                 QStringLiteral("       Sum( UnidadesReserva ) as SumaUnidadesReserva"),
                                 QStringLiteral("  from LinPedidosVentas"), QStringLiteral("where Documento = :InDocumento"),
                                 QStringLiteral("  and Factor = :InFactor")});
            q.param(QStringLiteral("InDocumento")).setDouble(Documento);
            q.param(QStringLiteral("InFactor")).setString(FactoresEtapa()[nombre]);
            q.execQuery();
            // The value of columna indexes the four sums in the order they are selected: proforma
            // 0, quote 1, order 2, reservation 3.
            Valor = q.eof() ? QVariant(QString()) : Leido(q.field(columna));
            dado = true;
        }
    }
    // The transaction is committed, even though only reads ran on it.
    tr.commit();
    return dado;
}
