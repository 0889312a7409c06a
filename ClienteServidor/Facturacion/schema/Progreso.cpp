/*
 * Holds one process-wide Progreso, created lazily as a recorder and replaceable by instala;
 * VentanaProgreso sends each call to whatever is installed at that moment.
 */
#include "ClienteServidor/Facturacion/schema/Progreso.h"

namespace esquema {

namespace {

std::unique_ptr<Progreso>& actual() {
    static std::unique_ptr<Progreso> p = std::make_unique<RegistroProgreso>();
    return p;
}

}  // namespace

Progreso& Progreso::instancia() { return *actual(); }

void Progreso::instala(std::unique_ptr<Progreso> progreso) {
    // A null argument installs a fresh recorder, so instancia never dereferences null; the
    // previous one is destroyed here.
    actual() = progreso ? std::move(progreso) : std::make_unique<RegistroProgreso>();
}

RegistroProgreso* RegistroProgreso::instalado() { return dynamic_cast<RegistroProgreso*>(&instancia()); }

void RegistroProgreso::Abre(const QString& titulo, int maximo) {
    Ventana v;
    v.titulo = titulo;
    v.maximo = maximo;
    ventanas.push_back(v);
}

void RegistroProgreso::PonTexto(const QString& texto) {
    // Texts sent while no window was opened are dropped.
    if (!ventanas.empty()) ventanas.back().textos << texto;
}

// With maximo 3 and five calls, posicion ends at 3 and avances at 5.
void RegistroProgreso::Avanza() {
    if (ventanas.empty()) return;
    Ventana& v = ventanas.back();
    ++v.avances;
    if (v.posicion < v.maximo) ++v.posicion;
}

// Only the latest window is marked closed; nothing is removed from the list.
void RegistroProgreso::Cierra() {
    if (!ventanas.empty()) ventanas.back().abierta = false;
}

VentanaProgreso::VentanaProgreso(const QString& titulo, int maximo) { Progreso::instancia().Abre(titulo, maximo); }

// Cierra goes to the instance in force at destruction, not necessarily the one that got Abre.
VentanaProgreso::~VentanaProgreso() { Progreso::instancia().Cierra(); }

}  // namespace esquema
