/*
 * Builds and runs the inserts of sales header and line rows, and hands number proposals and number
 * taking to NumeracionSeries over the billing data module's DataFactu. InsercionVentas prepares
 * one parameterised insert for a list of column names and keeps it while later rows bring the same
 * names. InsertaCabecera and InsertaLinea check the amounts, make sure the row has its key, and
 * insert it through a fresh InsercionVentas in the caller's transaction.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"

#include <algorithm>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

// The row's key: the one the columns bring under Clave, or a new one from Nueva added to them.
double PonClave(filas::Columnas& c, const char* Clave, const std::function<double()>& Nueva) {
    // The name is matched ignoring case, so a row that brings "documento" counts as bringing
    // "Documento". Nueva is called only when no column matches. Its key is then appended under the
    // spelling of Clave and returned.
    const QString n = QString::fromLatin1(Clave);
    const auto dada =
        std::find_if(c.begin(), c.end(), [&n](const auto& p) { return p.first.compare(n, Qt::CaseInsensitive) == 0; });
    if (dada != c.end()) return dada->second.asDouble();
    const double clave = Nueva();
    c.emplace_back(n, fb::Value(clave));
    return clave;
}

}  // namespace

// Only a reference to the transaction is kept, so the transaction must outlive this object and
// every Inserta call.
InsercionVentas::InsercionVentas(fb::Transaction& t, Tabla tabla) : t_(t), tabla_(tabla) {}

InsercionVentas::~InsercionVentas() = default;

void InsercionVentas::Inserta(const filas::Columnas& c) {
    QStringList nombres;
    nombres.reserve(qsizetype(c.size()));
    for (const auto& [nombre, valor] : c) nombres << nombre;
    // QStringList comparison takes order into account. The same names in another order therefore
    // prepare the statement again, and a row with a new set of names replaces the cached
    // statement.
    if (!s_ || nombres != nombres_) {
        QStringList parametros;
        for (const QString& n : nombres) parametros << QLatin1Char(':') + n;
        s_ = std::make_unique<fb::Statement>(t_.database(), &t_);
        const QString sql = tabla_ == Tabla::Cabeceras ? QStringLiteral("insert into CabVentas( %1 ) values( %2 )")
                                                       : QStringLiteral("insert into LinVentas( %1 ) values( %2 )");
        // Columns Documento and Periodo on a header give "insert into CabVentas( Documento,
        // Periodo ) values( :Documento, :Periodo )". Each parameter carries its column's own name.
        s_->setSql(sql.arg(nombres.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
        nombres_ = std::move(nombres);
    }
    // Values are bound by name on every call, so a reused statement takes only the current row's
    // values.
    for (const auto& [nombre, valor] : c) s_->param(nombre).setValue(valor);
    s_->execQuery();
}

QString DocumentosVentas::ProponeNumero(NumeracionSeries::Columna c, const QString& Serie, const QString& Periodo) {
    return NumeracionSeries::Propuesta(m_.DMFactu().DataFactu, NumeracionSeries::DeCabVentas(Periodo, c), Serie);
}

QString DocumentosVentas::TomaNumero(fb::Transaction& t, NumeracionSeries::Columna c, const QString& Numero,
                                     const QString& Periodo) {
    return NumeracionSeries::TomaNumero(m_.DMFactu().DataFactu, t, Periodo, c, Numero);
}

double DocumentosVentas::NuevaClaveCabecera(fb::Transaction& t) {
    return claves::Nueva(t, m_.DMProcesos().SPNuevaCabeceraVentas);
}

double DocumentosVentas::NuevaClaveLinea(fb::Transaction& t) {
    return claves::Nueva(t, m_.DMProcesos().SPNuevaLineaVentas);
}

double DocumentosVentas::InsertaCabecera(fb::Transaction& t, filas::Columnas c) {
    // The check comes before the key is taken, so a rejected row draws no key from the procedure.
    core::CompruebaImportesColumnas(c, QStringLiteral("Cabecera"));
    const double clave = PonClave(c, "Documento", [&] { return NuevaClaveCabecera(t); });
    // A temporary InsercionVentas is used, so each call prepares its statement once.
    InsercionVentas(t, InsercionVentas::Tabla::Cabeceras).Inserta(c);
    return clave;
}

double DocumentosVentas::InsertaLinea(fb::Transaction& t, filas::Columnas c) {
    core::CompruebaImportesColumnas(c, QStringLiteral("Línea"));
    const double clave = PonClave(c, "Primario", [&] { return NuevaClaveLinea(t); });
    InsercionVentas(t, InsercionVentas::Tabla::Lineas).Inserta(c);
    return clave;
}
