/*
 * Builds the output dialog: a printer combo filled from the system's printer list, destination
 * check boxes, orientation and line-spacing combos, and the Configura, Ok and Cancelar buttons.
 * Picking a printer sets "Matriciales" and "TicketeraW" from its name, and ticking "Pantalla"
 * moves the combo to the first printer named like the screen. Ok may swap a matrix printer for a
 * graphic one, ask for a file name and run Configura, and both paths end by accepting. A
 * single-shot timer started on the first show lets AutoAcepta accept with no user input, and P, X
 * and F toggle three boxes from any control.
 */
#include "IBObjetos/print/TSETUPIMPRESORA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"

namespace {

// Every name rule of the dialog matches a substring in any case, so "MATRI" matches "Epson
// Matricial".
bool contiene(const QString& nombre, const QString& texto) {
    return nombre.contains(texto, Qt::CaseInsensitive);
}

QCheckBox* casilla(QWidget* padre, const QString& texto, const char* nombre) {
    auto* k = new QCheckBox(texto, padre);
    k->setObjectName(QLatin1String(nombre));
    return k;
}

// Auto-default is off so that a focused Configura or Cancelar does not take Enter; Enter goes to
// BOk, which is made the default below.
QPushButton* boton(QWidget* padre, const QString& texto, const char* nombre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The window hints ask for a title bar only, without close or system-menu buttons, so the dialog
// ends through its own buttons.
TSETUPIMPRESORA::TSETUPIMPRESORA(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      CImpresoras(new QComboBox(this)),
      KPantalla(casilla(this, QStringLiteral("&Pantalla"), "KPantalla")),
      KMatriciales(casilla(this, QStringLiteral("Matriciales"), "KMatriciales")),
      KFichero(casilla(this, QStringLiteral("A Fichero"), "KFichero")),
      KExcel(casilla(this, QStringLiteral("A E&xcel"), "KExcel")),
      KExcel97(casilla(this, QStringLiteral("Excel97"), "KExcel97")),
      KExcelSinCab(casilla(this, QStringLiteral("Excel Sin Totales"), "KExcelSinCab")),
      KPdf(casilla(this, QStringLiteral("Pdf"), "KPdf")),
      KTicketeraW(casilla(this, QStringLiteral("TicketeraW"), "KTicketeraW")),
      COrientacion(new QComboBox(this)), CInterlineado(new QComboBox(this)),
      BOk(boton(this, QStringLiteral("Ok"), "BOk")),
      BCancelar(boton(this, QStringLiteral("Cancelar"), "BCancelar")),
      setup(boton(this, QStringLiteral("Configura"), "setup")), CTimer(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Setup Impresoras"));
    setObjectName(QStringLiteral("SETUPIMPRESORA"));
    CImpresoras->setObjectName(QStringLiteral("CImpresoras"));
    COrientacion->setObjectName(QStringLiteral("COrientacion"));
    CInterlineado->setObjectName(QStringLiteral("CInterlineado"));
    // Room for 32 characters keeps long printer names readable without the combo resizing as the
    // choice changes.
    CImpresoras->setMinimumContentsLength(32);
    CImpresoras->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    SistemaImpresoras& impresoras = EntornoImp().Impresoras();
    CImpresoras->addItems(impresoras.Impresoras());
    CImpresoras->setCurrentIndex(impresoras.Actual());
    // Only "Matriciales" is preset here; "TicketeraW" follows the printer name only once the user
    // picks one.
    KMatriciales->setChecked(contiene(ImpresoraElegida(), QStringLiteral("MATRI")));

    COrientacion->addItems({QStringLiteral("Orientacion Normal"), QStringLiteral("Orientacion Apaisado")});
    COrientacion->setCurrentIndex(0);
    CInterlineado->addItems({QStringLiteral("Interlineado Normal"), QStringLiteral("Interlineado Pegado"),
                             QStringLiteral("Interlineado Doble")});
    CInterlineado->setCurrentIndex(0);

    BOk->setDefault(true);
    // Ten milliseconds, once: time enough for the dialog to appear before CTimerTimer may accept
    // it.
    CTimer->setInterval(10);
    CTimer->setSingleShot(true);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(CImpresoras, 0, 0, 1, 3);
    rejilla->addWidget(KPantalla, 1, 0);
    rejilla->addWidget(KMatriciales, 1, 1);
    rejilla->addWidget(KTicketeraW, 1, 2);
    rejilla->addWidget(KFichero, 2, 0);
    rejilla->addWidget(KPdf, 2, 1);
    rejilla->addWidget(KExcel, 3, 0);
    rejilla->addWidget(KExcel97, 3, 1);
    rejilla->addWidget(KExcelSinCab, 3, 2);
    rejilla->addWidget(COrientacion, 4, 0, 1, 2);
    rejilla->addWidget(CInterlineado, 5, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(setup);
    botones->addStretch();
    botones->addWidget(BOk);
    botones->addWidget(BCancelar);
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(rejilla);
    capas->addSpacing(6);
    capas->addLayout(botones);
    setSizeGripEnabled(false);

    // The index is ignored because CImpresorasChange reads the current text.
    connect(CImpresoras, &QComboBox::activated, this, [this](int) { CImpresorasChange(); });
    connect(KPantalla, &QCheckBox::toggled, this, &TSETUPIMPRESORA::KPantallaClick);
    connect(BOk, &QPushButton::clicked, this, &TSETUPIMPRESORA::PulsaOk);
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(setup, &QPushButton::clicked, this, &TSETUPIMPRESORA::PulsaConfigura);
    connect(CTimer, &QTimer::timeout, this, &TSETUPIMPRESORA::CTimerTimer);

    // The form sees the keys before its controls (a combo would take "P" as a search).
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

QString TSETUPIMPRESORA::ImpresoraElegida() const { return CImpresoras->currentText(); }

// Scans backwards so the highest index wins; -1 when no name matches or the combo is empty.
int TSETUPIMPRESORA::UltimaQueContiene(const QString& texto) const {
    for (int i = CImpresoras->count() - 1; i >= 0; --i)
        if (contiene(CImpresoras->itemText(i), texto)) return i;
    return -1;
}

int TSETUPIMPRESORA::PrimeraQueContiene(const QString& texto) const {
    for (int i = 0; i < CImpresoras->count(); ++i)
        if (contiene(CImpresoras->itemText(i), texto)) return i;
    return -1;
}

int TSETUPIMPRESORA::PrimeraQueNoContiene(const QString& texto) const {
    for (int i = 0; i < CImpresoras->count(); ++i)
        if (!contiene(CImpresoras->itemText(i), texto)) return i;
    return -1;
}

// Both boxes are set to the test's result, so a box ticked for the old printer is cleared when the
// new name lacks the text.
void TSETUPIMPRESORA::CImpresorasChange() {
    const QString nombre = ImpresoraElegida();
    KMatriciales->setChecked(contiene(nombre, QStringLiteral("MATRI")));
    KTicketeraW->setChecked(contiene(nombre, QStringLiteral("TicketeraW")));
}

// Unticking changes nothing, and with no screen printer the combo stays put; since setCurrentIndex
// does not emit activated, the "Matriciales" box is not refreshed here.
void TSETUPIMPRESORA::KPantallaClick(bool marcado) {
    if (!marcado) return;
    const int pantalla = PrimeraQueContiene(QStringLiteral("Panta"));
    if (pantalla >= 0) CImpresoras->setCurrentIndex(pantalla);
}

void TSETUPIMPRESORA::PulsaConfigura() {
    SistemaImpresoras& impresoras = EntornoImp().Impresoras();
    // The chosen printer is made current first so that the system's dialog opens on it.
    impresoras.PonActual(CImpresoras->currentIndex());
    impresoras.Configura(this);
    // The user may have chosen another printer in the system's dialog.
    CImpresoras->setCurrentIndex(impresoras.Actual());
    // Configura always closes the dialog as accepted, whatever the system's dialog returned.
    accept();
}

void TSETUPIMPRESORA::PulsaOk() {
    // Screen output cannot go to a matrix printer: with ["Matri1", "Laser", "Pantalla"] and Matri1
    // chosen, the combo moves to index 1, "Laser"; if every name contains "MATRI" the choice
    // stays.
    if (KPantalla->isChecked() && contiene(ImpresoraElegida(), QStringLiteral("MATRI"))) {
        const int grafica = PrimeraQueNoContiene(QStringLiteral("MATRI"));
        if (grafica >= 0) CImpresoras->setCurrentIndex(grafica);
    }
    // The name is asked on every Ok with the box ticked, before Configura may run, and the dialog
    // is accepted whatever the save dialog gave back.
    if (KFichero->isChecked())
        nombreFichero_ = EntornoImp().PideFicheroImpresion(
            QStringLiteral("Guardar Fichero de Impresión"), QStringLiteral("Listados a Fichero|*.prn"),
            core::Carpetas::temporal());
    // PulsaConfigura accepts by itself; the return keeps accept from running twice.
    if (ConfiguraAlAceptar) {
        PulsaConfigura();
        return;
    }
    accept();
}

void TSETUPIMPRESORA::CTimerTimer() {
    CTimer->stop();
    // AutoAcepta is read when the timer fires, so setting it before the dialog is shown is enough.
    if (AutoAcepta) PulsaOk();
}

void TSETUPIMPRESORA::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The timer counts from the first opening: a dialog that is only read is never accepted.
    if (!temporizado_) {
        // Once started, a dialog hidden and shown again does not rearm the timer.
        temporizado_ = true;
        CTimer->start();
    }
}

bool TSETUPIMPRESORA::teclaRapida(QKeyEvent* evento) {
    // Ctrl, Alt and Meta combinations are left alone so Alt mnemonics such as Alt+P reach their
    // controls; Shift is not excluded, so Shift+P toggles too.
    if (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    QCheckBox* casilla = nullptr;
    switch (evento->key()) {
    case Qt::Key_P: casilla = KPantalla; break;
    case Qt::Key_X: casilla = KExcel; break;
    case Qt::Key_F: casilla = KPdf; break;
    default: return false;
    }
    // Toggling KPantalla emits toggled, so ticking it by key also runs KPantallaClick.
    casilla->setChecked(!casilla->isChecked());
    return true;
}

void TSETUPIMPRESORA::keyPressEvent(QKeyEvent* evento) {
    if (teclaRapida(evento)) return;
    QDialog::keyPressEvent(evento);
}

// Installed on each child that existed at construction, so keys typed in a combo or on a button
// reach teclaRapida first; returning true swallows them.
bool TSETUPIMPRESORA::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && teclaRapida(static_cast<QKeyEvent*>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}
