/*
 * Builds a bold heading label 1.4 times its default font size, with the given object name.
 */
#include "IBObjetos/ui/EtiquetaCabecera.h"

#include <QFont>
#include <QLabel>

QLabel* EtiquetaCabecera(QWidget* padre, const QString& texto, const char* nombre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    l->setFont(f);
    return l;
}
