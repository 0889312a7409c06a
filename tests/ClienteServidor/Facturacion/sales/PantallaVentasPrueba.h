// The sales document screen on a copy of the template company: the form created offscreen with no
// parent after the data modules, and small writers of a customer, an article, a header and its
// lines for the tests that need a document on screen.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

class ConPantallaVentas : public ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        CreaFormulario();
    }
    void TearDown() override {
        delete forma_.data();
        ConModulosEmpresa::TearDown();
    }

    // The form again (after data was written that its creation reads); the old one goes first.
    // A fixture may give another maker, for a form with its print seam replaced.
    void CreaFormulario(const std::function<THALBARANESFACTURAS*()>& fabrica = {}) {
        delete forma_.data();
        forma_ = fabrica ? fabrica() : new THALBARANESFACTURAS(ContextoPantalla(*modulos), nullptr);
    }

    THALBARANESFACTURAS& f() { return *forma_; }
    bool FormularioVivo() const { return !forma_.isNull(); }

    // A customer of the company: account "43" + the code in 7 digits.
    void InsertaCliente(int codigo, const QString& nombre) {
        empresa.ejecuta(QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                                       "values ('43%1', %2, 'CLI', '%3')")
                            .arg(codigo, 7, 10, QLatin1Char('0'))
                            .arg(codigo)
                            .arg(nombre));
    }
    void InsertaArticulo(const QString& codigo, const QString& nombre, double precio) {
        empresa.ejecuta(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Iva, Tarifa1) "
                                       "values ('%1', '%2', '21', %3)")
                            .arg(codigo, nombre)
                            .arg(precio));
    }
    // A header of the working period; empty numbers are null.
    void InsertaCabecera(int documento, const QString& albaran, const QString& factura, int cliente,
                         const QString& almacen = QStringLiteral("1")) {
        const auto texto = [](const QString& t) { return t.isEmpty() ? QStringLiteral("null") : "'" + t + "'"; };
        empresa.ejecuta(QStringLiteral("insert into CabVentas (Documento, Periodo, Albaran, Factura, Codigo, Cliente, "
                                       "Denominacion, Almacen, FechaDocumento) "
                                       "values (%1, '%2', %3, %4, %5, '43%6', 'Cliente %5', %7, '0503')")
                            .arg(documento)
                            .arg(TAp().Periodo, texto(albaran), texto(factura))
                            .arg(cliente)
                            .arg(cliente, 7, 10, QLatin1Char('0'))
                            .arg(almacen));
    }
    void InsertaLinea(int documento, int primario, const QString& articulo, double unidades, double precio) {
        empresa.ejecuta(QStringLiteral("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, "
                                       "Unidades, Precio, PrecioA, Importe, Iva, TipoIva) "
                                       "values (%1, %2, '%3', '%4', 'Articulo %4', %5, %6, %6, %7, 21, '2')")
                            .arg(primario)
                            .arg(documento)
                            .arg(TAp().Periodo, articulo)
                            .arg(unidades)
                            .arg(precio)
                            .arg(unidades * precio));
    }

private:
    QPointer<THALBARANESFACTURAS> forma_;
};

}  // namespace pruebas
