#include "ClienteServidor/Facturacion/sales/ImpresionVentas.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

QString ImpresionVentas::Autorizacion(const QString& Factura, const QString& Albaran, const QString& Perfil) {
    if (!Factura.trimmed().isEmpty() && Perfil.trimmed() == QLatin1String("Almacenero"))
        return QStringLiteral("Usuario NO AUTORIZADO ...");
    if (Factura.trimmed().isEmpty() && Albaran.trimmed().isEmpty())
        return QStringLiteral("Operación NO AUTORIZADA ...");
    return QString();
}

SentenciaSQL ImpresionVentas::ConsultaCabecera(bool Factura, const QString& Numero, const QString& Periodo) {
    SentenciaSQL s = DMFactu().MontaSQLCabeceraVentas(Factura ? TDMFactu::CabeceraVentas::Factura
                                                              : TDMFactu::CabeceraVentas::Documento);
    if (Factura) {
        s << QStringLiteral(" and C.Factura = :InFacturaImpresion") << QStringLiteral(" and C.Periodo = :InPeriodo")
          << QStringLiteral("Group by C.Periodo, C.Factura") << QStringLiteral("Order by C.Periodo, C.Factura");
        s.Parametro(QStringLiteral("InFacturaImpresion"), Numero);
    } else {
        s << QStringLiteral(" and Albaran = :InAlbaranImpresion") << QStringLiteral(" and C.Periodo = :InPeriodo")
          << QStringLiteral("Group by C.Periodo, Albaran, Factura, Ticket, Pedido")
          << QStringLiteral("Order by C.Periodo, Albaran");
        s.Parametro(QStringLiteral("InAlbaranImpresion"), Numero);
    }
    // The builder may already carry the period (instalments); the same value either way.
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    return s;
}

SentenciaSQL ImpresionVentas::ConsultaCabecerasFactura(const QString& Factura, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("Select Count( Factura ) as NumeroFacturas from CabVentas")
      << QStringLiteral("where Factura = :InFactura") << QStringLiteral("  and Periodo = :InPeriodo");
    s.Parametro(QStringLiteral("InFactura"), Factura.trimmed());
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    return s;
}

QString ImpresionVentas::SinDiseno(bool Factura, int Formato) {
    return QStringLiteral("No Existe Diseño de %1 Formato %2 para Ventas ...\n"
                          "Créelo o Importe el Formato Estándar en Diseño Documentos.")
        .arg(Factura ? QStringLiteral("Factura") : QStringLiteral("Albarán"))
        .arg(Formato);
}

int ImpresionVentas::Formato(bool Factura, int FormatoFactura, int FormatoAlbaran, bool NotaDeCarga,
                             int FormatoFacturaCabecera) {
    int formato = Factura ? FormatoFactura : FormatoAlbaran;
    if (formato == 0) formato = 1;
    if (!Factura && NotaDeCarga) formato = 5;
    if (Factura && FormatoFacturaCabecera != 0) formato = FormatoFacturaCabecera;
    return formato;
}

bool ImpresionVentas::CobraAlImprimir(int Modo, bool Listada, bool FormaPagoCV, const QString& MedioPago) {
    if (Listada || !FormaPagoCV) return false;
    const QString medio = MedioPago.trimmed();
    if (Modo == 0) return medio == QLatin1String("Efectivo Mostrador");
    if (Modo == 1) {
        static const QStringList medios{"Efectivo Mostrador", "Efectivo", "Tarjeta Crédito", "A Crédito", "Mixto"};
        return medios.contains(medio);
    }
    return false;
}
