// Column titles for grids whose fields the dataset does not declare (a view, a procedure, a
// subselect): drawn as the grid draws the declared ones.
#pragma once

class TIBGridGet;

void TitulosRejilla(TIBGridGet& Rejilla);
