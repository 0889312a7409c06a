/*
 * Lays out the shared change frame on a tab. The constructor builds a group box whose grid has two
 * bold headings in columns 1 and 2 of row 0, and a button row beneath it. Fila and FilaAncha fill
 * the grid from row 1 downwards, one row per call. Campo only creates a field inside the box,
 * which one of those two then places; Boton appends to the button row.
 */
#include "ClienteServidor/Facturacion/utilidades/MarcoCambio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"

MarcoCambio::MarcoCambio(QWidget* Pestana, const QString& Titulo, const QString& Columna1, const QString& Columna2) {
    auto* capa = new QVBoxLayout(Pestana);
    Grupo = new QGroupBox(Titulo, Pestana);
    rejilla_ = new QGridLayout(Grupo);
    // The origin fields' captions sit left of them, in the first column.
    rejilla_->setColumnMinimumWidth(0, 110);
    // Column 3 takes the spare width, so columns 1 and 2 keep the size of their fields.
    rejilla_->setColumnStretch(3, 1);
    rejilla_->setHorizontalSpacing(16);
    for (const auto& [texto, columna] : {std::pair{Columna1, 1}, {Columna2, 2}}) {
        auto* titulo = new QLabel(texto, Grupo);
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        rejilla_->addWidget(titulo, 0, columna);
    }
    capa->addWidget(Grupo);
    botones_ = new QHBoxLayout;
    // The stretch goes in first, which pushes every button to the right end.
    botones_->addStretch(1);
    capa->addLayout(botones_);
    // The closing stretch keeps the box and its buttons at the top of the tab.
    capa->addStretch(1);
}

void MarcoCambio::Fila(QWidget* Origen, QWidget* Destino) {
    // A null side leaves that cell empty, but the row still advances.
    if (Origen) rejilla_->addWidget(Origen, fila_, 1);
    if (Destino) rejilla_->addWidget(Destino, fila_, 2);
    ++fila_;
}

void MarcoCambio::FilaAncha(QWidget* Campo) {
    rejilla_->addWidget(Campo, fila_, 1, 1, 2);
    ++fila_;
}

TIBBoton* MarcoCambio::Boton(const char* Nombre, const QString& Texto) {
    // The buttons sit outside the box, so their parent is the tab that holds the box.
    auto* b = new TIBBoton(Grupo->parentWidget());
    b->setObjectName(QLatin1String(Nombre));
    b->setText(Texto);
    b->setMinimumSize(110, 32);
    botones_->addWidget(b);
    return b;
}

TIBBoton* MarcoCambio::BotonVolver() {
    TIBBoton* b = Boton("BVolver", QStringLiteral("Volver"));
    b->ModalResult = mrCancel;
    return b;
}

TIBEditGet* MarcoCambio::Campo(const char* Nombre, TTipoPicture Picture, const QString& Etiqueta, bool SoloLectura) {
    // Only created here; the field appears once Fila or FilaAncha puts it in the grid.
    auto* e = new TIBEditGet(Grupo, Picture, Etiqueta);
    e->setObjectName(QLatin1String(Nombre));
    e->setMinimumWidth(170);
    if (SoloLectura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}
