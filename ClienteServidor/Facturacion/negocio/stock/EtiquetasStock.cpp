/*
 * Builds the label queries from the form's filters and holds the field rules the label printer
 * calls. Each Sentencia function starts from the data module's base label SQL, appends
 * and-conditions and an order clause, and binds every bound by name. Abre closes the shared
 * dataset, commits its open transaction and reopens the dataset on the statement. The copy and
 * field functions touch no database.
 */
#include "ClienteServidor/Facturacion/negocio/stock/EtiquetasStock.h"

#include <QRegularExpression>
#include <cmath>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/Transaction.h"

namespace EtiquetasStock {

// The choice boxes' entries are compared against these texts; kUnidadesActuales selects per-record
// copies in CopiasArticulo.
const QString kConfigureDiseno = QStringLiteral("Configure Diseño ...");
const QString kUnidadesActuales = QStringLiteral("Unidades Actuales");

namespace {

// Only the choice text selects a fixed clause, so the text itself never enters the SQL. Any other
// choice, "Articulo" included, orders by code.
QString Orden(const QString& Eleccion) {
    if (Eleccion == QLatin1String("Denominación")) return QStringLiteral("Order by Denominacion");
    if (Eleccion == QLatin1String("Familia")) return QStringLiteral("Order by Familia");
    if (Eleccion == QLatin1String("Referencia")) return QStringLiteral("Order by Referencia");
    if (Eleccion == QLatin1String("Proveedor")) return QStringLiteral("Order by Proveedor1");
    if (Eleccion == QLatin1String("Ubicación")) return QStringLiteral("Order by Ubicacion");
    return QStringLiteral("Order by CodigoArticulos");
}

// A number from the label row's text: a plain number, or one in the system's form.
double Numero(const QString& Valor) {
    // Example: "19.5" reads directly; any text that does not parse goes to TextoToReal.
    bool ok = false;
    const double v = Valor.trimmed().toDouble(&ok);
    return ok ? v : FuncionesTexto::TextoToReal(Valor);
}

// "dd/mm/yy" turned year first, as textile shops keep a registration date in Obs2.
QString FechaAlta(const QString& Texto) {
    // Example: "05/03/24" becomes "050324" before InvierteFecha. Obs2 is then compared as text
    // against those values.
    QString t = Texto;
    t.remove(QLatin1Char('/'));
    return FuncionesFechas::InvierteFecha(t.trimmed());
}

}  // namespace

SentenciaSQL SentenciaArticulos(TDMFactu& Factu, const TFiltroArticulos& f) {
    SentenciaSQL s = Factu.MontaSQLEtiquetasArticulos();
    // Every range is inclusive at both ends. The provider is compared through z( ) as a number,
    // and the other fields through TrimM( ) as text.
    s << QStringLiteral("and A.CodigoArticulos >= :InArticuloD") << QStringLiteral("and A.CodigoArticulos <= :InArticuloH")
      << QStringLiteral("and TrimM( A.Familia ) >= :InFamiliaD") << QStringLiteral("and TrimM( A.Familia ) <= :InFamiliaH")
      << QStringLiteral("and TrimM( A.Referencia ) >= :InReferenciaD")
      << QStringLiteral("and TrimM( A.Referencia ) <= :InReferenciaH")
      << QStringLiteral("and z( A.Proveedor1 ) >= :InProveedorD") << QStringLiteral("and z( A.Proveedor1 ) <= :InProveedorH")
      << QStringLiteral("and TrimM( A.Ubicacion ) >= :InUbicacionD")
      << QStringLiteral("and TrimM( A.Ubicacion ) <= :InUbicacionH");
    // Size and colour filter only in the textile trade and only when both are given; either one
    // alone is ignored.
    const bool talla = f.Textil && !f.Talla.trimmed().isEmpty() && !f.Color.trimmed().isEmpty();
    if (talla) s << QStringLiteral("and LC.Talla = :InTalla") << QStringLiteral("and LC.Color = :InColor");
    // The order clause must come after every condition.
    s << Orden(f.Orden);
    s.Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH))
        .Parametro(QStringLiteral("InFamiliaD"), fb::Value(f.FamiliaD))
        .Parametro(QStringLiteral("InFamiliaH"), fb::Value(f.FamiliaH))
        .Parametro(QStringLiteral("InReferenciaD"), fb::Value(f.ReferenciaD))
        .Parametro(QStringLiteral("InReferenciaH"), fb::Value(f.ReferenciaH))
        .Parametro(QStringLiteral("InProveedorD"), fb::Value(FuncionesTexto::TextoToEntero(f.ProveedorD)))
        .Parametro(QStringLiteral("InProveedorH"), fb::Value(FuncionesTexto::TextoToEntero(f.ProveedorH)))
        .Parametro(QStringLiteral("InUbicacionD"), fb::Value(f.UbicacionD))
        .Parametro(QStringLiteral("InUbicacionH"), fb::Value(f.UbicacionH));
    // These are bound only when their conditions were appended, so the parameters match the SQL.
    if (talla)
        s.Parametro(QStringLiteral("InTalla"), fb::Value(f.Talla)).Parametro(QStringLiteral("InColor"), fb::Value(f.Color));
    return s;
}

SentenciaSQL SentenciaClientes(TDMFactu& Factu, const TFiltroClientes& f) {
    SentenciaSQL s = Factu.MontaSQLEtiquetasClientes();
    // Customer codes are compared as numbers, and the typed bounds are converted to match.
    s << QStringLiteral("and z( Codigo ) >= :InClienteD") << QStringLiteral("and z( Codigo ) <= :InClienteH");
    s.Parametro(QStringLiteral("InClienteD"), fb::Value(FuncionesTexto::TextoToEntero(f.ClienteD)))
        .Parametro(QStringLiteral("InClienteH"), fb::Value(FuncionesTexto::TextoToEntero(f.ClienteH)));
    // The registration-date range applies only in the textile trade; both bounds go through
    // FechaAlta.
    if (f.Textil) {
        s << QStringLiteral("and Obs2 >= :InFechaAltaD") << QStringLiteral("and Obs2 <= :InFechaAltaH");
        s.Parametro(QStringLiteral("InFechaAltaD"), fb::Value(FechaAlta(f.FechaAltaD)))
            .Parametro(QStringLiteral("InFechaAltaH"), fb::Value(FechaAlta(f.FechaAltaH)));
    }
    // Only exactly "Observación 1" to "Observación 4" adds a filter, with the captured digit
    // choosing Obs1 to Obs4; an empty choice adds none.
    static const QRegularExpression observacion(QStringLiteral("^Observación ([1-4])$"));
    if (const auto m = observacion.match(f.CampoFiltro); m.hasMatch()) {
        s << QStringLiteral("and TrimM( Obs%1 ) = :InObs").arg(m.captured(1));
        s.Parametro(QStringLiteral("InObs"), fb::Value(f.Filtro));
    }
    return s;
}

SentenciaSQL SentenciaClinicas(TDMFactu& Factu, const QString& ClinicaD, const QString& ClinicaH) {
    SentenciaSQL s = Factu.MontaSQLEtiquetasClientes();
    // Clinics use the customers' base SQL filtered on a text range of CodigoP.
    s << QStringLiteral("and TrimM(CodigoP) >= :InClinicaD") << QStringLiteral("and TrimM(CodigoP) <= :InClinicaH");
    s.Parametro(QStringLiteral("InClinicaD"), fb::Value(ClinicaD))
        .Parametro(QStringLiteral("InClinicaH"), fb::Value(ClinicaH));
    return s;
}

void Abre(TIBDataGet& FEtiquetas, const SentenciaSQL& s) {
    // The dataset is closed before its transaction is committed.
    FEtiquetas.close();
    // A fresh snapshot, so that what was saved since the last run is on the labels.
    if (fb::Transaction* t = FEtiquetas.transaction(); t && t->active()) t->commit();
    AsignaSentencia(FEtiquetas, s);
    FEtiquetas.open();
}

int CopiasArticulo(const QString& Eleccion, double Copias) {
    // Any choice other than "Unidades Actuales" is the typed number of copies.
    if (Eleccion != kUnidadesActuales) return FuncionesTexto::TextoToEntero(Eleccion);
    // Example: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(Copias));  // the default rounding mode: halves to even
}

int CopiasCliente(bool EdicionCompleta, const QString& Eleccion) {
    return EdicionCompleta ? FuncionesTexto::TextoToEntero(Eleccion) : 1;
}

QString CampoEtiqueta(const QString& Campo, const QString& Valor) {
    // The field name is trimmed as well as upper-cased, so " pvp1" counts as a tariff.
    const QString campo = Campo.trimmed().toUpper();
    // The pattern matches PVP1 to PVP8 and PVPIVA1 to PVPIVA8. An empty value prints as 0.00 in
    // the pattern's format.
    static const QRegularExpression tarifa(QStringLiteral("^PVP(IVA)?[1-8]$"));
    if (tarifa.match(campo).hasMatch())
        return QStringLiteral("P.V.P.   ") + fb::formatNumber(Valor.trimmed().isEmpty() ? 0.0 : Numero(Valor),
                                                             QStringLiteral("###,###,##0.00")) +
               QStringLiteral(".-");
    if (campo == QLatin1String("PRECIOTALLA")) {
        // Example: "T: 42 P_V_P_ 19.5067" is cut to "T: 42 P_V_P_ 19.50", becomes "T: 42 P_V_P_
        // 19,50", then "T: 42 P.V.P. 19,50". A price with fewer decimals keeps the ones it has.
        QString t = Valor.trimmed();
        // Two decimals after the price's point; the underscores of "P_V_P_" only become points
        // once the decimal point has become a comma.
        if (const qsizetype punto = t.indexOf(QLatin1Char('.')); punto >= 0) t = t.left(punto + 3);
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        t.replace(QLatin1Char('_'), QLatin1Char('.'));
        return t;
    }
    // Every other field prints as it came.
    return Valor;
}

}  // namespace EtiquetasStock
