/*
 * Shows one purchase entry's receipts in a grid and saves corrections one row at a time.
 * CargaRecibosEntrada reads the receipts into recibos_, the cached copy, and PintaFila paints each
 * row from it. Typing marks a row in filaEditada_ through itemChanged. Leaving that row, pressing
 * Enter or closing calls BIntroduccionAlPost, which checks the typed cells, saves through
 * MantenimientoRecibosCompras and repaints the row. Esc instead repaints the row from the cache.
 * The pintando_ flag is set during every programmatic repaint or cell move, so those are not taken
 * for typing or for leaving a row.
 */
#include "ClienteServidor/Facturacion/purchases/THRECIBOSCOMPRAS.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>
#include <iterator>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"

namespace {

// Display format for the Importe column. kImporteIncorrecto is the one warning shown for a bad
// receipt number and a bad amount alike.
const QString kImporte = QStringLiteral("###,###,##0.00");
const QString kImporteIncorrecto = QStringLiteral("Importe Incorrecto ...");

// One grid column: the field name that Campos and Columna look up, the header title, whether the
// user may type in it, and the width in pixels. A column's position in kColumnas is its column
// index, and the valores array in PintaFila must follow the same order.
struct Col {
    const char* Campo;
    const char* Titulo;
    bool Editable;
    int Ancho;
};
constexpr Col kColumnas[] = {
    {"FACTURA", "Entrada", false, 70}, {"FECHAFRA", "Fecha", false, 70},     {"SUFACTURA", "SuFactura", true, 110},
    {"SUFECHA", "SuFecha", true, 70},  {"FORMAPAGO", "FP", false, 35},       {"MEDIOPAGO", "Medio Pago", false, 110},
    {"NUMERORECIBO", "N.", true, 35},  {"VENCIMIENTO", "Vto.", true, 70},    {"IMPORTE", "Importe", true, 90},
    {"SELISTA", "Lista", false, 40},   {"RECIBEDOCUMENTO", "DC", false, 35}, {"TESORERIA", "Tesorería", true, 90},
};

// Invalid and null dates show as an empty cell, which LeeFecha reads back as a null date.
QString Fecha(const QDate& d) { return d.isValid() ? FuncionesFechas::FechaCorta(d) : QString(); }

// A date as typed ("ddmmyy", "dd/mm/yy", "dd/mm/yyyy"); empty stays empty. False: not a date.
bool LeeFecha(const QString& texto, QDate& d) {
    const QString t = texto.trimmed();
    d = QDate();
    // An empty cell is accepted and leaves d null, so the user can clear a date.
    if (t.isEmpty()) return true;
    QString b = FuncionesFechas::PonBarrasFecha(t);
    // Only a ten-character text is parsed. An eight-character text is first passed to AmpliaAno,
    // and any other length is refused.
    if (b.size() == 8) b = FuncionesFechas::AmpliaAno(b);
    if (b.size() != 10) return false;
    d = QDate::fromString(b, QStringLiteral("dd/MM/yyyy"));
    return d.isValid();
}

}  // namespace

const QStringList& THRECIBOSCOMPRAS::Campos() {
    // Built once, on the first call. Columna returns -1 for a name that is not in the list.
    static const QStringList c = [] {
        QStringList l;
        for (const Col& x : kColumnas) l << QString::fromLatin1(x.Campo);
        return l;
    }();
    return c;
}

THRECIBOSCOMPRAS::THRECIBOSCOMPRAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HRecibosCompras"));
    setWindowTitle(QStringLiteral("Mantenimiento Rapido Recibos Compras"));
    PRecibosCompras = new QStackedWidget(this);
    PRecibosCompras->setObjectName(QStringLiteral("PRecibosCompras"));
    TIntroduccion = new QWidget;
    TIntroduccion->setObjectName(QStringLiteral("TIntroduccion"));
    PRecibosCompras->addWidget(TIntroduccion);
    BIntroduccion = new QTableWidget(TIntroduccion);
    BIntroduccion->setObjectName(QStringLiteral("BIntroduccion"));
    BIntroduccion->setColumnCount(int(std::size(kColumnas)));
    QStringList titulos;
    for (const Col& x : kColumnas) titulos << QString::fromUtf8(x.Titulo);
    BIntroduccion->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < int(std::size(kColumnas)); ++i) BIntroduccion->setColumnWidth(i, kColumnas[i].Ancho);
    BIntroduccion->verticalHeader()->setDefaultSectionSize(22);
    BIntroduccion->setSelectionBehavior(QAbstractItemView::SelectItems);
    BIntroduccion->setSelectionMode(QAbstractItemView::SingleSelection);
    BIntroduccion->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed);
    auto* l = new QVBoxLayout(TIntroduccion);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(BIntroduccion);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PRecibosCompras);
    resize(960, 320);

    // Key presses reach eventFilter before the table does, so the dialog can take over Esc and
    // Enter.
    BIntroduccion->installEventFilter(this);
    connect(BIntroduccion, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // Any change made outside a repaint marks its row as the one being edited.
        if (!pintando_) filaEditada_ = i->row();
    });
    connect(BIntroduccion, &QTableWidget::currentCellChanged, this, [this](int fila, int columna, int antes, int) {
        // Nothing happens during repaints, when no row is marked, or when the cursor moves within
        // the edited row.
        if (pintando_ || filaEditada_ < 0 || fila == filaEditada_) return;
        // Leaving a row posts it; refused, the user stays on it with the typing.
        if (!BIntroduccionAlPost()) {
            // Moving back fires this handler again, and pintando_ makes it return at once. The
            // user goes back to the old row but keeps the new column.
            pintando_ = true;
            BIntroduccion->setCurrentCell(antes, columna);
            pintando_ = false;
        }
    });
    FormCreate();
}

THRECIBOSCOMPRAS::~THRECIBOSCOMPRAS() = default;

void THRECIBOSCOMPRAS::FormCreate() { PRecibosCompras->setCurrentWidget(TIntroduccion); }

void THRECIBOSCOMPRAS::CargaRecibosEntrada(const QString& Entrada) {
    entrada_ = Entrada.trimmed();
    // Set before loading, so that showEvent does not load again from the receipts dataset.
    cargado_ = true;
    shell::EjecutaComando(lcCompras, "CargaRecibosEntrada", [this] {
        recibos_ = MantenimientoRecibosCompras::DelPrograma().Lee(entrada_);
        return true;
    });
    // Painting and the first cell move run with pintando_ set, so neither one marks a row or posts
    // it. Clearing filaEditada_ afterwards drops any edit left over from an earlier load.
    pintando_ = true;
    BIntroduccion->setRowCount(int(recibos_.size()));
    for (int f = 0; f < int(recibos_.size()); ++f) PintaFila(f);
    if (!recibos_.empty()) BIntroduccion->setCurrentCell(0, Columna(QStringLiteral("VENCIMIENTO")));
    pintando_ = false;
    filaEditada_ = -1;
}

void THRECIBOSCOMPRAS::PintaFila(int f) {
    // The flag is saved and restored rather than cleared, so when CargaRecibosEntrada or a post
    // calls this method, the caller's flag is left as it was.
    const bool antes = pintando_;
    pintando_ = true;
    const TReciboCompras& r = recibos_[size_t(f)];
    // A FormaPago of 0 shows as blank, while a NumeroRecibo of 0 shows as "0".
    const QString valores[] = {r.Factura,
                               Fecha(r.FechaFra),
                               r.SuFactura,
                               Fecha(r.SuFecha),
                               r.FormaPago ? QString::number(r.FormaPago) : QString(),
                               r.MedioPago,
                               QString::number(r.NumeroRecibo),
                               Fecha(r.Vencimiento),
                               fb::formatNumber(r.Importe, kImporte),
                               r.SeLista,
                               r.RecibeDocumento,
                               r.Tesoreria};
    for (int c = 0; c < int(std::size(kColumnas)); ++c) {
        // Each cell gets a new item, which replaces any text typed in that row.
        auto* i = new QTableWidgetItem(valores[c]);
        if (!kColumnas[c].Editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        if (c == Columna(QStringLiteral("IMPORTE")) || c == Columna(QStringLiteral("NUMERORECIBO")))
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        BIntroduccion->setItem(f, c, i);
    }
    pintando_ = antes;
}

bool THRECIBOSCOMPRAS::BIntroduccionAlPost() {
    const int f = filaEditada_;
    // With no marked row, or a marked row past the end of the cache, there is nothing to post and
    // the call counts as accepted.
    if (f < 0 || size_t(f) >= recibos_.size()) return true;
    const auto celda = [&](const char* campo) {
        const QTableWidgetItem* i = BIntroduccion->item(f, Columna(QLatin1String(campo)));
        return i ? i->text().trimmed() : QString();
    };
    // The method works on a copy, so a refused or failed save leaves the cached receipt unchanged.
    TReciboCompras r = recibos_[size_t(f)];
    // Only the first 30 characters of the supplier's invoice number are kept.
    r.SuFactura = celda("SUFACTURA").left(30);
    if (!LeeFecha(celda("SUFECHA"), r.SuFecha) || !LeeFecha(celda("VENCIMIENTO"), r.Vencimiento)) {
        core::mensaje(core::TipoMensaje::Aviso, FacturacionCompras::kFechaNoCorrecta);
        return false;
    }
    const QString numero = celda("NUMERORECIBO"), importe = celda("IMPORTE");
    if ((!numero.isEmpty() && !FuncionesTexto::EsNumero(numero)) ||
        (!importe.isEmpty() && !FuncionesTexto::EsNumero(importe))) {
        core::mensaje(core::TipoMensaje::Aviso, kImporteIncorrecto);
        return false;
    }
    // Empty number and amount cells are saved as 0.
    r.NumeroRecibo = numero.isEmpty() ? 0 : FuncionesTexto::TextoToEntero(numero);
    r.Importe = importe.isEmpty() ? 0 : FuncionesTexto::TextoToReal(importe);
    r.Tesoreria = celda("TESORERIA");
    // The cache, the edit mark and the repainted row change only after Graba has returned. Until
    // then the row stays marked, with the typed cells still in place.
    return shell::EjecutaComando(lcCompras, "BIntroduccionAlPost", [&] {
        MantenimientoRecibosCompras::DelPrograma().Graba(r);
        recibos_[size_t(f)] = r;
        filaEditada_ = -1;
        PintaFila(f);
        return true;
    });
}

void THRECIBOSCOMPRAS::CancelaEdicion() {
    const int f = filaEditada_;
    // The mark is cleared before the row is repainted from the cache, which throws away the typed
    // text.
    filaEditada_ = -1;
    if (f >= 0 && size_t(f) < recibos_.size()) PintaFila(f);
}

bool THRECIBOSCOMPRAS::BIntroduccionKeyDown(int Tecla) {
    if (Tecla == Qt::Key_Escape) {
        // With an edit pending, the first Esc only drops the edit; a second Esc reaches reject and
        // closes.
        if (EnEdicion())
            CancelaEdicion();
        else
            reject();
        return true;
    }
    if (Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter) {
        // Enter is consumed even when there is nothing to post.
        if (EnEdicion()) BIntroduccionAlPost();
        return true;
    }
    return false;
}

bool THRECIBOSCOMPRAS::eventFilter(QObject* Objeto, QEvent* e) {
    if (Objeto == BIntroduccion && e->type() == QEvent::KeyPress) {
        // An open cell editor ends its cell first; the row is posted or dropped by the next key.
        for (const QLineEdit* editor : BIntroduccion->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return QDialog::eventFilter(Objeto, e);
        // This is reached only when no cell editor is open.
        if (BIntroduccionKeyDown(static_cast<QKeyEvent*>(e)->key())) return true;
    }
    return QDialog::eventFilter(Objeto, e);
}

void THRECIBOSCOMPRAS::showEvent(QShowEvent* e) {
    // An opener that only opened the receipts dataset: its entry is the one shown.
    if (!cargado_) {
        const TIBDataGet& r = DMFactu().FRecibosTesoreria;
        // FACTURA is read only when the dataset is open and not empty. A null value leaves the
        // grid empty.
        const fb::Field* f = r.active() && !r.isEmpty() ? r.findField(QStringLiteral("FACTURA")) : nullptr;
        if (f && !f->isNull()) CargaRecibosEntrada(f->asString());
    }
    QDialog::showEvent(e);
    BIntroduccion->setFocus();
}

void THRECIBOSCOMPRAS::reject() {
    // Closing with a row typed saves it first; refused, the form stays open with the typing.
    if (EnEdicion() && !BIntroduccionAlPost()) return;
    QDialog::reject();
}

void RegistraTHRECIBOSCOMPRAS() {
    RegistroFormularios::instancia().RegistraForma<THRECIBOSCOMPRAS>(QStringLiteral("THRECIBOSCOMPRAS"));
}
