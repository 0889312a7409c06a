// The counter-sale invoice list and the payment methods of a change of payment.
#include "ClienteServidor/Facturacion/negocio/mostrador/FacturasMostrador.h"

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using filas::Numero;

template <class Fila, class Lee>
std::vector<Fila> Lee_(fb::Attachment& db, const SentenciaSQL& q, Lee lee) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    AsignaSentencia(s, q);
    std::vector<Fila> filas;
    for (s.execQuery(); !s.eof(); s.next()) filas.push_back(lee(s));
    s.close();
    g.commit();
    return filas;
}

}  // namespace

SentenciaSQL FacturasMostrador::SentenciaFacturas(const QString& Periodo, int Caja) {
    SentenciaSQL q;
    q << QStringLiteral("select CV.Albaran, CV.Factura, CV.FechaFra, ")
      << QStringLiteral("       CV.Denominacion, CV.Caja, TV.TotalIvaIncluido, CV.FechaDocumento ")
      << QStringLiteral("  from CabVentas CV, TotVentas TV") << QStringLiteral(" where CV.Documento = TV.Documento")
      << QStringLiteral("   and CV.Periodo = :InPeriodo") << QStringLiteral("   and TrimM( CV.Ticket ) = :InTicket")
      << QStringLiteral("   and TrimM( CV.Factura ) <> :InFactura")
      << QStringLiteral("   and z( TV.TotalIvaIncluido ) > 0");
    if (Caja != 0) q << QStringLiteral("   and z(CV.Caja) = :InCaja");
    q << QStringLiteral(" order by CV.FechaFra, CV.Factura");
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo))
        .Parametro(QStringLiteral("InTicket"), fb::Value(QString()))
        .Parametro(QStringLiteral("InFactura"), fb::Value(QString()));
    if (Caja != 0) q.Parametro(QStringLiteral("InCaja"), fb::Value(qint64(Caja)));
    return q;
}

std::vector<TFacturaMostrador> FacturasMostrador::Facturas(fb::Attachment& db, const QString& Periodo, int Caja) {
    return Lee_<TFacturaMostrador>(db, SentenciaFacturas(Periodo, Caja), [](fb::Statement& s) {
        TFacturaMostrador f;
        f.Albaran = s.field(0).asString().trimmed();
        f.Factura = s.field(1).asString().trimmed();
        f.Denominacion = s.field(3).asString().trimmed();
        f.Caja = int(Numero(s.field(4)));
        f.TotalIvaIncluido = Numero(s.field(5));
        f.FechaDocumento = s.field(6).asString().trimmed();
        return f;
    });
}

SentenciaSQL FacturasMostrador::SentenciaFormasPago() {
    SentenciaSQL q;
    q << QStringLiteral("select * from FormasPago")
      << QStringLiteral(" where (    MedioPago = :InMedioEfectivoMostrador1")
      << QStringLiteral("         or MedioPago = :InMedioTarjeta1 )")
      << QStringLiteral("   and MedioPago <> :InMedioMixto1") << QStringLiteral("union")
      << QStringLiteral("select * from FormasPago") << QStringLiteral(" where MedioPago <> :InMedioEfectivoMostrador2")
      << QStringLiteral("   and MedioPago <> :InMedioTarjeta2") << QStringLiteral("   and MedioPago <> :InMedioMixto2");
    for (const char* n : {"1", "2"}) {
        q.Parametro(QStringLiteral("InMedioEfectivoMostrador") + QLatin1String(n),
                    fb::Value(QStringLiteral("Efectivo Mostrador")));
        q.Parametro(QStringLiteral("InMedioTarjeta") + QLatin1String(n), fb::Value(QStringLiteral("Tarjeta Crédito")));
        q.Parametro(QStringLiteral("InMedioMixto") + QLatin1String(n), fb::Value(QStringLiteral("Mixto")));
    }
    return q;
}

std::vector<TFormaPagoMostrador> FacturasMostrador::FormasPago(fb::Attachment& db) {
    return Lee_<TFormaPagoMostrador>(db, SentenciaFormasPago(), [](fb::Statement& s) {
        TFormaPagoMostrador f;
        f.Codigo = int(Numero(s.field(QStringLiteral("CODIGOFORMASPAGO"))));
        f.Denominacion = s.field(QStringLiteral("DENOMINACION")).asString().trimmed();
        f.MedioPago = s.field(QStringLiteral("MEDIOPAGO")).asString().trimmed();
        f.Tesoreria = s.field(QStringLiteral("TESORERIA")).asString().trimmed();
        return f;
    });
}

QString FacturasMostrador::Fecha(const QString& FechaDocumento) {
    return FechaDocumento.left(2) + QLatin1Char('/') + FechaDocumento.mid(2, 2);
}
