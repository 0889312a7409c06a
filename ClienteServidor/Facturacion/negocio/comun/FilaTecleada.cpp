/*
 * Turns a grid's row in insert or edit into plain column values for a service. FilaDe takes the
 * row, and ColumnasInsercion or Asignaciones with Liga give the statement text and bindings.
 * ReleeEn then drops the typed row and rereads the list, and CierraLectura closes it.
 */
#include "ClienteServidor/Facturacion/negocio/comun/FilaTecleada.h"

#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace negocio {

const QString kGrabarCambios = QStringLiteral("¿Grabar los Cambios ...?");

fb::Value FilaTecleada::Valor(const QString& Columna) const {
    // Names compare without case, so "nombre" finds a value taken as "NOMBRE".
    for (const ValorColumna& v : Valores)
        if (v.Columna.compare(Columna, Qt::CaseInsensitive) == 0) return v.Valor;
    return {};
}

void FilaTecleada::Pon(const QString& Columna, const fb::Value& v) {
    for (ValorColumna& c : Valores)
        if (c.Columna.compare(Columna, Qt::CaseInsensitive) == 0) {
            c.Valor = v;
            return;
        }
    // A column not yet among the values is appended, so it also enters the insert and update
    // texts.
    Valores.push_back({Columna, v});
}

QString FilaTecleada::ColumnasInsercion() const {
    QStringList nombres, parametros;
    for (const ValorColumna& v : Valores) {
        nombres << v.Columna;
        parametros << QLatin1Char(':') + v.Columna;
    }
    // With values A and B this gives "( A, B ) values( :A, :B )", in the order the values were
    // taken.
    return QStringLiteral("( ") + nombres.join(QStringLiteral(", ")) + QStringLiteral(" ) values( ") +
           parametros.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

QString FilaTecleada::Asignaciones() const {
    QStringList sets;
    for (const ValorColumna& v : Valores) sets << QStringLiteral("%1 = :%1").arg(v.Columna);
    return sets.join(QStringLiteral(", "));
}

void FilaTecleada::Liga(fb::Statement& s) const {
    for (const ValorColumna& v : Valores) s.param(v.Columna).setValue(v.Valor);
}

QStringList ColumnasDeclaradas(const TIBDataGet& Tabla) {
    QStringList r;
    for (const auto& c : Tabla.IBCamposGet)
        if (c->CampoKind == fb::FieldKind::Data) r << c->NombreCampo;
    return r;
}

FilaTecleada FilaDe(fb::DataSet& d, const QStringList& Declaradas, const QString& ClaveColumna, bool Todas) {
    const bool nueva = d.state() == fb::DataSetState::Insert;
    if (!nueva && d.state() != fb::DataSetState::Edit)
        throw fb::Error(QStringLiteral("No hay ninguna fila tecleada que grabar"));
    emit d.updatingRecord();
    FilaTecleada f;
    f.Nueva = nueva;
    // Only names of the declaration reach the statement text: they come from the table, not the user.
    for (const QString& columna : Declaradas) {
        const fb::Field* campo = d.findField(columna);
        // A calculated field, or a declared name the select did not bring, is skipped.
        if (!campo || campo->isCalculated()) continue;
        // An edited row keeps only its changed columns unless Todas is set, so the update sets no
        // more than was typed.
        if (!nueva && !Todas && campo->value() == campo->oldValue()) continue;
        f.Valores.push_back({columna, campo->value()});
    }
    const fb::Field& clave = d.fieldByName(ClaveColumna);
    // An edit may have changed the key field, so its old value is what finds the stored row; a new
    // row has only its given key.
    f.Clave = nueva ? clave.value() : clave.oldValue();
    return f;
}

void CierraLectura(fb::DataSet& d) noexcept {
    try {
        // The typed row is cancelled before closing, so the list is not closed in insert or edit.
        if (d.state() == fb::DataSetState::Edit || d.state() == fb::DataSetState::Insert) d.cancel();
        d.close();
    } catch (const std::exception& e) {
        qCWarning(lcNegocio, "No se pudo cerrar la lista %s: %s", qUtf8Printable(d.objectName()), e.what());
    }
    // Outside the try, so the rollback still runs when cancelling or closing failed.
    if (fb::Transaction* tr = d.transaction()) fb::rollbackQuietly(*tr);
}

bool ReleeEn(fb::DataSet& d, const QString& ClaveColumna, const fb::Value& Clave) {
    if (d.state() == fb::DataSetState::Edit || d.state() == fb::DataSetState::Insert) d.cancel();
    if (!d.active()) return false;
    d.refresh();
    // A null key, meaning nothing was written, is never looked for.
    return !Clave.isNull() && d.locate(ClaveColumna, Clave);
}

}  // namespace negocio
