// What the invoicing run, its undo and the invoice print cost: a company made by the sample-data
// generator holding N delivery notes of L lines each (1,000 of 20 by default, over 1,000 articles
// and the generator's customers, one per ten notes), every note uninvoiced, and the median of
// several runs of
//   - the invoicing run of the notes (FacturacionAlbaranes::ProcesaFacturacion, series "F", all of
//     them, one invoice per customer), against the engine doing the same work on fb::Statement in
//     one transaction: the same select of the uninvoiced notes in the run's order and one prepared
//     update of Factura, FechaDocumento and FechaFra per note, numbered per customer;
//   - the undo of every invoice (DeshacerFacturacion::DeshacerFacturas on the notes the user
//     marked), against the engine doing the same work in one transaction: the marked notes read and
//     two prepared updates per note, the closed flag of its totals and the invoice off its header;
//     both sides fire the header triggers that take the receivables with the invoice's last note;
//   - the PDF of a one-note invoice of L lines from the sales screen's print command (the
//     navigator's print, the output dialog answered with PDF), in milliseconds.
// The run and the undo are also given per note, whose time should not grow with N. Every invoicing
// run starts from the notes uninvoiced again and every undo from them invoiced and marked
// (untimed). The goals: the run under 10 s and the PDF under 100 ms.
// Start build/bin/bench_facturacion by hand; ctest does not run it. BENCH_ALBARANES and
// BENCH_LINEAS the volume (1000 and 20; 10000 for the size check); BENCH_VUELTAS the runs per
// median (3); BENCH_CARPETA keeps the company there, so that a second run generates nothing (the
// measuring works on a copy); BENCH_TABLAS the rows each table gave to one run of each side.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ContextoPantalla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/designs/DisenosEstandar.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DeshacerFacturacion.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "bench/MedidaEmpresa.h"
#include "bench/generador/GeneradorDatos.h"

namespace {

const QString kPeriodo = QStringLiteral("2026");
const QString kFechaFactura = QStringLiteral("31/12");
// The user whose marks the undo takes.
constexpr qint32 kUsuario = 1;

using bench::Ejecuta;
using bench::Entorno;
using bench::Falla;
using bench::Fila;
using bench::Mediana;
using bench::Medida;
using bench::Numero;

// The company "FACTURACION<albaranes>_<lineas>.FDB" in the folder: the generator's documents of
// `lineas` lines each, left as uninvoiced delivery notes. Its path; empty, with the reason on
// stderr, when it cannot be made.
QString Empresa(const QString& carpeta, int albaranes, int lineas) {
    const QDir dir(carpeta);
    const QString nombre = QStringLiteral("FACTURACION%1_%2.FDB").arg(albaranes).arg(lineas);
    const QString ruta = dir.filePath(nombre);
    if (QFile::exists(ruta)) return ruta;
    if (!bench::CreaEmpresaVacia(carpeta, nombre)) return QString();
    fb::Attachment db;
    bench::ConectaAdministrador(db, ruta);
    generador::Opciones o;
    o.Periodo = kPeriodo;
    o.LineasDocumento = lineas;
    generador::GeneraEmpresa(db, 1000, qint64(albaranes) * lineas, o);
    Ejecuta(db, QStringLiteral("update CabVentas set Factura = null, FechaFra = null, FechaDocumento = null"));
    db.disconnect();
    return ruta;
}

// Every note uninvoiced again, as the generated company had them.
void DesFactura(fb::Attachment& db) {
    Ejecuta(db, QStringLiteral("update CabVentas set Factura = null, FechaFra = null, FechaDocumento = null"
                               " where Factura is not null"));
}

// The engine's side of the run: the uninvoiced notes of the period in the run's order, one number
// per customer, every note updated by one prepared statement, one transaction. Invoices made.
int FacturaMotor(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement ultima(&db, &t.transaction());
    ultima.setSql(
        QStringLiteral("select max( Factura ) from CabVentas where Periodo = :InPeriodo"
                       " and Factura starting with 'F'"));
    ultima.param(QStringLiteral("InPeriodo")).setString(kPeriodo);
    ultima.execQuery();
    int numero = ultima.eof() || ultima.field(0).isNull() ? 0 : ultima.field(0).asString().mid(1).toInt();
    ultima.close();

    fb::Statement notas(&db, &t.transaction());
    notas.setSql(QStringLiteral(
        "select C.Documento, C.Cliente from CabVentas C, Cuentas Cl"
        " where ( C.Factura is null or C.Factura = '' ) and C.Cliente = Cl.CodigoCuentas"
        " and TrimM( Cl.PermitirAlbaran ) <> 'Ne' and C.Periodo = :InPeriodo"
        " order by C.FormaPago, C.Codigo, C.ReferenciaCliente, TrimM( C.SuPedido ), C.FechaAlb, C.Albaran"));
    notas.param(QStringLiteral("InPeriodo")).setString(kPeriodo);
    std::vector<std::pair<double, QString>> filas;
    for (notas.execQuery(); !notas.eof(); notas.next())
        filas.emplace_back(notas.field(0).asDouble(), notas.field(1).asString());
    notas.close();

    fb::Statement marca(&db, &t.transaction());
    marca.setSql(
        QStringLiteral("update CabVentas set Factura = :InFactura, FechaDocumento = :InFechaDocumento,"
                       " FechaFra = :InFechaFra where Documento = :InDocumento"));
    const QDateTime fechaFra(QDate(kPeriodo.toInt(), 12, 31), QTime());
    QString cliente;
    int facturas = 0;
    for (const auto& [documento, cuenta] : filas) {
        if (facturas == 0 || cuenta != cliente) {
            ++numero;
            ++facturas;
            cliente = cuenta;
        }
        marca.param(QStringLiteral("InFactura")).setString(QStringLiteral("F%1").arg(numero, 5, 10, QLatin1Char('0')));
        marca.param(QStringLiteral("InFechaDocumento")).setString(QStringLiteral("3112"));
        marca.param(QStringLiteral("InFechaFra")).setDateTime(fechaFra);
        marca.param(QStringLiteral("InDocumento")).setDouble(documento);
        marca.execQuery();
    }
    t.commit();
    return facturas;
}

// The seconds of both sides and the milliseconds each note cost them.
void PorAlbaran(const Medida& p, const Medida& m, int albaranes) {
    std::printf("    %.2f s el programa, %.2f s el motor; por albarán %.3f ms y %.3f ms\n", p.ms / 1000, m.ms / 1000,
                p.ms / albaranes, m.ms / albaranes);
}

void MideFacturacion(fb::Attachment& db, int vueltas, int albaranes, bool tablas) {
    TFiltroFacturacion filtro;
    filtro.Serie = QStringLiteral("F");
    filtro.FechaFactura = kFechaFactura;
    const auto programa = [&] {
        try {
            return FacturacionAlbaranes::ProcesaFacturacion(filtro).Facturas;
        } catch (const fb::Error& e) {
            Falla(QStringLiteral("La facturación falló: ") + e.message());
        }
        return 0;
    };
    const auto motor = [&] { return FacturaMotor(db); };
    const auto prepara = [&] { DesFactura(db); };
    const Medida p = Mediana(vueltas, programa, prepara);
    const Medida m = Mediana(vueltas, motor, prepara);
    Fila("Facturación de todos los albaranes (facturas)", p, m);
    PorAlbaran(p, m, albaranes);
    const qint64 sinFactura = Numero(db, QStringLiteral("select count(*) from CabVentas where Factura is null"));
    if (sinFactura != 0) std::printf("    ¡%lld albaranes quedaron sin factura!\n", static_cast<long long>(sinFactura));
    if (tablas) {
        prepara();
        bench::Tablas("programa", DMFactu().DataFactu, [&] { programa(); });
        prepara();
        bench::Tablas("motor", db, [&] { motor(); });
    }
}

// Every note invoiced by the engine's run and marked by the user, as the undo page leaves them.
// The notes marked.
int FacturaYMarca(fb::Attachment& db) {
    DesFactura(db);
    FacturaMotor(db);
    Ejecuta(db, QStringLiteral("update CabVentas set Seleccion = %1 where Periodo = '%2' and Factura is not null")
                    .arg(kUsuario)
                    .arg(kPeriodo));
    return static_cast<int>(
        Numero(db, QStringLiteral("select count(*) from CabVentas where Seleccion = %1").arg(kUsuario)));
}

// The engine's side of the undo: the marked notes of the period, their totals' closed flag emptied
// and their invoice taken off, note by note on two prepared statements, one transaction. Notes
// undone.
int DeshaceMotor(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement notas(&db, &t.transaction());
    notas.setSql(
        QStringLiteral("select Documento from CabVentas where Seleccion = :InUsuario"
                       " and TrimM( Albaran ) <> '' and Periodo = :InPeriodo"));
    notas.param(QStringLiteral("InUsuario")).setInteger(kUsuario);
    notas.param(QStringLiteral("InPeriodo")).setString(kPeriodo);
    std::vector<double> documentos;
    for (notas.execQuery(); !notas.eof(); notas.next()) documentos.push_back(notas.field(0).asDouble());
    notas.close();

    fb::Statement cerrado(&db, &t.transaction());
    cerrado.setSql(QStringLiteral("update TotVentas set DocumentoCerrado = '' where Documento = :InDocumento"));
    fb::Statement quita(&db, &t.transaction());
    quita.setSql(
        QStringLiteral("update CabVentas set Factura = null, FechaFra = null, Seleccion = 0,"
                       " FechaDocumento = PadLeft( Extract( Day from FechaAlb ), 2, '0' ) || PadLeft( Extract( Month "
                       "from FechaAlb ), 2, '0' )"
                       " where Documento = :InDocumento"));
    for (double documento : documentos) {
        cerrado.param(QStringLiteral("InDocumento")).setDouble(documento);
        cerrado.execQuery();
        quita.param(QStringLiteral("InDocumento")).setDouble(documento);
        quita.execQuery();
    }
    t.commit();
    return static_cast<int>(documentos.size());
}

void MideDeshacer(fb::Attachment& db, int vueltas, int albaranes, bool tablas) {
    int marcadas = 0;
    const auto programa = [&] {
        DeshacerFacturacion::DeshacerFacturas(DMFactu().DataFactu, kPeriodo, kUsuario);
        return marcadas;
    };
    const auto motor = [&] { return DeshaceMotor(db); };
    const auto prepara = [&] { marcadas = FacturaYMarca(db); };
    const Medida p = Mediana(vueltas, programa, prepara);
    const qint64 conFactura = Numero(db, QStringLiteral("select count(*) from CabVentas where Factura is not null"));
    const Medida m = Mediana(vueltas, motor, prepara);
    Fila("Deshacer todas las facturas (albaranes)", p, m);
    PorAlbaran(p, m, albaranes);
    if (conFactura != 0) std::printf("    ¡%lld albaranes quedaron facturados!\n", static_cast<long long>(conFactura));
    if (tablas) {
        prepara();
        bench::Tablas("programa", DMFactu().DataFactu, [&] { programa(); });
        prepara();
        bench::Tablas("motor", db, [&] { motor(); });
    }
    DesFactura(db);
}

// The invoice "Z00001" made of the first note alone, printed to PDF from the sales screen.
void MideImpresion(fb::Attachment& db, int vueltas, const QString& carpeta) {
    AlmacenDisenos almacen(DMFactu().DataFactu);
    for (const DisenoEstandar& d : DisenosEstandar::Todos()) {
        if (d.Genero != QLatin1String("Ventas") || d.Documento != QLatin1String("Factura")) continue;
        AlmacenDisenos::Importacion r;
        QString error;
        if (!almacen.Importa({d.Genero, d.Documento, d.Formato}, esquema::CarpetaDatosIniciales() + d.Fichero, r,
                             &error))
            Falla(QStringLiteral("La importación del diseño falló: ") + error);
    }
    DesFactura(db);
    const double documento = static_cast<double>(Numero(db, QStringLiteral("select min( Documento ) from CabVentas")));
    Ejecuta(db, QStringLiteral("update CabVentas set Factura = 'Z00001', FechaDocumento = '3112', FechaFra = '%1-12-31'"
                               " where Documento = %2")
                    .arg(kPeriodo)
                    .arg(documento, 0, 'f', 0));
    const int lineas = static_cast<int>(
        Numero(db, QStringLiteral("select count(*) from LinVentas where Documento = %1").arg(documento, 0, 'f', 0)));

    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
        d.KPdf->setChecked(true);
        d.PulsaOk();
        return d.result();
    };
    EntornoImp().PideTexto = [](const QString&, const QString&, QString& valor) {
        valor = QStringLiteral("FacturaMedida");
        return true;
    };
    EntornoImp().AbreFichero = [](const QString&) { return true; };
    const QString pdf = TIBFunciones::MisDocumentos() + QStringLiteral("/FacturaMedida.pdf");
    THALBARANESFACTURAS forma(ContextoPantalla(*ModulosDatos::instancia()), nullptr);
    DMFactu().FacturaActual = QStringLiteral("Z00001");
    forma.AbreCabecerasFactura();
    const Medida p = Mediana(
        vueltas,
        [&] {
            forma.NDocumentos->AlImprimir(forma.NDocumentos);
            return QFile::exists(pdf) ? 1 : 0;
        },
        [&] { QFile::remove(pdf); });
    std::printf("  %-52s %8.2f ms   %d líneas%s\n", "PDF de una factura desde la orden de imprimir", p.ms, lineas,
                p.filas ? "" : "  (no se escribió el PDF)");
    if (p.filas && !carpeta.isEmpty()) QFile::copy(pdf, QDir(carpeta).filePath(QStringLiteral("FacturaMedida.pdf")));
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Arranque arranque(argc, argv);
    const QString& carpeta = arranque.carpeta();
    // Messages recorded: the run's count and the print answer at once.
    core::RegistroMensajes& mensajes = bench::RegistraMensajes();
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina"}, 0));
    core::Reloj::fija(QDateTime(QDate(kPeriodo.toInt(), 12, 31), QTime(12, 0)));
    const int vueltas = std::max(1, Entorno("BENCH_VUELTAS", 3));
    const int albaranes = std::max(10, Entorno("BENCH_ALBARANES", 1000));
    const int lineas = std::max(1, Entorno("BENCH_LINEAS", 20));
    const bool tablas = Entorno("BENCH_TABLAS", 0) != 0;

    return bench::MideSobreCopia(
        carpeta, [&] { return Empresa(carpeta, albaranes, lineas); },
        [&](fb::Attachment& db, const QString& medida) {
            esquema::MideIndicesSinEstadistica(db);
            std::printf("\n%d albaranes de %d líneas, %lld clientes; mediana de %d vueltas\n", albaranes, lineas,
                        static_cast<long long>(
                            Numero(db, QStringLiteral("select count( distinct Codigo ) from CabVentas"))),
                        vueltas);
            std::printf("  %-52s %11s %11s %6s\n", "", "programa", "motor", "veces");
            bench::ConModulos(medida, kPeriodo, [&](ModulosDatos& modulos) {
                DMFactu().CargaTiposIva();
                modulos.OpVentas().FormaPagoCV = QStringLiteral("Si");
                MideFacturacion(db, vueltas, albaranes, tablas);
                MideDeshacer(db, vueltas, albaranes, tablas);
                MideImpresion(db, std::max(vueltas, 5), qEnvironmentVariable("BENCH_CARPETA"));
                if (!mensajes.textos().isEmpty())
                    std::printf("  mensajes: %s\n",
                                qUtf8Printable(mensajes.textos().mid(0, 5).join(QStringLiteral(" | "))));
            });
        });
}
