/*
 * Gathers what the amount tests share. It keeps a fixed list of doubles that are not amounts,
 * built once on the first call. It takes a snapshot of the sales, stock and order tables as text
 * rows in a stable order, so two snapshots compare row for row. It also runs one parameterised
 * write, committed in its own transaction.
 */
#include "tests/support/ImportesPrueba.h"

#include <QtNumeric>
#include <limits>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace pruebas {

const std::vector<ImporteMalo>& ImportesMalos() {
    // A function-local static: the list is built on the first call and the returned reference
    // stays valid for the rest of the run.
    static const std::vector<ImporteMalo> malos = {{"NaN", qQNaN()},
                                                   {"inf", std::numeric_limits<double>::infinity()},
                                                   {"-inf", -std::numeric_limits<double>::infinity()},
                                                   {"1e300", 1e300},
                                                   {"demasiadas cifras", 12345678901234567.0}};
    return malos;
}

FilasTexto FotoImportes(fb::Attachment& db) {
    FilasTexto f;
    // Each table is ordered by its key, so two snapshots of unchanged data give the same rows in
    // the same order whatever order the server stores them in.
    for (const char* sql :
         {"select * from CabVentas order by Documento", "select * from LinVentas order by Primario",
          "select * from TotVentas order by Documento", "select * from Stocks order by Periodo",
          "select * from CabPedidosVentas order by Documento", "select * from LinPedidosVentas order by Primario"})
        for (const std::string& fila : Textos(db, QString::fromLatin1(sql))) f.push_back(fila);
    return f;
}

void ConValor(fb::Attachment& db, const QString& sql, double valor) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    // The value goes in as a double parameter, not as text inside the SQL, so a NaN or an infinity
    // reaches the server as a number.
    s.param(QStringLiteral("V")).setDouble(valor);
    s.execQuery();
    s.close();
    t.commit();
}

}  // namespace pruebas
