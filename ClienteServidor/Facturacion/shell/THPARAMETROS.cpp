/*
 * Builds the settings dialog from the parameter catalogue: one action for each catalogue page
 * feeds the page menu, and each page is a scroll area of framed controls set out in columns,
 * except the touch article-order page, which is built by hand. Every control is kept in controles_
 * under its item name in upper case, so LeeControles and PonControles move values between the
 * controls and ReglasParametros by item name. The first showing opens the configuration and fills
 * the controls; Ok saves through the rules and accepts, and every ending passes through done,
 * where FormClose closes the configuration once. The small buttons beside some fields fill them
 * through replaceable pickers or fixed texts.
 */
#include "ClienteServidor/Facturacion/shell/THPARAMETROS.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBEquisGet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "IBObjetos/ui/VigilanteSalida.h"

using parametros::ItemConfiguracion;
using parametros::PaginaConfiguracion;
using parametros::ReglasParametros;
using parametros::TipoControl;
using parametros::ValoresParametros;

namespace {

// The hourglass for the life of a scope.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    // Not copyable, so a copy can never restore the cursor a second time.
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

TTipoPicture PictureDe(const QString& picture) {
    // Matched by exact text; any other mask, the empty one included, gives tpSinPicture.
    static const std::pair<const char*, TTipoPicture> tabla[] = {
        {"#########", tpCtaDetalle},  {"###,###,###.##", tpDecimal2},       {"###,###,###", tpEntero},
        {"###########", tpCliProInt}, {"###,###,###,###.####", tpDecimal4}, {"##/##", tpFecha4},
    };
    for (const auto& [mascara, tipo] : tabla)
        if (picture == QLatin1String(mascara)) return tipo;
    return tpSinPicture;
}

// The items whose field has buttons beside it on the backup page, in button order.
const QStringList& DirectoriosCopia() {
    // A folder's position in this list is the number n used by SPDirectorioCopiaClick and
    // SPBorraClick, and it picks the button names in AnadeBotones.
    static const QStringList items = {QStringLiteral("DirectorioCopiaCS"), QStringLiteral("DirectorioCopiaCS1"),
                                      QStringLiteral("DirectorioCopiaCS2")};
    return items;
}

// Actions that move the focus into their page once it is shown.
bool EnfocaTrasMostrar(const QString& accion) {
    static const QStringList acciones = {"Aridos", "Textil", "Produccion", "Tesoreria", "OtrosGeneral", "APDAS"};
    return acciones.contains(accion);
}

int AnchoCaracteres(const QWidget* w, int caracteres) {
    // The width of the digit zero in the widget's font times the count, plus 16 pixels; with a
    // 7-pixel zero, 9 characters give 79 pixels.
    return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * caracteres + 16;
}

QToolButton* BotonPuntos(const QString& nombre, QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(QStringLiteral("..."));
    // Buttons beside fields take no focus, so Tab goes from field to field past them.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* BotonBorra(const QString& nombre, QWidget* padre, const QString& pista = QString()) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setIcon(padre->style()->standardIcon(QStyle::SP_LineEditClearButton));
    if (!pista.isEmpty()) b->setToolTip(pista);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Fields that hold more than a short code, and their width in characters.
int AnchoCampoLargo(const QString& item) {
    static const std::pair<const char*, int> anchos[] = {
        {"ImagenFondo", 36},       {"FactoresCC", 24},         {"OrdenadorCocina", 16},
        {"OrdenadorBarra", 16},    {"FuenteImpresora1", 18},   {"FuenteImpresora2", 18},
        {"FuenteImpresora3", 18},  {"ArticuloGastosLC", 16},   {"AperturaCajonCV", 18},
        {"MascaraUnidadesLC", 14}, {"MascaraPrecioLC", 14},    {"MascaraCantidadLC", 14},
        {"MascaraUnidadesALC", 14}, {"MascaraUnidadesBLC", 14}, {"MascaraUnidadesCLC", 14},
        {"MascaraUnidadesLV", 14}, {"MascaraPrecioLV", 14},    {"MascaraCantidadLV", 14},
        {"MascaraUnidadesALV", 14}, {"MascaraUnidadesBLV", 14}, {"MascaraUnidadesCLV", 14},
        {"TipoVehiculoCV", 30},    {"TrayectoCV", 30},         {"ArticuloNoDescuentoCV", 30},
        {"TextoMarcadoCEE", 30},
    };
    for (const auto& [nombre, ancho] : anchos)
        if (item == QLatin1String(nombre)) return ancho;
    // An item not listed gives 0, which AnadeBotones takes as leaving the width CreaControl gave.
    return 0;
}

// Writes into a TIBEditGet or an editable combo; any other control, a fixed list or null, is left
// as it was.
void PonTexto(QWidget* control, const QString& texto) {
    if (auto* campo = qobject_cast<TIBEditGet*>(control))
        campo->setText(texto);
    else if (auto* lista = qobject_cast<QComboBox*>(control); lista && lista->isEditable())
        lista->setCurrentText(texto);
}

}  // namespace

THPARAMETROS::THPARAMETROS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HPARAMETROS"));
    setWindowTitle(QStringLiteral("Configuración de Parametros "));
    // When EdicionCompleta is 1 the dialog uses the menu entries for laboratorio_, opens on
    // TKestrima and ends the application when it closes.
    laboratorio_ = TAp().EdicionCompleta == 1;
    reglas_ = std::make_unique<ReglasParametros>(DMFactu());
    // The pickers are members that the buttons call; an empty string or an invalid colour from one
    // means cancelled and leaves the field alone.
    EligeCarpeta = [this](const QString& titulo, const QString& inicial) {
        // An empty field starts the search at the root directory.
        return QFileDialog::getExistingDirectory(this, titulo, inicial.isEmpty() ? QStringLiteral("/") : inicial);
    };
    EligeColor = [this](const QColor& inicial) {
        return QColorDialog::getColor(inicial.isValid() ? inicial : QColor(Qt::white), this);
    };
    EligeFichero = [this](const QString& inicial) { return QFileDialog::getOpenFileName(this, QString(), inicial); };
    EligeFuente = [this](const QString& inicial) {
        bool ok = false;
        // An empty field starts the font dialog at the dialog's own font; only the family is kept,
        // and a cancel gives an empty string.
        const QFont elegida = QFontDialog::getFont(&ok, inicial.isEmpty() ? font() : QFont(inicial), this);
        return ok ? elegida.family() : QString();
    };

    MCParametros = new TIBMenuCombo(this);
    MCParametros->setObjectName(QStringLiteral("MCParametros"));
    PParametros = new QStackedWidget(this);
    PParametros->setObjectName(QStringLiteral("PParametros"));
    BOk = new QPushButton(QStringLiteral("Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BCerrar = new QPushButton(QStringLiteral("Cancelar"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    // Enter belongs to the fields (it moves on); only a click or the space bar saves.
    for (QPushButton* b : {BOk, BCerrar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(100);
    }

    auto* capas = new QVBoxLayout(this);
    capas->addWidget(MCParametros);
    capas->addWidget(PParametros, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BOk);
    botones->addWidget(BCerrar);
    capas->addLayout(botones);

    // Both must exist before MuestraPagina below, which looks up the page in paginas_ and its
    // entry in the menu.
    CreaAcciones();
    CreaPaginas();

    // The pages' tabs are hidden: the menu and the callers choose the page.
    if (laboratorio_) {
        MuestraPagina(QStringLiteral("TKestrima"));
        // Found through controles_ by item name, so it exists only if the catalogue has that item.
        if (QWidget* deriviviz = Control(QStringLiteral("Deriviviz"))) {
            // Its frame holds nothing else.
            if (QWidget* marco = deriviviz->parentWidget()) marco->hide();
        }
    } else {
        MuestraPagina(QStringLiteral("TabGeneral"));
    }

    connect(BOk, &QPushButton::clicked, this, &THPARAMETROS::BOkClick);
    connect(BCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the close button ask before typed settings go: Ok's save, drop or stay.
    vigilante_ = new VigilanteSalida(this, [this] {
        BOkClick();
        return !isVisible();
    });
    resize(1320, 720);
}

THPARAMETROS::~THPARAMETROS() {
    // Removed in case the dialog is destroyed while shown; FormClose runs only after an
    // activation, and guards itself against a second run after done.
    qApp->removeEventFilter(this);
    if (activada_) FormClose();
}

void THPARAMETROS::CreaAcciones() {
    for (const PaginaConfiguracion& p : parametros::PaginasConfiguracion()) {
        // One action per catalogue page, named by its Accion, each running EjecutaAccion with that
        // name; the actions live on the dialog, which the menu combo gets through ActionList.
        auto* accion = new QAction(p.EntradaMenu, this);
        accion->setObjectName(p.Accion);
        addAction(accion);
        connect(accion, &QAction::triggered, this, [this, a = p.Accion] { EjecutaAccion(a); });
    }
    MCParametros->Etiqueta = QStringLiteral("&Menu Configuración");
    MCParametros->ActionList = this;
    MCParametros->Items = parametros::EntradasMenu(laboratorio_);
    MCParametros->Loaded();
}

void THPARAMETROS::CreaPaginas() {
    for (const PaginaConfiguracion& p : parametros::PaginasConfiguracion()) {
        // Pages with no name are actions with no page, such as the ini file editor in
        // EjecutaAccion.
        if (p.Nombre.isEmpty()) continue;
        QWidget* pagina = p.Nombre == QLatin1String("TabArticulos") ? CreaPaginaArticulos() : CreaPaginaCatalogo(p);
        // paginas_ maps each name to its widget for Pagina and MuestraPagina; each page's object
        // name is the same name, which PaginaActual returns.
        paginas_[p.Nombre] = pagina;
        PParametros->addWidget(pagina);
    }
}

QWidget* THPARAMETROS::CreaPaginaCatalogo(const PaginaConfiguracion& p) {
    auto* area = new QScrollArea;
    area->setObjectName(p.Nombre);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* interior = new QWidget;
    area->setWidget(interior);

    // The frames of the page, in the order of their first item.
    std::vector<std::pair<QString, std::vector<const ItemConfiguracion*>>> marcos;
    for (const ItemConfiguracion* item : parametros::ItemsPagina(p.Nombre)) {
        // A new frame starts whenever the frame name changes, so items must come grouped: a name
        // that comes back later makes a second box with the same title.
        if (marcos.empty() || marcos.back().first != item->Marco) marcos.push_back({item->Marco, {}});
        marcos.back().second.push_back(item);
    }

    // The catalogue may place frames in columns; otherwise the count of frames decides.
    int numeroColumnas = marcos.size() >= 7 ? 4 : marcos.size() >= 4 ? 3 : marcos.size() >= 2 ? 2 : 1;
    int columnaMayor = -1;
    // A frame's column is that of its first item, with -1 for none; if any frame has one, the
    // count becomes the highest plus one, so frames in columns 0 and 2 give 3 columns.
    for (const auto& marco : marcos) columnaMayor = std::max(columnaMayor, marco.second.front()->Columna);
    if (columnaMayor >= 0) numeroColumnas = columnaMayor + 1;
    auto* columnas = new QHBoxLayout(interior);
    columnas->setContentsMargins(4, 4, 4, 4);
    columnas->setSpacing(6);
    std::vector<QVBoxLayout*> columna;
    // Each column's height in rows of controls, used to pick the shortest for frames that have no
    // column.
    std::vector<int> altura(numeroColumnas, 0);
    for (int c = 0; c < numeroColumnas; ++c) {
        columna.push_back(new QVBoxLayout);
        columnas->addLayout(columna.back());
    }

    for (const auto& [titulo, items] : marcos) {
        auto* caja = new QGroupBox(titulo, interior);
        auto* rejilla = new QGridLayout(caja);
        rejilla->setContentsMargins(6, 4, 6, 6);
        rejilla->setVerticalSpacing(3);
        rejilla->setColumnStretch(1, 1);
        // fila is the next row of the frame's grid; filas counts the rows shown, each row of two
        // switches included, for the column's height.
        int fila = 0;
        int filas = 0;
        QGridLayout* equis = nullptr;
        int numeroEquis = 0;
        QHBoxLayout* actual = nullptr;
        for (const ItemConfiguracion* item : items) {
            QWidget* control = CreaControl(*item, caja);
            // A switch ends any field row in progress and joins the frame's current switch grid,
            // filled left then right, so the third switch of a run lands in row 1, column 0.
            if (item->Tipo == TipoControl::Interruptor) {
                if (actual) actual->addStretch();
                // Consecutive switches share a grid of two columns.
                if (!equis) {
                    equis = new QGridLayout;
                    rejilla->addLayout(equis, fila++, 0, 1, 2);
                    numeroEquis = 0;
                }
                equis->addWidget(control, numeroEquis / 2, numeroEquis % 2);
                if (numeroEquis % 2 == 0) ++filas;
                ++numeroEquis;
                actual = nullptr;
                continue;
            }
            // Any other control ends the run of switches; a later switch starts a new grid below.
            equis = nullptr;
            // An item with a caption, or the first field at the frame's start or after switches,
            // opens a new labelled row; an item with no caption joins the row before it.
            if (!item->Titulo.isEmpty() || !actual) {
                auto* etiqueta = new QLabel(item->Titulo, caja);
                etiqueta->setBuddy(control);
                etiqueta->setToolTip(item->Ayuda);
                rejilla->addWidget(etiqueta, fila, 0);
                if (actual) actual->addStretch();
                actual = new QHBoxLayout;
                actual->setSpacing(4);
                rejilla->addLayout(actual, fila, 1);
                ++fila;
                ++filas;
            }
            actual->addWidget(control);
            // Picker and clear buttons go straight after their field, in the same row.
            AnadeBotones(*item, caja, actual);
        }
        if (actual) actual->addStretch();
        // Else the frame goes to the shortest column, so the page fills evenly.
        int c = items.front()->Columna;
        // A frame with no column, or with one past the count, goes to the column with the lowest
        // height; ties go to the leftmost.
        if (c < 0 || c >= numeroColumnas) {
            c = 0;
            for (int i = 1; i < numeroColumnas; ++i)
                if (altura[i] < altura[c]) c = i;
        }
        columna[c]->addWidget(caja);
        // Each frame adds its rows plus 2, so a frame of 3 rows adds 5 to its column.
        altura[c] += filas + 2;
    }
    // The stretches at the bottom keep the frames at the top of their columns.
    for (QVBoxLayout* c : columna) c->addStretch();

    if (p.Nombre == QLatin1String("TabOtrosGeneral")) {
        BParrilla = new QPushButton(QStringLiteral("Borra Parrillas"), interior);
        BParrilla->setObjectName(QStringLiteral("BParrilla"));
        BParrilla->setAutoDefault(false);
        connect(BParrilla, &QPushButton::clicked, this, &THPARAMETROS::BParrillaClick);
        // Inserted before the first column's closing stretch, so it sits below that column's
        // frames.
        columna.front()->insertWidget(columna.front()->count() - 1, BParrilla, 0, Qt::AlignLeft);
    }
    return area;
}

QWidget* THPARAMETROS::CreaControl(const ItemConfiguracion& item, QWidget* padre) {
    QWidget* control = nullptr;
    switch (item.Tipo) {
        case TipoControl::Interruptor: {
            auto* equis = new TIBEquisGet(padre);
            // Named first: naming gives the box a caption of its own, which the catalogue's replaces.
            equis->setObjectName(item.NombreControl());
            equis->setText(item.Titulo);
            control = equis;
            break;
        }
        case TipoControl::Lista: {
            auto* lista = new TIBXComboGet(padre);
            // A fixed list: a stored text not among the entries must not survive as typed text.
            lista->setEditable(false);
            const QStringList entradas = reglas_->Entradas(item);
            lista->addItems(entradas);
            // The first entry stays chosen until PonControles puts the stored value; with no
            // entries nothing is chosen.
            lista->setCurrentIndex(entradas.isEmpty() ? -1 : 0);
            lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            control = lista;
            break;
        }
        case TipoControl::Texto: {
            auto* campo = new TIBEditGet(padre, PictureDe(item.Picture));
            campo->PermiteBlanco = true;
            // Wide enough for what such items hold: rates and counts are short numbers.
            const bool decimales = item.Picture.contains(QLatin1Char('.')) || item.Picture.contains(QLatin1Char(','));
            // No picture gives 9 characters, a mask with a dot or a comma gives 7, any other its
            // length capped at 11, plus 1: a nine-character mask gives 10.
            const int caracteres = item.Picture.isEmpty() ? 9
                                   : decimales            ? 7
                                                          : int(std::min<qsizetype>(item.Picture.size(), 11)) + 1;
            campo->setFixedWidth(AnchoCaracteres(campo, caracteres));
            // Clave items are typed hidden.
            if (item.Codigo == parametros::Codificacion::Clave) campo->setEchoMode(QLineEdit::Password);
            control = campo;
            break;
        }
    }
    control->setObjectName(item.NombreControl());
    control->setToolTip(item.Ayuda);
    // Every control is registered under its item in upper case, the key Control looks up; a later
    // item with the same name would replace the earlier one in the map.
    controles_[item.Item.toUpper()] = control;
    return control;
}

void THPARAMETROS::AnadeBotones(const ItemConfiguracion& item, QWidget* padre, QHBoxLayout* fila) {
    // The backup folders get a stretchable field at least 40 characters wide, a picker and a clear
    // button; directorio is the folder's place in DirectoriosCopia.
    const int directorio = DirectoriosCopia().indexOf(item.Item);
    if (directorio >= 0) {
        QWidget* campo = Control(item.Item);
        campo->setMinimumWidth(AnchoCaracteres(campo, 40));
        campo->setMaximumWidth(QWIDGETSIZE_MAX);
        // The clear button names, in folder order.
        static const char* const borrar[] = {"SPBorra", "SpeedButton16", "SpeedButton17"};
        QToolButton* elige = BotonPuntos(QStringLiteral("SPDirectorioCopia%1").arg(directorio), padre);
        QToolButton* borra =
            BotonBorra(QString::fromLatin1(borrar[directorio]), padre, QStringLiteral("Borra Directorio Copia"));
        (directorio == 0 ? SPDirectorioCopia0 : directorio == 1 ? SPDirectorioCopia1 : SPDirectorioCopia2) = elige;
        (directorio == 0 ? SPBorra : directorio == 1 ? SpeedButton16 : SpeedButton17) = borra;
        // directorio is captured by value, so each button acts on its own folder.
        connect(elige, &QToolButton::clicked, this, [this, directorio] { SPDirectorioCopiaClick(directorio); });
        connect(borra, &QToolButton::clicked, this, [this, directorio] { SPBorraClick(directorio); });
        fila->addWidget(elige);
        fila->addWidget(borra);
        return;
    }
    // A listed wide field gets its fixed width in characters, replacing the one CreaControl set.
    if (const int ancho = AnchoCampoLargo(item.Item)) {
        QWidget* campo = Control(item.Item);
        campo->setFixedWidth(AnchoCaracteres(campo, ancho));
    }
    // Makes one button, stores it in the given member, connects it and adds it to the row; borra
    // picks the clear icon instead of the dots.
    const auto boton = [&](QToolButton*& miembro, const char* nombre, void (THPARAMETROS::*manejador)(),
                           bool borra = false) {
        miembro = borra ? BotonBorra(QString::fromLatin1(nombre), padre) : BotonPuntos(QString::fromLatin1(nombre), padre);
        connect(miembro, &QToolButton::clicked, this, manejador);
        fila->addWidget(miembro);
    };
    const QString& i = item.Item;
    if (i == QLatin1String("EquipoCopiaCS")) {
        Control(i)->setFixedWidth(AnchoCaracteres(Control(i), 16));  // a computer name
        boton(SpeedButton3, "SpeedButton3", &THPARAMETROS::SpeedButton3Click);
    } else if (i == QLatin1String("AperturaCajonCV")) {
        boton(SpeedButton1, "SpeedButton1", &THPARAMETROS::SpeedButton1Click);
    } else if (i == QLatin1String("ColorLC")) {
        // The field's own background, taken before any repainting, is what PintaColor falls back
        // to when the text names no colour.
        colorNormal_ = Control(i)->palette().color(QPalette::Base);
        boton(SpeedButton4, "SpeedButton4", &THPARAMETROS::SpeedButton4Click);
    } else if (i == QLatin1String("OrdenadorCocina")) {
        boton(SpeedButton5, "SpeedButton5", &THPARAMETROS::SpeedButton5Click);
        boton(SpeedButton7, "SpeedButton7", &THPARAMETROS::SpeedButton7Click, true);
    } else if (i == QLatin1String("OrdenadorBarra")) {
        boton(SpeedButton6, "SpeedButton6", &THPARAMETROS::SpeedButton6Click);
        boton(SpeedButton8, "SpeedButton8", &THPARAMETROS::SpeedButton8Click, true);
    } else if (i == QLatin1String("ImagenFondo")) {
        boton(SpeedButton9, "SpeedButton9", &THPARAMETROS::SpeedButton9Click);
        boton(SpeedButton13, "SpeedButton13", &THPARAMETROS::SpeedButton13Click, true);
    } else if (i == QLatin1String("FuenteImpresora1")) {
        boton(SpeedButton10, "SpeedButton10", &THPARAMETROS::SpeedButton10Click);
    } else if (i == QLatin1String("FuenteImpresora2")) {
        boton(SpeedButton11, "SpeedButton11", &THPARAMETROS::SpeedButton11Click);
    } else if (i == QLatin1String("FuenteImpresora3")) {
        boton(SpeedButton12, "SpeedButton12", &THPARAMETROS::SpeedButton12Click);
    }
}

QWidget* THPARAMETROS::CreaPaginaArticulos() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabArticulos"));
    auto* capas = new QVBoxLayout(pagina);

    auto* cabecera = new QHBoxLayout;
    CFamilia = new TIBXComboGet(pagina);
    CFamilia->setObjectName(QStringLiteral("CFamilia"));
    CFamilia->setEditable(false);
    CFamilia->setMaxVisibleItems(20);
    CFamilia->setMinimumWidth(AnchoCaracteres(CFamilia, 20));
    auto* etiqueta = new QLabel(QStringLiteral("Familia"), pagina);
    etiqueta->setBuddy(CFamilia);
    cabecera->addWidget(etiqueta);
    cabecera->addWidget(CFamilia);
    cabecera->addStretch();
    capas->addLayout(cabecera);

    auto* cuerpo = new QHBoxLayout;
    BArticulo = new QTableWidget(0, 1, pagina);
    BArticulo->setObjectName(QStringLiteral("BArticulo"));
    BArticulo->setHorizontalHeaderLabels({QStringLiteral("Articulos")});
    BArticulo->horizontalHeader()->setStretchLastSection(true);
    BArticulo->setSelectionBehavior(QAbstractItemView::SelectRows);
    BArticulo->setSelectionMode(QAbstractItemView::SingleSelection);
    BArticulo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cuerpo->addWidget(BArticulo, 1);

    auto* lado = new QVBoxLayout;
    const auto boton = [&](const char* nombre, const QString& pista, QStyle::StandardPixmap dibujo) {
        auto* b = new QToolButton(pagina);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setIcon(style()->standardIcon(dibujo));
        b->setText(pista);
        b->setToolTip(pista);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setMinimumWidth(120);
        lado->addWidget(b);
        return b;
    };
    SPArriba = boton("SPArriba", QStringLiteral("Linea Arriba"), QStyle::SP_ArrowUp);
    SPAbajo = boton("SPAbajo", QStringLiteral("Linea Abajo"), QStyle::SP_ArrowDown);
    SPGrabar = boton("SPGrabar", QStringLiteral("Grabar"), QStyle::SP_DialogSaveButton);
    lado->addStretch();
    cuerpo->addLayout(lado);
    capas->addLayout(cuerpo, 1);

    // Changing family reloads its articles; CargaFamiliasTactil blocks this signal while it
    // refills and loads once by itself.
    connect(CFamilia, &QComboBox::currentIndexChanged, this, [this] { CargaArticulosFamilia(); });
    connect(SPArriba, &QToolButton::clicked, this, &THPARAMETROS::SPArribaClick);
    connect(SPAbajo, &QToolButton::clicked, this, &THPARAMETROS::SPAbajoClick);
    connect(SPGrabar, &QToolButton::clicked, this, &THPARAMETROS::SPGrabarClick);
    return pagina;
}

QString THPARAMETROS::PaginaActual() const {
    QWidget* w = PParametros->currentWidget();
    // Empty when no page is shown.
    return w ? w->objectName() : QString();
}

QWidget* THPARAMETROS::Pagina(const QString& nombre) const {
    const auto i = paginas_.find(nombre);
    return i == paginas_.end() ? nullptr : i->second;
}

QWidget* THPARAMETROS::Control(const QString& item) const {
    // Upper-cased like the keys CreaControl stores, so the item's case does not matter.
    const auto i = controles_.find(item.toUpper());
    return i == controles_.end() ? nullptr : i->second;
}

TIBEditGet* THPARAMETROS::Campo(const QString& item) const { return qobject_cast<TIBEditGet*>(Control(item)); }

ValoresParametros THPARAMETROS::LeeControles() const {
    ValoresParametros valores;
    // Every catalogue item gets a value, even one with no control, which gives empty; switches
    // give "Si" or "No", and lists give the chosen text or empty when none is chosen.
    for (const ItemConfiguracion& item : parametros::CatalogoConfiguracion()) {
        QWidget* control = Control(item.Item);
        QString valor;
        if (auto* equis = qobject_cast<TIBEquisGet*>(control))
            valor = equis->isChecked() ? QStringLiteral("Si") : QStringLiteral("No");
        else if (auto* lista = qobject_cast<TIBXComboGet*>(control))
            valor = lista->currentIndex() < 0 ? QString() : lista->currentText();
        else if (auto* campo = qobject_cast<TIBEditGet*>(control))
            valor = campo->text();
        valores[item.Item] = valor;
    }
    return valores;
}

void THPARAMETROS::PonControles(const ValoresParametros& valores) {
    // Only the items given change; a list value not among the entries falls back to the first
    // entry, or to none when the list is empty.
    for (const auto& [item, valor] : valores) {
        QWidget* control = Control(item);
        if (auto* equis = qobject_cast<TIBEquisGet*>(control)) {
            equis->setChecked(valor == QLatin1String("Si"));
        } else if (auto* lista = qobject_cast<TIBXComboGet*>(control)) {
            const int i = lista->IndiceDeTexto(valor);
            lista->setCurrentIndex(i >= 0 ? i : (lista->count() > 0 ? 0 : -1));
        } else if (auto* campo = qobject_cast<TIBEditGet*>(control)) {
            campo->RestauraTexto(valor);
        }
    }
    // The colour field is repainted once its text is in place.
    if (valores.count(QStringLiteral("ColorLC"))) PintaColor();
}

void THPARAMETROS::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Installed on each showing and removed on each hiding; eventFilter acts only on keys for
    // widgets inside this window.
    qApp->installEventFilter(this);
    // The first showing only: coming back from a message box or a picker must not throw away
    // what the user typed.
    if (!activada_) {
        FormActivate();
        // What the activation read is no typing of the user's.
        vigilante_->Fotografia();
    }
}

void THPARAMETROS::hideEvent(QHideEvent* e) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(e);
}

bool THPARAMETROS::eventFilter(QObject* objeto, QEvent* e) {
    // The form sees the keys before its controls do.
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(objeto);
        const auto* tecla = static_cast<QKeyEvent*>(e);
        if (w && w->window() == this && tecla->modifiers() == Qt::NoModifier) {
            if (tecla->key() == Qt::Key_Escape) {
                // A save on the way out has closed the window itself.
                if (vigilante_->PuedeSalir() && isVisible()) reject();
                return true;
            }
            if (tecla->key() == Qt::Key_End) {
                BOk->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void THPARAMETROS::FormActivate() {
    // Set first, so FormClose tries to close the configuration even when opening it fails.
    activada_ = true;
    const CursorEspera espera;
    try {
        reglas_->AbreConfiguracion();
        PonControles(reglas_->Activa());
    } catch (const std::exception& e) {
        // Controls left at their defaults would be saved over what is stored: the window closes.
        qCWarning(lcShell) << "Parámetros: configuración sin leer:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        // Queued, so the rejection comes after showEvent returns rather than inside it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

void THPARAMETROS::BOkClick() {
    ValoresParametros valores = LeeControles();
    // The values as Graba leaves them go back into the controls before the dialog accepts.
    switch (reglas_->Graba(valores)) {
        case ReglasParametros::Resultado::CuentaTPVIncorrecta:
            // A wrong TPV account shows its page and puts the focus in the account field, leaving
            // the dialog open.
            MuestraPagina(QStringLiteral("TabCabVentas"));
            if (QWidget* cuenta = Control(QStringLiteral("CtaTPVCV"))) cuenta->setFocus(Qt::OtherFocusReason);
            return;
        case ReglasParametros::Resultado::Error: return;  // the error is shown; what was typed stays for another try
        case ReglasParametros::Resultado::Grabado: break;
    }
    PonControles(valores);
    accept();
}

void THPARAMETROS::done(int resultado) {
    // Every ending, Ok, Cancel, Escape or a queued reject, passes through here, so FormClose runs
    // before the dialog closes.
    FormClose();
    QDialog::done(resultado);
}

void THPARAMETROS::FormClose() {
    // cerrada_ makes it run once, whether from done or from the destructor.
    if (cerrada_) return;
    cerrada_ = true;
    if (activada_) {
        try {
            reglas_->CierraConfiguracion();
        } catch (const std::exception& e) {
            // The window is going and what was saved is saved: the log keeps the reason.
            qCWarning(lcShell) << "Parámetros: no se cerró la configuración:" << e.what();
        }
    }
    if (laboratorio_) {
        // The laboratory loads its settings only at start.
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Vuelva a Cargar la Aplicación ..."));
        // With laboratorio_, closing always ends the application, saved or not.
        DMFactu().TerminaAplicacion();
    }
}

void THPARAMETROS::MuestraPagina(const QString& nombre) {
    QWidget* pagina = Pagina(nombre);
    // An unknown name does nothing.
    if (!pagina) return;
    if (PParametros->currentWidget() != pagina) PParametros->setCurrentWidget(pagina);
    // The page menu names the page shown, whoever chose it (the laboratory opens on its own page).
    for (const PaginaConfiguracion& p : parametros::PaginasConfiguracion()) {
        if (p.Nombre != nombre) continue;
        QComboBox* lista = MCParametros->Lista();
        const int entrada = lista->findText(p.EntradaMenu, Qt::MatchFixedString);
        if (entrada >= 0 && entrada != lista->currentIndex()) {
            // Only the menu's text is brought in line; blocking stops its change signal from
            // firing for it.
            const QSignalBlocker quieto(lista);
            lista->setCurrentIndex(entrada);
        }
        break;
    }
    if (nombre == QLatin1String("TabCopiasSeguridad"))
        if (QWidget* automatica = Control(QStringLiteral("AutomaticaCopiaCS"))) automatica->setFocus();
}

void THPARAMETROS::EjecutaAccion(const QString& accion) {
    // Finds the catalogue page whose Accion matches; an unknown action does nothing, and a page
    // with no name opens the ini file instead.
    for (const PaginaConfiguracion& p : parametros::PaginasConfiguracion()) {
        if (p.Accion != accion) continue;
        if (p.Nombre.isEmpty()) {
            FicheroInicializacion();
            return;
        }
        MuestraPagina(p.Nombre);
        if (accion == QLatin1String("OrdenArticulosTactil"))
            CargaFamiliasTactil();
        else if (accion == QLatin1String("GeneralDocumentos")) {
            if (QWidget* tipo = Control(QStringLiteral("TipoFacturacionCV"))) tipo->setFocus();
        } else if (EnfocaTrasMostrar(accion))
            EnfocaPrimerControl(Pagina(p.Nombre));
        return;
    }
}

void THPARAMETROS::EnfocaPrimerControl(QWidget* pagina) {
    if (!pagina) return;
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        // The first child in findChildren's order that takes Tab focus, is enabled and is visible
        // within the page.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(pagina)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void THPARAMETROS::FicheroInicializacion() {
    // The desktop's text editor, waited for; the path goes as one argument, never through a shell.
    FuncionesFicheros::AbreYEspera(QStringLiteral("NotePad.exe"),
                                   ReglasParametros::ArgumentoFichero(DMFactu().FicheroIni()));
}

void THPARAMETROS::SPDirectorioCopiaClick(int n) {
    // value gives an empty item for a number outside the list, and so no field and nothing done.
    TIBEditGet* campo = Campo(DirectoriosCopia().value(n));
    if (!campo) return;
    const QString carpeta =
        EligeCarpeta ? EligeCarpeta(QStringLiteral("Seleccione Carpeta ..."), campo->text()) : QString();
    if (!carpeta.isEmpty()) {
        campo->setText(carpeta);
        campo->setFocus();
    }
    // The dialog is brought back to the front after the folder picker, chosen or cancelled.
    raise();
    activateWindow();
}

void THPARAMETROS::SPBorraClick(int n) {
    if (TIBEditGet* campo = Campo(DirectoriosCopia().value(n))) campo->clear();
}

void THPARAMETROS::SpeedButton3Click() {
    if (TIBEditGet* campo = Campo(QStringLiteral("EquipoCopiaCS")))
        campo->setText(FuncionesFicheros::NombreOrdenador());
}

void THPARAMETROS::SpeedButton1Click() {
    // Puts a fixed text in the drawer field; PonTexto writes it only if that control is a text
    // field or an editable list.
    PonTexto(Control(QStringLiteral("AperturaCajonCV")), QStringLiteral("27|112|0|10|100"));
}

void THPARAMETROS::SpeedButton4Click() {
    TIBEditGet* campo = Campo(QStringLiteral("ColorLC"));
    if (!campo || !EligeColor) return;
    // The field's text, read as a colour, is where the picker starts; an invalid one starts it at
    // white, and a cancel changes nothing.
    const QColor color = EligeColor(ReglasParametros::ColorDeTexto(campo->text()));
    if (!color.isValid()) return;
    campo->setText(ReglasParametros::TextoDeColor(color));
    PintaColor();
}

void THPARAMETROS::PintaColor() {
    TIBEditGet* campo = Campo(QStringLiteral("ColorLC"));
    if (!campo) return;
    const QColor elegido = ReglasParametros::ColorDeTexto(campo->text());
    // The field keeps the colour with and without the focus.
    const QColor color = elegido.isValid() ? elegido : colorNormal_;
    // Nothing to paint when the text is no colour and AnadeBotones has not recorded the normal
    // colour.
    if (!color.isValid()) return;
    campo->ColorFoco = color;
    campo->ColorNoFoco = color;
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, color);
    campo->setPalette(p);
}

void THPARAMETROS::SpeedButton5Click() { PonTexto(Control(QStringLiteral("OrdenadorCocina")), FuncionesFicheros::NombreOrdenador()); }

void THPARAMETROS::SpeedButton6Click() { PonTexto(Control(QStringLiteral("OrdenadorBarra")), FuncionesFicheros::NombreOrdenador()); }

void THPARAMETROS::SpeedButton7Click() { PonTexto(Control(QStringLiteral("OrdenadorCocina")), QString()); }

void THPARAMETROS::SpeedButton8Click() { PonTexto(Control(QStringLiteral("OrdenadorBarra")), QString()); }

void THPARAMETROS::SpeedButton9Click() {
    TIBEditGet* campo = Campo(QStringLiteral("ImagenFondo"));
    if (!campo || !EligeFichero) return;
    const QString fichero = EligeFichero(campo->text());
    if (!fichero.isEmpty()) campo->setText(fichero);
}

void THPARAMETROS::SpeedButton13Click() { PonTexto(Control(QStringLiteral("ImagenFondo")), QString()); }

void THPARAMETROS::SpeedButton10Click() { EligeFuenteDe(QStringLiteral("FuenteImpresora1")); }

void THPARAMETROS::SpeedButton11Click() { EligeFuenteDe(QStringLiteral("FuenteImpresora2")); }

// The third font is read and saved like the other two, so its button picks it the same way.
void THPARAMETROS::SpeedButton12Click() { EligeFuenteDe(QStringLiteral("FuenteImpresora3")); }

void THPARAMETROS::EligeFuenteDe(const QString& item) {
    TIBEditGet* campo = Campo(item);
    if (!campo || !EligeFuente) return;
    const QString fuente = EligeFuente(campo->text());
    if (!fuente.isEmpty()) campo->setText(fuente);
}

void THPARAMETROS::PonImpresoras(const QStringList& impresoras) {
    // Refills every printer list from the rules' entries, keeping the choice when the new list
    // still has it, otherwise the first entry.
    reglas_->PonImpresoras(impresoras);
    for (const ItemConfiguracion& item : parametros::CatalogoConfiguracion()) {
        if (!ReglasParametros::ListaImpresoras(item)) continue;
        auto* lista = qobject_cast<TIBXComboGet*>(Control(item.Item));
        if (!lista) continue;
        const QString elegida = lista->currentText();
        lista->clear();
        lista->addItems(reglas_->Entradas(item));
        const int i = lista->IndiceDeTexto(elegida);
        lista->setCurrentIndex(i >= 0 ? i : (lista->count() > 0 ? 0 : -1));
    }
}

void THPARAMETROS::BParrillaClick() { reglas_->BorraParrillas(); }

void THPARAMETROS::CargaFamiliasTactil() {
    QStringList familias;
    try {
        familias = reglas_->FamiliasTactil();
    } catch (const std::exception& e) {
        qCWarning(lcShell) << "Parámetros: familias del orden táctil:" << e.what();
        // On failure the family list comes out empty, so the article table is emptied too.
        DMFactu().TrataErrorBaseDatos(QString::fromUtf8(e.what()), nullptr, nullptr);
    }
    {
        const QSignalBlocker bloqueo(CFamilia);
        CFamilia->clear();
        CFamilia->addItems(familias);
        CFamilia->setCurrentIndex(familias.isEmpty() ? -1 : 0);
    }
    CargaArticulosFamilia();
}

void THPARAMETROS::CargaArticulosFamilia() {
    QStringList articulos;
    if (CFamilia->currentIndex() >= 0) {
        try {
            articulos = reglas_->ArticulosFamilia(CFamilia->currentText());
        } catch (const std::exception& e) {
            qCWarning(lcShell) << "Parámetros: artículos del orden táctil:" << e.what();
            DMFactu().TrataErrorBaseDatos(QString::fromUtf8(e.what()), nullptr, nullptr);
        }
    }
    // The first line is selected, rows counted from 1.
    PonLineasArticulos(articulos, 1);
    BArticulo->setFocus();
}

QStringList THPARAMETROS::LineasArticulos() const {
    QStringList lineas;
    for (int r = 0; r < BArticulo->rowCount(); ++r) {
        const QTableWidgetItem* celda = BArticulo->item(r, 0);
        // A cell with no item reads as an empty line.
        lineas << (celda ? celda->text() : QString());
    }
    return lineas;
}

void THPARAMETROS::PonLineasArticulos(const QStringList& lineas, int filaElegida) {
    BArticulo->setRowCount(int(lineas.size()));
    for (int r = 0; r < lineas.size(); ++r) BArticulo->setItem(r, 0, new QTableWidgetItem(lineas.at(r)));
    // filaElegida counts from 1; 0 or a row past the end leaves the selection as it was.
    if (filaElegida >= 1 && filaElegida <= lineas.size()) BArticulo->setCurrentCell(filaElegida - 1, 0);
}

void THPARAMETROS::SPArribaClick() {
    QStringList lineas = LineasArticulos();
    // Rows go to the rules counted from 1; no current row gives 0.
    const int fila = BArticulo->currentRow() + 1;
    const int elegida = ReglasParametros::SubeLinea(lineas, fila);
    // When the row returned differs from the current one, the table is refilled with the moved
    // lines and that row selected.
    if (elegida != fila) PonLineasArticulos(lineas, elegida);
}

void THPARAMETROS::SPAbajoClick() {
    QStringList lineas = LineasArticulos();
    const int fila = BArticulo->currentRow() + 1;
    const int elegida = ReglasParametros::BajaLinea(lineas, fila);
    if (elegida != fila) PonLineasArticulos(lineas, elegida);
}

void THPARAMETROS::SPGrabarClick() {
    // With no family chosen nothing is saved.
    if (CFamilia->currentIndex() < 0) return;
    bool grabado = false;
    {
        const CursorEspera espera;
        grabado = reglas_->GrabaOrdenArticulos(CFamilia->currentText(), LineasArticulos());
    }
    // The message shows only when the rules report the order saved.
    if (grabado) core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Nuevo ORDEN Grabado Satisfactoriamente ..."));
}

void RegistraTHPARAMETROS() {
    // Registers the factory under the class name, so RegistroFormularios::Crea can build the
    // dialog by that name.
    RegistroFormularios::instancia().Registra(QStringLiteral("THPARAMETROS"),
                                              [](QWidget* padre) -> QWidget* { return new THPARAMETROS(padre); });
}
