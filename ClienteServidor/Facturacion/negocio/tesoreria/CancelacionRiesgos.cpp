/*
 * Cancels the risk of discounted N58 effects once they fall due. One guarded transaction reads the
 * banks that have a risk account, in code order, and then each bank's effects whose Riesgo is zero
 * and whose due date is at least the bank's DiasRiesgo days old. Only after that transaction ends
 * does each effect get a write of its own: a two-line entry plus its Riesgo mark. One effect's
 * failure therefore neither stops nor undoes the others.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/CancelacionRiesgos.h"

#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FilasTesoreria.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using filas::Numero;
using FilasTesoreria::TextoGuardado;

}  // namespace

void CancelacionRiesgos::CancelaRiesgosVencidos() {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    // Both reads end before any posting: each posting is a transaction of its own.
    struct Banco {
        TBanco Datos;
        int Dias = 0;
    };
    // efectos[i] holds the effects of bancos[i]. The posting loop below relies on the two vectors
    // staying index-aligned.
    std::vector<Banco> bancos;
    std::vector<std::vector<TEfecto>> efectos;
    {
        fb::TransactionGuard lectura(db);
        fb::Statement b(&db, &lectura.transaction());
        b.setSql(QStringList{QStringLiteral("select * from VBanco"), QStringLiteral(" where CuentaRiesgo is not null"),
                             QStringLiteral(" order by CodigoBanco")});
        for (b.execQuery(); !b.eof(); b.next())
            bancos.push_back({{TextoGuardado(b, "CodigoBanco"), TextoGuardado(b, "CuentaRiesgo")},
                              TIBFunciones::TextoToEntero(TextoGuardado(b, "DiasRiesgo"))});
        b.close();
        fb::Statement t(&db, &lectura.transaction());
        // One statement serves every bank: its three parameters are bound again and it is closed
        // before the next execution.
        t.setSql(QStringList{QStringLiteral("select * from Tesoreria"), QStringLiteral(" where z(Riesgo) = 0"),
                             QStringLiteral("   and Tesoreria = :InTesoreria"),
                             QStringLiteral("   and Vencimiento <= :InFecha"),
                             QStringLiteral("   and Norma = :InNorma")});
        for (const Banco& banco : bancos) {
            std::vector<TEfecto>& delBanco = efectos.emplace_back();
            t.param(QStringLiteral("InTesoreria")).setString(banco.Datos.Codigo);
            // The cutoff is today minus the bank's days, taken at midnight. With 3 days on the
            // 10th, effects due by the 7th qualify.
            t.param(QStringLiteral("InFecha")).setDateTime(core::Reloj::hoy().addDays(-banco.Dias).startOfDay());
            t.param(QStringLiteral("InNorma")).setString(QStringLiteral("N58"));
            for (t.execQuery(); !t.eof(); t.next())
                delBanco.push_back({Numero(t, "Primario"), Numero(t, "Cobrado"), TextoGuardado(t, "CodigoCuenta"),
                                    TextoGuardado(t, "Vencimiento"), TextoGuardado(t, "NumeroRemesa"),
                                    TextoGuardado(t, "Almacen"), TextoGuardado(t, "Factura")});
            t.close();
        }
    }
    // AsientoCancelacionRiesgo catches its own database errors, so after a failure the loop goes
    // on to the next effect.
    for (size_t i = 0; i < bancos.size(); ++i)
        for (const TEfecto& e : efectos[i]) AsientoCancelacionRiesgo(bancos[i].Datos, e);
}

void CancelacionRiesgos::AsientoCancelacionRiesgo(const TBanco& Banco, const TEfecto& Efecto) {
    TDMConta& conta = m_.DMConta();
    TRegistroAp& ap = TAp();
    fb::Attachment& db = m_.DMFactu().DataFactu;
    try {
        // The customer part is five characters from position 4 of the effect's account. For
        // example, 430000123 gives 00123, so the account looked up is 431100123.
        const QString cuenta = QStringLiteral("4311") + Efecto.CodigoCuenta.mid(4, 5);
        QString existe;
        {
            fb::TransactionGuard lectura(db);
            fb::Statement s(&db, &lectura.transaction());
            s.setSql(QStringList{QStringLiteral("select CodigoCuentas from Cuentas"),
                                 QStringLiteral("where CodigoCuentas = :InCodigoCuentas")});
            s.param(QStringLiteral("InCodigoCuentas")).setString(cuenta);
            s.execQuery();
            // No row leaves existe null, which the trimmed-empty test below treats as no account.
            existe = s.eof() ? QString() : s.field(0).asString();
        }
        // A customer without a discounted-effects account: the effect stays as it is.
        if (existe.trimmed().isEmpty()) return;

        // ap is the shared application record, so a department of 0 becomes 1 there for every
        // later use as well.
        if (ap.DepartamentoEnlaceTE == 0) ap.DepartamentoEnlaceTE = 1;
        const QString& vencimiento = Efecto.Vencimiento;
        const QString observaciones = QStringLiteral("Remesa Nº ") + Efecto.NumeroRemesa + QStringLiteral(" Vto. ") +
                                      vencimiento + QStringLiteral(" Riesgo Descargado");
        const qint32 almacen = TIBFunciones::TextoToEntero(Efecto.Almacen);

        negocio::AsientoDiario asiento;
        // Vencimiento is read as dd/mm/yy text. For example, 05/03/24 gives period 2024 and line
        // date 0503.
        asiento.Periodo = QStringLiteral("20") + vencimiento.mid(6, 2);
        asiento.Departamento = ap.DepartamentoEnlaceTE;
        asiento.Serie = ap.SerieAsientoEnlaceTE;
        negocio::ApunteDiario a;
        a.Concepto = qint32(ap.Cobros);
        a.Factura = Efecto.Factura;
        a.Observaciones = observaciones;
        a.Fecha = vencimiento.mid(0, 2) + vencimiento.mid(3, 2);
        a.FechaAsiento = vencimiento;
        a.Coste = negocio::NuloSiCero(almacen);
        // Credit to the customer's discounted-effects account.
        a.Codigo = cuenta;
        a.ContraPartida = Banco.CuentaRiesgo;
        a.Denominacion = conta.SacaNombreCuenta(cuenta);
        a.Haber = Efecto.Cobrado;
        asiento.Apuntes.push_back(a);
        // Debit to the bank's risk account; the cost centre stays the first line's.
        a.Codigo = Banco.CuentaRiesgo;
        a.ContraPartida = cuenta;
        a.Denominacion = conta.SacaNombreCuenta(Banco.CuentaRiesgo);
        // Both lines carry Efecto.Cobrado, once as credit and once as debit, so the entry
        // balances.
        a.Debe = Efecto.Cobrado;
        a.Haber = fb::Value();
        asiento.Apuntes.push_back(a);

        // Both lines and the effect's mark go in together or not at all.
        const QString dado = asiento.Asiento;
        fb::runWrite(db, [&](fb::Transaction& tr) {
            asiento.Asiento = dado;
            negocio::Diario(db).Graba(tr, asiento);
            fb::Statement s(&db, &tr);
            s.setSql(QStringList{QStringLiteral("update Tesoreria"), QStringLiteral("   set Riesgo = 1"),
                                 QStringLiteral(" where Primario = :InPrimario")});
            s.param(QStringLiteral("InPrimario")).setDouble(Efecto.Primario);
            s.execQuery();
        });
    } catch (const fb::Error& e) {
        // Nothing was written; the message names the failing constraint's table.
        fb::Transaction tr(&db);
        fb::Statement consulta(&db, &tr);
        m_.DMFactu().TrataErrorBaseDatos(e.message(), nullptr, &consulta);
    }
}
