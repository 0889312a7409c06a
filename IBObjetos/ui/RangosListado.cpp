/*
 * Builds listing pages from tables of FilaRango. MontaRangos turns each range row into two bounds
 * made by Campo, which are stored in the form's members through Limite and given their roles,
 * their Ajusta and one shared search. A lone control spans the two bound columns instead. Widgets
 * are collected in the order they are made, then chained into the tab order through the page's
 * buttons. The other helpers fill bounds from a search, write picked dates and lay out a listing's
 * head and process menu. The date picker's choice reaches the form through Entorno's shared
 * FechaBusqueda.
 */
#include "IBObjetos/ui/RangosListado.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

namespace montaje {

FilaRango FilaControl(const QString& Titulo, QWidget* Control) {
    FilaRango f;
    f.Titulo = Titulo;
    f.Control = Control;
    return f;
}

FilaRango Textos(const QString& Titulo, Limite Desde, Limite Hasta, const OpcionesCampo& Opciones, const QString& Fin,
                 BuscaRango Busca) {
    FilaRango f;
    f.Titulo = Titulo;
    f.Desde = Desde;
    f.Hasta = Hasta;
    f.Opciones = Opciones;
    f.Busca = std::move(Busca);
    if (!Fin.isEmpty())
        f.Ajusta = [Fin](TIBEditGet* e, bool EsHasta) {
            if (EsHasta)
                e->OnExit = [e, Fin](QObject*) {
                    if (e->text().trimmed().isEmpty()) e->setText(Fin);
                };
        };
    return f;
}

int MontaRangos(QWidget* Padre, QGridLayout* g, int Primera, const std::vector<FilaRango>& Filas,
                std::initializer_list<QWidget*> Siguen) {
    std::vector<QWidget*> orden;
    int n = Primera;
    for (const FilaRango& f : Filas) {
        if (f.Control) {
            // The lone control spans columns 1 and 2 and still joins the tab order.
            Fila(g, n++, f.Titulo, f.Control, nullptr, true);
            orden.push_back(f.Control);
            continue;
        }
        TIBEditGet* limites[2] = {};
        for (int i = 0; i < 2; ++i) {
            const Limite& l = i == 0 ? f.Desde : f.Hasta;
            // Each bound gets a copy, so setting the role of one bound leaves the row's options
            // intact.
            OpcionesCampo o = f.Opciones;
            if (f.ConPeticion) o.Peticion(i == 0 ? tpDesde : tpHasta);
            limites[i] = Campo(Padre, l.Nombre, f.Picture, o);
            // Ajusta runs after Campo, so it sees a field that is already configured.
            if (f.Ajusta) f.Ajusta(limites[i], i == 1);
            // A Limite without a member pointer just leaves the bound unstored.
            if (l.Campo) *l.Campo = limites[i];
            orden.push_back(limites[i]);
        }
        TIBEditGet *desde = limites[0], *hasta = limites[1];
        if (f.Busca)
            for (TIBEditGet* e : limites)
                e->AlBuscar = [busca = f.Busca, desde, hasta, e](QObject*) { busca(desde, hasta, e); };
        Fila(g, n++, f.Titulo, desde, hasta);
    }
    // The page's buttons follow the last row in the tab order.
    orden.insert(orden.end(), Siguen.begin(), Siguen.end());
    OrdenTabulacion(orden);
    // Example: from row 1 with three rows, this returns 4.
    return n;
}

QGridLayout* PaginaEnMarco(QWidget* Pagina, const QString& Marco, std::initializer_list<QWidget*> Botones,
                           bool DesdeHasta) {
    auto* marco = new QGroupBox(Marco, Pagina);
    auto* g = new QGridLayout(marco);
    if (DesdeHasta) {
        g->setHorizontalSpacing(12);
        g->addWidget(new QLabel(QStringLiteral("Desde"), marco), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Hasta"), marco), 0, 2);
    }
    // Column 3 takes the spare width, so the bounds keep their own widths.
    g->setColumnStretch(3, 1);
    auto* l = new QVBoxLayout(Pagina);
    l->addWidget(marco);
    l->addStretch(1);
    l->addLayout(montaje::Botones(Botones));
    return g;
}

void OrdenTabulacion(const std::vector<QWidget*>& Orden) {
    // Links each widget to the next; a list of fewer than two widgets sets nothing.
    for (size_t i = 1; i < Orden.size(); ++i) QWidget::setTabOrder(Orden[i - 1], Orden[i]);
}

BuscaRango BuscaFecha(const std::function<bool()>& Abre, std::function<QString(TIBEditGet* Campo)> Texto) {
    // Abre is the form's member: a test may put its own after the form is built.
    return [&Abre, Texto = std::move(Texto)](TIBEditGet*, TIBEditGet*, TIBEditGet* Campo) {
        // An empty Abre counts as no date chosen.
        if (Abre && Abre()) Campo->setText(Texto(Campo));
        Campo->selectAll();
    };
}

void PonBuscado(TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo, const QString& Codigo) {
    // A search from the "from" bound fills both bounds; one from the "to" bound fills only that
    // bound.
    if (Campo == Desde) Desde->setText(Codigo);
    Hasta->setText(Codigo);
    Campo->selectAll();
}

QString FechaBuscada(const QString& DiaMes, const QString& Anio) {
    // Only the first four characters of DiaMes are used; any characters after them are dropped.
    QString t = DiaMes.left(2) + QLatin1Char('/') + DiaMes.mid(2, 2);
    if (!Anio.isEmpty()) t += QLatin1Char('/') + Anio;
    return t;
}

QAction* AccionListado(QWidget* Formulario, const char* Nombre, const QString& Texto, std::function<void()> Ejecuta) {
    auto* a = new QAction(Texto, Formulario);
    if (Nombre) a->setObjectName(QString::fromLatin1(Nombre));
    Formulario->addAction(a);
    // The form is the connection's context, so the connection ends when the form is destroyed.
    QObject::connect(a, &QAction::triggered, Formulario, [e = std::move(Ejecuta)] { e(); });
    return a;
}

TIBMenuCombo* MenuListado(QWidget* Formulario, const char* Nombre, const QString& Etiqueta, const QStringList& Items,
                          int AnchoMinimo) {
    auto* m = new TIBMenuCombo(Formulario);
    m->setObjectName(QString::fromLatin1(Nombre));
    m->Etiqueta = Etiqueta;
    m->ActionList = Formulario;
    m->Items = Items;
    m->setMinimumWidth(AnchoMinimo);
    // Loaded runs last, after the label, the action source and the items are set.
    m->Loaded();
    return m;
}

void CabeceraListado(QWidget* Formulario, QWidget* Titulo, QWidget* Menu, QWidget* Paginas) {
    auto* raiz = new QVBoxLayout(Formulario);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(Titulo);
    cabeza->addStretch(1);
    cabeza->addWidget(Menu);
    raiz->addLayout(cabeza);
    // The stretch factor gives the pages all the height the head does not take.
    raiz->addWidget(Paginas, 1);
}

std::function<bool()> EligeDiaMes(QWidget* Padre) {
    return [Padre] {
        THBUSCARFECHA picker(Padre);
        // Clearing it first stops a leftover choice from being read as new; only a four-character
        // result counts as a day and month.
        Entorno().FechaBusqueda.clear();
        return picker.exec() == QDialog::Accepted && Entorno().FechaBusqueda.size() == 4;
    };
}

}  // namespace montaje
