/*
 * Turns a purchase receipt, a CabCompras header with its LinCompras lines keyed by Documento, into
 * sales delivery notes or into a production issue. Both runs read the header and lines through the
 * helpers below and check the receipt's day and month against the working period. All writing
 * happens in one transaction run by Ejecuta, which logs every failure, passes Rechazo on unchanged
 * and wraps other errors as negocio::FalloRun. Each run clears its result at the start of the
 * transaction body, so a body that runs more than once does not keep numbers from an undone
 * attempt.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/RecepcionAlbaranesVenta.h"

#include <QDate>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

using filas::Inserta;

// Produccion.Denominacion is shorter than the purchase line's.
constexpr int kAnchoDenominacionProduccion = 50;

// The receipt header fields the runs need: the trimmed day-month text, and the warehouse copied as
// it is into every new header or row.
struct CabeceraRecepcion {
    QString FechaDocumento;  // ddmm
    fb::Value Almacen;
};

// One LinCompras row. The customer reference is kept apart from the other columns because it
// decides which delivery note the line goes to.
struct LineaRecepcion {
    fb::Value Referencia;
    std::map<QString, fb::Value> Valores;  // the columns copied, by name
    // Null or 0: the line is for no customer.
    qint64 CodigoReferencia() const { return Referencia.isNull() ? 0 : Referencia.asInt64(); }
    // Uses map::at, so a name outside kColumnasLinea throws std::out_of_range, which Ejecuta
    // reports as a failed run.
    const fb::Value& V(const char* c) const { return Valores.at(QString::fromLatin1(c)); }
    // The column read as a number through filas::Numero, for the unit and amount arithmetic.
    double N(const char* c) const { return filas::Numero(V(c)); }
};

// The customer columns copied into each delivery note header.
struct Cliente {
    fb::Value Codigo, CodigoCuentas, Denominacion, FormaPago;
};

// Each name is both selected from LinCompras and copied to the sales line, in this order; adding
// one here changes the select and the insert together.
const char* const kColumnasLinea[] = {"Articulo",  "Denominacion", "Unidades", "TotalUnidades", "Precio",
                                      "Descuento", "Importe",      "Iva",      "TipoIva"};

// A condition that stops the run: thrown inside the transaction so that it is rolled back.
using negocio::Rechazo;

// Returns false when no CabCompras row has the key; otherwise only the first row is read.
bool LeeCabecera(fb::Transaction& t, double Documento, CabeceraRecepcion& c) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringLiteral("select FechaDocumento, Almacen from CabCompras where Documento = :InDocumento"));
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    if (s.eof()) return false;
    // Trimmed so that FechaPeriodo's check for exactly four characters sees only the digits.
    c.FechaDocumento = s.field(0).asString().trimmed();
    c.Almacen = s.field(1);
    return true;
}

// The receipt's lines in entry order.
std::vector<LineaRecepcion> LeeLineas(fb::Transaction& t, double Documento) {
    // ReferenciaCliente goes first so that field(i) for i from 1 lines up with columnas.at(i)
    // below.
    QStringList columnas{QStringLiteral("ReferenciaCliente")};
    for (const char* c : kColumnasLinea) columnas << QString::fromLatin1(c);
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("select ") + columnas.join(QStringLiteral(", ")) +
                             QStringLiteral(" from LinCompras"),
                         QStringLiteral("where Documento = :InDocumento"), QStringLiteral("order by Primario")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    std::vector<LineaRecepcion> lineas;
    for (s.execQuery(); !s.eof(); s.next()) {
        LineaRecepcion l;
        l.Referencia = s.field(0);
        // Values are stored by column name, so LineaRecepcion::V can find them without knowing
        // positions.
        for (int i = 1; i < columnas.size(); ++i) l.Valores[columnas.at(i)] = s.field(i);
        lineas.push_back(std::move(l));
    }
    return lineas;
}

// The receipt's day and month in the working period.
QDate FechaPeriodo(const QString& DiaMes, const QString& Periodo) {
    // Day and month are parsed before the length is checked; left and mid on a short string only
    // give shorter text, so parsing it does no harm.
    bool okd = false, okm = false;
    const int d = DiaMes.left(2).toInt(&okd), m = DiaMes.mid(2, 2).toInt(&okm);
    if (DiaMes.size() != 4 || !okd || !okm) return {};
    // QDate rejects impossible days: "3102" gives day 31 of month 2, which is invalid in any year,
    // and a Periodo that is not a number gives year 0, which QDate also treats as invalid.
    return QDate(Periodo.toInt(), m, d);
}

// Finds the customer through ReferenciasClientes joined to VClientes; returns false when the
// reference has no customer and reads only the first row.
bool LeeCliente(fb::Transaction& t, qint64 Referencia, Cliente& c) {
    fb::Statement s(t.database(), &t);
    s.setSql(
        QStringList{QStringLiteral("select V.Codigo, V.CodigoCuentas, V.Denominacion, V.FormaPago from VCLientes V, "
                                   "ReferenciasClientes R"),
                    QStringLiteral("where V.Codigo = R.Cliente"),
                    QStringLiteral("  and R.CodigoReferenciasClientes = :InReferenciaCliente")});
    s.param(QStringLiteral("InReferenciaCliente")).setInteger(Referencia);
    s.execQuery();
    if (s.eof()) return false;
    // Filled in field order: Codigo, CodigoCuentas, Denominacion, FormaPago, matching the select.
    c = {s.field(0), s.field(1), s.field(2), s.field(3)};
    return true;
}

// A null value stays null; any other value becomes text cut to Ancho characters.
fb::Value Recorta(const fb::Value& v, int Ancho) { return v.isNull() ? v : fb::Value(v.asString().left(Ancho)); }

// Runs the work in one transaction; a refusal is thrown on as it is, any other failure as a
// failed run with its message.
void Ejecuta(fb::Attachment& db, const std::function<void(fb::Transaction&)>& Trabajo, const char* Que,
             double Documento) {
    // Logs the receipt number without decimals, with the task name and the error text.
    const auto registra = [&](const QString& error) {
        qCWarning(lcNegocio, "Albarán de entrada %s sin %s: %s", qUtf8Printable(QString::number(Documento, 'f', 0)),
                  Que, qUtf8Printable(error));
    };
    try {
        fb::runWrite(db, Trabajo);
    } catch (const Rechazo& e) {
        registra(e.message());
        throw;
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        registra(e.mensaje());
        throw negocio::FalloRun(e.mensaje());
    } catch (const fb::Error& e) {
        registra(e.message());
        throw negocio::FalloRun(e.message());
    } catch (const std::exception& e) {
        registra(QString::fromUtf8(e.what()));
        throw negocio::FalloRun(QString::fromUtf8(e.what()));
    }
}

}  // namespace

// The text announcing a production issue by its number.
QString RecepcionAlbaranesVenta::AvisoSalida(const QString& Salida) {
    return QStringLiteral("Salida de Almacen nº ") + Salida + QStringLiteral(" Generada SATISFACTORIAMENTE");
}

// The text naming all the notes, joined with commas.
QString RecepcionAlbaranesVenta::AvisoAlbaranes(const QStringList& Albaranes) {
    return QStringLiteral("Albaranes de Venta nº ") + Albaranes.join(QStringLiteral(", ")) +
           QStringLiteral(" Generados SATISFACTORIAMENTE");
}

TResultadoRecepcionVentas RecepcionAlbaranesVenta::GeneraAlbaranesVenta(double Documento) {
    TResultadoRecepcionVentas r;
    const QString Periodo = m_.Ap().Periodo;
    // Every note of this run is numbered in series "S".
    const QString Serie = QStringLiteral("S");
    Ejecuta(
        m_.DMFactu().DataFactu,
        [&](fb::Transaction& t) {
            r.Albaranes.clear();
            CabeceraRecepcion cab;
            // A missing receipt refuses the run before any line is read.
            if (!LeeCabecera(t, Documento, cab)) throw Rechazo(QStringLiteral("Albarán de Entrada No Existe ..."));
            const std::vector<LineaRecepcion> lineas = LeeLineas(t, Documento);
            // Lines for no customer are passed over; the references after them still get their notes.
            std::set<qint64> referencias;
            // A reference of null or 0 is never added, so lines with no customer make no note.
            for (const LineaRecepcion& l : lineas)
                if (l.CodigoReferencia() != 0) referencias.insert(l.CodigoReferencia());
            // With no referenced lines the body ends without writing anything: the result is
            // empty, no refusal is raised and the date is not checked.
            if (referencias.empty()) return;
            const QDate fecha = FechaPeriodo(cab.FechaDocumento, Periodo);
            if (!fecha.isValid()) throw Rechazo(QStringLiteral("Revise Fecha del Albarán de Entrada ..."));
            // Every customer first: one not found refuses the receipt before a key is drawn.
            std::map<qint64, Cliente> clientes;
            // operator[] creates the map entry, which LeeCliente then fills; a failed lookup
            // throws before any number is taken.
            for (qint64 ref : referencias)
                if (!LeeCliente(t, ref, clientes[ref]))
                    throw Rechazo(QStringLiteral("Referencia Cliente %1 Sin Cliente ...").arg(ref));

            DocumentosVentas ventas(m_);
            // std::set walks the references in ascending order, so references {7, 3} give 3 the
            // first note number and 7 the next.
            for (qint64 ref : referencias) {
                const Cliente& c = clientes.at(ref);
                // Read again in t each time: the notes this receipt wrote count.
                const QString numero = ventas.TomaSiguiente(t, NumeracionSeries::Albaran, Serie, Periodo);
                // The key of the new header, which each of its lines takes as Documento.
                const double nota =
                    ventas.InsertaCabecera(t, {{QStringLiteral("Albaran"), fb::Value(numero)},
                                               {QStringLiteral("Codigo"), c.Codigo},
                                               {QStringLiteral("Cliente"), c.CodigoCuentas},
                                               {QStringLiteral("Denominacion"), c.Denominacion},
                                               {QStringLiteral("FormaPago"), c.FormaPago},
                                               {QStringLiteral("FechaDocumento"), fb::Value(cab.FechaDocumento)},
                                               {QStringLiteral("FechaAlb"), fb::Value(fecha)},
                                               {QStringLiteral("ReferenciaCliente"), fb::Value(ref)},
                                               {QStringLiteral("Periodo"), fb::Value(Periodo)},
                                               {QStringLiteral("Almacen"), cab.Almacen}});
                // The full list is scanned once for each reference, so a note's lines keep the
                // receipt's entry order.
                for (const LineaRecepcion& l : lineas) {
                    if (l.CodigoReferencia() != ref) continue;
                    // The purchase's own price, discount and amount. The period, so that the
                    // sale takes the goods out of the period's stock.
                    filas::Columnas v{{QStringLiteral("Documento"), fb::Value(nota)},
                                      {QStringLiteral("Periodo"), fb::Value(Periodo)}};
                    // The purchase columns are copied unchanged after Documento and Periodo.
                    for (const char* col : kColumnasLinea) v.emplace_back(QString::fromLatin1(col), l.V(col));
                    ventas.InsertaLinea(t, std::move(v));
                }
                // Numbers are added in the order they were taken, which is ascending reference
                // order.
                r.Albaranes << numero;
            }
        },
        "albaranes de venta", Documento);
    return r;
}

// Unlike the delivery notes, every line is used here, including lines with no customer, and a
// receipt with no lines is refused.
TResultadoRecepcionVentas RecepcionAlbaranesVenta::GeneraSalidaProduccion(double Documento) {
    TResultadoRecepcionVentas r;
    const QString Periodo = m_.Ap().Periodo;
    // Issues are numbered in series "0".
    const QString Serie = QStringLiteral("0");
    Ejecuta(
        m_.DMFactu().DataFactu,
        [&](fb::Transaction& t) {
            r.Salida.clear();
            CabeceraRecepcion cab;
            if (!LeeCabecera(t, Documento, cab)) throw Rechazo(QStringLiteral("Albarán de Entrada No Existe ..."));
            const std::vector<LineaRecepcion> lineas = LeeLineas(t, Documento);
            if (lineas.empty()) throw Rechazo(QStringLiteral("Albarán de Entrada Sin Líneas ..."));
            const QDate fecha = FechaPeriodo(cab.FechaDocumento, Periodo);
            if (!fecha.isValid()) throw Rechazo(QStringLiteral("Revise Fecha del Albarán de Entrada ..."));

            // Issue numbers run over all periods.
            const NumeracionSeries::ColumnaNumerada columna{QStringLiteral("Produccion"), QStringLiteral("InOrden"),
                                                            QStringLiteral("IO"), QString()};
            // The last number of InOrden in the series is read, SiguienteDocumento gives the one
            // after it, and TomaNumero takes that number inside t.
            const QString numero =
                NumeracionSeries::TomaNumero(*t.database(), t, columna,
                                             FuncionesTexto::SiguienteDocumento(
                                                 NumeracionSeries::Ultimo(*t.database(), t, columna, Serie)));
            for (const LineaRecepcion& l : lineas) {
                const double unidades = l.N("TotalUnidades");
                // Unit cost is amount divided by total units: an Importe of 120 over 4 units gives
                // 30. With zero units the cost is null rather than a division by zero.
                const fb::Value coste = unidades != 0 ? fb::Value(l.N("Importe") / unidades) : fb::Value();
                // Each line becomes its own Produccion row with a new key from SPNuevoProduccion,
                // and all of them share the one InOrden number.
                Inserta(t, QStringLiteral("Produccion"),
                        {{QStringLiteral("Primario"), fb::Value(claves::Nueva(t, m_.DMProdu().SPNuevoProduccion))},
                         {QStringLiteral("InOrden"), fb::Value(numero)},
                         {QStringLiteral("FechaDocumento"), fb::Value(cab.FechaDocumento)},
                         {QStringLiteral("FechaPro"), fb::Value(fecha)},
                         {QStringLiteral("Material"), l.V("Articulo")},
                         {QStringLiteral("Denominacion"), Recorta(l.V("Denominacion"), kAnchoDenominacionProduccion)},
                         {QStringLiteral("InUnidades"), l.V("TotalUnidades")},
                         {QStringLiteral("ReferenciaCliente"), l.Referencia},
                         {QStringLiteral("Almacen"), cab.Almacen},
                         {QStringLiteral("Operario"), fb::Value()},
                         {QStringLiteral("PrecioCoste"), coste}});
            }
            // Set only after every row is written, so the result names an issue only when the
            // whole body has run.
            r.Salida = numero;
        },
        "salida a producción", Documento);
    return r;
}
