// What the studies dialog of the sales screen reads and writes: a haulage job's reference, the
// truck of a plate and the plates in order, and one line of the document written from the dialog.
// The reads only read, in a transaction of their own ended by rollback; a failed read throws.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class TDMProcesos;
class TIBDataGet;
namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

namespace EstudiosVentas {

// A customer reference with its name and, when it has one, its price (null columns as 0).
struct TReferencia {
    QString Denominacion;
    double Precio = 0, Coste = 0;
    QString IvaReducido;
};
std::optional<TReferencia> LeeReferencia(fb::Attachment& db, qint32 Referencia);

// The truck of a plate with an article, and that article's sales account, name and rate as text.
struct TVehiculo {
    QString Denominacion, Matricula, Articulo, Ventas, NombreArticulo, Iva;
};
std::optional<TVehiculo> LeeVehiculo(fb::Attachment& db, const QString& Matricula);
// The lowest plate at or after the text; empty when none.
QString CompletaMatricula(fb::Attachment& db, const QString& Inicio);

// The vehicles dataset open empty in a fresh transaction (what it held kept first), for the card
// that adds a new truck.
void PreparaVehiculoNuevo(TIBDataGet& Vehiculos);

// One line of the lines dataset written in its transaction: what the dataset held is dropped (an
// edit cancelled, the transaction committed as before), a new line takes a new key and is
// appended, an existing one (Primario) is found and edited ("Linea No Existe ..." otherwise);
// `rellena` puts the columns and the line is posted and committed. The key written. A failure
// leaves nothing of it, the lines reopened, and is thrown on.
double GrabaLinea(TDMProcesos& procesos, TIBDataGet& lineas, bool nueva, double Primario,
                  const std::function<void(fb::DataSet&)>& rellena);
// The lines open again in a fresh read, when they are not.
void ReabreLineas(TIBDataGet& lineas);

}  // namespace EstudiosVentas
