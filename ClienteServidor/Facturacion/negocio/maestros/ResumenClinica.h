// The figures of one clinic in one period that the clinic pages show: the balance of its notes,
// invoices and collections, its monthly sales for the chart, and the quarters of the summary
// letter. Each reads in a transaction of its own that is rolled back; null sums count as 0.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
}

namespace clinicas {

struct SaldoClinica {
    double Albaranes = 0;
    double Facturas = 0;
    double Cobros = 0;
    // Invoices plus pending notes less collections, from the amounts as shown (two decimals).
    double Saldo() const;
};

SentenciaSQL SentenciaSaldoFacturas(const QString& Clinica, const QString& Periodo);
SentenciaSQL SentenciaSaldoAlbaranes(const QString& Clinica, const QString& Periodo);
SentenciaSQL SentenciaSaldoCobros(const QString& Clinica, const QString& Periodo);
SentenciaSQL SentenciaVentasMensuales(const QString& Clinica, const QString& Periodo);
// The letter's quarters by invoice date, in the period's own year.
SentenciaSQL SentenciaTrimestres(const QString& Clinica, const QString& Periodo);

SaldoClinica LeeSaldo(fb::Attachment& Db, const QString& Clinica, const QString& Periodo);

struct VentasMensuales {
    std::array<double, 12> Meses{};
    // Every row's amount, a month outside "1" to "12" too.
    double Total = 0;
};
VentasMensuales LeeVentasMensuales(fb::Attachment& Db, const QString& Clinica, const QString& Periodo);

struct TrimestresClinica {
    std::array<double, 4> Trimestres{};
    double Total = 0;
};
TrimestresClinica LeeTrimestres(fb::Attachment& Db, const QString& Clinica, const QString& Periodo);

// An amount as the pages show it: thousands points and always two decimals, zero as "0,00".
QString TextoImporte(double Importe);
// The bar labels, "Ene" to "Dic".
const QStringList& MesesCortos();

}  // namespace clinicas
