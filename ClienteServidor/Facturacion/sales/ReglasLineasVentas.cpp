/*
 * Fills a sales line from its article and prices it, for callers that copy columns to and from
 * plain TLineaVentas values. ValidaArticulo reads the article through LeeArticulo, offering to
 * create a missing one, and hands it to AplicaArticulo. AplicaArticulo writes name, account,
 * canon, lot and withholding, and on a new line also price, VAT rate and class. CargaPrecioTarifa
 * and PrecioPorTarifa take prices and discounts through ReglasPreciosVentas. Two pieces of state
 * are shared: ultimo_, the last article applied, tells ValidaArticulo whether the article changed,
 * and tipos_, the company rates read at construction, feeds the VAT class and check.
 */
#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"

#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ClientesVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace ventas {

namespace {

// Rounds to two decimals; every column ConvierteUnidades writes goes through it.
double R2(double v) { return FuncionesTexto::Redondea(v, 2); }
// Builds the price header from the customer code and the header's reference, vehicle, agent and
// exchange rate, for the special and agent prices.
TCabeceraPrecios Precios(const TClienteLinea& cliente, const TCabeceraLinea& cabecera) {
    TCabeceraPrecios c;
    c.Codigo = cliente.Codigo;
    c.Referencia = cabecera.Referencia;
    c.Vehiculo = cabecera.Vehiculo;
    c.Representante = cabecera.Representante;
    c.Cambio = cabecera.Cambio;
    return c;
}
// An article with "$" in its code or name gets 0 as last purchase price in AplicaArticulo.
bool ConDolar(const TArticuloLinea& a) {
    return a.Codigo.contains(QLatin1Char('$')) || a.Denominacion.contains(QLatin1Char('$'));
}

}  // namespace

// Company rates Iva1 to Iva5 go into slots 0 to 4, so class n is Iva[n - 1].
TTiposIva TTiposIva::DeEmpresa() {
    const TRegistroAp& ap = TAp();
    TTiposIva t;
    t.Iva[0] = ap.Iva1;
    t.Iva[1] = ap.Iva2;
    t.Iva[2] = ap.Iva3;
    t.Iva[3] = ap.Iva4;
    t.Iva[4] = ap.Iva5;
    return t;
}

// The company rates are read once here; later changes are seen only through PonTipos.
ReglasLineasVentas::ReglasLineasVentas(TDMFactu& factu, const OpcionesVentas& opciones)
    : factu_(factu), op_(opciones), tipos_(TTiposIva::DeEmpresa()) {}

// An invalid date or one after 31 August 2012 keeps the rate. For example, 21 on 31 August 2012
// gives 18, 21 on 1 September 2012 stays 21, and 4 stays 4 on any date.
double ReglasLineasVentas::IvaEnFecha(double iva, const QDate& fecha) {
    if (!fecha.isValid() || fecha > QDate(2012, 8, 31)) return iva;
    if (iva == 21) return 18;
    if (iva == 10) return 8;
    return iva;
}

// The order decides ties, and 0 is checked last so it always gives "0". With company rates {10,
// 21, 4, 0, 0}, 21 gives "2" and 8 gives "1". A rate of 0 first matches slots 3 and 4 ("5") and
// then ends as "0", while 7 keeps actual.
QString ReglasLineasVentas::ClaseIva(double iva, const TTiposIva& tipos, const QString& actual) {
    QString clase = actual;
    if (iva == 8) clase = QStringLiteral("1");
    if (iva == 18) clase = QStringLiteral("2");
    // The company's rates come after the old ones, so that they win where they coincide.
    for (int i = 0; i < 5; ++i)
        if (iva == tipos.Iva[i]) clase = QString::number(i + 1);
    if (iva == 0) clase = QStringLiteral("0");
    return clase;
}

// The comparison is exact on doubles, so 20.999 is not 21.
bool ReglasLineasVentas::IvaDefinido(double iva, const TTiposIva& tipos) {
    if (iva == 0 || iva == 8 || iva == 18) return true;
    for (double t : tipos.Iva)
        if (iva == t) return true;
    return false;
}

// Each division is guarded, so a zero in the article leaves that column as it was. Pieces are
// worked out from the already rounded boxes. For example, 10 "Mts." with 2.5 m² and 4 pieces per
// box, and 40 boxes per pallet, give 4 boxes, 16 pieces and 0.1 pallets.
void ReglasLineasVentas::ConvierteUnidades(TLineaVentas& l, const TArticuloLinea& a) {
    const QString factor = l.Factor.trimmed();
    if (factor == QLatin1String("Mts.")) {
        l.MetrosCuadrados = R2(l.Unidades);
        l.TotalUnidades = R2(l.Unidades);
        if (a.MetrosCaja != 0) l.Cajas = R2(l.MetrosCuadrados / a.MetrosCaja);
        if (a.PiezasCaja != 0) l.Piezas = R2(l.Cajas * a.PiezasCaja);
    } else if (factor == QLatin1String("Pzs.")) {
        l.Piezas = R2(l.Unidades);
        l.TotalUnidades = R2(l.Unidades);
        if (a.PiezasCaja != 0) l.Cajas = R2(l.Piezas / a.PiezasCaja);
    } else {
        // Any other factor returns before pallets and weight, leaving the whole line as it was.
        return;
    }
    if (a.CajasPalet != 0) l.Palets = R2(l.Cajas / a.CajasPalet);
    if (a.Peso != 0) l.Peso = R2(l.Cajas * a.Peso);
}

// An empty rate is computed as 0, and the price is replaced only when the importes call reports a
// price per piece.
void ReglasLineasVentas::CalculaImporte(TLineaVentas& l, const TDMFactu::TAjustesLinea& ajustes) {
    TDMFactu::TLineaImportes i;
    i.Unidades = l.Unidades;
    i.Piezas = l.Piezas;
    i.Precio = l.Precio;
    i.Descuento = l.Descuento;
    i.Canon = l.Canon;
    i.TantoRetencion = l.TantoRetencion;
    i.Iva = l.Iva.value_or(0);
    TDMFactu::ImportesLineaVentas(i, ajustes);
    l.TotalUnidades = i.TotalUnidades;
    if (i.PrecioDePiezas) l.Precio = i.Precio;
    l.Importe = i.Importe;
}

std::optional<TArticuloLinea> ReglasLineasVentas::LeeArticulo(const QString& codigo, const QString& periodo,
                                                              qint32 almacen) {
    // A failed read throws: no article and no answer are not the same.
    return ArticulosLineaVentas(factu_.DataFactu).LeeArticulo(codigo, periodo, almacen, TAp().NumeroAlmacenes);
}

bool ReglasLineasVentas::ValidaArticulo(TLineaVentas& l, const QString& codigo, const TClienteLinea& cliente,
                                        const TCabeceraLinea& cabecera, bool nueva, const AltaArticulo& alta) {
    const QString periodo = TAp().Periodo;
    std::optional<TArticuloLinea> a = LeeArticulo(codigo, periodo, cabecera.Almacen);
    // A missing article is created only when the user answers yes, alta is given and alta
    // succeeds. The article is then read again, and a second miss refuses without another message.
    if (!a) {
        if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Articulo No Existe, Desea Ud. darlo de Alta ..."),
                          core::Botones::SiNo) != core::Respuesta::Si ||
            !alta || !alta(codigo))
            return false;
        a = LeeArticulo(codigo, periodo, cabecera.Almacen);
        if (!a) return false;
    }
    // Price and VAT are taken again on a new line or when the article changes.
    const bool otro = nueva || a->Codigo != ultimo_.Codigo || ultimo_.Codigo.isEmpty();
    // otro is passed as nueva and the original nueva as insertando, so a different article on an
    // existing line is priced again but never gets the customer's last price.
    AplicaArticulo(l, *a, cliente, cabecera, otro, nueva);
    return true;
}

void ReglasLineasVentas::AplicaArticulo(TLineaVentas& l, const TArticuloLinea& a, const TClienteLinea& cliente,
                                        const TCabeceraLinea& cabecera, bool nueva, std::optional<bool> insertando) {
    // Recorded before anything else, so ValidaArticulo sees this article next time even when only
    // the name and account are refreshed.
    ultimo_ = a;
    l.Articulo = a.Codigo;
    // Idioma 1 takes the English name, 2 the French one and anything else the plain name, cut to
    // 60 characters.
    const QString& nombre = cliente.Idioma == 1 ? a.DenIngles : cliente.Idioma == 2 ? a.DenFrances : a.Denominacion;
    l.Denominacion = nombre.left(60);
    l.Visible = QStringLiteral("Si");
    if (FuncionesTexto::EsSi(op_.ReparacionCV) && nueva) l.Texto = a.Denominacion;
    l.Contrapartida = cabecera.CtaVentasUsuario.isEmpty() ? a.Ventas : cabecera.CtaVentasUsuario;
    if (FuncionesTexto::EsSi(op_.CanonLV)) l.Canon = a.Canon;
    // The article's lot is copied only on a new line with LotesLV on and LotesAutoLV not set to
    // yes.
    if (FuncionesTexto::EsSi(op_.LotesLV) && nueva && !FuncionesTexto::EsSi(factu_.SacaItemConfiguracion(QStringLiteral("LotesAutoLV")))) {
        l.Lote = a.Lote;
        if (FuncionesTexto::EsSi(factu_.SacaItemConfiguracion(QStringLiteral("RegistroLV")))) l.Registro = a.Estadistica;
    }
    if (FuncionesTexto::EsSi(op_.RetencionCV) && FuncionesTexto::EsSi(a.Retencion)) {
        const TRegistroAp& ap = TAp();
        // A line whose name contains "ALQUILER" in any case gets the rental withholding, and any
        // other the professional one.
        l.TantoRetencion = l.Denominacion.toUpper().contains(QLatin1String("ALQUILER")) ? ap.RetencionAlquileres
                                                                                         : ap.RetencionProfesionales;
    }
    // An existing line keeping its article stops here, so its price, VAT and units are left as
    // typed.
    if (!nueva) return;

    // With customer tariff 0 no price is loaded. Letter "R" relabels the tariff after the numeric
    // price was loaded, so the price stays that tariff's.
    if (FuncionesTexto::EsSi(op_.TarifaLV)) {
        if (cliente.Tarifa != 0) {
            l.Tarifa = QString::number(cliente.Tarifa);
            CargaPrecioTarifa(l, cliente.Tarifa, a, cliente, cabecera);
        }
        if (cliente.LetraTarifa.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0) l.Tarifa = QStringLiteral("R");
    } else if (!FuncionesTexto::EsSi(op_.PrecioReferenciaLV)) {
        const bool insertada = insertando.value_or(nueva);
        // A first sale to the customer has no last price: the customer's tariff (the first one
        // without) proposes it, so that the first line is priced as the later ones. Text lines
        // ("$") stay without a price.
        if (!ReglasPreciosVentas(factu_, op_).BuscaUltimoPrecio(l, cliente.Codigo, insertada) && insertada &&
            l.Articulo != QLatin1String("$"))
            CargaPrecioTarifa(l, ClientesVentas::TarifaPropuesta(cliente.Tarifa), a, cliente, cabecera);
    }
    // Each later step overrides the earlier ones. Reduced-VAT accounts take class 1's rate, exempt
    // ones clear the rate with class "0", and a reduced-VAT reference wins last. So an exempt
    // customer on such a reference still ends with class "1" and Iva[0].
    l.Iva = IvaEnFecha(a.Iva, cabecera.Fecha);
    l.UltimaCompra = ConDolar(a) ? 0 : a.PrecioUltimaC;
    l.Factor = a.NombreUnidades;
    if (cliente.TipoIvaCuenta == QLatin1String("Rd")) l.Iva = tipos_.Iva[0];
    l.TipoIva = ClaseIva(l.Iva.value_or(0), tipos_, l.TipoIva);
    if (cliente.TipoIvaCuenta == QLatin1String("Ex")) {
        l.TipoIva = QStringLiteral("0");
        l.Iva.reset();
    }
    if (cabecera.IvaReducido) {
        l.TipoIva = QStringLiteral("1");
        l.Iva = tipos_.Iva[0];
    }
}

// Tariffs 1 to 8 index the article's arrays, 9 is the special price and 10 the last purchase
// price. Any other value, such as 0, leaves the price, though the family rate and the customer
// discount may still apply. On an exception the values already written to l stay.
bool ReglasLineasVentas::CargaPrecioTarifa(TLineaVentas& l, int t, const TArticuloLinea& a,
                                           const TClienteLinea& cliente, const TCabeceraLinea& cabecera) {
    try {
        ReglasPreciosVentas precios(factu_, op_);
        if (t >= 1 && t <= 8)
            l.Precio = a.Tarifas[t - 1];
        else if (t == 9)
            precios.BuscaPrecioEspecial(l, Precios(cliente, cabecera));
        else if (t == 10)
            l.Precio = a.PrecioUltimaC;
        if (FuncionesTexto::EsSi(op_.TarifaFamiliaLV)) precios.BuscaPrecioFamilia(l, cliente.Codigo, t);
        if (t >= 1 && t <= 8 && FuncionesTexto::EsSi(op_.DescuentoArticuloLV)) l.Descuento = a.Dtos[t - 1];
        // The customer's discount overrides the article's tariff discount except on tariff 9.
        if (t != 9 && FuncionesTexto::EsSi(op_.DescuentoClienteLV)) l.Descuento = cliente.DtoComercial;
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Precio de tarifa" << t << "del artículo" << a.Codigo << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, QStringLiteral(" Error Cargando Precio Tarifas ..."));
        return false;
    }
}

bool ReglasLineasVentas::PrecioPorTarifa(TLineaVentas& l, const QString& texto, const TArticuloLinea& a,
                                         const TClienteLinea& cliente, const TCabeceraLinea& cabecera, bool nueva,
                                         QWidget* padre) {
    const QString tarifa = texto.trimmed();
    ReglasPreciosVentas precios(factu_, op_);
    // "R" is accepted in any case, but "H" only in upper case; a lower-case "h" is not a number
    // and is refused below.
    if (tarifa.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0) {
        l.Tarifa = QStringLiteral("R");
        try {
            precios.BuscaPrecioRepresentante(l, Precios(cliente, cabecera), nueva);
            return true;
        } catch (const std::exception& e) {
            qCWarning(lcVentas) << "Precio del representante" << cabecera.Representante << "artículo" << l.Articulo
                                << ":" << e.what();
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
            return false;
        }
    }
    if (tarifa == QLatin1String("H")) {
        l.Tarifa = tarifa;
        precios.BuscaPrecioExtracto(l, cliente.Codigo, padre);
        return true;
    }
    bool esNumero = false;
    const int t = tarifa.toInt(&esNumero);
    if (tarifa.isEmpty()) {
        l.Tarifa.clear();
        return true;
    }
    // 0 is accepted: the tariff becomes "0" and CargaPrecioTarifa changes no price, only the
    // discounts its options allow.
    if (!esNumero || t < 0 || t > 10) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral(" Error Cargando Precio Tarifas ..."));
        return false;
    }
    l.Tarifa = QString::number(t);
    return CargaPrecioTarifa(l, t, a, cliente, cabecera);
}

// Checked against the rates held in tipos_, so a rate set through PonTipos counts.
bool ReglasLineasVentas::ValidaIva(double iva) const {
    if (IvaDefinido(iva, tipos_)) return true;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Iva NO Definido ..."));
    return false;
}

}  // namespace ventas
