// What the generic search costs as the company grows: a company database filled by the sample-data
// generator with N articles and N sales lines (N = 10,000, 100,000 and 1,000,000 by default), and
// at each size the median of several runs of
//   - the pager over the articles tab's statements: the first page by "Denominación" with the
//     empty text (what the window shows when it opens), with a word found all over the names and
//     with the leading word of many names; by "Código" from a middle code; the page after;
//   - the window itself (kind 2, offscreen): opening it, a search by name and by code typed into
//     it, and PgDn on its grid;
// each against the engine doing the same work: the page statement the pager ended with, run
// directly on fb::Statement with the same values, fetching the same rows. The goal: every figure
// under 50 ms and flat from the smallest to the largest size. First, the generator against the
// engine alone writing as many rows of the same shape.
// Start build/bin/bench_busqueda by hand; ctest does not run it (the largest size takes minutes).
// BENCH_TAMANOS="10000,100000" changes the sizes; BENCH_VUELTAS the runs per median (7);
// BENCH_GENERADOR the rows of the generator's comparison (20,000; 0 skips it); BENCH_CARPETA keeps
// the databases in that folder (one file per size, each grown from a copy of the one below), so
// that a second run generates nothing; BENCH_PLAN prints the engine's plans; BENCH_TABLAS the rows
// each table read while generating; BENCH_SQL names an isql script run on a scratch copy of each
// size before measuring (an index to try); BENCH_ESTADISTICAS=1 measures the selectivity of the
// indices of that copy again first, as a restore would; BENCH_SIN_MEDIR=1 skips the measuring of
// never-measured indices that the program does at connection; BENCH_VENTAS caps the sales lines
// of each size (the article searches read none of them).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/CotaPalabras.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TPaginador2011.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "bench/MedidaEmpresa.h"
#include "bench/generador/GeneradorDatos.h"

namespace {

const QString kPeriodo = QStringLiteral("2026");

using bench::Entorno;

std::vector<qint64> Tamanos() {
    std::vector<qint64> t;
    const QString texto = qEnvironmentVariable("BENCH_TAMANOS", QStringLiteral("10000,100000,1000000"));
    for (const QString& s : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) t.push_back(s.trimmed().toLongLong());
    std::sort(t.begin(), t.end());
    return t;
}

// The counters the triggers kept must add up to the generated lines, or the data is not what the
// program would have saved.
bool Cuadra(fb::Attachment& db) {
    const double unidades = bench::Decimal(db, QStringLiteral("select sum( TotalUnidades ) from LinVentas"));
    const double vendidas = bench::Decimal(db, QStringLiteral("select sum( UnidadesV ) from Stocks"));
    const double importes = bench::Decimal(db, QStringLiteral("select sum( Importe ) from LinVentas"));
    const double totales = bench::Decimal(db, QStringLiteral("select sum( Importes ) from TotVentas"));
    const bool bien =
        std::abs(unidades - vendidas) < 0.005 && std::abs(importes - totales) < 0.01 * std::max(1.0, importes / 1e6);
    if (!bien)
        std::fprintf(stderr, "Los contadores no cuadran: unidades %.2f / %.2f, importes %.2f / %.2f\n", unidades,
                     vendidas, importes, totales);
    return bien;
}

// ---- The article statements of the search, as the articles tab builds them, with the FROM on a
// line of its own as the pager needs it.

const QStringList kCabeza{
    QStringLiteral("select CodigoArticulos, Denominacion, Barras, Referencia, Barras2, Round( Tarifa1, 2 ) as "
                   "Tarifa1,Alternativo1, Alternativo2, Alternativo3, Familia, Formato, Color, Calidad"),
    QStringLiteral("  from VArticulos")};

SentenciaSQL PorDenominacion(const QString& t) {
    SentenciaSQL s;
    s << kCabeza << QStringLiteral("where CodigoArticulos is not null") << QStringLiteral("  and Periodo = :InPeriodo")
      << QStringLiteral(" and ( Denominacion collate ES_ES_CI_AI Containing :InDenominacion or")
      << QStringLiteral("       CodigoArticulos containing :InArticulo or")
      << QStringLiteral("       Barras containing :InBarras or")
      << QStringLiteral("       Barras1 containing :InBarras1 or")
      << QStringLiteral("       Barras2 containing :InBarras2 )") << QStringLiteral("and TrimM( Visible ) <> 'No'")
      << QStringLiteral("and TrimM( Obsoleto ) <> 'Si'") << QStringLiteral("Order By Denominacion");
    s.Parametro(QStringLiteral("InPeriodo"), kPeriodo).Parametro(QStringLiteral("InDenominacion"), t);
    for (const char* p : {"InArticulo", "InBarras", "InBarras1", "InBarras2"})
        s.Parametro(QString::fromLatin1(p), t.left(20));
    return s;
}

SentenciaSQL PorCodigo(const QString& t) {
    SentenciaSQL s;
    s << kCabeza << QStringLiteral("where CodigoArticulos >= :InCodigo") << QStringLiteral("  and Periodo = :InPeriodo")
      << QStringLiteral("and TrimM( Visible ) <> 'No'") << QStringLiteral("and TrimM( Obsoleto ) <> 'Si'")
      << QStringLiteral("Order By CodigoArticulos");
    s.Parametro(QStringLiteral("InCodigo"), t).Parametro(QStringLiteral("InPeriodo"), kPeriodo);
    return s;
}

// ---- Timing.

struct Medida {
    double ms = 0;
    int filas = 0;
};

Medida Mediana(int vueltas, const std::function<int()>& trabajo) {
    std::vector<double> ms;
    int filas = 0;
    for (int v = 0; v < vueltas; ++v) {
        QElapsedTimer reloj;
        reloj.start();
        filas = trabajo();
        ms.push_back(reloj.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], filas};
}

// A page statement as the pager left it on its dataset: the lines and every parameter's value.
struct Pagina {
    QStringList lineas;
    std::vector<std::pair<QString, fb::Value>> valores;
};

Pagina PaginaDe(fb::DataSet& ds) {
    Pagina p;
    p.lineas = ds.selectSql;
    fb::Statement& s = ds.selectStatement();
    for (int i = 0; i < s.paramCount(); ++i) p.valores.emplace_back(s.paramAt(i).name(), s.paramAt(i).value());
    return p;
}

// The engine alone: the same statement with the same values, every row fetched.
int Motor(fb::Attachment& db, const Pagina& p, bool plan) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(p.lineas);
    for (const auto& [nombre, valor] : p.valores) s.param(nombre).setValue(valor);
    if (plan) std::printf("      plan: %s\n", qUtf8Printable(s.plan().simplified()));
    int filas = 0;
    for (s.execQuery(); !s.eof(); s.next()) ++filas;
    s.close();
    t.rollback();
    return filas;
}

// The search's dataset and pager over the articles, as the window holds them (with the bound the
// window gives the pager from the names' words).
struct Busqueda {
    fb::Attachment& db;
    fb::Transaction tr;
    fb::DataSet ds;
    TPaginador2011 pager;
    explicit Busqueda(fb::Attachment& d) : db(d), tr(&d), ds(&d, &tr) { pager.setDataSet(&ds); }

    int Abre(const SentenciaSQL& s) {
        ds.close();
        AsignaSentencia(ds, s);
        pager.Cota = negocio::CotaParaSentencia(db, s, pager.Registros);
        pager.AbrePagina();
        ds.fetchAllRows();
        return ds.recordCount();
    }
    int Siguiente() {
        pager.PaginaSiguiente();
        ds.fetchAllRows();
        return ds.recordCount();
    }
};

// ---- The window itself, as a form opens it: the data modules connected to the company, the
// articles search (kind 2) shown and activated, a search typed, a page turned with PgDn.

struct Ventana {
    THBUSCARGENERAL* v = nullptr;

    void Abre() {
        Cierra();
        DMFactu().TipoBusqueda = 2;
        // As the registry makes it: the request is read from the search fields.
        v = THBUSCARGENERAL::SobreCampos();
        v->setWindowModality(Qt::ApplicationModal);
        v->show();
        QApplication::setActiveWindow(v);
        v->activateWindow();
        QCoreApplication::processEvents();
        if (!v->isActiveWindow()) v->FormActivate();  // offscreen windows are not always activated
    }
    void Cierra() {
        if (!v) return;
        v->close();
        delete v;
        v = nullptr;
        QCoreApplication::processEvents();
    }
    RejillaBusqueda* Rejilla() const {
        QWidget* p = v->PBuscar->currentWidget();
        return p ? p->findChild<RejillaBusqueda*>() : nullptr;
    }
    // The rows the grid shows now; every row of the page read.
    int Filas() const {
        RejillaBusqueda* g = Rejilla();
        fb::DataSet* ds = g ? g->DataSet() : nullptr;
        if (!ds || !ds->active()) return 0;
        ds->fetchAllRows();
        return ds->recordCount();
    }
    // The field chosen and the text typed key by key into the emptied box, as a user does (the
    // box keeps what was typed, not what a program set); untimed.
    void Teclea(const QString& campo, const QString& texto) {
        v->CBuscar->setFocus(Qt::TabFocusReason);
        v->SeleccionaCampo(campo);
        v->CBuscarExit();
        v->EBuscar->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        v->EBuscar->selectAll();
        QTest::keyClick(v->EBuscar, Qt::Key_Delete);
        QTest::keyClicks(v->EBuscar, texto);
    }
    // Enter on the box: the search runs.
    int Busca() {
        QTest::keyClick(v->EBuscar, Qt::Key_Return);
        QCoreApplication::processEvents();
        return Filas();
    }
    // The grid takes the focus before the key is timed; leaving the box may search again.
    void EnfocaRejilla() {
        Rejilla()->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
    int Siguiente() {
        QTest::keyClick(Rejilla(), Qt::Key_PageDown);
        QCoreApplication::processEvents();
        return Filas();
    }
    Pagina PaginaActual() const { return PaginaDe(*Rejilla()->DataSet()); }
};

void Fila(const char* que, const Medida& programa, const Medida& motor) {
    std::printf("  %-44s %8.2f ms %8.2f ms %6.2f   %4d filas%s\n", que, programa.ms, motor.ms,
                motor.ms > 0 ? programa.ms / motor.ms : 0.0, programa.filas,
                programa.filas == motor.filas ? "" : "  (el motor leyó otras)");
}

void MideVentana(fb::Attachment& db, qint64 n, int vueltas) {
    const QString repartida = QStringLiteral("GALVANIZADO");
    const QString codigo = generador::CodigoArticulo(n / 2);
    Ventana w;
    std::printf("  la ventana (tipo 2, fuera de pantalla):\n");

    std::vector<double> ms;
    int filas = 0;
    Pagina pag;
    for (int i = 0; i < vueltas; ++i) {
        QElapsedTimer reloj;
        reloj.start();
        w.Abre();
        filas = w.Filas();
        ms.push_back(reloj.nsecsElapsed() / 1e6);
        pag = w.PaginaActual();
    }
    std::sort(ms.begin(), ms.end());
    Fila("abrir la búsqueda de artículos", {ms[ms.size() / 2], filas},
         Mediana(vueltas, [&] { return Motor(db, pag, false); }));

    const auto busca = [&](const char* que, const QString& campo, const QString& texto) {
        std::vector<double> t;
        int f = 0;
        for (int i = 0; i < vueltas; ++i) {
            w.Teclea(campo, texto);
            QElapsedTimer reloj;
            reloj.start();
            f = w.Busca();
            t.push_back(reloj.nsecsElapsed() / 1e6);
        }
        std::sort(t.begin(), t.end());
        const Pagina pg = w.PaginaActual();
        Fila(que, {t[t.size() / 2], f}, Mediana(vueltas, [&] { return Motor(db, pg, false); }));
    };
    busca(qUtf8Printable(QStringLiteral("primera página, Denominación \"%1\"").arg(repartida)),
          QStringLiteral("Denominación"), repartida);
    busca(qUtf8Printable(QStringLiteral("primera página, Denominación \"%1\"").arg(QStringLiteral("galvanizado"))),
          QStringLiteral("Denominación"), QStringLiteral("galvanizado"));
    busca(qUtf8Printable(QStringLiteral("primera página, Código \"%1\"").arg(codigo)), QStringLiteral("Código"),
          codigo);

    const auto siguiente = [&](const char* que, const QString& campo, const QString& texto) {
        std::vector<double> t;
        int f = 0;
        Pagina pg;
        for (int i = 0; i < vueltas; ++i) {
            w.Teclea(campo, texto);
            w.Busca();
            w.EnfocaRejilla();
            QElapsedTimer reloj;
            reloj.start();
            f = w.Siguiente();
            t.push_back(reloj.nsecsElapsed() / 1e6);
            pg = w.PaginaActual();
        }
        std::sort(t.begin(), t.end());
        Fila(que, {t[t.size() / 2], f}, Mediana(vueltas, [&] { return Motor(db, pg, false); }));
    };
    siguiente(qUtf8Printable(QStringLiteral("PgDn, Denominación \"%1\"").arg(repartida)),
              QStringLiteral("Denominación"), repartida);
    siguiente(qUtf8Printable(QStringLiteral("PgDn, Código \"%1\"").arg(codigo)), QStringLiteral("Código"), codigo);
    w.Cierra();
}

void MideTamano(fb::Attachment& db, qint64 n, int vueltas, bool plan) {
    Busqueda b(db);
    const QString repartida = QStringLiteral("GALVANIZADO");
    const QString inicial = QStringLiteral("TORNILLO");
    const QString codigo = generador::CodigoArticulo(n / 2);
    std::printf("\n%lld artículos y %lld líneas de venta; mediana de %d vueltas\n", static_cast<long long>(n),
                static_cast<long long>(n), vueltas);
    std::printf("  %-44s %11s %11s %6s\n", "", "programa", "motor", "veces");
    std::printf("  el paginador sobre las sentencias de la pestaña de artículos:\n");

    const auto primera = [&](const char* que, const SentenciaSQL& s) {
        const Medida p = Mediana(vueltas, [&] { return b.Abre(s); });
        const Pagina pag = PaginaDe(b.ds);
        const Medida m = Mediana(vueltas, [&] { return Motor(db, pag, false); });
        Fila(que, p, m);
        if (plan) Motor(db, pag, true);
    };
    primera("primera página, Denominación vacía", PorDenominacion(QString()));
    primera(qUtf8Printable(QStringLiteral("primera página, Denominación \"%1\"").arg(repartida)),
            PorDenominacion(repartida));
    primera(qUtf8Printable(QStringLiteral("primera página, Denominación \"%1\"").arg(inicial)),
            PorDenominacion(inicial));
    primera(qUtf8Printable(QStringLiteral("primera página, Código >= \"%1\"").arg(codigo)), PorCodigo(codigo));

    // The page after, from the first page each time.
    const auto siguiente = [&](const char* que, const SentenciaSQL& s) {
        Pagina pag;
        std::vector<double> ms;
        int filas = 0;
        for (int v = 0; v < vueltas; ++v) {
            b.Abre(s);
            QElapsedTimer reloj;
            reloj.start();
            filas = b.Siguiente();
            ms.push_back(reloj.nsecsElapsed() / 1e6);
            pag = PaginaDe(b.ds);
        }
        std::sort(ms.begin(), ms.end());
        const Medida m = Mediana(vueltas, [&] { return Motor(db, pag, false); });
        Fila(que, {ms[ms.size() / 2], filas}, m);
    };
    siguiente(qUtf8Printable(QStringLiteral("página siguiente, Denominación \"%1\"").arg(repartida)),
              PorDenominacion(repartida));
    siguiente(qUtf8Printable(QStringLiteral("página siguiente, Código >= \"%1\"").arg(codigo)), PorCodigo(codigo));
    b.ds.close();
    fb::rollbackQuietly(b.tr);
}

// The rows each table read and wrote in this attachment so far.
void Tablas(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(
        "select trim( t.mon$table_name ), r.mon$record_seq_reads, r.mon$record_idx_reads, r.mon$record_updates,"
        " r.mon$record_inserts from mon$table_stats t join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id"
        " where t.mon$stat_group = 1 and t.mon$stat_id = ( select mon$stat_id from mon$attachments"
        " where mon$attachment_id = current_connection ) order by 2 desc, 3 desc");
    int n = 0;
    for (s.execQuery(); !s.eof() && n < 15; s.next(), ++n)
        std::printf("  %-24s sec %12lld índ %12lld act %10lld ins %10lld\n", qUtf8Printable(s.field(0).asString()),
                    s.field(1).asInt64(), s.field(2).asInt64(), s.field(3).asInt64(), s.field(4).asInt64());
    s.close();
    t.rollback();
}

// The generator against the engine alone writing rows of the same shape from one PSQL block (no
// client call per row), with every trigger on both ways, each on a fresh copy of the empty
// company with forced writes off. Prints rows per second both ways.
void ComparaGenerador(const QDir& dir, const QString& vacia, qint64 n) {
    const fb::Credentials c = fb::Credentials::administrator();
    const auto copia = [&](const QString& nombre, fb::Attachment& db) {
        const QString ruta = dir.filePath(nombre);
        QFile::remove(ruta);
        QFile::copy(vacia, ruta);
        db.setDatabaseName(ruta);
        db.setCredentials(c.user, c.password);
        db.connect();
        esquema::FijaEscrituraForzada(ruta, db.params(), false);
    };
    fb::Attachment g;
    copia(QStringLiteral("GENERADOR.FDB"), g);
    generador::Opciones o;
    const generador::Avance a = generador::GeneraArticulos(g, 1, n, o);
    generador::GeneraClientes(g, 1, generador::ClientesPara(n), o);
    const generador::Avance v = generador::GeneraVentas(g, n, n, generador::ClientesPara(n), o);
    const QString rutaG = g.databaseName();
    g.disconnect();
    QFile::remove(rutaG);

    fb::Attachment m;
    copia(QStringLiteral("MOTOR.FDB"), m);
    const auto bloque = [&m](const QString& sql) {
        QElapsedTimer reloj;
        reloj.start();
        fb::TransactionGuard t(m);
        fb::Statement s(&m, &t.transaction());
        s.setParamCheck(false);
        s.setSql(sql);
        s.execQuery();
        t.commit();
        return reloj.nsecsElapsed();
    };
    const qint64 nsArticulos = bloque(
        QStringLiteral(
            "execute block as declare variable i integer = 1; begin\n"
            "  while ( i <= %1 ) do begin\n"
            "    insert into Articulos( CodigoArticulos, Denominacion, Barras, Referencia, Familia, Iva, TipoIva, "
            "Visible,\n"
            "      Obsoleto, Stock, Periodo, Producto, FechaAlta, Tarifa1, Tarifa2, Tarifa3, Tarifa4, Tarifa5, "
            "Tarifa6,\n"
            "      Tarifa7, Tarifa8, Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, Dto7, Dto8 )\n"
            "    values( lpad( :i, 7, '0' ), 'TORNILLO GALVANIZADO ' || :i, '84' || lpad( :i, 11, '0' ), 'R' || :i,\n"
            "      'TORNILLERIA', '21', '1', 'Si', 'No', 'Si', '2026', 'No', '2026-01-01', mod( :i, 500 ) + 0.5,\n"
            "      1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 );\n"
            "    i = i + 1;\n"
            "  end\n"
            "end")
            .arg(n));
    bloque(QStringLiteral("execute block as declare variable i integer = 1; begin\n"
                          "  while ( i <= %1 ) do begin\n"
                          "    insert into Cuentas( CodigoCuentas, Codigo, Denominacion, Periodo, Visible )\n"
                          "    values( '430' || lpad( :i, 6, '0' ), :i, 'CLIENTE ' || :i, '2026', 'Si' );\n"
                          "    i = i + 1;\n"
                          "  end\n"
                          "end")
               .arg(generador::ClientesPara(n)));
    const qint64 nsVentas = bloque(
        QStringLiteral("execute block as declare variable d integer = 1; declare variable l integer; declare variable "
                       "p integer = 0;\n"
                       "begin\n"
                       "  while ( d * 10 <= %1 ) do begin\n"
                       "    insert into CabVentas( Documento, Periodo, Almacen, Albaran, Factura, FechaAlb, FechaFra, "
                       "Codigo, Cliente,\n"
                       "      Denominacion, FormaPago, TantoGeneral, TantoProntoPago )\n"
                       "    values( :d, '2026', 1, lpad( :d, 6, '0' ), lpad( :d, 6, '0' ), '2026-03-10', '2026-03-10', "
                       "mod( :d, %2 ) + 1,\n"
                       "      '430' || lpad( cast( mod( :d, %2 ) + 1 as integer ), 6, '0' ), 'CLIENTE', 1, 0, 0 );\n"
                       "    l = 0;\n"
                       "    while ( l < 10 ) do begin\n"
                       "      p = p + 1;\n"
                       "      insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, TipoIva, "
                       "Iva, Unidades,\n"
                       "        TotalUnidades, Tarifa, Precio, Descuento, Importe )\n"
                       "      values( :p, :d, '2026', lpad( cast( mod( :p * 7919, %1 ) + 1 as integer ), 7, '0' ), "
                       "'TORNILLO', '1', 21, 2, 2, '1', 3.5, 0, 7 );\n"
                       "      l = l + 1;\n"
                       "    end\n"
                       "    d = d + 1;\n"
                       "  end\n"
                       "end")
            .arg(n)
            .arg(generador::ClientesPara(n)));
    const QString rutaM = m.databaseName();
    m.disconnect();
    QFile::remove(rutaM);
    std::printf("el generador contra el motor solo (un bloque PSQL), %lld filas de cada:\n", static_cast<long long>(n));
    std::printf("  artículos        %8.0f filas/s contra %8.0f filas/s: %.2f veces\n", a.FilasPorSegundo(),
                n * 1e9 / nsArticulos, nsArticulos > 0 ? a.Nanos / double(nsArticulos) : 0.0);
    std::printf("  líneas de venta  %8.0f filas/s contra %8.0f filas/s: %.2f veces\n", v.FilasPorSegundo(),
                n * 1e9 / nsVentas, nsVentas > 0 ? v.Nanos / double(nsVentas) : 0.0);
}

// Every index of the article tables measured again, as a restore leaves them: an index made on the
// empty table keeps the selectivity it had then, and the optimizer plans by it.
void Estadisticas(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setParamCheck(false);
    s.setSql(QStringLiteral(
        "execute block as\n"
        "declare variable n varchar( 63 );\n"
        "begin\n"
        "  for select trim( rdb$index_name ) from rdb$indices\n"
        "       where rdb$relation_name in ( 'ARTICULOS', 'STOCKS', 'CABVENTAS', 'LINVENTAS', 'CUENTAS' ) into :n do\n"
        "    execute statement 'set statistics index ' || n;\n"
        "end"));
    s.execQuery();
    t.commit();
}

bool Isql(const QString& base, const QString& script) {
    const fb::Credentials cred = fb::Credentials::administrator();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), cred.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), cred.password);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("isql-fb"), {"-q", "-b", "-ch", "UTF8", "-i", script, base});
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Arranque arranque(argc, argv);
    const QString& carpeta = arranque.carpeta();
    // A working day of the generated period: the data modules take the period from the clock.
    core::Reloj::fija(QDateTime(QDate(kPeriodo.toInt(), 3, 5), QTime(12, 0)));
    const int vueltas = std::max(1, Entorno("BENCH_VUELTAS", 7));
    const bool plan = Entorno("BENCH_PLAN", 0) != 0;

    // The empty company once; each size starts from a copy of the one below it (or of the empty
    // one) and keeps its file, so that a run in a kept folder generates nothing twice.
    const QDir dir(carpeta);
    const QString vacia = dir.filePath(QStringLiteral("BUSQUEDA0.FDB"));
    if (!QFile::exists(vacia) && !bench::CreaEmpresaVacia(carpeta, QStringLiteral("BUSQUEDA0.FDB"))) return 1;
    if (const int n = Entorno("BENCH_GENERADOR", 20000); n > 0) {
        try {
            ComparaGenerador(dir, vacia, n);
        } catch (const fb::Error& e) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
            return 1;
        }
    }
    const QString script = qEnvironmentVariable("BENCH_SQL");
    const bool estadisticas = Entorno("BENCH_ESTADISTICAS", 0) != 0;
    const qint64 ventas = Entorno("BENCH_VENTAS", 0);
    QString anterior = vacia;
    try {
        for (const qint64 n : Tamanos()) {
            const QString ruta = dir.filePath(QStringLiteral("BUSQUEDA%1.FDB").arg(n));
            if (!QFile::exists(ruta) && !QFile::copy(anterior, ruta)) {
                std::fprintf(stderr, "No se pudo copiar %s\n", qUtf8Printable(anterior));
                return 1;
            }
            anterior = ruta;
            fb::Attachment db;
            db.setDatabaseName(ruta);
            const fb::Credentials c = fb::Credentials::administrator();
            db.setCredentials(c.user, c.password);
            db.connect();
            std::printf("\n");
            generador::GeneraEmpresa(db, n, ventas > 0 ? std::min<qint64>(ventas, n) : n);
            if (!Cuadra(db)) return 1;
            if (Entorno("BENCH_TABLAS", 0)) Tablas(db);
            db.disconnect();
            // An index to try goes on a scratch copy: the kept files stay as the schema makes them.
            QString medida = ruta;
            if (!script.isEmpty() || estadisticas) {
                medida = dir.filePath(QStringLiteral("PRUEBA.FDB"));
                QFile::remove(medida);
                if (!QFile::copy(ruta, medida) || (!script.isEmpty() && !Isql(medida, script))) {
                    std::fprintf(stderr, "isql-fb falló con %s\n", qUtf8Printable(script));
                    return 1;
                }
            }
            db.setDatabaseName(medida);
            db.connect();
            // What the program does at every connection: indices never measured are measured.
            // BENCH_SIN_MEDIR=1 leaves them as the schema made them, to see why it must.
            if (Entorno("BENCH_SIN_MEDIR", 0) == 0) esquema::MideIndicesSinEstadistica(db);
            if (estadisticas) Estadisticas(db);
            MideTamano(db, n, vueltas, plan);
            {
                // The data modules on the same file, as the program connects them.
                ModulosDatos modulos;
                fb::Attachment& f = DMFactu().DataFactu;
                f.setDatabaseName(medida);
                f.setCredentials(c.user, c.password);
                f.connect();
                MideVentana(db, n, vueltas);
                f.disconnect();
            }
            db.disconnect();
            if (medida != ruta) QFile::remove(medida);
        }
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}
