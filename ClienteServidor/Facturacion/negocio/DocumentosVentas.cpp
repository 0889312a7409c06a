/*
 * Implements the sales document service's numbering and row inserts. ProponeNumero reads the
 * highest number of a series in its own short read-only transaction. TomaNumero and the key
 * methods run in the caller's transaction and pass through to NumeracionSeries and the key
 * procedures of the process module. The insert methods add a generated key column when the caller
 * gave none, then hand the columns to filas::Inserta.
 */
#include "ClienteServidor/Facturacion/negocio/DocumentosVentas.h"

#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Matches case-insensitively, so a column named "documento" counts as Documento.
bool Tiene(const filas::Columnas& c, const char* nombre) {
    const QString n = QString::fromLatin1(nombre);
    return std::any_of(c.begin(), c.end(),
                       [&n](const auto& p) { return p.first.compare(n, Qt::CaseInsensitive) == 0; });
}

// The name is pasted into the SQL text; a value outside the three cases yields an empty name.
QString NombreColumna(NumeracionSeries::Columna c) {
    switch (c) {
        case NumeracionSeries::Albaran: return QStringLiteral("Albaran");
        case NumeracionSeries::Factura: return QStringLiteral("Factura");
        case NumeracionSeries::Ticket: return QStringLiteral("Ticket");
    }
    return QString();
}

}  // namespace

QString DocumentosVentas::ProponeNumero(NumeracionSeries::Columna c, const QString& Serie, const QString& Periodo) {
    const QString columna = NombreColumna(c);
    // Read committed with record versions and nowait: the read sees only committed numbers and
    // does not wait on rows locked by others.
    fb::TransactionGuard t(m_.DMFactu().DataFactu, {"read_committed", "rec_version", "nowait", "read"});
    fb::Statement s(&m_.DMFactu().DataFactu, &t.transaction());
    // The series is a prefix match and Max compares text. With Serie "A" and rows A00007 and
    // A00012, the highest is A00012, and SiguienteDocumento derives the proposal from it.
    s.setSql(QStringList{QStringLiteral("select Max( ") + columna + QStringLiteral(" ) from CabVentas"),
                         QStringLiteral("where ") + columna + QStringLiteral(" starting with :InSerie"),
                         QStringLiteral("  and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InSerie")).setString(Serie);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    // No row, or a null Max when the series has no documents, gives an empty text.
    QString ultimo = s.eof() || s.field(0).isNull() ? QString() : s.field(0).asString().trimmed();
    s.close();
    t.commit();
    // With Serie "B" and no documents, "B00000" is passed on.
    if (ultimo.isEmpty()) ultimo = Serie + QStringLiteral("00000");
    return FuncionesTexto::SiguienteDocumento(ultimo);
}

QString DocumentosVentas::TomaNumero(fb::Transaction& t, NumeracionSeries::Columna c, const QString& Numero,
                                     const QString& Periodo) {
    return NumeracionSeries::TomaNumero(m_.DMFactu().DataFactu, t, Periodo, c, Numero);
}

double DocumentosVentas::NuevaClaveCabecera(fb::Transaction& t) {
    return filas::NuevaClave(t, m_.DMProcesos().SPNuevaCabeceraVentas);
}

double DocumentosVentas::NuevaClaveLinea(fb::Transaction& t) {
    return filas::NuevaClave(t, m_.DMProcesos().SPNuevaLineaVentas);
}

// The columns arrive by value, so appending the key leaves the caller's list untouched. When the
// caller supplied Documento, the returned key is the value of the last matching column.
double DocumentosVentas::InsertaCabecera(fb::Transaction& t, filas::Columnas c) {
    double clave = 0;
    if (!Tiene(c, "Documento")) {
        clave = NuevaClaveCabecera(t);
        c.emplace_back(QStringLiteral("Documento"), fb::Value(clave));
    } else {
        for (const auto& [n, v] : c)
            if (n.compare(QLatin1String("Documento"), Qt::CaseInsensitive) == 0) clave = v.asDouble();
    }
    filas::Inserta(t, QStringLiteral("CabVentas"), c);
    return clave;
}

// Same rule as InsertaCabecera, with Primario as the key column and LinVentas as the table.
double DocumentosVentas::InsertaLinea(fb::Transaction& t, filas::Columnas c) {
    double clave = 0;
    if (!Tiene(c, "Primario")) {
        clave = NuevaClaveLinea(t);
        c.emplace_back(QStringLiteral("Primario"), fb::Value(clave));
    } else {
        for (const auto& [n, v] : c)
            if (n.compare(QLatin1String("Primario"), Qt::CaseInsensitive) == 0) clave = v.asDouble();
    }
    filas::Inserta(t, QStringLiteral("LinVentas"), c);
    return clave;
}
