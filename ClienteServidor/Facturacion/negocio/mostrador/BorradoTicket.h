// Deleting a written ticket of the counter under the deletion key: what each kind of station asks
// first, and the deletion itself, logged in Borrados in the same transaction. An invoiced or closed
// ticket is refused, as reopening refuses it. The header's own trigger takes its lines and totals.
#pragma once

#include <QDateTime>
#include <QString>

namespace fb {
class Attachment;
}
struct TLineaTicket;

enum class TipoPuestoBorrado { Normal, Textil, Tactil };

// What the station asks before deleting: the key (masked; on the touch keyboard on a touch
// station) and the confirmation.
struct TPasosBorrado {
    bool PideClave = false;
    bool TecladoTactil = false;
    bool Pregunta = false;
};

enum class ResultadoBorrado { Borrado, Cerrado, NoExiste };

namespace BorradoTicket {

inline const QString kPregunta = QStringLiteral("Esta Ud. seguro de Borrar el Registro ...");
inline const QString kCerrado = QStringLiteral("Ticket ya Cerrado, Imposible Borrar");
inline const QString kTituloClave = QStringLiteral("Borrar Registro");
inline const QString kClave = QStringLiteral("Clave Borrado ...");
inline const QString kPalabraPaso = QStringLiteral("Palabra de Paso");

// The station's kind: a textile shop is served as one, whatever its screen.
TipoPuestoBorrado Puesto(bool Textil, bool PantallaTactil);
// With a key set every station asks it; the touch station asks no question after it.
TPasosBorrado Pasos(TipoPuestoBorrado Puesto, bool HayClave);

// Deletes the written document, checked again under the writing, with its log row (the ticket,
// its date and its total with VAT; the user, the till and the moment given). Nothing is written
// when it is invoiced or closed, or gone; a database failure throws and writes nothing.
ResultadoBorrado Borra(fb::Attachment& db, double Documento, qint32 Usuario, qint32 Caja, const QDateTime& Ahora);

// A work line of the open ticket deleted, with its log row when Registra (touch stations), in one
// transaction. The reopened-ticket marker is never deleted.
void BorraLinea(fb::Attachment& db, const TLineaTicket& Linea, bool Registra, qint32 Usuario, qint32 Caja,
                const QDateTime& Ahora);
// The line written back with one unit less (Linea holds its new units and amounts) and the unit
// taken off logged, in one transaction.
void QuitaUnidad(fb::Attachment& db, const TLineaTicket& Linea, qint32 Usuario, qint32 Caja, const QDateTime& Ahora);

}  // namespace BorradoTicket
