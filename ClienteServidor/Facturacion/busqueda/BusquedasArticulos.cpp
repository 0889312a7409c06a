// The article tabs of the generic search: articles by name, code, reference, bar code, family or
// supplier; article prices with their detail (the detail panel is DetallePrecios); the sales
// extract of an article or of a customer; stock by size and colour; the moulds table of the
// moulds database. Their queries, grids, returns and preparations.
//
// Paged (FROM, WHERE, ORDER BY last): every articles and prices branch. Not paged: the sales
// extracts (ORDER BY a position or descending), the sizes and colours (a procedure) and the moulds
// table (no ORDER BY).
#include <QLatin1String>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/DetallePrecios.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

using namespace valores;
using condiciones::Tipo;

// Set names. The same name ties a set's query branches, its tab and its custom builder together in
// the catalogue, and the window's calls such as ApuntaSGeneral and ConsultaTabla name a set the
// same way.
const QString kArticulos = QStringLiteral("XArticulos");
const QString kPrecios = QStringLiteral("XArticulosPrecios");
const QString kExtracto = QStringLiteral("XExtractoVentas");
const QString kTallas = QStringLiteral("XTallasColores");
const QString kMoldes = QStringLiteral("XCodigosMoldes");

// Option switches are held as text. Only an exact "Si" counts as on, so an empty or lower-case
// value means off.
bool EsSi(const QString& s) { return s == QLatin1String("Si"); }
bool Textil() { return EsSi(OpModulos().TextilTX); }

// A full textile code (model, size and colour parts) searches for its model.
QString CorteTextil(const QString& t) {
    if (!Textil()) return t;
    // The lengths of the parts come from the textile options as text. Example: model 6, size 2 and
    // colour 2 give a total of 10. A 10-character text such as ABCDEF0312 is cut to ABCDEF, and a
    // text of any other length is left whole.
    const int modelo = TIBFunciones::TextoToEntero(OpModulos().CodigoTX);
    const int total = modelo + TIBFunciones::TextoToEntero(OpModulos().TallaTX) +
                      TIBFunciones::TextoToEntero(OpModulos().ColorTX);
    return t.size() == total ? t.left(modelo) : t;
}

// Typed values go in no longer than the column they meet, as the system's own fields keep them:
// a longer parameter would be refused by the server.
constexpr int kCodigo = 20;  // codes, bar codes, references, families
constexpr int kNombre = 50;  // article names
// The typed text is cut to its textile model first, and then to the code column's 20 characters.
fb::Value TCortado(const EntradaConsulta& e) { return fb::Value(CorteTextil(e.T).left(kCodigo)); }
// Binds S rather than T, cut to n characters. The prices branches use it for their text
// parameters.
ValorConsulta PrimerosS(int n) {
    return [n](const EntradaConsulta& e) { return fb::Value(e.S.left(n)); };
}
// These read the request the caller gave, not the typed text. The numeric ids go in as 64-bit
// integers.
fb::Value Proveedor(const EntradaConsulta& e) { return fb::Value(static_cast<qint64>(e.Peticion.ProveedorBusqueda)); }
fb::Value CodigoBusqueda(const EntradaConsulta& e) { return fb::Value(QString(e.Peticion.CodigoBusqueda)); }
fb::Value Cliente(const EntradaConsulta& e) { return fb::Value(static_cast<qint64>(e.Peticion.ClienteBusqueda)); }
// Reads the sales option each time the query is built, so a changed option applies to the next
// search without the query being rebuilt.
ValorConsulta Opcion(const TextoLimitado<255> OpcionesVentas::*campo) {
    return [campo](const EntradaConsulta&) { return fb::Value(QString(OpVentas().*campo)); };
}

// A branch keyed by the field captions in textos. si is an optional extra condition, and
// parametros are the named values bound once the lines are built.
RamaConsulta Rama(QStringList textos, std::vector<LineaConsulta> lineas,
                  std::vector<std::pair<QString, ValorConsulta>> parametros = {}, CondicionConsulta si = {}) {
    return RamaConsulta{{}, std::move(textos), std::move(si), std::move(lineas), std::move(parametros)};
}

// A branch keyed by the field's position in the tab's list of fields instead of by its caption.
RamaConsulta RamaPosicion(int posicion, std::vector<LineaConsulta> lineas,
                          std::vector<std::pair<QString, ValorConsulta>> parametros = {}) {
    return RamaConsulta{{posicion}, {}, {}, std::move(lineas), std::move(parametros)};
}

// One line per word of S split at blanks (empty words too, which match every name); each word is
// its own parameter.
LineaConsulta Palabras(const QString& texto) {
    LineaConsulta l;
    l.Genera = [texto](const EntradaConsulta& e, SentenciaSQL& s) {
        const QStringList palabras = TIBFunciones::SeparaCadena(e.S, QLatin1Char(' '));
        for (int i = 0; i < palabras.size(); ++i) {
            // Names start again at InPalabra1 on every call, so a query can hold only one Palabras
            // line. Example: S "tornillo inox" gives two containing lines, bound to InPalabra1 =
            // tornillo and InPalabra2 = inox, so both words must be in the name.
            const QString nombre = QStringLiteral("InPalabra") + QString::number(i + 1);
            s << texto + QLatin1Char(':') + nombre;
            s.Parametro(nombre, palabras[i].left(kNombre));
        }
    };
    return l;
}

void Anade(std::vector<LineaConsulta>& a, std::initializer_list<LineaConsulta> b) { a.insert(a.end(), b); }

// ---- articles (XArticulos, on the view VArticulos)

const QString kColumnasA = QStringLiteral(
    "select CodigoArticulos, Denominacion, Barras, Referencia, Barras2, Round( Tarifa1, 2 ) as Tarifa1,"
    "Alternativo1, Alternativo2, Alternativo3, Familia, Formato, Color, Calidad");
// These are the same columns as kColumnasA; only the spacing after Tarifa1 differs.
const QString kColumnasCompleja = QStringLiteral(
    "select CodigoArticulos, Denominacion, Barras, Referencia, Barras2, Round( Tarifa1, 2 ) as Tarifa1, "
    "Alternativo1, Alternativo2, Alternativo3, Familia, Formato, Color, Calidad");

// The head as two lines, so that the pager finds its FROM line.
std::vector<LineaConsulta> CabeceraA(const QString& columnas = kColumnasA) {
    return {L(columnas), L(QStringLiteral("  from VArticulos"))};
}

// Keeps only the rows of the period that Periodo supplies when the query runs.
LineaConsulta LineaPeriodo() { return L(QStringLiteral("  and Periodo = "), Periodo); }

// The kind's restriction of the articles listed; at most one holds.
void CondicionTipo(std::vector<LineaConsulta>& l, bool soloComplejas = false) {
    // The complex-name branch passes soloComplejas, which drops the filters of kinds 29 and 57 to
    // 59 and keeps only those of 65 and of 64 or 89.
    if (!soloComplejas) {
        l.push_back(Si(Tipo({29}), L(QStringLiteral(" and ( Producto = 'Si' or Producto = 'Pn')"))));
        // The families of kinds 57, 58 and 59 are read from the sales options each time the query
        // is built.
        l.push_back(Si(Tipo({57}), L(QStringLiteral(" and Familia = "), Opcion(&OpcionesVentas::FamiliaGranelCV))));
        l.push_back(Si(Tipo({58}), L(QStringLiteral(" and Familia = "), Opcion(&OpcionesVentas::FamiliaEnsacadoCV))));
        l.push_back(Si(Tipo({59}), L(QStringLiteral(" and Familia = "), Opcion(&OpcionesVentas::FamiliaCostesCV))));
    }
    l.push_back(Si(Tipo({65}), L(QStringLiteral(" and Producto = 'Ep'"))));
    l.push_back(Si(Tipo({64, 89}), L(QStringLiteral(" and ( Producto = 'Pa' or Producto = 'Pn' )"))));
}

// Hides rows whose Visible is No or whose Obsoleto is Si, each compared after TrimM.
void VisibleObsoleto(std::vector<LineaConsulta>& l) {
    Anade(l, {L(QStringLiteral("and TrimM( Visible ) <> 'No'")), L(QStringLiteral("and TrimM( Obsoleto ) <> 'Si'"))});
}

// Seven branches, one for each field caption of the articles tab except Extracto Ventas. Each
// branch repeats the head, period and visibility lines and ends in its ORDER BY, which the pager
// needs as the last line.
ConsultaBusqueda ConsultaArticulos() {
    ConsultaBusqueda c;
    c.Conjunto = kArticulos;

    std::vector<LineaConsulta> l = CabeceraA();
    // The name branch looks for the text in the name and in the code and bar code columns at once.
    // Each column has its own parameter, cut to that column's length.
    Anade(l, {L(QStringLiteral("where CodigoArticulos is not null")), LineaPeriodo(),
              L(QStringLiteral(" and ( Denominacion collate ES_ES_CI_AI Containing :InDenominacion or")),
              L(QStringLiteral("       CodigoArticulos containing :InArticulo or")),
              L(QStringLiteral("       Barras containing :InBarras or")),
              L(QStringLiteral("       Barras1 containing :InBarras1 or")),
              L(QStringLiteral("       Barras2 containing :InBarras2 )"))});
    CondicionTipo(l);
    VisibleObsoleto(l);
    l.push_back(L(QStringLiteral("Order By Denominacion")));
    c.Ramas.push_back(Rama({QStringLiteral("Denominación")}, l,
                           {{QStringLiteral("InDenominacion"), PrimerosT(kNombre)},
                            {QStringLiteral("InArticulo"), PrimerosT(20)},
                            {QStringLiteral("InBarras"), PrimerosT(20)},
                            {QStringLiteral("InBarras1"), PrimerosT(20)},
                            {QStringLiteral("InBarras2"), PrimerosT(20)}}));

    l = CabeceraA();
    // Lists from the typed code onward in code order, so the list starts at the nearest code. A
    // full textile code starts at its model.
    Anade(l, {L(QStringLiteral("where CodigoArticulos >= "), TCortado), LineaPeriodo()});
    CondicionTipo(l);
    VisibleObsoleto(l);
    l.push_back(L(QStringLiteral("Order By CodigoArticulos")));
    c.Ramas.push_back(Rama({QStringLiteral("Código")}, l));

    l = CabeceraA();
    // Lists from the typed reference onward rather than the references that contain it.
    Anade(l, {L(QStringLiteral("where Referencia >= "), PrimerosT(kCodigo)), LineaPeriodo()});
    CondicionTipo(l);
    VisibleObsoleto(l);
    l.push_back(L(QStringLiteral("Order By Referencia")));
    c.Ramas.push_back(Rama({QStringLiteral("Referencia")}, l));

    l = CabeceraA();
    // Needs an exact match on any of the three bar code columns. The same text is bound three
    // times under separate names.
    Anade(l, {L(QStringLiteral("where (    Barras = :InBarras1")), L(QStringLiteral("        or Barras1 = :InBarras2")),
              L(QStringLiteral("        or Barras2 = :InBarras3 )")), LineaPeriodo()});
    CondicionTipo(l);
    VisibleObsoleto(l);
    l.push_back(L(QStringLiteral("Order By Barras")));
    c.Ramas.push_back(Rama({QStringLiteral("Barras")}, l,
                           {{QStringLiteral("InBarras1"), PrimerosT(kCodigo)},
                            {QStringLiteral("InBarras2"), PrimerosT(kCodigo)},
                            {QStringLiteral("InBarras3"), PrimerosT(kCodigo)}}));

    // Every word of S must be in the name, in any order.
    l = CabeceraA(kColumnasCompleja);
    Anade(l, {L(QStringLiteral("where CodigoArticulos is not null")), LineaPeriodo(),
              Palabras(QStringLiteral("and Denominacion collate ES_ES_CI_AI containing "))});
    CondicionTipo(l, true);
    VisibleObsoleto(l);
    l.push_back(L(QStringLiteral("Order By Denominacion")));
    c.Ramas.push_back(Rama({QStringLiteral("Denominación Compleja")}, l));

    l = CabeceraA();
    // The supplier branch has no kind filter. It keeps articles with the request's supplier in any
    // of the three supplier columns whose name or code contains the text.
    Anade(l,
          {L(QStringLiteral("where CodigoArticulos is not null")), LineaPeriodo(),
           L(QStringLiteral("  and ( Denominacion collate ES_ES_CI_AI Containing :InDenominacion or CodigoArticulos "
                            "containing :InArticulo )")),
           L(QStringLiteral(
               "  and ( Proveedor1 = :InProveedor1 or Proveedor2 = :InProveedor2 or Proveedor3 = :InProveedor3 )"))});
    VisibleObsoleto(l);
    l.push_back(L(QStringLiteral("Order By Denominacion")));
    c.Ramas.push_back(Rama({QStringLiteral("Cualquiera con Proveedor")}, l,
                           {{QStringLiteral("InDenominacion"), PrimerosT(kNombre)},
                            {QStringLiteral("InArticulo"), PrimerosT(kCodigo)},
                            {QStringLiteral("InProveedor1"), Proveedor},
                            {QStringLiteral("InProveedor2"), Proveedor},
                            {QStringLiteral("InProveedor3"), Proveedor}}));

    // The family branch has no kind filter either, and its columns leave out Barras2 and the rate.
    l = CabeceraA(QStringLiteral("select CodigoArticulos, Denominacion, Barras, Referencia, Alternativo1, Alternativo2, "
                                 "Alternativo3, Familia, Formato, Color, Calidad"));
    Anade(l, {L(QStringLiteral("where CodigoArticulos is not null")), LineaPeriodo(),
              L(QStringLiteral("  and (  Familia Containing :InFamilia or Denominacion collate ES_ES_CI_AI containing "
                               ":InDenominacion )"))});
    VisibleObsoleto(l);
    l.push_back(L(QStringLiteral("Order By Denominacion")));
    c.Ramas.push_back(Rama({QStringLiteral("Familia")}, l,
                           {{QStringLiteral("InFamilia"), PrimerosT(kCodigo)}, {QStringLiteral("InDenominacion"), PrimerosT(kNombre)}}));
    return c;
}

// ---- article prices (XArticulosPrecios, on Articulos and the working year's Stocks)

QString ColumnasPrecios() {
    QString s = QStringLiteral(
        "select CodigoArticulos, Denominacion, Barras, Referencia,Alternativo1, Alternativo2, Alternativo3,"
        "Tarifa1,Tarifa2,Tarifa3,Tarifa4,Tarifa5,Tarifa6,Tarifa7,Tarifa8,Dto1,Dto2,Dto3,Dto4,Dto5,Dto6,Dto7,Dto8,"
        "Familia,");
    // Net: the rate less its discount percentage; final: the net plus the article's VAT on it.
    for (int k = 1; k <= 8; ++k) {
        // Dto is rounded to four decimals before use. Example: Tarifa 10.00, Dto 15 and Iva 21
        // give a net of 8.50, a VAT of Round(1.785, 2) = 1.79, and a final of 10.29.
        const QString neto = QStringLiteral("Round( Tarifa%1 * ( 100 - Round( Dto%1 / 1, 4 ) ) / 100, 2 )").arg(k);
        s += neto + QStringLiteral(" + Round( ") + neto + QStringLiteral(" * Iva / 100, 2 ) as Final%1,").arg(k);
    }
    for (int k = 1; k <= 8; ++k)
        s += QStringLiteral("Round( Tarifa%1 * ( 100 - Round( Dto%1 / 1, 4 ) ) / 100, 2 ) as Neto%1,").arg(k);
    // Barras2 comes out as Alias, the field that the prices grid's Alias column reads.
    return s + QStringLiteral("UnidadesA, Barras2 as Alias");
}

std::vector<LineaConsulta> CabeceraPR() {
    // Articulos and Stocks are joined only in the WHERE. Every branch must add CodigoArticulos =
    // CodigoStocks and the stock period, or it returns every pairing of the two tables.
    return {L(ColumnasPrecios()), L(QStringLiteral("  from Articulos, Stocks"))};
}

void VisibleObsoleto2(std::vector<LineaConsulta>& l) {
    Anade(l, {L(QStringLiteral("  and TrimM( Visible ) <> 'No'")), L(QStringLiteral("  and TrimM( Obsoleto ) <> 'Si'"))});
}

bool SVacio(const EntradaConsulta& e) { return e.S.isEmpty(); }

ConsultaBusqueda ConsultaPrecios() {
    ConsultaBusqueda c;
    c.Conjunto = kPrecios;
    // The join and period line shared by the first three branches.
    const LineaConsulta wp = L(
        QStringLiteral("where CodigoArticulos is not null  and CodigoArticulos = CodigoStocks  and Stocks.Periodo = "),
        Periodo);
    // These parameters bind S, not T, and the first two branches take them all.
    const std::vector<std::pair<QString, ValorConsulta>> cb{{QStringLiteral("InDenominacion"), PrimerosS(kNombre)},
                                                             {QStringLiteral("InCodigoArticulos"), PrimerosS(20)},
                                                             {QStringLiteral("InReferencia"), PrimerosS(20)},
                                                             {QStringLiteral("InBarras"), PrimerosS(20)},
                                                             {QStringLiteral("InBarras1"), PrimerosS(20)},
                                                             {QStringLiteral("InBarras2"), PrimerosS(20)}};
    // Matches one text against the name, code, reference and the three bar codes at once.
    auto lineasCB = [](std::vector<LineaConsulta>& l) {
        Anade(l, {L(QStringLiteral("  and ( Denominacion collate ES_ES_CI_AI Containing :InDenominacion or ")),
                  L(QStringLiteral("        CodigoArticulos Containing :InCodigoArticulos or")),
                  L(QStringLiteral("        Referencia Containing :InReferencia or")),
                  L(QStringLiteral("        Barras Containing :InBarras or")),
                  L(QStringLiteral("        Barras1 Containing :InBarras1 or")),
                  L(QStringLiteral("        Barras2 Containing :InBarras2 )"))});
    };

    // Positions 0 (Denominación) and 1 (Código) in the list that PreparaPrecios sets run the same
    // search and differ only in their order.
    for (int posicion : {0, 1}) {
        std::vector<LineaConsulta> l = CabeceraPR();
        l.push_back(wp);
        VisibleObsoleto2(l);
        lineasCB(l);
        l.push_back(L(posicion == 0 ? QStringLiteral("Order By Denominacion") : QStringLiteral("Order By CodigoArticulos")));
        c.Ramas.push_back(RamaPosicion(posicion, l, cb));
    }

    // With stock: by name after the text until the box was left once, containing it afterwards;
    // with no text, from the article the caller gave.
    std::vector<LineaConsulta> l = CabeceraPR();
    // Keeps only articles whose z(Stocks.UnidadesA) is above zero.
    Anade(l, {wp, L(QStringLiteral("  and z(Stocks.UnidadesA) > 0"))});
    VisibleObsoleto2(l);
    // The three conditions exclude each other: an empty S takes the third, and a non-empty S takes
    // the first or second according to Conteniendo.
    Anade(l, {Si([](const EntradaConsulta& e) { return !e.S.isEmpty() && !e.Conteniendo; },
                 L(QStringLiteral(" and Denominacion > "), PrimerosS(kNombre))),
              Si([](const EntradaConsulta& e) { return !e.S.isEmpty() && e.Conteniendo; },
                 L(QStringLiteral(" and Denominacion collate ES_ES_CI_AI Containing "), PrimerosS(kNombre))),
              Si(SVacio, L(QStringLiteral(" and CodigoArticulos >= "), CodigoBusqueda)),
              L(QStringLiteral("Order By Denominacion"))});
    c.Ramas.push_back(RamaPosicion(2, l));

    l = CabeceraPR();
    // Positions 3 and 4 bind the typed text T and need an exact match.
    Anade(l, {L(QStringLiteral("where CodigoArticulos = CodigoStocks")), L(QStringLiteral("  and Referencia = "), PrimerosT(kCodigo)),
              L(QStringLiteral("  and Stocks.Periodo = "), Periodo)});
    VisibleObsoleto2(l);
    l.push_back(L(QStringLiteral("Order By Referencia")));
    c.Ramas.push_back(RamaPosicion(3, l));

    l = CabeceraPR();
    // Only the period is bound in the two middle lines; the bar code text is bound three times in
    // the lines after them.
    Anade(l, {L(QStringLiteral("where CodigoArticulos = CodigoStocks")), L(QStringLiteral("  and Stocks.Periodo = "), Periodo),
              L(QStringLiteral("  and (    Barras  = "), PrimerosT(kCodigo)),
              L(QStringLiteral("        or Barras1 = "), PrimerosT(kCodigo)),
              L(QStringLiteral("        or Barras2 = "), PrimerosT(kCodigo)), L(QStringLiteral("       )"))});
    VisibleObsoleto2(l);
    l.push_back(L(QStringLiteral("Order By Barras")));
    c.Ramas.push_back(RamaPosicion(4, l));

    l = CabeceraPR();
    Anade(l, {L(QStringLiteral("where CodigoArticulos = CodigoStocks")), L(QStringLiteral("  and Stocks.Periodo = "), Periodo)});
    VisibleObsoleto2(l);
    // As in the articles tab's complex branch, every word of S must be in the name.
    Anade(l, {Palabras(QStringLiteral("and Denominacion collate ES_ES_CI_AI containing ")),
              L(QStringLiteral("and TrimM( Visible ) <> 'No'")), L(QStringLiteral("Order By Denominacion"))});
    c.Ramas.push_back(RamaPosicion(5, l));
    return c;
}

// ---- sales extracts (XExtractoVentas)

std::vector<LineaConsulta> CabeceraExtracto() {
    // Sales lines joined to their headers by Documento. The head ends in the WHERE, so each
    // extract adds its own conditions with "and".
    return {L(QStringLiteral("select CV.Albaran, CV.Factura, CV.FechaAlb, CV.FechaFra, CV.Codigo, CV.Denominacion,")),
            L(QStringLiteral("       LV.Articulo, LV.Denominacion as NombreArt, LV.TotalUnidades as Unidades, LV.tarifa, "
                             "LV.Precio, LV.Descuento")),
            L(QStringLiteral("  from CabVentas CV, LinVentas LV")), L(QStringLiteral(" where LV.Documento = CV.Documento"))};
}

// The sales of the article in CodigoBusqueda, by customer; the search field is not read.
ConsultaBusqueda ConsultaExtractoArticulo() {
    ConsultaBusqueda c;
    c.Conjunto = kExtracto;
    // Not paged: the order is by column position 5, the customer code CV.Codigo.
    c.Paginada = false;
    std::vector<LineaConsulta> l = CabeceraExtracto();
    Anade(l, {L(QStringLiteral("   and LV.Articulo = "), CodigoBusqueda), L(QStringLiteral("Order By 5"))});
    c.Ramas.push_back(RamaConsulta{{}, {}, {}, l, {}});
    return c;
}

// The sales lines of the customer in ClienteBusqueda whose description contains T, newest first.
const ConsultaBusqueda& ConsultaExtractoCliente() {
    // Built once and kept as a static, so the pointer that ExtractoCliente hands to ConsultaTabla
    // stays valid. It is not added to the catalogue; ExtractoCliente passes it to ConsultaTabla
    // directly.
    static const ConsultaBusqueda c = [] {
        ConsultaBusqueda r;
        r.Conjunto = kExtracto;
        r.Paginada = false;
        std::vector<LineaConsulta> l = CabeceraExtracto();
        // The text is cut to 60 characters before it is matched against the line description.
        Anade(l, {L(QStringLiteral("   and LV.Denominacion collate ES_ES_CI_AI containing "), PrimerosT(60)),
                  L(QStringLiteral("   and CV.Codigo = "), Cliente), L(QStringLiteral("Order By CV.FechaFra desc"))});
        r.Ramas.push_back(RamaConsulta{{}, {}, {}, l, {}});
        return r;
    }();
    return c;
}

// ---- sizes and colours (XTallasColores) and the moulds table (XCodigosMoldes)

ConsultaBusqueda ConsultaTallasColores() {
    ConsultaBusqueda c;
    c.Conjunto = kTallas;
    c.Paginada = false;
    // The stock procedure of the warehouse count: split by warehouse or not.
    for (bool multi : {true, false}) {
        const QString procedimiento = multi ? QStringLiteral("PrStocksTallasColoresMulti") : QStringLiteral("PrStocksTallasColoresSimple");
        c.Ramas.push_back(RamaConsulta{
            {},
            {},
            [multi](const EntradaConsulta&) { return Textil() && (TAp().NumeroAlmacenes > 0) == multi; },
            {L(QStringLiteral("select * from ") + procedimiento + QStringLiteral("( "), TCortado, QStringLiteral(" )")),
             L(QStringLiteral("Order By ExAlmacen, ExTalla, ExColor"))},
            {}});
    }
    return c;
}

// Guards both moulds branches on the connection of DMProdu's DataCodigo.
bool MoldesConectados(const EntradaConsulta&) { return DMProdu().DataCodigo.connected(); }

// The twenty columns a word of the moulds search is looked for in, each line its own parameter.
// The moulds database is not ours: its column sizes are unknown, so a word goes in as a long text.
LineaConsulta PalabrasMoldes() {
    LineaConsulta l;
    // The word lines are skipped when T starts with "and", in any case.
    l.Si = [](const EntradaConsulta& e) { return e.T.left(3).compare(QLatin1String("and"), Qt::CaseInsensitive) != 0; };
    l.Genera = [](const EntradaConsulta& e, SentenciaSQL& s) {
        static const char* const columnas[] = {"CODIGO",        "CLIENTE",     "DESCRIPCION",     "PRENSA",       "TIPO_MOLDE",
                                               "CODIGO_MOLDE",  "CODIGO_MARCO", "SALIDAS",        "FORMATO_CLIENTE", "TIERRA",
                                               "CONTRACCION",   "EXPANSION",   "SIST_HIDRAULICO", "LAMINAGOMACHAPA", "PLANO",
                                               "DIMENSIONES",   "ESPESOR",     "PED_MATERIAL",    "MODELO",       "DUREZA"};
        const QStringList palabras = TIBFunciones::SeparaCadena(e.T, QLatin1Char(' '));
        // n counts across all words, so the names stay unique. With two words, InMolde1 to
        // InMolde20 belong to the first and InMolde21 to InMolde40 to the second.
        int n = 0;
        for (const QString& w : palabras) {
            for (int i = 0; i < 20; ++i) {
                const QString nombre = QStringLiteral("InMolde") + QString::number(++n);
                // Each word opens a bracket with "and (", and the twentieth column closes it, so
                // the words are joined with and and the columns with or. Example line: or CLIENTE
                // containing cast( :InMolde2 as varchar( 255 ) ).
                s << (i == 0 ? QStringLiteral("and ( ") : QStringLiteral("or ")) + QLatin1String(columnas[i]) +
                         QStringLiteral(" containing cast( :") + nombre + QStringLiteral(" as varchar( 255 ) )") +
                         (i == 19 ? QStringLiteral(")") : QString());
                // Each word is cut to 255 characters, the length of the cast.
                s.Parametro(nombre, w.left(255));
            }
        }
    };
    return l;
}

ConsultaBusqueda ConsultaMoldes() {
    ConsultaBusqueda c;
    c.Conjunto = kMoldes;
    c.Paginada = false;
    // The shared head ends in a WHERE, so both branches go on with "and".
    const std::vector<LineaConsulta> cabecera{L(QStringLiteral("select * from Codigos")),
                                              L(QStringLiteral(" where Primario is not null"))};
    std::vector<LineaConsulta> l = cabecera;
    l.push_back(PalabrasMoldes());
    // Nothing is built while the moulds database is not connected.
    c.Ramas.push_back(Rama({QStringLiteral("Tabla de Códigos")}, l, {}, MoldesConectados));
    l = cabecera;
    // The CD branch binds T directly, cast like the words.
    l.push_back(L(QStringLiteral("and CD containing cast( "), PrimerosT(255), QStringLiteral(" as varchar( 255 ) )")));
    c.Ramas.push_back(Rama({QStringLiteral("CD")}, l, {}, MoldesConectados));
    return c;
}

// ---- the builders that also act on the window

// The box shows the model of a full textile code, and the search goes on with it.
void CortaCaja(THBUSCARGENERAL& f, EntradaConsulta& e) {
    const QString cortado = CorteTextil(e.T);
    // Nothing changes when textile is off or the text is not a full textile code.
    if (cortado == e.T) return;
    // Both the box and the entry change, so the query and what the user sees agree.
    f.EBuscar->setText(cortado);
    e.T = cortado;
}

// Sales lines of the customer in ClienteBusqueda whose description holds the box's text.
void ExtractoCliente(THBUSCARGENERAL& f, const EntradaConsulta& e) {
    f.MuestraPestana(QStringLiteral("TExtractoVentas"));
    f.ApuntaSGeneral(kExtracto);
    if (RejillaBusqueda* g = f.Rejilla(QStringLiteral("BExtractoVentas"))) {
        // For the customer view, the column at index 2 is hidden and the one at index 6 shown,
        // each only if the grid gives a column there.
        if (TColumn* c = g->Columns.Items(2)) c->SetVisible(false);
        if (TColumn* c = g->Columns.Items(6)) c->SetVisible(true);
    }
    // Row selection is switched on only when the query opened.
    if (f.ConsultaTabla(kExtracto, e, &ConsultaExtractoCliente()))
        if (RejillaBusqueda* g = f.Rejilla(QStringLiteral("BExtractoVentas"))) g->ActivaSeleccionFila();
}

// The fields Cualquiera con Proveedor and Familia run the articles query after the prices detail
// and the extract check. Every other field runs it before them.
bool ConstruyeArticulos(THBUSCARGENERAL& f) {
    EntradaConsulta e = f.Entrada();
    // Only the code field cuts a textile code.
    if (e.Campo == QStringLiteral("Código")) CortaCaja(f, e);
    // For the bar code field, the prices grid's column at index 2 is switched to show and title
    // Barras.
    if (e.Campo == QLatin1String("Barras") && f.Existe(QStringLiteral("BArticulosPrecios")))
        if (RejillaBusqueda* g = f.Rejilla(QStringLiteral("BArticulosPrecios")))
            if (TColumn* c = g->Columns.Items(2)) {
                c->FieldName = QStringLiteral("Barras");
                c->Title.Caption = QStringLiteral("Barras");
                g->RefrescaColumnas();
            }
    const bool propia = e.Campo == QLatin1String("Cualquiera con Proveedor") || e.Campo == QLatin1String("Familia");
    bool abierta = false;
    if (!propia) abierta = f.ConsultaTabla(kArticulos, e);
    // The stock by size and colour of the current article of the prices tab, whatever the field.
    if (Textil())
        if (DetallePrecios* d = DetallePrecios::De(f)) d->CargaTallasColores(true);
    // Extracto Ventas has already run the articles query above. It then shows the customer extract
    // and returns false, whatever the extract did.
    if (e.Campo == QLatin1String("Extracto Ventas")) {
        ExtractoCliente(f, e);
        return false;
    }
    if (propia) abierta = f.ConsultaTabla(kArticulos, e);
    return abierta;
}

bool ConstruyePrecios(THBUSCARGENERAL& f) {
    EntradaConsulta e = f.Entrada();
    // Position 1 is Código, whose textile code is cut.
    if (e.Posicion == 1) CortaCaja(f, e);
    DetallePrecios* d = DetallePrecios::De(f);
    if (e.Posicion == 4) {
        // Position 4 is Barras. The typed bar code goes to the result and to the detail panel now,
        // before any row is chosen.
        f.Resultado.BarrasBusqueda = e.T;
        if (d) d->PonBarras(e.T);
    }
    const bool abierta = f.ConsultaTabla(kPrecios, e);
    // The detail's warehouses reload after every query, whether or not it opened.
    if (d) d->AbreAlmacenes();
    return abierta;
}

bool ConstruyeTallasColores(THBUSCARGENERAL& f) {
    EntradaConsulta e = f.Entrada();
    // The sizes tab's only field is Código, so a full textile code is always cut here.
    if (Textil()) CortaCaja(f, e);
    return f.ConsultaTabla(kTallas, e);
}

// ---- reading the chosen row

QString Texto(fb::DataSet& fila, const char* campo) { return fila.fieldByName(QLatin1String(campo)).asString(); }

// An empty list carries no article: the choice is a cancel.
bool SinFila(THBUSCARGENERAL& f, fb::DataSet& fila) {
    if (!fila.isEmpty()) return false;
    f.NoDevuelve();
    return true;
}

std::vector<ColumnaRejilla> Columnas(std::initializer_list<std::pair<const char*, const char*>> l) {
    std::vector<ColumnaRejilla> r;
    // Titles go in as UTF-8 because some carry accents; field names stay plain Latin-1.
    for (const auto& [titulo, campo] : l) r.push_back({QString::fromUtf8(titulo), QLatin1String(campo), 0, true});
    return r;
}

// ---- tab preparations

void PreparaArticulos(THBUSCARGENERAL& f) {
    QStringList campos{QStringLiteral("Denominación"),       QStringLiteral("Código"),        QStringLiteral("Familia"),
                       QStringLiteral("Denominación Compleja"), QStringLiteral("Referencia"), QStringLiteral("Barras"),
                       QStringLiteral("Extracto Ventas"),    QStringLiteral("Cualquiera con Proveedor")};
    // Tabla de Códigos is offered only when the ceramic moulds option is on.
    if (EsSi(OpModulos().MoldesCeramicosPR)) campos << QStringLiteral("Tabla de Códigos");
    f.PonCampos(campos);
    // IndiceBusqueda picks the starting field by index, and BuscaComplejo can then move it to the
    // complex name.
    f.SeleccionaCampo(static_cast<int>(f.IndiceBusqueda));
    if (EsSi(TAp().BuscaComplejo)) f.SeleccionaCampo(QStringLiteral("Denominación Compleja"));
    f.setWindowTitle(QStringLiteral("Buscar Articulos"));
    f.ApuntaSGeneral(kArticulos);
    f.MuestraPestana(QStringLiteral("TabArticulos"));
    f.Consulta(kArticulos);
}

void PreparaPrecios(THBUSCARGENERAL& f) {
    f.PonCampos({QStringLiteral("Denominación"), QStringLiteral("Código"), QStringLiteral("Cualquiera con Stock"),
                 QStringLiteral("Referencia"), QStringLiteral("Barras"), QStringLiteral("Denominación Compleja")});
    // Starts on Denominación when GastoCC is Si and on Código otherwise.
    f.SeleccionaCampo(EsSi(OpCompras().GastoCC) ? 0 : 1);
    f.setWindowTitle(QStringLiteral("Buscar Articulos"));
    f.ApuntaSGeneral(kPrecios);
    f.MuestraPestana(QStringLiteral("TArticulosPrecios"));
    DetallePrecios* d = DetallePrecios::De(f);
    // DetallePrecios::De may find no panel; the tab then works without its detail.
    if (d) {
        d->PreparaAlmacenes();
        d->PaginaInicial();
    }
    f.Consulta(kPrecios);
    f.CBuscar->setFocus();
}

void PreparaExtracto(THBUSCARGENERAL& f) {
    f.ApuntaSGeneral(kExtracto);
    // No fields are offered: the extract is driven by the request, not by typed text.
    f.PonCampos({});
    f.Consulta(kExtracto);
    f.MuestraPestana(QStringLiteral("TExtractoVentas"));
    if (RejillaBusqueda* g = f.Rejilla(QStringLiteral("BExtractoVentas"))) g->setFocus();
}

void PreparaTallasColores(THBUSCARGENERAL& f) {
    f.PonCampos({QStringLiteral("Código")});
    f.SeleccionaCampo(0);
    f.setWindowTitle(QStringLiteral("Buscar Articulos"));
    f.ApuntaSGeneral(kTallas);
    f.MuestraPestana(QStringLiteral("TabTallasColores"));
    f.CBuscar->setFocus();
}

void PreparaMoldes(THBUSCARGENERAL& f) {
    f.PonCampos({QStringLiteral("Tabla de Códigos"), QStringLiteral("CD")});
    f.SeleccionaCampo(0);
    f.setWindowTitle(QStringLiteral("Buscar Tabla Codigos"));
    // The articles builder has nothing for this entry: it only empties the articles list.
    f.Consulta(kArticulos);
    f.MuestraPestana(QStringLiteral("TabCodigosMoldes"));
}

}  // namespace

void RegistraBusquedasArticulos(CatalogoBusqueda& c) {
    c.Anade(ConsultaArticulos());
    c.Anade(ConsultaPrecios());
    c.Anade(ConsultaExtractoArticulo());
    c.Anade(ConsultaTallasColores());
    c.Anade(ConsultaMoldes());
    // Custom builders are added for three sets; none is added here for the extract or the moulds.
    c.AnadePropio(kArticulos, ConstruyeArticulos);
    c.AnadePropio(kPrecios, ConstruyePrecios);
    c.AnadePropio(kTallas, ConstruyeTallasColores);

    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TabArticulos");
    p.Conjunto = kArticulos;
    p.Rejilla = QStringLiteral("BArticulos");
    p.Columnas = Columnas({{"Código", "CODIGOARTICULOS"},
                           {"Denominación", "DENOMINACION"},
                           {"Familia", "FAMILIA"},
                           {"Barras", "BARRAS"},
                           {"Alias o Barras 2", "BARRAS2"},
                           {"Tárifa 1", "TARIFA1"},
                           {"Referencia", "REFERENCIA"},
                           {"Alternativo 1", "ALTERNATIVO1"},
                           {"Formato", "FORMATO"},
                           {"Color", "COLOR"},
                           {"Calidad", "CALIDAD"}});
    p.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        if (SinFila(f, fila)) return;
        f.Resultado.CodigoBusqueda = Texto(fila, "CodigoArticulos");
        f.Resultado.FamiliaBusqueda = Texto(fila, "Familia");
    };
    p.Prepara = PreparaArticulos;
    c.Anade(p);

    p = PestanaBusqueda();
    p.Pestana = QStringLiteral("TArticulosPrecios");
    p.Conjunto = kPrecios;
    p.Rejilla = QStringLiteral("BArticulosPrecios");
    p.Columnas = Columnas({{"Código", "CODIGOARTICULOS"},
                           {"Denominación", "DENOMINACION"},
                           {"Barras", "BARRAS"},
                           {"Familia", "FAMILIA"},
                           {"Referencia", "REFERENCIA"},
                           {"Alternativo 1", "ALTERNATIVO1"},
                           {"Alias", "ALIAS"}});
    p.SoloLectura = true;
    p.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        if (SinFila(f, fila)) return;
        f.Resultado.CodigoBusqueda = Texto(fila, "CodigoArticulos");
    };
    // The pointer is not kept here; later calls reach the panel through DetallePrecios::De.
    p.AlCrear = [](THBUSCARGENERAL& f) { new DetallePrecios(f); };
    p.Prepara = PreparaPrecios;
    c.Anade(p);

    p = PestanaBusqueda();
    p.Pestana = QStringLiteral("TExtractoVentas");
    p.Conjunto = kExtracto;
    p.Rejilla = QStringLiteral("BExtractoVentas");
    p.Columnas = Columnas({{"Albarán", "ALBARAN"},
                           {"Factura", "FACTURA"},
                           {"Denominación", "DENOMINACION"},
                           {"FechaAlb.", "FECHAALB"},
                           {"FechaFra.", "FECHAFRA"},
                           {"Articulo", "ARTICULO"},
                           {"Nombre Articulo", "NOMBREART"},
                           {"Unid.", "UNIDADES"},
                           {"T", "TARIFA"},
                           {"Dto.", "DESCUENTO"},
                           {"Precio", "PRECIO"}});
    p.Edicion = teConsulta;
    p.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        if (SinFila(f, fila)) return;
        f.Resultado.CodigoBusqueda = Texto(fila, "Articulo");
        // Price and discount go back as numbers through VarToReal, along with the article code.
        f.Resultado.PrecioBusqueda = TIBFunciones::VarToReal(fila.fieldByName(QStringLiteral("Precio")).value());
        f.Resultado.DescuentoBusqueda = TIBFunciones::VarToReal(fila.fieldByName(QStringLiteral("Descuento")).value());
    };
    p.Prepara = PreparaExtracto;
    c.Anade(p);

    p = PestanaBusqueda();
    p.Pestana = QStringLiteral("TabTallasColores");
    p.Conjunto = kTallas;
    p.Rejilla = QStringLiteral("BTallasColores");
    p.Columnas = Columnas({{"", "EXALMACEN"}, {"", "EXARTICULO"}, {"", "EXTALLA"}, {"", "EXCOLOR"}, {"", "EXUNIDADES"}});
    p.DobleClic = DobleClicRejilla::Nada;  // the sizes list returns no choice
    p.Prepara = PreparaTallasColores;
    c.Anade(p);

    p = PestanaBusqueda();
    p.Pestana = QStringLiteral("TabCodigosMoldes");
    p.Conjunto = kMoldes;
    p.Rejilla = QStringLiteral("BCodigosMoldes");
    p.Columnas = Columnas(
        {{"Código", "CODIGO"}, {"Id_Cliente", "ID_CLIENTE"}, {"Cliente", "CLIENTE"}, {"Descripción", "DESCRIPCION"}});
    p.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        if (SinFila(f, fila)) return;
        // The mould code fills both MoldeBusqueda and CodigoBusqueda.
        f.Resultado.MoldeBusqueda = Texto(fila, "Codigo");
        f.Resultado.CodigoBusqueda = Texto(fila, "Codigo");
    };
    p.Prepara = PreparaMoldes;
    c.Anade(p);
}
