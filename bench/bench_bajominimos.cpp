// What the below-minimum order run costs on a company grown by the sample-data generator (N
// articles, 200 suppliers; every tenth article short of its limit, so 30,000 lines on 300,000
// articles), against the engine doing the same selection on fb::Statement:
//   - the run (PedidosBajoMinimos::Genera): the selection read, then one transaction per supplier
//     with its number, header and lines, each line raising the article's pending-to-receive stock;
//   - the engine: the same statement with the same parameters, every row fetched;
//   - the writing alone, over rows read once: the run's orders against the engine inserting the
//     same headers and lines, one transaction per supplier, under the same triggers.
// Between rounds the orders are deleted (their lines go with them and give the stock back), so each
// round meets the same short articles. The goal: the run under 10 s.
// Start build/bin/bench_bajominimos by hand; ctest does not run it. BENCH_ARTICULOS (300000) and
// BENCH_CORTOS (10: one article in that many is short) the volume; BENCH_VUELTAS the runs per
// median (3); BENCH_CARPETA keeps the company there, so that a second run generates nothing (the
// measuring works on a copy); BENCH_TABLAS the rows each table gave to one run of each side;
// BENCH_ASINCRONA=1 measures with the copy's forced writes off, to tell the engine's work from the
// disk's: each supplier's commit writes the stock pages its lines touched.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/PedidosBajoMinimos.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "bench/MedidaEmpresa.h"
#include "bench/generador/GeneradorCompras.h"
#include "bench/generador/GeneradorDatos.h"

namespace {

const QString kPeriodo = QStringLiteral("2026");
constexpr int kProveedores = 200;

using bench::Entorno;
using bench::Numero;

// What the generator lacks: limits, minimums and first suppliers on the articles, and stock rows
// of which one in `cortos` is below its limit (every fiftieth of those without a supplier), spread
// over the suppliers.
void Minimos(fb::Attachment& db, int cortos) {
    const QString p = QStringLiteral("'%1'").arg(kPeriodo);
    bench::Ejecuta(db, QStringLiteral("update Articulos set Minimos = 5, Limite = 20, Proveedor1 = case when"
                                      " mod( cast( CodigoArticulos as integer ), 50 * %1 ) = 0 then null else"
                                      " mod( cast( CodigoArticulos as integer ), %2 ) + 1 end")
                           .arg(cortos)
                           // A prime below the suppliers, so that the short articles reach them all.
                           .arg(kProveedores - 1));
    bench::Ejecuta(db, QStringLiteral("update Stocks set UnidadesA = case when mod( cast( CodigoStocks as integer ),"
                                      " %1 ) = 0 then 3 else 30 end, PendientesRecibir = 0, PendientesServir = 0,"
                                      " PrecioUltimaC = 1.25 where Periodo = %2")
                           .arg(cortos)
                           .arg(p));
}

// The company "BAJOMINIMOS<articulos>_<cortos>.FDB" in the folder. Its path; empty, with the reason
// on stderr, when it cannot be made.
QString Empresa(const QString& carpeta, qint64 articulos, int cortos) {
    const QString nombre = QStringLiteral("BAJOMINIMOS%1_%2.FDB").arg(articulos).arg(cortos);
    fb::Attachment db;
    generador::Opciones o;
    o.Periodo = kPeriodo;
    const QString ruta = bench::EmpresaGenerada(db, carpeta, nombre, articulos, 0, o);
    if (ruta.isEmpty()) return QString();
    const int proveedores =
        static_cast<int>(Numero(db, QStringLiteral("select count(*) from Cuentas where TipoCuenta = 'PRO'")));
    const bool conMinimos = Numero(db, QStringLiteral("select count(*) from Articulos where Limite = 20")) > 0;
    if (proveedores < kProveedores || !conMinimos) {
        esquema::SinEscrituraForzada sinForzar(db.databaseName(), db.params());
        if (proveedores < kProveedores) generador::GeneraProveedores(db, proveedores + 1, kProveedores, o);
        if (!conMinimos) {
            QElapsedTimer reloj;
            reloj.start();
            Minimos(db, cortos);
            std::printf("límites y existencias en %.1f s\n", reloj.nsecsElapsed() / 1e9);
        }
        sinForzar.termina();
    }
    db.disconnect();
    return ruta;
}

TCondicionesBajoMinimos Condiciones() {
    TCondicionesBajoMinimos c;
    c.Serie = QStringLiteral("M");
    c.FechaPedido = QStringLiteral("15/03");
    c.CompletaRangos();
    return c;
}

int RunPrograma() {
    const TResultadoBajoMinimos r =
        PedidosBajoMinimos::Genera(DMFactu().DataFactu, Condiciones(), TContextoBajoMinimos::DelPrograma());
    if (!r.Error.isEmpty()) bench::Falla(r.Error);
    return r.Lineas;
}

int RunMotor(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    AsignaSentencia(s, PedidosBajoMinimos::Seleccion(Condiciones(), kPeriodo));
    int filas = 0;
    for (s.execQuery(); !s.eof(); s.next()) ++filas;
    s.close();
    t.commit();
    return filas;
}

// The engine writing the same orders: one transaction per supplier with a bare header and the
// lines on one prepared insert; the same triggers fire and each commit writes the same stock pages.
int EscribeMotor(fb::Attachment& db, const std::vector<TFilaBajoMinimos>& filas) {
    int lineas = 0, pedido = 0;
    for (size_t i = 0; i < filas.size();) {
        size_t fin = i;
        while (fin < filas.size() && filas[fin].Proveedor == filas[i].Proveedor) ++fin;
        fb::TransactionGuard t(db);
        fb::Statement cab(&db, &t.transaction());
        cab.setSql(QStringLiteral("insert into CabPedidosCompras( Documento, Pedido, Codigo ) values( Gen_Id("
                                  " GeCabPedidosCompras, 1 ), :InPedido, :InCodigo ) returning Documento"));
        cab.param(QStringLiteral("InPedido")).setString(QStringLiteral("M%1").arg(++pedido, 5, 10, QLatin1Char('0')));
        cab.param(QStringLiteral("InCodigo")).setInteger(filas[i].Proveedor);
        cab.execQuery();
        const double documento = cab.field(0).asDouble();
        cab.close();
        fb::Statement lin(&db, &t.transaction());
        lin.setSql(QStringLiteral("insert into LinPedidosCompras( Primario, Documento, Articulo, Denominacion, Unidades,"
                                  " Pedidas, TotalUnidades, Precio, Importe ) values( Gen_Id( GeLinPedidosCompras, 1 ),"
                                  " :InDocumento, :InArticulo, :InDenominacion, :InUnidades, :InUnidades, :InUnidades,"
                                  " :InPrecio, :InImporte )"));
        lin.prepare();
        for (; i < fin; ++i, ++lineas) {
            const TFilaBajoMinimos& f = filas[i];
            lin.param(QStringLiteral("InDocumento")).setDouble(documento);
            lin.param(QStringLiteral("InArticulo")).setString(f.Articulo);
            lin.param(QStringLiteral("InDenominacion")).setString(f.Denominacion.left(40));
            lin.param(QStringLiteral("InUnidades")).setDouble(f.Unidades);
            lin.param(QStringLiteral("InPrecio")).setDouble(f.Precio);
            lin.param(QStringLiteral("InImporte")).setDouble(f.Precio * f.Unidades);
            lin.execQuery();
        }
        t.commit();
    }
    return lineas;
}

// The orders gone, their lines with them, the stock as before.
void SinPedidos(fb::Attachment& db) {
    bench::Ejecuta(db, QStringLiteral("delete from CabPedidosCompras"));
    bench::Ejecuta(db, QStringLiteral("delete from LinPedidosCompras"));
}

// What the run must leave: every short article ordered once, no header without lines.
void Comprueba(fb::Attachment& db, int lineas) {
    if (Numero(db, QStringLiteral("select count(*) from LinPedidosCompras")) != lineas)
        bench::Falla(QStringLiteral("Líneas dichas y guardadas difieren"));
    if (Numero(db, QStringLiteral("select count(*) from CabPedidosCompras C where not exists( select 1 from"
                                  " LinPedidosCompras L where L.Documento = C.Documento )")) != 0)
        bench::Falla(QStringLiteral("Una cabecera sin líneas"));
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Arranque arranque(argc, argv);
    const QString& carpeta = arranque.carpeta();
    core::RegistroMensajes& mensajes = bench::RegistraMensajes();
    core::Reloj::fija(QDateTime(QDate(kPeriodo.toInt(), 3, 15), QTime(12, 0)));
    const int vueltas = std::max(1, Entorno("BENCH_VUELTAS", 3));
    const qint64 articulos = std::max(1000, Entorno("BENCH_ARTICULOS", 300000));
    const int cortos = std::max(1, Entorno("BENCH_CORTOS", 10));
    const bool tablas = Entorno("BENCH_TABLAS", 0) != 0;

    return bench::MideSobreCopia(
        carpeta, [&] { return Empresa(carpeta, articulos, cortos); },
        [&](fb::Attachment& db, const QString& medida) {
            mensajes.limpia();
            esquema::MideIndicesSinEstadistica(db);
            std::optional<esquema::SinEscrituraForzada> asincrona;
            if (Entorno("BENCH_ASINCRONA", 0) != 0) asincrona.emplace(medida, db.params());
            std::printf("\n%lld artículos, %d proveedores, uno de cada %d bajo su límite\n",
                        static_cast<long long>(articulos), kProveedores, cortos);
            std::printf("  %-52s %11s %11s %6s\n", "", "programa", "motor", "ratio");
            bench::ConModulos(medida, kPeriodo, [&](ModulosDatos&) {
                TAp().NumeroAlmacenes = 0;
                // The engine only reads: it meets the same short articles as the run after it.
                const bench::Medida motor = bench::Mediana(vueltas, [&] { return RunMotor(db); }, [&] { SinPedidos(db); });
                int lineas = 0;
                const bench::Medida programa = bench::Mediana(
                    vueltas,
                    [&] {
                        lineas = RunPrograma();
                        return lineas;
                    },
                    [&] { SinPedidos(db); });
                Comprueba(db, lineas);
                const int pedidos = static_cast<int>(Numero(db, QStringLiteral("select count(*) from CabPedidosCompras")));
                // The run's own read of the selection, to tell reading from writing.
                const bench::Medida seleccion = bench::Mediana(vueltas, [] {
                    return static_cast<int>(PedidosBajoMinimos::Filas(DMFactu().DataFactu, Condiciones(),
                                                                      TContextoBajoMinimos::DelPrograma())
                                                .size());
                }, [&] { SinPedidos(db); });
                // The writing alone, over rows read once: the run's against the engine's.
                const std::vector<TFilaBajoMinimos> filas = PedidosBajoMinimos::Filas(
                    DMFactu().DataFactu, Condiciones(), TContextoBajoMinimos::DelPrograma());
                SinPedidos(db);
                const bench::Medida escribeMotor =
                    bench::Mediana(vueltas, [&] { return EscribeMotor(db, filas); }, [&] { SinPedidos(db); });
                const bench::Medida escribePrograma = bench::Mediana(
                    vueltas,
                    [&] {
                        const TResultadoBajoMinimos r = PedidosBajoMinimos::GeneraFilas(
                            DMFactu().DataFactu, filas, Condiciones(), TContextoBajoMinimos::DelPrograma());
                        if (!r.Error.isEmpty()) bench::Falla(r.Error);
                        return r.Lineas;
                    },
                    [&] { SinPedidos(db); });
                bench::Fila(qPrintable(QStringLiteral("pedidos bajo mínimos, %1 pedidos").arg(pedidos)), programa, motor);
                bench::Fila("la selección del proceso", seleccion, motor);
                bench::Fila("la escritura de los pedidos", escribePrograma, escribeMotor);
                if (tablas) {
                    SinPedidos(db);
                    bench::Tablas("programa, el proceso", DMFactu().DataFactu, [] { RunPrograma(); });
                    bench::Tablas("motor, la selección", db, [&] { RunMotor(db); });
                }
            });
        });
}
