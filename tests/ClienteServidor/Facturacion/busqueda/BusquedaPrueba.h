// The generic search on a private copy of the template company: the window opened for a kind as a
// caller opens it (shown, activated, modal to the test only in name), driven by the keys a user
// presses, and its result read back. Suites built on it must be named Empresa* to get the copy.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "tests/support/ModulosPrueba.h"

class THBUSCARGENERAL;
class RejillaBusqueda;

namespace pruebas {

class ConBusqueda : public ConModulosEmpresa {
protected:
    void SetUp() override;     // the company and the modules; offscreen widgets
    void TearDown() override;  // a window still open is closed and freed first

    // TipoBusqueda := tipo, the window made, prepara run on it (IndiceBusqueda, the box...),
    // then shown and activated: the kind's tab is prepared and its first search has run.
    THBUSCARGENERAL& Abre(quint8 tipo, std::function<void(THBUSCARGENERAL&)> prepara = {});
    // The window (it must be open).
    THBUSCARGENERAL& Ventana();
    // Chooses the search field by its text and leaves the combo, then types the text into the
    // emptied box and leaves the box: the search runs as the user's would. A second search
    // window opened meanwhile (the journal's account search) is cancelled, unless the test
    // answers it with RespondeAnidada first.
    void Busca(const QString& campoTexto, const QString& texto);
    // The answer to the next search window opened from this one, which runs its own modal loop:
    // called once it is shown (choose a row with DevuelveRejilla, or press Escape on it).
    void RespondeAnidada(std::function<void(THBUSCARGENERAL&)> respuesta);
    // The grid of the current tab; null without one.
    RejillaBusqueda* RejillaActual();
    // The values of a field over the rows of the grid shown now (as the dataset holds them).
    QStringList Columna(const QString& campo);
    // Enter on that row of the grid shown now (0 the first of the page); the window's result,
    // 0 while the window stays open.
    int Elige(int fila);
    // Escape; the window's result.
    int Cancela();
    bool Abierta() const;
    // The result the window closed with; nothing while it is open.
    std::optional<int> Resultado() const { return resultado_; }
    // What the window's hooks had written of the row when it closed.
    const ResultadoBusqueda& Elegido() const { return elegido_; }
    // A statement on the company copy, committed (seeding rows).
    void Ejecuta(const QString& sql);
    // A key on the focused control of the window (or on the given widget).
    void Pulsa(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* destino = nullptr);

private:
    void VigilaAnidada();
    QPointer<THBUSCARGENERAL> ventana_;
    std::function<void(THBUSCARGENERAL&)> respuesta_;
    QObject* vigia_ = nullptr;  // the timer that watches for the nested window
    int esperas_ = 0;
    std::optional<int> resultado_;
    ResultadoBusqueda elegido_;
};

}  // namespace pruebas
