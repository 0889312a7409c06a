// The sales document screen "Introducción Albaranes Facturas Ventas": the header grid of CabVentas,
// the line grid of the current header's LinVentas, its totals in the footer, the extra, receivables
// and shipping pages, the navigator and the process menu. One instance at a time; an MDI child that
// frees itself on close. The header, line and command parts do the work of their grids.
#pragma once

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/sales/PantallaDocumento.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"

class CabeceraVentasPantalla;
class CobroVentasPantalla;
class ComandosVentasPantalla;
class QAction;
class LineasVentasPantalla;
class QGridLayout;
class QVBoxLayout;
class QGroupBox;
struct TDocumentoCambiado;

class THALBARANESFACTURAS : public PantallaDocumento, public PantallaVentas {
    Q_OBJECT
    Q_PROPERTY(int Estudios READ Estudios WRITE PonEstudios)
public:
    explicit THALBARANESFACTURAS(const ContextoPantalla& contexto, QWidget* parent = nullptr);
    ~THALBARANESFACTURAS() override;

    // The open instance, null while none.
    static THALBARANESFACTURAS* Instancia();

    const ContextoPantalla& Contexto() const override { return contexto_; }

    // Handlers, callable without the window on screen (the close and key preview: PantallaDocumento).
    void FormCreate();  // run by the constructor
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers shift = Qt::NoModifier) override;  // true: key taken
    void PLineasChange();

    Q_INVOKABLE void AjustaPantalla();
    Q_INVOKABLE void ModoEstudios();
    int Estudios() const { return Estado.ModoEstudiosActivo ? 1 : 0; }
    void PonEstudios(int v) { Estado.ModoEstudiosActivo = v != 0; }

    // A process-menu action of the screen, created with its caption and handler.
    QAction* AnadeAccion(const QString& caption, std::function<void()> ejecuta);
    // The set-up of the collection, document state and lock commands.
    void PreparaCobroEstado();
    // Those commands: the collection popup, the marks, the pending lists and the state combo.
    CobroVentasPantalla& CobroEstado() { return *cobroEstado_; }
private:
    CobroVentasPantalla* cobroEstado_ = nullptr;  // a child of the form
public:
    // The set-up of the document extras and line pricing commands.
    void PreparaExtras();
    // The set-up of the recalculation, VAT adjustment, un-posting and tariff change commands
    // (THALBARANESFACTURASRecalculo.cpp).
    void PreparaRecalculo();
    // The set-up of the line grid commands: completion, insert between lines, copy, cut and
    // paste, selection, discount for all lines, key pairs (THALBARANESFACTURASLineas.cpp).
    void PreparaComandosLineas();
    // The set-up of invoicing to origin, repair-order link, credit notes and header corrections
    // (THALBARANESFACTURASCorrecciones.cpp).
    void PreparaCorrecciones();
    // The set-up of the extra data and receipts pages, the checks after a header is saved, new
    // customers and the inspection actions (THALBARANESFACTURASDatosExtra.cpp).
    void PreparaDatosExtra();
    // The set-up of taking out, recovering and receiving documents (THALBARANESFACTURASVolcados.cpp).
    void PreparaVolcados();
    // The set-up of the grid layouts (Ctrl+G) and the wildcard-article lines view
    // (THALBARANESFACTURASParrillas.cpp).
    void PreparaParrillas();
    // Ctrl+G: the layout of the grid with the focus stored for every workstation; false when
    // neither grid had it or the store failed (told).
    bool RedimensionarParrillaExecute();
    // "Cambia Lote": the lot change window for the current line.
    void ACambiaLoteExecute();
    // The set-up of "Listar Formato 2" and the list-form invoice (THALBARANESFACTURASFormato2.cpp).
    void PreparaFormato2();
    // The document extras: the commands that write the document refuse a locked one (told).
    void VentanaTextosExecute();
    void ObservacionesExecute();
    void ExtrasExportacionExecute();
    void ExtrasNavieraExecute();
    void ExtractoClienteExecute();
    void ExtractoArticuloExecute();
    void ExtractoClienteArticuloExecute();
    void AnticiposExecute();
    void NotadeCargaExecute();
    void AplicaRetencionExecute();
    void AVerFirmaExecute();
    void ACambioRepresentanteExecute();
    void AFormatoFacturaExecute();
    void SBBuscarReferenciasClick();
    // The special-price column replaces the price column until DesactivaPrecioB.
    void CambioPrecioExecute();
    // The studies mode's columns and its list from the period's last delivery note.
    void PreparaModoEstudios();
    // The pick list of VAT natures; the chosen code, empty when none.
    static QString BuscaNaturalezaIva(QWidget* padre);

    // The counter-sale series and account of the user's warehouse.
    void CargaSeriesTPV();

    // Navigation of the header list.
    // What follows the move to another header: currency columns, the customer account handed to
    // the searches, the totals, the state combo.
    void SCabVentasDataChange();
    // Reopens the list in its order (invoice or delivery note) at the current header.
    void NDocumentosAlRefrescar();
    // A run changed documents (their new invoice numbers): when the header on screen is one of
    // them and nothing is being typed, the list is read again at it, by invoice when it has one.
    // True when the screen was read again.
    bool DocumentosCambiados(const std::vector<TDocumentoCambiado>& Documentos) override;
    // The outputs filter window; Cancel reopens the list by invoice.
    void NDocumentosAlFiltrar();
    // A customer's delivery notes not yet invoiced, read-only until the filter is undone.
    void UltimoAlbaranExecute();
    QAction* UltimoAlbaran = nullptr;  // "Ctrl + A Último Albarán"
    // Numbers another screen left in FacturaBusqueda, AlbaranBusqueda and TicketBusqueda before
    // opening this one become the screen's own (FacturaActual...) and are cleared.
    void TomaDocumentoPedido();
    // The line columns of a header's currency (DivisaCV): foreign currency (2 or more) shows the
    // currency price and amount and the price follows them; home currency hides them.
    void ColumnasDivisa(int Divisa);

    // PantallaVentas.
    void RefrescaTotales() override;
    void AbreCabecerasFactura() override;
    void AbreCabecerasAlbaran() override;
    void AbreCabecerasTicket() override;
    void NDocumentosAlDesHacerFiltro() override;
    bool AltaClienteInexistente() override;
    bool AltaArticuloInexistente(QString& codigo) override;
    // The confirmation, then the article card (the tile form for tile firms) on an empty new
    // article with the code given, or the next one under the root; true with `codigo` the saved
    // article's when the card closes with OK. The order lines use it too.
    static bool AltaArticulo(const ContextoPantalla& contexto, QString& codigo, QWidget* padre);
    void MuestraObservacionesCliente() override;
    void PintaEstadoDocumento() override;
    void DesactivaPrecioB() override;
    void AtenuaPie() override;
    void RestauraPie() override;
    void MuestraLineas() override;

    CabeceraVentasPantalla& Cabecera() { return *cabecera_; }
    LineasVentasPantalla& Lineas() { return *lineas_; }
    ComandosVentasPantalla& Comandos() { return *comandos_; }

    // The process menu's entries less "Ajuste Iva 2012" outside that period.
    static QStringList EntradasMenuSegunPeriodo(QStringList entradas, const QString& periodo);
    // The footer captions of VAT classes 1 and 2: the current rate, "ó", the rate before
    // September 2012.
    static QString TituloIvaPie(double actual, int anterior);

protected:
    // The print routine of Esc in the lines (the command part's), a seam for the key tests.
    virtual void ImprimeDesdeLineas();

    // PantallaDocumento.
    bool TeclaEscape() override;
    void EscapeEnLineas() override;
    // The line text gets its width back; the special-price column keeps the form open.
    bool PermiteCerrar() override;

private:
    void CreaControles();
    void CreaBarra(QVBoxLayout* raiz);
    QWidget* CreaPaginaLineas();
    QWidget* CreaPaginaExtra();
    QWidget* CreaPaginaRecibos();
    QWidget* CreaPaginaNaviera();
    QWidget* CreaPie();
    QGroupBox* CreaGrupo(const QString& titulo, FuenteDatos* fuente,
                         std::initializer_list<std::pair<const char*, const char*>> campos);
    void CreaMenuProcesos();
    void EnlazaDetalles();
    void EscapeLineaEditada();
    // The navigator's refresh and filter, the filter button, Ctrl+A and the header's moves.
    void ConectaNavegacion();
    // The header list reopened on one order, from the given number on; the number it opened at
    // (the last of the period when none was given; empty: none).
    QString AbreCabeceras(const QString& columna, const QString& desde, bool restricciones);

    std::unique_ptr<TIBReportDocGet> rDocumento_;
    // The header the move routine last ran for; it runs again only for another one.
    QString documentoVisto_;
    bool vistoAlguno_ = false;
    std::unique_ptr<CabeceraVentasPantalla> cabecera_;
    std::unique_ptr<LineasVentasPantalla> lineas_;
    std::unique_ptr<ComandosVentasPantalla> comandos_;
};

// Puts the form into the form registry.
void RegistraTHALBARANESFACTURAS();
