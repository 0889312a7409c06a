/*
 * Provides the purchase-document filter dialog, built on a stacked widget: a criteria page, a
 * results grid and an orders page. Prepara sets the period, the entry or note to locate on return,
 * and the result record; without one, the result goes to local_. Filtro gathers the typed bounds
 * and the combo choices, and Filtra turns them into document numbers stored in the result.
 * Procesar accepts with that list. Extracto reads each document into the grid, and the picked row
 * is then returned. Cerrar and Escape reject and ask the caller to locate the entry or note passed
 * to Prepara. Ctrl+B on the supplier and date fields opens a search through the replaceable
 * BuscaProveedor and AbreFecha.
 */
#include "ClienteServidor/Facturacion/purchases/THENTRADASFILTRO.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"

namespace {

// An invalid or null date is shown as an empty cell.
QString Fecha(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

}  // namespace

THENTRADASFILTRO::THENTRADASFILTRO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HEntradasFiltro"));
    setWindowTitle(QStringLiteral("Documentos Entrada Filtro"));
    auto* raiz = new QVBoxLayout(this);
    auto* banner = new QLabel(QStringLiteral("Filtrar Documentos Comrpas"), this);
    QFont f = banner->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    banner->setFont(f);
    raiz->addWidget(banner);
    PDocumentosFiltro = new QStackedWidget(this);
    PDocumentosFiltro->setObjectName(QStringLiteral("PDocumentosFiltro"));
    raiz->addWidget(PDocumentosFiltro, 1);

    TEntradas = new QWidget;
    TEntradas->setObjectName(QStringLiteral("TEntradas"));
    auto* g = new QGridLayout(TEntradas);
    g->addWidget(new QLabel(QStringLiteral(" Obligatorios "), TEntradas), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Desde"), TEntradas), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta"), TEntradas), 0, 2);
    int fila = 1;
    // Each call adds a labelled from/to pair on the grid row fila and then advances fila, which is
    // captured by reference, so the rows stack in call order. The label's buddy is the from-field.
    // A mask, when one is given, applies to both fields.
    const auto par = [&](const char* titulo, const char* d, const char* h, QLineEdit*& ed, QLineEdit*& eh,
                         const QString& mascara = QString()) {
        ed = new QLineEdit(TEntradas);
        ed->setObjectName(QString::fromLatin1(d));
        eh = new QLineEdit(TEntradas);
        eh->setObjectName(QString::fromLatin1(h));
        for (QLineEdit* e : {ed, eh})
            if (!mascara.isEmpty()) e->setInputMask(mascara);
        auto* t = new QLabel(QString::fromUtf8(titulo), TEntradas);
        t->setBuddy(ed);
        g->addWidget(t, fila, 0);
        g->addWidget(ed, fila, 1);
        g->addWidget(eh, fila, 2);
        ++fila;
    };
    par("Entradas", "EEntradaD", "EEntradaH", EEntradaD, EEntradaH);
    par("Albaranes", "EAlbaranD", "EAlbaranH", EAlbaranD, EAlbaranH);
    par("Su Factura", "ESuFacturaD", "ESuFacturaH", ESuFacturaD, ESuFacturaH);
    par("Su Albarán", "ESuAlbaranD", "ESuAlbaranH", ESuAlbaranD, ESuAlbaranH);
    par("Proveedor", "ECodigoD", "ECodigoH", ECodigoD, ECodigoH);
    par("Fecha Entrada", "EFechaEntradaD", "EFechaEntradaH", EFechaEntradaD, EFechaEntradaH);
    par("Fecha Albarán", "EFechaAlbaranD", "EFechaAlbaranH", EFechaAlbaranD, EFechaAlbaranH);
    par("Importes", "EImporteD", "EImporteH", EImporteD, EImporteH);
    // Entry and note bounds hold up to 6 characters, codes up to 11, and dates up to 8, as in
    // "05/03/24".
    for (QLineEdit* e : {EEntradaD, EEntradaH, EAlbaranD, EAlbaranH}) e->setMaxLength(6);
    for (QLineEdit* e : {ECodigoD, ECodigoH}) e->setMaxLength(11);
    for (QLineEdit* e : {EFechaEntradaD, EFechaEntradaH, EFechaAlbaranD, EFechaAlbaranH}) e->setMaxLength(8);
    for (QLineEdit* e : {ECodigoD, ECodigoH, EImporteD, EImporteH}) e->setAlignment(Qt::AlignRight);
    // What each field can hold, so that a slip is not taken for another bound.
    const auto valida = [this](std::initializer_list<QLineEdit*> campos, const char* patron) {
        for (QLineEdit* e : campos)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(patron)), e));
    };
    // Codes accept digits only, up to 11 of them, and an empty field stays valid.
    valida({ECodigoD, ECodigoH}, "\\d{0,11}");
    // Amounts accept an optional minus sign, up to 14 digits or dots, and an optional comma with
    // at most two decimals, as in "-1.234,50".
    valida({EImporteD, EImporteH}, "-?[\\d.]{0,14}(,\\d{0,2})?");
    // Dates accept only digits and slashes, up to 8 characters.
    valida({EFechaEntradaD, EFechaEntradaH, EFechaAlbaranD, EFechaAlbaranH}, "[\\d/]{0,8}");
    // Adds a labelled combo that starts on its first item, stacked on the next grid row like the
    // pairs above.
    const auto combo = [&](const char* nombre, const char* titulo, const QStringList& items) {
        auto* c = new QComboBox(TEntradas);
        c->setObjectName(QString::fromLatin1(nombre));
        c->addItems(items);
        c->setCurrentIndex(0);
        auto* t = new QLabel(QString::fromUtf8(titulo), TEntradas);
        t->setBuddy(c);
        g->addWidget(t, fila, 0);
        g->addWidget(c, fila, 1);
        ++fila;
        return c;
    };
    // "Todas" comes first, so each yes/no filter starts out matching every document.
    const QStringList marcas{QStringLiteral("Todas"), QStringLiteral("Si"), QStringLiteral("No")};
    COrden = combo("COrden", "Orden",
                   {QStringLiteral("Entrada"), QStringLiteral("Albarán"), QStringLiteral("Fecha Entrada"),
                    QStringLiteral("Fecha Albarán"), QStringLiteral("Código")});
    CPagada = combo("CPagada", "Pagadas", marcas);
    CContabilizada = combo("CContabilizada", "Contabilizadas", marcas);
    CCerrada = combo("CCerrada", "Cerradas", marcas);
    CListada = combo("CListada", "Listadas", marcas);
    auto* botones = new QHBoxLayout;
    FBProcesarEntrada = new QPushButton(QStringLiteral("Procesar"), TEntradas);
    FBProcesarEntrada->setObjectName(QStringLiteral("FBProcesarEntrada"));
    BExtractoEntrada = new QPushButton(QStringLiteral("Extracto"), TEntradas);
    BExtractoEntrada->setObjectName(QStringLiteral("BExtractoEntrada"));
    FBVolverEntrada = new QPushButton(QStringLiteral("&Cerrar"), TEntradas);
    FBVolverEntrada->setObjectName(QStringLiteral("FBVolverEntrada"));
    for (QPushButton* b : {FBProcesarEntrada, BExtractoEntrada, FBVolverEntrada}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    // The button row spans the three columns, and the empty row under it takes the spare height,
    // so the fields stay at the top.
    g->addLayout(botones, fila, 0, 1, 3);
    g->setRowStretch(fila + 1, 1);
    PDocumentosFiltro->addWidget(TEntradas);

    TFiltroEntradas = new QWidget;
    TFiltroEntradas->setObjectName(QStringLiteral("TFiltroEntradas"));
    auto* l = new QVBoxLayout(TFiltroEntradas);
    BFiltroEntradas = new QTableWidget(TFiltroEntradas);
    BFiltroEntradas->setObjectName(QStringLiteral("BFiltroEntradas"));
    const QStringList titulos{QStringLiteral("Albarán"),      QStringLiteral("Entrada"), QStringLiteral("Código"),
                              QStringLiteral("Denominación"), QStringLiteral("Fecha"),   QStringLiteral("Su Fecha"),
                              QStringLiteral("FP"),           QStringLiteral("Total")};
    BFiltroEntradas->setColumnCount(int(titulos.size()));
    BFiltroEntradas->setHorizontalHeaderLabels(titulos);
    BFiltroEntradas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BFiltroEntradas->setSelectionBehavior(QAbstractItemView::SelectRows);
    BFiltroEntradas->setSelectionMode(QAbstractItemView::SingleSelection);
    BFiltroEntradas->verticalHeader()->setDefaultSectionSize(22);
    // Column 3, the denomination, gets no width here because it stretches to fill the rest.
    for (const auto& [columna, ancho] : {std::pair{0, 70}, {1, 70}, {2, 70}, {4, 55}, {5, 70}, {6, 35}, {7, 90}})
        BFiltroEntradas->setColumnWidth(columna, ancho);
    BFiltroEntradas->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // The grid is filtered for Enter and Escape, and the six fields below for Ctrl+B.
    BFiltroEntradas->installEventFilter(this);
    for (QLineEdit* c : {ECodigoD, ECodigoH, EFechaEntradaD, EFechaEntradaH, EFechaAlbaranD, EFechaAlbaranH})
        c->installEventFilter(this);
    // These are the default search helpers. Both are public function members and can be swapped
    // for others.
    BuscaProveedor = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFecha = [this] {
        // Both environment dates are cleared before the picker opens, so a pick that sets nothing
        // leaves no earlier date for Busca to copy.
        Entorno().FechaBusqueda.clear();
        Entorno().FechaCompletaBusqueda.clear();
        THBUSCARFECHA picker(this);
        return picker.exec() == QDialog::Accepted;
    };
    l->addWidget(BFiltroEntradas);
    PDocumentosFiltro->addWidget(TFiltroEntradas);
    CreaPaginaPedidos();
    // The dialog always opens on the criteria page.
    PDocumentosFiltro->setCurrentWidget(TEntradas);

    connect(FBProcesarEntrada, &QPushButton::clicked, this, [this] { FBProcesarEntradaClick(); });
    connect(BExtractoEntrada, &QPushButton::clicked, this, [this] { BExtractoEntradaClick(); });
    connect(FBVolverEntrada, &QPushButton::clicked, this, [this] { FBVolverEntradaClick(); });
    // Enter in a from-amount copies it to the to-amount.
    connect(EImporteD, &QLineEdit::returnPressed, this, [this] {
        // Only a non-empty from-amount is copied, so a blank Enter leaves the to-amount alone.
        if (!EImporteD->text().trimmed().isEmpty()) EImporteH->setText(EImporteD->text());
    });
    // The result goes to local_ until Prepara names the caller's record.
    resultado_ = &local_;
    resize(720, 520);
}

void THENTRADASFILTRO::Prepara(const QString& Periodo, const QString& Entrada, const QString& Albaran,
                               TResultadoFiltroEntradas* Resultado) {
    periodo_ = Periodo;
    entrada_ = Entrada.trimmed();
    albaran_ = Albaran.trimmed();
    // A null Resultado sends the answers back to local_.
    resultado_ = Resultado ? Resultado : &local_;
}

TFiltroEntradasCompras THENTRADASFILTRO::Filtro() const {
    TFiltroEntradasCompras f;
    const auto t = [](const QLineEdit* e) { return e->text().trimmed(); };
    // Entry and note bounds are upper-cased; the other texts are passed trimmed but as typed.
    f.EntradaD = t(EEntradaD).toUpper();
    f.EntradaH = t(EEntradaH).toUpper();
    f.AlbaranD = t(EAlbaranD).toUpper();
    f.AlbaranH = t(EAlbaranH).toUpper();
    f.SuFacturaD = t(ESuFacturaD);
    f.SuFacturaH = t(ESuFacturaH);
    f.SuAlbaranD = t(ESuAlbaranD);
    f.SuAlbaranH = t(ESuAlbaranH);
    f.CodigoD = t(ECodigoD);
    f.CodigoH = t(ECodigoH);
    f.FechaEntradaD = t(EFechaEntradaD);
    f.FechaEntradaH = t(EFechaEntradaH);
    f.FechaAlbaranD = t(EFechaAlbaranD);
    f.FechaAlbaranH = t(EFechaAlbaranH);
    // A blank amount is passed as 0; any other text goes through TextoToReal.
    f.ImporteD = t(EImporteD).isEmpty() ? 0 : FuncionesTexto::TextoToReal(t(EImporteD));
    f.ImporteH = t(EImporteH).isEmpty() ? 0 : FuncionesTexto::TextoToReal(t(EImporteH));
    // The combos are passed as their shown text, such as "Todas" or "Fecha Entrada".
    f.Orden = COrden->currentText();
    f.Pagadas = CPagada->currentText();
    f.Contabilizadas = CContabilizada->currentText();
    f.Cerradas = CCerrada->currentText();
    f.Listadas = CListada->currentText();
    return f;
}

bool THENTRADASFILTRO::Filtra() {
    // Filtra returns what EjecutaComando returns. The command stores the numbers and resets
    // Elegido to 0, so no earlier pick survives a new filter.
    return shell::EjecutaComando(lcCompras, "Filtra", [this] {
        resultado_->Documentos =
            FiltroDocumentosCompras::Documentos(negocio::ModulosDelPrograma(),
                                                FiltroDocumentosCompras::Entradas(Filtro(), periodo_));
        resultado_->Elegido = 0;
        return true;
    });
}

bool THENTRADASFILTRO::FBProcesarEntradaClick() {
    // The dialog is accepted only when the filter ran, so the caller gets the new list.
    if (!Filtra()) return false;
    accept();
    return true;
}

bool THENTRADASFILTRO::BExtractoEntradaClick() {
    // The grid is built from the list that Filtra has just stored.
    if (!Filtra()) return false;
    return shell::EjecutaComando(lcCompras, "Extracto", [this] {
        // The grid, entradas_ and albaranes_ are cleared together and grow together, so row i
        // matches index i in both lists.
        BFiltroEntradas->setRowCount(0);
        entradas_.clear();
        albaranes_.clear();
        DocumentosCompras compras = DocumentosCompras::DelPrograma();
        for (double d : resultado_->Documentos) {
            const std::optional<TDocumentoCompras> doc = compras.Lee(TClaveCompras{d});
            if (!doc) continue;  // deleted by another workstation meanwhile
            const TCabeceraCompras& c = doc->Cabecera;
            // A four-character date gets a slash, so "0503" shows as "05/03"; any other length is
            // shown as stored.
            const QString fecha = c.FechaDocumento.size() == 4
                                      ? c.FechaDocumento.left(2) + QLatin1Char('/') + c.FechaDocumento.mid(2)
                                      : c.FechaDocumento;
            // A code or payment method of 0 is shown as an empty cell.
            const QStringList celdas{c.Albaran,
                                     c.Entrada,
                                     c.Codigo ? QString::number(c.Codigo) : QString(),
                                     c.Denominacion,
                                     fecha,
                                     Fecha(c.SuFecha),
                                     c.FormaPago ? QString::number(c.FormaPago) : QString(),
                                     fb::formatNumber(doc->Totales.Totales, QStringLiteral("###,##0.00"))};
            const int f = BFiltroEntradas->rowCount();
            BFiltroEntradas->insertRow(f);
            for (int i = 0; i < celdas.size(); ++i) {
                auto* item = new QTableWidgetItem(celdas[i]);
                // Columns 2, 6 and 7 hold numbers, so they are right-aligned.
                if (i == 2 || i == 6 || i == 7) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Each cell carries the document number, but EligeFila reads it from column 0.
                item->setData(Qt::UserRole, d);
                BFiltroEntradas->setItem(f, i, item);
            }
            entradas_.push_back(c.Entrada);
            albaranes_.push_back(c.Albaran);
        }
        PDocumentosFiltro->setCurrentWidget(TFiltroEntradas);
        // The first row is made current only when the grid has rows.
        if (BFiltroEntradas->rowCount() > 0) BFiltroEntradas->setCurrentCell(0, 0);
        BFiltroEntradas->setFocus();
        return true;
    });
}

void THENTRADASFILTRO::FBVolverEntradaClick() {
    // Asks the caller to locate the entry given to Prepara, or its note only when that entry is
    // empty, and then rejects.
    resultado_->Localiza = true;
    resultado_->EntradaLocalizar = entrada_;
    resultado_->AlbaranLocalizar = entrada_.isEmpty() ? albaran_ : QString();
    reject();
}

void THENTRADASFILTRO::EligeFila(int Fila) {
    const QTableWidgetItem* i = BFiltroEntradas->item(Fila, 0);
    // An empty grid or a current row of -1 has no item, so nothing is picked.
    if (!i) return;
    resultado_->Elegido = i->data(Qt::UserRole).toDouble();
    resultado_->Localiza = true;
    resultado_->EntradaLocalizar = entradas_[size_t(Fila)];
    // Uses the same rule as Cerrar: the note is used only when the row has no entry.
    resultado_->AlbaranLocalizar = entradas_[size_t(Fila)].isEmpty() ? albaranes_[size_t(Fila)] : QString();
    accept();
}

bool THENTRADASFILTRO::Busca(QLineEdit* Campo) {
    if (Campo == ECodigoD || Campo == ECodigoH) {
        return shell::EjecutaComando(lcCompras, "BuscarProveedor", [&] {
            PeticionBusqueda p;
            p.TipoBusqueda = 3;
            const std::optional<ResultadoBusqueda> r = BuscaProveedor ? BuscaProveedor(p) : std::nullopt;
            // The code comes from EnteroBusqueda, and when that is zero from ProveedorBusqueda. No
            // result or a zero code leaves both fields as they were.
            const qint32 codigo = r ? (r->EnteroBusqueda ? r->EnteroBusqueda : r->ProveedorBusqueda) : 0;
            if (!codigo) return true;
            // The from-code gives both bounds: one supplier is the usual filter.
            if (Campo == ECodigoD) ECodigoH->setText(QString::number(codigo));
            Campo->setText(QString::number(codigo));
            Campo->selectAll();
            return true;
        });
    }
    // The from-dates take the year, the to-dates only day and month.
    const bool conAno = Campo == EFechaEntradaD || Campo == EFechaAlbaranD;
    // Any other field opens no search and returns false.
    if (!conAno && Campo != EFechaEntradaH && Campo != EFechaAlbaranH) return false;
    return shell::EjecutaComando(lcCompras, "BuscarFecha", [&] {
        // With no picker set, or a cancelled pick, the field is left as it was and the command
        // still reports true.
        if (!AbreFecha || !AbreFecha()) return true;
        const QString f = conAno ? Entorno().FechaCompletaBusqueda : Entorno().FechaBusqueda;
        if (!f.isEmpty()) Campo->setText(f);
        return true;
    });
}

bool THENTRADASFILTRO::eventFilter(QObject* Objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Only Ctrl+B exactly, with no other modifier, on one of the six search fields is
        // consumed. Every other key goes on below.
        if (k->key() == Qt::Key_B && k->modifiers() == Qt::ControlModifier)
            for (QLineEdit* c : {ECodigoD, ECodigoH, EFechaEntradaD, EFechaEntradaH, EFechaAlbaranD, EFechaAlbaranH})
                if (Objeto == c) {
                    Busca(c);
                    return true;
                }
    }
    // Enter on the orders grid picks its current row, and Escape rejects. Both keys are consumed.
    if (Objeto == BFiltroPedidos && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EligePedido(BFiltroPedidos->currentRow());
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    if (Objeto == BFiltroEntradas && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // A current row of -1 reaches EligeFila, which returns without accepting.
            EligeFila(BFiltroEntradas->currentRow());
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            // The screen reloads from where its own numbers were left.
            reject();
            return true;
        }
    }
    // Every other event goes on to the dialog's own handling.
    return QDialog::eventFilter(Objeto, e);
}

void RegistraTHENTRADASFILTRO() {
    // The form registry creates the dialog by this class name.
    RegistroFormularios::instancia().RegistraForma<THENTRADASFILTRO>(QStringLiteral("THENTRADASFILTRO"));
}
