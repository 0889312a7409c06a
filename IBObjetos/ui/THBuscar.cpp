/*
 * Runs the search dialog in three variants on a stacked widget: a grid fed by a query, a calendar,
 * and a table of given strings. One of PreparaLista, PreparaFecha or PreparaCadenas sets it up
 * from a TBuscar record before it is shown, and DevuelveResultado copies the record back with its
 * result once it closes. While the dialog is visible it filters the whole application's events to
 * handle Escape, Enter and the strings table's focus. The grids hide their own titles, and
 * MontaCabecera keeps a separate header control in step with their columns, widths and scrolling.
 */
#include "IBObjetos/ui/THBuscar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/RegistroUi.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

const QString kAvisoBusqueda = QStringLiteral("Aviso ERROR en Busqueda ...");

// Takes the font by value and returns a copy at size 10, leaving the caller's font unchanged.
QFont Fuente10(QFont f) {
    f.setPointSize(10);
    return f;
}

// A header control standing above a grid: one line of titles, never stretched by the layout.
QHeaderView* CreaCabecera(QWidget* padre, const QFont& fuente) {
    auto* h = new QHeaderView(Qt::Horizontal, padre);
    // The header control gets a model of its own, since its sections are the model's columns (see
    // PonSecciones).
    h->setModel(new QStandardItemModel(h));
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setFont(fuente);
    h->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // One text line plus 8 pixels of padding; the fixed vertical policy keeps the layout from
    // stretching it.
    h->setFixedHeight(QFontMetrics(fuente).height() + 8);
    return h;
}

}  // namespace

THBuscar::THBuscar(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Buscar"));
    DSBuscar = new FuenteDatos(this);
    // The data source is bound to the FBuscar member, which the grid and footer fields read
    // through it.
    DSBuscar->setDataSet(&FBuscar);
    CreaComponentes();
    PCBuscar->setCurrentWidget(TSLista);
    BPie->hide();
    resize(640, 420);
}

THBuscar::~THBuscar() {
    qApp->removeEventFilter(this);
    // The controls go first: they are bound to the query, which is a member.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
    // DSBuscar is a child object but not a widget, so the loop above leaves it; it is deleted only
    // once the controls bound to it are gone.
    delete DSBuscar;
    DSBuscar = nullptr;
}

void THBuscar::CreaComponentes() {
    auto* raiz = new QVBoxLayout(this);

    PSuperior = new QFrame(this);
    PSuperior->setFrameShape(QFrame::StyledPanel);
    auto* arriba = new QHBoxLayout(PSuperior);
    CBuscar = new TIBXComboGet(PSuperior);
    CBuscar->setObjectName(QStringLiteral("CBuscar"));
    CBuscar->Etiqueta = QStringLiteral("CTRL + B");
    CBuscar->setMinimumWidth(160);
    EBuscar = new TIBEditGet(PSuperior, tpSinPicture);
    EBuscar->setObjectName(QStringLiteral("EBuscar"));
    BNuevo = new QPushButton(QStringLiteral("Nuevo"), PSuperior);
    // Hidden until PreparaLista finds PermiteNuevo above zero.
    BNuevo->hide();
    // Room on the left for the combo's caption, which sits beside it.
    arriba->addSpacing(QFontMetrics(Fuente10(font())).horizontalAdvance(CBuscar->Etiqueta) + 8);
    arriba->addWidget(CBuscar);
    arriba->addWidget(EBuscar, 1);
    arriba->addWidget(BNuevo);
    raiz->addWidget(PSuperior);

    PCBuscar = new QStackedWidget(this);
    raiz->addWidget(PCBuscar, 1);

    // Page "Lista".
    TSLista = new QWidget;
    // The page is created without a parent; addWidget on the stacked widget takes it over below.
    auto* lista = new QVBoxLayout(TSLista);
    lista->setContentsMargins(0, 0, 0, 0);
    lista->setSpacing(0);
    HDBuscar = CreaCabecera(TSLista, Fuente10(font()));
    BBuscar = new TIBGridGet(TSLista);
    BBuscar->setObjectName(QStringLiteral("BBuscar"));
    BBuscar->ReadOnly = true;
    BBuscar->TipoEdicion = teConsulta;
    // Titles are removed later in PreparaLista, because HDBuscar stands in for them.
    BBuscar->SetOptions(dgRowSelect | dgMultiSelect | dgColLines | dgRowLines | dgAlwaysShowSelection);
    BBuscar->SetDataSource(DSBuscar);
    // A double-click on a row closes the dialog as accepted; DevuelveResultado then reads the
    // current row.
    BBuscar->OnDblClick = [this](QObject*) { accept(); };
    BBuscar->OnDrawColumnCell = [this](QObject* s, QPainter* p, const QRect& r, int col, TColumn* c,
                                       const QStyleOptionViewItem& o) {
        // One-letter columns are yes/no marks.
        if (c && c->Title.Caption.trimmed().size() == 1) {
            BBuscar->DibujoDefectoCelda(p, o, o.index);
            const QString t = o.index.data(Qt::DisplayRole).toString().trimmed();
            QStyleOptionButton marca;
            // A 13-pixel box centred on the cell; "1" or "Si" draws it ticked, any other text
            // draws it empty.
            marca.rect = QRect(r.center().x() - 6, r.center().y() - 6, 13, 13);
            marca.state = QStyle::State_Enabled | ((t == "1" || t == "Si") ? QStyle::State_On : QStyle::State_Off);
            BBuscar->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &marca, p, BBuscar);
            return;
        }
        // Every other cell is left to the grid's own painting.
        BBuscar->PintaCelda(s, p, r, col, c, o);
    };
    // Loaded runs after the options, data source and handlers are in place.
    BBuscar->Loaded();
    connect(BBuscar->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { MontaCabecera(); });
    connect(BBuscar->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { MontaCabecera(); });
    // The header is rebuilt on scrolling, on column resizing and on clicks, so its sections follow
    // the grid's visible columns.
    connect(BBuscar, &QAbstractItemView::clicked, this, [this] { MontaCabecera(); });
    BPie = new QWidget(TSLista);
    auto* pie = new QHBoxLayout(BPie);
    for (size_t i = 0; i < EPie.size(); ++i) {
        EPie[i] = new TIBGet(BPie);
        // Names run EPie01, EPie02, and so on, from the position plus one.
        EPie[i]->setObjectName(QStringLiteral("EPie%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        EPie[i]->setReadOnly(true);
        EPie[i]->TituloArriba = true;
        pie->addWidget(EPie[i]);
        EPie[i]->hide();  // shown once bound
    }
    pie->addStretch(1);
    lista->addWidget(HDBuscar);
    lista->addWidget(BBuscar, 1);
    lista->addWidget(BPie);
    PCBuscar->addWidget(TSLista);

    // Page "Fecha".
    TSFecha = new QWidget;
    auto* fecha = new QVBoxLayout(TSFecha);
    MCFecha = new QCalendarWidget(TSFecha);
    MCFecha->setGridVisible(true);
    // Spanish names, with weeks starting on Monday and no week numbers.
    MCFecha->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    MCFecha->setFirstDayOfWeek(Qt::Monday);
    MCFecha->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    EFecha = new TIBEditGet(TSFecha, tpFecha6);
    EFecha->setObjectName(QStringLiteral("EFecha"));
    BOk = new TIBBoton(TSFecha);
    BOk->PonATipoBoton(tbOk);
    BOk->setText(QStringLiteral("Ok"));
    // A click on OK closes the dialog as accepted through ModalResult.
    BOk->ModalResult = QDialog::Accepted;
    auto* filaFecha = new QHBoxLayout;
    filaFecha->addWidget(EFecha);
    filaFecha->addStretch(1);
    filaFecha->addWidget(BOk);
    fecha->addWidget(MCFecha, 1);
    fecha->addLayout(filaFecha);
    connect(MCFecha, &QCalendarWidget::clicked, this, [this](QDate d) { FechaAlEditor(d); });
    connect(MCFecha, &QCalendarWidget::currentPageChanged, this, [this](int anio, int mes) {
        // The day stays where it was in the month now shown.
        const QDate antes = MCFecha->selectedDate();
        const QDate primero(anio, mes, 1);
        // The day is clamped to the new month: 31 January followed by a move to February 2024
        // gives 29 February.
        const QDate d(anio, mes, std::min(antes.isValid() ? antes.day() : 1, primero.daysInMonth()));
        MCFecha->setSelectedDate(d);
        FechaAlEditor(d);
    });
    // A date typed in the field moves the calendar too, so that the result is what was typed.
    EFecha->OnExit = [this](QObject*) {
        const QString t = EFecha->text().trimmed();
        if (!TIBFunciones::EsFecha(t)) return;
        // "yy" reads years into the 1900s, so 24 is read as 1924 and moved into 2024 on the next
        // line.
        const QDate d = QDate::fromString(TIBFunciones::PonBarrasFecha(t), QStringLiteral("dd/MM/yy"));
        if (d.isValid()) MCFecha->setSelectedDate(d.year() < 2000 ? d.addYears(100) : d);
    };
    PCBuscar->addWidget(TSFecha);

    // Page "Cadenas".
    TSCadenas = new QWidget;
    auto* cadenas = new QVBoxLayout(TSCadenas);
    cadenas->setContentsMargins(0, 0, 0, 0);
    cadenas->setSpacing(0);
    HDCadenas = CreaCabecera(TSCadenas, Fuente10(font()));
    SGCadenas = new QTableWidget(TSCadenas);
    SGCadenas->setObjectName(QStringLiteral("SGCadenas"));
    // Both built-in headers are hidden; HDCadenas shows the titles above the table.
    SGCadenas->horizontalHeader()->hide();
    SGCadenas->verticalHeader()->hide();
    SGCadenas->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGCadenas->setSelectionMode(QAbstractItemView::SingleSelection);
    SGCadenas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(SGCadenas->horizontalScrollBar(), &QScrollBar::valueChanged, HDCadenas,
            [this](int) { HDCadenas->setOffset(SGCadenas->horizontalHeader()->offset()); });
    cadenas->addWidget(HDCadenas);
    cadenas->addWidget(SGCadenas, 1);
    PCBuscar->addWidget(TSCadenas);

    connect(CBuscar, &QComboBox::currentIndexChanged, this, [this] { CambiaEleccion(); });
    // Leaving the search field runs the query in the list variant and filters the strings in the
    // strings variant; in the date variant it does nothing.
    EBuscar->OnExit = [this](QObject*) {
        if (variante_ == vLista)
            Busca();
        else if (variante_ == vCadenas)
            Filtra();
    };
    connect(BNuevo, &QPushButton::clicked, this, [this] { BNuevoClick(); });
}

// ---------------------------------------------------------------------------------------------
// Variants

void THBuscar::PreparaLista(const TBuscar& b) {
    // The record is copied into registro_, and DevuelveResultado later hands that copy back.
    variante_ = vLista;
    registro_ = b;
    setWindowTitle(b.Titulo);
    PCBuscar->setCurrentWidget(TSLista);
    TrBuscar.setDatabase(b.BaseDatosBuscar);
    FBuscar.setDatabase(b.BaseDatosBuscar);

    // Before anything is typed: the rows of the first choice, without its parameter lines.
    try {
        FBuscar.NuevaSelect();
        FBuscar.selectSql = SelectSinParametros(b.Select1);
        // A failed opening is logged and reported, and the rest of the setup still runs, leaving
        // the grid without rows.
        FBuscar.open();
    } catch (const std::exception& e) {
        qCWarning(lcUi, "No se pudo abrir la búsqueda: %s", e.what());
        core::mensaje(core::TipoMensaje::Aviso, kAvisoBusqueda);
    }

    campos_ = ItemsBuscar(b.CamposBusqueda);
    pictures_ = ItemsBuscar(b.PicturesBusqueda);
    {
        // The combo's signals are blocked while it is refilled, so CambiaEleccion runs once
        // afterwards, when the choice and picture lists are both in place.
        const QSignalBlocker quieto(CBuscar);
        CBuscar->Limpia();
        // value(0) gives an empty name when no pictures are listed.
        EBuscar->CambiaPicture(TIBFunciones::NombreToPicture(pictures_.value(0)));
        CBuscar->addItems(campos_);
        CBuscar->setCurrentIndex(campos_.isEmpty() ? -1 : 0);
    }
    CBuscar->Loaded();
    CambiaEleccion();

    BBuscar->Columns.Clear();
    for (const QString& titulo : ItemsBuscar(b.Columnas)) {
        TColumn* c = BBuscar->Columns.Add();
        // The field name is the title in capitals, so each column title must match a field of the
        // query.
        c->FieldName = titulo.toUpper();
        c->Title.Caption = titulo;
        c->Title.Alignment = Qt::AlignCenter;
        c->Title.Font = Fuente10(BBuscar->font());
    }
    const QStringList anchos = b.AnchosColumnas.split(',');
    // Widths are paired with columns by position; extra widths are ignored, and columns without
    // one keep their width.
    for (int i = 0; i < anchos.size() && i < BBuscar->Columns.Count(); ++i)
        BBuscar->Columns[i]->SetWidth(TIBFunciones::TextoToEntero(anchos[i]));
    BBuscar->SetOptions(BBuscar->Options() & ~TDBGridOptions(dgTitles));
    BBuscar->RefrescaColumnas();

    BNuevo->setVisible(b.PermiteNuevo > 0);

    const QStringList pie = ItemsBuscar(b.CamposPie);
    BPie->setVisible(!pie.isEmpty());
    if (!pie.isEmpty()) {
        EPie[0]->PonDataSource(DSBuscar);
        // Only the first footer field is bound; any further names in CamposPie are not used.
        EPie[0]->PonDataField(pie.first());
        EPie[0]->Titulo = pie.first();
        EPie[0]->Loaded();
        EPie[0]->show();
    }
    MontaCabecera();
    EBuscar->setFocus();
}

// Today's date on the calendar and in the field; the search panel is hidden, and the dialog is
// sized to the date page.
void THBuscar::PreparaFecha(const TBuscar& b) {
    variante_ = vFecha;
    PCBuscar->setCurrentWidget(TSFecha);
    const QDate hoy = core::Reloj::hoy();
    MCFecha->setSelectedDate(hoy);
    MCFecha->setCurrentPage(hoy.year(), hoy.month());
    EFecha->setText(TIBFunciones::FechaCorta(hoy));
    PSuperior->hide();
    registro_ = b;
    setWindowTitle(b.Titulo);
    resize(TSFecha->sizeHint());
    MCFecha->setFocus();
}

void THBuscar::PreparaCadenas(const TBuscar& b) {
    variante_ = vCadenas;
    PCBuscar->setCurrentWidget(TSCadenas);
    registro_ = b;
    setWindowTitle(b.Titulo);
    campos_ = ItemsBuscar(b.CamposBusqueda);
    pictures_ = ItemsBuscar(b.PicturesBusqueda);
    {
        const QSignalBlocker quieto(CBuscar);
        CBuscar->Limpia();
        CBuscar->addItems(campos_);
        CBuscar->setCurrentIndex(campos_.isEmpty() ? -1 : 0);
    }
    CBuscar->Loaded();

    // The header is built first, so that its section count and widths can size the table's
    // columns.
    MontaCabecera();
    SGCadenas->clear();
    SGCadenas->setColumnCount(HDCadenas->count());
    for (int i = 0; i < HDCadenas->count(); ++i) SGCadenas->setColumnWidth(i, HDCadenas->sectionSize(i));
    // One row for each given string; Filtra fills as many of them as match.
    SGCadenas->setRowCount(static_cast<int>(b.Cadenas.size()));

    CambiaEleccion();
    Filtra();
    SGCadenas->clearSelection();
    CBuscar->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Steps

void THBuscar::CambiaEleccion() {
    // A picture is changed only when there are as many pictures as choices and the index is in
    // range; names other than the three below leave the picture as it is.
    if (pictures_.size() != campos_.size()) return;
    const int i = CBuscar->currentIndex();
    if (i < 0 || i >= pictures_.size()) return;
    const QString nombre = pictures_[i];
    if (nombre == QLatin1String("SinPicture"))
        EBuscar->CambiaPicture(tpSinPicture);
    else if (nombre == QLatin1String("Serie"))
        EBuscar->CambiaPicture(tpSerie);
    else if (nombre == QLatin1String("Entero"))
        EBuscar->CambiaPicture(tpEntero);
}

// Reruns the query of the current choice with the typed text; a failure closes the query, reports
// it and returns the focus to the search field.
void THBuscar::Busca() {
    QString texto = EBuscar->text();
    // For the choice called "Fechas", the field shows the text as reformatted by PonBarrasFecha,
    // and the search uses that text.
    if (CBuscar->currentText() == QLatin1String("Fechas")) {
        texto = TIBFunciones::PonBarrasFecha(texto);
        EBuscar->setText(texto);
    }
    try {
        FBuscar.NuevaSelect();
        FBuscar.selectSql = registro_.Select(CBuscar->currentIndex());
        // The typed text only ever reaches the statement as a parameter value.
        for (const auto& [nombre, valor] : ParametrosBusqueda(FBuscar.selectSql, texto))
            if (FBuscar.hasParam(nombre)) FBuscar.param(nombre).setString(valor);
        FBuscar.open();
    } catch (const std::exception& e) {
        qCWarning(lcUi, "No se pudo buscar: %s", e.what());
        try {
            FBuscar.close();
        } catch (const std::exception& c) {
            // The search's failure is the one the user is told, just below.
            qCWarning(lcUi, "No se pudo cerrar la búsqueda: %s", c.what());
        }
        core::mensaje(core::TipoMensaje::Aviso, kAvisoBusqueda);
        EBuscar->setFocus();
    }
}

// Refills the strings table from the rows that FiltraCadenas returns for the typed text.
void THBuscar::Filtra() {
    if (variante_ != vCadenas) return;
    // clearContents keeps the row count, so rows past the last match stay blank instead of being
    // removed.
    SGCadenas->clearContents();
    const std::vector<QStringList> filas = FiltraCadenas(registro_.Cadenas, EBuscar->text());
    for (int f = 0; f < static_cast<int>(filas.size()) && f < SGCadenas->rowCount(); ++f) {
        const QStringList& partes = filas[static_cast<size_t>(f)];
        for (int c = 0; c < SGCadenas->columnCount() && c < partes.size(); ++c)
            SGCadenas->setItem(f, c, new QTableWidgetItem(partes[c]));
    }
}

// The widths decide the number of sections; a missing title gives an empty section.
void THBuscar::PonSecciones(QHeaderView* h, const QStringList& titulos, const QList<int>& anchos) {
    auto* m = static_cast<QStandardItemModel*>(h->model());
    m->setColumnCount(static_cast<int>(anchos.size()));
    for (int i = 0; i < anchos.size(); ++i) {
        auto* item = new QStandardItem(titulos.value(i));
        item->setTextAlignment(Qt::AlignCenter);
        m->setHorizontalHeaderItem(i, item);
        h->resizeSection(i, anchos[i]);
    }
}

void THBuscar::MontaCabecera() {
    QStringList titulos;
    QList<int> anchos;
    // The strings variant takes its titles and widths straight from the record.
    if (variante_ == vCadenas) {
        titulos = ItemsBuscar(registro_.Columnas);
        for (const QString& a : registro_.AnchosColumnas.split(',')) anchos << TIBFunciones::TextoToEntero(a);
        PonSecciones(HDCadenas, titulos, anchos);
        return;
    }
    if (variante_ != vLista) return;
    if (BBuscar->Options() & dgIndicator) {
        // With the indicator column shown, an empty 12-pixel section comes first, so the titles
        // line up with the data columns.
        titulos << QString();
        anchos << 12;
    }
    for (int i = 0; i < BBuscar->Columns.Count(); ++i) {
        const TColumn* c = BBuscar->Columns[i];
        if (!c->Visible() || BBuscar->isColumnHidden(i)) continue;
        titulos << c->Title.Caption;
        // Only shown columns count; each section is its column's width plus one.
        anchos << BBuscar->columnWidth(i) + 1;
    }
    PonSecciones(HDBuscar, titulos, anchos);
    // Takes the grid's horizontal offset, so that a scrolled grid keeps its titles over its
    // columns.
    HDBuscar->setOffset(BBuscar->horizontalHeader()->offset());
}

void THBuscar::FechaAlEditor(const QDate& fecha) { EFecha->setText(TIBFunciones::FechaCorta(fecha)); }

void THBuscar::BNuevoClick() {
    // Calls the shared handler with the dialog's position, and only if one is set.
    if (Entorno().NuevoDesdeBusqueda) Entorno().NuevoDesdeBusqueda(pos());
}

void THBuscar::DevuelveResultado(TBuscar& b) {
    registro_.Resultado.clear();
    registro_.ResultadoLinea.clear();
    switch (variante_) {
        case vLista: {
            registro_.IndiceEleccion = CBuscar->currentIndex();
            if (!FBuscar.active() || FBuscar.isEmpty()) break;
            // Up to six field texts from the current row: the first is the result, and all are
            // joined with '|', so columns holding "A1" and "Mesa" give "A1" and "A1|Mesa".
            QStringList textos;
            for (int i = 0; i < BBuscar->Columns.Count() && textos.size() < 6; ++i)
                if (const fb::Field* f = BBuscar->Columns[i]->Field()) textos << f->asString();
            if (!textos.isEmpty()) registro_.Resultado = textos.first();
            registro_.ResultadoLinea = textos.join('|');
            break;
        }
        case vFecha: registro_.Resultado = TIBFunciones::FechaCorta(MCFecha->selectedDate()); break;
        case vCadenas:
            if (const QTableWidgetItem* i = SGCadenas->currentItem()) registro_.Resultado = i->text();
            break;
    }
    // A dialog not closed as accepted returns an empty result, whatever the variant found.
    if (result() != QDialog::Accepted) registro_.Resultado.clear();
    // The caller gets the whole record, including IndiceEleccion and ResultadoLinea.
    b = registro_;
}

// ---------------------------------------------------------------------------------------------
// Keys and focus: the dialog sees them before its controls.

bool THBuscar::Dentro(QWidget* contenedor, QWidget* w) const {
    // True for the container itself or any widget inside it; false when either is null.
    return contenedor && w && (w == contenedor || contenedor->isAncestorOf(w));
}

void THBuscar::showEvent(QShowEvent* e) {
    // The filter is installed application-wide only while the dialog is shown; hideEvent and the
    // destructor remove it.
    qApp->installEventFilter(this);
    QDialog::showEvent(e);
    MontaCabecera();
}

void THBuscar::hideEvent(QHideEvent* e) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(e);
}

bool THBuscar::eventFilter(QObject* obj, QEvent* e) {
    if (!obj->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(obj);
    // Events for widgets outside the dialog pass through untouched.
    if (!isAncestorOf(w)) return false;
    if (w == SGCadenas && variante_ == vCadenas) {
        if (e->type() == QEvent::FocusIn && SGCadenas->rowCount() > 0) {
            // Entering the strings table selects its first row, and leaving it clears the
            // selection.
            SGCadenas->setCurrentCell(0, 0);
            SGCadenas->selectRow(0);
        } else if (e->type() == QEvent::FocusOut) {
            SGCadenas->clearSelection();
        }
    }
    // The filter also sees key events as they pass up to parent widgets, so only the focused
    // widget's own event is handled here.
    if (e->type() != QEvent::KeyPress || w != QApplication::focusWidget()) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
        if (Dentro(CBuscar, w)) {
            registro_.Resultado.clear();
            reject();
        } else if (Dentro(EFecha, w) || Dentro(BOk, w)) {
            reject();
        } else {
            CBuscar->setFocus();
        }
        return true;
    }
    // Enter accepts only from the grid or the strings table; elsewhere the key goes on to the
    // focused control.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (Dentro(BBuscar, w) || Dentro(SGCadenas, w))) {
        accept();
        return true;
    }
    return false;
}
