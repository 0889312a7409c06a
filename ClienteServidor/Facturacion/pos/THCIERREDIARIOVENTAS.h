// The daily sales closing: the day to close, the pending tickets, the day's tickets turned into
// invoices, the cash count of the till, its printout, the day's statistics and the cash and sales
// reports.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/ArqueoCaja.h"
#include "ClienteServidor/Facturacion/negocio/EstadisticaCierre.h"

class QCalendarWidget;
class QDateEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TIBEditGet;

class THCIERREDIARIOVENTAS : public QDialog {
    Q_OBJECT
public:
    explicit THCIERREDIARIOVENTAS(QWidget* parent = nullptr);
    ~THCIERREDIARIOVENTAS() override;

    // ---- window, day's documents, invoicing, statistics, reports (cierre)
    // ---- (end)
    // ---- cash count, closing printout (cierre-caja)
    // The cash-count, statistics and payments pages, laid into the window's pages by ColocaPaginasCaja.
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
    // BCalculaVentas.Tag: 1 protects an invoiced day's count against recalculation.
    int BCalculaVentasTag = 0;
    QTableWidget* BResumenArticulos = nullptr;
    QPushButton* BCierreEstadistica = nullptr;
    QCalendarWidget* CalendarioPagos = nullptr;
    int CalendarioPagosTag = 0;  // 1: opened for counter payments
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
    void CargaPagosDia();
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

    // ---- private: window, day's documents, statistics, reports (cierre)
    // ---- (end)
    // ---- private: cash count, closing printout (cierre-caja)
    QWidget* CreaPaginaCuadre();
    QWidget* CreaPaginaEstadistica();
    QWidget* CreaPaginaPagos();
    void ColocaPaginasCaja();
    void MuestraPaginaCaja(QWidget* Pagina);
    void VuelveGeneral(bool RecargaPendientes);
    ParametrosArqueo ParametrosCaja() const;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
    std::array<double, 5> bases_{}, ivas_{};
    std::vector<FilaEstadisticaArticulo> estadistica_;
    std::vector<PagoBanco> pagos_;
    QTabWidget* paginasCaja_ = nullptr;
    // ---- (end)
};
