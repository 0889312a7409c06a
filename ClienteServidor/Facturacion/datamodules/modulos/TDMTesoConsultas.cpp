// Treasury routines: the last remittance and risk-file numbers, the error report of a treasury
// dataset, the payment-letter queries and the texts that document footers print (payment-method
// lines and bank advances).
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Wraps a fixed constant of the program in single quotes for the statement text, so that ", "
// becomes ', '. Quotes inside the text are not doubled; every caller here passes a constant
// without quotes.
QString Citado(const char* texto) { return QStringLiteral("'") + QString::fromLatin1(texto) + QStringLiteral("'"); }

// Drops the ", " that ends the last line so far, when it ends in a comma.
void QuitaComaFinal(QStringList& lista) {
    // With nothing built yet there is no comma to drop.
    if (lista.isEmpty()) return;
    QString& ultima = lista.last();
    // The test ignores trailing spaces, but chop(2) removes the last two characters as they stand.
    // The lines this runs on end in ", ", so those are the two characters removed.
    if (FuncionesTexto::Derecha(ultima.trimmed(), 1) == QLatin1String(",")) ultima.chop(2);
}

}  // namespace

// Returns the highest NumeroRemesa in Tesoreria, or 0 when the select yields no row. The guard
// ends the read transaction when the method returns.
qint32 TDMTeso::UltimaRemesa() {
    fb::Statement& s = FTesoreria.IBSQLInterno;
    qint32 numero = 0;
    // A failed read throws: 0 would number the next remittance 1 again.
    FTesoreria.PreparaSQL();
    fb::TransactionGuard lectura(*s.transaction());
    s.setSql(QStringLiteral(" select max( NumeroRemesa ) as NUmeroRemesa from tesoreria"));
    s.execQuery();
    // Column 0 is the max(); its text is converted with TextoToEntero.
    if (!s.eof()) numero = FuncionesTexto::TextoToEntero(s.field(0).asString());
    return numero;
}

// Ultimo receives the highest Expediente that begins with Serie, compared as text. When none
// exists it receives Serie followed by five zeros, so Serie "A" with no files gives "A00000".
// Comparing as text orders numbers correctly only while they keep the same zero-padded width.
void TDMTeso::UltimoExpedienteRiesgo(const QString& Serie, QString& Ultimo) {
    fb::Statement& s = FRiesgoCliente.IBSQLInterno;
    // A failed read throws, Ultimo left as the caller had it.
    FRiesgoCliente.PreparaSQL();
    fb::TransactionGuard lectura(*s.transaction());
    s.setSql(QStringList{QStringLiteral("select Max( Expediente  ) From RiesgoCliente"),
                         QStringLiteral("where Expediente starting with :InSerie")});
    // The series is bound as a prefix for "starting with". An empty series matches every file.
    s.param(QStringLiteral("InSerie")).setString(Serie);
    s.execQuery();
    const QString maximo = s.eof() ? QString() : s.field(0).asString();
    // Both a missing row and an empty max() fall back to the seed value.
    Ultimo = maximo.isEmpty() ? Serie + QStringLiteral("00000") : maximo;
}

// Writes the dataset's select lines to ErrorTesoreria.Sql in the shared folder, replacing any
// earlier report. It then shows an error message that names the dataset.
void TDMTeso::ReportaErrorTesoreria(const fb::DataSet& Conjunto) {
    const QString ruta = FuncionesFicheros::MisCompartidos() + QStringLiteral("ErrorTesoreria.Sql");
    QFile fichero(ruta);
    // If the first open fails, the error is cleared and the open is tried once more. When both
    // attempts fail, the exception carries the path and Qt's error text.
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        fichero.unsetError();
        if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw std::runtime_error(
                (QStringLiteral("No se puede crear el fichero ") + ruta + QStringLiteral(": ") + fichero.errorString())
                    .toStdString());
    }
    {
        // The stream lives in its own block so that it flushes into the file before close().
        QTextStream salida(&fichero);
        for (const QString& linea : Conjunto.selectSql) salida << linea << '\n';
    }
    fichero.close();
    core::mensaje(core::TipoMensaje::Error, QStringLiteral("Generado Reporte de Error en Tabla ") +
                                                Conjunto.objectName() + QStringLiteral(" ..."));
}

// Builds the header select of the payment letters from received bills joined to their accounts.
// Every column except the first four is wrapped in Max() or Sum(), so the rows can be grouped by
// account, remittance and due date. The list stops at the where clause.
void TDMTeso::MontaSQLCabCartaPago(QStringList& Lista) {
    Lista.clear();
    Lista << QStringLiteral("select") << QStringLiteral("C.CodigoCuentas, ") << QStringLiteral("C.Codigo, ")
          << QStringLiteral("T.NumeroRemesa, ") << QStringLiteral("T.Vencimiento as Vencimiento, ")
          << QStringLiteral("Max( T.FechaRemesa ) as FechaRemesa, ")
          << QStringLiteral("Max( C.Denominacion ) as Denominacion, ");
    // The address is formed as street type, a space, street, ", " and number. Numero has no table
    // prefix.
    Lista << QStringLiteral("Max( TrimM(C.ClaveVia) ) || ") + Citado(" ") +
                 QStringLiteral(" || Max( TrimM(C.Direccion) ) || ") + Citado(", ") +
                 QStringLiteral(" || Max( TrimM(Numero) ) as Direccion,");
    Lista << QStringLiteral("Max( TrimM(C.Postal) ) || ") + Citado(" ") +
                 QStringLiteral(" || Max( TrimM(C.Poblacion) ) as Poblacion, ");
    Lista << QStringLiteral("Max( C.Provincia ) as Provincia, ") << QStringLiteral("Max( C.Pais ) as Pais, ");
    // Produces five columns for each date. For FechaRemesa these are DiaFechaRemesa,
    // MesFechaRemesa, DiaFechaRemesaNombre, MesFechaRemesaNombre and AnoFechaRemesa. The "Nombre"
    // pair holds the same numbers as the plain pair under another alias.
    for (const char* campo : {"FechaRemesa", "Vencimiento"}) {
        const QString c = QString::fromLatin1(campo);
        Lista << QStringLiteral("Max( Extract( Day from T.%1  ) ) as Dia%1, ").arg(c)
              << QStringLiteral("Max( Extract( Month from T.%1  ) ) as Mes%1, ").arg(c)
              << QStringLiteral("Max( Extract( Day from T.%1  ) ) as Dia%1Nombre, ").arg(c)
              << QStringLiteral("Max( Extract( Month from T.%1  ) ) as Mes%1Nombre, ").arg(c)
              << QStringLiteral("Max( Extract( Year from T.%1  ) ) as Ano%1, ").arg(c);
    }
    // The same total is returned under three aliases.
    Lista << QStringLiteral("Sum( T.Pago ) as Importe,") << QStringLiteral("Sum( T.Pago ) as ImporteLetrasA, ")
          << QStringLiteral("Sum( T.Pago ) as ImporteLetrasB, ");
    // Removes the ", " after the last column so the select is valid before From.
    QuitaComaFinal(Lista);
    Lista << QStringLiteral("From Tesoreria T, Cuentas C")
          << QStringLiteral("where T.CodigoCuenta = C.CodigoCuentas and EmitidoRecibido = ") + Citado("Recibido");
}

// The line select of the payment letters: one row per received bill, with the same join and filter
// as the header and no aggregation.
void TDMTeso::MontaSQLLinCartaPago(QStringList& Lista) {
    Lista.clear();
    Lista << QStringLiteral("select ") << QStringLiteral("TL.Tercero as Codigo, ") << QStringLiteral("TL.Factura, ")
          << QStringLiteral("TL.FechaFra, ") << QStringLiteral("TL.Vencimiento, ") << QStringLiteral("TL.Tesoreria, ")
          << QStringLiteral("TL.NumeroRecibo, ") << QStringLiteral("TL.Observaciones, ")
          << QStringLiteral("TL.NumeroRemesa, ") << QStringLiteral("TL.SuFactura, ") << QStringLiteral("TL.SuFecha, ")
          << QStringLiteral("TL.Pago ") << QStringLiteral("From Tesoreria TL, Cuentas C")
          << QStringLiteral("where TL.CodigoCuenta = C.CodigoCuentas and EmitidoRecibido = ") + Citado("Recibido");
}

// Resultado receives one line of the payment method's Memo. The character at index 7 of Campo, a
// digit from 1 to 8, chooses the line: a Campo of "LineaFP2" picks the second line. Resultado is
// left as it was when Campo is shorter than 8, when that character is not 1 to 8, or when the memo
// has fewer lines.
void TDMTeso::SacaLineaMemoFormaPago(qint32 FormaPago, const QString& Campo, QString& Resultado) {
    // Read on the payment methods' own statement, so that the dataset the forms browse keeps its
    // select and position.
    TIBDataGet& formas = DMTablas().FFormasPago;
    fb::Statement& s = formas.IBSQLInterno;
    QStringList lineas;
    // A failed read throws: the print command shows it rather than print a blank.
    formas.PreparaSQL();
    fb::TransactionGuard lectura(*s.transaction());
    s.setSql(QStringList{QStringLiteral("select * from FormasPago"),
                         QStringLiteral("where CodigoFormasPago = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setInteger(FormaPago);
    s.execQuery();
    if (!s.eof()) {
        QString memo = s.field(QStringLiteral("Memo")).asString();
        // Windows line ends are normalised first so that split() leaves no stray '\r'.
        memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lineas = memo.split(QLatin1Char('\n'));
        // A memo ending in a newline would otherwise gain an empty last line.
        if (memo.endsWith(QLatin1Char('\n'))) lineas.removeLast();
        if (memo.isEmpty()) lineas.clear();
    }
    // The read has already run at this point; a short Campo only leaves Resultado unchanged.
    if (Campo.size() < 8) return;
    const QChar digito = Campo.at(7);
    // Only the n whose digit equals Campo's character can match, so at most one line is assigned.
    for (int n = 1; n <= 8; ++n)
        if (lineas.size() >= n && digito == QChar(u'0' + n)) Resultado = lineas.at(n - 1);
}

// Formats one row of the bank advances for Referencia. The row is chosen by the number in Campo
// and counted from 1 in the order the server returns. A Referencia of 0 or 1 returns at once and
// leaves Resultado unchanged.
void TDMTeso::SacaLineasBanco(const QString& Campo, qint32 Referencia, QString& Resultado) {
    if (Referencia <= 1) return;
    // The row wanted is the whole number the field name carries: "Anticipo1" is row 1 alone,
    // never rows 10 to 19.
    static const QRegularExpression numero(QStringLiteral("(\\d+)"));
    int fila = 0;
    // The last run of digits wins, so "Anticipo12" gives 12. A Campo without digits gives 0, which
    // no row matches, so the result stays empty.
    for (auto it = numero.globalMatch(Campo); it.hasNext();) fila = it.next().captured(1).toInt();

    fb::Statement& s = FBanco.IBSQLInterno;
    try {
        FBanco.PreparaSQL();
        fb::TransactionGuard lectura(*s.transaction());
        s.setSql(QStringList{QStringLiteral("select FechaEmision, Observaciones, Importe from Bancos"),
                             QStringLiteral(" where Referencia = :InReferencia")});
        s.param(QStringLiteral("InReferencia")).setInteger(Referencia);
        // Resultado is cleared only once the statement is set up. A row number beyond the count
        // therefore yields an empty text, while an error before this point keeps the caller's
        // value.
        Resultado.clear();
        s.execQuery();
        for (int n = 1; !s.eof(); ++n) {
            if (n == fila) {
                const fb::Value& fecha = s.field(0);
                const QString textoFecha =
                    fecha.isNull() ? QString() : fecha.asDate().toString(QStringLiteral("dd/MM/yy"));
                const QString importe = fb::formatNumber(s.field(2).asDouble(), QStringLiteral("###,##0.00"));
                // The amount is padded on the left and its rightmost 10 characters are kept, so an
                // 8-character amount gets two leading spaces. The observations follow after one
                // space.
                Resultado = textoFecha + FuncionesTexto::Derecha(QStringLiteral("         ") + importe, 10) +
                            QStringLiteral(" ") + s.field(1).asString();
            }
            s.next();
        }
    } catch (const std::exception& e) {
        // Nothing to print for this reference.
        qCWarning(lcModulos) << "Anticipos de la referencia" << Referencia << "sin leer:" << e.what();
    }
}
