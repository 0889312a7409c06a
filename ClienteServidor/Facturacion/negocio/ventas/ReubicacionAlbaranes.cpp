// Moving notes between periods and renumbering them: the list's statement, the neighbouring years
// and the two writes, each in one transaction.
#include "ClienteServidor/Facturacion/negocio/ventas/ReubicacionAlbaranes.h"

#include <algorithm>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

// Refusals handed back as they are: MueveAlbaranes returns the first when the target is not a
// neighbouring period, and PrimerNumero puts the second in TRenumeracion::Error for a badly formed
// answer.
const QString ReubicacionAlbaranes::kPeriodoIncorrecto = QStringLiteral("Periodo de Destino No Correcto ...");
const QString ReubicacionAlbaranes::kPrimerAlbaranIncorrecto = QStringLiteral("Primer Albarán No Correcto ...");

namespace {

// The width that Numero pads numbers to, which also caps the answer's length in PrimerNumero.
// kUltimo is the largest number five digits hold, and Renumera refuses any run that would pass it.
constexpr int kDigitos = 5;
constexpr qint64 kUltimo = 99999;

// The same rows the list shows, those this user marked, in its order.
std::vector<double> Marcados(fb::Transaction& tr, const QString& Periodo, qint32 Usuario) {
    // The extra condition repeats SentenciaSinFacturar's "has a delivery note or a ticket" test.
    // Documento is added to the order so that rows with equal Albaran always come in the same
    // sequence, and Renumera hands out numbers in that sequence.
    SentenciaSQL c;
    c << QStringLiteral("   and ( TrimM( Albaran ) <> ''") << QStringLiteral("         or TrimM( Ticket ) <> '' )");
    return DocumentosVentas::Marcados(tr, Periodo, Usuario, c, QStringLiteral("Order by Periodo, Albaran, Documento"));
}

// Serie "A" and n 12 give "A00012". rightJustified pads but never cuts, so callers keep n at or
// below kUltimo.
QString Numero(const QString& Serie, qint64 n) { return Serie + QString::number(n).rightJustified(kDigitos, u'0'); }

}  // namespace

QString ReubicacionAlbaranes::AlbaranExistente(const QString& Albaran) {
    return QStringLiteral("El Albarán ") + Albaran + QStringLiteral(" ya Existe en el Periodo ...");
}

QString ReubicacionAlbaranes::SerieAgotada(const QString& Serie) {
    return QStringLiteral("No Quedan Albaranes en la Serie ") + Serie + QStringLiteral(" para Renumerar ...");
}

// Uninvoiced means Factura is null or blank. The row must carry either a delivery note number or a
// ticket number.
SentenciaSQL ReubicacionAlbaranes::SentenciaSinFacturar(const QString& Periodo) {
    SentenciaSQL q;
    q << QStringLiteral("select * from CabVentas")
      << QStringLiteral(" where ( Factura is null or TrimM( Factura ) = '' )")
      << QStringLiteral("   and ( TrimM( Albaran ) <> ''") << QStringLiteral("         or TrimM( Ticket ) <> '' )")
      << QStringLiteral("   and Periodo = :InPeriodo") << QStringLiteral("Order by Periodo, Albaran");
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return q;
}

// Only a trimmed length of exactly four counts as a year. Any other period gives an empty string,
// which MueveAlbaranes never accepts as a target.
QString ReubicacionAlbaranes::PeriodoAnterior(const QString& Periodo) {
    return Periodo.trimmed().size() == 4 ? FuncionesFechas::AnoAnterior(Periodo) : QString();
}

QString ReubicacionAlbaranes::PeriodoSiguiente(const QString& Periodo) {
    return Periodo.trimmed().size() == 4 ? FuncionesFechas::AnoSiguiente(Periodo) : QString();
}

QString ReubicacionAlbaranes::MueveAlbaranes(fb::Attachment& db, const QString& Periodo, const QString& Destino,
                                             bool MoverStock, qint32 Usuario, int* Movidos) {
    // Reset first, so that a refusal returned before any write still reports zero moved.
    if (Movidos) *Movidos = 0;
    const QString destino = Destino.trimmed();
    // The empty check must come first: for a period that is not a year both neighbours are empty,
    // and an empty destino would otherwise match them. The refusal is returned before any
    // transaction is opened.
    if (destino.isEmpty() || (destino != PeriodoAnterior(Periodo) && destino != PeriodoSiguiente(Periodo)))
        return kPeriodoIncorrecto;
    int movidos = 0;
    // The count is reset at the top of the body, so that if runWrite runs the body again it does
    // not add to an earlier run's count.
    fb::runWrite(db, [&](fb::Transaction& tr) {
        movidos = 0;
        // Both updates are prepared once and executed again for each document, with only their
        // parameters changed.
        fb::Statement lineas(tr.database(), &tr), cabecera(tr.database(), &tr);
        lineas.setSql(QStringList{QStringLiteral("update LinVentas"), QStringLiteral("set Periodo = :InPeriodo"),
                                  QStringLiteral("where Documento = :InDocumento")});
        cabecera.setSql(QStringList{QStringLiteral("update CabVentas"),
                                    QStringLiteral("set Periodo = :InPeriodo, Seleccion = 0"),
                                    QStringLiteral("where Documento = :InDocumento")});
        // The marks are read inside the same transaction that moves the rows. The lines move
        // first, and only with MoverStock. The header move also sets Seleccion to 0.
        for (double d : Marcados(tr, Periodo, Usuario)) {
            if (MoverStock) {
                lineas.param(QStringLiteral("InPeriodo")).setString(destino);
                lineas.param(QStringLiteral("InDocumento")).setDouble(d);
                lineas.execQuery();
            }
            cabecera.param(QStringLiteral("InPeriodo")).setString(destino);
            cabecera.param(QStringLiteral("InDocumento")).setDouble(d);
            cabecera.execQuery();
            ++movidos;
        }
    });
    // Logged only once runWrite has returned, with the final count.
    qCInfo(lcNegocio, "%d albaranes de %s pasados a %s (%s stock)", movidos, qUtf8Printable(Periodo),
           qUtf8Printable(destino), MoverStock ? "con" : "sin");
    if (Movidos) *Movidos = movidos;
    return QString();
}

TRenumeracion ReubicacionAlbaranes::PrimerNumero(const QString& Respuesta) {
    const QString t = Respuesta.trimmed().toUpper();
    TRenumeracion r;
    // A series and at least one digit; no more than a number holds.
    if (t.size() < 2 || t.size() > 1 + kDigitos) {
        r.Error = kPrimerAlbaranIncorrecto;
        return r;
    }
    // Only the characters after the first must be digits; the series character can be anything,
    // uppercased. At most five digits, so toLongLong cannot overflow.
    for (const QChar c : t.mid(1))
        if (!c.isDigit()) {
            r.Error = kPrimerAlbaranIncorrecto;
            return r;
        }
    // "a0012" becomes "A00012".
    r.Primero = Numero(t.left(1), t.mid(1).toLongLong());
    return r;
}

QString ReubicacionAlbaranes::Renumera(fb::Attachment& db, const QString& Periodo, const QString& Primero,
                                       qint32 Usuario, int* Renumerados) {
    if (Renumerados) *Renumerados = 0;
    const TRenumeracion primero = PrimerNumero(Primero);
    // A malformed answer is refused before any transaction opens.
    if (!primero.Error.isEmpty()) return primero.Error;
    const QString serie = primero.Primero.left(1);
    const qint64 desde = primero.Primero.mid(1).toLongLong();
    QString rechazo;
    int hechos = 0;
    fb::runWrite(db, [&](fb::Transaction& tr) {
        // Both results are reset at the top of the body, so a repeated run starts clean.
        rechazo.clear();
        hechos = 0;
        const std::vector<double> notas = Marcados(tr, Periodo, Usuario);
        // With no marked notes, nothing is written, the count stays 0, no refusal is given and
        // nothing is logged.
        if (notas.empty()) return;
        // From 99990 with 12 notes, the last number would be 100001, which is past 99999, so the
        // run is refused.
        if (desde + qint64(notas.size()) - 1 > kUltimo) {
            rechazo = SerieAgotada(serie);
            return;
        }
        // Every number must be free of the notes that are not renumbered now.
        fb::Statement s(tr.database(), &tr);
        s.setSql(QStringList{QStringLiteral("select Documento from CabVentas"),
                             QStringLiteral(" where Albaran = :InAlbaran"),
                             QStringLiteral("   and Periodo = :InPeriodo")});
        // Every target number is checked before anything is written, so a clash leaves the period
        // untouched. A note that already holds one of the new numbers is itself among the marked
        // notes and does not count as a clash. The loop stops at the first clash, and each query
        // is closed before it is run again.
        for (size_t i = 0; i < notas.size() && rechazo.isEmpty(); ++i) {
            const QString n = Numero(serie, desde + qint64(i));
            s.param(QStringLiteral("InAlbaran")).setString(n);
            s.param(QStringLiteral("InPeriodo")).setString(Periodo);
            for (s.execQuery(); !s.eof(); s.next())
                if (std::find(notas.begin(), notas.end(), s.field(0).asDouble()) == notas.end()) {
                    rechazo = AlbaranExistente(n);
                    break;
                }
            s.close();
        }
        if (!rechazo.isEmpty()) return;
        // The checked statement is reused for the update, only after every check has passed.
        s.setSql(QStringList{QStringLiteral("Update CabVentas"), QStringLiteral("Set Albaran = :InAlbaran"),
                             QStringLiteral("where Documento = :InDocumento")});
        // notas[i] receives desde + i, so the list order fixes which note gets which number.
        for (size_t i = 0; i < notas.size(); ++i) {
            s.param(QStringLiteral("InAlbaran")).setString(Numero(serie, desde + qint64(i)));
            s.param(QStringLiteral("InDocumento")).setDouble(notas[i]);
            s.execQuery();
        }
        // The marks are cleared inside the same transaction, so they stay if the renumbering
        // fails.
        DocumentosVentas::Actual().LimpiaMarcas(tr, Periodo, Usuario);
        hechos = int(notas.size());
    });
    // Logged only when notes were actually renumbered without a refusal.
    if (rechazo.isEmpty() && hechos > 0)
        qCInfo(lcNegocio, "%d albaranes de %s renumerados desde %s", hechos, qUtf8Printable(Periodo),
               qUtf8Printable(primero.Primero));
    if (Renumerados) *Renumerados = hechos;
    return rechazo;
}
