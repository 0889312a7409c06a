/*
 * Keeps the table layout as Configuracion rows, one per table item. CodigoItem holds the
 * uppercased name, and ValorItem holds a comma list of room, name, geometry, label, caption and
 * shape. Valor writes that list and DeValor reads it back in the same field order, so the two must
 * change together. Carga reads the rows starting with the table prefix, Guarda updates or inserts
 * by user and item, Borra deletes by prefix, and SiguienteNumero proposes the next number. The
 * Guarda overload that takes a transaction lets callers store a table inside their own write.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/DisposicionMesas.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace DisposicionMesas {

namespace {

using negocio::kSoloLectura;

}  // namespace

// Pads with a zero and keeps the last two characters: 7 gives "07", 12 gives "12" and 123 gives
// "23".
QString NombreMesa(int n) { return QLatin1String(kPrefijo) + (QStringLiteral("0") + QString::number(n)).right(2); }

int NumeroDeNombre(const QString& nombre) {
    // The two digits after the prefix: a longer item of the same table still gives its number.
    const QString prefijo = QLatin1String(kPrefijo);
    // A name without the prefix gives its last two characters. Text that is not a number gives 0.
    return (nombre.startsWith(prefijo) ? nombre.mid(prefijo.size(), 2) : nombre.right(2)).toInt();
}

QString Valor(const TMesaDispuesta& m) {
    // This order is the index order that DeValor reads: 0 room, 1 name, 2 to 5 Left, Top, Height
    // and Width, 6 label, 7 caption, 8 shape.
    return QStringList{m.Sala,
                       m.Nombre,
                       QString::number(m.Left),
                       QString::number(m.Top),
                       QString::number(m.Height),
                       QString::number(m.Width),
                       m.Etiqueta,
                       m.Caption,
                       m.Circulo ? QStringLiteral("Circle") : QStringLiteral("Rectangle")}
        .join(QLatin1Char(','));
}

bool DeValor(const QString& valor, TMesaDispuesta& m) {
    const QStringList f = valor.split(QLatin1Char(','));
    // An empty room field rejects the row, and Carga then skips it.
    if (f.value(0).isEmpty()) return false;
    m.Sala = f[0];
    // From here on, reading stops at the first missing or non-integer field and still returns
    // true, leaving the rest of m as it was. For example, "Sala1" fills only Sala.
    if (f.size() < 2) return true;
    m.Numero = NumeroDeNombre(f[1]);
    m.Nombre = f[1];
    int* destino[] = {&m.Left, &m.Top, &m.Height, &m.Width};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int v = f.value(2 + i).trimmed().toInt(&ok);
        if (!ok) return true;
        *destino[i] = v;
    }
    if (f.size() < 7) return true;
    m.Etiqueta = f[6];
    if (f.size() > 7) m.Caption = f[7];
    if (f.size() > 8) {
        // Any shape text other than these two words leaves Circulo unchanged.
        if (f[8] == QLatin1String("Circle"))
            m.Circulo = true;
        else if (f[8] == QLatin1String("Rectangle"))
            m.Circulo = false;
    }
    return true;
}

std::vector<TMesaDispuesta> Carga(fb::Attachment& db) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    // Reads the rows of every Usuario, in CodigoItem order.
    s.setSql(QStringList{QStringLiteral("Select CodigoItem, ValorItem from Configuracion"),
                         QStringLiteral("where CodigoItem starting with :InMesa"),
                         QStringLiteral("Order By CodigoItem")});
    s.param(QStringLiteral("InMesa")).setString(QLatin1String(kPrefijo));
    std::vector<TMesaDispuesta> mesas;
    for (s.execQuery(); !s.eof(); s.next()) {
        const fb::Value& v = s.field(QStringLiteral("ValorItem"));
        TMesaDispuesta m;
        if (!v.isNull() && DeValor(v.asString(), m)) mesas.push_back(m);
    }
    s.close();
    t.commit();
    return mesas;
}

void Guarda(fb::Attachment& db, const std::vector<TMesaDispuesta>& mesas) {
    fb::TransactionGuard t(db);
    Guarda(t.transaction(), mesas);
    t.commit();
}

// Uses the caller's transaction and does not commit. The key is the name cut to 50 characters and
// uppercased, so saving a table again replaces its row for the same user.
void Guarda(fb::Transaction& t, const std::vector<TMesaDispuesta>& mesas) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update or insert into Configuracion( Usuario, CodigoItem, ValorItem )"),
                         QStringLiteral("       values( :InUsuario, :InItem, :InValor )"),
                         QStringLiteral("       matching( Usuario, CodigoItem )")});
    for (const TMesaDispuesta& m : mesas) {
        s.param(QStringLiteral("InUsuario")).setString(QLatin1String(kUsuario));
        s.param(QStringLiteral("InItem")).setString(m.Nombre.left(50).toUpper());
        s.param(QStringLiteral("InValor")).setString(Valor(m));
        s.execQuery();
        s.close();
    }
}

int Borra(fb::Attachment& db, int numero) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("delete from Configuracion"),
                         QStringLiteral("where CodigoItem starting with :InMesa")});
    // Deletes every item whose code starts with the name NombreMesa gives, including longer items
    // of the same table. Returns the count of rows removed.
    s.param(QStringLiteral("InMesa")).setString(NombreMesa(numero));
    s.execQuery();
    const int n = s.rowsAffected();
    s.close();
    t.commit();
    return n;
}

int SiguienteNumero(fb::Attachment& db) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select max( CodigoItem ) as CodigoItem from Configuracion"),
                         QStringLiteral(" where CodigoItem containing 'MESATACTIL' ")});
    s.execQuery();
    const fb::Value& v = s.field(QStringLiteral("CodigoItem"));
    const int ultimo = v.isNull() ? 0 : NumeroDeNombre(v.asString().trimmed());
    s.close();
    t.commit();
    // The highest code is a text maximum, which the two-digit padding keeps in numeric order. With
    // no row the result is 1, and after 99 it wraps to 0.
    return (ultimo + 1) % 100;
}

}  // namespace DisposicionMesas
