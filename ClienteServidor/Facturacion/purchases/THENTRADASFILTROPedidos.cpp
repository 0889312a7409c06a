// The orders page of the purchase documents filter: ranges of order numbers, suppliers, dates and
// amounts and the served state; "Procesar" hands the orders found to the purchase-order screen,
// "Extracto" lists them here to pick one with Enter, "Cerrar" hands back the current order number.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/negocio/compras/PedidosCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THENTRADASFILTRO.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/FieldFormat.h"

// Builds two pages and adds them to PDocumentosFiltro, which must already exist: the form TPedidos
// and the extract TFiltroPedidos. The page's members start as nullptr, and PreparaPedidos,
// FiltroPedidos and the handlers use them without checks, so this must run first.
void THENTRADASFILTRO::CreaPaginaPedidos() {
    TPedidos = new QWidget;
    TPedidos->setObjectName(QStringLiteral("TPedidos"));
    auto* g = new QGridLayout(TPedidos);
    g->addWidget(new QLabel(QStringLiteral(" Obligatorios "), TPedidos), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Desde"), TPedidos), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta"), TPedidos), 0, 2);
    // Row 0 holds the headings, and each par or combo call takes the next row. The five pairs fill
    // rows 1–5 and the two combos rows 6–7, so the buttons land in row 8 and the stretch in row 9.
    int fila = 1;
    // Creates a from/to pair and writes the new edits into the members passed by reference. A null
    // patron leaves both edits without a validator, and the label's buddy is the "from" edit.
    const auto par = [&](const char* titulo, const char* d, const char* h, QLineEdit*& ed, QLineEdit*& eh,
                         const char* patron) {
        ed = new QLineEdit(TPedidos);
        ed->setObjectName(QString::fromLatin1(d));
        eh = new QLineEdit(TPedidos);
        eh->setObjectName(QString::fromLatin1(h));
        for (QLineEdit* e : {ed, eh})
            if (patron) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(patron)), e));
        auto* t = new QLabel(QString::fromUtf8(titulo), TPedidos);
        t->setBuddy(ed);
        g->addWidget(t, fila, 0);
        g->addWidget(ed, fila, 1);
        g->addWidget(eh, fila, 2);
        ++fila;
    };
    par("Pedidos", "EPedidoD", "EPedidoH", EPedidoD, EPedidoH, nullptr);
    par("Proveedor", "ECodigoPedidoD", "ECodigoPedidoH", ECodigoPedidoD, ECodigoPedidoH, "\\d{0,11}");
    par("Fecha", "EFechaPedidoD", "EFechaPedidoH", EFechaPedidoD, EFechaPedidoH, "[\\d/]{0,8}");
    par("Fecha Entrega", "EFechaEntregaD", "EFechaEntregaH", EFechaEntregaD, EFechaEntregaH, "[\\d/]{0,8}");
    // Takes an optional minus, up to 14 digits or dots, then an optional comma with at most two
    // decimals. "-1.234,50" fits, while a third decimal digit is refused.
    par("Importes", "EImportePedidoD", "EImportePedidoH", EImportePedidoD, EImportePedidoH,
        "-?[\\d.]{0,14}(,\\d{0,2})?");
    // Order numbers have no validator, so any characters pass up to 6; FiltroPedidos uppercases
    // them.
    for (QLineEdit* e : {EPedidoD, EPedidoH}) e->setMaxLength(6);
    const auto combo = [&](const char* nombre, const char* titulo, const QStringList& items) {
        auto* c = new QComboBox(TPedidos);
        c->setObjectName(QString::fromLatin1(nombre));
        c->addItems(items);
        auto* t = new QLabel(QString::fromUtf8(titulo), TPedidos);
        t->setBuddy(c);
        g->addWidget(t, fila, 0);
        g->addWidget(c, fila, 1);
        ++fila;
        return c;
    };
    // FiltroPedidos passes the combo's current text as Orden and Estado, so these item texts are
    // the values the filter receives.
    COrdenPedido = combo("COrdenPedido", "Orden",
                         {QStringLiteral("Pedido"), QStringLiteral("Fecha"), QStringLiteral("Fecha Entrega"),
                          QStringLiteral("Código")});
    CEstadoPedido = combo("CEstadoPedido", "Estado",
                          {QStringLiteral("Todos"), QStringLiteral("Pendientes"), QStringLiteral("Servidos")});
    auto* botones = new QHBoxLayout;
    FBProcesarPedidos = new QPushButton(QStringLiteral("Procesar"), TPedidos);
    FBProcesarPedidos->setObjectName(QStringLiteral("FBProcesarPedidos"));
    FBExtractoPedidos = new QPushButton(QStringLiteral("Extracto"), TPedidos);
    FBExtractoPedidos->setObjectName(QStringLiteral("FBExtractoPedidos"));
    FBVolverPedidos = new QPushButton(QStringLiteral("&Cerrar"), TPedidos);
    FBVolverPedidos->setObjectName(QStringLiteral("FBVolverPedidos"));
    for (QPushButton* b : {FBProcesarPedidos, FBExtractoPedidos, FBVolverPedidos}) {
        // In a QDialog a push button is auto-default, and Enter in a line edit would click it.
        // Turning that off keeps Enter in the fields, as in the amount's returnPressed below.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    g->addLayout(botones, fila, 0, 1, 3);
    g->setRowStretch(fila + 1, 1);
    PDocumentosFiltro->addWidget(TPedidos);

    TFiltroPedidos = new QWidget;
    TFiltroPedidos->setObjectName(QStringLiteral("TFiltroPedidos"));
    auto* l = new QVBoxLayout(TFiltroPedidos);
    BFiltroPedidos = new QTableWidget(TFiltroPedidos);
    BFiltroPedidos->setObjectName(QStringLiteral("BFiltroPedidos"));
    const QStringList titulos{QStringLiteral("Pedido"), QStringLiteral("Fecha"),        QStringLiteral("Fecha Entr."),
                              QStringLiteral("Código"), QStringLiteral("Denominación"), QStringLiteral("Total")};
    BFiltroPedidos->setColumnCount(int(titulos.size()));
    BFiltroPedidos->setHorizontalHeaderLabels(titulos);
    BFiltroPedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BFiltroPedidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    BFiltroPedidos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Column 4, the supplier name, takes the spare width.
    BFiltroPedidos->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    // The extract's key events pass through this dialog's eventFilter.
    BFiltroPedidos->installEventFilter(this);
    l->addWidget(BFiltroPedidos);
    PDocumentosFiltro->addWidget(TFiltroPedidos);

    connect(FBProcesarPedidos, &QPushButton::clicked, this, [this] { FBProcesarPedidosClick(); });
    connect(FBExtractoPedidos, &QPushButton::clicked, this, [this] { FBExtractoPedidosClick(); });
    connect(FBVolverPedidos, &QPushButton::clicked, this, [this] { FBVolverPedidosClick(); });
    // Enter on a non-blank "from" amount copies it into "to", so one typed amount searches that
    // exact amount. A blank "from" leaves "to" as it is.
    connect(EImportePedidoD, &QLineEdit::returnPressed, this, [this] {
        if (!EImportePedidoD->text().trimmed().isEmpty()) EImportePedidoH->setText(EImportePedidoD->text());
    });
}

// With a null Resultado the answers go to local_, so every handler can write through resultado_
// without a check. entrada_ is reused to hold the current order number.
void THENTRADASFILTRO::PreparaPedidos(const QString& Periodo, const QString& Pedido,
                                      TResultadoFiltroEntradas* Resultado) {
    periodo_ = Periodo;
    entrada_ = Pedido.trimmed();  // the current order, handed back by "Cerrar"
    resultado_ = Resultado ? Resultado : &local_;
    PDocumentosFiltro->setCurrentWidget(TPedidos);
    EPedidoD->setFocus();
}

// All texts are trimmed and order numbers uppercased. Dates pass on as text, unparsed, and a blank
// amount becomes 0.
TFiltroPedidosCompras THENTRADASFILTRO::FiltroPedidos() const {
    const auto t = [](const QLineEdit* e) { return e->text().trimmed(); };
    TFiltroPedidosCompras f;
    f.PedidoD = t(EPedidoD).toUpper();
    f.PedidoH = t(EPedidoH).toUpper();
    f.CodigoD = t(ECodigoPedidoD);
    f.CodigoH = t(ECodigoPedidoH);
    f.FechaPedidoD = t(EFechaPedidoD);
    f.FechaPedidoH = t(EFechaPedidoH);
    f.FechaEntregaD = t(EFechaEntregaD);
    f.FechaEntregaH = t(EFechaEntregaH);
    f.ImporteD = t(EImportePedidoD).isEmpty() ? 0 : FuncionesTexto::TextoToReal(t(EImportePedidoD));
    f.ImporteH = t(EImportePedidoH).isEmpty() ? 0 : FuncionesTexto::TextoToReal(t(EImportePedidoH));
    f.Orden = COrdenPedido->currentText();
    f.Estado = CEstadoPedido->currentText();
    return f;
}

// Replaces resultado_->Documentos with the orders found and resets Elegido to 0, meaning the
// first. The result of shell::EjecutaComando is what the handlers return.
bool THENTRADASFILTRO::FiltraPedidos() {
    return shell::EjecutaComando(lcCompras, "FiltraPedidos", [this] {
        resultado_->Documentos =
            FiltroDocumentosCompras::Documentos(negocio::ModulosDelPrograma(),
                                                FiltroDocumentosCompras::Pedidos(FiltroPedidos(), periodo_));
        resultado_->Elegido = 0;
        return true;
    });
}

// Localiza stays as it was, so the screen takes the list of orders found rather than a place to
// reload from.
bool THENTRADASFILTRO::FBProcesarPedidosClick() {
    if (!FiltraPedidos()) return false;
    accept();
    return true;
}

// Runs the filter again and then reads the headers of the documents found. The rows and pedidos_
// are cleared and filled together, so row i of the table matches pedidos_[i]. Every cell carries
// the document number in UserRole. An invalid date or a supplier code of 0 shows blank.
bool THENTRADASFILTRO::FBExtractoPedidosClick() {
    if (!FiltraPedidos()) return false;
    return shell::EjecutaComando(lcCompras, "ExtractoPedidos", [this] {
        const auto cabeceras = PedidosCompras::DelPrograma().Cabeceras(resultado_->Documentos);
        BFiltroPedidos->setRowCount(0);
        pedidos_.clear();
        for (const TCabeceraPedidoCompras& c : cabeceras) {
            const QStringList celdas{
                c.Pedido,
                c.FechaPedido.isValid() ? c.FechaPedido.toString(QStringLiteral("dd/MM/yy")) : QString(),
                c.FechaEntregaPedido.isValid() ? c.FechaEntregaPedido.toString(QStringLiteral("dd/MM/yy")) : QString(),
                c.Codigo ? QString::number(c.Codigo) : QString(),
                c.Denominacion,
                fb::formatNumber(c.Total, QStringLiteral("###,##0.00"))};
            const int f = BFiltroPedidos->rowCount();
            BFiltroPedidos->insertRow(f);
            for (int i = 0; i < celdas.size(); ++i) {
                auto* item = new QTableWidgetItem(celdas[i]);
                // Columns 3 and 5, the code and the total, are right-aligned.
                if (i == 3 || i == 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                item->setData(Qt::UserRole, c.Documento);
                BFiltroPedidos->setItem(f, i, item);
            }
            pedidos_.push_back(c.Pedido);
        }
        PDocumentosFiltro->setCurrentWidget(TFiltroPedidos);
        // The first row is selected only when there is one, and focus moves to the table so its
        // keys reach the filter.
        if (BFiltroPedidos->rowCount() > 0) BFiltroPedidos->setCurrentCell(0, 0);
        BFiltroPedidos->setFocus();
        return true;
    });
}

// The dialog is cancelled, but the screen is told to reload its list at the order it had when
// PreparaPedidos ran.
void THENTRADASFILTRO::FBVolverPedidosClick() {
    resultado_->Localiza = true;
    resultado_->PedidoLocalizar = entrada_;
    reject();
}

// The document comes from the UserRole of column 0. A row with no item does nothing. pedidos_ is
// indexed by the same row, which holds because the extract fills it in step with the rows.
void THENTRADASFILTRO::EligePedido(int Fila) {
    const QTableWidgetItem* i = BFiltroPedidos->item(Fila, 0);
    if (!i) return;
    resultado_->Elegido = i->data(Qt::UserRole).toDouble();
    resultado_->Localiza = true;
    resultado_->PedidoLocalizar = pedidos_[size_t(Fila)];
    accept();
}
