// The company of the daily-closing tests: a cash customer, four payment methods, the counter's
// ticket and invoice series, and tickets rung up on tills, days and methods as each test says.
// The touch message box is a script that answers at once.
#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

// The touch box that answers "Si" at once, never shown.
class MensajeTactilGuion : public THMENSAJETACTIL {
public:
    using THMENSAJETACTIL::THMENSAJETACTIL;
    // Answers without showing the box; setResult keeps result() equal to the returned 6, so a
    // caller reading either one gets the same answer.
    int exec() override {
        setResult(6);
        return 6;
    }
};

// Each test starts from the company with counter options set, the scripted touch box registered, a
// cash customer, four payment methods and a 'VARIOS' article seeded, and the clock fixed at 19:00
// on 20 March; TearDown undoes the registration and the clock.
class ConCierreDiario : public ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        // The period is read as a number and used as the year of every test date, so the tickets
        // fall inside the company's period.
        anio = periodo.toInt();
        OpVentas().SerieTPVCV = QStringLiteral("T");
        OpVentas().SerieTPVFraCV = QStringLiteral("M");
        OpVentas().FormaPagoCV = QStringLiteral("Si");
        OpVentas().RepresentanteCV = QStringLiteral("No");
        TAp().NumeroAlmacenes = 0;
        TAp().CajaUsuario = 0;
        TAp().AlmacenUsuario = QStringLiteral("1");
        TAp().Caja = QStringLiteral("570000001");
        // A lookup of "THMENSAJETACTIL" now builds the script; TearDown removes it so later tests
        // get the real box back.
        RegistroFormularios::instancia().Registra(QStringLiteral("THMENSAJETACTIL"),
                                                  [](QWidget* p) { return new MensajeTactilGuion(p); });
        // "update or insert … matching" lets SetUp run on a company that already holds these rows
        // without a duplicate key failure.
        empresa.ejecuta("update or insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values "
                        "('430000099', 99, 'CLI', 'Contado') matching (CodigoCuentas)");
        // Each method's denomination and medium are the same text (%2 appears twice); tests name
        // them by code: 1 counter cash, 2 card, 3 plain cash.
        const char* const formas[][2] = {{"1", "Efectivo Mostrador"}, {"2", "Tarjeta Crédito"}, {"3", "Efectivo"},
                                         {"4", "Talón"}};
        for (const auto& f : formas)
            empresa.ejecuta(QStringLiteral("update or insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago, "
                                           "Contabiliza, Prevision) values (%1, '%2', '%2', 'Si', 'Si') "
                                           "matching (CodigoFormasPago)")
                                .arg(QLatin1String(f[0]), QString::fromUtf8(f[1])));
        empresa.ejecuta("update or insert into Articulos (CodigoArticulos, Denominacion) values ('VARIOS', 'Varios') "
                        "matching (CodigoArticulos)");
        // 19:00 is past the 18:00 boundary, so a window opened without another clock proposes the
        // 20th itself, with no date notice.
        core::Reloj::fija(QDateTime(QDate(anio, 3, 20), QTime(19, 0)));
    }
    void TearDown() override {
        RegistroFormularios::instancia().Quita(QStringLiteral("THMENSAJETACTIL"));
        core::Reloj::libera();
        ConModulosEmpresa::TearDown();
    }
    // A ticket with its total (VAT included), as the counter saves it.
    void Ticket(int doc, const QString& ticket, const QDate& dia, int forma, int caja, double total, int almacen = 0,
                const QString& factura = QString()) {
        // The chained arg calls fill %1, then %2–%6, then %7–%9 in turn; FechaFra and Almacen go
        // in as SQL null when no invoice or warehouse is given, e.g. Ticket(10, "T00009", Dia(18),
        // 1, 1, 1, 0, "M00077") stores FechaFra as that ticket's day and Almacen null.
        empresa.ejecuta(QStringLiteral("insert into CabVentas (Documento, Periodo, Ticket, Factura, FechaTic, FechaFra, "
                                       "Codigo, Cliente, Denominacion, FormaPago, Caja, Almacen) values (%1, '%2', '%3', "
                                       "'%4', '%5', %6, 99, '430000099', 'Contado', %7, %8, %9)")
                            .arg(doc)
                            .arg(periodo, ticket, factura, dia.toString(Qt::ISODate),
                                 factura.isEmpty() ? QStringLiteral("null") : "'" + dia.toString(Qt::ISODate) + "'")
                            .arg(forma)
                            .arg(caja)
                            .arg(almacen == 0 ? QStringLiteral("null") : QString::number(almacen)));
        // One line of the whole amount: the header's triggers keep its totals from its lines.
        empresa.ejecuta(QStringLiteral("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, "
                                       "Unidades, TotalUnidades, Precio, Importe, CuotaIva, Total, TipoIva, Iva, "
                                       "TotalIvaIncluido) values (%1, %1, '%2', 'VARIOS', 'Varios', 1, 1, %3, %3, 0, %3, "
                                       "'1', 0, %3)")
                            .arg(doc)
                            .arg(periodo)
                            .arg(total));
        // Run after the line insert, so whatever the triggers set, each ticket starts unlisted,
        // open and unposted, which is what the closing picks up as pending.
        empresa.ejecuta(QStringLiteral("update TotVentas set ListadaFactura = 'No', DocumentoCerrado = 'No', "
                                       "Contabilizada = 'No' where Documento = %1")
                            .arg(doc));
    }
    // Rows come back as text, one string per row with columns joined by '|', as the tests compare
    // them.
    FilasTexto Lee(const QString& sql) { return Textos(DMFactu().DataFactu, sql); }
    double Suma(const QString& sql) {
        const auto f = Filas(DMFactu().DataFactu, sql);
        // No rows, an empty row or a null first value (a sum over nothing) all give 0.
        return f.empty() || f[0].empty() || f[0][0].isNull() ? 0 : f[0][0].asDouble();
    }

    QString periodo;
    int anio = 0;
};

}  // namespace pruebas
