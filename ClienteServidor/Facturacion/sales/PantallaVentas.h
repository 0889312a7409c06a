// What the parts of the sales document screen share: the state the form keeps, its widgets and the
// form's own routines that the header, line and command parts call. The form implements it; a
// test may implement it with just the grids it needs.
#pragma once

#include <QMap>
#include <QString>

#include "ClienteServidor/Facturacion/sales/PartesDocumento.h"
#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"

class FuenteDatos;
class QLabel;
class QToolButton;
class TIBGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBReportDocGet;

// The customer of the header as the screen keeps it after loading it.
struct TClienteDocumento {
    qint32 Codigo = 0;
    QString VerObservaciones;
    QString Obs1, Obs2, Obs3, Obs4;
    QString PermitirAlbaran;
    double Riesgo = 0;
    int Idioma = 0;  // 1 English, 2 French article names
    QString EMail, NotificaViaEMail;
    QString SubCoste;
    qint32 FormaPago = 0;
    QString MedioPago;
    int Tarifa = 0;
    QString LetraTarifa;  // trimmed first character of the customer's tariff ("R": agent prices)
    int FormatoFactura = 0, FormatoAlbaran = 0;
    int DtoComercial = 0;
    QString IvaReducido;  // of the header's customer reference
};

// The header's numbers as they were when its edit began.
struct TNumerosAnteriores {
    QString Albaran, Factura, Ticket, Cliente;
    double Cambio = 1;
};

// What the printer events and the print routine keep between runs.
struct TEstadoImpresion {
    int Formato = 0;
    bool Factura = false;  // the kind being printed: invoice, else delivery note
};

// The plain fields of the form.
struct EstadoVentas {
    QString CierreContable;  // "Si": accounting of the period closed
    QString SerieFacturaUsuario, SerieAlbaranUsuario;
    QString LotesAutoLV, LotesSuperLV;  // the user's lots switches
    bool ColorLV = false;
    QString CtaVentasUsuario;  // touch installations: replaces every line's counter-account
    QString SerieFacturaTPV, SerieTicketTPV, CuentaTPV;
    TNumerosAnteriores Anteriores;
    TClienteDocumento Cliente;
    ventas::TArticuloLinea Articulo;  // the last article read into a line
    int TarifaActual = 0;
    bool LineaNueva = false;  // the line state remembered before a line is posted
    bool ModoEstudiosActivo = false;
    bool NotaDeCargaActiva = false;
    TEstadoImpresion Impresion;
};

class PantallaVentas : public PartesDocumento {
public:
    EstadoVentas Estado;

    // The sales screen's own widgets; null where a test does without them.
    TIBNavegador* NDocumentos = nullptr;
    QToolButton *SBFiltarDocumentos = nullptr, *SBCobrarDocumento = nullptr, *SPObservaciones = nullptr,
                *SBBuscarReferencias = nullptr, *SBInsertar = nullptr;
    QFrame* PCabVentas = nullptr;
    TIBGridGet* BCabVentas = nullptr;
    QWidget *TRecibos = nullptr, *TabNaviera = nullptr;
    TIBGridGet* BLinVentas = nullptr;
    TIBGet *EDenominacionArticulo = nullptr, *ETextoLinea = nullptr, *EActuales = nullptr, *EMinimos = nullptr;
    // The footer fields by field name in upper case ("IMPORTES", "BASE0", "TOTALES", "LIQUIDO", ...)
    // and their labels by the same names.
    QMap<QString, TIBGet*> CamposPie;
    QMap<QString, QLabel*> EtiquetasPie;
    TIBGridGet* BRecibos = nullptr;
    TIBMenuCombo* MCAlbaranesFacturas = nullptr;
    TIBReportDocGet* RDocumento = nullptr;

    // Data sources of the data module's datasets.
    FuenteDatos *SCabVentas = nullptr, *SLinVentas = nullptr, *STotVentas = nullptr, *STemCabVentas = nullptr,
                *STemLinVentas = nullptr, *SRecibos = nullptr;

    // The form's routines.
    // Ends the totals' transaction, reopens them and repaints the document state.
    virtual void RefrescaTotales() = 0;
    // Reopen the header list from FacturaActual, AlbaranActual or TicketActual of the data module.
    virtual void AbreCabecerasFactura() = 0;
    virtual void AbreCabecerasAlbaran() = 0;
    virtual void AbreCabecerasTicket() = 0;
    virtual void NDocumentosAlDesHacerFiltro() = 0;
    // After a customer or article code that does not exist: offers to create it; true when one
    // exists afterwards (the article's code may have been changed in `codigo`).
    virtual bool AltaClienteInexistente() = 0;
    virtual bool AltaArticuloInexistente(QString& codigo) = 0;
    virtual void MuestraObservacionesCliente() = 0;
    virtual void PintaEstadoDocumento() = 0;
    // Ends the special-price column mode.
    virtual void DesactivaPrecioB() = 0;
    // The footer values grey while a line is typed, black again afterwards.
    virtual void AtenuaPie() = 0;
    virtual void RestauraPie() = 0;
    // Shows the lines page and focuses the header grid.
    virtual void MuestraLineas() = 0;
    // Answer for editing a closed document: always yes.
    static bool PermiteModificarCerrado() { return true; }
};
