// The statements sales and purchase orders are printed from: header and lines of each. The stored
// designs print fields by alias and, where an alias repeats, by its place in the list, so the
// entries keep their order; optional groups follow the document options. Order numbers belong
// to no period, so nothing here filters by one.
#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"

// Builds the four print queries as lists of SQL lines in a QStringList the caller owns. Each
// method clears the list, adds column entries through AnadeColumnas, calls QuitaComaFinal once the
// last column is in, and then appends the From part, the joins and a Where condition. Each
// optional column group and the join it reads from are switched by the same test: an OpVentas or
// OpCompras option, or the warehouse count. Header queries wrap every column in Max or Sum, so
// they return one row whatever the caller's filter matches. Line queries return one row per order
// line.
void TDMPedidos::MontaSQLCabPedidoVentas(QStringList& Lista) {
    // Computed once so the warehouse columns and the Almacenes join below are both on or both off.
    // A column reading AL without its join would name an unknown alias. With zero warehouses, both
    // are left out.
    const bool almacenes = TAp().NumeroAlmacenes > 0;
    // The list is rebuilt from empty on every call, so anything the caller left in it is lost.
    Lista.clear();

    // Some aliases repeat another column. FechaPedidoAno holds FechaPedido, FechaSistema holds
    // AtencionDe and NumeroPagina holds Documento. With no group by, Max over a single order's
    // header is simply that order's value.
    AnadeColumnas(Lista, {
        {"select Max( C.Pedido )", "Pedido"},
        {"Max( C.Documento )", "Documento"},
        {"Max( C.Presupuesto )", "Presupuesto"},
        {"Max( C.Orden )", "Orden"},
        {"Max( C.Reserva )", "Reserva"},
        {"Max( C.Proforma )", "Proforma"},
        {"Max( C.SuPedido )", "SuPedido"},
        {"Max( C.FechaPedido )", "FechaPedido"},
        {"Max( C.FechaPedido )", "FechaPedidoAno"},
        {"Max( C.FechaEntregaPedido )", "FechaEntregaPedido"},
        {"Max( C.Cliente )", "Cliente"},
        {"Max( C.Denominacion )", "Denominacion"},
        {"Max( C.AtencionDe )", "AtencionDe"},
        {"Max( C.AtencionDe )", "FechaSistema"},
        {"Max( C.Obs%1 )", "Observacion%1", 1, 4},
        {"Max( C.Texto%1 )", "Texto%1", 1, 5},
        {"Max( C.Documento )", "NumeroPagina"},
    });
    // Each option group reads a table alias, FP here, that exists only when the matching left join
    // is appended further down under the same EsSi test. Switching one on without the other leaves
    // the statement naming an unknown alias. The FPTexto entries all hold the payment-method name.
    if (EsSi(OpVentas().FormaPagoCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.FormaPago )", "FormaPago"},
            {"Max( FP.Denominacion )", "NombreFormaPago"},
            {"Max( FP.Denominacion )", "FPTexto%1", 1, 8},
            {"Max( FP.CodigoSwift )", "CodigoSwift"},
        });
    }
    if (EsSi(OpVentas().RepresentanteCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.Representante )", "Representante"},
            {"Max( RE.Denominacion )", "NombreRepresentante"},
        });
    }
    if (almacenes) {
        AnadeColumnas(Lista, {{"Max( C.Almacen )", "Almacen"}, {"Max( AL.Denominacion )", "NombreAlmacen"}});
    }
    if (EsSi(OpVentas().CentroCosteCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.CentroCoste )", "CentroCoste"},
            {"Max( CC.Denominacion )", "NombreCentroCoste"},
        });
    }
    // The Anticipo aliases all hold RC.Denominacion, which is a text and not an amount.
    if (EsSi(OpVentas().ReferenciaClienteCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.ReferenciaCliente )", "ReferenciaCliente"},
            {"Max( RC.Denominacion )", "NombreReferenciaCliente"},
            {"Max( RC.Denominacion )", "Anticipo%1", 1, 9},
        });
    }
    if (EsSi(OpVentas().ZonaVentaCV)) {
        AnadeColumnas(Lista, {{"Max( C.ZonaVenta )", "ZonaVenta"}, {"Max( ZV.Denominacion )", "NombreZonaVenta"}});
    }
    if (EsSi(OpVentas().DivisaCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.Divisa )", "Divisa"},
            {"Max( DI.Denominacion )", "NombreDivisa"},
            {"Max( DI.Abreviacion )", "Abreviacion"},
        });
    }
    // Cambio comes from the order row itself, so unlike the other groups it needs no join.
    if (EsSi(OpVentas().CambioCV)) AnadeColumnas(Lista, {{"Max( C.Cambio )", "Cambio"}});
    // An order with a blank or unknown agency code still prints, because the left join leaves the
    // agency name and telephone null.
    if (EsSi(OpVentas().AgenciaTTeCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.AgenciaTTe )", "AgenciaTTe"},
            {"Max( TT.Denominacion )", "NombreAgenciaTTe"},
            {"Max( TT.Telefono )", "TelefonoAgenciaTTe"},
        });
    }

    // The customer.
    AnadeColumnas(Lista, {
        {"Max( Cta.Ampliacion )", "Ampliacion"},
        {"Max( TrimM(Cta.ClaveVia) || ' ' || TrimM( Cta.Direccion ) || ', ' || TrimM(Cta.Numero) )", "Direccion"},
        {"Max( Cta.AmpliacionDir )", "AmpliacionDir"},
        {"Max( Cta.Poblacion )", "Poblacion"},
        {"Max( Cta.Postal )", "Postal"},
        {"Max( Cta.Provincia )", "Provincia"},
        {"Max( Cta.Pais )", "Pais"},
        {"Max( Cta.Nif )", "Nif"},
        {"Max( Cta.NombreComercial )", "NombreComercial"},
        {"Max( Cta.DenEnvio )", "DenominacionEnvio"},
        {"Max( Cta.DirEnvio )", "DireccionEnvio"},
        {"Max( Cta.AmpliacionEnvio )", "AmplicacionEnvio"},
        {"Max( Cta.PobEnvio )", "PoblacionEnvio"},
        {"Max( Cta.OtrEnvio )", "OtroEnvio"},
        {"Max( Cta.PaisEnvio )", "PaisEnvio"},
        {"Max( Cta.NombreBanco )", "NombreBanco"},
        {"Max( Cta.DireccionBanco )", "DireccionBanco"},
        {"Max( Cta.PoblacionBanco )", "PoblacionBanco"},
        {"Max( Cta.CuentaBanco )", "CuentaBanco"},
        {"Max( Cta.EntidadBanco )", "EntidadBanco"},
        {"Max( Cta.SucursalBanco )", "SucursalBanco"},
        {"Max( Cta.DigitoControl )", "DigitoControlBanco"},
        {"Max( Cta.CodigoIban )", "CodigoIban"},
        {"Max( Cta.Telefono )", "Telefono"},
        {"Max( Cta.Movil )", "Movil"},
        {"Max( Cta.EMail )", "EMail"},
        {"Max( Cta.Fax )", "Fax"},
        {"Max( Cta.Idioma )", "Idioma"},
        {"Max( Cta.Pais )", "Pais"},
        {"Max( Cta.Obs%1 )", "Obs%1", 1, 4},
    });
    // Vehicle data is matched on Vh.CodigoFlota. NombreCliente here is the vehicle row's own
    // field, separate from the customer account columns.
    if (EsSi(OpVentas().VehiculoCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.Vehiculo )", "Vehiculo"},
            {"Max( Vh.Matricula )", "Matricula"},
            {"Max( Vh.Conductor )", "Conductor"},
            {"Max( Vh.MatriculaRemolque )", "Remolque"},
            {"Max( Vh.TipoVehiculo )", "TipoVehiculo"},
            {"Max( Vh.Denominacion )", "NombreVehiculo"},
            {"Max( Vh.NombreCliente )", "NombreCliente"},
            {"Max( Vh.Bastidor )", "Bastidor"},
        });
    }
    // Qualified: a joined table with a column of the same name would make them ambiguous.
    if (EsSi(OpVentas().DescuentoGeneralCV)) AnadeColumnas(Lista, {{"Max( C.TantoGeneral )", "TantoGeneral"}});
    // TantoProntoPago is also added unconditionally in the last block. With ProntoPagoCV on, the
    // alias therefore appears twice, and this entry comes first in the list.
    if (EsSi(OpVentas().ProntoPagoCV)) AnadeColumnas(Lista, {{"Max( C.TantoProntoPago )", "TantoProntoPago"}});

    // Names the designs know; the printing form fills in the sums.
    AnadeColumnas(Lista, {
        {"Max( C.Documento )", "SumaPeso"},
        {"Max( C.Documento )", "PesoBruto"},
        {"Max( C.Documento )", "SumaCajas"},
        {"Max( C.Documento )", "SumaMetrosCuadrados"},
        {"Max( C.Documento )", "SumaPalets"},
        {"Max( C.Documento )", "SumaPiezas"},
        {"Max( C.CondicionesVenta )", "CondicionesVenta"},
        {"Max( C.FormaEnvio )", "FormaEnvio"},
        {"Max( C.CondicionesEntrega )", "CondicionesEntrega"},
        {"Max( C.PuertoSalida )", "PuertoSalida"},
        {"Max( C.PuertoDestino )", "PuertoDestino"},
        {"Max( C.EmpresaTTe )", "EmpresaTte"},
        {"Max( C.Dimensiones )", "Dimensiones"},
        {"Sum( C.SumaBultos )", "SumaBultos"},
        {"Sum( C.ImporteEmbalaje )", "ImporteEmbalaje"},
        {"Sum( C.ImporteFlete )", "ImporteFlete"},
        {"Sum( C.ImporteSeguro )", "ImporteSeguro"},
        {"Sum( C.ImporteInspeccion )", "ImporteInspeccion"},
        {"Sum( C.EmbalajeDivisa )", "EmbalajeDivisa"},
        {"Sum( C.FleteDivisa )", "FleteDivisa"},
        {"Sum( C.SeguroDivisa )", "SeguroDivisa"},
        {"Sum( C.InspeccionDivisa )", "InspeccionDivisa"},
        {"sum( C.SumaUnidadesPresupuesto )", "SumaUnidadesPresupuesto"},
        {"sum( C.SumaUnidadesProforma )", "SumaUnidadesProforma"},
        {"sum( C.SumaUnidadesPedidos )", "SumaUnidadesPedidos"},
        {"sum( C.SumaUnidadesReserva )", "SumaUnidadesReserva"},
    });
    // Single-string entries carry their own alias and trailing comma. With AzulejoCV on,
    // SumaMetrosCuadrados and SumaPiezas are listed a second time after the block above. SumaKilos
    // and SumaML exist only with this option.
    if (EsSi(OpVentas().AzulejoCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.Documento ) as SumaMetrosCuadrados,"},
            {"Max( C.Documento ) as SumaPiezas,"},
            {"Max( C.Documento ) as SumaKilos,"},
            {"Max( C.Documento ) as SumaML,"},
        });
    }
    // Amounts use Sum, while codes and dates use Max. For one order both give its stored values.
    // If a filter matches two orders with Total 100 and 50, Total prints 150 while Codigo and
    // Operario show the larger of the two. TantoIva1 and TantoIva2 repeat the summed Iva1 and
    // Iva2.
    AnadeColumnas(Lista, {
        {"Max( C.Codigo )", "Codigo"},
        {"Sum( C.Portes )", "Portes"},
        {"Sum( C.CantidadCta )", "CantidadCta"},
        {"Sum( C.Liquido )", "Liquido"},
        {"Sum( C.TotalUnidades )", "TotalUnidades"},
        {"Sum( C.TotalImporte )", "TotalImporte"},
        {"Sum( C.TotalIva )", "TotalIva"},
        {"Sum( C.Total )", "Total"},
        {"Sum( C.Base1 )", "Base1"},
        {"Sum( C.Iva1 )", "Iva1"},
        {"Sum( C.Iva1 )", "TantoIva1"},
        {"Sum( C.Base2 )", "Base2"},
        {"Sum( C.Iva2 )", "Iva2"},
        {"Sum( C.Iva2 )", "TantoIva2"},
        {"Sum( C.BaseDivisa )", "BaseDivisa"},
        {"Sum( C.BaseExento )", "BaseExento"},
        {"Sum( C.ACuenta%1 )", "ACuenta%1", 1, 5},
        // The amount in words.
        {"Sum( C.TotalImporte )", "ImporteLetrasA"},
        {"Sum( C.TotalImporte )", "ImporteLetrasB"},
        {"Max( C.Parada )", "Parada"},
        {"Sum( C.DescuentoIva1 )", "DescuentoIva1"},
        {"Sum( C.DescuentoIva2 )", "DescuentoIva2"},
        {"Sum( C.DescuentoExento )", "DescuentoExento"},
        {"Sum( C.DescuentoDivisa )", "DescuentoDivisa"},
        {"Sum( C.TotalDivisa )", "TotalDivisa"},
        {"Max( C.Operario )", "Operario"},
        {"Max( C.FechaEnvio )", "FechaEnvio"},
        {"Max( C.TantoProntoPago ) as TantoProntoPago,"},
        {"Sum( C.AbsProntoPago ) as AbsProntoPago"},
    });
    // Must stay after the last column entry and before the From line, since it trims the end of
    // the select list. A column added after this call would not be covered by the trim.
    QuitaComaFinal(Lista);

    // The inner join drops an order whose Cliente has no Cuentas row. If nothing is left, the
    // aggregate query still returns one row, all null. CTA and Cta name the same alias, because
    // unquoted SQL names ignore case.
    Lista << "From CabPedidosVentas C"
          << "  join Cuentas CTA on CTA.CodigoCuentas = C.Cliente";
    // Left joins keep the order when its code is blank or unknown and leave the looked-up name
    // null. Each join is guarded by the same test as the columns that read its alias.
    if (EsSi(OpVentas().FormaPagoCV)) Lista << "  left join FormasPago FP on FP.CodigoFormasPago = C.FormaPago";
    if (EsSi(OpVentas().RepresentanteCV))
        Lista << "  left join Representantes RE on RE.CodigoRepresentantes = C.Representante";
    if (almacenes) Lista << "  left join Almacenes AL on AL.CodigoAlmacenes = C.Almacen";
    if (EsSi(OpVentas().CentroCosteCV)) Lista << "  left join CentrosCoste CC on CC.CodigoCentrosCoste = C.CentroCoste";
    if (EsSi(OpVentas().ReferenciaClienteCV))
        Lista << "  left join ReferenciasClientes RC on RC.CodigoReferenciasClientes = C.ReferenciaCliente";
    if (EsSi(OpVentas().ZonaVentaCV)) Lista << "  left join ZonasVenta ZV on ZV.CodigoZonasVentas = C.ZonaVenta";
    if (EsSi(OpVentas().DivisaCV)) Lista << "  left join Divisas DI on DI.CodigoDivisas = C.Divisa";
    if (EsSi(OpVentas().AgenciaTTeCV)) Lista << "  left join AgenciasTTe TT on TT.CodigoAgenciasTTe = C.AgenciaTTe";
    if (EsSi(OpVentas().VehiculoCV)) Lista << "  left join Vehiculo Vh on Vh.CodigoFlota = C.Vehiculo";
    // The callers' filters continue this condition with " and ...".
    Lista << "where C.Cliente = Cta.CodigoCuentas";
}

// Returns one row per order line, with the header fields repeated on each. A line whose Visible
// trims to 'No' is dropped. So is a line with a null Visible, since null <> 'No' is not true in
// SQL. A line whose four codes are all blank or null finds no article, and the inner join drops it
// as well.
void TDMPedidos::MontaSQLLinPedidoVentas(QStringList& Lista) {
    Lista.clear();
    // Epigrafe and Partida carry no alias and keep their column names. Together with Producto,
    // they are the fallback codes the article join tries.
    AnadeColumnas(Lista, {
        {"Select C.Documento", "CabeceraDocumento"},
        {"C.Pedido", "Pedido"},
        {"C.SuPedido", "SuPedidoCabecera"},
        {"L.Primario", "Primario"},
        {"L.Articulo", "Articulo"},
        {"L.Producto", "Producto"},
        {"L.Denominacion", "Denominacion"},
        {"L.Epigrafe, "},
        {"L.Partida, "},
        {"A.Tipo", "TipoArticulo"},
        {"A.Familia", "Familia"},
        {"A.Modelo", "Modelo"},
    });
    // Tono can appear up to three times: here with TonosLV, again with ColorLV, and once more in
    // the later TonosLV group, which also repeats Calibre.
    if (EsSi(OpVentas().TonosLV)) AnadeColumnas(Lista, {{"L.Tono", "Tono"}, {"L.Calibre", "Calibre"}});
    // ColorLV is read from the configuration through DMFactu, not from the sales options.
    if (EsSi(DMFactu().SacaItemConfiguracion(QStringLiteral("ColorLV")))) AnadeColumnas(Lista, {{"L.Tono", "Tono"}});
    AnadeColumnas(Lista, {{"L.Texto", "Textos"}, {"L.Factor", "Factor"}, {"L.Unidades", "Unidades"}});

    if (EsSi(OpVentas().CantidadLV)) AnadeColumnas(Lista, {{"L.Cantidad", "Cantidad"}});
    // Pairs each unit option with its column letter, so the loop adds the enabled unit columns in
    // fixed A to H order.
    const std::pair<const TextoLimitado<2>*, const char*> unidades[] = {
        {&OpVentas().UnidadesALV, "A"}, {&OpVentas().UnidadesBLV, "B"}, {&OpVentas().UnidadesCLV, "C"},
        {&OpVentas().UnidadesDLV, "D"}, {&OpVentas().UnidadesELV, "E"}, {&OpVentas().UnidadesFLV, "F"},
        {&OpVentas().UnidadesGLV, "G"}, {&OpVentas().UnidadesHLV, "H"},
    };
    // QString::arg fills both %1 places. With options B and D on, the list gets 'L.UnidadesB as
    // UnidadesB, ' and then 'L.UnidadesD as UnidadesD, '. These texts bypass AnadeColumnas and end
    // in their own comma.
    for (const auto& [opcion, letra] : unidades)
        if (EsSi(*opcion)) Lista << QStringLiteral("L.Unidades%1 as Unidades%1, ").arg(letra);

    // The UnidadesPresupuesto, UnidadesProforma and UnidadesReserva columns are always selected,
    // whatever the options say.
    AnadeColumnas(Lista, {
        {"L.TotalUnidades", "TotalUnidades"},
        {"L.UnidadesPresupuesto", "UnidadesPresupuesto"},
        {"L.UnidadesProforma", "UnidadesProforma"},
        {"L.UnidadesReserva", "UnidadesReserva"},
        {"L.TotalUnidadesPresupuesto", "TotalUnidadesPresupuesto"},
    });
    if (EsSi(OpVentas().TarifaLV)) AnadeColumnas(Lista, {{"L.Tarifa", "Tarifa"}});
    AnadeColumnas(Lista, {{"L.Precio", "Precio"}, {"L.PrecioConIva", "PrecioConIva"}});
    // Each switch brings its own: with both on, the designs see Descuento twice.
    if (EsSi(OpVentas().DescuentoClienteLV)) AnadeColumnas(Lista, {{"L.Descuento", "Descuento"}});
    if (EsSi(OpVentas().DescuentoArticuloLV)) AnadeColumnas(Lista, {{"L.Descuento", "Descuento"}});
    // VariosA is always selected here, while VariosB depends on VariosBLV. Purchase lines make
    // both optional.
    AnadeColumnas(Lista, {{"L.VariosA", "VariosA"}});
    if (EsSi(OpVentas().VariosBLV)) AnadeColumnas(Lista, {{"L.VariosB", "VariosB"}});
    if (EsSi(OpVentas().CajasLV)) AnadeColumnas(Lista, {{"L.Cajas", "Cajas"}});
    if (EsSi(OpVentas().PesoLV)) AnadeColumnas(Lista, {{"L.Peso", "Peso"}});
    if (EsSi(OpVentas().MetrosCuadradosLV)) AnadeColumnas(Lista, {{"L.MetrosCuadrados", "MetrosCuadrados"}});
    if (EsSi(OpVentas().PiezasLV)) AnadeColumnas(Lista, {{"L.Piezas", "Piezas"}});
    if (EsSi(OpVentas().PrecioPiezaLV)) AnadeColumnas(Lista, {{"L.PrecioPieza", "PrecioPieza"}});
    if (EsSi(OpVentas().PaletsLV)) AnadeColumnas(Lista, {{"L.Palets", "Palets"}});
    if (EsSi(OpVentas().MultiCodigosLV)) {
        AnadeColumnas(Lista, {{"L.RefMultiCodigo", "RefMultiCodigo"}, {"L.DenMultiCodigo", "DenMultiCodigo"}});
    }
    if (EsSi(OpVentas().DescuentoCascadaLV)) AnadeColumnas(Lista, {{"L.DtoCascada%1", "DtoCascada%1", 1, 5}});
    AnadeColumnas(Lista, {
        {"L.PrecioSinDescuento", "PrecioSinDescuento"},
        {"L.Importe", "Importe"},
        {"L.Iva", "Iva"},
        {"L.CuotaIva", "CuotaIva"},
        {"L.Total", "Total"},
        {"L.Incluido", "Incluido"},
        {"L.PrecioDivisa", "PrecioDivisa"},
        {"L.ImporteDivisa", "ImporteDivisa"},
    });
    if (EsSi(OpVentas().CanonLV)) AnadeColumnas(Lista, {{"L.Canon", "Canon"}});
    // Barras and Referencia come from the article row A, not from the line, so they follow
    // whichever code the article join matched.
    if (EsSi(OpVentas().BarrasLV)) AnadeColumnas(Lista, {{"A.Barras", "Barras"}});
    if (EsSi(OpVentas().ReferenciaLV)) AnadeColumnas(Lista, {{"A.Referencia", "Referencia"}});
    // Repair orders.
    AnadeColumnas(Lista, {
        {"L.ManoObra as ManoObra,"},
        {"L.Maquina as Maquina,"},
        {"L.Tipo as Tipo,"},
        {"L.Medidas as Medidas,"},
        {"L.Observaciones as Observaciones,"},
    });
    // Each subquery must find at most one Azulejo row per type and code, because a scalar subquery
    // returning two rows fails the whole statement. When it finds none, the name is null. The rows
    // are matched against A.Color, A.Formato and A.Calidad.
    if (EsSi(OpVentas().TonosLV)) {
        AnadeColumnas(Lista, {
            {"L.Tono", "Tono"},
            {"L.Calibre", "Calibre"},
            {"( select Az.Denominacion from Azulejo Az where Az.Tipo = 'COL' and Az.Codigo = A.Color )", "ColorArticulo"},
            {"( select Az.Denominacion from Azulejo Az where Az.Tipo = 'FOR' and Az.Codigo = A.Formato )", "FormatoArticulo"},
            {"( select Az.Denominacion from Azulejo Az where Az.Tipo = 'CAL' and Az.Codigo = A.Calidad )", "CalidadArticulo"},
        });
    }
    // Tile trade: the designs name these measures; the printing form fills them in.
    if (EsSi(OpVentas().AzulejoCV)) {
        // Each of the six aliases selects L.Documento. With PiezasLV also on, Piezas appears
        // twice. These appended texts end in their own comma.
        for (const char* alias : {"Metros", "Piezas", "Kilos", "Unid", "ML", "Otros"})
            Lista << QStringLiteral("L.Documento as %1, ").arg(alias);
    }
    // As in the header query, the trim comes after every column and before From.
    QuitaComaFinal(Lista);

    // One article per line, so that no line prints twice: the article code, or the first other
    // code the line carries when it has none.
    Lista << "From CabPedidosVentas C"
          << "  join LinPedidosVentas L on L.Documento = C.Documento"
          << "  join Articulos A on A.CodigoArticulos = Coalesce( NullIf( L.Articulo, '' ), NullIf( L.Producto, '' ),"
          << "                                                     NullIf( L.Partida, '' ), NullIf( L.Epigrafe, '' ) )"
          << "Where C.Documento = L.Documento"
          << " and TrimM(L.Visible) <> 'No'";
}

// Has the same shape as the sales header, read from CabPedidosCompras with the supplier account.
// The six EnvioCliente aliases all select the order's Denominacion. There are no reference, zone,
// currency or vehicle groups, so only five optional joins exist.
void TDMPedidos::MontaSQLCabPedidoCompras(QStringList& Lista) {
    // As in the sales header, one flag drives both the warehouse columns and their join.
    const bool almacenes = TAp().NumeroAlmacenes > 0;
    Lista.clear();
    // AtencionDe is selected here and again when AtencionDeCC is on, and FechaSistema also holds
    // AtencionDe. Max and Sum collapse all matched orders into one row here too.
    AnadeColumnas(Lista, {
        {"select Max( C.Pedido )", "Pedido"},
        {"Max( C.Presupuesto )", "Presupuesto"},
        {"Max( C.Documento )", "Documento"},
        {"Max( C.Documento )", "NumeroPagina"},
        {"Max( C.FechaPedido )", "FechaPedido"},
        {"Max( C.FechaEntregaPedido )", "FechaEntregaPedido"},
        {"Max( C.Proveedor )", "Proveedor"},
        {"Max( C.Denominacion )", "Denominacion"},
        // The customer the goods go to: the printing form fills these in.
        {"Max( C.Denominacion )", "EnvioClienteDenominacion"},
        {"Max( C.Denominacion )", "EnvioClienteDireccion"},
        {"Max( C.Denominacion )", "EnvioClientePoblacionPostal"},
        {"Max( C.Denominacion )", "EnvioClienteProvincia"},
        {"Max( C.Denominacion )", "EnvioClienteMovil"},
        {"Max( C.Denominacion )", "EnvioClienteTelefono"},
        {"Max( C.AtencionDe )", "AtencionDe"},
        {"Max( C.AtencionDe )", "FechaSistema"},
        {"Max( C.PedidoVentas )", "PedidoVentas"},
        {"Max( C.ClienteOrigen )", "ClienteOrigen"},
        {"Max( C.PedidoOrigen )", "PedidoOrigen"},
        {"Max( C.Obs%1 )", "Observacion%1", 1, 4},
    });
    if (EsSi(OpCompras().FormaPagoCC)) {
        AnadeColumnas(Lista, {{"Max( C.FormaPago )", "FormaPago"}, {"Max( FP.Denominacion )", "NombreFormaPago"}});
    }
    if (EsSi(OpCompras().RepresentanteCC)) {
        AnadeColumnas(Lista, {
            {"Max( C.Representante )", "Representante"},
            {"Max( RE.Denominacion )", "NombreRepresentante"},
        });
    }
    if (almacenes) {
        AnadeColumnas(Lista, {{"Max( C.Almacen )", "Almacen"}, {"Max( AL.Denominacion )", "NombreAlmacen"}});
    }
    if (EsSi(OpCompras().CentroCosteCC)) {
        AnadeColumnas(Lista, {
            {"Max( C.CentroCoste )", "CentroCoste"},
            {"Max( CC.Denominacion )", "NombreCentroCoste"},
        });
    }
    if (EsSi(OpCompras().AgenciaTTeCC)) {
        AnadeColumnas(Lista, {
            {"Max( C.AgenciaTTe )", "AgenciaTTe"},
            {"Max( TT.Denominacion )", "NombreAgenciaTTe"},
            {"Max( TT.Telefono )", "TelefonoAgenciaTTe"},
        });
    }
    // The supplier.
    AnadeColumnas(Lista, {
        {"Max( Cta.Direccion )", "Direccion"},
        {"Max( Cta.Poblacion )", "Poblacion"},
        {"Max( Cta.Postal )", "Postal"},
        {"Max( Cta.Provincia )", "Provincia"},
        {"Max( Cta.Pais )", "Pais"},
        {"Max( Cta.Nif )", "Nif"},
        {"Max( Cta.NombreComercial )", "NombreComercial"},
        {"Max( Cta.DirEnvio )", "DireccionEnvio"},
        {"Max( Cta.PobEnvio )", "PoblacionEnvio"},
        {"Max( Cta.OtrEnvio )", "OtroEnvio"},
        {"Max( Cta.NombreBanco )", "NombreBanco"},
        {"Max( Cta.DireccionBanco )", "DireccionBanco"},
        {"Max( Cta.PoblacionBanco )", "PoblacionBanco"},
        {"Max( Cta.CuentaBanco )", "CuentaBanco"},
        {"Max( Cta.EntidadBanco )", "EntidadBanco"},
        {"Max( Cta.SucursalBanco )", "SucursalBanco"},
        {"Max( Cta.DigitoControl )", "DigitoControlBanco"},
        {"Max( Cta.Telefono )", "Telefono"},
        {"Max( Cta.Movil )", "Movil"},
        {"Max( Cta.EMail )", "EMail"},
        {"Max( Cta.Fax )", "Fax"},
        {"Max( Cta.Contacto )", "Contacto"},
    });
    if (EsSi(OpCompras().AtencionDeCC)) AnadeColumnas(Lista, {{"Max( C.AtencionDe )", "AtencionDe"}});
    if (EsSi(OpCompras().GestorCompraCC)) AnadeColumnas(Lista, {{"Max( C.GestorCompra )", "GestorCompra"}});
    if (EsSi(OpCompras().TipoCompraCC)) AnadeColumnas(Lista, {{"Max( C.TipoCompra )", "TipoCompra"}});
    if (EsSi(OpCompras().TipoPorteCC)) AnadeColumnas(Lista, {{"Max( C.TipoPorte )", "TipoPorte"}});
    // The pickup group reads only the order's own columns, so it adds no join.
    if (EsSi(OpCompras().RecogidaCC)) {
        AnadeColumnas(Lista, {
            {"Max( C.PlazoEntrega )", "PlazoEntrega"},
            {"Max( C.FechaRecogidaPedido )", "FechaRecogidaPedido"},
            {"Max( C.LugarRecogida )", "LugarRecogida"},
            {"Max( C.DireccionRecogida )", "DireccionRecogida"},
            {"Max( C.PoblacionRecogida )", "PoblacionRecogida"},
            {"Max( C.TelefonoRecogida )", "TelefonoRecogida"},
        });
    }
    // Operario holds Parada, and every Suma alias selects Documento. The last three entries carry
    // their own alias text.
    AnadeColumnas(Lista, {
        {"Max( C.Codigo )", "Codigo"},
        {"Sum( C.TotalUnidades )", "TotalUnidades"},
        {"Sum( C.TotalImporte )", "TotalImporte"},
        {"Sum( C.TotalIva )", "TotalIva"},
        {"Sum( C.Total )", "Total"},
        {"Sum( C.Base1 )", "Base1"},
        {"Sum( C.Iva1 )", "Iva1"},
        {"Sum( C.Base2 )", "Base2"},
        {"Sum( C.Iva2 )", "Iva2"},
        {"Sum( C.Portes )", "Portes"},
        {"Max( C.Parada )", "Parada"},
        {"Max( C.Parada )", "Operario"},
        {"Max( C.Documento )", "SumaMetros"},
        {"Max( C.Documento )", "SumaPiezas"},
        {"Max( C.Documento )", "SumaKilos"},
        {"Max( C.Documento ) as SumaML,"},
        {"Max( C.Documento ) as SumaCajas,"},
        {"Max( C.Documento ) as SumaPalets "},
    });
    QuitaComaFinal(Lista);

    // Cuentas is matched on Proveedor. The inner join drops an order whose supplier has no account
    // row.
    Lista << "From CabPedidosCompras C"
          << "  join Cuentas CTA on CTA.CodigoCuentas = C.Proveedor";
    if (EsSi(OpCompras().FormaPagoCC)) Lista << "  left join FormasPago FP on FP.CodigoFormasPago = C.FormaPago";
    if (EsSi(OpCompras().RepresentanteCC))
        Lista << "  left join Representantes RE on RE.CodigoRepresentantes = C.Representante";
    if (almacenes) Lista << "  left join Almacenes AL on AL.CodigoAlmacenes = C.Almacen";
    if (EsSi(OpCompras().CentroCosteCC))
        Lista << "  left join CentrosCoste CC on CC.CodigoCentrosCoste = C.CentroCoste";
    if (EsSi(OpCompras().AgenciaTTeCC)) Lista << "  left join AgenciasTTe TT on TT.CodigoAgenciasTTe = C.AgenciaTTe";
    // Ends on a bare condition so that more conditions can follow with and.
    Lista << "where C.Proveedor = Cta.CodigoCuentas";
}

// Lists the tables separated by commas and puts the join conditions in Where. The article is
// matched only on L.Articulo, with no fallback codes, so a line without an Articulos row does not
// print. Visible is not tested.
void TDMPedidos::MontaSQLLinPedidoCompras(QStringList& Lista) {
    Lista.clear();
    // Familia and Referencia carry no alias. With ReferenciaLC on, A.Referencia is selected a
    // second time, as Referencia.
    AnadeColumnas(Lista, {
        {"Select C.Documento", "CabeceraDocumento"},
        {"C.Pedido", "Pedido"},
        {"C.TipoPorte", "TipoPorte"},
        {"C.TipoEnvio", "TipoEnvio"},
        {"L.Primario", "Primario"},
        {"L.Articulo", "Articulo"},
        {"L.Denominacion", "Denominacion"},
        {"A.Tipo", "TipoArticulo"},
        {"A.Familia, "},
        {"A.Referencia, "},
    });
    if (EsSi(OpCompras().TonosCalibresLC)) AnadeColumnas(Lista, {{"L.Tono", "Tono"}, {"L.Calibre", "Calibre"}});
    AnadeColumnas(Lista, {{"L.Texto", "Textos"}, {"L.Unidades", "Unidades"}});
    if (EsSi(OpCompras().CantidadLC)) AnadeColumnas(Lista, {{"L.Cantidad", "Cantidad"}});
    // Purchase lines offer only the A, B and C unit columns, each tested on its own.
    if (EsSi(OpCompras().UnidadesALC)) AnadeColumnas(Lista, {{"L.UnidadesA", "UnidadesA"}});
    if (EsSi(OpCompras().UnidadesBLC)) AnadeColumnas(Lista, {{"L.UnidadesB", "UnidadesB"}});
    if (EsSi(OpCompras().UnidadesCLC)) AnadeColumnas(Lista, {{"L.UnidadesC", "UnidadesC"}});
    AnadeColumnas(Lista, {
        {"L.TotalUnidades", "TotalUnidades"},
        {"L.Precio", "Precio"},
        {"L.PrecioConIva", "PrecioConIva"},
    });
    if (EsSi(OpCompras().VariosALC)) AnadeColumnas(Lista, {{"L.VariosA", "VariosA"}});
    if (EsSi(OpCompras().VariosBLC)) AnadeColumnas(Lista, {{"L.VariosB", "VariosB"}});
    if (EsSi(OpCompras().CajasLC)) AnadeColumnas(Lista, {{"L.Cajas", "Cajas"}});
    if (EsSi(OpCompras().PesoLC)) AnadeColumnas(Lista, {{"L.Peso", "Peso"}});
    // MetrosCuadrados prints as Metros here, unlike in sales lines, where it keeps its own name.
    if (EsSi(OpCompras().MetrosCuadradosLC)) AnadeColumnas(Lista, {{"L.MetrosCuadrados", "Metros"}});
    if (EsSi(OpCompras().PiezasLC)) AnadeColumnas(Lista, {{"L.Piezas", "Piezas"}});
    if (EsSi(OpCompras().PaletsLC)) AnadeColumnas(Lista, {{"L.Palets", "Palets"}});
    if (EsSi(OpCompras().MultiCodigosLC)) {
        AnadeColumnas(Lista, {{"L.RefMultiCodigo", "RefMultiCodigo"}, {"L.DenMultiCodigo", "DenMultiCodigo"}});
    }
    if (EsSi(OpCompras().DescuentoLinealLC)) AnadeColumnas(Lista, {{"L.Descuento", "Descuento"}});
    if (EsSi(OpCompras().DescuentoCascadaLC)) AnadeColumnas(Lista, {{"L.DtoCascada%1", "DtoCascada%1", 1, 5}});
    AnadeColumnas(Lista, {
        {"L.Importe", "Importe"},
        {"L.Iva", "Iva"},
        {"L.CuotaIva", "CuotaIva"},
        {"L.Total", "Total"},
    });
    if (EsSi(OpCompras().BarrasLC)) AnadeColumnas(Lista, {{"A.Barras", "Barras"}});
    if (EsSi(OpCompras().ReferenciaLC)) AnadeColumnas(Lista, {{"A.Referencia", "Referencia"}});
    // Factor comes last and only with FactorLC, whereas sales lines always select it.
    if (EsSi(OpCompras().FactorLC)) AnadeColumnas(Lista, {{"L.Factor", "Factor"}});
    QuitaComaFinal(Lista);

    // Hidden purchase-order lines print too.
    Lista << "From CabPedidosCompras C, LinPedidosCompras L, Articulos A"
          << "Where C.Documento = L.Documento"
          << " and A.CodigoArticulos = L.Articulo";
}
