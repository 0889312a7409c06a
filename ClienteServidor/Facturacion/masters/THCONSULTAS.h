// The masters hub "Mantenimiento Ficheros": one paged list per master (customers, suppliers,
// articles, tiles, address book and, in the laboratory edition, patients, clinics, doctors,
// materials and products), one record navigator that opens each master's own card, and the
// option combo whose captions choose the list or run a list tool. The kind of the list on show is
// TDMFactu::TipoConsulta; every navigator operation dispatches on it.
//
// The list statements are built by the plain functions of SentenciasConsultas.h; the handlers
// here only gather the state and run them. Cards of other areas are opened through the form
// registry (absent ones say so).
#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <initializer_list>

class FuenteDatos;
class PaginasClinica;
class QAction;
class QDialog;
class QLabel;
class QPlainTextEdit;
class QStatusBar;
class QTableWidget;
class QToolButton;
class QPushButton;
class TIBDataGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBPaginaControlGet;
struct SentenciaSQL;

class THCONSULTAS : public QWidget {
    Q_OBJECT
public:
    explicit THCONSULTAS(QWidget* parent = nullptr);
    ~THCONSULTAS() override;

    // ---- Components under the system's names.
    TIBNavegador* NFicheros = nullptr;
    QLabel* Etiqueta = nullptr;  // the navigator's label
    QToolButton* SPFoto = nullptr;
    QToolButton* BSScanner = nullptr;
    QToolButton* SPCambioCodigos = nullptr;
    QToolButton* SBGestionPlano = nullptr;
    QToolButton* SBArbol = nullptr;
    QPushButton* BSalidaMenu = nullptr;
    TIBMenuCombo* MCConsultas = nullptr;  // label "&Menu Consultas", its actions are the form's
    TIBPaginaControlGet* PFicheros = nullptr;
    QStatusBar* Barra = nullptr;

    // Pages (tabs hidden) and their grids.
    QWidget* TClientes = nullptr;
    TIBGridGet* BClientes = nullptr;
    QWidget* TProveedores = nullptr;
    TIBGridGet* BProveedores = nullptr;
    QWidget* TBArticulos = nullptr;
    TIBGridGet* BArticulos = nullptr;
    QWidget* TAzulejo = nullptr;
    TIBGridGet* BAzulejo = nullptr;
    QWidget* TPacientes = nullptr;
    TIBGridGet* BPacientes = nullptr;
    QWidget* TClinicas = nullptr;  // holds the clinic inner pages (PaginasClinica)
    TIBGridGet* BClinica = nullptr;
    QWidget* TDoctores = nullptr;
    TIBGridGet* BDoctor = nullptr;
    QWidget* TMaterial = nullptr;
    TIBGridGet* BMaterial = nullptr;
    QWidget* TProducto = nullptr;
    TIBGridGet* BProducto = nullptr;
    QWidget* TabAgenda = nullptr;
    TIBGridGet* BAgenda = nullptr;
    QWidget* TListarPartidas = nullptr;
    QPlainTextEdit* MPartidas = nullptr;
    QWidget* TabImporta = nullptr;
    QTableWidget* Grid = nullptr;

    // Data sources of the grids and of the listings.
    FuenteDatos* SClientes = nullptr;      // DMFactu().FCuentas
    FuenteDatos* SProveedor = nullptr;     // DMFactu().FCuentas
    FuenteDatos* SArticulo = nullptr;      // DMFactu().FArticulos
    FuenteDatos* SVistaAzulejo = nullptr;  // DMVistas().VAzulejo
    FuenteDatos* SPacientes = nullptr;     // DMKestrima().VPaciente
    FuenteDatos* SClinica = nullptr;       // DMKestrima().VClinica
    FuenteDatos* SDoctores = nullptr;      // DMKestrima().VDoctor
    FuenteDatos* SMaterial = nullptr;      // DMKestrima().VMaterial
    FuenteDatos* SProducto = nullptr;      // DMKestrima().VProducto
    FuenteDatos* SVistaAgenda = nullptr;   // DMVistas().VAgenda
    FuenteDatos* SVistaCliente = nullptr;  // DMVistas().VClientes
    FuenteDatos* SVistaProveedores = nullptr;
    FuenteDatos* SVistaArticulos = nullptr;
    FuenteDatos* SMultiAlmacen = nullptr;
    FuenteDatos* SVistaMultiAlmacen = nullptr;
    FuenteDatos* SReferenciasClientes = nullptr;

    // 0 current articles, 1 obsolete ones.
    quint8 VerObsoletos = 0;

    // ---- Creation and keys (THCONSULTAS.cpp).
    void FormCreate();
    // Escape and the navigator's shortcuts; true when the key was taken.
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers shift);
    void FormClose();

public slots:
    // ---- Entry operations of the main menu.
    void MuestraClientes();
    void MuestraProveedores();
    void MuestraArticulos();
    void MuestraAzulejos();
    void MuestraAgenda();
    void MuestraPacientes();
    void MuestraClinicas();
    void MuestraDoctores();
    void MuestraMateriales();  // current ones
    void MuestraMateriales(bool Obsoletos);
    void MuestraProductos();   // current ones
    void MuestraProductos(bool Obsoletos);
    // Fits the grids' columns to their contents once.
    void AjustaRejillas();

public:
    // ---- List loaders (THCONSULTASCargas.cpp): each rebuilds its statement and opens the list
    // paged from the start value the hand-over fields hold.
    void CargaClientes();
    void CargaProveedores();
    void CargaArticulos();
    void CargaAzulejos();
    void CargaAzulejosObsoletos();
    void CargaAgenda();
    void CargaPacientes();
    void CargaClinicas();
    void CargaDoctores();
    void CargaMateriales(bool Obsoletos);
    void CargaProductos(bool Obsoletos);
    void PonEtiqueta();

    // Runs the option of that caption (not case-sensitive); false when it has none.
    bool EjecutaOpcion(const QString& Caption);
    // The option list of the edition.
    static QStringList OpcionesGenerales();
    static QStringList OpcionesLaboratorio();

    // ---- Navigator events (THCONSULTASRegistros.cpp).
    void NFicherosAlInsertar();
    void NFicherosAlEditar();
    void NFicherosAlBorrar();
    void NFicherosAlBuscar();
    void NFicherosAlFiltrar();
    void NFicherosAlDesHacerFiltro();
    void NFicherosAlRefrescar();
    void NFicherosAlPrimero();
    void NFicherosAlAnterior();
    void NFicherosAlSiguiente();
    void NFicherosAlUltimo();
    void NFicherosAlImprimir();
    void ImprimeLista();

    // The edit operations the events and the tools call.
    void EditaCliente();
    void EditaProveedor();
    void EditaArticulo();
    void EditaFotografiaArticulo();
    void EditaIdiomasArticulo();
    void EditaPartida();
    void EditaEpigrafe();
    void EditaProducto();
    void EditaAzulejo();
    void EditaPeriodicos();
    void EditaPreciosMensajeria();
    void EditaPreciosEspeciales();
    void EditaReferenciasCliente();
    void EditaMultiCodigos();
    void EditaPaciente();
    void EditaClinica();
    void EditaDoctor();
    void EditaMaterial();
    void EditaProductoLaboratorio();
    // Enter on an address-book row: the customer or supplier summary card of its account.
    void AbreFichaAgenda();

    // The three answers the filter asks for; tests put their own (empty texts: no box answered).
    struct RespuestasFiltro {
        QString Denominacion, Familia, Proveedor;
    };
    std::function<RespuestasFiltro()> PideFiltro;

    // ---- List tools of the option combo (THCONSULTASHerramientas.cpp).
    void ExtractoVentasArticuloExecute();
    void ExtractoComprasArticuloExecute();
    void ExtractoArticuloExecute();
    void ExtractoVentasClienteExecute();
    void ListaMultiAlmacenExecute();
    void NumeraCodigosExecute();
    void RiesgoClienteExecute();
    void MuestraStockAlmacenes();
    // The first number "Numera Códigos" asks for; tests put their own (empty: the option ends).
    std::function<QString()> PidePrimerNumero;

    // ---- Laboratory clinic pages (THCONSULTASClinicas.cpp, PaginasClinica.h): the inner pages
    // of TClinicas, built by CreaPaginasClinica (called where TClinicas is made) and wired by
    // ConectaClinicas (called by ConectaAcciones).
    PaginasClinica* Clinica = nullptr;
    void CreaPaginasClinica();
    void ConectaClinicas();
    void CargaAlbaranesPendientes();
    void CargaFacturas();
    void CargaOrdenesPendientes();
    void MarcaAlbaranes(int Modo);
    void MarcaOrdenes(int Modo);
    void CargaCobros();
    void CalculaSaldo();
    void CargaGrafico();
    void CambiaVisibleMaterial(const QString& Visible);
    // The handlers of the clinic pages' events and menus.
    void PKestrimaChange();
    void FormActivate();
    void BAlbaranPendienteDblClick();
    void BFacturaDblClick();
    void BOrdenDblClick();
    void QuitaMarcaCierre();  // click on the title "D" of the pending notes
    void VerTotalesAlbaranesSeleccionados();
    void BCobrosAntesValidarRegistro();
    void BCobrosAlValidarCampo(const QString& Campo, const QString& Valor);
    void ImpresionGrafico();
    void PortapapelesGrafico();
    void ResumenVentas();
    // Escape on the clinics page, asked before the hub closes: 1 taken (back to "Vista Clínicas"),
    // 2 left to the collections grid while it edits a line, 0 the hub closes.
    int EscapeClinicas();
    // A sales run changed documents: the pending list on screen is read again at the row it was
    // on. True when a list was read again.
    bool DocumentosCambiados();
    // (clinic pages: further declarations go here)

    // ---- Article tools (THCONSULTASArticulosHerramientas.cpp), wired by
    // ConectaHerramientasArticulos; drawings, spreadsheet bills of materials and price files
    // (THCONSULTASPlanos.cpp), wired by ConectaPlanos.
    void ConectaHerramientasArticulos();
    void ConectaPlanos();
    void SPCambioCodigosClick();
    void CambioFamiliaExecute();
    void GeneraEan13Execute();
    void CambioValoracionExecute();
    void RecalcularStockUnitarioExecute();
    void ArticulosStockPiezasExecute();
    void SBArbolClick();
    void SPFotoClick();
    void AbreEscandallos();
    void PoneVisibleMaterialEscandallosExecute();
    void PoneInVisibleMaterialEscandallosExecute();
    void SBGestionPlanoClick();
    void MNuevoPlanoClick();
    void MVerPlanoClick();
    void MBorrarPlanoClick();
    void Idiomas1Click();
    void MCargarEscandalloMechanicalClick();
    void SacaPreciosProductosExecute();
    void RecuperaPreciosProductosExecute();
    // The file the open dialog OPlano gives for the filter, or empty when cancelled; the answer
    // of the "Nueva Familia" box; the opening of a drawing read back. Tests put their own; empty:
    // the dialog, the box, the workstation's program for the file's type.
    std::function<QString(const QString& Filtro)> PideFichero;
    std::function<QString()> PideFamilia;
    std::function<void(const QString& Fichero)> AbrePlano;
    // (article tools: further declarations go here)

    // ---- Contact, laboratory and layout tools (THCONSULTASContactos.cpp), wired by
    // ConectaContactos.
    void ConectaContactos();
    void DatosalportapapelesExecute();
    void BSScannerClick();
    void PreparaClinicasExecute();
    void MoverPacientesExecute();
    void ListaPartidas(int Idioma);
    void BSalidaMenuClick();
    // (contact tools: further declarations go here)
    void ActionList1Execute();  // every option of the combo but "Proveedores" hides the scanner
    void Espaol1Click();
    void Ingles1Click();
    void Frances1Click();

    // ---- Modal windows of the record operations and the tools (THCONSULTASRegistros.cpp).
    // Every card, search, listing and extract the hub opens runs through EjecutaModal; a test
    // puts EjecutaDialogo to answer each one. Empty: exec().
    std::function<int(QDialog&)> EjecutaDialogo;
    int EjecutaModal(QDialog& Ventana);
    // The registered form of that class made, prepared and run modally; its result, or -1 when
    // it is absent (the registry has told the user) or is not a dialog.
    int AbreFicha(const QString& Clase, const std::function<void(QDialog&)>& Prepara);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreaControles();
    void ConectaAcciones();
    TIBGridGet* RejillaActiva() const;

    // ---- Added by the hub's own files.
    // A page with its grid on the data source, the columns (field, title, width) in order.
    struct ColumnaRejilla {
        const char* Campo;
        const char* Titulo;
        int Ancho;
    };
    QWidget* CreaPagina(const char* Nombre, const QString& Titulo, const char* NombreRejilla, TIBGridGet*& Rejilla,
                        FuenteDatos* Fuente, std::initializer_list<ColumnaRejilla> Columnas);
    void ConectaRejillas();
    // The option of that caption: its handler runs as a user command.
    void Opcion(const QString& Caption, std::function<void()> Manejador);
    // A list tool of that caption: a failure is logged and shown.
    void Herramienta(const QString& Caption, std::function<void()> Manejador);
    bool EsPaginaActiva(const QWidget* Pagina) const;
    void Activa(QWidget* Pagina);
    // Shows the page of the list, focuses and selects by rows in its grid.
    void Enfoca(TIBGridGet* Rejilla, bool PorFilas = false);
    // The option handlers that switch to a customers list of another kind ("Periódicos" ...).
    void ListaClientes(quint8 Tipo);
    // Obsoletos: the new VerObsoletos, or -1 to keep it.
    void ListaArticulos(quint8 Tipo, bool CargaSiempre, int Obsoletos);
    void PreciosEspeciales(quint8 Tipo);
    // The dataset's transaction ended and started again, the statement in, opened paged from its
    // start line; with NuevaSelect the dataset's own select kit is used (the views).
    void AbreLista(TIBDataGet& Conjunto, const SentenciaSQL& Sentencia, bool NuevaSelect);
    QList<QLabel*> panelesBarra_;  // the status bar's panels, left to right
    bool cerrado_ = false;
};

// Puts the hub in the form registry under "THCONSULTAS".
void RegistraTHCONSULTAS();
