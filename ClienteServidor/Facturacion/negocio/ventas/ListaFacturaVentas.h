// The data of the list-form invoice: one header for all the delivery notes of an invoice of the
// period (maxima of the header, sums of the totals) and the lines of all its notes, in note order
// and line order within each note, leaving out lines with neither amount nor text and hidden
// lines. Also the company fields the design prints, from Configuracion.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class TDMFactu;
namespace fb {
class Attachment;
}

struct CabeceraListaFactura {
    QString Periodo, Factura;
    double Documento = 0;  // the highest document key of the invoice
    QString Albaran;
    QDate FechaFra, FechaAlb;
    QString Denominacion;
    qint32 Codigo = 0;
    QString Nif, ClaveVia, Direccion, Numero, Postal, Poblacion, Provincia, Pais;
    QString NombreFormaPago;
    double Importes = 0, Bases = 0, Ivas = 0, Recargos = 0, Totales = 0, ACuenta = 0, Liquido = 0;
};

struct LineaListaFactura {
    QString Albaran;
    QDate FechaAlb;
    QString Articulo, Denominacion, Texto;
    double TotalUnidades = 0, Precio = 0, Descuento = 0, Importe = 0;
};

struct EmpresaListaFactura {
    QString Nombre, Direccion, PostalPoblacion, Provincia, Telefono, Fax, Nif;
};

struct DatosListaFactura {
    CabeceraListaFactura Cabecera;
    QList<LineaListaFactura> Lineas;
    EmpresaListaFactura Empresa;
};

class ListaFacturaVentas {
public:
    // One row per period and invoice; number and period as parameters.
    static SentenciaSQL ConsultaCabecera(const QString& Factura, const QString& Periodo);
    // The printed lines of the invoice's notes, tied to their headers by a join.
    static SentenciaSQL ConsultaLineas(const QString& Factura, const QString& Periodo);

    // Reads header and lines in one read-only transaction. An invoice that no document of the
    // period carries throws std::runtime_error with the message for the user; database errors
    // pass as fb::Error.
    static DatosListaFactura Lee(fb::Attachment& Base, const QString& Factura, const QString& Periodo);

    // The company items of Configuracion as the design prints them ("Teléfono: ", "Fax: ",
    // "Nif: " before their values; postal code and town joined by a blank).
    static EmpresaListaFactura Empresa(TDMFactu& dm);

    // The message when no document carries the invoice.
    static QString TextoSinDocumentos(const QString& Factura);
};
