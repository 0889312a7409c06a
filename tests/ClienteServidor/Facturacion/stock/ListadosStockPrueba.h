// A company copy with the few documents the stock listings read (articles, sales and purchase
// lines with lots, production records), and a listing printed to PDF and read back as text.
#pragma once

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

// Company-copy fixture for the stock listing tests. Every insert helper builds its SQL from its
// arguments and writes into the period read in SetUp.
class ListadosStock : public ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // periodo is read after the base SetUp, which the copy and TAp must be ready for. All the
        // helpers depend on this value.
        periodo = TAp().Periodo;
    }

    // A date of the period, "mm-dd".
    QString F(const char* mesDia) const { return QStringLiteral("'%1-%2'").arg(periodo, QLatin1String(mesDia)); }
    // A null string becomes SQL null and any other string is quoted, so QString() and an empty
    // string give different values.
    static QString Q(const QString& t) { return t.isNull() ? QStringLiteral("null") : "'" + t + "'"; }

    // extra and valores are placed right after Periodo and its value. Each must therefore start
    // with a comma, as in ", Coste" and ", 5".
    void Articulo(const QString& codigo, const QString& familia = QStringLiteral("F1"), int proveedor = 0,
                  const QString& barras2 = QString(), const QString& extra = QString(),
                  const QString& valores = QString()) {
        empresa.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Familia, Proveedor1, "
                                       "Barras2, Periodo%1 ) values( '%2', 'Nombre %2', '%3', %4, %5, '%6'%7 )")
                            .arg(extra, codigo, familia)
                            .arg(proveedor)
                            .arg(Q(barras2), periodo, valores));
    }
    // A sales header: invoiced when fechaFra is given.
    void CabVenta(int doc, int codigo, const char* fechaAlb, const char* fechaFra = nullptr, int colaborador = 0,
                  const QString& hora = QString()) {
        // Factura 'F<doc>' and FechaFra are set only when fechaFra is given, and both are null
        // otherwise. A colaborador of 0 becomes null, and hora goes through Q.
        empresa.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Albaran, Factura, FechaAlb, FechaFra, "
                                       "Codigo, Denominacion, Colaborador, Hora ) values( %1, '%2', 'A%1', %3, %4, %5, "
                                       "%6, 'Cliente %6', %7, %8 )")
                            .arg(doc)
                            .arg(periodo, fechaFra ? QStringLiteral("'F%1'").arg(doc) : QStringLiteral("null"),
                                 F(fechaAlb), fechaFra ? F(fechaFra) : QStringLiteral("null"))
                            .arg(codigo)
                            .arg(colaborador ? QString::number(colaborador) : QStringLiteral("null"), Q(hora)));
    }
    void LinVenta(int primario, int doc, const QString& articulo, double unidades, const QString& lote = QString(),
                  double precio = 1, double importe = -1) {
        // Unidades and TotalUnidades get the same value and Descuento is 0. A negative importe,
        // which is the default, is replaced by units × price, for example 3 × 2 = 6.
        empresa.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, "
                                       "Lote, Unidades, TotalUnidades, Precio, Descuento, Importe ) values( %1, %2, "
                                       "'%3', '%4', 'Nombre %4', %5, %6, %6, %7, 0, %8 )")
                            .arg(primario)
                            .arg(doc)
                            .arg(periodo, articulo, Q(lote))
                            .arg(unidades)
                            .arg(precio)
                            .arg(importe < 0 ? unidades * precio : importe));
    }
    // A purchase header: with an entry number it counts by its invoice date.
    void CabCompra(int doc, int codigo, const char* fechaAlb, const char* fechaFra = nullptr,
                   const QString& entrada = QString()) {
        // Entrada goes through Q, so it is null unless an entry number is given.
        empresa.ejecuta(QStringLiteral("insert into CabCompras( Documento, Periodo, Albaran, Entrada, FechaAlb, FechaFra, "
                                       "Codigo, Denominacion ) values( %1, '%2', 'C%1', %3, %4, %5, %6, 'Proveedor %6' )")
                            .arg(doc)
                            .arg(periodo, Q(entrada), F(fechaAlb), fechaFra ? F(fechaFra) : QStringLiteral("null"))
                            .arg(codigo));
    }
    void LinCompra(int primario, int doc, const QString& articulo, double unidades, const QString& lote = QString(),
                   double precio = 1) {
        // Importe here is always units × price, with no override.
        empresa.ejecuta(QStringLiteral("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, "
                                       "Lote, Unidades, TotalUnidades, Precio, Descuento, Importe ) values( %1, %2, "
                                       "'%3', '%4', 'Nombre %4', %5, %6, %6, %7, 0, %8 )")
                            .arg(primario)
                            .arg(doc)
                            .arg(periodo, articulo, Q(lote))
                            .arg(unidades)
                            .arg(precio)
                            .arg(unidades * precio));
    }

    // The listing printed to a PDF of the test's folder, read back with its layout.
    QString Pdf(IBQReportGet& l, const QString& nombre) {
        // The printer type and PDF output are set before Imprime, and the file is named after the
        // listing inside the temporary folder.
        l.TipoImpresora = tiWindows;
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = carpeta.filePath(nombre + ".pdf");
        l.Pdf().AutoLaunch = false;
        l.Imprime();
        return PdfATexto(l.Pdf().FileName, true);
    }
    // The printed lines holding the word, blanks collapsed.
    static QStringList Lineas(const QString& texto, const QString& palabra) {
        QStringList r;
        // Lines are split on runs of CR, LF or form feed, so page breaks also separate lines.
        for (const QString& l : texto.split(QRegularExpression(QStringLiteral("[\r\n\f]+"))))
            if (l.contains(palabra)) r << l.simplified();
        return r;
    }

    // Set in SetUp and used by every insert helper and by F.
    QString periodo;
    // The temporary folder for the PDFs is removed with the fixture.
    QTemporaryDir carpeta;
};

}  // namespace pruebas
