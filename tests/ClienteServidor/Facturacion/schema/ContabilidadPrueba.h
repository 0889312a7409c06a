// What the accounting script tests share: a company copy with a few plain-SQL helpers that read
// through an attachment of their own, as a second workstation would.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "EsquemaPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace pruebas {

// Writes go through the company copy's own statement runner, while valor, num and filas open the
// database by its path, so a read sees only what the earlier ejecuta calls have left in the file.
class EmpresaContable {
public:
    EmpresaPrueba empresa;

    void ejecuta(const QString& sql) { empresa.ejecuta(sql); }
    QString valor(const QString& sql) { return Valor(empresa.ruta(), sql); }
    // Empty, null or not a number reads as 0.
    double num(const QString& sql) { return QString(valor(sql)).replace(',', '.').toDouble(); }
    std::vector<QStringList> filas(const QString& sql) { return Consulta(empresa.ruta(), sql); }

    // A journal line of period 2026 unless told otherwise.
    void apunte(int primario, const char* cuenta, const char* asiento, const char* fecha, double debe, double haber,
                int concepto = 1, const char* periodo = "2026", const char* factura = "") {
        // Placeholders fill in order: primario takes %1, the three texts %2 to %4, the amounts %5
        // and %6, concepto %7, and periodo and factura %8 and %9. QString::arg formats a double to
        // six significant digits, so amounts must stay within that, e.g. 1234567.5 would be
        // written as 1.23457e+06.
        ejecuta(QStringLiteral("insert into Apuntes( Primario, Codigo, Asiento, FechaAsiento, Debe, Haber, Concepto,"
                               " Periodo, Factura ) values( %1, '%2', '%3', '%4', %5, %6, %7, '%8', '%9' )")
                    .arg(primario)
                    .arg(QString::fromLatin1(cuenta), QString::fromLatin1(asiento), QString::fromLatin1(fecha))
                    .arg(debe)
                    .arg(haber)
                    .arg(concepto)
                    .arg(QString::fromLatin1(periodo), QString::fromLatin1(factura)));
    }
    // Only the given totals rows of the account, each starting at 0.
    void totales(const char* cuenta, const QStringList& periodos) {
        // Deleting first means the account ends with exactly the listed periods; with an empty
        // list it has no totals row at all.
        ejecuta(QStringLiteral("delete from TotCuentas where CodigoTotCuentas = '%1'").arg(QString::fromLatin1(cuenta)));
        for (const QString& p : periodos)
            ejecuta(QStringLiteral("insert into TotCuentas( CodigoTotCuentas, Periodo, Debe, Haber )"
                                   " values( '%1', '%2', 0, 0 )")
                        .arg(QString::fromLatin1(cuenta), p));
    }
    double debe(const char* cuenta, const char* periodo = "2026") {
        // Through num, a period with no totals row reads 0, the same as a row holding 0.
        return num(QStringLiteral("select Debe from TotCuentas where CodigoTotCuentas = '%1' and Periodo = '%2'")
                       .arg(QString::fromLatin1(cuenta), QString::fromLatin1(periodo)));
    }
    double haber(const char* cuenta, const char* periodo = "2026") {
        return num(QStringLiteral("select Haber from TotCuentas where CodigoTotCuentas = '%1' and Periodo = '%2'")
                       .arg(QString::fromLatin1(cuenta), QString::fromLatin1(periodo)));
    }
    void cuenta(const char* codigo, const char* denominacion, const char* nif = "", const char* tipo = "",
                int numero = 0) {
        // The three texts and the type fill %1 to %4 in one call, then numero fills %5 unquoted;
        // every account is written for period 2026.
        ejecuta(QStringLiteral("insert into Cuentas( CodigoCuentas, Denominacion, Nif, TipoCuenta, Codigo, Periodo )"
                               " values( '%1', '%2', '%3', '%4', %5, '2026' )")
                    .arg(QString::fromLatin1(codigo), QString::fromLatin1(denominacion), QString::fromLatin1(nif),
                         QString::fromLatin1(tipo))
                    .arg(numero));
    }
};

}  // namespace pruebas
