/*
 * Extrae reads one joined query over the order header, its lines, their articles and the customer
 * in a reading transaction, and turns each row into a file line of "ALIAS_COLUMN|value#" items;
 * Escribe then stores those lines. Recupera reads such a file, groups consecutive lines by
 * CV_Documento, and inserts a fresh header and fresh lines for each group in one transaction that
 * is committed only at the end. Items and Valor parse a file line for both directions.
 * ColumnasDeItems turns the items of one prefix into table columns, checked against the receiving
 * database's own columns. Column names come from the database or the file and are spliced into SQL
 * text only after Identificador accepts them.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/DocumentoPedidosExt.h"

#include <algorithm>

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasEnteras.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace DocumentoPedidosExt {

namespace {

// A queried table and the prefix its columns carry in the file. The prefix is also the table's
// alias in Extrae's FROM clause, so the two must change together.
struct Alias {
    const char* Tabla;
    const char* Prefijo;
};
constexpr Alias kAlias[] = {
    {"CabPedidosVentas", "CV"}, {"LinPedidosVentas", "LV"}, {"Articulos", "AR"}, {"VClientes", "VC"}};

// Accepts only a letter followed by letters, digits, "_" or "$". A column name cannot be sent as a
// parameter, so any name spliced into SQL text must pass this check.
bool Identificador(const QString& n) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return re.match(n).hasMatch();
}

// Tries the bytes as UTF-8. On any decoding error it reads all of them as Latin-1 instead, so
// texts in either encoding can be read.
QString Decodifica(const QByteArray& datos) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(datos);
    if (utf8.hasError()) texto = QString::fromLatin1(datos);
    return texto;
}

// The stored text of a budget item, its lines; empty when there is none.
QStringList TextoGrafico(fb::Transaction& t, const QString& Tipo, const QString& Descripcion) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("select Grafico from Graficos"),
                         QStringLiteral("where TipoGrafico = :InTipoGrafico"),
                         QStringLiteral("  and Descripcion = :InDescripcion"), QStringLiteral("order by Primario")});
    s.param(QStringLiteral("InTipoGrafico")).setString(Tipo);
    s.param(QStringLiteral("InDescripcion")).setString(Descripcion);
    s.execQuery();
    // Only the first row in Primario order is read; no row gives an empty list.
    if (s.eof()) return {};
    const fb::Value v = s.field(0);
    QString texto = v.isBytes() ? Decodifica(v.asBytes()) : v.asString();
    s.close();
    // Breaks are normalised before splitting. For example, "a\r\nb\r\n" becomes "a\nb\n" and
    // splits into "a", "b" and "". The trailing empty piece is then dropped, leaving two lines.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    if (texto.endsWith(QLatin1Char('\n'))) lineas.removeLast();
    return lineas;
}

// The columns of the table that the file's items of the prefix fill, the first of each name; a
// name the table lacks stops the reading.
filas::Columnas ColumnasDeItems(const std::vector<Item>& items, const QString& Prefijo,
                                const std::vector<filas::ColumnaTabla>& tabla, const QString& NombreTabla) {
    filas::Columnas c;
    QSet<QString> vistas;
    const QString p = Prefijo + QLatin1Char('_');
    for (const auto& [nombre, valor] : items) {
        // Prefix matching ignores case. With prefix "CV", the item "cv_Cliente" gives the column
        // "CLIENTE", upper-cased to compare with the table's names.
        if (!nombre.startsWith(p, Qt::CaseInsensitive)) continue;
        const QString columna = nombre.mid(p.size()).toUpper();
        // A repeated name keeps only its first value; later ones are skipped before the table is
        // checked.
        if (vistas.contains(columna)) continue;
        vistas.insert(columna);
        const auto it = std::find_if(tabla.begin(), tabla.end(),
                                     [&](const filas::ColumnaTabla& x) { return x.Nombre == columna; });
        // An unknown or unsafe name throws here, and Recupera lets the exception escape before its
        // commit.
        if (it == tabla.end() || !Identificador(columna))
            throw fb::Error(QStringLiteral("El Campo ") + nombre + QStringLiteral(" no Existe en ") + NombreTabla +
                            QStringLiteral(" ..."));
        // Empty text is no value in a column that is not text.
        if (valor.isEmpty() && !it->EsTexto()) c.emplace_back(columna, fb::Value());
        else c.emplace_back(columna, fb::Value(valor));
    }
    return c;
}

// True when any header, of whichever document, already holds this quote number.
bool ExistePresupuesto(fb::Transaction& t, const QString& Presupuesto) {
    return !filas::Consulta(t,
                            {QStringLiteral("select Presupuesto from CabPedidosVentas"),
                             QStringLiteral(" where Presupuesto = :InPresupuesto")},
                            {{QStringLiteral("InPresupuesto"), fb::Value(Presupuesto)}})
                .empty();
}

}  // namespace

QString NombreFichero() { return QStringLiteral("PedidosVentas.Ext"); }
QString TextoConfirmaExtraer() {
    return QStringLiteral("Esta Ud. Seguro de Extraer el Documento Referenciado en la Cabecera ...");
}
QString TextoConfirmaRecuperar() {
    return QStringLiteral("Esta Ud. Seguro de Recibir en Documento Referenciado en la Cabecera ...");
}

// Splits on "#" and keeps the text after the first "|" as the value, so a value may itself hold a
// further "|". A piece with no "|" is dropped, such as the empty one after a line's final "#".
std::vector<Item> Items(const QString& Linea) {
    std::vector<Item> items;
    for (const QString& pieza : Linea.split(QLatin1Char('#'))) {
        const qsizetype barra = pieza.indexOf(QLatin1Char('|'));
        if (barra < 0) continue;
        items.emplace_back(pieza.left(barra), pieza.mid(barra + 1));
    }
    return items;
}

QString Valor(const std::vector<Item>& items, const QString& Nombre) {
    for (const auto& [nombre, valor] : items)
        if (nombre.compare(Nombre, Qt::CaseInsensitive) == 0) return valor;
    return QString();
}

TExtraccion Extrae(fb::Attachment& Db, double Documento, int Tipo) {
    fb::TransactionGuard lectura(Db);
    fb::Transaction& t = lectura.transaction();
    // Every column of the four tables is selected as PREFIX_COLUMN. Each entry ends in a comma, so
    // the fixed DocumentoGeneral column closes the list.
    QStringList sql{QStringLiteral("select ")};
    for (const Alias& a : kAlias) {
        const QString prefijo = QLatin1String(a.Prefijo);
        for (const filas::ColumnaTabla& c : filas::ColumnasDe(t, QLatin1String(a.Tabla))) {
            if (!Identificador(c.Nombre)) throw fb::Error(QStringLiteral("Nombre de columna no válido: ") + c.Nombre);
            sql << prefijo + QLatin1Char('.') + c.Nombre + QStringLiteral(" AS ") + prefijo + QLatin1Char('_') +
                       c.Nombre + QLatin1Char(',');
        }
    }
    // A line joins every article matching its article, product or budget-item code, so one order
    // line can come out as several rows. Recupera drops those repeats by LV_Primario.
    sql << QStringLiteral("CV.Documento as DocumentoGeneral")
        << QStringLiteral("from CabPedidosVentas CV, LinPedidosVentas LV, Articulos AR, VClientes VC")
        << QStringLiteral("where CV.Documento = :InDocumento") << QStringLiteral("  and CV.Documento = LV.Documento")
        << QStringLiteral("  and CV.CLiente = VC.CodigoCuentas")
        << QStringLiteral("  and (     LV.Articulo = AR.CodigoArticulos")
        << QStringLiteral("        or  LV.Producto = AR.CodigoArticulos")
        << QStringLiteral("        or  LV.Partida = AR.CodigoArticulos )");
    fb::Statement s(&Db, &t);
    s.setSql(sql);
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    TExtraccion r;
    struct Partida {
        QString Codigo, Primario;
    };
    std::vector<Partida> partidas;
    while (!s.eof()) {
        QString linea;
        QString partida, primario;
        for (int i = 0; i < s.fieldCount(); ++i) {
            // The item is named by the alias, not the bare column name, which gives the file its
            // prefixed names.
            const QString nombre = s.columns()[i].alias;
            const QString valor = s.field(i).asString();
            // A value holding a separator or a line break would split wrongly on reading. Such a
            // value stops the whole extraction before anything is written.
            if (valor.contains(QLatin1Char('|')) || valor.contains(QLatin1Char('#')) ||
                valor.contains(QLatin1Char('\r')) || valor.contains(QLatin1Char('\n')))
                throw fb::Error(QStringLiteral("El Campo ") + nombre +
                                QStringLiteral(" Contiene \"|\", \"#\" o Saltos de Línea, Imposible Extraer el "
                                               "Documento ..."));
            linea += nombre + QLatin1Char('|') + valor + QLatin1Char('#');
            if (nombre.compare(QLatin1String("LV_PARTIDA"), Qt::CaseInsensitive) == 0) partida = valor.trimmed();
            if (nombre.compare(QLatin1String("LV_PRIMARIO"), Qt::CaseInsensitive) == 0) primario = valor.trimmed();
        }
        r.Lineas << linea;
        // A row without a budget item adds nothing to the texts.
        if (!partida.isEmpty()) partidas.push_back({partida, primario});
        s.next();
    }
    s.close();
    // The stored texts of the budget items are shown, not written.
    for (const Partida& p : partidas) {
        QStringList texto;
        // Kind 3 reads the "PartidaDoc" text keyed by the line's key. Kind 2 tries three kinds
        // keyed by the budget-item code, and the last non-empty one wins. Any other kind gets no
        // text.
        if (Tipo == 3) {
            texto = TextoGrafico(t, QStringLiteral("PartidaDoc"), p.Primario);
        } else if (Tipo == 2) {
            for (const char* tipo : {"Partidas", "PartidasIn", "PartidasFr"}) {
                const QStringList leido = TextoGrafico(t, QLatin1String(tipo), p.Codigo);
                if (!leido.isEmpty()) texto = leido;
            }
        }
        // Appending a list adds its lines one by one, so an empty text adds nothing.
        r.Textos << texto;
    }
    return r;
}

void Escribe(const QString& Ruta, const QStringList& Lineas) {
    QByteArray datos;
    // Each line, the last one included, is written as UTF-8 and ends in CR LF.
    for (const QString& l : Lineas) datos += l.toUtf8() + "\r\n";
    QString error;
    for (int intento = 0; intento < 2; ++intento) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // attempt leaves the old file as it was. The error reported is the second attempt's.
        QSaveFile f(Ruta);
        if (f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size() && f.commit()) return;
        error = f.errorString();
    }
    throw fb::Error(QStringLiteral("No se puede escribir ") + Ruta + QStringLiteral(": ") + error);
}

TRecepcion Recupera(fb::Attachment& Db, const QString& Ruta) {
    QFile f(Ruta);
    // Opening is tried twice before the failure is thrown.
    if (!f.open(QIODevice::ReadOnly) && !f.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("No se puede leer ") + Ruta + QStringLiteral(": ") + f.errorString());
    // The file is read and decoded before the transaction opens, so a read failure never reaches
    // the database.
    const QString texto = Decodifica(f.readAll());
    f.close();

    fb::TransactionGuard g(Db);
    fb::Transaction& t = g.transaction();
    // The receiving database's own columns decide which names from the file are accepted, for the
    // header and the lines alike.
    const auto cabecera = filas::ColumnasDe(t, QStringLiteral("CabPedidosVentas"));
    const auto lineas = filas::ColumnasDe(t, QStringLiteral("LinPedidosVentas"));
    TRecepcion r;
    QString origen;        // CV_Documento of the document being received
    bool omitido = false;  // its quote number was here already
    double creada = 0;     // the header made for it
    // The line keys of the origin already received for the current document.
    QSet<QString> recibidas;
    // Lines may end in LF or CR LF; blank lines are skipped.
    for (const QString& linea : texto.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (linea.trimmed().isEmpty()) continue;
        const std::vector<Item> items = Items(linea);
        const QString documento = Valor(items, QStringLiteral("CV_Documento")).trimmed();
        // A new group starts whenever CV_Documento changes, or on every line when it is empty. The
        // lines of one document must therefore be consecutive in the file.
        if (documento != origen || origen.isEmpty()) {
            origen = documento;
            recibidas.clear();
            // Only a document's own quote number, received before, makes it a copy.
            const QString presupuesto = Valor(items, QStringLiteral("CV_Presupuesto")).left(6);
            // Only the first six characters of the quote number are compared. A blank quote number
            // never causes a skip.
            omitido = !presupuesto.trimmed().isEmpty() && ExistePresupuesto(t, presupuesto);
            if (omitido) {
                ++r.Omitidos;
                // The later lines of a skipped document reach the omitido check below and are
                // skipped too.
                continue;
            }
            filas::Columnas c = ColumnasDeItems(items, QStringLiteral("CV"), cabecera, QStringLiteral("CabPedidosVentas"));
            // The header gets a new key from the stored procedure, overwriting any Documento
            // column the file carried. The lines below are tied to this key.
            creada = claves::Nueva(t, QStringLiteral("PrNuevaCabPedidosVentas"));
            filas::PonColumna(c, QStringLiteral("Documento"), fb::Value(creada));
            filas::Inserta(t, QStringLiteral("CabPedidosVentas"), c);
            ++r.Documentos;
        }
        if (omitido) continue;
        // A line matching two articles came twice: it is one line.
        const QString primario = Valor(items, QStringLiteral("LV_Primario")).trimmed();
        // A blank line key is never treated as a repeat.
        if (!primario.isEmpty() && recibidas.contains(primario)) continue;
        recibidas.insert(primario);
        filas::Columnas c = ColumnasDeItems(items, QStringLiteral("LV"), lineas, QStringLiteral("LinPedidosVentas"));
        filas::PonColumna(c, QStringLiteral("Primario"),
                          fb::Value(claves::Nueva(t, QStringLiteral("PrNuevaLinPedidosVentas"))));
        filas::PonColumna(c, QStringLiteral("Documento"), fb::Value(creada));
        // An empty product item is stored as no value.
        if (Valor(items, QStringLiteral("LV_Producto")).isEmpty())
            filas::PonColumna(c, QStringLiteral("Producto"), fb::Value());
        filas::Inserta(t, QStringLiteral("LinPedidosVentas"), c);
        ++r.Lineas;
    }
    // Nothing is committed until every line is in; any throw above leaves the transaction
    // uncommitted.
    g.commit();
    return r;
}

}  // namespace DocumentoPedidosExt
