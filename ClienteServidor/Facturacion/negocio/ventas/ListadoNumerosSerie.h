// The serial-number trace without its window: the sales and purchase lines whose serial-number
// field or free text falls in a range, with their documents, and the listing that prints them.
// Every range reaches the statement as a bound parameter.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
class ModulosDatos;
namespace fb {
class DataSet;
}

namespace ListadoNumerosSerie {

struct Rangos {
    QString ArticuloD, ArticuloH;
    QDate FechaD, FechaH;
    qint32 ClienteD = 0, ClienteH = 0;
    qint32 ProveedorD = 0, ProveedorH = 0;
    QString NumeroSerieD, NumeroSerieH;
};

extern const QString kTitulo;  // "LISTADO NUMEROS SERIE"

// Eight sub-selects joined by UNION, purchase rows ('C') before sales rows ('V').
SentenciaSQL Sentencia(const Rangos& r);

// What the "Número Serie" column prints: the line's free text when it lies in the serial range
// (compared by character codes, as the row was found: a sales text trimmed, a purchase text as
// it stands), otherwise its serial-number field.
QString TextoNumeroSerie(const QString& Tipo, const QString& Texto, const QString& NumeroSerie, const QString& Desde,
                         const QString& Hasta);

// The printed conditions: the field texts as typed.
struct Condiciones {
    QStringList A, B;
};

// Prints the rows, read on the given modules, after EligeSalida has set the output (false:
// cancelled, nothing printed). A failed read throws.
void Lista(ModulosDatos& Modulos, const Rangos& r, const Condiciones& c,
           const std::function<bool(IBQReportGet&)>& EligeSalida);

// The serial-number search: purchase lines that carry one, containing the typed text.
QStringList SelectBusqueda();

}  // namespace ListadoNumerosSerie
