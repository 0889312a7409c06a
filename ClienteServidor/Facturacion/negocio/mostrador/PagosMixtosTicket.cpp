// The closing's special work lines and its summary figures.
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"

#include <cmath>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

// The first of the five rates within 1e-9 gives its class, "1" to "5". With rates 21, 10, 4, 0, 0,
// a tasa of 10 gives "2" and 0 gives "4". A rate matching none gives an empty string.
QString TTasasIva::Clase(double Tasa) const {
    for (int i = 0; i < 5; ++i)
        if (std::abs(Iva[i] - Tasa) < 1e-9) return QString::number(i + 1);
    return QString();
}

// Copies the five rates of the TAp record, in order.
TTasasIva TTasasIva::DelPrograma() {
    const TRegistroAp& ap = TAp();
    TTasasIva t;
    t.Iva[0] = ap.Iva1;
    t.Iva[1] = ap.Iva2;
    t.Iva[2] = ap.Iva3;
    t.Iva[3] = ap.Iva4;
    t.Iva[4] = ap.Iva5;
    return t;
}

namespace PagosMixtosTicket {

namespace {

double Redondea(double v, int d) { return FuncionesTexto::Redondea(v, d); }

// Inserts a work line of the ticket with its amounts; its key.
double InsertaLinea(fb::Transaction& t, const TDestinoLinea& d, const QString& Articulo, const QString& Denominacion,
                    double Unidades, double Tasa, const QString& Clase, const TImportesEspeciales& i,
                    qint32 Chico = 0) {
    // The key comes from NuevaClaveTicket in the same transaction. TipoIva is set only for a
    // non-empty class and Cuenta only when non-zero; otherwise those fields keep their
    // TLineaTrabajo defaults.
    TLineaTrabajo l;
    l.Primario = EscrituraTicket::NuevaClaveTicket(t);
    l.Documento = d.Documento;
    l.Articulo = Articulo;
    l.Denominacion = Denominacion;
    l.Unidades = Unidades;
    l.Precio = i.Precio;
    l.Importe = i.Importe;
    l.Iva = Tasa;
    l.CuotaIva = i.CuotaIva;
    l.Total = i.Total;
    if (!Clase.isEmpty()) l.TipoIva = Clase;
    l.PrecioIvaIncluido = i.PrecioIvaIncluido;
    l.TotalIvaIncluido = i.TotalIvaIncluido;
    l.Mesa = d.Mesa;
    l.Caja = d.Caja;
    if (d.Cuenta != 0) l.Cuenta = d.Cuenta;
    l.Chico = Chico;
    // A line at a table takes the diners the table's lines already have.
    l.Comensales = LineasTrabajo::ComensalesMesa(t, d.Documento, d.Mesa);
    return LineasTrabajo::Inserta(t, l);
}

}  // namespace

// Each figure is rounded to 2 places from values already rounded, so the two totals can differ by
// a cent. For example, 10.00 at 21% for 1 unit gives Precio 8.26, CuotaIva 1.73 and Total 9.99,
// but TotalIvaIncluido 10.00.
TImportesEspeciales DesdeIvaIncluido(double PrecioIvaIncluido, double Unidades, double Tasa) {
    TImportesEspeciales i;
    i.PrecioIvaIncluido = Redondea(PrecioIvaIncluido, 2);
    i.Precio = Redondea(PrecioIvaIncluido / (1 + Tasa / 100), 2);
    i.Importe = Redondea(i.Precio * Unidades, 2);
    i.CuotaIva = Redondea(i.Importe * Tasa / 100, 2);
    i.Total = Redondea(i.Importe + i.CuotaIva, 2);
    i.TotalIvaIncluido = Redondea(i.PrecioIvaIncluido * Unidades, 2);
    return i;
}

double ImporteOtrasFormas(const std::vector<TPagoMixto>& Pagos) {
    double suma = 0;
    // The loop starts at index 1, leaving out the first payment, so an empty or one-payment list
    // gives 0.
    for (size_t i = 1; i < Pagos.size(); ++i) suma += Pagos[i].Importe;
    return Redondea(suma, 2);
}

double TasaArticulo(fb::Transaction& t, const QString& Articulo) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("select Iva from Articulos"),
                         QStringLiteral("where CodigoArticulos = :InCodigoArticulos")});
    s.param(QStringLiteral("InCodigoArticulos")).setString(Articulo);
    s.execQuery();
    // The rate is read as text and converted. No article, or a null rate, gives 0.
    const double tasa = s.eof() || s.field(0).isNull() ? 0 : FuncionesTexto::TextoToReal(s.field(0).asString());
    s.close();
    return tasa;
}

// Inserts a "$" line of one unit, negative when Unidades is negative and positive for 0. The
// absolute value of the amount is its VAT-included price, so -15 with Unidades -1 gives a line of
// -15 VAT included.
double LineaCambioFormaPago(fb::Transaction& t, const TDestinoLinea& Destino, double Importe, int Unidades,
                            const TTasasIva& Tasas) {
    const QString articulo = QStringLiteral("$");
    const double tasa = TasaArticulo(t, articulo);
    const double u = Unidades < 0 ? -1 : 1;
    return InsertaLinea(t, Destino, articulo, QLatin1String(kCambioFormaPago), u, tasa, Tasas.Clase(tasa),
                        DesdeIvaIncluido(std::abs(Importe), u, tasa));
}

double LineaDescuentoTicket(fb::Transaction& t, const TDestinoLinea& Destino, const QString& ArticuloDescuento,
                            double TotalTactil, TCobroTicket& Cobro, const TTasasIva& Tasas) {
    // With no pending discount, or no discount article set, nothing is inserted and 0 is returned.
    if (Cobro.DescuentoBusqueda <= 0 || ArticuloDescuento.trimmed().isEmpty()) return 0;
    const double tasa = TasaArticulo(t, ArticuloDescuento.trimmed());
    // A 10% discount on a touch total of 50.00 gives 5.00, inserted as -1 unit at 5.00 VAT
    // included.
    const double g = Redondea(TotalTactil * Cobro.DescuentoBusqueda / 100, 2);
    const double primario = InsertaLinea(t, Destino, ArticuloDescuento.trimmed(), QLatin1String(kDescuento), -1, tasa,
                                         Tasas.Clase(tasa), DesdeIvaIncluido(g, -1, tasa));
    // Cleared after the insert, so a second call for the same charge adds no second discount.
    Cobro.DescuentoBusqueda = 0;
    return primario;
}

// Sums the net Importe of the document's lines on that account, including lines inserted earlier
// in this transaction; it gives 0 when there are none.
double ImporteNetoTicket(fb::Transaction& t, const TDestinoLinea& Destino) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("select sum( Importe ) from Tickets"),
                         QStringLiteral(" where Documento = :InDocumento"),
                         QStringLiteral("   and Z( Cuenta ) = :InCuentaActiva")});
    s.param(QStringLiteral("InDocumento")).setDouble(Destino.Documento);
    s.param(QStringLiteral("InCuentaActiva")).setInteger(Destino.Cuenta);
    s.execQuery();
    const double neto = s.eof() || s.field(0).isNull() ? 0 : s.field(0).asDouble();
    s.close();
    return neto;
}

double AplicaPuntosFidelizacion(fb::Transaction& t, const TDestinoLinea& Destino, TCobroTicket& Cobro,
                                const TValoresPuntos& Valores, double Saldo, bool IvaIncluido, const TTasasIva& Tasas,
                                const std::function<bool()>& Cancela) {
    const qint32 tarjeta = Cobro.ClienteBusqueda;
    const QString articulo = QStringLiteral("$");
    const double tasa = TasaArticulo(t, articulo);
    // For example, a net of 40.00 with PuntosEuros 0.1 gives p = 4. The first line records p units
    // with zero amounts and puts the card in Chico.
    const double p = Redondea(ImporteNetoTicket(t, Destino) * Valores.PuntosEuros, 4);
    InsertaLinea(t, Destino, articulo, QLatin1String(kPuntos), p, tasa, Tasas.Clase(tasa), TImportesEspeciales(),
                 tarjeta);
    // Cancela is called only when the balance plus p exceeds MinimosPuntos. An empty function
    // skips the redemption.
    if (Saldo + p > Valores.MinimosPuntos && Cancela && Cancela()) {
        // Every point ever given to the card, earlier redemptions included.
        fb::Statement s(t.database(), &t);
        s.setSql(QStringList{QStringLiteral("select sum( LV.TotalUnidades ) from LinVentas LV, CabVentas CV"),
                             QStringLiteral(" where CV.Documento = LV.Documento"),
                             QStringLiteral("   and LV.Articulo = '$' "),
                             QStringLiteral("   and CV.Fideliza = :InFideliza"),
                             QStringLiteral("   and LV.Denominacion = :InDenominacion")});
        s.param(QStringLiteral("InFideliza")).setInteger(tarjeta);
        s.param(QStringLiteral("InDenominacion")).setString(QLatin1String(kPuntos));
        s.execQuery();
        const double r = s.eof() || s.field(0).isNull() ? 0 : s.field(0).asDouble();
        s.close();
        // The redemption takes back the sum of the card's points read from LinVentas plus this
        // ticket's p. For example, r 96 and p 4 give -100 units at the EurosPuntos price.
        const double u = Redondea(-(r + p), 2);
        const double precio = Redondea(Valores.EurosPuntos, 4);
        TImportesEspeciales i;
        // With VAT included, the points price is split by DesdeIvaIncluido. Otherwise it is the
        // net price, and TotalIvaIncluido equals Total.
        if (IvaIncluido) {
            i = DesdeIvaIncluido(precio, u, tasa);
        } else {
            i.Precio = precio;
            i.Importe = Redondea(precio * u, 2);
            i.CuotaIva = Redondea(i.Importe * tasa / 100, 2);
            i.Total = Redondea(i.Importe + i.CuotaIva, 2);
            i.PrecioIvaIncluido = Redondea(precio * (1 + tasa / 100), 2);
            i.TotalIvaIncluido = i.Total;
        }
        InsertaLinea(t, Destino, articulo, QLatin1String(kPuntos), u, tasa, Tasas.Clase(tasa), i, tarjeta);
    }
    // Cleared on both paths, whether or not points were redeemed. The return value is the points
    // given, not the redemption.
    Cobro.ClienteBusqueda = 0;
    return p;
}

// The total shown is ETotalIvaIncluido when IvaIncluido is set, and ETotal otherwise.
TResumenCobro MuestraResumenCobro(double EntregaCobro, double DevueltaCobro, double ETotal, double ETotalIvaIncluido,
                                  bool IvaIncluido) {
    return {EntregaCobro, DevueltaCobro, IvaIncluido ? ETotalIvaIncluido : ETotal};
}

}  // namespace PagosMixtosTicket
