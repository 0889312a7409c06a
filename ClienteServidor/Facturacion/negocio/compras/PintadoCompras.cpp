#include "ClienteServidor/Facturacion/negocio/compras/PintadoCompras.h"

#include <QRegularExpression>

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/FieldFormat.h"

namespace PintadoCompras {

namespace {

// A rate comes from the label query as the field's text: a plain number with a decimal point, or
// already in the system's form with a decimal comma.
double Numero(const QString& Valor) {
    bool ok = false;
    const double v = Valor.trimmed().toDouble(&ok);
    return ok ? v : FuncionesTexto::TextoToReal(Valor);
}

}  // namespace

QString CampoEtiqueta(const QString& Campo, const QString& Valor) {
    if (Valor.isEmpty()) return Valor;
    const QString campo = Campo.trimmed().toUpper();
    static const QRegularExpression tarifa(QStringLiteral("^PVP[1-8]$"));
    if (tarifa.match(campo).hasMatch())
        return QStringLiteral("PVP ") + fb::formatNumber(Numero(Valor), QStringLiteral("###,###,##0.00")) +
               QStringLiteral(".-");
    if (campo == QLatin1String("PRECIOTALLA")) {
        QString t = Valor.trimmed();
        // Two decimals after the price's point; the underscores of "P_V_P_" only become points
        // once the decimal point has become a comma.
        if (const qsizetype punto = t.indexOf(QLatin1Char('.')); punto >= 0) t = t.left(punto + 3);
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        t.replace(QLatin1Char('_'), QLatin1Char('.'));
        return t;
    }
    return Valor;
}

QString CampoLineaDocumento(const QString& Campo, const QString& Valor, const QString& Articulo,
                            const QString& Denominacion, const QString& Textos) {
    const QString campo = Campo.trimmed().toUpper();
    const bool libre = Articulo.contains(QLatin1Char('$'));
    if (campo == QLatin1String("DENOMINACION") && (libre || Denominacion.contains(QLatin1Char('$')))) return Textos;
    if (campo == QLatin1String("ARTICULO") && libre) return QString();
    return Valor;
}

QString CampoCabeceraDocumento(const QString& Campo, const QString& Valor, const QDateTime& Ahora) {
    if (Campo.trimmed().toUpper() == QLatin1String("FECHASISTEMA"))
        return Ahora.toString(QStringLiteral("dd/MM/yy hh:mm:ss"));
    return Valor;
}

}  // namespace PintadoCompras
