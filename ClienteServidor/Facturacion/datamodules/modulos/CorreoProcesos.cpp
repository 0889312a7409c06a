// The mail queue (table Correo, attachments in the picture store under kind "Correos") and the
// synchronisation rows (table Sincroniza) through which warehouses take over master changes.
#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/REMail.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/CorreoProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/GraficosProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Columns and values pair one to one. The key is bound from the caller: GrabaCorreo passes the COD
// that SPNuevoCorreo returns.
const QStringList kAltaCorreo = {
    QStringLiteral("insert into Correo( Primario, Naturaleza, Nemotecnico,"),
    QStringLiteral("                    FechaCreacion, FechaEnvio, Origen,"),
    QStringLiteral("                    Destino, Copia, Asunto, Texto, Vigencia, Adjunto1, Nombre )"),
    QStringLiteral("            values( :InPrimario, :InNaturaleza, :InNemotecnico,"),
    QStringLiteral("                    :InFechaCreacion, :InFechaEnvio, :InOrigen,"),
    QStringLiteral(
        "                    :InDestino, :InCopia, :InAsunto, :InTexto, :InVigencia, :InAdjunto1, :InNombre )")};

// Binds exactly the parameter names of kAltaCorreo, so the one assigning lambda in GrabaCorreo
// serves both modes.
const QStringList kCambioCorreo = {
    QStringLiteral("update Correo"),
    QStringLiteral("set Naturaleza = :InNaturaleza, Nemotecnico = :InNemotecnico,"),
    QStringLiteral("    FechaCreacion = :InFechaCreacion, FechaEnvio = :InFechaEnvio, Origen = :InOrigen,"),
    QStringLiteral("    Destino = :InDestino, Copia = :InCopia, Asunto = :InAsunto, Texto = :InTexto, "),
    QStringLiteral("    Vigencia = :InVigencia, Adjunto1 = :InAdjunto1, Nombre = :InNombre"),
    QStringLiteral("where Primario = :InPrimario")};

// Primario comes from the generator GeSincroniza inside the statement, so GrabaSincroniza binds no
// key and each row of one change gets its own key.
const QStringList kSincroniza = {
    QStringLiteral("insert into Sincroniza( Primario, Origen, Destino, Operacion,"),
    QStringLiteral("                            Tabla, Codigo )"),
    QStringLiteral("                values( Gen_Id( GeSincroniza, 1 ), :InOrigen, :InDestino, :InOperacion,"),
    QStringLiteral("                            :InTabla, :InCodigo )")};

// Runs the statement on the dataset's internal statement and commits; a failure rolls back
// and reaches the caller.
template <typename Asigna>
void EjecutaYConfirma(TIBDataGet& conjunto, const QStringList& sql, Asigna asigna) {
    conjunto.PreparaSQL();
    fb::TransactionGuard escritura(conjunto.TRSQLInterno);
    conjunto.IBSQLInterno.setSql(sql);
    // Parameters are assigned only after setSql, since the :In names belong to the text just set.
    // The callback must not commit; the guard does.
    asigna(conjunto.IBSQLInterno);
    conjunto.IBSQLInterno.execQuery();
    // An exception from asigna or execQuery skips this commit and leaves the write to the guard.
    escritura.commit();
}

}  // namespace

CorreoProcesos::CorreoProcesos(ModulosDatos& Aplicacion, GraficosProcesos& Graficos)
    : aplicacion_(Aplicacion), graficos_(Graficos) {}

qint64 CorreoProcesos::GrabaCorreo(const TREMail& Correo, quint8 Modo, const QStringList* Ficheros) {
    // Checked before any file is read or any key is asked of the server, so a bad Modo leaves
    // nothing behind.
    if (Modo != 2 && Modo != 3) throw fb::Error(QStringLiteral("Modo de grabación de correo no válido: %1").arg(Modo));
    fb::Value cuerpo;
    // An empty path leaves cuerpo a default fb::Value, which the Texto column receives as is.
    // Otherwise the whole file goes in as raw bytes.
    if (!Correo.Texto.isEmpty()) {
        QFile f(Correo.Texto);
        if (!f.open(QIODevice::ReadOnly))
            throw fb::Error(QStringLiteral("No se puede abrir el fichero ") + Correo.Texto);
        cuerpo = fb::Value(f.readAll());
    }
    qint64 clave = Correo.Primario;
    // The new key is fetched before the attachments because they are filed under it; e.g. COD
    // 1234.0 gives clave 1234 and pictures under "1234".
    if (Modo == 3) {
        TProcedimiento& nuevo = aplicacion_.DMProcesosConta().SPNuevoCorreo;
        nuevo.Ejecuta();
        clave = qRound64(nuevo.Salida(QStringLiteral("COD")).asDouble());
    }
    fb::Value adjunto;
    // A null or empty list keeps adjunto default, and Adjunto1 is written that way in both modes.
    if (Ficheros && !Ficheros->isEmpty()) {
        for (const QString& fichero : *Ficheros)
            // A mail that claims attachments it does not have would be sent short.
            if (!graficos_.GrabaGrafico(QStringLiteral("Correos"), QString::number(clave), false, fichero))
                throw fb::Error(QStringLiteral("No se ha Podido Adjuntar el Fichero ") + fichero);
        // The marker is set only once every file is stored; the first failed file throws before
        // the statement runs.
        adjunto = fb::Value(QStringLiteral("Ficheros"));
    }
    EjecutaYConfirma(aplicacion_.DMTablas().FCorreo, Modo == 3 ? kAltaCorreo : kCambioCorreo, [&](fb::Statement& s) {
        s.param(QStringLiteral("InPrimario")).setInteger(static_cast<qint32>(clave));
        s.param(QStringLiteral("InNaturaleza")).setString(Correo.Naturaleza);
        s.param(QStringLiteral("InNemotecnico")).setString(Correo.Nemotecnico);
        s.param(QStringLiteral("InFechaCreacion")).setString(Correo.FechaCreacion);
        s.param(QStringLiteral("InFechaEnvio")).setString(Correo.FechaEnvio);
        s.param(QStringLiteral("InOrigen")).setString(Correo.Origen);
        s.param(QStringLiteral("InDestino")).setString(Correo.Destino);
        s.param(QStringLiteral("InCopia")).setString(Correo.Copia);
        s.param(QStringLiteral("InAsunto")).setString(Correo.Asunto);
        s.param(QStringLiteral("InTexto")).setValue(cuerpo);
        s.param(QStringLiteral("InVigencia")).setInteger(Correo.Vigencia);
        s.param(QStringLiteral("InAdjunto1")).setValue(adjunto);
        // Nombre is written empty in both modes.
        s.param(QStringLiteral("InNombre")).setString(QString());
    });
    // In Modo 2 this is Correo.Primario as given.
    return clave;
}

void CorreoProcesos::GrabaSincroniza(const TSincroniza& Datos) {
    auto graba = [&](qint32 origen, qint32 destino) {
        EjecutaYConfirma(aplicacion_.DMTablas().FSincroniza, kSincroniza, [&](fb::Statement& s) {
            s.param(QStringLiteral("InOrigen")).setInteger(origen);
            s.param(QStringLiteral("InDestino")).setInteger(destino);
            s.param(QStringLiteral("InOperacion")).setString(Datos.Operacion);
            s.param(QStringLiteral("InTabla")).setString(Datos.Tabla);
            s.param(QStringLiteral("InCodigo")).setString(Datos.Codigo);
        });
    };
    // The first warehouse passes its changes on to every warehouse, its own number included.
    if (Datos.Origen == 1) {
        // With NumeroAlmacenes 3 this writes rows (1,1), (1,2) and (1,3), each in its own
        // transaction, and Datos.Destino is not used. With 0 no row is written. A failure on row 2
        // leaves row 1 committed.
        for (qint32 destino = 1; destino <= TAp().NumeroAlmacenes; ++destino) graba(1, destino);
    } else {
        // Any other origin writes its single row with the caller's Destino.
        graba(Datos.Origen, Datos.Destino);
    }
}
