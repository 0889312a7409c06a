// The layout of the sales screen's grids by the options: the rules run in order and a later one
// wins over an earlier one. Columns are addressed by field name (the first column of the field)
// except where two columns share a field and only the title tells them apart.
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/ColumnasVentas.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasEnvasesLinea.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/core/FuncionesTexto.h"

namespace ColumnasVentas {

namespace {


// The grid operations on a grid a test may leave out.
struct Rejilla {
    // May be null. Then every operation does nothing and Columna gives null.
    TIBGridGet* g;

    TColumn* Columna(const QString& campo) const { return g ? g->Columns.Items(g->IndiceColumna(campo)) : nullptr; }
    void Oculta(const QString& campo) const {
        if (g) g->OcultaColumna(campo);
    }
    void Muestra(const QString& campo) const {
        if (g) g->MuestraColumna(campo);
    }
    // Only ever hides, never shows. A column under two switches therefore stays visible only when
    // both are on: PrecioConIva needs both IvaIncluidoLV and PrecioConIvaLV.
    void OcultaSalvo(const QString& campo, bool opcion) const {
        if (!opcion) Oculta(campo);
    }
    // Takes the column out of the grid, where Oculta leaves it hidden.
    void Borra(const QString& campo) const {
        if (g) g->BorraColumna(campo);
    }
    void BorraSalvo(const QString& campo, bool opcion) const {
        if (!opcion) Borra(campo);
    }
    // Used where two columns share a field, for example the second SUPEDIDO, which is titled
    // "Matrícula".
    void BorraTitulo(const QString& titulo) const {
        if (g) g->BorraColumnaTitulo(titulo);
    }
    // Only the first column of the field: the second of a shared field keeps its own title.
    void Titulo(const QString& campo, const QString& titulo) const {
        if (TColumn* c = Columna(campo)) {
            c->Title.Caption = titulo;
            g->RefrescaColumnas();
        }
    }
    // Acts only when Columna gives a column, and refreshes the grid after the change.
    void SoloLectura(const QString& campo, bool soloLectura) const {
        if (TColumn* c = Columna(campo)) {
            c->ReadOnly = soloLectura;
            g->RefrescaColumnas();
        }
    }
    // Shows the column at the given width, even when an earlier rule hid it.
    void MuestraAncho(const QString& campo, quint16 ancho) const {
        if (g) g->MuestraColumnaAncho(campo, ancho);
    }
    // The collection has no move: it is laid out again from copies with the column at its place.
    void Mueve(const QString& campo, int posicion) const {
        if (!g) return;
        // Positions count every column still in the grid, hidden ones included; columns removed by
        // earlier rules no longer count.
        const int origen = g->IndiceColumna(campo);
        if (origen < 0) return;
        std::vector<TColumn> copias;
        for (const auto& c : g->Columns) copias.push_back(*c);
        const TColumn movida = copias[static_cast<size_t>(origen)];
        copias.erase(copias.begin() + origen);
        // The target is clamped to the list left after the erase. With 10 columns and position 20,
        // the column is inserted at 9, the last place.
        const int destino = std::clamp(posicion, 0, static_cast<int>(copias.size()));
        copias.insert(copias.begin() + destino, movida);
        g->Columns.Clear();
        // Each Add gives a new column, which then takes a copy's settings, title and visibility
        // included.
        for (const TColumn& c : copias) *g->Columns.Add() = c;
        g->RefrescaColumnas();
    }
};

void PieVisible(PantallaVentas& p, const QString& campo, bool visible) {
    // value() gives a null pointer for a name that is not in the map, so an absent footer field or
    // label is skipped.
    if (TIBGet* e = p.CamposPie.value(campo)) e->setVisible(visible);
    if (QLabel* l = p.EtiquetasPie.value(campo)) l->setVisible(visible);
}

// Rounds halves to even, as the screen arithmetic of the original does.
int Mitad(int valor) { return static_cast<int>(std::nearbyint(valor / 2.0)); }

// Runs the header rules, which also change a few line columns tied to header-level options such as
// the exchange rate and assembly.
void ReglasCabecera(PantallaVentas& p, const OpcionesColumnas& o, const Rejilla& cab, const Rejilla& lin) {
    const QString matricula = QStringLiteral("Matrícula");

    // Obs4 starts hidden here. VehiculoCV shows it, and ReparacionCV hides it again, since that
    // rule comes later.
    cab.Oculta(QStringLiteral("Obs4"));
    cab.OcultaSalvo(QStringLiteral("Caja"), o.CajaCV);
    lin.OcultaSalvo(QStringLiteral("UltimaCompra"), o.MontajePR);
    lin.BorraSalvo(QStringLiteral("VariosA"), o.VariosALV);
    lin.BorraSalvo(QStringLiteral("VariosB"), o.VariosBLV);
    lin.BorraSalvo(QStringLiteral("Operario"), o.OperarioLV);
    cab.BorraSalvo(QStringLiteral("Albaran"), o.AlbaranCV);
    cab.BorraSalvo(QStringLiteral("Ticket"), o.TicketCV);
    cab.OcultaSalvo(QStringLiteral("FormaPago"), o.FormaPagoCV);
    cab.OcultaSalvo(QStringLiteral("Representante"), o.RepresentanteCV);
    cab.OcultaSalvo(QStringLiteral("Colaborador"), o.ColaboradorCV);
    cab.OcultaSalvo(QStringLiteral("CentroCoste"), o.CentroCosteCV);
    // No warehouses hides the warehouse column. Otherwise it becomes writable only for a
    // warehouse-1 user and stays read-only, as CreaColumnasCabecera left it, for everyone else.
    if (o.NumeroAlmacenes == 0)
        cab.Oculta(QStringLiteral("Almacen"));
    else if (o.AlmacenUsuarioUno)
        cab.SoloLectura(QStringLiteral("Almacen"), false);
    cab.OcultaSalvo(QStringLiteral("ReferenciaCliente"), o.ReferenciaClienteCV);
    cab.OcultaSalvo(QStringLiteral("ZonaVenta"), o.ZonaVentaCV);
    cab.OcultaSalvo(QStringLiteral("Divisa"), o.DivisaCV);
    // Without the exchange rate, the header's Cambio and both currency columns of the lines are
    // hidden together.
    if (!o.CambioCV) {
        cab.Oculta(QStringLiteral("Cambio"));
        lin.Oculta(QStringLiteral("PrecioDivisa"));
        lin.Oculta(QStringLiteral("ImporteDivisa"));
    }
    cab.OcultaSalvo(QStringLiteral("AgenciaTTe"), o.AgenciaTTeCV);
    cab.OcultaSalvo(QStringLiteral("TantoRetencion"), o.TantoRetencionCV);
    // Each of these switches hides a footer field, keyed by its upper-case name, along with the
    // matching header column.
    if (!o.DescuentoGeneralCV) {
        PieVisible(p, QStringLiteral("DTOSGENERAL"), false);
        cab.Oculta(QStringLiteral("TantoGeneral"));
    }
    if (!o.ProntoPagoCV) {
        PieVisible(p, QStringLiteral("DTOSPRONTOPAGO"), false);
        cab.Oculta(QStringLiteral("TantoProntoPago"));
    }
    if (!o.RetencionCV) {
        PieVisible(p, QStringLiteral("RETENCION"), false);
        cab.Oculta(QStringLiteral("TantoRetencion"));
    }
    if (!o.PortesCV) {
        PieVisible(p, QStringLiteral("PORTES"), false);
        cab.Oculta(QStringLiteral("Portes"));
    }
    cab.OcultaSalvo(QStringLiteral("ACuenta"), o.ACuentaCV);
    // Without the vehicle, the Vehiculo column is hidden and the "Matrícula" column is removed by
    // its title.
    if (o.VehiculoCV) {
        cab.Muestra(QStringLiteral("Obs4"));
    } else {
        cab.Oculta(QStringLiteral("Vehiculo"));
        cab.BorraTitulo(matricula);
    }
    cab.OcultaSalvo(QStringLiteral("SuPedido"), o.SuPedidoCV);
    // The "Matrícula" column therefore survives only when VehiculoCV is on and SuPedidoCV is off.
    if (o.SuPedidoCV && o.VehiculoCV) cab.BorraTitulo(matricula);
    cab.OcultaSalvo(QStringLiteral("Montadores"), o.MontadoresCV);

    // "Producción" is written with QStringLiteral because of its accented letter; the ASCII name
    // can be compared as QLatin1String.
    const bool sinPrecios =
        o.PerfilUsuario == QLatin1String("Almacenero") || o.PerfilUsuario == QStringLiteral("Producción");
    // The warehouse and production profiles see no price, amount, discount or VAT columns in the
    // lines. The whole footer panel is hidden too.
    if (sinPrecios) {
        for (const char* campo : {"Precio", "Importe", "PrecioDivisa", "ImporteDivisa", "Descuento", "Iva"})
            lin.Oculta(QLatin1String(campo));
        if (p.PPie) p.PPie->setVisible(false);
        // Both maps are walked, so a label without a field of the same name is hidden as well.
        for (auto it = p.CamposPie.cbegin(); it != p.CamposPie.cend(); ++it) PieVisible(p, it.key(), false);
        for (auto it = p.EtiquetasPie.cbegin(); it != p.EtiquetasPie.cend(); ++it) PieVisible(p, it.key(), false);
    }
    // Has an effect only if the Ticket column survived the TicketCV removal above.
    if (o.Peluqueria && o.TicketCV) cab.SoloLectura(QStringLiteral("Ticket"), false);
    // Repairs show the order column hidden by CreaColumnasCabecera and retitle it " Orden ". The
    // second PEDIDO column keeps " Pedido ".
    if (o.ReparacionCV) {
        cab.Muestra(QStringLiteral("Pedido"));
        cab.Titulo(QStringLiteral("Pedido"), QStringLiteral(" Orden "));
        cab.Oculta(QStringLiteral("Obs4"));
    }
    if (o.MoldesCeramicosPR) cab.Muestra(QStringLiteral("Pedido"));
    // Without the shipping option, the "Buque" column is removed by its title and the shipper and
    // consignee columns are hidden.
    if (o.NavieraCV) {
        cab.Muestra(QStringLiteral("Shipper"));
        cab.Muestra(QStringLiteral("Consignee"));
    } else {
        cab.BorraTitulo(QStringLiteral("Buque"));
        cab.Oculta(QStringLiteral("Shipper"));
        cab.Oculta(QStringLiteral("Consignee"));
    }
    cab.OcultaSalvo(QStringLiteral("Exportacion"), o.ExportacionCV);
    cab.OcultaSalvo(QStringLiteral("Comensales"), o.MesasTactilCV);
    cab.OcultaSalvo(QStringLiteral("SubCoste"), o.SubCosteCC);
}

// Runs after the header rules. Within it, a later rule on the same column wins over an earlier
// one.
void ReglasLineas(PantallaVentas& p, const OpcionesColumnas& o, const Rejilla& lin) {
    lin.BorraSalvo(QStringLiteral("Fecha"), o.FechaLV);
    lin.BorraSalvo(QStringLiteral("Albaran"), o.AlbaranLV);
    lin.BorraSalvo(QStringLiteral("Contenedor"), o.ContenedorLV);
    // The seal column follows the container switch.
    lin.BorraSalvo(QStringLiteral("Precinto"), o.ContenedorLV);
    lin.BorraSalvo(QStringLiteral("Referencia"), o.ReferenciaCliLV);
    lin.OcultaSalvo(QStringLiteral("Texto"), o.TextosLV);
    lin.OcultaSalvo(QStringLiteral("Tarifa"), o.TarifaLV);
    // The discount column stays when either the article discount or the client discount is on.
    lin.OcultaSalvo(QStringLiteral("Descuento"), o.DescuentoArticuloLV || o.DescuentoClienteLV);
    lin.OcultaSalvo(QStringLiteral("Cantidad"), o.CantidadLV);
    // The A, B and C unit columns also stay when costs are on.
    lin.OcultaSalvo(QStringLiteral("UnidadesA"), o.UnidadesALV || o.CostesLV);
    lin.OcultaSalvo(QStringLiteral("UnidadesB"), o.UnidadesBLV || o.CostesLV);
    lin.OcultaSalvo(QStringLiteral("UnidadesC"), o.UnidadesCLV || o.CostesLV);
    lin.OcultaSalvo(QStringLiteral("Tono"), o.TonosLV);
    lin.OcultaSalvo(QStringLiteral("Calibre"), o.TonosLV);
    lin.OcultaSalvo(QStringLiteral("Talla"), o.TallasLV);
    lin.OcultaSalvo(QStringLiteral("Color"), o.TallasLV);
    lin.OcultaSalvo(QStringLiteral("Barras"), o.BarrasLV);
    lin.OcultaSalvo(QStringLiteral("TipoMaterial"), o.TipoMaterialLV);
    lin.OcultaSalvo(QStringLiteral("Denominacion"), o.NombreArticuloLV);
    lin.OcultaSalvo(QStringLiteral("Cajas"), o.CajasLV);
    lin.OcultaSalvo(QStringLiteral("Peso"), o.PesoLV);
    lin.OcultaSalvo(QStringLiteral("MetrosCuadrados"), o.MetrosCuadradosLV);
    lin.OcultaSalvo(QStringLiteral("Piezas"), o.PiezasLV);
    lin.OcultaSalvo(QStringLiteral("Ubicacion"), o.UbicacionLV);
    lin.OcultaSalvo(QStringLiteral("Palets"), o.PaletsLV);
    lin.OcultaSalvo(QStringLiteral("Cajones"), o.CajonesLV);
    lin.OcultaSalvo(QStringLiteral("OtroEnvase"), o.OtroEnvaseLV);
    lin.OcultaSalvo(QStringLiteral("Factor"), o.AzulejoCV);
    lin.OcultaSalvo(QStringLiteral("Parada"), o.ParadaLV);
    lin.OcultaSalvo(QStringLiteral("Garantia"), o.GarantiaLV);
    lin.OcultaSalvo(QStringLiteral("NumeroSerie"), o.NumeroSerieLV);
    lin.OcultaSalvo(QStringLiteral("PrecioConIva"), o.IvaIncluidoLV);
    lin.OcultaSalvo(QStringLiteral("CuotaIva"), o.VerTotalesLV);
    lin.OcultaSalvo(QStringLiteral("Total"), o.VerTotalesLV);
    // The five cascade discounts DtoCascada1 to DtoCascada5 share one switch.
    for (int i = 1; i <= 5; ++i) lin.OcultaSalvo(QStringLiteral("DtoCascada%1").arg(i), o.DescuentoCascadaLV);
    if (!o.VehiculoLV) {
        lin.Oculta(QStringLiteral("Vehiculo"));
        lin.BorraTitulo(QStringLiteral("Matrícula"));
    }
    lin.OcultaSalvo(QStringLiteral("BolsaFotos"), o.BolsaFotosLV);
    lin.OcultaSalvo(QStringLiteral("PrecioConIva"), o.PrecioConIvaLV);
    // Later rules can retitle UnidadesA again. With CostesLV and ColorLV both on, it ends titled
    // "Ancho", because the ColorLV rule comes last.
    if (o.CostesLV) {
        lin.Titulo(QStringLiteral("UnidadesA"), QStringLiteral("Nivel A"));
        lin.Titulo(QStringLiteral("UnidadesB"), QStringLiteral("Nivel B"));
        lin.Titulo(QStringLiteral("UnidadesC"), QStringLiteral("Nivel C"));
    }
    // VAT rates are typed in the lines only when TantoIvaLV is on.
    if (!o.TantoIvaLV) lin.SoloLectura(QStringLiteral("Iva"), true);
    lin.OcultaSalvo(QStringLiteral("PrecioPieza"), o.PrecioPiezaLV);
    // PrecioB is always hidden.
    lin.Oculta(QStringLiteral("PrecioB"));
    lin.OcultaSalvo(QStringLiteral("PrecioPorte"), o.AridosCV);
    lin.OcultaSalvo(QStringLiteral("Canon"), o.CanonLV);
    // Lote is left shown only when LotesLV is on, then titled "Lote". With LotesLV off it ends
    // hidden, titled "Formula" if FormulaLV is also off.
    if (!o.FormulaLV) {
        lin.Titulo(QStringLiteral("Lote"), QStringLiteral("Formula"));
        lin.Oculta(QStringLiteral("Lote"));
    }
    lin.OcultaSalvo(QStringLiteral("Proveedor"), o.ProveedorLV);
    if (!o.LotesLV) {
        lin.Oculta(QStringLiteral("Lote"));
        lin.Oculta(QStringLiteral("Partida"));
    }
    // Hidden first, then shown only when RegistroLV is on, so the final state follows that switch
    // alone.
    lin.Oculta(QStringLiteral("Registro"));
    if (o.RegistroLV) lin.Muestra(QStringLiteral("Registro"));
    if (o.LotesLV) {
        lin.Titulo(QStringLiteral("Lote"), QStringLiteral("Lote"));
        lin.Muestra(QStringLiteral("Lote"));
        lin.Oculta(QStringLiteral("Partida"));
    }
    // Runs after CostesLV, so "Unid." replaces "Nivel A" on UnidadesA.
    if (o.Cunicultor) {
        lin.Titulo(QStringLiteral("Unidades"), QStringLiteral("Kgs."));
        lin.Titulo(QStringLiteral("UnidadesA"), QStringLiteral("Unid."));
    }
    // Centres a fixed 550 by 46 header grid in a 56-high panel and widens the lines grid.
    if (o.Peluqueria) {
        if (TIBGridGet* cab = p.BCabVentas) {
            cab->setFixedSize(550, 46);
            if (p.PCabVentas) {
                p.PCabVentas->setFixedHeight(56);
                if (QLayout* l = p.PCabVentas->layout()) l->setAlignment(cab, Qt::AlignHCenter);
            }
            // Mitad rounds halves to even. On a 1366-wide screen the grid goes to x = 683 - 275 =
            // 408; on a 1365-wide one, 682.5 rounds to 682, giving x = 407.
            cab->move(Mitad(o.AnchoPantalla) - Mitad(cab->width()), cab->y());
        }
        // The lines grid loses any width cap and takes the screen width less 20 pixels.
        if (lin.g) {
            lin.g->setMaximumWidth(QWIDGETSIZE_MAX);
            lin.g->resize(o.AnchoPantalla - 20, lin.g->height());
            lin.g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        }
    }
    // Tono and Calibre are shown at fixed widths even if TonosLV hid them, and retitled Color and
    // Ral.
    if (o.ColorLV) {
        lin.MuestraAncho(QStringLiteral("Tono"), 150);
        lin.Titulo(QStringLiteral("Tono"), QStringLiteral("Color"));
        lin.MuestraAncho(QStringLiteral("Calibre"), 50);
        lin.Titulo(QStringLiteral("Calibre"), QStringLiteral("Ral"));
        lin.Titulo(QStringLiteral("UnidadesA"), QStringLiteral("Ancho"));
        // UnidadesA moves to position 5 and UnidadesB to position 6. The second move counts
        // positions after the first.
        lin.Mueve(QStringLiteral("UnidadesA"), 5);
        lin.Titulo(QStringLiteral("UnidadesB"), QStringLiteral("Largo"));
        lin.Mueve(QStringLiteral("UnidadesB"), 6);
        // The colours are added to the tone column's existing choices. lin.g is set here, because
        // Columna gave a column.
        if (TColumn* tono = lin.Columna(QStringLiteral("Tono"))) {
            tono->PickList += o.ColoresTono;
            lin.g->RefrescaColumnas();
        }
    }
    lin.OcultaSalvo(QStringLiteral("Seccion"), o.SeccionLV);
    // Container and seal are only retitled here; whether they are shown still follows
    // ContenedorLV.
    if (o.OrigenDestinoLV) {
        lin.Titulo(QStringLiteral("Contenedor"), QStringLiteral("Origen"));
        lin.Titulo(QStringLiteral("Precinto"), QStringLiteral("Destino"));
    }
    // Comision is set both ways, so its state follows ComisionLV alone.
    if (o.ComisionLV)
        lin.Muestra(QStringLiteral("Comision"));
    else
        lin.Oculta(QStringLiteral("Comision"));
}

}  // namespace

// Builds a fresh set of options from the current data modules at each call. Each switch is the
// EsSi result of its item.
OpcionesColumnas LeeOpcionesColumnas() {
    const OpcionesVentas& v = OpVentas();
    const TRegistroAp& ap = TAp();
    const OpcionesModulos& m = OpModulos();
    TDMFactu& factu = DMFactu();
    OpcionesColumnas o;

    o.CajaCV = FuncionesTexto::EsSi(v.CajaCV);
    o.TicketCV = FuncionesTexto::EsSi(v.TicketCV);
    o.FormaPagoCV = FuncionesTexto::EsSi(v.FormaPagoCV);
    o.RepresentanteCV = FuncionesTexto::EsSi(v.RepresentanteCV);
    o.ColaboradorCV = FuncionesTexto::EsSi(v.ColaboradorCV);
    o.CentroCosteCV = FuncionesTexto::EsSi(v.CentroCosteCV);
    o.ReferenciaClienteCV = FuncionesTexto::EsSi(v.ReferenciaClienteCV);
    o.ZonaVentaCV = FuncionesTexto::EsSi(v.ZonaVentaCV);
    o.DivisaCV = FuncionesTexto::EsSi(v.DivisaCV);
    o.CambioCV = FuncionesTexto::EsSi(v.CambioCV);
    o.AgenciaTTeCV = FuncionesTexto::EsSi(v.AgenciaTTeCV);
    o.TantoRetencionCV = FuncionesTexto::EsSi(v.TantoRetencionCV);
    o.DescuentoGeneralCV = FuncionesTexto::EsSi(v.DescuentoGeneralCV);
    o.ProntoPagoCV = FuncionesTexto::EsSi(v.ProntoPagoCV);
    o.RetencionCV = FuncionesTexto::EsSi(v.RetencionCV);
    o.PortesCV = FuncionesTexto::EsSi(v.PortesCV);
    o.ACuentaCV = FuncionesTexto::EsSi(v.ACuentaCV);
    o.VehiculoCV = FuncionesTexto::EsSi(v.VehiculoCV);
    o.SuPedidoCV = FuncionesTexto::EsSi(v.SuPedidoCV);
    o.MontadoresCV = FuncionesTexto::EsSi(v.MontadoresCV);
    o.ReparacionCV = FuncionesTexto::EsSi(v.ReparacionCV);
    o.NavieraCV = FuncionesTexto::EsSi(v.NavieraCV);
    o.MesasTactilCV = FuncionesTexto::EsSi(v.MesasTactilCV);
    o.AzulejoCV = FuncionesTexto::EsSi(v.AzulejoCV);
    o.AridosCV = FuncionesTexto::EsSi(v.AridosCV);

    o.VariosALV = FuncionesTexto::EsSi(v.VariosALV);
    o.VariosBLV = FuncionesTexto::EsSi(v.VariosBLV);
    o.OperarioLV = FuncionesTexto::EsSi(v.OperarioLV);
    o.FechaLV = FuncionesTexto::EsSi(v.FechaLV);
    o.AlbaranLV = FuncionesTexto::EsSi(v.AlbaranLV);
    o.ContenedorLV = FuncionesTexto::EsSi(v.ContenedorLV);
    o.ReferenciaCliLV = FuncionesTexto::EsSi(v.ReferenciaCliLV);
    o.TextosLV = FuncionesTexto::EsSi(v.TextosLV);
    o.TarifaLV = FuncionesTexto::EsSi(v.TarifaLV);
    o.DescuentoArticuloLV = FuncionesTexto::EsSi(v.DescuentoArticuloLV);
    o.DescuentoClienteLV = FuncionesTexto::EsSi(v.DescuentoClienteLV);
    o.CantidadLV = FuncionesTexto::EsSi(v.CantidadLV);
    o.UnidadesALV = FuncionesTexto::EsSi(v.UnidadesALV);
    o.UnidadesBLV = FuncionesTexto::EsSi(v.UnidadesBLV);
    o.UnidadesCLV = FuncionesTexto::EsSi(v.UnidadesCLV);
    o.CostesLV = FuncionesTexto::EsSi(v.CostesLV);
    o.TonosLV = FuncionesTexto::EsSi(v.TonosLV);
    o.TallasLV = FuncionesTexto::EsSi(v.TallasLV);
    o.BarrasLV = FuncionesTexto::EsSi(v.BarrasLV);
    o.TipoMaterialLV = FuncionesTexto::EsSi(v.TipoMaterialLV);
    o.NombreArticuloLV = FuncionesTexto::EsSi(v.NombreArticuloLV);
    o.CajasLV = FuncionesTexto::EsSi(v.CajasLV);
    o.PesoLV = FuncionesTexto::EsSi(v.PesoLV);
    o.MetrosCuadradosLV = FuncionesTexto::EsSi(v.MetrosCuadradosLV);
    o.PiezasLV = FuncionesTexto::EsSi(v.PiezasLV);
    o.UbicacionLV = FuncionesTexto::EsSi(v.UbicacionLV);
    o.PaletsLV = FuncionesTexto::EsSi(v.PaletsLV);
    o.CajonesLV = FuncionesTexto::EsSi(v.CajonesLV);
    o.OtroEnvaseLV = FuncionesTexto::EsSi(v.OtroEnvaseLV);
    o.ParadaLV = FuncionesTexto::EsSi(v.ParadaLV);
    o.GarantiaLV = FuncionesTexto::EsSi(v.GarantiaLV);
    o.NumeroSerieLV = FuncionesTexto::EsSi(v.NumeroSerieLV);
    o.IvaIncluidoLV = FuncionesTexto::EsSi(v.IvaIncluidoLV);
    o.VerTotalesLV = FuncionesTexto::EsSi(v.VerTotalesLV);
    o.DescuentoCascadaLV = FuncionesTexto::EsSi(v.DescuentoCascadaLV);
    o.VehiculoLV = FuncionesTexto::EsSi(v.VehiculoLV);
    o.BolsaFotosLV = FuncionesTexto::EsSi(v.BolsaFotosLV);
    o.PrecioConIvaLV = FuncionesTexto::EsSi(v.PrecioConIvaLV);
    o.TantoIvaLV = FuncionesTexto::EsSi(v.TantoIvaLV);
    o.PrecioPiezaLV = FuncionesTexto::EsSi(v.PrecioPiezaLV);
    o.CanonLV = FuncionesTexto::EsSi(v.CanonLV);
    o.FormulaLV = FuncionesTexto::EsSi(v.FormulaLV);
    o.ProveedorLV = FuncionesTexto::EsSi(v.ProveedorLV);
    o.LotesLV = FuncionesTexto::EsSi(v.LotesLV);

    o.Peluqueria = FuncionesTexto::EsSi(ap.Peluqueria);
    o.Cunicultor = FuncionesTexto::EsSi(ap.Cunicultor);
    o.MontajePR = FuncionesTexto::EsSi(m.MontajePR);
    o.MoldesCeramicosPR = FuncionesTexto::EsSi(m.MoldesCeramicosPR);
    o.NumeroAlmacenes = ap.NumeroAlmacenes;
    // The user counts as warehouse 1 when TextoToEntero gives 1 for the stored text, for example
    // "1".
    o.AlmacenUsuarioUno = TIBFunciones::TextoToEntero(ap.AlmacenUsuario) == 1;
    o.PerfilUsuario = ap.PerfilUsuario;

    // Items that the start-up does not load: read here, when the screen is made.
    o.AlbaranCV = FuncionesTexto::EsSi(factu.SacaItemConfiguracion(QStringLiteral("AlbaranCV")));
    // These items are fetched one by one through the data module when the options are read.
    o.SubCosteCC = FuncionesTexto::EsSi(factu.SacaItemConfiguracion(QStringLiteral("SubCosteCC")));
    o.RegistroLV = FuncionesTexto::EsSi(factu.SacaItemConfiguracion(QStringLiteral("RegistroLV")));
    o.ColorLV = FuncionesTexto::EsSi(factu.SacaItemConfiguracion(QStringLiteral("ColorLV")));
    o.SeccionLV = FuncionesTexto::EsSi(factu.SacaItemConfiguracion(QStringLiteral("SeccionLV")));
    o.OrigenDestinoLV = FuncionesTexto::EsSi(factu.SacaItemConfiguracion(QStringLiteral("OrigenDestinoLV")));
    o.ComisionLV = FuncionesTexto::EsSi(factu.SacaItemConfiguracion(QStringLiteral("ComisionLV")));
    // ExportacionCV is looked up through LocalizaItemConfiguracion, not SacaItemConfiguracion.
    o.ExportacionCV = FuncionesTexto::EsSi(factu.LocalizaItemConfiguracion(QStringLiteral("ExportacionCV")));

    // The colour list is loaded only when ColorLV is on. A std::exception leaves it empty and is
    // only logged.
    if (o.ColorLV) {
        try {
            o.ColoresTono = ventas::ReglasEnvasesLinea(factu, v).CargaColoresTono();
        } catch (const std::exception& e) {
            // The column still works; only its drop-down stays empty.
            qCWarning(lcVentas) << "No se pudo cargar la lista de colores:" << core::TextoExcepcion(e);
        }
    }
    // Without a primary screen, the width stays at 800.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) o.AnchoPantalla = pantalla->geometry().width();
    return o;
}

// Reads the options at the moment of the call.
void ColumnasSegunOpciones(PantallaVentas& p) { ColumnasSegunOpciones(p, LeeOpcionesColumnas()); }

// Takes the options as values, and Rejilla tolerates a null grid, so the rules can run with chosen
// options and without either grid.
void ColumnasSegunOpciones(PantallaVentas& p, const OpcionesColumnas& o) {
    const Rejilla cab{p.BCabVentas};
    const Rejilla lin{p.BLinVentas};
    // The header rules run first, because the line rules must win where both touch the lines grid.
    ReglasCabecera(p, o, cab, lin);
    ReglasLineas(p, o, lin);
    // Each grid present is refreshed and its viewport repainted once, after all the rules have
    // run.
    for (TIBGridGet* g : {p.BCabVentas, p.BLinVentas})
        if (g) {
            g->RefrescaColumnas();
            g->viewport()->update();
        }
}

}  // namespace ColumnasVentas
