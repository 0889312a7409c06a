// The bulk entries of the regularisation screen's process menu ("Poner a Cero los Stocks
// NEGATIVOS", "Poner a Cero TODOS los Stocks", "Inventario", "Inventario Familia", "Ajustar
// Iniciales Año SIGUIENTE"), as user commands: each asks its confirmation, runs the operation of
// OperacionesRegulaStocks, and shows its failure once. The screen connects its menu to them and
// reloads its page after a zeroing when they answer true.
#pragma once

#include <QString>
#include <functional>

class IBQReportGet;

namespace MenuRegulaStocks {

// The output choice of the listings; the output dialog by default.
using EleccionSalida = std::function<bool(IBQReportGet&)>;

// True when a zeroing document was written (the screen reloads then).
bool PonCeroNegativos();
bool PonCeroTodos();
// The inventory of the counted Documento, by article or by family.
void ListaInventario(const QString& Documento, bool PorFamilia, const EleccionSalida& Elige = {});
// The next period's initial stock from the counted Documento.
void AjustaInicialesSiguiente(const QString& Documento);

}  // namespace MenuRegulaStocks
