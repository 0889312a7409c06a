/*
 * Checks typed date digits and turns a typed day and month into a date in a period's year. Any
 * text that is not exactly the expected number of digits is rejected.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/FechasTecleadas.h"

#include "IBObjetos/core/FuncionesTexto.h"

namespace ventas::fechas {

QString Cifras(const QString& Texto, int Cifras) {
    QString t = Texto.trimmed();
    t.remove(u'/');
    if (t.size() != Cifras) return {};
    for (const QChar ch : t)
        if (!ch.isDigit()) return {};
    return t;
}

QDate DiaMesDelPeriodo(const QString& Texto, const QString& Periodo) {
    const QString t = Cifras(Texto, 4);
    if (t.isEmpty()) return {};
    // "1503" with a period ending "2024" gives 15 March 2024. QDate leaves an impossible day such
    // as "3102" invalid, so the caller only needs to check isValid.
    return QDate(FuncionesTexto::TextoToEntero(Periodo.right(4)), t.mid(2, 2).toInt(), t.left(2).toInt());
}

}  // namespace ventas::fechas
