/*
 * Keeps an article's drawing as one row of Graficos, found by the kind TipoGrafico and the article
 * code in Descripcion. Busca builds the look-up that Graba and Extrae share. Graba reads the whole
 * file before opening its transaction, then inserts a row or updates the one found, and commits.
 * Extrae reads the content in a transaction that is only read and writes the file after that
 * transaction has closed. Borra deletes the matching rows in a committed transaction of its own.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/PlanosArticulo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/EjecutaSentencia.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/FicherosEjecutables.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace PlanosArticulo {

namespace {

// The select shared by Graba and Extrae. Both use only its first row, so a second row for the same
// kind and article is never read.
SentenciaSQL Busca(const QString& articulo) {
    SentenciaSQL s;
    s << QStringLiteral("select * from Graficos") << QStringLiteral(" where TipoGrafico = :InTipoGrafico")
      << QStringLiteral("   and Descripcion = :InDescripcion");
    s.Parametro(QStringLiteral("InTipoGrafico"), fb::Value(TipoGrafico()));
    s.Parametro(QStringLiteral("InDescripcion"), fb::Value(articulo));
    return s;
}

}  // namespace

QString TipoGrafico() { return QStringLiteral("PlanoPro"); }

bool Graba(fb::Attachment& Db, const QString& Articulo, const QString& Fichero, QString* Error) {
    QFile f(Fichero);
    const QByteArray datos = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    // When open fails, isOpen is false. When a file opens but its read fails, isOpen is still
    // true, so the error code is checked as well. An empty but readable file passes and is stored
    // with empty content.
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        if (Error) *Error = QStringLiteral("No se puede leer el fichero ") + Fichero;
        return false;
    }
    f.close();
    // Only the bare name is kept, so a path typed with folders never reaches the database.
    const QString nombre = core::NombreBase(Fichero);

    // The file has already been read at this point, so an unreadable file returns before any
    // transaction exists.
    fb::TransactionGuard g(Db);
    fb::Statement s(&Db, &g.transaction());
    AsignaSentencia(s, Busca(Articulo));
    s.execQuery();
    const bool hay = !s.eof();
    // Primario is copied before the close, because the same statement is reused for the write.
    const fb::Value primario = hay ? s.field(QStringLiteral("Primario")) : fb::Value();
    s.close();

    SentenciaSQL escribe;
    if (!hay) {
        // A new row takes its key from the generator GeGraficos. The kind and the article are
        // bound only here, because an update keeps the row's own values.
        escribe << QStringLiteral("Insert into Graficos( Primario, TipoGrafico, Descripcion, Grafico, NombreFichero )")
                << QStringLiteral(
                       "              Values( Gen_Id( GeGraficos, 1 ), :InTipoGrafico, :InDescripcion, "
                       ":InGrafico, :InNombreFichero )");
        escribe.Parametro(QStringLiteral("InTipoGrafico"), fb::Value(TipoGrafico()));
        escribe.Parametro(QStringLiteral("InDescripcion"), fb::Value(Articulo));
    } else {
        escribe << QStringLiteral("update Graficos")
                << QStringLiteral("Set Grafico = :InGrafico, NombreFichero = :InNombreFichero")
                << QStringLiteral("where Primario = :InPrimario");
        // An update finds its row by primary key alone, so it changes the very row the look-up
        // returned.
        escribe.Parametro(QStringLiteral("InPrimario"), primario);
    }
    escribe.Parametro(QStringLiteral("InGrafico"), fb::Value(datos));
    escribe.Parametro(QStringLiteral("InNombreFichero"), fb::Value(nombre));
    AsignaSentencia(s, escribe);
    s.execQuery();
    s.close();
    // The write is kept only by this commit. An fb::Error thrown by either statement leaves this
    // function before it is reached.
    g.commit();
    return true;
}

bool Extrae(fb::Attachment& Db, const QString& Articulo, const QString& Carpeta, QString& Ruta, QString* Error) {
    Ruta.clear();
    QByteArray datos;
    QString guardado;
    {
        fb::TransactionGuard lectura(Db);  // a read: rolled back on the way out
        fb::Statement s(&Db, &lectura.transaction());
        AsignaSentencia(s, Busca(Articulo));
        s.execQuery();
        // When the article has no drawing, the result is true with Ruta empty, since it was
        // cleared above. The guard closes as the function returns.
        if (s.eof()) return true;
        // The bytes and the name are copied inside the block, so the file is written with no
        // transaction held open.
        datos = s.field(QStringLiteral("Grafico")).asBytes();
        guardado = s.field(QStringLiteral("NombreFichero")).asString();
        s.close();
    }
    // A stored name with folders ("../../x", "C:\\x") is written by its last piece only.
    const QString nombre = core::NombreBase(guardado);
    if (nombre.isEmpty()) {
        if (Error) *Error = QStringLiteral("El Plano de %1 no tiene Nombre de Fichero ...").arg(Articulo);
        return false;
    }
    const QString ruta = QDir(Carpeta).filePath(nombre);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit()) {
        if (Error) *Error = QStringLiteral("No se puede grabar el fichero ") + ruta;
        return false;
    }
    Ruta = ruta;
    return true;
}

// Removes every row of this kind and article. An article without a drawing deletes nothing and
// raises no error.
void Borra(fb::Attachment& Db, const QString& Articulo) {
    SentenciaSQL s;
    s << QStringLiteral("delete from Graficos") << QStringLiteral(" where TipoGrafico = :InTipoGrafico")
      << QStringLiteral("   and Descripcion = :InDescripcion");
    s.Parametro(QStringLiteral("InTipoGrafico"), fb::Value(TipoGrafico()));
    s.Parametro(QStringLiteral("InDescripcion"), fb::Value(Articulo));
    fb::TransactionGuard g(Db);
    EjecutaSentencia(Db, g.transaction(), s);
    g.commit();
}

}  // namespace PlanosArticulo
