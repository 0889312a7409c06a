// The stored-files card "Manternimineto Gráficos": folder, subfolder and description of one row of
// the shared documents dataset, which the caller has put into insert or edit, and optionally the
// contents of a file; saved with a plain post. The rules are in ReglasGraficos.
#pragma once

#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/masters/FichaDialogo.h"

class QPushButton;
class ReglasGraficos;
class TIBBoton;
class TIBGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TPaginador;

class THGRAFICOS : public FichaDialogo {
    Q_OBJECT
    Q_PROPERTY(int ModoGraficos READ ModoGraficos WRITE PonModoGraficos)
public:
    explicit THGRAFICOS(QWidget* parent = nullptr);
    ~THGRAFICOS() override;

    ReglasGraficos& Reglas() const { return *reglas_; }

    // Kind of document: 0 word-processor, 1 spreadsheet, 2 SQL view; set by the caller.
    int ModoGraficos() const;
    void PonModoGraficos(int modo);

    // Picks the file to load (title, filter, default extension); empty: none. A file dialog by
    // default; tests put their own.
    std::function<QString(QWidget* padre, const QString& extension)> EligeFichero;

    // Components.
    TIBMenuCombo* MGraficos = nullptr;
    TIBGet* ECarpeta = nullptr;
    TIBGet* ESubCarpeta = nullptr;
    TIBPaginaControlGet* PGraficos = nullptr;
    QWidget* TDatos = nullptr;
    TIBBoton* BCargar = nullptr;
    TIBGet* EDescripcion = nullptr;
    TIBBoton* BGrabar = nullptr;
    TPaginador* SGraficos = nullptr;

    // Handlers, callable without the window on screen.
    void BCargarClick();
    void BGrabarClick();
    // The result of the last "Grabar": true once saved.
    bool Guardada() const { return guardada_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<ReglasGraficos> reglas_;
    bool guardada_ = false;
};
