/*
 * Reads and writes the diner count of a table. Pon keeps the count in two places within one
 * transaction: the table's layout row, whose caption shows the number, and the Comensales column
 * of the table's Tickets rows. Actuales reads the count back from those rows. The two clear
 * functions reset only the Tickets column and leave captions untouched.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ComensalesMesa.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ComensalesMesa {

int Actuales(fb::Attachment& db, int Mesa) {
    fb::TransactionGuard t(db, negocio::kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral(
                             "select Max( Comensales ) as Comensales, Count( Primario ) as Contador from Tickets"),
                         QStringLiteral(" where Mesa = :InMesa")});
    s.param(QStringLiteral("InMesa")).setInteger(Mesa);
    s.execQuery();
    const fb::Value& v = s.field(QStringLiteral("Comensales"));
    // Max over no rows still returns one row, holding a null, so a table without lines gives 0.
    // The line count is selected but not read.
    const int d = v.isNull() ? 0 : v.asInteger();
    s.close();
    t.commit();
    return d;
}

bool HayQuePreguntar(bool ComensalesTPV, const QString& Caption, bool Pedidos) {
    // A caption that trims to no number counts as empty: "" or "abc" give 0 and ask. " 4 " gives 4
    // and asks only when Pedidos.
    return ComensalesTPV && (Caption.trimmed().toInt() == 0 || Pedidos);
}

// Format 'g' with 15 digits drops a zero fraction: 4.0 shows as "4" and 2.5 as "2.5".
QString Texto(double Comensales) { return QString::number(Comensales, 'g', 15); }

void Pon(fb::Attachment& db, TMesaDispuesta& Mesa, double Comensales) {
    // Works on a copy, so the caller's Mesa changes only after the commit has succeeded.
    TMesaDispuesta nueva = Mesa;
    nueva.Caption = Texto(Comensales);
    fb::TransactionGuard t(db);
    DisposicionMesas::Guarda(t.transaction(), {nueva});
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("update Tickets"), QStringLiteral("   set Comensales = :InComensales"),
                         QStringLiteral(" where Mesa = :InMesa")});
    // The lines take the count converted to int, which drops any fraction.
    s.param(QStringLiteral("InComensales")).setInteger(int(Comensales));
    s.param(QStringLiteral("InMesa")).setInteger(Mesa.Numero);
    s.execQuery();
    s.close();
    t.commit();
    Mesa = nueva;
}

void BorraTodos(fb::Attachment& db) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    // There is no where clause, so this reaches every Tickets row of every table and till.
    s.setSql(QStringList{QStringLiteral("update Tickets"), QStringLiteral("   set Comensales = 0")});
    s.execQuery();
    s.close();
    t.commit();
}

void BorraMesa(fb::Attachment& db, int Mesa) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("update Tickets"), QStringLiteral("   set Comensales = 0"),
                         QStringLiteral("  where Mesa = :InMesaActiva")});
    s.param(QStringLiteral("InMesaActiva")).setInteger(Mesa);
    s.execQuery();
    s.close();
    t.commit();
}

}  // namespace ComensalesMesa
