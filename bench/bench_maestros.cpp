// What the masters cost on a large company: a company database holding N customers (100,000 by
// default) made by the sample-data generator, and the median of several runs of
//   - the hub's first page of customers: the statement the hub's loader builds, opened paged on
//     the shared accounts dataset as the loader opens it and read to the end of the page (100
//     rows); the loader run by the hub itself, grid and all (offscreen); and the hub made and
//     shown on its customers page, as the menu opens it;
//   - a card save: a new customer with every column filled, stored under the first free number
//     and code (GrabaCuenta::Nueva); the same typed with the number and code of the last customer,
//     so that it must move on to the next free ones; and the whole save of the customer card's
//     rules (ReglasClientes::Graba: selectors, checks, the save, the list reselected);
// each against the engine doing the same work on fb::Statement: "select first 100" of the same
// customers, every row fetched; a bare insert of the same row in a transaction of its own. The
// goal: each under 50 ms, and near the engine.
// Start build/bin/bench_maestros by hand; ctest does not run it. BENCH_CLIENTES the customers
// (100000); BENCH_VUELTAS the runs per median (15); BENCH_CARPETA keeps the company there, so that
// a second run generates nothing (the measuring works on a copy); BENCH_PLAN prints the engine's
// plans; BENCH_TABLAS the rows each table gave to one run of each program case; BENCH_FORZADA=0
// turns forced writes off on the measured copy.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/GrabaCuenta.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasClientes.h"
#include "ClienteServidor/Facturacion/negocio/maestros/SentenciasConsultas.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "bench/MedidaEmpresa.h"
#include "bench/generador/GeneradorDatos.h"

namespace {

const QString kPeriodo = QStringLiteral("2026");
constexpr int kPagina = 100;

using bench::Entorno;
using bench::Fila;
using bench::Mediana;
using bench::Medida;
using bench::Numero;
using bench::Tablas;

// ---- The hub's first page.

// What the hub's loader does with the shared accounts dataset (THCONSULTAS::AbreLista), then the
// rows of the page read as the grid reads them.
int PaginaCargador(TIBDataGet& c, const SentenciaSQL& s) {
    c.close();
    if (fb::Transaction* tr = c.transaction()) {
        if (tr->active()) {
            fb::TransactionGuard g(*tr);
            g.commit();
        }
        tr->start();
    }
    c.selectSql.clear();
    AsignaSentencia(c, s);
    c.AbrePaginado();
    c.GuardaTope();
    c.moveBy(kPagina - 1);
    return c.recordCount();
}

// The engine: the first 100 rows of the same customers, every row fetched.
const QStringList kMotorPagina{QStringLiteral("select first 100 * from Cuentas"),
                               QStringLiteral("where TipoCuenta = 'CLI'"),
                               QStringLiteral("  and Codigo >= :InCodigo"),
                               QStringLiteral("  and TrimM( Visible ) <> 'No' "),
                               QStringLiteral("  and TrimM( Obsoleto ) <> 'Si' "),
                               QStringLiteral("  and TrimM( PlanGeneral ) <> 'V'"),
                               QStringLiteral("Order By Codigo")};

// entera: every customer of the list, not only the first page.
int PaginaMotor(fb::Attachment& db, bool plan, bool entera = false) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    QStringList lineas = kMotorPagina;
    if (entera) lineas[0] = QStringLiteral("select * from Cuentas");
    s.setSql(lineas);
    s.param(QStringLiteral("InCodigo")).setInteger(0);
    if (plan) std::printf("      plan del motor: %s\n", qUtf8Printable(s.plan().simplified()));
    int filas = 0;
    for (s.execQuery(); !s.eof(); s.next()) ++filas;
    s.close();
    t.rollback();
    return filas;
}

int FilasHub() {
    TIBDataGet& c = DMFactu().FCuentas;
    if (!c.active()) return 0;
    c.moveBy(kPagina - 1);
    const int n = c.recordCount();
    c.first();
    return n;
}

void MideLista(fb::Attachment& db, int vueltas, bool plan, bool tablas) {
    std::printf("  la primera página de clientes:\n");
    TIBDataGet& c = DMFactu().FCuentas;
    const SentenciaSQL s = consultas::SentenciaClientes(false, 0, kPeriodo);
    const Medida motor = Mediana(vueltas, [&] { return PaginaMotor(db, false); });
    if (plan) {
        PaginaMotor(db, true);
        PaginaCargador(c, s);
        std::printf("      plan del cargador: %s\n", qUtf8Printable(c.selectStatement().plan().simplified()));
    }
    Fila("sentencia del cargador, abierta paginada", Mediana(vueltas, [&] { return PaginaCargador(c, s); }), motor);
    c.close();

    auto hub = std::make_unique<THCONSULTAS>();
    hub->show();
    QCoreApplication::processEvents();
    DMFactu().ClienteBusqueda = 0;
    hub->MuestraClientes();
    QCoreApplication::processEvents();
    Fila("el centro ya abierto: CargaClientes",
         Mediana(vueltas,
                 [&] {
                     hub->CargaClientes();
                     QCoreApplication::processEvents();
                     return FilasHub();
                 }),
         motor);
    if (tablas)
        Tablas("CargaClientes", DMFactu().DataFactu, [&] {
            hub->CargaClientes();
            QCoreApplication::processEvents();
        });
    hub.reset();
    QCoreApplication::processEvents();

    Fila("el centro hecho y mostrado: MuestraClientes",
         Mediana(vueltas,
                 [&] {
                     hub = std::make_unique<THCONSULTAS>();
                     hub->show();
                     hub->MuestraClientes();
                     QCoreApplication::processEvents();
                     const int n = FilasHub();
                     hub.reset();
                     QCoreApplication::processEvents();
                     return n;
                 }),
         motor);
    std::printf("  %-52s %8.2f ms   %6d filas\n", "el motor leyendo la lista entera",
                Mediana(std::min(vueltas, 5), [&] { return PaginaMotor(db, false, true); }).ms,
                PaginaMotor(db, false, true));
    if (tablas)
        Tablas("MuestraClientes", DMFactu().DataFactu, [&] {
            hub = std::make_unique<THCONSULTAS>();
            hub->show();
            hub->MuestraClientes();
            QCoreApplication::processEvents();
            hub.reset();
            QCoreApplication::processEvents();
        });
    DMFactu().FCuentas.close();
}

// ---- A card save.

// A customer with every column filled: a generated one's values, and a value of its type in each
// column the generator left empty.
GrabaCuenta::Columnas ClienteCompleto(TIBDataGet& c, const QString& cuenta) {
    c.close();
    c.selectSql =
        QStringList{QStringLiteral("select * from Cuentas"), QStringLiteral("where CodigoCuentas = :InCuenta")};
    c.param(QStringLiteral("InCuenta")).setString(cuenta);
    c.open();
    GrabaCuenta::Columnas fila;
    const QDateTime hoy = core::Reloj::ahora();
    for (int i = 0; i < c.fieldCount(); ++i) {
        const fb::Field& f = c.field(i);
        if (f.isCalculated()) continue;
        fb::Value v = f.value();
        if (v.isNull()) {
            switch (f.type()) {
                case fb::FieldType::String:
                    v = fb::Value(QStringLiteral("DATO DE PRUEBA PARA LA FICHA").left(std::max(1, f.size())));
                    break;
                case fb::FieldType::SmallInt:
                case fb::FieldType::Integer:
                case fb::FieldType::BigInt: v = fb::Value(1); break;
                case fb::FieldType::Float: v = fb::Value(1.5); break;
                case fb::FieldType::Date:
                case fb::FieldType::Time:
                case fb::FieldType::DateTime: v = fb::Value(hoy); break;
                case fb::FieldType::Memo: v = fb::Value(QStringLiteral("Observaciones de la ficha")); break;
                default: break;
            }
        }
        fila.emplace_back(f.name(), v);
    }
    c.close();
    return fila;
}

void Pon(GrabaCuenta::Columnas& fila, const QString& nombre, const fb::Value& valor) {
    for (auto& [n, v] : fila)
        if (n.compare(nombre, Qt::CaseInsensitive) == 0) v = valor;
}

// The engine: the same row inserted by a bare statement in a transaction of its own.
int InsertaMotor(fb::Attachment& db, const GrabaCuenta::Columnas& fila) {
    QStringList nombres, marcas;
    for (const auto& c : fila) {
        nombres << c.first;
        marcas << QLatin1Char(':') + c.first;
    }
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(
        QStringList{QStringLiteral("insert into Cuentas( ") + nombres.join(QStringLiteral(", ")) + QStringLiteral(" )"),
                    QStringLiteral("  values( ") + marcas.join(QStringLiteral(", ")) + QStringLiteral(" )")});
    for (const auto& [c, v] : fila) s.param(c).setValue(v);
    s.execQuery();
    t.commit();
    return 1;
}

void MideFicha(fb::Attachment& db, int n, int vueltas, bool tablas) {
    std::printf("  guardar una ficha de cliente nueva (todas las columnas):\n");
    fb::Attachment& f = DMFactu().DataFactu;
    TIBDataGet& c = DMFactu().FCuentas;
    const GrabaCuenta::Columnas modelo = ClienteCompleto(c, generador::CuentaCliente(n / 2));
    // Each save takes the next free number and code; the engine's rows go far above.
    int siguiente =
        static_cast<int>(Numero(db, QStringLiteral("select max( Codigo ) from Cuentas where TipoCuenta = 'CLI'")));
    int motorSiguiente = 900000;
    const auto filaMotor = [&] {
        GrabaCuenta::Columnas fila = modelo;
        ++motorSiguiente;
        Pon(fila, QStringLiteral("Codigo"), fb::Value(motorSiguiente));
        Pon(fila, QStringLiteral("CodigoCuentas"), fb::Value(generador::CuentaCliente(motorSiguiente)));
        Pon(fila, QStringLiteral("Detalle"), fb::Value(generador::CuentaCliente(motorSiguiente).right(6)));
        return fila;
    };
    GrabaCuenta::Columnas fila;
    const Medida motor = Mediana(
        vueltas, [&] { return InsertaMotor(db, fila); }, [&] { fila = filaMotor(); });

    const auto libre = [&] {
        ++siguiente;
        return GrabaCuenta::Nueva(f, GrabaCuenta::Numeracion::Clientes, modelo, siguiente,
                                  generador::CuentaCliente(siguiente), true);
    };
    Fila("GrabaCuenta::Nueva, número y cuenta libres", Mediana(vueltas, [&] { return libre().Numero > 0; }), motor);
    if (tablas) Tablas("Nueva, libres", f, [&] { libre(); });

    // Typed as the last customer: another workstation took both first.
    const auto ocupada = [&] {
        const GrabaCuenta::Resultado r = GrabaCuenta::Nueva(f, GrabaCuenta::Numeracion::Clientes, modelo, siguiente,
                                                            generador::CuentaCliente(siguiente), true);
        siguiente = r.Numero;
        return r;
    };
    Fila("GrabaCuenta::Nueva, número y cuenta tomados", Mediana(vueltas, [&] { return ocupada().Numero > 0; }), motor);
    if (tablas) Tablas("Nueva, tomados", f, [&] { ocupada(); });

    // The card's whole save: the shared dataset inserting, as the hub leaves it for the card.
    ReglasClientes reglas(DMFactu(), c, TAp());
    const auto prepara = [&] {
        if (c.active() && c.state() != fb::DataSetState::Browse) c.cancel();
        PaginaCargador(c, consultas::SentenciaClientes(false, siguiente, kPeriodo));
        c.Nuevo();
        for (const auto& [nombre, valor] : modelo)
            if (nombre.compare(QLatin1String("Codigo"), Qt::CaseInsensitive) != 0 &&
                nombre.compare(QLatin1String("CodigoCuentas"), Qt::CaseInsensitive) != 0)
                c.fieldByName(nombre).setValue(valor);
    };
    const auto graba = [&] {
        SeleccionCliente s;
        s.Visible = QStringLiteral("Si");
        s.Obsoleto = QStringLiteral("No");
        s.Tarifa = QStringLiteral("1");
        ++siguiente;
        s.Numero = QString::number(siguiente);
        s.Cuenta = generador::CuentaCliente(siguiente);
        const ReglasClientes::Resultado r = reglas.Graba(ReglasClientes::Tarjeta::Completa, s);
        if (r != ReglasClientes::Resultado::Grabado) {
            std::fprintf(stderr, "La ficha no se grabó (%d)\n", static_cast<int>(r));
            std::exit(1);
        }
        return 1;
    };
    Fila("ReglasClientes::Graba, la ficha entera", Mediana(vueltas, graba, prepara), motor);
    if (tablas) {
        prepara();
        Tablas("ReglasClientes::Graba", f, [&] { graba(); });
    }
    c.close();
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Arranque arranque(argc, argv);
    const QString& carpeta = arranque.carpeta();
    core::Reloj::fija(QDateTime(QDate(kPeriodo.toInt(), 3, 5), QTime(12, 0)));
    const int vueltas = std::max(1, Entorno("BENCH_VUELTAS", 15));
    const int clientes = std::max(200, Entorno("BENCH_CLIENTES", 100000));
    const bool plan = Entorno("BENCH_PLAN", 0) != 0;
    const bool tablas = Entorno("BENCH_TABLAS", 0) != 0;

    // The saves add rows: the kept company stays as generated.
    return bench::MideSobreCopia(
        carpeta, [&] { return bench::EmpresaConClientes(carpeta, QStringLiteral("MAESTROS"), clientes); },
        [&](fb::Attachment& db, const QString& medida) {
            // The program's company writes through to the disk; BENCH_FORZADA=0 shows the cost
            // apart from the disk's.
            const bool forzada = Entorno("BENCH_FORZADA", 1) != 0;
            if (!forzada) esquema::FijaEscrituraForzada(medida, db.params(), false);
            // What the program does at every connection: indices never measured are measured.
            esquema::MideIndicesSinEstadistica(db);
            std::printf("\n%d clientes; mediana de %d vueltas; escritura forzada %s\n", clientes, vueltas,
                        forzada ? "sí" : "no");
            std::printf("  %-52s %11s %11s %6s\n", "", "programa", "motor", "veces");
            bench::ConModulos(medida, kPeriodo, [&](ModulosDatos&) {
                MideLista(db, vueltas, plan, tablas);
                MideFicha(db, clientes, vueltas, tablas);
            });
        });
}
