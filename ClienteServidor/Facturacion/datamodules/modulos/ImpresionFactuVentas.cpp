// The statements sales documents are printed from: header, totals of one invoice, and lines.
// The stored designs print fields by alias and, where an alias repeats, by its place in the list,
// so the entries below keep their order; optional groups follow the document options.
#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ParametrosFactu.h"

namespace {

// Bases, VAT and surcharge of the six VAT classes, the pieces of one sum item.
void AnadeBasesIvasRecargos(QStringList& Lista) {
    // Every piece ends with " + ", so the caller must append a closing item: rounded bases 0 to 5,
    // VAT 1 to 5, the stored surcharges RE1 to RE5, then packing, insurance and freight through
    // Z(), so a missing charge adds nothing. Totales and Liquido both open with these pieces.
    AnadeColumnas(Lista, {
        {"Round( Sum( T.Base%1 ), 2 ) + ", nullptr, 0, 5},
        {"Round( Sum( T.Base%1 ) * Max( T.TIva%1 ) / 100, 2 ) + ", nullptr, 1, 5},
        {"Round( Sum( T.RE%1 ), 2 ) + ", nullptr, 1, 5},
        {"Sum( Z(C.ImporteEmbalaje) ) + "},
        {"Sum( Z(C.Seguro) ) + "},
        {"Sum( Z(C.ImporteFlete) ) + "},
    });
}

}  // namespace

// Builds the select list in the designs' order, then the From list, whose left joins (FP, RE, AL,
// CC, RC, ZV, DI, TT, Vh, Ch) are added under the same option tests as the columns that read them.
// Several aliases occur twice, so an entry inserted or removed before one of them shifts what the
// designs read.
SentenciaSQL ImpresionFactu::MontaSQLCabeceraVentas(CabeceraVentas Tipo) {
    const TRegistroAp& ap = TAp();
    // Only the value 1 counts as the complete edition; any other value takes the ticket layout.
    const bool completa = ap.EdicionCompleta == 1;
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;

    // Factura mode leaves C.Factura and C.Periodo as the only plain columns, so the caller groups
    // by those two and gets one row per invoice and period.
    if (Tipo == CabeceraVentas::Factura) {
        // PintaFactura is the invoice number, a slash and the third and fourth digits of the
        // invoice year: invoice 125 in a year ending in 24 prints "125/24".
        AnadeColumnas(Lista, {
            {"Select C.Factura", "Factura"},
            {"Max( C.Factura || '/' || SubString( Extract( Year from C.FechaFra ) from 3 for 2 ) )", "PintaFactura"},
            {"Max( C.Albaran )", "Albaran"},
            {"Max( C.Pedido )", "Pedido"},
        });
        if (completa) {
            // Under the complete edition the ticket number prints as the order number Orden;
            // otherwise it prints as Ticket, with PintaTicket built like PintaFactura from the
            // ticket date.
            AnadeColumnas(Lista, {{"Max( C.Ticket )", "Orden"}});
        } else {
            AnadeColumnas(Lista, {
                {"Max( C.Ticket )", "Ticket"},
                {"Max( C.Ticket || '/' || SubString( Extract( Year from C.FechaTic ) from 3 for 2 ) )", "PintaTicket"},
            });
        }
    } else {
        // Plain columns: the caller groups by them.
        AnadeColumnas(Lista, {
            {"Select C.Factura, "},
            {"Max( C.Factura || '/' || SubString( Extract( Year from C.FechaFra ) from 3 for 2 ) )", "PintaFactura"},
            {"C.Albaran, "},
            {"C.Pedido, "},
            {"Max( C.Oferta )", "Oferta"},
        });
        // Documento mode keeps Factura, Albaran, Pedido, Ticket and Periodo plain in both edition
        // branches, so the caller groups by all five and gets one row per period, delivery note,
        // invoice, order and ticket.
        if (completa) {
            // NumeroDeclaracion joins the order and the period with " / ".
            AnadeColumnas(Lista, {
                {"C.Ticket", "Orden"},
                {"Max( C.Pedido ) || + ' / ' || Max( C.Periodo )", "NumeroDeclaracion"},
            });
        } else {
            AnadeColumnas(Lista, {
                {"C.Ticket, "},
                {"Max( C.Ticket || '/' || SubString( Extract( Year from C.FechaTic ) from 3 for 2 ) )", "PintaTicket"},
            });
        }
    }

    // C.Periodo is plain in both modes. OtraFra takes characters 4 to 6 of the invoice number:
    // "ABC123" gives "123/" followed by the two year digits.
    AnadeColumnas(Lista, {
        {"C.Periodo", "Periodo"},
        {"Max( C.SuPedido )", "FechaSistema"},
        {"Max( C.Parada )", "Firma"},
        {"Max( C.FechaFra )", "FechaFra"},
        {"Max( SubString( C.Factura from 4 for 3 ) || '/' || SubString( Extract( Year from C.FechaFra ) from 3 for 2 ) )", "OtraFra"},
        {"Max( C.FechaAlb )", "FechaAlb"},
        {"Max( C.TipoFactura )", "TipoFactura"},
    });
    // The same ticket date is called FechaOrd under the complete edition and FechaTic otherwise,
    // in step with the Orden and Ticket names above.
    AnadeColumnas(Lista, {{"Max( C.FechaTic )", completa ? "FechaOrd" : "FechaTic"}, {"Max( C.Hora )", "HoraTic"}});
    if (EsSi(OpVentas().MesasTactilCV)) AnadeColumnas(Lista, {{"Max( C.Mesa )", "NombreMesa"}});

    // Bundles and weights use Sum, so they add up over every header row in the group; the other
    // header fields take Max.
    AnadeColumnas(Lista, {
        {"Max( C.Codigo )", "Codigo"},
        {"Max( C.Documento )", "NumeroPagina"},
        {"Max( C.Cliente )", "Cliente"},
        {"Max( C.Denominacion )", "Denominacion"},
        {"Max( C.SuPedido )", "SuPedido"},
        {"Max( C.CondicionVenta )", "CondicionVenta"},
        {"Max( C.FormaEnvio )", "FormaEnvio"},
        {"Max( C.CondicionEntrega )", "CondicionEntrega"},
        {"Max( C.PuertoSalida )", "PuertoSalida"},
        {"Max( C.PuertoDestino )", "PuertoDestino"},
        {"Max( C.EmpresaTTe )", "EmpresaTte"},
        {"Max( C.Dimensiones )", "Dimensiones"},
        {"Sum( C.SumaBultos )", "SumaBultos"},
        {"Sum( C.PesoBruto )", "PesoBrutoCabecera"},
        {"Sum( C.PesoNeto )", "PesoNetoCabecera"},
        {"Max( C.Fase )", "Cubicaje"},
        {"Max( C.Terapeutica )", "Mercancia"},
        {"Max( C.Comensales )", "Comensales"},
    });

    // Laboratory names. PuertoSalida and PuertoDestino already came out in the block above and
    // come out again here, and PuertoDestino also serves as NifPaciente. Declaracion joins order,
    // delivery note and period for partial jobs, else delivery note and period.
    if (completa) {
        AnadeColumnas(Lista, {
            {"Max( C.Clinica )", "Clinica"},
            {"Max( C.Doctor )", "Doctor"},
            {"Max( C.Paciente )", "Paciente"},
            {EsSi(OpModulos().TrabajoParcialPR)
                 ? "Max( C.Pedido ) || + ' / ' || Max( C.Albaran ) || + ' / ' || Max( C.Periodo )"
                 : "Max( C.Albaran ) || + ' / ' || Max( C.Periodo )",
             "Declaracion"},
            {"Max( C.PuertoSalida )", "PuertoSalida"},
            {"Max( C.PuertoDestino )", "PuertoDestino"},
            {"Max( C.PuertoDestino )", "NifPaciente"},
        });
    }
    // Fase prints here under its own name as well as under Cubicaje above.
    AnadeColumnas(Lista, {{"Max( C.Fase )", "Fase"}});

    // Every payment item reads FP, joined below under the same option; the instalments are keyed
    // on C.Factura in the issued receivables.
    if (EsSi(OpVentas().FormaPagoCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.FormaPago )", "FormaPago"},
            {"Max( FP.Denominacion )", "NombreFormaPago"},
            {"Max( FP.MedioPago )", "MedioPago"},
            {"Max( FP.CodigoSwift )", "CodigoSwift"},
            {"Max( FP.Tesoreria )", "Tesoreria"},
            {"Max( FP.Prevision )", "Prevision"},
        });
        AnadePlazos(Lista, Cartera::Emitidos, "C.Factura");
        // The only place this statement binds the period; outside the instalment items the header
        // names no :InPeriodo.
        ParametroPeriodo(sentencia);
        // FPTexto1 to FPTexto8, eight aliases that all hold the payment method name.
        AnadeColumnas(Lista, {{"Max( FP.Denominacion )", "FPTexto%1", 1, 8}});
    }
    // Either option adds the representative, and the RE join below uses the same either-or test;
    // Z() makes an unset code read as zero.
    if (EsSi(OpVentas().RepresentanteCV) || EsSi(OpVentas().PantallaTactilCV)) {
        AnadeColumnas(Lista, {
            {"Max( Z(C.Representante) )", "Representante"},
            {"Max( RE.Denominacion )", "NombreRepresentante"},
        });
    }
    if (EsSi(OpVentas().ColaboradorCV)) AnadeColumnas(Lista, {{"Max( Z(C.Colaborador) )", "Colaborador"}});
    // Warehouse fields, address included, read AL, joined below under the same test.
    if (ap.NumeroAlmacenes > 0) {
        AnadeColumnas(Lista, {
            {"Max( C.Almacen )", "Almacen"},
            {"Max( AL.Denominacion )", "NombreAlmacen"},
            {"Max( AL.Direccion )", "DireccionAlmacen"},
            {"TrimM(Max(Al.Postal)) || ' ' || TrimM( Max(Al.Poblacion) )", "PoblacionPostalAlmacen"},
            {"Max( AL.Telefono )", "TelefonoAlmacen"},
        });
    }
    if (EsSi(OpVentas().CentroCosteCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.CentroCoste )", "CentroCoste"},
            {"Max( CC.Denominacion )", "NombreCentroCoste"},
        });
    }
    // SubCoste is printed in every case, with no option and no join.
    AnadeColumnas(Lista, {{"Max( C.SubCoste )", "SubCoste"}});
    // All these read RC, joined below only under this option. NombreReferenciaCliente occurs
    // twice, the three certification totals all read T.Totales, and Anticipo1 to Anticipo9 all
    // read the reference name.
    if (EsSi(OpVentas().ReferenciaClienteCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.ReferenciaCliente )", "ReferenciaCliente"},
            {"Max( C.TantoRetencion )", "TantoRetencion"},
            {"Max( RC.Denominacion )", "NombreReferenciaCliente"},
            {"Max( RC.Ubicacion%1 )", "Ubicacion%1", 1, 4},
            {"Max( T.Totales )", "TotalCertificacion"},
            {"Max( T.Totales )", "TotalCertificacionActual"},
            {"Max( T.Totales )", "TotalCertificacionAnterior"},
            {"Max( RC.Obs1 )", "Obs1Referencia"},
            {"Max( RC.Obs2 )", "Obs2Referencia"},
            {"Max( RC.CuentaBanco )", "CuentaBancoRef"},
            {"Max( RC.EntidadBanco )", "EntidadBancoRef"},
            {"Max( RC.SucursalBanco )", "SucursalBancoRef"},
            {"Max( RC.DigitoControl )", "DigitoControlRef"},
            {"Max( RC.Denominacion )", "NombreReferenciaCliente"},
            {"Max( RC.Denominacion )", "Anticipo%1", 1, 9},
        });
    }
    // No join needed: the touch-screen ticket customer is the stored reference code itself.
    if (EsSi(OpVentas().PantallaTactilCV)) AnadeColumnas(Lista, {{"Max( C.ReferenciaCliente )", "ClienteTicket"}});
    if (EsSi(OpVentas().ZonaVentaCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.ZonaVenta )", "ZonaVenta"},
            {"Max( ZV.Denominacion )", "NombreZonaVenta"},
        });
    }
    // Currency fields read DI, joined below under the same option; the currency charges are summed
    // and rounded to 2 decimals.
    if (EsSi(OpVentas().DivisaCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.Divisa )", "Divisa"},
            {"Max( DI.Denominacion )", "NombreDivisa"},
            {"Max( DI.Abreviacion )", "Abreviacion"},
            {"Round( Sum( C.EmbalajeDivisa ), 2 )", "EmbalajeDivisa"},
            {"Round( Sum( C.FleteDivisa ), 2 )", "FleteDivisa"},
            {"Round( Sum( C.SeguroDivisa ), 2 )", "SeguroDivisa"},
            {"Round( Sum( C.InspeccionDivisa ), 2 )", "InspeccionDivisa"},
        });
    }
    if (EsSi(OpVentas().CambioCV)) AnadeColumnas(Lista, {{"Max( C.Cambio )", "Cambio"}});
    if (EsSi(OpVentas().AgenciaTTeCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.AgenciaTTe )", "AgenciaTTe"},
            {"Max( TT.Denominacion )", "NombreAgenciaTTe"},
            {"Max( TT.Telefono )", "TelefonoAgenciaTTe"},
        });
    }
    if (EsSi(OpVentas().MontadoresCV)) AnadeColumnas(Lista, {{"Max( C.Montadores )", "Montadores"}});
    // NombreChico is added here and again in the second park block below, so under this option the
    // alias occurs twice.
    if (EsSi(OpVentas().ParqueInfantilCV)) {
        AnadeColumnas(Lista, {{"Max( C.Chico )", "Chico"}, {"Max( Ch.Nombre )", "NombreChico"}});
    }
    // Either option adds the vehicle fields, and the Vh join below uses the same either-or test.
    if (EsSi(OpVentas().VehiculoCV) || EsSi(OpVentas().AridosCV)) {
        AnadeColumnas(Lista, {
            {"Max( C.Vehiculo )", "Vehiculo"},
            {"Max( Vh.Matricula )", "Matricula"},
            {"Max( Vh.Conductor )", "Conductor"},
            {"Max( Vh.MatriculaRemolque )", "Remolque"},
            {"Max( Vh.TipoVehiculo )", "TipoVehiculo"},
            {"Max( Vh.Denominacion )", "NombreVehiculo"},
            {"Max( Vh.NombreCliente )", "NombreCliente"},
        });
        // Under the aggregates option TaraAlbaran reads C.Hora and the net and gross weights read
        // the unit and weight totals under the designs' names.
        if (EsSi(OpVentas().AridosCV)) {
            AnadeColumnas(Lista, {
                {"Max( C.Hora )", "TaraAlbaran"},
                {"Sum( T.SumaUnidades )", "PesoNetoAlbaran"},
                {"Sum( T.SumaPeso )", "PesoBrutoAlbaran"},
            });
        }
    }
    if (EsSi(OpVentas().NavieraCV)) AnadeColumnas(Lista, {{"Max( C.Matricula )", "Buque"}});
    if (EsSi(OpVentas().ParqueInfantilCV)) {
        AnadeColumnas(Lista, {{"Max( C.Terapeutica )", "Pulsera"}, {"Max( Ch.Nombre )", "NombreChico"}});
    }
    // Tele-sale fields read only the header, so no join is needed; the five contact aliases all
    // hold the header's name.
    if (EsSi(OpVentas().TeleVentaTPV)) {
        AnadeColumnas(Lista, {
            {"Max( C.Chico )", "Chico"},
            {"Max( C.Denominacion )", "NombreTeleVenta"},
            {"Max( C.Denominacion )", "TelefonoTeleVenta"},
            {"Max( C.Denominacion )", "DireccionTeleVenta"},
            {"Max( C.Denominacion )", "PostalTeleVenta"},
            {"Max( C.Denominacion )", "PoblacionTeleVenta"},
        });
    }
    if (EsSi(OpVentas().CajaCV)) AnadeColumnas(Lista, {{"Max( T.CajaCobro )", "CajaCobro"}});

    // The customer.
    AnadeColumnas(Lista, {
        {"Max( T.Documento )", "Documento"},
        {"Max( Cta.Ampliacion )", "AmpliacionNombre"},
        {"TrimM(Max(Cta.ClaveVia)) || ' ' || TrimM( Max(Cta.Direccion)) || ', ' || TrimM(Max(Cta.Numero)) || ' ' || "
         "TrimM(Max(Cta.Escalera)) || ' ' || TrimM(Max(Cta.Piso)) || ' ' || TrimM(Max(Cta.Puerta))",
         "Direccion"},
        {"Max( Cta.Direccion )", "DireccionB"},
        {"Max( Cta.AmpliacionDir )", "AmpliacionDir"},
        {"Max( Cta.Numero )", "Numero"},
        {"Max( Cta.Poblacion )", "Poblacion"},
        {"Max( Cta.Postal )", "Postal"},
        {"TrimM(Max(Cta.Postal)) || ' ' || TrimM( Max(Cta.Poblacion) )", "PoblacionPostal"},
        {"Max( Cta.Provincia )", "Provincia"},
        {"Max( Cta.Pais )", "Pais"},
        {"Max( Cta.Nif )", "Nif"},
        {"Max( Cta.Telefono )", "Telefono"},
        {"Max( Cta.Fax )", "Fax"},
        {"Max( Cta.Movil )", "Movil"},
        {"Max( Cta.NombreComercial )", "NombreComercial"},
        {"Max( Cta.DenEnvio )", "DenominacionEnvio"},
        {"Max( Cta.DirEnvio )", "DireccionEnvio"},
        {"Max( Cta.PobEnvio )", "PoblacionEnvio"},
        {"Max( Cta.OtrEnvio )", "OtroEnvio"},
        {"Max( Cta.PaisEnvio )", "PaisEnvio"},
        {"Max( Cta.AmpliacionEnvio )", "AmpliacionEnvio"},
        {"Max( Cta.NombreBanco )", "NombreBanco"},
        {"Max( Cta.DireccionBanco )", "DireccionBanco"},
        {"Max( Cta.PoblacionBanco )", "PoblacionBanco"},
        {"Max( Cta.CuentaBanco )", "CuentaBanco"},
        {"Max( Cta.EntidadBanco )", "EntidadBanco"},
        {"Max( Cta.SucursalBanco )", "SucursalBanco"},
        {"Max( Cta.DigitoControl )", "DigitoControlBanco"},
        {"Max( Cta.CodigoIban )", "CodigoIban"},
        {"Max( Cta.Obs%1 )", "Obs%1", 1, 4},
        {"Max( Cta.DtoComercial )", "DtoComercial"},
        {"Max( Cta.DtoProntoPago )", "DtoProntoPago"},
        {"Max( Cta.TipoNif )", "TipoNif"},
        {"Max( Cta.Idioma )", "Idioma"},
        {"Max( Cta.TipoIva )", "TipoIva"},
        {"Max( Cta.EMail )", "EMail"},
        {"Max( Cta.CopiasFacturas )", "CopiasFacturas"},
        {"Max( Cta.FormatoFactura )", "FormatoFactura"},
        {"Max( Cta.FormatoNotaCarga )", "ColorClinica"},
        {"Max( C.Obs%1 )", "Obs%1Documento", 1, 4},
        {"Sum( T.Importe%1 )", "Importe%1", 0, 5},
        {"Sum( T.Importe%1 ) + ", nullptr, 0, 4},
        {"Sum( T.Importe5 )", "Importes"},
    });
    // Either option adds the general discount: six class items, their sum DtosGeneral and the
    // header rate.
    if (EsSi(OpVentas().DescuentoGeneralCV) || EsSi(OpModulos().DescuentoTramoPR)) {
        AnadeColumnas(Lista, {
            {"Sum( T.DtoGeneral%1 )", "DtoGeneral%1", 0, 5},
            {"Sum( T.DtoGeneral%1 ) + ", nullptr, 0, 4},
            {"Sum( T.DtoGeneral5 )", "DtosGeneral"},
            {"Max( C.TantoGeneral )", "TantoGeneral"},
        });
    }
    // Prompt-payment items appear under the option or in the complete edition;
    // SumaDescuentosLineas reads T.Documento.
    if (EsSi(OpVentas().ProntoPagoCV) || completa) {
        AnadeColumnas(Lista, {
            {"Sum( T.DtoProntoPago%1 )", "DtoProntoPago%1", 0, 5},
            {"Sum( T.DtoProntoPago%1 ) + ", nullptr, 0, 4},
            {"Sum( T.DtoProntoPago5 )", "DtosprontoPago"},
            {"Max( T.Documento )", "SumaDescuentosLineas"},
        });
    }

    // Totals; every VAT amount is taken to 2 decimals before it is added.
    AnadeColumnas(Lista, {
        {"Sum( T.Base%1 )", "Base%1", 0, 5},
        {"Round( Sum( T.Base%1 ) * Max( T.TIva%1 ) / 100, 2 )", "Iva%1", 1, 5},
        {"Round( Sum( T.Re%1 ), 2 )", "Re%1", 1, 5},
        {"Round( Sum( T.Base0 ) + Sum( T.Base1 ) + Sum( T.Base2 ) + Sum( T.Base3 ) + Sum( T.Base4 ) + Sum( T.Base5 ), 2 )", "Bases"},
        {"Round( Sum( T.Base%1 ) * Max( T.TIva%1 ) / 100, 2 ) + ", nullptr, 1, 4},
        {"Round( Sum( T.Base5 ) * Max( T.TIva5 ) / 100, 2 )", "Ivas"},
        {"Round( Sum( T.RE%1 ), 2 ) + ", nullptr, 1, 4},
        {"Round( Sum( T.RE5 ), 2 )", "Recs"},
    });
    // First use: the pieces closed by the inspection charge make Totales. Bases 100, VAT 21, RE
    // 5.20 and no charges give 126.20.
    AnadeBasesIvasRecargos(Lista);
    AnadeColumnas(Lista, {
        {"Sum( Z(C.ImporteInspeccion) )", "Totales"},
        {"Round( Sum( T.TotalIvaIncluido ), 2 )", "TotalIvaIncluido"},
    });
    // Second use: the same pieces plus inspection, less the advance and the withholding, make
    // Liquido; with the numbers above, ACuenta 20 and no withholding, Liquido is 106.20.
    AnadeBasesIvasRecargos(Lista);
    // TantoRe1 to TantoRe3 come from each class's VAT rate when the class carries a surcharge:
    // TIva2 = 21 with a nonzero RE2 gives 5.2, a zero RE2 gives 0, and Max keeps the highest over
    // the group. Classes 4 and 5 take the stored TRe4 and TRe5.
    AnadeColumnas(Lista, {
        {"Sum( z(C.ImporteInspeccion) ) - "},
        {"Round( Sum( T.ACuenta ), 2 ) - "},
        {"Round( Sum( T.Retencion ), 2 )", "Liquido"},
        {"Round( Sum( T.ImporteDivisa ), 2 )", "ImporteDivisa"},
        {"Round( Sum( T.TotalDivisa ), 2 )", "TotalDivisa"},
        {"Max( T.TIva%1 )", "TantoIva%1", 1, 5},
        {"Max( case when T.TIva1 = 10 and T.RE1 <> 0 then 1.4 else case when T.TIva1 = 8 and T.RE1 <> 0 then 1 "
         "else case when T.TIva1 = 7 and T.RE1 <> 0 then 1 else 0 end end end )",
         "TantoRe1"},
        {"Max( case when T.TIva2 = 21 and T.RE2 <> 0 then 5.2 else case when T.TIva2 = 18 and T.RE2 <> 0 then 4 "
         "else case when T.TIva2 = 16 and T.RE2 <> 0 then 4 else 0 end end end )",
         "TantoRe2"},
        {"Max( case when T.TIva3 = 4 and T.RE3 <> 0 then 0.5 else 0 end )", "TantoRe3"},
        {"Max( T.TRe4 )", "TantoRe4"},
        {"Max( T.TRe5 )", "TantoRe5"},
        {"Sum( T.SumaUnidades )", "SumaUnidades"},
    });

    if (EsSi(OpVentas().CantidadLV)) AnadeColumnas(Lista, {{"Sum( T.SumaCantidad )", "SumaCantidad"}});
    // Pairs each unit option with its letter, so the loop adds the sums in A to H order.
    const std::pair<const TextoLimitado<2>*, const char*> unidades[] = {
        {&OpVentas().UnidadesALV, "A"}, {&OpVentas().UnidadesBLV, "B"}, {&OpVentas().UnidadesCLV, "C"},
        {&OpVentas().UnidadesDLV, "D"}, {&OpVentas().UnidadesELV, "E"}, {&OpVentas().UnidadesFLV, "F"},
        {&OpVentas().UnidadesGLV, "G"}, {&OpVentas().UnidadesHLV, "H"},
    };
    // One item for each option that is set: UnidadesBLV set gives "Sum( T.SumaUnidadesB ) as
    // SumaUnidadesB, ".
    for (const auto& [opcion, letra] : unidades)
        if (EsSi(*opcion)) Lista << QStringLiteral("Sum( T.SumaUnidades%1 ) as SumaUnidades%1, ").arg(letra);
    if (EsSi(OpVentas().PesoLV))
        AnadeColumnas(Lista, {{"Sum( T.SumaPeso )", "SumaPeso"}, {"Sum( T.PesoBruto )", "PesoBruto"}});
    AnadeColumnas(Lista, {{"Sum( T.SumaCajones )", "SumaCajones"}});
    if (EsSi(OpVentas().CajasLV)) AnadeColumnas(Lista, {{"Sum( T.SumaCajas )", "SumaCajas"}});
    if (EsSi(OpVentas().MetrosCuadradosLV))
        AnadeColumnas(Lista, {{"Sum( T.SumaMetrosCuadrados )", "SumaMetrosCuadrados"}});
    if (EsSi(OpVentas().PaletsLV)) AnadeColumnas(Lista, {{"Sum( T.SumaPalets )", "SumaPalets"}});
    // SumaKilos here and the courier's SumaKilos below can both be present, and then the alias
    // occurs twice.
    if (EsSi(OpVentas().AzulejoCV))
        AnadeColumnas(Lista, {{"Max( C.Documento )", "SumaKilos"}, {"Max( C.Documento )", "SumaML"}});
    AnadeColumnas(Lista, {
        {"Sum( T.SumaPiezas )", "SumaPiezas"},
        {"Sum( T.SumaTotalA )", "SumaTotalA"},
        {"Sum( T.SumaTotalB )", "SumaTotalB"},
        {"Sum( T.SumaTotalC )", "SumaTotalC"},
        {"Sum( T.SumaTotalD )", "SumaTotalD"},
        {"Max( C.Parada )", "PartidaEstadistica"},
    });
    // A courier's names for the same quantities.
    if (EsSi(OpVentas().MensajeriaCV)) {
        // The courier aliases read the unit sums whether or not each unit option is set.
        AnadeColumnas(Lista, {
            {"Sum( T.SumaCantidad )", "SumaPuente"},
            {"Sum( T.SumaUnidadesA )", "SumaCanon"},
            {"Sum( T.SumaUnidadesB )", "SumaKilos"},
            {"Sum( T.SumaUnidadesC )", "SumaOtrosNacional"},
            {"Sum( T.SumaUnidadesD )", "SumaDireccion"},
            {"Sum( T.SumaUnidadesE )", "SumaPuerto"},
            {"Sum( T.SumaUnidadesF )", "SumaEspera"},
            {"Sum( T.SumaUnidadesG )", "SumaKilometros"},
            {"Sum( T.SumaUnidadesH )", "SumaExcesos"},
            {"Sum( T.SumaPalets )", "SumaFurgoneta"},
            {"Sum( T.SumaCajas )", "SumaOtrosLocal"},
        });
    }
    if (EsSi(OpModulos().TextilTX)) AnadeColumnas(Lista, {{"Max( C.Ticket )", "DescuentoParaCabecera"}});
    if (EsSi(OpVentas().MesasTactilCV)) AnadeColumnas(Lista, {{"Max( C.Mesa )", "Mesa"}});
    // Shipper and consignee fields: the printing forms fill them in.
    if (EsSi(OpVentas().NavieraCV)) {
        // Shipper and Consignee are the header codes; the other aliases here take the document
        // customer's fields from Cta.
        AnadeColumnas(Lista, {
            {"Max( C.Shipper )", "Shipper"},
            {"Max( C.Consignee )", "Consignee"},
            {"Max( Cta.Nif )", "NifShipper"},
            {"Max( Cta.Denominacion )", "NombreShipper"},
            {"Max( Cta.Direccion )", "DireccionShipper"},
            {"Max( Cta.Postal )", "PostalShipper"},
            {"Max( Cta.Poblacion )", "PoblacionShipper"},
            {"Max( Cta.Provincia )", "ProvinciaShipper"},
            {"Max( Cta.Pais )", "PaisShipper"},
            {"Max( Cta.Denominacion )", "NombreConsignee"},
            {"Max( Cta.Nif )", "NifConsignee"},
            {"Max( Cta.Direccion )", "DireccionConsignee"},
            {"Max( Cta.Postal )", "PostalConsignee"},
            {"Max( Cta.Poblacion )", "PoblacionConsignee"},
            {"Max( Cta.Provincia )", "ProvinciaConsignee"},
            {"Max( Cta.Pais )", "PaisConsignee"},
        });
    }
    // Stored charges are summed and rounded to 2 decimals; Parada comes out under three names, and
    // Dimensiones and the transport company appear again after the header block above.
    AnadeColumnas(Lista, {
        {"Round( Sum( T.Portes ), 2 )", "Portes"},
        {"Round( Sum( T.ACuenta ), 2 )", "ACuenta"},
        {"Round( Sum( T.Totales ), 2 )", "SumaTotalesParciales"},
        {"Round( Sum( T.Retencion ), 2 )", "Retencion"},
        {"Max( C.TantoRetencion )", "TantoRetencionCab"},
        {"Round( Sum( C.Entrega ), 2 )", "Entrega"},
        {"Round( Sum( C.Devuelta ), 2 )", "Devuelta"},
        {"Round( Sum( T.Cobrado ), 2 )", "Cobrado"},
        {"Max( T.FechaCobro )", "FechaCobro"},
        {"Max( T.ListadaFactura )", "ListadaFactura"},
        {"Max( T.ListadoAlbaran )", "ListadoAlbaran"},
        {"Max( T.ListadoRecibos )", "ListadoRecibos"},
        {"Max( T.ListadoTicket )", "ListadoTicket"},
        {"Max( T.Contabilizada )", "Contabilizada"},
        {"Max( T.DocumentoCerrado )", "DocumentoCerrado"},
        {"Max( T.Cobrada )", "Cobrada"},
        {"Max( T.CobradoAlbaran )", "CobradoAlbaran"},
        {"Max( C.Parada )", "Parada"},
        {"Max( C.Parada )", "MarcadoCEE"},
        {"Max( C.Parada )", "Copia"},
        {"Max( C.Contenedor )", "Contenedor"},
        {"Max( C.Precinto )", "Precinto"},
        {"Round( Sum( C.ImporteEmbalaje ), 2 )", "ImporteEmbalaje"},
        {"Round( Sum( C.ImporteFlete ), 2 )", "ImporteFlete"},
        {"Round( Sum( C.Seguro ), 2 )", "ImporteSeguro"},
        {"Round( Sum( C.ImporteInspeccion ), 2 )", "ImporteInspeccion"},
        {"Max( C.Dimensiones )", "Dimensiones"},
        {"Max( C.EmpresaTte )", "EmpresaTTe"},
        {"Max( C.FormatoFactura )", "FormatoFacturaCab"},
    });

    // Laboratory jobs.
    if (completa) {
        // Laboratory job fields; TipoFactura occurs here a second time.
        AnadeColumnas(Lista, {
            {"Max( C.Desglosada )", "Desglosada"},
            {"Max( C.TipoFactura )", "TipoFactura"},
            {"Max( C.FechaA )", "FechaA"},
            {"Max( C.FechaB )", "FechaB"},
            {"Max( C.FechaC )", "FechaC"},
            {"Max( C.Hora )", "Hora"},
        });
        // Each alias gives "Max( C.Clinica ) as Alias, ", so all ten names hold the clinic code;
        // the doctor and patient loops do the same with their codes, NifPaciente included.
        for (const char* alias : {"Responsable", "NombreEmpresa", "DireccionEmpresa", "PoblacionEmpresa",
                                  "LicenciaEmpresa", "NifEmpresa", "NombreClinica", "DireccionClinica",
                                  "PoblacionClinica", "NifClinica"})
            Lista << QStringLiteral("Max( C.Clinica ) as %1, ").arg(alias);
        for (const char* alias : {"NombreDoctor", "Colegiado", "NifDoctor", "DireccionDoctor", "PoblacionDoctor"})
            Lista << QStringLiteral("Max( C.Doctor ) as %1, ").arg(alias);
        for (const char* alias : {"NombrePaciente", "DireccionPaciente", "PoblacionPaciente", "NifPaciente"})
            Lista << QStringLiteral("Max( C.Paciente ) as %1, ").arg(alias);
        // Incidencia1 to Incidencia4 read the header's Obs1 to Obs4.
        AnadeColumnas(Lista, {
            {"Max( C.Muestrario )", "Muestrario"},
            {"Max( C.ColorBase )", "ColorBase"},
            {"Max( C.Metal )", "Metal"},
            {"Max( C.Obs%1 )", "Incidencia%1", 1, 4},
        });
        // Marks of the work kinds: the printing form fills them in.
        for (const char* alias :
             {"EsqueleticoSuperior", "EsqueleticoInferior", "CompletaSuperior", "CompletaInferior", "ParcialSuperior",
              "ParcialInferior", "MetalPorcelana", "MetalResina", "CoronaMetalica", "RebasadoSuperior",
              "RebasadoInferior", "ComposturaSuperior", "ComposturaInferior", "Anclajes", "ProvisionalResina",
              "CoronaJacket", "CoronaRichmond", "Ortodoncia"})
            Lista << QStringLiteral("Max( C.Documento ) as %1, ").arg(alias);
        // The dental chart, two quadrants in each of two columns.
        AnadeColumnas(Lista, {
            {"Max( substring( C.PuertoSalida from 1 for 8 ) )", "Cuadrante1"},
            {"Max( substring( C.PuertoSalida from 9 for 8 ) )", "Cuadrante2"},
            {"Max( substring( C.PuertoDestino from 1 for 8 ) )", "Cuadrante3"},
            {"Max( substring( C.PuertoDestino from 9 for 8 ) )", "Cuadrante4"},
            {"Max( C.Documento )", "Implante"},
        });
    }
    // Drops the trailing comma of the last select item before From.
    QuitaComaFinal(Lista);

    // Optional tables are left-joined, each in the place of its group.
    Lista << "From CabVentas C"
          << "  join TotVentas T on T.Documento = C.Documento"
          << "  join Cuentas CTA on CTA.CodigoCuentas = C.Cliente";
    // Each left join matches a column group above and is added under the same test, so an empty
    // optional code does not drop the document.
    if (EsSi(OpVentas().FormaPagoCV)) Lista << "  left join FormasPago FP on FP.CodigoFormasPago = C.FormaPago";
    // The same either-or test as the representative columns.
    if (EsSi(OpVentas().RepresentanteCV) || EsSi(OpVentas().PantallaTactilCV))
        Lista << "  left join Representantes RE on RE.CodigoRepresentantes = C.Representante";
    if (ap.NumeroAlmacenes > 0) Lista << "  left join Almacenes AL on AL.CodigoAlmacenes = C.Almacen";
    if (EsSi(OpVentas().CentroCosteCV)) Lista << "  left join CentrosCoste CC on CC.CodigoCentrosCoste = C.CentroCoste";
    if (EsSi(OpVentas().ReferenciaClienteCV))
        Lista << "  left join ReferenciasClientes RC on RC.CodigoReferenciasClientes = C.ReferenciaCliente";
    if (EsSi(OpVentas().ZonaVentaCV)) Lista << "  left join ZonasVenta ZV on ZV.CodigoZonasVentas = C.ZonaVenta";
    if (EsSi(OpVentas().DivisaCV)) Lista << "  left join Divisas DI on DI.CodigoDivisas = C.Divisa";
    if (EsSi(OpVentas().AgenciaTTeCV)) Lista << "  left join AgenciasTTe TT on TT.CodigoAgenciasTTe = C.AgenciaTTe";
    if (EsSi(OpVentas().VehiculoCV) || EsSi(OpVentas().AridosCV))
        Lista << "  left join Vehiculo Vh on Vh.CodigoFlota = C.Vehiculo";
    if (EsSi(OpVentas().ParqueInfantilCV)) Lista << "  left join Chicos Ch on Ch.CodigoChico = C.Chico";
    if (EsSi(OpVentas().NavieraCV)) {
        Lista << "  left join VCLientes VSH on VSH.Codigo = C.Shipper"
              << "  left join VCLientes VCO on VCO.Codigo = C.Consignee";
    }
    // The callers' filters continue this condition with " and ...".
    Lista << "where T.Documento = C.Documento and C.Cliente = Cta.CodigoCuentas";
    return sentencia;
}

// One row per invoice of the working period: the statement binds both parameters itself and groups
// by period and invoice. Total adds the bases unrounded, Liquido rounds each base; FP is
// left-joined, so MedioPago is null for an invoice without a payment method.
SentenciaSQL ImpresionFactu::MontaSQLTotalesVentas(const QString& Factura) {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    // The list ends with the plain C.Periodo, which carries no comma, so From can follow with no
    // QuitaComaFinal call.
    AnadeColumnas(Lista, {
        {"Select Max( TrimM(T.DocumentoCerrado) )", "DocumentoCerrado"},
        {"Max( TrimM(T.ListadaFactura) )", "ListadaFactura"},
        // Total: bases as stored, VAT and surcharge to 2 decimals.
        {"Sum( T.Base%1 ) + ", nullptr, 0, 5},
        {"Round( Sum( T.Base%1 ) * Max( T.TIva%1 ) / 100, 2 ) + ", nullptr, 1, 5},
        {"Round( Sum( T.RE%1 ), 2 ) + ", nullptr, 1, 4},
        {"Round( Sum( T.RE5 ), 2 )", "Total"},
        // Liquido: what is payable.
        {"Round( Sum( T.Base%1 ), 2 ) + ", nullptr, 0, 5},
        {"Round( Sum( T.Base%1 ) * Max( T.TIva%1 ) / 100, 2 ) + ", nullptr, 1, 5},
        {"Round( Sum( T.RE%1 ), 2 ) + ", nullptr, 1, 5},
        {"Sum( Z(C.ImporteEmbalaje) ) + "},
        {"Sum( Z(C.ImporteFlete) ) + "},
        {"Sum( Z(C.ImporteInspeccion) ) + "},
        {"Sum( Z(C.Seguro) ) - "},
        {"Round( Sum( T.ACuenta ), 2 ) - "},
        {"Round( Sum( T.Retencion ), 2 )", "Liquido"},
        {"Round( Sum( T.TotalIvaIncluido ), 2 )", "LiquidoIvaIncluido"},
        {"Max( C.FormaPago )", "FormaPago"},
        {"Max( C.FechaFra )", "FechaFra"},
        {"Max( C.Codigo )", "Codigo"},
        {"Max( C.Almacen )", "Almacen"},
        {"Sum( T.Totales )", "SumaTotalesParciales"},
        {"Sum( T.TotalIvaIncluido )", "TotalIvaIncluido"},
        {"Sum( T.ACuenta )", "ACuenta"},
        {"Max( T.Contabilizada )", "Contabilizada"},
        {"Max( FP.MedioPago )", "MedioPago"},
        {"C.Periodo"},
    });
    // An invoice without a payment method still has its totals.
    Lista << "  from CabVentas C"
          << "  join TotVentas T on T.Documento = C.Documento"
          << "  left join FormasPago FP on FP.CodigoFormasPago = C.FormaPago"
          // Cast: a number longer than the column finds nothing instead of failing on its length.
          << " where C.Factura = Cast( :InFactura as VarChar( 255 ) )"
          << "   and C.Documento = T.Documento"
          << "   and C.Periodo = :InPeriodo"
          << " Group By C.Periodo, C.Factura";
    // Cut to the 255 characters of the cast, so the bound value never exceeds the declared length.
    sentencia.Parametro(QStringLiteral("InFactura"), Factura.left(255));
    ParametroPeriodo(sentencia);
    return sentencia;
}

// One row per line of the working period with its header, article and the VClientes row of the
// header code. All joins are inner, so a line missing any of them is not returned.
SentenciaSQL ImpresionFactu::MontaSQLLineasVentas() {
    const bool completa = TAp().EdicionCompleta == 1;
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeColumnas(Lista, {{"Select C.Documento", "CabeceraDocumento"}});
    // Month before day, so that it sorts in date order.
    if (EsSi(OpVentas().FechaLV))
        AnadeColumnas(Lista, {{"Substr( L.Fecha, 3, 2 ) || Substr( L.Fecha, 1, 2 )", "FechaLineal"}});
    // FechaLineal above puts the third and fourth characters of L.Fecha before the first and
    // second.
    if (EsSi(OpVentas().AlbaranLV)) AnadeColumnas(Lista, {{"L.Albaran", "AlbaranLinea"}});
    // The delivery note and its date go out under three alias pairs, and SuPedido under two.
    AnadeColumnas(Lista, {
        {"C.Factura", "Factura"},
        {"C.Albaran", "AlbaranCabecera"},
        {"C.FechaAlb", "FechaAlbaranCabecera"},
        {"C.Albaran", "AlbaranCabecera1"},
        {"C.FechaAlb", "FechaAlbaranCabecera1"},
        {"C.Albaran", "AlbaranCabecera2"},
        {"C.FechaAlb", "FechaAlbaranCabecera2"},
        {"C.Contenedor", "Contenedor"},
        {"C.Precinto", "Precinto"},
        {"C.Matricula", "MatriculaCabecera"},
        {"C.SuPedido", "SuPedidoCabecera"},
        {"C.SuPedido", "SuReferencia"},
        {"C.Pedido", "PedidoCabecera"},
        {"C.Ticket", "TicketCabecera"},
    });
    if (EsSi(OpVentas().ReferenciaClienteCV)) AnadeColumnas(Lista, {{"C.ReferenciaCliente", "ReferenciaCabecera"}});
    // VC.Idioma comes from VClientes matched on C.Codigo.
    AnadeColumnas(Lista, {
        {"C.TipoFactura", "TipoFactura"},
        {"VC.Idioma", "Idioma"},
        {"L.Primario", "Primario"},
        {"L.Documento", "LineaDocumento"},
        {"L.Articulo", "Articulo"},
        {"L.Producto", "Producto"},
    });
    // With lots, Denominacion carries the trimmed lot after a space and DenominacionSin keeps the
    // plain name; without lots only Denominacion is added.
    if (EsSi(OpVentas().LotesLV)) {
        AnadeColumnas(Lista, {
            {"L.Denominacion || ' ' || TrimM( L.Lote )", "Denominacion"},
            {"L.Denominacion", "DenominacionSin"},
        });
    } else {
        AnadeColumnas(Lista, {{"L.Denominacion", "Denominacion"}});
    }
    if (EsSi(OpVentas().CanonLV)) AnadeColumnas(Lista, {{"L.Denominacion || ' ' || L.Canon", "DenominacionCanon"}});
    // Ampliacion occurs twice in this group.
    AnadeColumnas(Lista, {
        {"A.Ampliacion", "Ampliacion"},
        {"A.Tipo", "TipoArticulo"},
        {"A.Barras", "Barras"},
        {"A.NombreUnidades", "NombreUnidades"},
        {"A.Modelo", "Modelo"},
        {"A.Referencia", "ReferenciaProveedor"},
        {"A.Ampliacion", "Ampliacion"},
        {"A.Familia", "Familia"},
        {"A.Estadistica", "Estadistica"},
    });
    // Each colour, format and quality name is a scalar subquery on Azulejo by type and code: no
    // match gives null, and more than one match makes the statement fail.
    if (EsSi(OpVentas().TonosLV)) {
        AnadeColumnas(Lista, {
            {"L.Tono", "Tono"},
            {"L.Calibre", "Calibre"},
            {"( select Az.Denominacion from Azulejo Az where Az.Tipo = 'COL' and Az.Codigo = A.Color )", "ColorArticulo"},
            {"( select Az.Denominacion from Azulejo Az where Az.Tipo = 'FOR' and Az.Codigo = A.Formato )", "FormatoArticulo"},
            {"( select Az.Denominacion from Azulejo Az where Az.Tipo = 'CAL' and Az.Codigo = A.Calidad )", "CalidadArticulo"},
        });
    }
    if (EsSi(OpVentas().TallasLV)) AnadeColumnas(Lista, {{"L.Talla", "Talla"}, {"L.Color", "Color"}});
    AnadeColumnas(Lista, {
        {"L.Texto", "Textos"},
        {"L.Unidades", "Unidades"},
        {"L.Factor", "Factor"},
        {"L.Vehiculo", "Vehiculo"},
    });
    // DtoCascada1 to DtoCascada5 under the cascade discount option.
    if (EsSi(OpVentas().DescuentoCascadaLV)) AnadeColumnas(Lista, {{"L.DtoCascada%1", "DtoCascada%1", 1, 5}});
    if (EsSi(OpVentas().CantidadLV)) AnadeColumnas(Lista, {{"L.Cantidad", "Cantidad"}});
    const std::pair<const TextoLimitado<2>*, const char*> unidades[] = {
        {&OpVentas().UnidadesALV, "A"}, {&OpVentas().UnidadesBLV, "B"}, {&OpVentas().UnidadesCLV, "C"},
        {&OpVentas().UnidadesDLV, "D"}, {&OpVentas().UnidadesELV, "E"}, {&OpVentas().UnidadesFLV, "F"},
        {&OpVentas().UnidadesGLV, "G"}, {&OpVentas().UnidadesHLV, "H"},
    };
    // Same pattern as the header sums: UnidadesCLV set gives "L.UnidadesC as UnidadesC, ".
    for (const auto& [opcion, letra] : unidades)
        if (EsSi(*opcion)) Lista << QStringLiteral("L.Unidades%1 as Unidades%1, ").arg(letra);
    AnadeColumnas(Lista, {{"L.TotalUnidades", "TotalUnidades"}});
    // A courier's names for the same quantities.
    if (EsSi(OpVentas().MensajeriaCV)) {
        // Otros occurs twice here, for UnidadesC and Cajas; the aliases read the unit columns
        // whether or not each unit option is set.
        AnadeColumnas(Lista, {
            {"L.Cantidad", "Puente"},
            {"L.UnidadesA", "Canon"},
            {"L.UnidadesB", "Kilos"},
            {"L.UnidadesC", "Otros"},
            {"L.UnidadesD", "Direccion"},
            {"L.UnidadesE", "Puerto"},
            {"L.UnidadesF", "Espera"},
            {"L.UnidadesG", "Kilometros"},
            {"L.UnidadesH", "Excesos"},
            {"L.Palets", "Furgoneta"},
            {"L.Cajas", "Otros"},
            {"L.NumeroSerie", "Destino"},
        });
    }
    if (EsSi(OpVentas().TarifaLV)) AnadeColumnas(Lista, {{"L.Tarifa", "Tarifa"}});
    AnadeColumnas(Lista, {
        {"L.BolsaFotos", "BolsaFotos"},
        {"L.Precio", "Precio"},
        {"L.PrecioConIva", "PrecioConIva"},
        {"L.PrecioIvaIncluido", "PrecioIvaIncluido"},
        {"L.TotalIvaIncluido", "TotalIvaIncluido"},
        {"L.PrecioDivisa", "PrecioDisiva"},
        {"L.ImporteDivisa", "ImporteDivisa"},
    });
    if (EsSi(OpVentas().DescuentoArticuloLV) || EsSi(OpVentas().DescuentoClienteLV))
        AnadeColumnas(Lista, {{"L.Descuento", "Descuento"}});
    if (EsSi(OpVentas().VariosALV)) AnadeColumnas(Lista, {{"L.VariosA", "VariosA"}});
    if (EsSi(OpVentas().VariosBLV)) AnadeColumnas(Lista, {{"L.VariosB", "VariosB"}});
    if (EsSi(OpVentas().CajasLV)) AnadeColumnas(Lista, {{"L.Cajas", "Cajas"}});
    if (EsSi(OpVentas().PesoLV)) AnadeColumnas(Lista, {{"L.Peso", "Peso"}});
    if (EsSi(OpVentas().MetrosCuadradosLV)) AnadeColumnas(Lista, {{"L.MetrosCuadrados", "MetrosCuadrados"}});
    if (EsSi(OpVentas().PiezasLV)) AnadeColumnas(Lista, {{"L.Piezas", "Piezas"}});
    if (EsSi(OpVentas().PaletsLV)) AnadeColumnas(Lista, {{"L.Palets", "Palets"}});
    if (EsSi(OpVentas().CajonesLV)) AnadeColumnas(Lista, {{"L.Cajones", "Cajones"}});
    if (EsSi(OpVentas().ContenedorLV))
        AnadeColumnas(Lista, {{"L.Contenedor", "Contenedor"}, {"L.Precinto", "Precinto"}});
    // Tile trade: the designs name these measures; the printing form fills them in.
    if (EsSi(OpVentas().AzulejoCV)) {
        // Six aliases, all reading L.Documento.
        for (const char* alias : {"Metros", "Piezas", "Unid", "Kilos", "ML", "Otros"})
            Lista << QStringLiteral("L.Documento as %1, ").arg(alias);
    }
    if (EsSi(OpVentas().LotesLV)) AnadeColumnas(Lista, {{"L.Lote", "Lote"}});
    // A configuration item read through parametros_, not an option record.
    if (EsSi(parametros_.SacaItemConfiguracion(QStringLiteral("RegistroLV")))) AnadeColumnas(Lista, {{"L.Registro", "Registro"}});
    // The line amount comes out under three names; UltimaCompra, ImportePresupuesto and Tono keep
    // their column names.
    AnadeColumnas(Lista, {
        {"L.Importe", "Importe"},
        {"L.Importe", "Importe1"},
        {"L.Importe", "Importe2"},
        {"L.Iva", "Iva"},
        {"L.CuotaIva", "CuotaIva"},
        {"L.Total", "Total"},
        {"L.UltimaCompra, "},
        {"L.ImportePresupuesto, "},
        {"L.Tono, "},
    });
    if (EsSi(OpVentas().GarantiaLV)) AnadeColumnas(Lista, {{"L.Garantia", "Garantia"}});
    if (EsSi(OpVentas().NumeroSerieLV)) AnadeColumnas(Lista, {{"L.NumeroSerie", "NumeroSerie"}});
    if (EsSi(OpVentas().BarrasLV)) AnadeColumnas(Lista, {{"A.Barras", "Barras"}});
    if (EsSi(OpVentas().ReferenciaCliLV)) AnadeColumnas(Lista, {{"L.Referencia", "Referencia"}});
    if (EsSi(OpVentas().TipoMaterialLV)) AnadeColumnas(Lista, {{"L.TipoMaterial", "TipoMaterial"}});
    if (EsSi(OpVentas().PrecioPiezaLV)) AnadeColumnas(Lista, {{"L.PrecioPieza", "PrecioPieza"}});
    // PrecioYPorte adds the carriage price to the unit price: 10 and 2 give 12.
    if (EsSi(OpVentas().AridosCV)) {
        AnadeColumnas(Lista, {{"L.PrecioPorte", "PrecioPorte"}, {"L.PrecioPorte + L.Precio", "PrecioYPorte"}});
    }
    // L.Producto, L.Lote and L.Descuento go out under their own names, so with the lot or discount
    // options set those names may occur twice.
    if (completa) {
        AnadeColumnas(Lista, {
            {"L.Producto, "},
            {"L.Lote, "},
            {"L.Descuento, "},
            {"L.Producto", "NombreProducto"},
            {"C.Paciente", "NombrePaciente"},
            {"C.Paciente", "NombrePacienteLineas"},
            {"C.Doctor", "NombreDoctorLineas"},
        });
    }
    if (EsSi(OpVentas().CanonLV)) AnadeColumnas(Lista, {{"L.Canon, "}});
    // From here on an item may take more than one entry.
    if (EsSi(OpVentas().AridosCV)) {
        // Scalar subqueries spread over several list lines; each gives null when the code finds no
        // row.
        Lista << "( select Denominacion from ReferenciasClientes"
              << "   where CodigoReferenciasClientes = C.ReferenciaCliente ) as ReferenciaCliente, "
              << "( select TipoVehiculo from Vehiculo"
              << "   where CodigoFlota = C.Vehiculo ) as TipoVehiculo, ";
    }
    if (EsSi(OpVentas().ProveedorLV)) {
        // Max makes the supplier name subquery yield a single value per line.
        Lista << "L.Proveedor, "
              << "( select Max( Pr.Denominacion ) from VProveedores Pr"
              << "   where Pr.Codigo = L.Proveedor ) as NombreProveedor";
    }
    QuitaComaFinal(Lista);

    // Comma joins whose conditions follow; the customer row comes from VClientes by header code.
    Lista << "From CabVentas C, LinVentas L, Articulos A, VClientes VC"
          << "Where C.Documento = L.Documento"
          << "  and A.CodigoArticulos = L.Articulo"
          << "  and C.Codigo = VC.Codigo";
    // A partial laboratory job prints every line.
    if (!EsSi(OpModulos().TrabajoParcialPR)) Lista << "  and TrimM( L.Visible ) <> 'No'";
    // The period condition comes last, after the optional visibility filter.
    Lista << "  and C.Periodo = :InPeriodo";
    // Binds :InPeriodo for the last condition.
    ParametroPeriodo(sentencia);
    return sentencia;
}
