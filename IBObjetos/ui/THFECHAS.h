// The from/to date dialog: two date fields that, confirmed with "Ok", hand their dates back
// through EntornoUI (FechaDesdeBusqueda, FechaHastaBusqueda). Empty fields take the first and
// last day of the working year; dates of six figures must lie in the working year. Any other way
// out empties both results.
#pragma once

#include <QDialog>

#include "IBObjetos/core/TipoPicture.h"

class QPushButton;
class TIBEditGet;

class THFECHAS : public QDialog {
    Q_OBJECT
public:
    explicit THFECHAS(QWidget* parent = nullptr);

    TIBEditGet* EFechaD;
    TIBEditGet* EFechaH;
    QPushButton* BOk;

    // Both fields to one date picture: tpFecha6 (the default) or tpFecha4 (day and month).
    void PonTipoPicture(TTipoPicture picture);
    void BOkClick();
    void done(int resultado) override;
};
