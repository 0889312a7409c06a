// The result grid of the generic search: a line grid over one dataset of the search, whose
// navigation keys turn the pages of the keyset pager it is linked to, so that a search over a
// large table reads one page at a time.
#pragma once

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

class RejillaBusqueda : public TIBGridGet {
    Q_OBJECT
public:
    explicit RejillaBusqueda(QWidget* parent = nullptr);

    // Every column as wide as its title and the texts of the rows read so far (within bounds).
    void AjustaAnchos();

protected:
    bool TeclaNavegacion(int tecla, Qt::KeyboardModifiers mods) override;
};
