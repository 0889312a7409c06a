// What the company's listing forms share around the listing component: the session's company
// and period on the header, one listing command (prepare with the hourglass, ask the output,
// print, send a page file to the terminal, a failure logged and shown once), the form's last-run
// filters, and the range searches of suppliers and articles through the general search.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "IBObjetos/core/ComponentesEntrada.h"
#include "IBObjetos/print/ListadoTabla.h"
#include "IBObjetos/ui/RangosListado.h"

class QLoggingCategory;
class QWidget;
class TIBEditGet;

namespace listados {

// The form's logging category (lcCompras, lcStock...): its failures are logged there.
using Categoria = const QLoggingCategory& (*)();

// The session's company and period on the listing, and the database its own query reads.
void PonEmpresa(IBQReportGet& Listado);

// One listing command whose run asks the output and prints (false: nothing went out); a page
// file is sent to the user's terminal. A failure is logged under Nombre and shown once, with
// Error when given, else the failure's own text. True when it went out.
bool Comando(Categoria Cat, const char* Nombre, const std::function<bool(IBQReportGet&)>& Ejecucion,
             const QString& Error = QString());

// One listing command. Prepara fills the listing (with the hourglass); the output is asked, the
// listing printed and a page file sent to the user's terminal. A failure is logged under Nombre
// and shown once, with Error when given, else the failure's own text. True when it went out.
bool Imprime(Categoria Cat, const char* Nombre, const std::function<void(IBQReportGet&)>& Prepara,
             const EleccionSalida& Elige, QWidget* Ventana = nullptr, const QString& Error = QString());

// The values of the form's last run; a failure only loses that convenience, and is logged.
void RecuperaFiltros(Categoria Cat, const core::ComponentesFormulario& Formulario);
void GuardaFiltros(Categoria Cat, const core::ComponentesFormulario& Formulario);

// The general search of suppliers from Inicio, and of articles from Codigo: the code chosen,
// nothing on a cancel or without a search.
std::optional<QString> BuscaProveedor(const BuscadorGeneral& Busca, qint32 Inicio);
std::optional<QString> BuscaArticulo(const BuscadorGeneral& Busca, const QString& Codigo);

// The search of a range row (see montaje::FilaRango): the code found fills the range (see
// montaje::PonBuscado). Busca is the form's member, held by reference so that a test may put its
// own after the form is built. The supplier search starts at the searched bound's code, or at
// the "from" bound's when DesdeInicio.
montaje::BuscaRango RangoArticulo(const BuscadorGeneral& Busca);
montaje::BuscaRango RangoProveedor(const BuscadorGeneral& Busca, bool DesdeInicio = false);

}  // namespace listados
