// The pages of the customer card: the controls under their frame captions, each bound through
// SClientes to the shared accounts dataset unless it is one of the selectors the save copies.
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/masters/THCLIENTES.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/EnlaceCampo.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBDBSubeComboGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBTextoGet.h"

namespace {

// Builds the numbers from desde to hasta as text, with an optional leading blank entry: Numeros(1,
// 3, true) gives "", "1", "2", "3". When desde is greater than hasta, the list holds only the
// blank entry, or nothing at all.
QStringList Numeros(int desde, int hasta, bool vacio) {
    QStringList l;
    if (vacio) l << QString();
    for (int i = desde; i <= hasta; ++i) l << QString::number(i);
    return l;
}

// The two yes/no lists differ only in which answer comes first. Each bound combo uses whichever
// order its column needs.
const QStringList& NoSi() {
    static const QStringList l{QStringLiteral("No"), QStringLiteral("Si")};
    return l;
}
const QStringList& SiNo() {
    static const QStringList l{QStringLiteral("Si"), QStringLiteral("No")};
    return l;
}
// A blank entry followed by the eleven street-type keys. The van-sale page builds its own list
// with the blanks at the end instead.
QStringList ClavesVia() {
    return {QString(),
            QStringLiteral("CL"),
            QStringLiteral("AV"),
            QStringLiteral("PZ"),
            QStringLiteral("POL"),
            QStringLiteral("CRTA"),
            QStringLiteral("CN"),
            QStringLiteral("PDA"),
            QStringLiteral("PSO"),
            QStringLiteral("URB"),
            QStringLiteral("PAJ"),
            QStringLiteral("EDIF")};
}

// A field about n characters wide.
void Ancho(QWidget* w, int caracteres) { w->setFixedWidth(w->fontMetrics().averageCharWidth() * caracteres + 14); }

// Rows of a caption and its controls: the caption in the first column, the controls side by side
// in the second; a row stretches its last control unless told otherwise.
class Filas {
public:
    // The grid becomes the layout of padre. Only the second column stretches, so the captions keep
    // their natural width.
    explicit Filas(QWidget* padre) : g_(new QGridLayout(padre)) {
        g_->setColumnStretch(1, 1);
        g_->setHorizontalSpacing(8);
        g_->setVerticalSpacing(5);
    }
    // Rows are numbered in call order. A row with an empty caption leaves the first column blank,
    // as the extra observation lines do. When a caption is given, its label is the buddy of the
    // first control, so that list must not be empty. Passing false adds a stretch after the
    // controls, so their fixed widths stay packed to the left.
    void Pon(const QString& titulo, std::initializer_list<QWidget*> controles, bool estira = true) {
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        for (QWidget* w : controles) h->addWidget(w);
        if (!estira) h->addStretch(1);
        if (!titulo.isEmpty()) {
            auto* l = new QLabel(titulo);
            l->setBuddy(*controles.begin());
            g_->addWidget(l, fila_, 0, Qt::AlignRight | Qt::AlignVCenter);
        }
        g_->addLayout(h, fila_++, 1);
    }
    // A control at the right end of its own row.
    void PonDerecha(QWidget* w) {
        // The row spans both columns, and the stretch in front pushes the control to the right
        // edge.
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        h->addWidget(w);
        g_->addLayout(h, fila_++, 0, 1, 2);
    }
    // Takes the next row number as an empty row that absorbs extra height. It must come after the
    // last Pon so the rows above stay at the top.
    void Estira() { g_->setRowStretch(fila_++, 1); }
    QGridLayout* Rejilla() const { return g_; }

private:
    // The grid is owned by the widget it was installed on, and fila_ is the next free row.
    QGridLayout* g_;
    int fila_ = 0;
};

QGroupBox* Marco(const QString& titulo, QWidget* padre) {
    auto* m = new QGroupBox(titulo, padre);
    return m;
}

// An advance button with the common caption and size. ConectaCampos wires each one by its member
// to the page it leads to.
TIBBoton* Avanza(QWidget* padre, const char* nombre) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(QStringLiteral("Av.Pag."));
    b->setMinimumSize(90, 30);
    return b;
}

// The memo of the row: loaded from the column, written back when left or before the row posts.
class MemoCampo : public QPlainTextEdit {
public:
    // The link ties the editor to the column of the source. A data change reloads the text, and
    // the record's update signal writes it back, so typed text reaches the row before it posts.
    MemoCampo(QWidget* padre, FuenteDatos* fuente, const QString& campo)
        : QPlainTextEdit(padre), enlace_(new EnlaceCampo(this)) {
        enlace_->PonFuente(fuente);
        enlace_->PonCampo(campo);
        connect(enlace_, &EnlaceCampo::datosCambiados, this, [this] { Carga(); });
        connect(enlace_, &EnlaceCampo::actualizaRegistro, this, [this] { Escribe(); });
        // Changes made by Carga itself are ignored through cargando_, so only the user's typing
        // marks the text as pending.
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (!cargando_) tecleado_ = true;
        });
        Carga();
    }

protected:
    void focusOutEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusOutEvent(e);
        Escribe();
    }

private:
    // A reload is skipped while typed text is pending, and only Escribe clears that mark. When the
    // link is inactive, the editor is emptied.
    void Carga() {
        if (tecleado_) return;  // what is being typed is not thrown away by a reload
        cargando_ = true;
        setPlainText(enlace_->Activo() ? enlace_->Texto() : QString());
        cargando_ = false;
    }
    void Escribe() {
        // Nothing is written unless there is typed text and an active link. The mark is cleared
        // before writing, so any reload that follows the write is not held back.
        if (!tecleado_ || !enlace_->Activo()) return;
        tecleado_ = false;
        enlace_->EscribeTexto(toPlainText());
    }

    EnlaceCampo* enlace_;
    bool cargando_ = false;
    bool tecleado_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Control makers

TIBGet* THCLIENTES::Campo(QWidget* padre, const char* nombre, const char* campo) {
    // Every plain field of the card is bound this way to the customer source and one of its
    // columns, and it gets an object name for lookups by name.
    auto* e = new TIBGet(padre);
    e->setObjectName(QLatin1String(nombre));
    e->PintaTitulo = false;  // the page lays out its own captions
    e->PonDataSource(SClientes);
    e->PonDataField(QLatin1String(campo));
    return e;
}

TIBDBComboGet* THCLIENTES::Lista(QWidget* padre, const char* nombre, const char* campo, const QStringList& items) {
    // A combo of fixed entries bound to a column, with its own label turned off like the fields'
    // captions.
    auto* c = new TIBDBComboGet(padre);
    c->setObjectName(QLatin1String(nombre));
    c->PintaEtiqueta = false;
    c->addItems(items);
    c->PonDataSource(SClientes);
    c->PonDataField(QLatin1String(campo));
    return c;
}

TIBDBSubeComboGet* THCLIENTES::Tabla(QWidget* padre, const char* nombre, const char* campo, FuenteDatos* fuente,
                                     const char* clave) {
    // The stored value is the look-up source's key column, while the list shows that source's
    // Denominacion. All such combos share a width of 19 characters.
    auto* c = new TIBDBSubeComboGet(padre);
    c->setObjectName(QLatin1String(nombre));
    c->KeyField = QLatin1String(clave);
    c->ListField = QStringLiteral("Denominacion");
    c->PonDataSource(SClientes);
    c->PonDataField(QLatin1String(campo));
    c->PonListSource(fuente);
    Ancho(c, 19);
    return c;
}

TCombo2011* THCLIENTES::Selector(QWidget* padre, const char* nombre, const QStringList& items) {
    // Unlike Lista, this combo is bound to no column; it gets one empty code per entry, just as
    // ListaEncima sets it up.
    auto* c = new TCombo2011(padre);
    c->setObjectName(QLatin1String(nombre));
    c->PintaEtiqueta = false;
    c->addItems(items);
    c->ListaCodigos = QStringList(c->count(), QString());
    return c;
}

// ---------------------------------------------------------------------------------------------
// The frame of the card

void THCLIENTES::CreaControles() {
    // The dialog's own layout stacks the menu combo, the code panel and the pages, and only the
    // pages stretch.
    auto* raiz = new QVBoxLayout(this);
    raiz->setSpacing(4);

    AFiscales = new QAction(QStringLiteral("Fiscales"), this);
    AComerciales = new QAction(QStringLiteral("Comerciales"), this);
    AOtrosComerciales = new QAction(QStringLiteral("Otros Comerciales"), this);
    AFin = new QAction(QStringLiteral("Fin"), this);
    APaginaObservaciones = new QAction(QStringLiteral("Observaciones"), this);
    ABuscar = new QAction(QStringLiteral("Buscar"), this);
    ABuscar->setObjectName(QStringLiteral("ABuscar"));
    // The menu combo lists the page actions in the same order as its Items, so entry n matches
    // action n. ABuscar is kept out of this list.
    addActions({AFiscales, AComerciales, AOtrosComerciales, AFin, APaginaObservaciones});
    CMClientes = new TIBMenuCombo(this);
    CMClientes->setObjectName(QStringLiteral("CMClientes"));
    CMClientes->Etiqueta = QStringLiteral("&Menu Clientes");
    CMClientes->ActionList = this;
    CMClientes->Items = QStringList{AFiscales->text(), AComerciales->text(), AOtrosComerciales->text(), AFin->text(),
                                    APaginaObservaciones->text()};
    raiz->addWidget(CMClientes);
    raiz->addWidget(CreaPanel());

    PClientes = new TIBPaginaControlGet(this);
    PClientes->setObjectName(QStringLiteral("PClientes"));
    // Each page builder assigns the member controls that ConectaCampos and the routines later use,
    // so every page must exist before that wiring runs.
    TFiscales = CreaFiscales();
    TComerciales = CreaComerciales();
    TOtrosComerciales = CreaOtrosComerciales();
    TObservaciones = CreaObservaciones();
    TFin = CreaFin();
    TabDatos = CreaDatos();
    TabAutoVenta = CreaAutoVenta();
    TabPeluqueria = CreaPeluqueria();
    PClientes->addTab(TFiscales, QStringLiteral("Fiscales"));
    PClientes->addTab(TComerciales, QStringLiteral("Comerciales"));
    PClientes->addTab(TOtrosComerciales, QStringLiteral("Otros Comerciales"));
    PClientes->addTab(TObservaciones, QStringLiteral("Observaciones"));
    PClientes->addTab(TFin, QStringLiteral("Fin"));
    PClientes->addTab(TabDatos, QStringLiteral("Datos"));
    PClientes->addTab(TabAutoVenta, QStringLiteral("Auto Venta"));
    PClientes->addTab(TabPeluqueria, QStringLiteral("Peluqueria"));
    // Loaded runs once every tab is in place. FijaPaginas takes the Fin page and its button, so it
    // has to come after CreaFin.
    PClientes->Loaded();
    FijaPaginas(PClientes, TFin, BOk);
    raiz->addWidget(PClientes, 1);
}

QWidget* THCLIENTES::CreaPanel() {
    // The panel stays above the pages, so the account code, name and code remain visible on any
    // page. The name takes the spare width.
    PanelClientes = new QFrame(this);
    PanelClientes->setObjectName(QStringLiteral("PanelClientes"));
    PanelClientes->setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(PanelClientes);
    h->setContentsMargins(8, 4, 8, 4);
    ECodigoContable = Campo(PanelClientes, "ECodigoContable", "CodigoCuentas");
    EDenominacion = Campo(PanelClientes, "EDenominacion", "Denominacion");
    ECodigo = Campo(PanelClientes, "ECodigo", "Codigo");
    Ancho(ECodigoContable, 11);
    Ancho(ECodigo, 9);
    // Each caption label is the buddy of its field, so its mnemonic moves focus there.
    const auto titulo = [this](const QString& t, QWidget* buddy) {
        auto* l = new QLabel(t, PanelClientes);
        l->setBuddy(buddy);
        return l;
    };
    h->addWidget(titulo(QStringLiteral("Cta.Contab."), ECodigoContable));
    h->addWidget(ECodigoContable);
    h->addSpacing(10);
    h->addWidget(titulo(QStringLiteral("Denominación"), EDenominacion));
    h->addWidget(EDenominacion, 1);
    h->addSpacing(10);
    h->addWidget(titulo(QStringLiteral("Código"), ECodigo));
    h->addWidget(ECodigo);
    return PanelClientes;
}

// ---------------------------------------------------------------------------------------------
// Full card

QWidget* THCLIENTES::CreaFiscales() {
    // Two columns: address and contact data on the left, observations and flags on the right.
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFiscales"));
    auto* h = new QHBoxLayout(pagina);
    auto* izquierda = new QWidget(pagina);
    auto* derecha = new QWidget(pagina);
    Filas a(izquierda), b(derecha);

    ENif = Campo(izquierda, "ENif", "Nif");
    Ancho(ENif, 15);
    // The tax-identifier type is a selector bound to no column, unlike the street-type combo next
    // to it.
    CTipoNif = Selector(izquierda, "CTipoNif",
                        {QString(), QStringLiteral("1 Nif"), QStringLiteral("2 Intracomunitario"),
                         QStringLiteral("3 Pasaporte"), QStringLiteral("4 Indent. Pais"),
                         QStringLiteral("5 Cert. Resid. Fiscal"), QStringLiteral("6 Otro Documento")});
    a.Pon(QStringLiteral("Nif"), {ENif}, false);
    a.Pon(QStringLiteral("Tipo Nif"), {CTipoNif}, false);
    CClaveVia = Lista(izquierda, "CClaveVia", "ClaveVia", ClavesVia());
    Ancho(CClaveVia, 6);
    EDireccion = Campo(izquierda, "EDireccion", "Direccion");
    ENumero = Campo(izquierda, "ENumero", "Numero");
    Ancho(ENumero, 6);
    // Street key and number keep fixed widths, so the address takes the rest of the row.
    a.Pon(QStringLiteral("Clave/Direc/Núm"), {CClaveVia, EDireccion, ENumero});
    EEscalera = Campo(izquierda, "EEscalera", "Escalera");
    EPiso = Campo(izquierda, "EPiso", "Piso");
    EPuerta = Campo(izquierda, "EPuerta", "Puerta");
    for (TIBGet* e : {EEscalera, EPiso, EPuerta}) Ancho(e, 6);
    a.Pon(QStringLiteral("Esc/Piso/Puert"), {EEscalera, EPiso, EPuerta}, false);
    ECodigoPostal = Campo(izquierda, "ECodigoPostal", "Postal");
    Ancho(ECodigoPostal, 7);
    EPoblacion = Campo(izquierda, "EPoblacion", "Poblacion");
    a.Pon(QStringLiteral("Postal/Población"), {ECodigoPostal, EPoblacion});
    EProvincia = Campo(izquierda, "EProvincia", "Provincia");
    a.Pon(QStringLiteral("Provincia"), {EProvincia});
    EPais = Campo(izquierda, "EPais", "Pais");
    a.Pon(QStringLiteral("Pais"), {EPais});
    ECodigoPais = Campo(izquierda, "ECodigoPais", "CodigoPais");
    Ancho(ECodigoPais, 4);
    a.Pon(QStringLiteral("Código País"), {ECodigoPais}, false);
    ETelefono = Campo(izquierda, "ETelefono", "Telefono");
    EMovil = Campo(izquierda, "EMovil", "Movil");
    EFax = Campo(izquierda, "EFax", "Fax");
    a.Pon(QStringLiteral("Teléfono"), {ETelefono, EMovil, EFax});
    EMail = Campo(izquierda, "EMail", "EMail");
    EWeb = Campo(izquierda, "EWeb", "Web");
    a.Pon(QStringLiteral("Mail/Web"), {EMail, EWeb});
    EContacto = Campo(izquierda, "EContacto", "Contacto");
    a.Pon(QStringLiteral("Contacto/Nom.Com."), {EContacto});
    ENombreComercial = Campo(izquierda, "ENombreComercial", "NombreComercial");
    a.Pon(QStringLiteral("Nombre Comercial"), {ENombreComercial});
    a.Estira();

    // Four observation lines share one caption, and only the fourth offers earlier values through
    // the search key.
    EObservaciones1 = Campo(derecha, "EObservaciones1", "Obs1");
    EObservaciones2 = Campo(derecha, "EObservaciones2", "Obs2");
    EObservaciones3 = Campo(derecha, "EObservaciones3", "Obs3");
    EObservaciones4 = Campo(derecha, "EObservaciones4", "Obs4");
    b.Pon(QStringLiteral("Observaciones"), {EObservaciones1});
    b.Pon(QString(), {EObservaciones2});
    b.Pon(QString(), {EObservaciones3});
    b.Pon(QString(), {EObservaciones4});
    CVerObservaciones = Lista(derecha, "CVerObservaciones", "VerObservaciones", NoSi());
    b.Pon(QStringLiteral("Ver Observaciones"), {CVerObservaciones}, false);
    // Visible starts with Si while Obsoleto starts with No, the same orders the van-sale and
    // hairdresser pages use.
    CVisible = Lista(derecha, "CVisible", "Visible", SiNo());
    CObsoleto = Lista(derecha, "CObsoleto", "Obsoleto", NoSi());
    b.Pon(QStringLiteral("Visible/Obsoleto"), {CVisible, CObsoleto}, false);
    EAmpliacion = Campo(derecha, "EAmpliacion", "Ampliacion");
    b.Pon(QStringLiteral("Ampliación"), {EAmpliacion});
    EAmplicacionDir = Campo(derecha, "EAmplicacionDir", "AmpliacionDir");
    b.Pon(QStringLiteral("Ampliación Dir."), {EAmplicacionDir});
    CNotificaViaEMail = Lista(derecha, "CNotificaViaEMail", "NotificaViaEMail", NoSi());
    b.Pon(QStringLiteral("Nofitica Via EMail"), {CNotificaViaEMail}, false);
    CExcluir347 = Lista(derecha, "CExcluir347", "Excluir347", NoSi());
    b.Pon(QStringLiteral("Excluir 347"), {CExcluir347}, false);
    b.Estira();
    // Placed after the stretch row, so the button sits at the bottom right of the page.
    BAvanza1 = Avanza(derecha, "BAvanza1");
    b.PonDerecha(BAvanza1);

    // The drop-down lists laid over their fields when asked for.
    CPaises = Selector(izquierda, "CPaises", {});
    CObs4 = Selector(derecha, "CObs4", {});
    CPaises->hide();
    CObs4->hide();

    // The left column gets 11 parts of the spare width and the right one 9.
    h->addWidget(izquierda, 11);
    h->addWidget(derecha, 9);
    return pagina;
}

QWidget* THCLIENTES::CreaComerciales() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TComerciales"));
    auto* g = new QGridLayout(pagina);
    g->setSpacing(6);

    // Frames are filled row by row through Filas and only then placed into the three columns at
    // the end.
    auto* envio = Marco(QStringLiteral("Datos Envio"), pagina);
    Filas e(envio);
    EDenEnvio = Campo(envio, "EDenEnvio", "DenEnvio");
    EDirEnvio = Campo(envio, "EDirEnvio", "DirEnvio");
    EPobEnvio = Campo(envio, "EPobEnvio", "PobEnvio");
    EPaisEnvio = Campo(envio, "EPaisEnvio", "PaisEnvio");
    EOtroEnvio = Campo(envio, "EOtroEnvio", "OtrEnvio");
    e.Pon(QStringLiteral("Denominación"), {EDenEnvio});
    e.Pon(QStringLiteral("Dirección"), {EDirEnvio});
    e.Pon(QStringLiteral("Población"), {EPobEnvio});
    e.Pon(QStringLiteral("País"), {EPaisEnvio});
    e.Pon(QStringLiteral("Otros"), {EOtroEnvio});

    auto* pago = Marco(QStringLiteral("Formas Pago"), pagina);
    Filas p(pago);
    CFormasPago = Tabla(pago, "CFormasPago", "FormaPago", SFormasPago, "CodigoFormasPago");
    p.Pon(QStringLiteral("Nombre"), {CFormasPago});
    // Each fixed day offers a blank entry and then 1 to 31.
    CDiaFijoA = Lista(pago, "CDiaFijoA", "DiaFijoA", Numeros(1, 31, true));
    CDiaFijoB = Lista(pago, "CDiaFijoB", "DiaFijoB", Numeros(1, 31, true));
    CDiaFijoC = Lista(pago, "CDiaFijoC", "DiaFijoC", Numeros(1, 31, true));
    for (QWidget* w : {CDiaFijoA, CDiaFijoB, CDiaFijoC}) Ancho(w, 5);
    p.Pon(QStringLiteral("Dias Fijos"), {CDiaFijoA, CDiaFijoB, CDiaFijoC}, false);
    // The holiday month is a selector: a blank entry, then the twelve months.
    CMesVacaciones = Selector(pago, "CMesVacaciones",
                              {QString(), QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"),
                               QStringLiteral("Abril"), QStringLiteral("Mayo"), QStringLiteral("Junio"),
                               QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre"),
                               QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")});
    p.Pon(QStringLiteral("Vacaciones"), {CMesVacaciones}, false);

    auto* banco = Marco(QStringLiteral("Datos Banco"), pagina);
    Filas d(banco);
    ENombreNombre = Campo(banco, "ENombreNombre", "NombreBanco");
    d.Pon(QStringLiteral("Nombre"), {ENombreNombre});
    EDireccionBanco = Campo(banco, "EDireccionBanco", "DireccionBanco");
    d.Pon(QStringLiteral("Dir./Pob."), {EDireccionBanco});
    EPoblacionBanco = Campo(banco, "EPoblacionBanco", "PoblacionBanco");
    d.Pon(QStringLiteral("Población"), {EPoblacionBanco});
    ECuentaBanco = Campo(banco, "ECuentaBanco", "CuentaBanco");
    EEntidadBanco = Campo(banco, "EEntidadBanco", "EntidadBanco");
    ESucursalBanco = Campo(banco, "ESucursalBanco", "SucursalBanco");
    EDigitoControl = Campo(banco, "EDigitoControl", "DigitoControl");
    // The check digits cannot be typed; they are recomputed whenever this field is entered during
    // editing.
    EDigitoControl->setReadOnly(true);
    Ancho(ECuentaBanco, 11);
    Ancho(EEntidadBanco, 5);
    Ancho(ESucursalBanco, 5);
    Ancho(EDigitoControl, 3);
    d.Pon(QStringLiteral("Cuenta"), {ECuentaBanco, EEntidadBanco, ESucursalBanco, EDigitoControl}, false);
    ECodigoIBan = Campo(banco, "ECodigoIBan", "CodigoIban");
    // The IBAN button neither takes focus nor acts as the default button, so Enter in the bank
    // fields does not press it. Because it takes no focus, its handler flushes the bound fields
    // itself.
    BIban = new QPushButton(QStringLiteral("IBAN"), banco);
    BIban->setObjectName(QStringLiteral("BIban"));
    BIban->setAutoDefault(false);
    BIban->setFocusPolicy(Qt::NoFocus);
    d.Pon(QStringLiteral("Iban / Suf."), {ECodigoIBan, BIban});

    auto* facturas = Marco(QStringLiteral("Facturas"), pagina);
    Filas f(facturas);
    // Invoice and delivery-note formats are selectors of a blank entry plus 1 to 29, bound to no
    // column.
    CFormatoFactura = Selector(facturas, "CFormatoFactura", Numeros(1, 29, true));
    CFormatoAlbaran = Selector(facturas, "CFormatoAlbaran", Numeros(1, 29, true));
    for (QWidget* w : {CFormatoFactura, CFormatoAlbaran}) Ancho(w, 11);
    f.Pon(QStringLiteral("Formato"), {CFormatoFactura, CFormatoAlbaran}, false);
    CCopiasFactura = Lista(facturas, "CCopiasFactura", "CopiasFacturas", Numeros(1, 9, true));
    CCopiasAlbaran = Lista(facturas, "CCopiasAlbaran", "CopiasAlbaranes", Numeros(1, 9, true));
    for (QWidget* w : {CCopiasFactura, CCopiasAlbaran}) Ancho(w, 4);
    // The label between the two copy combos belongs to the delivery-note count, while the row
    // caption belongs to the invoice count.
    auto* copias = new QLabel(QStringLiteral("Copias"), facturas);
    copias->setBuddy(CCopiasAlbaran);
    f.Pon(QStringLiteral("Copias"), {CCopiasFactura, copias, CCopiasAlbaran}, false);
    // Eleven billing types with no blank entry.
    CTipoFacturacion = Selector(facturas, "CTipoFacturacion",
                                {QStringLiteral("Sin Tipo"), QStringLiteral("Mensual"), QStringLiteral("Quincenal"),
                                 QStringLiteral("Semanal"), QStringLiteral("Dia 5"), QStringLiteral("Dia 10"),
                                 QStringLiteral("Dia 15"), QStringLiteral("Dia 20"), QStringLiteral("Dia 25"),
                                 QStringLiteral("Dia 30"), QStringLiteral("Diaria")});
    f.Pon(QStringLiteral("Tipo Fact."), {CTipoFacturacion}, false);
    CIdioma =
        Selector(facturas, "CIdioma", {QStringLiteral("Español"), QStringLiteral("Ingles"), QStringLiteral("Frances")});
    f.Pon(QStringLiteral("Idioma"), {CIdioma}, false);

    auto* albaran = Marco(QStringLiteral("Permite Albarán"), pagina);
    Filas l(albaran);
    // Three answers, unlike the yes/no lists used elsewhere.
    CPermitirAlbaran = Lista(albaran, "CPermitirAlbaran", "PermitirAlbaran",
                             {QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Ne")});
    l.Pon(QStringLiteral("Permitir"), {CPermitirAlbaran}, false);
    CJuntaReferencias = Lista(albaran, "CJuntaReferencias", "JuntaReferencias", NoSi());
    CJuntaAlbaranes = Lista(albaran, "CJuntaAlbaranes", "JuntaAlbaranes", SiNo());
    l.Pon(QStringLiteral("Junta Alb./Refer."), {CJuntaAlbaranes, CJuntaReferencias}, false);

    auto* tablas = Marco(QStringLiteral("Tablas"), pagina);
    Filas t(tablas);
    // Representative and collaborator both pick from the representatives source by the same key.
    CRepresentantes = Tabla(tablas, "CRepresentantes", "Representante", SRepresentantes, "CodigoRepresentantes");
    t.Pon(QStringLiteral("Represent."), {CRepresentantes});
    CColadorador = Tabla(tablas, "CColadorador", "Colaborador", SRepresentantes, "CodigoRepresentantes");
    t.Pon(QStringLiteral("Colaborador"), {CColadorador});
    CZonasVenta = Tabla(tablas, "CZonasVenta", "ZonaVenta", SZonasVenta, "CodigoZonasVentas");
    t.Pon(QStringLiteral("Zona Venta"), {CZonasVenta});
    CDivisas = Tabla(tablas, "CDivisas", "Divisa", SDivisas, "CodigoDivisas");
    t.Pon(QStringLiteral("Divisa"), {CDivisas});
    CAgenciasTTe = Tabla(tablas, "CAgenciasTTe", "AgenciaTTe", SAgenciasTTe, "CodigoAgenciasTTe");
    t.Pon(QStringLiteral("Agencia TTe."), {CAgenciasTTe});
    // Rates offer a blank entry, then 1 to 9, then "R", which gives eleven entries.
    CTarifa = Lista(tablas, "CTarifa", "Tarifa", Numeros(1, 9, true) << QStringLiteral("R"));
    Ancho(CTarifa, 4);
    t.Pon(QStringLiteral("Tárifa"), {CTarifa}, false);
    CRecargoEquivalencia = Lista(tablas, "CRecargoEquivalencia", "RecEquivalencia", NoSi());
    // The VAT types include "Ex", the value that ENifExit writes for exempt identifiers.
    CTipoIva = Lista(tablas, "CTipoIva", "TipoIva",
                     {QString(), QStringLiteral("Ex"), QStringLiteral("Rd"), QStringLiteral("In")});
    t.Pon(QStringLiteral("Rec.Equiv/Tipo Iva"), {CRecargoEquivalencia, CTipoIva}, false);
    ETipo = Campo(tablas, "ETipo", "Tipo");
    Ancho(ETipo, 11);
    t.Pon(QStringLiteral("Tipo"), {ETipo}, false);

    auto* dtos = Marco(QStringLiteral("Dtos. y Rappels"), pagina);
    Filas r(dtos);
    EDescuentoComercial = Campo(dtos, "EDescuentoComercial", "DtoComercial");
    EDescuentoProntoPago = Campo(dtos, "EDescuentoProntoPago", "DtoProntoPago");
    ERiesgo = Campo(dtos, "ERiesgo", "Riesgo");
    ERappel = Campo(dtos, "ERappel", "Rappel");
    ETantoRappel = Campo(dtos, "ETantoRappel", "TantoRappel");
    // The amounts and percentages share a width of ten characters and are right-aligned.
    for (TIBGet* w : {EDescuentoComercial, EDescuentoProntoPago, ERiesgo, ERappel, ETantoRappel}) {
        Ancho(w, 10);
        w->Alinear = tjDerecha;
    }
    r.Pon(QStringLiteral("Comercial / P.P."), {EDescuentoComercial, EDescuentoProntoPago}, false);
    r.Pon(QStringLiteral("Riesgo"), {ERiesgo}, false);
    r.Pon(QStringLiteral("Rappel "), {ERappel}, false);
    r.Pon(QStringLiteral("% Rappel"), {ETantoRappel}, false);
    CCreyCau = Lista(dtos, "CCreyCau", "CreyCau", NoSi());
    r.Pon(QStringLiteral("Credito y Cau."), {CCreyCau}, false);

    BAvanza2 = Avanza(pagina, "BAvanza2");

    // Three columns of frames, each frame as tall as its rows.
    const auto columna = [g](int c, std::initializer_list<QWidget*> marcos, QWidget* pie = nullptr) {
        auto* v = new QVBoxLayout;
        for (QWidget* m : marcos) v->addWidget(m);
        v->addStretch(1);
        if (pie) v->addWidget(pie, 0, Qt::AlignRight);
        g->addLayout(v, 0, c);
    };
    columna(0, {envio, pago, banco});
    columna(1, {facturas, albaran, dtos});
    columna(2, {tablas}, BAvanza2);
    // The first column, which holds the bank frame, gets 4 parts of the spare width and the other
    // two get 3 each.
    g->setColumnStretch(0, 4);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(2, 3);
    return pagina;
}

QWidget* THCLIENTES::CreaOtrosComerciales() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TOtrosComerciales"));
    auto* g = new QGridLayout(pagina);

    auto* formatos = Marco(QStringLiteral("Formatos"), pagina);
    Filas f(formatos);
    // The four document formats share one list: 1 to 19 with no blank entry, so a blank value
    // cannot be picked.
    const QStringList items = Numeros(1, 19, false);
    CFormatoPedido = Lista(formatos, "CFormatoPedido", "FormatoPedido", items);
    CFormatoPresupuesto = Lista(formatos, "CFormatoPresupuesto", "FormatoPresupuesto", items);
    CFormatoProforma = Lista(formatos, "CFormatoProforma", "FormatoProforma", items);
    CFormatoNotaCarga = Lista(formatos, "CFormatoNotaCarga", "FormatoNotaCarga", items);
    for (QWidget* w : {CFormatoPedido, CFormatoPresupuesto, CFormatoProforma, CFormatoNotaCarga}) Ancho(w, 5);
    f.Pon(QStringLiteral("Pedido"), {CFormatoPedido}, false);
    f.Pon(QStringLiteral("Presup."), {CFormatoPresupuesto}, false);
    f.Pon(QStringLiteral("Proforma"), {CFormatoProforma}, false);
    f.Pon(QStringLiteral("Nota Carga"), {CFormatoNotaCarga}, false);

    auto* cascada = Marco(QStringLiteral("Dtos. Cascada"), pagina);
    Filas c(cascada);
    // The cascade discounts are money editors bound to no column. The first two do not allow a
    // blank value, while discounts 3 to 5 do.
    const auto dto = [&](const char* nombre, bool blanco) {
        auto* e = new TIBEditGet(cascada, tpEuros);
        e->setObjectName(QLatin1String(nombre));
        e->PermiteBlanco = blanco;
        Ancho(e, 14);
        return e;
    };
    EDtoCascada1 = dto("EDtoCascada1", false);
    EDtoCascada2 = dto("EDtoCascada2", false);
    EDtoCascada3 = dto("EDtoCascada3", true);
    EDtoCascada4 = dto("EDtoCascada4", true);
    EDtoCascada5 = dto("EDtoCascada5", true);
    c.Pon(QStringLiteral("Dto. 1"), {EDtoCascada1}, false);
    c.Pon(QStringLiteral("Dto. 2"), {EDtoCascada2}, false);
    c.Pon(QStringLiteral("Dto. 3"), {EDtoCascada3}, false);
    c.Pon(QStringLiteral("Dto. 4"), {EDtoCascada4}, false);
    c.Pon(QStringLiteral("Dto. 5"), {EDtoCascada5}, false);

    auto* otros = Marco(QStringLiteral("Otros Comerciales"), pagina);
    Filas o(otros);
    // The cost selector starts with no entries, and this page fills none in.
    CSubCoste = Selector(otros, "CSubCoste", {});
    Ancho(CSubCoste, 28);
    o.Pon(QStringLiteral("Sub Coste"), {CSubCoste}, false);

    BAvanza3 = Avanza(pagina, "BAvanza3");
    // The three frames share the top row. The button sits alone in the second row, which takes all
    // the spare height, so it ends up at the bottom right.
    g->addWidget(otros, 0, 0);
    g->addWidget(formatos, 0, 1);
    g->addWidget(cascada, 0, 2);
    g->addWidget(BAvanza3, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    g->setRowStretch(1, 1);
    return pagina;
}

QWidget* THCLIENTES::CreaObservaciones() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TObservaciones"));
    auto* v = new QVBoxLayout(pagina);
    // The memo is tied to the Memo column through its own link, not through a TIBGet.
    EMemo = new MemoCampo(pagina, SClientes, QStringLiteral("Memo"));
    EMemo->setObjectName(QStringLiteral("EMemo"));
    v->addWidget(EMemo);
    return pagina;
}

QWidget* THCLIENTES::CreaFin() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFin"));
    // No layout manages the button, and its 16-point font sets it apart as the page's only
    // control. Pagina and FijaPaginas both point to it.
    BOk = new TIBBoton(pagina);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setText(QStringLiteral("Grabar"));
    QFont f = BOk->font();
    f.setPointSize(16);
    BOk->setFont(f);
    return pagina;
}

// ---------------------------------------------------------------------------------------------
// Summary, van-sale and hairdresser pages

QWidget* THCLIENTES::CreaDatos() {
    // A summary page of read-only texts bound to the same customer columns as the editable fields.
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabDatos"));
    auto* v = new QVBoxLayout(pagina);
    auto* marco = Marco(QString(), pagina);
    LDatos = new QLabel(QStringLiteral(" Datos Clientes "), pagina);
    QFont f = LDatos->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    LDatos->setFont(f);
    v->addWidget(LDatos);
    v->addWidget(marco, 1);
    Filas d(marco);
    // Fourteen caption and column pairs. The captions contain accented letters, so they are read
    // as UTF-8.
    const struct {
        const char* titulo;
        const char* campo;
    } textos[] = {{"Cta.Contab.", "CodigoCuentas"},
                  {"Denominación", "Denominacion"},
                  {"Código", "Codigo"},
                  {"Dirección", "Direccion"},
                  {"Postal", "Postal"},
                  {"Población", "Poblacion"},
                  {"Provincia", "Provincia"},
                  {"Pais", "Pais"},
                  {"Teléfono", "Telefono"},
                  {"Móvil", "Movil"},
                  {"EMail", "EMail"},
                  {"Fax", "Fax"},
                  {"Web", "Web"},
                  {"Contacto", "Contacto"}};
    for (const auto& t : textos) {
        auto* texto = new TIBTextoGet(marco);
        // Each text is named "T" followed by its column, such as "TCodigoCuentas", and it is
        // collected in TextosDatos in table order.
        texto->setObjectName(QStringLiteral("T") + QLatin1String(t.campo));
        texto->PintaTitulo = false;
        texto->setAutoFillBackground(true);
        texto->setMinimumHeight(22);
        texto->PonDataSource(SClientes);
        texto->PonDataField(QLatin1String(t.campo));
        TextosDatos << texto;
        d.Pon(QString::fromUtf8(t.titulo), {texto});
    }
    d.Estira();
    return pagina;
}

// A shorter form over the same columns. Its code field runs the van-sale number rule when left,
// and its identifier field is typed in capitals like the others.
QWidget* THCLIENTES::CreaAutoVenta() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabAutoVenta"));
    auto* v = new QVBoxLayout(pagina);
    auto* datos = new QWidget(pagina);
    Filas a(datos);
    ACodigo = Campo(datos, "ACodigo", "Codigo");
    Ancho(ACodigo, 9);
    ADenominacion = Campo(datos, "ADenominacion", "Denominacion");
    a.Pon(QStringLiteral("Cód./Nombre"), {ACodigo, ADenominacion});
    ANif = Campo(datos, "ANif", "Nif");
    Ancho(ANif, 15);
    a.Pon(QStringLiteral("Nif"), {ANif}, false);
    // The same street keys as the full card, but with the blank entries at the end instead of the
    // start.
    AClaveVia =
        Lista(datos, "AClaveVia", "ClaveVia",
              QStringList{QStringLiteral("CL"), QStringLiteral("AV"), QStringLiteral("PZ"), QStringLiteral("POL"),
                          QStringLiteral("CRTA"), QStringLiteral("CN"), QStringLiteral("PDA"), QStringLiteral("PSO"),
                          QStringLiteral("URB"), QStringLiteral("PAJ"), QStringLiteral("EDIF"), QString(), QString()});
    Ancho(AClaveVia, 6);
    ADireccion = Campo(datos, "ADireccion", "Direccion");
    ANumero = Campo(datos, "ANumero", "Numero");
    Ancho(ANumero, 6);
    a.Pon(QStringLiteral("Clave"), {AClaveVia, ADireccion, ANumero});
    APostal = Campo(datos, "APostal", "Postal");
    Ancho(APostal, 7);
    APoblacion = Campo(datos, "APoblacion", "Poblacion");
    AProvincia = Campo(datos, "AProvincia", "Provincia");
    a.Pon(QStringLiteral("Postal/Pob."), {APostal, APoblacion, AProvincia});
    ANombreComercial = Campo(datos, "ANombreComercial", "NombreComercial");
    a.Pon(QStringLiteral("Nom. Com."), {ANombreComercial});
    // Observations here are Obs1, and the "Factur." field further down edits Obs4, the same column
    // as the fourth observation line.
    AObservaciones = Campo(datos, "AObservaciones", "Obs1");
    AVerObservaciones = Lista(datos, "AVerObservaciones", "VerObservaciones", NoSi());
    AVisible = Lista(datos, "AVisible", "Visible", SiNo());
    a.Pon(QStringLiteral("Observ."), {AObservaciones, AVerObservaciones, AVisible});
    ADiaFijoA = Lista(datos, "ADiaFijoA", "DiaFijoA", Numeros(1, 31, true));
    ADiaFijoB = Lista(datos, "ADiaFijoB", "DiaFijoB", Numeros(1, 31, true));
    ADiaFijoC = Lista(datos, "ADiaFijoC", "DiaFijoC", Numeros(1, 31, true));
    for (QWidget* w : {ADiaFijoA, ADiaFijoB, ADiaFijoC}) Ancho(w, 5);
    a.Pon(QStringLiteral("Dias Fijos"), {ADiaFijoA, ADiaFijoB, ADiaFijoC}, false);
    ACuentaCorriente = Campo(datos, "ACuentaCorriente", "CuentaBanco");
    AEntidad = Campo(datos, "AEntidad", "EntidadBanco");
    ASucursal = Campo(datos, "ASucursal", "SucursalBanco");
    ADigitoControl = Campo(datos, "ADigitoControl", "DigitoControl");
    Ancho(ACuentaCorriente, 11);
    Ancho(AEntidad, 5);
    Ancho(ASucursal, 5);
    Ancho(ADigitoControl, 3);
    a.Pon(QStringLiteral("Datos Banco"), {ACuentaCorriente, AEntidad, ASucursal, ADigitoControl}, false);
    ARecargoEquivalencia = Lista(datos, "ARecargoEquivalencia", "RecEquivalencia", NoSi());
    a.Pon(QStringLiteral("Rec.Equiv"), {ARecargoEquivalencia}, false);
    ACodigoContable = Campo(datos, "ACodigoContable", "CodigoCuentas");
    // On this page the accounting code is shown but cannot be edited.
    ACodigoContable->setReadOnly(true);
    Ancho(ACodigoContable, 11);
    a.Pon(QStringLiteral("Cta.Contab."), {ACodigoContable}, false);
    AFormaPago = Tabla(datos, "AFormaPago", "FormaPago", SFormasPago, "CodigoFormasPago");
    // Rates here stop at 8 and have no "R", unlike the full card's rate list.
    ATarifa = Lista(datos, "ATarifa", "Tarifa", Numeros(1, 8, true));
    Ancho(ATarifa, 4);
    a.Pon(QStringLiteral("FP / Tarif."), {AFormaPago, ATarifa}, false);
    ATipo = Campo(datos, "ATipo", "Tipo");
    Ancho(ATipo, 11);
    AFacturacion = Campo(datos, "AFacturacion", "Obs4");
    a.Pon(QStringLiteral("Ruta/Factur."), {ATipo, AFacturacion});
    // This page binds the invoice format to its column with 1 to 9, while the full card shows it
    // as an unbound selector with 1 to 29.
    AFormatoFra = Lista(datos, "AFormatoFra", "FormatoFactura", Numeros(1, 9, false));
    Ancho(AFormatoFra, 4);
    a.Pon(QStringLiteral("Formato"), {AFormatoFra}, false);
    a.Estira();
    v->addWidget(datos, 1);

    BGrabar = new TIBBoton(pagina);
    BGrabar->setObjectName(QStringLiteral("BGrabar"));
    BGrabar->setText(QStringLiteral("Grabar"));
    // The second button closes the card through Escape.
    BCancelar = new TIBBoton(pagina);
    BCancelar->setObjectName(QStringLiteral("BCancelar"));
    BCancelar->setText(QStringLiteral("Cerrar"));
    for (TIBBoton* b : {BGrabar, BCancelar}) b->setMinimumSize(140, 44);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BGrabar);
    botones->addWidget(BCancelar);
    v->addLayout(botones);
    return pagina;
}

QWidget* THCLIENTES::CreaPeluqueria() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabPeluqueria"));
    auto* v = new QVBoxLayout(pagina);
    auto* marco = Marco(QStringLiteral(" Datos Generales "), pagina);
    Filas p(marco);
    // The identifier here is typed in capitals and checked on Enter like the full card's. The
    // Enter address look-ups, however, belong only to the full card's fields, not to these.
    EPNif = Campo(marco, "EPNif", "Nif");
    Ancho(EPNif, 15);
    p.Pon(QStringLiteral("Nif"), {EPNif}, false);
    CPClaveVia = Lista(marco, "CPClaveVia", "ClaveVia", ClavesVia());
    Ancho(CPClaveVia, 6);
    EPDireccion = Campo(marco, "EPDireccion", "Direccion");
    EPNumero = Campo(marco, "EPNumero", "Numero");
    Ancho(EPNumero, 6);
    p.Pon(QStringLiteral("Clave/Direc/Núm"), {CPClaveVia, EPDireccion, EPNumero});
    EPPostal = Campo(marco, "EPPostal", "Postal");
    Ancho(EPPostal, 7);
    EPPoblacion = Campo(marco, "EPPoblacion", "Poblacion");
    EPProvincia = Campo(marco, "EPProvincia", "Provincia");
    p.Pon(QStringLiteral("Postal/Población"), {EPPostal, EPPoblacion, EPProvincia});
    EPTelefono = Campo(marco, "EPTelefono", "Telefono");
    EPMovil = Campo(marco, "EPMovil", "Movil");
    EPFax = Campo(marco, "EPFax", "Fax");
    p.Pon(QStringLiteral("Teléf/Móvil/Fax"), {EPTelefono, EPMovil, EPFax});
    EPMail = Campo(marco, "EPMail", "EMail");
    p.Pon(QStringLiteral("Mail/Web"), {EPMail});
    EPObs1 = Campo(marco, "EPObs1", "Obs1");
    EPObs2 = Campo(marco, "EPObs2", "Obs2");
    EPObs3 = Campo(marco, "EPObs3", "Obs3");
    EPObs4 = Campo(marco, "EPObs4", "Obs4");
    p.Pon(QStringLiteral("Observaciones"), {EPObs1});
    p.Pon(QString(), {EPObs2});
    p.Pon(QString(), {EPObs3});
    p.Pon(QString(), {EPObs4});
    CPVerObservaciones = Lista(marco, "CPVerObservaciones", "VerObservaciones", NoSi());
    CPVisible = Lista(marco, "CPVisible", "Visible", SiNo());
    auto* visible = new QLabel(QStringLiteral("Visible"), marco);
    visible->setBuddy(CPVisible);
    p.Pon(QStringLiteral("Ver Observaciones"), {CPVerObservaciones, visible, CPVisible}, false);
    EPAniversario = Campo(marco, "EPAniversario", "Aniversario");
    Ancho(EPAniversario, 10);
    p.Pon(QStringLiteral("Aniversario/EMail"), {EPAniversario}, false);
    p.Estira();
    v->addWidget(marco, 1);

    // This page has its own save button, which ConectaCampos wires to BGrabarPeluqueriaClick.
    BGrabarPeluqueria = new TIBBoton(pagina);
    BGrabarPeluqueria->setObjectName(QStringLiteral("BGrabarPeluqueria"));
    BGrabarPeluqueria->setText(QStringLiteral("Grabar"));
    BGrabarPeluqueria->setMinimumSize(160, 44);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(BGrabarPeluqueria);
    v->addLayout(pie);
    return pagina;
}
