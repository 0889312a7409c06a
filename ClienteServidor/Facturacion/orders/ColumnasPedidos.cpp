// The sales order screen's designed columns and the layout of each document kind.
#include "ClienteServidor/Facturacion/orders/ColumnasPedidos.h"

#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

#include "ClienteServidor/Facturacion/busqueda/ParrillasBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/sales/ReglasEnvasesLinea.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"  // FuenteDatos.h needs the whole dataset
#include "IBObjetos/ui/TIBGridGet.h"

namespace ColumnasPedidos {

namespace {

// One designed column: field name, title as UTF-8, the width handed to Columns.Add, and switches
// for right alignment, read-only and created hidden.
struct Diseno {
    const char* Campo;
    const char* Titulo;
    int Ancho;
    bool Numero;
    bool SoloLectura;
    bool Oculta;
};

// The header columns in the order they are created, which sets each column's logical index; the
// per-kind layouts later hide, show, delete or retitle them by field name.
constexpr Diseno kCabecera[] = {
    {"PRESUPUESTO", "Presup.", 52, false, false, false},
    {"PROFORMA", "Proforma", 52, false, false, false},
    {"PEDIDO", "Pedido", 52, false, false, false},
    {"PEDIDOPRO", "Ped.Pro.", 52, false, false, false},
    {"RESERVA", "Reserva", 52, false, false, false},
    {"MODELO", "Modelo", 52, false, false, false},
    {"ORDEN", "Orden", 52, false, false, false},
    {"TEXTO1", "Descripción del Modelo", 200, false, false, false},
    {"SUPEDIDO", "SuPedido/Ref.", 96, false, false, false},
    {"VEHICULO", "Vehículo", 50, true, false, false},
    {"MATRICULA", "Matrícula", 70, false, false, false},
    {"NUMEROHOJA", "N. Hoja", 50, false, false, false},
    {"CODIGO", "Código", 52, true, false, false},
    {"DENOMINACION", "Denominación", 200, false, false, false},
    {"FECHA", "Fecha", 62, false, false, false},
    {"FECHAENTREGA", "Fec.Ent.", 62, false, false, false},
    {"FECHAENVIO", "Fec.Env.", 62, false, false, false},
    {"FECHACIERRE", "Fec. Cierre", 76, false, false, false},
    {"ATENCIONDE", "A la Atencion de", 120, false, false, false},
    {"FECHAAPRODUCCION", "Fec. a Pro.", 76, false, false, false},
    {"FECHAAORDEN", "Fec.A Orden", 80, false, false, false},
    {"FECHADEPRODUCCION", "Fec. De Pro.", 80, false, false, false},
    {"FORMAPAGO", "FP", 28, true, false, false},
    {"REPRESENTANTE", "Rep.", 32, true, false, false},
    {"COLABORADOR", "Col.", 32, true, false, false},
    {"CENTROCOSTE", "Ccs.", 32, true, false, false},
    {"ZONAVENTA", "Zon.", 32, true, false, false},
    {"DIVISA", "Div.", 32, true, false, false},
    {"CAMBIO", "Cam.", 50, true, false, false},
    {"AGENCIATTE", "TTe.", 32, true, false, false},
    {"TANTOPRONTOPAGO", "P.P.", 36, true, false, false},
    {"TANTOGENERAL", "Dto.", 36, true, false, false},
    {"REFERENCIACLIENTE", "Ref. Cli.", 60, true, false, false},
    {"OPERARIO", "Op.", 32, true, false, false},
    // The warehouse is typed only where the user's own is not warehouse 1.
    {"ALMACEN", "Al", 26, true, true, false},
    {"TEXTO2", "Forma", 70, false, false, false},
    {"TEXTO3", "Medidas", 90, false, false, false},
    {"ACUENTA1", "Metros ²", 60, true, false, false},
    {"FORMATO", "Formato", 60, false, false, false},
    {"PLANO", "Plano", 60, false, false, false},
    {"ACUENTA2", "Cañas", 60, true, false, false},
    {"ACUENTA3", "Volumen", 66, true, false, false},
    {"ACUENTA4", "Profundidad", 86, true, false, false},
    {"ACUENTA5", "Perimetro", 74, true, false, false},
    {"FACTURA", "Fra./Alb.", 56, false, false, false},
    {"PARADA", "*", 16, false, false, false},
};

// The line columns in created order. UNIDADESPROFORMA and UNIDADESRESERVA are created hidden, and
// DENOMINACION, PEDIDAS, IMPORTE, IVA, PARTE and VISIBLE start read-only.
constexpr Diseno kLineas[] = {
    {"EPIGRAFE", "Epígrafe", 66, false, false, false},
    {"PARTIDA", "Partida", 60, false, false, false},
    {"PRODUCTO", "Producto", 70, false, false, false},
    {"ARTICULO", "Artículo", 90, false, false, false},
    {"DENOMINACION", "Denominación", 220, false, true, false},
    {"PROVEEDOR", "Prov.", 50, true, false, false},
    {"REFMULTICODIGO", "Ref. Multi.", 80, false, false, false},
    {"DENMULTICODIGO", "Den. Multi.", 150, false, false, false},
    {"TEXTO", "Texto", 150, false, false, false},
    {"OBSERVACIONES", "Observaciones", 150, false, false, false},
    {"TIPO", "Tipo", 40, false, false, false},
    {"TONO", "Tono", 40, false, false, false},
    {"CALIBRE", "Calibre", 56, false, false, false},
    {"COMISION", "Comisión", 50, true, false, false},
    {"UNIDADES", "Unidades", 70, true, false, false},
    {"CANTIDAD", "Cantidad", 66, true, false, false},
    {"UNIDADESA", "Unid. A", 56, true, false, false},
    {"UNIDADESB", "Unid. B", 56, true, false, false},
    {"UNIDADESC", "Unid. C", 56, true, false, false},
    {"FACTOR", "Factor", 48, false, false, false},
    {"TARIFA", "Tar.", 30, true, false, false},
    {"PRECIODIVISA", "Precio Div.", 76, true, false, false},
    {"PRECIO", "Precio", 64, true, false, false},
    {"DTOCASCADA1", "Dto.1", 40, true, false, false},
    {"DTOCASCADA2", "Dto.2", 40, true, false, false},
    {"DTOCASCADA3", "Dto.3", 40, true, false, false},
    {"DTOCASCADA4", "Dto.4", 40, true, false, false},
    {"DTOCASCADA5", "Dto.5", 40, true, false, false},
    {"DESCUENTO", "Dto.", 40, true, false, false},
    {"METROSCUADRADOS", "Metros", 60, true, false, false},
    {"PIEZAS", "Piezas", 50, true, false, false},
    {"CAJAS", "Cajas", 50, true, false, false},
    {"PALETS", "Palets", 50, true, false, false},
    {"PESO", "Peso", 50, true, false, false},
    {"PRECIOPIEZA", "Precio Pieza", 84, true, false, false},
    {"INCLUIDO", "Incl.", 36, false, false, false},
    {"UNIDADESPRESUPUESTO", "Unid. Presup.", 92, true, false, false},
    {"UNIDADESPROFORMA", "Unid. Proforma", 96, true, false, true},
    {"UNIDADESRESERVA", "Unid. Reserva", 92, true, false, true},
    {"PRECIOCOMPRA", "Precio Compra", 90, true, false, false},
    {"PEDIDAS", "Pedidas", 56, true, true, false},
    {"SERVIDAS", "A Servir", 56, true, false, false},
    {"MEDIDAS", "Medidas", 70, false, false, false},
    {"OBSERVACIONES", "Observaciones", 150, false, false, true},
    {"CANON", "Canon", 50, true, false, false},
    {"IMPORTEDIVISA", "Importe Div.", 84, true, false, false},
    {"IMPORTE", "Importe", 72, true, true, false},
    {"IVA", "Iva", 36, true, true, false},
    {"LINEAPRODUCCION", "Línea Pro.", 72, false, false, false},
    {"PARTE", "Parte", 50, false, true, false},
    {"MANOOBRA", "M.Obra", 44, false, false, false},
    {"MAQUINA", "Máquina", 44, false, false, false},
    {"PRECIOCOMPRA", "Precio Compra", 90, true, false, true},
    {"FACTURABLE", "Fact.", 36, false, false, false},
    {"VISIBLE", "Vis.", 30, false, true, false},
    {"PARADA", "*", 16, false, false, false},
};

template <size_t N>
void Crea(TIBGridGet& g, const Diseno (&d)[N]) {
    // Clearing first makes a second call rebuild the grid from the table instead of appending a
    // second copy of every column.
    g.Columns.Clear();
    for (const Diseno& x : d) {
        // Field names are plain ASCII, while titles carry accents such as "Vehículo", so each is
        // converted with its own codec.
        TColumn* c = g.Columns.Add(QString::fromLatin1(x.Campo), QString::fromUtf8(x.Titulo), x.Ancho);
        if (x.Numero) c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
        c->ReadOnly = x.SoloLectura;
        // A hidden column is still created, so later Muestra calls by name can bring it back.
        if (x.Oculta) c->SetVisible(false);
    }
    // A single refresh after the whole table is added, rather than one per column.
    g.RefrescaColumnas();
}

// The grid operations by field name on a grid that may be absent, and a few the grid lacks.
struct Rejilla {
    // The grid pointer may be null; every operation checks it and then does nothing.
    TIBGridGet* g;
    void Oculta(std::initializer_list<const char*> campos) const {
        if (g)
            for (const char* c : campos) g->OcultaColumna(QLatin1String(c));
    }
    void Muestra(std::initializer_list<const char*> campos) const {
        if (g)
            for (const char* c : campos) g->MuestraColumna(QLatin1String(c));
    }
    void Borra(std::initializer_list<const char*> campos) const {
        if (g)
            for (const char* c : campos) g->BorraColumna(QLatin1String(c));
    }
    void OcultaSi(bool condicion, std::initializer_list<const char*> campos) const {
        if (condicion) Oculta(campos);
    }
    void OcultaTodas() const {
        if (!g) return;
        // This hides every column, including any that were visible by design; each kind's layout
        // calls it and then shows its own set.
        for (const auto& c : g->Columns) c->SetVisible(false);
    }
    TColumn* Columna(const char* campo) const {
        // Null only when the grid is absent; the column is looked up through its name's index.
        return g ? g->Columns.Items(g->IndiceColumna(QLatin1String(campo))) : nullptr;
    }
    void Titulo(const char* campo, const QString& titulo) const {
        if (g) g->PonTituloColumna(QLatin1String(campo), titulo);
    }
    void MuestraAncho(const char* campo, quint16 ancho) const {
        if (g) g->MuestraColumnaAncho(QLatin1String(campo), ancho);
    }
    void SoloLectura(const char* campo, bool valor) const {
        // The grid is refreshed after each change so the new read-only state takes effect at once.
        if (TColumn* c = Columna(campo)) {
            c->ReadOnly = valor;
            g->RefrescaColumnas();
        }
    }
    void Lista(const char* campo, const QStringList& lista) const {
        if (TColumn* c = Columna(campo)) {
            // The pick list replaces the column's drop-down entries, and the grid is refreshed so
            // they are offered.
            c->PickList = lista;
            g->RefrescaColumnas();
        }
    }
    // Where the column is seen: the header's visual order, as a user moving it would leave it.
    void Mueve(const char* campo, int posicion) const {
        TColumn* c = Columna(campo);
        if (!c) return;
        QHeaderView* h = g->horizontalHeader();
        // The column's index is its logical section in the header, which differs from where it is
        // seen once columns have been moved.
        const int logica = c->Index();
        // A section the header does not have yet, or a target past its last position, leaves the
        // order as it is rather than passing bad indexes to moveSection.
        if (logica >= h->count() || posicion >= h->count()) return;
        // moveSection takes visual positions. Example: Mueve("UNIDADESA", 3) puts that column
        // fourth from the left, counting from 0, wherever it was before.
        h->moveSection(h->visualIndex(logica), posicion);
    }
};

// A footer field of the form, hidden with the column it goes with.
void OcultaPie(PantallaPedidos& p, const char* nombre) {
    // findChild searches the whole window tree by object name; a missing window or widget is
    // simply skipped.
    if (!p.Ventana) return;
    if (auto* w = p.Ventana->findChild<QWidget*>(QLatin1String(nombre))) w->hide();
}

void MuestraBoton(QToolButton* b) {
    if (b) b->setVisible(true);
}

// Shown with at least one warehouse; typed where the user's warehouse is not warehouse 1.
void AlmacenEditable(const Rejilla& cab, const OpcionesColumnas& o) {
    // kCabecera creates ALMACEN read-only, so it stays read-only with no warehouses or when the
    // user's warehouse converts to 1.
    if (o.NumeroAlmacenes >= 1 && !o.AlmacenUsuarioUno) cab.SoloLectura("ALMACEN", false);
}

}  // namespace

// The header and line grids are each rebuilt from their own design table.
void CreaColumnasCabecera(TIBGridGet& g) { Crea(g, kCabecera); }
void CreaColumnasLineas(TIBGridGet& g) { Crea(g, kLineas); }

void CargaParrillas(PantallaPedidos& p) {
    // Each grid's stored layout is kept under its own key.
    const std::pair<TIBGridGet*, QString> rejillas[] = {
        {p.BCabPedidosVentas, QStringLiteral("BVENTASCABPEDIDOSVENTAS")},
        {p.BLinPedidosVentas, QStringLiteral("BVENTASLINPEDIDOSVENTAS")}};
    for (const auto& [rejilla, clave] : rejillas) {
        // A grid the form lacks is skipped, and the other one still loads.
        if (!rejilla) continue;
        try {
            // Without a stored layout, or with one that does not fit, the grid keeps its columns.
            parrillas::Carga(*rejilla, clave);
        } catch (const std::exception& e) {
            // The failure is only logged, so the screen opens with the designed columns.
            qCWarning(lcPedidos) << "No se pudo cargar el ajuste de parrilla" << clave << ":" << core::TextoExcepcion(e);
        }
    }
}

// Indexed by the order kind; any other number gives an empty title, which leaves the screen's
// label blank.
QString TituloTipo(int tipo) {
    switch (tipo) {
        case 0: return QStringLiteral("Pedidos Ventas");
        case 1: return QStringLiteral("Presupuestos Ventas");
        case 2: return QStringLiteral("Modelos");
        case 3: return QStringLiteral("Presupuestos desde Modelos");
        case 4: return QStringLiteral("Ordenes de Reparación");
        case 5: return QStringLiteral("Facturas Proformas");
        case 6: return QStringLiteral("Reservas");
        case 7: return QStringLiteral("Ordenes de Producción");
        case 8: return QStringLiteral("Modelos Moldes Cerámicos");
        case 9: return QStringLiteral("Pedidos Moldes Cerámicos");
        default: return QString();
    }
}

// Gathers every option that picks columns into one text map keyed by option name, plus the
// warehouse count and edition flags.
OpcionesColumnas LeeOpciones() {
    const OpcionesVentas& v = OpVentas();
    const OpcionesModulos& m = OpModulos();
    const TRegistroAp& ap = TAp();
    TDMFactu& factu = DMFactu();
    OpcionesColumnas o;
    // insert replaces the value of a name already present, so a later pon with the same name wins.
    const auto pon = [&o](const char* nombre, const QString& valor) { o.Items.insert(QLatin1String(nombre), valor); };
// The macro turns the member's name into the key. Example: DALMURO_ITEM(PresupuestoCV) becomes
// pon("PresupuestoCV", v.PresupuestoCV).
#define DALMURO_ITEM(campo) pon(#campo, v.campo)
    DALMURO_ITEM(PresupuestoCV);
    DALMURO_ITEM(ProformaCV);
    DALMURO_ITEM(ReservaCV);
    DALMURO_ITEM(SuPedidoCV);
    DALMURO_ITEM(FormaPagoCV);
    DALMURO_ITEM(RepresentanteCV);
    DALMURO_ITEM(ColaboradorCV);
    DALMURO_ITEM(CentroCosteCV);
    DALMURO_ITEM(ReferenciaClienteCV);
    DALMURO_ITEM(ZonaVentaCV);
    DALMURO_ITEM(DivisaCV);
    DALMURO_ITEM(CambioCV);
    DALMURO_ITEM(AgenciaTTeCV);
    DALMURO_ITEM(DescuentoGeneralCV);
    DALMURO_ITEM(ProntoPagoCV);
    DALMURO_ITEM(RetencionCV);
    DALMURO_ITEM(PortesCV);
    DALMURO_ITEM(ACuentaCV);
    DALMURO_ITEM(VehiculoCV);
    DALMURO_ITEM(OperarioCV);
    DALMURO_ITEM(AzulejoCV);
    DALMURO_ITEM(ReparacionCV);
    DALMURO_ITEM(TextosLV);
    DALMURO_ITEM(TarifaLV);
    DALMURO_ITEM(DescuentoArticuloLV);
    DALMURO_ITEM(DescuentoClienteLV);
    DALMURO_ITEM(CantidadLV);
    DALMURO_ITEM(UnidadesALV);
    DALMURO_ITEM(UnidadesBLV);
    DALMURO_ITEM(UnidadesCLV);
    DALMURO_ITEM(TonosLV);
    DALMURO_ITEM(BarrasLV);
    DALMURO_ITEM(ReferenciaLV);
    DALMURO_ITEM(NombreArticuloLV);
    DALMURO_ITEM(VariosALV);
    DALMURO_ITEM(VariosBLV);
    DALMURO_ITEM(CajasLV);
    DALMURO_ITEM(PaletsLV);
    DALMURO_ITEM(PesoLV);
    DALMURO_ITEM(MetrosCuadradosLV);
    DALMURO_ITEM(PiezasLV);
    DALMURO_ITEM(PrecioPiezaLV);
    DALMURO_ITEM(ParadaLV);
    DALMURO_ITEM(VerTotalesLV);
    DALMURO_ITEM(MultiCodigosLV);
    DALMURO_ITEM(DescuentoCascadaLV);
    DALMURO_ITEM(ProveedorLV);
    DALMURO_ITEM(CanonLV);
    DALMURO_ITEM(ObservacionesLV);
#undef DALMURO_ITEM
    pon("ProduccionPR", m.ProduccionPR);
    pon("MoldesCeramicosPR", m.MoldesCeramicosPR);
    // Read on demand, as the screen does each time it lays itself out.
    pon("ColorLV", factu.SacaItemConfiguracion(QStringLiteral("ColorLV")));
    pon("ComisionLV", factu.SacaItemConfiguracion(QStringLiteral("ComisionLV")));
    o.NumeroAlmacenes = ap.NumeroAlmacenes;
    // The user's warehouse is stored as text; only a value that converts to exactly 1 sets the
    // flag.
    o.AlmacenUsuarioUno = TIBFunciones::TextoToEntero(ap.AlmacenUsuario) == 1;
    o.EdicionCompleta = ap.EdicionCompleta != 0;
    // Colours are loaded only when ColorLV is on, so Colores stays empty otherwise.
    if (o.Si(QStringLiteral("ColorLV"))) {
        try {
            o.Colores = ventas::ReglasEnvasesLinea(factu, v).CargaColoresTono();
        } catch (const std::exception& e) {
            // The column still works; only its drop-down stays empty.
            qCWarning(lcPedidos) << "No se pudo cargar la lista de colores:" << core::TextoExcepcion(e);
        }
    }
    return o;
}

// Runs in three steps: per-kind titles, hides and grid flags, then the screen's label, then the
// kind's column layout. The layout runs last and can undo the first step; for example, kind 1
// hides SUPEDIDO here, and ColumnasPedidos shows it again when SuPedidoCV is on.
void PreparaColumnas(PantallaPedidos& p, OpcionesColumnas& o) {
    const Rejilla cab{p.BCabPedidosVentas};
    const Rejilla lin{p.BLinPedidosVentas};
    // The same number picks the cases below and the title from TituloTipo.
    const int tipo = static_cast<int>(p.Estado.TipoPedido);
    const bool moldes = o.Si(QStringLiteral("MoldesCeramicosPR"));
    const QString valida = QStringLiteral("F.Valid.");
    switch (tipo) {
        case 0:
            cab.Titulo("FECHAENTREGA", QStringLiteral("F.Entreg."));
            break;
        case 1:
        case 5:
            // Without moulds, quotes and proformas retitle the delivery date; with moulds they
            // show the technical button instead. Kind 5 is retitled again below, so it always gets
            // "F.Valid.".
            if (!moldes)
                cab.Titulo("FECHAENTREGA", valida);
            else
                MuestraBoton(p.SBTecnicasVelmorg);
            cab.Oculta({"SUPEDIDO", "ATENCIONDE"});
            lin.Oculta({"PEDIDAS", "SERVIDAS", "PRECIOCOMPRA"});
            if (tipo == 5) cab.Titulo("FECHAENTREGA", valida);
            break;
        case 6:
            cab.Titulo("FECHAENTREGA", valida);
            cab.Oculta({"SUPEDIDO", "ATENCIONDE"});
            lin.Oculta({"PRECIOCOMPRA"});
            break;
        case 4:
            // A repair order stays on its header after the post, and its lines are added by hand.
            if (p.BCabPedidosVentas) p.BCabPedidosVentas->InsertaOtroBrowse = nullptr;
            // Turning off automatic insert means a new line is not added for the user.
            if (p.BLinPedidosVentas) p.BLinPedidosVentas->InsertaAutomatic = false;
            break;
        case 9:
            MuestraBoton(p.SBTecnicasVelmorg);
            break;
        default: break;
    }
    if (p.Etiqueta) p.Etiqueta->setText(TituloTipo(tipo));
    switch (tipo) {
        case 0:
        case 1:
        case 5:
        case 6:
            // Orders, quotes, proformas and reservations share one layout. A quote with moulds has
            // PRODUCTO shown afterwards.
            ColumnasPedidos(p, o);
            if (tipo == 1 && moldes) lin.Muestra({"PRODUCTO"});
            break;
        case 2: ColumnasModelos(p, o); break;
        case 3: ColumnasPresupuestosModelo(p, o); break;
        case 4: ColumnasOrdenesReparacion(p, o); break;
        case 7: ColumnasOrdenesProduccion(p, o); break;
        case 8: ColumnasModelosMoldes(p, o); break;
        case 9: ColumnasPedidosMoldes(p, o); break;
        default: break;
    }
    // One refresh and repaint per grid once every change is in, so the view shows the final
    // layout.
    for (TIBGridGet* g : {p.BCabPedidosVentas, p.BLinPedidosVentas})
        if (g) {
            g->RefrescaColumnas();
            g->viewport()->update();
        }
}

// Takes the options by non-const reference because step 1 writes into them, and that change stays
// in the caller's OpcionesColumnas.
void ColumnasPedidos(PantallaPedidos& p, OpcionesColumnas& o) {
    const Rejilla cab{p.BCabPedidosVentas};
    const Rejilla lin{p.BLinPedidosVentas};
    // Some columns hide whenever the option is not on (!si), others only when it is off (no); the
    // two tests are kept as the code has them.
    const auto no = [&o](const char* s) { return o.No(QLatin1String(s)); };
    const auto si = [&o](const char* s) { return o.Si(QLatin1String(s)); };
    const bool moldes = si("MoldesCeramicosPR");

    // 1. The full edition always keeps quotes.
    if (o.EdicionCompleta) o.Items.insert(QStringLiteral("PresupuestoCV"), QStringLiteral("Si"));

    // 2.
    cab.Oculta({"PEDIDOPRO", "FECHAENVIO", "FECHAAORDEN"});
    // The sheet number is kept only for mould firms.
    cab.OcultaSi(!moldes, {"NUMEROHOJA"});

    // 3. Header switches; some take a footer field with them.
    cab.OcultaSi(no("FormaPagoCV"), {"FORMAPAGO"});
    cab.OcultaSi(no("RepresentanteCV"), {"REPRESENTANTE"});
    cab.OcultaSi(!si("ColaboradorCV"), {"COLABORADOR"});
    cab.OcultaSi(no("CentroCosteCV"), {"CENTROCOSTE"});
    // With no warehouses the column is hidden; with at least one it keeps its designed visibility.
    cab.OcultaSi(o.NumeroAlmacenes < 1, {"ALMACEN"});
    cab.OcultaSi(no("ReferenciaClienteCV"), {"REFERENCIACLIENTE"});
    cab.OcultaSi(no("ZonaVentaCV"), {"ZONAVENTA"});
    cab.OcultaSi(no("DivisaCV"), {"DIVISA"});
    cab.OcultaSi(no("CambioCV"), {"CAMBIO"});
    cab.OcultaSi(no("AgenciaTTeCV"), {"AGENCIATTE"});
    const struct {
        const char* opcion;
        const char* columna;
        const char* pie;
    } conPie[] = {{"DescuentoGeneralCV", "TANTOGENERAL", "CDescuentoGeneral"},
                  {"ProntoPagoCV", "TANTOPRONTOPAGO", "CDescuentoProntoPago"},
                  {"RetencionCV", "TANTORETENCION", "CRetencion"},
                  {"PortesCV", "PORTES", "CPortes"},
                  {"ACuentaCV", "ACUENTA", "CACuenta"}};
    // Each switched-off option hides both its grid column and its footer field, so the footer
    // never shows an amount the grid hides.
    for (const auto& x : conPie)
        if (no(x.opcion)) {
            cab.Oculta({x.columna});
            OcultaPie(p, x.pie);
        }
    cab.OcultaSi(!si("VehiculoCV"), {"MATRICULA", "VEHICULO"});
    cab.OcultaSi(!si("OperarioCV"), {"OPERARIO"});
    // Runs after the hides; its own count check keeps it from touching a hidden warehouse column.
    AlmacenEditable(cab, o);

    // 4, 5, 6.
    cab.Borra({"MODELO", "TEXTO1"});
    cab.Oculta({"TEXTO2", "TEXTO3", "ACUENTA1", "ACUENTA2", "ACUENTA3", "ACUENTA4", "ACUENTA5", "ORDEN", "FACTURA",
                "FECHAAPRODUCCION", "FECHADEPRODUCCION"});
    // Each document-number column is kept only when its option is on.
    if (!si("PresupuestoCV")) cab.Borra({"PRESUPUESTO"});
    if (!si("ProformaCV")) cab.Borra({"PROFORMA"});
    if (!si("ReservaCV")) cab.Borra({"RESERVA"});
    cab.Oculta({"FECHACIERRE", "FORMATO", "PLANO"});

    // 7.
    if (moldes) {
        // With moulds, step 2's hide of PEDIDOPRO and FECHAENVIO is undone, and the order number
        // becomes read-only.
        cab.Muestra({"PEDIDOPRO"});
        cab.SoloLectura("PEDIDO", true);
        cab.Muestra({"FECHAENTREGA", "FECHAENVIO"});
    }
    // Shown again after step 2's per-kind hide, so the option wins over the document kind.
    if (si("SuPedidoCV")) cab.Muestra({"SUPEDIDO"});

    // 8. Line switches.
    const bool color = si("ColorLV");
    lin.OcultaSi(no("TextosLV"), {"TEXTO"});
    lin.OcultaSi(no("TarifaLV"), {"TARIFA"});
    // One discount column serves both kinds of discount, and it is hidden only when both are off.
    lin.OcultaSi(no("DescuentoArticuloLV") && no("DescuentoClienteLV"), {"DESCUENTO"});
    lin.OcultaSi(no("CantidadLV"), {"CANTIDAD"});
    lin.OcultaSi(no("UnidadesALV"), {"UNIDADESA"});
    lin.OcultaSi(no("UnidadesBLV"), {"UNIDADESB"});
    lin.OcultaSi(no("UnidadesCLV"), {"UNIDADESC"});
    lin.OcultaSi(no("TonosLV"), {"TONO", "CALIBRE"});
    if (color) {
        // With colours, the tone and calibre columns are widened and retitled, and units A and B
        // become width and length.
        lin.MuestraAncho("TONO", 150);
        lin.Titulo("TONO", QStringLiteral("Color"));
        lin.MuestraAncho("CALIBRE", 50);
        lin.Titulo("CALIBRE", QStringLiteral("Ral"));
        lin.Titulo("UNIDADESA", QStringLiteral("Ancho"));
        lin.Titulo("UNIDADESB", QStringLiteral("Largo"));
        // These moves come before the deletions of step 9; step 11 moves the same columns again,
        // so the final positions are those of step 11.
        lin.Mueve("UNIDADESA", 3);
        lin.Mueve("UNIDADESB", 4);
    }
    lin.OcultaSi(no("BarrasLV"), {"BARRAS"});
    lin.OcultaSi(no("ReferenciaLV"), {"REFERENCIA"});
    lin.OcultaSi(no("NombreArticuloLV"), {"DENOMINACION"});
    lin.OcultaSi(no("VariosALV"), {"VARIOSA"});
    lin.OcultaSi(no("VariosBLV"), {"VARIOSB"});
    lin.OcultaSi(no("CajasLV"), {"CAJAS"});
    lin.OcultaSi(no("PaletsLV"), {"PALETS"});
    lin.OcultaSi(no("PesoLV"), {"PESO"});
    lin.OcultaSi(no("MetrosCuadradosLV"), {"METROSCUADRADOS"});
    lin.OcultaSi(!si("PiezasLV"), {"PIEZAS"});
    lin.OcultaSi(!si("PrecioPiezaLV"), {"PRECIOPIEZA"});
    lin.OcultaSi(!si("AzulejoCV"), {"FACTOR"});
    lin.OcultaSi(no("ParadaLV"), {"PARADA"});
    lin.OcultaSi(no("VerTotalesLV"), {"CUOTAIVA", "TOTAL"});
    lin.OcultaSi(no("MultiCodigosLV"), {"REFMULTICODIGO", "DENMULTICODIGO"});
    lin.OcultaSi(!si("DescuentoCascadaLV"), {"DTOCASCADA1", "DTOCASCADA2", "DTOCASCADA3", "DTOCASCADA4", "DTOCASCADA5"});
    lin.OcultaSi(!si("ProveedorLV"), {"PROVEEDOR"});
    lin.OcultaSi(!si("CanonLV"), {"CANON"});
    // The line's currency columns need DivisaCV on, while the header's DIVISA hides only when it
    // is explicitly off.
    lin.OcultaSi(!si("DivisaCV"), {"PRECIODIVISA", "IMPORTEDIVISA"});
    lin.OcultaSi(!si("ObservacionesLV"), {"OBSERVACIONES"});

    // 9.
    lin.Oculta({"CONTENEDOR", "INCLUIDO"});
    // PRODUCTO is kept when either production or moulds are on.
    if (!si("ProduccionPR") && !moldes) lin.Borra({"PRODUCTO"});
    lin.Borra({"EPIGRAFE"});
    // The budget-item column survives only for moulds; otherwise it is deleted, not hidden.
    if (moldes)
        lin.Muestra({"PARTIDA"});
    else
        lin.Borra({"PARTIDA"});
    lin.Oculta({"LINEAPRODUCCION", "PARTE", "MANOOBRA", "MAQUINA", "TIPO", "MEDIDAS", "FACTURABLE", "PRECIOCOMPRA"});

    // 10.
    if (o.EdicionCompleta) {
        cab.Oculta({"PEDIDO"});
        cab.Muestra({"PRESUPUESTO"});
        cab.Oculta({"REPRESENTANTE"});
    }

    // 11.
    if (color) {
        lin.Mueve("UNIDADESA", 5);
        lin.Mueve("UNIDADESB", 6);
        // The colour pick list is set from Colores, which is empty when loading the colours
        // failed.
        lin.Lista("TONO", o.Colores);
    }

    // 12.
    if (si("ComisionLV"))
        lin.Muestra({"COMISION"});
    else
        lin.Oculta({"COMISION"});
}

namespace {

// What models and quotes from models share on the header.
void CabeceraModelos(const Rejilla& cab, const OpcionesColumnas& o) {
    // The "Forma" column offers exactly these two values.
    cab.Lista("TEXTO2", {QStringLiteral("Regular"), QStringLiteral("Irregular")});
    if (o.Si(QStringLiteral("ReferenciaClienteCV"))) cab.Muestra({"REFERENCIACLIENTE"});
    // Shown with one warehouse or more. AlmacenEditable is not called here, so the column keeps
    // whatever read-only state it has.
    if (o.NumeroAlmacenes >= 1) cab.Muestra({"ALMACEN"});
    cab.Oculta({"FACTURA", "FECHACIERRE", "FORMATO", "PLANO", "FECHAAPRODUCCION", "FECHADEPRODUCCION"});
}

}  // namespace

// Models delete the document-number columns, hide everything else, and show the model description
// and measures.
void ColumnasModelos(PantallaPedidos& p, const OpcionesColumnas& o) {
    const Rejilla cab{p.BCabPedidosVentas};
    const Rejilla lin{p.BLinPedidosVentas};
    cab.Borra({"PRESUPUESTO", "PEDIDO", "PEDIDOPRO", "PROFORMA", "RESERVA"});
    // Hide-all comes before the shows, so only the listed columns and those turned on in
    // CabeceraModelos are seen.
    cab.OcultaTodas();
    cab.Muestra({"MODELO", "TEXTO1", "TEXTO2", "TEXTO3", "ACUENTA1", "ACUENTA2", "ACUENTA3", "ACUENTA4", "ACUENTA5",
                 "PARADA"});
    CabeceraModelos(cab, o);

    lin.OcultaTodas();
    lin.Muestra({"EPIGRAFE", "PARTIDA", "PRODUCTO", "ARTICULO", "DENOMINACION", "UNIDADESPRESUPUESTO", "INCLUIDO"});
    lin.Oculta({"UNIDADES", "LINEAPRODUCCION", "PARTE", "MANOOBRA", "MAQUINA", "TIPO", "MEDIDAS", "OBSERVACIONES",
                "FACTURABLE", "PRECIOCOMPRA"});
}

// Quotes from models keep the quote number and pricing: tariff, price, amount and VAT on the
// lines.
void ColumnasPresupuestosModelo(PantallaPedidos& p, const OpcionesColumnas& o) {
    const Rejilla cab{p.BCabPedidosVentas};
    const Rejilla lin{p.BLinPedidosVentas};
    cab.OcultaTodas();
    cab.Muestra({"PRESUPUESTO", "FECHA", "FECHAENTREGA", "CODIGO", "DENOMINACION", "TEXTO1", "TEXTO2", "TEXTO3",
                 "ACUENTA1", "ACUENTA2", "ACUENTA3", "ACUENTA4", "ACUENTA5", "PARADA", "FORMAPAGO"});
    CabeceraModelos(cab, o);

    lin.OcultaTodas();
    lin.Muestra({"EPIGRAFE", "PARTIDA", "ARTICULO", "DENOMINACION", "UNIDADES", "TARIFA", "PRECIO", "IMPORTE",
                 "INCLUIDO", "IVA", "PRECIOCOMPRA"});
    lin.Oculta({"PRODUCTO", "LINEAPRODUCCION", "PARTE", "MANOOBRA", "MAQUINA", "TIPO", "MEDIDAS", "OBSERVACIONES",
                "FACTURABLE"});
}

// Repair orders show the order, invoice and closing date on the header, and on the lines only the
// article, a wide text, units and visibility.
void ColumnasOrdenesReparacion(PantallaPedidos& p, const OpcionesColumnas& o) {
    const Rejilla cab{p.BCabPedidosVentas};
    const Rejilla lin{p.BLinPedidosVentas};
    cab.Borra({"PRESUPUESTO", "PEDIDO", "PEDIDOPRO", "MODELO", "PROFORMA", "RESERVA"});
    cab.OcultaTodas();
    if (o.Si(QStringLiteral("VehiculoCV"))) cab.Muestra({"VEHICULO"});
    cab.Muestra({"ORDEN", "FECHA", "CODIGO", "DENOMINACION", "FORMAPAGO", "PARADA", "FACTURA", "FECHACIERRE",
                 "REPRESENTANTE"});
    // The invoice and closing date are shown but cannot be typed.
    cab.SoloLectura("FACTURA", true);
    cab.SoloLectura("FECHACIERRE", true);
    if (o.Si(QStringLiteral("ColaboradorCV"))) cab.Muestra({"COLABORADOR"});
    cab.Oculta({"FECHAENTREGA", "FORMATO", "PLANO", "FECHAAPRODUCCION", "FECHADEPRODUCCION"});

    lin.Borra({"EPIGRAFE", "PARTIDA", "PRODUCTO"});
    lin.OcultaTodas();
    lin.Muestra({"ARTICULO"});
    // MuestraColumnaAncho shows the text column at 500, leaving room for a free description.
    lin.MuestraAncho("TEXTO", 500);
    lin.Muestra({"UNIDADES", "VISIBLE"});
    lin.Oculta({"LINEAPRODUCCION", "PARTE", "MANOOBRA", "MAQUINA", "TIPO", "MEDIDAS", "OBSERVACIONES", "FACTURABLE",
                "PRECIOCOMPRA"});
}

// Production orders add the production line, labour and machine on the lines.
void ColumnasOrdenesProduccion(PantallaPedidos& p, const OpcionesColumnas& o) {
    const Rejilla cab{p.BCabPedidosVentas};
    const Rejilla lin{p.BLinPedidosVentas};
    cab.Borra({"PRESUPUESTO", "PEDIDO", "PEDIDOPRO", "MODELO", "PROFORMA", "RESERVA"});
    cab.OcultaTodas();
    if (o.Si(QStringLiteral("VehiculoCV"))) cab.Muestra({"MATRICULA", "VEHICULO"});
    cab.Muestra({"ORDEN", "FECHA", "CODIGO", "DENOMINACION", "PARADA", "FECHAENTREGA", "SUPEDIDO", "FECHACIERRE"});
    cab.SoloLectura("FECHACIERRE", true);
    cab.SoloLectura("FACTURA", true);
    const struct {
        const char* opcion;
        const char* columna;
    } porOpcion[] = {{"FormaPagoCV", "FORMAPAGO"},
                     {"RepresentanteCV", "REPRESENTANTE"},
                     {"CentroCosteCV", "CENTROCOSTE"},
                     {"ReferenciaClienteCV", "REFERENCIACLIENTE"}};
    for (const auto& x : porOpcion)
        if (!o.No(QLatin1String(x.opcion))) cab.Muestra({x.columna});
    // More than one warehouse is needed here, unlike the >= 1 elsewhere. Example: with
    // NumeroAlmacenes 1 the column stays hidden on production orders but is shown on models.
    if (o.NumeroAlmacenes > 1) {
        cab.Muestra({"ALMACEN"});
        AlmacenEditable(cab, o);
    }
    cab.Oculta({"FORMATO", "PLANO", "FECHAAPRODUCCION", "FECHADEPRODUCCION"});

    lin.Borra({"EPIGRAFE", "PARTIDA", "PRODUCTO"});
    lin.OcultaTodas();
    lin.Muestra({"ARTICULO"});
    lin.MuestraAncho("TEXTO", 380);
    lin.Muestra({"UNIDADES", "VISIBLE", "LINEAPRODUCCION", "MANOOBRA", "MAQUINA"});
    lin.Oculta({"PARTE", "TIPO", "MEDIDAS", "OBSERVACIONES", "FACTURABLE", "PRECIOCOMPRA"});
}

// Mould models show the model, customer, description, format and plan, and list product or family
// with article, units and type on the lines.
void ColumnasModelosMoldes(PantallaPedidos& p, const OpcionesColumnas& o) {
    const Rejilla cab{p.BCabPedidosVentas};
    const Rejilla lin{p.BLinPedidosVentas};
    cab.Borra({"PRESUPUESTO", "PEDIDO", "PEDIDOPRO", "PROFORMA", "RESERVA"});
    cab.OcultaTodas();
    cab.Muestra({"MODELO", "CODIGO", "DENOMINACION", "TEXTO1", "FORMATO", "PLANO", "PARADA"});
    // The same TEXTO1 column is retitled for mould kinds.
    cab.Titulo("TEXTO1", QStringLiteral("Descripción Módelo"));
    if (o.NumeroAlmacenes >= 1) cab.Muestra({"ALMACEN"});
    cab.Oculta({"FECHAAPRODUCCION", "FECHADEPRODUCCION"});

    lin.Borra({"EPIGRAFE", "PARTIDA"});
    lin.OcultaTodas();
    lin.Muestra({"PRODUCTO"});
    lin.Titulo("PRODUCTO", QStringLiteral("Prod./Familia"));
    lin.Muestra({"ARTICULO", "DENOMINACION", "UNIDADESMODELO", "TIPO", "MEDIDAS", "OBSERVACIONES", "VISIBLE", "PARADA"});
    lin.Oculta({"PRECIOCOMPRA"});
}

// Mould orders keep the order number and the production dates, and show representative and payment
// form only when their options are on.
void ColumnasPedidosMoldes(PantallaPedidos& p, const OpcionesColumnas& o) {
    const Rejilla cab{p.BCabPedidosVentas};
    const Rejilla lin{p.BLinPedidosVentas};
    cab.Borra({"PROFORMA", "RESERVA", "PRESUPUESTO"});
    cab.OcultaTodas();
    cab.Muestra({"PEDIDO", "CODIGO", "DENOMINACION", "TEXTO1"});
    cab.Titulo("TEXTO1", QStringLiteral("Descripción Módelo"));
    cab.Muestra({"PARADA", "FECHA", "FECHAENTREGA", "SUPEDIDO", "FORMATO", "PLANO", "NUMEROHOJA", "FECHAAPRODUCCION",
                 "FECHADEPRODUCCION", "FECHAAORDEN"});
    if (o.Si(QStringLiteral("RepresentanteCV"))) cab.Muestra({"REPRESENTANTE"});
    if (o.Si(QStringLiteral("FormaPagoCV"))) cab.Muestra({"FORMAPAGO"});
    if (o.NumeroAlmacenes >= 1) cab.Muestra({"ALMACEN"});

    lin.Borra({"EPIGRAFE"});
    lin.OcultaTodas();
    lin.Muestra({"PARTIDA", "PRODUCTO"});
    lin.Titulo("PRODUCTO", QStringLiteral("Prod./Familia"));
    lin.Muestra({"ARTICULO", "DENOMINACION"});
    // The designed read-only state of DENOMINACION is lifted for this kind, so the description can
    // be typed.
    lin.SoloLectura("DENOMINACION", false);
    lin.Muestra({"UNIDADES", "PEDIDAS", "SERVIDAS", "TIPO", "MEDIDAS", "OBSERVACIONES", "VISIBLE", "PARADA",
                 "FACTURABLE"});
    lin.Oculta({"PRECIOCOMPRA"});
}

}  // namespace ColumnasPedidos
