// The daily menu window: the family selector, the ticked dishes and their save.
#include "ClienteServidor/Facturacion/pos/THCONFECCIONMENUS.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ConfeccionMenus.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THMENSAJETACTIL.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// Builds a 56 by 56 arrow button that never takes focus, so pressing it leaves the focus where it
// was. SPGrabarClick depends on this, as it acts only while LArticulos has the focus.
QToolButton* Flecha(Qt::ArrowType flecha, const QString& nombre, const QString& ayuda, QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setArrowType(flecha);
    b->setToolTip(ayuda);
    b->setMinimumSize(56, 56);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

using PiezasVentana::Boton;

}  // namespace

// Lays out the header, the family list, the dish list with its three arrow buttons, and the bottom
// buttons. No data is loaded here; the families come from CargaFamiliasMenu.
THCONFECCIONMENUS::THCONFECCIONMENUS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HCONFECCIONMENUS"));
    setWindowTitle(QStringLiteral("Confección Menús Diarios"));
    auto* v = new QVBoxLayout(this);
    LCabecera = PiezasVentana::Cabecera(this, QStringLiteral("Confección Menús Diarios"));
    v->addWidget(LCabecera);

    CSolapas = new QComboBox(this);
    CSolapas->setObjectName(QStringLiteral("CSolapas"));
    CSolapas->setEditable(false);
    // The 14 point font is shared by the family list and the dish list.
    QFont fl = CSolapas->font();
    fl.setPointSize(14);
    CSolapas->setFont(fl);
    v->addWidget(CSolapas);

    auto* centro = new QHBoxLayout;
    LArticulos = new QListWidget(this);
    LArticulos->setObjectName(QStringLiteral("LArticulos"));
    LArticulos->setFont(fl);
    centro->addWidget(LArticulos, 1);
    auto* flechas = new QVBoxLayout;
    SPArriba = Flecha(Qt::UpArrow, QStringLiteral("SPArriba"), QStringLiteral("Linea Arriba"), this);
    SPGrabar = Flecha(Qt::RightArrow, QStringLiteral("SPGrabar"), QStringLiteral("Grabar"), this);
    SPAbajo = Flecha(Qt::DownArrow, QStringLiteral("SPAbajo"), QStringLiteral("Linea Abajo"), this);
    flechas->addWidget(SPArriba);
    flechas->addWidget(SPGrabar);
    flechas->addWidget(SPAbajo);
    flechas->addStretch(1);
    centro->addLayout(flechas);
    v->addLayout(centro, 1);

    auto* botones = new QHBoxLayout;
    SBPonTodos = Boton(this, "SBPonTodos", QStringLiteral("Pon Todos"), 48);
    SBSacaTodos = Boton(this, "SBSacaTodos", QStringLiteral("Saca Todos"), 48);
    FBProcesar = Boton(this, "FBProcesar", QStringLiteral("Procesar"), 48);
    FBVolver = Boton(this, "FBVolver", QStringLiteral("&Cerrar"), 48);
    botones->addWidget(SBPonTodos);
    botones->addWidget(SBSacaTodos);
    botones->addStretch(1);
    botones->addWidget(FBProcesar);
    botones->addWidget(FBVolver);
    v->addLayout(botones);

    connect(SPArriba, &QToolButton::clicked, this, &THCONFECCIONMENUS::SPArribaClick);
    connect(SPAbajo, &QToolButton::clicked, this, &THCONFECCIONMENUS::SPAbajoClick);
    connect(SPGrabar, &QToolButton::clicked, this, &THCONFECCIONMENUS::SPGrabarClick);
    connect(SBPonTodos, &QPushButton::clicked, this, &THCONFECCIONMENUS::SBPonTodosClick);
    connect(SBSacaTodos, &QPushButton::clicked, this, &THCONFECCIONMENUS::SBSacaTodosClick);
    connect(FBProcesar, &QPushButton::clicked, this, &THCONFECCIONMENUS::FBProcesarClick);
    // Closing rejects the dialog, so ticks that were not processed are not saved.
    connect(FBVolver, &QPushButton::clicked, this, &QDialog::reject);
    // Another family chosen shows its dishes; ticks not processed are dropped with it.
    connect(CSolapas, &QComboBox::activated, this,
            [this] { shell::EjecutaComando(lcPos, "articulos", [this] { CargaArticulosMenu(); }); });
    FormCreate();
    resize(640, 560);
}

void THCONFECCIONMENUS::FormCreate() { CSolapas->setFocus(); }

// Refills the families and selects the first. With no families the index stays -1 and
// CargaArticulosMenu leaves the dish list empty.
void THCONFECCIONMENUS::CargaFamiliasMenu() {
    CSolapas->clear();
    CSolapas->addItems(ConfeccionMenus::FamiliasMenu(DMFactu().DataFactu));
    if (CSolapas->count() > 0) CSolapas->setCurrentIndex(0);
    CargaArticulosMenu();
}

// Clears the dish list and CodigosArticulos together and appends to both in the same order. This
// keeps line i of the list and code i matched for FBProcesarClick.
void THCONFECCIONMENUS::CargaArticulosMenu() {
    CodigosArticulos.clear();
    LArticulos->clear();
    if (CSolapas->currentIndex() < 0) return;
    for (const TPlatoMenu& p : ConfeccionMenus::ArticulosMenu(DMFactu().DataFactu, CSolapas->currentText())) {
        auto* l = new QListWidgetItem(p.Denominacion, LArticulos);
        l->setFlags(l->flags() | Qt::ItemIsUserCheckable);
        // Each dish starts ticked when its Visible flag is set.
        l->setCheckState(p.Visible ? Qt::Checked : Qt::Unchecked);
        CodigosArticulos << p.CodigoArticulos;
    }
    if (LArticulos->count() > 0) LArticulos->setCurrentRow(0);
}

// Toggles the tick of the current dish only while the list has the focus. The up and down arrows
// give it the focus, so after moving with them this toggles; after a click on the family list it
// does nothing.
void THCONFECCIONMENUS::SPGrabarClick() {
    QListWidgetItem* l = LArticulos->currentItem();
    if (!LArticulos->hasFocus() || !l) return;
    l->setCheckState(l->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void THCONFECCIONMENUS::SPArribaClick() {
    LArticulos->setFocus();
    // At row 0, or on an empty list where the row is -1, no move happens.
    if (LArticulos->currentRow() > 0) LArticulos->setCurrentRow(LArticulos->currentRow() - 1);
}

void THCONFECCIONMENUS::SPAbajoClick() {
    LArticulos->setFocus();
    // On an empty list, count minus one is -1 and the current row is -1, so the test fails and
    // nothing moves; at the last row it also stops.
    if (LArticulos->currentRow() < LArticulos->count() - 1) LArticulos->setCurrentRow(LArticulos->currentRow() + 1);
}

// Sets every dish of the shown family to ticked or unticked; nothing is saved until Procesar.
void THCONFECCIONMENUS::MarcaTodos(bool Marca) {
    for (int i = 0; i < LArticulos->count(); ++i)
        LArticulos->item(i)->setCheckState(Marca ? Qt::Checked : Qt::Unchecked);
}

void THCONFECCIONMENUS::SBPonTodosClick() { MarcaTodos(true); }
void THCONFECCIONMENUS::SBSacaTodosClick() { MarcaTodos(false); }

// Pairs each line with its code, its text and its tick, and hands them to ConfeccionMenus::Aplica.
// A failure is logged and shown, and the dialog stays open with its ticks; success shows a notice
// and accepts.
void THCONFECCIONMENUS::FBProcesarClick() {
    std::vector<TPlatoMenu> platos;
    // The shorter of the list and the code list bounds the loop.
    for (int i = 0; i < LArticulos->count() && i < CodigosArticulos.size(); ++i)
        platos.push_back(
            {CodigosArticulos[i], LArticulos->item(i)->text(), LArticulos->item(i)->checkState() == Qt::Checked});
    try {
        ConfeccionMenus::Aplica(DMFactu().DataFactu, platos);
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Confección de menús, aplicar: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    THMENSAJETACTIL::Avisa(this, QStringLiteral("Menú Aplicado Satisfactoriamente ..."));
    accept();
}
