// Page "General": VAT rates, ledger accounts, withholdings, journal concepts, fiscal-year dates
// and the general switches. Rows follow the page's frames, in four columns; an item without
// caption sits beside the one before it ("Tanto 1": Iva1 and Recargo1).
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

namespace {
// The nine-digit picture of every ledger account field on the page.
const QString kCuenta = QStringLiteral("#########");
// The same picture tanto() uses, given here to rates that keep Directa encoding.
const QString kTanto = QStringLiteral("###,###,###.##");
const QString kEntero = QStringLiteral("###,###,###");
const QString kCodigo = QStringLiteral("###########");
// Day and month only, for the fiscal year's opening and closing dates.
const QString kDiaMes = QStringLiteral("##/##");
}  // namespace

std::vector<ItemConfiguracion> ItemsGeneral() {
    // Group 1 holds only the Iva/Recargo rates; the grupo(2) call that follows them moves every
    // later row to group 2.
    FilasPagina f(QStringLiteral("TabGeneral"), 1);

    f.marco(QStringLiteral(" Iva / Recargo "), 0);
    // Ten Tanto-encoded rows: for n = 3 the builder adds Iva3 captioned "Tanto 3", then Recargo3
    // with no caption beside it.
    for (int n = 1; n <= 5; ++n) {
        f.tanto(QStringLiteral("Iva%1").arg(n), QStringLiteral("Tanto %1").arg(n));
        f.tanto(QStringLiteral("Recargo%1").arg(n), QString());
    }

    // grupo() returns the builder, so the group and the frame change in one statement.
    f.grupo(2).marco(QStringLiteral(" Cuentas Iva "), 1);
    f.texto("Soportado", "Soportado", kCuenta);
    f.texto("Repercutido", "Repercutido", kCuenta);
    f.texto("Recargo", "Recargo Equiv.", kCuenta);
    f.texto("SoportadoIntra", "Sop. Intracom.", kCuenta);
    f.texto("RepercutidoIntra", "Rep. Intracom.", kCuenta);
    f.texto("SoportadoImportaciones", "Sop. Importac.", kCuenta);
    f.texto("SoportadoInversiones", "Sop. Inversiones", kCuenta);
    // Shown, and so saved, as "472000005" while nothing is stored; only this account, the next one
    // and PerdidasGanancias have a default here.
    f.texto("SoportadoIntracomunitarioInversion", "Sop. Intra. Inver.", kCuenta, "472000005");
    f.texto("SoportadoImportacionInversion", "Sop. Imp. Invers.", kCuenta, "472000006");
    f.texto("SoportadoAgricultura", "Sop. Agricultura", kCuenta);

    f.marco(QStringLiteral(" Cuentas "), 2);
    f.texto("ComprasDefecto", "Compras", kCuenta);
    f.texto("VentasDefecto", "Ventas", kCuenta);
    f.texto("Caja", "Caja", kCuenta);
    f.texto("DescuentoVentas", "Dtos. Ventas", kCuenta);
    f.texto("ProntoPagoVentas", "P.Pago Ventas", kCuenta);
    f.texto("DevolucionVentas", "Dev. Ventas", kCuenta);
    f.texto("VentasExtranjero", "Ventas Extranj.", kCuenta);
    f.texto("DescuentoCompras", "Dtos. Compras", kCuenta);
    f.texto("ProntoPagoCompras", "P.Pago Compras", kCuenta);
    f.texto("DevolucionCompras", "Dev. Compras", kCuenta);
    f.texto("PortesVentas", "Portes Ventas", kCuenta);
    f.texto("PortesCompras", "Portes Compras", kCuenta);
    f.texto("VariosExportacion", "Varios Export.", kCuenta);
    f.texto("PerdidasGanancias", "Perd. y Ganan.", kCuenta, "129000001");
    // A free text field with no picture, unlike the account fields around it.
    f.texto("FormaPagoRemuneraciones", "FPago Rem.");

    f.marco(QStringLiteral(" Retenciones "), 3);
    f.texto("CtaRetencionProfesionales", "Retención Prof.", kCuenta);
    f.texto("CtaRetencionAgricultura", "Retención Agr.", kCuenta);
    f.texto("CtaRetencionAlquiler", "Retención Alq.", kCuenta);
    f.texto("CtaRetencionDeudor", "Ret. Deudor", kCuenta);
    f.texto("MayorRetenciones", "Mayor Retenidas");
    // Rate picture with Directa encoding: the text is kept as typed, with no separator conversion.
    f.texto("RetencionProfesionales", "Ret. Prof./Alqu.", kTanto);
    // An empty caption pairs it with the row before, so one "Ret. Prof./Alqu." row holds both
    // rates; the two Iva rows below pair with their withholding in the same way.
    f.texto("RetencionAlquileres", "", kTanto);
    f.texto("RetencionAgricultura", "Ret/Iva Agricult.", kTanto);
    f.texto("IvaAgricultura", "", kTanto);
    f.texto("RetencionConstruccion", "Ret / Iva. Construc.", kTanto);
    f.texto("IvaConstruccion", "", kTanto);

    f.marco(QStringLiteral(" Varios "), 0);
    f.texto("IvaDefecto", "Iva Def. / Comodin");
    // Shown, and so saved, as "*" while nothing is stored.
    f.texto("Comodin", "", QString(), "*");
    f.texto("IPC", "IPC", kTanto);
    f.texto("RaizArticulo", "Raiz / Cadencia", kEntero);
    // The cadence shares the "Raiz / Cadencia" row with RaizArticulo.
    f.texto("CadenciaArticulo", "", kEntero);
    f.texto("A3Con", "A3Con", kCodigo);
    f.texto("MesInicio", "Mes Inicio", kCodigo);
    f.texto("FechaInicio", "Fecha Apertura", kDiaMes);
    f.texto("FechaFin", "Fecha Cierre", kDiaMes);
    f.texto("NumeroTasaCompensacion", "Nº Tasa Compensación", kEntero);

    f.marco(QStringLiteral("Conceptos"), 3);
    f.texto("FacturaEmitida", "Fra.Emitida");
    f.texto("AbonoEmitido", "Abo.Emitido");
    f.texto("FacturaRecibida", "Fra.Recibida");
    f.texto("AbonoRecibido", "Abo.Recibido");
    f.texto("Cobros", "Cobros / Pagos");
    // Shares the "Cobros / Pagos" row with Cobros.
    f.texto("Pagos", "");
    f.texto("ConceptoApertura", "Apertura/Cierre");
    f.texto("ConceptoCierre", "Cierre");
    f.texto("ConceptoImPagado", "ImPagado");
    f.texto("ConceptoVarios", "Varios");

    // Every option below is a switch, saved as "Si" when ticked and "No" otherwise.
    f.marco(QStringLiteral(" Opciones "), 1);
    f.interruptor("ConfirmaContraPartida", "Confirma ContraPartida");
    f.interruptor("DocumentoContable", "Documento Contable");
    f.interruptor("RecargoEquivalencia", "RecargoEquivalencia");
    f.interruptor("FacturaAutomaticaApuntes", "Factura Automática Apuntes");
    f.interruptor("Denominaciones", "Denominaciones");
    f.interruptor("Agenda", "Agenda");
    f.interruptor("CentrosCoste", "CentrosCoste");
    f.interruptor("SubCentrosCoste", "SubCentrosCoste");
    f.interruptor("FraProveedor", "Factura Proveedor");
    f.interruptor("RenumeradoFijoIva", "Renumerado Fijo Iva");
    f.interruptor("GranEmpresa", "Gran Empresa");
    f.interruptor("NoControlaIva", "No Controla Iva");
    f.interruptor("NombreProveedor", "NombreProveedor");
    return f.filas;
}

}  // namespace parametros
