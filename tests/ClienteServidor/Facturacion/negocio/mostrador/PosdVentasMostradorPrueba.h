// A company copy with written counter-sale tickets made by SQL, for the after-sale services of the
// counter: invoicing a ticket, vouchers and advances, further payments, the invoice list.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

class VentasMostradorPrueba : public ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        // The keys the services draw stay clear of the rows written here by hand.
        for (const char* g : {"GeCabVentas", "GeLinVentas", "GeTickets", "GeDocumentoTicket"})
            empresa.ejecuta(QString("set generator %1 to 100000").arg(g));
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, NombreComercial, "
                        "FormaPago) values ('430000099', 99, 'CLI', 'Ventas Mostrador', 'Contado', 1)");
        for (const char* a : {"$", "A1", "A2", "ABONO", "ACTA"})
            empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion, Iva) values ('%1', 'Art %1', 21)")
                                .arg(a));
    }

    // A written header; Ticket or Factura may be empty.
    void Cabecera(int doc, const QString& ticket, const QString& factura = QString(), int caja = 2,
                  const QString& fase = QString()) {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, Factura, FechaTic, FechaFra, "
                                "FechaDocumento, Codigo, Cliente, Denominacion, Caja, Representante, FormaPago, "
                                "ACuenta, Fase) values (%1, '%2', %3, %4, '%2-03-04', '%2-03-04', '0403', 99, "
                                "'430000099', 'CONTADO %1', %5, 3, 2, 0, %6)")
                            .arg(doc)
                            .arg(periodo, Texto(ticket), Texto(factura))
                            .arg(caja)
                            .arg(Texto(fase)));
    }
    // A line at 21 % with units and a net price; its amounts as the screen leaves them.
    void Linea(int primario, int doc, const QString& articulo, double unidades, double precio,
               const QString& tipoIva = "1", double canon = 0) {
        const double importe = unidades * precio;
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                                "TotalUnidades, Precio, Iva, TipoIva, Importe, CuotaIva, Total, PrecioConIva, "
                                "PrecioIvaIncluido, TotalIvaIncluido, Canon, Tarifa) values (%1, %2, '%3', '%4', "
                                "'Art %4', %5, %5, %6, 21, %7, %8, %9, %10, %11, %11, %12, %13, 1)")
                            .arg(primario)
                            .arg(doc)
                            .arg(periodo, articulo)
                            .arg(unidades)
                            .arg(precio)
                            .arg(Texto(tipoIva))
                            .arg(importe)
                            .arg(importe * 0.21)
                            .arg(importe * 1.21)
                            .arg(precio * 1.21)
                            .arg(importe * 1.21)
                            .arg(canon));
    }
    static QString Texto(const QString& t) { return t.isEmpty() ? QStringLiteral("null") : "'" + t + "'"; }

    // Rows of a select, columns joined by "|"; numbers with two decimals.
    QStringList Filas(const QString& sql) {
        QStringList r;
        fb::TransactionGuard g(empresa.db());
        fb::Statement s(&empresa.db(), &g.transaction());
        s.setSql(sql);
        for (s.execQuery(); !s.eof(); s.next()) {
            QStringList c;
            for (const fb::Value& v : s.row())
                c << (v.isDouble() ? QString::number(v.asDouble(), 'f', 2) : v.asString().trimmed());
            r << c.join('|');
        }
        s.close();
        g.commit();
        return r;
    }

    QString periodo;
};

}  // namespace pruebas
