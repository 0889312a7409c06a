/*
 * Answers a pending handheld request by its label. The first exact match is found, and a reply row
 * goes into Mensajes from the user to that request's Origen, keyed from generator GeMensaje, with
 * empty names and null Leido and Mensaje. The request is erased only after the commit, so an
 * exception from the insert or the commit leaves it pending.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/MensajesPDA.h"

#include <QStringList>
#include <algorithm>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace MensajesPDA {

bool Responde(fb::Attachment& db, std::vector<TMensajePDA>& Pendientes, const QString& Etiqueta, qint32 Usuario) {
    const auto m = std::find_if(Pendientes.begin(), Pendientes.end(),
                                [&](const TMensajePDA& p) { return p.Nemotecnico == Etiqueta; });
    if (m == Pendientes.end()) return false;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{
        QStringLiteral("Insert Into Mensajes( Primario, Origen, Destino, NemoTecnico, Leido, NombreOrigen, "
                       "NombreDestino, Mensaje, Ordenador )"),
        QStringLiteral("Values( Gen_Id( GeMensaje, 1 ), :InOrigen, :InDestino, :InNemoTecnico, :InLeido, "
                       ":InNombreOrigen, :InNombreDestino, :InMensaje, :InOrdenadorBarra )")});
    s.param(QStringLiteral("InOrigen")).setInteger(Usuario);
    s.param(QStringLiteral("InDestino")).setInteger(m->Origen);
    // The reply carries the label cut to 20 characters, even though a request's label can be
    // longer.
    s.param(QStringLiteral("InNemoTecnico")).setString(m->Nemotecnico.left(20));
    s.param(QStringLiteral("InLeido")).setNull();
    s.param(QStringLiteral("InNombreOrigen")).setString(QString());
    s.param(QStringLiteral("InNombreDestino")).setString(QString());
    s.param(QStringLiteral("InMensaje")).setNull();
    s.param(QStringLiteral("InOrdenadorBarra")).setString(QStringLiteral("Ba"));
    s.execQuery();
    g.commit();
    // Answered: the request goes only once the reply is stored.
    Pendientes.erase(m);
    return true;
}

}  // namespace MensajesPDA
