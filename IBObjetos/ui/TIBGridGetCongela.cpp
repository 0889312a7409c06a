// Freezing the line grid's picture while a form reworks its dataset: the grid shows a still
// copy of itself and is detached from its data source until it thaws.
#include "IBObjetos/ui/TIBGridGet.h"

#include <QLabel>
#include <QPixmap>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/db/DataSet.h"

namespace {

// One frozen picture for the whole program, and the grid it covers.
QPointer<QLabel> gImagen;
QPointer<TIBGridGet> gCongelado;

}  // namespace

bool TIBGridGet::Congelado() const { return gCongelado == this && gImagen; }

void TIBGridGet::Congela() {
    // Only one grid is frozen at a time; the one frozen before gets its data back rather than
    // staying detached for good.
    if (gCongelado && gCongelado != this) gCongelado->Descongela();
    const QPixmap copia = grab();
    if (!Congelado()) {
        gImagen = new QLabel(this);
        gCongelado = this;
        FuenteCongelada = DataSource();
        SetDataSource(nullptr);
    }
    gImagen->setGeometry(0, 0, width(), height());
    gImagen->setPixmap(copia);
    gImagen->show();
    gImagen->raise();
}

void TIBGridGet::Descongela() {
    if (!Congelado()) return;
    SetDataSource(FuenteCongelada);
    FuenteCongelada = nullptr;
    gImagen->hide();
    delete gImagen.data();
    gCongelado = nullptr;
}
