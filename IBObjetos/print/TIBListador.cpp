/*
 * Builds the lister panel, wires its buttons, and keeps the listing entries as "label,width" texts
 * in CamposDeListado. Every list operation ends in Refresh, which rebuilds the order and condition
 * combos from those entries and empties the bounds. AjustaFila gives a condition row's from/to
 * fields the picture of the field its combo names. Procesar can run the query MontaConsulta builds
 * on the DataGet (internal mode), then fills the report columns from the entries, passes the title
 * and conditions to QReport, and prints. Loaded must run once DataSource is set.
 */
#include "IBObjetos/print/TIBListador.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/RegistroPrint.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// This is item 0 of COrden; MontaConsulta adds an "Order by" only for index 1 or more, so this
// item keeps the table's own order.
const QString kOrdenNatural = QStringLiteral(" Orden Natural ");
// This is item 0 of each condition combo; a row left on it (index below 1) is skipped by
// MontaConsulta and Procesar.
const QString kTodos = QStringLiteral(" Todos ");
constexpr int kAnchoLista = 150;
constexpr int kAltoLista = 185;
// These are the row letters, indexed by condition row: row 2 gives the names "CCampoC" and
// "EDesdeC" and the parameter "DesdeC". There are five letters, one per NumeroCondiciones.
constexpr char kLetras[] = "ABCDE";

// This relies on the declaration order of TTipoPicture: any picture declared from tpEuros to
// tpDecimal4 makes the row's from/to fields numeric.
bool EsNumericaEntrada(TTipoPicture p) { return p >= tpEuros && p <= tpDecimal4; }

// Columns whose picture passes get Acumula in MontaColumnas: tpEuros, plus the pictures declared
// from tpDecimal1 to tpDecimal6.
bool Acumulable(TTipoPicture p) { return p == tpEuros || (p >= tpDecimal1 && p <= tpDecimal6); }

// Every '.' is removed before numeric conversion, e.g. "1.234.567" becomes "1234567".
QString SinMiles(QString t) { return t.remove(u'.'); }

// The hourglass for the length of a run, back to normal however the run ends.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// The button's glyph from the system folder; without the file, a picture of our own.
void PonGlifo(QToolButton* b, const QString& fichero, QStyle::StandardPixmap propio) {
    // The file is looked up in the Windows directory; when it is missing, the style's standard
    // icon is used instead.
    const QString ruta = TIBFunciones::DirectorioWindows() + u'/' + fichero;
    b->setIcon(QFile::exists(ruta) ? QIcon(ruta) : b->style()->standardIcon(propio));
    b->setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
    b->setFixedSize(28, 28);
}

QLabel* Titulo(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    return l;
}

void Negrita(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

}  // namespace

// Only the controls are built here; the lists stay empty until Loaded.
TIBListador::TIBListador(QWidget* owner) : QFrame(owner) {
    setObjectName(QStringLiteral("Listador"));
    CreaControles();
}

TIBListador::~TIBListador() = default;

void TIBListador::CreaControles() {
    ListaCampos = new TIBListBoxGet(this);
    ListaCampos->setObjectName(QStringLiteral("ListaCampos"));
    CamposDeListado = new TIBListBoxGet(this);
    CamposDeListado->setObjectName(QStringLiteral("CamposDeListado"));
    ListaTitulos = new TIBListBoxGet(this);
    ListaTitulos->setObjectName(QStringLiteral("ListaTitulos"));
    for (TIBListBoxGet* l : {ListaCampos, CamposDeListado, ListaTitulos}) {
        Negrita(l);
        l->setFixedHeight(kAltoLista);
        l->setFixedWidth(kAnchoLista);
    }
    // The titles list is widened after the loop, which had given all three lists the same width.
    ListaTitulos->setFixedWidth(250);

    // Each button is created on the panel, named, and given its glyph or fallback icon.
    auto boton = [this](QToolButton*& b, const char* nombre, const char* glifo, QStyle::StandardPixmap propio) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        PonGlifo(b, QString::fromLatin1(glifo), propio);
    };
    boton(BAnade, "BAnade", "Siguiente.Bmp", QStyle::SP_ArrowRight);
    boton(BAnadeTodos, "BAnadeTodos", "Ultimo.Bmp", QStyle::SP_MediaSkipForward);
    boton(BLimpia, "BLimpia", "Primero.Bmp", QStyle::SP_MediaSkipBackward);
    boton(BQuita, "BQuita", "Anterior.Bmp", QStyle::SP_ArrowLeft);
    boton(BSube, "BSube", "Sube.Bmp", QStyle::SP_ArrowUp);
    boton(BBaja, "BBaja", "Baja.Bmp", QStyle::SP_ArrowDown);

    for (int i = 0; i < NumeroCondiciones; ++i) {
        FilaCondicion& f = Condiciones[size_t(i)];
        const QString letra(QChar::fromLatin1(kLetras[i]));
        f.Campo = new TIBXComboGet(this);
        f.Campo->setObjectName(QStringLiteral("CCampo") + letra);
        f.Campo->setEditable(false);
        f.Campo->setFixedWidth(kAnchoLista);
        // A row starts with no picture; AjustaFila sets the picture and data type once a field is
        // chosen.
        f.Desde = new TIBEditGet(this, tpSinPicture, QString(), tpDesde);
        f.Desde->setObjectName(QStringLiteral("EDesde") + letra);
        f.Hasta = new TIBEditGet(this, tpSinPicture, QString(), tpHasta);
        f.Hasta->setObjectName(QStringLiteral("EHasta") + letra);
        f.Desde->setFixedWidth(110);
        f.Hasta->setFixedWidth(110);
        // The filter reacts to the combo losing focus by readjusting the row (see eventFilter).
        f.Campo->installEventFilter(this);
        // A new field choice readjusts the row and empties its bounds; Refresh blocks this signal
        // while it refills the combos.
        connect(f.Campo, &QComboBox::currentIndexChanged, this, [this, i] { CambiaCondicion(i); });
    }
    COpcion = new TIBXComboGet(this);
    COpcion->setObjectName(QStringLiteral("COpcion"));
    COrden = new TIBXComboGet(this);
    COrden->setObjectName(QStringLiteral("COrden"));
    for (TIBXComboGet* c : {COpcion, COrden}) {
        c->setEditable(false);
        c->setFixedWidth(252);
    }
    COpcion->addItem(QStringLiteral("Listado Columnas"));
    BProcesar = new TIBBoton(this);
    BProcesar->setObjectName(QStringLiteral("BProcesar"));
    BProcesar->setText(QStringLiteral("Procesar"));
    BSalir = new TIBBoton(this);
    BSalir->setObjectName(QStringLiteral("BSalir"));
    BSalir->setText(QStringLiteral("Salir"));
    BSalir->PonCancel(true);
    for (TIBBoton* b : {BProcesar, BSalir}) b->setFixedSize(252, 32);

    // The three lists with their buttons, captions above.
    auto* arriba = new QGridLayout;
    arriba->setHorizontalSpacing(15);
    arriba->addWidget(Titulo(QStringLiteral("Campos Disponibles"), this), 0, 0);
    arriba->addWidget(Titulo(QStringLiteral("Campos del Listado"), this), 0, 2);
    arriba->addWidget(Titulo(QStringLiteral("Titulos Listados"), this), 0, 4);
    arriba->addWidget(ListaCampos, 1, 0);
    auto* botones1 = new QVBoxLayout;
    botones1->setSpacing(4);
    botones1->addSpacing(15);
    for (QToolButton* b : {BAnade, BAnadeTodos, BLimpia, BQuita}) botones1->addWidget(b);
    botones1->addStretch();
    arriba->addLayout(botones1, 1, 1);
    arriba->addWidget(CamposDeListado, 1, 2);
    auto* botones2 = new QVBoxLayout;
    botones2->setSpacing(4);
    botones2->addSpacing(47);
    for (QToolButton* b : {BSube, BBaja}) botones2->addWidget(b);
    botones2->addStretch();
    arriba->addLayout(botones2, 1, 3);
    arriba->addWidget(ListaTitulos, 1, 4);
    // The empty stretching column keeps the lists packed to the left.
    arriba->setColumnStretch(5, 1);

    // The condition rows, with the option and order combos and the buttons on their right.
    auto* abajo = new QGridLayout;
    abajo->setVerticalSpacing(0);
    abajo->addWidget(Titulo(QStringLiteral("Condiciones Listado"), this), 0, 0);
    abajo->addWidget(Titulo(QStringLiteral(" Desde"), this), 0, 1);
    abajo->addWidget(Titulo(QStringLiteral(" Hasta"), this), 0, 2);
    abajo->addWidget(Titulo(QStringLiteral(" Seleccione Opción / Orden"), this), 0, 3);
    for (int i = 0; i < NumeroCondiciones; ++i) {
        const FilaCondicion& f = Condiciones[size_t(i)];
        abajo->addWidget(f.Campo, i + 1, 0);
        abajo->addWidget(f.Desde, i + 1, 1);
        abajo->addWidget(f.Hasta, i + 1, 2);
    }
    abajo->addWidget(COpcion, 1, 3);
    abajo->addWidget(COrden, 2, 3);
    auto* mandos = new QVBoxLayout;
    mandos->setSpacing(2);
    mandos->addWidget(BProcesar);
    mandos->addWidget(BSalir);
    mandos->addStretch();
    // The buttons span rows 3 to 5 of column 3, under COpcion (row 1) and COrden (row 2).
    abajo->addLayout(mandos, 3, 3, 3, 1);
    abajo->setColumnStretch(4, 1);

    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(10, 10, 10, 10);
    capas->addLayout(arriba);
    capas->addSpacing(15);
    capas->addLayout(abajo);
    capas->addStretch();

    // Enter goes along: the lists, the rows A to E, option, order and Procesar.
    QList<QWidget*> cadena{ListaCampos, CamposDeListado, ListaTitulos};
    // The tab chain runs through each row in order: combo, from, to.
    for (const FilaCondicion& f : Condiciones) cadena << f.Campo << f.Desde << f.Hasta;
    cadena << COpcion << COrden << BProcesar << BSalir;
    for (qsizetype i = 1; i < cadena.size(); ++i) QWidget::setTabOrder(cadena[i - 1], cadena[i]);
    // '+' on Salir goes back to the first list.
    BSalir->OnKeyPress = [this](QObject*, QChar& c) {
        if (c == u'+') {
            ListaCampos->setFocus(Qt::TabFocusReason);
            c = QChar();
        }
    };

    connect(BAnade, &QToolButton::clicked, this, &TIBListador::Anade);
    connect(BAnadeTodos, &QToolButton::clicked, this, &TIBListador::AnadeTodos);
    connect(BLimpia, &QToolButton::clicked, this, &TIBListador::Limpia);
    connect(BQuita, &QToolButton::clicked, this, &TIBListador::Quita);
    connect(BSube, &QToolButton::clicked, this, &TIBListador::Sube);
    connect(BBaja, &QToolButton::clicked, this, &TIBListador::Baja);
    connect(CamposDeListado, &QListWidget::itemDoubleClicked, this, &TIBListador::CambiaAncho);
    connect(ListaTitulos, &QListWidget::itemDoubleClicked, this, &TIBListador::CambiaTitulo);
    connect(ListaTitulos, &QListWidget::itemClicked, this, &TIBListador::PulsaTitulo);
    connect(BProcesar, &QPushButton::clicked, this, &TIBListador::Procesar);
    connect(BSalir, &QPushButton::clicked, this, &TIBListador::Salir);
}

// This is null when there is no DataSource or when its data set is not a TIBDataGet.
TIBDataGet* TIBListador::DataGet() const {
    return DataSource ? qobject_cast<TIBDataGet*>(DataSource->dataSet()) : nullptr;
}

// ---- entries

int TIBListador::AnchoDefecto(TTipoPicture picture, int longitud) {
    // These are default column widths in characters, by picture; unlisted pictures fall back to
    // the field's own length.
    switch (picture) {
        case tpSerie: return 6;
        case tpCtaDetalle: return 9;
        case tpCtaMayor: return 4;
        case tpCliPro: return 6;
        case tpFecha4: return 5;
        case tpFecha6: return 8;
        case tpFecha8: return 10;
        case tpEuros: return 12;
        case tpEntero:
        case tpDecimal: return 11;
        case tpDecimal1:
        case tpDecimal2:
        case tpDecimal3:
        case tpDecimal4: return 12;
        case tpDate: return 10;
        // The pictures the original left without a width: by what their values print as.
        case tpDecimal5:
        case tpDecimal6:
        case tpEurosTalones: return 12;
        case tpSiempreUnico:
        case tpAutoIncremental:
        case tpNumerico:
        case tpCliProInt: return 11;
        case tpSmallInt: return 6;
        case tpTimeStamp: return 17;  // "dd/mm/yy hh:mm:ss"
        case tpBarra: return 5;
        case tpLogico: return 2;
        default: return longitud;  // tpSinPicture, tpMemo, tpBlob
    }
}

QString TIBListador::EntradaCampo(const QString& etiqueta, TTipoPicture picture, int longitud) {
    // For example, label "Fecha" with tpFecha8 gives "Fecha,10".
    return etiqueta + u',' + QString::number(AnchoDefecto(picture, longitud));
}

QString TIBListador::EtiquetaEntrada(const QString& entrada) {
    // Splitting at the last comma keeps commas inside a label: "Importe, neto,12" gives label
    // "Importe, neto" and width "12". Text without a comma is all label with an empty width.
    const qsizetype coma = entrada.lastIndexOf(u',');
    return coma < 0 ? entrada : entrada.left(coma);
}

QString TIBListador::AnchoEntrada(const QString& entrada) {
    const qsizetype coma = entrada.lastIndexOf(u',');
    return coma < 0 ? QString() : entrada.mid(coma + 1);
}

QStringList TIBListador::Etiquetas() const {
    QStringList l;
    for (int i = 0; i < CamposDeListado->count(); ++i) l << EtiquetaEntrada(CamposDeListado->item(i)->text());
    return l;
}

// ---- loading

void TIBListador::Loaded() {
    // Without a DataSource, the lists keep whatever they had.
    if (!DataSource) return;
    setWindowTitle(QString());
    COpcion->Limpia();
    COpcion->addItem(QStringLiteral("Listado Columnas"));
    ListaCampos->clear();
    if (TIBDataGet* ds = DataGet())
        for (const auto& c : ds->IBCamposGet) ListaCampos->addItem(c->Etiqueta());
    ListaTitulos->clear();
    // This fills the listing with every field and refreshes the combos.
    AnadeTodos();
    Refresh();
    // LeeTitulos appends to the list cleared above, so it ends with exactly NumeroTitulos entries.
    LeeTitulos();
    for (TIBListBoxGet* l : {ListaCampos, CamposDeListado, ListaTitulos})
        if (l->count() > 0) l->setCurrentRow(0);
    // A single blank entry is replaced by the first field of the table.
    if (CamposDeListado->count() == 1 && CamposDeListado->item(0)->text().trimmed().isEmpty()) {
        CamposDeListado->clear();
        if (ListaCampos->count() > 0) {
            ListaCampos->setCurrentRow(0);
            Anade();
        }
    }
    // A blank first title shows a hint telling the user how to edit it.
    if (ListaTitulos->count() > 0 && ListaTitulos->item(0)->text().trimmed().isEmpty())
        ListaTitulos->item(0)->setText(QStringLiteral("Cambie Titulo con DblClick"));
}

void TIBListador::LeeTitulos() {
    const QString fichero =
        FicheroIni.isEmpty() ? core::Carpetas::compartidos() + QStringLiteral("DefaultGet.Ini") : FicheroIni;
    // Keys are grouped by the owner's object name and index, e.g. owner "Ventas", index 3 gives
    // "Ventas3/Titulo3".
    const QString propietario = parentWidget() ? parentWidget()->objectName() : QString();
    QSettings ini(fichero, fb::IniFile::format());
    for (int i = 0; i < NumeroTitulos; ++i) {
        const QString n = QString::number(i);
        // The definition holds commas, which the ini reader takes for a list: join it back.
        const QVariant v = ini.value(propietario + n + u'/' + QStringLiteral("Titulo") + n);
        const QString valor = v.metaType().id() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString();
        QString titulo;
        if (!valor.trimmed().isEmpty()) {
            // A value written with no "|" at all is taken as the title itself.
            titulo = valor.contains(u'|') ? valor.section(u'|', 2, 2).trimmed() : valor.trimmed();
        }
        // Blank titles are added too, so each list row matches its ini index.
        ListaTitulos->addItem(titulo);
    }
}

void TIBListador::Refresh() {
    const QStringList etiquetas = Etiquetas();
    COrden->Limpia();
    COrden->addItem(kOrdenNatural);
    COrden->addItems(etiquetas);
    COrden->setCurrentIndex(0);
    for (FilaCondicion& f : Condiciones) {
        // Blocking stops the refill from firing CambiaCondicion for each row.
        const QSignalBlocker bloqueo(f.Campo);
        f.Campo->Limpia();
        f.Campo->addItem(kTodos);
        f.Campo->addItems(etiquetas);
        f.Campo->setCurrentIndex(0);
        // Bounds are emptied on every refresh, so any list operation discards the typed
        // conditions.
        f.Desde->clear();
        f.Hasta->clear();
    }
}

// ---- definition line

QString TIBListador::DefinicionListado(int titulo) const {
    QStringList entradas;
    for (int i = 0; i < CamposDeListado->count(); ++i) entradas << CamposDeListado->item(i)->text();
    QStringList condiciones;
    for (const FilaCondicion& f : Condiciones)
        condiciones << QString::number(qMax(0, f.Campo->currentIndex())) << f.Desde->text() << f.Hasta->text();
    // An out-of-range title index gives an empty title part.
    const QString t = titulo >= 0 && titulo < ListaTitulos->count() ? ListaTitulos->item(titulo)->text() : QString();
    return entradas.join(u':') + u'|' + condiciones.join(u':') + u'|' + t;
}

void TIBListador::AplicaDefinicion(const QString& definicion) {
    const QString entradas = definicion.section(u'|', 0, 0);
    CamposDeListado->clear();
    for (const QString& e : entradas.split(u':'))
        if (!e.isEmpty()) CamposDeListado->addItem(e);
    // Refresh rebuilds the combos from the new entries before the row indexes are applied to them.
    Refresh();
    const QStringList valores = definicion.section(u'|', 1, 1).split(u':');
    for (int i = 0; i < NumeroCondiciones; ++i) {
        if (valores.size() <= 3 * i + 1) break;  // row A needs more than 1 value, B more than 4 ...
        FilaCondicion& f = Condiciones[size_t(i)];
        // An index outside the rebuilt combo falls back to 0.
        const int indice = TIBFunciones::TextoToEntero(valores[3 * i]);
        // Changing the index fires CambiaCondicion, which empties the bounds, so the texts are
        // written only after it.
        f.Campo->setCurrentIndex(indice >= 0 && indice < f.Campo->count() ? indice : 0);
        // This is called explicitly because the signal does not fire when the index stays 0.
        AjustaFila(i);
        f.Desde->setText(valores.value(3 * i + 1));
        f.Hasta->setText(valores.value(3 * i + 2));
    }
}

// ---- list operations

void TIBListador::Anade() {
    // The row in ListaCampos is used as the position in IBCamposGet, since Loaded fills the list
    // in that order.
    TIBDataGet* ds = DataGet();
    const int fila = ListaCampos->currentRow();
    if (ds && fila >= 0 && fila < ds->IBCamposGet.Count()) {
        // A blank placeholder entry is dropped before the first real one is added.
        if (CamposDeListado->count() > 0 && CamposDeListado->item(0)->text().trimmed().isEmpty())
            CamposDeListado->clear();
        const TIBCampoGet& c = ds->IBCamposGet[fila];
        CamposDeListado->addItem(EntradaCampo(c.Etiqueta(), c.TipoPicture(), c.Longitud));
        // The selection moves to the next field, so repeated clicks add fields in table order.
        if (fila + 1 < ListaCampos->count()) ListaCampos->setCurrentRow(fila + 1);
    }
    Refresh();
}

void TIBListador::AnadeTodos() {
    CamposDeListado->clear();
    if (TIBDataGet* ds = DataGet())
        for (const auto& c : ds->IBCamposGet)
            CamposDeListado->addItem(EntradaCampo(c->Etiqueta(), c->TipoPicture(), c->Longitud));
    Refresh();
}

void TIBListador::Quita() {
    const int fila = CamposDeListado->currentRow();
    // takeItem hands the item over, so it is deleted here.
    if (fila >= 0) delete CamposDeListado->takeItem(fila);
    Refresh();
}

void TIBListador::Limpia() {
    CamposDeListado->clear();
    Refresh();
}

void TIBListador::Sube() {
    const int fila = CamposDeListado->currentRow();
    if (fila > 0) {
        // The item is taken out and reinserted one place up, and the selection follows it; Baja
        // mirrors this downwards.
        CamposDeListado->insertItem(fila - 1, CamposDeListado->takeItem(fila));
        CamposDeListado->setCurrentRow(fila - 1);
    }
    Refresh();
}

void TIBListador::Baja() {
    const int fila = CamposDeListado->currentRow();
    if (fila >= 0 && fila + 1 < CamposDeListado->count()) {
        CamposDeListado->insertItem(fila + 1, CamposDeListado->takeItem(fila));
        CamposDeListado->setCurrentRow(fila + 1);
    }
    Refresh();
}

// With no current entry, only Refresh runs.
void TIBListador::CambiaAncho() {
    const int fila = CamposDeListado->currentRow();
    if (fila >= 0) {
        QListWidgetItem* item = CamposDeListado->item(fila);
        QString ancho = AnchoEntrada(item->text());
        if (EntornoImp().PideTextoUsuario(QStringLiteral("Ancho del Campo"), QStringLiteral("Ancho del Campo"), ancho))
            item->setText(EtiquetaEntrada(item->text()) + u',' + ancho.left(3));
        CamposDeListado->setCurrentRow(fila);
    }
    Refresh();
}

void TIBListador::CambiaTitulo() {
    const int fila = ListaTitulos->currentRow();
    if (fila >= 0) {
        QListWidgetItem* item = ListaTitulos->item(fila);
        QString titulo = item->text();
        if (EntornoImp().PideTextoUsuario(QStringLiteral("Titulo de Listado"), QStringLiteral("Titulo del Listado"),
                                          titulo))
            item->setText(titulo);
        ListaTitulos->setCurrentRow(fila);
    }
    Refresh();
}

void TIBListador::PulsaTitulo() {
    // The callback runs before Refresh, so it still sees the typed bounds.
    if (AlCambiarTitulo) AlCambiarTitulo(this);
    Refresh();
}

QString TIBListador::TituloSeleccionado() const {
    const QListWidgetItem* item = ListaTitulos->currentItem();
    return item ? item->text() : QString();
}

// ---- condition rows

int TIBListador::Fila(QObject* combo) const {
    for (int i = 0; i < NumeroCondiciones; ++i)
        if (Condiciones[size_t(i)].Campo == combo) return i;
    return -1;
}

bool TIBListador::eventFilter(QObject* objeto, QEvent* e) {
    // The event is never consumed; the base filter still gets it.
    if (e->type() == QEvent::FocusOut) {
        const int fila = Fila(objeto);
        if (fila >= 0) AjustaFila(fila);
    }
    return QFrame::eventFilter(objeto, e);
}

void TIBListador::AjustaFila(int fila) {
    FilaCondicion& f = Condiciones[size_t(fila)];
    TTipoPicture picture = tpSinPicture;
    if (TIBDataGet* ds = DataGet()) {
        // The field is found by label, ignoring case; with no match the row gets tpSinPicture and
        // alphanumeric entry.
        const QString etiqueta = f.Campo->currentText().toUpper();
        for (const auto& c : ds->IBCamposGet)
            if (c->Etiqueta().toUpper() == etiqueta) {
                picture = c->TipoPicture();
                break;
            }
    }
    for (TIBEditGet* e : {f.Desde, f.Hasta}) {
        // Each field's text is kept across the picture change and written back afterwards.
        const QString texto = e->text();
        e->Picture.clear();
        e->CambiaPicture(picture);
        e->TipoPeticion = e == f.Desde ? tpDesde : tpHasta;
        e->TipoDato = EsNumericaEntrada(picture) ? tdNumerico : tdAlfaNumerico;
        e->setText(texto);
    }
}

// The bounds of the previous field are emptied because they no longer fit the new one.
void TIBListador::CambiaCondicion(int fila) {
    AjustaFila(fila);
    Condiciones[size_t(fila)].Desde->clear();
    Condiciones[size_t(fila)].Hasta->clear();
}

// ---- processing

TIBListador::Consulta TIBListador::MontaConsulta() const {
    Consulta q;
    TIBDataGet* ds = DataGet();
    // Without a DataGet, both the lines and the parameters are empty.
    if (!ds) return q;
    q.lineas << QStringLiteral("Select * From ") + ds->NombreTabla;

    QStringList condiciones;
    for (int i = 0; i < NumeroCondiciones; ++i) {
        const FilaCondicion& f = Condiciones[size_t(i)];
        if (f.Campo->currentIndex() < 1) continue;
        const QString desdeTexto = f.Desde->text();
        const QString hastaTexto = f.Hasta->text();
        // Whether the row is numeric comes from the type AjustaFila gave the from field.
        const bool numerica = f.Desde->TipoDato == tdNumerico;
        bool nulos = false;
        // Null rows are also accepted when a text bound is blank, or, on row A only, when a
        // numeric range runs from below 1 to above 0 (e.g. 0 to 999).
        if (!numerica)
            nulos = desdeTexto.trimmed().isEmpty() || hastaTexto.trimmed().isEmpty();
        else if (i == 0)
            nulos = f.Desde->Valor() < 1 && f.Hasta->Valor() > 0;

        TDatosCampo datos;
        ds->DatosCampo(f.Campo->currentText(), datos);
        const QString campo = datos.NombreCampo;
        const QString letra(QChar::fromLatin1(kLetras[i]));
        const QString desde = QStringLiteral("Desde") + letra;
        const QString hasta = QStringLiteral("Hasta") + letra;
        const bool alfanumerica = datos.Alfanumerico != 0;
        // A text bound left empty bounds nothing: "field <= ''" would keep only the empty rows.
        // Numeric fields always carry both bounds (their fields fill in the range defaults).
        const bool conDesde = !alfanumerica || !desdeTexto.trimmed().isEmpty();
        const bool conHasta = !alfanumerica || !hastaTexto.trimmed().isEmpty();
        if (!conDesde && !conHasta) continue;

        QString condicion;
        // For example, field FECHA on row B with both bounds gives "( FECHA >= :DesdeB  and FECHA
        // <= :HastaB )".
        if (conDesde && conHasta)
            condicion = QStringLiteral("( ") + campo + QStringLiteral(" >= :") + desde + QStringLiteral(" ") +
                        QStringLiteral(" and ") + campo + QStringLiteral(" <= :") + hasta + QStringLiteral(" )");
        else if (conDesde)
            condicion = QStringLiteral("( ") + campo + QStringLiteral(" >= :") + desde + QStringLiteral(" )");
        else
            condicion = QStringLiteral("( ") + campo + QStringLiteral(" <= :") + hasta + QStringLiteral(" )");
        if (nulos)
            condicion =
                QStringLiteral("( ") + condicion + QStringLiteral(" OR ( ") + campo + QStringLiteral(" is null ) )");
        condiciones << condicion;

        // Text values are cut to the field length; numeric texts lose their dots and are cut to
        // the field length before conversion.
        auto valor = [&](const QString& texto) {
            if (alfanumerica) return fb::Value(texto.left(datos.Longitud));
            return fb::Value(TIBFunciones::TextoToReal(SinMiles(texto).left(datos.Longitud)));
        };
        // A parameter is added only for a bound that has a placeholder in the condition.
        if (conDesde) q.parametros.emplace_back(desde, valor(desdeTexto));
        if (conHasta) q.parametros.emplace_back(hasta, valor(hastaTexto));
    }
    // The resulting lines are "Select * From T", "where ", then the conditions with "and" between
    // them, and optionally "Order by X".
    if (!condiciones.isEmpty()) {
        q.lineas << QStringLiteral("where ");
        for (qsizetype i = 0; i < condiciones.size(); ++i) {
            if (i > 0) q.lineas << QStringLiteral("and");
            q.lineas << condiciones[i];
        }
    }
    if (COrden->currentIndex() >= 1) {
        TDatosCampo datos;
        ds->DatosCampo(COrden->currentText(), datos);
        q.lineas << QStringLiteral("Order by ") + datos.NombreCampo;
    }
    return q;
}

bool TIBListador::EjecutaConsulta() {
    TIBDataGet* ds = DataGet();
    if (!ds) return false;
    try {
        // The data set is closed before its SQL is replaced, and its transaction is started if
        // needed.
        ds->close();
        if (fb::Transaction* tr = ds->transaction()) tr->startIfNeeded();
        const Consulta q = MontaConsulta();
        ds->selectSql = q.lineas;
        // Each placeholder written by MontaConsulta has exactly one parameter entry, assigned here
        // by name.
        for (const auto& [nombre, valor] : q.parametros) ds->param(nombre).setValue(valor);
        ds->open();
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcPrint) << "Consulta del listador de" << ds->NombreTabla << ":" << e.what();
        TIBFunciones::MensajeError(QStringLiteral("Error en Selección de Datos ..."));
        return false;
    }
}

void TIBListador::MontaColumnas() {
    if (!QReport) return;
    QReport->GetCamposReport.Clear();
    // The report's own data source is preferred; the panel's is the fallback.
    FuenteDatos* fuente = QReport->DataSource ? QReport->DataSource : DataSource;
    auto* ds = fuente ? qobject_cast<TIBDataGet*>(fuente->dataSet()) : nullptr;
    for (int i = 0; i < CamposDeListado->count(); ++i) {
        const QString entrada = CamposDeListado->item(i)->text();
        const QString etiqueta = EtiquetaEntrada(entrada);
        TDatosCampo datos;
        // With no data set, the default TDatosCampo leaves the column without a field name.
        if (ds) ds->DatosCampo(etiqueta, datos);
        const TTipoPicture picture = TTipoPicture(datos.TipoPicture);
        // A negative width is clamped to 0.
        const int ancho = TIBFunciones::TextoToEntero(AnchoEntrada(entrada));
        TGetCampoReport& c = QReport->GetCamposReport.Add();
        c.Acumula = Acumulable(picture);
        c.Ancho = quint16(qMax(0, ancho));
        c.Explicacion.clear();
        // The title is cut to the column width, e.g. "Importe total" with width 7 gives "Importe".
        c.Titulo = etiqueta.trimmed().left(qMax(0, ancho));
        c.ListaCampos = datos.NombreCampo;
        c.Tamano = 0;
        c.SetTipoPicture(picture);
    }
}

void TIBListador::Procesar() {
    // AlProcesar fires even when there is no report or too few entries.
    if (AlProcesar) AlProcesar(this);
    if (!QReport) return;
    // At least two listing entries are required; a single entry is refused with a warning.
    if (CamposDeListado->count() < 2) {
        TIBFunciones::MensajeAviso(QStringLiteral("Elija algún Campo para Listar ..."));
        return;
    }
    // The cursor is restored when this guard goes out of scope, on every return path.
    CursorEspera espera;
    // In external mode, the data set's query is left as the caller set it.
    if (TipoSQL == tsInterno) EjecutaConsulta();
    MontaColumnas();
    QReport->TituloListado = TituloSeleccionado();
    QReport->CondicionesA.clear();
    QReport->CondicionesB.clear();
    for (int i = 0; i < NumeroCondiciones; ++i) {
        const FilaCondicion& f = Condiciones[size_t(i)];
        if (f.Campo->currentIndex() < 1) continue;
        // Rows A to C go to CondicionesA and rows D and E to CondicionesB, three values per row:
        // label, from, to.
        QStringList& lista = i < 3 ? QReport->CondicionesA : QReport->CondicionesB;
        lista << f.Campo->currentText() << f.Desde->text() << f.Hasta->text();
    }
    QReport->SeleccionaSalida();
    FuenteDatos* fuente = QReport->DataSource ? QReport->DataSource : DataSource;
    // An active data set is rewound so printing starts at the first record.
    if (fuente && fuente->dataSet() && fuente->dataSet()->active()) fuente->dataSet()->first();
    QReport->Imprime();
    // The title is cleared after printing, so the next print does not reuse it.
    QReport->TituloListado.clear();
}

void TIBListador::Salir() {
    if (AlSalir) AlSalir(this);
}
