/*
 * Writes one Mensajes row for each user of the production level, then runs the PrMensaje procedure
 * once per row written. The transaction overload does the reads and the inserts, reusing one
 * statement for every recipient. The attachment overload wraps that work in its own guard and
 * commits it. Only then does it run PrMensaje, each call in a short transaction of its own.
 */
#include "ClienteServidor/Facturacion/negocio/comun/MensajesProduccion.h"

#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace MensajesProduccion {

QString NivelProduccion() { return QStringLiteral("Producción"); }

QString TextoAviso(const QString& Linea) {
    return QStringLiteral("Pedidos\r\n") + Linea + QStringLiteral("\r\n");
}

int EnviaAProduccion(fb::Transaction& t, const QString& Linea, qint32 Usuario) {
    const auto remitente = filas::Consulta(t,
                                           {QStringLiteral("select Denominacion from Usuarios"),
                                            QStringLiteral(" where CodigoUsuarios = :InCodigoUsuario")},
                                           {{QStringLiteral("InCodigoUsuario"), fb::Value(Usuario)}});
    // An unknown sender leaves NombreOrigen empty instead of failing.
    const QString nombreOrigen = remitente.empty() ? QString() : remitente.front().T("DENOMINACION");
    // The level is compared as text with NivelProduccion(). When no user has that level, nothing
    // is inserted and 0 is returned.
    const auto destinos = filas::Consulta(
        t, {QStringLiteral("select CodigoUsuarios, Denominacion from Usuarios"), QStringLiteral(" where Nivel = :InNivel")},
        {{QStringLiteral("InNivel"), fb::Value(NivelProduccion())}});
    const QString texto = TextoAviso(Linea);
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{
        QStringLiteral("Insert Into Mensajes( Primario, Origen, Destino, NemoTecnico, Leido, NombreOrigen, "
                       "NombreDestino, Mensaje )"),
        QStringLiteral("            Values( Gen_Id( GeMensaje, 1 ), :InOrigen, :InDestino, :InNemoTecnico, :InLeido, "
                       ":InNombreOrigen, :InNombreDestino, :InMensaje )")});
    // Every parameter is set again on each pass. Primario comes from the GeMensaje generator, so
    // each row gets its own key.
    for (const filas::Fila& d : destinos) {
        s.param(QStringLiteral("InOrigen")).setInteger(Usuario);
        s.param(QStringLiteral("InDestino")).setInteger(d.V("CODIGOUSUARIOS").asInteger());
        s.param(QStringLiteral("InNemoTecnico")).setString(QStringLiteral("Pedidos"));
        // Not read yet: no time at all.
        s.param(QStringLiteral("InLeido")).setNull();
        // Names are cut to 20 characters; for example, a 25-character name keeps its first 20.
        s.param(QStringLiteral("InNombreOrigen")).setString(nombreOrigen.left(20));
        s.param(QStringLiteral("InNombreDestino")).setString(d.T("DENOMINACION").left(20));
        s.param(QStringLiteral("InMensaje")).setString(texto);
        s.execQuery();
        s.close();
    }
    return static_cast<int>(destinos.size());
}

int EnviaAProduccion(fb::Attachment& Db, const QString& Linea, qint32 Usuario) {
    int enviados = 0;
    {
        fb::TransactionGuard g(Db);
        enviados = EnviaAProduccion(g.transaction(), Linea, Usuario);
        g.commit();
    }
    // The procedure runs only after the message rows are committed, once per recipient, so
    // stations answering it can already read their row.
    for (int i = 0; i < enviados; ++i) {
        fb::TransactionGuard g(Db);
        fb::Statement s(&Db, &g.transaction());
        s.setSql(QStringLiteral("execute procedure PrMensaje"));
        s.execQuery();
        s.close();
        g.commit();
    }
    return enviados;
}

}  // namespace MensajesProduccion
