// The statements of the sales list filter, one per page, built from the page's bounds as plain
// values: every typed value travels as a parameter, so nothing the user types reaches the text.
#pragma once

#include <QDate>
#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class TIBDataGet;

// The sales page. Texts as the fields hold them; an empty bound is "not given", except the
// customer bounds, which count as 0 when empty.
struct FiltroVentas {
    QString FacturaD, FacturaH, AlbaranD, AlbaranH;
    QString CodigoD, CodigoH;
    QString FechaFacturaD, FechaFacturaH, FechaAlbaranD, FechaAlbaranH;  // day and month
    double ImporteD = 0, ImporteH = 0;                                   // 0: not given
    QString Listadas = QStringLiteral("Todas"), Cerradas = QStringLiteral("Todas"),
            Pagadas = QStringLiteral("Todas"), Contabilizadas = QStringLiteral("Todas");
    QString Orden = QStringLiteral("Factura");
};

// The orders page.
struct FiltroPedidos {
    QString PedidoD, PedidoH, PresupuestoD, PresupuestoH, ProformaD, ProformaH, ReservaD, ReservaH;
    QString CodigoD, CodigoH;
    QString FechaPedidoD, FechaPedidoH, FechaEntregaD, FechaEntregaH;  // day, month and year
    double ImporteD = 0, ImporteH = 0;
    QString Estado = QStringLiteral("Todos");
    QString Orden = QStringLiteral("Pedido");
};

// The laboratory page.
struct FiltroLaboratorio {
    QString FacturaD, FacturaH, AlbaranD, AlbaranH;
    QString FechaFacturaD, FechaFacturaH, FechaAlbaranD, FechaAlbaranH;  // day and month
    QString ClinicaD, ClinicaH, DoctorD, DoctorH, PacienteD, PacienteH;  // compared even when empty
    QString ArticuloD, ArticuloH;                                        // only with a to-article
};

namespace SentenciasFiltro {

// A typed date bound that is not a date ("31/02"); the dialog tells the user and filters nothing.
struct FechaIncorrecta {
    QString Texto;
};

// A day and month ("dd/mm", "ddmm") in the period's year, or a short date ("dd/mm/yy") in the
// period's century. Null for an empty text; throws FechaIncorrecta for a text that is no date.
QDate Fecha(const QString& texto, const QString& Periodo);

// A customer bound as the integer the column holds: empty is 0, and a number too big for the
// column is its largest value.
qint64 Cliente(const QString& texto);

SentenciaSQL Ventas(const FiltroVentas& f, const QString& Periodo);
SentenciaSQL Pedidos(const FiltroPedidos& f, const QString& Periodo);
SentenciaSQL Laboratorio(const FiltroLaboratorio& f, const QString& Periodo);

// How a filter's statement is opened: on the screen's header dataset (its parts cleared,
// read-only), or on the filter window's own list.
enum class Apertura { Cabeceras, Lista };
// The dataset reopened on the statement in a fresh read. A failed open throws.
void Abre(TIBDataGet& Datos, const SentenciaSQL& s, Apertura a);
// The same with each page's statement; a bound that is no date throws FechaIncorrecta before the
// dataset is touched.
void AbreVentas(TIBDataGet& Datos, const FiltroVentas& f, const QString& Periodo, Apertura a);
void AbrePedidos(TIBDataGet& Datos, const FiltroPedidos& f, const QString& Periodo, Apertura a);
void AbreLaboratorio(TIBDataGet& Datos, const FiltroLaboratorio& f, const QString& Periodo, Apertura a);

}  // namespace SentenciasFiltro
