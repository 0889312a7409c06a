/*
 * A page holding one purchase document's rabbit data: a grid of fields on top, the document's
 * lines below and totals at the foot. Carga reads the record, and Muestra copies it into the
 * fields. When a typed field is left, SaleCampo reads the fields back, runs ReglasConejos::Deriva
 * and shows the worked-out values. The line grid edits one row at a time: fila_ is the row being
 * typed (-1 for none) and nueva_ says whether it was never saved. MuestraLineas rebuilds the rows,
 * primarios_ and the totals from storage. mostrando_ is set while the page writes to fields or
 * cells itself, so those writes are not taken as user edits.
 */
#include "ClienteServidor/Facturacion/purchases/PaginaCunicultor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

const QString kImporte = QStringLiteral("###,###,##0.00");

// Zero shows as an empty text, both in the line cells and in the totals.
QString Numero(double v) { return v == 0 ? QString() : fb::formatNumber(v, kImporte); }

// A field of the record: where its value lives, and whether the user types it or the page works
// it out.
struct CampoConejo {
    const char* Nombre;
    const char* Etiqueta;
    TTipoPicture Picture;
    bool Tecleado;
    // At most one of Real and Entero is set. EObservaciones has neither and is read and written by
    // name.
    double TConejoCompras::*Real;
    qint32 TConejoCompras::*Entero;
};

using C = TConejoCompras;
// In the table's order, which is the page's.
const CampoConejo kCampos[] = {
    {"EPesoBruto", "PESO BRUTO", tpDecimal2, true, &C::PesoBruto, nullptr},
    {"EJaulas", "JAULAS", tpEntero, true, nullptr, &C::Jaulas},
    {"EConejos", "CONEJOS", tpEntero, true, nullptr, &C::Conejos},
    {"ETara", "TARA", tpDecimal2, false, &C::Tara, nullptr},
    {"EPesoNeto", "PESO NETO", tpDecimal2, false, &C::PesoNeto, nullptr},
    {"EPesoNeto1", "PESO NETO 1ª", tpDecimal2, false, &C::PesoNeto1, nullptr},
    {"EPesoCanal", "KGS. 1ª CANAL", tpDecimal2, true, &C::PesoCanal, nullptr},
    {"ERendimiento", "RENDIMIENTO", tpDecimal2, true, &C::Rendimiento, nullptr},
    {"ECanales", "CANALES", tpEntero, true, nullptr, &C::Canales},
    {"EPesoMedioCanal", "P.M. CANAL", tpDecimal2, false, &C::PesoMedioCanal, nullptr},
    {"EConejoCunicultor", "UNID. 2ª CUNIC", tpEntero, true, nullptr, &C::ConejoCunicultor},
    {"EConejoMatadero", "UNID. 2ª MATA.", tpEntero, true, nullptr, &C::ConejoMatadero},
    {"EPesoTotal2", "KGS. 2ª CANAL", tpDecimal2, true, &C::PesoTotal2, nullptr},
    {"EKilosCunicultor", "KGS. CUNINC.", tpDecimal2, false, &C::KilosCunicultor, nullptr},
    {"EKilosMatadero", "KGS. MATADE", tpDecimal2, false, &C::KilosMatadero, nullptr},
    {"EKilos1Venta", "KGS. 1ª VENTA", tpDecimal2, true, &C::Kilos1Venta, nullptr},
    {"ECanal1Venta", "CA. 1ª VENTA", tpDecimal2, true, &C::Canal1Venta, nullptr},
    {"EPNCCJA", "P.N.C. CAJA", tpDecimal2, true, &C::PNCCJA, nullptr},
    {"EPNGCJA", "P.N.G. CAJA", tpDecimal2, true, &C::PNGCJA, nullptr},
    {"EAbono", "ABONOS", tpEuros, true, &C::Abono, nullptr},
    {"EObservaciones", "Observaciones", tpSinPicture, true, nullptr, nullptr},
    {"EPesoNeto2", "PESO NETO 2ª", tpDecimal2, false, &C::PesoNeto2, nullptr},
    {"EDecomiso", "DECOMISO", tpEntero, false, nullptr, &C::Decomiso},
    {"EKilosGazapos", "KGS. GAZAPOS", tpDecimal2, true, &C::KilosGazapos, nullptr},
    {"EKilosGordos", "KGS. GORDOS", tpDecimal2, true, &C::KilosGordos, nullptr},
    {"EKilosHIgados", "KGS. HIGADOS", tpDecimal2, true, &C::KilosHigados, nullptr},
};

// There are four label-field pairs per row, so the 26 fields fill 7 rows, the last holding two.
// For example, index 5 goes to row 1, with its label in column 2 and its field in column 3.
constexpr int kParesPorFila = 4;

// Columns of the rabbit grid.
enum ColumnaConejo {
    cArticulo = 0,
    cDenominacion,
    cUnidades,
    cPrecio,
    cDescuento,
    cImporte,
    cRet,
    cConejos,
    cIva,
    cParada,
    cTexto
};

// Builds a read-only total box that cannot take focus, placed under its label in the given column
// of the foot grid.
QLineEdit* Total(QWidget* padre, QGridLayout* l, int columna, const char* nombre, const QString& titulo) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(90);
    l->addWidget(new QLabel(titulo, padre), 0, columna);
    l->addWidget(e, 1, columna);
    return e;
}

}  // namespace

PaginaCunicultor::PaginaCunicultor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PaginaCunicultor"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    int i = 0;
    for (const CampoConejo& k : kCampos) {
        auto* l = new QLabel(QString::fromUtf8(k.Etiqueta), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TIBEditGet* e = Pon(k.Nombre, k.Etiqueta, k.Picture, k.Tecleado);
        l->setBuddy(e);
        const int fila = i / kParesPorFila, columna = (i % kParesPorFila) * 2;
        g->addWidget(l, fila, columna);
        g->addWidget(e, fila, columna + 1);
        ++i;
    }
    Campo(QStringLiteral("EObservaciones"))->setMaxLength(50);
    // Only the field columns stretch; the label columns keep their natural width.
    for (int c = 0; c < kParesPorFila; ++c) g->setColumnStretch(c * 2 + 1, 1);
    raiz->addLayout(g);

    auto* botones = new QHBoxLayout;
    BGrabarConejo = new QPushButton(QStringLiteral("Grabar"), this);
    BGrabarConejo->setObjectName(QStringLiteral("BGrabarConejo"));
    BGrabarConejo->setAutoDefault(true);  // Enter on the button saves
    BCancelarConejo = new QPushButton(QStringLiteral("Cancelar"), this);
    BCancelarConejo->setObjectName(QStringLiteral("BCancelarConejo"));
    BCancelarConejo->setAutoDefault(true);
    botones->addStretch(1);
    botones->addWidget(BGrabarConejo);
    botones->addWidget(BCancelarConejo);
    raiz->addLayout(botones);
    connect(BGrabarConejo, &QPushButton::clicked, this, [this] { BGrabarConejoClick(); });
    connect(BCancelarConejo, &QPushButton::clicked, this, [this] { BCancelarConejoClick(); });

    BLinConejos = new QTableWidget(this);
    BLinConejos->setObjectName(QStringLiteral("BLinConejos"));
    const QStringList titulos{"Articulo", "Denominación", "Unid.", "Precio", "%Dto.", "Importe",
                              "Ret.",     "Conej.",       "Iva",   "*",      "Texto"};
    BLinConejos->setColumnCount(int(titulos.size()));
    BLinConejos->setHorizontalHeaderLabels(titulos);
    BLinConejos->setEditTriggers(QAbstractItemView::NoEditTriggers);  // until a document is shown
    BLinConejos->setSelectionBehavior(QAbstractItemView::SelectRows);
    BLinConejos->verticalHeader()->setDefaultSectionSize(22);
    BLinConejos->horizontalHeader()->setDefaultSectionSize(72);
    BLinConejos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    BLinConejos->setMinimumHeight(5 * 22 + 26);  // a whole document's lines at a glance
    raiz->addWidget(BLinConejos, 1);
    BLinConejos->setColumnHidden(cTexto, true);  // shown for a "$" article
    BLinConejos->setColumnWidth(cTexto, 180);
    // Key presses on the grid reach eventFilter, which turns Delete, Insert, Escape and Enter into
    // line commands.
    BLinConejos->installEventFilter(this);
    connect(BLinConejos, &QTableWidget::itemChanged, this, &PaginaCunicultor::CeldaCambiada);
    connect(BLinConejos, &QTableWidget::currentCellChanged, this, [this](int Fila) { FilaCambiada(Fila); });

    auto* pie = new QGridLayout;
    int c = 0;
    CImportes = Total(this, pie, c++, "CImportesConejo", QStringLiteral("Importes"));
    CDtoGeneral = Total(this, pie, c++, "CDtoGeneralConejo", QStringLiteral("Dto. General"));
    CBase = Total(this, pie, c++, "CBaseConejo", QStringLiteral("Base"));
    CIva = Total(this, pie, c++, "CIvaConejo", QStringLiteral("Iva"));
    CRetencion = Total(this, pie, c++, "CRetencionConejo", QStringLiteral("Retención"));
    CLiquido = Total(this, pie, c++, "CLiquidoConejo", QStringLiteral("Líquido"));
    CRetencionCunicultor = Total(this, pie, c++, "CRetencionCunicultor", QStringLiteral("Ret. Cunicultor"));
    raiz->addLayout(pie);
    setEnabled(false);  // until a document is shown
}

TIBEditGet* PaginaCunicultor::Pon(const char* Nombre, const char* Etiqueta, int Picture, bool Tecleado) {
    // Pon registers every field in campos_ under its object name. Typed fields mark the record
    // pending and run SaleCampo when left; worked-out fields are read-only and take the window
    // colour.
    auto* e = new TIBEditGet(this, TTipoPicture(Picture));
    e->setObjectName(QLatin1String(Nombre));
    e->setAccessibleName(QString::fromUtf8(Etiqueta));
    e->PermiteBlanco = true;
    // The width fits the widest amount the fields are expected to show, plus a margin.
    e->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")) + 16);
    if (Tecleado) {
        connect(e, &QLineEdit::textEdited, this, [this] {
            // textEdited fires only for user typing, and mostrando_ also guards it, so fields
            // filled by the page never mark the record pending.
            if (!mostrando_) pendiente_ = true;
        });
        e->OnExit = [this](QObject*) { SaleCampo(); };
    } else {
        // Worked out by the page: read-only, out of the tab order, and shown as such.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        e->setPalette(p);
    }
    campos_.insert(QLatin1String(Nombre), e);
    return e;
}

TIBEditGet* PaginaCunicultor::PrimerCampo() const { return Campo(QStringLiteral("EJaulas")); }

// A document of 0 or less gives an empty record and a disabled page. Above zero, the stored record
// is loaded, or a fresh one with the application's default yield when none is stored. c_,
// documento_ and the flags are assigned only after the read.
bool PaginaCunicultor::Carga(double Documento) {
    return shell::EjecutaComando(lcCompras, "CargaConejo", [&] {
        TConejoCompras c;
        c.Documento = Documento;
        if (Documento > 0) {
            if (std::optional<TConejoCompras> leido = ConejosCompras::DelPrograma().Lee(Documento))
                c = *leido;
            else
                c.Rendimiento = TAp().Rendimiento;  // a document made before the option: saved by "Grabar"
        }
        c_ = c;
        documento_ = Documento;
        pendiente_ = false;
        Muestra();
        MuestraLineas();
        setEnabled(Documento > 0);
        return true;
    });
}

// Only typed fields are copied into c_; worked-out members keep their values from the last Deriva
// or Carga. Integer fields are rounded, so 12.6 gives 13.
TConejoCompras PaginaCunicultor::Registro() {
    for (const CampoConejo& k : kCampos) {
        if (!k.Tecleado) continue;
        const TIBEditGet* e = Campo(QLatin1String(k.Nombre));
        if (k.Real) c_.*k.Real = e->Valor();
        if (k.Entero) c_.*k.Entero = qint32(qRound64(e->Valor()));
    }
    c_.Observaciones = Campo(QStringLiteral("EObservaciones"))->text().trimmed();
    c_.Documento = documento_;
    return c_;
}

void PaginaCunicultor::Muestra() {
    mostrando_ = true;
    for (const CampoConejo& k : kCampos) {
        TIBEditGet* e = Campo(QLatin1String(k.Nombre));
        if (k.Real) e->PonValor(c_.*k.Real);
        if (k.Entero) e->PonValor(c_.*k.Entero);
    }
    Campo(QStringLiteral("EObservaciones"))->setText(c_.Observaciones);
    mostrando_ = false;
}

void PaginaCunicultor::SaleCampo() {
    // With no document loaded there is nothing to derive.
    if (documento_ <= 0) return;
    Registro();
    // Every rule at once: the weights shown always follow from what is typed, whichever field
    // the user left last.
    ReglasConejos::Deriva(c_);
    mostrando_ = true;
    for (const CampoConejo& k : kCampos) {
        // Gross weight is typed, but the yield works it out.
        if (k.Tecleado && qstrcmp(k.Nombre, "EPesoBruto") != 0) continue;
        TIBEditGet* e = Campo(QLatin1String(k.Nombre));
        if (k.Real) e->PonValor(c_.*k.Real);
        if (k.Entero) e->PonValor(c_.*k.Entero);
    }
    mostrando_ = false;
}

bool PaginaCunicultor::BGrabarConejoClick() {
    if (documento_ <= 0) return false;
    // PermiteEdicion is optional. When it is set and refuses, nothing is saved.
    if (PermiteEdicion && !PermiteEdicion()) return false;
    SaleCampo();
    const double documento = documento_;
    const bool ok = shell::EjecutaComando(lcCompras, "GrabaConejo", [&] {
        ConejosCompras::DelPrograma().GrabaLineas(c_);
        pendiente_ = false;
        if (Grabado) Grabado(documento);
        MuestraLineas();
        return true;
    });
    if (!ok) return false;
    BLinConejos->setFocus();
    BLinConejos->setCurrentCell(0, 0);
    return true;
}

bool PaginaCunicultor::GrabaPendiente() {
    // An open line is saved first; if that fails, the record is not saved either.
    if (fila_ >= 0 && !GrabaLineaConejo()) return false;
    // With nothing pending, or no document, this returns true without saving.
    if (!pendiente_ || documento_ <= 0) return true;
    SaleCampo();
    return shell::EjecutaComando(lcCompras, "GrabaConejo", [&] {
        ConejosCompras::DelPrograma().Graba(c_);
        pendiente_ = false;
        return true;
    });
}

void PaginaCunicultor::BCancelarConejoClick() {
    // Only a pending record is reloaded from storage, but Cancelado is called either way.
    if (pendiente_) Carga(documento_);
    if (Cancelado) Cancelado();
}

bool PaginaCunicultor::BorraLineaConejo() {
    const int f = BLinConejos->currentRow();
    // primarios_ holds the stored key of each row shown. A row beyond it, such as an unsaved new
    // one, cannot be deleted.
    if (f < 0 || size_t(f) >= primarios_.size()) return false;
    if (PermiteEdicion && !PermiteEdicion()) return false;
    if (core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Esta Ud. seguro de Eliminar el Registro Seleccionado ... "),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return false;
    const double documento = documento_;
    const bool ok = shell::EjecutaComando(lcCompras, "BorraLineaConejo", [&] {
        DocumentosCompras::DelPrograma().BorraLinea(primarios_[size_t(f)]);
        if (Grabado) Grabado(documento);
        MuestraLineas();
        return true;
    });
    // The cursor stays on the same row index, or moves to the new last row if that index is gone.
    if (ok) BLinConejos->setCurrentCell(qMin(f, BLinConejos->rowCount() - 1), 0);
    return ok;
}

bool PaginaCunicultor::eventFilter(QObject* Objeto, QEvent* e) {
    if (Objeto == BLinConejos && e->type() == QEvent::KeyPress) {
        // Enter or Esc in an open cell editor only ends the cell (Qt ends it a moment later, and
        // the key goes on up to the grid): the line is saved or dropped by the next one.
        for (const QLineEdit* editor : BLinConejos->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return QWidget::eventFilter(Objeto, e);
        switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Delete:
                // Delete removes a saved line only when no line is being typed. The key is
                // consumed either way.
                if (fila_ < 0) BorraLineaConejo();
                return true;
            case Qt::Key_Insert: InsertaLineaConejo(); return true;
            case Qt::Key_Escape:
                // With no open line, Escape and Enter are passed on to the grid.
                if (fila_ < 0) return false;
                CancelaLineaConejo();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (fila_ < 0) return false;
                GrabaLineaConejo();
                return true;
            default: break;
        }
    }
    return QWidget::eventFilter(Objeto, e);
}

namespace {

// The cells the user may type: the article, units, price, carcasses and the text.
bool Tecleable(int Columna) {
    return Columna == cArticulo || Columna == cUnidades || Columna == cPrecio || Columna == cConejos ||
           Columna == cTexto;
}

}  // namespace

// Every cell of the row is rebuilt, and Celdas entries that are missing become empty. The shown
// text is also stored under UserRole, so GrabaLineaConejo can tell which cells the user changed.
void PaginaCunicultor::PonFila(int Fila, const QStringList& Celdas) {
    for (int c = 0; c < BLinConejos->columnCount(); ++c) {
        const QString texto = c < Celdas.size() ? Celdas[c] : QString();
        auto* i = new QTableWidgetItem(texto);
        i->setData(Qt::UserRole, texto);  // as shown: what the user changed is told apart
        // Only a "$" article's line takes a text: typed on another, it would be dropped.
        const bool conTexto = c == cTexto && Celdas.size() > cDenominacion &&
                              ReglasConejos::LlevaTexto(Celdas[cArticulo], Celdas[cDenominacion]);
        // Only the article, units, price, rabbits and text columns are editable. The text cell is
        // editable only when LlevaTexto accepts the row's article and description.
        if (!Tecleable(c) || (c == cTexto && !conTexto)) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        // The numeric columns, from units through VAT, are right-aligned.
        if (c >= cUnidades && c <= cIva) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        BLinConejos->setItem(Fila, c, i);
    }
}

bool PaginaCunicultor::InsertaLineaConejo() {
    if (documento_ <= 0) return false;
    // An open new line blocks a second insert. An open saved line is saved first, and a failed
    // save blocks the insert.
    if (fila_ >= 0 && (nueva_ || !GrabaLineaConejo())) return false;
    if (PermiteEdicion && !PermiteEdicion()) return false;
    {
        // mostrando_ stays true while the empty cells are created, so CeldaCambiada ignores them;
        // the rollback restores it at the end of the block.
        QScopedValueRollback<bool> mostrando(mostrando_, true);
        const int f = BLinConejos->rowCount();
        BLinConejos->insertRow(f);
        PonFila(f, {});
        fila_ = f;
        nueva_ = true;
    }
    BLinConejos->setFocus();
    // This runs once mostrando_ is false again; FilaCambiada sees that the row equals fila_ and
    // does nothing.
    BLinConejos->setCurrentCell(fila_, cArticulo);
    return true;
}

void PaginaCunicultor::CancelaLineaConejo() {
    if (fila_ < 0) return;
    const int f = fila_;
    // A new row is simply removed, while a saved row is reloaded from storage.
    if (nueva_) {
        QScopedValueRollback<bool> mostrando(mostrando_, true);
        BLinConejos->removeRow(f);
        fila_ = -1;
        nueva_ = false;
        // The text column goes again unless a saved line shows one.
        bool texto = false;
        for (int r = 0; r < BLinConejos->rowCount(); ++r)
            if (!BLinConejos->item(r, cTexto)->text().isEmpty()) texto = true;
        // The text column is hidden again unless a remaining row shows text.
        BLinConejos->setColumnHidden(cTexto, !texto);
        return;
    }
    // A saved line shows again what is stored.
    shell::EjecutaComando(lcCompras, "CancelaLineaConejo", [this] {
        MuestraLineas();
        return true;
    });
    // The cursor goes back to the same row index, limited to the rows now shown.
    BLinConejos->setCurrentCell(qMin(f, BLinConejos->rowCount() - 1), cArticulo);
}

void PaginaCunicultor::CeldaCambiada(QTableWidgetItem* i) {
    if (mostrando_) return;
    const int f = i->row();
    // With no line open, the edited row becomes the open line, but only if it is a saved row and
    // the edit guard allows it.
    if (fila_ < 0) {
        // The first change of a saved line: the document's edit guard first.
        if (size_t(f) >= primarios_.size()) return;
        // A refused edit is undone by reloading the grid from storage.
        if (PermiteEdicion && !PermiteEdicion()) {
            shell::EjecutaComando(lcCompras, "CancelaLineaConejo", [this] {
                MuestraLineas();
                return true;
            });
            return;
        }
        fila_ = f;
        nueva_ = false;
    }
    // Only a change to the open row's article cell starts the article lookup.
    if (f == fila_ && i->column() == cArticulo) ValidaArticuloTecleado();
}

void PaginaCunicultor::FilaCambiada(int Fila) {
    // Leaving a typed line saves it, as the grid posts its record; a refusal keeps the user on it.
    if (mostrando_ || fila_ < 0 || Fila == fila_) return;
    // If the save fails and the row is still open, the cursor goes back to it; mostrando_ keeps
    // that move from starting another save.
    const int volver = fila_;
    if (!GrabaLineaConejo() && fila_ >= 0) {
        QScopedValueRollback<bool> mostrando(mostrando_, true);
        BLinConejos->setCurrentCell(volver, cArticulo);
    }
}

void PaginaCunicultor::ValidaArticuloTecleado() {
    QTableWidgetItem* i = BLinConejos->item(fila_, cArticulo);
    // The code is trimmed and upper-cased before the lookup, and an empty cell is left alone.
    QString codigo = i->text().trimmed().toUpper();
    if (codigo.isEmpty()) return;
    const int f = fila_;
    shell::EjecutaComando(lcCompras, "ArticuloConejo", [&] {
        std::optional<TArticuloConejoTecleado> a = ConejosCompras::DelPrograma().ArticuloTecleado(documento_, codigo);
        // For an unknown code, AltaArticulo may create the article and set codigo to the saved
        // code, and the lookup is then repeated with it.
        if (!a && AltaArticulo && AltaArticulo(codigo))
            a = ConejosCompras::DelPrograma().ArticuloTecleado(documento_, codigo);
        if (!a) return false;  // the code stays as typed for the user to mend
        QScopedValueRollback<bool> mostrando(mostrando_, true);
        i->setText(a->Codigo);
        BLinConejos->item(f, cDenominacion)->setText(a->Denominacion);
        // An Abono article presets the units to -1.
        if (a->Abono) BLinConejos->item(f, cUnidades)->setText(QStringLiteral("-1"));
        QTableWidgetItem* t = BLinConejos->item(f, cTexto);
        // The text cell becomes editable only for an article that takes a text, and the column is
        // then shown. It is not hidden here when the new article takes none.
        t->setFlags(a->Texto ? t->flags() | Qt::ItemIsEditable : t->flags() & ~Qt::ItemIsEditable);
        if (a->Texto) BLinConejos->setColumnHidden(cTexto, false);
        return true;
    });
}

bool PaginaCunicultor::GrabaLineaConejo() {
    if (fila_ < 0) return false;
    const int f = fila_;
    const auto texto = [&](int c) { return BLinConejos->item(f, c)->text(); };
    // A saved line sends only the numbers changed, so that what the grid rounds for showing is
    // not written back.
    const auto numero = [&](int c) {
        const QTableWidgetItem* i = BLinConejos->item(f, c);
        if (nueva_) return i->text();
        // For example, a saved price shown as "1,50" and left alone sends an empty text, one
        // changed to "1,75" sends "1,75", and one cleared sends "0".
        if (i->text().trimmed() == i->data(Qt::UserRole).toString().trimmed()) return QString();
        return i->text().trimmed().isEmpty() ? QStringLiteral("0") : i->text();
    };
    TLineaConejo l;
    // Primario 0 marks a new line; a saved line sends its stored key.
    l.Primario = nueva_ ? 0 : primarios_[size_t(f)];
    l.Articulo = texto(cArticulo);
    l.Unidades = numero(cUnidades);
    l.Precio = numero(cPrecio);
    l.UnidadesA = numero(cConejos);
    l.Texto = texto(cTexto);
    const double documento = documento_;
    double primario = 0;
    const bool ok = shell::EjecutaComando(lcCompras, "GrabaLineaConejo", [&] {
        primario = ConejosCompras::DelPrograma().GrabaLineaTecleada(documento, l);
        return true;
    });
    if (!ok) return false;  // the row keeps what was typed
    fila_ = -1;
    nueva_ = false;
    // The reload is a separate command, so its failure does not undo a save that has already
    // succeeded.
    shell::EjecutaComando(lcCompras, "MuestraLineasConejo", [&] {
        if (Grabado) Grabado(documento);
        MuestraLineas();
        return true;
    });
    QScopedValueRollback<bool> mostrando(mostrando_, true);
    // The cursor follows the saved line by the key the save returned, which also finds a new line
    // wherever the reload placed it.
    for (size_t r = 0; r < primarios_.size(); ++r)
        if (primarios_[r] == primario) BLinConejos->setCurrentCell(int(r), cArticulo);
    BLinConejos->setFocus();
    return true;
}

void PaginaCunicultor::MuestraLineas() {
    // Any open line is dropped without saving.
    fila_ = -1;
    nueva_ = false;
    // Cells become editable only when there is a document.
    BLinConejos->setEditTriggers(documento_ > 0 ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                                      QAbstractItemView::EditKeyPressed
                                                : QAbstractItemView::NoEditTriggers);
    BLinConejos->setColumnHidden(cTexto, true);
    QScopedValueRollback<bool> mostrando(mostrando_, true);
    BLinConejos->setRowCount(0);
    primarios_.clear();
    TTotalesConejo t;
    if (documento_ > 0) {
        // Rows and primarios_ are filled together, so row r's key is primarios_[r].
        if (std::optional<TDocumentoCompras> d = DocumentosCompras::DelPrograma().Lee(TClaveCompras{documento_})) {
            for (const TLineaCompras& l : d->Lineas) {
                const int f = BLinConejos->rowCount();
                BLinConejos->insertRow(f);
                primarios_.push_back(l.Primario);
                // The rabbits column shows Cantidades[1], and the stop column is always blank.
                PonFila(f, {l.Articulo, l.Denominacion, Numero(l.Unidades), Numero(l.Precio), Numero(l.Descuento),
                            Numero(l.Importe), Numero(l.TantoRetencion), Numero(l.Cantidades[1]), Numero(l.Iva),
                            QString(), l.Texto});
                if (!l.Texto.isEmpty()) BLinConejos->setColumnHidden(cTexto, false);
            }
        }
        // Totals are read only when there is a document; otherwise the default-constructed totals
        // are shown.
        t = ConejosCompras::DelPrograma().Totales(documento_);
    }
    CImportes->setText(Numero(t.Importes));
    CDtoGeneral->setText(Numero(t.DtoGeneral1));
    CBase->setText(Numero(t.Base1));
    CIva->setText(Numero(t.Iva1));
    CRetencion->setText(Numero(t.Retencion));
    CLiquido->setText(Numero(t.Liquido));
    CRetencionCunicultor->setText(Numero(t.RetencionCunicultor));
}
