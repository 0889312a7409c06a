/*
 * Builds the statements for a clinic's pending lists and its collections, toggles and reads the
 * per-user selection marks on pending rows, checks the year of a typed collection date and words
 * the selection total. The functions keep no state: the clinic and period are bound as statement
 * parameters, and MarcaPendientes hands ConmutaSeleccion to ClinicasVentas as the per-row toggle.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasClinica.h"

#include <QDate>

#include "ClienteServidor/Facturacion/negocio/ventas/ClinicasVentas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"

namespace clinicas {

namespace {

const QString kClinica = QStringLiteral("InClinica");
const QString kPeriodo = QStringLiteral("InPeriodo");

// The period text is the year; a period that does not read as a number gives 0.
int Ano(const QString& Periodo) { return Periodo.trimmed().toInt(); }

}  // namespace

// The lists differ only in which of Factura and Albaran are blank after TrimM; every branch uses
// both :InClinica and :InPeriodo, so both are bound once after the switch.
SentenciaSQL SentenciaPendientes(ListaPendientes Lista, const QString& Clinica, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("Select * From VAlbPendiente") << QStringLiteral("where Clinica = :InClinica");
    switch (Lista) {
        case ListaPendientes::Albaranes:
            s << QStringLiteral("  and TrimM( Factura ) = ''") << QStringLiteral("  and TrimM( Albaran ) <> ''")
              << QStringLiteral("  and Periodo = :InPeriodo") << QStringLiteral("Order By Albaran");
            break;
        case ListaPendientes::Facturas:
            s << QStringLiteral("  and TrimM( Factura ) <> ''") << QStringLiteral("  and Periodo = :InPeriodo")
              << QStringLiteral("Order By Factura, Albaran");
            break;
        case ListaPendientes::Ordenes:
            s << QStringLiteral("  and TrimM( Factura ) = ''") << QStringLiteral("  and TrimM( Albaran ) = ''")
              << QStringLiteral("  and Periodo = :InPeriodo") << QStringLiteral("Order By Orden");
            break;
    }
    s.Parametro(kClinica, fb::Value(Clinica));
    s.Parametro(kPeriodo, fb::Value(Periodo));
    return s;
}

SentenciaSQL SentenciaCobros(const QString& Clinica, const QString& Periodo) {
    const int ano = Ano(Periodo);
    SentenciaSQL s;
    s << QStringLiteral("select * from Bancos") << QStringLiteral("where Primario is not null")
      << QStringLiteral("and SuFactura = :InClinica") << QStringLiteral("and FechaEmision >= :InDesde")
      << QStringLiteral("and FechaEmision <= :InHasta") << QStringLiteral("and Factura = :InPeriodo")
      << QStringLiteral("order by FechaEmision");
    s.Parametro(kClinica, fb::Value(Clinica));
    // The period does two jobs: it bounds FechaEmision from 1 January to 31 December of its year,
    // at midnight, and it is compared with Factura.
    s.Parametro(QStringLiteral("InDesde"), fb::Value(QDateTime(QDate(ano, 1, 1), QTime(0, 0))));
    s.Parametro(QStringLiteral("InHasta"), fb::Value(QDateTime(QDate(ano, 12, 31), QTime(0, 0))));
    s.Parametro(kPeriodo, fb::Value(Periodo));
    return s;
}

// Example with user 7: an unmarked row gets 7 in mode 1 and 107 in mode 2; a row holding 7, 107 or
// another user's mark goes back to 0.
int ConmutaSeleccion(int Actual, int Usuario, int Modo) {
    if (Actual != 0) return 0;
    return Modo == 2 ? Usuario + 100 : Usuario;
}

// Example with user 7: 0 draws the ordinary cell, 7 a check box, 107 a radio button, and any other
// value, such as another user's mark, a blank cell.
DibujoSeleccion ComoSeleccion(int Valor, int Usuario) {
    if (Valor == 0) return DibujoSeleccion::Ordinario;
    if (Valor == Usuario) return DibujoSeleccion::Casilla;
    if (Valor == Usuario + 100) return DibujoSeleccion::Radio;
    return DibujoSeleccion::Blanco;
}

void MarcaPendientes(TIBDataGet& Pendientes, const QList<int>& Filas, int Usuario, int Modo) {
    ClinicasVentas::MarcaSeleccion(Pendientes, Filas,
                                   [Usuario, Modo](int Actual) { return ConmutaSeleccion(Actual, Usuario, Modo); });
}

void QuitaCierre(TIBDataGet& Pendientes) { ClinicasVentas::QuitaCierre(Pendientes); }

bool FechaCobroEnPeriodo(const QString& Tecleada, const QString& Periodo) {
    const QString t = Tecleada.trimmed();
    // "dd/mm/yy" or "dd/mm/yyyy" as shown, "ddmmyy" as typed without the bars.
    const QString ano = t.contains(QLatin1Char('/')) ? t.section(QLatin1Char('/'), 2) : t.mid(4);
    // "dd/mm/yy" gives "yy" after the second bar, "dd/mm/yyyy" gives "yyyy" and "ddmmyy" gives
    // "yy" from position 4; the last two digits must equal characters 3 and 4 of the trimmed
    // period.
    return ano.right(2) == Periodo.trimmed().mid(2, 2);
}

QString TextoTotalSeleccion(double Total) {
    // The total always shows two decimals.
    return QStringLiteral("Total SELECCION = ") + fb::formatNumber(Total, QStringLiteral("#######0.00"));
}

}  // namespace clinicas
