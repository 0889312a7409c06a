/*
 * Applies the trade-column rules of a sales line. The lot comes either from the lot window or from
 * the first lot with stock in the list LotesVentas returns. Boxes and tariffs are read through
 * EnvasesLineaVentas, colours through the general search and TDMFactu::BuscaColor. The supplier
 * box control opens THVARIOSFACTURACION through the form registry. Windows hand back their choice
 * in shared TDMFactu fields (TextoResultado, TextoResultado2, ProveedorBusqueda), so these are
 * read right after the window that fills them.
 */
#include "ClienteServidor/Facturacion/sales/ReglasEnvasesLinea.h"

#include <QDialog>
#include <array>
#include <optional>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/EnvasesLineaVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/LotesVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THLOTESFACTURACION.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/FuncionesTexto.h"

namespace ventas {
namespace {


// The date of a lot as the line's FechaLote takes it.
QString TextoFecha(const QDateTime& f) { return f.isValid() ? f.toString(QStringLiteral("dd/MM/yy")) : QString(); }

}  // namespace

ReglasEnvasesLinea::ReglasEnvasesLinea(TDMFactu& factu, const OpcionesVentas& opciones)
    : factu_(factu), op_(opciones) {}

void ReglasEnvasesLinea::EligeLote(TLineaVentas& l, QWidget* padre) {
    // Without data modules no window opens, and the lot is cleared as for a cancelled window.
    ModulosDatos* modulos = ModulosDatos::instancia();
    if (!modulos) {
        qCWarning(lcVentas, "Sin módulos de datos: la línea sigue sin lote");
        l.Lote.clear();
        return;
    }
    THLOTESFACTURACION ventana(*modulos, padre);
    ventana.Unidades = l.Unidades;
    ventana.CargaLotes(l.Articulo);
    if (ventana.exec() == QDialog::Accepted) {
        l.Lote = factu_.TextoResultado;
        l.FechaLote = factu_.TextoResultado2;
    } else {
        l.Lote.clear();
    }
}

// Takes the first lot with ExCompras minus ExVentas above zero. Example: 10 bought, 7 sold and a
// line of 5 units leaves 3, so the line is cut to 3 and the warning is shown. With no lot in
// stock, Lote stays as it was, and the answer is always valid.
TComprobacionLinea ReglasEnvasesLinea::AsignaLoteAutomatico(TLineaVentas& l) {
    bool corta = false;
    for (const LoteArticulo& lote : LotesVentas(factu_.DataFactu).LotesArticulo(l.Articulo)) {
        const double quedan = lote.ExCompras - lote.ExVentas;
        if (quedan <= 0) continue;
        l.Lote = lote.ExLote;
        l.FechaLote = TextoFecha(lote.ExFecha);
        if (quedan < l.Unidades) {
            l.Unidades = quedan;
            corta = true;
        }
        break;
    }
    // The line stays valid: the user types the rest on another line.
    if (corta) core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("REPITA LINEA hasta completar Nº DE LOTE ..."));
    return {};
}

void ReglasEnvasesLinea::ValidaCajas(TLineaVentas& l) {
    EnvasesLineaVentas envases(factu_.DataFactu);
    // Unless AzulejoCV is "Si", boxes replace units: 4 boxes of 12 give 48. An article without
    // units per box keeps the typed units.
    if (!FuncionesTexto::EsSi(op_.AzulejoCV) && l.Cajas != 0) {
        const double porCaja = envases.UnidadesCaja(l.Articulo).value_or(0);
        if (porCaja != 0) l.Unidades = l.Cajas * porCaja;
    }
    // Pieces are compared with the eight tariff slots, and slot n-1 gives tariff n. With no match
    // the tariff stays.
    if (l.Piezas != 0 && l.Cajas != 0) {
        if (const std::optional<std::array<double, 8>> piezas = envases.PiezasTarifas(l.Articulo)) {
            // A later tariff with the same pieces wins.
            for (int n = 1; n <= 8; ++n)
                if (l.Piezas == (*piezas)[n - 1]) l.Tarifa = QString::number(n);
        }
    }
}

void ReglasEnvasesLinea::AplicaFactorEmbalaje(TLineaVentas& l, const TArticuloLinea& a) {
    // The factor is compared trimmed. Example: 10 under "Cajas" with 1.44 per box gives 14.4 under
    // the article's unit name. "Palets" also multiplies by the boxes per pallet. Any other factor
    // leaves the line as it is.
    const QString factor = l.Factor.trimmed();
    if (factor == QLatin1String("Cajas")) {
        l.Factor = a.NombreUnidades;
        l.Unidades = l.Unidades * a.MetrosCaja;
    } else if (factor == QLatin1String("Palets")) {
        l.Factor = a.NombreUnidades;
        l.Unidades = l.Unidades * a.MetrosCaja * a.CajasPalet;
    }
}

TComprobacionLinea ReglasEnvasesLinea::ValidaColor(TLineaVentas& l, QWidget* padre) {
    // An empty colour opens search type 34. A search that returns no colour keeps it empty, so the
    // lookup below refuses it.
    if (l.Color.trimmed().isEmpty()) {
        PeticionBusqueda colores;
        colores.TipoBusqueda = 34;
        if (const auto r = THBUSCARGENERAL::Busca(colores, padre); r && !QString(r->ColorBusqueda).isEmpty())
            l.Color = r->ColorBusqueda;
    }
    factu_.ColorBusqueda = l.Color;
    QString encontrado;
    // BuscaColor answers through encontrado; an empty answer refuses the column with its warning.
    factu_.BuscaColor(l.Color, encontrado);
    if (encontrado.isEmpty()) return {false, QStringLiteral("Color NO CORRECTO ...")};
    return {};
}

QStringList ReglasEnvasesLinea::CargaColoresTono() { return EnvasesLineaVentas(factu_.DataFactu).ColoresTono(); }

TComprobacionLinea ReglasEnvasesLinea::ValidaTono(const QString& Tono, const QStringList& colores) {
    // An empty tone passes. Otherwise it must match an entry of the list exactly.
    if (Tono.isEmpty() || colores.contains(Tono)) return {};
    return {false, QStringLiteral("Color NO VALIDO")};
}

void ReglasEnvasesLinea::ControlCajasProveedor(TLineaVentas& l, qint32 proveedor, QWidget* padre) {
    // Only supplier -1 opens the control window.
    if (proveedor != -1) return;
    // The window hands the batch and consignment back in the dialogs' result texts.
    factu_.TextoResultado = QString();
    factu_.TextoResultado2 = QString();
    const QString articulo = l.Articulo;
    const int resultado = RegistroFormularios::instancia().EjecutaModal(
        QStringLiteral("THVARIOSFACTURACION"), padre, [&articulo](QDialog& d) {
            if (!QMetaObject::invokeMethod(&d, "MuestraControlCajas", Q_ARG(QString, articulo)))
                qCWarning(lcVentas, "THVARIOSFACTURACION sin MuestraControlCajas");
        });
    if (resultado < 0) return;  // the window is not there: the registry has said so
    // The supplier is taken whatever button closed the window. Batch and consignment are taken
    // only when LotesLV is "Si".
    l.Proveedor = factu_.ProveedorBusqueda;
    if (FuncionesTexto::EsSi(op_.LotesLV)) {
        l.Lote = factu_.TextoResultado;
        l.Partida = factu_.TextoResultado2;
    }
}

}  // namespace ventas
