// The small modal search dialog that forms use for what the generic search does not cover: a
// query searched by a typed value (list), a month calendar (date), or strings the caller already
// holds (strings). The caller fills a TBuscar, prepares one variant, runs the dialog and reads
// the choice back with DevuelveResultado:
//     THBuscar h(this);
//     h.PreparaLista(b);
//     if (h.exec() == QDialog::Accepted) h.DevuelveResultado(b);
// The caller owns the dialog; DevuelveResultado does not free it.
#pragma once

#include <QDialog>
#include <array>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/ui/TBuscar.h"

class FuenteDatos;
class QCalendarWidget;
class QFrame;
class QHeaderView;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TIBBoton;
class TIBEditGet;
class TIBGet;
class TIBGridGet;
class TIBXComboGet;

class THBuscar : public QDialog {
    Q_OBJECT
public:
    explicit THBuscar(QWidget* parent = nullptr);
    ~THBuscar() override;

    void PreparaLista(const TBuscar& b);
    void PreparaFecha(const TBuscar& b);
    void PreparaCadenas(const TBuscar& b);
    // Copies the choice into the caller's record (an empty Resultado after a cancel).
    void DevuelveResultado(TBuscar& b);

    enum TVariante { vLista, vFecha, vCadenas };
    TVariante Variante() const { return variante_; }

    // Steps the controls run; public so that forms and tests can run them without typing.
    void CambiaEleccion();  // the choice combo's picture rule
    void Busca();           // list: the query of the chosen entry with the typed text
    void Filtra();          // strings: the rows that hold the typed text
    void MontaCabecera();   // the header above the grid shown

    // Components.
    QFrame* PSuperior = nullptr;
    QPushButton* BNuevo = nullptr;
    TIBXComboGet* CBuscar = nullptr;
    TIBEditGet* EBuscar = nullptr;
    QStackedWidget* PCBuscar = nullptr;
    QWidget* TSLista = nullptr;
    QWidget* TSFecha = nullptr;
    QWidget* TSCadenas = nullptr;
    QHeaderView* HDBuscar = nullptr;
    TIBGridGet* BBuscar = nullptr;
    QWidget* BPie = nullptr;
    std::array<TIBGet*, 6> EPie{};  // EPie01 to EPie06
    QCalendarWidget* MCFecha = nullptr;
    TIBEditGet* EFecha = nullptr;
    TIBBoton* BOk = nullptr;
    QHeaderView* HDCadenas = nullptr;
    QTableWidget* SGCadenas = nullptr;

    // The list variant's query, on its own transaction (declared first: it outlives the query).
    fb::Transaction TrBuscar;
    TIBDataGet FBuscar{nullptr, &TrBuscar};
    FuenteDatos* DSBuscar = nullptr;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void CreaComponentes();
    void BNuevoClick();
    void FechaAlEditor(const QDate& fecha);
    void PonSecciones(QHeaderView* h, const QStringList& titulos, const QList<int>& anchos);
    bool Dentro(QWidget* contenedor, QWidget* w) const;

    TBuscar registro_;
    TVariante variante_ = vLista;
    QStringList pictures_;
    QStringList campos_;
};
