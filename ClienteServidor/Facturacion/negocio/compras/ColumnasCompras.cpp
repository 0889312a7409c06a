/*
 * Works out, from the purchase options, which columns of the purchase screen's header, line and
 * footer grids are deleted, hidden, shown or retitled. LeeOpciones gathers the option items and
 * company figures into a TOpcionesColumnas. Diseno picks the rule table for the mode, and Aplica
 * walks that table in order, running each effect of every rule whose condition holds. The effects
 * build up in one TDisenoColumnas, so a later rule overrides an earlier one on the same column,
 * except that a deleted column stays deleted. Columns that no rule touched read as visible with no
 * title.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ColumnasCompras.h"

#include <initializer_list>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"

namespace ColumnasCompras {

namespace {

// When a row applies. Most options switch a column on only with "Si"; "PrecioUCLC" hides only
// with "No", so an empty item keeps the last price.
enum class Cuando {
    NoSi,  // the item is not "Si"
    EsNo,  // the item is "No"
    Si,    // the item is "Si"
    Siempre,
    Mediciones,      // the measurements mode
    SinAlmacenes,    // NumeroAlmacenes below 1
    SinRetAgricola,  // the company's agricultural withholding rate is 0
    NoCunicultor,    // the company switch Cunicultor is not "Si"
    AmbasSi,         // the item and the second one are both "Si"
    NingunaSi,       // neither is "Si"
};

// Borra removes a column for good, so later effects on it are skipped. Oculta and Muestra switch
// its visibility, and Titula changes only its title.
enum class Accion { Borra, Oculta, Muestra, Titula };

// One change to one column: the grid, the field name (matched in any case), the action and an
// optional new title. A null title keeps the current one.
struct Efecto {
    Rejilla Donde;
    const char* Campo;
    Accion Que;
    const char* Titulo = nullptr;
};

// A condition, the option item it reads, and the effects run in order when it holds. Item is null
// for conditions that read company figures, and Item2 is read only by AmbasSi and NingunaSi.
struct Regla {
    Cuando Condicion;
    const char* Item;
    std::vector<Efecto> Efectos;
    const char* Item2 = nullptr;
};

// Short aliases keep the rule tables readable.
constexpr Rejilla C = Rejilla::Cabecera;
constexpr Rejilla L = Rejilla::Lineas;
constexpr Rejilla P = Rejilla::Pie;
constexpr Accion B = Accion::Borra;
constexpr Accion O = Accion::Oculta;
constexpr Accion M = Accion::Muestra;

// The header rows that both layouts share, by the option they read.
const Regla kAlbaran{Cuando::NoSi, "AlbaranCC", {{C, "Albaran", B}}};
const Regla kSuAlbaran{Cuando::NoSi, "SuAlbaranCC", {{C, "SuAlbaran", B}}};
const Regla kSuFactura{Cuando::NoSi, "SuFacturaCC", {{C, "SuFactura", B}}};
const Regla kFormaPago{Cuando::NoSi, "FormaPagoCC", {{C, "FormaPago", O}}};
const Regla kRepresentante{Cuando::NoSi, "RepresentanteCC", {{C, "Representante", O}}};
const Regla kCentroCoste{Cuando::NoSi, "CentroCosteCC", {{C, "CentroCoste", O}}};
const Regla kGasto{Cuando::NoSi, "GastoCC", {{C, "Gasto", O}}};
const Regla kAlmacen{Cuando::SinAlmacenes, nullptr, {{C, "Almacen", O}}};
const Regla kProntoPago{Cuando::NoSi, "ProntoPagoCC", {{P, "CDescuentoProntoPago", O}, {C, "TantoProntoPago", O}}};
const Regla kSubCoste{Cuando::NoSi, "SubCosteCC", {{C, "SubCoste", O}}};
const Regla kRetencion{Cuando::NoSi, "RetencionCC", {{P, "CRetencion", O}}};
const Regla kRetAgricola{Cuando::SinRetAgricola, nullptr, {{C, "TantoRetAgricultura", O}}};
const Regla kRetCunicultor{Cuando::NoCunicultor, nullptr, {{C, "TantoRetCunicultor", O}}};
const Regla kRetAlquiler{Cuando::NoSi, "TantoRetencionAlquilerCC", {{C, "TantoRetAlquiler", O}}};
const Regla kTantoRetencion{Cuando::NoSi, "TantoRetencionCC", {{C, "TantoRetencion", O}}};
const Regla kNaturalezaIva{Cuando::NoSi, "NaturalezaIvaCC", {{C, "Exportacion", O}}};
// Line rows both share.
const Regla kDescuento{Cuando::NoSi, "DescuentoLinealLC", {{L, "Descuento", O}}};
// The item name "CanonLV" is the key LeeOpciones stores the purchase switch CanonLC under.
const Regla kCanon{Cuando::NoSi, "CanonLV", {{L, "Canon", O}}};
const Regla kReferenciaCliente{Cuando::NoSi, "ReferenciaClienteLC", {{L, "ReferenciaCliente", B}}};
const Regla kCostes{Cuando::NoSi, "CostesLC", {{L, "CentroCoste", O}}};

// Both lists start with the header's numbers, supplier data and cost centre, then Resto.
std::vector<Regla> TrasCabecera(std::initializer_list<Regla> Resto) {
    // The shared rows are copied into each table, and Resto follows them, so rules in Resto can
    // override the shared ones.
    std::vector<Regla> t{kAlbaran, kSuAlbaran, kSuFactura, kFormaPago, kRepresentante, kCentroCoste};
    t.insert(t.end(), Resto);
    return t;
}

// Purchase documents and measurements, in the order the screen applies them.
const std::vector<Regla>& Documentos() {
    // Built once on first call. Order decides the result. Example: with SuAlbaranCC not "Si",
    // kSuAlbaran deletes SuAlbaran, so MatriculaCC "Si" can neither show nor retitle it. Registro
    // is always hidden and shown again only when RegistroLC is "Si". Factor is hidden when neither
    // PiezasLC nor MetrosCuadradosLC is "Si", then shown again when FactorLC is "Si". PrecioVenta
    // is hidden without TextilTX and shown again by PrecioVentaLC. ContraPartida is hidden and
    // then shown as "Operario" in the measurements mode.
    static const std::vector<Regla> t = TrasCabecera({
        kGasto,
        Regla{Cuando::Si, "MatriculaCC", {{C, "SuAlbaran", M, "Matrícula"}, {L, "Cajas", Accion::Titula, "Bultos"}}},
        kAlmacen,
        Regla{Cuando::NoSi,
              "DivisaCC",
              {{C, "Divisa", O}, {C, "Cambio", O}, {L, "PrecioDivisa", O}, {L, "ImporteDivisa", O}}},
        Regla{Cuando::NoSi, "AgenciaTTeCC", {{C, "AgenciaTTe", O}}},
        Regla{Cuando::NoSi, "DescuentoGeneralCC", {{P, "CDescuentoGeneral", O}, {C, "TantoGeneral", O}}},
        kProntoPago,
        kSubCoste,
        kRetencion,
        kRetAgricola,
        kRetCunicultor,
        kRetAlquiler,
        kTantoRetencion,
        Regla{Cuando::NoSi, "PortesCC", {{P, "CPortes", O}, {C, "Portes", O}}},
        Regla{Cuando::NoSi, "ACuentaCC", {{P, "CACuenta", O}, {C, "ACuenta", O}}},
        kNaturalezaIva,
        Regla{Cuando::Siempre, nullptr, {{L, "ContraPartida", O}, {L, "Fecha", B}, {L, "Albaran", B}}},
        Regla{Cuando::NoSi, "TextosLC", {{L, "Texto", O}}},
        Regla{Cuando::Siempre, nullptr, {{L, "Tarifa", O}}},
        kDescuento,
        Regla{Cuando::NoSi, "CantidadLC", {{L, "Cantidad", O}}},
        Regla{Cuando::NoSi, "UnidadesALC", {{L, "UnidadesA", O}}},
        Regla{Cuando::NoSi, "UnidadesBLC", {{L, "UnidadesB", O}}},
        Regla{Cuando::NoSi, "UnidadesCLC", {{L, "UnidadesC", O}}},
        Regla{Cuando::NoSi, "TonosCalibresLC", {{L, "Tono", O}, {L, "Calibre", O}}},
        Regla{Cuando::NoSi, "TallasColoresLC", {{L, "Talla", O}, {L, "Color", O}}},
        Regla{Cuando::NoSi, "MetrosCuadradosLC", {{L, "MetrosCuadrados", O}}},
        Regla{Cuando::NoSi, "PiezasLC", {{L, "Piezas", O}}},
        Regla{Cuando::NoSi, "UbicacionLC", {{L, "Ubicacion", O}}},
        Regla{Cuando::AmbasSi, "PiezasLC", {{L, "Unidades", O}}, "MetrosCuadradosLC"},
        Regla{Cuando::NingunaSi, "PiezasLC", {{L, "Factor", O}}, "MetrosCuadradosLC"},
        Regla{Cuando::NoSi, "BarrasLC", {{L, "Barras", O}}},
        Regla{Cuando::NoSi, "ReferenciaLC", {{L, "Referencia", O}}},
        Regla{Cuando::NoSi, "NombreArticuloLC", {{L, "Denominacion", O}}},
        Regla{Cuando::NoSi, "VariosALC", {{L, "VariosA", B}}},
        Regla{Cuando::NoSi, "VariosBLC", {{L, "VariosB", O}}},
        Regla{Cuando::Siempre, nullptr, {{L, "VariosC", O}}},
        Regla{Cuando::NoSi, "CajasLC", {{L, "Cajas", O}}},
        Regla{Cuando::NoSi, "PaletsLC", {{L, "Palets", O}}},
        Regla{Cuando::NoSi, "PesoLC", {{L, "Peso", O}}},
        Regla{Cuando::NoSi, "ParadaLC", {{L, "Parada", O}}},
        Regla{Cuando::Siempre, nullptr, {{L, "Garantia", O}}},
        Regla{Cuando::NoSi, "NumeroSerieLC", {{L, "NumeroSerie", O}}},
        Regla{Cuando::NoSi,
              "DescuentoCascadaLC",
              {{L, "DtoCascada1", O},
               {L, "DtoCascada2", O},
               {L, "DtoCascada3", O},
               {L, "DtoCascada4", O},
               {L, "DtoCascada5", O},
               {L, "PrecioUnitario", O}}},
        Regla{Cuando::EsNo, "PrecioUCLC", {{L, "UltimaCompra", O}}},
        Regla{Cuando::NoSi, "GastoLC", {{L, "Gasto", O}}},
        kReferenciaCliente,
        kCanon,
        Regla{Cuando::Si, "FactorLC", {{L, "Factor", M}}},
        kCostes,
        Regla{Cuando::NoSi, "CapacidadLC", {{L, "Capacidad", O}, {L, "PrecioCapacidad", O}}},
        Regla{Cuando::Mediciones, nullptr, {{L, "ContraPartida", M, "Operario"}}},
        Regla{Cuando::NoSi, "TextilTX", {{L, "PrecioVenta", O}, {C, "Temporada", O}}},
        Regla{Cuando::Si, "PrecioVentaLC", {{L, "PrecioVenta", M}}},
        Regla{Cuando::NoSi, "LoteLC", {{L, "Lote", O}}},
        Regla{Cuando::NoSi, "PartidaLC", {{L, "Partida", O}}},
        Regla{Cuando::Siempre, nullptr, {{L, "Registro", O}}},
        Regla{Cuando::Si, "RegistroLC", {{L, "Registro", M}}},
        Regla{Cuando::NoSi, "FechaCaducidadLC", {{L, "FechaCaducidad", O}}},
        Regla{Cuando::NoSi, "NumeroEtiquetasLC", {{L, "NumeroEtiquetas", O}}},
        Regla{Cuando::NoSi, "SeccionLC", {{L, "Seccion", O}}},
    });
    return t;
}

// Expense documents: the lines are entered by counterpart account, so the article columns go.
const std::vector<Regla>& Gastos() {
    // Built once on first call. Here the article columns Articulo, Fecha, Albaran, PiezaNumero and
    // VariosA are always deleted, and a long list of line columns is always hidden. Factor is
    // hidden by that list and again when FactorLC is not "Si", and no rule shows it, so in this
    // mode it always stays hidden. The counterpart account column is not touched here, so it stays
    // visible.
    static const std::vector<Regla> t = TrasCabecera({
        kAlmacen,
        kGasto,
        kNaturalezaIva,
        kRetencion,
        kRetAgricola,
        kRetCunicultor,
        kRetAlquiler,
        kTantoRetencion,
        kProntoPago,
        kSubCoste,
        Regla{Cuando::Siempre,
              nullptr,
              {{C, "Divisa", O},
               {C, "Cambio", O},
               {C, "AgenciaTTe", O},
               {C, "TantoGeneral", O},
               {P, "CDescuentoGeneral", O},
               {C, "Portes", O},
               {P, "CPortes", O},
               {C, "ACuenta", O},
               {P, "CACuenta", O},
               {C, "Temporada", O}}},
        Regla{Cuando::Siempre,
              nullptr,
              {{L, "Articulo", B}, {L, "Fecha", B}, {L, "Albaran", B}, {L, "PiezaNumero", B}, {L, "VariosA", B}}},
        Regla{Cuando::Siempre,
              nullptr,
              {{L, "Tarifa", O},          {L, "Cantidad", O},     {L, "UnidadesA", O},   {L, "UnidadesB", O},
               {L, "UnidadesC", O},       {L, "Tono", O},         {L, "Calibre", O},     {L, "Talla", O},
               {L, "Color", O},           {L, "Barras", O},       {L, "Referencia", O},  {L, "Denominacion", O},
               {L, "VariosB", O},         {L, "VariosC", O},      {L, "Cajas", O},       {L, "Peso", O},
               {L, "Parada", O},          {L, "Garantia", O},     {L, "NumeroSerie", O}, {L, "DtoCascada1", O},
               {L, "DtoCascada2", O},     {L, "DtoCascada3", O},  {L, "DtoCascada4", O}, {L, "DtoCascada5", O},
               {L, "PrecioUnitario", O},  {L, "UltimaCompra", O}, {L, "Piezas", O},      {L, "MetrosCuadrados", O},
               {L, "Ubicacion", O},       {L, "Registro", O},     {L, "Factor", O},      {L, "PrecioDivisa", O},
               {L, "ImporteDivisa", O},   {L, "Gasto", O},        {L, "Capacidad", O},   {L, "PrecioCapacidad", O},
               {L, "PrecioVenta", O},     {L, "Lote", O},         {L, "Partida", O},     {L, "FechaCaducidad", O},
               {L, "NumeroEtiquetas", O}, {L, "Seccion", O}}},
        kDescuento,
        kCanon,
        kReferenciaCliente,
        Regla{Cuando::NoSi, "FactorLC", {{L, "Factor", O}}},
        kCostes,
    });
    return t;
}

// A null item is never "Si". An item that LeeOpciones did not store reads as an empty text, so a
// NoSi rule on it applies.
bool Si(const TOpcionesColumnas& o, const char* item) {
    return item && FuncionesTexto::EsSi(o.Items.value(QLatin1String(item)));
}

bool Aplica(const Regla& r, const TOpcionesColumnas& o, Modo m) {
    switch (r.Condicion) {
        case Cuando::NoSi: return !Si(o, r.Item);
        // The comparison is case-sensitive after trimming: "no" or "NO" do not hide the column.
        case Cuando::EsNo: return o.Items.value(QLatin1String(r.Item)).trimmed() == QLatin1String("No");
        case Cuando::Si: return Si(o, r.Item);
        case Cuando::Siempre: return true;
        case Cuando::Mediciones: return m == Modo::Mediciones;
        case Cuando::SinAlmacenes: return o.NumeroAlmacenes < 1;
        case Cuando::SinRetAgricola: return o.RetencionAgricultura == 0;
        case Cuando::NoCunicultor: return !FuncionesTexto::EsSi(o.Cunicultor);
        case Cuando::AmbasSi: return Si(o, r.Item) && Si(o, r.Item2);
        case Cuando::NingunaSi: return !Si(o, r.Item) && !Si(o, r.Item2);
    }
    // Reached only for a value outside the listed conditions, and then the rule does not apply.
    return false;
}

// The column of the grid Donde named Campo (in any case); none when no rule touched it.
template <class Columnas>
auto Busca(Columnas& Lista, Rejilla Donde, const QString& Campo) -> decltype(&Lista.front()) {
    // A linear search that returns the first match. The return type follows the list's constness,
    // so the same search serves the const EstadoColumna and the writable Columna.
    for (auto& c : Lista)
        if (c.Donde == Donde && c.Campo.compare(Campo, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

TColumnaCompras& Columna(TDisenoColumnas& d, Rejilla donde, const QString& campo) {
    // Columna searches before it adds, so a column appears at most once in the design.
    if (TColumnaCompras* c = Busca(d.Columnas, donde, campo)) return *c;
    // A new entry starts visible with an empty title. A column touched only by Titula therefore
    // stays visible under its new title.
    d.Columnas.push_back({donde, campo, Estado::Visible, {}});
    return d.Columnas.back();
}

void Ejecuta(TDisenoColumnas& d, const Efecto& e) {
    TColumnaCompras& c = Columna(d, e.Donde, QLatin1String(e.Campo));
    if (c.Final == Estado::Borrada) return;  // the grid no longer has it
    switch (e.Que) {
        case Accion::Borra: c.Final = Estado::Borrada; break;
        case Accion::Oculta: c.Final = Estado::Oculta; break;
        case Accion::Muestra: c.Final = Estado::Visible; break;
        case Accion::Titula: break;
    }
    // The title is applied whatever the action, so a Muestra effect with a title both shows and
    // renames the column.
    if (e.Titulo) c.Titulo = QString::fromUtf8(e.Titulo);
}

TDisenoColumnas Aplica(const std::vector<Regla>& tabla, const TOpcionesColumnas& o, Modo m) {
    TDisenoColumnas d;
    for (const Regla& r : tabla)
        if (Aplica(r, o, m))
            for (const Efecto& e : r.Efectos) Ejecuta(d, e);
    // A user of warehouse 1, or of none, may move a document to another warehouse.
    d.AlmacenEditable = o.NumeroAlmacenes > 0 && o.AlmacenUsuario <= 1;
    return d;
}

}  // namespace

Estado TDisenoColumnas::EstadoColumna(Rejilla Donde, const QString& Campo) const {
    // A column that no rule touched reads as visible.
    const TColumnaCompras* c = Busca(Columnas, Donde, Campo);
    return c ? c->Final : Estado::Visible;
}

QString TDisenoColumnas::Titulo(Rejilla Donde, const QString& Campo) const {
    const TColumnaCompras* c = Busca(Columnas, Donde, Campo);
    // An empty title means the grid keeps its own caption.
    return c ? c->Titulo : QString();
}

TDisenoColumnas Diseno(const TOpcionesColumnas& o, Modo m) {
    // Only Modo::Gastos takes the expense table. Every other mode, measurements included, uses the
    // documents table, where the Mediciones condition can apply.
    return Aplica(m == Modo::Gastos ? Gastos() : Documentos(), o, m);
}

TOpcionesColumnas LeeOpciones(ModulosDatos& m) {
    const OpcionesCompras& c = m.OpCompras();
    const TRegistroAp& ap = m.Ap();
    TDMFactu& factu = m.DMFactu();
    TOpcionesColumnas o;
    // insert replaces an existing key, so a later pon for the same item wins.
    const auto pon = [&o](const char* item, const QString& valor) { o.Items.insert(QLatin1String(item), valor); };
// The member name is turned into the item key. Example: ITEM(LoteLC) stores c.LoteLC.texto() under
// "LoteLC", so the rule tables must spell the items exactly like the option members.
#define ITEM(nombre) pon(#nombre, c.nombre.texto())
    ITEM(AlbaranCC);
    ITEM(SuAlbaranCC);
    ITEM(SuFacturaCC);
    ITEM(FormaPagoCC);
    ITEM(RepresentanteCC);
    ITEM(CentroCosteCC);
    ITEM(GastoCC);
    ITEM(MatriculaCC);
    ITEM(DivisaCC);
    ITEM(AgenciaTTeCC);
    ITEM(DescuentoGeneralCC);
    ITEM(ProntoPagoCC);
    ITEM(RetencionCC);
    ITEM(TantoRetencionAlquilerCC);
    ITEM(TantoRetencionCC);
    ITEM(PortesCC);
    ITEM(ACuentaCC);
    ITEM(TextosLC);
    ITEM(DescuentoLinealLC);
    ITEM(CantidadLC);
    ITEM(UnidadesALC);
    ITEM(UnidadesBLC);
    ITEM(UnidadesCLC);
    ITEM(TonosCalibresLC);
    ITEM(TallasColoresLC);
    ITEM(MetrosCuadradosLC);
    ITEM(PiezasLC);
    ITEM(UbicacionLC);
    ITEM(BarrasLC);
    ITEM(ReferenciaLC);
    ITEM(NombreArticuloLC);
    ITEM(VariosALC);
    ITEM(VariosBLC);
    ITEM(CajasLC);
    ITEM(PaletsLC);
    ITEM(PesoLC);
    ITEM(ParadaLC);
    ITEM(NumeroSerieLC);
    ITEM(DescuentoCascadaLC);
    ITEM(PrecioUCLC);
    ITEM(GastoLC);
    ITEM(ReferenciaClienteLC);
    ITEM(FactorLC);
    ITEM(CostesLC);
    ITEM(CapacidadLC);
    ITEM(PrecioVentaLC);
    ITEM(LoteLC);
    ITEM(PartidaLC);
    ITEM(FechaCaducidadLC);
    ITEM(NumeroEtiquetasLC);
#undef ITEM
    pon("CanonLV", c.CanonLC.texto());  // the purchase copy of the sales switch
    pon("TextilTX", m.OpModulos().TextilTX.texto());
    // Items the start-up does not load.
    pon("SubCosteCC", factu.SacaItemConfiguracion(QStringLiteral("SubCosteCC")));
    pon("NaturalezaIvaCC", factu.LocalizaItemConfiguracion(QStringLiteral("NaturalezaIvaCC")));
    pon("RegistroLC", factu.SacaItemConfiguracion(QStringLiteral("RegistroLC")));
    pon("SeccionLC", factu.SacaItemConfiguracion(QStringLiteral("SeccionLC")));
    o.NumeroAlmacenes = ap.NumeroAlmacenes;
    // The user's warehouse is kept as text and converted to the number that AlmacenEditable
    // compares with 1.
    o.AlmacenUsuario = FuncionesTexto::TextoToEntero(ap.AlmacenUsuario.texto());
    o.RetencionAgricultura = ap.RetencionAgricultura;
    o.Cunicultor = ap.Cunicultor.texto();
    return o;
}

}  // namespace ColumnasCompras
