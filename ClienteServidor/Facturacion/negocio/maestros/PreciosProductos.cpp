/*
 * Moves the first rate (Tarifa1) of VProducto between the database and text lines of the form
 * code;rate. Export is Lineas followed by Guarda. Import is Lee followed by Recupera. Guarda and
 * Lee touch only the file, and Lineas and Recupera only the database, so a caller can check or
 * edit the lines in between. Recupera applies all its updates in one transaction, committed after
 * the last line.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/PreciosProductos.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace PreciosProductos {

QString NombreFichero() { return QStringLiteral("Productos.Txt"); }

QStringList Lineas(fb::Attachment& Db) {
    fb::TransactionGuard lectura(Db);  // a read: rolled back on the way out
    fb::Statement s(&Db, &lectura.transaction());
    s.setSql(QStringList{QStringLiteral("select CodigoProducto, Tarifa1 from VProducto"),
                         QStringLiteral(" where coalesce(Visible,'') <> 'No' "),
                         QStringLiteral("   and coalesce(Obsoleto,'') <> 'Si' ")});
    s.execQuery();
    QStringList lineas;
    for (; !s.eof(); s.next()) {
        const fb::Value tarifa = s.field(1);
        // The code is trimmed and a null rate is written as "0". For example, product "P1" with no
        // rate gives "P1;0".
        lineas << s.field(0).asString().trimmed() + u';' + (tarifa.isNull() ? QStringLiteral("0") : tarifa.asString());
    }
    s.close();
    return lineas;
}

bool Guarda(const QStringList& Lineas, const QString& Fichero, QString* Error) {
    // Latin-1, the database's own character set, and the line ends of the files of old.
    QByteArray datos;
    // toLatin1 turns each character outside Latin-1 into '?', so such codes do not come back
    // unchanged.
    for (const QString& l : Lineas) datos += l.toLatin1() + "\r\n";
    QSaveFile f(Fichero);
    if (f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size() && f.commit()) return true;
    if (Error) *Error = QStringLiteral("No se puede grabar el fichero ") + Fichero;
    return false;
}

bool Lee(const QString& Fichero, QStringList& Lineas, QString* Error) {
    QFile f(Fichero);
    const QByteArray datos = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        if (Error) *Error = QStringLiteral("No se puede leer el fichero ") + Fichero;
        return false;
    }
    // UTF-8 is tried first. A single invalid sequence makes the whole file decode again as
    // Latin-1; pure ASCII reads the same either way.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(datos);
    if (utf8.hasError()) texto = QString::fromLatin1(datos);
    // CRLF must be replaced before a lone CR. Done the other way round, each CRLF would turn into
    // two newlines and leave an empty line between records.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    Lineas = texto.split(u'\n');
    // For "A;1\r\nB;2\r\n", the split gives "A;1", "B;2" and a trailing "", and that last entry is
    // dropped. An empty file gives one empty line, which Recupera skips.
    if (texto.endsWith(u'\n')) Lineas.removeLast();
    return true;
}

int Recupera(fb::Attachment& Db, const QStringList& Lineas) {
    fb::TransactionGuard g(Db);
    int aplicadas = 0;
    int numero = 0;
    for (const QString& linea : Lineas) {
        // The count includes skipped lines, so an error names the line's real place in the file.
        ++numero;
        // A line with no ';' is read entirely as the code, with an empty rate.
        const QString codigo = linea.section(u';', 0, 0).trimmed();
        if (codigo.isEmpty()) continue;
        const double tarifa = FuncionesTexto::TextoToReal(linea.section(u';', 1, 1));
        // A refused rate leaves the loop before the commit, so none of the earlier updates is
        // kept.
        core::CompruebaImporte(tarifa, QStringLiteral("Tarifa1"), QStringLiteral("Línea %1").arg(numero));
        SentenciaSQL s;
        s << QStringLiteral("update VProducto") << QStringLiteral("   set Tarifa1 = :InTarifa1")
          << QStringLiteral(" where CodigoProducto = :InCodigoProducto");
        s.Parametro(QStringLiteral("InTarifa1"), fb::Value(tarifa));
        s.Parametro(QStringLiteral("InCodigoProducto"), fb::Value(codigo));
        fb::Statement q(&Db, &g.transaction());
        AsignaSentencia(q, s);
        q.execQuery();
        q.close();
        // The count is of lines with a code, not of rows changed. A code that matches no product
        // still counts.
        ++aplicadas;
    }
    g.commit();
    return aplicadas;
}

}  // namespace PreciosProductos
