/*
 * Looks up complements and additives for counter work lines in Articulos and writes them into
 * Tickets. The list readers share one helper. It opens a read-only transaction, lets the caller
 * bind parameters and returns trimmed code and name pairs. A complement goes into the first empty
 * one of five text slots of an existing line, while an additive becomes a new line of its own.
 * Each write runs in one transaction that commits only when the write has gone through.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/Complementos.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace Complementos {

namespace {

using negocio::kSoloLectura;

// Parametros runs after setSql and before execQuery, so it can bind the query's named parameters.
// Columns 0 and 1 must be the code and the name.
std::vector<TArticuloPagina> Articulos(fb::Attachment& db, const QStringList& sql,
                                       const std::function<void(fb::Statement&)>& Parametros) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    Parametros(s);
    std::vector<TArticuloPagina> r;
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back({s.field(0).asString().trimmed(), s.field(1).asString().trimmed()});
    s.close();
    t.commit();
    return r;
}

}  // namespace

int Grupo(fb::Attachment& db, const QString& Articulo) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select Aduana as Complemento from Articulos"),
                         QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
    s.param(QStringLiteral("InCodigoArticulos")).setString(Articulo.trimmed());
    s.execQuery();
    bool ok = false;
    // ok stays false unless toInt parses, so a missing article, a null or text such as "A1" all
    // give 0, while "07" gives 7.
    const int grupo = s.eof() || s.field(0).isNull() ? 0 : s.field(0).asString().trimmed().toInt(&ok);
    s.close();
    t.commit();
    return ok ? grupo : 0;
}

std::vector<TArticuloPagina> DelGrupo(fb::Attachment& db, int Grupo) {
    return Articulos(db,
                     {QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                      QStringLiteral("where Aduana = :InComplemento"),
                      QStringLiteral("and TrimM(Estadistica) = :InEsComplemento")},
                     [&](fb::Statement& s) {
                         // The group is bound as text in its plain decimal form, so 7 is bound as
                         // "7".
                         s.param(QStringLiteral("InComplemento")).setString(QString::number(Grupo));
                         s.param(QStringLiteral("InEsComplemento")).setString(QStringLiteral("Si"));
                     });
}

QString Denominacion(fb::Attachment& db, const QString& Articulo) {
    fb::TransactionGuard t(db, kSoloLectura);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("select Denominacion from Articulos"),
                         QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
    s.param(QStringLiteral("InCodigoArticulos")).setString(Articulo.trimmed());
    s.execQuery();
    const QString d = s.eof() ? QString() : s.field(0).asString().trimmed();
    s.close();
    t.commit();
    return d;
}

bool AplicaComplemento(fb::Attachment& db, double Primario, const QString& Nombre) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select Complemento1, Complemento2, Complemento3, Complemento4, Complemento5"),
                         QStringLiteral("from Tickets where Primario = :InPrimario")});
    s.param(QStringLiteral("InPrimario")).setDouble(Primario);
    s.execQuery();
    int libre = 0;
    // Stops at the first null or blank slot. A missing row leaves libre at 0. Example: slots 1 and
    // 2 filled and slot 3 blank gives libre 3.
    for (int i = 0; !s.eof() && i < 5 && libre == 0; ++i)
        if (s.field(i).isNull() || s.field(i).asString().trimmed().isEmpty()) libre = i + 1;
    s.close();
    // Returns without committing, so the guard's transaction writes nothing.
    if (libre == 0) return false;
    TLineaTrabajo cambios;
    // Only the chosen slot is set in cambios, with the name cut to 30 characters. The other
    // members keep their defaults.
    std::optional<QString>* campos[] = {&cambios.Complemento1, &cambios.Complemento2, &cambios.Complemento3,
                                        &cambios.Complemento4, &cambios.Complemento5};
    *campos[libre - 1] = Nombre.left(30);
    LineasTrabajo::Actualiza(g.transaction(), Primario, cambios);
    g.commit();
    return true;
}

std::vector<TArticuloPagina> Aditivos(fb::Attachment& db) {
    return Articulos(db,
                     {QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                      QStringLiteral("where Producto = :InAditivo"), QStringLiteral("and TrimM( Visible ) <> 'No'"),
                      QStringLiteral("and TrimM( Obsoleto ) <> 'Si'"), QStringLiteral("order by Peso")},
                     [](fb::Statement& s) { s.param(QStringLiteral("InAditivo")).setString(kAditivo); });
}

double AplicaAditivo(fb::Attachment& db, const TDestinoLinea& Destino, const QString& Articulo, const QString& Nombre) {
    fb::TransactionGuard g(db);
    fb::Transaction& t = g.transaction();
    TLineaTrabajo l;
    // The key is taken inside the same transaction that inserts the line.
    l.Primario = EscrituraTicket::NuevaClaveTicket(t);
    l.Documento = Destino.Documento;
    l.Articulo = Articulo.trimmed();
    l.Denominacion = QStringLiteral("con ") + Nombre.left(30);
    l.Unidades = 1;
    l.Mesa = Destino.Mesa;
    l.Caja = Destino.Caja;
    // At a table the line takes the diners the table's lines already have; at the bar none.
    if (Destino.Mesa != 0) l.Comensales = LineasTrabajo::ComensalesMesa(t, Destino.Documento, Destino.Mesa);
    // Returns the key that Inserta gives back for the new line.
    const double primario = LineasTrabajo::Inserta(t, l);
    g.commit();
    return primario;
}

}  // namespace Complementos
