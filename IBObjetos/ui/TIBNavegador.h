// The record navigator bar of the maintenance and document forms: ten flat picture buttons and a
// few shortcut keys that only fire events; the form's handlers move the dataset, search, insert,
// edit, print or delete. A button whose event the form leaves unassigned is disabled at load.
#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <array>

#include "IBObjetos/ui/EventosUI.h"

class FuenteDatos;
class QToolButton;

class TIBNavegador : public QFrame {
    Q_OBJECT
public:
    explicit TIBNavegador(QWidget* parent = nullptr);
    ~TIBNavegador() override;

    // Events, fired only when assigned.
    TNotifyEvent AlBuscar;
    TNotifyEvent AlFiltrar;
    TNotifyEvent AlRefrescar;
    TNotifyEvent AlInsertar;
    TNotifyEvent AlEditar;
    TNotifyEvent AlImprimir;
    TNotifyEvent AlBorrar;
    TNotifyEvent AlPrimero;
    TNotifyEvent AlAnterior;
    TNotifyEvent AlSiguiente;
    TNotifyEvent AlUltimo;
    TNotifyEvent AlDesHacerFiltro;
    TNotifyEvent AlAcabarEdicion;
    TNotifyEvent AlAcabarInsercion;
    TNotifyEvent AlAcotar;

    // The buttons, left to right.
    enum Boton {
        bnPrimero, bnAnterior, bnSiguiente, bnUltimo, bnBuscar,
        bnRefrescar, bnNuevo, bnModificar, bnImprimir, bnBorrar
    };
    static constexpr int NumeroBotones = 10;
    QToolButton* Boton(int b) const { return botones_[static_cast<size_t>(b)]; }

    // Once the form has assigned its events: disables the buttons whose event is unassigned.
    // Runs by itself before the first show when the form has not called it.
    void Loaded();

    // The form's key handler (key preview): the key is set to 0 when a shortcut matched, even when
    // its event is unassigned. The control is not used.
    void ProcesaTecla(int& key, Qt::KeyboardModifiers shift, QWidget* control = nullptr);
    // Key preview for a form: every key press meant for a widget of that window passes through
    // ProcesaTecla first, and a handled key goes no further.
    void VistaPreviaTeclas(QWidget* formulario);

    // For forms that want their buttons to follow a dataset: first and prior off on the first
    // record, next and last off on the last, all four off on an empty or closed dataset; new off
    // on a closed or read-only one, modify and delete off without a record to act on (modify also
    // while editing). A button whose event is unassigned stays off whatever the dataset does.
    // Null: the buttons go back to what their events say.
    void SigueA(FuenteDatos* fuente);
    void ActualizaBotones();

    void Refresca();
    void Anterior(QObject* sender = nullptr);   // sender null: the navigator
    void Siguiente(QObject* sender = nullptr);
    void Edita(QObject* sender);

    // The folder of the buttons' picture files, which an installation may fill to replace them.
    static QString CarpetaDibujos();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void Crea();
    void Inserta(QObject* sender);
    void Modificacion(QObject* sender);
    static void Lanza(const TNotifyEvent& e, QObject* sender) {
        if (e) e(sender);
    }
    bool Asignado(int boton) const;
    bool SegunDatos(int boton);  // what the followed dataset allows

    std::array<QToolButton*, NumeroBotones> botones_{};
    QFrame* arriba_ = nullptr;  // edge lines
    QFrame* abajo_ = nullptr;
    bool cargado_ = false;
    QPointer<QWidget> formulario_;
    QPointer<FuenteDatos> fuente_;
};
