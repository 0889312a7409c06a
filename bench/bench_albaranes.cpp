// What the sales document screen costs on a large company: a company database holding N articles
// and N sales lines (1,000,000 each by default) made by the sample-data generator, and the median
// of several runs of
//   - an article typed into a new line and priced: the line grid's article column left with a code
//     (and with a bar code), the grid's check and the screen's handler (the article read, its
//     tariff or last price, VAT, stock);
//   - that line saved: the grid's post with the before-post key, the post and its triggers, the
//     after-post totals refresh;
//   - the screen opened on the last document: the form made and shown (offscreen), the header list
//     on the last invoice page, its lines and totals loaded;
// each against the engine doing the same work on fb::Statement: the same article statement and the
// price statement the company's options lead to; PrNuevaLineaVentas, the insert of the same row
// into LinVentas and the commit; the last invoice page's bound, the page, its lines and totals. The
// goal: typing and saving under 20 ms each, opening under 300 ms.
// Start build/bin/bench_albaranes by hand; ctest does not run it. BENCH_ARTICULOS and BENCH_LINEAS
// the volume (1000000 each); BENCH_VUELTAS the runs per median (15); BENCH_CARPETA keeps the company
// there, so that a second run generates nothing (the measuring works on a copy); BENCH_PLAN prints
// the engine's plans; BENCH_TABLAS the rows each table gave to one run of each program case.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ContextoPantalla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "bench/MedidaEmpresa.h"
#include "bench/generador/GeneradorDatos.h"

namespace {

const QString kPeriodo = QStringLiteral("2026");

using bench::Entorno;
using bench::Fila;
using bench::Medianas;
using bench::Medida;
using bench::Numero;
using bench::Tablas;

bool Si(const QString& opcion) { return opcion.trimmed() == QLatin1String("Si"); }

void Plan(const char* que, fb::Statement& s) { std::printf("      plan %s: %s\n", que, qUtf8Printable(s.plan().simplified())); }

// ---- The company.

// The company "ALBARANES<articulos>_<lineas>.FDB" in the folder, grown from an empty company to the
// articles and lines asked for. Its path; empty, with the reason on stderr, when it cannot be made.
QString Empresa(const QString& carpeta, qint64 articulos, qint64 lineas) {
    const QString nombre = QStringLiteral("ALBARANES%1_%2.FDB").arg(articulos).arg(lineas);
    fb::Attachment db;
    generador::Opciones o;
    o.Periodo = kPeriodo;
    const QString ruta = bench::EmpresaGenerada(db, carpeta, nombre, articulos, lineas, o);
    if (ruta.isEmpty()) return QString();
    db.disconnect();
    return ruta;
}

// The generator numbers the lines itself and leaves GeLinVentas behind them: put past the last key,
// as a company whose lines the program saved has it, or the first new line meets an existing key.
void AdelantaClaveLineas(fb::Attachment& db) {
    const qint64 maximo = Numero(db, QStringLiteral("select max( Primario ) from LinVentas"));
    const qint64 actual = Numero(db, QStringLiteral("select gen_id( GeLinVentas, 0 ) from rdb$database"));
    if (actual >= maximo) return;
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringLiteral("select gen_id( GeLinVentas, cast( :InSalto as integer ) ) from rdb$database"));
    s.param(QStringLiteral("InSalto")).setInteger(maximo - actual);
    s.execQuery();
    s.close();
    t.commit();
}

// ---- The screen.

TIBDataGet& Cab() { return DMFactu().FCabVentas; }
TIBDataGet& Lin() { return DMFactu().FLinVentas; }

// Leaves the column with the text typed: the grid's own check and then the handler's.
bool Teclea(TIBGridGet& g, const char* columna, const QString& texto) {
    g.SetSelectedIndex(g.IndiceColumna(QString::fromLatin1(columna)));
    Lin().fieldByName(QString::fromLatin1(columna)).setString(texto);
    g.Valid = true;
    return g.ValidaCampo();
}

// A line being typed is dropped, so that the next run starts from the grid at rest.
void Descarta(TIBGridGet& g) {
    if (Lin().state() != fb::DataSetState::Browse) g.CancelaEdicion();
}

// The messages the screen showed since the last call: notices are printed, an error or a question
// stops the benchmark, since what it measured is not the work asked for.
void SinMensajes(core::RegistroMensajes& m, const char* donde) {
    bool falla = false;
    for (const auto& x : m.mensajes) {
        falla = falla || x.tipo == core::TipoMensaje::Error || x.tipo == core::TipoMensaje::Confirmacion;
        std::fprintf(stderr, "%s: %s\n", donde, qUtf8Printable(x.texto));
    }
    m.limpia();
    if (falla) std::exit(1);
}

// The articles typed: spread over the whole table, one per run, never the same twice in a row.
QString ArticuloVuelta(qint64 articulos, int v, bool barras) {
    const qint64 i = 1 + (articulos / 2 + static_cast<qint64>(v) * 7919) % articulos;
    return barras ? generador::BarrasArticulo(i) : generador::CodigoArticulo(i);
}

// ---- The engine's side.

// The article statement of the line grid, one warehouse, with the typed text for code and bar codes.
QStringList SentenciaArticulo() {
    return {QStringLiteral("Select Ar.CodigoArticulos, AR.Denominacion, AR.Tarifa1, AR.Tarifa2, AR.Tarifa3, AR.Tarifa4, "
                           "AR.Tarifa5,"),
            QStringLiteral("AR.Tarifa6, AR.Tarifa7, AR.Tarifa8, AR.Tarifa9, AR.Canon, AR.Retencion,"),
            QStringLiteral("AR.Dto1, AR.Dto2, AR.Dto3, AR.Dto4, AR.Dto5, AR.Dto6, AR.Dto7, AR.Dto8, AR.Dto9,"),
            QStringLiteral("AR.Iva, AR.DenIngles, AR.DenFrances, AR.NombreUnidades, AR.UnidadesCaja, AR.CajasPalet,"),
            QStringLiteral("AR.Peso, AR.PiezasCaja, AR.PiezasMetro, AR.MetrosCaja,"),
            QStringLiteral("AR.Producto, AR.Ventas, AR.StockPiezas, AR.Lote, AR.Estadistica,"),
            QStringLiteral("AR.Minimos,"),
            QStringLiteral("( select UnidadesA from Stocks where CodigoStocks = Ar.CodigoArticulos and Periodo = "
                           ":InPeriodo1 ) as UnidadesA,"),
            QStringLiteral("( select PrecioUltimaC from Stocks where CodigoStocks = Ar.CodigoArticulos and "
                           "Periodo = :InPeriodo2 ) as PrecioUltimaC,"),
            QStringLiteral("( select PrecioUltimaN from Stocks where CodigoStocks = Ar.CodigoArticulos and "
                           "Periodo = :InPeriodo3 ) as PrecioUltimaN"),
            QStringLiteral("From Articulos AR"),
            QStringLiteral(" where AR.CodigoArticulos = :InCodigo"),
            QStringLiteral("    or Ar.Barras = :InBarras"),
            QStringLiteral("    or Ar.Barras1 = :InBarras1"),
            QStringLiteral("    or Ar.Barras2 = :InBarras2")};
}

// The price statement the options lead to: the customer's last price of the article when lines
// do not take the tariff, the special price on tariff 9, none otherwise (the tariff is in the row).
enum class Precio { Tarifa, Especial, Ultimo };

int ArticuloMotor(fb::Attachment& db, const QString& texto, Precio precio, qint32 cliente, bool plan) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(SentenciaArticulo());
    for (int i = 1; i <= 3; ++i) s.param(QStringLiteral("InPeriodo%1").arg(i)).setString(kPeriodo);
    for (const char* p : {"InCodigo", "InBarras", "InBarras1", "InBarras2"}) s.param(QString::fromLatin1(p)).setString(texto);
    if (plan) Plan("del artículo", s);
    s.execQuery();
    if (s.eof()) return 0;
    const QString codigo = s.field(0).asString().trimmed();
    double valor = s.field(QStringLiteral("Tarifa1")).asDouble();
    s.close();
    if (precio == Precio::Ultimo) {
        s.setSql(QStringList{
            QStringLiteral("select LV.Articulo, LV.Precio, LV.PrecioConIva, CV.Codigo from LinVentas LV, CabVentas CV"),
            QStringLiteral("where LV.Articulo = :InArticulo and CV.Codigo = :InCodigo and LV.Documento = CV.Documento"),
            QStringLiteral(" order by LV.Primario desc")});
    } else if (precio == Precio::Especial) {
        s.setSql(QStringList{QStringLiteral("select PE.Precio, PE.Descuento, PE.Porte, AR.Familia from "
                                            "PreciosEspeciales PE, Articulos AR"),
                             QStringLiteral("where PE.Cliente = :InCodigo"),
                             QStringLiteral("  and PE.Articulo = :InArticulo"),
                             QStringLiteral("  and PE.Articulo = AR.CodigoArticulos")});
    }
    if (precio != Precio::Tarifa) {
        s.param(QStringLiteral("InArticulo")).setString(codigo);
        s.param(QStringLiteral("InCodigo")).setInteger(cliente);
        if (plan) Plan("del precio", s);
        s.execQuery();
        if (!s.eof()) valor = s.field(1).asDouble();
        s.close();
    }
    t.rollback();
    return valor >= 0 ? 1 : 0;
}

// The stored columns of LinVentas (computed ones cannot be written).
QStringList ColumnasLineas(fb::Attachment& db) {
    QStringList c;
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select trim( rf.rdb$field_name ) from rdb$relation_fields rf"),
                         QStringLiteral("  join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"),
                         QStringLiteral(" where rf.rdb$relation_name = 'LINVENTAS' and f.rdb$computed_blr is null")});
    for (s.execQuery(); !s.eof(); s.next()) c << s.field(0).asString();
    s.close();
    t.rollback();
    return c;
}

using FilaLinea = std::vector<std::pair<QString, fb::Value>>;

// The line the screen saved, every stored column that holds a value.
FilaLinea LeeLinea(fb::Attachment& db, const QStringList& columnas, double primario) {
    FilaLinea fila;
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select ") + columnas.join(QStringLiteral(", ")) +
                             QStringLiteral(" from LinVentas"),
                         QStringLiteral(" where Primario = :InPrimario")});
    s.param(QStringLiteral("InPrimario")).setDouble(primario);
    s.execQuery();
    if (!s.eof())
        for (int i = 0; i < columnas.size(); ++i)
            if (!s.field(i).isNull() && columnas[i] != QLatin1String("PRIMARIO")) fila.emplace_back(columnas[i], s.field(i));
    s.close();
    t.rollback();
    return fila;
}

// The lines of a document in the file and the last one's key.
std::pair<qint64, double> LineasDocumento(fb::Attachment& db, double documento) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringLiteral("select count(*), max( Primario ) from LinVentas where Documento = :InDocumento"));
    s.param(QStringLiteral("InDocumento")).setDouble(documento);
    s.execQuery();
    const std::pair<qint64, double> r{s.field(0).asInt64(), s.field(1).asDouble()};
    s.close();
    t.rollback();
    return r;
}

// The engine: the new key from PrNuevaLineaVentas in a transaction of its own, as the before-post
// takes it, then the same row inserted and committed.
int GrabaMotor(fb::Attachment& db, const FilaLinea& fila) {
    double clave = 0;
    {
        fb::TransactionGuard t(db);
        fb::Statement s(&db, &t.transaction());
        s.setSql(QStringLiteral("execute procedure PrNuevaLineaVentas"));
        s.execQuery();
        clave = s.field(0).asDouble();
        s.close();
        t.commit();
    }
    QStringList nombres{QStringLiteral("Primario")}, marcas{QStringLiteral(":Primario")};
    for (const auto& c : fila) {
        nombres << c.first;
        marcas << QLatin1Char(':') + c.first;
    }
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("insert into LinVentas( ") + nombres.join(QStringLiteral(", ")) + QStringLiteral(" )"),
                         QStringLiteral("  values( ") + marcas.join(QStringLiteral(", ")) + QStringLiteral(" )")});
    s.param(QStringLiteral("Primario")).setDouble(clave);
    for (const auto& [c, v] : fila) s.param(c).setValue(v);
    s.execQuery();
    t.commit();
    return 1;
}

// The engine: the last invoice page's bound (the page's rows in reverse order), the page from it,
// then the lines and totals of its last document.
int AperturaMotor(fb::Attachment& db, int filasPagina, bool plan) {
    const QString donde = QStringLiteral("where Documento is not null and Periodo = :InPeriodo and Factura is not null");
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select Periodo, Factura from CabVentas"), donde,
                         QStringLiteral("Order By Periodo desc, Factura desc")});
    s.param(QStringLiteral("InPeriodo")).setString(kPeriodo);
    if (plan) Plan("del tope", s);
    QString tope;
    int n = 0;
    for (s.execQuery(); !s.eof() && n < filasPagina; s.next(), ++n) tope = s.field(1).asString();
    s.close();
    s.setSql(QStringList{QStringLiteral("select * from CabVentas"), donde, QStringLiteral("  and Factura >= :InTope"),
                         QStringLiteral("Order By Periodo, Factura")});
    s.param(QStringLiteral("InPeriodo")).setString(kPeriodo);
    s.param(QStringLiteral("InTope")).setString(tope);
    if (plan) Plan("de la página", s);
    double documento = 0;
    for (s.execQuery(); !s.eof(); s.next()) documento = s.field(QStringLiteral("Documento")).asDouble();
    s.close();
    int lineas = 0;
    s.setSql(QStringList{QStringLiteral("select * from LinVentas where Documento = :Documento order by Primario")});
    s.param(QStringLiteral("Documento")).setDouble(documento);
    if (plan) Plan("de las líneas", s);
    for (s.execQuery(); !s.eof(); s.next()) ++lineas;
    s.close();
    s.setSql(QStringList{QStringLiteral("select * from TotVentas where Documento = :Documento")});
    s.param(QStringLiteral("Documento")).setDouble(documento);
    if (plan) Plan("de los totales", s);
    for (s.execQuery(); !s.eof(); s.next()) {
    }
    s.close();
    t.rollback();
    return lineas;
}

// ---- The measures.

int LineasEnPantalla() {
    TIBDataGet& l = Lin();
    if (!l.active()) return 0;
    l.last();
    return l.recordCount();
}

void MideApertura(fb::Attachment& db, int vueltas, bool plan, bool tablas, core::RegistroMensajes& m) {
    std::printf("  abrir la pantalla en el último documento:\n");
    const auto abre = [] {
        DMFactu().FacturaActual = QString();
        DMFactu().AlbaranActual = QString();
        auto* f = new THALBARANESFACTURAS(ContextoPantalla(*ModulosDatos::instancia()), nullptr);
        f->show();
        QCoreApplication::processEvents();
        const int n = LineasEnPantalla();
        return std::pair<THALBARANESFACTURAS*, int>{f, n};
    };
    const auto cierra = [](THALBARANESFACTURAS* f) {
        delete f;
        QCoreApplication::processEvents();
    };
    {
        // Once before measuring: what the first form reads once (fonts, settings) is not the screen's.
        auto [f, n] = abre();
        const int pagina = Cab().FilasPagina;
        if (plan) {
            std::printf("      factura %s, documento %s, %d líneas\n", qUtf8Printable(Cab().fieldByName("Factura").asString()),
                        qUtf8Printable(Cab().fieldByName("Documento").asString()), n);
            Plan("de las cabeceras", Cab().selectStatement());
            AperturaMotor(db, pagina, true);
        }
        cierra(f);
        SinMensajes(m, "Apertura");
    }
    const int pagina = Cab().FilasPagina;
    Fila("THALBARANESFACTURAS hecha y mostrada",
         Medianas(
             vueltas,
             [&] {
                 auto [f, n] = abre();
                 cierra(f);
                 return n;
             },
             [&] { return AperturaMotor(db, pagina, false); }));
    if (tablas) {
        Tablas("apertura", DMFactu().DataFactu, [&] { cierra(abre().first); });
        // Which part of the opening reads the headers.
        auto [f, n] = abre();
        TIBDataGet& c = Cab();
        Tablas("  la lista por factura", DMFactu().DataFactu, [&] { f->AbreCabecerasFactura(); });
        if (plan) {
            std::printf("      sentencia: %s\n", qUtf8Printable(c.selectStatement().sql().simplified()));
            Plan("de la lista", c.selectStatement());
        }
        Tablas("  su primera página", DMFactu().DataFactu, [&] {
            c.close();
            c.AbrePaginado();
        });
        if (plan) {
            std::printf("      sentencia: %s (%d filas)\n", qUtf8Printable(c.selectStatement().sql().simplified()), c.recordCount());
            Plan("de la primera página", c.selectStatement());
        }
        Tablas("  la última", DMFactu().DataFactu, [&] { c.Ultimo(); });
        Tablas("  los totales", DMFactu().DataFactu, [&] { f->RefrescaTotales(); });
        // The list asked from the last invoice (no move to the last page), then moved there.
        const QString ultima = c.fieldByName("Factura").asString().trimmed();
        Tablas("  la lista desde la última factura", DMFactu().DataFactu, [&] {
            DMFactu().FacturaActual = ultima;
            f->AbreCabecerasFactura();
        });
        Tablas("  y a la última página", DMFactu().DataFactu, [&] { c.Ultimo(); });
        DMFactu().FacturaActual = QString();
        cierra(f);
    }
    SinMensajes(m, "Apertura");
}

void MideLinea(fb::Attachment& db, qint64 articulos, int vueltas, bool plan, bool tablas, core::RegistroMensajes& m) {
    DMFactu().FacturaActual = QString();
    DMFactu().AlbaranActual = QString();
    THALBARANESFACTURAS f(ContextoPantalla(*ModulosDatos::instancia()), nullptr);
    f.show();
    QCoreApplication::processEvents();
    TIBGridGet& g = *f.BLinVentas;
    // Into the lines, as the user goes: the document's customer is loaded.
    f.Lineas().BLinVentasEnter();
    // Searches never open: every typed code exists.
    f.Lineas().AbreBusqueda = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
    SinMensajes(m, "Pantalla");
    const qint32 cliente = f.Estado.Cliente.Codigo;
    const OpcionesVentas& op = OpVentas();
    const Precio precio = !Si(op.TarifaLV)
                              ? (Si(op.PrecioReferenciaLV) ? Precio::Tarifa : Precio::Ultimo)
                              : (f.Estado.Cliente.Tarifa == 9 ? Precio::Especial : Precio::Tarifa);
    std::printf("  una línea nueva (factura %s, cliente %d, tarifa %d, precio %s):\n",
                qUtf8Printable(Cab().fieldByName("Factura").asString().trimmed()), cliente, f.Estado.Cliente.Tarifa,
                precio == Precio::Ultimo ? "el último del cliente" : precio == Precio::Especial ? "especial" : "de tarifa");
    if (plan) ArticuloMotor(db, ArticuloVuelta(articulos, 0, false), precio, cliente, true);

    for (const bool barras : {false, true}) {
        int v = 0, vm = 0;
        Fila(barras ? "teclear el código de barras: artículo y precio" : "teclear el código: artículo y precio",
             Medianas(
                 vueltas,
                 [&] {
                     const bool bien = Teclea(g, "Articulo", ArticuloVuelta(articulos, ++v, barras));
                     if (!bien || Lin().fieldByName("Denominacion").asString().trimmed().isEmpty()) {
                         std::fprintf(stderr, "El artículo no se tomó\n");
                         std::exit(1);
                     }
                     return 1;
                 },
                 [&] { return ArticuloMotor(db, ArticuloVuelta(articulos, ++vm, barras), precio, cliente, false); },
                 [&] {
                     Descarta(g);
                     g.InsertaLinea();
                 }));
        SinMensajes(m, "Artículo");
    }
    if (tablas) {
        Descarta(g);
        g.InsertaLinea();
        Tablas("teclear el código", DMFactu().DataFactu, [&] { Teclea(g, "Articulo", ArticuloVuelta(articulos, 999, false)); });
    }
    Descarta(g);

    // The row the engine inserts: the line the screen saves first.
    const auto prepara = [&](int v) {
        Descarta(g);
        g.InsertaLinea();
        Teclea(g, "Articulo", ArticuloVuelta(articulos, v, false));
        Teclea(g, "Unidades", QStringLiteral("2"));
    };
    // The grid goes on to a new line after a post: what was saved is read from the file.
    const auto graba = [&] {
        g.GrabaRegistro();
        return 1;
    };
    const double documento = Cab().fieldByName("Documento").asFloat();
    const qint64 antes = LineasDocumento(db, documento).first;
    prepara(1);
    graba();
    SinMensajes(m, "Grabación");
    const auto [tras, ultima] = LineasDocumento(db, documento);
    if (tras != antes + 1) {
        std::fprintf(stderr, "La línea no se grabó\n");
        std::exit(1);
    }
    const FilaLinea fila = LeeLinea(db, ColumnasLineas(db), ultima);
    int v = 1;
    Fila("grabar la línea: clave, post, totales",
         Medianas(vueltas, graba, [&] { return GrabaMotor(db, fila); }, [&] { prepara(++v); }));
    SinMensajes(m, "Grabación");
    if (tablas) {
        prepara(++v);
        Tablas("grabar la línea", DMFactu().DataFactu, [&] { graba(); });
    }
    if (LineasDocumento(db, documento).first < tras + v - 1) {  // the engine's rows go to it too
        std::fprintf(stderr, "No se grabaron todas las líneas\n");
        std::exit(1);
    }
    // A move while inserting would post the empty line the grid opened.
    Descarta(g);
    std::printf("  %-52s %8d\n", "líneas de la factura al acabar", LineasEnPantalla());
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Arranque arranque(argc, argv);
    const QString& carpeta = arranque.carpeta();
    // The screen's messages recorded: a benchmark that meets one stops.
    core::RegistroMensajes& mensajes = bench::RegistraMensajes();
    // The last day of the generated period: every document lies before it.
    core::Reloj::fija(QDateTime(QDate(kPeriodo.toInt(), 12, 31), QTime(12, 0)));
    const int vueltas = std::max(1, Entorno("BENCH_VUELTAS", 15));
    const qint64 articulos = std::max(1000, Entorno("BENCH_ARTICULOS", 1000000));
    const qint64 lineas = std::max(1000, Entorno("BENCH_LINEAS", 1000000));
    const bool plan = Entorno("BENCH_PLAN", 0) != 0;
    const bool tablas = Entorno("BENCH_TABLAS", 0) != 0;

    // The saves add rows: the kept company stays as generated.
    return bench::MideSobreCopia(
        carpeta, [&] { return Empresa(carpeta, articulos, lineas); },
        [&](fb::Attachment& db, const QString& medida) {
            // What making the company said is not the screen's.
            mensajes.limpia();
            // What the program does at every connection: indices never measured are measured.
            esquema::MideIndicesSinEstadistica(db);
            AdelantaClaveLineas(db);
            std::printf("\n%lld artículos, %lld líneas de ventas; mediana de %d vueltas\n",
                        static_cast<long long>(articulos), static_cast<long long>(lineas), vueltas);
            std::printf("  %-52s %11s %11s %6s\n", "", "programa", "motor", "veces");
            bench::ConModulos(medida, kPeriodo, [&](ModulosDatos&) {
                MideApertura(db, vueltas, plan, tablas, mensajes);
                MideLinea(db, articulos, vueltas, plan, tablas, mensajes);
            });
        });
}
