/*
 * Builds deterministic company data for benchmarks: every field of an article, customer or sales
 * row is a function of the row's number, scrambled by Mezcla and used to pick from fixed word
 * tables and numeric ranges. The public code, name and account functions are the same ones the
 * inserters call, so a test can rebuild any row's values without reading the database. Each
 * Genera* function prepares one Insercion per table on a single transaction and commits every
 * batch of o.Lote rows (or documents) through a TransactionGuard on it. GeneraEmpresa counts what
 * exists, then fills articles, customers and sales in that order, since sales lines refer to both.
 */
#include "bench/generador/GeneradorDatos.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace generador {

namespace {

// The same row number always gives the same choices.
quint64 Mezcla(quint64 x) {
    // Pure bit mixing with no state, so the result depends on x alone; callers XOR or multiply in
    // a constant per use (0xA11CE for articles, 0xC11E for customers, 0xD0C for documents), so one
    // row number feeds different choices in each table.
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Pairs a leading word with its family, so DenominacionArticulo and FamiliaArticulo, which index
// the table with the same hash of the article number, always agree.
struct Nombre {
    const char* palabra;
    const char* familia;
};

// The leading word of a name, and its family.
constexpr std::array<Nombre, 48> kNombres{{
    {"TORNILLO", "TORNILLERIA"},  {"TUERCA", "TORNILLERIA"},
    {"ARANDELA", "TORNILLERIA"},  {"TACO", "TORNILLERIA"},
    {"AZULEJO", "CERAMICA"},      {"BALDOSA", "CERAMICA"},
    {"GRES", "CERAMICA"},         {"PLAQUETA", "CERAMICA"},
    {"PINTURA", "PINTURA"},       {"ESMALTE", "PINTURA"},
    {"BARNIZ", "PINTURA"},        {"BROCHA", "PINTURA"},
    {"RODILLO", "PINTURA"},       {"CABLE", "ELECTRICIDAD"},
    {"ENCHUFE", "ELECTRICIDAD"},  {"INTERRUPTOR", "ELECTRICIDAD"},
    {"BOMBILLA", "ELECTRICIDAD"}, {"REGLETA", "ELECTRICIDAD"},
    {"GRIFO", "FONTANERIA"},      {"TUBO", "FONTANERIA"},
    {"CODO", "FONTANERIA"},       {"LLAVE DE PASO", "FONTANERIA"},
    {"SIFÓN", "FONTANERIA"},      {"MANGUERA", "JARDIN"},
    {"MARTILLO", "HERRAMIENTA"},  {"DESTORNILLADOR", "HERRAMIENTA"},
    {"ALICATE", "HERRAMIENTA"},   {"LLAVE INGLESA", "HERRAMIENTA"},
    {"SIERRA", "HERRAMIENTA"},    {"BROCA", "HERRAMIENTA"},
    {"CEMENTO", "CONSTRUCCION"},  {"YESO", "CONSTRUCCION"},
    {"MORTERO", "CONSTRUCCION"},  {"SILICONA", "ADHESIVOS"},
    {"ADHESIVO", "ADHESIVOS"},    {"CINTA AMERICANA", "ADHESIVOS"},
    {"CERRADURA", "CERRAJERIA"},  {"BISAGRA", "CERRAJERIA"},
    {"CANDADO", "CERRAJERIA"},    {"PICAPORTE", "CERRAJERIA"},
    {"MACETA", "JARDIN"},         {"TIJERA DE PODAR", "JARDIN"},
    {"ABONO", "JARDIN"},          {"ESCALERA", "HOGAR"},
    {"GUANTES", "HOGAR"},         {"CEPILLO", "HOGAR"},
    {"FREGONA", "HOGAR"},         {"ESTANTERÍA", "HOGAR"},
}};

// What follows it; each spread evenly over every leading word.
constexpr std::array<const char*, 40> kCalificativos{{
    "ACERO INOXIDABLE",
    "GALVANIZADO",
    "BLANCO",
    "NEGRO",
    "CROMADO",
    "LATÓN",
    "CERÁMICO",
    "PROFESIONAL",
    "DE PARED",
    "EXTERIOR",
    "INTERIOR",
    "MATE",
    "SATINADO",
    "BRILLO",
    "ANTIDESLIZANTE",
    "REFORZADO",
    "DOBLE",
    "ECOLÓGICO",
    "ROJO",
    "AZUL",
    "GRIS PERLA",
    "PINO",
    "ROBLE",
    "HAYA",
    "PVC",
    "COBRE",
    "ALUMINIO",
    "PLÁSTICO",
    "GOMA",
    "NYLON",
    "TERMOSTÁTICO",
    "MONOMANDO",
    "EMPOTRABLE",
    "ESTANCO",
    "IMPERMEABLE",
    "UNIVERSAL",
    "MAGNÉTICO",
    "PLEGABLE",
    "TELESCÓPICO",
    "DE JARDÍN",
}};

// Surnames serve both for customer names and for the street of their address.
constexpr std::array<const char*, 24> kApellidos{{
    "GARCÍA",  "FERNÁNDEZ", "GONZÁLEZ", "RODRÍGUEZ", "LÓPEZ",     "MARTÍNEZ", "SÁNCHEZ",   "PÉREZ",
    "GÓMEZ",   "MARTÍN",    "JIMÉNEZ",  "RUIZ",      "HERNÁNDEZ", "DÍAZ",     "MORENO",    "MUÑOZ",
    "ÁLVAREZ", "ROMERO",    "ALONSO",   "GUTIÉRREZ", "NAVARRO",   "TORRES",   "DOMÍNGUEZ", "VÁZQUEZ",
}};

// Trade words, used only by the S.L. form of DenominacionCliente.
constexpr std::array<const char*, 12> kNegocios{{
    "FERRETERÍA",
    "CONSTRUCCIONES",
    "REFORMAS",
    "SUMINISTROS",
    "ALMACENES",
    "INSTALACIONES",
    "PINTURAS",
    "FONTANERÍA",
    "ELECTRICIDAD",
    "CERÁMICAS",
    "MADERAS",
    "JARDINERÍA",
}};

// A customer's town, written to both Poblacion and Provincia.
constexpr std::array<const char*, 16> kPoblaciones{{
    "MADRID",
    "BARCELONA",
    "VALENCIA",
    "SEVILLA",
    "ZARAGOZA",
    "MÁLAGA",
    "MURCIA",
    "PALMA",
    "BILBAO",
    "ALICANTE",
    "CÓRDOBA",
    "VALLADOLID",
    "VIGO",
    "GIJÓN",
    "CASTELLÓN",
    "LOGROÑO",
}};

// Bits 16 and up pick one of seven formats, with a (1..97) and b (1..60) taken from lower bits;
// for example h % 97 = 4 gives a = 5, so format 1 yields "10 MM" and format 4 "25 W".
QString Medida(quint64 h) {
    const int a = 1 + static_cast<int>(h % 97), b = 1 + static_cast<int>((h >> 8) % 60);
    switch ((h >> 16) % 7) {
        case 0: return QStringLiteral("%1,%2X%3").arg(a % 12 + 2).arg(a % 10).arg(b * 5);
        case 1: return QStringLiteral("%1 MM").arg(a * 2);
        case 2: return QStringLiteral("%1 L").arg(b % 25 + 1);
        case 3: return QStringLiteral("%1X%2 CM").arg(a % 60 + 10).arg(b + 10);
        case 4: return QStringLiteral("%1 W").arg(a * 5);
        case 5: return QStringLiteral("%1 M").arg(b);
        default: return QStringLiteral("Nº %1").arg(a);
    }
}

// Base price from 0.50 to 500.49, rounded to cents: a hash remainder of 1234 gives 0.5 + 12.34 =
// 12.84. GeneraVentas calls it again with the article number, so a sale's price always equals the
// article's Tarifa1.
double Tarifa1(qint64 i) {
    return std::round((0.5 + static_cast<double>(Mezcla(i ^ 0x5A5A) % 50000) / 100.0) * 100) / 100;
}

// A statement prepared once on the batch's transaction, its parameters looked up once.
struct Insercion {
    fb::Statement s;
    std::vector<fb::Param*> p;
    // Builds "insert into T( a, b ) values( :a, :b )" from the column list, prepares it once and
    // keeps a pointer to each parameter, so ins[k] is the k-th column of the list; the callers
    // here set every parameter and then run s.execQuery() once per row.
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

// Reads the first column of a one-row query in its own short transaction, rolled back since
// nothing is written; no row or a NULL (max over an empty table) gives 0. GeneraEmpresa also uses
// it for count(*) queries.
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

}  // namespace

// Pads to seven digits without cutting: 42 gives "0000042".
QString CodigoArticulo(qint64 i) { return QString::number(i).rightJustified(7, QLatin1Char('0')); }

QString DenominacionArticulo(qint64 i) {
    const quint64 h = Mezcla(static_cast<quint64>(i));
    const Nombre& n = kNombres[h % kNombres.size()];
    const char* c = kCalificativos[(h >> 20) % kCalificativos.size()];
    // Word, qualifier and measure come from separate bit ranges of one hash (from bits 0, 20 and
    // 28), so they vary independently; the joined text is cut to 50 characters.
    return QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(n.palabra), QString::fromUtf8(c), Medida(h >> 28)).left(50);
}

QString FamiliaArticulo(qint64 i) {
    return QString::fromUtf8(kNombres[Mezcla(static_cast<quint64>(i)) % kNombres.size()].familia);
}

QString BarrasArticulo(qint64 i) {
    // Country prefix 84 and the number in ten digits make twelve digits while i has at most ten;
    // the check digit weights them 1, 3, 1, 3... as EAN-13 does. For i = 1, "840000000001" sums 8
    // + 12 + 3 = 23, so the check digit is 7 and the code "8400000000017".
    const QString base = QStringLiteral("84") + QString::number(i).rightJustified(10, QLatin1Char('0'));
    int suma = 0;
    for (int k = 0; k < 12; ++k) suma += base[k].digitValue() * (k % 2 ? 3 : 1);
    return base + QString::number((10 - suma % 10) % 10);
}

const QStringList& PalabrasComunes() {
    // A function-local static, which the language initialises exactly once, on the first call;
    // later calls return the same list.
    static const QStringList palabras = [] {
        QStringList l;
        for (const Nombre& n : kNombres) l << QString::fromUtf8(n.palabra);
        return l;
    }();
    return palabras;
}

const QStringList& PalabrasRepartidas() {
    static const QStringList palabras = [] {
        QStringList l;
        for (const char* c : kCalificativos) l << QString::fromUtf8(c);
        return l;
    }();
    return palabras;
}

// Customer 7 gives account "430000007".
QString CuentaCliente(int c) { return QStringLiteral("430") + QString::number(c).rightJustified(6, QLatin1Char('0')); }

QString DenominacionCliente(int c) {
    // Multiplying by 7919 gives a hash different from the one GeneraClientes draws from c ^
    // 0xC11E; bits 24 and up choose among three name forms, and surnames a and b may be the same.
    const quint64 h = Mezcla(static_cast<quint64>(c) * 7919);
    const QString a = QString::fromUtf8(kApellidos[h % kApellidos.size()]);
    const QString b = QString::fromUtf8(kApellidos[(h >> 12) % kApellidos.size()]);
    switch ((h >> 24) % 3) {
        case 0: return QStringLiteral("%1 %2, S.L.").arg(QString::fromUtf8(kNegocios[(h >> 32) % kNegocios.size()]), a);
        case 1: return QStringLiteral("%1 %2 HERMANOS, S.A.").arg(a, b);
        default: return QStringLiteral("%1 %2, JOSÉ").arg(a, b);
    }
}

// 5000 lines give 25, raised to 50; a million lines give 5000 customers.
int ClientesPara(qint64 lineas) { return static_cast<int>(std::max<qint64>(50, lineas / 200)); }

Avance GeneraArticulos(fb::Attachment& db, qint64 desde, qint64 hasta, const Opciones& o) {
    Avance a;
    QElapsedTimer reloj;
    reloj.start();
    fb::Transaction t(&db);
    QStringList columnas{"CodigoArticulos", "Denominacion", "Barras", "Referencia", "Familia",  "Iva",      "TipoIva",
                         "Visible",         "Obsoleto",     "Stock",  "Periodo",    "Producto", "FechaAlta"};
    // Appends Tarifa1, Dto1 ... Tarifa8, Dto8 after the 13 fixed columns, so rate k+1 sits at
    // index 13 + 2k and its discount at 14 + 2k.
    for (int k = 1; k <= 8; ++k) columnas << QStringLiteral("Tarifa%1").arg(k) << QStringLiteral("Dto%1").arg(k);
    Insercion ins(db, t, QStringLiteral("Articulos"), columnas);
    // Registration dates fall in the first 300 days of the period's year, which o.Periodo must
    // give as a number.
    const QDate alta(o.Periodo.toInt(), 1, 1);
    // i advances in the inner loop; each outer pass opens a guard on the shared transaction and
    // commits after at most o.Lote rows.
    for (qint64 i = desde; i <= hasta;) {
        fb::TransactionGuard lote(t);
        for (int n = 0; n < o.Lote && i <= hasta; ++n, ++i) {
            // GeneraVentas recomputes this same hash from the article number to learn its VAT
            // class, so the salt 0xA11CE and the test h % 10 == 0 must change together in both
            // places.
            const quint64 h = Mezcla(static_cast<quint64>(i) ^ 0xA11CE);
            const double tarifa = Tarifa1(i);
            ins[0].setString(CodigoArticulo(i));
            ins[1].setString(DenominacionArticulo(i));
            ins[2].setString(BarrasArticulo(i));
            // Reference is "R" and the hash remainder in nine hex digits, upper-cased.
            ins[3].setString(QStringLiteral("R%1").arg(h % 0xFFFFFFFFFULL, 9, 16, QLatin1Char('0')).toUpper());
            ins[4].setString(FamiliaArticulo(i));
            // One article in ten by hash gets the reduced class (Iva 10, TipoIva 2); the rest get
            // 21 and 1.
            const bool reducido = h % 10 == 0;
            ins[5].setString(reducido ? QStringLiteral("10") : QStringLiteral("21"));
            ins[6].setString(reducido ? QStringLiteral("2") : QStringLiteral("1"));
            // Roughly one article in 97 is hidden and one in 89 marked obsolete.
            ins[7].setString(h % 97 == 0 ? QStringLiteral("No") : QStringLiteral("Si"));
            ins[8].setString(h % 89 == 0 ? QStringLiteral("Si") : QStringLiteral("No"));
            ins[9].setString(QStringLiteral("Si"));
            ins[10].setString(o.Periodo);
            ins[11].setString(QStringLiteral("No"));
            ins[12].setDateTime(alta.addDays(static_cast<qint64>(h % 300)).startOfDay());
            // Each rate a little below the one before; a discount on some.
            for (int k = 0; k < 8; ++k) {
                // With tarifa 12.84, k = 1 gives round(12.84 × 97) / 100 = 12.45; each discount
                // uses its own 4-bit slice of h and is 5, 10 or 15 when that slice's remainder by
                // 5 is 0.
                ins[13 + 2 * k].setDouble(std::round(tarifa * (100 - 3 * k)) / 100);
                ins[14 + 2 * k].setDouble((h >> (k * 4)) % 5 == 0 ? 5.0 * (1 + k % 3) : 0.0);
            }
            ins.s.execQuery();
            ++a.Filas;
        }
        lote.commit();
    }
    a.Nanos = reloj.nsecsElapsed();
    return a;
}

Avance GeneraClientes(fb::Attachment& db, int desde, int hasta, const Opciones& o) {
    Avance a;
    QElapsedTimer reloj;
    reloj.start();
    fb::Transaction t(&db);
    Insercion ins(db, t, QStringLiteral("Cuentas"),
                  {"CodigoCuentas", "Codigo", "Denominacion", "Nif", "Direccion", "Postal", "Poblacion", "Provincia",
                   "Telefono", "FormaPago", "Tarifa", "Periodo", "Visible"});
    for (int c = desde; c <= hasta;) {
        fb::TransactionGuard lote(t);
        for (int n = 0; n < o.Lote && c <= hasta; ++n, ++c) {
            const quint64 h = Mezcla(static_cast<quint64>(c) ^ 0xC11E);
            const QString poblacion = QString::fromUtf8(kPoblaciones[h % kPoblaciones.size()]);
            ins[0].setString(CuentaCliente(c));
            ins[1].setInteger(c);
            ins[2].setString(DenominacionCliente(c));
            // Nif is "B" and eight digits, the postal code 01000 to 51999 padded to five, the
            // phone "9" and eight digits, each from its own bit range of h.
            ins[3].setString(QStringLiteral("B%1").arg(h % 100000000, 8, 10, QLatin1Char('0')));
            ins[4].setString(QStringLiteral("CALLE %1, %2")
                                 .arg(QString::fromUtf8(kApellidos[(h >> 8) % kApellidos.size()]))
                                 .arg(1 + (h >> 16) % 150));
            ins[5].setString(QString::number(1000 + (h >> 24) % 51000).rightJustified(5, QLatin1Char('0')));
            ins[6].setString(poblacion);
            ins[7].setString(poblacion);
            ins[8].setString(QStringLiteral("9%1").arg((h >> 32) % 100000000, 8, 10, QLatin1Char('0')));
            // Payment method 1 and rate 1 for every customer.
            ins[9].setInteger(1);
            ins[10].setString(QStringLiteral("1"));
            ins[11].setString(o.Periodo);
            ins[12].setString(QStringLiteral("Si"));
            ins.s.execQuery();
            ++a.Filas;
        }
        lote.commit();
    }
    a.Nanos = reloj.nsecsElapsed();
    return a;
}

Avance GeneraVentas(fb::Attachment& db, qint64 lineas, qint64 articulos, int clientes, const Opciones& o) {
    Avance a;
    // Nothing to do when any count is zero or less, which also keeps the modulo picks below from
    // dividing by zero.
    if (lineas <= 0 || articulos <= 0 || clientes <= 0) return a;
    QElapsedTimer reloj;
    reloj.start();
    // Keys continue after the highest Documento and Primario there are (0 on empty tables), so
    // repeated runs append.
    qint64 documento = static_cast<qint64>(Maximo(db, QStringLiteral("select max( Documento ) from CabVentas")));
    qint64 primario = static_cast<qint64>(Maximo(db, QStringLiteral("select max( Primario ) from LinVentas")));
    fb::Transaction t(&db);
    Insercion cab(db, t, QStringLiteral("CabVentas"),
                  {"Documento", "Periodo", "Almacen", "Albaran", "Factura", "FechaAlb", "FechaFra", "Codigo", "Cliente",
                   "Denominacion", "FormaPago", "TantoGeneral", "TantoProntoPago"});
    Insercion lin(db, t, QStringLiteral("LinVentas"),
                  {"Primario", "Documento", "Periodo", "Articulo", "Denominacion", "TipoIva", "Iva", "Unidades",
                   "TotalUnidades", "Tarifa", "Precio", "Descuento", "Importe"});
    const QDate enero(o.Periodo.toInt(), 1, 1);
    // Days in the period's year, 365 or 366.
    const int dias = enero.daysTo(QDate(o.Periodo.toInt(), 12, 31)) + 1;
    // Documents rounded up: 25 lines at 10 per document make 3, and hechas stops the last at 5
    // lines; o.LineasDocumento must be above zero.
    const qint64 documentos = (lineas + o.LineasDocumento - 1) / o.LineasDocumento;
    // Batches count documents, not lines: o.Lote 10000 with 10 lines each commits every 1000
    // documents, and never fewer than one per batch.
    const int porLote = std::max(1, o.Lote / o.LineasDocumento);
    qint64 hechas = 0;
    for (qint64 d = 0; d < documentos;) {
        fb::TransactionGuard lote(t);
        for (int n = 0; n < porLote && d < documentos; ++n, ++d) {
            ++documento;
            const quint64 h = Mezcla(static_cast<quint64>(documento) ^ 0xD0C);
            const int cliente = 1 + static_cast<int>(h % static_cast<quint64>(clientes));
            // Documents in date order over the year, as they are saved.
            const QDateTime fecha = enero.addDays(d * dias / documentos).startOfDay();
            // Albaran and Factura share the document number modulo a million in six digits; dates
            // advance as d × dias / documentos, so 730 documents over 365 days give two per day.
            const QString numero = QString::number(documento % 1000000).rightJustified(6, QLatin1Char('0'));
            cab[0].setInteger(documento);
            cab[1].setString(o.Periodo);
            cab[2].setInteger(1);
            cab[3].setString(numero);
            cab[4].setString(numero);
            cab[5].setDateTime(fecha);
            cab[6].setDateTime(fecha);
            cab[7].setInteger(cliente);
            cab[8].setString(CuentaCliente(cliente));
            cab[9].setString(DenominacionCliente(cliente));
            cab[10].setInteger(1);
            cab[11].setDouble(0);
            cab[12].setDouble(0);
            cab.s.execQuery();
            for (int l = 0; l < o.LineasDocumento && hechas < lineas; ++l, ++hechas) {
                // Each line's article, units and discount come from the document hash plus the
                // line index, so a document can be rebuilt from its number alone.
                const quint64 k = Mezcla(h + static_cast<quint64>(l));
                const qint64 articulo = 1 + static_cast<qint64>(k % static_cast<quint64>(articulos));
                // Same hash and test GeneraArticulos uses for the article's VAT class, so the
                // line's class matches the article's.
                const bool reducido = Mezcla(static_cast<quint64>(articulo) ^ 0xA11CE) % 10 == 0;
                // 1 to 12 units, and a 5% discount on about one line in four.
                const double unidades = 1 + static_cast<double>((k >> 20) % 12);
                const double precio = Tarifa1(articulo);
                const double descuento = (k >> 32) % 4 == 0 ? 5.0 : 0.0;
                // Primario grows across all documents of the run, continuing the table's maximum.
                lin[0].setInteger(++primario);
                lin[1].setInteger(documento);
                lin[2].setString(o.Periodo);
                lin[3].setString(CodigoArticulo(articulo));
                lin[4].setString(DenominacionArticulo(articulo));
                lin[5].setString(reducido ? QStringLiteral("2") : QStringLiteral("1"));
                lin[6].setDouble(reducido ? 10.0 : 21.0);
                lin[7].setDouble(unidades);
                lin[8].setDouble(unidades);
                lin[9].setString(QStringLiteral("1"));
                lin[10].setDouble(precio);
                lin[11].setDouble(descuento);
                // Amount after discount, in cents: 3 units at 12.84 with 5% give round(3659.4) /
                // 100 = 36.59.
                lin[12].setDouble(std::round(unidades * precio * (100 - descuento)) / 100);
                lin.s.execQuery();
                ++a.Filas;
            }
        }
        lote.commit();
    }
    a.Nanos = reloj.nsecsElapsed();
    return a;
}

Avance GeneraEmpresa(fb::Attachment& db, qint64 articulos, qint64 lineas, const Opciones& o, bool informa) {
    Avance total;
    QElapsedTimer reloj;
    reloj.start();
    const auto cuenta = [&db](const QString& sql) { return static_cast<qint64>(Maximo(db, sql)); };
    // Existing counts go through Maximo; customers are counted only among accounts starting with
    // 430, the ones GeneraClientes writes.
    const qint64 hayArticulos = cuenta(QStringLiteral("select count(*) from Articulos"));
    const qint64 hayLineas = cuenta(QStringLiteral("select count(*) from LinVentas"));
    const int hayClientes = static_cast<int>(
        cuenta(QStringLiteral("select count(*) from Cuentas where CodigoCuentas starting with '430'")));
    const int clientes = ClientesPara(lineas);
    // Returns an empty Avance, with no time, when nothing is lacking.
    if (hayArticulos >= articulos && hayLineas >= lineas && hayClientes >= clientes) return total;

    // Forced writes stay off from here until termina() after the last generator.
    esquema::SinEscrituraForzada sinForzar(db.databaseName(), db.params());
    const auto informe = [informa, &total](const char* que, const Avance& a) {
        total.Filas += a.Filas;
        if (informa)
            std::printf("%lld %s en %.1f s: %.0f filas/s\n", static_cast<long long>(a.Filas), que, a.Segundos(),
                        a.FilasPorSegundo());
    };
    // Sales pick among articles and customers, so those are filled first; each generator starts
    // one past the count there is, continuing the numbering 1..n.
    if (hayArticulos < articulos) informe("artículos", GeneraArticulos(db, hayArticulos + 1, articulos, o));
    if (hayClientes < clientes) informe("clientes", GeneraClientes(db, hayClientes + 1, clientes, o));
    // Only the missing lines are added, over every article present, even when more exist than
    // asked.
    if (hayLineas < lineas)
        informe("líneas de venta (con sus cabeceras)",
                GeneraVentas(db, lineas - hayLineas, std::max(articulos, hayArticulos), clientes, o));
    sinForzar.termina();
    total.Nanos = reloj.nsecsElapsed();
    return total;
}

}  // namespace generador
