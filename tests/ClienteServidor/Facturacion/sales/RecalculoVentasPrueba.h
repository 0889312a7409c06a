// The sales screen on a company copy for the recalculation and un-posting tests: lines written with
// their amounts worked out as the line calculation does, the screen put on a document, the process
// menu's actions by caption, and the company's VAT rates set.
#pragma once

#include <QAction>
#include <QString>
#include <cmath>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace pruebas {

class ConRecalculoVentas : public ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        // The company's settings as the start loads them: rates 10, 21 and 4 as the template has
        // them, two more here, and the journal concepts of issued invoices and credit notes.
        DMFactu().CargaParametrosEmpresa();
        TAp().Iva4 = 7;
        TAp().Iva5 = 2;
        // Made again: its footer and line rules take the rates when it is created.
        CreaFormulario();
        InsertaCliente(7, "Siete");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa1, Tarifa2, Tarifa3, Tarifa4,"
                        " Tarifa5, Tarifa6, Tarifa7, Tarifa8, Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, Dto7, Dto8 )"
                        " values( 'AZ01', 'Azulejo', 21, 12.5, 11, 10.5, 10, 9.5, 9, 8.5, 8, 0, 1, 2, 4, 5, 6, 7, 8 )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa1, Tarifa4, Dto4 )"
                        " values( 'GR02', 'Grifo', 10, 40, 36, 10 )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( '$', 'Texto' )");
        // The invoice date in the working period.
        fechaFra = TAp().Periodo + "-03-01";
    }

    static double R2(double v) { return std::round(v * 100) / 100; }

    // A header with an invoice number (dated in the period) or a delivery note without one.
    void Cabecera(int documento, const QString& factura) {
        InsertaCabecera(documento, QString("A%1").arg(documento, 5, 10, QLatin1Char('0')), factura, 7);
        if (!factura.isEmpty())
            empresa.ejecuta(QString("update CabVentas set FechaFra = '%1' where Documento = %2").arg(fechaFra).arg(documento));
    }

    // A line with its amounts as the line calculation gives them; the triggers carry it to the totals.
    void Linea(int documento, int primario, const QString& articulo, const QString& tipoIva, double iva, double unidades,
               double precio, double descuento = 0, double tantoRetencion = 0) {
        const double importe = R2(unidades * precio * (100 - descuento) / 100);
        const double cuota = R2(importe * iva / 100);
        const double retencion = R2(importe * tantoRetencion / 100);
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Periodo, Articulo, Denominacion, Unidades,"
                                " TotalUnidades, Precio, PrecioA, Descuento, Importe, Iva, TipoIva, CuotaIva, Total,"
                                " TantoRetencion, Retencion )"
                                " values( %1, %2, '%3', '%4', 'Articulo %4', %5, %5, %6, %6, %7, %8, %9, %10, %11, %12,"
                                " %13, %14 )")
                            .arg(primario)
                            .arg(documento)
                            .arg(TAp().Periodo, articulo)
                            .arg(unidades)
                            .arg(precio)
                            .arg(descuento)
                            .arg(importe)
                            .arg(iva)
                            .arg(tipoIva.isNull() ? QStringLiteral("null") : "'" + tipoIva + "'")
                            .arg(cuota)
                            .arg(importe + cuota)
                            .arg(tantoRetencion)
                            .arg(retencion));
    }

    // The screen on that header of the invoice (or delivery note), its totals read again.
    void Situa(int documento) {
        TDMFactu& dm = DMFactu();
        const QString factura =
            empresa.texto(QString("select coalesce( Factura, '' ) from CabVentas where Documento = %1").arg(documento)).trimmed();
        dm.FacturaActual = factura;
        dm.AlbaranActual = QString("A%1").arg(documento, 5, 10, QLatin1Char('0'));
        if (factura.isEmpty())
            f().AbreCabecerasAlbaran();
        else
            f().AbreCabecerasFactura();
        ASSERT_TRUE(dm.FCabVentas.locate("Documento", fb::Value(documento)));
        f().RefrescaTotales();
        mensajes->limpia();
    }

    QAction* Accion(const QString& caption) {
        for (QAction* a : f().actions())
            if (a->text() == caption) return a;
        return nullptr;
    }
    void Ejecuta(const char* caption) {
        QAction* a = Accion(QString::fromUtf8(caption));
        ASSERT_NE(a, nullptr) << caption;
        a->trigger();
    }

    FilasTexto Filas(const QString& sql) { return TextosConPunto(empresa.db(), sql); }
    double Numero(const QString& sql) {
        const auto filas = pruebas::Filas(empresa.db(), sql);
        return filas.empty() || filas[0].empty() ? 0 : filas[0][0].asDouble();
    }

    QString fechaFra;
};

}  // namespace pruebas
