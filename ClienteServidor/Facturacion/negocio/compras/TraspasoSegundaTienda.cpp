/*
 * Turns a purchase entry's B units into a store transfer from store 1 to store 2, and prints that
 * transfer. Genera validates the series and day against the period. Then, in one fb::runWrite, it
 * reads the lines with non-zero UnidadesB, takes the series' next transfer number, and inserts one
 * Traspases row per line. Imprime lists the rows with the returned number in the current period.
 * An empty number in the result means nothing was written, and then nothing is printed.
 */
#include "ClienteServidor/Facturacion/negocio/compras/TraspasoSegundaTienda.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"

#include <QDate>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadoCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/LecturaListado.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace {

using ListadoCompras::Columna;

using filas::Inserta;

using FechasCompras::DiaMes;
using FechasCompras::Digitos;

// One entry line to transfer: its article and its UnidadesB.
struct LineaTienda {
    QString Articulo;
    double Unidades = 0;
};

}  // namespace

// Messages and title the transfer shows to the user.
const QString TraspasoSegundaTienda::kErrorTraspase = QStringLiteral("Error Generando Traspase ...");
const QString TraspasoSegundaTienda::kErrorListando = QStringLiteral("Error Listando Traspases ...");
const QString TraspasoSegundaTienda::kTituloListado = QStringLiteral("LISTADO TRASPASES");

QString TraspasoSegundaTienda::Valida(const TDatosTraspase& d, const QString& Periodo) {
    // Empty means valid. A blank series or a day that DiaMes cannot read for the period gives the
    // single validation message.
    if (d.Serie.trimmed().isEmpty() || !DiaMes(d.Fecha, Periodo).isValid())
        return QStringLiteral("Revise Condiciones de Validación ...");
    return {};
}

TResultadoTraspase TraspasoSegundaTienda::Genera(double Documento, const TDatosTraspase& Datos) {
    TResultadoTraspase r;
    const QString Periodo = m_.Ap().Periodo;
    // A rejection is raised as negocio::Rechazo before any transaction is started.
    if (const QString rechazo = Valida(Datos, Periodo); !rechazo.isEmpty()) throw negocio::Rechazo(rechazo);
    // Only the first character of the trimmed series is used.
    const QString Serie = Datos.Serie.trimmed().left(1);
    // The typed date, reduced by Digitos, is stored as FechaTraspase and read again by DiaMes for
    // the Fecha column.
    const QString ddmm = Digitos(Datos.Fecha);
    const QDate Fecha = DiaMes(ddmm, Periodo);
    try {
        fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
            // Outputs are reset at the start of each run, so a repeated run does not add to an
            // earlier count or number.
            r.Traspase.clear();
            r.Filas = 0;
            std::vector<LineaTienda> lineas;
            fb::Statement s(t.database(), &t);
            // The left join keeps lines whose article is not in Articulos; their name is null,
            // which becomes empty below.
            s.setSql(QStringList{QStringLiteral("select L.Articulo, L.UnidadesB, A.Denominacion"),
                                 QStringLiteral("  from LinCompras L"),
                                 QStringLiteral("  left join Articulos A on A.CodigoArticulos = L.Articulo"),
                                 QStringLiteral(" where L.Documento = :InDocumento"),
                                 QStringLiteral("   and Z(L.UnidadesB) <> 0"), QStringLiteral(" order by L.Primario")});
            s.param(QStringLiteral("InDocumento")).setValue(fb::Value(Documento));
            // nombres grows alongside lineas, so index i refers to the same row in both.
            std::vector<QString> nombres;
            for (s.execQuery(); !s.eof(); s.next()) {
                lineas.push_back({s.field(QStringLiteral("Articulo")).asString().trimmed(),
                                  s.field(QStringLiteral("UnidadesB")).asDouble()});
                const fb::Value n = s.field(QStringLiteral("Denominacion"));
                // The master's name, as wide as the transfer's column.
                nombres.push_back(n.isNull() ? QString() : n.asString().trimmed().left(50));
            }
            s.close();
            // With no B units, nothing is numbered or written; the result keeps an empty Traspase
            // and a Filas count of 0.
            if (lineas.empty()) return;

            fb::Attachment& db = *t.database();
            const NumeracionSeries::ColumnaNumerada c =
                NumeracionSeries::DeDocumento(NumeracionSeries::Documento::Traspase, Periodo);
            // The next number after the series' last is taken inside this transaction, so it is
            // kept only if the inserts commit. SiguienteDocumento may throw ErrorSerieAgotada,
            // which is handled below.
            r.Traspase = NumeracionSeries::TomaNumero(db, t, c,
                                                      FuncionesTexto::SiguienteDocumento(
                                                          NumeracionSeries::Ultimo(db, t, c, Serie)));
            for (size_t i = 0; i < lineas.size(); ++i) {
                // Each row's Primario comes from SPNuevoTraspases in the same transaction. Origen
                // 1 and Destino 2 are fixed, and every row shares the number, date and period.
                Inserta(t, QStringLiteral("Traspases"),
                        {{QStringLiteral("Primario"),
                          fb::Value(qint64(claves::Nueva(t, m_.DMProcesos().SPNuevoTraspases)))},
                         {QStringLiteral("Traspase"), fb::Value(r.Traspase)},
                         {QStringLiteral("Articulo"), fb::Value(lineas[i].Articulo)},
                         {QStringLiteral("Denominacion"), fb::Value(nombres[i])},
                         {QStringLiteral("Origen"), fb::Value(qint64(1))},
                         {QStringLiteral("Destino"), fb::Value(qint64(2))},
                         {QStringLiteral("Unidades"), fb::Value(lineas[i].Unidades)},
                         {QStringLiteral("Fecha"), fb::Value(Fecha)},
                         {QStringLiteral("FechaTraspase"), fb::Value(ddmm)},
                         {QStringLiteral("Periodo"), fb::Value(Periodo)}});
                ++r.Filas;
            }
        });
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        // An exhausted series is reported with its own message, unlogged.
        throw negocio::FalloRun(e.mensaje());
    } catch (const fb::Error& e) {
        qCWarning(lcNegocio, "Traspase de la entrada %s sin generar: %s",
                  qUtf8Printable(QString::number(Documento, 'f', 0)), qUtf8Printable(e.message()));
        // A database failure is logged with the entry's key and reported as kErrorTraspase, with
        // the driver's text as detail.
        throw negocio::FalloRun(kErrorTraspase, e.message());
    } catch (const std::exception& e) {
        qCWarning(lcNegocio, "Traspase de la entrada %s sin generar: %s",
                  qUtf8Printable(QString::number(Documento, 'f', 0)), e.what());
        throw negocio::FalloRun(kErrorTraspase, QString::fromUtf8(e.what()));
    }
    // The date is filled in only after a successful run, in dd/MM/yy form.
    r.Fecha = Fecha.toString(QStringLiteral("dd/MM/yy"));
    return r;
}

bool TraspasoSegundaTienda::Imprime(const TResultadoTraspase& Tr,
                                    const std::function<bool(IBQReportGet&)>& EligeSalida) {
    // Nothing written, nothing to list: an earlier transfer is never printed in its place.
    if (Tr.Traspase.isEmpty()) return false;
    TIBDataGet& d = m_.DMVistas().VTraspasesDisco;
    SentenciaSQL q;
    // The subquery keeps only rows of the current period, so the same number in another period is
    // not listed.
    q << QStringLiteral("select * from VTraspasesDisco") << QStringLiteral(" where Traspase = :InTraspase")
      << QStringLiteral("   and Primario in ( select Primario from Traspases where Periodo = :InPeriodo )")
      << QStringLiteral("Order By Traspase, Primario");
    q.Parametro(QStringLiteral("InTraspase"), fb::Value(Tr.Traspase));
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(m_.Ap().Periodo));
    const LecturaListado lectura(d, q);
    FuenteDatos fuente;
    fuente.setDataSet(&d);
    IBQReportGet l;
    ListadoCompras::Cabecera(l, m_, fuente, kTituloListado);
    // The header conditions are label and value pairs: the number and the date of the transfer.
    l.CondicionesA = {QStringLiteral("Traspase: "), Tr.Traspase, QStringLiteral("De Fecha: "), Tr.Fecha};
    // The columns are printed in this order, each with its title, format and width.
    Columna(l, &fuente, "Traspase", "DOCUM.", tpSinPicture, 7);
    Columna(l, &fuente, "Articulo", "ARTICULO", tpSinPicture, 15);
    Columna(l, &fuente, "Denominacion", "DENOMINACION", tpSinPicture, 30);
    Columna(l, &fuente, "Referencia", "REFERENCIA", tpSinPicture, 15);
    Columna(l, &fuente, "Origen", "O", tpEntero, 2);
    Columna(l, &fuente, "Destino", "D", tpEntero, 2);
    Columna(l, &fuente, "Actuales1", "STO.1", tpEntero, 6);
    Columna(l, &fuente, "Actuales2", "STO.2", tpEntero, 6);
    Columna(l, &fuente, "Minimos1", "MIN.1", tpEntero, 6);
    Columna(l, &fuente, "Minimos2", "MIN.2", tpEntero, 6);
    Columna(l, &fuente, "Estilo", "ESTILO", tpSinPicture, 10);
    Columna(l, &fuente, "Unidades", "UNID.", tpEntero, 6);
    // The result is whatever ListadoCompras::Imprime returns once EligeSalida has chosen the
    // output.
    return ListadoCompras::Imprime(l, m_, d, EligeSalida);
}
