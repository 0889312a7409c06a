// What opening the purchase-order screen costs on a company grown by the sample-data generator (N
// articles, 50 suppliers, BENCH_PEDIDOS purchase orders of BENCH_LINEAS_PEDIDO lines, 5,000 of 10
// by default): the screen created offscreen, which reads the last page of the orders by number
// through the purchase-order service and the lines of the last order, against the engine reading
// the same rows on fb::Statement. The goal: under 300 ms.
// Start build/bin/bench_pedidoscompras by hand; ctest does not run it. BENCH_ARTICULOS (10000) the
// articles; BENCH_VUELTAS the openings per median (5); BENCH_CARPETA keeps the company there, so
// that a second run generates nothing (the measuring works on a copy).
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/PedidosCompras.h"
#include "ClienteServidor/Facturacion/purchases/THPEDIDOSCOMPRAS.h"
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

// The orders "A00001" on, each of its supplier in turn, with their lines over the articles; the key
// generators moved past the keys written.
void GeneraPedidos(fb::Attachment& db, int desde, int pedidos, int lineas, qint64 articulos) {
    fb::TransactionGuard t(db);
    fb::Statement c(&db, &t.transaction()), l(&db, &t.transaction());
    c.setSql(QStringLiteral("insert into CabPedidosCompras( Documento, Pedido, Codigo, Proveedor, Denominacion,"
                            " Fecha, FechaPedido, Pendiente ) values( :d, :p, :c, :cu, :n, '1512', :f, 0 )"));
    l.setSql(QStringLiteral("insert into LinPedidosCompras( Primario, Documento, Articulo, Unidades, TotalUnidades,"
                            " Precio, Importe, Iva ) values( :k, :d, :a, :u, :u, :pr, :im, 21 )"));
    c.prepare();
    l.prepare();
    for (int p = desde; p < desde + pedidos; ++p) {
        const int proveedor = 1 + p % kProveedores;
        c.param(QStringLiteral("d")).setDouble(p + 1);
        c.param(QStringLiteral("p")).setString(QStringLiteral("A") + QString::number(p + 1).rightJustified(5, u'0'));
        c.param(QStringLiteral("c")).setInteger(proveedor);
        c.param(QStringLiteral("cu")).setString(generador::CuentaProveedor(proveedor));
        c.param(QStringLiteral("n")).setString(generador::DenominacionProveedor(proveedor));
        c.param(QStringLiteral("f")).setDateTime(QDate(kPeriodo.toInt(), 12, 15).startOfDay());
        c.execQuery();
        for (int k = 0; k < lineas; ++k) {
            const qint64 a = 1 + (static_cast<qint64>(p) * 7919 + k * 104729) % articulos;
            const double u = 1 + (p + k) % 9, pr = 1.25 * (1 + (p * 3 + k) % 40);
            l.param(QStringLiteral("k")).setDouble(static_cast<double>(p) * lineas + k + 1);
            l.param(QStringLiteral("d")).setDouble(p + 1);
            l.param(QStringLiteral("a")).setString(generador::CodigoArticulo(a));
            l.param(QStringLiteral("u")).setDouble(u);
            l.param(QStringLiteral("pr")).setDouble(pr);
            l.param(QStringLiteral("im")).setDouble(u * pr);
            l.execQuery();
        }
    }
    fb::Statement g(&db, &t.transaction());
    for (const char* generador : {"GeCabPedidosCompras", "GeLinPedidosCompras"}) {
        g.setSql(QStringLiteral("set generator %1 to %2")
                     .arg(QLatin1String(generador))
                     .arg(static_cast<qint64>(desde + pedidos) * std::max(lineas, 1) + 1));
        g.execQuery();
    }
    t.commit();
}

// The company "PEDIDOSCOMPRAS<articulos>_<pedidos>x<lineas>.FDB" in the folder. Its path; empty,
// with the reason on stderr, when it cannot be made.
QString Empresa(const QString& carpeta, qint64 articulos, int pedidos, int lineas) {
    const QString nombre = QStringLiteral("PEDIDOSCOMPRAS%1_%2x%3.FDB").arg(articulos).arg(pedidos).arg(lineas);
    fb::Attachment db;
    generador::Opciones o;
    o.Periodo = kPeriodo;
    const QString ruta = bench::EmpresaGenerada(db, carpeta, nombre, articulos, 0, o);
    if (ruta.isEmpty()) return QString();
    const int proveedores =
        static_cast<int>(Numero(db, QStringLiteral("select count(*) from Cuentas where TipoCuenta = 'PRO'")));
    const int hay = static_cast<int>(Numero(db, QStringLiteral("select count(*) from CabPedidosCompras")));
    if (proveedores < kProveedores || hay < pedidos) {
        esquema::SinEscrituraForzada sinForzar(db.databaseName(), db.params());
        if (proveedores < kProveedores) generador::GeneraProveedores(db, proveedores + 1, kProveedores, o);
        if (hay < pedidos) {
            QElapsedTimer reloj;
            reloj.start();
            GeneraPedidos(db, hay, pedidos - hay, lineas, articulos);
            std::printf("%d pedidos de compra en %.1f s\n", pedidos - hay, reloj.elapsed() / 1000.0);
        }
        sinForzar.termina();
    }
    db.disconnect();
    return ruta;
}

// The engine's side: the same last page of orders and the last order's lines, every column read.
int AbreMotor(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringLiteral("select first %1 * from CabPedidosCompras where Documento is not null"
                            " and Pedido <> '' order by Pedido desc")
                 .arg(PedidosCompras::kFilasPagina));
    int filas = 0;
    double ultimo = 0;
    for (s.execQuery(); !s.eof(); s.next()) {
        for (int i = 0; i < s.fieldCount(); ++i) (void)s.field(i).asString();
        if (filas++ == 0) ultimo = s.field(QStringLiteral("Documento")).asDouble();
    }
    s.close();
    s.setSql(QStringLiteral("select * from LinPedidosCompras where Documento = :d order by Primario"));
    s.param(QStringLiteral("d")).setDouble(ultimo);
    for (s.execQuery(); !s.eof(); s.next()) {
        for (int i = 0; i < s.fieldCount(); ++i) (void)s.field(i).asString();
        ++filas;
    }
    return filas;
}

int AbrePrograma() {
    THPEDIDOSCOMPRAS f;
    return f.BCabPedidosCompras->rowCount() - 1 + f.BLinPedidosCompras->rowCount() - 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Arranque arranque(argc, argv);
    const QString& carpeta = arranque.carpeta();
    core::RegistroMensajes& mensajes = bench::RegistraMensajes();
    core::Reloj::fija(QDateTime(QDate(kPeriodo.toInt(), 12, 31), QTime(12, 0)));
    const int vueltas = std::max(1, Entorno("BENCH_VUELTAS", 5));
    const qint64 articulos = std::max(1000, Entorno("BENCH_ARTICULOS", 10000));
    const int pedidos = std::max(1, Entorno("BENCH_PEDIDOS", 5000));
    const int lineas = std::max(1, Entorno("BENCH_LINEAS_PEDIDO", 10));

    return bench::MideSobreCopia(
        carpeta, [&] { return Empresa(carpeta, articulos, pedidos, lineas); },
        [&](fb::Attachment& db, const QString& medida) {
            mensajes.limpia();
            esquema::MideIndicesSinEstadistica(db);
            std::printf("\n%lld artículos, %d proveedores, %d pedidos de compra de %d líneas\n",
                        static_cast<long long>(articulos), kProveedores, pedidos, lineas);
            std::printf("  %-52s %11s %11s %6s\n", "", "programa", "motor", "veces");
            bench::ConModulos(medida, kPeriodo, [&](ModulosDatos&) {
                bench::Fila("pantalla de pedidos abierta en el último", bench::Medianas(vueltas, AbrePrograma,
                                                                                        [&] { return AbreMotor(db); }));
                if (!mensajes.mensajes.empty())
                    bench::Falla(QStringLiteral("La pantalla dio un mensaje: ") + mensajes.textos().join(QStringLiteral(" | ")));
            });
        });
}
