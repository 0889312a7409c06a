// The supplier card's controls: the top panel, the process menu and the five pages, every control
// bound through SProveedores to the accounts row under edit.
#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/masters/CamposFicha.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THPROVEEDORES.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/EnlaceCampo.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBDBSubeComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBTextoGet.h"

namespace {

// The caption labels sit left of their controls, on the control's parent: the first control of a
// row has the caption column, the others get room for theirs in the row.
constexpr int kAnchoEtiquetas = 200;

// Gives the numbers from desde to hasta, zero-padded to cifras digits, and an empty list when
// desde > hasta. For example, Numeros(1, 21, 2) gives "01" to "21", while Numeros(1, 31) gives "1"
// to "31".
QStringList Numeros(int desde, int hasta, int cifras = 1) {
    QStringList l;
    for (int i = desde; i <= hasta; ++i) l << QStringLiteral("%1").arg(i, cifras, 10, QLatin1Char('0'));
    return l;
}

// Gives the caption label of a field, list or text control, and nullptr for any other widget.
QLabel* EtiquetaDe(QWidget* w) {
    if (auto* e = qobject_cast<TIBGet*>(w)) return e->EtiquetaTitulo();
    if (auto* c = qobject_cast<ComboGet*>(w)) return c->LabelEtiqueta();
    if (auto* t = qobject_cast<TIBTextoGet*>(w)) return t->LabelTitulo();
    return nullptr;
}

// One row of controls in the field column; with estira the last one takes the spare width.
void Fila(QGridLayout* g, int& fila, std::initializer_list<QWidget*> controles, bool estira = false) {
    auto* h = new QHBoxLayout;
    h->setSpacing(4);
    bool primero = true;
    for (QWidget* w : controles) {
        // A later control with a caption gets a gap of the caption's width plus 10 before it, for
        // its label to be painted in. For example, a 40-pixel caption gives a 50-pixel gap. The
        // first control's caption uses the grid's column 0, and a control without a label gets no
        // gap.
        if (!primero)
            if (QLabel* l = EtiquetaDe(w)) h->addSpacing(l->sizeHint().width() + 10);
        h->addWidget(w);
        primero = false;
    }
    // Without estira a trailing stretch keeps the controls at their own widths, packed to the
    // left.
    if (!estira) h->addStretch(1);
    g->addLayout(h, fila++, 1);
}

// Column 0 holds no widget: it is only the room kept for the first control's caption. Column 1
// takes all spare width.
QGridLayout* Rejilla(QWidget* w, int etiquetas = kAnchoEtiquetas) {
    auto* g = new QGridLayout(w);
    g->setColumnMinimumWidth(0, etiquetas);
    g->setColumnStretch(1, 1);
    g->setVerticalSpacing(5);
    return g;
}

}  // namespace

// The control binds to SProveedores, which must already exist. The caption is painted only when a
// title is given, and Loaded runs after the properties are set.
TIBGet* THPROVEEDORES::Enlaza(QWidget* padre, const char* nombre, const char* campo, const QString& titulo) {
    auto* e = new TIBGet(padre);
    e->setObjectName(QLatin1String(nombre));
    e->PonDataSource(SProveedores);
    e->PonDataField(QLatin1String(campo));
    e->Titulo = titulo;
    e->PintaTitulo = !titulo.isEmpty();
    e->Loaded();
    return e;
}

// The items are in place before the binding. Unlike Enlaza, Loaded runs only for a list with a
// caption.
TIBDBComboGet* THPROVEEDORES::Lista(QWidget* padre, const char* nombre, const char* campo, const QStringList& items,
                                    const QString& titulo) {
    auto* c = new TIBDBComboGet(padre);
    c->setObjectName(QLatin1String(nombre));
    c->addItems(items);
    c->PonDataSource(SProveedores);
    c->PonDataField(QLatin1String(campo));
    c->Etiqueta = titulo;
    c->PintaEtiqueta = !titulo.isEmpty();
    if (!titulo.isEmpty()) c->Loaded();
    return c;
}

void THPROVEEDORES::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setSpacing(6);

    // The actions exist before MCProveedores, whose items are their texts. AAction is neither
    // added to the widget nor put in the menu, and Ctrl+B reaches it through FormKeyDown.
    AFiscales = new QAction(QStringLiteral("Fiscales"), this);
    AComerciales = new QAction(QStringLiteral("Comerciales"), this);
    AFin = new QAction(QStringLiteral("Fin"), this);
    AObservaciones = new QAction(QStringLiteral("Observaciones"), this);
    AAction = new QAction(QStringLiteral("Buscar"), this);
    addActions({AFiscales, AComerciales, AFin, AObservaciones});
    MCProveedores = new TIBMenuCombo(this);
    MCProveedores->setObjectName(QStringLiteral("MCProveedores"));
    MCProveedores->Etiqueta = QStringLiteral("&Menu Proveedores");
    MCProveedores->ActionList = this;
    MCProveedores->Items = QStringList{AFiscales->text(), AComerciales->text(), AFin->text(), AObservaciones->text()};
    MCProveedores->setMinimumHeight(30);
    raiz->addWidget(MCProveedores);

    PanelProveedores = CreaPanel();
    raiz->addWidget(PanelProveedores);

    // FormCreate hides the tab bar, so the pages are reached only through the menu actions, the
    // "Av.Pag." buttons and the handlers.
    PProveedores = new TIBPaginaControlGet(this);
    PProveedores->setObjectName(QStringLiteral("PProveedores"));
    TFiscales = CreaFiscales();
    TComerciales = CreaComerciales();
    TObservaciones = CreaObservaciones();
    TFin = CreaFin();
    TabDatos = CreaDatos();
    PProveedores->addTab(TFiscales, QStringLiteral("Fiscales"));
    PProveedores->addTab(TComerciales, QStringLiteral("Comerciales"));
    PProveedores->addTab(TObservaciones, QStringLiteral("Observaciones"));
    PProveedores->addTab(TFin, QStringLiteral("Fin"));
    PProveedores->addTab(TabDatos, QStringLiteral("Datos"));
    PProveedores->Loaded();
    raiz->addWidget(PProveedores, 1);

    // Tabbing runs through the panel's three fields in order and then into ENif on the first page.
    setTabOrder(ECodigoContable, EDenominacion);
    setTabOrder(EDenominacion, ECodigo);
    setTabOrder(ECodigo, ENif);
}

QFrame* THPROVEEDORES::CreaPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelProveedores"));
    panel->setFrameShape(QFrame::StyledPanel);
    // The panel's caption column is 110 wide. ECodigoContable, first in the row, uses it, while
    // the next two get gaps of their own.
    auto* g = Rejilla(panel, 110);
    int fila = 0;
    ECodigoContable = Enlaza(panel, "ECodigoContable", "CodigoCuentas", QStringLiteral("Cta.Contable"));
    ECodigoContable->setFixedWidth(110);
    EDenominacion = Enlaza(panel, "EDenominacion", "Denominacion", QStringLiteral("Denominación"));
    EDenominacion->setMinimumWidth(320);
    ECodigo = Enlaza(panel, "ECodigo", "Codigo", QStringLiteral("Código"));
    ECodigo->setFixedWidth(90);
    Fila(g, fila, {ECodigoContable, EDenominacion, ECodigo});
    // Leaving the code runs the code rule; leaving the ledger code can pull the focus back in when
    // it is refused.
    ECodigo->OnExit = [this](QObject*) { ECodigoExit(); };
    ECodigoContable->OnExit = [this](QObject*) { ECodigoContableExit(); };
    return panel;
}

QWidget* THPROVEEDORES::CreaFiscales() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFiscales"));
    auto* g = Rejilla(pagina);
    int fila = 0;

    ENif = Enlaza(pagina, "ENif", "Nif", QStringLiteral("Nif"));
    ENif->setFixedWidth(140);
    // CTipoNif is not bound to the row. Its item index is the number, 0 being blank: Activacion
    // sets it from TipoNif, and Seleccion hands it to the save.
    CTipoNif = new TCombo2011(pagina);
    CTipoNif->setObjectName(QStringLiteral("CTipoNif"));
    CTipoNif->addItems({QString(), QStringLiteral("1 Nif"), QStringLiteral("2 Intracomunitario"),
                        QStringLiteral("3 Pasaporte"), QStringLiteral("4 Indent. Pais"),
                        QStringLiteral("5 Cert. Resid. Fiscal"), QStringLiteral("6 Otro Documento")});
    CTipoNif->Etiqueta = QStringLiteral("Tipo Nif");
    CTipoNif->Loaded();
    CTipoNif->setFixedWidth(200);
    Fila(g, fila, {ENif, CTipoNif});

    // The street-kind list starts with a blank item, so a row may hold none.
    CClaveVia = Lista(pagina, "CClaveVia", "ClaveVia",
                      {QString(), QStringLiteral("CL"), QStringLiteral("AV"), QStringLiteral("PZ"),
                       QStringLiteral("POL"), QStringLiteral("CN"), QStringLiteral("PDA"), QStringLiteral("PSO"),
                       QStringLiteral("URB"), QStringLiteral("PSJ"), QStringLiteral("EDIF"), QStringLiteral("CRTA")},
                      QStringLiteral("ClaveVia/Dirección/Número"));
    CClaveVia->setFixedWidth(80);
    EDireccion = Enlaza(pagina, "EDireccion", "Direccion");
    ENumero = Enlaza(pagina, "ENumero", "Numero");
    ENumero->setFixedWidth(80);
    Fila(g, fila, {CClaveVia, EDireccion, ENumero}, true);
    EEscalera = Enlaza(pagina, "EEscalera", "Escalera", QStringLiteral("Escalera/Piso/Puerta"));
    EPiso = Enlaza(pagina, "EPiso", "Piso");
    EPuerta = Enlaza(pagina, "EPuerta", "Puerta");
    for (TIBGet* e : {EEscalera, EPiso, EPuerta}) e->setFixedWidth(80);
    Fila(g, fila, {EEscalera, EPiso, EPuerta});
    ECodigoPostal = Enlaza(pagina, "ECodigoPostal", "Postal", QStringLiteral("Postal/Población"));
    ECodigoPostal->setFixedWidth(80);
    EPoblacion = Enlaza(pagina, "EPoblacion", "Poblacion");
    Fila(g, fila, {ECodigoPostal, EPoblacion}, true);
    EProvincia = Enlaza(pagina, "EProvincia", "Provincia", QStringLiteral("Provincia"));
    EProvincia->setMinimumWidth(300);
    Fila(g, fila, {EProvincia});
    EPais = Enlaza(pagina, "EPais", "Pais", QStringLiteral("Pais"));
    EPais->setMinimumWidth(220);
    Fila(g, fila, {EPais});
    ETelefono = Enlaza(pagina, "ETelefono", "Telefono", QStringLiteral("Teléfono/Movil/Fax"));
    EMovil = Enlaza(pagina, "EMovil", "Movil");
    EFax = Enlaza(pagina, "EFax", "Fax");
    for (TIBGet* e : {ETelefono, EMovil, EFax}) e->setFixedWidth(130);
    Fila(g, fila, {ETelefono, EMovil, EFax});
    EMail = Enlaza(pagina, "EMail", "EMail", QStringLiteral("Mail/Web"));
    EWeb = Enlaza(pagina, "EWeb", "Web");
    Fila(g, fila, {EMail, EWeb}, true);
    EContacto = Enlaza(pagina, "EContacto", "Contacto", QStringLiteral("Contacto"));
    EContacto->setMinimumWidth(300);
    Fila(g, fila, {EContacto});
    ENombreComercial = Enlaza(pagina, "ENombreComercial", "NombreComercial", QStringLiteral("Nombre Comercial"));
    Fila(g, fila, {ENombreComercial}, true);
    // The item order sets what an empty row gets on activation. Visible's first item is "Si" and
    // Obsoleto's is "No", so a new supplier starts visible and not obsolete.
    CVisible = Lista(pagina, "CVisible", "Visible", {QStringLiteral("Si"), QStringLiteral("No")},
                     QStringLiteral("Visible/Obsoleto"));
    CObsoleto = Lista(pagina, "CObsoleto", "Obsoleto", {QStringLiteral("No"), QStringLiteral("Si")});
    for (TIBDBComboGet* c : {CVisible, CObsoleto}) c->setFixedWidth(70);
    Fila(g, fila, {CVisible, CObsoleto});
    CExcluir347 = Lista(pagina, "CExcluir347", "Excluir347", {QStringLiteral("No"), QStringLiteral("Si")},
                        QStringLiteral("Excluir 347"));
    CExcluir347->setFixedWidth(70);
    Fila(g, fila, {CExcluir347});
    // A blank followed by the letters A to L, 13 items.
    QStringList claves{QString()};
    for (char c = 'A'; c <= 'L'; ++c) claves << QString(QLatin1Char(c));
    CClavePercepcion = Lista(pagina, "CClavePercepcion", "Clave190", claves, QStringLiteral("Clave/SubClave"));
    CClavePercepcion->setFixedWidth(70);
    // A blank followed by "01" to "21", with no caption of its own, sitting right of
    // CClavePercepcion.
    CSubClavePercepcion =
        Lista(pagina, "CSubClavePercepcion", "SubClave190", QStringList{QString()} + Numeros(1, 21, 2));
    CSubClavePercepcion->setFixedWidth(70);
    Fila(g, fila, {CClavePercepcion, CSubClavePercepcion});

    BAvanza1 = new TIBBoton(pagina);
    BAvanza1->setObjectName(QStringLiteral("BAvanza1"));
    BAvanza1->setText(QStringLiteral("Av.Pag."));
    BAvanza1->setMinimumSize(90, 30);
    // The stretch row pushes the button to the bottom of the page, and the footer spans both grid
    // columns.
    g->setRowStretch(fila++, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(BAvanza1);
    g->addLayout(pie, fila++, 0, 1, 2);
    // The button jumps straight to "Fin" and its save button, not to the next page.
    connect(BAvanza1, &QPushButton::clicked, this, [this] { Pagina(TFin, BOk); });
    return pagina;
}

QWidget* THPROVEEDORES::CreaComerciales() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TComerciales"));
    // Column 0 stacks the loading address, the observations and the bank; column 1 holds the
    // payment block over rows 0–1, with the button below it in row 2.
    auto* columnas = new QGridLayout(pagina);
    columnas->setHorizontalSpacing(12);

    // Loading address.
    GDatosCarga = new QGroupBox(QStringLiteral("Datos Carga"), pagina);
    {
        auto* g = Rejilla(GDatosCarga, 80);
        int fila = 0;
        EDirEnvio = Enlaza(GDatosCarga, "EDirEnvio", "DirEnvio", QStringLiteral("Dirección"));
        Fila(g, fila, {EDirEnvio}, true);
        EPobEnvio = Enlaza(GDatosCarga, "EPobEnvio", "PobEnvio", QStringLiteral("Población"));
        Fila(g, fila, {EPobEnvio}, true);
        EOtroEnvio = Enlaza(GDatosCarga, "EOtroEnvio", "OtrEnvio", QStringLiteral("Otros"));
        Fila(g, fila, {EOtroEnvio}, true);
    }

    GObservaciones = new QGroupBox(QStringLiteral("Observaciones"), pagina);
    {
        // The four observation lines have no captions, so no caption column is kept.
        auto* g = Rejilla(GObservaciones, 0);
        g->setColumnMinimumWidth(0, 0);
        int fila = 0;
        EObservaciones1 = Enlaza(GObservaciones, "EObservaciones1", "Obs1");
        EObservaciones2 = Enlaza(GObservaciones, "EObservaciones2", "Obs2");
        EObservaciones3 = Enlaza(GObservaciones, "EObservaciones3", "Obs3");
        EObservaciones4 = Enlaza(GObservaciones, "EObservaciones4", "Obs4");
        for (TIBGet* e : {EObservaciones1, EObservaciones2, EObservaciones3, EObservaciones4}) Fila(g, fila, {e}, true);
        // Not in the layout: laid over the fourth line while it is shown.
        CObservaciones4 = new QComboBox(GObservaciones);
        CObservaciones4->setObjectName(QStringLiteral("CObservaciones4"));
        CObservaciones4->hide();
        // The caption here is a plain label with the list as buddy, set in the field column
        // instead of a painted caption.
        auto* ver = new QWidget(GObservaciones);
        auto* h = new QHBoxLayout(ver);
        h->setContentsMargins(0, 0, 0, 0);
        auto* titulo = new QLabel(QStringLiteral("Ver Observaciones"), ver);
        QFont f = titulo->font();
        f.setPointSize(10);
        titulo->setFont(f);
        CVerObservaciones =
            Lista(ver, "CVerObservaciones", "VerObservaciones", {QStringLiteral("No"), QStringLiteral("Si")});
        CVerObservaciones->setFixedWidth(70);
        titulo->setBuddy(CVerObservaciones);
        h->addWidget(titulo);
        h->addWidget(CVerObservaciones);
        h->addStretch(1);
        g->addWidget(ver, fila++, 1);
    }

    // Payment and discounts.
    auto* pago = new QWidget(pagina);
    {
        auto* g = Rejilla(pago, 130);
        int fila = 0;
        // A blank followed by days "1" to "31" unpadded, shared by the three fixed-day lists.
        const QStringList dias = QStringList{QString()} + Numeros(1, 31);
        CDiaFijoA = Lista(pago, "CDiaFijoA", "DiaFijoA", dias, QStringLiteral("Dias Fijos Pago"));
        CDiaFijoB = Lista(pago, "CDiaFijoB", "DiaFijoB", dias);
        CDiaFijoC = Lista(pago, "CDiaFijoC", "DiaFijoC", dias);
        for (TIBDBComboGet* c : {CDiaFijoA, CDiaFijoB, CDiaFijoC}) c->setFixedWidth(60);
        Fila(g, fila, {CDiaFijoA, CDiaFijoB, CDiaFijoC});
        EDescuentoComercial = Enlaza(pago, "EDescuentoComercial", "DtoComercial", QStringLiteral("Dto.Comercial"));
        EDescuentoComercial->setFixedWidth(100);
        Fila(g, fila, {EDescuentoComercial});
        EDescuentoProntoPago = Enlaza(pago, "EDescuentoProntoPago", "DtoProntoPago", QStringLiteral("Dto.Pronto Pago"));
        EDescuentoProntoPago->setFixedWidth(100);
        Fila(g, fila, {EDescuentoProntoPago});
        ERappel = Enlaza(pago, "ERappel", "Rappel", QStringLiteral("Rappel "));
        ERappel->setFixedWidth(100);
        Fila(g, fila, {ERappel});
        ETantoRappel = Enlaza(pago, "ETantoRappel", "TantoRappel", QStringLiteral("% Rappel"));
        ETantoRappel->setFixedWidth(100);
        Fila(g, fila, {ETantoRappel});
        // Stores the CodigoFormasPago of the chosen FormasPago row into FormaPago and shows its
        // Denominacion. The rows come from SFormasPago, which AbreFormasPago fed before the
        // controls were made.
        CFormasPago = new TIBDBSubeComboGet(pago);
        CFormasPago->setObjectName(QStringLiteral("CFormasPago"));
        CFormasPago->PonDataSource(SProveedores);
        CFormasPago->PonDataField(QStringLiteral("FormaPago"));
        CFormasPago->KeyField = QStringLiteral("CodigoFormasPago");
        CFormasPago->ListField = QStringLiteral("Denominacion");
        CFormasPago->PonListSource(SFormasPago);
        CFormasPago->Etiqueta = QStringLiteral("Forma de Pago");
        CFormasPago->PintaEtiqueta = true;
        CFormasPago->Loaded();
        CFormasPago->setMinimumWidth(220);
        Fila(g, fila, {CFormasPago});
        ECuentaPago = Enlaza(pago, "ECuentaPago", "CuentaPago", QStringLiteral("CuentaPago"));
        ECuentaPago->setFixedWidth(110);
        Fila(g, fila, {ECuentaPago});
        CTipoIva =
            Lista(pago, "CTipoIva", "TipoIva",
                  {QString(), QStringLiteral("Ex"), QStringLiteral("Rd"), QStringLiteral("Di"), QStringLiteral("Ag")},
                  QStringLiteral("Tipo Iva"));
        CRetencion = Lista(pago, "CRetencion", "Retencion", {QStringLiteral("No"), QStringLiteral("Si")},
                           QStringLiteral("Retención"));
        CRecargoEquivalencia = Lista(pago, "CRecargoEquivalencia", "RecEquivalencia",
                                     {QStringLiteral("No"), QStringLiteral("Si")}, QStringLiteral("Rec. Equivalencia"));
        // CCunicultor's first item is "Si". FormCreate hides it unless TAp().Cunicultor is "Si".
        CCunicultor = Lista(pago, "CCunicultor", "Cunicultor", {QStringLiteral("Si"), QStringLiteral("No")},
                            QStringLiteral("Cunicultor"));
        for (TIBDBComboGet* c : {CTipoIva, CRetencion, CRecargoEquivalencia, CCunicultor}) {
            c->setFixedWidth(70);
            Fila(g, fila, {c});
        }
        g->setRowStretch(fila++, 1);
    }

    GDatosBanco = new QGroupBox(QStringLiteral("Datos Banco"), pagina);
    {
        auto* g = Rejilla(GDatosBanco, 90);
        int fila = 0;
        ECuentaCte = Enlaza(GDatosBanco, "ECuentaCte", "CuentaBanco", QStringLiteral("Cta. Cte."));
        ECuentaCte->setFixedWidth(130);
        Fila(g, fila, {ECuentaCte});
        EEntidad = Enlaza(GDatosBanco, "EEntidad", "EntidadBanco", QStringLiteral("Ent/Suc/DC"));
        ESucursal = Enlaza(GDatosBanco, "ESucursal", "SucursalBanco");
        EDigitoControl = Enlaza(GDatosBanco, "EDigitoControl", "DigitoControl");
        for (TIBGet* e : {EEntidad, ESucursal}) e->setFixedWidth(70);
        EDigitoControl->setFixedWidth(50);
        Fila(g, fila, {EEntidad, ESucursal, EDigitoControl});
        // Entering the check-digit field runs the rule that works out the digit.
        EDigitoControl->OnEnter = [this](QObject*) { EDigitoControlEnter(); };
    }

    BAvanza2 = new TIBBoton(pagina);
    BAvanza2->setObjectName(QStringLiteral("BAvanza2"));
    BAvanza2->setText(QStringLiteral("Av.Pag."));
    BAvanza2->setMinimumSize(90, 30);
    connect(BAvanza2, &QPushButton::clicked, this, [this] { Pagina(TFin, BOk); });

    // The payment block spans rows 0 and 1 of column 1, beside the loading address and the
    // observations.
    columnas->addWidget(GDatosCarga, 0, 0);
    columnas->addWidget(GObservaciones, 1, 0);
    columnas->addWidget(pago, 0, 1, 2, 1);
    columnas->addWidget(GDatosBanco, 2, 0);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(BAvanza2);
    columnas->addLayout(pie, 2, 1, Qt::AlignBottom);
    // Row 3 holds nothing and takes the spare height, keeping the groups at the top.
    columnas->setRowStretch(3, 1);
    columnas->setColumnStretch(0, 3);
    columnas->setColumnStretch(1, 2);
    return pagina;
}

QWidget* THPROVEEDORES::CreaObservaciones() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TObservaciones"));
    auto* v = new QVBoxLayout(pagina);
    // The memo is the card's one multi-line field; FormKeyDown leaves its End key to it.
    MMemo = new MemoCampo(pagina, SProveedores, QStringLiteral("Memo"));
    MMemo->setObjectName(QStringLiteral("MMemo"));
    v->addWidget(MMemo);
    return pagina;
}

QWidget* THPROVEEDORES::CreaFin() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFin"));
    auto* v = new QVBoxLayout(pagina);
    BOk = new TIBBoton(pagina);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setText(QStringLiteral("Grabar"));
    BOk->setMinimumSize(200, 60);
    v->addStretch(1);
    v->addWidget(BOk, 0, Qt::AlignHCenter);
    v->addStretch(1);
    // Clicking runs the same save that the constructor hands to FijaGrabacion.
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    return pagina;
}

// The read-only summary has one text control per listed column. Each is named "D" plus the column,
// for example "DCodigoCuentas", and all are bound to SProveedores.
QWidget* THPROVEEDORES::CreaDatos() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabDatos"));
    auto* v = new QVBoxLayout(pagina);
    auto* marco = new QGroupBox(QStringLiteral(" Datos Proveedores "), pagina);
    v->addWidget(marco);
    v->addStretch(1);
    auto* g = Rejilla(marco, 130);
    int fila = 0;
    const struct {
        const char* campo;
        const char* titulo;
    } columnas[] = {{"CodigoCuentas", "Cta.Contable"},
                    {"Denominacion", "Denominación"},
                    {"Codigo", "Código"},
                    {"Direccion", "Dirección"},
                    {"Postal", "Postal"},
                    {"Poblacion", "Población"},
                    {"Provincia", "Provincia"},
                    {"Pais", "Pais"},
                    {"Telefono", "Teléfono"},
                    {"Movil", "Movil"},
                    {"EMail", "Mail"},
                    {"Fax", "Fax"},
                    {"Web", "Web"},
                    {"Contacto", "Contacto"}};
    // Each column gets a row of its own in the field column, under the 130-wide caption column.
    for (const auto& c : columnas) {
        auto* t = new TIBTextoGet(marco);
        t->setObjectName(QLatin1String("D") + QLatin1String(c.campo));
        t->PonDataSource(SProveedores);
        t->PonDataField(QLatin1String(c.campo));
        t->Titulo = QString::fromUtf8(c.titulo);
        t->setMinimumWidth(360);
        t->setMinimumHeight(20);
        t->Loaded();
        Fila(g, fila, {t});
    }
    return pagina;
}
