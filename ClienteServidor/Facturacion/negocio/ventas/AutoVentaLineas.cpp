/*
 * Builds and edits the lines of a van sale. The sales options are read once into
 * TOpcionesLineaAutoVenta, and an article is looked up by code or bar code together with its
 * stock. A line's price comes from a tariff, a special price or the customer's last sale, and VAT
 * is converted between a rate and its type number. Lookups written here open their own transaction
 * and roll it back, since they only read. Every change to Lineas runs inside
 * DocumentosVentas::CambiaLineas, whose transaction gives new line keys and serves the lookups,
 * and the caller's CalculaLinea recomputes each line's amounts before its post. CopiaLineas writes
 * the text that PegaLineas splits by field position.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/AutoVentaLineas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ComprobacionesVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

// The options of the running program's modules, read through De.
TOpcionesLineaAutoVenta TOpcionesLineaAutoVenta::DelPrograma() { return De(negocio::ModulosDelPrograma()); }

// Each yes/no option is a text setting turned into a bool by EsSi, the price decimals come from
// the line price picture, and the five VAT rates and the professionals' withholding come from the
// Ap record, so later calls need no module access.
TOpcionesLineaAutoVenta TOpcionesLineaAutoVenta::De(const ModulosDatos& Modulos) {
    const OpcionesVentas& v = Modulos.OpVentas();
    TOpcionesLineaAutoVenta o;
    o.IvaIncluido = FuncionesTexto::EsSi(v.IvaIncluidoLV);
    o.DescuentoArticulo = FuncionesTexto::EsSi(v.DescuentoArticuloLV);
    o.DescuentoCliente = FuncionesTexto::EsSi(v.DescuentoClienteLV);
    o.ReferenciaCliente = FuncionesTexto::EsSi(v.ReferenciaClienteCV);
    o.Vehiculo = FuncionesTexto::EsSi(v.VehiculoCV);
    o.Cambio = FuncionesTexto::EsSi(v.CambioCV);
    o.Aridos = FuncionesTexto::EsSi(v.AridosCV);
    o.Canon = FuncionesTexto::EsSi(v.CanonLV);
    o.Retencion = FuncionesTexto::EsSi(v.RetencionCV);
    o.DecimalesPrecio = LineasFactu::DecimalesPicture(Modulos.Formatos().TipoPicturePrecioLV);
    const TRegistroAp& ap = Modulos.Ap();
    o.Iva = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    o.RetencionProfesionales = ap.RetencionProfesionales;
    return o;
}

namespace AutoVentaLineas {

namespace {

// A number of a column that may hold text ("21" for the article's VAT); blank or null is 0.
double Numero(const fb::Value& v) {
    if (v.isNull()) return 0;
    if (v.asString().trimmed().isEmpty()) return 0;
    return v.asDouble();
}
double Numero(const fb::Statement& s, const QString& campo) { return Numero(s.field(campo)); }
QString Texto(const fb::Statement& s, const QString& campo) { return s.field(campo).asString().trimmed(); }

// Sets the field only when the dataset has it; a missing column is skipped without error, so the
// same line filling works on datasets with fewer columns.
void Pon(fb::DataSet& ds, const char* campo, const fb::Value& v) {
    if (fb::Field* f = ds.findField(QString::fromLatin1(campo))) f->setValue(v);
}

}  // namespace

std::optional<TArticuloAutoVenta> CargaArticulo(fb::Attachment& db, const QString& Codigo, const QString& Periodo,
                                                int NumeroAlmacenes, qint32 Almacen) {
    // Codes and bar codes have 20 characters: a longer text names no article.
    if (Codigo.trimmed().size() > 20) return std::nullopt;
    // With warehouses, minimums and current units come from MultiAlmacen for that warehouse;
    // without them, minimums come from the article and units from Stocks for the period, so
    // Minimos and UnidadesA are read under the same names either way.
    const bool varios = NumeroAlmacenes != 0;
    QStringList sql{
        QStringLiteral(
            "Select Ar.CodigoArticulos, AR.Denominacion, AR.Tarifa1, AR.Tarifa2, AR.Tarifa3, AR.Tarifa4, AR.Tarifa5,"),
        QStringLiteral("       AR.Tarifa6, AR.Tarifa7, AR.Tarifa8, AR.Tarifa9, Ar.Canon, Ar.Retencion,"),
        QStringLiteral(
            "       AR.Dto1, AR.Dto2, AR.Dto3, AR.Dto4, AR.Dto5, AR.Dto6, AR.Dto7, AR.Dto8, AR.Dto9, AR.Iva,"),
        QStringLiteral(
            "       AR.NombreUnidades, Ar.UnidadesCaja, Ar.CajasPalet, Ar.Peso, Ar.PiezasCaja, Ar.PiezasMetro, ")};
    if (varios) {
        sql << QStringLiteral("       Ar.Producto, Ar.Ventas, Ar.StockPiezas,")
            << QStringLiteral(
                   "       ( select Minimos from MultiAlmacen where Articulo = Ar.CodigoArticulos and Periodo = "
                   ":InPeriodo and Almacen = :InAlmacen ) as Minimos,")
            << QStringLiteral(
                   "       ( select Actuales from MultiAlmacen where Articulo = Ar.CodigoArticulos and Periodo = "
                   ":InPeriodo and Almacen = :InAlmacen ) as UnidadesA,");
    } else {
        sql << QStringLiteral("       AR.Minimos, Ar.Producto, AR.Ventas, AR.StockPiezas,")
            << QStringLiteral(
                   "       ( select UnidadesA from Stocks where CodigoStocks = Ar.CodigoArticulos and Periodo = "
                   ":InPeriodo ) as UnidadesA,");
    }
    // The typed code or bar code goes in as a parameter, never into the text.
    sql << QStringLiteral(
               "       ( select PrecioUltimaC from Stocks where CodigoStocks = Ar.CodigoArticulos and Periodo = "
               ":InPeriodo ) as PrecioUltimaC")
        << QStringLiteral("From Articulos AR") << QStringLiteral(" where AR.CodigoArticulos = :InCodigo")
        << QStringLiteral("    or Ar.Barras = :InCodigo") << QStringLiteral("    or Ar.Barras1 = :InCodigo")
        << QStringLiteral("    or Ar.Barras2 = :InCodigo");
    // The code may match the article code or any of its three bar codes; only the first row
    // returned is read, and the transaction is only read from and rolled back.
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(sql);
    s.param(QStringLiteral("InCodigo")).setString(Codigo.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    if (varios) s.param(QStringLiteral("InAlmacen")).setInteger(Almacen);
    s.execQuery();
    if (s.eof()) return std::nullopt;
    TArticuloAutoVenta a;
    a.Codigo = Texto(s, QStringLiteral("CodigoArticulos"));
    a.Denominacion = Texto(s, QStringLiteral("Denominacion")).left(40);
    a.Ventas = Texto(s, QStringLiteral("Ventas"));
    a.NombreUnidades = Texto(s, QStringLiteral("NombreUnidades"));
    a.Producto = FuncionesTexto::EsSi(Texto(s, QStringLiteral("Producto")));
    a.Retencion = FuncionesTexto::EsSi(Texto(s, QStringLiteral("Retencion")));
    a.StockPiezas = FuncionesTexto::EsSi(Texto(s, QStringLiteral("StockPiezas")));
    // Tariffs and discounts 1 to 9 land at indices 0 to 8, so tariff n is Tarifa[n - 1].
    for (int i = 0; i < 9; ++i) {
        a.Tarifa[i] = Numero(s, QStringLiteral("Tarifa%1").arg(i + 1));
        a.Dto[i] = Numero(s, QStringLiteral("Dto%1").arg(i + 1));
    }
    a.Canon = Numero(s, QStringLiteral("Canon"));
    a.Iva = Numero(s, QStringLiteral("Iva"));
    a.UnidadesA = Numero(s, QStringLiteral("UnidadesA"));
    a.Minimos = Numero(s, QStringLiteral("Minimos"));
    a.PrecioUltimaC = Numero(s, QStringLiteral("PrecioUltimaC"));
    t.rollback();
    return a;
}

TPrecioAutoVenta PrecioEspecial(fb::Attachment& db, const TClavePrecioEspecial& c, const TOpcionesLineaAutoVenta& o) {
    fb::TransactionGuard t(db);
    // Reads the customer's special price for the article as price, discount and carriage; with
    // conReferencia it also requires the line's reference (and vehicle when that option is on),
    // but only when references are used and the aggregates option is off.
    auto lee = [&](bool conReferencia) -> std::optional<std::pair<double, std::pair<double, double>>> {
        QStringList sql{
            QStringLiteral(
                "select PE.Precio, PE.Descuento, PE.Porte, AR.Familia from PreciosEspeciales PE, Articulos AR"),
            QStringLiteral("where PE.Cliente = :InCliente"), QStringLiteral("  and PE.Articulo = :InArticulo"),
            QStringLiteral("  and PE.Articulo = AR.CodigoArticulos")};
        const bool referencia = conReferencia && !o.Aridos && o.ReferenciaCliente;
        if (referencia) {
            sql << QStringLiteral("  and z(PE.Referencia) = :InReferencia");
            if (o.Vehiculo) sql << QStringLiteral("  and Vehiculo = :InVehiculo");
        }
        fb::Statement s(&db, &t.transaction());
        s.setSql(sql);
        s.param(QStringLiteral("InCliente")).setInteger(c.Cliente);
        s.param(QStringLiteral("InArticulo")).setString(c.Articulo.trimmed());
        if (referencia) {
            s.param(QStringLiteral("InReferencia")).setInteger(c.Referencia);
            if (o.Vehiculo) s.param(QStringLiteral("InVehiculo")).setInteger(c.Vehiculo);
        }
        s.execQuery();
        if (s.eof()) return std::nullopt;
        return std::make_pair(Numero(s, QStringLiteral("Precio")),
                              std::make_pair(Numero(s, QStringLiteral("Descuento")),
                                             Numero(s, QStringLiteral("Porte"))));
    };
    TPrecioAutoVenta p;
    // In a foreign currency (the option is on and the exchange is not 1) the price goes to
    // PrecioDivisa and carriage is left out; otherwise it fills Precio and PrecioPorte. The
    // discount is taken only when article or customer discounts are in use.
    auto toma = [&](const std::pair<double, std::pair<double, double>>& r) {
        if (o.Cambio && c.Cambio != 1) {
            p.PrecioDivisa = r.first;
        } else {
            p.Precio = r.first;
            p.PrecioPorte = r.second.second;
        }
        if (o.DescuentoArticulo || o.DescuentoCliente) p.Descuento = r.second.first;
    };
    if (const auto r = lee(true)) toma(*r);
    // A reference with no price of its own takes the customer's.
    if (o.ReferenciaCliente && p.Precio.value_or(0) == 0) {
        if (const auto r = lee(false)) {
            p.Precio = r->first;
            if (o.DescuentoArticulo || o.DescuentoCliente) p.Descuento = r->second.first;
        }
    }
    t.rollback();
    return p;
}

// Tariffs 1 to 8 take the article's price and, with article discounts, its discount; 10 takes the
// last purchase price; 9 returns whatever Especial gives (or nothing) untouched by the customer
// discount; any other number leaves the price empty.
TPrecioAutoVenta PrecioTarifa(const TArticuloAutoVenta& a, int n, const TOpcionesLineaAutoVenta& o, double DtoComercial,
                              const std::function<TPrecioAutoVenta()>& Especial) {
    TPrecioAutoVenta p;
    if (n >= 1 && n <= 8) {
        p.Precio = a.Tarifa[n - 1];
        if (o.DescuentoArticulo) p.Descuento = a.Dto[n - 1];
    } else if (n == 9) {
        return Especial ? Especial() : p;
    } else if (n == 10) {
        p.Precio = a.PrecioUltimaC;
    }
    // The customer's commercial discount replaces the article's. Example: tariff 3 with both
    // options and DtoComercial 5 gives Tarifa[2] with discount 5.
    if (o.DescuentoCliente) p.Descuento = DtoComercial;
    return p;
}

std::optional<double> UltimoPrecioCliente(fb::Attachment& db, const QString& Articulo, qint32 Codigo,
                                          bool IvaIncluido) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    // Lines are ordered by Primario descending, so the first row read is the customer's most
    // recent line for that article.
    s.setSql(QStringList{
        QStringLiteral("select LV.Articulo, LV.Precio, LV.PrecioConIva, CV.Codigo from LinVentas LV, CabVentas CV"),
        QStringLiteral("where LV.Articulo = :InArticulo and CV.Codigo = :InCodigo and LV.Documento = CV.Documento"),
        QStringLiteral(" order by LV.Primario desc")});
    s.param(QStringLiteral("InArticulo")).setString(Articulo.trimmed());
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.execQuery();
    if (s.eof()) return std::nullopt;
    const double precio = Numero(s, IvaIncluido ? QStringLiteral("PrecioConIva") : QStringLiteral("Precio"));
    t.rollback();
    return precio;
}

// Type numbers outside 1 to 5, including "0" and blank (toInt gives 0), leave the price as it is.
// Example: type 1 at rate 21 turns 121 into 121 / 1.21 = 100.00, rounded to the price decimals or
// to 2 when none are set.
double PrecioSinIva(double PrecioIvaIncluido, const QString& TipoIva, const TOpcionesLineaAutoVenta& o) {
    const int k = TipoIva.trimmed().toInt();
    if (k < 1 || k > 5) return PrecioIvaIncluido;
    const int d = o.DecimalesPrecio > 0 ? o.DecimalesPrecio : 2;
    return FuncionesTexto::Redondea(PrecioIvaIncluido / ((o.Iva[k - 1] + 100) / 100), d);
}

// A rate equal to one of the five keeps the last matching type number; a zero rate always gives
// "0", even when a type also has rate 0; an unmatched rate keeps Actual. Example: 10 against {21,
// 10, 4, 0, 0} gives "2".
QString AsignaTipoIva(double Iva, const QString& Actual, const std::array<double, 5>& Tipos) {
    QString tipo = Actual;
    for (int k = 0; k < 5; ++k)
        if (Iva == Tipos[k]) tipo = QString::number(k + 1);
    if (Iva == 0) tipo = QStringLiteral("0");
    return tipo;
}

// Zero is always accepted; any other rate must equal one of the five exactly.
bool ValidaIva(double Iva, const std::array<double, 5>& Tipos) {
    if (Iva == 0) return true;
    for (double t : Tipos)
        if (Iva == t) return true;
    return false;
}

std::optional<QString> IvaReducidoReferencia(fb::Attachment& db, qint32 Referencia) {
    return ComprobacionesVentas(db).IvaReducidoReferencia(Referencia);
}

QString CuentaVentasArticulo(fb::Attachment& db, const QString& Articulo) {
    return filas::LeeTexto(db,
                           {QStringLiteral("select Ventas from Articulos"),
                            QStringLiteral("where CodigoArticulos = :InArticulo")},
                           {{QStringLiteral("InArticulo"), fb::Value(Articulo.trimmed())}});
}

void DescuentoTodas(DocumentosVentas& Ventas, TIBDataGet& Lineas, double Descuento,
                    const std::function<void(fb::DataSet&)>& CalculaLinea) {
    // Every line of the dataset gets the same discount, and CalculaLinea runs after it is set so
    // the line's amounts use the new discount before the post.
    Ventas.CambiaLineas(Lineas, [&](fb::Transaction&) {
        for (Lineas.first(); !Lineas.eof(); Lineas.next()) {
            Lineas.edit();
            Lineas.fieldByName(QStringLiteral("Descuento")).setFloat(Descuento);
            if (CalculaLinea) CalculaLinea(Lineas);
            Lineas.post();
        }
    });
}

// Each bookmarked record becomes one text of all its field values in field order, joined by '|';
// the dataset is left on the last bookmark.
QStringList CopiaLineas(fb::DataSet& Lineas, const QList<int>& Marcas) {
    QStringList copiadas;
    for (const int marca : Marcas) {
        Lineas.gotoBookmark(marca);
        QStringList valores;
        for (int i = 0; i < Lineas.fieldCount(); ++i) valores << Lineas.field(i).asString();
        copiadas << valores.join(u'|');
    }
    return copiadas;
}

void PegaLineas(DocumentosVentas& Ventas, TIBDataGet& Lineas, double Documento, const QStringList& Copiadas,
                const std::function<void(fb::DataSet&)>& CalculaLinea) {
    fb::Attachment* db = Lineas.database();
    if (!db) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    // Values go back into fields by position; calculated and other non-data fields and empty
    // values are skipped, so those fields keep what the append gave them.
    Ventas.CambiaLineas(Lineas, [&](fb::Transaction& t) {
        for (const QString& entrada : Copiadas) {
            const QStringList valores = entrada.split(u'|');
            Lineas.append();
            for (int i = 0; i < valores.size() && i < Lineas.fieldCount(); ++i) {
                fb::Field& f = Lineas.field(i);
                if (f.kind() != fb::FieldKind::Data || valores[i].isEmpty()) continue;
                f.setValue(fb::Value(valores[i]));
            }
            // The copied document and key are overwritten: the line joins the target document with
            // a new key from the same transaction.
            Lineas.fieldByName(QStringLiteral("Documento")).setFloat(Documento);
            Lineas.fieldByName(QStringLiteral("Primario")).setFloat(Ventas.NuevaClaveLinea(t));
            // Position 24 of the copied values is read as the price and position 39 as the name;
            // with a non-zero price, a visible, current article of that exact name replaces the
            // article and name, otherwise the copied ones stay.
            const double precio = valores.size() > 24 ? FuncionesTexto::TextoToReal(valores[24]) : 0;
            if (precio != 0) {
                Lineas.fieldByName(QStringLiteral("Precio")).setFloat(precio);
                const QString denominacion = valores.value(39);
                fb::Statement s(db, &t);
                s.setSql(QStringList{QStringLiteral("select CodigoArticulos from Articulos"),
                                     QStringLiteral("Where Denominacion = :InDenominacion"),
                                     QStringLiteral("  and TrimM( Visible ) <> :InVisible"),
                                     QStringLiteral("  and TrimM( Obsoleto ) <> :InObsoleto")});
                s.param(QStringLiteral("InDenominacion")).setString(denominacion);
                s.param(QStringLiteral("InVisible")).setString(QStringLiteral("No"));
                s.param(QStringLiteral("InObsoleto")).setString(QStringLiteral("Si"));
                s.execQuery();
                if (!s.eof()) {
                    Lineas.fieldByName(QStringLiteral("Articulo")).setString(s.field(0).asString().trimmed());
                    Lineas.fieldByName(QStringLiteral("Denominacion")).setString(denominacion.left(40));
                }
            }
            if (CalculaLinea) CalculaLinea(Lineas);
            Lineas.post();
        }
    });
}

// Returns whether the code named a visible, current article; when it does not, the lambda returns
// before appending, so no line is added and false comes back.
bool AnadeArticuloRuta(DocumentosVentas& Ventas, TIBDataGet& Lineas, double Documento, const QString& Codigo,
                       const QString& Periodo, const std::array<double, 5>& Tipos,
                       const std::function<void(fb::DataSet&)>& CalculaLinea) {
    fb::Attachment* db = Lineas.database();
    if (!db) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    bool hallado = false;
    Ventas.CambiaLineas(Lineas, [&](fb::Transaction& t) {
        fb::Statement s(db, &t);
        s.setSql(QStringList{QStringLiteral("select CodigoArticulos, Denominacion, Tarifa1, Iva from Articulos"),
                             QStringLiteral(" where CodigoArticulos = :InCodigoArticulos"),
                             QStringLiteral("  and TrimM( Visible ) <> 'No'"),
                             QStringLiteral("  and TrimM( Obsoleto ) <> 'Si'")});
        s.param(QStringLiteral("InCodigoArticulos")).setString(Codigo.trimmed());
        s.execQuery();
        if (s.eof()) return;
        hallado = true;
        const double iva = Numero(s, QStringLiteral("Iva"));
        Lineas.append();
        Pon(Lineas, "Documento", fb::Value(Documento));
        Pon(Lineas, "Primario", fb::Value(Ventas.NuevaClaveLinea(t)));
        Pon(Lineas, "Periodo", fb::Value(Periodo));
        Pon(Lineas, "Articulo", fb::Value(Texto(s, QStringLiteral("CodigoArticulos"))));
        Pon(Lineas, "Denominacion", fb::Value(Texto(s, QStringLiteral("Denominacion")).left(40)));
        // A route article is added as one unit at tariff 1 with the first tariff's price, and its
        // VAT type is matched from the rate, falling back on the TipoIva the new line already
        // holds.
        Pon(Lineas, "Unidades", fb::Value(1.0));
        Pon(Lineas, "Tarifa", fb::Value(QStringLiteral("1")));
        Pon(Lineas, "Precio", fb::Value(Numero(s, QStringLiteral("Tarifa1"))));
        Pon(Lineas, "Iva", fb::Value(iva));
        Pon(Lineas, "TipoIva",
            fb::Value(AsignaTipoIva(iva, Lineas.fieldByName(QStringLiteral("TipoIva")).asString(), Tipos)));
        if (CalculaLinea) CalculaLinea(Lineas);
        Lineas.post();
    });
    return hallado;
}

}  // namespace AutoVentaLineas
