// The daily sales closing: the day to close, the pending tickets, the day's tickets turned into
// invoices, the cash count of the till, its printout, the day's statistics and the cash and sales
// reports.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/ArqueoCaja.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CierreDiarioVentas.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EstadisticaCierre.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionCierreCaja.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/InformesCierre.h"

class IBQReportFichaGet;
class IBQReportGet;
class QMenu;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TIBEditGet;
class TIBMenuCombo;

// The payments calendar; its Tag is 1 when the window was opened for counter payments, which the
// main window's menu step sets by name.
class TCalendarioPagos : public QCalendarWidget {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    using QCalendarWidget::QCalendarWidget;
    int Tag = 0;
};

class THCIERREDIARIOVENTAS : public QDialog {
    Q_OBJECT
public:
    explicit THCIERREDIARIOVENTAS(QWidget* parent = nullptr);
    ~THCIERREDIARIOVENTAS() override;

    // ---- window, day's documents, invoicing, statistics, reports (cierre)
    // The page control and its five pages; the cash-count area fills TabCuadreCaja,
    // TabEstadisticaDia and TabPagos. Tab headers are hidden: the window moves between pages on
    // its own.
    QTabWidget* PCierreDiarioFacturacion = nullptr;
    QWidget* TCierreGeneral = nullptr;
    QWidget* TabCuadreCaja = nullptr;
    QWidget* TPendientesCierre = nullptr;
    QWidget* TabEstadisticaDia = nullptr;
    QWidget* TabPagos = nullptr;

    QLabel* LCabecera = nullptr;
    TIBMenuCombo* MCCierreDiarioFacturacion = nullptr;
    QDateEdit* DiaCierre = nullptr;
    QDateEdit* DiaListado = nullptr;
    QLabel* EtiFecha = nullptr;
    QTableWidget* BCabVentas = nullptr;
    QPushButton *BCierreDiaAnterior = nullptr, *BPagosDiaAnterior = nullptr, *BListarCaja = nullptr,
                *BCuadreCaja = nullptr, *BEstadisticaDia = nullptr, *BSalir = nullptr;

    void FormCreate();
    Q_INVOKABLE void CargaPendientesCierre();
    // The settings of the invoicing, from the program-wide values.
    static TAjustesCierre AjustesCierre();
    // The warning given at opening when the closing day is not today (empty: none).
    QString AvisoFecha;
    // The outcome of the last invoicing, one entry per invoice.
    std::vector<TFacturaDiaria> FacturasCreadas;
    // The day's tickets up to "dd/mm" turned into invoices; the outcome of each invoice.
    std::vector<TFacturaDiaria> FacturaTicketsHasta(const QString& Dia);
    void CierraFacturasSucursal(const QString& Dia);
    void SerieFacturaAlmacen(int Almacen);
    void BCierreDiaAnteriorClick();
    void BListarCajaClick();
    // "Pagos del Día": the payments page on the invoicing day.
    void BPagosDiaAnteriorClick();
    void DiaListadoChange();
    void DiaCierreChange();
    // Menu combo actions.
    void PCierreGeneralExecute();
    void CuadreCajaExecute();
    void DocumentosPendientesdeCierreExecute();
    // The one-character series of the invoices being created, and the ticket day in progress.
    QString SerieFactura;
    QDate DiaTicket;
    // ---- the sales and cash reports
    // The output dialog of each report (tests choose a PDF); false when cancelled.
    std::function<bool(IBQReportGet&)> EligeSalida;
    std::function<bool(IBQReportFichaGet&)> EligeSalidaFicha;
    // The data the reports read of the program, for the day given.
    static TDatosInformeCierre DatosInforme(const QDate& Dia, int Caja);
    // The summary of the listing day by the configuration; false when it had nothing to print.
    bool ResumenVentas(InformesCierre::Resumen Tipo);
    // The cash-count page's reports of a count day and till: "Caja Laser" with the count's
    // figures, "Sólo Facturas", and "Detalle Caja" (after CalculaCajaDetalle, the count's own
    // computation, when the page has set it).
    void CuadreCajaLaser(const QDate& Dia, int Caja, const FiguraArqueo& Cuadre);
    void SoloFacturas(const QDate& Dia, int Caja);
    void DetalleCaja(const QDate& Dia, int Caja);
    std::function<void()> CalculaCajaDetalle;
    // The pending tickets shown in the grid.
    const std::vector<TPendienteCierre>& Pendientes() const { return pendientes_; }
    // ---- (end)
    // ---- cash count, closing printout (cierre-caja)
    // The cash-count, statistics and payments pages, laid into TabCuadreCaja, TabEstadisticaDia
    // and TabPagos.
    QWidget *PaginaCuadreCaja = nullptr, *PaginaEstadisticaDia = nullptr, *PaginaPagos = nullptr;
    QDateEdit* CalendarioArqueo = nullptr;
    // E1Centimo ... E500Euro, in the order of ArqueoCaja::kValores.
    std::array<TIBEditGet*, kMonedasArqueo> EMonedas{};
    TIBEditGet *ETotalCaja = nullptr, *ETotalVentas = nullptr, *ENumeroTickets = nullptr, *ENumeroPrendas = nullptr,
               *EVentasCaja = nullptr, *EVentasTarjetas = nullptr, *EVentasChequeGourmet = nullptr,
               *EVentasCredito = nullptr, *EAcuenta = nullptr, *ECreditosCobradosEfectivo = nullptr,
               *ECreditosCobradosTarjeta = nullptr, *EPagos = nullptr, *ESaldoInicialCaja = nullptr,
               *EDebeCaja = nullptr, *EQuedaCaja = nullptr, *EDescuadre = nullptr, *EImporteRetirado = nullptr,
               *EDiaSiguiente = nullptr;
    QPushButton *BCalculaVentas = nullptr, *BRetiraImporte = nullptr, *BitBtn2 = nullptr, *SBCajaLaser = nullptr,
                *SBSalida = nullptr;
    // "Laser Caja"'s menu: "Caja Laser", "Detalle Caja", "Sólo Facturas" of the count day and till.
    QMenu* MLaser = nullptr;
    // The company lines of the printout's header, read when the window is made.
    EmpresaCierre DatosEmpresa;
    // BCalculaVentas.Tag: 1 protects an invoiced day's count against recalculation.
    int BCalculaVentasTag = 0;
    QTableWidget* BResumenArticulos = nullptr;
    QPushButton* BCierreEstadistica = nullptr;
    TCalendarioPagos* CalendarioPagos = nullptr;
    QTableWidget* BGPagos = nullptr;
    TIBEditGet *EConceptoPago = nullptr, *EImportePago = nullptr;
    QPushButton *BNuevoPago = nullptr, *BBorraPago = nullptr, *BVolver = nullptr;
    double TotalAlmuerzo = 0, TotalComida = 0, TotalCena = 0;
    // THCIERREDIARIOVENTAS.PuertoImpresora: the current printer's port; none known gives "LPT1:".
    std::function<QString()> PuertoImpresora;
    // The recalculation key's prompt; a test answers it. Cancelled: no text.
    std::function<std::optional<QString>(const QString& Titulo, const QString& Pregunta)> PideClaveRecalculo;

    void TotalArqueo();
    void CargaCaja();
    void CalculaCaja();
    Q_INVOKABLE void CargaPagosDia();
    void CargaDatosEmpresa();
    void SBCajaLaserClick();
    void CalendarioArqueoChange();
    void BCalculaVentasClick();
    void BRetiraImporteClick();
    void EImporteRetiradoEnter();
    void SBSalidaClick();
    void BitBtn2Click();
    void ImprimeCuadreCaja();
    void EstadisticaArticulos();
    void TotalesComidas();
    void BEstadisticaDiaClick();
    void BCuadreCajaClick();
    void BNuevoPagoClick();
    void BBorraPagoClick();
    // The page's boxes as figures, and back.
    FiguraArqueo Figura() const;
    void MuestraFigura(const FiguraArqueo& F);
    // The five base and VAT pairs of the last computation.
    const std::array<double, 5>& BasesIva() const { return bases_; }
    const std::array<double, 5>& IvasIva() const { return ivas_; }
    // The day statistics' rows as shown.
    const std::vector<FilaEstadisticaArticulo>& FilasEstadistica() const { return estadistica_; }
    const std::vector<PagoBanco>& PagosMostrados() const { return pagos_; }
    // ---- (end)

private:
    // The cash-count pages, built by their own area, called from the constructor.
    void MontaPaginasCaja();

protected:
    // ---- keys (cierre)
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;
    // ---- (end)

private:

    // ---- private: window, day's documents, statistics, reports (cierre)
    void CreaGeneral();
    void PonCaptions();
    std::vector<TPendienteCierre> pendientes_;
    void CierraConEscape();
    // ---- (end)
    // ---- private: cash count, closing printout (cierre-caja)
    QWidget* CreaPaginaCuadre();
    QWidget* CreaPaginaEstadistica();
    QWidget* CreaPaginaPagos();
    void ColocaPaginasCaja();
    void VuelveGeneral(bool RecargaPendientes);
    ParametrosArqueo ParametrosCaja() const;
    // Enter in the count boxes and the withdrawn amount; true when the key was used up.
    bool TeclaCaja(QObject* Objeto, QEvent* Evento);
    std::array<double, 5> bases_{}, ivas_{};
    std::vector<FilaEstadisticaArticulo> estadistica_;
    std::vector<PagoBanco> pagos_;
    // ---- (end)
};
