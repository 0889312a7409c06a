#include "ClienteServidor/Facturacion/shell/MarcoHub.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "IBObjetos/ui/BotonesBarra.h"
#include "IBObjetos/ui/TIBNavegador.h"

MarcoHub MarcoHub::Crea(QWidget* hub, const char* navegador, const QString& titulo, int anchoTitulo) {
    MarcoHub m;
    m.hub = hub;
    m.raiz = new QVBoxLayout(hub);
    m.raiz->setContentsMargins(2, 2, 2, 0);
    m.raiz->setSpacing(2);
    m.fila = new QHBoxLayout;
    m.fila->setSpacing(4);
    m.navegador = new TIBNavegador(hub);
    m.navegador->setObjectName(QLatin1String(navegador));
    m.fila->addWidget(m.navegador);
    m.etiqueta = TituloBarra(hub, titulo, "Etiqueta");
    m.etiqueta->setMinimumWidth(anchoTitulo);
    m.fila->addWidget(m.etiqueta);
    return m;
}

QToolButton* MarcoHub::Boton(const char* nombre, const QString& pista, QStyle::StandardPixmap dibujo) const {
    return BotonBarra(hub, fila, nombre, pista, dibujo);
}
