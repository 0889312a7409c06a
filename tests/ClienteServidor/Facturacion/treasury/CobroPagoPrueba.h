// The company copy of the collections tests: the user, the accounts and payment methods the bills
// point to, and bills made in one line each.
#pragma once

#include <QString>
#include <QVariant>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

class ConFacturasTesoreria : public ConModulosEmpresa {
protected:
    static constexpr qint32 kUsuario = 7;

    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().CodigoUsuario = kUsuario;
        TAp().CajaUsuario = 3;
        // The remainder rows take keys above the bills the tests make.
        empresa.ejecuta("set generator GeTesoreria to 1000");
        for (int i = 1; i <= 4; ++i) {
            InsertaFila(empresa.db(), "Cuentas",
                        {{"CodigoCuentas", QString("43000000%1").arg(i)},
                         {"Denominacion", QString("CLIENTE %1").arg(i)}});
            InsertaFila(empresa.db(), "Cuentas",
                        {{"CodigoCuentas", QString("40000000%1").arg(i)},
                         {"Denominacion", QString("PROVEEDOR %1").arg(i)}});
        }
        InsertaFila(empresa.db(), "Cuentas", {{"CodigoCuentas", "572000001"}, {"Denominacion", "BANCO NORTE"}});
        empresa.ejecuta(
            "insert into FormasPago( CodigoFormasPago, Denominacion, Tesoreria, MedioPago ) "
            "values( 2, 'Transferencia', '572000001', 'Transferencia' )");
    }

    // A receivable of customer `tercero` (account 43000000<tercero>) for `importe`, due `vence`
    // ("yyyy-mm-dd"), with more columns when given.
    void FacturaCobro(int primario, double importe, const char* vence, const char* factura, int tercero,
                      Columnas mas = {}) {
        Factura(primario, "Emitido", "Cobro", "43000000", importe, vence, factura, tercero, mas);
    }
    void FacturaPago(int primario, double importe, const char* vence, const char* factura, int tercero,
                     Columnas mas = {}) {
        Factura(primario, "Recibido", "Pago", "40000000", importe, vence, factura, tercero, mas);
    }

private:
    void Factura(int primario, const char* clase, const char* columna, const char* cuenta, double importe,
                 const char* vence, const char* factura, int tercero, Columnas mas) {
        Columnas c{{"Primario", primario},
                   {"EmitidoRecibido", clase},
                   {columna, importe},
                   {"Vencimiento", vence},
                   {"FechaFra", "2026-01-15"},
                   {"Factura", factura},
                   {"Tercero", tercero},
                   {"Denominacion", QString("TERCERO %1").arg(tercero)},
                   {"CodigoCuenta", QString(cuenta) + QString::number(tercero)},
                   {"FormaPago", 1},
                   {"Contabilizado", "No"},
                   {"RecibeDocumento", "No"}};
        for (auto i = mas.cbegin(); i != mas.cend(); ++i) c[i.key()] = i.value();
        InsertaFila(empresa.db(), "Tesoreria", c);
    }
};

}  // namespace pruebas
