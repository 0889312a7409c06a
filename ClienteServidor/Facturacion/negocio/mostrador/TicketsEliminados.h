// The log of tickets and lines deleted at the counter (table Borrados) as the supervisor browses
// and prunes it. Pruning is refused to a profile without the right "ControlTicketsEliminados",
// whoever calls it, so the log cannot be emptied by a path that skipped the menu's check.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace fb {
class Attachment;
}

struct TFilaBorrado {
    double Primario = 0;
    QDate FechaDoc;  // null: the deletion of a line of an open ticket
    QString Ticket;
    qint32 IUsuario = 0;
    QDateTime FechaBorrado;
    qint32 Caja = 0;
    QString Articulo, Denominacion;
    double Unidades = 0, Precio = 0, Descuento = 0;
};

namespace TicketsEliminados {

inline const QString kDerecho = QStringLiteral("ControlTicketsEliminados");
inline const QString kNoAutorizado = QStringLiteral("Usuario No Autorizado ...");

// Whether the profile may browse and prune the log.
bool Autorizado(const QString& Perfil);

// The log, newest deletions first.
std::vector<TFilaBorrado> CargaBorrados(fb::Attachment& db);

// The rows removed in one transaction; their number. Without the right an fb::Error with
// kNoAutorizado, and nothing removed.
int BorraRegistros(fb::Attachment& db, const QString& Perfil, const std::vector<double>& Primarios);

// The "Fecha Doc." cell: empty for no date and for the database's zero date (17/11/1858).
QString TextoFechaDoc(const QDate& Fecha);

}  // namespace TicketsEliminados
