// The master files and code tables of the generic search: customers, suppliers, accounts, payment
// methods, agents, cost centres, zones, currencies, carriers, warehouses, customer references,
// vehicles, family rates, formats, colours, qualities, alternative codes, locations and pictures.
// For each its query (lines by search field), its grid's columns, what Enter returns and how its
// tab is prepared.
#include <QLatin1String>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

using namespace valores;
using condiciones::PeriodoAntes2008;
using condiciones::SRecortadoNoVacio;
using condiciones::TNoVacio;

// ---- lines and branches

RamaConsulta Rama(std::vector<int> posiciones, std::vector<LineaConsulta> lineas,
                  std::vector<std::pair<QString, ValorConsulta>> parametros = {}, CondicionConsulta si = {}) {
    // Fills a branch of a query: Posiciones lists the search-field positions it answers, Si an
    // optional condition, Lineas the SQL lines in order, and Parametros the named parameters bound
    // alongside the lines' own values. The parameters and the condition default to empty.
    RamaConsulta r;
    r.Posiciones = std::move(posiciones);
    r.Si = std::move(si);
    r.Lineas = std::move(lineas);
    r.Parametros = std::move(parametros);
    return r;
}

// A line that takes the same value twice (a name searched in two columns); each occurrence is its
// own parameter, named here so that it never meets the builder's numbered ones.
LineaConsulta Doble(CondicionConsulta si, const QString& a, const QString& b, const QString& tras, ValorConsulta valor) {
    LineaConsulta l;
    l.Si = std::move(si);
    // The generator adds one text of the form a + ":InDoble1" + b + ":InDoble2" + tras and binds
    // both names to valor(e), so valor runs twice. With Cabe the length check therefore runs once
    // per occurrence. For customers this yields " and ( Denominacion ... containing :InDoble1 or
    // NombreComercial ... Containing :InDoble2 ) ".
    l.Genera = [a, b, tras, valor](const EntradaConsulta& e, SentenciaSQL& s) {
        s << a + QStringLiteral(":InDoble1") + b + QStringLiteral(":InDoble2") + tras;
        s.Parametro(QStringLiteral("InDoble1"), valor(e));
        s.Parametro(QStringLiteral("InDoble2"), valor(e));
    };
    return l;
}

// Compares the period as text, so "2008" > "2007" holds and "2007" does not. Unlike
// PeriodoDesde2008 below, it does not go through PeriodoAntes2008.
bool PeriodoDespues2007(const EntradaConsulta&) { return TAp().Periodo > QStringLiteral("2007"); }
bool PeriodoDesde2008(const EntradaConsulta& e) { return !PeriodoAntes2008(e); }
// Estandar and Laboratorio test EdicionCompleta for exactly 0 and 1; any other value satisfies
// neither, so lines guarded by either are left out.
bool Estandar(const EntradaConsulta&) { return TAp().EdicionCompleta == 0; }
bool Laboratorio(const EntradaConsulta&) { return TAp().EdicionCompleta == 1; }

// A typed text longer than the column it is matched against: no row can hold it and the server
// refuses the parameter, so the search says so itself.
ValorConsulta Cabe(int ancho, ValorConsulta valor = TextoT) {
    // Wraps another value: it evaluates it, compares its text length with ancho and throws
    // ErrorBusqueda naming the entry's field. With Cabe(9) a typed "4300000001" (10 characters)
    // throws before the query runs, while "430000001" passes through unchanged.
    return [ancho, valor](const EntradaConsulta& e) {
        fb::Value v = valor(e);
        if (v.asString().size() > ancho)
            throw ErrorBusqueda(QStringLiteral("Texto demasiado largo para buscar por \"%1\" ...").arg(e.Campo));
        return v;
    };
}
// The text fits a column of that width.
CondicionConsulta CabeEn(int ancho) {
    // Unlike Cabe, this is a condition: an over-long text leaves the guarded line out of the query
    // instead of stopping the search.
    return [ancho](const EntradaConsulta& e) { return e.T.size() <= ancho; };
}

// Customers and suppliers: a year before the new chart of accounts hides its rows, a later year
// hides the old chart's.
void LineasPlanGeneral(std::vector<LineaConsulta>& l) {
    // Both lines are appended after whatever the caller has already built and before its Order By,
    // so callers must call this before pushing their ordering line.
    l.push_back(Si(PeriodoAntes2008, L(QStringLiteral("  and TrimM( PlanGeneral ) <> 'N'"))));
    l.push_back(Si(PeriodoDespues2007, L(QStringLiteral("  and TrimM( PlanGeneral ) <> 'V'"))));
}

// ---- reading the chosen row

QString Texto(fb::DataSet& fila, const char* campo) { return fila.fieldByName(QLatin1String(campo)).asString(); }
// The column's text is read through Texto and converted with TIBFunciones::TextoToEntero rather
// than read as an integer field.
int Entero(fb::DataSet& fila, const char* campo) { return TIBFunciones::TextoToEntero(Texto(fila, campo)); }

// Titles are UTF-8 literals because several carry accents ("Código"); field names are plain ASCII
// and are passed in upper case by the callers.
ColumnaRejilla C(const char* titulo, const char* campo) { return ColumnaRejilla{QString::fromUtf8(titulo), QLatin1String(campo)}; }

// Builds the field lists shown in a tab's search box from UTF-8 literals, for the same reason as
// the grid titles.
QStringList Campos(std::initializer_list<const char*> textos) {
    QStringList l;
    for (const char* t : textos) l << QString::fromUtf8(t);
    return l;
}

// ---- customers and suppliers

ConsultaBusqueda ConsultaClientes() {
    // The six branches differ only in their WHERE line and ORDER BY. Each appends the same Visible
    // filter and the chart-of-accounts lines after the search condition.
    const QString cabeza = QStringLiteral(
        "select CodigoCuentas, Tarifa, Denominacion, Nif, NombreComercial, Codigo, Telefono, Movil, Direccion from "
        "VClientes");
    const QString nombre = QStringLiteral(" and ( Denominacion collate ES_ES_CI_AI containing ");
    const QString comercial = QStringLiteral(" or NombreComercial collate ES_ES_CI_AI Containing ");
    // The name line is guarded by SRecortadoNoVacio, so an empty or blank text drops it and the
    // branch lists every visible customer in the chosen order. The text is limited to 40
    // characters through Cabe(40, TextoS).
    auto porNombre = [&](const QString& primera, const QString& orden) {
        std::vector<LineaConsulta> l{L(cabeza), L(primera), Doble(SRecortadoNoVacio, nombre, comercial, QStringLiteral(" ) "), Cabe(40, TextoS)),
                                     L(QStringLiteral("and TrimM( Visible ) <> 'No'"))};
        LineasPlanGeneral(l);
        l.push_back(L(orden));
        return l;
    };
    // For the NIF, code and account branches the typed value is bound directly on the given line.
    // Code and account use ">=", so the grid starts at the typed value rather than filtering to
    // it.
    auto porValor = [&](const QString& linea, ValorConsulta valor, const QString& orden) {
        std::vector<LineaConsulta> l{L(cabeza), L(QStringLiteral("where Z(Codigo) > 0")), L(linea, std::move(valor)),
                                     L(QStringLiteral("  and TrimM( Visible ) <> 'No'"))};
        LineasPlanGeneral(l);
        l.push_back(L(orden));
        return l;
    };
    // Phone and mobile are matched with the same text through Doble, limited to 15 characters. As
    // with the name, a blank text lists all visible customers.
    std::vector<LineaConsulta> telefono{
        L(cabeza), L(QStringLiteral("where Z(Codigo) > 0")),
        Doble(SRecortadoNoVacio, QStringLiteral(" and ( Telefono containing "), QStringLiteral(" or Movil Containing "),
              QStringLiteral(" ) "), Cabe(15, TextoS)),
        L(QStringLiteral("and TrimM( Visible ) <> 'No'"))};
    LineasPlanGeneral(telefono);
    telefono.push_back(L(QStringLiteral("Order By NombreComercial")));

    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XClientes");
    // Positions 0 to 5 follow the fields the TClientes tab offers: Denominación, Nombre Comercial,
    // Teléfono, Nif, Código, Contable. The first two branches run the same filter and differ only
    // in their ordering.
    c.Ramas = {
        Rama({0}, porNombre(QStringLiteral("where Z(Codigo) > 0 "), QStringLiteral("Order By Denominacion"))),
        Rama({1}, porNombre(QStringLiteral("where Z(Codigo) > 0"), QStringLiteral("Order By NombreComercial"))),
        Rama({2}, telefono),
        Rama({3}, porValor(QStringLiteral("  and Nif Containing "), Cabe(15), QStringLiteral("Order By Nif"))),
        Rama({4}, porValor(QStringLiteral("  and Codigo >= "), EnteroT, QStringLiteral("Order By Codigo"))),
        Rama({5}, porValor(QStringLiteral("  and CodigoCuentas >= "), Cabe(9), QStringLiteral("Order By CodigoCuentas"))),
    };
    return c;
}

ConsultaBusqueda ConsultaProveedores() {
    // Same shape as the customer query, but over VProveedores and with five positions:
    // Denominación, Nombre Comercial, Nif, Código, Contable, matching the TProveedores tab.
    const QString cabeza =
        QStringLiteral("select CodigoCuentas, Denominacion, Nif, NombreComercial, Codigo, Telefono, Fax from VProveedores");
    const QString donde = QStringLiteral("where Z(Codigo) > 0");
    const QString visible = QStringLiteral("  and TrimM( Visible ) <> 'No'");
    auto nombre = [] {
        return Doble(SRecortadoNoVacio, QStringLiteral(" and ( Denominacion collate ES_ES_CI_AI containing "),
                     QStringLiteral(" or NombreComercial collate ES_ES_CI_AI Containing "), QStringLiteral(" ) "),
                     Cabe(40, TextoS));
    };

    std::vector<LineaConsulta> r0{L(cabeza), L(donde), nombre(), L(visible)};
    LineasPlanGeneral(r0);
    r0.push_back(L(QStringLiteral("Order By Denominacion")));

    // Branches r1 and r3 do not call LineasPlanGeneral, so rows of both charts of accounts appear
    // when searching by trade name or by code.
    std::vector<LineaConsulta> r1{L(cabeza), L(donde), L(visible), nombre(), L(QStringLiteral("Order By NombreComercial"))};

    std::vector<LineaConsulta> r2{L(cabeza), L(donde), L(QStringLiteral("  and Nif Containing "), Cabe(15)), L(visible)};
    LineasPlanGeneral(r2);
    r2.push_back(L(QStringLiteral("Order By Nif")));

    std::vector<LineaConsulta> r3{L(cabeza), L(donde), L(QStringLiteral("  and Codigo >= "), EnteroT), L(visible),
                                  L(QStringLiteral("Order By Codigo"))};

    std::vector<LineaConsulta> r4{L(cabeza), L(donde), L(QStringLiteral("  and CodigoCuentas >= "), Cabe(9)), L(visible)};
    LineasPlanGeneral(r4);
    r4.push_back(L(QStringLiteral("Order By CodigoCuentas")));

    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XProveedores");
    c.Ramas = {Rama({0}, r0), Rama({1}, r1), Rama({2}, r2), Rama({3}, r3), Rama({4}, r4)};
    return c;
}

// ---- accounts (kinds 8 and 44)

ConsultaBusqueda ConsultaCuentas() {
    // Appends the filters shared by both account branches in a fixed order: the Visible test in
    // the standard edition, the non-obsolete test, the laboratory's own range line, the kind-44
    // prefix '465', the chart filters and finally the ordering.
    const auto finales = [](std::vector<LineaConsulta>& l, const QString& laboratorio, const QString& orden) {
        l.push_back(Si(Estandar, L(QStringLiteral("  and TrimM(Visible) <> 'No'"))));
        l.push_back(L(QStringLiteral("  and TrimM(Obsoleto) <> 'Si'")));
        l.push_back(Si(Laboratorio, L(laboratorio)));
        l.push_back(L(QStringLiteral("and TrimM( Visible ) <> 'No'")));
        // Under kind 44 only accounts whose code starts with 465 are listed; kind 8 has no prefix
        // restriction.
        l.push_back(Si(condiciones::Tipo({44}), L(QStringLiteral("  and CodigoCuentas starting with '465'"))));
        l.push_back(Si(PeriodoAntes2008, L(QStringLiteral("  and TrimM( PlanGeneral ) <> 'N'"))));
        l.push_back(Si(PeriodoDesde2008, L(QStringLiteral("  and TrimM( PlanGeneral ) <> 'V'"))));
        l.push_back(L(orden));
    };
    const QString cabeza = QStringLiteral("select CodigoCuentas, Denominacion, Masa, Gasto, Nif, NombreComercial from Cuentas");

    // One typed text is matched against name, code, NIF and trade name at once. The four named
    // parameters are bound from it by the branch's Parametros below, each with its own width.
    std::vector<LineaConsulta> r0{
        L(cabeza), L(QStringLiteral("where (    Denominacion collate ES_ES_CI_AI Containing :InDenominacion ")),
        L(QStringLiteral("        or cast( CodigoCuentas as varchar(50) ) Containing :InCodigo ")),
        L(QStringLiteral("        or cast( Nif as varchar(50) ) Containing :InNif ")),
        L(QStringLiteral("        or NombreComercial collate ES_ES_CI_AI Containing :InNombreComercial ) "))};
    // In the laboratory edition the by-name branch keeps codes below '9', while the by-code branch
    // below allows up to '9' itself.
    finales(r0, QStringLiteral("  and CodigoCuentas < '9'"), QStringLiteral("Order By Denominacion"));

    // By code the typed text, at most 9 characters, is the lower bound of CodigoCuentas, so the
    // grid starts at the first account not below it.
    std::vector<LineaConsulta> r1{L(cabeza), L(QStringLiteral("where CodigoCuentas >= "), Cabe(9))};
    finales(r1, QStringLiteral("  and CodigoCuentas <= '9'"), QStringLiteral("Order By CodigoCuentas"));

    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XCuentas");
    // Position 0 is Denominación and position 1 Código, matching the nombreCodigo fields of the
    // TabCuentas tab.
    c.Ramas = {Rama({0}, r0,
                    {{QStringLiteral("InDenominacion"), Cabe(40)},
                     {QStringLiteral("InCodigo"), PrimerosT(9)},
                     {QStringLiteral("InNif"), Cabe(50)},
                     {QStringLiteral("InNombreComercial"), PrimerosT(20)}}),
               Rama({1}, r1)};
    return c;
}

// ---- code tables: position 0 by name, 1 by code

// The code columns of these tables are whole numbers: a code typed with letters gets the search's
// own message instead of a conversion error of the server.
ConsultaBusqueda TablaCodigos(const QString& conjunto, const QString& cabeza, const QString& codigo,
                              ValorConsulta valorCodigo, const QStringList& ambas = {}) {
    // Every one of these tables holds names of 50.
    std::vector<LineaConsulta> r0{L(cabeza), L(QStringLiteral("where Denominacion >= "), Cabe(50))};
    // valorCodigo decides how the typed code is converted (NumeroT or EnteroT in this file). Lines
    // in ambas are appended to both branches after the WHERE and before the ordering, so they must
    // start with "and".
    std::vector<LineaConsulta> r1{L(cabeza), L(QStringLiteral("where ") + codigo + QStringLiteral(" >= "), valorCodigo)};
    for (const QString& a : ambas) {
        r0.push_back(L(a));
        r1.push_back(L(a));
    }
    // Both branches use ">=" rather than a containment match, so the grid lists from the typed
    // name or code onwards in that same order.
    r0.push_back(L(QStringLiteral("Order By Denominacion")));
    r1.push_back(L(QStringLiteral("Order By ") + codigo));
    ConsultaBusqueda c;
    c.Conjunto = conjunto;
    c.Ramas = {Rama({0}, r0), Rama({1}, r1)};
    return c;
}

// The WHERE with the Visible test sits in the shared head, which is why both search lines start
// with "and".
ConsultaBusqueda ConsultaFormasPago() {
    // The FROM on a line of its own, where the pager looks for it.
    const std::vector<LineaConsulta> cabeza{L(QStringLiteral("select CodigoFormasPago, Denominacion, Dia01, Tanto01,")),
                                            L(QStringLiteral("       Dia02, Tanto02, Dia03, Tanto03")),
                                            L(QStringLiteral("  from FormasPago")),
                                            L(QStringLiteral(" where TrimM( Visible ) <> 'No' "))};
    std::vector<LineaConsulta> r0 = cabeza, r1 = cabeza;
    // Guarded by TNoVacio: with an empty text the condition is dropped and every visible payment
    // method is listed. The name may be up to 100 characters.
    r0.push_back(Si(TNoVacio, L(QStringLiteral("and Denominacion collate ES_ES_CI_AI containing "), Cabe(100))));
    r0.push_back(L(QStringLiteral("Order By Denominacion")));
    r1.push_back(Si(TNoVacio, L(QStringLiteral("and CodigoFormasPago >= "), NumeroT)));
    r1.push_back(L(QStringLiteral("Order By CodigoFormasPago")));
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XFormasPago");
    c.Ramas = {Rama({0}, r0), Rama({1}, r1)};
    return c;
}

// ---- customer references (kind 19)

fb::Value FiltroCliente(const EntradaConsulta& e) {
    // The customer filter is an integer stored in the request; zero means no filter, which
    // HayFiltroCliente turns into leaving the line out.
    return fb::Value(static_cast<qint64>(e.Peticion.FiltroClienteBusqueda));
}
bool HayFiltroCliente(const EntradaConsulta& e) { return e.Peticion.FiltroClienteBusqueda != 0; }

ConsultaBusqueda ConsultaReferencias() {
    // A single text is matched four ways at once: the reference's name, its customer code, its own
    // code and the customer's name through the join with VClientes. Rows without a customer are
    // excluded by the Z(RE.Cliente) <> 0 line.
    const std::vector<LineaConsulta> lineas{
        L(QStringLiteral("select Re.CodigoReferenciasClientes, Re.Cliente, Re.Denominacion, Re.Movil,")),
        L(QStringLiteral("       Re.Responsable, Re.Ubicacion1, Re.Ubicacion2, Re.Precio")),
        L(QStringLiteral("       from ReferenciasClientes RE, VClientes VC")),
        L(QStringLiteral("where ( Re.Denominacion collate ES_ES_CI_AI containing :InDenReferencia or")),
        L(QStringLiteral("        Re.Cliente = :InCodCliente or")),
        L(QStringLiteral("        Re.CodigoReferenciasClientes = :InCodReferencia or")),
        L(QStringLiteral("        VC.Denominacion collate ES_ES_CI_AI containing :InDenCliente )")),
        L(QStringLiteral("  and Z(RE.Cliente) <> 0")),
        L(QStringLiteral("  and Z(RE.Cliente) = VC.Codigo")),
        Si(HayFiltroCliente, L(QStringLiteral("and Re.Cliente = "), FiltroCliente)),
        L(QStringLiteral("Order By Re.Denominacion"))};
    const std::vector<std::pair<QString, ValorConsulta>> parametros{{QStringLiteral("InDenReferencia"), Cabe(40)},
                                                                    {QStringLiteral("InCodCliente"), EnteroT},
                                                                    {QStringLiteral("InCodReferencia"), EnteroT},
                                                                    {QStringLiteral("InDenCliente"), Cabe(40)}};
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XReferenciasClientes");
    // Both field positions use the same branch, so choosing Denominación or Código in this tab
    // runs the same combined query.
    c.Ramas = {Rama({0, 1}, lineas, parametros)};
    return c;
}

// ---- vehicles (kind 37)

ConsultaBusqueda ConsultaVehiculos() {
    const QString cabeza = QStringLiteral("select * from Vehiculo");
    // Each simple vehicle branch is the head, one WHERE line bound to the typed value, and an
    // ordering line.
    auto una = [&](const QString& donde, ValorConsulta valor, const QString& orden) {
        return std::vector<LineaConsulta>{L(cabeza), L(donde, std::move(valor)), L(orden)};
    };
    const QString porFlota = QStringLiteral("Order By CodigoFlota");
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XVehiculo");
    // The alternatives of the plate search are one group, so that the pager's range holds for all.
    c.Ramas = {
        Rama({0}, {L(cabeza), L(QStringLiteral("where ( TrimM(Matricula) containing "), Cabe(255)),
                   L(QStringLiteral("   or TrimM(NombreCliente) collate ES_ES_CI_AI containing "), Cabe(255)),
                   L(QStringLiteral("   or TrimM(Denominacion) collate ES_ES_CI_AI containing "), Cabe(255),
                     QStringLiteral(" )")),
                   L(QStringLiteral("Order By Matricula"))}),
        Rama({1}, una(QStringLiteral("where TrimM(Denominacion) collate ES_ES_CI_AI containing "), Cabe(255),
                      QStringLiteral("Order By Denominacion"))),
        Rama({2}, una(QStringLiteral("where CodigoFlota >= "), NumeroT, porFlota)),
        Rama({3}, una(QStringLiteral("where z(Cliente) = "), NumeroT, porFlota)),
        Rama({4}, una(QStringLiteral("where Bastidor containing "), Cabe(20), porFlota)),
        Rama({5}, una(QStringLiteral("where NombreCliente collate ES_ES_CI_AI containing "), Cabe(50), porFlota)),
        Rama({6}, una(QStringLiteral("where Proveedor containing "), Cabe(30), porFlota)),
        Rama({7}, una(QStringLiteral("where OtroCliente collate ES_ES_CI_AI containing "), Cabe(50), porFlota)),
    };
    return c;
}

// ---- family rates: kind 16 (with the supplier) and kind 15

ConsultaBusqueda ConsultaTarifasFamilia() {
    const std::vector<LineaConsulta> cabeza{
        L(QStringLiteral("select Familia, Proveedor, Denominacion, PrecioUC, PrecioT1, PrecioT2, ")),
        L(QStringLiteral("       PrecioT3, PrecioT4, PrecioT5, PrecioT6, PrecioT7, PrecioT8 ")),
        L(QStringLiteral("from TarifasFamilia"))};
    // Copies the three head lines and adds one WHERE line and its ordering, so the branches share
    // no lines.
    auto con = [&](const QString& donde, ValorConsulta valor, const QString& orden) {
        std::vector<LineaConsulta> l = cabeza;
        l.push_back(L(donde, std::move(valor)));
        l.push_back(L(orden));
        return l;
    };
    const auto familia = con(QStringLiteral("where Familia >= "), Cabe(20), QStringLiteral("Order By Familia"));
    const auto nombre = con(QStringLiteral("where Denominacion >= "), Cabe(30), QStringLiteral("Order By Denominacion"));
    // The two conditions are complementary, so for any kind exactly one set of branches applies,
    // even though position 0 and position 1 each appear twice.
    const CondicionConsulta tipo16 = condiciones::Tipo({16});
    const CondicionConsulta otro = [](const EntradaConsulta& e) { return e.Tipo != 16; };
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XTarifasFamilia");
    c.Ramas = {
        Rama({0}, con(QStringLiteral("where Proveedor = "), EnteroT, QStringLiteral("Order By Familia")), {}, tipo16),
        Rama({1}, familia, {}, tipo16),
        Rama({2}, nombre, {}, tipo16),
        // Kind 15 searches by name on its first field ("Familia") and by family on its second.
        Rama({0}, nombre, {}, otro),
        Rama({1}, familia, {}, otro),
    };
    return c;
}

// ---- formats, colours and qualities

ConsultaBusqueda ConsultaAtributo(const QString& conjunto, const QString& atributo) {
    // The head selects the code and the named attribute from the view named "V" followed by the
    // attribute, for example VColor for "Color".
    const std::vector<LineaConsulta> cabeza{L(QStringLiteral("select Codigo, ") + atributo),
                                            L(QStringLiteral("from V") + atributo)};
    std::vector<LineaConsulta> r0 = cabeza, r1 = cabeza;
    const QString contiene = QStringLiteral("   or Codigo CONTAINING ");
    // Codes hold 10 characters and names 50. Each group of alternatives is parenthesised so that
    // the pager's range holds for all of them; a text no code can contain drops the code's.
    if (atributo == QLatin1String("Calidad")) {
        // For Calidad, position 0 lists codes from the typed one onwards or containing it, each
        // alternative bound separately and limited to 10 characters. Position 1 searches the
        // quality's name.
        r0.push_back(L(QStringLiteral("where ( Codigo >= "), Cabe(10)));
        r0.push_back(L(contiene, Cabe(10), QStringLiteral(" )")));
        r1.push_back(L(QStringLiteral("where Calidad CONTAINING "), Cabe(50)));
    } else {
        // For Formato and Color, position 0 is a plain ">=" on the code. Position 1 opens a
        // parenthesised group on the attribute's name that the line after the alternatives closes.
        r0.push_back(L(QStringLiteral("where Codigo >= "), Cabe(10)));
        r1.push_back(L(QStringLiteral("where ( ") + atributo + QStringLiteral(" CONTAINING "), Cabe(50)));
        if (atributo == QLatin1String("Color")) r1.push_back(Si(CabeEn(10), L(contiene, TextoT)));
        // With "azul marino claro" (17 characters) CabeEn(10) fails, so the query becomes "where (
        // Color CONTAINING :p )" and Cabe(10) is never reached for the code.
        r1.push_back(Si(CabeEn(10), L(contiene, TextoT)));
        r1.push_back(L(QStringLiteral("   )")));
    }
    r0.push_back(L(QStringLiteral("Order By Codigo")));
    r1.push_back(L(QStringLiteral("Order By ") + atributo));
    ConsultaBusqueda c;
    c.Conjunto = conjunto;
    c.Ramas = {Rama({0}, r0), Rama({1}, r1)};
    return c;
}

// ---- alternative codes, locations, pictures

fb::Value FiltroArticulo(const EntradaConsulta& e) { return fb::Value(e.Peticion.FiltroArticuloBusqueda.texto()); }
bool HayFiltroArticulo(const EntradaConsulta& e) { return !e.Peticion.FiltroArticuloBusqueda.texto().isEmpty(); }

ConsultaBusqueda ConsultaMultiCodigo() {
    const QString cabeza = QStringLiteral("select * from MultiCodigos");
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XMultiCodigo");
    // The table names its description Descripcion: the second field searches that column.
    c.Ramas = {Rama({0}, {L(cabeza), L(QStringLiteral("where Referencia Containing "), Cabe(30)),
                          Si(HayFiltroArticulo, L(QStringLiteral("and Articulo = "), FiltroArticulo)),
                          L(QStringLiteral("Order By Referencia"))}),
               Rama({1}, {L(cabeza), L(QStringLiteral("where Descripcion Containing "), Cabe(30)),
                          L(QStringLiteral("Order By Descripcion"))})};
    return c;
}

ConsultaBusqueda ConsultaUbicacion() {
    // Locations are joined to articles through the "junta" line. The WHERE on the typed value
    // comes first, so the join condition must start with "and".
    const QString cabeza = QStringLiteral(
        "select Ub.Primario, Ub.CodigoUbicacion, Ub.Articulo, Ub.Unidades, Ar.Denominacion from Ubicaciones ub, "
        "Articulos Ar");
    const QString junta = QStringLiteral("  and Ar.CodigoArticulos = Ub.Articulo");
    const QString orden = QStringLiteral("Order By Ub.CodigoUbicacion");
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XUbicacion");
    // Position 0 matches an exact article code of up to 20 characters; position 1 lists locations
    // from the typed code onwards. Both are ordered by location code.
    c.Ramas = {Rama({0}, {L(cabeza), L(QStringLiteral("where Ub.Articulo = "), Cabe(20)), L(junta), L(orden)}),
               Rama({1}, {L(cabeza), L(QStringLiteral("where Ub.CodigoUbicacion >= "), Cabe(30)), L(junta), L(orden)})};
    return c;
}

ConsultaBusqueda ConsultaGraficos() {
    const QString cabeza = QStringLiteral("select * from Graficos");
    // Each branch matches one column by containment, with the width given for that column.
    auto una = [&](const QString& columna, int ancho) {
        return std::vector<LineaConsulta>{L(cabeza), L(QStringLiteral("where ") + columna + QStringLiteral(" containing "), Cabe(ancho)),
                                          L(QStringLiteral("Order By ") + columna)};
    };
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XGraficos");
    // Positions 0 to 2 follow the TBGraficos fields Descripción, Carpeta and SubCarpeta, which are
    // the grid's titles for Descripcion, ClaseA and ClaseB.
    c.Ramas = {Rama({0}, una(QStringLiteral("Descripcion"), 100)), Rama({1}, una(QStringLiteral("ClaseA"), 20)),
               Rama({2}, una(QStringLiteral("ClaseB"), 20))};
    return c;
}

// ---- the tabs

// A tab whose preparation is only the common steps.
AccionVentana PreparaSimple(const QString& pestana, const QStringList& campos, int inicial, const QString& titulo) {
    // The lambda captures its arguments by value, so the action keeps working after the lists and
    // strings passed here are gone.
    return [=](THBUSCARGENERAL& f) { f.PreparaComun(pestana, campos, inicial, titulo); };
}

// Enter returns the row's code as EnteroBusqueda.
AccionRejilla DevuelveEntero(const char* campo) {
    // The row's column is read as text and converted through Entero.
    return [campo](THBUSCARGENERAL& f, fb::DataSet& fila) { f.Resultado.EnteroBusqueda = Entero(fila, campo); };
}

// Bundles a tab's names, grid columns, Enter action and preparation. Conjunto must equal the name
// a query was registered under in RegistraBusquedasMaestros for the tab to find its data. Edition
// defaults to tePorTabs.
PestanaBusqueda Pestana(const QString& pestana, const QString& conjunto, const QString& rejilla,
                        std::vector<ColumnaRejilla> columnas, AccionRejilla devuelve, AccionVentana prepara,
                        TTipoEdicion edicion = tePorTabs) {
    PestanaBusqueda p;
    p.Pestana = pestana;
    p.Conjunto = conjunto;
    p.Rejilla = rejilla;
    p.Columnas = std::move(columnas);
    p.Edicion = edicion;
    p.Devuelve = std::move(devuelve);
    p.Prepara = std::move(prepara);
    return p;
}

void RegistraPestanas(CatalogoBusqueda& c) {
    // Shared by every tab whose query follows the TablaCodigos or accounts layout, with position 0
    // by name and 1 by code.
    const QStringList nombreCodigo = Campos({"Denominación", "Código"});

    // The six search fields here must stay in the order of the six branches of ConsultaClientes.
    c.Anade(Pestana(
        QStringLiteral("TClientes"), QStringLiteral("XClientes"), QStringLiteral("BClientes"),
        {C("Código", "CODIGO"), C("Denominación", "DENOMINACION"), C("T", "TARIFA"), C("Nombre Comercial", "NOMBRECOMERCIAL"),
         C("Teléfono", "TELEFONO"), C("Movil", "MOVIL"), C("Contable", "CODIGOCUENTAS"), C("Dirección", "DIRECCION"),
         C("", "NIF")},
        [](THBUSCARGENERAL& f, fb::DataSet& fila) {
            // The tab exists for kind 0 only; under another kind Enter returns nothing.
            if (f.Peticion.TipoBusqueda != 0) return f.NoDevuelve();
            // Enter returns both the account code and the customer code.
            f.Resultado.CuentaBusqueda = Texto(fila, "CodigoCuentas");
            f.Resultado.ClienteBusqueda = Entero(fila, "Codigo");
        },
        PreparaSimple(QStringLiteral("TClientes"),
                      Campos({"Denominación", "Nombre Comercial", "Teléfono", "Nif", "Código", "Contable"}), 0,
                      QStringLiteral("Buscar Clientes"))));

    c.Anade(Pestana(
        QStringLiteral("TProveedores"), QStringLiteral("XProveedores"), QStringLiteral("BProveedores"),
        {C("Código", "CODIGO"), C("Denominación", "DENOMINACION"), C("Nombre Comercial", "NOMBRECOMERCIAL"),
         C("Teléfono", "TELEFONO"), C("Fax", "FAX"), C("Contable", "CODIGOCUENTAS"), C("", "NIF")},
        [](THBUSCARGENERAL& f, fb::DataSet& fila) {
            // Only kind 3 returns a supplier; any other kind leaves the result empty. The code is
            // read directly as an integer field here, not through Entero.
            if (f.Peticion.TipoBusqueda != 3) return f.NoDevuelve();
            f.Resultado.CuentaBusqueda = Texto(fila, "CodigoCuentas");
            f.Resultado.ProveedorBusqueda = fila.fieldByName(QStringLiteral("Codigo")).asInteger();
        },
        PreparaSimple(QStringLiteral("TProveedores"),
                      Campos({"Denominación", "Nombre Comercial", "Nif", "Código", "Contable"}), 0,
                      QStringLiteral("Buscar Proveedores"))));

    c.Anade(Pestana(
        QStringLiteral("TabCuentas"), QStringLiteral("XCuentas"), QStringLiteral("BCuentas"),
        {C("Código", "CODIGOCUENTAS"), C("Denominación", "DENOMINACION"), C("Nif/Cif", "NIF"), C("Masa", "MASA"),
         C("Gasto", "GASTO"), C("Comercial", "NOMBRECOMERCIAL")},
        [](THBUSCARGENERAL& f, fb::DataSet& fila) {
            // The account code goes into both CuentaBusqueda and CodigoCuentasBusqueda, so callers
            // reading either get the same value.
            const QString cuenta = Texto(fila, "CodigoCuentas");
            f.Resultado.CuentaBusqueda = cuenta;
            f.Resultado.CodigoCuentasBusqueda = cuenta;
        },
        [nombreCodigo](THBUSCARGENERAL& f) {
            // Starts on the field given by f.IndiceBusqueda instead of a fixed 0, so the caller
            // chooses whether the search opens by name or by code.
            f.PreparaComun(QStringLiteral("TabCuentas"), nombreCodigo, f.IndiceBusqueda, QStringLiteral("Buscar Cuentas"));
        }));

    // Keeps the default tePorTabs edition, unlike the other code tables, which use teConsulta.
    c.Anade(Pestana(QStringLiteral("TFormasPago"), QStringLiteral("XFormasPago"), QStringLiteral("BFormasPago"),
                    {C("Código", "CODIGOFORMASPAGO"), C("Denominación", "DENOMINACION"), C("Dia 01", "DIA01"),
                     C("Tanto 01", "TANTO01"), C("Dia 02", "DIA02"), C("Tanto 02", "TANTO02"), C("Dia 03", "DIA03"),
                     C("Tanto 03", "TANTO03")},
                    DevuelveEntero("CodigoFormasPago"),
                    PreparaSimple(QStringLiteral("TFormasPago"), nombreCodigo, 0, QStringLiteral("Buscar Formas de Pago"))));

    c.Anade(Pestana(
        QStringLiteral("TRepresentantes"), QStringLiteral("XRepresentantes"), QStringLiteral("BRepresentantes"),
        {C("Código", "CODIGOREPRESENTANTES"), C("Denominación", "DENOMINACION"), C("Teléfono", "TELEFONO"),
         C("Móvil", "MOVIL"), C("Fax", "FAX"), C("EMail", "EMAIL"), C("Web", "WEB")},
        [](THBUSCARGENERAL& f, fb::DataSet& fila) {
            // Agents are the operators of the laboratory: the same code serves both.
            const int codigo = Entero(fila, "CodigoRepresentantes");
            f.Resultado.EnteroBusqueda = codigo;
            f.Resultado.OperarioBusqueda = codigo;
        },
        [nombreCodigo](THBUSCARGENERAL& f) {
            // Kind 53 changes only the window's title; the query and the returned codes are the
            // same as for agents.
            f.PreparaComun(QStringLiteral("TRepresentantes"), nombreCodigo, 0,
                           f.Peticion.TipoBusqueda == 53 ? QStringLiteral("Buscar Operarios")
                                                         : QStringLiteral("Buscar Representantes"));
            // In the laboratory edition, focus moves to the search box when that box exists.
            if (TAp().EdicionCompleta == 1 && f.EBuscar) f.EBuscar->setFocus();
        },
        teConsulta));

    // Describes one simple code table: the tab, dataset, grid and title names, the grid's columns,
    // the column returned on Enter and whether the tab is read-only.
    struct Codigos {
        const char* pestana;
        const char* conjunto;
        const char* rejilla;
        const char* titulo;
        std::vector<ColumnaRejilla> columnas;
        const char* codigo;
        bool soloLectura;
    };
    // Each conjunto here must match a TablaCodigos registration. Note "XZonasVentas" ends in "s"
    // while the tab and grid names do not.
    const std::vector<Codigos> codigos{
        {"TCentrosCoste", "XCentrosCoste", "BCentrosCoste", "Buscar Centros Coste",
         {C("Código", "CODIGOCENTROSCOSTE"), C("Denominación", "DENOMINACION")}, "CodigoCentrosCoste", true},
        {"TZonasVenta", "XZonasVentas", "BZonasVenta", "Buscar Zonas Ventas",
         {C("Código", "CODIGOZONASVENTAS"), C("Denominación", "DENOMINACION"), C("Trayecto", "TRAYECTO")},
         "CodigoZonasVentas", false},
        {"TDivisas", "XDivisas", "BDivisas", "Buscar Divisas",
         {C("Código", "CODIGODIVISAS"), C("Denominación", "DENOMINACION")}, "CodigoDivisas", false},
        {"TAgenciasTTe", "XAgenciasTTe", "BAgenciasTTe", "Buscar Agencias TTe.",
         {C("Código", "CODIGOAGENCIASTTE"), C("Denominación", "DENOMINACION"), C("Contacto", "CONTACTO"),
          C("Teléfono", "TELEFONO"), C("Móvil", "MOVIL"), C("Fax", "FAX"), C("EMail", "EMAIL"), C("Web", "WEB")},
         "CodigoAgenciasTTe", false},
        {"TAlmacen", "XAlmacen", "BAlmacen", "Buscar Almacen ",
         {C("Código", "CODIGOALMACENES"), C("Denominación", "DENOMINACION"), C("Teléfono", "TELEFONO"), C("EMail", "MAIL")},
         "CodigoAlmacenes", false},
    };
    // Every table in the list gets the name/code fields starting at position 0, teConsulta edition
    // and an integer result; only the read-only flag differs between them.
    for (const Codigos& t : codigos) {
        const QString pestana = QLatin1String(t.pestana);
        PestanaBusqueda p = Pestana(pestana, QLatin1String(t.conjunto), QLatin1String(t.rejilla), t.columnas,
                                    DevuelveEntero(t.codigo),
                                    PreparaSimple(pestana, nombreCodigo, 0, QLatin1String(t.titulo)), teConsulta);
        p.SoloLectura = t.soloLectura;
        c.Anade(std::move(p));
    }

    // Enter returns the customer, the reference's code and its name together.
    PestanaBusqueda referencias = Pestana(
        QStringLiteral("TReferenciasClientes"), QStringLiteral("XReferenciasClientes"),
        QStringLiteral("BReferenciasClientes"),
        {C("Código", "CODIGOREFERENCIASCLIENTES"), C("Cliente", "CLIENTE"), C("Denominación", "DENOMINACION"),
         C("Ubicación 1", "UBICACION1"), C("Precio", "PRECIO"), C("Responsable", "RESPONSABLE"), C("Móvil", "MOVIL"),
         C("Ubicación 2", "UBICACION2")},
        [](THBUSCARGENERAL& f, fb::DataSet& fila) {
            f.Resultado.ClienteBusqueda = Entero(fila, "Cliente");
            f.Resultado.EnteroBusqueda = Entero(fila, "CodigoReferenciasClientes");
            f.Resultado.DenominacionBusqueda = Texto(fila, "Denominacion");
        },
        [nombreCodigo](THBUSCARGENERAL& f) {
            f.PreparaComun(QStringLiteral("TReferenciasClientes"), nombreCodigo, f.IndiceBusqueda,
                           QStringLiteral("Buscar Referencias Clientes"));
            // Row selection is turned on only if the grid named BReferenciasClientes is found.
            if (RejillaBusqueda* r = f.Rejilla(QStringLiteral("BReferenciasClientes"))) r->ActivaSeleccionFila();
        },
        teConsulta);
    referencias.SoloLectura = true;
    // A double click returns only the reference's code through its own action instead of Enter's
    // three values.
    referencias.DobleClic = DobleClicRejilla::Propio;  // the code of the reference only
    referencias.DobleClicPropio = DevuelveEntero("CodigoReferenciasClientes");
    c.Anade(std::move(referencias));

    c.Anade(Pestana(
        QStringLiteral("TVehiculo"), QStringLiteral("XVehiculo"), QStringLiteral("BVehiculo"),
        {C("Código", "CODIGOFLOTA"), C("Matrícula", "MATRICULA"), C("Cliente", "CLIENTE"),
         C("Denominación", "DENOMINACION"), C("Revisión", "FECHAPROXIMAREVISION")},
        [](THBUSCARGENERAL& f, fb::DataSet& fila) {
            // Returns the fleet code as the integer result and the plate as text.
            f.Resultado.EnteroBusqueda = Entero(fila, "CodigoFlota");
            f.Resultado.MatriculaBusqueda = Texto(fila, "Matricula");
        },
        PreparaSimple(QStringLiteral("TVehiculo"),
                      Campos({"Matrícula", "Denominación", "Código", "Cliente", "Bastidor", "Nombre Cliente",
                              "Nombre Proveedor", "Otro Cliente"}),
                      0, QStringLiteral("Buscar Matrícula ")),
        teConsulta));

    // Shares the XTarifasFamilia query of ConsultaTarifasFamilia, whose branches depend on the
    // same kind this preparation tests.
    PestanaBusqueda tarifas = Pestana(
        QStringLiteral("TTarifasPrecio"), QStringLiteral("XTarifasFamilia"), QStringLiteral("BTarifasPrecio"),
        {C("Familia", "FAMILIA"), C("Proveedor", "PROVEEDOR"), C("Denominación", "DENOMINACION"),
         C("Coste", "PRECIOUC"), C("Precio T1", "PRECIOT1"), C("Precio T2", "PRECIOT2"), C("Precio T3", "PRECIOT3"),
         C("Precio T4", "PRECIOT4"), C("Precio T5", "PRECIOT5"), C("Precio T6", "PRECIOT6"), C("Precio T7", "PRECIOT7"),
         C("Precio T8", "PRECIOT8")},
        [](THBUSCARGENERAL& f, fb::DataSet& fila) { f.Resultado.FamiliaBusqueda = Texto(fila, "Familia"); },
        [](THBUSCARGENERAL& f) {
            // For kind 16 the three fields match branches 0 to 2 of the query and the start comes
            // from IndiceBusqueda. Any other kind gets the two fields of the other branch set and
            // starts at 0.
            if (f.Peticion.TipoBusqueda == 16)
                f.PreparaComun(QStringLiteral("TTarifasPrecio"), Campos({"Proveedor", "Familia", "Denominacion"}),
                               f.IndiceBusqueda, QStringLiteral("Buscar Proveedor "));
            else
                f.PreparaComun(QStringLiteral("TTarifasPrecio"), Campos({"Familia", "Denominacion"}), 0,
                               QStringLiteral("Buscar Proveedor "));
        },
        teConsulta);
    tarifas.SoloLectura = true;
    // A double click returns the row the same way Enter does.
    tarifas.DobleClic = DobleClicRejilla::Devuelve;
    c.Anade(std::move(tarifas));

    // "Formato": the tab TFormato, the dataset XFormato, the grid BFormato, the result FormatoBusqueda.
    const struct {
        const char* nombre;
        // A pointer to the ResultadoBusqueda member that receives the chosen code, so one loop can
        // fill a different field for each attribute.
        TextoLimitado<255> ResultadoBusqueda::*campo;
    } atributos[] = {{"Formato", &ResultadoBusqueda::FormatoBusqueda},
                     {"Color", &ResultadoBusqueda::ColorBusqueda},
                     {"Calidad", &ResultadoBusqueda::CalidadBusqueda}};
    for (const auto& a : atributos) {
        const QString nombre = QLatin1String(a.nombre);
        const QString pestana = QStringLiteral("T") + nombre;
        // The member pointer is copied into a local so the lambda captures it by value rather than
        // referring to the loop's array entry.
        const auto campo = a.campo;
        c.Anade(Pestana(
            pestana, QStringLiteral("X") + nombre, QStringLiteral("B") + nombre,
            {C("Código", "CODIGO"), ColumnaRejilla{nombre, nombre.toUpper()}},
            [campo](THBUSCARGENERAL& f, fb::DataSet& fila) { f.Resultado.*campo = Texto(fila, "Codigo"); },
            PreparaSimple(pestana, QStringList{QStringLiteral("Código"), nombre}, 1,
                          QStringLiteral("Buscar ") + nombre + QLatin1Char(' ')),
            teConsulta));
    }

    PestanaBusqueda multi = Pestana(
        QStringLiteral("TMultiCodigo"), QStringLiteral("XMultiCodigo"), QStringLiteral("BMultiCodigo"),
        {C("Referencia", "REFERENCIA"), C("Descripción", "DESCRIPCION")},
        [](THBUSCARGENERAL& f, fb::DataSet& fila) {
            // Enter returns both the reference and its description as text.
            f.Resultado.ReferenciaBusqueda = Texto(fila, "Referencia");
            f.Resultado.DescripcionBusqueda = Texto(fila, "Descripcion");
        },
        [](THBUSCARGENERAL& f) {
            // The query runs before an entry is chosen, so the grid starts empty.
            f.PreparaComun(QStringLiteral("TMultiCodigo"), Campos({"Referencia", "Denominación"}), -1,
                           QStringLiteral("Buscar Referencia "));
            // The search field is set to position 0 after the common preparation, which was given
            // -1 as its start.
            f.SeleccionaCampo(0);
        },
        teConsulta);
    // A double click in this grid returns nothing.
    multi.DobleClic = DobleClicRejilla::Nada;
    c.Anade(std::move(multi));

    // The grid is named BUbicaciones, plural, while the tab and dataset are singular.
    c.Anade(Pestana(
        QStringLiteral("TUbicacion"), QStringLiteral("XUbicacion"), QStringLiteral("BUbicaciones"),
        {C("Ubicación", "CODIGOUBICACION"), C("Articulo ", "ARTICULO"), C("Denominación", "DENOMINACION"),
         C("Unidades Disp.", "UNIDADES")},
        [](THBUSCARGENERAL& f, fb::DataSet& fila) { f.Resultado.UbicacionBusqueda = Texto(fila, "CodigoUbicacion"); },
        PreparaSimple(QStringLiteral("TUbicacion"), Campos({"Articulo", "Ubicación"}), 0,
                      QStringLiteral("Buscar Ubicación "))));

    c.Anade(Pestana(QStringLiteral("TBGraficos"), QStringLiteral("XGraficos"), QStringLiteral("BGraficos"),
                    {C("Carpeta", "CLASEA"), C("SubCarpeta", "CLASEB"), C("Descripción", "DESCRIPCION"),
                     C("Gráfico", "TIPOGRAFICO"), C("Fecha", "FECHA"), C("U.", "USUARIO")},
                    [](THBUSCARGENERAL& f, fb::DataSet& fila) {
                        // An empty list has no key to return: a cancel, not a picture 0.
                        if (fila.isEmpty()) return f.NoDevuelve();
                        // "Primario" is not among the grid's columns, but the query's "select *"
                        // still fetches it for the result.
                        f.Resultado.GraficoBusqueda = fila.fieldByName(QStringLiteral("Primario")).asInteger();
                    },
                    PreparaSimple(QStringLiteral("TBGraficos"), Campos({"Descripción", "Carpeta", "SubCarpeta"}), 0,
                                  QStringLiteral("Buscar Descripción "))));
}

}  // namespace

// Registers every query under its dataset name, then the tabs that refer to those names.
void RegistraBusquedasMaestros(CatalogoBusqueda& c) {
    c.Anade(ConsultaClientes());
    c.Anade(ConsultaProveedores());
    c.Anade(ConsultaCuentas());
    c.Anade(ConsultaFormasPago());
    // Agents are the only code table with an extra filter: the Visible test is added to both of
    // their branches.
    c.Anade(TablaCodigos(QStringLiteral("XRepresentantes"),
                         QStringLiteral("select CodigoRepresentantes, Denominacion, Telefono, Movil, Fax, EMail, Nif, "
                                        "Direccion, Poblacion, Web from Representantes"),
                         QStringLiteral("CodigoRepresentantes"), NumeroT, {QStringLiteral("  and TrimM( Visible ) <> 'No'")}));
    c.Anade(TablaCodigos(QStringLiteral("XCentrosCoste"), QStringLiteral("select CodigoCentrosCoste, Denominacion from CentrosCoste"),
                         QStringLiteral("CodigoCentrosCoste"), NumeroT));
    c.Anade(TablaCodigos(QStringLiteral("XZonasVentas"),
                         QStringLiteral("select CodigoZonasVentas, Denominacion, Trayecto from ZonasVenta"),
                         QStringLiteral("CodigoZonasVentas"), NumeroT));
    c.Anade(TablaCodigos(QStringLiteral("XDivisas"), QStringLiteral("select CodigoDivisas, Denominacion from Divisas"),
                         QStringLiteral("CodigoDivisas"), NumeroT));
    c.Anade(TablaCodigos(QStringLiteral("XAgenciasTTe"), QStringLiteral("select * from AgenciasTTe"),
                         QStringLiteral("CodigoAgenciasTTe"), NumeroT));
    // The warehouse code is converted with EnteroT, where the other code tables use NumeroT.
    c.Anade(TablaCodigos(QStringLiteral("XAlmacen"), QStringLiteral("select * from Almacenes"), QStringLiteral("CodigoAlmacenes"),
                         EnteroT));
    c.Anade(ConsultaReferencias());
    c.Anade(ConsultaVehiculos());
    c.Anade(ConsultaTarifasFamilia());
    c.Anade(ConsultaAtributo(QStringLiteral("XFormato"), QStringLiteral("Formato")));
    c.Anade(ConsultaAtributo(QStringLiteral("XColor"), QStringLiteral("Color")));
    c.Anade(ConsultaAtributo(QStringLiteral("XCalidad"), QStringLiteral("Calidad")));
    c.Anade(ConsultaMultiCodigo());
    c.Anade(ConsultaUbicacion());
    c.Anade(ConsultaGraficos());
    // The tabs are added last; their Conjunto names must match the datasets registered above.
    RegistraPestanas(c);
}
