#include "ClienteServidor/Facturacion/negocio/ventas/TextosIvaImpresion.h"

#include <QRegularExpression>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/print/TIBReportDocGet.h"

namespace pedidos {

namespace {

// The rate of a text that is only a rate, with its spacing and percent sign kept around it. A
// quantity, a page number or a code that merely contains the digits is left alone.
QString CambiaTanto(const QString& texto, const std::vector<std::pair<QString, QString>>& cambios) {
    static const QRegularExpression tanto(QStringLiteral("^(\\s*)(\\d+)(\\s*%?\\s*)$"));
    const QRegularExpressionMatch m = tanto.match(texto);
    if (!m.hasMatch()) return texto;
    for (const auto& [antes, despues] : cambios)
        if (m.captured(2) == antes) return m.captured(1) + despues + m.captured(3);
    return texto;
}

}  // namespace

QString TextoIvaPedido(const QString& Texto, const QDate& FechaPedido) {
    if (!FechaPedido.isValid() || FechaPedido >= QDate(2012, 9, 1)) return Texto;
    return CambiaTanto(Texto, {{QStringLiteral("21"), QStringLiteral("18")}, {QStringLiteral("10"), QStringLiteral("8")}});
}

QString TextoIvaTramo(const QString& Texto, int TramoPeriodo) {
    if (TramoPeriodo != 2) return Texto;
    return CambiaTanto(Texto, {{QStringLiteral("16"), QStringLiteral("18")}, {QStringLiteral("7"), QStringLiteral("8")}});
}

void ConectaTextosIvaTramo(TIBReportDocGet& r) {
    r.AlPintarTexto = [](TIBReportDocGet&, QVariant& Valor, TFuenteCampo&) {
        if (!Valor.isValid() || Valor.isNull() || Valor.typeId() != QMetaType::QString) return;
        Valor = TextoIvaTramo(Valor.toString(), TAp().TramoPeriodo);
    };
}

}  // namespace pedidos
