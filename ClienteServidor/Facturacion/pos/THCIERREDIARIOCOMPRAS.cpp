// "Cierre Diario Compras": the general close up to a day, the pending entries and the range close.
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOCOMPRAS.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

namespace {

const QString kFormatoDia = QStringLiteral("dd/MM/yyyy");

struct Columna {
    const char* Campo;
    const char* Titulo;
};
constexpr Columna kColumnas[] = {{"ENTRADA", "Entrada"},     {"FECHAFRA", "Fecha"}, {"CODIGO", "Código"},
                                 {"DENOMINACION", "Denominación"}, {"FORMAPAGO", "FP"}, {"REPRESENTANTE", "RE"},
                                 {"ALMACEN", "AL"}};
enum { cEntrada, cFechaFra, cCodigo, cDenominacion, cFormaPago, cRepresentante, cAlmacen };

// Zero numbers are drawn blank, as the system's grids draw them.
QTableWidgetItem* Celda(const QString& texto, bool numero = false) {
    auto* c = new QTableWidgetItem(numero && texto.toDouble() == 0 ? QString() : texto);
    if (numero) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

}  // namespace

THCIERREDIARIOCOMPRAS::THCIERREDIARIOCOMPRAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HCIERREDIARIOCOMPRAS"));
    setWindowTitle(QStringLiteral("Cierre Diario Compras"));
    auto* v = new QVBoxLayout(this);
    LCabecera = new QLabel(QStringLiteral("Cierre Diario Facturación"), this);
    LCabecera->setObjectName(QStringLiteral("LCabecera"));
    LCabecera->setAlignment(Qt::AlignCenter);
    QFont fc = LCabecera->font();
    fc.setBold(true);
    fc.setPointSize(fc.pointSize() + 4);
    LCabecera->setFont(fc);
    v->addWidget(LCabecera);

    const auto accion = [this](const char* nombre, const char* texto, void (THCIERREDIARIOCOMPRAS::*manejador)()) {
        auto* a = new QAction(QString::fromUtf8(texto), this);
        a->setObjectName(QString::fromLatin1(nombre));
        addAction(a);
        connect(a, &QAction::triggered, this, manejador);
    };
    accion("PCierreGeneral", "Cierre General", &THCIERREDIARIOCOMPRAS::PCierreGeneralExecute);
    accion("DocumentosPendientesdeCierre", "Documentos Pendientes de Cierre",
           &THCIERREDIARIOCOMPRAS::DocumentosPendientesdeCierreExecute);
    accion("CierreDiarioFacturacion", "Cierre Diario Facturación",
           &THCIERREDIARIOCOMPRAS::CierreDiarioFacturacionExecute);
    MCCierreDiarioFacturacion = new TIBMenuCombo(this);
    MCCierreDiarioFacturacion->setObjectName(QStringLiteral("MCCierreDiarioFacturacion"));
    MCCierreDiarioFacturacion->Etiqueta = QStringLiteral("&Menu Cierre");
    MCCierreDiarioFacturacion->ActionList = this;
    MCCierreDiarioFacturacion->Items = {QStringLiteral("Cierre General"),
                                        QStringLiteral("Documentos Pendientes de Cierre")};
    MCCierreDiarioFacturacion->Loaded();
    v->addWidget(MCCierreDiarioFacturacion);

    PCierreDiarioFacturacion = new QTabWidget(this);
    PCierreDiarioFacturacion->setObjectName(QStringLiteral("PCierreDiarioFacturacion"));
    v->addWidget(PCierreDiarioFacturacion, 1);
    const auto pagina = [this](QWidget*& p, const char* nombre, const char* titulo) {
        p = new QWidget(PCierreDiarioFacturacion);
        p->setObjectName(QString::fromLatin1(nombre));
        PCierreDiarioFacturacion->addTab(p, QString::fromUtf8(titulo));
    };
    pagina(TCierreGeneral, "TCierreGeneral", "Cierre General");
    pagina(TPendientesCierre, "TPendientesCierre", "Pendientes de Cierre");
    pagina(TCierreDiario, "TCierreDiario", "Cierre Diario");
    CreaGeneral();
    CreaPendientes();
    CreaRango();
    FormCreate();
    resize(669, 414);
}

void THCIERREDIARIOCOMPRAS::CreaGeneral() {
    auto* l = new QVBoxLayout(TCierreGeneral);
    DiaCierre = new QDateEdit(TCierreGeneral);
    DiaCierre->setObjectName(QStringLiteral("DiaCierre"));
    DiaCierre->setCalendarPopup(true);
    DiaCierre->setDisplayFormat(kFormatoDia);
    auto* etiqueta = new QLabel(QStringLiteral("Cierre Hasta el Día Incluido"), TCierreGeneral);
    etiqueta->setBuddy(DiaCierre);
    BCierreGeneral = new QPushButton(TCierreGeneral);
    BCierreGeneral->setObjectName(QStringLiteral("BCierreGeneral"));
    BCierreGeneral->setMinimumHeight(80);
    BCierreGeneral->setAutoDefault(false);
    QFont fb = BCierreGeneral->font();
    fb.setPointSize(fb.pointSize() + 4);
    fb.setBold(true);
    BCierreGeneral->setFont(fb);
    l->addWidget(etiqueta);
    l->addWidget(DiaCierre);
    l->addSpacing(12);
    l->addWidget(BCierreGeneral);
    l->addStretch(1);
    connect(DiaCierre, &QDateEdit::dateChanged, this, &THCIERREDIARIOCOMPRAS::DiaCierreChange);
    connect(BCierreGeneral, &QPushButton::clicked, this, &THCIERREDIARIOCOMPRAS::BCierreGeneralClick);
}

void THCIERREDIARIOCOMPRAS::CreaPendientes() {
    auto* l = new QVBoxLayout(TPendientesCierre);
    BCabCompras = new QTableWidget(0, int(std::size(kColumnas)), TPendientesCierre);
    BCabCompras->setObjectName(QStringLiteral("BCabCompras"));
    QStringList titulos;
    for (const Columna& c : kColumnas) titulos << QString::fromUtf8(c.Titulo);
    BCabCompras->setHorizontalHeaderLabels(titulos);
    BCabCompras->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BCabCompras->setSelectionMode(QAbstractItemView::SingleSelection);
    BCabCompras->verticalHeader()->hide();
    BCabCompras->horizontalHeader()->setSectionResizeMode(cDenominacion, QHeaderView::Stretch);
    for (int c : {cFormaPago, cRepresentante, cAlmacen}) BCabCompras->setColumnWidth(c, 34);
    l->addWidget(BCabCompras);
}

void THCIERREDIARIOCOMPRAS::CreaRango() {
    auto* l = new QVBoxLayout(TCierreDiario);
    auto* rejilla = new QGridLayout;
    const auto campo = [this](TIBEditGet*& e, const char* nombre, TTipoPicture picture) {
        e = new TIBEditGet(TCierreDiario, picture);
        e->setObjectName(QString::fromLatin1(nombre));
        e->PermiteBlanco = true;
    };
    campo(EFacturaD, "EFacturaD", tpSerie);
    campo(EFacturaH, "EFacturaH", tpSerie);
    campo(ECodigoD, "ECodigoD", tpCliPro);
    campo(ECodigoH, "ECodigoH", tpCliPro);
    campo(EFechaD, "EFechaD", tpFecha4);
    campo(EFechaH, "EFechaH", tpFecha4);
    const auto fila = [&](int f, const char* titulo, TIBEditGet* d, TIBEditGet* h) {
        rejilla->addWidget(new QLabel(QString::fromUtf8(titulo), TCierreDiario), f, 0);
        rejilla->addWidget(d, f, 1);
        rejilla->addWidget(h, f, 2);
    };
    fila(0, "Entradas", EFacturaD, EFacturaH);
    fila(1, "Código", ECodigoD, ECodigoH);
    fila(2, "Fecha", EFechaD, EFechaH);
    rejilla->addWidget(new QLabel(QStringLiteral(" Obligatorios "), TCierreDiario), 3, 1, 1, 2);
    l->addLayout(rejilla);
    l->addStretch(1);
    auto* botones = new QHBoxLayout;
    FBProcesar = new QPushButton(QStringLiteral("Procesar"), TCierreDiario);
    FBProcesar->setObjectName(QStringLiteral("FBProcesar"));
    FBVolver = new QPushButton(QStringLiteral("&Close"), TCierreDiario);
    FBVolver->setObjectName(QStringLiteral("FBVolver"));
    for (QPushButton* b : {FBProcesar, FBVolver}) b->setAutoDefault(false);
    botones->addStretch(1);
    botones->addWidget(FBProcesar);
    botones->addWidget(FBVolver);
    l->addLayout(botones);
    EFacturaD->OnExit = [this](QObject*) { EFacturaDExit(); };
    EFacturaH->OnExit = [this](QObject*) { EFacturaHExit2(); };
    connect(FBProcesar, &QPushButton::clicked, this, &THCIERREDIARIOCOMPRAS::FBProcesarClick2);
    connect(FBVolver, &QPushButton::clicked, this, &THCIERREDIARIOCOMPRAS::FBVolverClick2);
}

void THCIERREDIARIOCOMPRAS::FormCreate() {
    BCabCompras->setColumnHidden(cAlmacen, TAp().NumeroAlmacenes == 0);
    BCabCompras->setColumnHidden(cRepresentante, OpCompras().RepresentanteCC.texto() == QStringLiteral("No"));
    BCabCompras->setColumnHidden(cFormaPago, OpCompras().FormaPagoCC.texto() == QStringLiteral("No"));
    PCierreDiarioFacturacion->tabBar()->hide();
    PCierreDiarioFacturacion->setCurrentWidget(TCierreGeneral);
    {
        const QSignalBlocker b(DiaCierre);
        DiaCierre->setDate(core::Reloj::hoy().addDays(-1));
    }
    DiaCierreChange();
}

void THCIERREDIARIOCOMPRAS::DiaCierreChange() {
    BCierreGeneral->setText(QStringLiteral("Cierre Diario hasta ") + DiaCierre->date().toString(kFormatoDia) +
                            QStringLiteral(" Incluido"));
}

bool THCIERREDIARIOCOMPRAS::Ejecuta(const char* Que, const std::function<void()>& Orden) {
    try {
        Orden();
        return true;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        qCWarning(lcPos, "Cierre diario de compras, %s: %s", Que, e.what());
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error en el Cierre de Compras ...\n") +
                                                    QString::fromUtf8(e.what()));
        return false;
    }
}

void THCIERREDIARIOCOMPRAS::CierreGeneral() { CierreDiarioCompras::CierreGeneral(TAp().Periodo, DiaCierre->date()); }

void THCIERREDIARIOCOMPRAS::CierraRango() {
    CierreDiarioCompras::CierraRango(TAp().Periodo, EFacturaD->text(), EFacturaH->text(), EFechaD->text(),
                                     EFechaH->text());
}

void THCIERREDIARIOCOMPRAS::CargaPendientes() {
    pendientes_ = CierreDiarioCompras::Pendientes();
    BCabCompras->setRowCount(0);
    BCabCompras->setRowCount(int(pendientes_.size()));
    for (int f = 0; f < int(pendientes_.size()); ++f) {
        const TPendienteCompras& p = pendientes_[size_t(f)];
        BCabCompras->setItem(f, cEntrada, Celda(p.Entrada));
        BCabCompras->setItem(f, cFechaFra, Celda(p.FechaFra.toString(QStringLiteral("dd/MM/yy"))));
        BCabCompras->setItem(f, cCodigo, Celda(QString::number(p.Codigo), true));
        BCabCompras->setItem(f, cDenominacion, Celda(p.Denominacion));
        BCabCompras->setItem(f, cFormaPago, Celda(QString::number(p.FormaPago), true));
        BCabCompras->setItem(f, cRepresentante, Celda(QString::number(p.Representante), true));
        BCabCompras->setItem(f, cAlmacen, Celda(QString::number(p.Almacen), true));
    }
}

void THCIERREDIARIOCOMPRAS::BCierreGeneralClick() {
    if (!Ejecuta("cierre general", [this] { CierreGeneral(); })) return;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Proceso Cierre de Compras Efectuado ..."));
}

void THCIERREDIARIOCOMPRAS::PCierreGeneralExecute() {
    PCierreDiarioFacturacion->setCurrentWidget(TCierreGeneral);
    DiaCierre->setFocus();
}

void THCIERREDIARIOCOMPRAS::DocumentosPendientesdeCierreExecute() {
    PCierreDiarioFacturacion->setCurrentWidget(TPendientesCierre);
    BCabCompras->setFocus();
    BCabCompras->setSelectionBehavior(QAbstractItemView::SelectRows);
    QApplication::processEvents();
    Ejecuta("documentos pendientes", [this] { CargaPendientes(); });
}

void THCIERREDIARIOCOMPRAS::CierreDiarioFacturacionExecute() {
    PCierreDiarioFacturacion->setCurrentWidget(TCierreDiario);
    EFacturaD->setFocus();
}

void THCIERREDIARIOCOMPRAS::FBProcesarClick2() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Ejecuta("cierre por rango", [this] { CierraRango(); });
    QApplication::restoreOverrideCursor();
}

void THCIERREDIARIOCOMPRAS::FBVolverClick2() { reject(); }

void THCIERREDIARIOCOMPRAS::EFacturaDExit() {
    if (EFacturaD->text().trimmed().isEmpty()) EFacturaD->setText(QStringLiteral("000001"));
}

void THCIERREDIARIOCOMPRAS::EFacturaHExit2() {
    if (EFacturaH->text().trimmed().isEmpty() && !EFacturaD->text().trimmed().isEmpty())
        EFacturaH->setText(CierreDiarioCompras::EntradaHasta(EFacturaD->text()));
}

void THCIERREDIARIOCOMPRAS::keyPressEvent(QKeyEvent* Evento) {
    if (Evento->key() == Qt::Key_Escape) {
        if (PCierreDiarioFacturacion->currentWidget() == TCierreGeneral) reject();
        else PCierreGeneralExecute();
        return;
    }
    QDialog::keyPressEvent(Evento);
}
