// The line grid's post: the key, period and counter-account given before, the post itself (by the
// sales documents service) and what follows (totals, expiry dates, the bill of materials of a
// product).
#include <exception>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ArticulosLineaVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosLineasVentas.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGridGet.h"

using ventas::ReglasLineasVentas;
using ventas::TLineaVentas;

namespace {

// The message shown for every failure in this file. GrabaLinea throws it trimmed, so the leading
// space appears only in the message dialogs.
const QString kErrorGrabando = QStringLiteral(" Error Grabando Lineas Ventas ...");

}  // namespace

// The line key comes from the sales documents service. It is used both for a new line typed in the
// grid and for each component appended by DesarrollaEscandallo.
double LineasVentasPantalla::NuevaClave() { return DocumentosVentas::DelPrograma().NuevaClaveLinea(); }

// Runs before the grid posts. It derives the VAT class and the counter-account, writes the line
// back, and gives a new line its key and period. Any exception is caught here and only sets
// errorAntesGrabar_, so the post itself is refused later by GrabaLinea.
void LineasVentasPantalla::BLinVentasAntesValidarRegistro() {
    fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    // Reset for each record, so a failure on an earlier record never blocks this one.
    errorAntesGrabar_ = false;
    // A nonzero OrdenLiberado from the grid becomes the new line's key in place of a fresh one.
    // BLinVentasAlValidarRegistro later looks for that same key after reopening the dataset.
    entreLineas_ = p_.BLinVentas ? p_.BLinVentas->OrdenLiberado : 0;
    try {
        TLineaVentas l = Linea();
        // A missing VAT rate is taken as 0. The line's current class is passed along with the rate
        // and the tax types.
        l.TipoIva = ReglasLineasVentas::ClaseIva(l.Iva.value_or(0), reglas_->Tipos(), l.TipoIva);
        // Kept in the shared state because BLinVentasAlValidarRegistro runs after the post, when
        // the dataset is no longer in Insert, and still has to know whether the line was new.
        p_.Estado.LineaNueva = Nueva();
        const ventas::TCabeceraLinea cab = CabeceraLinea();
        l.Contrapartida = reglas_->ContrapartidaLinea(l, cab);
        l.AlConjunto(ds);
        if (p_.Estado.LineaNueva) {
            // For example, entreLineas_ 7 gives the key 7, while 0 asks NuevaClave for a fresh
            // key.
            const double clave = entreLineas_ > 0 ? entreLineas_ : NuevaClave();
            ds.fieldByName(QStringLiteral("PRIMARIO")).setFloat(clave);
            ds.fieldByName(QStringLiteral("PERIODO")).setString(TAp().Periodo);
        }
        // The header is completed only when the option is set and the header dataset has a row and
        // a DOCUMENTO field.
        if (FuncionesTexto::EsSi(OpVentas().AridosCV)) {
            fb::DataSet& c = p_.Contexto().Conjuntos().FCabVentas;
            const fb::Field* doc = c.findField(QStringLiteral("DOCUMENTO"));
            if (doc && !c.isEmpty()) DocumentosVentas::DelPrograma().CompletaCabeceraAridos(doc->asFloat(), Politica);
        }
        // The tariff is compared after trimming, so " 9" also stores the price as a special price
        // for the document's customer.
        if (l.Tarifa.trimmed() == QLatin1String("9")) precios_->GrabaPrecioEspecial(l, p_.Estado.Cliente.Codigo);
        // An existing line is confirmed before its post. A new line is confirmed only after the
        // post, in BLinVentasAlValidarRegistro.
        if (!p_.Estado.LineaNueva) DocumentosVentas::DelPrograma().ConfirmaLineas(ds);
    } catch (const std::exception& e) {
        // Not rethrown: the grid goes on to AlPost, where GrabaLinea sees this flag and throws.
        errorAntesGrabar_ = true;
        qCWarning(lcVentas) << "Línea de ventas sin preparar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, kErrorGrabando);
    }
}

void LineasVentasPantalla::GrabaLinea() {
    // A line without its key is not posted: the grid keeps it in edit.
    if (errorAntesGrabar_) throw fb::Error(kErrorGrabando.trimmed());
    // Posts the current row of the line dataset through the sales documents service, using
    // Politica.
    DocumentosVentas::DelPrograma().GrabaLinea(p_.Contexto().Conjuntos().FLinVentas, Politica);
}

// Runs after the post. An existing line only refreshes totals and may open its expiry dates. A new
// line is also repositioned, may develop a product into components, and is confirmed before the
// totals and footer are refreshed.
void LineasVentasPantalla::BLinVentasAlValidarRegistro() {
    fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    const TLineaVentas l = Linea();
    if (!p_.Estado.LineaNueva) p_.RefrescaTotales();
    if (FuncionesTexto::EsSi(OpVentas().FechasCaducidadCV) && !l.Articulo.isEmpty()) {
        QString caduca;
        try {
            // If the read fails, caduca stays empty, so the expiry dialog is not opened.
            caduca = ArticulosLineaVentas(p_.Contexto().Conexion().DataFactu).Caduca(l.Articulo);
        } catch (const std::exception& e) {
            // The line is saved already; the user learns that its expiry dates were not asked for.
            qCWarning(lcVentas) << "Caducidad del artículo" << l.Articulo << "sin leer:" << e.what();
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
        // Opens only when the article says yes and the callback is set. The callback is set by the
        // constructor but may be cleared.
        if (FuncionesTexto::EsSi(caduca) && AbreCaducidades) AbreCaducidades(l.Primario, l.Articulo);
    }
    if (!p_.Estado.LineaNueva) return;
    DocumentosVentas ventas = DocumentosVentas::DelPrograma();
    try {
        // A line inserted between others is confirmed first. The dataset is then reopened so the
        // rows come back in their new order, and the cursor is put back on that key.
        if (entreLineas_ > 0) {
            ventas.ConfirmaLineas(ds);
            ds.close();
            ds.open();
            ds.locate(QStringLiteral("PRIMARIO"), fb::Value(entreLineas_));
        }
        // Counts as a product only when the article held in the screen state is this line's
        // article and is a product.
        const bool producto = p_.Estado.Articulo.Codigo == l.Articulo && p_.Estado.Articulo.EsProducto();
        // Any value other than "No" after trimming, including an empty one, asks the question.
        if (producto && QString(OpModulos().EscandalloVentasFa).trimmed() != QLatin1String("No")) {
            const core::Respuesta r = core::mensaje(
                core::TipoMensaje::Confirmacion,
                QStringLiteral("Articulo Detectado como Producto, Confirma el Desarrollo ..."), core::Botones::OkCancel);
            // Either Ok or Si accepts the development.
            if (r == core::Respuesta::Ok || r == core::Respuesta::Si) DesarrollaEscandallo();
        }
        // The new line (and its components) kept for good, so that the footer reads them.
        ventas.ConfirmaLineas(ds);
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Línea de ventas sin confirmar:" << e.what();
        // Undoes the unconfirmed changes on the dataset, then shows the error. The totals below
        // are still refreshed.
        ventas.DeshazLineas(ds);
        core::mensaje(core::TipoMensaje::Error, kErrorGrabando);
    }
    p_.RefrescaTotales();
    p_.RestauraPie();
}

// Appends one line per component of the product on the current row, each posted directly through
// GrabaLinea. The steps of BLinVentasAntesValidarRegistro do not run for these lines.
void LineasVentasPantalla::DesarrollaEscandallo() {
    TDMFactu& f = p_.Contexto().Factu();
    fb::DataSet& ds = f.FLinVentas;
    // Read before the first append moves the cursor off the product line.
    const TLineaVentas producto = Linea();
    const bool sinPrecio = producto.Precio == 0;
    const int tarifa = FuncionesTexto::TextoToEntero(producto.Tarifa);
    // The product's real units: 2.5 products take two and a half times each component.
    const double veces = producto.TotalUnidades != 0 ? producto.TotalUnidades : producto.Unidades;

    std::vector<TComponenteEscandallo> componentes;
    try {
        // If the read fails, nothing is appended.
        componentes = ArticulosLineaVentas(f.DataFactu).Escandallo(producto.Articulo);
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Escandallo de" << producto.Articulo << "sin leer:" << e.what();
        core::mensaje(core::TipoMensaje::Error, kErrorGrabando);
        return;
    }

    for (const TComponenteEscandallo& c : componentes) {
        try {
            ds.append();
            TLineaVentas l;
            l.Articulo = c.Articulo;
            // The description is cut to its first 60 characters.
            l.Denominacion = c.Denominacion.left(60);
            l.Unidades = c.Unidades * veces;
            l.Visible = c.Visible;
            l.Iva = c.Iva;
            // A new component has no class yet, so an empty one is passed.
            l.TipoIva = ReglasLineasVentas::ClaseIva(c.Iva, reglas_->Tipos(), QString());
            // Only when the product's price is 0 are the components priced from the product's
            // tariff.
            if (sinPrecio) PonPrecioTarifaComponente(l, c.Articulo, tarifa);
            l.AlConjunto(ds);
            // Each component gets a fresh key, never entreLineas_.
            ds.fieldByName(QStringLiteral("PRIMARIO")).setFloat(NuevaClave());
            ds.fieldByName(QStringLiteral("PERIODO")).setString(TAp().Periodo);
            GrabaLinea();
        } catch (const std::exception& e) {
            // The components already added stay; the rest is left out.
            qCWarning(lcVentas) << "Componente" << c.Articulo << "de" << producto.Articulo << "sin grabar:" << e.what();
            // Cancels only a row still in Insert, so no half-filled component is left behind.
            if (ds.state() == fb::DataSetState::Insert) ds.cancel();
            core::mensaje(core::TipoMensaje::Error, kErrorGrabando);
            return;
        }
    }
}

// Example: tariff 3 is looked up; tariff 9, or 0 from a non-numeric tariff text, returns with the
// line unchanged.
void LineasVentasPantalla::PonPrecioTarifaComponente(TLineaVentas& l, const QString& componente, int tarifa) {
    // Tariffs 9, 10 and the letters have no column of the article: the component stays unpriced.
    if (tarifa < 1 || tarifa > 8) return;
    TDMFactu& f = p_.Contexto().Factu();
    try {
        const std::optional<TPrecioTarifa> p = ArticulosLineaVentas(f.DataFactu).PrecioTarifa(componente, tarifa);
        // When the article has no rate for this tariff, the line keeps its values.
        if (!p) return;
        l.Precio = p->Precio;
        l.Iva = p->Iva;
        l.TipoIva = ReglasLineasVentas::ClaseIva(*l.Iva, reglas_->Tipos(), l.TipoIva);
        if (FuncionesTexto::EsSi(OpVentas().DescuentoArticuloLV)) l.Descuento = p->Descuento;
        // When the option says prices include VAT, the price is converted to the price without
        // VAT.
        if (FuncionesTexto::EsSi(OpVentas().IvaIncluidoLV)) precios_->CalculaPrecioSinIva(l);
        // The tariff is written only once a price has been applied.
        l.Tarifa = QString::number(tarifa);
    } catch (const std::exception& e) {
        // Never a component at price 0 for an unread rate: the development stops and says so.
        qCWarning(lcVentas) << "Precio de tarifa" << tarifa << "del componente" << componente << "sin leer:" << e.what();
        // Rethrown to the loop in DesarrollaEscandallo, which cancels this component and stops.
        throw;
    }
}
