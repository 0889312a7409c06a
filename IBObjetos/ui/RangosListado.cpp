#include "IBObjetos/ui/RangosListado.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

namespace montaje {

void PonBuscado(TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo, const QString& Codigo) {
    if (Campo == Desde) Desde->setText(Codigo);
    Hasta->setText(Codigo);
    Campo->selectAll();
}

QString FechaBuscada(const QString& DiaMes, const QString& Anio) {
    QString t = DiaMes.left(2) + QLatin1Char('/') + DiaMes.mid(2, 2);
    if (!Anio.isEmpty()) t += QLatin1Char('/') + Anio;
    return t;
}

TIBMenuCombo* MenuListado(QWidget* Formulario, const char* Nombre, const QString& Etiqueta, const QStringList& Items,
                          int AnchoMinimo) {
    auto* m = new TIBMenuCombo(Formulario);
    m->setObjectName(QString::fromLatin1(Nombre));
    m->Etiqueta = Etiqueta;
    m->ActionList = Formulario;
    m->Items = Items;
    m->setMinimumWidth(AnchoMinimo);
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
    raiz->addWidget(Paginas, 1);
}

std::function<bool()> EligeDiaMes(QWidget* Padre) {
    return [Padre] {
        THBUSCARFECHA picker(Padre);
        Entorno().FechaBusqueda.clear();
        return picker.exec() == QDialog::Accepted && Entorno().FechaBusqueda.size() == 4;
    };
}

}  // namespace montaje
