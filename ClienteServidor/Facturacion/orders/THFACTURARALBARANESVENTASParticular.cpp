// The per-customer pages of the invoicing form: the customers list, the keyboard and touch notes
// lists with their marks, the on-screen letter keyboard and the touch station's choice page. The
// rules (statements, marks, the invoice) are FacturacionParticular's; here only the wiring.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ListasPantalla.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionParticular.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ListasFacturacion.h"
#include "ClienteServidor/Facturacion/orders/FilasRejilla.h"
#include "ClienteServidor/Facturacion/orders/ImpresionFacturas.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/CampoFormulario.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/RejillaConsulta.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Point size for the touch pages. The on-screen keyboard uses it plus 4, which is 18 points.
// ModoFacturarAlbaranesTactil sets the whole PParticular page control and the customers grid to
// it.
constexpr int kFuenteTactil = 14;

// The notes grids: amounts to the right, and the "V" column a check box ticked for this user's mark.
void DibujaMarcas(TIBGridGet* g) {
    // Column index 2 is the third column, which is "TOTALES" in both notes grids as
    // CreaPaginasParticular builds them. If that column does not exist, the null pointer skips the
    // alignment and the columns are still refreshed.
    if (TColumn* c = g->Columns.Items(2)) c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    g->RefrescaColumnas();
    // The handler picks the drawing by field name, compared in upper case. TOTALES goes to
    // PintaCelda. Every column other than SELECCION gets the default drawing. SELECCION draws a
    // check box whose state comes from Marcada. The lambda keeps g as a raw pointer, so it relies
    // on the grid outliving its own handler.
    g->OnDrawColumnCell = [g](QObject* s, QPainter* p, const QRect& r, int col, TColumn* c,
                              const QStyleOptionViewItem& e) {
        // A null column gives an empty name. That is neither TOTALES nor SELECCION, so it falls to
        // the default drawing.
        const QString campo = c ? c->FieldName.toUpper() : QString();
        if (campo == QLatin1String("TOTALES")) {
            g->PintaCelda(s, p, r, col, c, e);
            return;
        }
        if (campo != QLatin1String("SELECCION")) {
            g->DibujoDefectoCelda(p, e, e.index);
            return;
        }
        // The cell text is trimmed and read as a number before it is checked against the current
        // user's code. For example, " 42 " gives 42, while empty or non-numeric text gives 0 from
        // toLongLong.
        g->DibujaCasilla(p, r, e,
                         FacturacionParticular::Marcada(e.index.data().toString().trimmed().toLongLong(),
                                                        TAp().CodigoUsuario));
    };
}

// Builds a framed label at least 260 wide. It shows one of the current customer's name fields on a
// notes page and is filled from the customers cursor, not typed into.
QLabel* Dato(QWidget* padre, const char* nombre) {
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(260);
    return l;
}

// Both the main Return key and the keypad Enter count as Intro, so either key opens notes or moves
// focus in TeclaParticular.
bool EsIntro(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

}  // namespace

// Only builds widgets and layouts. The data sets, event filters and signals are attached later by
// ConectaParticular, which needs every member created here. SAlbaranes feeds both the keyboard and
// the touch notes grids, so they share rows and cursor position.
void THFACTURARALBARANESVENTAS::CreaPaginasParticular() {
    SClientes = new FuenteDatos(this);
    SClientes->setObjectName(QStringLiteral("SClientes"));
    SAlbaranes = new FuenteDatos(this);
    SAlbaranes->setObjectName(QStringLiteral("SAlbaranes"));

    // Customers, with the arrow panel of the touch modes.
    BClientes = RejillaConsulta(TClientes, "BClientes", SClientes,
                                {{"CODIGO", "Código", 80},
                                 {"DENOMINACION", "Denominación", 300},
                                 {"NOMBRECOMERCIAL", "Nombre Comercial", 240},
                                 {"CODIGOCUENTAS", "Contable", 110}});
    PanelFlechas = new QWidget(TClientes);
    PanelFlechas->setObjectName(QStringLiteral("PanelFlechas"));
    BSelectCliente =
        BotonFormulario(PanelFlechas, "BSelectCliente", QStringLiteral("Albaranes"), QStringLiteral("Buscar"));
    BSelectCliente->setMinimumHeight(120);
    BitBtn2 = BotonFormulario(PanelFlechas, "BitBtn2", QStringLiteral("Teclado"), QStringLiteral("Buscar"));
    SpeedButton30 =
        BotonFormulario(PanelFlechas, "SpeedButton30", QStringLiteral("▲"), QStringLiteral("Clientes Arriba"));
    SpeedButton31 =
        BotonFormulario(PanelFlechas, "SpeedButton31", QStringLiteral("▼"), QStringLiteral("Clientes Abajo"));
    BitBtn3 = BotonFormulario(PanelFlechas, "BitBtn3", QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    // Every panel button gets width 110. All except BSelectCliente get height 60, because
    // BSelectCliente already asked for 120 and a smaller minimum would undo that.
    for (QPushButton* b : {BSelectCliente, BitBtn2, SpeedButton30, SpeedButton31, BitBtn3}) b->setMinimumWidth(110);
    for (QPushButton* b : {BitBtn2, SpeedButton30, SpeedButton31, BitBtn3}) b->setMinimumHeight(60);
    auto* flechas = new QVBoxLayout(PanelFlechas);
    flechas->setContentsMargins(0, 0, 0, 0);
    // The stretch after the four top buttons pushes BitBtn3 (Cancelar) to the bottom of the panel.
    for (QPushButton* b : {BSelectCliente, BitBtn2, SpeedButton30, SpeedButton31}) flechas->addWidget(b);
    flechas->addStretch(1);
    flechas->addWidget(BitBtn3);
    PanelFlechas->hide();
    // The grid takes stretch 1, so extra width goes to the customer columns and the arrow panel
    // keeps its own width.
    auto* lc = new QHBoxLayout(TClientes);
    lc->addWidget(BClientes, 1);
    lc->addWidget(PanelFlechas);

    // Keyboard notes page.
    BAlbaranesPendientes = RejillaConsulta(TAlbaranesPendientes, "BAlbaranesPendientes", SAlbaranes,
                                           {{"ALBARAN", "Albarán", 90},
                                            {"FECHAALB", "de Fecha", 90},
                                            {"TOTALES", "de Importe", 120},
                                            {"SELECCION", "V", 28}});
    // Must run after RejillaConsulta has created the columns, since DibujaMarcas reads column
    // index 2 and installs the check-box drawing for SELECCION.
    DibujaMarcas(BAlbaranesPendientes);
    IBGet1 = Dato(TAlbaranesPendientes, "IBGet1");
    IBGet2 = Dato(TAlbaranesPendientes, "IBGet2");
    Serie2 = CampoFormulario(TAlbaranesPendientes, "Serie2", tpSinPicture, 1, 50);
    EFechaFactura2 = CampoFormulario(TAlbaranesPendientes, "EFechaFactura2", tpFecha4, 0, 80);
    EFactura = CampoFormulario(TAlbaranesPendientes, "EFactura", tpSerie, 6, 100);
    BFacturar = BotonFormulario(TAlbaranesPendientes, "BFacturar", QStringLiteral("Facturar"));
    BFacturar->setMinimumSize(120, 34);
    {
        auto* datos = new QGridLayout;
        // The two customer labels span the four grid columns above the invoice fields.
        datos->addWidget(IBGet1, 0, 0, 1, 4);
        datos->addWidget(IBGet2, 1, 0, 1, 4);
        // Places each caption in row 2 above its field in row 3, at columns 0, 1 and 2. The loop
        // leaves col at 3, so BFacturar goes to row 3 column 3. Column 4 then stretches and keeps
        // the fields packed to the left.
        int col = 0;
        for (auto [titulo, campo] : std::initializer_list<std::pair<const char*, QWidget*>>{
                 {"Serie", Serie2}, {"Fecha Factura", EFechaFactura2}, {"Factura", EFactura}}) {
            auto* l = new QLabel(QString::fromUtf8(titulo), TAlbaranesPendientes);
            l->setBuddy(campo);
            datos->addWidget(l, 2, col);
            datos->addWidget(campo, 3, col++);
        }
        datos->addWidget(BFacturar, 3, col);
        datos->setColumnStretch(col + 1, 1);
        auto* l = new QVBoxLayout(TAlbaranesPendientes);
        l->addWidget(BAlbaranesPendientes, 1);
        l->addLayout(datos);
    }

    // Touch notes page.
    BAlbaranPendienteTactil = RejillaConsulta(TabAlbaranesPendientesTactil, "BAlbaranPendienteTactil", SAlbaranes,
                                              {{"ALBARAN", "Albarán", 120},
                                               {"FECHAALB", "de Fecha", 120},
                                               {"TOTALES", "de Importe", 160},
                                               {"SELECCION", "V", 40}});
    DibujaMarcas(BAlbaranPendienteTactil);
    // The font is read from the grid only after FuenteRejilla. The labels, fields and buttons of
    // the touch page therefore take whatever font that call left on the grid. Reading it earlier
    // would give them the unenlarged font.
    FuenteRejilla(BAlbaranPendienteTactil, kFuenteTactil);
    QFont grande = BAlbaranPendienteTactil->font();
    IBGet5 = Dato(TabAlbaranesPendientesTactil, "IBGet5");
    IBGet6 = Dato(TabAlbaranesPendientesTactil, "IBGet6");
    ESerieTactil = CampoFormulario(TabAlbaranesPendientesTactil, "ESerieTactil", tpSinPicture, 1, 60);
    EFechaTactil = CampoFormulario(TabAlbaranesPendientesTactil, "EFechaTactil", tpFecha4, 0, 100);
    IBBoton1 = BotonFormulario(TabAlbaranesPendientesTactil, "IBBoton1", QStringLiteral("Facturar"));
    IBBoton2 = BotonFormulario(TabAlbaranesPendientesTactil, "IBBoton2", QStringLiteral("Selecciona Mes"));
    SpeedButton2 = BotonFormulario(TabAlbaranesPendientesTactil, "SpeedButton2", QStringLiteral("Selecciona 1 "));
    SpeedButton23 = BotonFormulario(TabAlbaranesPendientesTactil, "SpeedButton23", QStringLiteral("Volver"));
    SpeedButton7 = BotonFormulario(TabAlbaranesPendientesTactil, "SpeedButton7", QStringLiteral("▲"),
                                   QStringLiteral("Clientes Arriba"));
    SpeedButton6 = BotonFormulario(TabAlbaranesPendientesTactil, "SpeedButton6", QStringLiteral("▼"),
                                   QStringLiteral("Clientes Abajo"));
    for (QWidget* w : std::initializer_list<QWidget*>{IBGet5, IBGet6, ESerieTactil, EFechaTactil, IBBoton1, IBBoton2,
                                                      SpeedButton2, SpeedButton23, SpeedButton7, SpeedButton6})
        w->setFont(grande);
    // Touch buttons get at least 130 by 60 so they can be pressed with a finger.
    for (QPushButton* b : {IBBoton1, IBBoton2, SpeedButton2, SpeedButton23, SpeedButton7, SpeedButton6})
        b->setMinimumSize(130, 60);
    {
        // Right-hand column of the touch page: the row arrows at the top, then a stretch, then the
        // two marking buttons at the bottom.
        auto* lado = new QVBoxLayout;
        lado->addWidget(SpeedButton7);
        lado->addWidget(SpeedButton6);
        lado->addStretch(1);
        lado->addWidget(SpeedButton2);
        lado->addWidget(IBBoton2);
        auto* arriba = new QHBoxLayout;
        arriba->addWidget(BAlbaranPendienteTactil, 1);
        arriba->addLayout(lado);
        // Name labels span columns 0 to 2, captions sit in column 3 and fields in column 4.
        // Facturar and Volver each span both rows, in columns 5 and 6. Column 2 absorbs spare
        // width.
        auto* datos = new QGridLayout;
        datos->addWidget(IBGet5, 0, 0, 1, 3);
        datos->addWidget(IBGet6, 1, 0, 1, 3);
        auto* ls = new QLabel(QStringLiteral("Serie Factura"), TabAlbaranesPendientesTactil);
        ls->setBuddy(ESerieTactil);
        auto* lf = new QLabel(QStringLiteral("Fecha Factura"), TabAlbaranesPendientesTactil);
        lf->setBuddy(EFechaTactil);
        ls->setFont(grande);
        lf->setFont(grande);
        datos->addWidget(ls, 0, 3);
        datos->addWidget(ESerieTactil, 0, 4);
        datos->addWidget(lf, 1, 3);
        datos->addWidget(EFechaTactil, 1, 4);
        datos->addWidget(IBBoton1, 0, 5, 2, 1);
        datos->addWidget(SpeedButton23, 0, 6, 2, 1);
        datos->setColumnStretch(2, 1);
        auto* l = new QVBoxLayout(TabAlbaranesPendientesTactil);
        l->addLayout(arriba, 1);
        l->addLayout(datos);
    }

    // The keyboard page holds only the panel from CreaTeclado. EAlfaNumerico is created inside
    // that call, so it exists only after this line.
    auto* teclado = new QVBoxLayout(TabAlfanumerico);
    teclado->addWidget(CreaTeclado());

    // Choice page of the touch station.
    JvXPButton2 = BotonFormulario(TabTicketAlbaran, "JvXPButton2", QStringLiteral("Albaranes"));
    JvXPButton3 = BotonFormulario(TabTicketAlbaran, "JvXPButton3", QStringLiteral("Tickets"));
    JvXPButton4 = BotonFormulario(TabTicketAlbaran, "JvXPButton4", QStringLiteral("Volver"));
    {
        auto* l = new QHBoxLayout(TabTicketAlbaran);
        l->addStretch(1);
        for (QPushButton* b : {JvXPButton2, JvXPButton3, JvXPButton4}) {
            b->setFont(grande);
            b->setMinimumSize(200, 140);
            l->addWidget(b);
        }
        l->addStretch(1);
    }
}

// Builds the search field and a letter grid. The keys take no focus, so tapping them never moves
// focus away from EAlfaNumerico. Letter keys are connected here. The backspace, space bar and
// Intro keys are stored in members and connected in ConectaParticular.
QWidget* THFACTURARALBARANESVENTAS::CreaTeclado() {
    auto* p = new QWidget(TabAlfanumerico);
    p->setObjectName(QStringLiteral("Teclado"));
    EAlfaNumerico = new TIBEditGet(p);
    EAlfaNumerico->setObjectName(QStringLiteral("EAlfaNumerico"));
    EAlfaNumerico->TipoPicture = tpSinPicture;
    EAlfaNumerico->PermiteBlanco = true;
    EAlfaNumerico->Loaded();
    QFont grande = EAlfaNumerico->font();
    // With kFuenteTactil at 14, keys and field use 18 points.
    grande.setPointSize(kFuenteTactil + 4);
    EAlfaNumerico->setFont(grande);
    auto* g = new QGridLayout;
    g->setSpacing(4);
    // The helper captures p, g and grande by reference. That holds only because it is called
    // before CreaTeclado returns. It passes an empty object name, which callers then overwrite.
    const auto tecla = [&](const QString& texto, int fila, int columna, int ancho = 1) {
        auto* b = BotonFormulario(p, "", texto);
        b->setFont(grande);
        b->setMinimumSize(60, 60);
        b->setFocusPolicy(Qt::NoFocus);
        g->addWidget(b, fila, columna, 1, ancho);
        return b;
    };
    // The three rows have 10, 10 and 7 letters, so the top two fill grid columns 0 to 9.
    const QStringList filas[] = {QString("Q W E R T Y U I O P").split(u' '), QString("A S D F G H J K L Ñ").split(u' '),
                                 QString("Z X C V B N M").split(u' ')};
    for (int f = 0; f < 3; ++f) {
        const int desde = f == 2 ? 1 : 0;  // the bottom row starts after the blank key
        for (int i = 0; i < filas[f].size(); ++i) {
            // Row 2 starts at column 1, so Z to M take columns 1 to 7. That leaves column 0 for
            // Button34 and columns 8 and 9 for the two-wide backspace key.
            QPushButton* b = tecla(filas[f][i], f, desde + i);
            b->setObjectName(QStringLiteral("Tecla") + filas[f][i]);
            // Each key captures its own letter by value in t. A click on the key for "Ñ" appends
            // exactly "Ñ" through TeclaAlfanumerica.
            connect(b, &QPushButton::clicked, this, [this, t = filas[f][i]] { TeclaAlfanumerica(t); });
        }
    }
    Button34 = tecla(QStringLiteral(" "), 2, 0);
    Button34->setObjectName(QStringLiteral("Button34"));
    Button42 = tecla(QStringLiteral("<-"), 2, 8, 2);
    Button42->setObjectName(QStringLiteral("Button42"));
    // The wide unlabelled space bar, row 3 across columns 1 to 7. ConectaParticular makes it
    // append a single space.
    SPEspacio = tecla(QString(), 3, 1, 7);
    SPEspacio->setObjectName(QStringLiteral("SPEspacio"));
    JvXPButton1 = BotonFormulario(p, "JvXPButton1", QStringLiteral("Intro"));
    JvXPButton1->setFont(grande);
    JvXPButton1->setFocusPolicy(Qt::NoFocus);
    JvXPButton1->setMinimumWidth(90);
    JvXPButton1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Intro spans rows 0 to 3 in column 10. With its vertical policy set to Expanding it fills the
    // keyboard's full height.
    g->addWidget(JvXPButton1, 0, 10, 4, 1);
    auto* l = new QVBoxLayout(p);
    l->addWidget(EAlfaNumerico);
    l->addLayout(g);
    l->addStretch(1);
    return p;
}

// Requires CreaPaginasParticular to have run, because every widget it touches is created there.
// The three grids get the form as event filter, so their key presses reach the form's eventFilter.
void THFACTURARALBARANESVENTAS::ConectaParticular() {
    SClientes->setDataSet(XClientes.get());
    SAlbaranes->setDataSet(XAlbaranes.get());
    // The three grids that get the filter are the same ones TeclaParticular handles.
    for (QWidget* w : std::initializer_list<QWidget*>{BClientes, BAlbaranesPendientes, BAlbaranPendienteTactil})
        w->installEventFilter(this);
    BClientes->OnDblClick = [this](QObject*) { BClientesDblClick(); };
    BAlbaranesPendientes->OnDblClick = [this](QObject*) { MarcaAlbaranes(BAlbaranesPendientes); };
    BAlbaranPendienteTactil->OnDblClick = [this](QObject*) { MarcaAlbaranes(BAlbaranPendienteTactil); };
    // Any change of the per-customer page runs PParticularChange. That call reloads notes when a
    // notes page opens.
    connect(PParticular, &QTabWidget::currentChanged, this, [this] { PParticularChange(); });
    // Focus goes to the customers grid only when both the outer page is TParticular and the inner
    // page is TClientes.
    connect(PFacturarAlbaranes, &QTabWidget::currentChanged, this, [this] {
        if (PFacturarAlbaranes->currentWidget() == TParticular && PParticular->currentWidget() == TClientes)
            BClientes->setFocus(Qt::OtherFocusReason);
    });
    // Every move of the customer cursor refreshes the keyboard labels IBGet1 and IBGet2 and copies
    // them into the touch labels IBGet5 and IBGet6.
    connect(SClientes, &FuenteDatos::scrolled, this, [this] {
        IBGet1->setText(TextoFila(XClientes.get(), "DENOMINACION"));
        IBGet2->setText(TextoFila(XClientes.get(), "NOMBRECOMERCIAL"));
        IBGet5->setText(IBGet1->text());
        IBGet6->setText(IBGet2->text());
    });
    connect(BFacturar, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::BFacturarClick);
    connect(IBBoton1, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::IBBoton1Click);
    connect(IBBoton2, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::IBBoton2Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::SpeedButton2Click);
    connect(SpeedButton23, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::SpeedButton23Click);
    // The arrows pass -1 and 1. MueveFila looks only at the sign.
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { MueveFila(BAlbaranPendienteTactil, -1); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { MueveFila(BAlbaranPendienteTactil, 1); });
    connect(SpeedButton30, &QPushButton::clicked, this, [this] { MueveFila(BClientes, -1); });
    connect(SpeedButton31, &QPushButton::clicked, this, [this] { MueveFila(BClientes, 1); });
    connect(BSelectCliente, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::BSelectClienteClick);
    connect(BitBtn2, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::BitBtn3Click);
    connect(Button42, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::Button42Click);
    connect(SPEspacio, &QPushButton::clicked, this, [this] { TeclaAlfanumerica(QStringLiteral(" ")); });
    connect(JvXPButton1, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::JvXPButton1Click);
    connect(JvXPButton2, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::JvXPButton2Click);
    connect(JvXPButton3, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::JvXPButton3Click);
    connect(JvXPButton4, &QPushButton::clicked, this, &THFACTURARALBARANESVENTAS::JvXPButton4Click);

    Impresion = std::make_unique<ImpresionFacturas>([this] { return PParticular->currentWidget() == TabTickets; });
    RDocumento = &Impresion->RDocumento;
}

// ---------------------------------------------------------------------------------------------
// Lists

QString THFACTURARALBARANESVENTAS::CuentaCliente() const { return TextoFila(XClientes.get(), "CODIGOCUENTAS"); }

// Closes the customers set, undoes its transactions, builds the statement from the search code,
// the typed name, ModoTickets and the period, then reopens it. On a database error it logs and
// shows the message. The page switch below still runs, so the customers page appears even when the
// list failed to open.
void THFACTURARALBARANESVENTAS::CargaClientes() {
    TDMFactu& dm = DMFactu();
    TIBDataGet& c = *XClientes;
    try {
        c.close();
        negocio::DeshaceTransacciones({&c});
        AsignaSentencia(c, FacturacionParticular::SentenciaClientes(dm.ClienteBusqueda, NombreBusqueda, ModoTickets,
                                                                    TAp().Periodo));
        c.open();
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Facturar particulares: clientes sin abrir: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    PFacturarAlbaranes->setCurrentWidget(TParticular);
    PParticular->setCurrentWidget(TClientes);
}

// Remembers the notes cursor's row, which is 0 when the set is closed. It then reloads the notes
// of the current customer account and returns to that row. For example, marking the note on row 5
// reloads the list and lands back on row 5.
void THFACTURARALBARANESVENTAS::CargaAlbaranesCliente() {
    TIBDataGet& a = *XAlbaranes;
    const int fila = a.active() ? a.recNo() : 0;
    const QString cuenta = CuentaCliente();
    try {
        a.close();
        negocio::DeshaceTransacciones({&a});
        AsignaSentencia(a, FacturacionParticular::SentenciaAlbaranes(cuenta, TAp().Periodo));
        a.open();
        // The format shows a total of 1234567.5 as 1,234,567.50. It is skipped when the statement
        // has no TOTALES field.
        if (fb::Field* f = a.findField(QStringLiteral("TOTALES"))) f->displayFormat = QStringLiteral("###,###,##0.00");
        // A reload after marking stays on the same note.
        VuelveAFila(a, fila);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Facturar particulares: albaranes de %s sin abrir: %s", qUtf8Printable(cuenta),
                  qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    // The labels are refreshed whether or not the reload succeeded. The viewports are repainted so
    // the SELECCION check boxes show the marks as reloaded.
    IBGet1->setText(TextoFila(XClientes.get(), "DENOMINACION"));
    IBGet2->setText(TextoFila(XClientes.get(), "NOMBRECOMERCIAL"));
    IBGet5->setText(IBGet1->text());
    IBGet6->setText(IBGet2->text());
    BAlbaranesPendientes->viewport()->update();
    BAlbaranPendienteTactil->viewport()->update();
}

// Does nothing on an empty or closed set. Any negative step goes back one row and any other step
// goes forward one row, so a step of 3 still moves one row. Focus returns to the grid so keys keep
// acting on it.
void THFACTURARALBARANESVENTAS::MueveFila(TIBGridGet* Rejilla, int Paso) {
    fb::DataSet* d = Rejilla->DataSet();
    if (!HayFila(d)) return;
    if (Paso < 0)
        d->prior();
    else
        d->next();
    Rejilla->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Marks

void THFACTURARALBARANESVENTAS::MarcaAlbaranes(TIBGridGet* Rejilla) {
    // Toggles, for the current user, the marks of the rows chosen in the grid through
    // DocumentosElegidos. The marks are written to the database first. Then the grid selection is
    // cleared and the list is reloaded, so the check boxes always show the stored state. An empty
    // list returns before anything changes.
    TIBDataGet& a = *XAlbaranes;
    if (!HayFila(&a)) return;
    try {
        FacturacionParticular::CambiaMarcas(DMFactu().DataFactu, DocumentosElegidos(Rejilla, a), TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        // A mark that did not change shows as it is after the reload.
        qCWarning(lcPedidos, "Facturar particulares: marcas sin cambiar: %s", qUtf8Printable(e.message()));
    }
    Rejilla->ClearSelectedRows();
    CargaAlbaranesCliente();
}

// The touch "Selecciona 1" button marks the same way as a double-click on the touch grid.
void THFACTURARALBARANESVENTAS::SpeedButton2Click() { MarcaAlbaranes(BAlbaranPendienteTactil); }

// Marks the notes of the month of the current row's FECHAALB. For example, a current note dated 15
// March passes month 3 to DocumentosDelMes. It calls Marca rather than the CambiaMarcas used for
// single rows, then reloads to show the result.
void THFACTURARALBARANESVENTAS::IBBoton2Click() {
    TIBDataGet& a = *XAlbaranes;
    if (!HayFila(&a)) return;
    const int mes = a.fieldByName(QStringLiteral("FECHAALB")).asDateTime().date().month();
    const std::vector<double> documentos = DocumentosDelMes(a, QStringLiteral("FECHAALB"), mes);
    try {
        FacturacionParticular::Marca(DMFactu().DataFactu, documentos, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        // As above: the reload shows the marks as they are.
        qCWarning(lcPedidos, "Facturar particulares: marcas del mes sin poner: %s", qUtf8Printable(e.message()));
    }
    CargaAlbaranesCliente();
}

// ---------------------------------------------------------------------------------------------
// Invoicing

void THFACTURARALBARANESVENTAS::LeeOpcionesImpresion() {
    // Keeps the previous option values when the data module has no Aplicacion. Each read sets
    // CodigoItem first, because LeeValor reads the item named there. If a read throws,
    // CierraConfiguracion is skipped and the options read before it keep their new values.
    try {
        TIBAplicacion* ap = DMFactu().Aplicacion.get();
        if (!ap) return;
        ap->AbreConfiguracion();
        ap->Usuario = QStringLiteral("SYSDBA");
        const auto lee = [ap](const char* item) {
            ap->CodigoItem = QString::fromLatin1(item);
            return ap->LeeValor();
        };
        IncluirAlbaranes = lee("IncluirAlbaranesLV");
        OrdenarLineas = lee("OrdenarLV");
        AcumularLineas = lee("AcumularLV");
        ap->CierraConfiguracion();
    } catch (const std::exception& e) {
        // Print layout only: the invoice prints on the defaults, the log keeps why.
        qCWarning(lcPedidos, "Opciones de impresión sin leer: %s", e.what());
    }
}

// Validates before anything is written. On a rejection, the date message sends focus to the date
// field, and any other message sends it to Serie2 when enabled, otherwise to EFactura. On success
// it reads the print options, invoices and then reloads the notes list.
void THFACTURARALBARANESVENTAS::BFacturarClick() {
    TFacturaParticular d;
    d.Cuenta = CuentaCliente();
    d.Serie = Serie2->text();
    d.Factura = EFactura->text();
    d.FechaFactura = EFechaFactura2->text();
    const QString rechazo = FacturacionParticular::Valida(d, TAp().Periodo);
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        (rechazo == FacturacionParticular::kFecha ? EFechaFactura2 : (Serie2->isEnabled() ? Serie2 : EFactura))
            ->setFocus(Qt::OtherFocusReason);
        return;
    }
    LeeOpcionesImpresion();
    FacturaAlbaranesCliente();
    CargaAlbaranesCliente();
}

// Rebuilds the invoice data from the fields as they are at this moment. The validation lives in
// BFacturarClick, which calls this right after checking the same values.
void THFACTURARALBARANESVENTAS::FacturaAlbaranesCliente() {
    TFacturaParticular d;
    d.Cuenta = CuentaCliente();
    d.Serie = Serie2->text();
    d.Factura = EFactura->text();
    d.FechaFactura = EFechaFactura2->text();
    Factura(d);
}

// The touch form has no invoice number field, so only account, series and date are set and
// validated. GuardaFiltros runs before invoicing, where the keyboard path reads the print options
// instead.
void THFACTURARALBARANESVENTAS::IBBoton1Click() {
    TFacturaParticular d;
    d.Tactil = true;
    d.Cuenta = CuentaCliente();
    d.Serie = ESerieTactil->text();
    d.FechaFactura = EFechaTactil->text();
    const QString rechazo = FacturacionParticular::Valida(d, TAp().Periodo);
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        (rechazo == FacturacionParticular::kFecha ? EFechaTactil : ESerieTactil)->setFocus(Qt::OtherFocusReason);
        return;
    }
    GuardaFiltros();
    FacturaAlbaranesTactil();
    CargaAlbaranesCliente();
}

// Same data as IBBoton1Click builds, re-read from the touch fields and marked Tactil before
// invoicing.
void THFACTURARALBARANESVENTAS::FacturaAlbaranesTactil() {
    TFacturaParticular d;
    d.Tactil = true;
    d.Cuenta = CuentaCliente();
    d.Serie = ESerieTactil->text();
    d.FechaFactura = EFechaTactil->text();
    Factura(d);
}

// Confirms what the notes list's own transaction holds before invoicing starts. A database error
// is logged and reported with the generic cancelled message. A used-up series and any other
// runtime_error show their own text. Each error returns without reopening or printing.
void THFACTURARALBARANESVENTAS::Factura(const TFacturaParticular& Datos) {
    // The list's own transaction holds nothing the invoicing needs.
    negocio::ConfirmaRetenidas({XAlbaranes->transaction()});
    TResultadoParticular r;
    try {
        r = FacturacionParticular::Factura(DMFactu().DataFactu, Datos, TAp().Periodo, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Facturar particulares: factura de %s deshecha: %s", qUtf8Printable(Datos.Cuenta),
                  qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, FacturacionParticular::kCancelada);
        return;
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        core::mensaje(core::TipoMensaje::Error, e.mensaje());
        return;
    } catch (const std::runtime_error& e) {
        core::mensaje(core::TipoMensaje::Error, QString::fromStdString(e.what()));
        return;
    }
    // An empty invoice number ends the call with no message and no printing.
    if (r.Factura.isEmpty()) return;
    core::mensaje(core::TipoMensaje::Aviso,
                  QStringLiteral("Factura ") + r.Factura + QStringLiteral(" Generada Satisfactoriamente ..."));
    // Reopens the sales header list on the new invoice so ImprimeFacturaGenerada prints it. If the
    // reopen fails, TrataErrorBaseDatos handles the error and nothing is printed.
    TIBDataGet& cab = DMFactu().FCabVentas;
    try {
        negocio::ReabreLista(cab, ListasFacturacion::CabeceraDeFactura(r.Factura, TAp().Periodo),
                             negocio::FinLista::Confirma);
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), &cab, nullptr);
        return;
    }
    ImprimeFacturaGenerada();
}

// Printing is ImpresionFacturas's. Its predicate from ConectaParticular tells it whether the
// tickets page is current.
void THFACTURARALBARANESVENTAS::ImprimeFacturaGenerada() { Impresion->ImprimeFacturaGenerada(); }

// ---------------------------------------------------------------------------------------------
// Navigation

void THFACTURARALBARANESVENTAS::PestanasParticular(std::initializer_list<std::pair<QWidget*, bool>> Visibles) {
    // Sets the tab visibility of each listed page. Pages not listed keep their current visibility.
    for (const auto& [pagina, visible] : Visibles) PParticular->setTabVisible(PParticular->indexOf(pagina), visible);
}

// Both notes pages reload for the current customer before taking focus. The customers page only
// takes focus. Other pages do nothing here.
void THFACTURARALBARANESVENTAS::PParticularChange() {
    QWidget* p = PParticular->currentWidget();
    if (p == TAlbaranesPendientes) {
        CargaAlbaranesCliente();
        BAlbaranesPendientes->setFocus(Qt::OtherFocusReason);
    } else if (p == TabAlbaranesPendientesTactil) {
        CargaAlbaranesCliente();
        BAlbaranPendienteTactil->setFocus(Qt::OtherFocusReason);
    } else if (p == TClientes) {
        BClientes->setFocus(Qt::OtherFocusReason);
    }
}

// The touch notes page is chosen only when it is visible and the keyboard notes page is hidden,
// the state ModoFacturarAlbaranesTactil sets. When the target page is already current,
// setCurrentWidget emits no change, so PParticularChange is called directly to reload for the
// newly chosen customer.
void THFACTURARALBARANESVENTAS::BClientesDblClick() {
    // The touch modes list the notes on their own page.
    QWidget* notas = PParticular->isTabVisible(PParticular->indexOf(TabAlbaranesPendientesTactil)) &&
                             !PParticular->isTabVisible(PParticular->indexOf(TAlbaranesPendientes))
                         ? TabAlbaranesPendientesTactil
                         : TAlbaranesPendientes;
    if (PParticular->currentWidget() == notas)
        PParticularChange();
    else
        PParticular->setCurrentWidget(notas);
}

// Both checks run. When both tabs are visible the tickets page wins, because it is set last.
void THFACTURARALBARANESVENTAS::BSelectClienteClick() {
    if (PParticular->isTabVisible(PParticular->indexOf(TabAlbaranesPendientesTactil)))
        PParticular->setCurrentWidget(TabAlbaranesPendientesTactil);
    if (PParticular->isTabVisible(PParticular->indexOf(TabTickets))) PParticular->setCurrentWidget(TabTickets);
}

// Opens the letter keyboard with focus in its field, so typed keys land in the search text.
void THFACTURARALBARANESVENTAS::BitBtn2Click() {
    PParticular->setCurrentWidget(TabAlfanumerico);
    EAlfaNumerico->setFocus(Qt::OtherFocusReason);
}

// Hides the customers, tickets and touch notes tabs and returns to the station's choice page.
void THFACTURARALBARANESVENTAS::BitBtn3Click() {
    PestanasParticular({{TClientes, false}, {TabTickets, false}, {TabAlbaranesPendientesTactil, false}});
    PParticular->setCurrentWidget(TabTicketAlbaran);
}

void THFACTURARALBARANESVENTAS::SpeedButton23Click() { PParticular->setCurrentWidget(TClientes); }

// Enters touch notes mode and fills the date with today's day and month. For example, 7 March
// gives "07/03".
void THFACTURARALBARANESVENTAS::JvXPButton2Click() {
    ModoFacturarAlbaranesTactil();
    EFechaTactil->setText(core::Reloj::hoy().toString(QStringLiteral("dd/MM")));
}

// Volver closes the form with reject.
void THFACTURARALBARANESVENTAS::JvXPButton4Click() { reject(); }

void THFACTURARALBARANESVENTAS::TeclaAlfanumerica(const QString& Tecla) {
    EAlfaNumerico->setText(EAlfaNumerico->text() + Tecla);
}

// QString::chopped needs a count no larger than the length, so empty text chops 0 and stays empty.
// Otherwise the last character goes.
void THFACTURARALBARANESVENTAS::Button42Click() {
    EAlfaNumerico->setText(EAlfaNumerico->text().chopped(EAlfaNumerico->text().isEmpty() ? 0 : 1));
}

// Takes the typed text as the name search and sets ClienteBusqueda to 0 before CargaClientes
// builds the customers statement from both.
void THFACTURARALBARANESVENTAS::JvXPButton1Click() {
    TDMFactu& dm = DMFactu();
    NombreBusqueda = EAlfaNumerico->text();
    dm.ClienteBusqueda = 0;
    CargaClientes();
}

// ModoTickets is cleared before CargaClientes because the customers statement is built from it.
// The four widths match the four customer columns, from CODIGO to CODIGOCUENTAS. The touch notes
// tab replaces the keyboard one, so BClientesDblClick opens the touch page.
void THFACTURARALBARANESVENTAS::ModoFacturarAlbaranesTactil() {
    PFacturarAlbaranes->setCurrentWidget(TParticular);
    ModoTickets = false;
    CargaClientes();
    QFont f = PParticular->font();
    f.setPointSize(kFuenteTactil);
    PParticular->setFont(f);
    FuenteRejilla(BClientes, kFuenteTactil, {90, 320, 240, 130});
    PanelFlechas->show();
    PestanasParticular(
        {{TAlbaranesPendientes, false}, {TabAlbaranesPendientesTactil, true}, {TabTickets, false}, {TClientes, true}});
    PParticular->setCurrentWidget(TClientes);
    BClientes->setFocus(Qt::OtherFocusReason);
}

// Hides all four per-customer tabs and shows only the choice page between notes and tickets.
void THFACTURARALBARANESVENTAS::ModoTicketAlbaran() {
    PFacturarAlbaranes->setCurrentWidget(TParticular);
    PestanasParticular({{TClientes, false},
                        {TAlbaranesPendientes, false},
                        {TabTickets, false},
                        {TabAlbaranesPendientesTactil, false}});
    PParticular->setCurrentWidget(TabTicketAlbaran);
}

// The keys of the per-customer grids; true when taken.
bool THFACTURARALBARANESVENTAS::TeclaParticular(QObject* Objeto, QKeyEvent* e) {
    // The keypad modifier tells keypad keys apart from the main keyboard, so only the keypad plus
    // moves focus while the main plus stays with the grid.
    const bool teclado = e->modifiers() & Qt::KeypadModifier;
    // Intro on the customers grid adds row selection to the keyboard notes grid's options, then
    // opens the notes as a double-click would.
    if (Objeto == BClientes && EsIntro(e->key())) {
        BAlbaranesPendientes->SetOptions(BAlbaranesPendientes->Options() | dgRowSelect);
        BClientesDblClick();
        return true;
    }
    if (Objeto == BAlbaranesPendientes || Objeto == BAlbaranPendienteTactil) {
        // The cast holds because Objeto has just compared equal to one of the two notes grids.
        auto* g = static_cast<TIBGridGet*>(Objeto);
        // Space marks or unmarks the chosen notes and reloads the list.
        if (e->key() == Qt::Key_Space) {
            MarcaAlbaranes(g);
            return true;
        }
        // Intro, or plus from the keypad, is handed to MueveFoco with true for the grid.
        if (EsIntro(e->key()) || (e->key() == Qt::Key_Plus && teclado)) {
            MueveFoco(g, true);
            return true;
        }
    }
    // Every other key and object returns false, leaving the event to the caller.
    return false;
}
