/*
 * Gathers the list-form invoice. ConsultaCabecera groups every document of a period carrying the
 * invoice number into one row, and ConsultaLineas picks those documents' printable lines. Lee runs
 * both in that order on one statement inside a read transaction. Because the header runs first, an
 * invoice with no documents throws before any line is read. Empresa is separate: it reads company
 * texts through the configuration module.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ListaFacturaVentas.h"

#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using filas::Numero;
using filas::Texto;
QDate Fecha(const fb::Statement& q, const char* campo) { return q.field(QLatin1String(campo)).asDate(); }

}  // namespace

SentenciaSQL ListaFacturaVentas::ConsultaCabecera(const QString& Factura, const QString& Periodo) {
    SentenciaSQL s;
    // Grouped on period and invoice, each header column is a Max over the invoice's documents and
    // each total a Sum. With notes 101 and 102, Albaran shows 102 and the totals add up both
    // notes.
    s << QStringLiteral("select CV.Periodo, CV.Factura, Max( CV.Documento ) as Documento,")
      << QStringLiteral("       Max( CV.Albaran ) as Albaran, Max( CV.FechaFra ) as FechaFra,")
      << QStringLiteral("       Max( CV.FechaAlb ) as FechaAlb, Max( CV.Denominacion ) as Denominacion,")
      << QStringLiteral("       Max( CV.Codigo ) as Codigo,")
      << QStringLiteral(
             "       Max( VC.Nif ) as Nif, Max( VC.ClaveVia ) as CalveVia, Max( VC.Direccion ) as Direccion,")
      << QStringLiteral("       Max( VC.Numero ) as Numero, Max( VC.Postal ) as Postal,")
      << QStringLiteral("       Max( VC.Poblacion ) as Poblacion, Max( VC.Provincia ) as Provincia,")
      << QStringLiteral("       Max( VC.Pais ) as Pais, Max( FP.Denominacion ) as NombreFormaPago,")
      << QStringLiteral("       Sum( TV.Importes ) as Importes, Sum( TV.Bases ) as Bases, Sum( TV.Ivas ) as Ivas,")
      << QStringLiteral("       Sum( TV.Recs ) as Recs, Sum( TV.Totales ) as Totales,")
      << QStringLiteral("       Sum( TV.ACuenta ) as ACuenta, Sum( TV.Liquido ) as Liquido")
      << QStringLiteral("  from CabVentas CV")
      << QStringLiteral("       inner join TotVentas TV on TV.Documento = CV.Documento")
      << QStringLiteral("       inner join VClientes VC on VC.Codigo = CV.Codigo")
      << QStringLiteral("       left join FormasPago FP on FP.CodigoFormasPago = CV.FormaPago")
      << QStringLiteral("where CV.Periodo = :InPeriodo") << QStringLiteral("  and CV.Factura = :InFactura")
      << QStringLiteral(" group by 1,2");
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    s.Parametro(QStringLiteral("InFactura"), Factura);
    return s;
}

SentenciaSQL ListaFacturaVentas::ConsultaLineas(const QString& Factura, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select CV.Albaran, CV.FechaAlb, LV.Articulo, LV.Denominacion, LV.Texto,")
      << QStringLiteral("       LV.TotalUnidades, LV.Precio, LV.Descuento, LV.Importe")
      << QStringLiteral("  from LinVentas LV")
      << QStringLiteral("       inner join CabVentas CV on CV.Documento = LV.Documento")
      << QStringLiteral("where CV.Periodo = :InPeriodo") << QStringLiteral("  and CV.Factura = :InFactura")
      << QStringLiteral(" and (     Coalesce(LV.Importe,0) <> 0")
      << QStringLiteral("       or  coalesce(LV.Texto,'') <> '' ) ")
      << QStringLiteral(" and Coalesce(LV.Visible,'') <> 'No'") << QStringLiteral(" order by CV.Albaran, LV.Primario");
    s.Parametro(QStringLiteral("InPeriodo"), Periodo);
    s.Parametro(QStringLiteral("InFactura"), Factura);
    return s;
}

QString ListaFacturaVentas::TextoSinDocumentos(const QString& Factura) {
    return QStringLiteral("Factura ") + Factura + QStringLiteral(" sin Documentos en el Periodo ...");
}

DatosListaFactura ListaFacturaVentas::Lee(fb::Attachment& Base, const QString& Factura, const QString& Periodo) {
    DatosListaFactura d;
    fb::TransactionGuard lectura(Base);  // a read: rolled back on the way out
    fb::Statement q(&Base, &lectura.transaction());
    AsignaSentencia(q, ConsultaCabecera(Factura, Periodo));
    q.execQuery();
    // No row means no document of the period carries the number. The message names the invoice, as
    // in "Factura 25 sin Documentos en el Periodo ...".
    if (q.eof()) throw std::runtime_error(TextoSinDocumentos(Factura).toStdString());
    CabeceraListaFactura& c = d.Cabecera;
    c.Periodo = Texto(q, "Periodo");
    c.Factura = Texto(q, "Factura");
    c.Documento = Numero(q, "Documento");
    c.Albaran = Texto(q, "Albaran");
    c.FechaFra = Fecha(q, "FechaFra");
    c.FechaAlb = Fecha(q, "FechaAlb");
    c.Denominacion = Texto(q, "Denominacion");
    c.Codigo = q.field(QStringLiteral("Codigo")).asInteger();
    c.Nif = Texto(q, "Nif");
    // The alias read here must match the one ConsultaCabecera declares for the ClaveVia column.
    c.ClaveVia = Texto(q, "CalveVia");
    c.Direccion = Texto(q, "Direccion");
    c.Numero = Texto(q, "Numero");
    c.Postal = Texto(q, "Postal");
    c.Poblacion = Texto(q, "Poblacion");
    c.Provincia = Texto(q, "Provincia");
    c.Pais = Texto(q, "Pais");
    c.NombreFormaPago = Texto(q, "NombreFormaPago");
    c.Importes = Numero(q, "Importes");
    c.Bases = Numero(q, "Bases");
    c.Ivas = Numero(q, "Ivas");
    c.Recargos = Numero(q, "Recs");
    c.Totales = Numero(q, "Totales");
    c.ACuenta = Numero(q, "ACuenta");
    c.Liquido = Numero(q, "Liquido");
    // Closed before the same statement object is given the lines' query, still inside the same
    // transaction.
    q.close();

    AsignaSentencia(q, ConsultaLineas(Factura, Periodo));
    q.execQuery();
    while (!q.eof()) {
        LineaListaFactura l;
        l.Albaran = Texto(q, "Albaran");
        l.FechaAlb = Fecha(q, "FechaAlb");
        l.Articulo = Texto(q, "Articulo");
        l.Denominacion = Texto(q, "Denominacion");
        l.Texto = Texto(q, "Texto");
        l.TotalUnidades = Numero(q, "TotalUnidades");
        l.Precio = Numero(q, "Precio");
        l.Descuento = Numero(q, "Descuento");
        l.Importe = Numero(q, "Importe");
        // Lines keep the query's order: by note, then by line key within each note.
        d.Lineas << l;
        q.next();
    }
    q.close();
    return d;
}

EmpresaListaFactura ListaFacturaVentas::Empresa(TDMFactu& dm) {
    // Each item is trimmed before it is joined to its label or its neighbour.
    const auto item = [&dm](const char* nombre) { return dm.SacaItemConfiguracion(QLatin1String(nombre)).trimmed(); };
    EmpresaListaFactura e;
    e.Nombre = item("NombreEmpresa");
    e.Direccion = item("DireccionEmpresa");
    // Postal code and town are joined by a blank even when one of them is empty, giving for
    // instance "28001 " or " Madrid".
    e.PostalPoblacion = item("PostalEmpresa") + QLatin1Char(' ') + item("PoblacionEmpresa");
    e.Provincia = item("ProvinciaEmpresa");
    // The labels are added even when the item is empty, so an empty fax gives "Fax: " alone.
    e.Telefono = QStringLiteral("Teléfono: ") + item("TelefonoEmpresa");
    e.Fax = QStringLiteral("Fax: ") + item("FaxEmpresa");
    e.Nif = QStringLiteral("Nif: ") + item("NifEmpresa");
    return e;
}
