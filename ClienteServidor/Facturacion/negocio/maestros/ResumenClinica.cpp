/*
 * Reads one clinic's figures for one period from the database. Each Sentencia function builds a
 * select with its parameters bound. Each Lee function runs its statements through Recorre, which
 * walks every row in a transaction of its own and rolls it back, and fills the header's structs
 * from the rows. The three balance sums go through Suma, one statement each. Saldo adds the
 * amounts as TextoImporte shows them, so the balance agrees with the page.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/ResumenClinica.h"

#include <QDate>

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace clinicas {

namespace {

// The period's trimmed text read as a year; text that is not a whole number gives 0.
int Ano(const QString& Periodo) { return Periodo.trimmed().toInt(); }

// The amount as the page shows it, read back: what the user sees is what adds up.
double Mostrado(double v) { return FuncionesTexto::TextoToReal(TextoImporte(v)); }

// Binds the clinic and the year that the three balance statements share, and returns the same
// statement so a builder can end with it.
SentenciaSQL& ClinicaYAno(SentenciaSQL& s, const QString& Clinica, const QString& Periodo) {
    s.Parametro(QStringLiteral("InClinica"), fb::Value(Clinica));
    s.Parametro(QStringLiteral("InAno"), fb::Value(Ano(Periodo)));
    return s;
}

// Every row of a select, read in a transaction of its own that is rolled back.
template <class Fila>
void Recorre(fb::Attachment& Db, const SentenciaSQL& Sentencia, Fila&& fila) {
    fb::TransactionGuard g(Db);
    fb::Statement s(&Db, &g.transaction());
    AsignaSentencia(s, Sentencia);
    s.execQuery();
    for (; !s.eof(); s.next()) fila(s);
    s.close();
    // Nothing is written, so the transaction is rolled back rather than committed.
    g.rollback();
}

double Suma(fb::Attachment& Db, const SentenciaSQL& Sentencia) {
    double r = 0;
    // Each row overwrites r, so the result is the last row's first column. The sum selects give a
    // single row, and no rows leave 0.
    Recorre(Db, Sentencia, [&r](fb::Statement& s) { r = FuncionesTexto::VarToReal(s.field(0)); });
    return r;
}

}  // namespace

// Each part is rounded to its two shown decimals first, so invoices of 100.126 count as 100.13.
double SaldoClinica::Saldo() const { return Mostrado(Facturas) + Mostrado(Albaranes) - Mostrado(Cobros); }

// Invoiced documents only (a non-blank Factura), dated by invoice date within the period's year.
SentenciaSQL SentenciaSaldoFacturas(const QString& Clinica, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select Sum( TV.Totales ) from CabVentas CV, TotVentas TV")
      << QStringLiteral(" where TV.Documento = CV.Documento") << QStringLiteral("   and Clinica = :InClinica")
      << QStringLiteral("   and TrimM( Factura ) <> ''")
      << QStringLiteral("   and Extract( Year from FechaFra ) = :InAno");
    return ClinicaYAno(s, Clinica, Periodo);
}

// Notes not yet invoiced (blank Factura), dated by note date, so a note counts here until it is
// invoiced.
SentenciaSQL SentenciaSaldoAlbaranes(const QString& Clinica, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select sum( TV.Totales ) from CabVentas CV, TotVentas TV")
      << QStringLiteral(" where TV.Documento = CV.Documento") << QStringLiteral("   and Clinica = :InClinica")
      << QStringLiteral("   and TrimM( Factura ) = ''") << QStringLiteral("   and TrimM( Albaran ) > :InAlbaran")
      << QStringLiteral("   and Extract( Year from FechaAlb ) = :InAno");
    // InAlbaran is bound as the text "0", so the comparison is between texts: a blank note number
    // or one that is just "0" is left out.
    s.Parametro(QStringLiteral("InAlbaran"), fb::Value(QStringLiteral("0")));
    return ClinicaYAno(s, Clinica, Periodo);
}

// Collections are matched to the clinic through Bancos' trimmed SuFactura column and dated by
// emission year.
SentenciaSQL SentenciaSaldoCobros(const QString& Clinica, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select Sum( Importe ) from Bancos") << QStringLiteral(" where TrimM( SuFactura ) = :InClinica")
      << QStringLiteral("   and Extract( Year from FechaEmision ) = :InAno");
    return ClinicaYAno(s, Clinica, Periodo);
}

// Sums Importes, not the Totales of the balance, over documents with a note or an invoice, one row
// per Mes value.
SentenciaSQL SentenciaVentasMensuales(const QString& Clinica, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select Mes, Sum( TV.Importes ) as Importe from TotVentas TV, CabVentas CV")
      << QStringLiteral("where ( TrimM( CV.Albaran ) <> '' or TrimM( CV.Factura ) <> '' ) ")
      << QStringLiteral("  and TrimM( CV.Periodo ) = :InPeriodo") << QStringLiteral("  and CV.Documento = TV.Documento")
      << QStringLiteral("  and CV.Clinica = :InClinica") << QStringLiteral(" group by CV.Mes");
    // The period is matched here as trimmed text against CV.Periodo, not as the year of a date.
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo.trimmed()));
    s.Parametro(QStringLiteral("InClinica"), fb::Value(Clinica));
    return s;
}

// One subselect per quarter and one for the whole year, each with its own Desde and Hasta pair,
// giving five columns in the order T1 to T4, then TOTAL.
SentenciaSQL SentenciaTrimestres(const QString& Clinica, const QString& Periodo) {
    const int ano = Ano(Periodo);
    SentenciaSQL s;
    s << QStringLiteral("select");
    const auto suma = [&s](const QString& nombre, bool ultima) {
        s << QStringLiteral("  ( select sum( TV.Totales ) from CabVentas CV")
          << QStringLiteral("      join TotVentas TV on TV.Documento = CV.Documento")
          << QStringLiteral("     where CV.Clinica = VC.CodigoClinica")
          << QStringLiteral("       and CV.FechaFra between :Desde%1 and :Hasta%1 ) as %1%2")
                 .arg(nombre, ultima ? QString() : QStringLiteral(","));
    };
    for (int t = 1; t <= 4; ++t) {
        suma(QStringLiteral("T") + QString::number(t), false);
        // Quarter t starts on the first day of month 3t-2: t = 2 gives April 1st, and three months
        // later less a day gives June 30th.
        const QDate desde(ano, 3 * t - 2, 1);
        s.Parametro(QStringLiteral("DesdeT") + QString::number(t), fb::Value(desde));
        s.Parametro(QStringLiteral("HastaT") + QString::number(t), fb::Value(desde.addMonths(3).addDays(-1)));
    }
    suma(QStringLiteral("TOTAL"), true);
    s.Parametro(QStringLiteral("DesdeTOTAL"), fb::Value(QDate(ano, 1, 1)));
    s.Parametro(QStringLiteral("HastaTOTAL"), fb::Value(QDate(ano, 12, 31)));
    // The row comes from VClinica, so a clinic missing there gives no row and the figures stay 0.
    s << QStringLiteral("from VClinica VC") << QStringLiteral("where VC.CodigoClinica = :CodigoClinica");
    s.Parametro(QStringLiteral("CodigoClinica"), fb::Value(Clinica));
    return s;
}

SaldoClinica LeeSaldo(fb::Attachment& Db, const QString& Clinica, const QString& Periodo) {
    SaldoClinica r;
    r.Facturas = Suma(Db, SentenciaSaldoFacturas(Clinica, Periodo));
    r.Albaranes = Suma(Db, SentenciaSaldoAlbaranes(Clinica, Periodo));
    r.Cobros = Suma(Db, SentenciaSaldoCobros(Clinica, Periodo));
    return r;
}

VentasMensuales LeeVentasMensuales(fb::Attachment& Db, const QString& Clinica, const QString& Periodo) {
    VentasMensuales r;
    Recorre(Db, SentenciaVentasMensuales(Clinica, Periodo), [&r](fb::Statement& s) {
        const QString mes = s.field(0).asString().trimmed();
        const double importe = FuncionesTexto::VarToReal(s.field(1));
        // Only a month text of exactly "1" to "12" fills a slot; "01" or a blank month counts in
        // Total alone.
        for (int m = 1; m <= 12; ++m)
            if (mes == QString::number(m)) r.Meses[static_cast<size_t>(m - 1)] = importe;
        r.Total += importe;
    });
    return r;
}

TrimestresClinica LeeTrimestres(fb::Attachment& Db, const QString& Clinica, const QString& Periodo) {
    TrimestresClinica r;
    Recorre(Db, SentenciaTrimestres(Clinica, Periodo), [&r](fb::Statement& s) {
        // Fields 0 to 3 are T1 to T4 and field 4 is TOTAL, in the order SentenciaTrimestres builds
        // them.
        for (size_t t = 0; t < 4; ++t) r.Trimestres[t] = FuncionesTexto::VarToReal(s.field(static_cast<int>(t)));
        r.Total = FuncionesTexto::VarToReal(s.field(4));
    });
    return r;
}

QString TextoImporte(double Importe) { return fb::formatNumber(Importe, QStringLiteral("###,###,##0.00")); }

const QStringList& MesesCortos() {
    static const QStringList meses = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                      "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    return meses;
}

}  // namespace clinicas
