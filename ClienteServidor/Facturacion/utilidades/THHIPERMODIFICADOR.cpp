/*
 * The "Hiper Modificador" window: SQL lines typed in the memo, or loaded from a file, run as a
 * transaction through a ConsolaSQL over the data module's DataFactu, and the buttons then call the
 * console's Graba or Cancela. The console owns the result data set. SHiperModificador ties that
 * data set to the read-only grid from the start, but ties it to the listing and its report only
 * when the print page is shown with the data set active. Every run, save, cancel and close ends in
 * MuestraResultado, which rebuilds the grid columns. Closing cancels the console, stores the memo
 * text as a temporary file and copies it to the clipboard.
 */
#include "ClienteServidor/Facturacion/utilidades/THHIPERMODIFICADOR.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/ConsolaSQL.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TIBListador.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Each button gets its object name and text, and at least 150 by 30 pixels.
TIBBoton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setMinimumSize(150, 30);
    return b;
}

// The lines of the memo, none for an empty one.
QStringList Lineas(const QPlainTextEdit& memo) {
    const QString t = memo.toPlainText();
    // Splitting an empty text would give one empty line, so the empty case is handled apart.
    // FormClose relies on the empty list to leave the clipboard alone.
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

}  // namespace

THHIPERMODIFICADOR::THHIPERMODIFICADOR(QWidget* parent)
    : QDialog(parent), consola_(std::make_unique<ConsolaSQL>(DMFactu().DataFactu)) {
    setObjectName(QStringLiteral("HHIPERMODIFICADOR"));
    setWindowTitle(QStringLiteral("Hiper Modificador"));
    // The default chooser is a file dialog for .SQL files. BSAbrirClick treats an empty answer as
    // a cancel.
    EligeFichero = [](QWidget* padre) {
        return QFileDialog::getOpenFileName(padre, QStringLiteral("Abre"), QString(),
                                            QStringLiteral("Vistas SQL (*.SQL *.sql)"));
    };
    CreaControles();
    // The window opens on the grid page with the focus in the memo.
    PHiperModificador->setCurrentWidget(TVista);
    SQL->setFocus(Qt::OtherFocusReason);
    resize(900, 640);
}

// The grid and the listing let go of the rows before the console goes.
THHIPERMODIFICADOR::~THHIPERMODIFICADOR() {
    BHiperModificacion->SetDataSource(nullptr);
    LHiperModificador->DataSource = nullptr;
    QHiperModificador->DataSource = nullptr;
    SHiperModificador->setDataSet(nullptr);
}

TIBDataGet& THHIPERMODIFICADOR::FHiperModificador() const { return consola_->FHiperModificador; }

void THHIPERMODIFICADOR::CreaControles() {
    // The source is owned by the dialog, while the data set it shows belongs to the console.
    SHiperModificador = new FuenteDatos(this);
    SHiperModificador->setObjectName(QStringLiteral("SHiperModificador"));
    SHiperModificador->setDataSet(&consola_->FHiperModificador);

    auto* raiz = new QVBoxLayout(this);
    auto* botones = new QHBoxLayout;
    BSAbrir = Boton(this, "BSAbrir", QStringLiteral("Abre"));
    BExecQuery = Boton(this, "BExecQuery", QStringLiteral("Inicia Transacción"));
    IBBoton1 = Boton(this, "IBBoton1", QStringLiteral("Graba Transacción"));
    IBBoton2 = Boton(this, "IBBoton2", QStringLiteral("Cancela Transacción"));
    for (TIBBoton* b : {BSAbrir, BExecQuery, IBBoton1, IBBoton2}) botones->addWidget(b);
    botones->addStretch();
    raiz->addLayout(botones);

    auto* division = new QSplitter(Qt::Vertical, this);
    SQL = new QPlainTextEdit(division);
    SQL->setObjectName(QStringLiteral("SQL"));
    SQL->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    SQL->setTabChangesFocus(true);

    PHiperModificador = new TIBPaginaControlGet(division);
    PHiperModificador->setObjectName(QStringLiteral("PHiperModificador"));
    TVista = new QWidget;
    TVista->setObjectName(QStringLiteral("TVista"));
    auto* vista = new QVBoxLayout(TVista);
    BHiperModificacion = new TIBGridGet(TVista);
    BHiperModificacion->setObjectName(QStringLiteral("BHiperModificacion"));
    // The grid only displays. Loaded comes after SetDataSource so that the grid is built against
    // the source.
    BHiperModificacion->ReadOnly = true;
    BHiperModificacion->TipoEdicion = teConsulta;
    BHiperModificacion->SetOptions(dgTitles | dgColLines | dgRowLines | dgAlwaysShowSelection);
    BHiperModificacion->SetDataSource(SHiperModificador);
    BHiperModificacion->Loaded();
    vista->addWidget(BHiperModificacion);
    PHiperModificador->addTab(TVista, QStringLiteral("Vista"));

    TImpresion = new QWidget;
    TImpresion->setObjectName(QStringLiteral("TImpresion"));
    auto* impresion = new QVBoxLayout(TImpresion);
    LHiperModificador = new TIBListador(TImpresion);
    LHiperModificador->setObjectName(QStringLiteral("LHiperModificador"));
    LHiperModificador->TipoSQL = tsExterno;
    QHiperModificador = new IBQReportGet(this);
    QHiperModificador->setObjectName(QStringLiteral("QHiperModificador"));
    LHiperModificador->QReport = QHiperModificador;
    // The listing reports back through these two handlers: one fills the title before printing,
    // and the other returns to the grid.
    LHiperModificador->AlProcesar = [this](QObject*) { LHiperModificadorProcesar(); };
    LHiperModificador->AlSalir = [this](QObject*) { LHiperModificadorSalir(); };
    impresion->addWidget(LHiperModificador);
    PHiperModificador->addTab(TImpresion, QStringLiteral("Imprimir"));

    TUltimoError = new QWidget;
    TUltimoError->setObjectName(QStringLiteral("TUltimoError"));
    auto* error = new QVBoxLayout(TUltimoError);
    BUltimoError = Boton(TUltimoError, "BUltimoError", QStringLiteral("Ultimo Error"));
    error->addWidget(BUltimoError, 0, Qt::AlignLeft);
    error->addStretch();
    PHiperModificador->addTab(TUltimoError, QStringLiteral("Ultimo Error"));
    PHiperModificador->Loaded();

    division->addWidget(SQL);
    division->addWidget(PHiperModificador);
    division->setStretchFactor(0, 1);
    division->setStretchFactor(1, 2);
    raiz->addWidget(division, 1);

    // Ctrl+E anywhere in the window does the same as the "Inicia Transacción" button.
    Ejecutar = new QAction(QStringLiteral("Inicia Transacción"), this);
    Ejecutar->setObjectName(QStringLiteral("Ejecutar"));
    Ejecutar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Ejecutar->setShortcutContext(Qt::WindowShortcut);
    addAction(Ejecutar);

    connect(Ejecutar, &QAction::triggered, this, [this] { BExecQueryClick(); });
    connect(BExecQuery, &QPushButton::clicked, this, [this] { BExecQueryClick(); });
    connect(IBBoton1, &QPushButton::clicked, this, [this] { IBBoton1Click(); });
    connect(IBBoton2, &QPushButton::clicked, this, [this] { IBBoton2Click(); });
    connect(BSAbrir, &QPushButton::clicked, this, [this] { BSAbrirClick(); });
    connect(BUltimoError, &QPushButton::clicked, this, [this] { BUltimoErrorClick(); });
    // The print page is bound again each time it becomes current, so it picks up the latest
    // result.
    connect(PHiperModificador, &QTabWidget::currentChanged, this, [this] {
        if (PHiperModificador->currentWidget() == TImpresion) TImpresionShow();
    });
}

void THHIPERMODIFICADOR::MuestraResultado() {
    // One column per result column, each as wide as its kind asks, within reason.
    BHiperModificacion->Columns.Clear();
    BHiperModificacion->Loaded();
    const TIBDataGet& d = FHiperModificador();
    const int letra = BHiperModificacion->fontMetrics().averageCharWidth();
    // After Loaded the grid's column count and the field count can differ, for example no fields
    // while nothing is open, so the loop stops at the shorter of the two.
    for (int i = 0; i < BHiperModificacion->Columns.Count() && i < d.IBCamposGet.Count(); ++i) {
        const TIBCampoGet& c = d.IBCamposGet[i];
        TColumn* columna = BHiperModificacion->Columns[i];
        // With a character width of 7 and a default width of 10, the data needs 7 × 12 = 84. A
        // title measuring 40 needs 56, so the column is 84. A default of 60 would give 434, which
        // is cut to 320.
        const int datos = letra * (TIBListador::AnchoDefecto(c.TipoPicture(), c.Longitud) + 2);
        const int titulo = QFontMetrics(columna->Title.Font).horizontalAdvance(columna->Title.Caption) + 16;
        columna->SetWidth(std::clamp(std::max(datos, titulo), 50, 320));
    }
}

void THHIPERMODIFICADOR::BExecQueryClick() {
    try {
        // A failing run is logged and shown to the user. The grid is still rebuilt afterwards, so
        // it reflects whatever state the console was left in.
        Consola().Ejecuta(Lineas(*SQL));
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades, "Hiper Modificador: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    MuestraResultado();
}

void THHIPERMODIFICADOR::IBBoton1Click() {
    // The grid is rebuilt after the console ends the transaction, so it shows what remains open.
    Consola().Graba();
    MuestraResultado();
}

void THHIPERMODIFICADOR::IBBoton2Click() {
    Consola().Cancela();
    MuestraResultado();
}

void THHIPERMODIFICADOR::BSAbrirClick() {
    const QString fichero = EligeFichero ? EligeFichero(this) : QString();
    if (!fichero.isEmpty()) AbreFichero(fichero);
}

void THHIPERMODIFICADOR::AbreFichero(const QString& Fichero) {
    QStringList lineas;
    // If the file cannot be read, the memo keeps its current text.
    if (!ConsolaSQL::LeeFichero(Fichero, lineas)) return;
    SQL->clear();
    SQL->setPlainText(lineas.join(u'\n'));
}

void THHIPERMODIFICADOR::BUltimoErrorClick() {
    QStringList lineas;
    // The console's last-error file is loaded into the memo the same way a chosen file is, so the
    // failed lines can be edited and run again.
    if (!ConsolaSQL::LeeFichero(ConsolaSQL::FicheroUltimoError(), lineas)) return;
    SQL->clear();
    SQL->setPlainText(lineas.join(u'\n'));
}

void THHIPERMODIFICADOR::TImpresionShow() {
    // With no open result the listing and report stay unbound, and the print page has nothing to
    // print.
    if (!FHiperModificador().active()) return;
    LHiperModificador->DataSource = SHiperModificador;
    QHiperModificador->DataSource = SHiperModificador;
    LHiperModificador->Loaded();
}

void THHIPERMODIFICADOR::LHiperModificadorProcesar() {
    // The report header takes the company name and period from the application.
    QHiperModificador->Empresa = TAp().NombreEmpresa;
    QHiperModificador->Periodo = TAp().Periodo;
    // As an input box does, a cancelled question gives the default.
    QString titulo = QStringLiteral("Titulo Listado");
    if (!EntornoImp().PideTextoUsuario(QStringLiteral("Listado"), QStringLiteral("Titulo"), titulo))
        titulo = QStringLiteral("Titulo Listado");
    // The listing prints the chosen title line: the answer becomes the first one, chosen.
    TIBListBoxGet* titulos = LHiperModificador->ListaTitulos;
    // An empty title list gets one row first, so that item 0 exists to hold the answer.
    if (titulos->count() == 0) titulos->addItem(QString());
    titulos->item(0)->setText(titulo);
    titulos->setCurrentRow(0);
}

// Leaving the listing returns to the grid page.
void THHIPERMODIFICADOR::LHiperModificadorSalir() { PHiperModificador->setCurrentWidget(TVista); }

void THHIPERMODIFICADOR::FormClose() {
    const QStringList lineas = Lineas(*SQL);
    // The text is always stored, even when empty. The clipboard only changes when there are lines.
    ConsolaSQL::GuardaTemporal(lineas);
    if (!lineas.isEmpty()) {
        if (QClipboard* c = QGuiApplication::clipboard()) c->setText(ConsolaSQL::TextoPortapapeles(lineas));
    }
    // Whatever is still pending is cancelled on close, and the grid is then refreshed to match.
    Consola().Cancela();
    MuestraResultado();
}

void THHIPERMODIFICADOR::done(int Resultado) {
    // FormClose runs once, however many times the dialog is closed.
    if (!cerrada_) {
        cerrada_ = true;
        FormClose();
    }
    QDialog::done(Resultado);
}

void RegistraTHHIPERMODIFICADOR() {
    // The registry builds a new window under the given parent each time the form
    // "THHIPERMODIFICADOR" is asked for.
    RegistroFormularios::instancia().Registra(QStringLiteral("THHIPERMODIFICADOR"),
                                              [](QWidget* padre) -> QWidget* { return new THHIPERMODIFICADOR(padre); });
}
