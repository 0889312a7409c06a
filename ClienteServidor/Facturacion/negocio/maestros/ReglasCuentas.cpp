/*
 * Keeps the account card's rules: the fixed items of its selectors, the check of an account's
 * ledger against the chart, what happens on leaving the code field, and the save of the row the
 * shared accounts dataset is inserting or editing. The chart check stores IndiceMasa and
 * IndiceGasto, which SalidaCodigo then writes into the row. Graba builds the columns from the row
 * and the card's selections and stores them through GrabaCuenta, which can run an extra plan
 * update in the same transaction. Only after a successful save is the list reopened from the
 * stored code. Each refusal or database error is shown to the user here before its result is
 * returned.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasCuentas.h"

#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/GrabaCuenta.h"
#include "IBObjetos/core/FilasAnteriores.h"
#include "IBObjetos/core/FuncionesIdentificadores.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kCodigoCuentas = QStringLiteral("CodigoCuentas");
const QString kFueraDePlan = QStringLiteral("Cuenta No Existe en Maestro Cuentas ...");

void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

// The item of a chart value: the empty item for an empty value, and for one the list lacks.
int Indice(const QStringList& items, const QString& valor, const char* que) {
    // Example with the mass items: "S" gives 2, an empty value gives 0, and "X" logs a warning and
    // also gives 0.
    const QString v = valor.trimmed();
    if (v.isEmpty()) return 0;
    const int i = static_cast<int>(items.indexOf(v));
    if (i < 0) qCWarning(lcMaestros) << "Valor de" << que << "del plan sin elemento en la lista:" << v;
    return std::max(i, 0);
}

// The mass and expense kind of one chart row; false when there is none.
bool LeePlan(fb::Attachment& db, const QStringList& sql, const QString& codigo, QString& masa, QString& gasto) {
    // Reads only the first row in its own transaction, which is committed; fields 0 and 1 follow
    // the order of the select list, mass then expense kind.
    fb::TransactionGuard guard(db);
    fb::Statement s(&db, &guard.transaction());
    s.setSql(sql);
    s.param(QStringLiteral("InCodigo")).setString(codigo);
    s.execQuery();
    const bool hay = !s.eof();
    if (hay) {
        masa = s.field(0).asString();
        gasto = s.field(1).asString();
    }
    s.close();
    guard.commit();
    return hay;
}

}  // namespace

ReglasCuentas::ReglasCuentas(TDMFactu& dm, TIBDataGet& cuentas, const QString& periodo)
    : dm_(dm), cuentas_(cuentas), periodo_(periodo) {}

// The empty item first: no mass, no expense kind.
const QStringList& ReglasCuentas::ItemsMasa() {
    // The leading comma yields an empty first item, so index 0 means no mass and "N" is at index
    // 1.
    static const QStringList items = QStringLiteral(",N,S,R,L,D,E,EL,IM,II,IF,RE").split(u',');
    return items;
}

const QStringList& ReglasCuentas::ItemsGasto() {
    static const QStringList items = QStringLiteral(",1,2,3,4,5").split(u',');
    return items;
}

const QStringList& ReglasCuentas::ItemsPlan() {
    static const QStringList items = {QStringLiteral("Comun"), QStringLiteral("Nuevo"), QStringLiteral("Viejo")};
    return items;
}

const QStringList& ReglasCuentas::ItemsVisible() {
    static const QStringList items = {QStringLiteral("Si"), QStringLiteral("No")};
    return items;
}

const QStringList& ReglasCuentas::ItemsObsoleto() {
    static const QStringList items = {QStringLiteral("No"), QStringLiteral("Si")};
    return items;
}

QString ReglasCuentas::LetraPlan(int indice) {
    // An index outside the plan items gives an empty letter, and Graba then neither writes
    // PlanGeneral nor updates the ledger's plan.
    if (indice < 0 || indice >= ItemsPlan().size()) return {};
    return ItemsPlan().at(indice).left(1);
}

int ReglasCuentas::IndicePlan(const QString& letra) {
    const QString l = letra.trimmed();
    // Compares only the first letter, ignoring case: "n" gives 1, while "" or "NU" give -1.
    if (l.size() != 1) return -1;
    for (int i = 0; i < ItemsPlan().size(); ++i)
        if (ItemsPlan().at(i).left(1).compare(l, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool ReglasCuentas::CompruebaCuentaPlan(const QString& codigo) {
    // Only the ledger, the first four characters, is looked up in the chart.
    const QString mayor = codigo.left(4);
    QString masa, gasto;
    bool hay = false;
    try {
        // Periods are compared as text, so four-digit periods before "2008" read MaestroCuentas by
        // CodigoMaestro and the later ones read NuevoPlan.
        if (periodo_ < QLatin1String("2008")) {
            hay = LeePlan(dm_.DataFactu,
                          {QStringLiteral("Select Masa, Gasto From MaestroCuentas"),
                           QStringLiteral("Where CodigoMaestro = :InCodigo")},
                          mayor, masa, gasto);
        } else {
            const QStringList sql = {QStringLiteral("Select Masa, Gasto From NuevoPlan"),
                                     QStringLiteral("Where Codigo = :InCodigo")};
            hay = LeePlan(dm_.DataFactu, sql, mayor, masa, gasto);
            // A subgroup ending in 0 may be in the chart as its group of three.
            if (!hay && mayor.size() == 4 && mayor.at(3) == u'0')
                hay = LeePlan(dm_.DataFactu, sql, mayor.left(3), masa, gasto);
        }
    } catch (const std::exception& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        qCWarning(lcMaestros) << "Comprobando la cuenta" << mayor << "en el plan:" << e.what();
        Error(core::TextoExcepcion(e));
        return false;
    }
    if (!hay) {
        Error(kFueraDePlan);
        return false;
    }
    // SalidaCodigo reads these two indexes right after a true return.
    IndiceMasa = Indice(ItemsMasa(), masa, "Masa");
    // The chart writes "0" for no expense kind.
    IndiceGasto = gasto.trimmed() == QLatin1String("0") ? 0 : Indice(ItemsGasto(), gasto, "Gasto");
    return true;
}

ReglasCuentas::Salida ReglasCuentas::SalidaCodigo() {
    fb::Field& campo = cuentas_.fieldByName(kCodigoCuentas);
    QString codigo = campo.asString().trimmed();
    // Any code starting with "43" is refused in every dataset state, before the insert check.
    if (codigo.startsWith(QLatin1String("43"))) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Imposible Altas de CLIENTES por esta Opción ..."));
        return Salida::CuentaCliente;
    }
    // An edited row keeps its code and is accepted without the chart check.
    if (cuentas_.state() != fb::DataSetState::Insert) return Salida::Aceptada;
    try {
        // A four-character code is taken as a ledger and replaced by GeneraCodigoCuenta's next
        // account of it. A code longer than four is refused if it already exists. Shorter codes go
        // on unchanged.
        if (codigo.size() == 4) {
            QString siguiente;
            dm_.GeneraCodigoCuenta(codigo, siguiente);
            campo.setString(siguiente);
            codigo = siguiente;
        } else if (codigo.size() > 4 && dm_.ExisteCuenta(codigo)) {
            Error(QStringLiteral("Cuenta ya Existe ..."));
            return Salida::CuentaExiste;
        }
    } catch (const std::exception& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        qCWarning(lcMaestros) << "Código de cuenta" << codigo << ":" << e.what();
        Error(core::TextoExcepcion(e));
        return Salida::FalloBaseDatos;
    }
    // Checks the ledger of the code as it now stands, so a generated code is checked by its own
    // ledger.
    if (!CompruebaCuentaPlan(codigo.left(4))) return Salida::FueraDePlan;
    cuentas_.fieldByName(QStringLiteral("Masa")).setString(ItemsMasa().at(IndiceMasa));
    cuentas_.fieldByName(QStringLiteral("Gasto")).setString(ItemsGasto().at(IndiceGasto));
    return Salida::Aceptada;
}

void ReglasCuentas::AjustaMasaGasto(const QString& codigo, QString& masa, QString& gasto) {
    // Group 3 always gets mass "S" and no expense kind; groups 6 and 7 get kind "3" and "1" only
    // when none was chosen. Example: "6000" with an empty kind leaves with "3".
    const QChar grupo = codigo.isEmpty() ? QChar() : codigo.at(0);
    if (grupo == u'3') {
        masa = QStringLiteral("S");
        gasto.clear();
    } else if (grupo == u'6' && gasto.trimmed().isEmpty()) {
        gasto = QStringLiteral("3");
    } else if (grupo == u'7' && gasto.trimmed().isEmpty()) {
        gasto = QStringLiteral("1");
    }
}

// True for codes whose first character is above '5', that is groups 6 to 9.
bool ReglasCuentas::ConExplotacionB(const QString& codigo) { return !codigo.isEmpty() && codigo.at(0) > u'5'; }

bool ReglasCuentas::PeriodoCambioPlan(const QString& periodo) {
    // Exact comparison: the period is not trimmed.
    return periodo == QLatin1String("2007") || periodo == QLatin1String("2008");
}

QStringList ReglasCuentas::ValoresAnteriores(const QString& columna) const {
    // The list always starts with an empty entry, even when the read fails.
    QStringList valores{QString()};
    // Only the card's two columns; the name goes into the statement.
    if (columna != QLatin1String("Ampliacion") && columna != QLatin1String("Obs4")) {
        qCWarning(lcMaestros) << "Valores anteriores de una columna ajena:" << columna;
        return valores;
    }
    try {
        fb::TransactionGuard guard(dm_.DataFactu);
        fb::Statement s(&dm_.DataFactu, &guard.transaction());
        s.setSql(QStringList{QStringLiteral("select distinct ") + columna + QStringLiteral(" from VCuentas"),
                             QStringLiteral("where CodigoCuentas > :InDesde"), QStringLiteral("order by 1")});
        // Only accounts above "599999999" in text order, that is from group 6 on.
        s.param(QStringLiteral("InDesde")).setString(QStringLiteral("599999999"));
        for (s.execQuery(); !s.eof(); s.next()) {
            const QString v = s.field(0).asString().trimmed();
            // Trimming can make two distinct values equal, hence the extra contains check.
            if (!v.isEmpty() && !valores.contains(v)) valores << v;
        }
        s.close();
        guard.commit();
    } catch (const std::exception& e) {
        // The drop-down of earlier values is the user's command: told here, once.
        qCWarning(lcMaestros) << "Valores anteriores de" << columna << ":" << e.what();
        // On failure the values already gathered are still returned.
        Error(core::TextoExcepcion(e));
    }
    return valores;
}

ReglasCuentas::Resultado ReglasCuentas::Graba(const SeleccionCuenta& s) {
    const fb::DataSetState estado = cuentas_.state();
    // Without an insert or edit in progress the save is only logged, not shown to the user.
    if (estado != fb::DataSetState::Insert && estado != fb::DataSetState::Edit) {
        qCWarning(lcMaestros, "Grabar cuenta sin fila en alta ni en modificación");
        return Resultado::SinFila;
    }
    const bool alta = estado == fb::DataSetState::Insert;
    // The code is trimmed and cut to nine characters; the same text is also used for the mass
    // adjustment and the checks.
    const QString codigo = cuentas_.fieldByName(kCodigoCuentas).asString().trimmed().left(9);
    dm_.CuentaBusqueda = codigo;
    QString masa = s.Masa.trimmed();
    QString gasto = s.Gasto.trimmed();
    AjustaMasaGasto(codigo, masa, gasto);

    if (cuentas_.fieldByName(QStringLiteral("Denominacion")).asString().trimmed().isEmpty()) {
        Error(QStringLiteral("Nombre Cuenta InCorrecto ..."));
        return Resultado::FaltaDenominacion;
    }
    if (codigo.isEmpty()) {
        Error(QStringLiteral("Código Cuentas InCorrecto ..."));
        return Resultado::FaltaCodigo;
    }

    // Type 1 uses the customers' numbering and type 2 the suppliers' numbering; an edited account
    // of type 2 is also marked "PRO".
    const int tipo = FuncionesIdentificadores::TipoCuenta(codigo);
    const QString letra = LetraPlan(s.Plan);
    GrabaCuenta::Columnas fila;
    // The columns come from the current row as the card left it.
    for (auto& columna : GrabaCuenta::ColumnasFila(cuentas_)) {
        // A new row leaves what it has no value for to the table's defaults.
        if (alta && columna.second.isNull()) continue;
        fila.push_back(std::move(columna));
    }
    // Masa and Gasto take the adjusted selections, not what the row holds.
    GrabaCuenta::PonColumna(fila, QStringLiteral("Masa"), fb::Value(masa));
    GrabaCuenta::PonColumna(fila, QStringLiteral("Gasto"), fb::Value(gasto));
    // Periodo is written only on a new row, so an edit keeps the period the account was created
    // in.
    if (alta) GrabaCuenta::PonColumna(fila, QStringLiteral("Periodo"), fb::Value(periodo_));
    if (!alta && tipo == 2)
        GrabaCuenta::PonColumna(fila, QStringLiteral("TipoCuenta"), fb::Value(QStringLiteral("PRO")));
    GrabaCuenta::PonColumna(fila, kCodigoCuentas, fb::Value(codigo));
    if (!letra.isEmpty()) GrabaCuenta::PonColumna(fila, QStringLiteral("PlanGeneral"), fb::Value(letra));
    GrabaCuenta::PonColumna(fila, QStringLiteral("Visible"), fb::Value(s.Visible));
    GrabaCuenta::PonColumna(fila, QStringLiteral("Obsoleto"), fb::Value(s.Obsoleto));

    // In the periods of the change of chart every account of the ledger takes the plan of this
    // one, in the save's own transaction.
    GrabaCuenta::Complemento plan;
    if (PeriodoCambioPlan(periodo_) && !letra.isEmpty()) {
        // Uses the ledger of the stored account, since a new account can be stored under another
        // code than the typed one.
        plan = [letra](fb::Attachment& db, fb::Transaction& tr, const GrabaCuenta::Resultado& guardado) {
            fb::Statement u(&db, &tr);
            u.setSql(QStringList{QStringLiteral("update Cuentas"), QStringLiteral("set PlanGeneral = :InNuevoPlan"),
                                 QStringLiteral("where substring( CodigoCuentas from 1 for 4 ) = :InMayor"),
                                 QStringLiteral("  and PlanGeneral <> :InNuevoPlan")});
            u.param(QStringLiteral("InNuevoPlan")).setString(letra);
            u.param(QStringLiteral("InMayor")).setString(guardado.Cuenta.left(4));
            u.execQuery();
        };
    }

    // The row stays as typed until the save has gone through, so that a failure keeps it.
    QString guardada = codigo;
    try {
        if (alta) {
            const GrabaCuenta::Numeracion n = tipo == 1   ? GrabaCuenta::Numeracion::Clientes
                                              : tipo == 2 ? GrabaCuenta::Numeracion::Proveedores
                                                          : GrabaCuenta::Numeracion::Ninguna;
            // The code actually stored is kept for searching and repositioning.
            guardada = GrabaCuenta::Nueva(dm_.DataFactu, n, fila, 0, codigo, false, plan).Cuenta;
        } else {
            const fb::Field* numero = cuentas_.findField(QStringLiteral("Codigo"));
            // An edit with no Codigo column, or a null one, passes 0.
            const qint32 n = numero && !numero->isNull() ? static_cast<qint32>(numero->asInteger()) : 0;
            GrabaCuenta::Existente(dm_.DataFactu, codigo, fila, n, plan);
        }
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcMaestros) << "Grabando la cuenta" << codigo << ":" << e.what();
        Error(core::TextoExcepcion(e));
        return Resultado::FalloBaseDatos;
    }
    // CuentaBusqueda held the typed code since the start of the save; it now takes the stored one.
    dm_.CuentaBusqueda = guardada;
    Reposiciona(guardada);
    return Resultado::Grabado;
}

void ReglasCuentas::Reposiciona(const QString& codigo) {
    try {
        // The row is already stored by GrabaCuenta, so the pending insert or edit is dropped, and
        // the dataset's own transaction is rolled back before reopening.
        cuentas_.cancel();
        cuentas_.close();
        if (fb::Transaction* tr = cuentas_.transaction()) fb::rollbackQuietly(*tr);
    } catch (const std::exception& e) {
        // The account is saved and committed; the list is opened afresh just below.
        qCWarning(lcMaestros) << "Cerrando las cuentas tras grabar:" << e.what();
    }
    // Reopened from the saved code onward, leaving out rows without a name and obsolete ones, so
    // the saved account comes first.
    cuentas_.selectSql =
        QStringList{QStringLiteral("Select * From Cuentas"), QStringLiteral("where Denominacion is not null"),
                    QStringLiteral("  and CodigoCuentas >= :InCodigo"), QStringLiteral("  and TrimM(Obsoleto) <> 'Si'"),
                    QStringLiteral("Order By CodigoCuentas")};
    cuentas_.param(QStringLiteral("InCodigo")).setString(codigo);
    // A failed open has been shown by the dataset; the account is saved all the same.
    cuentas_.AbrePaginado();
    if (cuentas_.active()) {
        // Only an open list records its top and includes the earlier rows.
        cuentas_.GuardaTope();
        core::IncluyeAnteriores(cuentas_);
    }
}
