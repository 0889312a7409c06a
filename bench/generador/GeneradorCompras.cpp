/*
 * Fills a company database with generated suppliers and purchase notes, writing the rows directly
 * through prepared inserts rather than through the program's services. Every value comes from the
 * row numbers run through Mezcla, so the same arguments always give the same data. Each generator
 * opens one transaction and commits it in batches of about o.Lote rows. Each returns an Avance
 * holding the rows written and the nanoseconds taken. GeneraCompras continues after the keys and
 * note numbers already present, then moves the key generators past what it wrote.
 */
#include "bench/generador/GeneradorCompras.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace generador {

namespace {

// Scrambles x into a well-spread 64-bit value, so nearby inputs such as consecutive documents give
// unrelated outputs; the different constants XORed in by callers keep their streams apart.
quint64 Mezcla(quint64 x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A statement prepared once on the batch's transaction, its parameters looked up once.
struct Insercion {
    fb::Statement s;
    std::vector<fb::Param*> p;
    // Builds "insert into T( a, b ) values( :a, :b )" and prepares it once; p keeps the parameters
    // in the order of columnas, so index k in operator[] is columnas[k].
    Insercion(fb::Attachment& db, fb::Transaction& t, const QString& tabla, const QStringList& columnas) : s(&db, &t) {
        QStringList marcas;
        for (const QString& c : columnas) marcas << QLatin1Char(':') + c;
        s.setSql(QStringLiteral("insert into %1( %2 ) values( %3 )")
                     .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        s.prepare();
        for (const QString& c : columnas) p.push_back(&s.param(c));
    }
    fb::Param& operator[](size_t k) { return *p[k]; }
};

// Reads the first column of the first row as a double in a throwaway transaction, rolled back
// since nothing is written; an empty table's max is null and gives 0.
double Maximo(fb::Attachment& db, const QString& sql) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    s.execQuery();
    const double v = s.eof() || s.field(0).isNull() ? 0 : s.field(0).asDouble();
    s.close();
    t.rollback();
    return v;
}

void Ejecuta(fb::Attachment& db, const QString& sql) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    s.execQuery();
    s.close();
    t.commit();
}

// A purchase price of the article: below its sale price, from its number alone.
double PrecioCompra(qint64 articulo) {
    // 50 + (0..4949) cents gives a price from 0.50 to 49.99, the same on every call for a given
    // article.
    return static_cast<double>(50 + Mezcla(static_cast<quint64>(articulo) ^ 0xC0A) % 4950) / 100.0;
}

}  // namespace

// Supplier 42 gives "400000042".
QString CuentaProveedor(int p) { return QStringLiteral("400") + QString::number(p).rightJustified(6, QLatin1Char('0')); }

QString DenominacionProveedor(int p) { return QStringLiteral("SUMINISTROS %1, S.L.").arg(p); }

Avance GeneraProveedores(fb::Attachment& db, int desde, int hasta, const Opciones& o) {
    Avance a;
    QElapsedTimer reloj;
    reloj.start();
    fb::Transaction t(&db);
    Insercion ins(db, t, QStringLiteral("Cuentas"),
                  {"CodigoCuentas", "Codigo", "TipoCuenta", "Denominacion", "FormaPago", "Periodo", "Visible"});
    // p advances only in the inner loop, so each pass commits one batch of at most o.Lote
    // suppliers on the shared transaction t.
    for (int p = desde; p <= hasta;) {
        fb::TransactionGuard lote(t);
        for (int n = 0; n < o.Lote && p <= hasta; ++n, ++p) {
            ins[0].setString(CuentaProveedor(p));
            ins[1].setInteger(p);
            ins[2].setString(QStringLiteral("PRO"));
            ins[3].setString(DenominacionProveedor(p));
            ins[4].setInteger(1);
            ins[5].setString(o.Periodo);
            ins[6].setString(QStringLiteral("Si"));
            ins.s.execQuery();
            ++a.Filas;
        }
        lote.commit();
    }
    a.Nanos = reloj.nsecsElapsed();
    return a;
}

Avance GeneraCompras(fb::Attachment& db, int notas, int lineasNota, qint64 articulos, int proveedores,
                     const Opciones& o) {
    Avance a;
    // Any count at zero or below returns an empty Avance before anything is read or written.
    if (notas <= 0 || lineasNota <= 0 || articulos <= 0 || proveedores <= 0) return a;
    QElapsedTimer reloj;
    reloj.start();
    qint64 documento = static_cast<qint64>(Maximo(db, QStringLiteral("select max( Documento ) from CabCompras")));
    qint64 primario = static_cast<qint64>(Maximo(db, QStringLiteral("select max( Primario ) from LinCompras")));
    // Takes the number in characters 2 to 6 of this period's "A" notes so new notes go on from it,
    // as "A00008" after "A00007".
    const int albaran = static_cast<int>(Maximo(
        db, QStringLiteral("select max( cast( substring( Albaran from 2 for 5 ) as integer ) ) from CabCompras"
                           " where Albaran starting with 'A' and Periodo = '%1'")
                .arg(o.Periodo)));
    fb::Transaction t(&db);
    Insercion cab(db, t, QStringLiteral("CabCompras"),
                  {"Documento", "Periodo", "Almacen", "Albaran", "FechaDocumento", "FechaAlb", "Codigo", "Proveedor",
                   "Denominacion", "FormaPago"});
    Insercion lin(db, t, QStringLiteral("LinCompras"),
                  {"Primario", "Documento", "Periodo", "Articulo", "Denominacion", "TipoIva", "Iva", "Unidades",
                   "TotalUnidades", "Precio", "Descuento", "Importe", "CuotaIva", "Total"});
    const int anio = o.Periodo.toInt();
    const QDate enero(anio, 1, 1);
    const int dias = enero.daysTo(QDate(anio, 12, 31)) + 1;
    // Batches hold whole notes, about o.Lote lines: Lote 1000 with 20 lines gives 50 notes per
    // commit, and at least one note however long.
    const int porLote = std::max(1, o.Lote / lineasNota);
    for (int d = 0; d < notas;) {
        fb::TransactionGuard lote(t);
        for (int n = 0; n < porLote && d < notas; ++n, ++d) {
            ++documento;
            const quint64 h = Mezcla(static_cast<quint64>(documento) ^ 0xC0B);
            const int proveedor = 1 + d % proveedores;
            // Spreads the notes evenly over the year: 730 notes in 365 days puts notes 0 and 1 on
            // 1 January and note 2 on 2 January.
            const QDate fecha = enero.addDays(static_cast<qint64>(d) * dias / notas);
            cab[0].setInteger(documento);
            cab[1].setString(o.Periodo);
            cab[2].setInteger(1);
            cab[3].setString(QStringLiteral("A") + QString::number(albaran + d + 1).rightJustified(5, QLatin1Char('0')));
            // FechaDocumento is day and month as text, 5 March giving "0503".
            cab[4].setString(fecha.toString(QStringLiteral("ddMM")));
            cab[5].setDateTime(fecha.startOfDay());
            cab[6].setInteger(proveedor);
            cab[7].setString(CuentaProveedor(proveedor));
            cab[8].setString(DenominacionProveedor(proveedor));
            // Suppliers cycle 1..proveedores, and the payment form switches between 1 and 2 after
            // each full round.
            cab[9].setInteger(1 + (d / proveedores) % 2);
            cab.s.execQuery();
            for (int l = 0; l < lineasNota; ++l) {
                const quint64 k = Mezcla(h + static_cast<quint64>(l));
                const qint64 articulo = 1 + static_cast<qint64>(k % static_cast<quint64>(articulos));
                // The VAT class depends on the article alone, about one in ten reduced, so one
                // article never appears with two classes.
                const bool reducido = Mezcla(static_cast<quint64>(articulo) ^ 0xA11CE) % 10 == 0;
                const double iva = reducido ? 10.0 : 21.0;
                const double unidades = 1 + static_cast<double>((k >> 20) % 24);
                const double precio = PrecioCompra(articulo);
                const double descuento = (k >> 32) % 4 == 0 ? 5.0 : 0.0;
                // Rounded to cents: 3 units at 2.00 with 5% discount gives round(570)/100 = 5.70,
                // and its 21% charge round(119.7)/100 = 1.20.
                const double importe = std::round(unidades * precio * (100 - descuento)) / 100;
                const double cuota = std::round(importe * iva) / 100;
                lin[0].setInteger(++primario);
                lin[1].setInteger(documento);
                lin[2].setString(o.Periodo);
                lin[3].setString(CodigoArticulo(articulo));
                lin[4].setString(DenominacionArticulo(articulo));
                lin[5].setString(reducido ? QStringLiteral("2") : QStringLiteral("1"));  // the article's class
                lin[6].setDouble(iva);
                lin[7].setDouble(unidades);
                lin[8].setDouble(unidades);
                lin[9].setDouble(precio);
                lin[10].setDouble(descuento);
                lin[11].setDouble(importe);
                lin[12].setDouble(cuota);
                lin[13].setDouble(importe + cuota);
                lin.s.execQuery();
                ++a.Filas;
            }
        }
        lote.commit();
    }
    // The keys were written here, not drawn: the program's next save must not meet them.
    Ejecuta(db, QStringLiteral("set generator GeCabCompras to %1").arg(documento));
    Ejecuta(db, QStringLiteral("set generator GeLinCompras to %1").arg(primario));
    a.Nanos = reloj.nsecsElapsed();
    return a;
}

}  // namespace generador
