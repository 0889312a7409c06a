// The header of a printed sales document: the delivery-address fallbacks, site addresses, the cash
// customer's data, shipper and consignee, the table name, the data-protection notice, the spacing
// of free texts and the fixed texts of the 2012 VAT change.
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/TextosIvaImpresion.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentasCampos.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/TIBReportDocGet.h"

using namespace impresion_ventas;

// Each header field arrives here with the printer's value, and the rules below run in order, so a
// later rule overwrites an earlier one for the same field. Campo is compared in upper case, while
// the original spelling is what gets passed on to DMProcesos.
void ImpresionDocumentoVentas::AlPintarCabecera(const QString& Campo, QVariant& Value) {
    fb::DataSet* cab = Cabecera();
    const QString campo = Campo.toUpper();
    // Reads a header column trimmed; it gives an empty text when the header has no row or no such
    // column.
    const auto t = [&](const char* c) { return Texto(cab, QString::fromLatin1(c)).trimmed(); };
    // Without a delivery address the customer's own prints once, in the delivery block.
    struct Envio {
        const char *envio, *propio;
    };
    // With the rule on, POBLACIONPOSTAL prints the trimmed column instead of the printer's
    // untrimmed value.
    if (Reglas.PoblacionPostalRecortada && campo == QLatin1String("POBLACIONPOSTAL")) Value = t("PoblacionPostal");
    // For each delivery/own pair, an empty delivery column makes the delivery field print the
    // customer's own column. Example: DireccionEnvio blank and Direccion "Mayor 3" gives
    // DIRECCIONENVIO "Mayor 3".
    for (const Envio& e : {Envio{"DenominacionEnvio", "Denominacion"}, Envio{"DireccionEnvio", "Direccion"},
                           Envio{"PoblacionEnvio", "PoblacionPostal"}, Envio{"OtroEnvio", "Provincia"}}) {
        const bool vacio = t(e.envio).isEmpty();
        if (campo == QString::fromLatin1(e.envio).toUpper() && vacio) Value = t(e.propio);
        // The own field is blanked only when the design contains the delivery field; otherwise the
        // own field keeps its value, so the address still prints once.
        if (campo == QString::fromLatin1(e.propio).toUpper() && vacio && DisenoTieneCabecera(e.envio))
            Value = QString();
    }
    // These run after the fallback loop, so Ubicacion1 and Ubicacion2 win over both the delivery
    // columns and the own columns. OTROENVIO is cleared whenever Ubicacion1 is set, so no province
    // from the other address is left beside it.
    if (EsSi(OpVentas().ReferenciaClienteCV) && OpVentas().ObjetivosCV == QLatin1String("No")) {
        if (campo == QLatin1String("DIRECCIONENVIO") && !t("Ubicacion1").isEmpty()) Value = t("Ubicacion1");
        if (campo == QLatin1String("POBLACIONENVIO") && !t("Ubicacion2").isEmpty()) Value = t("Ubicacion2");
        if (campo == QLatin1String("OTROENVIO") && !t("Ubicacion1").isEmpty()) Value = QString();
    }
    const QString cuentaTpv = QString(OpVentas().CtaTpvCV).trimmed();
    // A cash sale is one whose customer equals the non-empty TPV account and which has no ticket.
    // Any field may then be refilled from the cash customer's data of this document. An empty
    // account turns the rule off.
    if (!cuentaTpv.isEmpty() && t("Cliente") == cuentaTpv && t("Ticket").isEmpty())
        DMProcesos().SacaCampoContado(Value, Campo, Numero(cab, QStringLiteral("Documento")), QStringLiteral("N"));
    // The moment of printing, with a two-digit year; the footer handler writes the same format.
    if (campo == QLatin1String("FECHASISTEMA"))
        Value = core::Reloj::ahora().toString(QStringLiteral("dd/MM/yy hh:mm:ss"));
    // Built once and kept for every call. It holds fourteen names, each part with both suffixes,
    // e.g. NOMBRESHIPPER and NOMBRECONSIGNEE.
    static const QStringList embarque = [] {
        QStringList l;
        for (const char* parte : {"NOMBRE", "DIRECCION", "POBLACION", "POSTAL", "PROVINCIA", "PAIS", "NIF"})
            l << QString::fromLatin1(parte) + QStringLiteral("SHIPPER")
              << QString::fromLatin1(parte) + QStringLiteral("CONSIGNEE");
        return l;
    }();
    if (Reglas.Embarque && embarque.contains(campo)) {
        // The current value goes in so SacaShipperConsignee can keep or replace it. The shipper
        // and consignee codes are read as numbers and truncated to qint32.
        QString valor = Value.toString();
        DMProcesos().SacaShipperConsignee(Campo, static_cast<qint32>(Numero(cab, QStringLiteral("Shipper"))),
                                          static_cast<qint32>(Numero(cab, QStringLiteral("Consignee"))), valor);
        Value = valor;
    }
    if (Reglas.NombreMesa && campo == QLatin1String("NOMBREMESA")) {
        // The print header carries the table number under NombreMesa when it has no Mesa.
        const QString columna =
            HayColumna(cab, QStringLiteral("Mesa")) ? QStringLiteral("Mesa") : QStringLiteral("NombreMesa");
        // The number read from the column is truncated to int before the lookup.
        Value = NombreMesa(static_cast<int>(Numero(cab, columna)));
    }
}

// Looks up the name of a touch-screen table in the configuration.
QString ImpresionDocumentoVentas::NombreMesa(int Mesa) {
    // The number is padded and cut to its last two characters: 5 gives "MESATACTIL05", 12 gives
    // "MESATACTIL12", and 123 gives "MESATACTIL23".
    const QString codigo = QStringLiteral("MESATACTIL") + (QStringLiteral("0") + QString::number(Mesa)).right(2);
    const QString valor = ConsultasImpresionVentas::ValorConfiguracion(DMFactu().DataFactu, codigo);
    const QStringList piezas = valor.isEmpty() ? QStringList() : valor.split(u',');
    // The name is the seventh comma-separated piece. A value with fewer than seven pieces, a
    // missing value or a blank piece falls back to "BARRA".
    const QString nombre = piezas.size() >= 7 ? piezas[6].trimmed() : QString();
    return nombre.isEmpty() ? QStringLiteral("BARRA") : nombre;
}

// A NIF counts as particular when its first character is a digit from 1 to 9 or an X in either
// case. A leading 0, any other letter or an empty text gives false.
bool ImpresionDocumentoVentas::NifParticular(const QString& Nif) {
    if (Nif.isEmpty()) return false;
    const QChar c = Nif.at(0).toUpper();
    return (c >= u'1' && c <= u'9') || c == u'X';
}

void ImpresionDocumentoVentas::AlProteccionDatos() {
    // Nothing is decided unless the option is exactly "Si".
    if (QString(DMFactu().ProteccionDatos) != QLatin1String("Si")) return;
    fb::DataSet* cab = Cabecera();
    QString nif = Texto(cab, QStringLiteral("Nif")).trimmed();
    const QString cuentaTpv = QString(OpVentas().CtaTpvCV).trimmed();
    // Unlike AlPintarCabecera, this check does not look at Ticket, so every document of the TPV
    // account takes its NIF from the cash customer's data.
    if (!cuentaTpv.isEmpty() && Texto(cab, QStringLiteral("Cliente")).trimmed() == cuentaTpv) {
        QVariant v;
        DMProcesos().SacaCampoContado(v, QStringLiteral("Nif"), Numero(cab, QStringLiteral("Documento")),
                                      QStringLiteral("N"));
        nif = v.toString().trimmed();
    }
    // The flag is only ever raised here; a company NIF leaves it as it was.
    if (NifParticular(nif)) r_.ImprimeProteccion = true;
}

void ImpresionDocumentoVentas::AlEspaciar(bool& Espaciar) {
    // Only an article that is exactly "$" after trimming asks for spacing; "$1" does not.
    Espaciar = Texto(Lineas(), QStringLiteral("Articulo")).trimmed() == QLatin1String("$");
}

QString ImpresionDocumentoVentas::TextoTramo(const QString& Texto, int TramoPeriodo) {
    // Only a text that is a rate: a short code or quantity holding a "7" keeps its digits.
    return pedidos::TextoIvaTramo(Texto, TramoPeriodo);
}

void ImpresionDocumentoVentas::AlPintarTexto(QVariant& Value) {
    // Only string values are rewritten; invalid values and numbers pass through unchanged.
    if (!Value.isValid() || Value.typeId() != QMetaType::QString) return;
    Value = TextoTramo(Value.toString(), TAp().TramoPeriodo);
}
