/*
 * Copies selected order lines into the application's row clipboard and pastes them back as new
 * lines of the current document. PegaLineas splits every clipboard row and checks its value count
 * against the lines dataset before it writes anything. It then runs each append inside a single
 * PedidosVentas::CambiaLineas call, which hands out the new line keys and saves each line. Along
 * the way, article lines are repriced, budget-item units are reworked from the header's measures,
 * and in a model quote a product line is expanded into its components through the PRODUCTO,
 * INCLUIDO and UNIDADESPRESUPUESTO cache items. LeeModelo turns a model's stored lines into rows
 * of the same layout, so they paste like copied ones.
 */
#include "ClienteServidor/Facturacion/orders/CopiaLineasPedidos.h"

#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ParametrosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ComponentesPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/ReglasPreciosPedidos.h"
#include "ClienteServidor/Facturacion/sales/ComandosLineasVentas.h"
#include "IBObjetos/core/FilasPortapapeles.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"

namespace pedidos {

namespace {

// Thrown from the check that runs before CambiaLineas, so a row with the wrong number of values
// stops the paste before any line is appended.
const QString kNoCorresponde =
    QStringLiteral("Las Lineas alojadas en el Portapapeles no corresponden a esta Tabla, no se ha Pegado ninguna ...");

// The cache items that BorraItems clears, under the same names that PegaLineas sets and
// AnadeComponentes reads.
const char* const kItems[] = {"PRODUCTO", "INCLUIDO", "UNIDADESPRESUPUESTO"};

// Only stored, non-calculated fields take pasted or model values; skipped fields still keep their
// position, so value i always belongs to field i.
bool Escribible(const fb::Field& f) { return f.kind() == fb::FieldKind::Data && !f.isCalculated(); }

// A missing field or a null value gives an empty string, and values are trimmed, so a value of
// only spaces also reads as empty.
QString Texto(fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// A missing field or a null value gives 0, so callers cannot tell an absent value from a zero one.
double Numero(fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}

// A field the dataset lacks is skipped silently, so the same calls work on layouts without, for
// example, PARTIDA.
void Pon(fb::DataSet& ds, const char* campo, const fb::Value& v) {
    if (fb::Field* f = ds.findField(QLatin1String(campo))) f->setValue(v);
}

// The in-memory items of a product line go however the entry ends.
struct BorraItems {
    ParametrosFactu& parametros;
    bool borra;
    // PegaLineas sets borra only in a model quote; the destructor runs at the end of each pasted
    // row, after AnadeComponentes has read the items, and also when an exception leaves the loop.
    ~BorraItems() {
        if (borra)
            for (const char* i : kItems) parametros.BorraItemCache(QLatin1String(i));
    }
};

}  // namespace

// Keeps references only, so the screen and its line handler must outlive this object.
CopiaLineasPedidos::CopiaLineasPedidos(PantallaPedidos& p, LineasPedidosPantalla& lineas) : p_(p), lineas_(lineas) {}

void CopiaLineasPedidos::CopiaLineas(const QList<int>& marcas) {
    // Replaces the whole clipboard with the marked lines; nothing from an earlier copy is kept.
    TAp().PortapapelesFilas = ventas::FilasLineas(DMPedidos().FLinPedidosVentas, marcas);
}

// The match is made after trimming and is case-sensitive. For example, "Metros" with 3 budget
// units and ACUENTA1 2.5 gives 7.5, and "Coronación" with 3 and ACUENTA5 4 gives 3 × (4 + 2) = 18.
// An empty or unknown kind returns `unidades` unchanged.
double CopiaLineasPedidos::UnidadesPartida(const QString& multiplicador, double unidadesPresupuesto, double unidades,
                                           double aCuenta1, double aCuenta2, double aCuenta5) {
    const QString m = multiplicador.trimmed();
    if (m == QLatin1String("Metros")) return unidadesPresupuesto * aCuenta1;
    if (m == QStringLiteral("Cañas")) return unidadesPresupuesto * aCuenta2;
    if (m == QLatin1String("Cenefa")) return unidadesPresupuesto * aCuenta5;
    if (m == QStringLiteral("Coronación")) return unidadesPresupuesto * (aCuenta5 + 2);
    return unidades;
}

// Reads the article for the current period and the header's warehouse, rebuilds the row as a line
// object, applies the article with the screen's customer tariff, language and period, sets the
// tariff price, and writes the line back to the row.
void CopiaLineasPedidos::Reprecia(fb::DataSet& ds) {
    const TRegistroAp& ap = TAp();
    const TCabeceraPedidoLinea cab = lineas_.Cabecera();
    ReglasPreciosPedidos& precios = lineas_.Precios();
    const std::optional<TArticuloPedido> a =
        precios.LeeArticulo(Texto(ds, "ARTICULO"), ap.Periodo, ap.NumeroAlmacenes, cab.Almacen);
    // An article no longer in the master keeps the line as it was copied.
    if (!a) return;
    TLineaPedidoVentas l = TLineaPedidoVentas::DeConjunto(ds);
    TCargaArticulo c;
    c.UltimaTarifa = p_.Estado.UltimaTarifa;
    c.TarifaLetraCliente = p_.Estado.TarifaLetraCliente;
    c.IdiomaCliente = p_.Estado.IdiomaCliente;
    c.Periodo = ap.Periodo;
    c.TramoPeriodo = ap.TramoPeriodo;
    c.MoldesCeramicos = FuncionesTexto::EsSi(OpModulos().MoldesCeramicosPR);
    c.TipoArticuloOperacion = OpModulos().TipoArticuloOperacionFA;
    precios.AplicaArticulo(l, *a, cab, c);
    // The tariff number is read from the line after AplicaArticulo has run, so the price follows
    // whatever tariff that step left on the line.
    precios.PonPrecioTarifa(l, FuncionesTexto::TextoToEntero(l.Tarifa), *a, cab, true);
    l.AlConjunto(ds);
}

// A budget item that LeeArticulo does not find leaves the row untouched. Otherwise the units are
// recomputed from the header's ACUENTA1, ACUENTA2 and ACUENTA5 measures.
void CopiaLineasPedidos::Partida(PedidosVentas::TrabajoLineas& t, fb::DataSet& ds, bool opcionales) {
    const std::optional<ComponentesPedidos::TArticulo> a = t.LeeArticulo(Texto(ds, "PARTIDA"));
    if (!a) return;
    const QString multiplicador = a->Multiplicador;
    const double tarifa1 = a->Tarifas[0];
    fb::DataSet& cab = DMPedidos().FCabPedidosVentas;
    Pon(ds, "UNIDADES",
        fb::Value(UnidadesPartida(multiplicador, Numero(ds, "UNIDADESPRESUPUESTO"), Numero(ds, "UNIDADES"),
                                  Numero(cab, "ACUENTA1"), Numero(cab, "ACUENTA2"), Numero(cab, "ACUENTA5"))));
    // With optional pricing and a nonzero first tariff, the item takes that tariff as its price,
    // the second VAT rate with type "2", and an empty INCLUIDO, and the line is then recalculated;
    // a zero tariff keeps the pasted price.
    if (opcionales && tarifa1 != 0) {
        Pon(ds, "PRECIO", fb::Value(tarifa1));
        Pon(ds, "IVA", fb::Value(TAp().Iva2));
        Pon(ds, "TIPOIVA", fb::Value(QStringLiteral("2")));
        Pon(ds, "INCLUIDO", fb::Value(QString()));
        DMPedidos().CalculaLineaPedidoVentas();
    }
}

// Appends and saves one line per component of the cached product, ordered by article and key. Each
// line takes a new key, the current document, and the component's units times the cached budget
// units (2 per unit × 5 gives 10). Returns the number of lines added, which PegaLineas adds to its
// total.
int CopiaLineasPedidos::AnadeComponentes(PedidosVentas::TrabajoLineas& t, fb::DataSet& ds) {
    TDMFactu& f = p_.Contexto().Factu();
    ComponentesPedidos::TFiltro filtro;
    filtro.Por = ComponentesPedidos::TFiltro::Orden::ArticuloYPrimario;
    const std::vector<ComponentesPedidos::TComponente> componentes =
        t.Componentes(f.SacaItemCache(QStringLiteral("PRODUCTO")), TAp().Periodo, filtro);
    const double unidades = FuncionesTexto::TextoToReal(f.SacaItemCache(QStringLiteral("UNIDADESPRESUPUESTO")));
    const QString incluido = f.SacaItemCache(QStringLiteral("INCLUIDO"));
    const fb::Value documento = DMPedidos().FCabPedidosVentas.fieldByName(QStringLiteral("DOCUMENTO")).value();
    for (const ComponentesPedidos::TComponente& c : componentes) {
        ds.append();
        Pon(ds, "PRIMARIO", fb::Value(t.NuevaClaveLinea()));
        Pon(ds, "DOCUMENTO", documento);
        Pon(ds, "ARTICULO", fb::Value(c.Articulo));
        // The denomination is cut to its first 50 characters.
        Pon(ds, "DENOMINACION", fb::Value(c.Denominacion.left(50)));
        Pon(ds, "UNIDADESPRESUPUESTO", fb::Value(c.Unidades * unidades));
        // The quote works its budget units out from the units when the line is saved.
        Pon(ds, "UNIDADES", fb::Value(c.Unidades * unidades));
        Pon(ds, "PRECIOCOMPRA", fb::Value(c.PrecioUltimaC));
        Pon(ds, "IVA", fb::Value(c.Iva));
        Pon(ds, "INCLUIDO", fb::Value(incluido));
        Pon(ds, "TIPOIVA", fb::Value(ReglasLineasPedidos::ClaseIva(c.Iva, lineas_.Precios().Tipos(), QString())));
        t.GuardaLinea();
    }
    return static_cast<int>(componentes.size());
}

// The pending texts are cleared first, so they describe only this paste.
int CopiaLineasPedidos::PegaLineas(bool modelo, bool opcionales, const QStringList& textosCabecera) {
    textos_.clear();
    const QStringList filas = TAp().PortapapelesFilas;
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    // An empty clipboard or an inactive lines dataset returns 0 without writing anything.
    if (filas.isEmpty() || !ds.active()) return 0;
    const int campos = ds.fieldCount();
    QList<QStringList> partes;
    for (const QString& fila : filas) {
        partes << FilasPortapapeles::Separa(fila);
        if (partes.last().size() != campos) throw fb::Error(kNoCorresponde);
    }
    const TTipoPedido tipo = p_.Estado.TipoPedido;
    const bool presupuestoModelo = tipo == TTipoPedido::PresupuestoModelo;
    const fb::Value documento = DMPedidos().FCabPedidosVentas.fieldByName(QStringLiteral("DOCUMENTO")).value();
    TDMFactu& f = p_.Contexto().Factu();
    PedidosVentas servicio = PedidosVentas::DeModulos();
    int lineas = 0;
    servicio.CambiaLineas(ds, [&](PedidosVentas::TrabajoLineas& t) {
        if (!textosCabecera.isEmpty()) {
            filas::Columnas textos;
            // Missing entries become empty strings through value(i), so one or two texts still set
            // all three fields.
            for (int i = 0; i < 3; ++i)
                textos.emplace_back(QStringLiteral("Texto%1").arg(i + 1), fb::Value(textosCabecera.value(i)));
            t.ActualizaCabecera(documento.asDouble(), textos);
        }
        for (const QStringList& p : partes) {
            BorraItems items{p_.Contexto().Parametros(), presupuestoModelo};
            ds.append();
            for (int i = 0; i < campos; ++i) {
                fb::Field& c = ds.field(i);
                if (!Escribible(c)) continue;
                // An empty value clears the field to null instead of storing an empty string.
                if (p[i].isEmpty())
                    c.clear();
                else
                    c.setString(p[i]);
            }
            Pon(ds, "DOCUMENTO", documento);
            // The key carried in the clipboard is always replaced, so pasting the same rows twice
            // gives distinct lines.
            const double primario = t.NuevaClaveLinea();
            Pon(ds, "PRIMARIO", fb::Value(primario));
            const QString articulo = Texto(ds, "ARTICULO");
            // A text line ("$") keeps what it says and costs.
            if (!articulo.isEmpty() && tipo != TTipoPedido::PedidoMolde && !articulo.contains(QLatin1Char('$')))
                Reprecia(ds);
            if (presupuestoModelo) {
                const double total = Numero(ds, "TOTALUNIDADES"), presupuesto = Numero(ds, "UNIDADESPRESUPUESTO");
                // Example: TOTALUNIDADES 0 with UNIDADESPRESUPUESTO 4 gives 4 units; if both are 0
                // the pasted units stay.
                if (total != 0)
                    Pon(ds, "UNIDADES", fb::Value(total));
                else if (presupuesto != 0)
                    Pon(ds, "UNIDADES", fb::Value(presupuesto));
            }
            const QString partida = Texto(ds, "PARTIDA");
            if (!partida.isEmpty()) Partida(t, ds, opcionales);
            if (presupuestoModelo) {
                if (!partida.isEmpty()) textos_.push_back({partida, primario});
                DMPedidos().CalculaLineaPedidoVentas();
                // A line with a nonzero amount moves to the second VAT rate after its calculation;
                // the recalculation before saving then applies that rate.
                if (Numero(ds, "IMPORTE") != 0) {
                    Pon(ds, "IVA", fb::Value(TAp().Iva2));
                    Pon(ds, "TIPOIVA", fb::Value(QStringLiteral("2")));
                }
            }
            // In a mould order filled from a model, the units are the budget units.
            if (tipo == TTipoPedido::PedidoMolde && modelo)
                Pon(ds, "UNIDADES", fb::Value(Numero(ds, "UNIDADESPRESUPUESTO")));
            const QString producto = Texto(ds, "PRODUCTO");
            if (presupuestoModelo && !producto.isEmpty()) {
                // The product line gives way to its components.
                f.PonItemCache(QStringLiteral("PRODUCTO"), producto);
                f.PonItemCache(QStringLiteral("INCLUIDO"), Texto(ds, "INCLUIDO"));
                f.PonItemCache(QStringLiteral("UNIDADESPRESUPUESTO"),
                               QString::number(Numero(ds, "UNIDADESPRESUPUESTO")));
                // The product line is neither saved nor counted; only its cached values remain.
                ds.cancel();
            } else {
                DMPedidos().CalculaLineaPedidoVentas();
                t.GuardaLinea();
                ++lineas;
            }
            // Components are added only when the rows come from a model and the cache holds a
            // product.
            if (presupuestoModelo && modelo && !f.SacaItemCache(QStringLiteral("PRODUCTO")).isEmpty())
                lineas += AnadeComponentes(t, ds);
        }
    });
    // The header is read again so that the texts written in the same call show.
    if (!textosCabecera.isEmpty()) DMPedidos().FCabPedidosVentas.refresh();
    // Counts saved pasted lines plus added components; cancelled product lines are not counted.
    return lineas;
}

bool CopiaLineasPedidos::LeeModelo(const QString& modelo, QStringList& filas, QStringList& textos) {
    // Both outputs are cleared first, so a false return leaves them empty.
    filas.clear();
    textos.clear();
    const std::optional<PedidosVentas::TModelo> m = PedidosVentas::DeModulos().LeeModelo(modelo);
    if (!m) return false;
    textos = m->Textos;
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    // The rows of the lines dataset's layout, so that the paste takes them as copied lines.
    for (const filas::Columnas& linea : m->Lineas) {
        QStringList valores;
        // Gives one value per lines-dataset field, in field order, which matches the count
        // PegaLineas checks. Names match case-insensitively, a later duplicate name overwrites an
        // earlier one, and null values stay empty, which the paste turns into a cleared field.
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const fb::Field& campo = ds.field(i);
            QString v;
            if (Escribible(campo)) {
                for (const auto& [nombre, valor] : linea)
                    if (nombre.compare(campo.name(), Qt::CaseInsensitive) == 0 && !valor.isNull()) v = valor.asString();
            }
            valores << v;
        }
        filas << FilasPortapapeles::Une(valores);
    }
    return true;
}

}  // namespace pedidos
