/*
 * Posts one advance of a sales order as a two-line journal entry and marks the order header as
 * posted, and hands out new keys for bank rows. Contabiliza checks the advance number and both
 * entry dates before it writes anything. It then builds the entry from the two TApunteContable
 * lines inside fb::runWrite, so the journal lines and the Conta<n> update share one transaction.
 * NuevaClaveReferencia runs SPNuevoBanco in that procedure's own transaction and commits it before
 * returning the key.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/AnticiposPedidos.h"

#include <QDate>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "ClienteServidor/Facturacion/negocio/diario/Diario.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Order headers have advance columns Conta1 to Conta5, and this bound keeps n within them because
// n is spliced into the column name.
constexpr int kAnticipos = 5;

// A number left 0 goes as an empty column.
negocio::ApunteDiario Apunte(const TApunteContable& apunte, const QDate& fecha) {
    negocio::ApunteDiario a;
    a.Codigo = static_cast<const QString&>(apunte.Codigo);
    a.Denominacion = static_cast<const QString&>(apunte.Denominacion);
    a.Factura = static_cast<const QString&>(apunte.Factura);
    a.Fecha = static_cast<const QString&>(apunte.Fecha);
    // The entry date comes from the parsed QDate at the start of the day, not from the line's
    // text.
    a.FechaAsiento = fecha.startOfDay();
    a.Concepto = negocio::NuloSiCero(apunte.Concepto);
    a.Observaciones = static_cast<const QString&>(apunte.Observaciones);
    a.ContraPartida = static_cast<const QString&>(apunte.ContraPartida);
    a.Coste = negocio::NuloSiCero(apunte.Coste);
    a.Debe = negocio::NuloSiCero(apunte.Debe);
    a.Haber = negocio::NuloSiCero(apunte.Haber);
    return a;
}

}  // namespace

QStringList AnticiposPedidos::SentenciaReferencia() {
    // Rows of one reference are ordered by issue date, with Primario breaking ties.
    return {QStringLiteral("select * from bancos"), QStringLiteral("where Referencia = :InReferencia"),
            QStringLiteral("order by FechaEmision, Primario")};
}

fb::Value AnticiposPedidos::NuevaClaveReferencia() {
    TProcedimiento& sp = m_.DMProcesosConta().SPNuevoBanco;
    fb::TransactionGuard g(sp.Transaccion());
    sp.ExecProc();
    const fb::Value clave = sp.Salida(QStringLiteral("COD"));
    // The output key is read before commit and kept even if the caller never uses it.
    g.commit();
    return clave;
}

AnticiposPedidos::Contabilizacion AnticiposPedidos::Contabiliza(double Documento, int n, const QString& Serie,
                                                                const std::array<TApunteContable, 2>& Lineas) {
    // This check throws before anything is read or written, and it also guards the column name
    // built from n below.
    if (n < 1 || n > kAnticipos) throw std::invalid_argument("Anticipo fuera de 1 a 5");
    std::array<QDate, 2> fechas;
    for (int i = 0; i < 2; ++i) {
        // The strict format rejects text that is no real day, such as day 31 of month 02, and
        // answers FechaIncorrecta with nothing written.
        fechas[i] = QDate::fromString(Lineas[i].FechaAsiento, QStringLiteral("dd/MM/yyyy"));
        if (!fechas[i].isValid()) return Contabilizacion::FechaIncorrecta;
    }
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::runWrite(db, [&](fb::Transaction& tr) {
        // A retry numbers afresh under the series' lock.
        negocio::AsientoDiario asiento;
        // Period and department come from the first line only; the second line's values are
        // ignored.
        asiento.Periodo = Lineas[0].Periodo;
        asiento.Departamento = Lineas[0].Departamento;
        asiento.Serie = Serie;
        for (int i = 0; i < 2; ++i) asiento.Apuntes.push_back(Apunte(Lineas[i], fechas[i]));
        negocio::Diario(db).Graba(tr, asiento);
        // The mark goes with the lines: posted once, marked once.
        fb::Statement s(&db, &tr);
        // The column is chosen by n, e.g. n = 3 sets Conta3 = "Si" on the header Documento.
        s.setSql(QStringList{QStringLiteral("update CabPedidosVentas"), QStringLiteral("   set Conta%1 = :InConta").arg(n),
                             QStringLiteral(" where Documento = :InDocumento")});
        s.param(QStringLiteral("InConta")).setString(QStringLiteral("Si"));
        s.param(QStringLiteral("InDocumento")).setDouble(Documento);
        s.execQuery();
    });
    return Contabilizacion::Hecha;
}
