// The later keyset pager, driven by the paged grid TDBGrid2011 and the forms' navigators. It pages
// exactly as TPaginador (a range of one key column, the starting line's or else the first ORDER BY
// column, between InParametro0D and InParametro0H, found by a probe of the next Registros distinct
// keys, the "/*starter at*/" line serving the first range only) and differs in three ways:
// - the set-up is called AbrePagina;
// - the moves act only while the dataset is browsing, so that a line being entered in the grid is
//   never posted or dropped by a page move;
// - at either end of the data a page move reloads the range it is on, standing on its first row
//   (forwards) or its last row (backwards), instead of leaving the dataset where it was.
#pragma once

#include "IBObjetos/core/TPaginador.h"

class TPaginador2011 : public TPaginador {
    Q_OBJECT
public:
    explicit TPaginador2011(QObject* parent = nullptr);

    // The forms set it to 1 while they reload, so that their data-change handlers can tell.
    int Tag = 0;

    // Must run after every change of the dataset's statement.
    void AbrePagina() { Prepara(); }

    void Siguiente();        // next row; past the last one, PaginaSiguiente
    void Anterior();         // previous row; before the first one, PaginaAnterior
    void PaginaSiguiente();  // the range after, on its first row; at the end, this range again
    void PaginaAnterior();   // the range before, on its last row; at the start, this range again
    void Primero();          // the first range, without the starting line
    void Ultimo();           // the last range, on its last row

private:
    bool Navegando() const;
    bool Preparado() const { return !Clave().isEmpty(); }
    void Recarga(bool alFinal);
};
