// Columns of the line grid by field name, its cell painting and its fitting into the parent.
#include "IBObjetos/ui/TIBGridGet.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <exception>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/ModeloGrid.h"
#include "IBObjetos/ui/RegistroUi.h"

namespace {

// True only when the trimmed text is "0" or "0," followed by one to six zeros. Other spellings,
// such as "0.00" or "-0,00", do not count as zero here.
bool EsCero(const QString& texto) {
    static const QStringList ceros{QStringLiteral("0"),       QStringLiteral("0,0"),    QStringLiteral("0,00"),
                                   QStringLiteral("0,000"),   QStringLiteral("0,0000"), QStringLiteral("0,00000"),
                                   QStringLiteral("0,000000")};
    return ceros.contains(texto.trimmed());
}

bool EsEntero(fb::FieldType tipo) {
    return tipo == fb::FieldType::Integer || tipo == fb::FieldType::SmallInt || tipo == fb::FieldType::BigInt;
}

}  // namespace

// Chooses how a non-text cell is drawn. String is always Normal, and a zero text is Vacia. With
// rojoNegativo, a negative integer type gives RojoDerecha and a negative Float gives Rojo. Any
// other case stays Normal. Example: Integer "-5" with rojoNegativo gives RojoDerecha, while Float
// "0,00" gives Vacia whatever rojoNegativo is.
TPintadoCelda DecisionPintaCelda(fb::FieldType tipo, const QString& texto, bool rojoNegativo) {
    // Texts are shown as they are: a code "0" is a value, not an empty amount.
    if (tipo == fb::FieldType::String) return TPintadoCelda::Normal;
    if (EsCero(texto)) return TPintadoCelda::Vacia;
    // The text is converted to a number only when the red option is on.
    if (rojoNegativo && TIBFunciones::TextoToReal(texto) < 0) {
        if (EsEntero(tipo)) return TPintadoCelda::RojoDerecha;
        if (tipo == fb::FieldType::Float) return TPintadoCelda::Rojo;
    }
    return TPintadoCelda::Normal;
}

// Computes the grid's left edge, width and height, and at most one widened column. Example: parent
// 800 wide, visible widths 100, 200 and 150, with the second column named. Then total =
// 15+102+202+152 = 471, left is 0, width is 798, and the named column becomes 200+800-471-10 =
// 519.
TResultadoAjuste CalculaAjusteTamano(const TDatosAjuste& d) {
    TResultadoAjuste r;
    r.izquierda = d.izquierda;
    r.ancho = d.ancho;
    r.alto = d.alto;
    // With visible siblings, the height fills the parent less their heights and 2 pixels.
    if (d.altoOtros != 0) r.alto = d.altoPadre - d.altoOtros - 2;

    // 15 starts the total, and each visible column adds its width plus 2.
    int total = 15;
    int ajuste = -1;
    const QString buscada = d.columnaAjuste.toUpper();
    for (int i = 0; i < static_cast<int>(d.columnas.size()); ++i) {
        const auto& c = d.columnas[static_cast<size_t>(i)];
        if (!c.visible) continue;
        total += c.ancho + 2;
        // Hidden columns never match. When several visible columns match, the last one wins.
        if (!buscada.isEmpty() && c.campo.toUpper() == buscada) ajuste = i;
    }
    // The first column never widens: the grid is then centred as if none had been named.
    if (ajuste == 0) ajuste = -1;

    // A copy of the widths, so that the height check below sees the widened column.
    std::vector<int> anchos;
    for (const auto& c : d.columnas) anchos.push_back(c.ancho);
    if (ajuste > 0) {
        r.izquierda = 0;
        r.ancho = d.anchoPadre - 2;
        // When the columns do not fit, the grid still fills the parent but no column widens.
        // columnaAncha then keeps the value the result starts with.
        if (total < d.anchoPadre) {
            r.columnaAncha = ajuste;
            r.anchoColumna = anchos[static_cast<size_t>(ajuste)] + d.anchoPadre - total - 10;
            anchos[static_cast<size_t>(ajuste)] = r.anchoColumna;
        }
    } else {
        r.ancho = total + 30;
        // Centred on the screen, not the parent. Example: total 471 on a 1920 screen gives width
        // 501 and left 960-235-20 = 705.
        r.izquierda = d.anchoPantalla / 2 - total / 2 - 20;
    }

    // A left edge at or below zero becomes 2. A width past the parent becomes the parent's width
    // less 5.
    if (r.izquierda <= 0) r.izquierda = 2;
    if (r.ancho > d.anchoPadre) r.ancho = d.anchoPadre - 5;

    // A height under 100 is set to 48, and to 60 when 11 plus the visible widths (each plus 2)
    // reach the width.
    if (r.alto < 100) {
        r.ancho += 5;
        r.alto = 48;
        int ocupado = 11;
        for (size_t i = 0; i < d.columnas.size(); ++i)
            if (d.columnas[i].visible) ocupado += anchos[i] + 2;
        if (ocupado >= r.ancho) r.alto = 60;
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// Columns by field name

namespace {

// Compares field names without regard to case. A null column never matches.
bool MismoCampo(const TColumn* c, const QString& campo) {
    return c && c->FieldName.compare(campo, Qt::CaseInsensitive) == 0;
}

// Titles are compared upper-cased.
bool MismoTitulo(const TColumn* c, const QString& titulo) {
    return c && c->Title.Caption.toUpper() == titulo.toUpper();
}

}  // namespace

// Returns the first column of the field, or -1. Items(-1) gives null, which the callers below rely
// on.
int TIBGridGet::IndiceColumna(const QString& campo) const {
    for (int i = 0; i < Columns.Count(); ++i)
        if (MismoCampo(Columns[i], campo)) return i;
    return -1;
}

bool TIBGridGet::EsColumnaVisible(const QString& campo) const {
    const TColumn* c = Columns.Items(IndiceColumna(campo));
    return c && c->Visible();
}

void TIBGridGet::MuestraColumna(const QString& campo) {
    if (TColumn* c = Columns.Items(IndiceColumna(campo))) c->SetVisible(true);
}

// Unlike MuestraColumna, this also repaints the viewport.
void TIBGridGet::OcultaColumna(const QString& campo) {
    if (TColumn* c = Columns.Items(IndiceColumna(campo))) {
        c->SetVisible(false);
        viewport()->update();
    }
}

// Shows every column of the field, not just the first. A width of 0 keeps the current width. The
// format lists are emptied and rebuilt by MontaFormatosColumna.
void TIBGridGet::MuestraColumnaAncho(const QString& campo, quint16 ancho) {
    if (Columns.Count() == 0) return;
    FormatosColumna.clear();
    CamposColumna.clear();
    for (const auto& c : Columns) {
        if (!MismoCampo(c.get(), campo)) continue;
        c->SetVisible(true);
        if (ancho != 0) c->SetWidth(ancho);
    }
    viewport()->update();
    MontaFormatosColumna();
}

// Hides the dataset field rather than the column. A column reads as hidden when its field is
// hidden, so RefrescaColumnas then takes it out of the view.
void TIBGridGet::OcultaCampo(const QString& campo) {
    if (Columns.Count() == 0) return;
    FormatosColumna.clear();
    CamposColumna.clear();
    if (fb::DataSet* ds = DataSet()) {
        const QString buscado = campo.toLower();
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (ds->field(i).name().toLower() == buscado) ds->field(i).visible = false;
    }
    RefrescaColumnas();
    viewport()->update();
    MontaFormatosColumna();
}

namespace {

// Keeps both format lists aligned with column positions after a delete. While FormatosColumna is
// empty, neither list is touched.
void QuitaFormato(QStringList& formatos, QStringList& campos, int i) {
    if (formatos.isEmpty()) return;
    if (i < formatos.size()) formatos.removeAt(i);
    if (i < campos.size()) campos.removeAt(i);
}

}  // namespace

// Deletes only the first column of that field.
void TIBGridGet::BorraColumna(const QString& campo) {
    const int i = IndiceColumna(campo);
    if (i < 0) return;
    Columns.Delete(i);
    QuitaFormato(FormatosColumna, CamposColumna, i);
}

void TIBGridGet::BorraColumnaTitulo(const QString& titulo) {
    for (int i = 0; i < Columns.Count(); ++i)
        if (MismoTitulo(Columns[i], titulo)) {
            Columns.Delete(i);
            QuitaFormato(FormatosColumna, CamposColumna, i);
            return;
        }
}

// Unlike BorraColumnaTitulo, the loop does not stop, so the last column with that title is
// selected.
void TIBGridGet::SeleccionaColumnaTitulo(const QString& titulo) {
    int hallada = -1;
    for (int i = 0; i < Columns.Count(); ++i)
        if (MismoTitulo(Columns[i], titulo)) hallada = i;
    if (hallada >= 0) SetSelectedIndex(hallada);
}

// A field with no column changes neither the selection nor AvanzaColumna.
void TIBGridGet::SeleccionaCampo(const QString& campo) {
    const int i = IndiceColumna(campo);
    if (i < 0) return;
    SetSelectedIndex(i);
    AvanzaColumna = false;
}

// Retitles every column of the field. The view is refreshed only when at least one column changed.
void TIBGridGet::PonTituloColumna(const QString& campo, const QString& titulo) {
    bool cambiado = false;
    for (const auto& c : Columns)
        if (MismoCampo(c.get(), campo)) {
            c->Title.Caption = titulo;
            cambiado = true;
        }
    if (cambiado) RefrescaColumnas();
}

// The index is the column's position, which is also its place in ValoresFila.
void TIBGridGet::PonValorGuardado(const QString& campo, const QString& valor) {
    const int i = IndiceColumna(campo);
    // A line the grid did not start has no saved values to replace.
    if (i >= 0 && i < ValoresFila.size()) ValoresFila[i] = valor;
}

// Valid is true only when the field's edit text is in the pick list. Without a field, the empty
// string is looked up instead.
void TIBGridGet::ValidaListaColumna() {
    const TColumn* c = SelectedColumn();
    if (!c) return;
    const fb::Field* f = c->Field();
    Valid = c->PickList.contains(f ? f->editText() : QString());
}

// ModoConsulta runs whenever there is a dataset, even one that is not a TIBDataGet. With columns,
// those whose field DatosCampo does not know are skipped, and a "." caption becomes the label.
// Without columns, one is added for each IBCamposGet entry until the first empty name.
// RefrescaColumnas runs even after a caught error.
void TIBGridGet::TitulosAlCargar() {
    fb::DataSet* ds = DataSet();
    if (!ds) return;
    ModoConsulta();
    TIBDataGet* dg = DataGet();
    if (!dg) return;
    // Each title is centred and drawn in the grid's font, plain at 10 points.
    auto titulo = [this](TColumnTitle& t) {
        t.Alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        QFont f = font();
        f.setBold(false);
        f.setItalic(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
        f.setPointSize(10);
        t.Font = f;
    };
    try {
        if (Columns.Count() > 0) {
            for (const auto& c : Columns) {
                TDatosCampo datos;
                dg->DatosCampo(c->FieldName, datos);
                if (datos.NombreCampo.isEmpty()) continue;
                if (c->Title.Caption == QLatin1String(".")) c->Title.Caption = datos.Etiqueta;
                titulo(c->Title);
            }
        } else {
            for (int i = 0; i < dg->IBCamposGet.Count(); ++i) {
                const TIBCampoGet& d = dg->IBCamposGet[i];
                if (d.NombreCampo.isEmpty()) break;
                TColumn* c = Columns.Add();
                c->FieldName = d.NombreCampo;
                if (!d.Etiqueta().isEmpty()) c->Title.Caption = d.Etiqueta();
                titulo(c->Title);
            }
        }
    } catch (...) {
        // A title that cannot be set leaves the column as the form built it.
        qCWarning(lcUi) << "No se pudieron poner los títulos de las columnas:" << core::TextoExcepcionActual();
    }
    RefrescaColumnas();
}

// ---------------------------------------------------------------------------------------------
// Painting

void TIBGridGet::PintaCelda(QObject* Sender, QPainter* Canvas, const QRect& Rect, int DataCol, TColumn* Column,
                            const QStyleOptionViewItem& State) {
    // The drawing that forms call from their OnDrawColumnCell, and that the grid uses when no
    // handler is assigned.
    Q_UNUSED(Sender);
    Q_UNUSED(DataCol);
    if (!Column || !Column->Visible()) return;
    const fb::Field* f = Column->Field();
    if (!f) return;
    try {
        QStyleOptionViewItem o(State);
        o.rect = Rect;
        // When State carries no display text but has a valid index, the delegate's Prepara runs on
        // the copy first.
        if (!(o.features & QStyleOptionViewItem::HasDisplay) && State.index.isValid())
            delegado_->Prepara(&o, State.index);
        // Text fields and columns with a blank field name go straight to the default drawing.
        if (!Column->FieldName.trimmed().isEmpty() && f->type() != fb::FieldType::String) {
            // The row being painted, which need not be the dataset's current one.
            const QString texto = State.index.isValid()
                                      ? f->textOf(modelo_->Valor(State.index.row(), State.index.column()), false)
                                      : f->editText();
            switch (DecisionPintaCelda(f->type(), texto, RojoNegativo)) {
                case TPintadoCelda::Vacia:
                    o.text.clear();
                    // A zero amount draws only the cell's background.
                    style()->drawControl(QStyle::CE_ItemViewItem, &o, Canvas, this);
                    return;
                case TPintadoCelda::RojoDerecha: {
                    o.text.clear();
                    style()->drawControl(QStyle::CE_ItemViewItem, &o, Canvas, this);
                    Canvas->save();
                    Canvas->setFont(o.font);
                    Canvas->setPen(Qt::red);
                    const QFontMetrics fm(o.font);
                    const int ancho = fm.horizontalAdvance(texto);
                    // The text is drawn right-aligned, 2 pixels inside the right edge and 2 below
                    // the top.
                    const QRect donde(Rect.x() + Rect.width() - 2 - ancho, Rect.y() + 2, ancho, fm.height());
                    Canvas->drawText(donde, Qt::AlignLeft | Qt::AlignTop, texto);
                    Canvas->restore();
                    return;
                }
                case TPintadoCelda::Rojo:
                    // Red in both plain and selected rows, then the default drawing.
                    o.palette.setColor(QPalette::Text, Qt::red);
                    o.palette.setColor(QPalette::HighlightedText, Qt::red);
                    break;
                case TPintadoCelda::Normal: break;
            }
        }
        DibujoDefectoCelda(Canvas, o, State.index);
    } catch (const std::exception& e) {
        qCWarning(lcUi, "No se pudo pintar %s: %s", qUtf8Printable(f->name()), e.what());
        core::mensaje(core::TipoMensaje::Informacion, f->name());
    }
}

// ---------------------------------------------------------------------------------------------
// Fitting into the parent

void TIBGridGet::AjustaTamano() {
    QWidget* padre = parentWidget();
    if (!padre) return;
    TDatosAjuste d;
    // Sums the heights of the parent's visible direct children, leaving out this grid and any
    // separate windows.
    for (QWidget* w : padre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != this && !w->isWindow() && w->isVisibleTo(padre)) d.altoOtros += w->height();
    d.altoPadre = padre->height();
    d.anchoPadre = padre->width();
    // Falls back to the primary screen, and to a width of 0 without any screen.
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    d.anchoPantalla = pantalla ? pantalla->geometry().width() : 0;
    d.columnaAjuste = ColumnaAjuste;
    d.izquierda = x();
    d.ancho = width();
    d.alto = height();
    for (const auto& c : Columns) d.columnas.push_back({c->FieldName, c->Width(), c->Visible()});

    const TResultadoAjuste r = CalculaAjusteTamano(d);
    // Items gives null for an out-of-range index, so no column changes when none was widened.
    if (TColumn* c = Columns.Items(r.columnaAncha)) c->SetWidth(r.anchoColumna);
    // Only the left edge, width and height change. The top stays where it was.
    setGeometry(r.izquierda, y(), r.ancho, r.alto);
    viewport()->update();

    // A plain panel around the grid follows its height.
    const QByteArray clase = padre->metaObject()->className();
    // Only a parent whose class is exactly QFrame, or whose class name ends in "Panel", is resized
    // to the grid's height plus 10.
    if (clase == "QFrame" || clase.endsWith("Panel")) padre->resize(padre->width(), r.alto + 10);
}
