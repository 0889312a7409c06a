/*
 * Holds the bank card's rules apart from its window. The static helpers check codes and format
 * values. The instance methods ask the ledger, through TDMFactu, to propose, check and free
 * account codes. The field-exit methods tell the user through core::mensaje and return
 * std::nullopt, so the field keeps its text. Libera lets database errors pass to the save.
 */
#include "ClienteServidor/Facturacion/tables/ReglasBanco.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGet.h"

namespace {

void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

}  // namespace

// Only the first four characters are classified; a code shorter than four is classified on what it
// has.
bool ReglasBanco::EsMayorBanco(const QString& codigo) { return TIBFunciones::TipoCuenta(codigo.left(4)) == 8; }

QString ReglasBanco::DigitoControl(const QString& entidad, const QString& sucursal, const QString& cuenta) {
    if (cuenta.trimmed().isEmpty()) return {};
    // Entity and branch are trimmed before being joined, so spaces typed in either field do not
    // shift the digits.
    return TIBFunciones::DigitosControlCuenta(cuenta.trimmed(), entidad.trimmed() + sucursal.trimmed());
}

QString ReglasBanco::Sufijo(const QString& sufijo) {
    // Only a blank suffix is replaced; any other suffix is returned as given, untrimmed.
    return sufijo.trimmed().isEmpty() ? QStringLiteral("000") : sufijo;
}

ReglasBanco::Fallo ReglasBanco::Valida(const QString& nombre, const QString& codigo, bool riesgoBancario,
                                       const QString& cuentaRiesgo) {
    // The checks run in this order and the first failure wins. For example, an empty name is
    // reported even when the code is empty too.
    if (nombre.trimmed().isEmpty()) return Fallo::Nombre;
    if (codigo.trimmed().isEmpty()) return Fallo::Codigo;
    if (!EsMayorBanco(codigo.trimmed())) return Fallo::Mayor;
    if (riesgoBancario && cuentaRiesgo.trimmed().isEmpty()) return Fallo::Riesgo;
    return Fallo::Ninguno;
}

QString ReglasBanco::TextoFallo(Fallo fallo) {
    switch (fallo) {
        case Fallo::Nombre: return QStringLiteral("Nombre Banco InCorrecto ...");
        case Fallo::Codigo: return QStringLiteral("Código Banco InCorrecto ...");
        case Fallo::Mayor: return QStringLiteral("Código Mayor Banco InCorrecto ...");
        case Fallo::Riesgo: return QStringLiteral("Obligado Cuenta Riesgo ...");
        case Fallo::Ninguno: break;
    }
    return {};
}

ReglasBanco::ReglasBanco(TDMFactu& dm) : dm_(dm) {}

std::optional<QString> ReglasBanco::SalidaCodigo(const QString& texto) {
    const QString tecleado = texto.trimmed();
    try {
        QString codigo = tecleado;
        // Exactly four characters means a ledger was typed. GeneraCodigoCuenta then fills codigo
        // with the proposed account, which is returned in place of the text.
        const bool propuesto = tecleado.size() == 4;
        if (propuesto) dm_.GeneraCodigoCuenta(tecleado, codigo);
        // The bank-ledger check runs on the typed text, for a proposal and for a full code alike.
        if (!EsMayorBanco(tecleado)) {
            Error(QStringLiteral("Código Banco InCorrecto ..."));
            return std::nullopt;
        }
        // Existence is checked only for a full code longer than four characters; a shorter code
        // passes without a lookup.
        if (!propuesto && tecleado.size() > 4 && dm_.ExisteCuenta(tecleado)) {
            Error(QStringLiteral("Banco ya Existe ..."));
            return std::nullopt;
        }
        // A proposal is returned as generated; otherwise the original text is returned, untrimmed.
        return propuesto ? codigo : texto;
    } catch (const fb::Error& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        qCWarning(lcTablas) << "Código de banco sin comprobar:" << e.message();
        Error(e.message());
        return std::nullopt;
    } catch (const std::exception& e) {
        // The ledger's highest account has a counter that is not a number.
        qCWarning(lcTablas) << "Código de banco sin proponer:" << e.what();
        Error(QStringLiteral("Código Banco InCorrecto ..."));
        return std::nullopt;
    }
}

QString ReglasBanco::Libera(const QString& codigo) {
    QString c = codigo.trimmed();
    // Each pass moves to the next code in the series. For example, if the code and the one after
    // it both exist, the code after those two is returned.
    while (dm_.ExisteCuenta(c)) {
        const QString siguiente = TIBFunciones::SiguienteDocumentoSerie(c);
        // A full counter gives no further code of the series: the save's post then refuses it.
        if (siguiente == c || siguiente.mid(4) == QLatin1String("00000")) break;
        c = siguiente;
    }
    return c;
}

std::optional<QString> ReglasBanco::CuentaRiesgo(const QString& texto, bool riesgoBancario) {
    // Blank text stays empty instead of being completed, so the check below can report it.
    const QString cuenta = texto.trimmed().isEmpty() ? QString() : TIBGet::CompletaCuenta(texto.trimmed());
    // Without bank risk the account is optional and is never looked up.
    if (!riesgoBancario) return cuenta;
    if (cuenta.isEmpty()) {
        Error(QStringLiteral("Obligado Cuenta Riesgo ..."));
        return std::nullopt;
    }
    try {
        if (!dm_.ExisteCuenta(cuenta)) {
            Error(QStringLiteral("Cuenta Riesgo NO Existe ..."));
            return std::nullopt;
        }
    } catch (const fb::Error& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        qCWarning(lcTablas) << "Cuenta de riesgo sin comprobar:" << e.message();
        Error(e.message());
        return std::nullopt;
    }
    return cuenta;
}
