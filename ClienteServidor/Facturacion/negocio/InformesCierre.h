// The daily closing's sales and cash reports: the sales summary of a day (without payment methods,
// per till, per warehouse), the cash count as a record sheet, the day's invoices of a till as a
// record sheet, and the detail of the till. Each is prepared here on the print layer's components;
// the caller shows the output dialog and prints.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
class IBQReportFichaGet;
namespace fb {
class Attachment;
}

// What a report reads of the program.
struct TDatosInformeCierre {
    QString Periodo;        // four-digit year: a "dd/mm" day is of this year
    QDate Dia;              // the listing or count day
    int Caja = 0;           // the till of the cash reports
    QString SerieTPVCV;     // ticket series
    QString SerieTPVFraCV;  // counter invoice series
    QString Empresa;        // NombreEmpresa
    QString FechaTrabajo;   // the working date of the condition line
    QString CuentaCaja;     // the cash account item: the till's payments
};

// The figures of the till's count, as the cash-count page computes them.
struct TCuadreCajaLaser {
    QString Hora;  // the time of the title, "hh:mm:ss"
    double Ventas = 0, VentasCaja = 0, Tarjetas = 0, ChequeGourmet = 0, Credito = 0, ACuenta = 0;
    double CreditosEfectivo = 0, CreditosTarjeta = 0;
    double Articulos = 0, Tickets = 0, Pagos = 0;
    double SaldoInicial = 0, DebeCaja = 0, QuedaCaja = 0, Descuadre = 0, Retirado = 0, DiaSiguiente = 0;
};

namespace InformesCierre {

enum class Resumen { Dia, Cajas, Almacenes };

// Which summary the button prints: per warehouse or per till with payment methods, else by day.
Resumen TipoResumen(bool FormaPagoCV, int NumeroAlmacenes);
QString TituloResumen(const QDate& Dia);

// The summary's select, every value bound.
SentenciaSQL ConsultaResumen(Resumen Tipo, const TDatosInformeCierre& Datos);

// The summary's listing over its own query on Db, opened: false when it has no rows (nothing to
// print). A failed read throws.
bool PreparaResumen(IBQReportGet& Listado, fb::Attachment& Db, Resumen Tipo, const TDatosInformeCierre& Datos);

// A line of the record sheets: the text at column 40 (20 for the invoices), the value, when
// given, right-aligned at column 80 (90); "Courier New" 10 bold.
void AnadeLineaLaser(IBQReportFichaGet& Ficha, const QString& Texto, const std::optional<QString>& Valor, int Fila);
void AnadeLineaFacturas(IBQReportFichaGet& Ficha, const QString& Texto, const std::optional<QString>& Valor, int Fila);

// "Caja Laser": the count's figures and the till's payments of the day; the last row written.
int PreparaCuadreCajaLaser(IBQReportFichaGet& Ficha, fb::Attachment& Db, const TDatosInformeCierre& Datos,
                           const TCuadreCajaLaser& Cuadre);
// "Sólo Facturas": the till's invoices of the day, then the same per payment method; the last row.
int PreparaSoloFacturas(IBQReportFichaGet& Ficha, fb::Attachment& Db, const TDatosInformeCierre& Datos,
                        const QString& Hora);
// "Detalle Caja": the till's documents of the day by payment medium, over prResumenCaja.
void PreparaDetalleCaja(IBQReportGet& Listado, fb::Attachment& Db, const TDatosInformeCierre& Datos);

// A sum as the sheets write it: no thousands separators, as many decimals as it has.
QString NumeroLlano(double Valor);

}  // namespace InformesCierre
