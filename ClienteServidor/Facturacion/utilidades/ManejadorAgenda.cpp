/*
 * The agenda's appointment store. It owns every appointment through a vector of unique pointers.
 * Each change to the held set, each store attempt and each Avisa emits Cambiado, and the views
 * repaint on it. Loading and storing go through the two callbacks the owner sets. Without
 * AlGrabarCita every store fails and leaves the appointment marked as changed.
 */
#include "ClienteServidor/Facturacion/utilidades/ManejadorAgenda.h"

#include <QUuid>
#include <algorithm>

ManejadorAgenda::ManejadorAgenda(QObject* parent) : QObject(parent) {}

ManejadorAgenda::~ManejadorAgenda() = default;

void ManejadorAgenda::CargaLote() {
    // An unset callback still signals, so the views repaint with what is already held.
    if (AlCargarLote) AlCargarLote(*this);
    emit Cambiado();
}

CitaAgenda* ManejadorAgenda::Busca(const QString& Identificador) const {
    for (const auto& c : citas_)
        if (c->Identificador == Identificador) return c.get();
    return nullptr;
}

std::unique_ptr<CitaAgenda> ManejadorAgenda::Crea() {
    auto cita = std::make_unique<CitaAgenda>();
    // 22 characters: the column holds 25, and the key is shared by every user's appointments.
    cita->Identificador = QString::fromLatin1(
        QUuid::createUuid().toRfc4122().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    return cita;
}

CitaAgenda& ManejadorAgenda::Anade(std::unique_ptr<CitaAgenda> Cita) {
    citas_.push_back(std::move(Cita));
    // The reference stays valid while the appointment is held, because a growing vector moves only
    // the pointer.
    CitaAgenda& c = *citas_.back();
    emit Cambiado();
    return c;
}

void ManejadorAgenda::Quita(const QString& Identificador) {
    // Every appointment with that identifier goes; when none is found no signal is sent.
    const auto fin =
        std::remove_if(citas_.begin(), citas_.end(), [&](const auto& c) { return c->Identificador == Identificador; });
    if (fin == citas_.end()) return;
    citas_.erase(fin, citas_.end());
    emit Cambiado();
}

void ManejadorAgenda::Vacia() {
    citas_.clear();
    emit Cambiado();
}

bool ManejadorAgenda::Graba(CitaAgenda& Cita) {
    const bool grabada = AlGrabarCita && AlGrabarCita(Cita);
    // A failed store sets the mark even on an appointment that had none.
    Cita.Modificada = !grabada;
    emit Cambiado();
    return grabada;
}

void ManejadorAgenda::GrabaPendientes() {
    for (const auto& c : citas_)
        if (c->Modificada) Graba(*c);
}

std::vector<const CitaAgenda*> ManejadorAgenda::DelDia(const QString& Agenda, const QDate& Dia) const {
    std::vector<const CitaAgenda*> r;
    for (const auto& c : citas_) {
        if (c->Agenda != Agenda) continue;
        const QDate desde = c->Inicio.date();
        // An end earlier than the start counts as the start's day. Start 3 March and end 5 March
        // is listed on the 3rd, 4th and 5th.
        const QDate hasta = std::max(desde, c->Fin.date());
        if (desde <= Dia && Dia <= hasta) r.push_back(c.get());
    }
    // The stable sort keeps appointments with equal starts in the order they are held.
    std::stable_sort(r.begin(), r.end(),
                     [](const CitaAgenda* a, const CitaAgenda* b) { return a->Inicio < b->Inicio; });
    return r;
}
