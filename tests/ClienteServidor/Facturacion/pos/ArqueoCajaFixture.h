// A counter day rung up by two tills: tickets of every payment medium, an invoice paid "Mixto"
// with its receipts, payments out of the tills and credit bills collected at them, plus rows of
// other days, tills and accounts that a count must leave out. The touch message box answers at
// once, so a window opened before six in the evening never waits on it.
#pragma once

#include <QDate>
#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ArqueoCaja.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "tests/ClienteServidor/Facturacion/pos/CierreDiarioGuion.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

// Fixture that builds the day in SetUp. Every insert helper takes its key from one running number,
// and parametros assembles the count parameters for a till.
class DiaDosCajas : public ConModulosEmpresa {
protected:
    // The values are the CodigoFormasPago keys written in SetUp: the medium at position i gets
    // code i + 1, so Mixto = 4 gets "Mixto".
    enum Forma { Efectivo = 1, Tarjeta = 2, Mostrador = 3, Mixto = 4, Credito = 5, Cheque = 6, Vale = 7 };

    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The registration under THMENSAJETACTIL lasts for the test; TearDown removes it.
        RegistroFormularios::instancia().Registra(QStringLiteral("THMENSAJETACTIL"),
                                                  [](QWidget* p) { return new MensajeTactilGuion(p); });
        periodo = TAp().Periodo;
        // The day is March 10 of the period, which must be a year number.
        dia = QDate(periodo.toInt(), 3, 10);
        const char* medios[] = {"Efectivo",  "Tarjeta Crédito", "Efectivo Mostrador", "Mixto",
                                "A Crédito", "Cheque Gourmet",  "Vale Devolución"};
        // update or insert keeps the seven forms of payment whatever the copy already held.
        // Denominacion and MedioPago both carry the medium's name, and the count queries compare
        // MedioPago.
        for (int i = 0; i < 7; ++i)
            empresa.ejecuta(QString("update or insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago) "
                                    "values (%1, '%2', '%2') matching (CodigoFormasPago)")
                                .arg(i + 1)
                                .arg(QString::fromUtf8(medios[i])));
        // CANA is the ordinary article; ACTA is the advance article that parametros names.
        for (const char* articulo : {"CANA", "ACTA"})
            empresa.ejecuta(QString("insert into Articulos (CodigoArticulos, Denominacion) values ('%1', '%1')")
                                .arg(QLatin1String(articulo)));
        // Both accounts exist as treasury accounts, but only the cash account's payments belong to
        // the till.
        for (const QString& cuenta : {QString(TAp().Caja), QStringLiteral("572000001")})
            empresa.ejecuta(
                QString("update or insert into Cuentas (CodigoCuentas, Denominacion) values ('%1', 'Tesoreria') "
                        "matching (CodigoCuentas)")
                    .arg(cuenta));
        // Till 1.
        ticket(1, Mostrador, 10.00, "9:15");
        ticket(1, Mostrador, 4.50, "13:05", QStringLiteral("ACTA"));  // an advance on account
        ticket(1, Tarjeta, 20.00, "14:30");
        ticket(1, Efectivo, 5.50, "21:00");
        ticket(1, Cheque, 7.00, "13:00");
        ticket(1, Credito, 30.00, "0:30");
        // A negative base gives a negative total: -3.00 becomes -3.63.
        ticket(1, Vale, -3.00, "18:00");
        factura(1, Mixto, 40.00, QStringLiteral("F00001"));
        // Till 2, and what belongs to no count of the day.
        ticket(2, Mostrador, 100.00, "10:00");
        ticket(2, Tarjeta, 50.00, "11:00");
        factura(2, Mixto, 60.00, QStringLiteral("F00002"));
        // This 999 lies on the previous day, so no count of the day may include it.
        ticket(1, Mostrador, 999.00, "10:00", QString(), dia.addDays(-1));
        // Receipts of the mixed invoices collected that day: till 1's count takes its own only.
        recibo("F00001", 25.00, "Efectivo Mostrador");
        recibo("F00001", 15.00, "Tarjeta Crédito");
        recibo("F00002", 60.00, "Tarjeta Crédito");
        // Payments out of the tills.
        pago(1, TAp().Caja, 12.00, "Panaderia");
        pago(1, TAp().Caja, 3.25, "Hielo");
        pago(2, TAp().Caja, 8.00, "Otra caja");
        // This payment comes from the bank account, not the cash account.
        pago(1, QStringLiteral("572000001"), 500.00, "Banco");
        // Credit bills collected at the till.
        cobro(1, 11.00, "Efectivo Mostrador");
        cobro(1, 9.00, "Tarjeta Crédito");
        cobro(2, 70.00, "Efectivo Mostrador");
    }

    void TearDown() override {
        // The registration is removed before the base teardown, mirroring SetUp.
        RegistroFormularios::instancia().Quita(QStringLiteral("THMENSAJETACTIL"));
        core::Reloj::libera();
        ConModulosEmpresa::TearDown();
    }

    // Totales is the base, TotalIvaIncluido base + 21 %.
    void ticket(int caja, int forma, double base, const char* hora, const QString& articulo = QString(),
                QDate fecha = QDate()) {
        // Without a date, the ticket falls on the fixture's day.
        documento(caja, forma, base, hora, articulo, fecha.isValid() ? fecha : dia, QString());
    }
    void factura(int caja, int forma, double total, const QString& numero) {
        // The invoice is given with VAT included: 40 becomes a base of 40 / 1.21, which documento
        // rounds back to 40.00.
        documento(caja, forma, total / 1.21, "12:00", QString(), dia, numero);
    }
    void documento(int caja, int forma, double base, const char* hora, const QString& articulo, const QDate& fecha,
                   const QString& factura) {
        // The number is shared by all the helpers, so every Documento and Primario is unique
        // across the tables.
        ++numero;
        const QString f = fecha.toString(Qt::ISODate);
        // A ticket gets 'T' plus a five-digit number and FechaTic, with Factura and FechaFra null;
        // an invoice is the reverse. For example, number 3 gives 'T00003'.
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, Factura, FechaTic, FechaFra, Hora, "
                                "FormaPago, Caja, Almacen, Denominacion) values (%1, '%2', %3, %4, %5, %6, '%7', %8, "
                                "%9, 1, 'Contado')")
                            .arg(numero)
                            .arg(periodo)
                            .arg(factura.isEmpty() ? QString("'T%1'").arg(numero, 5, 10, QLatin1Char('0')) : "null")
                            .arg(factura.isEmpty() ? "null" : "'" + factura + "'")
                            .arg(factura.isEmpty() ? "'" + f + "'" : "null")
                            .arg(factura.isEmpty() ? "null" : "'" + f + "'")
                            .arg(QString::fromLatin1(hora))
                            .arg(forma)
                            .arg(caja));
        // The total is rounded to cents: base 4.50 gives qRound(544.5) = 545, which is 5.45, and
        // base 5.50 gives 6.66.
        const double total = qRound(base * 121) / 100.0;
        // Each document gets a single line whose Primario equals Documento; its VAT-included price
        // and total are the rounded total.
        empresa.ejecuta(
            QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                    "TotalUnidades, Precio, Importe, Total, TotalIvaIncluido, PrecioIvaIncluido, TipoIva, Iva) "
                    "values (%1, %1, '%2', '%3', 'Cosa', 1, 1, %4, %4, %5, %5, %5, '1', 21)")
                .arg(numero)
                .arg(periodo, articulo.isEmpty() ? QStringLiteral("CANA") : articulo)
                .arg(base)
                .arg(total));
        // Updates the TotVentas row of the document; Iva1 is the total minus the base, so base 10
        // gives 12.10 and 2.10.
        empresa.ejecuta(QString("update TotVentas set Totales = %2, TotalIvaIncluido = %3, Base1 = %2, Iva1 = %4 "
                                "where Documento = %1")
                            .arg(numero)
                            .arg(base)
                            .arg(total)
                            .arg(total - base));
    }
    // A receipt issued against the invoice number and dated on the fixture's day.
    void recibo(const char* factura, double importe, const char* medio) {
        ++numero;
        empresa.ejecuta(QString("insert into RecibosTesoreria (Primario, EmitidoRecibido, Factura, Periodo, Importe, "
                                "MedioPago, FechaCP) values (%1, 'Emitido', '%2', '%3', %4, '%5', '%6')")
                            .arg(numero)
                            .arg(QString::fromLatin1(factura), periodo)
                            .arg(importe)
                            .arg(QString::fromUtf8(medio), dia.toString(Qt::ISODate)));
    }
    // A payment row in Bancos: Tesoreria holds the account it comes from, and Caja holds the till.
    void pago(int caja, const QString& cuenta, double importe, const char* concepto) {
        ++numero;
        empresa.ejecuta(QString("insert into Bancos (Primario, Tesoreria, FechaEmision, Importe, Observaciones, Caja) "
                                "values (%1, '%2', '%3', %4, '%5', %6)")
                            .arg(numero)
                            .arg(cuenta, dia.toString(Qt::ISODate))
                            .arg(importe)
                            .arg(QString::fromLatin1(concepto))
                            .arg(caja));
    }
    // A collection at the till, with Cobro and Cobrado both equal to the amount, dated on the
    // fixture's day.
    void cobro(int caja, double importe, const char* medio) {
        ++numero;
        empresa.ejecuta(QString("insert into Tesoreria (Primario, Cobro, Cobrado, MedioPago, Caja, FechaCP, TipoCobro) "
                                "values (%1, %2, %2, '%3', %4, '%5', 'MA')")
                            .arg(numero)
                            .arg(importe)
                            .arg(QString::fromUtf8(medio))
                            .arg(caja)
                            .arg(dia.toString(Qt::ISODate)));
    }

    // The count parameters for one day and till. The advance article matches the ACTA ticket, and
    // the cash account matches the one the payments use.
    ParametrosArqueo parametros(int caja, bool ivaIncluido = true) const {
        ParametrosArqueo p;
        p.Dia = dia;
        p.Caja = caja;
        p.IvaIncluido = ivaIncluido;
        p.CuentaCaja = TAp().Caja;
        p.ArticuloACuenta = QStringLiteral("ACTA");
        return p;
    }

    QString periodo;
    QDate dia;
    // The running key starts at 0 for each fixture instance.
    int numero = 0;
};

}  // namespace pruebas
