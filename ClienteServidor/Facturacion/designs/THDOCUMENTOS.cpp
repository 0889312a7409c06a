/*
 * Runs the dialog that lists the stored print designs and opens them. ReglasDocumentos, built on
 * the invoicing data module, does all reading and writing. The form keeps its list in lineas_,
 * shows it in the BDisenos table and reloads it after most changes. The General page's four combos
 * give the key and paper for the visual designer: EditaDiseno fills them from the selected row and
 * NuevoDiseno resets them. Each user action runs through shell::EjecutaComando under a name, and
 * the designer, text prompt and file dialogs sit behind function members that the constructor sets
 * and that can be replaced.
 */
#include "ClienteServidor/Facturacion/designs/THDOCUMENTOS.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"
#include "ClienteServidor/Facturacion/designs/ReglasDocumentos.h"
#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The file dialogs show only design files with the .for suffix.
const QString kFiltro = QStringLiteral("Formato Documentos (*.for)");
// The combos' captions sit left of them, in a first column this wide.
constexpr int kAnchoEtiquetas = 130;

// The wait cursor for the life of a scope.
class CursorEspera {
public:
    // Qt stacks override cursors, so each instance pushes one and its destructor pops exactly that
    // one, even when the scope is left by an exception. Copying is deleted so that no second pop
    // can happen.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// Shared by the commands that need a selected row; they return straight after it.
void SinSeleccion() {
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("No Hay Ningún Diseño Seleccionado ..."));
}

}  // namespace

THDOCUMENTOS::THDOCUMENTOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HDOCUMENTOS"));
    setWindowTitle(QStringLiteral("Selección Documentos a Diseñar"));
    // The form owns the rules object, which works on the data module's DataFactu.
    reglas_ = std::make_unique<ReglasDocumentos>(DMFactu().DataFactu);

    // By default the designer runs modally and its result is ignored.
    MuestraDisenador = [](THDISENODOCUMENTOSVISUAL& d) { return d.exec(); };
    // valor holds the starting text and is overwritten only when the user accepts; the return
    // value says whether they did.
    PideTexto = [this](const QString& titulo, const QString& etiqueta, QString& valor) {
        bool aceptado = false;
        const QString texto = QInputDialog::getText(this, titulo, etiqueta, QLineEdit::Normal, valor, &aceptado);
        if (aceptado) valor = texto;
        return aceptado;
    };
    // Returns the chosen path, or an empty string on cancel; ExportaDiseno checks the suffix
    // again.
    GuardarFichero = [this](const QString& titulo, const QString& carpeta, const QString& filtro) {
        QFileDialog d(this, titulo, carpeta, filtro);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("for"));
        return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    };
    AbrirFichero = [this](const QString& titulo, const QString& carpeta, const QString& filtro) {
        QFileDialog d(this, titulo, carpeta, filtro);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        // Only a file that already exists can be chosen.
        d.setFileMode(QFileDialog::ExistingFile);
        d.setDefaultSuffix(QStringLiteral("for"));
        return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    };

    // Controls come first, because FormCreate fills the combos and loads the list into the table.
    CreaControles();
    FormCreate();
    resize(640, 520);
    // The form previews keys: Escape, Enter, Insert and Delete are its own before any control's.
    qApp->installEventFilter(this);
}

// Removes the application-wide filter so that no key events reach a destroyed form.
THDOCUMENTOS::~THDOCUMENTOS() { qApp->removeEventFilter(this); }

// ---------------------------------------------------------------------------------------------
// Controls

void THDOCUMENTOS::CreaControles() {
    // Builds the title, the navigator with four tool buttons and the two-page control, then wires
    // each navigator hook and button to a named command.
    auto* raiz = new QVBoxLayout(this);
    raiz->setSpacing(4);

    LTitulo = new QLabel(QStringLiteral("Diseño Impresión Facturas, Albaranes, Pedidos, Recibos, etc.."), this);
    LTitulo->setObjectName(QStringLiteral("LTitulo"));
    QFont negrita = LTitulo->font();
    negrita.setBold(true);
    negrita.setPointSize(negrita.pointSize() + 3);
    LTitulo->setFont(negrita);
    raiz->addWidget(LTitulo);

    auto* fila = new QHBoxLayout;
    fila->setSpacing(4);
    NDisenos = new TIBNavegador(this);
    NDisenos->setObjectName(QStringLiteral("NDisenos"));
    fila->addWidget(NDisenos);
    const auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        b->setToolTip(texto);
        b->setAutoRaise(true);
        // Clicking a tool button leaves the focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        fila->addWidget(b);
        return b;
    };
    BExportar = boton("BExportar", QStringLiteral("Exportar Formato"));
    BImportar = boton("BImportar", QStringLiteral("Importar Formato"));
    SBCambiarPapel = boton("SBCambiarPapel", QStringLiteral("Cambiar Papel"));
    SBPonerNombre = boton("SBPonerNombre", QStringLiteral("Poner Nombre Diseno"));
    fila->addStretch(1);
    raiz->addLayout(fila);

    PDocumentos = new TIBPaginaControlGet(this);
    PDocumentos->setObjectName(QStringLiteral("PDocumentos"));
    TFormatos = CreaFormatos();
    TGeneral = CreaGeneral();
    PDocumentos->addTab(TFormatos, QStringLiteral("Formatos"));
    PDocumentos->addTab(TGeneral, QStringLiteral("General"));
    PDocumentos->Loaded();
    raiz->addWidget(PDocumentos, 1);

    // Navigator hooks receive the sender, which is ignored; each runs as a named command.
    NDisenos->AlPrimero = [this](QObject*) {
        shell::EjecutaComando(lcDisenos, "primero", [this] { NDisenosAlPrimero(); });
    };
    NDisenos->AlAnterior = [this](QObject*) {
        shell::EjecutaComando(lcDisenos, "anterior", [this] { NDisenosAlAnterior(); });
    };
    NDisenos->AlSiguiente = [this](QObject*) {
        shell::EjecutaComando(lcDisenos, "siguiente", [this] { NDisenosAlSiguiente(); });
    };
    NDisenos->AlUltimo = [this](QObject*) {
        shell::EjecutaComando(lcDisenos, "ultimo", [this] { NDisenosAlUltimo(); });
    };
    NDisenos->AlInsertar = [this](QObject*) { shell::EjecutaComando(lcDisenos, "nuevo", [this] { NuevoDiseno(); }); };
    NDisenos->AlEditar = [this](QObject*) { shell::EjecutaComando(lcDisenos, "editar", [this] { EditaDiseno(); }); };
    NDisenos->AlBorrar = [this](QObject*) {
        shell::EjecutaComando(lcDisenos, "borrar", [this] { NDisenosAlBorrar(); });
    };
    NDisenos->Loaded();
    connect(BExportar, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcDisenos, "exportar", [this] { ExportaDiseno(); }); });
    connect(BImportar, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcDisenos, "importar", [this] { ImportaDiseno(); }); });
    connect(SBCambiarPapel, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcDisenos, "cambiar papel", [this] { SBCambiarPapelClick(); }); });
    connect(SBPonerNombre, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcDisenos, "poner nombre", [this] { SBPonerNombreClick(); }); });
}

QWidget* THDOCUMENTOS::CreaFormatos() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TFormatos"));
    auto* v = new QVBoxLayout(pagina);
    // Read-only, one whole row at a time; the row number is the index into lineas_.
    BDisenos = new QTableWidget(0, 4, pagina);
    BDisenos->setObjectName(QStringLiteral("BDisenos"));
    BDisenos->setHorizontalHeaderLabels(
        {QStringLiteral("Genero"), QStringLiteral("Documento"), QStringLiteral("Formato"), QStringLiteral("Papel")});
    BDisenos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BDisenos->setSelectionBehavior(QAbstractItemView::SelectRows);
    BDisenos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table instead of moving between cells.
    BDisenos->setTabKeyNavigation(false);
    BDisenos->verticalHeader()->setDefaultSectionSize(22);
    BDisenos->verticalHeader()->setFixedWidth(14);
    BDisenos->setColumnWidth(0, 110);
    BDisenos->setColumnWidth(1, 160);
    BDisenos->setColumnWidth(2, 70);
    BDisenos->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(BDisenos, 1);

    auto* fila = new QHBoxLayout;
    auto* etiqueta = new QLabel(QStringLiteral("Denominación"), pagina);
    EDenominacion = new QLineEdit(pagina);
    EDenominacion->setObjectName(QStringLiteral("EDenominacion"));
    // Display only; MuestraLinea keeps it in step with the current row.
    EDenominacion->setReadOnly(true);
    EDenominacion->setFocusPolicy(Qt::NoFocus);
    etiqueta->setBuddy(EDenominacion);
    fila->addWidget(etiqueta);
    fila->addWidget(EDenominacion, 1);
    v->addLayout(fila);

    // Fires for keyboard, mouse and setCurrentCell moves alike; CargaDisenos blocks it while it
    // rebuilds the rows.
    connect(BDisenos, &QTableWidget::currentCellChanged, this,
            [this] { shell::EjecutaComando(lcDisenos, "línea", [this] { MuestraLinea(); }); });
    connect(BDisenos, &QTableWidget::cellDoubleClicked, this,
            [this] { shell::EjecutaComando(lcDisenos, "doble clic", [this] { BDisenosDblClick(); }); });
    return pagina;
}

QWidget* THDOCUMENTOS::CreaGeneral() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TGeneral"));
    auto* g = new QGridLayout(pagina);
    // Column 0 stays kAnchoEtiquetas wide for the captions, the combos go in column 1, and column
    // 2 takes the spare width.
    g->setColumnMinimumWidth(0, kAnchoEtiquetas);
    g->setColumnStretch(2, 1);
    g->setVerticalSpacing(10);
    int fila = 0;
    const auto combo = [&](const char* nombre, const QString& etiqueta, int ancho) {
        auto* c = new TCombo2011(pagina);
        c->setObjectName(QLatin1String(nombre));
        c->Etiqueta = etiqueta;
        c->setFixedWidth(ancho);
        // fila is captured by reference, so each combo takes the next row and the count runs on to
        // the stretch row and the buttons.
        g->addWidget(c, fila++, 1);
        return c;
    };
    CGenero = combo("CGenero", QStringLiteral("Compras Ventas"), 160);
    CDocumento = combo("CDocumento", QStringLiteral("Documento"), 200);
    CFormato = combo("CFormato", QStringLiteral("Formato"), 80);
    CImpresora = combo("CImpresora", QStringLiteral("Papel Impresora"), 200);
    // The stretch row pushes the buttons to the bottom of the page.
    g->setRowStretch(fila++, 1);

    const auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new TIBBoton(pagina);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        b->setMinimumSize(120, 36);
        return b;
    };
    BDiseno = boton("BDiseno", QStringLiteral("Diseñar"));
    BCerrar = boton("BCerrar", QStringLiteral("Salir"));
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(BDiseno);
    pie->addWidget(BCerrar);
    // The buttons span all three columns and sit on the right behind the stretch.
    g->addLayout(pie, fila++, 0, 1, 3);

    connect(BDiseno, &QPushButton::clicked, this,
            [this] { shell::EjecutaComando(lcDisenos, "diseñar", [this] { BDisenoClick(); }); });
    connect(BCerrar, &QPushButton::clicked, this,
            [this] { shell::EjecutaComando(lcDisenos, "salir", [this] { BCerrarClick(); }); });
    return pagina;
}

// ---------------------------------------------------------------------------------------------
// Life

void THDOCUMENTOS::FormCreate() {
    // PreparaDisenador indexes Papeles() with CImpresora's index, so that combo must be filled in
    // the same order as Papeles().
    CGenero->addItems(ReglasDocumentos::Generos());
    CDocumento->addItems(ReglasDocumentos::Documentos());
    CFormato->addItems(ReglasDocumentos::Formatos());
    for (const PapelDocumentos& p : ReglasDocumentos::Papeles()) CImpresora->addItem(p.Mostrado);
    for (TCombo2011* c : {CGenero, CDocumento, CFormato, CImpresora}) {
        c->setCurrentIndex(0);
        c->Loaded();
    }
    // With the tab bar hidden, pages change only through the form's own commands.
    PDocumentos->tabBar()->hide();
    PDocumentos->setCurrentWidget(TFormatos);
    // The first load runs as a named command, like every later reload.
    shell::EjecutaComando(lcDisenos, "lista", [this] { CargaDisenos(); });
    BDisenos->setFocus(Qt::OtherFocusReason);
}

// Returns true when the key was handled. Escape closes from any page; Enter, Insert and Delete act
// only on the list page.
bool THDOCUMENTOS::FormKeyDown(int tecla) {
    if (tecla == Qt::Key_Escape) {
        close();
        return true;
    }
    if (PDocumentos->currentWidget() != TFormatos) return false;
    switch (tecla) {
        case Qt::Key_Return:
        case Qt::Key_Enter: shell::EjecutaComando(lcDisenos, "editar", [this] { EditaDiseno(); }); return true;
        case Qt::Key_Insert: shell::EjecutaComando(lcDisenos, "nuevo", [this] { NuevoDiseno(); }); return true;
        case Qt::Key_Delete: shell::EjecutaComando(lcDisenos, "borrar", [this] { NDisenosAlBorrar(); }); return true;
        default: return false;
    }
}

// Only key presses that come while the form is visible, and that PrimeraEntregaTecla accepts for
// this form, reach FormKeyDown. Every other event goes on as usual.
bool THDOCUMENTOS::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !isVisible() || !PrimeraEntregaTecla(this, objeto, e))
        return QDialog::eventFilter(objeto, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    // Delete is the grid's: on the list page nothing else takes keys.
    if (tecla == Qt::Key_Delete && objeto != BDisenos) return false;
    return FormKeyDown(tecla);
}

// ---------------------------------------------------------------------------------------------
// The list

void THDOCUMENTOS::CargaDisenos() {
    // The key of the current row is read before lineas_ is replaced.
    ClaveDiseno antes;
    const bool habia = ClaveSeleccionada(antes);
    lineas_ = reglas_->Lista();
    // Signals stay blocked while the rows are rebuilt, so MuestraLinea runs once at the end
    // instead of on every cell change.
    const QSignalBlocker bloqueo(BDisenos);
    // Setting the count to 0 first drops all old items.
    BDisenos->setRowCount(0);
    BDisenos->setRowCount(static_cast<int>(lineas_.size()));
    // The design selected before stays selected when it is still there; else the first line.
    int actual = -1;
    for (int i = 0; i < static_cast<int>(lineas_.size()); ++i) {
        const LineaListaDisenos& l = lineas_[static_cast<size_t>(i)];
        const QStringList celdas{l.Genero, l.Documento, QString::number(l.Formato), l.Texto};
        for (int c = 0; c < celdas.size(); ++c) {
            auto* item = new QTableWidgetItem(celdas[c]);
            // The format number is right-aligned.
            if (c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            BDisenos->setItem(i, c, item);
        }
        if (actual < 0 && habia && l.Genero == antes.Genero && l.Documento == antes.Documento &&
            l.Formato == antes.Formato)
            actual = i;
    }
    if (actual < 0 && !lineas_.empty()) actual = 0;
    // With an empty list actual is -1, and no cell becomes current.
    BDisenos->setCurrentCell(actual, 0);
    // Called directly because the blocked signal did not call it.
    MuestraLinea();
}

// Returns -1 when no row is current or the row lies beyond lineas_, guarding every index into the
// list.
int THDOCUMENTOS::LineaActual() const {
    const int fila = BDisenos->currentRow();
    return fila >= 0 && fila < static_cast<int>(lineas_.size()) ? fila : -1;
}

void THDOCUMENTOS::SeleccionaLinea(int linea) {
    if (lineas_.empty()) return;
    // Clamped to the list, so moving back from the first row or past the last stays put. With 5
    // rows, 5 becomes 4 and -1 becomes 0.
    BDisenos->setCurrentCell(qBound(0, linea, static_cast<int>(lineas_.size()) - 1), 0);
}

void THDOCUMENTOS::MuestraLinea() {
    const int i = LineaActual();
    EDenominacion->setText(i < 0 ? QString() : lineas_[static_cast<size_t>(i)].Denominacion);
}

bool THDOCUMENTOS::ClaveSeleccionada(ClaveDiseno& clave) const {
    const int i = LineaActual();
    if (i < 0) return false;
    const LineaListaDisenos& l = lineas_[static_cast<size_t>(i)];
    clave = {l.Genero, l.Documento, l.Formato};
    return true;
}

ClaveDiseno THDOCUMENTOS::ClaveElegida() const {
    // The format's text is turned into the key's integer by TextoToEntero.
    return {CGenero->currentText(), CDocumento->currentText(), TIBFunciones::TextoToEntero(CFormato->currentText())};
}

void THDOCUMENTOS::NDisenosAlPrimero() { SeleccionaLinea(0); }
void THDOCUMENTOS::NDisenosAlAnterior() { SeleccionaLinea(LineaActual() - 1); }
void THDOCUMENTOS::NDisenosAlSiguiente() { SeleccionaLinea(LineaActual() + 1); }
void THDOCUMENTOS::NDisenosAlUltimo() { SeleccionaLinea(static_cast<int>(lineas_.size()) - 1); }

// A double click only points the user to Enter.
void THDOCUMENTOS::BDisenosDblClick() {
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Presione la Tecla ENTER para Activar esta OPCIÓN ..."));
}

// ---------------------------------------------------------------------------------------------
// Designing

void THDOCUMENTOS::LeePapelDiseno() {
    const int papel = reglas_->PapelDiseno(ClaveElegida());
    // A negative result leaves the paper combo as it was; any other value is used as the combo's
    // index.
    if (papel >= 0) CImpresora->setCurrentIndex(papel);
}

void THDOCUMENTOS::EditaDiseno() {
    ClaveDiseno clave;
    if (!ClaveSeleccionada(clave)) return;
    // A row value that a combo lacks leaves that combo's current choice, so the designer then
    // opens with that choice in the key.
    const auto elige = [](TCombo2011* c, const QString& texto) {
        const int i = c->findText(texto);
        if (i >= 0) c->setCurrentIndex(i);
    };
    elige(CGenero, clave.Genero);
    elige(CDocumento, clave.Documento);
    elige(CFormato, QString::number(clave.Formato));
    LeePapelDiseno();
    // Opens the designer directly, without showing the General page.
    BDisenoClick();
}

void THDOCUMENTOS::NuevoDiseno() {
    // Resets the key combos but not the paper, then shows the General page. LeePapelDiseno may
    // then pick the stored paper of the first key.
    for (TCombo2011* c : {CGenero, CDocumento, CFormato}) c->setCurrentIndex(0);
    PDocumentos->setCurrentWidget(TGeneral);
    CGenero->setFocus(Qt::OtherFocusReason);
    LeePapelDiseno();
}

void THDOCUMENTOS::PreparaDisenador(THDISENODOCUMENTOSVISUAL& d) {
    const ClaveDiseno clave = ClaveElegida();
    // A -1 paper index is clamped to 0, the first paper.
    const PapelDocumentos& papel =
        ReglasDocumentos::Papeles()[static_cast<size_t>(qMax(0, CImpresora->currentIndex()))];
    d.Genero = clave.Genero;
    d.Documento = clave.Documento;
    d.Formato = CFormato->currentText();
    d.Papel = papel.Mostrado;
    d.CargaPagina();
    d.ReajustaFilas();
    d.Cuadricula()->PonPapelImpresora(papel.Papel);
    d.PonTituloPagina(ReglasDocumentos::TituloPagina(clave, papel.Mostrado));
}

void THDOCUMENTOS::BDisenoClick() {
    const ClaveDiseno clave = ClaveElegida();
    if (ReglasDocumentos::EsVisual(clave.Formato)) {
        // The designer's save leaves the rows without a name: the design's own name goes back
        // on them (a new key has none to keep).
        const QString nombre = ReglasDocumentos::NombreEn(lineas_, clave);
        // Deleted straight after the modal run, so designers do not pile up as children of the
        // form. If the designer is already gone, data() is null and the delete does nothing.
        QPointer<THDISENODOCUMENTOSVISUAL> d = new THDISENODOCUMENTOSVISUAL(this);
        PreparaDisenador(*d);
        MuestraDisenador(*d);
        delete d.data();
        // An empty name, as for a new key, leaves the rows as the designer saved them.
        if (!nombre.isEmpty()) reglas_->PonNombre(clave, nombre);
    } else {
        // The outside report designer is not part of this program: the stored design stays as it is.
        core::mensaje(core::TipoMensaje::Informacion,
                      QStringLiteral("Los diseños de formato superior a %1 no se pueden modificar en este programa ...")
                          .arg(ReglasDocumentos::UltimoFormatoVisual));
        reglas_->AseguraFila(clave);
    }
    // The list is reloaded on both paths.
    CargaDisenos();
}

// Salir does not close the dialog: it returns to the list page and reloads it.
void THDOCUMENTOS::BCerrarClick() {
    PDocumentos->setCurrentWidget(TFormatos);
    CargaDisenos();
    BDisenos->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Operations on the selected design

void THDOCUMENTOS::NDisenosAlBorrar() {
    ClaveDiseno clave;
    if (!ClaveSeleccionada(clave)) return;
    // Only an explicit Yes deletes.
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Esta Ud. Seguro de Borrar el Diseno ..."),
                      core::Botones::SiNo) != core::Respuesta::Si)
        return;
    reglas_->Borra(clave);
    CargaDisenos();
}

void THDOCUMENTOS::SBCambiarPapelClick() {
    ClaveDiseno clave;
    if (!ClaveSeleccionada(clave)) return SinSeleccion();
    // The prompt starts with the row's paper text; cancel changes nothing.
    QString papel = lineas_[static_cast<size_t>(LineaActual())].Texto;
    if (!PideTexto(QStringLiteral("Formato"), QStringLiteral("Papel"), papel)) return;
    reglas_->CambiaPapel(clave, papel);
}

void THDOCUMENTOS::SBPonerNombreClick() {
    ClaveDiseno clave;
    if (!ClaveSeleccionada(clave)) return SinSeleccion();
    // The prompt starts empty, and an empty answer counts as a cancel.
    QString nombre;
    if (!PideTexto(QStringLiteral("Nombre de Documento"), QStringLiteral("Nombre Documento"), nombre) ||
        nombre.isEmpty())
        return;
    reglas_->PonNombre(clave, nombre);
    CargaDisenos();
}

void THDOCUMENTOS::ExportaDiseno() {
    ClaveDiseno clave;
    if (!ClaveSeleccionada(clave)) return SinSeleccion();
    // The export notice comes before the file dialog.
    core::mensaje(core::TipoMensaje::Aviso, ReglasDocumentos::TextoExporta(clave));
    QString carpeta;
    try {
        carpeta = TIBFunciones::MisDocumentos();
    } catch (const std::exception& e) {
        // Only where the file dialog starts: it opens on its own default folder.
        qCWarning(lcDisenos, "Lista de diseños, exportación: sin carpeta de documentos: %s", e.what());
    }
    QString fichero = GuardarFichero(QStringLiteral("Exporta Diseno Documentos"), carpeta, kFiltro);
    if (fichero.isEmpty()) return;
    // A name with no extension gets .for.
    if (QFileInfo(fichero).suffix().isEmpty()) fichero += QStringLiteral(".for");
    // The wait cursor lasts only for the export itself.
    const CursorEspera espera;
    reglas_->Exporta(clave, fichero);
}

void THDOCUMENTOS::ImportaDiseno() {
    ClaveDiseno clave;
    // With a row selected, the import goes under that row's key.
    if (ClaveSeleccionada(clave)) return ImportaDiseno(clave);
    // Nothing to replace (a new company, an empty list): the file's own key, which the shipped
    // files carry; else the key of the choice boxes.
    const QString fichero = PideFicheroImportacion();
    if (fichero.isEmpty()) return;
    if (!ReglasDocumentos::ClaveFichero(fichero, clave)) clave = ClaveElegida();
    ImportaFichero(clave, fichero);
}

void THDOCUMENTOS::ImportaDiseno(const ClaveDiseno& clave) {
    const QString fichero = PideFicheroImportacion();
    if (fichero.isEmpty()) return;
    ImportaFichero(clave, fichero);
}

QString THDOCUMENTOS::PideFicheroImportacion() {
    return AbrirFichero(QStringLiteral("Importar Fichero Formato Facturacion"), ReglasDocumentos::CarpetaImportacion(),
                        kFiltro);
}

void THDOCUMENTOS::ImportaFichero(const ClaveDiseno& clave, const QString& fichero) {
    {
        const CursorEspera espera;
        reglas_->Importa(clave, fichero);
    }
    CargaDisenos();
    // The imported design selected, so that the next command works on it.
    for (int i = 0; i < static_cast<int>(lineas_.size()); ++i) {
        const LineaListaDisenos& l = lineas_[static_cast<size_t>(i)];
        if (l.Genero == clave.Genero && l.Documento == clave.Documento && l.Formato == clave.Formato) {
            // If no row matches, the row chosen by CargaDisenos stays current.
            SeleccionaLinea(i);
            break;
        }
    }
}

void THDOCUMENTOS::CargaNuevaDeclaracion() {
    // Runs as a named command, with the wait cursor for the whole load.
    shell::EjecutaComando(lcDisenos, "declaración", [this] {
        const CursorEspera espera;
        reglas_->CargaNuevaDeclaracion();
    });
}

// ---------------------------------------------------------------------------------------------

void RegistraTHDOCUMENTOS() {
    // Registers a factory under the class name, so the form can be created with a given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THDOCUMENTOS"),
                                              [](QWidget* padre) -> QWidget* { return new THDOCUMENTOS(padre); });
}
