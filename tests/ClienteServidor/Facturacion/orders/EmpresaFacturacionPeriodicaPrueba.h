// A company copy with the customers, articles and recurring charges the periodic invoicing tests
// need, and the options those tests start from.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodica.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

// Fixture shared by the periodic invoicing tests. It inserts customers, articles and periodic
// items straight into the company copy through empresa.ejecuta, and resets the options those runs
// read.
class PeriodicosPrueba : public ConModulosEmpresa {
protected:
    // The base SetUp runs first because the company copy and TAp are only available after it.
    // periodo is then read from the company and used as the year in every inserted date.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        PreparaParametros();
    }

    // Spanish rates, no price index, one warehouse, no withholding.
    static void PreparaParametros() {
        TRegistroAp& ap = TAp();
        // The five VAT slots decide the type written on lines. An article at 21 gets type 1 and
        // one at 4 gets type 3.
        ap.Iva1 = 21;
        ap.Iva2 = 10;
        ap.Iva3 = 4;
        ap.Iva4 = 0;
        ap.Iva5 = 0;
        ap.IPC = 0;
        ap.NumeroAlmacenes = 0;
        ap.TramoPeriodo = 0;
        // Withholding and the customer reference option start off, and a test switches them on
        // where it needs them.
        OpVentas().RetencionCV = QString("No");
        OpVentas().ReferenciaClientePeriodicaCV = QString("No");
    }

    void Cliente(const QString& cuenta, int codigo, const QString& nombre, const QString& recEquivalencia = "No",
                 int subCoste = 0, int representante = 0) {
        // Every customer gets payment method 2, which is what the invoice headers show as
        // FormaPago.
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, Denominacion, FormaPago, Representante, "
                                "RecEquivalencia, SubCoste) values ('%1', %2, '%3', 2, %4, '%5', %6)")
                            .arg(cuenta)
                            .arg(codigo)
                            .arg(nombre)
                            .arg(representante)
                            .arg(recEquivalencia)
                            .arg(subCoste));
    }

    void Articulo(const QString& codigo, const QString& nombre, const QString& iva = "21",
                  const QString& ventas = "705000000", const QString& retencion = "No") {
        // The sales account given here becomes the counterpart account of the lines; the Retencion
        // flag marks the article for withholding.
        empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion, Iva, Ventas, Retencion) "
                                "values ('%1', '%2', '%3', '%4', '%5')")
                            .arg(codigo, nombre, iva, ventas, retencion));
    }

    // Dates are "mm-dd" of the period (plus anios years); empty: none.
    void Periodico(int codigo, int cliente, const QString& articulo, const QString& texto, const QString& mascara,
                   const QString& tipo, double unidades, double precio, double descuento = 0, int almacen = 0,
                   const QString& principio = "", const QString& fin = "", int referencia = 0, int anios = 0) {
        // The year is the period plus anios, so for a period P and anios 1, "01-01" becomes
        // 'P+1-01-01'. An empty string becomes SQL null.
        const auto fecha = [&](const QString& mmdd) {
            return mmdd.isEmpty() ? QString("null")
                                  : QString("'%1-%2'").arg(periodo.toInt() + anios).arg(mmdd);
        };
        // A referencia of 0 is written as null rather than as a customer reference.
        empresa.ejecuta(QString("insert into Periodicos (CodigoPeriodicos, Cliente, Articulo, Texto, Facturar, Tipo, "
                                "Unidades, Precio, Descuento, Almacen, Principio, Fin, ReferenciaCliente) "
                                "values (%1, %2, '%3', '%4', '%5', '%6', %7, %8, %9, %10, %11, %12, %13)")
                            .arg(codigo)
                            .arg(cliente)
                            .arg(articulo, texto, mascara, tipo)
                            .arg(unidades)
                            .arg(precio)
                            .arg(descuento)
                            .arg(almacen)
                            .arg(fecha(principio), fecha(fin))
                            .arg(referencia == 0 ? QString("null") : QString::number(referencia)));
    }

    // Any month, any type, every customer and article, invoices of series F on 15 March.
    static TFiltroPeriodicos Filtro() {
        // All other filter fields keep the defaults of TFiltroPeriodicos.
        TFiltroPeriodicos f;
        f.FechaDocumento = "15/03";
        f.Serie = "F";
        return f;
    }

    // The company period's year as text. It is set in SetUp and used both in SQL date literals and
    // in the expected "dd/mm/yyyy" strings.
    QString periodo;
};

}  // namespace pruebas
