// The bills window's filter dialog (Tesoreria Filtro). Its fields and lists become the list's
// statement through FiltroTesoreria; Procesar keeps the user's values for next time, builds the
// statement and closes with OK, Cerrar (Escape) closes changing nothing. The treasury window's
// preset listings open it already filled.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ExpedientesRiesgo.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/FiltroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "IBObjetos/core/ComponentesEntrada.h"

class QPushButton;
class QStackedWidget;
class TIBEditGet;
class TIBXComboGet;

class THTESORERIAFILTRO : public QDialog {
    Q_OBJECT
public:
    explicit THTESORERIAFILTRO(QWidget* parent = nullptr);

    // Set by "Pendiente Negociar": only bills whose document is received or needs none.
    bool SoloDocumentosRecibidos = false;
    // What the select takes from outside the dialog.
    QString Periodo, PagareAdelantado;
    double SaldoBanco = 0;
    // The select built by "Procesar".
    TSeleccionTesoreria Seleccion;

    TIBEditGet *EFechaD, *EFechaH, *ECodigoD, *ECodigoH, *EFacturaD, *EFacturaH, *EImporteD, *EImporteH,
        *EObservaciones, *EVencimientoD, *EVencimientoH, *ERemesaD, *ERemesaH, *ETesoreriaD, *ETesoreriaH,
        *EFechaRemesaD, *EFechaRemesaH, *EFechaCobroPagoD, *EFechaCobroPagoH;
    TIBXComboGet *COrden, *CCobrosPagos, *CCobradoPagado, *CContabilizado, *CEmiteRecibe, *CDocEmitido, *CFormaPago,
        *CMedioPago, *CReferenciaCliente;
    QPushButton *BProcesar, *BCerrar;
    // The two pages, tabs hidden: the bills and the customer risk files.
    QStackedWidget* PFiltro = nullptr;
    QWidget *TabTesoreria = nullptr, *TabRiesgoCliente = nullptr;
    TIBEditGet *ERExpedienteD, *ERExpedienteH, *ERFacturaD, *ERFacturaH, *ERFechaFacturaD, *ERFechaFacturaH,
        *ERClienteD, *ERClienteH, *ERVtoFacturaD, *ERVtoFacturaH, *ERVto1D, *ERVto1H, *ERVto2D, *ERVto2H,
        *ERFechaReembolsoD, *ERFechaReembolsoH, *ERBanco;
    QPushButton *BProcesarRiesgo, *BCerrarRiesgo;

    // Searches of Ctrl+B; tests answer them.
    BuscadorGeneral Busca;
    std::function<bool()> AbreFecha;

    // A list's item by its text; false when it has none such.
    static bool Elige(TIBXComboGet* Lista, const QString& Texto);
    // The fields as typed.
    TFiltroTesoreria Filtro() const;
    // Builds the select; false (the user told) when a field cannot be read.
    bool MontaFiltro();
    void BProcesarClick();

    // The customer-risk page, for the risk files window. Its "Procesar" leaves the files of the
    // ranges selected on the treasury module's risk files dataset and closes with OK.
    Q_INVOKABLE void MuestraRiesgoCliente();
    TFiltroRiesgo FiltroRiesgo() const;
    void BProcesarRiesgoClick();

protected:
    bool eventFilter(QObject* Objeto, QEvent* e) override;

private:
    core::ComponentesFormulario Componentes() const;
    core::ComponentesFormulario ComponentesRiesgo() const;
    void CreaPaginaRiesgo();
    void RecuperaFiltros();
    void GuardaFiltros();
    void LlenaListas();
    void BuscaCuenta(TIBEditGet* Campo, TIBEditGet* Hasta);
    void BuscaFecha(TIBEditGet* Campo);
    void BuscaReferencia();

    std::vector<qint32> formasPago_;  // the codes beside the names, from the second item on
    std::optional<qint32> referencia_;
};

// What the bills window keeps of its last filter for the listings.
struct THTESORERIA::EstadoFiltro {
    TSeleccionTesoreria Seleccion;
};
