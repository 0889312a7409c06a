// What the record commands of the tables hub share: the switches they read, the caption of a
// card, the data source muted while a card is open and the guard that drops a row a card left
// pending.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

class FuenteDatos;
class TIBDataGet;

namespace comandostablas {

bool PantallaTactil();
bool EdicionCompleta();
// A card's caption through TDMFactu::MontaTitulo.
QString Titulo(const QString& texto);

// A record command's failure is shown as "Error en Tabla ...", never in silence.
inline shell::AvisoComando AvisoTabla() { return shell::AvisoComando(QStringLiteral("Error en Tabla ...")); }

// The page's data source stops notifying its grid while a card moves the dataset; at the end the
// grid reads the dataset again.
class FuenteMuda {
public:
    explicit FuenteMuda(FuenteDatos* fuente);
    ~FuenteMuda();
    FuenteMuda(const FuenteMuda&) = delete;
    FuenteMuda& operator=(const FuenteMuda&) = delete;

private:
    QPointer<FuenteDatos> fuente_;
    bool bloqueada_ = false;
};

// A row the card left inserting or editing is cancelled on the way out, so the shared dataset
// never stays half-way for the next command.
class FilaPendiente {
public:
    explicit FilaPendiente(TIBDataGet* conjunto) : conjunto_(conjunto) {}
    ~FilaPendiente();
    FilaPendiente(const FilaPendiente&) = delete;
    FilaPendiente& operator=(const FilaPendiente&) = delete;

private:
    TIBDataGet* conjunto_;
};

}  // namespace comandostablas
