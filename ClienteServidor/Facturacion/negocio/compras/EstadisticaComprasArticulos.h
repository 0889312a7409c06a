// Statistics of purchased articles ("ARTICULOS EN COMPRAS"): the purchase lines in the ranges summed
// per article, family, supplier or agent, as units and amount or as the amount of each month.
// A run takes its number from a generator, fills the work table Estadisticas in one statement,
// prints the rows of its number and deletes them. Every bound goes in as a parameter.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace EstadisticaComprasArticulos {

// What an empty "to" text field takes.
extern const QString kHasta;

enum class TAgrupar { SinAgrupar, Familia, Proveedor, Representante };
enum class TOrden { Articulos, Familia, Referencia, Proveedor, Representante, ABCUnidades, ABCImportes };
enum class TColumnas { Fechas, Meses };

// The items of the choices, by index.
QStringList ItemsOrden();
QStringList ItemsAgrupar();
QStringList ItemsColumnas();
QStringList ItemsTipo();
QStringList ItemsCorte();

// The ranges of the screen. Texts as typed (trimmed here); dates as "dd/mm" of the period, months
// 13 to 18 standing for the first half of the next year.
struct TFiltro {
    QString ArticuloD, ArticuloH = kHasta;
    QString FamiliaD, FamiliaH = kHasta;
    QString ReferenciaD, ReferenciaH = kHasta;
    qint32 ProveedorD = 1, ProveedorH = 999999;
    QString FechaD = QStringLiteral("01/01"), FechaH = QStringLiteral("31/12");
    QString Periodo;
    std::optional<qint32> Almacen;            // none: every warehouse
    std::optional<qint32> Representante;      // none: every agent
    std::optional<qint32> ReferenciaCliente;  // none: every customer reference
    bool ConRepresentante = false;            // purchase headers carry an agent ("RepresentanteCC")
    bool ConReferenciaCliente = false;        // purchase lines carry a customer reference ("ReferenciaClienteLC")
    QString TextoReferenciaCliente = QStringLiteral("Todas");  // as the header prints it
};

// A supplier bound typed into its field: empty or 0 takes the field's default (1 "from",
// 999999 "to").
qint32 ProveedorDesde(const QString& Texto);
qint32 ProveedorHasta(const QString& Texto);

// The two bounds as dates; throws with "Fecha Incorrecta ..." when one is no day of the year.
std::pair<QDate, QDate> Fechas(const TFiltro& f);

// The purchase lines of the ranges: the conditions shared by the statistics and the detail list
// (aliases CC for CabCompras, LC for LinCompras, AR for Articulos), with their parameters.
SentenciaSQL Condiciones(const TFiltro& f);

// One entry of a choice read from its table: the code and the text shown.
struct TEleccion {
    qint32 Codigo = 0;
    QString Texto;
};
std::vector<TEleccion> Almacenes(fb::Attachment& Db);
std::vector<TEleccion> Representantes(fb::Attachment& Db);
std::vector<TEleccion> ReferenciasClientes(fb::Attachment& Db);

// What one run asks for.
struct TPeticion {
    TFiltro Filtro;
    TAgrupar Agrupar = TAgrupar::SinAgrupar;
    TOrden Orden = TOrden::Articulos;
    TColumnas Columnas = TColumnas::Fechas;
    int Corte = 0;  // "Cortar a ": subtotals per code prefix of this length (articles by code only)
};

// A new run number from the generator.
qint32 NuevoNumero(fb::Attachment& Db);
// The statement that fills the work table for run Numero.
SentenciaSQL Relleno(const TPeticion& p, qint32 Numero);
// Runs it and commits; nothing of the run stays when it fails.
void Llena(fb::Attachment& Db, const TPeticion& p, qint32 Numero);
// The rows of run Numero as the listing prints them.
SentenciaSQL Lectura(const TPeticion& p, qint32 Numero);
// Deletes the rows of run Numero.
void Borra(fb::Attachment& Db, qint32 Numero);

// The header conditions of the listings of this screen.
QStringList CondicionesA(const TFiltro& f);
QStringList CondicionesB(const TFiltro& f, bool ConFechasAlFinal);

// The listing ready for its output choice: its own query reading run Numero, the columns of the
// request, title, conditions, subtotal event and the names of suppliers or agents.
void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TPeticion& p, qint32 Numero, const QString& Empresa);

// The whole run for a caller that prints at once: number, fill, the output choice (false: nothing
// printed), print and deletion of the rows, whatever happens.
bool Ejecuta(fb::Attachment& Db, const TPeticion& p, const QString& Empresa, IBQReportGet& Listado,
             const std::function<bool(IBQReportGet&)>& EligeSalida);

}  // namespace EstadisticaComprasArticulos
