// The window's creation adjustments, its activation (which kind opens which tab), and the two
// exit handlers: the search-field combo's (the box's picture) and the search box's (the search).
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTabWidget>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/ui/RegistroUi.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Compares the option text exactly and with case, so only "Si" turns an option on. "si", "SI" or
// an empty value all read as off.
bool Si(const QString& opcion) { return opcion == QLatin1String("Si"); }

// Each call reaches the options through the data-modules singleton and returns a reference to what
// it holds; nothing is copied or cached here.
OpcionesVentas& Ventas() { return ModulosDatos::instancia()->OpVentas(); }
OpcionesModulos& Modulos() { return ModulosDatos::instancia()->OpModulos(); }

// A linear search of a braced list of kinds or indexes. An empty list gives false. Example:
// Entre(61, {27, 61, 69}) stops at the second item and returns true.
bool Entre(int tipo, std::initializer_list<int> tipos) {
    for (int t : tipos)
        if (t == tipo) return true;
    return false;
}

// The detail of the article prices (a page of its own tab): its sizes-and-colours page for the
// warehouse count.
QString PaginaTallasColores() {
    // Chooses the page by warehouse count: with NumeroAlmacenes 3 it is TabTallasColoresMulti,
    // with 0 TabTallasColoresSimple. AjustesPagina and step 7 of the activation both call it, so
    // the page one hides is the page the other shows.
    return TAp().NumeroAlmacenes > 0 ? QStringLiteral("TabTallasColoresMulti") : QStringLiteral("TabTallasColoresSimple");
}

// Shows and selects a page of the articles-prices detail. A missing detail widget or page does
// nothing, so kinds whose tab was never made pass through unharmed.
void MuestraPaginaDetalle(QWidget* ventana, const QString& pagina) {
    auto* detalle = ventana->findChild<QTabWidget*>(QStringLiteral("PMasArticulosPrecios"));
    if (!detalle) return;
    if (auto* p = detalle->findChild<QWidget*>(pagina)) {
        // indexOf gives -1 for a widget found deeper than the tab widget's own pages. Only a real
        // page is touched. It is made visible before it is made current, so a page AjustesPagina
        // hid comes back.
        const int i = detalle->indexOf(p);
        if (i >= 0) {
            detalle->setTabVisible(i, true);
            detalle->setCurrentIndex(i);
        }
    }
}

}  // namespace

// The installation's customer word of activation step 1: an article grid without bar codes and
// families for the company whose name holds it. Empty (the default) hides nothing.
static const char* const kClaveClienteEspecial = "System/BusquedaOcultaBarrasFamilia";

// ---- creation

void THBUSCARGENERAL::FormCreate() {
    // Formats set here are stored in formatos_ even before their datasets exist, and are applied
    // when those datasets are open. Any edition other than 1 gets the XAutonomo amounts; edition 1
    // gets Tarifa1 to Tarifa6 of XMaterial.
    const TRegistroAp& ap = TAp();
    if (ap.EdicionCompleta != 1) {
        PonFormato(QStringLiteral("XAutonomo"), QStringLiteral("Importe"), QStringLiteral("#####,##0.00"));
        PonFormato(QStringLiteral("XAutonomo"), QStringLiteral("Cuota"), QStringLiteral("#####,##0.00"));
        PonFormato(QStringLiteral("XAutonomo"), QStringLiteral("Total"), QStringLiteral("#####,##0.00"));
        // The search-field entry is reset to the first one only outside edition 1. In edition 1 it
        // keeps whatever the caller's preparation set.
        IndiceBusqueda = 0;
    } else {
        for (int i = 1; i <= 6; ++i)
            PonFormato(QStringLiteral("XMaterial"), QStringLiteral("Tarifa") + QString::number(i),
                       QStringLiteral("###,##0.00"));
    }
    // The grids' column changes of steps 2 to 5 are made with each grid (AjustesRejilla).
    CargaParrillas();
}

void THBUSCARGENERAL::AjustesPagina(const QString& pestana) {
    // Acts only on the articles-prices tab, and only when the textile option is off. It runs once
    // that page is made, so its hiding holds before any activation step.
    if (pestana != QLatin1String("TArticulosPrecios") || Si(Modulos().TextilTX)) return;
    // Without textile codes the sizes-and-colours page of the detail is not offered.
    auto* detalle = findChild<QTabWidget*>(QStringLiteral("PMasArticulosPrecios"));
    if (!detalle) return;
    if (auto* p = detalle->findChild<QWidget*>(PaginaTallasColores())) {
        const int i = detalle->indexOf(p);
        // The page is hidden, not removed, so MuestraPaginaDetalle can still find it and show it
        // again.
        if (i >= 0) detalle->setTabVisible(i, false);
    }
}

// Runs as each grid is made and picks its changes by object name; other grids are left as built.
// Here any edition other than 1 counts as not full, while steps 2 to 4 of FormActivate test for
// edition 0 exactly.
void THBUSCARGENERAL::AjustesRejilla(RejillaBusqueda* g) {
    const QString nombre = g->objectName();
    const TRegistroAp& ap = TAp();
    if (nombre == QLatin1String("BCabVentas")) {
        if (ap.EdicionCompleta != 1) {
            for (const char* t : {"Orden", "Clinica", "Doctor", "Paciente"}) g->BorraColumnaTitulo(QString::fromLatin1(t));
            // Outside edition 1 the SuPedido column is retitled when BarcoCV is on. In edition 1
            // that column has already been removed.
            if (Si(Ventas().BarcoCV)) g->PonTituloColumna(QStringLiteral("SuPedido"), QStringLiteral("Barco"));
        } else {
            for (const char* t : {"Ticket", "SuPedido"}) g->BorraColumnaTitulo(QString::fromLatin1(t));
        }
        // This removal does not depend on the edition. With TicketCV off, the ticket columns go in
        // both branches.
        if (!Si(Ventas().TicketCV))
            for (const char* t : {"Ticket", "FechaTic."}) g->BorraColumnaTitulo(QString::fromLatin1(t));
    } else if (nombre == QLatin1String("BPedidosVentas")) {
        // Matricula is shown only when VehiculoCV is on. Otherwise the column stays as the grid
        // defines it.
        if (Si(Ventas().VehiculoCV)) g->MuestraColumna(QStringLiteral("Matricula"));
    }
}

// ---- activation

void THBUSCARGENERAL::FormActivate() {
    // Runs the numbered steps in order. Step 5 resets Pendiente before ActivaTipo, because
    // ActivaTipo can already search and focus a grid (kind 39), and a choice marked there must not
    // be overwritten afterwards.
    const TRegistroAp& ap = TAp();
    TDMFactu& f = DMFactu();

    // 1. The installation's customer: its article grid without bar codes and families.
    {
        // Reads the word from the data module's ini file in the IniFile format. A missing key
        // reads as an empty string, and an empty or blank word skips the step.
        const QString palabra =
            QSettings(f.FicheroIni(), fb::IniFile::format()).value(QLatin1String(kClaveClienteEspecial)).toString();
        // Trimmed, case-insensitive substring test: the word " ab " matches a company named "CAB
        // Servicios".
        if (!palabra.trimmed().isEmpty() && ap.NombreEmpresa.toUpper().contains(palabra.trimmed().toUpper())) {
            // Rejilla makes the articles tab when needed, so this step can build that tab even
            // when the kind opens a different one.
            if (RejillaBusqueda* g = Rejilla(QStringLiteral("BArticulos"))) {
                g->OcultaColumna(QStringLiteral("Barras"));
                g->OcultaColumna(QStringLiteral("Familia"));
            }
        }
    }

    // 2 to 4. The entity menu, and the standard edition's detail and formats.
    PreparaMenuEntidades();
    // Steps 3 and 4 run only for edition 0 exactly.
    if (ap.EdicionCompleta == 0) {
        MuestraPaginaDetalle(this, QStringLiteral("TMasArticulosPrecios"));
        if (ap.NumeroAlmacenes > 0) {
            for (const char* n : {"EParticular", "BParticular"})
                if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->show();
        }
        // Numbers shown as the rest of the program shows them.
        TIBDataGet& apuntes = DMConta().FApuntes;
        // Borrows the formats of the accounting and article data modules. FormatoDe returns empty
        // when neither the field nor its catalogue entry has one, and empty results are skipped,
        // so the search dataset keeps its own format.
        for (const char* c : {"Debe", "Haber"}) {
            const QString fmt = FormatoDe(apuntes, QString::fromLatin1(c));
            if (!fmt.isEmpty()) PonFormato(QStringLiteral("XApunte"), QString::fromLatin1(c), fmt);
        }
        TIBDataGet& articulos = f.FArticulos;
        const QString tarifa = FormatoDe(articulos, QStringLiteral("Tarifa1"));
        const QString dto = FormatoDe(articulos, QStringLiteral("Dto1"));
        const QString unidades = FormatoDe(articulos, QStringLiteral("Unidades"));
        // One tariff format covers 17 fields: UnidadesA, Tarifa1 to Tarifa8 and Final1 to Final8.
        if (!tarifa.isEmpty()) {
            PonFormato(QStringLiteral("XArticulosPrecios"), QStringLiteral("UnidadesA"), tarifa);
            for (int i = 1; i <= 8; ++i) {
                PonFormato(QStringLiteral("XArticulosPrecios"), QStringLiteral("Tarifa") + QString::number(i), tarifa);
                PonFormato(QStringLiteral("XArticulosPrecios"), QStringLiteral("Final") + QString::number(i), tarifa);
            }
        }
        if (!dto.isEmpty())
            for (int i = 1; i <= 8; ++i)
                PonFormato(QStringLiteral("XArticulosPrecios"), QStringLiteral("Dto") + QString::number(i), dto);
        // The units format covers the five stock columns of XMultiAlmacen.
        if (!unidades.isEmpty())
            for (const char* c : {"Actuales", "Ventas", "VentasA", "VentasH", "Minimos"})
                PonFormato(QStringLiteral("XMultiAlmacen"), QString::fromLatin1(c), unidades);
    }

    // 5. Cancel until a grid returns a choice.
    Pendiente = 2;

    // 6 and 7. The kind's tab.
    ActivaTipo();

    // 8.
    MarcaEntidad();
}

// Kind 26 prepares two tabs in order. The articles tab goes first with its own search. Then the
// request's code is put in the box before the prices tab is prepared, so the prices query built by
// PreparaComun reads that code.
void THBUSCARGENERAL::PreparaArticulosPrecios() {
    // The articles first, as kind 2 prepares them (with their search).
    PreparaPestana(QStringLiteral("TabArticulos"));
    MuestraPestana(QStringLiteral("TArticulosPrecios"));
    // With IvaIncluidoLV on, the eight EFinal fields and their label are hidden.
    if (Si(Ventas().IvaIncluidoLV)) {
        for (int i = 1; i <= 8; ++i)
            if (auto* w = findChild<QWidget*>(QStringLiteral("EFinal") + QString::number(i))) w->hide();
        if (auto* w = findChild<QWidget*>(QStringLiteral("EtIvaIncluido"))) w->hide();
    }
    EBuscar->setText(Peticion.CodigoBusqueda);
    PreparaPestana(QStringLiteral("TArticulosPrecios"));
}

// The lambda rereads Peticion.TipoBusqueda at each test instead of keeping a copy. A kind that no
// test matches, such as 6, opens no tab and leaves articulos false, so step 7 is skipped.
void THBUSCARGENERAL::ActivaTipo() {
    const auto tipo = [this] { return static_cast<int>(Peticion.TipoBusqueda); };
    bool articulos = false;
    const auto prepara = [this](const char* pestana) { PreparaPestana(QString::fromLatin1(pestana)); };

    // The tests run one after another on the current kind, so a kind rewritten by an earlier
    // one (39 becomes 2) is not matched again.
    if (tipo() == 0) prepara("TClientes");
    if (tipo() == 1) prepara("TFormasPago");
    // Eight kinds share the articles tab and mark articulos, which later brings in the
    // sizes-and-colours detail and the touch-station step.
    if (Entre(tipo(), {2, 4, 29, 57, 58, 59, 64, 65})) {
        prepara("TabArticulos");
        articulos = true;
    }
    if (tipo() == 3) prepara("TProveedores");
    if (tipo() == 5) prepara("TCabecerasVentas");
    if (Entre(tipo(), {8, 44})) prepara("TabCuentas");
    if (tipo() == 9) prepara("TAlmacen");
    if (tipo() == 10) prepara("TRepresentantes");
    if (tipo() == 11) prepara("TCobrosPendientes");
    if (tipo() == 14) prepara("TCabecerasCompras");
    if (Entre(tipo(), {15, 16})) prepara("TTarifasPrecio");
    if (tipo() == 19) prepara("TReferenciasClientes");
    if (tipo() == 20) prepara("TCentrosCoste");
    if (tipo() == 21) prepara("TZonasVenta");
    if (tipo() == 22) prepara("TDivisas");
    if (tipo() == 23) prepara("TAgenciasTTe");
    if (tipo() == 24) prepara("TabTraspases");
    if (tipo() == 25) prepara("TabRegulaStocks");
    // Kind 26 prepares both article tabs through PreparaArticulosPrecios and also counts as an
    // article kind for step 7.
    if (tipo() == 26) {
        PreparaArticulosPrecios();
        articulos = true;
    }
    // These six kinds share the sales-orders tab. BModelos is switched to show Pedido and hide
    // Modelo. Kinds 63 and 72 below do the reverse, so the column set follows the kind of each
    // activation.
    if (Entre(tipo(), {27, 61, 69, 70, 68, 79})) {
        if (RejillaBusqueda* g = Rejilla(QStringLiteral("BModelos"))) {
            g->OcultaColumna(QStringLiteral("Modelo"));
            g->MuestraColumna(QStringLiteral("Pedido"));
        }
        // Only kind 68 also shows the Orden column of the orders grid, 56 wide.
        if (tipo() == 68)
            if (RejillaBusqueda* g = Rejilla(QStringLiteral("BPedidosVentas")))
                g->MuestraColumnaAncho(QStringLiteral("Orden"), 56);
        prepara("TPedidosVentas");
    }
    if (tipo() == 28) prepara("TPedidosCompras");
    if (tipo() == 30) prepara("TPagosPendientes");
    if (tipo() == 32) prepara("TFormato");
    if (tipo() == 33) prepara("TCalidad");
    if (tipo() == 34) prepara("TColor");
    if (tipo() == 35) prepara("TConceptos");
    if (tipo() == 37) prepara("TVehiculo");
    if (tipo() == 38) prepara("TApunte");
    // Kind 39 is rewritten to 2 before the tab is prepared, so both the preparation and
    // EBuscarExit, which reads Peticion.TipoBusqueda, act as kind 2 and query XArticulos with the
    // box's text. This branch never sets articulos, so step 7 does not run for kind 39.
    if (tipo() == 39) {
        // Articles at once: the search runs with the text already in the box.
        Peticion.TipoBusqueda = 2;
        prepara("TabArticulos");
        EBuscarExit();
        if (RejillaBusqueda* g = Rejilla(QStringLiteral("BArticulos"))) g->setFocus(Qt::OtherFocusReason);
    }
    if (tipo() == 41) prepara("TGastoAutonomo");
    if (tipo() == 42) prepara("TAutonomos");
    if (tipo() == 43) prepara("TApuntesBanco");
    if (tipo() == 45) prepara("TMultiCodigo");
    if (tipo() == 46) prepara("TGastoIngreso");
    if (tipo() == 47) prepara("TUbicacion");
    if (tipo() == 49) prepara("TBGraficos");
    if (tipo() == 50) prepara("TPacientes");
    if (tipo() == 51) prepara("TClinica");
    if (tipo() == 52) prepara("TDoctor");
    if (tipo() == 53) prepara("TRepresentantes");
    if (tipo() == 54) prepara("TMaterial");
    // Kind 55 opens its tab only in edition 1. Any other edition opens no tab for it.
    if (tipo() == 55 && TAp().EdicionCompleta == 1) prepara("TProducto");
    if (tipo() == 60) prepara("TabTallasColores");
    if (Entre(tipo(), {63, 72})) {
        if (RejillaBusqueda* g = Rejilla(QStringLiteral("BModelos"))) {
            g->OcultaColumna(QStringLiteral("Pedido"));
            g->MuestraColumna(QStringLiteral("Modelo"));
        }
        prepara("TabModelo");
    }
    if (tipo() == 71) prepara("TabChicos");
    if (tipo() == 73) prepara("TabProduccion");
    if (tipo() == 74) prepara("TabLineasPro");
    if (tipo() == 75) prepara("TabMaquinaPro");
    if (Entre(tipo(), {76, 89})) prepara("TabProductoPro");
    if (tipo() == 77) prepara("TabAgenda");
    if (tipo() == 78) prepara("TabFormatosPro");
    if (tipo() == 81) prepara("TabCabVentasReferencias");
    if (tipo() == 85) prepara("TabOrdenPro");
    if (tipo() == 87) prepara("TabTerceros");
    if (tipo() == 88) prepara("TabCodigosMoldes");

    // 7. After the articles: the sizes-and-colours detail, and Enter on touch stations.
    if (articulos) {
        // Shows the detail page that matches the warehouse count. AjustesPagina hides it only when
        // the textile option is off, so this does not undo that hiding.
        if (Si(Modulos().TextilTX)) MuestraPaginaDetalle(this, PaginaTallasColores());
        if (Si(Ventas().PantallaTactilCV)) FuncionesFicheros::PulsaIntro();
    }
}

// The field's own display format wins. Failing that, the first catalogue entry whose name matches
// without case gives its mask, which may itself be empty. Failing both, the result is an empty
// string.
QString THBUSCARGENERAL::FormatoDe(TIBDataGet& conjunto, const QString& campo) {
    if (const fb::Field* f = conjunto.findField(campo); f && !f->displayFormat.isEmpty()) return f->displayFormat;
    for (int i = 0; i < conjunto.IBCamposGet.Count(); ++i)
        if (conjunto.IBCamposGet[i].NombreCampo.compare(campo, Qt::CaseInsensitive) == 0)
            return conjunto.IBCamposGet[i].Mascara;
    return {};
}

// Keeps a list of field and format pairs per dataset. The field name is matched without case:
// setting "tarifa1" and then "Tarifa1" leaves one entry holding the later format. A new field is
// appended.
void THBUSCARGENERAL::PonFormato(const QString& conjunto, const QString& campo, const QString& formato) {
    auto& lista = formatos_[conjunto];
    bool hallado = false;
    for (auto& [c, fmt] : lista)
        if (c.compare(campo, Qt::CaseInsensitive) == 0) {
            fmt = formato;
            hallado = true;
        }
    if (!hallado) lista.emplace_back(campo, formato);
    // count avoids the insertion that the map's operator[] would make. Formats for a dataset not
    // yet made wait until it is made.
    if (conjuntos_.count(conjunto)) AplicaFormatos(conjunto);
}

// Does nothing unless the dataset has formats, has been made and is open. Fields the open query
// lacks are skipped.
void THBUSCARGENERAL::AplicaFormatos(const QString& conjunto) {
    auto i = formatos_.find(conjunto);
    auto c = conjuntos_.find(conjunto);
    if (i == formatos_.end() || c == conjuntos_.end() || !c->second->active()) return;
    for (const auto& [campo, formato] : i->second)
        if (fb::Field* f = c->second->findField(campo)) {
            f->displayFormat = formato;
            // The edit format is the display format with its commas removed: "#####,##0.00"
            // becomes "#######0.00".
            f->editFormat = QString(formato).remove(QLatin1Char(','));
        }
}

// ---- the search-field combo

void THBUSCARGENERAL::CBuscarExit() {
    const int tipo = Peticion.TipoBusqueda;
    // Some kinds test by position, so the meaning of i depends on the order in which PonCampos
    // listed the fields for that tab.
    const int i = CampoActual();
    const QString campo = TextoCampo();

    TTipoPicture picture = tpSinPicture;
    QString prefijo;
    // A prefix is set only for the Contable field of kinds 0 and 3. It is written into the box
    // with the cursor after it.
    if (campo == QLatin1String("Contable") && (tipo == 0 || tipo == 3)) {
        picture = tpCtaDetalle;
        prefijo = tipo == 0 ? QStringLiteral("4300") : QStringLiteral("4000");
    }
    if (tipo == 5) {
        if (QStringList{"Factura", "Albarán", "Ticket", "Orden", "Modelo"}.contains(campo)) picture = tpSerie;
        if (campo == QStringLiteral("Código")) picture = tpEntero;
    }
    if (tipo == 14) {
        if (i == 0 || i == 1) picture = tpSerie;
        if (i == 2) picture = tpEntero;
    }
    if (tipo == 28 && (i == 0 || i == 2)) picture = tpSerie;
    if (Entre(tipo, {27, 61, 68, 69, 70}) && Entre(i, {0, 1, 2, 3, 5, 6})) picture = tpSerie;
    if (Entre(tipo, {63, 72}) && campo == QLatin1String("Modelo")) picture = tpSerie;
    if (Entre(tipo, {24, 25}) && i == 0) picture = tpSerie;
    if (tipo == 8 && i == 1) picture = tpCtaDetalle;
    if (tipo == 38) {
        if (campo == QLatin1String("Extracto")) picture = tpCtaDetalle;
        if (campo == QLatin1String("Importe")) picture = tpEuros;
        if (campo == QLatin1String("Asiento")) picture = tpSerie;
        if (campo == QLatin1String("Fecha")) picture = tpFecha4;
        // Observaciones falls back to no picture. None of the general tests below match that name,
        // so it stays that way.
        if (campo == QLatin1String("Observaciones")) picture = tpSinPicture;
    }
    if (tipo == 42 && i == 0) picture = tpSerie;
    if (tipo == 43) {
        if (campo == QLatin1String("Importe")) picture = tpEuros;
        if (QStringList{"Fecha Emisión", "Fecha Cargo Abono", "Fecha Valor"}.contains(campo)) picture = tpFecha6;
    }
    if (Entre(tipo, {11, 30})) {
        if (campo == QLatin1String("Importe")) picture = tpEuros;
        if (campo == QStringLiteral("Código")) picture = tpCtaDetalle;
    }
    // These tests apply to every kind and override the kind-specific ones above, except for the
    // Denominación resets of kinds 85 and 87 that follow.
    if (campo == QLatin1String("Extracto")) picture = tpCtaDetalle;
    if (campo == QLatin1String("Factura")) picture = tpSerie;
    if (campo == QLatin1String("Importe")) picture = tpEuros;
    if (campo == QStringLiteral("Factura Año Anterior")) picture = tpSerie;
    if (campo == QStringLiteral("Importe Año Anterior")) picture = tpEuros;
    if (campo == QLatin1String("Parte")) picture = tpSerie;
    if (tipo == 85) {
        if (campo == QLatin1String("Orden")) picture = tpSerie;
        if (campo == QStringLiteral("Denominación")) picture = tpSinPicture;
    }
    if (tipo == 87) {
        if (campo == QLatin1String("Salida")) picture = tpSerie;
        if (campo == QStringLiteral("Denominación")) picture = tpSinPicture;
    }

    // The box to free text, then the field's picture.
    EBuscar->TipoDato = tdAlfaNumerico;
    EBuscar->Alinear = tjIzquierda;
    EBuscar->CambiaPicture(picture);
    if (!prefijo.isEmpty()) {
        EBuscar->setText(prefijo);
        EBuscar->setCursorPosition(prefijo.size());
        FuncionesFicheros::PulsaDerecha();
    }

    // For these kinds the mould table lives in a database of its own, connected on first need. If
    // the connection fails, the failure is logged and shown, the tab is still shown, and the
    // method returns before any query.
    if (Entre(tipo, {2, 76, 88, 89}) && campo == QStringLiteral("Tabla de Códigos")) {
        TDMProdu& p = DMProdu();
        bool conectada = p.DataCodigo.connected();
        if (!conectada) {
            try {
                // The database name is read from NombreBaseMoldes at each connection attempt.
                p.DataCodigo.setDatabaseName(p.NombreBaseMoldes());
                p.DataCodigo.connect();
                conectada = true;
            } catch (const fb::Error& e) {
                // The tab stays empty; the user is told why.
                qCWarning(lcUi, "No se pudo conectar la base de moldes: %s", qUtf8Printable(e.message()));
                core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error en Conexión ...\n") + e.message());
            }
        }
        MuestraPestana(QStringLiteral("TabCodigosMoldes"));
        EBuscar->Loaded();
        if (!conectada) return;
    }
    // Reached by any kind with this field. Without a connection it returns silently. After a
    // successful connection above, SGeneral moves to the mould dataset and the box is emptied
    // before its query runs.
    if (campo == QStringLiteral("Tabla de Códigos")) {
        if (!DMProdu().DataCodigo.connected()) return;
        ApuntaSGeneral(QStringLiteral("XCodigosMoldes"));
        EBuscar->setText(QString());
        Consulta(QStringLiteral("XCodigosMoldes"));
    }
}

// ---- the search box

void THBUSCARGENERAL::EBuscarExit() {
    // Set on every exit from the box. Only the first character of Comodin is compared. When
    // Comodin is exactly "*", "*tornillo" becomes "tornillo", with at most 100 characters kept. An
    // empty Comodin keeps the text as typed.
    Conteniendo = true;
    const QString texto = EBuscar->text();
    const QString comodin = TAp().Comodin;
    if (texto.isEmpty() || comodin.isEmpty() || texto.at(0) != comodin.at(0))
        TextoBusqueda = texto;
    else if (comodin == QLatin1String("*"))
        TextoBusqueda = texto.mid(1, 100);
    // (another wildcard at the start leaves the search text as it was)

    const int tipo = Peticion.TipoBusqueda;
    const auto consulta = [this](const char* conjunto) { Consulta(QString::fromLatin1(conjunto)); };
    const QString campo = TextoCampo();

    // The journal by account with an empty box: the account is chosen in a search of its own.
    if (tipo == 38 && texto.isEmpty() && CampoActual() == 0) {
        PeticionBusqueda cuentas;
        cuentas.TipoBusqueda = 8;
        const auto r = THBUSCARGENERAL::Busca(cuentas, this);
        MuestraPestana(QStringLiteral("TApunte"));
        if (r) {
            EBuscar->setText(r->CuentaBusqueda);
            EBuscar->setFocus(Qt::OtherFocusReason);
            return;
        }
        consulta("XApunte");
        return;
    }

    // Each test is independent, so one kind can run more than one query. Kind 26 queries
    // XArticulos and then XArticulosPrecios. Kind 38 reaches only this chain when the nested
    // search was not taken.
    if (tipo == 0) consulta("XClientes");
    if (tipo == 1) consulta("XFormasPago");
    if (Entre(tipo, {2, 4, 26, 29, 57, 58, 59, 64, 65, 66, 67})) consulta("XArticulos");
    if (tipo == 26) consulta("XArticulosPrecios");
    if (tipo == 3) consulta("XProveedores");
    if (tipo == 5) consulta("XCabVentas");
    if (Entre(tipo, {8, 44})) consulta("XCuentas");
    if (Entre(tipo, {10, 53})) consulta("XRepresentantes");
    if (Entre(tipo, {11, 30})) consulta("XTesoreria");
    if (tipo == 14) consulta("XCabCompras");
    if (Entre(tipo, {15, 16})) consulta("XTarifasFamilia");
    if (tipo == 19) consulta("XReferenciasClientes");
    if (tipo == 20) consulta("XCentrosCoste");
    if (tipo == 21) consulta("XZonasVentas");
    if (tipo == 22) consulta("XDivisas");
    if (tipo == 23) consulta("XAgenciasTTe");
    if (tipo == 24) consulta("XTraspases");
    if (tipo == 25) consulta("XRegulaStocks");
    if (Entre(tipo, {27, 61, 68, 69, 70})) consulta("XPedidosVentas");
    if (tipo == 28) consulta("XPedidosCompras");
    if (tipo == 32) consulta("XFormato");
    if (tipo == 33) consulta("XCalidad");
    if (tipo == 34) consulta("XColor");
    if (tipo == 35) consulta("XConceptos");
    if (tipo == 37) consulta("XVehiculo");
    if (tipo == 38) consulta("XApunte");
    if (tipo == 41) consulta("XGastoAutonomo");
    if (tipo == 42) consulta("XAutonomo");
    if (tipo == 43) consulta("XApuntesBanco");
    if (tipo == 45) consulta("XMultiCodigo");
    if (tipo == 46) consulta("XGastoIngreso");
    if (tipo == 47) consulta("XUbicacion");
    if (tipo == 49) consulta("XGraficos");
    if (tipo == 50) consulta("XPaciente");
    if (tipo == 51) consulta("XClinica");
    if (tipo == 52) consulta("XDoctor");
    if (tipo == 54) consulta("XMaterial");
    if (tipo == 55) consulta("XProducto");
    if (tipo == 60) consulta("XTallasColores");
    if (Entre(tipo, {63, 72})) consulta("XModelos");
    if (tipo == 71) consulta("XChicos");
    if (tipo == 73) consulta("XProduccion");
    if (tipo == 74) consulta("XLineasPro");
    if (tipo == 75) consulta("XMaquinasPro");
    if (Entre(tipo, {76, 89})) consulta("XProductoPro");
    if (tipo == 77) consulta("XAgenda");
    if (tipo == 78) consulta("XFormatosPro");
    if (tipo == 79) consulta("XModelos");
    if (tipo == 81) consulta("XCabVentasReferencias");
    if (tipo == 85) consulta("XOrdenPro");
    if (tipo == 87) consulta("XCabTerceros");

    // The mould table, searched in its own database.
    if (Entre(tipo, {2, 76, 88}) && (campo == QStringLiteral("Tabla de Códigos") || campo == QLatin1String("CD"))) {
        if (!DMProdu().DataCodigo.connected()) return;
        ApuntaSGeneral(QStringLiteral("XCodigosMoldes"));
        consulta("XCodigosMoldes");
        if (RejillaBusqueda* g = Rejilla(QStringLiteral("BCodigosMoldes"))) g->setFocus(Qt::OtherFocusReason);
    }
}
