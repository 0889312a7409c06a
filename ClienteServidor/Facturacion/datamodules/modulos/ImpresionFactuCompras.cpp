// The statements purchase documents are printed, totalled and posted from: header with totals,
// totals of one entry, lines, and amounts per counterpart account. The stored designs print the
// fields by alias, so the entries below keep their order; optional groups follow the options.
#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ParametrosFactu.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/FieldFormat.h"

namespace {

// The company surcharge rate as a number the statement can hold: "5,2" becomes 5.2.
QString TextoRecargo(double Recargo) {
    // Formats the rate with at most two decimals, keeps at most five characters, then swaps the
    // decimal comma for a dot so the text can sit inside the statement: 12.75 formatted as "12,75"
    // becomes "12.75".
    return TIBFunciones::Reemplaza(fb::formatNumber(Recargo, QStringLiteral("#0.##")).left(5), QStringLiteral(","),
                                   QStringLiteral("."));
}

// The surcharge of VAT class N: base times the document's surcharge factor times the company rate.
// A header that never set the factor has no surcharge, not an unknown one that would blank the
// totals and the net amount the payables are made from.
QString TerminoRecargo(int N, const QString& Cierre) {
    // The company's five surcharge rates in class order, so class N reads index N - 1; N must lie
    // between 1 and 5, as every caller here passes.
    const double recargos[] = {TAp().Recargo1, TAp().Recargo2, TAp().Recargo3, TAp().Recargo4, TAp().Recargo5};
    // The term is left open and Cierre closes the Round and adds an alias or an operator: with N =
    // 2, a company rate of 5.2 and Cierre " / 100, 2 ) as Re2, " the result is "Round( Sum(
    // T.Base2 ) * Z( Max( C.RecEquivalencia ) ) * 5.2 / 100, 2 ) as Re2, ".
    return QStringLiteral("Round( Sum( T.Base%1 ) * Z( Max( C.RecEquivalencia ) ) * ").arg(N) +
           TextoRecargo(recargos[N - 1]) + Cierre;
}

// The five surcharge terms of one sum item: the first four added, the fifth closed by Ultimo.
void AnadeRecargos(QStringList& Lista, const QString& Cierre, const QString& Ultimo) {
    // Classes 1 to 4 each end with Cierre plus " + ", so the five terms chain into one expression;
    // with Ultimo " as Recs, " the fifth term closes it as the single item Recs. Class 0 never
    // gets a surcharge term.
    for (int n = 1; n <= 4; ++n) Lista << TerminoRecargo(n, Cierre + QStringLiteral(" + "));
    Lista << TerminoRecargo(5, Cierre + Ultimo);
}

}  // namespace

// Builds the select list in the designs' order, then the From list, whose left joins are added
// under the same tests as the columns that read their tables (FP, RE, AL, CC, TT, Cun), so an
// option adds or drops both together. Options and the configuration item are read on each call.
SentenciaSQL ImpresionFactu::MontaSQLCabeceraCompras(CabeceraCompras Modo) {
    const TRegistroAp& ap = TAp();
    // Read once, so the sub cost centre column and the join that depends on it below agree.
    const bool subCoste = EsSi(parametros_.SacaItemConfiguracion(QStringLiteral("SubCosteCC")));
    const bool cunicultor = EsSi(ap.Cunicultor);
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;

    // In print mode C.Entrada is the only plain column of these three and the rest are Max()
    // aggregates, so the caller groups by Entrada and Periodo and gets one row per entry of each
    // period.
    if (Modo == CabeceraCompras::Impresion) {
        AnadeColumnas(Lista, {
            {"Select C.Entrada", "Entrada"},
            {"Max( C.Albaran )", "Albaran"},
            {"Max( C.NuestroPedido )", "NuestroPedido"},
        });
    } else {
        // Plain columns: the designer groups by them.
        AnadeColumnas(Lista, {{"Select C.Entrada, "}, {"C.Albaran, "}, {"C.NuestroPedido, "}});
    }
    // C.Periodo is plain in both modes, so every caller must also group by it; the supplier fields
    // come from the Cuentas row joined on C.Proveedor.
    AnadeColumnas(Lista, {
        {"C.Periodo, "},
        {"Max( C.NuestroPedido )", "FechaSistema"},
        {"Max( C.Documento )", "NumeroPagina"},
        {"Max( C.SuFactura )", "SuFactura"},
        {"Max( C.SuAlbaran )", "SuAlbaran"},
        {"Max( C.SuFecha )", "SuFecha"},
        {"Max( C.Codigo )", "Codigo"},
        {"Max( C.Proveedor )", "Proveedor"},
        {"Max( C.Denominacion )", "Denominacion"},
        // The supplier.
        {"TrimM(Max(Cta.ClaveVia)) || ' ' || TrimM( Max(Cta.Direccion)) || ', ' || TrimM(Max(Cta.Numero)) || ' ' || "
         "TrimM(Max(Cta.Escalera)) || ' ' || TrimM(Max(Cta.Piso)) || ' ' || TrimM(Max(Cta.Puerta))",
         "Direccion"},
        {"Max( Cta.Direccion )", "DireccionB"},
        {"Max( Cta.Numero )", "Numero"},
        {"Max( Cta.Poblacion )", "Poblacion"},
        {"Max( Cta.Postal )", "Postal"},
        {"TrimM(Max(Cta.Postal)) || ' ' || TrimM( Max(Cta.Poblacion) )", "PoblacionPostal"},
        {"Max( Cta.Provincia )", "Provincia"},
        {"Max( Cta.Nif )", "Nif"},
        {"Max( Cta.TipoNif )", "TipoNif"},
        {"Max( Cta.NombreComercial )", "NombreComercial"},
        {"Max( C.FechaFra )", "FechaFra"},
        {"Max( C.FechaAlb )", "FechaAlb"},
    });

    // The payment method columns and the instalments read FP, which is joined below only under
    // this same option.
    if (EsSi(OpCompras().FormaPagoCC)) {
        AnadeColumnas(Lista, {{"Max( C.FormaPago )", "FormaPago"}, {"Max( FP.Denominacion )", "NombreFormaPago"}});
        // The first four instalments of the document's payable.
        AnadePlazos(Lista, Cartera::Recibidos, "C.Entrada");
        // The period parameter is bound only in this branch: outside the instalment items the
        // header statement names no :InPeriodo, so a header built without this option carries no
        // period parameter.
        ParametroPeriodo(sentencia);
    }
    if (EsSi(OpCompras().RepresentanteCC)) {
        AnadeColumnas(Lista, {
            {"Max( C.Representante )", "Representante"},
            {"Max( RE.Denominacion )", "NombreRepresentante"},
        });
    }
    // Warehouse fields appear only when the company runs warehouses; the AL join below uses the
    // same test.
    if (ap.NumeroAlmacenes > 0) {
        AnadeColumnas(Lista, {{"Max( C.Almacen )", "Almacen"}, {"Max( AL.Denominacion )", "NombreAlmacen"}});
    }
    if (EsSi(OpCompras().CentroCosteCC)) {
        AnadeColumnas(Lista, {
            {"Max( C.CentroCoste )", "CentroCoste"},
            {"Max( CC.Denominacion )", "NombreCentroCoste"},
        });
    }
    // No table column here: the sub cost centre code prints as stored, and the CC join on it below
    // is added only when the cost centre option is off.
    if (subCoste) AnadeColumnas(Lista, {{"Max( C.SubCoste )", "SubCoste"}});
    if (EsSi(OpCompras().AgenciaTTeCC)) {
        AnadeColumnas(Lista, {
            {"Max( C.AgenciaTTe )", "AgenciaTTe"},
            {"Max( TT.Denominacion )", "NombreAgenciaTTe"},
            {"Max( TT.Telefono )", "TelefonoAgenciaTTe"},
        });
    }
    if (EsSi(OpCompras().GastoCC)) AnadeColumnas(Lista, {{"Max( C.Gasto )", "Gasto"}});
    // Rabbit-farm weighing of the document.
    if (cunicultor) {
        // Cun is left-joined, so a document without a weighing still prints and these items come
        // out null.
        AnadeColumnas(Lista, {{"Max( Cun.Observaciones )", "ObsCunicultor"}, {"Sum( Cun.PesoBruto )", "pesoBruto"}});
        // Each name gives "Sum( Cun.Name ) as Name, ", the same form an aliased entry takes, so
        // the alias matches the column name; the second loop continues after Rendimiento in the
        // same way.
        for (const char* campo : {"Jaulas", "Conejos", "Tara", "PesoNeto", "PesoMedio", "PesoNeto1", "PesoCanal"})
            Lista << QStringLiteral("Sum( Cun.%1 ) as %1, ").arg(campo);
        AnadeColumnas(Lista, {{"Max( Cun.Rendimiento )", "Rendimiento"}});
        for (const char* campo : {"Canales", "PesoMedioCanal", "ConejoCunicultor", "ConejoMatadero", "PesoTotal2",
                                  "KilosCunicultor", "KilosMatadero", "Kilos1Venta", "Canal1Venta", "PNGCJA", "PNCCJA",
                                  "Abono", "PesoNeto2", "Decomiso"})
            Lista << QStringLiteral("Sum( Cun.%1 ) as %1, ").arg(campo);
    }

    // Importe0 to Importe5 one by one, then the same six chained with " + " into the single item
    // Importes; Documento is taken with Max so it stays valid under the caller's grouping.
    AnadeColumnas(Lista, {
        {"Max( T.Documento )", "Documento"},
        {"Sum( T.Importe%1 )", "Importe%1", 0, 5},
        {"Sum( T.Importe%1 ) + ", nullptr, 0, 4},
        {"Sum( T.Importe5 )", "Importes"},
    });
    // The general discount follows the Importe pattern: six items and their sum DtosGeneral.
    if (EsSi(OpCompras().DescuentoGeneralCC)) {
        AnadeColumnas(Lista, {
            {"Sum( T.DtoGeneral%1 )", "DtoGeneral%1", 0, 5},
            {"Sum( T.DtoGeneral%1 ) + ", nullptr, 0, 4},
            {"Sum( T.DtoGeneral5 )", "DtosGeneral"},
        });
    }
    // Prompt payment follows the same pattern, closing on DtosProntoPago.
    if (EsSi(OpCompras().ProntoPagoCC)) {
        AnadeColumnas(Lista, {
            {"Sum( T.DtoProntoPago%1 )", "DtoProntoPago%1", 0, 5},
            {"Sum( T.DtoProntoPago%1 ) + ", nullptr, 0, 4},
            {"Sum( T.DtoProntoPago5 )", "DtosProntoPago"},
        });
    }

    // VAT block; the surcharge comes from the company rates, not from the stored totals.
    AnadeColumnas(Lista, {
        {"Sum( T.Base%1 )", "Base%1", 0, 5},
        {"Round( Sum( T.Base%1 ) * Max( T.TIva%1 ) / 100, 2 )", "Iva%1", 1, 5},
    });
    // Re1 to Re5: the alias is formatted into the closing text before it is passed, so n = 3
    // closes its term with " / 100, 2 ) as Re3, ".
    for (int n = 1; n <= 5; ++n) Lista << TerminoRecargo(n, QStringLiteral(" / 100, 2 ) as Re%1, ").arg(n));
    // VAT starts at class 1, so class 0 adds only its base; Ivas adds the five VAT amounts after
    // each has been rounded on its own.
    AnadeColumnas(Lista, {
        {"Round( Sum( T.Base0 ) + Sum( T.Base1 ) + Sum( T.Base2 ) + Sum( T.Base3 ) + Sum( T.Base4 ) + Sum( T.Base5 ), 2 )", "Bases"},
        {"Round( Sum( T.Base%1 ) * Max( T.TIva%1 ) / 100, 2 ) + ", nullptr, 1, 4},
        {"Round( Sum( T.Base5 ) * Max( T.TIva5 ) / 100, 2 )", "Ivas"},
    });
    // Recs is the sum of the same five surcharge terms that Re1 to Re5 print.
    AnadeRecargos(Lista, QStringLiteral(" / 100, 2 )"), QStringLiteral(" as Recs, "));
    // These ranged entries, each ending in " + ", open Totales: rounded bases 0 to 5 plus VAT 1 to
    // 5, continued by the five surcharge terms on the next line.
    AnadeColumnas(Lista, {
        {"Round( Sum( T.Base%1 ), 2 ) + ", nullptr, 0, 5},
        {"Round( Sum( T.Base%1 ) * Max( T.TIva%1 ) / 100, 2 ) + ", nullptr, 1, 5},
    });
    AnadeRecargos(Lista, QStringLiteral(" / 100, 2 )"), QStringLiteral(" as Totales, "));

    // The quantity sums follow the line options (LC), the same options that decide which quantity
    // columns the purchase lines statement prints.
    AnadeColumnas(Lista, {{"Sum( T.SumaUnidades )", "SumaUnidades"}});
    if (EsSi(OpCompras().CantidadLC)) AnadeColumnas(Lista, {{"Sum( T.SumaCantidad )", "SumaCantidad"}});
    if (EsSi(OpCompras().UnidadesALC)) AnadeColumnas(Lista, {{"Sum( T.SumaUnidadesA )", "SumaUnidadesA"}});
    if (EsSi(OpCompras().UnidadesBLC)) AnadeColumnas(Lista, {{"Sum( T.SumaUnidadesB )", "SumaUnidadesB"}});
    if (EsSi(OpCompras().UnidadesCLC)) AnadeColumnas(Lista, {{"Sum( T.SumaUnidadesC )", "SumaUnidadesC"}});
    if (EsSi(OpCompras().PesoLC)) AnadeColumnas(Lista, {{"Sum( T.SumaPeso )", "SumaPeso"}});
    if (EsSi(OpCompras().CajasLC)) AnadeColumnas(Lista, {{"Sum( T.SumaCajas )", "SumaCajas"}});
    if (EsSi(OpCompras().MetrosCuadradosLC))
        AnadeColumnas(Lista, {{"Sum( T.SumaMetrosCuadrados )", "SumaMetrosCuadrados"}});
    if (EsSi(OpCompras().PiezasLC)) AnadeColumnas(Lista, {{"Sum( T.SumaPiezas )", "SumaPiezas"}});
    if (EsSi(OpCompras().PaletsLC)) AnadeColumnas(Lista, {{"Sum( T.SumaPalets )", "SumaPalets"}});
    // Status flags go through Max so one value per group survives; TantoIva1 to 5 and TantoRe1 to
    // 5 are the stored rates, while Re1 to Re5 above come from the company rates.
    AnadeColumnas(Lista, {
        {"Sum( T.SumaTotalA )", "SumaTotalA"},
        {"Sum( T.SumaTotalB )", "SumaTotalB"},
        {"Sum( T.SumaTotalC )", "SumaTotalC"},
        {"Round( Sum( T.Portes ), 2 )", "Portes"},
        {"Round( Sum( T.ACuenta ), 2 )", "ACuenta"},
        {"Round( Sum( T.Liquido ), 2 )", "Liquido"},
        {"Round( Sum( T.Retencion ), 2 )", "Retencion"},
        {"Round( Sum( C.TantoRetencion ), 2 )", "TantoRetencion"},
        {"Round( Sum( T.RetencionAgricultura ), 2 )", "RetencionAgricultura"},
        {"Round( Sum( T.RetencionCunicultor ), 2 )", "RetencionCunicultor"},
        {"Round( Sum( T.RetencionAlquiler ), 2 )", "RetencionAlquiler"},
        {"Max( T.ListadaFactura )", "ListadaFactura"},
        {"Max( T.ListadoAlbaran )", "ListadoAlbaran"},
        {"Max( T.ListadoRecibos )", "ListadoRecibos"},
        {"Max( T.Contabilizada )", "Contabilizada"},
        {"Max( T.DocumentoCerrado )", "DocumentoCerrado"},
        {"Max( T.Cobrada )", "Cobrada"},
        {"Max( T.Ajuste )", "Ajuste"},
        {"Max( T.TIva%1 )", "TantoIva%1", 1, 5},
        {"Max( T.TRe%1 )", "TantoRe%1", 1, 5},
        {"Max( C.Parada )", "Parada"},
        {"Max( C.Exportacion )", "Exportacion"},
    });
    // Drops the comma the last select item ends with, which would otherwise stand before From.
    QuitaComaFinal(Lista);

    // Optional tables are left-joined, each in the place of its group. With both cost-centre
    // options CC is the document's cost centre: also requiring it to be the sub cost centre
    // would drop every document whose two differ.
    Lista << "From CabCompras C"
          << "  join TotCompras T on T.Documento = C.Documento"
          << "  join Cuentas CTA on CTA.CodigoCuentas = C.Proveedor";
    // Each left join matches a column group above and is added under the same test, so a document
    // whose optional code is empty still prints.
    if (EsSi(OpCompras().FormaPagoCC)) Lista << "  left join FormasPago FP on FP.CodigoFormasPago = C.FormaPago";
    if (EsSi(OpCompras().RepresentanteCC))
        Lista << "  left join Representantes RE on RE.CodigoRepresentantes = C.Representante";
    if (ap.NumeroAlmacenes > 0) Lista << "  left join Almacenes AL on AL.CodigoAlmacenes = C.Almacen";
    if (EsSi(OpCompras().CentroCosteCC))
        Lista << "  left join CentrosCoste CC on CC.CodigoCentrosCoste = C.CentroCoste";
    if (EsSi(OpCompras().AgenciaTTeCC)) Lista << "  left join AgenciasTTe TT on TT.CodigoAgenciasTTe = C.AgenciaTTe";
    if (cunicultor) Lista << "  left join Conejo Cun on Cun.Documento = C.Documento";
    // CC is joined at most once: on the cost centre when that option is on, otherwise on the sub
    // cost centre when the configuration item is set.
    if (subCoste && !EsSi(OpCompras().CentroCosteCC))
        Lista << "  left join CentrosCoste CC on CC.CodigoCentrosCoste = C.SubCoste";
    // The callers' filters continue this condition with " and ...".
    Lista << "where T.Documento = C.Documento and C.Proveedor = Cta.CodigoCuentas";
    return sentencia;
}

// One row per entry of the working period: the statement binds both of its parameters itself and
// groups by C.Entrada, so the caller only has to run it. Total and Liquido use the header's
// formulas, with the surcharge from the company rates.
SentenciaSQL ImpresionFactu::MontaSQLTotalesCompras(const QString& Entrada) {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeColumnas(Lista, {
        {"Select Max( TrimM(T.DocumentoCerrado) )", "DocumentoCerrado"},
        {"Max( TrimM(T.ListadaFactura) )", "ListadaFactura"},
        {"Round( Sum( T.Base%1 ), 2 ) + ", nullptr, 0, 5},
        {"Round( Sum( T.Base%1 ) * Max( T.TIva%1 ) / 100, 2 ) + ", nullptr, 1, 5},
    });
    // Total: rounded bases 0 to 5, VAT 1 to 5 and the five surcharge terms.
    AnadeRecargos(Lista, QStringLiteral("/ 100, 2 )"), QStringLiteral(" as Total, "));
    // Net: bases, VAT and surcharge, less the advance and the four withholdings, plus carriage.
    AnadeColumnas(Lista, {
        {"Round( Sum( T.Base%1 ), 2 ) + ", nullptr, 0, 5},
        {"Round( Sum( T.Base%1 ) * Max( T.TIva%1 ) / 100, 2 ) + ", nullptr, 1, 5},
    });
    // Here the fifth surcharge term closes with " - ", so the expression goes on to subtract the
    // advance and the withholdings below.
    AnadeRecargos(Lista, QStringLiteral("/ 100, 2 )"), QStringLiteral(" - "));
    // Each withholding sum goes through z(), so a null sum subtracts nothing; carriage is added
    // last. Bases 100, VAT 21, no surcharge, ACuenta 10, no withholdings and carriage 5 give
    // Liquido 100 + 21 - 10 + 5 = 116.
    AnadeColumnas(Lista, {
        {"Round( Sum( T.ACuenta ), 2 ) - "},
        {"Round( z(Sum( T.RetencionCunicultor )), 2 ) - "},
        {"Round( z(Sum( T.RetencionAlquiler )), 2 ) - "},
        {"Round( z(Sum( T.RetencionAgricultura )), 2 ) - "},
        {"Round( z(Sum( T.Retencion )), 2 ) + "},
        {"Round( Sum( T.Portes ), 2 )", "Liquido"},
        {"Max( C.SuFecha )", "SuFecha"},
        {"Max( C.SuFactura )", "SuFactura"},
        {"Max( C.FormaPago )", "FormaPago"},
        {"Max( C.FechaFra )", "FechaFra"},
        {"Max( C.Codigo )", "Codigo"},
        {"Max( C.Almacen )", "Almacen"},
        {"Sum( T.Totales )", "SumaTotalesParciales"},
        {"Max( T.Ajuste )", "Ajuste"},
        {"Sum( T.ACuenta )", "ACuenta"},
    });
    QuitaComaFinal(Lista);
    Lista << "  from CabCompras C, TotCompras T"
          // Cast: a number longer than the column finds nothing instead of failing on its length.
          << " where C.Entrada = Cast( :InEntrada as VarChar( 255 ) )"
          << "   and C.Documento = T.Documento"
          << "  and C.Periodo = :InPeriodo"
          << " Group By C.Entrada";
    // The value is cut to the 255 characters of the cast, so the bound parameter never exceeds the
    // declared length.
    sentencia.Parametro(QStringLiteral("InEntrada"), Entrada.left(255));
    // Binds :InPeriodo for the period condition.
    ParametroPeriodo(sentencia);
    return sentencia;
}

// One row per visible line of the working period with its header and article. The article is an
// inner join, so a line whose code is not in Articulos is not returned; the caller adds the
// document filter and the order.
SentenciaSQL ImpresionFactu::MontaSQLLineasCompras() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeColumnas(Lista, {
        {"Select C.Documento", "CabeceraDocumento"},
        {"C.Entrada", "Entrada"},
        {"C.Albaran", "AlbaranCabecera"},
        {"C.FechaAlb", "FechaAlbaranCabecera"},
        {"L.Documento", "LineaDocumento"},
        {"L.Articulo", "Articulo"},
        {"L.Denominacion", "Denominacion"},
        {"A.Familia, "},
        {"A.Tipo", "TipoArticulo"},
    });
    // Follows the company's rabbit-farm flag, not a purchase option.
    if (EsSi(TAp().Cunicultor)) AnadeColumnas(Lista, {{"A.Obs1", "ObsArticulo"}});
    if (EsSi(OpCompras().TonosCalibresLC)) AnadeColumnas(Lista, {{"L.Tono", "Tono"}, {"L.Calibre", "Calibre"}});
    if (EsSi(OpCompras().TallasColoresLC)) AnadeColumnas(Lista, {{"L.Talla", "Talla"}, {"L.Color", "Color"}});
    AnadeColumnas(Lista, {{"L.Texto", "Textos"}});
    if (EsSi(OpCompras().CostesLC)) AnadeColumnas(Lista, {{"L.CentroCoste", "CentroCoste"}});
    AnadeColumnas(Lista, {{"L.Unidades", "Unidades"}});
    if (EsSi(OpCompras().CantidadLC)) AnadeColumnas(Lista, {{"L.Cantidad", "Cantidad"}});
    if (EsSi(OpCompras().UnidadesALC)) AnadeColumnas(Lista, {{"L.UnidadesA", "UnidadesA"}});
    if (EsSi(OpCompras().UnidadesBLC)) AnadeColumnas(Lista, {{"L.UnidadesB", "UnidadesB"}});
    if (EsSi(OpCompras().UnidadesCLC)) AnadeColumnas(Lista, {{"L.UnidadesC", "UnidadesC"}});
    AnadeColumnas(Lista, {{"L.TotalUnidades", "TotalUnidades"}, {"L.Precio", "Precio"}});
    if (EsSi(OpCompras().DescuentoLinealLC)) AnadeColumnas(Lista, {{"L.Descuento", "Descuento"}});
    if (EsSi(OpCompras().VariosALC)) AnadeColumnas(Lista, {{"L.VariosA", "VariosA"}});
    if (EsSi(OpCompras().VariosBLC)) AnadeColumnas(Lista, {{"L.VariosB", "VariosB"}});
    if (EsSi(OpCompras().CajasLC)) AnadeColumnas(Lista, {{"L.Cajas", "Cajas"}});
    if (EsSi(OpCompras().PesoLC)) AnadeColumnas(Lista, {{"L.Peso", "Peso"}});
    if (EsSi(OpCompras().MetrosCuadradosLC)) AnadeColumnas(Lista, {{"L.MetrosCuadrados", "MetrosCuadrados"}});
    if (EsSi(OpCompras().PaletsLC)) AnadeColumnas(Lista, {{"L.Palets", "Palets"}});
    // L.UltimaCompra is the one plain item of this group and keeps its column name.
    AnadeColumnas(Lista, {
        {"L.Importe", "Importe"},
        {"L.Iva", "Iva"},
        {"L.CuotaIva", "CuotaIva"},
        {"L.Total", "Total"},
        {"L.UltimaCompra, "},
        {"L.PrecioDivisa", "PrecioDisiva"},
        {"L.ImporteDivisa", "ImporteDivisa"},
    });
    if (EsSi(OpCompras().NumeroSerieLC)) AnadeColumnas(Lista, {{"L.NumeroSerie", "NumeroSerie"}});
    if (EsSi(OpCompras().BarrasLC)) AnadeColumnas(Lista, {{"A.Barras", "Barras"}});
    if (EsSi(OpCompras().ReferenciaLC)) AnadeColumnas(Lista, {{"A.Referencia", "Referencia"}});
    QuitaComaFinal(Lista);

    // Only lines whose trimmed Visible reads 'No' are left out; the period condition comes last.
    Lista << "From CabCompras C, LinCompras L, Articulos A"
          << "Where C.Documento = L.Documento"
          << "  and A.CodigoArticulos = L.Articulo"
          << "  and TrimM(L.Visible) <> 'No'"
          << "  and C.Periodo = :InPeriodo";
    // Binds :InPeriodo for the last condition.
    ParametroPeriodo(sentencia);
    return sentencia;
}

// Sums line amounts per counterpart account over the working period. Every other item is a plain
// column, so the caller's Group By must name ContraPartida and whichever extra column was chosen.
// No visibility condition is added, so hidden lines count here too.
SentenciaSQL ImpresionFactu::MontaSQLContrapartidaCompras() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    Lista << "Select Sum( L.Importe ) as Importe, ";
    // At most one extra column: the customer reference wins when both options are set, and the
    // cost centre is used only without it.
    if (EsSi(OpCompras().ReferenciaClienteLC)) {
        // No branch ends its list with a comma, so From follows directly and no QuitaComaFinal
        // call is needed.
        Lista << "L.ContraPartida as ContraPartida," << "L.ReferenciaCliente as ReferenciaCliente";
    } else if (EsSi(OpCompras().CostesLC)) {
        // z() makes a line without a cost centre report zero.
        Lista << "L.ContraPartida as ContraPartida, " << "z(L.CentroCoste) as CentroCoste ";
    } else {
        Lista << "L.ContraPartida as ContraPartida ";
    }
    Lista << "From CabCompras C, LinCompras L"
          << "Where C.Documento = L.Documento"
          << "  and C.Periodo = :InPeriodo";
    // Binds :InPeriodo for the period condition.
    ParametroPeriodo(sentencia);
    return sentencia;
}
