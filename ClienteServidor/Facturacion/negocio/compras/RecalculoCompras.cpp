/*
 * Rebuilds and adjusts the totals of a purchase document in the database. RecalculaTotales and
 * AjustaIva both walk the document's lines through RecorreLineas, changing them in place, then
 * write the TotCompras row and end with the PrCalculaTotalesCompras procedure, all inside one
 * fb::runWrite transaction. AjusteActual reads the current adjustment in a read that is rolled
 * back, and AjustaImporte writes a new one. Both pick the headers through PorNumero and Numero,
 * which must agree on whether the entry or the delivery note number is used.
 */
#include "ClienteServidor/Facturacion/negocio/compras/RecalculoCompras.h"

#include <QStringList>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString RecalculoCompras::kPreguntaRecalcula =
    QStringLiteral("Esta Ud. Seguro de Recalcular TOTALES del Documento ACTUAL ...");
const QString RecalculoCompras::kTituloAjuste = QStringLiteral("Ajustar Importe");
const QString RecalculoCompras::kImporteAjustado = QStringLiteral("Importe Ajustado Satisfactoriamente ...");

namespace {

// Runs in the caller's transaction, so the procedure works on the lines and totals row as just
// written, before commit. Each write here calls it as its last step.
void CalculaTotales(fb::Transaction& tr, double Documento) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringLiteral("execute procedure PrCalculaTotalesCompras( :InDocumento )"));
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    s.close();
}

// Each line of the document in key order, changed by `cambia` in edit; those it changes are
// written (the line triggers move their amounts between classes).
void RecorreLineas(fb::Transaction& tr, double Documento, const std::function<bool(fb::DataSet&)>& cambia) {
    // Generated statements for LinCompras let post write an edited row back. All rows are fetched
    // before the walk, and an empty result skips the loop.
    fb::DataSet ds(tr.database(), &tr);
    ds.selectSql = QStringList{QStringLiteral("select * from LinCompras"),
                               QStringLiteral(" where Documento = :InDocumento"), QStringLiteral(" order by Primario")};
    ds.generateStatements(QStringLiteral("LinCompras"));
    ds.param(QStringLiteral("InDocumento")).setDouble(Documento);
    ds.open();
    ds.fetchAllRows();
    for (ds.first(); !ds.isEmpty() && !ds.eof(); ds.next()) {
        // Each row is put in edit before the callback so that it can set fields. Cancel drops
        // changes the callback chose not to keep, so only rows for which it returns true are
        // written.
        ds.edit();
        if (cambia(ds))
            ds.post();
        else
            ds.cancel();
    }
    ds.close();
}

// The condition on the headers of the entry, or of the note when there is no entry.
QString PorNumero(const QString& Entrada) {
    // Trimmed first, so an entry of blanks counts as none. Numero must make the same choice so
    // that the bound value matches the column: Albaran " 123 " with Entrada "  " gives "Albaran =
    // :InNumero" bound to "123".
    return Entrada.trimmed().isEmpty() ? QStringLiteral("Albaran = :InNumero") : QStringLiteral("Entrada = :InNumero");
}

QString Numero(const QString& Albaran, const QString& Entrada) {
    return Entrada.trimmed().isEmpty() ? Albaran.trimmed() : Entrada.trimmed();
}

}  // namespace

// Rate 0 is set to class 0 before the loop, and the loop never matches it, so a class left at 0
// never catches exempt lines. Later classes overwrite earlier ones, so the highest match wins.
// With Tasas {4, 10, 21, 21, 0}, Iva 21 gives 4, Iva 10 gives 2 and Iva 7 gives -1. The comparison
// is exact.
int RecalculoCompras::ClaseDeTasa(double Iva, const std::array<double, 5>& Tasas) {
    int clase = -1;
    if (Iva == 0) clase = 0;
    // A class left at 0 is one not configured: an exempt line stays exempt.
    for (int k = 1; k <= 5; ++k)
        if (Iva != 0 && Iva == Tasas[k - 1]) clase = k;
    return clase;
}

void RecalculoCompras::RecalculaTotales(double Documento, const std::array<double, 5>& Tasas) {
    // The lines come first so that the class sums below read the classes this walk has just
    // written in the same transaction.
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& tr) {
        RecorreLineas(tr, Documento, [&Tasas](fb::DataSet& ds) {
            const int clase = ClaseDeTasa(ds.fieldByName(QStringLiteral("Iva")).asFloat(), Tasas);
            fb::Field& tipo = ds.fieldByName(QStringLiteral("TipoIva"));
            // On an unknown rate (-1), or a class already right, there is nothing to write and the
            // row is cancelled.
            if (clase < 0 || tipo.asString().trimmed() == QString::number(clase)) return false;
            tipo.setString(QString::number(clase));
            return true;
        });
        // The per-class sums of every class, 0 to 5, from the lines as they now stand.
        double importes[6] = {};
        double total = 0;
        {
            fb::Statement s(tr.database(), &tr);
            s.setSql(QStringList{QStringLiteral("select z(TipoIva) as TipoIva, Importe from LinCompras"),
                                 QStringLiteral(" where Documento = :InDocumento ")});
            s.param(QStringLiteral("InDocumento")).setDouble(Documento);
            for (s.execQuery(); !s.eof(); s.next()) {
                // A null class counts as 0 and a null amount as 0. A class outside 0 to 5 adds to
                // the total but to no class sum: lines of 100 in class 2, 50 in class 0 and 30 in
                // class 7 give Importes 180, Importe2 100 and Importe0 50.
                const int k = s.field(0).isNull() ? 0 : s.field(0).asInteger();
                const double importe = s.field(1).isNull() ? 0 : s.field(1).asDouble();
                total += importe;
                if (k >= 0 && k <= 5) importes[k] += importe;
            }
            s.close();
        }
        // Discounts, bases, per-class totals, VAT amounts, Totales and Liquido are zeroed so that
        // nothing stale reaches the procedure. Only the amounts and the rates are set from here.
        QStringList sets{QStringLiteral("Importes = :InImportes")};
        for (const char* c : {"DtoGeneral", "DtoProntoPago", "Base", "Total"})
            for (int k = 0; k <= 5; ++k) sets << QStringLiteral("%1%2 = 0").arg(QLatin1String(c)).arg(k);
        for (int k = 1; k <= 5; ++k) sets << QStringLiteral("Iva%1 = 0").arg(k);
        sets << QStringLiteral("Totales = 0") << QStringLiteral("Liquido = 0");
        for (int k = 0; k <= 5; ++k) sets << QStringLiteral("Importe%1 = :InImporte%1").arg(k);
        for (int k = 1; k <= 5; ++k) sets << QStringLiteral("TIva%1 = :InIva%1").arg(k);
        fb::Statement u(tr.database(), &tr);
        u.setSql(QStringList{QStringLiteral("update TotCompras"),
                             QStringLiteral("   set ") + sets.join(QStringLiteral(", ")),
                             QStringLiteral(" where Documento = :InDocumento")});
        u.param(QStringLiteral("InImportes")).setDouble(total);
        for (int k = 0; k <= 5; ++k) u.param(QStringLiteral("InImporte%1").arg(k)).setDouble(importes[k]);
        // TIva1 to TIva5 take the configured rates, whatever the lines hold.
        for (int k = 1; k <= 5; ++k) u.param(QStringLiteral("InIva%1").arg(k)).setDouble(Tasas[k - 1]);
        u.param(QStringLiteral("InDocumento")).setDouble(Documento);
        u.execQuery();
        u.close();
        CalculaTotales(tr, Documento);
    });
}

void RecalculoCompras::AjustaIva(double Documento, double Reducido, double General) {
    TDMFactu& dm = m_.DMFactu();
    fb::runWrite(dm.DataFactu, [&](fb::Transaction& tr) {
        // Every line is posted. Lines of other classes keep their rate, but CalculaLineaCompras
        // still works out each line's amounts again.
        RecorreLineas(tr, Documento, [&](fb::DataSet& ds) {
            const QString tipo = ds.fieldByName(QStringLiteral("TipoIva")).asString().trimmed();
            if (tipo == QLatin1String("1")) ds.fieldByName(QStringLiteral("Iva")).setFloat(Reducido);
            if (tipo == QLatin1String("2")) ds.fieldByName(QStringLiteral("Iva")).setFloat(General);
            dm.CalculaLineaCompras(ds);
            return true;
        });
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringList{QStringLiteral("update TotCompras"),
                             QStringLiteral("   set TIva1 = :InIva1, TIva2 = :InIva2"),
                             QStringLiteral(" where Documento = :InDocumento")});
        s.param(QStringLiteral("InIva1")).setDouble(Reducido);
        s.param(QStringLiteral("InIva2")).setDouble(General);
        s.param(QStringLiteral("InDocumento")).setDouble(Documento);
        s.execQuery();
        s.close();
        CalculaTotales(tr, Documento);
    });
}

QString RecalculoCompras::PromptAjuste(const QString& Albaran, const QString& Entrada) {
    // Both parts are trimmed and joined with one space. With no entry, the text ends in that
    // space.
    return Albaran.trimmed() + u' ' + Entrada.trimmed();
}

double RecalculoCompras::AjusteActual(const QString& Albaran, const QString& Entrada, const QString& Periodo) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select Max( Ajuste ) as Ajuste from TotCompras TC, CabCompras CC"),
                         QStringLiteral(" where CC.") + PorNumero(Entrada),
                         QStringLiteral("   and CC.Periodo = :InPeriodo"),
                         QStringLiteral("   and TC.Documento = CC.Documento")});
    s.param(QStringLiteral("InNumero")).setString(Numero(Albaran, Entrada));
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    // When no header matches, or every adjustment is null, the proposal is 0. Max runs over the
    // joined rows, so when an entry's headers hold different values the highest is proposed.
    const double ajuste = s.eof() || s.field(0).isNull() ? 0 : s.field(0).asDouble();
    s.close();
    return ajuste;
}

void RecalculoCompras::AjustaImporte(const QString& Albaran, const QString& Entrada, const QString& Periodo,
                                     double Ajuste) {
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& tr) {
        fb::Statement s(tr.database(), &tr);
        // Every header of a grouped entry, not only one.
        s.setSql(QStringList{QStringLiteral("update TotCompras TC"), QStringLiteral("  set Ajuste = :InAjuste"),
                             QStringLiteral(" where TC.Documento in ( select Documento from CabCompras"),
                             QStringLiteral("                          where ") + PorNumero(Entrada),
                             QStringLiteral("                            and Periodo = :InPeriodo )")});
        s.param(QStringLiteral("InAjuste")).setDouble(Ajuste);
        s.param(QStringLiteral("InNumero")).setString(Numero(Albaran, Entrada));
        s.param(QStringLiteral("InPeriodo")).setString(Periodo);
        s.execQuery();
        s.close();
    });
    // Logged only after runWrite returns, so a failed write is never reported as an adjustment.
    qCInfo(lcNegocio, "Ajuste %.2f en %s", Ajuste, qUtf8Printable(Numero(Albaran, Entrada)));
}
