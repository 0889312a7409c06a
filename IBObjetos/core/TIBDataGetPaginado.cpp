// Keyset paging of a select statement: the statement is split into its parts, moving forward just
// goes on fetching, and moving before the first fetched row or to the end reopens it from a
// boundary value of its order fields, found by a small probe that reads them in reverse order.
// Boundary values always travel as parameters.
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {
const QString kDiaCero = QStringLiteral("17/11/58");  // the database's day zero as a short date
}

void TIBDataGet::LimpiaPartes() {
    ParteSelect.clear();
    ParteWhere.clear();
    ParteOrden.clear();
    ParteHaving.clear();
}

void TIBDataGet::SacaOrden() {
    for (const QString& linea : selectSql) {
        if (!linea.toUpper().contains(QLatin1String("ORDER BY"))) continue;
        QStringList campos;
        for (const QString& p : linea.trimmed().mid(8, 100).split(QLatin1Char(',')))
            if (!p.trimmed().isEmpty()) campos << p.trimmed();
        CamposOrden = campos;
        if (CamposOrden.size() == 1)
            OrdenInverso = QStringLiteral("Order By ") + CamposOrden[0] + QStringLiteral(" desc");
        else if (CamposOrden.size() > 1)
            OrdenInverso = QStringLiteral("Order By ") + CamposOrden[0] + QStringLiteral(" desc, ") + CamposOrden[1] +
                           QStringLiteral(" desc");
        return;
    }
}

namespace {

// Only a function of the field compared with no bound (a code's length) is a filter to keep.
bool EsTope(const QString& linea) {
    return !linea.contains(QLatin1Char('(')) || linea.contains(QLatin1Char('<')) || linea.contains(QLatin1Char('>')) ||
           linea.contains(QLatin1Char(':')) || linea.contains(QLatin1String("starting"), Qt::CaseInsensitive);
}

}  // namespace

bool TIBDataGet::Menciona(const QString& linea, int campos) const {
    const QString up = linea.toUpper();
    for (int i = 0; i < campos && i < CamposOrden.size(); ++i)
        if (up.contains(CamposOrden[i].toUpper())) return true;
    return false;
}

void TIBDataGet::AbrePaginado() {
    LimpiaPartes();
    SacaOrden();
    enum class Parte { Ninguna, Select, Where, Orden, Having } parte = Parte::Ninguna;
    for (const QString& linea : selectSql) {
        const QString up = linea.toUpper();
        if (up.contains(QLatin1String("SELECT")))
            parte = Parte::Select;
        else if (up.contains(QLatin1String("HAVING")))
            parte = Parte::Having;
        else if (up.contains(QLatin1String("ORDER")))
            parte = Parte::Orden;
        else if (up.contains(QLatin1String("WHERE")))
            parte = Parte::Where;
        switch (parte) {
            case Parte::Select: ParteSelect << linea; break;
            case Parte::Orden: ParteOrden << linea; break;
            case Parte::Having: ParteHaving << linea; break;
            case Parte::Where:
                // Lines bounding the order fields are old boundaries: the pages put their own. A
                // function of them that bounds nothing (a code's length) stays a filter.
                if (!CamposOrden.isEmpty() && !(Menciona(linea, 2) && EsTope(linea))) ParteWhere << linea;
                break;
            case Parte::Ninguna: break;
        }
    }
    Abre();
}

QStringList TIBDataGet::LineasPeriodo() const {
    if (Periodo.isEmpty()) return {};
    return {QStringLiteral("and Periodo = :InPeriodo")};
}

void TIBDataGet::PonParametroPeriodo() {
    if (!Periodo.isEmpty() && hasParam(QStringLiteral("InPeriodo")))
        param(QStringLiteral("InPeriodo")).setString(Periodo);
}

void TIBDataGet::PonCondicionesTope() {
    if (CamposOrden.isEmpty()) return;
    const QString f1 = CamposOrden[0];
    // With two fields the page starts at the pair (f1, f2) in the order's sense; comparing each
    // field on its own would drop rows with a greater f1 and a smaller f2. The plain bound on f1
    // in front gives the index walk its start: the "or" alone leaves it none, and the last page
    // would be read from the first row of the table.
    const QString inicio = QStringLiteral(" and ") + f1 + QStringLiteral(" >= :InTopePrimero");
    const QString condicion = CamposOrden.size() == 1
                                  ? inicio
                                  : inicio + QStringLiteral(" and (") + f1 + QStringLiteral(" > :InTopePrimero or (") +
                                        f1 + QStringLiteral(" = :InTopePrimero and ") + CamposOrden[1] +
                                        QStringLiteral(" >= :InTopeSegundo))");
    for (int i = 1; i < selectSql.size(); ++i) {
        const QString up = selectSql[i].toUpper();
        if (up.contains(QLatin1String("WHERE")) && !up.contains(QLatin1String(" :INTOPEPRIMERO")))
            selectSql[i] += condicion;
    }
}

void TIBDataGet::FijaTope(int i, const fb::Value& valor) {
    QString texto = valor.asString();
    if (texto == kDiaCero) texto.clear();
    topeValor_[i] = valor;
    topeTexto_[i] = texto;
    (i == 0 ? TopePrimero : i == 1 ? TopeSegundo : TopeTercero) = texto;
}

fb::Value TIBDataGet::ValorTope(int i) const {
    const QString& texto = i == 0 ? TopePrimero : i == 1 ? TopeSegundo : TopeTercero;
    // The typed value keeps what a text loses (fractions of a second, the century).
    if (texto == topeTexto_[i] && !topeValor_[i].isNull()) return topeValor_[i];
    return fb::Value(texto);
}

void TIBDataGet::PonParametrosTope() {
    if (hasParam(QStringLiteral("InTopePrimero"))) param(QStringLiteral("InTopePrimero")).setValue(ValorTope(0));
    if (CamposOrden.size() >= 2 && hasParam(QStringLiteral("InTopeSegundo")))
        param(QStringLiteral("InTopeSegundo")).setValue(ValorTope(1));
}

void TIBDataGet::PreparaTopes(bool confirmaAntes) {
    if (!IBSQLTopes.database()) IBSQLTopes.setDatabase(database());
    if (!TRTopes.database()) TRTopes.setDatabase(database());
    IBSQLTopes.setTransaction(&TRTopes);
    if (confirmaAntes && TRTopes.active()) TRTopes.commit();
    TRTopes.startIfNeeded();
    IBSQLTopes.clear();
}

void TIBDataGet::Primero() {
    if (!EnLectura()) return;
    if (master() || ParteWhere.isEmpty()) {
        first();
        return;
    }
    close();
    if (fb::Transaction* tr = transaction()) {
        if (tr->active()) tr->commit();
        tr->start();
    }
    selectSql = ParteSelect + ParteWhere + LineasPeriodo() + ParteOrden + ParteHaving;
    PonParametroPeriodo();
    open();
}

void TIBDataGet::Siguiente() {
    if (!EnLectura()) return;
    next();
    LanzaAlMover();
}

void TIBDataGet::Retrocede() {
    if (master()) return;
    LanzaAlMover();
    Anterior();
}

void TIBDataGet::GuardaTope() {
    if (master()) return;
    SacaOrden();
    if (CamposOrden.isEmpty()) return;
    if (fb::Field* f = findField(CamposOrden[0])) {
        TopePrimero = f->asString();
        topeValor_[0] = f->value();
        topeTexto_[0] = TopePrimero;
    }
}

void TIBDataGet::BuscaTopeAnterior() {
    topeHallado_ = false;
    if (CamposOrden.isEmpty()) return;
    try {
        PreparaTopes(true);
        const bool dos = CamposOrden.size() >= 2;
        const QString f1 = CamposOrden[0];
        const QString f2 = dos ? CamposOrden[1] : QString();
        QStringList l;
        l << QStringLiteral("select ") + f1 + (dos ? QStringLiteral(",") + f2 : QString()) + QStringLiteral(" From ") +
                 NombreTabla;
        for (const QString& w : ParteWhere)
            if (!Menciona(w, dos ? 2 : 1) && (!dos || !w.contains(QLatin1Char('.')))) l << w;
        l << LineasPeriodo();
        l << (dos ? QStringLiteral("and (") + f1 + QStringLiteral(" < :InValorPrimero or (") + f1 +
                        QStringLiteral(" = :InValorPrimero and ") + f2 + QStringLiteral(" < :InValorSegundo))")
                  : QStringLiteral("and ") + f1 + QStringLiteral(" < :InValorPrimero"));
        l << OrdenInverso;
        IBSQLTopes.setSql(l);
        IBSQLTopes.param(QStringLiteral("InValorPrimero")).setValue(fieldByName(f1).value());
        if (dos) IBSQLTopes.param(QStringLiteral("InValorSegundo")).setValue(fieldByName(f2).value());
        if (IBSQLTopes.hasParam(QStringLiteral("InPeriodo")))
            IBSQLTopes.param(QStringLiteral("InPeriodo")).setString(Periodo);
        IBSQLTopes.execQuery();

        const int claves = dos ? 2 : 1;
        auto clave = [&] {
            std::vector<fb::Value> v;
            for (int i = 0; i < claves; ++i) v.push_back(IBSQLTopes.field(i));
            return v;
        };
        // Rows before the old first one, nearest first: the boundary is the row a page back (or
        // the earliest there is), then further back over rows that share its value.
        std::vector<fb::Value> tope;
        int n = 0;
        while (!IBSQLTopes.eof() && n < FilasPagina + 1) {
            tope = clave();
            ++n;
            IBSQLTopes.next();
        }
        while (!IBSQLTopes.eof() && clave() == tope) {
            ++n;
            IBSQLTopes.next();
        }
        if (n > 0) {
            FilasAtras = static_cast<quint16>(n - 1);
            for (int i = 0; i < claves; ++i) FijaTope(i, tope[static_cast<size_t>(i)]);
            topeHallado_ = true;
        }
        TRTopes.commit();
    } catch (const std::exception& e) {
        // A failed probe leaves the boundaries as they were; the caller stays on its page.
        qCWarning(lcCore, "No se pudo buscar la página anterior de %s: %s", qUtf8Printable(NombreTabla), e.what());
        topeHallado_ = false;
        fb::rollbackQuietly(TRTopes);
    }
}

void TIBDataGet::BuscaTopeUltimo() {
    topeHallado_ = false;
    if (CamposOrden.isEmpty() || CamposOrden.size() > 3) return;
    try {
        PreparaTopes(false);
        QStringList l;
        // Only a page is read: "first" lets the engine walk an index backwards instead of sorting
        // the whole table to hand over its last rows.
        l << QStringLiteral("select first ") + QString::number(std::max(1, FilasPagina)) + QLatin1Char(' ') +
                 CamposOrden.join(QLatin1Char(',')) + QStringLiteral(" from ") + NombreTabla;
        for (const QString& w : ParteWhere)
            if (!w.contains(QLatin1Char('.'))) l << w;
        l << LineasPeriodo();
        l << OrdenInverso;
        IBSQLTopes.setSql(l);
        if (IBSQLTopes.hasParam(QStringLiteral("InPeriodo")))
            IBSQLTopes.param(QStringLiteral("InPeriodo")).setString(Periodo);
        IBSQLTopes.execQuery();
        // The last page holds the last FilasPagina rows (more when rows share the boundary).
        std::vector<fb::Value> fila;
        int n = 0;
        while (!IBSQLTopes.eof() && n < FilasPagina) {
            fila = IBSQLTopes.row();
            ++n;
            IBSQLTopes.next();
        }
        if (n > 0) {
            for (int i = 0; i < static_cast<int>(fila.size()) && i < 3; ++i) FijaTope(i, fila[static_cast<size_t>(i)]);
            topeHallado_ = true;
        }
        TRTopes.commit();
    } catch (const std::exception& e) {
        // As for the page before: the boundaries stay as they were and the caller on its page.
        qCWarning(lcCore, "No se pudo buscar la última página de %s: %s", qUtf8Printable(NombreTabla), e.what());
        topeHallado_ = false;
        fb::rollbackQuietly(TRTopes);
    }
}

void TIBDataGet::Anterior() {
    if (!EnLectura()) return;
    if (master()) {
        prior();
        return;
    }
    prior();
    if (!bof() || ParteSelect.isEmpty()) return;
    SacaOrden();
    // Without an order or a WHERE line the boundary has nowhere to go: a rebuilt statement would
    // lose the caller's conditions, so the page stays as it is.
    if (CamposOrden.isEmpty() || ParteWhere.isEmpty()) return;
    BuscaTopeAnterior();
    if (!topeHallado_) return;  // nothing before the first row (or the probe failed)

    close();
    fb::Transaction* tr = transaction();
    if (tr && tr->active()) tr->commit();
    selectSql.clear();
    if (tr) tr->start();
    selectSql << ParteSelect << ParteWhere << LineasPeriodo() << ParteOrden << ParteHaving;
    PonCondicionesTope();
    PonParametrosTope();
    PonParametroPeriodo();
    open();
    moveBy(FilasAtras);
    LanzaAlMover();
}

void TIBDataGet::Ultimo() {
    if (!EnLectura()) return;
    if (master() || ParteWhere.isEmpty()) {
        last();
        return;
    }
    SacaOrden();
    BuscaTopeUltimo();
    if (!topeHallado_) {
        last();
        LanzaAlMover();
        return;
    }
    // Whether the last row has the boundary's value of the first field: one row through its index.
    const auto unValorDelPrimero = [this]() -> bool {
        try {
            PreparaTopes(false);
            QStringList l;
            l << QStringLiteral("select first 1 ") + CamposOrden[0] + QStringLiteral(" from ") + NombreTabla;
            for (const QString& w : ParteWhere)
                if (!w.contains(QLatin1Char('.'))) l << w;
            l << LineasPeriodo();
            // The last row's value, read backwards as the probe reads: "greater than" on the first
            // field of a two-field index would read every row of the boundary's value.
            l << OrdenInverso;
            IBSQLTopes.setSql(l);
            if (IBSQLTopes.hasParam(QStringLiteral("InPeriodo")))
                IBSQLTopes.param(QStringLiteral("InPeriodo")).setString(Periodo);
            IBSQLTopes.execQuery();
            const bool uno = !IBSQLTopes.eof() && IBSQLTopes.field(0) == ValorTope(0);
            IBSQLTopes.close();
            TRTopes.commit();
            return uno;
        } catch (const std::exception& e) {
            // The general bound serves every case: only slower.
            qCWarning(lcCore, "No se pudo comprobar la última página de %s: %s", qUtf8Printable(NombreTabla), e.what());
            fb::rollbackQuietly(TRTopes);
            return false;
        }
    };
    const bool unValor = CamposOrden.size() >= 2 && unValorDelPrimero();
    close();
    fb::Transaction* tr = transaction();
    if (tr && tr->active()) tr->commit();
    refreshSql.clear();
    if (tr) tr->start();
    // From the parts, as the page before does: a bound left by an earlier move must not stay.
    selectSql = ParteSelect + ParteWhere + LineasPeriodo() + ParteOrden + ParteHaving;
    if (unValor) {
        // The last page within one value of the first field: one range of an index on both
        // fields, read from the boundary on. The general bound would walk every row of that value.
        for (int i = 1; i < selectSql.size(); ++i)
            if (selectSql[i].toUpper().contains(QLatin1String("WHERE"))) {
                selectSql[i] += QStringLiteral(" and ") + CamposOrden[0] + QStringLiteral(" = :InTopePrimero and ") +
                                CamposOrden[1] + QStringLiteral(" >= :InTopeSegundo");
                break;
            }
    } else {
        PonCondicionesTope();
    }
    PonParametrosTope();
    PonParametroPeriodo();
    open();
    last();
    LanzaAlMover();
}
