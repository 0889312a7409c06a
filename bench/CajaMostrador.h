// The counter's till on a measured company, as the counter benchmarks set it: the cash customer,
// its payment method and a clerk written by the engine, the data modules' till options pointing at
// them, and the engine alone doing a counter line's work.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "bench/SentenciasMotor.h"

namespace bench {

// Payment method 901 in cash, the cash customer 430999999 paying with it, clerk 1.
inline void PonContadoMostrador(fb::Attachment& motor) {
    Ejecuta(motor, QStringLiteral("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) "
                                  "values( 901, 'Contado', 'Efectivo' )"));
    Ejecuta(motor, QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, "
                                  "FormaPago) values ('430999999', 999999, 'C', 'CONTADO', 901)"));
    Ejecuta(motor, QStringLiteral("insert into Representantes( CodigoRepresentantes, Denominacion ) values( "
                                  "1, 'Vendedor' )"));
}

// Till 1, invoices of series "F" and tickets of series "T" charged to the cash customer.
inline void PonCajaMostrador() {
    TAp().CajaUsuario = 1;
    OpVentas().SerieTPVFraCV = QStringLiteral("F");
    OpVentas().SerieTPVCV = QStringLiteral("T");
    OpVentas().CtaTpvCV = QStringLiteral("430999999");
}

// The engine alone: the article read by sql (texto its parameter c) and its work line written for
// till 9, in one transaction.
inline void LineaMotor(fb::Attachment& motor, const QString& sql, const QString& texto) {
    fb::TransactionGuard t(motor);
    fb::Statement s(&motor, &t.transaction());
    s.setSql(sql);
    s.param(QStringLiteral("c")).setString(texto);
    s.execQuery();
    const QString codigo = s.field(QStringLiteral("CodigoArticulos")).asString();
    s.close();
    fb::Statement ins(&motor, &t.transaction());
    ins.setSql(
        QStringLiteral("insert into Tickets (Primario, Documento, Articulo, Caja) values "
                       "(gen_id(GeTickets, 1), 1, :a, 9)"));
    ins.param(QStringLiteral("a")).setString(codigo);
    ins.execQuery();
    t.commit();
}

// A long ticket is paid and a new one starts: the work lines of the screen (on db) and of the
// engine's till go.
inline void NuevoTicketSiLargo(THMOSTRADOR& m, fb::Attachment& db, fb::Attachment& motor) {
    if (m.Lineas.size() < 40) return;
    TicketAbierto::BorraLineasTicket(db, m.Identidad);
    Ejecuta(motor, QStringLiteral("delete from Tickets where Caja = 9"));
    m.CargaLineasTicket();
}

}  // namespace bench
