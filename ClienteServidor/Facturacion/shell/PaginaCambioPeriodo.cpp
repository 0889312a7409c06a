/*
 * Builds the period page: a query grid whose SELECCION cells are painted by DibujaMarca, above a
 * row holding the previous and next period buttons and an optional middle control. PeriodosVecinos
 * later updates those buttons. The returned struct keeps the grid and both buttons so the form can
 * pass them to PeriodosVecinos.
 */
#include "ClienteServidor/Facturacion/shell/PaginaCambioPeriodo.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "IBObjetos/ui/BotonFormulario.h"

void DibujaMarca(TIBGridGet* Lista, QPainter* Pintor, const QRect& r, const QStyleOptionViewItem& e,
                 const std::function<bool(qint64 Marca)>& DeOtroUsuario) {
    // Empty or non-numeric text parses as 0 and is drawn as an unticked box. Text " 42 " parses to
    // 42, which DeOtroUsuario then judges.
    const qint64 valor = e.index.data().toString().trimmed().toLongLong();
    if (valor != 0 && DeOtroUsuario(valor)) {
        QStyleOptionViewItem fondo(e);
        // With the text cleared, only the item background is painted, so the cell shows blank.
        fondo.text.clear();
        Lista->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &fondo, Pintor, Lista);
        return;
    }
    Lista->DibujaCasilla(Pintor, r, e, valor != 0);
}

TPaginaCambioPeriodo CreaPaginaCambioPeriodo(QWidget* Pagina, FuenteDatos* Fuente, const ColumnasConsulta& Columnas,
                                             const std::function<bool(qint64 Marca)>& DeOtroUsuario,
                                             const QString& Anterior, const QString& Siguiente,
                                             const std::function<QWidget*(QWidget* Pagina)>& Medio) {
    TPaginaCambioPeriodo p;
    TIBGridGet* g = RejillaConsulta(Pagina, "BAlbaranesReubicar", Fuente, Columnas);
    p.Lista = g;
    g->OnDrawColumnCell = [g, DeOtroUsuario](QObject*, QPainter* pintor, const QRect& r, int, TColumn* c,
                                             const QStyleOptionViewItem& e) {
        // The name is compared in upper case, so a field named Seleccion also gets the mark
        // drawing.
        if (c && c->FieldName.toUpper() == QLatin1String("SELECCION"))
            DibujaMarca(g, pintor, r, e, DeOtroUsuario);
        else
            g->DibujoDefectoCelda(pintor, e, e.index);
    };
    p.Anterior = BotonFormulario(Pagina, "BAnteriorPeriodo", Anterior);
    p.Siguiente = BotonFormulario(Pagina, "BSiguientePeriodo", Siguiente);
    for (QPushButton* b : {p.Anterior, p.Siguiente}) b->setMinimumSize(120, 34);

    auto* botones = new QHBoxLayout;
    botones->addWidget(p.Anterior);
    botones->addStretch(1);
    // Without Medio, a single stretch separates the two buttons.
    if (Medio) {
        botones->addWidget(Medio(Pagina));
        botones->addStretch(1);
    }
    botones->addWidget(p.Siguiente);
    auto* l = new QVBoxLayout(Pagina);
    l->addWidget(g, 1);
    l->addLayout(botones);
    return p;
}

void PeriodosVecinos(QPushButton* BAnterior, QPushButton* BSiguiente, const QString& Anterior, const QString& Siguiente) {
    BAnterior->setText(Anterior);
    BSiguiente->setText(Siguiente);
    BAnterior->setEnabled(!Anterior.isEmpty());
    BSiguiente->setEnabled(!Siguiente.isEmpty());
}
