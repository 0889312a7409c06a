/*
 * Writes the default configuration of a new company database. ParametrosIniciales first checks
 * that the configuration table is empty and only then calls GrabaParametrosDefecto. That function
 * writes each item of the first batch through Graba under user sysdba, copies nine account codes
 * into CuentasEmpresa, then closes and reopens the configuration and writes the second batch. Both
 * batches are static vectors built on first use and returned by reference, so their order of
 * writing is fixed.
 */
#include "IBObjetos/core/ParametrosIniciales.h"

#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"

namespace {

using Lote = std::vector<std::pair<const char*, const char*>>;

// Shared literals for the repeated values and for the item whose value is replaced; the
// replacement is found with qstrcmp, which compares contents, so it does not depend on the
// pointer.
const char* const kSi = "Si";
const char* const kNo = "No";
const char* const kEjercicio = "Ejercicio";

// Item and value reach GrabaValor through members of ap, so both must be set before the call; each
// call overwrites the pair left by the one before.
void Graba(TIBAplicacion& ap, const char* item, const QString& valor) {
    ap.CodigoItem = QString::fromUtf8(item);
    ap.ValorItem = valor;
    ap.GrabaValor();
}

}  // namespace

// In order of writing. FormaPagoCV goes twice on purpose: first "Si", then "No", which stays.
const Lote& PrimerLoteParametros() {
    // A function-local static is built once, on the first call, and lives to the end of the
    // program, so the reference handed out stays valid.
    static const Lote lote = {
        // VAT and surcharge rates of the five classes: those in force since September 2012.
        {"Iva1", "10"}, {"Iva2", "21"}, {"Iva3", "4"}, {"Iva4", "0"}, {"Iva5", "0"},
        {"Recargo1", "1.4"}, {"Recargo2", "5.2"}, {"Recargo3", "0.5"}, {"Recargo4", "0"}, {"Recargo5", "0"},
        // Tax and default ledger accounts.
        {"Soportado", "472000001"},
        {"Repercutido", "477000001"},
        {"Recargo", "477000002"},
        {"SoportadoIntra", "472000003"},
        {"RepercutidoIntra", "477000003"},
        {"SoportadoImportaciones", "472000002"},
        {"SoportadoInversiones", "472000004"},
        {"ComprasDefecto", "600000001"},
        {"VentasDefecto", "700000001"},
        {"IvaDefecto", "2"},
        {"NumeroAlmacenes", "0"},
        {kEjercicio, ""},
        {"ConceptoApertura", "30"},
        {"ConceptoCierre", "31"},
        {"ConfirmaContrapartida", kNo},
        {"DocumentoContable", kNo},
        {"RecargoEquivalencia", kNo},
        {"Caja", "570000001"},
        {"VentasExtranjero", "700000002"},
        {"DescuentoVentas", "665300001"},
        {"ProntoPagoVentas", "665300001"},
        {"DevolucionVentas", "708000001"},
        {"DescuentoCompras", "765300001"},
        {"ProntoPagoCompras", "765300001"},
        {"DevolucionCompras", "608000001"},
        {"PortesVentas", "624000001"},
        {"PortesCompras", "607000001"},
        {"CtaRetencion", "473000001"},
        {"CtaRetencionProfesionales", "475100002"},
        {"CtaRetencionAgricultura", "475100003"},
        // Sales header.
        {"AlbaranCV", kSi},
        {"FormaPagoCV", kSi},
        {"RepresentanteCV", kNo},
        {"CentroCosteCV", kNo},
        {"ReferenciaClienteCV", kNo},
        {"ZonaVentaCV", kNo},
        {"DivisaCV", kNo},
        {"CambioCV", kNo},
        {"AgenciaTTeCV", kNo},
        // Masks and formulas of the sales lines.
        {"MascaraUnidadesLV", "##,##0.0"},
        {"MascaraPrecioLV", "####,##0.00"},
        {"MascaraCantidadLV", "####"},
        {"MascaraUnidadesALV", "####"},
        {"MascaraUnidadesBLV", "####"},
        {"MascaraUnidadesCLV", "####"},
        {"OperacionCantidadLV", ""},
        {"OperacionUnidadesALV", ""},
        {"OperacionUnidadesBLV", ""},
        {"OperacionUnidadesCLV", ""},
        {"DescuentoGeneralCV", kNo},
        {"ProntoPagoCV", kNo},
        {"PortesCV", kNo},
        {"ACuentaCV", kNo},
        {"RetencionCV", kNo},
        // Counter sales. The counter customer's account lies apart from 430000001, where the first
        // customer a firm makes goes: that one would be taken for the counter customer unnoticed.
        {"CtaTPVCV", "430999999"},
        {"PuertoCajonCV", ""},
        {"AperturaCajaVentasCV", ""},
        {"SerieTpvVentasCV", ""},
        {"SerieTpvFraCV", ""},
        // Sales lines.
        {"FechaLV", kNo},
        {"AlbaranLV", kNo},
        {"DescuentoLV", kSi},
        {"NombreArticuloLV", kSi},
        {"ParadaLV", kSi},
        {"TextosLV", kNo},
        {"TarifaLV", kNo},
        {"CantidadLV", kNo},
        {"UnidadesALV", kNo},
        {"UnidadesBLV", kNo},
        {"UnidadesCLV", kNo},
        {"TallasLV", kNo},
        {"TonosLV", kNo},
        {"BarrasLV", kNo},
        {"ReferenciaLV", kNo},
        {"IvaIncluidoLV", kNo},
        {"VariosALV", kNo},
        {"VariosBLV", kNo},
        {"BultosLV", kNo},
        {"PesoLV", kNo},
        {"VerTotalesLV", kNo},
        {"GarantiaLV", kNo},
        {"NumeroSerieLV", kNo},
        {"TicketCV", kNo},
        {"FormaPagoCV", kNo},
        {"DescuentoCascadaLV", kNo},
        {"CajasLV", kNo},
        {"PaletsLV", kNo},
        {"ContenedorLV", kNo},
        {"BolsaFotosLV", kNo},
        {"VehiculoLV", kNo},
        {"PrecioConIvaLV", kNo},
        {"CostesLV", kNo},
        {"TipoFacturacionCV", kNo},
        {"ConfirmacionCV", "Sin Confirmación"},
        {"IncluirAlbaranesLV", kNo},
        {"AcumularLV", "No Acumular"},
        {"OrdenarLV", "Orden Natural"},
        // Purchase header.
        {"AlbaranCC", kSi},
        {"FormaPagoCC", kNo},
        {"SuAlbaranCC", kNo},
        {"SuFacturaCC", kNo},
        {"RepresentanteCC", kNo},
        {"CentroCosteCC", kNo},
        {"DescuentoGeneralCC", kNo},
        {"ProntoPagoCC", kNo},
        {"PortesCC", kNo},
        {"AgenciaTTeCC", kNo},
        {"ACuentaCC", kNo},
        {"RetencionCC", kNo},
        // Purchase lines.
        {"ArticuloLC", kSi},
        {"NombreArticuloLC", kSi},
        {"ParadaLC", kSi},
        {"ReferenciaLC", kNo},
        {"BarrasLC", kNo},
        {"TextosLC", kNo},
        {"CantidadLC", kNo},
        {"UnidadesALC", kNo},
        {"UnidadesBLC", kNo},
        {"UnidadesCLC", kNo},
        {"TallasColoresLC", kNo},
        {"TonosCalibresLC", kNo},
        {"BultosLC", kNo},
        {"PesoLC", kNo},
        {"GarantiaLC", kNo},
        {"NumeroSerieLC", kNo},
        {"VariosALC", kNo},
        {"VariosBLC", kNo},
        {"DescuentoLC", kNo},
        {"DescuentoCascadaLC", kNo},
        {"CajasLC", kNo},
        {"PaletsLC", kNo},
        // Masks and formulas of the purchase lines.
        {"MascaraUnidadesLC", "##,##0.0"},
        {"MascaraPrecioLC", "####,##0.00"},
        {"MascaraCantidadLC", "####"},
        {"MascaraUnidadesALC", "####"},
        {"MascaraUnidadesBLC", "####"},
        {"MascaraUnidadesCLC", "####"},
        {"OperacionCantidadLC", ""},
        {"OperacionUnidadesALC", ""},
        {"OperacionUnidadesBLC", ""},
        {"OperacionUnidadesCLC", ""},
        {"CostesLC", kNo},
        {"ConfirmacionCC", "Sin Confirmación"},
        {"PrecioVentaTantoLC", kNo},
        {"PrecioVentaPrecioLC", kNo},
    };
    return lote;
}

const Lote& SegundoLoteParametros() {
    // Of the company data only the name has a value; the six document kinds are numbered 1 to 6 in
    // the order listed.
    static const Lote lote = {
        {"NombreEmpresa", "Dalmuro98, S.L."},
        {"Nif", ""},
        {"TipoEmpresa", ""},
        {"DireccionEmpresa", ""},
        {"PoblacionEmpresa", ""},
        {"ProvinciaEmpresa", ""},
        {"PostalEmpresa", ""},
        {"TelefonoEmpresa", ""},
        {"FaxEmpresa", ""},
        {"MovilEmpresa", ""},
        {"ContactoEmpresa", ""},
        {"Mail", ""},
        {"WebEmpresa", ""},
        {"FacturaEmitida", "1"},
        {"AbonoEmitido", "2"},
        {"FacturaRecibida", "3"},
        {"AbonoRecibido", "4"},
        {"Cobros", "5"},
        {"Pagos", "6"},
    };
    return lote;
}

void GrabaParametrosDefecto(TIBAplicacion& ap, const QString& ejercicio, CuentasEmpresa& cuentas) {
    // The configuration is opened before any item is written, and every item of the first batch is
    // written as user sysdba.
    ap.AbreConfiguracion();
    ap.Usuario = QStringLiteral("sysdba");
    for (const auto& [item, valor] : PrimerLoteParametros())
        Graba(ap, item, qstrcmp(item, kEjercicio) == 0 ? ejercicio : QString::fromUtf8(valor));

    // Looks an item up by name in the first batch, and the first match wins. left(9) leaves the
    // nine-digit codes listed, such as "472000001", as they are. An item not in the batch gives an
    // empty text.
    const auto cuenta = [](const char* item) {
        for (const auto& [i, v] : PrimerLoteParametros())
            if (qstrcmp(i, item) == 0) return QString::fromUtf8(v).left(9);
        return QString();
    };
    cuentas.Soportado = cuenta("Soportado");
    cuentas.Repercutido = cuenta("Repercutido");
    cuentas.Recargo = cuenta("Recargo");
    cuentas.SoportadoIntra = cuenta("SoportadoIntra");
    cuentas.RepercutidoIntra = cuenta("RepercutidoIntra");
    cuentas.SoportadoImportaciones = cuenta("SoportadoImportaciones");
    cuentas.SoportadoInversiones = cuenta("SoportadoInversiones");
    cuentas.ComprasDefecto = cuenta("ComprasDefecto");
    cuentas.VentasDefecto = cuenta("VentasDefecto");

    // The first batch is closed before the second is written. The user is set again after
    // reopening, so the company data is written under sysdba as well.
    ap.CierraConfiguracion();
    ap.AbreConfiguracion();
    ap.Usuario = QStringLiteral("sysdba");
    // The second batch holds no "Ejercicio" item, so every value is written as listed.
    for (const auto& [item, valor] : SegundoLoteParametros()) Graba(ap, item, QString::fromUtf8(valor));
}

bool ParametrosIniciales(TIBAplicacion& ap, const QString& ejercicio, CuentasEmpresa& cuentas) {
    // The configuration is opened before the check so that TablaConfiguracion can be tested;
    // GrabaParametrosDefecto opens it again itself.
    ap.AbreConfiguracion();
    // A single row is enough to skip all defaults; cuentas is then left untouched, and the call
    // returns false.
    if (!ap.TablaConfiguracion->isEmpty()) return false;
    GrabaParametrosDefecto(ap, ejercicio, cuentas);
    return true;
}
