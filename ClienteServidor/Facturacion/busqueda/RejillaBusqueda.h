// The result grid of the generic search: a line grid over one dataset of the search, whose
// navigation keys turn the pages of the keyset pager it is linked to, so that a search over a
// large table reads one page at a time. It only reads: whole rows are selected, nothing is edited.
#pragma once

#include <QStringList>
#include <map>

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

class RejillaBusqueda : public TIBGridGet {
    Q_OBJECT
public:
    explicit RejillaBusqueda(QWidget* parent = nullptr);

    // The dataset's last open went through the pager (else the moves stay inside what was read).
    bool Paginada = false;
    // Fields whose columns were designed without a width: AjustaAnchos sizes them.
    QStringList CamposAjustables;

    // Every fitted column as wide as its title and the texts of the rows read so far (within
    // bounds); the columns with a designed width keep it, and so does a fitted column whose width
    // was changed since (by the user or a saved layout).
    void AjustaAnchos();
    // A grid designed without columns shows every field of its dataset, each fitted.
    void ColumnasDeConjunto();

    // The widest a fitted column gets, so that one long name does not push the rest away.
    static constexpr int AnchoMaximo = 360;

protected:
    bool TeclaNavegacion(int tecla, Qt::KeyboardModifiers mods) override;

private:
    bool sinColumnas_ = false;  // the columns came from the dataset
    // The width each fitted column was last given; by column, since a field may have two.
    std::map<const TColumn*, int> ajustados_;
};
