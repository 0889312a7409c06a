// The rules of the stored-files card without its window: the kind letter, a file's contents put
// into the row being edited, and the save of the row with its key, user, date and kind, after
// which the documents list starts at the saved row. Each refusal has told the user already.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class TDMProcesos;
class TIBDataGet;

class ReglasGraficos {
public:
    enum class Resultado { Grabado, FaltaDescripcion, FaltaCarpeta, Fallo };

    ReglasGraficos(TDMProcesos& procesos, TIBDataGet& graficos);

    // Kind of stored document: 0 word-processor ("W"), 1 spreadsheet ("X"), 2 SQL view ("Q").
    quint8 ModoGraficos = 0;
    // The letter of the kind; empty for any other kind.
    static QString Letra(quint8 modo);
    // The open-file dialog's default extension of the kind.
    static QString Extension(quint8 modo);
    // Whether a file can be loaded for the kind (SQL views are written from the hub).
    static bool AdmiteFichero(quint8 modo) { return modo != 2; }

    // The whole file into the contents of the row being edited; false (logged, nothing changed)
    // when it cannot be read or no row is being edited.
    bool CargaFichero(const QString& ruta);

    // The save: the two checks, then key, user, working date and kind, posted and committed in
    // one transaction, and the list reopened from the saved key. A refusal or a failed post leaves
    // the row being inserted or edited with what was typed.
    Resultado Graba();
    // The key of the last save; 0 before one.
    double Guardado() const { return guardado_; }

    // The documents list of the kind from the key given on, in folder, subfolder and key order:
    // the statement with its start marker set on the dataset, then prepara (the card's paging
    // source) or, without one, a plain open.
    void Reposiciona(double primario, const std::function<void()>& prepara = {});

private:
    TDMProcesos& procesos_;
    TIBDataGet& graficos_;
    double guardado_ = 0;
};
