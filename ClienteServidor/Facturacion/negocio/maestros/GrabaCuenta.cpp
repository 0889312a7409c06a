#include "ClienteServidor/Facturacion/negocio/maestros/GrabaCuenta.h"

#include <ibase.h>
#include <iberror.h>

#include <QHash>
#include <QRegularExpression>
#include <limits>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace GrabaCuenta {

namespace {

const QString kCodigo = QStringLiteral("Codigo");
const QString kCodigoCuentas = QStringLiteral("CodigoCuentas");
const QString kDetalle = QStringLiteral("Detalle");

QString Clase(Numeracion N) { return N == Numeracion::Clientes ? QStringLiteral("CLI") : QStringLiteral("PRO"); }
QString Vista(Numeracion N) {
    return N == Numeracion::Clientes ? QStringLiteral("VClientes") : QStringLiteral("VProveedores");
}

void Ejecuta(fb::Attachment& Db, fb::Transaction& Tr, const QString& sql) {
    fb::Statement s(&Db, &Tr);
    s.setSql(sql);
    s.execQuery();
}

// Whether a failed write means that another record (or another workstation's pending save) holds
// the key: the key violation itself, or the lock the other save keeps on it until it ends.
bool Ocupado(const fb::Error& e) {
    return e.isConstraintViolation() || fb::classifyWriteFailure(e) == fb::WriteFailure::Conflict;
}

// Runs one write under a savepoint. When the key is held, the write is undone and the error handed
// back, the transaction going on; any other error leaves through the caller's transaction.
std::optional<fb::Error> Intenta(fb::Attachment& Db, fb::Transaction& Tr, const QString& punto,
                                 const std::function<void()>& escribe) {
    Ejecuta(Db, Tr, QStringLiteral("savepoint ") + punto);
    try {
        escribe();
    } catch (const fb::Error& e) {
        if (!Ocupado(e)) throw;
        Ejecuta(Db, Tr, QStringLiteral("rollback to savepoint ") + punto);
        return e;
    }
    Ejecuta(Db, Tr, QStringLiteral("release savepoint ") + punto);
    return std::nullopt;
}

// A number held by a record of the view; the record CuentaPropia (when given) does not count.
bool NumeroEnVista(fb::Attachment& Db, fb::Transaction& Tr, Numeracion N, qint32 Numero,
                   const QString& CuentaPropia = QString()) {
    fb::Statement s(&Db, &Tr);
    QStringList sql{QStringLiteral("Select Codigo From ") + Vista(N), QStringLiteral("Where Codigo = :InCodigo")};
    if (!CuentaPropia.isEmpty()) sql << QStringLiteral("  and CodigoCuentas <> :InCuenta");
    s.setSql(sql);
    s.param(QStringLiteral("InCodigo")).setInteger(Numero);
    if (!CuentaPropia.isEmpty()) s.param(QStringLiteral("InCuenta")).setString(CuentaPropia);
    s.execQuery();
    const bool hay = !s.eof();
    s.close();
    return hay;
}

qint32 SiguienteNumero(fb::Attachment& Db, fb::Transaction& Tr, Numeracion N) {
    fb::Statement s(&Db, &Tr);
    s.setSql(QStringLiteral("Select Max( Codigo ) From ") + Vista(N));
    s.execQuery();
    const qint64 maximo = s.eof() ? 0 : s.field(0).asInt64();
    s.close();
    if (maximo >= std::numeric_limits<qint32>::max()) throw fb::Error(QStringLiteral("No quedan números libres ..."));
    return static_cast<qint32>(std::max<qint64>(maximo, 0) + 1);
}

bool CuentaExiste(fb::Attachment& Db, fb::Transaction& Tr, const QString& Cuenta) {
    fb::Statement s(&Db, &Tr);
    s.setSql(QStringList{QStringLiteral("Select CodigoCuentas From Cuentas"),
                         QStringLiteral("Where CodigoCuentas = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setString(Cuenta);
    s.execQuery();
    const bool hay = !s.eof();
    s.close();
    return hay;
}

// The name of the primary key of Cuentas, as the server names it in a violation.
QString ClaveCuentas(fb::Attachment& Db, fb::Transaction& Tr) {
    fb::Statement s(&Db, &Tr);
    s.setSql(QStringList{QStringLiteral("select rdb$constraint_name from rdb$relation_constraints"),
                         QStringLiteral(" where rdb$relation_name = 'CUENTAS'"),
                         QStringLiteral("   and rdb$constraint_type = 'PRIMARY KEY'")});
    s.execQuery();
    const QString nombre = s.eof() ? QString() : s.field(0).asString().trimmed();
    s.close();
    return nombre;
}

// Whether an insert failed on the account code: the key violation names the key. The server
// reports a code that another workstation has inserted and not yet committed in the same way once
// the wait for it runs out, so it need not be visible yet.
bool CodigoOcupado(const fb::Error& e, const QString& clave) {
    if (fb::classifyWriteFailure(e) == fb::WriteFailure::Conflict) return true;
    return !clave.isEmpty() && (e.hasGds(isc_unique_key_violation) || e.hasGds(isc_no_dup)) &&
           e.message().contains(QLatin1Char('"') + clave + QLatin1Char('"'), Qt::CaseInsensitive);
}

// The registration of a number: a row left by a record that has since gone (deleted, renumbered) is
// taken over, a row another workstation is writing now is not (its lock makes this fail).
void EscribeRegistro(fb::Attachment& Db, fb::Transaction& Tr, Numeracion N, qint32 Numero) {
    fb::Statement s(&Db, &Tr);
    s.setSql(QStringList{QStringLiteral("update or insert into NumerosCuentas( Clase, Numero )"),
                         QStringLiteral("  values( :InClase, :InNumero ) matching( Clase, Numero )")});
    s.param(QStringLiteral("InClase")).setString(Clase(N));
    s.param(QStringLiteral("InNumero")).setInteger(Numero);
    s.execQuery();
}

// Registers the number unless a record of the view or another workstation holds it. Registering
// first and looking after closes the gap in which another save could store the same number: a
// save that registered it before us makes our registration wait and fail, one that committed
// before is seen by the second look.
bool TomaNumero(fb::Attachment& Db, fb::Transaction& Tr, Numeracion N, qint32 Numero, const QString& CuentaPropia) {
    if (NumeroEnVista(Db, Tr, N, Numero, CuentaPropia)) return false;
    const QString punto = QStringLiteral("NumeroCuenta");
    Ejecuta(Db, Tr, QStringLiteral("savepoint ") + punto);
    try {
        EscribeRegistro(Db, Tr, N, Numero);
    } catch (const fb::Error& e) {
        if (!Ocupado(e)) throw;
        qCInfo(lcMaestros, "Número %d de %s tomado por otro puesto", Numero, qUtf8Printable(Clase(N)));
        Ejecuta(Db, Tr, QStringLiteral("rollback to savepoint ") + punto);
        return false;
    }
    if (NumeroEnVista(Db, Tr, N, Numero, CuentaPropia)) {
        Ejecuta(Db, Tr, QStringLiteral("rollback to savepoint ") + punto);
        return false;
    }
    Ejecuta(Db, Tr, QStringLiteral("release savepoint ") + punto);
    return true;
}

// The stored columns of Cuentas by upper-case name. The names of a row go into the statement's
// text, so each must be one of these.
QHash<QString, QString> ColumnasTabla(fb::Attachment& Db, fb::Transaction& Tr) {
    fb::Statement s(&Db, &Tr);
    s.setSql(QStringList{QStringLiteral("select rf.rdb$field_name from rdb$relation_fields rf"),
                         QStringLiteral("  join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"),
                         QStringLiteral(" where rf.rdb$relation_name = 'CUENTAS'"),
                         QStringLiteral("   and f.rdb$computed_blr is null")});
    QHash<QString, QString> columnas;
    static const QRegularExpression nombre(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString c = s.field(0).asString().trimmed().toUpper();
        if (nombre.match(c).hasMatch()) columnas.insert(c, c);
    }
    s.close();
    return columnas;
}

// The row's columns that the statement writes: known names only, computed ones left out.
Columnas Escribibles(const QHash<QString, QString>& tabla, const Columnas& Fila) {
    Columnas salida;
    for (const auto& [nombre, valor] : Fila) {
        const QString c = nombre.trimmed().toUpper();
        if (!tabla.contains(c)) {
            // Not a stored column: a name no statement may carry.
            throw fb::Error(QStringLiteral("Columna desconocida en Cuentas: ") + nombre);
        }
        salida.emplace_back(c, valor);
    }
    return salida;
}

void Pon(Columnas& fila, const QString& nombre, const fb::Value& valor) {
    const QString buscado = nombre.toUpper();
    for (auto& [c, v] : fila)
        if (c == buscado) {
            v = valor;
            return;
        }
    fila.emplace_back(buscado, valor);
}

void Inserta(fb::Attachment& Db, fb::Transaction& Tr, const Columnas& fila) {
    QStringList nombres, marcas;
    for (const auto& c : fila) {
        nombres << c.first;
        marcas << QLatin1Char(':') + c.first;
    }
    fb::Statement s(&Db, &Tr);
    s.setSql(
        QStringList{QStringLiteral("insert into Cuentas( ") + nombres.join(QStringLiteral(", ")) + QStringLiteral(" )"),
                    QStringLiteral("  values( ") + marcas.join(QStringLiteral(", ")) + QStringLiteral(" )")});
    for (const auto& [c, v] : fila) s.param(c).setValue(v);
    s.execQuery();
}

QString Siguiente(const QString& cuenta) {
    try {
        return FuncionesTexto::SiguienteDocumentoSerie(cuenta).left(9);
    } catch (const std::exception& e) {
        // A counter that is not a number cannot be moved forward.
        throw fb::Error(QStringLiteral("Código Cuenta InCorrecto ...\n") + QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace

Resultado Nueva(fb::Attachment& Db, Numeracion N, const Columnas& Fila, qint32 Numero, const QString& Cuenta,
                bool PonDetalle, const Complemento& Mas) {
    Resultado hecho;
    fb::runWrite(Db, [&](fb::Transaction& Tr) {
        hecho = Resultado{};
        Columnas fila = Escribibles(ColumnasTabla(Db, Tr), Fila);

        if (N != Numeracion::Ninguna) {
            qint32 n = Numero > 0 ? Numero : SiguienteNumero(Db, Tr, N);
            while (!TomaNumero(Db, Tr, N, n, QString())) {
                if (n == std::numeric_limits<qint32>::max())
                    throw fb::Error(QStringLiteral("No quedan números libres ..."));
                ++n;
            }
            hecho.Numero = n;
            Pon(fila, kCodigo, fb::Value(n));
        }

        QString cuenta = Cuenta.trimmed().left(9);
        const QString primera = cuenta;
        const QString clave = ClaveCuentas(Db, Tr);
        for (;;) {
            Pon(fila, kCodigoCuentas, fb::Value(cuenta));
            if (PonDetalle) Pon(fila, kDetalle, fb::Value(cuenta.right(6)));
            const std::optional<fb::Error> fallo =
                Intenta(Db, Tr, QStringLiteral("FilaCuenta"), [&] { Inserta(Db, Tr, fila); });
            if (!fallo) break;
            // A violation of some other rule of the row is no reason to try another code.
            if (!CodigoOcupado(*fallo, clave) && !CuentaExiste(Db, Tr, cuenta)) throw *fallo;
            qCInfo(lcMaestros, "Cuenta %s tomada, se prueba la siguiente", qUtf8Printable(cuenta));
            cuenta = Siguiente(cuenta);
            if (cuenta == primera)
                throw fb::Error(QStringLiteral("No quedan cuentas libres en ") + primera.left(4) +
                                QStringLiteral(" ..."));
        }
        hecho.Cuenta = cuenta;
        if (Mas) Mas(Db, Tr, hecho);
    });
    return hecho;
}

void Existente(fb::Attachment& Db, const QString& Cuenta, const Columnas& Fila, qint32 Numero, const Complemento& Mas) {
    fb::runWrite(Db, [&](fb::Transaction& Tr) {
        Columnas fila = Escribibles(ColumnasTabla(Db, Tr), Fila);
        QStringList asignaciones;
        Columnas valores;
        for (const auto& c : fila) {
            if (c.first == kCodigoCuentas.toUpper()) continue;  // the key stays as it is
            asignaciones << c.first + QStringLiteral(" = :") + c.first;
            valores.push_back(c);
        }
        const QString clave = Cuenta.trimmed().left(9);
        if (!asignaciones.isEmpty()) {
            fb::Statement s(&Db, &Tr);
            s.setSql(QStringList{QStringLiteral("update Cuentas"),
                                 QStringLiteral("   set ") + asignaciones.join(QStringLiteral(", ")),
                                 QStringLiteral(" where CodigoCuentas = :InClave")});
            for (const auto& [c, v] : valores) s.param(c).setValue(v);
            s.param(QStringLiteral("InClave")).setString(clave);
            s.execQuery();
            if (s.rowsAffected() == 0)
                throw fb::Error(QStringLiteral("Cuenta ") + clave + QStringLiteral(" No Existe ..."));
        } else if (!CuentaExiste(Db, Tr, clave)) {
            throw fb::Error(QStringLiteral("Cuenta ") + clave + QStringLiteral(" No Existe ..."));
        }
        if (Mas) Mas(Db, Tr, Resultado{Numero, clave});
    });
}

Columnas ColumnasFila(const TIBDataGet& Conjunto) {
    Columnas fila;
    for (int i = 0; i < Conjunto.fieldCount(); ++i) {
        const fb::Field& f = Conjunto.field(i);
        if (f.isCalculated()) continue;  // no column of the table
        fila.emplace_back(f.name(), f.value());
    }
    return fila;
}

void PonColumna(Columnas& Fila, const QString& Nombre, const fb::Value& Valor) {
    for (auto& [n, v] : Fila)
        if (n.compare(Nombre, Qt::CaseInsensitive) == 0) {
            v = Valor;
            return;
        }
    Fila.emplace_back(Nombre, Valor);
}

bool RegistraNumero(fb::Attachment& Db, fb::Transaction& Tr, Numeracion N, qint32 Numero) {
    return RegistraNumero(Db, Tr, N, Numero, QString());
}

bool RegistraNumero(fb::Attachment& Db, fb::Transaction& Tr, Numeracion N, qint32 Numero, const QString& CuentaPropia) {
    if (N == Numeracion::Ninguna) return true;
    return TomaNumero(Db, Tr, N, Numero, CuentaPropia.trimmed());
}

}  // namespace GrabaCuenta
