// The line query of each printed sales document, the option check before a print, the copies, and
// the shared readers of the print row.
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentasCampos.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/TIBReportDocGet.h"

namespace impresion_ventas {

bool HayColumna(const fb::DataSet* ds, const QString& Campo) {
    return ds && ds->active() && ds->findField(Campo) != nullptr;
}

QString Texto(const fb::DataSet* ds, const QString& Campo) {
    const fb::Field* f = ds && ds->active() && !ds->isEmpty() ? ds->findField(Campo) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

double Numero(const fb::DataSet* ds, const QString& Campo) {
    const fb::Field* f = ds && ds->active() && !ds->isEmpty() ? ds->findField(Campo) : nullptr;
    if (!f || f->isNull()) return 0;
    if (f->isNumeric()) return f->asFloat();
    return FuncionesTexto::TextoToReal(f->asString().trimmed());
}

fb::Value LeeValor(const QStringList& Sql, const std::vector<std::pair<QString, fb::Value>>& Parametros) {
    TDMFactu& dm = DMFactu();
    fb::TransactionGuard lectura(dm.DataFactu);
    fb::Statement q(&dm.DataFactu, &lectura.transaction());
    q.setSql(Sql);
    for (const auto& [nombre, valor] : Parametros) q.param(nombre).setValue(valor);
    q.execQuery();
    fb::Value v = q.eof() ? fb::Value() : q.field(0);
    q.close();
    lectura.commit();
    return v;
}

}  // namespace impresion_ventas

using namespace impresion_ventas;

namespace {

bool ConDescuento() { return EsSi(OpVentas().DescuentoArticuloLV) || EsSi(OpVentas().DescuentoClienteLV); }

// The 1-based positions of the first select entries naming each column; the base builders write
// one select item per entry, so these are column numbers. A column not there is an error.
QString Posiciones(const QStringList& Lineas, const QStringList& Columnas, QString& Error) {
    QStringList r;
    for (const QString& c : Columnas) {
        const QString p = FuncionesTexto::PosicionesEnLista(c, Lineas);
        if (p.isEmpty()) {
            if (Error.isEmpty()) Error = QStringLiteral("falta la columna %1").arg(c);
            continue;
        }
        r << p;
    }
    return r.join(u',');
}

// An extra select item right after the first, so that the later positions keep their order.
void AnadeTrasSelect(SentenciaSQL& s, const QStringList& Items) {
    for (int i = Items.size() - 1; i >= 0; --i) s.Lineas.insert(1, Items[i]);
}

}  // namespace

QString ImpresionDocumentoVentas::MensajeOpcionNoValida(const QString& Motivo) {
    return QStringLiteral("Opción de Diseño No Valida ...\n%1").arg(Motivo);
}

SentenciaSQL ImpresionDocumentoVentas::ConsultaLineas(const QString& Factura, const QString& Albaran,
                                                      const QString& Acumular, const QString& OrdenarLineas,
                                                      QString* Error, bool OrdenTipoArticulo) {
    TDMFactu& dm = DMFactu();
    const QString factura = Factura.trimmed();
    const QString albaran = Albaran.trimmed();
    const QString acumular = Acumular.trimmed();
    const QString ordenar = OrdenarLineas.trimmed();
    QString error;
    SentenciaSQL s;
    const auto condicion = [&](SentenciaSQL& q) {
        q << QStringLiteral("  and C.Factura = :InFacturaImpresion");
        q.Parametro(QStringLiteral("InFacturaImpresion"), factura);
    };
    const auto agrupa = [&](SentenciaSQL& q, const QStringList& columnas) {
        const QString p = Posiciones(q.Lineas, columnas, error);
        q << QStringLiteral("Group by %1").arg(p);
    };
    const auto ordena = [&](SentenciaSQL& q, const QStringList& columnas) {
        const QString p = Posiciones(q.Lineas, columnas, error);
        q << QStringLiteral("Order by %1").arg(p);
    };
    const auto descuento = [](QStringList columnas) {
        if (ConDescuento()) columnas << QStringLiteral("Descuento");
        return columnas;
    };

    if (!factura.isEmpty()) {
        if (acumular == QLatin1String("No Acumular")) {
            s = dm.MontaSQLLineasVentas();
            condicion(s);
            if (ordenar == QLatin1String("Fecha Lineal"))
                ordena(s, {"FechaLineal"});
            else if (ordenar == QLatin1String("Orden Natural"))
                ordena(s, {"AlbaranCabecera", "Primario"});
            else if (ordenar == QLatin1String("Albaran Linea + Fecha Lineal"))
                ordena(s, {"AlbaranLinea", "FechaLineal"});
            else if (ordenar == QLatin1String("Articulo"))
                ordena(s, {"Articulo"});
            else if (ordenar == QStringLiteral("Fecha Albarán"))
                ordena(s, {"FechaAlb", "AlbaranCabecera", "Primario"});
            else if (ordenar == QLatin1String("Tipo Articulo") && OrdenTipoArticulo)
                s << QStringLiteral("Order by A.Tipo, C.FechaAlb");
        } else if (acumular == QLatin1String("Por Articulo") && EsSi(OpVentas().AridosCV)) {
            s = dm.MontaSQLLineasAcumuladas();
            condicion(s);
            agrupa(s, descuento({"Articulo", "TipoFactura", "Factura", "Precio"}));
            ordena(s, {"Articulo", "C.TipoFactura"});
        } else if (acumular == QLatin1String("Por Articulo")) {
            s = dm.MontaSQLLineasAcumuladas();
            const bool contenedor = EsSi(OpVentas().ContenedorLV);
            // The accumulated builder has no container columns: they go in front so that a
            // container's lines sum apart.
            if (contenedor)
                AnadeTrasSelect(s, {QStringLiteral("L.Contenedor as Contenedor, "),
                                    QStringLiteral("L.Precinto as Precinto, ")});
            condicion(s);
            if (contenedor) {
                agrupa(s, descuento({"Contenedor", "Precinto", "Articulo", "Factura", "Precio"}));
                ordena(s, {"Contenedor", "Articulo"});
            } else {
                agrupa(s, descuento({"Articulo", "Factura", "Precio"}));
                ordena(s, {"Articulo"});
            }
        } else if (acumular == QLatin1String("Por Vehiculo")) {
            // Per vehicle of the delivery notes, then article and price: only this invoice's lines.
            s = dm.MontaSQLLineasAcumuladas();
            AnadeTrasSelect(s, {QStringLiteral("C.Matricula as MatriculaCabecera, ")});
            condicion(s);
            QStringList columnas{"MatriculaCabecera", "Articulo", "Factura", "Precio"};
            if (EsSi(OpVentas().AridosCV)) columnas << QStringLiteral("C.TipoFactura");
            agrupa(s, descuento(columnas));
            ordena(s, {"MatriculaCabecera", "Articulo"});
        } else if (acumular == QLatin1String("Por Fecha, Referencia")) {
            s = dm.MontaSQLLineasReferenciaFecha();
            condicion(s);
            agrupa(s, descuento({"FechaLineal", "Referencia", "Textos", "Factura", "Precio"}));
            ordena(s, {"FechaLineal", "Referencia"});
        } else if (acumular == QLatin1String("Por Referencia")) {
            s = dm.MontaSQLLineasReferencia();
            condicion(s);
            agrupa(s, descuento({"Referencia", "Factura", "Precio"}));
            ordena(s, {"Referencia"});
        } else if (acumular == QLatin1String("Por Albaran")) {
            s = dm.MontaSQLLineasAlbaran();
            condicion(s);
            agrupa(s, {"Factura", "Albaran", "FechaAlb"});
        } else if (acumular == QLatin1String("Por Ticket")) {
            s = dm.MontaSQLLineasDenominacion();
            condicion(s);
            agrupa(s, {"Factura", "Denominacion"});
        } else if (acumular == QLatin1String("Por Familia")) {
            s = dm.MontaSQLLineasFamilia();
            condicion(s);
            agrupa(s, {"Factura", "Familia"});
            s << QStringLiteral("union");
            SentenciaSQL sin = dm.MontaSQLLineasSinFamilia();
            condicion(sin);
            s << sin;
        } else {
            error = QStringLiteral("Acumular: %1").arg(acumular.isEmpty() ? QStringLiteral("(vacío)") : acumular);
        }
    } else if (!albaran.isEmpty()) {
        s = dm.MontaSQLLineasVentas();
        s << QStringLiteral("  and C.Albaran = :InAlbaranImpresion");
        s.Parametro(QStringLiteral("InAlbaranImpresion"), albaran);
        if (ordenar == QLatin1String("Fecha Lineal"))
            ordena(s, {"FechaLineal"});
        else
            s << QStringLiteral("Order by L.Primario");
    } else {
        // Neither number: the columns of the lines, no row.
        s = dm.MontaSQLLineasVentas();
        s << QStringLiteral("  and 1 = 0");
    }
    if (!error.isEmpty()) {
        if (!error.startsWith(QLatin1String("Acumular")))
            error = QStringLiteral("Acumular: %1, Ordenar: %2 (%3)").arg(acumular, ordenar, error);
        if (Error) *Error = error;
        return {};
    }
    if (Error) Error->clear();
    return s;
}

bool ImpresionDocumentoVentas::CompruebaOpciones() {
    fb::DataSet* cab = Cabecera();
    QString error;
    ConsultaLineas(Texto(cab, QStringLiteral("Factura")), Texto(cab, QStringLiteral("Albaran")),
                   QString(OpVentas().AcumularLV), QString(DMFactu().OrdenarLineas), &error, Reglas.OrdenTipoArticulo);
    if (error.isEmpty()) return true;
    core::mensaje(core::TipoMensaje::Aviso, MensajeOpcionNoValida(error));
    return false;
}

void ImpresionDocumentoVentas::AlCambioCabecera() {
    if (AntesCambioCabecera) AntesCambioCabecera();
    fb::DataSet* cab = Cabecera();
    if (!cab || !cab->active() || cab->fieldNames().isEmpty()) return;
    const QString factura = Texto(cab, QStringLiteral("Factura")).trimmed();
    const QString albaran = Texto(cab, QStringLiteral("Albaran")).trimmed();
    if (!factura.isEmpty()) {
        UltimoAlbaranImpreso = UltimoContenedorImpreso = QStringLiteral("x");
        UltimaReferenciaImpresa = 0;
    }
    const QString acumular = QString(OpVentas().AcumularLV).trimmed();
    QString error;
    SentenciaSQL s =
        ConsultaLineas(factura, albaran, acumular, QString(DMFactu().OrdenarLineas), &error, Reglas.OrdenTipoArticulo);
    fb::DataSet* lin = Lineas();
    if (!lin) return;
    lin->close();
    if (!error.isEmpty()) {
        // The print entry refuses such options first; any other caller prints no lines.
        qCWarning(lcVentas) << "Impresión sin líneas:" << error;
        s = ConsultaLineas(QString(), QString(), acumular, QString());
        r_.Cancelado = true;
    }
    AsignaSentencia(*lin, s);
    lin->open();
    if (acumular == QLatin1String("No Acumular"))
        AlbaranEnCurso = Texto(lin, QStringLiteral("AlbaranCabecera")).trimmed();
}

void ImpresionDocumentoVentas::AlCargarNumeroCopias() {
    fb::DataSet* cab = Cabecera();
    const qint32 codigo = static_cast<qint32>(Numero(cab, QStringLiteral("Codigo")));
    if (!Texto(cab, QStringLiteral("Factura")).trimmed().isEmpty())
        r_.Copias = DMProcesos().SacaCopiasFacturas(codigo);
    else if (!Texto(cab, QStringLiteral("Albaran")).trimmed().isEmpty())
        r_.Copias = DMProcesos().SacaCopiasAlbaranes(codigo);
    if (r_.Copias == 0) r_.Copias = 1;
}
