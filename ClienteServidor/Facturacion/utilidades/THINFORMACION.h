// "Mantenimiento Informaciones": the information notes of people or firms an agent follows up,
// typed straight into a grid, with the note's text in the memo under it; filtered by number, date
// and agent, and listed with each note's address and text. Modal. The rules are in
// ReglasInformaciones; the form wires its controls to them.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/utilidades/ReglasInformaciones.h"
#include "IBObjetos/db/Value.h"

class FuenteDatos;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TIBBoton;
class TIBDataGet;
class TIBEditGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBPaginaControlGet;
class TIBXComboGet;

class THINFORMACION : public QDialog {
    Q_OBJECT
public:
    explicit THINFORMACION(QWidget* parent = nullptr);
    ~THINFORMACION() override;

    // The agent search of a zero code (the generic search on agents): the chosen row, nothing
    // on a cancel. Tests put their own.
    BuscadorGeneral BuscaComercial;

    TIBDataGet& Informacion() const;

    // Components.
    TIBNavegador* NInformacion = nullptr;
    QLabel* Etiqueta = nullptr;
    QToolButton* SBFiltro = nullptr;
    TIBMenuCombo* MCInformaciones = nullptr;
    TIBPaginaControlGet* PInformacion = nullptr;
    QWidget* TInformacion = nullptr;
    QWidget* TFiltroInformaciones = nullptr;
    TIBGridGet* BInformacion = nullptr;
    QLineEdit* EDenominacion = nullptr;
    QPlainTextEdit* MObservaciones = nullptr;
    TIBEditGet* EOrdenD = nullptr;
    TIBEditGet* EOrdenH = nullptr;
    TIBEditGet* EFechaD = nullptr;
    TIBEditGet* EFechaH = nullptr;
    TIBXComboGet* CComerciales = nullptr;
    TIBBoton* BProcesar = nullptr;
    TIBBoton* BVolver = nullptr;

    // 0 the full list, 1 the filtered one.
    quint8 Filtrado = 0;

    // Handlers, callable without the window on screen.
    void FormCreate();
    void CargaInformaciones();
    // False, with the user told, when a date limit is no date: nothing is reopened.
    bool FiltraInformaciones();
    void CargaComerciales();
    void MuestraFiltro();
    void BProcesarClick();
    void BVolverClick();
    void NInformacionAlRefrescar();
    void NInformacionAlDesHacerFiltro();
    void NInformacionAlImprimir();
    void BInformacionAlInsertar();
    void BInformacionAlCogerColumna(const QString& Campo);
    void BInformacionAlValidarCampo(const QString& Campo);
    // The row's key, date and note before it is posted; throws when the row is refused.
    void BInformacionAlPost();
    // The agent's name and, while browsing, the row's note in the memo.
    void SInformacionDataChange();
    void MObservacionesExit();
    // Escape, Enter, Delete, End and the navigator's keys; true when the key was taken.
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers shift);
    void FormClose();

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaLista();
    QWidget* CreaFiltro();
    void Pagina(QWidget* pagina, QWidget* foco);
    bool Editando() const;
    bool EnRejilla(const QWidget* w) const;
    void MuestraComercial();
    // The memo's text saved as the note of its row when it was changed; false, the user told and
    // the text kept, when it could not be.
    bool GuardaNotaPendiente();
    // The current row's note into the memo (the pending one saved first).
    void CargaNota();
    void VaciaNota();
    ReglasInformaciones::Filtro FiltroTecleado() const;

    FuenteDatos* SInformacion = nullptr;
    fb::Value notaDe_;                                   // the key of the row whose note the memo holds
    std::optional<ReglasInformaciones::Filtro> filtro_;  // the conditions of the filtered list
    bool listando_ = false;
    bool cerrada_ = false;
};

// Puts the form in the form registry under "THINFORMACION".
void RegistraTHINFORMACION();
