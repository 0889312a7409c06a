// The shortage recovery between warehouses: for every article of the ranges with surplus over its
// minimum in the origin and shortage under it in the destination, one transfer line moving the
// smaller of the two, all lines of the screen under one transfer number. The warehouse counters
// are those of the working period. One run is one transaction: a failure writes nothing and is
// reported. Every bound reaches the SQL as a parameter.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace RecuperadorFaltas {

struct TFiltroRecuperador {
    QString ArticuloD, ArticuloH, FamiliaD, FamiliaH, ReferenciaD, ReferenciaH;
    qint32 ProveedorD = 0, ProveedorH = 99999;
    QString Serie;   // one character
    QString Fecha;   // day and month, "dd/mm" or "ddmm"
    qint32 Origen = 0, Destino = 0;
    QString Periodo;
};

// A row of PrRecuperador: surplus and shortage are 0 where the procedure gives none.
struct TFilaRecuperador {
    QString Articulo;
    double SobranOrigen = 0, FaltanDestino = 0;
};

QString TextoAlmacenesIguales();
QString TextoReviseDatos();
QString TextoErrorListado();

// Empty upper bounds become "ZZZZZZZZZZZZZZZ" and a zero supplier bound 99999.
void PonHastaDefecto(TFiltroRecuperador& f);
// The refusal of a filter that cannot run (same warehouse, no date or series, a bad date); empty
// when it can.
QString Comprueba(const TFiltroRecuperador& f);
// The transfer date: the typed day and month in the period's year; invalid when it is no date.
QDate FechaTraspase(const TFiltroRecuperador& f);

// The units moved for an article: the smaller of surplus and shortage, 0 unless both are above 0.
double Unidades(double SobranOrigen, double FaltanDestino);

// The procedure's rows within the ranges, in article order.
std::vector<TFilaRecuperador> Propuesta(fb::Attachment& Db, const TFiltroRecuperador& f);

// Writes the lines of one run in one transaction. NumeroTraspase empty: the next number of the
// series is taken and left there for the later runs of the same screen. Gives the lines written.
int Recupera(fb::Attachment& Db, const TFiltroRecuperador& f, QString& NumeroTraspase);

// The listing of a written transfer ("LISTADO TRASPASES"), its own query on Db.
void PreparaListado(IBQReportGet& Listado, fb::Attachment& Db, const QString& NumeroTraspase, const QString& Periodo,
                    const QString& Empresa);

}  // namespace RecuperadorFaltas
