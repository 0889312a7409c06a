/*
 * Turns a query table into a statement. The first branch that matches the entry's search field and
 * condition is walked line by line: literal lines go in as text, and each valued line gets its own
 * numbered parameter bound to the value read from the entry. L and Si are short builders for the
 * tables. The valores and condiciones namespaces hold the readers and tests the tables share, and
 * some readers throw ErrorBusqueda on text the column cannot take.
 */
#include "ClienteServidor/Facturacion/busqueda/ConsultaBusqueda.h"

#include <QRegularExpression>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/core/TIBFunciones.h"

LineaConsulta L(const QString& texto) { return LineaConsulta{texto, {}, {}, {}, {}}; }

LineaConsulta L(const QString& texto, ValorConsulta valor, const QString& tras) {
    return LineaConsulta{texto, std::move(valor), tras, {}, {}};
}

LineaConsulta Si(CondicionConsulta condicion, LineaConsulta linea) {
    linea.Si = std::move(condicion);
    return linea;
}

namespace {

bool Coincide(const RamaConsulta& r, const EntradaConsulta& e) {
    // A branch with neither positions nor texts matches any field. Otherwise the entry's position
    // or its field text must be listed. A text match needs a current entry, so with Posicion -1 a
    // list of texts alone never matches.
    if (!r.Posiciones.empty() || !r.Textos.isEmpty()) {
        bool porPosicion = false;
        for (int p : r.Posiciones)
            if (p == e.Posicion) porPosicion = true;
        const bool porTexto = e.Posicion >= 0 && r.Textos.contains(e.Campo);
        if (!porPosicion && !porTexto) return false;
    }
    return !r.Si || r.Si(e);
}

}  // namespace

SentenciaSQL ConstruyeConsulta(const ConsultaBusqueda& consulta, const EntradaConsulta& entrada) {
    SentenciaSQL s;
    for (const RamaConsulta& rama : consulta.Ramas) {
        if (!Coincide(rama, entrada)) continue;
        // Numbers restart for each statement and count only the valued lines actually written. For
        // three valued lines where the second is skipped by its condition, the result is :P1 and
        // :P2 with no gap.
        int n = 0;
        for (const LineaConsulta& l : rama.Lineas) {
            if (l.Si && !l.Si(entrada)) continue;
            if (l.Genera) {
                l.Genera(entrada, s);
                continue;
            }
            if (!l.Valor) {
                s << l.Texto;
                continue;
            }
            const QString nombre = QStringLiteral("P") + QString::number(++n);
            // For example, Texto "where Nombre starting with " and an empty Tras give "where
            // Nombre starting with :P1".
            s << l.Texto + QLatin1Char(':') + nombre + l.Tras;
            s.Parametro(nombre, l.Valor(entrada));
        }
        // Parameters that the lines spell out by name are bound after all the lines, from the
        // branch's own list.
        for (const auto& [nombre, valor] : rama.Parametros) s.Parametro(nombre, valor(entrada));
        // Only the first matching branch builds. With no match the statement stays empty.
        break;
    }
    return s;
}

namespace valores {

fb::Value TextoT(const EntradaConsulta& e) { return fb::Value(e.T); }

fb::Value TextoS(const EntradaConsulta& e) { return fb::Value(e.S); }

fb::Value EnteroT(const EntradaConsulta& e) { return fb::Value(static_cast<qint64>(TIBFunciones::TextoToEntero(e.T))); }

fb::Value NumeroT(const EntradaConsulta& e) {
    QString t = e.T.trimmed();
    // Thousands points are dropped before the check, so "1.234" becomes "1234". A limit of 18
    // digits keeps the value within qint64.
    t.remove(QLatin1Char('.'));
    if (t.isEmpty()) return fb::Value(static_cast<qint64>(0));
    static const QRegularExpression entero(QStringLiteral("^-?\\d{1,18}$"));
    if (!entero.match(t).hasMatch())
        throw ErrorBusqueda(QStringLiteral("Para buscar por \"%1\" teclee un número").arg(e.Campo));
    return fb::Value(t.toLongLong());
}

fb::Value ImporteT(const EntradaConsulta& e) {
    QString t = e.T.trimmed();
    if (t.isEmpty()) return fb::Value(0.0);
    // The pattern takes an optional minus, then either grouped thousands ("1.234.567") or plain
    // digits, then an optional comma with decimals; a bare ",5" also passes. "1.234,50" and
    // "1234,5" are accepted. "12.34" is rejected, because ".34" is not a group of three.
    static const QRegularExpression importe(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d*)?$|^-?,\\d+$"));
    if (!importe.match(t).hasMatch())
        throw ErrorBusqueda(QStringLiteral("Para buscar por \"%1\" teclee un importe").arg(e.Campo));
    return fb::Value(TIBFunciones::TextoToReal(t));
}

fb::Value Periodo(const EntradaConsulta&) { return fb::Value(TAp().Periodo); }

ValorConsulta PrimerosT(int n) {
    // If T is shorter than n, left returns the whole text.
    return [n](const EntradaConsulta& e) { return fb::Value(e.T.left(n)); };
}

ValorConsulta Constante(const fb::Value& v) {
    return [v](const EntradaConsulta&) { return v; };
}

}  // namespace valores

namespace condiciones {

bool TNoVacio(const EntradaConsulta& e) { return !e.T.isEmpty(); }

bool SRecortadoNoVacio(const EntradaConsulta& e) { return !e.S.trimmed().isEmpty(); }

// The working year is compared as text, which orders four-digit years the same way as numbers.
bool PeriodoAntes2008(const EntradaConsulta&) { return TAp().Periodo < QStringLiteral("2008"); }

CondicionConsulta Tipo(std::initializer_list<int> tipos) {
    // The values are copied into the closure because the initializer_list's array ends with this
    // call.
    std::vector<int> lista(tipos);
    return [lista](const EntradaConsulta& e) {
        for (int t : lista)
            if (t == e.Tipo) return true;
        return false;
    };
}

}  // namespace condiciones
