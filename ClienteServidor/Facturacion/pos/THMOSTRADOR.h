// The counter-sale screen "Ventas Mostrador" on a keyboard station: the open ticket's lines typed
// or scanned into the line grid and priced by the till's rules, the totals by VAT class, the
// clock, the cash accounts of a scale counter, and the keys of the counter. The reads and writes
// are the open-ticket services'; the charge, the printing and the ticket lists are other windows,
// opened through the form registry.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/CierreTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/DesdobleTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineasTactil.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/MensajesPDA.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PaginasTactiles.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbiertoConfiguracion.h"

class PaginaAditivosTactil;
class PaginaComplementosTactil;
class QAction;
class THTABLATICKETS;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class TCanvasButton;
class TTecladoTactil;
class QTableWidget;
class QTimer;
class QToolButton;

class THMOSTRADOR : public QDialog {
    Q_OBJECT
public:
    explicit THMOSTRADOR(QWidget* parent = nullptr);
    ~THMOSTRADOR() override;

    // Whether tickets can be made here; the first fault is told.
    Q_INVOKABLE bool CompruebaConfiguracion();

    // ---- The open ticket.
    void PreparaTicket();
    void CargaLineasTicket();
    void CalculaTotalesTicket();
    int CuentaLineasTicket(qint64 documento);
    // Article text typed or scanned into a new line: looked up, priced and written; false when
    // the article is refused (the text stays in the entry).
    bool ValidaArticuloLinea(const QString& valor);
    // The price rule on the line from its article (code or bar code in Articulo). An article that
    // is not there is only answered (the caller tells the cashier); a read that fails is shown here,
    // once, and answered as such, so that nobody tells "Articulo No Existe" after it.
    enum class CargaArticulo { Cargado, NoExiste, Fallo };
    CargaArticulo CargaArticuloLinea(TLineaTicket& linea, bool nueva);
    // The current line's units or price changed by the cashier.
    bool CambiaUnidades(int fila, double unidades);
    bool CambiaPrecio(int fila, double precio);
    // The size or colour typed in the line's cell. A size re-prices the line in a textile shop; a
    // colour must be a known one (empty: the colour search), else "Color NO CORRECTO ..." and the
    // cell goes back.
    bool CambiaTalla(int fila, const QString& talla);
    bool CambiaColor(int fila, const QString& color);
    bool BuscaColor(QString& Color);
    // The colour search; unset, the program's generic search.
    std::function<std::optional<ResultadoBusqueda>(const PeticionBusqueda&)> BuscadorColor;
    // Delete key on a line: the reopened-ticket marker is refused.
    bool BorraLinea(int fila);
    // Cash account of a scale counter (1 to 5).
    void SeleccionaCuenta(int cuenta);
    // The charge of the open ticket through the end-of-ticket window; true when it was written.
    bool CobraTicket();
    // The written ticket of the period made a credit invoice and an invoice in the screen's series,
    // the buyer's data asked and the invoice printed; its number, empty when nothing was made.
    QString ConvierteTicketFactura(const QString& Ticket);
    // The last charge's summary: handed over, change, total.
    void MuestraResumenCobro(const TResumenCobro& r);
    // Escape on the line grid.
    void EscapeTickets();
    // F7: the recovery key asked masked; true when it was right (the ticket list then opens).
    bool PideClaveRecuperacion();

    // ---- State the other counter windows read.
    TIdentidadTicket Identidad;
    TConfiguracionMostrador Configuracion;
    // The tariff a sale to the till's customer takes, for a till without a tariff of its own.
    int TarifaCliente = 1;
    double DocumentoRecuperado = 0;
    QString TicketBusqueda;  // the ticket last chosen in a search
    std::vector<TLineaTicket> Lineas;
    TTotalesTicket Totales;
    double EActuales = 0, EMinimos = 0;

    // What tests and the stations without a window put in place of the dialogs.
    std::function<bool(const QString& titulo, const QString& etiqueta, QString& valor)> PideClave;
    std::function<bool(const QString& titulo, const QString& etiqueta, QString& valor)> PideTexto;
    // Writes back a reopened ticket over its sales document; wired where reopening is built.
    std::function<void()> RegrabaTicket;

    // ---- touch pages, keypad and keyboard, navigation (tactil)
    // The touch pages: families, hidden sub-article pages, groups and the working pages. An
    // article page's buttons, with their pictures, are made on its first display and kept.
    void CargaFamilias();
    void CargaArticulosFamilia();
    void PreparaBotonesPagina(int pagina, const QString& titulo);
    void PPaginasChange();
    // A page added at the end of a touch page control; its position. The article pages and the
    // rooms of the table map are made by it.
    static int CreaPagina(QTabWidget* control, const QString& titulo, bool pestana, int tag, int letra);
    // Buttons laid out in rows across the width, each with its caption below (30 characters;
    // compact: 10, inside the button); the
    // captions, in button order. The article pages and the split page.
    static std::vector<QLabel*> ColocaBotones(QWidget* zona, const std::vector<TCanvasButton*>& botones,
                                              const QStringList& nombres, int ancho, bool Compacta = false);
    // A touch on an article button: a unit more on its line or a new line (see PulsacionArticulo).
    void PulsaArticulo(TCanvasButton* boton);
    void FichaArticuloTactil(TCanvasButton* boton);
    void SPImagenArribaClick();
    void SPImagenAbajoClick();
    void SPTecladoClick();
    void LineaArriba();
    void LineaAbajo();
    void SPTactilBarraClick();
    // The split payment's pages: only the split page while a table is paid in parts.
    void OcultaPaginasResta();
    void MuestraPaginasResta();
    void MontaPaginaResta();
    void ActivaBotonesTactil(bool Activo);
    // The touch grid's current row in Lineas (-1: none).
    int FilaTactil() const;
    // The other counter routines' pages and keys wired into the touch layout.
    void ConectaTactil();
    // The family pages made again from the articles and the current one filled; a failure is shown.
    void RecargaPaginasTactiles();
    // The touch charge button: the ticket charged, or a table's bill then its payment in kitchen
    // mode; with no line it closes the screen.
    void SPImprimirTicketClick();

    // What other parts of the counter put in: entering a room page of the table map; the diners
    // of a table for its new lines; the telesales card of new lines; the kitchen marker line
    // touched (true: the touch ends there); the complements page touched; the additives page of a
    // product opened; the hairdresser's data of the line; the split's unit moves.
    std::function<void()> EntraEnPagina;
    std::function<int(int Mesa)> ComensalesMesa;
    std::function<int()> ChicoTeleventa;
    std::function<bool(int Fila)> MarcadorCocina;
    std::function<void(const QString& Articulo)> ComplementoTactil;
    std::function<void()> CargaComplementosTactil;
    std::function<void(int Anterior)> AbreAditivos;
    std::function<void()> DatosPeluqueria;
    std::function<void()> EntraResta, SaleResta;
    std::function<bool(const QString& Articulo)> UnidadResta;

    int PaginaResta = 0, PaginaComplementos = 0, PaginaAditivos = 0;
    struct TBotonesPagina {
        std::vector<TArticuloTactil> Articulos;
        std::vector<TCanvasButton*> Botones;
        QScrollArea* Zona = nullptr;
    };
    std::map<int, TBotonesPagina> BotonesPagina;  // by page position
    std::vector<QLabel*> EtiquetasArticulo;       // of the page shown last, by button number - 1
    QStringList CodigosArticulo, CaducaArticulo, ProductoArticulo;
    QScrollArea* ZonaBotones = nullptr;
    int ContadorBotones = 0;
    std::vector<TCanvasButton*> BotonesResta;
    std::vector<QLabel*> EtiquetasResta;
    QStringList CodigosResta;

    QWidget *TabTactil = nullptr, *TabLineasVisual = nullptr, *TabPagos = nullptr, *PanelResumen = nullptr;
    QTabWidget* PPaginas = nullptr;
    TTecladoTactil* TabTeclado = nullptr;
    QStackedWidget* PRejillas = nullptr;
    QTableWidget* BTicketsTactil = nullptr;
    QTableWidget* BPagos = nullptr;  // the till's cash payments of the day, on TabPagos
    QLineEdit *ETotalTactil = nullptr, *EMesa = nullptr;
    QLineEdit *EEntregaResumen = nullptr, *ECambioResumen = nullptr, *ETotalResumen = nullptr;
    QScrollArea* SCaja = nullptr;
    QToolButton *SPTeclado = nullptr, *SPArriba = nullptr, *SPAbajo = nullptr, *SPBorra = nullptr,
                *SPTactilBarra = nullptr, *SPImagenArriba = nullptr, *SPImagenAbajo = nullptr, *SPTicketResta = nullptr,
                *SPMesas = nullptr, *SPPagos = nullptr, *SPCambiarTarifa = nullptr, *SPDerecha = nullptr,
                *SPIzquierda = nullptr, *SPImprimirTicket = nullptr;
    // ---- (end)
    // ---- keypad lines, special lines, split payment, complements, additives, kits (lineas)
    // The row of Lineas the touch grid stands on; unset: the keyboard grid's current row.
    std::function<int()> FilaActualTactil;
    int FilaLineaActual() const;
    // Keypad buttons on the value keyed in EValor; each returns the text the field keeps. Pagos:
    // the payments page (cash taken out of the till) is the active grid page.
    QString BNuevoClick(const QString& Valor, bool Pagos = false);
    QString BUnidadesClick(const QString& Valor, bool Pagos = false);
    QString BPrecioClick(const QString& Valor, bool Pagos = false);
    QString BTextoClick(const QString& Valor);
    QString BMultiplicaClick(const QString& Valor, bool Pagos = false);
    // A new "$" line for the keypad, its article's rule applied, the open ticket prepared first
    // when there is none; false when either failed (shown).
    bool LineaVarios(TLineaTicket& linea);
    // The till's cash payments shown on the payments page, and the current one.
    std::vector<TPagoCaja> PagosCaja;
    int PagoActual = -1;
    void CargaPagosCaja();
    // The payments read again, the same row current.
    void RecargaPagosEnActual();
    // The payments button: the payments page and back (the customers' treatments in hairdresser
    // mode); the payments grid drawn from PagosCaja.
    void SPPagosClick();
    void PintaPagosCaja();
    // A hairdresser's service line: dye, discount and operator typed on the end-of-ticket
    // window's page and written on the line.
    void ExtrasPeluqueria(int fila);
    // Special lines: the amount paid with another method (+1 or -1 unit), the ticket discount of
    // DescuentoBusqueda (consumed), and the open ticket of a written ticket's split payment.
    void LineaCambioFormaPago(double Importe, int Unidades);
    void LineaDescuentoTicket(double& DescuentoBusqueda);
    void AbreTicketDesdoblado(double Importe);
    // Split mode of a table. The touch layout shows or hides its split page through the hook
    // (its page switches run PasaUnidadesAResta / RecuperaUnidadesResta); unset, they run here.
    bool ModoResta = false;
    std::function<void(bool Entra)> CambiaPaginasResta;
    bool PreparaTicketResta();  // false: leaving was refused ("Acabe el Ticket ...")
    void PasaUnidadesAResta();
    void RecuperaUnidadesResta();
    // One unit of the article into the part paid; false when the article has no pending units
    // left (its split button is hidden then).
    bool PasaUnidadResta(const QString& Articulo);
    std::vector<TArticuloResta> ArticulosResta();
    // Complements and additives of the current line, the kit of a product line, invitations.
    // The two pages, placed in PPaginas by the touch layout; the page shown is its business.
    PaginaComplementosTactil* ComplementosTactil = nullptr;
    PaginaAditivosTactil* AditivosTactil = nullptr;
    int PaginaAnteriorComplementos = 0, PaginaAnteriorAditivos = 0;
    std::function<void(QWidget* Pagina)> MuestraPaginaTactil;  // shows the touch page holding it
    std::function<void(int Pagina)> VuelvePaginaTactil;        // back to that touch page
    // Creates the two pages inside the touch layout's tabs (null: a hidden page of the screen's
    // own) and wires their touches.
    void CreaPaginasLineas(QWidget* TabComplementos, QWidget* TabAditivos);
    void CargaComplementos();
    void AplicaComplemento(const QString& Articulo, bool Aviso = true);
    void MontaPaginaAditivos();
    void AplicaAditivo(const QString& Articulo, const QString& Nombre);
    bool DesarrollaEscandallo(const QString& Producto);
    // After a new line of the keyboard grid: a product's kit developed when the cashier confirms.
    void PreguntaEscandallo(const QString& Articulo);
    void SPInvitacionClick();
    // ---- (end)
    // ---- table map, diners, kitchen charging (mesas)
    class MapaMesas* TabMesas = nullptr;  // the page of rooms and tables, on table stations
    // ini [Mostrador] FamiliaEtiquetaCorta: the family whose buttons show a short caption inside
    // them (empty: none).
    QString FamiliaEtiquetaCorta;
    int HoraNocturna = 0;  // ini [System] HoraNocturna: from then on, night tariff
    // The map built and the stored tables placed (once, when the screen is built).
    void CargaMesas();
    void PintaEstadoMesas();
    // The table's diners cleared and its row stored (after its ticket was written).
    void RefrescaMesa(int n);
    bool MesaOcupada(int n);
    bool HayTicketsAbiertos();
    // "Mesas": the map shown; refused while the bar ticket has lines.
    void SPMesasClick();
    // Kitchen mode: the current table billed, or its bill charged and the table freed.
    void CobraTicketMesa();
    // The end-of-ticket window on its waiters page, when the station asks for the waiter.
    void EligeCamarero();
    // Kitchen mode: an article touched on a table's bill line brings the billed ticket back, the
    // bill line goes and the touch carries on; true when the touch ends there.
    bool RecuperaCuentaCocina(int Fila);
    // ---- (end)
    // ---- reopening, protected deletion, handheld messages (vida)
    // The written ticket of the period brought back into the open ticket (asked first; refused
    // while the open ticket is itself a reopened one, or when invoiced or closed). From the list a
    // current line naming a written document refuses it too. True when it was reopened.
    bool RecuperaTicket(const QString& Ticket, bool DesdeLista = false);
    QString FechaTicketRecuperado;
    // A line of the open ticket deleted under the deletion key: with a key it is cancelled by a
    // counter-line; a touch station without one takes off a unit or the line, logged.
    void BorraLineaProtegida(int fila);
    // The pending handheld requests, kept by whoever owns the main window; null: none.
    std::vector<TMensajePDA>* MensajesPDA = nullptr;
    // Answers the first pending request of the table label (nothing when there is none).
    bool DevuelveMensajePDA(const QString& EtiquetaMesa);
    // The ticket list opened from the counter, wired to the open ticket.
    void ConectaTablaTickets(THTABLATICKETS& Lista, const QString& Titulo);
    // ---- (end)
    // ---- telesales, customer cards, loyalty (tele)
    // "TELE VENTA": the telesales page with the orders, their states refreshed.
    void BTeleVentaClick();
    void CargaReferencias();
    void BNuevoTeleVentaClick();
    void CreaPedidoTeleVenta(qint32 CodigoChico);
    void BSalidaTeleVentaClick();
    void BSubeTeleVentaClick();
    void BBajaTeleVentaClick();
    void BModificaTeleVentaClick();
    void BComidaTeleVentaClick();
    void BBorraTeleVentaClick();
    void BFichasTeleventaClick();
    void CargaFichas();
    void BSalidaFichasClick();
    void BSubeFichasClick();
    void BBajaFichasClick();
    void BNuevoFichasClick();
    void BModificaFichasClick();
    void BBuscaFichasClick();
    void BBorraFichasClick();
    // The order or card of the current grid row; 0 with none.
    qint32 PedidoActual() const;
    qint32 FichaActual() const;
    // The windows the page opens; by default through the form registry (THFINTICKETS numeric
    // page, THTELEVENTAS, THBUSCARFICHAS). Tests put their own.
    std::function<bool(QString& Telefono)> PideTelefono;
    // Nueva: the telephone preset; else the card's code. True when the card was saved; its code
    // and card number come back.
    std::function<bool(bool Nueva, const QString& Telefono, qint32& Codigo, QString& Tarjeta)> EditaFicha;
    std::function<bool(QString& Tarjeta)> BuscaFichas;
    QWidget *TabTeleventa = nullptr, *TabPedidos = nullptr, *TabFichas = nullptr;
    QStackedWidget* PTeleVenta = nullptr;
    QTableWidget *BReferenciasClientes = nullptr, *BFichas = nullptr;
    QToolButton *BSalidaTeleVenta = nullptr, *BSubeTeleVenta = nullptr, *BBajaTeleVenta = nullptr,
                *BComidaTeleVenta = nullptr, *BNuevoTeleVenta = nullptr, *BModificaTeleVenta = nullptr,
                *BBorraTeleVenta = nullptr, *BFichasTeleventa = nullptr;
    QToolButton *BSalidaFichas = nullptr, *BSubeFichas = nullptr, *BBajaFichas = nullptr, *BBuscaFichas = nullptr,
                *BNuevoFichas = nullptr, *BModificaFichas = nullptr, *BBorraFichas = nullptr;

private:
    void CreaTeleventa();
    void SituaPedido(qint32 Pedido);
    void SituaFicha(const QString& Tarjeta);
    QWidget* paginaAntesTeleventa_ = nullptr;

public:
    // ---- (end)
    // ---- process-menu items (resto)
    // The process menu's actions of the daily summary, the reopened lines, the vouchers and the
    // diners; made before the menu is laid out.
    void CreaAccionesResto(QMenu* menu);
    // "Resumén Ventas Diario": a ticket chosen there opens the ticket list on its month and row.
    void ResumenVentasDiarioExecute();
    // "Borrar todos los Tickets RECUPERADOS": the till's reopened work lines deleted, a new ticket.
    void BorrartodoslosTicketsRecuperadosExecute();
    // "Nuevo Vale Devolución": the voucher line of the last return ticket of the month.
    void NuevoValeDevolucion();
    // "Nuevo Recupera Vale Devolución": a voucher asked by number compensated by its amount.
    void CompensaValeDevolucion();
    // "Aplicar Vale Devolución": a voucher asked by number brought into the open ticket.
    void AplicarValeDevolucionExecute();
    // "Borrar Comensales de Todas las Mesas".
    void BorrarComensalesdeTodaslasMesasExecute();
    // "Orden Articulos" (table mode): the article order of the parameters, for authorised users.
    void OrdenArticulosExecute();
    QAction *ResumenVentasDiario = nullptr, *BorrartodoslosTicketsRecuperados = nullptr,
            *MNuevoValeDevolucion = nullptr, *MRecuperaValeDevolucion = nullptr, *AplicarValeDevolucion = nullptr,
            *BorrarComensalesdeTodaslasMesas = nullptr, *OrdenArticulos = nullptr;
    // The ticket number and period asked for a voucher (the ticket-number dialog); tests answer it.
    std::function<bool(QString& Ticket, QString& Periodo)> PideTicketVale;
    QString TicketValeDevolucion;  // the voucher applied to the open ticket, spent when it is written
    // The textile, voucher and compensation switches of the closing.
    void OpcionesCierreResto(TOpcionesCierre& o) const;
    // ---- (end)

    // Controls.
    QLabel *LTitulo = nullptr, *LCuentas = nullptr, *LDenominacion = nullptr;
    QLabel* LTeclas = nullptr;  // the keys of the line grid, Escape charging among them
    QToolButton* MCMostrador = nullptr;
    QStackedWidget* PTickets = nullptr;
    QTableWidget* BTickets = nullptr;
    QLineEdit* EArticulo = nullptr;
    QLineEdit *EImportes = nullptr, *ETotal = nullptr, *ETotalIvaIncluido = nullptr;
    QLineEdit* ECuotasIva[5] = {};
    QLabel* LCuotasIva[5] = {};
    QLineEdit *EFecha = nullptr, *EHora = nullptr, *EAlmacen = nullptr, *ESerieFacturaTPV = nullptr,
              *ESerieTicketTPV = nullptr, *ESerieAbonoFra = nullptr, *EUltimoTicket = nullptr;
    QLineEdit *EActualesCampo = nullptr, *EMinimosCampo = nullptr;
    QLineEdit *MEntregaResumen = nullptr, *MCambioResumen = nullptr, *MTotalResumen = nullptr;
    QFormLayout* PanelTotales = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* Cuenta[5] = {};
    QAction *AbrirCajon = nullptr, *ArticulosPrecios = nullptr, *TablaDeTickets = nullptr, *BuscarTicket = nullptr,
            *RenumeraTicket = nullptr, *Cobrar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void CreaControles();
    void CreaControlesTactiles();
    void PreparaTactil();
    void CreaAcciones();
    void MuestraLineas();
    void MuestraFila(int fila);
    void MuestraTotales();
    void Timer1Timer();
    bool PuedeCerrar();
    void AbreForma(const QString& clase, const QString& titulo);
    TReglasPrecio Reglas() const;
    bool GuardaLinea(TLineaTicket& linea);
    void Error(const QString& texto, const std::exception& e);

    bool cerrando_ = false;
    bool cargando_ = false;
};

void RegistraTHMOSTRADOR();
