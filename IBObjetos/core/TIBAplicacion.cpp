/*
 * Reads and writes items of the Configuracion table through one dataset that the caller keeps.
 * Each operation opens the dataset itself when it is closed; AbreConfiguracion restarts the
 * dataset's transaction, and only CierraConfiguracion commits writes. Items are found by user and
 * item, ignoring case; a read falls back to the item for any user. Input components are mapped to
 * text items: "Si"/"No" for check boxes, the selected text for combos, the text for edits.
 */
#include "IBObjetos/core/TIBAplicacion.h"

#include <QObject>

#include "IBObjetos/core/ComponentesEntrada.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"

namespace {

const QString kSelect = QStringLiteral("Select * From Configuracion");

fb::Transaction& TransaccionDe(TIBDataGet& t) {
    // Only a dataset with no transaction gets one; a transaction set by the caller is used as it
    // is.
    if (!t.transaction()) {
        // A dataset handed over without a transaction gets its own, never the connection's
        // default one, which other work shares.
        if (!t.TRPropia.database()) t.TRPropia.setDatabase(t.database());
        t.setTransaction(&t.TRPropia);
    }
    return *t.transaction();
}

fb::LocateOptions SinMayusculas() {
    // Case-insensitive locates let rows written before in any case match the upper-cased user and
    // item.
    fb::LocateOptions o;
    o.caseInsensitive = true;
    return o;
}

}  // namespace

// Keeps only a pointer: the dataset must live as long as this store.
TIBAplicacion::TIBAplicacion(TIBDataGet& tablaConfiguracion) : TablaConfiguracion(&tablaConfiguracion) {}

void TIBAplicacion::DeclaraConfiguracion(TIBDataGet& t) {
    t.NombreTabla = QStringLiteral("Configuracion");
    t.IBCamposGet.Clear();
    t.IBCamposGet.Declara(QStringLiteral("Usuario"), tpSinPicture, 15);
    t.IBCamposGet.Declara(QStringLiteral("CodigoItem"), tpSinPicture, 50);
    t.IBCamposGet.Declara(QStringLiteral("ValorItem"), tpSinPicture, 2048);
    t.IBCamposGet.Declara(QStringLiteral("UpStamp"), tpTimeStamp, 10, QStringLiteral("UpUsuario"));
    t.IBCamposGet.Declara(QStringLiteral("UpUsuario"), tpEntero, 9);
    t.IBIndicesGet.Clear();
    t.IBIndicesGet.Declara(QStringLiteral("XConfig"), QStringLiteral("CodigoItem"));
    t.selectSql = QStringList{kSelect};
    // The table has no key: a row is the one of its user and item as they were read.
    t.modifySql = QStringList{
        QStringLiteral("Update Configuracion Set"),
        QStringLiteral("  Usuario = :Usuario, CodigoItem = :CodigoItem, ValorItem = :ValorItem"),
        QStringLiteral("Where Usuario = :Old_Usuario and CodigoItem = :Old_CodigoItem")};
    // UpStamp is left out so that its default (the time of writing) applies.
    t.insertSql = QStringList{QStringLiteral("Insert Into Configuracion (Usuario, CodigoItem, ValorItem)"),
                              QStringLiteral("Values (:Usuario, :CodigoItem, :ValorItem)")};
}

void TIBAplicacion::AbreConfiguracion() {
    TIBDataGet& t = *TablaConfiguracion;
    t.close();
    fb::Transaction& tr = TransaccionDe(t);
    // Committing the running transaction before it is restarted keeps earlier writes from being
    // lost and gives the reopen a fresh view of the table.
    if (tr.active()) tr.commit();
    tr.start();
    // The select is set again, so the dataset reopens on all rows whatever statement it held
    // before.
    t.selectSql = QStringList{kSelect};
    t.open();
}

void TIBAplicacion::CierraConfiguracion() {
    TIBDataGet& t = *TablaConfiguracion;
    fb::Transaction& tr = TransaccionDe(t);
    if (tr.active()) tr.commit();
    t.close();
}

QString TIBAplicacion::LeeValor() {
    TIBDataGet& t = *TablaConfiguracion;
    if (!t.active()) AbreConfiguracion();
    const fb::LocateOptions sinMayusculas = SinMayusculas();
    const QString item = CodigoItem;
    QString valor;
    // A row for this user wins; otherwise the first row of the item for any user. A value found
    // nowhere leaves ValorItem empty.
    if (t.locate(QStringLiteral("Usuario;CodigoItem"), {fb::Value(Usuario.texto()), fb::Value(item)},
                 sinMayusculas) ||
        t.locate(QStringLiteral("CodigoItem"), fb::Value(item), sinMayusculas))
        valor = t.fieldByName(QStringLiteral("ValorItem")).asString();
    ValorItem = valor;
    return valor;
}

void TIBAplicacion::GrabaValor() {
    TIBDataGet& t = *TablaConfiguracion;
    if (!t.active()) AbreConfiguracion();
    // Upper-casing here, together with the case-insensitive locate, makes an existing row of mixed
    // case get edited and rewritten in upper case instead of gaining a duplicate.
    const QString usuario = Usuario.texto().toUpper();
    const QString item = CodigoItem.texto().toUpper();
    // Edit goes through the modify statement, which finds the row by its old Usuario and
    // CodigoItem.
    if (t.locate(QStringLiteral("Usuario;CodigoItem"), {fb::Value(usuario), fb::Value(item)},
                 SinMayusculas()))
        t.edit();
    else
        t.append();
    try {
        t.fieldByName(QStringLiteral("Usuario")).setString(usuario);
        t.fieldByName(QStringLiteral("CodigoItem")).setString(item);
        t.fieldByName(QStringLiteral("ValorItem")).setString(ValorItem);
        t.post();
    } catch (...) {
        // A refused row must not stay in edit: the next read or write would try to post it again
        // and fail the same way.
        t.cancel();
        throw;
    }
}

void TIBAplicacion::GrabaControl(QObject* control, const QString& item) {
    QString valor;
    // The checks run in this order: a control of more than one of these kinds is stored as the
    // first kind matched.
    if (auto* equis = dynamic_cast<core::EntradaEquisGet*>(control))
        valor = equis->Marcado() ? QStringLiteral("Si") : QStringLiteral("No");
    else if (auto* combo = dynamic_cast<core::EntradaXComboGet*>(control))
        valor = combo->TextoSeleccionado();
    else if (auto* edit = dynamic_cast<core::EntradaEditGet*>(control))
        valor = edit->Texto();
    else
        return;
    CodigoItem = item;
    ValorItem = valor;
    GrabaValor();
}

void TIBAplicacion::LeeControl(QObject* control, const QString& item) {
    auto* equis = dynamic_cast<core::EntradaEquisGet*>(control);
    auto* combo = dynamic_cast<core::EntradaXComboGet*>(control);
    auto* edit = dynamic_cast<core::EntradaEditGet*>(control);
    // Controls of other kinds are left alone, and CodigoItem and ValorItem keep their values.
    if (!equis && !combo && !edit) return;
    CodigoItem = item;
    const QString valor = LeeValor();
    if (equis) {
        // Only the exact text "Si" marks the box; an empty or any other value leaves it unmarked.
        equis->PonMarcado(valor == QLatin1String("Si"));
    } else if (combo) {
        const int i = combo->IndiceDeTexto(valor);
        // A value that is not among the items selects the first one.
        combo->PonItemIndex(i >= 0 ? i : (combo->Items().isEmpty() ? -1 : 0));
    } else {
        edit->RestauraTexto(valor);
    }
}
