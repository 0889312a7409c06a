// Invoice and ticket lines printed accumulated (per article, reference, delivery note,
// description or family) and the line amounts per counterpart account for posting. Each variant
// names its columns as the one-by-one lines do, so a line design prints from whichever variant
// the document's accumulation setting chooses; the callers group by column positions, so the
// entries keep their order and one item per entry.
#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasFactu.h"

namespace {

// True when either line-discount option is set. The builders then add L.Descuento as a column
// outside any aggregate, so lines that differ in discount become separate rows once grouped.
bool ConDescuento() { return EsSi(OpVentas().DescuentoArticuloLV) || EsSi(OpVentas().DescuentoClienteLV); }

// The builders bind the period with ParametroPeriodo.
QString FiltroPeriodo() { return QStringLiteral(" and C.Periodo = :InPeriodo"); }
// Like the period filter, this starts with " and", so it must follow a Where clause. Lines whose
// Visible is 'No' are dropped from every print variant, but not from the posting sums.
QString FiltroVisibles() { return QStringLiteral(" and TrimM(L.Visible) <> 'No'"); }

// Lines with their article and customer, hidden lines out, of the working period.
void DesdeConArticuloCliente(QStringList& Lista) {
    // Joins each line to its header, its article and the customer view. The select columns rely on
    // exactly the aliases A and VC.
    Lista << "From CabVentas C, LinVentas L, Articulos A, VClientes VC"
          << "Where C.Documento = L.Documento"
          << " and A.CodigoArticulos = L.Articulo"
          << " and VC.Codigo = C.Codigo" << FiltroVisibles() << FiltroPeriodo();
}

// Header and lines only, for the variants whose columns name no article or customer.
void DesdeLineas(QStringList& Lista) {
    Lista << "From CabVentas C, LinVentas L"
          << "Where C.Documento = L.Documento" << FiltroVisibles() << FiltroPeriodo();
}

// The two parts of the family print share these, in this order.
void DesdeFamilias(QStringList& Lista) {
    // The article alias is AR here, as the family columns expect. Each family builder appends its
    // own family condition after these entries.
    Lista << "From CabVentas C, LinVentas L, Articulos AR, VClientes VC"
          << "Where C.Documento = L.Documento"
          << " and AR.CodigoArticulos = L.Articulo"
          << " and VC.Codigo = C.Codigo" << FiltroVisibles() << FiltroPeriodo();
}

}  // namespace

// Two columns and no visibility filter. For example, visible lines of 100 and 50 plus a hidden
// line of 20, all on the same counterpart, give 170 once the caller groups by ContraPartida.
SentenciaSQL ConsultasFactu::MontaSQLContrapartidaVentas() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    // Posting sums every line: hidden lines are part of the invoice's amount.
    Lista << "Select sum( L.Importe ) as Importe, "
          << "L.ContraPartida as ContraPartida"
          << "From CabVentas C, LinVentas L"
          << "Where C.Documento = L.Documento"
          << FiltroPeriodo();
    // The period fragment names :InPeriodo, and this binds it in the returned statement.
    ParametroPeriodo(sentencia);
    return sentencia;
}

// The columns outside aggregates are C.Factura, L.Articulo, L.Precio and, when the options are
// set, L.Descuento and C.TipoFactura. This gives one row per invoice, article and price: two lines
// of one article at 2.00, with 3 and 4 units, print as one row with TotalUnidades 7.
SentenciaSQL ConsultasFactu::MontaSQLLineasAcumuladas() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeColumnas(Lista, {
        {"Select Max( C.Documento )", "CabeceraDocumento"},
        {"C.Factura", "Factura"},
        {"Max( L.Documento )", "LineaDocumento"},
        {"Max( C.Albaran )", "AlbaranCabecera"},
        {"L.Articulo", "Articulo"},
        {"Max( L.Denominacion )", "Denominacion"},
        {"Max( VC.Idioma )", "Idioma"},
        {"Max( L.Texto )", "Textos"},
        {"Max( A.Tipo )", "TipoArticulo"},
        {"Sum( L.TotalUnidades )", "TotalUnidades"},
    });
    if (ConDescuento()) AnadeColumnas(Lista, {{"L.Descuento", "Descuento"}});
    AnadeColumnas(Lista, {{"L.Precio", "Precio"}, {"Sum( Importe )", "Importe"}});
    // C.TipoFactura is written raw, with its own comma. QuitaComaFinal then removes the comma from
    // whichever entry ended the list.
    if (EsSi(OpVentas().AridosCV)) Lista << "C.TipoFactura, ";
    QuitaComaFinal(Lista);
    // The same joins as DesdeConArticuloCliente, written out here with the customer condition
    // turned around.
    Lista << "From CabVentas C, LinVentas L, Articulos A, VClientes VC"
          << "Where C.Documento = L.Documento"
          << " and A.CodigoArticulos = L.Articulo"
          << " and C.Codigo = VC.Codigo" << FiltroVisibles() << FiltroPeriodo();
    ParametroPeriodo(sentencia);
    return sentencia;
}

SentenciaSQL ConsultasFactu::MontaSQLLineasTicket() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeColumnas(Lista, {
        {"Select Max( C.Documento )", "CabeceraDocumento"},
        {"C.Ticket", "Ticket"},
        {"Max( L.Documento )", "LineaDocumento"},
        {"Max( C.Albaran )", "AlbaranCabecera"},
        {"L.Articulo", "Articulo"},
        {"Max( L.Denominacion )", "Denominacion"},
        {"Max( A.Ampliacion )", "Ampliacion"},
        {"Max( L.Texto )", "Textos"},
        {"Max( A.Tipo )", "TipoArticulo"},
        // The article statistic orders the dishes on a ticket.
        {"Max( A.Estadistica )", "OrdenPlato"},
        {"Sum( L.TotalUnidades )", "TotalUnidades"},
        {"Sum( L.TotalIvaIncluido )", "TotalIvaIncluido"},
        {"Max( VC.Idioma )", "Idioma"},
    });
    if (ConDescuento()) AnadeColumnas(Lista, {{"L.Descuento", "Descuento"}});
    AnadeColumnas(Lista, {{"L.Precio", "Precio"}, {"Sum( Importe )", "Importe"}});
    if (EsSi(OpVentas().AridosCV)) Lista << "C.TipoFactura, ";
    // PrecioIvaIncluido comes after the optional TipoFactura, so the list always ends on this
    // column before QuitaComaFinal.
    AnadeColumnas(Lista, {{"Max( L.PrecioIvaIncluido )", "PrecioIvaIncluido"}});
    QuitaComaFinal(Lista);
    DesdeConArticuloCliente(Lista);
    ParametroPeriodo(sentencia);
    return sentencia;
}

SentenciaSQL ConsultasFactu::MontaSQLLineasReferenciaFecha() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeColumnas(Lista, {
        {"Select Max( C.Documento )", "CabeceraDocumento"},
        {"C.Factura", "Factura"},
        {"Max( L.Documento )", "LineaDocumento"},
        {"Max( C.Albaran )", "AlbaranCabecera"},
    });
    // Month before day, so that it sorts in date order.
    if (EsSi(OpVentas().FechaLV)) Lista << "Substr( L.Fecha, 3, 2 ) || Substr( L.Fecha, 1, 2 )  as FechaLineal, ";
    // There are three cases. A yes groups by the customer's reference and shows its highest
    // article code. Exactly "No" groups by article. Any other value adds neither column, so lines
    // group without reference or article.
    if (EsSi(OpVentas().ReferenciaCliLV))
        AnadeColumnas(Lista, {{"L.Referencia", "Referencia"}, {"Max( L.Articulo )", "Articulo"}});
    else if (OpVentas().ReferenciaCliLV == QLatin1String("No"))
        AnadeColumnas(Lista, {{"L.Articulo", "Articulo"}});
    // Container and seal stay outside aggregates, so lines with different containers print on
    // separate rows.
    if (EsSi(OpVentas().ContenedorLV))
        AnadeColumnas(Lista, {{"L.Contenedor", "Contenedor"}, {"L.Precinto", "Precinto"}});
    // Here L.Texto is not aggregated, unlike in the other variants, so lines with different texts
    // stay apart.
    AnadeColumnas(Lista, {
        {"Max( L.Denominacion )", "Denominacion"},
        {"L.Texto", "Textos"},
        {"Max( A.Tipo )", "TipoArticulo"},
        {"Sum( L.TotalUnidades )", "TotalUnidades"},
    });
    if (ConDescuento()) AnadeColumnas(Lista, {{"Z(L.Descuento)", "Descuento"}});
    // For lines of 2 and 3 units at price 1.255, Importe is Round(5 * 1.255, 4) = 6.275.
    AnadeColumnas(Lista, {
        {"Z(L.Precio)", "Precio"},
        // Units times price, not the sum of the stored amounts.
        {"Round( Sum( L.TotalUnidades ) * Z( L.Precio ), 4 )", "Importe"},
        {"Max( VC.Idioma )", "Idioma"},
    });
    QuitaComaFinal(Lista);
    DesdeConArticuloCliente(Lista);
    ParametroPeriodo(sentencia);
    return sentencia;
}

// Groups per invoice, customer reference and price, plus discount when set. The article shown is
// the highest code among the reference's lines.
SentenciaSQL ConsultasFactu::MontaSQLLineasReferencia() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeColumnas(Lista, {
        {"Select Max( C.Documento )", "CabeceraDocumento"},
        {"C.Factura", "Factura"},
        {"Max( L.Documento )", "LineaDocumento"},
        {"Max( C.Albaran )", "AlbaranCabecera"},
        {"L.Referencia", "Referencia"},
        {"Max( L.Articulo )", "Articulo"},
        {"Max( L.Denominacion )", "Denominacion"},
        {"Max( L.Texto )", "Textos"},
        {"Max( A.Tipo )", "TipoArticulo"},
        {"Sum( L.TotalUnidades )", "TotalUnidades"},
    });
    if (ConDescuento()) AnadeColumnas(Lista, {{"Z(L.Descuento)", "Descuento"}});
    AnadeColumnas(Lista, {
        {"Z(L.Precio)", "Precio"},
        {"Sum( Importe )", "Importe"},
        {"Max( VC.Idioma )", "Idioma"},
    });
    QuitaComaFinal(Lista);
    DesdeConArticuloCliente(Lista);
    ParametroPeriodo(sentencia);
    return sentencia;
}

SentenciaSQL ConsultasFactu::MontaSQLLineasAlbaran() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    // The delivery note's number and date under the three names the line designs use.
    AnadeColumnas(Lista, {
        {"Select Max( C.Documento )", "CabeceraDocumento"},
        {"C.Factura", "Factura"},
        {"Max( L.Documento )", "LineaDocumento"},
        {"C.Albaran", "AlbaranCabecera"},
        {"C.FechaAlb", "FechaAlbaranCabecera"},
        {"C.Albaran", "AlbaranCabecera1"},
        {"C.FechaAlb", "FechaAlbaranCabecera1"},
        {"C.Albaran", "AlbaranCabecera2"},
        {"C.FechaAlb", "FechaAlbaranCabecera2"},
    });
    // EdicionCompleta 1 adds the header's patient, under two names, and the doctor.
    if (TAp().EdicionCompleta == 1) {
        AnadeColumnas(Lista, {
            {"Max( C.Paciente )", "NombrePacienteLineas"},
            {"Max( C.Paciente )", "Paciente"},
            {"Max( C.Doctor )", "NombreDoctorLineas"},
        });
    }
    AnadeColumnas(Lista, {
        {"Sum( L.TotalUnidades )", "TotalUnidades"},
        {"Sum( Importe )", "Importe"},
        {"Sum( Importe )", "Importe1"},
    });
    // This last column is written by hand without the trailing comma, which takes the place of
    // QuitaComaFinal.
    Lista << "Sum( Importe ) as Importe2 ";
    DesdeLineas(Lista);
    ParametroPeriodo(sentencia);
    return sentencia;
}

// Groups per invoice and line description. Precio and PrecioIvaIncluido are sums here: two lines
// priced 5 and 7 show Precio 12.
SentenciaSQL ConsultasFactu::MontaSQLLineasDenominacion() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeColumnas(Lista, {
        {"Select Max( C.Documento )", "CabeceraDocumento"},
        {"C.Factura", "Factura"},
        {"Max( L.Documento )", "LineaDocumento"},
        {"L.Denominacion", "Denominacion"},
        {"Max( L.Articulo )", "Articulo"},
        {"Max( L.Texto )", "Textos"},
        {"Sum( L.TotalUnidades )", "TotalUnidades"},
        {"Sum( L.Importe )", "Importe"},
        {"Sum( L.Precio )", "Precio"},
        {"Sum( L.PrecioIvaIncluido )", "PrecioIvaIncluido"},
        {"Sum( L.TotalIvaIncluido )", "TotalIvaIncluido"},
        {"Sum( L.Importe )", "Importe1"},
    });
    Lista << "Sum( L.Importe ) as Importe2 ";
    DesdeLineas(Lista);
    ParametroPeriodo(sentencia);
    return sentencia;
}

SentenciaSQL ConsultasFactu::MontaSQLLineasFamilia() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeColumnas(Lista, {
        {"Select Max( C.Documento )", "CabeceraDocumento"},
        {"C.Factura", "Factura"},
        {"AR.Familia", "Familia"},
        {"Max( L.Documento )", "LineaDocumento"},
        // "*#*" marks the row as a family total.
        {"Max( '*#*' || L.Denominacion )", "Denominacion"},
        {"Max( L.Articulo )", "Articulo"},
        {"Max( L.Texto )", "Textos"},
        {"Sum( L.TotalUnidades )", "TotalUnidades"},
        {"Sum( L.Importe )", "Importe"},
        {"Sum( L.Precio )", "Precio"},
        {"Sum( L.PrecioIvaIncluido )", "PrecioIvaIncluido"},
        {"Sum( L.TotalIvaIncluido )", "TotalIvaIncluido"},
        {"Sum( L.Importe )", "Importe1"},
        {"Sum( L.Importe )", "Importe2"},
    });
    // Idioma closes the list by hand, with no comma, as it does in the one-by-one half.
    Lista << "Max( VC.Idioma ) as Idioma ";
    DesdeFamilias(Lista);
    // Keeps only articles whose trimmed family is not empty.
    Lista << " and TrimM( AR.Familia ) <> '' ";
    ParametroPeriodo(sentencia);
    return sentencia;
}

// Nothing is aggregated, so each visible line is its own row. The family column is still present,
// so the union lines up column for column with the family half.
SentenciaSQL ConsultasFactu::MontaSQLLineasSinFamilia() {
    SentenciaSQL sentencia;
    QStringList& Lista = sentencia.Lineas;
    AnadeColumnas(Lista, {
        {"Select C.Documento", "CabeceraDocumento"},
        {"C.Factura", "Factura"},
        {"AR.Familia", "Familia"},
        {"L.Documento", "LineaDocumento"},
        {"L.Denominacion", "Denominacion"},
        {"L.Articulo", "Articulo"},
        {"L.Texto", "Textos"},
        {"L.TotalUnidades", "TotalUnidades"},
        {"L.Importe", "Importe"},
        {"L.Precio", "Precio"},
        {"L.PrecioIvaIncluido", "PrecioIvaIncluido"},
        {"L.TotalIvaIncluido", "TotalIvaIncluido"},
        {"L.Importe", "Importe1"},
        {"L.Importe", "Importe2"},
    });
    Lista << "VC.Idioma as Idioma";
    DesdeFamilias(Lista);
    // The opposite of the family half's condition: the article's trimmed family decides which half
    // a line goes to.
    Lista << " and TrimM( AR.Familia ) = '' ";
    ParametroPeriodo(sentencia);
    return sentencia;
}
