/*
 * Turns the typed text of a search field into the values the accounting searches bind, and throws
 * the field's ErrorBusqueda, built by NoEsFecha, for any text that is no date. LeeFecha and DiaMes
 * both trim and drop slashes before matching, so "15/03" and "1503" read alike. Ajustado wraps a
 * value so its texts are cut to kAnchoTexto, and LTexto sets that value inside a varchar cast of
 * the same width, keeping the cut and the cast in step.
 */
#include "ClienteServidor/Facturacion/busqueda/BusquedasContabilidadValores.h"

#include <QRegularExpression>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBFunciones.h"

namespace {

ErrorBusqueda NoEsFecha(const QString& campo) {
    return ErrorBusqueda(QStringLiteral("Para buscar por \"%1\" teclee una fecha").arg(campo));
}

int AnoDeDosCifras(int yy) {
    const int hoy = core::Reloj::hoy().year();
    // Today's century plus yy, moved into the fifty years either side of today: in 2026, yy 80
    // gives 2080, above 2076, so 1980; yy 30 stays 2030.
    int ano = hoy / 100 * 100 + yy;
    if (ano > hoy + 50) ano -= 100;
    if (ano <= hoy - 50) ano += 100;
    return ano;
}

int AnoDeTrabajo() {
    const int ano = TAp().Periodo.toInt();
    // A period that reads as no positive number (toInt giving 0) falls back to today's year.
    return ano > 0 ? ano : core::Reloj::hoy().year();
}

// Day and month of a ddmm text; a text that is no such pair is the message.
std::pair<int, int> DiaMes(const EntradaConsulta& e) {
    QString t = e.T.trimmed();
    t.remove(QLatin1Char('/'));
    if (t.isEmpty()) return {1, 1};
    static const QRegularExpression ddmm(QStringLiteral("^(\\d{2})(\\d{2})"));
    const QRegularExpressionMatch m = ddmm.match(t);
    if (!m.hasMatch()) throw NoEsFecha(e.Campo);
    const int dia = m.captured(1).toInt();
    const int mes = m.captured(2).toInt();
    // A leap year, so that 29/02 is a day the book may hold.
    if (!QDate(2000, mes, dia).isValid()) throw NoEsFecha(e.Campo);
    return {dia, mes};
}

}  // namespace

namespace valores {

QDate LeeFecha(const QString& texto, const QString& campo) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('/'));
    if (t.isEmpty()) return QDate(1900, 1, 1);
    static const QRegularExpression fecha(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})?$"));
    const QRegularExpressionMatch m = fecha.match(t);
    if (!m.hasMatch()) throw NoEsFecha(campo);
    const QString a = m.captured(3);
    // No year means the working year; two digits go through the window above; four are taken as
    // typed.
    const int ano = a.isEmpty() ? AnoDeTrabajo() : a.size() == 2 ? AnoDeDosCifras(a.toInt()) : a.toInt();
    const QDate d(ano, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid() || ano < 1) throw NoEsFecha(campo);
    return d;
}

fb::Value FechaT(const EntradaConsulta& e) { return fb::Value(LeeFecha(e.T, e.Campo)); }

fb::Value DiaT(const EntradaConsulta& e) { return fb::Value(static_cast<qint64>(DiaMes(e).first)); }

fb::Value MesT(const EntradaConsulta& e) { return fb::Value(static_cast<qint64>(DiaMes(e).second)); }

fb::Value PeriodoAnterior(const EntradaConsulta&) {
    return fb::Value(TIBFunciones::AnoAnterior(TAp().Periodo).left(4));
}

QString ParametroTexto(const QString& nombre) {
    return QStringLiteral("cast( :%1 as varchar( %2 ) )").arg(nombre).arg(kAnchoTexto);
}

ValorConsulta Ajustado(ValorConsulta valor) {
    return [valor = std::move(valor)](const EntradaConsulta& e) {
        const fb::Value v = valor(e);
        // Only texts are cut; numbers and dates pass unchanged.
        return v.isString() ? fb::Value(v.asString().left(kAnchoTexto)) : v;
    };
}

}  // namespace valores

LineaConsulta LTexto(const QString& antes, ValorConsulta valor, const QString& tras) {
    return L(antes + QStringLiteral("cast( "), valores::Ajustado(std::move(valor)),
             QStringLiteral(" as varchar( %1 ) )").arg(valores::kAnchoTexto) + tras);
}
