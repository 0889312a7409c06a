/*
 * Shows the diners of each day of a month of the period beside a comparison month, in two rows of
 * 31 read-only fields and a two-series bar chart. The constructor builds the daily page, the chart
 * and the fields; FormCreate then fills the three lists, selects the current month and loads it
 * once. A change in any list clears every field and calls CargaEstadistica again. That method
 * works out the comparison month, reads both months, writes the fields, refills the series and
 * rescales the value axis. mes_ and comparativo_ keep the months last loaded, which the weekend
 * colouring reads.
 */
#include "ClienteServidor/Facturacion/pos/THESTADISTICACOMENSALES.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// Name of the dynamic property carrying each day field's tag.
const char* const kTag = "Tag";

// Makes one day field: integer picture with thousands grouping, right aligned, read-only, outside
// the focus chain and 46 pixels wide, so 31 of them fit in one row.
TIBEditGet* CampoDiaNuevo(QWidget* padre, int tag) {
    auto* e = new TIBEditGet(padre);
    e->setObjectName(QStringLiteral("EDia%1").arg(tag));
    e->TipoPicture = tpEntero;
    e->Picture = QStringLiteral("###,###,###");
    e->Alinear = tjDerecha;
    e->Loaded();
    e->setProperty(kTag, tag);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(46);
    return e;
}

// Sets the colour for both the focused and unfocused states and as the palette base, so the field
// shows it either way.
void Colorea(TIBEditGet* e, const QColor& color) {
    e->ColorFoco = color;
    e->ColorNoFoco = color;
    QPalette p = e->palette();
    p.setColor(QPalette::Base, color);
    e->setPalette(p);
}

// Replaces the set's values with one per entry of dias. A day without a figure becomes 0, so each
// value stays at its day's category.
void LlenaSerie(QBarSet* serie, const ComensalesDiarios& dias) {
    serie->remove(0, serie->count());
    QList<qreal> valores;
    for (const auto& d : dias) valores << d.value_or(0.0);
    serie->append(valores);
}

}  // namespace

THESTADISTICACOMENSALES::THESTADISTICACOMENSALES(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THESTADISTICACOMENSALES"));
    setWindowTitle(QStringLiteral("Estadística Comensales"));

    auto* titulo = new QLabel(QStringLiteral("Estadísticas Comensales"), this);
    QFont grande = titulo->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    titulo->setFont(grande);

    PEstadisticaComensales = new QTabWidget(this);
    PEstadisticaComensales->setObjectName(QStringLiteral("PEstadisticaComensales"));
    // Only the daily page has figures; the weekly, monthly and yearly ones were never filled.
    TabDiaria = new QWidget;
    TabDiaria->setObjectName(QStringLiteral("TabDiaria"));
    PEstadisticaComensales->addTab(TabDiaria, QStringLiteral("Diaria"));

    CMeses = new QComboBox(TabDiaria);
    CMeses->setObjectName(QStringLiteral("CMeses"));
    CComparativoMeses = new QComboBox(TabDiaria);
    CComparativoMeses->setObjectName(QStringLiteral("CComparativoMeses"));
    CComensalesImportes = new QComboBox(TabDiaria);
    CComensalesImportes->setObjectName(QStringLiteral("CComensalesImportes"));
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Meses"), TabDiaria));
    arriba->addWidget(CMeses);
    arriba->addSpacing(20);
    arriba->addWidget(new QLabel(QStringLiteral("Comparativo"), TabDiaria));
    arriba->addWidget(CComparativoMeses);
    arriba->addSpacing(20);
    arriba->addWidget(new QLabel(QStringLiteral("Comparativo"), TabDiaria));
    arriba->addWidget(CComensalesImportes);
    arriba->addStretch();

    // The chart has no depth here: each day shows the comparison month's bar and then the chosen
    // month's, each with its figure.
    Diagrama = new QChart;
    Diagrama->legend()->hide();
    Series1 = new QBarSet(QStringLiteral("Series1"));
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setColor(Qt::red);
    Series1->setLabelColor(Qt::darkRed);
    Series2 = new QBarSet(QStringLiteral("Series2"));
    Series2->setObjectName(QStringLiteral("Series2"));
    Series2->setColor(Qt::green);
    Series2->setLabelColor(Qt::darkGreen);
    auto* barras = new QBarSeries;
    barras->append(Series1);
    barras->append(Series2);
    // Bars fill 85 per cent of each day's slot, and each bar's value is printed above it.
    barras->setBarWidth(0.85);
    barras->setLabelsVisible(true);
    barras->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    barras->setLabelsFormat(QStringLiteral("@value"));
    Diagrama->addSeries(barras);
    auto* dias = new QBarCategoryAxis;
    // The day axis always has categories 1 to 31, whatever the month's length.
    for (int d = 1; d <= 31; ++d) dias->append(QString::number(d));
    Diagrama->addAxis(dias, Qt::AlignBottom);
    auto* cantidades = new QValueAxis;
    cantidades->setLabelFormat(QStringLiteral("%.0f"));
    Diagrama->addAxis(cantidades, Qt::AlignLeft);
    // The series is attached to the axes only after both it and the axes have been added to the
    // chart.
    barras->attachAxis(dias);
    barras->attachAxis(cantidades);
    Grafico = new QChartView(Diagrama, TabDiaria);
    Grafico->setObjectName(QStringLiteral("Grafico"));
    Grafico->setMinimumHeight(300);

    auto* filas = new QGridLayout;
    filas->setHorizontalSpacing(2);
    // Row 0 holds the day numbers, row 1 the chosen month's fields (tags 101 to 131) and row 2 the
    // comparison month's (tags 201 to 231).
    for (int d = 1; d <= 31; ++d) {
        auto* cab = new QLabel(QString::number(d), TabDiaria);
        cab->setAlignment(Qt::AlignCenter);
        filas->addWidget(cab, 0, d - 1);
        diasMes_[d - 1] = CampoDiaNuevo(TabDiaria, 100 + d);
        filas->addWidget(diasMes_[d - 1], 1, d - 1);
        diasComparativo_[d - 1] = CampoDiaNuevo(TabDiaria, 200 + d);
        filas->addWidget(diasComparativo_[d - 1], 2, d - 1);
    }

    auto* diaria = new QVBoxLayout(TabDiaria);
    diaria->addLayout(arriba);
    diaria->addWidget(Grafico, 1);
    diaria->addLayout(filas);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(titulo);
    todo->addWidget(PEstadisticaComensales, 1);
    resize(1600, 640);

    // FormCreate runs before the lists are connected, so its own index changes fire no handler and
    // the statistics load only once.
    FormCreate();
    connect(CMeses, &QComboBox::currentIndexChanged, this, [this] { CMesesChange(); });
    connect(CComparativoMeses, &QComboBox::currentIndexChanged, this, [this] { CComparativoMesesChange(); });
    connect(CComensalesImportes, &QComboBox::currentIndexChanged, this, [this] { CComparativoMesesChange(); });
}

void THESTADISTICACOMENSALES::FormCreate() {
    CMeses->clear();
    CMeses->addItems({QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"),
                      QStringLiteral("Abril"), QStringLiteral("Mayo"), QStringLiteral("Junio"),
                      QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre"),
                      QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")});
    const int mes = core::Reloj::hoy().month();
    // Today's month, 1 to 12, gives the list index 0 to 11: March selects index 2.
    CMeses->setCurrentIndex(mes - 1);
    CComparativoMeses->clear();
    CComparativoMeses->addItems({QStringLiteral("Año Anterior"), QStringLiteral("Mes Anterior")});
    CComparativoMeses->setCurrentIndex(0);
    CComensalesImportes->clear();
    CComensalesImportes->addItems({QStringLiteral("Comensales"), QStringLiteral("Importes")});
    CComensalesImportes->setCurrentIndex(0);
    shell::EjecutaComando(lcPos, "Estadística Comensales", [&] { CargaEstadistica(mes); });
}

// Clears the fields to zero with the window's base colour before reloading, because PonDia only
// ever paints a weekend red and never restores the colour.
void THESTADISTICACOMENSALES::CMesesChange() {
    LimpiaCampos(palette().color(QPalette::Base));
    shell::EjecutaComando(lcPos, "Estadística Comensales", [&] { CargaEstadistica(CMeses->currentIndex() + 1); });
}

// Same as CMesesChange but clears the fields to white; the choice in CComensalesImportes is not
// passed to CargaEstadistica.
void THESTADISTICACOMENSALES::CComparativoMesesChange() {
    LimpiaCampos(Qt::white);
    shell::EjecutaComando(lcPos, "Estadística Comensales", [&] { CargaEstadistica(CMeses->currentIndex() + 1); });
}

// Index 1 selects the previous month; any other index, -1 included, selects the same month a year
// before.
ComparativoComensales THESTADISTICACOMENSALES::Comparativo() const {
    return CComparativoMeses->currentIndex() == 1 ? ComparativoComensales::MesAnterior
                                                  : ComparativoComensales::AnoAnterior;
}

// Both months are set before the fields are written, because the weekend test reads them. A day
// with no figure is not written and keeps what its field held.
void THESTADISTICACOMENSALES::CargaEstadistica(int Mes) {
    EstadisticaComensales estadistica(DMFactu().DataFactu);
    const QString periodo = TAp().Periodo;
    comparativo_ = EstadisticaComensales::MesComparativo(Mes, periodo, Comparativo());
    mes_ = MesComensales{periodo, Mes};
    const ComensalesDiarios antes = estadistica.Diarios(comparativo_);
    const ComensalesDiarios ahora = estadistica.Diarios(mes_);
    for (int d = 1; d <= 31; ++d)
        if (antes[d - 1]) PonComensalesComparativo(d, *antes[d - 1]);
    LlenaSerie(Series1, antes);
    for (int d = 1; d <= 31; ++d)
        if (ahora[d - 1]) PonComensalesMes(d, *ahora[d - 1]);
    LlenaSerie(Series2, ahora);
    // The value axis follows the figures.
    double maximo = 0;
    for (const auto* s : {&antes, &ahora})
        for (const auto& d : *s) maximo = std::max(maximo, d.value_or(0.0));
    for (QAbstractAxis* eje : Diagrama->axes(Qt::Vertical))
        if (auto* v = qobject_cast<QValueAxis*>(eje)) {
            v->setRange(0, maximo > 0 ? maximo * 1.15 : 1);
            v->applyNiceNumbers();
        }
}

// An unknown tag does nothing; a weekend day is painted red, and other days keep their colour.
void THESTADISTICACOMENSALES::PonDia(int Tag, double Valor, bool FinDeSemana) {
    TIBEditGet* e = CampoDia(Tag);
    if (!e) return;
    e->PonValor(Valor);
    if (FinDeSemana) Colorea(e, QColor(255, 0, 0));
}

void THESTADISTICACOMENSALES::PonComensalesMes(int Dia, double Valor) {
    // Day 5 gives tag 105, and so the fifth field of the chosen month's row.
    PonDia(100 + Dia, Valor, EstadisticaComensales::FinDeSemana(mes_, Dia));
}

void THESTADISTICACOMENSALES::PonComensalesComparativo(int Dia, double Valor) {
    PonDia(200 + Dia, Valor, EstadisticaComensales::FinDeSemana(comparativo_, Dia));
}

// Tags 101 to 131 map to diasMes_[0] to [30], and 201 to 231 to diasComparativo_; any other tag,
// such as 100 or 132, gives null.
TIBEditGet* THESTADISTICACOMENSALES::CampoDia(int Tag) const {
    if (Tag > 100 && Tag <= 131) return diasMes_[Tag - 101];
    if (Tag > 200 && Tag <= 231) return diasComparativo_[Tag - 201];
    return nullptr;
}

// Puts 0 and the given colour into all 62 day fields.
void THESTADISTICACOMENSALES::LimpiaCampos(const QColor& color) {
    for (auto* filas : {&diasMes_, &diasComparativo_})
        for (TIBEditGet* e : *filas) {
            e->PonValor(0);
            Colorea(e, color);
        }
}

void RegistraEstadisticaComensales() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THESTADISTICACOMENSALES"), [](QWidget* padre) {
        return new THESTADISTICACOMENSALES(padre);
    });
}
