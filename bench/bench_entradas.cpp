// What purchases cost on a company grown by the sample-data generator (N articles, 50 suppliers and
// pending purchase delivery notes of 20 lines, 1,000 by default), against the engine doing the same
// work on fb::Statement:
//   - a line typed on the goods-receipt screen (offscreen): the article code, units and price typed
//     into a new row of BLinCompras and Enter, which prices the line from its article, saves it
//     through the purchases service with its triggers (totals, stock, warehouse, last purchase price)
//     and shows the document again; the engine reads the same article, draws the line's key, inserts
//     the same row, commits and reads the document's header, lines and totals;
//   - the invoicing run by ranges (FacturacionCompras) over every pending note, one entry per
//     supplier and payment method; the engine reads the same notes in the run's order and, in one
//     transaction, registers each entry number, updates each note and marks each entry listed.
// The goals: a line under 20 ms; the run under 10 s.
// Start build/bin/bench_entradas by hand; ctest does not run it. BENCH_ARTICULOS (10000),
// BENCH_NOTAS (1000) and BENCH_LINEAS_NOTA (20) the volume; BENCH_VUELTAS the documents typed and
// the runs per median (5); BENCH_CARPETA keeps the company there, so that a second run generates
// nothing (the measuring works on a copy); BENCH_TABLAS the rows each table gave to one line and
// one run of each side.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "bench/MedidaEmpresa.h"
#include "bench/generador/GeneradorCompras.h"
#include "bench/generador/GeneradorDatos.h"

namespace {

const QString kPeriodo = QStringLiteral("2026");
constexpr int kProveedores = 50;

using bench::Entorno;
using bench::Numero;

// ---- The company.

// The company "ENTRADAS<articulos>_<notas>x<lineas>.FDB" in the folder, grown from an empty company
// to the articles, suppliers and pending notes asked for. Its path; empty, with the reason on
// stderr, when it cannot be made.
QString Empresa(const QString& carpeta, qint64 articulos, int notas, int lineasNota) {
    const QString nombre = QStringLiteral("ENTRADAS%1_%2x%3.FDB").arg(articulos).arg(notas).arg(lineasNota);
    fb::Attachment db;
    generador::Opciones o;
    o.Periodo = kPeriodo;
    const QString ruta = bench::EmpresaGenerada(db, carpeta, nombre, articulos, 0, o);
    if (ruta.isEmpty()) return QString();
    const int proveedores =
        static_cast<int>(Numero(db, QStringLiteral("select count(*) from Cuentas where TipoCuenta = 'PRO'")));
    const int hay = static_cast<int>(Numero(db, QStringLiteral("select count(*) from CabCompras")));
    if (proveedores < kProveedores || hay < notas) {
        esquema::SinEscrituraForzada sinForzar(db.databaseName(), db.params());
        const auto informa = [](const char* que, const generador::Avance& a) {
            std::printf("%lld %s en %.1f s: %.0f filas/s\n", static_cast<long long>(a.Filas), que, a.Segundos(),
                        a.FilasPorSegundo());
        };
        if (proveedores < kProveedores)
            informa("proveedores", generador::GeneraProveedores(db, proveedores + 1, kProveedores, o));
        if (hay < notas)
            informa("líneas de compra (con sus cabeceras)",
                    generador::GeneraCompras(db, notas - hay, lineasNota, articulos, kProveedores, o));
        sinForzar.termina();
    }
    db.disconnect();
    return ruta;
}

// ---- Small helpers.

struct Serie {
    std::vector<double> ms;
    void Anade(double v) { ms.push_back(v); }
    double Percentil(double p) const {
        if (ms.empty()) return 0;
        std::vector<double> o = ms;
        std::sort(o.begin(), o.end());
        return o[std::min(o.size() - 1, static_cast<size_t>(p * static_cast<double>(o.size())))];
    }
};

void Fila(const char* que, const Serie& programa, const Serie& motor) {
    const double p = programa.Percentil(0.5), m = motor.Percentil(0.5);
    std::printf("  %-44s %8.2f ms %8.2f ms %6.2f   (p90 %.2f / %.2f ms, %zu veces)\n", que, p, m, m > 0 ? p / m : 0.0,
                programa.Percentil(0.9), motor.Percentil(0.9), programa.ms.size());
}

double Ms(const std::function<void()>& trabajo) {
    QElapsedTimer reloj;
    reloj.start();
    trabajo();
    return reloj.nsecsElapsed() / 1e6;
}

void SinMensajes(core::RegistroMensajes& mensajes, const char* donde) {
    if (!mensajes.mensajes.empty())
        bench::Falla(QStringLiteral("%1: %2").arg(QLatin1String(donde), mensajes.textos().join(QStringLiteral(" | "))));
}

// Types into a cell as a user does: the key opens the editor, Enter puts the text in the cell.
void Teclea(QTableWidget* t, int fila, int columna, const QString& texto) {
    t->setFocus();
    t->setCurrentCell(fila, columna);
    QTest::keyClicks(t, texto.left(1));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    if (!editor) bench::Falla(QStringLiteral("La celda no abrió su editor"));
    QTest::keyClicks(editor, texto.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Line l of a typed document: an article spread over the company, a few units and a price.
struct LineaTecleada {
    QString articulo;
    int unidades = 0;
    double precio = 0;
};
LineaTecleada LineaDe(qint64 articulos, int d, int l) {
    const qint64 a = 1 + (static_cast<qint64>(d) * 7919 + static_cast<qint64>(l) * 104729) % articulos;
    return {generador::CodigoArticulo(a), 1 + (d + l) % 9, 1.25 * (1 + (d * 3 + l) % 40)};
}
QString Decimal(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }

// ---- A line typed, against the engine.

// The engine's side of a line: the article read as the screen's look-up reads it, the key drawn,
// the row inserted with its triggers and committed, the document read back.
class LineaMotor {
public:
    explicit LineaMotor(fb::Attachment& db) : db_(db) {}

    void NuevoDocumento(int d) {
        fb::TransactionGuard t(db_);
        fb::Statement s(&db_, &t.transaction());
        s.setSql(QStringLiteral("execute procedure PrNuevaCabececeraCompras"));
        s.execQuery();
        documento_ = s.field(0).asDouble();
        s.close();
        s.setSql(QStringLiteral("insert into CabCompras( Documento, Periodo, Almacen, Albaran, FechaDocumento,"
                                " FechaAlb, Codigo, Proveedor, Denominacion, FormaPago )"
                                " values( :d, :p, 1, :a, '1512', :f, 1, :c, :n, 1 )"));
        s.param(QStringLiteral("d")).setDouble(documento_);
        s.param(QStringLiteral("p")).setString(kPeriodo);
        s.param(QStringLiteral("a")).setString(QStringLiteral("M") + QString::number(d + 1).rightJustified(5, u'0'));
        s.param(QStringLiteral("f")).setDateTime(QDate(kPeriodo.toInt(), 12, 15).startOfDay());
        s.param(QStringLiteral("c")).setString(generador::CuentaProveedor(1));
        s.param(QStringLiteral("n")).setString(generador::DenominacionProveedor(1));
        s.execQuery();
        t.commit();
    }

    void Linea(const LineaTecleada& x) {
        fb::TransactionGuard t(db_);
        fb::Statement s(&db_, &t.transaction());
        s.setSql(QStringLiteral("select AR.CodigoArticulos, AR.Denominacion, AR.Iva, AR.TipoIva, ST.UnidadesC"
                                " from Articulos AR, Stocks ST where AR.CodigoArticulos = ST.CodigoStocks"
                                " and ST.Periodo = :p and AR.CodigoArticulos = :c"));
        s.param(QStringLiteral("p")).setString(kPeriodo);
        s.param(QStringLiteral("c")).setString(x.articulo);
        s.execQuery();
        const QString denominacion = s.field(1).asString();
        const double iva = s.field(2).asDouble();
        const QString tipo = s.field(3).asString();
        s.close();
        s.setSql(QStringLiteral("execute procedure PrNuevaLineaCompras"));
        s.execQuery();
        const double primario = s.field(0).asDouble();
        s.close();
        TLineaCompras l;
        l.Unidades = x.unidades;
        l.Precio = x.precio;
        l.Iva = iva;
        DocumentosCompras::CalculaLineaCompras(l, false, false, false);
        s.setSql(QStringLiteral("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion,"
                                " TipoIva, Iva, Unidades, TotalUnidades, Precio, Importe, CuotaIva, Total )"
                                " values( :k, :d, :p, :a, :n, :t, :i, :u, :u, :pr, :im, :c, :to )"));
        s.param(QStringLiteral("k")).setDouble(primario);
        s.param(QStringLiteral("d")).setDouble(documento_);
        s.param(QStringLiteral("p")).setString(kPeriodo);
        s.param(QStringLiteral("a")).setString(x.articulo);
        s.param(QStringLiteral("n")).setString(denominacion);
        s.param(QStringLiteral("t")).setString(tipo);
        s.param(QStringLiteral("i")).setDouble(iva);
        s.param(QStringLiteral("u")).setDouble(l.TotalUnidades);
        s.param(QStringLiteral("pr")).setDouble(l.Precio);
        s.param(QStringLiteral("im")).setDouble(l.Importe);
        s.param(QStringLiteral("c")).setDouble(l.CuotaIva);
        s.param(QStringLiteral("to")).setDouble(l.Total);
        s.execQuery();
        t.commit();

        // What the screen shows again: the document, its lines and its totals.
        fb::TransactionGuard r(db_);
        fb::Statement q(&db_, &r.transaction());
        for (const char* sql : {"select * from CabCompras where Documento = :d",
                                "select * from LinCompras where Documento = :d order by Primario",
                                "select * from TotCompras where Documento = :d"}) {
            q.setSql(QString::fromLatin1(sql));
            q.param(QStringLiteral("d")).setDouble(documento_);
            for (q.execQuery(); !q.eof(); q.next()) {
            }
            q.close();
        }
        r.rollback();
    }

private:
    fb::Attachment& db_;
    double documento_ = 0;
};

void MideLineas(fb::Attachment& db, qint64 articulos, int documentos, int lineasNota, bool tablas,
                core::RegistroMensajes& mensajes) {
    OpCompras().AlbaranCC = QStringLiteral("Si");  // the delivery-note column shows only with its option
    Serie abrir, cabecera, programa, motor;
    THALBARANESENTRADAS* f = nullptr;
    abrir.Anade(Ms([&] {
        f = new THALBARANESENTRADAS;
        f->AjustaPantalla();
        f->show();
        QCoreApplication::processEvents();
    }));
    SinMensajes(mensajes, "Abrir la pantalla");
    QTableWidget* cab = f->BCabCompras;
    QTableWidget* lin = f->BLinCompras;
    LineaMotor m(db);
    for (int d = 0; d < documentos; ++d) {
        const int fila = cab->rowCount() - 1;  // the row where a new header is typed
        cabecera.Anade(Ms([&] {
            Teclea(cab, fila, f->ColumnaCabecera(QStringLiteral("Albaran")), QStringLiteral("B"));
            Teclea(cab, fila, f->ColumnaCabecera(QStringLiteral("Codigo")), QStringLiteral("1"));
            Teclea(cab, fila, f->ColumnaCabecera(QStringLiteral("FechaDocumento")), QStringLiteral("1512"));
            QTest::keyClick(cab, Qt::Key_Return);
        }));
        SinMensajes(mensajes, "Grabar la cabecera");
        if (f->focusWidget() != lin) bench::Falla(QStringLiteral("La cabecera grabada no pasó a las líneas"));
        m.NuevoDocumento(d);
        for (int l = 0; l < lineasNota; ++l) {
            const LineaTecleada x = LineaDe(articulos, d, l);
            const auto deLaPantalla = [&] {
                const int r = lin->rowCount() - 1;
                Teclea(lin, r, f->ColumnaLinea(QStringLiteral("Articulo")), x.articulo);
                Teclea(lin, r, f->ColumnaLinea(QStringLiteral("Unidades")), QString::number(x.unidades));
                Teclea(lin, r, f->ColumnaLinea(QStringLiteral("Precio")), Decimal(x.precio));
                QTest::keyClick(lin, Qt::Key_Return);
            };
            const auto delMotor = [&] { m.Linea(x); };
            // Which goes first changes each line, so that both meet the same state of the file.
            if (tablas && d == 0 && l == lineasNota / 2) {
                bench::Tablas("programa, una línea", DMFactu().DataFactu, deLaPantalla);
                bench::Tablas("motor, una línea", db, delMotor);
            } else if (l % 2 == 0) {
                programa.Anade(Ms(deLaPantalla));
                motor.Anade(Ms(delMotor));
            } else {
                motor.Anade(Ms(delMotor));
                programa.Anade(Ms(deLaPantalla));
            }
            SinMensajes(mensajes, "Grabar la línea");
        }
        cab->setFocus();
        cab->setCurrentCell(cab->rowCount() - 1, 0);
        QCoreApplication::processEvents();
    }
    delete f;

    // Every line typed reached the table, with its amounts and the totals the triggers keep.
    const qint64 esperadas = static_cast<qint64>(documentos) * lineasNota;
    const qint64 guardadas = Numero(
        db, QStringLiteral("select count(*) from LinCompras L join CabCompras C on C.Documento = L.Documento"
                           " where C.Albaran starting with 'B' and C.Periodo = '%1' and L.Importe > 0")
                .arg(kPeriodo));
    if (guardadas != esperadas)
        bench::Falla(QStringLiteral("La pantalla guardó %1 líneas de %2").arg(guardadas).arg(esperadas));
    const double lineas = bench::Decimal(
        db, QStringLiteral("select sum( L.Importe ) from LinCompras L join CabCompras C on C.Documento = L.Documento"
                           " where C.Albaran starting with 'B' and C.Periodo = '%1'")
                .arg(kPeriodo));
    const double totales = bench::Decimal(
        db, QStringLiteral("select sum( T.Importes ) from TotCompras T join CabCompras C on C.Documento = T.Documento"
                           " where C.Albaran starting with 'B' and C.Periodo = '%1'")
                .arg(kPeriodo));
    if (std::abs(lineas - totales) > 0.005)
        bench::Falla(QStringLiteral("Totales %1 contra líneas %2").arg(totales).arg(lineas));

    std::printf("  %-44s %8.0f ms\n", "abrir la pantalla (sin motor)", abrir.Percentil(0.5));
    std::printf("  %-44s %8.0f ms   (%zu veces, sin motor)\n", "teclear y grabar una cabecera", cabecera.Percentil(0.5),
                cabecera.ms.size());
    Fila("una línea tecleada, con precio, grabada", programa, motor);
}

// ---- The invoicing run, against the engine.

const QString kPendientes =
    QStringLiteral("select CC.Documento, CC.Codigo, CC.FormaPago from CabCompras CC"
                   " where ( CC.Entrada is null or CC.Entrada = '' ) and CC.Periodo = :p"
                   " and CC.Albaran >= 'A00001' and CC.Albaran <= 'A99999'"
                   " and CC.FechaAlb >= :desde and CC.FechaAlb < :hasta and CC.Codigo >= 0"
                   " order by CC.FormaPago, CC.Codigo, CC.FechaAlb, CC.Albaran");

// Every generated note pending again and no entry listed, as before a first run.
void Pendientes(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringLiteral("update CabCompras set Entrada = null, FechaFra = null"
                            " where Periodo = :p and Albaran starting with 'A'"));
    s.param(QStringLiteral("p")).setString(kPeriodo);
    s.execQuery();
    s.close();
    s.setSql(QStringLiteral("update TotCompras set ListadaFactura = 'No' where ListadaFactura = 'Si'"));
    s.execQuery();
    t.commit();
}

// The engine's run: the notes read in the run's order; in one transaction, each entry number
// registered, each note updated and each entry marked listed. The entries it made.
int RunMotor(fb::Attachment& db) {
    const NumeracionSeries::ColumnaNumerada c =
        NumeracionSeries::DeDocumento(NumeracionSeries::Documento::EntradaCompras, kPeriodo);
    const QDate fin(kPeriodo.toInt(), 12, 31);
    fb::TransactionGuard t(db);
    fb::Statement q(&db, &t.transaction());
    q.setSql(kPendientes);
    q.param(QStringLiteral("p")).setString(kPeriodo);
    q.param(QStringLiteral("desde")).setDateTime(QDate(kPeriodo.toInt(), 1, 1).startOfDay());
    q.param(QStringLiteral("hasta")).setDateTime(fin.addDays(1).startOfDay());
    struct Nota {
        double documento;
        qint64 codigo, forma;
    };
    std::vector<Nota> notas;
    for (q.execQuery(); !q.eof(); q.next())
        notas.push_back({q.field(0).asDouble(), q.field(1).asInt64(), q.field(2).asInt64()});
    q.close();
    fb::Statement r(&db, &t.transaction()), u(&db, &t.transaction());
    r.setSql(QStringLiteral("update or insert into NumerosCuentas( Clase, Numero ) values( :c, :n )"
                            " matching( Clase, Numero )"));
    r.prepare();
    u.setSql(QStringLiteral("update CabCompras set Entrada = :e, FechaDocumento = '3112', FechaFra = :f"
                            " where Documento = :d and ( Entrada is null or Entrada = '' )"));
    u.prepare();
    QStringList entradas;
    qint64 codigo = -1, forma = -1;
    for (const Nota& n : notas) {
        if (n.codigo != codigo || n.forma != forma) {
            codigo = n.codigo;
            forma = n.forma;
            entradas << QStringLiteral("E") + QString::number(entradas.size() + 1).rightJustified(5, u'0');
            r.param(QStringLiteral("c")).setString(c.Clase + QStringLiteral("E"));
            r.param(QStringLiteral("n")).setInteger(kPeriodo.toInt() * 100000 + static_cast<int>(entradas.size()));
            r.execQuery();
        }
        u.param(QStringLiteral("e")).setString(entradas.last());
        u.param(QStringLiteral("f")).setDateTime(fin.startOfDay());
        u.param(QStringLiteral("d")).setDouble(n.documento);
        u.execQuery();
    }
    fb::Statement p(&db, &t.transaction());
    p.setSql(QStringLiteral("execute procedure prListadaFacturaCabCompras( :p, :e )"));
    p.prepare();
    for (const QString& e : std::as_const(entradas)) {
        p.param(QStringLiteral("p")).setString(kPeriodo);
        p.param(QStringLiteral("e")).setString(e);
        p.execQuery();
    }
    t.commit();
    return static_cast<int>(entradas.size());
}

int RunPrograma() {
    TFiltroFacturacionCompras filtro;
    filtro.AlbaranD = QStringLiteral("A00001");
    filtro.AlbaranH = QStringLiteral("A99999");
    filtro.Serie = QStringLiteral("E");
    filtro.FechaEntrada = QStringLiteral("31/12");
    try {
        return static_cast<int>(FacturacionCompras::DelPrograma().FacturaAlbaranesBloque(filtro).Entradas.size());
    } catch (const negocio::FalloRun& e) {
        bench::Falla(e.message() + QStringLiteral(" ") + e.Motivo());
    } catch (const fb::Error& e) {
        bench::Falla(e.message());
    }
    return 0;
}

// What both sides must leave: every generated note on an entry of its own supplier, the entries
// listed. The entries found.
int CompruebaRun(fb::Attachment& db, int notas) {
    const QString p = QStringLiteral(" and Periodo = '%1' and Albaran starting with 'A'").arg(kPeriodo);
    if (Numero(db, "select count(*) from CabCompras where ( Entrada is null or Entrada = '' )" + p) != 0)
        bench::Falla(QStringLiteral("Quedan albaranes sin entrada"));
    if (Numero(db, "select count(*) from ( select Entrada from CabCompras where Entrada is not null" + p +
                       " group by Entrada having count( distinct Codigo ) > 1 )") != 0)
        bench::Falla(QStringLiteral("Una entrada con albaranes de dos proveedores"));
    if (Numero(db, QStringLiteral("select count(*) from TotCompras T join CabCompras C on C.Documento = T.Documento"
                                  " where T.ListadaFactura = 'Si' and C.Periodo = '%1' and C.Albaran starting with 'A'")
                       .arg(kPeriodo)) != notas)
        bench::Falla(QStringLiteral("No todas las entradas quedaron listadas"));
    return static_cast<int>(Numero(
        db, QStringLiteral("select count( distinct Entrada ) from CabCompras where Periodo = '%1' and Albaran"
                           " starting with 'A'")
                .arg(kPeriodo)));
}

void MideRun(fb::Attachment& db, int notas, int vueltas, bool tablas) {
    OpCompras().FormaPagoCC = QStringLiteral("Si");
    Serie programa, motor;
    int entradas[2] = {0, 0};
    for (int v = 0; v < vueltas; ++v) {
        for (int k = 0; k < 2; ++k) {
            Pendientes(db);
            if ((v + k) % 2 == 0) {
                programa.Anade(Ms([&] { entradas[0] = RunPrograma(); }));
            } else {
                motor.Anade(Ms([&] { entradas[1] = RunMotor(db); }));
            }
            const int hechas = CompruebaRun(db, notas);
            if (hechas != entradas[(v + k) % 2]) bench::Falla(QStringLiteral("Entradas dichas y guardadas difieren"));
        }
    }
    if (entradas[0] != entradas[1])
        bench::Falla(QStringLiteral("El programa hizo %1 entradas y el motor %2").arg(entradas[0]).arg(entradas[1]));
    Fila(qPrintable(QStringLiteral("facturación por rangos, %1 entradas").arg(entradas[0])), programa, motor);
    if (tablas) {
        Pendientes(db);
        bench::Tablas("programa, el proceso", DMFactu().DataFactu, [] { RunPrograma(); });
        Pendientes(db);
        bench::Tablas("motor, el proceso", db, [&] { RunMotor(db); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Arranque arranque(argc, argv);
    const QString& carpeta = arranque.carpeta();
    // The screen's messages recorded: a benchmark that meets one stops.
    core::RegistroMensajes& mensajes = bench::RegistraMensajes();
    core::Reloj::fija(QDateTime(QDate(kPeriodo.toInt(), 12, 31), QTime(12, 0)));
    const int vueltas = std::max(1, Entorno("BENCH_VUELTAS", 5));
    const qint64 articulos = std::max(1000, Entorno("BENCH_ARTICULOS", 10000));
    const int notas = std::max(1, Entorno("BENCH_NOTAS", 1000));
    const int lineasNota = std::max(1, Entorno("BENCH_LINEAS_NOTA", 20));
    const bool tablas = Entorno("BENCH_TABLAS", 0) != 0;

    return bench::MideSobreCopia(
        carpeta, [&] { return Empresa(carpeta, articulos, notas, lineasNota); },
        [&](fb::Attachment& db, const QString& medida) {
            mensajes.limpia();
            // What the program does at every connection: indices never measured are measured.
            esquema::MideIndicesSinEstadistica(db);
            std::printf("\n%lld artículos, %d proveedores, %d albaranes de compra de %d líneas pendientes\n",
                        static_cast<long long>(articulos), kProveedores, notas, lineasNota);
            std::printf("  %-44s %11s %11s %6s\n", "", "programa", "motor", "veces");
            bench::ConModulos(medida, kPeriodo, [&](ModulosDatos&) {
                MideRun(db, notas, vueltas, tablas);
                MideLineas(db, articulos, vueltas, lineasNota, tablas, mensajes);
            });
        });
}
