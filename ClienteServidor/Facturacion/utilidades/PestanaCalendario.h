// The calendar and agenda tab: for the day chosen, the hourly notes, the orders due that day and
// (outside the full edition) the week's unsettled bills; the provisioning list of the day's orders;
// and the user's appointments in day, week and month views, where they are made, moved, opened
// and deleted. The rules live in ReglasCalendario; this wires the controls to them.
#pragma once

#include <QDate>
#include <memory>

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class FuenteDatos;
class IBQReportGet;
class ManejadorAgenda;
class QCalendarWidget;
class QDateEdit;
class QToolButton;
class TIBDataGet;
class TIBGridGet;
class TIBNavegador;
class TIBPaginaControlGet;
class VistaDiaria;
class VistaMensual;
class VistaSemanal;
struct CitaAgenda;
namespace fb {
class Transaction;
}

class PestanaCalendario : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCalendario(THVARIOSFACTURACION& Forma);
    ~PestanaCalendario() override;

    // ---- Components under the system's names.
    TIBNavegador* NCalendario = nullptr;
    QDateEdit* CMiniCalendario = nullptr;
    QToolButton* BDiaAnterior = nullptr;   // "Previous Day"
    QToolButton* BDiaSiguiente = nullptr;  // "Next Day"
    TIBPaginaControlGet* PCalendario = nullptr;
    QWidget* ListaCalendario = nullptr;
    QWidget* Agenda = nullptr;
    QCalendarWidget* Calendario = nullptr;
    TIBPaginaControlGet* PListas = nullptr;
    QWidget* TabVencimientos = nullptr;
    QWidget* TabPendientes = nullptr;
    QWidget* TabAgenda = nullptr;
    TIBGridGet* BVencimientos = nullptr;
    TIBGridGet* BPendientes = nullptr;
    TIBGridGet* BAgenda = nullptr;
    TIBPaginaControlGet* PAgenda = nullptr;
    QWidget* TabCalendarios = nullptr;
    QWidget* TabDiaria = nullptr;
    QWidget* TabSemanal = nullptr;
    QWidget* TabMensual = nullptr;
    QCalendarWidget* Calendarios[3] = {};
    ManejadorAgenda* SManejador = nullptr;
    VistaDiaria* SDiario = nullptr;
    VistaSemanal* SSemanal = nullptr;
    VistaMensual* SMensual = nullptr;
    IBQReportGet* RAprovisionamiento = nullptr;  // made on the first print

    // The form's own lists: the day's pending orders and the week's due dates (null without the
    // data modules).
    TIBDataGet* QPendientes() const { return pendientes_.get(); }
    TIBDataGet* QVencimientos() const { return vencimientos_.get(); }

    // The day of Calendario.
    QDate Dia() const;
    // A day change: the calendars take the day, then the lists and the views load it.
    void CambiaDia(const QDate& Dia);

    // The loaders, for the day of Calendario.
    void PreparaAgendaDia();
    void CargaAgendaDia();
    void CargaPedidosPendientes();
    void CargaVencimientos();
    void SincronizaVistasAgenda();

    // The schedule manager's events: the user's appointments in one batch, and the store of one.
    void SManejadorLoadBatch();
    bool SManejadorPostAppt(const CitaAgenda& Cita);

    // The appointment window on the day view's selection, and the navigator's print and delete.
    void SDiarioDblClick();
    void ImprimeAprovisionamiento();
    void BorraCitaSeleccionada();

    // Only the day's schedule: the tabs of both pages hidden.
    void MuestraAgendaDiaria();

    bool Tecla(int Tecla, Qt::KeyboardModifiers Shift) override;
    void Activada() override;

private:
    void CreaControles();
    void CreaListas();
    void CreaAgenda();
    void Mueve(int Boton);
    IBQReportGet& Aprovisionamiento();
    bool HayModulos() const;
    void PonDiaCalendarios(const QDate& Dia);

    std::unique_ptr<fb::Transaction> trPendientes_;
    std::unique_ptr<fb::Transaction> trVencimientos_;
    std::unique_ptr<TIBDataGet> pendientes_;
    std::unique_ptr<TIBDataGet> vencimientos_;
    FuenteDatos* sPendientes_ = nullptr;
    FuenteDatos* sVencimientos_ = nullptr;
    FuenteDatos* sAgenda_ = nullptr;
    bool cambiando_ = false;
};
