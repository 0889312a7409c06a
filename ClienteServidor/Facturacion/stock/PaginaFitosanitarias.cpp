/*
 * Builds the phytosanitary page: eight range fields in pairs under a " Obligatorios " group with
 * "Desde"/"Hasta" column titles, and two buttons pushed to the right below a stretch. The page
 * holds no listing logic. Its two buttons only re-emit their clicks as the Procesar and Cerrar
 * signals, so the form that owns the page decides what runs and how it closes.
 */
#include "ClienteServidor/Facturacion/stock/PaginaFitosanitarias.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/stock/CamposSerieTerceros.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

using namespace CamposSerieTerceros;

PaginaFitosanitarias::PaginaFitosanitarias(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabFitosanitarias"));
    IBEditGet1 = Campo(this, "IBEditGet1", tpSinPicture, true);
    IBEditGet2 = Campo(this, "IBEditGet2", tpSinPicture, true);
    // Dates here use the six-digit date picture, unlike the eight-digit one of the serial-number
    // page.
    IBEditGet3 = Campo(this, "IBEditGet3", tpFecha6, false);
    IBEditGet4 = Campo(this, "IBEditGet4", tpFecha6, false);
    IBEditGet5 = Campo(this, "IBEditGet5", tpCliProInt, false);
    IBEditGet6 = Campo(this, "IBEditGet6", tpCliProInt, false);
    IBEditGet7 = Campo(this, "IBEditGet7", tpCliProInt, false);
    IBEditGet8 = Campo(this, "IBEditGet8", tpCliProInt, false);
    IBBoton1 = Boton(this, "IBBoton1", QStringLiteral("Procesar"));
    IBBoton5 = Boton(this, "IBBoton5", QStringLiteral("&Cerrar"));
    auto* obligatorios = new QGroupBox(QStringLiteral(" Obligatorios "), this);
    auto* g = new QGridLayout(obligatorios);
    g->addWidget(new QLabel(QStringLiteral("Desde")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta")), 0, 2);
    Fila(g, 1, QStringLiteral("Articulos"), IBEditGet1, IBEditGet2);
    Fila(g, 2, QStringLiteral("Fechas"), IBEditGet3, IBEditGet4);
    Fila(g, 3, QStringLiteral("Clientes"), IBEditGet5, IBEditGet6);
    Fila(g, 4, QStringLiteral("Proveedores"), IBEditGet7, IBEditGet8);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(IBBoton1);
    botones->addWidget(IBBoton5);
    auto* l = new QVBoxLayout(this);
    l->addWidget(obligatorios);
    l->addStretch(1);
    l->addLayout(botones);
    // Clicks are relayed as signals, so the page depends on nothing but its owner connecting them.
    connect(IBBoton1, &QPushButton::clicked, this, &PaginaFitosanitarias::Procesar);
    connect(IBBoton5, &QPushButton::clicked, this, &PaginaFitosanitarias::Cerrar);
}

void PaginaFitosanitarias::ModoFitosanitarias(QTabWidget* paginas, TIBMenuCombo* opciones) {
    // Entry 4 is chosen only when the options list holds at least five entries; a shorter list
    // keeps its current choice. Either pointer may be null and is then skipped.
    if (opciones && opciones->Lista()->count() > 4) opciones->Lista()->setCurrentIndex(4);
    if (paginas) paginas->setCurrentWidget(this);
}
