// The progress window of the long schema runs (version adjustment, recompilation): a caption, a
// text, a maximum and a position. The runs talk to whatever is installed here; the window layer
// installs a real window at start, and without one a recorder keeps what would have been shown,
// which is also what tests read.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace esquema {

class Progreso {
public:
    virtual ~Progreso() = default;

    // Shows the window: caption, maximum, position 0, no cancel button; the hourglass cursor.
    virtual void Abre(const QString& titulo, int maximo) = 0;
    virtual void PonTexto(const QString& texto) = 0;
    // One step more; the bar stays full once the position reaches the maximum.
    virtual void Avanza() = 0;
    // Closes the window and sets the cursor back.
    virtual void Cierra() = 0;

    // The one in force; without one installed, a recorder.
    static Progreso& instancia();
    static void instala(std::unique_ptr<Progreso> progreso);
};

// Keeps every window opened, with the texts shown and the steps advanced.
class RegistroProgreso : public Progreso {
public:
    struct Ventana {
        QString titulo;
        int maximo = 0;
        int posicion = 0;   // what the bar shows: never above the maximum
        int avances = 0;    // every advance asked for
        QStringList textos; // in the order shown
        bool abierta = true;
    };

    void Abre(const QString& titulo, int maximo) override;
    void PonTexto(const QString& texto) override;
    void Avanza() override;
    void Cierra() override;

    std::vector<Ventana> ventanas;
    void limpia() { ventanas.clear(); }
    // The recorder in force, or nullptr when another kind is installed.
    static RegistroProgreso* instalado();
};

// Opens a window for a scope and closes it however the scope ends.
class VentanaProgreso {
public:
    VentanaProgreso(const QString& titulo, int maximo);
    ~VentanaProgreso();
    VentanaProgreso(const VentanaProgreso&) = delete;
    VentanaProgreso& operator=(const VentanaProgreso&) = delete;

    void PonTexto(const QString& texto) { Progreso::instancia().PonTexto(texto); }
    void Avanza() { Progreso::instancia().Avanza(); }
};

}  // namespace esquema
