/*
 * Checks and applies changes of an account's nine-digit code, of an account's numeric Codigo, and
 * of a vehicle plate on TDMFactu's DataFactu. The check methods look the destination up and show a
 * warning or an error through Acepta or Rechaza. Realiza then takes the accepted parts of a
 * CambioCuenta and runs them in one cambios::EnTransaccion, the account step before the number
 * step. CambiaCodigo reads the same CambioCuenta to decide whether the stored procedure runs, and
 * CambiaCodigoCuenta hands the account's tables to CodigosTesoreria, CodigosVentas and
 * CodigosCompras by account type. A failure message is shown through MuestraError and gives Fallo.
 */
#include "ClienteServidor/Facturacion/utilidades/CambiosCodigos.h"

#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/CodigosCompras.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CodigosTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CodigosVentas.h"
#include "ClienteServidor/Facturacion/utilidades/ComunCambios.h"
#include "IBObjetos/core/FuncionesIdentificadores.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Transaction.h"

namespace {

// Shown after each successful change, never after a check.
const QString kSatisfactoria = QStringLiteral("Operación Ocurrida Satisfactoriamente ...");

// Account types handled as clients, with sales tables and issued receipts; the two sets share no
// value, so an account is at most one of the two kinds.
bool EsCliente(int tipo) { return tipo == 1 || tipo == 6; }
bool EsProveedor(int tipo) { return tipo == 2 || tipo == 5 || tipo == 7; }

// Exactly nine characters, all digits: "430000001" passes, while "43000001", with eight, does not.
bool CuentaValida(const QString& cuenta) {
    if (cuenta.size() != 9) return false;
    for (const QChar c : cuenta)
        if (!c.isDigit()) return false;
    return true;
}

// A check's outcome: accepted with its warning, or refused with its error.
bool Acepta(const QString& aviso) {
    FuncionesTexto::MensajeAviso(aviso);
    return true;
}
// Paired with Acepta, so each check shows its message and returns its result in one expression.
bool Rechaza(const QString& error) {
    FuncionesTexto::MensajeError(error);
    return false;
}

}  // namespace

// db_ is taken from Factu.DataFactu. Factu is held by reference and must outlive this object.
CambiosCodigos::CambiosCodigos(TDMFactu& Factu, const QString& Periodo)
    : factu_(Factu), db_(Factu.DataFactu), periodo_(Periodo) {}

// Trimmed and upper-cased first, so " cli " gives "C". Any other kind gives an empty text, which
// keeps CambiaCodigo from running the procedure.
QString CambiosCodigos::Naturaleza(const QString& TipoCuentaCambio) {
    const QString tipo = TipoCuentaCambio.trimmed().toUpper();
    if (tipo == QLatin1String("CLI")) return QStringLiteral("C");
    if (tipo == QLatin1String("PRO")) return QStringLiteral("P");
    return {};
}

void CambiosCodigos::MuestraError(const QString& Mensaje) { cambios::MuestraErrorBaseDatos(factu_, Mensaje); }

// ---------------------------------------------------------------------------------------------
// Checks

bool CambiosCodigos::CompruebaCuenta(Opcion Modo, const QString& Destino) {
    // The format is checked before any query, so a malformed account is refused without touching
    // the database.
    const QString cuenta = Destino.trimmed();
    if (!CuentaValida(cuenta)) return Rechaza(QStringLiteral("Código Cuenta InCorrecto ..."));
    bool existe = false;
    try {
        SentenciaSQL s;
        s << QStringLiteral("select CodigoCuentas from Cuentas")
          << QStringLiteral("where CodigoCuentas = :InCodigoCuentas");
        s.Parametro(QStringLiteral("InCodigoCuentas"), cuenta);
        existe = cambios::Existe(db_, s);
    } catch (const fb::Error& e) {
        MuestraError(e.message());
        return false;
    }
    const QString aviso = QStringLiteral("Código Cuenta comprobado, Ejecute Cambio ...");
    // A change needs a free destination; any other mode needs one that already exists.
    if (Modo == Opcion::Cambiar)
        return existe ? Rechaza(QStringLiteral("Código de Cuenta ya Existe ...")) : Acepta(aviso);
    return existe ? Acepta(aviso) : Rechaza(QStringLiteral("Código de Cuenta No Existe ..."));
}

// A non-positive number is refused with no message. The lookup matches number and TipoCuenta
// together, so the same number under another type does not count.
bool CambiosCodigos::CompruebaCodigo(Opcion Modo, qint32 Destino, const QString& TipoCuentaCambio) {
    if (Destino <= 0) return false;
    bool existe = false;
    try {
        SentenciaSQL s;
        s << QStringLiteral("select Codigo from Cuentas") << QStringLiteral("where Codigo = :InCodigo")
          << QStringLiteral("  and TipoCuenta = :InTipoCuenta");
        s.Parametro(QStringLiteral("InCodigo"), Destino).Parametro(QStringLiteral("InTipoCuenta"), TipoCuentaCambio);
        existe = cambios::Existe(db_, s);
    } catch (const fb::Error& e) {
        MuestraError(e.message());
        return false;
    }
    const QString aviso = QStringLiteral("Código Comprobado, Ejecute Cambio ...");
    if (Modo == Opcion::Cambiar) return existe ? Rechaza(QStringLiteral("Código ya Existe ...")) : Acepta(aviso);
    return existe ? Acepta(aviso) : Rechaza(QStringLiteral("Código No Existe ..."));
}

// Unlike the other checks there is no mode: the plate must always be free. An empty plate is
// refused with no message.
bool CambiosCodigos::CompruebaMatricula(const QString& Destino) {
    const QString matricula = Destino.trimmed();
    if (matricula.isEmpty()) return false;
    bool existe = false;
    try {
        SentenciaSQL s;
        s << QStringLiteral("select Matricula from Vehiculo") << QStringLiteral("where Matricula = :InMatricula");
        s.Parametro(QStringLiteral("InMatricula"), matricula);
        existe = cambios::Existe(db_, s);
    } catch (const fb::Error& e) {
        MuestraError(e.message());
        return false;
    }
    return existe ? Rechaza(QStringLiteral("Código ya Existe ..."))
                  : Acepta(QStringLiteral("Matrícula Comprobado, Ejecute Cambio ..."));
}

// ---------------------------------------------------------------------------------------------
// Changes

CambiosCodigos::Resultado CambiosCodigos::Realiza(const CambioCuenta& Cambio) {
    // The account part runs only if its check accepted it and the destination is not blank.
    const bool cuenta = Cambio.CuentaAceptada && !Cambio.CuentaDestino.trimmed().isEmpty();
    // A number typed but never accepted by its check is left alone.
    const bool codigo = Cambio.CodigoAceptado && Cambio.CodigoDestino > 0;
    // With nothing accepted the result is Nada, with no message.
    if (!cuenta && !codigo) return Resultado::Nada;
    // The account step comes first because CambiaCodigoCuenta finds the account by CuentaDestino.
    // After a change, the Cuentas row only has that code once CambiaCuenta has renamed it.
    const std::optional<QString> fallo = cambios::EnTransaccion(db_, [&](fb::Transaction& tr) {
        if (cuenta) {
            if (Cambio.Modo == Opcion::Cambiar)
                CambiaCuenta(tr, Cambio);
            else
                MueveCuenta(tr, Cambio);
        }
        if (codigo) CambiaCodigo(tr, Cambio);
    });
    if (fallo) {
        MuestraError(*fallo);
        return Resultado::Fallo;
    }
    // Set only after the transaction succeeds, and only when the account part ran.
    if (cuenta) factu_.CuentaBusqueda = Cambio.CuentaDestino.trimmed();
    FuncionesTexto::MensajeAviso(kSatisfactoria);
    return Resultado::Hecho;
}

// Zero renamed rows mean the origin account is missing, and the throw fails the whole of Realiza,
// number step included.
void CambiosCodigos::CambiaCuenta(fb::Transaction& Tr, const CambioCuenta& Cambio) {
    const QString origen = Cambio.CuentaOrigen.trimmed();
    const QString destino = Cambio.CuentaDestino.trimmed();
    SentenciaSQL s;
    s << QStringLiteral("update Cuentas") << QStringLiteral("set CodigoCuentas = :InCuentaDestino")
      << QStringLiteral("where CodigoCuentas = :InCuentaOrigen");
    s.Parametro(QStringLiteral("InCuentaDestino"), destino).Parametro(QStringLiteral("InCuentaOrigen"), origen);
    // The rows that name the account as its key follow by the keys' cascade.
    if (cambios::Ejecuta(db_, Tr, s) == 0) throw fb::Error(QStringLiteral("Código de Cuenta No Existe ..."));
    // Contrapartida in Apuntes is rewritten here explicitly, after the rename.
    cambios::Ejecuta(db_, Tr,
                     cambios::Reemplaza(QStringLiteral("Apuntes"), QStringLiteral("Contrapartida"), origen, destino));
}

// The origin's Cuentas row stays as it is. Apuntes' Contrapartida and Codigo, and the treasury,
// sales and purchase references, move to the destination, whose existence the check required;
// Realiza does not look it up again.
void CambiosCodigos::MueveCuenta(fb::Transaction& Tr, const CambioCuenta& Cambio) {
    const QString origen = Cambio.CuentaOrigen.trimmed();
    const QString destino = Cambio.CuentaDestino.trimmed();
    for (const char* columna : {"Contrapartida", "Codigo"})
        cambios::Ejecuta(db_, Tr,
                         cambios::Reemplaza(QStringLiteral("Apuntes"), QLatin1String(columna), origen, destino));
    CodigosTesoreria::MueveCuenta(Tr, origen, destino);
    CodigosVentas::MueveCuenta(Tr, origen, destino);
    CodigosCompras::MueveCuenta(Tr, origen, destino);
}

void CambiosCodigos::CambiaCodigo(fb::Transaction& Tr, const CambioCuenta& Cambio) {
    // The same test as in Realiza, so both agree on whether the account step ran.
    const bool cuenta = Cambio.CuentaAceptada && !Cambio.CuentaDestino.trimmed().isEmpty();
    const QString naturaleza = Naturaleza(Cambio.TipoCuentaCambio);
    // After a move the origin account keeps its row and its number: renumbering everything of the
    // old number would give it the destination's number too, which the procedure refuses. The
    // moved rows take the number in the account's own renumbering below.
    const bool procedimiento = !(cuenta && Cambio.Modo == Opcion::Mover);
    // For example, a move with an accepted account skips the procedure. A number change alone, or
    // one made with an account change, runs it when the kind is CLI or PRO.
    if (procedimiento && !naturaleza.isEmpty()) {
        SentenciaSQL p;
        p << QStringLiteral("execute procedure PrCambiaCodigo( :InOrigen, :InDestino, :InNaturaleza )");
        p.Parametro(QStringLiteral("InOrigen"), Cambio.CodigoOrigen)
            .Parametro(QStringLiteral("InDestino"), Cambio.CodigoDestino)
            .Parametro(QStringLiteral("InNaturaleza"), naturaleza);
        cambios::Ejecuta(db_, Tr, p);
    }
    // The destination account then takes the new number in its own row and its dependent tables.
    if (cuenta) CambiaCodigoCuenta(Tr, Cambio.CuentaDestino.trimmed(), Cambio.CodigoOrigen, Cambio.CodigoDestino);
}

// The type that FuncionesIdentificadores::TipoCuenta gives for the account decides which tables
// follow. The Cuentas row and the treasury change always; sales change for client types and
// purchases for supplier types.
void CambiosCodigos::CambiaCodigoCuenta(fb::Transaction& Tr, const QString& Cuenta, qint32 Origen, qint32 Destino) {
    const int tipo = FuncionesIdentificadores::TipoCuenta(Cuenta);
    const auto ejecuta = [&](SentenciaSQL& s) { cambios::Ejecuta(db_, Tr, s); };
    SentenciaSQL a;
    a << QStringLiteral("update Cuentas") << QStringLiteral("   set Codigo = :InTercero")
      << QStringLiteral(" where CodigoCuentas = :InCodigoCuentas");
    a.Parametro(QStringLiteral("InTercero"), Destino).Parametro(QStringLiteral("InCodigoCuentas"), Cuenta);
    ejecuta(a);
    CodigosTesoreria::CambiaCodigo(Tr, Cuenta, Destino);
    if (EsCliente(tipo)) CodigosVentas::CambiaCodigo(Tr, Cuenta, Destino);
    if (EsProveedor(tipo)) CodigosCompras::CambiaCodigo(Tr, Cuenta, Destino);
    if (EsCliente(tipo)) {
        // Every Periodicos and PreciosEspeciales row whose Cliente is the old number is changed,
        // whatever account it came from.
        for (const char* tabla : {"Periodicos", "PreciosEspeciales"}) {
            SentenciaSQL e;
            e << QStringLiteral("update ") + QLatin1String(tabla)
              << QStringLiteral("   set Cliente = :InClienteDestino")
              << QStringLiteral(" where Cliente = :InClienteOrigen");
            e.Parametro(QStringLiteral("InClienteDestino"), Destino)
                .Parametro(QStringLiteral("InClienteOrigen"), Origen);
            ejecuta(e);
        }
    }
    // Receipts of any other kind of account are no one's to renumber.
    if (EsCliente(tipo) || EsProveedor(tipo)) {
        // Clients renumber issued receipts and suppliers received ones, so receipts of the other
        // kind with the same number stay as they are.
        SentenciaSQL f;
        f << QStringLiteral("update RecibosTesoreria") << QStringLiteral("   set Tercero = :InTerceroDestino")
          << QStringLiteral(" where Tercero = :InTerceroOrigen")
          << QStringLiteral("   and EmitidoRecibido = :InEmitidoRecibido");
        f.Parametro(QStringLiteral("InTerceroDestino"), Destino)
            .Parametro(QStringLiteral("InTerceroOrigen"), Origen)
            .Parametro(QStringLiteral("InEmitidoRecibido"),
                       EsCliente(tipo) ? QStringLiteral("Emitido") : QStringLiteral("Recibido"));
        ejecuta(f);
    }
}

// Empty plates give Nada with no message. The destination is not checked here, since
// CompruebaMatricula does that.
CambiosCodigos::Resultado CambiosCodigos::CambiaMatricula(const QString& Origen, const QString& Destino) {
    const QString origen = Origen.trimmed();
    const QString destino = Destino.trimmed();
    if (origen.isEmpty() || destino.isEmpty()) return Resultado::Nada;
    const std::optional<QString> fallo = cambios::EnTransaccion(db_, [&](fb::Transaction& tr) {
        SentenciaSQL v;
        v << QStringLiteral("update Vehiculo") << QStringLiteral("set Matricula = :InMatriculaDestino")
          << QStringLiteral("where Matricula = :InMatriculaOrigen");
        v.Parametro(QStringLiteral("InMatriculaDestino"), destino)
            .Parametro(QStringLiteral("InMatriculaOrigen"), origen);
        // No renamed vehicle fails the transaction before any sales data is touched.
        if (cambios::Ejecuta(db_, tr, v) == 0) throw fb::Error(QStringLiteral("Matrícula InCorrecta ..."));
        // The sales rows follow in the same transaction, with periodo_ passed along.
        CodigosVentas::CambiaVehiculo(tr, origen, destino, periodo_);
    });
    if (fallo) {
        MuestraError(*fallo);
        return Resultado::Fallo;
    }
    FuncionesTexto::MensajeAviso(kSatisfactoria);
    return Resultado::Hecho;
}
