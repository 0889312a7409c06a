/*
 * Builds and runs the journal-concept card. It has a code and denomination panel, a Fin page, and
 * a Bancarios page whose check list holds the bank codes given by ReglasConceptos. The ticks are
 * loaded from the row's DenBancario column when the card is built. They are toggled by a click or
 * the space key, and Pasos turns them back into a flag string written on save. Code and name
 * checks go to a ReglasConceptos over DMConta, and the integer code ends up in
 * DMConta().ConceptoBusqueda.
 */
#include "ClienteServidor/Facturacion/tables/THCONCEPTOS.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/ReglasConceptos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"

THCONCEPTOS::THCONCEPTOS(QWidget* parent)
    : FichaFamilia(DMConta().FConceptos, QStringLiteral("HCONCEPTOS"), parent),
      reglas_(std::make_unique<ReglasConceptos>(DMConta())) {
    setWindowTitle(QStringLiteral("Mantenimiento Conceptos"));
    ECodigo = CampoPanel("ECodigoConcepto", QStringLiteral("CodigoConceptos"), QStringLiteral("Código"), 110);
    EDenominacion = CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));
    // The Bancarios page must exist before CreaMenu, because its entry points at TBancarios and at
    // LCodigosBancarios.
    TBancarios = CreaBancarios();
    CreaFin(QStringLiteral("Grabar"));
    CreaMenu(QStringLiteral("Menu Conceptos"),
             {{QStringLiteral("Fin"), TFin, nullptr}, {QStringLiteral("Bancarios"), TBancarios, LCodigosBancarios}});
    Termina();
    MuestraPagina(TFin, nullptr);
    // Runs after Termina, once the list exists, so the ticks match the row the card opened on.
    CargaMarcas();
    resize(560, 520);
}

THCONCEPTOS::~THCONCEPTOS() = default;

QWidget* THCONCEPTOS::CreaBancarios() {
    QWidget* pagina = Pagina("TBancarios", QStringLiteral("Bancarios"));
    auto* contenido = new QWidget(pagina);
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(QStringLiteral("Códigos Bancarios"), contenido));
    LCodigosBancarios = new QListWidget(contenido);
    LCodigosBancarios->setObjectName(QStringLiteral("LCodigosBancarios"));
    // One item per bank code from the rules, in their order; item k matches flag k.
    for (const QString& texto : ReglasConceptos::CodigosBancarios()) {
        auto* item = new QListWidgetItem(texto, LCodigosBancarios);
        // The tick follows the item's flag; choosing the item, not its box, toggles it.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Every item starts unticked. CargaMarcas then sets the real state.
        item->setCheckState(Qt::Unchecked);
    }
    v->addWidget(LCodigosBancarios, 1);
    BAvPag = AvPagAlPie(contenido, v);
    Rejilla(pagina)->addWidget(contenido, 0, 0, 1, -1);
    connect(LCodigosBancarios, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { CambiaMarca(LCodigosBancarios->row(item)); });
    return pagina;
}

void THCONCEPTOS::CargaMarcas() {
    QString banderas;
    try {
        // Reads the column only when the dataset is open and has it; otherwise banderas stays
        // empty.
        if (Conjunto().active())
            if (const fb::Field* f = Conjunto().findField(QStringLiteral("DenBancario"))) banderas = f->asString();
    } catch (const std::exception& e) {
        // No read: a row without the column shows every mark off.
        qCWarning(lcTablas) << "Códigos bancarios del concepto sin leer:" << e.what();
    }
    // value(k) gives false past the end, so a flag string shorter than the list leaves the
    // remaining items unticked.
    const QVector<bool> marcas = ReglasConceptos::LeeBanderas(banderas);
    for (int k = 0; k < LCodigosBancarios->count(); ++k)
        LCodigosBancarios->item(k)->setCheckState(marcas.value(k) ? Qt::Checked : Qt::Unchecked);
}

QVector<bool> THCONCEPTOS::Marcas() const {
    QVector<bool> marcas;
    // One entry per list item, in list order, so Banderas gets them in the same order LeeBanderas
    // read them.
    for (int k = 0; k < LCodigosBancarios->count(); ++k)
        marcas << (LCodigosBancarios->item(k)->checkState() == Qt::Checked);
    return marcas;
}

void THCONCEPTOS::CambiaMarca(int item) {
    QListWidgetItem* i = LCodigosBancarios->item(item);
    // An out-of-range index, such as -1 when no row is current, finds no item and changes nothing.
    if (!i) return;
    i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void THCONCEPTOS::SalidaCodigo() {
    SalidaCodigoRegla([this](const QString& t) { return reglas_->SalidaCodigo(t); }, QStringLiteral("CodigoConceptos"));
}

bool THCONCEPTOS::Valida() {
    using F = ReglasConceptos::Fallo;
    // Whether the row is being inserted is passed to the rules together with the code and the
    // name.
    const F fallo = reglas_->Valida(ECodigo->text(), EDenominacion->text(), Insertando());
    switch (fallo) {
        case F::Codigo:
        // A bad code and a code already in use both go back to the code field on the panel, with
        // no page.
        case F::Existe: return Rehusa(ReglasConceptos::TextoFallo(fallo), nullptr, ECodigo);
        case F::Nombre: return Rehusa(ReglasConceptos::TextoFallo(fallo), TFin, EDenominacion);
        case F::Ninguno: break;
    }
    return true;
}

QString THCONCEPTOS::CodigoGrabacion() {
    // The typed code is reduced to its integer form, which is used both as the search key and as
    // the save key.
    const qint32 codigo = TIBFunciones::TextoToEntero(ECodigo->text().trimmed());
    DMConta().ConceptoBusqueda = codigo;
    return QString::number(codigo);
}

PasosGrabacion THCONCEPTOS::Pasos() {
    PasosGrabacion p;
    p.campoClave = QStringLiteral("CodigoConceptos");
    p.reseleccion = [](const QString&) {
        return QStringList{QStringLiteral("Select * From Conceptos"),
                           QStringLiteral("where CodigoConceptos = :InCodigo")};
    };
    // The flags are taken from the ticks when Pasos runs and are written into DenBancario on the
    // save.
    const QString banderas = ReglasConceptos::Banderas(Marcas());
    p.completa = [banderas](TIBDataGet& d, bool, QString&) {
        d.fieldByName(QStringLiteral("DenBancario")).setString(banderas);
    };
    // Moves to the first named concept whose code is at or after the given code, in code order.
    p.reposicion = [](const QString&) {
        return QStringList{QStringLiteral("Select * From Conceptos"), QStringLiteral("where Denominacion is not null"),
                           QStringLiteral("  and CodigoConceptos >= :InCodigo"),
                           QStringLiteral("Order By CodigoConceptos")};
    };
    return p;
}

// toInt gives 0 for text that is not a number.
void THCONCEPTOS::Grabado(const QString& codigo) { DMConta().ConceptoBusqueda = codigo.toInt(); }

// The card filters the whole application's events (its key preview), so its controls need no
// filter of their own.
bool THCONCEPTOS::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == LCodigosBancarios && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        // Space toggles the current item. The event is consumed, so the list does not act on the
        // key itself.
        CambiaMarca(LCodigosBancarios->currentRow());
        return true;
    }
    return FichaFamilia::eventFilter(objeto, e);
}

void RegistraTHCONCEPTOS() {
    // Makes the card openable by its name "THCONCEPTOS"; each call builds a new card under the
    // given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THCONCEPTOS"),
                                              [](QWidget* padre) -> QWidget* { return new THCONCEPTOS(padre); });
}
