// Page "Cabeceras de Ventas": which header fields and features the sales documents offer, and the
// counter sale (customer account and series of tickets, cash drawer, rooms and tables, ticket
// printing). The header items are read with the sales (group 3); the ticket-printing items ending
// in "TPV" with the counter sale and the others (group 5).
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

namespace {
// The digits 1 to 9 as text, used for the number of rooms and for the ticket copies.
const QStringList kNueve = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
}  // namespace

// Rows are added in call order. texto and lista hand back the row just added, which is how the
// TPV, password and tariff items get their Control, Ayuda or Codigo set after the call.
std::vector<ItemConfiguracion> ItemsCabecerasVentas() {
    FilasPagina f(QStringLiteral("TabCabVentas"), 3);

    f.marco(QStringLiteral(" Campos Cabecera "), 0);
    f.interruptor("AlbaranCV", "Albaran");
    f.interruptor("FormaPagoCV", "FormaPago");
    f.interruptor("RepresentanteCV", "Representante");
    f.interruptor("ColaboradorCV", "Colaborador");
    f.interruptor("CentroCosteCV", "CentrosCoste");
    f.interruptor("ReferenciaClienteCV", "ReferenciaCliente");
    f.interruptor("ReferenciaClientePeriodicaCV", "Referencia Cliente Periodica");
    f.interruptor("ZonaVentaCV", "ZonaVenta");
    f.interruptor("DivisaCV", "Divisa");
    f.interruptor("CambioCV", "Cambio");
    f.interruptor("AgenciaTTeCV", "AgenciaTTe");
    f.interruptor("DescuentoGeneralCV", "DescuentoGeneral");
    f.interruptor("TicketCV", "Ticket");
    f.interruptor("VehiculoCV", "Vehiculo");

    f.marco(QStringLiteral(" Especiales "), 1);
    f.interruptor("BarcoCV", "Barcos");
    f.interruptor("DiscoCV", "Discos");
    f.interruptor("AzulejoCV", "Azulejo");
    f.interruptor("AridosCV", "Aridos");
    f.interruptor("ProntoPagoCV", "ProntoPago");
    f.interruptor("PortesCV", "Portes");
    f.interruptor("ACuentaCV", "ACuenta");
    f.interruptor("ListaCierraCV", "Lista y Cierra Factura Venta");
    f.interruptor("ObservacionesCV", "Observaciónes");
    f.interruptor("ExportacionCV", "Exportación");
    f.interruptor("VencimientosPedidosCV", "Vtos. Pedidos");
    f.interruptor("FacturaRecibosCV", "FacturaRecibos");
    f.interruptor("ObjetivosCV", "Objetivos Ref.");
    f.interruptor("MensajeriaCV", "Mensajeria");

    f.marco(QStringLiteral(" TPV "), 0);
    // The counter takes these from the user's warehouse when the company has several, and the
    // logged user's or the till's card may override them: the hints say so.
    ItemConfiguracion& cuenta = f.texto("CtaTPVCV", "Cta Cliente TPV", "#########");
    cuenta.Control = QStringLiteral("CCtaTPVCV");
    cuenta.Ayuda = QStringLiteral(
        "Cuenta del cliente de contado del mostrador; ese cliente ha de existir en Clientes con su forma de pago.\n"
        "Con varios almacenes (Datos Empresa → Almacenes) vale la CuentaTPV del almacén del usuario "
        "(Tablas → Almacenes).\n"
        "Con uno solo vale ésta, salvo que el usuario de la caja tenga la suya (Tablas → Usuarios → Cuenta Cliente "
        "TPV).");
    // Nine port choices: an empty one first, then two parallel ports, five serial ports and USB.
    f.lista("PuertoCajonCV", "Cajon PortaMonedas", {"", "LPT1:", "LPT2:", "COM1", "COM2", "COM3", "COM4", "COM5", "USB"});
    // The button beside it offers the usual opening codes.
    f.texto("AperturaCajonCV", "Apertura Cajon");
    // Builds the shared hint of the two series fields from what the series numbers and the
    // warehouse field that takes its place. For example, ("los tickets", "SerieTicketTPV") gives
    // "Serie de los tickets del mostrador." and names SerieTicketTPV as the warehouse's own
    // series.
    const auto serie = [](const char* que, const char* campoAlmacen) {
        return QStringLiteral(
                   "Serie de %1 del mostrador.\n"
                   "Con varios almacenes (Datos Empresa → Almacenes) vale la %2 del almacén del usuario "
                   "(Tablas → Almacenes).\n"
                   "Con uno solo vale ésta, salvo que el usuario tenga la suya "
                   "(Tablas → Usuarios → Serie TPV Ticket/Fra).")
            .arg(QLatin1String(que), QLatin1String(campoAlmacen));
    };
    // The hint is set on the row that texto returns, in the same statement.
    f.texto("SerieTpvCV", "Serie TPV").Ayuda = serie("los tickets", "SerieTicketTPV");
    f.texto("SerieTpvFraCV", "Serie Fra. TPV").Ayuda = serie("las facturas", "SerieFacturaTPV");

    f.marco(QStringLiteral(" Sumas por Tipo "), 0);
    f.texto("SumaTotalACV", "Suma Tipo A");
    f.texto("SumaTotalBCV", "Suma Tipo B");
    f.texto("SumaTotalCCV", "Suma Tipo C");
    // The fourth sum has an empty caption, unlike A to C.
    f.texto("SumaTotalDCV", "");

    f.marco(QStringLiteral(" Retenciones y Táctil "), 2);
    f.interruptor("RetencionCV", "Retención");
    f.interruptor("TantoRetencionCV", "TantoRetención");
    f.interruptor("SuPedidoCV", "SuPedido");
    f.interruptor("PantallaTactilCV", "PantallaTactil");
    f.interruptor("PantallaVehiculoCV", "Pantalla Vehiculo");
    f.interruptor("MesasTactilCV", "Mesas Táctil");
    f.interruptor("NoVerTicketsCV", "No Ver Tickets");
    f.interruptor("EstudiosCV", "Estudios");

    f.marco(QStringLiteral(" Claves y Mesas "), 2);
    // Kept as a salted hash: the field never shows a key, and what is typed is hashed on saving.
    f.texto("ClaveBorraTicketCV", "Clave Borra Ticket").Codigo = Codificacion::Clave;
    f.texto("ClaveTotalTicketCV", "Clave Total Ticket").Codigo = Codificacion::Clave;
    f.lista("NumeroSalasCV", "Número Salas", kNueve);
    // Rooms come from a 1-to-9 list, while tables are a typed number with a thousands pattern.
    f.texto("NumeroMesasCV", "Número Mesas", "###,###,###");
    f.texto("FamiliaPrensaCV", "Familia Prensa");

    f.marco(QStringLiteral(" Módulos "), 0);
    f.interruptor("ProformaCV", "Proforma");
    f.interruptor("ReservaCV", "Reserva");
    f.interruptor("PresupuestoCV", "Presupuesto");
    f.interruptor("ReparacionCV", "Reparación");
    f.interruptor("MontadoresCV", "Montadores");
    f.interruptor("ParqueInfantilCV", "Parque Infantil");
    f.interruptor("OperarioCV", "Operario");
    f.interruptor("EnvioSMSCV", "EnvioSMS");
    f.interruptor("AutoVentaCV", "AutoVenta");
    f.interruptor("CajaCV", "Caja");

    // grupo returns f, so the frame opens in the same statement. The constructor's 3 no longer
    // applies to the rows that follow.
    f.grupo(5).marco(QStringLiteral(" Tickets TPV "), 1);
    f.interruptor("TarifaTPV", "TarifaTPV");
    f.interruptor("DescuentoTPV", "DescuentoTPV");
    f.interruptor("ParadaTPV", "ParadaTPV");
    f.interruptor("FuerzaImpresionTPV", "Fuerza Impresion");
    f.interruptor("NoImprimeTicketTPV", "No Imprime Ticket TPV");
    f.interruptor("TicketComprimidoTPV", "TicketComprimido");
    f.interruptor("NoImpresoraTicketTPV", "NoImpresoraTicketTPV");
    // Copies are picked from 1 to 9, so zero copies cannot be chosen in this list.
    f.lista("CopiasTicketTPV", "Copias Ticket", kNueve);
    f.interruptor("SinCambioTPV", "Sin Cambio TPV");
    f.interruptor("CortePapelTPV", "Corte Papel");
    f.interruptor("ControlCamareroTPV", "Control Camarero TPV");
    f.interruptor("FuerzaPrimeraTPV", "FuerzaPrimeraTPV");
    f.interruptor("ImprimeDirectoTPV", "ImprimeDirectoTPV");
    f.texto("AnchoPapelTPV", "Ancho Papel TPV");
    f.interruptor("PantallaDescuentoTPV", "Pantalla Descuento TPV");
    f.interruptor("CocinaTPV", "CocinaTPV");
    f.texto("NombreFuenteTPV", "Fuente TPV");
    // Nine choices: "Articulo" first, then tariffs 1 to 8.
    ItemConfiguracion& tarifa = f.lista("TarifaActivaTPV", "Tárifa Activa",
                                        {"Articulo", "Tarifa 1", "Tarifa 2", "Tarifa 3", "Tarifa 4", "Tarifa 5",
                                         "Tarifa 6", "Tarifa 7", "Tarifa 8"});
    // Only this list on the page is marked PosicionLista. The nine entries must keep their order
    // for stored values to keep their meaning.
    tarifa.Codigo = Codificacion::PosicionLista;
    return f.filas;
}

}  // namespace parametros
