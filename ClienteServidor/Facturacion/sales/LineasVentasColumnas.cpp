// The line grid's check of each column as it is left, and the article, location, cost-level,
// reference and operator columns.
#include <exception>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ComprobacionesVentas.h"
#include "ClienteServidor/Facturacion/sales/CifraMiles.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasEnvasesLinea.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

using ventas::ReglasLineasVentas;
using ventas::TArticuloLinea;
using ventas::TLineaVentas;

namespace {

// True when either the code or the name contains a dollar sign.
bool ConDolar(const QString& codigo, const QString& nombre) {
    return codigo.contains(QLatin1Char('$')) || nombre.contains(QLatin1Char('$'));
}

}  // namespace

// Runs as the user leaves a grid column. The column name is upper-cased, so each test below
// matches whatever case the grid gives. Several branches can run for one column (FACTOR and
// UNIDADES each have two), top to bottom, and a rejection goes through Rechaza rather than a
// return value.
void LineasVentasPantalla::BLinVentasAlValidarCampo(const QString& Campo, int ValorEntero, const QString& Texto) {
    TIBGridGet* g = p_.BLinVentas;
    fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    const OpcionesVentas& op = OpVentas();
    const QString c = Campo.toUpper();
    auto campo = [&ds](const char* n) { return ds.findField(QLatin1String(n)); };
    // A text column holds what was typed once the grid has written it; the editor's text else.
    const fb::Field* actual = ds.findField(c);
    const QString ValorString =
        actual && actual->type() == fb::FieldType::String && !actual->isNull() ? actual->asString() : Texto;

    // Day and month of the period's year, as the header's date: 29/02 only when it has one.
    if (c == QLatin1String("FECHA") && !ValorString.trimmed().isEmpty() &&
        (!FuncionesFechas::EsFecha(ValorString) ||
         FuncionesFechas::CompletaFecha(ValorString, QString(TAp().Periodo)).isEmpty()))
        Rechaza(QStringLiteral("Fecha Incorrecta ..."));
    // After a valid article, the text column is shown when its code or name has a dollar sign or
    // denominations are on. With denominations on, a new line also starts its text from the
    // article's name.
    if (c == QLatin1String("ARTICULO")) {
        if (ValidaArticulo(ValorString)) {
            const TLineaVentas l = Linea();
            const bool denominaciones = FuncionesTexto::EsSi(TAp().Denominaciones);
            if (g && (ConDolar(l.Articulo, l.Denominacion) || denominaciones)) g->MuestraColumna(QStringLiteral("TEXTO"));
            if (denominaciones && Nueva())
                if (fb::Field* f = campo("TEXTO")) f->setString(l.Denominacion.trimmed());
        }
    }
    // A blank plate opens search 37 and takes the chosen vehicle's plate. The line takes the
    // rules' changes only when the plate validates, and an empty pick or a failed check rejects
    // the cell.
    if (c == QLatin1String("VEHICULO")) {
        TLineaVentas l = Linea();
        QString matricula = ValorString.trimmed();
        bool valida = false;
        if (matricula.isEmpty()) {
            if (const auto r = BuscaTipo(AbreBusqueda, 37)) {
                p_.Contexto().Numeracion().SacaMatriculaVehiculo(r->EnteroBusqueda, matricula);
                valida = !matricula.trimmed().isEmpty() && reglas_->ValidaVehiculoLinea(l, matricula);
            }
        } else {
            valida = reglas_->ValidaVehiculoLinea(l, matricula);
        }
        if (valida) PonLinea(l);
        else Rechaza();
    }
    if (c == QLatin1String("FACTOR")) ConvierteFactor(ValorString.trimmed());
    if (c == QLatin1String("UBICACION")) ValidaUbicacion(ValorString);
    if (c == QLatin1String("TARIFA")) CargaPrecioTarifa(ValorString.trimmed(), ValorEntero);
    // With cost levels on, UNIDADESA, B and C map to levels 1, 2 and 3. For example, leaving
    // UNIDADESB at 0 opens the level search and fills UNIDADESB.
    if (FuncionesTexto::EsSi(op.CostesLV)) {
        const int nivel = c == QLatin1String("UNIDADESA")   ? 1
                          : c == QLatin1String("UNIDADESB") ? 2
                          : c == QLatin1String("UNIDADESC") ? 3
                                                            : 0;
        if (nivel > 0)
            if (const fb::Field* f = ds.findField(c)) ValidaNivelCoste(nivel, f->asFloat());
    }
    // On a new line with VAT-included prices, the typed price is first turned into a net price,
    // and a failed conversion rejects it. An accepted price also becomes PrecioA.
    if (c == QLatin1String("PRECIO")) {
        TLineaVentas l = Linea();
        bool valido = true;
        if (Nueva() && FuncionesTexto::EsSi(op.IvaIncluidoLV)) valido = precios_->CalculaPrecioSinIva(l);
        if (valido) {
            l.PrecioA = l.Precio;
            PonLinea(l, true);
            // A typed price teaches the article the tariff it had none of.
            precios_->GrabaPrecioTarifa(Linea());
        } else {
            Rechaza();
        }
    }
    // The currency price is converted with the header's exchange rate.
    if (c == QLatin1String("PRECIODIVISA")) {
        TLineaVentas l = Linea();
        ventas::ReglasPreciosVentas::CalculaPrecioDivisa(l, CabeceraLinea().Cambio);
        PonLinea(l, true);
    }
    // Only for a new line with a blank lot, automatic lots on and the super-lot option off. With
    // super lots, the UNIDADES branch below assigns the lot.
    if (c == QLatin1String("LOTE") && Nueva() && campo("LOTE") && campo("LOTE")->asString().trimmed().isEmpty() &&
        FuncionesTexto::EsSi(p_.Estado.LotesAutoLV) && !FuncionesTexto::EsSi(p_.Estado.LotesSuperLV)) {
        TLineaVentas l = Linea();
        envases_->EligeLote(l, p_.Ventana);
        PonLinea(l);
    }
    // Choosing the B price copies it into the line's price.
    if (c == QLatin1String("PRECIOB")) {
        TLineaVentas l = Linea();
        l.Precio = l.PrecioB;
        PonLinea(l, true);
    }
    if (c == QLatin1String("DESCUENTO")) Recalcula();
    // In textile mode the size price is looked up first, so the stock warnings then use the units
    // now in the field.
    if (c == QLatin1String("UNIDADES")) {
        if (FuncionesTexto::EsSi(OpModulos().TextilTX)) {
            TLineaVentas l = Linea();
            precios_->BuscaPrecioTalla(l);
            PonLinea(l, true);
        }
        const fb::Field* u = campo("UNIDADES");
        AvisosStock(u ? u->asFloat() : 0);
    }
    // With denominations on, the typed text becomes the denomination, cut to 60 characters.
    if (c == QLatin1String("TEXTO")) {
        if (FuncionesTexto::EsSi(TAp().Denominaciones))
            if (fb::Field* d = campo("DENOMINACION"); d && campo("TEXTO"))
                d->setString(campo("TEXTO")->asString().left(60));
        if (g && QString(op.TextosLV).trimmed() == QLatin1String("No")) g->OcultaColumna(QStringLiteral("TEXTO"));
    }
    if (c == QLatin1String("IVA")) {
        const fb::Field* f = campo("IVA");
        if (!reglas_->ValidaIva(f ? f->asFloat() : 0)) Rechaza();
    }
    // A reference of 0 passes without any lookup.
    if (c == QLatin1String("REFERENCIA") && ValorEntero != 0 && !ValidaReferenciaLinea(ValorEntero)) Rechaza();
    if (c == QLatin1String("COLOR")) {
        TLineaVentas l = Linea();
        const ventas::TComprobacionLinea r = envases_->ValidaColor(l, p_.Ventana);
        if (r.Valido) PonLinea(l);
        else Rechaza(r.Aviso);
    }
    // This branch never rejects: whatever the box control leaves in the line is written back.
    if (c == QLatin1String("PROVEEDOR")) {
        TLineaVentas l = Linea();
        envases_->ControlCajasProveedor(l, ValorEntero, p_.Ventana);
        PonLinea(l);
    }
    if (c == QLatin1String("OPERARIO") && !ValidaOperario(ValorEntero)) Rechaza();
    if (c == QLatin1String("CAJAS")) {
        TLineaVentas l = Linea();
        envases_->ValidaCajas(l);
        PonLinea(l, true);
    }
    // The column's list is checked after ConvierteFactor above has applied the factor.
    if (c == QLatin1String("FACTOR") && g) g->ValidaListaColumna();
    // With super lots, a new line gets its lot once units are entered. The line is written even
    // when the lot check fails, and then the cell is rejected with its warning.
    if (c == QLatin1String("UNIDADES") && FuncionesTexto::EsSi(p_.Estado.LotesSuperLV) && Nueva()) {
        TLineaVentas l = Linea();
        const ventas::TComprobacionLinea r = envases_->AsignaLoteAutomatico(l);
        PonLinea(l, true);
        if (!r.Valido) Rechaza(r.Aviso);
    }
    if (c == QLatin1String("TONO") && p_.Estado.ColorLV) {
        // The colours the layout put into the column's pick list; no reading of them per line.
        const TColumn* tono = g ? g->Columns.Items(g->IndiceColumna(QStringLiteral("Tono"))) : nullptr;
        const ventas::TComprobacionLinea r =
            ventas::ReglasEnvasesLinea::ValidaTono(ValorString, tono ? tono->PickList : QStringList());
        if (!r.Valido) Rechaza(r.Aviso);
    }
}

// Cajas and Palets apply the article's packing factor, and Mts. and Pzs. convert the units. Any
// other text writes nothing back.
void LineasVentasPantalla::ConvierteFactor(const QString& factor) {
    TLineaVentas l = Linea();
    if (factor == QLatin1String("Cajas") || factor == QLatin1String("Palets"))
        ventas::ReglasEnvasesLinea::AplicaFactorEmbalaje(l, p_.Estado.Articulo);
    else if (factor == QLatin1String("Mts.") || factor == QLatin1String("Pzs."))
        ReglasLineasVentas::ConvierteUnidades(l, p_.Estado.Articulo);
    else
        return;
    PonLinea(l);
}

// A failed tariff lookup rejects the cell and leaves the line as it was.
void LineasVentasPantalla::CargaPrecioTarifa(const QString& texto, int) {
    TLineaVentas l = Linea();
    // The letters are taken in either case.
    if (reglas_->PrecioPorTarifa(l, texto.trimmed().toUpper(), p_.Estado.Articulo, ClienteLinea(), CabeceraLinea(),
                                 Nueva(), p_.Ventana))
        PonLinea(l, true);
    else
        Rechaza();
}

// Two independent checks. A warning appears when stock is below a positive minimum. On a new line,
// a question appears when the sale would take stock below 0: for example, 3 in stock and 5 units
// gives -2 and asks, and any answer but Ok rejects.
void LineasVentasPantalla::AvisosStock(double unidades) {
    const TArticuloLinea& a = p_.Estado.Articulo;
    if (FuncionesTexto::EsSi(OpVentas().AvisaBajoMinimosLV) && a.Minimos > 0 && a.Minimos > a.Actuales)
        core::mensaje(core::TipoMensaje::Aviso,
                      QStringLiteral("Articulo con Stock Bajo Minimos, Consulte Encargado Almacen ..."));
    if (FuncionesTexto::EsSi(OpVentas().NoPermiteNegativosLV) && Nueva() && a.Actuales - unidades < 0) {
        const core::Respuesta r =
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Articulo con Stock Negativo, continua Ud. vendiendo  ..."),
                          core::Botones::OkCancel);
        if (r != core::Respuesta::Ok) Rechaza();
    }
}

// Either label may be absent, and each is filled only when present.
void LineasVentasPantalla::MuestraStock(const TArticuloLinea& a) {
    if (p_.EActuales) p_.EActuales->setText(ventas::CifraMiles(a.Actuales));
    if (p_.EMinimos) p_.EMinimos->setText(ventas::CifraMiles(a.Minimos));
}

// Resolves the typed or searched code, reads the article, applies it to the line and shows its
// stock. It returns false after rejecting when nothing was chosen, or when the article cannot be
// read even after offering to create it. The chosen price and discount are zeroed first, so a
// value left from an earlier line cannot override this one.
bool LineasVentasPantalla::ValidaArticulo(const QString& Codigo) {
    TDMFactu& f = p_.Contexto().Factu();
    f.PrecioElegido = 0;
    f.DescuentoElegido = 0;
    TLineaVentas l = Linea();
    const bool nueva = Nueva();
    const OpcionesModulos& om = OpModulos();
    const bool textil = FuncionesTexto::EsSi(om.TextilTX) && FuncionesTexto::EsSi(om.CodigoTallasColoresTX);
    QString codigo = Codigo.trimmed();
    bool tallaYColor = false;
    // A blank code opens a search: the composed one when AzulejoCV is on, else the type 2 article
    // search for the customer.
    if (codigo.isEmpty()) {
        bool elegido = false;
        if (FuncionesTexto::EsSi(OpVentas().AzulejoCV)) {
            // The composed search leaves its choice in the module's field.
            elegido = AbreBusquedaCompuesta && AbreBusquedaCompuesta() == 1;
            codigo = QString(f.CodigoBusqueda).trimmed();
        } else if (AbreBusqueda) {
            PeticionBusqueda p;
            p.TipoBusqueda = 2;
            p.ClienteBusqueda = p_.Estado.Cliente.Codigo;
            if (const auto r = AbreBusqueda(p)) {
                elegido = true;
                codigo = QString(r->CodigoBusqueda).trimmed();
            }
        }
        if (!elegido || codigo.isEmpty()) {
            Rechaza();
            return false;
        }
    } else if (textil) {
        // A code whose length equals the article, size and colour widths together is split. For
        // example, with widths 6, 2 and 3, "ART001XLRED" gives article ART001, size XL and colour
        // RED. Size and colour count only when both are non-blank.
        const int la = FuncionesTexto::TextoToEntero(om.CodigoTX), lt = FuncionesTexto::TextoToEntero(om.TallaTX),
                  lc = FuncionesTexto::TextoToEntero(om.ColorTX);
        if (la > 0 && codigo.size() == la + lt + lc) {
            l.Talla = codigo.mid(la, lt);
            l.Color = codigo.mid(la + lt, lc);
            codigo = codigo.left(la);
            tallaYColor = !l.Talla.trimmed().isEmpty() && !l.Color.trimmed().isEmpty();
        }
    }
    const ventas::TCabeceraLinea cab = CabeceraLinea();
    std::optional<TArticuloLinea> a = reglas_->LeeArticulo(codigo, TAp().Periodo, cab.Almacen);
    // An unknown article may be created on the spot, and it is then read again.
    if (!a && p_.AltaArticuloInexistente(codigo)) a = reglas_->LeeArticulo(codigo, TAp().Periodo, cab.Almacen);
    if (!a) {
        Rechaza();
        return false;
    }
    // Price and VAT are taken again on a new line or when the article changes.
    const QString anterior = reglas_->UltimoArticulo().Codigo;
    // For example, editing a line and retyping the same code keeps its price and VAT, while a
    // different code or a new line takes them again.
    const bool otro = nueva || anterior.isEmpty() || a->Codigo != anterior;
    const ventas::TClienteLinea cliente = ClienteLinea();
    reglas_->AplicaArticulo(l, *a, cliente, cab, otro, nueva);
    p_.Estado.Articulo = *a;
    // A non-empty tariff becomes the screen's current tariff number.
    if (!l.Tarifa.isEmpty()) p_.Estado.TarifaActual = FuncionesTexto::TextoToEntero(l.Tarifa);
    // A non-zero chosen price overrides the rules' price and discount and clears the tariff.
    if (f.PrecioElegido != 0) {
        l.Precio = f.PrecioElegido;
        l.Descuento = f.DescuentoElegido;
        l.Tarifa.clear();
    }
    PonLinea(l, true);
    MuestraStock(*a);
    if (p_.BLinVentas && FuncionesTexto::EsSi(a->StockPiezas)) p_.BLinVentas->MuestraColumna(QStringLiteral("PIEZANUMERO"));
    // The reference's reduced rate replaces the customer's only when the reference has one.
    if (FuncionesTexto::EsSi(OpVentas().ReferenciaClienteCV) && cab.Referencia != 0) {
        try {
            if (const std::optional<QString> iva = ComprobacionesVentas(f.DataFactu).IvaReducidoReferencia(cab.Referencia))
                p_.Estado.Cliente.IvaReducido = *iva;
        } catch (const std::exception& e) {
            // The line's rate must not fall back unseen to the customer's: its column's handler shows it.
            qCWarning(lcVentas) << "IVA reducido de la referencia" << cab.Referencia << "sin leer:" << e.what();
            throw;
        }
    }
    // On a new textile line whose code carried size and colour, the grid moves to the Color
    // column.
    if (textil && nueva && tallaYColor && p_.BLinVentas) p_.BLinVentas->SeleccionaColumnaTitulo(QStringLiteral("Color"));
    return true;
}

// Only the word BUSCA, in any case and padding, opens the location search for the line's article.
// The pick is written only while the lines are being edited or inserted.
void LineasVentasPantalla::ValidaUbicacion(const QString& Texto) {
    if (Texto.trimmed().toUpper() != QLatin1String("BUSCA")) return;
    if (!AbreBusqueda) return;
    PeticionBusqueda p;
    p.TipoBusqueda = 47;
    p.CodigoBusqueda = Linea().Articulo;
    const auto r = AbreBusqueda(p);
    if (!r) return;
    fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    if (ds.state() == fb::DataSetState::Edit || ds.state() == fb::DataSetState::Insert)
        if (fb::Field* u = ds.findField(QStringLiteral("UBICACION"))) u->setString(r->UbicacionBusqueda);
}

// Only a zero value at a level from 1 to 3 opens the search, and the chosen number goes into that
// level's column.
void LineasVentasPantalla::ValidaNivelCoste(int nivel, double valor) {
    if (valor != 0 || nivel < 1 || nivel > 3) return;
    const auto r = BuscaTipo(AbreBusqueda, 74);
    if (!r) return;
    const char* campos[] = {"UNIDADESA", "UNIDADESB", "UNIDADESC"};
    if (fb::Field* c = p_.Contexto().Conjuntos().FLinVentas.findField(QLatin1String(campos[nivel - 1])))
        c->setInteger(r->EnteroBusqueda);
}

// An unknown reference returns false. While the line is edited or inserted, the reference can show
// its notes, give the line its name as text and, with PrecioReferenciaLV on, give a non-zero
// price. The customer's reduced VAT is set in either state.
bool LineasVentasPantalla::ValidaReferenciaLinea(qint32 codigo) {
    TDMFactu& f = p_.Contexto().Factu();
    std::optional<TReferenciaCliente> r;
    try {
        r = ComprobacionesVentas(f.DataFactu).ReferenciaCliente(codigo);
    } catch (const std::exception& e) {
        // An unread reference is not an unknown one.
        qCWarning(lcVentas) << "Referencia" << codigo << "sin leer:" << e.what();
        throw;
    }
    if (!r) return false;
    fb::DataSet& ds = f.FLinVentas;
    if (ds.state() == fb::DataSetState::Edit || ds.state() == fb::DataSetState::Insert) {
        if (FuncionesTexto::EsSi(r->VerObservaciones)) core::mensaje(core::TipoMensaje::Aviso, r->Obs1 + QLatin1Char('\n') + r->Obs2);
        TLineaVentas l = Linea();
        if (!r->Denominacion.isEmpty()) l.Texto = r->Denominacion;
        if (FuncionesTexto::EsSi(OpVentas().PrecioReferenciaLV) && r->Precio != 0) l.Precio = r->Precio;
        PonLinea(l, true);
    }
    p_.Estado.Cliente.IvaReducido = r->IvaReducido;
    return true;
}

// An operator of 0 opens search 44 and takes characters 4 to 9 of the chosen account. For example,
// "0001234567" gives 123456. With no pick, 0 goes to the rules.
bool LineasVentasPantalla::ValidaOperario(qint32 operario) {
    if (operario == 0) {
        if (const auto r = BuscaTipo(AbreBusqueda, 44))
            operario = FuncionesTexto::TextoToEntero(QString(r->CuentaBusqueda).mid(3, 6));
    }
    TLineaVentas l = Linea();
    if (!reglas_->ValidaOperario(l, operario)) return false;
    PonLinea(l);
    return true;
}
