/*
 * Builds a tab with a document number field, a due date field and an OK button. OK checks the
 * date, copies both texts into DMFactu's VencimientoBusqueda and TextoBusqueda, then accepts the
 * window, so the opener finds them there only after an accepted close.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaDocumento.h"

#include <QGridLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"

// Column 0 keeps at least 100 pixels as a left margin and column 2 takes the spare width. Row 2
// stretches so the button sits at the bottom right. The tab order runs number, due date, OK.
PestanaDocumento::PestanaDocumento(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    auto* g = new QGridLayout(this);
    g->setColumnMinimumWidth(0, 100);
    g->setColumnStretch(2, 1);
    EDocumento = new TIBEditGet(this, tpSinPicture, QStringLiteral("Número "));
    EDocumento->setObjectName(QStringLiteral("EDocumento"));
    EDocumento->setMinimumWidth(200);
    EVencimiento = new TIBEditGet(this, tpFecha6, QStringLiteral("Vencimiento"));
    EVencimiento->setObjectName(QStringLiteral("EVencimiento"));
    EVencimiento->setFixedWidth(90);
    BOk = new TIBBoton(this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->PonATipoBoton(tbOk);
    BOk->setMinimumSize(90, 30);
    g->addWidget(EDocumento, 0, 1, 1, 2);
    g->addWidget(EVencimiento, 1, 1, Qt::AlignLeft);
    g->setRowStretch(2, 1);
    g->addWidget(BOk, 3, 2, Qt::AlignRight);
    setTabOrder(EDocumento, EVencimiento);
    setTabOrder(EVencimiento, BOk);
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
}

void PestanaDocumento::BOkClick() {
    // A due date that is no date would reach the bill: the field's own warning, and it stays.
    if (!EVencimiento->ValidaFecha()) {
        EVencimiento->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Formatting comes after the check and before the copy, so only a valid date is formatted and
    // the copied text is the formatted one.
    EVencimiento->FormateaTexto();
    DMFactu().VencimientoBusqueda = EVencimiento->text();
    DMFactu().TextoBusqueda = EDocumento->text();
    Forma().accept();
}
