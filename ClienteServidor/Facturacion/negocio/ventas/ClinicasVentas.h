// What the clinics' consultation writes on the sales documents: the user's selection mark of
// pending documents (CabVentas.Seleccion) and the closed flag taken off one (TotVentas), through
// the pending list's rows, and the visibility of a material on the bills of materials and the
// period's sales lines. Each command's writes are kept together or undone whole.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class TIBDataGet;
namespace fb {
class Attachment;
}

namespace ClinicasVentas {

// The rows at Filas (the current one when none) of the pending list take the selection `Nueva`
// gives from their current one, each row's post written to its header; committed keeping the list
// open, or undone whole and thrown.
void MarcaSeleccion(TIBDataGet& Pendientes, const QList<int>& Filas, const std::function<int(int Actual)>& Nueva);
// The current pending document's closed flag cleared, the same way.
void QuitaCierre(TIBDataGet& Pendientes);

// The material's Visible on the bills of materials and on the period's sales lines, in one
// transaction.
void CambiaVisibleMaterial(fb::Attachment& db, const QString& Material, const QString& Visible, const QString& Periodo);

}  // namespace ClinicasVentas
