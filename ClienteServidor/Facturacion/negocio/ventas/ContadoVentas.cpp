/*
 * Performs the cash-customer writes and reads of a document. SentenciaCabecera builds the UPDATE
 * that renames the current document's header for its kind, taking the number from
 * DocumentosActuales. LeeCliente fills the dialog fields from VClientes inside a read transaction.
 * Graba runs the rename, when there is one, and TDMProcesos::EscribeContado together inside
 * fb::runWrite.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ContadoVentas.h"

#include <utility>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ContadoVentas {

SentenciaSQL SentenciaCabecera(int tipoDocumento, const DocumentosActuales& actuales, const QString& nombre,
                               const QString& periodo) {
    SentenciaSQL s;
    // Kinds 0 and 1 are invoice and delivery note in CabVentas, matched by number and period.
    if (tipoDocumento == 0 || tipoDocumento == 1) {
        const bool factura = tipoDocumento == 0;
        s << QStringLiteral("update CabVentas") << QStringLiteral("   set Denominacion = :InDenominacion")
          << (factura ? QStringLiteral(" where Factura = :InNumero") : QStringLiteral(" where Albaran = :InNumero"))
          << QStringLiteral("   and Periodo = :InPeriodo");
        s.Parametro(QStringLiteral("InDenominacion"), fb::Value(nombre))
            .Parametro(QStringLiteral("InNumero"), fb::Value(factura ? actuales.Factura : actuales.Albaran))
            .Parametro(QStringLiteral("InPeriodo"), fb::Value(periodo));
        return s;
    }
    // Order headers carry no period.
    const std::pair<const char*, const QString*> pedidos[] = {{"Pedido", &actuales.Pedido},
                                                              {"Presupuesto", &actuales.Presupuesto},
                                                              {"Orden", &actuales.Orden},
                                                              {"Proforma", &actuales.Proforma},
                                                              {"Reserva", &actuales.Reserva}};
    // Any kind outside 0 to 6 returns the empty statement, which Graba then skips.
    if (tipoDocumento < 2 || tipoDocumento > 6) return s;
    const auto& [columna, numero] = pedidos[tipoDocumento - 2];
    s << QStringLiteral("update CabPedidosVentas") << QStringLiteral("   set Denominacion = :Denominacion")
      << QStringLiteral(" where %1 = :InNumero").arg(QLatin1String(columna));
    s.Parametro(QStringLiteral("Denominacion"), fb::Value(nombre))
        .Parametro(QStringLiteral("InNumero"), fb::Value(*numero));
    return s;
}

bool LeeCliente(fb::Attachment& db, qint32 codigo, EntradaContado& entrada) {
    fb::Transaction tr(&db);
    // The guard wraps the local transaction, so it ends rolled back when the function returns or
    // throws.
    fb::TransactionGuard lectura(tr);  // a read: rolled back on the way out
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{"select * from VClientes", "where Codigo = :InCodigo"});
    s.param(QStringLiteral("InCodigo")).setInteger(codigo);
    s.execQuery();
    const bool hay = !s.eof();
    // With no row every field is set to empty, not left as typed; ACuenta is never touched.
    auto texto = [&](const char* campo) { return hay ? s.field(QLatin1String(campo)).asString() : QString(); };
    entrada.Nif = texto("Nif");
    entrada.Denominacion = texto("Denominacion");
    entrada.Direccion = texto("Direccion");
    entrada.Postal = texto("Postal");
    entrada.Poblacion = texto("Poblacion");
    entrada.Provincia = texto("Provincia");
    entrada.Telefono = texto("Telefono");
    entrada.Fax = texto("Fax");
    entrada.EMail = texto("EMail");
    return hay;
}

void Graba(fb::Attachment& db, const SentenciaSQL& Cabecera, const TDMProcesos::TDatosContado& Datos) {
    fb::runWrite(db, [&](fb::Transaction& tr) {
        // An empty statement, from an unknown kind, runs no rename; only the Contado row is
        // written.
        if (!Cabecera.Lineas.isEmpty()) {
            fb::Statement s(&db, &tr);
            AsignaSentencia(s, Cabecera);
            s.execQuery();
        }
        // Both statements share tr, so the rename and the Contado write are made or lost together.
        fb::Statement s(&db, &tr);
        TDMProcesos::EscribeContado(s, Datos);
    });
}

}  // namespace ContadoVentas
