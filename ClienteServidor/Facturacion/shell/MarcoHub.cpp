/*
 * Builds the top of a hub's column. Crea puts the navigator and its caption in a row, which the
 * hub fills and ends itself; Boton appends speed buttons to that row. Barra adds the status bar at
 * the foot of the column, with a clock that ticks once a second. The MarcoHub that Crea returns
 * only holds pointers into the hub's own layouts and widgets.
 */
#include "ClienteServidor/Facturacion/shell/MarcoHub.h"

#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/ui/BotonesBarra.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {
constexpr int kPasoReloj = 1000;  // ms
}  // namespace

MarcoHub MarcoHub::Crea(QWidget* hub, const char* navegador, const QString& titulo, int anchoTitulo) {
    MarcoHub m;
    m.hub = hub;
    m.raiz = new QVBoxLayout(hub);
    // There is no bottom margin, so the status bar sits on the hub's lower edge.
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

QStatusBar* MarcoHub::Barra(QList<QLabel*>& paneles) const {
    auto* barra = new QStatusBar(hub);
    barra->setObjectName(QStringLiteral("Barra"));
    barra->setSizeGripEnabled(false);
    const struct {
        int ancho;
        const char* texto;
    } disposicion[] = {{1, ""}, {250, ""}, {35, "Nivel"}, {100, ""}, {55, "Usuario"}, {100, ""}, {50, ""}};
    // The panels are appended, so earlier entries of paneles stay, and primero marks where these
    // seven begin.
    const qsizetype primero = paneles.size();
    for (const auto& p : disposicion) {
        auto* l = new QLabel(QString::fromUtf8(p.texto), barra);
        l->setMinimumWidth(p.ancho);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Only panels at least 100 wide stretch: the 250 panel and the two 100 panels share the
        // spare width, and the rest keep their size.
        barra->addWidget(l, p.ancho >= 100 ? 1 : 0);
        paneles << l;
    }
    raiz->addWidget(barra);
    // The clock panel keeps time while the hub is open, not only the moment it was made.
    auto* reloj = new QTimer(barra);
    reloj->setObjectName(QStringLiteral("RelojBarra"));
    reloj->setInterval(kPasoReloj);
    // The clock is the second panel of this bar, and it shows the second text that
    // PintaBarraEstado paints.
    QLabel* hora = paneles[primero + 1];
    QObject::connect(reloj, &QTimer::timeout, hora, [hora, reloj] {
        try {
            QStringList textos;
            DMFactu().PintaBarraEstado(textos);
            hora->setText(textos.value(1));
        } catch (const std::exception& e) {
            // Only the clock: it stops, once, rather than failing every second.
            reloj->stop();
            qCWarning(lcShell, "La hora de la barra de estado no se pudo pintar: %s", e.what());
        }
    });
    reloj->start();
    return barra;
}
