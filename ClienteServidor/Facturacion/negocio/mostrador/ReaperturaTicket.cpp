#include "ClienteServidor/Facturacion/negocio/mostrador/ReaperturaTicket.h"

#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

double Numero(const fb::Value& v) { return v.isNull() ? 0 : v.asDouble(); }
QString Texto(const fb::Value& v) { return v.isNull() ? QString() : v.asString().trimmed(); }

TCabeceraReabierta Cabecera(fb::Transaction& tr, const QString& Ticket, const QString& Periodo) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{
        QStringLiteral("select CV.Documento, TV.DocumentoCerrado, CV.Ticket, CV.Factura, CV.Comensales,"),
        QStringLiteral("       CV.FormaPago, CV.FechaDocumento, CV.Chico"),
        QStringLiteral("  from CabVentas CV left join TotVentas TV on TV.Documento = CV.Documento"),
        QStringLiteral(" where CV.Ticket = :InTicket"), QStringLiteral("   and CV.Periodo = :InPeriodo"),
        QStringLiteral(" order by CV.Documento")});
    s.param(QStringLiteral("InTicket")).setString(Ticket.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    TCabeceraReabierta c;
    if (!s.eof()) {
        c.Existe = true;
        c.Documento = Numero(s.field(0));
        c.DocumentoCerrado = Texto(s.field(1));
        c.Ticket = Texto(s.field(2));
        c.Factura = Texto(s.field(3));
        c.Comensales = qint32(Numero(s.field(4)));
        c.FormaPago = qint32(Numero(s.field(5)));
        c.FechaDocumento = Texto(s.field(6));
        c.Chico = qint32(Numero(s.field(7)));
    }
    s.close();
    return c;
}

struct LineaCopiada {
    QString Articulo, Tarifa, Denominacion, TipoIva, Talla, Color, Texto;
    double Unidades = 0, Precio = 0, Descuento = 0, Canon = 0, Iva = 0, PrecioIvaIncluido = 0, TotalIvaIncluido = 0;
    qint32 OrdenPlato = 0, Operario = 0;
};

// The lines of the document whose article still exists, with the article's dish order.
std::vector<LineaCopiada> LeeLineas(fb::Transaction& tr, double Documento) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(QStringList{
        QStringLiteral("select L.Articulo, L.Unidades, L.Tarifa, L.Precio, L.Descuento, L.Canon, L.Iva, L.TipoIva,"),
        QStringLiteral("       L.Denominacion, L.PrecioIvaIncluido, L.Talla, L.Color, L.TotalIvaIncluido,"),
        QStringLiteral("       L.Texto, L.Operario, A.Estadistica"),
        QStringLiteral("  from LinVentas L join Articulos A on A.CodigoArticulos = L.Articulo"),
        QStringLiteral(" where L.Documento = :InDocumento"), QStringLiteral(" order by L.Primario")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    std::vector<LineaCopiada> r;
    for (s.execQuery(); !s.eof(); s.next()) {
        LineaCopiada l;
        l.Articulo = Texto(s.field(0));
        l.Unidades = Numero(s.field(1));
        l.Tarifa = Texto(s.field(2));
        l.Precio = Numero(s.field(3));
        l.Descuento = Numero(s.field(4));
        l.Canon = Numero(s.field(5));
        l.Iva = Numero(s.field(6));
        l.TipoIva = Texto(s.field(7));
        l.Denominacion = Texto(s.field(8));
        l.PrecioIvaIncluido = Numero(s.field(9));
        l.Talla = Texto(s.field(10));
        l.Color = Texto(s.field(11));
        l.TotalIvaIncluido = Numero(s.field(12));
        l.Texto = Texto(s.field(13));
        l.Operario = qint32(Numero(s.field(14)));
        l.OrdenPlato = FuncionesTexto::TextoToEntero(Texto(s.field(15)));
        r.push_back(std::move(l));
    }
    s.close();
    return r;
}

}  // namespace

bool TCabeceraReabierta::Cerrado() const {
    return !Factura.isEmpty() || DocumentoCerrado.compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0;
}

namespace ReaperturaTicket {

TCabeceraReabierta LeeCabecera(fb::Attachment& db, const QString& Ticket, const QString& Periodo) {
    fb::TransactionGuard g(db);
    TCabeceraReabierta c = Cabecera(g.transaction(), Ticket, Periodo);
    g.commit();
    return c;
}

QString TextoMarcador(const QString& Ticket) {
    return (Ticket.trimmed() + QLatin1Char(' ') + TicketAbierto::kMarcaRecuperado).left(23);
}

TResultadoReapertura Reabre(fb::Attachment& db, const QString& Ticket, const QString& Periodo,
                            const TDestinoReapertura& d) {
    TResultadoReapertura r;
    fb::TransactionGuard g(db);
    fb::Transaction& tr = g.transaction();
    // Read again under the writing: another till may have invoiced it since it was asked.
    const TCabeceraReabierta c = Cabecera(tr, Ticket, Periodo);
    if (c.Cerrado()) {
        r.Cerrado = true;
        return r;
    }
    r.Documento = c.Documento;
    r.Comensales = c.Comensales;
    r.FechaTicketRecuperado = QString(c.FechaDocumento).remove(QLatin1Char('/'));
    if (c.Existe) {
        fb::Statement u(&db, &tr);
        u.setSql(QStringList{QStringLiteral("update CabVentas"),
                             QStringLiteral("   set Entrega = 0, Devuelta = 0, ACuenta = 0"),
                             QStringLiteral(" where Ticket = :InTicket"), QStringLiteral("   and Periodo = :InPeriodo")});
        u.param(QStringLiteral("InTicket")).setString(c.Ticket);
        u.param(QStringLiteral("InPeriodo")).setString(Periodo);
        u.execQuery();
    }
    const std::vector<LineaCopiada> lineas = c.Existe ? LeeLineas(tr, c.Documento) : std::vector<LineaCopiada>();
    LineasFactu::TAjustesLinea ajustes = LineasFactu::AjustesLineaVentas();
    if (ajustes.DecimalImporte == 0) ajustes.DecimalImporte = 2;
    auto comunes = [&](filas::Columnas& col) {
        col.emplace_back(QStringLiteral("Primario"), fb::Value(EscrituraTicket::NuevaClaveTicket(tr)));
        col.emplace_back(QStringLiteral("Documento"), fb::Value(d.DocumentoActual));
        col.emplace_back(QStringLiteral("Recuperado"), fb::Value(c.Documento));
        col.emplace_back(QStringLiteral("Comensales"), fb::Value(qint64(c.Comensales)));
        col.emplace_back(QStringLiteral("Chico"), fb::Value(qint64(c.Chico)));
        col.emplace_back(QStringLiteral("Mesa"), fb::Value(qint64(d.Mesa)));
        col.emplace_back(QStringLiteral("Caja"), fb::Value(qint64(d.Caja)));
        col.emplace_back(QStringLiteral("Cuenta"), fb::Value(qint64(d.Cuenta)));
    };
    bool marcador = d.Textil;
    for (const LineaCopiada& l : lineas) {
        if (d.PantallaTactil && !l.Articulo.isEmpty() &&
            (l.Articulo == d.ArticuloAbono.trimmed() || l.Articulo == d.ArticuloDescuento.trimmed()))
            continue;
        if (!marcador) {
            filas::Columnas m;
            comunes(m);
            m.emplace_back(QStringLiteral("Denominacion"), fb::Value(TextoMarcador(c.Ticket)));
            m.emplace_back(QStringLiteral("OrdenPlato"), fb::Value(qint64(0)));
            filas::Inserta(tr, QStringLiteral("Tickets"), m);
            marcador = true;
        }
        // The amounts as the work table's own recompute gives them.
        LineasFactu::TLineaImportes i;
        i.Unidades = l.Unidades;
        i.Precio = l.Precio;
        i.Descuento = l.Descuento;
        i.Canon = l.Canon;
        i.PrecioIvaIncluido = l.PrecioIvaIncluido;
        i.Iva = l.Iva;
        LineasFactu::ImportesLineaTicket(i, ajustes);
        filas::Columnas col;
        comunes(col);
        col.emplace_back(QStringLiteral("Articulo"), fb::Value(l.Articulo.left(20)));
        col.emplace_back(QStringLiteral("Denominacion"), fb::Value(l.Denominacion.left(50)));
        col.emplace_back(QStringLiteral("Unidades"), fb::Value(l.Unidades));
        col.emplace_back(QStringLiteral("Tarifa"), fb::Value(l.Tarifa.left(10)));
        col.emplace_back(QStringLiteral("Precio"), fb::Value(l.Precio));
        col.emplace_back(QStringLiteral("Descuento"), fb::Value(l.Descuento));
        col.emplace_back(QStringLiteral("Canon"), fb::Value(l.Canon));
        col.emplace_back(QStringLiteral("Iva"), fb::Value(l.Iva));
        col.emplace_back(QStringLiteral("TipoIva"), fb::Value(l.TipoIva.left(2)));
        col.emplace_back(QStringLiteral("PrecioIvaIncluido"), fb::Value(l.PrecioIvaIncluido));
        col.emplace_back(QStringLiteral("Talla"), fb::Value(l.Talla.left(10)));
        col.emplace_back(QStringLiteral("Color"), fb::Value(l.Color.left(10)));
        col.emplace_back(QStringLiteral("Importe"), fb::Value(i.Importe));
        col.emplace_back(QStringLiteral("CuotaIva"), fb::Value(i.CuotaIva));
        col.emplace_back(QStringLiteral("Total"), fb::Value(i.Total));
        col.emplace_back(QStringLiteral("TotalIvaIncluido"), fb::Value(i.TotalIvaIncluido));
        col.emplace_back(QStringLiteral("OrdenPlato"), fb::Value(qint64(l.OrdenPlato)));
        if (d.Peluqueria) {
            col.emplace_back(QStringLiteral("Complemento1"), fb::Value(l.Texto.left(30)));
            col.emplace_back(QStringLiteral("Usuario"), fb::Value(qint64(l.Operario)));
        }
        filas::Inserta(tr, QStringLiteral("Tickets"), col);
        ++r.Lineas;
    }
    g.commit();
    qCInfo(lcNegocio, "Ticket %s recuperado: %d lineas del documento %.0f", qUtf8Printable(Ticket.trimmed()),
           r.Lineas, r.Documento);
    return r;
}

int BorraRecuperados(fb::Attachment& db, qint32 Caja) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("delete from Tickets"), QStringLiteral(" where z( Recuperado ) <> 0"),
                         QStringLiteral("   and z( Caja ) = :InCaja")});
    s.param(QStringLiteral("InCaja")).setInteger(Caja);
    s.execQuery();
    const int filas = int(s.rowsAffected());
    g.commit();
    return filas;
}

void DejaCobrado(fb::Attachment& db, double PrimarioMarcador, const QString& Ticket, const QString& Periodo,
                 bool IvaIncluido) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("delete from Tickets where Primario = :InPrimario")});
    s.param(QStringLiteral("InPrimario")).setDouble(PrimarioMarcador);
    s.execQuery();
    s.close();
    s.setSql(QStringList{IvaIncluido ? QStringLiteral("select TV.TotalIvaIncluido as Importe")
                                     : QStringLiteral("select TV.Totales as Importe"),
                         QStringLiteral("  from TotVentas TV, CabVentas CV"), QStringLiteral(" where CV.Ticket = :InTicket"),
                         QStringLiteral("   and CV.Periodo = :InPeriodo"),
                         QStringLiteral("   and CV.Documento = TV.Documento")});
    s.param(QStringLiteral("InTicket")).setString(Ticket.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    if (s.eof()) throw fb::Error(QStringLiteral("No Existe el Ticket %1 en el Periodo %2 ...").arg(Ticket, Periodo));
    const double importe = Numero(s.field(0));
    s.close();
    s.setSql(QStringList{QStringLiteral("update CabVentas CV"),
                         QStringLiteral("   set Entrega = :InImporte1, Devuelta = 0, ACuenta = :InImporte2"),
                         QStringLiteral(" where CV.Ticket = :InTicket"), QStringLiteral("   and CV.Periodo = :InPeriodo")});
    s.param(QStringLiteral("InImporte1")).setDouble(importe);
    s.param(QStringLiteral("InImporte2")).setDouble(importe);
    s.param(QStringLiteral("InTicket")).setString(Ticket.trimmed());
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.execQuery();
    g.commit();
}

}  // namespace ReaperturaTicket
