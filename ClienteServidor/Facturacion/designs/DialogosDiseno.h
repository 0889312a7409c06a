// How the designer opens its property and page dialogs. Each call shows its dialog modally at
// the place given (pulled back so that it ends inside 800 by 600) and edits in place; true after
// "Grabar", false after "Cancelar" (nothing changed then).
#pragma once

#include <QPoint>
#include <QString>

#include "ClienteServidor/Facturacion/designs/ValoresDiseno.h"

class QWidget;
class TIBObjetoDisenos;
class TIBDibujoDisenos;

// The design the object belongs to, as the field dialog needs it to offer its sources.
struct ContextoDiseno {
    QString Genero;
    QString Documento;
    TPapelImpresora Papel = piA4;
};

namespace DialogosDiseno {

// Where a dialog goes: `deseado`, moved left or up so that its right edge stays at 800 and its
// bottom at 600 at most.
QPoint Situa(const QPoint& deseado, const QSize& tamano);

bool PropiedadesCampo(QWidget* padre, const QPoint& donde, TIBObjetoDisenos& objeto, const ContextoDiseno& c);
bool PropiedadesTexto(QWidget* padre, const QPoint& donde, TIBObjetoDisenos& objeto, const ContextoDiseno& c);
bool PropiedadesGrafico(QWidget* padre, const QPoint& donde, TIBObjetoDisenos& objeto);
bool PropiedadesCuadro(QWidget* padre, const QPoint& donde, TIBDibujoDisenos& cuadro);
// Page documents: paper, measure, lines, columns, body lines, format and the print options.
bool ConfiguracionPagina(QWidget* padre, ValoresPagina& pagina, OpcionesDiseno& opciones);
// Label documents.
bool ConfiguracionEtiqueta(QWidget* padre, ValoresEtiqueta& etiqueta);

}  // namespace DialogosDiseno
