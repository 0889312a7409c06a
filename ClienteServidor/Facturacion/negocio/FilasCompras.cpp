/*
 * Converts purchase headers and lines between TCabeceraCompras/TLineaCompras and lists of named
 * columns, and reads a document's state. ColumnasCabecera and ColumnasLinea build (name, value)
 * pairs in call order, storing blank text, code 0 and invalid dates as null. LeeCabecera and
 * LeeLinea read a filas::Fila back by upper-case column names. Estado and Cerrada run in the
 * caller's transaction and read the "CIERRE" item of a period from Configuracion, for the SYSDBA
 * user only.
 */
#include "ClienteServidor/Facturacion/negocio/FilasCompras.h"

#include "ClienteServidor/Facturacion/negocio/FilasConsulta.h"

namespace filascompras {

namespace {

// A blank text or a code of 0 is stored as null: the foreign keys of the header and the line
// accept no empty account or article.
fb::Value Texto(const QString& t) { return t.trimmed().isEmpty() ? fb::Value() : fb::Value(t.trimmed()); }
// Code 0 is stored as null.
fb::Value Codigo(qint32 c) { return c == 0 ? fb::Value() : fb::Value(c); }
// An invalid QDate is stored as null.
fb::Value Fecha(const QDate& d) { return d.isValid() ? fb::Value(d) : fb::Value(); }

// A null date reads as an invalid QDate, so a date stored as null by Fecha comes back as no date.
QDate LeeFecha(const filas::Fila& f, const char* c) { return f.V(c).isNull() ? QDate() : f.V(c).asDate(); }
// N's value is cast to qint32.
qint32 Entero(const filas::Fila& f, const char* c) { return static_cast<qint32>(f.N(c)); }

}  // namespace

// Only a new header gets Documento and Periodo; without Nueva the list leaves them out. Text
// values are stored trimmed, so " A1 " is stored as "A1".
filas::Columnas ColumnasCabecera(const TCabeceraCompras& c, bool Nueva) {
    filas::Columnas r;
    // Columns appear in the order of the calls.
    auto pon = [&r](const char* n, fb::Value v) { r.emplace_back(QString::fromLatin1(n), std::move(v)); };
    if (Nueva) {
        pon("Documento", c.Documento);
        pon("Periodo", c.Periodo);
    }
    pon("Albaran", Texto(c.Albaran));
    pon("Entrada", Texto(c.Entrada));
    pon("SuAlbaran", Texto(c.SuAlbaran));
    pon("SuFactura", Texto(c.SuFactura));
    pon("Codigo", Codigo(c.Codigo));
    pon("Proveedor", Texto(c.Proveedor));
    pon("Denominacion", Texto(c.Denominacion));
    // FechaDocumento is a text column and goes through Texto, unlike the three date columns below.
    pon("FechaDocumento", Texto(c.FechaDocumento));
    pon("FechaAlb", Fecha(c.FechaAlb));
    pon("FechaFra", Fecha(c.FechaFra));
    pon("SuFecha", Fecha(c.SuFecha));
    pon("FormaPago", Codigo(c.FormaPago));
    pon("Representante", Codigo(c.Representante));
    pon("Divisa", Codigo(c.Divisa));
    pon("AgenciaTTe", Codigo(c.AgenciaTTe));
    pon("Almacen", Codigo(c.Almacen));
    pon("CentroCoste", Codigo(c.CentroCoste));
    pon("SubCoste", Codigo(c.SubCoste));
    pon("Gasto", Codigo(c.Gasto));
    // Rates and amounts are stored as given, 0 included; only codes turn 0 into null.
    pon("Cambio", c.Cambio);
    pon("TantoProntoPago", c.TantoProntoPago);
    pon("TantoGeneral", c.TantoGeneral);
    pon("TantoRetencion", c.TantoRetencion);
    pon("TantoRetAgricultura", c.TantoRetAgricultura);
    pon("TantoRetAlquiler", c.TantoRetAlquiler);
    pon("Portes", c.Portes);
    pon("ACuenta", c.ACuenta);
    pon("RecEquivalencia", c.RecEquivalencia);
    pon("Exportacion", Texto(c.Exportacion));
    pon("NuestroPedido", Texto(c.NuestroPedido));
    return r;
}

filas::Columnas ColumnasLinea(const TLineaCompras& l) {
    filas::Columnas r;
    auto pon = [&r](const char* n, fb::Value v) { r.emplace_back(QString::fromLatin1(n), std::move(v)); };
    // Every line carries its header's Documento and Periodo; Primario is not among the columns.
    pon("Documento", l.Documento);
    pon("Periodo", l.Periodo);
    pon("Articulo", Texto(l.Articulo));
    pon("Denominacion", Texto(l.Denominacion));
    pon("Texto", Texto(l.Texto));
    pon("ContraPartida", Texto(l.ContraPartida));
    pon("Factor", Texto(l.Factor));
    pon("Unidades", l.Unidades);
    // Cantidades indexes 0 to 3 go to Cantidad, UnidadesA, UnidadesB and UnidadesC.
    pon("Cantidad", l.Cantidades[0]);
    pon("UnidadesA", l.Cantidades[1]);
    pon("UnidadesB", l.Cantidades[2]);
    pon("UnidadesC", l.Cantidades[3]);
    pon("TotalUnidades", l.TotalUnidades);
    pon("MetrosCuadrados", l.MetrosCuadrados);
    pon("Piezas", l.Piezas);
    pon("Cajas", l.Cajas);
    pon("Palets", l.Palets);
    pon("Peso", l.Peso);
    pon("Precio", l.Precio);
    pon("PrecioDivisa", l.PrecioDivisa);
    pon("PrecioVenta", l.PrecioVenta);
    pon("UltimaCompra", l.UltimaCompra);
    pon("Descuento", l.Descuento);
    // DtoCascada[0] to [4] go to DtoCascada1 to DtoCascada5.
    static const char* const cascada[5] = {"DtoCascada1", "DtoCascada2", "DtoCascada3", "DtoCascada4", "DtoCascada5"};
    for (int k = 0; k < 5; ++k) pon(cascada[k], l.DtoCascada[k]);
    pon("Canon", l.Canon);
    pon("Iva", l.Iva);
    pon("TipoIva", Texto(l.TipoIva));
    pon("TantoRetencion", l.TantoRetencion);
    pon("Retencion", l.Retencion);
    pon("Importe", l.Importe);
    pon("ImporteDivisa", l.ImporteDivisa);
    pon("CuotaIva", l.CuotaIva);
    pon("Total", l.Total);
    pon("PrecioUnitario", l.PrecioUnitario);
    pon("Talla", Texto(l.Talla));
    pon("Color", Texto(l.Color));
    pon("Ubicacion", Texto(l.Ubicacion));
    pon("Lote", Texto(l.Lote));
    pon("CentroCoste", Codigo(l.CentroCoste));
    pon("Visible", Texto(l.Visible));
    return r;
}

// Names are upper case, as the row gives them. Each field mirrors a column of ColumnasCabecera, so
// a read-then-write round trip keeps the values, with null codes reading as whatever N gives for
// null.
TCabeceraCompras LeeCabecera(const filas::Fila& f) {
    TCabeceraCompras c;
    c.Documento = f.N("DOCUMENTO");
    c.Periodo = f.T("PERIODO");
    c.Albaran = f.T("ALBARAN");
    c.Entrada = f.T("ENTRADA");
    c.SuAlbaran = f.T("SUALBARAN");
    c.SuFactura = f.T("SUFACTURA");
    c.Codigo = Entero(f, "CODIGO");
    c.Proveedor = f.T("PROVEEDOR");
    c.Denominacion = f.T("DENOMINACION");
    c.FechaDocumento = f.T("FECHADOCUMENTO");
    c.FechaAlb = LeeFecha(f, "FECHAALB");
    c.FechaFra = LeeFecha(f, "FECHAFRA");
    c.SuFecha = LeeFecha(f, "SUFECHA");
    c.FormaPago = Entero(f, "FORMAPAGO");
    c.Representante = Entero(f, "REPRESENTANTE");
    c.Divisa = Entero(f, "DIVISA");
    c.AgenciaTTe = Entero(f, "AGENCIATTE");
    c.Almacen = Entero(f, "ALMACEN");
    c.CentroCoste = Entero(f, "CENTROCOSTE");
    c.SubCoste = Entero(f, "SUBCOSTE");
    c.Gasto = Entero(f, "GASTO");
    c.Cambio = f.N("CAMBIO");
    c.TantoProntoPago = f.N("TANTOPRONTOPAGO");
    c.TantoGeneral = f.N("TANTOGENERAL");
    c.TantoRetencion = f.N("TANTORETENCION");
    c.TantoRetAgricultura = f.N("TANTORETAGRICULTURA");
    c.TantoRetAlquiler = f.N("TANTORETALQUILER");
    c.Portes = f.N("PORTES");
    c.ACuenta = f.N("ACUENTA");
    c.RecEquivalencia = Entero(f, "RECEQUIVALENCIA");
    c.Exportacion = f.T("EXPORTACION");
    c.NuestroPedido = f.T("NUESTROPEDIDO");
    return c;
}

// Reads Primario as well, which ColumnasLinea does not write.
TLineaCompras LeeLinea(const filas::Fila& f) {
    TLineaCompras l;
    l.Primario = f.N("PRIMARIO");
    l.Documento = f.N("DOCUMENTO");
    l.Periodo = f.T("PERIODO");
    l.Articulo = f.T("ARTICULO");
    l.Denominacion = f.T("DENOMINACION");
    l.Texto = f.T("TEXTO");
    l.ContraPartida = f.T("CONTRAPARTIDA");
    l.Factor = f.T("FACTOR");
    l.Unidades = f.N("UNIDADES");
    l.Cantidades[0] = f.N("CANTIDAD");
    l.Cantidades[1] = f.N("UNIDADESA");
    l.Cantidades[2] = f.N("UNIDADESB");
    l.Cantidades[3] = f.N("UNIDADESC");
    l.TotalUnidades = f.N("TOTALUNIDADES");
    l.MetrosCuadrados = f.N("METROSCUADRADOS");
    l.Piezas = f.N("PIEZAS");
    l.Cajas = f.N("CAJAS");
    l.Palets = f.N("PALETS");
    l.Peso = f.N("PESO");
    l.Precio = f.N("PRECIO");
    l.PrecioDivisa = f.N("PRECIODIVISA");
    l.PrecioVenta = f.N("PRECIOVENTA");
    l.UltimaCompra = f.N("ULTIMACOMPRA");
    l.Descuento = f.N("DESCUENTO");
    static const char* const cascada[5] = {"DTOCASCADA1", "DTOCASCADA2", "DTOCASCADA3", "DTOCASCADA4", "DTOCASCADA5"};
    for (int k = 0; k < 5; ++k) l.DtoCascada[k] = f.N(cascada[k]);
    l.Canon = f.N("CANON");
    l.Iva = f.N("IVA");
    l.TipoIva = f.T("TIPOIVA");
    l.TantoRetencion = f.N("TANTORETENCION");
    l.Retencion = f.N("RETENCION");
    l.Importe = f.N("IMPORTE");
    l.ImporteDivisa = f.N("IMPORTEDIVISA");
    l.CuotaIva = f.N("CUOTAIVA");
    l.Total = f.N("TOTAL");
    l.PrecioUnitario = f.N("PRECIOUNITARIO");
    l.Talla = f.T("TALLA");
    l.Color = f.T("COLOR");
    l.Ubicacion = f.T("UBICACION");
    l.Lote = f.T("LOTE");
    l.CentroCoste = Entero(f, "CENTROCOSTE");
    l.Visible = f.T("VISIBLE");
    return l;
}

// The left join keeps a header that has no TotCompras row; its Contabilizada and DocumentoCerrado
// then read from null columns. The subquery appends the header's own Periodo to "CIERRE". No
// header gives nullopt, and the period counts as closed only when the value is exactly "Si".
std::optional<TEstadoCompras> Estado(fb::Transaction& t, double Documento) {
    const auto filas = filas::Consulta(
        t,
        {QStringLiteral("select CC.Periodo, TC.Contabilizada, TC.DocumentoCerrado,"),
         QStringLiteral(
             "       ( select first 1 ValorItem from Configuracion where CodigoItem = 'CIERRE' || CC.Periodo"),
         QStringLiteral("            and upper( Usuario ) = 'SYSDBA' ) as Cierre"),
         QStringLiteral("  from CabCompras CC"),
         QStringLiteral("  left join TotCompras TC on TC.Documento = CC.Documento"),
         QStringLiteral(" where CC.Documento = :InDocumento")},
        {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
    if (filas.empty()) return std::nullopt;
    const filas::Fila& f = filas.front();
    return TEstadoCompras{f.T("PERIODO"), f.T("CONTABILIZADA"), f.T("DOCUMENTOCERRADO"),
                          f.T("CIERRE") == QLatin1String("Si")};
}

// The period is trimmed before "CIERRE" is prepended. No such item means the period is not closed.
bool Cerrada(fb::Transaction& t, const QString& Periodo) {
    const auto filas =
        filas::Consulta(t,
                        {QStringLiteral("select first 1 ValorItem from Configuracion"),
                         QStringLiteral(" where CodigoItem = :InItem and upper( Usuario ) = 'SYSDBA'")},
                        {{QStringLiteral("InItem"), fb::Value(QStringLiteral("CIERRE") + Periodo.trimmed())}});
    return !filas.empty() && filas.front().T("VALORITEM") == QLatin1String("Si");
}

}  // namespace filascompras
