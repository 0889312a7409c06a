// The bulk operations of the regularisation screen: zeroing negative or all stock as one
// regularisation document of series "0" (the triggers of RegulaStocks move the counters), the
// inventory listings of one counted document, and the next year's initial stock taken from a
// counted document. Each writing operation is one transaction: a failure half-way writes nothing.
#pragma once

#include <QDate>
#include <QString>

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace OperacionesRegulaStocks {

// Who writes and when: the period, the working date and the logged user's code.
struct TContextoRegula {
    QString Periodo;
    QDate Fecha;
    qint32 Usuario = 0;
    bool VariosAlmacenes = false;  // NumeroAlmacenes is not 0
};

struct TResultadoCero {
    QString Documento;  // empty when there was nothing to zero
    int Lineas = 0;
};

// The texts of the operations' confirmations and end.
QString PreguntaCeroNegativos();
QString PreguntaCeroTodos();
QString TextoAcabado();
QString PreguntaInventario(const QString& Documento);
QString PreguntaIniciales(const QString& Documento);

// Every article whose global stock of the period is negative gets a line bringing it to 0, in
// warehouse 1.
TResultadoCero PonCeroNegativos(fb::Attachment& Db, const TContextoRegula& c);
// Every non-zero stock gets a line bringing it to 0: per article and warehouse with several
// warehouses, per article (warehouse 0, global counters only) after each article's stock is
// recomputed with one.
TResultadoCero PonCeroTodos(fb::Attachment& Db, const TContextoRegula& c);

// The listing of the counted lines of a document, valued at the period's last purchase price, by
// article or by family; its own query on Db, ready for the output choice.
void PreparaInventario(IBQReportGet& Listado, fb::Attachment& Db, const QString& Documento, const QString& Periodo,
                       const QString& Empresa, bool PorFamilia);

// The next period's initial stock of every article from the counted quantities of Documento.
void AjustaInicialesSiguiente(fb::Attachment& Db, const QString& Periodo, const QString& Documento);

}  // namespace OperacionesRegulaStocks
