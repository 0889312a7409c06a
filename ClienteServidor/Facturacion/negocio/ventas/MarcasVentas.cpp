// The marks a user puts on sales headers to pick them for a run (Seleccion holds the user's code),
// cleared when the run or its window is done with them.
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

// Clears the marks only of the rows of this period that carry this user's code, setting Seleccion
// back to 0, so other users' marks stay in place; it runs in the caller's transaction, whose end
// decides whether the clearing stays.
void DocumentosVentas::LimpiaMarcas(fb::Transaction& t, const QString& Periodo, qint32 Usuario) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update CabVentas"), QStringLiteral(" set Seleccion = 0"),
                         QStringLiteral(" where Seleccion = :InUsuario"),
                         QStringLiteral("   and Periodo = :InPeriodo")});
    s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
}

// The same clearing in a transaction of its own on DataFactu, committed straight after the update.
void DocumentosVentas::LimpiaMarcas(const QString& Periodo, qint32 Usuario) {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);
    LimpiaMarcas(g.transaction(), Periodo, Usuario);
    g.commit();
}

// Returns the keys (Documento) of the headers of the period that this user marked and that have no
// invoice number yet. A null Factura and a blank one both count as having none.
std::vector<double> DocumentosVentas::Marcados(fb::Transaction& t, const QString& Periodo, qint32 Usuario,
                                               const SentenciaSQL& Condiciones, const QString& Orden) {
    SentenciaSQL q;
    // Condiciones is placed after the invoice test and before the period test, and Orden at the
    // very end, both as raw text. Condiciones must therefore continue the where clause (for
    // example by starting with "and"), and Orden must be an order clause or empty.
    q << QStringLiteral("select Documento from CabVentas")
      << QStringLiteral(" where ( Factura is null or TrimM( Factura ) = '' )") << Condiciones
      << QStringLiteral("   and Periodo = :InPeriodo") << QStringLiteral("   and Seleccion = :InUsuario") << Orden;
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    q.Parametro(QStringLiteral("InUsuario"), fb::Value(qint64(Usuario)));
    fb::Statement s(t.database(), &t);
    AsignaSentencia(s, q);
    std::vector<double> r;
    // The keys come back in the row order of the statement, so with an empty Orden the order is
    // whatever the database returns.
    for (s.execQuery(); !s.eof(); s.next()) r.push_back(s.field(0).asDouble());
    s.close();
    return r;
}
