// Sales orders (with quotes, reservations, proformas, repair and production orders), purchase
// orders and models in the generic search: their queries, grids, returns and tab preparations.
// Models are sales orders that carry a model number; the models of orders (kind 79) list the
// orders themselves through the same grid.
#include <QLatin1String>
#include <QPainter>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/TIBFunciones.h"

namespace documentos {

LineaConsulta Clase(quint8 clase);
ColumnaRejilla C(const char* titulo, const char* campo, int ancho);
QStringList Campos(std::initializer_list<const char*> textos);
QString Texto(fb::DataSet& fila, const char* campo);
// Draws the pending mark in the S column of the purchase-orders grid, marked or not.
void PintaMarca(QWidget* rejilla, QPainter* p, const QRect& r, const QStyleOptionViewItem& estado, bool marcada);
// Reads a column's text at the given row index of the set.
QString TextoEnFila(fb::DataSet& ds, int fila, const char* campo);

}  // namespace documentos

namespace {

using namespace documentos;
using namespace valores;

// Branches here are picked by the field's text; si tells apart branches that share a field name,
// as the models and orders branches of ConsultaModelos do.
RamaConsulta Rama(const char* campo, std::vector<LineaConsulta> lineas, CondicionConsulta si = {}) {
    return RamaConsulta{{}, {QString::fromUtf8(campo)}, std::move(si), std::move(lineas), {}};
}

// A typed text longer than its column is cut to the column: the server takes no longer value for
// the column's parameter.
constexpr int kNumero = 6;
constexpr int kNombre = 40;
// Vehicle plate, searched with containing.
constexpr int kMatricula = 15;
constexpr int kTexto = 50;   // model description, format, plane
// Compared with containing, so the typed text goes up to 11 characters against it.
constexpr int kCodigo = 11;  // a customer number read as text

// Used with Si to add an or ... is null line only when nothing was typed.
bool Vacio(const EntradaConsulta& e) { return e.T.isEmpty(); }
// An option counts as on only when it holds exactly Si; any other value, empty included, is off.
bool Activa(const TextoLimitado<2>& opcion) { return opcion == QStringLiteral("Si"); }

// ---- sales orders

ConsultaBusqueda ConsultaPedidosVentas() {
    // Each branch shares the column list and puts the typed value, cut to largo (6 by default),
    // after its where text; a null orden drops the Order By and a negative clase the Clase line.
    // Matrícula gives select ..., from CabPedidosVentas, where Matricula containing up to 15
    // characters, and nothing more.
    auto rama = [](const char* campo, const char* donde, const char* orden, int clase, int largo = kNumero) {
        std::vector<LineaConsulta> l{L(QStringLiteral("select Presupuesto, Pedido, PedidoPro, Proforma, Reserva, ")),
                                     L(QStringLiteral("       FechaPedido, Codigo, Denominacion, FechaEntregaPedido,")),
                                     L(QStringLiteral("       SuPedido, Orden, Matricula, Total, TotalDivisa")),
                                     L(QStringLiteral("from CabPedidosVentas")),
                                     L(QString::fromLatin1(donde), PrimerosT(largo))};
        if (orden) l.push_back(L(QString::fromLatin1(orden)));
        if (clase >= 0) l.push_back(Clase(static_cast<quint8>(clase)));
        return Rama(campo, std::move(l));
    };
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XPedidosVentas");
    // Paged by its key column; the two name searches have no order and open whole.
    c.Ramas = {
        rama("Pedido", "where Pedido >= ", "Order By Pedido", 10),
        rama("Presupuesto", "where Presupuesto >= ", "Order By Presupuesto", 15),
        rama("Proforma", "where Proforma >= ", "Order By Proforma", 19),
        rama("Reserva", "where Reserva >= ", "Order By Reserva", 18),
        rama("Orden Reparación", "where Orden >= ", "Order By Orden", 20),
        rama("Pedido Producción", "where PedidoPro >= ", "Order By PedidoPro", 20),
        rama("Denominación", "where Denominacion collate ES_ES_CI_AI containing ", nullptr, -1, kNombre),
        rama("Matrícula", "where Matricula containing ", nullptr, -1, kMatricula),
    };
    return c;
}

// The four numbers are copied as they are, empty ones included, before the field is chosen.
void DevuelvePedidosVentas(THBUSCARGENERAL& f, fb::DataSet& fila) {
    f.Resultado.PedidoBusqueda = Texto(fila, "Pedido");
    f.Resultado.PresupuestoBusqueda = Texto(fila, "Presupuesto");
    f.Resultado.ReservaBusqueda = Texto(fila, "Reserva");
    f.Resultado.ProformaBusqueda = Texto(fila, "Proforma");
    // The row says what it is: the last number it carries, in this order, becomes the field.
    const struct {
        const char* campo;
        const char* entrada;
    } orden[] = {{"Presupuesto", "Presupuesto"},
                 {"Proforma", "Proforma"},
                 {"Pedido", "Pedido"},
                 {"Reserva", "Reserva"}};
    // A row holding Presupuesto P1 and Pedido 12 selects Presupuesto, then Pedido, and so returns
    // class 10 with TipoBusqueda 27. A row holding none of the four keeps the field the user
    // searched by.
    for (const auto& o : orden)
        if (!Texto(fila, o.campo).isEmpty()) f.SeleccionaCampo(QString::fromLatin1(o.entrada));

    // The chosen field also rewrites Peticion.TipoBusqueda, so the request's kind follows the
    // document picked. Orden Reparación and Matrícula both return the repair order number with
    // class 20; Denominación and Pedido Producción end in NoDevuelve unless one of the four
    // numbers moved the field.
    const QString campo = f.TextoCampo();
    if (campo == QStringLiteral("Pedido")) {
        f.Resultado.ClaseDocumentoBusqueda = 10;
        f.Peticion.TipoBusqueda = 27;
    } else if (campo == QStringLiteral("Presupuesto")) {
        f.Resultado.ClaseDocumentoBusqueda = 15;
        f.Peticion.TipoBusqueda = 61;
    } else if (campo == QStringLiteral("Reserva")) {
        f.Resultado.ClaseDocumentoBusqueda = 18;
        f.Peticion.TipoBusqueda = 70;
    } else if (campo == QStringLiteral("Proforma")) {
        f.Resultado.ClaseDocumentoBusqueda = 19;
        f.Peticion.TipoBusqueda = 69;
    } else if (campo == QStringLiteral("Orden Reparación") || campo == QStringLiteral("Matrícula")) {
        f.Resultado.ClaseDocumentoBusqueda = 20;
        f.Peticion.TipoBusqueda = 68;
        f.Resultado.OrdenReparacionBusqueda = Texto(fila, "Orden");
    } else {
        // A row with no number of any kind: nothing the caller could open.
        f.NoDevuelve();
    }
}

// The quote, reservation, proforma and production-order columns only where the company uses them.
void CreaPedidosVentas(THBUSCARGENERAL& f) {
    // With no such grid, no column is removed.
    RejillaBusqueda* g = f.Rejilla(QStringLiteral("BPedidosVentas"));
    if (!g) return;
    const OpcionesVentas& op = OpVentas();
    if (!Activa(op.PresupuestoCV)) g->BorraColumna(QStringLiteral("Presupuesto"));
    if (!Activa(op.ReservaCV)) g->BorraColumna(QStringLiteral("Reserva"));
    if (!Activa(op.ProformaCV)) g->BorraColumna(QStringLiteral("Proforma"));
    if (!Activa(OpModulos().MoldesCeramicosPR)) g->BorraColumna(QStringLiteral("PedidoPro"));
}

// Declared ahead because PreparaPedidosVentas hands kind 79 over to it.
void PreparaModelos(THBUSCARGENERAL& f);

void PreparaPedidosVentas(THBUSCARGENERAL& f) {
    // Later steps override earlier ones: the field starts at Pedido (0), a requested quote moves
    // it to Presupuesto (1) with its own title, and kind 68 finally moves it to Orden Reparación,
    // whatever was asked before.
    const int tipo = f.Peticion.TipoBusqueda;
    QStringList campos = Campos(
        {"Pedido", "Presupuesto", "Reserva", "Proforma", "Denominación", "Orden Reparación", "Pedido Producción"});
    // Matrícula comes last in the list and is offered only with the vehicle option on.
    if (Activa(OpVentas().VehiculoCV)) campos << QStringLiteral("Matrícula");
    f.PonCampos(campos);
    f.SeleccionaCampo(0);
    f.ApuntaSGeneral(QStringLiteral("XPedidosVentas"));
    if (!QString(f.Peticion.PedidoBusqueda).isEmpty()) {
        f.setWindowTitle(QStringLiteral("Buscar Pedidos Ventas"));
        f.SeleccionaCampo(0);
    }
    if (!QString(f.Peticion.PresupuestoBusqueda).isEmpty()) {
        f.setWindowTitle(QStringLiteral("Buscar Presupuestos Ventas"));
        f.SeleccionaCampo(1);
    }
    if (tipo == 68) {
        f.setWindowTitle(QStringLiteral("Buscar Orden Reparación"));
        f.SeleccionaCampo(QStringLiteral("Orden Reparación"));
    }
    // The orders grid lists orders; the models grid shows their order number.
    if (RejillaBusqueda* g = f.Rejilla(QStringLiteral("BModelos"))) {
        g->OcultaColumna(QStringLiteral("Modelo"));
        g->MuestraColumna(QStringLiteral("Pedido"));
    }
    // The Orden column is defined hidden in PestanaPedidosVentas; kind 68 shows it 56 wide.
    if (tipo == 68)
        if (RejillaBusqueda* g = f.Rejilla(QStringLiteral("BPedidosVentas"))) {
            // A designed width from now on: the fitting after each search leaves it alone.
            g->CamposAjustables.removeAll(QStringLiteral("ORDEN"));
            g->MuestraColumnaAncho(QStringLiteral("Orden"), 56);
        }
    // Only kind 79 skips the orders query and tab; PreparaModelos then runs its own query on
    // XModelos and shows TabModelo.
    if (tipo != 79) {
        f.Consulta(QStringLiteral("XPedidosVentas"));
        f.MuestraPestana(QStringLiteral("TPedidosVentas"));
        return;
    }
    // The models of orders: the same window goes on as a models search.
    PreparaModelos(f);
}

// The search fields whose text goes up from the typed value.
PestanaBusqueda PestanaPedidosVentas() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TPedidosVentas");
    p.Conjunto = QStringLiteral("XPedidosVentas");
    p.Rejilla = QStringLiteral("BPedidosVentas");
    // Orden and Matrícula start hidden; every other column is visible.
    ColumnaRejilla orden = C("Orden", "ORDEN", 0);
    orden.Visible = false;
    ColumnaRejilla matricula = C("Matrícula", "MATRICULA", 0);
    matricula.Visible = false;
    p.Columnas = {C("Presup.", "PRESUPUESTO", 0),
                  C("Proforma", "PROFORMA", 0),
                  C("Reserva", "RESERVA", 0),
                  C("Pedido", "PEDIDO", 0),
                  C("Ped.Pro.", "PEDIDOPRO", 0),
                  orden,
                  matricula,
                  C("Fecha", "FECHA", 0),
                  C("Código", "CLIENTE", 0),
                  C("Denominación", "DENOMINACION", 0),
                  C("Importe", "TOTAL", 0),
                  C("Fec.Ent.", "FECHAENTREGA", 0),
                  C("Su Pedido", "SUPEDIDO", 0)};
    p.Devuelve = DevuelvePedidosVentas;
    p.AlCrear = CreaPedidosVentas;
    p.Prepara = PreparaPedidosVentas;
    return p;
}

// ---- purchase orders

ConsultaBusqueda ConsultaPedidosCompras() {
    // Shared by all three branches, which differ only in their where, order and Clase.
    const QString cabeza = QStringLiteral(
        "select Presupuesto, Pedido, Fecha, Codigo, Denominacion, FechaEntrega, PedidoVentas, ClienteOrigen, "
        "Pendiente");
    const QString from = QStringLiteral("from CabPedidosCompras");
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XPedidosCompras");
    // An empty number lists the orders without one too: an "or" the page range cannot follow.
    c.Paginada = false;
    // The classes match DevuelvePedidosCompras: 11 for an order, 21 for a quote. With nothing
    // typed, the Pedido and Presupuesto branches get an extra or ... is null line after their
    // where; with text typed that line is left out.
    c.Ramas = {
        Rama("Pedido",
             {L(cabeza), L(from), L(QStringLiteral("where Pedido >= "), PrimerosT(kNumero)),
              Si(Vacio, L(QStringLiteral("or Pedido is null"))), L(QStringLiteral("Order By Pedido")), Clase(11)}),
        Rama("Denominación",
             {L(cabeza), L(from),
              L(QStringLiteral("where Denominacion collate ES_ES_CI_AI containing "), PrimerosT(kNombre)),
              L(QStringLiteral("order by FechaPedido")), Clase(11)}),
        Rama("Presupuesto", {L(cabeza), L(from), L(QStringLiteral("where Presupuesto >= "), PrimerosT(kNumero)),
                             Si(Vacio, L(QStringLiteral("or Presupuesto is null"))),
                             L(QStringLiteral("Order By Presupuesto")), Clase(21)}),
    };
    return c;
}

// Cases follow the field list in the tab's Prepara: 0 Pedido, 1 Denominación, 2 Presupuesto. Both
// numbers are copied from the row first; for the name search the class comes from the numbers held
// in the data module, and any other position leaves the class as it was.
void DevuelvePedidosCompras(THBUSCARGENERAL& f, fb::DataSet& fila) {
    TDMFactu& dm = DMFactu();
    f.Resultado.PedidoComprasBusqueda = Texto(fila, "Pedido");
    f.Resultado.PresupuestoComprasBusqueda = Texto(fila, "Presupuesto");
    switch (f.CampoActual()) {
        case 0: f.Resultado.ClaseDocumentoBusqueda = 11; break;
        case 2: f.Resultado.ClaseDocumentoBusqueda = 21; break;
        case 1:
            // An order wins over a quote.
            if (!QString(dm.PresupuestoComprasBusqueda).isEmpty()) f.Resultado.ClaseDocumentoBusqueda = 21;
            if (!QString(dm.PedidoComprasBusqueda).isEmpty()) f.Resultado.ClaseDocumentoBusqueda = 11;
            break;
        default: break;
    }
}

// The "S" column: a mark on the orders still pending.
void CreaPedidosCompras(THBUSCARGENERAL& f) {
    RejillaBusqueda* g = f.Rejilla(QStringLiteral("BPedidosCompras"));
    if (!g) return;
    // Replaces the grid's cell drawing: cells of any column other than Pendiente, and every cell
    // while there is no active set, go to the grid's own PintaCelda.
    g->OnDrawColumnCell = [g](QObject* s, QPainter* p, const QRect& r, int col, TColumn* c,
                              const QStyleOptionViewItem& estado) {
        fb::DataSet* ds = g->DataSet();
        if (!c || !ds || !ds->active() || c->FieldName.compare(QLatin1String("Pendiente"), Qt::CaseInsensitive) != 0) {
            g->PintaCelda(s, p, r, col, c, estado);
            return;
        }
        // The row comes from the view's index when it has one; otherwise from the current record,
        // whose recNo counts from 1, hence the minus one (recNo 3 is row 2).
        const int fila = estado.index.isValid() ? estado.index.row() : ds->recNo() - 1;
        // The mark is drawn only when the Pendiente text is exactly 1.
        PintaMarca(g, p, r, estado, TextoEnFila(*ds, fila, "Pendiente") == QStringLiteral("1"));
    };
}

PestanaBusqueda PestanaPedidosCompras() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TPedidosCompras");
    p.Conjunto = QStringLiteral("XPedidosCompras");
    p.Rejilla = QStringLiteral("BPedidosCompras");
    // The S column is 22 wide and holds only the mark drawn by CreaPedidosCompras.
    p.Columnas = {C("Presup.", "PRESUPUESTO", 0),
                  C("Pedido", "PEDIDO", 0),
                  C("S", "PENDIENTE", 22),
                  C("Fecha", "FECHA", 0),
                  C("Cód.", "CODIGO", 0),
                  C("Denominación", "DENOMINACION", 0),
                  C("Fec.Ent.", "FECHAENTREGA", 0),
                  C("Pedido Vtas.", "PEDIDOVENTAS", 0),
                  C("Cli. Origen", "CLIENTEORIGEN", 0)};
    p.Devuelve = DevuelvePedidosCompras;
    p.AlCrear = CreaPedidosCompras;
    p.Prepara = [](THBUSCARGENERAL& f) {
        f.PreparaComun(QStringLiteral("TPedidosCompras"), Campos({"Pedido", "Denominación", "Presupuesto"}), 0,
                       QStringLiteral("Buscar Pedidos Compras"));
    };
    return p;
}

// ---- models

bool DeModelos(const EntradaConsulta& e) { return e.Tipo != 79; }
// Complementary to DeModelos: for any Tipo exactly one holds, so of two branches sharing a field
// name, one is for kind 79 and the other for every other kind.
bool DePedidos(const EntradaConsulta& e) { return e.Tipo == 79; }

// Every word (or the whole text) in any of the model's columns: the description, the customer's
// name and code, the key column, the format and the plane. Each occurrence is its own parameter.
// The customer's code is a number, compared as ASCII text: a letter outside ASCII cannot be sent as
// such, and no number holds it, so a "?" (no number holds that either) stands in for it.
QString Ascii(QString w) {
    for (QChar& c : w)
        if (c.unicode() > 127) c = QLatin1Char('?');
    return w;
}

LineaConsulta Cualquiera(const QString& clave) {
    LineaConsulta l;
    // Writes its lines and parameters straight into the statement instead of one fixed line. n
    // numbers the parameters across all groups, so each gets its own name: two words make groups
    // with InPalabra1 to InPalabra6 and InPalabra7 to InPalabra12.
    l.Genera = [clave](const EntradaConsulta& e, SentenciaSQL& s) {
        int n = 0;
        auto valor = [&](const QString& v, int largo) {
            const QString nombre = QStringLiteral("InPalabra") + QString::number(++n);
            s.Parametro(nombre, fb::Value(v.left(largo)));
            return QLatin1Char(':') + nombre;
        };
        // One group of lines per word; each text as the column takes it.
        auto grupo = [&](const QString& w, const QString& abre, const QString& cierra) {
            // Six alternatives per word, each value cut to its column: 50 for Texto1, Formato and
            // Plano, 40 for the name, 11 for the code after Ascii, 6 for the key column.
            s << abre + QStringLiteral("Texto1 containing ") + valor(w, kTexto)
              << QStringLiteral("        or Denominacion collate ES_ES_CI_AI containing ") + valor(w, kNombre)
              << QStringLiteral("        or Codigo containing ") + valor(Ascii(w), kCodigo)
              << QStringLiteral("        or ") + clave + QStringLiteral(" containing ") + valor(w, kNumero)
              << QStringLiteral("        or Formato containing ") + valor(w, kTexto)
              << QStringLiteral("        or Plano containing ") + valor(w, kTexto) + cierra;
        };
        // The text is split on spaces after being cut to 255.
        const QStringList palabras = TIBFunciones::SeparaCadena(e.T.left(255), QLatin1Char(' '));
        // Fewer than two words: one group with the whole typed text, each value still cut to its
        // column's width.
        if (palabras.size() < 2) {
            grupo(e.T, QStringLiteral("  and ( "), QStringLiteral(" )"));
            return;
        }
        // Each word gets its own and ( ... ) block, so a row must match every word, each in any of
        // the six columns.
        for (const QString& w : palabras) {
            s << QStringLiteral("  and (");
            grupo(w, QStringLiteral("           "), QString());
            s << QStringLiteral("  )");
        }
    };
    return l;
}

ConsultaBusqueda ConsultaModelos() {
    const LineaConsulta cabeza =
        L(QStringLiteral("select Pedido, Modelo, Texto1, Codigo, Denominacion, Texto2, Texto3, Formato, Plano"));
    const LineaConsulta from = L(QStringLiteral("from CabPedidosVentas"));
    // Kinds 63, 72 (and 31) list models by their number; 79 lists orders.
    struct Clave {
        CondicionConsulta si;
        QString columna;
        QString orden;
        quint8 clase;
        quint8 claseFormato;
    };
    // Under DeModelos the key is Modelo and every class is 16; under DePedidos the key is Pedido,
    // the description, customer-name and Cualquiera branches take class 10 and Formato and Plano
    // take 16.
    const Clave claves[] = {{DeModelos, QStringLiteral("Modelo"), QStringLiteral("Order By Modelo"), 16, 16},
                            {DePedidos, QStringLiteral("Pedido"), QStringLiteral("Order By Pedido"), 10, 16}};
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XModelos");
    // Eleven branches in all: six for models and five for orders.
    for (const Clave& k : claves) {
        // nk drops rows whose key column is blank, after the branch's own where; primera opens the
        // where with the same test so that the and lines of Cualquiera can follow it.
        const QString nk = QStringLiteral("  and TrimM( ") + k.columna + QStringLiteral(" ) <> ''");
        const QString primera = QStringLiteral("where TrimM( ") + k.columna + QStringLiteral(" ) <> ''");
        // Only the models set gets a branch searching from a model number; kind 79 offers no
        // Modelo field.
        if (k.columna == QStringLiteral("Modelo"))
            c.Ramas.push_back(Rama("Modelo",
                                   {cabeza, from, L(QStringLiteral("where Modelo >= "), PrimerosT(kNumero)),
                                    L(QStringLiteral("Order By Modelo")), Clase(16)},
                                   k.si));
        c.Ramas.push_back(Rama("Descripción Modelo",
                               {cabeza, from, L(QStringLiteral("where Texto1 containing "), PrimerosT(kTexto)), L(nk),
                                L(k.orden), Clase(k.clase)},
                               k.si));
        // Denominación Cliente takes the key's class, Formato and Plano the format class.
        for (const char* campo : {"Denominación Cliente", "Formato", "Plano"})
            c.Ramas.push_back(Rama(
                campo,
                {cabeza, from,
                 L(QStringLiteral("where Denominacion collate ES_ES_CI_AI containing "), PrimerosT(kNombre)), L(nk),
                 L(k.orden),
                 Clase(QString::fromUtf8(campo) == QStringLiteral("Denominación Cliente") ? k.clase : k.claseFormato)},
                k.si));
        c.Ramas.push_back(
            Rama("Cualquiera", {cabeza, from, L(primera), Cualquiera(k.columna), L(k.orden), Clase(k.clase)}, k.si));
    }
    return c;
}

void PreparaModelos(THBUSCARGENERAL& f) {
    // Kinds 79, 72, 31 and 63 get their own field lists, each opened at its first field; any other
    // kind keeps the fields and title it already had.
    const int tipo = f.Peticion.TipoBusqueda;
    QStringList campos;
    if (tipo == 79)
        campos = Campos({"Cualquiera", "Descripción Modelo", "Denominación Cliente", "Formato", "Plano"});
    else if (tipo == 72)
        campos = Campos({"Cualquiera", "Modelo", "Descripción Modelo", "Denominación Cliente", "Formato", "Plano"});
    else if (tipo == 31 || tipo == 63)
        campos = Campos({"Modelo", "Descripción Modelo"});
    if (!campos.isEmpty()) {
        f.PonCampos(campos);
        f.SeleccionaCampo(0);
        f.setWindowTitle(QStringLiteral("Buscar Modelo"));
    }
    // Reverses what PreparaPedidosVentas set on this grid, so models show their number; kind 79
    // keeps the order number shown.
    if (tipo != 79)
        if (RejillaBusqueda* g = f.Rejilla(QStringLiteral("BModelos"))) {
            g->OcultaColumna(QStringLiteral("Pedido"));
            g->MuestraColumna(QStringLiteral("Modelo"));
        }
    f.ApuntaSGeneral(QStringLiteral("XModelos"));
    if (!QString(f.Peticion.ModeloBusqueda).isEmpty()) f.SeleccionaCampo(0);
    f.Consulta(QStringLiteral("XModelos"));
    f.MuestraPestana(QStringLiteral("TabModelo"));
}

PestanaBusqueda PestanaModelos() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TabModelo");
    p.Conjunto = QStringLiteral("XModelos");
    p.Rejilla = QStringLiteral("BModelos");
    p.Columnas = {C("Pedido", "PEDIDO", 0),
                  C("Modelo", "MODELO", 0),
                  C("Descripción del Modelo", "TEXTO1", 0),
                  C("Código", "CODIGO", 0),
                  C("Denominación", "DENOMINACION", 0),
                  C("Formato", "FORMATO", 0),
                  C("Plano", "PLANO", 0)};
    // Every row returns its Modelo with class 16, also under kind 79 where the grid lists orders.
    p.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.ModeloBusqueda = Texto(fila, "Modelo");
        f.Resultado.ClaseDocumentoBusqueda = 16;
    };
    p.Prepara = PreparaModelos;
    return p;
}

}  // namespace

namespace documentos {

// Each query is added with the tab that uses its Conjunto; the orders tab reaches PreparaModelos
// for kind 79 through its own Prepara.
void RegistraPedidos(CatalogoBusqueda& c) {
    c.Anade(ConsultaPedidosVentas());
    c.Anade(PestanaPedidosVentas());
    c.Anade(ConsultaPedidosCompras());
    c.Anade(PestanaPedidosCompras());
    c.Anade(ConsultaModelos());
    c.Anade(PestanaModelos());
}

}  // namespace documentos
