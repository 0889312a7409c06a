/*
 * Builds the stored-files dialog over the documents dataset of DMFactu. A TPaginador bound to that
 * dataset feeds the folder, subfolder and description edits. ReglasGraficos holds the document
 * mode and does the loading and saving. The caller sets ModoGraficos, which decides whether
 * "Cargar Fichero" is enabled and which extension the file picker suggests. BCargarClick passes a
 * chosen file to the rules; BGrabarClick runs the save, moves the focus to the missing field on a
 * refusal, and on success repositions the list and accepts the dialog. Guardada tells the caller
 * how the last save ended.
 */
#include "ClienteServidor/Facturacion/tables/THGRAFICOS.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/ReglasGraficos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Every use goes through this accessor to the same DMFactu dataset, so the rules, the paginator
// and the close handling all work on one row.
TIBDataGet& Graficos() { return DMFactu().FGraficos; }

// Makes an edit bound to the given source and column, named for lookup by object name. Loaded is
// called later, once all three edits exist.
TIBGet* Campo(QWidget* padre, FuenteDatos* fuente, const char* nombre, const QString& columna, const QString& titulo) {
    auto* e = new TIBGet(padre);
    e->setObjectName(QLatin1String(nombre));
    e->PonDataSource(fuente);
    e->PonDataField(columna);
    e->Titulo = titulo;
    return e;
}

}  // namespace

THGRAFICOS::THGRAFICOS(QWidget* parent)
    : FichaDialogo(QStringLiteral("HGRAFICOS"), QStringLiteral("Manternimineto Gráficos"), parent) {
    reglas_ = std::make_unique<ReglasGraficos>(DMProcesos(), Graficos());
    SGraficos = new TPaginador(this);
    SGraficos->setObjectName(QStringLiteral("SGraficos"));
    SGraficos->setDataSet(&Graficos());
    // Escape and every close drop what was not saved.
    FijaConjuntos({&Graficos()}, lcTablas);
    // The default picker. The extension comes as a pattern such as "*.Doc", and removing "*."
    // leaves "Doc" as the default suffix. Cancelling, or accepting with nothing selected, returns
    // an empty string, which BCargarClick treats as no file.
    EligeFichero = [](QWidget* padre, const QString& extension) {
        QFileDialog d(padre, QStringLiteral("Abrir Fichero"));
        d.setNameFilters({QStringLiteral("Word (*.Doc)"), QStringLiteral("Excel (*.Xls)")});
        d.setDefaultSuffix(QString(extension).remove(QStringLiteral("*.")));
        d.setFileMode(QFileDialog::ExistingFile);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
        return d.selectedFiles().constFirst();
    };

    auto* raiz = new QVBoxLayout(this);
    MGraficos = new TIBMenuCombo(this);
    MGraficos->setObjectName(QStringLiteral("MGraficos"));
    MGraficos->Etiqueta = QStringLiteral("Menu Gráficos");
    MGraficos->Items = QStringList{QStringLiteral("Gráficos")};
    raiz->addWidget(MGraficos);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelGraficos"));
    auto* g = new QGridLayout(panel);
    g->setColumnMinimumWidth(0, 110);
    g->setColumnStretch(1, 1);
    ECarpeta = Campo(panel, SGraficos, "ECarpeta", QStringLiteral("ClaseA"), QStringLiteral("Carpeta"));
    ESubCarpeta = Campo(panel, SGraficos, "ESubCarpeta", QStringLiteral("ClaseB"), QStringLiteral("Sub Carpeta"));
    ECarpeta->setFixedWidth(220);
    ESubCarpeta->setFixedWidth(220);
    g->addWidget(ECarpeta, 0, 1, Qt::AlignLeft);
    g->addWidget(ESubCarpeta, 1, 1, Qt::AlignLeft);
    raiz->addWidget(panel);

    PGraficos = new TIBPaginaControlGet(this);
    PGraficos->setObjectName(QStringLiteral("PGraficos"));
    TDatos = new QWidget;
    TDatos->setObjectName(QStringLiteral("TDatos"));
    auto* d = new QGridLayout(TDatos);
    d->setColumnMinimumWidth(0, 110);
    d->setColumnStretch(1, 1);
    BCargar = new TIBBoton(TDatos);
    BCargar->setObjectName(QStringLiteral("BCargar"));
    BCargar->setText(QStringLiteral("Cargar Fichero"));
    BCargar->setMinimumWidth(160);
    EDescripcion =
        Campo(TDatos, SGraficos, "EDescripcion", QStringLiteral("Descripcion"), QStringLiteral("Descripción"));
    BGrabar = new TIBBoton(TDatos);
    BGrabar->setObjectName(QStringLiteral("BGrabar"));
    BGrabar->setText(QStringLiteral("Grabar"));
    BGrabar->setMinimumSize(160, 40);
    d->addWidget(BCargar, 0, 1, Qt::AlignLeft);
    d->addWidget(EDescripcion, 1, 1);
    d->addWidget(BGrabar, 2, 1, Qt::AlignRight);
    d->setRowStretch(3, 1);
    PGraficos->addTab(TDatos, QStringLiteral("Datos"));
    PGraficos->Loaded();
    // There is a single page, so the tab bar is hidden; showEvent selects that page each time the
    // dialog is shown.
    PGraficos->tabBar()->hide();
    raiz->addWidget(PGraficos, 1);

    // Loaded runs only after all three edits are placed in their layouts.
    for (TIBGet* e : {ECarpeta, ESubCarpeta, EDescripcion}) e->Loaded();
    connect(BCargar, &QPushButton::clicked, this, [this] { BCargarClick(); });
    connect(BGrabar, &QPushButton::clicked, this, [this] { BGrabarClick(); });
    resize(620, 260);
}

THGRAFICOS::~THGRAFICOS() { CierraAlDestruir(); }

int THGRAFICOS::ModoGraficos() const { return reglas_->ModoGraficos; }

// The mode is stored as quint8, so a value above 255 wraps; for example, 258 is stored as 2. The
// load button follows the new mode at once, without waiting for the next show.
void THGRAFICOS::PonModoGraficos(int modo) {
    reglas_->ModoGraficos = quint8(modo);
    BCargar->setEnabled(ReglasGraficos::AdmiteFichero(reglas_->ModoGraficos));
}

// Each show returns to the Datos page and recomputes the button, so a mode set while the dialog
// was hidden still takes effect.
void THGRAFICOS::showEvent(QShowEvent* e) {
    PGraficos->setCurrentWidget(TDatos);
    BCargar->setEnabled(ReglasGraficos::AdmiteFichero(reglas_->ModoGraficos));
    FichaDialogo::showEvent(e);
}

void THGRAFICOS::BCargarClick() {
    // This guard stops the handler when the mode admits no file or no picker is set, even when it
    // is called directly while the button is disabled.
    if (!ReglasGraficos::AdmiteFichero(reglas_->ModoGraficos) || !EligeFichero) return;
    const QString fichero = EligeFichero(this, ReglasGraficos::Extension(reglas_->ModoGraficos));
    // A file that cannot be read leaves the row without new contents (logged).
    if (!fichero.isEmpty()) reglas_->CargaFichero(fichero);
}

void THGRAFICOS::BGrabarClick() {
    // The flag is cleared first, so any refusal or failure below leaves Guardada false.
    guardada_ = false;
    switch (reglas_->Graba()) {
        case ReglasGraficos::Resultado::FaltaDescripcion: EDescripcion->setFocus(Qt::OtherFocusReason); return;
        case ReglasGraficos::Resultado::FaltaCarpeta: ECarpeta->setFocus(Qt::OtherFocusReason); return;
        case ReglasGraficos::Resultado::Fallo: return;
        case ReglasGraficos::Resultado::Grabado: break;
    }
    guardada_ = true;
    // After a successful save, the list is repositioned on the saved key, and the callback
    // prepares the paginator again so the edits show the saved row. Only then does accept close
    // the dialog.
    reglas_->Reposiciona(reglas_->Guardado(), [this] { SGraficos->Prepara(); });
    accept();
}

// Makes the card creatable by the name "THGRAFICOS" through the form registry. Each creation
// builds a new instance under the given parent.
void RegistraTHGRAFICOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THGRAFICOS"),
                                              [](QWidget* padre) -> QWidget* { return new THGRAFICOS(padre); });
}
