// The rules of the agents card without its window: the number on leaving its field, the save of
// the agent, the agents list reopened when the card closes, the agent's special prices (their
// rows, the article check, the copy of agent 1's prices) and the agent's photograph. Each refusal
// has told the user already when it returns.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "IBObjetos/db/Value.h"

class TDMFactu;
class TDMProcesos;
class TIBDataGet;

class ReglasRepresentantes {
public:
    enum class Resultado { Grabado, FaltaDenominacion, FaltaCodigo, FalloBaseDatos };
    enum class ResultadoTarifa { Generada, NoDisponible, Cancelada, Fallo };

    // The picture kind of the agents' photographs in the picture store.
    static const QString TipoFoto;

    ReglasRepresentantes(TDMFactu& dm, TDMProcesos& procesos, TIBDataGet& representantes, TIBDataGet& precios);

    // The agent row is a new one.
    bool Insertando() const;
    // The number the row holds; 0 when none.
    qint32 Numero() const;

    // Leaving the number field of a new agent: a number that reads as 0 becomes the next free one;
    // a positive number of an existing agent is told ("Representante ya Existe ...") and gives false.
    bool SalidaCodigo();

    // The save: the checks, a new agent from the typed number on under the first free number, an
    // existing one written back, in one transaction; EnteroBusqueda takes the number saved. A
    // refusal or a failure leaves the row as the card had it, still being inserted or edited.
    Resultado Graba();
    // The number of the last save; 0 before one.
    qint32 Guardado() const { return guardado_; }

    // The card closes: the row cancelled unless browsing, the special prices' open work rolled
    // back, and the agents list reopened from TDMFactu's RepresentanteActual on, its page boundary
    // remembered and, when a save was made, the saved agent made current.
    void Cierra();

    // ---- Special prices of the agent.
    // The agent's rows opened; refused ("Opción NO DISPONIBLE ...") while the agent is new.
    bool AbrePrecios();
    // Agent 1's special prices copied to this agent under new keys, all or none; refused for a new
    // agent and for agent 1, and asked first. The agent's rows are open afterwards.
    ResultadoTarifa GeneraTarifa();
    // The statement of the article column's quick search: visible current articles whose code or
    // name holds the typed text.
    static QStringList SelectArticulos();
    // The name of an article that exists, is visible and is not obsolete; nothing otherwise. A
    // failed read throws.
    std::optional<QString> Articulo(const QString& codigo);
    // Posts the special-price row being typed: a new row takes a new key, and the row is this
    // agent's; its article must hold, else "Error en Articulo ..." and false, nothing posted.
    // Database errors pass to the caller.
    bool GrabaPrecio();

    // ---- Photograph ("FotoRepres", the agent number as description).
    // The stored photograph of the agent, or a pending one of a new agent; a null image when none.
    QImage Foto();
    // A chosen file becomes the agent's photograph; a new agent keeps it until its save, which
    // stores it under the number saved. False (told) when it cannot be stored.
    bool PonFoto(const QString& fichero);
    // The photograph goes (a new agent's pending one only).
    bool BorraFoto();

private:
    struct Desaparecido {};
    void PonFila(bool alta, qint32 numero, const std::vector<std::pair<QString, fb::Value>>& valores);
    void Reposiciona();
    QString DescripcionFoto() const;

    TDMFactu& dm_;
    TDMProcesos& procesos_;
    TIBDataGet& representantes_;
    TIBDataGet& precios_;
    qint32 guardado_ = 0;
    QString fotoPendiente_;  // the file chosen for a new agent
};
