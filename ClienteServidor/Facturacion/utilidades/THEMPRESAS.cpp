/*
 * Runs the company data window. It builds one control per item of both page sets (standard and
 * laboratory), keyed by name, and lays them out on four pages whose tab bar is hidden. Pages are
 * changed by Av.Pag. or by the opener through MuestraPagina. Values pass between the controls and
 * ReglasEmpresas as name-to-text maps: Carga fills the controls and marks that page set as read,
 * and Ok writes the page set of the current page only when it was read. Every close, Cancel
 * included, copies the name and the warehouse count into the application record.
 */
#include "ClienteServidor/Facturacion/utilidades/THEMPRESAS.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "IBObjetos/ui/VigilanteSalida.h"

using Modo = ReglasEmpresas::Modo;

namespace {

int AnchoCaracteres(const QWidget* w, int caracteres) {
    // The width of the digit zero times the count, plus 16 pixels for the frame: a five-character
    // port with a seven-pixel zero is 51 pixels wide.
    return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * caracteres + 16;
}

// How many characters each field shows; what is not here takes the common width.
int Ancho(const QString& control) {
    static const std::pair<const char*, int> anchos[] = {
        {"ENombreEmpresa", 40}, {"ENombreEmpresaP", 40}, {"ENif", 12},        {"ENifP", 12},
        {"EDominio", 24},       {"EDominioP", 24},       {"EPuertoPop3", 5},  {"EPuertoSMTP", 5},
        {"EPuertoPop3P", 5},    {"EPuertoSmtpP", 5},     {"EPop3", 24},       {"ESmtp", 24},
        {"EPop3P", 24},         {"ESmtpP", 24},          {"EDireccion", 34},  {"EDireccionP", 40},
        {"ENumero", 6},         {"EPostal", 6},          {"EPostalP", 6},     {"EPoblacion", 26},
        {"EPoblacionP", 26},    {"EIne", 8},             {"ETelefono", 14},   {"ETelefonoP", 14},
        {"EFaxP", 14},          {"EMailAsesor", 32},     {"EMailAsesorP", 32}, {"EUsuarioSMS", 16},
        {"EPasswordSMS", 16},   {"ETributaria", 6},      {"ELicenciaP", 16},  {"EContacto", 40},
        {"EResponsableP", 40},  {"ENifPersonaFisica", 12},
    };
    const QString c = control;
    // Exact names are tried first, then prefixes in order. The name and notary prefixes come
    // before "EPorPoderN", which would otherwise give "EPorPoderNombre1" the width of a tax
    // number, 12.
    for (const auto& [nombre, ancho] : anchos)
        if (c == QLatin1String(nombre)) return ancho;
    if (c.startsWith(QLatin1String("EClave"))) return 2;
    if (c.startsWith(QLatin1String("EEpigrafe"))) return 5;
    if (c.startsWith(QLatin1String("EPorPoderNombre")) || c.startsWith(QLatin1String("EPorPoderNotaria"))) return 28;
    if (c.startsWith(QLatin1String("EPorPoderN"))) return 12;
    if (c.startsWith(QLatin1String("EPorPoderFecha"))) return 10;
    return 24;
}

// A missing page gives an empty name, which no page rule matches.
QString ControlPagina(QWidget* pagina) { return pagina ? pagina->objectName() : QString(); }

}  // namespace

template <class T>
T* THEMPRESAS::Como(const char* Nombre) const {
    // Null when no control has that name or it is of another class.
    return qobject_cast<T*>(Control(QLatin1String(Nombre)));
}

THEMPRESAS::THEMPRESAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HEMPRESAS"));
    setWindowTitle(QStringLiteral("Mantenimiento Empresas"));
    // The rules object works on the main data module for this window's lifetime.
    reglas_ = std::make_unique<ReglasEmpresas>(DMFactu());
    // Default search prompt; it can be replaced, and a cancelled prompt returns false so no search
    // runs.
    PideTexto = [this](QString& texto) {
        bool ok = false;
        texto = QInputDialog::getText(this, QString(), QString(), QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    CreaControles();
    // Escape and the close button ask before typed company data goes: Ok's save, drop or stay.
    // Without the edit mark or a page read, Ok stores nothing, so there is nothing to lose.
    vigilante_ = new VigilanteSalida(
        this,
        [this] {
            BOkClick();
            // Saving counts as done only when Ok closed the window; a refused or failed save
            // leaves it visible, so the exit is not allowed.
            return !isVisible();
        },
        [this] { return edicion_ != 0 && (cargado_[0] || cargado_[1]) && vigilante_->Cambiado(); });

    // Creation: only the opener's page shows; the company page first.
    PEmpresa->tabBar()->hide();
    MuestraPagina(TabDalmuro);
    ENombreEmpresa->setFocus(Qt::OtherFocusReason);

    CDocumento->addItems(ReglasEmpresas::Documentos());
    CDocumento->setCurrentIndex(0);
    // The documents row shows only when the purchase option FactorLC is "Si".
    if (OpCompras().FactorLC.texto() != QLatin1String("Si")) {
        LDocumento->hide();
        CDocumento->hide();
        SBEscanearDocumento->hide();
    }
    CargaListas(TIBFunciones::ArdchivosPrograma());
}

THEMPRESAS::~THEMPRESAS() = default;

QWidget* THEMPRESAS::CreaControl(const ReglasEmpresas::ItemEmpresa& Item) {
    QWidget* control = nullptr;
    // Lists take the item's fixed entries; lists with none start with no entry chosen and are
    // filled later from the tables.
    if (Item.Clase == ReglasEmpresas::Tipo::Lista) {
        auto* lista = new TIBXComboGet(this);
        // A fixed list: a stored text that is not an entry must not survive as typed text.
        lista->setEditable(false);
        lista->addItems(Item.Entradas);
        lista->setCurrentIndex(Item.Entradas.isEmpty() ? -1 : 0);
        lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        control = lista;
    } else {
        auto* campo = new TIBEditGet(this, tpSinPicture);
        campo->PermiteBlanco = true;
        // A length of 0 leaves the field unlimited.
        if (Item.Longitud > 0) campo->setMaxLength(Item.Longitud);
        if (Item.Clase == ReglasEmpresas::Tipo::Clave) campo->setEchoMode(QLineEdit::Password);
        campo->setFixedWidth(AnchoCaracteres(campo, Ancho(Item.Control)));
        control = campo;
    }
    control->setObjectName(Item.Control);
    // Every control is found later by this name, by the pages, LeeControles and PonControles.
    controles_[Item.Control] = control;
    return control;
}

void THEMPRESAS::CreaControles() {
    for (Modo m : {Modo::Dalmuro, Modo::Kestrima})
        for (const ReglasEmpresas::ItemEmpresa& i : ReglasEmpresas::Items(m)) CreaControl(i);
    ENombreEmpresa = Como<TIBEditGet>("ENombreEmpresa");
    ENombreEmpresaP = Como<TIBEditGet>("ENombreEmpresaP");
    EDominio = Como<TIBEditGet>("EDominio");
    EDominioP = Como<TIBEditGet>("EDominioP");
    EPuertoPop3 = Como<TIBEditGet>("EPuertoPop3");
    EPuertoSMTP = Como<TIBEditGet>("EPuertoSMTP");
    EPuertoPop3P = Como<TIBEditGet>("EPuertoPop3P");
    EPuertoSmtpP = Como<TIBEditGet>("EPuertoSmtpP");
    EPasswordSMS = Como<TIBEditGet>("EPasswordSMS");
    CAlmacenes = Como<TIBXComboGet>("CAlmacenes");
    ETributaria = Como<TIBEditGet>("ETributaria");
    CCodigos = Como<TIBXComboGet>("CCodigos");
    for (int n = 0; n < 4; ++n) {
        const QString i = QString::number(n + 1);
        EClave[n] = qobject_cast<TIBEditGet*>(Control("EClave" + i));
        EEpigrafe[n] = qobject_cast<TIBEditGet*>(Control("EEpigrafe" + i));
        CEpigrafes[n] = qobject_cast<TIBXComboGet*>(Control("CEpigrafes" + i));
    }
    for (TIBXComboGet* l : {CCodigos, CEpigrafes[0], CEpigrafes[1], CEpigrafes[2], CEpigrafes[3]}) {
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l->setMinimumContentsLength(40);
        // The search key of these lists opens the text prompt and picks the first entry whose name
        // contains it.
        l->AlBuscar = [this, l](QObject*) { BuscaEnLista(l); };
    }
    connect(CCodigos, &QComboBox::activated, this, &THEMPRESAS::EligeCodigo);
    for (int n = 0; n < 4; ++n)
        connect(CEpigrafes[n], &QComboBox::activated, this, [this, n](int i) { EligeEpigrafe(n, i); });
    // The port fields are watched for Enter so an empty one gets its default port.
    for (TIBEditGet* p : {EPuertoPop3, EPuertoSMTP, EPuertoPop3P, EPuertoSmtpP}) p->installEventFilter(this);

    auto* capas = new QVBoxLayout(this);
    LCabecera = EtiquetaCabecera(this, QStringLiteral("Mantenimiento Datos Empresas"), "LCabecera");
    capas->addWidget(LCabecera);

    PEmpresa = new TIBPaginaControlGet(this);
    PEmpresa->setObjectName(QStringLiteral("PEmpresa"));
    TabDalmuro = CreaPaginaDalmuro();
    TabFiscales = CreaPaginaFiscales();
    TabOtros = CreaPaginaOtros();
    TabKestrima = CreaPaginaKestrima();
    PEmpresa->addTab(TabDalmuro, QStringLiteral("Empresa"));
    PEmpresa->addTab(TabFiscales, QStringLiteral("Fiscales"));
    PEmpresa->addTab(TabOtros, QStringLiteral("Otros"));
    // The laboratory page is titled "Empresa" too; with the tab bar hidden, pages are told apart
    // by object name.
    PEmpresa->addTab(TabKestrima, QStringLiteral("Empresa"));
    PEmpresa->Loaded();
    capas->addWidget(PEmpresa, 1);

    auto* botones = new QHBoxLayout;
    const auto boton = [this, botones](const char* nombre, const QString& texto) {
        auto* b = new TIBBoton(this);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        // Enter belongs to the fields (it moves on); a click or the space bar acts.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        botones->addWidget(b);
        return b;
    };
    BAvPag = boton("BAvPag", QStringLiteral("Av.Pag."));
    botones->addStretch();
    BOk = boton("BOk", QStringLiteral("Ok"));
    BCancelar = boton("BCancelar", QStringLiteral("Cancelar"));
    capas->addLayout(botones);

    connect(BOk, &QPushButton::clicked, this, &THEMPRESAS::BOkClick);
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BAvPag, &QPushButton::clicked, this, &THEMPRESAS::BAvPagClick);
    connect(SBEscanearDocumento, &QToolButton::clicked, this, &THEMPRESAS::SBEscanearDocumentoClick);
}

void THEMPRESAS::Fila(QGridLayout* Rejilla, const QString& Titulo, const QStringList& Controles) {
    // Each call appends a row: a label, then the named controls side by side, with the label
    // focusing the first.
    const int fila = Rejilla->rowCount();
    auto* etiqueta = new QLabel(Titulo);
    auto* caja = new QHBoxLayout;
    caja->setSpacing(4);
    for (const QString& c : Controles) caja->addWidget(Control(c));
    caja->addStretch();
    etiqueta->setBuddy(Control(Controles.constFirst()));
    Rejilla->addWidget(etiqueta, fila, 0);
    Rejilla->addLayout(caja, fila, 1);
}

QWidget* THEMPRESAS::CreaPaginaDalmuro() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabDalmuro"));
    auto* r = new QGridLayout(pagina);
    r->setColumnStretch(1, 1);
    Fila(r, QStringLiteral("Nombre Empresa"), {"ENombreEmpresa"});
    Fila(r, QStringLiteral("Nif"), {"ENif"});
    Fila(r, QStringLiteral("Dominio/Puertos POP3/ SMTP"), {"EDominio", "EPuertoPop3", "EPuertoSMTP"});
    Fila(r, QStringLiteral("Servidor POP3 / SMTP"), {"EPop3", "ESmtp"});
    Fila(r, QStringLiteral("Autentificación Servidor"), {"EAutentificacionServidor"});
    Fila(r, QStringLiteral("Clave/Dirección/Nº"), {"CClave", "EDireccion", "ENumero"});
    Fila(r, QStringLiteral("Postal / Población"), {"EPostal", "EPoblacion"});
    Fila(r, QStringLiteral("Provincia"), {"EProvincia"});
    Fila(r, QStringLiteral("Código Ine"), {"EIne"});
    Fila(r, QStringLiteral("Teléfono"), {"ETelefono"});
    Fila(r, QStringLiteral("Almacenes"), {"CAlmacenes"});
    Fila(r, QStringLiteral("EMail Asesor"), {"EMailAsesor"});
    Fila(r, QStringLiteral("SMS Usuario/Password"), {"EUsuarioSMS", "EPasswordSMS"});
    Fila(r, QStringLiteral("Exportadores/Dev. Mensual"), {"CExportadores", "CDevolucionMensual"});

    const int fila = r->rowCount();
    LDocumento = new QLabel(QStringLiteral("Documentos"), pagina);
    CDocumento = new TIBXComboGet(pagina);
    CDocumento->setObjectName(QStringLiteral("CDocumento"));
    CDocumento->setEditable(false);
    CDocumento->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    LDocumento->setBuddy(CDocumento);
    SBEscanearDocumento = new QToolButton(pagina);
    SBEscanearDocumento->setObjectName(QStringLiteral("SBEscanearDocumento"));
    SBEscanearDocumento->setToolTip(QStringLiteral("Escanear Documento"));
    SBEscanearDocumento->setIcon(QIcon::fromTheme(QStringLiteral("scanner"), style()->standardIcon(QStyle::SP_DialogOpenButton)));
    auto* caja = new QHBoxLayout;
    caja->addWidget(CDocumento);
    caja->addWidget(SBEscanearDocumento);
    caja->addStretch();
    r->addWidget(LDocumento, fila, 0);
    r->addLayout(caja, fila, 1);
    r->setRowStretch(r->rowCount(), 1);
    return pagina;
}

QWidget* THEMPRESAS::CreaPaginaFiscales() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabFiscales"));
    auto* capas = new QVBoxLayout(pagina);
    auto* r = new QGridLayout;
    r->setColumnStretch(1, 1);
    Fila(r, QStringLiteral("Código Admon. Tributaria"), {"ETributaria", "CCodigos"});
    for (int n = 1; n <= 4; ++n) {
        const QString i = QString::number(n);
        // Only the first of the four key and heading rows carries a title.
        Fila(r, n == 1 ? QStringLiteral("Clave / Epigrafe") : QString(), {"EClave" + i, "EEpigrafe" + i, "CEpigrafes" + i});
    }
    Fila(r, QStringLiteral("Contacto"), {"EContacto"});
    capas->addLayout(r);

    auto* poderes = new QGroupBox(pagina);
    auto* p = new QGridLayout(poderes);
    const QStringList titulos = {QStringLiteral("Por Poder D."), QStringLiteral("N.I.F."), QStringLiteral("Fecha Poder"),
                                 QStringLiteral("Notaría")};
    for (int c = 0; c < titulos.size(); ++c) p->addWidget(new QLabel(titulos.at(c), poderes), 0, c);
    for (int n = 1; n <= 3; ++n) {
        const QString i = QString::number(n);
        const QStringList fila = {"EPorPoderNombre" + i, n == 3 ? QStringLiteral("EPorPoderNIf3") : "EPorPoderNif" + i,
                                  "EPorPoderFecha" + i, "EPorPoderNotaria" + i};
        for (int c = 0; c < fila.size(); ++c) p->addWidget(Control(fila.at(c)), n, c);
    }
    p->setColumnStretch(titulos.size(), 1);
    capas->addWidget(poderes);
    capas->addStretch();
    return pagina;
}

QWidget* THEMPRESAS::CreaPaginaOtros() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabOtros"));
    auto* r = new QGridLayout(pagina);
    r->setColumnStretch(1, 1);
    Fila(r, QStringLiteral("Nombre"), {"ENombrePersonaFisica"});
    Fila(r, QStringLiteral("Apellido 1"), {"EApellido1PersonaFisica"});
    Fila(r, QStringLiteral("Apellido2"), {"EApellido2PersonaFisica"});
    Fila(r, QStringLiteral("Nif"), {"ENifPersonaFisica"});
    r->setRowStretch(r->rowCount(), 1);
    return pagina;
}

QWidget* THEMPRESAS::CreaPaginaKestrima() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabKestrima"));
    auto* r = new QGridLayout(pagina);
    r->setColumnStretch(1, 1);
    Fila(r, QStringLiteral("Nombre Empresa"), {"ENombreEmpresaP"});
    Fila(r, QStringLiteral("Nif"), {"ENifP"});
    Fila(r, QStringLiteral("Dirección"), {"EDireccionP"});
    Fila(r, QStringLiteral("Postal / Población"), {"EPostalP", "EPoblacionP"});
    Fila(r, QStringLiteral("Provincia"), {"EProvinciaP"});
    Fila(r, QStringLiteral("Teléfono / Fax"), {"ETelefonoP", "EFaxP"});
    Fila(r, QStringLiteral("Responsable"), {"EResponsableP"});
    Fila(r, QStringLiteral("Nº Licencia"), {"ELicenciaP"});
    Fila(r, QStringLiteral("EMail Asesor"), {"EMailAsesorP"});
    Fila(r, QStringLiteral("Dominio/Puertos POP3/ SMTP"), {"EDominioP", "EPuertoPop3P", "EPuertoSmtpP"});
    Fila(r, QStringLiteral("Servidor POP3 / SMTP"), {"EPop3P", "ESmtpP"});
    Fila(r, QStringLiteral("Autentificación Servidor"), {"CAutentificacionServidorP"});
    r->setRowStretch(r->rowCount(), 1);
    return pagina;
}

QWidget* THEMPRESAS::Control(const QString& Nombre) const {
    const auto i = controles_.find(Nombre);
    return i == controles_.end() ? nullptr : i->second;
}

QString THEMPRESAS::PaginaActual() const { return ControlPagina(PEmpresa->currentWidget()); }

void THEMPRESAS::MuestraPagina(QWidget* Pagina) { PEmpresa->setCurrentWidget(Pagina); }

ReglasEmpresas::ValoresEmpresa THEMPRESAS::LeeControles(Modo Modo) const {
    ReglasEmpresas::ValoresEmpresa valores;
    for (const ReglasEmpresas::ItemEmpresa& i : ReglasEmpresas::Items(Modo)) {
        QWidget* c = Control(i.Control);
        // An empty list with nothing chosen gives an empty value; widgets that are neither lists
        // nor fields are left out.
        if (auto* lista = qobject_cast<TIBXComboGet*>(c))
            valores[i.Control] = lista->currentIndex() < 0 ? QString() : lista->currentText();
        else if (auto* campo = qobject_cast<TIBEditGet*>(c))
            valores[i.Control] = campo->text();
    }
    return valores;
}

void THEMPRESAS::PonControles(const ReglasEmpresas::ValoresEmpresa& Valores) {
    for (const auto& [nombre, valor] : Valores) {
        QWidget* c = Control(nombre);
        if (auto* lista = qobject_cast<TIBXComboGet*>(c)) {
            // A stored text that is no entry selects the first entry, or nothing in an empty list.
            const int i = lista->IndiceDeTexto(valor);
            lista->setCurrentIndex(i >= 0 ? i : (lista->count() > 0 ? 0 : -1));
        } else if (auto* campo = qobject_cast<TIBEditGet*>(c)) {
            campo->RestauraTexto(valor);
        }
    }
}

void THEMPRESAS::CargaListas(const QString& Carpeta) {
    // Makes sure the folder ends with a slash before the file names are appended.
    const QString carpeta = Carpeta.endsWith(QLatin1Char('/')) ? Carpeta : Carpeta + QLatin1Char('/');
    admon_ = ReglasEmpresas::LeeTabla(carpeta + QStringLiteral("Admon.Tab"));
    epigrafes_ = ReglasEmpresas::LeeTabla(carpeta + QStringLiteral("Epigrafe.Tab"));
    // The names are added with their codes kept in the same order in ListaCodigos, so an entry's
    // index is also its index in admon_ or epigrafes_.
    const auto llena = [](TIBXComboGet* lista, const std::vector<ReglasEmpresas::EntradaTabla>& tabla) {
        lista->Limpia();
        for (const ReglasEmpresas::EntradaTabla& e : tabla) {
            lista->addItem(e.Nombre);
            lista->ListaCodigos << e.Codigo;
        }
        // Index 0 is the empty entry with which every table opens.
        lista->setCurrentIndex(0);
    };
    llena(CCodigos, admon_);
    for (TIBXComboGet* l : CEpigrafes) llena(l, epigrafes_);
}

void THEMPRESAS::Carga(Modo Modo) {
    ReglasEmpresas::ValoresEmpresa valores;
    try {
        valores = reglas_->Lee(Modo);
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades) << "Datos de la empresa sin leer:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    PonControles(valores);
    // Slot 0 marks the standard page set as read, slot 1 the laboratory one.
    cargado_[Modo == Modo::Kestrima ? 1 : 0] = true;
}

void THEMPRESAS::CargaDalmuro() { Carga(Modo::Dalmuro); }

void THEMPRESAS::CargaKestrima() { Carga(Modo::Kestrima); }

void THEMPRESAS::EligeCodigo(int Indice) {
    // The entry's index is its row in the tax office table; its code goes into the code field.
    if (Indice >= 0 && size_t(Indice) < admon_.size()) ETributaria->setText(admon_[size_t(Indice)].Codigo);
}

void THEMPRESAS::EligeEpigrafe(int Fila, int Indice) {
    if (Fila < 0 || Fila >= 4 || Indice < 0 || size_t(Indice) >= epigrafes_.size()) return;
    const QString& codigo = epigrafes_[size_t(Indice)].Codigo;
    // The first character of the code goes to the key field and the next four to the heading
    // field: "12345" gives "1" and "2345".
    EClave[size_t(Fila)]->setText(codigo.left(1));
    EEpigrafe[size_t(Fila)]->setText(codigo.mid(1, 4));
}

void THEMPRESAS::BuscaEnLista(TIBXComboGet* Lista) {
    QString texto;
    if (!PideTexto || !PideTexto(texto)) return;
    const bool codigos = Lista == CCodigos;
    const int i = ReglasEmpresas::BuscaNombre(codigos ? admon_ : epigrafes_, texto);
    if (i < 0) return;
    // Selecting by code emits no activated signal, so the choice is applied by hand below.
    Lista->setCurrentIndex(i);
    if (codigos) {
        EligeCodigo(i);
        return;
    }
    // Finds which of the four heading lists was searched, to fill that row's key and heading.
    for (int n = 0; n < 4; ++n)
        if (CEpigrafes[size_t(n)] == Lista) EligeEpigrafe(n, i);
}

void THEMPRESAS::BAvPagClick() {
    const QString siguiente = ReglasEmpresas::SiguientePagina(PaginaActual());
    // A page outside the cycle keeps the window where it is.
    if (siguiente == PaginaActual()) return;
    // The next page is found by its object name among the window's children.
    MuestraPagina(PEmpresa->findChild<QWidget*>(siguiente));
    if (siguiente == QLatin1String("TabDalmuro")) ENombreEmpresa->setFocus(Qt::OtherFocusReason);
}

void THEMPRESAS::BOkClick() {
    // Without the edit mark Ok saves nothing.
    if (!edicion_) {
        accept();
        return;
    }
    // The page shown decides which page set is written; a page of the standard cycle writes the
    // standard set.
    const Modo modo = PaginaActual() == QLatin1String("TabKestrima") ? Modo::Kestrima : Modo::Dalmuro;
    // Fields never filled from the database would write blanks over what is stored.
    if (!Cargado(modo)) {
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("Los Datos de la Empresa no se han Leído, no se Graban ..."));
        return;
    }
    try {
        reglas_->Graba(modo, LeeControles(modo));
    } catch (const std::exception& e) {
        // The window stays open with what was typed.
        qCWarning(lcUtilidades) << "Datos de la empresa sin grabar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    const QString dominio = (modo == Modo::Kestrima ? EDominioP : EDominio)->text();
    // One warning per mail provider named in the domain: a domain naming two providers gives two
    // warnings. They come after the save and do not undo it.
    for (qsizetype i = ReglasEmpresas::ServidoresNoValidos(dominio).size(); i > 0; --i)
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral(" Servidor de Correo No Valido ..."));
    // The cached company list is dropped so the new name shows at the next selection.
    ReglasEmpresas::BorraListaEmpresas();
    accept();
}

void THEMPRESAS::ActualizaEmpresa() {
    // Runs on every close, Cancel too, so the record takes what the fields show even when nothing
    // was saved.
    TRegistroAp& ap = TAp();
    if (PaginaActual() == QLatin1String("TabKestrima")) {
        // The laboratory page has no warehouses: only the name.
        if (Cargado(Modo::Kestrima)) ap.NombreEmpresa = ENombreEmpresaP->text();
        return;
    }
    // A page never read would blank the company's name.
    if (!Cargado(Modo::Dalmuro)) return;
    ap.NombreEmpresa = ENombreEmpresa->text();
    // A count that does not read as a number gives 0.
    ap.NumeroAlmacenes = quint16(CAlmacenes->currentText().toUInt());
}

void THEMPRESAS::done(int Resultado) {
    // The record is updated before the dialog closes, whichever way it closes.
    ActualizaEmpresa();
    QDialog::done(Resultado);
}

void THEMPRESAS::SBEscanearDocumentoClick() {
    THVARIOSFACTURACION varios(this);
    // The scanner window gets the same dialog runner, so a replaced runner also covers this nested
    // window.
    varios.EjecutaDialogo = EjecutaDialogo;
    // Prepares the scan into "Documentos" under the description stored for the chosen paper.
    varios.PreparaEscaner(QStringLiteral("Documentos"), ReglasEmpresas::DescripcionDocumento(CDocumento->currentText()));
    EjecutaModal(varios);
}

int THEMPRESAS::EjecutaModal(QDialog& Ventana) {
    // Runs the given runner in place of exec when one is set.
    if (EjecutaDialogo) return EjecutaDialogo(Ventana);
    return Ventana.exec();
}

bool THEMPRESAS::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(Evento)->key();
        auto* campo = qobject_cast<TIBEditGet*>(Objeto);
        // Only Enter in an empty port field acts; a field that already holds text keeps it.
        if (campo && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && campo->text().isEmpty()) {
            const bool pop3 = campo == EPuertoPop3 || campo == EPuertoPop3P;
            // The default goes in before the event moves on, so the field's own Enter sees a
            // filled field.
            campo->setText(pop3 ? ReglasEmpresas::PuertoPop3Defecto() : ReglasEmpresas::PuertoSmtpDefecto());
        }
    }
    // The key is not consumed: the base filter decides, so the field still gets its Enter.
    return QDialog::eventFilter(Objeto, Evento);
}

void RegistraTHEMPRESAS() {
    // Registered by its class name, so the shell can open the window by name with any parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THEMPRESAS"),
                                              [](QWidget* padre) -> QWidget* { return new THEMPRESAS(padre); });
}
