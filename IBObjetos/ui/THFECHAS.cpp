/*
 * Runs the from/to date dialog. Ok fills empty fields with the first and last day of the working
 * year, checks both dates, adds the slashes and, for six-figure dates, requires both to lie in the
 * working year. Only then does it store the pair in EntornoUI and accept. done empties the pair on
 * any other close.
 */
#include "IBObjetos/ui/THFECHAS.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"

namespace {

// A date of the field's shape that exists on the calendar.
bool FechaCorrecta(const QString& texto, TTipoPicture picture) {
    // Slashes are removed before counting, so "15/03/24" gives "150324", six figures for tpFecha6.
    // tpFecha4 must give four. The original text and the bare figures are each checked.
    QString t = texto;
    t.remove(u'/');
    const int largo = picture == tpFecha4 ? 4 : 6;
    return t.size() == largo && TIBFunciones::EsFecha(texto) && THBUSCARFECHA::EsFechaReal(t);
}

}  // namespace

THFECHAS::THFECHAS(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Fechas"));
    auto* titulo = new QLabel(QStringLiteral("Fechas"), this);
    EFechaD = new TIBEditGet(this, tpFecha6, QStringLiteral("Desde"), tpDesde);
    EFechaD->setObjectName(QStringLiteral("EFechaD"));
    EFechaH = new TIBEditGet(this, tpFecha6, QStringLiteral("Hasta"), tpHasta);
    EFechaH->setObjectName(QStringLiteral("EFechaH"));
    auto* ok = new TIBBoton(this);
    ok->setText(QStringLiteral("Ok"));
    ok->setObjectName(QStringLiteral("BOk"));
    BOk = ok;

    // The captions sit left of their fields, so the rows leave them room.
    auto fila = [this](QWidget* campo) {
        auto* f = new QHBoxLayout;
        f->addSpacing(60);
        f->addWidget(campo);
        f->addStretch();
        return f;
    };
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(titulo);
    capas->addLayout(fila(EFechaD));
    capas->addLayout(fila(EFechaH));
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(BOk);
    capas->addLayout(pie);

    connect(BOk, &QPushButton::clicked, this, &THFECHAS::BOkClick);
}

void THFECHAS::PonTipoPicture(TTipoPicture picture) {
    EFechaD->CambiaPicture(picture);
    EFechaH->CambiaPicture(picture);
}

void THFECHAS::BOkClick() {
    // A working year of "2024" gives "24", so an empty from field becomes "01/01/24" and an empty
    // to field becomes "31/12/24".
    const QString yy = Entorno().AnioTrabajo().mid(2, 2);
    const bool corta = EFechaD->TipoPicture == tpFecha4;
    if (EFechaD->text().trimmed().isEmpty())
        EFechaD->setText(corta ? QStringLiteral("01/01") : QStringLiteral("01/01/") + yy);
    if (EFechaH->text().trimmed().isEmpty())
        EFechaH->setText(EFechaH->TipoPicture == tpFecha4 ? QStringLiteral("31/12")
                                                          : QStringLiteral("31/12/") + yy);

    const bool desdeBien = FechaCorrecta(EFechaD->text(), EFechaD->TipoPicture);
    const bool hastaBien = FechaCorrecta(EFechaH->text(), EFechaH->TipoPicture);
    if (!desdeBien || !hastaBien) {
        TIBFunciones::MensajeAviso(QStringLiteral("Fecha No Valida ..."));
        (desdeBien ? EFechaH : EFechaD)->setFocus(Qt::OtherFocusReason);
        return;
    }
    EFechaD->setText(TIBFunciones::PonBarrasFecha(EFechaD->text()));
    EFechaH->setText(TIBFunciones::PonBarrasFecha(EFechaH->text()));

    // After PonBarrasFecha the text reads dd/mm/yy, so mid(6, 2) is the year. The check runs only
    // when both fields use six figures.
    if (EFechaD->TipoPicture == tpFecha6 && EFechaH->TipoPicture == tpFecha6 &&
        (EFechaD->text().mid(6, 2) != yy || EFechaH->text().mid(6, 2) != yy)) {
        TIBFunciones::MensajeAviso(QStringLiteral("Periodo Incorrecto ..."));
        return;
    }
    Entorno().FechaDesdeBusqueda = EFechaD->text();
    Entorno().FechaHastaBusqueda = EFechaH->text();
    accept();
}

void THFECHAS::done(int resultado) {
    // An accepted close comes only after BOkClick has stored both dates, so every other close
    // empties them.
    if (resultado != QDialog::Accepted) {
        Entorno().FechaDesdeBusqueda.clear();
        Entorno().FechaHastaBusqueda.clear();
    }
    QDialog::done(resultado);
}
