/*
 * Lists, marks and moves a period's pending purchase delivery notes to the previous or next
 * period. Pending means Entrada is blank and Albaran is not. Marks live in CabCompras.Seleccion as
 * the code of the user who set them: CambiaMarcas toggles them, and MueveAlbaranes moves only the
 * notes marked by the given user. Writes run inside fb::runWrite lambdas. MueveAlbaranes clears
 * its outputs at the start of each run, checks every marked note against the target period, and
 * only then updates any lines and headers.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ReubicacionCompras.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ReubicacionAlbaranes.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

// One marked note: its key and its trimmed number.
struct Marcada {
    double Documento = 0;
    QString Albaran;
};

// This runs inside the move's own transaction, so the notes checked are the same notes later
// moved. They come ordered by number, then by key.
std::vector<Marcada> Marcadas(fb::Transaction& tr, const QString& Periodo, qint32 Usuario) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{QStringLiteral("select Documento, Albaran from CabCompras"),
                         QStringLiteral(" where TrimM( Entrada ) = ''"),
                         QStringLiteral("   and TrimM( Albaran ) <> ''"), QStringLiteral("   and Periodo = :InPeriodo"),
                         QStringLiteral("   and Seleccion = :InUsuario"),
                         QStringLiteral("Order by Periodo, Albaran, Documento")});
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
    std::vector<Marcada> r;
    // The positional fields follow the select list: 0 is Documento and 1 is Albaran.
    for (s.execQuery(); !s.eof(); s.next()) r.push_back({s.field(0).asDouble(), s.field(1).asString().trimmed()});
    s.close();
    return r;
}

}  // namespace

SentenciaSQL ReubicacionCompras::SentenciaSinFacturar(const QString& Periodo) {
    SentenciaSQL q;
    // The same pending filter as the move, but with every column and without the user condition,
    // so the list shows all users' notes.
    q << QStringLiteral("select * from CabCompras") << QStringLiteral(" where TrimM( Entrada ) = ''")
      << QStringLiteral("   and TrimM( Albaran ) <> ''") << QStringLiteral("   and Periodo = :InPeriodo")
      << QStringLiteral("Order by Periodo, Albaran");
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return q;
}

void ReubicacionCompras::CambiaMarcas(fb::Attachment& db, const std::vector<double>& Documentos, qint32 Usuario) {
    fb::runWrite(db, [&](fb::Transaction& tr) {
        fb::Statement s(tr.database(), &tr);
        // A Seleccion for which Z gives non-zero becomes null; otherwise the note takes the user's
        // code. For example, a note marked 5 that user 3 toggles becomes unmarked, not marked 3.
        s.setSql(QStringList{QStringLiteral("update CabCompras"),
                             QStringLiteral(
                                 "   set Seleccion = iif( Z( Seleccion ) <> 0, null, cast( :InUsuario as integer ) )"),
                             QStringLiteral(" where Documento = :InDocumento")});
        for (double d : Documentos) {
            // The parameters are rebound for each document, and all updates share one transaction.
            // An empty list executes nothing.
            s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
            s.param(QStringLiteral("InDocumento")).setDouble(d);
            s.execQuery();
        }
    });
}

QString ReubicacionCompras::MueveAlbaranes(fb::Attachment& db, const QString& Periodo, const QString& Destino,
                                           qint32 Usuario, int* Movidos) {
    // Zeroed first, so a refusal on the period reports 0 moved.
    if (Movidos) *Movidos = 0;
    const QString destino = Destino.trimmed();
    // After trimming, the target must equal the period just before or just after Periodo.
    // Otherwise the call is refused without touching the database.
    if (destino.isEmpty() || (destino != ReubicacionAlbaranes::PeriodoAnterior(Periodo) &&
                              destino != ReubicacionAlbaranes::PeriodoSiguiente(Periodo)))
        return ReubicacionAlbaranes::kPeriodoIncorrecto;
    QString rechazo;
    int movidos = 0;
    fb::runWrite(db, [&](fb::Transaction& tr) {
        // Outputs are reset at the start of each run, so a repeated run does not carry over a
        // refusal or a count.
        rechazo.clear();
        movidos = 0;
        const std::vector<Marcada> notas = Marcadas(tr, Periodo, Usuario);
        fb::Statement existe(tr.database(), &tr), lineas(tr.database(), &tr), cabecera(tr.database(), &tr);
        existe.setSql(QStringList{QStringLiteral("select 1 from CabCompras"),
                                  QStringLiteral(" where Albaran = :InAlbaran"),
                                  QStringLiteral("   and Periodo = :InPeriodo")});
        // Every note is checked before any update is made, so a clash on any number leaves all
        // notes in place.
        for (const Marcada& n : notas) {
            existe.param(QStringLiteral("InAlbaran")).setString(n.Albaran);
            existe.param(QStringLiteral("InPeriodo")).setString(destino);
            existe.execQuery();
            const bool hay = !existe.eof();
            existe.close();
            if (hay) {
                // The refusal names the first clashing number in number order; returning ends the
                // run before any update.
                rechazo = ReubicacionAlbaranes::AlbaranExistente(n.Albaran);
                return;
            }
        }
        lineas.setSql(QStringList{QStringLiteral("update LinCompras"), QStringLiteral("set Periodo = :InPeriodo"),
                                  QStringLiteral("where Documento = :InDocumento")});
        cabecera.setSql(QStringList{QStringLiteral("update CabCompras"),
                                    QStringLiteral("set Periodo = :InPeriodo, Seleccion = 0"),
                                    QStringLiteral("where Documento = :InDocumento")});
        // Each note's lines, then its header, get the target period, and the header's Seleccion is
        // set to 0, which clears the mark.
        for (const Marcada& n : notas) {
            for (fb::Statement* s : {&lineas, &cabecera}) {
                s->param(QStringLiteral("InPeriodo")).setString(destino);
                s->param(QStringLiteral("InDocumento")).setDouble(n.Documento);
                s->execQuery();
            }
            ++movidos;
        }
    });
    // The log line is written only when there is no refusal. It is also written with a count of 0
    // when the user had no marked notes.
    if (rechazo.isEmpty())
        qCInfo(lcNegocio, "%d albaranes de compra de %s pasados a %s", movidos, qUtf8Printable(Periodo),
               qUtf8Printable(destino));
    if (Movidos) *Movidos = movidos;
    return rechazo;
}
