// Purchase documents, warehouse transfers, stock regularisations and the sales of a customer
// reference in the generic search: their queries, grids, returns and tab preparations.
#include <QLatin1String>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

namespace documentos {

// Appended by the purchase-document branches as their last line, after the Order By; Clase(9)
// there pairs with the class 9 that DevuelveCabCompras reports for an entry.
LineaConsulta Clase(quint8 clase);
ColumnaRejilla C(const char* titulo, const char* campo, int ancho);
QStringList Campos(std::initializer_list<const char*> textos);
QString Texto(fb::DataSet& fila, const char* campo);

}  // namespace documentos

namespace {

using namespace documentos;
using namespace valores;

// Builds a branch picked by the position of the search field (0 for the first field of the tab's
// list), with no field name and no condition; the optional pairs bind named placeholders such as
// :InDenominacion to a value source.
RamaConsulta Rama(std::vector<int> posiciones, std::vector<LineaConsulta> lineas,
                  std::vector<std::pair<QString, ValorConsulta>> parametros = {}) {
    return RamaConsulta{std::move(posiciones), {}, {}, std::move(lineas), std::move(parametros)};
}

// Builds a branch picked by the field's text, so the branch list need not follow the order of the
// tab's fields: here Su Factura is the second branch but the last field.
RamaConsulta PorCampo(const char* campo, std::vector<LineaConsulta> lineas) {
    return RamaConsulta{{}, {QString::fromUtf8(campo)}, {}, std::move(lineas), {}};
}

// A typed text longer than its column is cut to the column (the server takes no longer value
// for the column's parameter); TrimM takes up to 255.
constexpr int kNumero = 6;
// Article codes are cut to 20 in both the transfer and the regularisation searches.
constexpr int kArticulo = 20;
constexpr int kFuncion = 255;

// ---- purchase documents

ConsultaBusqueda ConsultaCabCompras() {
    // Header for the entry, invoice and delivery-note searches; hp is the same list with Proveedor
    // added, for the searches by supplier code and name.
    const QString hc = QStringLiteral(
        "select Albaran, Entrada, SuAlbaran, SuFactura, Codigo,Denominacion, FechaFra, FechaAlb, Documento, TC.Totales "
        "from CabCompras CC, TotCompras TC");
    const QString hp = QStringLiteral(
        "select Albaran, Entrada, SuAlbaran, SuFactura, Codigo,Denominacion, FechaFra, FechaAlb, Proveedor, Documento, "
        "TC.Totales from CabCompras CC, TotCompras TC");
    // Adds the period filter and the join of each header to its totals row; both lines start with
    // and, so they must follow the branch's where line and come before its Order By.
    auto pc = [](std::vector<LineaConsulta>& l) {
        l.push_back(L(QStringLiteral("  and CC.Periodo = "), Periodo));
        l.push_back(L(QStringLiteral("  and CC.Documento = TC.Documento")));
    };
    // Lines come out as head, where, period and join, order, then Clase unless clase is negative.
    // For Albarán: select ..., where TrimM( Albaran ) >= the value cut to 255, and CC.Periodo =
    // period, and CC.Documento = TC.Documento, Order By Periodo, Albaran, Clase(8).
    auto rama = [&](const char* campo, const QString& cabeza, LineaConsulta donde, const char* orden, int clase) {
        std::vector<LineaConsulta> l{L(cabeza), std::move(donde)};
        pc(l);
        l.push_back(L(QString::fromLatin1(orden)));
        if (clase >= 0) l.push_back(Clase(static_cast<quint8>(clase)));
        return PorCampo(campo, std::move(l));
    };
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XCabCompras");
    // As the sales documents: columns and FROM on one line, ordered by the period first.
    c.Paginada = false;
    c.Ramas = {
        rama("Entrada", hc, L(QStringLiteral("where TrimM( Entrada ) >= "), PrimerosT(kFuncion)),
             "Order By Periodo, Entrada", 9),
        rama("Su Factura", hc, L(QStringLiteral("where SuFactura containing "), PrimerosT(30)),
             "Order By Periodo, Entrada", 9),
        rama("Albarán", hc, L(QStringLiteral("where TrimM( Albaran ) >= "), PrimerosT(kFuncion)),
             "Order By Periodo, Albaran", 8),
        // The supplier's number: letters get the search's own message.
        rama("Código", hp, L(QStringLiteral("where Codigo = "), NumeroT), "Order By Periodo, FechaFra", -1),
        rama("Denominación", hp, L(QStringLiteral("where Denominacion collate ES_ES_CI_AI containing "), PrimerosT(40)),
             "Order By Periodo, FechaFra", 17),
    };
    return c;
}

// The cases follow the positions of the fields listed in PreparaCabCompras (0 Entrada, 1 Albarán,
// 2 Código, 3 Denominación, 4 Su Factura), not the order of the branches; the classes match the
// Clase lines of those branches, 9 for an entry and 8 for a delivery note.
void DevuelveCabCompras(THBUSCARGENERAL& f, fb::DataSet& fila) {
    switch (f.CampoActual()) {
        case 0:
            f.Resultado.EntradaBusqueda = Texto(fila, "Entrada");
            f.Resultado.ClaseDocumentoBusqueda = 9;
            break;
        case 1:
            f.Resultado.AlbaranBusqueda = Texto(fila, "Albaran");
            f.Resultado.ClaseDocumentoBusqueda = 8;
            break;
        case 2:
        case 3:
            // An entry wins over a delivery note.
            if (!fila.fieldByName(QStringLiteral("Albaran")).isNull()) {
                f.Resultado.AlbaranBusqueda = Texto(fila, "Albaran");
                f.Resultado.ClaseDocumentoBusqueda = 8;
            }
            // Checked second so it overrides: a row with Albaran A1 and Entrada E5 leaves both
            // numbers set and class 9; a row with neither leaves the class as it was.
            if (!fila.fieldByName(QStringLiteral("Entrada")).isNull()) {
                f.Resultado.EntradaBusqueda = Texto(fila, "Entrada");
                f.Resultado.ClaseDocumentoBusqueda = 9;
            }
            break;
        default:
            // "Su Factura": the row's own numbers were not what the user searched by.
            f.NoDevuelve();
    }
}

void PreparaCabCompras(THBUSCARGENERAL& f) {
    // The field the window opens on, as an index into the list below: a requested delivery note
    // opens on Albarán (1), but a requested entry is checked last and brings it back to 0, also
    // when both are given; with neither it stays 0.
    int inicial = 0;
    if (!QString(f.Peticion.AlbaranBusqueda).isEmpty()) inicial = 1;
    if (!QString(f.Peticion.EntradaBusqueda).isEmpty()) inicial = 0;
    f.PreparaComun(QStringLiteral("TCabecerasCompras"),
                   Campos({"Entrada", "Albarán", "Código", "Denominación", "Su Factura"}), inicial,
                   QStringLiteral("Buscar Documentos Compras"));
}

// Ties the tab to the XCabCompras set and its BCabCompras grid; Devuelve turns the picked row into
// the result and Prepara fills the field list, starting field and title.
PestanaBusqueda PestanaCabCompras() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TCabecerasCompras");
    p.Conjunto = QStringLiteral("XCabCompras");
    p.Rejilla = QStringLiteral("BCabCompras");
    // The supplier invoice and the name keep the widths the search gives them on every run.
    p.Columnas = {C("Albarán", "ALBARAN", 0), C("Fecha Alb.", "FECHAALB", 0),         C("SuAlbaran", "SUALBARAN", 0),
                  C("Entrada", "ENTRADA", 0), C("FechaFra.", "FECHAFRA", 0),          C("SuFactura", "SUFACTURA", 100),
                  C("Código", "CODIGO", 0),   C("Denominación", "DENOMINACION", 170), C("Importe", "TOTALES", 0)};
    p.Devuelve = DevuelveCabCompras;
    p.Prepara = PreparaCabCompras;
    return p;
}

// ---- transfers and regularisations

ConsultaBusqueda ConsultaTraspases() {
    // Position 0 (Traspase) searches from a transfer number upward within the period; position 1
    // (Articulo) matches the text inside the description or the article code, with the typed text
    // cut to 50 for the one and 20 for the other. The positions follow the field list in
    // PestanaTraspases.
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XTraspases");
    c.Paginada = false;  // one line selects and names the table
    c.Ramas = {
        Rama({0},
             {L(QStringLiteral("select * from traspases")), L(QStringLiteral("where Traspase >= "), PrimerosT(kNumero)),
              L(QStringLiteral("  and Periodo = "), Periodo), L(QStringLiteral("Order By Periodo, Traspase"))}),
        Rama({1},
             {L(QStringLiteral("select * from traspases")),
              L(QStringLiteral("where (    Denominacion collate ES_ES_CI_AI containing "), PrimerosT(50)),
              L(QStringLiteral("        or Articulo containing "), PrimerosT(kArticulo)), L(QStringLiteral("      )")),
              L(QStringLiteral("  and Periodo = "), Periodo), L(QStringLiteral("Order By Denominacion"))}),
    };
    return c;
}

// Same shape as the transfers: position 0 searches from a document number upward, position 1 from
// an article code upward ordered by article; both keep to the current period.
ConsultaBusqueda ConsultaRegulaStocks() {
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XRegulaStocks");
    c.Paginada = false;
    c.Ramas = {
        Rama({0}, {L(QStringLiteral("select * from RegulaStocks")),
                   L(QStringLiteral("where Documento >= "), PrimerosT(kNumero)),
                   L(QStringLiteral("  and Periodo = "), Periodo), L(QStringLiteral("Order By Periodo, Documento"))}),
        Rama({1}, {L(QStringLiteral("select * from RegulaStocks")),
                   L(QStringLiteral("where Articulo >= "), PrimerosT(kArticulo)),
                   L(QStringLiteral("  and Periodo = "), Periodo), L(QStringLiteral("Order By Articulo"))}),
    };
    return c;
}

PestanaBusqueda PestanaTraspases() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TabTraspases");
    p.Conjunto = QStringLiteral("XTraspases");
    p.Rejilla = QStringLiteral("BTraspases");
    p.Columnas = {C("Trasp.", "TRASPASE", 0),           C("Fecha", "FECHA", 0), C("Articulo", "ARTICULO", 0),
                  C("Denominación", "DENOMINACION", 0), C("Or.", "ORIGEN", 0),  C("De.", "DESTINO", 0),
                  C("Unidades", "UNIDADES", 0)};
    p.Edicion = teConsulta;
    // Only the transfer number goes back; no document class is set.
    p.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) { f.Resultado.TraspaseBusqueda = Texto(fila, "Traspase"); };
    p.Prepara = [](THBUSCARGENERAL& f) {
        f.PreparaComun(QStringLiteral("TabTraspases"), Campos({"Traspase", "Articulo"}), 0,
                       QStringLiteral("Buscar Traspases"));
    };
    return p;
}

PestanaBusqueda PestanaRegulaStocks() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TabRegulaStocks");
    p.Conjunto = QStringLiteral("XRegulaStocks");
    p.Rejilla = QStringLiteral("BRegulaStocks");
    p.Columnas = {C("Docum.", "DOCUMENTO", 0),          C("Fecha", "FECHA", 0),  C("Articulo", "ARTICULO", 0),
                  C("Denominación", "DENOMINACION", 0), C("Alm.", "ALMACEN", 0), C("Actuales", "ACTUALES", 0),
                  C("Objetivo", "RESULTADO", 0)};
    p.Edicion = teConsulta;
    p.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        // The regularisation's Documento column becomes the result; no document class is set.
        f.Resultado.RegulacionBusqueda = Texto(fila, "Documento");
    };
    p.Prepara = [](THBUSCARGENERAL& f) {
        f.PreparaComun(QStringLiteral("TabRegulaStocks"), Campos({"Documento", "Articulo"}), 0,
                       QStringLiteral("Buscar Regularizaciones Stock"));
    };
    return p;
}

// ---- sales of a customer reference

ConsultaBusqueda ConsultaCabVentasReferencias() {
    // A single branch at position 0 whose where uses named placeholders filled from the pairs:
    // InDenominacion takes up to 50 typed characters and InPeriodoA the current period. Rows join
    // each sales header to the customer reference it names, so headers without a matching
    // reference do not appear.
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XCabVentasReferencias");
    c.Paginada = false;  // the newest document first
    c.Ramas = {Rama({0},
                    {L(QStringLiteral(" select CV.Factura, CV.Albaran, CV.Codigo, CV.Denominacion,")),
                     L(QStringLiteral("        CV.FechaFra, CV.FechaAlb, CV.ReferenciaCliente,")),
                     L(QStringLiteral("        RE.Denominacion as Referencia")),
                     L(QStringLiteral("   from CabVentas CV, ReferenciasClientes RE")),
                     L(QStringLiteral("  where CV.ReferenciaCliente = RE.CodigoReferenciasClientes")),
                     L(QStringLiteral("    and RE.Denominacion collate ES_ES_CI_AI containing :InDenominacion")),
                     L(QStringLiteral("    and CV.Periodo = :InPeriodoA")),
                     L(QStringLiteral("  Order By RE.Denominacion, CV.Documento desc"))},
                    {{QStringLiteral("InDenominacion"), PrimerosT(50)}, {QStringLiteral("InPeriodoA"), Periodo}})};
    return c;
}

PestanaBusqueda PestanaCabVentasReferencias() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TabCabVentasReferencias");
    p.Conjunto = QStringLiteral("XCabVentasReferencias");
    p.Rejilla = QStringLiteral("BCabVentasReferencias");
    p.Columnas = {C("Factura", "FACTURA", 0),       C("Fecha Fra.", "FECHAFRA", 0),
                  C("Albarán", "ALBARAN", 0),       C("Fecha Alb.", "FECHAALB", 0),
                  C("Cód.", "CODIGO", 0),           C("Denominación", "DENOMINACION", 0),
                  C("Re.", "REFERENCIACLIENTE", 0), C("Referencia", "REFERENCIA", 0)};
    // Both numbers are copied even when empty. A row with Factura F12 and Albaran A3 ends with
    // class 0; with Albaran only, class 1; with neither, the class is left as it was.
    p.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.FacturaBusqueda = Texto(fila, "Factura");
        f.Resultado.AlbaranBusqueda = Texto(fila, "Albaran");
        // An invoice wins over its delivery note.
        if (!QString(f.Resultado.AlbaranBusqueda).isEmpty()) f.Resultado.ClaseDocumentoBusqueda = 1;
        if (!QString(f.Resultado.FacturaBusqueda).isEmpty()) f.Resultado.ClaseDocumentoBusqueda = 0;
    };
    p.Prepara = [](THBUSCARGENERAL& f) {
        f.PreparaComun(QStringLiteral("TabCabVentasReferencias"), Campos({"Denominación"}), 0,
                       QStringLiteral("Buscar Cabeceras Referencias"));
    };
    return p;
}

}  // namespace

namespace documentos {

// Each query is added together with the tab that uses its Conjunto: purchase documents, transfers,
// regularisations and the customer-reference sales.
void RegistraCompras(CatalogoBusqueda& c) {
    c.Anade(ConsultaCabCompras());
    c.Anade(PestanaCabCompras());
    c.Anade(ConsultaTraspases());
    c.Anade(PestanaTraspases());
    c.Anade(ConsultaRegulaStocks());
    c.Anade(PestanaRegulaStocks());
    c.Anade(ConsultaCabVentasReferencias());
    c.Anade(PestanaCabVentasReferencias());
}

}  // namespace documentos
