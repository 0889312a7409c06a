// What the posting benchmarks share: the journal rows the program wrote, written again with the
// bills' marks by a plain isql script (one commit) on the copy of the company, and both sides
// compared.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "bench/EmpresaNueva.h"
#include "bench/SentenciasMotor.h"

namespace bench {

inline QString TextoSql(const fb::Value& v) {
    return v.isNull() ? QStringLiteral("null") : "'" + v.asString().replace("'", "''") + "'";
}

inline QString ImporteSql(const fb::Value& v) {
    return v.isNull() ? QStringLiteral("null") : QString::number(v.asDouble(), 'f', 2);
}

// The journal rows the program wrote, as the engine's own statements.
inline QStringList ApuntesEscritos(fb::Attachment& db) {
    QStringList filas;
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(
        "select Primario, Departamento, Asiento, Codigo, Denominacion, Factura, Fecha, Periodo, FechaAsiento, "
        "Concepto, Observaciones, ContraPartida, Coste, Debe, Haber from Apuntes order by Primario");
    for (s.execQuery(); !s.eof(); s.next())
        filas << QString(
                     "insert into Apuntes( Primario, Departamento, Asiento, Codigo, Denominacion, Factura, Fecha, "
                     "Periodo, FechaAsiento, Concepto, Observaciones, ContraPartida, Coste, Debe, Haber ) values( "
                     "gen_id( GeApunte, 1 ), %1, %2, %3, %4, %5, %6, %7, '2026-03-04', %8, %9, %10, %11, %12, %13 );")
                     .arg(s.field(1).asInteger())
                     .arg(TextoSql(s.field(2)), TextoSql(s.field(3)), TextoSql(s.field(4)), TextoSql(s.field(5)),
                          TextoSql(s.field(6)), TextoSql(s.field(7)))
                     .arg(s.field(9).isNull() ? QStringLiteral("null") : QString::number(s.field(9).asInteger()))
                     .arg(TextoSql(s.field(10)), TextoSql(s.field(11)))
                     .arg(s.field(12).isNull() ? QStringLiteral("null") : QString::number(s.field(12).asInteger()))
                     .arg(ImporteSql(s.field(13)), ImporteSql(s.field(14)));
    s.close();
    return filas;
}

// The program's journal (lineas lines) against the same rows and one mark per bill (marca, with %1
// for bills 1 to efectos) from isql on the copy: prints isql's time and the ratio to programa's
// seconds. True when the program's journal balances and isql wrote as many lines.
inline bool ComparaAsiento(EmpresaNueva& empresa, double programa, int lineas, int efectos, const QString& marca) {
    fb::Attachment& db = empresa.db();
    db.connect();
    QStringList filas = ApuntesEscritos(db);
    for (int e = 1; e <= efectos; ++e) filas << marca.arg(e);
    filas << "commit;";
    const double descuadrePrograma = Decimal(db, "select sum( z(Debe) ) - sum( z(Haber) ) from Apuntes");
    db.disconnect();
    const double isql = Isql(empresa.Copia(), EscribeScript(empresa.Fichero("asiento.sql"), filas)) / 1e9;
    fb::Attachment otra;
    empresa.Conecta(otra, empresa.Copia());
    const qint64 lineasIsql = Numero(otra, "select count(*) from Apuntes");
    otra.disconnect();
    std::printf(
        "isql-fb, las mismas %lld líneas y %d marcas en una transacción: %.3f s; el programa tarda %.2f veces "
        "lo del motor\n",
        static_cast<long long>(lineasIsql), efectos, isql, isql > 0 ? programa / isql : 0.0);
    const bool cuadra = std::fabs(descuadrePrograma) < 0.005 && lineasIsql == lineas;
    if (!cuadra) std::fprintf(stderr, "El asiento no cuadra (%.2f) o las líneas no coinciden\n", descuadrePrograma);
    return cuadra;
}

}  // namespace bench
