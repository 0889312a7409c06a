// The lot listings form: the sales lines whose lot was produced, the purchase and sales lines with
// a lot, the margin per article, a bar's takings by part of the day, the units per expiry date and
// the materials per lot produced. Its page tabs are hidden; the menu puts it into one mode, which
// shows one page. The listings themselves are ListadosLotes'; this form gathers the fields.
#pragma once

#include <QDialog>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/stock/ListadosLotes.h"
#include "ClienteServidor/Facturacion/stock/CamposListadosStock.h"

class IBQReportGet;
class QLabel;
class TIBBoton;
class TIBEditGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBXComboGet;

class TLCONTROLLOTES : public QDialog {
    Q_OBJECT
public:
    explicit TLCONTROLLOTES(QWidget* parent = nullptr);
    ~TLCONTROLLOTES() override;

    QLabel* Etiqueta;
    TIBMenuCombo* MCListadoControlLotes;
    TIBPaginaControlGet* PListadoControlLotes;
    QWidget *TabControlLotes, *TabRendimiento, *TabRendimientoCafeteria, *TabCaducidad, *TabResumenLotes;

    // Lot control.
    TIBEditGet *EArticuloD, *EArticuloH, *ECodigoClienteD, *ECodigoClienteH, *EFechaVentasD, *EFechaVentasH, *ELoteD,
        *ELoteH, *ECodigoProveedorD, *ECodigoProveedorH, *ELoteProveedorD, *ELoteProveedorH, *EFechaComprasD,
        *EFechaComprasH;
    TIBXComboGet *COrigen, *COrden;
    TIBBoton *FBProcesar, *FBCerrar;
    // Yield.
    TIBEditGet *RArticuloD, *RArticuloH, *RFamiliaD, *RFamiliaH, *RFechaD, *RFechaH, *RClienteD, *RClienteH,
        *RProveedorD, *RProveedorH;
    TIBXComboGet* ROrden;
    TIBBoton *BRProcesar, *BRCerrar;
    // Cafeteria yield.
    TIBEditGet *EFechaRendimientoHorasD, *EFechaRendimientoHorasH;
    TIBBoton *BProcesarRendimientoHoras, *BCerrarRendimientoHoras;
    // Expiry dates.
    TIBEditGet *FArticuloD, *FArticuloH, *FFEchaD, *FFechaH, *FFamiliaD, *FFamiliaH;
    TIBXComboGet* FOrden;
    TIBBoton *BProcesarCaducidad, *BCerrarCaducidad;
    // Lot summary.
    TIBEditGet *RSProductoD, *RSProductoH, *RSLoteD, *RSLoteH, *RSFechaD, *RSFechaH, *RSMaterialD, *RSMaterialH;
    TIBBoton *BResumenLotes, *BCerrarResumenLotes;

    // The searches, date picker and output choice this form opens; tests put their own.
    CamposListadosStock::Ventanas Ventanas;
    // The purchases-only lot listing, which the serial-number pages bring; nothing until they do.
    std::function<void()> ListaSoloCompras;

    Q_INVOKABLE void ModoControlLotes();
    Q_INVOKABLE void ModoRendimiento();
    Q_INVOKABLE void ModoRendimientoCafeteria();
    Q_INVOKABLE void ModoCaducidad();
    Q_INVOKABLE void ModoResumenLotes();
    // The serial-number and phytosanitary pages (TLCONTROLLOTESSeries.cpp).
    class PaginaNumerosSerie* TabNumerosSerie = nullptr;
    class PaginaFitosanitarias* TabFitosanitarias = nullptr;
    Q_INVOKABLE void ModoNumerosSerie();
    Q_INVOKABLE void ModoFitosanitarias();

    // What the pages hold.
    ListadosLotes::TFiltroControl FiltroControl() const;
    ListadosLotes::TFiltroRendimiento FiltroRendimiento() const;
    ListadosLotes::TFiltroCaducidad FiltroCaducidad() const;
    ListadosLotes::TFiltroResumen FiltroResumen() const;

    void FormCreate();
    void FBProcesarClick();
    void ListaLotesProduccion();
    void ListaLotesComprasVentas();
    void ListaResumenProduccion() {}  // what it should print is not settled
    void BRProcesarClick();
    void BProcesarRendimientoHorasClick();
    void BProcesarCaducidadClick();
    void BResumenLotesClick();

private:
    QWidget* CreaPaginaControl();
    QWidget* CreaPaginaRendimiento();
    QWidget* CreaPaginaCafeteria();
    QWidget* CreaPaginaCaducidad();
    QWidget* CreaPaginaResumen();
    void PreparaSeriesFitosanitarias();
    // One listing command: Prepara fills it, the output is the user's.
    void Lista(const char* Nombre, const std::function<void(IBQReportGet&)>& Prepara);
    void Modo(QWidget* Pagina, const QString& Titulo, const QString& Rotulo, const QString& Entrada, QWidget* Foco);
};
