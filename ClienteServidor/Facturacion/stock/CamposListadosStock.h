// What the stock listing screens share: their range fields and grid rows, the look-ups of an
// article, customer, supplier or date field, and the printing tail of a listing (output chosen
// once, printed, the spool file sent on from a terminal server).
#pragma once

#include <QString>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "IBObjetos/core/ComponentesEntrada.h"
#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/ui/CampoTecleadoTipos.h"

class IBQReportGet;
class QGridLayout;
class QLabel;
class QWidget;
class TIBEditGet;
class TIBXComboGet;

namespace CamposListadosStock {

// The hooks a listing screen opens; tests put their own. The search gives the chosen row or
// nothing; the date picker answers whether a date was chosen and leaves it in the shared fields
// (day and month, or day, month and year); the output choice answers false on a cancel.
struct Ventanas {
    BuscadorGeneral AbreBusqueda;
    std::function<bool()> AbreFecha;
    std::function<bool(IBQReportGet&)> EligeSalida;
    static Ventanas DelPrograma(QWidget* padre);
};

TIBEditGet* Campo(QWidget* Padre, const char* Nombre, TTipoPicture Picture, int Ancho, TTipoPeticion Peticion,
                  bool Blanco = true, int Longitud = 0);
// A field of a form's " Obligatorios " ranges: free text up to Largo characters, codes and dates
// by their picture.
TIBEditGet* CampoRango(QWidget* Padre, const char* Nombre, TTipoPicture Picture, bool Blanco,
                       TTipoPeticion Peticion = tpSinPeticion, int Largo = 20);
TIBXComboGet* Combo(QWidget* Padre, const char* Nombre, const QStringList& Entradas);
// A row of the grid: the caption and one or two fields.
void Fila(QGridLayout* g, int n, const QString& Titulo, QWidget* Desde, QWidget* Hasta = nullptr);
QLabel* Cabecera(QWidget* Padre, const QString& Texto);
// The heads of a page's ranges: the group caption, "Desde" and "Hasta".
void Titulos(QWidget* Pagina, QGridLayout* g, const QString& Grupo);
// The page's grid above, its "Procesar" and "&Cerrar" at the bottom right.
void MontaPagina(QWidget* Pagina, QGridLayout* g, QWidget* Procesar, QWidget* Cerrar);

// Enter on an empty field writes Relleno; a field that holds text keeps it.
void RellenaAlPulsarEnter(TIBEditGet* e, const QString& Relleno);

// Look-ups on Ctrl+B: the chosen code goes into the field and, from the "from" field, into the
// "to" field too. Kinds: 2 articles, 0 customers, 3 suppliers.
void BuscaArticulo(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo);
void BuscaCliente(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo);
void BuscaProveedor(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo);
// The date picker into a day-and-month or full-date field; from the "from" field into the "to"
// field too when Hasta is given.
void BuscaFecha(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo);

// The output chosen, printed, and the spool file sent to the user's station from a terminal
// server. False when the output was cancelled.
bool Imprime(const Ventanas& v, IBQReportGet& Listado);

// The form's remembered field texts and choices for the user: restored when it opens, saved
// after a run. A failure is logged under the form's name and the form goes on with what it has.
void RecuperaFiltros(const core::ComponentesFormulario& Componentes);
void GuardaFiltros(const core::ComponentesFormulario& Componentes);

}  // namespace CamposListadosStock
