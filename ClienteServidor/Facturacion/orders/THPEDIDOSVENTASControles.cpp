// The sales order screen's controls: navigator row, option menu, header grid, the line pages with
// the stock fields, and the footer with its VAT rates and totals fields; and the screen's actions.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/ColumnasPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/ui/BotonesBarra.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Every caption an option menu of the screen names; "Ver Productos" and "Traer Documento" name no
// action, so choosing them does nothing.
const QStringList& CaptionsAcciones() {
    // Built once, on first call. The order matters: EntradasMenu's default menu takes the first 20
    // captions, "Ajuste Iva 21-10" to "Recuperar Documento", and CreaAcciones makes one action per
    // caption in this order, 30 in all. The last ten appear only in the menus of kinds 2 to 4.
    static const QStringList c{
        "Ajuste Iva 21-10", "Ver Lineas", "Estado Pedido", "Ventana Textos", "Cambiar Fecha Pedido",
        "Extras Exportación", "Extras Cabeceras", "Beneficio Documento", "Convertir Albarán", "Genera Pedido Compra",
        "Observaciones", "Anticipos", "Desglosar por Ubicaciones", "Extracto Cliente", "Extracto Articulo",
        "Extracto Cliente Articulo", "Aprovisionamiento", "Enviar a Producción", "Extraer Documento",
        "Recuperar Documento", "Ver Partidas", "Referentes", "Traer Modelo", "Traer Opcionales", "Listar Opcionales",
        "Listar Primera Página", "Listar Última Página", "Imprimir Detalle", "Cambiar Fecha Cierre",
        "Recupera Textos"};
    return c;
}

// Returns a right-aligned caption owned by the parent. The object name is set only when one is
// passed: the footer's VAT and base captions get one, the stock captions do not.
QLabel* Rotulo(QWidget* padre, const QString& texto, const char* nombre = nullptr) {
    auto* l = new QLabel(texto, padre);
    if (nombre) l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

// Kinds 2, 3 and 4 get fixed lists. Every other kind, 0 and 1 included, gets the first 20 captions
// of CaptionsAcciones. The entries are plain caption texts, so each must match an action's text
// character for character.
QStringList THPEDIDOSVENTAS::EntradasMenu(int tipo) {
    switch (tipo) {
        case 2: return {"Ver Partidas", "Ver Productos", "Extraer Documento", "Traer Documento"};
        case 3:
            return {"Ver Partidas",          "Referentes",           "Traer Modelo",     "Traer Opcionales",
                    "Listar Opcionales",     "Listar Primera Página", "Listar Última Página", "Imprimir Detalle",
                    "Extraer Documento",     "Recuperar Documento"};
        case 4: return {"Observaciones", "Extras Cabeceras", "Cambiar Fecha Cierre", "Recupera Textos"};
        default: return CaptionsAcciones().mid(0, 20);
    }
}

// The data sources are made before the grids, because each grid binds to one as it is built. The
// widgets are then laid out top to bottom: navigator row, option menu, header grid and line pages.
void THPEDIDOSVENTAS::CreaControles() {
    TDMPedidos& dp = DMPedidos();
    auto* paginador = new TPaginador(this);
    paginador->setObjectName(QStringLiteral("SCabPedidosVentas"));
    paginador->setDataSet(&dp.FCabPedidosVentas);
    // The header source is a TPaginador, and AbreDocumentosDesde casts SCabPedidosVentas back to
    // TPaginador with static_cast. It must stay that type.
    SCabPedidosVentas = paginador;
    SLinPedidosVentas = new FuenteDatos(this);
    SLinPedidosVentas->setObjectName(QStringLiteral("SLinPedidosVentas"));
    SLinPedidosVentas->setDataSet(&dp.FLinPedidosVentas);

    // The header grid (stretch 2) and the line pages (stretch 5) share the height left over by the
    // navigator row and the menu, about two parts to five.
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(2);

    // Navigator row: navigator, the kind's label, the speed buttons and the state combo.
    auto* fila = new QHBoxLayout;
    fila->setSpacing(4);
    NPedidos = new TIBNavegador(this);
    NPedidos->setObjectName(QStringLiteral("NPedidos"));
    fila->addWidget(NPedidos);
    // The label starts with kind 0's title.
    Etiqueta = TituloBarra(this, ColumnasPedidos::TituloTipo(0), "Etiqueta");
    fila->addWidget(Etiqueta);
    // The lambda captures the row by reference. BotonBarra places each button in the row in call
    // order.
    const auto boton = [&](const char* nombre, const QString& pista, QStyle::StandardPixmap dibujo) {
        return BotonBarra(this, fila, nombre, pista, dibujo);
    };
    SVisible = boton("SVisible", QStringLiteral("Hace Visible o InVisible una Linea"), QStyle::SP_DialogYesButton);
    SBServirPedidoParcial = boton("SBServirPedidoParcial", QStringLiteral("Servir Pedido Parcial"), QStyle::SP_ArrowRight);
    SBTecnicasVelmorg = boton("SBTecnicasVelmorg", QStringLiteral("Técnicas"), QStyle::SP_FileDialogDetailedView);
    // Shown only by the kinds that use it (quotes and orders of ceramic moulds).
    SBTecnicasVelmorg->hide();
    CEstadoDocumento = ComboBarra(this, "CEstadoDocumento");
    fila->addWidget(CEstadoDocumento);
    fila->addStretch(1);
    // The row must stay the first item of the root layout: PreparaUtilidades reaches it as
    // itemAt(0) to insert its two buttons.
    raiz->addLayout(fila);

    MCPedidosVentas = new TIBMenuCombo(this);
    MCPedidosVentas->setObjectName(QStringLiteral("MCPedidosVentas"));
    MCPedidosVentas->Etiqueta = QStringLiteral("&Menu Pedidos Ventas ");
    MCPedidosVentas->ActionList = this;
    // The menu opens with the default entries. CargaMenuOpciones swaps them for kinds 2 to 4.
    MCPedidosVentas->Items = EntradasMenu(0);
    raiz->addWidget(MCPedidosVentas);
    // The actions must exist before any ConectaAccion call, since that call finds an action by its
    // text among the screen's actions.
    CreaAcciones();

    BCabPedidosVentas = new TIBGridGet(this);
    BCabPedidosVentas->setObjectName(QStringLiteral("BCabPedidosVentas"));
    ColumnasPedidos::CreaColumnasCabecera(*BCabPedidosVentas);
    BCabPedidosVentas->SetDataSource(SCabPedidosVentas);
    // Headers are inserted at the cursor and edited in quick mode, with 100 rows a page.
    BCabPedidosVentas->TipoInsercion = tiInsert;
    BCabPedidosVentas->TipoEdicion = teRapida;
    BCabPedidosVentas->FilasPagina = 100;
    BCabPedidosVentas->setMinimumHeight(110);
    raiz->addWidget(BCabPedidosVentas, 2);

    // The five line pages live under this control.
    PLineas = new TIBPaginaControlGet(this);
    PLineas->setObjectName(QStringLiteral("PLineas"));
    // CreaPaginaLineas also creates BLinPedidosVentas, EServir, ERecibir and the footer. It must
    // run before InsertaOtroBrowse reads BLinPedidosVentas below.
    TLineas = CreaPaginaLineas();
    const auto pagina = [](const char* nombre) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(nombre));
        new QVBoxLayout(w);
        return w;
    };
    TExtra = pagina("TExtra");
    TabPartidas = pagina("TabPartidas");
    TabServirPedido = pagina("TabServirPedido");
    TabEstadoPedido = pagina("TabEstadoPedido");
    // On the serving page, the serving grid sits above the tile panel.
    PServirAzulejo = new QFrame(TabServirPedido);
    PServirAzulejo->setObjectName(QStringLiteral("PServirAzulejo"));
    BServirPedido = new TIBGridGet(TabServirPedido);
    BServirPedido->setObjectName(QStringLiteral("BServirPedido"));
    TabServirPedido->layout()->addWidget(BServirPedido);
    TabServirPedido->layout()->addWidget(PServirAzulejo);
    PLineas->addTab(TLineas, QStringLiteral("Lineas"));
    PLineas->addTab(TExtra, QStringLiteral("Extra"));
    PLineas->addTab(TabPartidas, QStringLiteral("Partidas"));
    PLineas->addTab(TabServirPedido, QStringLiteral("Servir Pedido"));
    PLineas->addTab(TabEstadoPedido, QStringLiteral("Estado Pedido"));
    // Called once all five tabs are added.
    PLineas->Loaded();
    raiz->addWidget(PLineas, 5);

    // A posted header goes on to its lines (repair orders stop this in their layout).
    BCabPedidosVentas->InsertaOtroBrowse = BLinPedidosVentas;
    // Each grid's Loaded runs only after its columns, data source and options are set.
    BCabPedidosVentas->Loaded();
    BLinPedidosVentas->Loaded();
    BServirPedido->Loaded();

    // This menu holds the checkable "Ver Pendientes Servir". AbreDocumentosDesde passes its
    // checked state to the header query, so ticking it narrows the next browse to orders pending
    // to serve.
    PMenuImprimir = new QMenu(this);
    PMenuImprimir->setObjectName(QStringLiteral("PMenuImprimir"));
    MPendientesServir = PMenuImprimir->addAction(QStringLiteral("Ver Pendientes Servir"));
    MPendientesServir->setObjectName(QStringLiteral("MPendientesServir"));
    MPendientesServir->setCheckable(true);
}

// Builds the lines page from top to bottom: lines grid, article row, footer. Lines are appended at
// the end, rows are inserted automatically, and leaving the grid does not cancel an edit in
// progress.
QWidget* THPEDIDOSVENTAS::CreaPaginaLineas() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TLineas"));
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    BLinPedidosVentas = new TIBGridGet(pagina);
    BLinPedidosVentas->setObjectName(QStringLiteral("BLinPedidosVentas"));
    ColumnasPedidos::CreaColumnasLineas(*BLinPedidosVentas);
    BLinPedidosVentas->SetDataSource(SLinPedidosVentas);
    BLinPedidosVentas->TipoInsercion = tiAppend;
    BLinPedidosVentas->InsertaAutomatic = true;
    BLinPedidosVentas->TipoEdicion = teRapida;
    BLinPedidosVentas->FilasPagina = 100;
    BLinPedidosVentas->CancelaAlDesenfocar = false;
    // Looks the column up by field name. A pick list is set only when Items returns a column, so a
    // field missing from the grid is skipped.
    const auto lista = [this](const char* campo, const QStringList& valores) {
        if (TColumn* c = BLinPedidosVentas->Columns.Items(BLinPedidosVentas->IndiceColumna(QLatin1String(campo))))
            c->PickList = valores;
    };
    // Units a line's quantity can be counted in.
    lista("FACTOR", {"Mts.", "Pzs.", "Unid.", "Kgs.", "ML.", "Cajas", "Palets"});
    // These three lists start with an empty entry, so a line may leave the value unset. FACTURABLE
    // has no empty entry.
    lista("INCLUIDO", {"", "Si", "No"});
    lista("MANOOBRA", {"", "No", "Si"});
    lista("MAQUINA", {"", "No", "Si"});
    lista("FACTURABLE", {"No", "Si"});
    // Runs after every pick list is set, so the grid shows all of them.
    BLinPedidosVentas->RefrescaColumnas();
    l->addWidget(BLinPedidosVentas, 1);

    // The article's name and the stock to serve and to receive.
    auto* articulo = new QFrame(pagina);
    articulo->setObjectName(QStringLiteral("PNombreArticulos"));
    auto* la = new QHBoxLayout(articulo);
    la->setContentsMargins(2, 0, 2, 0);
    // Shows the current line's DENOMINACION. It is read-only and takes no focus, so tabbing skips
    // it.
    auto* nombre = new TIBGet(articulo);
    nombre->setObjectName(QStringLiteral("EDenominacionArticulo"));
    nombre->PintaTitulo = false;
    nombre->setReadOnly(true);
    nombre->setFocusPolicy(Qt::NoFocus);
    nombre->PonDataSource(SLinPedidosVentas);
    nombre->PonDataField(QStringLiteral("DENOMINACION"));
    la->addWidget(nombre, 3);
    // The two stock fields are not bound to a data field here.
    EServir = new TIBEditGet(articulo);
    EServir->setObjectName(QStringLiteral("EServir"));
    ERecibir = new TIBEditGet(articulo);
    ERecibir->setObjectName(QStringLiteral("ERecibir"));
    la->addWidget(Rotulo(articulo, QStringLiteral("Por Servir")));
    la->addWidget(EServir);
    la->addWidget(Rotulo(articulo, QStringLiteral("Por Recibir")));
    la->addWidget(ERecibir);
    // Both stock fields get the same read-only, right-aligned look, up to 110 pixels wide.
    for (TIBEditGet* e : {EServir, ERecibir}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(110);
    }
    l->addWidget(articulo);
    l->addWidget(CreaPie());
    return pagina;
}

// The footer holds two tabs. "Normal" carries the VAT classes, the bases and five discount and
// charge fields. "Azulejo" starts with an empty vertical layout.
QWidget* THPEDIDOSVENTAS::CreaPie() {
    PPie = new QFrame;
    PPie->setObjectName(QStringLiteral("PPie"));
    PPie->setFrameShape(QFrame::StyledPanel);
    auto* lp = new QVBoxLayout(PPie);
    lp->setContentsMargins(2, 2, 2, 2);
    PPaginaPie = new QTabWidget(PPie);
    PPaginaPie->setObjectName(QStringLiteral("PPaginaPie"));
    lp->addWidget(PPaginaPie);

    TabNormal = new QWidget;
    TabNormal->setObjectName(QStringLiteral("TabNormal"));
    auto* g = new QGridLayout(TabNormal);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    // The VAT classes 1 to 3 over their bases; the discounts and charges the options may hide.
    const char* const tivas[] = {"CTIva1", "CTIva2", "CTIva3"};
    for (int i = 0; i < 3; ++i) {
        QLabel* t = Rotulo(TabNormal, QString(), tivas[i]);
        t->setAlignment(Qt::AlignCenter);
        g->addWidget(t, 0, 1 + i);
    }
    // "Bases" sits at row 1, column 0, beside the VAT columns.
    QLabel* bases = Rotulo(TabNormal, QStringLiteral("Bases"), "CBases");
    g->addWidget(bases, 1, 0);
    const struct {
        const char* nombre;
        const char* titulo;
    } campos[] = {{"CDescuentoGeneral", "Dto. General"},
                  {"CDescuentoProntoPago", "Dto. Pronto Pago"},
                  {"CRetencion", "Retención"},
                  {"CPortes", "Portes"},
                  {"CACuenta", "A. Cuenta"}};
    // The five boxes take columns 4 to 8, each spanning both rows. After the loop, columna is 9,
    // and the stretch on that column pushes the boxes to the left.
    int columna = 4;
    for (const auto& c : campos) {
        // The field and its caption hide together.
        auto* caja = new QWidget(TabNormal);
        caja->setObjectName(QLatin1String(c.nombre));
        auto* lc = new QVBoxLayout(caja);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->setSpacing(0);
        // fromUtf8 keeps the accented "ó" of "Retención".
        auto* t = new QLabel(QString::fromUtf8(c.titulo), caja);
        t->setAlignment(Qt::AlignCenter);
        // Only the box gets an object name; the field inside it has none.
        auto* e = new TIBEditGet(caja);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        lc->addWidget(t);
        lc->addWidget(e);
        g->addWidget(caja, 0, columna++, 2, 1);
    }
    g->setColumnStretch(columna, 1);
    PPaginaPie->addTab(TabNormal, QStringLiteral("Normal"));

    TabAzulejo = new QWidget;
    TabAzulejo->setObjectName(QStringLiteral("TabAzulejo"));
    new QVBoxLayout(TabAzulejo);
    PPaginaPie->addTab(TabAzulejo, QStringLiteral("Azulejo"));
    return PPie;
}

// Each caption gets one QAction, owned by the screen and added to its action list, which is the
// list ConectaAccion searches. Only "Convertir Albarán" is wired here. Every other action only
// logs until ConectaAccion replaces its handler.
void THPEDIDOSVENTAS::CreaAcciones() {
    for (const QString& caption : CaptionsAcciones()) {
        auto* a = new QAction(caption, this);
        addAction(a);
        if (caption == QStringLiteral("Convertir Albarán")) {
            connect(a, &QAction::triggered, this, [this] { ConvertirAlbaranExecute(); });
            continue;
        }
        // The actions of the parts still to come: chosen, they do nothing yet.
        connect(a, &QAction::triggered, this,
                [caption] { qCInfo(lcPedidos, "Pedidos: la acción \"%s\" no está disponible", qUtf8Printable(caption)); });
    }
}

// Finds the first action whose text equals the caption. It drops that action's triggered
// connections made with this screen as context, which removes the placeholder or any earlier
// handler, so a second call for the same caption replaces the first. With no match, it logs a
// warning and connects nothing.
void THPEDIDOSVENTAS::ConectaAccion(const QString& caption, std::function<void()> ejecuta) {
    for (QAction* a : actions())
        if (a->text() == caption) {
            disconnect(a, &QAction::triggered, this, nullptr);
            // A menu item is a command of its own: what fails under it is shown here, once.
            connect(a, &QAction::triggered, this,
                    [f = std::move(ejecuta), caption] { shell::EjecutaComando(lcPedidos, caption, f); });
            return;
        }
    qCWarning(lcPedidos, "Pedidos: no hay acción \"%s\"", qUtf8Printable(caption));
}

void THPEDIDOSVENTAS::CargaMenuOpciones(int tipo) {
    // Any other kind keeps whatever items the menu already holds; it does not go back to the
    // default list.
    if (tipo == 2 || tipo == 3 || tipo == 4) MCPedidosVentas->Items = EntradasMenu(tipo);
    MCPedidosVentas->Loaded();
    // The first entry is selected only when the list is not empty.
    if (MCPedidosVentas->Lista()->count() > 0) MCPedidosVentas->Lista()->setCurrentIndex(0);
}
