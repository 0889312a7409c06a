// Line amounts of sales lines and tickets, and the helpers every line family shares: the options
// they read, the units after the multiplying quantities and the reading and writing of a record.
#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/NumeracionFactu.h"
#include "IBObjetos/core/TIBFunciones.h"

namespace {

// Rounds through TIBFunciones::Redondea; every amount below is rounded at each step, not once at
// the end, so the order of the steps changes the cents.
double R(double valor, int decimales) { return TIBFunciones::Redondea(valor, decimales); }

// A quantity column multiplies the units only when its switch is "Si" and its operation is "*";
// any other switch or operation leaves it out of UnidadesLinea.
bool Multiplica(const QString& activo, const QString& operacion) {
    return activo == QLatin1String("Si") && operacion == QLatin1String("*");
}

}  // namespace

bool LineasFactu::LineaEditable(const fb::DataSet& DataSet) {
    return DataSet.state() == fb::DataSetState::Edit || DataSet.state() == fb::DataSetState::Insert;
}

double LineasFactu::ValorLinea(const fb::DataSet& DataSet, const char* Campo) {
    return DataSet.fieldByName(QLatin1String(Campo)).asFloat();
}

void LineasFactu::PonValorLinea(fb::DataSet& DataSet, const char* Campo, double Valor) {
    DataSet.fieldByName(QLatin1String(Campo)).setFloat(Valor);
}

void LineasFactu::LeeLineaComun(const fb::DataSet& DataSet, TLineaImportes& l) {
    l.Unidades = ValorLinea(DataSet, "Unidades");
    l.Cantidades[0] = ValorLinea(DataSet, "Cantidad");
    l.Cantidades[1] = ValorLinea(DataSet, "UnidadesA");
    l.Cantidades[2] = ValorLinea(DataSet, "UnidadesB");
    l.Cantidades[3] = ValorLinea(DataSet, "UnidadesC");
    l.Precio = ValorLinea(DataSet, "Precio");
    l.Descuento = ValorLinea(DataSet, "Descuento");
    static const char* const cascada[5] = {"DtoCascada1", "DtoCascada2", "DtoCascada3", "DtoCascada4", "DtoCascada5"};
    for (int k = 0; k < 5; ++k) l.DtoCascada[k] = ValorLinea(DataSet, cascada[k]);
    l.Iva = ValorLinea(DataSet, "Iva");
}

int LineasFactu::DecimalesPicture(TTipoPicture picture) {
    switch (picture) {
        case tpDecimal3: return 3;
        case tpDecimal4: return 4;
        case tpDecimal5: return 5;
        case tpDecimal6: return 6;
        default: return 2;
    }
}

// The options are read again on every call, so a changed option record counts from the next line
// worked out; indexes 0 to 3 follow the order of Cantidades.
LineasFactu::TAjustesLinea LineasFactu::AjustesLineaVentas() {
    TAjustesLinea a;
    a.Multiplica[0] = Multiplica(OpVentas().CantidadLV, OpVentas().OperacionCantidadLV);
    a.Multiplica[1] = Multiplica(OpVentas().UnidadesALV, OpVentas().OperacionUnidadesALV);
    a.Multiplica[2] = Multiplica(OpVentas().UnidadesBLV, OpVentas().OperacionUnidadesBLV);
    a.Multiplica[3] = Multiplica(OpVentas().UnidadesCLV, OpVentas().OperacionUnidadesCLV);
    a.PrecioDePiezas = OpVentas().PiezasLV == QLatin1String("Si") && OpVentas().PrecioPiezaLV == QLatin1String("Si");
    a.Canon = OpVentas().CanonLV == QLatin1String("Si");
    a.Aridos = OpVentas().AridosCV == QLatin1String("Si");
    a.FamiliaGranel = OpVentas().FamiliaGranelCV;
    a.DecimalImporte = Formatos().DecimalImporteLV;
    a.DecimalesPrecio = DecimalesPicture(Formatos().TipoPicturePrecioLV);
    return a;
}

// DecimalImporte and DecimalesPrecio are not set here and keep their default of 2.
LineasFactu::TAjustesLinea LineasFactu::AjustesLineaCompras() {
    TAjustesLinea a;
    a.Multiplica[0] = Multiplica(OpCompras().CantidadLC, OpCompras().OperacionCantidadLC);
    a.Multiplica[1] = Multiplica(OpCompras().UnidadesALC, OpCompras().OperacionUnidadesALC);
    a.Multiplica[2] = Multiplica(OpCompras().UnidadesBLC, OpCompras().OperacionUnidadesBLC);
    a.Multiplica[3] = Multiplica(OpCompras().UnidadesCLC, OpCompras().OperacionUnidadesCLC);
    a.Canon = OpCompras().CanonLC == QLatin1String("Si");
    a.DescuentoCascada = OpCompras().DescuentoCascadaLC == QLatin1String("Si");
    a.Cunicultor = TAp().Cunicultor == QLatin1String("Si");
    return a;
}

// A zero quantity is skipped instead of zeroing the units. With 0 units, Cantidad 3 and UnidadesA
// 2 both multiplying, and ceroEsUno, the units go 0 → 1 → 3 → 6; without ceroEsUno they stay 0.
double LineasFactu::UnidadesLinea(double unidades, const double (&cantidades)[4], const TAjustesLinea& a, bool ceroEsUno) {
    double tu = unidades;
    for (int i = 0; i < 4; ++i) {
        if (!a.Multiplica[i] || cantidades[i] == 0) continue;
        if (ceroEsUno && tu == 0) tu = 1;
        tu = cantidades[i] * tu;
    }
    return tu;
}

void LineasFactu::ImportesLineaVentas(TLineaImportes& l, const TAjustesLinea& a) {
    const int d = a.DecimalImporte;
    l.TotalUnidades = UnidadesLinea(l.Unidades, l.Cantidades, a, true);
    const double tu = l.TotalUnidades;
    // A non-zero unit total is required because it divides the pieces' price. For example, 10
    // pieces at 2,50 over 4 units give a price of 6,25.
    l.PrecioDePiezas = a.PrecioDePiezas && l.Piezas != 0 && l.PrecioPieza != 0 && tu != 0;
    if (l.PrecioDePiezas) l.Precio = R(l.PrecioPieza * l.Piezas / tu, 4);

    // A 10 % discount gives a factor of 0,9. The same factor is used for the currency amount and
    // for both prices with VAT.
    const double neto = (100 - l.Descuento) / 100;
    // In the aggregates branch the cascade discounts and the canon are not applied. Bulk family:
    // (price + transport) × units × discount factor. Other families: the discount applies to the
    // price only, and the transport is added whole.
    if (l.PrecioPorte != 0 && a.Aridos) {
        // Aggregates: the transport goes with the price; bulk material also takes the discount on it.
        if (l.FamiliaArticulo == a.FamiliaGranel)
            l.Importe = R((l.Precio + l.PrecioPorte) * tu * neto, d);
        else
            l.Importe = R(l.Precio * tu * neto + l.PrecioPorte * tu, d);
    } else {
        l.Importe = R(tu * l.Precio * neto, d);
        // Each cascade discount acts on the amount left by the previous one, rounded each time:
        // 100 with 10 and 5 gives 90 and then 85,50.
        for (double dto : l.DtoCascada) l.Importe = R(l.Importe * (100 - dto) / 100, d);
        // The canon is added after the discounts and rounded to 2 decimals whatever DecimalImporte
        // says.
        if (a.Canon) l.Importe = R(l.Canon * tu + l.Importe, 2);
    }
    // The currency amount takes only the line discount, never the cascade or the canon.
    l.ImporteDivisa = R(tu * l.PrecioDivisa * neto, d);
    l.ConRetencion = true;
    // Retention and VAT are worked on the rounded amount. The total is the sum of these two
    // rounded values and is not rounded again.
    l.Retencion = R(l.Importe * l.TantoRetencion / 100, 2);
    l.CuotaIva = R(l.Importe * l.Iva / 100, 2);
    l.Total = l.Importe + l.CuotaIva;

    // The VAT on the price is rounded to the price's decimals before the discount, and the cascade
    // is not applied here.
    l.PrecioConIva = l.Precio + R(l.Precio * l.Iva / 100, a.DecimalesPrecio);
    l.PrecioConIva = R(l.PrecioConIva * neto, 2);
    // The total with VAT takes the line discount once, and is rounded once: units times the price
    // with VAT already rounded to the cent would carry that cent's rounding once per unit (6 at
    // 11,46 with 21 % gave 83,22 against a line total of 83,20).
    l.TotalIvaIncluido = R(tu * l.Precio * (100 + l.Iva) / 100 * neto, 2);
    // The cascade is applied to the total with VAT too, step by step as on the amount.
    for (double dto : l.DtoCascada) l.TotalIvaIncluido = R(l.TotalIvaIncluido * (100 - dto) / 100, 2);
}

// On a ticket the units are not multiplied by any quantity and no cascade applies. The total with
// VAT comes from the stored PrecioIvaIncluido, not from Precio and Iva, so it need not equal
// Importe + CuotaIva.
void LineasFactu::ImportesLineaTicket(TLineaImportes& l, const TAjustesLinea& a) {
    const int d = a.DecimalImporte;
    const double neto = (100 - l.Descuento) / 100;
    l.Importe = R(l.Unidades * l.Precio * neto, d);
    // Unlike sales lines, the canon here is rounded to DecimalImporte.
    if (a.Canon) l.Importe = R(l.Unidades * l.Canon + l.Importe, d);
    l.TotalIvaIncluido = R(l.Unidades * l.PrecioIvaIncluido * neto, 2);
    l.CuotaIva = R(l.Importe * l.Iva / 100, 2);
    l.Total = l.Importe + l.CuotaIva;
}

void LineasFactu::CalculaLineaVentas(fb::DataSet& DataSet) {
    if (!LineaEditable(DataSet)) return;
    // A zero setting is overwritten with 2 in the shared formats record before the options are
    // read, so the rule never rounds to 0 decimals.
    if (Formatos().DecimalImporteLV == 0) Formatos().DecimalImporteLV = 2;
    const TAjustesLinea a = AjustesLineaVentas();
    // The controls stay disabled until this routine returns, on every way out.
    TSinControles sin(DataSet);

    TLineaImportes l;
    LeeLineaComun(DataSet, l);
    l.Piezas = ValorLinea(DataSet, "Piezas");
    l.PrecioPieza = ValorLinea(DataSet, "PrecioPieza");
    l.PrecioDivisa = ValorLinea(DataSet, "PrecioDivisa");
    l.Canon = ValorLinea(DataSet, "Canon");
    l.PrecioPorte = ValorLinea(DataSet, "PrecioPorte");
    l.TantoRetencion = ValorLinea(DataSet, "TantoRetencion");
    // The article's family is looked up only when the aggregates branch will use it.
    if (l.PrecioPorte != 0 && a.Aridos)
        numeracion_.SacaFamiliaArticulo(DataSet.fieldByName(QStringLiteral("Articulo")).asString(), l.FamiliaArticulo);

    ImportesLineaVentas(l, a);

    PonValorLinea(DataSet, "TotalUnidades", l.TotalUnidades);
    // The price is written back only when it was worked out from pieces; otherwise the price typed
    // on the line stays.
    if (l.PrecioDePiezas) PonValorLinea(DataSet, "Precio", l.Precio);
    PonValorLinea(DataSet, "Importe", l.Importe);
    PonValorLinea(DataSet, "ImporteDivisa", l.ImporteDivisa);
    PonValorLinea(DataSet, "Retencion", l.Retencion);
    PonValorLinea(DataSet, "CuotaIva", l.CuotaIva);
    PonValorLinea(DataSet, "Total", l.Total);
    PonValorLinea(DataSet, "PrecioConIva", l.PrecioConIva);
    PonValorLinea(DataSet, "TotalIvaIncluido", l.TotalIvaIncluido);
}

void LineasFactu::CalculaLineaTicket() {
    // Tickets are always worked out on FTickets, whatever dataset raised the event.
    fb::DataSet& t = conjuntos_.FTickets;
    if (!LineaEditable(t)) return;
    if (Formatos().DecimalImporteLV == 0) Formatos().DecimalImporteLV = 2;
    const TAjustesLinea a = AjustesLineaVentas();
    TSinControles sin(t);

    TLineaImportes l;
    l.Unidades = ValorLinea(t, "Unidades");
    l.Precio = ValorLinea(t, "Precio");
    l.Descuento = ValorLinea(t, "Descuento");
    l.Canon = ValorLinea(t, "Canon");
    l.PrecioIvaIncluido = ValorLinea(t, "PrecioIvaIncluido");
    l.Iva = ValorLinea(t, "Iva");

    ImportesLineaTicket(l, a);

    // Only these four columns change; the ticket's units, price and VAT are left as read.
    PonValorLinea(t, "Importe", l.Importe);
    PonValorLinea(t, "TotalIvaIncluido", l.TotalIvaIncluido);
    PonValorLinea(t, "CuotaIva", l.CuotaIva);
    PonValorLinea(t, "Total", l.Total);
}
