// Creating and extending a table from the dataset's declaration. Table and column names come from
// the declarations in the program, never from what a user types.
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"

namespace {

// The columns of the primary key, in declaration order.
QStringList ColumnasClave(const TIBCamposGet& campos) {
    // Every field marked as primary key counts, whatever its kind.
    QStringList clave;
    for (const auto& c : campos)
        if (c->ClavePrimaria) clave << c->NombreCampo;
    return clave;
}

// Column text after the name in CREATE TABLE; empty: no column.
QString TextoColumnaCrea(const TIBCampoGet& c) {
    // tpSinPicture takes its width from Longitud: Longitud 30 gives " VarChar (30)". The NOT NULL
    // for key fields is added by TextoCreaTabla.
    switch (c.TipoPicture()) {
        case tpSinPicture: return QStringLiteral(" VarChar (") + QString::number(c.Longitud) + QLatin1Char(')');
        case tpSerie: return QStringLiteral(" VarChar (6) ");
        case tpCtaDetalle: return QStringLiteral(" VarChar (9)");
        case tpCtaMayor: return QStringLiteral(" VarChar (4)");
        // No declaration uses it; a new table gets the width an older one receives when extended.
        case tpCliPro: return QStringLiteral(" VarChar (6)");
        case tpFecha4: return QStringLiteral(" VarChar (4)");
        case tpFecha6: return QStringLiteral(" VarChar (6)");
        case tpFecha8: return QStringLiteral(" VarChar (8)");
        case tpEuros:
        case tpDecimal: case tpDecimal1: case tpDecimal2: case tpDecimal3: case tpDecimal4:
        case tpDecimal5: case tpDecimal6: return QStringLiteral(" Double Precision ");
        case tpEntero: return QStringLiteral(" Integer");
        case tpTimeStamp: return QStringLiteral(" TimeStamp default 'now'");
        case tpDate: return QStringLiteral(" TimeStamp default null ");
        case tpCliProInt: return QStringLiteral(" Integer");
        case tpBlob: return QStringLiteral(" Blob ");
        // Any other picture yields no column, and TextoCreaTabla skips the field.
        default: return QString();
    }
}

// Column text after the name in ALTER TABLE ... ADD; empty: no column.
QString TextoColumnaAnade(const TIBCampoGet& c) {
    // Only tpSinPicture and tpEntero columns receive this NOT NULL; key columns of other types are
    // added nullable.
    const QString clave = (c.ClavePrimaria && c.CampoKind == fb::FieldKind::Data) ? QStringLiteral(" NOT NULL")
                                                                                : QString();
    switch (c.TipoPicture()) {
        case tpSinPicture: return QStringLiteral(" VarChar( ") + QString::number(c.Longitud) + QStringLiteral(" ) ") + clave;
        case tpSerie: return QStringLiteral(" VarChar( 6 )");
        case tpCtaDetalle: return QStringLiteral(" VarChar( 9 )");
        case tpCtaMayor: return QStringLiteral(" VarChar( 4 )");
        case tpCliPro: return QStringLiteral(" VarChar( 6 )");
        case tpFecha4: return QStringLiteral(" VarChar( 4 )");
        case tpFecha6: return QStringLiteral(" VarChar( 6 )");
        case tpFecha8: return QStringLiteral(" VarChar( 8 )");
        case tpEuros:
        case tpDecimal: case tpDecimal1: case tpDecimal2: case tpDecimal3: case tpDecimal4:
        case tpDecimal5: case tpDecimal6: return QStringLiteral(" Double Precision");
        case tpEntero: return QStringLiteral(" Integer ") + clave;
        case tpTimeStamp: return QStringLiteral(" TimeStamp Default 'Now'");
        case tpDate: return QStringLiteral(" TimeStamp Default Null");
        case tpCliProInt: return QStringLiteral(" Integer");
        case tpBlob: return QStringLiteral(" Blob");
        default: return QString();
    }
}

}  // namespace

// Returns 1 if no table named NombreTabla exists, 0 if it does; the name is trimmed before the
// uppercase comparison because Firebird pads relation names with blanks.
int TIBDataGet::FaltaTabla() {
    PreparaSQL();
    IBSQLInterno.setSql(QStringList{QStringLiteral("SELECT RDB$RELATION_NAME"),
                                    QStringLiteral("  FROM RDB$RELATIONS"),
                                    QStringLiteral(" WHERE Upper( RDB$RELATION_NAME ) = Upper( :InTabla )")});
    IBSQLInterno.param(QStringLiteral("InTabla")).setString(NombreTabla.toUpper());
    IBSQLInterno.execQuery();
    const QString hallada =
        IBSQLInterno.eof() ? QString() : IBSQLInterno.field(0).asString().trimmed().toUpper();
    // The statement's transaction stays open; the next PreparaSQL ends it.
    if (hallada != NombreTabla.toUpper()) return 1;
    // Only an existing table gets its calculated fields turned into internal ones.
    CalculadosInternos();
    return 0;
}

void TIBDataGet::CalculadosInternos() {
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i).kind() == fb::FieldKind::Calculated) field(i).setKind(fb::FieldKind::InternalCalc);
}

// Each item ends in a comma and the last one loses it. A key ID Integer and NOMBRE of length 30
// give "CREATE TABLE T (ID Integer NOT NULL,NOMBRE VarChar (30),PRIMARY KEY (ID) )".
QString TIBDataGet::TextoCreaTabla() const {
    QStringList items;
    for (const auto& c : IBCamposGet) {
        if (c->CampoKind != fb::FieldKind::Data) continue;
        const QString tipo = TextoColumnaCrea(*c);
        if (tipo.isEmpty()) continue;
        items << c->NombreCampo + tipo + (c->ClavePrimaria ? QStringLiteral(" NOT NULL,") : QStringLiteral(","));
    }
    const QStringList clave = ColumnasClave(IBCamposGet);
    if (!clave.isEmpty())
        items << QStringLiteral("PRIMARY KEY (") + clave.join(QStringLiteral(", ")) + QStringLiteral("),");
    // No items at all gives an empty text, which CreaTabla turns into an error.
    if (items.isEmpty()) return QString();
    items.last().chop(1);
    return QStringLiteral("CREATE TABLE ") + NombreTabla + QStringLiteral(" (") + items.join(QString()) +
           QStringLiteral(" )");
}

QString TIBDataGet::TextoCreaIndice(const TIBIndiceGet& indice) const {
    // Any TipoIndice other than tiDescendente makes an ascending index; CamposIndice goes in as
    // written.
    return QStringLiteral("CREATE ") +
           (indice.TipoIndice == tiDescendente ? QStringLiteral("DESCENDING") : QStringLiteral("ASCENDING")) +
           QStringLiteral(" INDEX ") + indice.NombreIndice + QStringLiteral(" ON ") + NombreTabla +
           QStringLiteral("( ") + indice.CamposIndice + QStringLiteral(" )");
}

QString TIBDataGet::TextoAnadeColumna(const TIBCampoGet& campo) const {
    const QString tipo = TextoColumnaAnade(campo);
    if (tipo.isEmpty()) return QString();
    return QStringLiteral("Alter Table ") + NombreTabla + QStringLiteral(" Add ") + campo.NombreCampo + tipo;
}

QString TIBDataGet::TextoAnadeClavePrimaria(const TIBCampoGet& campo) const {
    // A key of several columns is one constraint: any of its fields gives all of them.
    const QStringList clave = ColumnasClave(IBCamposGet);
    const QString columnas =
        campo.ClavePrimaria && clave.size() > 1 ? clave.join(QStringLiteral(", ")) : campo.NombreCampo;
    return QStringLiteral("Alter Table ") + NombreTabla + QStringLiteral(" Add primary key ( ") + columnas +
           QStringLiteral(" )");
}

// The table is committed before its indices, each of which CreaIndice builds and commits in its
// own transaction; here indices are not checked for existence first.
void TIBDataGet::CreaTabla() {
    const QString sql = TextoCreaTabla();
    // A declaration without columns cannot make a table: say so rather than send a bad statement.
    if (sql.isEmpty())
        throw fb::Error(QStringLiteral("La tabla ") + NombreTabla + QStringLiteral(" no tiene campos declarados"));
    PreparaSQL();
    IBSQLInterno.setSql(sql);
    IBSQLInterno.execQuery();
    TRSQLInterno.commit();
    for (const auto& i : IBIndicesGet) CreaIndice(*i);
}

// Adds declared fields missing from the existing table and one primary key attempt, all on the
// database's default transaction, which therefore must exist with the database.
void TIBDataGet::AjustaTabla() {
    close();
    fb::Attachment* db = database();
    fb::Transaction& tr = db->defaultTransaction();
    QStringList columnas;
    {
        fb::Statement s(db, &tr);
        s.setSql(QStringLiteral("Select * From ") + NombreTabla);
        // Prepared only, never executed: the column list comes from the statement description,
        // with no rows read.
        s.prepare();
        for (const fb::Column& c : s.columns()) columnas << c.name.trimmed().toUpper();
    }
    // Every declared field is looked at, however many (no byte-sized counter here).
    bool conClave = false;
    for (const auto& c : IBCamposGet) {
        if (!columnas.contains(c->NombreCampo.trimmed().toUpper())) AnadeColumna(*c);
        // The key is attempted once, with the first key field; TextoAnadeClavePrimaria widens it
        // to every key column.
        if (c->ClavePrimaria && !conClave) {
            AnadeClavePrimaria(*c);
            conClave = true;
        }
    }
    // Saved now, so that the indices, built in their own transaction, see the new columns.
    if (tr.active()) tr.commitRetaining();
}

void TIBDataGet::AnadeColumna(const TIBCampoGet& campo) {
    const QString sql = TextoAnadeColumna(campo);
    // A field whose picture has no column type stops the extension with an error.
    if (sql.isEmpty())
        throw fb::Error(QStringLiteral("El campo ") + campo.NombreCampo + QStringLiteral(" de ") + NombreTabla +
                        QStringLiteral(" no tiene tipo de columna"));
    // Runs on the default transaction and is not committed here; AjustaTabla commits after the
    // last column.
    fb::Statement s(database(), &database()->defaultTransaction());
    s.setSql(sql);
    s.execQuery();
}

// Only fb::Error is caught and reported as information with the table name; any other exception
// still propagates.
void TIBDataGet::AnadeClavePrimaria(const TIBCampoGet& campo) {
    try {
        fb::Statement s(database(), &database()->defaultTransaction());
        s.setSql(TextoAnadeClavePrimaria(campo));
        s.execQuery();
    } catch (const fb::Error&) {
        // Usually the key is there already; the extension goes on.
        core::mensaje(core::TipoMensaje::Informacion, NombreTabla);
    }
}

bool TIBDataGet::ExisteIndice(const QString& nombre) {
    PreparaSQL();
    // Reads the names of every index in the database, not only this table's, so a name used on
    // another table also counts as existing.
    IBSQLInterno.setSql(QStringLiteral("select RDB$Index_Name from RDB$Indices"));
    IBSQLInterno.execQuery();
    const QString buscado = nombre.trimmed().toUpper();
    bool existe = false;
    for (; !IBSQLInterno.eof(); IBSQLInterno.next())
        if (IBSQLInterno.field(0).asString().trimmed().toUpper() == buscado) {
            existe = true;
            break;
        }
    // Read only, so the transaction is rolled back rather than committed.
    if (TRSQLInterno.active()) TRSQLInterno.rollback();
    return existe;
}

void TIBDataGet::CreaIndice(const TIBIndiceGet& indice) {
    PreparaSQL();
    IBSQLInterno.setSql(TextoCreaIndice(indice));
    IBSQLInterno.execQuery();
    // Committed at once so each index stands alone; if creation throws, TRSQLInterno stays active
    // until the next PreparaSQL commits it.
    TRSQLInterno.commit();
}

void TIBDataGet::CreaIndices() {
    for (const auto& i : IBIndicesGet)
        if (!ExisteIndice(i->NombreIndice)) CreaIndice(*i);
}
