// The VAT filing deadline, the certification sums and the shipper and consignee fields.
#pragma once

#include <QString>

class ModulosDatos;

class IvaProcesos {
public:
    // Reads the sales lines and the customers of the application object's modules.
    explicit IvaProcesos(ModulosDatos& Aplicacion);
    IvaProcesos(const IvaProcesos&) = delete;
    IvaProcesos& operator=(const IvaProcesos&) = delete;

    // Whether a document dated Fecha (characters 3 and 4 the month) still lies in a VAT period
    // whose return can be filed, for a document of kind Codigo: the return of a monthly filer is
    // due the 20th of the next month, a quarterly one's the 20th after the quarter (30 January
    // for the last), in the working period's year. From 00:00 of that day it is late. Kinds
    // other than the four configured invoice and credit kinds, and months the table does not
    // know, are always in time.
    bool DentroPlazoIva(const QString& Fecha, qint32 Codigo);

    // Amount certified up to FechaFra (compared as stored text, every period) for a customer
    // reference, credit lines left out; 0 when the reference is not invoiced by certifications.
    double SumaCertificadoReferencia(const QString& FechaFra, qint32 Referencia);
    // A sales document's amount without its certification lines, and the certification lines'
    // amount as a positive number.
    double SumaDocumentoSinCertificacion(qint32 Documento);
    double SumaCertificacionDocumento(qint32 Documento);

    // A shipper or consignee print field ("NombreShipper", "PaisConsignee" ...; any case) from the
    // customer of that code: empty when there is none; a field of neither leaves Valor as it was.
    void SacaShipperConsignee(const QString& Campo, qint32 Shipper, qint32 Consignee, QString& Valor);

private:
    ModulosDatos& aplicacion_;
};
