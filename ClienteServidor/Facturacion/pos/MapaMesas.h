// The table map of a bar or restaurant touch station (the page "TabMesas" of the counter screen):
// one page of PMesas per room and a hidden bar page, on them one placed object per table coloured by
// the state of its work lines with its diners in the middle; a touch chooses a table, asks its
// diners or takes a pending change of table there. In configuration mode the tables are moved,
// resized, made, renamed, reshaped, deleted and stored. The reads and writes are the services'
// (DisposicionMesas, MesasTactil, ComensalesMesa); what a chosen table does to the open ticket is
// the screen's, through the calls below.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/DisposicionMesas.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/MesasTactil.h"

class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TIBObjetoUbicacion;
namespace fb {
class Attachment;
}

struct TOpcionesMapa {
    int NumeroSalas = 1;  // NumeroSalasCV; empty or 0 is 1
    int NumeroMesas = 10; // NumeroMesasCV; empty or 0 is 10
    bool ComensalesTPV = false;
    int Caja = 0;         // CajaUsuario
    static TOpcionesMapa De(const QString& NumeroSalasCV, const QString& NumeroMesasCV, const QString& ComensalesTPV,
                            int Caja);
};

class MapaMesas : public QWidget {
    Q_OBJECT
public:
    MapaMesas(fb::Attachment& db, const TOpcionesMapa& opciones, QWidget* parent = nullptr);
    ~MapaMesas() override;

    // The state colours ($BBGGRR of the system as Qt colours).
    static QColor ColorEstado(EstadoMesa e);
    // A room page's caption: "Sala  Nº  " and its number from 1.
    static QString CaptionSala(int n);

    // ---- what the screen gives the map
    // The table n chosen in normal mode: it becomes the current table and is opened.
    std::function<void(int Mesa, const QString& Etiqueta)> AbreMesa;
    // The bar view armed (BarraPagina >= 0): after the table's kitchen lines are on the bar page.
    std::function<void(int Mesa)> VerBarra;
    // "Devuelve MensajePDA": the reply to the handheld's pending request of the table so labelled.
    std::function<void(const QString& Etiqueta)> DevuelveMensaje;
    // The diners of a table, offered d; none when the window was left without a number.
    std::function<std::optional<double>(int d)> PideComensales;
    // The new name of a table (the on-screen keyboard); none when cancelled.
    std::function<std::optional<QString>(const QString& actual)> PideNombre;
    // A picture chosen for a table (not used: the table is only repainted); false when cancelled.
    std::function<bool()> PideDibujo;

    // ---- state
    QTabWidget* PMesas = nullptr;
    std::vector<QWidget*> PaginasSalas;
    int PaginaMostrador = 0;      // the bar page's position (NumeroSalas + 2)
    std::vector<TIBObjetoUbicacion*> Mesas;  // positions 1..NumeroMesas (0 unused); null: empty
    int MesaSeleccionada = 0;
    bool Configurando = false;    // PMesas' Tag
    bool PideComensalesSiguiente = false;  // SBComensales' Tag
    int BarraPagina = -1;         // SBBarra's Tag
    int CambioMesaPendiente = 0;  // 0 none; 9999 asked; then the table to move from (99999: the bar)
    int TarifaActiva = 1;

    QToolButton *SPActivaConfiguracion = nullptr, *SPCreaNuevaMesa = nullptr, *SPGuardaMesas = nullptr,
                *SPBorraMesas = nullptr, *SPCambiarNombreMesa = nullptr, *SPCambiarDibujo = nullptr,
                *SPEstiloMesa = nullptr, *SBComensales = nullptr, *SPCambiarTarifa = nullptr, *SBBarra = nullptr;
    // The bar page: the unserved lines of the table touched in the bar view, and its two buttons.
    QTableWidget* BLineasBarra = nullptr;
    QWidget* PPanelBarra = nullptr;
    QPushButton *BDevuelveMensajePDA = nullptr, *BPosponeMensaje = nullptr;
    int MesaBarra = 0;  // the table the bar page shows

    // ---- operations
    void CargaMesas();
    QWidget* BuscaSala(const QString& caption) const;
    // Every table, or only the one given; one transaction. A failure throws.
    void GuardaMesas(TIBObjetoUbicacion* una = nullptr);
    void CreaMesa();
    void EligeMesa(TIBObjetoUbicacion* mesa);
    void SeleccionaMesa(TIBObjetoUbicacion* mesa);
    void PintaEstadoMesas();
    void RefrescaMesa(int n);
    TIBObjetoUbicacion* MesaNumero(int n) const;  // first table of that number
    static int Numero(const TIBObjetoUbicacion* m);
    TMesaDispuesta Disposicion(const TIBObjetoUbicacion* m) const;
    TIBObjetoUbicacion* Seleccionada() const;

    // ---- handlers (each catches once and shows the system's box)
    void SPActivaConfiguracionClick();
    void SPCreaNuevaMesaClick();
    void SPGuardaMesasClick();
    void SPBorraMesasClick();
    void SPCambiarNombreMesaClick();
    void SPCambiarDibujoClick();
    void SPEstiloMesaClick();
    void SBComensalesClick();
    void SBBarraClick();
    // The table's unserved lines onto the bar page.
    void CargaLineasCocina(int Mesa);
    void BDevuelveMensajePDAClick();
    void BPosponeMensajeClick();
    void BorrarComensalesdeTodaslasMesas();
    // The tariff button with the ticket's hour and the station's night hour.
    void SPCambiarTarifaClick(int Hora, int HoraNocturna);

private:
    TIBObjetoUbicacion* NuevaMesa(QWidget* sala);
    void ConectaClick(TIBObjetoUbicacion* m);
    bool EnConfiguracion();
    void Falla(const QString& que, const std::exception& e);

    fb::Attachment& db_;
    TOpcionesMapa opciones_;
};
