/*
 * Pure checks and choices for printing a sales document: they take the header's values as
 * arguments and read no data. The screen's print routine runs Autorizacion first and stops on any
 * non-empty text. Then Formato picks the design, SinDiseno words the missing-design warning, and
 * CobraAlImprimir decides whether printing collects.
 */
#include "ClienteServidor/Facturacion/sales/ImpresionVentas.h"

#include <QStringList>

QString ImpresionVentas::Autorizacion(const QString& Factura, const QString& Albaran, const QString& Perfil) {
    // Both texts are compared after trimming, so padded values from the header still match.
    if (!Factura.trimmed().isEmpty() && Perfil.trimmed() == QLatin1String("Almacenero"))
        return QStringLiteral("Usuario NO AUTORIZADO ...");
    if (Factura.trimmed().isEmpty() && Albaran.trimmed().isEmpty())
        return QStringLiteral("Operación NO AUTORIZADA ...");
    return QString();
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
    // Order decides the result. For example, a delivery note with customer format 0 and a load
    // note gives 5. An invoice with customer format 0 and header format 3 gives 3.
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
