// The controls and the layout the periodic invoicing pages share: typed fields, fixed combos,
// the "Desde"/"Hasta" grid and the page around it, and the listing's columns.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

#include "IBObjetos/core/TipoPicture.h"

class FuenteDatos;
class IBQReportGet;
class QGridLayout;
class QWidget;
class TIBEditGet;
class TIBXComboGet;

namespace periodicos {

// A typed field of fixed width; a mask only where the type has one.
TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, const QString& mascara = QString(),
                  int ancho = 120);
// A combo of fixed texts, without codes, on its first item.
TIBXComboGet* Combo(QWidget* padre, const char* nombre, const QStringList& items = {});
void Columna(IBQReportGet& l, FuenteDatos* f, const QString& campo, const QString& titulo, TTipoPicture picture,
             int ancho, bool acumula = false, bool repeticion = true);

// The grid of captions with one control, or a "Desde" and a "Hasta" one; the caption leads to
// the first. A combo alone takes both columns.
class RejillaDesdeHasta {
public:
    explicit RejillaDesdeHasta(QWidget* pagina);
    void Fila(const QString& texto, QWidget* a, QWidget* b = nullptr);
    // One control across both columns.
    void FilaAncha(const QString& texto, QWidget* a);
    QGridLayout* Rejilla() const { return g_; }

private:
    void Etiqueta(const QString& texto, QWidget* a);
    QWidget* pagina_;
    QGridLayout* g_;
    int n_ = 1;
};

// The page: a bold title when there is one, the grid, and the buttons at the bottom right.
void MontaPagina(QWidget* pagina, const QString& titulo, const RejillaDesdeHasta& r,
                 std::initializer_list<QWidget*> botones);

}  // namespace periodicos
