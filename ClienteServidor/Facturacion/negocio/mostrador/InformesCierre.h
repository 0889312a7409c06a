// The daily closing's sales and cash reports: the sales summary of a day (without payment methods,
// per till, per warehouse), the cash count as a record sheet, the day's invoices of a till as a
// record sheet, and the detail of the till. Each is prepared here on the print layer's components;
// the caller shows the output dialog and prints.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ArqueoCaja.h"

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

// "Caja Laser": the count's figures as the cash-count page shows them, the title's time
// ("hh:mm:ss") and the till's payments of the day, as the count reads them; the last row written.
int PreparaCuadreCajaLaser(IBQReportFichaGet& Ficha, fb::Attachment& Db, const TDatosInformeCierre& Datos,
                           const FiguraArqueo& Cuadre, const QString& Hora);
// "Sólo Facturas": the till's invoices of the day, then the same per payment method; the last row.
int PreparaSoloFacturas(IBQReportFichaGet& Ficha, fb::Attachment& Db, const TDatosInformeCierre& Datos,
                        const QString& Hora);
// "Detalle Caja": the till's documents of the day by payment medium, over prResumenCaja.
void PreparaDetalleCaja(IBQReportGet& Listado, fb::Attachment& Db, const TDatosInformeCierre& Datos);

// A sum as the sheets write it: no thousands separators, as many decimals as it has.
QString NumeroLlano(double Valor);

}  // namespace InformesCierre
