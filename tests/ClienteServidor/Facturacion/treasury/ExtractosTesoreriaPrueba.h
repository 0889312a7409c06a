// The company copy of the statements tests: customers 1 to 4 and suppliers 1 to 4 with their codes,
// the statements window printing to a PDF file of the test folder, and the plain SQL the listings
// are checked against.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/treasury/THTESORERIAEXTRACTOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/ClienteServidor/Facturacion/treasury/CobroPagoPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace pruebas {

class ConExtractosTesoreria : public ConFacturasTesoreria {
protected:
    void SetUp() override {
        ConFacturasTesoreria::SetUp();
        for (int i = 1; i <= 4; ++i) {
            empresa.ejecuta(QString("update Cuentas set Codigo = %1 where CodigoCuentas in ( '43000000%1', "
                                    "'40000000%1' )")
                                .arg(i));
        }
    }

    QString Pdf(const QString& nombre) { return empresa.carpeta().fichero(nombre + ".pdf"); }
    // The window's output dialog answered with a PDF file; counts the dialogs shown.
    void APdf(THTESORERIAEXTRACTOS& w, const QString& fichero) {
        w.EligeSalida = [this, fichero](IBQReportGet& l) {
            ++dialogos;
            l.TipoImpresora = tiWindows;
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = fichero;
            l.Pdf().AutoLaunch = false;
            return true;
        };
    }
    static QString Euros(double v) { return fb::formatNumber(v, "#,###,##0.00"); }
    double Suma(const QString& sql) { return empresa.numero(sql); }

    // A header of CabVentas with its totals row: an invoice when `factura` is given, else a
    // delivery note.
    void Venta(int documento, int codigo, const char* factura, const char* periodo, double totales,
               const char* contabilizada = "No", const char* fechaFra = "2026-02-10") {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Factura, Albaran, Codigo, Cliente, "
                                "Denominacion, FechaFra, FechaAlb) values (%1, '%2', '%3', 'B%4', %5, '43000000%5', "
                                "'CLIENTE %5', '%6', '%6')")
                            .arg(documento)
                            .arg(QString::fromLatin1(periodo), QString::fromLatin1(factura))
                            .arg(documento, 5, 10, QChar('0'))
                            .arg(codigo)
                            .arg(QString::fromLatin1(fechaFra)));
        empresa.ejecuta(QString("update TotVentas set Totales = %1, Contabilizada = '%2' where Documento = %3")
                            .arg(totales)
                            .arg(QString::fromLatin1(contabilizada))
                            .arg(documento));
    }

    int dialogos = 0;
};

}  // namespace pruebas
