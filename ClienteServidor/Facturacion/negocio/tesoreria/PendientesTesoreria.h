// The lists of bills still to be collected or paid, one line per bill of Tesoreria, filtered by
// invoice and due dates, customer or supplier, account, payment method and medium, sales agent and
// settling documents, sorted and subtotalled as chosen. Prepared on the listing's own query, every
// value bound; the caller shows the output dialog and prints.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace PendientesTesoreria {

enum class Orden { SinOrden, Vencimiento, Codigo, Tesoreria, FechaEmision };

// The page's fields as typed: date texts "dd/mm/yy", codes as numbers (0: empty field).
struct TFiltro {
    bool Pagos = false;
    QString FechaFacturaD, FechaFacturaH, VencimientoD, VencimientoH;
    QString FacturaD, FacturaH;  // applied when both are filled
    qint32 TerceroD = 0, TerceroH = 0;
    QString TesoreriaD, TesoreriaH;  // applied when both are filled
    QString Representante, FormaPago, MedioPago;  // empty: all
    QString NombreRepresentante;
    bool ExcluirDocumentos = false;  // "Excluir Emitidos/Recibidos"
    Orden Ordenado = Orden::SinOrden;
};

// The statement. A date that is no day throws FuncionesTexto::ErrorConversion; an empty date or
// code is a null parameter, which no bill matches.
SentenciaSQL Consulta(const TFiltro& Filtro, const QString& Periodo);
// The listing over its own query, open, with its columns, conditions and subtotal key.
void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TFiltro& Filtro, const QString& Empresa,
             const QString& Periodo);

// The entries of the page's lists: code and name of every payment method and sales agent.
using Entradas = std::vector<std::pair<QString, QString>>;
Entradas FormasPago(fb::Attachment& Db);
Entradas Representantes(fb::Attachment& Db);
// The payment media of the list after "Todos".
QStringList MediosPago();

}  // namespace PendientesTesoreria
