#include "ClienteServidor/Facturacion/sales/CorreccionesVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CorreccionesDocumentoVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosLineasVentas.h"
#include "ClienteServidor/Facturacion/sales/ExtrasVentasTramo.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"

namespace ventas {

namespace {

void Pon(fb::DataSet& ds, const char* campo, const fb::Value& v) {
    if (fb::Field* f = ds.findField(QLatin1String(campo))) f->setValue(v);
}

fb::DataSet& Activo(fb::DataSet& ds) {
    if (!ds.active() || ds.isEmpty()) throw fb::Error(QStringLiteral("No hay documento en pantalla"));
    return ds;
}

}  // namespace

QString NormalizaOrdenOrigen(const QString& Respuesta) {
    const QString t = Respuesta.trimmed();
    return t.left(1) + FuncionesTexto::Derecha(QStringLiteral("00000") + t.mid(1, 5), 5);
}

QDate FechaAlbaranPeriodo(const QString& DiaMes, const QString& Periodo) {
    const QString d = QString(DiaMes).remove(QLatin1Char('/')).trimmed();
    if (d.size() != 4) return {};
    return QDate(FuncionesTexto::TextoToEntero(Periodo.left(4)), FuncionesTexto::TextoToEntero(d.mid(2, 2)),
                 FuncionesTexto::TextoToEntero(d.left(2)));
}

CorreccionesVentas::CorreccionesVentas(TDMFactu& factu) : f_(factu) {}

int CorreccionesVentas::FacturaOrigen(const TFacturaOrigen& Datos) {
    fb::DataSet& cab = Activo(f_.FCabVentas);
    const qint32 referencia = cab.fieldByName(QStringLiteral("ReferenciaCliente")).asInteger();
    if (referencia == 0) return 0;
    const fb::Value fechaFra = cab.fieldByName(QStringLiteral("FechaFra")).value();
    fb::DataSet& lin = f_.FLinVentas;
    int anadidas = 0;
    EnTramo(lin, [&] {
        // The order of the reference and its lines, read before any line is appended.
        const CorreccionesDocumentoVentas::TOrigen origen =
            CorreccionesDocumentoVentas::LeeOrigen(*lin.transaction(), referencia, fechaFra);

        const auto nueva = [&] {
            const double clave = DocumentosVentas::DelPrograma().NuevaClaveLinea();
            lin.append();
            Pon(lin, "PRIMARIO", fb::Value(clave));
            Pon(lin, "PERIODO", fb::Value(Datos.Periodo));
        };
        const auto graba = [&] {
            f_.CalculaLineaVentas(lin);
            lin.post();
            ++anadidas;
        };
        for (const CorreccionesDocumentoVentas::TLineaPedido& l : origen.Lineas) {
            nueva();
            Pon(lin, "ARTICULO", fb::Value(l.Articulo));
            Pon(lin, "DENOMINACION", fb::Value(l.Denominacion));
            Pon(lin, "TEXTO", fb::Value(l.Texto));
            Pon(lin, "PRECIO", l.Precio);
            Pon(lin, "DESCUENTO", l.Descuento);
            Pon(lin, "IVA", l.Iva);
            Pon(lin, "TIPOIVA", fb::Value(l.TipoIva));
            graba();
        }
        const QString articulo =
            Datos.ArticuloCertificacion.trimmed().isEmpty() ? QStringLiteral("$") : Datos.ArticuloCertificacion.trimmed();
        const auto descuenta = [&](double base, double iva, const QString& tipo) {
            if (base == 0) return;
            for (int i = 0; i < 2; ++i) {
                nueva();
                Pon(lin, "ARTICULO", fb::Value(QStringLiteral("$")));
                Pon(lin, "DENOMINACION", fb::Value(QString()));
                graba();
            }
            nueva();
            Pon(lin, "ARTICULO", fb::Value(articulo));
            Pon(lin, "DENOMINACION", fb::Value(QStringLiteral("Facturado a Origen")));
            Pon(lin, "UNIDADES", fb::Value(-1.0));
            Pon(lin, "PRECIO", fb::Value(base));
            Pon(lin, "IVA", fb::Value(iva));
            Pon(lin, "TIPOIVA", fb::Value(tipo));
            graba();
        };
        descuenta(origen.Base2, Datos.Iva2, QStringLiteral("2"));
        descuenta(origen.Base1, Datos.Iva1, QStringLiteral("1"));
    });
    return anadidas;
}

void CorreccionesVentas::AplicaOrdenOrigen(const QString& Orden) {
    fb::DataSet& cab = Activo(f_.FCabVentas);
    EnTramo(cab, [&] {
        cab.edit();
        cab.fieldByName(QStringLiteral("Pedido")).setString(Orden);
        cab.post();
        CorreccionesDocumentoVentas::EnlazaOrden(*cab.transaction(), Orden,
                                                 cab.fieldByName(QStringLiteral("Factura")).asString().trimmed());
    });
}

void CorreccionesVentas::CambiaNombre(const QString& Denominacion) {
    fb::DataSet& cab = Activo(f_.FCabVentas);
    EnTramo(cab, [&] {
        cab.edit();
        cab.fieldByName(QStringLiteral("Denominacion")).setString(Denominacion);
        cab.post();
    });
}

void CorreccionesVentas::CambiaFechaAlbaran(const QDate& Fecha) {
    if (!Fecha.isValid()) throw fb::Error(QStringLiteral("Fecha Incorrecta ..."));
    fb::DataSet& cab = Activo(f_.FCabVentas);
    EnTramo(cab, [&] {
        cab.edit();
        cab.fieldByName(QStringLiteral("FechaAlb")).setValue(fb::Value(Fecha));
        cab.post();
    });
}

}  // namespace ventas
