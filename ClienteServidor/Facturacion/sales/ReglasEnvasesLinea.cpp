#include "ClienteServidor/Facturacion/sales/ReglasEnvasesLinea.h"

#include <QDialog>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THLOTESFACTURACION.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/core/FuncionesTexto.h"

namespace ventas {
namespace {


double Cifra(const fb::Statement& q, const QString& campo) {
    const fb::Value& v = q.field(campo);
    return v.isNull() ? 0.0 : v.asDouble();
}

// The date of a lot as the line's FechaLote takes it.
QString TextoFecha(const QDateTime& f) { return f.isValid() ? f.toString(QStringLiteral("dd/MM/yy")) : QString(); }

}  // namespace

ReglasEnvasesLinea::ReglasEnvasesLinea(TDMFactu& factu, const OpcionesVentas& opciones)
    : factu_(factu), op_(opciones) {}

void ReglasEnvasesLinea::EligeLote(TLineaVentas& l, QWidget* padre) {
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

TComprobacionLinea ReglasEnvasesLinea::AsignaLoteAutomatico(TLineaVentas& l) {
    fb::TransactionGuard tr(factu_.DataFactu);
    fb::Statement q(&factu_.DataFactu, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select * from PrSacaLote( :InArticulo )"), QStringLiteral(" order by ExFecha")});
    q.param(QStringLiteral("InArticulo")).setString(l.Articulo.left(20));
    q.execQuery();
    bool corta = false;
    for (; !q.eof(); q.next()) {
        const double quedan = Cifra(q, QStringLiteral("ExCompras")) - Cifra(q, QStringLiteral("ExVentas"));
        if (quedan <= 0) continue;
        l.Lote = q.field(QStringLiteral("ExLote")).asString().trimmed();
        l.FechaLote = TextoFecha(q.field(QStringLiteral("ExFecha")).asDateTime());
        if (quedan < l.Unidades) {
            l.Unidades = quedan;
            corta = true;
        }
        break;
    }
    q.close();
    tr.commit();
    // The line stays valid: the user types the rest on another line.
    if (corta) core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("REPITA LINEA hasta completar Nº DE LOTE ..."));
    return {};
}

void ReglasEnvasesLinea::ValidaCajas(TLineaVentas& l) {
    if (!FuncionesTexto::EsSi(op_.AzulejoCV) && l.Cajas != 0) {
        fb::TransactionGuard tr(factu_.DataFactu);
        fb::Statement q(&factu_.DataFactu, &tr.transaction());
        q.setSql(QStringList{QStringLiteral("select UnidadesCaja from Articulos"),
                             QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
        q.param(QStringLiteral("InCodigoArticulos")).setString(l.Articulo);
        q.execQuery();
        const double porCaja = q.eof() ? 0.0 : Cifra(q, QStringLiteral("UnidadesCaja"));
        q.close();
        tr.commit();
        if (porCaja != 0) l.Unidades = l.Cajas * porCaja;
    }
    if (l.Piezas != 0 && l.Cajas != 0) {
        fb::TransactionGuard tr(factu_.DataFactu);
        fb::Statement q(&factu_.DataFactu, &tr.transaction());
        q.setSql(QStringList{QStringLiteral("select Puntos1, Puntos2, Puntos3, "), QStringLiteral("       Puntos4, Puntos5, Puntos6,"),
                             QStringLiteral("       Puntos7, Puntos8 from Articulos"),
                             QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
        q.param(QStringLiteral("InCodigoArticulos")).setString(l.Articulo);
        q.execQuery();
        if (!q.eof()) {
            // A later tariff with the same pieces wins.
            for (int n = 1; n <= 8; ++n)
                if (l.Piezas == Cifra(q, QStringLiteral("Puntos%1").arg(n))) l.Tarifa = QString::number(n);
        }
        q.close();
        tr.commit();
    }
}

void ReglasEnvasesLinea::AplicaFactorEmbalaje(TLineaVentas& l, const TArticuloLinea& a) {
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
    if (l.Color.trimmed().isEmpty()) {
        PeticionBusqueda colores;
        colores.TipoBusqueda = 34;
        if (const auto r = THBUSCARGENERAL::Busca(colores, padre); r && !QString(r->ColorBusqueda).isEmpty())
            l.Color = r->ColorBusqueda;
    }
    factu_.ColorBusqueda = l.Color;
    QString encontrado;
    factu_.BuscaColor(l.Color, encontrado);
    if (encontrado.isEmpty()) return {false, QStringLiteral("Color NO CORRECTO ...")};
    return {};
}

QStringList ReglasEnvasesLinea::CargaColoresTono() {
    QStringList colores;
    fb::TransactionGuard tr(factu_.DataFactu);
    fb::Statement q(&factu_.DataFactu, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select * from VColor"), QStringLiteral(" where Tipo = 'COL' ")});
    q.execQuery();
    for (; !q.eof(); q.next()) colores << q.field(QStringLiteral("Color")).asString().trimmed();
    q.close();
    tr.commit();
    return colores;
}

TComprobacionLinea ReglasEnvasesLinea::ValidaTono(const QString& Tono, const QStringList& colores) {
    if (Tono.isEmpty() || colores.contains(Tono)) return {};
    return {false, QStringLiteral("Color NO VALIDO")};
}

void ReglasEnvasesLinea::ControlCajasProveedor(TLineaVentas& l, qint32 proveedor, QWidget* padre) {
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
    l.Proveedor = factu_.ProveedorBusqueda;
    if (FuncionesTexto::EsSi(op_.LotesLV)) {
        l.Lote = factu_.TextoResultado;
        l.Partida = factu_.TextoResultado2;
    }
}

}  // namespace ventas
