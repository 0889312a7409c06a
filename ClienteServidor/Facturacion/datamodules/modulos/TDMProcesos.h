// The DMProcesos data module: one transaction and the stored-procedure components that forms of
// every area call (new keys, listed and closed marks, receivables, inventory work tables), the
// insert statements of the document tables, the receivables of an invoice and the schema-version
// adjustment run at every start.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/CierreProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ContadoProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/CorreoProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/GraficosProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresoraProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/IvaProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/UtilidadesProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/VolcadosProcesos.h"
#include "IBObjetos/db/Services.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;
class TComponeImagenes;
struct TGrafico;
struct TREMail;
struct TSincroniza;

// The composition root of the processes module's parts; its own are the procedure components,
// the insert statements, the receivables of an invoice and the version adjustment.
class TDMProcesos : public ImpresoraProcesos,
                    public ContadoProcesos,
                    public UtilidadesProcesos,
                    public GraficosProcesos,
                    public CorreoProcesos,
                    public CierreProcesos,
                    public IvaProcesos,
                    public VolcadosProcesos {
public:
    explicit TDMProcesos(ModulosDatos& aplicacion);
    TDMProcesos(const TDMProcesos&) = delete;
    TDMProcesos& operator=(const TDMProcesos&) = delete;

    // Tile measures of the current line: Origen 0 FLinVentas of DMFactu, 1 the sales-order line
    // of DMPedidos; anything else does nothing.
    void CalculaMedidasLinea(quint8 Origen);

    // Read committed, record versions, no wait; started and committed around each run.
    fb::Transaction TProcesos;

    // Key procedures answer the new key in "COD".
    TProcedimiento SPNuevaLineaVentas{&TProcesos, "PRNUEVALINEAVENTAS"};
    TProcedimiento SPNuevaLineaCompras{&TProcesos, "PRNUEVALINEACOMPRAS"};
    TProcedimiento SPNuevaCabeceraCompras{&TProcesos, "PRNUEVACABECECERACOMPRAS"};
    TProcedimiento SPNuevaCabeceraVentas{&TProcesos, "PRNUEVACABECECERAVENTAS"};
    TProcedimiento SPListadaFacturaCabVentas{&TProcesos, "PRLISTADAFACTURACABVENTAS", {"INPERIODO", "INFACTURA"}};
    TProcedimiento SPListadoAlbaranCabVentas{&TProcesos, "PRLISTADOALBARANCABVENTAS", {"INPERIODO", "INALBARAN"}};
    TProcedimiento SPListadaFacturaCabCompras{&TProcesos, "PRLISTADAFACTURACABCOMPRAS", {"INPERIODO", "INENTRADA"}};
    TProcedimiento SPListadoAlbaranCabCompras{&TProcesos, "PRLISTADOALBARANCABCOMPRAS", {"INALBARAN"}};
    TProcedimiento SPNuevoSucesosTesoreria{&TProcesos, "PRNUEVOSUCESOSTESORERIA"};
    TProcedimiento SPNuevoPreciosMensajeria{&TProcesos, "PRNUEVOPRECIOSMENSAJERIA"};
    TProcedimiento SPNuevoKilosMensajeria{&TProcesos, "PRNUEVOKILOSMENSAJERIA"};
    TProcedimiento SPNuevoTarifasFamilia{&TProcesos, "PRNUEVOTARIFASFAMILIA"};
    TProcedimiento SPNuevoPreciosEspeciales{&TProcesos, "PRNUEVOPRECIOSESPECIALES"};
    TProcedimiento SPNuevoReferenciasClientes{&TProcesos, "PRNUEVOREFERENCIASCLIENTES"};
    TProcedimiento SPNuevoPeriodicos{&TProcesos, "PRNUEVOPERIODICOS"};
    TProcedimiento SPNuevoTraspases{&TProcesos, "PRNUEVOTRASPASES"};
    TProcedimiento SPNuevoRegulaStocks{&TProcesos, "PRNUEVOREGULASTOCKS"};
    TProcedimiento SPActualizaRecibosVentas{&TProcesos, "PRACTUALIZARECIBOSVENTAS",
                                            {"INPERIODO", "INFACTURA", "INLIQUIDO", "INFORMAPAGO", "INFECHAFACTURA",
                                             "INTERCERO", "INALMACEN", "INACUENTA"}};
    TProcedimiento SPCierraDocumentosVentas{&TProcesos, "PRCIERRADOCUMENTOSVENTAS",
                                            {"INFACTURAD", "INFACTURAH", "INFECHAD", "INFECHAH"}};
    TProcedimiento SPNuevoDisenosDocumentos{&TProcesos, "PRNUEVODISENOSDOCUMENTOS"};
    TProcedimiento SPInventarioSimple{&TProcesos, "PRINVENTARIOSIMPLE",
                                      {"INARTICULOD", "INARTICULOH", "INREFERENCIAD", "INREFERENCIAH", "INFAMILIAD",
                                       "INFAMILIAH", "INPROVEEDORD", "INPROVEEDORH", "INUSUARIO", "INPERIODO"}};
    TProcedimiento SPInventarioSimpleBorra{&TProcesos, "PRINVENTARIOSIMPLEBORRA", {"INUSUARIO"}};
    TProcedimiento SPInventarioFechas{&TProcesos, "PRINVENTARIOFECHAS",
                                      {"INARTICULOD", "INARTICULOH", "INREFERENCIAD", "INREFERENCIAH", "INFAMILIAD",
                                       "INFAMILIAH", "INFECHAD", "INFECHAH", "INPROVEEDORD", "INPROVEEDORH",
                                       "INUSUARIO", "INPERIODO"}};
    TProcedimiento SPPonListadoRecibosVentas{&TProcesos, "PRPONLISTADORECIBOSVENTAS",
                                             {"INPERIODO", "INFACTURA", "INRECIBO"}};
    TProcedimiento SPEstadisticaCosteNivel{&TProcesos, "PRESTADISTICACOSTENIVEL",
                                           {"INUSUARIO", "INNIVEL1D", "INNIVEL1H", "INNIVEL2D", "INNIVEL2H",
                                            "INNIVEL3D", "INNIVEL3H", "INARTICULOD", "INARTICULOH", "INFECHAD",
                                            "INFECHAH"}};
    TProcedimiento SPEstadisticaNivelBorra{&TProcesos, "PRESTADISTICACOSTENIVELBORRA", {"INUSUARIO"}};
    TProcedimiento SPCalculaLineaVentas{&TProcesos, "PRCALCULALINEAVENTAS", {"INPRIMARIO"}};
    TProcedimiento SPNuevoEscandallos{&TProcesos, "PRNUEVOESCANDALLOS"};
    TProcedimiento SPFacturaTickets{&TProcesos, "PRFACTURATICKETS",
                                    {"INPERIODO", "INALMACEN", "INFACTURA", "INTICKETD", "INTICKETH", "INFECHATIC",
                                     "INFORMAPAGO"}};
    TProcedimiento SPNuevoAzulejo{&TProcesos, "PRNUEVOAZULEJO"};
    TProcedimiento SPAbreDocumentoVenta{&TProcesos, "PRABREDOCUMENTOSVENTAS",
                                        {"INFACTURAD", "INFACTURAH", "INFECHAD", "INFECHAH"}};
    TProcedimiento SPActualizaVentasTesoreria{&TProcesos, "PRACTUALIZAVENTASTESORERIA",
                                              {"INPERIODO", "INFACTURAD", "INFACTURAH", "INFECHAD", "INFECHAH",
                                               "INCAJA"}};
    TProcedimiento SPActualizaRecibosCompras{&TProcesos, "PRACTUALIZARECIBOSCOMPRAS",
                                             {"INPERIODO", "INFACTURA", "INLIQUIDO", "INFORMAPAGO", "INFECHAFACTURA",
                                              "INTERCERO", "INALMACEN", "INSUFACTURA", "INSUFECHA"}};
    TProcedimiento SPActualizaComprasTesoreria{&TProcesos, "PRACTUALIZACOMPRASTESORERIA",
                                               {"INPERIODO", "INFACTURAD", "INFACTURAH", "INFECHAD", "INFECHAH"}};
    TProcedimiento SPCierraDocumentosCompras{&TProcesos, "PRCIERRADOCUMENTOSCOMPRAS",
                                             {"INFACTURAD", "INFACTURAH", "INFECHAD", "INFECHAH"}};
    TProcedimiento SPAbreDocumentoCompra{&TProcesos, "PRABREDOCUMENTOSCOMPRAS",
                                         {"INFACTURAD", "INFACTURAH", "INFECHAD", "INFECHAH"}};
    TProcedimiento SPMarcaContabilizadaVentas{&TProcesos, "PRMARCACONTABILIZADAVENTAS", {"INPERIODO", "INFACTURA"}};
    TProcedimiento SPMarcaContabilizadaCompras{&TProcesos, "PRMARCACONTABILIZADACOMPRAS", {"INPERIODO", "INENTRADA"}};
    TProcedimiento SPCobrarDocumentoMostrador{&TProcesos, "PRCOBRARDOCUMENTOSMOSTRADOR",
                                              {"INPERIODO", "INFACTURA", "INENTREGA"}};
    TProcedimiento SPNuevoVehiculo{&TProcesos, "PRNUEVOVEHICULO"};
    TProcedimiento SPActualizaPreciosTarifas{&TProcesos, "PRACTUALIZAPRECIOSTARIFAS"};
    TProcedimiento SPActualizaFormasPagoCompras{&TProcesos, "PRACTUALIZAFORMAPAGOCOMPRAS", {"INENTRADA", "INFORMAPAGO"}};
    TProcedimiento SpActualizaFormasPagoVentas{&TProcesos, "PRACTUALIZAFORMAPAGOVENTAS",
                                               {"INPERIODO", "INFACTURA", "INFORMAPAGO"}};
    TProcedimiento SPActualizaDesdeAlmacen{&TProcesos, "PRACTUALIZADESDEMULTIALMACEN", {"INARTICULO"}};
    TProcedimiento SPNuevoTicket{&TProcesos, "PRNUEVOTICKET"};
    TProcedimiento SPNuevoMultiCodigo{&TProcesos, "PRNUEVOMULTICODIGO"};
    TProcedimiento SPNuevoGraficos{&TProcesos, "PRNUEVOGRAFICOS"};
    TProcedimiento SPGeneraTarifas{&TProcesos, "PRGENERATARIFAS",
                                   {"INARTICULOD", "INARTICULOH", "INFAMILIAD", "INFAMILIAH", "INREFERENCIAD",
                                    "INREFERENCIAH", "INBARRAS2D", "INBARRAS2H", "INPROVEEDORD", "INPROVEEDORH",
                                    "INORIGEN", "INTANTO", "INDESTINO", "INDECIMALES"}};
    TProcedimiento SPActualizaTantoFamilia{&TProcesos, "PRACTUALIZATANTOFAMILIA",
                                           {"INFAMILIA", "INPROVEEDOR", "INARTICULO"}};
    TProcedimiento SPPrListado{&TProcesos, "PRLISTADO"};
    TProcedimiento SPNuevoNumeroPieza{&TProcesos, "PRNUEVONUMEROPIEZA"};
    TProcedimiento SPNuevoCaducidad{&TProcesos, "PRNUEVOCADUCIDAD"};
    TProcedimiento SPNuevoLote{&TProcesos, "PRNUEVOLOTE"};
    // The invoice's totals again, its lines grouped by customer reference.
    TProcedimiento SPTotalesAgrupados{&TProcesos, "PRTOTALESAGRUPADOS", {"INPERIODO", "INFACTURA"}};

    // Every component above, in declaration order.
    std::vector<TProcedimiento*> Procedimientos();

    // Runs a component the module's way: commits TProcesos when active, starts it, lets Asigna
    // set the inputs, executes and commits. A failure rolls TProcesos back and is passed on.
    void Ejecuta(TProcedimiento& Procedimiento, const std::function<void(TProcedimiento&)>& Asigna = {});

    // ---- Insert statements of the document tables, for the import of exchange records: each
    // appends "insert into <table>( " ... "values( " ... with one ":In" + column parameter per
    // column. The list is not cleared; nothing runs.
    void MontaInsertCabVentas(QStringList& Lista);
    void MontaInsertCabCompras(QStringList& Lista);
    void MontaInsertLinVentas(QStringList& Lista);
    // The cost centre of a purchase line takes ":InCentroCosteLinea".
    void MontaInsertLinCompras(QStringList& Lista);

    // ---- Receivables and payables of an invoice.

    // Rebuilds a sales invoice's receivables through its procedure; a posted invoice, a missing
    // one and a split-payment ("Mixto") one are left alone. Database errors go to
    // TrataErrorBaseDatos with the invoice number in front; false then, so that a print can stop.
    bool ActualizaRecibosFacturaVentas(const QString& Factura);
    // The same for the payables of a purchase entry; an entry both closed and listed is left alone.
    void ActualizaRecibosFacturaCompras(const QString& Entrada);
    // Rebuilds the issued receivables of DMFactu().FacturaCobro from DMFactu().ListaCobros, one
    // per entry, deleting the old ones and inserting the new ones in one transaction, and empties
    // the list. An empty list or an invoice that is not there changes nothing (false). A database
    // error rolls everything back, keeps the list and is passed on.
    bool RegeneraRecibosFactura();
    // The same inside the caller's transaction tr, which the caller commits; the list is kept
    // (the caller empties it after its commit).
    bool RegeneraRecibosFactura(fb::Transaction& tr);

    // ---- Schema-version adjustment, run once after every connection.

    // Compares the stored "Version" item with VersionPrograma. An older database is backed up,
    // checked, adjusted and recompiled, and the program is ended so that it starts again on it;
    // a newer one ends the program. Refused (the program ends, nothing changed) while another
    // workstation is attached. A failure stops the adjustment, says where, and leaves the old
    // version stored and DataFactu connected.
    void ActualizaVersionBaseDatos();

    // Its pieces, each on the connected DataFactu.
    double VersionBaseDatos();                // the stored item, 0 when absent
    int OtrosUsuariosConectados();            // attachments to the database besides our own
    QString FicheroCopiaVersion() const;      // the weekday's backup file
    void EnsanchaColumnas(double Version);    // the widened columns
    void ArreglosVersion(double Version);     // the version-gated data fixes and the steady ones
    void GrabaVersion();                      // "Version" := VersionPrograma

    // Runs gbak and gfix: a test puts its own runner here; empty, the real tools are started.
    fb::Services::Runner EjecutorHerramientas;
    // Opens a web address in the user's browser.
    std::function<void(const QString&)> AbreDireccionWeb;
    // Where the newer-database warning sends the user, by EdicionCompleta.
    static QString DireccionWeb(bool EdicionCompleta);

    // The main window, set when it is created: screens of other areas ask it to open the journal
    // and treasury screens through its public slots (ArrancaApuntes, ArrancaTesoreria, ...).
    QPointer<QObject> VentanaPrincipal;

    // Commits what the module left active.
    ~TDMProcesos();
    void DataModuleDestroy();

private:
    ModulosDatos& aplicacion_;
};
